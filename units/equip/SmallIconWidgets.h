// Two small icon components that object templates may bind: an icon that reveals itself with a turn
// and a white flash, and a test icon that logs its clicks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class tmpItemIconCtr : public engine::Component {
  public:
    static constexpr const char* kRevealedSprite = "iocn_";  // the template's sprite, spelt as it is

    void Awake() override;
    // Two seconds unseen, a half turn to edge-on in 0.5 s, then the revealed sprite turns back to the
    // viewer in 0.25 s under a fading white flash.
    void ItemShow();

  private:
    engine::Routine Reveal();
};

class TestIconItemScript : public engine::Component {
  public:
    void Start() override;
};
