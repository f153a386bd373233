// The shared vocabulary of status effects: what an effect is (BuffDefine), whether it helps or harms
// (BuffType), whether like effects replace or stack (BuffOverlap), whether it runs out (BuffTimeKind),
// the battle moments that notify it (BuffTriggerType) and where a unit's permanent effects come from
// (PassiveSkillKind).
#pragma once

#include <optional>
#include <string_view>

// A forward declaration is enough, since this header only holds pointers to the unit.
class BattleUnitCtr;

// Both values are written out, so reordering the members changes neither.
enum class BuffTimeKind : int { LIMIT = 250001, PASSIVE = 250002 };

// Two pairs, each with a helping and a harming side. A kind names its side in its row: stun is a
// DEBUFF, while B_Dark, which halves accuracy, is a STATE_DOWN.
enum class BuffType : int { STATE_UP = 0, STATE_DOWN = 1, BUFF = 2, DEBUFF = 3 };

// DEBUFF and STATE_DOWN harm their holder; BUFF and STATE_UP help it.
constexpr bool IsHarmful(BuffType t) {
    // Both harming members count; a test for DEBUFF alone would miss B_Dark.
    return t == BuffType::DEBUFF || t == BuffType::STATE_DOWN;
}
constexpr bool IsHelpful(BuffType t) {
    // For the four declared members this is the exact opposite of IsHarmful. A number cast to
    // BuffType from outside that range makes both return false, so one should not be replaced by
    // the negation of the other.
    return t == BuffType::BUFF || t == BuffType::STATE_UP;
}

// Among the control kinds only the time bomb uses OVERLAP, so several bombs can tick on one
// holder; the others use RENEW, as do the equipment group effects.
enum class BuffOverlap : int { RENEW = 0, OVERLAP = 1 };

// Handlers receive the moment as an argument and filter on it themselves. One that takes a damage
// figure must hand it back unchanged for moments it does not care about, as B_Stigma does, because
// its return value is the damage.
enum class BuffTriggerType : int {
    // The group equipment effects that cure, shorten or absorb debuffs react at this moment. Most
    // of them also look at the effect passed along with it. Being 0, it is also what a
    // zero-initialised trigger holds.
    BUFF_ADD_IMMEDIATELY = 0,
    BUFF_ADD_TARGET = 1,
    NORMAL_ATTACK_BEGIN = 2,
    SKILL_ACTIVE_BEGIN = 3,
    SKILL_ACTIVE_END = 4,
    // B_EQ_AddDamage raises the damage here when the defender carries a debuff of its group.
    ATTACK_ON_ENEMY = 5,
    // B_Stigma raises the damage here: with buff_value1 at 30, a hit of 200 becomes 260.
    DEFFENCE_ON_ENEMY = 6,
    DEFFENCE_ON_ENEMY_ALLY = 7,
    ON_DAMAGE_PER_ATTACK = 8,
    ON_DAMAGE = 9,
    ON_HEAL = 10,
    // Handlers that use it also get the wave number, and B_EQ_AddDamage and B_EQ_Boost show their
    // message only when that is 1.
    WAVE_START = 11,
    ENCHANT_RATIO_UP = 12,
    ON_EVASION = 13,
    BOSS_STUN_RATIO_CHANGE = 14,
    TURN_END = 15,
};

enum class PassiveSkillKind : int { NORMAL = 0, EQUIP = 1, TEAM = 2 };

