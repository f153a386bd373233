// A dungeon entry of the day-of-week page's area lists: its difficulty label and icon by grade, the
// top grade in the template's gold gradient with a shadow.
#include <string>

#include "battle/prep/Dungeon_Page_Ctr.h"
#include "battle/tests/prep/PrepFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"

namespace {

class DungeonListEntryTest : public preptest::PrepFixture {};

TEST_F(DungeonListEntryTest, TheDifficultyLabelAndIconFollowTheGradeAndTheTopGradeShinesGold) {
    struct Row {
        int difficulty;
        const char* text;
        bool icon;
        const char* iconSprite;
        bool gradient;
    };
    // The icon's number runs one behind the grade: grade 2 shows episode_pattern1 and grade 4
    // episode_pattern3. Grades 1 and 5 show no icon, and only grade 5 has the gradient.
    const Row rows[] = {
        {1, "COMMON_GRADE_01", false, "", false},
        {2, "COMMON_GRADE_02", true, "episode_pattern1", false},
        {3, "COMMON_GRADE_03", true, "episode_pattern2", false},
        {4, "COMMON_GRADE_04", true, "episode_pattern3", false},
        {5, "COMMON_GRADE_05", false, "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.difficulty);
        // Each grade gets a freshly made entry, so an icon or gradient set for one row cannot
        // carry over and hide a missing reset in the next.
        engine::GameObject* go = Make("Prefab/Common/pf_Dungeon_List");
        ASSERT_NE(go, nullptr);
        auto* entry = go->GetComponent<pf_Dungeon_List_Ctr>();
        ASSERT_NE(entry, nullptr);
        r_dungeon dungeon;
        dungeon.dungeon_id = 3001;
        dungeon.difficulty = row.difficulty;
        entry->Init_pf_Dungeon_List(dungeon, [] {});
        auto* label = engine::kit::Widget<engine::UILabel>(go, "Difficulty");
        EXPECT_EQ(label->text(), row.text);
        EXPECT_EQ(Shown(go, "Difficulty/Icon"), row.icon);
        // The sprite name matters only while the icon is shown; the empty names of grades 1 and 5
        // are never compared.
        if (row.icon) {
            EXPECT_EQ(SpriteName(go, "Difficulty/Icon"), row.iconSprite);
        }
        // The grade switches the gradient and the shadow on or off. The three colours below are
        // expected on all five rows, even where neither is applied, so they must be present on the
        // label whatever the grade.
        EXPECT_EQ(label->applyGradient, row.gradient);
        EXPECT_EQ(label->effectStyle,
                  row.gradient ? engine::UILabel::Effect::Shadow : engine::UILabel::Effect::None);
        // Gold from light to deep, over a dark brown shadow.
        EXPECT_EQ(label->gradientTop, (engine::Color{1.0f, 0xf2 / 255.0f, 0xb8 / 255.0f, 1}));
        EXPECT_EQ(label->gradientBottom, (engine::Color{0xf0 / 255.0f, 0xa0 / 255.0f, 0x30 / 255.0f, 1}));
        EXPECT_EQ(label->effectColor, (engine::Color{0x4a / 255.0f, 0x26 / 255.0f, 0, 1}));
    }
}

}  // namespace
