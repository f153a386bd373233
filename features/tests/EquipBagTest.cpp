// The equipment bag of the main inventory, built from the screen's template: tabs, sort, set filter,
// the count, the sell mode's ticks and the multi-sell panel's choice and sale.
#include <set>

#include "app/popup/PF_Sort_Popup_Ctr.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISprite.h"
#include "features/tests/InventoryScreenFixture.h"
#include "units/SceneEventBus.h"
#include "units/equip/PF_ItemCtr.h"

namespace {

// Builds a piece that nobody wears, that is not locked and not enhanced, as long as those fields
// default to zero; tests that need otherwise set equip_unit, is_lock or enhance_lv on the result.
// The set defaults to 111, so only tests about sets have to name one.
p_equip Piece(int uid, int parts, int tier, int rare, int set = 111) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.parts = parts;
    piece.tier = tier;
    piece.rare = rare;
    piece.set_option = set;
    piece.tag = 1;
    piece.player_uid = 55;
    return piece;
}

// A sale price applies to one exact combination of tier, part and rarity. A piece with no matching
// row is worth 0 gold.
r_equip_use Price(int tier, int parts, int rare, int gold) {
    r_equip_use row;
    row.tier = tier;
    row.parts = parts;
    row.rare = rare;
    row.get_gold = gold;
    return row;
}

// Keeps the order of the pieces, so one comparison checks both which pieces are listed and how
// they are sorted.
std::vector<int> Uids(const std::vector<p_equip>& pieces) {
    std::vector<int> uids;
    for (const p_equip& piece : pieces)
        uids.push_back(piece.equip_uid);
    return uids;
}

// Each test gets a new inventory screen with its bag, three known sale prices and recorders for
// what the bag asks and posts. Questions never open a popup: the text goes to questions and the
// yes waits in answer until the test calls it.
class EquipBagTest : public inventory_test::InventoryScreenFixture {
  protected:
    // A tap on the bag's object at `path`, as the player's touch reaches it.
    void Click(const std::string& path) {
        engine::GameObject* go = engine::kit::Child(bag->gameObject(), path);
        // A failed ASSERT leaves only this helper; the test itself goes on with the failure
        // recorded.
        ASSERT_NE(go, nullptr) << path;
        engine::UICamera::Notify(go, [](engine::UIEventHandler& h) { h.OnClick(); });
    }
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        // Stored preferences outlive a test, so sort, conditions and sell boxes are cleared before
        // the screen is made. Otherwise the choices of one test would decide what the next one
        // lists.
        for (const char* key :
             {"TopSortinventorylist", "BottomSortinventorylist", "checkTier", "checkEnhance"}) {
            engine::PlayerPrefs::DeleteKey(key);
        }
        for (const auto& box : EquipBagCtr::SellBoxes())
            engine::PlayerPrefs::DeleteKey(box.key);
        // The gold totals expected in the tests are sums of these: tier 1, part 1, rarity 1 gives
        // 100; tier 2, part 3, rarity 2 gives 250; tier 1, part 4, rarity 4 gives 1000.
        InitGameManager::Ins()->data_r_equip_use_list = {Price(1, 1, 1, 100), Price(2, 3, 2, 250),
                                                         Price(1, 4, 4, 1000)};
        users->userData->equipment_slot = 100;
        screen = MakeScreen();
        ASSERT_NE(screen, nullptr);
        bag = engine::kit::Widget<EquipBagCtr>(screen->gameObject(), "Contents/EquipBag");
        ASSERT_NE(bag, nullptr);
        // Replaces the bag's question. Only the latest yes is kept, and it may be called more than
        // once.
        bag->ask = [this](const std::string& text, std::function<void()> yes) {
            questions.push_back(text);
            answer = std::move(yes);
        };
        MainInventoryEventManager::Ins()->AddListener(MainInventoryEventType::SELL_CHECK_POPUP_OPEN,
                                                      [this](auto, auto*, const std::vector<std::any>& args) {
                                                          // any_cast needs the exact type that was posted, so
                                                          // a change of either argument's type in the event
                                                          // throws here.
                                                          posted =
                                                              std::any_cast<std::vector<p_equip>>(args[0]);
                                                          postedGold = std::any_cast<int>(args[1]);
                                                      });
        MainInventoryEventManager::Ins()->AddListener(MainInventoryEventType::SELL_REWARD,
                                                      [this](auto, auto*, const std::vector<std::any>& args) {
                                                          rewards.push_back(std::any_cast<int>(args[0]));
                                                      });
    }
    // The label reads pieces listed, a slash, then the player's slots, such as "3/100".
    std::string Count() { return TextAt(bag, "bg/CountLabel/Label"); }

    MainInventoryCtr* screen = nullptr;
    EquipBagCtr* bag = nullptr;
    std::vector<std::string> questions;
    std::function<void()> answer;
    std::vector<p_equip> posted;
    // No sale posts a negative amount, so -1 means that nothing was posted.
    int postedGold = -1;
    std::vector<int> rewards;
};

