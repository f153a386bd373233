// Time: the one clock, read the way game code reads it (Time::deltaTime(), Time::SetTimeScale(0)).
//
// Contract:
// - All values come from the current Engine's clock and change only when a frame starts.
// - deltaTime = unscaledDeltaTime * timeScale. time and timeSinceLevelLoad sum deltaTime;
//   unscaledTime sums unscaledDeltaTime.
// - realtimeSinceStartup: on the virtual clock the sum of the frame steps (so tests are exact); on the
//   real clock the wall time since the engine started.
// - Without a current engine every read is 0 (time scale 1) and SetTimeScale is ignored.
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    uint64_t frameCount = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double sceneLoadTime = 0;  // `time` when the active scene was activated
    float timeScale = 1.0f;
};

namespace detail {
// The current engine's clock, or a clock at rest without one; kept by Engine so reads are plain loads.
extern const Clock* g_clock;
// Set by Engine as it becomes current and goes; nullptr: the clock at rest.
void UseClock(const Clock* clock);
}  // namespace detail

class Time {
  public:
    static int frameCount() { return static_cast<int>(detail::g_clock->frameCount); }
    static float deltaTime() { return static_cast<float>(detail::g_clock->deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(detail::g_clock->unscaledDeltaTime); }
    static float time() { return static_cast<float>(detail::g_clock->time); }
    static float unscaledTime() { return static_cast<float>(detail::g_clock->unscaledTime); }
    static float timeSinceLevelLoad() {
        return static_cast<float>(detail::g_clock->time - detail::g_clock->sceneLoadTime);
    }
    static float realtimeSinceStartup() { return static_cast<float>(detail::g_clock->realtime); }
    static float timeScale() { return detail::g_clock->timeScale; }
    // Negative values are clamped to 0.
    static void SetTimeScale(float scale);
    // Full-precision reads for tools and tests.
    static double timeAsDouble() { return detail::g_clock->time; }
    static double realtimeAsDouble() { return detail::g_clock->realtime; }
};

}  // namespace engine
