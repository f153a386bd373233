// The daily quest calls and the star reward claim: each reply form (success, each failure code, a
// bad row) as a table, then the shipped fixtures of the development server for every path.
#include <gtest/gtest.h>

#include "world/explore/ExploreDataManager.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::Json;

Json DailyQuest(int simulatorCount) {
    Json row = {{"player_uid", "7"}, {"reset_time", "2026-12-31 00:00:00"}};
    const int ids[] = {352101, 352102, 362101, 362102, 362103, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        row["quest0" + std::to_string(i + 1) + "_id"] = std::to_string(ids[i]);
        row["quest0" + std::to_string(i + 1) + "_count"] = i == 0 ? std::to_string(simulatorCount) : "0";
    }
    return row;
}

Json Code(int rt) {
    return Json::array({{{"rt", std::to_string(rt)}}});
}

class DailyQuestTest : public world_test::WorldFixture {
  protected:
    ExploreDataManager& daily() { return *ExploreDataManager::Ins(); }
    bool Run(engine::Routine routine) {
        auto handle = daily().StartCoroutine(std::move(routine));
        return StepUntil([&] { return handle.IsDone(); });
    }
};

TEST_F(DailyQuestTest, TheReadingCallsReplaceOnlyOnSuccess) {
    daily().data_p_daily_quest = p_daily_quest{rows::Row(DailyQuest(2), "p_daily_quest")};
    daily().data_p_daily_complete_List = {
        p_daily_complete{rows::Row({{"player_uid", "7"}, {"area_id", "1"}}, "p")}};
    struct Case {
        const char* name;
        bool quest;  // the quest record's call, else the completion list's
        Json reply;
        int simulatorCount;  // the record's slot 1 afterwards
        size_t completes;    // the list's length afterwards
        std::vector<std::string> popups;
    } const cases[] = {
        {"quest refused", true, {{"data", Code(-1)}, {"p_daily_quest", Json::array()}}, 2, 1, {"text:error"}},
        {"quest without a row", true, {{"data", Code(1)}, {"p_daily_quest", Json::array()}}, 2, 1, {}},
        {"quest with a bad row",
         true,
         {{"data", Code(1)}, {"p_daily_quest", Json::array({{{"player_uid", "x"}}})}},
         2,
         1,
         {}},
        {"quest received",
         true,
         {{"data", Code(1)}, {"p_daily_quest", Json::array({DailyQuest(3)})}},
         3,
         1,
         {}},
        {"list refused",
         false,
         {{"data", Code(-2)}, {"p_daily_complete", Json::array()}},
         3,
         1,
         {"text:error"}},
        {"list with a bad row",
         false,
         {{"data", Code(1)},
          {"p_daily_complete",
           Json::array({{{"player_uid", "7"}, {"area_id", "5"}}, {{"player_uid", "7"}}})}},
         3,
         1,
         {}},
        {"list emptied", false, {{"data", Code(1)}, {"p_daily_complete", Json::array()}}, 3, 0, {}},
        {"list received",
         false,
         {{"data", Code(1)},
          {"p_daily_complete",
           Json::array({{{"player_uid", "7"}, {"area_id", "5"}}, {{"player_uid", "7"}, {"area_id", "5"}}})}},
         3,
         2,
         {}},
    };
    for (const Case& c : cases) {
        failures.clear();
        Answer(c.quest ? daily().Get_p_daily_questCall() : daily().Get_p_daily_completeCall(), c.reply);
        EXPECT_EQ(daily().SlotCount(1), c.simulatorCount) << c.name;
        EXPECT_EQ(daily().data_p_daily_complete_List.size(), c.completes) << c.name;
        EXPECT_EQ(failures, c.popups) << c.name;
    }
    EXPECT_TRUE(daily().IsRecorded(5)) << "a repeated row counts once";
}

