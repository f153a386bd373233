// The incubation page as its scene builds it: the try counter and the recipe it prices, the unit list's
// offer and order, the creation through the create button on every road of the server (nothing spent
// or granted twice, the cover and the back handler gone each time), and the result cards.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/tests/player/PlayerTestSupport.h"
#include "engine/core/Scenes.h"
#include "engine/media/Camera.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "features/facilities/FacilityClasses.h"
#include "features/facilities/incubation/IncubateCells.h"
#include "features/facilities/incubation/Incubate_Page_Ctr.h"
#include "features/inventory/InventoryClasses.h"
#include "features/shop/CardFlipCtr.h"
#include "features/shop/ShopClasses.h"
#include "features/tests/facilities/FacilityTestSupport.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/equip/PF_ItemCtr.h"

namespace {

using engine::GameObject;
using world_test::Json;

// The id doubles as a sprite name: the material slot test expects the slot's sprite to be called
// by this number written out. Recipe 930 takes five of these a try, so the 20 held in SetUp pay
// for four tries.
constexpr int kStone = 20005;
// Must match the path of the call exactly, since it is the key looked up in `ended`. A path that
// never ended reads as 0 there, because the map makes the missing entry, so "nothing sent" can be
// checked the same way as "sent once".
constexpr const char* kCreate = "api/Unit/Create_IncubateEX";

// Gives the tests a known player (gold, bag size, stones, no units or equipment) and stands in for
// the wiring that stores reply rows. A test changes that player first and then calls OpenPage,
// because the page it gets is built from the data held at that moment.
class IncubationPageTest : public facility_test::FacilityFixture {
  protected:
    // The base SetUp runs first: it prepares the managers used below and sets the server clock.
    // Classes are registered before a test loads the scene.
    void SetUp() override {
        FacilityFixture::SetUp();
        RegisterShopClasses();
        RegisterInventoryClasses();
        RegisterFacilityClasses();
        // The amount is chosen to separate the cases: it pays 1,500 for the one-piece recipe,
        // leaves 11,000 after two tries at 2,000, and falls short of unit 110003.
        users->userData->luna = 15000;
        users->userData->equipment_slot = 100;
        OpenContents();
        inventory = InvenDataManager::Ins();
        units = UnitDataManager::Ins();
        // Emptied so that the exact list sizes checked later count only what a test or a reply put
        // there, for example the single unit after a unit creation.
        inventory->data_p_main_inventory_item_list.clear();
        inventory->data_p_equip_list.clear();
        units->p_Unit_List.clear();
        Hold(kStone, 20);
        // What the program's wiring does with an accepted reply's rows.
        units->hooks.set_user_data = [this](const nlohmann::json& row) {
            // The gold moves through this row and not by a subtraction here: an accepted creation
            // of two tries brings 11,000 back from the server.
            users->UpdateData(rows::Row(row, "UserData"));
        };
        units->hooks.merge_inventory_items = [this](const nlohmann::json& list) {
            inventory->ReplaceItems(rows::ReadList<p_main_inventory_item>(list, "p_main_inventory_item"));
        };
        units->hooks.replace_equips = [this](const nlohmann::json& list) {
            // The list is replaced, not added to. The reply therefore has to carry the pieces
            // already owned as well as the new ones, which is why an accepted creation of two ends
            // at eight and not at two.
            inventory->data_p_equip_list = rows::ReadList<p_equip>(list, "p_equip");
        };
    }
    // Every content open, as the content reply leaves it.
    void OpenContents() {
        const Json row = playertest::ContentOpenRowClosing(7);
        Answer(users->GetContentOpenCall({}), {{"p_content_open", Json::array({row})}});
        // An ASSERT in a helper returns from the helper only. SetUp would run on after a failure
        // here, with the test already marked as failed.
        ASSERT_TRUE(users->ContentOpen().has_value());
    }
    // Sets the amount held and does not add to it: earlier rows of the item are removed first, so
    // one row per item remains and holding 20 twice still gives 20.
    void Hold(int item, int amount) {
        auto& items = inventory->data_p_main_inventory_item_list;
        std::erase_if(items, [item](const p_main_inventory_item& i) { return i.item_id == item; });
        p_main_inventory_item row;
        row.item_id = item;
        row.amound = amount;
        items.push_back(row);
    }
    // Loads the scene afresh on every call, so a page pointer from an earlier call must not be
    // used afterwards. A missing page is reported with EXPECT and returned as null, so a caller
    // has to assert on the result before using it.
    Incubate_Page_Ctr* OpenPage() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("IncubateScene", &error)) << error;
        Step();
        GameObject* go = GameObject::Find("Incubate_Page");
        Incubate_Page_Ctr* page = go ? go->GetComponent<Incubate_Page_Ctr>() : nullptr;
        EXPECT_NE(page, nullptr);
        // Lets the page's opening run its course, so that the taps that follow meet a page at
        // rest.
        RunSeconds(2.5);
        return page;
    }
    GameObject* Part(Incubate_Page_Ctr* page, std::string_view path) {
        return PartAt(page->gameObject(), path);
    }
    // The step after the tap gives the page one frame to react, so a check may follow directly.
    void Press(Incubate_Page_Ctr* page, std::string_view path) {
        TouchAt(page->gameObject(), path);
        Step();
    }
    // Yes on the question the create button asked; false when none is open.
    bool AnswerYes() {
        GameObject* question = pm->popupObject.get();
        GameObject* yes = question ? PartAt(question, "CommonPopUp/yes_button") : nullptr;
        if (!yes)
            return false;
        // Tapped twice within the same step on purpose: each creation answered through here is
        // also a double tap, and the tests then expect exactly one call to have ended.
        engine::UICamera::Tap(yes);
        engine::UICamera::Tap(yes);
        Step();
        return true;
    }
    // True while at least one sign of a running request is left, so a false result proves all of
    // them gone together. A create button that cannot be found counts as covered, which makes the
    // test fail instead of passing unnoticed.
    bool Covered(Incubate_Page_Ctr* page) const {
        const bool waiting = sm->connectionWait && sm->connectionWait->activeSelf();
        // The handler is looked for in the whole list and not only at its end, since one left
        // behind beneath a newer handler would still swallow a later back key.
        const bool swallowing = std::any_of(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                                            [](const BackAction& a) { return a.name == "IncubateRequest"; });
        GameObject* button = PartAt(page->gameObject(), "UperUI/Bottom/Create_Button");
        return waiting || swallowing || !button || !button->activeSelf();
    }
    // Reads the plain message popup, whose label path differs from that of the yes/no question.
    // The marker for no popup lets a test compare for absence with the same EXPECT_EQ as for a
    // text.
    std::string Message() {
        return pm->popupObject ? TextAt(pm->popupObject, "common_popup/lb_message") : "<no popup>";
    }

    InvenDataManager* inventory = nullptr;
    UnitDataManager* units = nullptr;
};

