// The shop: one object laid over the current scene (the lobby or the card inventory), destroyed
// when the player leaves it. It owns the page, the purchase popups and the one purchase routine
// every good goes through: the call, the store's finish once the server accepted a paid order, the
// reloads and what the player is shown. One purchase at a time; a press while one is on its way does
// nothing.
#pragma once

#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Shop_Page_Ctr;
class Check_Buy_Panel_Ctr;
class Buy_Detail_Popup_Ctr;
class Buy_Complete_Popup_Ctr;
class RewardPopupCtr;

class ShopSceneManager : public ScreenCtr<ShopSceneManager> {
  public:
    static constexpr int kMusic = 921002;
    // Where a purchase was confirmed: the screens differ only in what they show at its end.
    enum class Via { Cell, Detail, CheckPanel };

    // The open shop, or none; never made here.
    static ShopSceneManager* Ins();

    engine::Ref<Shop_Page_Ctr> shop_Page_Ctr;
    engine::Ref<Check_Buy_Panel_Ctr> check_Buy_Panel_Ctr;
    engine::Ref<Buy_Detail_Popup_Ctr> detailPopupCtr;
    engine::Ref<Buy_Complete_Popup_Ctr> buyCompletePopupCtr;
    engine::Ref<engine::GameObject> buyFailedPopup;
    engine::Ref<RewardPopupCtr> rewardPopup;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetFirstTab(int tabCode);
    void OnDetailPopup(const r_shop& good);
    void OnBuyCompletePopup(const r_shop& good);
    void OnBuyFailedPopup();
    void CloseBuyFailedPopup(engine::GameObject* tapped = nullptr);

    // A good not priced in real money, or one whose order the store has charged.
    void BuyItem(const r_shop& good, const std::string& orderId, Via via = Via::Cell);
    // A good priced in real money: the store first, then the purchase with its order.
    void BuyWithStore(const r_shop& good, Via via);
    bool Buying() const { return buying_; }
    void DestroyShop();

    int previousBGM() const { return previousBGM_; }

  private:
    engine::Routine StartUp();
    engine::Routine CoBuyItem(r_shop good, std::string orderId, Via via);
    void EndOfPurchase(Via via);
    void RefreshAfterPurchase();
    // What a purchase the server took shows: its rewards or its completion popup, by category.
    void ShowPurchased(const r_shop& good, bool firstPurchase, Via via);

    int previousBGM_ = 0;
    bool quickMoveShown_ = true;
    bool buying_ = false;
    bool destroyed_ = false;
};
