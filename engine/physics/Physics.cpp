/*
 * Gathers the scene's box colliders into plain candidates, runs the hit test on them and converts
 * the hits back to engine types. HitTest turns a screen point into a camera ray and hands it to
 * RaycastAll, and Raycast takes the front of the same sorted list. The candidates are built anew
 * for each cast, so it works on the transforms as they are at that moment.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/HitTest.h"

namespace engine {
namespace {

CameraPoint ToPoint(Vector3 v) {
    return {v.x, v.y, v.z};
}

std::vector<HitCandidate> Candidates() {
    std::vector<HitCandidate> out;
    for (BoxCollider* box : GameObject::FindObjectsOfType<BoxCollider>()) {
        HitCandidate c;
        c.shape = HitCandidate::Shape::Box;
        Transform* t = box->transform();
        Vector3 scale = t->lossyScale();
        c.centre = ToPoint(t->TransformPoint(box->center));
        // fabs keeps the half extents positive on a mirrored object: size 2 at scale -3 gives 3.
        c.halfSize = {std::fabs(box->size.x * scale.x) / 2, std::fabs(box->size.y * scale.y) / 2,
                      std::fabs(box->size.z * scale.z) / 2};
        c.layer = box->gameObject()->layer();
        c.tag = box->gameObject()->tag();
        c.enabled = box->enabled();
        c.order = box->creationOrder();
        // The cast to Collider* before the pointer becomes void* must match the cast back in
        // RaycastAll; a void* made straight from a BoxCollider* could hold a different address.
        c.owner = static_cast<Collider*>(box);
        out.push_back(std::move(c));
    }
    for (BoxCollider2D* rect : GameObject::FindObjectsOfType<BoxCollider2D>()) {
        HitCandidate c;
        c.shape = HitCandidate::Shape::Rect;
        Transform* t = rect->transform();
        Vector3 scale = t->lossyScale();
        c.centre = ToPoint(t->TransformPoint(Vector3(rect->offset.x, rect->offset.y, 0)));
        c.halfSize = {std::fabs(rect->size.x * scale.x) / 2, std::fabs(rect->size.y * scale.y) / 2, 0};
        c.layer = rect->gameObject()->layer();
        c.tag = rect->gameObject()->tag();
        c.enabled = rect->enabled();
        c.order = rect->creationOrder();
        c.owner = static_cast<Collider*>(rect);
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            std::string_view tag) {
    // Normalized so that distances come out in world units, the same scale as maxDistance.
    CameraView::Ray r{ToPoint(ray.origin), ToPoint(ray.direction.normalized())};
    auto found =
        HitTestCandidates(r, Candidates(), static_cast<uint32_t>(layerMask), std::string(tag), maxDistance);
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const auto& h : found) {
        RaycastHit hit;
        hit.collider = static_cast<Collider*>(h.owner);
        hit.point = {static_cast<float>(h.point.x), static_cast<float>(h.point.y),
                     static_cast<float>(h.point.z)};
        hit.distance = static_cast<float>(h.distance);
        hits.push_back(hit);
    }
    return hits;
}

std::vector<RaycastHit> Physics::HitTest(const Camera* camera, Vector3 screen, int layerMask,
                                         std::string_view tag) {
    if (!camera) {
        return {};
    }
    // Hits beyond the far clip plane are dropped, and a layer counts only when both masks hold its
    // bit: 0b0110 with 0b0011 leaves 0b0010.
    return RaycastAll(camera->ScreenPointToRay(screen), camera->farClipPlane, layerMask & camera->cullingMask,
                      tag);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) {
        return false;
    }
    // hit is written only here, so after a miss it still holds what the caller put in.
    hit = hits.front();
    return true;
}

}  // namespace engine
