/*
 * Keeps one shared list of tweens and moves them on once a frame from a hook in the engine's
 * Animation phase. Add puts a tween in the list and sees that the hook is installed and awake; the
 * hook calls Step, which hands each top-level tween the delta it runs on. Kill, Complete, Pause
 * and Play go through ForEach, which acts on the tweens that match. Callbacks can nest passes, so
 * depth_ counts them and no entry leaves the list until the outermost has ended.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

// Constant-initialised: reached by its address, with no first-use check.
constinit TweenManager TweenManager::instance_;

// Tweens are orphans once a hook was installed and no longer is. Those added before any engine
// existed are kept, as hooked_ is still false then. Nothing is cleared during a pass, whose loop
// is still walking tweens_.
void TweenManager::DropOrphans() {
    if (!hooked_ || hook_.installed() || depth_ > 0)
        return;
    hooked_ = false;
    tweens_.clear();
}

// DropOrphans has to come first: after Install, installed() is true again and old tweens could not
// be told from new ones. With no current engine the tween is still held, and a later Add tries
// again.
void TweenManager::EnsureHooked() {
    DropOrphans();
    Engine* engine = Engine::Current();
    if (!engine || hook_.installed())
        return;
    hooked_ = true;
    hook_.Install(*engine, FramePhase::Animation, [this, engine] {
        // Called by the engine the tweens belong to: none is an orphan.
        if (!tweens_.empty()) {
            const Clock& c = engine->clock();
            Step(static_cast<float>(c.deltaTime), static_cast<float>(c.unscaledDeltaTime));
        }
        // Frames without a tween need no call; the next tween added wakes the hook.
        if (tweens_.empty())
            hook_.SetIdle(true);
    });
    hook_.SetQuiet([this, engine] {
        const Clock& c = engine->clock();
        return StepIsQuiet(static_cast<float>(c.deltaTime), static_cast<float>(c.unscaledDeltaTime));
    });
    hook_.SetDoze([this](float delta, float unscaledDelta) { return QuietStepsAhead(delta, unscaledDelta); },
                  [this](float delta, float unscaledDelta, long steps) {
                      TakeQuietSteps(delta, unscaledDelta, steps);
                  });
}

long TweenManager::QuietStepsAhead(float scaledDelta, float unscaledDelta) const {
    // The cap, 1048576, is also the answer when no tween lowers it. Otherwise the tween with the
    // fewest quiet steps decides: 40, 12 and 300 give 12.
    long most = 1L << 20;
    for (const TweenPtr& p : tweens_) {
        const Tween* t = p.get();
        if (!t->IsActive() || t->IsInSequence())
            continue;
        if (t->LinkLost())
            return 0;
        most = std::min(most, t->QuietStepsAhead(t->IsUnscaled() ? unscaledDelta : scaledDelta));
        if (most < 2)
            return most;
    }
    return most;
}

// Expects `steps` to be within what QuietStepsAhead gave for the same deltas. Lost links are not
// tested here, and the range-for relies on quiet steps firing no callback: an Add in mid-loop
// could move the vector's storage.
void TweenManager::TakeQuietSteps(float scaledDelta, float unscaledDelta, long steps) {
    ++depth_;
    for (const TweenPtr& p : tweens_) {
        Tween* t = p.get();
        if (t->IsActive() && !t->IsInSequence())
            t->TakeQuietSteps(t->IsUnscaled() ? unscaledDelta : scaledDelta, steps);
    }
    --depth_;
    if (depth_ == 0)
        Compact();
}

bool TweenManager::StepIsQuiet(float scaledDelta, float unscaledDelta) const {
    for (const TweenPtr& p : tweens_) {
        const Tween* t = p.get();
        if (!t->IsActive() || t->IsInSequence())
            continue;
        if (t->LinkLost() || !t->StepIsQuiet(t->IsUnscaled() ? unscaledDelta : scaledDelta))
            return false;
    }
    return true;
}

void TweenManager::Add(TweenPtr tween) {
    if (!tween)
        return;
    EnsureHooked();
    hook_.SetIdle(false);
    if (tweens_.capacity() == tweens_.size())
        tweens_.reserve(std::max<size_t>(64, tweens_.size() * 2));
    // One killed or nested before it came is dropped as the next pass ends.
    if (!tween->IsActive() || tween->IsInSequence())
        dropsPending_ = true;
    // The move leaves `tween` empty, so the check above has to come first.
    tweens_.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    DropOrphans();
    Step(scaledDelta, unscaledDelta);
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    // Most frames of a battle move no tween.
    if (tweens_.empty())
        return;
    ++depth_;
    // Only the tweens held when the pass began; ones added by callbacks wait for the next frame.
    size_t count = tweens_.size();
    // A raw pointer is enough: an Add from a callback may move the vector's storage but not the
    // tween, and no entry is erased while depth_ is above 0.
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens_[i].get();
        if (!t->IsActive() || t->IsInSequence())
            continue;
        if (t->LinkLost()) {
            t->MarkKilled();
            continue;
        }
        t->Update(t->IsUnscaled() ? unscaledDelta : scaledDelta);
    }
    --depth_;
    // A Kill from a callback runs at depth 2 and returns to 1, so it leaves the list alone; this
    // pass compacts it on reaching 0.
    if (depth_ == 0)
        Compact();
}

void TweenManager::Compact() {
    // Most passes end no tween: the list is walked only when one may have gone.
    if (!dropsPending_)
        return;
    // Cleared before the walk, so a drop noted while erased tweens are destroyed stays pending for
    // the next pass.
    dropsPending_ = false;
    std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->IsInSequence(); });
}

template <class Match, class Action>
int TweenManager::ForEach(Match match, Action action) {
    DropOrphans();
    ++depth_;
    int n = 0;
    // By index: actions may fire callbacks that add tweens.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // size() is read anew each turn, so tweens added by an action are matched too, unlike in
        // Step. The copy stays valid if the vector's storage moves.
        TweenPtr t = tweens_[i];
        if (!t->IsActive() || t->IsInSequence() || !match(*t))
            continue;
        action(*t);
        ++n;
    }
    --depth_;
    if (depth_ == 0)
        Compact();
    return n;
}

// A null target is turned away, or it would match tweens whose target is null.
int TweenManager::Kill(const void* target, bool complete) {
    if (!target)
        return 0;
    return ForEach([&](const Tween& t) { return t.Target() == target; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillById(std::string_view id, bool complete) {
    return ForEach([&](const Tween& t) { return !id.empty() && t.StringId() == id; },
                   [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillById(int id, bool complete) {
    return ForEach([&](const Tween& t) { return t.IntId() == id; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEach([](const Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}

int TweenManager::Complete(const void* target, bool withCallbacks) {
    if (!target)
        return 0;
    // Finished tweens still held are passed over, so they are neither completed again nor counted.
    return ForEach([&](const Tween& t) { return t.Target() == target && !t.IsComplete(); },
                   [&](Tween& t) { t.Complete(withCallbacks); });
}

int TweenManager::CompleteById(std::string_view id, bool withCallbacks) {
    return ForEach([&](const Tween& t) { return !id.empty() && t.StringId() == id && !t.IsComplete(); },
                   [&](Tween& t) { t.Complete(withCallbacks); });
}

int TweenManager::CompleteAll(bool withCallbacks) {
    return ForEach([](const Tween& t) { return !t.IsComplete(); },
                   [&](Tween& t) { t.Complete(withCallbacks); });
}

int TweenManager::Pause(const void* target) {
    return ForEach([&](const Tween& t) { return target && t.Target() == target; },
                   [](Tween& t) { t.Pause(); });
}

int TweenManager::Play(const void* target) {
    return ForEach([&](const Tween& t) { return target && t.Target() == target; },
                   [](Tween& t) { t.Play(); });
}

// A paused tween does not count here, though ActiveCount includes it.
bool TweenManager::IsTweening(const void* target) const {
    return target && std::any_of(tweens_.begin(), tweens_.end(), [&](const TweenPtr& t) {
               return t->IsActive() && !t->IsInSequence() && t->Target() == target && t->IsPlaying();
           });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        return t->IsActive() && !t->IsInSequence();
    }));
}

int TweenManager::PlayingCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) {
        return t->IsActive() && !t->IsInSequence() && t->IsPlaying();
    }));
}

namespace Tweens {

SequencePtr NewSequence() {
    auto s = MakeTween<Sequence>();
    TweenManager::Ins().Add(s);
    return s;
}

namespace {
// A tween with nothing to drive.
class Blank : public Tween {
  public:
    explicit Blank(float duration) : Tween(duration) { appliesQuietly_ = true; }

  protected:
    void Apply(int, double, bool) override {}
};
}  // namespace

TweenPtr DelayedCall(float seconds, Tween::Callback cb, bool unscaledTime) {
    // Its whole length is its delay.
    auto t = MakeTween<Blank>(0.0f);
    // With `seconds` at 1.5 the tween waits 1.5 and then has 0 left to run, so `cb` comes as the
    // delay ends. `unscaledTime` picks which delta the wait counts.
    t->SetDelay(seconds).SetUpdate(unscaledTime).OnComplete(std::move(cb));
    TweenManager::Ins().Add(t);
    return t;
}

TweenPtr Idle(float duration) {
    auto t = MakeTween<Blank>(duration);
    TweenManager::Ins().Add(t);
    return t;
}

}  // namespace Tweens

}  // namespace engine
