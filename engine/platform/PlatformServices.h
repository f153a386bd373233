// Puts the leaf services on an engine's frame loop. Start-up and test fixtures call it once per
// Engine; the hooks go away with the engine.
//   - Services phase: the HTTP client is polled, so requests finish before routines resume and a
//     routine's `co_await request;` resumes the frame after the reply arrived.
//   - End of frame: the shared settings are saved when changed, at most once per kPrefsSaveFrames
//     frames, so a slider dragged every frame does not write the file every frame.
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Http.h"

namespace engine {

constexpr int kPrefsSaveFrames = 60;

struct PlatformHookIds {
    Engine::HookId http = 0;
    Engine::HookId prefs = 0;
};

PlatformHookIds AttachPlatformServices(Engine& engine, HttpClient& http = HttpClient::Ins());

}  // namespace engine
