// The MyRoom shop window: which products each tab lists, the entries' counts, their buttons' checks,
// and the quantity buy popup: its amounts, its held buttons, and its purchases on every road.
#include <gtest/gtest.h>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "social/myroom/scene/StructureDetailInfo.h"
#include "social/myroom/windows/BuyPopUp.h"
#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/myroom/windows/ProductionCtr.h"
#include "social/myroom/windows/tradePopUp.h"
#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

// Its master row is added by the fixture below with type 4, a kind for which the popup shows no
// owned count.
constexpr int kGift = 51080101;

TEST(MyRoomShopList, EachTabListsItsRowsWhileCopiesAreLeftToBuy) {
    const struct {
        // The first three values fill the product row; top and bottom are the tab and sub-tab
        // being viewed. On tab 2 the sub-tab is added to 11 and on tab 3 to 21, so sub-tab 4
        // stands for number 15 on one and 25 on the other.
        int type, tab_number, left, top, bottom;
        bool listed;
        const char* name;
    } cases[] = {
        {1, 11, 1, 0, 0, true, "furniture on the first tab"},
        {1, 11, 0, 0, 0, false, "no copy left to buy"},
        {5, 0, 1, 0, 0, false, "a theme is not on the first tab"},
        {5, 0, 1, 1, 0, true, "the theme tab"},
        {1, 11, 1, 1, 0, false, "furniture is not on the theme tab"},
        {1, 11, 1, 2, 0, true, "tab 2, sub-tab 0: tab number 11"},
        {1, 12, 1, 2, 0, false, "tab 2, sub-tab 0 is not number 12"},
        {1, 15, 1, 2, 4, true, "tab 2, sub-tab 4: tab number 15"},
        {1, 25, 1, 3, 4, true, "tab 3, sub-tab 4: tab number 25"},
        {1, 25, 1, 2, 4, false, "tab 2 holds no number of the twenties"},
        {5, 11, 1, 2, 0, false, "a theme is never on the sub-tabs"},
    };
    for (const auto& c : cases) {
        r_myroom_product row;
        row.product_type = c.type;
        row.tab_number = c.tab_number;
        // Listed reads buy_count as the copies left to buy, whereas in the master rows set up
        // below it is the full limit.
        row.buy_count = c.left;
        EXPECT_EQ(MyRoomShopManager::Listed(row, c.top, c.bottom), c.listed) << c.name;
    }
}

// Gives the sofa the price, limit and tab number that the tests below calculate with: 150 luna, 5
// copies and number 12, which is tab 2, sub-tab 1.
class ShopWindowTest : public ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        InitGameManager* master = InitGameManager::Ins();
        master->RefMyRoomProduct.at(kSofa).gold_price = 150;
        master->RefMyRoomProduct.at(kSofa).buy_count = 5;
        master->RefMyRoomProduct.at(kSofa).tab_number = 12;
        r_myroom_product gift = Product(kGift, 4, 0, 1, 1, 0);
        gift.buy_count = 5;
        master->RefMyRoomProduct[kGift] = gift;
    }
    MyRoomShopManager* Shop() { return scene->shopCtr.get(); }
    BuyPopUp* Popup() { return scene->buyPopUp.get(); }
    // Finds the visible entry of a product, or null when it is not listed. The pool keeps hidden
    // entries as well, and they may still carry a product, so the active check has to come along
    // with the id.
    ProductionCtr* Entry(int id) {
        for (const auto& entry : Shop()->itemPool) {
            if (entry->gameObject()->activeSelf() && entry->productionInformation &&
                entry->productionInformation->product_id == id)
                return entry.get();
        }
        return nullptr;
    }
};

