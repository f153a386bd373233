#include "skills/231/Family231.h"

namespace family231 {
namespace {
using F = BuffValueFrom;
constexpr auto kUsual = EffectChance::ENCHANT;
constexpr auto kPlain = EffectChance::PLAIN;
constexpr auto kAlways = EffectChance::ALWAYS;
constexpr auto kNoKey = std::nullopt;
constexpr auto kOwnEnd = std::nullopt;
// Effects that would otherwise never run out end by their holder's turns.
constexpr auto kTurns = BuffEndBy::TURNS;
// Counted down on the battle clock.
constexpr auto kSeconds = BuffEndBy::SECONDS;
}  // namespace

std::span<const ActiveEffectRow> EffectRows() {
    static const ActiveEffectRow rows[] = {
        {"B_Active_231001", "B_AttackUp"},
        {"B_Active_231002", "B_Poison"},
        // Magic defence by value3 % as well (Steps231).
        {"B_Active_231004", "B_AllDeffenceUp", F::VALUE1, F::VALUE2, kOwnEnd, F::VALUE2},
        // Both defences by value4 % (Steps231).
        {"B_Active_231005", "B_AllDeffenceDown", F::VALUE3, F::VALUE4, kTurns, F::VALUE4, kUsual, F::VALUE2},
        {"B_Active_231006", "B_AttackDown", F::VALUE3, F::VALUE4, kOwnEnd, F::VALUE4, kUsual, F::VALUE2},
        {"B_Active_231008", "B_AllDeffenceDown", F::VALUE3, F::VALUE4, kOwnEnd, F::VALUE4, kUsual, F::VALUE2},
        // Its tick has no share: the least, 1 (Steps231).
        {"B_Active_231009", "B_Freezing", F::VALUE3, F::SKILL_LEVEL, kTurns, F::NONE, kUsual, F::VALUE2},
        // The bleedings never tick (Steps231): run out by their seconds.
        {"B_Active_231010", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        // Reflects nothing (Steps231).
        {"B_Active_231011_A", "B_ReflectDamage", F::VALUE3, F::SKILL_LEVEL, kOwnEnd, F::NONE, kAlways},
        {"B_Active_231011_B", "B_Provocation", F::VALUE1, F::SKILL_LEVEL, kTurns, F::NONE, kPlain, F::VALUE2},
        {"B_Active_231012", "B_DeffenceDown", F::VALUE2, F::VALUE3, kOwnEnd, F::VALUE3, kAlways},
        {"B_Active_231013_A", "B_Provocation", F::VALUE1, F::SKILL_LEVEL, kTurns, F::NONE, kPlain, F::VALUE2},
        {"B_Active_231013_B", "B_AttackUp", F::VALUE3, F::VALUE4, kTurns, F::VALUE4, kAlways},
        // The burn runs out by its own turn count.
        {"B_Active_231014", "B_Fire", F::VALUE2, F::SKILL_LEVEL, kOwnEnd, F::NONE, kAlways},
        {"B_Active_231015", "B_AttackUp"},
        {"B_Active_231016", "B_DeffenceUp", F::VALUE2, F::VALUE3, kOwnEnd, F::VALUE3, kAlways},
        {"B_Active_231017", "B_MagicDeffenceUp", F::VALUE2, F::VALUE3, kOwnEnd, F::VALUE3, kAlways},
        {"B_Active_231018", "B_MagicDeffenceDown", F::VALUE2, F::VALUE3, kOwnEnd, F::VALUE3, kAlways},
        {"B_Active_231019", "B_Bleeding", F::VALUE2, F::SKILL_LEVEL, kSeconds, F::NONE, kAlways},
        {"B_Active_231021", "B_AttackUp"},
        {"B_Active_231022", "B_Sleep", F::VALUE2, kNoKey, kOwnEnd, F::NONE, kAlways},
        {"B_Active_231023", "B_Paralysis", F::VALUE2, kNoKey, kOwnEnd, F::NONE, kAlways},
        // No value and no turn-start tick (Steps231): run out by its seconds, it ticks 1 a second.
        {"B_Active_231024", "B_Poison", F::VALUE2, F::SKILL_LEVEL, kSeconds, F::NONE, kAlways},
        {"B_Active_231025", "B_MagicDeffenceDown", F::VALUE3, F::VALUE4, kOwnEnd, F::VALUE4, kUsual,
         F::VALUE2},
        {"B_Active_231026", "B_Stun", F::VALUE3, kNoKey, kOwnEnd, F::NONE, kUsual, F::VALUE2},
        // Always of the limited time kind (Steps231).
        {"B_Active_231027", "B_DeffenceDown", F::VALUE3, F::VALUE4, kOwnEnd, F::VALUE4, kUsual, F::VALUE2},
        {"B_Active_231029_A", "B_Provocation", F::VALUE1, F::SKILL_LEVEL, kTurns, F::NONE, kAlways},
        {"B_Active_231029_B", "B_AttackDown", F::VALUE3, F::VALUE4, kOwnEnd, F::VALUE4, kUsual, F::VALUE2},
        {"B_Active_231030_A", "B_Provocation", F::VALUE2, F::SKILL_LEVEL, kTurns, F::NONE, kAlways},
        {"B_Active_231030_B", "B_MagicDeffenceUp", F::VALUE2, F::VALUE3, kOwnEnd, F::VALUE3, kAlways},
        {"B_Active_231031", "B_AttackUp"},
        {"B_Active_231033", "B_Sleep", F::VALUE1, kNoKey, kOwnEnd, F::NONE, kUsual, F::VALUE2},
        // No freezing tick (Steps231).
        {"B_Active_231034", "B_Freezing", F::VALUE2, F::SKILL_LEVEL, kOwnEnd, F::NONE, kAlways},
        {"B_Active_231035", "B_Slience", F::VALUE3, kNoKey, kOwnEnd, F::NONE, kUsual, F::VALUE2},
        {"B_Active_231037", "B_Stun", F::VALUE3, kNoKey, kOwnEnd, F::NONE, kUsual, F::VALUE2},
        {"B_Active_231038", "B_Shield"},
        {"B_Active_231039", "B_Slience", F::VALUE1, F::SKILL_LEVEL, kOwnEnd, F::NONE, kAlways},
        // A defence rise shown as a heal over time, without the heal (Steps231).
        {"B_Active_231040", "B_HealOverTime", F::VALUE1, kNoKey, kOwnEnd, F::NONE, kAlways},
        {"B_Active_231041", "B_Fire", F::VALUE1, F::SKILL_LEVEL, kOwnEnd, F::NONE, kAlways},
        {"B_Active_231042_A", "B_Provocation", F::VALUE1, F::SKILL_LEVEL, kTurns, F::NONE, kAlways},
        {"B_Active_231042_B", "B_Barrier"},
        {"B_Active_231043", "B_Provocation", F::VALUE1, F::SKILL_LEVEL, kTurns, F::NONE, kAlways},
    };
    return rows;
}

}  // namespace family231
