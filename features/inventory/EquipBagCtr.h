// The equipment page of the main inventory: the owned pieces in a grid of 50 reused cells, seven part
// tabs, a stored sort, a set filter, the count of pieces and slots, and a sell mode in which pieces
// are ticked one by one (sold through the inventory's sell check) or chosen by rules in the
// multi-sell panel (sold by the bag after a question).
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "data/master/EquipRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "features/inventory/EquipRowRecycler.h"
#include "units/SceneEventBus.h"
#include "units/p_equip.h"

class EquipBagCtr : public engine::Component {
  public:
    enum class ListSortOrder : int {
        GET_ASC = 0,
        GET_DESC = 1,
        TIER_ASC = 2,
        TIER_DESC = 3,
        RARE_ASC = 4,
        RARE_DESC = 5,
        ENHANCE_ASC = 6,
        ENHANCE_DESC = 7,
        LOCK_ASC = 8,
        LOCK_DESC = 9,
    };
    static constexpr int kCells = EquipRowRecycler::kCells;
    // The parts code each tab shows; 0 (tab 0): every piece.
    static constexpr std::array<int, 7> kTabParts = {0, 2, 3, 4, 1, 6, 5};

    // The multi-sell panel's check boxes: object name under the panel, stored key, what it admits.
    struct SellBox {
        const char* path;
        const char* key;
        enum Kind { RARE, PARTS, SET, ENCHANT } kind;
        int value;
    };
    static const std::vector<SellBox>& SellBoxes();

    // The yes/no question of the multi-sell; unset: the popup manager's.
    std::function<void(const std::string& text, std::function<void()> yes)> ask;

    void Awake() override;
    // Listens on the scene's equipment bus from the first frame until the bag is destroyed.
    void Start() override;
    void OnDestroy() override;

    // Opened by the main inventory's equipment tab: tab 0, sell mode off, the list built.
    void MainInventoryInit();
    void MainInventoryClose();
    // After a sale through the sell check: the selection cleared, the list rebuilt, sell mode kept.
    void RefreshList();

    void OnTabClick(int tab);
    // A tap on a cell acts on the piece that cell shows now, wherever scrolling has moved it.
    void OnCellClick(int cell);
    // The list index a cell shows; its rows move down the list while the view scrolls.
    int CellEntry(int cell) const { return rows_.CellEntry(cell); }
    int firstRow() const { return rows_.firstRow(); }
    void EnterSellMode();
    void LeaveSellMode();
    // Posts the ticked pieces to the inventory's sell check.
    void SellTicked();
    void OpenMultiSell();
    void ToggleSellBox(const char* path);
    void ChangeTierCondition(int entry);
    void ChangeEnhanceCondition(int entry);
    void CloseMultiSell();
    // The panel's sell button: asks, then sells the chosen pieces.
    void MultiSell();
    // The set filter's choice: 0 every set, k the set 110 + k.
    void EquipFilter(int setFilterIndex);
    // Opens the sort popup with the bag's keys (the sell mode's four in sell mode).
    void OnSortButton();
    void SetSortOrder(int key, int order);
    void BuildList();
    void OnCountLabelClick();
    // An enhance or enchant elsewhere takes the screen: the bag steps aside until it is opened again.
    void HideBag();

    const std::vector<p_equip>& equipList() const { return equipList_; }
    const std::vector<p_equip>& sellList() const { return sellList_; }
    int sellTotal() const { return sellTotal_; }
    int multiSellTotal() const { return multiSellTotal_; }
    bool isSellMode() const { return isSellMode_; }
    int currentTab() const { return currentTab_; }
    int setFilterIndex() const { return setFilterIndex_; }
    ListSortOrder sortOrder() const { return sortOrder_; }

    // The equipment events the bag listens to (and removes from the bus when it goes).
    static const std::vector<EquipEventType>& ListenedEvents();

    // The gold one piece sells for (its r_equip_use row's); 0 without a row.
    static int SaleGold(const p_equip& piece);
    // The piece's r_equip_use row (same part, rarity and tier); nullptr without one.
    static const r_equip_use* UseRowOf(const p_equip& piece);

  private:
    void LoadTabList(int tab);
    void UpdateCountLabel();
    void UpdateSellTotal();
    void SelectForMultiSell();
    // The multi-sell list at `path` showing its entry (the label too), without running its change.
    void ShowCondition(const char* path, int entry);
    void ShowTabSprites();
    void ClearTicks();
    void FillCell(int index);
    // Runs every frame while the bag is shown: 50 cells cover any length of list.
    engine::Routine RecycleRows();
    void StopRecycling();
    engine::Routine SellRoutine();
    engine::GameObject* Bg(const char* path) const;
    bool PanelShown() const;

    std::vector<p_equip> equipList_;
    std::vector<p_equip> sellList_;
    EquipRowRecycler rows_;
    engine::Coroutine scrollRoutine_{};
    bool isSellMode_ = false;
    ListSortOrder sortOrder_ = ListSortOrder::TIER_ASC;
    int currentTab_ = 0;
    int setFilterIndex_ = 0;
    int sellTotal_ = 0;
    int multiSellTotal_ = 0;
    int tierCondition_ = 0;
    int enhanceCondition_ = 0;
    std::vector<bool> boxStates_;
    bool playTabSound_ = true;
    bool selling_ = false;
};