// Every define with its value; the member name is also the name of the effect's icon sprite.
#define BUFF_DEFINES(X)                       \
    X(BERSERK, 261127)                        \
    X(BERSERK_2, 262127)                      \
    X(BERSERK_3, 263127)                      \
    X(ATTACK_UP, 291001)                      \
    X(DEFFENCE_UP, 291002)                    \
    X(CRITICAL_RATIO_UP, 291003)              \
    X(SPEED_UP, 291004)                       \
    X(BARRIER, 291005)                        \
    X(PROTECT_DEBUFF, 291007)                 \
    X(HEAL_OVER_TIME, 291008)                 \
    X(REFLECT_DAMAGE, 291009)                 \
    X(ENDURANCE, 291010)                      \
    X(INVINCIBLE, 291011)                     \
    X(COUNTERATTACK, 291012)                  \
    X(STEALTH, 291014)                        \
    X(ESCORT, 291015)                         \
    X(VAMPIRE_MARK, 291016)                   \
    X(PROVOCATION, 291017)                    \
    X(PANIC, 291018)                          \
    X(POISON, 291019)                         \
    X(SILENCE, 291020)                        \
    X(STUN, 291021)                           \
    X(BLEEDING, 291022)                       \
    X(BLIND, 291023)                          \
    X(OBLIVION, 291024)                       \
    X(HEALING_IMPOSSIBLE, 291025)             \
    X(SLEEP, 291026)                          \
    X(FREEZING, 291027)                       \
    X(DEEP_WOUND, 291028)                     \
    X(FIRE, 291029)                           \
    X(BUFF_BLOCK, 291030)                     \
    X(STIGMA, 291031)                         \
    X(TIME_BOME, 291032)                      \
    X(ATTACK_DOWN, 291033)                    \
    X(DEFFENCE_DOWN, 291034)                  \
    X(CRITICAL_RATIO_DOWN, 291035)            \
    X(SPEED_DOWN, 291036)                     \
    X(RUNAWAY, 291037)                        \
    X(RAGE, 291038)                           \
    X(SELF_DAMAGE, 291039)                    \
    X(ACCURACY_DOWN, 291040)                  \
    X(ACCURACY_UP, 291041)                    \
    X(ACCURACY_UP_AND_EVASION_UP, 291042)     \
    X(ADD_DAMAGE, 291043)                     \
    X(ALL_DEFFENCE_DOWN, 291044)              \
    X(ALL_DEFFENCE_UP, 291045)                \
    X(ATTACK_AND_CRITICAL_UP, 291046)         \
    X(ATTACK_AND_DEFFENCE_UP, 291047)         \
    X(ATTACK_AND_EVASION_UP, 291048)          \
    X(ATTACK_AND_M_DEFFENCE_UP, 291049)       \
    X(AUTO_RECOVERY, 291050)                  \
    X(COOL_TIME_REDUCE_BY_KILL, 291051)       \
    X(COOL_TIME_REDUCE_BY_START, 291052)      \
    X(CRITICAL_DAMAGE_UP, 291053)             \
    X(DARK, 291054)                           \
    X(DEAD_TRIGGER, 291055)                   \
    X(DEBUFF_CANCEL_ON_TIME, 291056)          \
    X(ENEMY_DEFENCE_REDUCE, 291057)           \
    X(ENEMY_M_DEFENCE_REDUCE, 291058)         \
    X(EVASION_DOWN, 291059)                   \
    X(EVASION_IMPOSSIBLE, 291060)             \
    X(EVASION_UP, 291061)                     \
    X(EXP_UP, 291062)                         \
    X(HEAL_WAVE_START, 291063)                \
    X(HP_AND_ACCURACY_UP, 291064)             \
    X(HP_AND_ATTACK_UP, 291065)               \
    X(HP_AND_DEFFENCE_UP, 291066)             \
    X(HP_AND_EVASION_UP, 291067)              \
    X(HP_AND_M_DEFFENCE_UP, 291068)           \
    X(HP_UP, 291069)                          \
    X(MAGIC_DEFFENCE_DOWN, 291070)            \
    X(MAGIC_DEFFENCE_UP, 291071)              \
    X(PARALYSIS, 291072)                      \
    X(PREVENTION_CRITICAL, 291073)            \
    X(PROTECT_STAT_DOWN, 291074)              \
    X(SACRIFICE, 291075)                      \
    X(SHIELD, 291076)                         \
    X(DAMAGE_DOWN, 291077)                    \
    X(DAMAGE_DOWN_PHYSICAL, 291078)           \
    X(DAMAGE_DOWN_MAGIC, 291079)              \
    X(DAMAGE_HALF_CUT, 291080)                \
    X(DAMAGE_HALF_CUT_PHYSICAL, 291081)       \
    X(DAMAGE_HALF_CUT_MAGIC, 291082)          \
    X(DAMAGE_NEUTRALIZE_PHYSICAL, 291083)     \
    X(DAMAGE_NEUTRALIZE_MAGIC, 291084)        \
    X(EQ_ABSORPTION_ATTACK, 291085)           \
    X(EQ_ABSORPTION_BIND, 291086)             \
    X(EQ_ABSORPTION_DEFFENCE, 291087)         \
    X(EQ_ABSORPTION_INFECTION, 291088)        \
    X(EQ_ABSORPTION_REPRESSION, 291089)       \
    X(EQ_ADD_DAMAGE_ATTACK, 291090)           \
    X(EQ_ADD_DAMAGE_BIND, 291091)             \
    X(EQ_ADD_DAMAGE_DEFFENCE, 291092)         \
    X(EQ_ADD_DAMAGE_INFECTION, 291093)        \
    X(EQ_ADD_DAMAGE_REPRESSION, 291094)       \
    X(EQ_BOOST_ATTACK, 291095)                \
    X(EQ_BOOST_BIND, 291096)                  \
    X(EQ_BOOST_DEFFENCE, 291097)              \
    X(EQ_BOOST_INFECTION, 291098)             \
    X(EQ_BOOST_REPRESSION, 291099)            \
    X(EQ_BRACELET_SYLPHID, 291100)            \
    X(EQ_BREATH_OF_LIFE, 291101)              \
    X(EQ_CHARM_OF_GOD, 291102)                \
    X(EQ_CURSED_CONTRACT, 291103)             \
    X(EQ_DAGGER_OF_GOD, 291104)               \
    X(EQ_EFFECT_DOWN_ATTACK, 291105)          \
    X(EQ_EFFECT_DOWN_BIND, 291106)            \
    X(EQ_EFFECT_DOWN_DEFFENCE, 291107)        \
    X(EQ_EFFECT_DOWN_INFECTION, 291108)       \
    X(EQ_EFFECT_DOWN_REPRESSION, 291109)      \
    X(EQ_EFFECT_UP_ATTACK, 291110)            \
    X(EQ_EFFECT_UP_BIND, 291111)              \
    X(EQ_EFFECT_UP_DEFFENCE, 291112)          \
    X(EQ_EFFECT_UP_INFECTION, 291113)         \
    X(EQ_EFFECT_UP_REPRESSION, 291114)        \
    X(EQ_ENCHANT_RATIO_UP_ATTACK, 291115)     \
    X(EQ_ENCHANT_RATIO_UP_BIND, 291116)       \
    X(EQ_ENCHANT_RATIO_UP_INFECTION, 291117)  \
    X(EQ_ENCHANT_RATIO_UP_DEFFENCE, 291118)   \
    X(EQ_ENCHANT_RATIO_UP_REPRESSION, 291119) \
    X(EQ_EYE_OF_MEDUSA, 291120)               \
    X(EQ_FLAG_OF_SAINTESS, 291121)            \
    X(EQ_FRUIT_OF_YOUTH, 291122)              \
    X(EQ_GLADIATOR_TOKEN, 291123)             \
    X(EQ_GLEIPNIR, 291124)                    \
    X(EQ_GOLD_FEATHER_PEN, 291125)            \
    X(EQ_HELMET_OF_GLADIATOR, 291126)         \
    X(EQ_HOLY_GRAIL_OF_BLOOD, 291127)         \
    X(EQ_LIMIT_RESISTANCE_ATTACK, 291128)     \
    X(EQ_LIMIT_RESISTANCE_BIND, 291129)       \
    X(EQ_LIMIT_RESISTANCE_DEFENCE, 291130)    \
    X(EQ_LIMIT_RESISTANCE_INFECTION, 291131)  \
    X(EQ_LIMIT_RESISTANCE_REPRESSION, 291132) \
    X(EQ_MAGICAL_ROULETTE, 291133)            \
    X(EQ_MERMAID_TEAR, 291134)                \
    X(EQ_NATURAL_HEALING_ATTACK, 291135)      \
    X(EQ_NATURAL_HEALING_BIND, 291136)        \
    X(EQ_NATURAL_HEALING_DEFENSE, 291137)     \
    X(EQ_NATURAL_HEALING_INFECTION, 291138)   \
    X(EQ_NATURAL_HEALING_REPRESSION, 291139)  \
    X(EQ_OLD_BRONZE_SHIELD, 291140)           \
    X(EQ_OLD_POCKET_WATCH, 291141)            \
    X(EQ_QROUSE_FEATHER, 291142)              \
    X(EQ_RESISTANCE_ATTACK, 291143)           \
    X(EQ_RESISTANCE_BIND, 291144)             \
    X(EQ_RESISTANCE_DEFFENCE, 291145)         \
    X(EQ_RESISTANCE_INFECTION, 291146)        \
    X(EQ_RESISTANCE_REPRESSION, 291147)       \
    X(EQ_ROAR_IN_BOTTLE, 291148)              \
    X(EQ_RUNNING_BACK_SHOES, 291149)          \
    X(EQ_SNAIL_PENDANT, 291150)               \
    X(EQ_WARRIORS_CLOAK, 291151)              \
    X(EQ_WING_BOOTS, 291152)                  \
    X(TEAM_BUFF, 291153)                      \
    X(BOSS_BUFF, 291154)

