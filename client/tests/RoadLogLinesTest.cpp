// Every road scripts/run plays, played in this process with the program's own wiring against the
// development server in the road's scenario: the game's log carries no warning and no error on the
// way. The sample data (templates, figures, bundles, master data, fixtures) is the project's own, so
// such a line on a road is a fault of that data or of the code, to be mended where it arises.
#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"
#include "client/tests/RoadSteps.h"
#include "engine/core/Debug.h"

namespace {

using client_test::ScriptRoad;

TEST(RoadLogLines, TheRoadsAreTheScriptsBranchesWithTheirScenarios) {
    const std::string script = R"(
scenario=
steps=("${play[@]}")
if [ "${1:-}" = "--prologue" ]; then
  shift
  scenario=prologue
  steps=("${prologue[@]}")
elif [ "${1:-}" = "--units" ]; then
  shift
  steps=("${units[@]}")
elif [ "${1:-}" = "--my-room" ]; then
  shift
  scenario=myroom
  steps=("${myroom[@]}")
fi
if [ "${1:-}" = "--print-steps" ]; then
  printf '%s\n' "${steps[@]}"
fi
if [ -z "$scenario" ]; then
  scenario=later
fi
)";
    std::vector<std::string> roads;
    for (const ScriptRoad& road : client_test::RoadsOf(script))
        roads.push_back(road.mode + "=" + road.scenario);
    EXPECT_EQ(roads, (std::vector<std::string>{"=", "--prologue=prologue", "--units=", "--my-room=myroom"}));
}

// The script's roads are the ones its usage line names, so no road is left out of the check below.
TEST(RoadLogLines, EveryRoadTheScriptNamesIsPlayed) {
    const std::string script = client_test::Slurp(std::string(CLIENT_SOURCE_DIR) + "/scripts/run");
    const size_t usage = script.find("# ROAD is one of: ");
    ASSERT_NE(usage, std::string::npos);
    const std::string named = script.substr(usage, script.find('(', usage) - usage);
    std::set<std::string> played;
    for (const ScriptRoad& road : client_test::ScriptRoads())
        played.insert(road.mode);
    std::istringstream words(named.substr(std::string("# ROAD is one of: ").size()));
    int count = 0;
    for (std::string word; std::getline(words, word, ',');) {
        word.erase(0, word.find_first_not_of(' '));
        word.erase(word.find_last_not_of(' ') + 1);
        ++count;
        EXPECT_TRUE(played.contains("--" + word)) << word;
    }
    EXPECT_EQ(played.size(), static_cast<size_t>(count) + 1) << "the named roads and the play road";
}

// The script tells each road's scenario itself (the sweep of every road starts the server with it),
// as its branches give it.
TEST(RoadLogLines, TheScriptPrintsEachRoadsScenario) {
    for (const ScriptRoad& road : client_test::ScriptRoads()) {
        SCOPED_TRACE(road.mode.empty() ? "the play road" : road.mode);
        const std::string command =
            "bash '" + std::string(CLIENT_SOURCE_DIR) + "/scripts/run' " + road.mode + " --print-scenario";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string printed;
        char buffer[256];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            printed.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_EQ(printed, road.scenario + "\n");
    }
}

class RoadLogLinesTest : public ::testing::TestWithParam<ScriptRoad> {};

TEST_P(RoadLogLinesTest, NoWarningOrErrorOnTheRoad) {
    const ScriptRoad& road = GetParam();
    std::vector<std::string> serverArgs;
    if (!road.scenario.empty())
        serverArgs = {"--scenario", road.scenario};
    boot_test::DevServerProcess server(serverArgs);
    ASSERT_GT(server.port(), 0);
    const std::string name = "road_log_" + (road.mode.empty() ? std::string("play") : road.mode.substr(2));
    client_test::RoadRun run = client_test::PrepareRoad(name, server.base_url(), road.mode, 900);

    // The master data is read on a worker, whose lines come from there.
    std::mutex mutex;
    std::vector<std::string> lines;
    const engine::Debug::Sink previous =
        engine::Debug::SetSink([&](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Warning && level != engine::LogLevel::Error)
                return;
            std::lock_guard lock(mutex);
            lines.push_back((level == engine::LogLevel::Error ? "error: " : "warning: ") + std::string(text));
        });
    const client_test::Played played = client_test::Play(run);
    engine::Debug::SetSink(previous);
    server.Stop();
    std::filesystem::remove_all(run.dir);

    ASSERT_TRUE(played.message.empty()) << played.message;
    EXPECT_EQ(played.code, 0) << "the road ran to its end\n" << played.transcript;
    std::string logged;
    for (const std::string& line : lines)
        logged += "\n  " + line;
    EXPECT_TRUE(lines.empty()) << "scripts/run " << road.mode << " logs:" << logged;
}

INSTANTIATE_TEST_SUITE_P(Roads, RoadLogLinesTest, ::testing::ValuesIn(client_test::ScriptRoads()),
                         [](const ::testing::TestParamInfo<ScriptRoad>& info) {
                             std::string name = info.param.mode.empty() ? "play" : info.param.mode.substr(2);
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
