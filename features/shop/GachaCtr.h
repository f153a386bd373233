// The character gacha screen: one tab per open gacha line, the draw buttons of the chosen line
// (daily, single, ten), the player's tickets and diamonds, the rate panel and the pickup. A draw is
// confirmed in a question, sent through the gacha data and shown by the result screen; one draw at
// a time.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "features/shop/CardFlipCtr.h"

class GachaResultCtr;
class GachaRatioCtr;

class GachaCtr : public ScreenCtr<GachaCtr> {
  public:
    static constexpr int kTicket = 710200;
    static constexpr int kTutorialOrigin = 9000;
    static constexpr int kTutorialDrawOrigin = 900;

    bool isGacha = false;
    engine::Ref<GachaResultCtr> gachaResultCtr;
    engine::Ref<GachaRatioCtr> ratioCtr;
    std::map<int, std::vector<r_cgacha>> gachaGroups;
    std::vector<int> groupOrder;  // origin ids in order of first appearance
    std::optional<r_cgacha> currentGacha;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void UserDataUpdate();
    void GachaInfoUpdate(int originId);
    void ClickGachaTab(engine::GameObject* tab);
    void PopupGachaYesOrNo(engine::GameObject* button);
    void PopupGachaYesOrNo(const r_cgacha& row);
    void GachaPercentageShow(engine::GameObject* tapped = nullptr);
    engine::Transform* GetGachaOnButtonTrn() const;
    // The tutorial's draw (gacha 900), without its question; nothing while a draw is on its way.
    void GachaTutorial();
    // The premium gacha's object comes with a template that has one; the set-up does not look for it.
    engine::Ref<engine::GameObject> premiumGacha;
    engine::Transform* GetPremiumGachaTrans() const;
    // The payback information popup and the pickup unit's detail page, each with its back entry.
    void OpenPaybackPopup(engine::GameObject* tapped = nullptr);
    void ClosePaybackPopup(engine::GameObject* tapped = nullptr);
    void OpenPickUpUnitInfo(engine::GameObject* tapped = nullptr);
    void ClosePickUpUnitInfo(engine::GameObject* tapped = nullptr);

    // Whether the player can pay the row's draw now (tickets for a single draw); a used daily draw
    // cannot be paid.
    static bool CanPay(const r_cgacha& row);
    static bool DailyUsed(const r_cgacha& row);

  private:
    engine::Routine Gacha(r_cgacha row);
    std::function<void(int, const std::vector<cgacha_result>&)> DrawCompletion(const r_cgacha& row);
    void BuildGroups();
    void LayOutTabs();

    engine::Ref<engine::GameObject> singleDrawButton_;
};
