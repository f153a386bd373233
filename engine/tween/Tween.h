// Library-style tweens: a Tween runs on its own clock (scaled or unscaled), after an optional delay, for a
// duration and a number of loops (restart, yoyo or incremental), and reports start, update, loop, complete
// and kill through callbacks. A Tweener<T> drives one value through a getter and a setter; a Sequence
// (Sequence.h) drives other tweens on a shared timeline.
//
// Life: a tween is made by a factory (Tweens::To, the shortcuts in TweenShortcuts.h), held by the
// TweenManager and by whoever keeps its pointer; it starts on the next manager update, captures its start
// value when its delay has run out, and is killed (and dropped by the manager) when it completes unless
// auto-kill is off. A killed tween keeps its object in whatever state it reached.
#pragma once

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

class Sequence;
class TweenManager;

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- options (chainable; take effect before the tween starts unless noted) ---
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& SetEase(AnimationCurve curve);  // the curve maps normalised time to the eased factor
    // loops: -1 for endless; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on unscaled (real) time, so it keeps running while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // The end value is added to the start value captured when the tween starts.
    Tween& SetRelative(bool relative = true);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(std::string id);
    Tween& SetId(int id);
    // The object the tween belongs to, for Tweens::Kill(target) and friends.
    Tween& SetTarget(const void* target);
    // Ties the tween to an object: once the object is destroyed the tween is killed and no longer moves,
    // also inside a sequence, where only that tween stops and the rest of the timeline plays on.
    Tween& SetLink(Object* owner);
    // Turns the tween into a "from" tween: the object jumps now to the given value (added to its current
    // value when relative) and tweens back to where it was. Only for value tweeners; ignored otherwise.
    Tween& From(bool relative = false);

    Tween& OnStart(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnStepComplete(Callback cb);  // at the end of every loop
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);
    Tween& OnWaypoint(std::function<void(int)> cb);  // path tweens only

    // --- control ---
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start (start values kept) and playing; `includeDelay` runs the delay again.
    void Restart(bool includeDelay = true);
    // Stops the tween where it is (or at its end when `complete`); the manager drops it.
    void Kill(bool complete = false);
    // Jumps to the end; with callbacks fires what the jump passes (start, loops, complete). An endless
    // tween ends at the end of its current loop. Auto-kill applies as for a natural end.
    void Complete(bool withCallbacks = true);
    // Moves to `seconds` of elapsed time (delay excluded, loops included) without callbacks.
    void Goto(float seconds, bool andPlay = false);

    // --- state ---
    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return playing_ && !killed_ && !complete_; }
    bool IsComplete() const { return complete_; }
    // Complete or killed: what a routine waiting for the tween waits for.
    bool IsDone() const { return complete_ || killed_; }
    bool IsStarted() const { return started_; }
    bool IsUnscaled() const { return unscaled_; }
    float Delay() const { return delay_; }
    float Duration(bool includeLoops = true) const;
    float Elapsed() const { return static_cast<float>(position_); }
    int Loops() const { return loops_; }
    int CompletedLoops() const { return completedLoops_; }
    LoopType GetLoopType() const { return loopType_; }
    const void* Target() const { return target_; }
    const std::string& StringId() const { return stringId_; }
    std::optional<int> IntId() const { return intId_; }
    bool IsInSequence() const { return sequence_ != nullptr; }
    // Linked and the object is gone.
    bool LinkLost() const { return linked_ && !link_; }

    // What a routine awaits: `co_await tween->WaitForCompletion();` resumes once the tween is done.
    struct Wait {
        std::shared_ptr<const Tween> tween;
        bool IsDone() const { return !tween || tween->IsDone(); }
    };
    Wait WaitForCompletion() const { return Wait{shared_from_this()}; }
    // Rung as the tween becomes done: a routine waits on it with WaitUntilRung, asleep meanwhile.
    Bell& doneBell() { return doneBell_; }

    // Its moves only write the value (a transform's position, nothing that fires): a frame that only
    // advances may take its steps.
    Tween& SetAppliesQuietly() {
        appliesQuietly_ = true;
        return *this;
    }
    // Each move writes one value of the target whole, the same value as every other tween marked with
    // `what` on that target: of two such moves one right after the other, the second's write is all
    // that is seen (a sequence of moves of one transform skips the first).
    Tween& SetWrites(const void* what) {
        Unchain();
        writes_ = what;
        return *this;
    }

  protected:
    explicit Tween(float duration);

    // Captures start values; called once, when the delay has run out.
    virtual void Startup() {}
    // Applies the state at `local` seconds into loop `loop` (0-based).
    virtual void Apply(int loop, double local, bool callbacks) = 0;
    virtual void MakeFrom(bool /*relative*/) {}
    // Eased factor for normalised time x.
    float EaseAt(float x) const { return curve_ ? curve_->Evaluate(x) : EaseValue(ease_, x, overshoot_); }

    double LoopDuration() const { return duration_; }
    // Elapsed time at the end of the last loop (infinite when endless).
    double FullDuration() const {
        if (loops_ < 0)
            return duration_ > 0.0f ? std::numeric_limits<double>::infinity() : 0.0;
        return static_cast<double>(duration_) * loops_;
    }

    // Moves to `t` seconds after the delay; fires callbacks when asked. Every move comes through here (the
    // manager's step, a sequence's move, complete, goto, restart): a tween whose object is gone is killed
    // before it can touch the object.
    // `apply` false: everything but the write of the value, which the caller knows is overwritten at
    // once.
    void GotoElapsed(double t, bool callbacks, bool apply = true) {
        if (LinkLost()) {
            MarkKilled();
            return;
        }
        // A sequence moves its tweens this way every frame, mostly inside one loop of a started one.
        if (started_ && loops_ == 1 && t >= 0.0 && t < duration_) {
            position_ = t;
            completedLoops_ = 0;
            if (apply)
                Apply(0, t, callbacks);
            if (killed_)
                return;
            if (callbacks && onUpdate_)
                onUpdate_();
            if (!killed_)
                complete_ = false;
            return;
        }
        Seek(t, callbacks, apply);
    }

  private:
    friend class Sequence;
    friend class TweenManager;

    // Fires on-kill once and marks the tween for the manager to drop.
    void MarkKilled();
    // Whether Update(dt) would only move the tween along, firing, starting and ending nothing.
    bool StepIsQuiet(float dt) const {
        if (killed_ || !playing_ || complete_)
            return true;
        if (delayLeft_ > 0.0f)
            return delayLeft_ - dt > 0.0f;
        const double t = position_ + dt;
        return appliesQuietly_ && !onUpdate_ && started_ && loops_ == 1 && t >= 0.0 && t < duration_;
    }
    // How many steps of dt from now StepIsQuiet is certain to hold for, one after the other (with a
    // margin for the rounding of the summed times); and `steps` of them (at most that many) taken at
    // once: the same arithmetic step by step, the value applied once, where the last step leaves it.
    long QuietStepsAhead(float dt) const;
    void TakeQuietSteps(float dt, long steps);
    // The manager's step, once a frame, of a tween it holds active and outside a sequence with its link
    // already checked: advances by dt seconds of the clock this tween runs on. Defined in Sequence.h,
    // where a chained sequence's own step is known.
    void Update(float dt);
    // A nested tween changed what its sequence's chained step relies on (see Sequence::Ride).
    void Unchain();
    // GotoElapsed with the link known to hold.
    void Seek(double t, bool callbacks, bool apply = true);
    // Whether a move of this tween, right after one of `earlier` and with nothing between them that
    // could read the value, overwrites all `earlier` wrote: both write the same value of one target,
    // and `earlier` fires nothing on that move.
    bool Overwrites(const Tween& earlier, bool callbacks) const {
        return writes_ && writes_ == earlier.writes_ && target_ == earlier.target_ && started_ && !killed_ &&
               !LinkLost() &&
               (!callbacks || (!earlier.onUpdate_ && !earlier.onStepComplete_ && !earlier.onComplete_ &&
                               !earlier.onStart_));
    }

    // What every step reads comes first, in as few cache lines as it fits (on-update included): a
    // battle's tweens are touched a few at a time between much other work.
    double position_ = 0.0;         // elapsed seconds after the delay, loops included
    Sequence* sequence_ = nullptr;  // owning sequence, when nested
    Ref<Object> link_;

  protected:
    std::unique_ptr<AnimationCurve> curve_;
    float duration_ = 0.0f;
    float delayLeft_ = 0.0f;
    float overshoot_ = kDefaultOvershoot;
    Ease ease_ = Ease::Unset;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;
    bool unscaled_ = false;
    bool autoKill_ = true;

  private:
    int completedLoops_ = 0;
    bool linked_ = false;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    // A looping sequence whose frames the driver may take through Sequence::Ride.
    bool chained_ = false;

  protected:
    Callback onUpdate_, onStepComplete_, onComplete_, onStart_, onKill_;
    std::function<void(int)> onWaypoint_;
    float delay_ = 0.0f;
    bool relative_ = false;
    bool appliesQuietly_ = false;

  private:
    const void* target_ = nullptr;
    const void* writes_ = nullptr;
    Bell doneBell_;
    std::string stringId_;
    std::optional<int> intId_;
};

