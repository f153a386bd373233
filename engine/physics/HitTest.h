// The hit test behind pointer picking: a ray from the pointer through a camera against every enabled
// collider on an active object, filtered by layer mask and optionally by tag, all hits in order.
// Order: nearest first along the ray; equal distances (2D colliders on one plane, nested boxes hit at
// the same face) keep a deterministic order, the later-created collider first, as it draws on top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/HitMath.h"

namespace engine {

struct HitCandidate {
    enum class Shape { Box, Rect };
    Shape shape = Shape::Box;
    CameraPoint centre;    // world centre
    CameraPoint halfSize;  // world half extents (z unused for Rect)
    int layer = 0;
    std::string tag;
    bool enabled = true;    // collider enabled and object active in the hierarchy
    uint64_t order = 0;     // creation order, for ties
    void* owner = nullptr;  // the collider, for the caller
};

struct HitResult {
    double distance = 0;
    CameraPoint point;
    void* owner = nullptr;
    uint64_t order = 0;
};

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

// `tag` empty means any tag.
std::vector<HitResult> HitTestCandidates(const CameraView::Ray& ray,
                                         const std::vector<HitCandidate>& candidates,
                                         uint32_t layerMask = kAllLayers, const std::string& tag = {},
                                         double maxDistance = 1e30);

}  // namespace engine
