// Mission, achievement, event, attendance, content-opening and tutorial master rows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/MasterDate.h"

// Keys with capitals are the server's own spelling.
struct r_daily_mission {
    int mission_id = 0;
    int mission_kind = 0;
    rows::SharedText mission_clear_conditions;
    int Mission_Clear_Count = 0;
    int Reward = 0;
    int Reward_amount = 0;
    rows::SharedText Mission_Clear_Conditions_tk;

    r_daily_mission() = default;
    explicit r_daily_mission(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_achieve {
    int achieve_id = 0;
    int achieve_kind = 0;
    int button_type = 0;
    rows::SharedText achieve_txt;
    int clear_count = 0;
    int reward = 0;
    int reward_amount = 0;
    rows::SharedText achieve_txt_tk;

    r_achieve() = default;
    explicit r_achieve(const rows::Row& row);
    void ChangeTextLanguage();
};

// Event quests; translated as soon as they are built. Also rebuilt from the "EventData" list of the
// server-state check.
struct r_event {
    int event_id = 0;
    int event_quest_id = 0;
    rows::SharedText event_name;
    rows::SharedText event_quest_name;
    int target_cnt = 0;
    int reward1 = 0;
    int reward1_count = 0;
    int reward2 = 0;
    int reward2_count = 0;
    int reward3 = 0;
    int reward3_count = 0;
    int reward4 = 0;
    int reward4_count = 0;
    int reward5 = 0;
    int reward5_count = 0;
    engine::DateTime open_time;
    engine::DateTime close_time;
    int view_order = 0;
    rows::SharedText event_name_tk;
    rows::SharedText event_quest_name_tk;
    int isHide = 0;

    r_event() = default;
    explicit r_event(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_attendance {
    int attendance_day = 0;
    int reward_id = 0;
    int reward_amount = 0;

    r_attendance() = default;
    explicit r_attendance(const rows::Row& row);
};

// Where a content opens: not in the master-data document, fetched on its own.
struct r_content_open {
    rows::SharedText content;
    int area_id = 0;

    r_content_open() = default;
    explicit r_content_open(const rows::Row& row);
};

struct r_tutorial {
    // The tutorial steps, the same numbers as tutorial_id.
    enum class TutorialKind : int {
        SKILL_USE = 891000,
        ADV_BATTLE = 891001,
        GACHA = 891002,
        TYPE = 891003,
        BATTLE_PATH = 891004,
        CHARACTER_ENHANCE = 891005,
        BATTLE_PATH2 = 891006,
        EQUIPMENT_WEAR = 891007,
        EQUIPMENT_ENHANCE = 891008,
        BATTLE_PATH3 = 891009,
        // Seven digits, not six.
        EQUIPMENT = 8910051,
        EQUIPMENT_GACHA = 8910061,
        SUPPLY = 891100,
        PRODUCE = 891101,
        SHELTER = 891102,
        SIMULATOR_ROOM = 891103,
        CHARACTER_STORY = 891104,
        MY_ROOM = 891105,
        EXPLORE = 891106,
        LIMIT_BREAK = 891107,
        INCUBATE = 891108,
        LOST_LIBRARY = 891109,
        SKILL_LEVEL_UP = 891110,
        GUILD = 891111,
        PVP = 891112,
        DUNGEON = 891113,
        SOUL_LINK = 891114,
        TOWER = 891115,
        RAID = 891116,
        DUNGEON_NEW = 891118,
    };
    struct Rewards {
        int reward_id = 0;
        int reward_amount = 0;
        int reward_type = 0;
    };

    int tutorial_id = 0;
    TutorialKind tutorial_kind = TutorialKind{};
    int tutorial_type = 0;
    int tutorial_condition = 0;  // area id of the content the tutorial belongs to
    rows::SharedText tutorial_title;
    int dialogue_id = 0;
    rows::SharedText tutorial_title_tk;
    std::vector<Rewards> rewards;  // "reward1_*".."reward5_*", five entries

    r_tutorial() = default;
    explicit r_tutorial(const rows::Row& row);
    void ChangeTextLanguage();
};