// Follows one list through tab, sort and filter, each step working on top of the ones before.
TEST_F(EquipBagTest, TabsSortAndTheSetFilterPickAndOrderThePieces) {
    inventory->data_p_equip_list = {Piece(1, 1, 3, 1), Piece(2, 2, 1, 4, 113), Piece(3, 1, 1, 2),
                                    Piece(4, 1, 3, 3, 113)};
    bag->MainInventoryInit();
    EXPECT_EQ(Uids(bag->equipList()), (std::vector<int>{2, 3, 1, 4}))
        << "by tier, lowest first, ties as held";
    EXPECT_EQ(Count(), "4/100");
    // Piece 2 is the only one of part 2 and drops out; the other three keep their order by tier.
    bag->OnTabClick(4);
    EXPECT_EQ(Uids(bag->equipList()), (std::vector<int>{3, 1, 4})) << "tab 4 shows the weapons";
    EXPECT_EQ(Count(), "3/100");

    const struct {
        int key, order;
        std::vector<int> uids;
    } sorts[] = {{1, 1, {4, 3, 1}}, {1, 0, {1, 3, 4}}, {0, 1, {1, 4, 3}}, {9, 0, {1, 4, 3}}};
    // Key 1 sorts by rarity and key 0 by tier, with order 1 putting the highest first. The
    // rarities 1, 2 and 3 of pieces 1, 3 and 4 thus give 4, 3, 1. The unknown key 9 with order 0
    // gives the same list as tier with the highest first.
    for (const auto& s : sorts) {
        engine::PlayerPrefs::SetInt("TopSortinventorylist", s.key);
        engine::PlayerPrefs::SetInt("BottomSortinventorylist", s.order);
        bag->BuildList();
        EXPECT_EQ(Uids(bag->equipList()), s.uids) << s.key << "/" << s.order;
    }
    // Pieces 2 and 4 are both of set 113, but the weapon tab still holds, so only piece 4 is left.
    bag->EquipFilter(3);
    EXPECT_EQ(Uids(bag->equipList()), std::vector<int>{4}) << "set entry 3 is set 113";
}

TEST_F(EquipBagTest, TheSellModeTicksOnlySellablePiecesAndAsksTheInventory) {
    p_equip worn = Piece(2, 1, 1, 1);
    worn.equip_unit = 5001;
    p_equip locked = Piece(3, 1, 1, 1);
    locked.is_lock = 1;
    inventory->data_p_equip_list = {Piece(1, 1, 1, 1), worn, locked, Piece(4, 3, 2, 2), Piece(5, 5, 1, 1)};
    bag->MainInventoryInit();
    bag->EnterSellMode();
    // Pieces 1 and 5 are of tier 1 and piece 4 of tier 2, so cells 0, 1 and 2 hold pieces 1, 5 and
    // 4. The taps below use these cell numbers, not the piece ids.
    EXPECT_EQ(Uids(bag->equipList()), (std::vector<int>{1, 5, 4})) << "neither worn nor locked";
    EXPECT_EQ(Count(), "3/100");

    bag->SellTicked();
    EXPECT_TRUE(posted.empty()) << "nothing ticked: nothing asked";
    bag->OnCellClick(1);  // piece 5: no sale row, 0 gold
    bag->SellTicked();
    EXPECT_TRUE(posted.empty()) << "nothing to gain: nothing asked";
    bag->OnCellClick(0);
    bag->OnCellClick(2);
    // 0 for piece 5, 100 for piece 1 and 250 for piece 4.
    EXPECT_EQ(bag->sellTotal(), 350);
    bag->OnCellClick(0);  // untick
    // The chosen pieces stand in the order they were ticked. Piece 5 stays among them although it
    // brings no gold, and is posted with the rest.
    EXPECT_EQ(Uids(bag->sellList()), (std::vector<int>{5, 4}));
    EXPECT_EQ(bag->sellTotal(), 250);
    bag->SellTicked();
    EXPECT_EQ(Uids(posted), (std::vector<int>{5, 4}));
    EXPECT_EQ(postedGold, 250);

    bag->OnTabClick(2);
    EXPECT_TRUE(bag->sellList().empty()) << "another tab drops the ticks";
    EXPECT_EQ(bag->sellTotal(), 0);
}

