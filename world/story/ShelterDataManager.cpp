#include "world/story/ShelterDataManager.h"

#include <algorithm>
#include <climits>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/ServerCall.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "data/master/MasterDate.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/platform/PlayerPrefs.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"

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
    if (!reply.contains(key))
        return {};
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

// A row the reply brings replaces every held row of its key and stands last, as the newest.
template <class T, class Key>
void MergeBy(std::vector<T>& held, const std::vector<T>& rows, Key key) {
    for (const T& row : rows) {
        std::erase_if(held, [&](const T& h) { return key(h) == key(row); });
        held.push_back(row);
    }
}

void LogTransport(const ServerCallResult& result, const char* path) {
    if (result.outcome != ServerCallResult::Outcome::TransportError)
        return;
    engine::Debug::LogDebug(std::string(kOwner) + ": " + path + " did not reach the server");
    if (SceneManager* scene = SceneManager::Ins())
        scene->FailToLoadData();
}

}  // namespace

p_junkmarket::p_junkmarket(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      reset_time(ReadDate(row, "reset_time")),
      sd_unit_id(row.Int("sd_unit_id")) {
    for (size_t i = 0; i < 9; ++i) {
        const std::string slot = "slot" + std::to_string(i + 1);
        slot_id[i] = row.Int(slot + "_id");
        slot_sold[i] = row.Int(slot + "_sold");
        slot_sale[i] = row.Float(slot + "_sale");
    }
}

p_exchange::p_exchange(const rows::Row& row)
    : exchange_id(row.Int("exchange_id")), buy_count(row.Int("buy_count")), sold_out(row.Int("sold_out")) {}

p_exchange_reset::p_exchange_reset(const rows::Row& row)
    : category(row.Int("category")), reset_count(row.Int("reset_count")) {}

ShelterDataManager* ShelterDataManager::Ins() {
    return engine::Singleton<ShelterDataManager>::Ins("_ShelterDataManager");
}

void ShelterDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
    isNewCheck_Cafe = engine::PlayerPrefs::GetInt("Cafe_New_Check", 1) == 1;
    isNewCheck_Market = engine::PlayerPrefs::GetInt("JunkMarket_New_Check", 1) == 1;
}

void ShelterDataManager::ClearMarketBadge() {
    isNewCheck_Market = false;
    engine::PlayerPrefs::SetInt("JunkMarket_New_Check", 0);
    engine::PlayerPrefs::Save();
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
void ShowFailure(const PopupText& text) {
    ServerCallHooks::Popup(text);
}

struct ExchangeAnswer {
    int code = kNoAnswer;
    nlohmann::json reply;
    bool unanswered = false;
};

ServerCall ExchangeCall(const char* path, const char* key, int value, ExchangeAnswer& answer) {
    ServerCall call(kOwner, path);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form[key] = value;
    // A lost reply is the road's to tell (the network text), as for every call that spends: the
    // server-state failure that leads home is the market load's.
    call.done = [&answer](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::Success ||
            result.outcome == ServerCallResult::Outcome::Failure) {
            answer.code = result.code;
            answer.reply = result.reply;
        }
    };
    // The server may have sold or reset: the player is told, and the caller reads the account again.
    call.reread = [&answer] { answer.unanswered = true; };
    return call;
}

}  // namespace

bool ShelterDataManager::Apply(const nlohmann::json& reply, const char* path, bool withEquip,
                               std::optional<RewardEquipPiece>* piece, bool replaceResets) {
    ExchangeReply read;
    try {
        read = ReadReply(reply, withEquip);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string(kOwner) + ": " + path + ": " + error.what());
        return false;
    }
    if (InvenDataManager* inventory = InvenDataManager::Ins()) {
        inventory->ReplaceItems(read.items);
        for (p_equip& equip : read.equips)
            inventory->data_p_equip_list.push_back(std::move(equip));
    }
    MergeBy(p_exchange_list, read.exchanges, [](const p_exchange& e) { return e.exchange_id; });
    // A reset's reply holds every category's counter; a purchase's only the ones it names.
    if (replaceResets)
        p_exchange_reset_list = std::move(read.resets);
    else
        MergeBy(p_exchange_reset_list, read.resets, [](const p_exchange_reset& r) { return r.category; });
    if (piece)
        *piece = read.piece;
    return true;
}

