/*
 * Builds the records for supply runs, incubation, the shelter, the junk market and MyRoom from
 * their table rows. Construction is a plain copy by key: numbers and texts are stored as the row
 * gives them, with no checks and no links made between records, so ids have to be resolved by the
 * code that uses them. Three of the records can afterwards refresh their texts through
 * TextTranslator from keys taken at construction; the others keep the texts they were built with.
 */
#include "data/master/FacilityRecords.h"

#include "data/TextTranslator.h"
#include "data/master/RowFields.h"

// The three reward slots are read unconditionally, so a slot whose id is 0 is still stored. A
// reader of the record has to decide which slots count.
r_supply::r_supply(const rows::Row& r)
    : supply_id(r.Int("supply_id")),
      quest_name(r.PooledText("quest_name")),
      possible_rank(r.Int("possible_rank")),
      include_branch(r.Int("include_branch")),
      unit_level(r.Int("unit_level")),
      unit_count(r.Int("unit_count")),
      reward_exp(r.Int("reward_exp")),
      q_reward_1(r.Int("q_reward_1")),
      reward_count_min_1(r.Int("reward_count_min_1")),
      reward_count_max_1(r.Int("reward_count_max_1")),
      q_reward_2(r.Int("q_reward_2")),
      reward_count_min_2(r.Int("reward_count_min_2")),
      reward_count_max_2(r.Int("reward_count_max_2")),
      q_reward_3(r.Int("q_reward_3")),
      reward_count_min_3(r.Int("reward_count_min_3")),
      reward_count_max_3(r.Int("reward_count_max_3")),
      time_required(r.Int("time_required")),
      time_type(r.Int("time_type")),
      default_supply(r.Int("default_supply")),
      quest_name_tk(r.PooledText("quest_name_tk")) {}

// Replaces the name read from the row. Only quest_name changes, so the call can be repeated for
// each new language.
void r_supply::ChangeTextLanguage() {
    TextTranslator::GetText(quest_name_tk, quest_name);
}

// The cost and the six materials are copied as separate id and amount pairs. Nothing is dropped or
// moved up: if material2_id is 0 and material3_id is 40, the 40 stays in material3_id.
r_incubate::r_incubate(const rows::Row& r)
    : incubate_id(r.Int("incubate_id")),
      incubate_type(r.Int("incubate_type")),
      story_type(r.Int("story_type")),
      rarity(r.Int("rarity")),
      cost_id(r.Int("cost_id")),
      cost_amount(r.Int("cost_amount")),
      material1_id(r.Int("material1_id")),
      material1_amount(r.Int("material1_amount")),
      material2_id(r.Int("material2_id")),
      material2_amount(r.Int("material2_amount")),
      material3_id(r.Int("material3_id")),
      material3_amount(r.Int("material3_amount")),
      material4_id(r.Int("material4_id")),
      material4_amount(r.Int("material4_amount")),
      material5_id(r.Int("material5_id")),
      material5_amount(r.Int("material5_amount")),
      material6_id(r.Int("material6_id")),
      material6_amount(r.Int("material6_amount")) {}

// Apart from the resident's name and its key, the fields are numbers, including those with "text"
// in their names: they are read with Int and no text is fetched here.
r_shelter::r_shelter(const rows::Row& r)
    : shelter_unit_id(r.Int("shelter_unit_id")),
      shelter_unit_name(r.PooledText("shelter_unit_name")),
      condition(r.Int("condition")),
      main_text_low(r.Int("main_text_low")),
      main_text_high(r.Int("main_text_high")),
      dialog_text_low(r.Int("dialog_text_low")),
      dialog_text_high(r.Int("dialog_text_high")),
      dialog_friendship(r.Int("dialog_friendship")),
      compliment_text_low(r.Int("compliment_text_low")),
      compliment_text_high(r.Int("compliment_text_high")),
      compliment_price_type(r.Int("compliment_price_type")),
      compliment_price(r.Int("compliment_price")),
      compliment_friendship(r.Int("compliment_friendship")),
      gift_text_low(r.Int("gift_text_low")),
      gift_text_high(r.Int("gift_text_high")),
      gift_price_type(r.Int("gift_price_type")),
      gift_price(r.Int("gift_price")),
      gift_friendship(r.Int("gift_friendship")),
      market_text(r.Int("market_text")),
      shelter_unit_name_tk(r.PooledText("shelter_unit_name_tk")) {}

