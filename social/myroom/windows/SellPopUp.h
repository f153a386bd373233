// The sale popup of stored copies: a count between 1 and the copies in storage (held buttons step
// faster), the total price, and the confirm that asks the server; the popup closes when the server
// has answered, and a refused sale leaves storage as it was.
#pragma once

#include <optional>

#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

class SellPopUp : public engine::Component {
  public:
    std::optional<r_myroom_product> productInfo;
    int sellCount = 1;
    int haveCount = 0;
    int minCount = 1;
    int unitPrice = 0;
    engine::UISprite* productSprite = nullptr;
    engine::UILabel* productName = nullptr;
    engine::UILabel* productCount = nullptr;
    engine::UILabel* productPrice = nullptr;
    engine::UILabel* haveCountTxt = nullptr;
    engine::GameObject* resIcon = nullptr;
    engine::GameObject* charIcon = nullptr;

    void InitData(const r_myroom_product& row);
    void OnClickNumButton(engine::GameObject* button);
    void OnPressPlus(bool pressed);
    void OnPressMinus(bool pressed);
    void OnClickSell();
    void ClosePopup();

    void Awake() override;

  private:
    void RefreshCount();
};
