// The cell of one kind of inventory item: its icon, amount, "new" marker and material marker. A
// click opens the item's detail popup (or the caller's own action); a hold of one second shows the
// material tooltip until the finger lifts.
#pragma once

#include <functional>
#include <optional>

#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class UISprite;
}

class MainInventoryItemCtr : public engine::Component {
  public:
    using ShowTooltip = std::function<void(const r_main_inventory_item&, engine::Vector3 position,
                                           float width, float height)>;
    using HideTooltip = std::function<void()>;
    using Click = std::function<void(const r_main_inventory_item&)>;

    // The scene's material tooltip, shown over a held cell and hidden at its release.
    static ShowTooltip SceneTooltipShow();
    static HideTooltip SceneTooltipHide();

    void Awake() override;

    // A tab panel's cell: the owned row, its master row, clicks and presses.
    void InitItem(ShowTooltip show, HideTooltip hide, const p_main_inventory_item& row);
    // A popup's picture of the owned row: no clicks, no presses.
    void InitItemForItemShow(const p_main_inventory_item& row);
    // A candidate of the use panel: the master row only, no amount.
    void InitItemForItemShow(const r_main_inventory_item& item, ShowTooltip show, HideTooltip hide,
                             Click click);
    // A station's enchantment item on the dungeon list: the master row's icon on `icon` (the widget's
    // own "ItemSprite" when none), a hold shows the tooltip, a release hides it; `click` (may be empty)
    // on a touch.
    void InitItemForRealDungeon(const r_main_inventory_item& item, ShowTooltip show, HideTooltip hide,
                                Click click, engine::UISprite* icon);

    void ClickItem();
    void OnPress(bool pressed);
    void SetNewIcon(bool on);
    void SetAmount(int n);
    const std::optional<r_main_inventory_item>& GetRefItem() const { return item_; }

    // The tooltip shows once the finger has stayed down this long.
    static constexpr float kHoldSeconds = 1.0f;

  private:
    void Bind(const r_main_inventory_item& item, ShowTooltip show, HideTooltip hide, Click click);
    void SetIcon(const r_main_inventory_item& item, engine::UISprite* icon = nullptr);
    void Listen(bool on);
    engine::Routine HoldRoutine();

    std::optional<p_main_inventory_item> row_;
    std::optional<r_main_inventory_item> item_;
    ShowTooltip show_ = [](const r_main_inventory_item&, engine::Vector3, float, float) {};
    HideTooltip hide_ = [] {};
    Click click_;
    bool pressed_ = false;
    bool tooltipShownByPress_ = false;  // the press under way (or just ended) showed the tooltip
};

// The three item tabs' panels: one cell per row of the tab list, rebuilt by each InitPanel.
class MainInventoryItemPanel : public engine::Component {
  public:
    void InitPanel(const std::vector<p_main_inventory_item>& rows);
    void PanelOnOff(bool on);
    const std::vector<p_main_inventory_item>& Rows() const { return rows_; }

  protected:
    // The other-items panel keeps the template's alpha and is put back in place by PanelOnOff.
    bool fades_ = true;

  private:
    std::vector<p_main_inventory_item> rows_;
};

class GrowupMaterialPanelCtr : public MainInventoryItemPanel {};
class ExpandablesPanelCtr : public MainInventoryItemPanel {};
class OtherItemPanelCtr : public MainInventoryItemPanel {
  public:
    OtherItemPanelCtr() { fades_ = false; }
};