// The goods_ fields describe the article, but the row holds no price. Its type, tier, rare and etc
// values have counterparts in r_junkmarket_price, where the price is kept.
r_junkmarket_list::r_junkmarket_list(const rows::Row& r)
    : market_id(r.Int("market_id")),
      item_id(r.Int("item_id")),
      item_name(r.PooledText("item_name")),
      item_count(r.Int("item_count")),
      min_rank(r.Int("min_rank")),
      max_rank(r.Int("max_rank")),
      goods_type(r.Int("goods_type")),
      goods_tier(r.Int("goods_tier")),
      goods_rare(r.Int("goods_rare")),
      goods_etc(r.Int("goods_etc")),
      probability(r.Int("probability")),
      item_name_tk(r.PooledText("item_name_tk")) {}

// Only goods_type keeps its prefix in this table; the other keys are the bare "tier", "rare" and
// "etc". Taking over the longer keys from r_junkmarket_list would ask for other columns.
r_junkmarket_price::r_junkmarket_price(const rows::Row& r)
    : goods_type(r.Int("goods_type")),
      tier(r.Int("tier")),
      rare(r.Int("rare")),
      etc(r.Int("etc")),
      price_type(r.Int("price_type")),
      price(r.Int("price")) {}

// The key "mition_count" must keep this spelling to match the row. The gold, dia and cash prices
// are all copied, with no choice made between them.
r_myroom_product::r_myroom_product(const rows::Row& r)
    : product_id(r.Int("product_id")),
      is_function(r.Int("is_function")),
      product_type(r.Int("product_type")),
      type_detail(r.Int("type_detail")),
      tab_number(r.Int("tab_number")),
      product_name(r.PooledText("product_name")),
      view_order(r.Int("view_order")),
      width(r.Int("width")),
      height(r.Int("height")),
      motion(r.Int("motion")),
      mition_count(r.Int("mition_count")),
      gold_price(r.Int("gold_price")),
      dia_price(r.Int("dia_price")),
      cash_price(r.Int("cash_price")),
      buy_count(r.Int("buy_count")),
      sell_price(r.Int("sell_price")),
      buy_time(r.Int("buy_time")),
      comment(r.PooledText("comment")),
      add_point(r.Int("add_point")),
      product_name_tk(r.PooledText("product_name_tk")),
      comment_tk(r.PooledText("comment_tk")) {}

// Name and comment have separate keys, so both need their own lookup; with one left out, a product
// would show two languages at once after a change.
void r_myroom_product::ChangeTextLanguage() {
    TextTranslator::GetText(product_name_tk, product_name);
    TextTranslator::GetText(comment_tk, comment);
}

// Has its own comment and key, apart from those of r_myroom_product, so translating the product
// does not touch its levels.
r_myroom_product_level::r_myroom_product_level(const rows::Row& r)
    : product_id(r.Int("product_id")),
      product_level(r.Int("product_level")),
      reward(r.Int("reward")),
      reward_amount(r.Int("reward_amount")),
      time(r.Int("time")),
      pickup_min(r.Int("pickup_min")),
      storage(r.Int("storage")),
      up_cost(r.Int("up_cost")),
      up_time(r.Int("up_time")),
      comment(r.PooledText("comment")),
      comment_tk(r.PooledText("comment_tk")) {}

// The level row has no name of its own, so the comment is the only text to refresh.
void r_myroom_product_level::ChangeTextLanguage() {
    TextTranslator::GetText(comment_tk, comment);
}

// A row holds one product at one position, so a theme of three products takes three rows with the
// same theme_id.
r_myroom_product_theme::r_myroom_product_theme(const rows::Row& r)
    : theme_id(r.Int("theme_id")),
      product_id(r.Int("product_id")),
      product_x(r.Int("product_x")),
      product_y(r.Int("product_y")),
      is_rotate(r.Int("is_rotate")) {}
