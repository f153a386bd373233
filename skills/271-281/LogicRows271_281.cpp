#include "skills/271-281/Family271_281.h"

#include <vector>

namespace family271_281 {
namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Range = SkillInfoBG::SkillRangeKind;
using Shape = SkillPlayShape;
using Hook = ImpactHook;
using Dice = ImpactDice;
using Act = ImpactAct;
using Kind = SkillPlayBG::HitKind;
constexpr auto kTarget = ImpactHolder::TARGET;
constexpr auto kCaster = ImpactHolder::CASTER;

// An effect on each target (or the caster) on a roll of the dice.
SkillImpactRow On(std::string_view effect, std::string_view effectTemplate = "", Dice dice = Dice::BUFF1_RATE,
                  ImpactHolder holder = kTarget) {
    return {effect, holder, effectTemplate, dice};
}
// An effect every target takes, with no roll.
SkillImpactRow Always(std::string_view effect, std::string_view effectTemplate = "",
                      ImpactHolder holder = kTarget) {
    return On(effect, effectTemplate, Dice::NONE, holder);
}
// A unit operation with the level row's value<n>.
SkillImpactRow Do(Act act, int value, Dice dice = Dice::NONE, ImpactHolder holder = kTarget) {
    SkillImpactRow r{"", holder, "", dice};
    r.act = act;
    r.value = value;
    return r;
}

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

// A strike on one picked enemy with the caster's normal attack (or the row's play on its own object).
SkillLogicRow Strike(int id, std::vector<SkillImpactRow> impacts = {}, std::string_view play = "") {
    SkillLogicRow r = Row(id, Rule::ONE_ENEMY_UNIT, SkillPick::PICKED_ALONE, Shape::NORMAL_ATTACK,
                          Hook::PLAIN, 0, std::move(impacts));
    r.playClass = play;
    return r;
}

// The generic enemy play with the hit effects of `kind`, on a new empty object at each use.
SkillLogicRow Common(int id, Rule target, Kind kind, int sound, std::vector<SkillImpactRow> impacts) {
    const SkillPick pick =
        target == Rule::ONE_ENEMY_UNIT ? SkillPick::PICKED_ALONE : SkillPick::PICKED_IGNORED;
    SkillLogicRow r = Row(id, target, pick, Shape::COMMON, Hook::PLAIN, sound, std::move(impacts));
    SkillPlaySetting setting;
    setting.hit = kind;
    r.setting = setting;
    return r;
}

// A play of the skill's own on a copy of a template (or of one of its children).
SkillLogicRow Own(int id, Rule target, int templateId, int child, std::string_view play, int sound,
                  std::vector<SkillImpactRow> impacts) {
    const SkillPick pick =
        target == Rule::ALL_ENEMY_UNIT ? SkillPick::PICKED_IGNORED : SkillPick::PICKED_ALONE;
    SkillLogicRow r = Row(id, target, pick, Shape::TEMPLATE, Hook::PLAIN, sound, std::move(impacts));
    r.templateId = templateId == id ? 0 : templateId;
    r.childIndex = child;
    r.playClass = play;
    return r;
}

// The effect a generic buff or debuff play shows on each target, when, and how long before its callback.
struct SkillBuffShow {
    std::string_view effect;  // "PF_SPE_DefenceUp"
    float delay = 0.5f;
    float endDelay = 0.5f;
};

// The generic buff play over the allies, made when the skill is set up (again when it is gone).
SkillLogicRow Support(int id, SkillBuffShow show, int sound, std::vector<SkillImpactRow> impacts,
                      Rule target = Rule::ALL_ALLY_UNIT, bool heal = false) {
    const SkillPick pick =
        target == Rule::ALL_ALLY_UNIT ? SkillPick::PICKED_IGNORED : SkillPick::PICKED_ALONE;
    SkillLogicRow r = Row(id, target, pick, Shape::KEPT, Hook::PLAIN, sound, std::move(impacts), id);
    r.range = Range::ALL_ALLY_UNIT;
    r.playClass = "SP_EnemyCommonBuff";
    r.setting = SkillPlaySetting{show.effect, show.delay, "Skill", show.endDelay};
    r.healSkill = heal;
    return r;
}

SkillLogicRow Counted(SkillLogicRow r, int count) {
    r.count = count;
    return r;
}

constexpr Dice kTurn = Dice::BUFF1_TURN;  // the rows that roll on buff1_turn read as a percent
constexpr Dice kRate2 = Dice::BUFF2_RATE;
constexpr Dice kValue2 = Dice::VALUE2;
constexpr Rule kOne = Rule::ONE_ENEMY_UNIT;
constexpr Rule kAll = Rule::ALL_ENEMY_UNIT;

}  // namespace

