// A skill logic class for battles in tests: a normal attack through the whole skill framework (the
// slot's logic chooses one enemy, the reused SP_NormalAttack plays the figure's attack clip and the
// damage lands on the clip's hit event). The sample master data's skills have no classes yet.
#pragma once

#include <memory>
#include <optional>

#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "battle/skills/SkillInfoBG.h"
#include "data/InitGameManager.h"
#include "engine/core/ClassRegistry.h"

namespace battletest {

inline constexpr int kAttackSkill = 900100;

// The normal attack's logic as the framework expects one: player-chosen, one enemy by default, the
// normal-attack play kept on the caster and started for every use.
class A_900100Skill : public SkillInfoBG {
  public:
    static inline int uses = 0;
    std::optional<UnitList> GetSkillRange() override {
        return GetTargetUnitList(skillUseUnit, SkillTargetRange::ALL_ENEMY_UNIT, 0);
    }
    std::optional<UnitList> GetTarget(BattleUnitCtr* chosen) override { return UnitList{chosen}; }
    UnitList GetTarget() override {
        return GetTargetUnitList(skillUseUnit, SkillTargetRange::ONE_ENEMY_UNIT, 0);
    }
    engine::Routine SkillPlay(UnitList targets) override {
        ++uses;
        if (!skillPlayCtr) {
            auto* play = skillUseUnit->gameObject()->AddComponent<SP_NormalAttack>();
            skillPlayCtr = play;
            play->Init(skillUseUnit, this, skillLevelList.front().get(), 0);
        }
        skillPlayCtr->TargetSetting(targets, nullptr, nullptr, nullptr, nullptr);
        skillPlayCtr->InvokeAction(0, 0, 0, false);
        while (skillPlayCtr && !skillPlayCtr->isSkillEnd())
            co_await engine::NextFrame{};
    }
};

// Registers the framework and A_900100Skill and adds skill 900100 (one level, power 100) to the tables.
inline void AddNormalAttackSkill(InitGameManager& tables) {
    RegisterSkillFrameworkClasses();
    engine::ComponentRegistry::Global().Register<A_900100Skill>("A_900100Skill");
    A_900100Skill::uses = 0;
    r_skill skill;
    skill.skill_id = kAttackSkill;
    skill.skill_type = 250001;
    auto row = std::make_shared<r_skill_level>();
    row->skill_id = kAttackSkill;
    row->skill_level = 1;
    row->value1 = 100;
    skill.levels.push_back(row);
    tables.data_r_skill_level.push_back(row);
    tables.data_r_skill.push_back(skill);
}

}  // namespace battletest
