/*
 * Follows placed products through their life in the room: the cells they take, turning, lifting,
 * landing, cancelling, and what becomes of them after a room load or a change of floor. Most
 * carries go through the same calls: TestReselect selects, StartMoving lifts the product and frees
 * its cells, MoveSelectedTo moves it, and OK or CancelBtnFunc is asked to end it. The grid's flag
 * tables are read beside the products, since both must tell the same story. Further tests cover
 * the detail popups, floor and wall surfaces, and the request sent when a product is stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/scene/SceneManager.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "social/myroom/scene/MyRoomProductImageCtr.h"
#include "social/myroom/scene/StructureDetailInfo.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

class PlacedProductTest : public RoomFixture {};

// A footprint runs from its anchor towards higher columns and lower rows, so the sofa takes
// columns 4 to 6 of row 5. Mind the order of arguments: CheckChar takes the column first, while
// structureNodes and GetStructurePos take the row first.
TEST_F(PlacedProductTest, FootprintCellsFromTheAnchor) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);  // 3 x 1, anchor row 5, column 4
    ASSERT_NE(sofa, nullptr);
    const struct {
        int column, row;
        bool inside;
    } cases[] = {{4, 5, true}, {6, 5, true}, {7, 5, false}, {4, 4, false}, {3, 5, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(sofa->CheckChar(c.column, c.row), c.inside) << c.column << "," << c.row;
        EXPECT_EQ(grid->structureNodes[c.row][c.column], c.inside) << "flag " << c.column << "," << c.row;
    }
    EXPECT_EQ(scene->GetStructurePos(5, 6), sofa);
    EXPECT_EQ(scene->GetStructurePos(4, 6), nullptr);
}

TEST_F(PlacedProductTest, OverlapIsSeenOnTheProductsOwnTable) {
    OpenRoom();
    Place(1, kSofa, 5, 4);
    // Made but not placed, so these two set no flags of their own and can be tried on one cell
    // after another by writing iRow and jCol.
    StructureSelector* garden =
        creator->MakeProduct(std::make_shared<p_myRoom_product>(p_myRoom_product::NewCopy(kGarden, Now())));
    StructureSelector* rug =
        creator->MakeProduct(std::make_shared<p_myRoom_product>(p_myRoom_product::NewCopy(kRug, Now())));
    const struct {
        StructureSelector* product;
        int row, column;
        bool taken;
        const char* name;
    } cases[] = {
        {garden, 5, 5, true, "on the sofa"},
        {garden, 6, 5, false, "beside it"},
        {garden, 0, 15, false, "the last corner"},
        {rug, 5, 5, false, "a rug under the sofa: rugs keep their own flags"},
        {garden, 16, 3, true, "off the floor"},
    };
    // CheckNodes just answers for the cell written here; it is true both for a taken cell and for
    // one off the floor, where row 15 is the last.
    for (const auto& c : cases) {
        c.product->iRow = c.row;
        c.product->jCol = c.column;
        EXPECT_EQ(c.product->CheckNodes(), c.taken) << c.name;
    }
    rug->iRow = 5;
    rug->jCol = 5;
    // Anchored at 5, 5 the rug reaches column 6 and row 4, and it is that far corner which is
    // looked at.
    rug->SetNodes(true);
    EXPECT_TRUE(grid->rugAble[4][6]);
    garden->iRow = 4;
    garden->jCol = 6;
    EXPECT_FALSE(garden->CheckNodes()) << "a table can stand on a rug";
}

// A turn is judged with the extents swapped: column + new width - 1 may be at most 15, and row -
// new depth + 1 at least 0. The lamp at column 12 ends at 12 + 3 - 1 = 14 and turns. When a turn
// is refused, the record and the extents both stay as they were.
TEST_F(PlacedProductTest, TurningSwapsTheExtentsOnlyWhenTheTurnedFootprintFits) {
    OpenRoom();
    const struct {
        int id, row, column;
        bool turns;
        int size_x, size_y;
    } cases[] = {
        {kSofa, 5, 4, true, 1, 3},
        {kSofa, 1, 14, false, 3, 1},  // 14 + 1 - 1 fits the columns, but 1 - 3 + 1 leaves row 0
        {kLamp, 5, 14, false, 1, 3},  // 14 + 3 - 1 > 15
        {kLamp, 5, 12, true, 3, 1},
    };
    int uid = 1;
    for (const auto& c : cases) {
        StructureSelector* s = Place(uid++, c.id, c.row, c.column);
        ASSERT_NE(s, nullptr);
        s->Reverse();
        EXPECT_EQ(s->data->is_rotate, c.turns ? 1 : 0) << c.id << " at " << c.row << "," << c.column;
        EXPECT_EQ(s->size_x, c.size_x);
        EXPECT_EQ(s->size_y, c.size_y);
    }
}

TEST_F(PlacedProductTest, ATurnedRecordStartsWithItsExtentsSwapped) {
    OpenRoom();
    StructureSelector* lamp = Place(1, kLamp, 9, 2, 0, 1);  // 1 x 3 turned
    EXPECT_EQ(lamp->size_x, 3);
    EXPECT_EQ(lamp->size_y, 1);
    // Turned, the lamp lies along row 9 in columns 2 to 4. Unturned it would have reached down to
    // rows 8 and 7 in column 2, so a free 8, 2 shows that the swapped extents were used for the
    // flags.
    EXPECT_TRUE(grid->structureNodes[9][4]);
    EXPECT_FALSE(grid->structureNodes[8][2]);
}

TEST_F(PlacedProductTest, ATurnedWallDecorationFlagsTheWallColumnsPastItsAnchor) {
    OpenRoom();
    StructureSelector* poster =
        creator->MakeProduct(std::make_shared<p_myRoom_product>(p_myRoom_product::NewCopy(kPoster, Now())));
    poster->data->is_rotate = 1;
    poster->iRow = 1;
    poster->jCol = 18;
    poster->SetNodes(true);
    // The wall's table is indexed column first, unlike the floor's. A turned decoration anchored
    // at column 18 takes 19 and 20 and leaves 18 itself free.
    EXPECT_TRUE(grid->wallAble[19][1]);
    EXPECT_TRUE(grid->wallAble[20][1]);
    EXPECT_FALSE(grid->wallAble[18][1]);
    // At the last wall column a two-column decoration would leave the wall: it counts as taken.
    poster->data->is_rotate = 0;
    poster->jCol = 32;
    EXPECT_TRUE(poster->CheckNodes());
}

// For a floor product the order is 41 - row - column: the lamp at 8, 8 gets 25 and the sofa at 3,
// 1 gets 37, so products nearer the low rows and columns are drawn on top. The rug on the lamp's
// cell gets 5 and stays beneath it.
TEST_F(PlacedProductTest, DrawOrderFollowsTheCellRugsAndWallDecorationsStayBehind) {
    OpenRoom();
    const struct {
        int id, row, column, order;
    } cases[] = {{kLamp, 8, 8, 25}, {kSofa, 3, 1, 37}, {kRug, 8, 8, 5}};
    int uid = 1;
    for (const auto& c : cases) {
        StructureSelector* s = Place(uid++, c.id, c.row, c.column);
        EXPECT_EQ(s->sortingOrder, c.order) << c.id;
    }
}

// The effect has three children of which one is shown: 1 for a footprint wider than deep, 2 for
// one deeper than wide, 0 for a square.
TEST_F(PlacedProductTest, LandingEffectFollowsTheFootprintsShape) {
    OpenRoom();
    const struct {
        int id, rotate;
        const char* child;
    } cases[] = {{kSofa, 0, "1"}, {kLamp, 0, "2"}, {kOven, 0, "0"}};
    int uid = 1;
    for (const auto& c : cases) {
        StructureSelector* s = Place(uid++, c.id, 10, 5, 0, c.rotate);
        s->LandEffect();
        for (const char* n : {"0", "1", "2"}) {
            EXPECT_EQ(engine::kit::Child(s->landEffect, n)->activeSelf(), std::string(n) == c.child)
                << c.id << " child " << n;
        }
    }
    // The oven was the third case, hence uid 3. Its own position is taken off, so the menu's
    // offset is checked whatever the cell.
    StructureSelector* oven = creator->Find(3);
    const engine::Vector3 menu = oven->GetMenuPos(1.0f) - oven->transform()->position();
    EXPECT_FLOAT_EQ(menu.x, 128.0f);
    EXPECT_FLOAT_EQ(menu.y, -364.0f);
}

// The carried picture lifts over 0.2 s: a floor product to (0, 20), a wall decoration to (15, -15)
// on the left wall and (-15, -15) on the right; a cancel puts it back at once.
TEST_F(PlacedProductTest, ACarriedPictureLiftsInAFifthOfASecond) {
    OpenRoom();
    const struct {
        int id, row, column, rotate;
        float x, y;
    } cases[] = {{kSofa, 5, 4, 0, 0, 20}, {kPoster, 1, 3, 0, 15, -15}, {kPoster, 1, 20, 1, -15, -15}};
    int uid = 1;
    for (const auto& c : cases) {
        StructureSelector* s = Place(uid++, c.id, c.row, c.column, 0, c.rotate);
        creator->TestReselect(s);
        // The place, rotation and record that the cancel is to go back to, noted before the carry
        // changes them.
        s->savedPos = s->transform()->position();
        s->savedRotate = s->data->is_rotate;
        s->savedData = *s->data;
        creator->StartMoving();
        // Halfway through the lift the picture has to be away from both ends by more than 0.5.
        // That shows it moves gradually without fixing the curve it follows.
        RunSeconds(0.1);
        const engine::Vector3 half = s->imageRoot->transform()->localPosition();
        EXPECT_GT(std::abs(half.y), 0.5f) << c.id << ": it is on its way";
        EXPECT_LT(std::abs(half.y), std::abs(c.y) - 0.5f) << c.id << ": not there yet";
        // Comes to 0.25 s in all, a little past the end of the lift, so the last frame has surely
        // been applied.
        RunSeconds(0.15);
        EXPECT_NEAR(s->imageRoot->transform()->localPosition().x, c.x, 0.01f) << c.id;
        EXPECT_NEAR(s->imageRoot->transform()->localPosition().y, c.y, 0.01f) << c.id;
        creator->CancelBtnFunc(nullptr);
        // No time is run after the cancel: the picture must be back at once and not glide down.
        EXPECT_EQ(s->imageRoot->transform()->localPosition(), engine::Vector3(0, 0, 0)) << c.id;
        EXPECT_FALSE(s->moving);
    }
}

// The landing squashes the picture to (1.1, 0.9) in 0.1 s, stretches it to (0.9, 1.1) in 0.15 s and
// settles it at 1 in 0.1 s, while it comes down to its cells in 0.1 s; the effect stands 30 times the
// smaller extent high between the first and last main piece.
TEST_F(PlacedProductTest, TheLandingSquashesThePictureAndBringsItDown) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 5, 4);  // 2 x 2, four pieces
    creator->TestReselect(oven);
    creator->StartMoving();
    // Longer than the lift takes, so the landing starts from the full height of 20.
    RunSeconds(0.3);
    ASSERT_NEAR(oven->imageRoot->transform()->localPosition().y, 20.0f, 0.01f);
    oven->LandEffect();
    engine::Transform* image = oven->imageRoot->transform();
    // The three waits end at 0.1, 0.25 and 0.35 s, where each stage of the squash has just reached
    // its goal.
    RunSeconds(0.1);
    EXPECT_NEAR(image->localScale().x, 1.1f, 0.01f);
    EXPECT_NEAR(image->localScale().y, 0.9f, 0.01f);
    EXPECT_NEAR(image->localPosition().y, 0.0f, 0.01f) << "down in 0.1 s";
    RunSeconds(0.15);
    EXPECT_NEAR(image->localScale().x, 0.9f, 0.01f);
    EXPECT_NEAR(image->localScale().y, 1.1f, 0.01f);
    RunSeconds(0.1);
    EXPECT_NEAR(image->localScale().x, 1.0f, 0.01f);
    EXPECT_NEAR(image->localScale().y, 1.0f, 0.01f);
    EXPECT_NEAR(image->localScale().z, 1.0f, 0.01f);
    EXPECT_FALSE(oven->moving);
    ASSERT_FALSE(oven->testList.empty());
    // Taken from the pieces as they stand, so the effect is centred on the drawn picture and not
    // on the anchor cell.
    const float middle = (oven->testList.front()->transform()->localPosition().x +
                          oven->testList.back()->transform()->localPosition().x) /
                         2.0f;
    EXPECT_FLOAT_EQ(oven->landEffect->transform()->localPosition().x, middle);
    EXPECT_FLOAT_EQ(oven->landEffect->transform()->localPosition().y, 30.0f);
    EXPECT_TRUE(engine::kit::Child(oven->landEffect, "0")->activeSelf()) << "2 x 2: the square effect";
}

// The back key while a product is selected or carried cancels that and leaves the room standing; the
// cancel's entry leaves the list with the selection.
TEST_F(PlacedProductTest, TheBackKeyCancelsASelectionAndACarry) {
    OpenRoom();
    SceneManager* scenes = SceneManager::Ins();
    // Starts from an empty list, so what is on top later was put there by the selection.
    scenes->BackButtonList.clear();
    auto top = [scenes] {
        return scenes->BackButtonList.empty() ? std::string() : scenes->BackButtonList.back().name;
    };
    StructureSelector* sofa = Place(1, kSofa, 5, 4);
    // First with the sofa merely selected, then with it carried to 10, 10. The second round needs
    // the first to have left the sofa unselected on its cells.
    for (bool carried : {false, true}) {
        creator->TestReselect(sofa);
        sofa->savedPos = sofa->transform()->position();
        sofa->savedRotate = 0;
        sofa->savedData = *sofa->data;
        ASSERT_EQ(top(), "CancelBtnFunc") << carried;
        if (carried) {
            creator->StartMoving();
            creator->MoveSelectedTo(10, 10);
        }
        scenes->BackButtonList.back().run(nullptr);  // the back key
        EXPECT_EQ(creator->selectedStructure.get(), nullptr) << carried;
        EXPECT_FALSE(creator->isMoving) << carried;
        EXPECT_EQ(sofa->iRow, 5) << carried;
        EXPECT_EQ(sofa->jCol, 4) << carried;
        EXPECT_TRUE(grid->structureNodes[5][4]) << carried;
        // An entry left behind would make the next press of the back key cancel a selection that
        // is no longer there.
        EXPECT_NE(top(), "CancelBtnFunc") << carried;
        // The scene is still there, so the key was used up by the cancel and did not close the
        // room.
        EXPECT_NE(TestManager::instance(), nullptr);
    }
}

// A piece is drawn by its own panel and sprite, the panel at the piece's draw order and the sprite
// showing its picture; the sprite's press marks the piece pressed until it is let go, and a pressed
// main piece is a click on the product.
TEST_F(PlacedProductTest, APieceHasItsPanelAndSpriteAndKnowsWhileItIsPressed) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 5, 4);
    ASSERT_EQ(oven->testList.size(), 4u);
    // Gives the panels and sprites a step to take over the order and the picture name of their
    // pieces.
    Step();
    for (const auto& ref : oven->testList) {
        MyRoomProductImageCtr* piece = ref.get();
        ASSERT_NE(piece->panel, nullptr);
        ASSERT_NE(piece->sprite, nullptr);
        EXPECT_EQ(piece->sprite->spriteName(), piece->imageName);
        // The same rule as for the whole product, but with the piece's own cell, so the pieces of
        // one product can have different orders.
        EXPECT_EQ(piece->panel->sortingOrder, 41 - piece->column - piece->row);
        EXPECT_EQ(piece->heightTween->to, piece->heightTween->from + 10);
    }
    // The press is sent to the sprite, not to the piece's own object, and has to find its way to
    // the piece from there.
    engine::GameObject* sprite = engine::kit::Child(oven->testList.back()->gameObject(), "Sprite");
    EXPECT_FALSE(oven->CheckStructureClick());
    engine::UICamera::Notify(sprite, [](engine::UIEventHandler& h) { h.OnPress(true); });
    EXPECT_TRUE(oven->testList.back()->pressed);
    EXPECT_TRUE(oven->CheckStructureClick());
    engine::UICamera::Notify(sprite, [](engine::UIEventHandler& h) { h.OnPress(false); });
    // The product keeps no click of its own: once the piece is let go, the answer is false again.
    EXPECT_FALSE(oven->CheckStructureClick());
}

TEST_F(PlacedProductTest, CancellingAMoveAfterATurnPutsItBackOnItsFlaggedCells) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);
    creator->TestReselect(sofa);
    sofa->savedPos = sofa->transform()->position();
    sofa->savedRotate = 0;
    sofa->savedData = *sofa->data;
    creator->StartMoving();
    EXPECT_FALSE(grid->structureNodes[5][4]) << "a carried product frees its cells";
    // Both the cell and the rotation are changed, so the cancel has to undo two things and work
    // out the flags from the old extents.
    creator->MoveSelectedTo(10, 10);
    sofa->Reverse();
    creator->CancelBtnFunc(nullptr);
    EXPECT_EQ(sofa->iRow, 5);
    EXPECT_EQ(sofa->jCol, 4);
    EXPECT_EQ(sofa->data->is_rotate, 0);
    EXPECT_EQ(sofa->size_x, 3);
    // Column 6 is the last cell of the unturned sofa. It would stay free if the flags were set
    // while the extents were still swapped.
    EXPECT_TRUE(grid->structureNodes[5][6]);
    EXPECT_FALSE(grid->structureNodes[10][10]);
    EXPECT_FALSE(sofa->moving);
}

// The floor has 16 columns and the sofa is 3 wide, so its anchor stops at 16 - 3 = 13: a drag to
// column 20 ends there, and negative rows and columns end at 0. Row 15 is allowed, since the sofa
// is one row deep.
TEST_F(PlacedProductTest, ADragIsKeptInsideTheFloor) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);  // 3 columns wide
    creator->TestReselect(sofa);
    creator->StartMoving();
    const struct {
        int row, column, want_row, want_column;
    } cases[] = {{3, 20, 3, 13}, {-4, -2, 0, 0}, {15, 13, 15, 13}};
    for (const auto& c : cases) {
        creator->MoveSelectedTo(c.row, c.column);
        EXPECT_EQ(sofa->iRow, c.want_row);
        EXPECT_EQ(sofa->jCol, c.want_column);
        EXPECT_FALSE(sofa->CheckNodes());
    }
}

TEST_F(PlacedProductTest, TheConfirmRefusesATakenSpot) {
    OpenRoom();
    Place(1, kSofa, 5, 4);
    StructureSelector* garden = Place(2, kGarden, 9, 9);
    creator->TestReselect(garden);
    creator->StartMoving();
    // Cell 5, 5 is the middle of the sofa, so the garden starts to blink as soon as it gets there,
    // before anyone confirms.
    creator->MoveSelectedTo(5, 5);
    EXPECT_TRUE(garden->blinking);
    // Forgets the sounds of selecting and lifting, so the list compared below holds just what OK
    // played.
    sounds.clear();
    creator->OK();
    EXPECT_EQ(sounds, std::vector<int>{922007});
    EXPECT_TRUE(creator->isMoving) << "still carried";
    // One row further is free, and the carry goes on from the refused spot without being selected
    // again.
    creator->MoveSelectedTo(6, 5);
    EXPECT_FALSE(garden->blinking);
}

// What a room load does to the records: every copy comes back as a new record.
void Reload(TestManager& scene, const std::function<void(p_myRoom_product&)>& change) {
    // Copies the records and not just the pointers, so a product still holding its old record
    // can't see the change by accident.
    std::map<int, ProductRef> fresh;
    for (const auto& [uid, record] : scene.room_product_List) {
        auto copy = std::make_shared<p_myRoom_product>(*record);
        change(*copy);
        // A change to uid 0 stands for a record that the load no longer brings, so it is left out
        // of the new list.
        if (copy->product_uid != 0)
            fresh[copy->product_uid] = copy;
    }
    scene.room_product_List = fresh;
}

TEST_F(PlacedProductTest, EveryProductFollowsARoomLoad) {
    // In a record product_x is the column and product_y the row, so x 2 and y 12 must come out as
    // row 12, column 2. A product stays when its record is still on this floor; otherwise it has
    // to leave.
    const struct {
        std::function<void(p_myRoom_product&)> change;
        bool stays;
        int row, column;
        const char* name;
    } cases[] = {
        {[](p_myRoom_product&) {}, true, 9, 9, "unchanged"},
        {[](p_myRoom_product& r) { r.product_x = 2, r.product_y = 12; }, true, 12, 2, "moved elsewhere"},
        {[](p_myRoom_product& r) { r.is_location = 0; }, false, 0, 0, "stored"},
        {[](p_myRoom_product& r) { r.is_location = 2; }, false, 0, 0, "on another floor"},
        {[](p_myRoom_product& r) { r.product_uid = 0; }, false, 0, 0, "gone"},
    };
    for (const auto& c : cases) {
        // Each case opens a new room, because the one before may have moved or removed the oven.
        CloseRoom();
        OpenRoom();
        Place(1, kSofa, 5, 4);
        Place(2, kOven, 9, 9, 150);  // its bubble shows 10
        // Only the oven's record is changed; the sofa's is merely copied.
        Reload(*scene, [&c](p_myRoom_product& r) {
            if (r.product_uid == 2)
                c.change(r);
        });
        creator->TakeRecords();
        StructureSelector* oven = creator->Find(2);
        EXPECT_EQ(oven != nullptr, c.stays) << c.name;
        // The old cell may stay flagged only if the oven is still on row 9. Moved, stored or gone,
        // it must have given the cell back.
        EXPECT_EQ(grid->structureNodes[9][9], c.stays && c.row == 9) << c.name << ": the old cells";
        if (oven) {
            EXPECT_EQ(std::pair(oven->iRow, oven->jCol), std::pair(c.row, c.column)) << c.name;
            EXPECT_TRUE(grid->structureNodes[c.row][c.column]) << c.name;
            EXPECT_TRUE(oven->resourceBubble->activeSelf()) << c.name << ": what it gathered still shows";
        }
        ExpectFloorShowsRecords(c.name);
    }
}

}  // namespace

namespace {

using namespace myroom_test;

class FloorTest : public RoomFixture {};

TEST_F(FloorTest, AFloorTabShowsThatFloorsProductsAfterItsLoading) {
    OpenRoom();
    Place(1, kSofa, 5, 4);
    auto upstairs = std::make_shared<p_myRoom_product>(p_myRoom_product::NewCopy(kLamp, Now()));
    upstairs->product_uid = 2;
    upstairs->is_location = 2;
    upstairs->product_x = 10;
    upstairs->product_y = 10;
    // Put straight into the list and not placed, as its floor isn't the one on screen; it should
    // appear only once that floor's tab is pressed.
    scene->room_product_List[2] = upstairs;
    const struct {
        int tab;
        int floor;
        int shown_uid;
        const char* message;
    } cases[] = {{1, 1, 1, nullptr}, {2, 2, 2, "2MR_POPUP_MSG_26"}, {1, 1, 1, "1MR_POPUP_MSG_26"}};
    // The first press is on the tab of the floor already shown and brings no message; a real
    // change brings one that starts with the new floor's number.
    for (const auto& c : cases) {
        texts.clear();
        sounds.clear();
        scene->OnFloorButton(c.tab);
        // The products are swapped within 1.1 s of the press, and the message is looked for 0.6 s
        // later.
        RunSeconds(1.1);
        EXPECT_EQ(scene->floor, c.floor);
        ASSERT_EQ(creator->Products().size(), 1u) << "tab " << c.tab;
        EXPECT_EQ(creator->Products()[0]->data->product_uid, c.shown_uid);
        EXPECT_EQ(grid->structureNodes[5][4], c.floor == 1) << "the grid holds the floor shown";
        RunSeconds(0.6);
        EXPECT_EQ(texts, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(sounds.front(), 922001);
        // The exchange empties closePopup before the callback runs, so a popup is closed once and
        // the next case starts without one.
        if (closePopup)
            std::exchange(closePopup, nullptr)();
    }
}

// The floor tabs show which floor is on screen: the marker on its tab, its label in the chosen colour.
TEST_F(FloorTest, TheFloorTabsMarkTheFloorShown) {
    // The tabs have to be built before OpenRoom, so that they are in the scene when the room
    // starts.
    engine::GameObject* anchor =
        engine::GameObject::Create("AnchorCenter", engine::GameObject::Create("UI Root")->transform());
    engine::GameObject* panel = engine::GameObject::Create("floor_panel", anchor->transform());
    std::vector<engine::UILabel*> labels;
    for (int n = 1; n <= 3; ++n) {
        engine::GameObject* tab = engine::GameObject::Create(std::to_string(n), panel->transform());
        tab->AddComponent<engine::UIButton>();
        // Each tab gets its own height, 300, 180 and 60, so the marker's position tells which tab
        // it is on.
        tab->transform()->SetLocalPosition({-860.0f, 420.0f - 120.0f * static_cast<float>(n), 0.0f});
        labels.push_back(
            engine::GameObject::Create("Label", tab->transform())->AddComponent<engine::UILabel>());
    }
    engine::GameObject* marker = engine::GameObject::Create("selected_floor", panel->transform());
    OpenRoom();
    const engine::Color on{0.24f, 0.18f, 0.58f, 1.0f}, off{0.62f, 0.60f, 0.64f, 1.0f};
    // Going 1, 3, 2 covers a step up by two and a step back down; a floor already on screen is
    // checked without pressing its tab.
    for (int floor : {1, 3, 2}) {
        if (floor != scene->floor) {
            scene->OnFloorButton(floor);
            RunSeconds(1.1);
            ASSERT_EQ(scene->floor, floor);
        }
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(labels[static_cast<size_t>(n - 1)]->color(), n == floor ? on : off)
                << "floor " << floor << ", tab " << n;
        }
        EXPECT_EQ(marker->transform()->localPosition(),
                  engine::kit::Child(panel, std::to_string(floor))->transform()->localPosition())
            << "floor " << floor;
        RunSeconds(0.6);
        if (closePopup)
            std::exchange(closePopup, nullptr)();
    }
}

}  // namespace

namespace {

using namespace myroom_test;

class DetailPopupTest : public RoomFixture {};

TEST_F(DetailPopupTest, TheMenusInfoShowsTheProductAndItsLevels) {
    OpenRoom();
    // Gives the level rows both a plain comment and a text key, so the two ways of filling the
    // popup can be told apart below.
    for (r_myroom_product_level& level : scene->ref_myroom_product_level_data) {
        level.comment = rows::SharedText("[#color]" + std::to_string(level.product_level) + "[-] / an hour");
        level.comment_tk = rows::SharedText("GARDEN_LEVEL_" + std::to_string(level.product_level));
    }
    StructureSelector* garden = Place(1, kGarden, 8, 8);
    ASSERT_TRUE(garden->gameObject()->GetComponent<engine::UIButton>()->Click());
    ASSERT_TRUE(engine::kit::Child(creator->gameObject(), "ProductMenu/Info")
                    ->GetComponent<engine::UIButton>()
                    ->Click());
    StructureDetailInfo* detail = scene->resourceDetail.get();
    ASSERT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_TRUE(relay->pauseInput);
    EXPECT_EQ(detail->sizeTxt->text(), "1x1");
    EXPECT_EQ(detail->maxLvTitle->text(), "Lv");
    // An owned product shows its present level and the highest one, and the effect text goes by
    // that level's key.
    EXPECT_EQ(detail->maxLvTxt->text(), "1 / 2");
    EXPECT_EQ(detail->effectTxt->text(), "[dbe4fc]GARDEN_LEVEL_1");
    engine::UIButton* close =
        engine::kit::Child(detail->gameObject(), "btnObj")->GetComponent<engine::UIButton>();
    // The click that opened the popup could otherwise close it too, so the button does nothing at
    // first and works 0.3 s later.
    close->Click();
    EXPECT_TRUE(detail->gameObject()->activeSelf()) << "held off for a moment after it opened";
    RunSeconds(0.3);
    close->Click();
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    EXPECT_FALSE(relay->pauseInput);

    // Not owned: its highest level; an ordinary product: its size only.
    scene->OnDetailInfo(*scene->MasterRow(kGarden));
    EXPECT_EQ(detail->maxLvTitle->text(), "MAX_LEVEL");
    EXPECT_EQ(detail->maxLvTxt->text(), "2");
    // Here the plain comment is used: the [#color] mark becomes the colour ff835d and the slash a
    // line break, so "[#color]2[-] / an hour" ends up on two lines.
    EXPECT_EQ(detail->effectTxt->text(), "[dbe4fc][ff835d]2[-]\nan hour");
    // The sofa goes to a different popup, normalDetail, not to the one used for the garden.
    scene->OnDetailInfo(*scene->MasterRow(kSofa));
    EXPECT_TRUE(scene->normalDetail->gameObject()->activeSelf());
    EXPECT_EQ(scene->normalDetail->sizeTxt->text(), "3x1");
}

}  // namespace

namespace {

using namespace myroom_test;

class StorageGaguTest : public RoomFixture {};

// The answer is 1 for a floor, 2 for a wall and 0 for anything else. Rows that resemble a surface
// in just one of their two kind numbers give 0, and so does 12345, which is not among the rows
// added here.
TEST_F(StorageGaguTest, FloorAndWallProductsAreTheRoomsSurfaces) {
    OpenRoom();
    InitGameManager::Ins()->RefMyRoomProduct[51010302] = Product(51010302, 3, 14, 1, 1, 0);
    InitGameManager::Ins()->RefMyRoomProduct[51010303] = Product(51010303, 3, 15, 1, 1, 0);
    InitGameManager::Ins()->RefMyRoomProduct[51019913] = Product(51019913, 1, 13, 1, 1, 0);
    // Called after the new rows are in and before the first question about them.
    scene->CheckProductBuyCount();
    const struct {
        int id, kind;
    } cases[] = {{kFloor, 1}, {51010302, 2}, {51010303, 0}, {51019913, 0}, {kSofa, 0}, {12345, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(MyRoomDataManager::Ins()->CheckFloorWall(c.id), c.kind) << c.id;
}

TEST_F(StorageGaguTest, StoringSendsTheCopyAndAnUnknownCopySendsNothing) {
    OpenRoom();
    Place(1, kSofa, 5, 4);
    // Drops the requests made while opening the room and placing the sofa, so the list shows
    // storing alone.
    paths.clear();
    MyRoomDataManager::Ins()->StorageGagu(99, 0);
    // Nothing being sent can't be waited for, so half a second is run to give a wrong request time
    // to show up.
    RunSeconds(0.5);
    EXPECT_TRUE(paths.empty());
    MyRoomDataManager::Ins()->StorageGagu(1, 0);
    EXPECT_TRUE(StepUntil([&] { return !paths.empty(); }));
    EXPECT_EQ(paths, std::vector<std::string>{"api/MyRoom/SetPlayerMyRoomShopDataEX"});
}

}  // namespace
