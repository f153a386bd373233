// A button's tap bound to a member of the screen that owns it, held weakly: a tap that comes after
// the screen has gone does nothing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UIEventListener.h"

namespace social {

template <class Owner>
void BindClick(engine::GameObject* button, Owner* owner, void (Owner::*fn)()) {
    if (!button || !owner)
        return;
    engine::Ref<Owner> self(owner);
    engine::UIEventListener::Get(button)->onClick = [self, fn](engine::GameObject*) {
        if (Owner* me = self.get())
            (me->*fn)();
    };
}

}  // namespace social
