// Routines: C++20 coroutines stepped by the frame loop, the way game code waits across frames.
//
//   engine::Routine Popup::Open() {
//       co_await engine::WaitForSeconds{0.5f};           // scaled time
//       co_await engine::WaitUntil([&] { return ready_; });
//       co_await LoadList();                              // nested routine, runs inline
//       co_await request;                                 // anything with bool IsDone() (HTTP, tweens)
//       co_yield nullptr;                                 // one frame, like `co_await NextFrame{}`
//       int rows = co_await CountRows();                  // Task<int>: a nested routine with a value
//   }
//   StartCoroutine(Open());  // or StartCoroutine("Open", Open()) to stop it by name later
//
// Contract:
// - A Routine is lazy: nothing runs until it is started (Component::StartCoroutine or
//   Engine::StartRoutine), which runs it at once up to its first wait. It then resumes at most once per
//   routine pass: after the components' Update (every wait but the end-of-frame one) and at the end of
//   the frame (WaitForEndOfFrame only).
// - A wait registered in frame N resumes in frame N+1 at the earliest (WaitForEndOfFrame: at the end of
//   frame N when registered before it). WaitUntil/WaitWhile/IsDone-style waits that already hold when
//   awaited do not suspend. WaitForSeconds(0) still waits one frame. Awaiting a started routine's
//   handle resumes in the pass where it ended when it ended earlier in that pass, else the next one.
// - Awaiting a Routine runs it inline as a nested routine; an exception it throws propagates to the
//   awaiting routine. An exception that leaves a started routine is logged and ends that routine only.
// - Stopping (by handle, by name, all of a component, or the owner's object becoming inactive or being
//   destroyed) destroys the coroutine frames, nested ones included, so code after the pending wait never
//   runs. A routine that stops itself runs on to its next wait and ends there.
// - Wait objects may be reused: each co_await of a WaitForSeconds lvalue measures from that moment.
// - A lambda's captures live in the lambda object, not in the coroutine frame: a capturing lambda
//   routine must outlive the routine; prefer a captureless lambda taking parameters (copied into
//   the frame) or a member function.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"

namespace engine {

class Component;
class Engine;
class Routine;

namespace detail {

enum class RoutinePass : uint8_t { Update, EndOfFrame };

// What a wait can look at when it is polled.
struct WaitContext {
    uint64_t frame;
    uint64_t stamp;  // 2*frame before the end-of-frame pass, 2*frame+1 from it on
    RoutinePass pass;
    double time;      // scaled seconds since start
    double realtime;  // unscaled seconds since start
};

// How the routine pass tells a wait is over without calling it: the waits of fixed rules say which
// they follow; any other wait is asked through Ready() each pass, but one that is Asleep is not asked
// until whatever it waits for wakes it (SetAwake).
enum class Gate : uint8_t { None, Poll, NextFrame, EndOfFrame, Seconds, RealSeconds, Asleep };

// A pending wait; lives inside the waiting coroutine's frame while it is suspended.
struct WaitBase {
    virtual ~WaitBase() = default;
    virtual bool Ready(const WaitContext& ctx) = 0;
    uint64_t regFrame = 0;
    uint64_t regStamp = 0;
    Gate gate = Gate::Poll;
    double span = 0;  // Seconds and RealSeconds: how long from registration
};

// A task's wait as the routine pass reads it, kept in a list beside the tasks.
struct TaskGate {
    Gate gate = Gate::None;
    uint64_t regFrame = 0;
    uint64_t regStamp = 0;
    double due = 0;  // Seconds: scaled time; RealSeconds: unscaled time
};

struct RoutineTask;

// Registers `wait` as what `task` now waits for and records the time of registration.
const WaitContext& Suspend(RoutineTask* task, WaitBase* wait, std::coroutine_handle<> leaf);
// For a wait that sleeps: whether the routine pass asks its Ready() (awake) or passes it by. No effect
// unless `task` is still waiting on `wait`.
void SetAwake(RoutineTask* task, WaitBase* wait, bool awake);

struct PromiseBase {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, when nested
    std::exception_ptr error;
};

template <class T>
concept Awaiter = requires(T& t) {
    { t.await_ready() } -> std::convertible_to<bool>;
    t.await_resume();
};
template <class T>
concept HasMemberCoAwait = requires(T&& t) {
    std::forward<T>(t).operator co_await();
};
template <class T>
concept HasIsDone = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};
template <class T>
concept PointsToIsDone = requires(const T& t) {
    { t->IsDone() } -> std::convertible_to<bool>;
};

}  // namespace detail

// Polled-predicate wait; the base of WaitUntil, WaitWhile and the IsDone adapter.
template <class F, bool Until>
struct PredicateWait : detail::WaitBase {
    explicit PredicateWait(F f) : pred(std::move(f)) {}
    bool await_ready() { return static_cast<bool>(pred()) == Until; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().task, this, h);
    }
    void await_resume() const noexcept {}
    bool Ready(const detail::WaitContext& ctx) override {
        return ctx.pass == detail::RoutinePass::Update && ctx.frame > regFrame &&
               static_cast<bool>(pred()) == Until;
    }
    F pred;
};

