/*
 * Times one engine::Debug::Mark call per iteration, with DoNotOptimize keeping its result alive.
 */
#include "engine/core/Debug.h"

#include <benchmark/benchmark.h>

static void BM_DebugMark(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Debug::Mark("csStartSceneManager", 1066));
    }
}
BENCHMARK(BM_DebugMark);
