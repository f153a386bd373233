// The mission manager's rules over small rows: the daily order, the main mission held apart, the
// achievement groups (rank-up and kinds of no group left out), the progress of each kind, the claim
// checks and the claim-all's merged rewards.
#include <gtest/gtest.h>

#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/testing/EngineFixture.h"
#include "features/missions/DailyMissionDataManager.h"
#include "units/UnitDataManager.h"
#include "world/map/MissionDataManager.h"

namespace {

// A player's row as the manager receives it. The need and the complete flag are left out, since
// the manager fills max_count and is_complete from the reference row of the same id.
p_DailyMission Daily(int id, int got, int count) {
    p_DailyMission row;
    row.mission_id = id;
    row.get_reward = got;
    row.achieve_count = count;
    return row;
}

// The reference side of a daily mission: need is the count at which it is finished. The reward is
// the same for each, as these tests don't look at it.
r_daily_mission DailyRef(int id, int need) {
    r_daily_mission ref;
    ref.mission_id = id;
    ref.Mission_Clear_Count = need;
    ref.Reward = 10002;
    ref.Reward_amount = 10;
    return ref;
}

r_achieve AchieveRef(int id, int kind, int need) {
    r_achieve ref;
    ref.achieve_id = id;
    ref.achieve_kind = kind;
    ref.clear_count = need;
    ref.reward = 10002;
    ref.reward_amount = 20;
    return ref;
}

// The row carries no progress of its own. The manager works it out from the achievement's kind, so
// a test sets the player's counters to move it.
p_achieve Achieve(int id, int kind, int got) {
    p_achieve row;
    row.achieve_id = id;
    row.achieve_kind = kind;
    row.get_reward = got;
    return row;
}

// Fixture without a server or a page: the tests write rows straight into the shared data managers
// and ask the mission manager what it makes of them.
class DailyMissionDataTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        InitGameManager* master = InitGameManager::Ins();
        // Mission 810001 is the main one and needs 3; the others need 10. Rows built by Daily()
        // are measured against these needs.
        master->RefDailyMission.clear();
        for (auto [id, need] : {std::pair{810001, 3}, {1, 10}, {2, 10}, {3, 10}, {5, 10}})
            master->RefDailyMission[id] = DailyRef(id, need);
        master->data_r_achieve_list.clear();
        users = UserDataManager::Ins();
        users->handoff.clear();
        users->achieveData.emplace();
        users->p_achieve_list.clear();
        manager = DailyMissionDataManager::Ins();
    }
    // The ids in the order in which the manager holds them. The main mission is kept apart and so
    // doesn't appear here.
    std::vector<int> DailyIds() const {
        std::vector<int> ids;
        for (const p_DailyMission& row : manager->daily_mission_data_list)
            ids.push_back(row.mission_id);
        return ids;
    }
    // InitAchieveData comes last because it builds the groups from both the references and the
    // player's rows. Rows are keyed by id, so a repeated id would replace the earlier one.
    void Achievements(std::vector<r_achieve> refs, std::vector<p_achieve> rows) {
        manager->ref_achievement.clear();
        for (const r_achieve& ref : refs)
            manager->ref_achievement[ref.achieve_id] = ref;
        users->p_achieve_list.clear();
        for (const p_achieve& row : rows)
            users->p_achieve_list[row.achieve_id] = row;
        manager->InitAchieveData();
    }

    UserDataManager* users = nullptr;
    DailyMissionDataManager* manager = nullptr;
};

// Against a need of 10, missions 3 (12) and 5 (10) are ready, 2 (4) is in progress and 1 is
// claimed, which gives 3, 5, 2, 1. The main mission's row goes to daily_main_mission instead of
// the list.
TEST_F(DailyMissionDataTest, DailyRowsReadyFirstThenInProgressThenClaimed) {
    // The manager's copy of the references is emptied before InitManager, so the needs checked
    // below come from the master rows of SetUp.
    manager->ref_daily_mission.clear();
    manager->InitManager();
    manager->ReplaceDailyMissions(
        {Daily(5, 0, 10), Daily(2, 0, 4), Daily(810001, 0, 3), Daily(1, 1, 10), Daily(3, 0, 12)});
    EXPECT_EQ(DailyIds(), (std::vector<int>{3, 5, 2, 1}));
    ASSERT_TRUE(manager->daily_main_mission.has_value());
    EXPECT_EQ(manager->daily_main_mission->max_count, 3);
    EXPECT_EQ(manager->daily_mission_data_list[1].is_complete, 1) << "a count equal to the need is complete";
    EXPECT_EQ(manager->daily_mission_data_list[2].is_complete, 0);

    // A reload without the main mission keeps the one held.
    manager->ReplaceDailyMissions({Daily(2, 0, 1)});
    EXPECT_EQ(DailyIds(), (std::vector<int>{2}));
    EXPECT_TRUE(manager->daily_main_mission.has_value());
}

