// The main story's battle road: where the scene lands after a battle (the next area, the new station,
// the story mode opened by a continent's last area, the search map), the start checks and the search
// purchase, and the battle announced to the development server before the battle scene loads.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "engine/core/Scenes.h"
#include "engine/platform/PlayerPrefs.h"
#include "units/UnitDataManager.h"
#include "world/dialogue/DialogueManager.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StationPanelCtr.h"
#include "world/story/BuySearchCountPopCtr.h"
#include "world/story/MainStoryEntryRules.h"
#include "world/story/StorySceneClasses.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world::StoryReturnPanel;
using world_test::AreaRow;
using world_test::Json;
using Type = r_area::AreaType;

// The station is derived from the area by integer division, so 32110101 gives 321101 and 32170101
// gives 321701. The continent is fixed at 310101, which puts the areas built here on one continent
// whatever their station.
r_area Area(int area_id, Type type) {
    r_area a;
    a.area_id = area_id;
    a.station_id = area_id / 100;
    a.continent_id = 310101;
    a.area_type = type;
    return a;
}

// A progress row as the plan reads it: having a row at all means the area is opened, and mission1
// tells cleared (1) from opened only (0). The station follows the same division by 100 as in Area,
// so rows and areas agree on it.
p_area Row(int area_id, int mission1) {
    p_area p;
    p.area_id = area_id;
    p.station_id = area_id / 100;
    p.mission1 = mission1;
    return p;
}

// Continent 310101 in two stations of normal areas and one hard area each, as the sample has them.
std::vector<r_area> TwoStations() {
    // The hard areas are numbered above their station's normal ones, and the search area above
    // them all. The last area of a mode is therefore not the last of the list: 32110202 ends the
    // normal mode and 32110251 the hard mode, and a plan that ignored the mode would find a later
    // area after each of them.
    return {Area(32110101, Type::STORY_NORMAL), Area(32110102, Type::STORY_NORMAL),
            Area(32110151, Type::STORY_HARD),   Area(32110201, Type::STORY_NORMAL),
            Area(32110202, Type::STORY_NORMAL), Area(32110251, Type::STORY_HARD),
            Area(32170101, Type::SEARCH)};
}

