// The classes of 261001 to 261080 that keep state of their own or that their tests reach: the stigma
// bonus of 261024 and the follow-ups of 261039 and 261057.
#pragma once

#include <functional>

#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillLogicForm.h"

namespace family261_001 {

// One of the row's effects (by its place in the row) on a holder, without its dice.
IBuff* GiveEffect(TableSkillInfo& s, BattleUnitCtr* holder, size_t impact, const r_skill_level* level);
// Whether an added effect is on its holder (BuffAdd also returns one its holder refused at once).
bool Landed(const IBuff* buff, const BattleUnitCtr* holder);

// Every hit on a target that holds a stigma deals value2 % more; its play passes each hit through it.
class A_261024Skill : public TableSkillInfo {
  public:
    std::function<float(BattleUnitCtr*, float)> DamageModifier(const r_skill_level* level) const;
};

// When a target still lives after the strikes, value2 % to follow at once with the user's 261037 on the
// same targets (its own rule's target when they have all died by then).
class A_261039Skill : public TableSkillInfo {
  public:
    UnitList comboTargets;

    engine::Routine SkillPlay(UnitList targets) override;
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override;
    void ArmFollowUp(const r_skill_level* level);
    void PlayFollowUpSkill(std::function<void()> done);
    engine::Routine FollowUpRoutine(ActiveSkillInfoBG* slot, std::function<void()> done);
};

// Poisons its targets; when a poisoned one lives and was not hit as a mismatch, value2 % to play once
// more, 0.3 s later, on the enemies then alive (whose poisons roll on value2).
class A_261057Skill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override;
    engine::Routine SkillPlayForCombo(UnitList targets);
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override;
    void PlayFollowUpSkill(std::function<void()> done);
    engine::Routine FollowUpRoutine(ActiveSkillInfoBG* slot, std::function<void()> done);

  private:
    // The units poisoned by one callback; only a poison that landed counts.
    UnitList Poison(const UnitList& targets, const r_skill_level* level, float rate);
    bool combo_ = false;
};

}  // namespace family261_001
