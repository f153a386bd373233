#include "engine/services/LocalStoreService.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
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

// Stores that keep their order count in one folder, one a run of the same install.
class KeptOrdersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("kept_orders_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // One run: a store opened on the folder, which buys `count` goods; what each purchase ended with.
    std::vector<PurchaseResult> Run(int count) {
        MainThreadQueue queue;
        LocalStoreService store(queue);
        store.KeepOrdersIn(folder);
        store.AddProduct({"gem_100", "100 Gems", "$0.99", 990000, "USD"});
        store.Initialize({"gem_100"}, nullptr);
        queue.Drain();
        std::vector<PurchaseResult> results;
        for (int i = 0; i < count; ++i) {
            store.Purchase("gem_100", [&](const PurchaseResult& r) { results.push_back(r); });
            queue.Drain();
        }
        pendingAfterRun = store.PendingPurchases().size();
        return results;
    }
    void WriteCount(const std::string& text) {
        std::ofstream(folder / LocalStoreService::kOrdersFile, std::ios::binary) << text;
    }
    std::string ReadCount() {
        std::ifstream in(folder / LocalStoreService::kOrdersFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path folder;
    size_t pendingAfterRun = 0;
};

TEST_F(KeptOrdersTest, ALaterRunOfTheSameFolderNeverGivesAnOrderIdOutAgain) {
    std::set<std::string> given;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        for (const PurchaseResult& result : Run(2)) {
            ASSERT_TRUE(result.ok()) << result.message;
            EXPECT_TRUE(given.insert(result.purchase.orderId).second)
                << result.purchase.orderId << " was given out before";
        }
    }
    EXPECT_EQ(given.size(), 6u);
}

TEST_F(KeptOrdersTest, ACountThatCannotBeReadSellsNothingAndIsLeftAsItWas) {
    const char* unreadable[] = {"{\"next_order\": ", "[]", "{\"next_order\": \"7\"}", "{\"next_order\": 0}",
                                "{}"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        WriteCount(text);
        const std::vector<PurchaseResult> results = Run(1);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].failure, PurchaseFailure::Unknown) << "starting again at 1 would repeat ids";
        EXPECT_TRUE(results[0].purchase.orderId.empty());
        EXPECT_EQ(pendingAfterRun, 0u) << "nothing was charged";
        EXPECT_EQ(ReadCount(), text);
    }
}

TEST_F(KeptOrdersTest, ACountThatCannotBeKeptChargesNothing) {
    // The count's place is taken by a folder, so the store cannot write it.
    std::filesystem::create_directories(folder / LocalStoreService::kOrdersFile);
    const std::vector<PurchaseResult> results = Run(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].failure, PurchaseFailure::Unknown);
    EXPECT_EQ(pendingAfterRun, 0u);
}

}  // namespace
}  // namespace engine
