/*
 * Shows the supply areas of one tab as a list of buttons, and lets the player open an area's
 * details or collect a finished expedition. Control runs down from the page to the list to the
 * buttons, while clicks travel back up through supplyListPage_Ctr and supply_Page_Ctr. The
 * expeditions are read from UserDataManager's list and each button keeps its own copy, so a change
 * in that list shows here only after the buttons are set up again. Button state moves from Free,
 * Running or Locked at setup to Finished when a countdown runs out. The objects must be active
 * before timers are started, or no countdown runs.
 */
#include "features/facilities/supply/Supply_Page_Ctr.h"

#include <algorithm>
#include <cstdio>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "features/facilities/supply/pf_Complete_Window_Ctr.h"
#include "features/facilities/supply/pf_Detail_Window_Ctr.h"
#include "units/UnitDataManager.h"
#include "world/map/MissionDataManager.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Child;
using engine::kit::OnClick;
using engine::kit::SetCollider;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;

namespace {

constexpr const char* kBackName = "SupplyPage";
const engine::Color kIdleTime(0.76f, 0.69f, 0.87f, 1.0f);
const engine::Color kRunningTime(1.0f, 0.85f, 0.15f, 1.0f);

// Holds the page that Current() returns; BackButtonRegisterAndTitle and InitPageState both put
// themselves here, so the last page to run either one wins.
engine::Ref<Supply_Page_Ctr>& CurrentPage() {
    static engine::Ref<Supply_Page_Ctr> page;
    return page;
}

// Gives 0 while there is no manager or no user data, which MaxSupplyCount turns into the lowest
// number of places.
int PlayerLevel() {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->userData ? users->userData->player_level : 0;
}

}  // namespace

// ---- shared rules -----------------------------------------------------------------------------------

int supply::MaxSupplyCount(int playerLevel) {
    // The limits belong to the higher step: level 39 gives 2 places, 40 and 59 give 3, and 60
    // gives 4.
    return playerLevel < 40 ? 2 : playerLevel < 60 ? 3 : 4;
}

// Takes whole minutes, so the seconds are a fixed 00: 90 minutes gives 1 and 30, shown as
// "01:30:00".
std::string supply::DurationText(int minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:00", minutes / 60, minutes % 60);
    return text;
}

// 3725 seconds gives 1 hour, a rest of 125 seconds that holds 2 minutes, and 5 seconds:
// "01:02:05". Hours are not folded into days, so 90000 seconds reads "25:00:00".
std::string supply::ClockText(int64_t seconds) {
    char text[48];
    // The casts make the arguments match %lld whichever type int64_t stands for on the platform.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

// Returns a copy of the first match, so the result stays usable after the list is refilled but
// does not follow later changes. An empty result means either no expedition in that area or no
// user data manager.
std::optional<p_supplyinfo> supply::ExpeditionOf(int supplyId) {
    const UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return std::nullopt;
    for (const p_supplyinfo& s : users->data_p_Supplyinfo_List) {
        if (s.supply_id == supplyId)
            return s;
    }
    return std::nullopt;
}

// Collects the members of the held expeditions, finished ones included as long as the list still
// holds them.
std::vector<int> supply::SupplyingUnitUids() {
    std::vector<int> uids;
    if (const UserDataManager* users = UserDataManager::Ins()) {
        for (const p_supplyinfo& s : users->data_p_Supplyinfo_List) {
            for (int uid : {s.unit1_uid, s.unit2_uid, s.unit3_uid, s.unit4_uid, s.unit5_uid}) {
                // A uid of 0 marks an empty seat, not a unit.
                if (uid != 0)
                    uids.push_back(uid);
            }
        }
    }
    return uids;
}

// ---- the page ---------------------------------------------------------------------------------------

Supply_Page_Ctr* Supply_Page_Ctr::Current() {
    return CurrentPage().get();
}

// Uses the list object and its component when the page already has them and makes them otherwise,
// so supplyListPage_Ctr is set once this has run. The back pointer set here is how the list and
// its buttons reach the page.
void Supply_Page_Ctr::BindParts() {
    GameObject* list = Child(gameObject(), "SupplyListPage");
    if (!list)
        list = engine::GameObject::Create("SupplyListPage", transform());
    supplyListPage_Ctr = list->GetComponent<SupplyListPage_Ctr>();
    if (!supplyListPage_Ctr)
        supplyListPage_Ctr = list->AddComponent<SupplyListPage_Ctr>();
    supplyListPage_Ctr->supply_Page_Ctr = this;
    pf_UnitListPage = Child(gameObject(), "PF_UnitList_Page");
}

void Supply_Page_Ctr::BackButtonRegisterAndTitle() {
    CurrentPage() = this;
    SceneManager* scene = SceneManager::Ins();
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get()) {
        bar->gameObject()->SetActive(true);
        bar->Update_Topinfo();
    }
    if (!scene)
        return;
    // Remembered before the panel is hidden, because Click_Back_Button puts it back to this state.
    wasQuickMoveActive = scene->quickMoveSetPanel && scene->quickMoveSetPanel->activeSelf();
    if (scene->quickMoveSetPanel)
        scene->quickMoveSetPanel->SetActive(false);
    // Click_Back_Button takes the entry off under the same name, so both must use kBackName.
    BackOn(kBackName, [](Supply_Page_Ctr* me, GameObject* g) { me->Click_Back_Button(g); });
}