// Runs the plan on plain tables, with no scene or server. In the cases endState 2 goes with a
// first clear and 1 with a repeated one: 32110202 with 2 lands on the continent tags, and with 1
// on its own area list. The order of the decisions shows where inputs compete, as when clickNext
// on that same first clear wins over the tags and leaves refreshContentOpen false.
TEST(StoryReturnPlan, LandsWhereTheBattleLeftThePlayer) {
    const std::vector<r_area> areas = TwoStations();
    struct Case {
        const char* name;
        int last;
        bool clickNext;
        int endState;
        std::vector<p_area> progress;
        StoryReturnPanel panel;
        int area;
        Type mode;
        bool nextStationOpen, refresh, openReady;
    } const cases[] = {
        {"a search battle returns to the search map",
         32170101,
         false,
         2,
         {Row(32170101, 1)},
         StoryReturnPanel::SearchStationMap,
         32170101,
         Type::SEARCH,
         false,
         false,
         false},
        {"the continent's last normal area cleared first: continent tags, hard mode",
         32110202,
         false,
         2,
         {Row(32110202, 1)},
         StoryReturnPanel::ContinentHardReady,
         32110202,
         Type::STORY_HARD,
         false,
         true,
         false},
        {"the continent's last hard area cleared first: very hard mode",
         32110251,
         false,
         2,
         {Row(32110251, 1)},
         StoryReturnPanel::StationForMode,
         32110251,
         Type::STORY_VERY_HARD,
         false,
         true,
         false},
        {"the last area again, no first clear: its area list",
         32110202,
         false,
         1,
         {Row(32110202, 1)},
         StoryReturnPanel::AreaList,
         32110202,
         Type::STORY_NORMAL,
         false,
         false,
         false},
        {"a station's last area with the next station just opened",
         32110102,
         false,
         2,
         {Row(32110102, 1), Row(32110201, 0)},
         StoryReturnPanel::StationForMode,
         32110102,
         Type::STORY_NORMAL,
         true,
         false,
         false},
        {"the next station already cleared: the area list",
         32110102,
         false,
         2,
         {Row(32110102, 1), Row(32110201, 1)},
         StoryReturnPanel::AreaList,
         32110102,
         Type::STORY_NORMAL,
         false,
         false,
         false},
        {"the next area chosen and opened: its ready screen",
         32110101,
         true,
         2,
         {Row(32110101, 1), Row(32110102, 0)},
         StoryReturnPanel::AreaList,
         32110102,
         Type::STORY_NORMAL,
         false,
         false,
         true},
        {"the next area chosen but not opened: the fought area's ready screen again",
         32110101,
         true,
         2,
         {Row(32110101, 1)},
         StoryReturnPanel::AreaList,
         32110101,
         Type::STORY_NORMAL,
         false,
         false,
         true},
        {"the next area chosen on the next station, already played: its ready screen",
         32110102,
         true,
         1,
         {Row(32110102, 1), Row(32110201, 1)},
         StoryReturnPanel::AreaList,
         32110201,
         Type::STORY_NORMAL,
         false,
         false,
         true},
        {"two new rows on the next station: it did not just open",
         32110102,
         false,
         2,
         {Row(32110102, 1), Row(32110201, 0), Row(32110202, 0)},
         StoryReturnPanel::AreaList,
         32110102,
         Type::STORY_NORMAL,
         false,
         false,
         false},
        {"the next-area choice keeps the content-open messages for later",
         32110202,
         true,
         2,
         {Row(32110202, 1)},
         StoryReturnPanel::AreaList,
         32110202,
         Type::STORY_NORMAL,
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const r_area* last = nullptr;
        // The plan takes the master row and not an id, so the id of the case is looked up first.
        // The pointer stays valid because the list is const and outlives the loop.
        for (const r_area& a : areas)
            if (a.area_id == c.last)
                last = &a;
        ASSERT_NE(last, nullptr);
        // Both progress arguments get the same rows, so a case describes one state of the player's
        // progress and not a change between two readings.
        const world::StoryReturnPlan plan =
            world::PlanStoryReturn(*last, c.clickNext, c.endState, areas, c.progress, c.progress);
        EXPECT_EQ(plan.panel, c.panel);
        // The area is the fought one unless the next was chosen and has a row. With clickNext
        // after 32110101, a row for 32110102 moves the plan to 32110102; without that row it stays
        // on 32110101, and openReady is true both times.
        EXPECT_EQ(plan.area.area_id, c.area);
        EXPECT_EQ(plan.mode, c.mode);
        // Set only when the next station has a single row and that row is not cleared.
        // Row(32110201, 0) alone sets it; the same row with mission1 at 1, or a second row for
        // 32110202 beside it, leaves it false and the plan falls back to the area list.
        EXPECT_EQ(plan.nextStationOpen, c.nextStationOpen);
        EXPECT_EQ(plan.refreshContentOpen, c.refresh);
        EXPECT_EQ(plan.openReady, c.openReady);
    }
}

// The areas are picked by index below, so the order of this list matters: 0 to 2 are the normal
// ones, 3 and 4 the hard ones, 5 the search area.
TEST(StoryReturnPlan, TheNextAreaIsTheSmallestGreaterOfItsModeButNever32110106) {
    const std::vector<r_area> areas = {Area(32110105, Type::STORY_NORMAL), Area(32110106, Type::STORY_NORMAL),
                                       Area(32110107, Type::STORY_NORMAL), Area(32110151, Type::STORY_HARD),
                                       Area(32110251, Type::STORY_HARD),   Area(32170101, Type::SEARCH)};
    // The excluded 32110106 has a progress row like the others, so it is passed over because of
    // its id and not because it is still closed.
    const std::vector<p_area> all = {Row(32110106, 0), Row(32110107, 0), Row(32110251, 0), Row(32170101, 0)};
    // From 32110105 the smallest greater normal area would be 32110106; the exclusion moves the
    // answer on to 32110107.
    const auto next = world::NextStoryArea(areas[0], areas, all);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->area_id, 32110107);
    const auto hard = world::NextStoryArea(areas[3], areas, all);
    ASSERT_TRUE(hard.has_value());
    EXPECT_EQ(hard->area_id, 32110251) << "the next area stays in its mode";
    // Greater ids do exist after 32110107, namely 32110151, 32110251 and 32170101, but they belong
    // to other modes and must not be offered.
    EXPECT_FALSE(world::NextStoryArea(areas[2], areas, all).has_value()) << "the mode's last area has none";
    EXPECT_FALSE(world::NextStoryArea(areas[5], areas, all).has_value()) << "a search area has none";
}

