// UIEventListener: per-object callbacks for the UI events, for code that does not write a component.
//   UIEventListener::Get(go)->onClick = [](GameObject* go) { ... };   // replaces
//   UIEventListener::Get(go)->onClick += [](GameObject* go) { ... };  // adds
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

// A callback list that assigns like one callback and adds with +=.
template <class... Args>
class UIDelegate {
  public:
    using Fn = std::function<void(Args...)>;
    UIDelegate& operator=(Fn fn) {
        fns_.clear();
        if (fn)
            fns_.push_back(std::move(fn));
        return *this;
    }
    UIDelegate& operator=(std::nullptr_t) {
        fns_.clear();
        return *this;
    }
    UIDelegate& operator+=(Fn fn) {
        if (fn)
            fns_.push_back(std::move(fn));
        return *this;
    }
    explicit operator bool() const { return !fns_.empty(); }
    size_t size() const { return fns_.size(); }
    void operator()(Args... args) const {
        auto copy = fns_;
        for (auto& f : copy)
            f(args...);
    }

  private:
    std::vector<Fn> fns_;
};

class UIEventListener : public Component, public UIEventHandler {
  public:
    // The object's listener, added when it has none.
    static UIEventListener* Get(GameObject* go);

    UIDelegate<GameObject*> onClick, onDoubleClick, onDragStart, onDragEnd;
    UIDelegate<GameObject*, bool> onPress, onHover, onSelect;
    UIDelegate<GameObject*, Vector2> onDrag;
    UIDelegate<GameObject*, GameObject*> onDrop;  // (surface, dragged object)
    UIDelegate<GameObject*, float> onScroll;
    UIDelegate<GameObject*, KeyCode> onKey;

    void OnPress(bool pressed) override { onPress(gameObject(), pressed); }
    void OnClick() override { onClick(gameObject()); }
    void OnDoubleClick() override { onDoubleClick(gameObject()); }
    void OnHover(bool over) override { onHover(gameObject(), over); }
    void OnSelect(bool selected) override { onSelect(gameObject(), selected); }
    void OnDragStart() override { onDragStart(gameObject()); }
    void OnDrag(Vector2 delta) override { onDrag(gameObject(), delta); }
    void OnDragEnd() override { onDragEnd(gameObject()); }
    void OnDrop(GameObject* dragged) override { onDrop(gameObject(), dragged); }
    void OnScroll(float delta) override { onScroll(gameObject(), delta); }
    void OnKey(KeyCode key) override { onKey(gameObject(), key); }
};

}  // namespace engine
