// The battle runner end to end on the sample master data: its errors, the game-second bound, one seed
// writing one log, a replay ending the same way, the summary of consecutive seeds, and the end line of a
// battle that is decided. The sample team's units and the first story area's enemies have no master
// row for their first skill, so they fight with the default normal attack and the battles end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/BattleFacts.h"
#include "battle/BattleWatch.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/sim/BattleSim.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/TestSkills.h"
#include "data/master/MasterTables.h"
#include "data/master/SkillRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/tween/TweenManager.h"
#include "runner/BattleLog.h"
#include "runner/BattleRunner.h"
#include "skills/SkillClasses.h"
#include "units/UnitDataManager.h"

namespace {

namespace fs = std::filesystem;

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";
// The development server's opponent list: its first opponent is the one fought.
const std::string kArena =
    std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures/api/Arena/ArenaGetOpponentListEX.json";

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
        // A parametrized test's name holds a slash.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        dir_ = fs::temp_directory_path() / ("battle_runner_" + std::to_string(getpid()) + "_" + test);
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
    const std::string unknownUnit =
        SampleTeamWith("unknown.json", [](nlohmann::json& t) { t["p_unit"][1]["unit_id"] = 999999; });
    const std::string strayDeck = SampleTeamWith("stray.json", [](nlohmann::json& t) {
        t["deck"] = {1, 42};
    });
    const std::string noRows = Write("norows.json", R"({"p_unit": [], "deck": [1]})");
    const std::string fifthSlot = SampleTeamWith("fifth.json", [](nlohmann::json& t) {
        t["deck"] = {1, 0, 0, 0, 2};
    });
    const std::string badMaster = Write("master.json", "[1, 2");
    // The arena's opponent as the development server offers it, broken three ways.
    const nlohmann::json offered = nlohmann::json::parse(Slurp(kArena));
    nlohmann::json broken = offered;
    broken["p_arena_deck"].erase(0);
    const std::string arenaNoDeck = Write("arena_no_deck.json", broken.dump());
    broken = offered;
    broken["p_unit"].erase(0);
    const std::string arenaStray = Write("arena_stray.json", broken.dump());
    broken = offered;
    broken["p_unit"][0]["unit_id"] = "999999";
    const std::string arenaUnknown = Write("arena_unknown.json", broken.dump());
    // The sample master data with the first story area's first field naming an enemy it has no unit for.
    nlohmann::json master = nlohmann::json::parse(Slurp(kMaster));
    for (auto& field : master["data18"])
        if (field["field_id"] == 321101011)
            field["field_npc2"] = 999999;
    const std::string strayEnemy = Write("stray_enemy.json", master.dump());
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {"missing area",
         {"--masterdata", kMaster, "--area", "9999", "--team", kTeam},
         {kMaster, "has no area 9999"}},
        {"unknown unit",
         {"--masterdata", kMaster, "--area", "1002", "--team", unknownUnit},
         {unknownUnit, "p_unit row 1", "unit_id 999999"}},
        {"malformed team file",
         {"--masterdata", kMaster, "--area", "1002", "--team", malformed},
         {malformed, "not valid JSON"}},
        {"deck slot of no row",
         {"--masterdata", kMaster, "--area", "1002", "--team", strayDeck},
         {strayDeck, "deck slot 1", "unit_uid 42"}},
        {"unit in the fifth deck slot",
         {"--masterdata", kMaster, "--area", "1002", "--team", fifthSlot},
         {fifthSlot, "deck slot 4", "unit_uid 2", "4 slots"}},
        {"team without rows",
         {"--masterdata", kMaster, "--area", "1002", "--team", noRows},
         {noRows, "\"p_unit\""}},
        {"missing team file",
         {"--masterdata", kMaster, "--area", "1002", "--team", LogPath("none.json")},
         {"cannot read team file", "none.json"}},
        {"missing master data",
         {"--masterdata", LogPath("none.json"), "--area", "1002", "--team", kTeam},
         {"cannot read master data file", "none.json"}},
        {"malformed master data",
         {"--masterdata", badMaster, "--area", "1002", "--team", kTeam},
         {badMaster}},
        {"unknown argument",
         {"--masterdata", kMaster, "--area", "1002", "--team", kTeam, "--fast"},
         {"'--fast'"}},
        {"no area", {"--masterdata", kMaster, "--team", kTeam}, {"--area"}},
        {"seed not a number",
         {"--masterdata", kMaster, "--area", "1002", "--team", kTeam, "--seed", "7x"},
         {"'7x'"}},
        {"value missing",
         {"--masterdata", kMaster, "--area", "1002", "--team", kTeam, "--count"},
         {"--count needs"}},
        {"zero count",
         {"--masterdata", kMaster, "--area", "1002", "--team", kTeam, "--count", "0"},
         {"--count"}},
        {"team file without end",
         {"--masterdata", kMaster, "--area", "1002", "--team", "/dev/zero"},
         {"team file /dev/zero is larger than"}},
        {"arena area",
         {"--masterdata", kMaster, "--area", "9001", "--team", kTeam},
         {kMaster, "area 9001", "arena"}},
        {"arena with an area",
         {"--masterdata", kMaster, "--area", "1002", "--arena", kArena, "--team", kTeam},
         {"--arena", "no --area"}},
        {"arena file of no deck",
         {"--masterdata", kMaster, "--arena", arenaNoDeck, "--team", kTeam},
         {arenaNoDeck, "opponent 9101 has no deck"}},
        {"arena deck of a unit not sent",
         {"--masterdata", kMaster, "--arena", arenaStray, "--team", kTeam},
         {arenaStray, "deck slot 0", "unit_uid 81011", "no p_unit"}},
        {"arena unit unknown to the master data",
         {"--masterdata", kMaster, "--arena", arenaUnknown, "--team", kTeam},
         {arenaUnknown, "unit_id 999999"}},
        {"arena file unreadable",
         {"--masterdata", kMaster, "--arena", malformed, "--team", kTeam},
         {malformed, "arena file"}},
        {"field enemy without a unit",
         {"--masterdata", strayEnemy, "--area", "32110101", "--team", kTeam},
         {strayEnemy, "field 321101011 slot 2", "enemy 999999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Run r = Main(c.args);
        EXPECT_EQ(r.exit, 2);
        for (const std::string& part : c.says)
            EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");  // no summary for a run that never started
    }
}

// The sample battle of area 1002 takes two waves; a bound of 20 game seconds stops it in its first, after
// both sides' turns, with exit 1 and a message naming the seed.
TEST_F(BattleRunnerTest, ABattlePastItsGameSecondBoundExitsOne) {
    const std::string log = LogPath("bound.log");
    const Run r = Main(Sample({"--seed", "7", "--max-game-seconds", "20", "--log", log}));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.err.find("seed 7: the battle did not end within 20 game seconds"), std::string::npos)
        << r.err;
    // Where it stood: every unit of both sides with its hp and turn gauge.
    for (const char* unit : {"\n  PL_111001_POS_1ST hp ", "\n  PL_111002_POS_2ND hp ", "\n  EN_"})
        EXPECT_NE(r.err.find(unit), std::string::npos) << unit << "\n" << r.err;
    EXPECT_NE(r.err.find(" turn-point "), std::string::npos) << r.err;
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
        EXPECT_LE(std::stod(line.substr(1)), 20.0) << line;
    }
}

