// The storage window's list and stacks, the sale of stored copies on every road through its popup,
// and the theme purchase: what it asks the server for and what it changes on each road.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/windows/InventoryCtr.h"
#include "social/myroom/windows/InventoryItemScript.h"
#include "social/myroom/windows/MyRoomThemeBuyPopupCtr.h"
#include "social/myroom/windows/MyRoomThemeDetailPopupCtr.h"
#include "social/myroom/windows/PF_MyRoomThemeItemCtr.h"
#include "social/myroom/windows/SellPopUp.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

// The product id of the theme that ThemeBuyTest::SetUp adds to the product table; the theme's
// parts point back to it through theme_id, so the two must stay equal.
constexpr int kTheme = 51090001;
constexpr int kStoredSofa = 103;  // the dev server's room keeps one sofa in storage
constexpr int kLuna = 710104;

// Fixture for the storage window. Both helpers look the window up through the scene on each call,
// because the looping tests close and reopen the room and a pointer kept from an earlier round
// would belong to the old one.
class StorageTest : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        // The base SetUp has to run first, since this only rewrites rows already in the table. A
        // row added later, such as the theme in ThemeBuyTest, does not get this tab number.
        for (auto& [id, row] : InitGameManager::Ins()->RefMyRoomProduct)
            row.tab_number = 11;
    }
    InventoryCtr* Storage() { return scene->inventoryCtr.get(); }
    // Searches the window's pool for the row that shows a product. Pooled rows outlive a refresh,
    // so an inactive one is skipped even if it still carries a productInfo. Null means the product
    // is not listed, which the sale test uses as its check that a sold copy has gone.
    InventoryItemScript* Entry(int id) {
        for (const auto& entry : Storage()->itemPool) {
            if (entry->gameObject()->activeSelf() && entry->productInfo &&
                entry->productInfo->product_id == id)
                return entry.get();
        }
        return nullptr;
    }
};

TEST_F(StorageTest, AProductIsListedOnceWithItsStoredCountAndThePlaceTakesTheLastStored) {
    OpenRoom();
    // The arguments are uid, product and location, with 0 for stored. Sofa 1 stands on the floor
    // and sofa 2 is stored, so the sofa row counts 1; lamps 3, 4 and 5 are all stored, so the lamp
    // row counts 3.
    Own(1, kSofa, 1);
    Own(2, kSofa, 0);
    Own(3, kLamp, 0);
    Own(4, kLamp, 0);
    Own(5, kLamp, 0);
    Storage()->gameObject()->SetActive(true);
    ASSERT_TRUE(Storage()->isOpened);
    ASSERT_EQ(Storage()->productList.size(), 2u) << "one row a product";
    EXPECT_EQ(Entry(kSofa)->countTxt->text(), "MYROOM_HAVE_COUNT : 1") << "the placed copy is not counted";
    EXPECT_EQ(Entry(kLamp)->countTxt->text(), "MYROOM_HAVE_COUNT : 3");
    Entry(kLamp)->OnClickPlace();
    EXPECT_EQ(creator->placingUid, 5) << "the copy stored last goes first";
    // Starting a placement takes the uid out of the stored list, 3 down to 2, so the same copy
    // cannot be picked twice; the cancel below has to put it back.
    EXPECT_EQ(MyRoomDataManager::Ins()->haveStructureList[kLamp].size(), 2u);
    EXPECT_FALSE(Storage()->gameObject()->activeSelf()) << "the window steps aside for the placement";
    creator->CancelBtnFunc(nullptr);
    EXPECT_TRUE(Storage()->gameObject()->activeSelf()) << "a cancelled placement brings it back";
    EXPECT_EQ(MyRoomDataManager::Ins()->haveStructureList[kLamp].size(), 3u);
    // The room's own record must still say stored after the cancel, or the copy would be in the
    // stored list and on the floor at once.
    EXPECT_EQ(scene->room_product_List.at(5)->is_location, 0);
    Storage()->StorageItem(0, kLamp);
    EXPECT_EQ(MyRoomDataManager::Ins()->haveStructureList[kLamp].size(), 3u) << "uid 0 is no copy";
}