// Undoes BackButtonRegisterAndTitle: the back entry goes first, then the detail window is closed,
// the quick move panel gets its former state and the page is hidden.
void Supply_Page_Ctr::Click_Back_Button(GameObject*) {
    SceneManager* scene = SceneManager::Ins();
    BackOff(kBackName);
    CloseDetail(false);
    if (scene && scene->quickMoveSetPanel)
        scene->quickMoveSetPanel->SetActive(wasQuickMoveActive);
    gameObject()->SetActive(false);
    // The bar's back button goes away only when no other screen still has an entry in the list.
    if (scene && scene->BackButtonList.empty()) {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Off_BackButton();
    }
    // The lobby takes the player back to its gates.
    if (scene && scene->s_currentScene == "MainScene") {
        if (csLoadMainPage* lobby = csLoadMainPage::Ins())
            lobby->OpenGateAction();
    }
    if (scene)
        scene->mcState = McState::NONE;
}

// Parts() comes first because BindParts is what sets supplyListPage_Ctr.
void Supply_Page_Ctr::SetTab(SupplyTab tab, bool rebuild) {
    Parts();
    supplyListPage_Ctr->SetTab(tab, rebuild);
}

// The page is made active before the list is rebuilt, since a button starts its countdown only
// while it is active in the hierarchy.
void Supply_Page_Ctr::InitPageState() {
    Parts();
    CurrentPage() = this;
    Show(pf_UnitListPage, false);
    gameObject()->SetActive(true);
    CloseDetail(false);
    supplyListPage_Ctr->Init_SupplyPage();
}

// Remembers the detail window opened last, which is the one CloseDetail acts on.
void Supply_Page_Ctr::Init_Detail_Window(pf_Detail_Window_Ctr* window) {
    pf_Detail_Window_Ctr_ = window;
}

// Does nothing until a window has been remembered. The window stays remembered after closing, so a
// repeated call hides it and resets its slots again. ResetSlot runs on both ways of closing, so
// the slots are reset whether or not the window is tweened away.
void Supply_Page_Ctr::CloseDetail(bool withTween) {
    pf_Detail_Window_Ctr* window = pf_Detail_Window_Ctr_.get();
    if (!window)
        return;
    if (withTween)
        window->OffWindow({});
    else
        window->gameObject()->SetActive(false);
    window->ResetSlot();
}

