// Unit master rows: the unit itself, its growth tables, links, pieces, pledges, affinity, voices and
// collection-book teams. Each is built from one document row through the row reader; display texts come
// in pairs (`name`, `name_tk`) and ChangeTextLanguage rewrites the display text from its key.
#pragma once

#include <array>
#include <string>

#include "boot/RowReader.h"

// The numbers are those of the master data: r_link casts a row's ids straight to this type, so
// renumbering a value would change which stat a row selects. They are not contiguous (1009 is
// unused), so they cannot serve as array indexes without a mapping.
enum class StatType : int {
    HP = 1000,
    ATTACK = 1001,
    DEFENCE = 1002,
    MAGIC_DEFENCE = 1003,
    ATTACK_SPEED = 1004,
    ACCURAY = 1005,
    DODGE = 1006,
    CRITICAL = 1007,
    CRITICAL_DAMAGE = 1008,
    // Each _P value is its plain counterpart plus 10, as ATTACK 1001 and ATTACK_P 1011. Only the
    // first four stats have one; the rest, such as DODGE, do not.
    HP_P = 1010,
    ATTACK_P = 1011,
    DEFENCE_P = 1012,
    MAGIC_DEFENCE_P = 1013,
};

// Also read from the rows, so the values are fixed by the data. NEUTRAL is 0 and therefore matches
// a zero-initialised field.
enum class UnitAttribute : int { NEUTRAL = 0, EARTH = 130101, WATER = 130102, WIND = 130103 };

// Matches the "voice_type" column of the voice rows. The numbering has gaps, for instance at 6, 8
// and 10, so looping from the first value to the last would pass through numbers with no name.
enum class VoiceType : int {
    GACHA = 1,
    DIE = 2,
    SKILL_1 = 3,
    SKILL_2 = 4,
    MY_TURN = 5,
    BATTLE_VICTORY = 7,
    TITLE = 9,
    NORMAL = 11,
    SUPPLY_START = 13,
    SUPPLTY_COMPLETE = 14,
    MYROOM_TOUCH = 15,
    CAVALIER_RESULT = 16,
    GROWTH = 17,
    SETTING = 20,
    SKILL_3 = 24,
    CAVALIER_ADD = 25,
    SHELTER = 26,
    HIT = 27,
};

// One unit as the master data describes it. Every field has a default, so a default-built unit
// holds zeros, empty texts and the NEUTRAL attribute.
struct r_unit {
    int unit_id = 0;
    rows::SharedText name;
    int origin_id = 0;
    int weapon_type = 0;
    int weapon_id = 0;
    int shoot_count = 0;
    UnitAttribute attribute = UnitAttribute::NEUTRAL;
    int branch = 0;
    int rare_type = 0;
    // Has no column of its own: a load sets it from the row's rare_type, and CopyOf() resets it
    // from the source's current one. An ordinary copy preserves it.
    int birth_rare_type = 0;
    int surge_enhance_type = 0;
    int attack_type = 0;
    int attack = 0;
    int defence = 0;
    int magic_defence = 0;
    int hp = 0;
    int speed = 0;
    int critical = 0;
    int critical_damage = 0;
    int dodge = 0;
    int accuracy = 0;
    int effect_accuracy = 0;
    int effect_immunity = 0;
    int passive_skill_1_id = 0;
    int passive_skill_2_id = 0;
    int passive_skill_3_id = 0;
    int skill_1_id = 0;
    int skill_2_id = 0;
    int skill_3_id = 0;
    int npc_reward_id = 0;
    // Held in per cent although it is a float: 30 means 30 per cent, so it needs dividing by 100
    // before use as a fraction.
    float npc_reward_probability = 0;
    int is_boss = 0;
    int premium_drawing = 0;
    int normal_drawing = 0;
    int age = 0;
    float height = 0;
    float weight = 0;
    rows::SharedText story;
    int personality = 0;
    rows::SharedText name_tk;
    rows::SharedText story_tk;
    int spine_id = 0;

    r_unit() = default;
    explicit r_unit(const rows::Row& row);
    // A working copy of a unit: every field copied, except that the birth rarity is the source's
    // current rarity. A named operation, so that ordinary copies (containers) stay exact.
    static r_unit CopyOf(const r_unit& source);
    void ChangeTextLanguage();
};

