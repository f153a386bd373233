/*
 * Works out a particle system's state from a few recorded times instead of stepping it. Sim turns
 * the caller's time into the system's own clock, and the queries compare that clock with the
 * recorded start, stop, clear and birth times. Methods that change speed or running state bank the
 * clock before moving its anchor, so it carries on without a jump.
 */
#include "engine/media/ParticleTimeline.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

double ParticleTimeline::Sim(double now) const {
    if (paused_) {
        return simBase_;
    }
    // With a base of 3, an anchor of 10 and speed 2, a now of 12 gives 3 + 2 * 2 = 7. A negative
    // speed counts as 0, so it can't turn the clock back.
    return simBase_ + (now - anchor_) * std::max(0.0, timing.simulationSpeed);
}

void ParticleTimeline::SetSpeed(double speed, double now) {
    // Must be taken before the anchor and speed change, as Sim reads both.
    simBase_ = Sim(now);
    anchor_ = now;
    timing.simulationSpeed = speed;
}

void ParticleTimeline::Play(double now) {
    if (paused_) {
        // While paused, Sim returns the frozen base, so moving the anchor to now leaves the paused
        // time out.
        simBase_ = Sim(now);
        anchor_ = now;
        paused_ = false;
        if (played_) {
            return;  // resume
        }
    }
    // A non-looping run that has died out no longer counts as playing, so it starts anew here even
    // though played_ is still set.
    if (IsPlaying(now)) {
        return;
    }
    simBase_ = Sim(now);
    anchor_ = now;
    played_ = true;
    playStart_ = simBase_;
    stopAt_ = -1;
}

void ParticleTimeline::Stop(double now, bool clear) {
    double sim = Sim(now);
    // A second Stop keeps the first one's time; a later stopAt_ could make ended emission seem to
    // have run longer.
    if (played_) {
        stopAt_ = sim;
        stopPlayStart_ = playStart_;
    }
    played_ = false;
    paused_ = false;
    simBase_ = sim;
    anchor_ = now;
    if (clear) {
        Clear(now);
    }
}

void ParticleTimeline::Pause(double now) {
    if (paused_) {
        return;
    }
    simBase_ = Sim(now);
    anchor_ = now;
    paused_ = true;
}

void ParticleTimeline::Clear(double now) {
    clearedAt_ = Sim(now);
    bursts_.clear();
    // Emission still running goes on making particles from now on.
}

void ParticleTimeline::Emit(int count, double now) {
    if (count <= 0) {
        return;
    }
    double sim = Sim(now);
    // Drops expired bursts so that repeated calls don't pile them up.
    std::erase_if(bursts_, [&](const Burst& b) { return b.born + timing.lifetime <= sim; });
    bursts_.push_back({count, sim});
}

double ParticleTimeline::EmissionEnd() const {
    double start = played_ ? playStart_ : stopPlayStart_;
    double natural = timing.loop ? kForever : start + timing.startDelay + timing.duration;
    if (!played_) {
        // A loop stopped at 4 ends at 4; a run that ended by itself at 6 and was stopped at 8
        // keeps 6.
        natural = std::min(natural, stopAt_);
    }
    return natural;
}

bool ParticleTimeline::IsEmitting(double now) const {
    if (!played_ || !EmitsParticles()) {
        return false;
    }
    double sim = Sim(now);
    return sim >= playStart_ + timing.startDelay && sim < EmissionEnd();
}

bool ParticleTimeline::IsPlaying(double now) const {
    if (!played_) {
        return false;
    }
    if (timing.loop) {
        return true;
    }
    return Sim(now) < playStart_ + timing.startDelay + timing.duration + timing.lifetime;
}

bool ParticleTimeline::IsAlive(double now) const {
    double sim = Sim(now);
    if (IsPlaying(now)) {
        return true;
    }
    if (EmittedAlive(now) > 0) {
        return true;
    }
    // Particles from emission that ended (naturally or by Stop) live out their lifetime.
    bool ran = played_ || stopAt_ >= 0;
    if (!ran || !EmitsParticles()) {
        return false;
    }
    double start = (played_ ? playStart_ : stopPlayStart_) + timing.startDelay;
    double end = EmissionEnd();
    // With a delay of 2 and a stop at 1, the end of 1 lies before the start of 2.
    if (end <= start) {
        return false;  // stopped before the first particle
    }
    double lastBorn = end;
    // Equality counts as cleared, because Stop with clear records the same clock value for both.
    if (lastBorn <= clearedAt_) {
        return false;
    }
    return sim < lastBorn + timing.lifetime;
}

double ParticleTimeline::Time(double now) const {
    if (!played_) {
        return 0;
    }
    return Sim(now) - playStart_;
}

int ParticleTimeline::EmittedAlive(double now) const {
    double sim = Sim(now);
    int alive = 0;
    for (const auto& b : bursts_) {
        if (b.born >= clearedAt_ && sim < b.born + timing.lifetime) {
            alive += b.count;
        }
    }
    return alive;
}

}  // namespace engine
