// The exploration page over the lobby (the simulator room and the lost library) and the day-of-week
// site pages: the cells' lock, new and clear rule as a table, the entries left, the reward strip, an
// area's way to the ready screen through the server's check, and the site pages' open days, entries,
// stage locks and back action.
#include <gtest/gtest.h>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "data/TextTranslator.h"
#include "engine/core/Template.h"
#include "units/UnitDataManager.h"
#include "world/explore/DungeonSitePage.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/explore/PF_GetInventoryItemRewards_Ctr.h"
#include "world/map/StageItemCtr.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::AreaRow;
using world_test::Json;

// Item ids expected in the simulator room's reward strip, in the order in which its areas first
// name them.
constexpr int kDrinkS = 20001, kSkillBook = 20003;

// Builds the player's daily row the way the server sends it, with numbers as strings and eight
// numbered pairs of columns. The position in counts selects the quest: 0 is the simulator room, 1
// the lost library, and 2 to 4 the three sites. A 2 at index 3 therefore becomes quest04_id
// "362102" with quest04_count "2".
Json DailyQuest(std::array<int, 5> counts) {
    Json row = {{"player_uid", "7"}, {"reset_time", "2026-12-31 00:00:00"}};
    const int ids[] = {352101, 352102, 362101, 362102, 362103, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        row["quest0" + std::to_string(i + 1) + "_id"] = std::to_string(ids[i]);
        // Only five counts are passed in, so the last three columns must not index the array; they
        // are 0 like their ids.
        row["quest0" + std::to_string(i + 1) + "_count"] = std::to_string(i < 5 ? counts[i] : 0);
    }
    return row;
}

Json Completes(std::vector<int> ids) {
    // Starting from an explicit array keeps an empty list of ids an empty array; a default Json
    // value would be null.
    Json rows = Json::array();
    for (int id : ids)
        rows.push_back({{"player_uid", "7"}, {"area_id", std::to_string(id)}});
    return rows;
}

class ExplorePagesTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        engine::GameObject::Create("UI Root");
        daily = ExploreDataManager::Ins();
    }
    // Hands both tables over by name through the users' handoff, so the tests use the same
    // entrance as received data and don't write into the manager. The cases of a table rely on
    // each call replacing the records of the one before.
    void Daily(std::array<int, 5> counts, std::vector<int> recorded) {
        users->handoff.at("p_daily_quest")(DailyQuest(counts));
        users->handoff.at("p_daily_complete")(Completes(std::move(recorded)));
    }
    const r_area& AreaById(int id) {
        for (const r_area& a : InitGameManager::Ins()->data_r_area_list) {
            if (a.area_id == id)
                return a;
        }
        ADD_FAILURE() << id;
        // The function returns a reference, so the fallback row has to outlive the call. The
        // failure is recorded above, and the test goes on with an empty area.
        static const r_area none;
        return none;
    }
    ExploreDataManager* daily = nullptr;
};

