/*
 * Shows one supply area, either as a chooser of up to five units with a start button or as the
 * running expedition with a cancel button. Init_Detail_Window picks the face. The selection lives
 * in chosen_, filled by tapping units or by AutoChoice; changing it redraws nothing, so
 * Update_Unit_Slot and OnOff_Start_Button have to follow. Start and cancel ask first, then a
 * routine sends the request through SupplyDataManager and, on success, closes the window by
 * OffWindow. The closing runs on the area button, which is refreshed along with its page.
 */
#include "features/facilities/supply/pf_Detail_Window_Ctr.h"

#include <algorithm>

#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/facilities/supply/SupplyDataManager.h"
#include "features/facilities/supply/Supply_Page_Ctr.h"
#include "units/UnitDataManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetCollider;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

int Expeditions() {
    const UserDataManager* users = UserDataManager::Ins();
    return users ? static_cast<int>(users->data_p_Supplyinfo_List.size()) : 0;
}

// Without a player the level is 0, which MaxSupplyCount counts as below 40, giving 2 places.
int PlayerLevel() {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->player_level : 0;
}

std::string SlotPath(int slot, const char* part) {
    return "Slots/Unit_Slot_" + std::to_string(slot) + "/" + part;
}

}  // namespace

// Picks the strongest units free to go: those away or below minLevel are dropped, and the five
// highest levels are kept. With levels 30, 12, 45 and 50, the 50 away and a minimum of 20, the
// result is 45, 30. It may return fewer units than the area requires, and the start button then
// stays off.
std::vector<p_unit> pf_Detail_Window_Ctr::AutoChoice(const std::vector<p_unit>& owned,
                                                     const std::vector<int>& away, int minLevel) {
    std::vector<p_unit> candidates;
    for (const p_unit& unit : owned) {
        if (std::find(away.begin(), away.end(), unit.unit_uid) != away.end())
            continue;
        if (unit.unit_level >= minLevel)
            candidates.push_back(unit);
    }
    // The sort is stable, so units of equal level keep the order of the owned list and the same
    // list gives the same choice each time.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const p_unit& a, const p_unit& b) { return a.unit_level > b.unit_level; });
    if (candidates.size() > 5)
        candidates.resize(5);
    return candidates;
}

void pf_Detail_Window_Ctr::BindParts() {
    // Both faces of a slot, empty and filled, open the same picker, so a filled slot can be tapped
    // to change the selection.
    for (int i = 0; i < 5; ++i) {
        BindClick(gameObject(), SlotPath(i, "Empty"), this, &pf_Detail_Window_Ctr::OpenUnitList);
        BindClick(gameObject(), SlotPath(i, "RUnit_Slot"), this, &pf_Detail_Window_Ctr::OpenUnitList);
    }
    BindClick(gameObject(), "Unit_Select_Btn", this, &pf_Detail_Window_Ctr::OpenUnitList);
    BindClick(gameObject(), "AutoSetting_Btn_Spr", this, &pf_Detail_Window_Ctr::Click_AutoSetting_Button);
    BindClick(gameObject(), "Start_Btn_Spr", this, &pf_Detail_Window_Ctr::Click_Start_Button);
    BindClick(gameObject(), "Cancel_Btn_Spr", this, &pf_Detail_Window_Ctr::Click_Cancel_Button);
}

