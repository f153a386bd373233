// Puts the leaf services on an engine's frame loop. Start-up and test fixtures call it once per
// Engine; the hooks go away with the engine.
//   - Services phase: the HTTP client is polled, so requests finish before routines resume and a
//     routine's `co_await request;` resumes the frame after the reply arrived.
//   - End of frame: the shared settings are written once the first change not yet written is
//     kPrefsSaveSeconds old on the loop's unscaled clock, so a slider dragged every frame or the steps of
//     a sign-in make one write, and a crash loses at most those seconds. While the hook stands the
//     game's own PlayerPrefs::Save() leaves the writing to it.
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Http.h"

namespace engine {

constexpr double kPrefsSaveSeconds = 5.0;

struct PlatformHookIds {
    Engine::HookId http = 0;
    Engine::HookId prefs = 0;
};

PlatformHookIds AttachPlatformServices(Engine& engine, HttpClient& http = HttpClient::Ins());

}  // namespace engine
