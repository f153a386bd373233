// The stat kinds: effects that raise or lower one or two stats of their holder by an amount fixed when
// they land (a percent of the holder's base stat or a flat amount). StatModifierBuff is the behaviour;
// each kind is one row of the table below. Stat passives, team buffs and the equipment variants build
// on the same base.
#pragma once

#include "battle/buffs/BuffBG.h"
#include "battle/buffs/StatBonus.h"

// One row of the table: `kind` feeds the general effect handling in BuffBG, `bonuses` feeds the
// stat arithmetic. A slot whose stat is NONE is unused, and the slot order matters because the
// amounts are stored under the same index.
struct StatKindDef {
    BuffKindDef kind;
    StatBonusList bonuses;
    bool oblivionBlocks = false;  // adds nothing while the record is under OBLIVION (passives)
};

// Works in two steps. OnSetValues turns the row's bonuses into plain numbers and stores them in
// `amounts`; BuffStatApply later adds them to a stat record if BonusActive agrees. A derived class
// supplies only StatDef, and may narrow BonusActive when its bonus is conditional.
class StatModifierBuff : public BuffBG {
  public:
    // Adds the full amounts on every call and keeps no note of having done so, so applying it
    // twice to the same record counts the bonus twice.
    void BuffStatApply(BattleUnitData& stats) override;
    // The amounts fixed at landing, one per bonus of the kind.
    float Amount(size_t i = 0) const { return amounts[i]; }
    // Replaces a stored amount, sign included: a reduction has to be passed as a negative number.
    // A later OnSetValues works out the used slots again and overwrites it. The index is not
    // checked, so it must be below 3.
    void SetAmount(size_t i, float value) { amounts[i] = value; }

  protected:
    // Returns a reference that is read again at landing and at each apply, so the row must outlive
    // the effect and keep its slot order.
    virtual const StatKindDef& StatDef() const = 0;
    const BuffKindDef& Kind() const override { return StatDef().kind; }
    // Without a battleUnitCtr there is no holder to take a percent of, so the amounts stay as they
    // were, zero on a new object.
    void OnSetValues() override;
    // Whether the bonus applies to this stat build (conditional passives override it).
    virtual bool BonusActive(const BattleUnitData& stats) const;

    // Signed amounts, matched by index to StatDef().bonuses. They start at zero, so applying the
    // effect before its values are set changes no stat.
    std::array<float, 3> amounts{};
};

// The row is a template argument by reference, which requires an object with static storage. The
// rows below are inline constexpr, so each is one object across the program and StatKind names the
// same type wherever this header is included.
template <const StatKindDef& Def>
class StatKind : public StatModifierBuff {
  protected:
    const StatKindDef& StatDef() const override { return Def; }
};