// Every seed, 0 too, names one battle, and the log's first line gives the command that plays it again.
TEST_F(BattleRunnerTest, TheFirstLineNamesTheSeedAndTheCommandThatReplaysIt) {
    struct Case {
        const char* seed;
        std::vector<std::string> extra;
    };
    for (const Case& c : {Case{"0", {}}, Case{"7", {}}, Case{"4294967295", {"--speed-up"}}}) {
        SCOPED_TRACE(c.seed);
        std::vector<std::string> args{"--area", "32110101", "--seed", c.seed, "--log", LogPath("first.log")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        ASSERT_EQ(Main(Sample(args)).exit, 0);
        const std::string first = Slurp(LogPath("first.log"));
        args[5] = LogPath("second.log");
        ASSERT_EQ(Main(Sample(args)).exit, 0);
        EXPECT_EQ(Slurp(LogPath("second.log")), first);
        const std::string head = first.substr(0, first.find('\n'));
        const std::string prefix = std::string("[0.000] seed ") + c.seed + " replay: battle ";
        ASSERT_EQ(head.rfind(prefix, 0), 0u) << head;
        // The command, as given, writes the same log.
        std::istringstream words(head.substr(prefix.size()));
        std::vector<std::string> replay;
        for (std::string word; words >> word;)
            replay.push_back(word);
        replay.insert(replay.end(), {"--log", LogPath("replay.log")});
        ASSERT_EQ(Main(replay).exit, 0);
        EXPECT_EQ(Slurp(LogPath("replay.log")), first);
    }
    // A path with a space is quoted for the shell.
    const std::string spaced = Write("my team.json", Slurp(kTeam));
    ASSERT_EQ(
        Main({"--masterdata", kMaster, "--area", "32110101", "--team", spaced, "--log", LogPath("q.log")})
            .exit,
        0);
    EXPECT_NE(Slurp(LogPath("q.log")).find(" --team '" + spaced + "' --seed 1\n"), std::string::npos);
}

// The prologue's area fights with its fixed team, whatever the team file's deck holds; the log says so.
TEST_F(BattleRunnerTest, AnAreaWithAFixedTeamSaysSoInTheLog) {
    const std::string log = LogPath("fixed.log");
    Main(Sample({"--area", "32110100", "--max-game-seconds", "5", "--log", log}));
    const std::string text = Slurp(log);
    EXPECT_NE(text.find("\n[0.000] team fixed by the area: 180003,180016,180004,180006 (the team file's deck "
                        "is not used)\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("] turn PL_111001"), std::string::npos) << text;
    const std::string storyLog = LogPath("story.log");
    Main(Sample({"--area", "32110101", "--max-game-seconds", "5", "--log", storyLog}));
    EXPECT_EQ(Slurp(storyLog).find("team fixed"), std::string::npos);
}

// A field's fifth enemy is not fought (a side has four slots): each battle's log says so, and the error
// stream once; the area stays playable. A deck whose fifth slot is empty plays as the four before it.
TEST_F(BattleRunnerTest, AFieldsFifthEnemyIsNamedAsNotFought) {
    // The sample master data with a fifth enemy in the second field of a two-field area.
    nlohmann::json doc = nlohmann::json::parse(Slurp(kMaster));
    for (auto& field : doc["data18"])
        if (field["field_id"] == 323101012) {
            field["field_npc5"] = 196160;
            field["field_npc5_level"] = 1;
        }
    const std::string master = Write("fifth_enemy.json", doc.dump());
    const std::string log = LogPath("fifth.log");
    const Run r = Main({"--masterdata", master, "--area", "32310101", "--team", kTeam, "--count", "2",
                        "--max-game-seconds", "3", "--log", log});
    EXPECT_EQ(r.exit, 1) << r.err;  // cut by the bound, not refused
    const std::string note =
        "master data " + master +
        ": area 32310101: field 323101012 slot 5 names enemy 196160, which is not fought "
        "(a side fights with 4 slots)";
    const std::string text = Slurp(log);
    size_t notes = 0;
    for (size_t at = text.find("\n[0.000] " + note + "\n"); at != std::string::npos;
         at = text.find("\n[0.000] " + note + "\n", at + 1))
        ++notes;
    EXPECT_EQ(notes, 2u) << text;
    size_t said = 0;
    for (size_t at = r.err.find(note); at != std::string::npos; at = r.err.find(note, at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << r.err;
    EXPECT_NE(r.err.find("[log] " + note + "\n"), std::string::npos) << r.err;
    // An area whose fields have four enemies at most says nothing of the kind.
    EXPECT_EQ(Main(Sample({"--area", "32110101", "--log", LogPath("four.log")})).exit, 0);
    EXPECT_EQ(Slurp(LogPath("four.log")).find("not fought"), std::string::npos);

    const std::string fiveSlots = SampleTeamWith("five.json", [](nlohmann::json& t) {
        t["deck"] = {1, 2, 0, 0, 0};
    });
    ASSERT_EQ(Main({"--masterdata", kMaster, "--area", "32110101", "--team", fiveSlots, "--log",
                    LogPath("five.log")})
                  .exit,
              0);
    // The same battle as the sample team's two slots: the logs differ in the seed line's team file alone.
    const auto events = [](const std::string& log) { return log.substr(log.find('\n')); };
    EXPECT_EQ(events(Slurp(LogPath("five.log"))), events(Slurp(LogPath("four.log"))));
}

// The end of a battle is where the run stops: the end flows post no record, so none of their roads
// (the refused record's popup and the scene load back to the lobby) runs, on a win or a loss.
TEST_F(BattleRunnerTest, ABattlesEndStartsNoSceneLoad) {
    const Run r = Main(Sample({"--area", "32110402", "--count", "24"}));
    ASSERT_EQ(r.exit, 0) << r.err;
    int wins = -1, losses = -1;
    std::sscanf(r.out.c_str(), "battles %*d wins %d losses %d", &wins, &losses);
    ASSERT_GT(wins, 0) << r.out;
    ASSERT_GT(losses, 0) << r.out;
    for (const char* word : {"LoadSceneRoutine", "ended by an exception", "is not sent"})
        EXPECT_EQ(r.err.find(word), std::string::npos) << word << "\n" << r.err;
}

// The scene manager's root carries the lobby's top bar, quick-move bar and equipment tooltip, which a
// battle on its own never shows: the runner builds it without them and says nothing (it used to print
// an "unknown component class" line for each on every run).
TEST_F(BattleRunnerTest, TheLobbysClassesTheTemplatesCarryAreLeftOutQuietly) {
    const Run r = Main(Sample({"--area", "32110101"}));
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err.find("unknown component class"), std::string::npos) << r.err;
}

// Units whose skills have master rows but no logic class lose those turns; the summary counts them.
TEST_F(BattleRunnerTest, CountSummaryCountsSkillUsesThatFoundNoClass) {
    const std::string classless = SampleTeamWith("classless.json", [](nlohmann::json& t) {
        for (auto& row : t["p_unit"])
            row["unit_id"] = row["unit_id"] == 111001 ? 110001 : 110003;
    });
    // Every unit of the sample strikes with a skill that has its class, so 110003 is given an enemy's
    // skill, 261901, which has a master row and no class.
    nlohmann::json master = nlohmann::json::parse(Slurp(kMaster));
    for (auto& unit : master["data1"])
        if (unit["unit_id"] == 110003)
            unit["skill_1_id"] = 261901;
    const std::string classlessMaster = Write("classless_master.json", master.dump());
    const auto count = [](const std::string& out) {
        const std::string key = " skill-uses-without-class ";
        const size_t at = out.find(key);
        return at == std::string::npos ? -1 : std::stoi(out.substr(at + key.size()));
    };
    const Run sample = Main(Sample({"--area", "32110101", "--count", "2"}));
    EXPECT_EQ(sample.exit, 0) << sample.err;  // no --log: nothing to write, nothing lost
    EXPECT_EQ(count(sample.out), 0) << sample.out;
    const Run without = Main({"--masterdata", classlessMaster, "--area", "32110101", "--team", classless,
                              "--count", "2", "--max-game-seconds", "60", "--log", LogPath("classless.log")});
    EXPECT_GT(count(without.out), 0) << without.out;
    // Each is a skill line of a skill with a master row, 261901 (110003's first skill) among them.
    EXPECT_NE(Slurp(LogPath("classless.log")).find("] skill PL_110003_POS_2ND 261901 "), std::string::npos);
}

TEST_F(BattleRunnerTest, ALogThatCannotBeWrittenIsReported) {
    const Run r = Main(Sample({"--area", "32110101", "--log", "/dev/full"}));
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("cannot write log file /dev/full"), std::string::npos) << r.err;
}

TEST_F(BattleRunnerTest, OneSeedWritesTheSameLogByteForByte) {
    const std::string a = LogPath("a.log"), b = LogPath("b.log");
    EXPECT_EQ(
        Main(Sample({"--area", "32110101", "--seed", "11", "--max-game-seconds", "60", "--log", a})).exit, 0);
    EXPECT_EQ(
        Main(Sample({"--area", "32110101", "--seed", "11", "--max-game-seconds", "60", "--log", b})).exit, 0);
    ASSERT_FALSE(Slurp(a).empty());
    EXPECT_EQ(Slurp(a), Slurp(b));
    EXPECT_NE(Slurp(a).find("\nend win turns "), std::string::npos) << Slurp(a);
    // The speed-up runs the same battle: the same events in the same order, to the same end; only the
    // game seconds differ.
    const std::string fast = LogPath("fast.log");
    EXPECT_EQ(Main(Sample({"--area", "32110101", "--seed", "11", "--max-game-seconds", "600", "--log", fast,
                           "--speed-up"}))
                  .exit,
              0);
    auto events = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("end ", 0) == 0)
                out.push_back(line.substr(0, line.find(" game-seconds ")));
            // The seed line's command carries --speed-up.
            else if (line.rfind("[0.000] seed ", 0) == 0)
                out.push_back(line.substr(0, line.find(" --speed-up")));
            else
                out.push_back(line.substr(line.find(']') + 2));
        }
        return out;
    };
    const auto normal = events(Slurp(a)), quick = events(Slurp(fast));
    ASSERT_FALSE(quick.empty());
    EXPECT_EQ(normal, quick);
}

