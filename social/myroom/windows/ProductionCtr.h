// One entry of the MyRoom shop's list: a product's picture, name, price, owned count and limit, and
// its buy, place and detail buttons (themes in a form of their own).
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class ProductionCtr : public ScreenCtr<ProductionCtr> {
  public:
    std::optional<r_myroom_product> productionInformation;
    engine::Ref<engine::GameObject> myRoomShopObject;
    engine::UILabel* produtionName = nullptr;
    engine::GameObject* newIcon = nullptr;
    engine::GameObject* normalUI = nullptr;
    engine::UISprite* normalIcon = nullptr;
    engine::UILabel* coinTxtNormal = nullptr;
    engine::UILabel* btnLabel = nullptr;
    engine::GameObject* themeUI = nullptr;
    engine::UISprite* themeIcon = nullptr;
    engine::UILabel* coinTxtTheme = nullptr;
    engine::GameObject* resIcon = nullptr;
    engine::GameObject* charIcon = nullptr;
    engine::UILabel* haveCountTxt1 = nullptr;
    engine::UILabel* haveCountTxt2 = nullptr;

    void SetData(const r_myroom_product& row);
    void SetHaveCount();
    void OnClickBuy();
    void OnClickLocate();
    void OnClickDetail();
    // Whether the player may still buy a copy of the product.
    static bool CanBuyMore(int product_id);

    void Awake() override;

  private:
    // The parts are made on first use: an entry made under a hidden list is not awake yet.
    void BindParts() override;
    void HideShop();
};
