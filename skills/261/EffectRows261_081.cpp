#include <vector>

#include "skills/261/Family261_081.h"

namespace family261_081 {
namespace {

using F = BuffValueFrom;

// An effect of the family: the kind with its duration, its value (NONE: the kind's own) and its compare
// key read from the level row; it runs out at the holder's turn ends and lands whenever its skill's roll
// passed (the effects roll nothing of their own).
ActiveEffectRow E(std::string_view name, std::string_view kind, F duration, F value = F::NONE,
                  F key = F::SKILL_LEVEL) {
    ActiveEffectRow r;
    r.className = name;
    r.kind = kind;
    r.duration = duration;
    r.compareKey = key;
    r.endBy = BuffEndBy::TURNS;
    r.value = value;
    return r;
}

// The same, keyed on nothing (0).
ActiveEffectRow Unkeyed(std::string_view name, std::string_view kind, F duration) {
    ActiveEffectRow r = E(name, kind, duration);
    r.compareKey = F::NONE;
    return r;
}

ActiveEffectRow Limited(ActiveEffectRow r, bool always) {
    r.alwaysLimit = always;
    return r;
}

ActiveEffectRow Placed(ActiveEffectRow r, EffectPlacement placement) {
    r.placement = placement;
    return r;
}

constexpr F kTurn1 = F::BUFF1_TURN, kTurn2 = F::BUFF2_TURN, kTurn3 = F::BUFF3_TURN;
constexpr F kBuff1 = F::BUFF1_VALUE1, kBuff2 = F::BUFF2_VALUE1, kBuff3 = F::BUFF3_VALUE1;

}  // namespace

std::span<const ActiveEffectRow> EffectRows() {
    static const std::vector<ActiveEffectRow> rows = {
        E("B_Active_261081A", "B_AttackUp", kTurn1, kBuff1),
        E("B_Active_261081B", "B_SpeedUp", kTurn2, kBuff2),
        // A share of max hp, larger on a holder healing over time (Steps261_081).
        Limited(E("B_Active_261083", "B_Barrier", kTurn1, kBuff1), true),
        // Heals fixed points at each turn start (Steps261_081).
        Placed(Unkeyed("B_Active_261084", "B_HealOverTime", kTurn1), EffectPlacement::FOLLOW),
        E("B_Active_261085A", "B_Slience", kTurn1),
        E("B_Active_261085B", "B_Fire", kTurn2),
        E("B_Active_261086", "B_Panic", kTurn1),
        E("B_Active_261087", "B_DeffenceDown", kTurn1, kBuff1),
        E("B_Active_261088", "B_AttackDown", kTurn1, kBuff1),
        E("B_Active_261089", "B_Stealth", kTurn1),
        E("B_Active_261090A", "B_Fire", kTurn1),
        E("B_Active_261090B", "B_DeffenceDown", kTurn2, kBuff2),
        E("B_Active_261092", "B_AttackUp", kTurn1, kBuff1),
        // The bleedings tick a share of max hp (buff1's value1, the kind's own reading).
        E("B_Active_261095", "B_Bleeding", kTurn1),
        E("B_Active_261096", "B_Bleeding", kTurn1),
        // Its explosion deals the attacker's amount and ends it (Steps261_081).
        E("B_Active_261098", "B_Bleeding", kTurn1),
        E("B_Active_261100", "B_Bleeding", kTurn1),
        // Keeps the time kind of its skill's row.
        Limited(E("B_Active_261102A", "B_Bleeding", kTurn1), false),
        E("B_Active_261102B", "B_AttackDown", kTurn2, kBuff2),
        E("B_Active_261103A", "B_DeffenceDown", kTurn1, kBuff1),
        E("B_Active_261103B", "B_DeffenceUp", kTurn2, kBuff2),
        E("B_Active_261105A", "B_Provocation", kTurn1),
        E("B_Active_261105B", "B_DeffenceUp", kTurn2, kBuff2),
        E("B_Active_261106", "B_SpeedDown", kTurn1, kBuff1),
        E("B_Active_261107", "B_Slience", kTurn1),
        Unkeyed("B_Active_261108", "B_Stun", kTurn1),
        E("B_Active_261109", "B_DeffenceDown", kTurn1, kBuff1),
        Limited(E("B_Active_261111", "B_Barrier", kTurn1, kBuff1), true),
        E("B_Active_261114A", "B_HealingImpossible", kTurn1),
        E("B_Active_261114B", "B_SpeedDown", kTurn2, kBuff2),
        E("B_Active_261115", "B_AttackDown", kTurn1, kBuff1),
        // A barrier of points by the holder's hp ratio (Steps261_081).
        Placed(E("B_Active_261117", "B_Barrier", kTurn1), EffectPlacement::FOLLOW),
        E("B_Active_261119A", "B_AttackUp", kTurn1, kBuff1),
        E("B_Active_261119B", "B_DeffenceUp", kTurn2, kBuff2),
        E("B_Active_261121A", "B_DeffenceDown", kTurn1, kBuff1),
        E("B_Active_261121B", "B_SpeedDown", kTurn2, kBuff2),
        // Keyed on its percent: the stronger of like attack-ups counts.
        E("B_Active_261122", "B_AttackUp", kTurn1, kBuff1, kBuff1),
        E("B_Active_261125", "B_DeffenceDown", kTurn1, kBuff1),
        // No skill applies it.
        E("B_Active_261129", "B_SpeedDown", kTurn1, kBuff1),
        E("B_Active_261130", "B_DeffenceDown", kTurn1, kBuff1),
        E("B_Active_261132", "B_AttackUp", kTurn1, kBuff1),
        E("B_Active_261133A", "B_AttackDown", kTurn1, kBuff1),
        E("B_Active_261133B", "B_Blind", kTurn2),
        // The turns of the rate it lands on; over the head, whoever holds it (Steps261_081).
        Placed(Unkeyed("B_Active_261134", "B_Stun", kTurn1), EffectPlacement::ORDER2_ABOVE),
        // Escorted by the caster, without ending at the caster's death (Steps261_081).
        E("B_Active_261135A", "B_Escort", kTurn1),
        E("B_Active_261135B", "B_Invincible", kTurn2),
        E("B_Active_261136A", "B_AttackDown", kTurn1, kBuff1),
        E("B_Active_261136B", "B_Provocation", kTurn2),
        E("B_Active_261136C", "B_DeffenceUp", kTurn3, kBuff3),
        E("B_Active_261137", "B_AttackDown", kTurn1, kBuff1),
        Unkeyed("B_Active_261138", "B_Sleep", F::VALUE1),
        E("B_Active_261139A", "B_HealingImpossible", kTurn1, F::NONE, kTurn1),
        E("B_Active_261139B", "B_Blind", kTurn2),
        E("B_Active_261139C", "B_DeffenceDown", kTurn3, kBuff3),
        E("B_Active_261140", "B_DeffenceDown", kTurn1, kBuff1),
        E("B_Active_261141A", "B_AttackDown", kTurn1, kBuff1),
        Placed(E("B_Active_261141B", "B_Barrier", kTurn2, kBuff2), EffectPlacement::FOLLOW),
        E("B_Active_261142A", "B_Invincible", kTurn1),
        E("B_Active_261142B", "B_ProtectDebuff", kTurn2),
        E("B_Active_261143", "B_DeffenceDown", kTurn1, kBuff1),
        E("B_Active_261145", "B_AttackUp", kTurn1, kBuff1),
        E("B_Active_261146A", "B_AttackDown", kTurn1, kBuff1),
        // buff2's value1, as every other lowering of the family reads it.
        E("B_Active_261146B", "B_DeffenceDown", kTurn2, kBuff2),
        E("B_Active_261148A", "B_Slience", kTurn1),
        E("B_Active_261148B", "B_SpeedDown", kTurn2, kBuff2),
    };
    return rows;
}

}  // namespace family261_081
