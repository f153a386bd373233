// The passives that act only in a fight, on the carriers of the first station's second area, against
// the sample team at seeds 1 to 10: the dying healer heals each living ally by value1 % of its own max
// hp, once; the dying shield-giver gives each living ally its barrier; the guard strikes back with its
// first skill at the unit that hit one of its allies; the drainer heals half a second after a harmful
// effect lands on it or on the unit it struck; the skill-user gains value1 % of its base attack with
// each use.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/buffs/Passives.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/sim/BattleSim.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "runner/BattleLog.h"
#include "runner/BattleRunner.h"
#include "runner/tests/LogLines.h"
#include "runner/tests/SampleTables.h"

namespace {

const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";
constexpr int kArea = 32110102;
constexpr std::uint32_t kSeeds = 10;
constexpr double kFrame = 1.0 / 60.0;

const nlohmann::json& Master() {
    static const nlohmann::json doc = [] {
        std::ifstream in(runnertest::kSampleMaster, std::ios::binary);
        return nlohmann::json::parse(in);
    }();
    return doc;
}

// value1 of the skill's first level row.
double Value1(int skill) {
    for (const auto& row : Master().at("r_skill_level"))
        if (row.at("skill_id") == skill && row.at("skill_level") == 1)
            return row.at("value1").get<double>();
    ADD_FAILURE() << "no level row of " << skill;
    return 0;
}

const nlohmann::json& UnitRow(int unit) {
    for (const auto& row : Master().at("data1"))
        if (row.at("unit_id") == unit)
            return row;
    static const nlohmann::json none = nlohmann::json::object();
    ADD_FAILURE() << "no unit row " << unit;
    return none;
}

// The enemy of the area's fields that carries the passive, and its wave's enemies by their field names.
struct Carrier {
    int unit = 0;
    std::string name;               // EN_<unit>_POS_<place>
    std::vector<std::string> wave;  // every enemy of its field, itself included
};

Carrier CarrierOf(int passive) {
    static const char* kPlaces[] = {"1ST", "2ND", "3RD", "4TH"};
    std::vector<const nlohmann::json*> fields;
    for (const auto& f : Master().at("data18"))
        if (f.at("area_id") == kArea)
            fields.push_back(&f);
    for (const nlohmann::json* f : fields) {
        Carrier c;
        for (int p = 1; p <= 4; ++p) {
            const int npc = f->at("field_npc" + std::to_string(p)).get<int>();
            if (!npc)
                continue;
            const std::string name = "EN_" + std::to_string(npc) + "_POS_" + kPlaces[p - 1];
            c.wave.push_back(name);
            const auto& u = UnitRow(npc);
            for (const char* k : {"passive_skill_1_id", "passive_skill_2_id", "passive_skill_3_id"})
                if (u.value(k, 0) == passive) {
                    c.unit = npc;
                    c.name = name;
                }
        }
        if (c.unit)
            return c;
    }
    ADD_FAILURE() << "no enemy of area " << kArea << " carries " << passive;
    return {};
}

using runnertest::Line;
using runnertest::Lines;

// Each seed's log, fought once for the whole program.
const std::vector<std::vector<Line>>& Logs() {
    static const std::vector<std::vector<Line>> logs = [] {
        std::vector<std::vector<Line>> out;
        battlerunner::Team team;
        EXPECT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
        battlerunner::Options options;
        options.masterdata = runnertest::kSampleMaster;
        options.area = kArea;
        const std::shared_ptr<const MasterTables> tables = runnertest::SampleTables();
        for (std::uint32_t seed = 1; tables && seed <= kSeeds; ++seed) {
            const battlerunner::BattleResult r = battlerunner::RunBattle(*tables, team, options, seed);
            EXPECT_TRUE(r.ended) << "seed " << seed << ": " << r.error;
            out.push_back(Lines(r.log));
        }
        return out;
    }();
    return logs;
}

// The unit's hp at the start: its first hit's amount and the hp it left; 0 when that hit felled it (its
// amount is not cut to the hp it took).
double StartingHp(const std::vector<Line>& log, const std::string& unit) {
    for (const Line& l : log)
        if (l.kind == "damage" && l.words.at(0) == unit)
            return std::stod(l.words.at(3)) > 0 ? std::stod(l.words.at(1)) + std::stod(l.words.at(3)) : 0;
    return 0;
}

// Of the wave's enemies, those not fallen before line `upTo`, the carrier left out.
std::set<std::string> LivingAllies(const std::vector<Line>& log, size_t upTo, const Carrier& c) {
    std::set<std::string> living(c.wave.begin(), c.wave.end());
    living.erase(c.name);
    for (size_t i = 0; i < upTo; ++i)
        if (log[i].kind == "death")
            living.erase(log[i].words.at(0));
    return living;
}

size_t DeathOf(const std::vector<Line>& log, const std::string& unit) {
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].kind == "death" && log[i].words.at(0) == unit)
            return i;
    return log.size();
}

