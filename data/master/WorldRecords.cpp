/*
 * Turns document rows into the world records: continents, stations, areas, quests, dungeons,
 * fields, stories, dialogues and their rewards. Each constructor reads its fields by column name,
 * and no field is computed from another, so the order of the initialisers carries no meaning.
 * Records with a `_tk` key keep it beside the display text, and ChangeTextLanguage() passes both
 * to the translator to refresh the text. Most records show the document's own text until that
 * call; r_character_story makes it while being built. Ids such as station_id and continent_id are
 * stored as plain numbers and are not checked against the other tables here.
 */
#include "data/master/WorldRecords.h"

#include "data/TextTranslator.h"
#include "data/master/RowFields.h"

r_continent::r_continent(const rows::Row& r)
    : continent_id(r.Int("continent_id")),
      continent_name(r.PooledText("continent_name")),
      is_open(r.Int("is_open")),
      continent_name_tk(r.PooledText("continent_name_tk")) {}

// The key is kept in its own field, so the name can be looked up again at each later change of
// language.
void r_continent::ChangeTextLanguage() {
    TextTranslator::GetText(continent_name_tk, continent_name);
}

// The row carries its continent's id, so a station can be matched to its continent without a list
// of stations on the continent's side.
r_station::r_station(const rows::Row& r)
    : station_id(r.Int("station_id")),
      station_name(r.PooledText("station_name")),
      continent_id(r.Int("continent_id")),
      is_open(r.Int("is_open")),
      dialogue_id(r.Int("dialogue_id")),
      station_name_tk(r.PooledText("station_name_tk")) {}

void r_station::ChangeTextLanguage() {
    TextTranslator::GetText(station_name_tk, station_name);
}

// Holds both station_id and continent_id, so neither needs a look-up through the station. The
// twelve rewards are separate fields, not an array: code that goes through them has to name each
// one, and a thirteenth would need new fields as well as new columns. Probabilities are read with
// Int(), which takes whole numbers only, where r_dungeon reads its own with Float(). The gold and
// experience fields drop the "get_" prefix of their columns: gold_min comes from "get_gold_min"
// and unit_exp from "get_unit_exp".
r_area::r_area(const rows::Row& r)
    : area_id(r.Int("area_id")),
      station_id(r.Int("station_id")),
      continent_id(r.Int("continent_id")),
      area_name(r.PooledText("area_name")),
      is_boss(r.Int("is_boss")),
      area_type(master::Enum<AreaType>(r, "area_type")),
      quest_id(r.Int("quest_id")),
      image_id(r.Int("image_id")),
      sound_id(r.Int("sound_id")),
      need_capsule(r.Int("need_capsule")),
      need_rank(r.Int("need_rank")),
      clear_reward_type(r.Int("clear_reward_type")),
      clear_reward_count(r.Int("clear_reward_count")),
      mission1(r.Int("mission1")),
      mission2(r.Int("mission2")),
      mission3(r.Int("mission3")),
      reward1_id(r.Int("reward1_id")),
      reward1_amount(r.Int("reward1_amount")),
      reward1_probability(r.Int("reward1_probability")),
      reward2_id(r.Int("reward2_id")),
      reward2_amount(r.Int("reward2_amount")),
      reward2_probability(r.Int("reward2_probability")),
      reward3_id(r.Int("reward3_id")),
      reward3_amount(r.Int("reward3_amount")),
      reward3_probability(r.Int("reward3_probability")),
      reward4_id(r.Int("reward4_id")),
      reward4_amount(r.Int("reward4_amount")),
      reward4_probability(r.Int("reward4_probability")),
      reward5_id(r.Int("reward5_id")),
      reward5_amount(r.Int("reward5_amount")),
      reward5_probability(r.Int("reward5_probability")),
      reward6_id(r.Int("reward6_id")),
      reward6_amount(r.Int("reward6_amount")),
      reward6_probability(r.Int("reward6_probability")),
      reward7_id(r.Int("reward7_id")),
      reward7_amount(r.Int("reward7_amount")),
      reward7_probability(r.Int("reward7_probability")),
      reward8_id(r.Int("reward8_id")),
      reward8_amount(r.Int("reward8_amount")),
      reward8_probability(r.Int("reward8_probability")),
      reward9_id(r.Int("reward9_id")),
      reward9_amount(r.Int("reward9_amount")),
      reward9_probability(r.Int("reward9_probability")),
      reward10_id(r.Int("reward10_id")),
      reward10_amount(r.Int("reward10_amount")),
      reward10_probability(r.Int("reward10_probability")),
      reward11_id(r.Int("reward11_id")),
      reward11_amount(r.Int("reward11_amount")),
      reward11_probability(r.Int("reward11_probability")),
      reward12_id(r.Int("reward12_id")),
      reward12_amount(r.Int("reward12_amount")),
      reward12_probability(r.Int("reward12_probability")),
      gold_min(r.Int("get_gold_min")),
      gold_max(r.Int("get_gold_max")),
      user_exp(r.Int("get_user_exp")),
      unit_exp(r.Int("get_unit_exp")),
      unit_lv_min(r.Int("unit_lv_min")),
      unit_lv_max(r.Int("unit_lv_max")),
      start_dialogue(r.Int("start_dialogue")),
      end_dialogue(r.Int("end_dialogue")),
      boss_dialogue(r.Int("boss_dialogue")),
      area_name_tk(r.PooledText("area_name_tk")) {}

