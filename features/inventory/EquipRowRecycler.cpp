#include "features/inventory/EquipRowRecycler.h"

#include <algorithm>

#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "features/inventory/ToolTipCtr.h"
#include "units/equip/EquipInfoCtr.h"

namespace {

// A press that becomes a drag of the list must not open the lobby's info popup (in the lobby) or the
// scene's tooltip (elsewhere).
void ReportDrag(bool dragging) {
    SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    if (scenes && scenes->s_currentScene == "MainScene") {
        if (EquipInfoCtr* info = EquipInfoCtr::OfLobby())
            info->isDrag(dragging);
    } else if (ToolTipCtr* tip = ToolTipCtr::OfScene()) {
        tip->isDrag(dragging);
    }
}

}  // namespace

void EquipRowRecycler::Gather(engine::GameObject* grid) {
    cells_ = {};
    if (!grid)
        return;
    const int count = std::min(kCells, grid->transform()->childCount());
    for (int i = 0; i < count; ++i)
        cells_[static_cast<size_t>(i)] = grid->transform()->GetChild(i)->gameObject();
}

void EquipRowRecycler::Rewind(engine::GameObject* scrollView, float rowHeight) {
    if (scrollView) {
        for (int i = 0; i < kCells; ++i) {
            engine::GameObject* shown = cell(i);
            if (!shown)
                continue;
            engine::Vector3 at = shown->transform()->localPosition();
            at.y += static_cast<float>((entries_[static_cast<size_t>(i)] - i) / kCells * kRows) * rowHeight;
            shown->transform()->SetLocalPosition(at);
        }
        scrollView->transform()->SetLocalPosition({0, 0, 0});
        if (auto* panel = scrollView->GetComponent<engine::UIPanel>())
            panel->SetClipOffset({0, 0});
    }
    for (int i = 0; i < kCells; ++i)
        entries_[static_cast<size_t>(i)] = i;
    firstRow_ = 1;
    lastY_ = 0;
}

void EquipRowRecycler::Follow(engine::GameObject* scrollView, float rowHeight, int size,
                              const std::function<void(int index)>& fill) {
    if (!scrollView || rowHeight <= 0)
        return;
    const auto* view = scrollView->GetComponent<engine::UIScrollView>();
    const bool dragging = view && view->isDragging();
    if (engine::Input::GetMouseButton(0)) {
        ReportDrag(dragging);
        dragReported_ = dragging;
    } else if (dragReported_ && !dragging) {
        // A drag let go of is over: the next tap may open the popup again.
        ReportDrag(false);
        dragReported_ = false;
    }
    const int rowCount = size / kCellsPerRow + (size % kCellsPerRow ? 1 : 0);
    const auto* panel = scrollView->GetComponent<engine::UIPanel>();
    const float clipHeight = panel ? panel->finalClipRegion().w : 0;
    int visibleRows = static_cast<int>(clipHeight / rowHeight);
    if (clipHeight - static_cast<float>(visibleRows) * rowHeight > 3)
        ++visibleRows;
    const int lastShiftRow = visibleRows < rowCount ? rowCount - visibleRows : 1;
    // The view's own motion gives the direction, so a fling carries the rows on as a drag does.
    const float y = scrollView->transform()->localPosition().y;
    const float edge = rowHeight * static_cast<float>(firstRow_ + 2);
    if (y > lastY_ && y >= edge && firstRow_ < lastShiftRow) {
        Shift(true, rowHeight, fill);
    } else if (y < lastY_ && firstRow_ > 1 && y <= edge) {
        Shift(false, rowHeight, fill);
    }
    lastY_ = y;
}

void EquipRowRecycler::Shift(bool down, float rowHeight, const std::function<void(int index)>& fill) {
    const float step = static_cast<float>(kRows) * rowHeight;
    // Down: the row above the view goes below the last row; up: the row below goes above the first.
    const int first =
        down ? kCells - kCellsPerRow + kCellsPerRow * firstRow_ : kCellsPerRow * firstRow_ - 2 * kCellsPerRow;
    for (int k = first; k < first + kCellsPerRow; ++k) {
        if (engine::GameObject* moved = cell(k % kCells)) {
            engine::Vector3 at = moved->transform()->localPosition();
            at.y += down ? -step : step;
            moved->transform()->SetLocalPosition(at);
        }
        Showing(k);
        fill(k);
    }
    firstRow_ += down ? 1 : -1;
}
