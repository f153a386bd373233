// Removes the object it sits on after `lifeTime` seconds of game time. The countdown starts on the
// component's first frame, so a caller that attaches it can set lifeTime in the same frame. A game
// sped up above 1 lengthens the life by the time scale, as the battle's sounds expect.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class GameObjectAutoDestroy : public engine::Component {
  public:
    float lifeTime = 3.0f;

    // Sets lifeTime and starts the countdown again.
    void ReSetDestroyTime(float seconds);

    void Start() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    engine::Routine Countdown();
    engine::Coroutine countdown_;
};
