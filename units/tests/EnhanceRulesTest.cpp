// The enhancement drinks' arithmetic: levels from exp through the master thresholds, the drink
// price by birth rarity, the exp text under a bar and the auto enhance popup's choice of drinks.
#include <gtest/gtest.h>

#include "units/detail/EnhanceRules.h"

namespace {

// Levels 1..3 at 10, 25 and 45 exp for attack and HP; defence only to level 2, at 5 and 15. The rows
// come unsorted, as the master data may hand them.
std::vector<r_unit_enhance> Rows() {
    std::vector<r_unit_enhance> rows;
    auto add = [&rows](int stat, int level, int need, int cost) {
        r_unit_enhance row;
        row.stat_type = stat;
        row.enhance_lv = level;
        row.need_exp = need;
        row.basic_drink_cost = cost;
        rows.push_back(row);
    };
    add(1, 2, 25, 70);
    add(1, 1, 10, 40);
    add(1, 3, 45, 90);
    add(4, 1, 10, 0);
    add(4, 2, 25, 0);
    add(4, 3, 45, 0);
    add(2, 1, 5, 0);
    add(2, 2, 15, 0);
    return rows;
}

TEST(EnhanceRules, LevelsFromExp) {
    const EnhanceTables tables(Rows());
    EXPECT_EQ(tables.MaxLevel(), 3);
    const struct {
        EnhanceStat stat;
        int total, inProgress, reached;
    } cases[] = {
        {EnhanceStat::Attack, 0, 0, -1},  // nothing yet: no level in progress
        {EnhanceStat::Attack, 1, 1, 0},   {EnhanceStat::Attack, 9, 1, 0},
        {EnhanceStat::Attack, 10, 1, 1},  // exactly at a threshold: reached, still counted there
        {EnhanceStat::Attack, 11, 2, 1},  {EnhanceStat::Attack, 45, 3, 3},
        {EnhanceStat::Attack, 60, 3, 3},  // past the last row: the maximum
        {EnhanceStat::Defence, 15, 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tables.LevelInProgress(c.stat, c.total), c.inProgress) << c.total;
        if (c.total > 0) {
            EXPECT_EQ(tables.LevelReached(c.stat, c.total), c.reached) << c.total;
        }
    }
    // The attack rows' maximum serves every stat, also one whose rows end earlier.
    EXPECT_EQ(tables.LevelInProgress(EnhanceStat::Defence, 16), 3);
    EXPECT_EQ(tables.MaxExp(EnhanceStat::Defence), 15);
    EXPECT_EQ(tables.Need(EnhanceStat::Attack, 0), 0);
    EXPECT_EQ(tables.Need(EnhanceStat::Attack, 4), 0);
}

TEST(EnhanceRules, DrinkPriceByBirthRarity) {
    const EnhanceTables tables(Rows());
    // The first attack row's cost, whatever order the rows came in.
    const struct { int birthRare, price; } cases[] = {{1, 40}, {2, 80}, {3, 200}, {4, 40}, {5, 40}};
    for (const auto& c : cases)
        EXPECT_EQ(tables.PricePerDrink(c.birthRare), c.price) << c.birthRare;
    EXPECT_EQ(EnhanceTables({}).PricePerDrink(3), 0) << "no rows: nothing to price";
}

TEST(EnhanceRules, ExpBarText) {
    const EnhanceTables tables(Rows());
    const struct {
        const char* name;
        int exp, chosen;
        std::string text;
        bool emptyBar;
    } cases[] = {
        {"fresh stat", 0, 0, "0/10", true},
        {"inside the first band", 4, 0, "4/10", false},
        {"the first band with drinks shows the total", 4, 3, "7/10", false},
        {"exactly at a threshold: the next band's width", 10, 0, "0/15", true},
        {"inside a later band", 13, 0, "3/15", false},
        {"drinks into a later band", 13, 5, "8/15", false},
        {"the last band", 30, 0, "5/20", false},
        {"full", 45, 0, "Max", false},
        {"drinks that fill it", 40, 5, "Max", false},
        {"drinks past the end keep the last band's numbers", 40, 8, "23/20", false},
    };
    for (const auto& c : cases) {
        const int inProgress = tables.LevelInProgress(EnhanceStat::Attack, c.exp + c.chosen);
        const ExpBarLabel label = ExpBarText(tables, EnhanceStat::Attack, c.exp, c.chosen, inProgress);
        EXPECT_EQ(label.text, c.text) << c.name;
        EXPECT_EQ(label.emptyBar, c.emptyBar) << c.name;
    }
}

TEST(EnhanceRules, AutoChoiceTakesAllDrinksFirst) {
    const EnhanceTables tables(Rows());  // last rows: attack 45, defence 15, HP 45
    const std::array<bool, 4> all = {true, true, true, true};
    auto unit = [](int attack, int defence, int hp) {
        p_unit u;
        u.enhance_attack_exp = attack;
        u.enhance_defence_exp = defence;
        u.enhance_hp_exp = hp;
        return u;
    };
    auto owned = [](int attack, int hp, int defence, int allDrinks) {
        DrinkCounts counts;
        counts.count = {attack, hp, defence, allDrinks};
        return counts;
    };
    const struct {
        const char* name;
        p_unit unit;
        DrinkCounts owned;
        std::array<bool, 4> selected;
        std::array<int, 4> chosen;  // attack, HP, defence, All
    } cases[] = {
        {"enough All drinks cover the stat furthest away",
         unit(40, 0, 30),
         owned(9, 9, 9, 50),
         all,
         {0, 0, 0, 15}},
        {"too few All drinks: each stat's own fill the rest",
         unit(40, 0, 30),
         owned(9, 9, 9, 4),
         all,
         {1, 9, 9, 4}},
        {"a stat's own drinks stop at its last row", unit(44, 15, 45), owned(9, 9, 9, 0), all, {1, 0, 0, 0}},
        {"a full unit needs nothing", unit(45, 15, 45), owned(9, 9, 9, 9), all, {0, 0, 0, 0}},
        {"without All only the singles",
         unit(0, 0, 0),
         owned(50, 3, 50, 50),
         {true, true, true, false},
         {45, 3, 15, 0}},
        {"a kind switched off takes none",
         unit(0, 0, 0),
         owned(50, 50, 50, 0),
         {false, true, true, false},
         {0, 45, 15, 0}},
    };
    for (const auto& c : cases) {
        const DrinkCounts chosen = ChooseDrinks(tables, c.unit, c.selected, c.owned);
        EXPECT_EQ(chosen.count, c.chosen) << c.name;
    }
}

}  // namespace
