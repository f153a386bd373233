/*
 * Answers the shop screens' questions about a good from the records passed in, keeping no state of
 * its own. Most answers rest on PurchaseRow, whose null result means never bought and switches on
 * the first-purchase price and bonus. Time and player level are arguments too, so callers choose
 * the clock.
 */
#include "features/shop/ShopRules.h"

#include <algorithm>

namespace shop_rules {

// The pointer refers into `rows` and is valid only until that vector changes.
const p_shop* PurchaseRow(const std::vector<p_shop>& rows, int shopId) {
    for (const p_shop& row : rows)
        if (row.shop_id == shopId)
            return &row;
    return nullptr;
}

// The first-purchase price wins over the standing one. With a list price of 1000, first price 500
// and discount 700, a new buyer sees 500 and a returning one 700; with neither set EffectivePrice
// falls back to 1000.
std::optional<int> DiscountShown(const r_shop& good, const p_shop* row) {
    if (!row && good.fst_discount_price >= 1)
        return good.fst_discount_price;
    if (good.discount_price >= 1)
        return good.discount_price;
    return std::nullopt;
}

int EffectivePrice(const r_shop& good, const p_shop* row) {
    return DiscountShown(good, row).value_or(good.price_amount);
}

bool FirstBonus(const r_shop& good, const p_shop* row) {
    return !row && good.fst_bonus_amount >= 1;
}

int Bonus(const r_shop& good, const p_shop* row) {
    if (FirstBonus(good, row))
        return good.fst_bonus_amount;
    return good.bonus_amount >= 1 ? good.bonus_amount : 0;
}

// The bonus goes on each entry: counts 10 and 5 with a bonus of 3 give 13 and 8.
std::vector<RewardItemInfo> RewardList(const r_shop& good, bool firstPurchase) {
    int bonus = good.bonus_amount;
    if (firstPurchase && good.fst_bonus_amount > 0)
        bonus = good.fst_bonus_amount;
    std::vector<RewardItemInfo> rewards;
    for (const RewardItemInfo& entry : good.items)
        rewards.emplace_back(entry.item_id, entry.count + bonus, false);
    return rewards;
}

int PurchasesLeft(const r_shop& good, const p_shop* row) {
    return row ? row->remaining : good.possible_amount;
}

bool SoldOut(const p_shop* row) {
    return row && row->remaining < 1;
}

// With N = 10, type 1 opens from level 10, type 2 up to 10, type 3 from 11 and type 4 up to 9.
// RankWord must keep the same numbering.
bool RankOpen(const r_shop& good, int level) {
    const int n = good.open_rank;
    if (n <= 0)
        return true;
    switch (good.open_rank_type) {
        case 1:
            return level >= n;
        case 2:
            return level <= n;
        case 3:
            return level > n;
        case 4:
            return level < n;
        default:
            return true;
    }
}

const char* RankWord(int type) {
    switch (type) {
        case 1:
            return "MORE_THAN";
        case 2:
            return "BELOW";
        case 3:
            return "COMMON_EXCESS";
        case 4:
            return "COMMON_UNDER";
        default:
            return nullptr;
    }
}

bool OnSale(const r_shop& good, engine::DateTime now) {
    return !(now < good.open_time) && !(good.close_time < now);
}

bool PassOwned(const std::vector<p_shop>& rows) {
    const p_shop* row = PurchaseRow(rows, kRankUpPassId);
    return row && row->shop_amount > 0;
}

// A reward is claimed once its row has no purchase left; without a row it is unclaimed.
bool RewardClaimed(const std::vector<p_shop>& rows, const r_shop& reward) {
    return SoldOut(PurchaseRow(rows, reward.shop_id));
}

bool RewardClaimable(const std::vector<p_shop>& rows, const r_shop& reward, int level) {
    if (RewardClaimed(rows, reward) || level < reward.open_rank)
        return false;
    return reward.price_type != PAID_TRACK || PassOwned(rows);
}

bool ShopCheckIcon(const std::vector<r_shop>& goods, const std::vector<p_shop>& rows, int level) {
    // Looked up once, as the pass does not depend on the good.
    const bool pass = PassOwned(rows);
    for (const r_shop& good : goods) {
        if (good.category != RANK_UP || good.open_rank > level)
            continue;
        const bool track = good.price_type == DIAMONDS || (pass && good.price_type == PAID_TRACK);
        if (track && !RewardClaimed(rows, good))
            return true;
    }
    return false;
}

// The pointers refer into `goods`, which must outlive the list unchanged.
std::vector<const r_shop*> TabGoods(const std::vector<r_shop>& goods, int code, engine::DateTime now) {
    std::vector<const r_shop*> listed;
    for (const r_shop& good : goods)
        if (good.category == code && OnSale(good, now))
            listed.push_back(&good);
    std::stable_sort(listed.begin(), listed.end(),
                     [](const r_shop* a, const r_shop* b) { return a->category_order < b->category_order; });
    return listed;
}

}  // namespace shop_rules
