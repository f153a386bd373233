#include "skills/271-281/Family271_281.h"

#include <vector>

namespace family271_281 {
namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Range = SkillInfoBG::SkillRangeKind;
using Shape = SkillPlayShape;
using Hook = ImpactHook;
using Dice = ImpactDice;
constexpr auto kTarget = ImpactHolder::TARGET;

SkillLogicRow Row(int id, Rule target, SkillPick pick, Shape shape, Hook hook, int sound,
                  std::vector<SkillImpactRow> impacts, int emptyObjectId = 0) {
    SkillLogicRow r;
    r.id = id;
    r.target = target;
    r.pick = pick;
    r.range = Range::ALL_ENEMY_UNIT;
    r.shape = shape;
    r.hook = hook;
    r.soundId = sound;
    r.impacts = std::move(impacts);
    // A kept play on a new empty object of that name.
    r.templateId = emptyObjectId;
    r.emptyObject = emptyObjectId != 0;
    return r;
}

}  // namespace

std::span<const SkillLogicRow> LogicRows() {
    static const std::vector<SkillLogicRow> rows = {
        // A strike that taunts its victim.
        Row(271001, Rule::ONE_ENEMY_UNIT, SkillPick::PICKED_ALONE, Shape::NORMAL_ATTACK, Hook::PLAIN, 0,
            {{"B_Active_271001", kTarget, "", Dice::BUFF1_RATE}}),
        // A plain strike.
        Row(271003, Rule::ONE_ENEMY_UNIT, SkillPick::PICKED_ALONE, Shape::NORMAL_ATTACK, Hook::PLAIN, 0, {}),
        // A poisoning strike on its own play.
        Row(271008, Rule::ONE_ENEMY_UNIT, SkillPick::PICKED_ALONE, Shape::NAMED, Hook::PLAIN, 923125,
            {{"B_Active_271008", kTarget, "PF_Poison", Dice::BUFF1_RATE}}),
        // Burns every enemy and stops their healing; the kept object bears the digits 261084.
        Row(271084, Rule::ALL_ENEMY_UNIT, SkillPick::PICKED_IGNORED, Shape::KEPT, Hook::PLAIN, 0,
            {{"B_Active_271084A", kTarget, "", Dice::BUFF1_RATE}, {"B_Active_271084B", kTarget, "PF_Fire", Dice::BUFF2_RATE}},
            261084),
    };
    return rows;
}

}  // namespace family271_281
