// The notice after copies were bought into storage: the product's picture, its name and the count
// the server granted. A tap on the dimmed background closes it (and brings the shop back).
#pragma once

#include "engine/core/Component.h"

namespace engine {
class UILabel;
class UISprite;
}  // namespace engine

class tradePopUp : public engine::Component {
  public:
    engine::UISprite* icon = nullptr;
    engine::UILabel* productName = nullptr;
    bool openFriendsOnClose = false;

    void OnPopUp(int product_id, int count);
    void OffPopUp();

    void Awake() override;
};
