// Plays skeleton clips on tracks, driven by an explicit delta, and reports start, interrupt, event,
// complete and end for each track entry (entry listeners first, then the state's).
//
// Timing rules (time scale = the delta given to Update x the state's timeScale x the entry's timeScale):
// - Every clip event fires exactly once each time the entry's clip time passes it, however the frames
//   fall: an event at time e fires in the update whose interval (last, now] holds e (times compared with
//   a tolerance of 1e-6 s, so float frame steps that land a hair short still count). An event at time 0
//   fires in the entry's first update, even a zero-length one.
// - A step that passes several events fires all of them in time order. A step that passes a loop's end
//   fires the rest of that loop's events, then complete, then the next loop's events up to the new time
//   (for as many loops as the step passes). A clip that does not loop fires its remaining events, then
//   complete once, and then holds at its end (it stays the track's clip until replaced or cleared).
// - Callbacks are queued while the state advances and delivered, in time order, at the end of Update, so
//   a listener may set or queue clips; Start of an entry set between updates is delivered at the start
//   of the next Update (so listeners added to the returned entry hear it).
// - A queued entry (AddAnimation) becomes current when the previous entry's track time reaches its
//   delay (delay <= 0: the previous clip's end, or next loop end when it loops, minus the mix time, plus
//   the delay); the rest of the step is credited to it at once. The previous entry mixes out for the
//   mix time: it still advances and fires its events and complete, then ends. An entry replaced by
//   SetAnimation is interrupted: it mixes out silently (no more events) and ends when the mix is over.
#pragma once

#include "engine/anim/Listeners.h"
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationState;

namespace detail {
// Times within this of an event count as having reached it (float frame steps land a hair short).
inline constexpr double kTrackTimeEps = 1e-6;
// Writes to the entries' timing fields on this thread (where the entries and their states live).
extern constinit thread_local unsigned trackEntryWrites;
// A step of `d` state seconds in the clip time of an entry of time scale `timeScale`.
inline double ClipStep(double d, float timeScale) {
    return std::max(0.0, d * std::max(0.0f, timeScale));
}
}  // namespace detail

class TrackEntry {
  public:
    const SkeletonAnimationClip* animation() const { return animation_; }
    const std::string& Name() const { return animation_->name; }
    int TrackIndex() const { return trackIndex_; }
    bool IsEmptyAnimation() const;
    // Clip time now: wrapped when looping, held at the end otherwise.
    float AnimationTime() const;
    float Duration() const { return animation_->duration; }
    // True once the clip has played to its end at least once.
    bool IsComplete() const;
    TrackEntry* Next() const { return next_.get(); }
    TrackEntry* MixingFrom() const { return mixingFrom_.get(); }
    double MixTime() const { return mixTime_; }
    bool IsStarted() const { return started_; }
    bool IsEnded() const { return ended_; }

