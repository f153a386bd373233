// Box colliders for pointer picking. BoxCollider is a box (centre and size in the object's local
// space, scaled by its world scale); BoxCollider2D a rectangle in the object's z plane (offset and
// size). The object's rotation is not applied. A collider counts only while enabled on an active
// object. isTrigger is recorded; the hit test finds triggers too, like a raycast that hits triggers.
// Template fields: "size", "center" ("offset" for 2D), "isTrigger".
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider : public Component {
  public:
    Collider();
    bool isTrigger = false;
    // Creation order: equal hit distances put the later collider first.
    uint64_t creationOrder() const { return order_; }

  private:
    uint64_t order_;
};

class BoxCollider : public Collider {
  public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    void Deserialize(const nlohmann::json& fields) override;
};

class BoxCollider2D : public Collider {
  public:
    Vector2 offset;
    Vector2 size{1, 1};
    // The toolkit's name for the offset.
    Vector2 center() const { return offset; }
    void SetCenter(Vector2 c) { offset = c; }
    void Deserialize(const nlohmann::json& fields) override;
};

}  // namespace engine