TEST_F(ShopWindowTest, AProductWhoseLimitIsReachedIsListedNowhere) {
    OpenRoom();
    // Five records use up the sofa's limit of 5, so nothing is left to buy and the entry must be
    // missing.
    for (int uid : {1, 2, 3, 4, 5})
        Own(uid, kSofa);
    scene->shopCtr->gameObject()->SetActive(true);
    Shop()->InitSetting();
    EXPECT_EQ(Entry(kSofa), nullptr) << "5 of 5 owned";
    scene->room_product_List.erase(5);
    scene->room_product_List.erase(4);
    scene->room_product_List.erase(3);
    // The list is built from the records, so it has to be built again after three of them are
    // erased; 2 owned copies remain.
    Shop()->init();
    ProductionCtr* sofa = Entry(kSofa);
    ASSERT_NE(sofa, nullptr);
    EXPECT_EQ(sofa->haveCountTxt1->text(), "2");
    EXPECT_EQ(sofa->haveCountTxt2->text(), "/5") << "the master limit, not what is left";
    EXPECT_EQ(sofa->coinTxtNormal->text(), "150");
}

TEST_F(ShopWindowTest, OpeningLandsOnTheFirstTabSilentlyAndARepeatedTabDoesNothing) {
    OpenRoom();
    // Starts on another tab, so that opening the shop really has to go back to the first one.
    Shop()->OnClickTopTab(2);
    sounds.clear();
    Shop()->gameObject()->SetActive(true);
    Shop()->InitSetting();
    EXPECT_EQ(Shop()->selectedTop, 0);
    EXPECT_TRUE(sounds.empty()) << "opening plays no tab sound";
    // A tab already chosen returns without a sound.
    Shop()->OnClickTopTab(0);
    EXPECT_TRUE(sounds.empty()) << "the chosen tab again";
    // No product of type 5 is in this fixture's table, so the theme tab shows its empty text and
    // the pooled entries of the previous tab must be hidden.
    Shop()->OnClickTopTab(1);
    EXPECT_TRUE(Shop()->nonTxt->activeSelf()) << "no theme in the table";
    for (const auto& entry : Shop()->itemPool)
        EXPECT_FALSE(entry->gameObject()->activeSelf());
    Shop()->OnClickTopTab(2);
    Shop()->OnClickBottomTab(1);
    ASSERT_EQ(Shop()->productList.size(), 1u) << "tab number 12: the sofa";
    EXPECT_EQ(Shop()->productList[0].product_id, kSofa);
    EXPECT_FALSE(Shop()->nonTxt->activeSelf());
}

TEST_F(ShopWindowTest, TheBuyButtonChecksTheLimitAndTheLunaBeforeThePopupOpens) {
    OpenRoom();
    Shop()->gameObject()->SetActive(true);
    Shop()->InitSetting();
    ProductionCtr* sofa = Entry(kSofa);
    ASSERT_NE(sofa, nullptr);
    // One luna short of the price of a single sofa; the second try below has exactly enough.
    luna = 149;
    sofa->OnClickBuy();
    EXPECT_EQ(shopQuestions, 1);
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_TRUE(Shop()->gameObject()->activeSelf());
    // Dismisses the question about too little luna before the button is pressed again.
    closePopup();
    luna = 150;
    sofa->OnClickBuy();
    EXPECT_TRUE(Popup()->gameObject()->activeSelf());
    EXPECT_FALSE(Shop()->gameObject()->activeSelf()) << "the shop steps aside for the popup";
    EXPECT_EQ(Popup()->selProductId, kSofa);
    // The limit reached while the entry still shows (bought elsewhere since the list was made).
    Popup()->Cancel(true);
    for (int uid : {1, 2, 3, 4, 5})
        Own(uid, kSofa);
    // Recounts what is owned after the records changed. The entry was built while copies were
    // still left, so the press itself has to notice that the limit is reached.
    scene->CheckProductBuyCount();
    texts.clear();
    sofa->OnClickBuy();
    // Comparing the whole list also shows that no second message appeared; luna is still 150 here,
    // so the refusal comes from the limit.
    EXPECT_EQ(texts, std::vector<std::string>{"MR_POPUP_MSG_1"});
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
}

