// The one-shot plays of the monster skills 251074 to 251082: charged, channelled, sequential and scatter
// strikes whose hits are timed by the play itself, on the timeline plays of the 231xxx family.
#pragma once

#include <functional>
#include <vector>

#include "skills/231/Plays231.h"

namespace family251 {

// Six seconds of charge with three orbs, then eight pulses of an eighth on every target, past defence.
class SP_251074 : public family231::TimelinePlay {
protected:
    engine::Routine Timeline() override;
    void DealDamage(BattleUnitCtr* target, float amount) override;
};

// A charge and a great strike, then five pulses of the whole power, each with the per-target callback.
class SP_251075 : public family231::TimelinePlay {
protected:
    engine::Routine Timeline() override;
};

// The targets one after another from the highest on the field down, each struck with the whole power.
class SP_251076 : public family231::TimelinePlay {
protected:
    engine::Routine Timeline() override;

private:
    engine::Routine Strikes();
};

// A sweep from the lowest target up: five pulses of a fifth on each, and two callbacks value2 s apart.
// A second callback still due when the sweep ends comes then rather than never.
class SP_251077 : public family231::TimelinePlay {
protected:
    engine::Routine Timeline() override;

private:
    engine::Routine Sweep();
    engine::Routine Pulses(BattleUnitCtr* target, float factor);
    engine::Routine Callbacks(size_t k);
    void SecondCallback(size_t k);
    std::vector<bool> secondDue_;
};

// A channel that pulses the whole power on every target every 0.95 s until the caster has lost value2 %
// of its hp, dies, or has pulsed kMaxPulses times.
class SP_251078 : public family231::TimelinePlay {
public:
    static constexpr int kMaxPulses = 5;
    float channelEndRatio = 0;

protected:
    engine::Routine Timeline() override;

private:
    void Pulse();
};

// Five volleys of a fifth on every target after onHit; the caster's grade adds to the look.
class SP_251081 : public family231::TimelinePlay {
protected:
    engine::Routine Timeline() override;
};

// Ten volleys of a tenth on every target, after one call of onTierTarget per target at grade 2 and two
// at grade 3 and above.
class SP_251082 : public family231::TimelinePlay {
public:
    std::function<bool(BattleUnitCtr*)> onTierTarget;
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row, bool mainSkill,
              std::function<bool(BattleUnitCtr*)> onTier);

protected:
    engine::Routine Timeline() override;
};

// Registers the plays under their names; a name already registered keeps its class.
void RegisterOneShotPlays();

}  // namespace family251
