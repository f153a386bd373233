// The rules every shop screen judges a good by: its tab, what it is paid with, its price after the
// first-purchase and standing discounts, its bonus, how many purchases are left, its rank
// condition, whether it is on sale now, and the rank-up rewards with their paid pass. The server
// decides every purchase; these only decide what the screens show and offer.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "data/master/ItemRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/platform/DateTime.h"

namespace shop_rules {

enum PriceType { MONEY = 0, DIAMONDS = 1, GOLD = 2, PAID_TRACK = 3 };
enum Category {
    RANK_UP_PASS = 0,
    RECOMMENDED = 11,
    PACKAGES = 12,
    MONTHLY = 13,
    RANK_UP = 14,
    ITEMS_1 = 21,
    ITEMS_2 = 22
};
inline constexpr int kRankUpPassId = 773100;
inline constexpr int kMonthly1 = 772001;
inline constexpr int kMonthly2 = 772002;

// The tab code of a top tab and a sub tab (both from 0), and back.
inline int TabCode(int topTab, int subTab) {
    return subTab + topTab * 10 + 11;
}
inline std::pair<int, int> TabOf(int code) {
    return {code / 10 - 1, code % 10 - 1};
}

// The first purchase row of the good, in list order; none when it was never bought.
const p_shop* PurchaseRow(const std::vector<p_shop>& rows, int shopId);

// The price to pay now.
int EffectivePrice(const r_shop& good, const p_shop* row);
// Whether the price shown is a discount of the list price, and that discounted amount.
std::optional<int> DiscountShown(const r_shop& good, const p_shop* row);
// Whether the first-purchase bonus applies (never bought, "fst_bonus_amount" 1 or more).
bool FirstBonus(const r_shop& good, const p_shop* row);
// The bonus added to every content entry of a purchase; 0 for none.
int Bonus(const r_shop& good, const p_shop* row);
// The rewards a purchase gives: each content entry with the bonus added. `firstPurchase` is judged
// on the purchase rows held before the purchase.
std::vector<RewardItemInfo> RewardList(const r_shop& good, bool firstPurchase);

int PurchasesLeft(const r_shop& good, const p_shop* row);
bool SoldOut(const p_shop* row);

// The rank condition of "open_rank_type" with N "open_rank" and the player's level L; no condition
// when N is 0 or less.
bool RankOpen(const r_shop& good, int playerLevel);
// The text key of the condition's word; none for a type without a condition.
const char* RankWord(int openRankType);

// Whether the good is sold at `now`: its open time is not after it and its close time not before it.
bool OnSale(const r_shop& good, engine::DateTime now);

// The pass is owned when its purchase row counts a purchase.
bool PassOwned(const std::vector<p_shop>& rows);
bool RewardClaimed(const std::vector<p_shop>& rows, const r_shop& reward);
bool RewardClaimable(const std::vector<p_shop>& rows, const r_shop& reward, int playerLevel);
// The shop's badge: some rank-up reward of a reached rank is claimable.
bool ShopCheckIcon(const std::vector<r_shop>& goods, const std::vector<p_shop>& rows, int playerLevel);

// The goods a tab lists, by "category_order" (equal keys keep their table order), those on sale now.
std::vector<const r_shop*> TabGoods(const std::vector<r_shop>& goods, int code, engine::DateTime now);

}  // namespace shop_rules
