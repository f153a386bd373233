// The product menu kept in view beside the selected product, and the room characters stepping aside
// while a product is carried.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIWidget.h"
#include "social/myroom/characters/TestChar.h"
#include "social/myroom/windows/InventoryCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

class MenuFollowTest : public RoomFixture {
  protected:
    // Paths are relative to the creator's object, for example "PlaceMenu/OK".
    engine::GameObject* Button(const char* path) const {
        return engine::kit::Child(creator->gameObject(), path);
    }
    // Replaces the whole unit list with the given uid and id pairs, then has the scene rebuild its
    // characters from it. Units are keyed by uid, so a repeated uid keeps only the last pair. Each
    // one is put on the scene's current floor, so the room must be open before this is called.
    void Units(std::initializer_list<std::pair<int, int>> units) {
        MyRoomDataManager* manager = MyRoomDataManager::Ins();
        manager->unit_list.clear();
        for (const auto& [uid, id] : units) {
            p_myRoom_unit unit;
            unit.unit_uid = uid;
            unit.unit_id = id;
            unit.myroom_lotate = scene->floor;
            manager->unit_list[uid] = unit;
        }
        scene->TestSetChar();
    }
    // Counts characters whose own object is active; empty entries in the list are skipped.
    int Shown() const {
        return static_cast<int>(
            std::count_if(scene->_myRoomCharObj.begin(), scene->_myRoomCharObj.end(),
                          [](const auto& c) { return c.get() && c->gameObject()->activeSelf(); }));
    }
};

TEST_F(MenuFollowTest, TheMenuFollowsTheProductUpToTheMarginOfItsWidthAndScale) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 10, 4);
    ASSERT_NE(oven, nullptr);
    creator->TestReselect(oven);
    // The expected values below are worked out from this width, so a different one stops the test
    // here instead of failing every row.
    ASSERT_EQ(creator->structureMenu->width(), 580) << "the menu widget takes the kind's width";
    // margin = 2140 - scale * width / 2: 1850 at zoom 0 (scale 1), 1560 at zoom 0.5 (scale 2).
    const struct {
        // `x` is where the product is put and `expected` is where the menu should end up, the same
        // value until it passes the margin on either side.
        float zoom, x, expected;
        const char* name;
    } cases[] = {
        {0.0f, 1000.0f, 1000.0f, "inside"},         {0.0f, 1850.0f, 1850.0f, "at the margin"},
        {0.0f, 2300.0f, 1850.0f, "past the right"}, {0.0f, -2300.0f, -1850.0f, "past the left"},
        {0.5f, 1500.0f, 1500.0f, "inside, zoomed"}, {0.5f, 1560.0f, 1560.0f, "at the margin, zoomed"},
        {0.5f, 1900.0f, 1560.0f, "past, zoomed"},   {0.5f, -1900.0f, -1560.0f, "past the left, zoomed"},
    };
    for (const auto& c : cases) {
        scene->cameraController->zoom = c.zoom;
        engine::Vector3 at = oven->transform()->position();
        at.x = c.x;
        oven->transform()->SetPosition(at);
        // Called directly after the zoom and position change, so the result does not depend on a
        // frame passing. Only x is limited; y must match the product's own.
        creator->SetMenuPos();
        EXPECT_FLOAT_EQ(creator->panelTransform->transform()->localPosition().x, c.expected) << c.name;
        EXPECT_FLOAT_EQ(creator->panelTransform->transform()->localPosition().y, at.y) << c.name;
        EXPECT_FLOAT_EQ(creator->menuObj->transform()->position().x, c.expected)
            << c.name << ": the menu shown";
    }
}

// The margin is 2140 less half the scaled width, less the scaled offset. For scale 2, width 460
// and offset 30 that is 2140 - 460 - 60 = 1620. The plain form ignores the signs of offset and
// scale, so -30 gives 1620 too. The signed form keeps them: offset -30 gives 2140 - 460 + 60 =
// 1740, and scale -1 with width 580 gives 2140 + 290 = 2430 instead of 1850.
TEST_F(MenuFollowTest, TheMarginCountsTheMenusOwnOffsetAndTheMoveButtonItsSign) {
    EXPECT_FLOAT_EQ(BaseCreator::MenuMargin(1.0f, 700.0f, 0.0f), 1790.0f);
    EXPECT_FLOAT_EQ(BaseCreator::MenuMargin(2.0f, 460.0f, 30.0f), 1620.0f);
    EXPECT_FLOAT_EQ(BaseCreator::MenuMargin(2.0f, 460.0f, -30.0f), 1620.0f);
    EXPECT_FLOAT_EQ(BaseCreator::SignedMenuMargin(2.0f, 460.0f, -30.0f), 1740.0f);
    EXPECT_FLOAT_EQ(BaseCreator::MenuMargin(-1.0f, 580.0f, 0.0f), 1850.0f);
    EXPECT_FLOAT_EQ(BaseCreator::SignedMenuMargin(-1.0f, 580.0f, 0.0f), 2430.0f);
}

TEST_F(MenuFollowTest, ACarriedProductFollowsWithItsMenu) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 10, 4);
    ASSERT_NE(oven, nullptr);
    creator->TestReselect(oven);
    ASSERT_TRUE(PressAt(Button("ProductMenu/Move")));
    ASSERT_TRUE(creator->isMoving);
    // Pressing Move swaps the menu's width from the oven's 580 to 460, which also changes the
    // margin used while carrying.
    EXPECT_EQ(creator->structureMenu->width(), 460) << "the move menu's width";
    creator->MoveSelectedTo(12, 12);
    // Cell (12, 12) lies within the margin, so the panel's x equals the product's exactly, and the
    // storage button's x does too.
    EXPECT_FLOAT_EQ(creator->panelTransform->transform()->localPosition().x, oven->transform()->position().x);
    EXPECT_FLOAT_EQ(creator->storageUI->transform()->position().x, oven->transform()->position().x);
}

