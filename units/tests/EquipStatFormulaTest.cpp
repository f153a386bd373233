// The unit formula with the inventory's own equipment rules behind it, as the client plugs them in:
// the worn pieces' main option by enhancement level and the sub options raised at 5, 10 and 15.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"

namespace {

// The main option's factor grows by half a step per level, starting at 1.0: level 5 gives 3.5,
// level 10 gives 6 and level 15 gives 8.5.
r_equip_option Option(int code, float sub, float subEnhance) {
    r_equip_option row;
    row.option_id = code;
    row.tier = 1;
    row.rare = 1;
    row.sub_option_value = sub;
    row.sub_option_enhance = subEnhance;
    for (size_t level = 0; level < row.basic_option_lvs.size(); ++level) {
        row.basic_option_lvs[level] = 1.0f + 0.5f * static_cast<float>(level);
    }
    return row;
}

class EquipStatFormulaTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Code 1001 carries a flat sub value and 1011 a rate, so the cases can tell an added
        // number from a share of the attack.
        tables.data_r_equip_option_list = {Option(1001, 5, 2), Option(1011, 0.02f, 0.01f)};
        inventory = engine::GameObject::Create("_InvenDataManager")->AddComponent<InvenDataManager>();
        inventory->tables = &tables;
        units.tables = &tables;
        // The hook hands out the address of the live list, so a test that assigns new pieces to it
        // needs no further wiring before the next statValue.
        units.hooks.inventory_equips = [this] { return &inventory->data_p_equip_list; };
        units.hooks.equip_main_stat = [this](const p_equip& p, int slot, int extra) {
            return inventory->EquipMainStat(p, slot, extra);
        };
        units.hooks.equip_sub_stat = [this](const p_equip& p, int slot, int) {
            return inventory->EquipSubStat(p, slot, false);
        };
        unit.unit_uid = 9;
        unit.unit_level = 1;
        unit.rare_type = 3;
        // A base attack of 100 lets a rate of 0.03 read directly as 3 in the expected sums.
        unit.attack = 100;
    }
    MasterTables tables;
    InvenDataManager* inventory = nullptr;
    UnitDataManager units;
    p_unit unit;
};

// Builds a piece with one main option worth 20 and one sub option. The sub option's level is
// passed apart from the enhancement level, so the caller has to keep the two in step.
p_equip Worn(int wearer, int enhance, int subCode, int subLevel) {
    p_equip piece;
    piece.equip_uid = 1;
    piece.equip_unit = wearer;
    piece.tier = 1;
    piece.rare = 1;
    piece.enhance_lv = enhance;
    piece.basic_option = {1001, 0, 0};
    piece.basic_option_value = {20, 0, 0};
    piece.sub_option = {subCode, 0, 0};
    piece.sub_option_lv = {subLevel, 0, 0};
    return piece;
}

TEST_F(EquipStatFormulaTest, WornPiecesAddTheirOptionsByLevel) {
    const struct {
        const char* what;
        p_equip piece;
        float attack;
    } cases[] = {
        {"level 0, sub option not raised", Worn(9, 0, 1001, 0), 100 + 20},
        {"level 5, sub option raised once", Worn(9, 5, 1001, 1), 100 + 70 + 7},
        {"level 10, twice", Worn(9, 10, 1001, 2), 100 + 120 + 9},
        {"level 15, three times", Worn(9, 15, 1001, 3), 100 + 170 + 11},
        {"a rate sub option: 3 % of the attack", Worn(9, 0, 1011, 1), 100 + 20 + 3},
        {"another unit's piece", Worn(8, 15, 1001, 3), 100},
    };
    for (const auto& c : cases) {
        inventory->data_p_equip_list = {c.piece};
        // At level 5 the main option gives 20 x 3.5 = 70 and the sub option 5 + 2 x 1 = 7, so the
        // attack is 177. The rate case gives 0.02 + 0.01 x 1 = 0.03 of 100. The unit's slot fields
        // are left alone here: the piece's equip_unit decides whether it counts.
        EXPECT_EQ(units.statValue(unit, StatType::ATTACK, true), c.attack) << c.what;
    }
}

}  // namespace
