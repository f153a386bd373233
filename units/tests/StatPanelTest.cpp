// The folding stat panel: the unit's stats as whole numbers, the equipment's bonus beside them from
// the worn pieces' options alone, and the fold on a tap.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "units/InvenDataManager.h"
#include "units/detail/PF_StatPanel_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

// Drives the stat panel from its real prefab and reads back what its labels show. The fixture
// loads the template, instantiates it and keeps the unfolded and folded parts, which a tap swaps.
// The tests wear pieces by adding records to the shared inventory, hand a unit to SetData and
// compare the value labels with the equipment labels beside them. Pieces must therefore be in the
// inventory before SetData runs.
class StatPanelTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        WholeOptions({1000, 1001, 1010});
        inventory = InvenDataManager::Ins();
        inventory->tables = &tables;
        // The inventory is a singleton, so pieces from another test could still be in it.
        inventory->data_p_equip_list.clear();
        auto shape = PrefabManager::LoadTemplate("Prefab/P_CardInvenScene/PF_StatPanel");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // panel without checking it again.
        ASSERT_NE(shape, nullptr);
        engine::GameObject* go = engine::Instantiate(*shape, nullptr);
        panel = go->GetComponent<PF_StatPanel_Ctr>();
        ASSERT_NE(panel, nullptr);
        on = PartAt(go, "OnPanel");
        off = PartAt(go, "OffPanel");
    }
    // Gives the piece one main option whose value is stored in the record itself; percent options
    // are shares, so 0.05 is 5 %.
    void Wear(int uid, int wearer, int code, float value) {
        p_equip piece;
        piece.equip_uid = uid;
        piece.equip_unit = wearer;
        piece.tier = 1;
        piece.rare = 1;
        piece.basic_option = {code, 0, 0};
        piece.basic_option_value = {value, 0, 0};
        inventory->data_p_equip_list.push_back(piece);
    }
    std::string Bonus(const char* name) { return TextAt(on, std::string("equip_") + name); }

    InvenDataManager* inventory = nullptr;
    PF_StatPanel_Ctr* panel = nullptr;
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;
};

TEST_F(StatPanelTest, StartsHiddenAndFoldsOnATap) {
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    panel->SetData(Own(1));
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    // Only the visible part can take the tap, so each one switches to the other.
    TouchAt(on);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    TouchAt(off);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

// The percent applies to the stat stored in the unit's record: 1000 * 0.05 = 50, and a flat 7
// makes 57. A bonus of 0.5 is cut to "+0" but still shown, while a stat without any option has an
// empty label.
TEST_F(StatPanelTest, ValuesAreWholeAndBonusesComeFromTheWornOptionsOnTheRecordsBase) {
    const struct {
        const char* what;
        std::vector<std::tuple<int, int, float>> pieces;  // wearer, code, value
        std::string hp, attack;
    } cases[] = {
        {"nothing worn", {}, "", ""},
        {"5 % of a stored hp of 1000", {{1, 1010, 0.05f}}, "(+50)", ""},
        {"half a point shows as none", {{1, 1010, 0.0005f}}, "(+0)", ""},
        {"flat and percent add up", {{1, 1010, 0.05f}, {1, 1000, 7}}, "(+57)", ""},
        {"another unit's piece", {{2, 1001, 40}}, "", ""},
        {"a loss", {{1, 1001, -12}}, "", "(-12)"},
    };
    for (const auto& c : cases) {
        // Both lists are emptied so that each case has one unit and only its own pieces.
        units->p_Unit_List.clear();
        inventory->data_p_equip_list.clear();
        p_unit& unit = Own(1);
        unit.hp = 1000;
        int uid = 100;
        for (const auto& [wearer, code, value] : c.pieces)
            Wear(uid++, wearer, code, value);
        panel->SetData(unit);
        // The value label includes the extras and drops the fraction by the cast, without
        // rounding.
        EXPECT_EQ(TextAt(on, "Stat_Atk"),
                  std::to_string(static_cast<long long>(units->statValue(unit, StatType::ATTACK, true))))
            << c.what;
        EXPECT_EQ(TextAt(on, "Stat_Eff_Hit"), "100") << c.what;
        EXPECT_EQ(TextAt(on, "Stat_Eff_Res"), "100") << c.what;
        EXPECT_EQ(Bonus("Stat_HP"), c.hp) << c.what;
        EXPECT_EQ(Bonus("Stat_Atk"), c.attack) << c.what;
        for (const char* name :
             {"Stat_Def", "Stat_Spd", "Stat_Cri", "Stat_Cri_Dmg", "Stat_Eff_Hit", "Stat_Eff_Res"})
            EXPECT_EQ(Bonus(name), "") << c.what << " " << name;
    }
}

}  // namespace
