// Engine core costs: one frame of a full world, find by path in a deep tree, create/destroy churn, and
// the frames of a few unshown figures at rest (the bulk of a battle's frames).
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace {

using namespace engine;

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};

Routine Waiter(int kind, int seed, const bool& flag) {
    for (;;) {
        switch (kind) {
            case 0:
                co_await NextFrame{};
                break;
            case 1:
                co_await WaitForSeconds{0.05f + 0.01f * static_cast<float>(seed % 7)};
                break;
            case 2:
                co_await WaitUntil([&flag] { return flag; });
                co_await NextFrame{};  // a condition that still holds does not suspend
                break;
            case 3:
                co_await WaitForSecondsRealtime{0.1f};
                break;
            default:
                co_await WaitForEndOfFrame{};
                break;
        }
    }
}

// One frame with 10,000 objects (100 roots of 99 children), each with an updating component, and 1,000
// routines spread over five kinds of wait.
void BM_FrameWith10kObjectsAnd1kRoutines(benchmark::State& state) {
    Engine engine;
    bool flag = false;
    std::vector<Spinner*> hosts;
    for (int r = 0; r < 100; ++r) {
        GameObject* root = GameObject::Create("root" + std::to_string(r));
        hosts.push_back(root->AddComponent<Spinner>());
        for (int c = 0; c < 99; ++c)
            GameObject::Create("child" + std::to_string(c), root->transform())->AddComponent<Spinner>();
    }
    for (int i = 0; i < 1000; ++i)
        hosts[static_cast<size_t>(i % 100)]->StartCoroutine(Waiter(i % 5, i, flag));
    engine.Step(1.0 / 60.0);
    uint64_t frame = 0;
    for (auto _ : state) {
        flag = (++frame % 10) == 0;
        engine.Step(1.0 / 60.0);
    }
    state.counters["objects"] = static_cast<double>(engine.objectCount());
    state.counters["routines"] = static_cast<double>(engine.runningRoutineCount());
}
BENCHMARK(BM_FrameWith10kObjectsAnd1kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

// The floor of that frame: a plain loop over 10,000 heap objects calling a virtual Update that reads
// a delta time, and a plain loop that resumes each of 1,000 bare coroutines every frame, each testing
// its own wait (the same five kinds and times) where it stands. The objects' classes are outside the
// unnamed namespace and made where the loop cannot see their type: in a closed set of classes the
// compiler would turn each virtual call into an inline add, and the floor would measure no call at
// all. Goal: the engine's frame at most 3 times this one.
namespace engine_core_floor {

struct FloorBase {
    virtual ~FloorBase() = default;
    virtual void Update() = 0;
};

double g_floorDelta = 0;

struct FloorSpinner : FloorBase {
    float angle = 0;
    void Update() override;
};

void FloorSpinner::Update() {
    angle += static_cast<float>(g_floorDelta);
}

[[gnu::noinline]] std::unique_ptr<FloorBase> MakeFloorObject() {
    return std::make_unique<FloorSpinner>();
}

}  // namespace engine_core_floor

namespace {

using engine_core_floor::FloorBase;
using engine_core_floor::g_floorDelta;
using engine_core_floor::MakeFloorObject;

struct FloorRoutine {
    struct promise_type {
        FloorRoutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

// Waiter's schedule, each wait tested by the routine itself on every resume.
FloorRoutine FloorWaiter(int kind, int seed, const bool& flag, const double& time, int& counter) {
    for (;;) {
        ++counter;
        switch (kind) {
            case 1:
            case 3: {
                const double due = time + (kind == 1 ? 0.05 + 0.01 * static_cast<double>(seed % 7) : 0.1);
                do
                    co_await std::suspend_always{};
                while (time < due);
                break;
            }
            case 2:
                do
                    co_await std::suspend_always{};
                while (!flag);
                co_await std::suspend_always{};
                break;
            default:
                co_await std::suspend_always{};
                break;
        }
    }
}

void BM_FrameFloor(benchmark::State& state) {
    std::vector<std::unique_ptr<FloorBase>> objects;
    for (int i = 0; i < 10'000; ++i)
        objects.push_back(MakeFloorObject());
    int resumes = 0;
    bool flag = false;
    double time = 0;
    std::vector<FloorRoutine> routines;
    for (int i = 0; i < 1000; ++i)
        routines.push_back(FloorWaiter(i % 5, i, flag, time, resumes));
    for (auto& r : routines)
        r.handle.resume();
    const double dt = 1.0 / 60.0;
    uint64_t frame = 0;
    for (auto _ : state) {
        flag = (++frame % 10) == 0;
        time += dt;
        g_floorDelta = dt;
        for (auto& o : objects)
            o->Update();
        for (auto& r : routines)
            r.handle.resume();
        benchmark::DoNotOptimize(resumes);
    }
    for (auto& r : routines)
        r.handle.destroy();
    state.counters["objects"] = static_cast<double>(objects.size());
    state.counters["routines"] = static_cast<double>(routines.size());
}
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

// Find by a 12-segment path where every level has 8 siblings and the match is always the last sibling.
void BM_FindByPathDeepTree(benchmark::State& state) {
    Engine engine;
    GameObject* root = GameObject::Create("UI Root");
    Transform* level = root->transform();
    std::string path;
    for (int d = 0; d < 12; ++d) {
        Transform* next = nullptr;
        for (int s = 0; s < 8; ++s) {
            GameObject* go = GameObject::Create("node " + std::to_string(s), level);
            for (int k = 0; k < 3; ++k)
                GameObject::Create("leaf" + std::to_string(k), go->transform());
            next = go->transform();
        }
        path += (d ? "/" : "") + std::string("node 7");
        level = next;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(root->transform()->Find(path));
}
BENCHMARK(BM_FindByPathDeepTree);

// Create 100 objects with a component and destroy 100 each frame.
void BM_CreateDestroyChurn(benchmark::State& state) {
    Engine engine;
    GameObject* list = GameObject::Create("list");
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            GameObject::Create("row", list->transform())->AddComponent<Spinner>();
        for (Transform* t : *list->transform())
            Destroy(t->gameObject());
        engine.Step(1.0 / 60.0);
    }
}
BENCHMARK(BM_CreateDestroyChurn)->Unit(benchmark::kMicrosecond);

// Four unshown figures in looping clips with an event now and then, one of them mixing from its last
// clip into the next for a while, as a battle's units stand between turns. Per frame: quiet ones, as
// the battle loop takes them, or whole ones.
void FigureFrames(benchmark::State& state, bool quiet) {
    Engine engine;
    std::string error;
    auto data = SkeletonData::Parse(R"({
        "bones": [{"name": "root"}],
        "animations": [
            {"name": "Idle", "duration": 1.5, "events": [{"name": "step", "time": 0.7}]},
            {"name": "Wait", "duration": 2.0, "events": [{"name": "blink", "time": 1.2}]}
        ],
        "mixes": [{"from": "Idle", "to": "Wait", "duration": 0.5}, {"from": "Wait", "to": "Idle", "duration": 0.5}]
    })",
                                    "bench_figure", &error);
    SkeletonDataLibrary::Ins().Register("bench_figure", data);
    std::vector<SkeletonAnimation*> figures;
    int events = 0;
    for (int i = 0; i < 4; ++i) {
        auto* figure = GameObject::Create("figure")->AddComponent<SkeletonAnimation>();
        figure->skeletonDataName = "bench_figure";
        figure->poseShown = false;
        figure->Initialize();
        figure->state()->Event += [&events](TrackEntry&, const SkeletonEvent&) { ++events; };
        figure->SetAnimation(0, "Idle", true);
        figures.push_back(figure);
    }
    engine.Step(1.0 / 60.0);
    int64_t frames = 0;
    for (auto _ : state) {
        // Now and then one figure changes clip and mixes for a while.
        if (frames % 240 == 0) {
            SkeletonAnimation* f = figures[static_cast<size_t>(frames / 240 % 4)];
            f->SetAnimation(0, f->AnimationName() == "Idle" ? "Wait" : "Idle", true);
        }
        frames += quiet ? engine.StepWhileQuiet(1.0 / 60.0, 1) : (engine.Step(1.0 / 60.0), 1);
    }
    state.counters["events"] = static_cast<double>(events);
}
void BM_FigureQuietFrames(benchmark::State& state) {
    FigureFrames(state, true);
}
void BM_FigureWholeFrames(benchmark::State& state) {
    FigureFrames(state, false);
}
BENCHMARK(BM_FigureQuietFrames);
BENCHMARK(BM_FigureWholeFrames);

}  // namespace