// The eight pieces differ so that each rule of the panel has one that fails it: piece 3 by rarity,
// 4 by part, 5 by its missing set and 7 as a helmet. Of the four chosen, piece 8 is the only one
// of tier 2 and piece 6 the only enhanced one.
TEST_F(EquipBagTest, TheMultiSellChoosesByEveryBoxAndAsksBeforeItSells) {
    p_equip enhanced = Piece(6, 1, 1, 1);
    enhanced.enhance_lv = 12;
    inventory->data_p_equip_list = {Piece(1, 1, 1, 1), Piece(2, 4, 1, 4),     Piece(3, 1, 1, 5),
                                    Piece(4, 8, 1, 1), Piece(5, 1, 1, 1, 0),  enhanced,
                                    Piece(7, 2, 1, 1), Piece(8, 3, 2, 2, 118)};
    bag->MainInventoryInit();
    bag->EnterSellMode();
    bag->OpenMultiSell();
    // Rarity 5, a special part, no set and the helmet (which has no box) are never chosen.
    // Gathered by set, then part, then rarity, box by box.
    EXPECT_EQ(Uids(bag->sellList()), (std::vector<int>{1, 6, 2, 8}));
    EXPECT_EQ(bag->multiSellTotal(), 100 + 100 + 1000 + 250);

    const struct {
        int tier, enhance;
        std::vector<int> uids;
    } conditions[] = {{1, 0, {1, 6, 2}}, {0, 4, {1, 2, 8}}, {0, 2, {1, 2, 8}}, {0, 3, {1, 6, 2, 8}}};
    // Tier entry 1 drops piece 8, which is of tier 2. Piece 6, at +12, falls out under enhance
    // entries 2 and 4 and stays under 0 and 3. Both conditions are set in each round, so no round
    // depends on the one before.
    for (const auto& c : conditions) {
        bag->ChangeTierCondition(c.tier);
        bag->ChangeEnhanceCondition(c.enhance);
        EXPECT_EQ(Uids(bag->sellList()), c.uids) << c.tier << "/" << c.enhance;
    }
    // Back to entry 0 in both lists, so that the box alone accounts for the next change: piece 2,
    // of rarity 4, leaves the choice.
    bag->ChangeTierCondition(0);
    bag->ChangeEnhanceCondition(0);
    bag->ToggleSellBox("sellpanel/CheckSuperRare");
    EXPECT_EQ(Uids(bag->sellList()), (std::vector<int>{1, 6, 8}));

    // Valuable pieces among them: the warning before the sale text.
    bag->MultiSell();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "EQUIP_WARNING_EXPLAIN\nEQUIP_SALE_EXPLAIN");
    // The 1 passed here is the default, returned because nothing is stored under the key yet.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("checkSuperRareState", 1), 1) << "stored only when the sale runs";
    answer();
    answer();  // the second yes while the first sale runs sells nothing more
    // The sale runs over several frames, so the test steps until the choice is emptied. No server
    // was put in use in this test, and the list is emptied although the sale fails.
    ASSERT_TRUE(StepUntil([&] { return bag->sellList().empty(); }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("checkSuperRareState", 1), 0);
    EXPECT_TRUE(rewards.empty()) << "the sale was lost: no reward";
}

