/*
 * Runs the button states and the press scaling, both driven by the events UICamera sends to
 * handler components. Each state change recolours the target widget and may swap its sprite; an
 * accepted click sets the process-wide current button, then runs the effect hook and the
 * listeners. Being enabled depends on the collider UICamera hit-tests as well as on the component
 * flag. The scaling works from a base scale captured in Start and ignores requests made before
 * that.
 */
#include "engine/ui/UIButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIFields.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {
namespace {
UIButton* gCurrent = nullptr;

UIButton::ClickEffect& Effect() {
    static UIButton::ClickEffect effect;
    return effect;
}

UIButtonScale::ScaleTween& Tween() {
    static UIButtonScale::ScaleTween tween;
    return tween;
}
}  // namespace

UIButton* UIButton::current() {
    return gCurrent;
}

// Handing back the earlier hook lets a caller restore it or call it from the new one. An empty
// function switches the effect off.
UIButton::ClickEffect UIButton::SetClickEffect(ClickEffect effect) {
    ClickEffect previous = std::move(Effect());
    Effect() = std::move(effect);
    return previous;
}

bool UIButton::isEnabled() const {
    if (!enabled())
        return false;
    const GameObject* go = gameObject();
    if (!go->GetComponent("BoxCollider") && !go->GetComponent("BoxCollider2D"))
        return true;
    return UICamera::HasEnabledCollider(go);
}

void UIButton::SetEnabled(bool value) {
    // Leaving early keeps a repeated SetEnabled(true) from resetting a hovered or pressed button
    // to Normal.
    if (isEnabled() == value)
        return;
    // With a collider only the collider is switched; the component flag is the fallback for
    // objects that have none.
    if (!UICamera::SetColliderEnabled(gameObject(), value))
        Component::SetEnabled(value);
    SetState(value ? State::Normal : State::Disabled);
}

void UIButton::SetState(State s, bool /*instant*/) {
    state_ = s;
    ShowState();
}

void UIButton::ShowState() {
    GameObject* target = tweenTarget ? tweenTarget.get() : gameObject();
    auto* widget = target->GetComponent<UIWidget>();
    if (!widget)
        return;
    // The state is used as an index here and for the sprite names, so both arrays must keep the
    // order of State: Pressed is 2 and picks pressed and pressedSprite.
    const Color colors[] = {defaultColor, hover, pressed, disabledColor};
    Color c = colors[static_cast<int>(state_)];
    // The widget keeps its own alpha, so a fade survives state changes and the alpha of the state
    // colours has no effect.
    c.a = widget->alpha();
    widget->SetColor(c);
    if (auto* sprite = dynamic_cast<UISprite*>(widget)) {
        const std::string* names[] = {&normalSprite, &hoverSprite, &pressedSprite, &disabledSprite};
        const std::string& name = *names[static_cast<int>(state_)];
        if (!name.empty()) {
            sprite->SetSpriteName(name);
        } else if (!normalSprite.empty()) {
            // A state without a sprite of its own shows the normal one, which replaces the picture
            // left by the previous state.
            sprite->SetSpriteName(normalSprite);
        }
    }
}

bool UIButton::Click() {
    if (!gameObject()->activeInHierarchy() || !isEnabled())
        return false;
    bool clicked = false;
    // The probe points at a local, so it must be cleared before returning. Tap delivers its events
    // before it returns, so the answer is ready by then.
    clickProbe_ = &clicked;  // OnClick marks that the listeners ran
    UICamera::Tap(gameObject());
    clickProbe_ = nullptr;
    return clicked;
}

void UIButton::Start() {
    GameObject* target = tweenTarget ? tweenTarget.get() : gameObject();
    // The widget's colour at start replaces whatever defaultColor held, while a normalSprite that
    // is already set is kept.
    if (auto* w = target->GetComponent<UIWidget>())
        defaultColor = w->color();
    if (normalSprite.empty()) {
        if (auto* s = target->GetComponent<UISprite>())
            normalSprite = s->spriteName();
    }
    if (!isEnabled())
        SetState(State::Disabled);
}

