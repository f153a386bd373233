/*
 * Sorts the owned pieces and shows them through a fixed pool of cells, so a long list needs no
 * more objects than a short one. Awake collects the cells and adds the components BuildList looks
 * for. BuildList sorts, rewinds and fills the pool from the top, then starts a routine that has
 * FillCell refill rows as the view scrolls. A change to the length of equipList or to sortType
 * needs a new BuildList.
 */
#include "features/inventory/PF_Equip_Release_New_Ctr.h"

#include <array>

#include "battle/presentation/EffectManager.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIGrid.h"
#include "features/inventory/EquipSortKeys.h"
#include "features/inventory/PF_ItemPopupCtr.h"
#include "units/equip/PF_ItemCtr.h"

using engine::GameObject;
using engine::kit::Show;
using equip_sort::Key;
using equip_sort::SortKey;
using equip_sort::SortKeys;

namespace {

constexpr SortKey Up(Key key) {
    return {key, false};
}
// The second value marks a descending key: Down(RARE) puts the highest rarity first.
constexpr SortKey Down(Key key) {
    return {key, true};
}

// The keys of each order, first key first; every order ends with the newest piece first, so no two
// pieces tie.
const std::array<SortKeys, 11>& SortTable() {
    using enum Key;
    // Rows stand in the order of EquipSortType, whose value is the index. RARE_UP is 1 and picks
    // the row that opens with Down(RARE), so the UP orders start with the highest value.
    static const std::array<SortKeys, 11> table = {{
        {Down(UID)},
        {Down(RARE), Down(ENHANCE), Down(LIMITBREAK), Up(PARTS), Up(TYPE), Up(NAME), Down(UID)},
        {Up(RARE), Up(ENHANCE), Up(LIMITBREAK), Up(PARTS), Up(TYPE), Up(NAME), Down(UID)},
        {Down(ENHANCE), Down(RARE), Down(LIMITBREAK), Up(PARTS), Up(TYPE), Up(NAME), Down(UID)},
        {Up(ENHANCE), Up(RARE), Up(LIMITBREAK), Up(PARTS), Up(TYPE), Up(NAME), Down(UID)},
        {Up(PARTS), Up(TYPE), Down(RARE), Down(ENHANCE), Down(LIMITBREAK), Up(NAME), Down(UID)},
        {Up(NAME), Down(RARE), Down(ENHANCE), Down(LIMITBREAK), Up(PARTS), Up(TYPE), Down(UID)},
        {Down(TIER), Down(RARE), Down(LIMITBREAK), Up(PARTS), Up(TYPE), Up(NAME), Down(UID)},
        {Up(TIER), Up(RARE), Up(LIMITBREAK), Up(PARTS), Up(TYPE), Up(NAME), Down(UID)},
        {Down(LIMITBREAK), Down(RARE), Down(ENHANCE), Up(PARTS), Up(TYPE), Up(NAME), Down(UID)},
        {Up(LIMITBREAK), Up(RARE), Up(ENHANCE), Up(PARTS), Up(TYPE), Up(NAME), Down(UID)},
    }};
    return table;
}

void DragScroll(GameObject* cell, bool on) {
    if (auto* drag = cell->GetComponent<engine::UIDragScrollView>())
        drag->SetEnabled(on);
}

}  // namespace

// A type outside the table leaves the list as it is. A negative one turns into a huge size_t, so
// the same check catches it.
void PF_Equip_Release_New_Ctr::Sort(std::vector<p_equip>& list, EquipSortType type) {
    const auto index = static_cast<size_t>(type);
    if (index >= SortTable().size())
        return;
    equip_sort::SortByKeys(list, SortTable()[index]);
}

void PF_Equip_Release_New_Ctr::Awake() {
    rows_.Gather(engine::kit::Child(gameObject(), "Scroll View/Grid"));
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell = rows_.cell(i);
        if (!cell)
            continue;
        auto* icon = cell->GetComponent<PF_ItemCtr>();
        if (!icon)
            icon = cell->AddComponent<PF_ItemCtr>();
        auto* press = cell->GetComponent<PF_ItemPopupCtr>();
        if (!press)
            press = cell->AddComponent<PF_ItemPopupCtr>();
        press->isNotEquipInfo = true;
        if (icon->shown_p_equip)
            icon->shown_p_equip->is_selected = false;
    }
}

