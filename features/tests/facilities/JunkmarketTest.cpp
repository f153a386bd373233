// The junk market: its calls' roads (nothing bought or spent unless the server accepted), the screen's
// countdown and its renewal on expiry, the reset price steps, one request per press, and the spirit
// stone conversion taking exactly the pieces it listed.
#include <gtest/gtest.h>

#include "app/lobby/csLoadMainPage.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/Common.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/facilities/shelter/JunkmarketCtr.h"
#include "features/facilities/shelter/ShelterCtr.h"
#include "features/tests/facilities/FacilityTestSupport.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/p_unit.h"
#include "world/story/PF_JunkmarketItemCtr.h"
#include "world/story/ShelterDataManager.h"

namespace {

using world_test::Json;

// Slot 1 sells this item, so a purchase shows up in its held count.
constexpr int kDrink = 20001;

class JunkmarketTest : public facility_test::FacilityFixture {
  protected:
    // The managers outlive a test, so money and market state go back to known values here. The
    // expected results start from them: 15000 luna less a price of 300 is 14700.
    void SetUp() override {
        FacilityFixture::SetUp();
        shelter = ShelterDataManager::Ins();
        inventory = InvenDataManager::Ins();
        units = UnitDataManager::Ins();
        users->userData->luna = 15000;
        users->userData->lon = 300;
        shelter->PlayerJunkmarketData.reset();
        shelter->isNewCheck_Market = false;
    }
    // Takes the server away but leaves the data already held, so a test that needs a market calls
    // HoldMarket first.
    void Lost() {
        server_.reset();
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
    }
    // Replaces the whole inventory, not just the drinks, by passing a row to the handler
    // registered for the server's inventory data. The row carries its numbers as strings.
    void HoldDrinks(int amount) {
        inventory->data_p_main_inventory_item_list.clear();
        users->handoff.at("p_main_inventory_item")(Json::array({{{"player_uid", "7"},
                                                                 {"amound", std::to_string(amount)},
                                                                 {"item_id", std::to_string(kDrink)},
                                                                 {"is_new", "0"}}}));
    }
    // The market as the server has it: goods 1 and 2 in slots 1 and 2.
    void HoldMarket() {
        // The empty braces pass no callback. An ASSERT that fails here leaves this function only;
        // the calling test runs on.
        ASSERT_TRUE(RunToEnd(shelter->Get_p_junkmarket({})));
        ASSERT_TRUE(shelter->PlayerJunkmarketData);
    }
    // Builds the page from its prefab under the UI Root, creating that root when there is none,
    // and returns null when the template cannot be loaded. The screen shows its list after
    // ReturnMain: 0 for the market's goods, 1 for the exchange offers.
    JunkmarketCtr* MakeScreen() {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("Junkmarket_Page"));
        if (!shape)
            return nullptr;
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        if (!root)
            root = engine::GameObject::Create("UI Root");
        engine::GameObject* made = engine::Instantiate(*shape, root ? root->transform() : nullptr);
        return made->AddComponent<JunkmarketCtr>();
    }
    // The index counts the grid's children from 0 while slots count from 1, so Cell(screen, 0)
    // shows the goods of slot 1.
    engine::GameObject* Cell(JunkmarketCtr* screen, int index) {
        return screen->grid->transform()->GetChild(index)->gameObject();
    }
    // Reads the plain message popup. Questions with a yes button keep their text under
    // CommonPopUp/lb_common_message, and the tests read that path themselves.
    std::string Message() {
        return pm->popupObject ? TextAt(pm->popupObject, "common_popup/lb_message") : "<no popup>";
    }

    // Borrowed from the singletons in SetUp; the fixture does not own them.
    ShelterDataManager* shelter = nullptr;
    InvenDataManager* inventory = nullptr;
    UnitDataManager* units = nullptr;
};