TEST_F(ShopWindowTest, ADetailClosedOverTheShopKeepsTheRoomBlocked) {
    OpenRoom();
    Shop()->gameObject()->SetActive(true);
    Shop()->InitSetting();
    Relay::SetPause(true);  // as the room menu's shop button leaves it
    Entry(kSofa)->OnClickDetail();
    ASSERT_TRUE(scene->normalDetail->gameObject()->activeSelf());
    RunSeconds(0.3);  // past the input delay
    // Closing the detail must not release the pause, because the shop beneath still needs it;
    // CloseWindow is what releases it below.
    scene->CloseDetailInfo();
    EXPECT_FALSE(scene->normalDetail->gameObject()->activeSelf());
    EXPECT_TRUE(Relay::Paused()) << "the shop is still open over the room";
    Shop()->CloseWindow();
    EXPECT_FALSE(Relay::Paused());
}

TEST_F(ShopWindowTest, ThePopupCountsOwnedCopiesAndTheFullLimit) {
    OpenRoom();
    Own(1, kSofa);
    Own(2, kSofa);
    scene->CheckProductBuyCount();
    scene->OnBuyPopUp(kSofa);
    EXPECT_EQ(Popup()->buyCount, 1);
    // Two of five are owned, so at most 3 more can be chosen, while the label keeps showing the
    // full limit of 5.
    EXPECT_EQ(Popup()->maxBuyCount, 3);
    // The label's raw text includes its colour codes, so they are part of the comparison.
    EXPECT_EQ(Popup()->haveCountTxt->text(), "[da9fff]2[dbe4fc]/5");
    scene->OffBuyPopUp();
    scene->OnBuyPopUp(kGift);
    EXPECT_EQ(Popup()->haveCountTxt->text(), "[da9fff][dbe4fc]/5") << "no owned count for a gift";
}

TEST_F(ShopWindowTest, HoldingPlusStepsFasterAndStopsAtTheLimit) {
    // Raised before the room opens; with the limit of 5 the count would stop long before the
    // faster steps begin.
    InitGameManager::Ins()->RefMyRoomProduct.at(kSofa).buy_count = 40;
    OpenRoom();
    scene->OnBuyPopUp(kSofa);
    BuyPopUp* popup = Popup();
    engine::GameObject* plus = engine::kit::Child(popup->gameObject(), "NumPanel/plus");
    ASSERT_NE(plus, nullptr);
    // The handler is called directly, so no pointer has to hit the button; the steps that follow
    // come from frames passing while it counts as held.
    engine::UIEventListener::Get(plus)->onPress(plus, true);
    EXPECT_EQ(popup->buyCount, 2) << "a step at the press";
    // Steps 0.3 s apart up to 12 at 3.0 s, then 0.15 s apart up to 23 at 4.65 s, then 0.075 s apart.
    const struct {
        // The count starts at 1 and is 2 at the press. Ten steps of 0.3 s bring it to 12 at 3.0 s,
        // and eleven of 0.15 s to 23 at 4.65 s. At 5.44 s another 0.79 s has passed, room for ten
        // steps of 0.075 s, so it is 33. By 20 s it has long stopped at the limit of 40.
        double seconds;
        int count;
    } marks[] = {{2.9, 11}, {3.07, 12}, {4.58, 22}, {4.72, 23}, {5.44, 33}, {20.0, 40}};
    double at = 0;
    for (const auto& mark : marks) {
        // Only the time since the last mark is run, in frames of 1 ms: the marks lie less than 0.1
        // s from a step, and longer frames could shift a step past one.
        RunSeconds(mark.seconds - at, 0.001);
        at = mark.seconds;
        EXPECT_EQ(popup->buyCount, mark.count) << "after " << mark.seconds << " s";
    }
    engine::UIEventListener::Get(plus)->onPress(plus, false);
    engine::GameObject* minus = engine::kit::Child(popup->gameObject(), "NumPanel/minus");
    // Pressed and released without a frame between, so the press itself takes one step, from 40 to
    // 39, and no repeat may follow.
    engine::UIEventListener::Get(minus)->onPress(minus, true);
    engine::UIEventListener::Get(minus)->onPress(minus, false);
    EXPECT_EQ(popup->buyCount, 39);
    RunSeconds(1.0);
    EXPECT_EQ(popup->buyCount, 39) << "a release stops the steps";
    // Jumps to 1 copy, so the price shown is that of a single sofa.
    popup->OnClickNumButton(engine::kit::Child(popup->gameObject(), "NumPanel/MinBtn"));
    EXPECT_EQ(popup->buyCount, 1);
    EXPECT_EQ(popup->productPrice->text(), "150");
    // Jumps to the limit: 40 copies at 150 make 6,000, shown with a thousands separator.
    popup->OnClickNumButton(engine::kit::Child(popup->gameObject(), "NumPanel/MaxBtn"));
    EXPECT_EQ(popup->productPrice->text(), "6,000");
}

