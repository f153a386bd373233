// The media, physics and assets registration list: component classes by name, and the readers of
// the media asset kinds. Called from the engine's list (EngineClasses.cpp).
#pragma once

#include "engine/core/ClassRegistry.h"

namespace engine {

void RegisterMediaClasses(ComponentRegistry& registry);

}  // namespace engine
