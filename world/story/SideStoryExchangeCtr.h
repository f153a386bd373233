// The exchange shop of the side-story scene: the goods of the side story's exchange category bought
// for its currency, each with its buy limit, and a reset of the bought counts whose price climbs with
// each reset. The calls run on the shelter's data manager, so a shop closed while one is answered
// still takes the wait indicator down.
#pragma once

#include <optional>
#include <vector>

#include "app/popup/RewardPopupCtr.h"
#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "world/story/ShelterDataManager.h"

namespace engine {
class UILabel;
class UISprite;
class UITable;
}  // namespace engine

class SideStoryExchangeCtr : public ScreenCtr<SideStoryExchangeCtr> {
  public:
    static constexpr int kCategory = 5;
    static constexpr const char* kBackShop = "SideStoryExchangeCtr.ClickBack";
    static constexpr const char* kBackReset = "SideStoryExchangeCtr.CloseResetPopup";

    std::vector<r_exchange> goods;
    std::optional<p_exchange_reset> resetRecord;
    std::vector<r_exchange_reset> resetPrices;
    std::optional<r_exchange_reset> resetPrice;  // the next reset's
    std::optional<r_exchange> selectedGood;
    bool resetInFlight = false;
    bool buyInFlight = false;
    engine::Ref<engine::GameObject> rewardPopup;

    engine::GameObject* lockSprite = nullptr;
    engine::GameObject* scrollView = nullptr;
    engine::UITable* table = nullptr;
    engine::GameObject* buttonReset = nullptr;
    engine::UISprite* priceIcon = nullptr;
    engine::UILabel* resetPriceLabel = nullptr;
    engine::UISprite* amountIcon = nullptr;
    engine::UILabel* amountLabel = nullptr;
    engine::GameObject* resetPopup = nullptr;

    // The next reset's price: the row of the order after the record's count, else the last row.
    static std::optional<r_exchange_reset> NextResetPrice(const std::vector<r_exchange_reset>& prices,
                                                          const std::optional<p_exchange_reset>& record);

    void init(bool withOpenEffect);
    void ClickItem(const r_exchange& shown);
    void ClickBack(engine::GameObject* clicked);
    void ClickReset(engine::GameObject* button);
    void OpenResetPopup();
    void CloseResetPopup(engine::GameObject* clicked);
    void ConfirmReset(engine::GameObject* clicked);
    void OnResetResult(int code);
    void ConfirmBuy(engine::GameObject* clicked);
    void OnBuyResult(int code, const std::optional<RewardEquipPiece>& equip);

  private:
    void BindParts() override;
    int Owned() const;
    RewardPopupCtr* RewardPopup();
};