TEST_F(JunkmarketTest, TheCountdownCountsWholeHoursDaysIncluded) {
    // The label text carries its own colour tags, one before the clock and this one before the
    // translated words.
    const std::string tail = " [818497]" + TextTranslator::GetText("RESET_EXCHANGE");
    struct Case {
        engine::TimeSpan remaining;
        const char* clock;
    };
    // Days are folded into the hours: 1 day and 2 hours give 26. Minutes and seconds are padded to
    // two digits but hours are not, as 0:00:59 shows, and a negative remainder reads as zero
    // instead of counting on below it.
    const Case cases[] = {{engine::TimeSpan::FromSeconds(((1 * 24 + 2) * 60 + 5) * 60 + 9), "26:05:09"},
                          {engine::TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59), "23:59:59"},
                          {engine::TimeSpan::FromSeconds(59), "0:00:59"},
                          {engine::TimeSpan::FromSeconds(3 * 86400), "72:00:00"},
                          {engine::TimeSpan::Zero, "0:00:00"},
                          {engine::TimeSpan::FromSeconds(-5), "0:00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(JunkmarketCtr::ResetTimerText(c.remaining), std::string("[FC7E65]") + c.clock + tail)
            << c.clock;
    }
}

TEST_F(JunkmarketTest, TheResetPriceClimbsByTheCounterAndStaysAtItsFourthStep) {
    struct Case {
        std::optional<int> resets;
        int cost;
    };
    // A missing counter costs the same as a counter at 0, namely 20. Resets 1, 2 and 3 give 40, 60
    // and 100, and from there on the price holds: 4 and 12 still cost 100.
    for (const Case& c : {Case{std::nullopt, 20}, Case{0, 20}, Case{1, 40}, Case{2, 60}, Case{3, 100},
                          Case{4, 100}, Case{12, 100}}) {
        std::optional<p_exchange_reset> counter;
        if (c.resets)
            counter = p_exchange_reset{};
        if (c.resets)
            counter->reset_count = *c.resets;
        const auto row = JunkmarketCtr::ResetCost(1, counter);
        ASSERT_TRUE(row) << (c.resets ? *c.resets : -1);
        EXPECT_EQ(row->cost_amount, c.cost) << (c.resets ? *c.resets : -1);
    }
    // With 9 as the first argument there is no price at all: the result is empty, not a fallback
    // price, so a caller has to test it before reading the cost.
    EXPECT_FALSE(JunkmarketCtr::ResetCost(9, std::nullopt));
}

TEST_F(JunkmarketTest, TheMarketRowComesOnEachSuccessAndTheBadgeOnlyWithCodeTwo) {
    struct Case {
        const char* scenario;  // nullptr: lost
        // The code handed to the callback. An empty value means that the callback is not called,
        // because heard then keeps its initial state.
        std::optional<int> code;
        bool row;
        bool badge;
        std::vector<std::string> popups;
    };
    // A refusal reports code 0 and raises a popup, while an unreadable or lost answer calls
    // nothing back and shows nothing. Code 2 is a success like 1 and differs by also setting the
    // badge.
    const Case cases[] = {{"", 1, true, false, {}},
                          {"junk_new", 2, true, true, {}},
                          {"error", 0, false, false, {"key:JUNKMARKET_LOAD_FAILED"}},
                          {"junk_unreadable", std::nullopt, false, false, {}},
                          {nullptr, std::nullopt, false, false, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario ? c.scenario : "lost");
        // The null test has to come first, because the next branch reads the first character of
        // the scenario.
        if (!c.scenario)
            Lost();
        else if (*c.scenario)
            Serve({c.scenario});
        else
            Serve();
        // Row, badge and popups would otherwise carry over: the refused case expects no row and no
        // badge right after a case that set both.
        shelter->PlayerJunkmarketData.reset();
        shelter->isNewCheck_Market = false;
        failures.clear();
        std::optional<int> heard;
        ASSERT_TRUE(RunToEnd(shelter->Get_p_junkmarket([&heard](int code) { heard = code; })));
        EXPECT_EQ(heard, c.code);
        EXPECT_EQ(shelter->PlayerJunkmarketData.has_value(), c.row);
        EXPECT_EQ(shelter->isNewCheck_Market, c.badge);
        EXPECT_EQ(failures, c.popups);
        // The row is read only when one is held. The arrays count from 0, so index 2 is slot 3,
        // where a goods id of 0 means an empty slot. The sale is a fraction: 0.2 is 20 % off.
        if (c.row) {
            EXPECT_EQ(shelter->PlayerJunkmarketData->slot_id[0], 1);
            EXPECT_EQ(shelter->PlayerJunkmarketData->slot_id[2], 0);
            EXPECT_FLOAT_EQ(shelter->PlayerJunkmarketData->slot_sale[1], 0.2f);
        }
    }
}