// The layout is a static function, so this runs without the fixture or a scene. Counts 0 and 11
// lie just outside the range and must give an empty list.
TEST(IncubationLayout, EachTryCountHasOnePlacePerPieceAndNoneOutside) {
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(Incubate_Page_Ctr::ResultLayout(n).size(), static_cast<size_t>(n)) << n;
    EXPECT_TRUE(Incubate_Page_Ctr::ResultLayout(0).empty());
    EXPECT_TRUE(Incubate_Page_Ctr::ResultLayout(11).empty());
    const auto three = Incubate_Page_Ctr::ResultLayout(3);
    // Sizes alone would also fit misplaced cards, so the last place of two layouts is pinned.
    // Indexes start at 0: three[2] is the third card and ten[9] the tenth.
    EXPECT_EQ(three[2].x, 0);
    EXPECT_EQ(three[2].y, -200);
    const auto ten = Incubate_Page_Ctr::ResultLayout(10);
    EXPECT_EQ(ten[9].x, 350);
    EXPECT_EQ(ten[9].y, -550);
}

TEST(IncubationCells, FramesAndSpritesByRarityAndId) {
    // Rarities 1 to 5 have a frame of their own; 0 and 6, the neighbours on both sides, share the
    // remaining one.
    const std::pair<int, const char*> frames[] = {{1, "equipment_frame_n"},   {2, "equipment_frame_r"},
                                                  {3, "equipment_frame_s"},   {4, "equipment_frame_sr"},
                                                  {5, "equipment_frame_ssr"}, {0, "equipment_frame_uq"},
                                                  {6, "equipment_frame_uq"}};
    for (const auto& [rare, sprite] : frames)
        EXPECT_STREQ(incubate_cells::FrameSprite(rare), sprite) << rare;
    // The two ids sit on either side of the limit: 999999 is the last one drawn as an item and
    // 1000000 the first that is not.
    EXPECT_TRUE(incubate_cells::IsItemSprite(999999));
    EXPECT_FALSE(incubate_cells::IsItemSprite(1000000));
}