// Works the panel by taps on its drop-down lists instead of calling the condition methods. Piece 2
// is enhanced to +3 and piece 3 is of tier 2, so each condition has one piece to shut out.
TEST_F(EquipBagTest, TheMultiSellListsOpenOnTheStoredEntriesAndChooseOnThePanel) {
    p_equip enhanced = Piece(2, 1, 1, 1);
    enhanced.enhance_lv = 3;
    inventory->data_p_equip_list = {Piece(1, 1, 1, 1), enhanced, Piece(3, 1, 2, 1)};
    // Has to be stored before the panel opens, since that is when its lists take their entries
    // from the preferences.
    engine::PlayerPrefs::SetInt("checkTier", 1);
    bag->MainInventoryInit();
    bag->EnterSellMode();
    Click("bg/Btn/SellBtns/MultiSell");
    EXPECT_EQ(TextAt(bag, "bg/SellPopUP/Sort1/Label"), "1UNDER_TIER");
    EXPECT_EQ(TextAt(bag, "bg/SellPopUP/Sort2/Label"), "BELOW_ALL");
    EXPECT_EQ(Uids(bag->sellList()), (std::vector<int>{1, 2})) << "the stored tier ceiling holds";

    const struct {
        const char *list, *entry;
        std::vector<int> uids;
    } picks[] = {
        {"Sort2", "NO_ENHANCE_EQUIP", {1}},
        {"Sort1", "UNDER_TIER_ALL", {1, 3}},
        {"Sort2", "+5 BELOW", {1, 2, 3}},
        {"Sort1", "1UNDER_TIER", {1, 2}},
    };
    for (const auto& p : picks) {
        // The first tap opens the list; its entries are tapped under "Drop-down List" afterwards.
        Click(std::string("bg/SellPopUP/") + p.list);
        Click(std::string("bg/SellPopUP/") + p.list + "/Drop-down List/" + p.entry);
        EXPECT_EQ(TextAt(bag, std::string("bg/SellPopUP/") + p.list + "/Label"), p.entry);
        EXPECT_EQ(Uids(bag->sellList()), p.uids) << p.list << " " << p.entry;
    }
}

// A rebuild makes the shown list anew while sellList stays. If the new entry came back without its
// mark, the next tap would add the same piece a second time and count its gold twice.
TEST_F(EquipBagTest, ATickOutlastsARebuildSoAPieceIsNeverChosenTwice) {
    inventory->data_p_equip_list = {Piece(1, 1, 1, 1), Piece(2, 3, 2, 2)};
    bag->MainInventoryInit();
    bag->EnterSellMode();
    bag->OnCellClick(0);
    ASSERT_EQ(Uids(bag->sellList()), std::vector<int>{1});
    // The sort popup and the set filter rebuild the list in sell mode.
    for (auto rebuild :
         {+[](EquipBagCtr* b) { b->BuildList(); }, +[](EquipBagCtr* b) { b->EquipFilter(0); }}) {
        rebuild(bag);
        EXPECT_TRUE(bag->equipList()[0].is_selected);
        EXPECT_TRUE(engine::kit::Child(bag->gameObject(), "Scroll View/Grid/Cell00/Check")->activeSelf());
    }
    bag->OnCellClick(0);
    EXPECT_TRUE(bag->sellList().empty()) << "the second tap unticks it";
    EXPECT_EQ(bag->sellTotal(), 0);

    // The panel fills the same sellList as the ticks do, but its pieces must not look ticked once
    // the grid is rebuilt.
    bag->OpenMultiSell();
    ASSERT_FALSE(bag->sellList().empty());
    bag->BuildList();
    EXPECT_FALSE(bag->equipList()[0].is_selected) << "the panel's choice ticks nothing in the grid";
}

TEST_F(EquipBagTest, OnlyTheSelectedTabShowsItsSelectedSprite) {
    bag->MainInventoryInit();
    auto sprites = [this] {
        std::vector<std::string> names;
        // The seven tabs are read in grid order. The number in a sprite's name is not the tab's
        // index: tab 4 shows tab_6.
        for (int tab = 0; tab < 7; ++tab) {
            names.push_back(engine::kit::Widget<engine::UISprite>(
                                bag->gameObject(), "bg/TabBtnPanel/Grid/" + std::to_string(tab))
                                ->spriteName());
        }
        return names;
    };
    EXPECT_EQ(sprites(), (std::vector<std::string>{"tab_1", "tab_3_b", "tab_4_b", "tab_5_b", "tab_6_b",
                                                   "tab_7_b", "tab_9_b"}));
    Click("bg/TabBtnPanel/Grid/4");
    EXPECT_EQ(sprites(), (std::vector<std::string>{"tab_1_b", "tab_3_b", "tab_4_b", "tab_5_b", "tab_6",
                                                   "tab_7_b", "tab_9_b"}));
    // The bag was left on tab 4, so this shows that opening does not keep the last tab.
    bag->MainInventoryInit();
    EXPECT_EQ(sprites()[0], "tab_1") << "opening the bag selects the first tab again";
    EXPECT_FALSE(engine::kit::Child(bag->gameObject(), "bg/Title")->activeSelf())
        << "the inventory's own title stands over the bag";
}

