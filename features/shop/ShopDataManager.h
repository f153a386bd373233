// The player's purchase rows and the shop's two calls: the purchase-row download and the purchase
// of one good. Goods priced in real money are paid in the platform store first; the order it
// reports is sent with the purchase, and the store is told the purchase is finished only once the
// server has accepted it. A purchase with an order is kept in the data folder until the server has
// answered it (KeptCalls): one whose reply was lost is sent again, with the same order, after the
// next sign-in, and whenever the shop opens while the store still holds the order.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/master/ItemRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/StoreService.h"

class UserDataManager;

class ShopDataManager : public engine::Component {
  public:
    static constexpr const char* kGetPath = "api/Shop/Get_p_shopEx";
    static constexpr const char* kBuyPath = "api/Shop/Buying_ShoppingEx";
    static constexpr int kAccepted = 1;
    // The server's answer to an order it has accepted before: the purchase is the player's already.
    static constexpr int kOrderDelivered = -3;

    static ShopDataManager* Ins();

    std::vector<p_shop> data_p_Shop_List;

    void Awake() override;

    // Replaces the purchase rows on code 1; any other code shows "error" and keeps them.
    engine::Routine Get_p_shop();
    // How one purchase call ended. Each caller keeps its own: purchases on their way together never
    // read each other's answer.
    struct BuyAnswer {
        bool answered = false;  // the server's code was read
        int code = 0;           // that code; 0 when it was not read
        bool lost = false;      // lost or unreadable: the server may have acted
        bool reread =
            false;  // with `lost` and `tellIfLost`: the purchase rows and player data are read again
    };
    // Posts one purchase; the order id is empty for goods not priced in real money. A refusal shows
    // nothing here: the caller reads the answer. With `tellIfLost`, a lost or unreadable reply tells
    // the player ("NETWORK_ERROR") and reads the purchase rows and the player data again.
    engine::Routine Buying_Shopping(int shopId, std::string orderId,
                                    std::shared_ptr<BuyAnswer> answer = nullptr, bool tellIfLost = true);
    // The code of the purchase call that ended last; 0 when it was not read.
    int Get_Buy_TrueORFalse() const { return lastBuy_; }
    // Whether the server took the purchase: code 1, or for a paid order the answer that it had that
    // order already.
    static bool Accepted(const BuyAnswer& answer, bool paid) {
        return answer.answered && (answer.code == kAccepted || (paid && answer.code == kOrderDelivered));
    }
    bool ShopCheckIcon() const;

    // --- the platform store ---
    // Pays the good in the store; `paid` gets the store's order once it is charged, `failed` the
    // store's refusal (a cancel among them). Only one store purchase at a time.
    void StartStorePurchase(const r_shop& good, std::function<void(const engine::StorePurchase&)> paid,
                            std::function<void(engine::PurchaseFailure)> failed);
    bool StorePurchaseRunning() const { return storeRunning_; }
    // After the server accepted the order (or answered that it had it already).
    void FinishStorePurchase(const std::string& orderId);
    // Sends every paid order the store still holds whose purchase is not on its way now; an order
    // the server refused in this run is not sent again until the next start. `skipKept`: not those
    // kept in the data folder either (the start's pass of the kept calls has just sent them).
    engine::Routine DeliverPendingPurchases(bool skipKept = false);
    // Whether a purchase call with this order is on its way.
    bool Sending(const std::string& orderId) const { return !orderId.empty() && sending_.count(orderId) > 0; }
    // Marks an order as on its way (false when it already is); the purchase road takes it off.
    bool BeginSending(const std::string& orderId);
    void EndSending(const std::string& orderId, bool answered);
    // After the server answered a paid order's purchase: finished in the store when it took it, else
    // not sent again in this run; either way no longer on its way.
    void OrderAnswered(const std::string& orderId, const BuyAnswer& answer);

  private:
    void RegisterHandoffs(UserDataManager& user);
    void RegisterKeptPurchases();
    engine::Routine Reread(std::shared_ptr<BuyAnswer> answer);
    void EnsureStoreReady(std::function<void()> then);
    std::shared_ptr<bool> StoreReadyFlag();

    int lastBuy_ = 0;
    bool storeReady_ = false;
    bool storeStarting_ = false;
    bool storeRunning_ = false;
    std::vector<std::function<void()>> afterStoreReady_;
    std::set<std::string> sending_;
    std::set<std::string> refused_;
};
