// Player rows of items, gifts, shop purchases, gacha state and options, and the request records the
// client writes itself (equipment sale entries, profile words).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "boot/RowReader.h"
#include "data/master/ItemRecords.h"
#include "engine/platform/DateTime.h"

struct p_main_inventory_item {
    int player_uid = 0;
    int amound = 0;  // the server's spelling
    int item_id = 0;
    // The master item of item_id when the record was built; none when the master data has no such item.
    std::optional<r_main_inventory_item> master;
    int is_new = 0;

    p_main_inventory_item() = default;
    explicit p_main_inventory_item(const rows::Row& row);
    // A new stack of `item` for the current player, marked new.
    p_main_inventory_item(const r_main_inventory_item& item, int amount);
};

struct p_gift {
    int idx = 0;
    int player_uid = 0;
    int item_id = 0;
    int item_count = 0;
    int live_idx = 0;

    p_gift() = default;
    explicit p_gift(const rows::Row& row);
};

struct p_shop {
    int player_uid = 0;
    int shop_id = 0;
    int shop_amount = 0;
    engine::DateTime buy_time;
    int shelf_life = 0;
    int remaining = 0;
    int live_idx = 0;

    p_shop() = default;
    explicit p_shop(const rows::Row& row);
};

struct p_cgacha {
    int gacha_id = 0;

    p_cgacha() = default;
    explicit p_cgacha(const rows::Row& row);
};

struct p_cgacha_payback {
    int gacha_origin_id = 0;
    int counting = 0;
    int cap = 0;

    p_cgacha_payback() = default;
    explicit p_cgacha_payback(const rows::Row& row);
};

struct p_option {
    int invite_guild = 0;
    int invite_raid = 0;

    p_option() = default;
    explicit p_option(const rows::Row& row);
};

// One entry of "items" of the equipment sale: only the uid and the owner carry values; the server
// expects the full field set all the same.
struct EquipSaleItem {
    int equip_uid = 0;
    int player_uid = 0;
    engine::DateTime get_time;  // the device time when the entry was built

    EquipSaleItem(int equip_uid, int player_uid);
    nlohmann::ordered_json ToJson() const;
};

// The form value "word" of the profile-word change.
struct ChangeWordRequest {
    int player_uid = 0;
    std::string word;
    int type_num = 0;  // 1 greeting, 2 self-introduction

    nlohmann::ordered_json ToJson() const;
};

// The player's main unit set; made from a "main_unit" row.
struct p_main_unit {
    int player_uid = 0;
    int unit1_uid = 0;
    int unit2_uid = 0;
    int unit3_uid = 0;
    int unit4_uid = 0;
    int unit5_uid = 0;
    int total_attack_point = 0;
};

// One running supply expedition.
struct p_supplyinfo {
    int player_uid = 0;
    int supply_id = 0;
    int unit1_uid = 0, unit2_uid = 0, unit3_uid = 0, unit4_uid = 0, unit5_uid = 0;
    engine::DateTime start_time;
    engine::DateTime end_time;
    int live_idx = 0;

    p_supplyinfo() = default;
    explicit p_supplyinfo(const rows::Row& row);
};