// The one multi-sell here that a server answers. The piece has to be one the server knows for this
// player, which is why its id is not a small number like the others.
TEST_F(EquipBagTest, AnAcceptedMultiSellShowsItsGold) {
    boot_test::DevServerProcess server;
    Use(&server);
    inventory->data_p_equip_list = {Piece(7002, 1, 1, 1)};  // a piece of the server's player no unit wears
    bag->MainInventoryInit();
    bag->EnterSellMode();
    bag->OpenMultiSell();
    bag->MultiSell();
    // A single plain piece brings no warning, only the sale text.
    ASSERT_EQ(questions, std::vector<std::string>{"EQUIP_SALE_EXPLAIN"});
    answer();
    ASSERT_TRUE(StepUntil([&] { return !rewards.empty(); }));
    // The gold of the price row for tier 1, part 1, rarity 1.
    EXPECT_EQ(rewards, std::vector<int>{100});
}

TEST_F(EquipBagTest, TheSortPopupAndTheSetFilterRebuildTheList) {
    inventory->data_p_equip_list = {Piece(1, 1, 3, 1), Piece(2, 1, 1, 4, 113), Piece(3, 1, 1, 2)};
    bag->MainInventoryInit();
    auto* sort = engine::kit::Widget<PF_Sort_Popup_Ctr>(bag->gameObject(), "PF_Sort_Popup");
    ASSERT_NE(sort, nullptr);
    bag->OnSortButton();
    EXPECT_TRUE(sort->gameObject()->activeSelf());
    // Calling an empty std::function throws, so the test stops here if the bag has not set its
    // callback.
    ASSERT_TRUE(sort->onConfirm);
    // The popup stores each tap at once; its confirmation rebuilds the list by what is stored.
    engine::PlayerPrefs::SetInt("TopSortinventorylist", 1);
    // The callback is called directly and no tap stores anything, so the test stores the sort
    // itself first. Rarities 1, 4 and 2 of pieces 1, 2 and 3 then give 2, 3, 1.
    engine::PlayerPrefs::SetInt("BottomSortinventorylist", 1);
    sort->onConfirm(1, 1);
    EXPECT_EQ(Uids(bag->equipList()), (std::vector<int>{2, 3, 1})) << "by rarity, highest first";

    auto* filter = engine::kit::Widget<engine::UIPopupList>(bag->gameObject(), "bg/Filter");
    ASSERT_NE(filter, nullptr);
    // Taking the front of an empty list is undefined, hence the ASSERT and not an EXPECT.
    ASSERT_FALSE(filter->items.empty());
    EXPECT_EQ(filter->items.front(), "COMMON_SET");
    bag->EquipFilter(3);
    // A chosen set shows its own icon, named by the set's number, and hides the mark for all sets;
    // entry 0 brings back all three pieces.
    EXPECT_EQ(Uids(bag->equipList()), std::vector<int>{2});
    EXPECT_EQ(engine::kit::Widget<engine::UISprite>(bag->gameObject(), "bg/Filter/SetIcon")->spriteName(),
              "113");
    EXPECT_FALSE(engine::kit::Child(bag->gameObject(), "bg/Filter/AllMark")->activeSelf());
    bag->EquipFilter(0);
    EXPECT_EQ(TextAt(bag, "bg/Filter/Label"), "COMMON_SET");
    EXPECT_EQ(bag->equipList().size(), 3u);
}

