/*
 * Checks what follows the end of a battle: the stars a victory earns, the place a defeat leads to
 * and the chat lines a guild boss hit produces. The star and defeat tests run tables of named
 * cases through one function each. The chat test depends on text templates held by the
 * InitGameManager singleton, so its fixture fills them before the test body runs.
 */
#include "battle/scene/BattleEndRules.h"

#include <gtest/gtest.h>

#include "data/InitGameManager.h"
#include "engine/testing/EngineFixture.h"

namespace {

// Builds the row of an earlier clear. Each mission flag set to 1 counts as one star, so Cleared(1,
// 1, 0) is a previous best of two.
p_area Cleared(int m1, int m2, int m3) {
    p_area a;
    a.area_id = 10101;
    a.mission1 = m1;
    a.mission2 = m2;
    a.mission3 = m3;
    return a;
}

// The stars decide what the player is sent to the server as "get_star" and whether the mission
// screens celebrate a first clear.
TEST(VictoryStars, LossesAndThePreviousBestDecideTheStars) {
    struct Case {
        const char* name;
        int dead;
        std::optional<p_area> before;
        VictoryStars expected;
    };
    // Stars are three less the number lost, held at one or more: four lost still gives 1. New
    // stars are the gain over the previous best, so 3 against 2 gives 1 and 2 against 2 gives 0.
    // The end state is 2 for a first clear, 1 for a better result and 0 for no gain; a row whose
    // flags are all 0 counts as a first clear.
    const Case cases[] = {
        {"no loss, never cleared", 0, std::nullopt, {3, 3, 2}},
        {"one lost", 1, std::nullopt, {2, 2, 2}},
        {"two of four lost", 2, std::nullopt, {1, 1, 2}},
        {"never below one star", 4, std::nullopt, {1, 1, 2}},
        {"2 stars before, 3 now", 0, Cleared(1, 1, 0), {3, 1, 1}},
        {"repeat without improvement", 1, Cleared(1, 1, 0), {2, 0, 0}},
        {"full marks before", 0, Cleared(1, 1, 1), {3, 0, 0}},
        {"a row with no stars yet", 2, Cleared(0, 0, 0), {1, 1, 2}},
    };
    for (const auto& c : cases) {
        // All rows share the same checks, so the trace is what names the failing row.
        SCOPED_TRACE(c.name);
        VictoryStars s = ComputeVictoryStars(c.dead, c.before);
        EXPECT_EQ(s.starCount, c.expected.starCount);
        EXPECT_EQ(s.newStarCount, c.expected.newStarCount);
        EXPECT_EQ(s.endState, c.expected.endState);
    }
}

TEST(LoseExit, EachAreaLeavesForItsOwnPlace) {
    auto area = [](r_area::AreaType type, int quest, int id = 10101) {
        r_area a;
        a.area_type = type;
        a.quest_id = quest;
        a.area_id = id;
        return a;
    };
    using T = r_area::AreaType;
    struct Case {
        const char* name;
        r_area area;
        int tutorial;
        LoseExit expected;
    };
    const Case cases[] = {
        {"first tutorial battle", area(T::STORY_NORMAL, 0), 891000, LoseExit::MainSceneTutorial},
        {"simulator room", area(T::SEARCH, 352101), 0, LoseExit::ExplorePage},
        {"lost library", area(T::DAILY, 352102), 0, LoseExit::ExplorePage},
        {"hidden space", area(T::HIDDEN_SPACE, 362101), 0, LoseExit::HiddenSpacePage},
        {"dungeon", area(T::DUNGEON, 0), 0, LoseExit::RealDungeon},
        {"guild boss", area(T::GUILDBOSS, 0), 0, LoseExit::GuildBossResult},
        {"story", area(T::STORY_HARD, 0), 891001, LoseExit::BeforeScene},
        {"arena", area(T::ARENA, 0), 0, LoseExit::BeforeScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoseExitFor(c.area, c.tutorial), c.expected);
    }
    // These ids are neighbours, so accepting one id more or one fewer at this edge fails here.
    EXPECT_TRUE(IsHiddenSpaceQuest(362202));
    EXPECT_FALSE(IsHiddenSpaceQuest(362203));
}

class GuildBossChat : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& texts = InitGameManager::Ins()->RefTranslationDic;
        // The player fills #value1, the boss label #value2 and the damage #value3. The round and
        // phase texts take a single value.
        texts["GUILD_ACTIVITY_GVE_DAMAGE"].kr = "#value1 hit #value2 for #value3";
        texts["GUILD_ACTIVITY_GVE_KILL"].kr = "#value1 felled #value2";
        texts["GUILD_ACTIVITY_GVE_ROUND"].kr = "round #value1";
        texts["GUILD_ACTIVITY_GVE_PHASE"].kr = "next #value1";
    }
};

TEST_F(GuildBossChat, AKillOnTheLastBossStartsTheNextRound) {
    auto boss = [](int id, const char* name, int order, int season) {
        r_guild_boss b;
        b.boss_id = id;
        b.boss_name = name;
        b.boss_order = order;
        b.season = season;
        return b;
    };
    // Old has the same order as Wolf but belongs to season 2, so a search by order alone could
    // pick the wrong boss.
    const std::vector<r_guild_boss> bosses = {boss(1, "Wolf", 1, 3), boss(2, "Bear", 2, 3),
                                              boss(9, "Old", 1, 2)};
    EXPECT_EQ(GuildBossLabel(bosses, 2), "Bear Phase2");

    // Damage only: one line. A kill of Wolf: damage, kill, then the next phase (Bear).
    EXPECT_EQ(GuildBossChatLines(bosses, "Nick", 1, 3, 4, 0, 500),
              (std::vector<std::string>{"Nick hit Wolf Phase1 for 500"}));
    // Bear still follows Wolf in season 3, so the kill adds a phase line but no round line.
    EXPECT_EQ(GuildBossChatLines(bosses, "Nick", 1, 3, 4, 1, 500),
              (std::vector<std::string>{"Nick hit Wolf Phase1 for 500", "Nick felled Wolf Phase1",
                                        "next Bear Phase2"}));
    // A kill of Bear, the last of season 3: damage, kill, the new round, then Wolf again (not the
    // order-1 boss of another season).
    EXPECT_EQ(GuildBossChatLines(bosses, "Nick", 2, 3, 4, 1, 500),
              (std::vector<std::string>{"Nick hit Bear Phase2 for 500", "Nick felled Bear Phase2", "round 5",
                                        "next Wolf Phase1"}));
}

}  // namespace
