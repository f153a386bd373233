// UIToggle: a check box or, with a group number, one option of a radio group (turning one on turns
// the others of its group off). The value set before Start is the starting value; Start applies it
// and tells onChange. UIToggle::current() is the toggle whose listeners are running.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIEventHandler.h"

namespace engine {

class UIWidget;

class UIToggle : public Component, public UIEventHandler {
  public:
    int group = 0;
    bool startsActive = false;
    bool optionCanBeNone = false;
    Ref<GameObject> activeSprite;  // its widget shows alpha 1 when on, 0 when off
    EventDelegate::List onChange;
    // Refuses a change when it returns false.
    std::function<bool(bool)> validator;

    bool value() const { return started_ ? isActive_ : startsActive; }
    void SetValue(bool v);
    // Sets the state; with notify, onChange runs when it changed.
    void Set(bool state, bool notify = true);

    static UIToggle* current();
    // The toggle of the group that is on, or nullptr.
    static UIToggle* GetActiveToggle(int group);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;
    void OnClick() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    void ShowSprite();
    bool isActive_ = true;
    bool started_ = false;
};

}  // namespace engine