TEST_F(ShopWindowTest, TooLittleLunaAsksForTheGoldShopAndBuysNothing) {
    OpenRoom();
    // Three sofas cost 450, one more than this, while two would still be affordable: the check has
    // to use the total, not the price of one.
    luna = 449;
    scene->OnBuyPopUp(kSofa);
    Popup()->buyCount = 3;
    Popup()->Buy();
    Step(5);
    EXPECT_EQ(shopQuestions, 1);
    // The luna check comes before the request, so nothing may reach the server.
    EXPECT_EQ(Count("api/MyRoom/SetPlayerMyRoomShopDataEX"), 0);
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_TRUE(Shop()->gameObject()->activeSelf()) << "the shop is back";
}

class ShopBuyTest : public WithServer<ShopWindowTest> {
  protected:
    void SetUp() override {
        WithServer::SetUp();
        // The dev server's room stores one sofa: three more may be bought.
        InitGameManager::Ins()->RefMyRoomProduct.at(kSofa).buy_count = 4;
    }
    // The sofas the room holds, placed or stored.
    size_t Sofas() const {
        // Counts the records rather than the floor's objects, so that stored sofas are included.
        return static_cast<size_t>(
            std::count_if(scene->room_product_List.begin(), scene->room_product_List.end(),
                          [](const auto& entry) { return entry.second->product_id == kSofa; }));
    }
};

