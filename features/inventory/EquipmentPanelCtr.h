// The main inventory's equipment panel: the unworn pieces of one category in one of eleven orders,
// a cell each. In the normal mode a cell opens the info popup or, held, the tooltip; in the sell mode
// the player ticks pieces and asks the inventory to sell them; in the disassemble mode the player
// ticks pieces and is warned before ticking a unit's own piece.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "features/inventory/PF_ItemForMainInventoryCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/equip/EquipInfoCtr.h"
#include "units/p_equip.h"

enum class EquipmentPanelMode : int { NORMAL = 0, SELL = 1, DISASSEMBLE = 2 };

class EquipmentPanelCtr : public ScreenCtr<EquipmentPanelCtr> {
  public:
    // The cells read it when pressed.
    static inline EquipmentPanelMode equipmentPanelMode = EquipmentPanelMode::NORMAL;
    static constexpr int kSortItems = 11;

    std::vector<p_equip> allEquipList;
    std::vector<p_equip> shownEquipList;
    std::vector<engine::Ref<PF_ItemForMainInventoryCtr>> cellList;
    std::vector<p_equip> selectedEquipList;
    int sellGold = 0;
    int disassemblePiece1 = 0;
    int disassemblePiece2 = 0;
    std::string currentSort;

    void Awake() override;
    void InitPanel(const std::vector<p_equip>& list);
    void PanelOnOff(bool on);
    void RefreshPanel();
    void ClickCategoryButton(engine::GameObject* button);
    void ChangeSort();
    // Reorders by the chosen order's keys; an unknown text leaves the list as it is.
    static void SortList(std::vector<p_equip>& list, const std::string& sort);

    void ClickSellModeButton();
    void ClickDisassembleModeButton();
    void ClickSellCancelButton();
    void ClickDisassembleCancelButton();
    void ClickSellButton();
    void ClickClickSound();
    void ClickExpansionEquipmentSlotButton();

    void OnCellSelect(const p_equip& piece, PF_ItemForMainInventoryCtr* cell);
    void OnCellUnselect(const p_equip& piece);
    void WarningConfirm();
    void WarningCancel();
    bool warningShown() const;

    ToolTipCtr* toolTip() const { return toolTip_.get(); }
    EquipInfoCtr* equipInfo() const { return equipInfo_.get(); }

  private:
    void BindParts() override;
    void ClearSelection();
    void RecountSelection();
    void ShowBars(bool normal, bool sell, bool disassemble);
    void Highlight(const char* button);
    void ButtonTint(const std::string& path, bool white);
    engine::Routine RepositionAtFrameEnd();

    engine::Ref<ToolTipCtr> toolTip_;
    engine::Ref<EquipInfoCtr> equipInfo_;
    std::optional<p_equip> warningEquip_;
    engine::Ref<PF_ItemForMainInventoryCtr> warningCell_;
    bool filling_ = false;
};
