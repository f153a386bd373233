#include "engine/core/EngineClasses.h"

#include "engine/ui/UIClasses.h"

namespace engine {

void RegisterEngineClasses(ComponentRegistry& registry) {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per engine subsystem.
    RegisterUIClasses(registry);
}

}  // namespace engine
