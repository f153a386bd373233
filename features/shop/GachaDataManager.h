// The gacha's player rows and its three calls: the character draw ("api/Gacha/CGachaEX", whose
// success is 0), the equipment draw and the equipment exchange. A draw that succeeded refreshes the
// player data before its completion hears what was drawn; a lost or unreadable reply (a character
// draw's unreadable result rows too) is told and the account read again, without a completion; a
// failure code shows its text row (the character draw) or "error" and completes with the code and
// nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "features/shop/CardFlipCtr.h"
#include "units/p_equip.h"

class UserDataManager;

// What the gacha reaches of screens in later modules; an empty hook does nothing.
struct GachaServices {
    // ChatManager::SystemMessage on a channel.
    std::function<void(int channel, const std::string& text)> systemMessage;
    // The card inventory's lists after a draw made over it (card list sort popup and list, deck page).
    std::function<void()> cardInvenRefresh;

    static GachaServices& Ins() {
        static GachaServices services;
        return services;
    }
};

class GachaDataManager : public ScreenCtr<GachaDataManager> {
  public:
    static constexpr const char* kCGachaPath = "api/Gacha/CGachaEX";
    static constexpr const char* kGachaPath = "api/Gacha/GachaEX";
    static constexpr const char* kExchangePath = "api/Gacha/ExchangeEX";
    static constexpr int kDrawn = 0;  // the character draw's success
    static constexpr int kTutorialDraw = 891002;

    static GachaDataManager* Ins();

    std::vector<p_cgacha> data_p_cgacha_list;
    std::vector<p_cgacha_payback> data_p_cgacha_payback_list;
    std::optional<std::string> fromSceneToGachaScene;
    std::string whatIsGacha;

    void Awake() override;

    using DrawDone = std::function<void(int code, const std::vector<cgacha_result>& drawn)>;
    using EquipDone = std::function<void(int code, const std::vector<p_equip>& drawn)>;
    engine::Routine CGacha(int gachaId, DrawDone completion);
    engine::Routine Gacha(int gachaId, EquipDone completion);
    engine::Routine Exchange(int exchangeId, EquipDone completion);

    // The text row of a character draw's refusal code.
    static const char* CGachaRefusalKey(int code);
    // The drawn units of a reply; throws rows::RowError for a row that cannot be read.
    static std::vector<cgacha_result> ReadResults(const nlohmann::json& reply);

  private:
    void RegisterHandoffs(UserDataManager& user);
    void BlockBackKey(class SceneManager& sm);
    engine::Routine EquipCall(const char* path, const char* key, int value, EquipDone completion);
};
