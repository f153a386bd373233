// The ready screen's rules without the screen: the last-deck keys, the first tutorial steps, the
// enemy list of a stage's waves, the stage a dungeon row makes and the entries left today.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/prep/ReadyRules.h"

namespace {

using AreaType = r_area::AreaType;

// Checks the ready_rules functions on rows built by hand, with no engine or screen. Stage and
// Daily make the smallest rows a rule needs, and EnemyListTest gathers units and waves in plain
// vectors that it passes to EnemyList. The rules take all their data as arguments, so the tests
// share no state and can run in any order.
r_area Stage(AreaType type, int questId = 0) {
    r_area a;
    a.area_id = 1;
    a.area_type = type;
    a.quest_id = questId;
    return a;
}

// Puts each pair of quest id and used count into the slot of its position. Slots not named keep
// their defaults, and there must be no more pairs than p_daily_quest has slots, because the index
// goes straight into its arrays.
p_daily_quest Daily(std::vector<std::pair<int, int>> slots) {
    p_daily_quest d;
    for (size_t i = 0; i < slots.size(); ++i) {
        d.quest_id[i] = slots[i].first;
        d.quest_count[i] = slots[i].second;
    }
    return d;
}

// An empty key means that this kind of stage remembers no deck.
TEST(ReadyRules, EachKindOfStageRemembersItsDeckUnderItsOwnKey) {
    const p_daily_quest daily = Daily({{352101, 0}, {352102, 0}});
    struct Case {
        r_area area;
        std::optional<p_daily_quest> daily;
        std::string key;
    };
    // The daily rows differ by quest id and daily data alone: 352101, in the first slot, gives the
    // Simul key, and 352102, in the second, the Library key. Without daily data 352101 falls back
    // to Library as well.
    const Case cases[] = {
        {Stage(AreaType::STORY_NORMAL), daily, "LastDeck_Story"},
        {Stage(AreaType::STORY_HARD), daily, "LastDeck_Story"},
        {Stage(AreaType::STORY_VERY_HARD), daily, "LastDeck_Story"},
        {Stage(AreaType::SEARCH), daily, "LastDeck_Story"},
        {Stage(AreaType::DAILY, 352101), daily, "LastDeck_Simul"},
        {Stage(AreaType::DAILY, 352102), daily, "LastDeck_Library"},
        {Stage(AreaType::DAILY, 352101), std::nullopt, "LastDeck_Library"},
        {Stage(AreaType::CHARACTER_STORY), daily, "LastDeck_CharStory"},
        {Stage(AreaType::TUTORIAL), daily, ""},
        {Stage(AreaType::HIDDEN_SPACE), daily, ""},
        {Stage(AreaType::DUNGEON), daily, ""},
        {Stage(AreaType::ARENA), daily, ""},
        {Stage(AreaType::GUILDBOSS), daily, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.area.area_type));
        EXPECT_EQ(ready_rules::LastDeckKey(c.area, c.daily), c.key);
    }
    // The dungeon overload decides by the row's quest: 322103 gives the Explore key, while a row
    // left at its defaults gives the Dungeon key.
    r_dungeon quest;
    quest.quest_id = 322103;
    r_dungeon station;
    EXPECT_EQ(ready_rules::LastDeckKey(quest), "LastDeck_Explore");
    EXPECT_EQ(ready_rules::LastDeckKey(station), "LastDeck_Dungeon");
}

// The pinned steps run from 891000 to 891009, and 891010 is already outside. 8910051 begins with
// the digits of a pinned step but is a larger number, so the rule must compare values, not leading
// digits.
TEST(ReadyRules, OnlyTheFirstTutorialStepsPinDeckOne) {
    // 0 is a player who finished every tutorial: their last deck is kept.
    for (auto [tutorial, pinned] :
         {std::pair{0, false}, std::pair{891000, true}, std::pair{891009, true}, std::pair{891010, false},
          std::pair{891103, false}, std::pair{8910051, false}}) {
        EXPECT_EQ(ready_rules::TutorialPinsFirstDeck(tutorial), pinned) << tutorial;
    }
}