// Resumes on the first frame (after this one) where pred() is true.
template <class F>
struct WaitUntil : PredicateWait<F, true> {
    explicit WaitUntil(F f) : PredicateWait<F, true>(std::move(f)) {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

// Resumes on the first frame (after this one) where pred() is false.
template <class F>
struct WaitWhile : PredicateWait<F, false> {
    explicit WaitWhile(F f) : PredicateWait<F, false>(std::move(f)) {}
};
template <class F>
WaitWhile(F) -> WaitWhile<F>;

// What a wait that sleeps until it is rung (WaitUntil / WaitWhile given a Bell) may be woken by. Whoever
// changes what such a wait reads rings the bell; each wait hung on it is then asked again from the next
// routine pass on (this one's when its place is still ahead), and sleeps again when it reads no end. The
// waits end in the same frames as their polled forms, without being asked in between. A bell that goes
// rings, so a wait on its owner's life still ends.
namespace detail {
struct BellLink;
}

class Bell {
  public:
    Bell() = default;
    Bell(const Bell&) = delete;
    Bell& operator=(const Bell&) = delete;
    ~Bell();
    void Ring();

  private:
    friend struct detail::BellLink;
    // The waits hung on it, in the order they hung: the links themselves (no list to grow).
    detail::BellLink* first_ = nullptr;
    detail::BellLink* last_ = nullptr;
};

namespace detail {

// A suspended wait's place on a bell.
struct BellLink {
    BellLink() = default;
    // A copy (the compiler may await one) hangs on nothing.
    BellLink(const BellLink&) {}
    BellLink& operator=(const BellLink&) = delete;
    ~BellLink() { Unhang(); }
    // Registers the wait of `task` on `bell`, asleep (it has just read no end).
    void Hang(Bell& bell, RoutineTask* task, WaitBase* wait);
    void Unhang();
    Bell* bell = nullptr;
    RoutineTask* task = nullptr;
    WaitBase* wait = nullptr;
    BellLink* prev = nullptr;
    BellLink* next = nullptr;
};

}  // namespace detail

// WaitUntil / WaitWhile asked only after `bell` rang; the base of WaitUntilRung and WaitWhileRung.
template <class F, bool Until>
struct RungPredicateWait : PredicateWait<F, Until> {
    RungPredicateWait(Bell& b, F f) : PredicateWait<F, Until>(std::move(f)), bell(&b) {}
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().task, this, h);
        link.Hang(*bell, h.promise().task, this);
    }
    void await_resume() { link.Unhang(); }
    bool Ready(const detail::WaitContext& ctx) override {
        if (ctx.pass != detail::RoutinePass::Update || ctx.frame <= this->regFrame)
            return false;
        if (static_cast<bool>(this->pred()) == Until)
            return true;
        detail::SetAwake(link.task, this, false);
        return false;
    }
    Bell* bell;
    detail::BellLink link;
};

// Resumes on the first frame (after this one) where pred() is true; asked only after `bell` rang.
template <class F>
struct WaitUntilRung : RungPredicateWait<F, true> {
    WaitUntilRung(Bell& bell, F f) : RungPredicateWait<F, true>(bell, std::move(f)) {}
};
template <class F>
WaitUntilRung(Bell&, F) -> WaitUntilRung<F>;

// Resumes on the first frame (after this one) where pred() is false; asked only after `bell` rang.
template <class F>
struct WaitWhileRung : RungPredicateWait<F, false> {
    WaitWhileRung(Bell& bell, F f) : RungPredicateWait<F, false>(bell, std::move(f)) {}
};
template <class F>
WaitWhileRung(Bell&, F) -> WaitWhileRung<F>;

// A value whose every write rings its bell, read and written as the plain value is: a wait on it hangs
// on bell() and sleeps until the value is written (or its owner goes).
template <class T>
class Rung {
  public:
    Rung(T value = T{}) : value_(value) {}
    Rung(const Rung&) = delete;
    Rung& operator=(const Rung&) = delete;
    Rung& operator=(T value) {
        value_ = value;
        bell_.Ring();
        return *this;
    }
    operator T() const { return value_; }
    Bell& bell() { return bell_; }

  private:
    T value_;
    Bell bell_;
};

// Resumes in the next frame's routine pass.
struct NextFrame : detail::WaitBase {
    NextFrame() { gate = detail::Gate::NextFrame; }
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().task, this, h);
    }
    void await_resume() const noexcept {}
    bool Ready(const detail::WaitContext& ctx) override {
        return ctx.pass == detail::RoutinePass::Update && ctx.frame > regFrame;
    }
};

// Resumes at the end of this frame (after late update and animation), or of the next one when
// awaited from the end-of-frame pass itself.
struct WaitForEndOfFrame : detail::WaitBase {
    WaitForEndOfFrame() { gate = detail::Gate::EndOfFrame; }
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::Suspend(h.promise().task, this, h);
    }
    void await_resume() const noexcept {}
    bool Ready(const detail::WaitContext& ctx) override {
        return ctx.pass == detail::RoutinePass::EndOfFrame && ctx.stamp > regStamp;
    }
};

