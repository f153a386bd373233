/*
 * Turns document rows into the unit records, one constructor per record, with each field pulled
 * from the row by a string key. Coded values become enums and numbered columns are gathered into
 * fixed arrays. A display text starts as the row's own text and is replaced when
 * ChangeTextLanguage() hands its `_tk` key and the display field to the translator. No constructor
 * here makes that call, so a freshly built record shows the document's text until somebody does.
 */
#include "data/master/UnitRecords.h"

#include "data/TextTranslator.h"
#include "data/master/RowFields.h"

using master::Enum;

// The row's one "rare_type" column fills both rare_type and birth_rare_type, so a freshly loaded
// unit has the two equal: a row with 3 gives 3 in both.
r_unit::r_unit(const rows::Row& r)
    : unit_id(r.Int("unit_id")),
      name(r.PooledText("name")),
      origin_id(r.Int("origin_id")),
      weapon_type(r.Int("weapon_type")),
      weapon_id(r.Int("weapon_id")),
      shoot_count(r.Int("shoot_count")),
      attribute(Enum<UnitAttribute>(r, "attribute")),
      branch(r.Int("branch")),
      rare_type(r.Int("rare_type")),
      birth_rare_type(r.Int("rare_type")),
      surge_enhance_type(r.Int("surge_enhance_type")),
      attack_type(r.Int("attack_type")),
      attack(r.Int("attack")),
      defence(r.Int("defence")),
      magic_defence(r.Int("magic_defence")),
      hp(r.Int("hp")),
      speed(r.Int("speed")),
      critical(r.Int("critical")),
      critical_damage(r.Int("critical_damage")),
      dodge(r.Int("dodge")),
      accuracy(r.Int("accuracy")),
      effect_accuracy(r.Int("effect_accuracy")),
      effect_immunity(r.Int("effect_immunity")),
      passive_skill_1_id(r.Int("passive_skill_1_id")),
      passive_skill_2_id(r.Int("passive_skill_2_id")),
      passive_skill_3_id(r.Int("passive_skill_3_id")),
      skill_1_id(r.Int("skill_1_id")),
      skill_2_id(r.Int("skill_2_id")),
      skill_3_id(r.Int("skill_3_id")),
      npc_reward_id(r.Int("npc_reward_id")),
      // A whole number in the document ("30" is 30 per cent); "0.3" is refused.
      npc_reward_probability(static_cast<float>(r.Int("npc_reward_probability"))),
      is_boss(r.Int("is_boss")),
      premium_drawing(r.Int("premium_drawing")),
      normal_drawing(r.Int("normal_drawing")),
      age(r.Int("age")),
      height(r.Float("height")),
      weight(r.Float("weight")),
      story(r.PooledText("story")),
      personality(r.Int("personality")),
      name_tk(r.PooledText("name_tk")),
      story_tk(r.PooledText("story_tk")),
      spine_id(r.Int("spine_id")) {}

r_unit r_unit::CopyOf(const r_unit& source) {
    r_unit copy = source;
    // The plain copy above carried over the source's birth rarity, so it is overwritten here. A
    // source with rare_type 5 and birth_rare_type 3 yields a copy with 5 in both, while the source
    // keeps its 3.
    copy.birth_rare_type = source.rare_type;
    return copy;
}

// A unit has two translated texts, and both have to be refreshed together or one would stay in the
// former language.
void r_unit::ChangeTextLanguage() {
    TextTranslator::GetText(name_tk, name);
    TextTranslator::GetText(story_tk, story);
}

r_unit_enhance::r_unit_enhance(const rows::Row& r)
    : enhance_lv(r.Int("enhance_lv")),
      stat_type(r.Int("stat_type")),
      need_exp(r.Int("need_exp")),
      stat_up(r.Float("stat_up")),
      basic_drink_cost(r.Int("basic_drink_cost")),
      super_drink_cost(r.Int("super_drink_cost")) {}

r_unit_growth_rate::r_unit_growth_rate(const rows::Row& r)
    : rare(r.Int("rare")),
      attack(r.Float("attack") * 0.01f),
      defence(r.Float("defence") * 0.01f),
      magic_defence(r.Float("magic_defence") * 0.01f),
      hp(r.Float("hp") * 0.01f) {}

