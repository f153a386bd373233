// A character story's battle episode from the lobby, with the program's own wiring in this process: the
// supply scenario's account owns the story's heroine at the affinity level of her second episode,
// whose ready screen starts the battle by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

TEST(CharacterStoryRoad, TheSecondEpisodesReadyScreenStartsItsBattle) {
    const std::string entry = "api/Battle/PreviousWork_inBattleEX";
    const std::string list = "UI Root/AnchorCenter/Character_Story_Page";
    const std::string page = "UI Root/AnchorCenter/pf_Character_Info_Page(Clone)";
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--supply", "object:UI Root/AnchorCenter/MainBtns");
    ASSERT_FALSE(steps.empty());
    steps.insert(
        steps.end(),
        {"--press",
         "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Menu_Button_Obj/Plate",
         "--press", "UI Root/pf_Menu_Popup(Clone)/Back_Spr/Contents/StoryBook_Btn", "--wait",
         "scene:StoryBookScene", "--press", "UI Root/AnchorCenter/StoryBookMain_Page/Character_Story_Button",
         "--press", list + "/Button_List/SR", "--press",
         list + "/StoryList/ScrollView/Table/pf_Character_Story_Button(Clone)", "--press",
         page + "/ScrollView/Table/pf_Character_Reward_Button(Clone)#2", "--press",
         page + "/ReadyToBattle/BattleStartButton_l", "--until", "scene:BattleScene"});
    const client_test::Played run = client_test::PlaySteps("character_story_battle", {"--scenario", "supply"},
                                                           steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(entry), 1u);
    client_test::ExpectInOrder(run.transcript, {page + "/UpperUI/Affinity/Affinity3/Affinity_Label \"2\"",
                                                "label " + page + "/ReadyToBattle/StageTitle",
                                                "call " + entry + ": result 1", "battle start area 9801"});
}

}  // namespace
