// What the sell and disassemble questions count as a valuable piece: they warn about it and ask a
// second time before it goes. One rule for both steps, so a piece that is warned about is also asked
// about again.
#pragma once

#include <vector>

#include "units/p_equip.h"

namespace equip_rules {

// Enchanted, enhanced, or of rarity 3 or above.
inline bool IsValuable(const p_equip& piece) {
    return piece.enchant_option != 0 || piece.rare > 2 || piece.enhance_lv > 0;
}

inline bool HasValuable(const std::vector<p_equip>& pieces) {
    for (const p_equip& piece : pieces) {
        if (IsValuable(piece))
            return true;
    }
    return false;
}

}  // namespace equip_rules
