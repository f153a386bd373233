// The unit lists' sort orders and filters: the sort kinds, the record one sort is made of, the key
// chain of every kind (one table, every key in the kind's direction, stable), the stored choice of
// each list context, and the attribute and branch filters the lists apply before sorting. The lists
// hold pointers to the manager's own unit records and never reorder the manager's list themselves
// unless they say so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/DateTime.h"
#include "units/p_unit.h"

class UnitDataManager;
struct r_unit;

enum class SortKind : int32_t {
    GET_ASC = 0,
    GET_DESC = 1,
    TIER_ASC = 2,
    TIER_DESC = 3,
    RARE_ASC = 4,
    RARE_DESC = 5,
    ENHANCE_ASC = 6,
    ENHANCE_DESC = 7,
    LOCK_ASC = 8,
    LOCK_DESC = 9,
    LV_ASC = 10,
    LV_DESC = 11,
    NAME_ASC = 12,
    NAME_DESC = 13,
    POWER_ASC = 14,
    POWER_DESC = 15,
    AFFINITY_ASC = 16,
    AFFINITY_DESC = 17,
};

// One listed unit as a sort reads it; power and affinity level are worked out once, here.
struct UnitSortRecord {
    int unit_uid = 0;
    int unit_id = 0;
    int power = 0;
    std::string name;
    int unit_level = 0;
    int rare_type = 0;
    engine::DateTime acquireDate;
    int affinity_level = 0;

    static UnitSortRecord Of(const p_unit& unit, const UnitDataManager& units);
    // A master unit nobody owns: no uid, level or affinity, the time of the sort as its date.
    static UnitSortRecord Of(const r_unit& unit, const UnitDataManager& units);
};

enum class UnitSortKey { ACQUIRE, LEVEL, RARE, POWER, NAME, AFFINITY, UNIT_ID };

// The kind the sort popup's two choices name: criterion 0..5 (acquisition, level, rarity, name,
// power, affinity), direction ascending below 1; another criterion keeps `current`.
SortKind SortKindFor(int top, int bottom, SortKind current);
bool IsDescending(SortKind kind);
// The key chain of an owned-unit list; empty for the kinds that sort nothing on unit lists.
const std::vector<UnitSortKey>& OwnedKeyChain(SortKind kind);
// The shorter chain of the card list's not-owned master units.
const std::vector<UnitSortKey>& NotOwnedKeyChain(SortKind kind);

// Orders the records by `chain`, every key in the kind's direction; equal records keep their order.
void SortRecords(std::vector<UnitSortRecord>& records, SortKind kind, const std::vector<UnitSortKey>& chain);
// The units in the order of their records under the owned chain (the same pointers).
std::vector<p_unit*> SortUnits(const std::vector<p_unit*>& units, SortKind kind,
                               const UnitDataManager& manager);
// The units by rarity, lowest first, equal rarities in their order.
std::vector<p_unit*> ByRarity(std::vector<p_unit*> units);

// The six filter toggles of a list page: attributes earth, water, wind and branches 1 to 3, all on.
struct UnitFilters {
    bool showEarth = true, showWater = true, showWind = true;
    bool showBranch1 = true, showBranch2 = true, showBranch3 = true;

    static constexpr int kBranches[3] = {130201, 130202, 130203};

    // Toggle 0..5 in the order above; nothing for another index.
    void Flip(int index);
    bool IsOn(int index) const;
    void Reset() { *this = UnitFilters{}; }
    // The units that pass: a switched-off attribute or branch removes its units; neutral units and
    // other branch values always stay.
    std::vector<p_unit*> Remove(const std::vector<p_unit*>& units) const;
    // The units of the switched-on attributes (earth, then water, then wind) and of those the ones
    // of the switched-on branches, in that grouping: neutral units are never collected.
    std::vector<p_unit*> Collect(const std::vector<p_unit*>& units) const;
    bool Passes(UnitAttribute attribute, int branch) const;
    // The filter icon of toggle 0..5 for its state ("type_2_L" / "type_2_L_b", ...).
    static std::string IconSprite(int index, bool on);
};

// Where a unit list page stands, which picks the stored sort choice it reads.
enum class UnitListSortContext {
    CARDINVEN_DECK,
    DUNGEON,
    ARENA_ATTACK,
    ARENA_DEFENCE,
    REAL_DUNGEON,
    LIBRARY,
    SIMULATOR,
    SUPPLY,
    STORY,
    CARDINVEN_LIST,
};

struct UnitSortKeys {
    std::string top, bottom;
    int defaultTop = 0, defaultBottom = 0;
};
const UnitSortKeys& SortKeysOf(UnitListSortContext context);
// The stored choice of a context, through SortKindFor.
SortKind StoredSortKind(UnitListSortContext context, SortKind current);

// Pointers to every unit of a list, in its order.
std::vector<p_unit*> PointersTo(std::vector<p_unit>& units);
