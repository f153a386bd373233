// Damage and healing over time: poison, bleeding and fire hurt their holder, heal over time heals it,
// auto recovery cleanses it. All stack (OVERLAP): every landed copy acts on its own.
#pragma once

#include "battle/buffs/TableKind.h"

namespace kind_rows {
// clang-format off
inline constexpr BuffKindDef kPoison{BuffDefine::POISON, DEBUFF, OVERLAP, "B_Poison", VALUE3, SKILL_LEVEL, TURNS, true, FOLLOW};
inline constexpr BuffKindDef kBleeding{BuffDefine::BLEEDING, DEBUFF, OVERLAP, "B_Bleeding", VALUE1, SKILL_LEVEL, TURNS, true, FOLLOW};
inline constexpr BuffKindDef kFire{BuffDefine::FIRE, DEBUFF, OVERLAP, "B_Fire", VALUE1, SKILL_LEVEL, NEVER, true, ORDER2_FOLLOW};
inline constexpr BuffKindDef kHealOverTime{BuffDefine::HEAL_OVER_TIME, BUFF, OVERLAP, "B_HealOverTime", VALUE1, NONE, TURNS, false, FOLLOW};
inline constexpr BuffKindDef kAutoRecorvery{BuffDefine::AUTO_RECOVERY, BUFF, OVERLAP, "B_AutoRecorvery", VALUE1, VALUE2, SECONDS, false, FOLLOW};
// clang-format on
}  // namespace kind_rows

// Takes a percent of the holder's max hp at each of its turn starts and counts down 0.5 s later.
class B_Poison : public TableKind<kind_rows::kPoison> {
  public:
    void BuffTurnCount() override {}
    // Skill-specific poisons give it a body.
    virtual void PoisonExplosion(float /*ratio*/) {}
    float effectValue = 0;

  protected:
    void OnSetValues() override;
    bool RollLanding() override;
    void OnArmed() override;
    // A poison that runs by seconds (skill-specific ones) also ticks every second.
    void OnCountdownStart() override;
    // One tick's damage; false when an invincibility stopped it.
    bool PoisonDamage();
    // The turn-start tick: the damage, then one turn counted 0.5 s later.
    void PoisonTick();
};

class B_Bleeding : public TableKind<kind_rows::kBleeding> {
  public:
    void BuffTurnCount() override {}
    virtual void BloodExplotion(BattleUnitCtr* /*unit*/, float /*ratio*/) {}
    float bleedingRatio = 0.03f;

  protected:
    void OnSetValues() override;
    void OnArmed() override;
    void BleedingTick();
};

// Burns its holder before each skill it uses; counts down twice a turn (turn start and turn end).
class B_Fire : public TableKind<kind_rows::kFire> {
  public:
    static constexpr float kBurnRatio = 0.07f;
    void BuffTurnCount() override;
    // One burn; the battle unit calls it for each fire on a unit about to use a skill.
    void FireDamageFromSkill();
    void BurnBeforeSkill() override { FireDamageFromSkill(); }

  protected:
    void OnArmed() override;
};

class B_HealOverTime : public TableKind<kind_rows::kHealOverTime> {
  public:
    void BuffTurnCount() override {}
    float effectValue = 0;

  protected:
    void OnSetValues() override;
    void HealTick();
};

// Removes one random harmful effect of its holder every second while it runs.
class B_AutoRecorvery : public TableKind<kind_rows::kAutoRecorvery> {
  protected:
    void OnCountdownStart() override;
};
