/*
 * Plays a list of moments in order from one coroutine: each pass waits as the clock asks, holds on
 * `until`, then awaits the phase or calls the step. The list's storage passes from one timeline to
 * the next on the same thread through Spare.
 */
#include "battle/skills/SkillTimeline.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {
std::vector<SkillTimeline::Moment>& Spare() {
    thread_local std::vector<SkillTimeline::Moment> spare;
    return spare;
}
}  // namespace

SkillTimeline::SkillTimeline(Clock clock) : clock_(clock), moments_(std::move(Spare())) {
    moments_.clear();
}

SkillTimeline::~SkillTimeline() {
    // Clearing first destroys the callables with what they captured; the empty buffer is then kept
    // only if it is larger than the spare one.
    moments_.clear();
    std::vector<Moment>& spare = Spare();
    if (moments_.capacity() > spare.capacity())
        spare = std::move(moments_);
}

engine::Routine SkillTimeline::Run() {
    stopped_ = false;
    reached_ = 0;
    mark_ = 0;
    const double begun = countsFrom_ >= 0 ? countsFrom_ : engine::Time::timeAsDouble();
    // CHAINED: the battle's time and the moment's `at` the waits count from; set again after whatever
    // takes a time of its own (a phase, a hold until a condition, a wait on real time).
    double base = begun;
    float baseAt = 0;
    auto rebase = [&base, &baseAt](float at) {
        base = engine::Time::timeAsDouble();
        baseAt = at;
    };
    // By index: a step may read the list while it runs.
    for (size_t i = 0; i < moments_.size(); ++i) {
        // m refers into moments_ across every co_await, so no moment may be added during the run:
        // growth could move the storage.
        const Moment& m = moments_[i];
        if (clock_ == Clock::CHAINED) {
            if (m.realtime && (m.wait > 0 || m.frameAtLeast)) {
                co_await engine::WaitForSecondsRealtime{m.wait};
                rebase(m.at);
            } else if (m.wait > 0 || m.frameAtLeast) {
                // With two waits of 0.1 and the first ending at 0.116, base is still the start, so
                // left is 0.084 and the second comes due at 0.2.
                const double left = base + static_cast<double>(m.at - baseAt) - engine::Time::timeAsDouble();
                if (left > 0.0005 || m.frameAtLeast)
                    co_await engine::WaitForSeconds{static_cast<float>(std::max(left, 0.0))};
            }
        } else if (clock_ == Clock::REACHED) {
            if (m.when && !m.when())
                continue;
            const float base = m.from == From::START ? 0.0f : m.from == From::MARK ? mark_ : reached_;
            const float to = base + (m.atNow ? m.atNow() : m.at);
            auto left = [begun, to] { return to - static_cast<float>(engine::Time::timeAsDouble() - begun); };
            if (m.frameAtLeast)
                co_await engine::WaitForSeconds{std::max(left(), 0.0f)};
            else if (to > reached_ && left() > 0)
                co_await engine::WaitForSeconds{left()};
            // With 2.0 reached, a moment at 1.5 leaves 2.0, or sets 1.5 if it resets.
            reached_ = m.resets ? to : std::max(reached_, to);
            if (m.marks)
                mark_ = to;
            if (m.marksReached)
                mark_ = reached_;
        } else {
            // Less than a frame's rounding left: already due.
            const double left = begun + static_cast<double>(m.at) - engine::Time::timeAsDouble();
            if (left > 0.0005)
                co_await engine::WaitForSeconds{static_cast<float>(left)};
        }
        if (m.until && !m.until()) {
            do
                co_await engine::NextFrame{};
            while (!m.until());
            rebase(m.at);
        }
        if (m.phase) {
            co_await m.phase();
            rebase(m.at);
            // A phase that ended at 10.00 but resumes here at 10.02 moves base back to 10.00, so a
            // chained wait of 0.5 is due at 10.50. A negative time, or one later than base, is
            // ignored.
            if (const double ended = m.endedAt ? m.endedAt() : -1; ended >= 0 && ended <= base)
                base = ended;
        } else if (m.step && !m.step()) {
            stopped_ = true;
            co_return;
        }
    }
}