TEST_F(StorageTest, EachTopTabShowsItsSubTabRow) {
    OpenRoom();
    Storage()->gameObject()->SetActive(true);
    ASSERT_TRUE(Storage()->isOpened);
    // Expected captions go through the same translator as the window's, so the comparison does not
    // depend on the wording of the texts.
    const std::string kind2 = TextTranslator::GetText("MYROOM_TYPE11");
    const std::string kind3 = TextTranslator::GetText("MYROOM_TYPE16");
    const struct {
        int from, to;
        bool row, tabs, marker;
        // Held by reference: kind2 and kind3 are declared before the table and outlive it.
        const std::string& caption;
        const char* name;
    } cases[] = {
        {0, 2, true, true, true, kind2, "the first kind tab"},
        {0, 3, true, true, true, kind3, "the second kind tab"},
        {2, 4, true, true, true, kind2, "tab 4 leaves the kind row as it stood"},
        {0, 4, true, false, true, kind2, "tab 4 after tab 0: the row's tabs stay hidden"},
        {2, 1, false, false, false, kind2, "the theme tab hides the row"},
        {3, 5, true, false, false, kind3, "the empty tab hides the sub-tabs"},
        {2, 0, false, false, false, kind2, "back to the first tab"},
    };
    for (const auto& c : cases) {
        // The first click sets the state the second one starts from, which matters for tab 4:
        // after tab 2 the sub-tabs stay visible, after tab 0 they stay hidden. The window is not
        // reopened between cases, so their order counts too: the caption expected after 0 then 4
        // matches the one the case before it left.
        Storage()->OnClickTopTab(c.from);
        Storage()->OnClickTopTab(c.to);
        EXPECT_EQ(Storage()->bottomTabObj->activeSelf(), c.row) << c.name;
        for (engine::GameObject* tab : Storage()->bottomTab)
            EXPECT_EQ(tab->activeSelf(), c.tabs) << c.name;
        EXPECT_EQ(Storage()->selectedBottomTab->activeSelf(), c.marker) << c.name;
        EXPECT_EQ(Storage()->bottomTxt[0]->text(), c.caption) << c.name;
        // Checked for hidden markers as well, so a marker that comes back later does not appear
        // under a sub-tab picked earlier.
        EXPECT_EQ(Storage()->selectedBottomTab->transform()->localPosition(),
                  Storage()->bottomTab[0]->transform()->localPosition())
            << c.name << ": the sub-tab marker starts on the first";
    }
}

using SaleTest = WithServer<StorageTest>;

