// Small look-up and wiring helpers of the start screen and its notices.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"

namespace startup_ui {

// The child at `path` (inactive ones included), or nullptr.
inline engine::GameObject* Child(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = Child(root, path);
    return go ? go->GetComponent<T>() : nullptr;
}

// Makes a touch on `target` run `action`: through its button when it has one (replacing the
// button's listeners), else through an event listener.
inline void Wire(engine::GameObject* target, std::function<void(engine::GameObject*)> action) {
    if (!target) return;
    if (auto* button = target->GetComponent<engine::UIButton>()) {
        engine::EventDelegate::Set(button->onClick, std::move(action));
    } else {
        engine::UIEventListener::Get(target)->onClick = std::move(action);
    }
}

inline void Wire(engine::GameObject* target, std::function<void()> action) {
    Wire(target, std::function<void(engine::GameObject*)>([action = std::move(action)](engine::GameObject*) {
        if (action) action();
    }));
}

}  // namespace startup_ui
