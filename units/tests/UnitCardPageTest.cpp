// The unit card, skill and equipment page: its level bar, stars and stat values, and the slides
// between the full card and the skill and equipment views.
#include <gtest/gtest.h>

#include "app/prefab/PrefabManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UIProgressBar.h"
#include "units/detail/UnitInfoPage_Ctr.h"
#include "units/tests/CardInvenTestSupport.h"

namespace {

using Tab = UnitInfoPage_Ctr::UnitInfoPageTab;

// Puts one page, made from its real template, under the scene manager and lets it read the
// fixture's tables, so a test can fill in exact experience rows.
class UnitCardPageTest : public cardinven_test::CardInvenFixture {
  protected:
    void SetUp() override {
        CardInvenFixture::SetUp();
        // Three rows are enough for the bar: levels 20 and 21 are 400 apart, while 21 and 22 share
        // one value and so give a span of zero.
        for (const auto& [level, exp] : {std::pair{20, 1000}, {21, 1400}, {22, 1400}}) {
            r_unit_need_exp row;
            row.unit_level = level;
            row.need_exp = exp;
            tables.data_r_unit_need_exp.push_back(row);
        }
        PrefabRef shape = PrefabManager::LoadTemplate("Prefab/P_CardInvenScene/PF_UnitInfoPage");
        ASSERT_TRUE(shape);
        go = engine::Instantiate(*shape, sm->gameObject()->transform());
        page = go->GetComponent<UnitInfoPage_Ctr>();
        ASSERT_NE(page, nullptr);
        // Must be set before the first update, which looks up the level rows through this pointer.
        page->tables = &tables;
    }
    // Local positions, so the expected numbers are offsets within the parent and do not depend on
    // where the page itself stands.
    engine::Vector3 Pos(std::string_view path) { return PartAt(go, path)->transform()->localPosition(); }
    engine::GameObject* go = nullptr;
    UnitInfoPage_Ctr* page = nullptr;
};

// The bar is the share of the way from this level's row to the next one's: at level 20 with 1200
// it is (1200 - 1000) / (1400 - 1000) = 0.5. For rarity 3 the last level is 3 x 5 + 15 = 30, and
// from there on the bar is full.
TEST_F(UnitCardPageTest, TheLevelBarReadsTheTwoLevelRowsBelowTheLastLevel) {
    const struct {
        const char* name;
        int level, exp, rare;
        float progress;
    } cases[] = {
        {"halfway through the level", 20, 1200, 3, 0.5f},
        {"at the level's start", 20, 1000, 3, 0.0f},
        {"two rows of one exp: empty", 21, 1400, 3, 0.0f},
        {"the last level (rare x 5 + 15) reads no row", 30, 0, 3, 1.0f},
        {"past the last level", 31, 0, 3, 1.0f},
        {"a level the table lacks: empty", 25, 5000, 3, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p_unit unit = Own(1, c.level, c.rare);
        unit.unit_exp = c.exp;
        // All cases use the same page, so an empty bar has to be written as well: the 0 for level
        // 25 follows a full bar and would fail if the old value stayed.
        page->Update_UnitInfoPage_Ctr(unit, true);
        EXPECT_FLOAT_EQ(PartAt(go, "Info_Tab/Level_Progress")->GetComponent<engine::UIProgressBar>()->value(),
                        c.progress);
    }
}

TEST_F(UnitCardPageTest, FillsTheInfoBlockAndTheSkillSections) {
    p_unit unit = Own(1, 12, 3);
    unit.critical_damage = 12345;
    unit.skill_1_id = 261001;
    // Id 0 means the unit has no second skill, so its info block gives way to the NoSkill label.
    // Skill 1 has an id and shows the opposite.
    unit.skill_2_id = 0;
    page->Update_UnitInfoPage_Ctr(unit, true);
    EXPECT_EQ(TextAt(go, "Info_Tab/Name_Label"), "Unit1");
    EXPECT_EQ(TextAt(go, "Info_Tab/Level_Label"), "Lv. 12");
    EXPECT_EQ(TextAt(go, "Info_Tab/CriDmg/Figure_Label"), "12,345");
    EXPECT_EQ(TextAt(go, "Info_Tab/Hp/Figure_Label"), "1,800");
    // Goes through all six stars, so that those above the rarity are checked to be off too.
    for (int star = 1; star <= 6; ++star)
        EXPECT_EQ(PartAt(go, "Info_Tab/Rare/Rare" + std::to_string(star))->activeSelf(), star <= 3) << star;
    EXPECT_EQ(TextAt(go, "Skill_Tab/LeaderSection/Explain_Label"), "LEADER_EXPLAIN_EXAMPLE");
    EXPECT_TRUE(PartAt(go, "Skill_Tab/SkillSection/Skill1_Info/SkillInfo")->activeSelf());
    EXPECT_FALSE(PartAt(go, "Skill_Tab/SkillSection/Skill1_Info/NoSkill_Label")->activeSelf());
    EXPECT_FALSE(PartAt(go, "Skill_Tab/SkillSection/Skill2_Info/SkillInfo")->activeSelf());
    EXPECT_TRUE(PartAt(go, "Skill_Tab/SkillSection/Skill2_Info/NoSkill_Label")->activeSelf());
}

// The steps build on each other: each press starts from the view and positions the last one left.
TEST_F(UnitCardPageTest, TheButtonsSlideBetweenTheViews) {
    const p_unit unit = Own(1);
    page->Update_UnitInfoPage_Ctr(unit, true);
    EXPECT_EQ(Pos("FullView_PF_UnitCard_L"), (engine::Vector3{0, 90, 0}));
    EXPECT_EQ(Pos("Skill_Tab"), (engine::Vector3{800, -200, 0}));

    // From the card: the card slides away after 0.1 s, the skill view is put in place at once.
    TouchAt(go, "Button_Set/Skill_Button");
    EXPECT_EQ(page->view(), Tab::SKILL);
    // Read before any time has run, so the view was placed directly and not slid in.
    EXPECT_EQ(Pos("Skill_Tab"), (engine::Vector3{0, -200, 0}));
    EXPECT_EQ(Pos("Equ_Tab"), (engine::Vector3{800, -200, 0}));
    // Long enough for both the 0.1 s delay and the slide itself.
    RunSeconds(0.5);
    EXPECT_EQ(Pos("FullView_PF_UnitCard_L"), (engine::Vector3{1500, 90, 0}));

    // A second press only clicks.
    sounds.clear();
    TouchAt(go, "Button_Set/Skill_Button");
    RunSeconds(0.5);
    EXPECT_EQ(sounds, (std::vector<int>{922001}));
    EXPECT_EQ(Pos("Skill_Tab"), (engine::Vector3{0, -200, 0}));

    // Skill to equipment: the skill view slides out, the equipment view in from 1500.
    TouchAt(go, "Button_Set/Equ_Button");
    EXPECT_EQ(page->view(), Tab::EQU);
    RunSeconds(0.05);
    EXPECT_GT(Pos("Skill_Tab").x, 0.0f) << "leaving";
    // Half way into the delay the equipment view is still at its resting place of 800; its jump to
    // 1500 comes later.
    EXPECT_EQ(Pos("Equ_Tab").x, 800.0f) << "not yet moving";
    RunSeconds(0.5);
    EXPECT_EQ(Pos("Skill_Tab"), (engine::Vector3{1500, -200, 0}));
    EXPECT_EQ(Pos("Equ_Tab"), (engine::Vector3{0, -200, 0}));

    // Without the full view the skill view is already up, yet the first press still slides the card.
    page->Update_UnitInfoPage_Ctr(unit, false);
    // The update resets the view to the full card even when told not to show it, which is why the
    // press below counts as a change and slides the card from 800 to 1500.
    EXPECT_EQ(page->view(), Tab::FULL_VIEW_CARD);
    EXPECT_EQ(Pos("Skill_Tab"), (engine::Vector3{0, -200, 0}));
    EXPECT_EQ(Pos("FullView_PF_UnitCard_L"), (engine::Vector3{800, 90, 0}));
    TouchAt(go, "Button_Set/Skill_Button");
    EXPECT_EQ(page->view(), Tab::SKILL);
    RunSeconds(0.5);
    EXPECT_EQ(Pos("FullView_PF_UnitCard_L"), (engine::Vector3{1500, 90, 0}));
}

}  // namespace