// Sets up the chooser face first and turns to the running face only if the area has an expedition.
// The window is reused, so what the running face switches off (buttons and slot colliders) must be
// switched on again here.
void pf_Detail_Window_Ctr::Init_Detail_Window(const r_supply& area, pf_Supply_Button_Ctr* button) {
    Parts();
    row_ = area;
    button_ = button;
    closing_ = false;
    chosen_.clear();
    running_Units.clear();
    // Reads row_ and chosen_, so it has to come after both are set; with an empty selection the
    // button goes grey for any area that needs at least one unit.
    OnOff_Start_Button();
    runningFace_ = false;
    Show(gameObject(), "AutoSetting_Btn_Spr", true);
    Show(gameObject(), "Start_Btn_Spr", true);
    Show(gameObject(), "Cancel_Btn_Spr", false);
    for (int i = 0; i < 5; ++i) {
        SetCollider(Child(gameObject(), SlotPath(i, "Empty")), true);
        SetCollider(Child(gameObject(), SlotPath(i, "RUnit_Slot")), true);
    }
    const UnitDataManager* units = UnitDataManager::Ins();
    const std::optional<p_supplyinfo> running = supply::ExpeditionOf(area.supply_id);
    if (!units || !running)
        return;
    const int uids[5] = {running->unit1_uid, running->unit2_uid, running->unit3_uid, running->unit4_uid,
                         running->unit5_uid};
    // The outer loop walks the owned units, so running_Units follows the order of that list, while
    // ShowUnitIn puts each unit in its own place k.
    for (const p_unit& unit : units->p_Unit_List) {
        for (int k = 0; k < 5; ++k) {
            // A uid of 0 is an empty place in the expedition and must not match a unit.
            if (uids[k] == 0 || unit.unit_uid != uids[k])
                continue;
            // Finding the unit of the first place is what turns the window to its running face:
            // cancel replaces start and auto, and the slots stop reacting to taps, because a
            // running team cannot be changed.
            if (k == 0) {
                runningFace_ = true;
                Show(gameObject(), "Unit_Select_Btn", false);
                Show(gameObject(), "Start_Btn_Spr", false);
                Show(gameObject(), "AutoSetting_Btn_Spr", false);
                Show(gameObject(), "Cancel_Btn_Spr", true);
                for (int i = 0; i < 5; ++i) {
                    SetCollider(Child(gameObject(), SlotPath(i, "Empty")), false);
                    SetCollider(Child(gameObject(), SlotPath(i, "RUnit_Slot")), false);
                }
            }
            ShowUnitIn(k, unit, true);
            running_Units.push_back(unit);
        }
    }
}

// Only the unit level is used; the other two arguments are ignored.
void pf_Detail_Window_Ctr::SetInfo(int, int unitLevel, int) {
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Level_Label"))
        label->SetText("LV" + std::to_string(unitLevel) + " ▲ " +
                       TextTranslator::GetText("SUPPLY_INCLUD_GIA"));
    Show(gameObject(), "Slot_Line", true);
}

void pf_Detail_Window_Ctr::ShowUnitIn(int slot, const p_unit& unit, bool coloured) {
    Show(gameObject(), SlotPath(slot, "Empty"), false);
    Show(gameObject(), SlotPath(slot, "RUnit_Slot"), true);
    if (auto* label = Widget<engine::UILabel>(gameObject(), SlotPath(slot, "RUnit_Slot/Level_Label"))) {
        label->SetText((coloured ? "Lv.[ffbc1c]" : "Lv.") + std::to_string(unit.unit_level));
    }
}

// Draws the slots from chosen_ in order, so with two units slots 0 and 1 are filled and 2 to 4 are
// empty. The select button shows only while nothing is chosen.
void pf_Detail_Window_Ctr::Update_Unit_Slot() {
    Parts();
    Show(gameObject(), "Unit_Select_Btn", chosen_.empty());
    for (int i = 0; i < 5; ++i) {
        if (i < static_cast<int>(chosen_.size())) {
            ShowUnitIn(i, chosen_[i], false);
        } else {
            Show(gameObject(), SlotPath(i, "Empty"), true);
            Show(gameObject(), SlotPath(i, "RUnit_Slot"), false);
        }
    }
}

