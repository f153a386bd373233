// World-map, story and dungeon master rows: continents, stations, areas (stages), quests, area missions,
// dialogue lines, main and side stories, star rewards, battle fields, character stories, dungeons, drop
// sets and equipment rarity chances.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/MasterDate.h"

// ChangeTextLanguage takes no row, so the record itself has to supply the text to translate;
// continent_name_tk must stay in place after continent_name is filled. The same pairing of a text
// with a _tk member recurs in the other records here that declare the method.
struct r_continent {
    int continent_id = 0;
    rows::SharedText continent_name;
    int is_open = 0;
    rows::SharedText continent_name_tk;

    // A default-made record has id 0 and is_open 0, so it looks the same as a row that carries
    // zeros. The row constructor is explicit, so a Row does not turn into a record by accident in
    // a call.
    r_continent() = default;
    explicit r_continent(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_station {
    int station_id = 0;
    rows::SharedText station_name;
    int continent_id = 0;
    int is_open = 0;
    int dialogue_id = 0;
    rows::SharedText station_name_tk;

    r_station() = default;
    explicit r_station(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_area {
    // Any integer of the document is kept, named or not (8 and 9 have no name).
    enum class AreaType : int {
        // The underlying type is fixed to int, so casting an unnamed number such as 8 is well
        // defined and keeps the value. A switch over AreaType needs a path for numbers outside
        // this list, and the jump from 11 to 98 rules out using it as a dense array index.
        TUTORIAL = 0,
        STORY_NORMAL = 1,
        STORY_HARD = 2,
        STORY_VERY_HARD = 3,
        DAILY = 4,
        HIDDEN_SPACE = 5,
        DUNGEON = 6,
        SEARCH = 7,
        ARENA = 10,
        GUILDBOSS = 11,
        CHARACTER_STORY = 98,
    };

    int area_id = 0;
    int station_id = 0;
    // Kept beside station_id although r_station has a continent_id too, so an area can be matched
    // to its continent without finding the station first.
    int continent_id = 0;
    rows::SharedText area_name;
    int is_boss = 0;
    // TUTORIAL is also the value 0, so a default-made area reads as a tutorial stage until a row
    // has been read into it.
    AreaType area_type = AreaType::TUTORIAL;
    int quest_id = 0;
    int image_id = 0;
    int sound_id = 0;
    int need_capsule = 0;
    int need_rank = 0;
    int clear_reward_type = 0;
    int clear_reward_count = 0;
    int mission1 = 0;
    int mission2 = 0;
    int mission3 = 0;
    // Twelve numbered slots of id, amount and probability follow as separate members, not as an
    // array, so code that walks the slots has to name each one. The probabilities are whole
    // numbers here, while r_dungeon holds them as float.
    int reward1_id = 0;
    int reward1_amount = 0;
    int reward1_probability = 0;
    int reward2_id = 0;
    int reward2_amount = 0;
    int reward2_probability = 0;
    int reward3_id = 0;
    int reward3_amount = 0;
    int reward3_probability = 0;
    int reward4_id = 0;
    int reward4_amount = 0;
    int reward4_probability = 0;
    int reward5_id = 0;
    int reward5_amount = 0;
    int reward5_probability = 0;
    int reward6_id = 0;
    int reward6_amount = 0;
    int reward6_probability = 0;
    int reward7_id = 0;
    int reward7_amount = 0;
    int reward7_probability = 0;
    int reward8_id = 0;
    int reward8_amount = 0;
    int reward8_probability = 0;
    int reward9_id = 0;
    int reward9_amount = 0;
    int reward9_probability = 0;
    int reward10_id = 0;
    int reward10_amount = 0;
    int reward10_probability = 0;
    int reward11_id = 0;
    int reward11_amount = 0;
    int reward11_probability = 0;
    int reward12_id = 0;
    int reward12_amount = 0;
    int reward12_probability = 0;
    // The four members from here to unit_exp drop the "get_" of their row keys. r_dungeon keeps
    // the prefix in get_user_exp and get_unit_exp, so the two records name the same kind of value
    // differently.
    int gold_min = 0;  // "get_gold_min"
    int gold_max = 0;  // "get_gold_max"
    int user_exp = 0;  // "get_user_exp"
    int unit_exp = 0;  // "get_unit_exp"
    int unit_lv_min = 0;
    int unit_lv_max = 0;
    int start_dialogue = 0;  // 0: no start dialogue
    int end_dialogue = 0;
    int boss_dialogue = 0;
    rows::SharedText area_name_tk;

    r_area() = default;
    explicit r_area(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_quest {
    int quest_id = 0;
    rows::SharedText quest_name;
    int quest_type = 0;
    // One int per weekday, starting with Monday. A weekday number counted from Sunday, as in
    // tm_wday, has to be shifted: Monday is 1 there but the first member here, and Sunday is 0
    // there but the last.
    int mon = 0;
    int tue = 0;
    int wed = 0;
    int thu = 0;
    int fri = 0;
    int sat = 0;
    int sun = 0;
    // The record declares no method that combines this span with the weekday members; a caller
    // that wants both conditions has to test both.
    engine::DateTime open_time;
    engine::DateTime close_time;
    int unit_id = 0;
    int station_id = 0;
    int continent_id = 0;
    rows::SharedText quest_name_tk;

    r_quest() = default;
    explicit r_quest(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_area_mission {
    int mission_id = 0;
    rows::SharedText comment;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    // A mission carries a single reward, an id with its count, unlike the numbered slots of
    // r_area.
    int reward_id = 0;
    int reward_count = 0;
    rows::SharedText comment_tk;

    r_area_mission() = default;
    explicit r_area_mission(const rows::Row& row);
    void ChangeTextLanguage();
};

// One line of a dialogue; the lines of a dialogue share dialogue_id and are ordered by order_number.
// Not re-translated: the nickname substitution of the holder rewrites teller and dialogue_content.
struct r_dialogue {
    // Not unique: a dialogue of five lines is five rows with this same id. A container keyed by
    // dialogue_id alone could keep just one of them, so lines have to be gathered by this id and
    // then put in order by order_number.
    int dialogue_id = 0;
    int continent_id = 0;
    int area_id = 0;
    int type = 0;
    rows::SharedText title;
    int order_number = 0;
    int background_id = 0;
    int bgm_id = 0;
    int effect_id1 = 0;
    int effect_sound1 = 0;
    int effect_id2 = 0;
    int effect_sound2 = 0;
    rows::SharedText teller;
    // Three character slots follow with the same seven members each, in the same order; a member
    // added to one slot is needed in the other two to keep them alike.
    int character1_id = 0;
    int character1_state = 0;
    int character1_reverse = 0;
    int character1_emotion_id = 0;
    int character1_emotion_reverse = 0;
    int character1_effect_id = 0;
    int character1_effect_sound = 0;
    int character2_id = 0;
    int character2_state = 0;
    int character2_reverse = 0;
    int character2_emotion_id = 0;
    int character2_emotion_reverse = 0;
    int character2_effect_id = 0;
    int character2_effect_sound = 0;
    int character3_id = 0;
    int character3_state = 0;
    int character3_reverse = 0;
    int character3_emotion_id = 0;
    int character3_emotion_reverse = 0;
    int character3_effect_id = 0;
    int character3_effect_sound = 0;
    rows::SharedText dialogue_content;

    r_dialogue() = default;
    explicit r_dialogue(const rows::Row& row);
};

struct r_main_story {
    int story_id = 0;
    int continent_id = 0;
    rows::SharedText story_name;
    int back_image_id = 0;
    int area_id = 0;
    rows::SharedText story_name_tk;

    r_main_story() = default;
    explicit r_main_story(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_sub_story {
    int story_id = 0;
    int continent_id = 0;
    rows::SharedText story_name;
    int back_image_id = 0;
    int area_id = 0;
    // A second area id beside area_id, which r_main_story does not have; the two are separate
    // values and must not be swapped.
    int battle_area_id = 0;
    rows::SharedText story_name_tk;

    r_sub_story() = default;
    explicit r_sub_story(const rows::Row& row);
    void ChangeTextLanguage();
};

// The player row p_star_reward repeats these five values and adds the owner and a state. It reads
// the type under the key "continent_type", so the key names of the two records cannot be shared.
struct r_star_reward {
    int continent_id = 0;
    int continent_type = 0;  // the server spells the key "continet_type"
    int reward_star_count = 0;
    int reward_id = 0;
    int reward_amount = 0;

    r_star_reward() = default;
    explicit r_star_reward(const rows::Row& row);
};

struct r_field {
    int field_id = 0;
    int area_id = 0;
    int station_id = 0;
    int continent_id = 0;
    int field_sound = 0;
    // Index 0 holds "field_npc1" and index 4 holds "field_npc5". The same index in
    // field_npc_levels belongs to the same npc, so the two arrays must be filtered or reordered
    // together.
    std::array<int, 5> field_npcs{};        // "field_npc1".."field_npc5"
    std::array<int, 5> field_npc_levels{};  // "field_npc1_level"..
    int dialogue_id = 0;
    // The four ratios start at 0, not 1, so a default-made field used as a multiplier would wipe
    // out the stat instead of leaving it unchanged.
    float attack_stat_ratio = 0;
    float defence_stat_ratio = 0;
    float hp_stat_ratio = 0;
    float speed_stat_ratio = 0;
    int field_bg = 0;

    r_field() = default;
    explicit r_field(const rows::Row& row);
};

// Translated as soon as it is built, with the texts known at that moment.
struct r_character_story {
    // p_character_story uses the same key and takes the episode number from its last decimal
    // digit: id 1203 gives 1203 % 10 = 3.
    int unit_story_id = 0;
    rows::SharedText unit_story_main_name;
    int unit_id = 0;
    int area_id = 0;
    int unit_story_reward = 0;
    int unit_story_reward_count = 0;
    int condition_unit_level = 0;
    int condition_unit_affinity = 0;
    int unit_story_dialogue = 0;
    rows::SharedText unit_story_name_tk;

    r_character_story() = default;
    explicit r_character_story(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_dungeon {
    int dungeon_id = 0;
    int station_id = 0;
    int continent_id = 0;
    rows::SharedText dungeon_name;
    int quest_id = 0;
    int is_boss = 0;
    int difficulty = 0;
    int dungeon_type = 0;
    int image_id = 0;
    int sound_id = 0;
    int need_capsule = 0;
    int need_rank = 0;
    int clear_reward_type = 0;
    int clear_reward_count = 0;
    int reward1_id = 0;
    int reward1_count = 0;
    // Float in all twelve slots, so a fraction such as 0.5 survives here; moving it into an int
    // member like those of r_area would cut it to 0.
    float reward1_probability = 0;
    int reward2_id = 0;
    int reward2_count = 0;
    float reward2_probability = 0;
    int reward3_id = 0;
    int reward3_count = 0;
    float reward3_probability = 0;
    int reward4_id = 0;
    int reward4_count = 0;
    float reward4_probability = 0;
    int reward5_id = 0;
    int reward5_count = 0;
    float reward5_probability = 0;
    int reward6_id = 0;
    int reward6_count = 0;
    float reward6_probability = 0;
    int reward7_id = 0;
    int reward7_count = 0;
    float reward7_probability = 0;
    int reward8_id = 0;
    int reward8_count = 0;
    float reward8_probability = 0;
    int reward9_id = 0;
    int reward9_count = 0;
    float reward9_probability = 0;
    int reward10_id = 0;
    int reward10_count = 0;
    float reward10_probability = 0;
    int reward11_id = 0;
    int reward11_count = 0;
    float reward11_probability = 0;
    int reward12_id = 0;
    int reward12_count = 0;
    float reward12_probability = 0;
    int get_user_exp = 0;
    int get_unit_exp = 0;
    int unit_lv_min = 0;
    int unit_lv_max = 0;
    // The second translated text of a dungeon: both this and dungeon_name have a _tk member, so a
    // language change concerns two pairs.
    rows::SharedText clear_tip_text;
    rows::SharedText dungeon_name_tk;
    rows::SharedText clear_tip_text_tk;

    r_dungeon() = default;
    explicit r_dungeon(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_dungeon_drop_set {
    int station_id = 0;
    // There is no _tk member and no ChangeTextLanguage here, so this name does not follow a
    // language change as r_station's can.
    rows::SharedText station_name;
    // Dropping the values that are not above 0 closes the gaps: 4, 0, 7 becomes {4, 7}. An index
    // therefore does not tell which key a value came from, and the vector can be empty.
    std::vector<int> drop_sets;  // "drop_set1".."drop_set3", only the values above 0
    int drop_enchant = 0;

    r_dungeon_drop_set() = default;
    explicit r_dungeon_drop_set(const rows::Row& row);
};

struct r_area_reward_equip_rare_probability {
    // A plain int, while r_area::area_type is an enum class, so comparing the two needs an
    // explicit cast.
    int area_type = 0;
    rows::SharedText name;
    int rare1 = 0;
    int rare2 = 0;
    int rare3 = 0;
    int rare4 = 0;
    int rare5 = 0;
    int parts = 0;

    r_area_reward_equip_rare_probability() = default;
    explicit r_area_reward_equip_rare_probability(const rows::Row& row);
};
