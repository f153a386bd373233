// What play moves on, in the server's own process over the real fixtures and the sample master data:
// what an area's first clear opens at the end of a mode and of a continent, unit levels by the unit
// level table up to the rarity's cap, and the day's missions starting again at the turn of the day.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/FixtureStore.h"
#include "devserver/PlayerRules.h"
#include "devserver/Progress.h"
#include "devserver/Turn.h"

namespace {

using namespace devserver;
using nlohmann::json;

constexpr int64_t kDay = 86'400'000;

class ProgressTest : public ::testing::Test {
  protected:
    ProgressTest() : rules_(std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures", documents_) {}

    // A turn of the signed-in player at `now`.
    Turn At(int64_t now) { return Turn(rules_, Player(), path_, form_, scenarios_, now, &reply_); }
    Account& Player() { return rules_.Players().SignIn("progress-device"); }
    int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    DocumentCache documents_;
    PlayerRules rules_;
    std::string path_ = "api/Battle/Arrange_BattleResultEX";
    json form_ = json::object();
    std::vector<std::string> scenarios_;
    json reply_ = json::object();
};

std::string Stars(const json& row) {
    if (row.is_null())
        return "none";
    return Field(row, "mission1") + "," + Field(row, "mission2") + "," + Field(row, "mission3");
}

// The continent's last normal area (32110802 of 310101 in "data17") opens the continent's hard mode
// at its first hard area (32110151) and the next continent (310102) at its first area (32120101),
// each announced once; the contents the table names there open too ("dungeon_new" at 32110802).
TEST_F(ProgressTest, TheLastNormalAreaOpensTheHardModeAndTheNextContinent) {
    Turn t = At(Now());
    t.Write(kAreas,
            {{"player_uid", t.Uid()},
             {"continent_id", "310101"},
             {"station_id", "321108"},
             {"area_id", "32110802"},
             {"mission1", "0"},
             {"mission2", "0"},
             {"mission3", "0"},
             {"sub_story_reward", "0"},
             {"explore_reward", "0"}},
            true);
    const auto stage = StageOf(t, "32110802");
    ASSERT_TRUE(stage);
    EXPECT_TRUE(RecordClear(t, *stage, 3));
    EXPECT_EQ(Stars(t.Row(kAreas, "32110802")), "1,1,1");
    EXPECT_EQ(Stars(t.Row(kAreas, "32110151")), "0,0,0");
    EXPECT_EQ(Stars(t.Row(kAreas, "32120101")), "0,0,0");
    const json open = t.Rows(kContentOpen).front();
    EXPECT_EQ(Field(open, "hard"), "310101");
    EXPECT_EQ(Field(open, "continent"), "310102");
    EXPECT_EQ(Field(open, "dungeon_new"), "1");
    // A second clear announces nothing again; the acknowledgment of the map clears what was told.
    t.Write(kContentOpen, {{"hard", "0"}, {"continent", "0"}}, false);
    EXPECT_FALSE(RecordClear(t, *stage, 0));
    EXPECT_EQ(Field(t.Rows(kContentOpen).front(), "hard"), "0");
}

// The last area of a mode with no harder mode after it, or of a continent with no open continent
// after it, opens nothing more: the hard mode's last area (32110851; the sample has no very hard
// areas) and the side story's last area (41110303 of 410101; there is no continent 410102).
TEST_F(ProgressTest, AModesLastAreaWithNothingAfterItOpensNothing) {
    for (const char* area : {"32110851", "41110303"}) {
        SCOPED_TRACE(area);
        Turn t = At(Now());
        const json before = t.Rows(kAreas);
        const auto stage = StageOf(t, area);
        ASSERT_TRUE(stage);
        EXPECT_TRUE(RecordClear(t, *stage, 1));
        // The area's own row is the only one added.
        EXPECT_EQ(t.Rows(kAreas).size(), before.size() + (Find(before, "area_id", area) ? 0 : 1));
        const json open = t.Rows(kContentOpen).front();
        EXPECT_EQ(Field(open, "very_hard"), "0");
        EXPECT_EQ(Field(open, "continent"), "0");
    }
}

// Unit experience raises the level to the highest row of "data85" reached (level 2 at 100, level 11 at
// 5,500, the table's last level 60 at 177,000), never above the rarity's cap (rarity r of 1 to 4:
// r × 10 + 40; 5 and above: r × 10 + 50).
TEST_F(ProgressTest, UnitExperienceRaisesTheLevelUpToTheRaritysCap) {
    const struct {
        const char* name;
        int64_t exp;
        int64_t level;
        int64_t rare;
        int64_t gained;
        const char* after;
    } cases[] = {
        {"short of the next level", 4500, 10, 3, 999, "10"},
        {"the next level reached", 4500, 10, 3, 1000, "11"},
        {"several levels at once", 0, 1, 3, 300, "3"},
        {"rarity 1 stops at 50", 0, 1, 1, 200000, "50"},
        {"rarity 3 stops at the table's last level", 0, 1, 3, 200000, "60"},
        {"never lower than held", 0, 20, 3, 1, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Turn t = At(Now());
        t.Write(kUnits,
                {{"unit_uid", "5001"},
                 {"unit_exp", std::to_string(c.exp)},
                 {"unit_level", std::to_string(c.level)},
                 {"rare_type", std::to_string(c.rare)}},
                false);
        GainUnitExperience(t, "5001", c.gained);
        const json unit = t.Row(kUnits, "5001");
        EXPECT_EQ(Field(unit, "unit_level"), c.after);
        EXPECT_EQ(Field(unit, "unit_exp"), std::to_string(c.exp + c.gained));
    }
    EXPECT_EQ(UnitLevelCap(4), 80);
    EXPECT_EQ(UnitLevelCap(5), 100);
    EXPECT_EQ(UnitLevelCap(6), 110);
}

// The day's missions count the day: the first day's are the fixtures', the next day's start at 0,
// nothing received; the counters of all time go on.
TEST_F(ProgressTest, TheDaysMissionsStartAgainAtTheTurnOfTheDay) {
    const int64_t today = Now();
    {
        Turn t = At(today);
        Count(t, "count_clear_stage", 3);
        EXPECT_EQ(Field(t.Row(kDaily, "810002"), "achieve_count"), "3");
        EXPECT_EQ(Field(t.Row(kDaily, "810003"), "achieve_count"), "1");
    }
    Turn tomorrow = At(today + kDay);
    TurnMissionDay(tomorrow);
    for (const char* mission : {"810001", "810002", "810003", "810004"}) {
        SCOPED_TRACE(mission);
        EXPECT_EQ(Field(tomorrow.Row(kDaily, mission), "achieve_count"), "0");
        EXPECT_EQ(Field(tomorrow.Row(kDaily, mission), "get_reward"), "0");
    }
    EXPECT_EQ(Field(tomorrow.Rows(kAchieveCounters).back(), "count_clear_stage"), "3");
}

// A login is counted once a day (achievement 820411, kind 403: "count_login"): the day's first
// sign-in counts one, another the same day none, the next day's first one more.
TEST_F(ProgressTest, ALoginIsCountedOnceADay) {
    const int64_t today = Now();
    auto logins = [](Turn& t) {
        const json rows = t.Rows(kAchieveCounters);
        return rows.empty() ? int64_t{0} : Number(rows.back(), "count_login");
    };
    int64_t before = 0;
    {
        Turn t = At(today);
        before = logins(t);
        CountLogin(t);
        EXPECT_EQ(logins(t), before + 1);
        CountLogin(t);
        EXPECT_EQ(logins(t), before + 1);
    }
    Turn tomorrow = At(today + kDay);
    CountLogin(tomorrow);
    EXPECT_EQ(logins(tomorrow), before + 2);
}

}  // namespace
