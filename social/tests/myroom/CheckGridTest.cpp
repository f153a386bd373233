// The check tiles under a carried product: which cells of its footprint are free, and the red blink
// of a product standing on taken cells.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

constexpr int kBench = 51020299;  // pieced furniture, 5 x 1: wider than the tiles reach

class CheckGridTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        engine::Input::Reset();
        // Registers the bench under its id before a test places it. Its width of 5 is what the
        // test later reads back as size_x.
        InitGameManager::Ins()->RefMyRoomProduct[kBench] = Product(kBench, 1, 2, 5, 1, 0);
    }
    void TearDown() override {
        // The input state is static and outlives a test, so it is reset on both sides of each one.
        engine::Input::Reset();
        RoomFixture::TearDown();
    }
    // Selected and lifted for a move, as the menu's move button does.
    void Carry(StructureSelector* s) {
        // The product has to be the selected one before the move button is pressed. A failed
        // ASSERT here leaves this helper but not the calling test.
        creator->TestReselect(s);
        creator->MoveBtn();
        ASSERT_TRUE(creator->isMoving);
    }
    // Counts the tiles' own active flags, so the result does not depend on whether a parent object
    // is shown.
    int FloorTilesShown() const {
        int n = 0;
        for (const auto& line : creator->checkGridObj) {
            for (engine::UISprite* tile : line)
                n += tile->gameObject()->activeSelf() ? 1 : 0;
        }
        return n;
    }
    int WallTilesShown() const {
        int n = 0;
        for (engine::UISprite* tile : creator->wallGridObj)
            n += tile->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // Whether every picture the blink tints has its own colour now.
    static bool Tinted(const StructureSelector& s) {
        // A product without blink pictures counts as not tinted, while White returns true for it.
        // A test of whiteness therefore needs proof elsewhere that there are pictures at all.
        const auto sprites = s.BlinkSprites();
        if (sprites.empty())
            return false;
        for (engine::UISprite* sprite : sprites) {
            // A red tint lowers the green channel; a value this close to 1 still counts as white,
            // so the pulse must have visibly moved.
            if (sprite->color().g >= 0.999f)
                return false;
        }
        return true;
    }
    static bool White(const StructureSelector& s) {
        for (engine::UISprite* sprite : s.BlinkSprites()) {
            if (!(sprite->color() == engine::Color::white))
                return false;
        }
        return true;
    }
};

TEST_F(CheckGridTest, TheTilesMadeFromTheirTemplatesHangUnderThePad) {
    OpenRoom();
    engine::GameObject* tiles = engine::kit::Child(creator->MovingPad, "CheckGrid");
    ASSERT_NE(tiles, nullptr);
    // Four rows of four floor tiles plus the wall tiles, all made up front and hidden until a
    // product is carried.
    EXPECT_EQ(tiles->transform()->childCount(), 16 + BaseCreator::kWallTiles);
    for (const auto& line : creator->checkGridObj) {
        for (engine::UISprite* tile : line) {
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->transform()->parent(), tiles->transform());
            EXPECT_EQ(tile->gameObject()->name(), "OkFloorGrid(Clone)");
            EXPECT_FALSE(tile->gameObject()->activeSelf());
        }
    }
    for (engine::UISprite* tile : creator->wallGridObj) {
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->gameObject()->name(), "OkWallGrid(Clone)");
        EXPECT_FALSE(tile->gameObject()->activeSelf());
    }
}

