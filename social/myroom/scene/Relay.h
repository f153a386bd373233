// The room's input switch: windows and popups pause touches on the room itself, and a handled button
// blocks buttons for a moment so that one press is not taken twice.
#pragma once

#include "engine/core/Component.h"

class Relay : public engine::Component {
  public:
    static constexpr float kDelaySeconds = 0.2f;

    bool pauseInput = false;
    bool delay = false;
    bool soundDelay = false;
    // Holds the placement pad's arrows; the scene decides, nothing here sets it.
    bool pauseMovement = false;

    // The scene's switch, or nullptr outside the room.
    static Relay* instance();
    static bool Paused() { return instance() && instance()->pauseInput; }
    static bool Delayed() { return instance() && instance()->delay; }
    static void SetPause(bool paused) {
        if (Relay* r = instance())
            r->pauseInput = paused;
    }

    void DelayInput();
    void DelayInput2();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine CoClear(bool* flag);
    engine::Coroutine delayRoutine_;
    engine::Coroutine soundRoutine_;
};
