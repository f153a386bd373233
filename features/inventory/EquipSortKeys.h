// Orders of equipment lists given as chains of keys, first key first: a later key only breaks the
// ties of the keys before it. The main inventory's equipment panel and the release list each keep a
// table of such chains.
#pragma once

#include <algorithm>
#include <vector>

#include "units/p_equip.h"

namespace equip_sort {

enum class Key { RARE, PARTS, TYPE, ENHANCE, LIMITBREAK, TIER, ORIGIN, NAME, UID };

struct SortKey {
    Key key;
    bool down;  // descending
};
using SortKeys = std::vector<SortKey>;

// -1, 0 or 1 for a before b by one key, ascending; names compare as text.
inline int Compare(const p_equip& a, const p_equip& b, Key key) {
    const auto three = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (key) {
        case Key::RARE:
            return three(a.rare, b.rare);
        case Key::PARTS:
            return three(a.parts, b.parts);
        case Key::TYPE:
            return three(a.type, b.type);
        case Key::ENHANCE:
            return three(a.enhance_lv, b.enhance_lv);
        case Key::LIMITBREAK:
            return three(a.limitbreak_lv, b.limitbreak_lv);
        case Key::TIER:
            return three(a.tier, b.tier);
        case Key::ORIGIN:
            return three(a.origin_id, b.origin_id);
        case Key::NAME:
            return three(a.equip_name, b.equip_name);
        case Key::UID:
            return three(a.equip_uid, b.equip_uid);
    }
    return 0;
}

// One stable sort over the whole chain: pieces equal in every key keep their order.
inline void SortByKeys(std::vector<p_equip>& list, const SortKeys& keys) {
    std::stable_sort(list.begin(), list.end(), [&keys](const p_equip& a, const p_equip& b) {
        for (const SortKey& k : keys) {
            const int c = Compare(a, b, k.key);
            if (c != 0)
                return k.down ? c > 0 : c < 0;
        }
        return false;
    });
}

}  // namespace equip_sort
