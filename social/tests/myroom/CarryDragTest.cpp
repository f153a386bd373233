// A carried product under the finger: a floor product dragged by any of its cells keeps that cell
// under the finger, a wall product follows the finger along both walls, a tap elsewhere puts it on the
// tapped cell, and the camera scrolls at the screen's edge only while the product is held.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

class CarryDragTest : public RoomFixture {
  protected:
    // Product `id` placed at (row, column) and lifted for a move, as the menu's move button does.
    StructureSelector* Carry(int id, int row, int column) {
        StructureSelector* s = Place(7, id, row, column);
        if (!s)
            return nullptr;
        creator->TestReselect(s);
        creator->MoveBtn();
        return creator->isMoving ? s : nullptr;
    }
    engine::Vector2 FloorCell(int row, int column) const { return ScreenOf(grid->nodes[row][column]); }
    engine::Vector2 WallCell(int column, int row) const { return ScreenOf(grid->wallNodes[column][row]); }
    CameraController* Camera() const { return scene->cameraController.get(); }
    // The finger's moves, a frame each.
    void Press(engine::Vector2 at) {
        engine::Input::PointerDown(at);
        Step(1);
    }
    void MoveTo(engine::Vector2 at) {
        engine::Input::PointerMove(at);
        Step(1);
    }
    void LetGo(engine::Vector2 at) {
        engine::Input::PointerUp(at);
        Step(1);
    }
};

TEST_F(CarryDragTest, AFloorProductDraggedByAnyCellKeepsThatCellUnderTheFinger) {
    OpenRoom();
    const struct {
        int grabRow, grabColumn;  // a footprint cell of the oven at (8, 6): rows 7-8, columns 6-7
        int toRow, toColumn;
        int row, column;  // the anchor after the drag
        const char* name;
    } cases[] = {
        {8, 6, 10, 9, 10, 9, "held by the anchor"},
        {7, 7, 10, 9, 11, 8, "held by the far corner: the anchor trails it"},
        {7, 6, 5, 3, 6, 3, "held by the upper cell"},
        {7, 7, 15, 12, 15, 11, "past the top rows: the footprint stays in"},
        {7, 7, 3, 0, 4, 0, "past the first column"},
    };
    for (const auto& c : cases) {
        StructureSelector* s = Carry(kOven, 8, 6);
        ASSERT_NE(s, nullptr) << c.name;
        ASSERT_TRUE(creator->isMoving) << c.name;
        Press(FloorCell(c.grabRow, c.grabColumn));
        EXPECT_EQ(std::make_pair(s->iRow, s->jCol), std::make_pair(8, 6))
            << c.name << ": a grab moves nothing";
        EXPECT_TRUE(Camera()->cameraMoved) << c.name << ": the edge scroll watches the held product";
        MoveTo(FloorCell(c.toRow, c.toColumn));
        EXPECT_EQ(std::make_pair(s->iRow, s->jCol), std::make_pair(c.row, c.column)) << c.name;
        EXPECT_EQ(s->transform()->position(), grid->nodes[c.row][c.column]) << c.name;
        LetGo(FloorCell(c.toRow, c.toColumn));
        EXPECT_FALSE(Camera()->cameraMoved) << c.name << ": let go, the camera is the player's again";
        EXPECT_EQ(std::make_pair(s->iRow, s->jCol), std::make_pair(c.row, c.column)) << c.name;
        creator->CancelBtnFunc(nullptr);
        creator->CancelBtnFunc(nullptr);
        scene->room_product_List.erase(7);
        RunSeconds(0.5);  // past the input delay
    }
}

TEST_F(CarryDragTest, AWallProductFollowsTheFingerAlongBothWalls) {
    OpenRoom();
    const struct {
        bool onWall;
        int a, b;  // the finger's wall (column, row) or floor (row, column)
        int column, row, rotate;
        const char* name;
    } cases[] = {
        {true, 9, 2, 9, 2, 0, "along the left wall"},
        {true, 15, 1, 14, 1, 0, "the left wall's corner: the footprint stays on it"},
        {true, 20, 1, 20, 1, 1, "onto the right wall: the product turns"},
        {false, 8, 8, 6, 1, 0, "off the wall: it stays where it was"},
    };
    for (const auto& c : cases) {
        // The camera stands back to show both walls, within its bounds so that no pan moves it.
        Camera()->SetCamPos({-500, 370, 0});
        Camera()->cam->orthographicSize = 2800;
        StructureSelector* s = Carry(kPoster, 1, 6);
        ASSERT_NE(s, nullptr) << c.name;
        ASSERT_TRUE(s->wallDeco) << c.name;
        ASSERT_EQ(std::make_pair(s->jCol, s->iRow), std::make_pair(6, 1)) << c.name;
        Press(WallCell(6, 1));
        EXPECT_TRUE(Camera()->cameraMoved) << c.name << ": held";
        const engine::Vector2 finger = c.onWall ? WallCell(c.a, c.b) : FloorCell(c.a, c.b);
        MoveTo(finger);
        EXPECT_EQ(std::make_pair(s->jCol, s->iRow), std::make_pair(c.column, c.row)) << c.name;
        EXPECT_EQ(s->data->is_rotate, c.rotate) << c.name;
        EXPECT_EQ(s->transform()->position(), grid->wallNodes[c.column][c.row]) << c.name;
        LetGo(finger);
        EXPECT_FALSE(Camera()->cameraMoved) << c.name;
        creator->OK();
        EXPECT_FALSE(creator->isMoving) << c.name << ": put down";
        EXPECT_EQ(std::make_pair(s->jCol, s->iRow), std::make_pair(c.column, c.row)) << c.name;
        scene->room_product_List.erase(7);
        RunSeconds(0.5);  // past the input delay
    }
}

