// Equipment kind variants B_<Kind>EQ_<Item>: a generic kind whose numbers come from the item's
// equipment skill row and which runs out by battle seconds. Each is its kind with another table row.
#pragma once

#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"

namespace variant_rows {
using namespace stat_kinds;
constexpr auto VALUE4 = BuffValueFrom::VALUE4, SKILL_LEVEL = BuffValueFrom::SKILL_LEVEL,
               NONE = BuffValueFrom::NONE;
constexpr auto kNever = BuffEndBy::NONE;

// A variant always runs out (LIMIT), whatever the item's row says, except where `limit` is false.
constexpr StatKindDef Variant(const StatKindDef& kind, BuffValueFrom duration, BuffValueFrom key,
                              BuffEndBy end, StatBonusDef first, StatBonusDef second = {},
                              bool limit = true) {
    BuffKindDef k = kind.kind;
    k.duration = duration;
    k.compareKey = key;
    k.endBy = end;
    k.alwaysLimit = limit;
    return {k, {first, second, StatBonusDef{}}};
}
constexpr BuffKindDef Variant(const BuffKindDef& kind, BuffValueFrom duration, BuffValueFrom key) {
    BuffKindDef k = kind;
    k.duration = duration;
    k.compareKey = key;
    k.endBy = BuffEndBy::SECONDS;
    k.alwaysLimit = true;
    return k;
}

// clang-format off
inline constexpr StatKindDef kSpeedUpBracelet = Variant(kSpeedUp, VALUE2, VALUE1, kSeconds, {SPEED, PERCENT, VALUE1});
inline constexpr StatKindDef kSpeedUpMermaid = Variant(kSpeedUp, VALUE4, VALUE2, kSeconds, {SPEED, PERCENT, VALUE2});
inline constexpr StatKindDef kDeffenceDownFlag = Variant(kDeffenceDown, VALUE3, VALUE1, kSeconds, {DEFENCE, PERCENT, VALUE1, -1});
inline constexpr StatKindDef kAttackUpFlag = Variant(kAttackUp, VALUE3, VALUE2, kNever, {ATTACK, PERCENT, VALUE2});
inline constexpr StatKindDef kAttackUpCloak = Variant(kAttackUp, VALUE3, VALUE1, kNever, {ATTACK, PERCENT, VALUE1});
// The wing boots' attack-up keeps the time kind of its row; its duration is a fixed 10.
inline constexpr StatKindDef kAttackUpWingBoots = Variant(kAttackUp, NONE, VALUE2, kNever, {ATTACK, PERCENT, VALUE2}, {}, false);
inline constexpr StatKindDef kEvasionUpShoes = Variant(kEvasionUp, VALUE3, VALUE1, kSeconds, {DODGE, FLAT, VALUE1}, {SPEED, PERCENT, VALUE1});
inline constexpr BuffKindDef kProtectStatDownCharm = Variant(kind_rows::kProtectStatDown, VALUE1, SKILL_LEVEL);
inline constexpr BuffKindDef kStunItem = Variant(kind_rows::kStun, VALUE1, NONE);
inline constexpr BuffKindDef kVampireMarkGrail = Variant(kind_rows::kVampireMark, VALUE2, VALUE2);
// The dagger's fire burns and ends like the kind, and a new pulse replaces the dagger's last mark.
inline constexpr BuffKindDef kFireDagger{BuffDefine::FIRE, BuffType::DEBUFF, BuffOverlap::RENEW, "B_Fire", VALUE2, SKILL_LEVEL, BuffEndBy::NONE, true};
// clang-format on
}  // namespace variant_rows

template <class Kind, const StatKindDef& Row>
class StatVariant : public Kind {
  protected:
    const StatKindDef& StatDef() const override { return Row; }
};

