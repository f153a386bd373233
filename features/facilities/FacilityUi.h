// Wiring helpers the facilities' screens share.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIEventListener.h"

namespace facilities {

// Makes a touch on `go` run `action`, in place of what it ran before; nothing without an object.
inline void Bind(engine::GameObject* go, std::function<void(engine::GameObject*)> action) {
    if (go)
        engine::UIEventListener::Get(go)->onClick = std::move(action);
}

// Lets `go` take touches or not; nothing when it has no collider.
inline void SetCollider(engine::GameObject* go, bool on) {
    if (auto* box = go ? go->GetComponent<engine::BoxCollider>() : nullptr)
        box->SetEnabled(on);
}

}  // namespace facilities
