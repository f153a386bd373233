// One material slot of the equipment enchant popup: the sprite and count of an owned inventory item.
#pragma once

#include <optional>

#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"

class PF_MaterialCtr : public engine::Component {
  public:
    // The slot's component, added when its template has none.
    static PF_MaterialCtr* Of(engine::GameObject* slot);

    // The sprite takes the item's id (its atlas is set on the template), the count label its amount.
    void init(const p_main_inventory_item& row);
    const std::optional<p_main_inventory_item>& Get_p_main_inventory_item() const { return item_; }

  private:
    std::optional<p_main_inventory_item> item_;
};
