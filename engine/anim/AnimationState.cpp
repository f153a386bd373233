#include "engine/anim/AnimationState.h"

#include "engine/core/Debug.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Times within this of an event count as having reached it (float frame steps land a hair short).
constexpr double kEps = detail::kTrackTimeEps;
// One step never fires more loops than this (a runaway step over a tiny clip); the oldest are skipped.
constexpr long kMaxLoopsPerStep = 10000;

// Steps that end this close to the next point that fires take the whole way (rounding).
constexpr double kQuietMargin = 1e-6;

}  // namespace

constinit thread_local unsigned detail::trackEntryWrites = 0;

void TrackEntry::SetLoop(bool v) {
    loop_ = v;
    ++detail::trackEntryWrites;
}
void TrackEntry::SetTimeScale(float v) {
    timeScale_ = v;
    ++detail::trackEntryWrites;
}
void TrackEntry::SetDelay(float v) {
    delay_ = v;
    ++detail::trackEntryWrites;
}
void TrackEntry::SetTrackTime(double v) {
    trackTime_ = v;
    ++detail::trackEntryWrites;
}
void TrackEntry::SetTrackEnd(double v) {
    trackEnd_ = v;
    ++detail::trackEntryWrites;
}
void TrackEntry::SetMixDuration(float v) {
    mixDuration_ = v;
    ++detail::trackEntryWrites;
}

// The first point after `hi` (track time) at which the entry fires an event or a complete, whether or
// not its events are reported (a track's mixing out changes that, not the clip's points), and the first
// of those someone listens to. Points within the margin below `hi` count too, so that a rounding the
// step's own test reads otherwise still makes the next step take the whole way.
void AnimationState::NextFire(TrackEntry& e, double hi) const {
    e.quietFrom_ = hi;
    e.quietLoop_ = e.loop_;
    e.quietHeard_ = detail::listenerAdds;
    const bool events = HearsEvents(e), completes = HearsCompletes(e);
    const SkeletonAnimationClip& clip = *e.animation_;
    const double dur = clip.duration;
    const double from = hi - kQuietMargin;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    double next = kNone, heard = kNone;
    // The first event of the clip after clip time `t`, at track time `base` + its time.
    auto event = [&](double base, double t) {
        auto it = std::upper_bound(clip.events.begin(), clip.events.end(), t,
                                   [](double v, const SkeletonEvent& ev) { return v < ev.time; });
        return it != clip.events.end() ? base + static_cast<double>(it->time) : kNone;
    };
    auto take = [&](double event, double end) {
        if (end <= from)
            end = kNone;
        next = std::min({next, event, end});
        heard = std::min({heard, events ? event : kNone, completes ? end : kNone});
    };
    if (!e.loop_ || dur <= 0.0) {
        take(event(0.0, from), dur);
    } else {
        // The loop that holds `hi` and the one before it (the division may round across a loop's end):
        // their events after `hi`, their ends (the complete, and the next loop's events from its start).
        const double k = std::floor(hi / dur);
        for (const double base : {(k - 1.0) * dur, k * dur})
            take(event(base, from - base), base + dur);
        // Past ends nobody hears, the events of the next two loops.
        if (events && !completes)
            for (const double base : {(k + 1.0) * dur, (k + 2.0) * dur})
                heard = std::min(heard, event(base, from - base));
    }
    e.quietTo_ = next - kQuietMargin;
    e.unheardTo_ = heard - kQuietMargin;
}

bool TrackEntry::IsEmptyAnimation() const {
    return animation_ == &SkeletonData::EmptyAnimation();
}

float TrackEntry::AnimationTime() const {
    double dur = animation_->duration;
    if (dur <= 0.0)
        return 0.0f;
    if (!loop_)
        return static_cast<float>(std::min(trackTime_, dur));
    return static_cast<float>(std::fmod(trackTime_, dur));
}

bool TrackEntry::IsComplete() const {
    return applied_ && trackTime_ + kEps >= animation_->duration;
}

AnimationState::AnimationState(SkeletonDataPtr data) : data_(std::move(data)) {
    if (!data_)
        data_ = SkeletonData::Fallback();
    tracks_.resize(2);
    queue_.reserve(32);
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    if (track < 0)
        track = 0;
    if (static_cast<size_t>(track) >= tracks_.size())
        tracks_.resize(track + 1);
    return tracks_[track];
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size())
        return nullptr;
    return tracks_[track].current.get();
}