// A later area is open when the player's level reaches its need and its own id is recorded: level
// 9 with the record and level 10 without it both stay locked. Clearing is read differently too:
// the first area counts as cleared once the next one is recorded, and its own row with mission 1
// done doesn't count, while the later area does go by its own row.
TEST_F(ExplorePagesTest, ACellOpensByLevelAndRecordAndTheFirstIsAlwaysOpen) {
    auto cellTemplate = PrefabManager::LoadTemplate("Prefab/P_Explore/pf_DailyList");
    ASSERT_NE(cellTemplate, nullptr);
    struct Case {
        const char* name;
        int area;
        int level;
        std::vector<int> recorded;
        // No value means that no area row is handed over at all, which is a different input from a
        // row holding 0. Both must read as not cleared.
        std::optional<int> mission1;  // the player's area row
        bool locked, fresh, cleared;
    } const cases[] = {
        // 35210111 is the first of its station: open whatever the level and the record.
        {"first, nothing recorded", 35210111, 1, {}, std::nullopt, false, false, false},
        {"first, the next recorded", 35210111, 1, {35210112}, std::nullopt, false, false, true},
        {"first, cleared by its own row only", 35210111, 10, {35210111}, 1, false, false, false},
        // 35210112 needs level 10 and its own id recorded.
        {"later, recorded, level short", 35210112, 9, {35210112}, std::nullopt, true, false, false},
        {"later, level enough, not recorded", 35210112, 10, {}, std::nullopt, true, false, false},
        {"later, open, no row", 35210112, 10, {35210112}, std::nullopt, false, true, false},
        {"later, open, not cleared", 35210112, 10, {35210112}, 0, false, true, false},
        {"later, open, cleared", 35210112, 10, {35210112}, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        users->userData->player_level = c.level;
        Daily({0, 0, 0, 0, 0}, c.recorded);
        Json rows = Json::array();
        if (c.mission1)
            rows.push_back(AreaRow(0, 322101, c.area, *c.mission1));
        HandProgress(rows);
        engine::GameObject* cell = engine::Instantiate(*cellTemplate);
        auto* ctr = cell->AddComponent<pf_DailyList_Ctr>();
        ctr->Init_PF_DailyList(AreaById(c.area));
        EXPECT_EQ(ctr->Locked(), c.locked);
        // Being open and not cleared is not enough for the new mark: the first area shows neither
        // mark in that state, while the later area shows it.
        EXPECT_EQ(world::Shown(ctr->newMark), c.fresh);
        EXPECT_EQ(world::Shown(ctr->clearMark), c.cleared);
        // The first reward depends on clearing alone, so a locked cell shows it as well.
        EXPECT_EQ(world::Shown(ctr->firstReward), !c.cleared);
        engine::Destroy(cell);
    }
}

// The decoration appears from grade 2 and the other panel at grade 3. Three rows are needed to
// tell the two steps apart, since grade 2 has the decoration but still the first panel.
TEST_F(ExplorePagesTest, ACellIsDecoratedByItsGrade) {
    auto cellTemplate = PrefabManager::LoadTemplate("Prefab/P_Explore/pf_DailyList");
    struct Case {
        int area;
        const char* rating;
        const char* panel;
        bool deco;
    } const cases[] = {{35210111, "COMMON_GRADE_01", "episode_panel_1", false},
                       {35210112, "COMMON_GRADE_02", "episode_panel_1", true},
                       {35210113, "COMMON_GRADE_03", "episode_panel_2", true}};
    for (const Case& c : cases) {
        engine::GameObject* cell = engine::Instantiate(*cellTemplate);
        auto* ctr = cell->AddComponent<pf_DailyList_Ctr>();
        ctr->Init_PF_DailyList(AreaById(c.area));
        EXPECT_EQ(ctr->ratingLabel->text(), TextTranslator::GetText(c.rating));
        EXPECT_EQ(ctr->backSpr->spriteName(), c.panel);
        EXPECT_EQ(world::Shown(ctr->deco->gameObject()), c.deco);
    }
    // A grade of 0 or above 5 keeps the template's look.
    r_area odd = AreaById(35210111);
    // Only the id changes, and that is enough, because the grade is taken from its last digit:
    // 35210111 gives 1 and 35210110 gives 0.
    odd.area_id = 35210110;
    engine::GameObject* cell = engine::Instantiate(*cellTemplate);
    auto* ctr = cell->AddComponent<pf_DailyList_Ctr>();
    ctr->Init_PF_DailyList(odd);
    EXPECT_EQ(ctr->ratingLabel->text(), "");
    EXPECT_FALSE(world::Shown(ctr->deco->gameObject()));
}

// One page object serves both kinds. It is opened on the simulator room and then switched to the
// lost library, and the list, the count and the state must all follow. The reward strip has six
// places: the distinct drops come first and the rest are filled with 0.
TEST_F(ExplorePagesTest, APageListsItsAreasEntriesAndRewards) {
    Daily({1, 3, 0, 0, 0}, {35210111});
    ExploreScene_Manager* page = ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ExploreScene_Manager::instance, page);
    EXPECT_EQ(page->gameObject()->name(), "PF_Explore(Clone)");
    EXPECT_EQ(sm->popupState, ScenePopupState::EXPLORE);
    SimulatorRoom_Page_Ctr* room = page->simulatorRoom_Page_Ctr;
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->gameObject()->activeSelf());
    // Both sub-pages exist from the opening on, and only the chosen one is active.
    EXPECT_FALSE(page->lostLibrary_Page_Ctr->gameObject()->activeSelf());
    EXPECT_EQ(room->listItems.size(), 3u);
    EXPECT_EQ(room->countLabel->text(), world_test::Texts("[848dac]COMMON_ENTRY [a453ff]2REMAINING_LABEL"))
        << "3 a day, 1 used";
    // Each drop once, in first-seen order; the empty columns give none.
    EXPECT_EQ(room->rewardStrip->shownIds, (std::vector<int>{kDrinkS, kSkillBook, 0, 0, 0, 0}));

    page->explore_Page_Ctr->Change_To_LostLibrary();
    EXPECT_EQ(page->eState, ExplorePageKind::LostLibrary);
    EXPECT_EQ(page->lostLibrary_Page_Ctr->listItems.size(), 2u);
    EXPECT_EQ(page->lostLibrary_Page_Ctr->countLabel->text(),
              world_test::Texts("[848dac]COMMON_ENTRY [a453ff]0REMAINING_LABEL"))
        << "used up: 0 left, and the cells still send the check";
    // The answer belongs to the kind now shown: the library has used 3 of its 3 entries, although
    // the simulator room on the same page still has 2.
    EXPECT_EQ(page->EntriesLeft(), 0);
}

