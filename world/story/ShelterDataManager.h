// The shelter's records and calls: the player's junk market row (nine slots of goods renewed at a
// reset time or for gems) and its purchase and reset, the exchange rows (bought counts and reset
// counts per category) that the junk market and the side-story exchange shop sell through, and the
// conversion of unit pieces into spirit stones. A reply is read whole before any held row changes,
// so a refusal, an unreadable reply or a lost connection loses nothing.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/popup/RewardPopupCtr.h"
#include "boot/RowReader.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/platform/DateTime.h"
#include "units/p_equip.h"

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

struct p_junkmarket {
    int player_uid = 0;
    std::array<int, 9> slot_id{};
    std::array<int, 9> slot_sold{};
    std::array<float, 9> slot_sale{};
    engine::DateTime reset_time;
    int sd_unit_id = 0;

    p_junkmarket() = default;
    explicit p_junkmarket(const rows::Row& row);
};

// One piece entry that a spirit stone conversion takes: the piece item, the amount held and the
// unit's birth rarity (which weighs the amount).
struct SpiritPiece {
    int unit_uid = 0;
    int piece_id = 0;
    int amount = 0;
    int birth_rare_type = 0;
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

    static constexpr const char* kJunkmarketPath = "api/Junkmarket/Get_p_junkmarketEx";
    static constexpr const char* kJunkBuyPath = "api/Junkmarket/Buy_junkmarketEx";
    static constexpr const char* kJunkResetPath = "api/Junkmarket/Reset_gem_junkmarketEx";
    static constexpr const char* kSpiritPath = "api/Junkmarket/GetSpiritStoneEX";
    // The spirit stone items of the two conversions.
    static constexpr int kSpiritStoneLow = 710202;
    static constexpr int kSpiritStoneHigh = 710204;

    static ShelterDataManager* Ins();

    std::optional<p_junkmarket> PlayerJunkmarketData;
    bool isNewCheck_Cafe = true;
    bool isNewCheck_Market = true;
    std::vector<p_exchange> p_exchange_list;
    std::vector<p_exchange_reset> p_exchange_reset_list;

    void Awake() override;
    bool ShelterCheckIcon() const { return isNewCheck_Cafe || isNewCheck_Market; }
    // Clears the market's "new" badge and stores it.
    void ClearMarketBadge();

    // The junk market's calls. Each calls back with the reply's code once the server has answered and
    // the reply was read (never on a lost fetch or a refused request time); a code that fails shows
    // the call's refusal text itself, but for a purchase's -1 (the goods expired: the fresh row is
    // taken and the screen says so). A purchase or reset whose reply was lost or could not be read
    // tells the player, reads the player data and the market again and calls back with kReadAgain.
    static constexpr int kReadAgain = -1000;
    engine::Routine Get_p_junkmarket(std::function<void(int code)> callback);
    using JunkBuyResult = std::function<void(int code, std::optional<p_equip> equip)>;
    engine::Routine Buy_junkmarket(int slotNumber, int marketId, JunkBuyResult callback);
    engine::Routine Reset_gem_junkmarket(std::function<void(int code)> callback);
    // The player data and the market row as the server holds them.
    engine::Routine RereadMarket();

    // The owned pieces a conversion of `type` takes (0: of units born below rarity 3, into 710202;
    // 1: born 3 or above, into 710204): the units above rarity 4 whose piece is held, in unit order,
    // one entry a piece item. The spirit popup lists exactly these.
    static std::vector<SpiritPiece> SpiritCandidates(int type);
    // The stones the pieces are worth: the amount once for birth rarity 1 or 3, twice for 2.
    static int SpiritTotal(const std::vector<SpiritPiece>& pieces);
    // Converts the candidates of `type`; on success removes exactly those piece entries, adds the
    // granted stones and calls back with their number. A refusal shows "BUY_LAKE_MONEY".
    engine::Routine GetSpiritStone(std::function<void(int granted)> callback, int type);

    using BuyResult = std::function<void(int code, std::optional<RewardEquipPiece> equip)>;
    // Calls back with the reply's code once the server has answered and the reply was read; a lost
    // connection or an unreadable reply ends it without a call back.
    engine::Routine BuyExchange(int exchangeId, BuyResult callback);
    engine::Routine ResetExchange(int category, std::function<void(int code)> callback);

    const p_exchange* ExchangeRow(int exchangeId) const;
    const p_exchange_reset* ResetRow(int category) const;

  private:
    void RegisterHandoffs(UserDataManager& user);
    // Reads the reply whole, then replaces the rows it carries (the category counters all of them
    // with `replaceResets`); false (logged) when a row cannot be read, with nothing changed.
    bool Apply(const nlohmann::json& reply, const char* path, bool withEquip,
               std::optional<RewardEquipPiece>* piece, bool replaceResets = false);
};
