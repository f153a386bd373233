// Control states: effects that take control away from a unit or bend what happens to it. Most of what
// they do the battle unit does from their define or the state flag acceptance sets; the kinds here add
// their values, their ticks and their ends.
#pragma once

#include "battle/buffs/TableKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace kind_rows {
// clang-format off
inline constexpr BuffKindDef kStun{BuffDefine::STUN, DEBUFF, RENEW, "B_Stun", VALUE1, NONE, TURNS, true};
inline constexpr BuffKindDef kSleep{BuffDefine::SLEEP, DEBUFF, RENEW, "B_Sleep", VALUE1, NONE, TURNS, true, ORDER2_ABOVE};
inline constexpr BuffKindDef kFreezing{BuffDefine::FREEZING, DEBUFF, RENEW, "B_Freezing", BUFF1_TURN, SKILL_LEVEL, TURNS, true, ORDER2_ABOVE};
inline constexpr BuffKindDef kParalysis{BuffDefine::PARALYSIS, DEBUFF, RENEW, "B_Paralysis", VALUE3, NONE, SECONDS, false, FOLLOW};
inline constexpr BuffKindDef kPanic{BuffDefine::PANIC, DEBUFF, RENEW, "B_Panic", BUFF1_TURN, SKILL_LEVEL, TURNS};
inline constexpr BuffKindDef kSlience{BuffDefine::SILENCE, DEBUFF, RENEW, "B_Slience", VALUE3, SKILL_LEVEL, TURNS};
inline constexpr BuffKindDef kOblivion{BuffDefine::OBLIVION, DEBUFF, RENEW, "B_Oblivion", VALUE1, VALUE1, SECONDS};
inline constexpr BuffKindDef kBlind{BuffDefine::BLIND, DEBUFF, RENEW, "BLIND", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kDark{BuffDefine::DARK, STATE_DOWN, RENEW, "B_Dark", VALUE2, VALUE2, SECONDS};
inline constexpr BuffKindDef kRunaway{BuffDefine::RUNAWAY, DEBUFF, RENEW, "RUNAWAY", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kRage{BuffDefine::RAGE, DEBUFF, RENEW, "RAGE", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kProvocation{BuffDefine::PROVOCATION, DEBUFF, RENEW, "B_Provocation", VALUE2, SKILL_LEVEL, NEVER};
inline constexpr BuffKindDef kStigma{BuffDefine::STIGMA, DEBUFF, RENEW, "STIGMA", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kTimeBome{BuffDefine::TIME_BOME, DEBUFF, OVERLAP, "B_TimeBome", VALUE1, VALUE1, TURNS};
// clang-format on
}  // namespace kind_rows

// Stun, sleep and freezing put their holder back to idle when they end.
template <const BuffKindDef& Row>
class IdleOnEndKind : public TableKind<Row> {
  public:
    BattleUnitCtr* heldUnit = nullptr;

  protected:
    void OnSetValues() override { heldUnit = this->battleUnitCtr; }
    void OnEnd() override;
};

// Its ring sits on the holder's order + 2, 40 above it, or where the figures of a few bosses need it
// (one with three heads wears three rings that follow their bones).
class B_Stun : public IdleOnEndKind<kind_rows::kStun> {
  public:
    engine::Ref<engine::GameObject> extraEffects[2];

  protected:
    void PlaceEffectObject() override;
    void OnEnd() override;
    engine::Routine FollowEffectBones(float skeletonX, float skeletonY);
};

class B_Sleep : public IdleOnEndKind<kind_rows::kSleep> {
  protected:
    void OnCountdownStart() override;
};

// Takes a percent of max hp at each turn start and counts its turn 0.5 s later.
class B_Freezing : public IdleOnEndKind<kind_rows::kFreezing> {
  public:
    void BuffTurnCount() override {}
    float effectValue = 0;

  protected:
    void OnSetValues() override;
    void OnArmed() override;
    void FreezingTick();
};

// Lands on a roll against value2 percent, which the caster's effects may raise.
class B_Paralysis : public TableKind<kind_rows::kParalysis> {
  protected:
    bool RollLanding() override;
};

class B_Panic : public TableKind<kind_rows::kPanic> {};
class B_Slience : public TableKind<kind_rows::kSlience> {};
class B_Oblivion : public TableKind<kind_rows::kOblivion> {};
class B_Blind : public TableKind<kind_rows::kBlind> {};

class B_Dark : public TableKind<kind_rows::kDark> {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
};

// When its count runs out on a living holder the caster's 3 x attack hits it; a cleanse deals nothing.
class B_Runaway : public TableKind<kind_rows::kRunaway> {
  public:
    void BuffDelete() override { BuffBG::EndBuff(); }

  protected:
    void OnArmed() override;
    void RunawayDamage();
};

class B_Rage : public TableKind<kind_rows::kRage> {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
    float firstValue = 0;
    float secondValue = 0;

  protected:
    void OnSetValues() override;
};

class B_Provocation : public TableKind<kind_rows::kProvocation> {
  public:
    BattleUnitCtr* ProvocationBUC = nullptr;
    BattleUnitCtr* ProvokingUnit() const override { return ProvocationBUC; }

  protected:
    void OnSetValues() override { ProvocationBUC = skillUseUnitCtr; }
};

class B_Stigma : public TableKind<kind_rows::kStigma> {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, float damage) override;
    float effectValue = 0;

  protected:
    void OnSetValues() override;
};

// Explodes on its holder when its count runs out.
class B_TimeBome : public TableKind<kind_rows::kTimeBome> {
  public:
    void BuffDelete() override { BuffBG::EndBuff(); }

  protected:
    void OnArmed() override;
    void Explode();
};