// Only BuildList starts the routine, so after a disable the rows stay put until the next
// BuildList.
void PF_Equip_Release_New_Ctr::OnDisable() {
    StopRecycling();
}

void PF_Equip_Release_New_Ctr::StopRecycling() {
    if (scrollRoutine_)
        StopCoroutine(scrollRoutine_);
    scrollRoutine_ = {};
}

void PF_Equip_Release_New_Ctr::BuildList() {
    // Cells are reused, so marks left by the pieces they showed before are cleared first.
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell = rows_.cell(i);
        if (!cell)
            continue;
        cell->SetActive(false);
        if (auto* icon = cell->GetComponent<PF_ItemCtr>()) {
            icon->SetNewIcon(false);
            icon->SetSelectedEdge(false);
        }
    }
    Sort(equipList, sortType);
    auto* grid = engine::kit::Widget<engine::UIGrid>(gameObject(), "Scroll View/Grid");
    if (grid)
        grid->cellHeight = kCellHeight;
    // Back to the top first: a rebuild while scrolled would leave the moved rows where they were.
    StopRecycling();
    rows_.Rewind(engine::kit::Child(gameObject(), "Scroll View"), kCellHeight);
    const int size = static_cast<int>(equipList.size());
    for (int i = 0; i < kCells; ++i) {
        GameObject* cell = rows_.cell(i);
        if (!cell)
            continue;
        auto* icon = cell->GetComponent<PF_ItemCtr>();
        const bool filled = i < size;
        // With 7 pieces, cells 0 to 6 are filled, 7 to 19 stand as empty frames and 20 to 49 stay
        // off.
        cell->SetActive(filled || i < kFrameCells);
        if (!icon || !cell->activeSelf())
            continue;
        icon->Item_p_equip(filled ? &equipList[static_cast<size_t>(i)] : nullptr, nullptr, nullptr);
        icon->SetSlot(false);
        if (filled) {
            icon->SetNewIcon(equipList[static_cast<size_t>(i)].is_new > 0);
            // Filled cells drag the list from 16 pieces on; with 15 they hold it still.
            DragScroll(cell, size >= kScrollFrom);
        } else if (i < kFixedCells) {
            DragScroll(cell, false);
        }
    }
    if (EffectManager* effects = EffectManager::Ins(); effects && grid)
        effects->GridItemEffect(grid);
    // On an inactive object the cells are filled but no routine starts, so entries beyond the pool
    // wait for a BuildList made while it is active.
    if (gameObject()->activeInHierarchy())
        scrollRoutine_ = StartCoroutine(RecycleRows());
}

// The index is a place in equipList and may exceed the pool: entry 53 lands in cell 3, as 53 % 50
// = 3. Past the end the cell is hidden, not left as an empty frame.
void PF_Equip_Release_New_Ctr::FillCell(int index) {
    rows_.Showing(index);
    GameObject* cell = rows_.cell(index % kCells);
    if (!cell)
        return;
    const bool filled = index < static_cast<int>(equipList.size());
    cell->SetActive(filled);
    if (!filled)
        return;
    const p_equip& piece = equipList[static_cast<size_t>(index)];
    if (auto* icon = cell->GetComponent<PF_ItemCtr>())
        icon->Item_p_equip(&piece, nullptr, nullptr);
    // The tick is read from the piece, not the cell, so it follows the piece when cells are
    // reused.
    Show(engine::kit::Child(cell, "Check"), piece.is_selected);
}

engine::Routine PF_Equip_Release_New_Ctr::RecycleRows() {
    // Read once when the routine starts; BuildList replaces the routine and so picks up a new
    // length.
    const int size = static_cast<int>(equipList.size());
    while (true) {
        rows_.Follow(engine::kit::Child(gameObject(), "Scroll View"), kCellHeight, size,
                     [this](int index) { FillCell(index); });
        // Hands control back after each pass; without it the endless loop would never return.
        co_yield nullptr;
    }
}
