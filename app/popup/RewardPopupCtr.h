// The popup that shows what the player has just received: one icon per reward, revealed one after
// another, closed by a tap on the dim background, the back key or, in repeat battle, by itself. One
// instance serves any number of showings: every initialising call starts by resetting the popup, and
// the reset also drops the background's click of the previous showing.
//
// Every showing takes its turn at the popup manager's reward slot: one asked for while a reward popup
// (this one or another) is up, or while the screen it belongs to lies under one the player opened
// since, is shown once that one has closed, never filled into it. A hidden popup keeps no back action.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/popup/PopupAccount.h"
#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIGrid.h"

// An owned equipment piece as the popup shows it (the player's equipment record holds more).
struct RewardEquipPiece {
    int equip_uid = 0;
    int equip_id = 0;
};

class RewardPopupCtr : public ScreenCtr<RewardPopupCtr> {
  public:
    using ClickFn = std::function<void(engine::GameObject*)>;

    static constexpr int STRUCTURE_LEVEL_UP = 922017;
    static constexpr int GET_REWARD = 922009;
    static constexpr int CLICK_BTN = 922001;
    static constexpr int kRevealedIcons = 18;

    // Fills an icon (the reward icon widget's Init_RewardItem): an item entry or an equipment piece,
    // with the reveal-effect flag. The default writes the count on the icon's "Count" label.
    struct Icons {
        std::function<void(engine::GameObject* icon, const RewardItemInfo& item, bool effect)> item;
        std::function<void(engine::GameObject* icon, const RewardEquipPiece& piece, bool effect)> equip;
        // The player's equipment list (InvenDataManager.data_p_equip_list), in its order.
        std::function<std::vector<RewardEquipPiece>()> ownedEquipment;
        // Repeat battle is on (BattleDataManager.isRepeat).
        std::function<bool()> repeatBattle;
        // Sets `popupAble` of the icon's press handler (PF_ItemPopupCtr).
        std::function<void(engine::GameObject* icon, bool enabled)> setPopupAble;
    };
    static Icons& IconHooks();

    std::vector<RewardItemInfo> rewardList;
    std::vector<engine::Ref<engine::GameObject>> itemWidgets;
    engine::Ref<engine::GameObject> activeGrid;
    engine::Ref<engine::GameObject> activeContainer;
    engine::Vector3 titlePosLow{0, 275, 0};
    engine::Vector3 titlePosHigh{0, 350, 0};
    ClickFn closeCallback;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The screen the next showing belongs to (the owner of its back actions): the showing waits while a
    // screen opened over that one stands. Without it, the screen the player is on when it is asked.
    RewardPopupCtr& ForScreen(const void* owner);

    void InitPopup(const std::vector<RewardItemInfo>& rewards, const std::vector<RewardEquipPiece>& pieces,
                   ClickFn action);
    void InitPopup(const std::vector<RewardEquipPiece>& pieces, ClickFn action);
    // One icon: the story's reward item and count.
    void InitPopup(const OpenedStory& story, ClickFn action);
    // One icon per reward pair of the supply area whose item id is not 0 (shown with its largest
    // count); a tap on the background before the reveal ends closes it too.
    void InitPopup(const r_supply& supply, ClickFn action);
    // Routine: the scrolling layout whatever the number of entries; the background does nothing and the
    // back key is not taken, so the popup stays until its owner hides it. Ends with the reveal.
    engine::Routine InitPopup_Tutorial(std::vector<RewardItemInfo> rewards,
                                       std::vector<RewardEquipPiece> pieces, ClickFn action);
    // Whether a release on an equipment icon of this showing may open the lobby's equipment info.
    void PopupOnOff(bool enabled);
    // Fills a reward icon with what was received: for an equipment id the player's piece just won
    // (the last of the list; for an equipment kind the one of the greatest uid), else the item.
    static void FillReceivedIcon(engine::GameObject* icon, const RewardItemInfo& item);
    void InitSingleReward(int itemId, int count, ClickFn action);
    void InitSingleReward(const RewardItemInfo& item, ClickFn action);

    void OnBackKey(engine::GameObject* clicked);
    void OnClickCloseBackground(engine::GameObject* clicked);
    // The early close of the supply form: the click sound, then hidden.
    void OnClickHideBackground(engine::GameObject* clicked);

    // Parts, looked up once.
    engine::Ref<engine::GameObject> title, beam, singleContainer, singleGrid, multiContainer, multiGrid;
    engine::Ref<engine::GameObject> largeContainer, scrollView, largeGrid, blackBG;
    void ResetPopup();

  private:
    // True when the showing `show` runs must wait for its turn (it then runs in its turn).
    bool WaitsItsTurn(std::function<void(RewardPopupCtr*)> show);
    engine::GameObject* MakeIcon(float scale);
    void AddItemIcon(const RewardItemInfo& item, bool effect);
    void AddEquipIcon(const RewardEquipPiece& piece, bool effect);
    void UseLayout(engine::GameObject* container, engine::GameObject* grid, engine::Vector3 titleAt);
    void ResetScroll();
    void Finish(ClickFn action);
    // The background's click before the reveal ends: the caller's action, then `close`, then the
    // back-key action goes.
    void SetEarlyClose(ClickFn action, void (RewardPopupCtr::*close)(engine::GameObject*));
    void HideWithClickSound(engine::GameObject* clicked);
    void SetBackgroundClick(std::function<void(engine::GameObject*)> fn);
    void RegisterBack();
    void RemoveBack();
    void Hide();
    engine::Routine CoShowRewards(ClickFn action);
    const void* turnOwner_ = nullptr;
    int showingsWaiting_ = 0;
    std::optional<bool> popupAbleWaiting_;
    engine::Routine CoAutoClose(ClickFn action);
    void BindParts() override;
};
