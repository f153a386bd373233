#include "skills/251/Family251.h"

#include <vector>

namespace family251 {
namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Shape = SkillPlayShape;
using Hook = ImpactHook;
constexpr auto kTarget = ImpactHolder::TARGET;
constexpr auto kCaster = ImpactHolder::CASTER;

// An effect on each target (or the caster) at the play's first or second callback.
SkillImpactRow On(std::string_view effect, std::string_view effectTemplate = "",
                  ImpactHolder holder = kTarget, int callback = 1) {
    return {effect, holder, effectTemplate, ImpactDice::NONE, callback};
}

// A play on a new copy of PF_BS_Skill_<templateId> under the caster; its one plain callback applies the
// impacts to every target.
SkillLogicRow Copied(int id, Rule target, int templateId, std::vector<SkillImpactRow> impacts = {},
                     int count = 0) {
    SkillLogicRow r;
    r.id = id;
    r.target = target;
    r.count = count;
    r.shape = Shape::TEMPLATE;
    r.templateId = templateId == id ? 0 : templateId;
    r.hook = Hook::PLAIN;
    r.impacts = std::move(impacts);
    return r;
}

// The same on a new empty object named PF_BS_Skill_<nameId>.
SkillLogicRow Named(int id, Rule target, std::vector<SkillImpactRow> impacts = {}, int nameId = 0) {
    SkillLogicRow r = Copied(id, target, id, std::move(impacts));
    r.shape = Shape::NAMED;
    r.templateId = nameId;
    return r;
}

// Callbacks that take one target at a time.
SkillLogicRow EachTarget(SkillLogicRow r) {
    r.hook = Hook::PER_TARGET;
    return r;
}

constexpr Rule kEnemies = Rule::ALL_ENEMY_UNIT, kAllies = Rule::ALL_ALLY_UNIT, kSelf = Rule::MYSELF;

}  // namespace