void UIButton::OnEnable() {
    if (state_ != State::Disabled && !isEnabled())
        SetState(State::Disabled);
}

void UIButton::OnDisable() {
    // UICamera::Notify skips disabled components, so no release or hover-out event would end these
    // states later.
    if (state_ == State::Hover || state_ == State::Pressed)
        SetState(State::Normal);
}

void UIButton::OnPress(bool isPressed) {
    if (!isEnabled())
        return;
    // Tap leaves the hovered object alone, so a tapped button returns to Normal unless the pointer
    // was already over it.
    SetState(isPressed ? State::Pressed
                       : (UICamera::hoveredObject() == gameObject() ? State::Hover : State::Normal));
}

void UIButton::OnHover(bool over) {
    if (!isEnabled())
        return;
    if (state_ != State::Pressed)
        SetState(over ? State::Hover : State::Normal);
}

void UIButton::OnClick() {
    // The guard is shared by all buttons: a listener that calls Click() on another button gets
    // false.
    if (gCurrent || !isEnabled())
        return;  // no re-entry while listeners run
    // Marked before the effect and the listeners run, so Click() returns true even for an empty
    // onClick.
    if (clickProbe_)
        *clickProbe_ = true;
    gCurrent = this;
    if (Effect())
        Effect()(*this);
    EventDelegate::Execute(onClick, gameObject());
    gCurrent = nullptr;
}

void UIButton::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    tweenTarget = ReadObject(f, "tweenTarget", *this);
    Read(f, "defaultColor", defaultColor);
    Read(f, "hover", hover);
    Read(f, "pressed", pressed);
    Read(f, "disabledColor", disabledColor);
    Read(f, "normalSprite", normalSprite);
    Read(f, "hoverSprite", hoverSprite);
    Read(f, "pressedSprite", pressedSprite);
    Read(f, "disabledSprite", disabledSprite);
    Read(f, "dragHighlight", dragHighlight);
}

// ---- UIButtonScale ----

UIButtonScale::ScaleTween UIButtonScale::SetScaleTween(ScaleTween tween) {
    ScaleTween previous = std::move(Tween());
    Tween() = std::move(tween);
    return previous;
}

void UIButtonScale::Start() {
    if (!tweenTarget)
        tweenTarget = gameObject();
    base_ = tweenTarget->transform()->localScale();
    started_ = true;
}

void UIButtonScale::ScaleTo(Vector3 factor) {
    // Before Start, base_ is only a placeholder of (1, 1, 1), and scaling from it would overwrite
    // the object's real scale.
    if (!started_ || !tweenTarget)
        return;
    // The factor applies to the captured base, not the current scale, so repeated presses do not
    // add up: base 2 with factor 1.05 gives 2.1 each time.
    Vector3 scale = Vector3::Scale(base_, factor);
    if (Tween()) {
        Tween()(tweenTarget, scale, duration);
    } else {
        tweenTarget->transform()->SetLocalScale(scale);
    }
}

void UIButtonScale::OnDisable() {
    ScaleTo(Vector3::one);
}

void UIButtonScale::OnPress(bool isPressed) {
    if (enabled())
        ScaleTo(isPressed ? pressed : (UICamera::hoveredObject() == gameObject() ? hover : Vector3::one));
}

void UIButtonScale::OnHover(bool over) {
    // Hover changes during a press are ignored; the release picks the scale to return to.
    if (enabled() && !UICamera::IsPressed(gameObject()))
        ScaleTo(over ? hover : Vector3::one);
}

void UIButtonScale::Deserialize(const nlohmann::json& f) {
    using namespace ui_fields;
    tweenTarget = ReadObject(f, "tweenTarget", *this);
    Read(f, "hover", hover);
    Read(f, "pressed", pressed);
    Read(f, "duration", duration);
}

}  // namespace engine
