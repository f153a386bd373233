/*
 * Runs the explore screen with its two daily pages, from opening to the start of a battle.
 * TakePage makes the page current and has Explore_Page_Ctr show one content page, which fills its
 * grid with area cells. A pressed cell asks the server whether entry is allowed and then posts
 * READY_TO_BATTLE on the event bus; the screen answers by opening the ready screen, and a later
 * BATTLE_START makes it enter the battle. The static instance and eState tell which screen and
 * page are on view, so both must be set before entries are counted. Waiting work is guarded by
 * press holds and by callbacks bound to the page's life.
 */
#include "world/explore/ExploreScene_Manager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <memory>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIEventListener.h"
#include "units/UnitDataManager.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/PF_GetInventoryItemRewards_Ctr.h"
#include "world/map/MissionDataManager.h"
#include "world/map/WorldEventServices.h"
#include "world/map/WorldMapRules.h"
#include "world/map/WorldUi.h"

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

// Each key must be the same in BackOn and BackOff. The page and its ready screen have separate
// keys, so closing the ready screen removes only its own back action.
constexpr const char* kBackPage = "ExploreScene_Manager.Click_Back_Button";
constexpr const char* kBackReady = "ExploreScene_Manager.BattleReadyOff";

// Null without the master data as well as without the row; callers handle both in the same way.
const r_quest* QuestById(int quest_id) {
    const InitGameManager* holder = InitGameManager::Ins();
    return holder ? holder->QuestRow(quest_id) : nullptr;
}

}  // namespace

// ---- one area cell ----

void pf_DailyList_Ctr::Awake() {
    // Parts are found by their place under the cell, so renaming a child in the template breaks
    // the link. Init_PF_DailyList reads these pointers and must run after this.
    GameObject* go = gameObject();
    backSpr = Widget<UISprite>(go, "Back_Spr");
    ratingLabel = Widget<UILabel>(go, "Rating_Label");
    deco = Widget<UISprite>(go, "Rating_Label/Deco");
    areaNameLabel = Widget<UILabel>(go, "AreaName_Label");
    blackSpr = Child(go, "Black_Spr");
    firstReward = Child(go, "FirstReward");
    firstRewardIcon = Widget<UISprite>(go, "FirstReward/Icon");
    firstRewardLabel = Widget<UILabel>(go, "FirstReward/Txt");
    newMark = Child(go, "New");
    clearMark = Child(go, "ClearMark");
    engine::kit::BindClick(go, this, &pf_DailyList_Ctr::Click_DailyList);
}

