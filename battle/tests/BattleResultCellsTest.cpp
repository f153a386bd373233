// The reward cell's frames and pop, and the unit cell's fill and count-up.
#include <gtest/gtest.h>

#include "battle/data/BattleResultCells.h"
#include "battle/tests/BattleFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

namespace {

// Checks the reward cell and the unit cell on object trees built by hand. The helpers create a
// parent with children under the names that the tests look up later, and the cell component is
// added after those children exist. A test fills the fixture's tables where the cell needs them,
// initialises the cell from a reward, an item or a unit, and reads sprite names, label text, scale
// and bar value back from the tree. The unit cell's count runs as a coroutine, so the tests step
// the fixture until it has ended before they read the final values.
class BattleResultCellsTest : public battletest::BattleFixture {
  protected:
    // The two flags are independent, and with neither set the child is a bare object. The new
    // object is returned so that calls can nest, as in Child(Child(go, "Rare"), "Rare1").
    engine::GameObject* Child(engine::GameObject* parent, const char* name, bool label = false,
                              bool sprite = false) {
        engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
        if (label)
            go->AddComponent<engine::UILabel>();
        if (sprite)
            go->AddComponent<engine::UISprite>();
        return go;
    }
    // The cell has no parent and the star is a bare object, because the tests look only at whether
    // it is active.
    BattleResult_RewardItem_Ctr* RewardCell() {
        engine::GameObject* cell = engine::GameObject::Create("Cell");
        for (const char* s : {"White_Spr", "Item_Spr", "Back_Spr"})
            Child(cell, s, false, true);
        Child(cell, "ItemCount_Label", true);
        Child(cell, "star");
        return cell->AddComponent<BattleResult_RewardItem_Ctr>();
    }
    // A path without a sprite gives an empty string, so a missing widget shows up as a failed
    // comparison and not as a null access.
    static std::string Sprite(engine::Component* cell, const char* path) {
        auto* s = engine::kit::Widget<engine::UISprite>(cell->gameObject(), path);
        return s ? s->spriteName() : std::string();
    }
};

TEST_F(BattleResultCellsTest, RewardFramesDifferByKindOfCell) {
    // One rarity with the frame expected from each of the two ways to fill a cell.
    struct Row {
        int rare;
        const char* reward;
        const char* item;
    };
    // The two ways agree for rarities 2 to 4. Init_Item uses reward_frame1 for rarity 1 and stays
    // at equipment_frame_sr for 5 and 6, while the reward path has a frame of its own for each
    // rarity.
    const Row rows[] = {
        {1, "equipment_frame_n", "reward_frame1"},        {2, "equipment_frame_r", "equipment_frame_r"},
        {3, "equipment_frame_s", "equipment_frame_s"},    {4, "equipment_frame_sr", "equipment_frame_sr"},
        {5, "equipment_frame_ssr", "equipment_frame_sr"}, {6, "equipment_frame_uq", "equipment_frame_sr"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rare);
        r_equip equip;
        // The two ids differ on purpose: rarity 1 gets equip_id 4101 and origin_id 1001001. The
        // cell is given the origin_id, so the row has to be found by that one.
        equip.equip_id = 4100 + row.rare;
        equip.origin_id = 1001000 + row.rare;
        equip.rare = row.rare;
        // The table is replaced in each round, so the row of an earlier rarity cannot answer the
        // lookup.
        tables().data_r_equip_list = {equip};
        BattleResult_RewardItem_Ctr* cell = RewardCell();
        npc_reward reward;
        reward.npc_reward_id = equip.origin_id;
        reward.npc_reward_count = 2;
        cell->Init_BattleResult_RewardItem(reward);
        EXPECT_EQ(Sprite(cell, "Back_Spr"), row.reward);
        // The same cell is filled a second time, so for rarities 1, 5 and 6 the frame set by the
        // reward call has to be overwritten.
        cell->Init_Item(equip.origin_id, 2);
        EXPECT_EQ(Sprite(cell, "Back_Spr"), row.item);
    }
    // An item that is no equipment keeps its frame and names its icon by its id.
    tables().data_r_equip_list.clear();
    BattleResult_RewardItem_Ctr* cell = RewardCell();
    // A marker name that appears in no expected frame shows that Init_Item left the sprite alone.
    engine::kit::Widget<engine::UISprite>(cell->gameObject(), "Back_Spr")->SetSpriteName("template_frame");
    cell->Init_Item(310001, 7);
    EXPECT_EQ(Sprite(cell, "Back_Spr"), "template_frame");
    EXPECT_EQ(Sprite(cell, "Item_Spr"), "310001");
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(cell->gameObject(), "ItemCount_Label")->text(), "7");
}

TEST_F(BattleResultCellsTest, ShowingTheRewardCellAgainReplaysItsPop) {
    BattleResult_RewardItem_Ctr* cell = RewardCell();
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.0f);
    EXPECT_TRUE(engine::kit::Child(cell->gameObject(), "star")->activeSelf());
    // No frame runs between the deactivation and the two checks, so the reset to scale 0.3 and the
    // hidden star must happen during SetActive itself.
    cell->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 0.3f);
    EXPECT_FALSE(engine::kit::Child(cell->gameObject(), "star")->activeSelf());
    cell->gameObject()->SetActive(true);
    Step();
    EXPECT_LT(cell->transform()->localScale().x, 1.1f);
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 1.0f);
}

