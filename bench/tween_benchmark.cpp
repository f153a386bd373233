// A tween-heavy frame: 1,000 running tweens and 200 skeletons playing clips with events, on the engine's
// frame loop, and the two systems on their own; and looping sequences of moves, as the lobby's rim
// lights run, of a few items and of many (a sequence's frame should not grow with its items).
#include "bench/OverFloor.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenShortcuts.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

// Nine lights, each running round its own rim of `items` corners without end: a looping sequence of
// one short move a corner, as the lobby's buttons have them.
class RimLights {
  public:
    static constexpr int kLights = 9;
    static constexpr float kStep = 0.05f;

    explicit RimLights(int items) {
        for (int light = 0; light < kLights; ++light) {
            Transform* t = GameObject::Create("Light")->transform();
            SequencePtr sequence = Tweens::NewSequence();
            for (int i = 1; i <= items; ++i) {
                const float angle = 6.2831853f * static_cast<float>(i % items) / static_cast<float>(items);
                auto move = DOLocalMove(t, {100.0f * std::cos(angle), 50.0f * std::sin(angle), 0}, kStep);
                move->SetEase(Ease::Linear);
                sequence->Append(move);
            }
            sequence->SetLoops(-1);
            sequences_.push_back(sequence);
        }
    }
    ~RimLights() {
        for (const SequencePtr& s : sequences_)
            s->Kill();
    }
    RimLights(const RimLights&) = delete;
    RimLights& operator=(const RimLights&) = delete;

    void Play(bool on) {
        for (const SequencePtr& s : sequences_)
            on ? s->Play() : s->Pause();
    }

  private:
    std::vector<SequencePtr> sequences_;
};

constexpr float kFrame = 1.0f / 60;

void StepTweens(int frames) {
    for (int i = 0; i < frames; ++i)
        TweenManager::Ins().Update(kFrame, kFrame);
}

// The tween manager's frame with the nine lights of `state.range(0)` corners each.
void BM_LoopingSequenceFrame(benchmark::State& state) {
    Engine engine;
    TweenManager::Ins().KillAll();
    RimLights lights(static_cast<int>(state.range(0)));
    for (auto _ : state)
        StepTweens(1);
}
BENCHMARK(BM_LoopingSequenceFrame)->Arg(4)->Arg(64);

// The lights of 64 corners over the lights of 4, frames of each one run right after the other in each
// iteration, whole loops of both (a loop of 64 corners is 192 frames), the other set paused meanwhile.
// Goal: at most 1.3 times. The time shown is the 64 corners' frames'.
constexpr int kSequenceFrames = 192 * 2;

void BM_LoopingSequenceOf64OverOf4(benchmark::State& state) {
    Engine engine;
    TweenManager::Ins().KillAll();
    RimLights few(4);
    RimLights many(64);
    overfloor::Ratios ratios;
    for (auto _ : state) {
        many.Play(false);
        few.Play(true);
        const overfloor::Clocks start = overfloor::Now();
        StepTweens(kSequenceFrames);
        const overfloor::Clocks floored = overfloor::Now();
        few.Play(false);
        many.Play(true);
        StepTweens(kSequenceFrames);
        const overfloor::Clocks done = overfloor::Now();
        state.SetIterationTime(done.wall - floored.wall);
        ratios.Add(start, floored, kSequenceFrames, done, kSequenceFrames);
    }
    ratios.Report(state, "4");
}
BENCHMARK(BM_LoopingSequenceOf64OverOf4)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Nine lights that each run one plain tween without end: a move to a corner of the rim and back, on its
// own in the manager, the kind of tween the sequences above hold.
class PlainLights {
  public:
    PlainLights() {
        for (int light = 0; light < RimLights::kLights; ++light) {
            Transform* t = GameObject::Create("Light")->transform();
            auto move = DOLocalMove(t, {100.0f, 50.0f * static_cast<float>(light), 0}, RimLights::kStep);
            move->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
            tweens_.push_back(move);
        }
    }
    ~PlainLights() {
        for (const TweenPtr& t : tweens_)
            t->Kill();
    }
    PlainLights(const PlainLights&) = delete;
    PlainLights& operator=(const PlainLights&) = delete;

    void Play(bool on) {
        for (const TweenPtr& t : tweens_)
            on ? t->Play() : t->Pause();
    }

  private:
    std::vector<TweenPtr> tweens_;
};

// The lights' looping sequences of 4 corners over as many plain tweens, frames of each run right after
// the other in each iteration (the other set paused meanwhile): a sequence's frame over a tween's.
// Goal: at most 1. The time shown is the sequences' frames'.
void BM_LoopingSequenceOverPlainTween(benchmark::State& state) {
    Engine engine;
    TweenManager::Ins().KillAll();
    PlainLights plain;
    RimLights lights(4);
    overfloor::Ratios ratios;
    for (auto _ : state) {
        lights.Play(false);
        plain.Play(true);
        const overfloor::Clocks start = overfloor::Now();
        StepTweens(kSequenceFrames);
        const overfloor::Clocks floored = overfloor::Now();
        plain.Play(false);
        lights.Play(true);
        StepTweens(kSequenceFrames);
        const overfloor::Clocks done = overfloor::Now();
        state.SetIterationTime(done.wall - floored.wall);
        ratios.Add(start, floored, kSequenceFrames, done, kSequenceFrames);
    }
    ratios.Report(state, "tween");
}
BENCHMARK(BM_LoopingSequenceOverPlainTween)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