// Fills the cell in two steps: first the look, name and reward, then the marks for locked, new or
// cleared. The marks start from a default, and the branches at the end change only what differs.
void pf_DailyList_Ctr::Init_PF_DailyList(const r_area& shown) {
    area = shown;
    // The last digit of the id is the grade, so an id ending in 3 is grade 3 and takes looks[2].
    grade = shown.area_id % 10;
    // Hidden first, because grades 1 and 5 have no pattern and would otherwise keep the one from
    // the template.
    if (deco)
        Show(deco->gameObject(), false);
    struct Look {
        const char* text;
        const char* panel;
        const char* pattern;
    };
    static const Look looks[] = {{"COMMON_GRADE_01", "episode_panel_1", nullptr},
                                 {"COMMON_GRADE_02", "episode_panel_1", "episode_pattern1"},
                                 {"COMMON_GRADE_03", "episode_panel_2", "episode_pattern2"},
                                 {"COMMON_GRADE_04", "episode_panel_2", "episode_pattern3"},
                                 {"COMMON_GRADE_05", "episode_panel_3", nullptr}};
    // Guards the table index. Any other last digit leaves the template's own text and panel in
    // place.
    if (grade >= 1 && grade <= 5) {
        const Look& look = looks[grade - 1];
        if (ratingLabel)
            ratingLabel->SetText(TextTranslator::GetText(look.text));
        if (backSpr)
            backSpr->SetSpriteName(look.panel);
        if (look.pattern && deco) {
            deco->SetSpriteName(look.pattern);
            Show(deco->gameObject(), true);
        }
        if (grade == 5 && ratingLabel) {
            ratingLabel->applyGradient = true;
            ratingLabel->effectStyle = UILabel::Effect::Shadow;
        }
    }
    if (areaNameLabel)
        areaNameLabel->SetText(TextTranslator::GetText(shown.area_name_tk));
    if (firstRewardIcon)
        firstRewardIcon->SetSpriteName(std::to_string(shown.clear_reward_type));
    if (firstRewardLabel)
        firstRewardLabel->SetText("[d692ff]x" + std::to_string(shown.clear_reward_count) + " [6dbfff]" +
                                  TextTranslator::GetText("EVENT_GET"));
    // The default is an area not yet cleared: its reward is on offer and its clear mark is hidden.
    Show(firstReward, true);
    Show(clearMark, false);

    // The first area of the station in table order is always open.
    int first = 0;
    // Takes the first match in the table's own order, not the lowest id, so the master list must
    // not be reordered.
    if (const InitGameManager* holder = InitGameManager::Ins()) {
        for (const r_area& a : holder->data_r_area_list) {
            if (a.station_id == shown.station_id) {
                first = a.area_id;
                break;
            }
        }
    }
    const ExploreDataManager* daily = ExploreDataManager::Ins();
    auto recorded = [daily](int id) { return daily && daily->IsRecorded(id); };
    const UserDataManager* user = UserDataManager::Ins();
    // Without user data the level is 0, which keeps closed any area that needs a rank above 0.
    const int level = user && user->userData ? user->userData->player_level : 0;
    // Needs both the rank and a daily record of this very area; either one alone is not enough.
    const bool unlocked = level >= shown.need_rank && recorded(shown.area_id);
    const bool isFirst = shown.area_id == first;
    if (unlocked)
        Show(blackSpr, false);
    // The first area never gets the dark cover here, even below the rank. Whether it is cleared is
    // read from the next area: an id of 11 is marked as cleared once 12 is recorded. It returns
    // early so that the lock test below does not apply to it.
    if (isFirst) {
        Show(newMark, false);
        if (recorded(shown.area_id + 1)) {
            Show(firstReward, false);
            Show(clearMark, true);
        }
        return;
    }
    if (!unlocked) {
        Show(blackSpr, true);
        return;
    }
    const p_area* row = nullptr;
    // The loop has no break, so if the player's list held an area twice, the last row would count.
    if (MissionDataManager* missions = MissionDataManager::Ins()) {
        for (const p_area& p : missions->GetPlayerAreaInfo_List()) {
            if (p.area_id == shown.area_id)
                row = &p;
        }
    }
    // Open but without a completed first mission, or without any row, means new. Otherwise the
    // clear mark takes the place of the first reward.
    if (!row || row->mission1 < 1) {
        Show(newMark, true);
    } else {
        Show(firstReward, false);
        Show(clearMark, true);
        Show(newMark, false);
    }
}

void pf_DailyList_Ctr::Click_DailyList(GameObject* /*clicked*/) {
    // A cell that is locked, or was never given an area, ignores the press before the hold is
    // taken.
    if (Locked() || !area)
        return;
    // One entry check at a time: a second press before its answer would open the ready screen twice.
    auto hold = entering_.Take();
    if (!hold)
        return;
    EffectManager::Click(gameObject());
    StartCoroutine(EnterArea(std::move(*hold)));
}

// The hold is a parameter, so it lives in the coroutine and is given up when that ends, on any
// path. The cell takes no new press until then.
engine::Routine pf_DailyList_Ctr::EnterArea([[maybe_unused]] engine::kit::OnePress::Hold hold) {
    SceneManager* scene = SceneManager::Ins();
    if (scene)
        scene->WaitSpr_On_Off(true, true);
    ExploreDataManager* daily = ExploreDataManager::Ins();
    // A copy, so that the area checked and the area posted are the same even if the cell is given
    // another one during the wait.
    const r_area chosen = *area;
    if (daily) {
        // The check runs as a coroutine of the daily manager, while this one only waits for it.
        engine::Coroutine check = daily->StartCoroutine(daily->Check_p_daily_quest(chosen.area_id));
        co_await check;
        // Reads the answer right after the wait, since the flag belongs to the manager and the
        // next check clears it. On a refusal nothing is posted and the player stays on the list.
        if (daily->Get_Check_Daily()) {
            if (ExploreEventManager* bus = ExploreEventManager::Ins())
                bus->PostNotification(ExploreEventType::READY_TO_BATTLE, this, {chosen});
        }
    }
    // Reached after a refusal too, so the waiting sign does not stay on.
    if (scene)
        scene->WaitSpr_On_Off(false, false);
}

