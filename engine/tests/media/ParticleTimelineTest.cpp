/*
 * Checks the clock arithmetic of a particle timeline without starting an engine. Each test builds
 * one through Make, drives it with calls at hand-picked times and queries it at later ones; the
 * caller passes in the time, so nothing waits. The expected values keep three states apart:
 * playing, emitting, and alive, which can outlast the other two until the final particle has used
 * up its lifetime.
 */
#include "engine/media/ParticleTimeline.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

ParticleTimeline Make(double delay, double duration, double lifetime, bool loop) {
    ParticleTimeline t;
    t.timing.startDelay = delay;
    t.timing.duration = duration;
    t.timing.lifetime = lifetime;
    t.timing.loop = loop;
    return t;
}

struct AliveCase {
    double at;
    bool playing;
    bool emitting;
    bool alive;
};

TEST(ParticleTimeline, NonLoopingSystemLivesDelayPlusDurationPlusLifetime) {
    // Emission runs from 0.5 to 2.5, and a particle born at the end lives 1.0 more, so the system
    // ends at 3.5. Each boundary belongs to the later state: 0.5 already emits, 2.5 no longer does
    // and 3.5 is dead.
    auto t = Make(0.5, 2.0, 1.0, false);
    t.Play(0);
    const AliveCase cases[] = {
        {0.0, true, false, true},   {0.49, true, false, true}, {0.5, true, true, true},
        {2.49, true, true, true},   {2.5, true, false, true},  {3.49, true, false, true},
        {3.5, false, false, false}, {10, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.IsPlaying(c.at), c.playing) << "at " << c.at;
        EXPECT_EQ(t.IsEmitting(c.at), c.emitting) << "at " << c.at;
        EXPECT_EQ(t.IsAlive(c.at), c.alive) << "at " << c.at;
    }
}

TEST(ParticleTimeline, StopLetsParticlesLiveOutUnlessCleared) {
    auto looping = Make(0, 1.0, 2.0, true);
    looping.Play(0);
    EXPECT_TRUE(looping.IsAlive(100));
    looping.Stop(5, false);
    EXPECT_FALSE(looping.IsPlaying(5));
    EXPECT_FALSE(looping.IsEmitting(5.1));
    // A particle born just before the stop at 5 lives for 2.0, so the end is 7.0, which itself no
    // longer counts as alive.
    EXPECT_TRUE(looping.IsAlive(6.99));
    EXPECT_FALSE(looping.IsAlive(7.0));

    auto cleared = Make(0, 1.0, 2.0, true);
    cleared.Play(0);
    cleared.Stop(5, true);
    EXPECT_FALSE(cleared.IsAlive(5));

    // Emission would start at 1.0, so a stop at 0.5 leaves no particle to wait for and the system
    // is dead at once, even without clearing.
    auto inDelay = Make(1.0, 1.0, 2.0, false);
    inDelay.Play(0);
    inDelay.Stop(0.5, false);  // before the first particle
    EXPECT_FALSE(inDelay.IsAlive(0.5));
}

TEST(ParticleTimeline, PauseFreezesTheSystemClock) {
    auto t = Make(0, 1.0, 1.0, false);
    t.Play(0);
    t.Pause(0.5);
    EXPECT_TRUE(t.IsAlive(100));
    EXPECT_DOUBLE_EQ(t.Time(100), 0.5);
    // The clock stood at 0.5 of a total of 2.0, so 1.5 is left on resuming and the end moves to
    // 101.5.
    t.Play(100);  // resumes
    EXPECT_TRUE(t.IsAlive(101.49));
    EXPECT_FALSE(t.IsAlive(101.5));
}

TEST(ParticleTimeline, EmitAddsParticlesForTheirLifetimeEvenWhenStopped) {
    auto t = Make(0, 1.0, 0.75, false);
    t.Emit(3, 10);
    EXPECT_FALSE(t.IsPlaying(10));
    EXPECT_TRUE(t.IsAlive(10.5));
    EXPECT_EQ(t.EmittedAlive(10.5), 3);
    t.Emit(2, 10.5);
    // Batches expire separately: the first 3 at 10.75 and these 2 at 11.25, so 10.7 counts 5 and
    // 10.8 counts 2.
    EXPECT_EQ(t.EmittedAlive(10.7), 5);
    EXPECT_EQ(t.EmittedAlive(10.8), 2);
    EXPECT_FALSE(t.IsAlive(11.25));
    t.Emit(1, 20);
    t.Clear(20.1);
    EXPECT_FALSE(t.IsAlive(20.2));
}

TEST(ParticleTimeline, SimulationSpeedScalesEveryTime) {
    auto t = Make(0.5, 1.0, 0.5, false);
    // Delay, duration and lifetime add up to 2.0, which at double speed passes in 1.0 of the
    // caller's time.
    t.timing.simulationSpeed = 2.0;
    t.Play(0);
    EXPECT_TRUE(t.IsAlive(0.99));
    EXPECT_FALSE(t.IsAlive(1.0));
}

TEST(ParticleTimeline, NoEmissionMeansNoParticlesAfterStop) {
    auto t = Make(0, 1.0, 2.0, true);
    t.timing.emissionMultiplier = 0;
    t.Play(0);
    EXPECT_TRUE(t.IsAlive(0.5));  // a playing system counts as alive
    EXPECT_FALSE(t.IsEmitting(0.5));
    // Without emission there is no particle whose lifetime of 2.0 could outlast the stop.
    t.Stop(1, false);
    EXPECT_FALSE(t.IsAlive(1.1));
}

}  // namespace
}  // namespace engine
