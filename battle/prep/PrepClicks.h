// The click binding the ready screens share: a tap that reaches its screen only while the screen lives.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEventListener.h"

namespace prep_clicks {

// A click on `go` runs handler(screen, tapped) while the screen lives; nothing without an object.
template <class Screen, class Handler>
void BindClick(Screen* screen, engine::GameObject* go, Handler handler) {
    if (!go)
        return;
    engine::Ref<Screen> self(screen);
    engine::UIEventListener::Get(go)->onClick = [self, handler](engine::GameObject* tapped) {
        if (Screen* c = self.get())
            handler(*c, tapped);
    };
}

}  // namespace prep_clicks
