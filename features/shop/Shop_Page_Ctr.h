// The shop's page: two top tabs with their rows of sub tabs, the goods of the chosen tab code in
// their cells (made once and reused for every tab), the featured good of the recommended tab, the
// rank-up rewards with the banner that sells the pass, and the shop's badge.
#pragma once

#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PF_Shop_Item_Ctr;
class PF_Shop_Fixed_Charge_Ctr;
class PF_RankUp_Item_Ctr;

class Shop_Page_Ctr : public ScreenCtr<Shop_Page_Ctr> {
  public:
    static constexpr int kItemCells = 20;
    static constexpr int kPackageCells = 20;
    static constexpr int kRankUpCells = 30;

    int topTabIndex = 0;
    int subTabIndex = 0;
    int TabCode() const { return subTabIndex + topTabIndex * 10 + 11; }

    std::vector<engine::Ref<PF_Shop_Item_Ctr>> itemCells, packageCells, happyCells;
    std::vector<engine::Ref<PF_RankUp_Item_Ctr>> rankUpCells;
    std::vector<engine::Ref<PF_Shop_Fixed_Charge_Ctr>> fixedChargeCtr;
    engine::Ref<PF_Shop_Item_Ctr> topProductCtr;

    void Awake() override;
    void OnDestroy() override;

    void Init_Shop_Page(int topTab, int subTab);
    void PageRefresh();
    void CheckRankUpPackageBtn();
    void Click_Back_Button(engine::GameObject* tapped = nullptr);
    void Click_Top_Tab(engine::GameObject* tab);
    void Click_Bottom_Tab(engine::GameObject* tab);
    void Click_RankUp_Package_Button(engine::GameObject* tapped = nullptr);
    void Click_Rule_Button(engine::GameObject* tapped = nullptr);
    void Click_Rule_Close(engine::GameObject* tapped = nullptr);

    // The rank guide's markers, the template's first marker first.
    std::vector<engine::Ref<engine::GameObject>> rankMarkers;

  private:
    void BuildRankGuide();
    void CloseRulePopup();
    void RefreshTabs();
    void ShowCategory(int code);
};
