/*
 * Fills the top bar with the player's name, rank, experience, capsules, gems and gold, and answers
 * the presses on it. Awake finds the widgets under "InfoSet" and binds the clicks, so it has to
 * run before anything that looks a widget up. Update_Topinfo then copies the held account into the
 * labels and gauges, and it runs again after a purchase has read the account anew. The back button
 * runs the last entry of the scene manager's BackButtonList, where opening the chat puts its own
 * closing step. Chat and back presses made during a load are kept and replayed afterwards, while
 * the plus buttons ignore theirs. Buying capsules is a coroutine that waits for the server and
 * then for open popups before it shows a result.
 */
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"

#include <algorithm>
#include <memory>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/OptionManagerScript.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace lobby {

namespace {
// Null both when the master data is not there and when it gives no row for the level, so callers
// test the row alone.
const ref_user_data* LevelRow(int level) {
    InitGameManager* master = InitGameManager::Ins();
    return master ? master->UserLevelRow(level) : nullptr;
}
}  // namespace

// Progress counts from the current level's threshold, not from zero. With thresholds 100 and 300
// and 150 experience, the label reads 50 of 200 and the fill is 0.25. The caller must have checked
// that userData is set, since it is dereferenced at once.
ExperienceView Experience(const UserDataManager& users) {
    const UserData& user = *users.userData;
    // Tested before the rows are fetched, because the top level needs no row above it.
    if (user.player_level >= UserDataManager::USER_MAX_LEVEL)
        return {"MAX", 1.0f};
    const ref_user_data* from = LevelRow(user.player_level);
    const ref_user_data* next = LevelRow(user.player_level + 1);
    // A level table without the rows of this level shows nothing gained.
    if (!from || !next)
        return {"[F0C550]0[ffffff]/0", 0.0f};
    const int gained = user.player_exp - from->user_experience;
    const int needed = next->user_experience - from->user_experience;
    // Two levels with the same threshold would divide by zero, so they give a full gauge. The fill
    // is not clamped here: experience outside the level's range gives a value below 0 or above 1.
    return {
        "[F0C550]" + engine::FormatNumber(gained, "N0") + "[ffffff]/" + engine::FormatNumber(needed, "N0"),
        needed > 0 ? static_cast<float>(gained) / static_cast<float>(needed) : 1.0f};
}

// Turns the server's code into the case that CoBuyCapsule switches on. Every code other than 1, -1
// and -2, including 0, counts as OTHER_FAILURE.
CapsuleOutcome CapsuleOutcomeOf(int code) {
    switch (code) {
        case 1:
            return CapsuleOutcome::BOUGHT;
        case -1:
            return CapsuleOutcome::NOT_ENOUGH_GEMS;
        case -2:
            return CapsuleOutcome::NO_MORE_TODAY;
        default:
            return CapsuleOutcome::OTHER_FAILURE;
    }
}

}  // namespace lobby

namespace {

using engine::GameObject;

bool Loading() {
    SceneManager* scenes = SceneManager::Ins();
    return scenes && scenes->loadingCheck;
}

// The coroutine is started on the sound manager, not on the bar, so the sound does not hang on the
// bar's own coroutines.
void Sfx(int id) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(id, 1.0f));
}

// With no popup manager nothing counts as open, so the loops that wait on this end at once.
bool PopupOpen() {
    const PopUpManager* popups = engine::Singleton<PopUpManager>::Existing();
    return popups && popups->popupObject;
}

}  // namespace

Topinfo_Moonkindle_Ctr* Topinfo_Moonkindle_Ctr::Get() {
    SceneManager* scenes = SceneManager::Ins();
    GameObject* bar = scenes ? scenes->topInfo_Moonkindle.get() : nullptr;
    return bar ? bar->GetComponent<Topinfo_Moonkindle_Ctr>() : nullptr;
}

