/*
 * Points the Time reads at a clock, swapping null for one at rest, and writes the time scale
 * through the current engine.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace detail {
namespace {
const Clock kAtRest;
}  // namespace
const Clock* g_clock = &kAtRest;

void UseClock(const Clock* clock) {
    g_clock = clock ? clock : &kAtRest;
}
}  // namespace detail

void Time::SetTimeScale(float scale) {
    if (Engine* e = Engine::Current())
        e->mutableClock().timeScale = scale < 0.0f ? 0.0f : scale;
}

}  // namespace engine