class EnemyListTest : public ::testing::Test {
  protected:
    // The row gets the same number as unit_id and origin_id, so the tests do not depend on which
    // of the two a lookup uses.
    void AddUnit(int id, int isBoss) {
        r_unit u;
        u.unit_id = u.origin_id = id;
        u.is_boss = isBoss;
        units.push_back(u);
    }
    // Adds one wave of a stage; a pair's place in the list is the enemy's position in the wave.
    // Calling it again with the same area adds a further wave.
    void AddWave(int areaId, std::vector<std::pair<int, int>> enemies) {
        r_field f;
        f.area_id = areaId;
        for (size_t i = 0; i < enemies.size(); ++i) {
            f.field_npcs[i] = enemies[i].first;
            f.field_npc_levels[i] = enemies[i].second;
        }
        fields.push_back(f);
    }
    // Reduces the entries to unit id and level in the order EnemyList gave them, so one comparison
    // covers order, duplicates and levels.
    std::vector<std::pair<int, int>> List(int areaId) {
        std::vector<std::pair<int, int>> out;
        for (const enemy_entry& e : ready_rules::EnemyList(areaId, fields, units))
            out.emplace_back(e.unit.unit_id, e.level);
        return out;
    }
    std::vector<r_unit> units;
    std::vector<r_field> fields;
};

TEST_F(EnemyListTest, BossesHeadTheListOncePerPositionAndOthersOnceAtTheirHighestLevel) {
    AddUnit(190001, 0);
    AddUnit(190002, 0);
    AddUnit(199001, 1);
    AddUnit(199002, 2);  // listed with the bosses, though not marked
    AddWave(7001, {{190002, 10}, {190001, 5}, {0, 0}, {123456, 9}});  // 123456 has no row: skipped
    AddWave(7002, {{190001, 99}});                                    // another stage
    // 190001 appears at levels 5, 12 and 8 over the stage's waves and ends up once at 12; 190002
    // appears at 10 and 3 and keeps 10. The 99 in stage 7002 would win if waves of other stages
    // were counted.
    AddWave(7001, {{190001, 12}, {199001, 20}, {190002, 3}});
    AddWave(7001, {{199001, 30}, {199002, 31}, {190001, 8}});
    // Boss 199001 stands in two waves and is listed twice, at 20 and 30. The others follow in the
    // order they were first met, so 190002 comes before 190001 despite its lower level.
    EXPECT_EQ(List(7001), (std::vector<std::pair<int, int>>{
                              {199001, 20}, {199001, 30}, {199002, 31}, {190002, 10}, {190001, 12}}));
    EXPECT_TRUE(List(7003).empty());
}

TEST_F(EnemyListTest, AnEntryOwnsItsCopyOfTheMasterRow) {
    AddUnit(190001, 0);
    AddWave(7001, {{190001, 4}});
    std::vector<enemy_entry> list = ready_rules::EnemyList(7001, fields, units);
    ASSERT_EQ(list.size(), 1u);
    // Writes to the entry's unit; the master row must still read 0 afterwards, so entries cannot
    // point into the table.
    list[0].unit.is_boss = 1;
    EXPECT_EQ(units[0].is_boss, 0);
}

TEST_F(EnemyListTest, TheListStopsAtTheTemplatesSixteenEntries) {
    for (int i = 0; i < 20; ++i)
        AddUnit(190100 + i, 0);
    for (int w = 0; w < 4; ++w) {
        std::vector<std::pair<int, int>> wave;
        // Four waves of five give twenty different ids, 190100 to 190119. None merge, so the 16
        // below comes from the limit and not from dropped duplicates.
        for (int p = 0; p < 5; ++p)
            wave.emplace_back(190100 + w * 5 + p, 1);
        AddWave(7001, wave);
    }
    EXPECT_EQ(List(7001).size(), 16u);
}