class B_SpeedUpEQ_BraceletSylphid : public StatVariant<B_SpeedUp, variant_rows::kSpeedUpBracelet> {};
class B_SpeedUpEQ_MermaidTear : public StatVariant<B_SpeedUp, variant_rows::kSpeedUpMermaid> {};
class B_DeffenceDownEQ_FlagOfSaintess : public StatVariant<B_DeffenceDown, variant_rows::kDeffenceDownFlag> {
};
class B_AttackUpEQ_FlagOfSaintess : public StatVariant<B_AttackUp, variant_rows::kAttackUpFlag> {};
class B_AttackUpEQ_WarriorsClock : public StatVariant<B_AttackUp, variant_rows::kAttackUpCloak> {};
// No item effect adds it; it stands by name like the others.
class B_AttackUpEQ_WingBoots : public StatVariant<B_AttackUp, variant_rows::kAttackUpWingBoots> {
  public:
    static constexpr float kDuration = 10;

  protected:
    void OnSetValues() override;
};
// Its own message key, with the kind's icon.
class B_EvasionUpEQ_RunningBackShoes : public StatVariant<B_EvasionUp, variant_rows::kEvasionUpShoes> {
  protected:
    void InitBuffDefine() override;
};

class B_ProtectStatDownEQ_CharmOfGod : public B_ProtectStatDown {
  protected:
    const BuffKindDef& Kind() const override { return variant_rows::kProtectStatDownCharm; }
};

class B_StunEQ_EyeOfMedusa : public B_Stun {
  protected:
    const BuffKindDef& Kind() const override { return variant_rows::kStunItem; }
};

class B_StunEQ_RoarInBottle : public B_Stun {
  protected:
    const BuffKindDef& Kind() const override { return variant_rows::kStunItem; }
};

// A stun that also lowers defence by value2 % of the base.
class B_StunEQ_Gleipnir : public B_Stun {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
    float defenceValue = 0;

  protected:
    const BuffKindDef& Kind() const override { return variant_rows::kStunItem; }
    void OnSetValues() override;
};

// Heals whoever hits the marked unit by the grail's ratio (value1 %) of the damage.
class B_VampireMarkEQ_HolyGrailOfBlood : public B_VampireMark {
  protected:
    const BuffKindDef& Kind() const override { return variant_rows::kVampireMarkGrail; }
    void OnSetValues() override;
};

class B_FireEQ_DaggerOfGod : public B_Fire {
  protected:
    const BuffKindDef& Kind() const override { return variant_rows::kFireDagger; }
};

// Registers the thirteen variants under their class names (a buff copy makes one by its name).
template <class Visit>
void VisitEquipVariantClasses(Visit&& visit) {
    visit.template operator()<B_SpeedUpEQ_BraceletSylphid>("B_SpeedUpEQ_BraceletSylphid");
    visit.template operator()<B_SpeedUpEQ_MermaidTear>("B_SpeedUpEQ_MermaidTear");
    visit.template operator()<B_ProtectStatDownEQ_CharmOfGod>("B_ProtectStatDownEQ_CharmOfGod");
    visit.template operator()<B_StunEQ_EyeOfMedusa>("B_StunEQ_EyeOfMedusa");
    visit.template operator()<B_StunEQ_RoarInBottle>("B_StunEQ_RoarInBottle");
    visit.template operator()<B_StunEQ_Gleipnir>("B_StunEQ_Gleipnir");
    visit.template operator()<B_VampireMarkEQ_HolyGrailOfBlood>("B_VampireMarkEQ_HolyGrailOfBlood");
    visit.template operator()<B_FireEQ_DaggerOfGod>("B_FireEQ_DaggerOfGod");
    visit.template operator()<B_DeffenceDownEQ_FlagOfSaintess>("B_DeffenceDownEQ_FlagOfSaintess");
    visit.template operator()<B_AttackUpEQ_FlagOfSaintess>("B_AttackUpEQ_FlagOfSaintess");
    visit.template operator()<B_AttackUpEQ_WarriorsClock>("B_AttackUpEQ_WarriorsClock");
    visit.template operator()<B_AttackUpEQ_WingBoots>("B_AttackUpEQ_WingBoots");
    visit.template operator()<B_EvasionUpEQ_RunningBackShoes>("B_EvasionUpEQ_RunningBackShoes");
}