// ---- a content page ----

void DailyContentPage::BindParts() {
    // Binds the parts shared by both content pages. What differs, such as the name of the scroll
    // view, the icon and the daily slot, comes from kind_.
    GameObject* go = gameObject();
    if (const InitGameManager* holder = InitGameManager::Ins())
        areaList = holder->data_r_area_list;
    // Sorts the page's own copy, which gives the cells their order. The master list keeps its
    // order, which the cells need to find the first area of a station.
    std::stable_sort(areaList.begin(), areaList.end(),
                     [](const r_area& a, const r_area& b) { return a.area_id < b.area_id; });
    rewardStrip = engine::kit::EnsureWidget<PF_GetInventoryItemRewards_Ctr>(go, "Board_Spr/GetReward");
    boardSprite = Widget<UISprite>(go, "Board_Spr");
    countLabel = Widget<UILabel>(go, "Board_Spr/Today_Count_Spr/Today_Count_Label");
    scrollView = Widget<engine::UIScrollView>(go, kind_.scrollView);
    grid = Widget<engine::UIGrid>(go, std::string(kind_.scrollView) + "/Grid");
    eventIcon = Child(go, "Board_Spr/EventIcon");
    if (eventIcon)
        engine::kit::BindClick(eventIcon, this, &DailyContentPage::Click_EventIcon);
}

void DailyContentPage::Update_EventIcon() {
    if (UISprite* icon = Widget<UISprite>(eventIcon, "Icon"))
        icon->SetSpriteName(kind_.eventIcon);
    world::ShowStandingEvent(kind_.event, eventIcon);
}

void DailyContentPage::Click_EventIcon(GameObject* /*clicked*/) {
    world::OpenStandingEventsPage();
}

// Fills the page for one quest: banner, entry count, cells and reward strip. Cells are added to
// listItems, so the page switch calls DestroyList before each filling; without that, the old cells
// would remain beside the new ones.
void DailyContentPage::InitPage(const r_quest& shown) {
    Update_EventIcon();
    quest = shown;
    SceneManager* scene = SceneManager::Ins();
    if (scene && boardSprite)
        scene->LoadNormalSprBundle(SceneManager::SprBundleKind::BANNER, shown.quest_id, boardSprite, false);
    const ExploreDataManager* daily = ExploreDataManager::Ins();
    // Without the daily manager no entry counts as used, so the quest's full number is shown.
    const int used = daily ? daily->SlotCount(kind_.countSlot) : 0;
    // One text a page object: each opening makes a new page.
    countText += "[848dac]" + TextTranslator::GetText("COMMON_ENTRY") + " [a453ff]" +
                 std::to_string(world::RemainingDaily(shown.unit_id, used)) +
                 TextTranslator::GetText("REMAINING_LABEL");
    if (countLabel)
        countLabel->SetText(countText);
    PrefabManager* prefabs = PrefabManager::Ins();
    std::vector<std::vector<int>> rewardIds;
    for (const r_area& a : areaList) {
        if (a.quest_id != shown.quest_id)
            continue;
        // Collected before the test for the grid and the template, so the reward strip is complete
        // even when no cell can be made.
        rewardIds.push_back({a.reward1_id, a.reward2_id, a.reward3_id, a.reward4_id, a.reward5_id,
                             a.reward6_id, a.reward7_id, a.reward8_id, a.reward9_id, a.reward10_id,
                             a.reward11_id, a.reward12_id});
        if (!grid || !prefabs || !prefabs->PF_DailyList)
            continue;
        GameObject* cell =
            engine::Instantiate(*prefabs->PF_DailyList, grid->transform(), grid->transform()->localPosition(),
                                grid->transform()->localScale());
        if (!cell)
            continue;
        // The empty path means the cell itself, not one of its children. The component has to be
        // there before the area is handed over.
        engine::kit::EnsureWidget<pf_DailyList_Ctr>(cell, "")->Init_PF_DailyList(a);
        listItems.push_back(cell);
    }
    if (grid) {
        grid->Reposition();
        // Puts the scroll view back to its start whenever the grid reports a new layout. It is
        // bound to the page's life, as the grid may call it later.
        grid->onReposition = engine::kit::WhileAlive(this, [](DailyContentPage* me) {
            if (me->scrollView)
                me->scrollView->ResetPosition();
        });
        if (EffectManager* effects = EffectManager::Ins())
            effects->GridItemEffect(grid);
    }
    if (rewardStrip)
        rewardStrip->InitReward(world::DistinctRewardIds(rewardIds));
}

