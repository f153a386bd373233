// The inventory's item cells and tab panels: built from their templates, clicked and held.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "features/inventory/MainInventoryCtr.h"
#include "features/inventory/MainInventoryItemCtr.h"
#include "units/InvenDataManager.h"
#include "units/cardinven/CardInvenServices.h"

namespace {

using Category = r_main_inventory_item::ItemCategory;

// Item tab 2 is the one the growth material panel shows. The tab test overrides it for the other
// panels.
r_main_inventory_item Master(int id, Category category) {
    r_main_inventory_item row;
    row.item_id = id;
    row.item_tab = 2;
    row.item_category = category;
    return row;
}

// The id is taken from the master row, so the two cannot disagree. An isNew of 1 gives the cell
// its new mark.
p_main_inventory_item Row(const r_main_inventory_item& master, int amount, int isNew = 0) {
    p_main_inventory_item row;
    row.item_id = master.item_id;
    row.amound = amount;
    row.master = master;
    row.is_new = isNew;
    return row;
}

// Builds the inventory screen from its template without opening it or calling a server, and works
// on the growth material panel. A test fills the panel through InitPanel, reads the resulting
// cells with Cells, and acts on them by calling their handlers. What a click asks for arrives on
// the event bus, where the fixture's listener notes the item ids in details.
class MainInventoryItemTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MainInventory"));
        ASSERT_TRUE(shape);
        root = engine::Instantiate(*shape, nullptr);
        root->AddComponent<MainInventoryCtr>();
        // OpenFirst is not called in these tests, so the root is switched on by hand. Without an
        // active root, the tab test's activeInHierarchy check could not hold.
        root->SetActive(true);
        // Looked up as the concrete panel but kept as its base type, so the tests use what the
        // item panels share.
        panel = engine::kit::Widget<GrowupMaterialPanelCtr>(root, "Contents/GrowupMaterialPanel");
        ASSERT_NE(panel, nullptr);
        bus = MainInventoryEventManager::Ins();
        // Stands beside the popups on the same bus and records each request in order. The any_cast
        // throws if the posted argument is of another type, and at(0) throws if there is none.
        bus->AddListener(MainInventoryEventType::ITEM_DETAIL_INFO_POPUP,
                         [this](auto, auto*, const std::vector<std::any>& args) {
                             details.push_back(std::any_cast<p_main_inventory_item>(args.at(0)).item_id);
                         });
    }
    // Gives the live cells in the grid's child order, which the tests match against the order of
    // the rows passed to InitPanel.
    std::vector<MainInventoryItemCtr*> Cells() {
        std::vector<MainInventoryItemCtr*> cells;
        engine::GameObject* grid = engine::kit::Child(panel->gameObject(), "Scrollview/Grid");
        for (int i = 0; i < grid->transform()->childCount(); ++i) {
            engine::GameObject* child = grid->transform()->GetChild(i)->gameObject();
            // Destruction is deferred, so after a rebuild the old cells can still be children of
            // the grid. Skipping them lets a test count the new cells at once.
            if (!child->destroyPending())
                cells.push_back(child->GetComponent<MainInventoryItemCtr>());
        }
        return cells;
    }
    static bool Shown(MainInventoryItemCtr* cell, const char* path) {
        engine::GameObject* go = engine::kit::Child(cell->gameObject(), path);
        return go && go->activeSelf();
    }

    engine::GameObject* root = nullptr;
    MainInventoryItemPanel* panel = nullptr;
    MainInventoryEventManager* bus = nullptr;
    std::vector<int> details;
};

