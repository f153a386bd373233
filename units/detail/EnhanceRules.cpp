/*
 * Turns the master enhancement rows into a list of exp thresholds per stat and reads levels, bar
 * texts and drink counts off these lists. The thresholds are running totals, so the width of a
 * level is the difference of two neighbours. A level is looked up by its position in the list,
 * which needs levels that run 1, 2, 3 without gaps or repeats. One drink counts as one exp point
 * throughout.
 */
#include "units/detail/EnhanceRules.h"

#include <algorithm>

namespace {

// The position is the EnhanceStat value and also the slot in need_, so this order and the enum's
// must change together.
constexpr int kStatTypes[3] = {1, 2, 4};  // attack, defence, HP in the master rows

size_t Index(EnhanceStat stat) {
    return static_cast<size_t>(stat);
}

}  // namespace

StatType StatOf(EnhanceStat stat) {
    switch (stat) {
        case EnhanceStat::Attack:
            return StatType::ATTACK;
        case EnhanceStat::Defence:
            return StatType::DEFENCE;
        case EnhanceStat::Hp:
            return StatType::HP;
    }
    return StatType::ATTACK;
}

int EnhanceLevelOf(const p_unit& unit, EnhanceStat stat) {
    switch (stat) {
        case EnhanceStat::Attack:
            return unit.enhance_attack;
        case EnhanceStat::Defence:
            return unit.enhance_defence;
        case EnhanceStat::Hp:
            return unit.enhance_hp;
    }
    return 0;
}

int EnhanceExpOf(const p_unit& unit, EnhanceStat stat) {
    switch (stat) {
        case EnhanceStat::Attack:
            return unit.enhance_attack_exp;
        case EnhanceStat::Defence:
            return unit.enhance_defence_exp;
        case EnhanceStat::Hp:
            return unit.enhance_hp_exp;
    }
    return 0;
}

// A cast would mix up two stats: Defence is 1 and Hp 2 in EnhanceStat, but Hp is 1 and Defence 2
// in DrinkKind.
DrinkKind DrinkOf(EnhanceStat stat) {
    switch (stat) {
        case EnhanceStat::Attack:
            return DrinkKind::Attack;
        case EnhanceStat::Defence:
            return DrinkKind::Defence;
        case EnhanceStat::Hp:
            return DrinkKind::Hp;
    }
    return DrinkKind::Attack;
}

EnhanceTables::EnhanceTables(const std::vector<r_unit_enhance>& rows) {
    for (size_t s = 0; s < 3; ++s) {
        std::vector<const r_unit_enhance*> table;
        for (const r_unit_enhance& row : rows) {
            if (row.stat_type == kStatTypes[s])
                table.push_back(&row);
        }
        // Need takes the position for the level, so the rows are put in level order whatever order
        // they arrive in.
        std::stable_sort(table.begin(), table.end(), [](const r_unit_enhance* a, const r_unit_enhance* b) {
            return a->enhance_lv < b->enhance_lv;
        });
        for (const r_unit_enhance* row : table)
            need_[s].push_back(row->need_exp);
        if (s == 0) {
            for (const r_unit_enhance* row : table)
                maxLevel_ = std::max(maxLevel_, row->enhance_lv);
            if (!table.empty())
                basicCost_ = table.front()->basic_drink_cost;
        }
    }
}

int EnhanceTables::Need(EnhanceStat stat, int level) const {
    const auto& table = need_[Index(stat)];
    if (level < 1 || static_cast<size_t>(level) > table.size())
        return 0;
    return table[static_cast<size_t>(level - 1)];
}

int EnhanceTables::MaxExp(EnhanceStat stat) const {
    const auto& table = need_[Index(stat)];
    return table.empty() ? 0 : table.back();
}

// With needs 10, 30 and 60, a total of 10 is still in level 1, 11 is in level 2, and 61 runs past
// the list and gives maxLevel_.
int EnhanceTables::LevelInProgress(EnhanceStat stat, int total) const {
    if (total < 1)
        return 0;
    const auto& table = need_[Index(stat)];
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] >= total)
            return static_cast<int>(i) + 1;
    }
    return maxLevel_;
}

