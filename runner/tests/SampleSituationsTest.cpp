// The moments the sample's shipped teams and areas must bring about, each found by walking the master
// rows and the team files and each shown by the runner as the README's commands run it: the heroines'
// main-skill plays (and the linked pair's ending pose), the large bosses' stun, a target at the third
// place, a deep wound that stacks, the sword's and the laser's sounds, and the called reinforcements
// taking turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/BattleRunner.h"
#include "runner/SkillRun.h"
#include "runner/tests/LogLines.h"
#include "runner/tests/SampleTables.h"

namespace {

using nlohmann::json;
using runnertest::Line;
using runnertest::Lines;

constexpr std::uint32_t kSeeds = 20;
const std::string kTeams = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/";
const std::string kSampleTeam = kTeams + "sample_team.json";

const json& Master() {
    static const json doc = [] {
        std::ifstream in(runnertest::kSampleMaster, std::ios::binary);
        return json::parse(in);
    }();
    return doc;
}

const json& UnitRow(int unit) {
    static const json none = json::object();
    for (const json& u : Master().at("data1"))
        if (u.at("unit_id") == unit)
            return u;
    return none;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The battle log and the staging log of one skill's run (`--skill ID` and the rest of `args`).
struct Played {
    int exit = 0;
    std::string err, log, staging;
};

Played SkillRun(std::vector<std::string> args) {
    const std::string dir = ::testing::TempDir(), log = dir + "/situation.log",
                      staging = dir + "/situation.staging";
    args.insert(args.begin(), {"--masterdata", runnertest::kSampleMaster});
    args.insert(args.end(), {"--log", log, "--staging-log", staging});
    std::ostringstream out, err;
    Played r;
    const std::shared_ptr<const MasterTables> tables = runnertest::SampleTables();
    if (!tables)
        return {2, "the sample master data did not parse", "", ""};
    r.exit = battlerunner::RunSkillProgram(args, *tables, out, err);
    r.err = err.str();
    r.log = Read(log);
    r.staging = Read(staging);
    return r;
}

std::vector<std::string> Fought(int area, const std::string& teamFile) {
    return runnertest::SampleBattles(area, teamFile, kSeeds);
}

// The first line of `kind` at or after `from` whose first word is `who` (any unit when empty) and whose
// words hold `word`; lines.size() when none.
size_t Find(const std::vector<Line>& lines, const std::string& kind, const std::string& who,
            const std::string& word, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.kind != kind || l.words.empty() || (!who.empty() && l.words[0] != who))
            continue;
        for (const std::string& w : l.words)
            if (w == word || w.rfind(word + "(", 0) == 0)
                return i;
    }
    return lines.size();
}

// The skills a heroine team's units carry as their third skill, with the team file: the plays whose own
// steps make a main skill.
std::vector<std::pair<int, std::string>> HeroineMainSkills() {
    std::vector<std::pair<int, std::string>> found;
    for (const auto& entry : std::filesystem::directory_iterator(kTeams)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("heroines_", 0) != 0)
            continue;
        const json team = json::parse(Read(entry.path().string()));
        for (const json& unit : team.at("p_unit")) {
            const int skill = UnitRow(unit.at("unit_id").get<int>()).value("skill_3_id", 0);
            if (skill / 1000 == 211)
                found.emplace_back(skill, entry.path().string());
        }
    }
    return found;
}

TEST(SampleSituationsTest, TheHeroinesMainSkillPlaysRunTheirMainStepsAndTheLinkedPairEndsOnItsPose) {
    const auto plays = HeroineMainSkills();
    // The heroine plays whose own steps make a main skill: 211066 to 211068 and 211094 to 211099.
    std::set<int> wanted = {211066, 211067, 211068, 211094, 211095, 211096, 211097, 211098, 211099};
    for (const auto& [skill, team] : plays) {
        SCOPED_TRACE(std::to_string(skill) + " " + team);
        wanted.erase(skill);
        const Played r = SkillRun({"--skill", std::to_string(skill), "--team", team});
        ASSERT_EQ(r.exit, 0) << r.err;
        const std::vector<Line> staged = Lines(r.staging);
        const std::string play = "SP_" + std::to_string(skill);
        size_t use = staged.size();
        for (size_t i = 0; i < staged.size() && use == staged.size(); ++i)
            if (staged[i].kind == "use" && staged[i].words.size() > 1 && staged[i].words[1] == play &&
                staged[i].words.back() == "main")
                use = i;
        ASSERT_LT(use, staged.size()) << "no main use of " << play << "\n" << r.staging.substr(0, 2000);
        const std::string carrier = staged[use].words[0];
        // The linked pair's plays end on the linked pose.
        if (skill == 211066 || skill == 211067) {
            EXPECT_LT(Find(staged, "clip", carrier, "Idle_2", use), staged.size()) << r.staging;
        }
    }
    EXPECT_TRUE(wanted.empty()) << "no heroine team carries " << *wanted.begin();
}

