// Engine: the world (objects, scenes, routines, clock) and the frame loop that drives it.
//
// One Engine is current at a time (Engine::Current()); the Unity-style statics (Time, GameObject::Find,
// Destroy, Scenes) act on it. Tests make a fresh one per case (engine/testing/EngineFixture.h).
//
// A frame (Step) runs, in this order:
//   1. clock advance (frameCount, deltaTime, ...)
//   2. hooks FramePhase::Input            (input, back key)
//   3. hooks FramePhase::Services         (HTTP polling, chat service, platform completions)
//   4. Start of components enabled since the last frame
//   5. Update of every started, active-and-enabled component (in enabling order)
//   6. routines: every wait but WaitForEndOfFrame
//   7. hooks FramePhase::AfterUpdate
//   8. LateUpdate
//   9. hooks FramePhase::Animation        (tweens, skeletons, particles)
//  10. routines: WaitForEndOfFrame
//  11. hooks FramePhase::EndOfFrame
//  12. destruction: due delayed Destroy calls, then everything destroyed this frame
//  13. scene loading: a pending scene load activates here (old scene destroyed, new one built)
// Hooks of one phase run in ascending `order`, then in registration order. A hook may add or remove
// hooks (itself included) while it runs; additions take effect after the current phase.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

class SceneLoader;
class TemplateLibrary;

enum class FramePhase : uint8_t { Input, Services, AfterUpdate, Animation, EndOfFrame };

struct EngineOptions {
    // Where assets live (scenes, templates, resources). Empty: $CLIENT_ASSETS_ROOT, else "./assets".
    std::filesystem::path assetsRoot;
    // Real clock: realtimeSinceStartup is wall time and Tick() measures frame steps.
    bool realClock = false;
    // Name of the scene that exists before any scene is loaded.
    std::string initialSceneName = "Untitled";
};

class Engine {
  public:
    using HookId = uint64_t;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine, or nullptr.
    static Engine* Current() { return current_; }

    // Loop.
    // One frame of `unscaledDt` seconds (the virtual clock's step).
    void Step(double unscaledDt);
    // One frame on the real clock (dt measured since the previous Tick / construction).
    void Tick();
    void StepFrames(int frames, double unscaledDt);
    // Steps up to `frames` frames (at least one), as Step would, until it has stepped one with work in
    // it: the frames before do nothing but advance (no busy hook, Start, destruction, scene load or
    // LateUpdate, no routine to ask or resuming, only Updates that are quiet, see
    // Component::QuietUpdate, and hooks after the Updates only where they are quiet, see
    // SetFrameHookQuiet), and cost only the clock, those quiet Updates and hooks. Returns the frames
    // stepped.
    int StepWhileQuiet(double unscaledDt, int frames);
    // Steps until `seconds` of unscaled time have passed (the last step may be shorter).
    void RunFor(double seconds, double unscaledDt = 1.0 / 60.0);
    // Steps until pred() holds (checked before each frame); false when maxSeconds (unscaled) ran out.
    bool RunUntil(const std::function<bool()>& pred, double maxSeconds, double unscaledDt = 1.0 / 60.0);
    const Clock& clock() const { return clock_; }
    Clock& mutableClock() { return clock_; }

    // Per-frame hooks for services; see the frame order above.
    HookId AddFrameHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveFrameHook(HookId id);
    // An idle hook is not called. A service marks its hook idle while its calls would do nothing and
    // busy again as soon as they would; a hook made busy while its phase runs is called in that phase
    // when its place is still ahead. Saves the frames of a quiet service the call.
    void SetFrameHookIdle(HookId id, bool idle);
    // `quiet` answers, for the frame under way, whether the hook's call would only move values along
    // (firing, starting, ending and destroying nothing): frames that only advance then still call it,
    // in its place after the Updates. Only for hooks after the Updates.
    void SetFrameHookQuiet(HookId id, std::function<bool()> quiet);
    // For a quiet hook: how many frames of the given deltas (scaled, unscaled) from now on its calls are
    // certain to be quiet ones, and `take`, which makes that many of them at once (leaving what they
    // would). Frames that only advance then skip the hook until those frames are over, or until their
    // run ends, and take the calls owed.
    using HookAhead = std::function<long(float delta, float unscaledDelta)>;
    using HookTake = std::function<void(float delta, float unscaledDelta, long calls)>;
    void SetFrameHookDoze(HookId id, HookAhead ahead, HookTake take);

