// The thrown projectiles of the skill plays: one flight, in an arc, for every thrower.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace skillthrow {

// The thrown object shows at `from` (its parent's space) and flies to the world point `at` in `seconds`,
// at an even pace along the way, rising by `rise` over the first half of it and coming back down onto
// `at` over the second, spinning by `turn` degrees about the axis that faces the camera.
void ThrowInArc(engine::GameObject* thrown, engine::Vector3 from, engine::Vector3 at, float seconds,
                float rise, float turn);

}  // namespace skillthrow