// The window is made on the first completion and reused for later ones. Its template is kept in
// PrefabManager, so it is loaded again only if that field is empty; without a template a bare
// object with the component takes its place.
void Supply_Page_Ctr::Complete_Supply(const p_supplyinfo& done) {
    if (!completeWindow) {
        PrefabManager* prefabs = PrefabManager::Ins();
        if (prefabs && !prefabs->PF_Complete_Window)
            prefabs->PF_Complete_Window =
                PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Complete_Window"));
        // Hung beside the page rather than under it when the page has a parent, so hiding the page
        // does not hide the window with it.
        GameObject* parent = gameObject()->transform()->parent()
                                 ? gameObject()->transform()->parent()->gameObject()
                                 : gameObject();
        GameObject* made = prefabs && prefabs->PF_Complete_Window
                               ? engine::Instantiate(*prefabs->PF_Complete_Window, parent->transform())
                               : engine::GameObject::Create("pf_Complete_Window", parent->transform());
        made->transform()->SetLocalPosition({0, 0, 0});
        made->transform()->SetLocalScale({1, 1, 1});
        auto* window = made->GetComponent<pf_Complete_Window_Ctr>();
        completeWindow = window ? window : made->AddComponent<pf_Complete_Window_Ctr>();
    }
    completeWindow->supply_Page_Ctr = this;
    completeWindow->Complete_Supply(done);
}

int Supply_Page_Ctr::GetMaxSupplyCount() const {
    return supply::MaxSupplyCount(PlayerLevel());
}

void Supply_Page_Ctr::Update_FoodGold() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
}

// ---- the area list ----------------------------------------------------------------------------------

void SupplyListPage_Ctr::BindParts() {
    anchorTop_ = Child(gameObject(), "AnchorTop");
    table_ = Child(gameObject(), "ExpendablesScrollView/Table");
    if (!table_)
        table_ = engine::GameObject::Create("Table", transform());
    // Sorts the area rows into one list per tab: time_type 2 goes to tabLists[1], and a row
    // outside 1 to 3 appears in no tab. Rows are appended without clearing, so running this twice
    // on one list would double them.
    if (const InitGameManager* master = InitGameManager::Ins()) {
        for (const r_supply& row : master->data_r_supply) {
            if (row.time_type >= 1 && row.time_type <= 3)
                tabLists[row.time_type - 1].push_back(row);
        }
        for (auto& list : tabLists) {
            std::stable_sort(list.begin(), list.end(), [](const r_supply& a, const r_supply& b) {
                // Orders by supply_id, then by default_supply; the stable sort leaves rows equal
                // in both in their master data order.
                return a.supply_id != b.supply_id ? a.supply_id < b.supply_id
                                                  : a.default_supply < b.default_supply;
            });
        }
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* tab = Child(anchorTop_, "Tab/" + std::to_string(i));
        // Child 0 of a tab is the mark that SetTab switches on and off, child 1 takes the click; a
        // tab without both gets no click handler.
        if (!tab || tab->transform()->childCount() < 2)
            continue;
        OnClick(tab->transform()->GetChild(1)->gameObject(),
                WhileAlive(this, [i](SupplyListPage_Ctr* me, GameObject*) {
                    if (SoundManager* sound = SoundManager::Instance())
                        sound->StartCoroutine(sound->PlaySFX(922001, 1.0f));
                    me->SetTab(static_cast<SupplyTab>(i + 1), true);
                }));
    }
    for (const char* button : {"ButtonRoot/btn1", "ButtonRoot/btn2"}) {
        // The last character of the button's path picks the code that DeepMove receives.
        const int code = std::string(button).ends_with('1') ? 1000001 : 1000002;
        OnClick(gameObject(), button, [code](GameObject*) {
            if (SceneManager* scene = SceneManager::Ins())
                scene->StartCoroutine(scene->DeepMove(code));
        });
    }
}