TEST_F(BattleResultCellsTest, UnitCellFillsAndCountsToItsMaximumLevel) {
    // The level table ends at 3, below the rarity's cap, so the count stops at 3.
    for (int level = 1; level <= 3; ++level) {
        // need_exp is the total at which a level begins: 0, 10 and 20 for levels 1 to 3.
        r_unit_need_exp row;
        row.unit_level = level;
        row.need_exp = (level - 1) * 10;
        tables().data_r_unit_need_exp.push_back(row);
    }
    engine::GameObject* go = engine::GameObject::Create("UnitCell");
    Child(go, "Name_Label", true);
    Child(Child(go, "Rare"), "Rare1");
    engine::GameObject* bar = Child(go, "UnitExp_Progress");
    bar->AddComponent<engine::UIProgressBar>();
    Child(bar, "Label", true);
    Child(go, "UnitLv_Label", true);
    // Only the HP label is checked below; the other three complete the tree.
    for (const char* stat : {"HP", "Def", "Atk", "Cri"})
        Child(Child(go, stat), "Value_Label", true);
    auto* cell = go->AddComponent<BattleResult_UnitCell_Ctr>();
    p_unit unit;
    unit.unit_level = 1;
    unit.unit_exp = 5;
    unit.rare_type = 6;
    unit.hp = 1800;
    // The unit ends with 5 + 30 = 35 experience, beyond the 20 at which level 3 begins, so the
    // count has to be stopped by the end of the table.
    cell->Init_BattleResultUnitCell_Ctr(unit, 30);
    auto text = [&](const char* path) { return TextAt(go, path); };
    EXPECT_EQ(text("UnitExp_Progress/Label"), "5 / 10");
    EXPECT_EQ(text("UnitLv_Label"), "Lv.1");
    EXPECT_EQ(text("HP/Value_Label"), "1800");
    EXPECT_TRUE(engine::kit::Child(go, "Rare/Rare1")->activeSelf())
        << "the one star object ends shown above rarity 5";
    auto run = cell->StartCoroutine(cell->UnitExpUp_Direct());
    ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
    // On reaching the ceiling, the experience label turns to MAX while the level label keeps the
    // level before it, so shownLevel 3 stands beside "Lv.2".
    EXPECT_EQ(cell->shownLevel, 3);
    EXPECT_EQ(text("UnitExp_Progress/Label"), "[FFFFFF]MAX");
    EXPECT_EQ(text("UnitLv_Label"), "Lv.2");

    // Without a unit the cell hides its own object.
    cell->Init_BattleResultUnitCell_Ctr(std::nullopt, 0);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(BattleResultCellsTest, UnitCellCountStopsAtTheCapOfItsRarity) {
    // Every level to 120 has a row, 10 experience apart, so only the rarity's cap stops the count.
    for (int level = 1; level <= 120; ++level) {
        r_unit_need_exp row;
        row.unit_level = level;
        row.need_exp = (level - 1) * 10;
        tables().data_r_unit_need_exp.push_back(row);
    }
    // endLevel and levelLabel are separate because they differ by one when the count reaches the
    // cap.
    struct Case {
        const char* name;
        int rare, level, gain;
        int endLevel;
        std::string label, levelLabel;
    };
    // Level n begins at (n - 1) * 10. Rarity 1 goes from 480 to 580, which would be level 59
    // without the cap at 50. Rarity 5 goes from 880 to 895, 5 points into level 90, and its level
    // label follows because the count has not reached its ceiling.
    const Case cases[] = {
        {"rarity 1 stops at 50", 1, 49, 100, 50, "[FFFFFF]MAX", "Lv.49"},
        {"rarity 4 stops at 80", 4, 79, 100, 80, "[FFFFFF]MAX", "Lv.79"},
        {"rarity 5 passes 90", 5, 89, 15, 90, "[FFFE00]5[FFFFFF] / 10", "Lv.90"},
        {"rarity 5 stops at 100", 5, 99, 100, 100, "[FFFFFF]MAX", "Lv.99"},
        {"rarity 6 stops at 110", 6, 109, 100, 110, "[FFFFFF]MAX", "Lv.109"},
        {"a gain short of the ceiling keeps the level", 6, 100, 4, 100, "[FFFE00]4[FFFFFF] / 10", "Lv.100"},
        {"a unit at its cap shows MAX at once", 3, 70, 50, 70, "[FFFFFF]MAX", "Lv.70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This tree has no name, star or stat children, so Init also runs without them here.
        engine::GameObject* go = engine::GameObject::Create("UnitCell");
        engine::GameObject* bar = Child(go, "UnitExp_Progress");
        bar->AddComponent<engine::UIProgressBar>();
        Child(bar, "Label", true);
        Child(go, "UnitLv_Label", true);
        auto* cell = go->AddComponent<BattleResult_UnitCell_Ctr>();
        p_unit unit;
        unit.rare_type = c.rare;
        unit.unit_level = c.level;
        // The unit stands on the first point of its level, so the gain alone decides how far it
        // climbs.
        unit.unit_exp = (c.level - 1) * 10;
        cell->Init_BattleResultUnitCell_Ctr(unit, c.gain);
        auto run = cell->StartCoroutine(cell->UnitExpUp_Direct());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
        EXPECT_EQ(cell->shownLevel, c.endLevel);
        EXPECT_EQ(TextAt(go, "UnitExp_Progress/Label"), c.label);
        EXPECT_EQ(TextAt(go, "UnitLv_Label"), c.levelLabel);
        // A full bar belongs to the MAX text, also for the unit that starts at its cap and has
        // nothing to count.
        if (c.label == "[FFFFFF]MAX") {
            EXPECT_FLOAT_EQ(engine::kit::Widget<engine::UIProgressBar>(go, "UnitExp_Progress")->value(),
                            1.0f);
        }
    }
}

}  // namespace