    // Settable while playing. Each write ends the doze of every state (see AnimationState::Doze).
    bool Loop() const { return loop_; }
    void SetLoop(bool v);
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float v);
    // Seconds of the previous entry's track time before this one starts (queued), or of state time (current).
    float Delay() const { return delay_; }
    void SetDelay(float v);
    double TrackTime() const { return trackTime_; }
    void SetTrackTime(double v);
    // When track time reaches it the entry ends and the track empties (empty clips use the mix time).
    double TrackEnd() const { return trackEnd_; }
    void SetTrackEnd(double v);
    float MixDuration() const { return mixDuration_; }
    void SetMixDuration(float v);
    float alpha = 1.0f;

  private:
    friend class AnimationState;

    // What every frame's step reads sits here; the listeners come last.
    bool loop_ = false;
    float timeScale_ = 1.0f;
    float delay_ = 0.0f;
    double trackTime_ = 0.0;
    double trackEnd_ = std::numeric_limits<double>::infinity();
    float mixDuration_ = 0.0f;
    // Where the last step stopped, and the margin short of the next point after it that fires: the
    // steps that end below it pass nothing, and skip the search for it.
    double quietFrom_ = std::numeric_limits<double>::quiet_NaN();
    double quietTo_ = 0.0;
    // The same margin short of the next point that someone listens to, with the count of listeners
    // added when it was reckoned: in an update that delivers nothing, the points between pass unheard.
    double unheardTo_ = 0.0;
    unsigned quietHeard_ = 0;
    std::shared_ptr<TrackEntry> next_;
    std::shared_ptr<TrackEntry> mixingFrom_;
    double mixTime_ = 0.0;
    bool applied_ = false;  // advanced at least once (events at time 0 are behind it)
    bool quietLoop_ = false;
    bool mixEvents_ = true;  // keeps firing events while mixing out (queued, not interrupted)
    bool started_ = false;
    bool ended_ = false;
    int trackIndex_ = 0;
    const SkeletonAnimationClip* animation_ = nullptr;
    SkeletonDataPtr data_;  // keeps the clip alive

  public:
    Listeners<TrackEntry&> Start;
    Listeners<TrackEntry&> Interrupt;
    Listeners<TrackEntry&, const SkeletonEvent&> Event;
    Listeners<TrackEntry&> Complete;
    Listeners<TrackEntry&> End;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
    // What every frame's update reads first, in one place; the listeners come after.
    enum class Kind { Start, Interrupt, Event, Complete, End };
    struct Queued {
        Kind kind;
        TrackEntryPtr entry;
        const SkeletonEvent* event;
    };
    struct Track {
        TrackEntryPtr current;
    };
    static constexpr size_t kMostTracks = 4;
    // After a step in which every playing entry only moved its times: how many more steps of the same
    // state delta are certainly such ones, for the entries stepped (held by their tracks meanwhile), as
    // long as no entry's timing field is written (the count of such writes then). Any operation on the
    // state ends it.
    struct Dozing {
        long left = 0;  // below zero: the quiet steps to take before reckoning again
        double delta = 0.0;
        unsigned writes = 0;
        unsigned heard = 0;  // listeners added then (a doze passes the points nobody listens to)
        size_t count = 0;
        std::array<TrackEntry*, kMostTracks> playing;
        std::array<double, kMostTracks> clipStep;  // each one's step (its time scale is fixed meanwhile)
        double inverseOf = 0.0, inverse = std::numeric_limits<double>::infinity();  // 1 / inverseOf
    };
    std::vector<Track> tracks_;
    std::vector<Queued> queue_;
    Dozing doze_;
    SkeletonDataPtr data_;
    bool draining_ = false;

  public:
    float timeScale = 1.0f;

    explicit AnimationState(SkeletonDataPtr data);

    const SkeletonData& data() const { return *data_; }
    const SkeletonDataPtr& dataPtr() const { return data_; }

    // Plays `name` on `track` now, replacing what plays there (which is interrupted and mixes out) and
    // dropping what was queued. A missing clip plays the empty clip instead, with a warning.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    TrackEntryPtr SetAnimation(int track, const SkeletonAnimationClip* clip, bool loop);
    // Queues `name` after the last entry of `track` (now when the track is empty); delay as above.
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntryPtr AddAnimation(int track, const SkeletonAnimationClip* clip, bool loop, float delay);
    // Mixes the track out to nothing over `mixDuration`; the track empties when the mix is over.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    // Ends what plays on the track (and what mixes out there) and drops what is queued.
    void ClearTrack(int track);
    void ClearTracks();

    TrackEntry* GetCurrent(int track) const;
    // Name of the clip playing on the track ("" when none).
    std::string_view CurrentName(int track) const;
    int TrackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by `delta` (already scaled by the frame clock and the skeleton) and delivers
    // the callbacks this caused.
    void Update(float delta) {
        if (!(doze_.left > 0 && DozeStep(StateDelta(delta))))
            CheckedUpdate(delta);
    }
    // Update(delta) when it would only move track times, firing, starting and ending nothing; false,
    // changing nothing, when it would do more.
    bool QuietUpdate(float delta) {
        return (doze_.left > 0 && DozeStep(StateDelta(delta))) || CheckedQuietUpdate(delta);
    }
    // How many Updates of `delta` from now certainly only move track times as a dozed step, each; and
    // `steps` of them (at most that many) taken at once, the same arithmetic step by step.
    long DozingSteps(float delta) const {
        const double d = StateDelta(delta);
        return doze_.left > 0 && std::bit_cast<uint64_t>(d) == std::bit_cast<uint64_t>(doze_.delta) &&
                       detail::trackEntryWrites == doze_.writes && detail::listenerAdds == doze_.heard
                   ? doze_.left
                   : 0;
    }
    void DozeSteps(float delta, long steps);

    Listeners<TrackEntry&> Start;
    Listeners<TrackEntry&> Interrupt;
    Listeners<TrackEntry&, const SkeletonEvent&> Event;
    Listeners<TrackEntry&> Complete;
    Listeners<TrackEntry&> End;

  private:
    TrackEntryPtr NewEntry(int track, const SkeletonAnimationClip* clip, bool loop, const TrackEntry* last);
    Track& TrackAt(int track);
    void SetCurrent(int track, TrackEntryPtr entry, bool interrupt);
    void UpdateTrack(int track, double delta);
    // Advances one entry's clip time by `clipDelta`, queueing the events and completes it passes.
    void Advance(const TrackEntryPtr& entry, double clipDelta, bool events);
    // Advances what mixes out under `to` by `delta` of state time; ends it when the mix is over.
    void AdvanceMixingFrom(const TrackEntryPtr& to, double delta);
    void EndEntry(const TrackEntryPtr& entry);
    void NextFire(TrackEntry& e, double hi) const;
    bool HearsEvents(const TrackEntry& e) const { return !e.Event.Empty() || !Event.Empty(); }
    bool HearsCompletes(const TrackEntry& e) const { return !e.Complete.Empty() || !Complete.Empty(); }
    bool HearsEnd(const TrackEntry& e) const { return !e.End.Empty() || !End.Empty(); }
    // Whether delivering what is queued would call no listener.
    bool QueueUnheard() const;
    // Where a quiet step leaves an entry and what mixes out under it.
    struct QuietMove {
        double trackTime, quietFrom, mixTime, fromTrackTime, fromQuietFrom;
        bool endsMix;  // (an unheard step only) the step ends what mixes out
    };
    static void StepTimes(const TrackEntry& e, double clipStep, QuietMove& move);
    static void StepMixTimes(const TrackEntry& e, const TrackEntry& from, double d, QuietMove& move);
    // Unheard: the step is to deliver nothing, so what nobody listens to may pass (see unheardTo_), and
    // so may an entry's first step and the end of a mix.
    template <bool Unheard>
    bool QuietStep(const TrackEntry& e, double d, QuietMove& move) const;
    // After TakeQuietStep of an unheard step: what an entry's first step and a mix's end leave.
    void SettleUnheardStep(TrackEntry& e, const QuietMove& move);
    static void TakeQuietStep(TrackEntry& e, const QuietMove& move);
    static long QuietStepsAhead(const TrackEntry& e, double d, double perD);
    // Where the steps that deliver nothing stop being quiet: short of the next point heard while who
    // listens is as reckoned, else of the next point that fires.
    static double QuietLimit(const TrackEntry& e) {
        return e.quietHeard_ == detail::listenerAdds ? e.unheardTo_ : e.quietTo_;
    }
    static unsigned WritesUnder(const TrackEntry& e);
    // Reckons the doze after a step of `d` that only moved times.
    void Doze(double d);
    // Takes the step of `d` as a dozed one; false (the doze over) when it is not.
    bool DozeStep(double d);
    void Wake() { doze_.left = 0; }
    void CheckedUpdate(float delta);
    bool CheckedQuietUpdate(float delta);
    // The state's delta as a step takes it.
    double StateDelta(float delta) const {
        const double d = static_cast<double>(delta) * timeScale;
        return d < 0.0 ? 0.0 : d;
    }
    void Queue(Kind kind, const TrackEntryPtr& entry, const SkeletonEvent* event = nullptr);
    void Drain();
};

