/*
 * Gives an object its one listener, adding it on first request; a null object yields null.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/GameObject.h"

namespace engine {

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go)
        return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>())
        return l;
    return go->AddComponent<UIEventListener>();
}

}  // namespace engine
