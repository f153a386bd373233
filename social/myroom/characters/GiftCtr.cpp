/*
 * Carries a gift from the player's list to a character in the room. An entry hands its gift to
 * GiftCtr, which folds its list away, switches building colliders off and waits for a character.
 * ChooseReceiver ends that wait and opens GiftPopupCtr, where the count is set, previewed against
 * the level rows and sent to the server. A success plays the receiver's effect, and its end gives
 * the room back; cancelling or closing does so directly. The switched-off colliders are kept in a
 * list that these ways out share, so a new way out has to restore them too.
 */
#include "social/myroom/characters/GiftCtr.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <string>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/text/Format.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "social/myroom/characters/TestChar.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/TestManager.h"
#include "social/myroom/windows/WindowParts.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/equip/PF_ItemCtr.h"
#include "units/widgets/UnitCardCtr.h"

namespace {

constexpr int kButtonSound = 922001;
constexpr const char* kCloseGift = "CloseGift";

// The scene's popup manager when there is one; the window opens and closes plainly without it.
PopUpManager* Popups() {
    auto* found = engine::GameObject::FindObjectOfType<PopUpManager>(true);
    return found && !found->destroyPending() ? found : nullptr;
}
constexpr const char* kCancelSelect = "CancelSelectCharacter";
constexpr const char* kClosePopup = "ClosePopup";

SceneManager* Scenes() {
    return engine::Singleton<SceneManager>::Existing();
}

const r_myroom_product* GiftProduct(int item_id) {
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    if (!master)
        return nullptr;
    auto found = master->RefMyRoomProduct.find(item_id);
    return found == master->RefMyRoomProduct.end() ? nullptr : &found->second;
}

// The empty list is static because a reference is returned. Without master data the callers thus
// get level 0 and a span of 0 instead of a null to test for.
const std::vector<r_unit_affinity>& AffinityRows() {
    static const std::vector<r_unit_affinity> none;
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    return master ? master->r_unit_affinity_list : none;
}

void ForEachCharacter(const std::function<void(TestChar&)>& action) {
    TestManager* scene = TestManager::instance();
    if (!scene)
        return;
    for (auto& ref : scene->_myRoomCharObj) {
        if (TestChar* character = ref.get())
            action(*character);
    }
}

void LeaveViewMode() {
    if (engine::GameObject* manager = engine::GameObject::Find("GameManager")) {
        if (MenuMain* menu = manager->GetComponent<MenuMain>())
            menu->OffViewBtn();
    }
}

// The room as it is without the gift: its buttons, which the menu put away, come back.
void RoomButtonsBack() {
    if (TestManager* scene = TestManager::instance())
        scene->OnUIBtn();
}

}  // namespace

// ---- an entry -------------------------------------------------------------------------------------

void GiftItemScript::Awake() {
    ItemIcon = engine::kit::Child(gameObject(), "ItemIcon");
    Amount = engine::kit::Child(gameObject(), "Amount");
    Name = engine::kit::Child(gameObject(), "Name");
}

void GiftItemCtr::UISetting() {
    // The button is the last part to be fetched, so once it is set the labels are too, and a
    // repeated call neither looks them up nor binds the click again.
    if (PresentButton)
        return;
    AffinityLabel = myroom_parts::Part<engine::UILabel>(gameObject(), "AffinityLabel");
    MyItemCountLabel = myroom_parts::Part<engine::UILabel>(gameObject(), "MyItemCountLabel");
    ItemNameLabel = myroom_parts::Part<engine::UILabel>(gameObject(), "ItemNameLabel");
    PresentButton = myroom_parts::Made(gameObject(), "PresentButton");
    engine::Ref<GiftItemCtr> me = this;
    engine::kit::OnButtonClick(PresentButton, [me](engine::GameObject*) {
        if (GiftItemCtr* item = me.get())
            item->OnClickPresent();
    });
}

void GiftItemCtr::UpdateItemInfo(const p_gift& gift) {
    UISetting();
    // The entry keeps the gift for its later click. Entries are reused by position, so each update
    // has to replace the gift as well as the texts. An item without a product row shows 0 points
    // and an empty name.
    giftInfo = gift;
    const r_myroom_product* product = GiftProduct(gift.item_id);
    const int points = product ? product->add_point : 0;
    AffinityLabel->SetText("(" + TextTranslator::GetText("AFFINITY_EXP") + " [fcff12]" +
                           std::to_string(points) + "[-] " + TextTranslator::GetText("COMMON_UP") + ")");
    MyItemCountLabel->SetText(engine::FormatNumber(gift.item_count, "N0"));
    ItemNameLabel->SetText(product ? std::string(product->product_name) : std::string());
}

