// Fifty cells in ten rows of five over an equipment list of any length: as the scroll view moves, the
// row that leaves the view moves ten rows on and shows the entries there, so only the fifty cell
// objects ever exist. The equipment bag and the release list drive one each from a routine of their
// own, one step a frame.
#pragma once

#include <array>
#include <functional>

#include "engine/core/GameObject.h"

class EquipRowRecycler {
  public:
    static constexpr int kCells = 50;
    static constexpr int kCellsPerRow = 5;
    static constexpr int kRows = kCells / kCellsPerRow;

    // The cells in grid order; fewer than fifty leaves the rest empty.
    void Gather(engine::GameObject* grid);
    engine::GameObject* cell(int i) const { return cells_[static_cast<size_t>(i)].get(); }
    // The list index cell `i` shows now.
    int CellEntry(int i) const { return entries_[static_cast<size_t>(i)]; }
    int firstRow() const { return firstRow_; }
    // Notes that the cell of list index `index` shows it (cell index mod 50).
    void Showing(int index) { entries_[static_cast<size_t>(index % kCells)] = index; }

    // Every cell back to its own row and the view unscrolled, as a rebuild shows the top of the list.
    void Rewind(engine::GameObject* scrollView, float rowHeight);
    // One frame over a list of `size` entries: while the pointer is held the list's drag is reported
    // (the lobby's info popup or the scene's tooltip must not open under a drag); when the view has
    // moved past a row's edge the row beyond the view is moved and `fill` shows its new entries.
    void Follow(engine::GameObject* scrollView, float rowHeight, int size,
                const std::function<void(int index)>& fill);

  private:
    void Shift(bool down, float rowHeight, const std::function<void(int index)>& fill);

    std::array<engine::Ref<engine::GameObject>, kCells> cells_{};
    std::array<int, kCells> entries_{};
    int firstRow_ = 1;
    float lastY_ = 0;
    bool dragReported_ = false;
};
