// UIProgressBar: a value in 0..1 (snapped to steps when numberOfSteps > 1) shown by a foreground
// widget: a filled sprite's fill amount, else the widget's draw region. UISlider adds dragging the
// value with the pointer; UIScrollBar adds a bar size (the part of the content in view).
// onChange runs at Start and whenever the (stepped) value changes; current() is the bar telling.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIWidget;

class UIProgressBar : public Component, public UIEventHandler {
  public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<GameObject> foregroundWidget;
    Ref<GameObject> backgroundWidget;
    Ref<GameObject> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;
    EventDelegate::List onChange;

    // The stepped value.
    float value() const;
    void SetValue(float v) { Set(v, true); }
    void Set(float v, bool notify);
    float alpha() const;
    void SetAlpha(float a);

    bool isHorizontal() const {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool isInverted() const {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }

    // Shows the value on the foreground now.
    virtual void ForceUpdate();

    static UIProgressBar* current();

    void Start() override;
    void Deserialize(const nlohmann::json& fields) override;

  protected:
    UIWidget* foreground() const;
    float rawValue_ = 1.0f;
    bool started_ = false;
};

class UISlider : public UIProgressBar {
  public:
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

    // The value a screen position stands for along the bar.
    float ScreenToValue(Vector2 screen) const;
};

class UIScrollBar : public UIProgressBar {
  public:
    float barSize() const { return barSize_; }
    void SetBarSize(float size);
    void ForceUpdate() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    float barSize_ = 1.0f;
};

}  // namespace engine
