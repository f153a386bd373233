/*
 * Runs the navigation bar that takes the player between scenes, plus a few small widgets that do
 * not depend on it. Awake finds the bar's parts through the kLooks table and gives each button its
 * handler; a handler then loads a scene, closes the overlay when its scene is already current, or
 * instantiates a page over the current one. The current scene's name, the popup state and the
 * overlay are shared through SceneManager. Badges are worked out from the player's rows, the
 * master rows and hooks. Hooks and managers are looked up at the moment of use, and an unset one
 * just drops its step.
 */
#include "app/lobby/QuickMoveSet_Ctr.h"

#include <cmath>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/pf_Menu_Popup_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/RowReader.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "data/master/MasterDate.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"

using engine::GameObject;
using engine::Ref;

namespace {

// A null field switches a part off: without button the holder itself is the button, without scene
// no scene name lights the row, and without lit the icon keeps its sprite.
struct ButtonLook {
    const char* object;  // the "…_Button_Obj" holder
    const char* button;  // its child the handler sits on
    const char* scene;   // lit for this scene; none for the menu
    const char* lit;
    const char* unlit;
};

// The row index is also the index into buttons, labels, plates and the handlers array in Awake, so
// a row added or moved here must be added or moved there too.
const std::array<ButtonLook, QuickMoveSet_Ctr::BUTTON_COUNT> kLooks{{
    {"Home_Button_Obj", "Home_Button", "MainScene", "menu_home", "menu_home_b"},
    {"Deck_Button_Obj", "Deck_Button", "CardInvenScene", "menu_deck", "menu_deck_b"},
    {"MyRoom_Button_Obj", "MyRoom_Button", "MyRoom", "menu_myroom", "menu_myroom_b"},
    {"Equ_Gacha_Button_Obj", "Equ_Gacha_Button", "ProduceScene", "menu_product", "menu_product_b"},
    {"Guild_Button_Obj", "Guild_Button", "GuildScene", "menu_guild", "menu_guild_b"},
    {"Shop_Button_Obj", "Shop_Button", "ShopScene", "menu_shop", "menu_shop_b"},
    {"Menu_Button_Obj", nullptr, nullptr, nullptr, nullptr},
}};

std::string CurrentScene() {
    SceneManager* sm = SceneManager::Ins();
    return sm ? sm->s_currentScene : std::string();
}

// Takes the content flag as a member pointer, so one function serves every kind of content. It
// gives 0 while the player's data is not there, and callers test for less than 1, so content
// counts as locked until its flag is known.
int Open(int p_content_open::*flag) {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->ContentOpen() ? (*users->ContentOpen()).*flag : 0;
}

void CloseOverlay() {
    if (SceneManager* sm = SceneManager::Ins())
        sm->CloseScenePopup();
}

void LoadScene(const std::string& name) {
    if (SceneManager* sm = SceneManager::Ins())
        sm->LoadScene(name);
}

void ClearReadyArea() {
    if (const auto& clear = MenuPopupHooks::Ins().clearReadyArea)
        clear();
}

// Shows the unlock condition of a locked content. The number picks the text: the handlers below
// pass 21 for my room and 22 for the guild.
void ConditionMessage(int content) {
    SceneManager* sm = SceneManager::Ins();
    PopUpManager* pm = PopUpManager::Instance();
    if (sm && pm)
        pm->displayerPopup_ReadyToTouch(sm->GetContentsConditionTxt(content));
}

bool InventoryOpen() {
    const auto& open = MenuPopupHooks::Ins().mainInventoryOpen;
    return open && open();
}

}  // namespace

// The object is made on the first call and lives until the program ends, so hooks may be set
// before any bar exists and outlast each bar.
QuickMoveHooks& QuickMoveHooks::Ins() {
    static QuickMoveHooks hooks;
    return hooks;
}

// Gives null while there is no scene manager or no panel, so callers must check the result.
QuickMoveSet_Ctr* QuickMoveSet_Ctr::Get() {
    SceneManager* sm = SceneManager::Ins();
    return sm && sm->quickMoveSetPanel ? sm->quickMoveSetPanel->GetComponent<QuickMoveSet_Ctr>() : nullptr;
}

