// The cursor's menu for a selected, a moved and a new product: which buttons it shows and its width.
#include <gtest/gtest.h>

#include "engine/ui/ScreenKit.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

constexpr int kTheme = 51090001;

class ProductMenuTest : public RoomFixture {
  protected:
    // False means either that the menu has no child of that name or that the child is switched
    // off, so an expected false holds in both cases.
    bool Shown(engine::GameObject* menu, const char* name) {
        engine::GameObject* button = engine::kit::Child(menu, name);
        return button && button->activeSelf();
    }
};

// The expected width grows by 120 for each extra button among the four checked: Info and Move
// alone give 460, a third gives 580, and all four give 700. An upgrade in progress takes away both
// Upgrade and Storage, which is why the garden falls from 700 to 460.
TEST_F(ProductMenuTest, ASelectedProductsMenuFollowsItsUpgradeAndItsState) {
    OpenRoom();
    const struct {
        int id;
        bool upgrading;
        bool upgrade, storage;
        int width;
        const char* name;
    } cases[] = {
        {kGarden, false, true, true, 700, "an upgrade price at level 1"},
        {kOven, false, false, true, 580, "no upgrade price"},
        {kGarden, true, false, false, 460, "upgrading"},
        {kSofa, false, false, true, 580, "no levels at all"},
    };
    int uid = 1;
    for (const auto& c : cases) {
        StructureSelector* s = Place(uid, c.id, 10, 4);
        ASSERT_NE(s, nullptr) << c.name;
        // The flag is set by hand, without starting an upgrade timer, and before the reselect so
        // that the menu is built from it.
        s->upgraded = c.upgrading;
        creator->TestReselect(s);
        EXPECT_EQ(creator->selected_menu_num, 1) << c.name;
        EXPECT_TRUE(creator->menuObj->activeSelf()) << c.name;
        EXPECT_TRUE(Shown(creator->menuObj, "Info") && Shown(creator->menuObj, "Move")) << c.name;
        EXPECT_EQ(Shown(creator->menuObj, "Upgrade"), c.upgrade) << c.name;
        EXPECT_EQ(Shown(creator->menuObj, "Storage"), c.storage) << c.name;
        EXPECT_EQ(creator->menuWidth, c.width) << c.name;
        s->upgraded = false;
        creator->CancelBtnFunc(nullptr);
        // The postfix increment erases this case's product and then gives the next case an unused
        // uid; the next product goes to the same cell.
        scene->room_product_List.erase(uid++);
    }
}

// Turning depends on the kind of product and storing on whether the copy is new: the sofa can turn
// in both cases but shows Storage just as a new copy, while the new theme shows Storage without
// Rotate.
TEST_F(ProductMenuTest, APlacementMenuTurnsOnlyFloorFurnitureAndStoresOnlyNewCopies) {
    // The theme is entered in the product table before the room opens; the lookup with at()
    // further down would throw if its id were absent.
    InitGameManager::Ins()->RefMyRoomProduct[kTheme] = Product(kTheme, 5, 0, 1, 1, 0);
    OpenRoom();
    const struct {
        int id;
        bool fresh;
        bool rotate, storage;
        int width;
        const char* name;
    } cases[] = {
        {kSofa, false, true, false, 460, "a placed sofa moved"},
        {kPoster, false, false, false, 320, "a wall decoration moved"},
        {kSofa, true, true, true, 580, "a new sofa"},
        {kTheme, true, false, true, 460, "a new theme"},
    };
    for (const auto& c : cases) {
        if (c.fresh) {
            creator->CreateStructure(InitGameManager::Ins()->RefMyRoomProduct.at(c.id));
        } else {
            // A moved product has to be placed and selected first, since StartMoving takes no
            // argument and works on the current selection. A new one skips this and goes straight
            // into placement.
            StructureSelector* s = Place(7, c.id, 10, 4);
            ASSERT_NE(s, nullptr) << c.name;
            creator->TestReselect(s);
            creator->StartMoving();
        }
        // Menu number 2 stands for a move and 3 for a new copy, next to 1 for a plain selection in
        // the test above. Both placement modes use storageUI and leave menuObj hidden.
        EXPECT_EQ(creator->selected_menu_num, c.fresh ? 3 : 2) << c.name;
        EXPECT_TRUE(creator->storageUI->activeSelf()) << c.name;
        EXPECT_FALSE(creator->menuObj->activeSelf()) << c.name;
        EXPECT_TRUE(Shown(creator->storageUI, "OK")) << c.name;
        EXPECT_EQ(Shown(creator->storageUI, "Rotate"), c.rotate) << c.name;
        EXPECT_EQ(Shown(creator->storageUI, "Storage"), c.storage) << c.name;
        EXPECT_EQ(creator->menuWidth, c.width) << c.name;
        creator->CancelBtnFunc(nullptr);
        scene->room_product_List.erase(7);
        // Structures are deleted and set up again after the cancel, so no case starts with the
        // previous one's selection or furniture.
        creator->AllDeleteStructure();
        creator->InitStructure();
    }
}

}  // namespace
