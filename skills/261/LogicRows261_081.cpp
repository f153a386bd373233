#include <vector>

#include "skills/261/Family261_081.h"

namespace family261_081 {
namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Range = SkillInfoBG::SkillRangeKind;
using Shape = SkillPlayShape;
using Dice = ImpactDice;
constexpr auto kKept = Shape::KEPT;
constexpr auto kOneShot = Shape::TEMPLATE;
constexpr auto kAttack = Shape::NORMAL_ATTACK;
constexpr auto kCaster = ImpactHolder::CASTER;
constexpr auto kNoRoll = Dice::NONE;
constexpr auto kRate1 = Dice::BUFF1_RATE;
constexpr auto kRate2 = Dice::BUFF2_RATE;
constexpr auto kRate3 = Dice::BUFF3_RATE;
constexpr auto kSameRoll = Dice::PREVIOUS;

// An effect on each target after a roll (or none), with its template (empty: none).
SkillImpactRow On(std::string_view effect, Dice dice = kNoRoll, std::string_view effectTemplate = "") {
    return {effect, ImpactHolder::TARGET, effectTemplate, dice, 1};
}
// An effect on the caster once per use, without a roll.
SkillImpactRow OnCaster(std::string_view effect, std::string_view effectTemplate, int callback = 1) {
    return {effect, kCaster, effectTemplate, kNoRoll, callback};
}

SkillLogicRow Row(int id, Shape shape, Rule target, SkillPick pick, Range range,
                  std::vector<SkillImpactRow> impacts) {
    SkillLogicRow r;
    r.id = id;
    r.shape = shape;
    r.target = target;
    r.pick = pick;
    r.range = range;
    r.hook = ImpactHook::PLAIN;
    r.impacts = std::move(impacts);
    return r;
}

// The player picks one enemy and strikes it alone; left to itself, the enemy pick order's first.
SkillLogicRow Foe(int id, Shape shape, std::vector<SkillImpactRow> impacts = {}) {
    return Row(id, shape, Rule::ONE_ENEMY_UNIT, SkillPick::PICKED_ALONE, Range::ALL_ENEMY_UNIT,
               std::move(impacts));
}
// Every enemy, whichever the player picks.
SkillLogicRow Foes(int id, Shape shape, std::vector<SkillImpactRow> impacts = {}) {
    return Row(id, shape, Rule::ALL_ENEMY_UNIT, SkillPick::PICKED_IGNORED, Range::ALL_ENEMY_UNIT,
               std::move(impacts));
}
// Every ally, whichever the player picks.
SkillLogicRow Allies(int id, Shape shape, std::vector<SkillImpactRow> impacts = {}) {
    return Row(id, shape, Rule::ALL_ALLY_UNIT, SkillPick::PICKED_IGNORED, Range::ALL_ALLY_UNIT,
               std::move(impacts));
}
// The picked ally alone; left to itself, the rule's ally.
SkillLogicRow Ally(int id, Shape shape, Rule rule, int count, std::vector<SkillImpactRow> impacts = {}) {
    SkillLogicRow r = Row(id, shape, rule, SkillPick::PICKED_ALONE, Range::ALL_ALLY_UNIT, std::move(impacts));
    r.count = count;
    return r;
}

// The caster's own normal-attack play.
SkillLogicRow OwnAttack(SkillLogicRow r, std::string_view play) {
    r.playClass = play;
    return r;
}
// A share of one of the caster's buffed stats added to the power.
SkillLogicRow Extra(SkillLogicRow r, ExtraPowerStat stat, float share) {
    r.extraStat = stat;
    r.extraFactor = share;
    return r;
}

// A heal: the battle shows its amounts as heals.
SkillLogicRow Healing(SkillLogicRow r) {
    r.healSkill = true;
    return r;
}
// A play that calls back once per target (per hit or per wave).
SkillLogicRow PerTarget(SkillLogicRow r) {
    r.hook = ImpactHook::PER_TARGET;
    return r;
}

constexpr auto kDefence = ExtraPowerStat::DEFENCE;
constexpr auto kMaxHp = ExtraPowerStat::MAX_HP;

}  // namespace