TEST_F(IncubationPageTest, TheTryCounterStaysWithinOneToTenAndPricesTheRecipeForTheTries) {
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->selectedTab, IncubateState::Incubate_Equ);
    const std::string counter = "UperUI/Bottom/EquButtons/TryCounter/";
    // The rows build on one another, so their order matters: the count starts at 1, and each press
    // acts on what the previous row left. Minus at 1 and Plus at 10 must change nothing. Max goes
    // to 10 although 10 tries need 50 stones and 20,000 gold, so the counter is not held back by
    // what the player can pay.
    struct Case {
        const char* button;
        int tries;
    } const presses[] = {{"MinusButton", 1}, {"PlusButton", 2},  {"PlusButton", 3},
                         {"MaxButton", 10},  {"PlusButton", 10}, {"MinButton", 1},
                         {"MinusButton", 1}, {"PlusButton", 2},  {"PlusButton", 3}};
    for (const Case& c : presses) {
        Press(page, counter + c.button);
        EXPECT_EQ(page->tryCount, c.tries) << c.button;
        EXPECT_EQ(TextAt(page->gameObject(), counter + "Counter/Label"), std::to_string(c.tries));
    }
    // Three tries of 2,000 gold and 5 stones each, against 20 stones held.
    EXPECT_EQ(TextAt(page->gameObject(), "UperUI/Bottom/Create_Button/Cost_Label"), "6,000");
    EXPECT_EQ(TextAt(page->gameObject(), "UperUI/Material1_Back_Spr/Need_Label"), "/15");
    EXPECT_EQ(TextAt(page->gameObject(), "UperUI/Material1_Back_Spr/Current_Label"), "[00ffe4]20");
    EXPECT_TRUE(page->canCreate);
    // Two presses take the count from 3 to 5. The gold still suffices (10,000 of 15,000) but 25
    // stones are needed against 20, so the stones alone forbid the creation and turn the label's
    // colour.
    Press(page, counter + "PlusButton");
    Press(page, counter + "PlusButton");
    EXPECT_EQ(TextAt(page->gameObject(), "UperUI/Material1_Back_Spr/Current_Label"), "[ff4e5b]20")
        << "5 tries need 25 stones";
    EXPECT_FALSE(page->canCreate);
    // A short material sends nothing: the create button says why.
    Press(page, "UperUI/Bottom/Create_Button");
    EXPECT_EQ(Message(), TextTranslator::GetText("CARDINVEN_LINK_ERROR_3"));
    EXPECT_EQ(ended[kCreate], 0);
}

TEST_F(IncubationPageTest, AFullEquipmentBagAsksToMakeRoomAndSendsNothing) {
    // Set before the page opens. The bag holds no pieces, but two tries ask for two places where
    // there is one.
    users->userData->equipment_slot = 1;
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Press(page, "UperUI/Bottom/EquButtons/TryCounter/PlusButton");
    Press(page, "UperUI/Bottom/Create_Button");
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject.get(), "CommonPopUp/lb_common_message"),
              TextTranslator::GetText("POPUP_NOT_EMPTY_INVENTORY"));
    // Calls are counted when they end, not when they are sent. The extra second gives a request
    // sent by mistake the time to show up in the count.
    RunSeconds(1);
    EXPECT_EQ(ended[kCreate], 0);
}