void QuickMoveSet_Ctr::Awake() {
    GameObject* root = gameObject();
    using Handler = void (QuickMoveSet_Ctr::*)(GameObject*);
    const std::array<Handler, BUTTON_COUNT> handlers{
        &QuickMoveSet_Ctr::Click_Home,      &QuickMoveSet_Ctr::ClickDeck,  &QuickMoveSet_Ctr::ClickMyRoom,
        &QuickMoveSet_Ctr::Click_Equ_Gacha, &QuickMoveSet_Ctr::ClickGuild, &QuickMoveSet_Ctr::Click_Shop,
        &QuickMoveSet_Ctr::Click_Menu};
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        GameObject* holder = engine::kit::Child(root, kLooks[b].object);
        // For the menu, whose row names no child, the holder doubles as the button.
        buttons[b] = kLooks[b].button ? engine::kit::Child(holder, kLooks[b].button) : holder;
        labels[b] = engine::kit::LabelAt(holder, "Label");
        GameObject* plate = engine::kit::Child(holder, "Plate");
        plates[b] = plate ? plate->GetComponent<engine::UISprite>() : nullptr;
        // The menu's handler sits on its plate.
        GameObject* target = b == MENU ? plate : buttons[b].get();
        // A part missing from the template costs only its own button; the loop goes on to bind the
        // rest.
        if (!target)
            continue;
        // Copied to a local so the lambda can hold it by value; the handlers array is gone once
        // Awake returns, long before a click comes.
        Handler handler = handlers[b];
        engine::UIEventListener::Get(target)->onClick = engine::kit::WhileAlive(
            this, [handler](QuickMoveSet_Ctr* bar, GameObject* go) { (bar->*handler)(go); });
    }
    myRoomBadge = engine::kit::Child(root, "MyRoom_Button_Obj/Check_Icon");
    menuBadge = engine::kit::Child(root, "Menu_Button_Obj/Check_Icon");
    shopBadge = engine::kit::Child(root, "Shop_Button_Obj/Check_Icon");
    profileOpen = false;
    // Must follow the three badge lookups above, because it writes only to badges already found.
    Init_Check_Icon();
    if (SceneManager* sm = SceneManager::Ins())
        sm->popupState = ScenePopupState::NONE;
    transform()->SetLocalPosition({0, -2, 0});
}

// Plate, icon and label are changed independently, so a button lacking one of them still shows the
// others. The menu's row has no sprite names, so only its plate and label can change.
void QuickMoveSet_Ctr::SetLook(int b, bool lit) {
    if (plates[b])
        plates[b]->SetSpriteName(lit ? "bottom_panel_2" : "bottom_panel_2_b");
    if (kLooks[b].lit && buttons[b]) {
        if (auto* icon = buttons[b]->GetComponent<engine::UISprite>())
            icon->SetSpriteName(lit ? kLooks[b].lit : kLooks[b].unlit);
    }
    if (labels[b]) {
        labels[b]->applyGradient = lit;
        labels[b]->SetColor(lit ? engine::Color::white : inactiveLabelColor);
    }
}

// Puts out every button first, then lights the one whose row names the scene. "ShopScene" lights
// the shop alone; a name in no row leaves the whole bar unlit, and the menu is never lit from
// here.
void QuickMoveSet_Ctr::ButtonImageControl(const std::string& sceneName) {
    for (int b = 0; b < BUTTON_COUNT; ++b)
        SetLook(b, false);
    for (int b = 0; b < BUTTON_COUNT; ++b) {
        if (kLooks[b].scene && sceneName == kLooks[b].scene)
            SetLook(b, true);
    }
    // During the tutorial every redraw of the bar also takes the lock off the deck button and
    // binds its click again.
    if (UserDataManager::TUTORIAL_ENABLE)
        BindDeck();
}

void QuickMoveSet_Ctr::BindDeck() {
    GameObject* deck = buttons[DECK];
    if (!deck)
        return;
    if (GameObject* lock = engine::kit::Child(deck, "Lock")) {
        if (GameObject* notice = engine::kit::Child(lock, "Notice"))
            notice->SetActive(false);
        lock->SetActive(false);
    }
    engine::UIEventListener::Get(deck)->onClick =
        engine::kit::WhileAlive(this, [](QuickMoveSet_Ctr* bar, GameObject* go) { bar->ClickDeck(go); });
}