// Each event is checked by three traces: the bag's x for hiding, the kept choice, and the number
// of listed pieces for a rebuild. The last two events must change none of them.
TEST_F(EquipBagTest, EquipmentEventsHideTheBagOrRebuildIt) {
    using E = EquipEventType;
    const struct {
        E event;
        bool hides, rebuilds;
    } cases[] = {
        {E::ITEM_CHANGE, true, false},           {E::ITEM_ENHANCE, true, false},
        {E::ITEM_ENHANCE3, true, false},         {E::ITEM_ENCHANT2, true, false},
        {E::ITEM_ENHANCE_COMPLETE, false, true}, {E::ITEM_ENCHAT_COMPLETE, false, true},
        {E::ITEM_CHANGE_CLOSE, false, false},    {E::ITEM_BAG_EQUIP_CHANGE, false, false},
    };
    bag->MainInventoryInit();
    Step();  // the bag starts listening on its first shown frame
    for (const auto& c : cases) {
        inventory->data_p_equip_list = {Piece(1, 1, 1, 1)};
        // Opening also brings back a bag that the case before has hidden, so every case starts at
        // x 0 with one piece listed.
        bag->MainInventoryInit();
        bag->EnterSellMode();
        bag->OnCellClick(0);
        // Added behind the bag's back: its list stays at one piece until something rebuilds it,
        // which is how a rebuild is told apart.
        inventory->data_p_equip_list.push_back(Piece(2, 1, 1, 1));
        EquipEventManager::Ins()->PostNotification(c.event, nullptr);
        const auto at = bag->transform()->localPosition();
        EXPECT_EQ(at.x, c.hides ? 1500 : 0) << static_cast<int>(c.event);
        // Only hiding empties the choice; an event that rebuilds the list must leave the tick in
        // place.
        EXPECT_EQ(bag->sellList().empty(), c.hides)
            << "hiding drops the choice: " << static_cast<int>(c.event);
        EXPECT_EQ(bag->equipList().size(), c.rebuilds ? 2u : 1u) << static_cast<int>(c.event);
    }
    bag->MainInventoryInit();
    EXPECT_EQ(bag->transform()->localPosition().x, 0) << "opening brings a hidden bag back";
}

// A bag longer than its 50 cells: the view is scrolled a quarter row a frame, as a drag moves it.
class LongEquipBagTest : public EquipBagTest {
  protected:
    // Five to a row makes 26 rows, while the 50 cells cover ten, so cells have to be used again
    // while scrolling.
    static constexpr int kPieces = 130;
    void SetUp() override {
        EquipBagTest::SetUp();
        // The pieces differ only in their id, so every sort leaves them as held and piece uid is
        // always entry uid - 1. The row arithmetic below depends on this.
        for (int uid = 1; uid <= kPieces; ++uid)
            inventory->data_p_equip_list.push_back(Piece(uid, 1, 1, 1));
        users->userData->equipment_slot = 200;
        view = engine::kit::Child(bag->gameObject(), "Scroll View");
        ASSERT_NE(view, nullptr);
        rowHeight = engine::kit::Widget<engine::UIGrid>(bag->gameObject(), "Scroll View/Grid")->cellHeight;
        bag->MainInventoryInit();
        Step();  // the grid lays its rows out on its first frame
        // Taken after the frame in which the grid lays itself out; any earlier the positions would
        // not be the final ones. Later checks measure every cell from here.
        for (int i = 0; i < EquipBagCtr::kCells; ++i)
            home.push_back(Cell(i)->transform()->localPosition().y);
    }
    engine::GameObject* Cell(int i) const {
        // Goes through the grid, the view's first child, and reaches hidden cells too.
        return view->transform()->GetChild(0)->GetChild(i)->gameObject();
    }
    // The piece a shown cell holds; 0 for a hidden or empty cell.
    int Shown(int i) const {
        engine::GameObject* cell = Cell(i);
        auto* icon = cell->GetComponent<PF_ItemCtr>();
        return cell->activeSelf() && icon && icon->shown_p_equip ? icon->shown_p_equip->equip_uid : 0;
    }
    // The cell that holds a piece changes with scrolling, so this has to be asked again after
    // every ScrollTo. Gives -1 when no cell shows the piece.
    int CellShowing(int uid) const {
        for (int i = 0; i < EquipBagCtr::kCells; ++i) {
            if (Shown(i) == uid)
                return i;
        }
        return -1;
    }
    bool Ticked(int uid) const {
        const int cell = CellShowing(uid);
        // A piece that is not shown fails the test here and then counts as not ticked, so no cell
        // is looked up with index -1.
        EXPECT_GE(cell, 0) << "piece " << uid << " not shown";
        return cell >= 0 && engine::kit::Child(Cell(cell), "Check")->activeSelf();
    }
    // Scrolls to the row `row` at the top, checking every frame that each shown piece sits in its own row.
    void ScrollTo(float row) {
        const float target = row * rowHeight;
        const float step = rowHeight / 4 * (target > y ? 1 : -1);
        while (std::abs(target - y) > 0.01f) {
            // The last step lands exactly on the target, so no rounding is carried into the next
            // scroll.
            y = std::abs(target - y) < std::abs(step) ? target : y + step;
            view->transform()->SetLocalPosition({0, y, 0});
            Step();
            for (int i = 0; i < EquipBagCtr::kCells; ++i) {
                if (const int uid = Shown(i)) {
                    reached.insert(uid);
                    const int entry = uid - 1;
                    // Cells move down by whole blocks of ten rows. Piece 60 is entry 59, and 59 /
                    // 50 * 10 in whole numbers is 10, so its cell sits ten rows below its home;
                    // entries 0 to 49 sit at home.
                    EXPECT_FLOAT_EQ(Cell(i)->transform()->localPosition().y,
                                    home[static_cast<size_t>(i)] -
                                        static_cast<float>(entry / EquipBagCtr::kCells * 10) * rowHeight)
                        << "piece " << uid << " out of its row at " << y;
                }
            }
            // The rows in view are always filled.
            const int top = static_cast<int>(y / rowHeight);
            // Looks at the top row and the one after it: at 12.25 rows top is 12 and pieces 61 to
            // 70 must be shown. The minimum stops the check at the last piece.
            for (int entry = top * 5; entry < std::min(kPieces, top * 5 + 10); ++entry) {
                EXPECT_GE(CellShowing(entry + 1), 0) << "piece " << entry + 1 << " not shown at " << y;
            }
        }
    }

