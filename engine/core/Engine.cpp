/*
 * Runs a world frame by frame: Step advances the clock and RunFrame then runs hooks, Starts,
 * Updates, routines, LateUpdates, end-of-frame waits and destructions in that order.
 * StepWhileQuiet covers stretches of frames in which little can happen through QuietRun, and falls
 * back to RunFrame for the frame where something does. Components keep their own index into the
 * frame lists, so leaving a list writes a null there, and Squeeze later closes the gaps. Routines
 * stand in two parallel vectors, tasks and gates, which share one slot number. Destroy only queues
 * an object; FlushDestroyed runs the callbacks and frees the memory at the end of the frame.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

#include "engine/core/BlockPool.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineClasses.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/TreeVersion.h"

namespace engine {
namespace {

// Monotonic seconds from an arbitrary epoch, so only the difference between two readings means
// anything.
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

using detail::UpdateWalk;
// Head of a chain of the Update walks in progress, linked through `outer`. It is shared by all
// engines, which is why WalkOver picks a walk by the address of its list.
UpdateWalk* innermostWalk = nullptr;

UpdateWalk* WalkOver(const std::vector<Component*>& calls) {
    for (UpdateWalk* w = innermostWalk; w; w = w->outer)
        if (w->calls == &calls)
            return w;
    return nullptr;
}

// `slotOf` reads a component's slot. Puts `c` among the calls in its slot's place, once.
template <class SlotOf>
void AddUpdateCall(std::vector<Component*>& calls, Component* c, int32_t slot, SlotOf slotOf) {
    // `calls` is sorted by slot, so a binary search finds the place. With slots 2, 5, 9 and the
    // walk at slot 5, `next` is 2; inserting slot 3 pushes 9 to index 3, and `next` must become 3
    // or slot 5 would be called twice.
    auto it = std::lower_bound(calls.begin(), calls.end(), slot,
                               [&](const Component* call, int32_t s) { return slotOf(call) < s; });
    if (it != calls.end() && *it == c)
        return;
    calls.insert(it, c);
    // Behind the walk: not called this frame, and the next one to call moved up by one.
    if (UpdateWalk* w = WalkOver(calls); w && slot <= w->slot)
        ++w->next;
}

// The reverse of AddUpdateCall. With slots 2, 5, 9 and the walk at slot 5, `next` is 2; dropping
// slot 5 itself leaves 9 at index 1, so `next` goes down to 1. Otherwise 9 would miss its call
// this frame.
template <class SlotOf>
void DropUpdateCall(std::vector<Component*>& calls, Component* c, int32_t slot, SlotOf slotOf) {
    auto it = std::lower_bound(calls.begin(), calls.end(), slot,
                               [&](const Component* call, int32_t s) { return slotOf(call) < s; });
    if (it == calls.end() || *it != c)
        return;
    calls.erase(it);
    if (UpdateWalk* w = WalkOver(calls); w && slot <= w->slot)
        --w->next;
}

}  // namespace

// ---- routines plumbing ----------------------------------------------------------------------------

namespace detail {

// Records what the routine waits for and copies the rule into its gate, so that RoutinePass can
// judge fixed waits without touching the task or the wait. `leaf` is the innermost coroutine, the
// one Resume must continue.
const WaitContext& Suspend(RoutineTask* task, WaitBase* wait, std::coroutine_handle<> leaf) {
    task->wait = wait;
    task->leaf = leaf;
    Engine* e = task->engine;
    wait->regFrame = e->clock_.frameCount;
    // Two stamps per frame: in frame 7 a wait gets 14 before the end-of-frame part and 15 within
    // it. RoutinePass compares stamps to tell whether an end-of-frame wait may end in this frame.
    wait->regStamp = e->clock_.frameCount * 2 + (e->inEndOfFrame_ ? 1 : 0);
    e->waitCtx_.time = e->clock_.time;
    e->waitCtx_.realtime = e->clock_.realtime;
    // A routine that stopped itself runs on to this wait and ends there: it keeps no gate.
    TaskGate& gate = e->gates_[task->slot];
    e->SetGate(gate, task->done ? Gate::None : wait->gate);
    gate.regFrame = wait->regFrame;
    gate.regStamp = wait->regStamp;
    // RunFrame skips the end-of-frame routine pass unless this flag or tasksDirty_ is set, so a
    // wait that did not raise it could be left standing.
    if (gate.gate == Gate::EndOfFrame)
        e->endOfFrameWaits_ = true;
    // The due time is absolute on the scaled clock: at time 10 a span of 1.5 falls due at 11.5,
    // and a later change of timeScale alters how soon that comes.
    if (wait->gate == Gate::Seconds)
        gate.due = e->clock_.time + wait->span;
    if (wait->gate == Gate::RealSeconds)
        gate.due = e->clock_.realtime + wait->span;
    return e->waitCtx_;
}

// Ignores a call from a wait the task has already left, or for a finished task. It switches only
// between Poll and Asleep, so timed, next-frame and end-of-frame gates are left as they are.
void SetAwake(RoutineTask* task, WaitBase* wait, bool awake) {
    if (!task || task->done || task->wait != wait)
        return;
    TaskGate& gate = task->engine->gates_[task->slot];
    if (gate.gate == Gate::Poll || gate.gate == Gate::Asleep)
        task->engine->SetGate(gate, awake ? Gate::Poll : Gate::Asleep);
}

// Appends the link at the tail of the bell's list; a link that already hangs is not linked a
// second time. The wait is then put to sleep, which takes effect only if it is the task's current
// wait, so Suspend must have run first.
void BellLink::Hang(Bell& b, RoutineTask* t, WaitBase* w) {
    task = t;
    wait = w;
    if (!bell) {
        prev = b.last_;
        next = nullptr;
        (prev ? prev->next : b.first_) = this;
        b.last_ = this;
    }
    bell = &b;
    SetAwake(task, wait, false);
}

// A null `prev` or `next` means the link is at that end of the list, so the bell's own pointer is
// moved instead. On a link that does not hang, it only clears the fields.
void BellLink::Unhang() {
    if (bell) {
        (prev ? prev->next : bell->first_) = next;
        (next ? next->prev : bell->last_) = prev;
    }
    prev = next = nullptr;
    bell = nullptr;
}

}  // namespace detail

// Sleepers are woken first, because nothing could ring for them afterwards. The links are then
// cut, so a later Unhang does not write into a bell that is gone.
Bell::~Bell() {
    Ring();
    for (detail::BellLink* link = first_; link;) {
        detail::BellLink* next = link->next;
        link->bell = nullptr;
        link->prev = link->next = nullptr;
        link = next;
    }
}

// Resumes nothing itself: it sets the gates back to Poll, and a routine pass then asks each wait
// whether it is ready. The links stay hung.
void Bell::Ring() {
    for (detail::BellLink* link = first_; link; link = link->next)
        detail::SetAwake(link->task, link->wait, true);
}

// When a nested routine ends, control goes straight to the coroutine awaiting it, and the task's
// `leaf` moves back to that one. A top-level routine has no continuation, so control returns to
// Engine::Resume, which sees that it is done.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.task)
            p.task->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// A nested routine keeps the exception in its promise, as another coroutine awaits it. A top-level
// one has nobody to hand it to, so the error is logged and the frame loop goes on.
void Routine::promise_type::unhandled_exception() {
    if (continuation) {
        error = std::current_exception();
        return;
    }
    std::string what = "unknown exception";
    try {
        // Rethrows the exception being handled, just to learn its type; one not derived from
        // std::exception keeps the default text.
        throw;
    } catch (const std::exception& ex) {
        what = ex.what();
    } catch (...) {
    }
    std::string name = task && !task->name.empty() ? task->name : std::string("routine");
    Debug::LogError("routine '" + name + "' ended by an exception: " + what);
}

// A handle without a task still has to return a reference, so the empty string is static and
// outlives the call.
const std::string& Coroutine::name() const {
    static const std::string empty;
    return task_ ? task_->name : empty;
}

void Coroutine::Stop() {
    if (task_ && !task_->done)
        task_->engine->StopTask(task_.get());
}

// ---- engine ---------------------------------------------------------------------------------------

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    // Engines stack: the new one becomes current and its destructor puts the previous one and its
    // clock back. They must therefore be destroyed in the reverse order of their construction.
    previous_ = current_;
    current_ = this;
    detail::UseClock(&clock_);
    RegisterEngineClasses(ComponentRegistry::Global());
    RegisterTemplateAssetReader();
    assetsRoot_ = options_.assetsRoot;
    // The option wins, then the environment variable, then "assets" relative to the working
    // directory. A variable that is set but empty counts as unset.
    if (assetsRoot_.empty()) {
        const char* env = std::getenv("CLIENT_ASSETS_ROOT");
        assetsRoot_ = env && *env ? std::filesystem::path(env) : std::filesystem::path("assets");
    }
    // This scene has to exist from the start: AddRoot looks scenes up by handle, and without it
    // DontDestroyOnLoad roots would land in the active scene.
    scenes_data_.push_back(SceneData{kDontDestroyHandle, "DontDestroyOnLoad", {}});
    activeSceneHandle_ = CreateScene(options_.initialSceneName);
    realStart_ = lastTick_ = WallSeconds();
    waitCtx_.pass = detail::RoutinePass::Update;
    templates_ = std::make_unique<TemplateLibrary>(&assetsRoot_);
    scenes_ = std::make_unique<SceneLoader>(*this);
    // The blocks a world before this one freed, in address order for this world's objects.
    detail::PoolTidy();
}

// The order matters: components hear of the quit while they still exist, and OnDestroy callbacks
// run while this engine is still current, so a plain Destroy called there reaches it. The scene
// loader, templates and hooks go only after that.
Engine::~Engine() {
    Quit();
    DestroyAllNow();
    scenes_.reset();
    templates_.reset();
    hooks_.clear();
    addedHooks_.clear();
    current_ = previous_;
    detail::UseClock(previous_ ? &previous_->clock_ : nullptr);
}

void Engine::DestroyAllNow() {
    // Routines first: their frames may hold references to objects.
    for (size_t i = 0; i < tasks_.size(); ++i)
        StopTask(tasks_[i].get());
    delayed_.clear();
    // OnDestroy may create objects; go round until nothing is left.
    for (int round = 0; round < 16; ++round) {
        // The number of rounds is bounded, so an OnDestroy that creates a new object each time
        // cannot keep this going forever.
        bool any = false;
        for (auto& s : scenes_data_) {
            for (GameObject* root : s.roots) {
                Destroy(root);
                any = true;
            }
        }
        if (!any)
            break;
        FlushDestroyed();
    }
    // OnDestroy may also have started routines, so they are stopped once more before the task and
    // gate lists are emptied together.
    for (size_t i = 0; i < tasks_.size(); ++i)
        StopTask(tasks_[i].get());
    tasks_.clear();
    gates_.clear();
    heldGates_ = 0;
    tasksDirty_ = false;
    // SIZE_MAX stands for no finished task; FinishTask lowers it with std::min.
    firstDone_ = SIZE_MAX;
}

// Only deltaTime and time follow the scale: dt 0.02 at timeScale 0.5 adds 0.01 to time and 0.02 to
// unscaledTime and realtime. With timeScale 0 frames still count while time stands.
inline void Engine::AdvanceClock(Clock& clock, double dt) {
    clock.frameCount += 1;
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = dt * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += dt;
    clock.realtime += dt;
}

void Engine::Step(double dt) {
    // A negative step counts as zero, so the clock does not run backwards, but the frame is still
    // run and counted.
    if (dt < 0)
        dt = 0;
    AdvanceClock(clock_, dt);
    if (options_.realClock)
        clock_.realtime = WallSeconds() - realStart_;
    RunFrame(0);
}

// The clock must already stand at this frame. `firstUpdate` is an index into updateList_ where the
// walk begins: 0 for an ordinary frame, higher when QuietRun has already seen to the Updates
// before it.
void Engine::RunFrame(size_t firstUpdate) {
    inEndOfFrame_ = false;

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Services);

    // Start, for components enabled since the last frame. Ones enabled by these Starts wait a frame.
    size_t n = startQueue_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = startQueue_[i];
        if (!c)
            continue;
        // The queue entry and index are cleared before Start runs, so a component that goes dead
        // inside its own Start has no stale index to write through.
        c->startIndex_ = -1;
        startQueue_[i] = nullptr;
        if (c->live_ && !c->started_) {
            // Set before the call: if Start switches the component off and on again,
            // ComponentGoesLive sees it as started and does not queue it a second time.
            c->started_ = true;
            c->Start();
        }
    }
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(n));
    // Entries queued during the loop have moved to the front. If three were queued and a Start
    // added two at 3 and 4, they are now 0 and 1; with the old index, ComponentGoesDead would
    // clear the wrong entry.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        if (startQueue_[i])
            startQueue_[i]->startIndex_ = static_cast<int32_t>(i);
    }

    {
        // A component switched on during the walk is called this frame when its slot is still ahead;
        // one enabled during it (a slot past the end) waits for the next frame.
        UpdateWalk walk{&updateList_, firstUpdate, -1, innermostWalk};
        // From here on, RequestUpdate and ComponentGoesDead find this walk through WalkOver and
        // correct its `next` when they change updateList_.
        innermostWalk = &walk;
        // A destructor restores the outer walk even if an Update throws; innermostWalk would
        // otherwise point at a dead stack object.
        struct Leave {
            UpdateWalk& walk;
            ~Leave() { innermostWalk = walk.outer; }
        } leave{walk};
        const size_t end = updateSlots_.size();
        // Class by class, as the components come in enabling order (Component::UpdateRun).
        while (walk.next < updateList_.size() && updateList_[walk.next]->updateRun_(walk, end)) {
        }
    }
    RoutinePass(detail::RoutinePass::Update);
    RunHooks(FramePhase::AfterUpdate);
    // The count is taken first, so a component enabled by a LateUpdate waits for the next frame.
    // One that goes dead leaves a null rather than shifting the others, and one not yet started is
    // passed over.
    n = lateUpdateList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdateList_[i];
        if (c && c->started_)
            c->LateUpdate();
    }
    RunHooks(FramePhase::Animation);
    // Set before the pass, so a routine resumed in it that waits for the end of frame again gets
    // this pass's own stamp and ends in the next frame. It stays set until the next RunFrame.
    inEndOfFrame_ = true;
    // Without an end-of-frame wait or a finished task to drop, that pass would do nothing.
    if (endOfFrameWaits_ || tasksDirty_)
        RoutinePass(detail::RoutinePass::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame);

    if (!delayed_.empty()) {
        // Compacts in place, keeping the order. The small tolerance absorbs rounding: an entry due
        // at 1.0 is destroyed when the clock reads 0.9999995. Destroy here only adds to
        // pendingDestroy_, so delayed_ does not change under the loop.
        size_t keep = 0;
        for (size_t i = 0; i < delayed_.size(); ++i) {
            // An object destroyed by other means meanwhile leaves nothing to wait for.
            if (!delayed_[i].target)
                continue;
            if (delayed_[i].due > clock_.time + 1e-6) {
                if (keep != i)
                    delayed_[keep] = std::move(delayed_[i]);
                ++keep;
            } else if (Object* o = delayed_[i].target.get()) {
                Destroy(o);
            }
        }
        delayed_.resize(keep);
    }
    FlushDestroyed();
    scenes_->AfterFrame();

    // The calls are sorted by slot, and the slots keep their order.
    Squeeze(updateSlots_, nullptr, updateHoles_, &Component::updateIndex_);
    Squeeze(lateUpdateList_, nullptr, lateUpdateHoles_, &Component::lateUpdateIndex_);
}

// Returns how many frames were taken, at least one if `frames` is positive. It may return before
// `frames` is reached, right after a frame that had to be run whole, so a caller wanting an exact
// number has to loop.
int Engine::StepWhileQuiet(double dt, int frames) {
    if (frames <= 0)
        return 0;
    // What may act in a frame besides the Updates and the timed waits: any of it, and the frame is a
    // whole one. None of it changes in the frames that only advance.
    bool still = dt > 0 && heldGates_ == 0 && !options_.realClock && !hooksRemoved_ && addedHooks_.empty() &&
                 pendingDestroy_.empty() && !tasksDirty_ && !endOfFrameWaits_ && !scenes_->loading();
    // A busy hook before the Updates would run ahead of them; one after them only where it is quiet.
    quietHooks_.clear();
    for (size_t p = 0; still && p < busyHooks_.size(); ++p) {
        if (busyHooks_[p] == 0)
            continue;
        // Hooks of the phases before AfterUpdate have no quiet path, so a single busy one there
        // makes the frame a whole one. Later hooks need a `quiet` test and are gathered for
        // QuietRun.
        still = p >= static_cast<size_t>(FramePhase::AfterUpdate);
        for (size_t i = phaseStart_[p]; still && i < phaseStart_[p + 1]; ++i) {
            Hook* h = hooks_[i].get();
            if (h->removed || h->idle || !h->fn)
                continue;
            still = static_cast<bool>(h->quiet);
            quietHooks_.push_back(h);
        }
    }
    for (size_t i = 0; still && i < startQueue_.size(); ++i)
        still = !startQueue_[i];
    for (size_t i = 0; still && i < lateUpdateList_.size(); ++i)
        still = !lateUpdateList_[i];
    // Of the routines only timed and sleeping waits may stand (no held gate): the frame where a timed
    // one ends is a whole one, and so is the frame where a delayed destruction falls due.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    // The earliest due times, kept apart because scaled and real time advance at different rates.
    // Infinity means nothing is due.
    double scaledDue = kNever, realDue = kNever;
    for (size_t i = 0; still && i < gates_.size(); ++i) {
        const detail::TaskGate& g = gates_[i];
        if (g.gate == detail::Gate::Seconds)
            scaledDue = std::min(scaledDue, g.due);
        else if (g.gate == detail::Gate::RealSeconds)
            realDue = std::min(realDue, g.due);
    }
    // Something may act in this frame, so exactly one ordinary frame is run and the caller can ask
    // again.
    if (!still) {
        Step(dt);
        return 1;
    }
    for (const DelayedDestroy& d : delayed_)
        if (d.target)
            scaledDue = std::min(scaledDue, d.due);
    // A run of zero or more means all its frames were quiet; the loop continues if a change of
    // scale ended it early. A negative run ended in a whole frame: with `done` 3 and run -5, that
    // makes 8 frames, and the state must be judged afresh.
    for (int done = 0;;) {
        const int run = QuietRun(dt, frames - done, scaledDue, realDue);
        if (run < 0)
            return done - run;
        done += run;
        // Quiet frames do not pass through RunFrame, so the flag is set here to what a whole frame
        // leaves behind. Waits registered between frames then get the same stamp either way.
        inEndOfFrame_ = true;
        if (done == frames)
            return done;
    }
}

// Returns the number of quiet frames taken, or minus that number minus one if a whole frame
// followed them.
int Engine::QuietRun(double dt, int most, double scaledDue, double realDue) {
    // Frames of the same deltas while the clock's scale holds.
    const auto scale = clock_.timeScale;
    const auto delta = static_cast<float>(dt * scale);
    const auto unscaledDelta = static_cast<float>(dt);
    // An Update certain to be quiet for two frames or more sleeps through them and takes their steps
    // when it wakes, or when the run ends (it reads nothing another moves); the others are called frame
    // by frame, in the frame's order.
    runUpdates_.clear();
    for (size_t i = 0; i < updateList_.size(); ++i) {
        if (Component* c = updateList_[i]; c->started_) {
            // An answer of 5 gives a wake of 5: frames 0 to 4 are only counted as owed, and the
            // Update is called again in frame 5. An answer below 2 gives wake 0, so it is called
            // from the first frame.
            const long ahead = c->QuietFramesAhead(delta, unscaledDelta);
            runUpdates_.push_back({i, ahead >= 2 ? ahead : 0, 0});
        }
    }
    // So does a hook that dozes.
    runHooks_.clear();
    for (Hook* h : quietHooks_) {
        const long ahead = h->ahead && !h->idle ? h->ahead(delta, unscaledDelta) : 0;
        runHooks_.push_back({h, ahead >= 2 ? ahead : 0, 0});
    }
    long taken = 0;
    // Where the first frame that is not a quiet one goes on whole: at the first Update that would do
    // more than its quiet step, or from the start.
    size_t whole = SIZE_MAX;
    // While every Update sleeps, its frames are owed by all alike: counted once, not by each.
    long firstCall = 0, skipped = 0;
    while (taken < most) {
        // The clock advances before anything is tested, as in Step. If this frame turns out to be
        // a whole one, it is already on the clock and must not be advanced again.
        AdvanceClock(clock_, dt);
        // The tests of the routine pass and of the delayed destruction.
        if (clock_.time + 1e-6 >= scaledDue || clock_.realtime + 1e-6 >= realDue) {
            whole = 0;
            break;
        }
        for (size_t i = 0; whole == SIZE_MAX && i < runHooks_.size(); ++i) {
            RunHook& r = runHooks_[i];
            if (taken < r.wake)
                continue;
            // The hook's owed calls are taken before its quiet test, so that the test reads its
            // state as of the previous frame.
            TakeOwedCalls(r, delta, unscaledDelta);
            if (!r.hook->idle && !r.hook->quiet())
                whole = 0;
        }
        // `firstCall` is the earliest frame in which some Update needs a call. With wakes 4, 6 and
        // 9, frame 0 marks one owed frame each and sets firstCall to 4; frames 1 to 3 only raise
        // `skipped`; frame 4 adds those 3 to each, making 4 owed.
        if (whole == SIZE_MAX && taken < firstCall) {
            ++skipped;
        } else if (whole == SIZE_MAX) {
            if (skipped > 0) {
                for (RunUpdate& u : runUpdates_)
                    u.owed += skipped;
                skipped = 0;
            }
            // Reset to the maximum, as the loop below takes the minimum over all Updates again.
            firstCall = std::numeric_limits<long>::max();
        }
        for (size_t i = 0; whole == SIZE_MAX && skipped == 0 && i < runUpdates_.size(); ++i) {
            RunUpdate& u = runUpdates_[i];
            if (taken < u.wake) {
                ++u.owed;
                firstCall = std::min(firstCall, u.wake);
                continue;
            }
            Component* c = updateList_[u.slot];
            // Owed steps come before this frame's own, so the Update sees the same sequence as if
            // it had been called every frame.
            if (u.owed > 0) {
                c->QuietUpdates(delta, unscaledDelta, u.owed);
                u.owed = 0;
            }
            // A refusal makes the frame a whole one from this Update on. Those before it have had
            // their quiet step or owe it, so RunFrame must not call them again.
            if (!c->QuietUpdate(delta, unscaledDelta)) {
                whole = u.slot;
            } else if (const long ahead = c->QuietFramesAhead(delta, unscaledDelta); ahead >= 2) {
                // After the step in frame 4, an answer of 3 means frames 5, 6 and 7 can be slept
                // through, which gives wake 8.
                u.wake = taken + 1 + ahead;
            }
            // An Update that is awake has a wake in the past, so the next frame is taken as its
            // next call.
            firstCall = std::min(firstCall, std::max(u.wake, taken + 1));
        }
        if (whole != SIZE_MAX)
            break;
        ++taken;
        if (!runHooks_.empty()) {
            // While this is set, adding or removing a hook does not settle the list, so the Hook
            // pointers held in runHooks_ stay valid.
            runningHooks_ = true;
            for (RunHook& r : runHooks_) {
                Hook* h = r.hook;
                // `taken` already counts this frame, hence <= here where the Updates test with <.
                // With wake 5, the calls of the first five frames are owed.
                if (taken <= r.wake) {
                    ++r.owed;
                    continue;
                }
                if (h->idle)
                    continue;
                h->fn();
                if (h->ahead && !h->idle)
                    if (const long ahead = h->ahead(delta, unscaledDelta); ahead >= 2)
                        r.wake = taken + ahead;
            }
            runningHooks_ = false;
            // A hook that changed the clock's scale ends the run after its frame.
            if (std::bit_cast<uint32_t>(clock_.timeScale) != std::bit_cast<uint32_t>(scale))
                break;
        }
    }
    // Debts are paid before returning and also before a whole frame, so hooks and Updates meet
    // RunFrame in the state that frame-by-frame calls would have left.
    for (RunHook& r : runHooks_)
        TakeOwedCalls(r, delta, unscaledDelta);
    // What the sleepers owe: up to the frame stepped whole, its quiet calls (those before `whole`).
    for (RunUpdate& u : runUpdates_)
        if (u.owed + skipped > 0)
            updateList_[u.slot]->QuietUpdates(delta, unscaledDelta, u.owed + skipped);
    if (whole == SIZE_MAX)
        return static_cast<int>(taken);
    // RunFrame and not Step, because the loop has already advanced the clock for this frame.
    RunFrame(whole);
    return -static_cast<int>(taken) - 1;
}

// Makes up for the calls a dozing hook slept through with a single `take`. A debt arises only
// after `ahead` answered 2 or more, so a hook with `ahead` needs `take` too.
void Engine::TakeOwedCalls(RunHook& r, float delta, float unscaledDelta) {
    if (r.owed <= 0)
        return;
    runningHooks_ = true;
    r.hook->take(delta, unscaledDelta, r.owed);
    runningHooks_ = false;
    r.owed = 0;
}

// Keeps a frame list flat: squeezes out holes once they are a good part of it. `calls`, when given,
// is the list the frame walks beside `slots` and moves with it.
void Engine::Squeeze(std::vector<Component*>& slots, std::vector<Component*>* calls, size_t& holes,
                     int32_t Component::*index) {
    // Both limits must be passed: 65 holes in 100 slots are squeezed out, 65 in 200 are left, and
    // 64 are left in a list of any size. Small lists are therefore not compacted again and again.
    if (holes <= 64 || holes * 2 <= slots.size())
        return;
    size_t w = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        Component* c = slots[i];
        if (!c)
            continue;
        // The component's own index must follow its move, since ComponentGoesDead clears the entry
        // it names.
        c->*index = static_cast<int32_t>(w);
        if (calls)
            (*calls)[w] = (*calls)[i];
        slots[w++] = c;
    }
    slots.resize(w);
    if (calls)
        calls->resize(w);
    holes = 0;
}

void Engine::Tick() {
    double now = WallSeconds();
    double dt = now - lastTick_;
    lastTick_ = now;
    Step(dt);
}

// Runs all the frames even after Quit, unlike RunFor and RunUntil, which stop at quitRequested_.
void Engine::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void Engine::RunFor(double seconds, double dt) {
    if (dt <= 0)
        return;
    // Measured in unscaled time, so it ends even when timeScale is 0. The last step is shortened
    // to fit: 1.0 second at 0.3 gives steps of 0.3, 0.3, 0.3 and 0.1. The tolerance avoids one
    // more tiny step left over from rounding.
    double target = clock_.unscaledTime + seconds;
    while (clock_.unscaledTime + 1e-9 < target && !quitRequested_) {
        Step(std::min(dt, target - clock_.unscaledTime));
    }
}

// The predicate is asked before the first step and after each one, ahead of the limit, so success
// in the last frame still counts. Steps are not shortened, so the time may run past the limit by
// less than one dt.
bool Engine::RunUntil(const std::function<bool()>& pred, double maxSeconds, double dt) {
    double limit = clock_.unscaledTime + maxSeconds;
    while (!pred()) {
        if (clock_.unscaledTime + 1e-9 >= limit || quitRequested_ || dt <= 0)
            return false;
        Step(dt);
    }
    return true;
}

// ---- hooks and application events -----------------------------------------------------------------

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::function<void()> fn, int order) {
    HookId id = nextHookId_++;
    addedHooks_.push_back(std::make_unique<Hook>(Hook{id, phase, order, std::move(fn)}));
    // Added from inside a running hook, the new one waits in addedHooks_ until the phase is over,
    // because inserting it now would move the range being walked.
    if (!runningHooks_)
        SettleHooks();
    return id;
}

// Only marks the hook, which is enough for RunPhase to pass it over at once. The object stays
// until the hooks settle, because a hook may remove itself while its own function is running.
void Engine::RemoveFrameHook(HookId id) {
    for (auto* list : {&hooks_, &addedHooks_}) {
        for (auto& h : *list) {
            if (h->id == id)
                h->removed = true;
        }
    }
    hooksRemoved_ = true;
    if (!runningHooks_)
        SettleHooks();
}

// `quiet` tells whether the hook's next call may run within a quiet run. A busy hook without this
// test makes StepWhileQuiet take whole frames.
void Engine::SetFrameHookQuiet(HookId id, std::function<bool()> quiet) {
    for (auto* list : {&hooks_, &addedHooks_}) {
        for (auto& h : *list) {
            if (h->id == id && !h->removed) {
                h->quiet = std::move(quiet);
                return;
            }
        }
    }
}

// `ahead` answers how many coming calls can be put off at the given deltas, and `take` must then
// do the work of that many calls at once. Both are set together, since QuietRun relies on the
// pair.
void Engine::SetFrameHookDoze(HookId id, HookAhead ahead, HookTake take) {
    for (auto* list : {&hooks_, &addedHooks_}) {
        for (auto& h : *list) {
            if (h->id == id && !h->removed) {
                h->ahead = std::move(ahead);
                h->take = std::move(take);
                return;
            }
        }
    }
}

void Engine::SetFrameHookIdle(HookId id, bool idle) {
    for (auto* list : {&hooks_, &addedHooks_}) {
        for (auto& h : *list) {
            // A hook already in the wanted state is skipped, since busyHooks_ must change only on
            // a real flip; a repeated call would otherwise throw the unsigned count off.
            if (h->id != id || h->removed || h->idle == idle)
                continue;
            h->idle = idle;
            // Hooks still to settle are counted as they settle.
            if (list == &hooks_) {
                uint32_t& busy = busyHooks_[static_cast<size_t>(h->phase)];
                busy = idle ? busy - 1 : busy + 1;
            }
            return;
        }
    }
}

// Must not run while a hook does: it frees removed hooks and reorders the list. It then rebuilds
// the phase ranges and busy counts from scratch.
void Engine::SettleHooks() {
    if (hooksRemoved_) {
        std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
        std::erase_if(addedHooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
        hooksRemoved_ = false;
    }
    if (!addedHooks_.empty()) {
        for (auto& h : addedHooks_)
            hooks_.push_back(std::move(h));
        addedHooks_.clear();
        // By phase, then order: a phase's hooks stand together, so a frame reads only its own.
        std::stable_sort(hooks_.begin(), hooks_.end(),
                         [](const std::unique_ptr<Hook>& a, const std::unique_ptr<Hook>& b) {
                             return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
                         });
    }
    // Phase p owns the range from phaseStart_[p] to phaseStart_[p + 1]. If the first three phases
    // hold 2, 0 and 3 hooks, their starts are 0, 2 and 2 and the next is 5; an empty phase has an
    // empty range.
    size_t i = 0;
    for (size_t phase = 0; phase + 1 < phaseStart_.size(); ++phase) {
        phaseStart_[phase] = i;
        while (i < hooks_.size() && static_cast<size_t>(hooks_[i]->phase) == phase)
            ++i;
    }
    phaseStart_.back() = hooks_.size();
    busyHooks_.fill(0);
    for (const auto& h : hooks_)
        if (!h->removed && !h->idle)
            ++busyHooks_[static_cast<size_t>(h->phase)];
}

void Engine::RunPhase(FramePhase phase) {
    const size_t begin = phaseStart_[static_cast<size_t>(phase)];
    const size_t end = phaseStart_[static_cast<size_t>(phase) + 1];
    runningHooks_ = true;
    // Hooks settle only after the phase, so its run stays where it stands.
    for (size_t i = begin; i < end; ++i) {
        Hook& h = *hooks_[i];
        if (!h.removed && !h.idle && h.fn)
            h.fn();
    }
    runningHooks_ = false;
    if (hooksRemoved_ || !addedHooks_.empty())
        SettleHooks();
}

template <class F>
void Engine::Broadcast(F&& f) {
    // The components are gathered before the first callback and held through Ref, so callbacks may
    // change the tree, and a component that is gone by its turn is passed over.
    std::vector<Component*> all;
    for (GameObject* root : GameObject::AllRoots()) {
        auto part = root->GetComponentsInChildren<Component>(false);
        all.insert(all.end(), part.begin(), part.end());
    }
    std::vector<Ref<Component>> refs(all.begin(), all.end());
    for (auto& r : refs) {
        if (Component* c = r.get())
            f(c);
    }
}

void Engine::SendApplicationPause(bool paused) {
    Broadcast([&](Component* c) { c->OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused) {
    Broadcast([&](Component* c) { c->OnApplicationFocus(focused); });
}

void Engine::Quit() {
    quitRequested_ = true;
    if (quitSent_)
        return;
    // Set before the broadcast, so an OnApplicationQuit that calls Quit does not start another,
    // and the destructor's own Quit does not repeat it.
    quitSent_ = true;
    Broadcast([](Component* c) { c->OnApplicationQuit(); });
}

// ---- scenes and roots -----------------------------------------------------------------------------

Engine::SceneData* Engine::FindScene(int handle) {
    // The pointer leads into a vector: creating or unloading a scene may invalidate it, so it must
    // not be kept across calls that can do so.
    for (auto& s : scenes_data_) {
        if (s.handle == handle)
            return &s;
    }
    return nullptr;
}

const Engine::SceneData* Engine::FindScene(int handle) const {
    for (const auto& s : scenes_data_) {
        if (s.handle == handle)
            return &s;
    }
    return nullptr;
}

int Engine::CreateScene(std::string name) {
    int handle = NewSceneHandle();
    scenes_data_.push_back(SceneData{handle, std::move(name), {}});
    return handle;
}

void Engine::AddRoot(GameObject* go) {
    SceneData* s = FindScene(go->sceneHandle_);
    // A root whose scene is no longer there joins the active scene, and its handle is corrected so
    // that RemoveRoot finds it later.
    if (!s) {
        go->sceneHandle_ = activeSceneHandle_;
        s = FindScene(activeSceneHandle_);
    }
    s->roots.push_back(go);
}

void Engine::RemoveRoot(GameObject* go) {
    SceneData* s = FindScene(go->sceneHandle_);
    if (!s)
        return;
    // Searches from the back, so a recently added root is found quickly. std::next(it).base()
    // turns the reverse iterator into a forward one at the same element.
    auto it = std::find(s->roots.rbegin(), s->roots.rend(), go);
    if (it != s->roots.rend())
        s->roots.erase(std::next(it).base());
}

void Engine::UnloadSceneNow(int handle) {
    for (int round = 0; round < 16; ++round) {
        // Looked up afresh each round, because callbacks run by FlushDestroyed may add scenes and
        // move the vector. Further rounds catch roots that OnDestroy created in this scene.
        SceneData* s = FindScene(handle);
        if (!s || s->roots.empty())
            break;
        for (GameObject* root : s->roots)
            Destroy(root);
        FlushDestroyed();
    }
    std::erase_if(scenes_data_, [&](const SceneData& d) { return d.handle == handle; });
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    // Roots are what scenes hold, so the whole tree containing the object is moved, not just the
    // object.
    GameObject* root = object->transform()->root()->gameObject();
    if (root->sceneHandle_ == kDontDestroyHandle)
        return;
    // Must come before the handle changes, because RemoveRoot uses the handle to find the list to
    // remove from.
    RemoveRoot(root);
    root->SetSceneRecursive(kDontDestroyHandle);
    AddRoot(root);
}

// ---- components -----------------------------------------------------------------------------------

void Engine::ComponentGoesLive(Component* c) {
    // The flag and the lists are set before OnEnable, so that a RequestUpdate made there finds a
    // valid slot and takes effect at once.
    c->live_ = true;
    if (c->hasUpdate_) {
        c->updateIndex_ = static_cast<int32_t>(updateSlots_.size());
        updateSlots_.push_back(c);
        // The last slot: the end of the calls.
        if (c->updateRequest_ != Component::UpdateRequest::Off)
            updateList_.push_back(c);
    }
    if (c->hasLateUpdate_) {
        c->lateUpdateIndex_ = static_cast<int32_t>(lateUpdateList_.size());
        lateUpdateList_.push_back(c);
    }
    // Start runs once in a component's life: a started one is not queued again, nor is one that
    // still stands in the queue.
    if (!c->started_ && c->startIndex_ < 0) {
        c->startIndex_ = static_cast<int32_t>(startQueue_.size());
        startQueue_.push_back(c);
    }
    c->OnEnable();
}

void Component::RequestUpdate(bool wanted) {
    if (updateRequest_ == UpdateRequest::Always)
        return;
    // Remembered even while the component is not live: ComponentGoesLive reads it to decide
    // whether the new slot joins the calls.
    updateRequest_ = wanted ? UpdateRequest::On : UpdateRequest::Off;
    // Live: back into its own place, so the frame's order stays the enabling order.
    if (updateIndex_ < 0)
        return;
    std::vector<Component*>& calls = gameObject_->engine_->updateList_;
    auto slotOf = [](const Component* c) { return c->updateIndex_; };
    if (wanted) {
        AddUpdateCall(calls, this, updateIndex_, slotOf);
    } else {
        DropUpdateCall(calls, this, updateIndex_, slotOf);
    }
}

void Engine::ComponentGoesDead(Component* c) {
    c->live_ = false;
    if (c->updateIndex_ >= 0) {
        // Must come before updateIndex_ is reset, since the binary search in DropUpdateCall reads
        // the slots of the listed components.
        if (c->updateRequest_ != Component::UpdateRequest::Off)
            DropUpdateCall(updateList_, c, c->updateIndex_,
                           [](const Component* call) { return call->updateIndex_; });
        // A null keeps the other components' indexes valid, also while a frame walks the lists.
        // The hole count tells Squeeze when to compact.
        updateSlots_[static_cast<size_t>(c->updateIndex_)] = nullptr;
        c->updateIndex_ = -1;
        ++updateHoles_;
    }
    if (c->lateUpdateIndex_ >= 0) {
        lateUpdateList_[static_cast<size_t>(c->lateUpdateIndex_)] = nullptr;
        c->lateUpdateIndex_ = -1;
        ++lateUpdateHoles_;
    }
    if (c->startIndex_ >= 0) {
        startQueue_[static_cast<size_t>(c->startIndex_)] = nullptr;
        c->startIndex_ = -1;
    }
    c->OnDisable();
}

// ---- destruction ----------------------------------------------------------------------------------

void Destroy(Object* object, float delay) {
    // Without a current engine the request is dropped.
    if (Engine* e = Engine::Current())
        e->Destroy(object, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (Engine* e = Engine::Current())
        e->DontDestroyOnLoad(object);
}

void Engine::Destroy(Object* object, float delay) {
    if (!object)
        return;
    // The delay runs on scaled time, and the object is held through a Ref, so it may be destroyed
    // earlier by other means.
    if (delay > 0.0f) {
        delayed_.push_back(DelayedDestroy{Ref<Object>(object), clock_.time + delay});
        return;
    }
    // pendingDestroy_ holds raw pointers, so an object may enter it only once; repeated requests
    // end here.
    if (object->destroyPending_)
        return;
    object->destroyPending_ = true;
    NoteTreeChange();
    pendingDestroy_.push_back(object);
}

void Engine::DisableSubtree(GameObject* go) {
    if (go->activeInHierarchy_) {
        // Cleared before the callbacks, so OnDisable already sees the object as inactive. The
        // loops go by index because callbacks may add components.
        go->activeInHierarchy_ = false;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->live_)
                ComponentGoesDead(c);
        }
    }
    // Runs for inactive objects too, since their components may still own routines. The count
    // spares StopOwned its scan of all tasks.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->routineCount_ > 0)
            StopOwned(c, {}, true);
    }
    for (size_t i = 0; i < go->transform_.children_.size(); ++i)
        DisableSubtree(go->transform_.children_[i]->owner_);
}

void Engine::DestroyCallbacks(GameObject* go) {
    NoteTreeChange();
    // Marked on every object of the subtree, so a child that is also queued in pendingDestroy_ is
    // not torn down a second time.
    go->tornDown_ = true;
    go->destroyPending_ = true;
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        c->destroyPending_ = true;
        // A component that was never awoken gets no OnDestroy. Routines are stopped after the
        // callback, which catches those it started.
        if (c->awoken_)
            c->OnDestroy();
        if (c->routineCount_ > 0)
            StopOwned(c, {}, true);
    }
    for (size_t i = 0; i < go->transform_.children_.size(); ++i)
        DestroyCallbacks(go->transform_.children_[i]->owner_);
}

void Engine::TeardownObject(GameObject* go) {
    if (go->tornDown_)
        return;
    // The whole subtree is disabled before the first OnDestroy, so OnDisable comes before
    // OnDestroy across all its objects.
    DisableSubtree(go);
    DestroyCallbacks(go);
    if (Transform* p = go->transform_.parent_) {
        auto& list = p->children_;
        list.erase(std::find(list.begin(), list.end(), &go->transform_));
        go->transform_.parent_ = nullptr;
    } else {
        RemoveRoot(go);
    }
    // Kept until the flush has run all its callbacks, since a later one may still point to the
    // object. Children are not listed on their own.
    graveObjects_.push_back(go);
}

void Engine::TeardownComponent(Component* c) {
    GameObject* go = c->gameObject_;
    // If the object has been torn down, DestroyCallbacks has already dealt with this component.
    if (!go || go->tornDown_)
        return;
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    if (it == go->components_.end())
        return;
    if (c->live_)
        ComponentGoesDead(c);
    if (c->routineCount_ > 0)
        StopOwned(c, {}, true);
    if (c->awoken_)
        c->OnDestroy();
    if (c->routineCount_ > 0)
        StopOwned(c, {}, true);
    // Find again: OnDestroy may have added components.
    it = std::find_if(go->components_.begin(), go->components_.end(),
                      [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    // Moved rather than freed, so pointers held by callbacks later in the same flush stay valid.
    graveComponents_.push_back(std::move(*it));
    go->components_.erase(it);
}

void Engine::FlushDestroyed() {
    // Most frames destroy nothing: their call costs no more than this test, the work stands apart.
    if (pendingDestroy_.empty() && graveObjects_.empty() && graveComponents_.empty())
        return;
    [this]() __attribute__((noinline)) {
        // Callbacks first for everything (they may destroy more), then free memory.
        for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
            Object* o = pendingDestroy_[i];
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                TeardownObject(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                TeardownComponent(c);
            }
        }
        pendingDestroy_.clear();
        graveComponents_.clear();
        for (GameObject* go : graveObjects_)
            delete go;
        graveObjects_.clear();
    }
    ();
}

// ---- routines -------------------------------------------------------------------------------------

Coroutine Engine::StartRoutine(Routine routine, std::string name) {
    // No owner: the routine is not tied to a component's life and runs until it ends, is stopped
    // through its handle, or the engine goes.
    return Start(nullptr, std::move(name), std::move(routine));
}

void Engine::StopRoutine(const Coroutine& handle) {
    if (handle.task())
        StopTask(handle.task().get());
}

size_t Engine::runningRoutineCount() const {
    size_t n = 0;
    for (const auto& t : tasks_)
        n += t->done ? 0 : 1;
    return n;
}

// Keeps heldGates_ equal to the number of gates that may open in any frame. StepWhileQuiet relies
// on it, so a gate's kind must be changed through here.
void Engine::SetGate(detail::TaskGate& g, detail::Gate to) {
    auto held = [](detail::Gate gate) {
        return gate == detail::Gate::Poll || gate == detail::Gate::NextFrame ||
               gate == detail::Gate::EndOfFrame;
    };
    heldGates_ += held(to);
    heldGates_ -= held(g.gate);
    g.gate = to;
}

Coroutine Engine::Start(Component* owner, std::string name, Routine routine) {
    // An empty or already finished routine makes no task and yields an empty handle.
    if (!routine.valid() || routine.done())
        return {};
    auto task = std::allocate_shared<detail::RoutineTask>(detail::PoolAllocator<detail::RoutineTask>());
    task->engine = this;
    task->owner = owner;
    task->name = std::move(name);
    task->leaf = routine.handle();
    // Must be set before the first resume, since the routine's promise needs its task from then
    // on.
    routine.handle().promise().task = task.get();
    task->top = std::move(routine);
    if (owner)
        ++owner->routineCount_;
    task->slot = tasks_.size();
    tasks_.push_back(task);
    gates_.push_back({});
    // Runs the routine up to its first wait before the caller gets the handle; a routine without
    // waits is already done by then.
    Resume(task.get());
    return Coroutine(std::move(task));
}

void Engine::Resume(detail::RoutineTask* t) {
    t->wait = nullptr;
    SetGate(gates_[t->slot], detail::Gate::None);
    // While set, FinishTask does not destroy the coroutine, which may be the very code calling it.
    // A routine that stops itself is destroyed here, after it has suspended.
    t->running = true;
    t->leaf.resume();
    t->running = false;
    if (t->stopped) {
        t->top.reset();
    } else if (t->top.done()) {
        FinishTask(t);
    }
}

void Engine::FinishTask(detail::RoutineTask* t) {
    // Guards the owner's count, which must go down once per task. The entry stays in tasks_ until
    // RoutinePass compacts, so the other slots keep their meaning.
    if (t->done)
        return;
    t->done = true;
    t->wait = nullptr;
    SetGate(gates_[t->slot], detail::Gate::None);
    if (t->owner)
        --t->owner->routineCount_;
    t->owner = nullptr;
    tasksDirty_ = true;
    firstDone_ = std::min(firstDone_, t->slot);
    if (!t->running)
        t->top.reset();
}

void Engine::StopTask(detail::RoutineTask* t) {
    if (t->done)
        return;
    // Set before FinishTask, so that Resume, if it is on the stack, knows to destroy the coroutine
    // once control returns to it.
    t->stopped = true;
    FinishTask(t);
}

void Engine::StopOwned(Component* owner, std::string_view name, bool all) {
    // Ends as soon as the owner has no routine left, so the remaining tasks are not scanned. With
    // `all` the name is ignored.
    for (size_t i = 0; i < tasks_.size() && owner->routineCount_ > 0; ++i) {
        detail::RoutineTask* t = tasks_[i].get();
        if (t->owner == owner && !t->done && (all || t->name == name))
            StopTask(t);
    }
}

void Engine::RoutinePass(detail::RoutinePass pass) {
    const bool update = pass == detail::RoutinePass::Update;
    const uint64_t frame = clock_.frameCount;
    const uint64_t stamp = frame * 2 + (update ? 0 : 1);
    const double time = clock_.time;
    const double realtime = clock_.realtime;
    waitCtx_.time = time;
    waitCtx_.realtime = realtime;
    // The gates beside the tasks answer for the waits of fixed rules (the same rules as their
    // Ready()); only the other waits are asked. Only end-of-frame waits end in the end-of-frame pass
    // (a poll asked there reads false), so without one it asks nothing.
    size_t n = tasks_.size();
    if (!update) {
        if (!endOfFrameWaits_)
            n = 0;
        // Cleared first and raised again by the waits that remain or register during the pass.
        endOfFrameWaits_ = false;
    }
    for (size_t i = 0; i < n; ++i) {
        // Read only up to the Resume call: a routine may start others there, and gates_ may then
        // grow and move.
        const detail::TaskGate& g = gates_[i];
        bool ready = false;
        switch (g.gate) {
            case detail::Gate::None:
            case detail::Gate::Asleep:
                continue;
            case detail::Gate::NextFrame:
                // A wait registered in frame 7 ends in frame 8 at the earliest. The timed waits
                // below share this test, so even a span of 0 seconds lasts one frame.
                ready = update && frame > g.regFrame;
                break;
            case detail::Gate::EndOfFrame:
                // Registered in the body of frame 7, a wait has stamp 14 and ends in the pass with
                // stamp 15. Registered within that pass it has 15 itself, and ends at 17, in frame
                // 8.
                ready = !update && stamp > g.regStamp;
                // Still waiting (registered in this pass, or a routine pass of another kind).
                if (!ready)
                    endOfFrameWaits_ = true;
                break;
            case detail::Gate::Seconds:
                ready = update && frame > g.regFrame && time + 1e-6 >= g.due;
                break;
            case detail::Gate::RealSeconds:
                ready = update && frame > g.regFrame && realtime + 1e-6 >= g.due;
                break;
            case detail::Gate::Poll:
                waitCtx_.frame = frame;
                waitCtx_.stamp = stamp;
                waitCtx_.pass = pass;
                ready = tasks_[i]->wait->Ready(waitCtx_);
                break;
        }
        if (ready)
            Resume(tasks_[i].get());
    }
    if (tasksDirty_) {
        // Finished tasks are dropped only here, after the loop, as slots must not move while it
        // runs. Entries before firstDone_ stay put: for A, a finished B and C, it starts at 1 and
        // C moves there with its gate and slot number.
        size_t kept = firstDone_;
        for (size_t i = firstDone_; i < tasks_.size(); ++i) {
            if (tasks_[i]->done)
                continue;
            if (kept != i) {
                tasks_[kept] = std::move(tasks_[i]);
                gates_[kept] = gates_[i];
            }
            tasks_[kept]->slot = kept;
            ++kept;
        }
        tasks_.resize(kept);
        gates_.resize(kept);
        tasksDirty_ = false;
        firstDone_ = SIZE_MAX;
    }
}

}  // namespace engine