std::span<const SkillLogicRow> LogicRows() {
    static const std::vector<SkillLogicRow> rows = [] {
        std::vector<SkillLogicRow> r = {
            Strike(271001, {On("B_Active_271001")}),
            // The caster's own speed and defence rise at every use.
            Own(271002, kOne, 271002, 0, "SP_271002", 923128,
                {Always("B_Active_271002A", "", kCaster),
                 Always("B_Active_271002B", "PF_DeffenceUp", kCaster)}),
            Strike(271003),
            Own(271004, kAll, 271002, 1, "SP_271004", 923129, {}),
            Strike(271005),
            // A pick takes one other enemy at random (Steps271); the play raises the caster before its hits.
            Own(271006, Rule::TWO_ENEMY_UNIT, 271002, 2, "SP_271006", 923130,
                {Always("B_Active_271006", "PF_AttackUp", kCaster)}),
            Strike(271007, {On("B_Active_271007", "PF_Poison")}),
            Row(271008, kOne, SkillPick::PICKED_ALONE, Shape::NAMED, Hook::PLAIN, 923125,
                {On("B_Active_271008", "PF_Poison")}),
            Strike(271009),
            Own(271010, kOne, 271010, -1, "SP_271010", 923124,
                {On("B_Active_271010", "PF_DeffenceDown", kTurn)}),
            Strike(271011, {On("B_Active_271011", "PF_Stun")}),
            // Each ally's defence rises, then it heals by value1 %; not a heal skill for the automatic
            // choice.
            [] {
                SkillLogicRow s =
                    Row(271012, Rule::ALL_ALLY_UNIT, SkillPick::PICKED_IGNORED, Shape::NAMED,
                        Hook::PER_TARGET, 0, {Always("B_Active_271012", "PF_DeffenceUp"), Do(Act::HEAL, 1)});
                s.range = Range::ALL_ALLY_UNIT;
                return s;
            }(),
            Strike(271013, {On("B_Active_271013", "PF_Stun")}),
            Strike(271015, {On("B_Active_271015", "PF_Stun")}),
            Common(271016, kAll, Kind::Blunt, 923108, {On("B_Active_271016", "", kTurn)}),
            // One roll on value2: the target loses its buffs and value3 % of its gauge.
            Strike(271017, {Do(Act::STRIP_BUFFS, 0, kValue2),
                            [] {
                                SkillImpactRow lost = Do(Act::TURN_POINTS_LOST, 3);
                                lost.withLast = true;
                                return lost;
                            }()}),
            // A sword-bearer's hits sound as a sword's (Steps271).
            Common(271018, kAll, Kind::Blunt, 923121,
                   {On("B_Active_271018A"), On("B_Active_271018B", "", kRate2)}),
            Strike(271019),
            Common(271020, kAll, Kind::Water, 923123, {On("B_Active_271020")}),
            Strike(271021),
            Support(271022, {"PF_SPE_CriticalUp", 0.5f, 0.5f}, 923096,
                    {Always("B_Active_271022", "PF_AttackUp")}),
            Strike(271023, {On("B_Active_271023")}),
            Common(271024, kOne, Kind::Rapier, 923097, {On("B_Active_271024", "", kTurn)}),
            Strike(271025, {On("B_Active_271025")}),
            Support(271026, {"PF_SPE_CriticalUp", 0.5f, 0.5f}, 923098,
                    {Always("B_Active_271026", "PF_AttackUp"), Do(Act::TURN_POINTS, 1)}),
            Strike(271027, {Always("B_Active_271027")}),
            // The clean-up comes first, so the new protection is never its victim.
            Support(271028, {"PF_SPE_Immune", 0.5f, 0.5f}, 923099,
                    {Do(Act::STRIP_DEBUFFS, 0), Always("B_Active_271028")}),
            Strike(271029, {On("B_Active_271029")}),
            Own(271030, kAll, 271030, -1, "SP_271030", 923100, {On("B_Active_271030", "PF_Poison")}),
            Strike(271031, {On("B_Active_271031", "PF_DeffenceDown")}),
            Common(271032, kAll, Kind::Rapier, 923101,
                   {On("B_Active_271032A"), On("B_Active_271032B", "", kRate2)}),
            // Heals the weakest ally by value2 % (Steps271).
            Strike(271033),
            Support(271034, {"PF_SPE_GageUp", 0.5f, 0.5f}, 923102, {Do(Act::TURN_POINTS, 1)}),
            Strike(271035, {On("B_Active_271035")}),
            // The counter stance is the caster's, once per use.
            Support(271036, {"PF_SPE_DefenceUp", 0.5f, 0.5f}, 923103,
                    {Always("B_Active_271036A", "PF_DeffenceUp"), Always("B_Active_271036B", "", kCaster)}),
            Strike(271037, {On("B_Active_271037")}),
            Common(271038, kAll, Kind::Rapier, 923104, {Do(Act::TURN_POINTS_LOST, 3, kValue2)}),
            Strike(271039, {On("B_Active_271039")}),
            // A pick takes one other enemy at random (Steps271).
            Common(271040, Rule::TWO_ENEMY_UNIT, Kind::Bite, 923105,
                   {On("B_Active_271040", "PF_DeffenceDown")}),
            Strike(271041, {Do(Act::TURN_POINTS_LOST, 3, kValue2)}),
            Support(271042, {"PF_SPE_AttackUp", 0.5f, 0.5f}, 923106,
                    {Always("B_Active_271042A", "PF_AttackUp"), Always("B_Active_271042B"),
                     Do(Act::STRIP_DEBUFFS, 0)}),
            // A share of the damage dealt heals the weakest ally (Steps271).
            Strike(271043),
            Support(271044, {"PF_SPE_Heal", 0.5f, 0.5f}, 923107, {Do(Act::HEAL, 1)}, Rule::ALL_ALLY_UNIT,
                    true),
            Strike(271045),
            Support(271046, {"PF_SPE_AttackUp", 1.0f, 0.5f}, 923109,
                    {Always("B_Active_271046A", "PF_AttackUp"), Always("B_Active_271046B", "PF_DeffenceUp")}),
            Strike(271047, {On("B_Active_271047A"), On("B_Active_271047B", "PF_Bleeding", kRate2)}),
            // The buffs go whatever the bleeding's roll gave.
            Common(271048, kOne, Kind::Water, 923111,
                   {On("B_Active_271048", "PF_Bleeding"), Do(Act::STRIP_BUFFS, 3)}),
            Strike(271049, {On("B_Active_271049")}),
            Counted(Support(271050, {"PF_SPE_Heal", 0.5f, 0.5f}, 923112,
                            {Do(Act::HEAL, 1), Do(Act::TURN_POINTS, 2)}, Rule::HP_LOWEST_ALLY, true),
                    1),
            // One roll for the caster itself, however many targets.
            Strike(271051, {Do(Act::TURN_POINTS, 3, kValue2, kCaster)}),
            // Its object bears the digits 271050.
            [] {
                SkillLogicRow s =
                    Common(271052, kAll, Kind::Bite, 923113, {Do(Act::TURN_POINTS_LOST, 3, kValue2)});
                s.templateId = 271050;
                return s;
            }(),
            Strike(271053, {On("B_Active_271053")}),
            Support(271054, {"PF_SPE_Heal", 1.0f, 0.5f}, 923114, {Do(Act::HEAL, 1)}, Rule::ALL_ALLY_UNIT,
                    true),
            Strike(271055, {Do(Act::TURN_POINTS_LOST, 3, kValue2)}),
            Common(271056, kOne, Kind::Blunt, 923115,
                   {On("B_Active_271056A", "PF_Bleeding"), On("B_Active_271056A", "PF_Bleeding"),
                    On("B_Active_271056B", "PF_DeffenceDown", kRate2)}),
            Strike(271057),
            Common(271058, kAll, Kind::Blunt, 923116, {On("B_Acitve_271058")}),
            Strike(271059, {Always("B_Active_271059", "PF_Bleeding")}),
            Common(271060, kAll, Kind::Bite, 923117, {On("B_Active_271060")}),
            Strike(271061),
            Common(271062, kOne, Kind::Blunt, 923118, {On("B_Active_271062", "", kTurn)}),
            Strike(271063, {On("B_Active_271063")}),
            Support(271064, {"PF_SPE_SpeedUp", 0.5f, 0.5f}, 923119,
                    {Always("B_Active_271064A"), Always("B_Active_271064B")}),
            // The caster heals itself once for each target.
            Strike(271065, {Do(Act::HEAL, 2, Dice::NONE, ImpactHolder::CASTER_PER_TARGET)}),
            Common(271066, kOne, Kind::Blunt, 923120, {On("B_Active_271066", "", kTurn)}),
            Strike(271067, {On("B_Active_271067")}),
            // Every target loses value2 % of its gauge, whatever the roll gave.
            Common(271068, kOne, Kind::Water, 923122,
                   {On("B_Active_271068", "", kTurn), Do(Act::TURN_POINTS_LOST, 2)}),
            Strike(271069, {On("B_Active_271069", "PF_Fire"), On("B_Active_271069", "PF_Fire")}),
            Support(271070, {"PF_SPE_DefenceUp", 0.5f, 0.5f}, 923126,
                    {Always("B_Active_271070", "PF_DeffenceUp"), Do(Act::TURN_POINTS, 1)}),
            Strike(271071, {On("B_Active_271071", "PF_Fire"), On("B_Active_271071", "PF_Fire")}),
            // The heal comes after both rises: a unit that cannot be healed still rises.
            Support(
                271072, {"PF_SPE_AttackUp", 0.5f, 0.5f}, 923127,
                {Always("B_Active_271072A", "PF_AttackUp"), Always("B_Active_271072B"), Do(Act::HEAL, 1)}),
            Strike(271073, {On("B_Active_271073")}),
            Support(271074, {"PF_SPE_DefenceUp", 0.0f, 0.5f}, 923131,
                    {Always("B_Active_271074", "PF_Shield")}),
            Strike(271075, {On("B_Active_271075", "PF_DeffenceDown")}),
            Own(271076, kAll, 271002, 1, "SP_271004", 923132, {}),
            Strike(271077, {On("B_Active_271077")}),
            // The picked ally and one other at random (Steps271): first the gauge, then the rise.
            Support(271078, {"PF_SPE_GageUp", 0.5f, 0.5f}, 923133,
                    {Do(Act::TURN_POINTS, 1), Always("B_Active_271078", "PF_AttackUp")},
                    Rule::TWO_ALLY_UNIT_LOW_TURN_POINT),
            Strike(271079, {On("B_Active_271079", "", kTurn)}, "SP_271079"),
            [] {
                SkillLogicRow s = Row(271080, kAll, SkillPick::PICKED_IGNORED, Shape::KEPT, Hook::PLAIN, 0,
                                      {On("B_Active_271080", "", kTurn)});
                s.templateId = 271079;
                return s;
            }(),
            Strike(271081, {On("B_Active_271081", "", kTurn)}, "SP_271079"),
            // Kept for good: the play is made once, at set-up.
            Support(271082, {"PF_SPE_AttackUp", 1.6f, 0.5f}, 923112,
                    {Always("B_Active_271082A", "PF_AttackUp"), Always("B_Active_271082B", "PF_DeffenceUp")}),
            Strike(271083, {Do(Act::TURN_POINTS_LOST, 3, kValue2)}),
            // Burns every enemy and stops their healing; the kept object bears the digits 261084.
            Row(271084, kAll, SkillPick::PICKED_IGNORED, Shape::KEPT, Hook::PLAIN, 0,
                {On("B_Active_271084A"), On("B_Active_271084B", "PF_Fire", kRate2)}, 261084),
        };
        return r;
    }();
    return rows;
}

}  // namespace family271_281