namespace Model {
using ::r_unit;
}

struct r_unit_enhance {
    int enhance_lv = 0;
    // A plain int, not a StatType, so comparing it with a StatType value takes a cast.
    int stat_type = 0;
    int need_exp = 0;
    float stat_up = 0;
    int basic_drink_cost = 0;
    int super_drink_cost = 0;

    r_unit_enhance() = default;
    explicit r_unit_enhance(const rows::Row& row);
};

// Growth rates are stored as factors: the document's percentages times 0.01.
struct r_unit_growth_rate {
    int rare = 0;
    float attack = 0;
    float defence = 0;
    float magic_defence = 0;
    float hp = 0;

    r_unit_growth_rate() = default;
    explicit r_unit_growth_rate(const rows::Row& row);
};

struct r_unit_limitbreak {
    int branch = 0;
    int rare = 0;
    int limitbreak_lv = 0;
    int need_piece1_id = 0;
    int need_piece1_count = 0;
    int need_piece2_id = 0;
    int need_piece2_count = 0;
    float grow_rate_hp = 0;
    float grow_rate_atk = 0;
    float grow_rate_def = 0;
    float grow_rate_mdef = 0;
    int maxlv = 0;

    r_unit_limitbreak() = default;
    explicit r_unit_limitbreak(const rows::Row& row);
};

// Costs and stats of one unit's link. link_stats[i] and link_stat_values[i] describe the same
// stat, so the two arrays have to be read, sorted or filtered together. In a default-built link
// the stats are 0, which is no named StatType.
struct r_link {
    int unit_id = 0;
    int cost_1_id = 0;
    int cost_1_count = 0;
    int cost_2_id = 0;
    int cost_2_count = 0;
    std::array<StatType, 3> link_stats{};     // "stat1_id".."stat3_id"
    std::array<float, 3> link_stat_values{};  // "stat1_value".."stat3_value"

    r_link() = default;
    explicit r_link(const rows::Row& row);
};

struct r_piece {
    int piece_id = 0;
    int unit_id = 0;
    rows::SharedText name;
    int need_piece = 0;
    rows::SharedText name_tk;

    r_piece() = default;
    explicit r_piece(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_cavalier {
    int unit_id = 0;
    rows::SharedText unit_name;
    // Unlike the fields of r_unit_growth_rate, the growth values here are not converted to factors
    // on load.
    float attack_grow = 0;
    float defence_grow = 0;
    float magic_defence_grow = 0;  // the server spells the key "magin_defence_grow"
    float hp_grow = 0;
    int dialogue_before = 0;
    int dialogue_after = 0;
    rows::SharedText unit_name_tk;

    r_cavalier() = default;
    explicit r_cavalier(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_unit_affinity {
    int affinity_level = 0;
    int affinity_exp = 0;

    r_unit_affinity() = default;
    explicit r_unit_affinity(const rows::Row& row);
};

struct r_voice {
    int unit_id = 0;
    // The default is GACHA because the enum has no zero value; on a default-built row it does not
    // mean that a voice type was read.
    VoiceType voice_type = VoiceType::GACHA;
    int voice_id = 0;
    int image_id = 0;
    int motion = 0;
    rows::SharedText voice_text;
    rows::SharedText voice_text_tk;

    r_voice() = default;
    explicit r_voice(const rows::Row& row);
    void ChangeTextLanguage();
};

// A team with its members, rewards and buffs. The three reward arrays run in parallel, as do the
// two buff arrays: index 1 holds "reward2", its count and its level. All slots exist whatever the
// row holds, so the array size is not the number of slots in use.
struct r_team {
    int team_id = 0;
    rows::SharedText team_name;
    std::array<int, 4> team_units{};          // "unit1".."unit4"
    std::array<int, 5> team_rewards{};        // "reward1".."reward5"
    std::array<int, 5> team_reward_counts{};  // "reward1_count"..
    std::array<int, 5> team_reward_levels{};  // "reward1_lv"..
    std::array<int, 3> team_buffs{};          // "buff1".."buff3"
    std::array<int, 3> team_buff_values{};    // "buff1_val"..
    rows::SharedText team_name_tk;

    r_team() = default;
    explicit r_team(const rows::Row& row);
    void ChangeTextLanguage();
};