// Paths are relative to the "InfoSet" child, so this is of use only after Awake has set infoSet_.
GameObject* Topinfo_Moonkindle_Ctr::Info(std::string_view path) const {
    return engine::kit::Child(infoSet_, path);
}

void Topinfo_Moonkindle_Ctr::Awake() {
    // Must come first: every Info lookup below starts from this object.
    infoSet_ = engine::kit::Child(gameObject(), "InfoSet");
    titleInfo = Info("Title_Spr02");
    buttonChat = Info("Title_Spr02/buttonChat");
    goBackButton = Info("Backbutton");
    goCharacterView = Info("buttonCharacterView");
    if (goBackButton)
        goBackButton->SetActive(false);
    // Run here and dropped: each click it binds reaches this only while it stands.
    const auto bind = [this](GameObject* go, void (Topinfo_Moonkindle_Ctr::*fn)(GameObject*)) {
        engine::kit::BindClick(go, this, fn);
    };
    bind(buttonChat, &Topinfo_Moonkindle_Ctr::AppearChatting);
    bind(Info("Unit_Spr"), &Topinfo_Moonkindle_Ctr::Click_Profile);
    bind(Info("AP"), &Topinfo_Moonkindle_Ctr::Click_ApPlus);
    bind(Info("Lon"), &Topinfo_Moonkindle_Ctr::Click_LonPlus);
    bind(Info("Gold"), &Topinfo_Moonkindle_Ctr::Click_GoldPlus);
    bind(goBackButton, &Topinfo_Moonkindle_Ctr::Click_BackButton);
    FindQuickMoveSet();
}

// Climbs two levels from the bar and goes down to the button bar through its path, so moving
// either object in the hierarchy breaks the link. A missing step leaves quickMoveSet null, which
// its users here check.
void Topinfo_Moonkindle_Ctr::FindQuickMoveSet() {
    engine::Transform* parent = transform()->parent();
    engine::Transform* root = parent ? parent->parent() : nullptr;
    quickMoveSet = root ? engine::kit::Child(root->gameObject(), "AnchorButtom/QuickMoveSet") : nullptr;
}

void Topinfo_Moonkindle_Ctr::Update_Topinfo() {
    UserDataManager* users = UserDataManager::Ins();
    const lobby::LobbyServices& services = lobby::Services();
    // An unset service gives -1, which stops the whole refresh below. A uid of 0 passes: the
    // labels are filled and only the unit's card is left as it was.
    const int mainUnit = services.mainUnit1Uid ? services.mainUnit1Uid() : -1;
    if (!users || !users->userData || mainUnit < 0)
        return;
    const UserData& user = *users->userData;
    engine::kit::SetLabel(infoSet_, "Title_Spr02/nickName", user.player_nickName);
    engine::kit::SetLabel(infoSet_, "Title_Spr02/Level_Label", "Rank." + std::to_string(user.player_level));
    if (mainUnit > 0 && services.ownedUnit) {
        if (std::optional<lobby::LobbyUnit> unit = services.ownedUnit(mainUnit)) {
            SceneManager* scenes = SceneManager::Ins();
            auto* card = engine::kit::Widget<engine::UISprite>(infoSet_, "Unit_Spr");
            if (scenes && card) {
                // A link of 1 or more takes the card from the linked set, 0 from the plain one;
                // both are looked up by the unit's origin_id.
                const bool linked = unit->link >= 1;
                scenes->LoadSpriteCard_S(linked ? 15 : 6, linked ? "Card_S_L" : "Card_S",
                                         std::to_string(unit->origin_id), card);
            }
        }
    }
    const lobby::ExperienceView exp = lobby::Experience(*users);
    engine::kit::SetLabel(infoSet_, "Title_Spr02/Exp_Info_Back_Spr/EXP_Progress/Label", exp.label);
    if (auto* bar = engine::kit::Widget<engine::UIProgressBar>(
            infoSet_, "Title_Spr02/Exp_Info_Back_Spr/EXP_Progress")) {
        bar->SetValue(exp.fill);
    }
    const ref_user_data* level = lobby::LevelRow(user.player_level);
    const int maxCapsule = level ? level->max_powerCapsule : 0;
    if (auto* bar = engine::kit::Widget<engine::UIProgressBar>(infoSet_, "AP/AP_Progress")) {
        // The cast keeps this from being an integer division: 30 of 120 fills 0.25 instead of 0.
        // Capsules may exceed the maximum, so 150 of 100 is capped to a full gauge while the label
        // still shows both numbers. A maximum of 0, as when the level row is missing, also shows
        // full.
        bar->SetValue(maxCapsule > 0 ? std::min(1.0f, static_cast<float>(user.power_capsule) / maxCapsule)
                                     : 1.0f);
    }
    engine::kit::SetLabel(
        infoSet_, "AP/AP_Label",
        engine::FormatNumber(user.power_capsule, "N0") + "/" + engine::FormatNumber(maxCapsule, "N0"));
    // Both gem balances are shown as one sum, the same sum BuyAp tests before a purchase.
    engine::kit::SetLabel(infoSet_, "Lon/Lon_Label", engine::FormatNumber(user.lon + user.cash_lon, "N0"));
    engine::kit::SetLabel(infoSet_, "Gold/Gold_Label", engine::FormatNumber(user.luna, "N0"));
    FindQuickMoveSet();
}

