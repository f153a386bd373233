/*
 * Drops candidates by state, layer and tag before any ray maths, then turns the distance to each
 * remaining box or rectangle into a world point and sorts the hits.
 */
#include "engine/physics/HitTest.h"

#include <algorithm>

namespace engine {

std::vector<HitResult> HitTestCandidates(const CameraView::Ray& ray,
                                         const std::vector<HitCandidate>& candidates, uint32_t layerMask,
                                         const std::string& tag, double maxDistance) {
    std::vector<HitResult> hits;
    for (const auto& c : candidates) {
        // The 0..31 check has to come before the shift, since shifting a 32-bit value by a
        // negative count or by 32 and more is undefined. Layer 5 tests bit 0x20.
        if (!c.enabled || c.layer < 0 || c.layer > 31 || !(layerMask & (1u << c.layer))) {
            continue;
        }
        if (!tag.empty() && c.tag != tag) {
            continue;
        }
        auto distance = c.shape == HitCandidate::Shape::Box
                            ? RayBoxDistance(ray, c.centre, c.halfSize)
                            : RayRectDistance(ray, c.centre, c.halfSize.x, c.halfSize.y);
        if (!distance || *distance > maxDistance) {
            continue;
        }
        CameraPoint point{ray.origin.x + ray.direction.x * *distance,
                          ray.origin.y + ray.direction.y * *distance,
                          ray.origin.z + ray.direction.z * *distance};
        hits.push_back({*distance, point, c.owner, c.order});
    }
    std::sort(hits.begin(), hits.end(), [](const HitResult& a, const HitResult& b) {
        if (a.distance != b.distance) {
            return a.distance < b.distance;
        }
        // A higher creation order goes first; std::sort alone leaves ties in an unspecified order.
        return a.order > b.order;
    });
    return hits;
}

}  // namespace engine