void GiftItemCtr::OnClickPresent() {
    // entry, grid, scroll view, background, window
    GiftCtr* window = GetComponentInParent<GiftCtr>(true);
    if (window)
        window->StartSelectCharacter(giftInfo);
}

void GiftItemCtr::SetBoxCollider(engine::GameObject* root, bool on, std::vector<engine::BoxCollider*>& out) {
    // The boxes are appended to `out`, so calls for several roots build one list, which
    // RestoreColliders walks later. The search includes inactive children.
    for (engine::BoxCollider* box : root->GetComponentsInChildren<engine::BoxCollider>(true)) {
        box->SetEnabled(on);
        out.push_back(box);
    }
}

// ---- the window -----------------------------------------------------------------------------------

void GiftCtr::UISetting() {
    if (grid)
        return;
    engine::Ref<GiftCtr> me = this;
    engine::kit::OnButtonClick(myroom_parts::Made(gameObject(), "BGCollider"),
                               [me](engine::GameObject* from) {
                                   if (GiftCtr* w = me.get())
                                       w->CloseGift(from);
                               });
    grid = myroom_parts::Made(gameObject(), "Background/Scroll View/Grid");
    noItem = myroom_parts::Made(gameObject(), "Background/NoItem");
}

void GiftCtr::Init() {
    UISetting();
    // The entries are filled in before the window is shown. Setting closing_ back to false tells
    // the end of a fold still under way that the window was reopened, and it then leaves it
    // standing.
    ListUpdate();
    BackOn(kCloseGift, &GiftCtr::CloseGift);
    Relay::SetPause(true);
    closing_ = false;
    gameObject()->SetActive(true);
    if (PopUpManager* pm = Popups())
        pm->PopupOpenEffect(gameObject(), 0.5f);
}

void GiftCtr::ListUpdate() {
    // The popup calls this as well, so the parts are made sure of here rather than relying on
    // Init.
    UISetting();
    playerGiftList.clear();
    if (const InvenDataManager* inven = engine::Singleton<InvenDataManager>::Existing()) {
        // A copy is sorted, so the inventory's own order is left as it is.
        playerGiftList = inven->data_p_gift_list;
    }
    std::stable_sort(playerGiftList.begin(), playerGiftList.end(),
                     [](const p_gift& a, const p_gift& b) { return a.item_id < b.item_id; });
    noItem->SetActive(playerGiftList.empty());
    for (size_t i = 0; i < playerGiftList.size(); ++i) {
        const int at = static_cast<int>(i);
        // Entries are matched by child position: the first gifts refill the children the grid
        // already has, and new entries are made just for the positions beyond them.
        engine::GameObject* entry =
            at < grid->transform()->childCount() ? grid->transform()->GetChild(at)->gameObject() : nullptr;
        if (!entry)
            entry = engine::GameObject::Create("PF_MyRoomGiftItem", grid->transform());
        GiftItemCtr* item = entry->GetComponent<GiftItemCtr>();
        if (!item)
            item = entry->AddComponent<GiftItemCtr>();
        item->UpdateItemInfo(playerGiftList[i]);
        entry->SetActive(true);
    }
}

void GiftCtr::CloseGift(engine::GameObject*) {
    if (Scenes())
        BackOff(kCloseGift);
    Relay::SetPause(false);
    // Closed for the selection of a character, the room's buttons stay away until the gift is done.
    if (!_wait_select_character)
        RoomButtonsBack();
    // A second close during the fold starts no second fold.
    if (closing_)
        return;
    PopUpManager* pm = Popups();
    if (!pm) {
        gameObject()->SetActive(false);
        return;
    }
    // The callback switches the window off only while this is still true, which is how Init can
    // take a close back halfway through.
    closing_ = true;
    engine::Ref<GiftCtr> me = this;
    engine::Routine fold = pm->PopupCloseEffect(gameObject(), [me] {
        GiftCtr* w = me.get();
        // Reopened during the fold: the window stays.
        if (!w || !w->closing_)
            return;
        w->closing_ = false;
        w->gameObject()->SetActive(false);
    });
    // The fold runs on the popup manager and not on this window, which the fold itself switches
    // off at its end.
    pm->StartCoroutine(std::move(fold));
}