// Runs one sale for each road in kRoads, from a freshly opened room each time. The popup is tapped
// up to three times, and whatever the answer, exactly one request may go out and the popup must
// close.
TEST_F(SaleTest, AStoredCopyIsSoldOnlyOnTheServersWordAndNeverTwice) {
    constexpr const char* kPath = "api/MyRoom/ProductSellEX";
    for (const auto& r : kRoads) {
        CloseRoom();
        Use(server.get());
        Fresh(*server);
        Fault(*server, "");
        OpenRoom();
        // Armed only after the room is open, so that opening runs against a server without a fault
        // and the fault meets the sale.
        Arm(*server, r.road, kPath);
        // Cleared after opening, so the counts below cover the sale and what follows it. Otherwise
        // a room read made while opening could pass for the read expected after a lost answer.
        paths.clear();
        texts.clear();
        ASSERT_EQ(scene->room_product_List.count(kStoredSofa), 1u) << r.name;
        Storage()->gameObject()->SetActive(true);
        InventoryItemScript* sofa = Entry(kSofa);
        ASSERT_NE(sofa, nullptr) << r.name;
        sofa->OnClickSell();
        SellPopUp* popup = scene->sellPopUp.get();
        ASSERT_TRUE(popup->gameObject()->activeSelf()) << r.name;
        EXPECT_EQ(popup->productPrice->text(), "300") << r.name;
        popup->OnClickSell();
        popup->OnClickSell();  // a second tap at once
        RunSeconds(0.3);       // past the input delay
        // The tap above falls inside the input delay, while this one comes after it, so only the
        // sale in progress can hold it back. It is conditional because the answer may already have
        // arrived within the 0.3 seconds, and then there is no running sale to tap into.
        if (scene->selling)
            popup->OnClickSell();  // the sale still on its way
        ASSERT_TRUE(StepUntil([&] { return !scene->selling; })) << r.name;
        // A few more frames let a wrongly sent second request finish and reach the count, and let
        // the window's list catch up.
        Step(5);
        EXPECT_EQ(Count(kPath), 1) << r.name << ": sent once";
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << r.name << ": the answer closes the popup";
        // An accepted sale removes the copy from the room's records, takes its row off the list
        // and shows one reward, whose 300 equals the price the popup displayed.
        if (r.road == Road::Accepted) {
            EXPECT_EQ(scene->room_product_List.count(kStoredSofa), 0u);
            ASSERT_EQ(rewards.size(), 1u) << r.name;
            EXPECT_EQ(rewards[0], (std::vector<std::pair<int, int>>{{kLuna, 300}})) << r.name;
            EXPECT_EQ(Entry(kSofa), nullptr) << r.name << ": the storage list follows";
        } else {
            EXPECT_TRUE(rewards.empty()) << r.name;
            ASSERT_FALSE(texts.empty()) << r.name;
        }
        // After a refusal the copy must remain in both places that hold it, the room's records and
        // the stored list, so the player can still place or sell it.
        if (r.road == Road::Refused) {
            EXPECT_EQ(texts.back(), "POPUP_ERROR") << r.name << ": the server's reason";
            EXPECT_EQ(scene->room_product_List.count(kStoredSofa), 1u);
            EXPECT_EQ(MyRoomDataManager::Ins()->haveStructureList[kSofa].size(), 1u) << r.name;
        }
        // Without a readable answer the client cannot tell whether the sale went through, so the
        // test does not demand either outcome. It takes the count from the records read again, 0
        // or 1, and requires the window and the stored list to agree with it: with 0 there is no
        // row and an empty list.
        if (r.road == Road::Lost || r.road == Road::Unreadable) {
            EXPECT_EQ(texts.back(), "NETWORK_ERROR") << r.name << ": the player is told";
            EXPECT_GE(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), 1) << r.name << ": read again";
            // The storage window lists what the room read again holds.
            const size_t stored = scene->room_product_List.count(kStoredSofa);
            EXPECT_EQ(Entry(kSofa) != nullptr, stored == 1u) << r.name;
            EXPECT_EQ(MyRoomDataManager::Ins()->haveStructureList[kSofa].size(), stored) << r.name;
        }
        // Drops the message's pending close callback without running it, so it cannot act on a
        // room that the next round has already closed.
        closePopup = nullptr;
    }
}

