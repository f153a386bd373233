// A theme laid out on the floor on screen: the copies it needs against those owned, the cells of the
// producing products that stay, and the path of an owned theme placed from storage.
#include <gtest/gtest.h>

#include <utility>

#include "social/myroom/characters/TestChar.h"
#include "social/myroom/windows/InventoryCtr.h"
#include "social/myroom/windows/InventoryItemScript.h"
#include "social/myroom/windows/MyRoomThemeBuyPopupCtr.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

constexpr int kTheme = 51090001;

// Each test builds its own theme: SetUp adds the theme's product row and empties the parts table,
// and the test then adds parts before opening the room.
class ThemeLayoutTest : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        InitGameManager* master = InitGameManager::Ins();
        master->RefMyRoomProduct[kTheme] = Product(kTheme, 5, 0, 1, 1, 0);
        // Puts the theme under the storage window's top tab 1, which the placement tests click to
        // find it as the only row.
        master->RefMyRoomProduct.at(kTheme).tab_number = 1;
        master->RefMyRoomProductTheme.clear();
    }
    // Appends one part; x is the column and y the row of its anchor cell. A product that the theme
    // holds twice needs two calls.
    void Part(int id, int x, int y, int rotate = 0) {
        r_myroom_product_theme part;
        part.theme_id = kTheme;
        part.product_id = id;
        part.product_x = x;
        part.product_y = y;
        part.is_rotate = rotate;
        InitGameManager::Ins()->RefMyRoomProductTheme.push_back(part);
    }
};

TEST_F(ThemeLayoutTest, ALackingCopyIsAddedNewAndEveryRowGetsOne) {
    Part(kSofa, 2, 12);
    Part(kSofa, 6, 12);
    OpenRoom();
    Own(1, kSofa, 0);
    // The check does more than answer: it fills the need and have counts and, when copies are
    // lacking, opens the purchase list. Two sofas needed against one owned gives false.
    EXPECT_FALSE(scene->CheckHaveProduct(kTheme));
    EXPECT_EQ(scene->themeNeedCount.at(kSofa), 2);
    EXPECT_EQ(scene->themeHaveCount.at(kSofa), 1);
    EXPECT_TRUE(scene->themeBuyPopup->gameObject()->activeSelf()) << "the purchase list opens";
    EXPECT_EQ(scene->themeBuyPopup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::BUYLIST);
    // Fills addList with one copy for each part. The owned sofa keeps its uid 1, and the lacking
    // one is added with uid 0, the mark of a copy that is not owned yet.
    scene->BuyThemeList(kTheme);
    ASSERT_EQ(scene->addList.size(), 2u);
    int fresh = 0;
    for (const p_myRoom_product& copy : scene->addList) {
        fresh += copy.product_uid == 0 ? 1 : 0;
        EXPECT_EQ(copy.is_location, scene->floor);
    }
    EXPECT_EQ(fresh, 1) << "one new copy for the one lacking";
}

TEST_F(ThemeLayoutTest, ARowOnAStayingProducersCellLeavesTheOwnedCopyInStorage) {
    Part(kSofa, 4, 10);
    OpenRoom();
    Own(1, kOven, 1, 4, 10);  // producing, 2 x 2: rows 10 and 9, columns 4 and 5
    Own(2, kSofa, 1, 8, 3);   // the floor's own sofa goes back
    // The oven is producing and keeps its cells, so the theme's sofa at column 4, row 10 has no
    // room and is left out, not moved elsewhere. The floor's sofa still goes back, which leaves
    // one entry in backList and none in addList.
    scene->BuyThemeList(kTheme);
    EXPECT_TRUE(scene->addList.empty()) << "applying it only clears the floor";
    ASSERT_EQ(scene->backList.size(), 1u);
    EXPECT_EQ(scene->backList[0].product_uid, 2);
    // The grid is indexed by row, then column. These are opposite corners of the oven's 2 x 2
    // footprint, which runs right and towards lower rows from its anchor.
    EXPECT_TRUE(scene->themeGrid[10][4] && scene->themeGrid[9][5]);
    // Ownership is counted without regard to free cells: one sofa needed and one owned is enough,
    // even though the sofa could not be laid out.
    EXPECT_TRUE(scene->CheckHaveProduct(kTheme)) << "owned whole: no purchase list";
    EXPECT_FALSE(scene->themeBuyPopup->gameObject()->activeSelf());
}