engine::Routine ShelterDataManager::BuyExchange(int exchangeId, BuyResult callback) {
    ExchangeAnswer answer;
    co_await RunServerCall(ExchangeCall(kBuyPath, "exchange_id", exchangeId, answer));
    if (answer.unanswered) {
        co_await RereadMarket();
        if (callback)
            callback(kReadAgain, std::nullopt);
        co_return;
    }
    if (answer.code == kNoAnswer)
        co_return;
    std::optional<RewardEquipPiece> piece;
    const bool bought = answer.code == ITEM || answer.code == EQUIP;
    // Bought, with rows that cannot be read: the server sold it, so the account is read again.
    if (bought && !Apply(answer.reply, kBuyPath, answer.code == EQUIP, &piece)) {
        ShowFailure(PopupText::Key("NETWORK_ERROR"));
        co_await RereadMarket();
        if (callback)
            callback(kReadAgain, std::nullopt);
        co_return;
    }
    if (callback)
        callback(answer.code, piece);
}

engine::Routine ShelterDataManager::ResetExchange(int category, std::function<void(int code)> callback) {
    ExchangeAnswer answer;
    co_await RunServerCall(ExchangeCall(kResetPath, "category", category, answer));
    if (answer.unanswered) {
        co_await RereadMarket();
        if (callback)
            callback(kReadAgain);
        co_return;
    }
    if (answer.code == kNoAnswer)
        co_return;
    if (answer.code == kResetDone && !Apply(answer.reply, kResetPath, false, nullptr, true)) {
        ShowFailure(PopupText::Key("NETWORK_ERROR"));
        co_await RereadMarket();
        if (callback)
            callback(kReadAgain);
        co_return;
    }
    if (callback)
        callback(answer.code);
}

// ---- the junk market ------------------------------------------------------------------------------

namespace {

// A refusal in the player's words, by call: the server's code alone says nothing to them.
PopupText CodeError(const char* path) {
    const std::string_view call = path;
    if (call == ShelterDataManager::kJunkBuyPath)
        return PopupText::Key("JUNKMARKET_BUY_FAILED");
    if (call == ShelterDataManager::kJunkResetPath)
        return PopupText::Key("JUNKMARKET_RESET_FAILED");
    return PopupText::Key("JUNKMARKET_LOAD_FAILED");
}

p_junkmarket FirstMarketRow(const nlohmann::json& reply) {
    const nlohmann::json& list = reply.at("p_junkmarket");
    if (!list.is_array() || list.empty())
        throw rows::RowError("p_junkmarket", "", "no row");
    return p_junkmarket(rows::Row(list.at(0), "p_junkmarket"));
}

// One junk market call's answer, kept for the routine that applies it.
struct JunkAnswer {
    std::optional<int> code;
    nlohmann::json reply;
    bool lost = false;
};

// The call's road without popups or copies of its own: every code comes back to the routine, which
// reads the reply whole and only then changes anything. A call that spends (`spends`) tells the
// player of a lost or unreadable reply on the road and marks it `lost`, for the routine to read again
// what the server holds; a load says the server could not be reached.
ServerCall JunkCall(const char* path, JunkAnswer& answer, bool spends = false) {
    ServerCall call(kOwner, path);
    call.form["_player_uid"] = UserDataManager::CurrentPlayerUid();
    if (spends)
        call.reread = [&answer] { answer.lost = true; };
    call.done = [&answer, path, spends](const ServerCallResult& result) {
        if (!spends)
            LogTransport(result, path);
        if (result.outcome == ServerCallResult::Outcome::Success ||
            result.outcome == ServerCallResult::Outcome::Failure) {
            answer.code = result.code;
            answer.reply = result.reply;
        }
    };
    return call;
}

template <class Body>
bool ReadOrLog(const char* path, Body body) {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string(kOwner) + ": " + path + ": " + error.what());
        return false;
    }
}

void RefreshTopInfo() {
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Update_Topinfo();
}

}  // namespace

engine::Routine ShelterDataManager::Get_p_junkmarket(std::function<void(int code)> callback) {
    JunkAnswer answer;
    co_await RunServerCall(JunkCall(kJunkmarketPath, answer));
    if (!answer.code)
        co_return;
    const int code = *answer.code;
    if (code < 1) {
        ShowFailure(CodeError(kJunkmarketPath));
    } else {
        p_junkmarket row;
        if (!ReadOrLog(kJunkmarketPath, [&] { row = FirstMarketRow(answer.reply); }))
            co_return;
        PlayerJunkmarketData = row;
        if (code == 2) {
            isNewCheck_Market = true;
            engine::PlayerPrefs::SetInt("JunkMarket_New_Check", 1);
            engine::PlayerPrefs::Save();
        }
    }
    if (callback)
        callback(code);
}

