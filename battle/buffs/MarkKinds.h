// Marks and blocks: a unit marked so that something else treats it differently (no helpful effect
// lands, ratio heals give nothing, no dodge, attackers heal, lowered max hp).
#pragma once

#include "battle/buffs/TableKind.h"

namespace kind_rows {
// clang-format off
inline constexpr BuffKindDef kBuffBlock{BuffDefine::BUFF_BLOCK, DEBUFF, RENEW, "BUFF_BLOCK", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kHealingImpossible{BuffDefine::HEALING_IMPOSSIBLE, STATE_DOWN, RENEW, "HEALING_IMPOSSIBLE", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kIncurable{BuffDefine::HEALING_IMPOSSIBLE, DEBUFF, RENEW, "INCURABLE", VALUE1, VALUE1, TURNS};
inline constexpr BuffKindDef kEvasionImpossible{BuffDefine::EVASION_IMPOSSIBLE, STATE_DOWN, RENEW, "B_EvasionImpossible", VALUE1, SKILL_LEVEL, SECONDS};
inline constexpr BuffKindDef kVampireMark{BuffDefine::VAMPIRE_MARK, DEBUFF, RENEW, "B_VampireMark", VALUE1, VALUE1, TURNS};
// The generic wound runs out by its turns like the other marks; the skills' own wounds set theirs.
inline constexpr BuffKindDef kDeepWound{BuffDefine::DEEP_WOUND, DEBUFF, RENEW, "B_DeepWound", VALUE1, BUFF1_VALUE2, TURNS};
// clang-format on
}  // namespace kind_rows

class B_BuffBlock : public TableKind<kind_rows::kBuffBlock> {};
class B_HealingImpossible : public TableKind<kind_rows::kHealingImpossible> {};
class B_Incurable : public TableKind<kind_rows::kIncurable> {};

class B_EvasionImpossible : public TableKind<kind_rows::kEvasionImpossible> {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
};

// Whoever hits the marked unit heals by a share of the damage (at least 1, at most its max hp).
class B_VampireMark : public TableKind<kind_rows::kVampireMark> {
  public:
    using BuffBG::BuffTrigger;
    void BuffTrigger(BattleUnitCtr* attacker, float damage) override;
    float effectValue = 0;

  protected:
    void OnSetValues() override;
};

// Lowers max hp by buffValue and keeps the hp ratio.
class B_DeepWound : public TableKind<kind_rows::kDeepWound> {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
    float WoundDepth() const override { return buffValue; }
    float buffValue = 0;

  protected:
    void OnSetValues() override;
};