TEST(SampleSituationsTest, EachLargeBossIsStunnedByAShippedTeamInTheAreaThatHoldsIt) {
    // The large bosses' origins, whose stun placing their art sets.
    for (const int origin : {181221, 181211, 181231}) {
        SCOPED_TRACE(origin);
        std::set<int> units;
        for (const json& u : Master().at("data1"))
            if (u.at("origin_id") == origin)
                units.insert(u.at("unit_id").get<int>());
        int area = 0;
        for (const json& f : Master().at("data18"))
            for (int p = 1; p <= 5 && !area; ++p)
                if (units.count(f.value("field_npc" + std::to_string(p), 0)))
                    area = f.at("area_id").get<int>();
        ASSERT_NE(area, 0) << "no field holds a unit of the origin";
        // The sample team first, then the other shipped teams, until one stuns the boss.
        std::vector<std::string> teams = {kSampleTeam};
        for (const auto& entry : std::filesystem::directory_iterator(kTeams))
            if (entry.path().string() != kSampleTeam && entry.path().extension() == ".json")
                teams.push_back(entry.path().string());
        std::sort(teams.begin() + 1, teams.end());
        bool stunned = false;
        for (size_t t = 0; t < teams.size() && !stunned; ++t)
            for (const std::string& log : Fought(area, teams[t]))
                for (const Line& l : Lines(log))
                    if (l.kind == "buff" && l.words.size() > 1 && l.words[1] == "B_Stun" &&
                        l.words[0].rfind("EN_", 0) == 0 &&
                        units.count(std::atoi(l.words[0].substr(3, 6).c_str())))
                        stunned = true;
        EXPECT_TRUE(stunned) << "area " << area << ": no shipped team stuns the boss in " << kSeeds
                             << " seeds";
    }
}

TEST(SampleSituationsTest, TheHeroinesBeamMeetsATargetAtTheThirdPlace) {
    // The dungeon's first wave stands a foe at the third place.
    const Played r = SkillRun({"--skill", "261012", "--team", kTeams + "heroines_3.json", "--area", "3001"});
    ASSERT_EQ(r.exit, 0) << r.err;
    bool third = false;
    for (const Line& l : Lines(r.staging))
        if (l.kind == "use" && l.words.size() > 1 && l.words[1] == "SP_261012")
            for (const std::string& w : l.words)
                third = third || (w.rfind("EN_", 0) == 0 && w.find("_POS_3RD") != std::string::npos);
    EXPECT_TRUE(third) << r.staging.substr(0, 2000);
}

// A deep wound set on a unit that holds one takes the older's place with the stack: the older goes at the
// moment the newer lands on the same unit.
TEST(SampleSituationsTest, TheDeepWoundStacksOnAUnitThatHoldsOne) {
    int stacked = 0;
    for (const std::string& log : Fought(49000001, kTeams + "heroines_3.json")) {
        const std::vector<Line> lines = Lines(log);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (l.kind != "buff" || l.words.size() < 2 || l.words[1] != "B_Active_281036")
                continue;
            for (const Line& o : lines)
                if (o.kind == "unbuff" && o.at == l.at && o.words.size() > 1 && o.words[0] == l.words[0] &&
                    o.words[1] == "B_Active_281036")
                    ++stacked;
        }
    }
    EXPECT_GT(stacked, 0) << "no deep wound lands on a unit that holds one in " << kSeeds << " seeds";
}