std::string_view AnimationState::CurrentName(int track) const {
    TrackEntry* e = GetCurrent(track);
    return e ? std::string_view(e->Name()) : std::string_view();
}

TrackEntryPtr AnimationState::NewEntry(int track, const SkeletonAnimationClip* clip, bool loop,
                                       const TrackEntry* last) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = clip;
    e->trackIndex_ = track;
    e->loop_ = loop;
    e->data_ = data_;
    e->mixDuration_ = last ? data_->GetMix(last->animation_, clip) : 0.0f;
    return e;
}

void AnimationState::Queue(Kind kind, const TrackEntryPtr& entry, const SkeletonEvent* event) {
    queue_.push_back({kind, entry, event});
}

void AnimationState::EndEntry(const TrackEntryPtr& entry) {
    if (!entry || entry->ended_)
        return;
    entry->ended_ = true;
    entry->next_ = nullptr;
    Queue(Kind::End, entry);
}

void AnimationState::SetCurrent(int track, TrackEntryPtr entry, bool interrupt) {
    Track& tr = TrackAt(track);
    TrackEntryPtr from = std::move(tr.current);
    tr.current = entry;
    if (from) {
        if (interrupt)
            Queue(Kind::Interrupt, from);
        from->next_ = nullptr;
        // Only one entry mixes out at a time: an older one ends now.
        if (from->mixingFrom_) {
            EndEntry(from->mixingFrom_);
            from->mixingFrom_ = nullptr;
        }
        if (entry->mixDuration_ > 0.0f) {
            entry->mixingFrom_ = from;
            entry->mixTime_ = 0.0;
            from->mixEvents_ = !interrupt;
        } else {
            EndEntry(from);
        }
    }
    Queue(Kind::Start, entry);
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const SkeletonAnimationClip* clip = data_->FindAnimation(name);
    if (!clip)
        Debug::LogWarning("AnimationState: no animation '" + std::string(name) + "' in " + data_->name());
    return SetAnimation(track, clip, loop);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const SkeletonAnimationClip* clip, bool loop) {
    Wake();
    if (!clip) {
        // A detached entry: callers may set its fields; it never plays and fires nothing.
        auto detached = NewEntry(track, &SkeletonData::EmptyAnimation(), loop, nullptr);
        detached->ended_ = true;
        return detached;
    }
    Track& tr = TrackAt(track);
    TrackEntryPtr cur = tr.current;
    bool interrupt = true;
    if (cur) {
        if (!cur->applied_) {
            // Never advanced: replace it outright and mix from what it was mixing from.
            tr.current = cur->mixingFrom_;
            cur->mixingFrom_ = nullptr;
            Queue(Kind::Interrupt, cur);
            EndEntry(cur);
            cur = tr.current;
            interrupt = false;
        } else {
            cur->next_ = nullptr;
        }
    }
    TrackEntryPtr entry = NewEntry(track, clip, loop, cur.get());
    SetCurrent(track, entry, interrupt);
    return entry;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const SkeletonAnimationClip* clip = data_->FindAnimation(name);
    if (!clip)
        Debug::LogWarning("AnimationState: no animation '" + std::string(name) + "' in " + data_->name());
    return AddAnimation(track, clip, loop, delay);
}

TrackEntryPtr AnimationState::AddAnimation(int track, const SkeletonAnimationClip* clip, bool loop,
                                           float delay) {
    Wake();
    if (!clip)
        return SetAnimation(track, static_cast<const SkeletonAnimationClip*>(nullptr), loop);
    Track& tr = TrackAt(track);
    TrackEntry* last = tr.current.get();
    while (last && last->next_)
        last = last->next_.get();
    TrackEntryPtr entry = NewEntry(track, clip, loop, last);
    if (!last) {
        SetCurrent(track, entry, true);
    } else {
        last->next_ = entry;
        if (delay <= 0.0f) {
            double dur = last->animation_->duration;
            double d = delay;
            if (dur != 0.0) {
                if (last->loop_) {
                    d += dur * (1.0 + std::floor(last->trackTime_ / dur));
                } else {
                    d += std::max(dur, last->trackTime_);
                }
                d -= entry->mixDuration_;
            } else {
                d = last->trackTime_;
            }
            delay = static_cast<float>(d);
        }
    }
    entry->delay_ = delay;
    return entry;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntryPtr e = SetAnimation(track, &SkeletonData::EmptyAnimation(), false);
    e->mixDuration_ = std::max(0.0f, mixDuration);
    e->trackEnd_ = e->mixDuration_;
    return e;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    mixDuration = std::max(0.0f, mixDuration);
    if (delay <= 0.0f)
        delay -= mixDuration;
    TrackEntryPtr e = AddAnimation(track, &SkeletonData::EmptyAnimation(), false, delay);
    e->mixDuration_ = mixDuration;
    e->trackEnd_ = mixDuration;
    return e;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].current)
            SetEmptyAnimation(static_cast<int>(i), mixDuration);
    }
}

