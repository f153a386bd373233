#include "battle/skills/SkillTimeline.h"

#include "engine/core/Time.h"

engine::Routine SkillTimeline::Run() {
    stopped_ = false;
    const double begun = engine::Time::timeAsDouble();
    // By index: a step may read the list while it runs.
    for (size_t i = 0; i < moments_.size(); ++i) {
        const Moment& m = moments_[i];
        if (clock_ == Clock::CHAINED) {
            if (m.realtime && (m.wait > 0 || m.frameAtLeast))
                co_await engine::WaitForSecondsRealtime{m.wait};
            else if (m.wait > 0 || m.frameAtLeast)
                co_await engine::WaitForSeconds{m.wait};
        } else {
            // Less than a frame's rounding left: already due.
            const double left = begun + static_cast<double>(m.at) - engine::Time::timeAsDouble();
            if (left > 0.0005) co_await engine::WaitForSeconds{static_cast<float>(left)};
        }
        if (m.until)
            while (!m.until()) co_await engine::NextFrame{};
        if (m.phase) {
            co_await m.phase();
        } else if (m.step && !m.step()) {
            stopped_ = true;
            co_return;
        }
    }
}
