// The stat formula. Every step is single-precision; the order of operations decides the last digit.
#include <algorithm>
#include <cmath>
#include <map>

#include "data/InitGameManager.h"
#include "units/UnitDataManager.h"

namespace {

// Rounds toward zero, so 12.9 becomes 12 and -12.9 becomes -12. StatWith truncates its result at
// the very end, which lets the fractions of the link and cavalier parts still add up to a whole
// point.
float Trunc(float value) {
    return std::trunc(value);
}

// Levels above the first, counted in float: a level from a file may be any int, and level - 1 in int
// overflows at the lowest one. Exact for every level a float holds exactly.
float LevelSteps(int level) {
    // Level 1 gives 0 steps, so the growth term vanishes and the base stat remains. Level 0 gives
    // -1 and takes one step of growth away.
    return static_cast<float>(level) - 1.0f;
}

// Stats with a growth rate by rarity. Magic defence is one of them, but it takes no limit break,
// enhancement or team buff, so those places test for hp, attack and defence themselves; swapping
// this test in there would change magic defence.
bool Growing(StatType type) {
    return type == StatType::HP || type == StatType::ATTACK || type == StatType::DEFENCE ||
           type == StatType::MAGIC_DEFENCE;
}

// A type without a step gives 0, which EnhanceStatValue reads as not enhanced.
int EnhanceStep(const p_unit& unit, StatType type) {
    switch (type) {
        case StatType::HP:
            return unit.enhance_hp;
        case StatType::ATTACK:
            return unit.enhance_attack;
        case StatType::DEFENCE:
            return unit.enhance_defence;
        case StatType::MAGIC_DEFENCE:
            return unit.enhance_magic_defence;
        default:
            return 0;
    }
}

// Covers the stats whose step StatWith reads. Any other type leaves the unit as it is, so a stat
// computed from the copy does not move either.
void SetEnhanceStep(p_unit& unit, StatType type, int step) {
    switch (type) {
        case StatType::HP:
            unit.enhance_hp = step;
            break;
        case StatType::ATTACK:
            unit.enhance_attack = step;
            break;
        case StatType::DEFENCE:
            unit.enhance_defence = step;
            break;
        default:
            break;
    }
}

// The rate is a fraction of the stat: 0.1 on 200 adds 20. A type without a rate gives 0, and the
// cavalier part disappears.
float CavalierRate(const r_cavalier& row, StatType type) {
    switch (type) {
        case StatType::HP:
            return row.hp_grow;
        case StatType::ATTACK:
            return row.attack_grow;
        case StatType::DEFENCE:
            return row.defence_grow;
        case StatType::MAGIC_DEFENCE:
            return row.magic_defence_grow;
        default:
            return 0;
    }
}

// Owned and master units name their base stats alike.
template <class Unit>
float MasterBase(const Unit& unit, StatType type) {
    // Accuracy and dodge come from effect_accuracy and effect_immunity here. statValue_r_unit
    // reads the separate accuracy and dodge fields of a master row, so the two are not
    // interchangeable for those types.
    switch (type) {
        case StatType::HP:
            return static_cast<float>(unit.hp);
        case StatType::ATTACK:
            return static_cast<float>(unit.attack);
        case StatType::DEFENCE:
            return static_cast<float>(unit.defence);
        case StatType::MAGIC_DEFENCE:
            return static_cast<float>(unit.magic_defence);
        case StatType::ATTACK_SPEED:
            return static_cast<float>(unit.speed);
        case StatType::ACCURAY:
            return static_cast<float>(unit.effect_accuracy);
        case StatType::DODGE:
            return static_cast<float>(unit.effect_immunity);
        case StatType::CRITICAL:
            return static_cast<float>(unit.critical);
        case StatType::CRITICAL_DAMAGE:
            return static_cast<float>(unit.critical_damage);
        default:
            return 0;
    }
}

// Flat equipment sums by code 1000..1008 and percent sums by 1010..1012.
struct EquipSums {
    // A code seen for the first time starts from 0. The two code ranges do not overlap, so both
    // maps can later be merged into one without mixing flat and percent sums.
    std::map<int, float> flat;
    std::map<int, float> percent;
    void Add(int code, float amount) {
        // Magic defence options are dropped before the range tests. In StatWith that stat gains
        // from equipment through set 112 instead.
        if (code == static_cast<int>(StatType::MAGIC_DEFENCE))
            return;
        if (code >= 1000 && code <= 1008) {
            // Flat amounts lose their fraction one by one, percent amounts keep it: two flat
            // options of 1.5 sum to 2, two percent options of 1.5 sum to 3.
            flat[code] += Trunc(amount);
        } else if (code >= 1010 && code <= 1012) {
            percent[code] += amount;
        }
    }
};

}  // namespace

