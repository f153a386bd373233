// The story book's calls against the development server: what each takes from a reply, the popup a
// refusal shows, and the episode a unit can open.
#include <gtest/gtest.h>

#include "units/InvenDataManager.h"
#include "world/story/StoryBookDataManager.h"
#include "world/tests/WorldTestSupport.h"

namespace {

class StoryBookCallsTest : public world_test::WorldFixture {
  protected:
    StoryBookDataManager* data() { return StoryBookDataManager::Ins(); }
    // Runs one of the manager's coroutines to its end by stepping frames, so the lines after a Run
    // see its finished effects. A coroutine that does not finish fails the test, but the assertion
    // leaves only this helper and the test body goes on.
    void Run(engine::Routine routine) {
        engine::Coroutine c = data()->StartCoroutine(std::move(routine));
        ASSERT_TRUE(StepUntil([&] { return c.IsDone(); }));
    }
};

// A sub-story reward whose answer was lost said nothing, though the server may have paid it.
TEST_F(StoryBookCallsTest, ALostSubStoryRewardIsTold) {
    // The server runs without a scenario; the fault makes it lose the answer to this one path, so
    // the client has to report a network error and not a refusal.
    Serve({}, {"--fault", "lose:api/StoryBook/Check_sub_story_rewardEx"});
    failures.clear();
    Run(data()->Check_sub_story_reward(9901));
    EXPECT_EQ(failures, (std::vector<std::string>{"key:NETWORK_ERROR"}));
}

// Each row gets its own server, so one case's scenario cannot reach into the next. The two lists
// are emptied first, which turns "changes nothing" into "still empty", for the granted calls as
// well as for the refused ones.
TEST_F(StoryBookCallsTest, EachCallShowsItsRefusalAndChangesNothing) {
    struct Case {
        const char* name;
        const char* scenario;
        // Holds the making of the routine, not the routine itself: the table is built once, and
        // each call starts only after its own server is up.
        std::function<engine::Routine(StoryBookDataManager*)> call;
        std::vector<std::string> popups;
    } const cases[] = {
        {"renew date", "", [](auto* m) { return m->Renew_character_story_getDate(11000101, 501); }, {}},
        {"renew date refused",
         "error",
         [](auto* m) { return m->Renew_character_story_getDate(11000101, 501); },
         {"key:POPUP_ERROR"}},
        {"affinity update refused",
         "error",
         [](auto* m) { return m->Update_character_affinity(110001); },
         {"key:POPUP_ERROR"}},
        {"affinity list refused",
         "error",
         [](auto* m) { return m->Get_p_character_affinity(); },
         {"key:POPUP_ERROR"}},
        // 3101011: the side story of area 32110101, which the server's player holds.
        {"sub-story reward", "", [](auto* m) { return m->Check_sub_story_reward(3101011); }, {}},
        {"sub-story reward -1",
         "error",
         [](auto* m) { return m->Check_sub_story_reward(9901); },
         {"key:POPUP_ERROR"}},
        {"sub-story reward -2",
         "reward_taken",
         [](auto* m) { return m->Check_sub_story_reward(9901); },
         {"key:POPUP_ERROR"}},
        {"opened episodes refused: silent",
         "error",
         [](auto* m) { return m->CheckOpenCharacterStory({110001}); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(*c.scenario ? std::vector<std::string>{c.scenario} : std::vector<std::string>{});
        failures.clear();
        data()->data_p_Character_Affinity_List.clear();
        data()->open_p_character_story_list.clear();
        Run(c.call(data()));
        EXPECT_EQ(failures, c.popups);
        EXPECT_TRUE(data()->data_p_Character_Affinity_List.empty());
        EXPECT_TRUE(data()->open_p_character_story_list.empty());
        // Requests still open are dropped before their server goes, so that nothing of this case
        // ends in the next one.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
    }
}

// A claimed episode's reply carries the items the server paid; the inventory kept the stacks it held.
TEST_F(StoryBookCallsTest, ARewardReplyReplacesTheStacksOfItsItems) {
    auto stack = [](int id, int amount) {
        p_main_inventory_item item;
        item.item_id = id;
        item.amound = amount;
        return item;
    };
    InvenDataManager* inventory = InvenDataManager::Ins();
    // Item 10002 is held in two stacks, 5 and 1. The reply names it once with 35, so both old
    // stacks must go and one new stack follows at the end; 20001 is not in the reply and stays at
    // 4.
    inventory->data_p_main_inventory_item_list = {stack(10002, 5), stack(20001, 4), stack(10002, 1)};
    // Takes the call without sending it and applies its copy step to a reply made by hand, so no
    // server is needed.
    ServerCall call = data()->Check_character_story_rewardCall(11000101, 1);
    // Numbers arrive as strings, as in "35", and have to be read into the integer fields.
    nlohmann::json reply = {
        {"p_character_story", nlohmann::json::array()},
        {"p_story", nlohmann::json::array()},
        {"p_main_inventory_item",
         nlohmann::json::array(
             {{{"player_uid", "7"}, {"amound", "35"}, {"item_id", "10002"}, {"is_new", "1"}}})},
        {"UserData", nlohmann::json::array()}};
    call.copy(reply);
    std::vector<std::pair<int, int>> held;
    for (const p_main_inventory_item& item : inventory->data_p_main_inventory_item_list)
        held.emplace_back(item.item_id, item.amound);
    EXPECT_EQ(held, (std::vector<std::pair<int, int>>{{20001, 4}, {10002, 35}}));
}

TEST_F(StoryBookCallsTest, RepliesFillTheAffinitiesAndTheOpenedQueue) {
    Serve();
    // An entry the server does not hold: it must be gone after the reading, which shows that the
    // reply replaces the list and is not added to it.
    p_character_affinity stale;
    stale.unit_origin_id = 999;
    data()->data_p_Character_Affinity_List = {stale};
    Run(data()->Get_p_character_affinity());
    ASSERT_EQ(data()->data_p_Character_Affinity_List.size(), 2u);
    EXPECT_EQ(data()->data_p_Character_Affinity_List[0].unit_origin_id, 110001);
    EXPECT_EQ(data()->data_p_Character_Affinity_List[0].max_affinity, 3);

    data()->open_p_character_story_list.clear();
    const auto before = data()->data_p_Character_Story_List.size();
    Run(data()->CheckOpenCharacterStory({110001, 110002}));
    ASSERT_EQ(data()->open_p_character_story_list.size(), 1u);
    EXPECT_EQ(data()->open_p_character_story_list.front().unit_story_id, 11000103);
    EXPECT_EQ(data()->data_p_Character_Story_List.size(), before) << "only queued";
}

// The callback gets 1 for a granted report and -1 for a refused one, and the refusal also shows a
// popup. Without an answer there is no code to pass on, so it is not called.
TEST_F(StoryBookCallsTest, AWatchReportCallsBackWithItsCodeOnlyWhenAnswered) {
    for (const char* scenario : {"", "error"}) {
        SCOPED_TRACE(*scenario ? scenario : "watched");
        Serve(*scenario ? std::vector<std::string>{scenario} : std::vector<std::string>{});
        failures.clear();
        std::vector<int> heard;
        Run(data()->Check_watch_character_story(11000101, 501,
                                                [&heard](int code) { heard.push_back(code); }));
        EXPECT_EQ(heard, std::vector<int>{*scenario ? -1 : 1});
        EXPECT_EQ(failures.size(), *scenario ? 1u : 0u);
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
    }
    // Nobody answers: no callback.
    Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    std::vector<int> heard;
    Run(data()->Check_watch_character_story(11000101, 501, [&heard](int code) { heard.push_back(code); }));
    EXPECT_TRUE(heard.empty());
}

TEST_F(StoryBookCallsTest, AUnitOpensOnlyItsFirstLockedEpisode) {
    // An isreward of 2 marks an episode as still locked here, and 1 one that the search passes
    // over.
    auto episode = [](int id, int isreward, int level, int affinity) {
        p_character_story s;
        s.unit_story_id = id;
        s.unit_id = 110001;
        s.isreward = isreward;
        s.condition_unit_level = level;
        s.condition_unit_affinity = affinity;
        return s;
    };
    // The order matters: 11000103 asks only for level 1 and affinity 1, yet it must not be offered
    // while 11000102 before it is locked. At level 4 the answer is therefore 0 and not 11000103.
    data()->ReplaceAll({episode(11000101, 1, 1, 1), episode(11000102, 2, 5, 2), episode(11000103, 2, 1, 1)});
    struct Case {
        int unit_id, level, affinity, expected;
    } const cases[] = {
        {110001, 4, 9, 0},         // the first locked one needs level 5; the later one is not looked at
        {110001, 5, 2, 11000102},  // equal values are enough
        {110001, 9, 1, 0},         // one affinity short
        {110002, 9, 9, 0},         // a unit without episodes
    };
    for (const Case& c : cases) {
        p_unit unit;
        unit.unit_id = c.unit_id;
        unit.unit_level = c.level;
        unit.affinity = c.affinity;
        EXPECT_EQ(data()->GetOpenStoryId(unit), c.expected)
            << c.unit_id << " " << c.level << " " << c.affinity;
    }
}

}  // namespace