void AnimationState::ClearTrack(int track) {
    Wake();
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size())
        return;
    TrackEntryPtr cur = std::move(tracks_[track].current);
    tracks_[track].current = nullptr;
    while (cur) {
        TrackEntryPtr from = std::move(cur->mixingFrom_);
        cur->mixingFrom_ = nullptr;
        EndEntry(cur);
        cur = std::move(from);
    }
    if (!draining_)
        Drain();
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i)
        ClearTrack(static_cast<int>(i));
}

// Nearly every step of a figure at rest, in a long clip or mixing between two: nothing queued after it
// that starts in this step, going on from where it stopped short of the next point that fires and of
// its end, and what mixes out under it (if anything) likewise and short of the mix's end. Reckons where
// the step of `d` state seconds leaves them without the calls of the whole way; false when the step is
// not such a one. Inlined in both callers: the call would cost as much as the step.
template <bool Unheard>
[[gnu::always_inline]] inline bool AnimationState::QuietStep(const TrackEntry& e, double d,
                                                             QuietMove& move) const {
    StepTimes(e, detail::ClipStep(d, e.timeScale_), move);
    move.endsMix = false;
    const double last = e.trackTime_;
    const double now = move.trackTime;
    const double hi = move.quietFrom;
    if (e.delay_ > 0.0f || hi >= e.trackEnd_)
        return false;
    if (Unheard && !e.applied_) {
        // A first step fires what lies up to its end from before the clip's start (events at 0
        // too): nothing heard, short of the clip's end.
        const SkeletonAnimationClip& clip = *e.animation_;
        if (!(hi < clip.duration) ||
            (!clip.events.empty() && static_cast<double>(clip.events.front().time) <= hi && HearsEvents(e)))
            return false;
    } else if (last + kEps != e.quietFrom_ || e.loop_ != e.quietLoop_ ||
               !(hi < (Unheard ? QuietLimit(e) : e.quietTo_))) {
        // Where the last step stopped (never equal before the first one: the mark is not a number then),
        // with the loop flag it was reckoned with; short of the next point that fires (or is heard).
        return false;
    }
    const TrackEntry* next = e.next_.get();
    const TrackEntry* from = e.mixingFrom_.get();
    // Alone on its track, a step that leaves the time where it was is quiet too (Advance changes
    // nothing for it); with a switch or a mix to reckon, it takes the whole way.
    if (!next && !from)
        return true;
    if (now == last)
        return false;
    if (next) {
        const double need = next->delay_ - last;
        const double scale = std::max(0.0f, e.timeScale_);
        if (need <= kEps || (scale > 0.0 && need <= d * scale + kEps))
            return false;
    }
    if (!from)
        return true;
    StepMixTimes(e, *from, d, move);
    if (!from->applied_)
        return false;
    if (move.mixTime + kEps >= e.mixDuration_) {
        // The mix ends, and what mixed out with it: unheard only when nobody hears that end.
        if (!Unheard || HearsEnd(*from))
            return false;
        move.endsMix = true;
    }
    if (move.fromTrackTime == from->trackTime_)
        return true;
    return from->trackTime_ + kEps == from->quietFrom_ && from->loop_ == from->quietLoop_ &&
           move.fromQuietFrom < (Unheard ? QuietLimit(*from) : from->quietTo_);
}

void AnimationState::SettleUnheardStep(TrackEntry& e, const QuietMove& move) {
    if (!e.applied_) {
        e.applied_ = true;
        NextFire(e, move.quietFrom);
    }
    if (move.endsMix) {
        TrackEntryPtr ended = std::move(e.mixingFrom_);
        EndEntry(ended);
    }
}