// Refreshes all three badges. The shop and menu badges go dark when their hook is unset; the my
// room badge is worked out from the product rows instead.
void QuickMoveSet_Ctr::Init_Check_Icon() {
    const auto& shop = lobby::Services().shopCheckIcon;
    if (shopBadge)
        shopBadge->SetActive(shop && shop());
    MyRoom_Check_Icon();
    const auto& stories = QuickMoveHooks::Ins().characterStoryRewardWaiting;
    if (menuBadge)
        menuBadge->SetActive(stories && stories());
}

// Counts what a product has made since it was last collected, with time as the minutes per batch.
// Only whole batches count: after 100 minutes with time 30 and reward 5, 100 / 30 gives 3 and the
// result is 15. Multiplying before dividing would give 16. If now lies before got by at least one
// batch the result is negative, which the caller's test for 1 or more reads as nothing to collect.
int QuickMoveSet_Ctr::ProductStock(const engine::DateTime& got, const engine::DateTime& now, int time,
                                   int rewardAmount) {
    // Guards the division below; a product with no batch time yields nothing.
    if (time == 0)
        return 0;
    const auto minutes = static_cast<long long>(std::trunc((now - got).TotalMinutes()));
    return static_cast<int>(minutes / time * rewardAmount);
}

// Reads the player's stored rows afresh on each call. The try sits inside the loop, so a row that
// cannot be read is logged and left out while the others are kept.
std::vector<QuickMoveProduct> QuickMoveSet_Ctr::PlayerProducts() {
    std::vector<QuickMoveProduct> products;
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    if (!users)
        return products;
    for (const rows::Json& json : users->p_myRoom_Product_list) {
        try {
            rows::Row row(json, "p_myRoom_product");
            products.push_back({row.Int("product_id"), row.Int("product_level"), row.Int("is_location"),
                                ReadDate(row, "get_time")});
        } catch (const rows::RowError& e) {
            engine::Debug::LogError(std::string("QuickMoveSet_Ctr: ") + e.what());
        }
    }
    return products;
}

// The badge is switched off first, so each early return below leaves it dark; it is lit only when
// some production product has at least one unit waiting.
void QuickMoveSet_Ctr::MyRoom_Check_Icon() {
    if (myRoomBadge)
        myRoomBadge->SetActive(false);
    const std::vector<QuickMoveProduct> products = PlayerProducts();
    if (products.empty() || Open(&p_content_open::my_room) < 1)
        return;
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    SceneManager* sm = SceneManager::Ins();
    if (!master || !sm)
        return;
    for (int productId : kProductionProducts) {
        const QuickMoveProduct* product = nullptr;
        // The scan does not stop at a match, so with duplicate rows the last one counts; the level
        // search below works the same way. The pointer stays valid because products is not changed
        // after it is filled.
        for (const QuickMoveProduct& p : products) {
            if (p.product_id == productId)
                product = &p;
        }
        // Only a product the player owns with is_location equal to 1 can light the badge.
        if (!product || product->is_location != 1)
            continue;
        const r_myroom_product_level* level = nullptr;
        for (const r_myroom_product_level& row : master->RefMyRoomProductLevel) {
            if (row.product_id == productId && row.product_level == product->product_level)
                level = &row;
        }
        // A product without its level row has nothing to collect.
        if (!level)
            continue;
        // Measured against the server's time, not the device clock. A product collected 45 minutes
        // ago with time 60 has 0 batches and the search moves on; at 60 minutes with a reward of 1
        // it has 1, and the badge lights.
        if (ProductStock(product->get_time, sm->server_Time, level->time, level->reward_amount) >= 1) {
            if (myRoomBadge)
                myRoomBadge->SetActive(true);
            // One product with stock is enough, so the remaining ones are not looked at.
            return;
        }
    }
}

// Prefers the root's centre anchor, falls back to the root itself, and gives null when the scene
// has no "UI Root"; callers then instantiate without a parent.
GameObject* QuickMoveSet_Ctr::OverlayParent() const {
    if (GameObject* anchor = GameObject::Find("UI Root")) {
        if (GameObject* center = engine::kit::Child(anchor, "AnchorCenter"))
            return center;
        return anchor;
    }
    return nullptr;
}

