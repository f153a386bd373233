// One sample battle from its reset and set-up (team, battle record, scene) to its end state, at normal
// speed and at the battle's speed-up: the first story area against the sample team, both sides on auto
// choice, on the runner's one world (engine, classes, figures, templates and master tables built once,
// as the runner's --count does), unshown as the runner plays it, and shown as the client plays it.
// Reported in times real time against the unscaled battle clock (what a
// player waits, at either speed), and the process's peak memory. Beside them: the set-up alone, the
// floor (the same battle's turns and damage steps in a plain loop, no presentation), the battle over
// that floor at either speed, and the master-data parse, which the runner pays once.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/scene/BattleSceneManager.h"
#include "battle/scene/NormalAttackRoll.h"
#include "battle/sim/BattleSim.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "bench/OverFloor.h"
#include "data/master/MasterTables.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "runner/BattleRunner.h"

namespace {

const std::string kMaster = std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json";
const std::string kTeam = std::string(CLIENT_SOURCE_DIR) + "/assets/teams/sample_team.json";
constexpr int kFirstStoryArea = 32110101;
constexpr double kBound = 3600;
constexpr std::uint32_t kFloorSeed = 1;  // the battle the floor copies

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

battlerunner::Options SampleOptions(bool speedUp, double bound, bool shown = false) {
    battlerunner::Options options;
    options.shown = shown;
    options.masterdata = kMaster;
    options.team = kTeam;
    options.area = kFirstStoryArea;
    options.maxGameSeconds = bound;
    options.speedUp = speedUp;
    return options;
}

// The world of the runner with the sample loaded; its battle code's lines go nowhere (each unit's
// substitute first skill, each use of it, would drown the report).
struct SampleWorld {
    SampleWorld() : previous(engine::Debug::SetSink([](engine::LogLevel, std::string_view) {})) {
        error = battlerunner::ReadTeamFile(kTeam, team);
        if (error.empty())
            error = world.LoadMasterData(MasterDocument(), SampleOptions(false, kBound));
    }
    ~SampleWorld() { engine::Debug::SetSink(previous); }
    engine::Debug::Sink previous;
    battlerunner::BattleWorld world;
    battlerunner::Team team;
    std::string error;
};

void SampleBattle(benchmark::State& state, bool speedUp, double bound = kBound, bool shown = false) {
    SampleWorld sample;
    if (!sample.error.empty()) {
        state.SkipWithError(sample.error.c_str());
        return;
    }
    const battlerunner::Options options = SampleOptions(speedUp, bound, shown);
    double clockSeconds = 0, gameSeconds = 0;
    int unended = 0;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const battlerunner::BattleResult r = sample.world.Run(sample.team, options, seed++);
        clockSeconds += r.clockSeconds;
        gameSeconds += r.gameSeconds;
        unended += r.ended ? 0 : 1;
        benchmark::DoNotOptimize(r.turns);
    }
    // The set-up run stops on purpose; the whole battles must end.
    if (bound == kBound && unended > 0)
        state.SkipWithError("a sample battle did not reach its end state");
    state.counters["x_real_time"] = benchmark::Counter(clockSeconds, benchmark::Counter::kIsRate);
    state.counters["clock_s"] = benchmark::Counter(clockSeconds, benchmark::Counter::kAvgIterations);
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_SampleBattleNormalSpeed(benchmark::State& state) {
    SampleBattle(state, false);
}
void BM_SampleBattleSpeedUp(benchmark::State& state) {
    SampleBattle(state, true);
}
// The same battle with what only shows it, as the client plays it.
void BM_SampleBattleNormalSpeedShown(benchmark::State& state) {
    SampleBattle(state, false, kBound, true);
}
// What each battle pays before its clock runs: the reset, the set-up and its first frame.
void BM_SampleBattleSetUp(benchmark::State& state) {
    SampleBattle(state, false, 1e-6);
}

// The floor: the sample battle's units as the battle built them (stats with buffs at their first turn),
// the battle's gauge and its normal-attack damage step, one hit a turn on the first living opponent,
// for as many turns as the battle took; a side that falls stands up again. Its times real time count
// the battle's own unscaled seconds.
struct FloorUnit {
    float speed = 0, attack = 0, defence = 0, maxHp = 0, critical = 0, criticalDamage = 0;
    bool player = false;
    float hp = 0, points = 0;
};

struct FloorBattle {
    std::vector<FloorUnit> units;
    int turns = 0;
    double clockSeconds = 0;
    std::string error;
};

FloorBattle CaptureSampleBattle() {
    FloorBattle floor;
    auto previous = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    const battlerunner::Options options = SampleOptions(false, kBound);
    battlerunner::Team team;
    std::shared_ptr<const MasterTables> tables;
    floor.error = battlerunner::ReadTeamFile(kTeam, team);
    if (floor.error.empty())
        floor.error = battlerunner::ParseMasterData(MasterDocument(), options, tables);
    if (floor.error.empty()) {
        engine::EngineOptions engineOptions;
        engineOptions.assetsRoot = std::string(CLIENT_SOURCE_DIR) + "/assets";
        engine::Engine engine{engineOptions};
        std::string head;
        floor.error = battlerunner::OpenBattle(*tables, team, options, kFloorSeed, head);
        // Each unit as it first stands on the field, with its buffs.
        std::vector<const BattleUnitCtr*> seen;
        const double start = engine.clock().unscaledTime;
        while (floor.error.empty() && !battlesim::Decided() && engine.clock().unscaledTime - start < kBound) {
            engine.StepFrames(1, 1.0 / 60.0);
            const BattleSceneManager* scene = BattleSceneManager::Existing();
            if (!scene)
                continue;
            for (const auto* list : {&scene->battleUnitCtrList_Player, &scene->battleUnitCtrList_Enemy}) {
                for (BattleUnitCtr* u : *list) {
                    if (!u || std::find(seen.begin(), seen.end(), u) != seen.end())
                        continue;
                    seen.push_back(u);
                    const BattleUnitData d = u->AllBuffStatApply();
                    floor.units.push_back({d.speed, d.attack, d.defence, d.max_hp, d.critical,
                                           d.critical_damage, d.unit_side == UnitSide::PLAYER, d.max_hp, 0});
                }
            }
        }
        if (floor.error.empty() && !battlesim::Decided())
            floor.error = "the sample battle did not end";
        if (const BattleSceneManager* scene = BattleSceneManager::Existing(); scene && scene->battleTurnCtr)
            floor.turns = scene->battleTurnCtr->GrobalTurn();
        floor.clockSeconds = engine.clock().unscaledTime - start;
    }
    engine::Debug::SetSink(previous);
    return floor;
}

// One battle of the floor; the number of hits, so nothing of it is optimised away.
int PlayFloor(std::vector<FloorUnit> units, int turns, engine::RandomSource& random) {
    int hits = 0;
    for (int turn = 0; turn < turns; ++turn) {
        // The gauge passes until a unit is ready, made at once: the passes the first to get there needs
        // (at least one, as a turn always runs one), the first of equals in order acts, and every living
        // unit gains that many passes' points.
        FloorUnit* actor = nullptr;
        float passes = 0;
        for (FloorUnit& u : units) {
            if (u.hp <= 0 || u.speed <= 0)
                continue;
            const float gain = u.speed * 0.001f;
            const float need = std::max(1.0f, std::ceil((BattleTurnCtr::TURN_POINT_MAX - u.points) / gain));
            if (!actor || need < passes) {
                actor = &u;
                passes = need;
            }
        }
        if (!actor)
            break;  // nobody gains points: no pass would make anyone ready
        for (FloorUnit& u : units)
            if (u.hp > 0)
                u.points += passes * u.speed * 0.001f;
        actor->points = 0;
        FloorUnit* target = nullptr;
        for (FloorUnit& u : units)
            if (u.player != actor->player && u.hp > 0) {
                target = &u;
                break;
            }
        if (!target)
            continue;
        NormalAttackInput in;
        in.attack = actor->attack;
        in.defence = target->defence;
        in.critical = actor->critical;
        in.criticalDamage = actor->criticalDamage;
        target->hp = std::max(0.0f, target->hp - RollNormalAttack(in, random).raw);
        ++hits;
        // A side that falls stands up again, so the floor takes as many turns as the battle.
        const bool sideLeft = std::any_of(units.begin(), units.end(), [&](const FloorUnit& u) {
            return u.player == target->player && u.hp > 0;
        });
        if (!sideLeft)
            for (FloorUnit& u : units)
                if (u.player == target->player)
                    u.hp = u.maxHp;
    }
    return hits;
}

void BM_SampleBattleFloor(benchmark::State& state) {
    const FloorBattle floor = CaptureSampleBattle();
    if (!floor.error.empty() || floor.units.empty()) {
        state.SkipWithError(floor.error.empty() ? "no units" : floor.error.c_str());
        return;
    }
    engine::RandomSource random(1u);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayFloor(floor.units, floor.turns, random));
    const double iterations = static_cast<double>(state.iterations());
    state.counters["x_real_time"] =
        benchmark::Counter(floor.clockSeconds * iterations, benchmark::Counter::kIsRate);
    state.counters["clock_s"] = floor.clockSeconds;
    state.counters["turns"] = floor.turns;
}