inline long Tween::QuietStepsAhead(float dt) const {
    constexpr long kMost = 1L << 20;
    if (killed_ || !playing_ || complete_ || dt <= 0.0f)
        return StepIsQuiet(dt) ? kMost : 0;
    // Two steps short of the limit: the steps' own sums round however they do.
    auto below = [dt](double room) {
        const double steps = std::floor(room / static_cast<double>(dt)) - 2.0;
        return steps <= 0.0 ? 0L : steps >= static_cast<double>(kMost) ? kMost : static_cast<long>(steps);
    };
    if (delayLeft_ > 0.0f)
        return below(static_cast<double>(delayLeft_));
    if (!appliesQuietly_ || onUpdate_ || !started_ || loops_ != 1 || position_ < 0.0)
        return 0;
    return below(static_cast<double>(duration_) - position_);
}

inline void Tween::TakeQuietSteps(float dt, long steps) {
    if (killed_ || !playing_ || complete_ || steps <= 0)
        return;
    if (delayLeft_ > 0.0f) {
        for (long s = 0; s < steps; ++s)
            delayLeft_ -= dt;
        return;
    }
    double t = position_;
    for (long s = 0; s < steps; ++s)
        t = t + dt;
    position_ = t;
    completedLoops_ = 0;
    Apply(0, t, true);
    complete_ = false;
}

