// In-process store. Tests list the catalogue, queue outcomes of the next purchases and read what
// was bought, finished and left pending. Unfinished purchases survive Initialize, as on a device.
#pragma once

#include <deque>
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
    Completions completions_;
    std::vector<StoreProduct> catalogue_;
    std::vector<std::string> known_;  // product ids found by Initialize
    bool initialized_ = false;
    bool purchasing_ = false;
    int nextOrder_ = 1;
    std::deque<PurchaseFailure> outcomes_;
    std::vector<StorePurchase> pending_;
    std::vector<StorePurchase> finished_;
    std::vector<std::string> requests_;
};

}  // namespace engine
