// The exchange rows of the shelter's junk market that the side-story exchange shop sells through: the
// player's bought counts and reset counts, and the purchase and reset calls. A reply is read whole
// before any held row changes, so a refusal, an unreadable reply or a lost connection loses nothing.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/popup/RewardPopupCtr.h"
#include "boot/RowReader.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

struct p_exchange {
    int exchange_id = 0;
    int buy_count = 0;
    int sold_out = 0;

    p_exchange() = default;
    explicit p_exchange(const rows::Row& row);
};

struct p_exchange_reset {
    int category = 0;
    int reset_count = 0;

    p_exchange_reset() = default;
    explicit p_exchange_reset(const rows::Row& row);
};

class UserDataManager;

class ShelterDataManager : public engine::Component {
public:
    static constexpr const char* kBuyPath = "api/Junkmarket/BuyExchangeEX";
    static constexpr const char* kResetPath = "api/Junkmarket/ResetExchangeEX";
    // The purchase's codes: 0 an item bought, 1 equipment bought, -1 not open, -2 buy limit reached,
    // -3 not enough currency.
    enum BuyCode { ITEM = 0, EQUIP = 1, NOT_OPEN = -1, LIMIT = -2, LACK = -3 };
    static constexpr int kResetDone = 0;

    static ShelterDataManager* Ins();

    std::vector<p_exchange> p_exchange_list;
    std::vector<p_exchange_reset> p_exchange_reset_list;

    void Awake() override;

    using BuyResult = std::function<void(int code, std::optional<RewardEquipPiece> equip)>;
    // Calls back with the reply's code once the server has answered and the reply was read; a lost
    // connection or an unreadable reply ends it without a call back.
    engine::Routine BuyExchange(int exchangeId, BuyResult callback);
    engine::Routine ResetExchange(int category, std::function<void(int code)> callback);

    const p_exchange* ExchangeRow(int exchangeId) const;
    const p_exchange_reset* ResetRow(int category) const;

private:
    void RegisterHandoffs(UserDataManager& user);
    // Reads the reply whole, then replaces the rows it carries; false (logged) when a row cannot be
    // read, with nothing changed.
    bool Apply(const nlohmann::json& reply, const char* path, bool withEquip, std::optional<RewardEquipPiece>* piece);
};
