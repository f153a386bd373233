// SkillFamilyField: the family fixture with its usual field laid out: a caster with two allies and
// four foes of graded stats, and level rows made from four values.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "skills/tests/SkillFamilyFixture.h"

namespace skilltest {

class SkillFamilyField : public SkillFamilyFixture {
  protected:
    struct Layout {
        float casterHpRatio = 1;
        float foeMaxHp = 1000;
        std::vector<Clip> clips;
    };

    void BuildField(const Layout& layout) {
        caster = Unit("caster", UnitSide::PLAYER,
                      {.position = 0, .hpRatio = layout.casterHpRatio, .attack = 1000});
        Figure(caster, layout.clips);
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        for (int i = 0; i < 4; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC,
                                {.position = i,
                                 .hpRatio = 1.0f - 0.2f * static_cast<float>(i),
                                 .attack = 100.0f + 10.0f * static_cast<float>(i),
                                 .defence = 80.0f - 10.0f * static_cast<float>(i),
                                 .magicDefence = 40.0f + 10.0f * static_cast<float>(i),
                                 .dodge = static_cast<float>(i),
                                 .maxHp = layout.foeMaxHp}));
        RememberRatios();
    }

    // A skill of one level row: value1 to value4, buff1 values 15 and 5.
    r_skill* SkillRows(int id, std::array<int, 4> v) { return Skill(id, v[0], v[1], v[2], v[3]); }
};

}  // namespace skilltest