namespace stat_kinds {
constexpr auto VALUE1 = BuffValueFrom::VALUE1, VALUE2 = BuffValueFrom::VALUE2, VALUE3 = BuffValueFrom::VALUE3;
constexpr auto BUFF1_VALUE1 = BuffValueFrom::BUFF1_VALUE1, BUFF2_VALUE1 = BuffValueFrom::BUFF2_VALUE1;
constexpr auto ATTACK = BuffStat::ATTACK, DEFENCE = BuffStat::DEFENCE,
               MAGIC_DEFENCE = BuffStat::MAGIC_DEFENCE;
constexpr auto SPEED = BuffStat::SPEED, CRITICAL = BuffStat::CRITICAL,
               CRITICAL_DAMAGE = BuffStat::CRITICAL_DAMAGE;
constexpr auto DODGE = BuffStat::DODGE, ACCURACY = BuffStat::ACCURACY;
constexpr auto PERCENT = BonusForm::PERCENT, FLAT = BonusForm::FLAT;
constexpr BuffEndBy kTurns = BuffEndBy::TURNS;
constexpr BuffEndBy kSeconds = BuffEndBy::SECONDS;

// Builds a row with what these kinds share: RENEW as the overlap rule and VALUE1 as the duration.
// `compareKey` is separate from the value a bonus reads, so changing one does not change the
// other. The last slot is left at NONE, as is the second when no second bonus is given, and
// oblivionBlocks keeps its default of false.
constexpr StatKindDef Row(BuffDefine d, BuffType t, const char* key, BuffValueFrom compareKey, BuffEndBy end,
                          StatBonusDef first, StatBonusDef second = {}) {
    return {{d, t, BuffOverlap::RENEW, key, VALUE1, compareKey, end}, {first, second, StatBonusDef{}}};
}
constexpr BuffType UP = BuffType::STATE_UP;
constexpr BuffType DOWN = BuffType::STATE_DOWN;

// clang-format off
inline constexpr StatKindDef kAccuracyDown = Row(BuffDefine::ACCURACY_DOWN, DOWN, "ACCURACYDOWN", VALUE2, kSeconds, {ACCURACY, FLAT, VALUE2, -1});
// A percent of the base accuracy, like every other percent kind.
inline constexpr StatKindDef kAccuracyUp = Row(BuffDefine::ACCURACY_UP, UP, "ACCURACYUP", VALUE2, kSeconds, {ACCURACY, PERCENT, VALUE2});
// Each percent is taken of its own stat: if VALUE2 yields 30, a holder with base defence 200 and
// magic defence 100 loses 60 and 30.
inline constexpr StatKindDef kAllDeffenceDown = Row(BuffDefine::ALL_DEFFENCE_DOWN, DOWN, "B_AllDeffenceDown", VALUE2, kSeconds, {DEFENCE, PERCENT, VALUE2, -1}, {MAGIC_DEFENCE, PERCENT, VALUE2, -1});
inline constexpr StatKindDef kAllDeffenceUp = Row(BuffDefine::ALL_DEFFENCE_UP, UP, "B_AllDeffenceUp", VALUE2, kTurns, {DEFENCE, PERCENT, VALUE2}, {MAGIC_DEFENCE, PERCENT, VALUE2});
// The two bonuses read different values and forms. With VALUE2 yielding 15 and VALUE3 yielding 5,
// a base attack of 400 gains 60 and critical gains a flat 5.
inline constexpr StatKindDef kAttackAndCriticalUp = Row(BuffDefine::ATTACK_AND_CRITICAL_UP, UP, "B_AttackAndCriticalUp", VALUE2, kSeconds, {ATTACK, PERCENT, VALUE2}, {CRITICAL, FLAT, VALUE3});
inline constexpr StatKindDef kAttackDown = Row(BuffDefine::ATTACK_DOWN, DOWN, "B_AttackDown", VALUE2, kTurns, {ATTACK, PERCENT, BUFF2_VALUE1, -1});
inline constexpr StatKindDef kAttackUp = Row(BuffDefine::ATTACK_UP, UP, "B_AttackUp", BUFF1_VALUE1, kTurns, {ATTACK, PERCENT, BUFF1_VALUE1});
inline constexpr StatKindDef kCriticalDamageUp = Row(BuffDefine::CRITICAL_DAMAGE_UP, UP, "B_CriticalDamageUp", VALUE2, kSeconds, {CRITICAL_DAMAGE, FLAT, VALUE2});
inline constexpr StatKindDef kCriticalRatioDown = Row(BuffDefine::CRITICAL_RATIO_DOWN, DOWN, "B_CriticalRatioDown", VALUE2, kSeconds, {CRITICAL, FLAT, VALUE2, -1});
inline constexpr StatKindDef kCriticalRatioUp = Row(BuffDefine::CRITICAL_RATIO_UP, UP, "B_CriticalRatioUp", VALUE2, kTurns, {CRITICAL, FLAT, BUFF1_VALUE1});
inline constexpr StatKindDef kDeffenceDown = Row(BuffDefine::DEFFENCE_DOWN, DOWN, "B_DeffenceDown", VALUE2, kTurns, {DEFENCE, PERCENT, BUFF1_VALUE1, -1});
inline constexpr StatKindDef kDeffenceUp = Row(BuffDefine::DEFFENCE_UP, UP, "B_DeffenceUp", BUFF1_VALUE1, kTurns, {DEFENCE, PERCENT, BUFF1_VALUE1});
// Flat, so the base dodge plays no part: a VALUE2 of 8 takes 8 points off, whether the holder has
// 20 or 50.
inline constexpr StatKindDef kEvasionDown = Row(BuffDefine::EVASION_DOWN, DOWN, "B_EvasionDown", VALUE2, kSeconds, {DODGE, FLAT, VALUE2, -1});
inline constexpr StatKindDef kEvasionUp = Row(BuffDefine::EVASION_UP, UP, "B_EvasionUp", VALUE2, kSeconds, {DODGE, FLAT, VALUE2});
inline constexpr StatKindDef kMagicDeffenceDown = Row(BuffDefine::MAGIC_DEFFENCE_DOWN, DOWN, "B_MagicDeffenceDown", VALUE2, kSeconds, {MAGIC_DEFENCE, PERCENT, VALUE2, -1});
inline constexpr StatKindDef kMagicDeffenceUp = Row(BuffDefine::MAGIC_DEFFENCE_UP, UP, "B_MagicDeffenceUp", VALUE2, kTurns, {MAGIC_DEFENCE, PERCENT, VALUE2});
// The value is written as a positive number in the level row and the -1 makes it a loss: 25 on a
// base speed of 120 gives -30.
inline constexpr StatKindDef kSpeedDown = Row(BuffDefine::SPEED_DOWN, DOWN, "B_SpeedDown", VALUE2, kTurns, {SPEED, PERCENT, VALUE2, -1});
inline constexpr StatKindDef kSpeedUp = Row(BuffDefine::SPEED_UP, UP, "B_SpeedUp", BUFF1_VALUE1, kTurns, {SPEED, PERCENT, BUFF1_VALUE1});
// clang-format on
}  // namespace stat_kinds

