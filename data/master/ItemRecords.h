// Item, reward-box, shop, draw and exchange master rows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/MasterDate.h"

// One reward entry of a reward list: item, count and whether it is a first-clear reward.
struct RewardItemInfo {
    int item_id = 0;
    int count = 0;
    bool first_clear = false;

    RewardItemInfo() = default;
    // Declaring constructors makes this a non-aggregate, so a value is built from nothing or from
    // all three arguments; RewardItemInfo{5, 2} does not compile.
    RewardItemInfo(int itemId, int itemCount, bool firstClear)
        : item_id(itemId), count(itemCount), first_clear(firstClear) {}
    // Compares all three members, so the same item and count with a different first_clear are two
    // different rewards.
    friend bool operator==(const RewardItemInfo&, const RewardItemInfo&) = default;
};

// Read as a list in document order with no check for a repeated item_id, so a lookup by id must
// allow for more than one match.
struct r_main_inventory_item {
    // Any integer of the document is kept (13 has no name).
    enum class ItemCategory : int {
        CHARACTER_ENHANCEMENT = 1,
        SKILL_ENHANCEMENT = 2,
        LINK_ENHANCEMENT = 3,
        MAKE_MATERIAL = 4,
        SPECIAL_EQUIP_MATERIAL = 5,
        BOSS_CORE = 6,
        CAVALIER_RING = 7,
        ENCHANT_MATERIAL = 8,
        LIMIT_BREAK_MATERIAL = 9,
        ITEM_MATERIAL = 10,
        ITEM_GET_RANDOM = 11,
        ITEM_GET_SELECT = 12,
        // The value is written out because 13 is skipped: without it the enumerator would follow
        // 12 and become 13, and rows holding 14 would no longer match.
        UNIT_PIECE = 14,
    };

    int item_id = 0;
    rows::SharedText item_name;
    int item_tab = 0;
    // Starts as 0, which no enumerator names, so a switch over the named categories needs a path
    // for it.
    ItemCategory item_category = ItemCategory{};
    int reinforce_value = 0;
    int reinforce_price = 0;
    int sell_price = 0;
    rows::SharedText explanation;
    rows::SharedText item_name_tk;
    rows::SharedText explanation_tk;

    r_main_inventory_item() = default;
    explicit r_main_inventory_item(const rows::Row& row);
    // The row a gift shows: only the item id, every other field empty.
    static r_main_inventory_item ForGiftItem(int itemId);
    void ChangeTextLanguage();
};

// A box is the set of rows with one reward_box_id.
struct r_reward_box {
    // Repeats across the rows of one box. The table is therefore read as a list; a map under this
    // id would fail the table at the second row of a box.
    int reward_box_id = 0;
    rows::SharedText reward_box_name;
    int reward_type = 0;
    int reward_id = 0;
    rows::SharedText reward_name;
    int reward_count = 0;
    int probability = 0;
    rows::SharedText reward_box_name_tk;

    r_reward_box() = default;
    explicit r_reward_box(const rows::Row& row);
    void ChangeTextLanguage();
};

// Shop products; also rebuilt from the "ShopData" list of the server-state check.
struct r_shop {
    int shop_id = 0;
    rows::SharedText item_name;
    int image_id = 0;
    int category = 0;
    int category_order = 0;
    int item_sell_sign = 0;
    int term = 0;
    int price_type = 0;
    int price_amount = 0;
    int fst_discount_price = 0;
    int discount_price = 0;
    std::vector<RewardItemInfo> items;  // "item<n>" / "item<n>_amount", n = 1..20 (see the constructor)
    int daily_item_1 = 0;
    int daily_item_1_amount = 0;
    int daily_item_2 = 0;
    int daily_item_2_amount = 0;
    int fst_bonus_amount = 0;
    int bonus_amount = 0;
    int possible_amount = 0;
    int reset_type = 0;
    engine::DateTime open_time;
    engine::DateTime close_time;
    int open_rank_type = 0;
    int open_rank = 0;
    int banner_id = 0;
    int banner_order = 0;
    rows::SharedText comment;
    rows::SharedText item_name_tk;
    rows::SharedText comment_tk;

