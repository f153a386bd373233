// One touch step of a run made as the device makes it: fingers down, moved and lifted on the touch
// screen, the wheel turned, the back key pressed, all through the engine's own input, a frame at a
// time, so that whatever watches the input (the touch mark, hold timers, drag and pinch handlers, the
// back key's check) sees it as it would see a player's hand.
//
// The headless layout has no real sizes to hit-test, so a touch is aimed: it goes down at the object's
// place on the screen and the UI's event system is told that it lands on that object
// (engine::UICamera::AimNextTouch).
#pragma once

#include <string>
#include <vector>

#include "client/Options.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace client {

class DeviceTouch {
  public:
    // How far apart a pinch's fingers start, in screen pixels, and how long they move.
    static constexpr float kPinchSpread = 200.0f;
    static constexpr double kPinchSeconds = 0.5;

    // How long a drop's finger rests on what it takes before it carries it (a touch that moves at
    // once pans instead), and over its place before it lifts (what it carries catches up).
    static constexpr double kDropRestSeconds = 0.5;

    // Starts `step` (a press, hold, drag, drop, scroll, pinch or the back key) on `target` (none for
    // the back key) at game time `now`; a drop lets go over `dropOn`. Its first input goes to the
    // engine at once.
    void Begin(const RunStep& step, engine::GameObject* target, double now,
               const engine::GameObject* dropOn = nullptr);
    // Once a frame while busy: queues the input that is due by `now`. Returns true once the step's
    // last input has been applied by the engine (the finger lifted, the key released).
    bool Advance(double now);
    bool busy() const { return busy_; }

    // What a drag, scroll or pinch moved, once it is over, as transcript lines: "moved PATH (x, y) ->
    // (x, y)" for the touched object, one of its parents or a camera whose local place changed,
    // "scaled PATH s -> s" for one whose scale changed, "zoomed PATH s -> s" for a camera's view.
    struct Change {
        std::string kind;
        std::string detail;
    };
    const std::vector<Change>& changes() const { return changes_; }

    // Where the object shows on the screen, in pixels.
    static engine::Vector2 ScreenPoint(const engine::GameObject& object);

  private:
    struct Watched {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 position;
        engine::Vector3 scale;
        float size = 0;  // a camera's orthographic size
    };
    void Snapshot(engine::GameObject* target);
    void Compare();

    RunStep step_;
    bool busy_ = false;
    bool lastQueued_ = false;
    bool spread_ = false;  // a pinch's fingers have reached their spread: they lift the next frame
    double start_ = 0;
    engine::Vector2 at_;  // where the touch went down
    engine::Vector2 to_;  // where a drop lets go
    std::vector<Watched> watched_;
    std::vector<Change> changes_;
};

}  // namespace client
