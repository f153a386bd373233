/*
 * Works out what a theme consists of, how many copies the player has and what the missing ones
 * cost. Count rebuilds all the shared state for one theme, and the other methods only read it, so
 * it must run first and again whenever the owned products change.
 */
#include "social/myroom/windows/ThemeCounts.h"

#include "data/InitGameManager.h"
#include "engine/core/Singleton.h"
#include "social/myroom/scene/TestManager.h"

void ThemeCounts::Count(int theme_id) {
    themeProduct.reset();
    productList.clear();
    needCount.clear();
    haveCount.clear();
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    // Without master data everything stays empty, and the totals then come out as 0.
    if (!master)
        return;
    if (auto row = master->RefMyRoomProduct.find(theme_id); row != master->RefMyRoomProduct.end()) {
        themeProduct = row->second;
    }
    TestManager* scene = TestManager::instance();
    for (const r_myroom_product_theme& part : master->RefMyRoomProductTheme) {
        if (part.theme_id != theme_id)
            continue;
        // The theme table has one row per copy, so a repeated product raises the need: rows A, A,
        // B give a need of 2 for A and 1 for B, while productList holds each once, in order of
        // first appearance.
        if (auto need = needCount.find(part.product_id); need != needCount.end()) {
            ++need->second;
            continue;
        }
        auto row = master->RefMyRoomProduct.find(part.product_id);
        // Parts with no master row are left out of the list and both maps.
        if (row == master->RefMyRoomProduct.end())
            continue;
        productList.push_back(row->second);
        needCount[part.product_id] = 1;
        int owned = 0;
        if (scene) {
            for (const auto& [uid, record] : scene->room_product_List)
                owned += record->product_id == part.product_id ? 1 : 0;
        }
        haveCount[part.product_id] = owned;
    }
}

int ThemeCounts::ToBuy(int product_id) const {
    const auto need = needCount.find(product_id);
    const auto have = haveCount.find(product_id);
    const int n = need == needCount.end() ? 0 : need->second;
    const int h = have == haveCount.end() ? 0 : have->second;
    // Surplus copies never give a negative number: needing 2 and having 1 gives 1, having 5 gives
    // 0. Unknown products also give 0.
    return n >= h ? n - h : 0;
}

// Prices only the shortfall, so copies already owned lower the total.
int ThemeCounts::TotalCost() const {
    int total = 0;
    for (const r_myroom_product& row : productList)
        total += row.gold_price * ToBuy(row.product_id);
    return total;
}

// Lists the full need of each product, without subtracting owned copies as ToBuy does.
std::vector<ThemeProductCount> ThemeCounts::RequestList() const {
    std::vector<ThemeProductCount> list;
    for (const r_myroom_product& row : productList) {
        const auto need = needCount.find(row.product_id);
        list.push_back({row.product_id, need == needCount.end() ? 0 : need->second});
    }
    return list;
}
