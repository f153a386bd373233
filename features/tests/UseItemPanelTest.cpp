// The box use panel: what each box offers, the layout by the number of candidates, the count
// limits, and that a use is asked for once.
#include <chrono>

#include <gtest/gtest.h>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/MainInventoryCtr.h"
#include "features/inventory/MainInventoryItemCtr.h"
#include "features/inventory/UseItemPanelCtr.h"
#include "units/InvenDataManager.h"
#include "units/SceneEventBus.h"

namespace {

using Category = r_main_inventory_item::ItemCategory;

// Exercises the box use panel, from the bare choice of candidates to real requests against a
// development server. The fixture opens the inventory screen, swaps the panel's ask and message
// hooks for recorders and listens for the use notification. Boxes fills the item tables and posts
// ITEM_USE_READY, which opens the panel; the tests then press its buttons and run the stored
// answer as the player's Yes. A confirmed use arrives as ITEM_USE_POPUP and is kept in uses. The
// last test removes the ask hook and goes through the real popup instead.
r_main_inventory_item Item(int id, Category category) {
    r_main_inventory_item row;
    row.item_id = id;
    row.item_category = category;
    return row;
}

std::vector<int> Ids(const std::vector<r_main_inventory_item>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back(row.item_id);
    return ids;
}

// Candidates is a static function of the box id and the item rows, so this test needs neither the
// panel nor the engine fixture.
TEST(UseItemPanelCandidates, EachBoxOffersItsCategoryLessWhatItLeavesOut) {
    // Several categories hold two rows so that a box has something to leave out: 750001 takes
    // 740301 but not 740304, and 750011 takes 740106 but not 740105. Boxes 750002 and 750003 share
    // a category and keep opposite halves of it.
    const std::vector<r_main_inventory_item> items = {
        Item(740301, Category::LINK_ENHANCEMENT),      Item(740304, Category::LINK_ENHANCEMENT),
        Item(740501, Category::LIMIT_BREAK_MATERIAL),  Item(740502, Category::LIMIT_BREAK_MATERIAL),
        Item(740201, Category::SKILL_ENHANCEMENT),     Item(740105, Category::CHARACTER_ENHANCEMENT),
        Item(740106, Category::CHARACTER_ENHANCEMENT), Item(20009, Category::ITEM_MATERIAL)};
    const struct {
        int box;
        std::vector<int> ids;
    } cases[] = {
        {750001, {740301}}, {750006, {740301}}, {750002, {740502}}, {750003, {740501}}, {750004, {740201}},
        {750005, {20009}},  {750011, {740106}}, {750012, {740106}}, {760000, {20009}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(UseItemPanelCtr::Candidates(c.box, items)), c.ids) << c.box;
}

class UseItemPanelTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MainInventory"));
        ASSERT_TRUE(shape);
        root = engine::Instantiate(*shape, nullptr);
        screen = root->AddComponent<MainInventoryCtr>();
        // Opened with no server: its load is lost and it shows what is held, listening to its bus.
        Define::Configure(boot_test::DevConfigPath());
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        // The HTTP client is polled from a frame hook, so the end of a request is noticed while
        // frames are being stepped, as StepUntil does below.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        screen->OpenFirst({});
        ASSERT_TRUE(StepUntil([&] { return !screen->CurrentTab().empty(); }));
        panel = engine::kit::Widget<UseItemPanelCtr>(root, "Popup/UseItemPanel");
        ASSERT_NE(panel, nullptr);
        // The Yes is stored and not run, so each test decides when the question is answered and
        // how many times.
        panel->ask = [this](const std::string& text, std::function<void()> yes) {
            questions.push_back(text);
            answer = std::move(yes);
        };
        // Messages go into the same list as questions, which lets a test see from one list whether
        // the panel asked or only told.
        panel->message = [this](const std::string& text, std::function<void()> then) {
            questions.push_back(text);
            touched = std::move(then);
        };
        // The arguments are the box id, the count and the chosen item's id, in that order.
        // any_cast throws if one of them is not exactly an int.
        MainInventoryEventManager::Ins()->AddListener(
            MainInventoryEventType::ITEM_USE_POPUP, [this](auto, auto*, const std::vector<std::any>& args) {
                uses.push_back(
                    {std::any_cast<int>(args[0]), std::any_cast<int>(args[1]), std::any_cast<int>(args[2])});
            });
    }
    // Opens the panel on a box of the given kind, of which the player owns the given number. The
    // item table is replaced by the box itself and candidates numbered from 20100, so three
    // candidates are 20100, 20101 and 20102. They are ITEM_MATERIAL because that is the category
    // box 750005 offers.
    void Boxes(int box, Category kind, int owned, int candidates) {
        auto& items = InitGameManager::Ins()->RefMainInventoryItem;
        items = {Item(box, kind)};
        for (int i = 0; i < candidates; ++i)
            items.push_back(Item(20100 + i, Category::ITEM_MATERIAL));
        p_main_inventory_item row;
        row.item_id = box;
        row.amound = owned;
        row.master = items.front();
        InvenDataManager::Ins()->data_p_main_inventory_item_list = {row};
        // Posted last: the panel opens on this notification, and both the item table and the held
        // list have to be filled by then.
        MainInventoryEventManager::Ins()->PostNotification(MainInventoryEventType::ITEM_USE_READY, nullptr,
                                                           {row});
    }
    int ShownCells() {
        int shown = 0;
        for (int i = 0; i < UseItemPanelCtr::kCells; ++i) {
            // The cells are there whether used or not, so their active flags are counted and not
            // the children.
            shown += engine::kit::Child(panel->gameObject(), "Items/Item_" + std::to_string(i))->activeSelf()
                         ? 1
                         : 0;
        }
        return shown;
    }