namespace {

// A doze is reckoned this far ahead at most, and ends this many steps short of the first one that may
// not be quiet, so that the rounding of the summed times never matters.
constexpr long kMostDozeSteps = 1024;
constexpr double kDozeMargin = 2.0;

// How many more steps of `step` from `t` certainly keep it below `limit` (given that it is now);
// `perStep` is 1 / step.
long StepsBelow(double t, double step, double perStep, double limit) {
    // Too small a step against the times rounds unevenly, or leaves them where they were.
    if (!(step > 0.0) || !(step >= std::abs(t) * 0x1p-39))
        return 0;
    if (limit == std::numeric_limits<double>::infinity())
        return kMostDozeSteps;
    if (!(step >= std::abs(limit) * 0x1p-39))
        return 0;
    const double steps = (limit - t) * perStep - kDozeMargin;
    // Truncated where it is positive: the floor.
    return steps < 1.0                                    ? 0
           : steps >= static_cast<double>(kMostDozeSteps) ? kMostDozeSteps
                                                          : static_cast<long>(steps);
}

// A step of `d` scaled by an entry's time scale, and 1 / it (`perD` being 1 / d: most entries play at
// their clip's own speed, and spare the division).
struct ScaledStep {
    double step, per;
    ScaledStep(double d, double perD, float timeScale) {
        step = detail::ClipStep(d, timeScale);
        per = std::max(0.0f, timeScale) == 1.0f ? perD : 1.0 / step;
    }
};

}  // namespace

// The further quiet steps of `d` for an entry that has just taken one, from the limits QuietStep tests:
// the next point that fires, the end, the queued entry's start, the mix's end and what mixes out.
long AnimationState::QuietStepsAhead(const TrackEntry& e, double d, double perD) {
    const ScaledStep own(d, perD, e.timeScale_);
    const TrackEntry* next = e.next_.get();
    const TrackEntry* from = e.mixingFrom_.get();
    // A lone entry that does not move stays as it is.
    if (own.step == 0.0 && !next && !from)
        return kMostDozeSteps;
    double limit = std::min(QuietLimit(e), e.trackEnd_) - kEps;
    if (next)
        limit = std::min(limit, static_cast<double>(next->delay_) - kEps);
    long steps = StepsBelow(e.trackTime_, own.step, own.per, limit);
    if (from && steps > 0) {
        steps = std::min(steps, StepsBelow(e.mixTime_, d, perD, static_cast<double>(e.mixDuration_) - kEps));
        const ScaledStep out(d, perD, from->timeScale_);
        if (out.step != 0.0)
            steps =
                std::min(steps, StepsBelow(from->trackTime_, out.step, out.per, QuietLimit(*from) - kEps));
    }
    return steps;
}

void AnimationState::Doze(double d) {
    // Close to a limit: the next few quiet steps need not try again.
    if (doze_.left < 0) {
        ++doze_.left;
        return;
    }
    doze_.left = -static_cast<long>(kDozeMargin);
    if (tracks_.size() > kMostTracks)
        return;
    // The same delta frame after frame: its inverse is kept.
    if (std::bit_cast<uint64_t>(d) != std::bit_cast<uint64_t>(doze_.inverseOf)) {
        doze_.inverseOf = d;
        doze_.inverse = 1.0 / d;
    }
    long left = kMostDozeSteps;
    size_t count = 0;
    for (const Track& track : tracks_) {
        TrackEntry* e = track.current.get();
        if (!e)
            continue;
        left = std::min(left, QuietStepsAhead(*e, d, doze_.inverse));
        if (left <= 0)
            return;
        doze_.clipStep[count] = detail::ClipStep(d, e->timeScale_);
        doze_.playing[count++] = e;
    }
    doze_.left = left;
    doze_.delta = d;
    doze_.writes = detail::trackEntryWrites;
    doze_.heard = detail::listenerAdds;
    doze_.count = count;
}

void AnimationState::CheckedUpdate(float delta) {
    if (!queue_.empty())
        Drain();
    const double d = StateDelta(delta);
    bool quiet = true;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* e = tracks_[i].current.get();
        if (!e)
            continue;
        if (QuietMove move; QuietStep<false>(*e, d, move)) {
            TakeQuietStep(*e, move);
            continue;
        }
        quiet = false;
        UpdateTrack(static_cast<int>(i), d);
    }
    if (quiet && queue_.empty())
        Doze(d);
    else
        Wake();
    if (!queue_.empty())
        Drain();
}

