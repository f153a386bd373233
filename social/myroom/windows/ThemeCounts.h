// What a theme is made of against what the player owns: its products in the order of their first
// row, how many copies the theme needs of each, how many the player owns, and what is still to buy.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "data/master/FacilityRecords.h"
#include "social/myroom/data/MyRoomRecords.h"

struct ThemeCounts {
    std::optional<r_myroom_product> themeProduct;
    std::vector<r_myroom_product> productList;
    std::map<int, int> needCount;
    std::map<int, int> haveCount;

    // From the master rows and the room's owned copies (placed or stored).
    void Count(int theme_id);
    int ToBuy(int product_id) const;
    int TotalCost() const;
    // The purchase request's list: one item per product of the theme, in the products' order, with
    // the count the theme holds (the server buys what the player lacks of it).
    std::vector<ThemeProductCount> RequestList() const;
};
