// The player's copies of MyRoom products. One copy is one shared object: the room's dictionary, the
// player data's list and the placed product all hold the same record, so a change through one is
// seen by all (ProductRef).
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

struct p_myRoom_product {
    int product_uid = 0;  // 0: not bought yet (a preview from the shop or a theme)
    int product_id = 0;
    int product_level = 0;
    int product_x = 0;    // grid column of the anchor cell
    int product_y = 0;    // grid row of the anchor cell
    int is_location = 0;  // floor 1 to 3; 0 = in storage
    int is_rotate = 0;
    int is_upgraded = 0;
    engine::DateTime get_time = engine::DateTime::MinValue;      // production counts from here (server time)
    engine::DateTime upgrade_time = engine::DateTime::MinValue;  // end of the running upgrade (server time)

    p_myRoom_product() = default;
    explicit p_myRoom_product(const rows::Row& row);
    // A new, unbought copy of a product: level 1, in storage, both times `now`.
    static p_myRoom_product NewCopy(int product_id, engine::DateTime now);

    // The ten fields under their names, times in the sortable form ("Z" for universal times).
    nlohmann::ordered_json ToJson() const;
};

using ProductRef = std::shared_ptr<p_myRoom_product>;

// One item of a theme purchase: a product and how many copies the theme holds.
struct ThemeProductCount {
    int id = 0;
    int count = 0;
};
