/*
 * Fills a player's account record from one row, for the current player or for another one. The
 * constructor with the OtherPlayer tag does all the reading; the plain one delegates to it and
 * then also sets the back-key flag on the game's data holder. Choosing the wrong constructor would
 * let another player's tutorial value change how this client behaves.
 */
#include "data/player/UserData.h"

#include "data/InitGameManager.h"
#include "data/master/MasterDate.h"

// The tag parameter has no name and no use beyond picking this overload. It changes nothing
// outside the record, which makes it the one to use for other players' rows. Keys are read in the
// order written, and a throw part way abandons the object.
UserData::UserData(const rows::Row& row, OtherPlayer) {
    curCardCnt = row.Int("curCardCnt");
    player_level = row.Int("player_level");
    player_exp = row.Int("player_exp");
    account_id = row.Text("account_id");
    player_id = row.Int("player_id");
    player_nickName = row.Text("player_nickName");
    player_birthday = row.Text("player_birthday");
    player_oneword = row.Text("player_oneword");
    player_aboutme = row.Text("player_aboutme");
    cardDeck_count = row.Int("cardDeck_count");
    total_money = row.Int("total_money");
    vip_level = row.Int("vip_level");
    luna = row.Int("luna");
    lon = row.Int("lon");
    cash_lon = row.Int("cash_lon");
    friend_point = row.Int("friend_point");
    master_coin = row.Int("master_coin");
    gacha_ticket = row.Int("gacha_ticket");
    gacha_mileage = row.Int("gacha_mileage");
    genetic_factor = row.Int("genetic_factor");
    high_speed_incubation_factor = row.Int("high_speed_incubation_factor");
    power_capsule = row.Int("power_capsule");
    power_capsule_time = ReadDate(row, "power_capsule_time");
    power_capsule_buy_count = row.Int("power_capsule_buy_count");
    battery = row.Int("battery");
    battery_time = ReadDate(row, "battery_time");
    // The value the other constructor tests for the back key; tutorial2 below plays no part in
    // that.
    tutorial = row.Int("tutorial");
    gacha_fever_point = row.Int("gacha_fever_point");
    tutorial2 = row.Int("tutorial2");
    EquInven_count = row.Int("EquInven_count");
    g_point = row.Int("g_point");
    p_point = row.Int("p_point");
    get_assist_card = row.Int("get_assist_card");
    w_point = row.Int("w_point");
    free_festival_gacha = ReadDate(row, "free_festival_gacha");
    enhance_stone = row.Int("enhance_stone");
    factor_water1 = row.Int("factor_water1");
    factor_water2 = row.Int("factor_water2");
    factor_water3 = row.Int("factor_water3");
    factor_wind1 = row.Int("factor_wind1");
    factor_wind2 = row.Int("factor_wind2");
    factor_wind3 = row.Int("factor_wind3");
    factor_ground1 = row.Int("factor_ground1");
    factor_ground2 = row.Int("factor_ground2");
    factor_ground3 = row.Int("factor_ground3");
    soul_stone = row.Int("soul_stone");
    exchange = row.Int("exchange");
    equipment_slot = row.Int("equipment_slot");
    guild_point = row.Int("guild_point");
    search_reset_count = row.Int("search_reset_count");
}

// The delegated constructor has to finish before this body starts, so tutorial is already read
// here.
UserData::UserData(const rows::Row& row) : UserData(row, OtherPlayer{}) {
    // Only a complete record touches the back key; a throw while reading leaves it as it was.
    if (InitGameManager* holder = InitGameManager::Ins()) {
        // A tutorial of 0 sets the flag to true and any other number, such as 3, sets it to false.
        // It is written each time, so a later record replaces the earlier answer.
        holder->BackKeyWork = tutorial == 0;
    }
}
