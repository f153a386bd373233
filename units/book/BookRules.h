// The collection book's arithmetic, apart from its screens: which master units the book lists and
// how many of them the player owns, its sort kinds, a team collection's total level, whether its
// next reward step can be claimed, and what a claim of some steps gave.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/master/ItemRecords.h"
#include "data/master/MasterTables.h"
#include "data/master/UnitRecords.h"
#include "units/DeckRecords.h"
#include "units/p_unit.h"

namespace book {

// Playable units carry 1 in the ten-thousands digit of their id.
bool IsPlayable(int unit_id);
// The playable master rows in master order, then by rarity ascending (stable).
std::vector<const r_unit*> PlayableUnits(const std::vector<r_unit>& master);

struct OwnedCount {
    int owned = 0;
    int total = 0;
};
// The listed units the player owns at least one unit of (by origin, as the cards decide), over all
// listed units: several units of one origin count once, so owned never exceeds total.
OwnedCount CountOwned(const std::vector<r_unit>& master, const std::vector<p_unit>& owned);

// Sort kind = key × 2 + direction: 0/1 rarity ascending/descending, 2/3 name ascending/descending.
// Stable over the list's current order; names in the current culture's order.
void SortUnits(std::vector<const r_unit*>& list, int kind);
// A stored kind outside 0..3 is kind 0.
int StoredKind(int stored);

// The owned unit of a member's card art: the first one with that unit id (the key the team buff of
// the stat formula and the detail page's team lookup use too).
const p_unit* MemberUnit(const std::vector<p_unit>& owned, int member_id);
// The sum of the members' levels, each the level of the first owned unit of the member's origin (a
// unit grown from the member counts for it); a member not owned adds 0.
int TotalLevel(const r_team& team, const std::vector<p_unit>& owned);
// The next step (reward_amount) can be claimed: some level, a step left and its level reached.
bool CanClaim(const r_team& team, int reward_amount, int total_level);
// The items of the steps from `first` up to `end` - 1, one entry per item id with the counts summed;
// the buff step gives no item.
std::vector<RewardItemInfo> ClaimedItems(const r_team& team, int first, int end);
// The master row of a member id; none for 0 or an id without a row.
const r_unit* TeamUnit(const MasterTables& master, int unit_id);

// One reward or buff entry as text: a stat option (id to 1999) by its option name and value, one of the
// three inventory items by its name and count, a skill (2000 and up, hundred-thousands digit 2) by its
// explanation; anything else is empty.
std::string IdName(const MasterTables& tables, int id, int value);
// The bubble's text of a team's buff: each id that is not 0 with its value, then "DICTIONARY_ALWAY".
std::string BuffEntries(const MasterTables& tables, const std::array<int, 3>& ids,
                        const std::array<int, 3>& values);

}  // namespace book
