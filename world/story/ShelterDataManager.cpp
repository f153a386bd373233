#include "world/story/ShelterDataManager.h"

#include <algorithm>
#include <climits>

#include "app/scene/SceneManager.h"
#include "boot/ServerCall.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "units/InvenDataManager.h"

namespace {

constexpr const char* kOwner = "ShelterDataManager";
constexpr int kNoAnswer = INT_MIN;

// What one reply carries, read in full before anything is applied.
struct ExchangeReply {
    std::vector<p_main_inventory_item> items;
    std::vector<p_exchange> exchanges;
    std::vector<p_exchange_reset> resets;
    std::vector<p_equip> equips;
    std::optional<RewardEquipPiece> piece;
};

template <class T>
std::vector<T> OptionalList(const nlohmann::json& reply, const char* key) {
    if (!reply.contains(key)) return {};
    return rows::ReadList<T>(reply.at(key), key);
}

// Throws rows::RowError (or a JSON error) for a row that cannot be read.
ExchangeReply ReadReply(const nlohmann::json& reply, bool withEquip) {
    ExchangeReply read;
    read.items = OptionalList<p_main_inventory_item>(reply, "p_main_inventory_item");
    read.exchanges = OptionalList<p_exchange>(reply, "p_exchange");
    read.resets = OptionalList<p_exchange_reset>(reply, "p_exchange_reset");
    if (withEquip && reply.contains("p_equip")) {
        const nlohmann::json& list = reply.at("p_equip");
        read.equips = rows::ReadList<p_equip>(list, "p_equip");
        if (!list.empty()) {
            const rows::Row last(list.back(), "p_equip");
            read.piece = RewardEquipPiece{last.Int("equip_uid"), last.Int("equip_id")};
        }
    }
    return read;
}

template <class T, class Key>
void MergeBy(std::vector<T>& held, const std::vector<T>& rows, Key key) {
    for (const T& row : rows) {
        auto it = std::find_if(held.begin(), held.end(), [&](const T& h) { return key(h) == key(row); });
        if (it != held.end())
            *it = row;
        else
            held.push_back(row);
    }
}

void LogTransport(const ServerCallResult& result, const char* path) {
    if (result.outcome != ServerCallResult::Outcome::TransportError) return;
    engine::Debug::Log(std::string(kOwner) + ": " + path);
    if (SceneManager* scene = SceneManager::Ins()) scene->FailToLoadData();
}

}  // namespace

p_exchange::p_exchange(const rows::Row& row)
    : exchange_id(row.Int("exchange_id")), buy_count(row.Int("buy_count")), sold_out(row.Int("sold_out")) {}

p_exchange_reset::p_exchange_reset(const rows::Row& row)
    : category(row.Int("category")), reset_count(row.Int("reset_count")) {}

ShelterDataManager* ShelterDataManager::Ins() {
    return engine::Singleton<ShelterDataManager>::Ins("_ShelterDataManager");
}

void ShelterDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins()) RegisterHandoffs(*user);
}

void ShelterDataManager::RegisterHandoffs(UserDataManager& user) {
    user.handoff["p_exchange"] = [this](const rows::RowList& list) {
        p_exchange_list = rows::ReadList<p_exchange>(list, "p_exchange");
    };
    user.handoff["p_exchange_reset"] = [this](const rows::RowList& list) {
        p_exchange_reset_list = rows::ReadList<p_exchange_reset>(list, "p_exchange_reset");
    };
}

const p_exchange* ShelterDataManager::ExchangeRow(int exchangeId) const {
    auto it = std::find_if(p_exchange_list.begin(), p_exchange_list.end(),
                           [exchangeId](const p_exchange& e) { return e.exchange_id == exchangeId; });
    return it == p_exchange_list.end() ? nullptr : &*it;
}

const p_exchange_reset* ShelterDataManager::ResetRow(int category) const {
    auto it = std::find_if(p_exchange_reset_list.begin(), p_exchange_reset_list.end(),
                           [category](const p_exchange_reset& r) { return r.category == category; });
    return it == p_exchange_reset_list.end() ? nullptr : &*it;
}

namespace {

// One exchange call: the player and one value in the form; the answered code and reply are kept for
// the caller, whose own screen shows every code.
struct ExchangeAnswer {
    int code = kNoAnswer;
    nlohmann::json reply;
};

ServerCall ExchangeCall(const char* path, const char* key, int value, ExchangeAnswer& answer) {
    ServerCall call(kOwner, path);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form[key] = value;
    call.done = [&answer, path](const ServerCallResult& result) {
        LogTransport(result, path);
        if (result.outcome == ServerCallResult::Outcome::Success ||
            result.outcome == ServerCallResult::Outcome::Failure) {
            answer.code = result.code;
            answer.reply = result.reply;
        }
    };
    return call;
}

}  // namespace

bool ShelterDataManager::Apply(const nlohmann::json& reply, const char* path, bool withEquip,
                               std::optional<RewardEquipPiece>* piece) {
    ExchangeReply read;
    try {
        read = ReadReply(reply, withEquip);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string(kOwner) + ": " + path + ": " + error.what());
        return false;
    }
    if (InvenDataManager* inventory = InvenDataManager::Ins()) {
        inventory->ReplaceItems(read.items);
        for (p_equip& equip : read.equips) inventory->data_p_equip_list.push_back(std::move(equip));
    }
    MergeBy(p_exchange_list, read.exchanges, [](const p_exchange& e) { return e.exchange_id; });
    MergeBy(p_exchange_reset_list, read.resets, [](const p_exchange_reset& r) { return r.category; });
    if (piece) *piece = read.piece;
    return true;
}

engine::Routine ShelterDataManager::BuyExchange(int exchangeId, BuyResult callback) {
    ExchangeAnswer answer;
    co_await RunServerCall(ExchangeCall(kBuyPath, "exchange_id", exchangeId, answer));
    if (answer.code == kNoAnswer) co_return;
    std::optional<RewardEquipPiece> piece;
    const bool bought = answer.code == ITEM || answer.code == EQUIP;
    if (bought && !Apply(answer.reply, kBuyPath, answer.code == EQUIP, &piece)) co_return;
    if (callback) callback(answer.code, piece);
}

engine::Routine ShelterDataManager::ResetExchange(int category, std::function<void(int code)> callback) {
    ExchangeAnswer answer;
    co_await RunServerCall(ExchangeCall(kResetPath, "category", category, answer));
    if (answer.code == kNoAnswer) co_return;
    if (answer.code == kResetDone && !Apply(answer.reply, kResetPath, false, nullptr)) co_return;
    if (callback) callback(answer.code);
}
