/*
 * Builds the table of skill rows for ids 281001 to 281117 and hands it out as a read-only span.
 * Each row is composed inside out: an aim helper sets whom the skill reaches and which effects it
 * applies, then optional wrappers change how its play is made, set or powered. The wrappers take
 * the row by value and return it, so nothing is shared between rows, and where two of them write
 * the same field the outer one wins. The finished table is a function-local static, built on the
 * first call and unchanged afterwards.
 */
#include <vector>

#include "skills/271-281/Family281.h"

namespace family281 {
namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Range = SkillInfoBG::SkillRangeKind;
using Shape = SkillPlayShape;
using Dice = ImpactDice;
using Hit = SkillPlayBG::HitKind;
using Move = SkillPlayBG::MovePosition;
// Used by the rows that aim at foes but put their effect on the user, such as 281083: its target
// rule stays all enemies while the impact's holder is the caster.
constexpr auto kCaster = ImpactHolder::CASTER;
// Two effects with B1 and B2 name separate rates, as in 281007, while 281047 names B1 for both of
// its effects.
constexpr Dice B1 = Dice::BUFF1_RATE, B2 = Dice::BUFF2_RATE, B3 = Dice::BUFF3_RATE, V2 = Dice::VALUE2;

// An effect on each target (or the caster) with its template and dice.
SkillImpactRow E(std::string_view effect, std::string_view effectTemplate = "", Dice dice = Dice::NONE,
                 ImpactHolder holder = ImpactHolder::TARGET) {
    // The holder comes second in the row though it is the last parameter here, so a caster effect
    // has to spell out the template and dice before it, as in E("B_Active_281083", "", Dice::NONE,
    // kCaster). Every impact built here gets 1 in the last field.
    return {effect, holder, effectTemplate, dice, 1};
}

// Common base of the aim helpers. A row calls it directly when no helper has its target rule, as
// 281116 does for two enemy units.
SkillLogicRow Aim(int id, Rule target, Range range, SkillPick pick, Shape shape,
                  std::vector<SkillImpactRow> impacts) {
    SkillLogicRow r;
    r.id = id;
    r.target = target;
    r.range = range;
    r.pick = pick;
    r.shape = shape;
    // PLAIN is the starting hook for every row, and no wrapper changes it; a row that needs
    // another one must set it after the helpers have run, as 281003 does.
    r.hook = ImpactHook::PLAIN;
    r.impacts = std::move(impacts);
    return r;
}

// The five aims of the family; the shape follows from the helpers below.
SkillLogicRow Strike(int id, std::vector<SkillImpactRow> impacts = {}) {
    return Aim(id, Rule::ONE_ENEMY_UNIT, Range::ALL_ENEMY_UNIT, SkillPick::PICKED_ALONE, Shape::NORMAL_ATTACK,
               std::move(impacts));
}
// KEPT is only the starting shape here: Copy(One(281001), 261118) ends as TEMPLATE and
// New(One(281051), 923159) as NAMED.
SkillLogicRow One(int id, std::vector<SkillImpactRow> impacts = {}) {
    return Aim(id, Rule::ONE_ENEMY_UNIT, Range::ALL_ENEMY_UNIT, SkillPick::PICKED_ALONE, Shape::KEPT,
               std::move(impacts));
}
// The range is the same as for a single enemy; the target rule and the ignored pick are what make
// it reach all of them.
SkillLogicRow Foes(int id, std::vector<SkillImpactRow> impacts = {}) {
    return Aim(id, Rule::ALL_ENEMY_UNIT, Range::ALL_ENEMY_UNIT, SkillPick::PICKED_IGNORED, Shape::KEPT,
               std::move(impacts));
}
SkillLogicRow Allies(int id, std::vector<SkillImpactRow> impacts = {}) {
    return Aim(id, Rule::ALL_ALLY_UNIT, Range::ALL_ALLY_UNIT, SkillPick::PICKED_IGNORED, Shape::KEPT,
               std::move(impacts));
}
// The pick is a parameter because 281101 aims at the caster with PICKED_ALONE, while the other
// self rows keep the default.
SkillLogicRow Self(int id, std::vector<SkillImpactRow> impacts = {},
                   SkillPick pick = SkillPick::PICKED_IGNORED) {
    return Aim(id, Rule::MYSELF, Range::MY_SELF, pick, Shape::KEPT, std::move(impacts));
}

// A play made at each use on a copy of PF_BS_Skill_<templateId> (0: the skill's own).
SkillLogicRow Copy(SkillLogicRow r, int templateId, int sound = 0, std::string_view play = "") {
    r.shape = Shape::TEMPLATE;
    // A template equal to the row's own id is stored as 0. Copy(Foes(281035), 281035, 923149)
    // therefore stores 0, while 281036, which borrows the same template, stores 281035.
    r.templateId = templateId == r.id ? 0 : templateId;
    r.soundId = sound;
    r.playClass = play;
    return r;
}
// A play made at each use on a new empty object "PF_BS_Skill_<id>".
SkillLogicRow New(SkillLogicRow r, int sound, std::string_view play = "") {
    r.shape = Shape::NAMED;
    r.soundId = sound;
    // The play class is overwritten even when the argument is left out, so a class set earlier by
    // an inner wrapper would be cleared.
    r.playClass = play;
    return r;
}
// A play made once on a copy of PF_BS_Skill_<templateId> (0: the skill's own), kept for every use.
SkillLogicRow Keep(SkillLogicRow r, int templateId = 0, std::string_view play = "") {
    // The sound is not touched here, which lets KeepEmpty build on this and add its own
    // afterwards.
    r.shape = Shape::KEPT;
    r.templateId = templateId == r.id ? 0 : templateId;
    r.playClass = play;
    return r;
}
// A play made once on a new empty object "PF_BS_Skill_<nameId>".
SkillLogicRow KeepEmpty(SkillLogicRow r, int nameId = 0, std::string_view play = "", int sound = 0) {
    // The name id travels in the template id field, and emptyObject tells the two meanings apart:
    // with it set, the number only names the new object. An id of 0 again stands for the skill's
    // own.
    r = Keep(r, nameId, play);
    r.emptyObject = true;
    r.soundId = sound;
    return r;
}
// A common buff or debuff play kept on its empty object, configured with its effect.
SkillLogicRow Buffing(SkillLogicRow r, std::string_view play, std::string_view effect, float effectDelay,
                      std::string_view clip, float endDelay, int sound, int nameId = 0) {
    // The default name id gives the object the skill's own number; 281113 passes 271113 to get
    // another.
    r = KeepEmpty(r, nameId, play, sound);
    // Filled by position: effect, its delay, clip, end delay. For 281014 that is PF_SPE_SpeedUp,
    // 1.5, Skill_2 and 0.5. The hit kind and the move keep their defaults.
    r.setting = SkillPlaySetting{effect, effectDelay, clip, endDelay};
    return r;
}
// The generic boss play (or a kept generic enemy play) with its hit kind, clip and approach.
SkillLogicRow Generic(SkillLogicRow r, Hit hit, Move move = Move::None) {
    SkillPlaySetting s;
    s.hit = hit;
    s.move = move;
    // Replaces the whole setting, so it can't be combined with Buffing without losing the effect
    // and clip. The shape is left as it came: 281015 stays NAMED, 281104 stays KEPT on its empty
    // object.
    r.setting = s;
    return r;
}
// The normal attack adds that share of the user's buffed defence to its power.
SkillLogicRow Stat(SkillLogicRow r, float defenceShare) {
    // Only the stat and its factor are set, so effects and shape from Strike remain. With a factor
    // of 0.9, as in 281055, a buffed defence of 1000 counts for 900; 281056 uses 1.2, which gives
    // 1200.
    r.extraStat = ExtraPowerStat::DEFENCE;
    r.extraFactor = defenceShare;
    return r;
}
// Gives a strike its own play class while keeping the normal attack shape; 281058, 281061 and
// 281064 share one class this way.
SkillLogicRow Attack(SkillLogicRow r, std::string_view play) {
    r.playClass = play;
    return r;
}

constexpr std::string_view kBuff = "SP_EnemyCommonBuff", kDebuff = "SP_EnemyCommonDeBuff";

}  // namespace

