// The release list: owned pieces in a grid of 50 reused cells (ten rows of five moved down the list
// while it scrolls), in one of eleven orders, each ticked piece marked. Its cells show equipment but
// never open the information popup, and a tap on one does nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "features/inventory/EquipRowRecycler.h"
#include "units/p_equip.h"

enum class EquipSortType : int {
    GET = 0,
    RARE_UP = 1,
    RARE_DOWN = 2,
    ENHANCE_UP = 3,
    ENHANCE_DOWN = 4,
    PARTS_TYPE = 5,
    NAME = 6,
    TIER_UP = 7,
    TIER_DOWN = 8,
    LIMITBREAK_UP = 9,
    LIMITBREAK_DOWN = 10,
};

class PF_Equip_Release_New_Ctr : public engine::Component {
  public:
    static constexpr int kCells = EquipRowRecycler::kCells;
    static constexpr float kCellHeight = 212.0f;
    // The first rows stand as empty frames; the first ones never drag the list.
    static constexpr int kFrameCells = 20;
    static constexpr int kFixedCells = 16;
    // A list this long or shorter does not scroll.
    static constexpr int kScrollFrom = 16;

    // The pieces shown, in display order; each sort reorders it.
    std::vector<p_equip> equipList;
    EquipSortType sortType = EquipSortType::GET;

    void Awake() override;
    void OnDisable() override;

    void SortChange() { BuildList(); }
    void BuildList();
    void FillCell(int index);
    // The list index a cell shows; its rows move down the list while the view scrolls.
    int CellEntry(int cell) const { return rows_.CellEntry(cell); }
    int firstRow() const { return rows_.firstRow(); }
    bool recycling() const { return scrollRoutine_.IsRunning(); }

    static void Sort(std::vector<p_equip>& list, EquipSortType type);

  private:
    engine::Routine RecycleRows();
    void StopRecycling();

    EquipRowRecycler rows_;
    engine::Coroutine scrollRoutine_{};
};
