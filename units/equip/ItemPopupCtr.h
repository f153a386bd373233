// The press handler of a plain sprite that stands for an inventory item (the unit pages' material and
// piece icons): a hold of 0.5 s shows the scene's material tooltip for the item until the release.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UISprite.h"

class ItemPopupCtr : public ScreenCtr<ItemPopupCtr> {
  public:
    static constexpr float kHoldSeconds = 0.5f;

    // The icon's handler (added when its template has none) given the row of `item_id` in `rows`, or
    // no item when the master data lacks it.
    static ItemPopupCtr* Give(engine::GameObject* icon, const std::vector<r_main_inventory_item>& rows,
                              int item_id);

    // Binds the press listener (once) and stores the item; none: a press shows nothing.
    void init(const r_main_inventory_item* row);
    void OnPress(bool pressed);

    const std::optional<r_main_inventory_item>& item() const { return item_; }
    bool holding() const { return routine_.IsRunning(); }

  private:
    engine::Routine HoldRoutine();

    std::optional<r_main_inventory_item> item_;
    void BindParts() override;
    bool shown_ = false;
    engine::Ref<engine::UISprite> sprite_;
    engine::Coroutine routine_{};
};
