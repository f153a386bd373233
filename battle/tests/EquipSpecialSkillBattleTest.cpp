// A battle in which an equipped item's special skill acts: the item of the sample master data that
// names the old bronze shield (skill 242565) gives its wearer an EQUIP entry at set-up, and the shield
// hardens its wearer's magic defence every two seconds of battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/EquipItemEffects.h"
#include "battle/tests/BattleFixture.h"
#include "engine/core/ClassRegistry.h"
#include "units/p_equip.h"

namespace {

class EquipSpecialSkillBattleTest : public battletest::BattleFixture {
  protected:
    static constexpr int kArea = 5901, kItem = 5006, kShieldSkill = 242565;

    void SetUp() override {
        BattleFixture::SetUp();
        RegisterBuffClasses();
        LoadSampleMasterData();
        // A foe that can hardly hurt and hardly be hurt, so the battle runs long enough.
        AddMasterUnit(190901, 1, 1000, 1000000, 60, 261001);
        AddArea(kArea, AreaType::STORY_NORMAL);
        AddField(kArea, 59011, {{190901, 1}});
        OwnUnit(110001, 1);
        OwnUnit(110004, 2);
        // Unit 1 wears the item, built from its master row.
        const r_equip* item = nullptr;
        for (const r_equip& e : tables().data_r_equip_list)
            if (e.equip_id == kItem)
                item = &e;
        ASSERT_NE(item, nullptr);
        p_equip worn;
        worn.equip_uid = 77;
        worn.equip_unit = 1;
        worn.basic_option = {item->basic_option1, item->basic_option2, item->basic_option3};
        worn.basic_option_value = {item->basic_option1_value, item->basic_option2_value,
                                   item->basic_option3_value};
        pieces_.push_back(worn);
        units().hooks.inventory_equips = [this] { return &pieces_; };
    }

    static B_EQ_OldBronzeShield* ShieldOf(BattleUnitCtr* u) {
        for (IBuff* b : u->buffList)
            if (auto* s = dynamic_cast<B_EQ_OldBronzeShield*>(b))
                return s;
        return nullptr;
    }

    std::vector<p_equip> pieces_;
};

TEST_F(EquipSpecialSkillBattleTest, TheWornItemsSpecialSkillActsInBattle) {
    StartBattle(kArea, {1, 2}, 11);
    ASSERT_TRUE(
        RunUntil([&] { return scene() && scene()->BattleState() == BattleStateType::STATE_IN_BATTLE; }, 120));
    BattleUnitCtr* wearer = scene()->battleUnitCtrList_Player[0];
    BattleUnitCtr* other = scene()->battleUnitCtrList_Player[1];
    ASSERT_NE(wearer, nullptr);
    ASSERT_NE(other, nullptr);

    // Set-up made one EQUIP entry for the item, and the effect by its numbered name.
    const auto& entries = wearer->GetPassiveSkillInfo();
    auto equip = std::find_if(entries.begin(), entries.end(), [](const BattleUnitCtr::PassiveSkillEntry& e) {
        return e.Kind == PassiveSkillKind::EQUIP;
    });
    ASSERT_NE(equip, entries.end());
    EXPECT_EQ(equip->Skill->skill_id, kShieldSkill);
    EXPECT_EQ(equip->SkillLevel, 1);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const auto& e) { return e.Kind == PassiveSkillKind::TEAM; }),
              0);
    B_EQ_OldBronzeShield* shield = ShieldOf(wearer);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(BattleUnitCtr::BuffClassName(shield), "B_EQ_242565");
    EXPECT_EQ(ShieldOf(other), nullptr);

    // Three pulses of two seconds give the full three stacks of 10 % of the base magic defence.
    RunSeconds(7);
    ASSERT_EQ(scene()->BattleState(), BattleStateType::STATE_IN_BATTLE);
    EXPECT_EQ(shield->stacks, 3);
    EXPECT_FLOAT_EQ(wearer->AllBuffStatApply().magic_defence, wearer->unit.magic_defence * 1.3f);
}

// Every permanent effect the sample master data can name resolves to a class.
TEST_F(EquipSpecialSkillBattleTest, EveryPassiveAndEquipmentSkillOfTheSampleDataResolves) {
    constexpr int kPassiveType = 250002;
    int checked = 0;
    for (const r_skill& s : tables().data_r_skill) {
        if (s.skill_type != kPassiveType)
            continue;
        const bool equipment = s.skill_id / 1000 == 242;
        const std::string name = (equipment ? "B_EQ_" : "B_Passive_") + std::to_string(s.skill_id);
        EXPECT_TRUE(engine::ComponentRegistry::Global().Contains(name)) << name;
        ++checked;
    }
    for (const r_equip& e : tables().data_r_equip_list) {
        if (e.basic_option2 / 1000 != 242)
            continue;
        EXPECT_TRUE(engine::ComponentRegistry::Global().Contains("B_EQ_" + std::to_string(e.basic_option2)))
            << e.equip_id;
        ++checked;
    }
    EXPECT_GE(checked, 3);
}

}  // namespace
