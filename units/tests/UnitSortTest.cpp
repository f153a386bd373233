// The unit lists' sort orders and filters: the popup's two choices to a kind, every kind's key chain
// with its tie-breaks in the kind's direction, the stored choice of each list context, and the
// attribute and branch filters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/UnitSort.h"

namespace {

using engine::DateTime;

// Checks sorting and filtering on small hand-made lists, comparing the resulting order of ids. A
// popup choice or a stored preference becomes a SortKind, the kind selects a chain of keys, and
// SortRecords orders plain records by that chain; SortUnits does the same for owned units, with
// the affinity level looked up through UnitDataManager. The filters and ByRarity work on pointers
// into a vector that the test owns, so that vector must stay alive and unresized while the result
// is read. Ties matter throughout: equal entries must keep the order they came in.
UnitSortRecord Record(int uid, int id, int level, int rare, int power, const char* name, int day,
                      int affinity) {
    UnitSortRecord r;
    r.unit_uid = uid;
    r.unit_id = id;
    r.unit_level = level;
    r.rare_type = rare;
    r.power = power;
    r.name = name;
    r.acquireDate = DateTime(2024, 1, day);
    r.affinity_level = affinity;
    return r;
}

std::vector<int> Uids(const std::vector<UnitSortRecord>& records) {
    std::vector<int> out;
    for (const auto& r : records)
        out.push_back(r.unit_uid);
    return out;
}

// The rows show that a bottom value above 0 means descending and the rest ascending: 5 and 7 act
// like 1, and -3 acts like 0. With an unknown top, 9 or -1, the bottom is ignored: NAME_DESC stays
// descending although 0 would ask for ascending.
TEST(SortKindFor, MapsThePopupsChoicesAndKeepsTheKindForAnUnknownCriterion) {
    struct Case {
        int top, bottom;
        SortKind current, expected;
    } const cases[] = {
        {0, 0, SortKind::LV_DESC, SortKind::GET_ASC},     {0, 1, SortKind::GET_ASC, SortKind::GET_DESC},
        {1, 0, SortKind::GET_ASC, SortKind::LV_ASC},      {1, 5, SortKind::GET_ASC, SortKind::LV_DESC},
        {2, -3, SortKind::GET_ASC, SortKind::RARE_ASC},   {3, 7, SortKind::GET_ASC, SortKind::NAME_DESC},
        {4, 1, SortKind::GET_ASC, SortKind::POWER_DESC},  {5, 0, SortKind::GET_ASC, SortKind::AFFINITY_ASC},
        {9, 0, SortKind::NAME_DESC, SortKind::NAME_DESC}, {-1, 1, SortKind::RARE_ASC, SortKind::RARE_ASC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.top) + "/" + std::to_string(c.bottom));
        EXPECT_EQ(SortKindFor(c.top, c.bottom, c.current), c.expected);
    }
}

TEST(SortRecords, EveryKeyOfAChainRunsInTheKindsDirectionAndTiesKeepTheirOrder) {
    // uid: level, rarity, power, name, day, affinity, id
    const std::vector<UnitSortRecord> units = {
        Record(1, 110, 30, 3, 500, "Cora", 5, 1),
        Record(2, 120, 30, 4, 400, "Anna", 6, 0),  // same level as 1, higher rarity
        Record(3, 130, 30, 3, 500, "Bea", 7, 2),   // like 1 but an earlier name
        Record(4, 110, 10, 5, 900, "Cora", 5, 1),  // same name and day as 1
        Record(5, 110, 30, 3, 500, "Cora", 5, 1),  // a copy of 1
        Record(6, 140, 30, 3, 500, "Bea", 7, 3),   // like 3 with a higher affinity
    };
    struct Case {
        const char* name;
        SortKind kind;
        std::vector<int> expected;
    } const cases[] = {
        {"oldest first, then level, rarity, power, name, affinity, id",
         SortKind::GET_ASC,
         {4, 1, 5, 2, 3, 6}},
        {"newest first, every tie-break descending", SortKind::GET_DESC, {6, 3, 2, 1, 5, 4}},
        {"level, then rarity, power, the later name, affinity", SortKind::LV_DESC, {2, 1, 5, 6, 3, 4}},
        {"level ascending", SortKind::LV_ASC, {4, 3, 6, 1, 5, 2}},
        {"rarity ascending", SortKind::RARE_ASC, {3, 6, 1, 5, 2, 4}},
        {"equal names by level, rarity, power, affinity", SortKind::NAME_ASC, {2, 3, 6, 4, 1, 5}},
        {"power descending", SortKind::POWER_DESC, {4, 1, 5, 6, 3, 2}},
        {"affinity ascending", SortKind::AFFINITY_ASC, {2, 4, 1, 5, 3, 6}},
        {"an equipment kind keeps the list order", SortKind::TIER_DESC, {1, 2, 3, 4, 5, 6}},
        {"so does the lock kind", SortKind::LOCK_ASC, {1, 2, 3, 4, 5, 6}},
    };
    // Traced for LV_DESC: the five units of level 30 come before unit 4. Rarity 4 puts 2 first;
    // the others tie on rarity and power, so the later name puts Cora (1, 5) before Bea, and
    // affinity puts 6 before 3. The full tie of 1 and 5 stays in list order in both directions, so
    // a descending result is not simply the ascending one reversed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy for each case, because ties and the kinds that do not sort units keep the
        // incoming order; a list left sorted by the previous case would change their result.
        std::vector<UnitSortRecord> records = units;
        SortRecords(records, c.kind, OwnedKeyChain(c.kind));
        EXPECT_EQ(Uids(records), c.expected);
    }
}

