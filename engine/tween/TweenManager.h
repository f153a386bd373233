// Holds the running tweens and advances them once a frame: scaled tweens by the frame's scaled delta,
// unscaled ones by the real delta. Tweens made or killed inside a callback are safe: new ones start on the
// next update, killed ones are dropped after the pass.
//
// Tweens is the library-style entry point: generic getter/setter tweens, sequences, and control of every
// tween of a target or id.
#pragma once

#include "engine/core/ServiceHook.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class TweenManager {
  public:
    static TweenManager& Ins() { return instance_; }

    // Registers the tween; the first one on an engine hooks the manager into that engine's frame loop
    // (animation phase: scaled tweens by Time::deltaTime, unscaled by Time::unscaledDeltaTime). Tweens
    // left from an engine that has gone are dropped without callbacks.
    void Add(TweenPtr tween);
    // One frame: scaled tweens advance by `scaledDelta`, unscaled ones by `unscaledDelta`.
    void Update(float scaledDelta, float unscaledDelta);

    // Each returns how many tweens it touched. Nested tweens are reached only through their sequence.
    int Kill(const void* target, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const void* target, bool withCallbacks = true);
    int CompleteById(std::string_view id, bool withCallbacks = true);
    int CompleteAll(bool withCallbacks = true);
    int Pause(const void* target);
    int Play(const void* target);
    bool IsTweening(const void* target) const;
    // Tweens held and not killed (playing, paused or complete without auto-kill).
    int ActiveCount() const;
    int PlayingCount() const;

  private:
    friend class Tween;
    friend class Sequence;
    constexpr TweenManager() = default;
    static TweenManager instance_;

    // A tween was killed or nested in a sequence: the list holds one to drop at the next compaction.
    void NoteDrop() { dropsPending_ = true; }

    // Update without the orphan check: the engine's own hook knows its tweens are no orphans.
    void Step(float scaledDelta, float unscaledDelta);
    // Whether Step would only move its tweens along, firing, starting and ending nothing.
    bool StepIsQuiet(float scaledDelta, float unscaledDelta) const;
    // How many Steps from now are certainly such ones, and that many of them taken at once.
    long QuietStepsAhead(float scaledDelta, float unscaledDelta) const;
    void TakeQuietSteps(float scaledDelta, float unscaledDelta, long steps);
    template <class Match, class Action>
    int ForEach(Match match, Action action);
    void Compact();
    void EnsureHooked();
    // Tweens left from an engine that has gone are dropped silently: their objects went with it.
    void DropOrphans();

    std::vector<TweenPtr> tweens_;
    int depth_ = 0;  // > 0 while a pass is running
    bool dropsPending_ = false;
    // The hook idles while no tween is held.
    ServiceHook hook_;
    bool hooked_ = false;  // a hook was installed: once it has gone, the tweens left are orphans
};

namespace Tweens {

template <class T>
std::shared_ptr<Tweener<T>> To(typename Tweener<T>::Getter getter, typename Tweener<T>::Setter setter, T end,
                               float duration) {
    auto t = MakeTween<Tweener<T>>(std::move(getter), std::move(setter), end, duration);
    TweenManager::Ins().Add(t);
    return t;
}

inline std::shared_ptr<Tweener<float>> To(std::function<float()> getter,
                                          std::function<void(const float&)> setter, float end,
                                          float duration) {
    return To<float>(std::move(getter), std::move(setter), end, duration);
}

inline std::shared_ptr<Tweener<int>> To(std::function<int()> getter, std::function<void(const int&)> setter,
                                        int end, float duration) {
    return To<int>(std::move(getter), std::move(setter), end, duration);
}

// An empty sequence, registered and playing.
SequencePtr NewSequence();

// A tween that does nothing for `seconds`, then fires `cb` (a timer on the tween clock).
TweenPtr DelayedCall(float seconds, Tween::Callback cb, bool unscaledTime = false);

// A tween of `duration` seconds that moves nothing: it steps, ends and calls back in the frames a tween
// of that length on an object would, for a wait on a move or fade that has nothing to show.
TweenPtr Idle(float duration);

inline int Kill(const void* target, bool complete = false) {
    return TweenManager::Ins().Kill(target, complete);
}
inline int Complete(const void* target, bool withCallbacks = true) {
    return TweenManager::Ins().Complete(target, withCallbacks);
}
inline int KillAll(bool complete = false) {
    return TweenManager::Ins().KillAll(complete);
}
inline bool IsTweening(const void* target) {
    return TweenManager::Ins().IsTweening(target);
}

}  // namespace Tweens

}  // namespace engine
