// UIDragScrollView: lets a touchable item drag the scroll view it sits in (found in its parents
// unless set), and scroll it with the wheel.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIScrollView;

class UIDragScrollView : public Component, public UIEventHandler {
  public:
    Ref<UIScrollView> scrollView;

    void OnEnable() override;
    void Start() override { FindScrollView(); }
    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;
    void OnScroll(float delta) override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void FindScrollView();
    bool autoFind_ = false;
};

}  // namespace engine