void r_area::ChangeTextLanguage() {
    TextTranslator::GetText(area_name_tk, area_name);
}

// Each weekday is a separate number from its own column, starting with Monday, so a weekday index
// that starts on Sunday has to be mapped before choosing a field. The two times go through
// ReadDate() instead of being kept as text. Nothing here compares open_time with close_time, so
// their order is whatever the document gives.
r_quest::r_quest(const rows::Row& r)
    : quest_id(r.Int("quest_id")),
      quest_name(r.PooledText("quest_name")),
      quest_type(r.Int("quest_type")),
      mon(r.Int("mon")),
      tue(r.Int("tue")),
      wed(r.Int("wed")),
      thu(r.Int("thu")),
      fri(r.Int("fri")),
      sat(r.Int("sat")),
      sun(r.Int("sun")),
      open_time(ReadDate(r, "open_time")),
      close_time(ReadDate(r, "close_time")),
      unit_id(r.Int("unit_id")),
      station_id(r.Int("station_id")),
      continent_id(r.Int("continent_id")),
      quest_name_tk(r.PooledText("quest_name_tk")) {}

void r_quest::ChangeTextLanguage() {
    TextTranslator::GetText(quest_name_tk, quest_name);
}

// The three values are stored without interpretation; which of them matter for a given mission is
// not decided here.
r_area_mission::r_area_mission(const rows::Row& r)
    : mission_id(r.Int("mission_id")),
      comment(r.PooledText("comment")),
      value1(r.Int("value1")),
      value2(r.Int("value2")),
      value3(r.Int("value3")),
      reward_id(r.Int("reward_id")),
      reward_count(r.Int("reward_count")),
      comment_tk(r.PooledText("comment_tk")) {}

// comment is the display text in this record, and comment_tk the key it is refreshed from.
void r_area_mission::ChangeTextLanguage() {
    TextTranslator::GetText(comment_tk, comment);
}

// One step of a dialogue, with its place given by order_number; the constructor does no sorting,
// so rows sharing a dialogue_id have to be ordered by whoever plays them. The three characters
// have the same seven fields each, so a change to one set normally has to be repeated in the other
// two. The title, teller and content have no `_tk` key read beside them, and this record defines
// no ChangeTextLanguage() here: the texts stay as the document gives them.
r_dialogue::r_dialogue(const rows::Row& r)
    : dialogue_id(r.Int("dialogue_id")),
      continent_id(r.Int("continent_id")),
      area_id(r.Int("area_id")),
      type(r.Int("type")),
      title(r.PooledText("title")),
      order_number(r.Int("order_number")),
      background_id(r.Int("background_id")),
      bgm_id(r.Int("bgm_id")),
      effect_id1(r.Int("effect_id1")),
      effect_sound1(r.Int("effect_sound1")),
      effect_id2(r.Int("effect_id2")),
      effect_sound2(r.Int("effect_sound2")),
      teller(r.PooledText("teller")),
      character1_id(r.Int("character1_id")),
      character1_state(r.Int("character1_state")),
      character1_reverse(r.Int("character1_reverse")),
      character1_emotion_id(r.Int("character1_emotion_id")),
      character1_emotion_reverse(r.Int("character1_emotion_reverse")),
      character1_effect_id(r.Int("character1_effect_id")),
      character1_effect_sound(r.Int("character1_effect_sound")),
      character2_id(r.Int("character2_id")),
      character2_state(r.Int("character2_state")),
      character2_reverse(r.Int("character2_reverse")),
      character2_emotion_id(r.Int("character2_emotion_id")),
      character2_emotion_reverse(r.Int("character2_emotion_reverse")),
      character2_effect_id(r.Int("character2_effect_id")),
      character2_effect_sound(r.Int("character2_effect_sound")),
      character3_id(r.Int("character3_id")),
      character3_state(r.Int("character3_state")),
      character3_reverse(r.Int("character3_reverse")),
      character3_emotion_id(r.Int("character3_emotion_id")),
      character3_emotion_reverse(r.Int("character3_emotion_reverse")),
      character3_effect_id(r.Int("character3_effect_id")),
      character3_effect_sound(r.Int("character3_effect_sound")),
      dialogue_content(r.PooledText("dialogue_content")) {}