// Follows an area from the touch through the server's check to the ready screen, and then back out
// through the stack of back actions. Each screen puts its own action on top, so the last entry
// always names what a press of the back button would close.
TEST_F(ExplorePagesTest, AnOpenAreaAsksTheServerAndOpensTheReadyScreen) {
    Serve();
    Daily({1, 0, 0, 0, 0}, {35210111, 35210112});
    ExploreScene_Manager* page = ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
    // The back action is looked for only after the page has started, so the test waits for that
    // first.
    ASSERT_TRUE(StepUntil([&] { return page->isStarted; }));
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "ExploreScene_Manager.Click_Back_Button");

    // The second cell is 35210112, a later area, which is open here because its id is among the
    // recorded ones handed over above.
    engine::GameObject* cell = page->simulatorRoom_Page_Ctr->listItems.at(1);
    TouchAt(cell);
    // The touch only sends the check. The ready screen appears after the reply, some steps later.
    ASSERT_TRUE(StepUntil([&] { return world::Shown(page->readyToBattle); }));
    ASSERT_TRUE(page->selectedArea.has_value());
    EXPECT_EQ(page->selectedArea->area_id, 35210112);
    // Asking doesn't use up an entry: 3 a day less the 1 already used still leaves 2.
    EXPECT_EQ(page->EntriesLeft(), 2);
    // The screen is the preparation's ready screen, opened for that area in the normal mode.
    const ReadyToBattleCtr* ready = page->readyToBattle->GetComponent<ReadyToBattleCtr>();
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(ready->area.has_value());
    EXPECT_EQ(ready->area->area_id, 35210112);
    EXPECT_EQ(ready->mode, ReadyMode::NOMAL);
    EXPECT_EQ(sm->BackButtonList.back().name, "ExploreScene_Manager.BattleReadyOff");

    // Back: the ready screen closes, then the page.
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(world::Shown(page->readyToBattle));
    EXPECT_EQ(sm->BackButtonList.back().name, "ExploreScene_Manager.Click_Back_Button");
    // The page object is destroyed during this test. The Ref turns false when that happens,
    // whereas a plain pointer would be left dangling, so it is taken before the page closes.
    engine::Ref<engine::GameObject> object = page->gameObject();
    sm->BackButtonList.back().run(nullptr);
    // The instance and the popup state are released at once, while the object itself stays for its
    // fade. Code that asks whether a page is open must go by the instance and not by the object.
    EXPECT_EQ(ExploreScene_Manager::instance, nullptr);
    EXPECT_EQ(sm->popupState, ScenePopupState::NONE);
    RunSeconds(0.3);
    EXPECT_FALSE(object) << "the page is gone once it has faded";
}

// The page reopened over the lobby by a battle's return left the top bar's back button up with nothing
// behind it once the page had closed.
TEST_F(ExplorePagesTest, ClosingThePageInTheLobbyTakesTheBackButtonWhenNothingIsLeft) {
    Serve();
    Daily({0, 0, 0, 0, 0}, {});
    // A top bar made by hand with just the path to the back button. The parts are put in place
    // before the controller is added, so they are there whenever it looks for them.
    engine::GameObject* bar = engine::GameObject::Create("TopInfo_Moonkindle");
    engine::GameObject* infoSet = engine::GameObject::Create("InfoSet");
    infoSet->transform()->SetParent(bar->transform());
    engine::GameObject* back = engine::GameObject::Create("Backbutton");
    back->transform()->SetParent(infoSet->transform());
    bar->AddComponent<Topinfo_Moonkindle_Ctr>();
    sm->topInfo_Moonkindle = bar;
    // The button is taken away only when both conditions hold: the scene is the lobby and no other
    // back action is left. The second case breaks one condition and the third the other.
    struct Case {
        const char* scene;
        bool otherEntry;  // a screen under the page (the gate page) still holds a back action
        bool shownAfter;
    } const cases[] = {
        {"MainScene", false, false},
        {"MainScene", true, true},
        {"MainStoryScene", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.otherEntry ? ", another entry" : ", nothing else"));
        sm->BackButtonList.clear();
        sm->s_currentScene = c.scene;
        if (c.otherEntry)
            sm->AddBackAction({bar->GetComponent<Topinfo_Moonkindle_Ctr>(), "Below", [](auto*) {}});
        // Every case must start with the button showing, because the first one ends with it
        // hidden.
        Topinfo_Moonkindle_Ctr::Get()->On_BackButton();
        ExploreScene_Manager* page = ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
        ASSERT_TRUE(StepUntil([&] { return page->isStarted; }));
        sm->BackButtonList.back().run(nullptr);
        EXPECT_EQ(back->activeSelf(), c.shownAfter);
        // The page may remove its own entry only. With a screen below it, that screen's entry has
        // to remain.
        EXPECT_EQ(sm->BackButtonList.size(), c.otherEntry ? 1u : 0u);
        // Gives the closed page time to fade out before the next case opens a new one.
        RunSeconds(0.3);
    }
}

