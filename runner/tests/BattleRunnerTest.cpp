// The battle runner end to end on the sample master data: its errors, the game-second bound, one seed
// writing one log, a replay ending the same way, the summary of consecutive seeds, and the end line of a
// battle that is decided. The sample team's units and the first story area's enemies have no master
// row for their first skill, so they fight with the default normal attack and the battles end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/tests/BattleFixture.h"
#include "battle/tests/TestSkills.h"
#include "battle/sim/BattleSim.h"
#include "data/master/MasterTables.h"
#include "runner/BattleRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

class BattleRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per process and test: ctest runs each test alone and the whole binary at once.
        dir_ = fs::temp_directory_path() /
               ("battle_runner_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // The sample team with one change to its JSON.
    std::string SampleTeamWith(const std::string& name, const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json team = nlohmann::json::parse(Slurp(kTeam));
        change(team);
        return Write(name, team.dump());
    }

    struct Run {
        int exit = 0;
        std::string out, err;
    };
    Run Main(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        Run r;
        r.exit = battlerunner::RunProgram(args, out, err);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    std::vector<std::string> Sample(std::vector<std::string> extra) {
        std::vector<std::string> args{"--masterdata", kMaster, "--area", "1002", "--team", kTeam};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    std::string LogPath(const std::string& name) { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(BattleRunnerTest, BadCommandLinesAndFilesExitTwoNamingWhatIsAtFault) {
    const std::string malformed = Write("malformed.json", "{\"p_unit\": [ {\"unit_uid\": 1, ");
    const std::string unknownUnit = SampleTeamWith("unknown.json", [](nlohmann::json& t) { t["p_unit"][1]["unit_id"] = 999999; });
    const std::string strayDeck = SampleTeamWith("stray.json", [](nlohmann::json& t) { t["deck"] = {1, 42}; });
    const std::string noRows = Write("norows.json", R"({"p_unit": [], "deck": [1]})");
    const std::string badMaster = Write("master.json", "[1, 2");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"missing area", {"--masterdata", kMaster, "--area", "9999", "--team", kTeam}, {kMaster, "has no area 9999"}},
        {"unknown unit", {"--masterdata", kMaster, "--area", "1002", "--team", unknownUnit},
         {unknownUnit, "p_unit row 1", "unit_id 999999"}},
        {"malformed team file", {"--masterdata", kMaster, "--area", "1002", "--team", malformed},
         {malformed, "not valid JSON"}},
        {"deck slot of no row", {"--masterdata", kMaster, "--area", "1002", "--team", strayDeck},
         {strayDeck, "deck slot 1", "unit_uid 42"}},
        {"team without rows", {"--masterdata", kMaster, "--area", "1002", "--team", noRows}, {noRows, "\"p_unit\""}},
        {"missing team file", {"--masterdata", kMaster, "--area", "1002", "--team", LogPath("none.json")},
         {"cannot read team file", "none.json"}},
        {"missing master data", {"--masterdata", LogPath("none.json"), "--area", "1002", "--team", kTeam},
         {"cannot read master data file", "none.json"}},
        {"malformed master data", {"--masterdata", badMaster, "--area", "1002", "--team", kTeam}, {badMaster}},
        {"unknown argument", {"--masterdata", kMaster, "--area", "1002", "--team", kTeam, "--fast"}, {"'--fast'"}},
        {"no area", {"--masterdata", kMaster, "--team", kTeam}, {"--area"}},
        {"seed not a number", {"--masterdata", kMaster, "--area", "1002", "--team", kTeam, "--seed", "7x"}, {"'7x'"}},
        {"value missing", {"--masterdata", kMaster, "--area", "1002", "--team", kTeam, "--count"}, {"--count needs"}},
        {"zero count", {"--masterdata", kMaster, "--area", "1002", "--team", kTeam, "--count", "0"}, {"--count"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Run r = Main(c.args);
        EXPECT_EQ(r.exit, 2);
        for (const std::string& part : c.says) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");  // no summary for a run that never started
    }
}

// The sample battle of area 1002 takes two waves and some 17 game seconds; a bound of 12 stops it in its
// second wave, with exit 1 and a message naming the seed.
TEST_F(BattleRunnerTest, ABattlePastItsGameSecondBoundExitsOne) {
    const std::string log = LogPath("bound.log");
    const Run r = Main(Sample({"--seed", "7", "--max-game-seconds", "12", "--log", log}));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("seed 7: the battle did not end within 12 game seconds"), std::string::npos) << r.err;
    const std::string text = Slurp(log);
    EXPECT_EQ(text.rfind("[", 0), 0u);
    EXPECT_NE(text.find("] wave 1\n"), std::string::npos);
    EXPECT_NE(text.find("] turn PL_"), std::string::npos);
    EXPECT_NE(text.find("] turn EN_"), std::string::npos);
    EXPECT_NE(text.find("] skill PL_"), std::string::npos);
    EXPECT_EQ(text.find("\nend "), std::string::npos);
    // Every line is stamped within the bound.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.front(), '[') << line;
        EXPECT_LE(std::stod(line.substr(1)), 12.0) << line;
    }
}

TEST_F(BattleRunnerTest, OneSeedWritesTheSameLogByteForByte) {
    const std::string a = LogPath("a.log"), b = LogPath("b.log");
    EXPECT_EQ(Main(Sample({"--seed", "11", "--max-game-seconds", "60", "--log", a})).exit, 0);
    EXPECT_EQ(Main(Sample({"--seed", "11", "--max-game-seconds", "60", "--log", b})).exit, 0);
    ASSERT_FALSE(Slurp(a).empty());
    EXPECT_EQ(Slurp(a), Slurp(b));
    EXPECT_NE(Slurp(a).find("\nend win turns "), std::string::npos) << Slurp(a);
    // The speed-up runs the same battle: the same events in the same order, to the same end; only the
    // game seconds differ.
    const std::string fast = LogPath("fast.log");
    EXPECT_EQ(Main(Sample({"--seed", "11", "--max-game-seconds", "600", "--log", fast, "--speed-up"})).exit, 0);
    auto events = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("end ", 0) == 0) out.push_back(line.substr(0, line.find(" game-seconds ")));
            else out.push_back(line.substr(line.find(']') + 2));
        }
        return out;
    };
    const auto normal = events(Slurp(a)), quick = events(Slurp(fast));
    ASSERT_FALSE(quick.empty());
    EXPECT_EQ(normal, quick);
}

