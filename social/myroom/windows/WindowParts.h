// The room's popups and windows build the parts their template lacks, so that a bare object (a test's,
// or a scene without the template) still works: an object by slash path, and a component on it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"

namespace myroom_parts {

// The child at `path` below `parent`, made (with any missing objects on the way) when absent.
engine::GameObject* Made(engine::GameObject* parent, std::string_view path);

// A copy of the template registry's entry `entry` under `parent` (local position zero, scale one),
// named `bareName`; when the registry cannot load it, an empty object of that name for its parts to be
// made on.
engine::GameObject* FromTemplate(std::string_view entry, engine::Transform* parent,
                                 std::string_view bareName);

// The component of type T on the object at `path`, added when absent.
template <class T>
T* Part(engine::GameObject* parent, std::string_view path) {
    engine::GameObject* go = Made(parent, path);
    T* found = go->GetComponent<T>();
    return found ? found : go->AddComponent<T>();
}

// A popup's open and close effects (the popup manager's unfold and fold): the close hides the popup and
// runs `then` once, at the fold's end, unless the popup was opened again meanwhile. Without a popup
// manager in the scene both act at once.
class PopupFold {
  public:
    void Open(engine::GameObject* popup, float dimAlpha);
    void Close(engine::GameObject* popup, std::function<void()> then = {});
    bool closing() const { return state_->closing; }

  private:
    struct State {
        int opened = 0;  // counts the openings, so that a fold begun before one ends quietly
        bool closing = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace myroom_parts
