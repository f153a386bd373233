// Small look-up and wiring helpers of the start screen and its notices.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"

namespace startup_ui {

// Makes a touch on `target` run `action`: through its button when it has one (replacing the
// button's listeners), else through an event listener.
inline void Wire(engine::GameObject* target, std::function<void(engine::GameObject*)> action) {
    if (!target)
        return;
    if (auto* button = target->GetComponent<engine::UIButton>()) {
        engine::EventDelegate::Set(button->onClick, std::move(action));
    } else {
        engine::UIEventListener::Get(target)->onClick = std::move(action);
    }
}

inline void Wire(engine::GameObject* target, std::function<void()> action) {
    Wire(target, std::function<void(engine::GameObject*)>([action = std::move(action)](engine::GameObject*) {
             if (action)
                 action();
         }));
}

}  // namespace startup_ui
