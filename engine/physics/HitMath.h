// Ray tests for the hit test: a ray against an axis-aligned box (3D colliders) and against a
// rectangle in the plane z = const (2D colliders). Rotation of collider objects is not applied.
#pragma once

#include <optional>

#include "engine/media/CameraMath.h"

namespace engine {

// Distance along `ray` (direction unit length) to where it enters the box, 0 when it starts inside;
// nothing when it misses or the box lies behind.
std::optional<double> RayBoxDistance(const CameraView::Ray& ray, CameraPoint centre, CameraPoint halfSize);
// Distance along `ray` to the plane z = centre.z when it crosses it inside the rectangle.
std::optional<double> RayRectDistance(const CameraView::Ray& ray, CameraPoint centre, double halfWidth,
                                      double halfHeight);

}  // namespace engine