void pf_Detail_Window_Ctr::OnOff_Start_Button() {
    // If the area needs 3 units, two chosen leave the button grey and without its collider, and
    // the third turns it on. The flag is kept because Click_Start_Button checks it as well.
    startActive_ = static_cast<int>(chosen_.size()) >= row_.unit_count;
    GameObject* button = Child(gameObject(), "Start_Btn_Spr");
    if (auto* sprite = button ? button->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetSpriteName(startActive_ ? "btn_basic_7" : "btn_basic_8");
    if (auto* label = Widget<engine::UILabel>(button, "Label")) {
        label->gradientTop = startActive_ ? engine::Color(1, 1, 1, 1) : engine::Color(0.8f, 0.8f, 0.8f, 1);
        label->gradientBottom = startActive_ ? engine::Color(0.698f, 0.745f, 0.902f, 1)
                                             : engine::Color(0.565f, 0.565f, 0.565f, 1);
        label->effectColor = startActive_ ? engine::Color(0.114f, 0.122f, 0.298f, 1)
                                          : engine::Color(0.208f, 0.208f, 0.208f, 1);
    }
    SetCollider(button, startActive_);
}

// Both redraws read the selection, so the clearing comes first.
void pf_Detail_Window_Ctr::ResetSlot() {
    Supply_Unit_List_Clear();
    Update_Unit_Slot();
    OnOff_Start_Button();
}

// Checks a tapped unit before it is toggled: two different units with the same origin_id may not
// go together, and a unit already on an expedition may not go again. The caller redraws the slots
// and the start button afterwards.
void pf_Detail_Window_Ctr::InspectionSetSupply_Unit_List(const p_unit& unit, GameObject*) {
    // With five chosen the origin check is skipped, because nothing can be added: the tap either
    // removes a chosen unit or gets the message that no more can be selected.
    if (chosen_.size() < 5) {
        for (const p_unit& c : chosen_) {
            // Comparing the uid as well lets a chosen unit through when it is tapped again, which
            // is how it is removed.
            if (c.origin_id == unit.origin_id && c.unit_uid != unit.unit_uid)
                return PopUpManager::MessageOf("POPUP_SELECT_SAME_UNIT");
        }
    }
    const std::vector<int> away = supply::SupplyingUnitUids();
    if (std::find(away.begin(), away.end(), unit.unit_uid) != away.end())
        return PopUpManager::MessageOf("POPUP_ALREADY_SUPPLY_UNIT");
    SetSupply_Unit_List(unit);
}

// Toggles by unit_uid: a chosen unit is taken out, another is added at the end while there is
// room. Removing one moves the later units up a slot at the next redraw.
void pf_Detail_Window_Ctr::SetSupply_Unit_List(const p_unit& unit) {
    auto it = std::find_if(chosen_.begin(), chosen_.end(),
                           [&unit](const p_unit& c) { return c.unit_uid == unit.unit_uid; });
    if (it != chosen_.end()) {
        chosen_.erase(it);
    } else if (chosen_.size() < 5) {
        chosen_.push_back(unit);
    } else {
        PopUpManager::MessageOf("POPUP_NO_MORE_SELECT_SUPPLY_UNIT");
    }
}

void pf_Detail_Window_Ctr::OpenUnitList(GameObject*) {
    SoundManager::PlayEffect(922001);
    if (openPicker)
        openPicker(this);
}

void pf_Detail_Window_Ctr::Click_AutoSetting_Button(GameObject*) {
    SoundManager::PlayEffect(922001);
    if (Expeditions() == supply::MaxSupplyCount(PlayerLevel()))
        return PopUpManager::MessageOf("SUPPLY_LIMIT_GUID");
    // The automatic choice replaces the units picked by hand and does not add to them.
    chosen_.clear();
    if (const UnitDataManager* units = UnitDataManager::Ins())
        chosen_ = AutoChoice(units->p_Unit_List, supply::SupplyingUnitUids(), row_.unit_level);
    Update_Unit_Slot();
    OnOff_Start_Button();
}

void pf_Detail_Window_Ctr::Click_Start_Button(GameObject*) {
    if (!startActive_)
        return;
    // The limit is checked before the question is asked, so the player is not made to confirm a
    // start that has no free place.
    if (Expeditions() >= supply::MaxSupplyCount(PlayerLevel())) {
        SoundManager::PlayEffect(922001);
        return PopUpManager::MessageOf("SUPPLY_LIMIT_GUID");
    }
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    popups->PopUp_YesORNo(TextTranslator::GetText("POPUP_SUPPLY_QUESTION"),
                          WhileAlive(this,
                                     [](pf_Detail_Window_Ctr* me, GameObject*) {
                                         SoundManager::PlayEffect(922001);
                                         me->StartCoroutine(me->StartSupplyRoutine());
                                     }),
                          [](GameObject*) { SoundManager::PlayEffect(922006); });
}

engine::Routine pf_Detail_Window_Ctr::StartSupplyRoutine() {
    SceneManager* scene = SceneManager::Ins();
    if (scene)
        scene->WaitSpr_On_Off(true, true);
    SupplyDataManager* supply = SupplyDataManager::Ins();
    if (supply && !chosen_.empty()) {
        // Places beyond the chosen units are sent as 0, the same mark for an empty place that
        // Init_Detail_Window skips.
        int uids[5] = {0, 0, 0, 0, 0};
        for (size_t i = 0; i < chosen_.size() && i < 5; ++i)
            uids[i] = chosen_[i].unit_uid;
        co_await supply->StartSupply(row_.supply_id, uids[0], uids[1], uids[2], uids[3], uids[4]);
    }
    if (supply && supply->GetStartSuccess()) {
        if (button_)
            button_->SetFirstUnit();
        // The callback runs after the closing delay, so it takes the button as it is now and does
        // not go through the window.
        pf_Supply_Button_Ctr* button = button_;
        OffWindow([button] {
            if (button && button->supplyListPage_Ctr)
                button->supplyListPage_Ctr->Init_SupplyPage();
        });
        if (csLoadMainPage* lobby = csLoadMainPage::Ins();
            lobby && scene && scene->s_currentScene == SceneManager::S_MAIN_SCENE)
            lobby->InitSmallSupplyTable();
        chosen_.clear();
    }
    // Runs after a failed start too, so the player has to choose the units again.
    ResetSlot();
    if (scene)
        scene->WaitSpr_On_Off(false, true);
}

void pf_Detail_Window_Ctr::Click_Cancel_Button(GameObject*) {
    SoundManager::PlayEffect(922006);
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    popups->PopUp_YesORNo(TextTranslator::GetText("SUPPLY_CANCEL_COUTION_NOTICE"),
                          WhileAlive(this,
                                     [](pf_Detail_Window_Ctr* me, GameObject*) {
                                         SoundManager::PlayEffect(922001);
                                         me->StartCoroutine(me->CancelSupplyRoutine());
                                     }),
                          {});
}

engine::Routine pf_Detail_Window_Ctr::CancelSupplyRoutine() {
    SceneManager* scene = SceneManager::Ins();
    if (scene)
        scene->WaitSpr_On_Off(true, true);
    SupplyDataManager* supply = SupplyDataManager::Ins();
    UserDataManager* users = UserDataManager::Ins();
    // Goes by index and copies the entry, because the list may change while the cancel is on its
    // way; an iterator or a reference into it could dangle after the wait. The size is read anew
    // on every pass.
    for (size_t i = 0; supply && users && i < users->data_p_Supplyinfo_List.size(); ++i) {
        const p_supplyinfo s = users->data_p_Supplyinfo_List[i];
        if (s.supply_id != row_.supply_id)
            continue;
        co_await supply->CancelSupply(s.supply_id, s.unit1_uid, s.unit2_uid, s.unit3_uid, s.unit4_uid,
                                      s.unit5_uid);
    }
    if (supply && supply->GetCancelSuccess()) {
        chosen_.clear();
        Supply_Page_Ctr* page =
            button_ && button_->supplyListPage_Ctr ? button_->supplyListPage_Ctr->supply_Page_Ctr : nullptr;
        // Unlike a start, which rebuilds only the area list, a cancel resets the state of the
        // whole page.
        OffWindow([page] {
            if (page)
                page->InitPageState();
        });
        for (int i = 0; i < 5; ++i) {
            Show(gameObject(), SlotPath(i, "Empty"), true);
            Show(gameObject(), SlotPath(i, "RUnit_Slot"), false);
        }
        if (csLoadMainPage* lobby = csLoadMainPage::Ins();
            lobby && scene && scene->s_currentScene == SceneManager::S_MAIN_SCENE)
            lobby->InitSmallSupplyTable();
    }
    if (scene)
        scene->WaitSpr_On_Off(false, true);
}

// A call while the window is hidden or already closing does nothing, and its callback is dropped.
// So the callback runs at most once per closing.
void pf_Detail_Window_Ctr::OffWindow(std::function<void()> callback) {
    if (!gameObject()->activeSelf() || closing_)
        return;
    closing_ = true;
    Show(gameObject(), "Slot_Line", false);
    // The window's own routine would end with it: the page's object carries the closing.
    engine::Component* host =
        button_ ? static_cast<engine::Component*>(button_) : static_cast<engine::Component*>(this);
    host->StartCoroutine(Closing(std::move(callback)));
}

engine::Routine pf_Detail_Window_Ctr::Closing(std::function<void()> callback) {
    // The routine may be running on the button, so the window can be destroyed during the wait;
    // self is checked before any member is touched. The wait is in real time, so a paused or
    // slowed game clock does not hold it up.
    engine::Ref<pf_Detail_Window_Ctr> self(this);
    co_await engine::WaitForSecondsRealtime{0.2f};
    if (!self)
        co_return;
    closing_ = false;
    // The callback may rebuild the area list, so the table is sorted after it. Deactivating the
    // window comes last, as that triggers OnDisable.
    if (callback)
        callback();
    if (button_ && button_->supplyListPage_Ctr)
        button_->supplyListPage_Ctr->SortTable_SupplyPage();
    if (button_)
        Show(button_->detail_Open, true);
    gameObject()->SetActive(false);
}

// Covers the window being hidden in some other way than Closing. Without resetting closing_, a
// closing cut short would make OffWindow refuse every later call, and the button's detail_Open
// would stay as it was left.
void pf_Detail_Window_Ctr::OnDisable() {
    closing_ = false;
    Show(gameObject(), "Slot_Line", false);
    if (button_)
        Show(button_->detail_Open, true);
}
