#include "features/shop/ShopDataManager.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "boot/Define.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/services/Services.h"
#include "features/shop/ShopRules.h"

namespace {

constexpr const char* kOwner = "ShopDataManager";

int PlayerLevel() {
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->player_level : 0;
}

// The shop id a store product stands for; 0 for a product that is not one of the shop's.
int ShopIdOf(const std::string& productId) {
    int id = 0;
    const auto [end, error] = std::from_chars(productId.data(), productId.data() + productId.size(), id);
    return error == std::errc() && end == productId.data() + productId.size() ? id : 0;
}

}  // namespace

ShopDataManager* ShopDataManager::Ins() {
    return engine::Singleton<ShopDataManager>::Ins("_ShopDataManager");
}

void ShopDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
}

void ShopDataManager::RegisterHandoffs(UserDataManager& user) {
    user.handoff["p_shop"] = [this](const rows::RowList& list) {
        data_p_Shop_List = rows::ReadList<p_shop>(list, "p_shop");
    };
}

bool ShopDataManager::ShopCheckIcon() const {
    const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing();
    if (!holder || holder->data_r_shop_List.empty())
        return false;
    return shop_rules::ShopCheckIcon(holder->data_r_shop_List, data_p_Shop_List, PlayerLevel());
}

engine::Routine ShopDataManager::Get_p_shop() {
    ServerCall call(kOwner, kGetPath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    call.copy = [this](nlohmann::json& reply) {
        // Read whole before the held rows change.
        std::vector<p_shop> rows = rows::ReadList<p_shop>(reply.at("p_shop"), "p_shop");
        data_p_Shop_List = std::move(rows);
    };
    call.other_codes = PopupText::Plain("error");
    co_await RunServerCall(std::move(call));
}

engine::Routine ShopDataManager::Buying_Shopping(int shopId, std::string orderId) {
    ServerCall call(kOwner, kBuyPath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    call.form["shop_id"] = std::to_string(shopId);
    call.form["store"] = static_cast<int>(Define::Ins().storeType);
    call.form["order_id"] = orderId;
    lastBuy_ = 0;
    lastAnswered_ = false;
    call.done = [this](const ServerCallResult& result) {
        using O = ServerCallResult::Outcome;
        if (result.outcome == O::TransportError)
            engine::Debug::LogWarning(std::string(kOwner) + ": " + Define::Ins().GetWebURL(kBuyPath) +
                                      " lost");
        if (result.outcome == O::Success || result.outcome == O::CopyFailed || result.outcome == O::Failure) {
            lastBuy_ = result.code;
            lastAnswered_ = true;
        }
    };
    co_await RunServerCall(std::move(call));
}

// --- the platform store ---

void ShopDataManager::EnsureStoreReady(std::function<void()> then) {
    if (storeReady_) {
        if (then)
            then();
        return;
    }
    if (then)
        afterStoreReady_.push_back(std::move(then));
    if (storeStarting_)
        return;
    storeStarting_ = true;
    std::vector<std::string> products;
    if (const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing()) {
        for (const r_shop& good : holder->data_r_shop_List)
            if (good.price_type == shop_rules::MONEY)
                products.push_back(std::to_string(good.shop_id));
    }
    engine::Ref<ShopDataManager> self(this);
    engine::Services::Store().Initialize(products, [self](bool, const std::vector<engine::StoreProduct>&) {
        ShopDataManager* me = self.get();
        if (!me)
            return;
        me->storeStarting_ = false;
        me->storeReady_ = true;
        auto waiting = std::move(me->afterStoreReady_);
        me->afterStoreReady_.clear();
        for (auto& next : waiting)
            next();
    });
}

void ShopDataManager::StartStorePurchase(const r_shop& good,
                                         std::function<void(const engine::StorePurchase&)> paid,
                                         std::function<void(engine::PurchaseFailure)> failed) {
    if (storeRunning_)
        return;
    storeRunning_ = true;
    const std::string product = std::to_string(good.shop_id);
    engine::Ref<ShopDataManager> self(this);
    EnsureStoreReady([self, product, paid = std::move(paid), failed = std::move(failed)] {
        engine::Services::Store().Purchase(product,
                                           [self, paid, failed](const engine::PurchaseResult& result) {
                                               if (ShopDataManager* me = self.get())
                                                   me->storeRunning_ = false;
                                               if (result.ok()) {
                                                   if (paid)
                                                       paid(result.purchase);
                                               } else if (failed) {
                                                   failed(result.failure);
                                               }
                                           });
    });
}

void ShopDataManager::FinishStorePurchase(const std::string& orderId) {
    if (!orderId.empty())
        engine::Services::Store().FinishPurchase(orderId);
}

bool ShopDataManager::BeginSending(const std::string& orderId) {
    if (orderId.empty())
        return true;
    return sending_.insert(orderId).second;
}

void ShopDataManager::EndSending(const std::string& orderId, bool answered) {
    sending_.erase(orderId);
    if (answered && !orderId.empty())
        refused_.insert(orderId);
}

// Set once the store has started. Made outside the routine that waits on it: the routine keeps no
// callable of its own.
std::shared_ptr<bool> ShopDataManager::StoreReadyFlag() {
    auto ready = std::make_shared<bool>(false);
    EnsureStoreReady([ready] { *ready = true; });
    return ready;
}

engine::Routine ShopDataManager::DeliverPendingPurchases() {
    const std::shared_ptr<bool> ready = StoreReadyFlag();
    while (!*ready)
        co_await engine::WaitForEndOfFrame{};
    bool delivered = false;
    for (const engine::StorePurchase& order : engine::Services::Store().PendingPurchases()) {
        const int shopId = ShopIdOf(order.productId);
        if (shopId <= 0 || refused_.count(order.orderId) || !BeginSending(order.orderId))
            continue;
        co_await Buying_Shopping(shopId, order.orderId);
        const int code = lastBuy_;
        const bool answered = lastAnswered_;
        const bool accepted = answered && (code == kAccepted || code == kOrderDelivered);
        if (accepted) {
            FinishStorePurchase(order.orderId);
            delivered = true;
            engine::Debug::Log(std::string(kOwner) + ": order " + order.orderId + " delivered");
        }
        // A refusal is kept in the store and not sent again in this run; a lost call is sent again.
        EndSending(order.orderId, answered && !accepted);
    }
    if (!delivered)
        co_return;
    co_await Get_p_shop();
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
}