// Refreshes the values, then sets the back button by scene: hidden in the main scene, shown in the
// others.
void Topinfo_Moonkindle_Ctr::Update_Topinfo(const std::string& sceneName) {
    Update_Topinfo();
    if (goCharacterView)
        goCharacterView->SetActive(true);
    if (sceneName == SceneManager::S_MAIN_SCENE) {
        Off_BackButton();
    } else {
        On_BackButton();
    }
}

void Topinfo_Moonkindle_Ctr::On_BackButton() {
    if (!goBackButton)
        return;
    goBackButton->SetActive(true);
    // Showing the button is not enough, since CoBackStep may have switched its collider off.
    engine::kit::SetCollider(goBackButton, true);
}

void Topinfo_Moonkindle_Ctr::Off_BackButton() {
    if (goBackButton)
        goBackButton->SetActive(false);
}

void Topinfo_Moonkindle_Ctr::SetBackButtonAction(std::function<void()>) {}

engine::Transform* Topinfo_Moonkindle_Ctr::GetBackButtonTrn() const {
    return goBackButton ? goBackButton->transform() : nullptr;
}

void Topinfo_Moonkindle_Ctr::On_Profile_Button() {
    engine::kit::SetCollider(Info("Unit_Spr"), true);
}
void Topinfo_Moonkindle_Ctr::Off_Profile_Button() {
    engine::kit::SetCollider(Info("Unit_Spr"), false);
}

namespace {

// The sort-by-order switch has no headless counterpart: the layer and order carry it.
struct DepthSet {
    // An empty depth or order leaves the panel's present value untouched; the layer is always
    // written.
    std::optional<int> depth;
    bool sortByOrder;
    const char* layer;
    std::optional<int> order;
};
void ApplyDepth(GameObject* go, const DepthSet& set) {
    auto* panel = go ? go->GetComponent<engine::UIPanel>() : nullptr;
    if (!panel)
        return;
    if (set.depth)
        panel->SetDepth(*set.depth);
    panel->sortingLayerName = set.layer;
    if (set.order)
        panel->sortingOrder = *set.order;
}

}  // namespace

// The title panel gets a higher order than the bar in both states, 64 over 63 and 22 over 20, so
// it stays drawn above it. The chat is told as well, so that it can follow.
void Topinfo_Moonkindle_Ctr::Depth(bool raised) {
    ApplyDepth(gameObject(), raised ? DepthSet{201, true, "GUI", 63} : DepthSet{25, false, "Default", 20});
    ApplyDepth(titleInfo, raised ? DepthSet{{}, true, "GUI", 64} : DepthSet{{}, false, "Default", 22});
    if (const auto& chat = lobby::Services().chatDepth)
        chat(raised);
}