    void TearDown() override {
        // Requests still under way are dropped first, so that no reply reaches a screen being
        // taken down; the configuration goes next and the engine last.
        engine::HttpClient::Ins().AbortAll();
        Define::shutdown();
        EngineFixture::TearDown();
    }

    engine::GameObject* root = nullptr;
    MainInventoryCtr* screen = nullptr;
    UseItemPanelCtr* panel = nullptr;
    std::vector<std::string> questions;
    // The latest question's Yes and the latest message's continuation. Each is empty until its
    // hook has run, and calling an empty std::function throws std::bad_function_call.
    std::function<void()> answer, touched;
    std::vector<std::array<int, 3>> uses;
};

TEST_F(UseItemPanelTest, TheLayoutFollowsTheNumberOfCandidates) {
    // The fifth candidate brings the taller background, 988 against 758. Nine candidates still
    // show eight cells, so the ninth is not drawn. The panel stays open between the cases, and
    // each notification has to lay it out anew.
    const struct { int candidates, cells, bgHeight; } cases[] = {{4, 4, 758}, {5, 5, 988}, {9, 8, 988}};
    for (const auto& c : cases) {
        Boxes(750005, Category::ITEM_GET_RANDOM, 2, c.candidates);
        ASSERT_TRUE(panel->gameObject()->activeSelf());
        EXPECT_EQ(ShownCells(), c.cells) << c.candidates;
        EXPECT_EQ(engine::kit::Widget<engine::UISprite>(panel->gameObject(), "bg")->height(), c.bgHeight)
            << c.candidates;
    }
}

TEST_F(UseItemPanelTest, AHeldCandidateShowsTheMaterialTooltip) {
    Boxes(750005, Category::ITEM_GET_SELECT, 1, 2);
    // The tooltip belongs to the scene and not to the panel, so it is looked up there.
    engine::GameObject* tooltip = SceneManager::Ins()->materialToolTip.get();
    ASSERT_NE(tooltip, nullptr);
    auto* cell = engine::kit::Widget<MainInventoryItemCtr>(panel->gameObject(), "Items/Item_1");
    ASSERT_NE(cell, nullptr);
    cell->OnPress(true);
    RunSeconds(1.2);
    EXPECT_TRUE(tooltip->activeSelf()) << "a hold names the candidate";
    cell->OnPress(false);
    EXPECT_FALSE(tooltip->activeSelf()) << "and its release puts the name away";
}

TEST_F(UseItemPanelTest, ARandomBoxIsUsedWithNoChoiceAndOnce) {
    Boxes(750005, Category::ITEM_GET_RANDOM, 3, 2);
    panel->OnClickCandidate(1);  // a random box chooses nothing
    // Even from a count of 1, three presses without a limit would give 4; the three boxes owned
    // hold it at 3.
    panel->OnClickPlus();
    panel->OnClickPlus();
    panel->OnClickPlus();
    EXPECT_EQ(panel->count(), 3) << "stops at the boxes owned";
    // From 3 this goes to 2, then straight to 1, and the last press must not take it to 0.
    panel->OnClickMinus();
    panel->OnClickMin();
    panel->OnClickMinus();
    EXPECT_EQ(panel->count(), 1);
    panel->OnClickMax();
    panel->OnClickUse();
    ASSERT_EQ(questions.size(), 1u);
    // The panel is already hidden while the question waits, before any answer is given.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // The Yes is run twice on purpose: the second run must not post another use.
    answer();
    answer();
    ASSERT_EQ(uses.size(), 1u) << "one use a question";
    // The last value is 0 because nothing was chosen. Had the earlier click on candidate 1 been
    // kept, it would be 20101.
    EXPECT_EQ(uses[0], (std::array<int, 3>{750005, 3, 0}));
}

