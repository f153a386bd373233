// The rules the shop judges a good by, one table of goods and purchase rows.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "features/shop/ShopPopups.h"
#include "features/shop/ShopRules.h"

namespace {

using namespace shop_rules;

// A good on sale through 2025 with two contents of different size, 100 and 3, so that a bonus
// added as a flat amount can be told from a percentage. A zero discount or bonus means there is
// none. A zero possible amount gives 0 purchases left, yet does not make the good sold out.
r_shop Good(int price, int fstDiscount, int discount, int fstBonus, int bonus, int possible = 0) {
    r_shop g;
    g.shop_id = 775001;
    g.category = 21;
    g.price_type = DIAMONDS;
    g.price_amount = price;
    g.fst_discount_price = fstDiscount;
    g.discount_price = discount;
    g.fst_bonus_amount = fstBonus;
    g.bonus_amount = bonus;
    g.possible_amount = possible;
    g.items = {{10003, 100, false}, {20001, 3, false}};
    g.open_time = engine::DateTime(2025, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    g.close_time = engine::DateTime(2025, 12, 31, 23, 59, 59, engine::DateTimeKind::Utc);
    return g;
}

// The amount bought and the purchases remaining are set independently, as the rules read them for
// different questions: the amount for owning the pass, the remainder for being sold out or
// claimed.
p_shop Row(int shopId, int amount, int remaining) {
    p_shop r;
    r.shop_id = shopId;
    r.shop_amount = amount;
    r.remaining = remaining;
    return r;
}

// Each case runs one good and its purchase row through all five rules, so a change in one that
// upsets another shows under the same name.
TEST(ShopRules, PriceBonusAndLimitOfAGood) {
    struct Case {
        const char* name;
        r_shop good;
        std::optional<p_shop> row;
        int price;
        int bonus;
        bool firstBand;
        int left;
        bool soldOut;
    };
    // The first-purchase price and bonus apply only while there is no row, and each falls back
    // when it is zero: 500 before a purchase, then 800, or the list price of 1000 without a
    // discount. Bonuses replace each other and do not add up, so 50 and 10 give 50 first and 10
    // later. The band flag is true only when the first-purchase bonus is the one in use.
    const std::vector<Case> cases = {
        {"never bought: the first-purchase price", Good(1000, 500, 800, 0, 0, 3), std::nullopt, 500, 0, false,
         3, false},
        {"bought before: the standing discount", Good(1000, 500, 800, 0, 0, 3), Row(775001, 1, 2), 800, 0,
         false, 2, false},
        {"bought before, no discount: the list price", Good(1000, 500, 0, 0, 0, 3), Row(775001, 1, 0), 1000,
         0, false, 0, true},
        {"never bought, no first price: the discount", Good(1000, 0, 800, 0, 0), std::nullopt, 800, 0, false,
         0, false},
        {"the standing bonus on the first purchase too", Good(600, 0, 0, 0, 20), std::nullopt, 600, 20, false,
         0, false},
        {"the first-purchase bonus wins", Good(600, 0, 0, 50, 10), std::nullopt, 600, 50, true, 0, false},
        {"after it, the standing bonus", Good(600, 0, 0, 50, 10), Row(775001, 1, 1), 600, 10, false, 1,
         false},
        {"a row with one left still sells", Good(600, 0, 0, 0, 0, 5), Row(775001, 4, 1), 600, 0, false, 1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null stands for never bought. Then PurchasesLeft falls back to the good's possible
        // amount and SoldOut is false; with a row, its remainder decides both.
        const p_shop* row = c.row ? &*c.row : nullptr;
        EXPECT_EQ(EffectivePrice(c.good, row), c.price);
        EXPECT_EQ(Bonus(c.good, row), c.bonus);
        EXPECT_EQ(FirstBonus(c.good, row), c.firstBand);
        EXPECT_EQ(PurchasesLeft(c.good, row), c.left);
        EXPECT_EQ(SoldOut(row), c.soldOut);
    }
}

TEST(ShopRules, ThePurchaseRewardsAddTheBonusToEveryContent) {
    // The flag picks the bonus: 50 for a first purchase, 10 after it. The same amount goes onto
    // each content, so 100 and 3 become 150 and 53, then 110 and 13.
    const r_shop good = Good(600, 0, 0, 50, 10);
    const std::vector<RewardItemInfo> first = RewardList(good, true);
    const std::vector<RewardItemInfo> second = RewardList(good, false);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].count, 150);
    EXPECT_EQ(first[1].count, 53);
    EXPECT_EQ(second[0].count, 110);
    EXPECT_EQ(second[1].count, 13);
    EXPECT_EQ(good.items[0].count, 100) << "the good itself keeps its counts";
}

TEST(ShopRules, RankConditions) {
    struct Case {
        int type, rank, level;
        bool open;
        const char* word;
    };
    // At level 30 against rank 30, types 1 and 2 are open because they include the rank itself,
    // while 3 and 4 are closed because they exclude it. An unknown type, here 9, leaves the good
    // open and has no word.
    for (const Case& c : std::vector<Case>{{1, 30, 25, false, "MORE_THAN"},
                                           {1, 30, 30, true, "MORE_THAN"},
                                           {2, 30, 30, true, "BELOW"},
                                           {2, 30, 31, false, "BELOW"},
                                           {3, 30, 30, false, "COMMON_EXCESS"},
                                           {3, 30, 31, true, "COMMON_EXCESS"},
                                           {4, 30, 30, false, "COMMON_UNDER"},
                                           {4, 30, 29, true, "COMMON_UNDER"},
                                           {1, 0, 1, true, "MORE_THAN"},
                                           {9, 30, 1, true, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.rank) + " " + std::to_string(c.level));
        r_shop g = Good(100, 0, 0, 0, 0);
        g.open_rank_type = c.type;
        g.open_rank = c.rank;
        EXPECT_EQ(RankOpen(g, c.level), c.open);
        // A null word is turned into "none" on both sides, so type 9 is compared as text like the
        // others.
        EXPECT_STREQ(RankWord(c.type) ? RankWord(c.type) : "none", c.word ? c.word : "none");
    }
}

TEST(ShopRules, AGoodIsSoldOnlyBetweenItsOpenAndCloseTimes) {
    const r_shop g = Good(100, 0, 0, 0, 0);
    using engine::DateTime;
    using engine::DateTimeKind;
    struct Case {
        DateTime now;
        bool sold;
    };
    // Both ends belong to the sale: the opening second and the closing second still sell, one
    // second outside either does not.
    for (const Case& c : std::vector<Case>{{DateTime(2024, 12, 31, 23, 59, 59, DateTimeKind::Utc), false},
                                           {DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc), true},
                                           {DateTime(2025, 12, 31, 23, 59, 59, DateTimeKind::Utc), true},
                                           {DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc), false}}) {
        EXPECT_EQ(OnSale(g, c.now), c.sold) << c.now.ToString("yyyy-MM-dd HH:mm:ss");
    }
    // Orders 2, 1, 2 put the second good first. The first and third tie, so only a stable sort
    // keeps 775001 ahead of 3; their ids alone would suggest the reverse.
    std::vector<r_shop> goods = {g, g, g};
    goods[0].category_order = 2;
    goods[1].category_order = 1;
    goods[1].shop_id = 2;
    goods[2].category_order = 2;
    goods[2].shop_id = 3;
    const auto listed = TabGoods(goods, 21, DateTime(2025, 6, 1, 0, 0, 0, DateTimeKind::Utc));
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->shop_id, 2);
    EXPECT_EQ(listed[1]->shop_id, 775001) << "equal keys keep their table order";
    EXPECT_EQ(listed[2]->shop_id, 3);
    EXPECT_TRUE(TabGoods(goods, 21, DateTime(2026, 6, 1, 0, 0, 0, DateTimeKind::Utc)).empty());
}

