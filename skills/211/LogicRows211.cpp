/*
 * Holds the family's skills as data: whom a skill targets, which template and hook its play uses,
 * which effects land and at which callback. Small builders make the rows and nest into one
 * another: Instant fills the common part, Played and PerTarget start from it and replace the
 * shape, ShownTo and PickIgnored change a finished row. LogicRows builds the table on its first
 * call, then a pass over it sets the fields that no builder takes, found by skill id. Callers get
 * a view of that one constant table, so a row can't change once it is built.
 */
#include "skills/211/Family211.h"

#include <vector>

namespace family211 {
namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Range = SkillInfoBG::SkillRangeKind;
using Shape = SkillPlayShape;
using Hook = ImpactHook;
// kTarget is also On's default holder, so a row in the table names a holder just for an effect on
// the caster.
constexpr auto kTarget = ImpactHolder::TARGET;
constexpr auto kCaster = ImpactHolder::CASTER;
// On puts this in each impact it makes, so a row that needs another ImpactDice value can't be
// written with On as it stands.
constexpr auto kNoDice = ImpactDice::NONE;

// An effect on each target (or the caster) at the play's first or second callback.
SkillImpactRow On(std::string_view effect, std::string_view effectTemplate, ImpactHolder holder = kTarget,
                  int callback = 1) {
    // The struct's order differs from On's arguments: the holder comes second here and third in
    // the call. The callback is 1 unless a row says otherwise; 211036 gives its first effect to
    // the targets at callback 1 and its second to the caster at callback 2.
    return {effect, holder, effectTemplate, kNoDice, callback};
}

// A skill with no play: its effects land at once (none: the use changes nothing).
SkillLogicRow Instant(int id, Rule target, std::vector<SkillImpactRow> impacts = {}, int count = 0) {
    // What isn't set here keeps SkillLogicRow's own defaults, among them the hook and the pick.
    // Played and PerTarget build on this row, so a change to the common fields here reaches them
    // too.
    SkillLogicRow r;
    r.id = id;
    r.target = target;
    // Stays 0 unless the row gives a number, as 211044 does with 3. 211034 and 211054 leave it at
    // 0 because theirs is drawn at each use.
    r.count = count;
    // Played and PerTarget overwrite this, and the pass in LogicRows does so for 211023.
    r.shape = Shape::NONE;
    // The list came in by value, so moving it hands the caller's temporary on without another
    // copy.
    r.impacts = std::move(impacts);
    return r;
}

// A play on a new copy of PF_BS_Skill_<templateId> under the caster.
SkillLogicRow Played(int id, Rule target, int templateId, Hook hook, std::vector<SkillImpactRow> impacts = {},
                     int count = 0) {
    // Instant has to come first: it sets the shape to NONE, which the next line replaces.
    SkillLogicRow r = Instant(id, target, std::move(impacts), count);
    r.shape = Shape::TEMPLATE;
    // A template with the skill's own number is stored as 0, another one by its number: 211001 on
    // 211001 gives 0, 211034 on 261024 gives 261024. Code that reads a TEMPLATE row has to take 0
    // as the skill's own id.
    r.templateId = templateId == id ? 0 : templateId;
    r.hook = hook;
    return r;
}

// The play shows on a list of `rule` made afresh as the use starts; the impacts keep the use's targets.
SkillLogicRow ShownTo(SkillLogicRow r, Rule rule) {
    // The row comes in by value and goes out changed, so this can wrap Played inside the table.
    // The target rule stays as it was: 211048 names ALL_ENEMY_UNIT for both, yet the play's list
    // is made at the start of the use and may differ from the one the impacts get.
    r.playTargets = rule;
    return r;
}

// The player picks from `range`; the targets are the automatic ones whatever the pick.
SkillLogicRow PickIgnored(SkillLogicRow r, Rule range) {
    // The two fields belong together: pick says that the choice doesn't move the targets,
    // rangeRule says what may be chosen. The choice goes into rangeRule, a SkillTargetRule, and
    // not into range, which is a SkillRangeKind and is set here for 211040 alone.
    r.pick = SkillPick::PICKED_IGNORED;
    r.rangeRule = range;
    return r;
}

// Makes a row whose play is started once for each enemy, on an object of its own.
// OlderPlaySkill::SkillPlay reads these fields: it starts the objects a frame apart and then plays
// the sound. The rule is fixed to ALL_ENEMY_UNIT and there are no impacts, so a skill with another
// rule or with effects can't use this builder.
SkillLogicRow PerTarget(int id, engine::Vector3 position, bool underTarget, int afterObjectsSoundId = 0) {
    SkillLogicRow r = Instant(id, Rule::ALL_ENEMY_UNIT);
    // 0 plays nothing. 211005 passes 950019, which is started once, after the last target's object
    // has been made.
    r.afterObjectsSoundId = afterObjectsSoundId;
    r.shape = Shape::PER_TARGET;
    // Counted from the parent that underTarget chooses: 211005 sits at 0 under its enemy, 211006
    // sits 580 above the caster.
    r.position = position;
    r.underTarget = underTarget;
    return r;
}

constexpr Hook kPlain = Hook::PLAIN;
// The hook can't be read off the target rule: 211079 and 211082 both strike THREE_ENEMY_UNIT, the
// first with this hook and the second with kPlain. That is why Played has no default for it.
constexpr Hook kEach = Hook::PER_TARGET;

}  // namespace

