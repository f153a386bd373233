// Layout arithmetic the widgets share: pivots, rectangle constraint, spring and dampening steps, and
// widget bounds relative to a transform. Numbers follow the UI toolkit the screens were laid out with.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

class Transform;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

namespace UIMath {

// (0, 1) for TopLeft ... (1, 0) for BottomRight: where the pivot sits inside the rectangle.
Vector2 GetPivotOffset(Pivot pivot);
// The pivot whose offset is nearest to `offset` (each axis to 0, 0.5 or 1).
Pivot GetPivot(Vector2 offset);

// Offset that moves the rectangle [minRect, maxRect] inside [minArea, maxArea]; content larger than
// the area is aligned to the area's nearer edge.
Vector2 ConstrainRect(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea);

// Fraction of the way a spring of `strength` covers in `deltaTime` seconds (stepped per millisecond,
// at most one second).
float SpringLerp(float strength, float deltaTime);
float SpringLerp(float from, float to, float strength, float deltaTime);
Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime);
// Dampens `velocity` over deltaTime and returns the distance it carries the content.
Vector3 SpringDampen(Vector3& velocity, float strength, float deltaTime);

// Bounds of every enabled widget in `content` and below, in relativeTo's local space. A clipped
// panel below the root stands for its clip rectangle. Inactive objects count only with considerInactive.
// Bounds of zero size at the origin when nothing is found.
Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                     bool considerInactive = false);

}  // namespace UIMath
}  // namespace engine