// Away from the main scene this loads it, running the card inventory's own hook first when leaving
// that scene. Already on the main scene it closes the overlay, and then removes the profile page
// if one is open.
void QuickMoveSet_Ctr::Click_Home(GameObject*) {
    if (CurrentScene() != SceneManager::S_MAIN_SCENE) {
        ClearReadyArea();
        if (CurrentScene() == SceneManager::S_CARDINVEN_SCENE && QuickMoveHooks::Ins().cardInvenMainScene) {
            QuickMoveHooks::Ins().cardInvenMainScene();
        }
        LoadScene(SceneManager::S_MAIN_SCENE);
        return;
    }
    CloseOverlay();
    // With the inventory open, or no profile open, closing the overlay was all there was to do.
    if (InventoryOpen() || !profileOpen)
        return;
    SceneManager* sm = SceneManager::Ins();
    if (sm && sm->topInfo_Moonkindle)
        sm->topInfo_Moonkindle->SetActive(true);
    // Found by the name an instantiated copy carries, so the suffix is part of the match.
    if (GameObject* profile = GameObject::Find("pf_MyProfile(Clone)"))
        engine::Destroy(profile);
    // Cleared even when no such object was found, so the next press does not go through this part
    // again.
    profileOpen = false;
}

void QuickMoveSet_Ctr::ClickDeck(GameObject*) {
    if (CurrentScene() == SceneManager::S_CARDINVEN_SCENE) {
        CloseOverlay();
        return;
    }
    // Home looks for the profile page only while this flag is set, so it is cleared before leaving
    // for the deck.
    profileOpen = false;
    LoadScene(SceneManager::S_CARDINVEN_SCENE);
}

// The lock is tested before the scene, so locked content only ever gives the message. The guild
// button follows the same order.
void QuickMoveSet_Ctr::ClickMyRoom(GameObject*) {
    if (Open(&p_content_open::my_room) < 1) {
        ConditionMessage(21);
    } else if (CurrentScene() == SceneManager::S_MYROOM_SCENE) {
        CloseOverlay();
    } else {
        LoadScene(SceneManager::S_MYROOM_SCENE);
    }
}

void QuickMoveSet_Ctr::ClickGuild(GameObject*) {
    if (Open(&p_content_open::guild) < 1) {
        ConditionMessage(22);
    } else if (CurrentScene() == SceneManager::S_GUILD_SCENE) {
        CloseOverlay();
    } else {
        LoadScene(SceneManager::S_GUILD_SCENE);
        ClearReadyArea();
    }
}

// Opens the gacha as a page over the current scene, doing nothing if its hook reports it already
// open. The bar is lit by hand here, since an overlay does not change the current scene.
void QuickMoveSet_Ctr::Click_Equ_Gacha(GameObject*) {
    QuickMoveHooks& hooks = QuickMoveHooks::Ins();
    if (hooks.gachaOpen && hooks.gachaOpen())
        return;
    CloseOverlay();
    ButtonImageControl(SceneManager::S_PRODUCE_SCENE);
    SceneManager* sm = SceneManager::Ins();
    if (sm) {
        sm->popupState = ScenePopupState::GACHA;
        sm->CheckInventoryAndDestroy();
    }
    PrefabManager* prefabs = PrefabManager::Ins();
    GameObject* page = prefabs && prefabs->PF_GachaManager
                           ? engine::Instantiate(*prefabs->PF_GachaManager,
                                                 OverlayParent() ? OverlayParent()->transform() : nullptr,
                                                 engine::Vector3::zero)
                           : nullptr;
    if (!page) {
        // The gacha page is not part of the program yet: its scene stands in.
        LoadScene(SceneManager::S_PRODUCE_SCENE);
        return;
    }
    // Reached only when the page was really made; the scene fallback above has already returned,
    // so the room's characters are not muted for it.
    if (CurrentScene() == SceneManager::S_MYROOM_SCENE && hooks.myRoomCharacterMute)
        hooks.myRoomCharacterMute(true);
    if (PopUpManager* pm = PopUpManager::Instance())
        pm->PopupOpenEffect2(page, 1.0f);
}