TEST_F(IncubationPageTest, TheCountPanelHandsOnAWholeNumberClampedToTheMaximum) {
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* panel = engine::kit::Widget<Incubate_MakeEquipCounter_Ctr>(page->gameObject(), "MakeEquipCounter");
    ASSERT_NE(panel, nullptr);
    // The order matters for the last row: "many" is no number, so the panel stays open and the
    // page keeps the 10 that "99" was clamped to. 0 and -3 are raised to 1.
    struct Case {
        const char* typed;
        int tries;
        bool stays;
    } const cases[] = {
        {"0", 1, false}, {"-3", 1, false}, {"4", 4, false}, {"99", 10, false}, {"many", 10, true}};
    for (const Case& c : cases) {
        // Opened again for each row, because an accepted number closes the panel. The argument is
        // the maximum that typed numbers are clamped to.
        panel->OpenPanel(10);
        engine::kit::Widget<engine::UILabel>(panel->gameObject(), "Background/InputLabel/Label")
            ->SetText(c.typed);
        panel->OnClickConfirm(nullptr);
        EXPECT_EQ(page->tryCount, c.tries) << c.typed;
        EXPECT_EQ(panel->gameObject()->activeSelf(), c.stays) << c.typed;
    }
}

TEST_F(IncubationPageTest, AnOwnedUnitIsOfferedWhileItsPiecesFallShortOfTheWholeLimitBreakTable) {
    const InitGameManager* master = InitGameManager::Ins();
    r_unit unit;
    unit.unit_id = 110002;
    // The need is summed from the master table, so the test follows changes to the sample data.
    // `total` is the whole table's need, `spent` the part an owned unit of rarity 3 has already
    // used up. If they were 100 and 30, holding 70 pieces would end the offer and holding 69 would
    // keep it.
    int total = 0, spent = 0;
    for (const r_unit_limitbreak& row : master->data_r_unit_limitbreak_list) {
        total += row.need_piece1_count;
        if (row.rare <= 3)
            spent += row.need_piece1_count;
    }
    int pieceId = 0;
    for (const r_piece& p : master->RefPiece)
        if (p.unit_id == unit.unit_id)
            pieceId = p.piece_id;
    // 0 means that no piece belongs to the unit. The test stops here, since holding item 0 would
    // prove nothing.
    ASSERT_NE(pieceId, 0);
    EXPECT_TRUE(Incubate_Page_Ctr::OffersUnit(unit)) << "not owned";
    p_unit owned;
    owned.unit_id = unit.unit_id;
    owned.rare_type = 3;
    units->p_Unit_List.push_back(owned);
    Hold(pieceId, total - spent);
    EXPECT_FALSE(Incubate_Page_Ctr::OffersUnit(unit)) << "spent and held reach the whole need";
    Hold(pieceId, total - spent - 1);
    EXPECT_TRUE(Incubate_Page_Ctr::OffersUnit(unit)) << "one piece short";
}

TEST_F(IncubationPageTest, TheUnitTabListsWhatCanBeMadeFirstAndNeverTheEquipmentRecipe) {
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Press(page, "UperUI/Top/StationName/Tab_Buttons/Incubate_Unit_Btn");
    RunSeconds(1);
    ASSERT_EQ(page->selectedTab, IncubateState::Incubate_Unit);
    std::vector<int> listed;
    // The ids are compared as a complete list in order, which checks the sorting and also that the
    // equipment recipe has not slipped in.
    for (const r_unit& u : page->unitList)
        listed.push_back(u.unit_id);
    // 110003 costs more gold than the player holds; 110002 can be made now.
    EXPECT_EQ(listed, (std::vector<int>{110002, 110003}));
    // No cell was tapped: opening the tab selects the first unit of the list by itself.
    ASSERT_TRUE(page->currentRecipe);
    EXPECT_EQ(page->currentRecipe->incubate_id, 110002);
    GameObject* table = Part(page, "UperUI/Bottom/Unit_List/Scroll View/Table");
    // The blind marks a unit that cannot be made now, so it is off on the first cell and on over
    // the second. Such a unit stays listed.
    EXPECT_FALSE(PartAt(table, "ListCell (0)/Blind")->activeSelf());
    EXPECT_TRUE(PartAt(table, "ListCell (1)/Blind")->activeSelf());
    EXPECT_FALSE(PartAt(table, "ListCell (2)")->activeSelf()) << "a cell without a unit is hidden";
    // The same tab again does nothing.
    Press(page, "UperUI/Top/StationName/Tab_Buttons/Incubate_Unit_Btn");
    EXPECT_EQ(page->selectedTab, IncubateState::Incubate_Unit);
}

