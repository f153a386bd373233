// The reward button of an event popup: its press handed to the popup while the popup is there, or
// taken off.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventListener.h"
#include "world/map/WorldUi.h"

namespace event_popup {

template <class Popup>
void BindRewardButton(Popup* popup, std::string_view path, bool on) {
    engine::GameObject* button = world::Child(popup->gameObject(), path);
    if (!button)
        return;
    if (!on) {
        engine::UIEventListener::Get(button)->onClick = nullptr;
        return;
    }
    engine::Ref<Popup> self(popup);
    engine::UIEventListener::Get(button)->onClick = [self](engine::GameObject* go) {
        if (auto* me = self.get())
            me->OnClickReward(go);
    };
}

}  // namespace event_popup
