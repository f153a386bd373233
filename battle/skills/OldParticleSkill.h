// The oldest particle form of a skill, which the oldest plays of more than one skill family share: the
// particle play SP_231002_old and the logic that puts one on each target.
#pragma once

#include <string_view>
#include <vector>

#include "battle/skills/SkillLogicForm.h"

class BattleUnitCtr;
class SkillInfoBG;
namespace engine {
class Component;
}

// The oldest particle play (SP_231002_old), which other skills' oldest plays share: registers it under
// `name`, and hands an instance of it its caster, targets and logic (false: no such play).
void RegisterOldParticlePlay(std::string_view name);
bool InitOldParticlePlay(engine::Component* play, BattleUnitCtr* caster, std::vector<BattleUnitCtr*> targets,
                         SkillInfoBG* logic);

// The oldest form of a skill: one particle play of the row's play class on each target in one frame (a
// copy of the row's template under the target, at the row's position); once they are all gone, each
// target takes the row's effects at EffectLevel. Nothing when the battle leaves the fight first.
class OldParticleSkill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override;

  protected:
    // The level row the effects are set up from: the use's own.
    virtual const r_skill_level* EffectLevel() { return UseLevel(); }
};
