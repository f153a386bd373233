// Pointer picking against box colliders (HitTest.h for the ordering rules).
//   auto hits = Physics::HitTest(Camera::Find("UICamera"), Input::mousePosition, LayerMask::GetMask("GUI"));
// Every hit of the ray, nearest first; the layer mask is also limited to the camera's culling mask (a
// camera cannot be touched through on layers it does not draw).
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
    Vector3 point;
    float distance = 0;
};

class Physics {
  public:
    static constexpr int kAllLayers = -1;

    // Every collider on the ray within maxDistance, filtered by layer mask and (when not empty) tag.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                              int layerMask = kAllLayers, std::string_view tag = {});
    // The ray from `screen` (pixels) through `camera`; nothing without a camera.
    static std::vector<RaycastHit> HitTest(const Camera* camera, Vector3 screen, int layerMask = kAllLayers,
                                           std::string_view tag = {});
    // The nearest hit, if any.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f,
                        int layerMask = kAllLayers);
};

}  // namespace engine