// Sets up a player who can start a battle: one owned unit, uid 501, and progress on two
// continents. The tests then change only what they are about, such as capsules, searches or the
// last battle. What a scene reads while it starts has to be set before OpenScene, since that call
// returns only once the scene has started.
class MainStoryBattleTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterStorySceneClasses();
        UnitDataManager* units = UnitDataManager::Ins();
        // Deck slots name units by unit_uid, not by unit_id. That is why the decks below use 501,
        // while 777 and 778 stand for units the player does not have.
        p_unit owned;
        owned.unit_uid = 501;
        owned.unit_id = 110001;
        units->p_Unit_List = {owned};
        // 32110102 needs its row here: the return from a battle moves on to a chosen next area
        // only if that area is already opened.
        HandProgress(
            Json::array({AreaRow(310101, 321101, 32110101, 1, 1, 1), AreaRow(310101, 321101, 32110102, 0),
                         AreaRow(310101, 321101, 32110151, 0), AreaRow(310301, 323101, 32310101, 1)}));
    }
    // Returns the scene after its own start-up has finished, not merely after loading. The checks
    // are EXPECT because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one, so a failed load is recorded and the test carries on with
    // whatever Ins() gave.
    MainStorySceneManager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("MainStoryScene", &error)) << error;
        Step();
        MainStorySceneManager* scene = MainStorySceneManager::Ins();
        EXPECT_NE(scene, nullptr);
        // The condition tests the pointer first, so a scene that did not load ends as a failed
        // wait and not as a null access.
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        return scene;
    }
    // Returns a copy of the loaded master row. An unknown id records a failure and gives a default
    // area, so the test goes on and its later checks may fail as a consequence; look at the first
    // message.
    static r_area MasterArea(int area_id) {
        for (const r_area& a : InitGameManager::Ins()->data_r_area_list)
            if (a.area_id == area_id)
                return a;
        ADD_FAILURE() << "no area " << area_id;
        return {};
    }
    // The slots hold unit uids, with 0 for an empty one. The deck number is 2 so that the stored
    // "Deck Number" can be told from the fallback 0 used when reading it back.
    static p_deck Deck(std::array<int, 5> slots) {
        p_deck d;
        d.deck_no = 2;
        d.slot = slots;
        return d;
    }
    // Posts the start event directly, without the ready screen's button. The ready screen is
    // opened first because a refused start is expected to leave the player on it. Tests about the
    // button itself go through ClickBattleStartButton instead.
    void Start(MainStorySceneManager* scene, const r_area& area, const p_deck& deck) {
        scene->OpenReadyToBattle(area);
        MainStoryEventManager::Ins()->PostNotification(MainStoryEventType::BATTLE_START, nullptr,
                                                       {area, deck});
    }
    // With count at 0, reset_count decides what a start does: at 0 the player is told that none
    // are left, at 1 the purchase is offered. The area is fixed to 32310101, so a test on another
    // area must overwrite area_id.
    static p_search_mode Searches(int count, int resets) {
        p_search_mode m;
        m.area_id = 32310101;
        m.count = count;
        m.reset_count = resets;
        return m;
    }
    // Gives an empty string when no popup is up, so it can be polled while waiting for one to
    // appear.
    std::string Notice() { return pm->popupObject ? TextAt(pm->popupObject, "common_popup/lb_message") : ""; }
    bool Waiting() { return sm->connectionWait && sm->connectionWait->activeSelf(); }
};