// The line of the first turn after line `from` (the end of the log when none comes): a death's passive
// acts once the killing attack has ended, before the next turn.
size_t NextTurn(const std::vector<Line>& log, size_t from) {
    for (size_t i = from + 1; i < log.size(); ++i)
        if (log[i].kind == "turn")
            return i;
    return log.size();
}

TEST(FightingPassivesTest, TheDyingHealerHealsEachLivingAllyOnceByItsShareOfItsOwnMaxHp) {
    const Carrier c = CarrierOf(241033);
    const double share = Value1(241033) * 0.01;
    int deaths = 0, amounts = 0;
    for (size_t s = 0; s < Logs().size(); ++s) {
        const std::vector<Line>& log = Logs()[s];
        const size_t death = DeathOf(log, c.name);
        if (death == log.size())
            continue;
        const std::set<std::string> living = LivingAllies(log, death, c);
        if (living.empty())
            continue;
        ++deaths;
        const double maxHp = StartingHp(log, c.name);
        const std::string expected = battlerunner::Fixed(std::floor(share * maxHp), 1);
        std::multiset<std::string> healed;
        for (size_t i = death + 1; i < NextTurn(log, death); ++i)
            if (log[i].kind == "heal") {
                healed.insert(log[i].words.at(0));
                if (maxHp > 0) {
                    ++amounts;
                    EXPECT_EQ(log[i].words.at(1), expected) << "seed " << s + 1 << " " << log[i].words.at(0);
                }
            }
        EXPECT_EQ(healed, std::multiset<std::string>(living.begin(), living.end())) << "seed " << s + 1;
    }
    EXPECT_GT(deaths, 0) << "the healer never fell with an ally standing";
    EXPECT_GT(amounts, 0) << "the healer's max hp never showed before it fell";
}

TEST(FightingPassivesTest, TheDyingShieldGiverGivesEachLivingAllyItsBarrierOnce) {
    const Carrier c = CarrierOf(241034);
    int deaths = 0;
    for (size_t s = 0; s < Logs().size(); ++s) {
        const std::vector<Line>& log = Logs()[s];
        const size_t death = DeathOf(log, c.name);
        if (death == log.size())
            continue;
        const std::set<std::string> living = LivingAllies(log, death, c);
        if (living.empty())
            continue;
        ++deaths;
        std::multiset<std::string> shielded;
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].kind != "buff" || log[i].words.at(1) != "B_BarrierPassive_241034")
                continue;
            // After the death, before the next turn; it lasts 999 seconds.
            EXPECT_GT(i, death) << "seed " << s + 1;
            EXPECT_LT(i, NextTurn(log, death)) << "seed " << s + 1;
            EXPECT_EQ(log[i].words.at(2), "999.0") << "seed " << s + 1;
            shielded.insert(log[i].words.at(0));
        }
        EXPECT_EQ(shielded, std::multiset<std::string>(living.begin(), living.end())) << "seed " << s + 1;
    }
    EXPECT_GT(deaths, 0) << "the shield-giver never fell with an ally standing";
}

TEST(FightingPassivesTest, TheGuardStrikesBackWithItsFirstSkillAtWhoeverHitAnAlly) {
    const Carrier c = CarrierOf(261068);
    const std::string strike = std::to_string(UnitRow(c.unit).at("skill_1_id").get<int>());
    int counters = 0;
    for (size_t s = 0; s < Logs().size(); ++s) {
        const std::vector<Line>& log = Logs()[s];
        size_t turn = log.size();  // the line of the turn under way
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].kind == "turn")
                turn = i;
            if (log[i].kind != "skill" || log[i].words.at(0) != c.name || turn == log.size() ||
                log[turn].words.at(0) == c.name)
                continue;
            // A use outside its own turn: the counter, at the unit whose turn it is.
            ++counters;
            const std::string attacker = log[turn].words.at(0);
            EXPECT_EQ(log[i].words.at(1), strike) << "seed " << s + 1 << " at " << log[i].at;
            EXPECT_EQ(log[i].words.at(2), attacker) << "seed " << s + 1 << " at " << log[i].at;
            bool allyHit = false;
            for (size_t j = turn; j < i; ++j)
                allyHit = allyHit || (log[j].kind == "damage" && log[j].words.at(0) != c.name &&
                                      log[j].words.at(0).rfind("EN_", 0) == 0);
            EXPECT_TRUE(allyHit) << "seed " << s + 1 << ": a counter at " << log[i].at
                                 << " with no ally of the guard hit in " << attacker << "'s turn";
        }
    }
    EXPECT_GT(counters, 0) << "the guard never struck back";
}

