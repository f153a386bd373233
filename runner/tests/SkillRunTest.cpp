// The runner's skill modes on the sample master data: one skill of each play shape used at its
// carrier's first turn (normal attack, kept play, plays on their own objects), every skill of the 211,
// 213, 241 and 281 families, an id nobody carries, a bad command line, a replay writing the same log, and
// the list of every skill with its classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/sim/BattleSim.h"
#include "runner/BattleLog.h"
#include "runner/BattleRunner.h"
#include "runner/SkillRun.h"
#include "runner/tests/SampleTables.h"
#include "skills/251/Family251.h"

namespace {

const std::string& kMaster = runnertest::kSampleMaster;
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";

struct Outcome {
    int exit = 0;
    std::string out, err;
};

// The program on the sample: the file read and parsed, or `tables` parsed before.
Outcome Play(std::vector<std::string> args, const MasterTables* tables) {
    std::ostringstream out, err;
    args.insert(args.begin(), {"--masterdata", kMaster});
    Outcome r;
    r.exit = tables ? battlerunner::RunSkillProgram(args, *tables, out, err)
                    : battlerunner::RunSkillProgram(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

Outcome SkillFromFile(std::vector<std::string> args) {
    return Play(std::move(args), nullptr);
}

// The same on the sample parsed once for the whole test program: hundreds of skills are played.
Outcome Skill(std::vector<std::string> args) {
    const std::shared_ptr<const MasterTables> tables = runnertest::SampleTables();
    if (!tables)
        return {2, "", "the sample master data did not parse"};
    return Play(std::move(args), tables.get());
}

// The lines of one kind after the carrier's skill line, up to the next turn.
std::vector<std::string> LinesOfUse(const std::string& log, const std::string& skillLine) {
    std::vector<std::string> lines;
    const size_t at = log.find(skillLine);
    if (at == std::string::npos)
        return lines;
    std::istringstream in(log.substr(at));
    std::string line;
    while (std::getline(in, line)) {
        if (!lines.empty() && line.find(" turn ") != std::string::npos)
            break;
        lines.push_back(line);
    }
    return lines;
}

// One skill of each play shape, with the carrier that uses it.
struct ShapeCase {
    int id;
    const char* carrier;
    bool effect;  // its effect lands on some seed (each target rolls its dice)
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.id;
}

class EachShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(EachShape, IsUsedAtItsCarriersFirstTurnAndEnds) {
    const ShapeCase& c = GetParam();
    const std::string skillLine = std::string(" skill ") + c.carrier + " " + std::to_string(c.id) + " ";
    bool landed = false;
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        const Outcome r = Skill({"--skill", std::to_string(c.id), "--seed", std::to_string(seed)});
        ASSERT_EQ(r.exit, 0) << r.err;
        const auto use = LinesOfUse(r.out, skillLine);
        ASSERT_FALSE(use.empty()) << r.out;
        // At its first turn: the carrier's first turn line is the one just before its skill line.
        const std::string turn = std::string(" turn ") + c.carrier;
        EXPECT_EQ(r.out.find(turn), r.out.rfind(turn, r.out.find(skillLine)));
        bool damage = false;
        for (const std::string& line : use) {
            damage = damage || line.find(" damage PL_") != std::string::npos;
            landed = landed || line.find(" buff PL_") != std::string::npos;
        }
        EXPECT_TRUE(damage) << r.out;
    }
    EXPECT_TRUE(landed || !c.effect);
}

const ShapeCase kShapes[] = {
    {271001, "EN_190201_POS_1ST", true},   // kept normal attack, taunts
    {271003, "EN_190202_POS_1ST", false},  // kept normal attack, nothing more
    {271008, "EN_190203_POS_1ST", true},   // one-shot play on its own object, poisons
    {271084, "EN_190204_POS_1ST", true},   // kept play, burns
    {281024, "EN_190205_POS_1ST", false},  // one-shot play on another clip
};

INSTANTIATE_TEST_SUITE_P(SkillRunTest, EachShape, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             return std::to_string(info.param.id);
                         });

// The heroine skills 261081 to 261148 (no 261104, 261113, 261127 or 261144 among them).
std::vector<int> Family261From081() {
    std::vector<int> ids;
    for (int id = 261081; id <= 261148; ++id)
        if (id != 261104 && id != 261113 && id != 261127 && id != 261144)
            ids.push_back(id);
    return ids;
}

// Each skill of `ids`, on whichever carrier the sample data gives it: the training dolls carry two skills
// each, so the one asked must still be the one their first turn takes. A 261 skill whose play is not
// built yet ends its use without a hit.
// The templates and figures are read once for all of them (a battle plays the same on them, which the
// battle runner's tests show).
void ExpectEachUsedAtItsCarriersFirstTurn(const std::vector<int>& ids) {
    struct SharedFiles {
        SharedFiles() { battlesim::ShareParsedFilesAcrossBattles(true); }
        ~SharedFiles() { battlesim::ShareParsedFilesAcrossBattles(false); }
    } shared;
    const std::set<int> kHealSkills = {261004, 261005, 261009, 261017, 261030, 261060, 261084, 261116};
    for (int id : ids) {
        SCOPED_TRACE(id);
        const Outcome r = Skill({"--skill", std::to_string(id)});
        ASSERT_EQ(r.exit, 0) << r.err;
        // Each play runs on its template of the skill bundle, read whole: no warning names one.
        EXPECT_EQ(r.err.find("PF_BS_Skill_"), std::string::npos) << r.err;
        // The automatic choice takes a monster's heal only once an ally is down to 40 %: it ends all the
        // same.
        if (id == 271044 || id == 271050 || id == 271054) {
            EXPECT_NE(r.out.find(" " + std::to_string(id) + " "), std::string::npos) << r.out;
            continue;
        }
        // The carrier is the unit named on the skill line.
        std::smatch use;
        ASSERT_TRUE(std::regex_search(r.out, use, std::regex(" skill (\\S+) " + std::to_string(id) + " ")))
            << r.out;
        const std::string carrier = use[1];
        const size_t at = static_cast<size_t>(use.position(0));
        const std::string turn = " turn " + carrier + "\n";
        EXPECT_NE(r.out.find(turn), std::string::npos) << r.out;
        // A heal skill waits until an ally is low; the others are taken at the first turn.
        if (kHealSkills.count(id))
            continue;
        EXPECT_EQ(r.out.find(turn), r.out.rfind(turn, at)) << r.out;
    }
}

// The ids of each family the sample carries.
std::vector<int> Family211213And241() {
    std::vector<int> ids;
    for (int id = 211001; id <= 211099; ++id)
        ids.push_back(id);
    // 241001 to 241003 are passives: they take no turn of their own.
    ids.push_back(213001);
    return ids;
}

std::vector<int> Family231And251() {
    std::vector<int> ids;
    for (int id = 231001; id <= 231043; ++id)
        if (id != 231007 && id != 231020 && id != 231032)
            ids.push_back(id);
    for (const SkillLogicRow& row : family251::LogicRows())
        ids.push_back(row.id);
    return ids;
}

std::vector<int> Family261() {
    std::vector<int> ids;
    for (int id = 261001; id <= 261080; ++id)
        if (id != 261002 && id != 261041 && id != 261050 && id != 261068 && id != 261077)
            ids.push_back(id);
    for (int id : Family261From081())
        ids.push_back(id);
    return ids;
}

std::vector<int> Family271And281() {
    std::vector<int> ids;
    // The 281 family's ids of the sample (281029, 281038, 281040, 281043, 281054, 281069, 281072, 281075,
    // 281078, 281081, 281084, 281087 and 281090 to 281099 are not skills it carries).
    for (int id = 281001; id <= 281117; ++id) {
        const int n = id % 1000;
        const bool absent = n == 29 || n == 38 || n == 40 || n == 43 || n == 54 || n == 69 || n == 72 ||
                            n == 75 || n == 78 || n == 81 || n == 84 || n == 87 || (n >= 90 && n <= 99);
        if (!absent)
            ids.push_back(id);
    }
    for (int id = 271001; id <= 271084; ++id)
        if (id != 271014)
            ids.push_back(id);
    return ids;
}

// A run of consecutive ids of one family's list: each test plays a few dozen skills, not hundreds.
struct IdShard {
    std::string name;
    std::vector<int> ids;
};

void PrintTo(const IdShard& shard, std::ostream* out) {
    *out << shard.name;
}

constexpr size_t kMostIdsPerShard = 24;

std::vector<IdShard> FamilyShards() {
    const std::pair<const char*, std::vector<int>> families[] = {
        {"Of211213And241", Family211213And241()},
        {"Of231And251", Family231And251()},
        {"Of261", Family261()},
        {"Of271And281", Family271And281()},
    };
    std::vector<IdShard> shards;
    for (const auto& [family, ids] : families) {
        // Shards of even size, so none is much longer than the others.
        const size_t count = (ids.size() + kMostIdsPerShard - 1) / kMostIdsPerShard;
        const size_t size = (ids.size() + count - 1) / count;
        for (size_t from = 0; from < ids.size(); from += size) {
            const size_t to = std::min(ids.size(), from + size);
            shards.push_back(
                {std::string(family) + "_" + std::to_string(ids[from]) + "To" + std::to_string(ids[to - 1]),
                 std::vector<int>(ids.begin() + from, ids.begin() + to)});
        }
    }
    return shards;
}

class EverySkillOfTheFamilies : public ::testing::TestWithParam<IdShard> {};

TEST_P(EverySkillOfTheFamilies, IsUsedAtItsCarriersFirstTurnAndEnds) {
    ExpectEachUsedAtItsCarriersFirstTurn(GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(SkillRunTest, EverySkillOfTheFamilies, ::testing::ValuesIn(FamilyShards()),
                         [](const ::testing::TestParamInfo<IdShard>& info) { return info.param.name; });

// Every id that --list-skills names, played with and without the sample team. The team's heroines fell
// many a training doll before its turn and finish fields before a healer's ally is wounded: such a use
// is played again with the carrier's turn first, so every carried skill is used and its use ends. A
// passive is shown at its carrier's first turn. Shards of the list keep each test short.
constexpr int kListShards = 24;

const std::vector<int>& ListedIds() {
    static const std::vector<int> ids = [] {
        std::vector<int> out;
        std::istringstream list(Skill({"--list-skills"}).out);
        std::string word;
        int id = 0;
        for (std::string line; std::getline(list, line);)
            if (std::istringstream(line) >> word >> id && word == "skill")
                out.push_back(id);
        return out;
    }();
    return ids;
}

class EveryListedSkill : public ::testing::TestWithParam<int> {};

TEST_P(EveryListedSkill, IsUsedWithAndWithoutTheSampleTeam) {
    struct SharedFiles {
        SharedFiles() { battlesim::ShareParsedFilesAcrossBattles(true); }
        ~SharedFiles() { battlesim::ShareParsedFilesAcrossBattles(false); }
    } shared;
    // Skill rows of the sample that no unit or enemy carries (261127, the berserk, comes with an arena
    // battle or a guild boss, not with a unit's rows). The equipment effects (242101 to 242568) come with
    // a piece, which the run's own unit wears.
    const std::set<int> kCarriedByNone = {261127, 261901, 261902, 261903, 261904, 261905};
    const std::vector<int>& ids = ListedIds();
    ASSERT_GT(ids.size(), 500u);
    for (size_t i = static_cast<size_t>(GetParam()); i < ids.size(); i += kListShards) {
        const std::string id = std::to_string(ids[i]);
        for (bool team : {false, true}) {
            SCOPED_TRACE(id + (team ? " with the team" : " alone"));
            std::vector<std::string> args = {"--skill", id};
            if (team)
                args.insert(args.end(), {"--team", kTeam});
            const Outcome r = Skill(args);
            if (kCarriedByNone.count(ids[i])) {
                EXPECT_EQ(r.exit, 2);
                EXPECT_NE(r.err.find("carries skill " + id), std::string::npos) << r.err;
                continue;
            }
            ASSERT_EQ(r.exit, 0) << r.err;
            const std::regex use("\\] (skill (\\S+) " + id + " |passive (\\S+) B_(Passive|EQ)_" + id + "\n)");
            EXPECT_TRUE(std::regex_search(r.out, use)) << r.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SkillRunTest, EveryListedSkill, ::testing::Range(0, kListShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Shard" + std::to_string(info.param);
                         });

// A passive given to --skill: the run shows the carrier's passive line at its first turn and ends there,
// whether the carrier joins the team (alone), is one of the team's own units, or is an enemy.
TEST(SkillRunTest, APassiveShowsItsPassiveLineAtItsCarriersFirstTurn) {
    const struct {
        int id;
        bool team;
        const char* carrier;
    } cases[] = {
        {241001, false, "EN_195125_POS_2ND"}, {241001, true, "EN_195125_POS_2ND"},
        {241002, true, "PL_111002_POS_2ND"},  {241003, true, "PL_111001_POS_1ST"},
        {241003, false, "EN_190004_POS_1ST"},
    };
    for (const auto& c : cases) {
        const std::string id = std::to_string(c.id);
        SCOPED_TRACE(id + (c.team ? " with the team" : " alone"));
        std::vector<std::string> args = {"--skill", id};
        if (c.team)
            args.insert(args.end(), {"--team", kTeam});
        const Outcome r = Skill(args);
        ASSERT_EQ(r.exit, 0) << r.err;
        const std::string turn = std::string("] turn ") + c.carrier + "\n";
        const size_t at = r.out.find(turn);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string passive = std::string("] passive ") + c.carrier + " B_Passive_" + id + "\n";
        EXPECT_NE(r.out.find(passive, at), std::string::npos) << r.out;
        // It ends with that turn: the next turn line, if any, is the last line.
        const size_t next = r.out.find("] turn ", at + 1);
        if (next != std::string::npos) {
            EXPECT_EQ(r.out.find('\n', next), r.out.size() - 1) << r.out;
        }
    }
}

// An equipment effect that no unit carries: the run's own unit joins wearing a piece that names it and
// shows the effect at its first turn, with or without the team. With the team, that turn comes late
// enough for the mermaid's tear (242162) to have sped it up after value3 seconds, for value4 seconds.
TEST(SkillRunTest, AnEquipmentEffectIsWornByTheRunsOwnUnit) {
    std::ifstream in(kMaster, std::ios::binary);
    const nlohmann::json master = nlohmann::json::parse(in);
    double every = 0, lasting = 0;
    for (const auto& row : master.at("r_skill_level"))
        if (row.at("skill_id") == 242162) {
            every = row.at("value3").get<double>();
            lasting = row.at("value4").get<double>();
        }
    ASSERT_GT(every, 0);
    for (bool team : {false, true}) {
        SCOPED_TRACE(team ? "with the team" : "alone");
        std::vector<std::string> args = {"--skill", "242162"};
        if (team)
            args.insert(args.end(), {"--team", kTeam});
        const Outcome r = Skill(args);
        ASSERT_EQ(r.exit, 0) << r.err;
        std::smatch worn;
        ASSERT_TRUE(std::regex_search(r.out, worn, std::regex("\\] passive (\\S+) B_EQ_242162\n"))) << r.out;
        if (!team)
            continue;
        std::smatch sped;
        ASSERT_TRUE(std::regex_search(
            r.out, sped,
            std::regex("\\[([0-9.]+)\\] buff " + worn[1].str() + " B_SpeedUpEQ_MermaidTear ([0-9.]+)\n")))
            << r.out;
        EXPECT_GE(std::stod(sped[1].str()), every) << r.out;
        EXPECT_EQ(sped[2].str(), battlerunner::Fixed(lasting, 1)) << r.out;
    }
}

// The items whose effect comes with each wave's start: what they add lands as the wave begins, before
// the first turn, though the fighting has not started yet. Each item stands in its own level row (the
// bracelet's with the numbers of its own example: 20 % speed for 10 seconds).
TEST(SkillRunTest, WhatAnItemAddsAtAWavesStartLandsBeforeTheFirstTurn) {
    const struct {
        const char* name;
        int id;
        std::array<int, 4> values;
        // The holder gets the first; "ally:" each other ally of the holder, "enemy:" one enemy.
        std::vector<std::pair<std::string, std::string>> lands;  // (who, "Variant seconds")
    } items[] = {
        {"the sylph's bracelet", 242152, {20, 10, 0, 0}, {{"holder", "B_SpeedUpEQ_BraceletSylphid 10.0"}}},
        {"the god's charm", 242154, {8, 0, 0, 0}, {{"holder", "B_ProtectStatDownEQ_CharmOfGod 8.0"}}},
        {"the saint's flag",
         242156,
         {10, 15, 4, 0},
         {{"holder", "B_DeffenceDownEQ_FlagOfSaintess 4.0"}, {"ally", "B_AttackUpEQ_FlagOfSaintess 4.0"}}},
        {"the medusa's eye", 242157, {3, 0, 0, 0}, {{"enemy", "B_StunEQ_EyeOfMedusa 3.0"}}},
    };
    std::ifstream in(kMaster, std::ios::binary);
    nlohmann::json master = nlohmann::json::parse(in);
    nlohmann::json skill, level;
    for (const auto& row : master.at("r_skill"))
        if (row.at("skill_id") == 242162)
            skill = row;
    for (const auto& row : master.at("r_skill_level"))
        if (row.at("skill_id") == 242162)
            level = row;
    ASSERT_FALSE(skill.is_null() || level.is_null()) << "the sample's item effect 242162";
    for (const auto& item : items) {
        skill["skill_id"] = level["skill_id"] = item.id;
        for (size_t v = 0; v < item.values.size(); ++v)
            level["value" + std::to_string(v + 1)] = item.values[v];
        // In place of the sample's own rows of the id, whose numbers are not the example's.
        for (const char* table : {"r_skill", "r_skill_level"}) {
            auto& rows = master[table];
            rows.erase(std::remove_if(rows.begin(), rows.end(),
                                      [&](const nlohmann::json& r) { return r.at("skill_id") == item.id; }),
                       rows.end());
        }
        master["r_skill"].push_back(skill);
        master["r_skill_level"].push_back(level);
    }
    const std::string path = ::testing::TempDir() + "/wave_start_items.json";
    std::ofstream(path, std::ios::binary) << master.dump();
    for (const auto& item : items) {
        SCOPED_TRACE(item.name);
        const Outcome r =
            SkillFromFile({"--masterdata", path, "--skill", std::to_string(item.id), "--team", kTeam});
        ASSERT_EQ(r.exit, 0) << r.err;
        std::smatch worn;
        ASSERT_TRUE(std::regex_search(
            r.out, worn, std::regex("\\] passive (\\S+) B_EQ_" + std::to_string(item.id) + "\n")))
            << r.out;
        const std::string holder = worn[1].str();
        const size_t firstTurn = r.out.find("] turn ");
        ASSERT_NE(firstTurn, std::string::npos) << r.out;
        const std::string beforeTurns = r.out.substr(0, firstTurn);
        for (const auto& [who, what] : item.lands) {
            SCOPED_TRACE(who + " " + what);
            std::regex line("\\] buff (\\S+) " + what + "\n");
            std::vector<std::string> on;
            for (auto it = std::sregex_iterator(beforeTurns.begin(), beforeTurns.end(), line);
                 it != std::sregex_iterator(); ++it)
                on.push_back((*it)[1].str());
            ASSERT_FALSE(on.empty()) << r.out;
            if (who == "holder") {
                EXPECT_EQ(on, std::vector<std::string>{holder}) << r.out;
            } else if (who == "enemy") {
                ASSERT_EQ(on.size(), 1u) << r.out;
                EXPECT_EQ(on[0].rfind("EN_", 0), 0u) << r.out;
            } else {
                for (const std::string& ally : on) {
                    EXPECT_EQ(ally.rfind("PL_", 0), 0u) << r.out;
                    EXPECT_NE(ally, holder) << r.out;
                }
            }
        }
    }
}

// A passive whose carrier holds it but that no effect class serves: the run names it and exits 1.
TEST(SkillRunTest, APassiveWithoutAnEffectClassExitsOne) {
    std::ifstream in(kMaster, std::ios::binary);
    nlohmann::json master = nlohmann::json::parse(in);
    nlohmann::json skill = master["r_skill"].front(), level = master["r_skill_level"].front();
    skill["skill_id"] = level["skill_id"] = 241999;
    skill["skill_type"] = 250002;
    level["skill_level"] = 1;
    master["r_skill"].push_back(skill);
    master["r_skill_level"].push_back(level);
    for (auto& unit : master["data1"])
        if (unit["unit_id"] == 190004)
            unit["passive_skill_2_id"] = 241999;
    const std::string path = ::testing::TempDir() + "/classless_passive.json";
    std::ofstream(path, std::ios::binary) << master.dump();
    std::ostringstream out, err;
    EXPECT_EQ(battlerunner::RunSkillProgram({"--masterdata", path, "--skill", "241999"}, out, err), 1);
    EXPECT_NE(err.str().find("holds no effect (no class B_Passive_241999)"), std::string::npos) << err.str();
}

// A carrier the other side fells before its turn: the run plays the battle again with the carrier's turn
// first and says so, instead of reading a unit that is gone.
TEST(SkillRunTest, ACarrierFelledBeforeItsTurnPlaysAgainFirst) {
    const Outcome r = Skill({"--skill", "211007", "--team", kTeam});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.err.find("skill 211007 was not used (its carrier EN_195059_POS_2ND left the field before its "
                         "turn): played again with the carrier's turn first"),
              std::string::npos)
        << r.err;
    // Its turn is the battle's first, and it uses the skill.
    const size_t first = r.out.find("] turn ");
    ASSERT_NE(first, std::string::npos) << r.out;
    const std::string carrierTurn = "] turn EN_195059_POS_2ND\n";
    EXPECT_EQ(r.out.compare(first, carrierTurn.size(), carrierTurn), 0) << r.out;
    EXPECT_NE(r.out.find("] skill EN_195059_POS_2ND 211007 "), std::string::npos) << r.out;
}

// The skills without a play of their own whose effect lasts value1 turns read nothing else from value1:
// on the sample their effects last a few turns, not the hundred and more of a power percent.
TEST(SkillRunTest, TheEffectsOfTheSkillsWithoutAPlayLastAFewTurns) {
    for (int id : {211010, 211012, 211015, 211017, 211019, 211020, 211021, 211022, 211023}) {
        SCOPED_TRACE(id);
        bool landed = false;
        for (int seed = 1; seed <= 3; ++seed) {
            const Outcome r = Skill({"--skill", std::to_string(id), "--seed", std::to_string(seed)});
            ASSERT_EQ(r.exit, 0) << r.err;
            std::smatch use;
            const std::regex line("\\] skill (\\S+) " + std::to_string(id) + " ");
            ASSERT_TRUE(std::regex_search(r.out, use, line)) << r.out;
            for (const std::string& l : LinesOfUse(r.out, use.str(0))) {
                if (l.find(" buff ") == std::string::npos)
                    continue;
                landed = true;
                EXPECT_LE(std::stof(l.substr(l.rfind(' ') + 1)), 10.0f) << l;
            }
        }
        EXPECT_TRUE(landed);
    }
}

// Once read from the file, once on tables parsed before and already played on: the same log.
TEST(SkillRunTest, OneSeedWritesOneLog) {
    const Outcome a = SkillFromFile({"--skill", "271008", "--seed", "11"});
    ASSERT_EQ(Skill({"--skill", "271008", "--seed", "12"}).exit, 0);
    const Outcome b = Skill({"--skill", "271008", "--seed", "11"});
    ASSERT_EQ(a.exit, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
}

// The staging log of one play of each form (the older 211 plays, the 211 flights, the timeline plays of
// 231 and 251, the 261 beats, the table plays of 271 and 281, a kept normal attack): the carrier's use
// and its end, the clips it starts, the parts the play shows, on the battle log's clock; the battle log
// the same byte for byte as the battle played without it.
TEST(SkillRunTest, TheStagingLogShowsEveryFormsPlayAndLeavesTheBattleLogAsItIs) {
    struct Case {
        int id;
        bool clips;  // the older 211 plays and the summons of 251 leave their caster's clips alone
    };
    const Case cases[] = {{211001, false}, {211045, true}, {231005, true}, {251001, false}, {261037, true},
                          {261054, true},  {271001, true}, {271030, true}, {281059, true}};
    const std::string dir = ::testing::TempDir();
    for (const auto& [id, clips] : cases) {
        SCOPED_TRACE(id);
        const std::string plainLog = dir + "/plain.log", log = dir + "/staged.log",
                          staging = dir + "/staging.log";
        ASSERT_EQ(Skill({"--skill", std::to_string(id), "--log", plainLog}).exit, 0);
        const Outcome r = Skill({"--skill", std::to_string(id), "--log", log, "--staging-log", staging});
        ASSERT_EQ(r.exit, 0) << r.err;
        auto read = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        };
        const std::string battle = read(log), staged = read(staging);
        EXPECT_EQ(battle, read(plainLog));
        // It opens with its battle's seed line.
        EXPECT_EQ(staged.rfind("[0.000] seed 1\n", 0), 0u) << staged.substr(0, 200);
        std::smatch use;
        ASSERT_TRUE(std::regex_search(battle, use,
                                      std::regex("\\[([0-9.]+)\\] skill (\\S+) " + std::to_string(id) + " ")))
            << battle;
        const std::string at = use[1], carrier = use[2];
        // Its use begins with its skill line and ends before the next turn begins.
        std::smatch begun;
        ASSERT_TRUE(std::regex_search(staged, begun, std::regex("\\[" + at + "\\] use " + carrier + " SP_")))
            << staged;
        const size_t from = static_cast<size_t>(begun.position(0));
        EXPECT_NE(staged.find("] end " + carrier + " SP_", from), std::string::npos) << staged;
        EXPECT_EQ(staged.find("] clip " + carrier + " ", from) != std::string::npos, clips) << staged;
        EXPECT_NE(staged.find("] shown ", from), std::string::npos) << staged;
    }
    const Outcome unwritable = Skill({"--skill", "271008", "--staging-log", "/nonexistent/dir/staging.log"});
    EXPECT_EQ(unwritable.exit, 2);
    EXPECT_NE(unwritable.err.find("cannot write staging log file"), std::string::npos) << unwritable.err;
}

TEST(SkillRunTest, AUseThatNeverEndsWithinTheBoundExitsOne) {
    const Outcome r = Skill({"--skill", "271008", "--max-game-seconds", "1"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("skill 271008 was never used within 1 game seconds"), std::string::npos) << r.err;
}

TEST(SkillRunTest, BadInputExitsTwoWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--skill", "999999"}, "no unit or enemy"},
        {{"--skill", "abc"}, "--skill needs a skill id"},
        {{"--skill", "271008", "--list-skills"}, "give one of"},
        {{"--skill", "271008", "--area", "77"}, "has no area 77"},
        {{"--skill", "271008", "--team", "/nonexistent/team.json"}, "team.json"},
    };
    for (const Case& c : cases) {
        const Outcome r = SkillFromFile(c.args);
        EXPECT_EQ(r.exit, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(SkillRunTest, TheListNamesEverySkillAndWhetherItsClassesResolve) {
    const Outcome r = Skill({"--list-skills"});
    ASSERT_EQ(r.exit, 0) << r.err;
    for (const char* line :
         {"skill 271001 logic A_271001Skill yes play SP_NormalAttack yes effect B_Active_271001 yes\n",
          "skill 271003 logic A_271003Skill yes play SP_NormalAttack yes effect -\n",
          // Its impacts strip buffs and take turn points: no effect class among them.
          "skill 271017 logic A_271017Skill yes play SP_NormalAttack yes effect -\n",
          "skill 271084 logic A_271084Skill yes play SP_271084 yes effect B_Active_271084A yes effect "
          "B_Active_271084B yes\n",
          "skill 211001 logic A_211001Skill yes play SP_211001 yes effect -\n",
          "skill 211036 logic A_211036Skill yes play SP_211036 yes effect B_Active_211036_A yes effect "
          "B_Active_211036_B yes\n",
          "skill 241001 logic A_241001Skill yes play - effect -\n",
          // An enemy's own skill, which has a master row and no classes.
          "skill 261901 logic A_261901Skill no play SP_261901 no effect -\n",
          "skill 261090 logic A_261090Skill yes play SP_261090 yes effect B_Active_261090A yes effect "
          "B_Active_261090B "
          "yes\n",
          "skill 261136 logic A_261136Skill yes play SP_NormalAttack yes effect B_Active_261136A yes effect "
          "B_Active_261136B yes effect B_Active_261136C yes\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("effect  "), std::string::npos) << "an impact without an effect class names none";
    // Every monster skill 231xxx resolves its logic, its play and each effect.
    for (int id = 231001; id <= 231043; ++id) {
        if (id == 231007 || id == 231020 || id == 231032)
            continue;
        const std::string head = "skill " + std::to_string(id) + " logic A_" + std::to_string(id) +
                                 "Skill yes play SP_" + std::to_string(id) + " yes";
        const size_t at = r.out.find(head);
        ASSERT_NE(at, std::string::npos) << head << "\n" << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_EQ(line.find(" no"), std::string::npos) << line;
    }
    EXPECT_NE(
        r.out.find(
            "skill 231011 logic A_231011Skill yes play SP_231011 yes effect B_Active_231011_A yes effect "
            "B_Active_231011_B yes\n"),
        std::string::npos);
}

// The skills 261001 to 261080: each line names its logic and every effect its use can leave, all of them
// registered.
TEST(SkillRunTest, TheListResolvesTheLogicAndEffectsOf261001To261080) {
    const Outcome r = Skill({"--list-skills"});
    ASSERT_EQ(r.exit, 0) << r.err;
    int listed = 0;
    for (int id = 261001; id <= 261080; ++id) {
        if (id == 261002 || id == 261041 || id == 261050 || id == 261068 || id == 261077)
            continue;  // passives
        SCOPED_TRACE(id);
        std::smatch line;
        ASSERT_TRUE(std::regex_search(r.out, line, std::regex("skill " + std::to_string(id) + " [^\n]*\n")))
            << r.out;
        const std::string text = line.str();
        EXPECT_NE(text.find("logic A_" + std::to_string(id) + "Skill yes"), std::string::npos) << text;
        const std::regex effect(" effect (\\S+) (yes|no)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), effect); it != std::sregex_iterator();
             ++it)
            EXPECT_EQ((*it)[2].str(), "yes") << (*it)[1].str();
        ++listed;
    }
    EXPECT_EQ(listed, 75);
    for (const char* line :
         {"skill 261001 logic A_261001Skill yes play SP_NormalAttack yes effect -\n",
          "skill 261006 logic A_261006Skill yes play SP_261006 yes effect B_Active_261006A yes effect "
          "B_Active_261006B yes\n",
          "skill 261021 logic A_261021Skill yes play SP_261021 yes effect B_Acitve_261021 yes\n",
          "skill 261053 logic A_261053Skill yes play SP_261053 yes effect B_Active_261053B yes effect "
          "B_Active_261053A yes\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // The skills' own plays of 261030 to 261072.
    for (int id : {261030, 261032, 261033, 261035, 261036, 261038, 261039, 261042, 261043, 261044, 261045,
                   261047, 261048, 261053, 261054, 261057, 261060, 261069, 261072})
        EXPECT_NE(r.out.find("skill " + std::to_string(id) + " logic A_" + std::to_string(id) +
                             "Skill yes play SP_" + std::to_string(id) + " yes"),
                  std::string::npos)
            << id;
}

// Every skill of the 251 family resolves its logic and its effects; its play too, but for the one-shot
// plays of 251074 to 251082, which come with their own file.
TEST(SkillRunTest, TheListResolvesEverySkillOfThe251Family) {
    const Outcome r = Skill({"--list-skills"});
    ASSERT_EQ(r.exit, 0) << r.err;
    for (const SkillLogicRow& row : family251::LogicRows()) {
        SCOPED_TRACE(row.id);
        const std::string id = std::to_string(row.id);
        std::smatch line;
        ASSERT_TRUE(std::regex_search(r.out, line, std::regex("skill " + id + " [^\\n]*"))) << r.out;
        const std::string text = line[0];
        EXPECT_EQ(text.rfind("skill " + id + " logic A_" + id + "Skill yes play ", 0), 0u) << text;
        if (row.id < 251074) {
            EXPECT_TRUE(std::regex_search(text, std::regex(" play (-|SP_\\d+ yes)"))) << text;
        }
        EXPECT_FALSE(std::regex_search(text, std::regex(" effect \\S+ no"))) << text;
    }
}

// Every id of 261081 to 261148 has its logic and every effect it names resolved (their plays land later).
TEST(SkillRunTest, TheListResolvesTheLogicAndEffectsOf261081To261148) {
    const Outcome r = Skill({"--list-skills"});
    ASSERT_EQ(r.exit, 0) << r.err;
    for (int id : Family261From081()) {
        SCOPED_TRACE(id);
        const std::string head =
            "skill " + std::to_string(id) + " logic A_" + std::to_string(id) + "Skill yes play ";
        const size_t at = r.out.find(head);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        const size_t effects = line.find(" effect ");
        ASSERT_NE(effects, std::string::npos) << line;
        EXPECT_EQ(line.find(" no", effects), std::string::npos) << line;
    }
}

}  // namespace