// Tries the tables given to this manager, then the game's holder, then an empty set. Callers
// therefore get a usable reference before anything is loaded, and their lookups simply find no
// rows. The empty set is static so that the reference outlives the call.
const MasterTables& UnitDataManager::Tables() const {
    if (tables != nullptr)
        return *tables;
    if (InitGameManager* holder = InitGameManager::Ins())
        return *holder;
    static const MasterTables empty;
    return empty;
}

const r_unit* UnitDataManager::Master(int unit_id) const {
    return Tables().UnitRow(unit_id);
}

// The share of the base stat gained per level, looked up by rarity. A rarity without a row gives
// 0, which keeps the stat at its base on every level.
float UnitDataManager::GrowthRate(int rare, StatType type) const {
    const auto& rates = Tables().data_r_unit_growth_rate;
    auto it = rates.find(rare);
    if (it == rates.end())
        return 0;
    switch (type) {
        case StatType::HP:
            return it->second.hp;
        case StatType::ATTACK:
            return it->second.attack;
        case StatType::DEFENCE:
            return it->second.defence;
        case StatType::MAGIC_DEFENCE:
            return it->second.magic_defence;
        default:
            return 0;
    }
}

float UnitDataManager::BaseField(const p_unit& unit, StatType type) const {
    return MasterBase(unit, type);
}

// Multiplies the rates of the rarities gained since the master row's own rarity, leaving that one
// out. From rarity 3 to 5 the rows of 4 and 5 count: 1.1 and 1.2 give 1.32. Without a master row
// the range is empty and the factor stays 1.
float UnitDataManager::GetLimitBreakGrowRate(StatType type, int rare, const r_unit* master) const {
    float rate = 1.0f;
    if (type != StatType::HP && type != StatType::ATTACK && type != StatType::DEFENCE)
        return rate;
    const int from = master != nullptr ? master->rare_type : rare;
    for (const auto& row : Tables().data_r_unit_limitbreak_list) {
        if (row.rare > from && row.rare <= rare) {
            rate *= type == StatType::HP       ? row.grow_rate_hp
                    : type == StatType::ATTACK ? row.grow_rate_atk
                                               : row.grow_rate_def;
        }
    }
    return rate;
}

// Step 1: L = (B + ((R x B) x (level - 1))) x LB.
float UnitDataManager::LevelValue(const p_unit& unit, StatType type) const {
    const float base = BaseField(unit, type);
    const float rate = Growing(type) ? GrowthRate(unit.rare_type, type) : 0.0f;
    // Only hp, attack and defence grow with limit breaks: the others need no master row.
    const bool breaks = type == StatType::HP || type == StatType::ATTACK || type == StatType::DEFENCE;
    // The starting rarity comes from the row of the unit's origin, not of its current unit id.
    const float lb = breaks ? GetLimitBreakGrowRate(type, unit.rare_type, Master(unit.origin_id)) : 1.0f;
    // Base 100, rate 0.05, level 21 and a limit break factor of 1.1 give (100 + 5 x 20) x 1.1 =
    // 220.
    return (base + ((rate * base) * LevelSteps(unit.unit_level))) * lb;
}

// Raises a value by the stat_up fraction of one enhancement row. The step picks a row by its
// position after sorting, not by matching enhance_lv, and lower steps are not added in: a stat_up
// of 0.1 turns 220 into 242.
float UnitDataManager::EnhanceStatValue(StatType type, float value, int enhance) const {
    if (enhance == 0)
        return value;
    int stat_type = 0;
    switch (type) {
        case StatType::HP:
            stat_type = 4;
            break;
        case StatType::ATTACK:
            stat_type = 1;
            break;
        case StatType::DEFENCE:
            stat_type = 2;
            break;
        default:
            return value;
    }
    std::vector<const r_unit_enhance*> steps;
    for (const auto& row : Tables().data_r_unit_enhance) {
        if (row.stat_type == stat_type)
            steps.push_back(&row);
    }
    std::stable_sort(steps.begin(), steps.end(), [](const r_unit_enhance* a, const r_unit_enhance* b) {
        return a->enhance_lv < b->enhance_lv;
    });
    // A step outside the rows leaves the value unchanged: with five rows, step 6 and step -1 both
    // add nothing. This also guards the index below.
    if (enhance < 1 || static_cast<size_t>(enhance) > steps.size())
        return value;
    return (steps[static_cast<size_t>(enhance - 1)]->stat_up * value) + value;
}

