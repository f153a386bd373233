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

class Time {
public:
    static int frameCount();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static float timeScale();
    // Negative values are clamped to 0.
    static void SetTimeScale(float scale);
    // Full-precision reads for tools and tests.
    static double timeAsDouble();
    static double realtimeAsDouble();
};

}  // namespace engine
