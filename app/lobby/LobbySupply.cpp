// The supply shortcuts: the slot locks by level, the small supply buttons, the free-slot badges, the
// clock icon's panel and the way into the supply page.
#include "app/lobby/LobbyGate.h"
#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"

namespace {

using engine::GameObject;

// Changes the touch area in width and height only; the depth of the box is kept.
void SetColliderSize(GameObject* go, float width, float height) {
    if (!go)
        return;
    if (auto* box = go->GetComponent<engine::BoxCollider>())
        box->size = {width, height, box->size.z};
}

// Slides to a local x within 0.3 s. The height is kept, while z always ends at 0.
void MoveX(GameObject* go, float x) {
    if (!go)
        return;
    const engine::Vector3 at = go->transform()->localPosition();
    engine::DOLocalMove(go->transform(), {x, at.y, 0}, 0.3f);
}

// The order carries meaning: InitSupplySlotLock ties the last two entries to levels, and
// InitSmallSupplyTable fills the slots from the first entry on.
constexpr const char* kSlots[] = {"SmallSupplyInfo/buttonSupply_01", "SmallSupplyInfo/buttonSupply_02",
                                  "SmallSupplyInfo/buttonSupply_03", "SmallSupplyInfo/buttonSupply_04"};

}  // namespace

// Only unlocks; nothing here puts a lock back, so a slot that is not opened keeps the look and
// collider it already had. Missing user data counts as level 0, which opens just the first two
// slots.
void csLoadMainPage::InitSupplySlotLock() {
    UserDataManager* users = UserDataManager::Ins();
    const int level = users && users->userData ? users->userData->player_level : 0;
    auto open = [this](const char* slot) {
        GameObject* placeholder = Top(slot);
        engine::kit::Show(engine::kit::Child(placeholder, "Limit_Screen"), false);
        engine::kit::SetCollider(placeholder, true);
        engine::kit::Show(engine::kit::Child(placeholder, "Sprite"), true);
    };
    open(kSlots[0]);
    open(kSlots[1]);
    const std::string from = TextTranslator::GetText("FROMOPEN");
    if (auto* label = engine::kit::Widget<engine::UILabel>(anchorTop_,
                                                           std::string(kSlots[2]) + "/Limit_Screen/Label")) {
        // The level in this text and in the one below must match the comparisons further down. The
        // labels sit inside Limit_Screen, so they vanish with it when the slot is opened.
        label->SetText("LV40" + from);
    }
    if (auto* label = engine::kit::Widget<engine::UILabel>(anchorTop_,
                                                           std::string(kSlots[3]) + "/Limit_Screen/Label")) {
        label->SetText("LV60" + from);
    }
    // Level 39 leaves the third slot alone and 40 opens it; level 60 opens the third and the
    // fourth.
    if (level > 39)
        open(kSlots[2]);
    if (level > 59)
        open(kSlots[3]);
}

// Rebuilds the table from scratch on each call: placeholders back, old buttons destroyed, then one
// new button per running expedition that has a master row.
void csLoadMainPage::InitSmallSupplyTable() {
    // Done ahead of the early returns, so with no expedition running the placeholders are all
    // visible again.
    for (const char* slot : kSlots)
        engine::kit::Show(Top(slot), true);
    // A button may already have been destroyed elsewhere; its reference then yields null and is
    // passed over.
    for (const engine::Ref<GameObject>& button : smallSupplyButtons) {
        if (GameObject* go = button.get())
            engine::Object::Destroy(go);
    }
    smallSupplyButtons.clear();
    UserDataManager* users = UserDataManager::Ins();
    InitGameManager* master = InitGameManager::Ins();
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!users || !master)
        return;
    const std::vector<p_supplyinfo>& running = users->data_p_Supplyinfo_List;
    const size_t n = running.size();
    // The upper limit equals the number of entries in kSlots, which keeps the index k below within
    // the array.
    if (n < 1 || n > 4 || !prefabs || !prefabs->PF_Small_Supply_Button)
        return;
    // The buttons take the slots from the top in the master table's order, not in the player's; a
    // running expedition whose supply the master table lacks gets no button (its slot stays a place).
    std::vector<const r_supply*> rows;
    // The master table is the outer loop, and that sets the order: running supplies 7 and 3
    // against master rows 3, 5, 7 give the buttons 3, then 7. The pointers refer into
    // data_r_supply, so that vector must not change before the method ends.
    for (const r_supply& row : master->data_r_supply) {
        for (const p_supplyinfo& info : running) {
            if (row.supply_id == info.supply_id)
                rows.push_back(&row);
        }
    }
    // The limit n matters if the master table repeats an id: one expedition matching two rows
    // still gets one button.
    for (size_t k = 0; k < rows.size() && k < n; ++k) {
        GameObject* placeholder = Top(kSlots[k]);
        if (!placeholder)
            continue;
        // The hidden placeholder still serves as the model for the button's parent, position and
        // scale.
        placeholder->SetActive(false);
        GameObject* button =
            engine::Instantiate(*prefabs->PF_Small_Supply_Button, placeholder->transform()->parent());
        button->transform()->SetSiblingIndex(static_cast<int>(k));
        button->transform()->SetLocalPosition(placeholder->transform()->localPosition());
        button->transform()->SetLocalScale(placeholder->transform()->localScale());
        // The fallback touch area is added only if the prefab brings no collider of its own.
        if (!button->GetComponent<engine::BoxCollider>()) {
            button->AddComponent<engine::BoxCollider>()->size = {750, 136, 0};
        }
        // Remembered so that the next rebuild can destroy it.
        smallSupplyButtons.emplace_back(button);
        if (const auto& init = lobby::Services().initSmallSupplyButton)
            init(button, rows[k]->supply_id);
    }
}

