// Press feedback of the start-scene screens: the click sound and a short bounce of the pressed object
// (0.9, then 1.05, then 1.0, each over 0.05 s, 0.05 s apart), awaited before a screen acts on a press.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace screen_effects {

inline constexpr int kClickSound = 922001;
inline constexpr int kCancelSound = 922006;

// The sound (none for 0), then the bounce; ends at once for a missing object.
engine::Routine PressBounce(engine::Ref<engine::GameObject> target, int soundId = kClickSound);

}  // namespace screen_effects