std::span<const SkillLogicRow> LogicRows() {
    static const std::vector<SkillLogicRow> rows = [] {
        std::vector<SkillLogicRow> r = {
            Copied(251001, kEnemies, 251001),
            Copied(251003, Rule::DEFFENCE_LOWEST_ENEMY, 261118, {On("B_Active_251003", "PF_Bleeding")}, 1),
            Copied(251004, kSelf, 261119, {On("B_Active_251004", "PF_AttackUp")}),
            Copied(251005, Rule::ATTACK_HIGHEST_LINE_ENEMY, 261120),
            Copied(251006, kSelf, 251006, {On("B_Active_251006")}),
            // The reinforcement call (Steps251).
            Copied(251007, kSelf, 251007),
            Copied(251008, kAllies, 251008, {On("B_Active_251008")}),
            Copied(251009, Rule::TWO_ENEMY_UNIT, 251009, {On("B_Active_251009", "PF_Stun")}),
            Copied(251010, kAllies, 261122),
            Copied(251011, Rule::MAGIC_DEFFENCE_LOWEST_ENEMY_LINE, 251011,
                   {On("B_Active_251011", "PF_Paralysis")}),
            Copied(251012, kEnemies, 251012, {On("B_Active_251012")}),
            Copied(251013, kEnemies, 261126, {On("B_Active_251013", "PF_Poison")}),
            Copied(251014, kEnemies, 261125, {On("B_Active_251014")}),
            Named(251015, kAllies, {On("B_Active_251015")}),
            Named(251016, kEnemies, {On("B_Active_251016", "PF_Bleeding")}),
            // Each target's helpful effects go on a roll of value1 % (Steps251).
            Named(251017, kEnemies),
            Named(251018, kEnemies),
            Named(251019, kSelf, {On("B_Active_251019", "", kCaster)}, 231019),
            Named(251020, kEnemies, {On("B_Active_251020")}),
            Named(251021, kSelf, {}, 231021),
            Named(251022, kEnemies, {On("B_Active_251022")}),
            Named(251023, kEnemies, {On("B_Active_251023")}),
            Named(251024, kEnemies, {On("B_Active_251024")}),
            Named(251025, kAllies, {On("B_Active_251025", "PF_AttackUp")}, 231025),
            Named(251026, kEnemies, {On("B_Active_251026", "PF_Paralysis")}),
            Named(251027, kSelf, {On("B_Active_251027")}),
            Named(251028, kEnemies, {On("B_Active_251028")}),
            Named(251029, kEnemies, {On("B_Active_251029", "PF_DeffenceUp")}),
            Copied(251030, kEnemies, 281032, {On("B_Active_251030", "PF_Bleeding")}),
            Named(251031, kAllies, {On("B_Active_251031")}, 231031),
            Named(251032, kEnemies, {On("B_Active_251032", "PF_Stun")}),
            // Its play comes one frame after the use starts (Steps251).
            Named(251033, kEnemies, {On("B_Active_251033")}, 231033),
            Named(251034, kEnemies),
            Named(251035, kEnemies, {On("B_Active_251035")}),
            Copied(251036, kEnemies, 281035, {On("B_Active_251036")}),
            Named(251037, kEnemies, {On("B_Active_251037")}),
            Copied(251038, kEnemies, 251038),
            Named(251039, kEnemies, {On("B_Active_251039")}),
            Named(251040, kEnemies, {On("B_Active_251040", "PF_Stun")}),
            Named(251041, kSelf, {On("B_Active_251041")}),
            // The caster heals itself once per use (Steps251).
            Named(251042, kEnemies),
            Named(251043, kEnemies, {On("B_Active_251043", "PF_Poison")}),
            Named(251044, kEnemies, {On("B_Active_251044", "PF_Fire")}),
            Named(251045, kEnemies, {On("B_Active_251045")}),
            Named(251046, kEnemies, {On("B_Active_251046")}),
            Named(251047, kEnemies, {On("B_Active_251047")}),
            Named(251048, kEnemies, {On("B_Active_251048", "PF_Poison")}),
            // Each ally healed by value1 % (Steps251).
            Named(251049, kAllies),
            Named(251050, kEnemies, {On("B_Active_251050", "PF_Sleep")}),
            Copied(251051, kSelf, 251007),
            Named(251052, kEnemies, {On("B_Active_251052", "PF_Bleeding")}),
            Named(251053, kAllies, {On("B_Active_251053")}),
            Named(251054, Rule::ONE_ENEMY_UNIT, {On("B_Active_251054", "PF_Bleeding")}),
            Named(251055, kAllies, {On("B_Active_251055")}),
            Named(251056, kEnemies, {On("B_Active_251056")}),
            Named(251057, kSelf, {On("B_Active_251057")}),
            Named(251058, kAllies, {On("B_Active_251058", "PF_Shield")}),
            Named(251063, kEnemies, {On("B_Active_251063", "PF_Fire")}),
            Named(251064, kEnemies, {On("B_Active_251064", "PF_Freezing")}),
            Named(251067, kAllies, {On("B_Active_251067")}),
            Named(251068, kAllies),
            Named(251069, kAllies, {On("B_Active_251069")}),
            Named(251070, kEnemies, {On("B_Active_251070")}),
            Named(251071, kAllies, {On("B_Active_251071", "PF_DeffenceDown")}),
            Named(251072, kEnemies, {On("B_Active_251072", "PF_DeffenceUp")}),
            // One child of the template by the caster's unit id (Steps251).
            Copied(251073, kEnemies, 251073),
            Copied(251074, Rule::THREE_ENEMY_UNIT, 251074),
            EachTarget(Copied(251075, Rule::THREE_ENEMY_UNIT, 251075, {On("B_Active_251075")})),
            Copied(251076, kEnemies, 251076),
            // The stun at once, the slow by the second callback value2 seconds later.
            EachTarget(Copied(251077, kEnemies, 281054,
                              {On("B_Active_251077_A"), On("B_Active_251077_B", "", kTarget, 2)})),
            Copied(251078, Rule::LINE1_ENEMY_UNIT, 281053),
            // No play: the use spends the turn and changes nothing (Steps251).
            Copied(251079, Rule::ATTACK_HIGHEST_ENEMY, 0, {}, 1),
            Copied(251080, Rule::ONE_ENEMY_UNIT, 0),
            // The play comes one frame after its object (Steps251).
            Copied(251081, kEnemies, 251081, {On("B_Active_251081")}),
            // The extra hit of a caster holding a barrier, on each target (Steps251).
            EachTarget(Copied(251082, kEnemies, 251082)),
        };
        for (SkillLogicRow& row : r) {
            switch (row.id) {
                case 251046:  // shows the play of 251044 with its own power
                    row.playClass = "SP_251044";
                    break;
                case 251079:
                case 251080:
                    row.shape = Shape::NONE;
                    break;
                default:
                    break;
            }
        }
        return r;
    }();
    return rows;
}

}  // namespace family251