// An arena battle fights the opponent's deck on the arena's area, and its seed replays it byte for byte.
TEST_F(BattleRunnerTest, AnArenaBattleFightsTheOpponentsDeckAndReplaysFromItsSeed) {
    const std::string a = LogPath("arena_a.log"), b = LogPath("arena_b.log");
    const std::vector<std::string> args = {"--masterdata", kMaster, "--arena", kArena,
                                           "--team",       kTeam,   "--seed",  "5"};
    auto with = [&args](const std::string& log) {
        std::vector<std::string> all = args;
        all.insert(all.end(), {"--log", log});
        return all;
    };
    const Run first = Main(with(a));
    ASSERT_EQ(first.exit, 0) << first.err;
    ASSERT_EQ(Main(with(b)).exit, 0);
    const std::string text = Slurp(a);
    EXPECT_EQ(text, Slurp(b));
    EXPECT_EQ(text.rfind("[0.000] seed 5 replay: battle --masterdata " + kMaster + " --arena " + kArena, 0),
              0u)
        << text;
    // The opponent's two units stand on the enemy side, at the positions of their deck slots (1 and 3).
    EXPECT_NE(text.find(" EN_111001_POS_1ST"), std::string::npos) << text;
    EXPECT_NE(text.find(" EN_111002_POS_3RD"), std::string::npos) << text;
    EXPECT_NE(text.find("\nend "), std::string::npos) << text;
    EXPECT_NE(first.out.find("battles 1 "), std::string::npos);
}