// A panel's cells stand five to a row, and a finger on a cell drags the panel's own scroll view.
TEST_F(MainInventoryItemTest, APanelStandsFiveToARowAndItsCellsDragItsView) {
    std::vector<p_main_inventory_item> rows;
    for (int i = 0; i < 7; ++i)
        rows.push_back(Row(Master(20001 + i, Category::CHARACTER_ENHANCEMENT), 1));
    panel->InitPanel(rows);
    // A frame has to pass before the positions are read, so that the grid can lay the cells out.
    Step();
    const auto cells = Cells();
    // Fatal on purpose, because the lambda below indexes without a bounds check. Seven cells give
    // one full row, indices 0 to 4, and a second row with 5 and 6.
    ASSERT_EQ(cells.size(), 7u);
    const auto at = [&cells](int i) { return cells[static_cast<size_t>(i)]->transform()->localPosition(); };
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(at(i).y, at(0).y) << i;
        EXPECT_GT(at(i).x, at(i - 1).x) << i;
    }
    EXPECT_EQ(at(5).x, at(0).x) << "the sixth begins the second row";
    EXPECT_LT(at(5).y, at(0).y);
    auto* view = engine::kit::Widget<engine::UIScrollView>(panel->gameObject(), "Scrollview");
    ASSERT_NE(view, nullptr);
    for (MainInventoryItemCtr* cell : cells) {
        auto* drag = cell->GetComponent<engine::UIDragScrollView>();
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->scrollView.get(), view);
    }
}

TEST_F(MainInventoryItemTest, APanelMakesOneCellPerRowWithItsMarks) {
    // The three rows tell the marks apart: the first is new and has no make icon, while the two
    // material categories have the make icon and are not new.
    const auto plain = Master(20001, Category::CHARACTER_ENHANCEMENT);
    const auto material = Master(20009, Category::ITEM_MATERIAL);
    const auto special = Master(20010, Category::SPECIAL_EQUIP_MATERIAL);
    panel->InitPanel({Row(plain, 3, 1), Row(material, 1), Row(special, 12)});
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->transform()->localPosition().x, 0.0f) << "back in place once rebuilt";
    const struct {
        bool isNew, make;
        const char* amount;
    } expected[] = {{true, false, "3"}, {false, true, "1"}, {false, true, "12"}};
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(Shown(cells[i], "New_Icon"), expected[i].isNew) << i;
        EXPECT_EQ(Shown(cells[i], "make_icon"), expected[i].make) << i;
        EXPECT_EQ(engine::kit::Widget<engine::UILabel>(cells[i]->gameObject(), "Amount/Label")->text(),
                  expected[i].amount);
    }

    // An empty list is a valid rebuild: it removes the three cells but leaves the panel itself
    // switched on.
    panel->InitPanel({});
    Step();
    EXPECT_TRUE(Cells().empty()) << "a rebuild replaces the cells";
    EXPECT_TRUE(panel->gameObject()->activeSelf());
}

