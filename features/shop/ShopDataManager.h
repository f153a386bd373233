// The player's purchase rows and the shop's two calls: the purchase-row download and the purchase
// of one good. Goods priced in real money are paid in the platform store first; the order it
// reports is sent with the purchase, and the store is told the purchase is finished only once the
// server has accepted it. A paid order whose purchase call was lost stays in the store and is sent
// again (at the next start and whenever the shop opens) until the server answers it.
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
    // Posts one purchase; the order id is empty for goods not priced in real money. Nothing is
    // shown here: the caller reads the code (0 when the call was lost or unreadable).
    engine::Routine Buying_Shopping(int shopId, std::string orderId);
    int Get_Buy_TrueORFalse() const { return lastBuy_; }
    // Whether the server's answer to the last purchase was read.
    bool LastBuyAnswered() const { return lastAnswered_; }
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
    // the server refused in this run is not sent again until the next start.
    engine::Routine DeliverPendingPurchases();
    // Whether a purchase call with this order is on its way.
    bool Sending(const std::string& orderId) const { return !orderId.empty() && sending_.count(orderId) > 0; }
    // Marks an order as on its way (false when it already is); the purchase road takes it off.
    bool BeginSending(const std::string& orderId);
    void EndSending(const std::string& orderId, bool answered);

  private:
    void RegisterHandoffs(UserDataManager& user);
    void EnsureStoreReady(std::function<void()> then);
    std::shared_ptr<bool> StoreReadyFlag();

    int lastBuy_ = 0;
    bool lastAnswered_ = false;
    bool storeReady_ = false;
    bool storeStarting_ = false;
    bool storeRunning_ = false;
    std::vector<std::function<void()>> afterStoreReady_;
    std::set<std::string> sending_;
    std::set<std::string> refused_;
};
