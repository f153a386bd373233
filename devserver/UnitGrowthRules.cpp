// A unit's enhancement with drinks on the run's player: each drink one point of enhancement
// experience to its stat (the All drink to each of the three), the levels by the enhancement table's
// thresholds, the drinks and their gold taken.
#include <array>
#include <map>

#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr const char* kEnhanceTable = "data6";  // r_unit_enhance

// The drinks in their form keys, and the stats (the enhancement table's stat types) each one raises.
struct Drink {
    const char* form_key;
    int64_t item;
    std::vector<int> stats;
};
const std::array<Drink, 4> kDrinks = {{
    {"drink_1", 740101, {1}},        // attack
    {"drink_2", 740104, {4}},        // HP
    {"drink_3", 740102, {2}},        // defence
    {"drink_5", 740105, {1, 2, 4}},  // All
}};

// A stat's level and experience fields on the unit.
struct StatFields {
    int stat;
    const char* level;
    const char* exp;
};
const std::array<StatFields, 3> kStats = {{
    {1, "enhance_attack", "enhance_attack_exp"},
    {2, "enhance_defence", "enhance_defence_exp"},
    {4, "enhance_hp", "enhance_hp_exp"},
}};

// The thresholds of a stat, by level (the total experience at which each level is reached).
std::map<int64_t, int64_t> Thresholds(Turn& t, int stat) {
    std::map<int64_t, int64_t> need;
    for (const json& row : t.Master(kEnhanceTable)) {
        if (Number(row, "stat_type") == stat)
            need[Number(row, "enhance_lv")] = Number(row, "need_exp");
    }
    return need;
}

int64_t Chosen(Turn& t, const Drink& drink) {
    return std::max<int64_t>(0, t.FormNumber(drink.form_key));
}

// The gold of one drink: the first level's cost, twice for a unit born of rarity 2, five times for 3.
int64_t PricePerDrink(Turn& t, const json& unit) {
    int64_t cost = 0;
    for (const json& row : t.Master(kEnhanceTable)) {
        if (Number(row, "stat_type") == 1 && Number(row, "enhance_lv") == 1)
            cost = Number(row, "basic_drink_cost");
    }
    const int64_t rare = Number(unit, "birth_rare_type");
    return rare == 2 ? cost * 2 : rare == 3 ? cost * 5 : cost;
}

int64_t Drinks(Turn& t) {
    int64_t total = 0;
    for (const Drink& drink : kDrinks)
        total += Chosen(t, drink);
    return total;
}

// A unit the player does not hold (-1), drinks or gold short (-2), or every stat the drinks raise
// already full (-3).
std::optional<std::string> CannotEnhance(Turn& t) {
    const json unit = t.Row(kUnits, t.FormText("unit_uid"));
    if (unit.is_null())
        return "error";
    for (const Drink& drink : kDrinks) {
        if (t.Holding(drink.item) < Chosen(t, drink))
            return "enhance_refused_2";
    }
    if (Drinks(t) == 0 || t.Holding(kGoldItem) < PricePerDrink(t, unit) * Drinks(t))
        return "enhance_refused_2";
    for (const Drink& drink : kDrinks) {
        if (Chosen(t, drink) == 0)
            continue;
        for (int stat : drink.stats) {
            const auto need = Thresholds(t, stat);
            for (const StatFields& fields : kStats) {
                if (fields.stat == stat && (need.empty() || Number(unit, fields.exp) < need.rbegin()->second))
                    return std::nullopt;
            }
        }
    }
    return "enhance_refused_3";
}

// The drinks and their gold are taken; each stat's experience grows (up to the top level's), and its
// level is the highest whose threshold the experience reached, never below the level it held.
void Enhance(Turn& t) {
    const std::string uid = t.FormText("unit_uid");
    const json unit = t.Row(kUnits, uid);
    if (unit.is_null())
        return;
    t.Spend(kGoldItem, PricePerDrink(t, unit) * Drinks(t));
    json changed = {{"unit_uid", uid}};
    for (const StatFields& fields : kStats) {
        int64_t gained = 0;
        for (const Drink& drink : kDrinks) {
            if (std::find(drink.stats.begin(), drink.stats.end(), fields.stat) != drink.stats.end())
                gained += Chosen(t, drink);
        }
        const auto need = Thresholds(t, fields.stat);
        int64_t exp = Number(unit, fields.exp) + gained;
        if (!need.empty())
            exp = std::min(exp, need.rbegin()->second);
        int64_t level = Number(unit, fields.level);
        for (const auto& [at, threshold] : need) {
            if (exp >= threshold)
                level = std::max(level, at);
        }
        changed[fields.exp] = std::to_string(exp);
        changed[fields.level] = std::to_string(level);
    }
    for (const Drink& drink : kDrinks)
        t.Spend(drink.item, Chosen(t, drink));
    t.Write(kUnits, changed, false);
    t.Reply()["p_unit"] = json::array({t.Row(kUnits, uid)});
}

const Rule kUnitGrowthRules[] = {
    {"api/Unit/UnitEnhanceExcuteEX", "data", Enhance, nullptr, nullptr, CannotEnhance},
};

}  // namespace

std::span<const Rule> UnitGrowthRules() {
    return kUnitGrowthRules;
}

}  // namespace devserver
