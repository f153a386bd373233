/*
 * Turns server rows into player records and writes two request records back out as JSON. An
 * inventory item also looks up its master item while it is being built, so the master data should
 * be loaded before such rows are read; the other row constructors just copy keys into members. The
 * sale entry and the word request go the other way, through ToJson, which fixes the set and order
 * of the fields sent.
 */
#include "data/player/InventoryRecords.h"

#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "data/master/MasterDate.h"
#include "engine/core/Singleton.h"

namespace {

// Returns a copy, so the record does not depend on how long the holder keeps its row. No holder
// and an unknown id both end as nullopt, and a caller cannot tell them apart.
std::optional<r_main_inventory_item> MasterItem(int item_id) {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (const r_main_inventory_item* item = holder ? holder->ItemRow(item_id) : nullptr)
        return *item;
    return std::nullopt;
}

}  // namespace

p_main_inventory_item::p_main_inventory_item(const rows::Row& row)
    : player_uid(row.Int("player_uid")), amound(row.Int("amound")), item_id(row.Int("item_id")) {
    // Looked up once, from the item_id set in the initializer list. Changing item_id later, or
    // loading master data later, does not refresh it.
    master = MasterItem(item_id);
    is_new = row.Int("is_new");
}

// Needs no lookup, since the caller already has the master item. The owner is the current player
// at the moment of the call, not a value from a row.
p_main_inventory_item::p_main_inventory_item(const r_main_inventory_item& item, int amount)
    : player_uid(UserDataManager::CurrentPlayerUid()),
      amound(amount),
      item_id(item.item_id),
      master(item),
      is_new(1) {}

p_gift::p_gift(const rows::Row& row)
    : idx(row.Int("idx")),
      player_uid(row.Int("player_uid")),
      item_id(row.Int("item_id")),
      item_count(row.Int("item_count")),
      live_idx(row.Int("live_idx")) {}

p_shop::p_shop(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      shop_id(row.Int("shop_id")),
      shop_amount(row.Int("shop_amount")),
      buy_time(ReadDate(row, "buy_time")),
      shelf_life(row.Int("shelf_life")),
      remaining(row.Int("remaining")),
      live_idx(row.Int("live_idx")) {}

p_cgacha::p_cgacha(const rows::Row& row) : gacha_id(row.Int("gacha_id")) {}

p_cgacha_payback::p_cgacha_payback(const rows::Row& row)
    : gacha_origin_id(row.Int("gacha_origin_id")), counting(row.Int("counting")), cap(row.Int("cap")) {}

p_option::p_option(const rows::Row& row)
    : invite_guild(row.Int("invite_guild")), invite_raid(row.Int("invite_raid")) {}

// The parameters share the members' names: in equip_uid(equip_uid) the outer name is the member
// and the inner one the parameter.
EquipSaleItem::EquipSaleItem(int equip_uid, int player_uid)
    : equip_uid(equip_uid), player_uid(player_uid), get_time(engine::DateTime::Now()) {}

// ordered_json keeps the order of insertion, so moving a line here changes the order of the fields
// in the text sent.
nlohmann::ordered_json EquipSaleItem::ToJson() const {
    nlohmann::ordered_json out;
    out["equip_uid"] = equip_uid;
    out["player_uid"] = player_uid;
    out["equip_id"] = 0;
    out["origin_id"] = 0;
    out["equip_name"] = "";
    for (const char* key : {"tier", "rare", "parts", "branch", "type", "unit_id", "enhance_lv", "enhance_exp",
                            "limitbreak_lv", "enchant_option", "enchant_option_value"}) {
        out[key] = 0;
    }
    for (const char* option : {"basic_option1", "basic_option2", "basic_option3"}) {
        out[option] = 0;
        // The float literal makes the value print as 0.0, while the option key before it prints as
        // 0.
        out[std::string(option) + "_value"] = 0.0f;
    }
    for (const char* key : {"sub_option1", "sub_option1_lv", "sub_option2", "sub_option2_lv", "sub_option3",
                            "sub_option3_lv", "set_option", "is_lock", "equip_unit"}) {
        out[key] = 0;
    }
    out["get_time"] = get_time.ToString("s");
    out["equip_name_tk"] = "";
    out["is_new"] = 0;
    out["tag"] = 0;
    return out;
}

nlohmann::ordered_json ChangeWordRequest::ToJson() const {
    nlohmann::ordered_json out;
    out["player_uid"] = player_uid;
    out["word"] = word;
    out["type_num"] = type_num;
    return out;
}

p_supplyinfo::p_supplyinfo(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      supply_id(row.Int("supply_id")),
      unit1_uid(row.Int("unit1_uid")),
      unit2_uid(row.Int("unit2_uid")),
      unit3_uid(row.Int("unit3_uid")),
      unit4_uid(row.Int("unit4_uid")),
      unit5_uid(row.Int("unit5_uid")),
      start_time(ReadDate(row, "start_time")),
      end_time(ReadDate(row, "end_time")),
      live_idx(row.Int("live_idx")) {}
