/*
 * Lays out in one static table how each skill picks its targets, which shape of play it uses and
 * which effects it lands. Small builders pass a row along by value, so an entry reads from the
 * inside out: Picked or Ruled fills the row, then Heal, Each, Extra or PlayOf changes a field or
 * two and hands it on. An impact names its effect by the class name used in EffectRows, which
 * holds the kind, duration and value, while the impact itself holds the roll, the holder and the
 * effect template. The table is built on the first call of LogicRows and is not changed
 * afterwards.
 */
#include <vector>

#include "skills/261/Family261_001.h"

namespace family261_001 {
namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Range = SkillInfoBG::SkillRangeKind;
using Shape = SkillPlayShape;
using Dice = ImpactDice;
// The shape of play is chosen apart from the targets: kOnce marks the one-shot plays and serves
// single picks as well as whole sides, and a kNA row can also name a play class through PlayOf.
constexpr auto kNA = Shape::NORMAL_ATTACK;
constexpr auto kKept = Shape::KEPT;
constexpr auto kOnce = Shape::TEMPLATE;
// The rate follows the buff slot of the effect, not its place in the list. 261045 lists its B
// effect first on kB1 and its A effect second on kB2, matching the B1T and B2T durations those two
// have in EffectRows.
constexpr auto kB1 = Dice::BUFF1_RATE;
constexpr auto kB2 = Dice::BUFF2_RATE;
constexpr auto kNoDice = Dice::NONE;

// With the defaults an effect lands on the target without a roll and without a template. The name
// has to be spelled as in EffectRows, since it is the only link between the two tables.
SkillImpactRow On(std::string_view effect, std::string_view effectTemplate = "", Dice dice = kNoDice,
                  ImpactHolder holder = ImpactHolder::TARGET) {
    // The closing 1 is the callback of the play on which the effect lands, so every impact built
    // here belongs to the first one. The names are views of string literals, which live as long as
    // the program.
    return {effect, holder, effectTemplate, dice, 1};
}

// The player's pick alone, from `range`.
SkillLogicRow Picked(int id, Rule target, Range range, Shape shape,
                     std::vector<SkillImpactRow> impacts = {}) {
    // Fields not set below (count, healSkill, the extra stat and factor, playClass) keep the
    // defaults of SkillLogicRow until a wrapper or the row itself sets them.
    SkillLogicRow r;
    r.id = id;
    r.target = target;
    r.pick = SkillPick::PICKED_ALONE;
    r.range = range;
    r.shape = shape;
    r.hook = ImpactHook::PLAIN;
    // The list was taken by value, so moving it saves a second copy of the vector.
    r.impacts = std::move(impacts);
    return r;
}

// The rule's targets whatever the pick.
SkillLogicRow Ruled(int id, Rule target, Range range, Shape shape, std::vector<SkillImpactRow> impacts = {}) {
    // Going through Picked keeps the shared fields in one place; only the pick differs, and it
    // must be overwritten after the call.
    SkillLogicRow r = Picked(id, target, range, shape, std::move(impacts));
    r.pick = SkillPick::PICKED_IGNORED;
    return r;
}

// Marks amounts to be shown as heals and leaves the targeting alone: 261004 carries the mark
// although its pick is one enemy.
SkillLogicRow Heal(SkillLogicRow r) {
    r.healSkill = true;
    return r;
}
// For plays that call back once per target. In 261032 the two impacts roll separately at each
// unit, so a unit can pass neither, one or both.
SkillLogicRow Each(SkillLogicRow r) {
    r.hook = ImpactHook::PER_TARGET;
    return r;
}
// Adds a share of one of the caster's stats to the power. With kDef and 1.1 a defence of 1000 adds
// 1100; with kMaxHp and 0.05 a max hp of 20000 adds 1000. A row holds a single stat, so wrapping
// it twice keeps only the outer one.
SkillLogicRow Extra(SkillLogicRow r, ExtraPowerStat stat, float factor) {
    r.extraStat = stat;
    r.extraFactor = factor;
    return r;
}
// The name must match the one its play is registered under. Rows without this wrapper leave
// playClass at its default.
SkillLogicRow PlayOf(SkillLogicRow r, std::string_view playClass) {
    r.playClass = playClass;
    return r;
}

// The rule says who is hit and the range who can be picked. They are separate enum types, so
// swapping the two arguments does not compile.
constexpr auto kOneFoe = Rule::ONE_ENEMY_UNIT;
constexpr auto kAllFoes = Rule::ALL_ENEMY_UNIT;
constexpr auto kAllies = Rule::ALL_ALLY_UNIT;
constexpr auto kFoes = Range::ALL_ENEMY_UNIT;
constexpr auto kFriends = Range::ALL_ALLY_UNIT;
constexpr auto kDef = ExtraPowerStat::DEFENCE;
constexpr auto kMaxHp = ExtraPowerStat::MAX_HP;

}  // namespace