// The exploration start loaded the battle scene whatever the battle entry answered; only an accepted
// entry starts the battle now, and a refusal says so. Pressed on the ready screen's start button:
// replies that cannot be read are offered again with the first send's key, then given up on, and the
// player is read again, so the capsules show what the server charged.
TEST_F(ExplorePagesTest, OnlyAnAcceptedBattleEntryStartsTheBattle) {
    // The server holds 60 capsules; the area costs 4. The simulator room is open to a player who has
    // cleared the stages that open it (`stage_cleared`). The accepted road goes last: it leaves for
    // the battle scene.
    const world_test::EntryRoad roads[] = {
        {"refused", "entry_refused,stage_cleared", "", 0, "POPUP_ERROR", false, 60},
        {"no reward rows", "entry_no_rows,stage_cleared", "", 0, "POPUP_ERROR", false, 60},
        {"unreadable after the server charged", "stage_cleared",
         "garble:api/Battle/PreviousWork_inBattleEX:3", 2, "NETWORK_ERROR", false, 56},
        {"accepted", "stage_cleared", "", 0, "", true, 56}};
    // The deck below refers to this unit by its unit_uid, 501, and not by its unit_id.
    p_unit owned;
    owned.unit_uid = 501;
    owned.unit_id = 110001;
    // The preparation reaches the exploration page through these two hooks: one tells it whether a
    // page is open, and the other passes the chosen area and deck on as a BATTLE_START
    // notification. Without them the start button would have no way to the exploration's battle
    // entry.
    PrepServices::Ins().explorePageOpen = [] { return ExploreScene_Manager::instance != nullptr; };
    PrepServices::Ins().exploreBattleStart = [](const r_area& area, const p_deck& deck) {
        ExploreEventManager::Ins()->PostNotification(ExploreEventType::BATTLE_START, nullptr, {area, deck});
    };
    for (const world_test::EntryRoad& road : roads) {
        SCOPED_TRACE(road.name);
        ServeRoad(road);
        // Cleared for each road, because the checks below read the requested scene and must not
        // see a request left from before.
        sm->requestedScene.clear();
        users->userData->power_capsule = 60;
        // A reading of the player replaces the units with the server's.
        UnitDataManager::Ins()->p_Unit_List = {owned};
        Daily({1, 0, 0, 0, 0}, {35210111});
        ExploreScene_Manager* page = ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
        ASSERT_TRUE(StepUntil([&] { return page->isStarted; }));
        TouchAt(page->simulatorRoom_Page_Ctr->listItems.at(0));
        ASSERT_TRUE(StepUntil([&] { return world::Shown(page->readyToBattle); }));
        Step(2);
        // Opening the page and touching the cell come first; from here on the list holds only what
        // the battle entry reports.
        failures.clear();
        std::vector<std::string> keys;
        // Runs for every call that ends, so the path filter keeps the player's reading and the
        // area check out of the list. The battle_time value serves as the key by which sends of
        // the same entry are recognised.
        ServerCallHooks::Ins().ended = [&keys](const ServerCall& call, const ServerCallResult&) {
            if (call.path == "api/Battle/PreviousWork_inBattleEX")
                keys.push_back(call.form.value("battle_time", ""));
        };
        auto* ready = page->readyToBattle->GetComponent<ReadyToBattleCtr>();
        ASSERT_NE(ready, nullptr);
        ready->selectedDeck.deck_no = 1;
        ready->selectedDeck.slot = {501, 0, 0, 0, 0};
        ASSERT_TRUE(ready->area.has_value());
        ready->ClickBattleStartButton(ready->GetBattleStartButtonTrn());
        // A fatal assertion inside a helper leaves only the helper, so the wrapper is needed to
        // stop this test as well. The callback runs while the popup is handled and checks that no
        // battle starts before an answer is accepted.
        ASSERT_NO_FATAL_FAILURE(TouchTheNetworkPopup(road.touches, [&] {
            EXPECT_NE(sm->requestedScene, SceneManager::S_BATTLE_SCENE) << "nothing starts meanwhile";
        }));
        // The first send plus one for each touch: the unreadable road has 2 touches and so 3
        // sends, which is also the number of replies the fault spoils. Waiting for no active
        // request as well lets the follow-up calls finish.
        ASSERT_TRUE(StepUntil([&] {
            return static_cast<int>(keys.size()) == road.touches + 1 &&
                   engine::HttpClient::Ins().ActiveCount() == 0;
        }));
        // The wait above is already met at the expected number of sends. The extra second gives an
        // unwanted further send time to show up in the count below.
        RunSeconds(1.0);
        EXPECT_EQ(static_cast<int>(keys.size()), road.touches + 1)
            << "sent once, and again only when touched";
        for (const std::string& key : keys)
            EXPECT_EQ(key, keys.front()) << "every send carries the first send's key";
        EXPECT_EQ(sm->requestedScene == SceneManager::S_BATTLE_SCENE, road.starts);
        ExpectTold(road.told);
        EXPECT_EQ(pm->popupObject2.get(), nullptr) << "no network popup left";
        if (!road.starts) {
            EXPECT_TRUE(world::Shown(page->readyToBattle)) << "the start button is back";
            // Refused entries leave the 60 as they were. On the unreadable road the client must
            // show 56, that is 60 less the area's 4, although no reply told it so; the figure
            // comes from reading the player again.
            EXPECT_EQ(users->userData->power_capsule, road.capsules);
        } else {
            // The server charged once.
            ASSERT_NO_FATAL_FAILURE(ReadThePlayer());
            EXPECT_EQ(users->userData->power_capsule, road.capsules);
        }
        // The hook holds a reference to keys, which ends with this pass of the loop, so it has to
        // be removed before then.
        ServerCallHooks::Ins().ended = nullptr;
        page->Click_Back_Button(nullptr);
        RunSeconds(0.5);
        // Requests are dropped while their server still runs; the next road starts a server of its
        // own.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
    }
    // The hooks sit in a shared object, so they are emptied for the tests that follow.
    PrepServices::Ins().explorePageOpen = {};
    PrepServices::Ins().exploreBattleStart = {};
}