// Every road of the creation, through the create button and the question's yes. A lost or unreadable
// reply tells the player and reads the player data again: the page then holds what the server does.
TEST_F(IncubationPageTest, EveryRoadOfAnEquipmentCreationPostsOnceAndTakesTheCoverDown) {
    struct Case {
        const char* name;
        std::vector<std::string> scenarios;  // none with `serve` false: nothing listens
        bool serve;
        // What `lastCode` must hold at the end: 3 for pieces made, the server's negative code for
        // a refusal, and 0 when no usable reply came.
        int code;
        const char* message;  // a text key, or "" for no popup
        bool told;            // the network error, on the calls' road
        size_t cards;
        int luna;
        int stones;
    } const cases[] = {
        // Two tries of recipe 930: 4,000 gold and ten stones.
        {"accepted", {"supply"}, true, 3, "", false, 2, 11000, 10},
        {"refused", {"error"}, true, -2, "POPUP_TO_LACK_GOLD", false, 0, 15000, 20},
        // Read again: the server's player data holds four stones.
        {"unreadable", {"incubate_unreadable"}, true, 0, "", true, 0, 15000, 4},
        {"lost", {}, false, 0, "", true, 0, 15000, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no server and a path where nothing listens; Serve then changes
        // that for the cases that want one. Without the reset, "lost" would still reach the server
        // of the case before it.
        server_.reset();
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        inventory->data_p_equip_list.clear();
        if (c.serve) {
            Serve(c.scenarios);
            // The pieces as the server holds them.
            ASSERT_TRUE(RunToEnd(users->UpdateData(std::function<void()>())));
        }
        // Taken after the player data was read, so it is the server's six pieces for a served case
        // and 0 for "lost", whose list was just emptied.
        const size_t piecesBefore = inventory->data_p_equip_list.size();
        // Cleared only now, so that the read of the player data above does not count among the
        // calls and failures of the creation.
        ended.clear();
        failures.clear();
        // Gold and stones are set again because that read replaced them with the server's values.
        // This also makes a second read visible: in "unreadable" the stones can only drop from 20
        // to 4 if the page fetched the player data anew.
        users->userData->luna = 15000;
        Hold(kStone, 20);
        Incubate_Page_Ctr* page = OpenPage();
        ASSERT_NE(page, nullptr);
        Press(page, "UperUI/Bottom/EquButtons/TryCounter/PlusButton");
        Press(page, "UperUI/Bottom/Create_Button");
        ASSERT_TRUE(AnswerYes());
        // A second press while the request is on its way asks nothing and sends nothing.
        Settle();
        // The reply may already have arrived by now, and then the button rightly works again. The
        // second press is tried only while the request is still open.
        if (page->requesting()) {
            Press(page, "UperUI/Bottom/Create_Button");
            EXPECT_FALSE(AnswerYes()) << "no second question";
        }
        ASSERT_TRUE(StepUntil([&] { return !page->requesting(); }));
        // Leaves time for popups and cards to appear, and for a second call, if one was sent, to
        // end and be counted.
        RunSeconds(1);
        EXPECT_EQ(ended[kCreate], 1);
        EXPECT_FALSE(Covered(page))
            << "the waiting cover, the swallowing back handler and the hidden button are gone";
        EXPECT_EQ(page->lastCode, c.code);
        EXPECT_EQ(Message(), *c.message ? TextTranslator::GetText(c.message) : std::string("<no popup>"));
        EXPECT_EQ(users->userData->luna, c.luna);
        // In "lost" the read that follows fails as well, so the client keeps its own 20 stones.
        EXPECT_EQ(inventory->inventroyItemCount(kStone), c.stones);
        EXPECT_EQ(failures,
                  c.told ? std::vector<std::string>{"key:NETWORK_ERROR"} : std::vector<std::string>{});
        // Made: the server's six pieces and the two made; else the ones the client held.
        EXPECT_EQ(inventory->data_p_equip_list.size(), c.code == 3 ? 8u : piecesBefore)
            << "the reply's pieces, else the ones the server holds";
        // Slots may be empty or hidden, so only the active cards are counted, not the length of
        // the list.
        size_t shown = 0;
        for (const auto& card : page->resultCards)
            if (card && card->gameObject()->activeSelf())
                ++shown;
        EXPECT_EQ(shown, c.cards);
        EXPECT_EQ(Part(page, "EquipCompletePanel")->activeSelf(), c.cards > 0);
        // The popup has to go before the next case, or Message would read this case's text there.
        if (pm->popupObject) {
            TouchAt(pm->popupObject.get());
            Settle();
        }
    }
}

TEST_F(IncubationPageTest, TheFirstTapTurnsEveryCardOverAndTheNextClosesThePanel) {
    Serve({"supply"});
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Press(page, "UperUI/Bottom/EquButtons/TryCounter/PlusButton");
    Press(page, "UperUI/Bottom/Create_Button");
    ASSERT_TRUE(AnswerYes());
    ASSERT_TRUE(StepUntil([&] { return !page->requesting(); }));
    RunSeconds(1.5);
    GameObject* panel = Part(page, "EquipCompletePanel");
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_FALSE(sm->topInfo_Moonkindle && sm->topInfo_Moonkindle->activeSelf())
        << "the top bar waits for the panel";
    // The back key does what a tap on the panel does.
    ASSERT_FALSE(sm->BackButtonList.empty());
    // The last handler in the list is the newest one, here the panel's. Running it takes the place
    // of the first tap: the cards turn over and the panel stays open.
    sm->BackButtonList.back().run(nullptr);
    RunSeconds(1);
    for (const auto& card : page->resultCards)
        if (card && card->gameObject()->activeSelf()) {
            EXPECT_TRUE(card->CheckOpen());
        }
    EXPECT_TRUE(panel->activeSelf());
    // The cards are open now, so the same panel closes on this tap. The call count below shows
    // that neither step created anything again.
    TouchAt(panel, "BG");
    RunSeconds(0.5);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ended[kCreate], 1);
}

