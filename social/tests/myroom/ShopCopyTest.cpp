// A new copy from the shop: placed under the cursor with its previews, bought where it is put down,
// and counted as the player's only once the server accepted.
#include <gtest/gtest.h>

#include "social/myroom/windows/BuyPopUp.h"
#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/myroom/windows/tradePopUp.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

constexpr int kNewFloor = 51010399;
constexpr int kTheme = 51090001;
constexpr int kBoughtUid = 9001;  // the uid the server gives the bought copy

// Adds to the shop's master data a floor product and a theme of two parts, which the tests below
// place as previews.
class ShopCopyTest : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        auto* master = InitGameManager::Ins();
        master->RefMyRoomProduct[kNewFloor] = Product(kNewFloor, 3, 13, 1, 1, 0);
        master->RefMyRoomProduct[kTheme] = Product(kTheme, 5, 0, 1, 1, 0);
        // One struct serves for both parts, as the list stores copies: the garden goes in at x 2,
        // y 12, then only the id and x change, so the sofa gets x 6 and keeps y 12 and the theme
        // id.
        r_myroom_product_theme part;
        part.theme_id = kTheme;
        part.product_id = kGarden;
        part.product_x = 2;
        part.product_y = 12;
        // The assignment replaces the whole list, so the theme has exactly the two parts given
        // here.
        master->RefMyRoomProductTheme = {part};
        part.product_id = kSofa;
        part.product_x = 6;
        master->RefMyRoomProductTheme.push_back(part);
    }
    // Throws for an id that has no master row, so a wrong id ends the test at this call.
    const r_myroom_product& Row(int id) { return InitGameManager::Ins()->RefMyRoomProduct.at(id); }
    // Counts what stands on the floor, previews and the copy being placed included, whatever its
    // uid.
    int CountOf(int id) const {
        int n = 0;
        for (StructureSelector* s : creator->Products())
            n += s->data->product_id == id ? 1 : 0;
        return n;
    }
};

TEST_F(ShopCopyTest, AFloorIsPreviewedWhilePlacedAndTakenBackOnCancel) {
    OpenRoom();
    const int before = scene->floor_id;
    creator->CreateStructure(Row(kNewFloor));
    EXPECT_EQ(scene->floor_id, kNewFloor);
    // gaguBatch is 2 while a new copy is being placed and goes back to 0 when the placing ends.
    EXPECT_EQ(creator->gaguBatch, 2);
    // The floor is still being placed, so this request must be ignored.
    creator->CreateStructure(Row(kGarden));
    EXPECT_EQ(CountOf(kGarden), 0) << "one copy placed at a time";
    creator->CancelBtnFunc(nullptr);
    EXPECT_EQ(scene->floor_id, before);
    EXPECT_EQ(creator->gaguBatch, 0);
    EXPECT_EQ(creator->selectedStructure.get(), nullptr);
    EXPECT_TRUE(scene->shopCtr->gameObject()->activeSelf()) << "back to the shop the copy came from";
    EXPECT_TRUE(Relay::Paused()) << "which holds the room";
    // Cancelling leaves the pause on, because the open shop holds the room; closing the shop
    // releases it.
    scene->shopCtr->CloseWindow();
    EXPECT_FALSE(Relay::Paused());
}

TEST_F(ShopCopyTest, AThemeShowsItsProductsInPlaceOfTheFloorsOthersUntilCancelled) {
    OpenRoom();
    Place(1, kSofa, 5, 4);
    Place(2, kOven, 10, 4);  // producing: stays through the preview
    creator->CreateStructure(Row(kTheme));
    EXPECT_EQ(CountOf(kOven), 1);
    EXPECT_EQ(CountOf(kGarden), 1) << "the theme's products shown";
    // The count alone cannot tell the two sofas apart: it is 1 before and during the preview. The
    // failed lookup of uid 1 below shows that the floor's own sofa was swapped for the theme's.
    EXPECT_EQ(CountOf(kSofa), 1) << "the theme's sofa, the floor's own one gone";
    EXPECT_EQ(creator->Find(1), nullptr);
    // The garden part's cell, y first and then x: [12][2].
    EXPECT_FALSE(grid->structureNodes[12][2]) << "a preview takes no cells";
    EXPECT_TRUE(grid->structureNodes[10][4]);

    creator->CancelBtnFunc(nullptr);
    // The sofa must return under its old uid and take its cell again, so cancelling restores the
    // floor's own products as well as removing the preview.
    EXPECT_NE(creator->Find(1), nullptr) << "the floor as it was";
    EXPECT_EQ(CountOf(kGarden), 0);
    EXPECT_TRUE(grid->structureNodes[5][4]);
    EXPECT_FALSE(Relay::Paused());
}

using ShopCopyBuyTest = WithServer<ShopCopyTest>;

