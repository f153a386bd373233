// The touch pulse of a deck slot's floor: 1.1 times its scale and 10 units down, out and back
// twice over 0.1 s steps, so it ends as it started. Ends when the scale tween completes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

engine::Routine FloorPulse(engine::Transform* floor);