// Gathers what the unit's worn pieces give, as sums by option code plus the piece count of each
// set. The result does not depend on a stat type, so one call can serve several stats of the same
// unit.
UnitDataManager::EquipTotals UnitDataManager::EquipOptionTotals(const p_unit& unit,
                                                                const std::vector<p_equip>* pieces) const {
    // Null means the player's inventory, as far as the hook supplies one. An empty list is not
    // null: it stands for no equipment and does not fall back.
    if (pieces == nullptr && hooks.inventory_equips)
        pieces = hooks.inventory_equips();
    EquipSums sums;
    EquipTotals totals;
    if (pieces != nullptr) {
        for (const auto& piece : *pieces) {
            if (piece.equip_unit != unit.unit_uid)
                continue;
            for (int i = 0; i < 3; ++i) {
                // The hooks count option slots from 1 while the arrays count from 0. Without a
                // hook the amount is 0.
                const float amount = hooks.equip_main_stat ? hooks.equip_main_stat(piece, i + 1, 0) : 0.0f;
                sums.Add(piece.basic_option[static_cast<size_t>(i)], amount);
            }
            for (int i = 0; i < 3; ++i) {
                const float amount = hooks.equip_sub_stat ? hooks.equip_sub_stat(piece, i + 1, 0) : 0.0f;
                sums.Add(piece.sub_option[static_cast<size_t>(i)], amount);
            }
            // The enchant value is taken from the piece itself, without a hook, but passes the
            // same code ranges as the other options.
            sums.Add(piece.enchant_option, static_cast<float>(piece.enchant_option_value));
            // One entry per set id, in order of first appearance. StatWith relies on this when it
            // adds the set 112 share once.
            auto it = std::find_if(totals.sets.begin(), totals.sets.end(),
                                   [&](const auto& entry) { return entry.first == piece.set_option; });
            if (it == totals.sets.end()) {
                totals.sets.emplace_back(piece.set_option, 1);
            } else {
                ++it->second;
            }
        }
    }
    totals.byCode = std::move(sums.flat);
    for (const auto& [code, value] : sums.percent)
        totals.byCode[code] += value;
    const MasterTables& t = Tables();
    for (const auto& [set_id, count] : totals.sets) {
        const r_equip_set* row = t.EquipSetRow(set_id);
        if (!row || count < row->condition)
            continue;
        // A row that needs no pieces makes no complete sets.
        const float n = row->condition > 0 ? static_cast<float>(count / row->condition) : 0.0f;
        // Set id to the option code it feeds. Codes from 1010 land in the percent sums, the others
        // in the flat sums; a set id missing here changes no sum.
        static const std::map<int, int> kSetCode = {{111, 1011}, {112, 1012}, {113, 1004}, {114, 1010},
                                                    {115, 1007}, {116, 1008}, {117, 1005}, {118, 1006}};
        if (auto code = kSetCode.find(set_id); code != kSetCode.end())
            totals.byCode[code->second] += n * static_cast<float>(row->set_option_value);
    }
    return totals;
}

// Without extras the value stops after level, enhancement, link and cavalier. With them the team
// buff and the equipment join in.
float UnitDataManager::statValue(const p_unit& unit, StatType type, bool withExtras,
                                 const std::vector<p_equip>* equipList) const {
    if (!withExtras)
        return StatWith(unit, type, nullptr);
    const EquipTotals totals = EquipOptionTotals(unit, equipList);
    return StatWith(unit, type, &totals);
}

// For callers that need several stats: the totals are gathered once with EquipOptionTotals and
// reused. They must belong to the same unit, which is not checked here.
float UnitDataManager::statValue(const p_unit& unit, StatType type, const EquipTotals& totals) const {
    return StatWith(unit, type, &totals);
}