std::span<const SkillLogicRow> LogicRows() {
    static const std::vector<SkillLogicRow> rows = [] {
        std::vector<SkillLogicRow> r = {
            // Clears each ally's timed debuffs, then raises its attack and speed (Steps261_081).
            Allies(261081, kKept, {On("B_Active_261081A"), On("B_Active_261081B")}),
            // Drains a share of the damage into the weakest ally (Steps261_081).
            Extra(OwnAttack(Foe(261082, kAttack), "SP_261082"), kMaxHp, 0.04f),
            // A barrier, then a heal of the caster's max hp (Steps261_081).
            Allies(261083, kKept, {On("B_Active_261083", kNoRoll, "PF_Shield")}),
            // A heal of the caster's max hp, then a heal over time (Steps261_081).
            Healing(Allies(261084, kKept, {On("B_Active_261084")})),
            Foe(261085, kAttack, {On("B_Active_261085A", kRate1), On("B_Active_261085B", kRate2, "PF_Fire")}),
            Foes(261086, kOneShot, {On("B_Active_261086", kRate1)}),
            // Clears value3 of the target's timed buffs first (Steps261_081).
            Foe(261087, kOneShot, {On("B_Active_261087")}),
            Foe(261088, kAttack, {On("B_Active_261088")}),
            Ally(261089, kOneShot, Rule::ONE_ALLY_UNIT, 0, {On("B_Active_261089", kNoRoll, "PF_Stealth")}),
            // Two fire rolls; the defence-down (second callback) and the extra power only from stealth
            // (Steps261_081).
            Foe(261090, kKept,
                {On("B_Active_261090A", kRate1, "PF_Fire"),
                 On("B_Active_261090A", kRate1, "PF_Fire"),
                 {"B_Active_261090B", ImpactHolder::TARGET, "PF_DeffenceDown", kRate2, 2}}),
            // The ratio grows with the caster's buffs (Steps261_081).
            Foe(261091, kAttack),
            // Each ally also gains turn points (Steps261_081).
            Allies(261092, kOneShot, {On("B_Active_261092", kNoRoll, "PF_AttackUp")}),
            Foes(261093, kKept),
            // The ratio grows against a bleeding target (Steps261_081).
            Foe(261094, kAttack),
            Foe(261095, kKept, {On("B_Active_261095", kRate1)}),
            // One roll, two bleeding stacks.
            Foes(261096, kKept, {On("B_Active_261096", kRate1), On("B_Active_261096", kSameRoll)}),
            // Drains more for each bleeding target (Steps261_081).
            OwnAttack(Foe(261097, kAttack), "SP_261097"),
            Foe(261098, kKept, {On("B_Active_261098", kRate1, "PF_Bleeding")}),
            // The power grows with the targets' bleeding stacks (Steps261_081).
            Foe(261099, kKept),
            // A second strike on a bleeding target, turn points at each (Steps261_081).
            OwnAttack(Foe(261100, kAttack), "SP_261100"),
            // Drains a share of the damage into every ally (Steps261_081).
            Extra(Foe(261101, kKept), kMaxHp, 0.07f),
            Extra(PerTarget(
                      Foes(261102, kKept,
                           {On("B_Active_261102A", kRate1, "PF_Bleeding"), On("B_Active_261102B", kRate2)})),
                  kMaxHp, 0.05f),
            Extra(OwnAttack(Foe(261103, kAttack,
                                {On("B_Active_261103A", kRate1, "PF_DeffenceDown"),
                                 OnCaster("B_Active_261103B", "PF_DeffenceUp")}),
                            "SP_261103"),
                  kDefence, 0.9f),
            // The caster's defence at each hit, the taunt at the end (Steps261_081).
            Foes(261105, kKept,
                 {On("B_Active_261105A", kRate1), OnCaster("B_Active_261105B", "PF_DeffenceUp", 2)}),
            Extra(Foe(261106, kAttack, {On("B_Active_261106", kRate1)}), kDefence, 0.9f),
            Extra(Foe(261107, kKept, {On("B_Active_261107", kRate1)}), kDefence, 1.1f),
            // A stun that chains the caster's 261106 on a silenced target (Steps261_081).
            // Its own steps roll buff1_rate: the chain looks at the units whose roll passed.
            Extra(Foe(261108, kKept, {On("B_Active_261108", kNoRoll, "PF_Stun")}), kDefence, 1.3f),
            Foe(261109, kAttack, {On("B_Active_261109", kRate1)}),
            // Takes turn points and gives some to the readiest ally (Steps261_081).
            Foe(261110, kKept),
            // Clears value1 of each ally's timed debuffs first (Steps261_081).
            Allies(261111, kKept, {On("B_Active_261111")}),
            // Turn points for the caster, more while it holds a timed buff (Steps261_081).
            Foe(261112, kAttack),
            Foes(261114, kKept, {On("B_Active_261114A", kRate1), On("B_Active_261114B", kRate2)}),
            Foe(261115, kAttack, {On("B_Active_261115", kRate1)}),
            // Heals by the target's own max hp (Steps261_081).
            Healing(Ally(261116, kOneShot, Rule::HP_LOWEST_ALLY, 1)),
            // A barrier by the holder's hp, then a heal (Steps261_081).
            Allies(261117, kKept, {On("B_Active_261117", kNoRoll, "PF_Shield")}),
            // Turn points for the caster (Steps261_081).
            Foe(261118, kKept),
            Allies(261119, kOneShot,
                   {On("B_Active_261119A", kNoRoll, "PF_AttackUp"),
                    On("B_Active_261119B", kNoRoll, "PF_DeffenceUp")}),
            // Each wave of hits may take turn points (Steps261_081).
            PerTarget(Foes(261120, kKept)),
            Foe(261121, kAttack,
                {On("B_Active_261121A", kRate1, "PF_DeffenceDown"), On("B_Active_261121B", kRate2)}),
            // Clears each ally's timed debuffs first (Steps261_081).
            Allies(261122, kOneShot, {On("B_Active_261122", kNoRoll, "PF_AttackUp")}),
            // The power grows with the targets' debuffs (Steps261_081).
            Foes(261123, kKept),
            // A critical hit wins the caster another turn (Steps261_081).
            Foe(261124, kAttack),
            // A roll clears the target's buffs first (Steps261_081).
            Foes(261125, kOneShot, {On("B_Active_261125", kRate1)}),
            Foes(261126, kOneShot),
            // Its extra grows with the caster's attack and speed (Steps261_081).
            OwnAttack(Foe(261128, kAttack), "SP_261128"),
            // A critical hit wins the caster another turn (Steps261_081).
            Foe(261129, kKept),
            Foes(261130, kKept, {On("B_Active_261130", kNoRoll, "PF_DeffenceDown")}),
            // A roll takes the target's turn points (Steps261_081).
            OwnAttack(Foe(261131, kAttack), "SP_261131"),
            // Each ally also heals by the caster's max hp (Steps261_081).
            Allies(261132, kKept, {On("B_Active_261132", kNoRoll, "PF_AttackUp")}),
            Foes(261133, kKept, {On("B_Active_261133A", kRate1), On("B_Active_261133B", kRate2)}),
            Extra(Foe(261134, kAttack, {On("B_Active_261134", kRate1, "PF_Stun")}), kDefence, 1.1f),
            // An escort and an invincibility, then a heal (Steps261_081).
            Ally(261135, kAttack, Rule::HP_LOWEST_ALLY, 1, {On("B_Active_261135A"), On("B_Active_261135B")}),
            // One roll for the attack-down and the taunt; the caster's defence once.
            Foes(261136, kAttack,
                 {On("B_Active_261136A", kRate1), On("B_Active_261136B", kSameRoll),
                  OnCaster("B_Active_261136C", "PF_DeffenceUp")}),
            // A roll for turn points of the caster's own (Steps261_081).
            Extra(Foe(261137, kAttack, {On("B_Active_261137", kRate1)}), kDefence, 1.1f),
            // Sleep on its rate; every target loses turn points (Steps261_081).
            Foes(261138, kAttack, {On("B_Active_261138", kRate1)}),
            // The three rolls after each hit (Steps261_081).
            Foes(261139, kAttack,
                 {On("B_Active_261139A", kRate1), On("B_Active_261139B", kRate2),
                  On("B_Active_261139C", kRate3, "PF_DeffenceDown")}),
            Extra(OwnAttack(Foe(261140, kAttack, {On("B_Active_261140", kRate1, "PF_DeffenceDown")}),
                            "SP_261140"),
                  kMaxHp, 0.05f),
            // Strikes every enemy and shields every ally (Steps261_081).
            Extra(Row(261141, kKept, Rule::ALL_UNIT, SkillPick::PICKED_IGNORED, Range::ALL_UNIT,
                      {On("B_Active_261141A", kRate1),
                       {"B_Active_261141B", ImpactHolder::TARGET, "PF_Shield", kNoRoll, 2}}),
                  kMaxHp, 0.05f),
            Allies(261142, kKept, {On("B_Active_261142A", kNoRoll, "PF_Invincible"), On("B_Active_261142B")}),
            OwnAttack(Foe(261143, kAttack, {On("B_Active_261143", kRate1, "PF_DeffenceDown")}), "SP_261143"),
            // The caster's attack rises; the target only takes the damage.
            Foe(261145, kKept, {OnCaster("B_Active_261145", "PF_AttackUp")}),
            Extra(OwnAttack(Foe(261146, kAttack,
                                {On("B_Active_261146A", kRate1),
                                 On("B_Active_261146B", kSameRoll, "PF_DeffenceDown")}),
                            "SP_261146"),
                  kDefence, 0.9f),
            // The caster heals by the damage each target took (Steps261_081).
            Extra(Foe(261147, kKept), kDefence, 1.2f),
            // A roll empties the target's turn gauge; one roll for the silence and the slow (Steps261_081).
            Extra(Foes(261148, kKept, {On("B_Active_261148A", kRate1), On("B_Active_261148B", kSameRoll)}),
                  kDefence, 0.9f),
        };
        return r;
    }();
    return rows;
}

}  // namespace family261_081