TEST_F(BattleRunnerTest, AReplayFromTheSeedStandsTheSameAtTheSameGameSecond) {
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = 32110101;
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
    options.maxGameSeconds = 6;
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
    // Shown, so that every manager the client's battle makes is made and must go with its battle.
    options.shown = true;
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
    // The same on one world for every battle, between battles of other areas and speeds. (Each fresh
    // engine's battle is played before the world exists: the shared managers are found per process.)
    battlerunner::Options other = options;
    other.area = 1002;
    other.speedUp = true;
    other.maxGameSeconds = 30;
    const battlerunner::BattleResult otherFresh = battlerunner::RunBattle(master, team, other, 9);
    {
        battlerunner::BattleWorld world;
        ASSERT_EQ(world.LoadMasterData(master, options), "");
        const battlerunner::BattleResult worldFirst = world.Run(team, options, 5);
        const battlerunner::BattleResult otherArea = world.Run(team, other, 9);
        const battlerunner::BattleResult worldBetween = world.Run(team, options, 6);
        const battlerunner::BattleResult worldAgain = world.Run(team, options, 5);
        EXPECT_EQ(worldFirst.log, fresh.log);
        EXPECT_EQ(worldBetween.log, between.log);
        EXPECT_EQ(worldAgain.log, fresh.log);
        EXPECT_EQ(worldAgain.state, fresh.state);
        EXPECT_EQ(worldAgain.clockSeconds, fresh.clockSeconds);
        EXPECT_EQ(otherArea.log, otherFresh.log);
        // The battle's managers, which the next battle makes without looking for one, went with the
        // battle before: one of each, holding this battle's team alone.
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<UnitDataManager>(true).size(), 1u);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<BattleDataManager>(true).size(), 1u);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<BattleEventManager>(true).size(), 1u);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<EffectManager>(true).size(), 1u);
        EXPECT_EQ(engine::GameObject::FindObjectsOfType<CameraControlManager>(true).size(), 1u);
        EXPECT_EQ(UnitDataManager::Ins()->p_Unit_List.size(), team.units.size());

        // A battle cut after its first frame has routines under way (its field is still to be built):
        // the next battle's reset ends them, building nothing more for the battle it destroys.
        battlerunner::Options cut = options;
        cut.maxGameSeconds = 1e-6;
        EXPECT_FALSE(world.Run(team, cut, 5).ended);
        const engine::Ref<BattleSceneManager> cutScene(BattleSceneManager::Existing());
        ASSERT_TRUE(cutScene);
        int builtForTheOldBattle = 0;
        auto previous = engine::SetInstantiateObserver([&](const engine::InstantiateEvent&) {
            if (cutScene)
                ++builtForTheOldBattle;
        });
        const battlerunner::BattleResult afterCut = world.Run(team, options, 5);
        engine::SetInstantiateObserver(previous);
        EXPECT_EQ(builtForTheOldBattle, 0);
        EXPECT_EQ(afterCut.log, fresh.log);

        // The tweens a cut battle has under way go with it: each battle cut alike holds the same.
        std::vector<int> held;
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(world.Run(team, cut, 5).ended);
            held.push_back(engine::TweenManager::Ins().ActiveCount());
        }
        EXPECT_EQ(held, std::vector<int>(3, held.front()));
    }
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
    EXPECT_EQ(
        r.out.rfind(
            "battles 3 wins 0 losses 0 unended 3 mean-turns 0.00 mean-game-seconds 0.00 battles-per-second ",
            0),
        0u)
        << r.out;
    // The figures, then the skill ids the cut battles used.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    EXPECT_NE(r.out.find("\nskills"), std::string::npos) << r.out;
    for (const char* seed : {"seed 7:", "seed 8:", "seed 9:"})
        EXPECT_NE(r.err.find(seed), std::string::npos) << seed;
    // The three battles' logs follow one another.
    const std::string text = Slurp(log);
    size_t waves = 0;
    for (size_t at = text.find("] wave 1\n"); at != std::string::npos; at = text.find("] wave 1\n", at + 1))
        ++waves;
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
        if (line.rfind("end ", 0) == 0)
            ends.push_back(line);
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
    std::snprintf(expected, sizeof expected,
                  "battles 4 wins %d losses %d unended 0 mean-turns %.2f mean-game-seconds %.2f ", wins,
                  4 - wins, turns / 4, seconds / 4);
    EXPECT_EQ(r.out.rfind(expected, 0), 0u) << r.out;
    EXPECT_GT(turns / 4, 2.0) << "both sides take turns";
    // The last line counts the skill uses of all four logs by id.
    std::map<int, int> uses;
    std::istringstream again(text);
    for (std::string line; std::getline(again, line);) {
        const size_t at = line.find("] skill ");
        if (at == std::string::npos)
            continue;
        std::istringstream words(line.substr(at + 8));
        std::string actor;
        int id = -1;
        words >> actor >> id;
        ++uses[id];
    }
    ASSERT_FALSE(uses.empty());
    const size_t lastLine = r.out.rfind('\n', r.out.size() - 2);
    ASSERT_NE(lastLine, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(lastLine + 1), battlerunner::SkillUsesLine(uses) + "\n");
}