// Where a step of `d` state seconds (`clipStep` in the entry's clip time) leaves the entry's times,
// with the arithmetic of the whole way (UpdateTrack and Advance), and what mixes out under it
// (AdvanceMixingFrom). The quiet step and the dozed one both take it from here.
inline void AnimationState::StepTimes(const TrackEntry& e, double clipStep, QuietMove& move) {
    move.trackTime = e.trackTime_ + clipStep;
    move.quietFrom = move.trackTime + detail::kTrackTimeEps;
}

inline void AnimationState::StepMixTimes(const TrackEntry& e, const TrackEntry& from, double d,
                                         QuietMove& move) {
    const double step = std::clamp(static_cast<double>(e.mixDuration_) - e.mixTime_, 0.0, d);
    move.mixTime = e.mixTime_ + step;
    const double fromLast = from.trackTime_;
    move.fromTrackTime = fromLast + std::max(0.0, step * std::max(0.0f, from.timeScale_));
    // A step that leaves the time where it was passes nothing and keeps the mark.
    move.fromQuietFrom =
        move.fromTrackTime == fromLast ? from.quietFrom_ : move.fromTrackTime + detail::kTrackTimeEps;
}

inline void AnimationState::TakeQuietStep(TrackEntry& e, const QuietMove& move) {
    e.trackTime_ = move.trackTime;
    e.quietFrom_ = move.quietFrom;
    if (TrackEntry* from = e.mixingFrom_.get()) {
        e.mixTime_ = move.mixTime;
        from->trackTime_ = move.fromTrackTime;
        from->quietFrom_ = move.fromQuietFrom;
    }
}

