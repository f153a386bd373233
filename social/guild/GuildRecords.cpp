#include "social/guild/GuildRecords.h"

#include "data/master/MasterDate.h"

namespace {

bool Flag(const rows::Row& row, std::string_view key) {
    return row.Int(key) > 0;
}

}  // namespace

p_guild::p_guild(const rows::Row& r)
    : guild_uid(r.Int("guild_uid")),
      guild_name(r.Text("guild_name")),
      guild_emblem(r.Int("guild_emblem")),
      guild_level(r.Int("guild_level")),
      guild_exp(r.Int("guild_exp")),
      guild_luna(r.Int("guild_luna")),
      guild_master_uid(r.Int("guild_master_uid")),
      guild_master_name(r.Text("guild_master_name")),
      guild_master_main_unit_origin_id(r.Int("guild_master_main_unit_origin_id")),
      guild_member_count(r.Int("guild_member_count")),
      guild_concept(r.Int("guild_concept")),
      guild_join_style(r.Int("guild_join_style")),
      guild_comment(r.Text("guild_comment")),
      guild_notice(r.Text("guild_notice")),
      live_idx(r.Int("live_idx")),
      guild_coin(r.Int("guild_coin")) {}

p_guild_request::p_guild_request(const rows::Row& r)
    : request_id(r.Int("request_id")),
      request_player_uid(r.Int("request_player_uid")),
      target_guild_uid(r.Int("target_guild_uid")),
      request_time(ReadDate(r, "request_time")),
      request_player_level(r.Int("request_player_level")),
      request_player_id(r.Has("request_player_id") ? r.Int("request_player_id") : 0),
      request_player_name(r.Has("request_player_name") ? r.Text("request_player_name") : std::string()),
      request_player_one_word(r.Has("request_player_one_word") ? r.Text("request_player_one_word")
                                                               : std::string()),
      connect_datetime(ReadDate(r, "connect_datetime")),
      main_unit_origin_id(r.Int("main_unit_origin_id")),
      live_idx(r.Int("live_idx")) {}

p_guild_stamina::p_guild_stamina(const rows::Row& r)
    : player_uid(r.Int("player_uid")), consum_food(r.Int("consum_food")) {}

void p_guild_time::Fill(const rows::Row& r) {
    player_uid = r.Int("player_uid");
    guild_uid = r.Int("guild_uid");
    guild_dissolution_request_time = ReadDate(r, "guild_dissolution_request_time");
    guild_secession_time = ReadDate(r, "guild_secession_time");
    live_idx = r.Int("live_idx");
}

p_guild_member::p_guild_member(const rows::Row& r)
    : guild_uid(r.Int("guild_uid")),
      guild_member_uid(r.Int("guild_member_uid")),
      player_name(r.Text("player_name")),
      main_unit_origin_id(r.Int("main_unit_origin_id")),
      give_luna(r.Int("give_luna")),
      give_luna_day(r.Int("give_luna_day")),
      guild_classes(r.Int("guild_classes")),
      member_rank(r.Int("member_rank")),
      guild_join_time(ReadDate(r, "guild_join_time")),
      connect_datetime(ReadDate(r, "connect_datetime")),
      player_id(r.Text("player_id")),
      player_level(r.Int("player_level")),
      player_exp(r.Int("player_exp")),
      guild_name(r.Text("guild_name")),
      player_birthday(r.Text("player_birthday")),
      player_oneword(r.Text("player_oneword")),
      player_aboutme(r.Text("player_aboutme")),
      player_area_amount(r.Int("player_area_amount")),
      player_unit_amount(r.Int("player_unit_amount")),
      live_idx(r.Int("live_idx")),
      attendance(r.Int("attendance")),
      invite_raid(Flag(r, "invite_raid")),
      total_attack_point(r.Int("total_attack_point")) {}

void p_guild_request_refuse::Fill(const rows::Row& r) {
    request_refuse_id = r.Int("request_refuse_id");
    request_refuse_player_uid = r.Int("request_refuse_player_uid");
    request_refuse_guild_uid = r.Int("request_refuse_guild_uid");
    request_refuse_guild_name = r.Text("request_refuse_guild_name");
    request_refuse_guild_master_unit_origin_id = r.Int("request_refuse_guild_master_unit_origin_id");
    request_refuse_confirm = r.Int("request_refuse_confirm");
    request_refuse_time = ReadDate(r, "request_refuse_time");
    live_idx = r.Int("live_idx");
}

