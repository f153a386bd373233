// The room's quantity buy popup: in its normal form the player picks how many copies of a product to
// buy into storage (within the copies still allowed), and the copies are bought one after another,
// each on the server's word; the notice then shows how many the server granted. In its placement
// form it buys the copy put down where it stands, or buys it and goes on placing another.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine
class StructureSelector;

class BuyPopUp : public engine::Component {
  public:
    engine::UILabel* productName = nullptr;
    engine::UISprite* productSprite = nullptr;
    engine::UILabel* productCount = nullptr;
    engine::UILabel* productPrice = nullptr;
    engine::UILabel* haveCountTxt = nullptr;
    engine::GameObject* numPanel = nullptr;
    engine::GameObject* normalMenu = nullptr;
    engine::GameObject* locateMenu = nullptr;
    engine::GameObject* resIcon = nullptr;
    engine::GameObject* charIcon = nullptr;

    int selProductId = 0;
    int buyCount = 1;
    int minBuyCount = 1;
    int maxBuyCount = 0;
    int unitPrice = 0;
    // Purchases are on their way: the buttons wait for them.
    bool buying = false;
    // The copy put down, in the placement form; none in the normal form.
    engine::Ref<StructureSelector> placedStructure;

    // Fills the popup for a product (its normal form: bought into storage).
    void OnPopUp(int product_id);
    void OnPopUp2(int product_id) { OnPopUp(product_id); }
    // The placement form for a new copy put down on the grid.
    void OnPopUp(StructureSelector* structure);
    // "MaxBtn" and "MinBtn".
    void OnClickNumButton(engine::GameObject* button);
    void OnPressPlus(bool pressed);
    void OnPressMinus(bool pressed);
    void Buy();
    // Buys the copy put down and starts placing the next one.
    void RelayBuy();
    // `tapped`: by the cancel button (with its sound), not by the filling.
    void Cancel(bool tapped);

    void Awake() override;

  private:
    void RefreshCount();
    static engine::Routine CoBuy(engine::Ref<BuyPopUp> popup, int product_id, int count);
    void BuyPlaced(bool relay);
    void ShowForm();
};