// Changes the sorting layer only. Depth and order stay as the last Depth or GachaFickUpInfoDepth
// call left them.
void Topinfo_Moonkindle_Ctr::GachaDepth(bool raised) {
    ApplyDepth(gameObject(), {{}, raised, raised ? "GUI" : "Default", {}});
    ApplyDepth(titleInfo, {{}, raised, raised ? "GUI" : "Default", {}});
    if (const auto& chat = lobby::Services().chatDepth)
        chat(raised);
}

// Raises the bar further than Depth does, to 250 with the title at 260. Lowering writes the same
// values as Depth(false), so either call can end the other's raised state. The chat is not told
// here.
void Topinfo_Moonkindle_Ctr::GachaFickUpInfoDepth(bool raised) {
    ApplyDepth(gameObject(), raised ? DepthSet{250, true, "GUI", 250} : DepthSet{25, false, "Default", 20});
    ApplyDepth(titleInfo, raised ? DepthSet{{}, true, "GUI", 260} : DepthSet{{}, false, "Default", 22});
}

// Puts the top bar 200 above and the button bar 200 below their places without a tween.
// AppearEffect is the counterpart that slides both back in.
void Topinfo_Moonkindle_Ctr::AppearSetting() {
    transform()->SetLocalPosition({0, 200, 0});
    if (quickMoveSet)
        quickMoveSet->transform()->SetLocalPosition({0, -200, 0});
}

void Topinfo_Moonkindle_Ctr::AppearEffect() {
    engine::DOLocalMove(transform(), {0, 0, 0}, 0.5f)->SetEase(engine::Ease::OutSine);
    // The button bar comes to rest at y -2, not 0.
    if (quickMoveSet)
        engine::DOLocalMove(quickMoveSet->transform(), {0, -2, 0}, 0.5f)->SetEase(engine::Ease::OutSine);
}

namespace {
// The chat is opened and closed by moving it, not by activating it: x is 0 when open and 3000 when
// closed. Code that moves it elsewhere changes what this reports.
bool ChatOpen(SceneManager* scenes) {
    GameObject* chat = scenes ? scenes->goChat.get() : nullptr;
    return chat && chat->transform()->localPosition().x < 1.0f;
}
}  // namespace

void Topinfo_Moonkindle_Ctr::AppearChatting(GameObject* button) {
    // During a load the press is stored and this method runs again from its top afterwards, so
    // every check below is made against the scene then showing.
    if (KeptWhileLoading(engine::kit::WhileAlive(
            this, [button = engine::Ref<GameObject>(button)](Topinfo_Moonkindle_Ctr* me) {
                me->AppearChatting(button.get());
            })))
        return;
    SceneManager* scenes = SceneManager::Ins();
    GameObject* chat = scenes ? scenes->goChat.get() : nullptr;
    if (!chat)
        return;
    // While another player's profile or a guild page hangs under the chat, the press does nothing.
    if (engine::kit::Child(chat, "pf_OthersProfile(Clone)") ||
        engine::kit::Child(chat, "pf_Guild_Info(Clone)"))
        return;
    const lobby::LobbyServices& services = lobby::Services();
    // In the room the chat holds the room's touches, and not while a structure is being placed.
    if (scenes->s_currentScene == SceneManager::S_MYROOM_SCENE && !ChatOpen(scenes)) {
        // Leaves before anything has moved or been paused, so the placing goes on undisturbed.
        if (services.roomStructureChosen && services.roomStructureChosen())
            return;
        if (services.closeRoomBoard)
            services.closeRoomBoard();
        const OptionPageHooks& room = OptionPageHooks::Ins();
        // The earlier pause state is saved before the pause is forced on. This block is skipped
        // when the chat is already open; otherwise a second press would save the forced true, and
        // closing would leave the room paused.
        originPauseInput = room.myRoomPauseInput && room.myRoomPauseInput();
        if (room.setMyRoomPauseInput)
            room.setMyRoomPauseInput(true);
    }
    if (auto& hook = services.clickEffect)
        hook(button, false);
    chat->transform()->SetLocalPosition({0, 0, 0});
    // Registers the closing step under a name, so the back button closes the chat first.
    // CloseChatting takes it off with the same name.
    BackOn("CloseChatting", [](Topinfo_Moonkindle_Ctr* me, GameObject* go) { me->CloseChatting(go); });
    // Needed in the main scene above all, where Update_Topinfo hides the button.
    On_BackButton();
    if (services.chatNameRefresh)
        services.chatNameRefresh();
    if (scenes->hooks.systemChatSetActive)
        scenes->hooks.systemChatSetActive(false);
}