// Each entry of the list becomes one enumerator with an explicit value, so the order of the list
// does not affect the numbers. The values have gaps, such as 291006 and 291013, and a cast from
// int is not checked against them. A repeated name fails to compile; a repeated value does not,
// and BuffDefineName would then return the first name listed for it.
enum class BuffDefine : int {
#define X(name, value) name = value,
    // The list takes the macro to apply as its argument. BuffTypes.cpp expands the same list with
    // another X to build its name table, which is why X is undefined again right after use.
    BUFF_DEFINES(X)
#undef X
};

// The member name of a define ("STUN"); "" for a value that is no define.
std::string_view BuffDefineName(BuffDefine define);
// The define of a member name; none for a name that is no define.
std::optional<BuffDefine> BuffDefineFromName(std::string_view name);
constexpr int ToInt(BuffDefine d) {
    // Gives the number itself, which the equipment effects use as the icon name when a define has
    // no name.
    return static_cast<int>(d);
}

// The one record trigger overload that takes its arguments packed; nothing in the battle builds it.
struct BuffTriggerInfo {
    // There is no value for "not set": a record whose Type is left alone reads as an effect just
    // being added.
    BuffTriggerType Type = BuffTriggerType::BUFF_ADD_IMMEDIATELY;
    // The unit pointers are plain and not owned, so destroying the record leaves the units alone.
    // Null stands for a unit that was not given.
    BattleUnitCtr* Unit1 = nullptr;
    BattleUnitCtr* Unit2 = nullptr;
    BattleUnitCtr* Unit3 = nullptr;
    // The struct has only public members with defaults, so a designated initialiser may name just
    // the fields it needs, in declared order; the numbers left out are 0.
    float Value1 = 0;
    float Value2 = 0;
    int IntValue = 0;
};