void GiftCtr::StartSelectCharacter(const p_gift& gift) {
    // This has to be set before CloseGift, which reads it to decide whether the room's buttons
    // come back.
    _wait_select_character = true;
    CloseGift();
    giftItemCtrBoxCollider.clear();
    if (engine::GameObject* buildings = engine::GameObject::Find("GroupBuildings")) {
        // Counting from 1 leaves the first child of the group with its colliders as they are.
        for (int i = 1; i < buildings->transform()->childCount(); ++i) {
            GiftItemCtr::SetBoxCollider(buildings->transform()->GetChild(i)->gameObject(), false,
                                        giftItemCtrBoxCollider);
        }
    }
    if (TestManager* scene = TestManager::instance())
        scene->SetAffinity(true);
    selectedPlayerGift = gift;
    // CloseGift has taken the list's own back action away by now, so the back key cancels the
    // selection from here on.
    BackOn(kCancelSelect, &GiftCtr::CancelSelectCharacter);
}

void GiftCtr::RestoreColliders() {
    // The list is not emptied here, so a second call just switches the same boxes on again.
    // Cancelling or starting a new selection empties it.
    for (engine::BoxCollider* box : giftItemCtrBoxCollider)
        box->SetEnabled(true);
}

void GiftCtr::CancelSelectCharacter() {
    _wait_select_character = false;
    RestoreColliders();
    giftItemCtrBoxCollider.clear();
    if (TestManager* scene = TestManager::instance())
        scene->SetAffinity(false);
    RoomButtonsBack();
    // The selection ends with the room's own back key alone on the list.
    if (SceneManager* scenes = Scenes())
        scenes->BackButtonList.clear();
    engine::GameObject* manager = engine::GameObject::Find("GameManager");
    if (MenuMain* menu = manager ? manager->GetComponent<MenuMain>() : nullptr)
        menu->OnlyOwnBackKey();
}

GiftPopupCtr* GiftCtr::Popup() const {
    // The popup is looked up as a sibling named "GiftPop" under the same parent. Without a parent
    // or such a sibling the result is null, and ChooseReceiver then opens nothing.
    engine::GameObject* window =
        gameObject()->transform()->parent() ? gameObject()->transform()->parent()->gameObject() : nullptr;
    engine::GameObject* popup = window ? engine::kit::Child(window, "GiftPop") : nullptr;
    return popup ? popup->GetComponent<GiftPopupCtr>() : nullptr;
}

void GiftCtr::ChooseReceiver(TestChar* character) {
    // Without a gift picked first, a chosen character has no effect and the room stays as it is.
    if (!selectedPlayerGift)
        return;
    _wait_select_character = false;
    // The choice is made: a later back key must not cancel a selection that has ended (it would clear
    // the popup's own back action).
    if (Scenes())
        BackOff(kCancelSelect);
    // With their colliders off the characters cannot be picked again behind the popup. ClosePopup
    // and OnPresentEffectEnd switch them back on.
    ForEachCharacter([](TestChar& c) { c.CharacterColliderOnOFF(false); });
    LeaveViewMode();
    if (TestManager* scene = TestManager::instance())
        scene->SetAffinity(false);
    if (GiftPopupCtr* popup = Popup())
        popup->Init(*selectedPlayerGift, character);
}

// ---- the present popup ----------------------------------------------------------------------------

namespace {

// The widget `name` under `parent`: made from the template at `shape_path` (the registry's entry of
// that name when none is given) when the popup has none of its own.
template <class T>
T* WidgetFrom(engine::GameObject* self, std::string_view parent, const char* name,
              std::string_view shape_path = {}) {
    engine::GameObject* holder = myroom_parts::Made(self, parent);
    // A child that exists but lacks the component gives null, as does a template that cannot be
    // made. That is why the popup tests its card and icon before using them.
    if (engine::GameObject* own = engine::kit::Child(holder, name))
        return own->GetComponent<T>();
    PrefabRef shape =
        PrefabManager::LoadTemplate(shape_path.empty() ? PrefabManager::PathOf(name) : shape_path);
    engine::GameObject* made = shape ? engine::Instantiate(*shape, holder->transform()) : nullptr;
    if (!made)
        return nullptr;
    // The name is what the lookup above searches for. UISetting runs at each opening, and without
    // the name it would make another widget every time.
    made->SetName(name);
    made->SetActive(true);
    T* widget = made->GetComponent<T>();
    return widget ? widget : made->AddComponent<T>();
}

}  // namespace

