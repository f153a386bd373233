// Two small effect riders of the battle templates (the touch mark itself, TouchEffectCtr, lives with
// the scene manager that makes it on every touch):
// - TouchEffectController sits at its parent's origin and goes 0.25 s of game time later;
// - TestTxtBeamEffectCtr shows the lettering of the language the player chose ("Translation").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

class TouchEffectController : public engine::Component {
  public:
    static constexpr float kSeconds = 0.25f;
    void Start() override;

  private:
    engine::Routine RemoveLater();
};

class TestTxtBeamEffectCtr : public engine::Component {
  public:
    void Awake() override;
    // Only switches a version on: one enabled under "KR" and later under "JP" shows both.
    void OnEnable() override;

  private:
    engine::Ref<engine::GameObject> korean_;
    engine::Ref<engine::GameObject> japanese_;
};
