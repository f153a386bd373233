#include "skills/231/Family231.h"

#include <vector>

namespace family231 {
namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Shape = SkillPlayShape;
using Hook = ImpactHook;
constexpr auto kTarget = ImpactHolder::TARGET;
constexpr auto kFirst = ImpactHolder::FIRST_TARGET;
constexpr Hook kPlain = Hook::PLAIN;
constexpr Hook kEach = Hook::PER_TARGET;

// An effect on the unit the play's first or second callback names.
SkillImpactRow On(std::string_view effect, std::string_view effectTemplate, int callback = 1,
                  ImpactHolder holder = kTarget) {
    return {effect, holder, effectTemplate, ImpactDice::NONE, callback};
}

// A play on a new empty object "PF_BS_Skill_<id>" under the caster.
SkillLogicRow Named(int id, Rule target, Hook hook, std::vector<SkillImpactRow> impacts = {}, int count = 0) {
    SkillLogicRow r;
    r.id = id;
    r.target = target;
    r.count = count;
    r.shape = Shape::NAMED;
    r.hook = hook;
    r.impacts = std::move(impacts);
    return r;
}

// A play on a new copy of PF_BS_Skill_<templateId> under the caster.
SkillLogicRow Played(int id, Rule target, int templateId, Hook hook,
                     std::vector<SkillImpactRow> impacts = {}) {
    SkillLogicRow r = Named(id, target, hook, std::move(impacts));
    r.shape = Shape::TEMPLATE;
    r.templateId = templateId == id ? 0 : templateId;
    return r;
}

}  // namespace