// A slot is free when fewer expeditions run than the level allows and the supply content is open.
// With 2 slots and 1 expedition the badges show; with 2 running they go. If contentOpen is not
// set, nothing counts as free.
void csLoadMainPage::checkSupplyInfo() {
    UserDataManager* users = UserDataManager::Ins();
    const int level = users && users->userData ? users->userData->player_level : 0;
    const int running = users ? static_cast<int>(users->data_p_Supplyinfo_List.size()) : 0;
    const bool free = running < lobby::SupplySlotCount(level) && contentOpen && contentOpen->supply != 0;
    engine::kit::Show(Top("SupplyClockIcon_Panel/Check_Icon"), free);
    engine::kit::Show(Gate("Buttons/Supply_Button/Check_Icon"), free);
    // This badge is only raised here, never lowered, unlike the two above.
    if (free)
        engine::kit::Show(Center("MainBtns/buttonExploration/Check_Icon"), true);
}

// With tutorials enabled and supply still closed, the tap is dropped before even the click effect
// plays.
void csLoadMainPage::ClickSupply(GameObject* touched) {
    if (UserDataManager::TUTORIAL_ENABLE && (!contentOpen || contentOpen->supply == 0))
        return;
    if (auto& hook = lobby::Services().clickEffect)
        hook(touched, false);
    if (GameObject* page = Center("Supply_Page"))
        page->transform()->SetLocalPosition({0, 0, 0});
    // The supply page is the supply module's; without it the page object is only shown. It opens before
    // the quick-move bar goes, so that its back button brings the bar back.
    const auto& hook = lobby::Services().openSupplyPage;
    if (!hook || !hook()) {
        if (GameObject* page = Center("Supply_Page"))
            page->SetActive(true);
    }
    SceneManager* scenes = SceneManager::Ins();
    if (scenes && scenes->quickMoveSetPanel)
        scenes->quickMoveSetPanel->SetActive(false);
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->On_BackButton();
    // Slides the small panel away and, with it, restores the clock's normal touch area and the
    // collider of MainBG.
    SupplyClose(nullptr);
    if (scenes)
        scenes->mcState = McState::SUPPLY;
}

// Whatever is changed here has its counterpart in SupplyPanelHide; a change to one needs the same
// in the other.
void csLoadMainPage::SupplyPanelShow() {
    MoveX(Top("SmallSupplyInfo"), supplyInfoShowX);
    MoveX(Top("SupplyClockIcon_Panel"), supplyIconShowX);
    // The state switches at once, while the slide still takes 0.3 s, so a tap during the slide
    // already counts as a tap on an open panel.
    supplyInfoState = SupplyInfoState::APPEAR;
    // Any touch on the screen then lands on the clock and closes the panel.
    SetColliderSize(Top("SupplyClockIcon_Panel"), 4000, 4000);
    engine::kit::SetCollider(Center("MainBG"), false);
    isSupplyIconTouch = false;
}

// Also runs through SupplyClose when the panel is already hidden; it then moves to the same place
// and sets the same values again.
void csLoadMainPage::SupplyPanelHide() {
    MoveX(Top("SmallSupplyInfo"), supplyInfoHideX);
    MoveX(Top("SupplyClockIcon_Panel"), supplyIconHideX);
    supplyInfoState = SupplyInfoState::HIDE;
    SetColliderSize(Top("SupplyClockIcon_Panel"), 112, 128);
    engine::kit::SetCollider(Center("MainBG"), true);
    isSupplyIconTouch = false;
}

// Toggles by supplyInfoState: APPEAR closes the panel, any other state opens it.
void csLoadMainPage::ClickSupplyClock(GameObject*) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922001, 1.0f));
    if (supplyInfoState == SupplyInfoState::APPEAR) {
        SupplyPanelHide();
    } else {
        SupplyPanelShow();
    }
}

// The touched object is not used, which is why ClickSupply can pass nullptr.
void csLoadMainPage::SupplyClose(GameObject*) {
    SupplyPanelHide();
}

// Resets the state and the clock's touch area only. Unlike SupplyPanelHide it neither moves the
// two panels nor turns the MainBG collider back on.
void csLoadMainPage::Reset_Small_Supply() {
    supplyInfoState = SupplyInfoState::HIDE;
    SetColliderSize(Top("SupplyClockIcon_Panel"), 112, 128);
    isSupplyIconTouch = false;
}

// Called by OnPoupCheck once supplyDoneWaiting reports finished expeditions; with an empty hook
// they simply stay waiting.
void csLoadMainPage::ComepleteSupplyAll() {
    if (const auto& hook = lobby::Services().completeSupplyAll)
        hook();
}