void SupplyListPage_Ctr::SetTab(SupplyTab tab, bool rebuild) {
    Parts();
    auto look = [this](int i) { return Child(anchorTop_, "Tab/" + std::to_string(i)); };
    // The old tab's mark is switched off while curTab still names it; after the assignment below
    // the old index would be lost.
    if (GameObject* current = look(static_cast<int>(curTab) - 1);
        current && current->transform()->childCount() > 0)
        current->transform()->GetChild(0)->gameObject()->SetActive(false);
    const int value = static_cast<int>(tab);
    // Init_SupplyPage indexes tabLists with curTab - 1, so a value outside 1 to 3 must not reach
    // curTab.
    if (value >= 1 && value <= 3) {
        curTab = tab;
        if (GameObject* chosen = look(value - 1); chosen && chosen->transform()->childCount() > 0)
            chosen->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
    if (rebuild)
        Init_SupplyPage();
}

// Rebuilds the whole list for the current tab: the place counts, the order of the areas and one
// button for each. It can be called again at any change, since existing buttons are set up anew
// instead of being made again.
void SupplyListPage_Ctr::Init_SupplyPage() {
    Parts();
    const UserDataManager* users = UserDataManager::Ins();
    const int running = users ? static_cast<int>(users->data_p_Supplyinfo_List.size()) : 0;
    const int places = supply::MaxSupplyCount(PlayerLevel());
    // Shows the places still free, not the ones in use: at level 45 with one expedition held it
    // reads 3 - 1 = 2, followed by "/3".
    if (auto* label = Widget<engine::UILabel>(anchorTop_, "Num_Panel_Spr/SupplingLabel"))
        label->SetText(std::to_string(places - running));
    if (auto* label = Widget<engine::UILabel>(anchorTop_, "Num_Panel_Spr/MaxSupplyLabel"))
        label->SetText("/" + std::to_string(places));
    if (supply_Page_Ctr)
        supply_Page_Ctr->Update_FoodGold();
    // The areas with an expedition first, then the others, each in the tab's order.
    const std::vector<r_supply>& tab = tabLists[static_cast<int>(curTab) - 1];
    areaList.clear();
    // Two passes keep the tab's order inside each group: areas 11, 12 and 13 with an expedition in
    // 13 become 13, 11, 12.
    for (const r_supply& row : tab) {
        if (supply::ExpeditionOf(row.supply_id))
            areaList.push_back(row);
    }
    for (const r_supply& row : tab) {
        if (!supply::ExpeditionOf(row.supply_id))
            areaList.push_back(row);
    }
    // Has to come before the loop, because StartTimer starts no countdown on a button that is
    // inactive in the hierarchy.
    gameObject()->SetActive(true);
    PrefabManager* prefabs = PrefabManager::Ins();
    if (prefabs && !prefabs->PF_Supply_Button)
        prefabs->PF_Supply_Button = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Supply_Button"));
    for (size_t i = 0; i < areaList.size(); ++i) {
        // Buttons are reused by position, not by area, so the same button may stand for another
        // area after a tab change or a new order. New ones are made only when the list is longer
        // than any before it.
        if (supplyButtons.size() <= i) {
            GameObject* made = prefabs && prefabs->PF_Supply_Button
                                   ? engine::Instantiate(*prefabs->PF_Supply_Button, table_->transform())
                                   : engine::GameObject::Create("pf_Supply_Button", table_->transform());
            made->transform()->SetLocalScale({1, 1, 1});
            auto* button = made->GetComponent<pf_Supply_Button_Ctr>();
            supplyButtons.emplace_back(button ? button : made->AddComponent<pf_Supply_Button_Ctr>());
        }
        // Setup comes before the timer: it stores the expedition whose end_time StartTimer reads,
        // and makes the button active.
        supplyButtons[i]->Init_Supply_Button(areaList[i], this);
        supplyButtons[i]->StartTimer();
    }
    // Buttons beyond the list are kept for later but hidden: with 6 made and 4 areas, buttons 4
    // and 5 go dark.
    for (size_t i = areaList.size(); i < supplyButtons.size(); ++i) {
        if (supplyButtons[i])
            supplyButtons[i]->gameObject()->SetActive(false);
    }
    SortTable_SupplyPage();
}

// Lays the buttons out again; needed after buttons were shown or hidden, and also when a detail
// window opens.
void SupplyListPage_Ctr::SortTable_SupplyPage() {
    if (auto* grid = table_ ? table_->GetComponent<engine::UIGrid>() : nullptr)
        grid->Reposition();
}

// A running countdown counts its own seconds and does not look at the clock again, so coming back
// from a pause needs a fresh start from the server time.
void SupplyListPage_Ctr::OnApplicationPause(bool paused) {
    if (!paused && gameObject()->activeInHierarchy())
        StartCoroutine(ResumeTimers());
}

// Waits a frame before looking at isReceivingTime, then until it clears, because StartTimer works
// out the rest from server_Time and an old value would give a wrong countdown. Hidden buttons are
// passed over by StartTimer's own check.
engine::Routine SupplyListPage_Ctr::ResumeTimers() {
    co_await engine::NextFrame{};
    while (SceneManager::Ins() && SceneManager::Ins()->isReceivingTime)
        co_await engine::NextFrame{};
    for (auto& button : supplyButtons) {
        if (button)
            button->StartTimer();
    }
}

// ---- one area button --------------------------------------------------------------------------------

void pf_Supply_Button_Ctr::BindParts() {
    GameObject* panel = Child(gameObject(), "Panel_Spr");
    detail_Open = Child(panel, "deco");
    // Without a Detail_Window child, detailWindow stays null and a click on the area does no more
    // than play its sound.
    GameObject* window = Child(gameObject(), "Detail_Window");
    if (window) {
        detailWindow = window->GetComponent<pf_Detail_Window_Ctr>();
        if (!detailWindow)
            detailWindow = window->AddComponent<pf_Detail_Window_Ctr>();
    }
    BindClick(gameObject(), this, &pf_Supply_Button_Ctr::OnClickArea);
    BindClick(panel, "RunningPanel", this, &pf_Supply_Button_Ctr::OnClickArea);
    if (GameObject* complete = Child(panel, "Complete_Panel");
        complete && complete->transform()->childCount() > 0)
        BindClick(complete->transform()->GetChild(0)->gameObject(), this,
                  &pf_Supply_Button_Ctr::OnClickComplete);
}

// Since the button may have shown another area before, everything that depends on the area or its
// expedition is set again here, including parts that must be switched off. The caller starts the
// timer afterwards.
void pf_Supply_Button_Ctr::Init_Supply_Button(const r_supply& area, SupplyListPage_Ctr* list) {
    Parts();
    ref_Supply = area;
    p_supply = supply::ExpeditionOf(area.supply_id);
    supplyListPage_Ctr = list;
    // ShowFinished switches this collider off, so a reused button needs it back on to take clicks.
    SetCollider(gameObject(), true);
    GameObject* panel = Child(gameObject(), "Panel_Spr");
    if (auto* label = Widget<engine::UILabel>(panel, "Supply_Name_Back_Spr/Supply_Name_Label"))
        label->SetText(TextTranslator::GetText(area.quest_name));
    if (detailWindow)
        detailWindow->gameObject()->SetActive(false);
    InitTimeLabel();
    const std::pair<int, int> rewards[4] = {{pf_Complete_Window_Ctr::kExperienceItem, area.reward_exp},
                                            {area.q_reward_1, area.reward_count_max_1},
                                            {area.q_reward_2, area.reward_count_max_2},
                                            {area.q_reward_3, area.reward_count_max_3}};
    for (int i = 0; i < 4; ++i) {
        GameObject* box = Child(panel, "Item_Box" + std::to_string(i));
        GameObject* item = Child(panel, "RunningPanel/ItemGrid/Item_" + std::to_string(i + 1));
        // A reward with a count of 0 hides both of its places. The two sets are numbered
        // differently: reward 0 uses Item_Box0 and Item_1.
        const bool shown = rewards[i].second != 0;
        Show(box, shown);
        Show(item, shown);
        if (auto* label = Widget<engine::UILabel>(box, "Count"))
            label->SetText(shown ? std::to_string(rewards[i].second) : "");
        if (auto* label = Widget<engine::UILabel>(item, "ItemCount_Label"))
            label->SetText(shown ? std::to_string(rewards[i].second) : "");
    }
    SetFirstUnit();
    if (auto* label = Widget<engine::UILabel>(panel, "Count_Time_Label")) {
        label->SetColor(kIdleTime);
        label->effectStyle = engine::UILabel::Effect::None;
    }
    Show(panel, "Complete_Panel", false);
    Show(panel, "RunningPanel", false);
    Show(panel, "Limit_Screen", false);
    // Set before LockCheck, which may replace it with Locked. An expedition already past its end
    // also starts as Running, until its countdown finds no time left.
    state_ = p_supply ? State::Running : State::Free;
    if (area.default_supply != 0)
        LockCheck();
    if (p_supply) {
        const char* banners[3] = {"Banner_Near", "Banner_Normal", "Banner_Far"};
        // time_type 1, 2 and 3 light the first, second and third banner, and the other two are
        // switched off.
        for (int i = 0; i < 3; ++i)
            Show(panel, std::string("RunningPanel/") + banners[i], area.time_type == i + 1);
        Show(panel, "RunningPanel", true);
    }
    gameObject()->SetActive(true);
}

// Reads the expedition again and looks up the unit in its first seat. firstUnit stays empty when
// the area is free or the unit is not in the player's list.
void pf_Supply_Button_Ctr::SetFirstUnit() {
    firstUnit.reset();
    p_supply = supply::ExpeditionOf(ref_Supply.supply_id);
    const UnitDataManager* units = UnitDataManager::Ins();
    if (!p_supply || !units)
        return;
    for (const p_unit& unit : units->p_Unit_List) {
        if (unit.unit_uid == p_supply->unit1_uid)
            firstUnit = unit;
    }
}

// default_supply names the area that has to be cleared first; the caller skips this check when it
// is 0. One player row for that area with mission1 set is enough to leave the button open. With no
// master data or no such area row it is left open too, but with no player row it is locked.
void pf_Supply_Button_Ctr::LockCheck() {
    const InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    const r_area* area = master->AreaRow(ref_Supply.default_supply);
    if (!area)
        return;
    if (MissionDataManager* missions = MissionDataManager::Ins()) {
        for (const p_area& row : missions->GetPlayerAreaInfo_List()) {
            if (row.area_id == area->area_id && row.mission1 != 0)
                return;
        }
    }
    GameObject* limit = Child(gameObject(), "Panel_Spr/Limit_Screen");
    Show(limit, true);
    state_ = State::Locked;
    std::string continent;
    if (const r_continent* row = master->ContinentRow(area->continent_id))
        continent = row->continent_name;
    // Two lines: the continent and area to clear, then the translated notice. A continent that is
    // not found leaves its name empty.
    if (auto* label = Widget<engine::UILabel>(limit, "Label"))
        label->SetText(continent + " " + std::string(area->area_name) + "\n" +
                       TextTranslator::GetText("OPENWHENCLEAR"));
}

// The timer is stopped first so that a countdown from the previous setup cannot write over the
// duration. For a running expedition StartTimer soon replaces this text with the time left.
void pf_Supply_Button_Ctr::InitTimeLabel() {
    StopTimer();
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Panel_Spr/Count_Time_Label"))
        label->SetText(supply::DurationText(ref_Supply.time_required));
}

// Measures the time left against the server clock and starts the countdown from there. It can be
// called at any time: the old countdown is stopped first, so two never write to the same label,
// and a finished expedition simply ends up in ShowFinished again.
void pf_Supply_Button_Ctr::StartTimer() {
    if (!p_supply)
        return;
    SceneManager* scene = SceneManager::Ins();
    remainTime = p_supply->end_time - (scene ? scene->server_Time : engine::DateTime());
    StopTimer();
    if (gameObject()->activeInHierarchy())
        timer_ = StartCoroutine(Countdown());
}

void pf_Supply_Button_Ctr::StopTimer() {
    if (timer_)
        StopCoroutine(timer_);
    // Clearing the handle makes a second StopTimer call do nothing.
    timer_ = {};
}

engine::Routine pf_Supply_Button_Ctr::Countdown() {
    // Drops the part of a second: 10.7 seconds left becomes 10.
    int64_t s = remainTime.Ticks() / engine::TimeSpan::TicksPerSecond;
    auto* label = Widget<engine::UILabel>(gameObject(), "Panel_Spr/Count_Time_Label");
    while (true) {
        if (s < 1) {
            ShowFinished();
            co_return;
        }
        // Counts down before showing, so a start at 10 shows "00:00:09" first and reaches
        // "00:00:00" on the tenth pass; one wait later ShowFinished runs. A start at 0 or below
        // finishes on the first pass without waiting.
        --s;
        if (label) {
            label->SetText(supply::ClockText(s));
            label->SetColor(kRunningTime);
            label->effectStyle = engine::UILabel::Effect::Outline8;
            label->effectColor = engine::Color(0.88f, 0.24f, 0.33f, 1.0f);
        }
        co_await engine::WaitForSecondsRealtime{1.0f};
    }
}

// Finished is the state OnClickComplete insists on. With the button's own collider off, a click on
// the button itself no longer opens the details, and the complete panel offers the collection.
void pf_Supply_Button_Ctr::ShowFinished() {
    state_ = State::Finished;
    Show(gameObject(), "Panel_Spr/Complete_Panel", true);
    SetCollider(gameObject(), false);
    if (auto* label = Widget<engine::UILabel>(gameObject(), "Panel_Spr/Count_Time_Label")) {
        label->SetText("00:00:00");
        label->SetColor(kIdleTime);
        label->effectStyle = engine::UILabel::Effect::None;
    }
}

void pf_Supply_Button_Ctr::InitPageState() {
    if (detailWindow)
        detailWindow->OffWindow({});
}

// Works as a switch: a click on an area whose details are open closes them and resets the slots. A
// locked area only plays the sound.
void pf_Supply_Button_Ctr::OnClickArea(GameObject*) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(922001, 1.0f));
    if (state_ == State::Locked || !detailWindow)
        return;
    if (detailWindow->gameObject()->activeSelf()) {
        detailWindow->OffWindow({});
        detailWindow->ResetSlot();
        return;
    }
    Supply_Page_Ctr* page = supplyListPage_Ctr ? supplyListPage_Ctr->supply_Page_Ctr : nullptr;
    // Must come before Init_Detail_Window below, because the page remembers a single window; once
    // the new one is stored, the one open under another button could no longer be closed from
    // here.
    if (page)
        page->CloseDetail(false);
    Show(detail_Open, false);
    detailWindow->gameObject()->SetActive(true);
    detailWindow->transform()->SetLocalPosition({0, -305, 0});
    detailWindow->transform()->SetLocalScale({1, 1, 1});
    detailWindow->Init_Detail_Window(ref_Supply, this);
    if (page)
        page->Init_Detail_Window(detailWindow);
    // Done once the window is active, so that the layout is worked out with it open.
    if (supplyListPage_Ctr)
        supplyListPage_Ctr->SortTable_SupplyPage();
    detailWindow->SetInfo(ref_Supply.include_branch, ref_Supply.unit_level, ref_Supply.unit_count);
}

// Ignores clicks until the countdown has marked the expedition as finished, then hands the
// button's copy of it to the page, which shows the completion window.
void pf_Supply_Button_Ctr::OnClickComplete(GameObject*) {
    if (state_ != State::Finished || !p_supply)
        return;
    Supply_Page_Ctr* page = supplyListPage_Ctr ? supplyListPage_Ctr->supply_Page_Ctr : nullptr;
    if (page)
        page->Complete_Supply(*p_supply);
}
