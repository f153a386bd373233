// TickingEffect<Kind, Form>: an active effect on a kind that acts by a share of its holder (poison,
// bleeding, freezing, the vampire mark) whose skill leaves out the kind's own turn-start action or share.
// NO_TICK: nothing at the holder's turn start (it only shows and runs out); NO_SHARE: the kind's share
// stays 0, so whatever it deals or heals is the least, 1; START_RATIO: a bleeding keeps the 3 % it starts
// with instead of reading its buff row.
#pragma once

#include "battle/buffs/ActiveEffectForm.h"

namespace skill_effects {

enum TickForm : unsigned { NO_TICK = 1u, NO_SHARE = 2u, START_RATIO = 4u };

template <class Kind, unsigned Form>
class TickingEffect : public ActiveEffect<Kind> {
  protected:
    void OnSetValues() override {
        ActiveEffect<Kind>::OnSetValues();
        if constexpr ((Form & NO_SHARE) != 0)
            this->effectValue = 0;
        if constexpr ((Form & START_RATIO) != 0)
            this->bleedingRatio = 0.03f;
    }
    void OnArmed() override {
        ActiveEffect<Kind>::OnArmed();
        if constexpr ((Form & NO_TICK) != 0)
            this->turnStartAction = nullptr;
    }
};

}  // namespace skill_effects