TEST_F(ShopBuyTest, CopiesAreBoughtOneAtATimeAndTheNoticeShowsWhatTheServerGranted) {
    constexpr const char* kPath = "api/MyRoom/SetPlayerMyRoomShopDataEX";
    // Every road goes through the same purchase of three sofas; the checks then differ by how the
    // server's reply came back.
    for (const auto& r : kRoads) {
        CloseRoom();
        Use(server.get());
        Fresh(*server);
        // Clears the fault armed for the previous road before the room loads; the new one is armed
        // only after loading, so that it meets the purchase.
        Fault(*server, "");
        OpenRoom();
        Arm(*server, r.road, kPath);
        paths.clear();
        texts.clear();
        // Exactly the price of three sofas at 150.
        luna = 450;
        // Taken before anything is bought, so the difference at the end is what the server
        // granted.
        const size_t before = Sofas();
        Shop()->gameObject()->SetActive(true);
        Shop()->InitSetting();
        Entry(kSofa)->OnClickBuy();
        BuyPopUp* popup = Popup();
        popup->OnClickNumButton(engine::kit::Child(popup->gameObject(), "NumPanel/MaxBtn"));
        // The limit of 4 less the one sofa already stored leaves 3.
        ASSERT_EQ(popup->buyCount, 3) << r.name << ": the fixture's limit";
        popup->Buy();
        popup->Buy();          // a second press while the purchases are on their way
        scene->OffBuyPopUp();  // and the back key
        EXPECT_TRUE(popup->gameObject()->activeSelf()) << r.name << ": the popup waits for the server";
        // The popup clears this flag when the run of purchases ends, whatever its outcome, so it
        // is what the test waits on.
        ASSERT_TRUE(StepUntil([&] { return !popup->buying; })) << r.name;
        Step(5);
        // A refused or lost purchase ends the run: nothing is asked for twice.
        EXPECT_EQ(Count(kPath), r.road == Road::Accepted ? 3 : 1) << r.name;
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << r.name;
        tradePopUp* notice = scene->tradePopUpCtr.get();
        // After a lost reply the room read again holds what the server made of it.
        const size_t granted = r.road == Road::Accepted ? 3 : Sofas() - before;
        if (r.road == Road::Lost || r.road == Road::Unreadable) {
            EXPECT_EQ(granted, 1u) << r.name << ": the copy the server sold before its reply was cut shows";
        }
        // The notice appears only when at least one copy was granted, and that includes a copy
        // sold before its reply was lost.
        EXPECT_EQ(notice->gameObject()->activeSelf(), granted > 0) << r.name;
        if (r.road == Road::Refused) {
            EXPECT_EQ(texts.back(), "SHOP_BUY_FAILED") << r.name << ": the player is told";
        }
        if (r.road == Road::Lost || r.road == Road::Unreadable) {
            EXPECT_TRUE(std::count(texts.begin(), texts.end(), "NETWORK_ERROR")) << r.name;
            // The client cannot tell from a lost or unreadable reply whether the sale happened, so
            // it has to load the room again to find out.
            EXPECT_GE(Count("api/MyRoom/GetPlayerMyRoomShopDataEX"), 1) << r.name << ": read again";
        }
        if (granted > 0) {
            // All three granted show just "x3"; a single one shows "x1" and a second line saying
            // that not everything was bought.
            std::string shown = "[c99dff][ffffff]x" + std::to_string(granted);
            if (granted < 3)
                shown += "\n[ff4545]MYROOM_BUY_PARTIAL[-]";
            EXPECT_EQ(notice->productName->text(), shown) << r.name;
            EXPECT_FALSE(Shop()->gameObject()->activeSelf()) << r.name << ": under the notice";
            // The shop comes back only when the notice is closed, so this must happen before the
            // check for the shop below.
            notice->OffPopUp();
        }
        EXPECT_TRUE(Shop()->gameObject()->activeSelf()) << r.name << ": the shop is back";
        EXPECT_FALSE(MenuMain::isOpenSki) << r.name;
    }
}

TEST_F(ShopBuyTest, APartialGrantSaysWhatWasNotBought) {
    constexpr const char* kPath = "api/MyRoom/SetPlayerMyRoomShopDataEX";
    Use(server.get());
    OpenRoom();
    luna = 450;
    Shop()->gameObject()->SetActive(true);
    Shop()->InitSetting();
    Entry(kSofa)->OnClickBuy();
    BuyPopUp* popup = Popup();
    popup->OnClickNumButton(engine::kit::Child(popup->gameObject(), "NumPanel/MaxBtn"));
    popup->Buy();
    // The first copy is granted; the server refuses the next before it is asked for.
    ASSERT_TRUE(StepUntil([&] { return Count(kPath) == 1; }));
    // Changed as soon as the first post is counted, so the second post is the one refused.
    Scenario(*server, "myroom_refused");
    ASSERT_TRUE(StepUntil([&] { return !popup->buying; }));
    Step(5);
    // One granted and one refused: the refusal ends the run although three copies were asked for.
    EXPECT_EQ(Count(kPath), 2) << "the third is not asked for";
    tradePopUp* notice = scene->tradePopUpCtr.get();
    ASSERT_TRUE(notice->gameObject()->activeSelf());
    // Both the granted copy and the shortfall are shown, and the refusal message has been given as
    // well.
    EXPECT_EQ(notice->productName->text(), "[c99dff][ffffff]x1\n[ff4545]MYROOM_BUY_PARTIAL[-]");
    EXPECT_EQ(texts.back(), "SHOP_BUY_FAILED");
}