TEST_F(MainStoryBattleTest, ARefusedStartTakesTheWaitDownAndKeepsTheReadyScreen) {
    MainStorySceneManager* scene = OpenScene();
    struct Case {
        const char* name;
        int capsules;
        std::array<int, 5> slots;
        const char* notice;
    } const cases[] = {
        {"one capsule short", 5, {501, 0, 0, 0, 0}, "POWERCAPSULE_LAKE"},
        {"an empty deck", 60, {0, 0, 0, 0, 0}, "POPUP_UNIT_IN_NOT_DECK"},
        {"a deck of units no longer owned", 60, {777, 778, 0, 0, 0}, "POPUP_UNIT_IN_NOT_DECK"},
    };
    // The area costs 6 capsules, so 5 is one short. The two deck cases have plenty and fail on the
    // units alone: filled slots count for nothing when no owned unit has their uid, so 777 and 778
    // give the same notice as five zeros.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored preferences carry over from one case to the next. The key is removed first so
        // that finding it afterwards could only mean that this start stored it.
        engine::PlayerPrefs::DeleteKey("Continent");
        users->userData->power_capsule = c.capsules;
        Start(scene, MasterArea(32110102), Deck(c.slots));
        Step(3);
        EXPECT_EQ(Notice(), world_test::Texts(c.notice));
        EXPECT_FALSE(Waiting());
        EXPECT_TRUE(scene->GetReadyToBattleActive());
        // The position is checked beside the active flag because a screen that was moved aside
        // would still count as active.
        EXPECT_EQ(scene->readyToBattle->transform()->localPosition().y, 0.0f);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("Continent")) << "nothing stored";
        EXPECT_TRUE(sm->requestedScene.empty() || sm->requestedScene != MainStorySceneManager::kBattleScene);
        // The touch closes the notice, so the next case reads its own popup and not this one's.
        TouchAt(pm->popupObject);
        Settle();
    }
}

TEST_F(MainStoryBattleTest, ASearchAreaWithoutSearchesAsksToBuyOrSaysNoneAreLeft) {
    MainStorySceneManager* scene = OpenScene();
    engine::GameObject* popup = PartAt(scene->gameObject(), "BuySearchCountPopUp");
    ASSERT_NE(popup, nullptr);
    const r_area search = MasterArea(32310101);

    // No searches and no resets: the start ends in a notice, and the purchase popup must stay
    // closed.
    users->p_search_mode_list[32310101] = Searches(0, 0);
    Start(scene, search, Deck({501, 0, 0, 0, 0}));
    Step();
    EXPECT_EQ(Notice(), world_test::Texts("EXPLORE_COUNT_NULL"));
    EXPECT_FALSE(popup->activeSelf());
    TouchAt(pm->popupObject);
    Settle();

    users->p_search_mode_list[32310101] = Searches(0, 1);
    Start(scene, search, Deck({501, 0, 0, 0, 0}));
    // The second start arrives while the popup is already open. It must not add another No to the
    // back list, or one would remain there after the popup had closed.
    Start(scene, search, Deck({501, 0, 0, 0, 0}));
    Step();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(TextAt(popup, "CommonPopUp/dia_bg/Label"), "10");
    const auto noActions =
        std::count_if(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                      [](const BackAction& a) { return a.name == BuySearchCountPopCtr::kBackNo; });
    EXPECT_EQ(noActions, 1) << "opened twice, No is in the back list once";
    // The back key answers No.
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(std::count_if(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                            [](const BackAction& a) { return a.name == BuySearchCountPopCtr::kBackNo; }),
              0);

    // Yes with nine gems asks to go to the shop and buys nothing.
    users->userData->lon = 4;
    // 4 and 5 make 9, one short of the price of 10 that the popup shows.
    users->userData->cash_lon = 5;
    Start(scene, search, Deck({501, 0, 0, 0, 0}));
    Step();
    TouchAt(popup, "CommonPopUp/yes_button");
    Step(2);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(pm->popupObject != nullptr) << "the shop question";
    EXPECT_EQ(users->p_search_mode_list[32310101].count, 0);
}

// Exactly 6 capsules are enough, and a deck may have an empty first slot as long as an owned unit
// stands in another. The preferences and the battle area are checked after the scene request, by
// which time they must have been written.
TEST_F(MainStoryBattleTest, AStartAnnouncesTheBattleThenLoadsTheBattleScene) {
    Serve();
    MainStorySceneManager* scene = OpenScene();
    users->userData->power_capsule = 6;  // just enough
    const r_area area = MasterArea(32110102);
    Start(scene, area, Deck({0, 501, 0, 0, 0}));
    ASSERT_TRUE(StepUntil([&] { return sm->requestedScene == MainStorySceneManager::kBattleScene; }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Deck Number", 0), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Continent", 0), 310101);
    ASSERT_NE(BattleDataManager::Ins(), nullptr);
    EXPECT_EQ(BattleDataManager::Ins()->battleArea->area_id, 32110102);
}