TEST_F(BattleRunnerTest, AReplayFromTheSeedStandsTheSameAtTheSameGameSecond) {
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = 1002;
    const std::string master = Slurp(kMaster);
    options.maxGameSeconds = 45;
    const battlerunner::BattleResult first = battlerunner::RunBattle(master, team, options, 5);
    const battlerunner::BattleResult again = battlerunner::RunBattle(master, team, options, 5);
    ASSERT_TRUE(first.ended) << first.error;
    ASSERT_FALSE(first.state.empty());
    EXPECT_EQ(first.state, again.state);
    EXPECT_EQ(first.log, again.log);
    // It ends the same way: the same side wins after the same turns and game seconds.
    EXPECT_TRUE(again.ended);
    EXPECT_EQ(first.win, again.win);
    EXPECT_EQ(first.turns, again.turns);
    EXPECT_EQ(first.gameSeconds, again.gameSeconds);
    // A shorter run is the longer one's beginning.
    options.maxGameSeconds = 10;
    const battlerunner::BattleResult shorter = battlerunner::RunBattle(master, team, options, 5);
    ASSERT_FALSE(shorter.log.empty());
    EXPECT_EQ(first.log.compare(0, shorter.log.size(), shorter.log), 0);
    EXPECT_LT(shorter.turns, first.turns);
}

