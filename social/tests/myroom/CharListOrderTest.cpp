// The placement list's order and filters, and the affinity gauge's levels, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/myroom/characters/AffinityLevel.h"
#include "social/myroom/characters/CharListOrder.h"

namespace {

// Builds a level table from (level, exp) pairs. The exp is the total score at which the level
// starts: with {2, 100} and {3, 300}, a score of 250 is 150 points into level 2, which spans 200.
std::vector<r_unit_affinity> Levels(std::initializer_list<std::pair<int, int>> rows) {
    std::vector<r_unit_affinity> table;
    for (const auto& [level, exp] : rows) {
        r_unit_affinity row;
        row.affinity_level = level;
        row.affinity_exp = exp;
        table.push_back(row);
    }
    return table;
}

// Level lv starts at 100 * (lv - 1) * lv, so level 2 starts at 200, level 9 at 7,200 and level 10
// at 9,000. A score of 7,300 is therefore 100 points into a level that spans 1,800.
std::vector<r_unit_affinity> TenLevels() {
    std::vector<r_unit_affinity> table;
    for (int lv = 1; lv <= 10; ++lv)
        table.push_back(Levels({{lv, 100 * (lv - 1) * lv}})[0]);
    return table;
}

TEST(AffinityGauge, ShowsTheLevelThePointsInsideItAndTheFill) {
    struct Case {
        const char* name;
        std::vector<r_unit_affinity> rows;
        int score;
        int level;
        bool top;
        // Points inside the level over the level's span. It is empty, with a full gauge, once the
        // score has reached the last row of the table, whichever level that row holds.
        std::string text;
        float fill;
    } cases[] = {
        {"no points", Levels({{1, 0}, {2, 100}}), 0, 1, false, "0/100", 0.0f},
        {"inside level 2", Levels({{1, 0}, {2, 100}, {3, 300}}), 250, 2, false, "150/200", 0.75f},
        {"thousands separated", Levels({{1, 0}, {2, 1000}, {3, 3000}}), 2250, 2, false, "1,250/2,000",
         0.625f},
        {"top of level 10", TenLevels(), 9000, 10, true, "", 1.0f},
        // The server is expected to stop at the top; a score past it still shows the full gauge.
        {"past the top of level 10", TenLevels(), 9500, 10, true, "", 1.0f},
        {"a table that ends early", Levels({{1, 0}, {2, 100}}), 400, 2, true, "", 1.0f},
        {"level 9 below the top", TenLevels(), 7300, 9, false, "100/1,800", 100.0f / 1800.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AffinityGauge gauge = AffinityGauge::Of(c.score, c.rows);
        EXPECT_EQ(gauge.level, c.level);
        EXPECT_EQ(gauge.top, c.top);
        EXPECT_EQ(gauge.text, c.text);
        EXPECT_FLOAT_EQ(gauge.fill, c.fill);
    }
}

// Units named by a letter; fields the cases set.
struct Unit {
    char name;
    int floor, rarity, level, day, branch, attribute, affinity;
};

class CharListOrderTest : public ::testing::Test {
  protected:
    // Fills the store completely before taking any address: push_back may move the units to new
    // memory, which would leave pointers taken earlier dangling. A second call replaces both
    // lists.
    void Make(std::initializer_list<Unit> list) {
        store.clear();
        for (const Unit& u : list) {
            p_unit unit;
            unit.unit_uid = static_cast<int>(store.size()) + 1;
            unit.name = std::string(1, u.name);
            unit.myroom_locate = u.floor;
            unit.rare_type = u.rarity;
            unit.unit_level = u.level;
            unit.get_date = engine::DateTime(2026, 1, 1).AddDays(u.day);
            unit.branch = u.branch;
            unit.attribute = static_cast<UnitAttribute>(u.attribute);
            unit.affinity = u.affinity;
            store.push_back(unit);
        }
        units.clear();
        for (p_unit& unit : store)
            units.push_back(&unit);
    }
    static std::string Names(const char_list::Units& list) {
        std::string out;
        for (const p_unit* unit : list)
            out += unit->name;
        return out;
    }
    // Owns the units; the pointers in units lead into this vector, so it must not grow or shrink
    // after Make.
    std::vector<p_unit> store;
    char_list::Units units;
};

// The attribute codes are numbered by their expected place in the list, not by value: 130102 comes
// before 130101, and 130103 is last. The branch codes run in ascending order.
constexpr int B1 = 130201, B2 = 130202, B3 = 130203;
constexpr int A1 = 130102, A2 = 130101, A3 = 130103;

// Units on a positive floor come first (e and c on floor 1, then b on floor 2), followed by those
// on floor 0 (d, a).
TEST_F(CharListOrderTest, InitialOrderStoredFilterAndStoredSort) {
    // name floor rarity level day branch attribute affinity
    Make({{'a', 0, 3, 5, 4, B1, A1, 0},
          {'b', 2, 1, 9, 1, B1, A1, 0},
          {'c', 1, 4, 1, 3, B1, A1, 0},
          {'d', 0, 1, 7, 2, B1, A1, 0},
          {'e', 1, 2, 3, 5, B1, A1, 0},
          {'f', -1, 1, 1, 1, B1, A1, 0}});
    EXPECT_EQ(Names(char_list::InitialSort(units)), "ecbda");  // a negative floor is in neither part
    // A stored value v from 1 to 4 keeps the units of rarity 5 - v, so 1 keeps c with rarity 4.
    // The other values tested keep the whole list in its given order, f included.
    struct Filter {
        int value;
        const char* kept;
    } filters[] = {{1, "c"}, {2, "a"}, {3, "e"}, {4, "bdf"}, {0, "abcdef"}, {5, "abcdef"}, {-1, "abcdef"}};
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.value);
        EXPECT_EQ(Names(char_list::ApplyStoredFilter(units, f.value)), f.kept);
    }
    // Values 0 to 7 leave floor 1 before floor 2 before floor 0 and reorder within a floor. Value
    // 4 puts older dates first (c on day 3 before e on day 5, d before a) and value 5 newer ones;
    // 8 and -1 change nothing and keep f.
    struct Sort {
        int value;
        const char* order;
    } sorts[] = {{0, "ecbda"},
                 {1,
                  "ceb"
                  "ad"},
                 {2,
                  "ceb"
                  "ad"},
                 {3,
                  "ecb"
                  "da"},
                 {4,
                  "ceb"
                  "da"},
                 {5,
                  "ecb"
                  "ad"},
                 {6,
                  "ceb"
                  "ad"},
                 {7,
                  "ecb"
                  "da"},
                 {8, "abcdef"},
                 {-1, "abcdef"}};
    for (const Sort& s : sorts) {
        SCOPED_TRACE(s.value);
        // The sort works in place and can drop units, so each case starts from its own copy.
        char_list::Units shown = units;
        char_list::ApplyStoredSort(shown, s.value);
        EXPECT_EQ(Names(shown), s.order);
    }
}

