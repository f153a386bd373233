// The shelter's content area: one category at a time, either the junk market's nine slots of goods
// (renewed by the server at a reset time or for gems) or an exchange list whose bought counts can be
// reset for a fee. Every purchase and reset is a ShelterDataManager call; this screen checks,
// confirms, refreshes and shows the rewards. One purchase or reset is on its way at a time, so a
// second press while one is waiting sends nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "world/story/ShelterDataManager.h"

class PF_JunkmarketItemCtr;
class RewardPopupCtr;

enum class JunkmarketCategory { JUNKMARKET = 1, ARENA = 2, GUILD = 3, HIGH_PIECE = 4, PIECE = 7 };

class JunkmarketCtr : public ScreenCtr<JunkmarketCtr> {
  public:
    // The countdown text: whole hours (days counted in), minutes and seconds, between colour marks.
    static std::string ResetTimerText(engine::TimeSpan remaining);
    // The reset cost row of a category for the counter (none: no reset yet): order count + 1, and the
    // fourth order from four resets on.
    static std::optional<r_exchange_reset> ResetCost(int category,
                                                     const std::optional<p_exchange_reset>& counter);

    // Shows category index + 1.
    void ReturnMain(int index);
    void UnitHide();
    void PageRefresh() { ReturnMain(static_cast<int>(curCategory) - 1); }
    void ClickItem(const r_junkmarket_list& goods, int slotNumber);
    void ClickItem(const r_exchange& offer);
    // The reset button and the reset popup's confirmation.
    void ClickReset(engine::GameObject* clicked);
    void ConfirmReset(engine::GameObject* clicked);
    void CloseResetPopup(engine::GameObject* clicked);
    // The spirit stone popup for the piece section on show.
    void OpenSpiritPopup();
    void GetSpiritStone(int granted);
    void OnDisable() override;
    void OnDestroy() override;

    JunkmarketCategory curCategory = JunkmarketCategory::JUNKMARKET;
    p_junkmarket junkmarketData;
    std::vector<engine::Ref<PF_JunkmarketItemCtr>> cells;
    int goodsCount = 0;
    int sdUnitId = 0;
    std::optional<p_exchange_reset> resetRow;
    std::optional<r_exchange_reset> resetCostRow;
    std::optional<r_junkmarket_list> Select_item_info;
    int selectedSlot = 0;
    std::optional<r_exchange> selectedOffer;
    // The reward popup, looked up on first need and kept.
    engine::Ref<engine::GameObject> rewardPopup;
    // A purchase or reset is on its way.
    bool requestOnItsWay() const { return requestOnItsWay_; }

    engine::GameObject* downPanel = nullptr;
    engine::GameObject* grid = nullptr;
    engine::GameObject* resetTimer = nullptr;
    engine::GameObject* resetPopup = nullptr;
    engine::GameObject* spiritButton = nullptr;
    engine::GameObject* spiritPopup = nullptr;
    engine::GameObject* spiritSection = nullptr;
    engine::GameObject* figure = nullptr;
    engine::GameObject* amount = nullptr;

  private:
    void SetItemList();
    void SetGuideUnit();
    void SetResetCost();
    void RestartTimer();
    engine::Routine ResetTimer();
    void OnGoodsReply(int code, const std::optional<p_equip>& equip);
    void OnExchangeReply(int code, const std::optional<RewardEquipPiece>& equip);
    void OnResetReply(int code, bool gems);
    void SendRequest(engine::Routine request);
    RewardPopupCtr* RewardPopup();
    void Notice(const char* key);

    void BindParts() override;
    bool requestOnItsWay_ = false;
    engine::Coroutine timer_;
    // The server was asked for a fresh row after the shown one expired, and none ahead came yet.
    bool askedOnExpiry_ = false;
    engine::Ref<engine::GameObject> cellTemplate_;
};