TEST_F(MainInventoryItemTest, EveryItemTabShowsItsPanelInSight) {
    auto* screen = root->GetComponent<MainInventoryCtr>();
    auto* inventory = InvenDataManager::Ins();
    const struct {
        const char *button, *panel;
        int itemTab;
    } tabs[] = {{"GrowUpButton", "GrowupMaterialPanel", 2},
                {"ExpendableButton", "ExpandablesPanel", 3},
                {"EtcButton", "OtherItemPanel", 4}};
    inventory->data_p_main_inventory_item_list.clear();
    for (const auto& tab : tabs) {
        // Id and tab go together, so tab 3 gets item 20003. With one item for each tab, the single
        // child expected in each grid also shows that the rows were sorted to the right panel.
        auto master = Master(20000 + tab.itemTab, Category::CHARACTER_ENHANCEMENT);
        master.item_tab = tab.itemTab;
        inventory->data_p_main_inventory_item_list.push_back(Row(master, 2));
    }
    // Splits the held rows into the lists the tabs draw from, so it must run after the rows are
    // added and before a tab is clicked.
    screen->BuildTabListsFromData();
    // The quick-move bar stands in view over the item tabs, and the bag covers it.
    engine::GameObject* quick = engine::GameObject::Create("QuickMoveSet");
    SceneManager::Ins()->quickMoveSetPanel = quick;
    // Starting on the bag makes the first item tab a real change, with the quick-move bar going
    // from hidden to shown.
    screen->OnClickTab(engine::kit::Child(root, "TapListPanel/Grid/EquipButton"));
    EXPECT_FALSE(quick->activeSelf()) << "the bag hides the quick-move bar";
    for (const auto& tab : tabs) {
        screen->OnClickTab(engine::kit::Child(root, std::string("TapListPanel/Grid/") + tab.button));
        engine::GameObject* shown = engine::kit::Child(root, std::string("Contents/") + tab.panel);
        ASSERT_NE(shown, nullptr) << tab.panel;
        // Being active is not enough, since a panel can be active while it stands off to the side.
        // Its x position is therefore checked as well.
        EXPECT_TRUE(shown->activeInHierarchy()) << tab.panel;
        EXPECT_EQ(shown->transform()->localPosition().x, 0)
            << tab.panel << " stands where the player sees it";
        EXPECT_EQ(engine::kit::Child(shown, "Scrollview/Grid")->transform()->childCount(), 1) << tab.panel;
        EXPECT_TRUE(quick->activeSelf()) << tab.panel;
        screen->OnClickTab(engine::kit::Child(root, "TapListPanel/Grid/EquipButton"));
        EXPECT_FALSE(quick->activeSelf()) << "back on the bag";
    }
    // The scene manager is shared beyond this test, so it must not keep a pointer to an object the
    // test created.
    SceneManager::Ins()->quickMoveSetPanel = nullptr;
}

TEST_F(MainInventoryItemTest, APanelsCellsComeInByTheGridsAppearEffect) {
    std::vector<engine::GameObject*> played;
    CardInvenServices::Ins().gridItemEffect = [&played](engine::GameObject* grid) { played.push_back(grid); };
    const auto plain = Master(20001, Category::CHARACTER_ENHANCEMENT);
    panel->InitPanel({Row(plain, 3)});
    panel->InitPanel({});
    // The same grid twice: one entry for the rebuild with a row and one for the empty rebuild.
    const std::vector<engine::GameObject*> grid(2,
                                                engine::kit::Child(panel->gameObject(), "Scrollview/Grid"));
    EXPECT_EQ(played, grid) << "each rebuild, an empty list too";
    // The hook refers to the local vector and is emptied before that goes out of scope.
    CardInvenServices::Ins().gridItemEffect = {};
}

// A cell set up by the panel posts its row on the bus when clicked. Once it is set up with an
// action, the click runs that action and posts nothing.
TEST_F(MainInventoryItemTest, AClickAsksForTheDetailOrRunsTheCallersAction) {
    const auto plain = Master(20001, Category::CHARACTER_ENHANCEMENT);
    panel->InitPanel({Row(plain, 3, 1)});
    MainInventoryItemCtr* cell = Cells().at(0);
    cell->ClickItem();
    EXPECT_EQ(details, std::vector<int>{20001});
    EXPECT_FALSE(Shown(cell, "New_Icon")) << "a click drops the new mark";

    std::vector<int> chosen;
    // Sets up the same cell again from a master row alone. No held amount comes with it, so the
    // amount stays hidden until SetAmount gives one above 0.
    cell->InitItemForItemShow(
        plain, {}, {}, [&chosen](const r_main_inventory_item& item) { chosen.push_back(item.item_id); });
    cell->ClickItem();
    EXPECT_EQ(chosen, std::vector<int>{20001});
    EXPECT_EQ(details.size(), 1u) << "the action instead of the detail";
    EXPECT_FALSE(Shown(cell, "Amount"));

    cell->SetAmount(1);
    EXPECT_TRUE(Shown(cell, "Amount"));
    cell->SetAmount(0);
    EXPECT_FALSE(Shown(cell, "Amount"));
}