GiftCtr* GiftPopupCtr::Window() const {
    // The counterpart of GiftCtr::Popup: the list window is the sibling named "Gift".
    engine::Transform* parent = transform()->parent();
    engine::GameObject* gift = parent ? engine::kit::Child(parent->gameObject(), "Gift") : nullptr;
    return gift ? gift->GetComponent<GiftCtr>() : nullptr;
}

void GiftPopupCtr::UISetting() {
    engine::GameObject* self = gameObject();
    giftName = myroom_parts::Part<engine::UILabel>(self, "Background/GiftItemObject/Label");
    characterName = myroom_parts::Part<engine::UILabel>(self, "Background/CharacterObject/Label");
    gaugeText = myroom_parts::Part<engine::UILabel>(self, "Background/GaugeObject/Label");
    levelText = myroom_parts::Part<engine::UILabel>(self, "Background/GaugeObject/Sprite/Label");
    gauge = myroom_parts::Part<engine::UIProgressBar>(self, "Background/GaugeObject/Progress Bar");
    countLabel = myroom_parts::Part<engine::UILabel>(self, "Background/CountObject/Label");
    itemIcon = WidgetFrom<PF_ItemCtr>(self, "Background/GiftItemObject", "PF_Item");
    // The small card of the arena's form: it has the level label and the empty mark this card draws.
    unitCard = WidgetFrom<UnitCardCtr>(self, "Background/CharacterObject", "PF_UnitCard_S",
                                       "Prefab/Unit/PF_UnitCard_S_Arena");
    engine::Ref<GiftPopupCtr> me = this;
    engine::kit::OnButtonClick(myroom_parts::Made(self, "BGCollider"), [me](engine::GameObject* from) {
        if (GiftPopupCtr* p = me.get())
            p->ClosePopup(from);
    });
    // These names serve twice: they find the buttons here, and OnClickCountButton reads them back
    // from the clicked object to tell which was pressed.
    for (const char* name : {"InitButton", "MaxButton", "Plus", "Minus"}) {
        engine::kit::OnButtonClick(myroom_parts::Made(self, std::string("Background/CountObject/") + name),
                                   [me](engine::GameObject* from) {
                                       if (GiftPopupCtr* p = me.get())
                                           p->OnClickCountButton(from);
                                   });
    }
    engine::kit::OnButtonClick(myroom_parts::Made(self, "Background/PresentButton"),
                               [me](engine::GameObject* from) {
                                   if (GiftPopupCtr* p = me.get())
                                       p->OnClickPresent(from);
                               });
}

void GiftPopupCtr::Init(const p_gift& given, TestChar* receiver) {
    gift = given;
    character = receiver;
    // The labels and the gauge have to be fetched before SetGiftInfo, which writes to them without
    // a test. A missing receiver goes on as uid 0.
    UISetting();
    BackOn(kClosePopup, &GiftPopupCtr::ClosePopup);
    SetGiftInfo(given, receiver ? receiver->GetUid() : 0);
    gameObject()->SetActive(true);
}