// The equipment tab's cells show each recipe of one piece (the sample's deep-sea spear, 5004, for
// 1,500 gold and nothing else); a tap shows its recipe, made once whatever the try counter says, and
// what was made shows in the reward popup, one icon of that piece; the popup's backdrop closes it.
TEST_F(IncubationPageTest, AOnePieceRecipesCellMakesThatPieceAndShowsItInTheRewardPopup) {
    Serve({"supply"});
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const std::string table = "UperUI/Bottom/EquButtons/Equ_List/Table";
    GameObject* cell = Part(page, table + "/EquCell (0)");
    ASSERT_TRUE(cell->activeSelf());
    EXPECT_EQ(cell->GetComponent<Incubate_EquCell_Ctr>()->equip->origin_id, 5004);
    EXPECT_FALSE(Part(page, table + "/EquCell (0)/Blind")->activeSelf()) << "15,000 gold pays 1,500";
    EXPECT_EQ(PartAt(cell, "Equ")->GetComponent<engine::UISprite>()->spriteName(), "equipment_frame_sr")
        << "rarity 4";
    EXPECT_FALSE(Part(page, table + "/EquCell (1)")->activeSelf()) << "one recipe, one cell";
    // The counter is raised to 2 before the cell is chosen, so that a price multiplied by the
    // tries would read 3,000 and not the expected 1,500.
    Press(page, "UperUI/Bottom/EquButtons/TryCounter/PlusButton");
    Press(page, table + "/EquCell (0)");
    EXPECT_TRUE(Part(page, table + "/EquCell (0)/DeckSelect")->activeSelf());
    EXPECT_EQ(TextAt(page->gameObject(), "UperUI/Bottom/Create_Button/Cost_Label"), "1,500");
    Press(page, "UperUI/Bottom/Create_Button");
    ASSERT_TRUE(pm->popupObject);
    // The question must name one creation although the counter stands at 2.
    EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"), "장비를 1회 제작하시겠습니까?");
    ASSERT_TRUE(AnswerYes());
    ASSERT_TRUE(StepUntil([&] { return !page->requesting(); }));
    EXPECT_EQ(ended[kCreate], 1);
    GameObject* popup = Part(page, "GetRewardPopup");
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_FALSE(Part(page, "EquipCompletePanel")->activeSelf());
    GameObject* grid = Part(page, "GetRewardPopup/Reward/Grid");
    // Exactly one icon: the popup shows the piece made, not the full equipment list that came with
    // the reply.
    ASSERT_EQ(grid->transform()->childCount(), 1);
    auto* icon = grid->transform()->GetChild(0)->gameObject()->GetComponent<PF_ItemCtr>();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->shown_p_equip);
    EXPECT_EQ(icon->shown_p_equip->origin_id, 5004);
    EXPECT_EQ(icon->transform()->localScale(), (engine::Vector3{0.7f, 0.7f, 0.7f}));
    // The account's own deep-sea spear and the one made.
    EXPECT_EQ(std::count_if(inventory->data_p_equip_list.begin(), inventory->data_p_equip_list.end(),
                            [](const p_equip& e) { return e.origin_id == 5004; }),
              2);
    TouchAt(popup, "BlackBG");
    Step();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(Covered(page));
}

