// The placement pad's arrows: a half-cell nudge of the pad, carrying only what hangs under it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

using PadArrowTest = RoomFixture;

// A step is half a cell, 128 across and 64 up or down, and directions 0 to 3 run clockwise from
// north-west. The pad and the product are judged apart: a floor product follows while the finger
// holds it, a wall product follows without a finger, and an unknown direction or either relay flag
// stops both.
TEST_F(PadArrowTest, AnArrowMovesThePadAndOnlyTheProductThatHangsUnderIt) {
    OpenRoom();
    const struct {
        int id;
        int row, column;
        int direction;
        bool pauseMovement, delay, dragged;
        float dx, dy;
        bool productMoves;
        const char* name;
    } cases[] = {
        {kOven, 8, 6, 0, false, false, true, -128.0f, 64.0f, true, "north-west, dragged"},
        {kOven, 8, 6, 1, false, false, true, 128.0f, 64.0f, true, "north-east, dragged"},
        {kOven, 8, 6, 2, false, false, true, 128.0f, -64.0f, true, "south-east, dragged"},
        {kOven, 8, 6, 3, false, false, true, -128.0f, -64.0f, true, "south-west, dragged"},
        {kOven, 8, 6, 4, false, false, true, 0.0f, 0.0f, false, "an unknown direction"},
        {kOven, 8, 6, -1, false, false, true, 0.0f, 0.0f, false, "a negative direction"},
        {kOven, 8, 6, 1, true, false, true, 0.0f, 0.0f, false, "movement paused"},
        {kOven, 8, 6, 1, false, true, true, 0.0f, 0.0f, false, "buttons held off"},
        {kOven, 8, 6, 1, false, false, false, 128.0f, 64.0f, false, "a floor product not held"},
        {kPoster, 1, 6, 1, false, false, false, 128.0f, 64.0f, true, "a wall product in move mode"},
    };
    for (const auto& c : cases) {
        StructureSelector* s = Place(7, c.id, c.row, c.column);
        ASSERT_NE(s, nullptr) << c.name;
        // The product has to be selected before the carry starts, as StartMoving takes no product
        // and works on the selection.
        creator->TestReselect(s);
        creator->StartMoving();
        ASSERT_TRUE(creator->MovingPad->activeSelf()) << c.name << ": the pad stands under a carried product";
        const engine::Vector2 finger = ScreenOf(s->transform()->position());
        if (c.dragged) {
            // The finger holds the product.
            engine::Input::PointerDown(finger);
            // Lets the press be seen before the arrow is used; the case depends on the product
            // being held by then.
            Step(1);
        }
        // Read after the press and its step, so a shift caused by picking the product up isn't
        // counted as part of the arrow's move.
        const engine::Vector3 pad = creator->MovingPad->transform()->position();
        const engine::Vector3 at = s->transform()->position();
        const int row = s->iRow, column = s->jCol;
        relay->pauseMovement = c.pauseMovement;
        relay->delay = c.delay;
        creator->MovePad(c.direction);
        const engine::Vector3 moved = creator->MovingPad->transform()->position();
        EXPECT_FLOAT_EQ(moved.x, pad.x + c.dx) << c.name;
        EXPECT_FLOAT_EQ(moved.y, pad.y + c.dy) << c.name;
        const engine::Vector3 now = s->transform()->position();
        if (c.productMoves) {
            EXPECT_FLOAT_EQ(now.x, at.x + c.dx) << c.name;
            EXPECT_FLOAT_EQ(now.y, at.y + c.dy) << c.name;
            if (s->wallDeco) {
                // For a wall product it is enough that the cell changed; the floor's index lookup
                // below is used for floor products.
                EXPECT_NE(std::make_pair(s->iRow, s->jCol), std::make_pair(row, column))
                    << c.name << ": the cell follows";
            } else {
                // A floor product's cell must agree with where it now stands, so it is worked out
                // again from the moved position.
                const int index = grid->GetGridIndex(now);
                EXPECT_EQ(s->iRow, grid->GetRow(index)) << c.name;
                EXPECT_EQ(s->jCol, grid->GetColumn(index)) << c.name;
            }
        } else {
            EXPECT_FLOAT_EQ(now.x, at.x) << c.name;
            EXPECT_FLOAT_EQ(now.y, at.y) << c.name;
            EXPECT_EQ(s->iRow, row) << c.name;
            EXPECT_EQ(s->jCol, column) << c.name;
        }
        relay->pauseMovement = relay->delay = false;
        creator->CancelBtnFunc(nullptr);
        if (c.dragged) {
            // The finger lifts after the cancel, when the product is no longer carried, so the
            // release has nothing left to put down.
            engine::Input::PointerUp(finger);
            Step(1);
        }
        EXPECT_FALSE(creator->MovingPad->activeSelf()) << c.name << ": the pad leaves with the move";
        // The next case places its own product under uid 7, so this record must be gone first.
        scene->room_product_List.erase(7);
    }
}