// Each press that asks the server, made again while its call is on its way (a second late): the
// area's cell asks its entry check once, the ready screen's start sends its entry once, and a start
// pressed after the accepted entry, while the battle loads, sends nothing more.
TEST_F(ExplorePagesTest, APressAgainWhileItsCallIsOnItsWaySendsNothingMore) {
    const struct {
        const char* name;
        const char* path;
        bool atTheStart;  // the ready screen's start pressed again, else the area's cell
    } cases[] = {
        {"the area's cell", "api/Mission/Check_p_daily_questEX", false},
        {"the ready screen's start", "api/Battle/PreviousWork_inBattleEX", true},
    };
    p_unit owned;
    owned.unit_uid = 501;
    owned.unit_id = 110001;
    PrepServices::Ins().explorePageOpen = [] { return ExploreScene_Manager::instance != nullptr; };
    PrepServices::Ins().exploreBattleStart = [](const r_area& area, const p_deck& deck) {
        ExploreEventManager::Ins()->PostNotification(ExploreEventType::BATTLE_START, nullptr, {area, deck});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the path under test is slowed. In the second case the area's check therefore
        // answers at normal speed, and the delay falls on the battle entry alone.
        Serve({"stage_cleared"}, {"--fault", std::string("slow:") + c.path});
        sm->requestedScene.clear();
        users->userData->power_capsule = 60;
        UnitDataManager::Ins()->p_Unit_List = {owned};
        Daily({1, 0, 0, 0, 0}, {35210111});
        int posts = 0;
        // The path is copied into the hook as a string, while posts is held by reference and must
        // stay alive until the hook is removed at the end of the pass.
        ServerCallHooks::Ins().ended = [&posts, path = std::string(c.path)](const ServerCall& call,
                                                                            const ServerCallResult&) {
            // The comparison adds 1 for a matching call and 0 for another one.
            posts += call.path == path;
        };
        ExploreScene_Manager* page = ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
        ASSERT_TRUE(StepUntil([&] { return page->isStarted; }));
        engine::GameObject* cell = page->simulatorRoom_Page_Ctr->listItems.at(0);
        TouchAt(cell);
        if (!c.atTheStart) {
            // The second touch must come while the first call is under way. Touching again at once
            // could test two presses before any send, which is another situation.
            ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() > 0; }));
            TouchAt(cell);
        }
        // Reached in both cases: the ignored second touch must not keep the first one's reply from
        // opening the ready screen.
        ASSERT_TRUE(StepUntil([&] { return world::Shown(page->readyToBattle); }));
        Step(2);
        if (c.atTheStart) {
            auto* ready = page->readyToBattle->GetComponent<ReadyToBattleCtr>();
            ASSERT_NE(ready, nullptr);
            ready->selectedDeck.deck_no = 1;
            ready->selectedDeck.slot = {501, 0, 0, 0, 0};
            ready->ClickBattleStartButton(ready->GetBattleStartButtonTrn());
            ASSERT_TRUE(StepUntil([] { return engine::HttpClient::Ins().ActiveCount() > 0; }));
            ready->ClickBattleStartButton(ready->GetBattleStartButtonTrn());
            // Once the entry is accepted no request is active any more, so the third press needs a
            // guard that lasts beyond the call itself. It is made here, with the battle scene
            // already requested.
            ASSERT_TRUE(StepUntil([&] { return sm->requestedScene == SceneManager::S_BATTLE_SCENE; }));
            ready->ClickBattleStartButton(ready->GetBattleStartButtonTrn());
        }
        // The wait accepts one send or more, so a surplus send doesn't end in a timeout. It is the
        // exact count after another second that reports it.
        ASSERT_TRUE(StepUntil([&] { return posts >= 1 && engine::HttpClient::Ins().ActiveCount() == 0; }));
        RunSeconds(1.0);
        EXPECT_EQ(posts, 1);
        ServerCallHooks::Ins().ended = nullptr;
        page->Click_Back_Button(nullptr);
        RunSeconds(0.5);
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
    }
    PrepServices::Ins().explorePageOpen = {};
    PrepServices::Ins().exploreBattleStart = {};
}

