// SkillTimeline: the one timeline a play runs its moments on. A moment is one step at a time after the
// timeline begins (a hit, a callback, a clip, an effect shown, a test of the caster, or a phase that takes
// its own time such as a walk back), and the play's routine runs them in order on the battle clock.
//
// What a moment is in each play form:
// - the timed steps of `TableSkillPlay` (`SkillPlayRow::timed`, REACHED clock): a step `wait` after the one
//   before, its targets struck one by one, the background and the last hit's callbacks (`impact`) at times
//   from the start, then the hold; a wait's last frame never delays the next;
// - the beats of the 261 plays (`Play261Row::beats`): a strike, a callback, the attack's end, an effect
//   shown or put away, the end, each at its `at` after the clip starts, counted from that start;
// - the older 211 plays (`OlderPlayRow::steps`): a strike, a sound, a part played, the slow motion's end,
//   each a wait after the one before;
// - the timeline plays of 231 and 251 (`TimelinePlay::Timeline`): after the ready phase, the clips,
//   effects shown, strikes and callbacks, each a wait after the one before, the caster tested between;
// - the 211 flights (`Flight211`): the flyers shown, their leap and their launch, each a wait after the
//   one before, counted from the clip's start.
//
// Contract:
// - Moments run in list order; moments of one time run in one frame, in list order.
// - CHAINED: each moment comes its own `wait` after the one before, counted from the timeline's start
//   (or from the end of what took a time of its own before it: a phase, a hold until a condition, a wait
//   on real time), so the frames the waits end on never add up: a period or a total holds. A moment
//   already due runs at once; a wait of 0 waits nothing.
// - ANCHORED: each moment waits until its `at` since the timeline began; a moment already due runs at once.
// - REACHED (the timed steps' clock): the timeline keeps the moment reached and the last step's mark, in
//   float seconds since it began. Each moment's time is its `at` counted from the start, the mark or the
//   moment reached (`From`); it waits only when that time lies past the moment reached and the time left
//   (float) is above 0, or, held to a frame, always waits what is left (0 at least). The moment reached
//   becomes the later of the two, or the moment's own time where it resets it (the callbacks of a last
//   hit). A moment may be passed over at run time (`When`): then it waits nothing and moves no clock.
// - A step that answers false ends the timeline there: no later moment runs.
// - A phase is awaited in place; the moment after it counts its wait from the phase's end.
// - A moment held until a condition (a clip's end, particles still playing, shots in flight) waits for
//   it a frame at a time after its own wait; when it held, the next moment counts from the frame it held
//   in.
#pragma once

#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Routine.h"

class SkillTimeline {
  public:
    enum class Clock { CHAINED, ANCHORED, REACHED };
    // REACHED: what a moment's time counts from.
    enum class From { START, MARK, REACHED };
    // What a moment does, for whoever reads a play's timeline.
    enum class Kind { HIT, CALLBACK, CLIP, EFFECT, TEST, PHASE, WAIT };

    struct Moment {
        Kind kind = Kind::EFFECT;
        float at = 0;                 // seconds after the timeline begins (a phase's own time not counted)
        float wait = 0;               // seconds after the moment before
        bool frameAtLeast = false;    // CHAINED: a wait of 0 still waits one frame
        bool realtime = false;        // CHAINED: the wait counts real seconds, whatever the time scale
        std::function<bool()> until;  // after the wait, frame by frame until this holds
        std::function<bool()> step;   // false: the timeline ends here
        std::function<engine::Routine()> phase;  // or a phase awaited in place
        std::function<double()> endedAt;         // a phase's end on the battle's clock, when it tells it
        // REACHED only:
        From from = From::START;
        std::function<float()> atNow;  // the time after `from`, read when the moment comes (else `at`)
        std::function<bool()> when;    // false when it comes: the moment is passed over
        bool resets = false;           // the moment reached becomes this moment's time, even if earlier
        bool marks = false;            // the mark becomes this moment's time
        bool marksReached = false;     // the mark becomes the moment reached
    };

    // A timeline lays its moments out in the storage the last one to end left (plays made for one use
    // would each make their own otherwise).
    explicit SkillTimeline(Clock clock = Clock::CHAINED);
    ~SkillTimeline();
    SkillTimeline(const SkillTimeline&) = delete;
    SkillTimeline& operator=(const SkillTimeline&) = delete;

    // A moment `wait` seconds after the last one (after the start for the first). The step returns
    // nothing (it never ends the timeline), a bool (false ends it) or a routine (a phase).
    template <class F>
    SkillTimeline& After(float wait, Kind kind, F&& step) {
        Moment m;
        m.kind = kind;
        m.wait = wait;
        m.at = (moments_.empty() ? 0.0f : moments_.back().at) + wait;
        Set(m, std::forward<F>(step));
        moments_.push_back(std::move(m));
        return *this;
    }
    // A moment at `at` seconds after the timeline begins; one given before the last one comes with it.
    template <class F>
    SkillTimeline& At(float at, Kind kind, F&& step) {
        const float last = moments_.empty() ? 0.0f : moments_.back().at;
        Moment m;
        m.kind = kind;
        m.at = at > last ? at : last;
        m.wait = m.at - last;
        Set(m, std::forward<F>(step));
        moments_.push_back(std::move(m));
        return *this;
    }

