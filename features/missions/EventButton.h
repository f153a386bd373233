// The reward button of an event popup: its press handed to the popup while the popup is there, or
// taken off.
#pragma once

#include <string_view>

#include "engine/ui/ScreenKit.h"

namespace event_popup {

template <class Popup>
void BindRewardButton(Popup* popup, std::string_view path, bool on) {
    if (on)
        engine::kit::BindClick(popup->gameObject(), path, popup, &Popup::OnClickReward);
    else
        engine::kit::OnClick(popup->gameObject(), path, nullptr);
}

}  // namespace event_popup