TEST(ReadyRules, ADungeonRowMakesAStageWithItsRewardsAndEvenRoundedChances) {
    r_dungeon d;
    d.dungeon_id = 3001;
    d.station_id = 321109;
    d.dungeon_name = "Cave";
    d.dungeon_type = 6;
    d.quest_id = 0;
    d.need_capsule = 8;
    d.reward1_id = 501;
    d.reward1_count = 2;
    // Both halves are needed to show rounding to even: 2.5 gives 2 and 3.5 gives 4, where rounding
    // halves up would give 3 and 4. The 0.6 of the twelfth reward gives 1, so fractions are not
    // just cut off.
    d.reward1_probability = 2.5f;
    d.reward2_probability = 3.5f;
    d.reward12_id = 512;
    d.reward12_count = 7;
    d.reward12_probability = 0.6f;
    d.get_user_exp = 40;
    const r_area a = ready_rules::AreaFromDungeon(d);
    EXPECT_EQ(a.area_id, 3001);
    EXPECT_EQ(a.area_type, AreaType::DUNGEON);
    EXPECT_EQ(a.area_name, "Cave");
    EXPECT_EQ(a.need_capsule, 8);
    EXPECT_EQ(a.user_exp, 40);
    EXPECT_EQ(
        (std::vector<int>{a.reward1_id, a.reward1_amount, a.reward1_probability, a.reward2_probability}),
        (std::vector<int>{501, 2, 2, 4}));
    EXPECT_EQ((std::vector<int>{a.reward12_id, a.reward12_amount, a.reward12_probability}),
              (std::vector<int>{512, 7, 1}));
    EXPECT_TRUE(a.area_name_tk.empty());
}

TEST(ReadyRules, EntriesLeftCountTheQuestSlotOfTheDungeon) {
    r_quest quest;
    quest.quest_id = 322103;
    quest.unit_id = 3;  // entries a day
    const std::vector<r_quest> quests = {quest};
    r_dungeon d;
    d.quest_id = 322103;
    // The dungeon's quest is in the fourth slot with 1 entry used, so 3 - 1 = 2 are left; the
    // counts of other quests do not matter. With no matching slot nothing counts as used and all 3
    // remain.
    const p_daily_quest daily = Daily({{0, 0}, {0, 0}, {322104, 2}, {322103, 1}, {322105, 4}});
    EXPECT_EQ(ready_rules::DungeonEntriesLeft(d, daily, quests), 2);
    EXPECT_EQ(ready_rules::DungeonEntriesLeft(d, Daily({}), quests), 3);
    // Without its quest row the limit is 5 less the fifth slot's count.
    EXPECT_EQ(ready_rules::DungeonEntriesLeft(d, daily, {}), 1);

    r_area simulator = Stage(AreaType::DAILY, 322103);
    // With a limit of 3, two used entries leave one and three leave none. The last case has the
    // quest in the second slot, so the search must go past the first.
    EXPECT_TRUE(ready_rules::DailyStageHasEntries(simulator, Daily({{322103, 2}}), quests));
    EXPECT_FALSE(ready_rules::DailyStageHasEntries(simulator, Daily({{322103, 3}}), quests));
    EXPECT_FALSE(ready_rules::DailyStageHasEntries(simulator, Daily({{1, 0}, {322103, 3}}), quests));
}

TEST(ReadyRules, ADeckIsUsableWhenSomeSlotHoldsAnOwnedUnit) {
    p_unit owned;
    owned.unit_uid = 11;
    const std::vector<p_unit> units = {owned};
    p_deck deck;
    EXPECT_FALSE(ready_rules::DeckHasOwnedUnit(deck, units));
    // A slot that is filled is not enough: 99 is no owned unit's uid. With 11 in the last slot the
    // deck becomes usable, so all five slots are looked at.
    deck.slot = {0, 99, 0, 0, 0};
    EXPECT_FALSE(ready_rules::DeckHasOwnedUnit(deck, units));
    deck.slot[4] = 11;
    EXPECT_TRUE(ready_rules::DeckHasOwnedUnit(deck, units));
}

}  // namespace
