// The turn gauge: one NextTurnGage over eight units, at ordinary speeds (a few thousand passes, made
// at once in runs of equal additions) and at speeds so small that their additions round away.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

void Gauge(benchmark::State& state, float speedScale) {
    engine::Engine engine{engine::EngineOptions{}};
    SeedBattleRandom(3);
    auto* turns = engine::GameObject::Create("BattleTurnCtr")->AddComponent<BattleTurnCtr>();
    std::vector<BattleUnitCtr*> players, enemies;
    for (int i = 0; i < 8; ++i) {
        auto* u = engine::GameObject::Create("unit")->AddComponent<BattleUnitCtr>();
        u->unit.speed = (90 + 5 * i) * speedScale;
        u->unit.hp = u->unit.max_hp = 100;
        u->unit.hp_ratio = 1;
        (i < 4 ? players : enemies).push_back(u);
    }
    turns->InitTurnCtr(players, enemies, true);
    for (auto _ : state) {
        turns->NextTurnGage();
        // The head's turn starts: its points drop, so the next gauge runs passes again.
        BattleUnitCtr* head = turns->turnWaitList().front();
        head->TurnPointInit();
        turns->InitTurnCtr(players, enemies, false);
        benchmark::DoNotOptimize(head);
        turns->NextTurnGage();  // drops the entry that no longer holds the maximum
    }
}

void BM_GaugeOrdinarySpeeds(benchmark::State& state) {
    Gauge(state, 1.0f);
}
void BM_GaugeCrawlingSpeeds(benchmark::State& state) {
    Gauge(state, 0.00001f);
}

BENCHMARK(BM_GaugeOrdinarySpeeds);
BENCHMARK(BM_GaugeCrawlingSpeeds);

}  // namespace
