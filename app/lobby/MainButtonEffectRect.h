// A small light that runs round the rim of a large button without end. It sits on a child of a
// "buttonMainStory" (24 corners) or "TagButton" (18 corners); under any other parent it does nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"

class MainButtonEffectRect : public engine::Component {
  public:
    void Awake() override;

    engine::GameObject* effect = nullptr;
    std::vector<engine::GameObject*> movePoints;
    engine::SequencePtr sequence;
};
