// What the facilities' screens share beyond the screen kit.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace facilities {

// Lets `go` take touches or not; nothing when it has no collider.
inline void SetCollider(engine::GameObject* go, bool on) {
    if (auto* box = go ? go->GetComponent<engine::BoxCollider>() : nullptr)
        box->SetEnabled(on);
}

}  // namespace facilities