// Reads the same columns as r_sub_story except for battle_area_id, which only the sub story has.
r_main_story::r_main_story(const rows::Row& r)
    : story_id(r.Int("story_id")),
      continent_id(r.Int("continent_id")),
      story_name(r.PooledText("story_name")),
      back_image_id(r.Int("back_image_id")),
      area_id(r.Int("area_id")),
      story_name_tk(r.PooledText("story_name_tk")) {}

void r_main_story::ChangeTextLanguage() {
    TextTranslator::GetText(story_name_tk, story_name);
}

// battle_area_id is read apart from area_id, so the two may differ and one cannot stand in for the
// other.
r_sub_story::r_sub_story(const rows::Row& r)
    : story_id(r.Int("story_id")),
      continent_id(r.Int("continent_id")),
      story_name(r.PooledText("story_name")),
      back_image_id(r.Int("back_image_id")),
      area_id(r.Int("area_id")),
      battle_area_id(r.Int("battle_area_id")),
      story_name_tk(r.PooledText("story_name_tk")) {}

void r_sub_story::ChangeTextLanguage() {
    TextTranslator::GetText(story_name_tk, story_name);
}

// continent_type is filled from the column "continet_type". The string is what the row is searched
// by, so it has to match the document's spelling and not the field's.
r_star_reward::r_star_reward(const rows::Row& r)
    : continent_id(r.Int("continent_id")),
      continent_type(r.Int("continet_type")),
      reward_star_count(r.Int("reward_star_count")),
      reward_id(r.Int("reward_id")),
      reward_amount(r.Int("reward_amount")) {}

// field_npcs and field_npc_levels are parallel: "field_npc2" and "field_npc2_level" both land at
// index 1, so an entry removed from one has to be removed from the other. The stat ratios are
// stored as read, with no scaling: a 1.5 in the document is 1.5 here.
r_field::r_field(const rows::Row& r)
    : field_id(r.Int("field_id")),
      area_id(r.Int("area_id")),
      station_id(r.Int("station_id")),
      continent_id(r.Int("continent_id")),
      field_sound(r.Int("field_sound")),
      field_npcs(master::IntSlots<5>(r, "field_npc")),
      field_npc_levels(master::IntSlots<5>(r, "field_npc", "_level")),
      dialogue_id(r.Int("dialogue_id")),
      attack_stat_ratio(r.Float("attack_stat_ratio")),
      defence_stat_ratio(r.Float("defence_stat_ratio")),
      hp_stat_ratio(r.Float("hp_stat_ratio")),
      speed_stat_ratio(r.Float("speed_stat_ratio")),
      field_bg(r.Int("field_bg")) {}

// The display name is first read from "unit_story_main_name", while its key comes from
// "unit_story_name_tk", so the two column names do not differ by the suffix alone as they do in
// the other records.
r_character_story::r_character_story(const rows::Row& r)
    : unit_story_id(r.Int("unit_story_id")),
      unit_story_main_name(r.PooledText("unit_story_main_name")),
      unit_id(r.Int("unit_id")),
      area_id(r.Int("area_id")),
      unit_story_reward(r.Int("unit_story_reward")),
      unit_story_reward_count(r.Int("unit_story_reward_count")),
      condition_unit_level(r.Int("condition_unit_level")),
      condition_unit_affinity(r.Int("condition_unit_affinity")),
      unit_story_dialogue(r.Int("unit_story_dialogue")),
      unit_story_name_tk(r.PooledText("unit_story_name_tk")) {
    // Translates at once, which the other records here leave to a later call. It runs in the body,
    // after all members are initialised, because it needs the key already read. The translator is
    // therefore used during the load, and the texts it draws on have to be in place before these
    // rows are built.
    ChangeTextLanguage();
}

// Used by the constructor and again on a change of language, so it must rely on nothing but the
// record's own two fields.
void r_character_story::ChangeTextLanguage() {
    TextTranslator::GetText(unit_story_name_tk, unit_story_main_name);
}