// The page has no entries left by its own count either, 3 of 3 being used, yet an open cell still
// asks and the refusal comes from the server. A locked cell differs: it doesn't send anything.
TEST_F(ExplorePagesTest, ARefusedEntryKeepsTheReadyScreenClosed) {
    Serve({"daily_used"});
    Daily({3, 0, 0, 0, 0}, {35210111});
    ExploreScene_Manager* page = ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
    ASSERT_TRUE(StepUntil([&] { return page->isStarted; }));
    // The third cell is 35210113, whose id is not among the recorded ones.
    engine::GameObject* locked = page->simulatorRoom_Page_Ctr->listItems.at(2);
    TouchAt(locked);
    Step();
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 0) << "a locked cell asks nothing";
    TouchAt(page->simulatorRoom_Page_Ctr->listItems.at(0));
    ASSERT_TRUE(StepUntil([&] { return !failures.empty(); }));
    Step(2);
    // The whole list is compared, so a second message, for example one left by the locked cell,
    // would fail here too.
    EXPECT_EQ(failures, (std::vector<std::string>{"key:POPUP_TODAY_USE_ALL_TIMES"}));
    EXPECT_FALSE(world::Shown(page->readyToBattle));
}

// ---- the site pages ----

class SitePagesTest : public ExplorePagesTest {
  protected:
    void SetUp() override {
        ExplorePagesTest::SetUp();
        // The list item is the dungeon page's; a plain widget of its own stands in here.
        PrefabManager::Ins()->PF_Dungeon_List = engine::Template::Parse(
            Json{{"name", "pf_Dungeon_List"},
                 {"components",
                  Json::array({{{"class", "UIWidget"}, {"fields", {{"width", 600}, {"height", 120}}}}})}},
            "pf_Dungeon_List", "test");
        SitePageHooks::Ins() = {};
        // Each item is named after its stage id, which lets Items and the closed list read back
        // which stages were made. This depends on an item being initialised before it is closed,
        // since closeListItem records the name.
        SitePageHooks::Ins().initListItem = [](engine::GameObject* item, const r_dungeon& stage, auto) {
            item->SetName(std::to_string(stage.dungeon_id));
        };
        SitePageHooks::Ins().closeListItem = [this](engine::GameObject* item) {
            closed.push_back(item->name());
        };
        SitePageHooks::Ins().returnToMap = [this] { ++returns; };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they must be gone before it is destroyed.
        SitePageHooks::Ins() = {};
        ExplorePagesTest::TearDown();
    }
    template <class Page>
    Page* MakePage(const std::string& site) {
        // The smallest layout with the parts that the tests read: three labels on the board, and a
        // scroll view holding a table. The scroll view and the table carry the site's name, so the
        // site passed in has to match the page class.
        const Json layout = {
            {"name", site + "_Page"},
            {"components", Json::array({{{"class", "UIPanel"}}})},
            {"children",
             Json::array(
                 {{{"name", "Board_Texture"},
                   {"components", Json::array({{{"class", "UISprite"}}})},
                   {"children",
                    Json::array({
                        {{"name", "Dungeon_Name_Spr"},
                         {"children",
                          Json::array({{{"name", "Dungeon_Name_Label"},
                                        {"components", Json::array({{{"class", "UILabel"}}})}}})}},
                        {{"name", "Dungeon_Open_Spr"},
                         {"children",
                          Json::array({{{"name", "Dungeon_Open_Label"},
                                        {"components", Json::array({{{"class", "UILabel"}}})}}})}},
                        {{"name", "Dungeon_Count_Spr"},
                         {"children",
                          Json::array({{{"name", "Dungeon_Count_Label"},
                                        {"components", Json::array({{{"class", "UILabel"}}})}}})}},
                    })}},
                  {{"name", site + "_Scroll View"},
                   {"components", Json::array({{{"class", "UIPanel"}}, {{"class", "UIScrollView"}}})},
                   {"children", Json::array({{{"name", site + "_Table"},
                                              {"components", Json::array({{{"class", "UITable"}}})}}})}}})}};
        auto t = engine::Template::Parse(layout, site, "test");
        engine::GameObject* go = engine::Instantiate(*t);
        return go->AddComponent<Page>();
    }
    // Unlike AreaById, this records no failure for an unknown id. The caller gets an empty quest,
    // and a wrong id shows only in the page's texts and items.
    const r_quest& Quest(int id) {
        for (const r_quest& q : InitGameManager::Ins()->data_r_quest_list) {
            if (q.quest_id == id)
                return q;
        }
        static const r_quest none;
        return none;
    }
    // The names come in the list's own order, so the comparisons check the sorting as well as the
    // contents.
    std::vector<std::string> Items(const DungeonSitePage& page) {
        std::vector<std::string> names;
        for (engine::GameObject* item : page.listItems)
            names.push_back(item->name());
        return names;
    }
    std::vector<std::string> closed;
    int returns = 0;
};