// Adds a theme made of two gardens and one lamp, priced at 200 and 70 apiece, and records the
// product list each purchase sends, so the tests can compare the price shown with the copies
// requested.
class ThemeBuyTest : public SaleTest {
  protected:
    void SetUp() override {
        SaleTest::SetUp();
        InitGameManager* master = InitGameManager::Ins();
        master->RefMyRoomProduct[kTheme] = Product(kTheme, 5, 0, 1, 1, 0);
        master->RefMyRoomProduct.at(kGarden).gold_price = 200;
        master->RefMyRoomProduct.at(kLamp).gold_price = 70;
        r_myroom_product_theme part;
        part.theme_id = kTheme;
        master->RefMyRoomProductTheme.clear();
        // One part is reused for the three rows, so theme_id carries over. The garden comes twice
        // in different places, and the purchase must merge these into a single entry with a count
        // of 2.
        for (auto [id, x, y] :
             {std::tuple{kGarden, 2, 12}, std::tuple{kLamp, 6, 12}, std::tuple{kGarden, 9, 12}}) {
            part.product_id = id;
            part.product_x = x;
            part.product_y = y;
            master->RefMyRoomProductTheme.push_back(part);
        }
        // Assigning the hook replaces any earlier one, so it has to record the paths itself or the
        // counts would miss these calls. It runs when a call has ended, which means that waiting
        // for a count of 1 waits for the outcome and not just for the sending.
        ServerCallHooks::Ins().ended = [this](const ServerCall& call, const ServerCallResult&) {
            paths.push_back(call.path);
            if (call.path == "api/MyRoom/BuyMyRoomThemeEX")
                sentList = call.form["product_list"];
        };
    }
    // Holds the list of the latest purchase only. Tests reset it to null first, so a list left
    // from an earlier round cannot satisfy the check.
    nlohmann::json sentList;
};

TEST_F(ThemeBuyTest, AThemeAsksForItsWholeListAndChangesNothingUntilAccepted) {
    constexpr const char* kPath = "api/MyRoom/BuyMyRoomThemeEX";
    const struct {
        Road road;
        bool storage;
        const char* name;
    } cases[] = {{Road::Accepted, false, "accepted, applied"},
                 {Road::Accepted, true, "accepted, into storage"},
                 {Road::Refused, false, "refused"},
                 {Road::Lost, false, "lost"},
                 {Road::Unreadable, false, "unreadable"}};
    for (const auto& c : cases) {
        CloseRoom();
        Use(server.get());
        Fresh(*server);
        Fault(*server, "");
        OpenRoom();
        Arm(*server, c.road, kPath);
        const bool bought = c.road == Road::Accepted;
        paths.clear();
        texts.clear();
        sentList = nullptr;
        // The dev server's room has one garden on the floor: one of the theme's two is owned.
        scene->OnBuyThemePopup(kTheme, c.storage);
        MyRoomThemeBuyPopupCtr* popup = scene->themeBuyPopup.get();
        ASSERT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::BUYICON) << c.name;
        // In the icon form this press sends nothing and only turns the popup into the list; the
        // next press is the one that buys.
        popup->OnBuyBtn();
        ASSERT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::BUYLIST) << c.name;
        // Only lacking copies are charged: 2 gardens needed less 1 owned is 1 at 200, plus 1 lamp
        // at 70, which makes 270. The request further down still names the full counts, 2 and 1.
        EXPECT_EQ(popup->costTxt->text(), "270") << c.name << ": one garden and one lamp";
        EXPECT_EQ(popup->itemSlots[0]->needCountTxt->color(), popup->itemSlots[0]->countNormalColor)
            << c.name;
        EXPECT_EQ(popup->itemSlots[1]->needCountTxt->color(), popup->itemSlots[1]->countLackColor) << c.name;
        popup->OnBuyBtn();
        popup->OnBuyBtn();  // a second press while the purchase is on its way
        // The order of the waits matters. The room may still be ready from its opening, so
        // roomReady tells something only once the request has ended and the popup has stopped
        // buying.
        ASSERT_TRUE(StepUntil([&] { return Count(kPath) >= 1; })) << c.name;
        ASSERT_TRUE(StepUntil([&] { return !popup->buying; })) << c.name;
        ASSERT_TRUE(StepUntil([&] { return scene->roomReady; })) << c.name;
        Step(5);
        EXPECT_EQ(Count("api/MyRoom/BuyMyRoomThemeEX"), 1) << c.name << ": sent once";
        EXPECT_EQ(sentList, nlohmann::json::parse(R"([{"id":51010203,"count":2},{"id":51030211,"count":1}])"))
            << c.name << ": every product with the count the theme holds";
        // Only a theme bought to be applied sends the floor's furniture back to storage. Bought
        // into storage, or not bought at all, it must leave the floor alone, so that call is then
        // expected zero times.
        const bool applied = bought && !c.storage;
        EXPECT_EQ(Count("api/MyRoom/InventoryMyRoomProductEX"), applied ? 1 : 0) << c.name;
        // Success keeps the popup open in its plain icon form to show the purchase; every other
        // road resets the mode to NONE and hides it, leaving the message to tell the player why.
        if (bought) {
            EXPECT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::SIMPLEICON) << c.name;
            EXPECT_TRUE(popup->gameObject()->activeSelf()) << c.name;
        } else {
            EXPECT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::NONE) << c.name;
            EXPECT_FALSE(popup->gameObject()->activeSelf()) << c.name;
            ASSERT_FALSE(texts.empty()) << c.name;
            EXPECT_EQ(texts.back(), c.road == Road::Refused ? "POPUP_ERROR" : "NETWORK_ERROR") << c.name;
        }
        if (c.road == Road::Lost || c.road == Road::Unreadable) {
            EXPECT_GE(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), 1) << c.name << ": read again";
            ExpectFloorShowsRecords(c.name);
        }
        closePopup = nullptr;
    }
}