std::span<const SkillLogicRow> LogicRows() {
    // Static so that the returned span stays valid after the call; the language makes the
    // first-use initialisation happen once even with several threads. Rows are listed by rising id
    // with gaps, for example none for 281029, so an index into the table is not an id offset.
    static const std::vector<SkillLogicRow> rows = {
        // 281001 to 281011: gauge drains and gains, delays, strips, a crit for another turn, rallies.
        Copy(One(281001), 261118),
        Copy(Allies(281002, {E("B_Active_281002A", "PF_AttackUp"), E("B_Active_281002B", "PF_DeffenceUp")}),
             261119),
        [] {
            SkillLogicRow r = Copy(Foes(281003), 261120);
            // Set on the finished row, since no helper takes a hook; Copy has already given it the
            // TEMPLATE shape.
            r.hook = ImpactHook::PER_TARGET;  // a roll after each of the target's three hits
            return r;
        }(),
        Strike(281004),
        Copy(Foes(281005, {E("B_Active_281005", "", B1)}), 261125),
        Copy(Foes(281006), 261126),
        Strike(281007, {E("B_Active_281007A", "PF_DeffenceDown", B1), E("B_Active_281007B", "", B2)}),
        Copy(Allies(281008, {E("B_Active_281008", "PF_AttackUp")}), 261122),
        Keep(Foes(281009), 261123, "SP_261123"),
        Strike(281010, {E("B_Active_281010", "", Dice::BUFF1_TURN)}),
        Buffing(Self(281011, {E("B_Active_281011A", "PF_AttackUp"), E("B_Active_281011B", "PF_DeffenceUp")}),
                kBuff, "PF_SPE_AttackUp", 1, "Skill", 0.5f, 923134),
        // 281012 to 281023.
        New(Foes(281012), 923135),
        Strike(281013, {E("B_Active_281013", "PF_Poison", B1)}),
        Buffing(Allies(281014, {E("B_Active_281014A"), E("B_Active_281014B")}), kBuff, "PF_SPE_SpeedUp", 1.5f,
                "Skill_2", 0.5f, 923136),
        Generic(New(One(281015), 923137, "SP_EnemyBossSkill_281015"), Hit::Drill),
        Strike(281016, {E("B_Active_281016", "PF_DeffenceDown", B1)}),
        Buffing(Allies(281017, {E("B_Active_281017A", "PF_AttackUp"), E("B_Active_281017B")}), kBuff,
                "PF_SPE_AttackUp", 0.5f, "Skill", 0.5f, 923138),
        New(Foes(281018), 923139),
        Strike(281019, {E("B_Active_281019", "", B1)}),
        Buffing(Allies(281020), kBuff, "PF_SPE_GageUp", 0.5f, "Skill", 0.5f, 923140),
        New(Foes(281021), 923141),
        Strike(281022, {E("B_Active_281022", "PF_Stun", B1)}),
        Buffing(Self(281023), kBuff, "PF_SPE_Heal", 0.8f, "Skill", 0.5f, 923142),
        // 281024 to 281036.
        New(Foes(281024, {E("B_Active_281024", "", B1)}), 923143),
        Strike(281025, {E("B_Active_281025A", "", B1), E("B_Active_281025B", "PF_Bleeding", B2)}),
        New(Self(281026, {E("B_Active_281026A"), E("B_Active_281026B")}), 923144),
        New(Foes(281027, {E("B_Active_281027A", "", B1), E("B_Active_281027B", "", B2)}), 923145),
        Strike(281028, {E("B_Active_281028", "PF_Stun", B1)}),
        Generic(New(Foes(281030), 923146, "SP_EnemyBossSkill"), Hit::Craw),
        Strike(281031, {E("B_Active_281031", "", B1)}),
        Copy(Foes(281032), 281032, 923147),
        Generic(New(Foes(281033, {E("B_Active_281033A", "", B1), E("B_Active_281033B", "", B2)}), 923148,
                    "SP_EnemyBossSkill"),
                Hit::Craw),
        [] {
            SkillLogicRow r = Foes(281034);
            // Strike can't be used here because it aims at one enemy. Starting from Foes keeps the
            // aim at all of them, and only the shape is changed to the normal attack.
            r.shape = Shape::NORMAL_ATTACK;
            return r;
        }(),
        Copy(Foes(281035), 281035, 923149),
        Copy(Foes(281036, {E("B_Active_281036", "", V2)}), 281035, 923150, "SP_281035"),
        // 281037 to 281049.
        Strike(281037, {E("B_Active_281037", "PF_Stun", B1)}),
        New(Foes(281039, {E("B_Active_281039A", "", B1), E("B_Active_281039B", "", B2)}), 923151),
        Strike(281040, {E("B_Active_281040", "PF_Poison", B1)}),
        New(Foes(281041), 923152),
        New(Foes(281042), 923153),
        Strike(281043, {E("B_Active_281043", "PF_Poison", B1)}),
        New(Foes(281044, {E("B_Active_281044", "", B1)}), 923154),
        New(Foes(281045, {E("B_Active_281045", "", B1)}), 923155),
        Strike(281046, {E("B_Active_281046", "PF_Bleeding", B1)}),
        // Both dice on buff1_rate, the second too.
        Buffing(Foes(281047, {E("B_Active_281047A", "", B1), E("B_Active_281047B", "PF_DeffenceDown", B1)}),
                kDebuff, "PF_SPE_EvasionDown", 0.5f, "Skill", 0.5f, 923156),
        New(Foes(281048, {E("B_Active_281048", "PF_Bleeding", B1)}), 923157),
        Strike(281049, {E("B_Active_281049", "PF_DeffenceDown", B1)}),
        // 281050 to 281059.
        Buffing(Allies(281050, {E("B_Active_281050")}), kBuff, "PF_SPE_AttackUp", 0.5f, "Skill", 0.5f,
                923158),
        New(One(281051), 923159),
        Strike(281052, {E("B_Active_281052", "", B1)}),
        Keep(Foes(281053, {E("B_Active_281053", "PF_Stun", B1)})),
        // Both strike harder with the user's buffed defence.
        Stat(Strike(281055, {E("B_Active_281055A", "", B1), E("B_Active_281055B", "PF_DeffenceDown", B2)}),
             0.9f),
        Stat(Strike(281056), 1.2f),
        [] {
            SkillLogicRow r = Foes(281057, {E("B_Active_281057A", "", B1), E("B_Active_281057B", "", B2)});
            // The same change as for 281034, this time on a row with two effects, each on its own
            // rate.
            r.shape = Shape::NORMAL_ATTACK;
            return r;
        }(),
        Attack(Strike(281058, {E("B_Active_281058", "", B1)}), "SP_281058"),
        Keep(Foes(281059, {E("B_Active_281059", "", B1)})),
        // 281060 to 281068: the barrier skills.
        Keep(Self(281060, {E("B_Active_281060")})),
        Attack(Strike(281061, {E("B_Active_281061", "", B1)}), "SP_281058"),
        Keep(Foes(281062, {E("B_Active_281062", "", B1)}), 281059, "SP_281059"),
        Keep(Self(281063, {E("B_Active_281063")}), 281060, "SP_281060"),
        Attack(Strike(281064, {E("B_Active_281064", "", B1)}), "SP_281058"),
        Keep(Foes(281065, {E("B_Active_281065", "", B1)}), 281059, "SP_281059"),
        Keep(Self(281066, {E("B_Active_281066")}), 281060, "SP_281060"),
        Strike(281067, {E("B_Active_281067", "", B1)}),
        Keep(Foes(281068, {E("B_Active_281068", "PF_Stun", B1)}), 281053, "SP_281053"),
        // 281070 to 281082.
        Strike(281070, {E("B_Active_281070A", "", B1), E("B_Active_281070B", "PF_Bleeding", B2)}),
        Keep(Foes(281071, {E("B_Active_281071", "PF_Stun", B1)}), 281053, "SP_281053"),
        Keep(Foes(281073)),
        Keep(Foes(281074)),
        Keep(Foes(281076), 281073, "SP_281073"),
        Keep(Foes(281077), 281074, "SP_281074"),
        Keep(Foes(281079), 281073, "SP_281073"),
        Keep(Foes(281080), 281074, "SP_281074"),
        Keep(Foes(281082)),
        // 281083 to 281105: the overload skills, then the monster skills.
        Keep(Foes(281083, {E("B_Active_281083", "", Dice::NONE, kCaster)})),
        Keep(Foes(281085), 281082, "SP_281082"),
        Keep(Foes(281086, {E("B_Active_281086", "", Dice::NONE, kCaster)}), 281083, "SP_281083"),
        Keep(Foes(281088, {E("B_Active_281088", "PF_AttackUp", Dice::NONE, kCaster)}), 281082, "SP_281082"),
        Keep(Foes(281089, {E("B_Active_281089", "", Dice::NONE, kCaster)}), 281083, "SP_281083"),
        Strike(281100, {E("B_Active_281100", "PF_DeffenceDown", B1)}),
        Keep(Self(281101, {E("B_Active_281101", "", B1)}, SkillPick::PICKED_ALONE), 261017, "SP_261017"),
        Keep(Foes(281102, {E("B_Active_281102", "PF_Stun", B1)}), 261018, "SP_261018"),
        Strike(281103),
        Generic(
            KeepEmpty(One(281104, {E("B_Active_281104", "PF_Stun", B1)}), 0, "SP_EnemyCommonSkill_NotDes"),
            Hit::Blunt, Move::Target_Front),
        // Three dice in a row, each a bleeding of its own.
        Keep(One(281105, {E("B_Active_281105", "PF_Bleeding", B1), E("B_Active_281105", "PF_Bleeding", B1),
                          E("B_Active_281105", "PF_Bleeding", B1)})),
        // 281106 to 281117.
        Strike(281106),
        Keep(One(281107, {E("B_Active_281107A", "", B1), E("B_Active_281107B", "", B2)})),
        Keep(Foes(281108)),
        Strike(281109),
        Keep(Foes(281110), 271030, "SP_281110"),
        Keep(Foes(281111)),
        Strike(281112),
        // The kept object bears the digits 271113.
        Buffing(Allies(281113, {E("B_Active_281113", "PF_Shield")}), kBuff, "PF_SPE_Heal", 0.6f, "Skill",
                0.5f, 923112, 271113),
        Keep(One(281114, {E("B_Active_281114A", "PF_Stun", B1), E("B_Active_281114B", "", B2),
                          E("B_Active_281114C", "PF_DeffenceDown", B3)})),
        Strike(281115),
        Keep(Aim(281116, Rule::TWO_ENEMY_UNIT, Range::ALL_ENEMY_UNIT, SkillPick::PICKED_IGNORED, Shape::KEPT,
                 {})),
        Keep(Foes(281117, {E("B_Active_281117", "PF_Stun", B1)})),
    };
    return rows;
}

}  // namespace family281