TEST_F(JunkmarketTest, APurchaseChangesMoneyAndGoodsOnlyWhenTheServerSoldThem) {
    struct Case {
        const char* scenario;
        std::optional<int> code;
        int luna;
        int drinks;
        bool slotSold;
        int firstSlot;  // the market row held afterwards: goods of slot 1
        std::vector<std::string> popups;
    };
    // The 11 drinks are 6 + 5 and not 3 + 5, so the amount held locally gives way to the server's.
    // In the expired case nothing is sold but a renewed market arrives, which puts goods 2 into
    // slot 1. When the connection is lost, reading again finds no server either, and the 3 drinks
    // stay.
    const Case cases[] = {
        // The server's player holds six drinks: the five bought join them, for 300 gold.
        {"", 1, 14700, 11, true, 1, {}},
        {"junk_expired", -1, 15000, 3, false, 2, {}},
        {"error", -2, 15000, 3, false, 1, {"key:JUNKMARKET_BUY_FAILED"}},
        // Told, and read again: the server's player data holds its six drinks.
        {"junk_unreadable", ShelterDataManager::kReadAgain, 15000, 6, false, 1, {"key:NETWORK_ERROR"}},
        {nullptr, ShelterDataManager::kReadAgain, 15000, 3, false, 1, {"key:NETWORK_ERROR"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario ? c.scenario : "lost");
        // Each case reads its market from a plain server first; the scenario or the loss is put in
        // place only for the purchase itself.
        Serve();
        HoldMarket();
        if (!c.scenario)
            Lost();
        else if (*c.scenario)
            Serve({c.scenario});
        // Set after the market was read and again for each case, so that neither an earlier
        // purchase nor the server's own amounts change the starting point of 3 drinks and 15000
        // gold.
        HoldDrinks(3);
        users->userData->luna = 15000;
        failures.clear();
        sounds.clear();
        std::optional<int> heard;
        ASSERT_TRUE(RunToEnd(
            shelter->Buy_junkmarket(1, 1, [&heard](int code, std::optional<p_equip>) { heard = code; })));
        EXPECT_EQ(heard, c.code);
        EXPECT_EQ(users->userData->luna, c.luna);
        EXPECT_EQ(inventory->inventroyItemCount(kDrink), c.drinks);
        EXPECT_EQ(shelter->PlayerJunkmarketData->slot_sold[0] == 1, c.slotSold);
        EXPECT_EQ(shelter->PlayerJunkmarketData->slot_id[0], c.firstSlot);
        EXPECT_EQ(failures, c.popups);
    }
}

TEST_F(JunkmarketTest, TheScreenListsTheSlotsWithGoodsAndTheirPrices) {
    Serve();
    HoldMarket();
    JunkmarketCtr* screen = MakeScreen();
    ASSERT_NE(screen, nullptr);
    screen->ReturnMain(0);
    EXPECT_EQ(screen->goodsCount, 2);
    // The grid has at least nine cells whatever the number of goods; those beyond the two filled
    // slots must be switched off.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Cell(screen, i)->activeSelf(), i < 2) << i;
    EXPECT_EQ(TextAt(Cell(screen, 0), "Label"), TextTranslator::GetText("ITEM_NAME_20001"));
    EXPECT_EQ(TextAt(Cell(screen, 0), "OriginPrice"), "300");
    // Slot 2 is 20 % off its 600.
    EXPECT_FALSE(PartAt(Cell(screen, 1), "OriginPrice")->activeSelf());
    // 600 less its fifth, 120, is 480. On a sale this label takes the place of the original price,
    // and the fraction 0.2 is shown as a percentage.
    EXPECT_EQ(TextAt(Cell(screen, 1), "SalePrice"), "480");
    EXPECT_EQ(TextAt(Cell(screen, 1), "Sale/Value"), "20%");
    EXPECT_EQ(PartAt(Cell(screen, 0), "Button_Buy")->GetComponent<engine::UISprite>()->spriteName(),
              "shelter_btn1");
    EXPECT_FALSE(PartAt(Cell(screen, 0), "BuyCount")->activeSelf());
    EXPECT_EQ(screen->gameObject()
                  ->transform()
                  ->Find("DownPanel/plate")
                  ->gameObject()
                  ->GetComponent<engine::UISprite>()
                  ->height(),
              900);
    // The fixture renews in 1 day 2 h 5 min 9 s after the server answered (a loaded machine may take a
    // while).
    RunSeconds(1.1);
    const std::string timer = TextAt(screen->resetTimer, "Timer");
    // Only the start of the clock is compared, so readings from 26:05:09 down to 26:00:00 pass.
    // That gives a slow run about five minutes.
    EXPECT_TRUE(timer.starts_with("[FC7E65]26:0")) << timer;
    // The fixture's player pays the first step of the reset price.
    EXPECT_EQ(TextAt(screen->downPanel, "Button_Reset/ResetPrice"), "20");
}

// The market's merchant sits above the goods: the figure of the market's unit, facing the goods; it
// used to get no skeleton data at all and showed nothing.
TEST_F(JunkmarketTest, TheMerchantSitsAboveTheGoods) {
    Serve();
    HoldMarket();
    PrefabManager::Ins()->PrologueLoad();  // the small figures, as the client loads them at its start
    JunkmarketCtr* screen = MakeScreen();
    ASSERT_NE(screen, nullptr);
    screen->ReturnMain(0);
    auto* figure = engine::kit::Widget<engine::SkeletonAnimation>(screen->gameObject(), "Anchor/Bg/Sd");
    ASSERT_NE(figure, nullptr);
    // Asserted before the checks below, since a figure without skeleton data has no animation to
    // name.
    ASSERT_TRUE(figure->valid()) << "the figure holds the unit's skeleton data";
    EXPECT_EQ(figure->AnimationName(), "2_Sit");
    EXPECT_TRUE(figure->flipX());
    EXPECT_TRUE(figure->loop);
}

TEST_F(JunkmarketTest, OnePressBuysOnceAndShowsWhatWasBought) {
    Serve();
    HoldMarket();
    HoldDrinks(3);
    JunkmarketCtr* screen = MakeScreen();
    screen->ReturnMain(0);
    // The tap on the cell buys nothing yet; it opens the question whose yes button sends the
    // request.
    TouchAt(Cell(screen, 0));
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"),
              "'" + TextTranslator::GetText("ITEM_NAME_20001") + "'");
    engine::GameObject* question = pm->popupObject.get();
    // Looked up once before the first tap, so both taps reach the same button even if the first
    // already starts to close the question.
    engine::GameObject* yes = PartAt(question, "CommonPopUp/yes_button");
    ASSERT_NE(yes, nullptr);
    // The question's yes twice before it has gone: one purchase.
    engine::UICamera::Tap(yes);
    engine::UICamera::Tap(yes);
    // Read straight after the taps, with no step in between: the screen has to mark its request
    // within the tap, or the second one would get through.
    EXPECT_TRUE(screen->requestOnItsWay());
    ASSERT_TRUE(StepUntil([&] { return !screen->requestOnItsWay(); }));
    // Leaves time after the answer for a second request to end and be counted, and for the reward
    // popup to open.
    RunSeconds(0.5);
    EXPECT_EQ(ended[ShelterDataManager::kJunkBuyPath], 1);
    EXPECT_EQ(inventory->inventroyItemCount(kDrink), 11) << "the five bought join the server's player's six";
    EXPECT_TRUE(PartAt(Cell(screen, 0), "SoldOut")->activeSelf());
    engine::GameObject* reward = screen->rewardPopup.get();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->activeSelf());
}