    r_shop() = default;
    // May run on a worker beside other rows of the same table, and twice for one row when a
    // planned read is dropped and the document is read again. It must therefore change nothing
    // outside this record. A RowError thrown here fails the whole table, and with it the load.
    explicit r_shop(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_shop_recommend {
    int player_rank = 0;
    // The loader does not sort by this: the rows stay in document order.
    int recommend_order = 0;
    int shop_id = 0;

    r_shop_recommend() = default;
    explicit r_shop_recommend(const rows::Row& row);
};

// Held by value in its list, which is sorted after the read, so the record must stay
// move-constructible and move-assignable; a const or reference member would break the sort.
struct r_cgacha {
    int gacha_origin_id = 0;
    int gacha_id = 0;
    rows::SharedText gacha_name;  // not in the row; set from gacha_name_tk on re-translation
    int gacha_bg = 0;
    int gacha_type = 0;
    // Ascending sort key of the loaded list. Rows with equal values keep their document order: 2,
    // 1, 2 becomes 1, 2, 2 with the first 2 still ahead of the other.
    int gacha_order = 0;
    int gacha_count = 0;
    int price = 0;
    int gacha_cap = 0;
    int gacha_cap_reset = 0;
    float N = 0;
    float R = 0;
    float SR = 0;
    float ev_appear = 0;
    int ev_unit = 0;
    // The read keeps rows whatever their opening and closing times, so being in the list does not
    // mean a draw is open.
    engine::DateTime open_time;
    engine::DateTime close_time;
    rows::SharedText gacha_name_tk;

    r_cgacha() = default;
    explicit r_cgacha(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_cgacha_list {
    int unit_id = 0;
    rows::SharedText unit_name;  // not in the row; set from unit_name_tk on re-translation
    int unit_rarity = 0;
    // Not matched against the r_cgacha rows during the load, so an id found here may have no row
    // there.
    int gacha_origin_id = 0;
    engine::DateTime open_time;
    engine::DateTime close_time;
    rows::SharedText unit_name_tk;

    r_cgacha_list() = default;
    explicit r_cgacha_list(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_gacha {
    int gacha_id = 0;
    rows::SharedText gacha_name;
    // Unlike the r_cgacha list, this table is not sorted by its order field on load; its rows stay
    // in document order.
    int gacha_order = 0;
    int equip_count = 0;
    int appear_parts = 0;
    int isexchange = 0;
    int price = 0;
    float rare1_appear = 0;
    float rare2_appear = 0;
    float rare3_appear = 0;
    float rare4_appear = 0;
    float rare5_appear = 0;
    float event_ratio = 0;
    engine::DateTime open_time;
    engine::DateTime close_time;
    rows::SharedText gacha_name_tk;

    r_gacha() = default;
    explicit r_gacha(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_gacha_list {
    int equip_id = 0;
    // Rows are not grouped by this id on load, so collecting one draw's equipment means going
    // through the whole list.
    int gacha_id = 0;
    rows::SharedText equip_name;
    int equip_category = 0;
    int equip_rarity = 0;
    int event_flag = 0;
    rows::SharedText equip_name_tk;

    r_gacha_list() = default;
    explicit r_gacha_list(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_exchange {
    int exchange_id = 0;
    int category = 0;
    int item_id = 0;
    rows::SharedText item_name;
    int equip_pattern = 0;
    int item_amount = 0;
    int price_type = 0;
    int price_amount = 0;
    int buy_limit_amount = 0;
    engine::DateTime open_time;
    engine::DateTime close_time;
    rows::SharedText item_name_tk;

    r_exchange() = default;
    explicit r_exchange(const rows::Row& row);
    void ChangeTextLanguage();
};

struct r_exchange_reset {
    int category = 0;
    // Not sorted on by the loader, nor checked for gaps or repeats there: a row's position in the
    // list says nothing certain about its reset_order.
    int reset_order = 0;
    int cost_type = 0;
    int cost_amount = 0;

    r_exchange_reset() = default;
    explicit r_exchange_reset(const rows::Row& row);
};
