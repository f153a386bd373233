// The scene's material tooltip: filled and placed above a held item cell, kept inside the screen.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "features/inventory/MainInventoryItemCtr.h"
#include "units/equip/PF_MaterialInfo_ToolTip_Ctr.h"

namespace {

// Drives the scene's material tooltip in two ways: placed directly at chosen points, and raised by
// holding an item cell of a real panel. SetUp takes the tooltip from the scene manager and gives
// its frame a fixed size; the tests then read back its local position, texts and active flag. The
// cell finds the same tooltip through the scene, so the test itself never connects the two.
class MaterialToolTipTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager* scenes = SceneManager::Ins();
        ASSERT_NE(scenes, nullptr);
        ASSERT_TRUE(scenes->materialToolTip) << "the scene root carries the tooltip";
        tip = PF_MaterialInfo_ToolTip_Ctr::OfScene();
        ASSERT_NE(tip, nullptr);
        // The size is fixed because the expected limits depend on the width: 340 plus half of 400
        // reaches 540.
        engine::kit::Widget<engine::UISprite>(tip->gameObject(), "MaterialInfoToolTip")
            ->SetDimensions(400, 120);
    }
    PF_MaterialInfo_ToolTip_Ctr* tip = nullptr;
};

TEST_F(MaterialToolTipTest, TheTooltipStaysInsideTheScreen) {
    const struct { float x, expected; } cases[] = {{500, 340}, {-500, -340}, {100, 100}};
    for (const auto& c : cases) {
        tip->transform()->SetLocalPosition({c.x, 0, 0});
        const engine::Vector3 at = tip->transform()->position();
        // The point goes in as a world position and is read back as a local one. With an icon
        // height of 60, y ends at 0 + 60 + 40 = 100; an x of 500 is pulled back to 340, while 100
        // passes unchanged.
        tip->SetToolTipPostion(at, 60, 0);
        EXPECT_FLOAT_EQ(tip->transform()->localPosition().x, c.expected) << c.x;
        EXPECT_FLOAT_EQ(tip->transform()->localPosition().y, 100) << "raised by the icon's height and 40";
        EXPECT_TRUE(tip->gameObject()->activeSelf());
    }
    tip->HideToolTip();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

TEST_F(MaterialToolTipTest, HoldingAnItemCellShowsItsNameAndExplanation) {
    r_main_inventory_item item;
    item.item_id = 20001;
    item.item_name = "Essence";
    item.explanation = "Raises a unit";
    p_main_inventory_item row;
    row.item_id = item.item_id;
    row.amound = 2;
    row.master = item;
    engine::GameObject* panelObject = engine::GameObject::Create("GrowupMaterialPanel");
    engine::GameObject* view = engine::GameObject::Create("Scrollview", panelObject->transform());
    engine::GameObject::Create("Grid", view->transform());
    auto* panel = panelObject->AddComponent<GrowupMaterialPanelCtr>();
    // The panel fills the grid found at Scrollview/Grid, so that path has to exist before this
    // call.
    panel->InitPanel({row});
    engine::GameObject* grid = engine::kit::Child(panelObject, "Scrollview/Grid");
    ASSERT_EQ(grid->transform()->childCount(), 1);
    auto* cell = grid->transform()->GetChild(0)->gameObject()->GetComponent<MainInventoryItemCtr>();
    ASSERT_NE(cell, nullptr);
    cell->OnPress(true);
    RunSeconds(1.5);
    ASSERT_TRUE(tip->gameObject()->activeSelf());
    EXPECT_EQ(
        engine::kit::Widget<engine::UILabel>(tip->gameObject(), "MaterialInfoToolTip/Title_Label")->text(),
        "Essence");
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(tip->gameObject(), "MaterialInfoToolTip/Label")->text(),
              "Raises a unit");
    // The click lands while the cell is still held; the release after it must hide the tooltip all
    // the same.
    cell->ClickItem();
    cell->OnPress(false);
    EXPECT_FALSE(tip->gameObject()->activeSelf()) << "the release hides it";
}

}  // namespace