TEST_F(SitePagesTest, APageShowsItsDaysEntriesAndLockedStages) {
    // Index 3 belongs to quest 362102, the water source: 5 a day less 2 gives the 3 expected
    // below. The recorded stage is the first of the site.
    Daily({0, 0, 0, 2, 0}, {36210201});
    auto* page = MakePage<WaterSource_Page_Ctr>("WaterSource");
    // Read before Init is called: the entries are filled in when the component is added, without
    // waiting for a quest.
    EXPECT_EQ(page->countLabel->text(), world_test::Texts("[848dac]COMMON_ENTRY [a453ff]3REMAINING_LABEL"))
        << "5 a day, 2 used";
    page->Init_WaterSource_Page(Quest(362102));
    EXPECT_EQ(page->nameLabel->text(), "수원지");
    EXPECT_EQ(page->openDayLabel->text(), world_test::Texts("[a453ff]TUESDAY/FRIDAY [848dac] OPEN"));
    // This kind of page lists the locked stages as well, in ascending order, and marks them
    // through closeListItem. The simple pages further down leave them out.
    EXPECT_EQ(Items(*page), (std::vector<std::string>{"36210201", "36210202", "36210203"}));
    EXPECT_EQ(closed, (std::vector<std::string>{"36210203"}))
        << "the first stage cleared opens the second only";
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "WaterSource.Close_Page");

    // Back: the page returns to the map, fades and drops its items.
    sm->BackButtonList.back().run(nullptr);
    // The map is told at once, before the fade has run.
    EXPECT_EQ(returns, 1);
    RunSeconds(0.3);
    // The page is switched off and kept, unlike the exploration page, which is destroyed. It can
    // be opened again later, so its items have to be dropped.
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_TRUE(page->listItems.empty());
}

// The open days read as the weekdays' bare keys ("TUESDAY/FRIDAY"): the sample texts had no row for them.
TEST_F(SitePagesTest, TheOpenDaysAreWordsOfTheTextTable) {
    // GetText gives the key itself back when the table has no row for it, so a result that differs
    // from the key proves that there is one.
    for (const char* day : {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"})
        EXPECT_NE(TextTranslator::GetText(day), day);
    auto* page = MakePage<WaterSource_Page_Ctr>("WaterSource");
    page->Init_WaterSource_Page(Quest(362102));
    EXPECT_EQ(page->openDayLabel->text().find("TUESDAY"), std::string::npos) << page->openDayLabel->text();
}

// The stages simply stood in their table; they come in one after another, as a grid's items do.
TEST_F(SitePagesTest, TheStagesComeInOneAfterAnother) {
    // With the first two stages recorded, all three are open.
    Daily({0, 0, 0, 0, 0}, {36210201, 36210202});
    auto* page = MakePage<WaterSource_Page_Ctr>("WaterSource");
    // As under the UI root, whose scale brings the screen to about two world units high.
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->transform()->SetLocalScale({0.002f, 0.002f, 0.002f});
    page->transform()->SetParent(root->transform(), false);
    page->Init_WaterSource_Page(Quest(362102));
    ASSERT_EQ(page->listItems.size(), 3u);
    auto alphas = [&] {
        std::vector<float> seen;
        for (engine::GameObject* item : page->listItems)
            seen.push_back(item->GetComponent<engine::UIWidget>()->alpha());
        return seen;
    };
    // Checked before any time passes: the items must be hidden from the moment they are made, or
    // they would flash up for a frame before their entrance.
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0})) << "hidden for their entrance";
    // A moment short enough to fall inside the staggered entrance. The first item has begun and
    // the third has not; the second is not checked, as it may be on either side.
    RunSeconds(0.05);
    const std::vector<float> midway = alphas();
    EXPECT_GT(midway[0], 0) << "the first has started";
    EXPECT_EQ(midway[2], 0) << "the last waits its turn";
    RunSeconds(1.0);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1}));
}