TEST_F(ShopCopyBuyTest, ACopyPutDownCountsOnlyOnceTheServerSoldIt) {
    const struct {
        const char* scenario;
        // False takes the server away after the room has loaded, so the purchase is the request
        // that gets no answer.
        bool reach;
        bool bought;
        const char* name;
    } cases[] = {{"myroom_bought", true, true, "accepted"},
                 {"", false, false, "lost"},
                 {"myroom_unreadable", true, false, "unreadable"}};
    for (const auto& c : cases) {
        // Each case closes the room and starts from a fresh server, so a garden bought in one is
        // not there in the next.
        CloseRoom();
        Use(server.get());
        Fresh(*server);
        OpenRoom();
        // Set only once the room is open, so that loading it is not affected.
        Scenario(*server, c.scenario);
        if (!c.reach)
            Use(nullptr);
        // Forgets the requests made while loading; the counts below cover the purchase alone.
        paths.clear();
        const size_t records = scene->room_product_List.size();
        creator->CreateStructure(Row(kGarden));
        StructureSelector* copy = creator->selectedStructure.get();
        ASSERT_NE(copy, nullptr) << c.name;
        creator->MoveSelectedTo(14, 14);
        creator->OK();
        BuyPopUp* popup = scene->buyPopUp.get();
        ASSERT_TRUE(popup->gameObject()->activeSelf()) << c.name << ": the buy popup in its placement form";
        EXPECT_EQ(popup->placedStructure.get(), copy) << c.name;
        // This press, the next one and the OK after them must lead to a single post.
        popup->Buy();
        popup->Buy();  // a second press while the purchase is on its way
        creator->OK();
        EXPECT_TRUE(Relay::Paused()) << c.name;
        // Waits in two stages: first for the request to go out, which is counted even with no
        // server to reach, then for gaguBatch to fall to 0, which happens whether the purchase
        // succeeded or failed.
        ASSERT_TRUE(StepUntil([&] { return Count("api/MyRoom/SetPlayerMyRoomShopDataEX") >= 1; })) << c.name;
        ASSERT_TRUE(StepUntil([&] { return creator->gaguBatch == 0; })) << c.name << ": the purchase ended";
        Step(5);
        EXPECT_EQ(Count("api/MyRoom/SetPlayerMyRoomShopDataEX"), 1) << c.name << ": posted once";
        // The notice of a purchase, or the message of one refused, then the shop over the room.
        tradePopUp* notice = scene->tradePopUpCtr.get();
        EXPECT_EQ(notice->gameObject()->activeSelf(), c.bought) << c.name;
        if (c.bought) {
            notice->OffPopUp();
        } else if (closePopup) {
            // The callback is emptied before it runs, so a stale one cannot be called in the next
            // case and one set during the call is kept.
            std::exchange(closePopup, nullptr)();
        }
        EXPECT_TRUE(scene->shopCtr->gameObject()->activeSelf()) << c.name;
        scene->shopCtr->CloseWindow();
        EXPECT_FALSE(Relay::Paused()) << c.name;
        EXPECT_EQ(creator->gaguBatch, 0) << c.name;
        if (c.bought) {
            // The copy had uid 0 until the sale. Finding the same object under the server's uid
            // shows that it was renumbered in place, not replaced by a second copy.
            StructureSelector* placed = creator->Find(kBoughtUid);
            ASSERT_NE(placed, nullptr) << c.name;
            EXPECT_EQ(placed, copy) << c.name << ": the copy put down became the bought one";
            EXPECT_EQ(placed->data->is_location, scene->floor) << c.name;
            EXPECT_TRUE(grid->structureNodes[14][14]) << c.name << ": its cell taken";
        } else {
            EXPECT_EQ(CountOf(kGarden), 1)
                << c.name << ": the copy left the floor, the room's own garden stays";
            // Uid 0 marks a copy the server has not sold, so none may remain after a failed
            // purchase.
            for (StructureSelector* s : creator->Products())
                EXPECT_NE(s->data->product_uid, 0) << c.name;
            EXPECT_EQ(scene->room_product_List.size(), records) << c.name;
            EXPECT_FALSE(grid->structureNodes[14][14]) << c.name;
        }
    }
}

// A new product's Storage button buys it straight into storage: one purchase goes out, the preview leaves
// the floor, and the trade notice follows the server's answer.
TEST_F(ShopCopyBuyTest, ANewProductsStorageButtonBuysItIntoStorage) {
    CloseRoom();
    Use(server.get());
    Fresh(*server);
    OpenRoom();
    Scenario(*server, "myroom_bought");
    paths.clear();
    creator->CreateStructure(Row(kGarden));
    ASSERT_NE(creator->selectedStructure.get(), nullptr);
    // Neither OK nor the buy popup is involved here: the button itself sends the purchase.
    creator->StorageBtn();
    ASSERT_TRUE(StepUntil([&] { return Count("api/MyRoom/SetPlayerMyRoomShopDataEX") >= 1; }));
    EXPECT_TRUE(StepUntil([&] { return scene->tradePopUpCtr->gameObject()->activeSelf(); }))
        << "the purchase's notice";
    Step(5);
    EXPECT_EQ(Count("api/MyRoom/SetPlayerMyRoomShopDataEX"), 1) << "posted once";
    // The floor may still hold the room's own products, which have real uids, so the loop looks
    // for a leftover uid 0 instead of an empty floor.
    for (StructureSelector* placed : creator->Products())
        EXPECT_NE(placed->data->product_uid, 0) << "the preview left the floor";
    EXPECT_EQ(creator->gaguBatch, 0);
}

}  // namespace
