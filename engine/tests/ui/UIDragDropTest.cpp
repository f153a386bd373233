/*
 * Drags an item out of a grid with simulated pointer events, first onto a container and then onto
 * empty space, and checks where it ends up in the hierarchy. Callbacks on the item and on the slot
 * write to one shared list, which fixes the order in which the two sides hear of a drop.
 */
#include "engine/ui/UIDragDropItem.h"

#include "UIFixture.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class UIDragDropTest : public testing::UIFixture {};

TEST_F(UIDragDropTest, DropOnAContainerMovesTheItemThereElseItGoesBack) {
    GameObject* bag = GameObject::Create("Bag", uiRoot()->transform());
    auto* grid = bag->AddComponent<UIGrid>();
    grid->cellWidth = 100;
    auto* itemWidget = Make<UIWidget>("Item", bag, {}, 80, 80);
    AddCollider(itemWidget->gameObject());
    auto* item = itemWidget->gameObject()->AddComponent<UIDragDropItem>();
    auto* slotWidget = Make<UIWidget>("Slot", nullptr, {0, 300, 0}, 100, 100);
    AddCollider(slotWidget->gameObject());
    slotWidget->gameObject()->AddComponent<UIDragDropContainer>();

    std::vector<std::string> events;
    item->onDragStart = [&](UIDragDropItem& i) { events.push_back("start:" + i.name()); };
    item->onDrop = [&](UIDragDropItem& i, GameObject* surface) {
        events.push_back("drop:" + i.name() + " on " + (surface ? surface->name() : "nothing"));
    };
    UIEventListener::Get(slotWidget->gameObject())->onDrop = [&](GameObject* surface, GameObject* dragged) {
        events.push_back("surface:" + surface->name() + " got " + dragged->name());
    };
    Step();

    // Carry it 300 up onto the slot.
    Input::PointerDown(Screen(0, 0));
    Step();
    Input::PointerMove(Screen(0, 20));
    Step();
    EXPECT_TRUE(item->isDragging());
    EXPECT_EQ(UIDragDropItem::dragged(), item);
    EXPECT_FALSE(UICamera::HasEnabledCollider(item->gameObject()));  // the pointer sees through it
    // The slot spans y 250 to 350, so this point lies at its centre. The item is under the pointer
    // too, and the slot can be found as the surface because the item's collider is off.
    Input::PointerMove(Screen(0, 300));
    Step();
    EXPECT_EQ(item->transform()->localPosition(), Vector3(0, 300, 0));
    Input::PointerUp(Screen(0, 300));
    Step();
    EXPECT_EQ(events, (std::vector<std::string>{"start:Item", "drop:Item on Slot", "surface:Slot got Item"}));
    EXPECT_EQ(item->transform()->parent(), slotWidget->transform());
    EXPECT_TRUE(UICamera::HasEnabledCollider(item->gameObject()));
    EXPECT_FALSE(item->isDragging());

    // Dropped on nothing, it goes back under the parent it was dragged from.
    events.clear();
    Input::PointerDown(Screen(0, 300));
    Input::PointerMove(Screen(200, 300));
    Input::PointerUp(Screen(200, 300));
    // No frame runs between the three pointer events above, so several are stepped here to work
    // through them. The slot spans x -50 to 50, which leaves nothing under x 200.
    Step(4);
    EXPECT_EQ(events, (std::vector<std::string>{"start:Item", "drop:Item on nothing"}));
    EXPECT_EQ(item->transform()->parent(), slotWidget->transform());
}

}  // namespace
}  // namespace engine
