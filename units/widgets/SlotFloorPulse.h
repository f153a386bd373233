// The shared motions of a deck slot's floor. The touch pulse: 1.1 times its scale and 10 units down,
// out and back twice over 0.1 s steps, so it ends as it started; it ends when the scale tween
// completes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

engine::Routine FloorPulse(engine::Transform* floor);

// The turn of the floor's ring ("Line_u", a particle system) about z, in radians a second: an empty
// slot's turns slowly, a filled one's faster. A floor without the ring is left as it is.
void SpinSlotRing(engine::GameObject* ring, float z);
// The ring's turn as it stands (0 without a ring).
float SlotRingSpin(const engine::GameObject* ring);
