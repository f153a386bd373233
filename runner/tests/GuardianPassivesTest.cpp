// The passives that act only in a fight, on the guardians that open five story areas of the second
// continent and on the passive team's heroines, at seeds 1 to 20, checked against their level rows: the
// barrier comes five seconds into the battle; the timed self-destruct fells its holder value1 seconds in
// and strikes the team; the control immunity refuses the team's stun; the outrage ends in a rage of
// five blows on each foe; the heal at the turn's start comes with the holder's turn; the wave heals come
// from the second wave on; the bonuses that wait for an ally's origin show at the first wave.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/BattleLog.h"
#include "runner/BattleRunner.h"
#include "runner/tests/LogLines.h"
#include "runner/tests/SampleTables.h"

namespace {

using nlohmann::json;

constexpr std::uint32_t kSeeds = 20;
const std::string kSampleTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";
const std::string kPassiveTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/passive_team.json";
// The area of the guardians whose bonuses wait for an ally's origin.
constexpr int kOriginTrial = 49000007;

const json& Master() {
    static const json doc = [] {
        std::ifstream in(runnertest::kSampleMaster, std::ios::binary);
        return json::parse(in);
    }();
    return doc;
}

double Value(int skill, const char* field) {
    for (const json& row : Master().at("r_skill_level"))
        if (row.at("skill_id") == skill)
            return row.at(field).get<double>();
    ADD_FAILURE() << "no level row of " << skill;
    return 0;
}

using runnertest::Line;
using runnertest::Lines;
using Log = std::vector<Line>;

const std::vector<Log>& Fought(int area, const std::string& teamFile) {
    static std::map<std::pair<int, std::string>, std::vector<Log>> fought;
    auto [it, fresh] = fought.try_emplace({area, teamFile});
    if (!fresh)
        return it->second;
    for (const std::string& log : runnertest::SampleBattles(area, teamFile, kSeeds))
        it->second.push_back(Lines(log));
    return it->second;
}

// The enemy of the area's fields that carries the passive: its name in the log and its area.
struct Holder {
    int area = 0;
    std::string name;  // EN_<unit>_POS_<place>
};

Holder HolderOf(int passive) {
    static const char* kPlaces[] = {"1ST", "2ND", "3RD", "4TH"};
    std::set<int> carriers;
    for (const json& u : Master().at("data1"))
        for (const char* k : {"passive_skill_1_id", "passive_skill_2_id", "passive_skill_3_id"})
            if (u.value(k, 0) == passive)
                carriers.insert(u.at("unit_id").get<int>());
    // The guardians of the second continent's story areas and of their own trial.
    for (const json& f : Master().at("data18")) {
        const int area = f.at("area_id").get<int>();
        if (area / 10000 != 3212 && area != kOriginTrial)
            continue;
        for (int p = 1; p <= 4; ++p) {
            const int npc = f.at("field_npc" + std::to_string(p)).get<int>();
            if (carriers.count(npc))
                return {area, "EN_" + std::to_string(npc) + "_POS_" + kPlaces[p - 1]};
        }
    }
    ADD_FAILURE() << "no enemy of the second continent's story areas carries " << passive;
    return {};
}

size_t Index(const Log& log, const std::string& kind, const std::string& who, size_t from = 0) {
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].kind == kind && !log[i].words.empty() && log[i].words[0] == who)
            return i;
    return log.size();
}

// When the holder's wave began (the guardians stand in an area's second wave): the last wave line before
// the holder's first line; -1 when it never came.
double WaveStart(const Log& log, const std::string& holder) {
    double start = -1;
    for (const Line& l : log) {
        if (l.kind == "wave")
            start = l.at;
        else if (!l.words.empty() && l.words[0] == holder)
            return start;
    }
    return -1;
}

TEST(GuardianPassivesTest, TheRenewedBarrierComesFiveSecondsIntoTheBattle) {
    const Holder h = HolderOf(241093);
    int barriers = 0;
    for (const Log& log : Fought(h.area, kSampleTeam)) {
        const double start = WaveStart(log, h.name);
        const size_t at = Index(log, "buff", h.name);
        const size_t died = Index(log, "death", h.name);
        if (start < 0 || (died < log.size() && log[died].at < start + 6))
            continue;  // the team never met it, or felled it first
        ASSERT_LT(at, log.size()) << "no barrier on " << h.name;
        EXPECT_EQ(log[at].words[1], "B_BarrierPassive_241093");
        // Its timer starts at 55 of its 60 seconds.
        EXPECT_NEAR(log[at].at - start, 5.0, 2.0);
        ++barriers;
    }
    EXPECT_GT(barriers, 0);
}