using TweenPtr = std::shared_ptr<Tween>;

// A new tween (with its count) in a block of the engine's pool: a battle makes and drops them by the dozen.
template <class T, class... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
    return std::allocate_shared<T>(detail::PoolAllocator<T>(), std::forward<Args>(args)...);
}

// How a tweener combines values. The default suits float and the vector and colour types (operators
// + - and * float); specialisations cover int and anything without those operators.
template <class T>
struct TweenTraits {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Times(const T& v, int n) { return v * static_cast<float>(n); }
};

template <>
struct TweenTraits<int> {
    // Rounds half to even, as the library the game was written for does for int tweens.
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::nearbyint(static_cast<double>(a) + static_cast<double>(b - a) * t));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Times(int v, int n) { return v * n; }
};

// Drives one value of type T from its start (read through the getter when the tween starts) to an end.
template <class T>
class Tweener : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Adjusts start/end once they are known (rotation the short way); told whether the tween is relative.
    using Adjust = void (*)(T& start, T& end, bool relative);

    Tweener(Getter getter, Setter setter, T end, float duration)
        : Tween(duration),
          setter_(std::move(setter)),
          end_(end),
          getter_(std::move(getter)),
          endInput_(end) {}

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }
    // Sets the start value explicitly (no getter read at start-up).
    Tweener& ChangeStartValue(T start) {
        start_ = start;
        startFixed_ = true;
        return *this;
    }
    void SetAdjust(Adjust adjust) { adjust_ = adjust; }

  protected:
    void Startup() override {
        if (!fromDone_) {
            if (!startFixed_)
                start_ = getter_();
            end_ = relative_ ? TweenTraits<T>::Add(start_, endInput_) : endInput_;
        }
        if (adjust_)
            adjust_(start_, end_, relative_);
    }
    void Apply(int loop, double local, bool) override {
        float x = duration_ > 0.0f ? static_cast<float>(local / duration_) : 1.0f;
        if (loopType_ == LoopType::Yoyo && (loop & 1))
            x = 1.0f - x;
        float e = EaseAt(x);
        if (loopType_ == LoopType::Incremental && loop > 0) {
            T change = TweenTraits<T>::Sub(end_, start_);
            T a = TweenTraits<T>::Add(start_, TweenTraits<T>::Times(change, loop));
            setter_(TweenTraits<T>::Lerp(a, TweenTraits<T>::Add(a, change), e));
        } else {
            setter_(TweenTraits<T>::Lerp(start_, end_, e));
        }
    }
    void MakeFrom(bool relative) override {
        if (IsStarted())
            return;
        T current = getter_();
        start_ = relative ? TweenTraits<T>::Add(current, endInput_) : endInput_;
        end_ = current;
        fromDone_ = true;
        setter_(start_);
    }

    // What a step reads first.
    Setter setter_;
    T start_{};
    T end_;
    Getter getter_;
    T endInput_;
    Adjust adjust_ = nullptr;
    bool fromDone_ = false;
    bool startFixed_ = false;
};