// --help or -h, wherever it stands, asks for the usage: every form of the command line is printed.
TEST(BattleRunnerHelp, EveryFormIsPrintedAndTheProgramEndsWithZero) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"--masterdata", "x.json", "--help"}, {"--skill", "211001", "--help"}})
        EXPECT_TRUE(battlerunner::IsHelpMode(args)) << args.back();
    EXPECT_FALSE(battlerunner::IsHelpMode({"--masterdata", "x.json", "--area", "1"}));
    std::ostringstream out;
    EXPECT_EQ(battlerunner::RunHelpProgram(out), 0);
    for (const char* form : {"usage: battle --masterdata FILE (--area ID | --arena FILE) --team FILE",
                             "battle --masterdata FILE --skill ID", "battle --masterdata FILE --list-skills",
                             "battle --skill-info ID"})
        EXPECT_NE(out.str().find(form), std::string::npos) << form;
}

TEST(SkillUsesLineTest, ListsEachIdWithItsUsesInIdOrder) {
    EXPECT_EQ(battlerunner::SkillUsesLine({}), "skills");
    EXPECT_EQ(battlerunner::SkillUsesLine({{261001, 3}, {0, 2}, {211001, 1}}),
              "skills 0:2 211001:1 261001:3");
}

// A battle's turns are those of all its fields: the end line's count is the number of turn lines of
// its log, and --count's mean is theirs, in an area of one field and in one of two.
TEST_F(BattleRunnerTest, TheTurnsOfEveryFieldAreCounted) {
    struct Case {
        const char* area;
        int fields;
    };
    for (const Case& c : {Case{"32110101", 1}, Case{"1002", 2}}) {
        SCOPED_TRACE(c.area);
        const std::string log = LogPath(std::string(c.area) + ".log");
        const Run r = Main(Sample({"--area", c.area, "--seed", "3", "--count", "3", "--log", log}));
        ASSERT_EQ(r.exit, 0) << r.err;
        std::istringstream lines(Slurp(log));
        int turnLines = 0, battles = 0, sum = 0, lastWave = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.find("] turn ") != std::string::npos)
                ++turnLines;
            if (const size_t at = line.find("] wave "); at != std::string::npos)
                lastWave = std::stoi(line.substr(at + 7));
            if (line.rfind("end ", 0) != 0)
                continue;
            const size_t at = line.find(" turns ");
            ASSERT_NE(at, std::string::npos) << line;
            EXPECT_EQ(std::stoi(line.substr(at + 7)), turnLines) << line;
            EXPECT_EQ(lastWave, c.fields) << line;
            sum += turnLines;
            turnLines = 0;
            ++battles;
        }
        ASSERT_EQ(battles, 3);
        char mean[64];
        std::snprintf(mean, sizeof mean, " mean-turns %.2f ", sum / 3.0);
        EXPECT_NE(r.out.find(mean), std::string::npos) << mean << "\n" << r.out;
    }
}

// The first story area, the one the play road enters: its battle reaches its end state, the heroines'
// skills and passives at work against enemies striking with the default attack, with the end line last.
TEST_F(BattleRunnerTest, TheFirstStoryAreaBattleEndsWithTheEndLine) {
    const std::string log = LogPath("story.log");
    const Run r = Main(Sample({"--area", "32110101", "--seed", "1", "--log", log}));
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.rfind("battles 1 wins 1 losses 0 unended 0 ", 0), 0u) << r.out;
    const std::string text = Slurp(log);
    const size_t last = text.rfind('\n', text.size() - 2);
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(text.compare(last + 1, 14, "end win turns "), 0) << text.substr(last + 1);
    // Each heroine's passive shows once, at her first turn; her actives are used.
    for (const char* passive : {"] passive PL_111001_POS_1ST B_Passive_241003\n",
                                "] passive PL_111002_POS_2ND B_Passive_241002\n"}) {
        EXPECT_NE(text.find(passive), std::string::npos) << passive << text;
        EXPECT_EQ(text.find(passive), text.rfind(passive)) << passive;
    }
    EXPECT_NE(text.find("] skill PL_111002_POS_2ND 261108 EN_"), std::string::npos) << text;
    // The enemies strike back with the default attack (skill 0) before they fall.
    EXPECT_NE(text.find("] skill EN_190101_POS_1ST 0 PL_"), std::string::npos) << text;
    EXPECT_NE(text.find("] damage PL_"), std::string::npos) << text;
    EXPECT_NE(text.find("] death EN_190101_POS_1ST\n"), std::string::npos) << text;
    EXPECT_NE(text.find("] death EN_190102_POS_2ND\n"), std::string::npos) << text;
    // Their skill 0 is the sample data's design, not data that fails to match.
    EXPECT_EQ(r.err.find("the basic attack data is empty or does not match"), std::string::npos) << r.err;
}

