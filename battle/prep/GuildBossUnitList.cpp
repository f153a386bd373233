/*
 * Chooses and orders unit rows without touching the screen. Filter collects pointers to the rows
 * whose attribute and branch are switched on, and Sort reorders such pointers in place. For that,
 * KeyOf turns the order into a key and a direction, KeysFor extends the key to a chain of
 * tie-breaks, and Compare is applied along the chain until two units differ. The pointers lead
 * into the caller's vector, which must not be resized or destroyed while they are in use.
 */
#include "battle/prep/GuildBossUnitList.h"

#include <algorithm>
#include <array>

#include "engine/text/Collation.h"

namespace guild_boss_list {

namespace {

enum class Key { GetDate, Level, Rare, Power, Name, Affinity, UnitId };

// -1, 0 or 1 as a comes before, with or after b on the key, ascending.
int Compare(const p_unit& a, const p_unit& b, Key key) {
    auto cmp = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (key) {
        case Key::GetDate:
            return cmp(a.get_date.Ticks(), b.get_date.Ticks());
        case Key::Level:
            return cmp(a.unit_level, b.unit_level);
        case Key::Rare:
            return cmp(a.rare_type, b.rare_type);
        case Key::Power:
            return cmp(a.attack_power, b.attack_power);
        case Key::Name:
            // Comparing the result with 0 brings it to -1, 0 or 1 like the other keys.
            return cmp(engine::CompareNames(a.name, b.name), 0);
        case Key::Affinity:
            return cmp(a.affinity, b.affinity);
        case Key::UnitId:
            return cmp(a.unit_id, b.unit_id);
    }
    return 0;
}

// The chosen key, then the rest of level, rarity, power, name, affinity, acquisition in that order,
// then the unit id.
std::vector<Key> KeysFor(Key first) {
    static constexpr std::array<Key, 6> sequence = {Key::Level, Key::Rare,     Key::Power,
                                                    Key::Name,  Key::Affinity, Key::GetDate};
    // For Power the chain becomes Power, Level, Rare, Name, Affinity, GetDate, UnitId.
    std::vector<Key> keys{first};
    for (Key k : sequence) {
        if (k != first)
            keys.push_back(k);
    }
    keys.push_back(Key::UnitId);
    return keys;
}

bool KeyOf(SortType order, Key& key, bool& descending) {
    switch (order) {
        case SortType::GET_ASC:
        case SortType::GET_DESC:
            key = Key::GetDate;
            break;
        case SortType::LV_ASC:
        case SortType::LV_DESC:
            key = Key::Level;
            break;
        case SortType::RARE_ASC:
        case SortType::RARE_DESC:
            key = Key::Rare;
            break;
        case SortType::NAME_ASC:
        case SortType::NAME_DESC:
            key = Key::Name;
            break;
        case SortType::POWER_ASC:
        case SortType::POWER_DESC:
            key = Key::Power;
            break;
        case SortType::AFFINITY_ASC:
        case SortType::AFFINITY_DESC:
            key = Key::Affinity;
            break;
        default:
            return false;
    }
    // Relies on the _DESC values being odd and the _ASC values even; renumbering the enum would
    // break the directions.
    descending = static_cast<int>(order) % 2 == 1;
    return true;
}

}  // namespace

std::vector<p_unit*> Filter(std::vector<p_unit>& owned, const Filters& f) {
    std::vector<p_unit*> kept;
    for (p_unit& unit : owned) {
        const int attribute = static_cast<int>(unit.attribute);
        if ((!f.showEarth && attribute == 130101) || (!f.showWater && attribute == 130102) ||
            (!f.showWind && attribute == 130103))
            continue;
        if ((!f.showBranch1 && unit.branch == 130201) || (!f.showBranch2 && unit.branch == 130202) ||
            (!f.showBranch3 && unit.branch == 130203))
            continue;
        kept.push_back(&unit);
    }
    return kept;
}

void Sort(std::vector<p_unit*>& units, SortType order) {
    Key first{};
    bool descending = false;
    if (!KeyOf(order, first, descending))
        return;
    const std::vector<Key> keys = KeysFor(first);
    std::stable_sort(units.begin(), units.end(), [&](const p_unit* a, const p_unit* b) {
        // Compared outside the direction, so used units come last in a _DESC order as well.
        if (a->guild_boss_used != b->guild_boss_used)
            return !a->guild_boss_used;
        // The direction covers the tie-breaks too: in LV_DESC, two units of level 30 are ordered
        // by higher rarity, then by higher attack power.
        for (Key k : keys) {
            const int c = Compare(*a, *b, k);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        // Units equal on all keys must give false, as std::stable_sort needs a strict ordering.
        return false;
    });
}

SortType FromPopup(int kind, int direction, SortType current) {
    return SortKindFor(kind, direction, current);
}

int HpPercent(std::int64_t remain, std::int64_t max) {
    if (max <= 0)
        return 0;
    // Multiplying first keeps the fraction: 50 of 200 gives 5000 / 200 = 25, while 50 / 200 alone
    // would be 0. A boss with 1 of 300 left shows 0, and a negative remainder is raised to 0.
    const std::int64_t percent = remain * 100 / max;
    return static_cast<int>(std::clamp<std::int64_t>(percent, 0, 100));
}

}  // namespace guild_boss_list
