/*
 * Orders and filters unit lists by way of small records. A stored or tapped choice becomes a
 * SortKind through SortKindFor, the kind picks a key chain from one table, and SortRecords
 * compares two records key after key until one differs. SortUnits does this for owned units and
 * leads the sorted records back to the caller's pointers by uid. The filter methods share six
 * toggles with a fixed index order: 0 to 2 are the attributes, 3 to 5 the branches.
 */
#include "units/cardinven/UnitSort.h"
#include "engine/core/IntRange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/platform/PlayerPrefs.h"
#include "engine/text/Collation.h"
#include "units/UnitDataManager.h"

namespace {

using K = UnitSortKey;

// Power is sorted as an int, so a difference lost in the conversion counts as a tie and the next
// key of the chain decides.
int Truncated(float value) {
    return engine::SaturatedInt(value);
}

// Negative, zero or positive as `a` stands before, with or after `b` ascending on `key`.
int CompareOn(UnitSortKey key, const UnitSortRecord& a, const UnitSortRecord& b) {
    // Asks only for operator<, so the same lambda serves ints and dates; neither value being less
    // than the other means a tie.
    auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (key) {
        case K::ACQUIRE:
            return three(a.acquireDate, b.acquireDate);
        case K::LEVEL:
            return three(a.unit_level, b.unit_level);
        case K::RARE:
            return three(a.rare_type, b.rare_type);
        case K::POWER:
            return three(a.power, b.power);
        case K::NAME:
            return engine::CompareNames(a.name, b.name);
        case K::AFFINITY:
            return three(a.affinity_level, b.affinity_level);
        case K::UNIT_ID:
            return three(a.unit_id, b.unit_id);
    }
    return 0;
}

// Rows by criterion: acquisition, level, rarity, name, power, affinity (the popup's order).
constexpr std::array<std::array<SortKind, 2>, 6> kKinds{{
    {SortKind::GET_ASC, SortKind::GET_DESC},
    {SortKind::LV_ASC, SortKind::LV_DESC},
    {SortKind::RARE_ASC, SortKind::RARE_DESC},
    {SortKind::NAME_ASC, SortKind::NAME_DESC},
    {SortKind::POWER_ASC, SortKind::POWER_DESC},
    {SortKind::AFFINITY_ASC, SortKind::AFFINITY_DESC},
}};

struct Chains {
    std::vector<UnitSortKey> owned, notOwned;
};

// The key chains by criterion row of kKinds.
const std::array<Chains, 6>& ChainTable() {
    // Row i here belongs to row i of kKinds, so the two tables must be changed together. An owned
    // chain starts with the chosen key and ends with the unit id, which settles ties between
    // different units. The not-owned rows for acquisition, level and affinity start with rarity
    // instead, because a master unit's record holds nothing of its own under those keys.
    static const std::array<Chains, 6> table{{
        {{K::ACQUIRE, K::LEVEL, K::RARE, K::POWER, K::NAME, K::AFFINITY, K::UNIT_ID},
         {K::RARE, K::POWER, K::NAME, K::UNIT_ID}},
        {{K::LEVEL, K::RARE, K::POWER, K::NAME, K::AFFINITY, K::ACQUIRE, K::UNIT_ID},
         {K::RARE, K::POWER, K::NAME, K::UNIT_ID}},
        {{K::RARE, K::LEVEL, K::POWER, K::NAME, K::AFFINITY, K::ACQUIRE, K::UNIT_ID},
         {K::RARE, K::POWER, K::NAME, K::UNIT_ID}},
        {{K::NAME, K::LEVEL, K::RARE, K::POWER, K::AFFINITY, K::ACQUIRE, K::UNIT_ID},
         {K::NAME, K::RARE, K::POWER, K::UNIT_ID}},
        {{K::POWER, K::LEVEL, K::RARE, K::NAME, K::AFFINITY, K::ACQUIRE, K::UNIT_ID},
         {K::POWER, K::RARE, K::NAME, K::UNIT_ID}},
        {{K::AFFINITY, K::LEVEL, K::RARE, K::POWER, K::NAME, K::ACQUIRE, K::UNIT_ID},
         {K::RARE, K::POWER, K::NAME, K::UNIT_ID}},
    }};
    return table;
}

// Matches either direction of a row, since both share one chain. TIER, ENHANCE and LOCK kinds
// stand in no row and give null, which the callers turn into an empty chain.
const Chains* ChainsOf(SortKind kind) {
    for (size_t row = 0; row < kKinds.size(); ++row) {
        if (kKinds[row][0] == kind || kKinds[row][1] == kind)
            return &ChainTable()[row];
    }
    return nullptr;
}

const std::vector<UnitSortKey>& NoChain() {
    static const std::vector<UnitSortKey> none;
    return none;
}

}  // namespace

