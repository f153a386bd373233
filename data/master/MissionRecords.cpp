/*
 * Builds mission, achievement, event, attendance, content-opening and tutorial records from one
 * master row each, reading every column by its key. Records with translated text keep two members
 * per text: the shown one and a "_tk" one holding the text key. ChangeTextLanguage looks the key
 * up again and refreshes the shown text, so it can run after each language switch. Only the event
 * record does this while it is being built; the others show the row's own text until someone calls
 * it.
 */
#include "data/master/MissionRecords.h"

#include "data/TextTranslator.h"
#include "data/master/RowFields.h"

r_daily_mission::r_daily_mission(const rows::Row& r)
    : mission_id(r.Int("mission_id")),
      mission_kind(r.Int("mission_kind")),
      mission_clear_conditions(r.PooledText("mission_clear_conditions")),
      Mission_Clear_Count(r.Int("Mission_Clear_Count")),
      Reward(r.Int("Reward")),
      Reward_amount(r.Int("Reward_amount")),
      Mission_Clear_Conditions_tk(r.PooledText("Mission_Clear_Conditions_tk")) {}

// Reads only the "_tk" member and leaves it unchanged, so the call can be repeated for every new
// language.
void r_daily_mission::ChangeTextLanguage() {
    TextTranslator::GetText(Mission_Clear_Conditions_tk, mission_clear_conditions);
}

r_achieve::r_achieve(const rows::Row& r)
    : achieve_id(r.Int("achieve_id")),
      achieve_kind(r.Int("achieve_kind")),
      button_type(r.Int("button_type")),
      achieve_txt(r.PooledText("achieve_txt")),
      clear_count(r.Int("clear_count")),
      reward(r.Int("reward")),
      reward_amount(r.Int("reward_amount")),
      achieve_txt_tk(r.PooledText("achieve_txt_tk")) {}

void r_achieve::ChangeTextLanguage() {
    TextTranslator::GetText(achieve_txt_tk, achieve_txt);
}

r_event::r_event(const rows::Row& r)
    : event_id(r.Int("event_id")),
      event_quest_id(r.Int("event_quest_id")),
      event_name(r.PooledText("event_name")),
      event_quest_name(r.PooledText("event_quest_name")),
      target_cnt(r.Int("target_cnt")),
      reward1(r.Int("reward1")),
      reward1_count(r.Int("reward1_count")),
      reward2(r.Int("reward2")),
      reward2_count(r.Int("reward2_count")),
      reward3(r.Int("reward3")),
      reward3_count(r.Int("reward3_count")),
      reward4(r.Int("reward4")),
      reward4_count(r.Int("reward4_count")),
      reward5(r.Int("reward5")),
      reward5_count(r.Int("reward5_count")),
      open_time(ReadDate(r, "open_time")),
      close_time(ReadDate(r, "close_time")),
      view_order(r.Int("view_order")),
      event_name_tk(r.PooledText("event_name_tk")),
      event_quest_name_tk(r.PooledText("event_quest_name_tk")),
      isHide(r.Int("isHide")) {
    // Runs in the body, once both "_tk" members have been filled by the initialisers; event_name
    // and event_quest_name are declared before them.
    ChangeTextLanguage();
}

void r_event::ChangeTextLanguage() {
    TextTranslator::GetText(event_name_tk, event_name);
    TextTranslator::GetText(event_quest_name_tk, event_quest_name);
}

r_attendance::r_attendance(const rows::Row& r)
    : attendance_day(r.Int("attendance_day")),
      reward_id(r.Int("reward_id")),
      reward_amount(r.Int("reward_amount")) {}

r_content_open::r_content_open(const rows::Row& r)
    : content(r.PooledText("content")), area_id(r.Int("area_id")) {}

// tutorial_kind is cast from the member tutorial_id, so tutorial_id must stay declared before it.
// An id of 891002 gives GACHA; an id with no enumerator, such as 891117, is kept as that number,
// so a switch over the kind needs a default.
r_tutorial::r_tutorial(const rows::Row& r)
    : tutorial_id(r.Int("tutorial_id")),
      tutorial_kind(static_cast<TutorialKind>(tutorial_id)),
      tutorial_type(r.Int("tutorial_type")),
      tutorial_condition(r.Int("tutorial_condition")),
      tutorial_title(r.PooledText("tutorial_title")),
      dialogue_id(r.Int("dialogue_id")),
      tutorial_title_tk(r.PooledText("tutorial_title_tk")) {
    // Slot n lands at rewards[n - 1]: n = 2 reads "reward2_id", "reward2_amount" and
    // "reward2_type" into rewards[1]. No slot is skipped, even when its values are 0, so positions
    // keep matching column numbers.
    for (int n = 1; n <= 5; ++n) {
        Rewards reward;
        reward.reward_id = r.Int(master::NumberedKey("reward", n, "_id"));
        reward.reward_amount = r.Int(master::NumberedKey("reward", n, "_amount"));
        reward.reward_type = r.Int(master::NumberedKey("reward", n, "_type"));
        rewards.push_back(reward);
    }
}

void r_tutorial::ChangeTextLanguage() {
    TextTranslator::GetText(tutorial_title_tk, tutorial_title);
}
