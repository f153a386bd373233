// UIEventHandler: what a component on a touched object can receive from the UI event system. A
// component takes part by also deriving from this interface; every enabled component of the object
// that does gets the event, in component order.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

class GameObject;

class UIEventHandler {
  public:
    virtual ~UIEventHandler() = default;
    virtual void OnPress(bool /*pressed*/) {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}
    virtual void OnHover(bool /*over*/) {}
    virtual void OnSelect(bool /*selected*/) {}
    virtual void OnDragStart() {}
    virtual void OnDrag(Vector2 /*delta*/) {}  // screen pixels since the last drag event
    virtual void OnDragEnd() {}
    virtual void OnDrop(GameObject* /*dragged*/) {}
    virtual void OnScroll(float /*delta*/) {}
    virtual void OnKey(KeyCode /*key*/) {}
};

}  // namespace engine