void Topinfo_Moonkindle_Ctr::CloseChatting(GameObject*) {
    SceneManager* scenes = SceneManager::Ins();
    if (!scenes)
        return;
    // Taken off before the list is tested below; otherwise the chat's own entry would keep the
    // list from being empty and the back button would stay in the lobby.
    BackOff("CloseChatting");
    // Read before the chat is moved away, because ChatOpen goes by its position.
    const bool wasOpen = ChatOpen(scenes);
    const bool lobby = scenes->s_currentScene == SceneManager::S_MAIN_SCENE;
    if (lobby && scenes->BackButtonList.empty())
        Off_BackButton();
    GameObject* chat = scenes->goChat.get();
    if (!chat)
        return;
    chat->transform()->SetLocalPosition({3000, 0, 0});
    for (engine::Transform* child : engine::ChildList(chat->transform()->children())) {
        const std::string& name = child->name();
        if (name == "Profile")
            child->gameObject()->SetActive(false);
        // These must go with the chat, as AppearChatting refuses to open while one of them is
        // under it. The "Profile" child is only hidden and stays for the next time.
        if (name == "pf_OthersProfile(Clone)" || name == "pf_Guild_Info(Clone)")
            engine::Object::Destroy(child->gameObject());
    }
    if (lobby && scenes->hooks.systemChatSetActive)
        scenes->hooks.systemChatSetActive(true);
    // The room gets its touches back as they were before the chat opened over it.
    if (wasOpen && scenes->s_currentScene == SceneManager::S_MYROOM_SCENE) {
        // Only a chat that was really open gives the state back. Closing one already shut would
        // write a saved value that may be out of date.
        if (const auto& pause = OptionPageHooks::Ins().setMyRoomPauseInput)
            pause(originPauseInput);
    }
}

void Topinfo_Moonkindle_Ctr::Click_Profile(GameObject*) {
    SceneManager* scenes = SceneManager::Ins();
    if (!scenes)
        return;
    // Closed first, which also drops the chat's entry from the back list and returns the room's
    // touches.
    if (ChatOpen(scenes))
        CloseChatting(nullptr);
    if (scenes->hooks.quickMoveAction)
        scenes->hooks.quickMoveAction("On_Profile");
    scenes->mcState = McState::PROFILE;
    Sfx(922001);
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !prefabs->PF_MyProfile)
        return;
    csLoadMainPage* page = csLoadMainPage::Ins();
    // In the main scene the profile goes under the page's centre anchor. In other scenes, or
    // without that anchor, it goes under "TopPanel" at a fixed offset.
    if (scenes->s_currentScene == SceneManager::S_MAIN_SCENE && page && page->anchorCenter()) {
        GameObject* anchor = page->anchorCenter();
        engine::Instantiate(*prefabs->PF_MyProfile, anchor->transform(),
                            anchor->transform()->localPosition());
        return;
    }
    GameObject* topPanel = engine::GameObject::Find("TopPanel");
    engine::Instantiate(*prefabs->PF_MyProfile, topPanel ? topPanel->transform() : nullptr, {0, -10, 0});
    if (scenes->s_currentScene == SceneManager::S_MYROOM_SCENE)
        On_BackButton();
}

