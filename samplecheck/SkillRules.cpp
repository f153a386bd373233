#include "samplecheck/SkillRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleClasses.h"
#include "battle/buffs/ActiveEffectForm.h"
#include "battle/buffs/BuffBG.h"
#include "battle/buffs/EquipGradeTable.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BattleUnitData.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "skills/SkillClasses.h"
#include "units/UnitDataManager.h"

namespace samplecheck {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kMasterFile = "assets/masterdata/sample.json";

// A number as the rows hold it: the master data writes numbers, the server's replies texts.
std::optional<long long> Number(const json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<long long>();
    if (it->is_number())
        return static_cast<long long>(it->get<double>());
    if (it->is_string()) {
        try {
            size_t used = 0;
            const std::string& text = it->get_ref<const std::string&>();
            const long long v = std::stoll(text, &used);
            if (used == text.size())
                return v;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

long long NumberOr0(const json& row, const char* key) {
    return Number(row, key).value_or(0);
}

const json& ListOf(const json& doc, const char* key) {
    static const json none = json::array();
    const auto it = doc.find(key);
    return it != doc.end() && it->is_array() ? *it : none;
}

// The six-digit id a registered class name carries after `prefix` ("A_211001Skill", "B_EQ_242101").
std::optional<int> IdAfter(const std::string& name, std::string_view prefix, std::string_view suffix) {
    if (name.size() != prefix.size() + 6 + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(prefix.size() + 6, std::string::npos, suffix) != 0)
        return std::nullopt;
    for (size_t i = prefix.size(); i < prefix.size() + 6; ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return std::nullopt;
    return std::stoi(name.substr(prefix.size(), 6));
}

// The skill ids the code holds a class for, each with what it is.
struct CodeIds {
    std::map<int, std::string> ids;  // id -> "skill logic", "passive", "equipment effect"
};

CodeIds IdsOfTheCode() {
    CodeIds out;
    for (const std::string& name : engine::ComponentRegistry::Global().Names()) {
        if (auto id = IdAfter(name, "A_", "Skill"))
            out.ids.emplace(*id, "skill logic " + name);
        else if (auto passive = IdAfter(name, "B_Passive_", ""))
            out.ids.emplace(*passive, "passive " + name);
        else if (auto equip = IdAfter(name, "B_EQ_", ""); equip && equip_grade::IsNumberedId(*equip))
            out.ids.emplace(*equip, "equipment effect " + name);
    }
    return out;
}

struct SkillRows {
    std::map<int, const json*> skills;               // r_skill by id
    std::map<int, std::vector<const json*>> levels;  // r_skill_level rows by skill id
};

SkillRows RowsOf(const json& master) {
    SkillRows out;
    for (const json& row : ListOf(master, "r_skill"))
        if (auto id = Number(row, "skill_id"))
            out.skills.emplace(static_cast<int>(*id), &row);
    for (const json& row : ListOf(master, "r_skill_level"))
        if (auto id = Number(row, "skill_id"))
            out.levels[static_cast<int>(*id)].push_back(&row);
    return out;
}

void WithoutRow(const json& master, Gaps& gaps) {
    const SkillRows rows = RowsOf(master);
    for (const auto& [id, what] : IdsOfTheCode().ids) {
        const auto skill = rows.skills.find(id);
        if (skill == rows.skills.end()) {
            gaps.Add(kMasterFile, std::to_string(id) + " (" + what + "): no r_skill row");
            continue;
        }
        const long long levels = NumberOr0(*skill->second, "max_Skill_lv");
        const auto found = rows.levels.find(id);
        const size_t held = found == rows.levels.end() ? 0 : found->second.size();
        if (levels < 1 || held < static_cast<size_t>(levels))
            gaps.Add(kMasterFile, std::to_string(id) + " (" + what + "): max_Skill_lv " +
                                      std::to_string(levels) + " but " + std::to_string(held) +
                                      " r_skill_level rows");
    }
}

// Who carries each id, and where it fights.
// The documents that hold units a player fights with: the team files and the server's replies.
using Holders = std::vector<std::pair<std::string, const json*>>;

std::map<int, std::string> Carriers(const json& master, const Holders& holders) {
    std::map<int, std::string> carried;
    std::map<long long, const json*> units;
    for (const json& u : ListOf(master, "data1"))
        if (auto id = Number(u, "unit_id"))
            units.emplace(*id, &u);
    auto carry = [&carried](long long id, const std::string& where) {
        if (id > 0)
            carried.emplace(static_cast<int>(id), where);
    };
    auto masterUnit = [&](long long unitId, const std::string& where) {
        const auto it = units.find(unitId);
        if (it == units.end())
            return;
        for (const char* k : {"skill_1_id", "skill_2_id", "skill_3_id", "passive_skill_1_id",
                              "passive_skill_2_id", "passive_skill_3_id"})
            carry(NumberOr0(*it->second, k), "unit " + std::to_string(unitId) + " of " + where);
    };
    // A side fights with four slots: a field's fifth enemy is never fought.
    for (const json& f : ListOf(master, "data18"))
        for (int p = 1; p <= static_cast<int>(UnitDataManager::MAX_DECKUNIT_COUNT); ++p)
            masterUnit(NumberOr0(f, ("field_npc" + std::to_string(p)).c_str()),
                       "field " + std::to_string(NumberOr0(f, "field_id")));
    // The battle's own: the prologue's fixed team, and the berserk of every arena and guild boss unit.
    for (int unit : BattleSceneManager::FixedTeamUnits)
        masterUnit(unit, "the prologue's fixed team");
    carry(BattleUnitCtr::kBerserkPassive, "every unit of an arena or guild boss battle");
    for (const auto& [name, doc] : holders) {
        // An owned unit fights with its master unit's skills and passives (at its row's levels).
        for (const json& u : ListOf(*doc, "p_unit"))
            masterUnit(NumberOr0(u, "unit_id"),
                       "unit_uid " + std::to_string(NumberOr0(u, "unit_uid")) + " of " + name);
        for (const json& e : ListOf(*doc, "p_equip"))
            if (NumberOr0(e, "equip_unit") >= 1)
                carry(NumberOr0(e, "basic_option2"),
                      "piece " + std::to_string(NumberOr0(e, "equip_uid")) + " worn in " + name);
    }
    return carried;
}

void WithoutCarrier(const json& master, const Holders& holders, Gaps& gaps) {
    const std::map<int, std::string> carried = Carriers(master, holders);
    for (const auto& [id, what] : IdsOfTheCode().ids)
        if (!carried.count(id))
            gaps.Add(kMasterFile,
                     std::to_string(id) + " (" + what +
                         "): no enemy of a field, unit of a team or account, or worn piece carries it");
}

const char* FieldName(BuffValueFrom from) {
    switch (from) {
        case BuffValueFrom::VALUE1:
            return "value1";
        case BuffValueFrom::VALUE2:
            return "value2";
        case BuffValueFrom::VALUE3:
            return "value3";
        case BuffValueFrom::VALUE4:
            return "value4";
        case BuffValueFrom::BUFF1_TURN:
            return "buff1_turn";
        case BuffValueFrom::BUFF2_TURN:
            return "buff2_turn";
        case BuffValueFrom::BUFF3_TURN:
            return "buff3_turn";
        default:
            return nullptr;  // the skill level, the buff rows' values, or nothing
    }
}

// An effect class's kind as SetBuff reads it (an effect row finds itself by the class name its object
// knows it by); nullopt for a name no effect class bears. The object stays inactive and goes at the
// frame's end.
std::optional<BuffKindDef> KindOf(const std::string& name) {
    // The classes do not change while the program runs: each is made once.
    static std::map<std::string, std::optional<BuffKindDef>> known;
    if (const auto it = known.find(name); it != known.end())
        return it->second;
    std::optional<BuffKindDef>& kind = known[name];
    if (!engine::ComponentRegistry::Global().Contains(name))
        return kind;
    engine::GameObject* holder = engine::GameObject::Create("SkillRules");
    holder->SetActive(false);
    if (const auto* buff = dynamic_cast<const BuffBG*>(holder->AddComponent(name)))
        kind = buff->KindDefinition();
    engine::Object::Destroy(holder);
    return kind;
}

// Turns and seconds a duration may hold: a field holding a power (a hundred and more) lasts a battle.
constexpr long long kMostTurns = 10, kMostSeconds = 60, kMostPercent = 100;

struct Range {
    long long low, high;
    const char* what;
};

void CheckField(const SkillRows& rows, int skill, const char* field, Range range, const std::string& reader,
                Gaps& gaps) {
    const auto levels = rows.levels.find(skill);
    if (!field || levels == rows.levels.end())
        return;
    for (const json* level : levels->second) {
        const long long v = NumberOr0(*level, field);
        if (v < range.low || v > range.high)
            gaps.Add(kMasterFile, std::to_string(skill) + " level " +
                                      std::to_string(NumberOr0(*level, "skill_level")) + ": " + field + " " +
                                      std::to_string(v) + ", which " + reader + " reads as " + range.what +
                                      " (" + std::to_string(range.low) + " to " + std::to_string(range.high) +
                                      ")");
    }
}

void CheckDuration(const SkillRows& rows, int skill, const std::string& effectClass, Gaps& cases) {
    const std::optional<BuffKindDef> kind = KindOf(effectClass);
    if (!kind)
        return;
    const bool seconds = kind->endBy == BuffEndBy::SECONDS;
    CheckField(rows, skill, FieldName(kind->duration),
               seconds ? Range{1, kMostSeconds, "seconds"} : Range{1, kMostTurns, "turns"},
               effectClass + "'s duration", cases);
}

// The effect classes a skill's own name gives (its steps add them): "B_Active_<id>...".
std::vector<std::string> OwnEffectClasses(int skill) {
    std::vector<std::string> out;
    const std::string id = std::to_string(skill);
    for (const std::string& name : engine::ComponentRegistry::Global().Names())
        for (const char* prefix : {"B_Active_", "B_Acitve_"})
            if (name.rfind(prefix + id, 0) == 0)
                out.push_back(name);
    return out;
}

void ValuesOutOfRange(const json& master, Gaps& cases) {
    const SkillRows rows = RowsOf(master);
    for (const auto& [skill, row] : rows.skills) {
        std::set<std::string> effects;
        if (const SkillLogicRow* logic = skill_logic::RowOf("A_" + std::to_string(skill) + "Skill")) {
            for (const SkillImpactRow& impact : logic->impacts) {
                const std::string name(impact.effectClass);
                if (impact.act == ImpactAct::EFFECT && !name.empty())
                    effects.insert(name);
                const char* field = impact.value >= 1 && impact.value <= 4
                                        ? FieldName(static_cast<BuffValueFrom>(
                                              static_cast<int>(BuffValueFrom::VALUE1) + impact.value - 1))
                                        : nullptr;
                if (impact.act == ImpactAct::HEAL || impact.act == ImpactAct::TURN_POINTS ||
                    impact.act == ImpactAct::TURN_POINTS_LOST)
                    CheckField(
                        rows, skill, field, {0, kMostPercent, "a percent"},
                        "its impact's " + std::string(impact.act == ImpactAct::HEAL ? "heal" : "turn points"),
                        cases);
                if (impact.dice == ImpactDice::VALUE2)
                    CheckField(rows, skill, "value2", {0, kMostPercent, "a percent"}, "its impact's dice",
                               cases);
            }
        }
        for (const std::string& own : OwnEffectClasses(skill))
            effects.insert(own);
        for (const std::string& effect : effects) {
            CheckDuration(rows, skill, effect, cases);
            if (const ActiveEffectRow* er = active_effects::RowOf(effect);
                er && er->chance != EffectChance::KIND && er->chance != EffectChance::ALWAYS)
                CheckField(rows, skill, FieldName(er->chanceField), {0, kMostPercent, "a percent"},
                           effect + "'s landing chance", cases);
        }
    }
    // The variants an item effect adds read their durations from the item's own row.
    static const std::vector<std::string> kVariants = [] {
        std::vector<std::string> v;
        for (const std::string& name : engine::ComponentRegistry::Global().Names()) {
            const size_t eq = name.find("EQ_");
            if (name.rfind("B_", 0) == 0 && eq != std::string::npos && eq > 2 && name.rfind("B_EQ_", 0) != 0)
                v.push_back(name);
        }
        return v;
    }();
    for (const auto& [skill, row] : rows.skills) {
        if (!equip_grade::IsNumberedId(skill))
            continue;
        const std::string_view item = equip_grade::SlotItemClass(equip_grade::SlotOf(skill));
        if (item.empty())
            continue;
        // A variant names its item ("B_StunEQ_Gleipnir" of "B_EQ_GLeipnir"): their names agree in their
        // first eight letters, whatever their case or a later spelling.
        auto stem = [](std::string_view s) {
            std::string out;
            for (size_t i = 0; i < s.size() && out.size() < 8; ++i)
                out += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
            return out;
        };
        const std::string itemStem = stem(item.substr(5));
        for (const std::string& variant : kVariants)
            if (stem(std::string_view(variant).substr(variant.find("EQ_") + 3)) == itemStem)
                CheckDuration(rows, skill, variant, cases);
    }
}

// The classes the rules read are the battle's and the skills' lists; the effect kinds are read off
// objects, which want an engine.
void RegisterCodeClasses() {
    static const bool registered = [] {
        RegisterBattleClasses();
        RegisterSkillClasses();
        return true;
    }();
    (void)registered;
}

// The team files beside the sample team, each read.
std::vector<std::pair<std::string, json>> TeamFiles(const SampleWorld& world, Gaps& gaps) {
    std::vector<std::pair<std::string, json>> teams;
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(world.Root() / "assets/teams", ec), end; !ec && it != end;
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        json doc = json::parse(in, nullptr, false);
        if (doc.is_object())
            teams.emplace_back("assets/teams/" + file.filename().string(), std::move(doc));
        else
            gaps.Add("assets/teams/" + file.filename().string(), "does not read as JSON");
    }
    return teams;
}

// The team files and every reply fixture that holds owned units or pieces (accounts and their scenarios).
Holders HoldersOf(const SampleWorld& world, const std::vector<std::pair<std::string, json>>& teams) {
    Holders holders;
    for (const auto& [name, doc] : teams)
        holders.emplace_back(name, &doc);
    for (const Fixture& f : world.Fixtures())
        if (f.doc.is_object() && (f.doc.contains("p_unit") || f.doc.contains("p_equip")))
            holders.emplace_back(f.path, &f.doc);
    return holders;
}

// The weapon kinds the battle gives a look and a sound (none and the plain no-range kind are no weapon).
bool IsWeaponKind(long long id) {
    return id >= static_cast<int>(WeaponType::SWORD) && id <= static_cast<int>(WeaponType::BLUNT_YELLOW);
}

}  // namespace

void SkillCarriers(const SampleWorld& world, Gaps& gaps) {
    RegisterCodeClasses();
    WithoutRow(world.Master(), gaps);
    const std::vector<std::pair<std::string, json>> teams = TeamFiles(world, gaps);
    WithoutCarrier(world.Master(), HoldersOf(world, teams), gaps);
}

void UnitWeapons(const SampleWorld& world, Gaps& gaps) {
    const json& master = world.Master();
    const std::vector<std::pair<std::string, json>> teams = TeamFiles(world, gaps);
    for (const json& u : ListOf(master, "data1"))
        if (auto id = Number(u, "unit_id")) {
            if (!IsWeaponKind(NumberOr0(u, "weapon_id")))
                gaps.Add(kMasterFile, "unit " + std::to_string(*id) + ": weapon_id " +
                                          std::to_string(NumberOr0(u, "weapon_id")) + " is no weapon kind");
        }
    // A weapon piece names the weapon kind of the units that may wear it.
    for (const json& e : ListOf(master, "r_equip"))
        if (NumberOr0(e, "parts") == 1 && !IsWeaponKind(NumberOr0(e, "type")))
            gaps.Add(kMasterFile, "weapon " + std::to_string(NumberOr0(e, "equip_id")) + ": type " +
                                      std::to_string(NumberOr0(e, "type")) + " is no weapon kind");
    // Every unit row of a team or a reply strikes with a weapon kind, the server's rows it fills from the
    // request and rows of no master unit too; a unit of a master row strikes with that row's weapon.
    std::map<long long, long long> weapons;
    for (const json& u : ListOf(master, "data1"))
        if (auto id = Number(u, "unit_id"))
            weapons[*id] = NumberOr0(u, "weapon_id");
    for (const auto& [name, doc] : HoldersOf(world, teams))
        for (const json& u : ListOf(*doc, "p_unit")) {
            if (!u.is_object() || !u.contains("weapon_id"))
                continue;
            const auto id = Number(u, "unit_id");
            const auto weapon = Number(u, "weapon_id");
            const std::string unit = "unit_uid " + IdText(u.value("unit_uid", json())) + " (unit " +
                                     (id ? std::to_string(*id) : IdText(u.value("unit_id", json()))) + ")";
            if (!weapon || !IsWeaponKind(*weapon))
                gaps.Add(name, unit + ": weapon_id " + IdText(u["weapon_id"]) + " is no weapon kind");
            else if (const auto own = id ? weapons.find(*id) : weapons.end();
                     own != weapons.end() && IsWeaponKind(own->second) && own->second != *weapon)
                gaps.Add(name, unit + ": weapon_id " + std::to_string(*weapon) + " is not its master row's " +
                                   std::to_string(own->second));
        }
}

namespace {

// The class branches the card's icon, the lists' filters and the equipment's wearers compare with.
bool IsBranch(long long v) {
    return v >= 130201 && v <= 130203;
}

// The fields whose readers take a class branch, and whether 0 stands for none there: a piece's own
// branch may be 0 (worn by any), and a supply's branch condition may be 0 (no condition); a unit's
// branch, its own or a profile's copy of it, is always one of the three.
struct BranchField {
    const char* key;
    bool noneForPiece;
    bool noneAlways;
};
constexpr BranchField kBranchFields[] = {
    {"branch", true, false},
    {"unit_branch", false, false},
    {"include_branch", false, true},
};

// Every branch field at any depth of a document.
void WalkBranches(const std::string& file, const json& value, const std::string& where, Gaps& gaps) {
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            WalkBranches(file, value[i], where + "[" + std::to_string(i) + "]", gaps);
        return;
    }
    if (!value.is_object())
        return;
    const bool piece = value.contains("equip_id") || value.contains("equip_uid");
    for (const BranchField& field : kBranchFields) {
        const auto it = value.find(field.key);
        if (it == value.end() || (it->is_string() && it->get_ref<const std::string&>().find("{{") == 0))
            continue;
        const auto v = Number(value, field.key);
        const bool none = v && *v == 0 && (field.noneAlways || (piece && field.noneForPiece));
        if (!v || !(IsBranch(*v) || none))
            gaps.Add(file,
                     where + ": " + field.key + " " + IdText(*it) + " is none of 130201, 130202, 130203");
    }
    for (const auto& [key, child] : value.items())
        if (child.is_structured())
            WalkBranches(file, child, where.empty() ? key : where + "." + key, gaps);
}

}  // namespace

void BranchValues(const SampleWorld& world, Gaps& gaps) {
    WalkBranches(kMasterFile, world.Master(), "", gaps);
    for (const auto& [name, doc] : TeamFiles(world, gaps))
        WalkBranches(name, doc, "", gaps);
    for (const Fixture& f : world.Fixtures())
        WalkBranches(f.path, f.doc, "", gaps);
}

void SkillValues(const SampleWorld& world, Gaps& gaps) {
    RegisterCodeClasses();
    std::optional<engine::Engine> own;
    if (!engine::Engine::Current())
        own.emplace();
    ValuesOutOfRange(world.Master(), gaps);
}

}  // namespace samplecheck
