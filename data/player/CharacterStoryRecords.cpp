/*
 * Builds a player's episode record from one row and sets its shown name by translating the stored
 * _tk text.
 */
#include "data/player/CharacterStoryRecords.h"

#include "data/TextTranslator.h"
#include "data/master/MasterDate.h"

p_character_story::p_character_story(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      unit_story_id(row.Int("unit_story_id")),
      unit_story_main_name(row.Text("unit_story_main_name")),
      unit_id(row.Int("unit_id")),
      area_id(row.Int("area_id")),
      unit_story_reward(row.Int("unit_story_reward")),
      unit_story_reward_count(row.Int("unit_story_reward_count")),
      condition_unit_level(row.Int("condition_unit_level")),
      condition_unit_affinity(row.Int("condition_unit_affinity")),
      unit_story_dialogue(row.Int("unit_story_dialogue")),
      unit_story_name_tk(row.Text("unit_story_name_tk")),
      isreward(row.Int("isreward")),
      get_date(ReadDate(row, "get_date")) {
    // Replaces the name just read from the row, so it has to run after unit_story_name_tk is set.
    ChangeTextLanguage();
}

// Reads the _tk text and leaves it unchanged, so it can be called again after each language
// change.
void p_character_story::ChangeTextLanguage() {
    unit_story_main_name = TextTranslator::GetText(unit_story_name_tk);
}