UnitSortRecord UnitSortRecord::Of(const p_unit& unit, const UnitDataManager& units) {
    UnitSortRecord r;
    r.unit_uid = unit.unit_uid;
    r.unit_id = unit.unit_id;
    r.power = Truncated(units.AttackPowerValue(&unit));
    r.name = unit.name;
    r.unit_level = unit.unit_level;
    r.rare_type = unit.rare_type;
    r.acquireDate = unit.get_date;
    r.affinity_level = units.AffinityLevel(unit);
    return r;
}

// The date is only a filler: no not-owned chain holds ACQUIRE, so records made moments apart are
// not ordered by it.
UnitSortRecord UnitSortRecord::Of(const r_unit& unit, const UnitDataManager& units) {
    UnitSortRecord r;
    r.unit_id = unit.unit_id;
    r.power = Truncated(units.AttackPowerValue_r_unit(&unit));
    r.name = unit.name;
    r.rare_type = unit.rare_type;
    r.acquireDate = engine::DateTime::Now();
    return r;
}

// With top 1 and bottom 1 this picks kKinds[1][1], LV_DESC; with top 6 it returns `current`, as
// the table ends at row 5.
SortKind SortKindFor(int top, int bottom, SortKind current) {
    if (top < 0 || top >= static_cast<int>(kKinds.size()))
        return current;
    return kKinds[static_cast<size_t>(top)][bottom < 1 ? 0 : 1];
}

// Relies on the numbering of SortKind, where each ascending kind is even and its descending
// partner is the next odd number.
bool IsDescending(SortKind kind) {
    return static_cast<int>(kind) % 2 == 1;
}

const std::vector<UnitSortKey>& OwnedKeyChain(SortKind kind) {
    const Chains* chains = ChainsOf(kind);
    return chains ? chains->owned : NoChain();
}

const std::vector<UnitSortKey>& NotOwnedKeyChain(SortKind kind) {
    const Chains* chains = ChainsOf(kind);
    return chains ? chains->notOwned : NoChain();
}

void SortRecords(std::vector<UnitSortRecord>& records, SortKind kind, const std::vector<UnitSortKey>& chain) {
    if (chain.empty())
        return;
    const bool descending = IsDescending(kind);
    // The direction is applied to each comparison, not by reversing the result, so full ties keep
    // their incoming order both ways. Under LV_DESC, two level 50 units of rarity 3 and 4 tie on
    // level, and the one of rarity 4 comes first.
    std::stable_sort(records.begin(), records.end(), [&](const UnitSortRecord& a, const UnitSortRecord& b) {
        for (UnitSortKey key : chain) {
            const int order = CompareOn(key, a, b);
            if (order != 0)
                return descending ? order > 0 : order < 0;
        }
        return false;
    });
}

std::vector<p_unit*> SortUnits(const std::vector<p_unit*>& units, SortKind kind,
                               const UnitDataManager& manager) {
    std::vector<UnitSortRecord> records;
    records.reserve(units.size());
    for (const p_unit* unit : units)
        records.push_back(UnitSortRecord::Of(*unit, manager));
    SortRecords(records, kind, OwnedKeyChain(kind));
    // A record carries no pointer, so the uid leads back to the unit. The units passed in
    // therefore need distinct uids; `at` finds each one because the records were made from the
    // same list.
    std::unordered_map<int, p_unit*> byUid;
    for (p_unit* unit : units)
        byUid.emplace(unit->unit_uid, unit);
    std::vector<p_unit*> sorted;
    sorted.reserve(units.size());
    for (const UnitSortRecord& record : records)
        sorted.push_back(byUid.at(record.unit_uid));
    return sorted;
}

std::vector<p_unit*> ByRarity(std::vector<p_unit*> units) {
    std::stable_sort(units.begin(), units.end(),
                     [](const p_unit* a, const p_unit* b) { return a->rare_type < b->rare_type; });
    return units;
}

void UnitFilters::Flip(int index) {
    // The order must match the list in IsOn and the icons in IconSprite, as all three are
    // addressed by the same index.
    bool* toggles[] = {&showEarth, &showWater, &showWind, &showBranch1, &showBranch2, &showBranch3};
    if (index >= 0 && index < 6)
        *toggles[index] = !*toggles[index];
}

bool UnitFilters::IsOn(int index) const {
    const bool toggles[] = {showEarth, showWater, showWind, showBranch1, showBranch2, showBranch3};
    return index >= 0 && index < 6 && toggles[index];
}