TEST_F(JunkmarketTest, GoodsThePlayerCannotPaySayWhatIsLackingOrOfferTheShop) {
    // Slot 1's goods priced in gold, gems or an item, each beyond what is held.
    struct Case {
        // The item id that pays for the goods; it selects which holding the price is compared
        // with.
        int priceType;
        int price;
        const char* shown;     // the price label
        const char* message;   // the message popup's text, or none
        const char* question;  // the shop question's text key, or none
    };
    // The cases keep a pointer into this string, so it has to outlive them. The lacking item's
    // name replaces #value in the translated text.
    const std::string lacking = Common::ReplaceAll(TextTranslator::GetText("GOODS_LAKE"), "#value",
                                                   TextTranslator::GetText("ITEM_NAME_20005"));
    // Each price lies above what is held: 15001 against 15000 gold, 1200 against 300 gems, and 4
    // of item 20005 against none, because HoldDrinks cleared the inventory. Each row sets either a
    // message or a question, never both.
    const Case cases[] = {
        {InvenDataManager::kLunaItem, 15001, "15,001", nullptr, "GOLD_TO_LACK_BUY_QUESTION"},
        {InvenDataManager::kGemItem, 1200, "1,200", nullptr, "SB_NOT_ENOUGH_GEM"},
        {20005, 4, "4", lacking.c_str(), nullptr},
    };
    Serve();
    HoldMarket();
    HoldDrinks(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priceType);
        // Changes the price row of slot 1's goods in the shared master data, before the screen is
        // made and shows it. The three fields compared stay as they are, so the same row is found
        // again in the next case.
        for (r_junkmarket_price& row : InitGameManager::Ins()->RefJunkmarketPriceList) {
            if (row.goods_type == 1 && row.tier == 1 && row.rare == 1) {
                row.price_type = c.priceType;
                row.price = c.price;
            }
        }
        JunkmarketCtr* screen = MakeScreen();
        ASSERT_NE(screen, nullptr);
        screen->ReturnMain(0);
        EXPECT_EQ(TextAt(Cell(screen, 0), "OriginPrice"), c.shown);
        TouchAt(Cell(screen, 0));
        ASSERT_TRUE(pm->popupObject);
        if (c.message) {
            EXPECT_EQ(Message(), c.message);
        }
        if (c.question) {
            EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"),
                      TextTranslator::GetText(c.question));
        }
        EXPECT_FALSE(screen->requestOnItsWay()) << "nothing is bought";
        // Both are removed before the next round, so the popup found there is the one its own tap
        // opened.
        engine::Object::Destroy(pm->popupObject.get());
        engine::Object::Destroy(screen->gameObject());
        Step();
    }
}