TEST(SortRecords, NotOwnedUnitsFollowTheShorterChain) {
    std::vector<UnitSortRecord> rows = {Record(0, 3, 0, 2, 100, "Bea", 1, 0),
                                        Record(0, 1, 0, 1, 300, "Cora", 1, 0),
                                        Record(0, 2, 0, 2, 100, "Anna", 1, 0)};
    // The three rows share uid, level, day and affinity, so the result is read by unit id. Rarity
    // 1 goes first despite its power of 300; the other two tie on rarity and power, and Anna comes
    // before Bea.
    SortRecords(rows, SortKind::GET_ASC, NotOwnedKeyChain(SortKind::GET_ASC));
    std::vector<int> ids;
    for (const auto& r : rows)
        ids.push_back(r.unit_id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << "rarity, then power, then name";
}

class StoredSortTest : public engine::testing::EngineFixture {};

TEST_F(StoredSortTest, EachContextReadsItsOwnKeysWithItsDefaults) {
    struct Case {
        const char* name;
        UnitListSortContext context;
        int top, bottom;  // -1: not stored
        SortKind expected;
    } const cases[] = {
        {"a deck page never sorted: oldest first", UnitListSortContext::CARDINVEN_DECK, -1, -1,
         SortKind::GET_ASC},
        {"the supply list never sorted: highest level first", UnitListSortContext::SUPPLY, -1, -1,
         SortKind::LV_DESC},
        {"the story list's stored name order", UnitListSortContext::STORY, 3, 7, SortKind::NAME_DESC},
        {"an unknown stored criterion keeps the kind", UnitListSortContext::DUNGEON, 9, 0,
         SortKind::POWER_ASC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UnitSortKeys& keys = SortKeysOf(c.context);
        // Both keys are removed first, so a row marked -1 really reads as never stored and gets
        // its context's default.
        engine::PlayerPrefs::DeleteKey(keys.top);
        engine::PlayerPrefs::DeleteKey(keys.bottom);
        if (c.top >= 0)
            engine::PlayerPrefs::SetInt(keys.top, c.top);
        if (c.bottom >= 0)
            engine::PlayerPrefs::SetInt(keys.bottom, c.bottom);
        // POWER_ASC is the kind to keep when the stored criterion is unknown, as in the dungeon
        // row. It is not the default for missing keys: the deck and supply rows expect their own
        // kinds instead.
        EXPECT_EQ(StoredSortKind(c.context, SortKind::POWER_ASC), c.expected);
    }
}

TEST(UnitFilters, RemovalKeepsNeutralUnitsAndCollectingListsOnlySwitchedOnGroups) {
    std::vector<p_unit> units(5);
    const UnitAttribute attributes[] = {UnitAttribute::EARTH, UnitAttribute::WATER, UnitAttribute::WIND,
                                        UnitAttribute::NEUTRAL, UnitAttribute::WATER};
    const int branches[] = {130201, 130202, 130203, 130201, 130201};
    for (int i = 0; i < 5; ++i) {
        units[static_cast<size_t>(i)].unit_uid = i + 1;
        units[static_cast<size_t>(i)].attribute = attributes[i];
        units[static_cast<size_t>(i)].branch = branches[i];
    }
    auto uids = [](const std::vector<p_unit*>& list) {
        std::vector<int> out;
        for (const p_unit* u : list)
            out.push_back(u->unit_uid);
        return out;
    };
    struct Case {
        const char* name;
        std::vector<int> off;  // toggles switched off
        std::vector<int> removed, collected;
    } const cases[] = {
        {"all on", {}, {1, 2, 3, 4, 5}, {1, 5, 2, 3}},
        {"water off", {1}, {1, 3, 4}, {1, 3}},
        {"every attribute off: only the neutral unit stays", {0, 1, 2}, {4}, {}},
        {"the first branch off", {3}, {2, 3}, {2, 3}},
    };
    // Toggles 0 to 2 are the attributes and 3 is branch 130201. With all on, Collect gives 1, 5,
    // 2, 3: grouped by branch, so 5 comes before 2 although both are water, and neutral unit 4 is
    // in no group. Remove keeps unit 4 even with all attributes off, but drops it with its branch.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new filter starts with all toggles on, so one Flip switches a toggle off.
        UnitFilters filters;
        for (int index : c.off)
            filters.Flip(index);
        EXPECT_EQ(uids(filters.Remove(PointersTo(units))), c.removed);
        EXPECT_EQ(uids(filters.Collect(PointersTo(units))), c.collected);
    }
    EXPECT_EQ(UnitFilters::IconSprite(0, true), "type_2_L");
    EXPECT_EQ(UnitFilters::IconSprite(5, false), "type_icon3_b");
}

TEST(ByRarity, OrdersLowestFirstAndKeepsEqualRaritiesInTheirOrder) {
    std::vector<p_unit> units(4);
    const int rares[] = {3, 1, 3, 1};
    for (int i = 0; i < 4; ++i) {
        units[static_cast<size_t>(i)].unit_uid = i + 1;
        units[static_cast<size_t>(i)].rare_type = rares[i];
    }
    std::vector<int> order;
    // Rarities 3, 1, 3, 1 belong to units 1 to 4. The two of rarity 1 move to the front as 2, 4,
    // and the two of rarity 3 follow as 1, 3, both pairs in their original order.
    for (const p_unit* u : ByRarity(PointersTo(units)))
        order.push_back(u->unit_uid);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

}  // namespace

namespace {

class AffinitySortTest : public engine::testing::EngineFixture {};

// The owned-unit record carries affinity points, not a level: the level comes from the master rows,
// so the affinity orders order something.
TEST_F(AffinitySortTest, TheAffinityLevelIsTheHighestLevelTheUnitsPointsReach) {
    MasterTables tables;
    // The points are thresholds counted from zero, not steps to add up: level 2 starts at 100 and
    // level 3 at 300.
    for (auto [level, exp] : {std::pair{1, 0}, std::pair{2, 100}, std::pair{3, 300}}) {
        r_unit_affinity row;
        row.affinity_level = level;
        row.affinity_exp = exp;
        tables.r_unit_affinity_list.push_back(row);
    }
    auto* units = engine::GameObject::Create("_UnitDataManager")->AddComponent<UnitDataManager>();
    units->tables = &tables;
    // The edges around the thresholds: 99 is still level 1, and 100 already level 2. Points far
    // beyond the last row stay at level 3, and -1, below the first row, gives level 0.
    struct Case {
        int points, level;
    } const cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {5000, 3}, {-1, 0}};
    for (const Case& c : cases) {
        p_unit unit;
        unit.affinity = c.points;
        EXPECT_EQ(units->AffinityLevel(unit), c.level) << c.points;
    }
    std::vector<p_unit> owned(3);
    const int points[] = {300, 0, 150};
    for (int i = 0; i < 3; ++i) {
        owned[static_cast<size_t>(i)].unit_uid = i + 1;
        owned[static_cast<size_t>(i)].affinity = points[i];
    }
    std::vector<int> order;
    // The points 300, 0 and 150 give levels 3, 1 and 2, so the descending order is unit 1, then 3,
    // then 2. The manager is passed in because the units themselves hold no level.
    for (const p_unit* u : SortUnits(PointersTo(owned), SortKind::AFFINITY_DESC, *units))
        order.push_back(u->unit_uid);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

}  // namespace