    engine::GameObject* view = nullptr;
    float rowHeight = 0;
    // The view's height as ScrollTo last set it. A rebuild that returns the view to the top does
    // not change it.
    float y = 0;
    std::vector<float> home;
    // Gathers over all scrolls of a test and is never cleared.
    std::set<int> reached;
};

TEST_F(LongEquipBagTest, EveryPieceIsReachedDownAndBackUp) {
    EXPECT_EQ(Count(), "130/200");
    EXPECT_EQ(CellShowing(51), -1) << "at the top the cells show the first ten rows";
    // The last row is row 25, so this scrolls past the whole list.
    ScrollTo(26);
    EXPECT_EQ(reached.size(), static_cast<size_t>(kPieces)) << "every piece shown on the way down";
    EXPECT_GE(CellShowing(130), 0);
    ScrollTo(0);
    for (int i = 0; i < EquipBagCtr::kCells; ++i)
        EXPECT_EQ(Shown(i), i + 1) << "back at the top, cell " << i;
    // At the top firstRow is 1, not 0.
    EXPECT_EQ(bag->firstRow(), 1);

    // A rebuild while scrolled far down puts every cell back in its own row at the top.
    ScrollTo(20);
    // All 130 pieces are weapons, so the tab keeps every one and only the rebuild itself is
    // tested: cells, their positions and the view have to return together.
    bag->OnTabClick(4);
    for (int i = 0; i < EquipBagCtr::kCells; ++i) {
        EXPECT_EQ(Shown(i), i + 1);
        EXPECT_FLOAT_EQ(Cell(i)->transform()->localPosition().y, home[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(view->transform()->localPosition().y, 0);
}

TEST_F(LongEquipBagTest, ATapActsOnThePieceTheCellShowsAndTicksSurviveScrolling) {
    bag->EnterSellMode();
    ScrollTo(12);
    // OnCellClick takes a cell, not a piece: piece 60 has to be found first, since its number is
    // beyond the 50 cells.
    bag->OnCellClick(CellShowing(60));
    ScrollTo(26);
    bag->OnCellClick(CellShowing(130));
    EXPECT_TRUE(Ticked(130));
    ScrollTo(0);
    bag->OnCellClick(CellShowing(1));
    EXPECT_FALSE(Ticked(2));
    ScrollTo(12);
    EXPECT_TRUE(Ticked(60)) << "a ticked piece comes back ticked";
    EXPECT_FALSE(Ticked(61));
    ScrollTo(26);
    EXPECT_TRUE(Ticked(130));
    EXPECT_FALSE(Ticked(125)) << "a reused cell does not keep another piece's tick";
    bag->OnCellClick(CellShowing(130));
    EXPECT_FALSE(Ticked(130));
    // Ticked in the order 60, 130, 1, and 130 was unticked again; the others keep their order
    // whatever the view shows.
    EXPECT_EQ(Uids(bag->sellList()), (std::vector<int>{60, 1}));
    // Two pieces at 100 gold each.
    EXPECT_EQ(bag->sellTotal(), 200);
    bag->SellTicked();
    EXPECT_EQ(Uids(posted), (std::vector<int>{60, 1}));
}

}  // namespace
