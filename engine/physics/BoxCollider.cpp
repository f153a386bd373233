/*
 * Numbers colliders as they are constructed and loads the box fields from templates.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Serialize.h"

namespace engine {
namespace {
uint64_t nextOrder = 1;
}

// Taking the number before the increment gives the first collider 1 and later ones higher numbers.
Collider::Collider() : order_(nextOrder++) {}

void BoxCollider::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "center", center);
    ReadField(fields, "size", size);
    ReadField(fields, "isTrigger", isTrigger);
}

void BoxCollider2D::Deserialize(const nlohmann::json& fields) {
    // "center" is tried only when no "offset" was read.
    if (!ReadField(fields, "offset", offset)) {
        ReadField(fields, "center", offset);
    }
    ReadField(fields, "size", size);
    ReadField(fields, "isTrigger", isTrigger);
}

}  // namespace engine