// The grow_rate_ values are kept exactly as the document gives them, without the 0.01 factor
// r_unit_growth_rate applies: a 5 stays 5 here but would be 0.05 there.
r_unit_limitbreak::r_unit_limitbreak(const rows::Row& r)
    : branch(r.Int("branch")),
      rare(r.Int("rare")),
      limitbreak_lv(r.Int("limitbreak_lv")),
      need_piece1_id(r.Int("need_piece1_id")),
      need_piece1_count(r.Int("need_piece1_count")),
      need_piece2_id(r.Int("need_piece2_id")),
      need_piece2_count(r.Int("need_piece2_count")),
      grow_rate_hp(r.Float("grow_rate_hp")),
      grow_rate_atk(r.Float("grow_rate_atk")),
      grow_rate_def(r.Float("grow_rate_def")),
      grow_rate_mdef(r.Float("grow_rate_mdef")),
      maxlv(r.Int("maxlv")) {}

r_link::r_link(const rows::Row& r)
    : unit_id(r.Int("unit_id")),
      cost_1_id(r.Int("cost_1_id")),
      cost_1_count(r.Int("cost_1_count")),
      cost_2_id(r.Int("cost_2_id")),
      cost_2_count(r.Int("cost_2_count")) {
    // The ids arrive as plain ints and are converted one by one, since the field is an array of
    // StatType and not of int.
    auto ids = master::IntSlots<3>(r, "stat", "_id");
    for (size_t i = 0; i < ids.size(); ++i) {
        // The cast does no range check. An id of 1001 becomes StatType::ATTACK, and a 0 becomes a
        // StatType that equals none of the named values.
        link_stats[i] = static_cast<StatType>(ids[i]);
    }
    // Read with the same prefix and count as the ids, so value i belongs to stat i: "stat2_id" and
    // "stat2_value" both land at index 1.
    link_stat_values = master::FloatSlots<3>(r, "stat", "_value");
}

r_piece::r_piece(const rows::Row& r)
    : piece_id(r.Int("piece_id")),
      unit_id(r.Int("unit_id")),
      name(r.PooledText("name")),
      need_piece(r.Int("need_piece")),
      name_tk(r.PooledText("name_tk")) {}

void r_piece::ChangeTextLanguage() {
    TextTranslator::GetText(name_tk, name);
}

// The four growth values are stored unscaled, as in r_unit_limitbreak.
r_cavalier::r_cavalier(const rows::Row& r)
    : unit_id(r.Int("unit_id")),
      unit_name(r.PooledText("unit_name")),
      attack_grow(r.Float("attack_grow")),
      defence_grow(r.Float("defence_grow")),
      magic_defence_grow(r.Float("magin_defence_grow")),
      hp_grow(r.Float("hp_grow")),
      dialogue_before(r.Int("dialogue_before")),
      dialogue_after(r.Int("dialogue_after")),
      unit_name_tk(r.PooledText("unit_name_tk")) {}

void r_cavalier::ChangeTextLanguage() {
    TextTranslator::GetText(unit_name_tk, unit_name);
}

r_unit_affinity::r_unit_affinity(const rows::Row& r)
    : affinity_level(r.Int("affinity_level")), affinity_exp(r.Int("affinity_exp")) {}

r_voice::r_voice(const rows::Row& r)
    : unit_id(r.Int("unit_id")),
      voice_type(Enum<VoiceType>(r, "voice_type")),
      voice_id(r.Int("voice_id")),
      image_id(r.Int("image_id")),
      motion(r.Int("motion")),
      voice_text(r.PooledText("voice_text")),
      voice_text_tk(r.PooledText("voice_text_tk")) {}

void r_voice::ChangeTextLanguage() {
    TextTranslator::GetText(voice_text_tk, voice_text);
}

// The suffix passed to IntSlots follows the slot number, so the reward arrays come from "reward1",
// "reward1_count" and "reward1_lv" and stay aligned by index.
r_team::r_team(const rows::Row& r)
    : team_id(r.Int("team_id")),
      team_name(r.PooledText("team_name")),
      team_units(master::IntSlots<4>(r, "unit")),
      team_rewards(master::IntSlots<5>(r, "reward")),
      team_reward_counts(master::IntSlots<5>(r, "reward", "_count")),
      team_reward_levels(master::IntSlots<5>(r, "reward", "_lv")),
      team_buffs(master::IntSlots<3>(r, "buff")),
      team_buff_values(master::IntSlots<3>(r, "buff", "_val")),
      team_name_tk(r.PooledText("team_name_tk")) {}

void r_team::ChangeTextLanguage() {
    TextTranslator::GetText(team_name_tk, team_name);
}
