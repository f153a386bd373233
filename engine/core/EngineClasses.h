// The engine's registration list for the class-by-name registry. Every Engine calls it once per
// process. Each engine subsystem adds one line to EngineClasses.cpp calling its own list.
#pragma once

#include "engine/core/ClassRegistry.h"

namespace engine {

void RegisterEngineClasses(ComponentRegistry& registry);

}  // namespace engine