void DailyContentPage::DestroyList() {
    // Hidden as well as destroyed, so that old cells are out of sight before new ones are laid
    // out.
    for (GameObject* cell : listItems) {
        cell->SetActive(false);
        engine::Destroy(cell);
    }
    listItems.clear();
}

// ---- the page switch ----

void Explore_Page_Ctr::BindParts() {
    // The quests are kept as copies. If a row is missing, its optional stays empty, and the switch
    // shows that page without filling it.
    if (const r_quest* q = QuestById(ExploreDataManager::kSimulatorRoomQuest))
        simulatorQuest = *q;
    if (const r_quest* q = QuestById(ExploreDataManager::kLostLibraryQuest))
        libraryQuest = *q;
    GameObject* simulator = Child(gameObject(), "SimulatorRoom_Page");
    GameObject* library = Child(gameObject(), "LostLibrary_Page");
    // Both pages wake now, so each finds its widgets.
    Show(simulator, true);
    Show(library, true);
    simulatorRoomPage = engine::kit::EnsureWidget<SimulatorRoom_Page_Ctr>(simulator, "");
    lostLibraryPage = engine::kit::EnsureWidget<LostLibrary_Page_Ctr>(library, "");
    if (simulatorRoomPage)
        simulatorRoomPage->Parts();
    if (lostLibraryPage)
        lostLibraryPage->Parts();
}

// Sets eState first, because EntriesLeft uses it to choose the quest and slot for the ready
// screen. It reaches the screen through instance, so TakePage has to set that before it calls
// here.
void Explore_Page_Ctr::Change_To_SimulatorRoom() {
    if (ExploreScene_Manager::instance)
        ExploreScene_Manager::instance->eState = ExplorePageKind::SimulatorRoom;
    if (simulatorRoomPage)
        Show(simulatorRoomPage->gameObject(), true);
    if (lostLibraryPage)
        Show(lostLibraryPage->gameObject(), false);
    if (!simulatorRoomPage || !simulatorQuest)
        return;
    // Clears and then refills, so that switching back and forth builds the list from the current
    // record and leaves no cell twice.
    simulatorRoomPage->Destroy_SimulatorRoom_List();
    simulatorRoomPage->Init_SimulatorRoom_Page(*simulatorQuest);
}

// The mirror of the other switch: a change to the order of steps in one belongs in the other too.
void Explore_Page_Ctr::Change_To_LostLibrary() {
    if (ExploreScene_Manager::instance)
        ExploreScene_Manager::instance->eState = ExplorePageKind::LostLibrary;
    if (lostLibraryPage)
        Show(lostLibraryPage->gameObject(), true);
    if (simulatorRoomPage)
        Show(simulatorRoomPage->gameObject(), false);
    if (!lostLibraryPage || !libraryQuest)
        return;
    lostLibraryPage->Destroy_LostLibrary_List();
    lostLibraryPage->Init_LostLibrary_Page(*libraryQuest);
}

// ---- the scene page ----

