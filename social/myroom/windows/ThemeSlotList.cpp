/*
 * Shows a theme's products in a fixed pool of slots that are reused as the list scrolls. FindSlots
 * must run first, since the other methods use the grid, scroll view and slots it stores; counts
 * must be filled before FillSlots and StartRecycle, which read the product list. The scroll
 * routine runs on the owner component and calls back into SetSlotData to refill a slot.
 */
#include "social/myroom/windows/ThemeSlotList.h"

#include <string>

#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "social/myroom/windows/PF_MyRoomThemeItemCtr.h"
#include "social/myroom/windows/RecycleScroll.h"
#include "social/myroom/windows/WindowParts.h"

void ThemeSlotList::FindSlots(engine::GameObject* root) {
    using myroom_parts::Part;
    scrollView = Part<engine::UIScrollView>(root, "Scroll View");
    grid = Part<engine::UIGrid>(root, "Scroll View/Grid");
    itemSlots.clear();
    for (int i = 0; i < kSlots; ++i)
        itemSlots.push_back(Part<PF_MyRoomThemeItemCtr>(root, "Scroll View/Grid/item_" + std::to_string(i)));
}

// Product 13 with ten slots lands in slot 13 % 10 = 3, replacing product 3. A negative number or
// an empty pool changes nothing, which also keeps the remainder from dividing by zero.
void ThemeSlotList::SetSlotData(int d) {
    if (d < 0 || itemSlots.empty())
        return;
    PF_MyRoomThemeItemCtr* slot = itemSlots[static_cast<size_t>(d) % itemSlots.size()].get();
    if (!slot)
        return;
    const bool shown = static_cast<size_t>(d) < counts.productList.size();
    slot->gameObject()->SetActive(shown);
    if (!shown)
        return;
    const r_myroom_product& row = counts.productList[static_cast<size_t>(d)];
    slot->SetData(row, counts.haveCount[row.product_id], counts.ToBuy(row.product_id));
}

void ThemeSlotList::FillSlots() {
    for (int i = 0; i < static_cast<int>(itemSlots.size()); ++i)
        SetSlotData(i);
    grid->Reposition();
}

void ThemeSlotList::StartRecycle(engine::Component& owner) {
    // A routine left from an earlier start would move the same slots a second time.
    owner.StopCoroutine("CoRecycleScroll");
    // The routine is the owner's: it stops when the owner goes, and the list is part of the owner.
    engine::Ref<engine::Component> alive = &owner;
    ThemeSlotList* list = this;
    RecycleScroll scroll(
        kSlots, static_cast<int>(counts.productList.size()), grid->cellHeight,
        grid->cellHeight * (kSlots / 2),
        [alive, list](int slot, float dy) {
            if (!alive.get() || static_cast<size_t>(slot) >= list->itemSlots.size() ||
                !list->itemSlots[static_cast<size_t>(slot)])
                return;
            engine::Transform* at = list->itemSlots[static_cast<size_t>(slot)]->transform();
            at->SetLocalPosition(at->localPosition() + engine::Vector3{0, dy, 0});
        },
        [alive, list](int d) {
            if (alive.get())
                list->SetSlotData(d);
        });
    owner.StartCoroutine("CoRecycleScroll", RecycleScroll::Run(std::move(scroll), scrollView));
}

void ThemeSlotList::StopRecycle(engine::Component& owner) {
    owner.StopCoroutine("CoRecycleScroll");
    // Puts back the slots that scrolling has shifted by dy.
    grid->Reposition();
    scrollView->ResetPosition();
}