// A row is ready when its count has reached the need and it isn't claimed yet, and the main
// mission counts like the others: 3 of 3 is enough while mission 1 stands at 9 of 10.
TEST_F(DailyMissionDataTest, DailyClaimCheck) {
    struct Case {
        const char* name;
        std::vector<p_DailyMission> rows;
        bool ready;
    };
    const Case cases[] = {
        {"nothing finished", {Daily(810001, 0, 2), Daily(1, 0, 9)}, false},
        {"the main mission finished", {Daily(810001, 0, 3), Daily(1, 0, 9)}, true},
        {"the main mission claimed", {Daily(810001, 1, 3), Daily(1, 0, 9)}, false},
        {"a mission finished", {Daily(810001, 1, 3), Daily(1, 0, 10)}, true},
        {"a finished mission claimed", {Daily(810001, 1, 3), Daily(1, 1, 10)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ReplaceDailyMissions keeps a held main mission when the new rows bring none, so the one
        // from the case before is dropped by hand.
        manager->daily_main_mission.reset();
        manager->ReplaceDailyMissions(c.rows);
        EXPECT_EQ(manager->CheckDailyReward(), c.ready);
        // The wider check must agree with the daily one here, since the player holds no
        // achievement rows.
        EXPECT_EQ(manager->CheckGetReward(), c.ready);
    }
}

// In these rows the hundreds of the kind pick the group: 101 goes to index 0, 203 to 1 and 403 to
// 3. Kinds 1, 2 and 501 fit none of the four. With 10 monsters killed, achievement 11 (need 10) is
// finished and 12 (need 100) isn't, so 11 moves ahead although 12 was given first.
TEST_F(DailyMissionDataTest, AchievementGroupsLeaveOutRankUpAndKindsOfNoGroup) {
    users->achieveData->kill_monster = 10;
    users->achieveData->count_login = 1;
    Achievements(
        {AchieveRef(11, 101, 10), AchieveRef(12, 101, 100), AchieveRef(21, 203, 5), AchieveRef(41, 401, 1),
         AchieveRef(42, 403, 5), AchieveRef(50, 1, 1), AchieveRef(51, 501, 1), AchieveRef(52, 2, 0)},
        {Achieve(12, 101, 0), Achieve(11, 101, 0), Achieve(21, 203, 0), Achieve(41, 401, 0),
         Achieve(42, 403, 0), Achieve(50, 1, 0), Achieve(51, 501, 0), Achieve(52, 2, 0)});
    auto ids = [&](int group) {
        std::vector<int> out;
        for (const p_achieve& row : manager->achieveList[static_cast<size_t>(group)])
            out.push_back(row.achieve_id);
        return out;
    };
    EXPECT_EQ(ids(0), (std::vector<int>{11, 12})) << "the finished step first";
    EXPECT_EQ(ids(1), (std::vector<int>{21}));
    EXPECT_EQ(ids(2), (std::vector<int>{}));
    EXPECT_EQ(ids(3), (std::vector<int>{42})) << "kind 401 is the quest page's, never a group's";
    EXPECT_EQ(manager->achieveList[0][0].is_clear, 1);
    EXPECT_TRUE(manager->CheckAchieveReward(0));
    EXPECT_FALSE(manager->CheckAchieveReward(3));
    // An index past the last group answers false instead of reading beyond the array.
    EXPECT_FALSE(manager->CheckAchieveReward(4)) << "no fifth group";
}

// The flag and the claim check follow different rules: a need of 0 leaves is_clear at 0, yet the
// reward can be claimed. One can't stand in for the other.
TEST_F(DailyMissionDataTest, AClearCountOfZeroIsNotClearYetClaimable) {
    Achievements({AchieveRef(31, 301, 0)}, {Achieve(31, 301, 0)});
    ASSERT_EQ(manager->achieveList[2].size(), 1u);
    EXPECT_EQ(manager->achieveList[2][0].is_clear, 0);
    EXPECT_TRUE(manager->CheckAchieveReward());
}

// Each kind reads a different source: a counter, the cleared areas, the units, the player's level
// or the arena record. A kind that isn't known, such as 999, gives 0.
TEST_F(DailyMissionDataTest, ProgressOfEachKind) {
    p_achieve_userdata& counters = *users->achieveData;
    counters.kill_monster = 7;
    counters.last_clear_h = 20105;
    counters.count_arena_rank = 3;
    counters.count_d_mission = 9;
    MissionDataManager* missions = MissionDataManager::Ins();
    auto area = [](int station, int id, int mission1) {
        p_area a;
        a.station_id = station;
        a.area_id = id;
        a.mission1 = mission1;
        return a;
    };
    // Kind 115 expects 10105, the highest area of the 101 block with mission1 at 1; 10107 is
    // higher but still at 0. Kind 117 expects 10201 from the next block. At station 321109, kind
    // 119 expects area 8, whose mission1 is 2, and not area 9 with 1.
    missions->GetPlayerAreaInfo_List() = {
        area(322103, 10101, 1), area(322103, 10105, 1), area(322103, 10201, 1), area(322103, 10107, 0),
        area(321109, 7, 0),     area(321109, 8, 2),     area(321109, 9, 1)};
    UnitDataManager* units = UnitDataManager::Ins();
    p_unit a;
    a.skill_1_lv = 3;
    a.skill_2_lv = 1;
    a.skill_3_lv = 0;
    a.link = 1;
    a.rare_type = 3;
    a.birth_rare_type = 1;
    p_unit b;
    b.cavalier = 1;
    b.rare_type = 2;
    b.birth_rare_type = 2;
    units->p_Unit_List = {a, b};
    users->userData.emplace();
    users->userData->player_level = 14;
    // The arena record holds its numbers as text. Kind 112 adds both, 4 + 2 = 6, while 113 takes
    // the wins alone, 4.
    users->userArenaInfo = rows::Json{{"attack_win", "4"}, {"attack_lose", "2"}};
    struct Case {
        int kind, count;
    };
    const Case cases[] = {{101, 7}, {104, 20105}, {105, 0},     {111, 3}, {122, 3},  {112, 6}, {113, 4},
                          {124, 4}, {115, 10105}, {117, 10201}, {116, 0}, {119, 8},  {120, 0}, {203, 2},
                          {306, 2}, {307, 1},     {308, 2},     {309, 1}, {401, 14}, {402, 9}, {999, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(manager->GetAchieveCount(c.kind), c.count) << "kind " << c.kind;
    users->userArenaInfo.reset();
    EXPECT_EQ(manager->GetAchieveCount(112), 0) << "no arena record";
}

// Item 7 comes twice, 100 and 50, and is merged into one entry of 150 that keeps its first place
// ahead of item 9. An empty list gives an empty result.
TEST_F(DailyMissionDataTest, ClaimAllRewardsAreMergedByItemInFirstOrder) {
    const nlohmann::json list = nlohmann::json::parse(
        R"([{"reward_id":"7","reward_amount":"100"},{"reward_id":"9","reward_amount":"5"},{"reward_id":"7","reward_amount":"50"}])");
    const std::vector<RewardItemInfo> merged = DailyMissionDataManager::MergeRewards(list);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].item_id, 7);
    EXPECT_EQ(merged[0].count, 150);
    EXPECT_EQ(merged[1].item_id, 9);
    EXPECT_EQ(merged[1].count, 5);
    EXPECT_TRUE(DailyMissionDataManager::MergeRewards(nlohmann::json::array()).empty());
}

}  // namespace

// Products are counted by distinct id: 5001 appears twice and counts once, 5002 makes two, and the
// id "x" can't be read as a number, so it is left out with a warning and doesn't stop the count.
TEST_F(DailyMissionDataTest, AnUnreadableProductRowIsLoggedAndTheOthersStillCount) {
    users->p_myRoom_Product_list = {rows::Json{{"product_id", "5001"}}, rows::Json{{"product_id", "x"}},
                                    rows::Json{{"product_id", "5002"}}, rows::Json{{"product_id", "5001"}}};
    EXPECT_EQ(manager->GetAchieveCount(206), 2);
    EXPECT_TRUE(
        Logged(engine::LogLevel::Warning, {"DailyMissionDataManager", "p_myRoom_product", "product_id"}));
}
