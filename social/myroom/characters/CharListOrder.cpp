/*
 * Builds the unit lists of the placement window from small three-way comparison keys. Order and
 * PlacedFirst turn a key into a stable sort, and the public functions choose the key, the
 * direction and the units that take part. The lists hold pointers, so sorting and filtering move
 * no unit records and the caller keeps the units alive. Units with equal keys stay in the order in
 * which they came in, which makes the order of the input part of the result.
 */
#include "social/myroom/characters/CharListOrder.h"

#include <algorithm>
#include <functional>

#include "engine/text/Collation.h"

namespace char_list {
namespace {

// Negative, zero or positive as a comes before, with or after b.
using Key = std::function<int(const p_unit&, const p_unit&)>;

template <typename T>
int Cmp(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

Key ByRarity() {
    return [](const p_unit& a, const p_unit& b) { return Cmp(a.rare_type, b.rare_type); };
}
Key ByLevel() {
    return [](const p_unit& a, const p_unit& b) { return Cmp(a.unit_level, b.unit_level); };
}
Key ByDate() {
    return [](const p_unit& a, const p_unit& b) { return Cmp(a.get_date.Ticks(), b.get_date.Ticks()); };
}
Key ByName() {
    return [](const p_unit& a, const p_unit& b) {
        return engine::NameCollator::For(engine::NameCulture()).Compare(a.name, b.name);
    };
}
Key ByAffinity() {
    return [](const p_unit& a, const p_unit& b) { return Cmp(a.affinity, b.affinity); };
}

// Descending swaps the test instead of reversing the sorted list, so units with equal keys keep
// their incoming order in both directions.
void Order(Units& units, const Key& key, bool descending) {
    std::stable_sort(units.begin(), units.end(), [&key, descending](const p_unit* a, const p_unit* b) {
        const int c = key(*a, *b);
        return descending ? c > 0 : c < 0;
    });
}

// Placed units (floor above 0) by floor and then the key, followed by the unplaced ones by the key.
Units PlacedFirst(const Units& units, const Key& key, bool descending) {
    Units placed, free;
    for (p_unit* unit : units) {
        if (unit->myroom_locate > 0)
            placed.push_back(unit);
        if (unit->myroom_locate == 0)
            free.push_back(unit);
    }
    // The direction applies to the key alone: floors ascend even when the key descends. Floor 1
    // with rarities 2 and 4 and floor 2 with rarity 3 come out, descending, as 4, 2, 3.
    std::stable_sort(placed.begin(), placed.end(), [&key, descending](const p_unit* a, const p_unit* b) {
        if (a->myroom_locate != b->myroom_locate)
            return a->myroom_locate < b->myroom_locate;
        const int c = key(*a, *b);
        return descending ? c > 0 : c < 0;
    });
    Order(free, key, descending);
    placed.insert(placed.end(), free.begin(), free.end());
    return placed;
}

}  // namespace

Units InitialSort(const Units& units) {
    return PlacedFirst(units, ByRarity(), false);
}

Units ApplyStoredFilter(const Units& units, int filter) {
    if (filter < 1 || filter > 4)
        return units;
    // Filter 1 gives rarity 4 and filter 4 gives rarity 1.
    const int rarity = 5 - filter;
    Units kept;
    for (p_unit* unit : units) {
        if (unit->rare_type == rarity)
            kept.push_back(unit);
    }
    return kept;
}

void ApplyStoredSort(Units& shown, int sort) {
    static const std::array<Key, 4> keys{ByRarity(), ByLevel(), ByDate(), ByName()};
    if (sort < 0 || sort > 7)
        return;
    // The half of the number picks the key and its lowest bit the direction: 5 gives keys[2], the
    // date, descending, and 0 gives the rarity ascending.
    shown = PlacedFirst(shown, keys[static_cast<size_t>(sort / 2)], sort % 2 == 1);
}

Units FilterAndSort(const Units& units, const std::array<bool, 3>& branchOn,
                    const std::array<bool, 3>& attributeOn, int sortType, int sortOrder) {
    Units byBranch;
    for (size_t i = 0; i < kBranches.size(); ++i) {
        if (!branchOn[i])
            continue;
        for (p_unit* unit : units) {
            if (unit->branch == kBranches[i])
                byBranch.push_back(unit);
        }
    }
    Units shown;
    // Walking the toggles outside and the units inside groups the result by attribute, then by
    // branch within it. That grouping decides between units the sort below finds equal. With the
    // three toggles of either row off, the list is empty.
    for (size_t i = 0; i < kAttributes.size(); ++i) {
        if (!attributeOn[i])
            continue;
        for (p_unit* unit : byBranch) {
            if (static_cast<int>(unit->attribute) == kAttributes[i])
                shown.push_back(unit);
        }
    }
    const bool descending = sortOrder >= 1;
    // These numbers are the popup's and differ from the stored sort's key order: 0 is the date
    // here but the rarity there.
    switch (sortType) {
        case 0:
            Order(shown, ByDate(), descending);
            break;
        case 1:
            Order(shown, ByLevel(), descending);
            break;
        case 2:
            Order(shown, ByRarity(), descending);
            break;
        case 3:
            Order(shown, ByName(), descending);
            break;
        case 5:
            Order(shown, ByAffinity(), descending);
            break;
        default:
            break;  // the attack power keeps the toggles' order
    }
    return shown;
}

}  // namespace char_list
