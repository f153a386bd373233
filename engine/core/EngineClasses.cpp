/*
 * Fills the class registry by calling each subsystem's list in turn. A process-wide flag, set
 * before the lists run, makes later calls return at once.
 */
#include "engine/core/EngineClasses.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/media/MediaClasses.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/UIClasses.h"

namespace engine {

void RegisterEngineClasses(ComponentRegistry& registry) {
    static bool done = false;
    if (done)
        return;
    done = true;
    // One line per engine subsystem.
    RegisterUIClasses(registry);
    RegisterTweenClasses(registry);
    RegisterAnimClasses(registry);
    RegisterMediaClasses(registry);
}

}  // namespace engine
