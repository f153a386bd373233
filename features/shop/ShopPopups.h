// The shop's purchase popups: the detail popup of one good (price, period, composition) whose buy
// button starts the purchase, the check panel that confirms a unit's or a good's purchase, and the
// completion popup shown after a package, monthly or pass purchase.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace shop_popups {
// Takes a popup's close off the back-key list (the list keys entries by owner).
void RemoveBack(const void* owner);
// The display names of the items goods hold: inventory items, then MyRoom products of detail 99.
std::map<int, std::string> ItemNames();
// Whole days until the purchase limit resets: daily 1, weekly to the next Monday, monthly to the
// first day of the next month at the same clock time; 0 for any other type.
int DaysUntilReset(int resetType, engine::DateTime now);
// The rate of a sale price to its list price as shown: -30 for 700 of 1000.
int DiscountRate(int price, int sale);
}  // namespace shop_popups

class Buy_Detail_Popup_Ctr : public ScreenCtr<Buy_Detail_Popup_Ctr> {
  public:
    void Awake() override;
    void OnDestroy() override { shop_popups::RemoveBack(this); }
    void InitData(const r_shop& good);
    void ClickBuy(engine::GameObject* tapped = nullptr);
    void Close(bool withSound = true);
    int payPrice() const { return payPrice_; }
    const r_shop* shopData() const { return shopData_ ? &*shopData_ : nullptr; }

  private:
    std::map<int, std::string> itemNameDic_;
    std::optional<r_shop> shopData_;
    int payPrice_ = 0;
};

class Check_Buy_Panel_Ctr : public ScreenCtr<Check_Buy_Panel_Ctr> {
  public:
    enum class PanelMode { Buy = 0, DiaLack = 1, GoldLack = 2 };

    void Awake() override;
    void OnDestroy() override { shop_popups::RemoveBack(this); }
    void Init_Check_Buy_Panel(const std::string& question, const r_shop& good, const r_unit& unit);
    void Dia_Lack_Panel();
    void Gold_Lack_Panel();
    void Click_Yes_Button(engine::GameObject* tapped = nullptr);
    // Closes with the popup's close effect (no button, back key) or at once (end of a purchase).
    void Close(bool effect);
    PanelMode panelMode() const { return panelMode_; }

  private:
    void Open(const std::string& message);

    PanelMode panelMode_ = PanelMode::Buy;
    std::optional<r_shop> shopData_;
    std::optional<r_unit> unitData_;
    std::string messageText_;
};

class Buy_Complete_Popup_Ctr : public ScreenCtr<Buy_Complete_Popup_Ctr> {
  public:
    void Awake() override;
    void OnDestroy() override { shop_popups::RemoveBack(this); }
    void InitData(const r_shop& good);
    void Close(engine::GameObject* tapped = nullptr);

  private:
    std::map<int, std::string> itemNameDic_;
    std::optional<r_shop> shopData_;
};