// These classes differ only in the row they are bound to; the behaviour is all in
// StatModifierBuff. A change to a row therefore changes its class, and a further kind of this sort
// needs a row above and a class here.
class B_AccuracyDown : public StatKind<stat_kinds::kAccuracyDown> {};
class B_AccuracyUp : public StatKind<stat_kinds::kAccuracyUp> {};
class B_AllDeffenceDown : public StatKind<stat_kinds::kAllDeffenceDown> {};
class B_AllDeffenceUp : public StatKind<stat_kinds::kAllDeffenceUp> {};
class B_AttackAndCriticalUp : public StatKind<stat_kinds::kAttackAndCriticalUp> {};
class B_AttackDown : public StatKind<stat_kinds::kAttackDown> {};
class B_AttackUp : public StatKind<stat_kinds::kAttackUp> {};
class B_CriticalDamageUp : public StatKind<stat_kinds::kCriticalDamageUp> {};
class B_CriticalRatioDown : public StatKind<stat_kinds::kCriticalRatioDown> {};
class B_CriticalRatioUp : public StatKind<stat_kinds::kCriticalRatioUp> {};
class B_DeffenceDown : public StatKind<stat_kinds::kDeffenceDown> {};
class B_DeffenceUp : public StatKind<stat_kinds::kDeffenceUp> {};
class B_EvasionDown : public StatKind<stat_kinds::kEvasionDown> {};
class B_EvasionUp : public StatKind<stat_kinds::kEvasionUp> {};
class B_MagicDeffenceDown : public StatKind<stat_kinds::kMagicDeffenceDown> {};
class B_MagicDeffenceUp : public StatKind<stat_kinds::kMagicDeffenceUp> {};
class B_SpeedDown : public StatKind<stat_kinds::kSpeedDown> {};
class B_SpeedUp : public StatKind<stat_kinds::kSpeedUp> {};
