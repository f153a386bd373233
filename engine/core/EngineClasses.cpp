#include "engine/core/EngineClasses.h"

#include "engine/media/MediaClasses.h"

namespace engine {

void RegisterEngineClasses(ComponentRegistry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per engine subsystem, e.g. RegisterUiClasses(registry);
    RegisterMediaClasses(registry);
}

}  // namespace engine