// The ready screen's start button against each answer of the battle entry: a refusal says why in
// the text table's words and spends nothing; a lost reply is offered again with the first send's key
// and the battle starts once; replies that cannot be read are given up on, and the player is read
// again so the capsules show what the server charged.
TEST_F(MainStoryBattleTest, TheStartButtonsEntryEndsWhereTheServerLeftThePlayer) {
    // The server holds 60 capsules; the area costs 6.
    const world_test::EntryRoad roads[] = {
        {"refused", "entry_refused", "", 0, "POPUP_ERROR", false, 60},
        {"server failure", "error", "", 0, "POPUP_ERROR", false, 60},
        {"unreadable, nothing done", "entry_unreadable", "", 2, "NETWORK_ERROR", false, 60},
        {"unreadable after the server charged", "", "garble:api/Battle/PreviousWork_inBattleEX:3", 2,
         "NETWORK_ERROR", false, 54},
        {"lost, then answered", "", "lose:api/Battle/PreviousWork_inBattleEX", 1, "", true, 54},
    };
    ASSERT_NE(world_test::Texts("POPUP_ERROR"), "POPUP_ERROR") << "the refusal has words of its own";
    // The ready screen's button reaches the main story through this hook. It posts the same event
    // as Start does, so the entry runs from a real press. PrepServices is shared between tests, so
    // the hook is emptied at the end.
    PrepServices::Ins().mainStoryBattleStart = [](const r_area& area, const p_deck& deck) {
        MainStoryEventManager::Ins()->PostNotification(MainStoryEventType::BATTLE_START, nullptr,
                                                       {area, deck});
    };
    for (const world_test::EntryRoad& road : roads) {
        SCOPED_TRACE(road.name);
        ServeRoad(road);
        // The request and the failures of the previous road would otherwise be taken for this
        // one's.
        sm->requestedScene.clear();
        failures.clear();
        users->userData->power_capsule = 60;
        // A reading of the player replaces the units with the server's.
        p_unit owned;
        owned.unit_uid = 501;
        owned.unit_id = 110001;
        UnitDataManager::Ins()->p_Unit_List = {owned};
        std::vector<std::string> keys;
        // Collects the key of every entry that ended. The callback refers to a vector local to
        // this round, so it has to be removed before the round ends.
        ServerCallHooks::Ins().ended = [&keys](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Battle/PreviousWork_inBattleEX")
                keys.push_back(call.form.value("battle_time", ""));
        };
        MainStorySceneManager* scene = OpenScene();
        sm->s_currentScene = SceneManager::S_MAIN_STORY_SCENE;
        scene->OpenReadyToBattle(MasterArea(32110102));
        Step(2);
        auto* ready = scene->readyToBattle->GetComponent<ReadyToBattleCtr>();
        ASSERT_NE(ready, nullptr);
        ready->selectedDeck = Deck({501, 0, 0, 0, 0});
        ASSERT_TRUE(ready->area.has_value());
        engine::GameObject* start = ready->GetBattleStartButtonTrn();
        ASSERT_NE(start, nullptr);
        // Remembered before the press, so that a refused start can be checked to restore the
        // button to just this state.
        const bool startShown = start->activeInHierarchy();
        ready->ClickBattleStartButton(ready->GetBattleStartButtonTrn());
        // A fatal failure inside a helper only leaves the helper; the macro makes it end the test
        // as well. The callback checks that the battle scene is not requested while the player
        // still has the network popup to answer.
        ASSERT_NO_FATAL_FAILURE(TouchTheNetworkPopup(road.touches, [&] {
            EXPECT_FALSE(sm->requestedScene == MainStorySceneManager::kBattleScene)
                << "nothing starts meanwhile";
        }));
        ASSERT_TRUE(StepUntil([&] {
            // One send for the press and one for each touch on the network popup: a road with 2
            // touches ends with 3 sends. Waiting also for no active call and no wait indicator
            // keeps the checks from running between two sends.
            return static_cast<int>(keys.size()) == road.touches + 1 &&
                   engine::HttpClient::Ins().ActiveCount() == 0 && !Waiting();
        }));
        // Time for a surplus send to show up, since the wait above ends as soon as the expected
        // number is reached.
        RunSeconds(1.0);
        EXPECT_EQ(static_cast<int>(keys.size()), road.touches + 1)
            << "sent once, and again only when touched";
        for (const std::string& key : keys)
            EXPECT_EQ(key, keys.front()) << "every send carries the first send's key";
        ExpectTold(road.told);
        EXPECT_EQ(sm->requestedScene == MainStorySceneManager::kBattleScene, road.starts);
        // The network popup has a slot of its own, apart from the popupObject that Notice reads,
        // so it is checked separately.
        EXPECT_EQ(pm->popupObject2.get(), nullptr) << "no network popup left";
        EXPECT_FALSE(Waiting());
        if (!road.starts) {
            EXPECT_TRUE(scene->GetReadyToBattleActive());
            EXPECT_EQ(scene->readyToBattle->transform()->localPosition().y, 0.0f);
            EXPECT_EQ(scene->state, MainStorySceneState::READY_TO_BATTLE);
            EXPECT_EQ(start->activeInHierarchy(), startShown) << "the start button is back";
            // The client was set to 60 above. On the road where the server charged before its
            // reply was garbled, 54 can therefore only come from the player being read again.
            EXPECT_EQ(users->userData->power_capsule, road.capsules);
        } else {
            // The server charged once.
            ASSERT_NO_FATAL_FAILURE(ReadThePlayer());
            // 60 less 6 is 54 although the entry was sent twice; a second charge would leave 48.
            EXPECT_EQ(users->userData->power_capsule, road.capsules);
        }
        ServerCallHooks::Ins().ended = nullptr;
        // Calls are dropped before the server goes, so none is left running against it when the
        // next road starts another.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
    }
    PrepServices::Ins().mainStoryBattleStart = {};
}

