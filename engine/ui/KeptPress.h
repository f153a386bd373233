// A press on a control that is shown and takes touches while its screen (or its page) still loads:
// Press acts at once when the screen can act, and otherwise keeps the press and makes it on the first
// frame the screen can, so a press is never swallowed by a load. One press is kept at a time: a later
// press replaces it, since the player's last touch is what the screen should do. The kept press runs on
// its owner's routines, so it goes with the owner (or with Drop) and never reaches a screen that is gone.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine::kit {

class KeptPress {
  public:
    // Runs `press` now when `ready()` holds; else keeps it (in place of one kept before) until
    // `ready()` holds on a frame of `owner`. With no owner, or one whose object is not active, a press
    // that cannot act now is refused: the caller hears false and tells the player.
    bool Press(Component* owner, std::function<bool()> ready, std::function<void()> press) {
        if (!ready || ready()) {
            Drop();
            if (press)
                press();
            return true;
        }
        if (!owner || !owner->isActiveAndEnabled())
            return false;
        ready_ = std::move(ready);
        press_ = std::move(press);
        if (!waiting_.IsRunning())
            waiting_ = owner->StartCoroutine(Wait());
        return waiting_.IsRunning();
    }
    // True while a press is kept.
    bool waiting() const { return waiting_.IsRunning(); }
    // Forgets the kept press (the screen closed or the player went elsewhere).
    void Drop() {
        waiting_.Stop();
        waiting_ = {};
        ready_ = nullptr;
        press_ = nullptr;
    }

  private:
    Routine Wait() {
        co_await WaitUntil([this] { return !ready_ || ready_(); });
        std::function<void()> press = std::exchange(press_, nullptr);
        ready_ = nullptr;
        waiting_ = {};  // the press may press again: it then starts afresh
        if (press)
            press();
    }

    std::function<bool()> ready_;
    std::function<void()> press_;
    Coroutine waiting_;
};

}  // namespace engine::kit