// Blocks the plus buttons during a load and while the tutorial value is from 1 to 891009, both
// ends included. A value of 0, which is also used when no account is held, does not block.
bool Topinfo_Moonkindle_Ctr::PlusBlocked() const {
    if (Loading())
        return true;
    UserDataManager* users = UserDataManager::Ins();
    const int tutorial = users && users->userData ? users->userData->tutorial : 0;
    return tutorial >= 1 && tutorial <= 891009;
}

void Topinfo_Moonkindle_Ctr::Click_GoldPlus(GameObject*) {
    if (PlusBlocked())
        return;
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->Move_Go_Shop_Qustion(3);
}

void Topinfo_Moonkindle_Ctr::Click_LonPlus(GameObject*) {
    if (PlusBlocked())
        return;
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->Move_Go_Shop_Qustion(5);
}

void Topinfo_Moonkindle_Ctr::Click_ApPlus(GameObject*) {
    if (PlusBlocked())
        return;
    if (PopUpManager* popups = PopUpManager::Instance()) {
        // Nothing is bought yet: the popup gets BuyAp as its callback, wrapped so that it reaches
        // the bar only while the bar stands.
        popups->PopupBuyAP(
            engine::kit::WhileAlive(this, [](Topinfo_Moonkindle_Ctr* me, GameObject* go) { me->BuyAp(go); }));
    }
}

void Topinfo_Moonkindle_Ctr::BuyAp(GameObject*) {
    UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userData)
        return;
    // Eight gems are the least that goes on to the server. 5 and 2 make 7 and lead to the shop
    // question; 5 and 3 make 8 and start the purchase.
    if (users->userData->lon + users->userData->cash_lon <= 7) {
        StartCoroutine(CoMoveShop(1));
        return;
    }
    // One purchase at a time: a second press while one is on its way buys nothing.
    if (buyingCapsule_)
        return;
    Sfx(922001);
    StartCoroutine(CoBuyCapsule());
}

// Waits frame by frame until no popup is open, so the shop question does not meet the popup whose
// press led here.
engine::Routine Topinfo_Moonkindle_Ctr::CoMoveShop(int kind) {
    while (PopupOpen())
        co_yield nullptr;
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->Move_Go_Shop_Qustion(kind);
}

