#include "runner/SkillRun.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "battle/buffs/BuffClasses.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/sim/BattleSim.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillStagingWatch.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/UnitTurns.h"
#include "data/InitGameManager.h"
#include "data/master/MasterTables.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "runner/BattleLog.h"
#include "runner/BattleRunner.h"
#include "runner/StagingLog.h"
#include "skills/SkillClasses.h"
#include "units/UnitDataManager.h"

namespace battlerunner {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kPlacedUid = 900001;
constexpr int kPassiveSkillType = 250002;

struct SkillOptions {
    std::string masterdata;
    int skill = 0;
    bool list = false;
    std::string team;
    int area = 0;
    std::uint32_t seed = 1;
    std::string log;
    std::string stagingLog;  // empty: none; else the battle is played shown
    double maxGameSeconds = 600;
};

std::string SkillUsage() {
    return "usage: battle --masterdata FILE --skill ID [--team FILE] [--area ID] [--seed N] [--log FILE] "
           "[--staging-log FILE] [--max-game-seconds N]\n       battle --masterdata FILE --list-skills";
}

// Empty on success, else the argument at fault.
std::string Parse(const std::vector<std::string>& args, SkillOptions& o) {
    bool haveSkill = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--list-skills") {
            o.list = true;
            continue;
        }
        if (!IsSharedOption(a) && a != "--skill")
            return "unknown argument '" + a + "'";
        if (i + 1 >= args.size())
            return a + " needs a value";
        const std::string& v = args[++i];
        if (a == "--skill") {
            long long n = 0;
            if (!Whole(v, 0, 2147483647, n))
                return "--skill needs a skill id, not '" + v + "'";
            o.skill = static_cast<int>(n);
            haveSkill = true;
        } else if (std::string error = ReadSharedOption(a, v, o); !error.empty()) {
            return error;
        }
    }
    if (o.masterdata.empty())
        return "--masterdata FILE is missing";
    if (o.list == haveSkill)
        return "give one of --skill ID and --list-skills";
    return {};
}

// In a skill slot or among its passives.
// A row's number, as a number or as the text the server writes; 0 when it is neither.
int IdField(const nlohmann::json& row, const char* key) {
    const auto it = row.find(key);
    if (it == row.end())
        return 0;
    if (it->is_number_integer())
        return it->get<int>();
    if (it->is_string()) {
        int v = 0;
        const std::string& text = it->get_ref<const std::string&>();
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        return ec == std::errc() && end == text.data() + text.size() ? v : 0;
    }
    return 0;
}

bool Carries(const r_unit& u, int skill) {
    for (int id : {u.skill_1_id, u.skill_2_id, u.skill_3_id, u.passive_skill_1_id, u.passive_skill_2_id,
                   u.passive_skill_3_id})
        if (id == skill)
            return true;
    return false;
}

// An area's first wave: the field of the lowest id; null when it has none.
const r_field* FirstField(int area) {
    const r_field* first = nullptr;
    for (const r_field& f : InitGameManager::Ins()->data_r_field_list)
        if (f.area_id == area && (!first || f.field_id < first->field_id))
            first = &f;
    return first;
}

// Whether an enemy of the area's first wave carries the skill (a later wave may never be reached).
bool AreaCarries(int area, int skill) {
    const r_field* f = FirstField(area);
    if (!f)
        return false;
    for (int npc : f->field_npcs)
        if (const r_unit* u = npc ? MasterUnit(npc) : nullptr; u && Carries(*u, skill))
            return true;
    return false;
}

// The first area whose first wave carries the skill (any area with a field when `skill` is 0).
int AreaWithEnemyCarrying(int skill) {
    for (const r_area& a : InitGameManager::Ins()->data_r_area_list) {
        if (!FirstField(a.area_id))
            continue;
        if (skill == 0 || AreaCarries(a.area_id, skill))
            return a.area_id;
    }
    return 0;
}