ExploreScene_Manager* ExploreScene_Manager::Open(ExplorePageKind kind) {
    // Puts a new page under the object named "UI Root". Without that object, the prefab manager or
    // the template, it returns null and changes nothing on screen.
    PrefabManager* prefabs = PrefabManager::Ins();
    GameObject* root = GameObject::Find("UI Root");
    if (!prefabs || !root)
        return nullptr;
    // Loaded once and kept for later openings.
    if (!prefabs->PF_ExplorePage)
        prefabs->PF_ExplorePage = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_ExplorePage"));
    if (!prefabs->PF_ExplorePage)
        return nullptr;
    return TakePage(
        engine::Instantiate(*prefabs->PF_ExplorePage, root->transform(), engine::Vector3{0, 0, 0}), kind);
}

ExploreScene_Manager* ExploreScene_Manager::TakePage(GameObject* page, ExplorePageKind kind) {
    // The cells' template, in case the scene's set did not bring it.
    if (PrefabManager* prefabs = PrefabManager::Ins(); prefabs && !prefabs->PF_DailyList)
        prefabs->PF_DailyList = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_DailyList"));
    if (SceneManager* scene = SceneManager::Ins())
        scene->popupState = ScenePopupState::EXPLORE;
    // Set before the page switch below, which writes eState through it. A null page, or one
    // without this component, clears the current screen.
    instance = page ? page->GetComponent<ExploreScene_Manager>() : nullptr;
    // Without the page switch the screen is still returned, but neither content page is chosen.
    if (!instance || !instance->explore_Page_Ctr)
        return instance;
    if (kind == ExplorePageKind::SimulatorRoom) {
        instance->explore_Page_Ctr->Change_To_SimulatorRoom();
    } else {
        // Any kind other than SimulatorRoom opens the library.
        instance->explore_Page_Ctr->Change_To_LostLibrary();
    }
    return instance;
}

// Builds the links that TakePage uses straight after the copy is made, so they must be ready here
// and cannot wait for Start. The panel starts transparent and is faded in by CoStart.
void ExploreScene_Manager::Awake() {
    GameObject* go = gameObject();
    if (auto* panel = go->GetComponent<engine::UIPanel>())
        panel->SetAlpha(0);
    explore_Page_Ctr = engine::kit::EnsureWidget<Explore_Page_Ctr>(go, "Explore_Page");
    if (explore_Page_Ctr) {
        explore_Page_Ctr->Parts();
        simulatorRoom_Page_Ctr = explore_Page_Ctr->simulatorRoomPage;
        lostLibrary_Page_Ctr = explore_Page_Ctr->lostLibraryPage;
    }
    readyToBattle = Child(go, "ReadyToBattle");
    Show(readyToBattle, false);
    if (SceneManager* scene = SceneManager::Ins()) {
        // The state has to be read before the next line hides the panel, because Click_Back_Button
        // restores it from here.
        quickMoveWasOn = world::Shown(scene->quickMoveSetPanel.get());
        Show(scene->quickMoveSetPanel.get(), false);
    }
}

void ExploreScene_Manager::OnDestroy() {
    // A newer page may already have taken the place, and an older one being destroyed must not
    // clear it.
    if (instance == this)
        instance = nullptr;
}

void ExploreScene_Manager::Start() {
    StartCoroutine(CoStart());
}

// Waits for the music and then for the server's time before it registers the back button and the
// events and fades the page in. So the page becomes visible only with a fresh server time, and
// isStarted is set when all of this is done.
engine::Routine ExploreScene_Manager::CoStart() {
    if (SoundManager* sound = SoundManager::Instance()) {
        engine::Coroutine music = sound->StartCoroutine(sound->PlayBGM(921002));
        co_await music;
    }
    if (SceneManager* scene = SceneManager::Ins()) {
        engine::Coroutine time = scene->StartCoroutine(scene->Get_ServerTime());
        co_await time;
    }
    BackButtonRegisterAndTitle();
    RegisterEvents();
    if (auto* panel = GetComponent<engine::UIPanel>())
        engine::DOFade(panel, 1.0f, 0.2f);
    isStarted = true;
}

// Called at the start and again when the ready screen closes, so that the back button leads out of
// the page once more.
void ExploreScene_Manager::BackButtonRegisterAndTitle() {
    BackOn(kBackPage, &ExploreScene_Manager::Click_Back_Button);
}