// Close to r_area in shape but not interchangeable with it. The reward quantities are named count,
// from "reward1_count" onwards, where an area has amount, and the probabilities are read with
// Float(), so a fraction such as 0.5 is accepted here but refused for an area. The experience
// fields keep the "get_" prefix of their columns. Two texts have keys, the name and the clear tip.
r_dungeon::r_dungeon(const rows::Row& r)
    : dungeon_id(r.Int("dungeon_id")),
      station_id(r.Int("station_id")),
      continent_id(r.Int("continent_id")),
      dungeon_name(r.PooledText("dungeon_name")),
      quest_id(r.Int("quest_id")),
      is_boss(r.Int("is_boss")),
      difficulty(r.Int("difficulty")),
      dungeon_type(r.Int("dungeon_type")),
      image_id(r.Int("image_id")),
      sound_id(r.Int("sound_id")),
      need_capsule(r.Int("need_capsule")),
      need_rank(r.Int("need_rank")),
      clear_reward_type(r.Int("clear_reward_type")),
      clear_reward_count(r.Int("clear_reward_count")),
      reward1_id(r.Int("reward1_id")),
      reward1_count(r.Int("reward1_count")),
      reward1_probability(r.Float("reward1_probability")),
      reward2_id(r.Int("reward2_id")),
      reward2_count(r.Int("reward2_count")),
      reward2_probability(r.Float("reward2_probability")),
      reward3_id(r.Int("reward3_id")),
      reward3_count(r.Int("reward3_count")),
      reward3_probability(r.Float("reward3_probability")),
      reward4_id(r.Int("reward4_id")),
      reward4_count(r.Int("reward4_count")),
      reward4_probability(r.Float("reward4_probability")),
      reward5_id(r.Int("reward5_id")),
      reward5_count(r.Int("reward5_count")),
      reward5_probability(r.Float("reward5_probability")),
      reward6_id(r.Int("reward6_id")),
      reward6_count(r.Int("reward6_count")),
      reward6_probability(r.Float("reward6_probability")),
      reward7_id(r.Int("reward7_id")),
      reward7_count(r.Int("reward7_count")),
      reward7_probability(r.Float("reward7_probability")),
      reward8_id(r.Int("reward8_id")),
      reward8_count(r.Int("reward8_count")),
      reward8_probability(r.Float("reward8_probability")),
      reward9_id(r.Int("reward9_id")),
      reward9_count(r.Int("reward9_count")),
      reward9_probability(r.Float("reward9_probability")),
      reward10_id(r.Int("reward10_id")),
      reward10_count(r.Int("reward10_count")),
      reward10_probability(r.Float("reward10_probability")),
      reward11_id(r.Int("reward11_id")),
      reward11_count(r.Int("reward11_count")),
      reward11_probability(r.Float("reward11_probability")),
      reward12_id(r.Int("reward12_id")),
      reward12_count(r.Int("reward12_count")),
      reward12_probability(r.Float("reward12_probability")),
      get_user_exp(r.Int("get_user_exp")),
      get_unit_exp(r.Int("get_unit_exp")),
      unit_lv_min(r.Int("unit_lv_min")),
      unit_lv_max(r.Int("unit_lv_max")),
      clear_tip_text(r.PooledText("clear_tip_text")),
      dungeon_name_tk(r.PooledText("dungeon_name_tk")),
      clear_tip_text_tk(r.PooledText("clear_tip_text_tk")) {}

void r_dungeon::ChangeTextLanguage() {
    TextTranslator::GetText(dungeon_name_tk, dungeon_name);
    // The tip has its own key, so it is refreshed apart from the name; leaving it out would mix
    // two languages in one dungeon.
    TextTranslator::GetText(clear_tip_text_tk, clear_tip_text);
}

r_dungeon_drop_set::r_dungeon_drop_set(const rows::Row& r)
    : station_id(r.Int("station_id")), station_name(r.PooledText("station_name")) {
    // Goes through "drop_set1" to "drop_set3" in that order, so the kept ids stay in the
    // document's order.
    for (int value : master::IntSlots<3>(r, "drop_set")) {
        // Zero and negative ids count as empty slots and are skipped. Columns 5, 0 and 7 give a
        // list of 5 and 7, so an index in drop_sets is not the column number, and a row with no
        // positive id adds nothing to the list.
        if (value > 0) {
            drop_sets.push_back(value);
        }
    }
    // Stored even when it is zero, unlike the drop sets, so a reader has to test the value itself.
    drop_enchant = r.Int("drop_enchant");
}

// One row per area_type, with a number for each of the rarities 1 to 5 and one for parts. They are
// read as whole numbers, and nothing here checks their sum, so code drawing from them should not
// assume a fixed total.
r_area_reward_equip_rare_probability::r_area_reward_equip_rare_probability(const rows::Row& r)
    : area_type(r.Int("area_type")),
      name(r.PooledText("name")),
      rare1(r.Int("rare1")),
      rare2(r.Int("rare2")),
      rare3(r.Int("rare3")),
      rare4(r.Int("rare4")),
      rare5(r.Int("rare5")),
      parts(r.Int("parts")) {}
