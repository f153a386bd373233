/*
 * Sets a tween's options and moves it through time. Complete, Goto and Restart turn their request
 * into an elapsed time for GotoElapsed, which kills a tween whose linked object is gone and leaves
 * to Seek what isn't a plain step inside a single loop. Seek starts the tween on its first move,
 * splits the time into loop and local time, applies the value, then fires callbacks. Since a
 * callback may kill the tween, killed_ is tested again before Seek goes on.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

// A negative or NaN duration fails the test and becomes 0, so the first seek finishes a tween made
// with it.
Tween::Tween(float duration) : duration_(duration > 0.0f ? duration : 0.0f) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds > 0.0f ? seconds : 0.0f;
    if (!started_)
        delayLeft_ = delay_;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
    curve_.reset();
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    curve_ = std::make_unique<AnimationCurve>(std::move(curve));
    return *this;
}

// The owning sequence's quick step assumes nested moves of one loop that fire nothing. Setters
// that could break this clear its flag, which sends the sequence back to its full Apply.
void Tween::Unchain() {
    if (sequence_)
        static_cast<Tween*>(sequence_)->chained_ = false;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    chained_ = false;
    Unchain();
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetId(std::string id) {
    stringId_ = std::move(id);
    return *this;
}

Tween& Tween::SetId(int id) {
    intId_ = id;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    Unchain();
    target_ = target;
    return *this;
}

Tween& Tween::SetLink(Object* owner) {
    link_ = owner;
    // Remembers that an owner was given, so LinkLost can tell a destroyed owner from none at all.
    linked_ = owner != nullptr;
    return *this;
}

Tween& Tween::From(bool relative) {
    MakeFrom(relative);
    return *this;
}

Tween& Tween::OnStart(Callback cb) {
    Unchain();
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    Unchain();
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
    Unchain();
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    Unchain();
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    onKill_ = std::move(cb);
    return *this;
}
Tween& Tween::OnWaypoint(std::function<void(int)> cb) {
    onWaypoint_ = std::move(cb);
    return *this;
}

void Tween::Pause() {
    playing_ = false;
}
void Tween::Play() {
    playing_ = true;
}
void Tween::TogglePause() {
    playing_ = !playing_;
}

void Tween::Restart(bool includeDelay) {
    if (killed_)
        return;
    delayLeft_ = includeDelay ? delay_ : 0.0f;
    complete_ = false;
    playing_ = true;
    // A tween not yet started is left alone: seeking it would capture its start value before the
    // delay has run.
    if (started_)
        GotoElapsed(0.0, false);
    completedLoops_ = 0;
}

void Tween::Kill(bool complete) {
    if (killed_)
        return;
    if (complete)
        Complete(true);
    MarkKilled();
}

void Tween::MarkKilled() {
    if (killed_)
        return;
    // Set before the callback runs, so a Kill from inside on-kill returns at once.
    killed_ = true;
    playing_ = false;
    Unchain();
    doneBell_.Ring();
    TweenManager::Ins().NoteDrop();
    // Moved out first: the callback may drop the last reference to whatever owns it.
    Callback cb = std::move(onKill_);
    onKill_ = nullptr;
    if (cb)
        cb();
}

void Tween::Complete(bool withCallbacks) {
    if (killed_ || complete_)
        return;
    delayLeft_ = 0.0f;
    double end = FullDuration();
    if (std::isinf(end)) {
        // Endless: finish the loop in progress, then stop as if that had been the last.
        int loop = duration_ > 0.0f ? static_cast<int>(std::floor(position_ / duration_)) : 0;
        // With a duration of 2 and position 5, loop is 2, loops_ becomes 3 and the end is 6. The
        // tween stays finite afterwards.
        loops_ = loop + 1;
        end = FullDuration();
    }
    GotoElapsed(end, withCallbacks);
    // A nested tween stays alive, as its sequence may still move back over it.
    if (autoKill_ && !sequence_)
        MarkKilled();
}

void Tween::Goto(float seconds, bool andPlay) {
    if (killed_)
        return;
    delayLeft_ = 0.0f;
    GotoElapsed(seconds, false);
    if (andPlay)
        playing_ = true;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops)
        return duration_;
    return loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * static_cast<float>(loops_);
}

void Tween::Seek(double t, bool callbacks, bool apply) {
    if (!started_) {
        started_ = true;
        Startup();
        if (callbacks && onStart_)
            onStart_();
        if (killed_)
            return;
    }
    double full = FullDuration();
    if (t < 0.0)
        t = 0.0;
    bool finished = t >= full;
    if (finished)
        t = full;
    int loop;
    double local;
    if (finished) {
        // The end belongs to the last loop, not to the start of another: 3 loops of 2 seconds at t
        // = 7 give loop 2, local 2, while t = 5 gives loop 2, local 1.
        loop = loops_ > 0 ? loops_ - 1 : 0;
        local = duration_;
    } else if (loops_ == 1) {
        // 0 <= t < duration: the quotient rounds below 1 and the loop's offset is 0, as below.
        loop = 0;
        local = t;
    } else {
        loop = static_cast<int>(std::floor(t / duration_));
        local = t - static_cast<double>(loop) * duration_;
    }
    int before = completedLoops_;
    int after = finished ? (loops_ > 0 ? loops_ : 1) : loop;
    position_ = t;
    completedLoops_ = after;
    if (apply)
        Apply(loop, local, callbacks);
    if (killed_)
        return;
    if (callbacks && onUpdate_)
        onUpdate_();
    // One call per loop end passed: going from loop 0 to loop 2 fires twice, moving backwards
    // fires none.
    for (int k = before; k < after && callbacks && onStepComplete_ && !killed_; ++k)
        onStepComplete_();
    if (killed_)
        return;
    if (finished) {
        // Seeking to the end again neither rings nor fires on-complete twice; a move back inside
        // clears the flag and allows it anew.
        if (!complete_) {
            complete_ = true;
            doneBell_.Ring();
            if (callbacks && onComplete_)
                onComplete_();
        }
    } else {
        complete_ = false;
    }
}

}  // namespace engine