// The first master unit that stands in no field.
const r_unit* NoEnemyUnit() {
    std::set<int> enemies;
    for (const r_field& f : InitGameManager::Ins()->data_r_field_list)
        for (int npc : f.field_npcs)
            enemies.insert(npc);
    for (const r_unit& u : InitGameManager::Ins()->data_r_unit_list)
        if (!enemies.count(u.unit_id))
            return &u;
    return nullptr;
}

// A p_unit row of a master unit, for the runner's own placement.
nlohmann::json PlacedUnit(const r_unit& u) {
    nlohmann::json row = {{"unit_uid", kPlacedUid},
                          {"player_uid", 1},
                          {"unit_id", u.unit_id},
                          {"name", "unit"},
                          {"origin_id", u.origin_id ? u.origin_id : u.unit_id}};
    for (const char* k :
         {"weapon_type", "weapon_id", "shoot_count", "branch", "rare_type", "birth_rare_type", "attack_type"})
        row[k] = 1;
    row["attribute"] = static_cast<int>(u.attribute);
    for (const char* k : {"enhance_exp",
                          "enhance_level",
                          "unit_exp",
                          "enhance_attack",
                          "enhance_attack_exp",
                          "enhance_defence",
                          "enhance_defence_exp",
                          "enhance_magic_defence",
                          "enhance_magic_defence_exp",
                          "enhance_hp",
                          "enhance_hp_exp",
                          "passive_skill_id_1",
                          "passive_skill_id_2",
                          "passive_skill_id_3",
                          "equ_weapon",
                          "equ_suit",
                          "equ_helmet",
                          "equ_gloves",
                          "equ_boots",
                          "equ_ring",
                          "equ_necklace",
                          "equ_sp_a",
                          "equ_sp_b",
                          "equ_sp_c",
                          "equ_chara",
                          "affinity",
                          "support_unit",
                          "base_unit",
                          "grade",
                          "piece_count",
                          "link",
                          "link_exp",
                          "cavalier",
                          "myroom_locate"})
        row[k] = 0;
    for (const char* k : {"passive_skill_1_lv", "passive_skill_2_lv", "passive_skill_3_lv", "skill_1_lv",
                          "skill_2_lv", "skill_3_lv", "get_type", "skin_id"})
        row[k] = 1;
    row["unit_level"] = 10;
    row.update({{"attack", 300},
                {"defence", 150},
                {"magic_defence", 150},
                {"hp", 3000},
                {"speed", 100},
                {"critical", 10},
                {"critical_damage", 150},
                {"dodge", 5},
                {"accuracy", 95},
                {"effect_accuracy", 10},
                {"effect_immunity", 10},
                {"skill_1_id", u.skill_1_id},
                {"skill_2_id", u.skill_2_id},
                {"skill_3_id", u.skill_3_id},
                {"get_date", "2026-01-01T00:00:00"},
                {"cavalier_date", "2026-01-01T00:00:00"},
                {"name_tk", "UNIT_NAME_" + std::to_string(u.unit_id)}});
    return row;
}

ActiveSkillInfoBG* SlotOf(BattleUnitCtr* u, int skill) {
    for (ActiveSkillInfoBG* s :
         {u->GetActiveSkillIns_1(), u->GetActiveSkillIns_2(), u->GetActiveSkillIns_3()})
        if (s && s->GetRefSkillInfo() && s->GetRefSkillInfo()->skill_id == skill)
            return s;
    return nullptr;
}

// Keeps the carrier's choice on the asked skill until it is used: that slot full, every other slot two
// points short of its cool time, so a turn's gain of one leaves it unready. The automatic choice takes
// the third slot before the second and the first, and the carrier may carry more than one skill. With
// `whatever` the choice no longer waits for a wounded ally (a heal) or a threatened one (an escort).
void HoldChoiceOn(BattleUnitCtr* u, const ActiveSkillInfoBG* asked, bool whatever) {
    struct Slot {
        const ActiveSkillInfoBG* skill;
        int& point;
        int coolTime;
    };
    const Slot slots[] = {{u->GetActiveSkillIns_1(), u->skillPoint_1, u->coolTime_1},
                          {u->GetActiveSkillIns_2(), u->skillPoint_2, u->coolTime_2},
                          {u->GetActiveSkillIns_3(), u->skillPoint_3, u->coolTime_3}};
    for (const Slot& s : slots) {
        if (!s.skill)
            continue;
        s.point = s.skill == asked ? s.coolTime : std::min(s.point, s.coolTime - 2);
    }
    if (SkillInfoBG* logic = whatever && asked ? asked->skillBG : nullptr) {
        logic->isHealSkill = false;
        logic->isEscortSkill = false;
    }
}

