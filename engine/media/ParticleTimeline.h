// The timing of one particle system, apart from its object: play, stop with or without clearing, pause,
// emit, and the alive/playing answers. Every call takes `now` in the system's time base (scaled or
// unscaled seconds); the system's own clock runs at simulationSpeed and stands still while paused.
// Particles are not simulated one by one; what the game reads is when they exist:
//  - emission runs from startDelay for `duration` seconds (for ever when looping) while rate x
//    multiplier > 0; the last emitted particle lives `lifetime` more seconds, so a non-looping system
//    is alive until startDelay + duration + lifetime after Play;
//  - Stop (emitting) ends emission at once, particles already out live on; Stop with clear, or Clear,
//    removes them; a stop during the start delay leaves nothing alive;
//  - Emit(n) adds n particles now, alive for `lifetime`, whether the system plays or not;
//  - isPlaying holds from Play until Stop or until a non-looping system has died out.
#pragma once

#include <vector>

namespace engine {

struct ParticleTiming {
    double duration = 5.0;
    bool loop = true;
    double startDelay = 0;
    double lifetime = 5.0;  // the longest start lifetime
    double emissionRate = 10;
    double emissionMultiplier = 1;
    double simulationSpeed = 1;
};

class ParticleTimeline {
  public:
    ParticleTiming timing;

    void Play(double now);
    void Stop(double now, bool clear);
    void Pause(double now);
    void Clear(double now);
    void Emit(int count, double now);
    void SetSpeed(double speed, double now);

    bool IsPlaying(double now) const;
    bool IsPaused() const { return paused_; }
    bool IsEmitting(double now) const;
    // Playing, emitting or with particles still out.
    bool IsAlive(double now) const;
    // Seconds of the system's own clock since Play (0 when never played).
    double Time(double now) const;
    // Particles from Emit still alive (emission particles are not counted one by one).
    int EmittedAlive(double now) const;

  private:
    double Sim(double now) const;  // the system's own clock
    double EmissionEnd() const;    // on the system clock; +inf when looping and not stopped
    bool EmitsParticles() const { return timing.emissionRate * timing.emissionMultiplier > 0; }

    bool played_ = false;  // Play was called and not stopped
    bool paused_ = false;
    double simBase_ = 0;    // system clock at `anchor_`
    double anchor_ = 0;     // `now` when simBase_ was taken
    double playStart_ = 0;  // system clock at Play
    double stopAt_ = -1;    // system clock at Stop (emitting), -1 when none
    double stopPlayStart_ = 0;
    double clearedAt_ = -1e300;  // particles born before this are gone
    struct Burst {
        int count;
        double born;
    };
    std::vector<Burst> bursts_;
};

}  // namespace engine