// The runner parses the master data once: a battle on those tables plays as one on a fresh parse, and
// a battle between two of the same seed leaves nothing behind in them.
TEST_F(BattleRunnerTest, BattlesOnceParsedMasterDataPlayAsFreshlyParsedOnes) {
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = 32110101;
    const std::string master = Slurp(kMaster);
    std::shared_ptr<const MasterTables> tables;
    ASSERT_EQ(battlerunner::ParseMasterData(master, options, tables), "");
    ASSERT_NE(tables, nullptr);
    const battlerunner::BattleResult fresh = battlerunner::RunBattle(master, team, options, 5);
    ASSERT_TRUE(fresh.ended) << fresh.error;
    const battlerunner::BattleResult first = battlerunner::RunBattle(*tables, team, options, 5);
    const battlerunner::BattleResult between = battlerunner::RunBattle(*tables, team, options, 6);
    const battlerunner::BattleResult again = battlerunner::RunBattle(*tables, team, options, 5);
    EXPECT_TRUE(between.ended) << between.error;
    EXPECT_EQ(first.log, fresh.log);
    EXPECT_EQ(again.log, fresh.log);
    EXPECT_EQ(again.state, fresh.state);
    // The same with the templates and figures read once for every engine.
    battlesim::ShareParsedFilesAcrossBattles(true);
    const battlerunner::BattleResult shared = battlerunner::RunBattle(*tables, team, options, 5);
    const battlerunner::BattleResult sharedAfter = battlerunner::RunBattle(*tables, team, options, 6);
    const battlerunner::BattleResult sharedAgain = battlerunner::RunBattle(*tables, team, options, 5);
    battlesim::ShareParsedFilesAcrossBattles(false);
    EXPECT_EQ(shared.log, fresh.log);
    EXPECT_EQ(sharedAfter.log, between.log);
    EXPECT_EQ(sharedAgain.log, fresh.log);
    EXPECT_EQ(sharedAgain.state, fresh.state);
    // A bad document is named.
    std::shared_ptr<const MasterTables> none;
    const std::string error = battlerunner::ParseMasterData("[1, 2", options, none);
    EXPECT_NE(error.find(kMaster), std::string::npos) << error;
    EXPECT_EQ(none, nullptr);
}

TEST_F(BattleRunnerTest, CountRunsConsecutiveSeedsIntoOneSummaryLineOfUnendedBattles) {
    const std::string log = LogPath("count.log");
    const Run r = Main(Sample({"--seed", "7", "--count", "3", "--max-game-seconds", "10", "--log", log}));
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.out.rfind("battles 3 wins 0 losses 0 unended 3 mean-turns 0.00 mean-game-seconds 0.00 battles-per-second ", 0), 0u)
        << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    for (const char* seed : {"seed 7:", "seed 8:", "seed 9:"}) EXPECT_NE(r.err.find(seed), std::string::npos) << seed;
    // The three battles' logs follow one another.
    const std::string text = Slurp(log);
    size_t waves = 0;
    for (size_t at = text.find("] wave 1\n"); at != std::string::npos; at = text.find("] wave 1\n", at + 1)) ++waves;
    EXPECT_EQ(waves, 3u);
}

// Battles that end: the summary counts each end, and its means are those of the battles run one by one.
TEST_F(BattleRunnerTest, CountSummarisesBattlesThatEnd) {
    const std::string log = LogPath("ends.log");
    const Run r = Main(Sample({"--area", "32110101", "--seed", "3", "--count", "4", "--log", log}));
    ASSERT_EQ(r.exit, 0) << r.err;
    // Every battle's own end line, one after another.
    const std::string text = Slurp(log);
    std::istringstream lines(text);
    std::vector<std::string> ends;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("end ", 0) == 0) ends.push_back(line);
    ASSERT_EQ(ends.size(), 4u) << text;
    int wins = 0;
    double turns = 0, seconds = 0;
    for (const std::string& end : ends) {
        std::istringstream words(end);
        std::string word, outcome, turnsWord, secondsWord;
        int n = 0;
        double t = 0;
        words >> word >> outcome >> turnsWord >> n >> secondsWord >> t;
        ASSERT_TRUE(outcome == "win" || outcome == "lose") << end;
        ASSERT_EQ(turnsWord, "turns");
        ASSERT_EQ(secondsWord, "game-seconds");
        wins += outcome == "win";
        turns += n;
        seconds += t;
    }
    char expected[160];
    std::snprintf(expected, sizeof expected, "battles 4 wins %d losses %d unended 0 mean-turns %.2f mean-game-seconds %.2f ",
                  wins, 4 - wins, turns / 4, seconds / 4);
    EXPECT_EQ(r.out.rfind(expected, 0), 0u) << r.out;
    EXPECT_GT(turns / 4, 2.0) << "both sides take turns";
}

