// The result screens' decisions as tables: which continue buttons show, the next story area, the
// restart checks of the buttons and of the restart itself, the repeat maximum, the unit level caps
// and the guild boss ranking mark.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/data/BattleResultRules.h"

namespace {

using battle_result::ContinueButtons;
using AreaType = r_area::AreaType;

// Runs the decision functions of battle_result on plain values, without a scene or a clock. Areas
// are built by a small helper, and the play checks share a fixture with the quests and the
// player's facts, which a row copies before changing them. A refusal comes back as an optional
// message key, where no value means that the battle may start. The remaining tests compare numbers
// and labels, and the guild boss ranking also changes the list it is given, so that test inspects
// the list afterwards.
r_area Area(int id, AreaType type, int station = 0) {
    r_area a;
    a.area_id = id;
    a.area_type = type;
    a.station_id = station;
    return a;
}

TEST(BattleResultContinueButtons, FollowTheKindOfBattle) {
    // Stations 11, 21 and 40 matter as much as the ids, since a story area can also be followed by
    // the next station.
    const std::vector<r_area> areas = {Area(1101, AreaType::STORY_NORMAL, 11),
                                       Area(1102, AreaType::STORY_NORMAL, 11),
                                       Area(1201, AreaType::STORY_HARD, 21), Area(4001, AreaType::DAILY, 40)};
    // The flags of shown stand for next, restart and confirm. The fourth is true in the rows where
    // restart and confirm show without next.
    struct Row {
        const char* name;
        r_area area;
        bool tutorial;
        ContinueButtons shown;
    };
    // Area 1101 is followed by 1102. Area 1201 has neither an area 1202 nor a station 22 in the
    // list. Area 1199 has no 1200 after it, but its station 20 is followed by station 21, so next
    // is shown. The tutorial row takes the same area as the first one and still leaves only
    // confirm.
    const Row rows[] = {
        {"story with a following area", areas[0], false, {true, true, true, false}},
        {"last story area (no area or station after it)", areas[2], false, {false, true, true, true}},
        {"story area whose next station exists",
         Area(1199, AreaType::STORY_HARD, 20),
         false,
         {true, true, true, false}},
        {"tutorial step", areas[0], true, {false, false, true, false}},
        {"guild boss", Area(9001, AreaType::GUILDBOSS), false, {false, false, true, false}},
        {"character story", Area(9801, AreaType::CHARACTER_STORY), false, {false, false, true, false}},
        {"daily", areas[3], false, {false, true, true, true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(battle_result::ContinueButtonsFor(row.area, row.tutorial, areas), row.shown);
    }
}

TEST(BattleResultNextArea, IsTheNextReachedAreaOfTheSameDifficulty) {
    // The ids have a gap at 32110109, and 32110108 is the one hard area among normal ones.
    const std::vector<r_area> areas = {
        Area(32110105, AreaType::STORY_NORMAL), Area(32110106, AreaType::STORY_NORMAL),
        Area(32110107, AreaType::STORY_NORMAL), Area(32110108, AreaType::STORY_HARD),
        Area(32110110, AreaType::STORY_NORMAL)};
    // Builds progress records with nothing but their ids set: being in the list is what makes an
    // area reached.
    auto reached = [](std::vector<int> ids) {
        std::vector<p_area> out;
        for (int id : ids) {
            p_area p;
            p.area_id = id;
            out.push_back(p);
        }
        return out;
    };
    struct Row {
        const char* name;
        r_area from;
        std::vector<p_area> progress;
        std::optional<int> next;
    };
    // From 32110105 the answer is 32110107, although 32110106 is reached too. From 32110107 the
    // hard area 32110108 is passed over and the gap at 32110109 does not end the search, which
    // gives 32110110. An area that exists but has no progress record gives no value.
    const Row rows[] = {
        {"skips the area that leads nowhere", areas[0], reached({32110106, 32110107}), 32110107},
        {"the next area not reached yet", areas[2], reached({}), std::nullopt},
        {"another difficulty is not next", areas[2], reached({32110108, 32110110}), 32110110},
        {"the last area", areas[4], reached({32110110}), std::nullopt},
        {"not a story area", Area(4001, AreaType::DAILY), reached({32110110}), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto next = battle_result::NextArea(row.from, areas, row.progress);
        // Both sides are reduced to an optional id, so "no next area" compares equal to nullopt
        // and a mismatch concerns just the id.
        EXPECT_EQ(next ? std::optional<int>(next->area_id) : std::nullopt, row.next);
    }
}

// Common starting point of the play checks: food for 25, and one play already used of both the
// daily and the hidden space quest. The search count stays unset.
class BattleResultPlayChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        r_quest daily;
        daily.quest_id = 351101;
        daily.unit_id = 3;  // plays a day
        r_quest hidden;
        hidden.quest_id = 362101;
        hidden.unit_id = 2;
        quests = {daily, hidden};
        facts.capsules = 25;
        // PlayFacts holds a pointer to the fixture's vector, so copies of facts read the same
        // quests and the vector has to outlive them.
        facts.quests = &quests;
        p_daily_quest today;
        // The two arrays run in parallel. Index 1 holds quest 351101 and index 3 holds quest
        // 362101, each with one play used; the rows below change the counts by the same indexes.
        today.quest_id = {0, 351101, 0, 362101, 0, 0, 0, 0};
        today.quest_count = {0, 1, 0, 1, 0, 0, 0, 0};
        facts.daily = today;
    }
    // The area id is the same for all stages, so a row differs only by type, quest and cost.
    static r_area Stage(AreaType type, int quest, int capsules) {
        r_area a = Area(5001, type);
        a.quest_id = quest;
        a.need_capsule = capsules;
        return a;
    }
    std::vector<r_quest> quests;
    battle_result::PlayFacts facts;
};

TEST_F(BattleResultPlayChecks, RestartButtonsAndTheRestartCheckTheirOwnRules) {
    // The same facts go through three checks with their own expected results, because the buttons,
    // the restart and the repeat do not refuse for the same reasons or with the same keys.
    struct Row {
        const char* name;
        r_area area;
        std::function<void(battle_result::PlayFacts&)> change;
        std::optional<std::string> button;
        std::optional<std::string> routine;
        std::optional<std::string> repeat;  // "" refuses without a message
    };
    // The fixture has 25 capsules, so a cost of 26 is one too many. The daily quest allows 3 plays
    // and the hidden one 2, and a count equal to the limit refuses. A search count that is not set
    // is treated by the buttons like a count of 0.
    const Row rows[] = {
        {"all fine", Stage(AreaType::STORY_NORMAL, 0, 6), {}, std::nullopt, std::nullopt, std::nullopt},
        {"too little food",
         Stage(AreaType::STORY_NORMAL, 0, 26),
         {},
         "MAIN_FOOD_EMPTY_POPUP",
         "POWERCAPSULE_LAKE",
         "MAIN_FOOD_EMPTY_POPUP"},
        {"no free equipment slot", Stage(AreaType::STORY_NORMAL, 0, 6),
         [](battle_result::PlayFacts& f) { f.equipSlotFree = false; }, "POPUP_NOT_EMPTY_INVENTORY2",
         "POPUP_NOT_EMPTY_INVENTORY2", "POPUP_NOT_EMPTY_INVENTORY2"},
        {"daily limit reached in slot 02", Stage(AreaType::DAILY, 351101, 0),
         [](battle_result::PlayFacts& f) { f.daily->quest_count[1] = 3; }, "POPUP_TODAY_USE_ALL_TIMES",
         "POPUP_TODAY_USE_ALL_TIMES", ""},
        {"daily plays left", Stage(AreaType::DAILY, 351101, 0), {}, std::nullopt, std::nullopt, std::nullopt},
        // The buttons do not look at slots 03 to 05; the restart does.
        {"hidden space used up", Stage(AreaType::HIDDEN_SPACE, 362101, 0),
         [](battle_result::PlayFacts& f) { f.daily->quest_count[3] = 2; }, std::nullopt,
         "POPUP_TODAY_USE_ALL_TIMES", ""},
        {"hidden space plays left",
         Stage(AreaType::HIDDEN_SPACE, 362101, 0),
         {},
         std::nullopt,
         std::nullopt,
         std::nullopt},
        // The restart does not look at searches.
        {"no searches left", Stage(AreaType::SEARCH, 0, 0),
         [](battle_result::PlayFacts& f) { f.searchCount = 0; }, "POPUP_TODAY_USE_ALL_TIMES", std::nullopt,
         std::nullopt},
        {"search without its count",
         Stage(AreaType::SEARCH, 0, 0),
         {},
         "POPUP_TODAY_USE_ALL_TIMES",
         std::nullopt,
         std::nullopt},
        {"exactly one search left", Stage(AreaType::SEARCH, 0, 0),
         [](battle_result::PlayFacts& f) { f.searchCount = 1; }, std::nullopt, std::nullopt, std::nullopt},
        // Food is checked first.
        {"no food and no plays", Stage(AreaType::DAILY, 351101, 26),
         [](battle_result::PlayFacts& f) { f.daily->quest_count[1] = 3; }, "MAIN_FOOD_EMPTY_POPUP",
         "POWERCAPSULE_LAKE", "MAIN_FOOD_EMPTY_POPUP"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row works on its own copy, so a used-up count does not reach the next row.
        battle_result::PlayFacts f = facts;
        // Rows written with {} hold an empty function, and calling one would throw.
        if (row.change)
            row.change(f);
        EXPECT_EQ(battle_result::ButtonRestartRefusal(row.area, f), row.button);
        EXPECT_EQ(battle_result::RoutineRestartRefusal(row.area, f), row.routine);
        // The repeat check tells apart an empty key, which refuses silently, and no value, which
        // lets the series start.
        EXPECT_EQ(battle_result::RepeatStartRefusal(row.area, f), row.repeat);
    }
}

TEST_F(BattleResultPlayChecks, RepeatMaximumIsTheSmallerOfFoodAndPlays) {
    struct Row {
        const char* name;
        r_area area;
        std::optional<int> searchCount;
        int maximum;
    };
    // Food gives 25 / 6 = 4 whole battles, and 25 / 30 = 0. The daily stage has food for 25
    // battles but only 3 - 1 = 2 plays left, and the hidden space 2 - 1 = 1. A stage without a
    // cost is held by the fixed limit, since there is nothing to divide by.
    const Row rows[] = {
        {"25 capsules at 6 each", Stage(AreaType::STORY_NORMAL, 0, 6), std::nullopt, 4},
        {"too little food for one", Stage(AreaType::STORY_NORMAL, 0, 30), std::nullopt, 0},
        // A stage that costs nothing could never repeat when its maximum came from the food alone.
        {"no capsule cost", Stage(AreaType::STORY_NORMAL, 0, 0), std::nullopt,
         battle_result::kRepeatCountLimit},
        {"daily limit 3, 1 used, food for 25", Stage(AreaType::DAILY, 351101, 1), std::nullopt, 2},
        {"searches left", Stage(AreaType::SEARCH, 0, 1), 5, 5},
        {"exactly one search left", Stage(AreaType::SEARCH, 0, 1), 1, 1},
        {"hidden space 2 a day, 1 used", Stage(AreaType::HIDDEN_SPACE, 362101, 1), std::nullopt, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        battle_result::PlayFacts f = facts;
        // The row's search count replaces the fixture's, including with no value for the stages
        // that are not searches.
        f.searchCount = row.searchCount;
        EXPECT_EQ(battle_result::RepeatMaximum(row.area, f), row.maximum);
    }
}

// The player's bar counts 5 % of what is left, at least 1; while a level-up is pending it moves by
// what the bar still lacks, and by 1 once that would count past the gain.
TEST(BattleResultPlayerBar, StepFollowsThePendingLevelUp) {
    // 5 % of 1000 is 50. 5 % of 30 is 1.5 and counts as 1, and the last single point still moves
    // by 1, so the count cannot stall. In the last row 5 points are left, fewer than the 18 that a
    // half-full bar asks for, so the step drops to 1.
    struct Case {
        const char* name;
        bool pending;
        float bar;
        int gained;
        int counted;
        int step;
    } const cases[] = {
        {"5 % of what is left", false, 0.0f, 1000, 0, 50},
        {"at least one", false, 0.0f, 30, 0, 1},
        {"the last point", false, 0.0f, 10, 9, 1},
        {"a pending level-up fills the bar", true, 0.5f, 1000, 0, 18},
        {"a pending level-up on a full bar", true, 1.0f, 1000, 0, 3},
        {"a pending level-up never counts past the gain", true, 0.5f, 1000, 995, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(battle_result::PlayerExpStep(c.pending, c.bar, c.gained, c.counted), c.step);
    }
}

TEST(BattleResultUnitLevels, CapFollowsRarityWithoutNinety) {
    // The caps rise by 10 from one rarity to the next, except from 4 to 5, where they go from 80
    // to 100.
    const std::pair<int, int> caps[] = {{1, 50}, {2, 60}, {3, 70}, {4, 80}, {5, 100}, {6, 110}};
    for (auto [rare, cap] : caps)
        EXPECT_EQ(battle_result::UnitLevelCap(rare), cap) << "rarity " << rare;
}

TEST(BattleResultGuildBoss, RankMarkSaysNewSameOrGained) {
    using Row = battle_result::GuildBossAttackRow;
    // Player 42 has no row yet. Its 100 damage ranks below 500 and 300, which makes it third and
    // new.
    std::vector<Row> none = {{7, 500}, {8, 300}};
    EXPECT_EQ(battle_result::RankAfterDamage(none, 42, 100).label, "3(New)");
    // The player already leads, so more damage changes nothing in the rank and the mark is a dash.
    std::vector<Row> same = {{42, 900}, {8, 300}};
    EXPECT_EQ(battle_result::RankAfterDamage(same, 42, 10).label, "1(-)");
    std::vector<Row> gained = {{7, 500}, {8, 300}, {42, 100}};
    // 100 + 450 = 550 passes both 500 and 300, so the player climbs two places, from 3 to 1. The
    // rows are changed in place, which is why they are kept in a named vector.
    battle_result::GuildBossRanking r = battle_result::RankAfterDamage(gained, 42, 450);
    EXPECT_EQ(r.oldRank, 3);
    EXPECT_EQ(r.newRank, 1);
    EXPECT_EQ(r.label, "1(2\u25b2)");
    // The player's row moved to the end with the damage added.
    ASSERT_EQ(gained.size(), 3u);
    EXPECT_EQ(gained.back().player_uid, 42);
    EXPECT_EQ(gained.back().attack_value_all, 550);
}

}  // namespace
