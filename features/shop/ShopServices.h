// What the shop reaches of screens in other modules; each owner fills its hooks when it starts, and
// an empty hook does nothing.
#pragma once

#include <functional>

struct ShopServices {
    // The lobby's quest page: when it is shown, reload its current tab (Quest_Page_Ctr::RefreshData);
    // false when it is not shown.
    std::function<bool()> questPageRefresh;

    static ShopServices& Ins() {
        static ShopServices services;
        return services;
    }
};