// Tile [j][i] stands on the cell j rows before and i columns after the product's own cell. At (6,
// 5) the 2 x 2 oven covers (6, 5), (6, 6), (5, 5) and (5, 6); the last two belong to the sofa, so
// its second tile row is the taken one.
TEST_F(CheckGridTest, FloorTilesStandOnTheFootprintsCellsAndShowTheTakenOnes) {
    OpenRoom();
    Place(1, kSofa, 5, 4);  // 3 x 1: cells (5, 4), (5, 5), (5, 6)
    StructureSelector* oven = Place(2, kOven, 9, 9);
    ASSERT_NE(oven, nullptr);
    Carry(oven);
    const struct {
        int row, column;
        bool taken[2][2];  // [row offset][column offset]
        const char* name;
    } cases[] = {
        {6, 5, {{false, false}, {true, true}}, "its back row on the sofa"},
        {6, 2, {{false, false}, {false, false}}, "beside the sofa"},
        {5, 3, {{false, true}, {false, false}}, "one corner on the sofa's end"},
    };
    for (const auto& c : cases) {
        creator->MoveSelectedTo(c.row, c.column);
        ASSERT_EQ(oven->iRow, c.row) << c.name;
        ASSERT_EQ(oven->jCol, c.column) << c.name;
        bool any = false;
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                engine::UISprite* tile = creator->checkGridObj[j][i];
                const bool inFootprint = i < 2 && j < 2;
                EXPECT_EQ(tile->gameObject()->activeSelf(), inFootprint)
                    << c.name << " tile " << j << "," << i;
                // Tiles outside the footprint must stop here: the taken table is only 2 x 2, and
                // the loops run to 4.
                if (!inFootprint)
                    continue;
                const bool taken = c.taken[j][i];
                any = any || taken;
                EXPECT_EQ(tile->spriteName(), taken ? "floor_b" : "floor_ok")
                    << c.name << " tile " << j << "," << i;
                const engine::Vector3 at = tile->transform()->position();
                const engine::Vector3 cell = grid->nodes[c.row - j][c.column + i];
                EXPECT_FLOAT_EQ(at.x, cell.x) << c.name;
                EXPECT_FLOAT_EQ(at.y, cell.y) << c.name;
            }
        }
        // One taken cell is enough to make the whole product blink.
        EXPECT_EQ(oven->blinking, any) << c.name;
        EXPECT_EQ(WallTilesShown(), 0) << c.name;
    }
    creator->CancelBtnFunc(nullptr);
    EXPECT_EQ(FloorTilesShown(), 0) << "the tiles leave with the move";
}

TEST_F(CheckGridTest, AProductOnTakenCellsBlinksRedAndIsWhiteAgainOnFreeOnes) {
    OpenRoom();
    Place(1, kSofa, 5, 4);
    Place(2, kOven, 9, 9);
    StructureSelector* oven = creator->Find(2);
    Carry(oven);
    ASSERT_FALSE(oven->BlinkSprites().empty()) << "an oven is drawn in pieces";
    creator->MoveSelectedTo(6, 5);
    // Gives the pulse time to move away from white before the colour is read.
    RunSeconds(0.3);
    EXPECT_TRUE(Tinted(*oven)) << "its pieces pulse red";
    creator->MoveSelectedTo(6, 2);
    EXPECT_TRUE(White(*oven));
    RunSeconds(0.5);
    EXPECT_TRUE(White(*oven)) << "the pulse has stopped, not merely paused at white";
    creator->MoveSelectedTo(6, 5);
    // The product is blinking again when OK is refused, so the cancel below has to stop a running
    // pulse, not one that had already ended.
    RunSeconds(0.3);
    creator->OK();
    EXPECT_TRUE(creator->isMoving) << "refused on taken cells";
    creator->CancelBtnFunc(nullptr);
    RunSeconds(0.5);
    EXPECT_FALSE(oven->blinking);
    EXPECT_TRUE(White(*oven)) << "a cancelled move leaves the pictures white";
}

// The tiles reach 4 cells and the bench needs 5. At (5, 2) it covers columns 2 to 6 and so lies
// over the sofa in columns 4 to 6: CheckNodes reports the collision and OK refuses the place,
// although neither tiles nor blinking show it.
TEST_F(CheckGridTest, AFootprintWiderThanTheTilesShowsNoneAndDoesNotBlinkYetIsRefused) {
    OpenRoom();
    Place(1, kSofa, 5, 4);
    Place(2, kBench, 9, 2);
    StructureSelector* bench = creator->Find(2);
    ASSERT_NE(bench, nullptr);
    ASSERT_EQ(bench->size_x, 5);
    Carry(bench);
    creator->MoveSelectedTo(5, 2);
    EXPECT_TRUE(bench->CheckNodes());
    EXPECT_EQ(FloorTilesShown(), 0);
    EXPECT_FALSE(bench->blinking);
    // Drops the sounds of placing and lifting, so the comparison below sees just what OK plays.
    sounds.clear();
    creator->OK();
    EXPECT_EQ(sounds, std::vector<int>{922007});
    EXPECT_TRUE(creator->isMoving);
}

