// A unit's enhancement with drinks on the run's player: each drink one point of enhancement
// experience to its stat (the All drink to each of the three), the levels by the enhancement table's
// thresholds, the drinks and their gold taken.
#include <array>
#include <map>
#include <set>

#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr const char* kEnhanceTable = "data6";  // r_unit_enhance
// The most drinks of a kind one enhancement takes: far above what a player holds, low enough that no
// sum or price of them overflows.
constexpr int64_t kMostDrinks = 1'000'000;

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

// A drink count as the form gives it; the refusal reads it first, so none out of range gets here.
int64_t Chosen(Turn& t, const Drink& drink) {
    return t.FormIn(drink.form_key, 0, kMostDrinks).value_or(0);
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
    // A count that is no whole number from 0 up (-1), before any of them is added or multiplied.
    for (const Drink& drink : kDrinks) {
        if (!t.FormIn(drink.form_key, 0, kMostDrinks))
            return "error";
    }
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

// --- Limit break, skills, link, pledge, pieces ---

json HeldUnit(Turn& t, const char* key = "unit_uid") {
    return t.Row(kUnits, t.FormText(key));
}

const json* MasterUnit(Turn& t, const json& unit) {
    return t.MasterRow("data1", "unit_id", Field(unit, "unit_id"));
}

// The reply's unit row is the unit as the player now holds it.
void ShowUnit(Turn& t, const std::string& uid) {
    const json unit = t.Row(kUnits, uid);
    t.Reply()["p_unit"] = unit.is_null() ? json::array() : json::array({unit});
}

void ShowItems(Turn& t, std::initializer_list<int64_t> items) {
    json rows = json::array();
    for (const int64_t item : items) {
        if (CurrencyField(item))
            continue;
        if (json row = t.Row(kItems, std::to_string(item)); !row.is_null())
            rows.push_back(std::move(row));
    }
    t.Reply()["p_main_inventory_item"] = std::move(rows);
}

const json* PieceOf(Turn& t, const std::string& unit_id) {
    return t.MasterRow("r_piece", "unit_id", unit_id);
}

// The step to the next rarity: the limit-break row of that rarity (looked up by rarity alone).
const json* NextRarity(Turn& t, const json& unit) {
    return t.MasterRow("r_unit_limitbreak", "rare", std::to_string(Number(unit, "rare_type") + 1));
}

// A unit the player does not hold, one at rarity 5, or one whose pieces for the next rarity the player
// does not hold (-1).
std::optional<std::string> CannotLimitBreak(Turn& t) {
    const json unit = HeldUnit(t);
    if (unit.is_null() || Number(unit, "rare_type") >= 5)
        return "error";
    const json* piece = PieceOf(t, Field(unit, "unit_id"));
    const json* next = NextRarity(t, unit);
    if (!piece || !next || !t.Holds(Number(*piece, "piece_id"), Number(*next, "need_piece1_count")))
        return "error";
    return std::nullopt;
}

void LimitBreak(Turn& t) {
    const json unit = HeldUnit(t);
    const json* piece = unit.is_null() ? nullptr : PieceOf(t, Field(unit, "unit_id"));
    const json* next = unit.is_null() ? nullptr : NextRarity(t, unit);
    if (!piece || !next)
        return;
    t.Spend(Number(*piece, "piece_id"), Number(*next, "need_piece1_count"));
    const std::string uid = Field(unit, "unit_uid");
    t.Write(kUnits, {{"unit_uid", uid}, {"rare_type", std::to_string(Number(unit, "rare_type") + 1)}}, false);
    ShowUnit(t, uid);
}

// The cost of reaching a skill level: the row of the unit's birth rarity and branch for that level.
const json* SkillCost(Turn& t, const json& unit, int64_t level) {
    const json* master = MasterUnit(t, unit);
    const std::string branch = master ? Field(*master, "branch") : std::string();
    const int64_t rare = Number(unit, "birth_rare_type", Number(unit, "rare_type"));
    for (const json& row : t.Master("r_skill_exp")) {
        if (Number(row, "rare") == rare && Field(row, "branch") == branch &&
            Number(row, "skill_level") == level)
            return &row;
    }
    return nullptr;
}

// The unit's slot of the skill ("skill_1" to "skill_3"); none when the unit has no such skill.
std::optional<std::string> SkillSlot(const json& unit, const std::string& skill) {
    for (int i = 1; i <= 3; ++i) {
        const std::string slot = "skill_" + std::to_string(i);
        if (!skill.empty() && skill != "0" && Field(unit, (slot + "_id").c_str()) == skill)
            return slot;
    }
    return std::nullopt;
}

// A unit or skill the player does not hold, a level other than the skill's own, the top level, or
// the books and gold of the next level not held (-1).
std::optional<std::string> CannotLevelSkill(Turn& t) {
    const json unit = HeldUnit(t);
    const auto slot = unit.is_null() ? std::nullopt : SkillSlot(unit, t.FormText("skill_id"));
    if (!slot)
        return "error";
    const int64_t level = Number(unit, (*slot + "_lv").c_str(), 1);
    if (t.FormNumber("skill_level", -1) != level)
        return "error";
    const json* cost = SkillCost(t, unit, level + 1);
    if (!cost || level >= Number(*cost, "skill_maxLevel") ||
        !t.Holds(Number(*cost, "cost1_id"), Number(*cost, "cost1_count")) ||
        !t.Holds(Number(*cost, "cost2_id"), Number(*cost, "cost2_count")))
        return "error";
    return std::nullopt;
}

void LevelSkill(Turn& t) {
    const json unit = HeldUnit(t);
    const auto slot = unit.is_null() ? std::nullopt : SkillSlot(unit, t.FormText("skill_id"));
    if (!slot)
        return;
    const int64_t level = Number(unit, (*slot + "_lv").c_str(), 1);
    const json* cost = SkillCost(t, unit, level + 1);
    if (!cost)
        return;
    t.Spend(Number(*cost, "cost1_id"), Number(*cost, "cost1_count"));
    t.Spend(Number(*cost, "cost2_id"), Number(*cost, "cost2_count"));
    const std::string uid = Field(unit, "unit_uid");
    t.Write(kUnits, {{"unit_uid", uid}, {*slot + "_lv", std::to_string(level + 1)}}, false);
    ShowUnit(t, uid);
}

// The affinity level of a unit: the highest level of the affinity table its affinity has reached.
int64_t AffinityLevel(Turn& t, const json& unit) {
    int64_t level = 0;
    for (const json& row : t.Master("r_unit_affinity")) {
        if (Number(unit, "affinity") >= Number(row, "affinity_exp"))
            level = std::max(level, Number(row, "affinity_level"));
    }
    return level;
}

const json* LinkOf(Turn& t, const json& unit) {
    return t.MasterRow("r_link", "unit_id", Field(unit, "unit_id"));
}

// A unit the player does not hold, one linked before, one below affinity level 5, or the link's two
// materials not held (-1).
std::optional<std::string> CannotLink(Turn& t) {
    const json unit = HeldUnit(t);
    if (unit.is_null() || Number(unit, "link") != 0 || AffinityLevel(t, unit) < 5)
        return "error";
    const json* link = LinkOf(t, unit);
    if (!link || !t.Holds(Number(*link, "cost_1_id"), Number(*link, "cost_1_count")) ||
        !t.Holds(Number(*link, "cost_2_id"), Number(*link, "cost_2_count")))
        return "error";
    return std::nullopt;
}

void Link(Turn& t) {
    const json unit = HeldUnit(t);
    const json* link = unit.is_null() ? nullptr : LinkOf(t, unit);
    if (!link)
        return;
    t.Spend(Number(*link, "cost_1_id"), Number(*link, "cost_1_count"));
    t.Spend(Number(*link, "cost_2_id"), Number(*link, "cost_2_count"));
    const std::string uid = Field(unit, "unit_uid");
    t.Write(kUnits, {{"unit_uid", uid}, {"link", "1"}}, false);
    ShowUnit(t, uid);
}

constexpr int64_t kRing = 750101;

// A unit the player does not hold, one pledged before, one below affinity level 10, or no ring
// (-3, "error : -3").
std::optional<std::string> CannotPledge(Turn& t) {
    const json unit = HeldUnit(t, "_unit_uid");
    if (unit.is_null() || Number(unit, "cavalier") != 0 || AffinityLevel(t, unit) < 10 || !t.Holds(kRing, 1))
        return "error";
    return std::nullopt;
}

void Pledge(Turn& t) {
    const json unit = HeldUnit(t, "_unit_uid");
    if (unit.is_null())
        return;
    t.Spend(kRing, 1);
    const std::string uid = Field(unit, "unit_uid");
    t.Write(kUnits,
            {{"unit_uid", uid}, {"cavalier", "1"}, {"cavalier_date", TimeText(t.now, false).substr(0, 19)}},
            false);
    ShowUnit(t, uid);
    ShowItems(t, {kRing});
}

// A unit with no pieces, one the player holds already, or fewer pieces than it needs (-2).
std::optional<std::string> CannotAssemble(Turn& t) {
    const std::string unitId = t.FormText("unit_id");
    const json* piece = PieceOf(t, unitId);
    if (!piece || !t.MasterRow("data1", "unit_id", unitId) ||
        Find(t.Rows(kUnits), "unit_id", unitId) != nullptr ||
        !t.Holds(Number(*piece, "piece_id"), std::max<int64_t>(1, Number(*piece, "need_piece"))))
        return "error";
    return std::nullopt;
}

// The pieces make the unit they are of, which joins the player's units; the reply is that unit and
// the pieces left.
void Assemble(Turn& t) {
    const std::string unitId = t.FormText("unit_id");
    const json* piece = PieceOf(t, unitId);
    const json* master = t.MasterRow("data1", "unit_id", unitId);
    if (!piece || !master)
        return;
    t.Spend(Number(*piece, "piece_id"), Number(*piece, "need_piece"));
    const json units = t.Rows(kUnits);
    json unit =
        NewUnit(t, units.empty() ? json::object() : units.front(), unitId, t.Highest(units, "unit_uid") + 1);
    unit["origin_id"] = Field(*master, "origin_id");
    unit["rare_type"] = Field(*master, "rare_type");
    unit["birth_rare_type"] = Field(*master, "rare_type");
    unit["name"] = Field(*master, "name");
    for (const char* key : {"skill_1_id", "skill_2_id", "skill_3_id"})
        unit[key] = Field(*master, key);
    t.Write(kUnits, unit, true);
    t.Reply()["p_unit"] = json::array({unit});
    if (!t.Reply().contains("p_character_story") || !t.Reply()["p_character_story"].is_array())
        t.Reply()["p_character_story"] = json::array();
    ShowItems(t, {Number(*piece, "piece_id")});
}

// The plain enhancement with material units: every material one of the player's units, named once
// (-1); the materials are used up.
std::vector<std::string> MaterialUids(Turn& t) {
    std::vector<std::string> uids;
    const auto list = t.form.find("materials");
    if (list == t.form.end() || !list->is_array())
        return uids;
    for (const json& material : *list)
        uids.push_back(material.is_object() ? Field(material, "unit_uid") : Text(material));
    return uids;
}

std::optional<std::string> CannotUseMaterials(Turn& t) {
    const std::vector<std::string> uids = MaterialUids(t);
    if (uids.empty() || std::set<std::string>(uids.begin(), uids.end()).size() != uids.size())
        return "error";
    for (const std::string& uid : uids) {
        if (uid.empty() || t.Row(kUnits, uid).is_null())
            return "error";
    }
    return std::nullopt;
}

void UseMaterials(Turn& t) {
    for (const std::string& uid : MaterialUids(t))
        t.Remove(kUnits, uid);
}

const Rule kUnitGrowthRules[] = {
    {"api/Unit/UnitEnhanceExcuteEX", "data", Enhance, nullptr, nullptr, CannotEnhance},
    {"api/Unit/UnitLimitBreakExcuteEX", "data", LimitBreak, nullptr, nullptr, CannotLimitBreak},
    {"api/Unit/UnitSkillLevelUpExcuteEX", "data", LevelSkill, nullptr, nullptr, CannotLevelSkill},
    {"api/Unit/UnitLinkExcuteEX", "data", Link, nullptr, nullptr, CannotLink},
    {"api/Unit/Unit_CavalierEX", "data", Pledge, nullptr, nullptr, CannotPledge},
    {"api/Unit/SetUnitPieceEX", "data", Assemble, nullptr, nullptr, CannotAssemble},
    {"api/Unit/UnitEnhanceExcute", "data", UseMaterials, nullptr, nullptr, CannotUseMaterials},
};

}  // namespace

std::span<const Rule> UnitGrowthRules() {
    return kUnitGrowthRules;
}

}  // namespace devserver