TEST_F(IncubationPageTest, AUnitCreationShowsItsCardAndClosingItRebuildsTheUnitTab) {
    // The supply scenario's player holds the stones the recipe takes.
    Serve({"supply"});
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Press(page, "UperUI/Top/StationName/Tab_Buttons/Incubate_Unit_Btn");
    RunSeconds(1);
    ASSERT_TRUE(page->currentUnit);
    ASSERT_EQ(page->currentUnit->unit_id, 110002);
    Press(page, "UperUI/Bottom/Create_Button");
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject.get(), "CommonPopUp/lb_common_message"),
              TextTranslator::GetText("POPUP_CULTURE_START_QUESTION"));
    ASSERT_TRUE(AnswerYes());
    ASSERT_TRUE(StepUntil([&] { return !page->requesting(); }));
    EXPECT_EQ(ended[kCreate], 1);
    // A unit creation reports success with 1, while the equipment creation reports it with 3.
    EXPECT_EQ(page->lastCode, 1);
    // The list was empty at the start, so a size of one proves both that the unit arrived and that
    // the double tap on yes did not add it twice.
    EXPECT_EQ(units->p_Unit_List.size(), 1u) << "the created unit, once";
    EXPECT_FALSE(Covered(page));
    GameObject* card = Part(page, "PF_UnitInfo_Result");
    ASSERT_TRUE(card->activeSelf());
    // The camera is back at rest after the effect.
    if (engine::Camera* camera = engine::Camera::main()) {
        EXPECT_FLOAT_EQ(camera->orthographicSize, 1);
        EXPECT_FLOAT_EQ(camera->transform()->localPosition().x, 0);
    }
    EXPECT_FLOAT_EQ(Part(page, "BG_Spr/BgEffect/Incubate_Effect/hudB_s")->transform()->localScale().x, 0.5f);
    RunSeconds(1);
    TouchAt(card, "UI/buttonNext");
    RunSeconds(1);
    // A newly opened page starts on the equipment tab, so this checks that closing the card keeps
    // the player on the unit tab.
    EXPECT_EQ(page->selectedTab, IncubateState::Incubate_Unit);
    EXPECT_EQ(ended[kCreate], 1);
}

