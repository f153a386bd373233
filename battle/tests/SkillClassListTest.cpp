#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "engine/core/ClassRegistry.h"

namespace {

// Skill ids of the sample master data whose logic class is knowingly not built yet: the A_<id>Skill
// classes belong to the skill modules. Remove an id when its class arrives (the test below says so).
const std::set<int> kLogicNotYetBuilt = {0, 211001, 211002, 231001, 251001, 261001, 261901, 261902, 271001, 281001};

std::set<int> SampleActiveSkillIds() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::set<int> ids = {0};  // a normal attack without master data gets skill 0
    constexpr int kPassive = 250002;
    for (const auto& skill : doc.at("r_skill"))
        if (skill.at("skill_type").get<int>() != kPassive) ids.insert(skill.at("skill_id").get<int>());
    for (const auto& unit : doc.at("data1"))
        for (const char* key : {"skill_1_id", "skill_2_id", "skill_3_id"})
            if (int id = unit.at(key).get<int>(); id != 0) ids.insert(id);
    return ids;
}

TEST(SkillClassList, EverySampleSkillResolvesOrIsKnowinglyAbsent) {
    RegisterSkillFrameworkClasses();
    const auto& registry = engine::ComponentRegistry::Global();
    for (int id : SampleActiveSkillIds()) {
        const std::string name = ActiveSkillInfoBG::LogicClassName(id);
        const bool resolves = registry.Contains(name);
        if (kLogicNotYetBuilt.count(id))
            EXPECT_FALSE(resolves) << name << " now resolves: take it off the not-yet-built list";
        else
            EXPECT_TRUE(resolves) << name << " has no class";
    }
    for (int id : kLogicNotYetBuilt) EXPECT_TRUE(SampleActiveSkillIds().count(id)) << id << " is not in the data";
}

TEST(SkillClassList, TheFrameworkPlaysResolveByName) {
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