// A 2 x 1 poster covers its own wall column and the next. At column 7 it shares that column with
// the other poster, which holds 6 and 7, while column 8 is free; at column 31 its second cell
// falls on 32, which counts as taken.
TEST_F(CheckGridTest, WallTilesFollowTheWallSideAndShowTheTakenWallCells) {
    OpenRoom();
    Place(1, kPoster, 1, 6);  // 2 x 1 on the left wall: wall columns 6 and 7
    Place(2, kPoster, 1, 10);
    StructureSelector* poster = creator->Find(2);
    ASSERT_NE(poster, nullptr);
    ASSERT_TRUE(poster->wallDeco);
    Carry(poster);
    const struct {
        int column, row, rotate;
        const char* sprites[2];
        bool blinks;
        const char* name;
    } cases[] = {
        {7, 1, 0, {"wall_b", "wall_ok"}, true, "left wall, half over the other poster"},
        {11, 2, 0, {"wall_ok", "wall_ok"}, false, "left wall, free"},
        {20, 1, 1, {"wall_ok", "wall_ok"}, false, "right wall, free"},
        {31, 1, 1, {"wall_ok", "wall_b"}, true, "the right wall's end: its second cell is off the wall"},
    };
    for (const auto& c : cases) {
        poster->data->is_rotate = c.rotate;
        // Puts the poster down by position instead of through MoveSelectedTo. SetGrid turns the
        // position into jCol and iRow, and the refresh comes after it so that the tiles are judged
        // for the new cell.
        poster->transform()->SetPosition(grid->wallNodes[c.column][c.row]);
        poster->SetGrid();
        ASSERT_EQ(poster->jCol, c.column) << c.name;
        ASSERT_EQ(poster->iRow, c.row) << c.name;
        creator->RefreshCheckGrid(poster->size_x, poster->size_y);
        EXPECT_EQ(WallTilesShown(), 2) << c.name;
        EXPECT_EQ(FloorTilesShown(), 0) << c.name;
        // The tiles are mirrored on the left wall. The second tile stands 128 to the right of the
        // first, 63 higher on the left wall and 63 lower on the right one.
        const float side = c.rotate == 1 ? 1.0f : -1.0f;
        for (int n = 0; n < 2; ++n) {
            engine::UISprite* tile = creator->wallGridObj[n];
            EXPECT_TRUE(tile->gameObject()->activeSelf()) << c.name << " tile " << n;
            EXPECT_EQ(tile->spriteName(), c.sprites[n]) << c.name << " tile " << n;
            EXPECT_FLOAT_EQ(tile->transform()->localScale().x, side) << c.name;
            const engine::Vector3 at = tile->transform()->localPosition();
            EXPECT_FLOAT_EQ(at.x, 128.0f * n) << c.name;
            EXPECT_FLOAT_EQ(at.y, -side * 63.0f * n) << c.name << ": the tiles climb with the wall";
        }
        EXPECT_EQ(poster->blinking, c.blinks) << c.name;
    }
    // Returns to the half-taken place on the left wall, so that there is a blink to look at and
    // then to cancel.
    poster->data->is_rotate = 0;
    poster->transform()->SetPosition(grid->wallNodes[7][1]);
    poster->SetGrid();
    creator->RefreshCheckGrid(poster->size_x, poster->size_y);
    RunSeconds(0.3);
    EXPECT_TRUE(Tinted(*poster)) << "a wall product blinks its one picture";
    creator->CancelBtnFunc(nullptr);
    EXPECT_EQ(WallTilesShown(), 0);
    EXPECT_TRUE(White(*poster));
}

}  // namespace
