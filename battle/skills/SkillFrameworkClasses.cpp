/*
 * Binds class names to component types in the global registry, so that a play can be created from
 * a string. The texts must match the names PlayClassName in SkillLogicForm.cpp returns, because
 * AddPlay finds a play by its name alone and only logs a warning on a miss.
 */
#include "battle/skills/SkillFrameworkClasses.h"

#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SP_EnemyBossSkill.h"
#include "battle/skills/SP_EnemyCommonBuff.h"
#include "battle/skills/SP_EnemyCommonSkill.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "engine/core/ClassRegistry.h"

void RegisterSkillFrameworkClasses() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<ActiveSkillInfoBG>("ActiveSkillInfoBG");
    r.Register<SkillPrefabManagerBG>("SkillPrefabManagerBG");
    r.Register<SP_NormalAttack>("SP_NormalAttack");
    r.Register<SP_EnemyCommonSkill>("SP_EnemyCommonSkill");
    r.Register<SP_EnemyCommonSkill_NotDes>("SP_EnemyCommonSkill_NotDes");
    r.Register<SP_EnemyCommonBuff>("SP_EnemyCommonBuff");
    r.Register<SP_EnemyCommonDeBuff>("SP_EnemyCommonDeBuff");
    r.Register<SP_EnemyBossSkill>("SP_EnemyBossSkill");
    r.Register<SP_EnemyBossSkill_281015>("SP_EnemyBossSkill_281015");
}
