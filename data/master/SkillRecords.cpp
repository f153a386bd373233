/*
 * Builds skill, buff and level records from master rows and ties level rows to the buffs they
 * name. IndexBuffs first groups the loaded buffs by id; a level row is then linked through that
 * index, either by its two-argument constructor or by a later LinkBuffs call. Links are shared
 * pointers to the same buff objects, so a buff translated once shows its new text through every
 * level that uses it. No constructor here translates: text stays as the row gave it until
 * ChangeTextLanguage runs.
 */
#include "data/master/SkillRecords.h"

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>

#include "data/TextTranslator.h"

// overlay is true for exactly 1, so 2 or -1 reads as off. explanation is not filled here and stays
// empty until ChangeTextLanguage looks up explain_tk.
r_buff::r_buff(const rows::Row& r)
    : buff_id(r.Int("buff_id")),
      buff_type(r.Int("buff_type")),
      name(r.PooledText("name")),
      overlay(r.Int("overlay") == 1),
      buff_value1(r.Int("buff_value1")),
      buff_value2(r.Int("buff_value2")),
      name_tk(r.PooledText("name_tk")),
      explain_tk(r.PooledText("explain_tk")) {}

void r_buff::ChangeTextLanguage() {
    TextTranslator::GetText(name_tk, name);
    TextTranslator::GetText(explain_tk, explanation);
}

namespace {

// Resolves one buff slot. Id 0 means the slot is unused, and an unknown id gives the same null
// result, so callers must test the pointer even when the id is not 0.
std::shared_ptr<r_buff> FindBuff(std::string_view table, const char* key, int id, const BuffIndex& buffs) {
    if (id == 0) {
        return nullptr;
    }
    auto it = buffs.find(id);
    if (it == buffs.end()) {
        return nullptr;
    }
    // A repeated id is reported only when a level row refers to it; duplicates that no level uses
    // pass unnoticed. The error carries the table and column of the referring row.
    if (it->second.size() > 1) {
        throw rows::RowError(std::string(table), key, "buff " + std::to_string(id) + " is listed twice");
    }
    return it->second.front();
}

}  // namespace

// Every pointer in the list must be set, since each is dereferenced for its id. The index holds
// the ids as they were at this moment, so it has to be built again after buffs are added or
// renumbered.
BuffIndex IndexBuffs(const BuffList& buffs) {
    BuffIndex index;
    for (const auto& buff : buffs) {
        index[buff->buff_id].push_back(buff);
    }
    return index;
}

r_skill_level::r_skill_level(const rows::Row& r)
    : skill_id(r.Int("skill_id")),
      skill_level(r.Int("skill_level")),
      value1(r.Int("value1")),
      value2(r.Int("value2")),
      value3(r.Int("value3")),
      value4(r.Int("value4")),
      cool_time(r.Int("cool_time")),
      buff1_id(r.Int("buff1_id")),
      buff1_rate(r.Float("buff1_rate")),
      buff1_turn(r.Int("buff1_turn")),
      buff2_id(r.Int("buff2_id")),
      buff2_rate(r.Float("buff2_rate")),
      buff2_turn(r.Int("buff2_turn")),
      buff3_id(r.Int("buff3_id")),
      buff3_rate(r.Float("buff3_rate")),
      buff3_turn(r.Int("buff3_turn")),
      explanation(r.PooledText("explanation")),
      explanation_tk(r.PooledText("explanation_tk")) {}

// Delegates to the unlinked constructor first, because LinkBuffs needs the three buff ids already
// read.
r_skill_level::r_skill_level(const rows::Row& r, const BuffIndex& buffs) : r_skill_level(r) {
    LinkBuffs(buffs, r.table());
}

// Overwrites all three links, so it can be run again with a new index. If a later slot throws, the
// earlier slots already hold their new links.
void r_skill_level::LinkBuffs(const BuffIndex& buffs, std::string_view table) {
    buff1 = FindBuff(table, "buff1_id", buff1_id, buffs);
    buff2 = FindBuff(table, "buff2_id", buff2_id, buffs);
    buff3 = FindBuff(table, "buff3_id", buff3_id, buffs);
}

void r_skill_level::ChangeTextLanguage() {
    // The key is made on the stack: every level row of a load comes here.
    char key[128];
    const std::string_view stem = explanation_tk;
    constexpr size_t kDigits = 11;  // an int's digits and sign
    // The 1 is for the underscore. With 128 bytes a stem of up to 116 characters fits; a longer
    // one takes the string path at the end, which makes the same key.
    if (stem.size() + 1 + kDigits <= sizeof key) {
        std::memcpy(key, stem.data(), stem.size());
        char* at = key + stem.size();
        *at++ = '_';
        // Stem "SKILL_LEVEL_EXPLAIN_261001" at level 1 gives "SKILL_LEVEL_EXPLAIN_261001_1".
        // Nothing ends the buffer with a zero, so the length comes from the end pointer.
        at = std::to_chars(at, key + sizeof key, skill_level).ptr;
        TextTranslator::GetText(std::string_view(key, static_cast<size_t>(at - key)), explanation);
        return;
    }
    TextTranslator::GetText(std::string(stem) + '_' + std::to_string(skill_level), explanation);
}

// Leaves levels empty and image_id and current_level at 0; whoever loads the skills fills them in.
// The level rows have their own ChangeTextLanguage, which the skill's does not call.
r_skill::r_skill(const rows::Row& r)
    : skill_id(r.Int("skill_id")),
      skill_type(r.Int("skill_type")),
      max_Skill_lv(r.Int("max_Skill_lv")),
      skill_name(r.PooledText("skill_name")),
      explanation(r.PooledText("explanation")),
      skill_name_tk(r.PooledText("skill_name_tk")),
      explanation_tk(r.PooledText("explanation_tk")) {}

void r_skill::ChangeTextLanguage() {
    TextTranslator::GetText(skill_name_tk, skill_name);
    TextTranslator::GetText(explanation_tk, explanation);
}

r_skill_exp::r_skill_exp(const rows::Row& r)
    : skill_maxLevel(r.Int("skill_maxLevel")),
      rare(r.Int("rare")),
      branch(r.Int("branch")),
      skill_level(r.Int("skill_level")),
      cost1_id(r.Int("cost1_id")),
      cost1_count(r.Int("cost1_count")),
      cost2_id(r.Int("cost2_id")),
      cost2_count(r.Int("cost2_count")) {}

r_npc_skill_order::r_npc_skill_order(const rows::Row& r)
    : npc_unit_id(r.Int("npc_unit_id")),
      use_turn_1(r.Int("use_turn_1")),
      skill_id_1(r.Int("skill_id_1")),
      use_turn_2(r.Int("use_turn_2")),
      skill_id_2(r.Int("skill_id_2")),
      use_turn_3(r.Int("use_turn_3")),
      skill_id_3(r.Int("skill_id_3")),
      use_turn_4(r.Int("use_turn_4")),
      skill_id_4(r.Int("skill_id_4")) {}

r_unit_need_exp::r_unit_need_exp(const rows::Row& r)
    : unit_level(r.Int("unit_level")),
      need_exp(r.Int("need_exp")),
      atk(r.Float("atk")),
      def(r.Float("def")),
      hp(r.Float("hp")) {}

ref_user_data::ref_user_data(const rows::Row& r)
    : user_level(r.Int("user_level")),
      user_experience(r.Int("user_experience")),
      max_powerCapsule(r.Int("max_powerCapsule")),
      max_battery(r.Int("max_battery")),
      max_friend(r.Int("max_friend")),
      max_fp(r.Int("max_fp")),
      friendship_exp(r.Int("friendship_exp")) {}