TEST_F(UseItemPanelTest, AChoiceBoxWantsAChoiceFirst) {
    Boxes(750005, Category::ITEM_GET_SELECT, 1, 3);
    panel->OnClickUse();
    // Without a choice the panel tells the player so and asks nothing, hence this single text and
    // no use.
    EXPECT_EQ(questions, std::vector<std::string>{"MAIN_INVENTORY_PLEASE_SELECT"});
    EXPECT_TRUE(uses.empty());
    touched();
    ASSERT_TRUE(panel->gameObject()->activeSelf()) << "back, with its count and choice";
    // Candidate 2 is item 20100 + 2 = 20102, the id expected in the use below.
    panel->OnClickCandidate(2);
    EXPECT_TRUE(engine::kit::Child(panel->gameObject(), "Items/Item_2/selected")->activeSelf());
    panel->OnClickUse();
    answer();
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0], (std::array<int, 3>{750005, 1, 20102}));
}

// The player's road: the Use button, the real question, its Yes, a refused or lost use; the
// refusal's message reaches the screen even though the question is still folding away when it comes.
TEST_F(UseItemPanelTest, ARefusedOrLostUseAnsweringTheQuestionIsShown) {
    // A copy of the hooks, because network_check is cleared below and the hooks are shared by the
    // whole process; the last line of the test puts them back.
    const ServerCallHooks saved = ServerCallHooks::Ins();
    boot_test::DevServerProcess refused({"--scenario", "error"});
    PopUpManager* pm = PopUpManager::Instance();
    ASSERT_NE(pm, nullptr);
    // With no hook set, the panel raises the real question popup.
    panel->ask = nullptr;
    // The lost road is the request's own, not the scene manager's connection check before it.
    ServerCallHooks::Ins().network_check = nullptr;
    auto label = [pm](const char* path) { return TextAt(pm->popupObject.get(), path); };
    const std::vector<const boot_test::DevServerProcess*> servers = {&refused, nullptr};
    for (const boot_test::DevServerProcess* server : servers) {
        SCOPED_TRACE(server ? "refused" : "lost");
        // A refusal says why; a lost use is told as one, and the inventory read again.
        const char* said = server ? "POPUP_ERROR" : "NETWORK_ERROR";
        Define::Ins().SetWebServerPath(server ? server->base_url() : "http://127.0.0.1:1/");
        Boxes(750005, Category::ITEM_GET_RANDOM, 3, 2);
        engine::UICamera::Tap(engine::kit::Child(panel->gameObject(), "Btn/UseBtn"));
        ASSERT_TRUE(pm->popupObject);
        engine::UICamera::Tap(engine::kit::Child(pm->popupObject.get(), "CommonPopUp/yes_button"));
        // Each request answered before the next frame, well inside the question's fold.
        for (int frame = 0; frame < 6; ++frame) {
            // One step lets the game send its next request, then the loop waits until none is
            // active. The limit is 100 waits of 50 ms, about 5 seconds a frame, so a server that
            // hangs cannot block the test for good.
            Step();
            for (int wait = 0; wait < 100 && engine::HttpClient::Ins().ActiveCount() > 0; ++wait) {
                engine::HttpClient::Ins().Wait(std::chrono::milliseconds(50));
                engine::HttpClient::Ins().Poll();
            }
        }
        ASSERT_TRUE(StepUntil([&] {
            const std::string shown = label("common_popup/lb_message");
            return !shown.empty() && shown != "<none>";
        }));
        EXPECT_EQ(label("common_popup/lb_message"), said);
        EXPECT_EQ(uses.size(), 1u);
        // The message is closed and a frame stepped so that the next round's question does not
        // meet the old popup; uses is emptied because each round expects exactly one.
        pm->DestroyPopup();
        Step();
        uses.clear();
    }
    ServerCallHooks::Ins() = saved;
}

}  // namespace
