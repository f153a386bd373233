// Master rows for status-effect tests: a skill row of a time kind with one level row and its buff rows,
// kept alive by the test.
#pragma once

#include <memory>

#include "data/master/SkillRecords.h"

namespace bufftest {

// Meant for designated initializers, which C++ requires in the order of declaration. Values left
// out are 0, and the level is 1.
struct LevelValues {
    int value1 = 0, value2 = 0, value3 = 0, value4 = 0;
    int buff1Value1 = 0, buff1Value2 = 0, buff2Value1 = 0;
    int buff1Turn = 0;
    int level = 1;
    int coolTime = 0;
    float buff1Rate = 0;
};

// Skill and Level give out raw pointers, so a Rows has to outlive the effects made from it.
struct Rows {
    r_skill skill;
    std::shared_ptr<r_skill_level> level;

    const r_skill* Skill() const { return &skill; }
    const r_skill_level* Level() const { return level.get(); }
};

inline constexpr int kLimit = 250001, kPassive = 250002;

// The level row is shared: Level() and the skill's list of levels lead to the same object, so a
// change through one shows in the other. Both buff rows are made even when their values are 0, so
// neither pointer is null.
inline std::unique_ptr<Rows> MakeRows(int skillId, int skillType, const LevelValues& v) {
    auto rows = std::make_unique<Rows>();
    rows->skill.skill_id = skillId;
    rows->skill.skill_type = skillType;
    auto l = std::make_shared<r_skill_level>();
    l->skill_id = skillId;
    l->skill_level = v.level;
    l->value1 = v.value1;
    l->value2 = v.value2;
    l->value3 = v.value3;
    l->value4 = v.value4;
    l->cool_time = v.coolTime;
    l->buff1_turn = v.buff1Turn;
    l->buff1_rate = v.buff1Rate;
    l->buff1 = std::make_shared<r_buff>();
    l->buff1->buff_value1 = v.buff1Value1;
    l->buff1->buff_value2 = v.buff1Value2;
    l->buff2 = std::make_shared<r_buff>();
    l->buff2->buff_value1 = v.buff2Value1;
    rows->level = l;
    rows->skill.levels.push_back(l);
    return rows;
}

}  // namespace bufftest
