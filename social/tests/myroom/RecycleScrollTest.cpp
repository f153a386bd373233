// The long lists' recycling: which pooled entries move and which rows they take as the list is
// dragged, glides and comes back.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/myroom/windows/ProductionCtr.h"
#include "social/myroom/windows/RecycleScroll.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

// Moves hold the entry and its vertical shift; fills hold the data index asked for, which may lie
// past the end of the list.
struct Recorded {
    std::vector<std::pair<int, float>> moves;
    std::vector<int> fills;
};

// Both callbacks keep a reference to the record, so it must outlive the scroll. Assigning an empty
// record to it between steps clears it without breaking that link. Twenty entries, two to a row of
// height 100, span 1000, which is the shift that carries a row from one end to the other.
RecycleScroll Make(int pool, int rows, Recorded& out) {
    return RecycleScroll(
        pool, rows, 100.0f, 1000.0f, [&out](int entry, float dy) { out.moves.emplace_back(entry, dy); },
        [&out](int d) { out.fills.push_back(d); });
}

// Rows of the grid count from 1, data from 0. Twenty-one items fill 10 rows and half of an
// eleventh. The forward step asks for index 21 although the last is 20, so the fill callback has
// to cope with an index that has no data.
TEST(RecycleScroll, StepsMoveTheRowThatLeftTheViewToTheOtherEnd) {
    Recorded out;
    RecycleScroll scroll = Make(20, 21, out);
    EXPECT_EQ(scroll.lastRow(), 11) << "21 rows, two a row";
    scroll.Forward();
    EXPECT_EQ(out.fills, (std::vector<int>{20, 21}))
        << "row 20 into entry 0, entry 1 for a row that is not there";
    EXPECT_EQ(out.moves, (std::vector<std::pair<int, float>>{{0, -1000.0f}, {1, -1000.0f}}));
    EXPECT_EQ(scroll.row(), 2);
    out = {};
    scroll.Back();
    EXPECT_EQ(out.fills, (std::vector<int>{0, 1}));
    EXPECT_EQ(out.moves, (std::vector<std::pair<int, float>>{{0, 1000.0f}, {1, 1000.0f}}));
    EXPECT_EQ(scroll.row(), 1);
}

// At row 1 the forward step comes with the list at 300, at row 2 at 400, and at row 3 a position
// of 420 is too little. The direction comes from the pointer against the press position: 160
// against 100 is up, 200 against 300 is down. After release the last direction stays in force
// while the list still moves.
TEST(RecycleScroll, ADragIsJudgedFromWhereThePressBeganAndAReleasedListGoesOnGliding) {
    Recorded out;
    RecycleScroll scroll = Make(20, 40, out);
    const struct {
        bool held;
        float pointer;
        bool dragging;
        float list;
        int row;
        const char* name;
    } frames[] = {
        {false, 0, false, 0, 1, "at rest"},
        {true, 100, false, 0, 1, "the press begins at 100"},
        {true, 150, true, 250, 1, "dragged up, not far enough yet (3 cells)"},
        {true, 160, true, 300, 2, "3 cells up: a forward step"},
        {false, 160, true, 400, 3, "released, gliding on: another step"},
        {false, 160, true, 420, 3, "not far enough for the next"},
        {false, 160, false, 420, 3, "at rest again"},
        {true, 300, false, 420, 3, "a new press at 300"},
        {true, 200, true, 450, 2, "dragged down: a back step"},
        {true, 190, true, 350, 1, "and another"},
        {true, 180, true, 340, 1, "never before the first row"},
    };
    for (const auto& f : frames) {
        scroll.Frame(f.held, f.pointer, f.dragging, f.list);
        EXPECT_EQ(scroll.row(), f.row) << f.name;
    }
}

using namespace myroom_test;

class ShopRecycleTest : public RoomFixture {};

TEST_F(ShopRecycleTest, TwentyOneProductsShowTwentyEntriesAndTheLastRowComesInEntryZero) {
    InitGameManager* master = InitGameManager::Ins();
    // The products are registered before the room and shop are set up, so that the shop's list can
    // include them.
    for (int i = 0; i < 21; ++i)
        master->RefMyRoomProduct[51070100 + i] = Product(51070100 + i, 1, 2, 1, 1, 0);
    OpenRoom();
    MyRoomShopManager* shop = scene->shopCtr.get();
    shop->gameObject()->SetActive(true);
    shop->InitSetting();
    ASSERT_GE(shop->productList.size(), 21u);
    int shown = 0;
    for (const auto& entry : shop->itemPool)
        shown += entry->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 20) << "never more entries than the pool";
    const int last = static_cast<int>(shop->productList.size()) - 1;
    // Entries are reused by index modulo 20, so with exactly 21 products the last one, index 20,
    // lands in entry 0. The list may be longer, hence the computed index.
    shop->SetSlotData(last);
    ProductionCtr* entry = shop->itemPool[static_cast<size_t>(last % 20)].get();
    EXPECT_EQ(entry->productionInformation->product_id, shop->productList.back().product_id);
    // One past the end has no product, so its entry must be switched off and not keep showing the
    // earlier one.
    shop->SetSlotData(last + 1);
    EXPECT_FALSE(shop->itemPool[static_cast<size_t>((last + 1) % 20)]->gameObject()->activeSelf());
}

}  // namespace