// The start takes one press: a second tap while the first entry is on its way, or once it has been
// answered and the battle scene loads, announces nothing more, and the battle scene comes once. The
// entry's answers come a second late, so the second one would land after the scene that asked for
// it has gone.
struct SecondTap {
    // Becomes the suffix of the test's name, where gtest accepts only letters, digits and
    // underscores and wants each one unique.
    const char* name;
    double after;  // game seconds after the first tap; below 0: the frame after its answer
};

// Takes the parameter interface alone, because TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class StoryStartSecondTapTest : public MainStoryBattleTest,
                                public ::testing::WithParamInterface<SecondTap> {};

TEST_P(StoryStartSecondTapTest, AnnouncesTheBattleOnce) {
    PrepServices::Ins().mainStoryBattleStart = [](const r_area& area, const p_deck& deck) {
        MainStoryEventManager::Ins()->PostNotification(MainStoryEventType::BATTLE_START, nullptr,
                                                       {area, deck});
    };
    Serve({}, {"--fault", "slow:api/Battle/PreviousWork_inBattleEX:2"});
    users->userData->power_capsule = 60;
    int posts = 0;
    ServerCallHooks::Ins().ended = [&posts](const ServerCall& call, const ServerCallResult&) {
        if (call.path == "api/Battle/PreviousWork_inBattleEX")
            ++posts;
    };
    MainStorySceneManager* scene = OpenScene();
    sm->s_currentScene = SceneManager::S_MAIN_STORY_SCENE;
    scene->OpenReadyToBattle(MasterArea(32110102));
    Step(2);
    // The screen and its button are held in Ref and not as bare pointers because they are used
    // again after the scene change may have begun; the check before the second tap asks whether
    // the screen is still there.
    engine::Ref<ReadyToBattleCtr> ready = scene->readyToBattle->GetComponent<ReadyToBattleCtr>();
    ASSERT_NE(ready.get(), nullptr);
    ready->selectedDeck = Deck({501, 0, 0, 0, 0});
    engine::Ref<engine::GameObject> start = ready->GetBattleStartButtonTrn();
    ASSERT_NE(start.get(), nullptr);
    ready->ClickBattleStartButton(start.get());
    if (GetParam().after >= 0) {
        RunSeconds(GetParam().after);
    } else {
        // Here the second tap has to fall between the request for the battle scene and the end of
        // the ready screen, so the test waits for the request and lets just one frame pass.
        ASSERT_TRUE(StepUntil([&] { return sm->requestedScene == MainStorySceneManager::kBattleScene; }));
        Step();
    }
    ASSERT_NE(ready.get(), nullptr) << "the ready screen is still there for the second tap";
    ready->ClickBattleStartButton(start.get());
    ASSERT_TRUE(StepUntil([&] {
        // Waits for the battle scene to be the current one, not only requested. Posts are counted
        // when a call ends, so no call may be active either, or a second entry could still be
        // missing from the count.
        return sm->s_currentScene == MainStorySceneManager::kBattleScene &&
               engine::HttpClient::Ins().ActiveCount() == 0;
    }));
    RunSeconds(2.0);
    EXPECT_EQ(posts, 1) << "the battle is announced once";
    ASSERT_NO_FATAL_FAILURE(ReadThePlayer());
    // The player was read again just before, so this is the server's figure: 60 less 6. Two
    // charges would show 48.
    EXPECT_EQ(users->userData->power_capsule, 54) << "and charged once";
    ServerCallHooks::Ins().ended = nullptr;
    PrepServices::Ins().mainStoryBattleStart = {};
}

