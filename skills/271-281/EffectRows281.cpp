/*
 * Holds the lasting effects of the 281xxx skills as constant data, handed out by one function as a
 * read-only view. A row pairs an effect's name with its kind and says where its turns, its compare
 * key and its value are to be read from, so it carries selectors rather than the figures
 * themselves. Some rows also set how the effect ends, its chance or its placement; what they leave
 * out stays at the row type's defaults. Skills that give several effects have one row per effect,
 * told apart by a letter after the number. Stuns that need another placement pass through a small
 * helper while the table is being built.
 */
#include "skills/271-281/Family281.h"

namespace family281 {
namespace {
using F = BuffValueFrom;
// Also fills the duration field of the deep wounds, which take no turns from a buff row and end by
// BuffEndBy::NONE. Giving this constant another source would therefore change those rows as well
// as the stuns.
constexpr auto kNoKey = F::NONE;  // the compare key stays 0 (the stuns report level 0)
// Used by the poisons alone, as the seventh field of a row. Fields are filled by position, so a
// row that sets it has to write out the end rule (std::nullopt) and the value before it.
constexpr auto kAlways = EffectChance::ALWAYS;
// The usual compare key. Most attack rises take buff1's first value as their key instead, the same
// figure they apply; 281002A is the exception and compares by skill level.
constexpr auto kSL = F::SKILL_LEVEL;

// A stun whose ring sits 40 above its holder on its order + 2, with no place of its own for large bosses.
constexpr ActiveEffectRow OverHead(ActiveEffectRow r) {
    // Only the placement changes; name, kind, turns and key stay as the row gave them. Stuns
    // listed without this wrapper, such as 281037 and 281053, keep the default placement, so
    // wrapping or unwrapping a row moves its ring and nothing else.
    r.placement = EffectPlacement::ORDER2_ABOVE;
    // The row came in by value, so this is a changed copy that goes straight into the table's
    // initialiser.
    return r;
}
}  // namespace

// The kind's value is the holder's base stat x the buff row's value x 0.01 for the stat kinds, the
// share x 0.01 for poisons. The bleedings keep the 3 % a bleeding starts with, the deep wounds and the
// barriers have steps of their own (Steps281).
std::span<const ActiveEffectRow> EffectRows() {
    // Static because the function returns a view: a plain local array would be gone before the
    // caller read it. Fields go by position: name, kind, turns, compare key, end rule, value,
    // chance. For a stat kind, a base of 1000 and a row value of 30 give 1000 x 30 x 0.01 = 300.
    // The letter after a number does not fix which buff is read: 281007B takes turns and value
    // from buff2, 281011B takes buff1's turns with buff2's value, and 281041B reads buff1's second
    // value beside 281041A's first. Check each selector when copying a row.
    static const ActiveEffectRow rows[] = {
        {"B_Active_281002A", "B_AttackUp", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281002B", "B_DeffenceUp", F::BUFF2_TURN, kSL, std::nullopt, F::BUFF2_VALUE1},
        {"B_Active_281005", "B_DeffenceDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281007A", "B_DeffenceDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281007B", "B_SpeedDown", F::BUFF2_TURN, kSL, std::nullopt, F::BUFF2_VALUE1},
        {"B_Active_281008", "B_AttackUp", F::BUFF1_TURN, F::BUFF1_VALUE1, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281010", "B_Panic", F::BUFF1_TURN, kSL},
        {"B_Active_281011A", "B_AttackUp", F::BUFF1_TURN, F::BUFF1_VALUE1, std::nullopt, F::BUFF1_VALUE1},
        // buff1's turns, buff2's value.
        {"B_Active_281011B", "B_DeffenceUp", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF2_VALUE1},
        {"B_Active_281013", "B_Poison", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1, kAlways},
        {"B_Active_281014A", "B_SpeedUp", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        // buff2's value unchanged, in critical points.
        {"B_Active_281014B", "B_CriticalRatioUp", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF2_VALUE1},
        {"B_Active_281016", "B_DeffenceDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281017A", "B_AttackUp", F::BUFF1_TURN, F::BUFF1_VALUE1, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281017B", "B_SpeedUp", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281019", "B_DeffenceDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        OverHead({"B_Active_281022", "B_Stun", F::BUFF1_TURN, kNoKey}),
        {"B_Active_281024", "B_Provocation", F::BUFF1_TURN, kSL},
        {"B_Active_281025A", "B_Blind", F::BUFF1_TURN, kSL},
        {"B_Active_281026A", "B_ReflectDamage", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281026B", "B_Counterattack", F::BUFF2_TURN, kSL},
        {"B_Active_281027A", "B_Provocation", F::BUFF1_TURN, kSL},
        {"B_Active_281027B", "B_AttackDown", F::BUFF2_TURN, kSL, std::nullopt, F::BUFF2_VALUE1},
        OverHead({"B_Active_281028", "B_Stun", F::BUFF1_TURN, kNoKey}),
        {"B_Active_281031", "B_Slience", F::BUFF1_TURN, kSL},
        {"B_Active_281032", "B_Bleeding", F::BUFF1_TURN, kSL},
        {"B_Active_281033A", "B_SpeedDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281033B", "B_HealingImpossible", F::BUFF2_TURN, kSL},
        {"B_Active_281037", "B_Stun", F::BUFF1_TURN, kNoKey},
        {"B_Active_281039A", "B_AttackDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281039B", "B_Provocation", F::BUFF2_TURN, kSL},
        {"B_Active_281040", "B_Poison", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1, kAlways},
        {"B_Active_281041A", "B_SpeedDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281041B", "B_Poison", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE2, kAlways},
        {"B_Active_281043", "B_Poison", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1, kAlways},
        {"B_Active_281044", "B_Bleeding", F::BUFF1_TURN, kSL},
        {"B_Active_281045", "B_HealingImpossible", F::BUFF1_TURN, kSL},
        {"B_Active_281046", "B_Bleeding", F::BUFF1_TURN, kSL},
        {"B_Active_281047A", "B_Panic", F::BUFF1_TURN, kSL},
        {"B_Active_281047B", "B_DeffenceDown", F::BUFF2_TURN, kSL, std::nullopt, F::BUFF2_VALUE1},
        {"B_Active_281048", "B_Bleeding", F::BUFF1_TURN, kSL},
        {"B_Active_281049", "B_DeffenceDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281050", "B_AttackUp", F::BUFF1_TURN, F::BUFF1_VALUE1, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281053", "B_Stun", F::BUFF1_TURN, kNoKey},
        {"B_Active_281055A", "B_AttackDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        // buff2's second value.
        {"B_Active_281055B", "B_DeffenceDown", F::BUFF2_TURN, kSL, std::nullopt, F::BUFF2_VALUE2},
        {"B_Active_281057A", "B_Slience", F::BUFF1_TURN, kSL},
        {"B_Active_281057B", "B_SpeedDown", F::BUFF2_TURN, kSL, std::nullopt, F::BUFF2_VALUE1},
        {"B_Active_281058", "B_Slience", F::BUFF1_TURN, kSL},
        {"B_Active_281059", "B_Slience", F::BUFF1_TURN, kSL},
        OverHead({"B_Active_281061", "B_Stun", F::BUFF1_TURN, kNoKey}),
        OverHead({"B_Active_281062", "B_Stun", F::BUFF1_TURN, kNoKey}),
        {"B_Active_281064", "B_Provocation", F::BUFF1_TURN, kSL},
        {"B_Active_281065", "B_SpeedDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281068", "B_Stun", F::BUFF1_TURN, kNoKey},
        {"B_Active_281070B", "B_Bleeding", F::BUFF1_TURN, kSL},
        {"B_Active_281071", "B_Stun", F::BUFF1_TURN, kNoKey},
        {"B_Active_281073A", "B_Poison", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1, kAlways},
        {"B_Active_281073B", "B_Bleeding", F::BUFF1_TURN, kSL},
        // Given by the passive B_Passive_281075, not by a skill.
        {"B_Active_281075", "B_Poison", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1, kAlways},
        {"B_Active_281076A", "B_Poison", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1, kAlways},
        {"B_Active_281076B", "B_Bleeding", F::BUFF1_TURN, kSL},
        {"B_Active_281079A", "B_Poison", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1, kAlways},
        {"B_Active_281079B", "B_Bleeding", F::BUFF1_TURN, kSL},
        {"B_Active_281083", "B_SpeedUp", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281086", "B_SpeedUp", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281088", "B_AttackUp", F::BUFF1_TURN, F::BUFF1_VALUE1, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281089", "B_SpeedUp", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281100", "B_DeffenceDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281101", "B_Endurance", F::BUFF1_TURN, kSL},
        OverHead({"B_Active_281102", "B_Stun", F::BUFF1_TURN, kNoKey}),
        OverHead({"B_Active_281104", "B_Stun", F::BUFF1_TURN, kNoKey}),
        {"B_Active_281105", "B_Bleeding", F::BUFF1_TURN, kSL},
        {"B_Active_281107A", "B_AttackDown", F::BUFF1_TURN, kSL, std::nullopt, F::BUFF1_VALUE1},
        {"B_Active_281107B", "B_SpeedDown", F::BUFF2_TURN, kSL, std::nullopt, F::BUFF2_VALUE1},
        OverHead({"B_Active_281114A", "B_Stun", F::BUFF1_TURN, kNoKey}),
        {"B_Active_281114B", "B_HealingImpossible", F::BUFF2_TURN, kSL},
        {"B_Active_281114C", "B_DeffenceDown", F::BUFF3_TURN, kSL, std::nullopt, F::BUFF3_VALUE1},
        {"B_Active_281117", "B_Stun", F::BUFF1_TURN, kNoKey},
        // With steps of their own (Steps281), over the same rows.
        {"B_Active_281025B", "B_Bleeding", F::BUFF2_TURN, kSL},
        {"B_Active_281036", "B_DeepWound", kNoKey, kSL, BuffEndBy::NONE},
        {"B_Active_281052", "B_DeepWound", kNoKey, kSL, BuffEndBy::NONE},
        {"B_Active_281067", "B_DeepWound", kNoKey, kSL, BuffEndBy::NONE},
        {"B_Active_281070A", "B_DeepWound", kNoKey, kSL, BuffEndBy::NONE},
        {"B_Active_281060", "B_Barrier", F::BUFF1_TURN, kSL},
        {"B_Active_281063", "B_Barrier", F::BUFF1_TURN, kSL},
        {"B_Active_281066", "B_Barrier", F::BUFF1_TURN, kSL},
        {"B_Active_281113", "B_Barrier", F::BUFF1_TURN, kSL},
    };
    // The span takes its length from the array, so a row added or removed needs no count changed
    // elsewhere. Every call views the same array, which callers neither own nor can write through,
    // and which lasts until the program ends.
    return rows;
}

}  // namespace family281