TEST_F(ThemeLayoutTest, TheFootprintTestFollowsTurnsAndSkipsSurfaces) {
    InitGameManager::Ins()->RefMyRoomProduct[51020120] = Product(51020120, 1, 2, 2, 3, 0);
    OpenRoom();
    scene->themeGrid.assign(16, std::vector<bool>(16, false));
    // The single taken cell is row 9, column 6. From column 4, row 10 the turned product reaches
    // column 6 and hits it, while the unturned one stops at column 5. The cases at column 6, row 9
    // anchor right on it, so a false there shows that the product's kind was skipped and not that
    // it missed the cell.
    scene->themeGrid[9][6] = true;
    const struct {
        int id, x, y, rotate;
        bool taken;
        const char* name;
    } cases[] = {
        {51020120, 4, 10, 1, true, "turned 2 x 3 covers rows 10 to 9, columns 4 to 6"},
        {51020120, 4, 10, 0, false, "unturned it covers columns 4 and 5 only"},
        {kRug, 6, 9, 0, false, "a rug takes no floor cell"},
        {kFloor, 6, 9, 0, false, "nor does the floor"},
        {kPoster, 6, 9, 0, false, "nor a wall decoration"},
        {kTheme, 6, 9, 0, false, "nor a theme"},
        {kSofa, 15, 9, 0, true, "a footprint past the grid's edge"},
    };
    for (const auto& c : cases) {
        p_myRoom_product copy;
        copy.product_id = c.id;
        copy.product_x = c.x;
        copy.product_y = c.y;
        copy.is_rotate = c.rotate;
        // True means taken. A sofa is three columns wide, so from column 15 it would reach 17 on a
        // grid that ends at 15; that has to count as taken before any cell outside the grid is
        // read.
        EXPECT_EQ(scene->CheckNodes(copy), c.taken) << c.name;
    }
}

TEST_F(ThemeLayoutTest, AnOwnedThemePlacedFromStorageIsAppliedAndStaysListed) {
    Part(kSofa, 2, 12);
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Use(&server);
    OpenRoom();
    // Added after the room is open, since opening loads the room's records from the server.
    Own(900, kTheme, 0);
    InventoryCtr* storage = scene->inventoryCtr.get();
    storage->gameObject()->SetActive(true);
    storage->OnClickTopTab(1);
    ASSERT_EQ(storage->productList.size(), 1u);
    InventoryItemScript* entry = storage->itemPool[0].get();
    paths.clear();
    entry->OnClickPlace();  // the dev server's room stores a sofa: the theme is owned whole
    ASSERT_NE(creator->selectedStructure.get(), nullptr);
    // Placing an ordinary product takes its uid out of this list; a theme's stays, so the theme
    // remains listed in storage.
    EXPECT_EQ(MyRoomDataManager::Ins()->haveStructureList[kTheme].size(), 1u) << "a theme's uid is only read";
    creator->MoveSelectedTo(14, 14);  // clear of the room's garden
    creator->OK();
    // Wait for the placing call first: the room may still be ready from before, and roomReady
    // alone could pass too early.
    ASSERT_TRUE(StepUntil([&] { return Count("api/MyRoom/LocateMyRoomProductsEX") >= 1; }));
    ASSERT_TRUE(StepUntil([&] { return scene->roomReady; }));
    EXPECT_EQ(Count("api/MyRoom/InventoryMyRoomProductEX"), 1);
    EXPECT_EQ(Count("api/MyRoom/SetPlayerMyRoomShopDataEX"), 0) << "a theme is not saved as a product";
}