// The sample battle over its floor: the floor's plays, then the battle from the same seed, one right
// after the other in each iteration. The time shown is the battle's.
constexpr int kFloorPlays = 256;  // so that reading the clocks weighs nothing beside the plays

void SampleBattleOverFloor(benchmark::State& state, bool speedUp) {
    const FloorBattle floor = CaptureSampleBattle();
    if (!floor.error.empty() || floor.units.empty()) {
        state.SkipWithError(floor.error.empty() ? "no units" : floor.error.c_str());
        return;
    }
    SampleWorld sample;
    if (!sample.error.empty()) {
        state.SkipWithError(sample.error.c_str());
        return;
    }
    const battlerunner::Options options = SampleOptions(speedUp, kBound);
    engine::RandomSource random(1u);
    overfloor::Ratios ratios;
    for (auto _ : state) {
        const overfloor::Clocks start = overfloor::Now();
        for (int i = 0; i < kFloorPlays; ++i)
            benchmark::DoNotOptimize(PlayFloor(floor.units, floor.turns, random));
        const overfloor::Clocks floored = overfloor::Now();
        const battlerunner::BattleResult r = sample.world.Run(sample.team, options, kFloorSeed);
        const overfloor::Clocks done = overfloor::Now();
        benchmark::DoNotOptimize(r.turns);
        state.SetIterationTime(done.wall - floored.wall);
        // Against a floor of other turns the ratio would mean nothing.
        if (!r.ended || r.turns != floor.turns) {
            state.SkipWithError("the battle did not take the floor's turns");
            break;
        }
        ratios.Add(start, floored, kFloorPlays, done, 1);
    }
    ratios.Report(state, "floor");
    state.counters["turns"] = floor.turns;
}

void BM_SampleBattleOverFloor(benchmark::State& state) {
    SampleBattleOverFloor(state, false);
}
void BM_SampleBattleSpeedUpOverFloor(benchmark::State& state) {
    SampleBattleOverFloor(state, true);
}

// The master-data document's parse, which the runner and this benchmark pay once and not per battle.
void BM_SampleMasterDataParse(benchmark::State& state) {
    auto previous = engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    const std::string document = MasterDocument();
    const battlerunner::Options options = SampleOptions(false, kBound);
    for (auto _ : state) {
        std::shared_ptr<const MasterTables> tables;
        const std::string error = battlerunner::ParseMasterData(document, options, tables);
        benchmark::DoNotOptimize(tables);
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
    engine::Debug::SetSink(previous);
}

BENCHMARK(BM_SampleBattleNormalSpeed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleBattleSpeedUp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleBattleNormalSpeedShown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SampleBattleSetUp)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SampleBattleFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SampleBattleOverFloor)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SampleBattleSpeedUpOverFloor)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SampleMasterDataParse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