// The tier range shows on every opening; the raised-tier popup only when the server says the tier
// was raised (code 2). The plain answer (code 1) used to say 2, so the popup opened at every visit.
TEST_F(IncubationPageTest, TheTierRangeShowsAndARaisedTierOpensItsPopup) {
    // The plain answer comes first and the raised one second, each with its own server and a newly
    // loaded page.
    for (const bool raised : {false, true}) {
        SCOPED_TRACE(raised ? "raised" : "as before");
        Serve(raised ? std::vector<std::string>{"tier_up"} : std::vector<std::string>{});
        Incubate_Page_Ctr* page = OpenPage();
        ASSERT_NE(page, nullptr);
        // The tier data comes with a reply of its own, so the page can be open before it is there.
        // Nothing about tiers may be read until this flag is set.
        ASSERT_TRUE(StepUntil([&] { return page->isProduceLoaded; }));
        RunSeconds(1);
        ASSERT_TRUE(page->produce);
        // The page's value is one below the server's code: code 2 gives 1 and code 1 gives 0.
        EXPECT_EQ(page->produce->produce_result, raised ? 1 : 0);
        EXPECT_EQ(TextAt(page->gameObject(), "UperUI/Bottom/TierInfo/MaxTier/Label"), "T3");
        EXPECT_EQ(TextAt(page->gameObject(), "UperUI/Bottom/TierInfo/MinTier/Label"), "T1");
        EXPECT_EQ(Part(page, "UperUI/TierUpPopUp")->activeSelf(), raised);
        EXPECT_EQ(TextAt(page->gameObject(), "UperUI/TierInfoPopUp/PopUp/con_01/LabelTitle"), "T1 ~ T2");
        if (raised) {
            TouchAt(page->gameObject(), "UperUI/TierUpPopUp/BlackBG");
            RunSeconds(1);
            EXPECT_FALSE(Part(page, "UperUI/TierUpPopUp")->activeSelf());
        }
    }
}

TEST_F(IncubationPageTest, TheBackKeyLeavesForTheLobbyWhileThePageIsIdle) {
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, "OnClickBack");
    // Looking at the last handler would not reveal a duplicate further down, so the whole list is
    // counted.
    EXPECT_EQ(std::count_if(sm->BackButtonList.begin(), sm->BackButtonList.end(),
                            [](const BackAction& a) { return a.name == "OnClickBack"; }),
              1)
        << "registered once";
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_EQ(sm->requestedScene, SceneManager::S_MAIN_SCENE);
}

TEST_F(IncubationPageTest, AShortTapOnAMaterialOpensItsDetailAndAHoldDoesNot) {
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    GameObject* slot = Part(page, "UperUI/Material1_Back_Spr");
    GameObject* detail = Part(page, "ItemDetailInfo");
    ASSERT_TRUE(PartAt(slot, "Sprite")->activeSelf());
    EXPECT_EQ(engine::kit::Widget<engine::UISprite>(slot, "Sprite")->spriteName(), std::to_string(kStone));
    // The handler is called directly, true for finger down and false for finger up, so that the
    // test decides how long the press lasts. 0.6 seconds counts as a hold, the three steps further
    // down as a tap.
    page->OnPressMaterial(slot, true);
    RunSeconds(0.6);
    page->OnPressMaterial(slot, false);
    EXPECT_FALSE(detail->activeSelf()) << "a hold shows the tooltip instead";
    page->OnPressMaterial(slot, true);
    Step(3);
    page->OnPressMaterial(slot, false);
    EXPECT_TRUE(detail->activeSelf());
}

TEST_F(IncubationPageTest, AUnitCellsInfoButtonOpensTheUnitPanelThatTheBackKeyCloses) {
    Incubate_Page_Ctr* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Press(page, "UperUI/Top/StationName/Tab_Buttons/Incubate_Unit_Btn");
    RunSeconds(1);
    GameObject* panel = Part(page, "UnitInfoSectionPanel");
    ASSERT_FALSE(panel->activeSelf());
    TouchAt(page->gameObject(), "UperUI/Bottom/Unit_List/Scroll View/Table/ListCell (0)/Info_Btn");
    Step();
    EXPECT_TRUE(panel->activeSelf());
    // Checked first because back() on an empty list is undefined behaviour. The handler run next
    // is the one the unit panel added above the page's own; closing the panel must also remove it,
    // or the next back key would not leave the page.
    ASSERT_FALSE(sm->BackButtonList.empty());
    sm->BackButtonList.back().run(nullptr);
    Step();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(sm->BackButtonList.back().name, "OnClickBack") << "the page's own handler is on top again";
}

}  // namespace