// The placement of an owned theme put down from storage, on each road of its call: posted once, then
// the room read again, so the floor stands as the server holds it. Refused: the error is shown and the
// server placed nothing; lost or unreadable: the player is told, and the re-read shows the sofa where
// the server put it. The account is read again on every road but the refusal.
TEST_F(ThemeLayoutTest, AnOwnedThemesPlacementEndsOnWhatTheServerHoldsOnEachRoad) {
    constexpr const char* kLocate = "api/MyRoom/LocateMyRoomProductsEX";
    Part(kSofa, 2, 12);
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    for (const auto& r : kRoads) {
        CloseRoom();
        Use(&server);
        Fresh(server);
        Fault(server, "");
        OpenRoom();
        Own(900, kTheme, 0);
        InventoryCtr* storage = scene->inventoryCtr.get();
        storage->gameObject()->SetActive(true);
        storage->OnClickTopTab(1);
        ASSERT_EQ(storage->productList.size(), 1u) << r.name;
        storage->itemPool[0]->OnClickPlace();
        ASSERT_NE(creator->selectedStructure.get(), nullptr) << r.name;
        creator->MoveSelectedTo(14, 14);
        // Everything recorded while opening the room and picking the theme is dropped, so the
        // counts below belong to the placement alone.
        paths.clear();
        texts.clear();
        accountRefreshes = 0;
        // The fault names the locate call only and is set just before the theme is put down, so
        // the calls around it succeed on every road.
        Fault(server, r.road == Road::Refused      ? std::string("refuse.myroom_refused:") + kLocate
                      : r.road == Road::Lost       ? std::string("lose:") + kLocate
                      : r.road == Road::Unreadable ? std::string("garble:") + kLocate
                                                   : std::string());
        creator->OK();
        ASSERT_TRUE(StepUntil([&] { return Count(kLocate) >= 1 && scene->roomReady; })) << r.name;
        Step(3);
        EXPECT_EQ(Count(kLocate), 1) << r.name << ": posted once";
        // The search for the room read starts at the locate call, so an earlier read does not
        // count. If the call is missing, the search starts at the end and the check fails as well.
        const auto locate = std::find(paths.begin(), paths.end(), kLocate);
        EXPECT_NE(std::find(locate, paths.end(), "api/MyRoom/GetPlayerMyRoomShopDataEX"), paths.end())
            << r.name << ": the room is read again after it";
        EXPECT_EQ(Told("POPUP_ERROR"), r.road == Road::Refused) << r.name;
        EXPECT_EQ(Told("NETWORK_ERROR"), r.road == Road::Lost || r.road == Road::Unreadable) << r.name;
        EXPECT_EQ(accountRefreshes, r.road == Road::Refused ? 0 : 1)
            << r.name << ": a refusal changed nothing";
        ExpectFloorShowsRecords(r.name);
        // The sofa anchored at column 2, row 12 covers columns 2 to 4, so column 3 is its middle
        // cell. On the lost and unreadable roads the server has placed it although the answer
        // never arrived intact.
        EXPECT_EQ(static_cast<bool>(grid->structureNodes[12][3]), r.road != Road::Refused)
            << r.name << ": the theme's sofa stands where the server put it";
        // The member is emptied before the callback runs, so a callback that the call itself sets
        // would not be wiped out afterwards.
        if (closePopup)
            std::exchange(closePopup, nullptr)();
        EXPECT_FALSE(Relay::Paused()) << r.name << ": the room takes touches again";
    }
}

// The theme's furniture goes where it says, also where a character stood: the floor's characters
// take free cells again once the theme stands.
TEST_F(ThemeLayoutTest, TheFloorsCharactersStandOnFreeCellsOnceAThemeIsApplied) {
    Part(kSofa, 2, 12);  // rows 12, columns 2 to 4
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Use(&server);
    OpenRoom();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    // Leaves one unit on this floor, so the first character slot is certain to be the one under
    // test.
    manager->unit_list.clear();
    p_myRoom_unit unit;
    unit.unit_uid = 1;
    unit.unit_id = 111001;
    unit.myroom_lotate = scene->floor;
    manager->unit_list[1] = unit;
    scene->TestSetChar();
    TestChar* character = scene->_myRoomCharObj[0].get();
    ASSERT_TRUE(character->gameObject()->activeSelf());
    // Stopping its routines keeps the character from walking off the chosen cell. GetPos then
    // works out row and column from the new position, which the two assertions confirm.
    character->StopAllCoroutines();
    character->transform()->SetPosition(grid->nodes[12][3]);
    character->GetPos();
    ASSERT_EQ(character->row, 12);
    ASSERT_EQ(character->column, 3);
    Own(900, kTheme, 0);
    InventoryCtr* storage = scene->inventoryCtr.get();
    storage->gameObject()->SetActive(true);
    storage->OnClickTopTab(1);
    ASSERT_EQ(storage->productList.size(), 1u);
    storage->itemPool[0]->OnClickPlace();
    ASSERT_NE(creator->selectedStructure.get(), nullptr);
    creator->MoveSelectedTo(14, 14);
    creator->OK();
    ASSERT_TRUE(StepUntil([&] { return Count("api/MyRoom/LocateMyRoomProductsEX") >= 1; }));
    ASSERT_TRUE(StepUntil([&] { return scene->roomReady; }));
    // Proves that the sofa really took the character's former cell; without this the check below
    // could pass with nothing having moved.
    ASSERT_TRUE(grid->structureNodes[12][3]) << "the theme's sofa stands there";
    EXPECT_TRUE(character->gameObject()->activeSelf());
    // The test asks only that the character's current cell is free, not which cell it was given.
    EXPECT_FALSE(
        grid->structureNodes[static_cast<size_t>(character->row)][static_cast<size_t>(character->column)])
        << "the character stands on cell " << character->row << ", " << character->column;
}

}  // namespace