    // Application events, sent to every component of active objects.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Sends OnApplicationQuit (once) and sets quitRequested().
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Routines not owned by any component (tools, services, tests). They stop only by handle or when
    // the engine goes away.
    Coroutine StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const Coroutine& handle);
    size_t runningRoutineCount() const;

    // Destruction (see Object.h): takes effect at the end of the frame, or `delay` scaled seconds later.
    void Destroy(Object* object, float delay = 0.0f);
    // Moves the object's root into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Scenes.
    Scene activeScene() const { return Scene(activeSceneHandle_); }
    Scene dontDestroyOnLoadScene() const { return Scene(kDontDestroyHandle); }
    const std::string& previousSceneName() const { return previousSceneName_; }
    SceneLoader& scenes() { return *scenes_; }
    TemplateLibrary& templates() { return *templates_; }

    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }
    void SetAssetsRoot(std::filesystem::path root) { assetsRoot_ = std::move(root); }

    // Number of live (not yet freed) game objects; for tests and benchmarks.
    size_t objectCount() const { return objectCount_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Scene;
    friend class SceneLoader;
    friend class Coroutine;
    friend class TemplateBuilder;
    friend const detail::WaitContext& detail::Suspend(detail::RoutineTask*, detail::WaitBase*,
                                                      std::coroutine_handle<>);
    friend void detail::SetAwake(detail::RoutineTask*, detail::WaitBase*, bool);

    static constexpr int kDontDestroyHandle = 1;

    struct SceneData {
        int handle;
        std::string name;
        std::vector<GameObject*> roots;
    };
    struct Hook {
        HookId id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
        std::function<bool()> quiet;
        HookAhead ahead;
        HookTake take;
        bool removed = false;
        bool idle = false;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };

    // Objects and components.
    SceneData* FindScene(int handle);
    const SceneData* FindScene(int handle) const;
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);
    void ComponentGoesLive(Component* c);
    void ComponentGoesDead(Component* c);
    void TeardownObject(GameObject* go);
    void TeardownComponent(Component* c);
    void DisableSubtree(GameObject* go);
    void DestroyCallbacks(GameObject* go);
    void FlushDestroyed();
    void DestroyAllNow();
    int NewSceneHandle() { return nextSceneHandle_++; }
    int CreateScene(std::string name);
    void UnloadSceneNow(int handle);

    // Routines.
    Coroutine Start(Component* owner, std::string name, Routine routine);
    void Resume(detail::RoutineTask* t);
    void StopTask(detail::RoutineTask* t);
    void StopOwned(Component* owner, std::string_view name, bool all);
    void RoutinePass(detail::RoutinePass pass);
    void FinishTask(detail::RoutineTask* t);

    // A phase without busy hooks (most of them, most frames) costs the frame no call.
    void RunHooks(FramePhase phase) {
        const auto p = static_cast<size_t>(phase);
        if (busyHooks_[p] != 0 || hooksRemoved_ || !addedHooks_.empty())
            RunPhase(phase);
    }
    void RunPhase(FramePhase phase);
    template <class F>
    void Broadcast(F&& f);

    static inline Engine* current_ = nullptr;

    EngineOptions options_;
    std::filesystem::path assetsRoot_;
    Clock clock_;
    detail::WaitContext waitCtx_{};
    bool inEndOfFrame_ = false;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    Engine* previous_ = nullptr;
    double realStart_ = 0;
    double lastTick_ = 0;

    std::vector<SceneData> scenes_data_;
    int activeSceneHandle_ = 0;
    int nextSceneHandle_ = 2;
    std::string previousSceneName_;
    size_t objectCount_ = 0;

    // Live components in enabling order that give their own Update, and LateUpdate; a component that
    // goes leaves a hole, squeezed out once holes are a good part of the list. updateSlots_ holds every
    // live one; updateList_, which the frame walks, only those whose Update is requested now, by slot
    // and without holes (most slots are widgets that want none, and the frame reads none of them).
    std::vector<Component*> updateList_;
    std::vector<Component*> updateSlots_;
    size_t updateHoles_ = 0;
    std::vector<Component*> lateUpdateList_;
    size_t lateUpdateHoles_ = 0;
    // The clock's advance at the start of a frame (the virtual clock's part).
    static void AdvanceClock(Clock& clock, double dt);
    // The frame after the clock's advance; its Update walk begins at the call `firstUpdate` (the calls
    // before it were made quietly).
    void RunFrame(size_t firstUpdate);
    // StepWhileQuiet's frames, at most `most`: the frames taken as quiet ones (at least one), or
    // -(those + 1) when the frame after them was stepped whole.
    int QuietRun(double dt, int most, double scaledDue, double realDue);
    // A run's Updates: the place in updateList_, the first frame of the run it is called in again, and
    // the quiet steps it slept through and has yet to take.
    struct RunUpdate {
        size_t slot;
        long wake;
        long owed;
    };
    std::vector<RunUpdate> runUpdates_;
    static void Squeeze(std::vector<Component*>& slots, std::vector<Component*>* calls, size_t& holes,
                        int32_t Component::*index);
    std::vector<Component*> startQueue_;

    std::vector<std::shared_ptr<detail::RoutineTask>> tasks_;
    std::vector<detail::TaskGate> gates_;  // beside tasks_, one per task
    // How many gates a frame must read whole (polls, next-frame and end-of-frame waits): with none,
    // the frame may be a quiet one. Every change of a gate goes through SetGate.
    size_t heldGates_ = 0;
    void SetGate(detail::TaskGate& g, detail::Gate to);
    bool tasksDirty_ = false;
    // The lowest slot of a task finished since the list was last squeezed: the ones before it stay.
    size_t firstDone_ = SIZE_MAX;
    // Some task may wait for the end of the frame: without one the end-of-frame pass reads no gate.
    bool endOfFrameWaits_ = false;

    std::vector<Object*> pendingDestroy_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> graveObjects_;
    std::vector<std::unique_ptr<Component>> graveComponents_;

    // Stable addresses: a hook may add or remove hooks (itself included) while it runs.
    std::vector<std::unique_ptr<Hook>> hooks_;
    std::vector<std::unique_ptr<Hook>> addedHooks_;
    HookId nextHookId_ = 1;
    bool runningHooks_ = false;
    bool hooksRemoved_ = false;
    // Where each phase's hooks begin in hooks_ (and end, at the next phase's), set as hooks settle.
    std::array<size_t, 6> phaseStart_{};
    // How many settled hooks of each phase are neither removed nor idle.
    std::array<uint32_t, 5> busyHooks_{};
    // The busy hooks that frames which only advance call, in frame order.
    std::vector<Hook*> quietHooks_;
    // A run's quiet hooks: the first frame of the run it is called in again, and the calls it owes.
    struct RunHook {
        Hook* hook;
        long wake;
        long owed;
    };
    std::vector<RunHook> runHooks_;
    void TakeOwedCalls(RunHook& r, float delta, float unscaledDelta);
    void SettleHooks();

    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<SceneLoader> scenes_;
};

// Unity-style free functions on the current engine.
void Destroy(Object* object, float delay = 0.0f);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
