// What every client wiring test does before its own set-up: fresh engine services, the platform
// services on this engine, and the program's own class registration and shared managers.
#pragma once

#include "client/GameWiring.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/Services.h"

namespace client_test {

inline const engine::LocalServices& WireClient(engine::Engine& engine) {
    const engine::LocalServices& locals = engine::Services::Reset();
    engine::AttachPlatformServices(engine);
    engine::Services::Attach(engine);
    client::RegisterGameClasses();
    client::StartSharedManagers();
    return locals;
}

}  // namespace client_test
