#include "engine/core/EngineClasses.h"

namespace engine {

void RegisterEngineClasses(ComponentRegistry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    (void)registry;
    // One line per engine subsystem, e.g. RegisterUiClasses(registry);
}

}  // namespace engine