bool AnimationState::QueueUnheard() const {
    for (const Queued& q : queue_) {
        const TrackEntry& e = *q.entry;
        bool heard = false;
        switch (q.kind) {
            case Kind::Start:
                heard = !e.Start.Empty() || !Start.Empty();
                break;
            case Kind::Interrupt:
                heard = !e.Interrupt.Empty() || !Interrupt.Empty();
                break;
            case Kind::Event:
                heard = HearsEvents(e);
                break;
            case Kind::Complete:
                heard = HearsCompletes(e);
                break;
            case Kind::End:
                heard = HearsEnd(e);
                break;
        }
        if (heard)
            return false;
    }
    return true;
}

bool AnimationState::CheckedQuietUpdate(float delta) {
    if (tracks_.size() > kMostTracks || draining_)
        return false;
    if (!queue_.empty()) {
        // What nobody hears is delivered to nobody: the queue leaves only the starts it marks, as Drain
        // would at the start of the update.
        if (!QueueUnheard())
            return false;
        for (const Queued& q : queue_)
            if (q.kind == Kind::Start)
                q.entry->started_ = true;
        queue_.clear();
    }
    // Listeners added since an entry's points were reckoned: reckoned again from where it stands.
    for (const Track& track : tracks_)
        for (TrackEntry* e = track.current.get(); e; e = e->mixingFrom_.get())
            if (e->quietHeard_ != detail::listenerAdds && e->applied_ && e->loop_ == e->quietLoop_ &&
                !std::isnan(e->quietFrom_))
                NextFire(*e, e->quietFrom_);
    const double d = StateDelta(delta);
    // Every playing track's step first: the update is quiet only when all of them are. It delivers
    // nothing, so what nobody listens to passes.
    std::array<QuietMove, kMostTracks> moves;
    std::array<TrackEntry*, kMostTracks> playing;
    size_t count = 0;
    for (const Track& track : tracks_) {
        TrackEntry* e = track.current.get();
        if (!e)
            continue;
        if (!QuietStep<true>(*e, d, moves[count]))
            return false;
        playing[count++] = e;
    }
    for (size_t i = 0; i < count; ++i) {
        TakeQuietStep(*playing[i], moves[i]);
        SettleUnheardStep(*playing[i], moves[i]);
    }
    // The ends of mixes, heard by nobody.
    queue_.clear();
    Doze(d);
    return true;
}

void AnimationState::UpdateTrack(int track, double d) {
    Track& tr = tracks_[track];
    if (!tr.current)
        return;
    TrackEntry& first = *tr.current;
    if (first.delay_ > 0.0f) {
        first.delay_ -= static_cast<float>(d);
        if (first.delay_ > 0.0f)
            return;
        d = -first.delay_;
        first.delay_ = 0.0f;
    }
    for (int switches = 0;; ++switches) {
        // Read in place: advancing only queues callbacks, so the track keeps its entry until a switch.
        const TrackEntryPtr& current = tr.current;
        if (!current)
            return;
        double scale = std::max(0.0f, current->timeScale_);
        if (TrackEntry* next = current->next_.get(); next && switches < 1000) {
            // The next entry starts when this one's track time reaches its delay.
            double need = next->delay_ - current->trackTime_;
            bool now = need <= kEps;
            if (now || (scale > 0.0 && need <= d * scale + kEps)) {
                TrackEntryPtr cur = current;  // the switch below replaces the track's entry
                double portion = now ? 0.0 : std::min(d, need / scale);
                AdvanceMixingFrom(cur, portion);
                Advance(cur, portion * scale, true);
                d -= portion;
                TrackEntryPtr n = cur->next_;
                n->delay_ = 0.0f;
                SetCurrent(track, n, false);
                continue;
            }
        }
        AdvanceMixingFrom(current, d);
        Advance(current, d * scale, true);
        if (current->trackTime_ + kEps >= current->trackEnd_ && !current->mixingFrom_) {
            TrackEntryPtr ended = std::move(tr.current);
            EndEntry(ended);
        }
        return;
    }
}