TEST_F(CarryDragTest, ACopyFromTheShopOrFromStorageIsDraggedAsAPlacedOneIs) {
    OpenRoom();
    const struct {
        bool fromShop;
        const char* name;
    } cases[] = {{true, "a new copy from the shop"}, {false, "a stored copy"}};
    for (const auto& c : cases) {
        if (c.fromShop) {
            creator->CreateStructure(InitGameManager::Ins()->RefMyRoomProduct.at(kOven));
        } else {
            Own(7, kOven);
            creator->InstantiateStructure(7);
        }
        StructureSelector* s = creator->selectedStructure.get();
        ASSERT_NE(s, nullptr) << c.name;
        ASSERT_TRUE(creator->isMoving) << c.name;
        const std::pair<int, int> start{s->iRow, s->jCol};
        Press(FloorCell(start.first, start.second));
        EXPECT_TRUE(Camera()->cameraMoved) << c.name << ": held";
        MoveTo(FloorCell(start.first + 2, start.second + 1));
        EXPECT_EQ(std::make_pair(s->iRow, s->jCol), std::make_pair(start.first + 2, start.second + 1))
            << c.name;
        LetGo(FloorCell(start.first + 2, start.second + 1));
        if (c.fromShop) {
            // Put down for its purchase: nothing drags it under the purchase popup.
            RunSeconds(0.5);
            creator->OK();
            ASSERT_TRUE(Relay::Paused()) << c.name;
            Press(FloorCell(start.first + 2, start.second + 1));
            MoveTo(FloorCell(start.first + 4, start.second + 2));
            LetGo(FloorCell(start.first + 4, start.second + 2));
            EXPECT_EQ(std::make_pair(s->iRow, s->jCol), std::make_pair(start.first + 2, start.second + 1))
                << c.name << ": where it was put down";
            EXPECT_FALSE(Camera()->cameraMoved) << c.name;
        }
        creator->CancelBtnFunc(nullptr);
        // A cancelled shop copy leads back to the shop: closed, the room takes the next case's touches.
        if (scene->shopCtr->gameObject()->activeSelf())
            scene->shopCtr->CloseWindow();
        scene->room_product_List.erase(7);
        RunSeconds(0.5);
    }
}

TEST_F(CarryDragTest, AProductHeldAtTheScreensEdgeScrollsTheRoomAndFollowsTheFinger) {
    OpenRoom();
    const engine::Vector2 edge{700, 640};  // the right tenth of the screen
    const struct {
        bool letGo;  // else the room's input is paused, as a popup opening over the room does
        const char* name;
    } cases[] = {{true, "let go"}, {false, "the room paused"}};
    for (const auto& c : cases) {
        Camera()->SetCamPos({0, 300, 0});
        StructureSelector* s = Carry(kOven, 8, 6);
        ASSERT_NE(s, nullptr) << c.name;
        Press(FloorCell(8, 6));
        MoveTo(edge);
        const float camera = Camera()->transform()->position().x;
        const float product = s->transform()->position().x;
        RunSeconds(0.1);
        EXPECT_GT(Camera()->transform()->position().x, camera + 100.0f) << c.name << ": the room scrolls";
        EXPECT_GT(s->transform()->position().x, product) << c.name << ": the product stays under the finger";
        if (c.letGo)
            LetGo(edge);
        else
            Relay::SetPause(true);
        Step(1);
        EXPECT_FALSE(Camera()->cameraMoved) << c.name;
        const float stopped = Camera()->transform()->position().x;
        RunSeconds(0.2);
        EXPECT_EQ(Camera()->transform()->position().x, stopped) << c.name << ": the scroll ends";
        if (!c.letGo) {
            Relay::SetPause(false);
            LetGo(edge);
        }
        creator->CancelBtnFunc(nullptr);
        creator->CancelBtnFunc(nullptr);
        scene->room_product_List.erase(7);
        RunSeconds(0.5);  // past the input delay
    }
}

TEST_F(CarryDragTest, ATapBesideTheProductPutsItThereAndAPanDoesNot) {
    OpenRoom();
    StructureSelector* s = Carry(kOven, 8, 6);
    ASSERT_NE(s, nullptr);
    Press(FloorCell(10, 10));
    EXPECT_EQ(std::make_pair(s->iRow, s->jCol), std::make_pair(8, 6)) << "a press beside it moves nothing";
    EXPECT_FALSE(Camera()->cameraMoved) << "no edge scroll without the product held";
    LetGo(FloorCell(10, 10));
    EXPECT_EQ(std::make_pair(s->iRow, s->jCol), std::make_pair(10, 10)) << "a tap puts it on the cell";
    // A press beside it that drags pans the room instead.
    Press(FloorCell(5, 5));
    for (int i = 1; i <= 10; ++i) {
        MoveTo(FloorCell(5, 5) + engine::Vector2{15.0f * i, 0});
    }
    LetGo(FloorCell(5, 5) + engine::Vector2{150, 0});
    EXPECT_EQ(std::make_pair(s->iRow, s->jCol), std::make_pair(10, 10)) << "the pan leaves it";
}

}  // namespace
