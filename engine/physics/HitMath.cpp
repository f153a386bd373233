/*
 * Tests a ray against an axis-aligned box and against a rectangle of constant z, giving the
 * distance to the hit or nothing on a miss. Distances are multiples of the direction vector, so
 * they are true lengths only when it has length 1.
 */
#include "engine/physics/HitMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::optional<double> RayBoxDistance(const CameraView::Ray& ray, CameraPoint centre, CameraPoint halfSize) {
    const double origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const double dir[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const double lo[3] = {centre.x - std::fabs(halfSize.x), centre.y - std::fabs(halfSize.y),
                          centre.z - std::fabs(halfSize.z)};
    const double hi[3] = {centre.x + std::fabs(halfSize.x), centre.y + std::fabs(halfSize.y),
                          centre.z + std::fabs(halfSize.z)};
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, so it must already lie between them;
        // dividing by 0 is avoided.
        if (dir[axis] == 0) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) {
                return std::nullopt;
            }
            continue;
        }
        double t1 = (lo[axis] - origin[axis]) / dir[axis];
        double t2 = (hi[axis] - origin[axis]) / dir[axis];
        // Entry is the latest of the near crossings and exit the earliest of the far ones. Spans
        // of 2 to 5 and 3 to 7 overlap from 3 to 5.
        enter = std::max(enter, std::min(t1, t2));
        leave = std::min(leave, std::max(t1, t2));
    }
    if (enter > leave || leave < 0) {
        return std::nullopt;
    }
    // An origin inside the box has a negative entry and yields 0.
    return std::max(0.0, enter);
}

std::optional<double> RayRectDistance(const CameraView::Ray& ray, CameraPoint centre, double halfWidth,
                                      double halfHeight) {
    if (ray.direction.z == 0) {
        return std::nullopt;
    }
    double t = (centre.z - ray.origin.z) / ray.direction.z;
    // The plane lies behind the origin.
    if (t < 0) {
        return std::nullopt;
    }
    double x = ray.origin.x + ray.direction.x * t;
    double y = ray.origin.y + ray.direction.y * t;
    if (std::fabs(x - centre.x) > std::fabs(halfWidth) || std::fabs(y - centre.y) > std::fabs(halfHeight)) {
        return std::nullopt;
    }
    return t;
}

}  // namespace engine