// The sample master data as the battle reads it: skill rows carry the battle's time kinds (any other
// value makes every timed effect of the row inert and endless), growth rates are the percent a level
// adds, and every skill of the story areas' enemies has a logic class, so those battles are fought by
// both sides. (The search areas' later waves carry every skill id of the families, built or not.)
TEST_F(BattleRunnerTest, TheSampleMasterDataGivesTheStoryEnemiesSkillsThatFight) {
    const nlohmann::json doc = nlohmann::json::parse(Slurp(kMaster));
    for (const auto& skill : doc.at("r_skill")) {
        const int type = skill.at("skill_type").get<int>();
        EXPECT_TRUE(type == 250001 || type == 250002 || type == 250004)
            << skill.at("skill_id") << " " << type;
    }
    for (const auto& rate : doc.at("r_unit_growth_rate"))
        for (const char* stat : {"attack", "defence", "magic_defence", "hp"})
            EXPECT_LE(rate.at(stat).get<double>(), 20)
                << "rare " << rate.at("rare") << " " << stat << " in percent a level";
    RegisterSkillClasses();
    std::set<int> storyEnemies;
    for (const auto& field : doc.at("data18")) {
        if (field.at("area_id").get<int>() / 100000 != 321)
            continue;  // the world map's story areas
        for (int p = 1; p <= 5; ++p)
            if (int npc = field.at("field_npc" + std::to_string(p)).get<int>(); npc != 0)
                storyEnemies.insert(npc);
    }
    ASSERT_FALSE(storyEnemies.empty());
    for (const auto& unit : doc.at("data1")) {
        if (!storyEnemies.count(unit.at("unit_id").get<int>()))
            continue;
        for (const char* key : {"skill_1_id", "skill_2_id", "skill_3_id"}) {
            const int id = unit.at(key).get<int>();
            if (id == 0)
                continue;
            EXPECT_TRUE(engine::ComponentRegistry::Global().Contains(ActiveSkillInfoBG::LogicClassName(id)))
                << "enemy " << unit.at("unit_id") << " " << key << " " << id;
        }
    }
}

// A level row whose fields hold the same numbers hides a skill that reads one for the other (buff1's
// chance for buff2's, value2 for value3): within a row the values and the two effects' chances and turns
// differ, a chance is a percent, and the skills' rows are not one row copied.
TEST_F(BattleRunnerTest, TheSampleLevelRowsTellTheirFieldsApart) {
    const nlohmann::json doc = nlohmann::json::parse(Slurp(kMaster));
    std::set<std::vector<double>> firstLevels;
    int skills = 0;
    for (const auto& row : doc.at("r_skill_level")) {
        const int id = row.at("skill_id").get<int>();
        SCOPED_TRACE("skill " + std::to_string(id) + " level " +
                     std::to_string(row.at("skill_level").get<int>()));
        std::set<double> values;
        int set = 0;
        for (const char* key : {"value1", "value2", "value3", "value4"})
            if (const double v = row.at(key).get<double>(); v != 0) {
                values.insert(v);
                ++set;
            }
        EXPECT_EQ(static_cast<int>(values.size()), set) << "two values alike";
        for (int slot = 1; slot <= 3; ++slot) {
            const std::string b = "buff" + std::to_string(slot);
            if (row.at(b + "_id").get<int>() != 0) {
                EXPECT_GE(row.at(b + "_rate").get<double>(), 1) << b << " in percent";
            }
        }
        if (row.at("buff1_id").get<int>() != 0 && row.at("buff2_id").get<int>() != 0) {
            EXPECT_NE(row.at("buff1_rate").get<double>(), row.at("buff2_rate").get<double>());
            EXPECT_NE(row.at("buff1_turn").get<int>(), row.at("buff2_turn").get<int>());
        }
        if (row.at("skill_level").get<int>() != 1)
            continue;
        ++skills;
        firstLevels.insert({row.at("value1").get<double>(), row.at("value2").get<double>(),
                            row.at("buff1_rate").get<double>(), row.at("buff2_rate").get<double>()});
    }
    EXPECT_GT(firstLevels.size() * 4, static_cast<size_t>(skills)) << "the skills share a few rows";
}

// The first story area and the prologue are the sample team's sure wins; the other areas are won and lost.
struct StoryAreaCase {
    const char* area;
    bool wins, losses;
};

void PrintTo(const StoryAreaCase& c, std::ostream* out) {
    *out << c.area;
}

class ContestedStoryBattleTest : public BattleRunnerTest,
                                 public ::testing::WithParamInterface<StoryAreaCase> {};

TEST_P(ContestedStoryBattleTest, TheSampleMasterDataFightsContestedStoryBattles) {
    const StoryAreaCase& c = GetParam();
    const Run r = Main(Sample({"--area", c.area, "--count", "24"}));
    ASSERT_EQ(r.exit, 0) << r.err;
    int wins = -1, losses = -1;
    std::sscanf(r.out.c_str(), "battles %*d wins %d losses %d", &wins, &losses);
    EXPECT_EQ(wins > 0, c.wins) << r.out;
    EXPECT_EQ(losses > 0, c.losses) << r.out;
}

