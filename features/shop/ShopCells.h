// The cells of the shop page: a good of the item and package lists (and the featured good of the
// recommended tab), a monthly good, a rank-up reward, and the two-label rows of the purchase
// popups. Each fills itself from a good and the purchase rows by the shop's rules.
#pragma once

#include <optional>
#include <string>

#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"

class PF_Shop_Item_Ctr : public engine::Component {
  public:
    enum Band { FIRST = 1, LIMIT = 2, SALE = 3, HOT = 4 };

    void Awake() override;
    void InitData(const r_shop& good);
    void SetHotBand();
    void Click_Item(engine::GameObject* tapped = nullptr);
    void Buy_Confirmed();

    const r_shop* good() const { return good_ ? &*good_ : nullptr; }
    int price() const { return price_; }

  private:
    void SetBand(int kind);
    bool BandShown() const;

    std::optional<r_shop> good_;
    int price_ = 0;
};

class PF_Shop_Fixed_Charge_Ctr : public engine::Component {
  public:
    void Awake() override;
    void InitData(const r_shop& good);
    const r_shop* good() const { return good_ ? &*good_ : nullptr; }

  private:
    std::optional<r_shop> good_;
};

class PF_RankUp_Item_Ctr : public engine::Component {
  public:
    enum class Look { Locked, Claimable, Claimed };

    void Awake() override;
    void InitData(const r_shop& reward);
    void Click_Get(engine::GameObject* tapped = nullptr);
    Look look() const { return look_; }

  private:
    void Apply(Look look, bool paid);

    std::optional<r_shop> reward_;
    bool passOwned_ = false;
    Look look_ = Look::Locked;
};

class ShopPairValue : public engine::Component {
  public:
    void SetValue(const std::string& a, const std::string& b);
};

class PF_Shop_Contents_Ctr : public engine::Component {
  public:
    void SetTxt(const std::string& front, const std::string& back);
};

namespace shop_cells {
// The price as a label shows it: money with "₩ ", diamonds and gold with separators.
std::string PriceText(int priceType, int amount);
const char* PriceIcon(int priceType);
}  // namespace shop_cells
