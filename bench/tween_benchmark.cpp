// A tween-heavy frame: 1,000 running tweens and 200 skeletons playing clips with events, on the engine's
// frame loop, and the two systems on their own.
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenShortcuts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int kTweens = 1000;
constexpr int kSkeletons = 200;

SkeletonDataPtr BenchData() {
    // Four events a second at 1x, a loop a second: every frame some skeleton fires.
    static SkeletonDataPtr data = SkeletonData::Parse(R"({
        "bones": [ {"name": "root"}, {"name": "Effect", "parent": "root", "x": 1, "y": 2} ],
        "animations": [ {"name": "Attack", "duration": 1.0, "events": [
            {"name": "Attack_1", "time": 0.0}, {"name": "Attack_2", "time": 0.25},
            {"name": "Attack_3", "time": 0.5}, {"name": "Smoke", "time": 0.75} ]} ]
    })",
                                                      "bench", nullptr);
    return data;
}

void BM_TweenHeavyFrame(benchmark::State& state) {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kTweens; ++i) {
        GameObject* go = GameObject::Create("T");
        DOLocalMove(go->transform(), {100.0f + i, 50, 0}, 0.5f + 0.001f * i)->SetLoops(-1, LoopType::Yoyo);
    }
    long events = 0;
    for (int i = 0; i < kSkeletons; ++i) {
        GameObject* go = GameObject::Create("S");
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->SetSkeletonData(BenchData());
        s->state()->Event += [&events](TrackEntry&, const SkeletonEvent&) { ++events; };
        s->SetAnimation(0, "Attack", true)->SetTimeScale(1.0f + 0.01f * (i % 10));
    }
    engine.StepFrames(2, 1.0 / 60);
    for (auto _ : state)
        engine.Step(1.0 / 60);
    state.counters["events/frame"] =
        benchmark::Counter(static_cast<double>(events) / (state.iterations() + 2));
    Tweens::KillAll();
}
BENCHMARK(BM_TweenHeavyFrame)->Unit(benchmark::kMicrosecond);

void BM_TweenManagerUpdate(benchmark::State& state) {
    TweenManager::Ins().KillAll();
    std::vector<float> values(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1.0f)
            ->SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state)
        TweenManager::Ins().Update(1.0f / 60, 1.0f / 60);
    TweenManager::Ins().KillAll();
}
BENCHMARK(BM_TweenManagerUpdate)->Unit(benchmark::kMicrosecond);

void BM_AnimationStates(benchmark::State& state) {
    std::vector<std::unique_ptr<AnimationState>> states;
    long events = 0;
    for (int i = 0; i < kSkeletons; ++i) {
        auto s = std::make_unique<AnimationState>(BenchData());
        s->Event += [&events](TrackEntry&, const SkeletonEvent&) { ++events; };
        s->SetAnimation(0, "Attack", true);
        states.push_back(std::move(s));
    }
    for (auto _ : state) {
        for (auto& s : states)
            s->Update(1.0f / 60);
    }
    benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_AnimationStates)->Unit(benchmark::kMicrosecond);

}  // namespace
