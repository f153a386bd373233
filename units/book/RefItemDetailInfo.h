// The item detail popup that stays in its page (the collection book's reward steps): an item's
// picture, name and explanation, shown by each opening and hidden again by its button, its dim
// background or the back key.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RefItemDetailInfo : public ScreenCtr<RefItemDetailInfo> {
  public:
    // Opens on the item; an item the master data lacks (none) opens nothing.
    void InitPopup(const r_main_inventory_item* row);
    void ClosePopup(engine::GameObject* clicked);

    const std::optional<r_main_inventory_item>& item() const { return item_; }

  private:
    void BindParts() override;
    bool closing_ = false;
    std::optional<r_main_inventory_item> item_;
};