INSTANTIATE_TEST_SUITE_P(Taps, StoryStartSecondTapTest,
                         ::testing::Values(SecondTap{"WhileTheEntryIsOnItsWay", 0.3},
                                           SecondTap{"OnceTheEntryWasAnswered", -1}),
                         [](const ::testing::TestParamInfo<SecondTap>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainStoryBattleTest, BackFromABattleWithTheNextAreaChosenOpensItsReadyScreen) {
    // The last battle, the choice and the scene left behind are set before the scene opens,
    // because its start-up consumes them. 32110101 was fought and 32110102 has a row, so the plan
    // opens the ready screen of 32110102.
    missions->LastPlayedMainStoryAreaInfo = MasterArea(32110101);
    missions->clickNextArea = true;
    missions->endState = 1;
    sm->s_beforeScene = MainStorySceneManager::kBattleScene;
    MainStorySceneManager* scene = OpenScene();
    EXPECT_FALSE(missions->clickNextArea) << "the choice is used once";
    EXPECT_EQ(scene->state, MainStorySceneState::READY_TO_BATTLE);
    ASSERT_TRUE(BattleDataManager::Ins()->readyArea.has_value());
    EXPECT_EQ(BattleDataManager::Ins()->readyArea->area_id, 32110102);
}

TEST_F(MainStoryBattleTest, APurchaseOnASearchAreaShowsTheCountTheServerGave) {
    struct Case {
        const char* scenario;
        int area_id;
        const char* notice;
        int count;  // searches left afterwards
        bool relabelled;
    } const cases[] = {
        {"", 32310101, "EXPLORE_COUNT_RECHARGE", 3, true},
        {"", 32320801, "EXPLORE_COUNT_RECHARGE", 3, true},
        {"error", 32310101, "FAILED_SUPPLY", 0, false},
        // The server sold them and the reply was lost: told, and the counts read again show them.
        {"lose:api/Common/BuySearchCountEX", 32310101, "NETWORK_ERROR", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " " + std::to_string(c.area_id));
        const std::string named = c.scenario;
        // A scenario beginning with "lose:" is passed to the server as a fault; the others are
        // named scenarios, and an empty one means the server's ordinary answers.
        if (named.starts_with("lose:"))
            Serve({}, {"--fault", named});
        else
            Serve(c.scenario[0] ? std::vector<std::string>{c.scenario} : std::vector<std::string>{});
        MainStorySceneManager* scene = OpenScene();
        engine::GameObject* popup = PartAt(scene->gameObject(), "BuySearchCountPopUp");
        ASSERT_NE(popup, nullptr);
        // Exactly the price of one purchase, held in lon alone.
        users->userData->lon = 10;
        users->userData->cash_lon = 0;
        p_search_mode none = Searches(0, 1);
        none.area_id = c.area_id;
        users->p_search_mode_list[c.area_id] = none;
        const r_area search = MasterArea(c.area_id);
        Start(scene, search, Deck({501, 0, 0, 0, 0}));
        Step();
        ASSERT_TRUE(popup->activeSelf());
        // Kept for the failed purchase, which must leave the label as it was.
        const std::string before = TextAt(scene->readyToBattle, "Ticket/Count_Txt");
        failures.clear();
        TouchAt(popup, "CommonPopUp/yes_button");
        if (std::string(c.notice) == "NETWORK_ERROR") {
            // The road's own word, then the reading again.
            ASSERT_TRUE(StepUntil([&] {
                // On the lost reply the count changes only through the later reading, so the wait
                // covers the reported failure and the new count together. Checking after the
                // failure alone would still find 0 searches.
                return failures == std::vector<std::string>{"key:NETWORK_ERROR"} &&
                       users->p_search_mode_list[c.area_id].count == c.count &&
                       engine::HttpClient::Ins().ActiveCount() == 0 && !Waiting();
            }));
            RunSeconds(0.5);
        } else {
            ASSERT_TRUE(StepUntil([&] { return Notice() == world_test::Texts(c.notice); })) << Notice();
        }
        EXPECT_EQ(users->p_search_mode_list[c.area_id].count, c.count);
        EXPECT_FALSE(Waiting()) << "the wait indicator does not outlive the purchase";
        const std::string label = TextAt(scene->readyToBattle, "Ticket/Count_Txt");
        if (c.relabelled) {
            EXPECT_EQ(label, world_test::Texts("[a453ff]COMMON_ENTRY[848dac] " + std::to_string(c.count) +
                                               "REMAINING_LABEL"));
        } else {
            EXPECT_EQ(label, before);
        }
        EXPECT_NE(sm->requestedScene, MainStorySceneManager::kBattleScene) << "a purchase starts no battle";
        if (pm->popupObject)
            TouchAt(pm->popupObject);
        Settle();
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
    }
}

// The purchase popup opened again by a second start, and its yes sent a second purchase while the first
// was on its way.
TEST_F(MainStoryBattleTest, ASecondSearchPurchaseWhileOneIsOnItsWaySendsNothing) {
    Serve();
    OpenScene();
    int answered = 0;
    engine::Coroutine first =
        missions->StartCoroutine(missions->CoBuySearchModeCount(32310101, [&] { ++answered; }));
    // Both purchases start before a frame passes, so the second meets the first still unanswered.
    // It is expected to finish by itself without sending and without running its callback, which
    // is why answered stays at 1.
    engine::Coroutine second =
        missions->StartCoroutine(missions->CoBuySearchModeCount(32310101, [&] { ++answered; }));
    Step();
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 1u);
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone(); }));
    EXPECT_EQ(answered, 1);
    if (pm->popupObject)
        TouchAt(pm->popupObject);
    Settle();
    // Answered, entries can be bought again (another area's: the server sells each area's once).
    engine::Coroutine again =
        missions->StartCoroutine(missions->CoBuySearchModeCount(32310201, [&] { ++answered; }));
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }));
    // The count reaches 2 only if the first purchase's answer lifted the block; had it stayed,
    // this one would have finished without its callback.
    EXPECT_EQ(answered, 2);
}

