// Supply, incubation, shelter, junk-market and MyRoom master rows.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "boot/RowReader.h"
#include "data/master/MasterDate.h"

// One supply expedition; time_required is in minutes, time_type is its page (1 to 3).
struct r_supply {
    // Identifies the run. The reward and text members below hold no reference back to the row, so
    // the record can outlive it.
    int supply_id = 0;
    rows::SharedText quest_name;
    int possible_rank = 0;
    int include_branch = 0;
    int unit_level = 0;
    int unit_count = 0;
    int reward_exp = 0;
    // First of three reward slots, each made of an id and a lower and upper count. With a minimum
    // of 2 and a maximum of 5, the slot stands for 2 to 5 pieces; the order of the bounds is not
    // checked here.
    int q_reward_1 = 0;
    int reward_count_min_1 = 0;
    int reward_count_max_1 = 0;
    int q_reward_2 = 0;
    int reward_count_min_2 = 0;
    int reward_count_max_2 = 0;
    int q_reward_3 = 0;
    int reward_count_min_3 = 0;
    int reward_count_max_3 = 0;
    // In minutes, so 90 means an hour and a half; convert it before mixing it with times in
    // seconds.
    int time_required = 0;
    int time_type = 0;
    int default_supply = 0;
    // Lookup key for quest_name, kept so that the name can be set again on each language change.
    rows::SharedText quest_name_tk;

    r_supply() = default;
    explicit r_supply(const rows::Row& row);
    void ChangeTextLanguage();
};

// One incubation recipe: a cost and six material slots as flat members. Code that goes through the
// materials has to pair each id with the amount of the same number, and to add a seventh slot both
// this struct and the constructor must change.
struct r_incubate {
    int incubate_id = 0;
    int incubate_type = 0;
    int story_type = 0;
    int rarity = 0;
    int cost_id = 0;
    int cost_amount = 0;
    int material1_id = 0;
    int material1_amount = 0;
    int material2_id = 0;
    int material2_amount = 0;
    int material3_id = 0;
    int material3_amount = 0;
    int material4_id = 0;
    int material4_amount = 0;
    int material5_id = 0;
    int material5_amount = 0;
    int material6_id = 0;
    int material6_amount = 0;

    r_incubate() = default;
    explicit r_incubate(const rows::Row& row);
};

// Shelter residents keep the names of the row: they are not re-translated.
struct r_shelter {
    int shelter_unit_id = 0;
    rows::SharedText shelter_unit_name;
    int condition = 0;
    // Low and high ends of a number range, as are the dialog, compliment and gift pairs below.
    // They are ints, not texts, so they must be resolved before anything can be shown.
    int main_text_low = 0;
    int main_text_high = 0;
    int dialog_text_low = 0;
    int dialog_text_high = 0;
    int dialog_friendship = 0;
    int compliment_text_low = 0;
    int compliment_text_high = 0;
    // Compliments and gifts each carry a price type, a price and a friendship value; dialog has
    // only the friendship value.
    int compliment_price_type = 0;
    int compliment_price = 0;
    int compliment_friendship = 0;
    int gift_text_low = 0;
    int gift_text_high = 0;
    int gift_price_type = 0;
    int gift_price = 0;
    int gift_friendship = 0;
    int market_text = 0;
    rows::SharedText shelter_unit_name_tk;

    r_shelter() = default;
    explicit r_shelter(const rows::Row& row);
};

// An article the junk market can offer, with the rank range and probability that go with it. There
// is no ChangeTextLanguage, so item_name stays as read although item_name_tk is stored.
struct r_junkmarket_list {
    int market_id = 0;
    int item_id = 0;
    rows::SharedText item_name;
    int item_count = 0;
    int min_rank = 0;
    int max_rank = 0;
    int goods_type = 0;
    int goods_tier = 0;
    int goods_rare = 0;
    int goods_etc = 0;
    int probability = 0;
    rows::SharedText item_name_tk;

    r_junkmarket_list() = default;
    explicit r_junkmarket_list(const rows::Row& row);
};

// Price for a combination of type, tier, rare and etc. The amount means nothing without
// price_type, so the two belong together.
struct r_junkmarket_price {
    int goods_type = 0;
    int tier = 0;
    int rare = 0;
    int etc = 0;
    int price_type = 0;
    int price = 0;

    r_junkmarket_price() = default;
    explicit r_junkmarket_price(const rows::Row& row);
};

// A MyRoom product ("mition_count" is the server's spelling).
struct r_myroom_product {
    int product_id = 0;
    // An int like the other numbers of the row, not a bool.
    int is_function = 0;
    int product_type = 0;
    int type_detail = 0;
    int tab_number = 0;
    rows::SharedText product_name;
    int view_order = 0;
    int width = 0;
    int height = 0;
    int motion = 0;
    int mition_count = 0;
    // Three separate prices, one per currency, instead of the price_type and price pair used by
    // r_junkmarket_price.
    int gold_price = 0;
    int dia_price = 0;
    int cash_price = 0;
    int buy_count = 0;
    int sell_price = 0;
    int buy_time = 0;
    rows::SharedText comment;
    int add_point = 0;
    rows::SharedText product_name_tk;
    rows::SharedText comment_tk;

    r_myroom_product() = default;
    explicit r_myroom_product(const rows::Row& row);
    void ChangeTextLanguage();
};

// One level of a MyRoom product; product_id alone does not identify it, since product_level is
// part of the identity.
struct r_myroom_product_level {
    int product_id = 0;
    int product_level = 0;
    int reward = 0;
    int reward_amount = 0;
    // Separate from up_time, which goes with up_cost and the step between levels.
    int time = 0;
    int pickup_min = 0;
    int storage = 0;
    int up_cost = 0;
    int up_time = 0;
    rows::SharedText comment;
    rows::SharedText comment_tk;

    r_myroom_product_level() = default;
    explicit r_myroom_product_level(const rows::Row& row);
    void ChangeTextLanguage();
};

// Places one product within a theme. It holds only the product's id; width and height are in
// r_myroom_product.
struct r_myroom_product_theme {
    int theme_id = 0;
    int product_id = 0;
    int product_x = 0;
    int product_y = 0;
    int is_rotate = 0;

    r_myroom_product_theme() = default;
    explicit r_myroom_product_theme(const rows::Row& row);
};
