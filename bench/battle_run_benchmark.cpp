// One sample battle from set-up (engine, classes, a copy of the parsed master data, team, scene) to its
// end state, at normal speed and at the battle's speed-up: the first story area against the sample
// team, both sides on auto choice. Reported as game seconds per wall-clock second (the times real time)
// and the process's peak memory. The master-data document is parsed once and the templates and figures
// are read once, as the runner's --count does; the parse is measured on its own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "battle/sim/BattleSim.h"
#include "data/master/MasterTables.h"
#include "engine/core/Debug.h"
#include "runner/BattleRunner.h"

namespace {

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";
constexpr int kFirstStoryArea = 32110101;
constexpr double kBound = 3600;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string MasterDocument() {
    std::ifstream in(kMaster, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

battlerunner::Options SampleOptions(bool speedUp, double bound) {
    battlerunner::Options options;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = kFirstStoryArea;
    options.maxGameSeconds = bound;
    options.speedUp = speedUp;
    return options;
}

void SampleBattle(benchmark::State& state, bool speedUp, double bound = kBound) {
    // The battle's own error lines (each unit's substitute first skill, each use of it) would drown
    // the report.
    auto previous = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    const battlerunner::Options options = SampleOptions(speedUp, bound);
    battlerunner::Team team;
    std::shared_ptr<const MasterTables> tables;
    std::string error = battlerunner::ReadTeamFile(kTeam, team);
    if (error.empty()) error = battlerunner::ParseMasterData(MasterDocument(), options, tables);
    if (!error.empty()) {
        engine::Debug::SetSink(previous);
        state.SkipWithError(error.c_str());
        return;
    }
    // As the runner's --count: the files every battle reads are read once.
    battlesim::ShareParsedFilesAcrossBattles(true);
    double gameSeconds = 0;
    int unended = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const battlerunner::BattleResult r = battlerunner::RunBattle(*tables, team, options, seed++);
        gameSeconds += r.gameSeconds;
        unended += r.ended ? 0 : 1;
        benchmark::DoNotOptimize(r.turns);
    }
    battlesim::ShareParsedFilesAcrossBattles(false);
    engine::Debug::SetSink(previous);
    // The set-up run stops at its bound on purpose; the whole battles must end.
    if (bound == kBound && unended > 0) state.SkipWithError("a sample battle did not reach its end state");
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_SampleBattleNormalSpeed(benchmark::State& state) { SampleBattle(state, false); }
void BM_SampleBattleSpeedUp(benchmark::State& state) { SampleBattle(state, true); }
// The set-up alone and the battle's first game second: what each battle pays before its clock runs.
void BM_SampleBattleSetUp(benchmark::State& state) { SampleBattle(state, false, 1); }

// The master-data document's parse, which the runner and this benchmark pay once and not per battle.
void BM_SampleMasterDataParse(benchmark::State& state) {
    auto previous = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    const std::string document = MasterDocument();
    const battlerunner::Options options = SampleOptions(false, kBound);
    for (auto _ : state) {
        std::shared_ptr<const MasterTables> tables;
        const std::string error = battlerunner::ParseMasterData(document, options, tables);
        benchmark::DoNotOptimize(tables);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    engine::Debug::SetSink(previous);
}

BENCHMARK(BM_SampleBattleNormalSpeed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleBattleSpeedUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleBattleSetUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleMasterDataParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