// The count is the 5 entries a day less those used, held at 0: 7 used would give -2 and must still
// show 0. The same page is reused for all cases, which shows that each opening reads the count
// anew and doesn't keep the one from its creation.
TEST_F(SitePagesTest, TheEntriesAreCountedAtEveryOpeningAndNeverBelowZero) {
    struct Case {
        int used;
        const char* left;
    } const cases[] = {{0, "5"}, {5, "0"}, {7, "0"}};
    auto* page = MakePage<WaterSource_Page_Ctr>("WaterSource");
    for (const Case& c : cases) {
        Daily({0, 0, 0, c.used, 0}, {});
        // Closing leaves the page inactive once it has faded, so it must be switched on again
        // before Init.
        page->gameObject()->SetActive(true);
        page->Init_WaterSource_Page(Quest(362102));
        EXPECT_EQ(page->countLabel->text(), world_test::Texts(std::string("[848dac]COMMON_ENTRY [a453ff]") +
                                                              c.left + "REMAINING_LABEL"))
            << c.used << " used";
        page->Close_Page(nullptr);
        // Lets the closing finish before the next case opens the same page, so that the two don't
        // overlap.
        RunSeconds(0.3);
    }
}

TEST_F(SitePagesTest, TheDungeonPagesObjectsGetTheirSitesByContinent) {
    engine::GameObject* page = engine::GameObject::Create("Plateau_Page");
    DungeonSitePage* site = DungeonSitePage::OnPage(page, 2);
    ASSERT_NE(dynamic_cast<Plateau_Page_Ctr*>(site), nullptr);
    // OnPage can be called again for the same object: it returns the component that is already
    // there and doesn't add a second one.
    EXPECT_EQ(DungeonSitePage::OnPage(page, 2), site) << "made once";
    // Continent 3 has no site page, and a null object gives null as well, so callers have to
    // expect a null result.
    EXPECT_EQ(DungeonSitePage::OnPage(engine::GameObject::Create("Sun_Site_Page"), 3), nullptr);
    EXPECT_EQ(DungeonSitePage::OnPage(nullptr, 0), nullptr);
}

// The recorded stage 36210101 puts 36210102 within reach, and the list runs from the highest id
// down. Locked stages are left out altogether, which is why nothing is passed to closeListItem.
TEST_F(SitePagesTest, TheSimplePagesListOnlyStagesWithinReachNewestFirst) {
    Daily({0, 0, 0, 0, 0}, {36210101});
    auto* page = MakePage<Sun_Site_Page_Ctr>("Sun_Site");
    page->Init_SunSite_Page(Quest(362101));
    EXPECT_EQ(Items(*page), (std::vector<std::string>{"36210102", "36210101"}));
    EXPECT_TRUE(closed.empty());
}

}  // namespace

namespace {

class StageRowTest : public world_test::WorldFixture {};

TEST_F(StageRowTest, TheBossBackgroundIsForBossOneOnlyAndTheLabelsWaitForInit) {
    // A boss value of 2 keeps the plain panel, so the check has to be for exactly 1 and not for
    // any value other than 0.
    struct Case {
        int boss;
        int isNew;
        const char* background;
    } const cases[] = {{1, 1, "stage_panel2"}, {2, 0, "stage_panel"}, {0, 0, "stage_panel"}};
    for (const Case& c : cases) {
        engine::GameObject* row = engine::GameObject::Create("Stage");
        row->AddComponent<engine::UISprite>()->SetSpriteName("stage_panel");
        engine::GameObject* title = engine::GameObject::Create("StageTitle", row->transform());
        engine::GameObject::Create("Label", title->transform())->AddComponent<engine::UILabel>();
        engine::GameObject* notice = engine::GameObject::Create("NoticeLabel", row->transform());
        engine::GameObject::Create("ClearLabel", notice->transform());
        engine::GameObject::Create("NewLabel", notice->transform());
        auto* stage = row->AddComponent<StageItemCtr>();
        // Lets the component go through its first frames without data, so that an early write to
        // the label would be seen.
        Step(2);
        EXPECT_EQ(TextAt(row, "StageTitle/Label"), "") << "nothing before Init";
        r_area area;
        area.area_name = "1-1";
        area.is_boss = c.boss;
        int clicked = 0;
        // The one flag drives both labels: any value other than 0 shows the new label and hides
        // the clear label, and 0 does the opposite. The callback is what the row runs when it is
        // touched.
        stage->Init(area, c.isNew, [&](const r_area&) { ++clicked; });
        Step();
        EXPECT_EQ(TextAt(row, "StageTitle/Label"), "1-1");
        EXPECT_EQ(row->GetComponent<engine::UISprite>()->spriteName(), c.background) << c.boss;
        EXPECT_EQ(PartAt(row, "NoticeLabel/NewLabel")->activeSelf(), c.isNew != 0);
        EXPECT_EQ(PartAt(row, "NoticeLabel/ClearLabel")->activeSelf(), c.isNew == 0);
        TouchAt(row);
        // Exactly one call for one touch: a handler attached twice would count 2.
        EXPECT_EQ(clicked, 1);
    }
}

}  // namespace