// The common end of the owned-unit statValue overloads. Null extras return the plain value early;
// totals, even empty ones, run the team buff and equipment steps too.
float UnitDataManager::StatWith(const p_unit& unit, StatType type, const EquipTotals* extras) const {
    const MasterTables& t = Tables();
    // 1-2: level value and enhancement.
    const float level_value = LevelValue(unit, type);
    const float enhanced = (type == StatType::HP || type == StatType::ATTACK || type == StatType::DEFENCE)
                               ? EnhanceStatValue(type, level_value, EnhanceStep(unit, type))
                               : level_value;
    // 3: link.
    float link_sum = 0;
    if (unit.link == 1 && type != StatType::MAGIC_DEFENCE) {
        if (const r_link* row = t.LinkOfUnit(unit.unit_id)) {
            const bool has_percent =
                type == StatType::HP || type == StatType::ATTACK || type == StatType::DEFENCE;
            for (size_t i = 0; i < 3; ++i) {
                const int code = static_cast<int>(row->link_stats[i]);
                const float value = row->link_stat_values[i];
                if (code == static_cast<int>(type)) {
                    link_sum += value;
                } else if (has_percent && code == static_cast<int>(type) + 10) {
                    // Link percents are fractions, unlike the equipment and team percents, which
                    // are scaled by 0.01. A value of 0.1 on an enhanced 242 adds 24.2.
                    link_sum += enhanced * value;
                }
            }
        }
    }
    // 4-6: cavalier, plain value.
    float cavalier_part = 0;
    // The first row of the cavalier list serves all units, so the list must not be empty. The rate
    // applies to the enhanced value without the link sum, so the two bonuses do not multiply each
    // other.
    if (unit.cavalier == 1 && Growing(type) && !t.data_r_cavalier_list.empty()) {
        cavalier_part = CavalierRate(t.data_r_cavalier_list.front(), type) * enhanced;
    }
    // The bonuses are summed with each other first. Adding them to the enhanced value one after
    // the other could round differently.
    const float plain = enhanced + (link_sum + cavalier_part);
    if (!extras)
        return Trunc(plain);

    // 7: team buff, a whole number.
    float team = 0;
    if (type == StatType::HP || type == StatType::ATTACK || type == StatType::DEFENCE) {
        const auto row = std::find_if(
            t.data_r_dictionary_platoon_reward.begin(), t.data_r_dictionary_platoon_reward.end(),
            [&](const r_team& r) { return CommonUtil::ArrayContains(r.team_units, unit.unit_id); });
        if (row != t.data_r_dictionary_platoon_reward.end()) {
            // The master row says which team the unit belongs to, the player's own record says
            // whether its buff is on. A team without a record gives nothing.
            const auto mine = std::find_if(p_Team_List.begin(), p_Team_List.end(),
                                           [&](const p_team& p) { return p.team_id == row->team_id; });
            if (mine != p_Team_List.end() && mine->buff_on) {
                const int wanted = static_cast<int>(type) + 10;
                for (size_t i = 0; i < 3; ++i) {
                    if (row->team_buffs[i] == wanted) {
                        // The first matching buff counts and later ones are ignored. A plain value
                        // of 266.2 with a buff of 5 gives 13.31, cut to 13. It stays apart from
                        // the held value, so equipment percents do not raise it.
                        team = Trunc((plain * static_cast<float>(row->team_buff_values[i])) * 0.01f);
                        break;
                    }
                }
            }
        }
    }
    // 8-9: equipment options and complete sets.
    const EquipTotals& totals = *extras;
    float held = plain;
    if (type == StatType::MAGIC_DEFENCE) {
        // A complete defence set also raises the magic defence by its share of the level value, once.
        for (const auto& [set_id, count] : totals.sets) {
            if (set_id != 112)
                continue;
            const r_equip_set* row = t.EquipSetRow(112);
            // Reaching the condition is enough, and further complete sets add no more: a level
            // value of 200 and a set value of 15 add 30 with one set or two.
            if (row && count >= row->condition)
                held += level_value * static_cast<float>(row->set_option_value) / 100.0f;
        }
    }
    // Looks up without inserting, since the totals are const; a missing code counts as 0.
    auto sum = [&](int c) {
        auto it = totals.byCode.find(c);
        return it == totals.byCode.end() ? 0.0f : it->second;
    };
    // 10-11: combination.
    const int code = static_cast<int>(type);
    float combined = held;
    if (type == StatType::HP || type == StatType::ATTACK || type == StatType::DEFENCE) {
        // The percent part is cut to a whole number before it is added. Held 266.2 with 10 percent
        // and 50 flat gives 26 + 266.2 + 50 = 342.2; a team buff of 13 makes 355.2, returned as
        // 355.
        combined = sum(code) + (held + Trunc((sum(code + 10) * held) * 0.01f));
    } else if (type != StatType::MAGIC_DEFENCE && code >= 1004 && code <= 1008) {
        // These stats take flat sums alone, with no percent code of their own.
        combined = sum(code) + held;
    }
    return Trunc(team + combined);
}