TEST_F(MainInventoryItemTest, InTheDungeonSceneAClickSoundsAndRunsOnlyTheCallersAction) {
    SceneManager* scenes = SceneManager::Ins();
    std::vector<int> sounds;
    scenes->hooks.playSfx = [&sounds](int id, float) { sounds.push_back(id); };
    // The cell goes by the scene manager's current scene name, so setting the name is enough and
    // no scene has to be loaded.
    scenes->s_currentScene = "DungeonScene";
    const auto plain = Master(20001, Category::CHARACTER_ENHANCEMENT);
    panel->InitPanel({Row(plain, 3)});
    MainInventoryItemCtr* cell = Cells().at(0);
    cell->ClickItem();
    EXPECT_EQ(sounds, std::vector<int>{922001}) << "the sound even without an action";
    EXPECT_TRUE(details.empty()) << "no inventory detail in the dungeon";
    std::vector<int> chosen;
    cell->InitItemForItemShow(
        plain, {}, {}, [&chosen](const r_main_inventory_item& item) { chosen.push_back(item.item_id); });
    cell->ClickItem();
    EXPECT_EQ(chosen, std::vector<int>{20001});
    // One sound for each of the two clicks, with an action or without.
    EXPECT_EQ(sounds.size(), 2u);
    scenes->hooks.playSfx = {};
}

// The tooltip needs a press of one second. Each release calls the hide callback, whether or not
// the tooltip was shown, so hidden counts releases while shown counts completed holds.
TEST_F(MainInventoryItemTest, AHoldOfASecondShowsTheTooltipOnce) {
    const auto piece = Master(111001, Category::UNIT_PIECE);
    int shown = 0, hidden = 0;
    auto show = [&shown](const r_main_inventory_item&, engine::Vector3, float, float) { ++shown; };
    auto hide = [&hidden] { ++hidden; };
    panel->InitPanel({Row(piece, 1)});
    MainInventoryItemCtr* cell = Cells().at(0);
    // Replaces the callbacks the panel gave the cell with the two counters.
    cell->InitItem(show, hide, Row(piece, 1));
    // A unit piece's picture is drawn at 0.8 of its size. The end of the test checks that this
    // does not stick to a reused cell.
    EXPECT_FLOAT_EQ(engine::kit::Child(cell->gameObject(), "ItemSprite")->transform()->localScale().x, 0.8f);

    cell->OnPress(true);
    RunSeconds(0.9);
    cell->OnPress(false);
    // The wait after the release shows that the release stops the timing: 0.9 and 0.5 seconds
    // together would pass the one-second mark.
    RunSeconds(0.5);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);

    cell->OnPress(true);
    // Three seconds is long enough for a repeating timer to fire again, so a count of 1 shows that
    // it fires once per press.
    RunSeconds(3.0);
    EXPECT_EQ(shown, 1) << "once, however long the finger stays";
    cell->OnPress(false);
    EXPECT_EQ(hidden, 2);

    // The release comes before its click: the click that ends a press that showed the tooltip opens
    // no detail; a tap after it does.
    details.clear();
    cell->OnPress(true);
    RunSeconds(1.1);
    cell->OnPress(false);
    cell->ClickItem();
    EXPECT_TRUE(details.empty());
    // A new press clears what the long hold left behind. At 0.2 seconds it stays below the mark,
    // so its click opens the detail again.
    cell->OnPress(true);
    RunSeconds(0.2);
    cell->OnPress(false);
    cell->ClickItem();
    EXPECT_EQ(details, std::vector<int>{111001});

    // The same cell for another item: its own scale again.
    cell->InitItem(show, hide, Row(Master(20001, Category::CHARACTER_ENHANCEMENT), 1));
    EXPECT_FLOAT_EQ(engine::kit::Child(cell->gameObject(), "ItemSprite")->transform()->localScale().x, 1.0f);
}

}  // namespace
