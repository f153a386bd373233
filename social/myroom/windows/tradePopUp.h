// The notice after copies were bought into storage: the product's picture, its name and the count
// the server granted, and how many of those asked for were not. A tap on the dimmed background closes
// it (and brings the shop back).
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

    // `asked` above `count`: the line of the copies not granted follows.
    void OnPopUp(int product_id, int count, int asked = 0);
    void OffPopUp();

    void Awake() override;
};