// Scaled seconds (Time::deltaTime sums); frozen while the time scale is 0.
struct WaitForSeconds : detail::WaitBase {
    explicit WaitForSeconds(float s) : seconds(s) { gate = detail::Gate::Seconds; }
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        span = seconds;
        deadline = detail::Suspend(h.promise().task, this, h).time + seconds;
    }
    void await_resume() const noexcept {}
    bool Ready(const detail::WaitContext& ctx) override {
        return ctx.pass == detail::RoutinePass::Update && ctx.frame > regFrame && ctx.time + 1e-6 >= deadline;
    }
    float seconds;
    double deadline = 0;
};

// Unscaled (real or virtual-clock) seconds, independent of the time scale.
struct WaitForSecondsRealtime : detail::WaitBase {
    explicit WaitForSecondsRealtime(float s) : seconds(s) { gate = detail::Gate::RealSeconds; }
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        span = seconds;
        deadline = detail::Suspend(h.promise().task, this, h).realtime + seconds;
    }
    void await_resume() const noexcept {}
    bool Ready(const detail::WaitContext& ctx) override {
        return ctx.pass == detail::RoutinePass::Update && ctx.frame > regFrame &&
               ctx.realtime + 1e-6 >= deadline;
    }
    float seconds;
    double deadline = 0;
};

namespace detail {

// What every routine-like promise accepts after co_await / co_yield. Routine frames come from the
// engine's block pool, so the frames a routine pass resumes lie side by side.
struct RoutinePromise : PromiseBase {
    // A frame's size need not be a multiple of its alignment: its blocks are a multiple of 16.
    static void* operator new(std::size_t size) { return PoolTake((size + 15) & ~std::size_t{15}); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        PoolGive(frame, (size + 15) & ~std::size_t{15});
    }

    template <class A>
    decltype(auto) await_transform(A&& a) {
        using T = std::remove_cvref_t<A>;
        if constexpr (Awaiter<T> || HasMemberCoAwait<A>) {
            return std::forward<A>(a);
        } else if constexpr (HasIsDone<T>) {
            const T* p = &a;
            return WaitUntil([p] { return p->IsDone(); });
        } else if constexpr (PointsToIsDone<T>) {
            const T* p = &a;
            return WaitUntil([p] { return (*p)->IsDone(); });
        } else {
            static_assert(sizeof(T) == 0, "not awaitable in a routine");
        }
    }
    NextFrame yield_value(std::nullptr_t) { return {}; }
    template <class A>
    decltype(auto) yield_value(A&& a) {
        return await_transform(std::forward<A>(a));
    }
};

}  // namespace detail

// A lazily started coroutine. Owns its frame until it is started (then the engine owns it).
class Routine {
  public:
    struct promise_type : detail::RoutinePromise {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, nullptr);
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    void reset() {
        if (h_)
            std::exchange(h_, nullptr).destroy();
    }

    // Awaiting a routine runs it inline, as part of the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error)
                std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() && { return {h_}; }

  private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {

struct RoutineTask {
    Routine top;
    std::coroutine_handle<> leaf;
    WaitBase* wait = nullptr;
    size_t slot = 0;  // where the task and its gate stand in the engine's lists
    Component* owner = nullptr;
    Engine* engine = nullptr;
    std::string name;
    bool done = false;
    bool stopped = false;
    bool running = false;
};

}  // namespace detail

// A routine that produces a value; it runs only when awaited from another routine (inline, like a
// nested Routine): `int n = co_await CountRows();`. Exceptions propagate to the awaiting routine.
template <class T>
class Task {
  public:
    struct promise_type : detail::RoutinePromise {
        std::optional<T> value;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    if (p.task)
                        p.task->leaf = p.continuation;
                    return p.continuation;
                }
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        template <class U>
        void return_value(U&& v) {
            value.emplace(std::forward<U>(v));
        }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (h_)
            h_.destroy();
    }

    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            return child;
        }
        T await_resume() {
            auto& p = child.promise();
            if (p.error)
                std::rethrow_exception(p.error);
            return std::move(*p.value);
        }
    };
    Awaiter operator co_await() && { return {h_}; }

  private:
    explicit Task(Handle h) : h_(h) {}
    Handle h_;
};

// Handle of a started routine (what StartCoroutine returns). Empty when nothing was started.
// Awaitable: `co_await handle;` resumes once that routine has finished or been stopped.
class Coroutine {
  public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineTask> t) : task_(std::move(t)) {}

    bool valid() const { return static_cast<bool>(task_); }
    explicit operator bool() const { return valid(); }
    // Finished, stopped, or never started.
    bool IsDone() const { return !task_ || task_->done; }
    bool IsRunning() const { return !IsDone(); }
    const std::string& name() const;
    void Stop();

    friend bool operator==(const Coroutine& a, const Coroutine& b) { return a.task_ == b.task_; }
    const std::shared_ptr<detail::RoutineTask>& task() const { return task_; }

  private:
    std::shared_ptr<detail::RoutineTask> task_;
};

}  // namespace engine