// A theme of which every copy is owned costs nothing and is still bought: the request goes with the
// theme's whole list, the server stores the theme, and the finished purchase is shown.
TEST_F(ThemeBuyTest, AThemeWhoseCopiesAreAllOwnedIsStillBought) {
    constexpr const char* kPath = "api/MyRoom/BuyMyRoomThemeEX";
    InitGameManager* master = InitGameManager::Ins();
    master->RefMyRoomProductTheme.resize(1);  // one garden, which the dev server's room holds
    Use(server.get());
    Fresh(*server);
    Fault(*server, "");
    OpenRoom();
    paths.clear();
    sentList = nullptr;
    scene->OnBuyThemePopup(kTheme, true);
    MyRoomThemeBuyPopupCtr* popup = scene->themeBuyPopup.get();
    popup->OnBuyBtn();
    ASSERT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::BUYLIST);
    // One garden needed less one owned leaves nothing to pay for. The price of 0 must not stop the
    // request, which still carries the garden with its full count of 1.
    EXPECT_EQ(popup->costTxt->text(), "0");
    popup->OnBuyBtn();
    ASSERT_TRUE(StepUntil([&] { return Count(kPath) >= 1; }));
    ASSERT_TRUE(StepUntil([&] { return !popup->buying; }));
    Step(5);
    EXPECT_EQ(Count(kPath), 1);
    EXPECT_EQ(sentList, nlohmann::json::parse(R"([{"id":51010203,"count":1}])"));
    EXPECT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::SIMPLEICON);
    const auto& owned = scene->room_product_List;
    // The records are keyed by uid and the server picks the new theme's uid, so the theme has to
    // be found by its product id.
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](const auto& entry) {
        return entry.second->product_id == kTheme;
    })) << "the room read again holds the theme the server stored";
    closePopup = nullptr;
}