void QuickMoveSet_Ctr::Click_Shop(GameObject*) {
    QuickMoveHooks& hooks = QuickMoveHooks::Ins();
    if (hooks.shopOpen && hooks.shopOpen())
        return;
    CloseOverlay();
    // The shop prefab is loaded here and its slot is read further down, so this call has to stay
    // ahead of the Instantiate.
    PrefabManager* prefabs = PrefabManager::Ins();
    if (prefabs)
        prefabs->LoadShopScenePrefab();
    ButtonImageControl(SceneManager::S_SHOP_SCENE);
    if (SceneManager* sm = SceneManager::Ins())
        sm->popupState = ScenePopupState::SHOP;
    ClearReadyArea();
    // The bar makes the shop itself and opens it on its own tab (the lobby's shop hook opens another).
    GameObject* page = prefabs && prefabs->PF_Shop_Manager
                           ? engine::Instantiate(*prefabs->PF_Shop_Manager,
                                                 OverlayParent() ? OverlayParent()->transform() : nullptr,
                                                 engine::Vector3::zero)
                           : nullptr;
    // The tab is chosen on the new page itself, so the hook runs only when there is one.
    if (page && hooks.shopSetFirstTab)
        hooks.shopSetFirstTab(page);
}

// A menu that is already closing does not block a new one; menuObj then moves on to the new menu.
void QuickMoveSet_Ctr::Click_Menu(GameObject*) {
    // A tap while the menu is open does not stack a second one over it.
    if (pf_Menu_Popup_Ctr* open = GetMenuPopupCtr(); open && !open->closing())
        return;
    PrefabManager* prefabs = PrefabManager::Ins();
    GameObject* uiRoot = GameObject::Find("UI Root");
    if (!prefabs || !prefabs->PF_Menu_Popup)
        return;
    GameObject* menu =
        engine::Instantiate(*prefabs->PF_Menu_Popup, uiRoot ? uiRoot->transform() : nullptr,
                            uiRoot ? uiRoot->transform()->localPosition() : engine::Vector3::zero);
    // Kept so that GetMenuPopupCtr can find this menu on the next tap.
    menuObj = menu;
    if (PopUpManager* pm = PopUpManager::Instance(); pm && menu)
        pm->PopupOpenEffect(menu, 0.7f);
}

pf_Menu_Popup_Ctr* QuickMoveSet_Ctr::GetMenuPopupCtr() const {
    return menuObj ? menuObj->GetComponent<pf_Menu_Popup_Ctr>() : nullptr;
}

// ---- small widgets --------------------------------------------------------------------------------

void AdventureButton::Start() {
    engine::kit::BindClick(gameObject(), this, [](GameObject*) {
        LoadScene(SceneManager::S_BATTLE_SCENE);
        SceneManager* sm = SceneManager::Ins();
        if (!sm || !sm->topPanel)
            return;
        engine::Transform* top = sm->topPanel->transform();
        // Takes the first child until none is left. Detaching it is what lowers childCount, so the
        // loop ends no matter when Destroy actually removes the object.
        while (top->childCount() > 0) {
            GameObject* child = top->GetChild(0)->gameObject();
            child->transform()->SetParent(nullptr);
            engine::Destroy(child);
        }
    });
}

void RewardIconScript::Awake() {
    if (GameObject* go = engine::kit::Child(gameObject(), "icon"))
        icon = go->GetComponent<engine::UISprite>();
    txt = engine::kit::LabelAt(gameObject(), "txt");
}

// The id is kept even when there is no icon to draw. The sprite's name is the id in decimal, so
// 1203 shows the sprite "1203", which the atlas must contain. On the main scene the icon is drawn
// at half scale.
void RewardIconScript::SetIcon(int newId) {
    id = newId;
    if (!icon)
        return;
    icon->SetSpriteName(std::to_string(newId));
    icon->MakePixelPerfect();
    if (CurrentScene() == SceneManager::S_MAIN_SCENE)
        icon->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
}

void RewardIconScript::SetTxt(int count) {
    if (txt)
        txt->SetText(std::to_string(count));
}

void RewardIconScript::SetName(const std::string& text) {
    if (itemName)
        itemName->SetText(text);
}

// The strings are the keys the components are registered under, so a renamed class must keep its
// string or the templates that use it must change as well.
void RegisterQuickMoveClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<QuickMoveSet_Ctr>("QuickMoveSet_Ctr");
    r.Register<AdventureButton>("AdventureButton");
    r.Register<RewardIconScript>("RewardIconScript");
    r.Register<PiecePanelCtr>("PiecePanelCtr");
}