my_p_guild_invitation::my_p_guild_invitation(const rows::Row& r)
    : invitation_id(r.Int("invitation_id")),
      invitation_guild_uid(r.Int("invitation_guild_uid")),
      target_player_uid(r.Int("target_player_uid")),
      invitation_time(ReadDate(r, "invitation_time")),
      invitation_player_level(r.Int("invitation_player_level")),
      invitation_player_name(r.Text("invitation_player_name")),
      invitation_player_id(r.Int("invitation_player_id")),
      invitation_player_one_word(r.Text("invitation_player_one_word")),
      connect_datetime(ReadDate(r, "connect_datetime")),
      main_unit_origin_id(r.Int("main_unit_origin_id")),
      live_idx(r.Int("live_idx")) {}

void p_guild_invitation::Fill(const rows::Row& r) {
    invitation_id = r.Int("invitation_id");
    invitation_guild_uid = r.Int("invitation_guild_uid");
    target_player_uid = r.Int("target_player_uid");
    invitation_time = ReadDate(r, "invitation_time");
    invitation_guild_name = r.Text("invitation_guild_name");
    invitation_guild_master_main_unit_origin_id = r.Int("invitation_guild_master_main_unit_origin_id");
    invitation_confirm = r.Int("invitation_confirm");
    live_idx = r.Int("live_idx");
}

p_guild_invitation_search::p_guild_invitation_search(const rows::Row& r)
    : target_player_uid(r.Int("target_player_uid")),
      target_player_id(r.Int("target_player_id")),
      invitation_player_level(r.Int("invitation_player_level")),
      invitation_player_name(r.Text("invitation_player_name")),
      invitation_one_word(r.Text("invitation_one_word")),
      connect_datetime(ReadDate(r, "connect_datetime")),
      invite_guild(Flag(r, "invite_guild")) {}

p_guild_activity::p_guild_activity(const rows::Row& r)
    : idx(r.Int("idx")),
      guild_uid(r.Int("guild_uid")),
      activity_text(r.Text("activity_text")),
      activity_time(ReadDate(r, "activity_time")) {}

void p_guild_chat::Fill(const rows::Row& r) {
    player_uid = r.Int("player_uid");
    player_name = r.Text("player_name");
    player_mainunit_oriding_id = r.Int("player_mainunit_oriding_id");
    chat_text = r.Text("chat_text");
    chat_time = ReadDate(r, "chat_time");
}

b_guild_boss::b_guild_boss(const rows::Row& r)
    : is_open(r.Int("is_open")), season(r.Int("season")), end_time(ReadDate(r, "end_time")) {}

p_guild_boss::p_guild_boss(const rows::Row& r)
    : guild_boss_uid(r.Int("guild_boss_uid")),
      guild_boss_id(r.Int("guild_boss_id")),
      remain_hp(r.Int("remain_hp")),
      max_hp(r.Int("max_hp")),
      boss_kill_time(ReadDate(r, "boss_kill_time")),
      guild_uid(r.Int("guild_uid")),
      boss_round(r.Int("boss_round")),
      season(r.Int("season")) {}

p_guild_gve_value::p_guild_gve_value(const rows::Row& r)
    : guild_uid(r.Int("guild_uid")),
      value(r.Int("value")),
      season(r.Int("season")),
      ranking(r.Int("ranking")),
      guild_master_main_unit_origin_id(r.Int("guild_master_main_unit_origin_id")),
      guild_master_main_unit_link(r.Int("guild_master_main_unit_link")),
      guild_name(r.Text("guild_name")) {}

p_guild_boss_attack_all::p_guild_boss_attack_all(const rows::Row& r)
    : player_uid(r.Int("player_uid")),
      guild_uid(r.Int("guild_uid")),
      attack_value_all(r.Int("attack_value_all")),
      season(r.Int("season")),
      kill_count(r.Int("kill_count")),
      attack_count(r.Int("attack_count")) {}

p_guild_boss_attack_unit::p_guild_boss_attack_unit(const rows::Row& r) : unit_uid(r.Int("unit_uid")) {}

GvE_Result::GvE_Result(const rows::Row& r)
    : before_rank(r.Int("before_rank")), after_rank(r.Int("after_rank")), finish(r.Int("finish")) {}

p_guild_boss_reward::p_guild_boss_reward(const rows::Row& r)
    : reward_id(r.Int("reward_id")), reward_count(r.Int("reward_count")) {}