TEST(ShopRules, RankUpRewardsAndThePass) {
    // PAID_TRACK marks a reward that also needs the pass; the other price type used here makes it
    // free to claim once the rank is reached.
    auto Reward = [](int id, int priceType, int rank) {
        r_shop g;
        g.shop_id = id;
        g.category = RANK_UP;
        g.price_type = priceType;
        g.open_rank = rank;
        return g;
    };
    const r_shop freeReached = Reward(1, DIAMONDS, 5), paidReached = Reward(2, PAID_TRACK, 5),
                 freeAhead = Reward(3, DIAMONDS, 30);
    struct Case {
        const char* name;
        std::vector<r_shop> goods;
        std::vector<p_shop> rows;
        bool badge;
    };
    // The badge shows when at least one reward can be claimed at level 12. Ranks of 5 are reached,
    // 30 is not. The pass counts only with a bought amount above zero, and a reward is claimed
    // once its row has nothing remaining, so Row(1, 0, 1) still leaves it open.
    const std::vector<Case> cases = {
        {"a paid reward without the pass", {paidReached, freeAhead}, {}, false},
        {"a paid reward with the pass", {paidReached}, {Row(kRankUpPassId, 1, 0)}, true},
        {"a pass row without a purchase is no pass", {paidReached}, {Row(kRankUpPassId, 0, 1)}, false},
        {"a reached free reward", {freeReached}, {}, true},
        {"a claimed free reward", {freeReached}, {Row(1, 1, 0)}, false},
        {"a row with one left is not claimed", {freeReached}, {Row(1, 0, 1)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShopCheckIcon(c.goods, c.rows, 12), c.badge);
    }
    // The same rule for a single reward: the pass opens the paid one, and a free one still waits
    // for its rank.
    EXPECT_FALSE(RewardClaimable({}, paidReached, 12));
    EXPECT_TRUE(RewardClaimable({Row(kRankUpPassId, 1, 0)}, paidReached, 12));
    EXPECT_FALSE(RewardClaimable({}, freeAhead, 12));
}

TEST(ShopRules, TabCodes) {
    // A code holds two digits, each one higher than its zero-based index: 21 is main tab 1, sub
    // tab 0, and indexes 1 and 1 give back 22.
    EXPECT_EQ(TabOf(21), std::make_pair(1, 0));
    EXPECT_EQ(TabOf(14), std::make_pair(0, 3));
    EXPECT_EQ(TabCode(1, 1), 22);
}

// The detail popup's sale rate, held at int's bounds for prices far apart.
TEST(ShopRules, TheDiscountRateOfASale) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int price, sale, rate;
    };
    // The rate is the sale as a percentage of the price, less 100: 800 of 1000 is 80 - 100 = -20.
    // A zero price gives 0 instead of a division by zero. The percentage is held at int's bounds
    // before the 100 comes off, hence kMax - 100 and not kMax; at the lower end the subtraction
    // must not wrap either, so the result stays kMin.
    for (const Case& c : std::vector<Case>{{1000, 800, -20},
                                           {1000, 1000, 0},
                                           {0, 500, 0},
                                           {1, kMax, kMax - 100},
                                           {-1, kMax, kMin},
                                           {1, kMin, kMin}}) {
        SCOPED_TRACE(std::to_string(c.price) + " " + std::to_string(c.sale));
        EXPECT_EQ(shop_popups::DiscountRate(c.price, c.sale), c.rate);
    }
}

}  // namespace