TEST(SampleSituationsTest, TheSwordAndTheLaserSoundTheirWeapons) {
    struct Case {
        int skill;
        int weapon;  // what its carrier must hold
        const char* sound;
    };
    // 271018's play takes the sword's struck sound (922052) from a user of weapon 630001; 271084's volley
    // fires its laser (923160) from the weapon effect of a laser user (630010).
    const Case cases[] = {{271018, 630001, "922052"}, {271084, 630010, "923160"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        const Played r = SkillRun({"--skill", std::to_string(c.skill)});
        ASSERT_EQ(r.exit, 0) << r.err;
        const std::vector<Line> battle = Lines(r.log), staged = Lines(r.staging);
        const size_t used = Find(battle, "skill", "", std::to_string(c.skill));
        ASSERT_LT(used, battle.size()) << r.log.substr(0, 2000);
        const std::string carrier = battle[used].words[0];
        EXPECT_EQ(UnitRow(std::atoi(carrier.substr(3, 6).c_str())).value("weapon_id", 0), c.weapon)
            << carrier;
        // The carrier's play begins as the skill is used; its sound comes before the next use begins.
        size_t use = staged.size();
        for (size_t i = 0; i < staged.size() && use == staged.size(); ++i)
            if (staged[i].kind == "use" && !staged[i].words.empty() && staged[i].words[0] == carrier &&
                staged[i].at == battle[used].at)
                use = i;
        ASSERT_LT(use, staged.size()) << r.staging.substr(0, 2000);
        bool sounded = false;
        for (size_t i = use + 1; i < staged.size() && staged[i].kind != "use"; ++i)
            sounded = sounded || (staged[i].kind == "sound" && !staged[i].words.empty() &&
                                  staged[i].words[0] == c.sound);
        EXPECT_TRUE(sounded) << r.staging.substr(0, 3000);
    }
}

TEST(SampleSituationsTest, TheCalledReinforcementsTakeTurns) {
    // The area's callers name the unit they call in value1 of their level rows.
    constexpr int kArea = 32320801;
    std::set<int> callers, called;
    for (const json& f : Master().at("data18"))
        if (f.at("area_id") == kArea)
            for (int p = 1; p <= 5; ++p)
                for (const char* k : {"skill_1_id", "skill_2_id", "skill_3_id"})
                    if (const int s = UnitRow(f.value("field_npc" + std::to_string(p), 0)).value(k, 0);
                        s == 251007 || s == 251051)
                        callers.insert(s);
    ASSERT_FALSE(callers.empty()) << "no enemy of the area calls reinforcements";
    for (const json& level : Master().at("r_skill_level"))
        if (callers.count(level.at("skill_id").get<int>()))
            called.insert(level.at("value1").get<int>());
    int turns = 0;
    for (const std::string& log : Fought(kArea, kSampleTeam))
        for (const Line& l : Lines(log))
            if (l.kind == "turn" && !l.words.empty() && l.words[0].rfind("EN_", 0) == 0 &&
                called.count(std::atoi(l.words[0].substr(3, 6).c_str())))
                ++turns;
    EXPECT_GT(turns, 0) << "the reinforcements never take a turn in " << kSeeds << " seeds";
}

// 281082 strikes again once its user's overload passive stands at value2 stacks; the second strike has
// its own line in the battle log, within the use its skill line began.
TEST(SampleSituationsTest, TheOverloadedSecondStrikeHasItsOwnLine) {
    constexpr int kArea = 32310201;  // its second enemy carries 281082 and its overload passive 281084
    int again = 0;
    for (const std::string& log : Fought(kArea, kSampleTeam)) {
        std::string using281082;  // who used 281082 in the turn under way
        for (const Line& l : Lines(log)) {
            if (l.kind == "turn")
                using281082.clear();
            if (l.kind == "skill" && l.words.size() > 1 && l.words[1] == "281082")
                using281082 = l.words[0];
            if (l.kind != "again" || l.words.size() < 3 || l.words[1] != "281082")
                continue;
            EXPECT_EQ(l.words[0], using281082) << "a second strike outside its user's use at " << l.at;
            ++again;
        }
    }
    EXPECT_GT(again, 0) << "281082 never strikes again in " << kSeeds << " seeds";
}

}  // namespace
