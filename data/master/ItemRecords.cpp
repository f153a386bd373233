/*
 * Builds the records for inventory items, reward boxes, the shop, both gacha families and the
 * exchange from their table rows. Most constructors copy fields by key; the shop also gathers a
 * variable number of contents into a list, and opening periods go through ReadDate. Displayed
 * texts come either from the row or, for r_cgacha and r_cgacha_list, only from ChangeTextLanguage,
 * which therefore has to run after loading before those names can be used.
 */
#include "data/master/ItemRecords.h"

#include "data/TextTranslator.h"
#include "data/master/RowFields.h"

// item_category is converted to the ItemCategory enum, while item_tab stays a plain int.
r_main_inventory_item::r_main_inventory_item(const rows::Row& r)
    : item_id(r.Int("item_id")),
      item_name(r.PooledText("item_name")),
      item_tab(r.Int("item_tab")),
      item_category(master::Enum<ItemCategory>(r, "item_category")),
      reinforce_value(r.Int("reinforce_value")),
      reinforce_price(r.Int("reinforce_price")),
      sell_price(r.Int("sell_price")),
      explanation(r.PooledText("explanation")),
      item_name_tk(r.PooledText("item_name_tk")),
      explanation_tk(r.PooledText("explanation_tk")) {}

// Makes a stand-alone item that did not come from a table row. Only item_id is set, so callers
// must not expect a name, price or category from it.
r_main_inventory_item r_main_inventory_item::ForGiftItem(int itemId) {
    r_main_inventory_item row;
    row.item_id = itemId;
    return row;
}

// Name and explanation are looked up by separate keys and are both replaced, so that they stay in
// the same language.
void r_main_inventory_item::ChangeTextLanguage() {
    TextTranslator::GetText(item_name_tk, item_name);
    TextTranslator::GetText(explanation_tk, explanation);
}

// One row is one possible content of a box, so a box with several contents has several rows under
// the same reward_box_id. reward_name has no key beside it and keeps the row's text.
r_reward_box::r_reward_box(const rows::Row& r)
    : reward_box_id(r.Int("reward_box_id")),
      reward_box_name(r.PooledText("reward_box_name")),
      reward_type(r.Int("reward_type")),
      reward_id(r.Int("reward_id")),
      reward_name(r.PooledText("reward_name")),
      reward_count(r.Int("reward_count")),
      probability(r.Int("probability")),
      reward_box_name_tk(r.PooledText("reward_box_name_tk")) {}

void r_reward_box::ChangeTextLanguage() {
    TextTranslator::GetText(reward_box_name_tk, reward_box_name);
}

r_shop::r_shop(const rows::Row& r)
    : shop_id(r.Int("shop_id")),
      item_name(r.PooledText("item_name")),
      image_id(r.Int("image_id")),
      category(r.Int("category")),
      category_order(r.Int("category_order")),
      item_sell_sign(r.Int("item_sell_sign")),
      term(r.Int("term")),
      price_type(r.Int("price_type")),
      price_amount(r.Int("price_amount")),
      fst_discount_price(r.Int("fst_discount_price")),
      discount_price(r.Int("discount_price")) {
    // The contents end at the first missing item key; an item of 0 or less is skipped with its amount.
    for (int n = 1; n <= 20; ++n) {
        // Built once per slot and used for the presence test, the id and, with "_amount" added,
        // the count.
        std::string key = master::NumberedKey("item", n, "");
        if (!r.Has(key)) {
            break;
        }
        // With ids 5, 0 and 7 in the first three slots, items receives 5 and 7: the 7 is at index
        // 1, so an index in items is not a slot number. An id above 0 is kept even if its amount
        // is 0.
        int item = r.Int(key);
        if (item > 0) {
            items.emplace_back(item, r.Int(key + "_amount"), false);
        }
    }
    // Daily items are kept in members of their own and are not added to items, so code that lists
    // everything a purchase gives has to read both.
    daily_item_1 = r.Int("daily_item_1");
    daily_item_1_amount = r.Int("daily_item_1_amount");
    daily_item_2 = r.Int("daily_item_2");
    daily_item_2_amount = r.Int("daily_item_2_amount");
    fst_bonus_amount = r.Int("fst_bonus_amount");
    bonus_amount = r.Int("bonus_amount");
    possible_amount = r.Int("possible_amount");
    reset_type = r.Int("reset_type");
    // The opening period is only stored. Nothing here leaves out a shop entry that is closed, so
    // the code that shows it has to compare the dates.
    open_time = ReadDate(r, "open_time");
    close_time = ReadDate(r, "close_time");
    open_rank_type = r.Int("open_rank_type");
    open_rank = r.Int("open_rank");
    banner_id = r.Int("banner_id");
    banner_order = r.Int("banner_order");
    comment = r.PooledText("comment");
    item_name_tk = r.PooledText("item_name_tk");
    comment_tk = r.PooledText("comment_tk");
}

// Works on the entry's own name and comment. The contents in items are not touched.
void r_shop::ChangeTextLanguage() {
    TextTranslator::GetText(item_name_tk, item_name);
    TextTranslator::GetText(comment_tk, comment);
}