TEST(GuardianPassivesTest, TheTimedSelfDestructFellsItsHolderValue1SecondsInAndStrikesTheTeam) {
    const Holder h = HolderOf(241095);
    const double seconds = Value(241095, "value1");
    int explosions = 0;
    for (const Log& log : Fought(h.area, kSampleTeam)) {
        const double start = WaveStart(log, h.name);
        const size_t died = Index(log, "death", h.name);
        const size_t acted = Index(log, "acts", h.name);
        // It explodes as it shows its message; the team may fell it first.
        if (start < 0 || died == log.size() || acted == log.size() || log[acted].at != log[died].at)
            continue;
        ++explosions;
        EXPECT_NEAR(log[died].at - start, seconds, 3.0);
        bool struck = false;
        for (size_t i = died; i > 0 && log[i].at >= log[died].at - 1.5; --i)
            struck = struck || (log[i].kind == "damage" && log[i].words[0].rfind("PL_", 0) == 0);
        EXPECT_TRUE(struck) << "the explosion strikes the team";
    }
    EXPECT_GT(explosions, 0);
}

TEST(GuardianPassivesTest, TheControlImmunityRefusesTheTeamsStun) {
    const Holder h = HolderOf(281118);
    int aimed = 0;
    for (const Log& log : Fought(h.area, kSampleTeam))
        for (size_t i = 0; i < log.size(); ++i) {
            const Line& l = log[i];
            // 유나's 261108 stuns the unit it strikes.
            if (l.kind != "skill" || l.words[1] != "261108" || l.words[2] != h.name)
                continue;
            ++aimed;
            for (size_t j = i + 1; j < log.size() && log[j].kind != "turn"; ++j)
                EXPECT_FALSE(log[j].kind == "buff" && log[j].words[0] == h.name &&
                             log[j].words[1] == "B_Active_261108")
                    << "stunned at " << log[j].at;
        }
    EXPECT_GT(aimed, 0) << "the team never aimed its stun at " << h.name;
}

TEST(GuardianPassivesTest, TheOutrageEndsInARageOfFiveBlowsOnEachFoe) {
    for (int passive : {281054, 281069, 281072}) {
        const Holder h = HolderOf(passive);
        int rages = 0;
        for (const Log& log : Fought(h.area, kSampleTeam)) {
            // Five blows on each living foe in a row, between two turns, none of them the holder's skill.
            for (size_t i = 0; i < log.size(); ++i) {
                if (log[i].kind != "turn")
                    continue;
                std::map<std::string, int> blows;
                bool own = false;
                size_t j = i + 1;
                for (; j < log.size() && log[j].kind != "turn"; ++j) {
                    own = own || (log[j].kind == "skill" && log[j].words[0].rfind("EN_", 0) == 0);
                    if (log[j].kind == "damage" && log[j].words[0].rfind("PL_", 0) == 0)
                        ++blows[log[j].words[0]];
                }
                bool rage = !own && !blows.empty();
                for (const auto& [foe, n] : blows)
                    rage = rage && n == 5;
                rages += rage;
            }
        }
        EXPECT_GT(rages, 0) << passive << " never raged";
    }
}

TEST(GuardianPassivesTest, TheHealAtTheTurnsStartComesWithTheHoldersTurn) {
    const Holder h = HolderOf(261104);
    int heals = 0;
    for (const Log& log : Fought(h.area, kSampleTeam))
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].kind != "turn" || log[i].words[0] != h.name)
                continue;
            for (size_t j = i + 1; j < log.size() && log[j].at == log[i].at; ++j)
                heals += log[j].kind == "heal" && log[j].words[0] == h.name;
        }
    EXPECT_GT(heals, 0);
}

TEST(GuardianPassivesTest, TheWaveHealsComeFromTheSecondWaveOn) {
    // The passive team's heroines 110003 and 110005 carry them; they fight the guardians' first area.
    for (int passive : {241083, 241084}) {
        int second = 0;
        for (const Log& log : Fought(HolderOf(241093).area, kPassiveTeam)) {
            int wave = 0;
            for (const Line& l : log) {
                if (l.kind == "wave")
                    wave = std::stoi(l.words[0]) % 10;
                if (l.kind == "acts" && l.words[1] == "B_Passive_" + std::to_string(passive) && wave >= 2)
                    ++second;
            }
        }
        EXPECT_GT(second, 0) << passive << " never reached a second wave";
    }
}

TEST(GuardianPassivesTest, TheBonusesThatWaitForAnAllysOriginShowAtTheFirstWave) {
    for (int passive : {241079, 241080, 241081}) {
        const Holder h = HolderOf(passive);
        int shown = 0;
        for (const Log& log : Fought(h.area, kSampleTeam))
            for (const Line& l : log)
                shown += l.kind == "acts" && l.words[0] == h.name &&
                         l.words[1] == "B_Passive_" + std::to_string(passive);
        EXPECT_EQ(shown, static_cast<int>(kSeeds)) << passive << ": once a battle, its allies' origins met";
    }
}

}  // namespace