// The rows name every effect their use can leave, also those their own steps give (Steps261_001).
std::span<const SkillLogicRow> LogicRows() {
    // A local static is initialised once, even when several threads make the first call. Impacts
    // stand in the order they are to land, so reordering them inside a row can change the result.
    static const std::vector<SkillLogicRow> rows = {
        Picked(261001, kOneFoe, kFoes, kNA),
        Picked(261003, kOneFoe, kFoes, kKept),
        Heal(Picked(261004, kOneFoe, kFoes, kNA)),
        Heal(Ruled(261005, kAllies, kFriends, kKept)),
        Picked(261006, Rule::ONE_ALLY_UNIT_WITH_DEAD, Range::ALL_ALLY_UNIT_WITH_DEAD, kKept,
               {On("B_Active_261006A", "PF_Invincible"), On("B_Active_261006B", "PF_Invincible")}),
        Picked(261007, kOneFoe, kFoes, kNA),
        Ruled(261008, kAllies, kFriends, kOnce, {On("B_Active_261008")}),
        Heal(Ruled(261009, kAllies, kFriends, kKept, {On("B_Active_261009")})),
        Picked(261010, kOneFoe, kFoes, kNA, {On("B_Active_261010", "", kB1)}),
        Ruled(261011, kAllFoes, kFoes, kOnce),
        Ruled(261012, kAllFoes, kFoes, kKept),
        Picked(261013, kOneFoe, kFoes, kNA),
        Ruled(261014, Rule::MYSELF, Range::MY_SELF, kOnce,
              {On("B_Active_261014A", "PF_AttackUp"), On("B_Active_261014B")}),
        Ruled(261015, kAllFoes, kFoes, kKept),

        Extra(Picked(261016, kOneFoe, kFoes, kNA, {On("B_Active_261016", "", kB1)}), kDef, 1.1f),
        Heal(Ruled(261017, Rule::MYSELF, Range::MY_SELF, kKept, {On("B_Active_261017")})),
        Extra(Ruled(261018, kAllFoes, kFoes, kKept, {On("B_Active_261018", "PF_Stun", kB1)}), kDef, 1.05f),
        Picked(261019, kOneFoe, kFoes, kNA, {On("B_Active_261019", "PF_DeffenceDown", kB1)}),
        Each(Ruled(261020, kAllies, kFriends, kOnce, {On("B_Active_261020", "PF_AttackUp")})),
        Ruled(261021, kAllFoes, kFoes, kKept, {On("B_Acitve_261021", "", kB1)}),
        Picked(261022, kOneFoe, kFoes, kNA),
        Picked(261023, kOneFoe, kFoes, kKept, {On("B_Active_261023", "", kB1)}),
        Ruled(261024, kAllFoes, kFoes, kKept),
        Extra(Picked(261025, kOneFoe, kFoes, kNA, {On("B_Active_261025", "", kB1)}), kMaxHp, 0.05f),
        Ruled(261026, kAllies, kFriends, kKept, {On("B_Active_261026", "PF_Shield")}),
        Extra(Ruled(261027, kAllFoes, kFoes, kKept), kMaxHp, 0.03f),
        Picked(261028, kOneFoe, kFoes, kNA, {On("B_Active_261028", "", kB1)}),
        Ruled(261029, kAllies, kFriends, kKept, {On("B_Active_261029", "PF_AttackUp", kB1)}),
        Heal(Ruled(261030, kAllies, kFriends, kKept, {On("B_Active_261030")})),

        Picked(261031, kOneFoe, kFoes, kNA, {On("B_Active_261031", "PF_Poison", kB1)}),
        // Two rolls on each unit the play hands over.
        Each(Ruled(261032, kAllFoes, kFoes, kKept,
                   {On("B_Active_261032", "PF_Poison", kB1), On("B_Active_261032", "PF_Poison", kB1)})),
        Picked(261033, kOneFoe, kFoes, kKept),
        Picked(261034, kOneFoe, kFoes, kNA, {On("B_Active_261034", "PF_DeffenceDown", kB1)}),
        Ruled(261035, kAllies, kFriends, kKept,
              {On("B_Active_261035A", "PF_AttackUp"), On("B_Active_261035B", "PF_DeffenceUp")}),
        Picked(261036, kOneFoe, kFoes, kKept),
        Picked(261037, kOneFoe, kFoes, kNA),
        Picked(261038, Rule::MYSELF, Range::MY_SELF, kKept,
               {On("B_Active_261038A", "PF_AttackUp"), On("B_Active_261038B")}),
        Picked(261039, kOneFoe, kFoes, kKept),

        Picked(261040, kOneFoe, kFoes, kNA, {On("B_Active_261040", "PF_DeffenceDown")}),
        Picked(261042, kOneFoe, kFoes, kKept,
               {On("B_Active_261042", "PF_AttackUp", kNoDice, ImpactHolder::CASTER)}),
        PlayOf(Picked(261043, kOneFoe, kFoes, kNA, {On("B_Active_261043", "", kB1)}), "SP_261043"),
        Ruled(261044, kAllies, kFriends, kKept,
              {On("B_Active_261044A"), On("B_Active_261044B", "PF_DeffenceUp")}),
        Ruled(261045, kAllFoes, kFoes, kKept,
              {On("B_Active_261045B", "", kB1), On("B_Active_261045A", "", kB2)}),
        Picked(261046, kOneFoe, kFoes, kNA, {On("B_Active_261046", "PF_Stun")}),
        Ruled(261047, kAllies, kFriends, kKept,
              {On("B_Active_261047A", "PF_Shield"), On("B_Active_261047B", "PF_DeffenceUp")}),
        Ruled(261048, kAllFoes, kFoes, kKept,
              {On("B_Active_261048A", "", kB1), On("B_Active_261048B", "", kB2)}),
        Picked(261049, kOneFoe, kFoes, kNA, {On("B_Active_261049", "", kB1)}),
        Picked(261051, kOneFoe, kFoes, kOnce,
               {On("B_Active_261051A", "", kB1), On("B_Active_261051B", "", kB2)}),
        Picked(261052, kOneFoe, kFoes, kNA, {On("B_Active_261052", "", kB1)}),
        // Every target's slow first, then the caster's stealth.
        Ruled(261053, kAllFoes, kFoes, kKept,
              {On("B_Active_261053B", "", kB2),
               On("B_Active_261053A", "PF_Stealth", kNoDice, ImpactHolder::CASTER)}),
        Each(Ruled(261054, kAllFoes, kFoes, kKept)),

        Picked(261055, kOneFoe, kFoes, kNA, {On("B_Active_261055", "", kB1)}),
        Picked(261056, Rule::ONE_ALLY_UNIT, kFriends, kOnce, {On("B_Active_261056")}),
        Ruled(261057, kAllFoes, kFoes, kKept, {On("B_Active_261057", "PF_Poison", kB1)}),
        Picked(261058, kOneFoe, kFoes, kNA, {On("B_Active_261058", "", kB1)}),
        [] {
            // The builders take no count, so this row is finished in a lambda called on the spot,
            // which keeps the table a single initialiser.
            SkillLogicRow r = Picked(261059, Rule::HP_LOWEST_ALLY, kFriends, kOnce,
                                     {On("B_Active_261059A", "PF_DeffenceUp"), On("B_Active_261059B")});
            // Goes with HP_LOWEST_ALLY: when the rule chooses instead of the player, it yields one
            // ally.
            r.count = 1;
            return r;
        }(),
        Heal(Ruled(261060, kAllies, kFriends, kKept)),
        Picked(261061, kOneFoe, kFoes, kNA, {On("B_Active_261061", "PF_Stun", kB1)}),
        Picked(261062, kOneFoe, kFoes, kOnce, {On("B_Active_261062", "", kB1)}),
        Ruled(261063, kAllies, kFriends, kOnce,
              {On("B_Active_261063A", "PF_AttackUp"), On("B_Active_261063B", "PF_DeffenceUp")}),
        Picked(261064, kOneFoe, kFoes, kNA, {On("B_Active_261064", "", kB1)}),
        Ruled(261065, kAllies, kFriends, kOnce,
              {On("B_Active_261065A", "PF_AttackUp"), On("B_Active_261065B")}),
        Picked(261066, kOneFoe, kFoes, kOnce),
        Extra(Picked(261067, kOneFoe, kFoes, kNA), ExtraPowerStat::HP, 0.05f),

        Extra(Ruled(261069, kAllFoes, kFoes, kKept,
                    {On("B_Active_261069A", "", kB1), On("B_Active_261069B", "PF_Stun", kB2)}),
              kMaxHp, 0.08f),
        Extra(Picked(261070, kOneFoe, kFoes, kNA, {On("B_Active_261070", "", kB1)}), kDef, 0.9f),
        Picked(261071, Rule::ONE_ALLY_UNIT, kFriends, kOnce,
               {On("B_Active_261071A", "PF_Invincible"), On("B_Active_261071B", "PF_DeffenceUp")}),
        Extra(Picked(261072, kOneFoe, kFoes, kKept, {On("B_Active_261072A", "PF_Stun", kB1)}), kDef, 1.3f),
        Picked(261073, kOneFoe, kFoes, kNA),
        Each(Picked(261074, kOneFoe, kFoes, kOnce,
                    {On("B_Active_261074A", "", kB1), On("B_Active_261074B", "", kB2)})),
        Picked(261075, kOneFoe, kFoes, kOnce),
        Picked(261076, kOneFoe, kFoes, kNA, {On("B_Active_261076", "", kB1)}),
        Extra(Ruled(261078, kAllFoes, kFoes, kKept,
                    {On("B_Active_261078A", "", kB1), On("B_Active_261078B", "", kB2)}),
              kDef, 0.8f),
        PlayOf(Picked(261079, kOneFoe, kFoes, kNA), "SP_261079"),
        Picked(261080, kOneFoe, kFoes, kKept,
               {On("B_Active_261080A", "", kB1), On("B_Active_261080B", "PF_Stun", kB2)}),
    };
    // The span only views the vector. It stays valid because the vector is static and const, so
    // its rows never move.
    return rows;
}

}  // namespace family261_001