bool UnitFilters::Passes(UnitAttribute attribute, int branch) const {
    if (attribute == UnitAttribute::EARTH && !showEarth)
        return false;
    if (attribute == UnitAttribute::WATER && !showWater)
        return false;
    if (attribute == UnitAttribute::WIND && !showWind)
        return false;
    // Branch i is governed by toggle 3 + i. Branch 130202 matches at i = 1 and fails when toggle 4
    // is off; a branch outside kBranches matches nothing and passes.
    for (int i = 0; i < 3; ++i) {
        if (branch == kBranches[i] && !IsOn(3 + i))
            return false;
    }
    return true;
}

std::vector<p_unit*> UnitFilters::Remove(const std::vector<p_unit*>& units) const {
    std::vector<p_unit*> kept;
    for (p_unit* unit : units) {
        if (Passes(unit->attribute, unit->branch))
            kept.push_back(unit);
    }
    return kept;
}

// The second pass regroups the first, so the result runs by branch, and within a branch by earth,
// water, wind. With all three toggles of either group off, the result is empty, where Remove would
// still keep neutral units of other branches.
std::vector<p_unit*> UnitFilters::Collect(const std::vector<p_unit*>& units) const {
    constexpr UnitAttribute kAttributes[3] = {UnitAttribute::EARTH, UnitAttribute::WATER,
                                              UnitAttribute::WIND};
    std::vector<p_unit*> byAttribute;
    for (int i = 0; i < 3; ++i) {
        if (!IsOn(i))
            continue;
        for (p_unit* unit : units) {
            if (unit->attribute == kAttributes[i])
                byAttribute.push_back(unit);
        }
    }
    std::vector<p_unit*> byBranch;
    for (int i = 0; i < 3; ++i) {
        if (!IsOn(3 + i))
            continue;
        for (p_unit* unit : byAttribute) {
            if (unit->branch == kBranches[i])
                byBranch.push_back(unit);
        }
    }
    return byBranch;
}

std::string UnitFilters::IconSprite(int index, bool on) {
    static const char* const kIcons[] = {"type_2_L",   "type_1_L",   "type_3_L",
                                         "type_icon1", "type_icon2", "type_icon3"};
    if (index < 0 || index >= 6)
        return {};
    return std::string(kIcons[index]) + (on ? "" : "_b");
}

const UnitSortKeys& SortKeysOf(UnitListSortContext context) {
    using C = UnitListSortContext;
    // `at` throws for a context without a row, so a new UnitListSortContext value needs one here.
    // The strings are the keys the choices are stored under: changing one loses what players have
    // saved.
    static const std::unordered_map<C, UnitSortKeys> table{
        {C::CARDINVEN_DECK, {"TopSortcardinvendeck", "BottomSortcardinvendeck"}},
        {C::DUNGEON, {"TopSortdungeondeck", "BottomSortdungeondeck"}},
        {C::ARENA_ATTACK, {"TopSortarenaattackdeck", "BottomSortarenaattackdeck"}},
        {C::ARENA_DEFENCE, {"TopSortarenadefensedeck", "BottomSortarenadefensedeck"}},
        {C::REAL_DUNGEON, {"TopSortrealdungeondeck", "BottomSortrealdungeondeck"}},
        {C::LIBRARY, {"TopSortlibrarydeck", "BottomSortlibrarydeck"}},
        {C::SIMULATOR, {"TopSortsimulatordeck", "BottomSortsimulatordeck"}},
        // The supply choice lists the highest levels first until the player sorts it.
        {C::SUPPLY, {"TopSortsupply", "BottomSortsupply", 1, 1}},
        {C::STORY, {"TopSortstorydeck", "BottomSortstorydeck"}},
        {C::CARDINVEN_LIST, {"TopSortcardinvenList", "BottomSortcardinvenList"}},
    };
    return table.at(context);
}

// Without stored values the defaults apply: SUPPLY's 1 and 1 give LV_DESC, the other contexts' 0
// and 0 give GET_ASC.
SortKind StoredSortKind(UnitListSortContext context, SortKind current) {
    const UnitSortKeys& keys = SortKeysOf(context);
    return SortKindFor(engine::PlayerPrefs::GetInt(keys.top, keys.defaultTop),
                       engine::PlayerPrefs::GetInt(keys.bottom, keys.defaultBottom), current);
}

// The pointers lead into `units` itself and hold only until that vector reallocates or drops
// elements.
std::vector<p_unit*> PointersTo(std::vector<p_unit>& units) {
    std::vector<p_unit*> out;
    out.reserve(units.size());
    for (p_unit& unit : units)
        out.push_back(&unit);
    return out;
}
