#include "engine/services/LocalStoreService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

class StoreTest : public ::testing::Test {
  protected:
    StoreTest() : store(queue) {
        store.AddProduct({"gem_100", "100 Gems", "$0.99", 990000, "USD"});
        store.AddProduct({"gem_500", "500 Gems", "$4.99", 4990000, "USD"});
        store.Initialize({"gem_100", "gem_500", "not_in_store"},
                         [this](bool ok, const std::vector<StoreProduct>& p) {
                             initialized = ok;
                             found = p;
                         });
        queue.Drain();
    }
    PurchaseResult Buy(const std::string& id) {
        std::optional<PurchaseResult> result;
        store.Purchase(id, [&](const PurchaseResult& r) { result = r; });
        EXPECT_FALSE(result.has_value()) << "a purchase result must wait for the frame loop";
        queue.Drain();
        EXPECT_TRUE(result.has_value());
        return result.value_or(PurchaseResult{});
    }

    MainThreadQueue queue;
    LocalStoreService store;
    bool initialized = false;
    std::vector<StoreProduct> found;
};

TEST_F(StoreTest, InitializeListsOnlyProductsTheStoreKnows) {
    EXPECT_TRUE(initialized);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].priceText, "$4.99");
    EXPECT_EQ(store.Products().size(), 2u);
}

TEST_F(StoreTest, OutcomesOfAPurchase) {
    struct Case {
        const char* name;
        std::optional<PurchaseFailure> scripted;
        std::string product;
        PurchaseFailure expected;
    };
    const Case cases[] = {
        {"paid", std::nullopt, "gem_100", PurchaseFailure::None},
        {"cancelled", PurchaseFailure::Cancelled, "gem_100", PurchaseFailure::Cancelled},
        {"declined", PurchaseFailure::PaymentDeclined, "gem_500", PurchaseFailure::PaymentDeclined},
        {"unknown product", std::nullopt, "not_in_store", PurchaseFailure::ProductUnavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pendingBefore = store.PendingPurchases().size();
        if (c.scripted) {
            store.QueueOutcome(*c.scripted);
        }
        const auto result = Buy(c.product);
        EXPECT_EQ(result.failure, c.expected);
        if (c.expected == PurchaseFailure::None) {
            EXPECT_FALSE(result.purchase.orderId.empty());
            EXPECT_NE(result.purchase.receipt.find(result.purchase.orderId), std::string::npos);
            EXPECT_EQ(store.PendingPurchases().size(), pendingBefore + 1);
        } else {
            EXPECT_EQ(store.PendingPurchases().size(), pendingBefore);
        }
    }
}

TEST_F(StoreTest, PaidPurchaseStaysPendingUntilFinishedAndSurvivesARestart) {
    const auto first = Buy("gem_100");
    const auto second = Buy("gem_500");
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());
    EXPECT_NE(first.purchase.orderId, second.purchase.orderId);

    EXPECT_TRUE(store.FinishPurchase(first.purchase.orderId));
    EXPECT_FALSE(store.FinishPurchase(first.purchase.orderId));  // consumed once
    EXPECT_FALSE(store.FinishPurchase("no-such-order"));

    // The next start lists what the server never accepted.
    store.Initialize({"gem_100", "gem_500"}, nullptr);
    queue.Drain();
    const auto pending = store.PendingPurchases();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].orderId, second.purchase.orderId);
    ASSERT_EQ(store.Finished().size(), 1u);
    EXPECT_EQ(store.Finished()[0].productId, "gem_100");
}

TEST_F(StoreTest, SecondPurchaseWhileOneIsUnderWayIsRefused) {
    std::vector<PurchaseFailure> results;
    store.Purchase("gem_100", [&](const PurchaseResult& r) { results.push_back(r.failure); });
    store.Purchase("gem_500", [&](const PurchaseResult& r) { results.push_back(r.failure); });
    queue.Drain();
    EXPECT_EQ(results,
              (std::vector<PurchaseFailure>{PurchaseFailure::None, PurchaseFailure::PurchaseInProgress}));
    EXPECT_EQ(store.PendingPurchases().size(), 1u);
    EXPECT_TRUE(Buy("gem_500").ok());  // the first has ended, so buying works again
}

TEST(StoreBeforeInitialize, PurchaseIsRefused) {
    MainThreadQueue queue;
    LocalStoreService store(queue);
    store.AddProduct({"gem_100", "100 Gems", "$0.99", 990000, "USD"});
    PurchaseFailure failure = PurchaseFailure::None;
    store.Purchase("gem_100", [&](const PurchaseResult& r) { failure = r.failure; });
    queue.Drain();
    EXPECT_EQ(failure, PurchaseFailure::NotInitialized);
}

}  // namespace
}  // namespace engine
