// One cell of goods: a junk market slot (its picture, name, count, price with its sale) or an exchange
// offer (the same with how many of it may still be bought). A tap refuses what cannot be bought and
// hands the rest to the owner screen, or to the side-story scene's exchange shop.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "world/story/ShelterDataManager.h"

class PF_JunkmarketItemCtr : public ScreenCtr<PF_JunkmarketItemCtr> {
  public:
    std::optional<r_exchange> good;
    std::optional<p_exchange> bought;
    std::optional<p_exchange_reset> resetRecord;
    // The junk market's page that filled the cell; none in the side-story scene.
    engine::GameObject* junkmarketPage = nullptr;
    // The owner shows its category again: an offer tapped outside its open time. Cleared by a fill
    // without an owner.
    std::function<void()> onRefreshOwner;

    void Init(const r_exchange& shown, const std::optional<p_exchange>& row,
              const std::optional<p_exchange_reset>& reset, engine::GameObject* page);

    // ---- the junk market's own goods ----
    using BuyGoods = std::function<void(const r_junkmarket_list& goods, int slotNumber)>;
    // Slot `slotNumber` (1 to 9) of the market holding goods `goodsId` (0: the cell hides), sold or
    // not, at a discount `sale` (a fraction); a tap that passes the checks hands the goods to `onBuy`.
    void InitJunk(int goodsId, int sold, float sale, int slotNumber, BuyGoods onBuy);
    // What the player pays: (1 - sale) times the list price.
    static float SalePrice(float sale, int price);
    // The junk market's screen takes an offer that passed the checks here; without it the side-story
    // exchange shop of the scene does.
    std::function<void(const r_exchange& offer)> onBuyOffer;
    std::optional<r_junkmarket_list> goods;
    std::optional<r_junkmarket_price> priceRow;
    float sale = 0;
    int slotNum = 0;
    void OnClickItem(engine::GameObject* clicked);
    // Bought up to the limit, or marked sold out by the server.
    bool SoldOut() const;

    // The price icon of an exchange offer is drawn at this fraction of its own size.
    static constexpr float kOfferPriceIconScale = 0.35f;

  private:
    void BindParts() override;
    void OnClickGoods();
    // The bag has no room for the piece: asks whether to go and make some.
    void AskForBagRoom();
    BuyGoods onBuyGoods_;
    bool soldOutGoods_ = false;
};
