// How the compare and select popups count a piece's set: the worn piece as the unit wears it, the
// chosen piece as if it had taken the part of the piece the unit wears there.
#pragma once

#include <vector>

#include "data/master/EquipRecords.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

namespace equip_rules {

struct SetShown {
    const r_equip_set* row = nullptr;  // none: the piece's set names no set row, and no set is shown
    int count = 0;                     // the pieces counted towards the set
    bool complete = false;
};

// The first set row of the id; nullptr when there is none.
const r_equip_set* FindSet(const std::vector<r_equip_set>& sets, int set_id);

// The worn piece's set: the pieces of its wearer in that set; complete only for the given unit's
// own piece (none given, as in the bag: never complete).
SetShown WornSet(const p_equip& worn, const p_unit* unit, const std::vector<p_equip>& owned,
                 const std::vector<r_equip_set>& sets);

// The chosen piece's set, counted as if it replaced the unit's piece of its part: the unit's pieces
// of that set in the other parts, plus the chosen piece.
SetShown ChosenSet(const p_equip& chosen, const p_unit& unit, const std::vector<p_equip>& owned,
                   const std::vector<r_equip_set>& sets);

}  // namespace equip_rules