// The arena exchange (the sample's category 2): an offer of two drinks for 500 gold, bought 0 times of
// 5, and one whose window has closed at 300,000. Each shows its name, its count, its price (lacking in
// (255, 73, 73) where the gold falls short) with the price icon at 0.35 of its size, and the counter
// "BUY_ABLE" for 5 with (0/5). A tap plays the cell's press; on the closed one it says so and the
// screen shows the category again.
TEST_F(JunkmarketTest, AnExchangeCellShowsItsCounterAndAClosedOfferRefreshesTheScreen) {
    Serve();
    HoldMarket();
    JunkmarketCtr* screen = MakeScreen();
    ASSERT_NE(screen, nullptr);
    screen->ReturnMain(1);
    // Components run from 0 to 1 here, hence the division of the 0 to 255 values.
    const engine::Color lacking(255 / 255.0f, 73 / 255.0f, 73 / 255.0f, 1.0f);
    struct Case {
        int cell;
        const char* price;
        engine::Color colour;
    };
    // The player's 15000 gold covers 500 but not 300,000, so only the second price is coloured.
    // The closed window has no part in that colour: it shows when the cell is tapped.
    for (const Case& c : {Case{0, "500", engine::Color::white}, Case{1, "300,000", lacking}}) {
        SCOPED_TRACE(c.cell);
        engine::GameObject* cell = Cell(screen, c.cell);
        ASSERT_TRUE(cell->activeSelf());
        EXPECT_EQ(TextAt(cell, "OriginPrice"), c.price);
        EXPECT_EQ(PartAt(cell, "OriginPrice")->GetComponent<engine::UILabel>()->color(), c.colour);
        EXPECT_TRUE(PartAt(cell, "Item_Count")->activeSelf());
        EXPECT_EQ(TextAt(cell, "Item_Count/Label"), "2");
        EXPECT_FALSE(PartAt(cell, "SalePrice")->activeSelf());
        EXPECT_FALSE(PartAt(cell, "Sale")->activeSelf());
        EXPECT_EQ(PartAt(cell, "Price")->transform()->localScale(), (engine::Vector3{0.35f, 0.35f, 0}));
        EXPECT_TRUE(PartAt(cell, "BuyCount")->activeSelf());
        // Compared as finished text and not through the key, so the places of the numbers are
        // checked as well: the limit of 5, then the times bought over that limit.
        EXPECT_EQ(TextAt(cell, "BuyCount/Label"), "구매 가능 5회(0/5)");
    }
    EXPECT_FALSE(Cell(screen, 2)->activeSelf()) << "two offers, two cells";
    // The closed offer: the press, the message, and the list shown again.
    engine::GameObject* closed = Cell(screen, 1);
    // A planted text: the item's name can come back only if the screen fills the cell again, which
    // is how the refresh is proved.
    engine::kit::SetLabel(closed, "Label", "stale");
    TouchAt(closed);
    RunSeconds(0.05);
    // At 0.05 seconds the press animation is still running. The wait of 0.5 seconds below takes it
    // past its end, where the scale must be back at exactly 1.
    EXPECT_NE(closed->transform()->localScale().x, 1.0f) << "the cell's press";
    EXPECT_EQ(Message(), TextTranslator::GetText("EXCHANGE_NOT_OPEN_TIME"));
    EXPECT_EQ(TextAt(closed, "Label"), TextTranslator::GetText("ITEM_NAME_20002"));
    EXPECT_FALSE(screen->requestOnItsWay());
    RunSeconds(0.5);
    EXPECT_EQ(closed->transform()->localScale().x, 1.0f);
}

