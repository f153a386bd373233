// The unit pages' material and piece icons: the page gives each icon its master item, a hold of 0.5 s
// shows the scene's material tooltip above it (kept inside the screen) and the release hides it.
#include <gtest/gtest.h>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/detail/UnitInfoPageCtr.h"
#include "units/detail/UnitInfoPageLimitBreakCtr.h"
#include "units/detail/UnitInfoPageLinkCtr.h"
#include "units/equip/ItemPopupCtr.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

r_main_inventory_item Item(int id, const char* name, const char* text) {
    r_main_inventory_item row;
    row.item_id = id;
    row.item_name = name;
    row.explanation = text;
    return row;
}

class ItemPopupCtrTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        r_link link;
        link.unit_id = 111001;
        link.cost_1_id = 730001;
        link.cost_1_count = 2;
        link.cost_2_id = 730009;  // no master row
        link.cost_2_count = 1;
        tables.data_r_link_list = {link};
        r_piece piece;
        piece.unit_id = 111001;
        piece.piece_id = 600001;
        tables.RefPiece = {piece};
        tables.RefMainInventoryItem = {Item(730001, "Crest", "Links a unit"),
                                       Item(600001, "Piece", "Breaks a limit")};
        OpenScene();
        page = CardInvenSceneManager::Ins()->unitInfoPageCtr()->GetComponent<UnitInfoPageCtr>();
        ASSERT_NE(page, nullptr);
        page->tables = &tables;
        tip = PF_MaterialInfo_ToolTip_Ctr::OfScene();
        ASSERT_NE(tip, nullptr) << "the scene root carries the material tooltip";
        engine::kit::Widget<engine::UISprite>(tip->gameObject(), "MaterialInfoToolTip")
            ->SetDimensions(400, 120);
        tip->HideToolTip();
    }
    p_unit& Unit() {
        p_unit& unit = Own(1);
        unit.unit_uid = 5001;
        unit.unit_id = 111001;
        page->Init(unit, {&unit});
        return unit;
    }
    static void Press(engine::GameObject* go, bool pressed) {
        engine::UICamera::Notify(go, [pressed](engine::UIEventHandler& h) { h.OnPress(pressed); });
    }
    bool TipShown() const { return tip->gameObject()->activeSelf(); }
    std::string TipTitle() const {
        return engine::kit::Widget<engine::UILabel>(tip->gameObject(), "MaterialInfoToolTip/Title_Label")
            ->text();
    }

    UnitInfoPageCtr* page = nullptr;
    PF_MaterialInfo_ToolTip_Ctr* tip = nullptr;
};

// Held on the link page's first material: nothing before 0.5 s, then its name above the icon, pulled
// inside the screen when the icon stands at its edge; the release hides it.
TEST_F(ItemPopupCtrTest, HoldingALinkMaterialShowsItsTooltipUntilTheRelease) {
    p_unit& unit = Unit();
    UnitInfoPageLinkCtr* tab = page->linkTab();
    tab->Init(&unit);
    engine::GameObject* material = PartAt(tab->gameObject(), "Link/Material/Material1");
    auto* press = material->GetComponent<ItemPopupCtr>();
    ASSERT_NE(press, nullptr) << "the template names the icon's handler";
    ASSERT_TRUE(press->item());
    EXPECT_EQ(press->item()->item_id, 730001);
    // At the screen's right edge.
    tip->transform()->SetLocalPosition({600, 0, 0});
    const engine::Vector3 edge = tip->transform()->position();
    material->transform()->SetPosition(edge);

    Press(material, true);
    RunSeconds(0.4);
    EXPECT_FALSE(TipShown());
    RunSeconds(0.2);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipTitle(), "Crest");
    EXPECT_FLOAT_EQ(tip->transform()->localPosition().x, 340) << "540 less half the frame's 400";
    Press(material, false);
    EXPECT_FALSE(TipShown());
    // A press released early shows nothing later.
    Press(material, true);
    RunSeconds(0.3);
    Press(material, false);
    RunSeconds(1);
    EXPECT_FALSE(TipShown());
}

// The second material has no master row and the limit-break piece has one; a unit whose piece the
// master data lacks takes the item away, so a hold shows nothing.
TEST_F(ItemPopupCtrTest, AnIconWithoutAMasterRowShowsNothing) {
    p_unit& unit = Unit();
    page->linkTab()->Init(&unit);
    engine::GameObject* second = PartAt(page->linkTab()->gameObject(), "Link/Material/Material2");
    ASSERT_NE(second->GetComponent<ItemPopupCtr>(), nullptr);
    EXPECT_FALSE(second->GetComponent<ItemPopupCtr>()->item());
    Press(second, true);
    RunSeconds(1);
    EXPECT_FALSE(TipShown());
    Press(second, false);

    UnitInfoPageLimitBreakCtr* limit = page->limitBreakTab();
    limit->Init(&unit);
    engine::GameObject* piece = PartAt(limit->gameObject(), "LimitBreak/Piece/SpritePiece");
    auto* press = piece->GetComponent<ItemPopupCtr>();
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(press->item());
    EXPECT_EQ(press->item()->item_id, 600001);
    Press(piece, true);
    RunSeconds(0.6);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TipTitle(), "Piece");
    Press(piece, false);
    EXPECT_FALSE(TipShown());

    tables.RefPiece.front().piece_id = 600002;
    limit->Init(&unit);
    EXPECT_FALSE(press->item()) << "the earlier unit's piece is not kept";
    Press(piece, true);
    RunSeconds(1);
    EXPECT_FALSE(TipShown());
}

}  // namespace