// The carrier's gauge full and first in the queue before any turn: the battle's first turn is its own.
void PutFirst(BattleUnitCtr* carrier) {
    carrier->SetTurnPoints(unitturns::kTurnPointMax);
    unitturns::QueueTurn(carrier);
}

bool IsPassive(int skill) {
    const r_skill* row = InitGameManager::Ins()->SkillRow(skill);
    return row && row->skill_type == kPassiveSkillType;
}

// The numbered equipment effects: a piece names one as its special skill, and no unit carries it.
bool IsEquipSkill(int skill) {
    return skill >= 242101 && skill <= 242568 && IsPassive(skill);
}

// The class name a passive's effect is made by, but for its id.
std::string EffectPrefix(int skill) {
    return IsEquipSkill(skill) ? "B_EQ_" : "B_Passive_";
}

bool HoldsPassive(const BattleUnitCtr* u, int skill) {
    for (const BattleUnitCtr::PassiveSkillEntry& e : u->GetPassiveSkillInfo())
        if (e.Skill && e.Skill->skill_id == skill)
            return true;
    return false;
}

// The unit on the field that carries the skill: the placed one first, then players, then enemies.
BattleUnitCtr* CarrierOnField(int skill) {
    const BattleSceneManager* scene = BattleSceneManager::Existing();
    if (!scene)
        return nullptr;
    for (const auto* list : {&scene->battleUnitCtrList_Player, &scene->battleUnitCtrList_Enemy})
        for (BattleUnitCtr* u : *list)
            if (u && (SlotOf(u, skill) || HoldsPassive(u, skill)))
                return u;
    return nullptr;
}

// Where the log shows the carrier's use: its skill line, or for a passive its first turn, at which the
// log names the passives it holds; npos while there is none.
size_t UseInLog(const std::string& log, const std::string& carrier, int skill, bool passive) {
    return passive ? log.find("] turn " + carrier + "\n")
                   : log.find("] skill " + carrier + " " + std::to_string(skill) + " ");
}

// Whether the carrier's first turn, at `turnAt`, names the passive's effect.
bool PassiveShown(const std::string& log, size_t turnAt, const std::string& carrier, int skill) {
    const std::string line =
        "] passive " + carrier + " " + EffectPrefix(skill) + std::to_string(skill) + "\n";
    const size_t at = log.find(line, turnAt);
    return at != std::string::npos && log.find("] turn ", turnAt + 1) > at;
}

std::string Yes(bool b) {
    return b ? "yes" : "no";
}

// Every registered name that begins with the prefix.
std::vector<std::string> NamesStarting(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& n : engine::ComponentRegistry::Global().Names())
        if (n.rfind(prefix, 0) == 0 &&
            (n.size() == prefix.size() || !std::isdigit(static_cast<unsigned char>(n[prefix.size()]))))
            out.push_back(n);
    return out;
}

