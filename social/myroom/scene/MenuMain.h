// The room's main menu: the busy flag that keeps a second window from opening, and the room's own
// back-key handler, which leaves the room for the lobby.
#pragma once

#include "engine/core/Component.h"

class MenuMain : public engine::Component {
public:
    static bool isOpenSki;
    void OnBackBtn();
};