// Equipment goods with the bag full: the player is asked whether to make room, and yes leads to the
// lobby's inventory; nothing is bought.
TEST_F(JunkmarketTest, EquipmentGoodsWithAFullBagAskToMakeRoomFirst) {
    Serve();
    HoldMarket();
    InitGameManager* master = InitGameManager::Ins();
    // Slot 1's goods become equipment by changing their type in the goods list and, below, in the
    // price list. The two have to change together, because a price row is matched by goods type,
    // tier and rarity.
    for (r_junkmarket_list& row : master->RefJunkmarketList) {
        if (row.market_id == 1)
            row.goods_type = 3;
    }
    for (r_junkmarket_price& row : master->RefJunkmarketPriceList) {
        if (row.goods_type == 1 && row.tier == 1 && row.rare == 1)
            row.goods_type = 3;
    }
    // A reference, so the assignment below replaces the shared hook itself. The copy puts the old
    // one back at the end, since the services outlive this test.
    auto& bag = BattleSceneServices::Ins().checkNormalEquipSlot;
    const auto before = bag;
    // Reports no free equipment slot, whatever number it is asked with.
    bag = [](int) { return false; };
    JunkmarketCtr* screen = MakeScreen();
    ASSERT_NE(screen, nullptr);
    screen->ReturnMain(0);
    TouchAt(Cell(screen, 0));
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"),
              TextTranslator::GetText("POPUP_NOT_EMPTY_INVENTORY"));
    EXPECT_FALSE(screen->requestOnItsWay());
    // Emptied so that a scene asked for earlier cannot be taken for the result of this tap.
    sm->requestedScene.clear();
    engine::UICamera::Tap(PartAt(pm->popupObject.get(), "CommonPopUp/yes_button"));
    // If no scene is asked for, the wait simply runs out and the comparison below fails on the
    // empty name.
    StepUntil([&] { return !sm->requestedScene.empty(); });
    EXPECT_EQ(sm->requestedScene, "MainScene");
    bag = before;
}

// Closing the shelter, by its back action, takes the lobby's shelter badge away.
TEST_F(JunkmarketTest, ClosingTheShelterTakesTheLobbysShelterBadgeAway) {
    // The part of the lobby that holds the badge is built by hand, and completely, before
    // csLoadMainPage is added, so the component meets the finished tree.
    engine::GameObject* lobbyRoot = engine::GameObject::Create("UI Root");
    engine::GameObject* center = engine::GameObject::Create("AnchorCenter", lobbyRoot->transform());
    engine::GameObject* button = engine::GameObject::Create("buttonShelter", center->transform());
    engine::GameObject* badge = engine::GameObject::Create("Check_Icon", button->transform());
    lobbyRoot->AddComponent<csLoadMainPage>();
    engine::GameObject* page = engine::GameObject::Create("Shelter_Page", center->transform());
    // This local hides the fixture's member of the same name; below it means the page's
    // controller, not the data manager.
    auto* shelter = page->AddComponent<ShelterCtr>();
    // The badge starts out active, so finding it inactive afterwards is the work of Close.
    ASSERT_TRUE(badge->activeSelf());
    shelter->Close(nullptr);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(page->activeSelf());
}