int ListSkills(const SkillOptions& o, const MasterTables& tables, std::ostream& out) {
    engine::Engine engine{EngineOptionsForBattles()};
    battlesim::PrepareBattleWorld();
    RegisterSkillClasses();
    auto& registry = engine::ComponentRegistry::Global();
    std::vector<const r_skill*> skills;
    for (const r_skill& s : tables.data_r_skill)
        skills.push_back(&s);
    std::sort(skills.begin(), skills.end(),
              [](const r_skill* a, const r_skill* b) { return a->skill_id < b->skill_id; });
    (void)o;
    for (const r_skill* s : skills) {
        const int id = s->skill_id;
        const std::string logic = ActiveSkillInfoBG::LogicClassName(id);
        std::string line =
            "skill " + std::to_string(id) + " logic " + logic + " " + Yes(registry.Contains(logic));
        const SkillLogicRow* row = skill_logic::RowOf(logic);
        if (row && row->shape == SkillPlayShape::NONE) {
            line += " play -";
        } else {
            const std::string play = row ? TableSkillInfo::PlayClassName(*row) : "SP_" + std::to_string(id);
            line += " play " + play + " " + Yes(registry.Contains(play));
        }
        std::vector<std::string> effects;
        if (row) {
            for (const SkillImpactRow& impact : row->impacts) {
                // A heal, a gauge change or another impact without an effect class names none.
                const std::string name(impact.effectClass);
                if (name.empty())
                    continue;
                if (std::find(effects.begin(), effects.end(), name) == effects.end())
                    effects.push_back(name);
            }
        } else {
            for (const char* prefix : {"B_Active_", "B_Acitve_"})
                for (const std::string& n : NamesStarting(prefix + std::to_string(id)))
                    effects.push_back(n);
        }
        if (effects.empty())
            line += " effect -";
        for (const std::string& e : effects)
            line += " effect " + e + " " + Yes(registry.Contains(e));
        out << line << "\n";
    }
    return 0;
}

// How one play went: its exit code, or why the carrier never came to use the skill.
struct PlayOutcome {
    int exit = 0;
    std::string missed;  // empty: the play ran its course
};

// Its play's last moments after the use's end (a part kept past the end step or put away by the play's
// own routine) are staged on while the battle plays on; the battle log stays as it stood at the end.
void StagePastEnd(engine::Engine& engine, StagingLog& stagingLog, std::string& log,
                  const BattleUnitCtr* carrier) {
    constexpr int kMostFrames = 12 * 60;
    const size_t ended = log.size();
    for (int i = 0; i < kMostFrames && skillstaging::FollowsEndedUseOf(carrier) && !battlesim::Decided();
         ++i) {
        engine.StepFrames(1, kFrame);
        stagingLog.Frame();
    }
    log.resize(ended);
}

