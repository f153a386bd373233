// The player's account record, built from one "UserData" row (the sign-in reply calls the list
// "userdata"). A refresh replaces the whole record; only the owners of a few fields change them in place.
#pragma once

#include <string>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

struct UserData {
    int curCardCnt = 0;
    int player_level = 0;
    int player_exp = 0;
    std::string account_id;
    int player_id = 0;
    std::string player_nickName;
    std::string player_birthday;
    std::string player_oneword;
    std::string player_aboutme;
    int vip_level = 0;
    int total_money = 0;
    int luna = 0;
    int lon = 0;
    int cash_lon = 0;
    int friend_point = 0;
    int master_coin = 0;
    int gacha_ticket = 0;
    int gacha_mileage = 0;
    int genetic_factor = 0;
    int high_speed_incubation_factor = 0;
    int power_capsule = 0;
    int cardDeck_count = 0;
    int power_capsule_buy_count = 0;
    int battery = 0;
    engine::DateTime power_capsule_time;
    engine::DateTime battery_time;
    int tutorial = 0;
    int gacha_fever_point = 0;
    int tutorial2 = 0;
    int EquInven_count = 0;
    int g_point = 0;
    int p_point = 0;
    int w_point = 0;
    int get_assist_card = 0;
    engine::DateTime free_festival_gacha;
    int enhance_stone = 0;
    int factor_water1 = 0, factor_water2 = 0, factor_water3 = 0;
    int factor_wind1 = 0, factor_wind2 = 0, factor_wind3 = 0;
    int factor_ground1 = 0, factor_ground2 = 0, factor_ground3 = 0;
    int soul_stone = 0;
    int exchange = 0;
    int equipment_slot = 0;
    int guild_point = 0;
    int search_reset_count = 0;
    // Profile extras: never read from the row; the chat and room-chat profile readers set them.
    int unit_id = 0;
    int unit_link = 0;
    int unit_rare = 0;
    int unit_branch = 0;
    int area_count = 0;
    int unit_count = 0;

    UserData() = default;
    // Every key is required; a missing key, a null or a bad value throws rows::RowError and no record
    // is made. A record that is made also switches the back key: on for tutorial 0, off otherwise.
    explicit UserData(const rows::Row& row);
    // Another player's record (a profile, a chat or guestbook writer): read alike, but that player's
    // tutorial leaves this device's back key alone.
    struct OtherPlayer {};
    UserData(const rows::Row& row, OtherPlayer);
};
