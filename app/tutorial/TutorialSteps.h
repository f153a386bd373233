// The small moves every guided step is made of: a widget shown or hidden, a highlight laid over a
// control of the screen beneath (its tracker made once and kept), and an object shown or a touch handler
// bound a moment later (a handler bound at once is the screen kit's OnClick).
#pragma once

#include <functional>

#include "app/tutorial/TutorialPopupCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScreenKit.h"

namespace tutorial_steps {

using Touch = std::function<void(engine::GameObject*)>;

using engine::kit::Show;

// Keeps the highlight over the target from now on (no target: it stays where it is).
void Track(engine::GameObject* highlight, engine::Transform* target,
           engine::Transform* scaleSource = nullptr);

// Game-time waits on the tutorial's own object: they end with it.
engine::Routine ShowAfter(engine::GameObject* go, float seconds);
engine::Routine BindAfter(engine::GameObject* go, float seconds, Touch touch);

// The click sound of a step.
void Click();

}  // namespace tutorial_steps
