// UIButton: click listeners on a touchable object, with the button states (normal, hover, pressed,
// disabled) shown through a target widget's colour and, where given, its sprite.
//
//   EventDelegate::Set(button->onClick, [](GameObject* go) { ... });  // replaces every listener
//   EventDelegate::Add(button->onClick, [&] { ... });                  // appends one
//
// Listeners run on a click while the button is enabled (the component enabled and its collider on);
// UIButton::current() is the button being clicked. Click() lets tests and drivers press it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIButton : public Component, public UIEventHandler {
  public:
    enum class State { Normal, Hover, Pressed, Disabled };

    EventDelegate::List onClick;

    // The object whose widget shows the states (this object when unset).
    Ref<GameObject> tweenTarget;
    Color defaultColor = Color::white;
    Color hover{0.88f, 0.78f, 0.59f, 1.0f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledColor = Color::grey;
    std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
    bool dragHighlight = false;

    // Enabled component with its collider on (without a collider, the component's own flag).
    bool isEnabled() const;
    // Turns the touch area (collider) on or off and shows the state.
    void SetEnabled(bool value);
    State state() const { return state_; }
    void SetState(State s, bool instant = true);

    // Presses, releases and clicks the button as a real touch would, when its object is active in
    // hierarchy and the button is enabled; otherwise does nothing. Returns whether it clicked.
    bool Click();

    // The button whose listeners are running, else nullptr.
    static UIButton* current();

    // Called on every button click before the listeners (the click effect; tweens plug in here).
    using ClickEffect = std::function<void(UIButton&)>;
    static ClickEffect SetClickEffect(ClickEffect effect);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPress(bool isPressed) override;
    void OnHover(bool over) override;
    void OnClick() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ShowState();

    State state_ = State::Normal;
    bool* clickProbe_ = nullptr;
};

// UIButtonScale: scales a target while pressed or hovered (the press effect of buttons and grid
// items). Without a tween hook the scale changes at once.
class UIButtonScale : public Component, public UIEventHandler {
  public:
    Ref<GameObject> tweenTarget;
    Vector3 hover{1.1f, 1.1f, 1.1f};
    Vector3 pressed{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;

    // (target, scale, duration): a tween engine can animate what would otherwise snap.
    using ScaleTween = std::function<void(GameObject* target, Vector3 scale, float duration)>;
    static ScaleTween SetScaleTween(ScaleTween tween);

    void Start() override;
    void OnDisable() override;
    void OnPress(bool isPressed) override;
    void OnHover(bool over) override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ScaleTo(Vector3 factor);
    Vector3 base_{1, 1, 1};
    bool started_ = false;
};

}  // namespace engine
