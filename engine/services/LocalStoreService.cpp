/*
 * Sells products from a catalogue held in memory and answers each request through a completion
 * callback. Initialize picks the ids that may be bought, and once its completion has run, Purchase
 * checks a request, decides its outcome, numbers the order and delivers the result. A paid
 * purchase waits in the pending list until FinishPurchase moves it to the finished one. With an
 * orders folder set, the next number is written to disk before the current one is used, so call
 * KeepOrdersIn before the first purchase.
 */
#include "engine/services/LocalStoreService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"

namespace engine {

const char* PurchaseFailureName(PurchaseFailure failure) {
    switch (failure) {
        case PurchaseFailure::None:
            return "None";
        case PurchaseFailure::Cancelled:
            return "Cancelled";
        case PurchaseFailure::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailure::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailure::PurchaseInProgress:
            return "PurchaseInProgress";
        case PurchaseFailure::NotInitialized:
            return "NotInitialized";
        case PurchaseFailure::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new enumerator has no case.
    return "Unknown";
}

LocalStoreService::LocalStoreService(MainThreadQueue& queue) : completions_(queue) {}

void LocalStoreService::AddProduct(StoreProduct product) {
    for (auto& p : catalogue_) {
        if (p.id == product.id) {
            // A second product with the same id replaces the first in its place, so ids stay
            // unique in the catalogue and its order does not change.
            p = std::move(product);
            return;
        }
    }
    catalogue_.push_back(std::move(product));
}

void LocalStoreService::QueueOutcome(PurchaseFailure failure) {
    outcomes_.push_back(failure);
}

void LocalStoreService::KeepOrdersIn(std::filesystem::path folder) {
    ordersFolder_ = std::move(folder);
    // Both are reset first, so a call with another folder does not inherit the failure or the
    // count of the earlier one.
    ordersUnreadable_ = false;
    nextOrder_ = 1;
    const DataResult<std::string> text = DataFolder(*ordersFolder_).ReadText(kOrdersFile);
    if (text.error == DataError::NotFound)
        return;  // a new install: no order given out yet
    if (text.ok()) {
        // With exceptions turned off, broken text gives a discarded value, which is not an object,
        // and so ends in the unreadable case below.
        const nlohmann::json kept = nlohmann::json::parse(text.value, nullptr, false);
        const nlohmann::json* next =
            kept.is_object() && kept.contains("next_order") ? &kept["next_order"] : nullptr;
        // Staying below the int maximum leaves room for the + 1 that the next TakeOrderNumber
        // writes.
        if (next && next->is_number_integer() && *next >= 1 && *next < std::numeric_limits<int>::max()) {
            nextOrder_ = next->get<int>();
            return;
        }
    }
    // Counting again from 1 would give out the ids of earlier runs: the store sells nothing instead.
    ordersUnreadable_ = true;
    Debug::LogWarning("LocalStoreService: the order count " + (*ordersFolder_ / kOrdersFile).string() +
                      " cannot be read; purchases are refused until it can");
}

std::optional<int> LocalStoreService::TakeOrderNumber() {
    if (!ordersFolder_)
        return nextOrder_++;
    if (ordersUnreadable_)
        return std::nullopt;
    // The file gets the following number before this one is given out. With nextOrder_ at 7, 8 is
    // written, 7 is returned and the member becomes 8. A stop right after the write skips 7 but
    // cannot repeat it, and a failed write leaves the member at 7.
    const nlohmann::json next = {{"next_order", nextOrder_ + 1}};
    if (const DataStatus written = DataFolder(*ordersFolder_).Write(kOrdersFile, next.dump()); !written) {
        Debug::LogWarning("LocalStoreService: the order count cannot be kept: " + written.message);
        return std::nullopt;
    }
    return nextOrder_++;
}

// The known ids change at once, while initialized_ changes only on delivery. Ids missing from the
// catalogue are left out without an error, and the callback reports success even when none was
// found.
void LocalStoreService::Initialize(const std::vector<std::string>& productIds, InitializeDone done) {
    known_.clear();
    std::vector<StoreProduct> found;
    for (const auto& id : productIds) {
        auto it = std::find_if(catalogue_.begin(), catalogue_.end(),
                               [&](const StoreProduct& p) { return p.id == id; });
        if (it != catalogue_.end()) {
            known_.push_back(id);
            found.push_back(*it);
        }
    }
    completions_.Deliver([this, found = std::move(found), done = std::move(done)] {
        initialized_ = true;
        if (done) {
            done(true, found);
        }
    });
}

// Looks the ids up again on each call, in the order Initialize was given them, so a product
// replaced since then shows its new data.
std::vector<StoreProduct> LocalStoreService::Products() const {
    std::vector<StoreProduct> products;
    for (const auto& id : known_) {
        for (const auto& p : catalogue_) {
            if (p.id == id) {
                products.push_back(p);
            }
        }
    }
    return products;
}

void LocalStoreService::Purchase(const std::string& productId, PurchaseDone done) {
    // Recorded before the checks, so refused requests are listed too.
    requests_.push_back(productId);
    PurchaseResult result;
    if (!initialized_) {
        result.failure = PurchaseFailure::NotInitialized;
    } else if (purchasing_) {
        result.failure = PurchaseFailure::PurchaseInProgress;
    } else if (std::find(known_.begin(), known_.end(), productId) == known_.end()) {
        result.failure = PurchaseFailure::ProductUnavailable;
    } else if (!outcomes_.empty()) {
        // A queued outcome is used up only by a request that passed the three checks above; a
        // refused one leaves the queue as it was.
        result.failure = outcomes_.front();
        outcomes_.pop_front();
    }
    // A refusal of the request itself leaves a purchase that is under way alone.
    const bool started = result.failure != PurchaseFailure::NotInitialized &&
                         result.failure != PurchaseFailure::PurchaseInProgress &&
                         result.failure != PurchaseFailure::ProductUnavailable;
    if (started) {
        purchasing_ = true;
    }
    const std::optional<int> number = result.ok() ? TakeOrderNumber() : std::nullopt;
    if (result.ok() && !number)
        result.failure = PurchaseFailure::Unknown;  // nothing charged: no order id could be kept
    if (result.ok()) {
        char order[32];
        // Four digits is a minimum width: 7 gives LOCAL.0007 and 12345 gives LOCAL.12345.
        std::snprintf(order, sizeof order, "LOCAL.%04d", *number);
        result.purchase.productId = productId;
        result.purchase.orderId = order;
        result.purchase.receipt = nlohmann::json{
            {"Store", "LocalStore"},
            {"TransactionID", order},
            {"ProductId", productId}}.dump();
    } else {
        result.message = PurchaseFailureName(result.failure);
    }
    completions_.Deliver([this, started, result = std::move(result), done = std::move(done)] {
        // The flag is cleared and the purchase made pending before the callback runs, so the
        // callback can finish this order or start another purchase.
        if (started) {
            purchasing_ = false;
        }
        if (result.ok()) {
            pending_.push_back(result.purchase);
        }
        if (done) {
            done(result);
        }
    });
}

bool LocalStoreService::FinishPurchase(const std::string& orderId) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const StorePurchase& p) { return p.orderId == orderId; });
    if (it == pending_.end()) {
        return false;
    }
    // Copied before the erase, which invalidates the iterator. A second call for the same order
    // finds nothing pending and returns false.
    finished_.push_back(*it);
    pending_.erase(it);
    return true;
}

}  // namespace engine
