// The room's popups and windows build the parts their template lacks, so that a bare object (a test's,
// or a scene without the template) still works: an object by slash path, and a component on it.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"

namespace myroom_parts {

// The child at `path` below `parent`, made (with any missing objects on the way) when absent.
engine::GameObject* Made(engine::GameObject* parent, std::string_view path);

// The component of type T on the object at `path`, added when absent.
template <class T>
T* Part(engine::GameObject* parent, std::string_view path) {
    engine::GameObject* go = Made(parent, path);
    T* found = go->GetComponent<T>();
    return found ? found : go->AddComponent<T>();
}

}  // namespace myroom_parts