void GiftPopupCtr::SetGiftInfo(const p_gift& given, int unit_uid) {
    giftCount = 1;
    // The levels are cleared so that values from an earlier present cannot pass for a level change
    // when the next effect ends.
    addPoint = needExp = maxCount = levelBefore = levelAfter = 0;
    unitUid = unit_uid;
    const r_myroom_product* product = GiftProduct(given.item_id);
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    const p_unit* unit = units ? units->GetUnitData(unit_uid) : nullptr;
    unitId = unit ? unit->unit_id : 0;
    affinityBefore = unit ? unit->affinity : 0;
    giftName->SetText(product ? std::string(product->product_name) : std::string());
    std::string name;
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        if (const r_unit* row = master->UnitRow(unitId))
            name = std::string(row->name);
    }
    characterName->SetText(name);
    if (unitCard)
        unitCard->Update_P_S_Card_Arena(unit);
    if (itemIcon) {
        // The icon needs only the gift's item id.
        r_main_inventory_item shown{};
        shown.item_id = given.item_id;
        itemIcon->Item_Myroom_Present_Item(&shown);
    }
    // The rows are fixed here at the affinity before the gift. Preview and OnGiftResult measure
    // against them, so the gauge keeps to the old level even when the gift passes it.
    levelRows = AffinityLevel::Of(affinityBefore, AffinityRows());
    levelBefore = levelRows.current.affinity_level;
    addPoint = product ? product->add_point : 0;
    needExp = levelRows.next.affinity_exp - affinityBefore;
    // The division rounds up, to the smallest count that reaches the next level. With 150 points
    // missing and 40 per gift, (150 + 39) / 40 gives 4, as three gifts bring just 120. At the top
    // needExp is 0 or less and the count stays 1; a gift worth no points also gives 1, without a
    // division by zero.
    maxCount = addPoint > 0 ? std::max(1, (needExp + addPoint - 1) / addPoint) : 1;
    Preview();
    // A span of 0 means there is no further level to fill, so the gauge is drawn full.
    gauge->SetValue(gaugeMax > 0 ? std::clamp(static_cast<float>(gaugeExp) / gaugeMax, 0.0f, 1.0f) : 1.0f);
    countLabel->SetText(std::to_string(giftCount));
}

void GiftPopupCtr::Preview() {
    // With 150 points, a level that starts at 100 and three gifts of 40, this gives 150 + 120 -
    // 100 = 170. It may pass the span: a fourth gift makes 210 of 200, which the text shows as it
    // is, while the callers clamp the bar.
    gaugeExp = affinityBefore + giftCount * addPoint - levelRows.current.affinity_exp;
    gaugeMax = levelRows.Span();
    SetGaugeText(gaugeExp, gaugeMax);
}

void GiftPopupCtr::SetGaugeText(int value, int span) {
    if (levelRows.current.affinity_level >= AffinityLevel::kTopLevel) {
        const r_unit_affinity* below = AffinityLevel::Row(AffinityLevel::kTopLevel - 1, AffinityRows());
        // At the top there is no next span, so the width of the last step is shown as filled. With
        // thresholds of 4000 for level 9 and 5000 for level 10 the text is "1,000/1,000". Without
        // a row for level 9 the step is counted from 0.
        const int d = levelRows.current.affinity_exp - (below ? below->affinity_exp : 0);
        gaugeText->SetText(AffinityGaugeText(d, d));
        levelText->SetText(std::to_string(AffinityLevel::kTopLevel));
        return;
    }
    gaugeText->SetText(AffinityGaugeText(value, span));
    levelText->SetText(std::to_string(levelRows.next.affinity_level - 1));
}

void GiftPopupCtr::OnClickCountButton(engine::GameObject* button) {
    MyRoomEnvironment::Ins().Sound(kButtonSound);
    const std::string name = button ? button->name() : "";
    if (name == "InitButton")
        giftCount = 1;
    // The count is held by both the gifts owned and the number that reaches the next level. With 3
    // owned and a maxCount of 4 this gives 3, and Plus then stays at 3 as well.
    if (name == "MaxButton")
        giftCount = std::min(gift.item_count, maxCount);
    if (name == "Plus")
        giftCount = std::min({giftCount + 1, gift.item_count, maxCount});
    if (name == "Minus")
        giftCount = std::max(giftCount - 1, 1);
    countLabel->SetText(std::to_string(giftCount));
    // Preview works out gaugeExp and gaugeMax for the new count, so it has to come before the bar
    // is set. With a span of 0 the bar keeps the full value SetGiftInfo gave it.
    Preview();
    if (gaugeMax > 0)
        gauge->SetValue(std::clamp(static_cast<float>(gaugeExp) / gaugeMax, 0.0f, 1.0f));
}

void GiftPopupCtr::OnClickPresent(engine::GameObject*) {
    if (sending)
        return;
    // Set before the coroutine starts and cleared near its end, so further presses while a present
    // is on its way send nothing.
    sending = true;
    StartCoroutine(CoPresent());
}

