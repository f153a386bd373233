/*
 * Checks how a placed product is drawn and how characters sit at it. The fixture adds product rows
 * with seat counts, and the tests then place products and read their main pieces from testList,
 * their seat pieces from subList and their plates from foodList. Names, local positions, mirroring
 * and draw orders are compared with fixed values. Seats are handed out in turn by getLocalPos,
 * which also shows the plate, until CloseFood or ClearUsed takes that back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "social/myroom/scene/MyRoomObjectPool.h"
#include "social/myroom/scene/MyRoomProductImageCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

constexpr int kSofaMain = 51020201;  // the sofa's table row
constexpr int kSofaSeat = 51020110;  // the sofa's seat row
constexpr int kDiner = 51010208;     // a producing table with one plate
constexpr int kDinerMain = 51010202;
constexpr int kDinerSeat = 51010103;
constexpr int kMill = 51010209;   // always three pieces
constexpr int kChair = 51010102;  // one seat
constexpr int kBench = 51030208;  // two seats, from its main pieces

class PiecesAndSeatsTest : public RoomFixture {
  protected:
    // The base SetUp runs first, since this changes rows such as the sofa's and the oven's that
    // are expected to be there. All of it is done before a test opens its room. In these rows
    // mition_count is the number of seats.
    void SetUp() override {
        RoomFixture::SetUp();
        auto& rows = InitGameManager::Ins()->RefMyRoomProduct;
        rows[kSofa].mition_count = 2;
        rows[kSofaMain] = Product(kSofaMain, 1, 2, 2, 1, 0);
        rows[kSofaSeat] = Product(kSofaSeat, 1, 2, 1, 1, 0);
        rows[kDiner] = Product(kDiner, 1, 1, 2, 1, 1);
        rows[kDiner].mition_count = 1;
        rows[kDinerMain] = Product(kDinerMain, 1, 1, 2, 1, 0);
        rows[kDinerSeat] = Product(kDinerSeat, 1, 2, 1, 1, 0);
        rows[kMill] = Product(kMill, 1, 1, 2, 2, 1);
        rows[kChair] = Product(kChair, 1, 2, 1, 1, 0);
        rows[kChair].mition_count = 1;
        rows[kBench] = Product(kBench, 1, 2, 2, 1, 0);
        rows[kBench].mition_count = 2;
        rows[kOven].mition_count = 1;
        // The diner and the mill get a level row as well, at level 1.
        InitGameManager::Ins()->RefMyRoomProductLevel.push_back(Level(kDiner, 1, 60, 5, 10, 50, 30));
        InitGameManager::Ins()->RefMyRoomProductLevel.push_back(Level(kMill, 1, 60, 5, 10, 50, 30));
    }

    // Local positions are measured from the product, so the expected numbers don't depend on the
    // cell it was placed on.
    static std::vector<engine::Vector3> Positions(
        const std::vector<engine::Ref<MyRoomProductImageCtr>>& list) {
        std::vector<engine::Vector3> out;
        for (const auto& piece : list)
            out.push_back(piece->transform()->localPosition());
        return out;
    }
    static std::vector<std::string> Pictures(const std::vector<engine::Ref<MyRoomProductImageCtr>>& list) {
        std::vector<std::string> out;
        for (const auto& piece : list)
            out.push_back(piece->imageName);
        return out;
    }
    // Starts from 0, so an empty list gives 0, and so would pieces that all have negative orders.
    static int Highest(const std::vector<engine::Ref<MyRoomProductImageCtr>>& list) {
        int best = 0;
        for (const auto& piece : list)
            best = std::max(best, piece->sortingOrder);
        return best;
    }
    static bool Shown(const engine::Ref<MyRoomProductImageCtr>& piece) {
        return piece->gameObject()->activeSelf();
    }
};

// Compares x and y to within 0.01 and ignores z, which pieces use for depth and which would
// otherwise fail the match.
MATCHER_P2(At, x, y, "") {
    return std::fabs(arg.x - x) < 0.01f && std::fabs(arg.y - y) < 0.01f;
}

// The four pieces of a 2 x 2 product stand 127 apart, from -64 to 317, and go down from -64 to
// -128 and up again. A picture's name is made of the product's id, the piece's number and the
// level, so 51010201_2_1 is piece 2 at level 1.
TEST_F(PiecesAndSeatsTest, PlainProductsStepDownToTheirBendAndUpAgain) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 5, 4);  // 2 x 2, producing
    ASSERT_NE(oven, nullptr);
    EXPECT_THAT(Positions(oven->testList),
                testing::ElementsAre(At(-64, -64), At(63, -128), At(190, -128), At(317, -64)));
    EXPECT_EQ(Pictures(oven->testList),
              (std::vector<std::string>{"51010201_0_1", "51010201_1_1", "51010201_2_1", "51010201_3_1"}));
    EXPECT_EQ(oven->testList[0]->atlas, 0) << "atlas 1 of the list, counted from 1";

    // Turning leaves the places as they are: the pictures are dealt out in reverse and mirrored by
    // a scale of -1, so the leftmost place now shows picture 3.
    StructureSelector* turned = Place(2, kOven, 10, 4, 0, 1);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(Pictures(turned->testList),
              (std::vector<std::string>{"51010201_3_1", "51010201_2_1", "51010201_1_1", "51010201_0_1"}));
    EXPECT_THAT(turned->testList[0]->transform()->localPosition(), At(-64, -64));
    EXPECT_EQ(turned->testList[0]->transform()->localScale().x, -1.0f);

    // By its extents alone it would get four, like the 2 x 2 oven above.
    EXPECT_EQ(Place(3, kMill, 5, 10)->testList.size(), 3u) << "the mill has three pieces whatever its size";
}

TEST_F(PiecesAndSeatsTest, TurningMirrorsThePiecesAndALevelUpRedrawsThem) {
    OpenRoom();
    StructureSelector* oven = Place(1, kOven, 5, 4);
    ASSERT_NE(oven, nullptr);
    // Two turns must cancel out, in the record as well as in the picture order and the mirroring.
    oven->Reverse();
    EXPECT_EQ(oven->data->is_rotate, 1);
    EXPECT_EQ(oven->testList.front()->imageName, "51010201_3_1");
    EXPECT_EQ(oven->testList.front()->transform()->localScale().x, -1.0f);
    oven->Reverse();
    EXPECT_EQ(oven->testList.front()->imageName, "51010201_0_1");
    EXPECT_EQ(oven->testList.front()->transform()->localScale().x, 1.0f);

    // A level-up changes the last number of the names and leaves the order of the pieces alone.
    oven->LevelUp();
    EXPECT_EQ(Pictures(oven->testList),
              (std::vector<std::string>{"51010201_0_2", "51010201_1_2", "51010201_2_2", "51010201_3_2"}));
}

// The sofa's own id appears in none of the names: the table is drawn from one row and the seats
// from another. The second seat pair is the first one shifted by (192, 96), as in 32 + 192 = 224
// and -32 + 96 = 64.
TEST_F(PiecesAndSeatsTest, TheSofaDrawsItsTableAndTwoSeatPairs) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(Pictures(sofa->testList), (std::vector<std::string>{"51020201_0", "51020201_1", "51020201_2"}));
    EXPECT_EQ(Pictures(sofa->subList),
              (std::vector<std::string>{"51020110_0", "51020110_1", "51020110_0", "51020110_1"}));
    EXPECT_THAT(Positions(sofa->subList),
                testing::ElementsAre(At(32, -32), At(159, -32), At(224, 64), At(351, 64)));
    ASSERT_EQ(sofa->foodList.size(), 2u);
    // The plates exist from the start, one for each seat, but stay hidden until somebody sits
    // down.
    EXPECT_FALSE(Shown(sofa->foodList[0]));
    EXPECT_FALSE(Shown(sofa->foodList[1]));
}

TEST_F(PiecesAndSeatsTest, PiecesTakeTheOrderOfTheirCellOrTheRaisedOrders) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);
    ASSERT_NE(sofa, nullptr);
    MyRoomProductImageCtr* piece = sofa->testList[0].get();
    // The piece is moved by hand to the cell of node 3, 5; its order is then 41 - 3 - 5 = 33.
    piece->transform()->SetPosition(grid->nodes[3][5] - engine::Vector3{0.0f, 64.0f, 0.0f});
    piece->SetPos();
    EXPECT_EQ(piece->sortingOrder, 33);
    EXPECT_NEAR(piece->transform()->localPosition().z, 0.053f, 1e-5f);

    // Setting the flag draws nothing by itself; SortImages applies it. The cell no longer counts
    // then, and the table stays one above the seats.
    sofa->raised = true;
    sofa->SortImages();
    for (const auto& main : sofa->testList)
        EXPECT_EQ(main->sortingOrder, 303);
    for (const auto& sub : sofa->subList)
        EXPECT_EQ(sub->sortingOrder, 302);
}

TEST_F(PiecesAndSeatsTest, TwoCharactersTakeTheSofasSeatsAndPlatesInTurn) {
    OpenRoom();
    StructureSelector* sofa = Place(1, kSofa, 5, 4);
    ASSERT_NE(sofa, nullptr);
    // GetProductOrder tells which seat is next without taking it; getLocalPos is the call that
    // takes it and brings out its plate.
    EXPECT_EQ(sofa->GetProductOrder(), 0);
    EXPECT_THAT(sofa->getLocalPos(1), At(36, -8));
    ASSERT_TRUE(Shown(sofa->foodList[0]));
    EXPECT_EQ(sofa->foodList[0]->imageName, "Chicken_1");
    EXPECT_THAT(sofa->foodList[0]->transform()->localPosition(), At(190, 30));

    EXPECT_EQ(sofa->GetProductOrder(), 1);
    EXPECT_THAT(sofa->getLocalPos(2), At(120, 32));
    ASSERT_TRUE(Shown(sofa->foodList[1]));
    EXPECT_EQ(sofa->foodList[1]->imageName, "Steak_1");
    EXPECT_THAT(sofa->foodList[1]->transform()->localPosition(), At(380, 130));

    EXPECT_EQ(sofa->GetProductOrder(), -1) << "both seats taken";
    // With no seat left the answer is (0, 0), and the two taken seats stay as they were.
    EXPECT_THAT(sofa->getLocalPos(1), At(0, 0));
    EXPECT_EQ(sofa->usedProduct, (std::array<bool, 2>{true, true}));

    sofa->CloseFood(1);
    EXPECT_FALSE(Shown(sofa->foodList[1]));
    EXPECT_TRUE(Shown(sofa->foodList[0]));
    // Frees both seats at once and hides the plate that CloseFood had left standing.
    sofa->ClearUsed();
    EXPECT_EQ(sofa->GetProductOrder(), 0);
    EXPECT_FALSE(Shown(sofa->foodList[0]));
}

TEST_F(PiecesAndSeatsTest, SeatsByProductFacingPersonalityAndSlot) {
    OpenRoom();
    // Personality 3 is the quiet character, who sits elsewhere at the oven. The places are
    // relative to the product, so the cases can share one anchor although earlier products are
    // still there.
    const struct {
        int product;
        int rotate;
        int personality;
        int takenBefore;  // seats already taken
        float x, y;
        const char* name;
    } cases[] = {
        {kChair, 0, 1, 0, 0, -16, "a chair"},
        {kOven, 0, 1, 0, 236, -17, "the oven"},
        {kOven, 1, 1, 0, 276, -17, "the oven turned"},
        {kOven, 0, 3, 0, 90, -60, "the oven, a quiet character"},
        {kOven, 1, 3, 0, 420, -60, "the oven turned, a quiet character"},
        {kDiner, 1, 3, 0, 128, 42, "the diner turned"},
        {kMill, 1, 1, 0, 128, 6, "the mill turned"},
        {kBench, 0, 1, 1, 80, 23, "the bench's second seat"},
        {kBench, 1, 1, 1, 80, -56, "the bench's second seat turned"},
        {kSofa, 1, 1, 1, 175, 0, "the sofa's second seat turned"},
        {kGarden, 0, 1, 0, 0, 0, "a product without seats"},
    };
    int uid = 1;
    for (const auto& c : cases) {
        StructureSelector* product = Place(uid++, c.product, 12, 2, 0, c.rotate);
        ASSERT_NE(product, nullptr) << c.name;
        // Makes sure there is a seat left after those taken before. The garden gets at least one
        // too, so its (0, 0) doesn't come from a seat count of zero.
        product->productData->mition_count = std::max(product->productData->mition_count, c.takenBefore + 1);
        for (int i = 0; i < c.takenBefore; ++i)
            product->getLocalPos(1);
        EXPECT_THAT(product->getLocalPos(c.personality), At(c.x, c.y)) << c.name;
    }
}

TEST_F(PiecesAndSeatsTest, AQuietCharacterAtTheTurnedDinerEatsRiceHigherUp) {
    OpenRoom();
    StructureSelector* diner = Place(1, kDiner, 5, 4, 0, 1);
    ASSERT_NE(diner, nullptr);
    diner->getLocalPos(3);
    ASSERT_EQ(diner->foodList.size(), 1u);
    EXPECT_EQ(diner->foodList[0]->imageName, "rice");
    EXPECT_THAT(diner->foodList[0]->transform()->localPosition(), At(175, 225));
    EXPECT_EQ(diner->foodList[0]->transform()->localScale().x, -1.0f);
    // The plate has to lie above the table's highest piece or it would be hidden by it.
    EXPECT_EQ(diner->foodList[0]->sortingOrder, Highest(diner->testList) + 1);
}

TEST_F(PiecesAndSeatsTest, ASeatedCharactersDrawOrder) {
    OpenRoom();
    StructureSelector* chair = Place(1, kChair, 5, 4);
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->GetDepth(0), Highest(chair->testList) + 1) << "one seat: above the highest piece";

    StructureSelector* table = Place(2, kGarden, 8, 8);
    ASSERT_NE(table, nullptr);
    table->productData->mition_count = 2;
    // Main pieces drawn at 20, 21 and 22: the second seat goes one above the first, or one below when turned.
    std::vector<engine::Ref<MyRoomProductImageCtr>> pieces;
    for (int order : {20, 21, 22}) {
        auto* piece = engine::GameObject::Create("Piece")->AddComponent<MyRoomProductImageCtr>();
        piece->sortingOrder = order;
        pieces.push_back(piece);
    }
    // Hand-made pieces replace the garden's own, so the highest order is known to be 22 and the
    // first seat comes to 23.
    table->testList = pieces;
    EXPECT_EQ(table->GetDepth(0), 23);
    EXPECT_EQ(table->GetDepth(1), 24);
    // Written into the record and not done through Reverse, which would also change the pieces
    // whose orders the test relies on.
    table->data->is_rotate = 1;
    EXPECT_EQ(table->GetDepth(0), 23);
    EXPECT_EQ(table->GetDepth(1), 22);
}

}  // namespace
