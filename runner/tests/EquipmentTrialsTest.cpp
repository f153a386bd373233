// The equipment trials: each team of assets/teams/equip_*.json fights its trial area, and every piece its
// units wear shows its effect acting there (the log's `acts` line of the wearer), at one seed or another.
// What the effects do is checked against their level rows: a limit resistance takes a harmful effect of
// its group off at the moment it lands, an absorption heals its wearer as it acts, and each variant an
// item effect adds lands on whom the item names, for as long as the row's field says.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/buffs/ActiveEffectForm.h"
#include "runner/BattleLog.h"
#include "runner/BattleRunner.h"
#include "runner/tests/LogLines.h"
#include "runner/tests/SampleTables.h"

namespace {

using nlohmann::json;

constexpr std::uint32_t kSeeds = 20;

struct Trial {
    const char* team;
    int area;
};
// The teams and the areas they are made for.
constexpr Trial kTrials[] = {
    {"equip_infection_1", 49000001},  {"equip_infection_2", 49000001}, {"equip_repression_1", 49000002},
    {"equip_repression_2", 49000002}, {"equip_bind_1", 49000003},      {"equip_bind_2", 49000003},
    {"equip_attack_1", 49000004},     {"equip_attack_2", 49000004},    {"equip_defence_1", 49000005},
    {"equip_defence_2", 49000005},    {"equip_items_1", 49000006},     {"equip_items_2", 49000006},
    {"equip_items_3", 49000006},      {"equip_items_4", 49000006},     {"equip_items_5", 49000006},
};

std::string TeamPath(const char* team) {
    return std::string(CLIENT_SOURCE_DIR) + "/assets/teams/" + team + ".json";
}

const json& Master() {
    static const json doc = [] {
        std::ifstream in(runnertest::kSampleMaster, std::ios::binary);
        return json::parse(in);
    }();
    return doc;
}

const json& LevelRow(int skill) {
    for (const json& row : Master().at("r_skill_level"))
        if (row.at("skill_id") == skill)
            return row;
    static const json none = json::object();
    ADD_FAILURE() << "no level row of " << skill;
    return none;
}

using runnertest::Line;
using runnertest::Lines;

// A team's battles at seeds 1 to kSeeds, fought once for the program, with the pieces its units wear.
struct Fought {
    battlerunner::Team team;
    std::vector<std::vector<Line>> logs;
    // The name a unit_uid fights under: PL_<unit id>_POS_<place>, found from the logs.
    std::map<int, std::string> names;
};

const Fought& Fight(const Trial& trial) {
    static std::map<std::string, std::unique_ptr<Fought>> fought;
    std::unique_ptr<Fought>& f = fought[trial.team];
    if (f)
        return *f;
    f = std::make_unique<Fought>();
    EXPECT_EQ(battlerunner::ReadTeamFile(TeamPath(trial.team), f->team), "");
    battlerunner::Options options;
    options.masterdata = runnertest::kSampleMaster;
    options.area = trial.area;
    const std::shared_ptr<const MasterTables> tables = runnertest::SampleTables();
    for (std::uint32_t seed = 1; tables && seed <= kSeeds; ++seed) {
        const battlerunner::BattleResult r = battlerunner::RunBattle(*tables, f->team, options, seed);
        EXPECT_TRUE(r.ended) << trial.team << " seed " << seed << ": " << r.error;
        f->logs.push_back(Lines(r.log));
    }
    for (const p_unit& u : f->team.records)
        for (const auto& log : f->logs)
            for (const Line& l : log)
                if (!l.words.empty() && l.words[0].rfind("PL_" + std::to_string(u.unit_id) + "_POS_", 0) == 0)
                    f->names.emplace(u.unit_uid, l.words[0]);
    return *f;
}

// Each trial is a case of its own, so that ctest spreads the trials' battles over its jobs.
class EquipmentTrial : public testing::TestWithParam<Trial> {};

std::string TrialName(const testing::TestParamInfo<Trial>& info) {
    return info.param.team;
}

bool WearsAbsorption(const p_equip& piece) {
    // Slots 41 to 45 are the absorptions.
    const int slot = piece.basic_option[1] % 100;
    return slot >= 41 && slot <= 45;
}

TEST_P(EquipmentTrial, EveryWornPieceShowsItsEffectActing) {
    const Trial& trial = GetParam();
    const Fought& f = Fight(trial);
    ASSERT_FALSE(f.team.equips.empty()) << trial.team;
    for (const p_equip& piece : f.team.equips) {
        const std::string wearer = f.names.count(piece.equip_unit) ? f.names.at(piece.equip_unit) : "";
        const std::string effect = "B_EQ_" + std::to_string(piece.basic_option[1]);
        bool acted = false;
        for (const auto& log : f.logs)
            for (const Line& l : log)
                acted = acted || (l.kind == "acts" && l.words.size() == 2 && l.words[0] == wearer &&
                                  l.words[1] == effect);
        EXPECT_TRUE(acted) << trial.team << ": " << effect << " worn by " << wearer;
    }
}

// The trials before the items' ones, which wear the absorptions among their effects.
class AbsorptionTrial : public testing::TestWithParam<Trial> {};

TEST_P(AbsorptionTrial, AnAbsorptionHealsItsWearerWhenItActs) {
    const Trial& trial = GetParam();
    const Fought& f = Fight(trial);
    int acts = 0;
    for (const auto& log : f.logs)
        for (size_t i = 0; i < log.size(); ++i) {
            const Line& l = log[i];
            if (l.kind != "acts" || l.words[1].size() != 11 || std::stoi(l.words[1].substr(9)) < 41 ||
                std::stoi(l.words[1].substr(9)) > 45)
                continue;
            ++acts;
            bool healed = false;
            for (size_t j = i + 1; j < log.size() && log[j].at == l.at; ++j)
                healed = healed || (log[j].kind == "heal" && log[j].words[0] == l.words[0]);
            EXPECT_TRUE(healed) << trial.team << ": " << l.words[1] << " at " << l.at;
        }
    if (std::any_of(f.team.equips.begin(), f.team.equips.end(), WearsAbsorption)) {
        EXPECT_GT(acts, 0) << trial.team << " wears an absorption that never acted";
    }
}

INSTANTIATE_TEST_SUITE_P(Trials, EquipmentTrial, testing::ValuesIn(kTrials), TrialName);
INSTANTIATE_TEST_SUITE_P(Trials, AbsorptionTrial,
                         testing::ValuesIn(std::begin(kTrials), std::begin(kTrials) + 10), TrialName);

TEST(EquipmentTrialsTest, EveryNumberedEffectIsWornByOneTeamOrAnother) {
    // Five grades of 68 slots, each worn once over the trials' teams.
    std::set<int> worn;
    size_t pieces = 0;
    for (const Trial& trial : kTrials) {
        battlerunner::Team team;
        ASSERT_EQ(battlerunner::ReadTeamFile(TeamPath(trial.team), team), "") << trial.team;
        for (const p_equip& piece : team.equips) {
            ++pieces;
            worn.insert(piece.basic_option[1]);
        }
    }
    EXPECT_EQ(pieces, 5u * 68u);
    EXPECT_EQ(worn.size(), 5u * 68u);
    int absorbing = 0;
    for (int effect : worn)
        absorbing += effect % 100 >= 41 && effect % 100 <= 45;
    EXPECT_EQ(absorbing, 5 * 5) << "slots 41 to 45 of each grade";
}

// An infection: a harmful effect of the INFECTION group, by the kind it runs on (an effect row's kind, or
// the generic kind itself).
bool Infects(const std::string& effect) {
    static const std::set<std::string> kinds = {"B_Poison", "B_Bleeding", "B_Fire", "B_VampireMark"};
    const ActiveEffectRow* row = active_effects::RowOf(effect);
    return kinds.count(row ? std::string(row->kind) : effect) > 0;
}

TEST(EquipmentTrialsTest, ALimitResistanceTakesOffTheInfectionThatLandsOnItsWearerAtOnce) {
    const Fought& f = Fight(kTrials[0]);
    // The first wearer holds the limit resistances (slot 01 of the grades 1 to 3).
    const std::string wearer = f.names.at(1);
    int landed = 0, takenOff = 0;
    for (const auto& log : f.logs) {
        for (size_t i = 0; i < log.size(); ++i) {
            const Line& l = log[i];
            if (l.kind != "buff" || l.words[0] != wearer || !Infects(l.words[1]))
                continue;
            ++landed;
            for (size_t j = i + 1; j < log.size() && log[j].at == l.at; ++j)
                takenOff +=
                    log[j].kind == "unbuff" && log[j].words[0] == wearer && log[j].words[1] == l.words[1];
            break;  // its first infection of the battle: no charge is spent yet
        }
    }
    ASSERT_GT(landed, 0) << "no infection landed on " << wearer;
    EXPECT_EQ(takenOff, landed) << "the first infection of each battle is taken off as it lands";
}

// An item effect's variant: on whom it lands and the level-row field its duration is.
struct VariantCase {
    int slot;              // the item's slot
    const char* variant;   // the class it adds
    const char* on;        // "wearer", "enemy" or "ally" (another of the wearer's side)
    const char* duration;  // the level row's field
};
// As each item names its variant and each variant its field.
constexpr VariantCase kVariants[] = {
    {52, "B_SpeedUpEQ_BraceletSylphid", "wearer", "value2"},
    {54, "B_ProtectStatDownEQ_CharmOfGod", "wearer", "value1"},
    {56, "B_DeffenceDownEQ_FlagOfSaintess", "wearer", "value3"},
    {56, "B_AttackUpEQ_FlagOfSaintess", "ally", "value3"},
    {57, "B_StunEQ_EyeOfMedusa", "enemy", "value1"},
    {58, "B_AttackUpEQ_WarriorsClock", "wearer", "value3"},
    {59, "B_StunEQ_RoarInBottle", "enemy", "value1"},
    {62, "B_SpeedUpEQ_MermaidTear", "wearer", "value4"},
    {63, "B_StunEQ_Gleipnir", "enemy", "value1"},
    {64, "B_FireEQ_DaggerOfGod", "enemy", "value2"},
    {67, "B_VampireMarkEQ_HolyGrailOfBlood", "enemy", "value2"},
};

class ItemsTrial : public testing::TestWithParam<int> {};

TEST_P(ItemsTrial, EachVariantLandsOnWhomItsItemNamesForItsFieldsDuration) {
    const int grade = GetParam();
    const Fought& f = Fight(kTrials[9 + grade]);
    for (const VariantCase& c : kVariants) {
        const int effect = 242000 + grade * 100 + c.slot;
        std::string wearer;
        for (const p_equip& piece : f.team.equips)
            if (piece.basic_option[1] == effect)
                wearer = f.names.at(piece.equip_unit);
        const std::string expected = battlerunner::Fixed(LevelRow(effect).at(c.duration).get<double>(), 1);
        int landed = 0;
        for (const auto& log : f.logs)
            for (const Line& l : log) {
                if (l.kind != "buff" || l.words[1] != c.variant)
                    continue;
                const std::string& holder = l.words[0];
                const std::string on = holder == wearer              ? "wearer"
                                       : holder.rfind("PL_", 0) == 0 ? "ally"
                                                                     : "enemy";
                EXPECT_EQ(on, c.on) << c.variant << " of " << effect;
                EXPECT_EQ(l.words[2], expected) << c.variant << " of " << effect << " on " << holder;
                ++landed;
            }
        EXPECT_GT(landed, 0) << c.variant << " of " << effect << " never landed";
    }
}

// The grades of the items' trials, one team each.
INSTANTIATE_TEST_SUITE_P(Grades, ItemsTrial, testing::Range(1, 6));

}  // namespace