// Answers what the stat would be at another enhancement step. The change is made on a copy, so the
// caller's unit keeps its own step.
float UnitDataManager::statValue(const p_unit& unit, StatType type, int enhance, bool withExtras) const {
    p_unit copy = unit;
    SetEnhanceStep(copy, type, enhance);
    return statValue(copy, type, withExtras, nullptr);
}

// Despite sharing its name with the table lookup above, this returns the full stat at the given
// step, with team buff and inventory equipment.
float UnitDataManager::EnhanceStatValue(const p_unit& unit, StatType type, int enhance) const {
    p_unit copy = p_unit::CopyOf(unit);
    SetEnhanceStep(copy, type, enhance);
    return statValue(copy, type, true, nullptr);
}

// The new rarity changes both the growth rate and the limit break factor. The base stat stays,
// because it is read from the unit's own fields.
float UnitDataManager::limitbreakStatValue(const p_unit& unit, StatType type, int rare) const {
    p_unit copy = unit;
    copy.rare_type = rare;
    return statValue(copy, type, true, nullptr);
}

// Leaves out limit breaks, links and equipment, and keeps the fraction. Stats that do not grow
// give 0 here, not their base.
float UnitDataManager::levelStatValue(const p_unit& unit, StatType type) const {
    if (!Growing(type))
        return 0;
    const float base = BaseField(unit, type);
    const float rate = GrowthRate(unit.rare_type, type);
    return ((rate * base) * LevelSteps(unit.unit_level)) + base + static_cast<float>(EnhanceStep(unit, type));
}

float UnitDataManager::cavalierStatValue(const p_unit& unit, StatType type,
                                         const r_cavalier& cavalier) const {
    if (!Growing(type))
        return 0;
    const float base = BaseField(unit, type);
    const float level0 = base + ((GrowthRate(unit.rare_type, type) * base) * LevelSteps(unit.unit_level));
    // The rate applies to the level value before the enhance step is added: 200 at a rate of 0.1
    // with step 3 gives 223.
    return (level0 + (CavalierRate(cavalier, type) * level0)) + static_cast<float>(EnhanceStep(unit, type));
}

// The same formula as LevelValue, but for a level chosen by the caller and with 0 for stats that
// do not grow. The result keeps its fraction.
float UnitDataManager::levelStatValuePure(const p_unit& unit, StatType type, int level) const {
    if (!Growing(type))
        return 0;
    const float base = BaseField(unit, type);
    const float lb = GetLimitBreakGrowRate(type, unit.rare_type, Master(unit.origin_id));
    return (base + ((GrowthRate(unit.rare_type, type) * base) * LevelSteps(level))) * lb;
}

// A master row is valued at its own rarity, so no limit break factor applies. Stats that do not
// grow return their base whatever the level.
float UnitDataManager::statValue(const r_unit& unit, StatType type, int level) const {
    const float base = MasterBase(unit, type);
    if (!Growing(type))
        return base;
    return base + ((GrowthRate(unit.rare_type, type) * base) * LevelSteps(level));
}

float UnitDataManager::statValue_r_unit(const r_unit& unit, StatType type) const {
    if (type == StatType::ACCURAY)
        return static_cast<float>(unit.accuracy);
    if (type == StatType::DODGE)
        return static_cast<float>(unit.dodge);
    return MasterBase(unit, type);
}

