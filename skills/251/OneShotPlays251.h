// The one-shot plays of the monster skills 251074 to 251082: charged, channelled, sequential and scatter
// strikes whose hits are timed by the play itself, on the timeline plays of the 231xxx family.
#pragma once

#include <functional>
#include <vector>

#include "battle/skills/TimelinePlay.h"

namespace family251 {

// A timeline play whose strikes it times itself, with its copies of the hit effect (one per target,
// or one per target and volley) under its object.
class TimedStrikePlay : public TimelinePlay {
  protected:
    engine::Routine StopAfter(engine::Ref<engine::GameObject> effect, float seconds);
    // One volley of a scatter: each target's copy of the volley shown at it, scattered, and its share.
    void Volley(int volley, int volleys);

    std::vector<engine::Ref<engine::GameObject>> marks_;
};

// Six seconds of charge with three orbs, then eight pulses of an eighth on every target, past defence.
// The caster trembles through the charge, each orb following its bone ("Effect_1" to "Effect_3").
class SP_251074 : public TimedStrikePlay {
  protected:
    engine::Routine Timeline() override;
    void DealDamage(BattleUnitCtr* target, float amount) override;

  private:
    // An orb's first part shows with it, its second when the charge is over.
    engine::Routine OrbParts(engine::Ref<engine::GameObject> orb);
};

// A charge and a great strike, then five pulses of the whole power, each with the per-target callback.
class SP_251075 : public TimedStrikePlay {
  protected:
    engine::Routine Timeline() override;
};

// The targets one after another from the highest on the field down, each struck with the whole power.
class SP_251076 : public TimedStrikePlay {
  protected:
    engine::Routine Timeline() override;

  private:
    engine::Routine Strikes(double from);  // the first effect's moment on the battle's clock
};

// A sweep from the lowest target up: five pulses of a fifth on each, and two callbacks value2 s apart.
// A second callback still due when the sweep ends comes then rather than never.
class SP_251077 : public TimedStrikePlay {
  protected:
    engine::Routine Timeline() override;

  private:
    engine::Routine Sweep();
    engine::Routine Pulses(BattleUnitCtr* target, float factor, engine::Ref<engine::GameObject> mark);
    engine::Routine Callbacks(size_t k);
    void SecondCallback(size_t k);
    std::vector<bool> secondDue_;
};

// A channel that pulses the whole power on every target every 0.95 s until the caster has lost value2 %
// of its hp, dies, or has pulsed kMaxPulses times.
class SP_251078 : public TimedStrikePlay {
  public:
    static constexpr int kMaxPulses = 5;
    float channelEndRatio = 0;

  protected:
    engine::Routine Timeline() override;

  private:
    void Pulse();
    // The pulses after the first, every tenth step of 0.095 s, until the channel ends.
    engine::Routine Channel();
    bool channelFell_ = false;  // the caster fell during the channel
};

// Five volleys of a fifth on every target after onHit; the caster's grade adds to the look.
class SP_251081 : public TimedStrikePlay {
  public:
    static constexpr int kVolleys = 5;

  protected:
    engine::Routine Timeline() override;
};

// Ten volleys of a tenth on every target, after one call of onTierTarget per target at grade 2 and two
// at grade 3 and above.
class SP_251082 : public TimedStrikePlay {
  public:
    static constexpr int kVolleys = 10;
    std::function<bool(BattleUnitCtr*)> onTierTarget;
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row,
              bool mainSkill, std::function<bool(BattleUnitCtr*)> onTier);

  protected:
    engine::Routine Timeline() override;
};

// Registers the plays under their names; a name already registered keeps its class.
void RegisterOneShotPlays();

}  // namespace family251
