/*
 * Counts set pieces by scanning the owned pieces on each call, with no cached state. Both counters
 * look up the set row first and return an empty SetShown when there is none, so count and complete
 * mean something only with a row.
 */
#include "units/equip/EquipSetRules.h"

#include <algorithm>

namespace equip_rules {

const r_equip_set* FindSet(const std::vector<r_equip_set>& sets, int set_id) {
    auto it =
        std::find_if(sets.begin(), sets.end(), [&](const r_equip_set& row) { return row.set_id == set_id; });
    // Points into the caller's vector, so it holds only while that vector lives and is not
    // changed.
    return it == sets.end() ? nullptr : &*it;
}

SetShown WornSet(const p_equip& worn, const p_unit* unit, const std::vector<p_equip>& owned,
                 const std::vector<r_equip_set>& sets) {
    SetShown shown;
    shown.row = FindSet(sets, worn.set_option);
    if (shown.row == nullptr)
        return shown;
    shown.count = static_cast<int>(std::count_if(owned.begin(), owned.end(), [&](const p_equip& piece) {
        // Without the test above 0, an unworn piece would count all other unworn pieces of its set
        // as worn together.
        return piece.equip_unit > 0 && piece.equip_unit == worn.equip_unit &&
               piece.set_option == worn.set_option;
    }));
    shown.complete =
        unit != nullptr && worn.equip_unit == unit->unit_uid && shown.count >= shown.row->condition;
    return shown;
}

SetShown ChosenSet(const p_equip& chosen, const p_unit& unit, const std::vector<p_equip>& owned,
                   const std::vector<r_equip_set>& sets) {
    SetShown shown;
    shown.row = FindSet(sets, chosen.set_option);
    if (shown.row == nullptr)
        return shown;
    const int others = static_cast<int>(std::count_if(owned.begin(), owned.end(), [&](const p_equip& piece) {
        // Skipping the chosen part leaves out both the piece to be replaced and the chosen piece
        // if already worn. With a condition of 4, three others give count 4 and a complete set.
        return piece.equip_unit == unit.unit_uid && piece.set_option == chosen.set_option &&
               piece.parts != chosen.parts;
    }));
    shown.count = others + 1;
    shown.complete = others >= shown.row->condition - 1;
    return shown;
}

}  // namespace equip_rules