engine::Routine ShelterDataManager::Buy_junkmarket(int slotNumber, int marketId, JunkBuyResult callback) {
    JunkAnswer answer;
    ServerCall call = JunkCall(kJunkBuyPath, answer, true);
    call.form["_slot_num"] = slotNumber;
    call.form["_market_id"] = marketId;
    co_await RunServerCall(std::move(call));
    const int code = answer.code.value_or(0);
    std::optional<p_equip> equip;
    // Read whole first: the money, and what the code says was bought.
    int luna = 0, lon = 0;
    std::vector<p_gift> gifts;
    std::optional<p_main_inventory_item> item;
    std::optional<p_junkmarket> fresh;
    if (!answer.lost && answer.code && (code == -1 || code >= 1)) {
        const bool read = ReadOrLog(kJunkBuyPath, [&] {
            if (code == -1) {
                fresh = FirstMarketRow(answer.reply);
                return;
            }
            const nlohmann::json& money = answer.reply.at("p_money");
            if (!money.is_array() || money.size() < 2)
                throw rows::RowError("p_money", "", "not two numbers");
            auto number = [](const nlohmann::json& v) {
                int32_t out = 0;
                if (v.is_number_integer())
                    return v.get<int32_t>();
                if (!v.is_string() || !rows::ParseInt(v.get<std::string>(), out))
                    throw rows::RowError("p_money", "", "not a number");
                return out;
            };
            luna = number(money.at(0));
            lon = number(money.at(1));
            if (code == 3)
                gifts = rows::ReadList<p_gift>(answer.reply.at("p_gift"), "p_gift");
            if (code == 2)
                equip = p_equip(rows::Row(answer.reply.at("p_equip").at(0), "p_equip"));
            if (code == 1)
                item = p_main_inventory_item(
                    rows::Row(answer.reply.at("p_main_inventory_item").at(0), "p_main_inventory_item"));
        });
        // A code that came with a reply that cannot be read: the server acted on what it says, as on
        // a reply never read.
        if (!read) {
            answer.lost = true;
            ShowFailure(PopupText::Key("NETWORK_ERROR"));
        }
    }
    if (answer.lost) {
        co_await RereadMarket();
        if (callback)
            callback(kReadAgain, std::nullopt);
        co_return;
    }
    if (!answer.code)
        co_return;
    if (code == -1) {
        PlayerJunkmarketData = fresh;
    } else if (code < 1) {
        ShowFailure(CodeError(kJunkBuyPath));
    } else {
        if (UserDataManager* users = UserDataManager::Ins(); users && users->userData) {
            users->userData->luna = luna;
            users->userData->lon = lon;
        }
        RefreshTopInfo();
        if (PlayerJunkmarketData && slotNumber >= 1 && slotNumber <= 9)
            PlayerJunkmarketData->slot_sold[slotNumber - 1] = 1;
        PopUpManager::PlaySound(922009);
        InvenDataManager* inventory = InvenDataManager::Ins();
        if (inventory) {
            // The reply lists the gifts bought, not all the player holds.
            if (code == 3)
                inventory->ReplaceGifts(std::move(gifts));
            if (equip)
                inventory->data_p_equip_list.push_back(*equip);
            if (item)
                inventory->inventoryItemRefresh(*item);
        }
    }
    if (callback)
        callback(code, equip);
}

engine::Routine ShelterDataManager::Reset_gem_junkmarket(std::function<void(int code)> callback) {
    JunkAnswer answer;
    co_await RunServerCall(JunkCall(kJunkResetPath, answer, true));
    if (answer.lost) {
        co_await RereadMarket();
        if (callback)
            callback(kReadAgain);
        co_return;
    }
    if (!answer.code)
        co_return;
    const int code = *answer.code;
    if (code == 1) {
        p_junkmarket row;
        std::vector<p_exchange> exchanges;
        std::vector<p_exchange_reset> resets;
        const bool read = ReadOrLog(kJunkResetPath, [&] {
            row = FirstMarketRow(answer.reply);
            exchanges = OptionalList<p_exchange>(answer.reply, "p_exchange");
            resets = OptionalList<p_exchange_reset>(answer.reply, "p_exchange_reset");
        });
        if (!read) {
            // Accepted, with a reply that cannot be read: told and read again, as when lost.
            ShowFailure(PopupText::Key("NETWORK_ERROR"));
            co_await RereadMarket();
            if (callback)
                callback(kReadAgain);
            co_return;
        }
        // The gems spent come with the account's own refresh.
        if (UserDataManager* users = UserDataManager::Ins())
            co_await users->UpdateData2({});
        RefreshTopInfo();
        PlayerJunkmarketData = row;
        MergeBy(p_exchange_list, exchanges, [](const p_exchange& e) { return e.exchange_id; });
        p_exchange_reset_list = std::move(resets);
    } else {
        ShowFailure(CodeError(kJunkResetPath));
    }
    if (callback)
        callback(code);
}

