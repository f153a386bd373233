// OverTimeEffectSystem: one per battle unit, the registry of effects that act every so many seconds
// (a poison ticking by time, an automatic cure). The battle advances it once per battle frame with the
// frame's time. Of several RENEW effects of one define only the strongest (highest compare key) fires;
// OVERLAP effects all fire, the strongest first.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitView.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class OverTimeEffectSystem {
  public:
    class OverTimeEffect {
      public:
        OverTimeEffect(IBuff* buff, std::function<void()> callback, float interval = 1.0f)
            : Buff(buff), callback_(std::move(callback)), interval_(interval) {}

        bool HoldsBuff(const IBuff* buff) const { return Buff == buff; }
        // Gathers dt; once the interval is reached the clock restarts at 0 (the excess is dropped) and
        // the callback runs when this entry is first of its list or its effect stacks.
        void Tick(float dt, bool first);
        float elapsed() const { return elapsed_; }

        IBuff* Buff;

      private:
        std::function<void()> callback_;
        float interval_;
        float elapsed_ = 0;
    };

    // Registers; the define's list stays ordered by descending compare key (stable).
    void AddEffect(IBuff* buff, std::function<void()> callback, float interval = 1.0f);
    // Unregisters; an effect that was never registered changes nothing.
    void RemoveEffect(const IBuff* buff);
    // Advances every registration by dt seconds.
    void UpdateEffects(float dt);
    // The battle's per-frame drive: nothing while the battle of `owner` holds its timers still;
    // otherwise advances by the frame time.
    void UpdateForBattleFrame(BattleUnitView owner);

    // Starts the per-frame drive on the unit that owns this ticker, once; it stops with the unit.
    void DriveFrom(BattleUnitView owner);
    bool driven() const { return driven_; }

    // Registrations of a define, in firing order (empty when none).
    const std::vector<OverTimeEffect>& EffectsOf(BuffDefine define) const;

  private:
    engine::Routine Drive(BattleUnitView owner);

    std::map<BuffDefine, std::vector<OverTimeEffect>> effects;
    bool driven_ = false;
};