const StoryAreaCase kStoryAreas[] = {
    {"32110101", true, false},
    {"32110100", true, false},
    {"32110402", true, true},
    {"32120201", true, true},
    // A first station, a search area, a skill form's area and a last station.
    {"32110102", true, true},
    {"32310301", true, true},
    {"32320101", true, true},
    {"32120802", true, true}};

INSTANTIATE_TEST_SUITE_P(BattleRunnerTest, ContestedStoryBattleTest, ::testing::ValuesIn(kStoryAreas),
                         [](const ::testing::TestParamInfo<StoryAreaCase>& info) {
                             return std::string("Area") + info.param.area;
                         });

// The play road fights the first story area with the development account's units as the development
// server sends them, and waits for the result of a win with all three stars: no unit may fall. A hundred
// seeds, fifty a test.
class DevelopmentAccountTest : public BattleRunnerTest, public ::testing::WithParamInterface<int> {};

TEST_P(DevelopmentAccountTest, TheDevelopmentAccountWinsTheFirstStoryAreaLosingNoUnit) {
    nlohmann::json start = nlohmann::json::parse(
        Slurp(std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures/api/Common/StartSceneDataEX.json"));
    nlohmann::json team = {{"p_unit", start.at("p_unit")}, {"deck", nlohmann::json::array()}};
    for (auto& row : team["p_unit"]) {
        row["player_uid"] = "1";  // the reply's form value
        team["deck"].push_back(std::stoi(row.at("unit_uid").get<std::string>()));
    }
    const std::string path = Write("account.json", team.dump());
    const std::string log = LogPath("account.log");
    const Run r = Main({"--masterdata", kMaster, "--area", "32110101", "--team", path, "--seed",
                        std::to_string(GetParam()), "--count", "50", "--log", log});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out.rfind("battles 50 wins 50 losses 0 ", 0), 0u) << r.out;
    const std::string text = Slurp(log);
    EXPECT_NE(text.find("] damage PL_"), std::string::npos) << "the enemies strike back";
    EXPECT_EQ(text.find("] death PL_"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BattleRunnerTest, DevelopmentAccountTest, ::testing::Values(1, 51),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Seeds" + std::to_string(info.param) + "To" +
                                    std::to_string(info.param + 49);
                         });

// A battle that is decided: the fixture's simple strikes stand in for the skills, which the sample's
// master data has no classes for yet.
class DecidedBattleLogTest : public battletest::BattleFixture {};

TEST_F(DecidedBattleLogTest, ADecidedBattleEndsItsLogWithTheOutcome) {
    LoadSampleMasterData();
    OwnUnit(110001, 1, 40);
    OwnUnit(110002, 2, 40);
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
    // The turns of both fields, one turn line each.
    size_t turnLines = 0;
    for (size_t at = r.log.find("] turn "); at != std::string::npos; at = r.log.find("] turn ", at + 1))
        ++turnLines;
    EXPECT_EQ(static_cast<size_t>(r.turns), turnLines);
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
        if (at == std::string::npos)
            continue;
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

// The hooks write each line's detail afresh, whatever the line before it held: a longer line is not
// left in a shorter one, and a skill without targets names none.
TEST_F(DecidedBattleLogTest, EachLineHoldsOnlyItsOwnDetail) {
    LoadSampleMasterData();
    OwnUnit(110001, 1, 40);
    OwnUnit(110002, 2, 40);
    StartBattle(1002, {1, 2}, 7);
    ASSERT_TRUE(RunUntil([this] { return scene() && scene()->battleUnitCtrList_Player.size() >= 2; }, 30));
    BattleUnitCtr* a = scene()->battleUnitCtrList_Player[0];
    BattleUnitCtr* b = scene()->battleUnitCtrList_Player[1];
    ASSERT_TRUE(a && b);
    const std::string na = a->gameObject()->name(), nb = b->gameObject()->name();
    BattleWatch watch;
    std::vector<std::string> lines;
    battlerunner::WatchBattle(watch, [&](const std::string& kind, const std::string& detail) {
        lines.push_back(kind + "|" + detail);
    });
    r_skill skill;
    skill.skill_id = 261001;
    watch.skill(*a, &skill, {a, b});
    watch.wave(2);
    watch.damage(*b, 1234.56f, "critical", 0.04f);
    watch.skill(*b, nullptr, {});
    watch.heal(*a, 7, 100);
    watch.death(*b);
    const std::vector<std::string> expected = {
        "skill|" + na + " 261001 " + na + "," + nb,
        "wave|2",
        "damage|" + nb + " 1234.6 critical 0.0",
        "skill|" + nb + " 0 -",
        "heal|" + na + " 7.0 100.0",
        "death|" + nb,
    };
    EXPECT_EQ(lines, expected);
}

// A skill's logic class is looked up once, but a class registered after a use counts from then on.
class LateLogicClass : public engine::Component {};

TEST_F(DecidedBattleLogTest, ASkillWhoseClassComesLaterCountsAsClasslessOnlyBefore) {
    LoadSampleMasterData();
    OwnUnit(110001, 1, 40);
    StartBattle(1002, {1}, 7);
    ASSERT_TRUE(RunUntil([this] { return scene() && !scene()->battleUnitCtrList_Player.empty(); }, 30));
    BattleUnitCtr* actor = scene()->battleUnitCtrList_Player[0];
    ASSERT_TRUE(actor);
    std::string text;
    battlerunner::BattleLog log;
    log.Start(text);
    BattleWatch* watch = CurrentBattleWatch();
    ASSERT_TRUE(watch && watch->skill);
    r_skill skill;
    skill.skill_id = 989898;
    const std::string name = ActiveSkillInfoBG::LogicClassName(skill.skill_id);
    ASSERT_FALSE(engine::ComponentRegistry::Global().Contains(name));
    watch->skill(*actor, &skill, {});
    watch->skill(*actor, &skill, {});
    EXPECT_EQ(log.ClasslessSkillUses(), 2);
    engine::ComponentRegistry::Global().Register<LateLogicClass>(name);
    watch->skill(*actor, &skill, {});
    EXPECT_EQ(log.ClasslessSkillUses(), 2);
    EXPECT_EQ(log.SkillUses().at(skill.skill_id), 3);
}

// A heal's line gives the heal's own amount (what its number shows) and the hp after, also where the
// ceiling of the maximum hp cuts the gain.
TEST_F(DecidedBattleLogTest, AHealLineGivesTheAmountAndTheHpAfter) {
    LoadSampleMasterData();
    OwnUnit(111001, 1, 10);
    StartBattle(32110101, {1}, 7);
    std::string text;
    battlerunner::BattleLog log;
    log.Start(text);
    ASSERT_TRUE(RunUntil(
        [this] {
            return scene() && !scene()->battleUnitCtrList_Player.empty() &&
                   scene()->battleUnitCtrList_Player[0];
        },
        30));
    BattleUnitCtr* unit = scene()->battleUnitCtrList_Player[0];
    const float max = unit->unit.max_hp;
    struct Case {
        float hpBefore, points, amount, hpAfter;
    };
    const std::vector<Case> cases = {
        {max - 100, 40.7f, 40, max - 60},
        {max, 50, 50, max},
        {max - 10, 50, 50, max},
    };
    for (const Case& c : cases) {
        char line[160];
        std::snprintf(line, sizeof line, "] heal %s %.1f %.1f\n", unit->gameObject()->name().c_str(),
                      c.amount, c.hpAfter);
        SCOPED_TRACE(line);
        unit->unit.hp = c.hpBefore;
        unit->unit.hp_ratio = c.hpBefore / max;
        text.clear();
        unit->HealByPoint(unit, c.points);
        EXPECT_NE(text.find(line), std::string::npos) << text;
        Step(2);
    }
}

}  // namespace

namespace {

// The log's numbers are compared byte for byte with logs written before: the same digits as printf's,
// ties and signs included.
TEST(BattleLogNumbers, FixedWritesWhatPrintfWrites) {
    const double values[] = {0.0,      -0.0,       0.5,    1.5,  2.5,
                             -2.5,     0.0005,     0.0015, 1e-7, -1e-7,
                             123.4565, 1234.5675f, 99.95,  1e15, -3.14159265358979,
                             16.523,   1e300,      0.1f};
    for (const double v : values) {
        for (const int decimals : {0, 1, 3}) {
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            EXPECT_EQ(battlerunner::Fixed(v, decimals), expected) << v << " with " << decimals;
        }
    }
    // Exact binary ties (multiples of 1/4096) and a spread of magnitudes up to the integers' limit.
    std::vector<double> more;
    for (int k = -5000; k <= 5000; k += 7)
        more.push_back(k / 4096.0);
    for (double v = 1e-12; v < 1e22; v *= 3.7)
        more.insert(more.end(), {v, -v, v + 0.5, std::nextafter(v, 0.0)});
    more.insert(more.end(), {std::ldexp(1.0, 63), std::ldexp(1.0, 70), 5e-324, -2.2250738585072014e-308});
    for (const double v : more) {
        for (const int decimals : {0, 1, 2, 3}) {
            char expected[400];
            std::snprintf(expected, sizeof expected, "%.*f", decimals, v);
            ASSERT_EQ(battlerunner::Fixed(v, decimals), expected) << v << " with " << decimals;
        }
    }
}

}  // namespace

namespace {

// The rules decide a battle and the presentation only shows it: with the presentation listener
// replaced by one that shows nothing, every battle writes the log it writes when shown: the first story
// area, a contested one, the guild boss (whose hp the bars do not follow) and a station's boss area.
struct UnshownBattle {
    int area;
    std::uint32_t seed;
};
class UnshownBattleTest : public ::testing::TestWithParam<UnshownBattle> {};

TEST_P(UnshownBattleTest, ABattleUnshownWritesTheLogOfTheBattleShown) {
    battlerunner::Team team;
    ASSERT_EQ(battlerunner::ReadTeamFile(kTeam, team), "");
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = GetParam().area;
    options.maxGameSeconds = 1200;
    options.shown = true;
    std::shared_ptr<const MasterTables> tables;
    ASSERT_EQ(battlerunner::ParseMasterData(Slurp(kMaster), options, tables), "");
    const battlerunner::BattleResult shown = battlerunner::RunBattle(*tables, team, options, GetParam().seed);
    ASSERT_TRUE(shown.ended) << shown.error;

    engine::Engine engine{battlerunner::EngineOptionsForBattles()};
    std::string head;
    ASSERT_EQ(battlerunner::OpenBattle(*tables, team, options, GetParam().seed, head), "");
    int facts = 0;
    BattleEventManager::Ins()->presenter = [&facts](const BattleFact&) { ++facts; };
    const battlerunner::BattleResult unshown =
        battlerunner::PlayBattle(engine, options.maxGameSeconds, GetParam().seed, head);
    EXPECT_GT(facts, 0);  // the facts came to the silent listener, not to the presentation
    EXPECT_EQ(unshown.log, shown.log);
    EXPECT_EQ(unshown.state, shown.state);
}

INSTANTIATE_TEST_SUITE_P(BattleRunnerTest, UnshownBattleTest,
                         ::testing::Values(UnshownBattle{32110101, 1}, UnshownBattle{1002, 4},
                                           UnshownBattle{9101, 3}, UnshownBattle{32110151, 2}));

}  // namespace
