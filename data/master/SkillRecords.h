// Skill, status-effect and level master rows. Level rows link to their buff rows and skills gather
// their level rows; both links share the objects of the holder's lists instead of copying them.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "boot/RowReader.h"

struct r_buff {
    int buff_id = 0;
    int buff_type = 0;
    rows::SharedText name;
    rows::SharedText explanation;  // not in the row; set from explain_tk on re-translation
    bool overlay = false;          // the number 1 is on, any other number off
    int buff_value1 = 0;
    int buff_value2 = 0;
    rows::SharedText name_tk;
    rows::SharedText explain_tk;

    r_buff() = default;
    explicit r_buff(const rows::Row& row);
    void ChangeTextLanguage();
};

using BuffList = std::vector<std::shared_ptr<r_buff>>;
// Buff rows by buff_id (every row of an id, in list order), so linking a level row is one look-up.
using BuffIndex = std::unordered_map<int, BuffList>;
BuffIndex IndexBuffs(const BuffList& buffs);

struct r_skill_level {
    int skill_id = 0;
    int skill_level = 0;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    int value4 = 0;
    int cool_time = 0;
    int buff1_id = 0;
    float buff1_rate = 0;
    int buff1_turn = 0;
    std::shared_ptr<r_buff> buff1;
    int buff2_id = 0;
    float buff2_rate = 0;
    int buff2_turn = 0;
    std::shared_ptr<r_buff> buff2;
    int buff3_id = 0;
    float buff3_rate = 0;
    int buff3_turn = 0;
    std::shared_ptr<r_buff> buff3;
    rows::SharedText explanation;
    rows::SharedText explanation_tk;  // a stem: the text key is "<stem>_<skill_level>"

    r_skill_level() = default;
    // The row alone, unlinked.
    explicit r_skill_level(const rows::Row& row);
    // The row, linked.
    r_skill_level(const rows::Row& row, const BuffIndex& buffs);
    // Links buff1..buff3 to the one buff row with the slot's id (none for id 0 or no match); two rows
    // with that id fail the row, naming `table`.
    void LinkBuffs(const BuffIndex& buffs, std::string_view table);
    void ChangeTextLanguage();
};

using SkillLevelList = std::vector<std::shared_ptr<r_skill_level>>;

struct r_skill {
    int skill_id = 0;
    int skill_type = 0;
    int image_id = 0;  // not in the document
    int max_Skill_lv = 0;
    int current_level = 0;  // not in the document; readers take 0 as 1
    rows::SharedText skill_name;
    rows::SharedText explanation;
    rows::SharedText skill_name_tk;
    rows::SharedText explanation_tk;
    SkillLevelList levels;  // level n at position n - 1

    r_skill() = default;
    // The row alone, with no levels.
    explicit r_skill(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_skill_exp {
    int skill_maxLevel = 0;
    int rare = 0;
    int branch = 0;
    int skill_level = 0;
    int cost1_id = 0;
    int cost1_count = 0;
    int cost2_id = 0;
    int cost2_count = 0;

    r_skill_exp() = default;
    explicit r_skill_exp(const rows::Row& row);
};

struct r_npc_skill_order {
    int npc_unit_id = 0;
    int use_turn_1 = 0;
    int skill_id_1 = 0;
    int use_turn_2 = 0;
    int skill_id_2 = 0;
    int use_turn_3 = 0;
    int skill_id_3 = 0;
    int use_turn_4 = 0;
    int skill_id_4 = 0;

    r_npc_skill_order() = default;
    explicit r_npc_skill_order(const rows::Row& row);
};

struct r_unit_need_exp {
    int unit_level = 0;
    int need_exp = 0;
    float atk = 0;
    float def = 0;
    float hp = 0;

    r_unit_need_exp() = default;
    explicit r_unit_need_exp(const rows::Row& row);
};

struct ref_user_data {
    int user_level = 0;
    int user_experience = 0;
    int max_powerCapsule = 0;
    int max_battery = 0;
    int max_friend = 0;
    int max_fp = 0;
    int friendship_exp = 0;

    ref_user_data() = default;
    explicit ref_user_data(const rows::Row& row);
};
