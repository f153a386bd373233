// The main inventory's equipment panel and its cells: categories, orders, the count over the slots,
// ticking in the sell and disassemble modes with the unit's-own warning, the sale asked of the
// inventory's bus, and a cell's tap and hold in the normal mode.
#include <any>

#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/EquipmentPanelCtr.h"
#include "features/inventory/InventoryClasses.h"
#include "features/inventory/PF_ItemForMainInventoryCtr.h"
#include "features/inventory/ToolTipCtr.h"
#include "features/tests/InventoryScreenFixture.h"
#include "units/equip/EquipInfoCtr.h"

namespace {

using inventory_test::Uids;

// Builds a free piece: nothing here sets equip_unit, unit_id or is_lock, so a test that needs a
// worn, owned or locked piece sets that field on the result. The name carries the uid, so with
// one-digit uids an order by name follows the uids, unless a test renames the piece.
p_equip Piece(int uid, int parts, int rare, int enhance, int origin) {
    p_equip piece;
    piece.equip_uid = uid;
    piece.player_uid = 55;
    piece.equip_name = "piece" + std::to_string(uid);
    piece.tier = 1;
    piece.rare = rare;
    piece.parts = parts;
    piece.enhance_lv = enhance;
    piece.origin_id = origin;
    piece.tag = 1;
    piece.basic_option = {1001, 0, 0};
    return piece;
}

// Each test makes a real panel from its template and drives it by touching buttons by path or by
// pressing cells, then reads back cell marks, labels and selectedEquipList. The panel's mode is
// static and outlives any one panel, so the fixture has to manage it apart from the panel.
class EquipmentPanelTest : public inventory_test::InventoryScreenFixture {
  protected:
    void SetUp() override {
        InventoryScreenFixture::SetUp();
        RegisterInventoryClasses();
        // Gives the part after the slash in the count label, as in "5/100".
        users->userData->equipment_slot = 100;
        // The single use row prices a piece of tier 1, parts 1, rarity 1 at 150 gold. Replacing
        // the whole list means a piece with other parts or another rarity finds no row, which the
        // sell test relies on for its sum.
        r_equip_use use;
        use.tier = 1;
        use.parts = 1;
        use.rare = 1;
        use.get_gold = 150;
        InitGameManager::Ins()->data_r_equip_use_list = {use};
        // A static mode left over from an earlier test would make the first tap tick a cell
        // instead of opening the info popup.
        EquipmentPanelCtr::equipmentPanelMode = EquipmentPanelMode::NORMAL;
    }
    void TearDown() override {
        // Reset here as well, since a test may stop on a failed ASSERT while still in the sell or
        // disassemble mode.
        EquipmentPanelCtr::equipmentPanelMode = EquipmentPanelMode::NORMAL;
        InventoryScreenFixture::TearDown();
    }
    // Returns null when the template can't be loaded or carries no panel component, so callers
    // assert on the result before using it. Without a parent the panel becomes a root object.
    EquipmentPanelCtr* MakePanel(engine::GameObject* parent = nullptr) {
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/MainInventory/PF_EquipmentPanel");
        if (!shape)
            return nullptr;
        engine::GameObject* made = engine::Instantiate(*shape, parent ? parent->transform() : nullptr);
        return made ? made->GetComponent<EquipmentPanelCtr>() : nullptr;
    }
    // Searches the cells the panel holds at the moment of the call, passing over dead references
    // and cells with no piece. The tests look a cell up again for each step instead of keeping the
    // pointer across a category change. A uid outside the current category gives null, and the
    // callers use the result unchecked, so ask only for a listed piece.
    PF_ItemForMainInventoryCtr* Cell(EquipmentPanelCtr* panel, int uid) {
        for (const auto& ref : panel->cellList) {
            if (auto* cell = ref.get(); cell && cell->piece() && cell->piece()->equip_uid == uid)
                return cell;
        }
        return nullptr;
    }
    // Press and release come with no engine time between them, so the 0.5 s hold can't complete
    // and the panel sees a plain tap.
    void Tap(PF_ItemForMainInventoryCtr* cell) {
        cell->OnPress(true);
        cell->OnPress(false);
    }
    // Gray is how the panel shows a button that has nothing to act on. The sprite is used without
    // a null check, so the path must exist in the template.
    static bool Gray(EquipmentPanelCtr* panel, const char* path) {
        return engine::kit::Widget<engine::UISprite>(panel->gameObject(), path)->color() ==
               engine::Color::gray;
    }
    static constexpr const char* kSellButton = "Panel/ItemSellAndDisassemble/Sell/Buttons/Sellbutton";
    static constexpr const char* kGold = "Panel/ItemSellAndDisassemble/Sell/Goldcount/Label";
};

TEST_F(EquipmentPanelTest, EachCategoryListsItsUnwornPiecesAndCountsThemOverTheSlots) {
    EquipmentPanelCtr* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "hidden until its host fills it";
    panel->InitPanel({});
    EXPECT_EQ(TextAt(panel, "Panel/EquipmentCount/Label"), "0/100");
    EXPECT_TRUE(panel->cellList.empty());

    // A non-zero equip_unit marks the piece as worn. It shares parts 1 with uid 1, so if worn
    // pieces were listed, the weapon case would show two uids and the total would be 6/100.
    p_equip worn = Piece(9, 1, 1, 0, 1);
    worn.equip_unit = 3001;
    const std::vector<p_equip> list = {Piece(1, 1, 1, 0, 1), Piece(2, 3, 1, 0, 1), Piece(3, 6, 1, 0, 1),
                                       Piece(4, 0, 1, 0, 1), Piece(5, 9, 1, 0, 1), worn};
    panel->InitPanel(list);
    // The parts value picks the category: 1 is a weapon, 3 armor, 6 an accessory, 0 a private
    // piece. Uid 5 with parts 9 fits none of these four and appears under the all button alone.
    // There the pieces run by parts 0, 1, 3, 6, 9, which gives uids 4, 1, 2, 3, 5.
    const struct {
        const char* button;
        std::vector<int> uids;
        const char* count;
    } cases[] = {
        {"WeaponButton", {1}, "1/100"},          {"ArmorButton", {2}, "1/100"},
        {"AccessoriesButton", {3}, "1/100"},     {"PrivateEquipButton", {4}, "1/100"},
        {"AllButton", {4, 1, 2, 3, 5}, "5/100"},
    };
    // The cases share one panel, so each touch must also replace the cells and the highlight left
    // by the case before it.
    for (const auto& c : cases) {
        TouchAt(panel->gameObject(), std::string("Sort/") + c.button);
        std::vector<int> shown;
        for (const auto& ref : panel->cellList)
            shown.push_back(ref.get()->piece()->equip_uid);
        EXPECT_EQ(shown, c.uids) << c.button << ": parts up within one rarity";
        EXPECT_EQ(TextAt(panel, "Panel/EquipmentCount/Label"), c.count) << c.button;
        for (const char* other :
             {"AllButton", "WeaponButton", "ArmorButton", "AccessoriesButton", "PrivateEquipButton"}) {
            EXPECT_EQ(engine::kit::Child(panel->gameObject(), std::string("Sort/") + other + "/Highlight")
                          ->activeSelf(),
                      std::string(other) == c.button);
        }
    }
}

TEST_F(EquipmentPanelTest, TheElevenOrdersKeepEqualPiecesInTheirOrder) {
    // SortList picks the order by its displayed text and not by a number, so the test must fetch
    // the text through the same translation keys.
    auto text = [](int item) { return TextTranslator::GetText("EQ_SORT_ITEM_" + std::to_string(item)); };
    p_equip named_b = Piece(6, 2, 1, 0, 5);
    named_b.equip_name = "b";
    p_equip named_a = Piece(7, 2, 1, 0, 5);
    named_a.equip_name = "a";
    // Uids 2 and 4 agree in parts, rarity, enhancement and origin, so 2 before 4 in the rarity,
    // enhancement and origin orders shows that ties keep their input order. Uids 6 and 7 do the
    // same, and differ by name alone for the name order.
    const std::vector<p_equip> list = {Piece(1, 1, 2, 0, 10),
                                       Piece(2, 1, 2, 0, 30),
                                       Piece(3, 1, 3, 0, 10),
                                       Piece(4, 1, 2, 0, 30),
                                       Piece(5, 1, 2, 5, 1),
                                       named_b,
                                       named_a};
    // Rarity 3 leads with uid 3. Within rarity 2, uid 5 comes first on enhancement 5 despite its
    // origin 1, then origin runs down: 30 for uids 2 and 4, 10 for uid 1.
    const std::vector<int> rareDown = {3, 5, 2, 4, 1, 6, 7};
    // Only the rarity groups turn round. Inside rarity 2 the sequence is still 5, 2, 4, 1, so the
    // tie rules don't flip with the direction.
    const std::vector<int> rareUp = {6, 7, 5, 2, 4, 1, 3};
    // In the origin order, uids 1 and 3 share origin 10, yet 3 comes first although it stands
    // later in the input: the higher rarity settles that tie.
    const struct {
        int item;
        std::vector<int> uids;
    } cases[] = {
        {1, rareDown},
        {5, rareDown},
        {6, rareDown},
        {2, rareUp},
        {11, rareUp},
        {3, {5, 3, 2, 4, 1, 6, 7}},   // enhancement first
        {7, {7, 6, 1, 2, 3, 4, 5}},   // names up: "a" < "b" < "piece…"
        {10, {5, 6, 7, 3, 1, 2, 4}},  // origin up
    };
    for (const auto& c : cases) {
        // SortList works in place, and ties depend on the incoming order, so each case starts from
        // a fresh copy.
        std::vector<p_equip> sorted = list;
        EquipmentPanelCtr::SortList(sorted, text(c.item));
        EXPECT_EQ(Uids(sorted), c.uids) << "EQ_SORT_ITEM_" << c.item;
    }
    // A text that matches no order must leave the list as it was, not fall back to a default one.
    std::vector<p_equip> untouched = list;
    EquipmentPanelCtr::SortList(untouched, "no such order");
    EXPECT_EQ(Uids(untouched), Uids(list));
}

TEST_F(EquipmentPanelTest, TheSellModeTicksFreePiecesAndAsksTheInventory) {
    EquipmentPanelCtr* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    p_equip locked = Piece(3, 1, 1, 0, 1);
    locked.is_lock = 1;
    p_equip owned = Piece(4, 1, 1, 0, 1);
    // unit_id ties the piece to a unit without its being worn, so it is still listed, unlike a
    // piece with equip_unit set.
    owned.unit_id = 100001;
    p_equip noRow = Piece(2, 4, 2, 0, 1);
    panel->InitPanel({Piece(1, 1, 1, 0, 1), noRow, locked, owned});
    EXPECT_EQ(Cell(panel, 3)->mark(), StateMarkType::LOCK);

    TouchAt(panel->gameObject(), "Panel/ItemSellAndDisassemble/NormalMode/SellButton");
    EXPECT_EQ(EquipmentPanelCtr::equipmentPanelMode, EquipmentPanelMode::SELL);
    EXPECT_EQ(Cell(panel, 4)->mark(), StateMarkType::CHARA) << "a unit's own piece is marked";
    int posts = 0;
    // The listener takes the inventory's place and just counts, because the panel's part ends with
    // posting the request for the confirmation popup.
    MainInventoryEventManager::Ins()->AddListener(MainInventoryEventType::SELL_CHECK_POPUP_OPEN,
                                                  [&](auto, auto*, const auto&) { ++posts; });
    EXPECT_TRUE(Gray(panel, kSellButton));
    // Calling the handler directly shows that it refuses an empty selection by itself, whatever
    // the button's colour.
    panel->ClickSellButton();
    EXPECT_EQ(posts, 0) << "nothing ticked, nothing asked";

    Tap(Cell(panel, 3));
    Tap(Cell(panel, 4));
    EXPECT_TRUE(panel->selectedEquipList.empty())
        << "locked and unit's own pieces do not tick in the sell mode";
    Tap(Cell(panel, 1));
    Tap(Cell(panel, 2));
    EXPECT_EQ(Uids(panel->selectedEquipList), (std::vector<int>{1, 2}));
    EXPECT_EQ(TextAt(panel, kGold), "150") << "a piece without a use row adds nothing";
    EXPECT_FALSE(Gray(panel, kSellButton));
    // The first of these taps unticks the piece and the second ticks it again. The size of 2
    // checked after the sale request shows that it is not entered twice.
    Tap(Cell(panel, 2));
    Tap(Cell(panel, 2));
    EXPECT_EQ(Cell(panel, 2)->mark(), StateMarkType::CHECK);

    panel->ClickSellButton();
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(EquipmentPanelCtr::equipmentPanelMode, EquipmentPanelMode::SELL) << "mode and ticks stay";
    EXPECT_EQ(panel->selectedEquipList.size(), 2u);

    TouchAt(panel->gameObject(), "Sort/WeaponButton");
    EXPECT_TRUE(panel->selectedEquipList.empty()) << "a category change drops the ticks";
    EXPECT_EQ(Cell(panel, 4)->mark(), StateMarkType::NORMAL) << "no mark until the mode is entered again";
    // The cell's mark now reads NORMAL, yet the piece still gets no tick, so a missing mark must
    // not be read as leave to tick.
    Tap(Cell(panel, 4));
    EXPECT_TRUE(panel->selectedEquipList.empty());
    TouchAt(panel->gameObject(), "Panel/ItemSellAndDisassemble/Sell/Buttons/CancelButton");
    EXPECT_EQ(EquipmentPanelCtr::equipmentPanelMode, EquipmentPanelMode::NORMAL);
    EXPECT_EQ(TextAt(panel, kGold), "0");
}

TEST_F(EquipmentPanelTest, TheDisassembleWarningGuardsAUnitsOwnPiece) {
    EquipmentPanelCtr* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    p_equip owned = Piece(2, 1, 1, 0, 1);
    owned.unit_id = 100001;
    panel->InitPanel({Piece(1, 1, 1, 0, 1), owned});
    TouchAt(panel->gameObject(), "Panel/ItemSellAndDisassemble/NormalMode/DisassembleButton");
    Tap(Cell(panel, 1));
    ASSERT_EQ(Uids(panel->selectedEquipList), (std::vector<int>{1}));

    // Where the sell mode refuses a unit's own piece outright, the disassemble mode asks first,
    // and the piece joins the selection only on confirm.
    Tap(Cell(panel, 2));
    ASSERT_TRUE(panel->warningShown());
    TouchAt(panel->gameObject(), "Panel/EquipmentDisAssembleWarningCheck/Buttons/Cancel");
    EXPECT_FALSE(panel->warningShown());
    EXPECT_EQ(Uids(panel->selectedEquipList), (std::vector<int>{1})) << "the selection and sums stay";
    EXPECT_EQ(Cell(panel, 2)->mark(), StateMarkType::NORMAL);
    EXPECT_FALSE(Cell(panel, 2)->isSelected);
    EXPECT_EQ(panel->cellList.size(), 2u) << "the cancelled cell stays in the panel's list";

    // Cancelling must leave nothing behind that would let the next tap skip the question.
    Tap(Cell(panel, 2));
    ASSERT_TRUE(panel->warningShown()) << "a second tap asks again";
    TouchAt(panel->gameObject(), "Panel/EquipmentDisAssembleWarningCheck/Buttons/Confirm");
    EXPECT_EQ(Uids(panel->selectedEquipList), (std::vector<int>{1, 2}));
    TouchAt(panel->gameObject(), "Panel/ItemSellAndDisassemble/Disassemble/Buttons/CancelButton");
    EXPECT_TRUE(panel->selectedEquipList.empty());
    EXPECT_EQ(Cell(panel, 2)->mark(), StateMarkType::NORMAL)
        << "leaving the mode clears every cell, the warned one too";
}

TEST_F(EquipmentPanelTest, ATapOpensTheInfoPopupAndAHoldOnlyTheTooltip) {
    EquipmentPanelCtr* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    panel->InitPanel({Piece(1, 1, 1, 2, 1)});
    ASSERT_NE(panel->toolTip(), nullptr);
    ASSERT_NE(panel->equipInfo(), nullptr);
    PF_ItemForMainInventoryCtr* cell = Cell(panel, 1);
    cell->OnPress(true);
    // 0.6 s runs past the 0.5 s threshold, so the tooltip is up before the release.
    RunSeconds(0.6);
    EXPECT_TRUE(panel->toolTip()->gameObject()->activeSelf()) << "held 0.5 s";
    EXPECT_EQ(TextAt(panel->toolTip(), "Name/Enhance"), "+2");
    cell->OnPress(false);
    EXPECT_FALSE(panel->toolTip()->gameObject()->activeSelf());
    EXPECT_FALSE(panel->equipInfo()->gameObject()->activeSelf()) << "the release only hides the tooltip";

    cell->OnPress(true);
    RunSeconds(0.2);
    cell->OnPress(false);
    // The press lasted 0.2 s, and another 0.6 s makes 0.8 s since it began. A hold timer that
    // survived the release would have shown the tooltip by now.
    RunSeconds(0.6);
    EXPECT_FALSE(panel->toolTip()->gameObject()->activeSelf()) << "a short tap stops the hold";
    ASSERT_TRUE(panel->equipInfo()->gameObject()->activeSelf());
    EXPECT_EQ(panel->equipInfo()->equip->equip_uid, 1);
    EXPECT_EQ(TextAt(panel->equipInfo(), "PopupObj/NormalOption/Name/Label"), "piece1");
}

}  // namespace
