// A main-story replay button of the story book on the sample master data: its number, name, opening
// condition and lock by the player's area rows.
#include <gtest/gtest.h>

#include "engine/ui/UILabel.h"
#include "world/story/pf_Main_Story_Reward_Button_Ctr.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using engine::GameObject;
using world_test::AreaRow;
using world_test::Json;

// The test hands the player's area rows over once, builds a fresh button for each case, and reads
// back the labels and the lock that Init_PF_Main_Story_Reward_Button set from a story row. The
// button object is put together by hand, so no scene or prefab is loaded.
class MainStoryReplayButtonTest : public world_test::WorldFixture {
  protected:
    // The child names and their nesting have to match the paths the test reads with TextAt, such
    // as Story_Name_Spr/Story_Num_Label. The component goes on last, when the labels and the lock
    // panel already hang under the button.
    pf_Main_Story_Reward_Button_Ctr* MakeButton() {
        GameObject* button = GameObject::Create("Button");
        GameObject* name = GameObject::Create("Story_Name_Spr", button->transform());
        GameObject::Create("Story_Name_Label", name->transform())->AddComponent<engine::UILabel>();
        GameObject::Create("Story_Num_Label", name->transform())->AddComponent<engine::UILabel>();
        GameObject* lock = GameObject::Create("Close_Panel_Spr", button->transform());
        GameObject::Create("Label", lock->transform())->AddComponent<engine::UILabel>();
        return button->AddComponent<pf_Main_Story_Reward_Button_Ctr>();
    }
    // The continent is fixed to the one the handed area rows belong to, so a case varies just the
    // story and its area.
    static r_main_story Row(int story_id, int area_id) {
        r_main_story r;
        r.story_id = story_id;
        r.continent_id = 310101;
        r.area_id = area_id;
        r.story_name_tk = "STORY_NAME";
        return r;
    }
};

TEST_F(MainStoryReplayButtonTest, TheButtonShowsItsEpisodeAndLockFromTheAreaRows) {
    // The last argument sets the two areas apart: 1 for the cleared one, 0 for the one reached
    // without a star. Area 32110201 gets no row at all, which is what makes it an area not
    // reached.
    HandProgress(Json::array({AreaRow(310101, 321101, 32110101, 1), AreaRow(310101, 321101, 32110102, 0)}));
    struct Case {
        const char* name;
        r_main_story row;
        const char* number;
        bool locked;
        const char* condition;
    } const cases[] = {
        {"a cleared area", Row(301103, 32110101), "COMMON_THE3COMMON_EPISODE", false,
         "1-1 STORYBOOK_OPEN_CONDITION"},
        {"an area reached without a star", Row(301104, 32110102), "COMMON_THE4COMMON_EPISODE", true,
         "1-2 STORYBOOK_OPEN_CONDITION"},
        {"an area not reached", Row(301105, 32110201), "COMMON_THE5COMMON_EPISODE", true,
         "2-1 STORYBOOK_OPEN_CONDITION"},
        {"a prologue", Row(301100, 32110201), "PROLOGUE", false, "STORYBOOK_OPEN_CONDITION2"},
    };
    // The expected number follows the end of the story id: 301103 gives episode 3 and 301105
    // episode 5, while 301100 is the prologue. The prologue stays open even though its area
    // 32110201 has no row, the same area that locks episode 5. The condition names the area by its
    // last digits, so 32110102 reads 1-2 and 32110201 reads 2-1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf_Main_Story_Reward_Button_Ctr* button = MakeButton();
        button->Init_PF_Main_Story_Reward_Button(c.row);
        EXPECT_EQ(TextAt(button->gameObject(), "Story_Name_Spr/Story_Num_Label"),
                  world_test::Texts(c.number));
        EXPECT_EQ(TextAt(button->gameObject(), "Story_Name_Spr/Story_Name_Label"), "STORY_NAME");
        EXPECT_EQ(button->Locked(), c.locked);
        // The condition is looked for as a part of the label, so other text may stand around it.
        // It is checked on open buttons too, since the text is set whether or not the lock
        // applies.
        EXPECT_NE(TextAt(button->gameObject(), "Close_Panel_Spr/Label").find(world_test::Texts(c.condition)),
                  std::string::npos)
            << TextAt(button->gameObject(), "Close_Panel_Spr/Label");
    }
    // A chapter opening replays the chapter's first area.
    pf_Main_Story_Reward_Button_Ctr* opening = MakeButton();
    // An area id of 1 matches none of the handed rows, so the button has to find the area in
    // another way than by that id.
    opening->Init_PF_Main_Story_Reward_Button(Row(301101, 1));
    // Asserted rather than expected, because the next line reads through the optional.
    ASSERT_TRUE(opening->area.has_value());
    EXPECT_EQ(opening->area->continent_id, 310101);
    EXPECT_FALSE(opening->Locked());
}

}  // namespace
