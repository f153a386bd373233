// Which owned units the character placement list shows and in which order: the order at opening, the
// stored filter and sort, and the window's branch and attribute toggles with the sort popup's choice.
// Every ordering is stable; the lists hold the window's copies of the unit manager's records.
#pragma once

#include <array>
#include <vector>

#include "units/p_unit.h"

namespace char_list {

using Units = std::vector<p_unit*>;

// Branch of each branch toggle, attribute of each attribute toggle (the first stands for 130102).
inline constexpr std::array<int, 3> kBranches{130201, 130202, 130203};
inline constexpr std::array<int, 3> kAttributes{130102, 130101, 130103};

// Placed units by floor then rarity, then the unplaced ones by rarity.
Units InitialSort(const Units& units);
// Keeps one rarity (1: rarity 4 ... 4: rarity 1); any other value keeps all.
Units ApplyStoredFilter(const Units& units, int filter);
// Placed units by floor, then the unplaced ones, each part by the stored key (0..7); other values
// leave the list as it is.
void ApplyStoredSort(Units& shown, int sort);
// The toggles' units (by branch groups, then by attribute groups) ordered by the popup's sort index,
// ascending when `order` is below 1.
Units FilterAndSort(const Units& units, const std::array<bool, 3>& branchOn,
                    const std::array<bool, 3>& attributeOn, int sortType, int sortOrder);

}  // namespace char_list