void ExploreScene_Manager::RegisterEvents() {
    ExploreEventManager* bus = ExploreEventManager::Ins();
    if (!bus)
        return;
    // Earlier listeners for the two kinds are removed first, so that one event is not handled
    // twice after an earlier opening.
    bus->RemoveEvent(ExploreEventType::BATTLE_START);
    bus->RemoveEvent(ExploreEventType::READY_TO_BATTLE);
    // The bus may outlive this screen: its listeners reach it only while it stands.
    auto listen = engine::kit::WhileAlive(
        this, [](ExploreScene_Manager* me, ExploreEventType kind, engine::Component* sender,
                 const ExploreEventManager::Args& args) { me->OnEvent(kind, sender, args); });
    bus->AddListener(ExploreEventType::READY_TO_BATTLE, listen);
    bus->AddListener(ExploreEventType::BATTLE_START, listen);
}

// Counts for the page on view: slot 1 for the simulator room, slot 2 for the library. A missing
// quest row gives a limit of 0, and a missing daily manager a count of 0.
int ExploreScene_Manager::EntriesLeft() const {
    const bool simulator = eState == ExplorePageKind::SimulatorRoom;
    const r_quest* quest = QuestById(simulator ? ExploreDataManager::kSimulatorRoomQuest
                                               : ExploreDataManager::kLostLibraryQuest);
    const ExploreDataManager* daily = ExploreDataManager::Ins();
    return world::RemainingDaily(quest ? quest->unit_id : 0, daily ? daily->SlotCount(simulator ? 1 : 2) : 0);
}

// Handles both kinds of event. The first argument must be an area, or the event is ignored;
// BATTLE_START needs a deck as the second. The area is remembered in selectedArea in both cases.
void ExploreScene_Manager::OnEvent(ExploreEventType kind, engine::Component* /*sender*/,
                                   const ExploreEventManager::Args& args) {
    const r_area* area = EventArg<r_area>(args, 0);
    if (!area)
        return;
    selectedArea = *area;
    if (kind == ExploreEventType::READY_TO_BATTLE) {
        // Brings the ready screen to the middle of the page, wherever the template has placed it.
        if (readyToBattle)
            readyToBattle->transform()->SetLocalPosition({0, 0, 0});
        // The entries left shown are those of the page on view.
        ReadyToBattleCtr::Open(readyToBattle, *area, true, EntriesLeft());
        if (SceneManager* scene = SceneManager::Ins()) {
            // Gives the back button a new meaning while the ready screen is open: it closes that
            // screen, not the whole page.
            BackOn(kBackReady, &ExploreScene_Manager::BattleReadyOff);
            scene->WaitSpr_On_Off(false, false);
        }
        return;
    }
    // One entry a start: a second start before the answer, or after it while the battle loads, sends
    // nothing more.
    const p_deck* deck = EventArg<p_deck>(args, 1);
    // The hold is taken only when there is a deck, so an event without one does not block the next
    // start. Area and deck are passed by value, because the event's arguments need not outlive
    // this call.
    if (auto hold = deck ? starting_.Take() : std::nullopt)
        StartCoroutine(StartBattle(*area, *deck, std::move(*hold)));
}