TEST(FightingPassivesTest, TheDrainerHealsHalfASecondAfterAHarmfulEffectLandsOnItOrOnItsTarget) {
    const Carrier c = CarrierOf(241088);
    const Carrier healer = CarrierOf(241033);
    int drains = 0;
    for (size_t s = 0; s < Logs().size(); ++s) {
        const std::vector<Line>& log = Logs()[s];
        const size_t healerDeath = DeathOf(log, healer.name);
        std::string target;  // whom the drainer's last use struck
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].kind == "skill" && log[i].words.at(0) == c.name)
                target = log[i].words.at(2);
            // The dying healer's heals are its own.
            if (log[i].kind != "heal" || log[i].words.at(0) != c.name ||
                (i > healerDeath && i < NextTurn(log, healerDeath)))
                continue;
            ++drains;
            bool landed = false;
            for (size_t j = 0; j < i; ++j) {
                const double before = log[i].at - log[j].at;
                landed = landed ||
                         (log[j].kind == "buff" && before >= 0.5 - 0.002 && before <= 0.5 + kFrame + 0.002 &&
                          (log[j].words.at(0) == c.name || log[j].words.at(0) == target));
            }
            EXPECT_TRUE(landed) << "seed " << s + 1 << ": a heal at " << log[i].at
                                << " half a second after no effect on the drainer or its target";
        }
    }
    EXPECT_GT(drains, 0) << "the drainer never drained";
}

// Played frame by frame, so that the skill-user's passive is read at each of its turns.
TEST(FightingPassivesTest, TheSkillUserGainsItsShareOfBaseAttackAndSpeedWithEachUse) {
    const Carrier c = CarrierOf(241086);
    const double attackShare = Value1(241086) * 0.01;
    double speedShare = 0;
    for (const auto& row : Master().at("r_skill_level"))
        if (row.at("skill_id") == 241086 && row.at("skill_level") == 1)
            speedShare = row.at("value2").get<double>() * 0.01;
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = runnertest::kSampleMaster;
    options.area = kArea;
    const std::shared_ptr<const MasterTables> tables = runnertest::SampleTables();
    ASSERT_TRUE(tables);
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        engine::Engine engine{battlerunner::EngineOptionsForBattles()};
        std::string head, log;
        ASSERT_EQ(battlerunner::OpenBattle(*tables, team, options, seed, head), "");
        battlerunner::BattleLog battleLog;
        battleLog.Start(log);
        int uses = 0;
        size_t read = 0;
        while (!battlesim::Decided() && battleLog.GameSeconds() < options.maxGameSeconds) {
            engine.Step(kFrame);
            for (size_t end; (end = log.find('\n', read)) != std::string::npos; read = end + 1) {
                const std::string line = log.substr(read, end - read);
                if (line.find("] skill " + c.name + " ") != std::string::npos)
                    ++uses;
                if (line.find("] turn " + c.name) == std::string::npos || uses == 0)
                    continue;
                const BattleSceneManager* scene = BattleSceneManager::Existing();
                ASSERT_TRUE(scene);
                for (BattleUnitCtr* u : scene->battleUnitCtrList_Enemy) {
                    if (!u || u->gameObject()->name() != c.name)
                        continue;
                    for (IBuff* b : u->buffList) {
                        auto* passive = dynamic_cast<B_Passive_241086*>(b);
                        if (!passive)
                            continue;
                        BattleUnitData gained{};
                        passive->BuffStatApply(gained);
                        EXPECT_NEAR(gained.attack, uses * attackShare * u->unit.attack, 0.01)
                            << "seed " << seed << " after " << uses << " uses";
                        // The speed per use is a share of the base speed, as the attack's is.
                        EXPECT_NEAR(gained.speed, uses * speedShare * u->unit.speed, 0.01)
                            << "seed " << seed << " after " << uses << " uses";
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 0) << "the skill-user never took a turn after a use";
}

}  // namespace
