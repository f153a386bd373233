/*
 * Holds the table that ties each active effect class of this skill family to the buff it puts on
 * and to the skill values that feed it. A row mostly stores which value to read, not a number, so
 * one row serves whatever the skill's own data says. Rows are filled by position and may stop
 * early, which leaves the remaining columns at the defaults of the row type. Where a row cannot
 * say everything, its comment points to the step in Steps211 that does the rest.
 */
#include "skills/211/Family211.h"

namespace family211 {
namespace {
using F = BuffValueFrom;
// In a row that uses this, the last column names the value holding the chance. That is mostly
// VALUE2; 211065, 211087 and 211099 keep it in VALUE1 and so take their third column from VALUE2.
constexpr auto kUsual = EffectChance::ENCHANT;
// Not interchangeable with kUsual: 211042 and 211079 put on the same buff from the same values and
// differ only in this column.
constexpr auto kPlain = EffectChance::PLAIN;
constexpr auto kKind = EffectChance::KIND;
// For the fourth column only, which is optional. The sixth column says "nothing" with F::NONE
// instead, and rows with a chance but no amount must still write it so that the chance lands in
// its own column.
constexpr auto kNoKey = std::nullopt;
// Counted down on the battle clock: the bleedings, which never tick (Steps211).
constexpr auto kSeconds = BuffEndBy::SECONDS;
}  // namespace

// The names ending in _A and _B are two effects of one skill, such as 211070 with a bleeding and a
// stun, and each needs its own row because a row carries a single buff.
std::span<const ActiveEffectRow> EffectRows() {
    // Static, since the returned span only points at the rows and would dangle if they were an
    // ordinary local. In the fifth column std::nullopt and BuffEndBy::NONE differ: the first
    // leaves the ending unstated, the second, as in 211095, states that time does not end the
    // buff.
    static const ActiveEffectRow rows[] = {
        {"B_Active_211034", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211035", "B_AttackDown", F::VALUE1, kNoKey, kSeconds, F::VALUE2},
        // The caster's share of each hit (Steps211 makes it the whole hit).
        {"B_Active_211036_A", "B_Sacrifice", F::VALUE1, F::SKILL_LEVEL},
        {"B_Active_211036_B", "B_DeffenceUp"},
        {"B_Active_211040", "B_Stun", F::VALUE2, kNoKey},
        {"B_Active_211042", "B_AccuracyDown", F::VALUE3, F::VALUE4, std::nullopt, F::VALUE4, kPlain,
         F::VALUE2},
        {"B_Active_211046", "B_MagicDeffenceDown", F::VALUE2, kNoKey, std::nullopt, F::VALUE3},
        {"B_Active_211048_A", "B_Provocation", F::VALUE1, F::SKILL_LEVEL, kSeconds, F::NONE, kPlain,
         F::VALUE2},
        {"B_Active_211048_B", "B_MagicDeffenceUp", F::VALUE1, F::SKILL_LEVEL, kSeconds, F::VALUE3},
        // Its value counts the stat-downs it clears (Steps211).
        {"B_Active_211051", "B_MagicDeffenceUp", F::VALUE1, kNoKey, kSeconds, F::VALUE3},
        {"B_Active_211056", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211058", "B_Slience", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211060", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211065", "B_Sleep", F::VALUE2, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE1},
        {"B_Active_211066", "B_Provocation"},
        // Debuff protection that also raises defence (Steps211).
        {"B_Active_211067", "B_ProtectDebuff", F::VALUE1, F::SKILL_LEVEL, kSeconds},
        {"B_Active_211068", "B_SpeedDown", F::VALUE2, F::VALUE2, kSeconds, F::VALUE3},
        {"B_Active_211069_A", "B_Provocation", F::VALUE1, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual,
         F::VALUE2},
        {"B_Active_211069_B", "B_DeffenceUp", F::VALUE1, F::VALUE3, kSeconds, F::VALUE3},
        {"B_Active_211070_A", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211070_B", "B_Stun", F::VALUE4, kNoKey, kSeconds},
        // No share: a hit on the holder heals the hitter by the least, 1 (Steps211).
        {"B_Active_211071", "B_VampireMark", F::VALUE3, F::VALUE3, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211074", "B_Sleep", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211077", "B_MagicDeffenceUp"},
        {"B_Active_211078", "B_EvasionDown", F::VALUE2, F::VALUE3, std::nullopt, F::VALUE3},
        {"B_Active_211079", "B_AccuracyDown", F::VALUE3, F::VALUE4, std::nullopt, F::VALUE4, kUsual,
         F::VALUE2},
        {"B_Active_211081", "B_DeffenceDown", F::VALUE2, F::VALUE3, kSeconds, F::VALUE3},
        {"B_Active_211082", "B_DeffenceDown", F::VALUE3, F::VALUE4, kSeconds, F::VALUE4, kUsual, F::VALUE2},
        {"B_Active_211083", "B_AttackUp"},
        // No share: each tick deals the least, 1 (Steps211).
        {"B_Active_211085", "B_Freezing", F::VALUE3, F::SKILL_LEVEL, std::nullopt, F::NONE, kUsual,
         F::VALUE2},
        {"B_Active_211087", "B_Paralysis", F::VALUE2, kNoKey, std::nullopt, F::NONE, kUsual, F::VALUE1},
        // Lands when the draw is above value2 %.
        {"B_Active_211088_A", "B_Provocation", F::VALUE1, F::SKILL_LEVEL, kSeconds, F::NONE,
         EffectChance::PLAIN_ABOVE, F::VALUE2},
        {"B_Active_211088_B", "B_DeffenceUp", F::VALUE1, F::VALUE3, kSeconds, F::VALUE3},
        {"B_Active_211089", "B_ReflectDamage", F::VALUE2, F::SKILL_LEVEL, kSeconds, F::VALUE3},
        {"B_Active_211092", "B_Stun", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211094", "B_Bleeding", F::VALUE3, F::SKILL_LEVEL, kSeconds, F::NONE, kUsual, F::VALUE2},
        // Lasts until removed.
        {"B_Active_211095", "B_AttackUp", F::VALUE2, F::VALUE3, BuffEndBy::NONE, F::VALUE3},
        {"B_Active_211096", "B_Stun", F::VALUE3, kNoKey, kSeconds, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211097", "B_DeffenceUp"},
        {"B_Active_211098", "B_Paralysis", F::VALUE3, kNoKey, std::nullopt, F::NONE, kUsual, F::VALUE2},
        {"B_Active_211099", "B_Paralysis", F::VALUE2, kNoKey, std::nullopt, F::NONE, kUsual, F::VALUE1},
    };
    (void)kKind;
    // The span takes its length from the array, so a new row needs no count changed.
    return rows;
}

}  // namespace family211