    // A moment that only waits (a hold before the end, or between two waits that must not merge).
    SkillTimeline& Wait(float wait) {
        Moment m;
        m.kind = Kind::WAIT;
        m.wait = wait;
        m.at = (moments_.empty() ? 0.0f : moments_.back().at) + wait;
        moments_.push_back(std::move(m));
        return *this;
    }

    // Room for `moments` in all, for a play that knows its count before it lays them out.
    SkillTimeline& Reserve(size_t moments) {
        moments_.reserve(moments);
        return *this;
    }

    // The last moment, a phase, tells when it ended (a time of the battle's clock; < 0: not known): the
    // moments after it count from then, not from the frame the timeline resumed in.
    template <class F>
    SkillTimeline& EndedAt(F&& at) {
        if (!moments_.empty())
            moments_.back().endedAt = Keep<double()>(std::forward<F>(at));
        return *this;
    }

    // The last moment waits one frame at least, as a routine's own wait of 0 does.
    SkillTimeline& OneFrameAtLeast() {
        if (!moments_.empty())
            moments_.back().frameAtLeast = true;
        return *this;
    }

    // The last moment's wait counts real seconds.
    SkillTimeline& Realtime() {
        if (!moments_.empty())
            moments_.back().realtime = true;
        return *this;
    }
    // The last moment waits on after its wait, a frame at a time, until `holds` (at once when it holds).
    template <class F>
    SkillTimeline& Until(F&& holds) {
        if (!moments_.empty())
            moments_.back().until = Keep<bool()>(std::forward<F>(holds));
        return *this;
    }

    // REACHED: a moment `at` seconds after `from`.
    template <class F>
    SkillTimeline& FromAt(From from, float at, Kind kind, F&& step) {
        Moment m;
        m.kind = kind;
        m.from = from;
        m.at = at;
        Set(m, std::forward<F>(step));
        moments_.push_back(std::move(m));
        return *this;
    }
    // REACHED: the last moment's time after its `from` is read when it comes.
    template <class F>
    SkillTimeline& AtNow(F&& at) {
        if (!moments_.empty())
            moments_.back().atNow = Keep<float()>(std::forward<F>(at));
        return *this;
    }
    // REACHED: the last moment is passed over when `holds` is false as it comes.
    template <class F>
    SkillTimeline& When(F&& holds) {
        if (!moments_.empty())
            moments_.back().when = Keep<bool()>(std::forward<F>(holds));
        return *this;
    }
    SkillTimeline& Resets() {
        if (!moments_.empty())
            moments_.back().resets = true;
        return *this;
    }
    SkillTimeline& Marks() {
        if (!moments_.empty())
            moments_.back().marks = true;
        return *this;
    }
    SkillTimeline& MarksReached() {
        if (!moments_.empty())
            moments_.back().marksReached = true;
        return *this;
    }

    // ANCHORED and REACHED: the moments count from that time of the battle's clock, not from when the
    // timeline runs (a wait before it that came a frame late does not carry over).
    SkillTimeline& CountsFrom(double time) {
        countsFrom_ = time;
        return *this;
    }

    // Runs the moments; the timeline must outlive the routine.
    engine::Routine Run();

    std::span<const Moment> Moments() const { return moments_; }
    Clock clock() const { return clock_; }
    // Whether a step ended the timeline before its last moment.
    bool Stopped() const { return stopped_; }
    // REACHED: the moment reached and the mark, while it runs.
    float Reached() const { return reached_; }
    float Mark() const { return mark_; }

  private:
    // What a moment keeps of a callable: a lambda too large to sit inside the function is copied to a
    // pool block (a play lays out its moments anew with every use).
    template <class Sig, class F>
    static std::function<Sig> Keep(F&& f) {
        using T = std::remove_cvref_t<F>;
        if constexpr (std::is_class_v<T> && !std::is_same_v<T, std::function<Sig>>)
            return engine::Pooled(std::forward<F>(f));
        else
            return std::function<Sig>(std::forward<F>(f));
    }

    template <class F>
    static void Set(Moment& m, F&& f) {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_same_v<R, engine::Routine>) {
            m.phase = Keep<engine::Routine()>(std::forward<F>(f));
        } else if constexpr (std::is_same_v<R, bool>) {
            m.step = Keep<bool()>(std::forward<F>(f));
        } else {
            static_assert(std::is_void_v<R>, "a moment's step returns nothing, a bool or a routine");
            m.step = Keep<bool()>([g = std::forward<F>(f)]() mutable {
                g();
                return true;
            });
        }
    }

    Clock clock_;
    std::vector<Moment> moments_;
    bool stopped_ = false;
    double countsFrom_ = -1;
    float reached_ = 0;
    float mark_ = 0;
};
