// The guild boss ready screen's unit list without the screen: the filters, the twelve stable
// orders with the used units last, the sort popup's answer, and the boss's health in percent.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "battle/prep/GuildBossUnitList.h"

namespace {

using guild_boss_list::Filters;

// Only the fields the filters read are filled in, plus a unit id derived from the uid: uid 4
// becomes 110004.
p_unit Unit(int uid, int attribute, int branch) {
    p_unit u;
    u.unit_uid = uid;
    u.unit_id = 110000 + uid;
    u.attribute = static_cast<UnitAttribute>(attribute);
    u.branch = branch;
    return u;
}

// Reduces a list to its uids, so that a failed comparison prints readable numbers instead of
// pointers.
std::vector<int> Uids(const std::vector<p_unit*>& list) {
    std::vector<int> out;
    for (const p_unit* u : list)
        out.push_back(u->unit_uid);
    return out;
}

TEST(GuildBossUnitList, FiltersDropTheirAttributeAndBranchButNeverANeutralUnit) {
    // Unit 4 has no attribute and unit 5 no branch. The lists made from this vector hold pointers
    // into it, so it has to outlive them.
    std::vector<p_unit> owned = {Unit(1, 130101, 130201), Unit(2, 130102, 130202), Unit(3, 130103, 130203),
                                 Unit(4, 0, 130201), Unit(5, 130101, 0)};
    struct Case {
        const char* name;
        Filters filters;
        std::vector<int> listed;
    };
    Filters noAttributes;
    noAttributes.showEarth = noAttributes.showWater = noAttributes.showWind = false;
    Filters noBranch1;
    noBranch1.showBranch1 = false;
    Filters waterAndBranch3Off;
    waterAndBranch3Off.showWater = false;
    waterAndBranch3Off.showBranch3 = false;
    // A unit must pass both filters. With the first branch off, unit 4 goes too, since having no
    // attribute spares it only from the attribute filter. With water and the third branch off,
    // unit 2 falls to the one and unit 3 to the other.
    const Case cases[] = {
        {"all on", Filters{}, {1, 2, 3, 4, 5}},
        {"all attributes off: the neutral unit only", noAttributes, {4}},
        {"first branch off", noBranch1, {2, 3, 5}},
        {"water and third branch off", waterAndBranch3Off, {1, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Uids(guild_boss_list::Filter(owned, c.filters)), c.listed);
    }
}

class GuildBossSortTest : public ::testing::Test {
  protected:
    // Returns a reference into the vector so a test can set further fields. It stays valid only
    // while the vector does not reallocate, which is why the tests reserve room first.
    p_unit& Add(int uid, int level, int rare, int power, const std::string& name, int affinity, int day,
                int unitId) {
        p_unit u;
        u.unit_uid = uid;
        u.unit_level = level;
        u.rare_type = rare;
        u.attack_power = power;
        u.name = name;
        u.affinity = affinity;
        u.get_date = engine::DateTime(2026, 1, day);
        u.unit_id = unitId;
        owned.push_back(u);
        return owned.back();
    }
    // Builds a fresh list in owned order on each call, so one order's result does not depend on
    // the order sorted before it. Only the pointers move; the units stay where they are.
    std::vector<int> Sorted(SortType order) {
        std::vector<p_unit*> list;
        for (p_unit& u : owned)
            list.push_back(&u);
        guild_boss_list::Sort(list, order);
        return Uids(list);
    }
    std::vector<p_unit> owned;
};

TEST_F(GuildBossSortTest, EachOrderUsesItsKeyThenTheRestAndBothDirections) {
    owned.reserve(8);
    //  uid level rare power name affinity day unit_id
    Add(1, 30, 3, 500, "b", 1, 3, 110003);
    Add(2, 40, 2, 900, "c", 3, 1, 110001);
    Add(3, 30, 4, 100, "a", 2, 2, 110002);
    Add(4, 30, 3, 700, "d", 1, 4, 110004);
    struct Case {
        SortType order;
        std::vector<int> sorted;
    };
    // Ties go on to further keys. In LV_ASC, units 1, 3 and 4 share level 30; rarity puts 3 behind
    // the others, and 1 comes before 4, whose remaining keys are all higher. LV_DESC turns the
    // ties round as well, giving 2, 3, 4, 1.
    const Case cases[] = {
        {SortType::GET_ASC, {2, 3, 1, 4}},
        {SortType::GET_DESC, {4, 1, 3, 2}},
        {SortType::LV_ASC, {1, 4, 3, 2}},
        {SortType::LV_DESC, {2, 3, 4, 1}},
        {SortType::RARE_ASC, {2, 1, 4, 3}},
        {SortType::RARE_DESC, {3, 4, 1, 2}},
        {SortType::NAME_ASC, {3, 1, 2, 4}},
        {SortType::NAME_DESC, {4, 2, 1, 3}},
        {SortType::POWER_ASC, {3, 1, 4, 2}},
        {SortType::POWER_DESC, {2, 4, 1, 3}},
        {SortType::AFFINITY_ASC, {1, 4, 3, 2}},
        {SortType::AFFINITY_DESC, {2, 3, 4, 1}},
        // Orders the list does not use leave it as it is.
        {SortType::TIER_ASC, {1, 2, 3, 4}},
        {SortType::LOCK_DESC, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        EXPECT_EQ(Sorted(c.order), c.sorted);
    }
}

TEST_F(GuildBossSortTest, UsedUnitsGoLastInEveryOrderAndEqualUnitsKeepTheirListOrder) {
    // Unit 1 leads in level, rarity, power and affinity, so a descending order would put it first
    // if being used did not count for more.
    owned.reserve(8);
    Add(1, 50, 5, 999, "a", 9, 1, 110001).guild_boss_used = true;
    Add(2, 10, 1, 10, "z", 0, 9, 110002);
    // Equal in every key, unit_id included: the owned-unit list's order stands.
    Add(3, 20, 2, 20, "m", 1, 5, 110003);
    Add(4, 20, 2, 20, "m", 1, 5, 110003);
    Add(5, 20, 2, 20, "m", 1, 5, 110003).guild_boss_used = true;
    for (int order : {0, 1, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17}) {
        SCOPED_TRACE(order);
        const std::vector<int> sorted = Sorted(static_cast<SortType>(order));
        // Stops the test on a wrong size, since the next line steps back two places from the end.
        ASSERT_EQ(sorted.size(), 5u);
        const std::vector<int> used(sorted.end() - 2, sorted.end());
        // Either order is accepted, because the used units are themselves sorted by the chosen key
        // and direction.
        EXPECT_TRUE(used == (std::vector<int>{1, 5}) || used == (std::vector<int>{5, 1}));
        const auto three = std::find(sorted.begin(), sorted.end(), 3);
        const auto four = std::find(sorted.begin(), sorted.end(), 4);
        // Holds for descending orders too, so these cannot be made by reversing an ascending
        // result: that would put 4 ahead of 3.
        EXPECT_LT(three, four);
    }
}

TEST(GuildBossUnitList, ThePopupsAnswerNamesAnOrder) {
    struct Case {
        int kind;
        int direction;
        SortType order;
    };
    // Direction 0 is ascending, and both 1 and 7 read as descending. The kinds 6 and -1 lie
    // outside the known ones and return the third argument, the current order, unchanged.
    const Case cases[] = {{0, 0, SortType::GET_ASC},      {0, 1, SortType::GET_DESC},
                          {1, 0, SortType::LV_ASC},       {2, 1, SortType::RARE_DESC},
                          {3, 0, SortType::NAME_ASC},     {4, 1, SortType::POWER_DESC},
                          {5, 0, SortType::AFFINITY_ASC}, {5, 7, SortType::AFFINITY_DESC},
                          {6, 0, SortType::LV_DESC},      {-1, 0, SortType::LV_DESC}};
    for (const Case& c : cases) {
        EXPECT_EQ(guild_boss_list::FromPopup(c.kind, c.direction, SortType::LV_DESC), c.order)
            << c.kind << "," << c.direction;
    }
}

TEST(GuildBossUnitList, TheHealthPercentTruncatesAndCannotOverflow) {
    struct Case {
        std::int64_t remain, max;
        int percent;
    };
    // 5 of 7 is 71.4 and is cut to 71. A maximum of 0 gives 0 instead of a division by zero, and a
    // negative remainder also gives 0. For 3,000,000,000 the product with 100 is 300,000,000,000,
    // which needs the 64-bit type.
    const Case cases[] = {
        {5, 7, 71},
        {7, 7, 100},
        {0, 7, 0},
        {5, 0, 0},
        // A boss whose health times 100 leaves 32 bits.
        {3'000'000'000, 4'000'000'000, 75},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 100},
        {-5, 7, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guild_boss_list::HpPercent(c.remain, c.max), c.percent) << c.remain << "/" << c.max;
    }
}

}  // namespace