TEST_F(DailyQuestTest, TheEntryCheckTellsByItsCode) {
    struct Case {
        int rt;
        std::vector<std::string> popups;
    } const cases[] = {
        {1, {}},
        {-1, {"key:POPUP_WRONG_APPROACH"}},
        {-2, {"key:POPUP_TODAY_USE_ALL_TIMES"}},
        {-3, {"key:POPUP_BELOW_RANK"}},
        {-4, {}},  // silent: the caller simply does not go on
    };
    for (const Case& c : cases) {
        failures.clear();
        Answer(ExploreDataManager::Ins()->Check_p_daily_questCall(35210111), {{"data", Code(c.rt)}});
        // The check's own routine starts from "not allowed"; here the flag only rises on code 1.
        if (c.rt == 1) {
            EXPECT_TRUE(daily().Get_Check_Daily());
        }
        EXPECT_EQ(failures, c.popups) << c.rt;
    }
    failures.clear();
    Answer(daily().Reward_p_daily_questCall(35210111), {{"data", Code(-1)}});
    Answer(daily().Reward_p_daily_questCall(35210111), {{"data", Code(-2)}});
    EXPECT_EQ(failures, (std::vector<std::string>{"key:POPUP_ERROR"})) << "only -1 shows on the reward call";
}

TEST_F(DailyQuestTest, TheShippedFixturesAnswerEveryPath) {
    Serve();
    ASSERT_TRUE(Run(daily().Get_p_daily_quest()));
    EXPECT_EQ(daily().SlotQuest(1), ExploreDataManager::kSimulatorRoomQuest);
    EXPECT_EQ(daily().SlotCount(1), 1);
    EXPECT_EQ(ExploreDataManager::Remaining(daily().SlotQuest(1), daily().SlotCount(1)), 2)
        << "3 a day, 1 used";
    EXPECT_EQ(ExploreDataManager::Remaining(daily().SlotQuest(5), daily().SlotCount(5)), 0)
        << "the third hidden space";
    ASSERT_TRUE(Run(daily().Get_p_daily_complete()));
    EXPECT_TRUE(daily().IsRecorded(35210112));
    ASSERT_TRUE(Run(daily().Check_p_daily_quest(35210111)));
    EXPECT_TRUE(daily().Get_Check_Daily());
    ASSERT_TRUE(Run(daily().Reward_p_daily_quest(35210111)));
    EXPECT_TRUE(failures.empty());

    // A refused check after an allowed one: the flag starts again from false.
    server_.reset();
    Serve({"daily_used"});
    ASSERT_TRUE(Run(daily().Check_p_daily_quest(35210111)));
    EXPECT_FALSE(daily().Get_Check_Daily());
    EXPECT_EQ(failures, (std::vector<std::string>{"key:POPUP_TODAY_USE_ALL_TIMES"}));

    // Nothing listening: the check ends and stays false.
    server_.reset();
    Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    ASSERT_TRUE(Run(daily().Check_p_daily_quest(35210111)));
    EXPECT_FALSE(daily().Get_Check_Daily());
}

TEST_F(DailyQuestTest, AStarRewardReplyReplacesTheRowsOnlyWhenEveryRowReads) {
    HandProgress(Json::array(), Json::array({world_test::StarRow(310101, 1, 15, 0)}));
    p_star_reward row = missions->GetPlayerStarRewardList().front();
    const Json good = {{"data", Code(1)},
                       {"p_star_reward", Json::array({world_test::StarRow(310101, 1, 15, 1),
                                                      world_test::StarRow(310101, 1, 30, -1)})},
                       {"p_unit", Json::array()}};
    Json bad = good;
    bad["p_star_reward"][1].erase("state");
    bool completed = false;
    Answer(missions->GetStarRewardCall(row, [&] { completed = true; }), bad);
    EXPECT_FALSE(completed);
    ASSERT_EQ(missions->GetPlayerStarRewardList().size(), 1u);
    EXPECT_EQ(missions->GetPlayerStarRewardList()[0].state, StarRewardState::COMPLETION) << "nothing lost";
    Answer(missions->GetStarRewardCall(row, [&] { completed = true; }), good);
    EXPECT_TRUE(completed);
    ASSERT_EQ(missions->GetPlayerStarRewardList().size(), 2u);
    EXPECT_EQ(missions->GetPlayerStarRewardList()[0].state, StarRewardState::RECEIVE_REWARD);
}

}  // namespace