// One play of the skill's battle. With `carrierFirst` the carrier takes the battle's first turn and its
// choice is the skill whatever it waits for (a heal for a wounded ally), so a carrier the other side
// would fell first, or one that waits for a turn that never comes, still uses it.
PlayOutcome PlayOnce(const SkillOptions& o, const MasterTables& tables, std::ostream& err, std::string& log,
                     std::string& staging, bool carrierFirst) {
    // The piece an equipment effect's carrier wears; it outlives the battle's engine.
    std::vector<p_equip> worn;
    Team team;
    if (!o.team.empty()) {
        if (std::string error = ReadTeamFile(o.team, team); !error.empty()) {
            err << "battle: " << error << "\n";
            return {2, {}};
        }
    }
    engine::Engine engine{EngineOptionsForBattles()};
    battlesim::PrepareBattleWorld();
    RegisterSkillClasses();
    battlesim::UseMasterTables(tables);

    bool teamCarries = false;
    for (const nlohmann::json& row : team.units) {
        const r_unit* u = MasterUnit(row.value("unit_id", 0));
        teamCarries = teamCarries || (u && Carries(*u, o.skill));
        // The row's own skills and passives, as the server gives them, are what the unit fights with.
        for (const char* key : {"skill_1_id", "skill_2_id", "skill_3_id", "passive_skill_id_1",
                                "passive_skill_id_2", "passive_skill_id_3"})
            teamCarries = teamCarries || IdField(row, key) == o.skill;
    }
    // A piece the team wears may name it; the team's pieces stay on when a carrier joins.
    worn = team.equips;
    for (const p_equip& piece : team.equips)
        teamCarries = teamCarries || (piece.Worn() && piece.basic_option[1] == o.skill);
    int area = o.area ? o.area : AreaWithEnemyCarrying(o.skill);
    if (!area)
        area = AreaWithEnemyCarrying(0);
    if (!area || !InitGameManager::Ins()->AreaRow(area)) {
        err << "battle: master data " << o.masterdata << " has no area "
            << (o.area ? std::to_string(o.area) : "with a field") << "\n";
        return {2, {}};
    }
    if (!teamCarries && !AreaCarries(area, o.skill)) {
        // Nobody on either side carries it: a master unit that does joins the team.
        const r_unit* carrier = nullptr;
        for (const r_unit& u : InitGameManager::Ins()->data_r_unit_list)
            if (Carries(u, o.skill)) {
                carrier = &u;
                break;
            }
        // An equipment effect: a master unit that is no enemy joins wearing a piece that names it.
        if (!carrier && IsEquipSkill(o.skill)) {
            carrier = NoEnemyUnit();
            p_equip piece;
            piece.equip_uid = 0;
            for (const p_equip& other : worn)
                piece.equip_uid = std::max(piece.equip_uid, other.equip_uid);
            ++piece.equip_uid;
            piece.equip_unit = kPlacedUid;
            piece.basic_option[1] = o.skill;
            piece.basic_option_value[1] = 1;
            worn.push_back(piece);
        }
        if (!carrier) {
            err << "battle: no unit or enemy of " << o.masterdata << " carries skill " << o.skill << "\n";
            return {2, {}};
        }
        team.units.push_back(PlacedUnit(*carrier));
        team.records.clear();
        team.deck.insert(team.deck.begin(), kPlacedUid);
        if (team.deck.size() > 5)
            team.deck.resize(5);
    }
    if (team.deck.empty() ||
        std::all_of(team.deck.begin(), team.deck.end(), [](int uid) { return uid == 0; })) {
        // The enemies carry it and no team was given: a master unit that is no enemy faces them.
        if (const r_unit* u = NoEnemyUnit()) {
            team.units.push_back(PlacedUnit(*u));
            team.records.clear();
            team.deck = {kPlacedUid};
        }
    }
    Options options;
    options.masterdata = o.masterdata;
    options.team = o.team.empty() ? "(the runner's team)" : o.team;
    options.area = area;
    options.shown = !o.stagingLog.empty();
    // The battle's own opening lines name a replay of the whole battle, which this run is not.
    std::string head;
    if (std::string error = OpenBattle(tables, team, options, o.seed, head); !error.empty()) {
        err << "battle: " << error << "\n";
        return {2, {}};
    }
    if (!worn.empty())
        UnitDataManager::Ins()->hooks.inventory_equips = [&worn] { return &worn; };
    BattleLog battleLog;
    battleLog.Start(log);
    StagingLog stagingLog;
    if (!o.stagingLog.empty()) {
        staging += "[0.000] seed " + std::to_string(o.seed) + "\n";
        stagingLog.Start(staging);
    }
    const bool passive = IsPassive(o.skill);
    // Held weakly, its name kept: a unit that falls is taken off the field and its object goes.
    engine::Ref<BattleUnitCtr> carrier;
    std::string name;
    size_t usedAt = std::string::npos;
    while (battleLog.GameSeconds() < o.maxGameSeconds) {
        if (name.empty()) {
            carrier = CarrierOnField(o.skill);
            if (carrier)
                name = carrier->gameObject()->name();
        }
        // Until the first turn begins: the field's start sets every gauge afresh.
        if (carrierFirst && carrier && log.find("] turn ") == std::string::npos)
            PutFirst(carrier);
        if (!name.empty() && usedAt == std::string::npos)
            usedAt = UseInLog(log, name, o.skill, passive);
        if (usedAt == std::string::npos) {
            if (!name.empty() && !carrier)
                return {1, "its carrier " + name + " left the field before its turn"};
            if (battlesim::Decided())
                return {1,
                        "the battle was decided before " + (name.empty() ? "a carrier" : name) + " used it"};
            // Held until used, so the carrier's first turn is this skill's whatever the others did
            // before it.
            if (carrier && !passive)
                HoldChoiceOn(carrier, SlotOf(carrier, o.skill), carrierFirst);
        } else if (log.find(" turn ", usedAt + 1) != std::string::npos || battlesim::Decided()) {
            // The use has ended once the next turn begins or the battle is decided.
            if (passive && !PassiveShown(log, usedAt, name, o.skill)) {
                err << "battle: skill " << o.skill << " is a passive of " << name
                    << " that holds no effect (no class " << EffectPrefix(o.skill) << o.skill << ")\n";
                return {1, {}};
            }
            if (!o.stagingLog.empty())
                StagePastEnd(engine, stagingLog, log, carrier.get());
            return {0, {}};
        }
        engine.StepFrames(1, kFrame);
        stagingLog.Frame();
    }
    err << "battle: skill " << o.skill << (usedAt == std::string::npos ? " was never used" : " never ended")
        << " within " << o.maxGameSeconds << " game seconds\n";
    return {1, {}};
}

