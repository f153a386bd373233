// One sample battle from set-up (master data, team, scene) through a fixed stretch of game time, at
// normal speed and at the battle's speed-up. Reported as game seconds per wall-clock second (the
// times real time) and the process's peak memory. Today's sample skills have no classes and the
// battle never ends, so each run stops at the bound; once it can end, it stops at its end state.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "runner/BattleRunner.h"

namespace {

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";
constexpr double kGameSeconds = 300;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void SampleBattle(benchmark::State& state, bool speedUp, double bound = kGameSeconds) {
    std::ifstream in(kMaster, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string master = buffer.str();
    battlerunner::Team team;
    if (std::string error = battlerunner::ReadTeamFile(kTeam, team); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = 1002;
    options.maxGameSeconds = bound;
    options.speedUp = speedUp;
    // The battle's warnings (skills without a class) would drown the report.
    auto previous = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    double gameSeconds = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const battlerunner::BattleResult r = battlerunner::RunBattle(master, team, options, seed++);
        gameSeconds += r.gameSeconds;
        benchmark::DoNotOptimize(r.turns);
    }
    engine::Debug::SetSink(previous);
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_SampleBattleNormalSpeed(benchmark::State& state) { SampleBattle(state, false); }
void BM_SampleBattleSpeedUp(benchmark::State& state) { SampleBattle(state, true); }
// The set-up alone (engine, classes, master data, team, scene) and the battle's first game second:
// what each battle pays before its clock runs.
void BM_SampleBattleSetUp(benchmark::State& state) { SampleBattle(state, false, 1); }

BENCHMARK(BM_SampleBattleNormalSpeed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleBattleSpeedUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleBattleSetUp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