// Checks the deck, hands the area and deck number to the battle data, waits for the entry and then
// loads the battle scene. Each early return ends the coroutine and gives up the hold, so the
// player can try again.
engine::Routine ExploreScene_Manager::StartBattle(r_area area, p_deck deck,
                                                  engine::kit::OnePress::Hold hold) {
    const UnitDataManager* units = UnitDataManager::Ins();
    // A slot of 0 is empty, and a uid without unit data does not count. One unit the player has is
    // enough: slots of 0, 0 and one known uid pass.
    const bool anyOwned = units && std::any_of(deck.slot.begin(), deck.slot.end(), [units](int uid) {
                              return uid != 0 && units->GetUnitData(uid) != nullptr;
                          });
    if (!anyOwned) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_UNIT_IN_NOT_DECK"));
        co_return;
    }
    if (auto& depth = PrepServices::Ins().topBarDepth)
        depth(false);
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!battle)
        co_return;
    // Must come before the entry, which runs on the same battle data object.
    battle->SetBattleInfo(area, deck.deck_no, 1);
    // Shared: the entry runs on the battle data's object and may outlive this page.
    auto entered = std::make_shared<bool>(false);
    engine::Coroutine entry =
        battle->StartCoroutine(battle->PreviousWork_inBattle([entered](bool ok) { *entered = ok; }));
    co_await entry;
    // A refused entry names no battle: the player stays on the page, which the entry's popup explains.
    if (!*entered)
        co_return;
    // Moves the hold from the coroutine into the page. Otherwise it would be given up when this
    // function ends, and a second start could be sent while the scene loads.
    entered_.emplace(std::move(hold));
    if (SceneManager* scene = SceneManager::Ins()) {
        scene->LoadScene(SceneManager::S_BATTLE_SCENE);
        // The top bar's contents are removed only on this path, after a granted entry, so a
        // refused one leaves the bar as it was.
        if (GameObject* top = scene->topPanel.get())
            top->DestroyChildren();
    }
}

// Closes the ready screen and returns to the list. Its own back action is removed first and the
// page's is registered again at the end, so the next press on back leaves the page.
void ExploreScene_Manager::BattleReadyOff(GameObject* /*sender*/) {
    BackOff(kBackReady);
    if (auto& depth = PrepServices::Ins().topBarDepth)
        depth(false);
    SoundManager::PlayEffect(922001);
    Show(readyToBattle, false);
    BackButtonRegisterAndTitle();
}

// Leaves the page: gives up its place as the current screen, undoes what opening it changed, then
// fades out and destroys it. The place is given up at once, so during the fade the page no longer
// counts as open.
void ExploreScene_Manager::Click_Back_Button(GameObject* /*sender*/) {
    if (instance == this)
        instance = nullptr;
    SceneManager* scene = SceneManager::Ins();
    // Must come before the test below, or the page's own entry would keep BackButtonList from
    // being empty.
    BackOff(kBackPage);
    // Over the lobby with nothing left to go back to, the top bar's back button goes with the page.
    if (scene && scene->s_currentScene == SceneManager::S_MAIN_SCENE && scene->BackButtonList.empty()) {
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Off_BackButton();
    }
    // Forgets the area chosen for battle, so that it does not carry over to another screen.
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->readyArea.reset();
    if (scene) {
        // Puts the quick-move panel back as Awake found it, so a panel that was hidden before
        // stays hidden.
        Show(scene->quickMoveSetPanel.get(), quickMoveWasOn);
        scene->popupState = ScenePopupState::NONE;
    }
    engine::UIPanel* panel = GetComponent<engine::UIPanel>();
    // With no panel to fade, the page is destroyed directly.
    if (!panel) {
        engine::Destroy(gameObject());
        return;
    }
    // The page may be gone before the fade ends, for example through a scene change, and the
    // callback then does nothing.
    engine::DOFade(panel, 0.0f, 0.2f)->OnComplete(engine::kit::WhileAlive(this, [](ExploreScene_Manager* me) {
        engine::Destroy(me->gameObject());
    }));
}

// ---- the plain cells ----

namespace {

// Gives a plain cell the touch effect and no other action. The effect is played on the object that
// was clicked.
void TapEffect(GameObject* go) {
    engine::kit::OnClick(go, [](GameObject* g) { EffectManager::Click(g); });
}

}  // namespace

void LabListCtr::Awake() {
    TapEffect(gameObject());
}

// Reads refArea, so whoever makes the cell must set it before Start runs; a later change does not
// reach the labels. Either label may be missing.
void LabListCtr::Start() {
    if (UILabel* title = Widget<UILabel>(gameObject(), "LabelTitle"))
        title->SetText(refArea.area_name);
    if (UILabel* ap = Widget<UILabel>(gameObject(), "LabelAP"))
        ap->SetText(std::to_string(refArea.need_capsule));
    // Added once for each cell, as Start runs once.
    refAreaList.push_back(refArea);
}

void RuinsListCtr::Awake() {
    TapEffect(gameObject());
}
