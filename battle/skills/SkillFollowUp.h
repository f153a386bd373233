// A skill that continues after its play: its logic arms a follow-up during the play's callbacks, and the
// slot hands the follow-up the end of the unit's action once the play has ended.
//
// Contract:
// - A kept play that a follow-up may take over derives from SkillFollowUpHold: while isSkillFinish holds
//   it ends the caster's attack and takes the caster back; cleared, it leaves both to the follow-up and
//   only reports its end. The play sets it again at the start of every use.
// - skill_follow_up::Arm sets the logic's OnSkillAfter to its PlayFollowUpSkill (the action ends at once
//   when the logic is gone by then) and clears isSkillFinish of the logic's kept play, so the two always
//   go together.
#pragma once

#include <functional>
#include <utility>

#include "battle/BattleFacts.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillPlayBG.h"
#include "engine/core/Object.h"

class SkillFollowUpHold {
  public:
    virtual ~SkillFollowUpHold() = default;
    // Cleared by a logic whose follow-up takes over during the callbacks; set again at every use.
    bool isSkillFinish = true;
};

namespace skill_follow_up {

// Tells the battle's listeners that `logic`'s follow-up strike starts on `targets`: the battle log's
// "again" line, within the use its "skill" line began.
inline void Tell(const SkillInfoBG& logic, const SkillInfoBG::UnitList& targets) {
    if (logic.skillUseUnit)
        PostBattleFact({.kind = BattleFact::Kind::FollowUp,
                        .unit = logic.skillUseUnit,
                        .skill = logic.skillRefInfo,
                        .targets = &targets});
}

// Logic: a SkillInfoBG with PlayFollowUpSkill(std::function<void()> done).
template <class Logic>
void Arm(Logic& logic) {
    engine::Ref<Logic> self(&logic);
    logic.OnSkillAfter = [self](std::function<void()> done) {
        if (Logic* held = self.get())
            held->PlayFollowUpSkill(std::move(done));
        else if (done)
            done();
    };
    if (auto* hold = dynamic_cast<SkillFollowUpHold*>(logic.skillPlayCtr.get()))
        hold->isSkillFinish = false;
}

}  // namespace skill_follow_up
