/*
 * Checks that the skill framework's classes can be found by name once registered, and how a skill
 * id turns into the name of its logic class.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "engine/core/ClassRegistry.h"

namespace {

TEST(SkillClassList, TheFrameworkPlaysResolveByName) {
    // Has to come first, because the loop looks the names up in the global registry this call
    // fills.
    RegisterSkillFrameworkClasses();
    const auto& registry = engine::ComponentRegistry::Global();
    for (const char* name : {"SP_NormalAttack", "SP_EnemyCommonSkill", "SP_EnemyCommonSkill_NotDes",
                             "SP_EnemyCommonBuff", "SP_EnemyCommonDeBuff", "SP_EnemyBossSkill",
                             "SP_EnemyBossSkill_281015", "ActiveSkillInfoBG", "SkillPrefabManagerBG"})
        EXPECT_TRUE(registry.Contains(name)) << name;
}

TEST(SkillClassList, LogicClassNames) {
    EXPECT_EQ(ActiveSkillInfoBG::LogicClassName(211001), "A_211001Skill");
    EXPECT_EQ(ActiveSkillInfoBG::LogicClassName(0), "A_0Skill");
}

}  // namespace