TEST_F(ShopBuyTest, ARelayBuyPlacesTheNextCopyOnlyAfterTheServerGrantedThisOne) {
    constexpr const char* kPath = "api/MyRoom/SetPlayerMyRoomShopDataEX";
    for (const auto& r : kRoads) {
        CloseRoom();
        Use(server.get());
        Fresh(*server);
        Fault(*server, "");
        OpenRoom();
        Arm(*server, r.road, kPath);
        paths.clear();
        texts.clear();
        const size_t before = Sofas();
        // Places the copy without going through the shop, so putting it down has to open the popup
        // in its placement form.
        creator->CreateStructure(InitGameManager::Ins()->RefMyRoomProduct.at(kSofa));
        StructureSelector* first = creator->selectedStructure.get();
        creator->MoveSelectedTo(14, 8);
        creator->OK();
        BuyPopUp* popup = Popup();
        ASSERT_EQ(popup->placedStructure.get(), first) << r.name;
        // A copy on the floor is bought singly, so the quantity panel is hidden and the placement
        // buttons take its place.
        EXPECT_FALSE(engine::kit::Child(popup->gameObject(), "NumPanel")->activeSelf()) << r.name;
        EXPECT_TRUE(engine::kit::Child(popup->gameObject(), "LocateBuy")->activeSelf()) << r.name;
        // Remembered before the purchase, because an accepted one must lower it by one.
        const int left = popup->maxBuyCount;
        // Buys the copy put down and then, if it is granted, starts placing another of the same
        // product.
        popup->RelayBuy();
        EXPECT_EQ(creator->selectedStructure.get(), nullptr)
            << r.name << ": nothing new while the purchase is on its way";
        ASSERT_TRUE(StepUntil([&] { return !popup->buying; })) << r.name;
        Step(5);
        EXPECT_EQ(Count(kPath), 1) << r.name;
        StructureSelector* next = creator->selectedStructure.get();
        if (r.road == Road::Accepted) {
            ASSERT_NE(next, nullptr) << r.name << ": the next copy is being placed";
            // The copy now in hand is a new one that has not been bought; the one just sold has
            // its own uid.
            EXPECT_EQ(next->data->product_uid, 0) << r.name;
            EXPECT_EQ(popup->maxBuyCount, left - 1) << r.name;
            EXPECT_EQ(creator->gaguBatch, 2) << r.name;
            // Takes the unbought next copy off the floor before the next road; the checks after
            // the continue are for purchases that were not granted.
            creator->CancelBtnFunc(nullptr);
            continue;
        }
        EXPECT_EQ(next, nullptr) << r.name << ": no next copy after a purchase not granted";
        if (r.road == Road::Refused) {
            EXPECT_EQ(texts.back(), "SHOP_BUY_FAILED") << r.name;
            // After a clear refusal the cell must be free again. On the other failing roads the
            // server may have sold the copy, so there the floor is compared with the records
            // instead.
            EXPECT_FALSE(grid->structureNodes[14][8]) << r.name << ": the copy left the floor";
            EXPECT_TRUE(Shop()->gameObject()->activeSelf()) << r.name << ": the shop is back";
        } else {
            EXPECT_TRUE(std::count(texts.begin(), texts.end(), "NETWORK_ERROR")) << r.name;
            ExpectFloorShowsRecords(r.name);
            // What the server made of it: the notice shows a copy it holds, and no other.
            EXPECT_EQ(scene->tradePopUpCtr->gameObject()->activeSelf(), Sofas() > before) << r.name;
        }
        // The room may stay blocked only while the notice is still open over it.
        EXPECT_FALSE(relay->pauseInput && !scene->tradePopUpCtr->gameObject()->activeSelf()) << r.name;
        // Drops a message callback left by this road, so the next one does not start with it.
        closePopup = nullptr;
    }
}

