// The small title-and-text tooltip of the inventory's popups ("ItemInfoToolTip" under the object the
// controller sits on): an item's name and explanation, or a MyRoom product's name and comment, placed
// beside the icon that was held and kept within the popup's width.
#pragma once

#include "data/master/FacilityRecords.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UISprite;
}

class ItemTooltipCtr : public engine::Component {
  public:
    // The tooltip never stands further than this from the popup's centre, in its local units.
    static constexpr float kMaxLocalX = 130.0f;

    void Awake() override;

    // Over the sprite: at its world position, raised by its height.
    void ShowTooltip(const r_main_inventory_item& item, engine::UISprite* icon);
    // Beside the anchor: to its right when it stands left of the screen's centre, else to its left.
    void ShowTooltip(const r_main_inventory_item& item, engine::GameObject* anchor);
    // Over the anchor, raised by 200.
    void ShowTooltip(const r_myroom_product& product, engine::GameObject* anchor);
    void HideTooltip();

    engine::GameObject* tooltip() const { return tooltip_.get(); }

  private:
    void FindParts();
    // Puts the tooltip at `world`, raised by `raise` local units, its x kept within the width; then
    // writes the texts and shows it.
    void Place(engine::Vector3 world, float raise, const std::string& title, const std::string& text);

    engine::Ref<engine::GameObject> tooltip_;
};
