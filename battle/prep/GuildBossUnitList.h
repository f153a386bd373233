// The unit list of the guild boss ready screen without the screen: the attribute and branch
// filters, the twelve orders, the popup's answer as an order, and the boss's health in percent.
#pragma once

#include <cstdint>
#include <vector>

#include "units/cardinven/UnitSort.h"
#include "units/p_unit.h"

// The unit lists' sort kinds, under the name this screen gives them.
using SortType = SortKind;

namespace guild_boss_list {

// A unit is listed only while the flag of its attribute and of its branch is on; a neutral unit
// or one of another branch is never filtered out.
struct Filters {
    bool showEarth = true;
    bool showWater = true;
    bool showWind = true;
    bool showBranch1 = true;  // 130201
    bool showBranch2 = true;  // 130202
    bool showBranch3 = true;  // 130203
};

// The owned units the filters leave, in `owned` order.
std::vector<p_unit*> Filter(std::vector<p_unit>& owned, const Filters& filters);

// Sorts in `order`: unused units before used ones (guild_boss_used), then the order's keys, every
// key ascending in an _ASC order and descending in a _DESC one; names in the device's collation.
// Stable; an order this list does not use leaves the units as they are.
void Sort(std::vector<p_unit*>& units, SortType order);

// The order the sort popup's answer names (kind 0 acquisition, 1 level, 2 rarity, 3 name,
// 4 attack power, 5 affinity; direction 0 ascending); `current` for an unknown kind.
SortType FromPopup(int kind, int direction, SortType current);

// Remaining health in whole percent, truncated; 0 without a maximum. Figures are 64-bit so a large
// boss cannot overflow, and the result stays within 0 .. 100.
int HpPercent(std::int64_t remain, std::int64_t max);

}  // namespace guild_boss_list
