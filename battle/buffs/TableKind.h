// TableKind<Row>: a status-effect kind that is nothing but its table row (define, type, overlap,
// message, duration, compare key, how it ends). Kinds with behaviour derive from it and add that.
#pragma once

#include "battle/buffs/BuffBG.h"

template <const BuffKindDef& Row>
class TableKind : public BuffBG {
  protected:
    const BuffKindDef& Kind() const override { return Row; }
};

namespace kind_rows {
constexpr auto NONE = BuffValueFrom::NONE, SKILL_LEVEL = BuffValueFrom::SKILL_LEVEL,
               VALUE1 = BuffValueFrom::VALUE1;
constexpr auto VALUE2 = BuffValueFrom::VALUE2, VALUE3 = BuffValueFrom::VALUE3,
               BUFF1_TURN = BuffValueFrom::BUFF1_TURN;
constexpr auto BUFF1_VALUE2 = BuffValueFrom::BUFF1_VALUE2;
constexpr auto FOLLOW = EffectPlacement::FOLLOW, ORDER2_FOLLOW = EffectPlacement::ORDER2_FOLLOW,
               ORDER2_ABOVE = EffectPlacement::ORDER2_ABOVE;
constexpr auto GUARD = EffectPlacement::GUARD, STEALTH = EffectPlacement::STEALTH;
constexpr auto TURNS = BuffEndBy::TURNS, SECONDS = BuffEndBy::SECONDS, NEVER = BuffEndBy::NONE;
constexpr auto RENEW = BuffOverlap::RENEW, OVERLAP = BuffOverlap::OVERLAP;
constexpr auto BUFF = BuffType::BUFF, DEBUFF = BuffType::DEBUFF, STATE_DOWN = BuffType::STATE_DOWN;
}  // namespace kind_rows