engine::Routine GiftPopupCtr::CoPresent() {
    bool answered = false;
    bool lost = false;
    engine::Ref<GiftPopupCtr> me = this;
    UserDataManager* users = UserDataManager::Ins();
    if (users) {
        // The callbacks write to this coroutine's own locals, which live on in its frame while it
        // waits for the call. The popup itself is reached through a Ref, since it may be gone when
        // the answer comes.
        ServerCall call =
            users->GiveUnitGiftCall(unitUid, gift.item_id, giftCount, [me, &answered](int code) {
                answered = true;
                if (GiftPopupCtr* p = me.get())
                    p->OnGiftResult(code);
            });
        // The gift may have been given: the road tells the player, the units and gifts are read again.
        call.reread = [&lost] { lost = true; };
        co_await RunServerCall(std::move(call));
    }
    // The callback just leaves a mark, and the reading is done here, where it can be awaited. The
    // characters and the list are refreshed after the new data is in, or they would show the old
    // values again.
    if (lost) {
        const MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        if (env.updateData)
            co_await env.updateData();
        ForEachCharacter([](TestChar& c) { c.SetAffinity(); });
        if (GiftCtr* window = Window())
            window->ListUpdate();
    }
    sending = false;
    // Lost or unreadable: no answer will come, so the popup does not stay waiting for one.
    if (!answered)
        ClosePopup();
}

void GiftPopupCtr::OnGiftResult(int code) {
    if (code != 1) {
        // The popup stays open for another count; the room says why this one was refused.
        MyRoomEnvironment::Ins().Sound(922007);
        if (TestManager* scene = TestManager::instance())
            scene->OkPopUP(17);
        return;
    }
    const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
    const p_unit* unit = units ? units->GetUnitData(unitUid) : nullptr;
    // When the unit is not found its affinity counts as unchanged. The level then stays the same
    // and no story opens at the end of the effect.
    const int after = unit ? unit->affinity : affinityBefore;
    levelAfter = AffinityLevel::Of(after, AffinityRows()).current.affinity_level;
    gaugeExp = after - levelRows.current.affinity_exp;
    gaugeMax = levelRows.Span();
    // Measured against the level before the gift and left unclamped, so a value above 1 is
    // possible: reaching 320 from a level that spans 100 to 300 gives 220 / 200 = 1.1.
    const float fill = gaugeMax > 0 ? static_cast<float>(gaugeExp) / gaugeMax : 1.0f;
    engine::Ref<GiftPopupCtr> me = this;
    if (TestChar* receiver = character.get()) {
        receiver->PresentEffect(fill, [me] {
            if (GiftPopupCtr* p = me.get())
                p->OnPresentEffectEnd();
        });
    }
    if (GiftCtr* window = Window())
        window->ListUpdate();
    // Hide and not ClosePopup: the colliders and the room's buttons have to stay away while the
    // effect plays, and OnPresentEffectEnd brings them back. The popup is only switched off, so it
    // is still there for that callback.
    Hide();
}

void GiftPopupCtr::OnPresentEffectEnd() {
    ForEachCharacter([](TestChar& c) {
        c.CharacterColliderOnOFF(true);
        c.SetAffinity();
    });
    if (GiftCtr* window = Window())
        window->RestoreColliders();
    TestManager* scene = TestManager::instance();
    // The story opens when the level changed from one known level to another; 0 stands for a level
    // that was not reached or not worked out, so going from 0 to 1 opens none. Going from 2 to 3
    // opens it with the unit's present affinity.
    if (scene && levelBefore != 0 && levelAfter != 0 && levelBefore != levelAfter) {
        const UnitDataManager* units = engine::Singleton<UnitDataManager>::Existing();
        if (const p_unit* unit = units ? units->GetUnitData(unitUid) : nullptr) {
            scene->CharacterStoryOpen(unit->unit_id, unit->affinity);
        }
    }
    if (scene)
        scene->SetAffinity(false);
    LeaveViewMode();
    RoomButtonsBack();
}

void GiftPopupCtr::Hide() {
    // The back key must not run a closed popup's close later.
    if (Scenes())
        BackOff(kClosePopup);
    gameObject()->SetActive(false);
}

void GiftPopupCtr::ClosePopup(engine::GameObject*) {
    // The way out without a gift, also taken when no answer came. It undoes what the selection and
    // ChooseReceiver switched off, including the building colliders, and hides the popup last.
    if (TestManager* scene = TestManager::instance())
        scene->SetAffinity(false);
    ForEachCharacter([](TestChar& c) { c.CharacterColliderOnOFF(true); });
    if (GiftCtr* window = Window())
        window->RestoreColliders();
    LeaveViewMode();
    RoomButtonsBack();
    Hide();
}