TEST_F(PadArrowTest, TheCheckGridFollowsTheProductOntoATakenCell) {
    OpenRoom();
    StructureSelector* oven = Place(7, kOven, 8, 6);
    ASSERT_NE(oven, nullptr);
    creator->TestReselect(oven);
    creator->StartMoving();
    // CheckNodes answers true for taken. A carried product has given up its own cells, so it
    // doesn't block itself here.
    ASSERT_FALSE(oven->CheckNodes()) << "free where it stands";
    const engine::Vector2 finger = ScreenOf(oven->transform()->position());
    engine::Input::PointerDown(finger);
    Step(1);
    const int held_row = oven->iRow, held_column = oven->jCol;
    creator->MovePad(1);
    creator->MovePad(1);
    // Two half-cell steps make one cell: the anchor lands on a neighbour cell.
    const int row = oven->iRow, column = oven->jCol;
    EXPECT_NE(std::make_pair(row, column), std::make_pair(held_row, held_column));
    // Take the anchor cell and step back and forth: the grid shows it taken.
    grid->structureNodes[row][column] = true;
    // Direction 3 undoes direction 1, (-128, -64) against (128, 64), so the pair ends on the same
    // cell. The flag was written straight into the grid, and these moves are what make the creator
    // look at it again.
    creator->MovePad(3);
    creator->MovePad(1);
    engine::Input::PointerUp(finger);
    EXPECT_EQ(std::make_pair(oven->iRow, oven->jCol), std::make_pair(row, column));
    EXPECT_TRUE(creator->checkGridShown);
    EXPECT_TRUE(creator->checkTaken[0][0]) << "the anchor's cell is shown taken";
    EXPECT_TRUE(oven->CheckNodes());
}

TEST_F(PadArrowTest, ThePadsArrowButtonsAreBound) {
    OpenRoom();
    StructureSelector* poster = Place(7, kPoster, 1, 6);
    ASSERT_NE(poster, nullptr);
    creator->TestReselect(poster);
    creator->StartMoving();
    const struct {
        const char* button;
        float dx, dy;
    } cases[] = {{"MoveNW", -128, 64}, {"MoveNE", 128, 64}, {"MoveSE", 128, -64}, {"MoveSW", -128, -64}};
    // The pad isn't put back between buttons, so its position is read anew for each one. The four
    // steps add up to zero, which brings it back to where it began.
    for (const auto& c : cases) {
        engine::GameObject* go = engine::kit::Child(creator->MovingPad, c.button);
        ASSERT_NE(go, nullptr) << c.button;
        engine::UIButton* button = go->GetComponent<engine::UIButton>();
        ASSERT_NE(button, nullptr) << c.button;
        const engine::Vector3 pad = creator->MovingPad->transform()->position();
        EXPECT_TRUE(button->Click()) << c.button;
        EXPECT_FLOAT_EQ(creator->MovingPad->transform()->position().x, pad.x + c.dx) << c.button;
        EXPECT_FLOAT_EQ(creator->MovingPad->transform()->position().y, pad.y + c.dy) << c.button;
    }
}

}  // namespace
