// Protective and reactive effects: barriers, hit-count shields, invincibility, endurance, escorts,
// sacrifice, debuff protection, critical prevention, reflection, counterattacks and stealth. Most of
// their work is done by the battle unit's damage steps, which consult them by define.
#pragma once

#include "battle/buffs/StatKinds.h"
#include "battle/buffs/TableKind.h"

namespace kind_rows {
// clang-format off
inline constexpr BuffKindDef kBarrier{BuffDefine::BARRIER, BUFF, RENEW, "B_Barrier", VALUE1, VALUE2, TURNS, false, GUARD};
inline constexpr BuffKindDef kShield{BuffDefine::SHIELD, BUFF, RENEW, "B_Shield", VALUE1, NONE, TURNS, false, FOLLOW};
inline constexpr BuffKindDef kInvincible{BuffDefine::INVINCIBLE, BUFF, RENEW, "INVINCIBLE", VALUE1, VALUE1, TURNS, false, GUARD};
inline constexpr BuffKindDef kEndurance{BuffDefine::ENDURANCE, BUFF, RENEW, "B_Endurance", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kEscort{BuffDefine::ESCORT, BUFF, RENEW, "ESCORT", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kSacrifice{BuffDefine::SACRIFICE, BUFF, RENEW, "B_Sacrifice", VALUE1, SKILL_LEVEL, SECONDS};
inline constexpr BuffKindDef kProtectDebuff{BuffDefine::PROTECT_DEBUFF, BUFF, RENEW, "B_ProtectDebuff", VALUE1, SKILL_LEVEL, TURNS};
inline constexpr BuffKindDef kProtectStatDown{BuffDefine::PROTECT_STAT_DOWN, BUFF, RENEW, "B_ProtectStatDown", VALUE1, SKILL_LEVEL, SECONDS};
inline constexpr BuffKindDef kReflectDamage{BuffDefine::REFLECT_DAMAGE, BUFF, RENEW, "B_ReflectDamage", VALUE1, SKILL_LEVEL, TURNS};
inline constexpr BuffKindDef kCounterattack{BuffDefine::COUNTERATTACK, BUFF, RENEW, "COUNTERATTACK", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kStealth{BuffDefine::STEALTH, BUFF, RENEW, "STEALTH", BUFF1_TURN, SKILL_LEVEL, TURNS, false, STEALTH};
// clang-format on
}  // namespace kind_rows

// Installs a barrier of the holder's buffed max hp x value2 % once it is accepted; a refused barrier
// leaves the holder's previous one in place.
class B_Barrier : public TableKind<kind_rows::kBarrier> {
  public:
    float effectValue = 0;

  protected:
    void OnSetValues() override;
    void OnArmed() override;
    void OnCountdownStart() override;
    void OnEnd() override;
};

// Turns the next value2 hits to 0; installed once accepted, like the barrier.
class B_Shield : public TableKind<kind_rows::kShield> {
  public:
    int effectValue = 0;

  protected:
    void OnSetValues() override;
    void OnArmed() override;
    void OnCountdownStart() override;
    void OnEnd() override;
};

class B_Invincible : public TableKind<kind_rows::kInvincible> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, float damage) override;
};

class B_Endurance : public TableKind<kind_rows::kEndurance> {};

// The caster takes the hits of the holder; the escort ends with the caster's death.
class B_Escort : public TableKind<kind_rows::kEscort> {
  public:
    BattleUnitCtr* EscortBUC() const { return escort_; }
    void SetEscortBUC(BattleUnitCtr* unit) { escort_ = unit; }
    BattleUnitCtr* EscortingUnit() const override { return escort_; }

  protected:
    void OnSetValues() override { escort_ = skillUseUnitCtr; }
    void OnArmed() override;

  private:
    BattleUnitCtr* escort_ = nullptr;
};

// The caster takes value2 % of each attack on the holder.
class B_Sacrifice : public TableKind<kind_rows::kSacrifice> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, float damage) override;
    BattleUnitCtr* sacrificeUnit = nullptr;
    float effectValue = 0;

  protected:
    void OnSetValues() override;
};

class B_ProtectDebuff : public TableKind<kind_rows::kProtectDebuff> {};
class B_ProtectStatDown : public TableKind<kind_rows::kProtectStatDown> {};

namespace stat_kinds {
inline constexpr StatKindDef kPreventionCritical{
    {BuffDefine::PREVENTION_CRITICAL, BuffType::BUFF, BuffOverlap::RENEW, "B_PreventionCritical", VALUE1,
     VALUE2, kSeconds},
    {StatBonusDef{CRITICAL, PERCENT, VALUE2}}};
}  // namespace stat_kinds

class B_PreventionCritical : public StatKind<stat_kinds::kPreventionCritical> {};

// The attacker takes back a share of what the holder lost.
class B_ReflectDamage : public TableKind<kind_rows::kReflectDamage> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BattleUnitCtr* attacker, float damage) override { ReflectToAttacker(attacker, damage); }
    void ReflectToAttacker(BattleUnitCtr* attacker, float damage);
    float effectValue = 0.05f;

  protected:
    void OnSetValues() override;
};

// An enemy whose attack damaged the holder is struck back once the turn is over.
class B_Counterattack : public TableKind<kind_rows::kCounterattack> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) override;
};

class B_Stealth : public TableKind<kind_rows::kStealth> {};