// With the popup manager in the scene the theme popups unfold and fold: the icon form's buy opens the
// list only once the icon has folded away, a close hides the popup at the fold's end and once, and a
// popup opened again during its fold stays.
TEST_F(ThemeBuyTest, TheThemePopupsFoldAwayOnceAndTheListOpensAfterTheIconsFold) {
    OpenRoom();
    SceneManager::Ins()->BackButtonList.clear();
    ASSERT_NE(PopUpManager::Instance(), nullptr);
    scene->OnBuyThemePopup(kTheme, false);
    MyRoomThemeBuyPopupCtr* popup = scene->themeBuyPopup.get();
    ASSERT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::BUYICON);
    // Half a second is enough for an unfold or a fold to end, so each step below starts from a
    // popup at rest unless it means to interrupt one.
    RunSeconds(0.5);
    popup->OnBuyBtn();
    popup->OnBuyBtn();  // a second press during the fold
    EXPECT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::BUYICON) << "the list waits for the fold";
    RunSeconds(0.5);
    EXPECT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::BUYLIST);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    RunSeconds(0.5);
    popup->ClosePopup();
    // Input is released at the start of the close, while the popup is still visible; the two
    // checks together fix that order.
    EXPECT_FALSE(Relay::Paused()) << "the room takes touches as the close begins";
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "hidden only after the fold";
    RunSeconds(0.5);
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    scene->ThemeDetailPopupOpen(kTheme);
    MyRoomThemeDetailPopupCtr* detail = scene->themeDetailPopup.get();
    ASSERT_NE(detail, nullptr);
    RunSeconds(0.5);
    detail->ClosePopup();
    // The hide scheduled by the close must be dropped here, or it would close the popup the player
    // has just reopened.
    scene->ThemeDetailPopupOpen(kTheme);  // opened again during the fold
    RunSeconds(0.5);
    EXPECT_TRUE(detail->gameObject()->activeSelf());
    detail->ClosePopup();
    // The repeated close must neither start a second fold nor disturb the first; the popup ends
    // hidden either way.
    detail->ClosePopup();
    RunSeconds(0.5);
    EXPECT_FALSE(detail->gameObject()->activeSelf());
}

// A shop theme put down opens its purchase list; whether the list is cancelled or the theme bought,
// the placement ends with it: the room's products take taps and the shop's next copy is placed.
TEST_F(ThemeBuyTest, AShopThemePutDownEndsItsPlacementWithItsPurchaseList) {
    for (const bool buy : {false, true}) {
        const char* name = buy ? "bought" : "cancelled";
        CloseRoom();
        Use(server.get());
        Fresh(*server);
        Fault(*server, "");
        OpenRoom();
        // Built from the product row and not from an owned uid, so this is a shop copy, and
        // putting it down opens the purchase list directly without the icon form.
        creator->CreateStructure(InitGameManager::Ins()->RefMyRoomProduct.at(kTheme));
        ASSERT_NE(creator->selectedStructure.get(), nullptr) << name;
        RunSeconds(0.3);
        creator->OK();
        MyRoomThemeBuyPopupCtr* popup = scene->themeBuyPopup.get();
        ASSERT_EQ(popup->popupMode, MyRoomThemeBuyPopupCtr::PopupMode::BUYLIST) << name;
        if (buy) {
            popup->OnBuyBtn();
            // A theme bought this way is applied at once, so the wait is for the call that places
            // its products, and then for the room to be ready again.
            ASSERT_TRUE(StepUntil([&] { return Count("api/MyRoom/LocateMyRoomProductsEX") >= 1; })) << name;
            ASSERT_TRUE(StepUntil([&] { return scene->roomReady && !popup->buying; })) << name;
        }
        // The same call serves both rounds: it cancels the open list in the first and dismisses
        // the finished purchase in the second. The placement has to be over after either.
        popup->ClosePopup();
        RunSeconds(0.5);
        EXPECT_EQ(creator->selectedStructure.get(), nullptr) << name;
        EXPECT_EQ(creator->gaguBatch, 0) << name;
        // This flag is static and so outlives the room; left set, it would carry over into the
        // next round and other tests.
        EXPECT_FALSE(BaseCreator::touched) << name << ": the room's products take taps again";
        EXPECT_FALSE(Relay::Paused()) << name;
        creator->CreateStructure(InitGameManager::Ins()->RefMyRoomProduct.at(kSofa));
        EXPECT_NE(creator->selectedStructure.get(), nullptr) << name << ": the shop's next copy is placed";
        // Ends the sofa's placement, so the next round does not begin with a structure still
        // selected.
        creator->CancelBtnFunc(creator->gameObject());
        closePopup = nullptr;
    }
}

}  // namespace