TEST_F(MenuFollowTest, CharactersStepAsideWhileAProductIsCarriedAndComeBackAfter) {
    OpenRoom();
    Units({{1, 111001}, {2, 111002}});
    ASSERT_EQ(Shown(), 2);
    const struct {
        const char* end;
        const char* name;
    } cases[] = {{"PlaceMenu/OK", "put down"}, {"PlaceMenu/Cancel", "cancelled"}};
    for (const auto& c : cases) {
        // The previous round's button press can leave the delay set, so each round waits for it to
        // clear before placing and pressing again.
        ASSERT_TRUE(StepUntil([this] { return !relay->delay; }));
        StructureSelector* oven = Place(1, kOven, 10, 4);
        ASSERT_NE(oven, nullptr) << c.name;
        creator->TestReselect(oven);
        // Selecting and lifting are separate steps: the characters must still be there after the
        // first and gone only after the second.
        EXPECT_EQ(Shown(), 2) << c.name << ": a selection alone leaves them";
        ASSERT_TRUE(PressAt(Button("ProductMenu/Move"))) << c.name;
        EXPECT_EQ(Shown(), 0) << c.name << ": hidden while carried";
        ASSERT_TRUE(PressAt(Button(c.end))) << c.name;
        EXPECT_EQ(creator->selectedStructure.get(), nullptr) << c.name;
        EXPECT_EQ(Shown(), 2) << c.name << ": back once the carry ended";
    }
}

// A newly created product is carried from the start, so the characters hide without a press on
// Move. Cancelling must bring them back just as it does for a product that was already placed.
TEST_F(MenuFollowTest, ANewCopyFromTheShopHidesTheCharactersUntilItsPlacementIsCancelled) {
    OpenRoom();
    Units({{1, 111001}});
    creator->CreateStructure(InitGameManager::Ins()->RefMyRoomProduct.at(kSofa));
    EXPECT_EQ(Shown(), 0);
    ASSERT_TRUE(PressAt(Button("PlaceMenu/Cancel")));
    EXPECT_EQ(Shown(), 1);
}

TEST_F(MenuFollowTest, ACharacterUsingAProductGetsUpWhenItIsLifted) {
    OpenRoom();
    Units({{1, 111001}});
    StructureSelector* oven = Place(5, kOven, 10, 4);
    ASSERT_NE(oven, nullptr);
    TestChar* sitter = scene->_myRoomCharObj[0].get();
    // The use is recorded on both sides, the character's product and slot and the product's own
    // slot flag. The test sets both by hand, and lifting the product must clear both, or the slot
    // would stay taken with nobody in it.
    sitter->usingProduct = oven;
    sitter->productSlot = 0;
    oven->usedProduct[0] = true;
    creator->TestReselect(oven);
    ASSERT_TRUE(PressAt(Button("ProductMenu/Move")));
    EXPECT_EQ(sitter->usingProduct.get(), nullptr);
    EXPECT_FALSE(oven->usedProduct[0]);
}

}  // namespace

namespace {

using namespace myroom_test;

// Derives from the menu fixture to reuse its `Units` helper.
class RoomForwardsTest : public MenuFollowTest {};

TEST_F(RoomForwardsTest, AGiftChosenIsKeptAndTheStorageWindowStepsAsideForIt) {
    OpenRoom();
    InventoryCtr* storage = scene->inventoryCtr.get();
    ASSERT_NE(storage, nullptr);
    // Read before the gift is given, because the window's shift of 800 is checked relative to
    // where it stood.
    const float x = storage->transform()->localPosition().x;
    engine::GameObject* gift = engine::GameObject::Create("Gift_11");
    scene->GiveGift(11, gift);
    EXPECT_EQ(scene->giftItemId, 11);
    EXPECT_EQ(storage->giftObject, gift);
    EXPECT_FLOAT_EQ(storage->transform()->localPosition().x, x + 800.0f);
}

TEST_F(RoomForwardsTest, TheVisitedPanelsTestTurnsTheTouchMarksOff) {
    OpenRoom();
    Units({{1, 111001}});
    TestChar* unit = scene->_myRoomCharObj[0].get();
    // The mark is switched on and confirmed first, otherwise the final check would pass even if
    // the call did nothing.
    unit->OnTouchMark(true);
    ASSERT_TRUE(unit->GetTouchState());
    scene->test02 = engine::GameObject::Create("test02");
    scene->OnFriendInfoTest();
    EXPECT_FALSE(scene->test02->activeSelf());
    EXPECT_FALSE(unit->GetTouchState());
}

}  // namespace

namespace {

using namespace myroom_test;

class RewardBackdropTest : public MenuFollowTest {};

TEST_F(RewardBackdropTest, TheBackdropStandsBehindTheBuyPopupAndTheNoticeAndGoesWithThem) {
    OpenRoom();
    engine::GameObject* backdrop = scene->rewardPopupObj.get();
    ASSERT_NE(backdrop, nullptr);
    // The backdrop starts hidden, and each popup is closed before the next one opens, so each pair
    // of calls is shown to switch it on and off by itself.
    EXPECT_FALSE(backdrop->activeSelf());
    scene->OnBuyPopUp(kSofa);
    EXPECT_TRUE(backdrop->activeSelf());
    scene->OffBuyPopUp();
    EXPECT_FALSE(backdrop->activeSelf());
    scene->OnTradePopUp(kSofa, 1);
    EXPECT_TRUE(backdrop->activeSelf());
    scene->OffTradePopUp();
    EXPECT_FALSE(backdrop->activeSelf());
}

}  // namespace