// The first story area, the one the play road enters: its battle reaches its end state on both sides'
// default attacks, with the end line last.
TEST_F(BattleRunnerTest, TheFirstStoryAreaBattleEndsWithTheEndLine) {
    const std::string log = LogPath("story.log");
    const Run r = Main(Sample({"--area", "32110101", "--seed", "1", "--log", log}));
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.rfind("battles 1 wins 1 losses 0 unended 0 ", 0), 0u) << r.out;
    const std::string text = Slurp(log);
    const size_t last = text.rfind('\n', text.size() - 2);
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(text.compare(last + 1, 14, "end win turns "), 0) << text.substr(last + 1);
    // The enemies strike back with the same attack (skill 0) before they fall.
    EXPECT_NE(text.find("] skill EN_190101_POS_1ST 0 PL_"), std::string::npos) << text;
    EXPECT_NE(text.find("] damage PL_"), std::string::npos) << text;
    EXPECT_NE(text.find("] death EN_190101_POS_1ST\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] death EN_190102_POS_2ND\n"), std::string::npos) << text;
    EXPECT_NE(r.err.find("빈 평타 스킬 발동"), std::string::npos) << r.err;
}

// A battle that is decided: the fixture's simple strikes stand in for the skills, which the sample's
// master data has no classes for yet.
class DecidedBattleLogTest : public battletest::BattleFixture {};

TEST_F(DecidedBattleLogTest, ADecidedBattleEndsItsLogWithTheOutcome) {
    LoadSampleMasterData();
    OwnUnit(110001, 1, 10);
    OwnUnit(110002, 2, 10);
    StartBattle(1002, {1, 2}, 7);
    UseSimpleStrikes();
    const battlerunner::BattleResult r = battlerunner::PlayBattle(engine(), 4000, 7);
    ASSERT_TRUE(r.ended) << r.error;
    EXPECT_TRUE(r.win);
    EXPECT_GE(r.turns, 2);
    const std::string endLine = "end win turns " + std::to_string(r.turns) + " game-seconds ";
    const size_t last = r.log.rfind('\n', r.log.size() - 2);
    EXPECT_EQ(r.log.compare(last + 1, endLine.size(), endLine), 0) << r.log.substr(last + 1);
    EXPECT_NE(r.log.find("] wave 2\n"), std::string::npos);
    EXPECT_NE(r.log.find("] death EN_"), std::string::npos);
    // Deaths come before the end, and the end is stamped with the game seconds the run took.
    EXPECT_LT(r.log.find("] death EN_"), last);
    EXPECT_GT(r.gameSeconds, 0);
}

// The same road on the battle's own damage: a test skill class (a normal attack through the skill
// framework) on both sides, so hits, hit kinds, hp and deaths come from the damage code itself.
TEST_F(DecidedBattleLogTest, ABattleOnRealDamageLogsEachSkillHitAndDeath) {
    battletest::AddNormalAttackSkill(tables());
    AddMasterUnit(111010, 400, 0, 5000, 150, battletest::kAttackSkill);
    AddMasterUnit(191223, 100, 0, 3000, 1, battletest::kAttackSkill);
    AddArea(9001, AreaType::STORY_NORMAL);
    AddField(9001, 900101, {{191223, 1}});
    OwnUnit(111010, 1);
    StartBattle(9001, {1}, 3);
    const battlerunner::BattleResult r = battlerunner::PlayBattle(engine(), 600, 3);
    ASSERT_TRUE(r.ended) << r.error << "\n" << r.log;
    EXPECT_TRUE(r.win);
    EXPECT_NE(r.log.find("] skill PL_111010_POS_1ST 900100 EN_191223_POS_1ST\n"), std::string::npos) << r.log;
    // Every damage line: target, amount, a hit kind, hp after; the enemy's hp falls to 0 line by line.
    std::istringstream lines(r.log);
    float hp = 3000;
    int hits = 0;
    for (std::string line; std::getline(lines, line);) {
        const std::string head = "] damage EN_191223_POS_1ST ";
        const size_t at = line.find(head);
        if (at == std::string::npos) continue;
        std::istringstream detail(line.substr(at + head.size()));
        float amount = 0, after = 0;
        std::string kind;
        detail >> amount >> kind >> after;
        EXPECT_TRUE(kind == "normal" || kind == "critical" || kind == "bash" || kind == "mismatch") << line;
        EXPECT_NEAR(after, std::max(0.0f, hp - amount), 0.11f) << line;
        hp = after;
        ++hits;
    }
    EXPECT_GE(hits, 1);
    EXPECT_EQ(hp, 0);
    const size_t death = r.log.find("] death EN_191223_POS_1ST\n");
    ASSERT_NE(death, std::string::npos);
    EXPECT_LT(death, r.log.find("end win turns "));
}

}  // namespace