engine::Routine Topinfo_Moonkindle_Ctr::CoBuyCapsule() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users || !users->userData)
        co_return;
    // Both amounts are taken before the call, because UpdateData reads the account again and the
    // result popup needs the old values.
    const int capsulesBefore = users->userData->power_capsule;
    const int gemsBefore = users->userData->lon + users->userData->cash_lon;
    ServerCall call("Topinfo_Moonkindle_Ctr", lobby::kBuyCapsulePath);
    call.form["player_uid"] = users->player_uid;
    // Shared with the callback, since the call object is moved away below. It stays empty when the
    // outcome is neither success nor failure, and the coroutine then ends without a message of its
    // own.
    auto code = std::make_shared<std::optional<int>>();
    call.done = [code](const ServerCallResult& result) {
        // Failures are kept too, because their codes, such as -1 and -2, choose the message below.
        if (result.outcome == ServerCallResult::Outcome::Success ||
            result.outcome == ServerCallResult::Outcome::Failure) {
            *code = result.code;
        }
    };
    // The server may have spent the gems: the road tells the player, and the bar shows the account
    // read again.
    auto lost = std::make_shared<bool>(false);
    call.reread = [lost] { *lost = true; };
    buyingCapsule_ = true;
    // A failure code leads to its own message here, not to the road's popup.
    co_await RunServerCall(std::move(call));
    // The flag covers the server call alone. It is cleared before the account is read again and
    // before any wait for a popup, and ahead of every early exit below.
    buyingCapsule_ = false;
    // Tested before the code: when the account has to be read again, the bar is refreshed and no
    // result popup follows.
    if (*lost) {
        if (UserDataManager* fresh = UserDataManager::Ins())
            co_await fresh->UpdateData(std::function<void()>());
        Update_Topinfo();
        co_return;
    }
    if (!*code)
        co_return;
    switch (lobby::CapsuleOutcomeOf(**code)) {
        case lobby::CapsuleOutcome::BOUGHT: {
            // The reading is awaited before Update_Topinfo; the other way round, the bar would
            // show the amounts from before the purchase.
            if (UserDataManager* fresh = UserDataManager::Ins())
                co_await fresh->UpdateData(std::function<void()>());
            Update_Topinfo();
            while (PopupOpen())
                co_yield nullptr;
            if (PopUpManager* popups = PopUpManager::Instance())
                popups->PopupBuyAPResult(capsulesBefore, gemsBefore);
            break;
        }
        // The server can refuse although BuyAp's own check passed, as the held balance may be out
        // of date. The player gets the same question as from that check.
        case lobby::CapsuleOutcome::NOT_ENOUGH_GEMS:
            if (PopUpManager* popups = PopUpManager::Instance())
                popups->Move_Go_Shop_Qustion(1);
            break;
        case lobby::CapsuleOutcome::NO_MORE_TODAY:
            while (PopupOpen())
                co_yield nullptr;
            if (PopUpManager* popups = PopUpManager::Instance()) {
                popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("NOT_MORE_BUY_FOOD"));
            }
            break;
        case lobby::CapsuleOutcome::OTHER_FAILURE:
            while (PopupOpen())
                co_yield nullptr;
            if (PopUpManager* popups = PopUpManager::Instance()) {
                popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_ERROR"));
            }
            break;
    }
}

void Topinfo_Moonkindle_Ctr::SetColliders(bool on) const {
    engine::kit::SetCollider(goBackButton, on);
    engine::kit::SetCollider(goCharacterView, on);
}

void Topinfo_Moonkindle_Ctr::Click_BackButton(GameObject* touched) {
    if (KeptWhileLoading(engine::kit::WhileAlive(
            this, [touched = engine::Ref<GameObject>(touched)](Topinfo_Moonkindle_Ctr* me) {
                me->Click_BackButton(touched.get());
            })))
        return;
    StartCoroutine(CoBackStep(touched));
}

// Returns true when the press was stored, and the caller must then stop. On false nothing has been
// stored and the caller goes on at once.
bool Topinfo_Moonkindle_Ctr::KeptWhileLoading(std::function<void()> press) {
    if (!Loading())
        return false;
    // The bar stays over a page that loads: its press is made once the page has loaded.
    PressWhenReady([] { return !Loading(); }, std::move(press));
    return true;
}

// One step back per press. The touched object is not used; the handler always receives
// goBackButton.
engine::Routine Topinfo_Moonkindle_Ctr::CoBackStep(GameObject*) {
    // Off until the end of the step, so a quick second tap does not run the next handler too.
    SetColliders(false);
    Sfx(922001);
    // The newest entry goes first: with the chat opened over another page, one press closes the
    // chat and the next one acts on the page. With an empty list the press only plays the sound
    // and waits.
    if (SceneManager* scenes = SceneManager::Ins(); scenes && !scenes->BackButtonList.empty()) {
        // A copy: the handler removes itself from the list.
        BackAction last = scenes->BackButtonList.back();
        if (last.run)
            last.run(goBackButton);
    }
    // Keeps the buttons dead for 0.2 seconds after the handler has been run.
    co_await engine::WaitForSeconds{0.2f};
    SetColliders(true);
}