// The group order is d, e, c (first attribute, by branch), then a, then b. The chosen sort is laid
// over it, so d and b, both on day 1, stay in that order whether dates rise or fall.
TEST_F(CharListOrderTest, TogglesGroupByAttributeThenBranchAndThePopupSortIsStable) {
    // name floor rarity level day branch attribute affinity
    Make({{'a', 0, 2, 5, 3, B2, A2, 50},
          {'b', 1, 1, 9, 1, B1, A3, 10},
          {'c', 0, 4, 1, 2, B3, A1, 90},
          {'d', 0, 1, 7, 1, B1, A1, 30},
          {'e', 2, 3, 3, 5, B2, A1, 70}});
    const std::array<bool, 3> all{true, true, true};
    struct Case {
        const char* name;
        // The flags follow the group order, not the numeric codes: the first attribute flag stands
        // for 130102.
        std::array<bool, 3> branches, attributes;
        int sort, order;
        const char* shown;
    } cases[] = {
        {"by date, first opening", all, all, 0, 0, "dbcae"},
        {"by date descending keeps equal dates in group order", all, all, 0, 1, "eacdb"},
        {"by level", all, all, 1, 0, "ceadb"},
        {"by rarity ascending puts rarity 1 first", all, all, 2, 0, "dbaec"},
        {"by name descending", all, all, 3, 1, "edcba"},
        {"attack power keeps the groups", all, all, 4, 0, "decab"},
        {"by affinity", all, all, 5, 1, "ceadb"},
        {"only attribute 1 (130102)", all, {true, false, false}, 4, 0, "dec"},
        {"no branch", {false, false, false}, all, 0, 0, ""},
        {"no attribute", all, {false, false, false}, 0, 0, ""},
        {"branch 2 only", {false, true, false}, all, 4, 0, "ea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(char_list::FilterAndSort(units, c.branches, c.attributes, c.sort, c.order)), c.shown);
    }
}

}  // namespace