engine::Routine ShelterDataManager::RereadMarket() {
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
    co_await Get_p_junkmarket({});
    RefreshTopInfo();
}

// ---- spirit stones --------------------------------------------------------------------------------

std::vector<SpiritPiece> ShelterDataManager::SpiritCandidates(int type) {
    std::vector<SpiritPiece> out;
    UnitDataManager* units = UnitDataManager::Ins();
    InitGameManager* master = InitGameManager::Ins();
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!units || !master || !inventory)
        return out;
    for (const p_unit& unit : units->p_Unit_List) {
        if (unit.rare_type <= 4)
            continue;
        if (type == 1 ? unit.birth_rare_type <= 2 : unit.birth_rare_type >= 3)
            continue;
        const r_piece* piece = master->PieceOfUnit(unit.unit_id);
        if (!piece)
            continue;
        const int pieceId = piece->piece_id;
        auto held = std::find_if(inventory->data_p_main_inventory_item_list.begin(),
                                 inventory->data_p_main_inventory_item_list.end(),
                                 [pieceId](const p_main_inventory_item& i) { return i.item_id == pieceId; });
        if (held == inventory->data_p_main_inventory_item_list.end() || held->amound < 1)
            continue;
        // Two units of one kind share one piece entry: it is counted once.
        if (std::any_of(out.begin(), out.end(),
                        [pieceId](const SpiritPiece& p) { return p.piece_id == pieceId; }))
            continue;
        out.push_back({unit.unit_uid, pieceId, held->amound, unit.birth_rare_type});
    }
    return out;
}

int ShelterDataManager::SpiritTotal(const std::vector<SpiritPiece>& pieces) {
    int total = 0;
    for (const SpiritPiece& p : pieces) {
        if (p.birth_rare_type == 1 || p.birth_rare_type == 3)
            total += p.amount;
        else if (p.birth_rare_type == 2)
            total += 2 * p.amount;
    }
    return total;
}

engine::Routine ShelterDataManager::GetSpiritStone(std::function<void(int granted)> callback, int type) {
    // What is converted is what the popup listed when the request went out.
    const std::vector<SpiritPiece> converted = SpiritCandidates(type);
    ExchangeAnswer answer;
    co_await RunServerCall(ExchangeCall(kSpiritPath, "type", type, answer));
    if (answer.unanswered) {
        // The server may have converted the pieces: the screens show what it holds now.
        co_await RereadMarket();
        co_return;
    }
    if (answer.code == kNoAnswer)
        co_return;
    if (answer.code != 0) {
        ShowFailure(PopupText::Key("BUY_LAKE_MONEY"));
        co_return;
    }
    int granted = 0;
    const bool read =
        ReadOrLog(kSpiritPath, [&] { granted = rows::Row(answer.reply.at("data").at(1), "data").Int("rt"); });
    if (!read) {
        // Accepted with a grant that cannot be read: the server converted the pieces, so the player is
        // told and what it holds is read again, as when the reply is lost.
        ShowFailure(PopupText::Key("NETWORK_ERROR"));
        co_await RereadMarket();
        co_return;
    }
    const int stone = type == 1 ? kSpiritStoneHigh : kSpiritStoneLow;
    if (InvenDataManager* inventory = InvenDataManager::Ins()) {
        auto& items = inventory->data_p_main_inventory_item_list;
        std::erase_if(items, [&converted](const p_main_inventory_item& i) {
            return std::any_of(converted.begin(), converted.end(),
                               [&i](const SpiritPiece& p) { return p.piece_id == i.item_id; });
        });
        auto held = std::find_if(items.begin(), items.end(),
                                 [stone](const p_main_inventory_item& i) { return i.item_id == stone; });
        if (held != items.end()) {
            held->amound += granted;
        } else if (InitGameManager* master = InitGameManager::Ins()) {
            if (const r_main_inventory_item* row = master->ItemRow(stone)) {
                p_main_inventory_item made(*row, granted);
                made.player_uid = UserDataManager::CurrentPlayerUid();
                items.push_back(made);
            }
        }
    }
    if (callback)
        callback(granted);
}