// Refers to a shop entry by shop_id only; price, period and text have to be taken from the
// matching r_shop.
r_shop_recommend::r_shop_recommend(const rows::Row& r)
    : player_rank(r.Int("player_rank")),
      recommend_order(r.Int("recommend_order")),
      shop_id(r.Int("shop_id")) {}

// gacha_name is not read from the row and keeps its default value; only gacha_name_tk is. The
// rates are floats and are stored as given, without being scaled to a total.
r_cgacha::r_cgacha(const rows::Row& r)
    : gacha_origin_id(r.Int("gacha_origin_id")),
      gacha_id(r.Int("gacha_id")),
      gacha_bg(r.Int("gacha_bg")),
      gacha_type(r.Int("gacha_type")),
      gacha_order(r.Int("gacha_order")),
      gacha_count(r.Int("gacha_count")),
      price(r.Int("price")),
      gacha_cap(r.Int("gacha_cap")),
      gacha_cap_reset(r.Int("gacha_cap_reset")),
      N(r.Float("N")),
      R(r.Float("R")),
      SR(r.Float("SR")),
      ev_appear(r.Float("ev_appear")),
      ev_unit(r.Int("ev_unit")),
      open_time(ReadDate(r, "open_time")),
      close_time(ReadDate(r, "close_time")),
      gacha_name_tk(r.PooledText("gacha_name_tk")) {}

// The only place here that gives gacha_name its text, so it is needed after loading and not just
// on a language change.
void r_cgacha::ChangeTextLanguage() {
    TextTranslator::GetText(gacha_name_tk, gacha_name);
}

// As with r_cgacha, the name is left unset and only its key is read. The unit has its own opening
// period, separate from that of the gacha named by gacha_origin_id.
r_cgacha_list::r_cgacha_list(const rows::Row& r)
    : unit_id(r.Int("unit_id")),
      unit_rarity(r.Int("unit_rarity")),
      gacha_origin_id(r.Int("gacha_origin_id")),
      open_time(ReadDate(r, "open_time")),
      close_time(ReadDate(r, "close_time")),
      unit_name_tk(r.PooledText("unit_name_tk")) {}

void r_cgacha_list::ChangeTextLanguage() {
    TextTranslator::GetText(unit_name_tk, unit_name);
}

// Unlike r_cgacha, it takes its name from the row, so it can be shown before any translation. The
// five appearance rates are separate floats, and nothing here makes them add up to a fixed sum.
r_gacha::r_gacha(const rows::Row& r)
    : gacha_id(r.Int("gacha_id")),
      gacha_name(r.PooledText("gacha_name")),
      gacha_order(r.Int("gacha_order")),
      equip_count(r.Int("equip_count")),
      appear_parts(r.Int("appear_parts")),
      isexchange(r.Int("isexchange")),
      price(r.Int("price")),
      rare1_appear(r.Float("rare1_appear")),
      rare2_appear(r.Float("rare2_appear")),
      rare3_appear(r.Float("rare3_appear")),
      rare4_appear(r.Float("rare4_appear")),
      rare5_appear(r.Float("rare5_appear")),
      event_ratio(r.Float("event_ratio")),
      open_time(ReadDate(r, "open_time")),
      close_time(ReadDate(r, "close_time")),
      gacha_name_tk(r.PooledText("gacha_name_tk")) {}

void r_gacha::ChangeTextLanguage() {
    TextTranslator::GetText(gacha_name_tk, gacha_name);
}

// Links a piece of equipment to a gacha through gacha_id. It has no dates of its own; the period
// is in r_gacha.
r_gacha_list::r_gacha_list(const rows::Row& r)
    : equip_id(r.Int("equip_id")),
      gacha_id(r.Int("gacha_id")),
      equip_name(r.PooledText("equip_name")),
      equip_category(r.Int("equip_category")),
      equip_rarity(r.Int("equip_rarity")),
      event_flag(r.Int("event_flag")),
      equip_name_tk(r.PooledText("equip_name_tk")) {}

void r_gacha_list::ChangeTextLanguage() {
    TextTranslator::GetText(equip_name_tk, equip_name);
}

// buy_limit_amount is only the limit from the table. How much has been bought is not part of the
// record.
r_exchange::r_exchange(const rows::Row& r)
    : exchange_id(r.Int("exchange_id")),
      category(r.Int("category")),
      item_id(r.Int("item_id")),
      item_name(r.PooledText("item_name")),
      equip_pattern(r.Int("equip_pattern")),
      item_amount(r.Int("item_amount")),
      price_type(r.Int("price_type")),
      price_amount(r.Int("price_amount")),
      buy_limit_amount(r.Int("buy_limit_amount")),
      open_time(ReadDate(r, "open_time")),
      close_time(ReadDate(r, "close_time")),
      item_name_tk(r.PooledText("item_name_tk")) {}

void r_exchange::ChangeTextLanguage() {
    TextTranslator::GetText(item_name_tk, item_name);
}

// The cost of one reset within a category, with reset_order giving its place. A category whose
// second reset costs more than the first therefore needs two rows.
r_exchange_reset::r_exchange_reset(const rows::Row& r)
    : category(r.Int("category")),
      reset_order(r.Int("reset_order")),
      cost_type(r.Int("cost_type")),
      cost_amount(r.Int("cost_amount")) {}
