#include "skills/251/Family251.h"

namespace family251 {
namespace {
using F = BuffValueFrom;
constexpr auto kUsual = EffectChance::ENCHANT;
constexpr auto kPlain = EffectChance::PLAIN;
constexpr auto kAbove = EffectChance::PLAIN_ABOVE;
constexpr auto kAlways = EffectChance::ALWAYS;
constexpr auto kNoKey = F::NONE;
// Counted down in battle seconds; run out by the holder's turns.
constexpr auto kSeconds = BuffEndBy::SECONDS;
constexpr auto kTurns = BuffEndBy::TURNS;
}  // namespace

std::span<const ActiveEffectRow> EffectRows() {
    static const ActiveEffectRow rows[] = {
        // The bleeding keeps its kind's 3 % tick (Steps251).
        {"B_Active_251003", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kTurns, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251004", "B_AttackUp", F::VALUE2, F::VALUE3, kTurns, F::VALUE3, kAlways},
        {"B_Active_251006", "B_AllDeffenceUp"},
        {"B_Active_251008", "B_DeffenceUp"},
        {"B_Active_251009", "B_Stun", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251011", "B_Paralysis", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251012", "B_AttackDown", F::VALUE1, F::VALUE3, kSeconds, F::VALUE3, kUsual, F::VALUE2},
        {"B_Active_251013", "B_Poison"},
        {"B_Active_251014", "B_Panic", F::VALUE2, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE1},
        {"B_Active_251015", "B_AttackUp"},
        {"B_Active_251016", "B_DeffenceDown", F::VALUE3, F::VALUE4, kSeconds, F::VALUE4, kUsual, F::VALUE2},
        {"B_Active_251019", "B_ReflectDamage"},
        {"B_Active_251020", "B_Provocation", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kPlain, F::VALUE2},
        // Frozen without a tick (Steps251).
        {"B_Active_251022", "B_Freezing", F::VALUE2, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE1},
        {"B_Active_251023", "B_MagicDeffenceDown", F::VALUE2, F::VALUE3, kSeconds, F::VALUE3, kUsual,
         F::VALUE1},
        {"B_Active_251024", "B_Slience", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        // Left without an end, it runs out by the holder's turns like its kind.
        {"B_Active_251025", "B_AttackUp", F::VALUE1, F::VALUE2, kTurns, F::VALUE2, kAlways},
        {"B_Active_251026", "B_Paralysis", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        // Flat dodge points.
        {"B_Active_251027", "B_EvasionUp", F::VALUE1, F::VALUE2, kSeconds, F::VALUE2, kAlways},
        {"B_Active_251028", "B_Panic", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251029", "B_AttackDown", F::VALUE1, F::VALUE3, kSeconds, F::VALUE3, kUsual, F::VALUE2},
        // A bleeding that does not tick (Steps251).
        {"B_Active_251030", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251031", "B_DeffenceUp", F::VALUE1, F::VALUE2, kSeconds, F::VALUE2, kAlways},
        {"B_Active_251032", "B_Stun", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251033", "B_Stun", F::VALUE2, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE1},
        {"B_Active_251035", "B_Panic", F::VALUE1, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251036", "B_MagicDeffenceDown", F::VALUE3, F::VALUE4, kSeconds, F::VALUE4, kUsual,
         F::VALUE2},
        // Half the holder's max hp, whatever the level (Steps251); runs out by the holder's turns.
        {"B_Active_251037", "B_DeepWound", F::VALUE3, F::VALUE3, kTurns, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251039", "B_DeffenceDown", F::VALUE1, F::VALUE3, kSeconds, F::VALUE3, kUsual, F::VALUE2},
        {"B_Active_251040", "B_Stun", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251041", "B_AttackUp"},
        // Lands when the draw is above value1 %; no turn-start tick, its seconds tick the least a poison can
        // (Steps251).
        {"B_Active_251043", "B_Poison", F::VALUE2, F::SKILL_LEVEL, kSeconds, F::NONE, kAbove, F::VALUE1},
        {"B_Active_251044", "B_Fire", F::VALUE3, F::SKILL_LEVEL, kTurns, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251045", "B_MagicDeffenceDown", F::VALUE1, F::VALUE3, kSeconds, F::VALUE3, kUsual,
         F::VALUE2},
        {"B_Active_251046", "B_Slience", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251047", "B_Paralysis", F::VALUE1, kNoKey, kSeconds, F::NONE, kAlways},
        {"B_Active_251048", "B_Poison", F::VALUE2, F::SKILL_LEVEL, kSeconds, F::NONE, kAlways},
        {"B_Active_251050", "B_Sleep", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251052", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251053", "B_AttackUp"},
        {"B_Active_251054", "B_DeffenceDown", F::VALUE2, F::VALUE3, kSeconds, F::VALUE3, kAlways},
        // Defence by value2 %, magic defence by value3 % (Steps251).
        {"B_Active_251055", "B_AllDeffenceUp", F::VALUE1, F::VALUE2, kSeconds, F::VALUE2, kAlways},
        {"B_Active_251056", "B_Provocation", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kPlain, F::VALUE2},
        {"B_Active_251057", "B_Endurance"},
        {"B_Active_251058", "B_HealOverTime"},
        {"B_Active_251063", "B_Fire", F::VALUE2, F::SKILL_LEVEL, kTurns, F::NONE, kAlways},
        // Frozen without a tick (Steps251).
        {"B_Active_251064", "B_Freezing", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_251067", "B_AttackUp"},
        {"B_Active_251069", "B_MagicDeffenceUp", F::VALUE1, F::VALUE2, kSeconds, F::VALUE2, kAlways},
        {"B_Active_251070", "B_DeffenceDown", F::VALUE3, F::VALUE4, kSeconds, F::VALUE4, kUsual, F::VALUE2},
        {"B_Active_251071", "B_DeffenceUp"},
        {"B_Active_251072", "B_DeffenceDown", F::VALUE3, F::VALUE4, kSeconds, F::VALUE4, kUsual, F::VALUE2},
        // A poison that also lowers accuracy by value4 points (Steps251).
        {"B_Active_251075", "B_Poison", F::VALUE2, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE3},
        {"B_Active_251077_A", "B_Stun", F::VALUE2, kNoKey, kSeconds, F::NONE, kAlways},
        {"B_Active_251077_B", "B_SpeedDown", F::VALUE3, F::VALUE4, kSeconds, F::VALUE4, kAlways},
        // A silence that wounds every value2 seconds (Steps251); no skill applies it.
        {"B_Active_251079", "B_Slience", F::VALUE1, kNoKey, kSeconds, F::NONE, kAlways},
        {"B_Active_251080", "B_MagicDeffenceDown", F::VALUE2, kNoKey, kSeconds, F::VALUE3, kAlways},
        // Lands only on a holder with a barrier (Steps251).
        {"B_Active_251081", "B_Stun", F::VALUE2, kNoKey, kSeconds, F::NONE, kAlways},
    };
    return rows;
}

}  // namespace family251