std::span<const SkillLogicRow> LogicRows() {
    static const std::vector<SkillLogicRow> rows = {
        Played(231001, Rule::THREE_ALLY_UNIT_ATTACK_HIGH_ORDER, 231001, kPlain,
               {On("B_Active_231001", "PF_AttackUp")}),
        Played(231002, Rule::ALL_ENEMY_UNIT, 271030, kPlain, {On("B_Active_231002", "PF_Poison")}),
        // Its play only deals its damage.
        Played(231003, Rule::THREE_ENEMY_UNIT, 271010, kPlain),
        Named(231004, Rule::THREE_ALLY_UNIT, kPlain, {On("B_Active_231004", "PF_DeffenceDown")}),
        // One child of the template by the caster's branch digit (Steps231).
        Played(231005, Rule::THREE_ENEMY_UNIT, 271002, kEach, {On("B_Active_231005", "PF_DeffenceDown")}),
        Named(231006, Rule::THREE_ENEMY_UNIT, kEach, {On("B_Active_231006", "")}),
        Played(231008, Rule::THREE_ENEMY_UNIT, 231008, kEach, {On("B_Active_231008", "PF_DeffenceDown")}),
        Named(231009, Rule::ONE_ENEMY_UNIT, kEach, {On("B_Active_231009", "PF_Freezing", 1, kFirst)}),
        Named(231010, Rule::HP_LOWEST_ENEMY, kEach, {On("B_Active_231010", "PF_Bleeding")}, 2),
        // The play gives the caster to the first callback and each target to the second.
        Named(231011, Rule::ALL_ENEMY_UNIT, kEach,
              {On("B_Active_231011_A", ""), On("B_Active_231011_B", "", 2)}),
        Named(231012, Rule::DEFFENCE_LOWEST_ENEMY, kEach, {On("B_Active_231012", "PF_DeffenceDown")}, 2),
        // The targets split by side: the enemies at the first callback, the allies at the second (Steps231).
        Named(231013, Rule::ALL_ENEMY_UNIT_AND_ATTACK_HIGH_ALLY, kPlain,
              {On("B_Active_231013_A", ""), On("B_Active_231013_B", "PF_AttackUp", 2)}),
        Named(231014, Rule::THREE_ENEMY_UNIT, kEach, {On("B_Active_231014", "")}),
        Named(231015, Rule::THREE_ALLY_UNIT_ATTACK_HIGH_ORDER, kPlain,
              {On("B_Active_231015", "PF_AttackUp")}),
        // A heal of value1 % before the effect (Steps231).
        Named(231016, Rule::HP_LOWEST_ALLY, kEach, {On("B_Active_231016", "PF_DeffenceUp")}, 3),
        Named(231017, Rule::HP_LOWEST_ALLY, kEach, {On("B_Active_231017", "PF_DeffenceUp")}, 3),
        Named(231018, Rule::MAGIC_DEFFENCE_LOWEST_ENEMY, kEach, {On("B_Active_231018", "PF_DeffenceDown")},
              2),
        Named(231019, Rule::MAX_HP_HIGHEST_ENEMY, kEach, {On("B_Active_231019", "PF_Bleeding")}, 2),
        // Its callback does nothing.
        Named(231021, Rule::THREE_ALLY_UNIT_ATTACK_HIGH_ORDER, kEach),
        Named(231022, Rule::THREE_ENEMY_UNIT, kEach, {On("B_Active_231022", "PF_Sleep")}),
        Named(231023, Rule::THREE_ENEMY_UNIT, kEach, {On("B_Active_231023", "PF_Paralysis")}),
        Named(231024, Rule::THREE_ENEMY_UNIT, kEach, {On("B_Active_231024", "PF_Poison")}),
        Named(231025, Rule::THREE_ENEMY_UNIT, kEach, {On("B_Active_231025", "PF_DeffenceDown")}),
        Named(231026, Rule::LINE2_ENEMY_UNIT, kEach, {On("B_Active_231026", "PF_Stun")}),
        Named(231027, Rule::THREE_ENEMY_UNIT, kEach, {On("B_Active_231027", "PF_DeffenceDown")}),
        // Only the heal (Steps231).
        Named(231028, Rule::HP_LOWEST_ALLY, kEach, {}, 3),
        Named(231029, Rule::ATTACK_HIGHEST_ENEMY, kEach,
              {On("B_Active_231029_A", ""), On("B_Active_231029_B", "")}, 3),
        // The play gives each target to the first callback and the caster to the second.
        Named(231030, Rule::ATTACK_HIGHEST_ENEMY, kEach,
              {On("B_Active_231030_A", ""), On("B_Active_231030_B", "PF_DeffenceUp", 2)}, 3),
        Named(231031, Rule::ATTACK_HIGHEST_ALLY, kEach, {On("B_Active_231031", "PF_AttackUp")}, 3),
        Named(231033, Rule::ALL_ENEMY_UNIT, kEach, {On("B_Active_231033", "PF_Sleep")}),
        Named(231034, Rule::ONE_ENEMY_UNIT, kEach, {On("B_Active_231034", "PF_Freezing", 1, kFirst)}),
        Named(231035, Rule::THREE_ENEMY_UNIT, kEach, {On("B_Active_231035", "")}),
        Named(231036, Rule::THREE_ENEMY_UNIT, kPlain),
        Named(231037, Rule::LINE1_ENEMY_UNIT, kEach, {On("B_Active_231037", "PF_Stun")}),
        // A heal of value1 % before each shield (Steps231).
        Named(231038, Rule::HP_LOWEST_ALLY, kPlain, {On("B_Active_231038", "PF_Shield")}, 2),
        Named(231039, Rule::THREE_ENEMY_UNIT, kPlain, {On("B_Active_231039", "")}),
        Named(231040, Rule::LINE1_ALLY_UNIT, kPlain, {On("B_Active_231040", "PF_AutoCure")}),
        Played(231041, Rule::THREE_ENEMY_UNIT, 271010, kEach, {On("B_Active_231041", "")}),
        // The play gives the caster to the second callback first, then each target to the first.
        Named(231042, Rule::ATTACK_HIGHEST_ENEMY, kEach,
              {On("B_Active_231042_A", ""), On("B_Active_231042_B", "PF_Shield", 2)}, 3),
        // The second callback heals the caster it is given by value2 % (Steps231).
        Named(231043, Rule::ATTACK_HIGHEST_ENEMY, kEach, {On("B_Active_231043", "")}, 3),
    };
    return rows;
}

}  // namespace family231