TEST_F(ShopWindowTest, ACopyWithoutItsProductRowLeavesTheBuyPopupFree) {
    OpenRoom();
    creator->CreateStructure(InitGameManager::Ins()->RefMyRoomProduct.at(kSofa));
    StructureSelector* copy = creator->selectedStructure.get();
    ASSERT_NE(copy, nullptr);
    creator->MoveSelectedTo(14, 8);
    // Cleared after the copy is already on the floor, so the missing row is first met when the
    // copy is put down.
    copy->productData.reset();  // a row the master table no longer holds
    creator->OK();
    BuyPopUp* popup = Popup();
    // A popup left in its buying state would go on waiting for a purchase that never starts, and
    // the next product could not be bought.
    EXPECT_FALSE(popup->buying);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "no popup waits on a copy that cannot be bought";
    EXPECT_EQ(creator->selectedStructure.get(), nullptr) << "the copy went";
    EXPECT_FALSE(grid->structureNodes[14][8]);
    EXPECT_EQ(Count("api/MyRoom/SetPlayerMyRoomShopDataEX"), 0);
    EXPECT_TRUE(Shop()->gameObject()->activeSelf()) << "back to the shop";
    // The popup takes the next product as ever.
    scene->OnBuyPopUp(kSofa);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    popup->Cancel(true);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(ShopWindowTest, CancellingThePlacementFormTakesTheCopyOffTheFloor) {
    OpenRoom();
    creator->CreateStructure(InitGameManager::Ins()->RefMyRoomProduct.at(kSofa));
    creator->MoveSelectedTo(14, 8);
    creator->OK();
    ASSERT_TRUE(Popup()->gameObject()->activeSelf());
    // The copy is already put down when its popup is cancelled, so the cancel has to remove it,
    // free its cell and end the placing, not just close the popup.
    Popup()->Cancel(true);
    EXPECT_EQ(creator->selectedStructure.get(), nullptr);
    EXPECT_EQ(creator->gaguBatch, 0);
    EXPECT_FALSE(grid->structureNodes[14][8]);
    EXPECT_FALSE(Popup()->gameObject()->activeSelf());
    EXPECT_TRUE(Shop()->gameObject()->activeSelf()) << "back to the shop";
    EXPECT_EQ(Count("api/MyRoom/SetPlayerMyRoomShopDataEX"), 0);
}

// A copy the shop's place button put on the floor and the player cancels goes, and the shop it came
// from comes back over the room; nothing is bought.
TEST_F(ShopWindowTest, CancellingAShopCopyBeforeItIsPutDownLeadsBackToTheShop) {
    OpenRoom();
    Shop()->gameObject()->SetActive(true);
    Shop()->InitSetting();
    Relay::SetPause(true);  // as the room's shop button leaves it
    ProductionCtr* sofa = Entry(kSofa);
    ASSERT_NE(sofa, nullptr);
    // Goes through the entry's place button rather than calling CreateStructure, so the shop is
    // open beforehand and has to hide itself.
    sofa->OnClickLocate();
    ASSERT_NE(creator->selectedStructure.get(), nullptr);
    EXPECT_FALSE(Shop()->gameObject()->activeSelf()) << "the shop steps aside for the placement";
    // Lets the input delay pass, as before closing the detail above, so that the cancel is
    // accepted.
    RunSeconds(0.3);
    creator->CancelBtnFunc(nullptr);
    EXPECT_EQ(creator->selectedStructure.get(), nullptr);
    EXPECT_EQ(creator->gaguBatch, 0);
    // Nothing else was placed in this room, so the floor must be empty.
    EXPECT_EQ(creator->Products().size(), 0u) << "the copy left the floor";
    EXPECT_TRUE(Shop()->gameObject()->activeSelf()) << "back to the shop";
    // The pause set before the placement has to be in force again after the cancel, since the shop
    // is back over the room; closing the shop then ends it.
    EXPECT_TRUE(Relay::Paused()) << "the shop holds the room";
    EXPECT_EQ(Count("api/MyRoom/SetPlayerMyRoomShopDataEX"), 0);
    Shop()->CloseWindow();
    EXPECT_FALSE(Relay::Paused());
}

}  // namespace