inline bool AnimationState::DozeStep(double d) {
    // The same delta to the bit, so the same arithmetic; nothing a step reads written since.
    if (std::bit_cast<uint64_t>(d) != std::bit_cast<uint64_t>(doze_.delta) ||
        detail::trackEntryWrites != doze_.writes || detail::listenerAdds != doze_.heard) {
        Wake();
        return false;
    }
    --doze_.left;
    for (size_t i = 0; i < doze_.count; ++i) {
        TrackEntry& e = *doze_.playing[i];
        QuietMove move;
        StepTimes(e, doze_.clipStep[i], move);
        if (const TrackEntry* from = e.mixingFrom_.get())
            StepMixTimes(e, *from, d, move);
        TakeQuietStep(e, move);
    }
    return true;
}

inline void AnimationState::DozeSteps(float delta, long steps) {
    const double d = StateDelta(delta);
    doze_.left -= steps;
    // Each time in a local, step after step as StepTimes and StepMixTimes take it, written once.
    for (size_t i = 0; i < doze_.count; ++i) {
        TrackEntry& e = *doze_.playing[i];
        const double clipStep = doze_.clipStep[i];
        double trackTime = e.trackTime_;
        for (long s = 0; s < steps; ++s)
            trackTime = trackTime + clipStep;
        e.trackTime_ = trackTime;
        e.quietFrom_ = trackTime + detail::kTrackTimeEps;
        TrackEntry* from = e.mixingFrom_.get();
        if (!from)
            continue;
        const double mixDuration = e.mixDuration_;
        const double fromScale = std::max(0.0f, from->timeScale_);
        double mixTime = e.mixTime_, fromTime = from->trackTime_, fromQuietFrom = from->quietFrom_;
        for (long s = 0; s < steps; ++s) {
            const double step = std::clamp(mixDuration - mixTime, 0.0, d);
            mixTime = mixTime + step;
            const double fromLast = fromTime;
            fromTime = fromLast + std::max(0.0, step * fromScale);
            // A step that leaves the time where it was keeps the mark.
            if (fromTime != fromLast)
                fromQuietFrom = fromTime + detail::kTrackTimeEps;
        }
        e.mixTime_ = mixTime;
        from->trackTime_ = fromTime;
        from->quietFrom_ = fromQuietFrom;
    }
}

}  // namespace engine