// Attack speed is scaled by the multiplier without any level growth, so it must be handled before
// the growth test, which would return 0 for it.
float UnitDataManager::levelStatValue_NPC(const r_unit& unit, StatType type, int level,
                                          float multiplier) const {
    if (type == StatType::ATTACK_SPEED)
        return static_cast<float>(unit.speed) * multiplier;
    if (!Growing(type))
        return 0;
    const float base = MasterBase(unit, type);
    return (base + ((GrowthRate(unit.rare_type, type) * base) * LevelSteps(level))) * multiplier;
}

// Weighs the full stats, inventory equipment included: attack 300, defence 120 and hp 1800 give
// 200 + 100 + 100 = 400. A null unit has power 0.
float UnitDataManager::AttackPowerValue(const p_unit* unit) const {
    if (unit == nullptr)
        return 0;
    const float attack = statValue(*unit, StatType::ATTACK, true, nullptr);
    const float defence = statValue(*unit, StatType::DEFENCE, true, nullptr);
    const float hp = statValue(*unit, StatType::HP, true, nullptr);
    return (attack / 1.5f + defence / 1.2f) + hp / 18.0f;
}

// Rates a master row from its base stats, without level or equipment, on a different scale from
// AttackPowerValue. The terms are added one at a time because regrouping them could change the
// last digit.
float UnitDataManager::AttackPowerValue_r_unit(const r_unit* unit) const {
    if (unit == nullptr)
        return 0;
    const float a = statValue_r_unit(*unit, StatType::ATTACK);
    const float d = statValue_r_unit(*unit, StatType::DEFENCE);
    const float m = statValue_r_unit(*unit, StatType::MAGIC_DEFENCE);
    const float p = statValue_r_unit(*unit, StatType::HP);
    const float cr = statValue_r_unit(*unit, StatType::CRITICAL);
    const float cd = statValue_r_unit(*unit, StatType::CRITICAL_DAMAGE);
    const float dg = statValue_r_unit(*unit, StatType::DODGE);
    const float ac = statValue_r_unit(*unit, StatType::ACCURAY);
    const float s = statValue_r_unit(*unit, StatType::ATTACK_SPEED);
    float sum = a * 0.2f;
    sum += d * 0.8f;
    sum += m * 0.8f;
    sum += p * 0.1f;
    sum += (a * cr) * 0.005f;
    sum += (a * cd) * 0.0001f;
    sum += ((d + m) * dg) * 0.01f;
    sum += ((a + cr) + cd) * ac * 0.01f;
    sum += (a * s) / 6000.0f;
    return sum;
}

// Takes the level of the highest threshold reached, so the rows need no order. With thresholds 0,
// 100 and 300, an affinity of 150 picks the row of 100. Starting from -1 lets a threshold of 0
// count; if none is reached the level is 0.
int UnitDataManager::AffinityLevel(const p_unit& unit) const {
    int level = 0;
    int reached = -1;
    for (const r_unit_affinity& row : Tables().r_unit_affinity_list) {
        if (row.affinity_exp <= unit.affinity && row.affinity_exp > reached) {
            reached = row.affinity_exp;
            level = row.affinity_level;
        }
    }
    return level;
}

// Takes a snapshot of the full stats. The null list means the current inventory, so a snapshot for
// comparison has to be taken before the equipment changes.
void UnitStatValues::SetFromUnit(const UnitDataManager& manager, const p_unit& unit) {
    attack = manager.statValue(unit, StatType::ATTACK, true, nullptr);
    hp = manager.statValue(unit, StatType::HP, true, nullptr);
    defence = manager.statValue(unit, StatType::DEFENCE, true, nullptr);
    attack_speed = manager.statValue(unit, StatType::ATTACK_SPEED, true, nullptr);
    critical = manager.statValue(unit, StatType::CRITICAL, true, nullptr);
    critical_damage = manager.statValue(unit, StatType::CRITICAL_DAMAGE, true, nullptr);
    accuracy = manager.statValue(unit, StatType::ACCURAY, true, nullptr);
    dodge = manager.statValue(unit, StatType::DODGE, true, nullptr);
}

// Works in place and turns this snapshot into a difference. A negative field means the other
// snapshot was higher.
void UnitStatValues::Subtract(const UnitStatValues& other) {
    attack -= other.attack;
    hp -= other.hp;
    defence -= other.defence;
    attack_speed -= other.attack_speed;
    critical -= other.critical;
    critical_damage -= other.critical_damage;
    accuracy -= other.accuracy;
    dodge -= other.dodge;
}