void AnimationState::AdvanceMixingFrom(const TrackEntryPtr& to, double delta) {
    const TrackEntryPtr& from = to->mixingFrom_;
    if (!from)
        return;
    double step = std::clamp(static_cast<double>(to->mixDuration_) - to->mixTime_, 0.0, delta);
    Advance(from, step * std::max(0.0f, from->timeScale_), from->mixEvents_);
    to->mixTime_ += step;
    if (to->mixTime_ + kEps >= to->mixDuration_) {
        TrackEntryPtr ended = std::move(to->mixingFrom_);
        EndEntry(ended);
    }
}

void AnimationState::Advance(const TrackEntryPtr& entry, double clipDelta, bool events) {
    TrackEntry& e = *entry;
    double last = e.trackTime_;
    double now = last + std::max(0.0, clipDelta);
    e.trackTime_ = now;
    bool first = !e.applied_;
    e.applied_ = true;
    const SkeletonAnimationClip& clip = *e.animation_;
    const double dur = clip.duration;
    // Interval (lo, hi] of clip times passed, shifted by the tolerance; the first advance includes 0.
    double lo = first ? -std::numeric_limits<double>::infinity() : last + kEps;
    double hi = now + kEps;
    if (!first && now == last)
        return;
    // Most steps pass nothing: one that goes on from where the last one stopped (the track time left as
    // it was) and ends short of the next point that fires fires nothing.
    if (!first && lo == e.quietFrom_ && e.loop_ == e.quietLoop_ && hi < e.quietTo_) {
        e.quietFrom_ = hi;
        return;
    }
    struct Settle {
        const AnimationState& state;
        TrackEntry& e;
        double hi;
        ~Settle() { state.NextFire(e, hi); }
    } settle{*this, e, hi};

    auto fire = [&](double wlo, double whi) {
        if (events) {
            // Sorted by time: start at the first one after the window's start.
            auto it = std::upper_bound(clip.events.begin(), clip.events.end(), wlo,
                                       [](double t, const SkeletonEvent& ev) { return t < ev.time; });
            for (; it != clip.events.end() && it->time <= whi; ++it)
                Queue(Kind::Event, entry, &*it);
        }
        if (dur > wlo && dur <= whi)
            Queue(Kind::Complete, entry);
    };

    if (!e.loop_ || dur <= 0.0) {
        // A clip held at its end has nothing left to fire.
        if (lo >= dur && (!events || clip.events.empty() || lo >= clip.events.back().time))
            return;
        fire(lo, hi);
        return;
    }
    // Truncation is the floor at or above zero, where the times nearly always are (and far cheaper).
    auto loopOf = [dur](double t) {
        double q = t / dur;
        return q >= 0.0 ? static_cast<long>(q) : static_cast<long>(std::floor(q));
    };
    long k0 = first ? 0 : loopOf(lo);
    // A step nearly always ends in the loop it starts in: well inside it (by far more than the division's
    // rounding), the loop is the same without a second division.
    constexpr double kInside = 1e-9;
    long k1 = hi >= 0.0 && hi < static_cast<double>(k0 + 1) * dur * (1.0 - kInside) ? k0 : loopOf(hi);
    if (k1 - k0 > kMaxLoopsPerStep) {
        Debug::LogWarning("AnimationState: one step passed " + std::to_string(k1 - k0) + " loops of " +
                          clip.name + "; only the last are reported");
        k0 = k1 - kMaxLoopsPerStep;
        lo = -std::numeric_limits<double>::infinity();
    }
    for (long k = k0; k <= k1; ++k) {
        double base = static_cast<double>(k) * dur;
        fire(lo - base, hi - base);
    }
}

void AnimationState::Drain() {
    if (draining_)
        return;
    draining_ = true;
    // By index: listeners may set or queue clips, which queues more.
    for (size_t i = 0; i < queue_.size(); ++i) {
        // Moved out: the queue is cleared once drained, and a listener's queuing may move its storage.
        Queued q = std::move(queue_[i]);
        TrackEntry& e = *q.entry;
        switch (q.kind) {
            case Kind::Start:
                e.started_ = true;
                e.Start(e);
                Start(e);
                break;
            case Kind::Interrupt:
                e.Interrupt(e);
                Interrupt(e);
                break;
            case Kind::Event:
                e.Event(e, *q.event);
                Event(e, *q.event);
                break;
            case Kind::Complete:
                e.Complete(e);
                Complete(e);
                break;
            case Kind::End:
                e.End(e);
                End(e);
                break;
        }
    }
    queue_.clear();
    draining_ = false;
}

}  // namespace engine