// The vector behind the span is a static constant, so the span and pointers to its rows stay valid
// while the program runs.
std::span<const SkillLogicRow> LogicRows() {
    // The lambda runs once, on the first call, even when several threads make that call together.
    static const std::vector<SkillLogicRow> rows = [] {
        // A Played row reads id, target rule, template number, hook, impacts, count; an Instant
        // row lacks the template and the hook. The order of the impacts counts: 211048 lists the
        // caster's before the targets', 211088 the targets' first. No id stands here twice, and
        // the pass below finds its rows by id, so an id listed there but not here has no effect.
        std::vector<SkillLogicRow> r = {
            // The older plays over every enemy.
            Played(211001, Rule::ALL_ENEMY_UNIT, 211001, kPlain),
            Played(211002, Rule::ALL_ENEMY_UNIT, 211002, kPlain),
            Played(211003, Rule::ALL_ENEMY_UNIT, 211003, kPlain),
            Played(211004, Rule::ALL_ENEMY_UNIT, 211004, kPlain),
            // One play under each enemy; one play each 580 above the caster.
            PerTarget(211005, {0, 0, 0}, true, 950019),
            PerTarget(211006, {0, 580, 0}, false),
            Instant(211007, Rule::ALL_ENEMY_UNIT),
            Played(211008, Rule::ALL_ENEMY_UNIT, 211008, kPlain),
            Instant(211009, Rule::ALL_ENEMY_UNIT),
            Instant(211010, Rule::ALL_ENEMY_UNIT, {On("B_DeffenceDown", "PF_DeffenceDown")}),
            Instant(211011, Rule::ALL_ENEMY_UNIT, {On("B_Sacrifice", "PF_DeffenceUp")}),
            Instant(211012, Rule::ALL_ENEMY_UNIT, {On("B_DeffenceDown", "PF_DeffenceUp")}),
            Instant(211013, Rule::ALL_ALLY_UNIT),
            Instant(211014, Rule::ONE_ENEMY_UNIT, {On("B_Dark", "PF_DeffenceUp")}),
            Instant(211015, Rule::ONE_ALLY_UNIT, {On("B_AttackAndCriticalUp", "PF_DeffenceUp")}),
            Instant(211016, Rule::ALL_ENEMY_UNIT, {On("B_Provocation", "PF_DeffenceUp")}),
            Instant(211017, Rule::LINE1_ALLY_UNIT, {On("B_DeffenceUp", "PF_DeffenceUp")}),
            Instant(211018, Rule::ALL_ENEMY_UNIT, {On("B_Poison", "PF_Poison")}),
            Instant(211019, Rule::ALL_ALLY_UNIT, {On("B_AttackUp", "PF_DeffenceUp")}),
            Instant(211020, Rule::ALL_ENEMY_UNIT, {On("B_AttackDown", "PF_DeffenceUp")}),
            Instant(211021, Rule::ONE_ALLY_UNIT, {On("B_HealOverTime", "PF_AutoCure")}),
            Instant(211022, Rule::ONE_ENEMY_UNIT, {On("B_Bleeding", "PF_Bleeding")}),
            // Steps of its own: the effect plays of another skill on each ally, then the speed-up.
            Instant(211023, Rule::ONE_ALLY_UNIT, {On("B_SpeedUp", "PF_AttackUp")}),
            Played(211024, Rule::ALL_ALLY_UNIT, 211024, kPlain),
            Played(211025, Rule::ONE_ALLY_UNIT, 211025, kPlain),
            Instant(211026, Rule::RANDOM_ENEMY_UNIT),
            Instant(211027, Rule::ALL_ENEMY_UNIT),
            Instant(211028, Rule::ALL_ENEMY_UNIT),
            Instant(211029, Rule::MYSELF),
            Instant(211030, Rule::ALL_ENEMY_UNIT),
            Instant(211031, Rule::LINE2_ALLY_UNIT),
            Instant(211032, Rule::ALL_ENEMY_UNIT),
            Instant(211033, Rule::TOP_DODGE_ENEMY),
            // The count of 211034 and 211054 is drawn at each use (Steps211).
            Played(211034, Rule::RANDOM_ENEMY_UNIT, 261024, kPlain, {On("B_Active_211034", "PF_Bleeding")}),
            Played(211035, Rule::ATTACK_HIGHEST_ENEMY, 261023, kPlain,
                   {On("B_Active_211035", "PF_DeffenceDown")}, 1),
            Played(211036, Rule::HP_LOWEST_ALLY_2, 261027, kPlain,
                   {On("B_Active_211036_A", ""), On("B_Active_211036_B", "PF_DeffenceUp", kCaster, 2)}, 1),
            Played(211037, Rule::MY_LINE, 261026, kPlain, {On("B_ProtectDebuff", "PF_DeffenceUp")}),
            Played(211038, Rule::HP_LOWEST_ALLY_LINE, 261030, kPlain),
            Played(211039, Rule::ONE_ALLY_UNIT_STAT_DOWN, 261029, kPlain, {On("B_SpeedUp", "PF_AttackUp")}),
            Played(211040, Rule::ONE_ENEMY_UNIT, 261003, kPlain, {On("B_Active_211040", "PF_Stun")}),
            PickIgnored(Played(211041, Rule::MY_LINE, 261065, kPlain, {On("B_AttackUp", "PF_AttackUp")}),
                        Rule::MY_LINE),
            Played(211042, Rule::ALL_ENEMY_UNIT, 211042, kEach, {On("B_Active_211042", "PF_DeffenceDown")}),
            Played(211043, Rule::LINE1_ENEMY_UNIT, 211043, kPlain,
                   {On("B_MagicDeffenceDown", "PF_DeffenceUp")}),
            Played(211044, Rule::HP_LOWEST_ALLY, 261006, kEach, {On("B_HealOverTime", "PF_AutoCure")}, 3),
            Played(211045, Rule::HP_LOWEST_ALLY, 211045, kPlain, {On("B_Barrier", "PF_Shield")}, 2),
            // Made afresh at each use (its play removes its object), driven through isSkillEnd.
            Played(211046, Rule::ONE_ENEMY_UNIT, 261072, kPlain, {On("B_Active_211046", "PF_DeffenceDown")}),
            Played(211047, Rule::ALL_ALLY_UNIT, 261071, kPlain, {On("B_AttackUp", "PF_AttackUp")}),
            // The caster first, then each target; the marks show on every enemy of the moment.
            ShownTo(Played(211048, Rule::ALL_ENEMY_UNIT, 261048, kPlain,
                           {On("B_Active_211048_B", "PF_AttackUp", kCaster),
                            On("B_Active_211048_A", "PF_DeffenceDown")}),
                    Rule::ALL_ENEMY_UNIT),
            Played(211049, Rule::LINE1_ALLY_UNIT, 261047, kPlain, {On("B_Barrier", "PF_Shield")}),
            Played(211050, Rule::RANDOM_ENEMY_UNIT, 261057, kPlain, {On("B_Poison", "PF_Poison")}, 3),
            Played(211051, Rule::TWO_ALLY_UNIT_STAT_DOWN, 261056, kPlain, {On("B_Active_211051", "")}),
            Played(211052, Rule::HP_LOWEST_ALLY, 261060, kPlain, {}, 1),
            Played(211053, Rule::LINE1_ALLY_UNIT, 261059, kPlain, {On("B_ProtectStatDown", "PF_AttackUp")}),
            Played(211054, Rule::RANDOM_ENEMY_UNIT, 261039, kPlain),
            Played(211055, Rule::MYSELF, 261038, kPlain, {On("B_EvasionUp", "PF_AttackUp")}),
            Played(211056, Rule::ONE_ENEMY_UNIT, 261042, kPlain, {On("B_Active_211056", "PF_Bleeding")}),
            Played(211057, Rule::MYSELF, 211057, kPlain, {On("B_SpeedUp", "PF_AttackUp")}),
            Played(211058, Rule::THREE_ENEMY_UNIT, 261093, kEach, {On("B_Active_211058", "")}, 3),
            Played(211059, Rule::ALL_ALLY_UNIT, 261092, kPlain, {On("B_AttackUp", "PF_AttackUp")}),
            Played(211060, Rule::ALL_ENEMY_UNIT, 261015, kPlain, {On("B_Active_211060", "PF_Bleeding")}),
            Played(211061, Rule::TOP_DEFFENCE_ENEMY_LINE, 261014, kPlain,
                   {On("B_DeffenceDown", "PF_DeffenceDown")}),
            // The template follows the caster's side (Steps211).
            Played(211062, Rule::ALL_ENEMY_UNIT, 261018, kPlain),
            Played(211063, Rule::MYSELF, 211063, kPlain, {On("B_AttackUp", "PF_AttackUp")}),
            Played(211064, Rule::ALL_ENEMY_UNIT, 211064, kPlain),
            Played(211065, Rule::ALL_ENEMY_UNIT, 211065, kPlain, {On("B_Active_211065", "PF_Sleep")}),
            Played(211066, Rule::ONE_ENEMY_UNIT, 261090, kPlain, {On("B_Active_211066", "")}),
            Played(211067, Rule::MYSELF, 261089, kPlain, {On("B_Active_211067", "PF_DeffenceUp")}),
            Played(211068, Rule::ONE_ENEMY_UNIT, 261066, kPlain, {On("B_Active_211068", "")}),
            Played(
                211069, Rule::LINE2_ENEMY_UNIT, 211069, kPlain,
                {On("B_Active_211069_B", "PF_DeffenceUp", kCaster), On("B_Active_211069_A", "PF_AttackUp")}),
            // The caster's stun comes with the second callback, once the play has brought it back.
            Played(211070, Rule::ALL_ENEMY_UNIT, 261096, kPlain,
                   {On("B_Active_211070_A", ""), On("B_Active_211070_B", "PF_Stun", kCaster, 2)}),
            Played(211071, Rule::TWO_ENEMY_UNIT, 261095, kEach, {On("B_Active_211071", "")}),
            Played(211072, Rule::HP_LOWEST_ALLY, 261116, kPlain, {}, 2),
            Played(211073, Rule::ONE_ALLY_UNIT_DEBUFF, 261117, kPlain, {On("B_Barrier", "PF_Shield")}),
            Played(211074, Rule::ONE_ENEMY_UNIT, 261087, kPlain, {On("B_Active_211074", "PF_Sleep")}),
            Played(211075, Rule::ONE_ENEMY_UNIT, 261086, kPlain,
                   {On("B_MagicDeffenceDown", "PF_DeffenceDown")}),
            PickIgnored(Played(211076, Rule::ALL_ALLY_UNIT, 261009, kPlain), Rule::ALL_ALLY_UNIT),
            PickIgnored(
                Played(211077, Rule::ALL_ALLY_UNIT, 261008, kPlain, {On("B_Active_211077", "PF_DeffenceUp")}),
                Rule::ALL_ALLY_UNIT),
            Played(211078, Rule::LINE2_ENEMY_UNIT, 211078, kEach, {On("B_Active_211078", "")}),
            Played(211079, Rule::THREE_ENEMY_UNIT, 211079, kEach, {On("B_Active_211079", "")}),
            Played(211080, Rule::DEFFENCE_LOWEST_ENEMY, 261075, kPlain, {}, 1),
            Played(211081, Rule::DEFFENCE_LOWEST_ENEMY, 261074, kEach,
                   {On("B_Active_211081", "PF_DeffenceDown")}, 1),
            Played(211082, Rule::THREE_ENEMY_UNIT, 261021, kPlain,
                   {On("B_Active_211082", "PF_DeffenceDown")}),
            Played(211083, Rule::ALL_ALLY_UNIT, 261020, kEach, {On("B_Active_211083", "PF_AttackUp")}),
            PickIgnored(Played(211084, Rule::ALL_ENEMY_UNIT, 261012, kPlain), Rule::ALL_ENEMY_UNIT),
            Played(211085, Rule::THREE_ENEMY_UNIT, 261011, kEach, {On("B_Active_211085", "PF_Freezing")}),
            Played(211086, Rule::RANDOM_ENEMY_UNIT, 261032, kPlain, {On("B_Poison", "PF_Poison")}, 3),
            Played(211087, Rule::TWO_ENEMY_UNIT, 261033, kEach, {On("B_Active_211087", "PF_Paralysis")}),
            // Each target, then the caster.
            Played(211088, Rule::ALL_ENEMY_UNIT, 261051, kPlain,
                   {On("B_Active_211088_A", ""), On("B_Active_211088_B", "", kCaster)}),
            Played(211089, Rule::MYSELF, 211089, kPlain, {On("B_Active_211089", "")}),
            Played(211090, Rule::ONE_ENEMY_UNIT, 261036, kPlain, {On("B_Paralysis", "PF_Paralysis")}),
            Played(211091, Rule::MY_LINE, 261035, kPlain, {On("B_AttackUp", "PF_AttackUp")}),
            Played(211092, Rule::ONE_ENEMY_UNIT, 261062, kPlain, {On("B_Active_211092", "PF_Stun")}),
            Played(211093, Rule::MYSELF, 261063, kPlain, {On("B_SpeedUp", "PF_AttackUp")}),
            Played(211094, Rule::DEFFENCE_LOWEST_ENEMY, 211094, kPlain,
                   {On("B_Active_211094", "PF_Bleeding")}, 1),
            Played(211095, Rule::MYSELF, 211095, kPlain, {On("B_Active_211095", "PF_AttackUp")}),
            Played(211096, Rule::TWO_ENEMY_UNIT, 261123, kPlain, {On("B_Active_211096", "PF_Stun")}),
            Played(211097, Rule::ALL_ALLY_UNIT, 211097, kPlain, {On("B_Active_211097", "")}),
            Played(211098, Rule::MAGIC_DEFFENCE_LOWEST_ENEMY_LINE, 211098, kPlain,
                   {On("B_Active_211098", "PF_Paralysis")}),
            Played(211099, Rule::ALL_ENEMY_UNIT, 211099, kPlain, {On("B_Active_211099", "PF_Paralysis")}),
            Played(213001, Rule::ALL_ALLY_UNIT, 213001, kPlain),
            Instant(241001, Rule::ONE_ALLY_UNIT),
            Instant(241002, Rule::ONE_ALLY_UNIT),
            Instant(241003, Rule::ONE_ALLY_UNIT),
        };
        // This is the last place where a row can change, since the result becomes a constant. A
        // new case needs its own break, or it would run on into the settings of the next skill.
        for (SkillLogicRow& row : r) {
            switch (row.id) {
                case 211040:  // the player's pick alone
                    // Replaces the default pick; the target rule stays ONE_ENEMY_UNIT. This case
                    // sets range, while the next ones set rangeRule.
                    row.pick = SkillPick::PICKED_ALONE;
                    row.range = Range::ALL_ENEMY_UNIT;
                    break;
                case 211044:  // the pick joins the lowest (Steps211)
                case 211045:
                    // The choice is among ALL_ALLY_UNIT, while the target rule stays
                    // HP_LOWEST_ALLY and the counts stay 3 and 2. pick isn't touched, so it keeps
                    // the row's default.
                    row.rangeRule = Rule::ALL_ALLY_UNIT;
                    break;
                case 211085:
                    // The same for the enemy side: the choice is among all enemies, the target
                    // rule stays THREE_ENEMY_UNIT.
                    row.rangeRule = Rule::ALL_ENEMY_UNIT;
                    break;
                case 211046:
                    // Replaces the TEMPLATE that Played set; template 261072, the hook and the
                    // impact stay as the table gives them.
                    row.shape = Shape::KEPT;
                    break;
                case 211023:
                    // The table makes 211023 with Instant, so it arrives here with shape NONE and
                    // its speed-up impact. PerTarget wouldn't fit, as it targets ALL_ENEMY_UNIT
                    // and takes no impacts. These settings give it a play 5 above each target, on
                    // template 271030 and with the play class named here, and leave the impact in
                    // place.
                    row.shape = Shape::PER_TARGET;
                    row.templateId = 271030;
                    row.position = {0, 5, 0};
                    row.underTarget = true;
                    row.playClass = "SP_231002_old";
                    break;
                default:
                    break;
            }
        }
        return r;
    }();
    return rows;
}

}  // namespace family211
