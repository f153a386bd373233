// In-process store. Tests list the catalogue, queue outcomes of the next purchases and read what
// was bought, finished and left pending. Unfinished purchases survive Initialize, as on a device.
// Order ids are numbered from LOCAL.0001; kept in a data folder, the numbering goes on across runs of
// that folder, as a platform store never hands one order id out twice.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/Completions.h"
#include "engine/services/StoreService.h"

namespace engine {

class LocalStoreService : public StoreService {
  public:
    explicit LocalStoreService(MainThreadQueue& queue = MainThreadQueue::Main());

    void Initialize(const std::vector<std::string>& productIds, InitializeDone done) override;
    std::vector<StoreProduct> Products() const override;
    void Purchase(const std::string& productId, PurchaseDone done) override;
    bool FinishPurchase(const std::string& orderId) override;
    std::vector<StorePurchase> PendingPurchases() const override { return pending_; }

    // The next order number is read from `folder` (kOrdersFile) and written there before each paid
    // purchase is handed out. A count that cannot be read or written fails the purchase unpaid
    // (Unknown): an order id that an earlier run gave out is never given again.
    static constexpr const char* kOrdersFile = "local_store_orders.json";
    void KeepOrdersIn(std::filesystem::path folder);

    // --- control for tests ---
    // The store's catalogue; only these products can be looked up and bought.
    void AddProduct(StoreProduct product);
    // The next purchases end with these outcomes (None: paid), in order; afterwards they are paid.
    void QueueOutcome(PurchaseFailure failure);
    // A purchase paid in an earlier run and never finished.
    void AddPendingPurchase(StorePurchase purchase) { pending_.push_back(std::move(purchase)); }
    const std::vector<StorePurchase>& Finished() const { return finished_; }
    const std::vector<std::string>& PurchaseRequests() const { return requests_; }
    Completions& Async() { return completions_; }

  private:
    // The next order number, taken: kept first when a folder keeps the count; none when it cannot be.
    std::optional<int> TakeOrderNumber();

    Completions completions_;
    std::vector<StoreProduct> catalogue_;
    std::vector<std::string> known_;  // product ids found by Initialize
    bool initialized_ = false;
    bool purchasing_ = false;
    int nextOrder_ = 1;
    std::optional<std::filesystem::path> ordersFolder_;
    bool ordersUnreadable_ = false;
    std::deque<PurchaseFailure> outcomes_;
    std::vector<StorePurchase> pending_;
    std::vector<StorePurchase> finished_;
    std::vector<std::string> requests_;
};

}  // namespace engine