int PlaySkill(const SkillOptions& o, const MasterTables& tables, std::ostream& err, std::string& log,
              std::string& staging) {
    std::string first, firstStaging;
    const PlayOutcome played = PlayOnce(o, tables, err, first, firstStaging, /*carrierFirst=*/false);
    if (played.missed.empty()) {
        log += first;
        staging += firstStaging;
        return played.exit;
    }
    const PlayOutcome again = PlayOnce(o, tables, err, log, staging, /*carrierFirst=*/true);
    if (!again.missed.empty()) {
        err << "battle: skill " << o.skill << " was never used: " << again.missed << "\n";
        return 1;
    }
    err << "battle: skill " << o.skill << " was not used (" << played.missed
        << "): played again with the carrier's turn first\n";
    return again.exit;
}

}  // namespace

bool IsSkillMode(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--skill" || a == "--list-skills"; });
}

namespace {

// The skill mode on tables already parsed; `o` has been read off a valid command line.
int RunSkillMode(const SkillOptions& o, const MasterTables& tables, std::ostream& out, std::ostream& err) {
    if (o.list)
        return ListSkills(o, tables, out);
    std::string log, staging;
    int exit = PlaySkill(o, tables, err, log, staging);
    if (!o.log.empty()) {
        std::ofstream file(o.log, std::ios::binary | std::ios::trunc);
        if (!file) {
            err << "battle: cannot write log file " << o.log << "\n";
            exit = 2;
        }
        file << log;
    } else {
        out << log;
    }
    if (!o.stagingLog.empty()) {
        std::ofstream file(o.stagingLog, std::ios::binary | std::ios::trunc);
        if (!(file << staging) || !file.flush()) {
            err << "battle: cannot write staging log file " << o.stagingLog << "\n";
            exit = 2;
        }
    }
    return exit;
}

}  // namespace

int RunSkillProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SkillOptions o;
    if (std::string error = Parse(args, o); !error.empty()) {
        err << "battle: " << error << "\n" << SkillUsage() << "\n";
        return 2;
    }
    std::ifstream in(o.masterdata, std::ios::binary);
    if (!in) {
        err << "battle: cannot read master data file " << o.masterdata << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    WarningsOnce warnings(err);
    Options parseOptions;
    parseOptions.masterdata = o.masterdata;
    std::shared_ptr<const MasterTables> tables;
    if (std::string error = ParseMasterData(text.str(), parseOptions, tables); !error.empty()) {
        err << "battle: " << error << "\n";
        return 2;
    }
    return RunSkillMode(o, *tables, out, err);
}

int RunSkillProgram(const std::vector<std::string>& args, const MasterTables& tables, std::ostream& out,
                    std::ostream& err) {
    SkillOptions o;
    if (std::string error = Parse(args, o); !error.empty()) {
        err << "battle: " << error << "\n" << SkillUsage() << "\n";
        return 2;
    }
    WarningsOnce warnings(err);
    return RunSkillMode(o, tables, out, err);
}

}  // namespace battlerunner
