/*
 * Carries a purchase from the platform store to the server and keeps the player's purchase rows up
 * to date. A paid order passes through BeginSending, the purchase call and OrderAnswered, which
 * closes it in the store, bars it for this run, or leaves it free to go again. Two roads here
 * follow that path, the kept calls and DeliverPendingPurchases, and they share the set of orders
 * on their way so that one order is not sent twice at once. Store work waits behind
 * EnsureStoreReady, which starts the store once and queues callers until it is ready.
 */
#include "features/shop/ShopDataManager.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "boot/Define.h"
#include "boot/KeptCalls.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/services/Services.h"
#include "engine/ui/ScreenKit.h"
#include "features/shop/ShopRules.h"

using engine::kit::WhileAlive;

namespace {

constexpr const char* kOwner = "ShopDataManager";

int PlayerLevel() {
    // Gives 0 while no player data is loaded, so the icon check can run before sign-in.
    const UserDataManager* users = engine::Singleton<UserDataManager>::Existing();
    return users && users->userData ? users->userData->player_level : 0;
}

// The shop id a store product stands for; 0 for a product that is not one of the shop's.
int ShopIdOf(const std::string& productId) {
    // The whole text must be a number: "12" gives 12, while "12a" stops before the end and gives
    // 0. A minus sign is parsed too, so callers test for ids above 0.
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
    RegisterKeptPurchases();
}

void ShopDataManager::RegisterHandoffs(UserDataManager& user) {
    // Rows handed over under this name replace the whole list, just as a download does. The entry
    // holds a bare pointer to this component, so it must not be called after the component is
    // gone.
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
    // A reply without "p_shop" makes at() throw before the assignment, so the old rows stay.
    call.copy = [this](nlohmann::json& reply) {
        // Read whole before the held rows change.
        std::vector<p_shop> rows = rows::ReadList<p_shop>(reply.at("p_shop"), "p_shop");
        data_p_Shop_List = std::move(rows);
    };
    call.other_codes = PopupText::Plain("error");
    co_await RunServerCall(std::move(call));
}

engine::Routine ShopDataManager::Buying_Shopping(int shopId, std::string orderId,
                                                 std::shared_ptr<BuyAnswer> answer, bool tellIfLost) {
    // A caller that passes no answer still gets one here, because the callbacks below write to it.
    // A reused answer is cleared, so an earlier code can't be taken for this call's.
    if (!answer)
        answer = std::make_shared<BuyAnswer>();
    *answer = BuyAnswer{};
    ServerCall call(kOwner, kBuyPath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    call.form["shop_id"] = std::to_string(shopId);
    call.form["store"] = static_cast<int>(Define::Ins().storeType);
    call.form["order_id"] = orderId;
    // A paid order must reach the server: the order id is the key it knows a repeat by.
    call.keep = !orderId.empty();
    // Reads as 0 while the call is on its way, not as the previous purchase's code.
    lastBuy_ = 0;
    call.done = [this, answer](const ServerCallResult& result) {
        using O = ServerCallResult::Outcome;
        if (result.outcome == O::TransportError)
            engine::Debug::LogWarning(std::string(kOwner) + ": " + Define::Ins().GetWebURL(kBuyPath) +
                                      " lost");
        // CopyFailed counts as answered: the code was read even though taking over the reply's
        // data failed.
        if (result.outcome == O::Success || result.outcome == O::CopyFailed || result.outcome == O::Failure) {
            answer->answered = true;
            answer->code = result.code;
        }
        answer->lost = result.outcome == O::TransportError || result.outcome == O::ServerFailure ||
                       result.outcome == O::Unreadable;
        lastBuy_ = answer->code;
    };
    // The answer is captured by shared pointer, so the reread can still mark it after this routine
    // has ended.
    if (tellIfLost) {
        call.reread =
            WhileAlive(this, [answer](ShopDataManager* me) { me->StartCoroutine(me->Reread(answer)); });
    }
    co_await RunServerCall(std::move(call));
}

engine::Routine ShopDataManager::Reread(std::shared_ptr<BuyAnswer> answer) {
    co_await Get_p_shop();
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
    // Set last, so a caller waiting on it goes on only after both reads have ended.
    answer->reread = true;
}

void ShopDataManager::OrderAnswered(const std::string& orderId, const BuyAnswer& answer) {
    if (orderId.empty())
        return;
    // With a paid order, code 1 and code -3 both finish it in the store. Another code that was
    // read bars it for this run, and an answer with no code does neither.
    const bool accepted = Accepted(answer, true);
    if (accepted)
        FinishStorePurchase(orderId);
    // A refusal is kept in the store and not sent again in this run; a lost call is sent again.
    EndSending(orderId, answer.answered && !accepted);
}

void ShopDataManager::RegisterKeptPurchases() {
    KeptCalls* kept = KeptCalls::Ins();
    if (!kept)
        return;
    // A paid purchase whose reply never came, sent again after the sign-in of a later start.
    kept->Register(kBuyPath, [](ServerCall& call) {
        // Looked up when the kept call is replayed, not captured at registration, so no pointer to
        // an old component is held.
        ShopDataManager* me = ShopDataManager::Ins();
        const std::string orderId = call.form.value("order_id", std::string());
        // Not while the shop's own delivery has the same order on its way; it stays kept.
        if (!me || !me->BeginSending(orderId))
            return false;
        auto answer = std::make_shared<BuyAnswer>();
        call.owner = kOwner;
        // This replaces the callback Buying_Shopping would have set, so it has to fill the answer,
        // set the last code and release the order itself.
        call.done = [orderId, answer](const ServerCallResult& result) {
            using O = ServerCallResult::Outcome;
            if (result.outcome == O::Success || result.outcome == O::CopyFailed ||
                result.outcome == O::Failure) {
                answer->answered = true;
                answer->code = result.code;
            }
            ShopDataManager* data = ShopDataManager::Ins();
            if (!data)
                return;
            data->lastBuy_ = answer->code;
            data->OrderAnswered(orderId, *answer);
            // An order the server already had passes here too, since its goods may not be in the
            // rows held now.
            if (Accepted(*answer, !orderId.empty())) {
                engine::Debug::LogDebug(std::string(kOwner) + ": kept purchase " + orderId + " delivered");
                data->StartCoroutine(data->Reread(answer));
            }
        };
        // The server had the order already: it is the player's, nothing to say.
        call.handlers[kOrderDelivered] = [](const nlohmann::json&) {};
        // The player paid: a refusal is said, never passed over.
        call.other_codes = PopupText::Key("SHOP_BUY_FAILED");
        return true;
    });
}

// --- the platform store ---

void ShopDataManager::EnsureStoreReady(std::function<void()> then) {
    // Once the store is ready, the callback runs at once, inside this call.
    if (storeReady_) {
        if (then)
            then();
        return;
    }
    // Queued before the check for a running start, so callers that come during the start are
    // served by it too.
    if (then)
        afterStoreReady_.push_back(std::move(then));
    if (storeStarting_)
        return;
    storeStarting_ = true;
    std::vector<std::string> products;
    if (const InitGameManager* holder = engine::Singleton<InitGameManager>::Existing()) {
        // Only money goods are store products; their shop id in decimal is the product id, which
        // ShopIdOf turns back into a number.
        for (const r_shop& good : holder->data_r_shop_List)
            if (good.price_type == shop_rules::MONEY)
                products.push_back(std::to_string(good.shop_id));
    }
    engine::Services::Store().Initialize(
        products, WhileAlive(this, [](ShopDataManager* me, bool, const std::vector<engine::StoreProduct>&) {
            me->storeStarting_ = false;
            me->storeReady_ = true;
            // The flags are set and the queue is moved out before the callbacks run, so one that
            // calls EnsureStoreReady again runs its own callback directly and doesn't change the
            // list being walked.
            auto waiting = std::move(me->afterStoreReady_);
            me->afterStoreReady_.clear();
            for (auto& next : waiting)
                next();
        }));
}

void ShopDataManager::StartStorePurchase(const r_shop& good,
                                         std::function<void(const engine::StorePurchase&)> paid,
                                         std::function<void(engine::PurchaseFailure)> failed) {
    // A second request is dropped without calling either callback. The flag is set before the
    // store is ready, so this also covers presses made during its start.
    if (storeRunning_)
        return;
    storeRunning_ = true;
    const std::string product = std::to_string(good.shop_id);
    engine::Ref<ShopDataManager> self(this);
    EnsureStoreReady([self, product, paid = std::move(paid), failed = std::move(failed)] {
        engine::Services::Store().Purchase(product,
                                           [self, paid, failed](const engine::PurchaseResult& result) {
                                               // Cleared before the callbacks, so either of them
                                               // may start the next purchase. They run even if this
                                               // component is gone by then.
                                               if (ShopDataManager* me = self.get())
                                                   me->storeRunning_ = false;
                                               if (result.ok()) {
                                                   // The order is still open in the store here; it is
                                                   // closed only through FinishStorePurchase.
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
    // insert reports false when the order is already in the set, so the test and the marking are
    // one step. Goods without an order are never marked and always pass.
    return sending_.insert(orderId).second;
}

void ShopDataManager::EndSending(const std::string& orderId, bool answered) {
    // OrderAnswered passes true only for a refusal, so after a lost call the order leaves the set
    // and may be sent again.
    sending_.erase(orderId);
    if (answered && !orderId.empty())
        refused_.insert(orderId);
}

// Set once the store has started. Made outside the routine that waits on it: the routine keeps no
// callable of its own.
std::shared_ptr<bool> ShopDataManager::StoreReadyFlag() {
    // Shared with the callback, so the flag outlives a waiting routine that is stopped early.
    auto ready = std::make_shared<bool>(false);
    EnsureStoreReady([ready] { *ready = true; });
    return ready;
}

engine::Routine ShopDataManager::DeliverPendingPurchases(bool skipKept) {
    const std::shared_ptr<bool> ready = StoreReadyFlag();
    // Looks once a frame; when the store is already ready, the flag is true at once and no frame
    // is lost.
    while (!*ready)
        co_await engine::WaitForEndOfFrame{};
    std::set<std::string> kept;
    if (skipKept) {
        for (const KeptCall& call : KeptCalls::Load())
            if (call.path == kBuyPath)
                kept.insert(call.form.value("order_id", std::string()));
    }
    bool delivered = false;
    for (const engine::StorePurchase& order : engine::Services::Store().PendingPurchases()) {
        const int shopId = ShopIdOf(order.productId);
        // BeginSending stands last because it marks the order: one skipped by an earlier test must
        // not be left marked as on its way.
        if (shopId <= 0 || refused_.count(order.orderId) || kept.count(order.orderId) ||
            !BeginSending(order.orderId))
            continue;
        // Quiet when lost: the player pressed nothing now, and the order goes again.
        auto answer = std::make_shared<BuyAnswer>();
        // Orders go one after another, each waiting for the answer before the next is sent.
        co_await Buying_Shopping(shopId, order.orderId, answer, false);
        if (Accepted(*answer, true)) {
            delivered = true;
            engine::Debug::LogDebug(std::string(kOwner) + ": order " + order.orderId + " delivered");
        }
        OrderAnswered(order.orderId, *answer);
    }
    // The rows and player data are read once after the loop, not once per order, and not at all
    // when no order was accepted.
    if (!delivered)
        co_return;
    co_await Get_p_shop();
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
}
