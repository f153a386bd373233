// The unit shop table's cell: hidden for an owned unit or none, its look by rarity, its branch mark
// hidden, and the table laid out again with the list back at its top when a cell is filled.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "units/cardinven/Unit_Page_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

using engine::GameObject;

// Builds a scroll view, a table and one cell by hand, without opening the scene, and feeds master
// units to the cell through Init_Cell. The cell's parts are found by name under CardObjs, so the
// names made in SetUp have to match those the cell uses. The tests then read back sprite names,
// active flags and the cell's position, and add an owned unit to see the offer disappear.
class UnitShopCellTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        GameObject* view = GameObject::Create("Unit_Scroll View");
        scroll = view->AddComponent<engine::UIScrollView>();
        GameObject* tableObject = Child(view, "Unit_Table");
        table = tableObject->AddComponent<engine::UITable>();
        cellObject = Child(tableObject, "PF_ListCell (0)");
        GameObject* objs = Child(cellObject, "CardObjs");
        Child(objs, "Disabled_Panel");
        for (const char* name : {"Card_Shop_Bg_Spr", "Rare", "White_Spr", "Unit_Spr", "Attribute", "Branch"})
            Child(objs, name)->AddComponent<engine::UISprite>();
        // Added last, when the parts already exist: one test expects the Branch mark to be hidden
        // by this step alone, without a call to Init_Cell.
        cell = cellObject->AddComponent<Unit_Shop_ListCell_Ctr>();
    }
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* made = GameObject::Create(name);
        made->transform()->SetParent(parent->transform());
        return made;
    }
    // The "?" for a missing sprite matches no expected name, so a broken path fails the comparison
    // instead of passing unnoticed.
    std::string SpriteOf(const char* path) const {
        auto* sprite = engine::kit::Widget<engine::UISprite>(cellObject, std::string("CardObjs/") + path);
        return sprite ? sprite->spriteName() : "?";
    }
    bool Shown(const char* path) const {
        GameObject* go = PartAt(cellObject, std::string("CardObjs/") + path);
        return go && go->activeSelf();
    }
    // Sets the birth rarity and leaves rare_type at its default, so the look under test has to
    // come from birth_rare_type.
    static r_unit Offer(int rare) {
        r_unit unit;
        unit.unit_id = 111901;
        unit.origin_id = 111901;
        unit.name_tk = "UNIT_NAME_901";
        unit.birth_rare_type = rare;
        return unit;
    }

    engine::UIScrollView* scroll = nullptr;
    engine::UITable* table = nullptr;
    GameObject* cellObject = nullptr;
    Unit_Shop_ListCell_Ctr* cell = nullptr;
};

TEST_F(UnitShopCellTest, TheBranchMarkIsHiddenWhenTheCellIsMade) {
    EXPECT_FALSE(Shown("Branch"));
}

TEST_F(UnitShopCellTest, TheLookFollowsTheUnitsRarity) {
    const struct {
        int rare;
        const char* frame;
        const char* panel;
        bool white;
    } cases[] = {
        {1, "shop_card_frame_n", "details_name_panel_n", false},
        {2, "shop_card_frame_r", "details_name_panel_r", false},
        {3, "shop_card_frame_s", "details_name_panel_s", true},
        {4, "shop_card_frame_sr", "details_name_panel_sr", true},
        {5, "shop_card_frame_sr", "details_name_panel_sr", true},  // another value keeps the last look
    };
    // The order of the rows matters: rarity 5 expects the sr frame, sr panel and white sprite that
    // the row for 4 has just set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rare);
        const r_unit unit = Offer(c.rare);
        cell->Init_Cell(&unit);
        EXPECT_TRUE(cellObject->activeSelf());
        EXPECT_EQ(SpriteOf("Card_Shop_Bg_Spr"), c.frame);
        EXPECT_EQ(SpriteOf("Rare"), c.panel);
        EXPECT_EQ(Shown("White_Spr"), c.white);
    }
}

TEST_F(UnitShopCellTest, AnOwnedUnitOrNoneHidesTheCell) {
    const r_unit unit = Offer(3);
    cell->Init_Cell(&unit);
    ASSERT_TRUE(cellObject->activeSelf());
    cell->Init_Cell(nullptr);
    EXPECT_FALSE(cellObject->activeSelf());
    EXPECT_EQ(cell->Unit(), nullptr);
    // Filling the cell again after the null shows that hiding is not final, and gives the
    // ownership check below a visible cell to start from.
    cell->Init_Cell(&unit);
    ASSERT_TRUE(cellObject->activeSelf());
    // The owned record takes the offered id 111901. Nothing else changes between the two calls, so
    // ownership alone hides the cell.
    Own(901).unit_id = unit.unit_id;
    cell->Init_Cell(&unit);
    EXPECT_FALSE(cellObject->activeSelf()) << "an owned unit is not offered";
}

// A filled cell lays the table out at once instead of waiting for the table's next frame.
TEST_F(UnitShopCellTest, FillingACellLaysTheTableOutAtOnce) {
    cellObject->transform()->SetLocalPosition({500, 500, 0});
    const r_unit unit = Offer(2);
    // No frame is stepped between this call and the check, so a cell that has left x 500 was moved
    // by Init_Cell itself.
    cell->Init_Cell(&unit);
    EXPECT_NE(cellObject->transform()->localPosition().x, 500.0f);
}
}  // namespace