int EnhanceTables::LevelReached(EnhanceStat stat, int total) const {
    const int inProgress = LevelInProgress(stat, total);
    // With the same needs, 30 meets level 2 and gives 2, while 20 is short of it and gives 1.
    return total >= Need(stat, inProgress) ? inProgress : inProgress - 1;
}

int EnhanceTables::PricePerDrink(int birthRare) const {
    float price = static_cast<float>(basicCost_);
    if (birthRare == 2)
        price *= 2.0f;
    if (birthRare == 3)
        price *= 5.0f;
    return static_cast<int>(price);
}

ExpBarLabel ExpBarText(const EnhanceTables& tables, EnhanceStat stat, int exp, int chosen, int inProgress) {
    const int max = tables.MaxLevel();
    auto need = [&](int level) { return tables.Need(stat, level); };
    auto band = [&](int value, int width) { return std::to_string(value) + "/" + std::to_string(width); };
    // With drinks chosen, a total right on a need shows its level filled: needs 10, 30 and 60 turn
    // 30 into 20/20, and 45 into 15/30.
    if (chosen != 0) {
        const int total = exp + chosen;
        if (inProgress == max && total == need(max))
            return {"Max", false};
        if (inProgress > 1)
            return {band(total - need(inProgress - 1), need(inProgress) - need(inProgress - 1)), false};
        return {band(total, need(1)), false};
    }
    if (inProgress == max) {
        if (exp < need(max))
            return {band(exp - need(max - 1), need(max) - need(max - 1)), false};
        return {"Max", false};
    }
    if (inProgress < 1)
        return {band(exp, need(1)), exp == 0};
    // Without a choice the same 30 shows the start of the next level, 0/30 with an emptied bar.
    // The last level has returned above, so a next one exists.
    if (exp == need(inProgress))
        return {band(0, need(inProgress + 1) - need(inProgress)), true};
    const int done = inProgress > 1 ? exp - need(inProgress - 1) : exp;
    const int width = inProgress > 1 ? need(inProgress) - need(inProgress - 1) : need(1);
    return {band(done, width), done == 0};
}

DrinkCounts ChooseDrinks(const EnhanceTables& tables, const p_unit& unit, const std::array<bool, 4>& selected,
                         const DrinkCounts& owned) {
    DrinkCounts chosen;
    // The fewest drinks that bring exp + given to the stat's last row, or every owned one.
    auto enough = [](int exp, int given, int maxExp, int ownedCount) {
        // The inner max keeps the upper bound from dropping below 0, which std::clamp does not
        // allow.
        return std::clamp(maxExp - exp - given, 0, std::max(ownedCount, 0));
    };
    if (selected[static_cast<size_t>(DrinkKind::All)]) {
        int all = 0;
        // An All drink feeds all three stats, so the largest gap decides. With a last need of 60,
        // exp 50, 58 and 55 and 4 All drinks owned, the gaps 10, 2 and 5 are capped to 4, 2 and 4,
        // and 4 are taken.
        for (EnhanceStat stat : kEnhanceStats)
            all = std::max(all,
                           enough(EnhanceExpOf(unit, stat), 0, tables.MaxExp(stat), owned[DrinkKind::All]));
        chosen[DrinkKind::All] = all;
    }
    for (EnhanceStat stat : {EnhanceStat::Attack, EnhanceStat::Hp, EnhanceStat::Defence}) {
        const DrinkKind kind = DrinkOf(stat);
        if (!selected[static_cast<size_t>(kind)])
            continue;
        // In that example attack still lacks 6 and HP 1, while defence is past its end and takes
        // 0.
        chosen[kind] =
            enough(EnhanceExpOf(unit, stat), chosen[DrinkKind::All], tables.MaxExp(stat), owned[kind]);
    }
    return chosen;
}