TEST_F(JunkmarketTest, OneConfirmationResetsOnceAndAFailedResetSaysWhy) {
    struct Case {
        const char* scenario;
        int requests;
        std::string message;
    };
    const Case cases[] = {{"", 1, "<no popup>"}, {"error", 1, "BUY_LAKE_MONEY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Serve();
        HoldMarket();
        if (*c.scenario)
            Serve({c.scenario});
        // Each case starts from the server's player's 300 gems, whatever the case before it spent.
        users->userData->lon = 300;
        // Set along with lon, so no leftover amount can add to the 300 expected in the popup.
        users->userData->cash_lon = 0;
        ended.clear();
        JunkmarketCtr* screen = MakeScreen();
        screen->ReturnMain(0);
        TouchAt(screen->downPanel, "Button_Reset");
        ASSERT_TRUE(screen->resetPopup->activeSelf());
        EXPECT_EQ(TextAt(screen->resetPopup, "Count/Label"), "300");
        TouchAt(screen->resetPopup, "ButtonReset");
        // The second press must not add a request: both cases expect exactly one, whether the
        // server accepts it or refuses it.
        TouchAt(screen->resetPopup, "ButtonReset");
        // Waits for both conditions, since the request must have been counted and the screen must
        // have finished handling its answer.
        ASSERT_TRUE(StepUntil(
            [&] { return !screen->requestOnItsWay() && ended.count(ShelterDataManager::kJunkResetPath); }));
        // Lets any call that follows the reset finish as well, before the count is read and the
        // screen destroyed.
        StepUntil([&] { return !engine::HttpClient::Ins().ActiveCount(); });
        RunSeconds(0.3);
        EXPECT_EQ(ended[ShelterDataManager::kJunkResetPath], c.requests);
        // The reset popup closes on failure too; the reason then stands in a message popup of its
        // own.
        EXPECT_FALSE(screen->resetPopup->activeSelf());
        EXPECT_EQ(Message(), c.message == "<no popup>" ? c.message : TextTranslator::GetText(c.message));
        if (pm->popupObject) {
            TouchAt(pm->popupObject);
            Settle();
        }
        engine::Object::Destroy(screen->gameObject());
        Step();
    }
}

TEST_F(JunkmarketTest, AnExpiredMarketIsAskedForOnceEvenWhenTheServerHasNotRenewedIt) {
    // This scenario hands out a market whose time is already up, also when it is asked again. The
    // screen therefore stays expired, and a renewal tied to the expiry alone would repeat without
    // end.
    Serve({"junk_stale"});
    HoldMarket();
    // HoldMarket's own fetch has been counted on the same path and would make the renewal look
    // like a second one.
    ended.clear();
    JunkmarketCtr* screen = MakeScreen();
    screen->ReturnMain(0);
    // The first step finds it expired: the notice, one fetch, the market shown again.
    ASSERT_TRUE(StepUntil([&] { return ended.count(ShelterDataManager::kJunkmarketPath) > 0; }));
    EXPECT_EQ(Message(), TextTranslator::GetText("JUNKMARKET_TIMEOUT"));
    // The condition never holds, so this keeps stepping until the limit runs out. With the five
    // seconds after it, a repeated fetch gets time to show up in the count.
    StepUntil([] { return false; }, 1);
    RunSeconds(5);
    EXPECT_EQ(ended[ShelterDataManager::kJunkmarketPath], 1);
    EXPECT_TRUE(TextAt(screen->resetTimer, "Timer").starts_with("[FC7E65]0:00:00"));
    // A fresh row ahead of the clock counts down again.
    Serve();
    HoldMarket();
    // The same screen is shown again with the fresh row, which proves that having handled one
    // expiry does not stop it from counting down later.
    screen->ReturnMain(0);
    RunSeconds(1.1);
    EXPECT_TRUE(TextAt(screen->resetTimer, "Timer").starts_with("[FC7E65]26:0"));
}

TEST_F(JunkmarketTest, SpiritStonesTakeExactlyTheListedPieces) {
    // Units 110004 (piece 40004) and 110002 (piece 40002) born at rarity 1 and 2, both above rarity 4;
    // unit 110003 (piece 40003) is of rarity 3 only: its pieces are not converted.
    units->p_Unit_List.clear();
    struct Unit {
        int uid, id, rare, birth;
    };
    // Units 1 and 4 are of the same kind and so share piece 40004; it must be listed once, or its
    // 4 pieces would be counted twice.
    for (const Unit& u :
         {Unit{1, 110004, 5, 1}, Unit{2, 110002, 6, 2}, Unit{3, 110003, 3, 2}, Unit{4, 110004, 5, 1}}) {
        p_unit made;
        made.unit_uid = u.uid;
        made.unit_id = u.id;
        made.rare_type = u.rare;
        made.birth_rare_type = u.birth;
        units->p_Unit_List.push_back(made);
    }
    // Replaces the whole inventory with the given pairs of item id and amount, so items left by an
    // earlier case, spirit stones included, are gone.
    auto hold = [this](std::vector<std::pair<int, int>> entries) {
        Json rows = Json::array();
        for (auto [id, n] : entries)
            rows.push_back({{"player_uid", "7"},
                            {"amound", std::to_string(n)},
                            {"item_id", std::to_string(id)},
                            {"is_new", "0"}});
        inventory->data_p_main_inventory_item_list.clear();
        users->handoff.at("p_main_inventory_item")(rows);
    };
    hold({{40004, 4}, {40002, 3}, {40003, 9}});
    const auto listed = ShelterDataManager::SpiritCandidates(0);
    ASSERT_EQ(listed.size(), 2u) << "two units of one kind share their piece entry";
    // Each piece counts as much as its unit's rarity at birth: 4 x 1 + 3 x 2 = 10. The present
    // rarity of 5 or 6 only decides whether the unit is listed.
    EXPECT_EQ(ShelterDataManager::SpiritTotal(listed), 4 + 2 * 3);
    // None of these units is listed for the argument 1, although their pieces are held.
    EXPECT_TRUE(ShelterDataManager::SpiritCandidates(1).empty());

    struct Case {
        const char* scenario;
        std::vector<std::pair<int, int>> held;
        // The number handed to the callback, or empty when the callback must not be called.
        std::optional<int> granted;
        // The stones held afterwards, not the number granted: with 5 held before, 5 + 10 = 15.
        // Read only in cases that grant something.
        int stones;
        int piecesLeft;  // of 40003, never converted
        bool listedGone;
    };
    const Case cases[] = {// The server's player holds the same units and pieces: 4 of rarity 1 and 3 of
                          // rarity 2 make 4 + 2 x 3.
                          {"spirit_ready", {{40004, 4}, {40002, 3}, {40003, 9}}, 10, 10, 9, true},
                          {"spirit_ready",
                           {{40004, 4}, {40002, 3}, {40003, 9}, {ShelterDataManager::kSpiritStoneLow, 5}},
                           10,
                           15,
                           9,
                           true},
                          {"error", {{40004, 4}, {40002, 3}, {40003, 9}}, std::nullopt, 0, 9, false},
                          {nullptr, {{40004, 4}, {40002, 3}, {40003, 9}}, std::nullopt, 0, 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario ? c.scenario : "lost");
        if (!c.scenario)
            Lost();
        else if (*c.scenario)
            Serve({c.scenario});
        else
            Serve();
        // Filled anew for each case, because a successful conversion uses up the listed pieces.
        hold(c.held);
        failures.clear();
        std::optional<int> granted;
        ASSERT_TRUE(RunToEnd(shelter->GetSpiritStone([&granted](int n) { granted = n; }, 0)));
        EXPECT_EQ(granted, c.granted);
        // A fourth entry in held is the 5 stones the player already has. Without a grant, the
        // stone count must still equal this number.
        const int before = c.held.size() > 3 ? 5 : 0;
        EXPECT_EQ(inventory->inventroyItemCount(ShelterDataManager::kSpiritStoneLow),
                  c.granted ? c.stones : before);
        EXPECT_EQ(inventory->inventroyItemCount(40003), c.piecesLeft);
        // True only when both listed kinds are used up completely; a failed conversion has to
        // leave them in the inventory.
        EXPECT_EQ(inventory->inventroyItemCount(40004) == 0 && inventory->inventroyItemCount(40002) == 0,
                  c.listedGone);
        if (c.scenario && std::string(c.scenario) == "error") {
            EXPECT_EQ(failures, std::vector<std::string>{"key:BUY_LAKE_MONEY"});
        }
    }
}

}  // namespace
