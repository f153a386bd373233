// Store purchases: products with prices, a purchase started by product id whose result arrives
// later, and the finish (consume) step once the game server has accepted the receipt. A purchase
// that was paid but not finished stays pending and is listed again at the next start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct StoreProduct {
    std::string id;
    std::string title;
    std::string priceText;      // as the store shows it, e.g. "₩1,200"
    long long priceMicros = 0;  // price × 1,000,000 in the currency below
    std::string currencyCode;
};

struct StorePurchase {
    std::string productId;
    std::string orderId;
    std::string receipt;  // what the game server checks
};

enum class PurchaseFailure {
    None,
    Cancelled,
    ProductUnavailable,
    PaymentDeclined,
    PurchaseInProgress,  // another purchase has not ended yet
    NotInitialized,
    Unknown,
};
const char* PurchaseFailureName(PurchaseFailure failure);

struct PurchaseResult {
    PurchaseFailure failure = PurchaseFailure::None;  // None: paid, `purchase` is filled
    StorePurchase purchase;
    std::string message;

    bool ok() const { return failure == PurchaseFailure::None; }
};

class StoreService {
  public:
    using InitializeDone = std::function<void(bool ok, const std::vector<StoreProduct>& products)>;
    using PurchaseDone = std::function<void(const PurchaseResult& result)>;
    virtual ~StoreService() = default;

    // Looks up the products; `done` runs on the main thread with those the store knows.
    virtual void Initialize(const std::vector<std::string>& productIds, InitializeDone done) = 0;
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual void Purchase(const std::string& productId, PurchaseDone done) = 0;
    // Consumes a paid purchase after the game server accepted it; false for an unknown order.
    virtual bool FinishPurchase(const std::string& orderId) = 0;
    // Paid purchases not finished yet, oldest first (a crash between payment and finish).
    virtual std::vector<StorePurchase> PendingPurchases() const = 0;
};

}  // namespace engine
