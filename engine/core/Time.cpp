#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

const Clock& C() {
    static const Clock none;
    Engine* e = Engine::Current();
    return e ? e->clock() : none;
}

}  // namespace

int Time::frameCount() { return static_cast<int>(C().frameCount); }
float Time::deltaTime() { return static_cast<float>(C().deltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(C().time - C().sceneLoadTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtime); }
float Time::timeScale() { return C().timeScale; }
double Time::timeAsDouble() { return C().time; }
double Time::realtimeAsDouble() { return C().realtime; }

void Time::SetTimeScale(float scale) {
    if (Engine* e = Engine::Current()) e->mutableClock().timeScale = scale < 0.0f ? 0.0f : scale;
}

}  // namespace engine