TEST_F(MainStoryBattleTest, AFirstClearOfTheContinentsLastAreaLandsOnTheTagsEvenWithTheAreaStillReadied) {
    struct Case {
        const char* name;
        bool stillReadied;
    } const cases[] = {{"the result cleared the ready area", false}, {"the ready area left behind", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the normal mode in the loaded tables. With endState 2 and no next area chosen, this
        // is the return that lands on the continent tags.
        const r_area last = MasterArea(32110802);
        missions->LastPlayedMainStoryAreaInfo = last;
        missions->clickNextArea = false;
        missions->endState = 2;
        sm->s_beforeScene = MainStorySceneManager::kBattleScene;
        if (c.stillReadied) {
            // An area still readied could lead the scene to its ready screen. The return from the
            // first clear has to win and also drop the leftover.
            BattleDataManager::Ins()->readyArea = last;
        } else {
            // BattleDataManager outlives the scene, so the ready area is cleared explicitly and
            // not assumed empty.
            BattleDataManager::Ins()->readyArea.reset();
        }
        MainStorySceneManager* scene = OpenScene();
        EXPECT_EQ(scene->state, MainStorySceneState::CONTINENT);
        EXPECT_TRUE(scene->continentPanelCtr->gameObject()->activeSelf());
        EXPECT_EQ(scene->stationPanelCtr->GetDifficult(), Type::STORY_HARD)
            << "the station map waits in hard mode";
        EXPECT_FALSE(BattleDataManager::Ins()->readyArea.has_value());
        // The last played area is used up by the landing, so opening the scene later does not
        // repeat the return.
        EXPECT_FALSE(missions->LastPlayedMainStoryAreaInfo.has_value());
    }
}

// Neither endState nor the next-area choice is set here: the search type of the fought area leads
// to the search map, as in the first case of the plan's table.
TEST_F(MainStoryBattleTest, BackFromASearchBattleOpensTheSearchMap) {
    missions->LastPlayedMainStoryAreaInfo = MasterArea(32310101);
    sm->s_beforeScene = MainStorySceneManager::kBattleScene;
    MainStorySceneManager* scene = OpenScene();
    EXPECT_EQ(scene->state, MainStorySceneState::SEARCH_MODE);
    EXPECT_TRUE(scene->stationPanelCtr->GetSearchState());
}

}  // namespace