// Drives a value along straight segments through waypoints at constant speed. On-waypoint receives the
// index of the point just reached: 0 is the start position, k the k-th given waypoint.
template <class T>
class PathTweener : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Distance = float (*)(const T& a, const T& b);

    PathTweener(Getter getter, Setter setter, std::vector<T> waypoints, float duration, Distance distance)
        : Tween(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          input_(std::move(waypoints)),
          distance_(distance) {}

    const std::vector<T>& Points() const { return points_; }

  protected:
    void Startup() override {
        T start = getter_();
        points_.clear();
        points_.push_back(start);
        for (const T& p : input_)
            points_.push_back(relative_ ? TweenTraits<T>::Add(start, p) : p);
        lengths_.assign(points_.size(), 0.0f);
        for (size_t i = 1; i < points_.size(); ++i)
            lengths_[i] = lengths_[i - 1] + distance_(points_[i - 1], points_[i]);
    }
    void Apply(int loop, double local, bool callbacks) override {
        if (points_.empty())
            return;
        float x = duration_ > 0.0f ? static_cast<float>(local / duration_) : 1.0f;
        bool back = loopType_ == LoopType::Yoyo && (loop & 1);
        if (back)
            x = 1.0f - x;
        float total = lengths_.back();
        float d = EaseAt(x) * total;
        size_t seg = 1;
        while (seg + 1 < points_.size() && lengths_[seg] < d)
            ++seg;
        if (points_.size() == 1) {
            setter_(points_[0]);
        } else {
            float segLen = lengths_[seg] - lengths_[seg - 1];
            float u = segLen > 0.0f ? (d - lengths_[seg - 1]) / segLen : 1.0f;
            u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
            setter_(TweenTraits<T>::Lerp(points_[seg - 1], points_[seg], u));
        }
        if (loop != waypointLoop_) {
            waypointLoop_ = loop;
            lastWaypoint_ = -1;
        }
        if (!callbacks || back || !onWaypoint_)
            return;
        // The highest point reached so far in this loop; report each newly reached one in order.
        int reached = 0;
        while (reached + 1 < static_cast<int>(points_.size()) && lengths_[reached + 1] <= d &&
               (lengths_[reached + 1] < total || x >= 1.0f))
            ++reached;
        while (lastWaypoint_ < reached)
            onWaypoint_(++lastWaypoint_);
    }

    Getter getter_;
    Setter setter_;
    std::vector<T> input_;
    Distance distance_;
    std::vector<T> points_;
    std::vector<float> lengths_;
    int lastWaypoint_ = -1;
    int waypointLoop_ = 0;
};

// Shakes a value around its start and comes back to it: `punch` is the largest offset, `vibrato` the
// number of swings over the duration, `elasticity` (0..1) how far it swings back past the start.
template <class T>
class PunchTweener : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PunchTweener(Getter getter, Setter setter, T punch, float duration, int vibrato, float elasticity)
        : Tween(duration),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          punch_(punch),
          vibrato_(vibrato < 1 ? 1 : vibrato),
          elasticity_(elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity)) {
        ease_ = Ease::OutQuad;
    }

    const T& StartValue() const { return start_; }

  protected:
    void Startup() override { start_ = getter_(); }
    void Apply(int loop, double local, bool) override {
        float x = duration_ > 0.0f ? static_cast<float>(local / duration_) : 1.0f;
        if (loopType_ == LoopType::Yoyo && (loop & 1))
            x = 1.0f - x;
        if (x >= 1.0f) {
            setter_(start_);
            return;
        }
        // Half a swing out, then vibrato-1 swings that decay linearly to nothing.
        float e = EaseAt(x);
        float swing = std::sin(e * 3.14159265f * static_cast<float>(vibrato_) + 0.0f);
        if (swing < 0.0f)
            swing *= elasticity_;
        float k = swing * (1.0f - e);
        setter_(TweenTraits<T>::Add(start_,
                                    TweenTraits<T>::Lerp(TweenTraits<T>::Sub(punch_, punch_), punch_, k)));
    }

    Getter getter_;
    Setter setter_;
    T punch_;
    T start_{};
    int vibrato_;
    float elasticity_;
};

}  // namespace engine
