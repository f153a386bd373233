// A character story's episodes from the lobby, with the program's own wiring in this process: the supply
// scenario's account owns the story's heroine at the affinity level of her second episode, a battle
// whose ready screen starts by hand; her first, a dialogue, has been paid for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kList = "UI Root/AnchorCenter/Character_Story_Page";
const std::string kPage = "UI Root/AnchorCenter/pf_Character_Info_Page(Clone)";
const std::string kSkip =
    "_SceneManager/pf_SceneManagerRoot(Clone)/PF_Dialogue(Clone)/Button_Panel/Button_Root/Skip_Button";
const std::string kSeen = "api/Dialogue/Dialogue_ViewWirteEX";

// From the lobby into the story book.
const std::vector<std::string> kIntoTheBook = {
    "--press", "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Menu_Button_Obj/Plate",
    "--press", "UI Root/pf_Menu_Popup(Clone)/Back_Spr/Contents/StoryBook_Btn",
    "--wait",  "scene:StoryBookScene"};

// From the story book to the heroine's info page.
const std::vector<std::string> kToTheHeroine = {
    "--press", "UI Root/AnchorCenter/StoryBookMain_Page/Character_Story_Button",
    "--press", kList + "/Button_List/SR",
    "--press", kList + "/StoryList/ScrollView/Table/pf_Character_Story_Button(Clone)"};

// The supply road up to the lobby, then into the story book and on to the heroine's info page, then
// `then`; empty when the road has no lobby.
std::vector<std::string> InfoPageSteps(const std::vector<std::string>& then) {
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("--supply", "object:UI Root/AnchorCenter/MainBtns");
    if (steps.empty())
        return steps;
    steps.insert(steps.end(), kIntoTheBook.begin(), kIntoTheBook.end());
    steps.insert(steps.end(), kToTheHeroine.begin(), kToTheHeroine.end());
    steps.insert(steps.end(), then.begin(), then.end());
    return steps;
}

TEST(CharacterStoryRoad, TheSecondEpisodesReadyScreenStartsItsBattle) {
    const std::string entry = "api/Battle/PreviousWork_inBattleEX";
    const std::string& page = kPage;
    const std::vector<std::string> steps =
        InfoPageSteps({"--press", page + "/ScrollView/Table/pf_Character_Reward_Button(Clone)#2", "--press",
                       page + "/ReadyToBattle/BattleStartButton_l", "--until", "scene:BattleScene"});
    ASSERT_FALSE(steps.empty());
    const client_test::Played run = client_test::PlaySteps("character_story_battle", {"--scenario", "supply"},
                                                           steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(entry), 1u);
    // Each episode's row carries its own title.
    const std::string row = page + "/ScrollView/Table/pf_Character_Reward_Button(Clone)";
    client_test::ExpectInOrder(
        run.transcript,
        {page + "/UpperUI/Affinity/Affinity3/Affinity_Label \"2\"",
         row + "/Number_Label \"[d5d5d5]제 [2effc6]1[d5d5d5]에피소드\"",
         row + "/Title_Label \"세레나의 추억\"",
         row + "/Number_Label \"[d5d5d5]제 [2effc6]2[d5d5d5]에피소드\"",
         row + "/Title_Label \"세레나의 약속\"", "label " + page + "/ReadyToBattle/StageTitle",
         "call " + entry + ": result 1", "battle start area 9801"});
}

// The episode won, the story book entered again checks the episode's reward with the server and shows
// what it paid; once that is touched away, the episode the reward opened is announced with its heroine.
TEST(CharacterStoryRoad, TheWonEpisodesRewardIsClaimedOnTheWayBackToTheStoryBook) {
    const std::string& page = kPage;
    const std::string result = "UI Root/AnchorCenter/BattleResult/PF_BattleResult(Clone)";
    std::vector<std::string> steps = InfoPageSteps({});
    ASSERT_FALSE(steps.empty());
    // The road's seed, 1, whose battle she wins.
    steps.insert(steps.begin(), {"--battle-seed", "1"});
    steps.insert(steps.end(),
                 {"--press", page + "/ScrollView/Table/pf_Character_Reward_Button(Clone)#2", "--press",
                  page + "/ReadyToBattle/BattleStartButton_l", "--wait", "scene:BattleScene", "--wait",
                  "object:UI Root/AnchorBottom/BattleTurnCtr/Panel/TurnUnitPotrait(Clone)", "--press",
                  "UI Root/AnchorTop/InfoPanel/TopRight/AutoButton", "--wait",
                  "object:UI Root/AnchorTop/InfoPanel/TopRight/AutoButton/OnMark", "--press",
                  result + "/PF_RewardPopup(Clone)/BlackBG", "--press", result + "/Panel/ConfirmButton",
                  "--wait", "scene:StoryBookScene"});
    const std::string announced =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCharacterStoryOpen(Clone)";
    steps.insert(steps.end(),
                 {"--wait", "object:UI Root/AnchorCenter/PF_RewardPopup", "--press",
                  "UI Root/AnchorCenter/PF_RewardPopup/BlackBG", "--until", "object:" + announced});
    const client_test::Played run = client_test::PlaySteps("character_story_reward", {"--scenario", "supply"},
                                                           steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(
        run.transcript, {"battle start area 9801", "battle end win", "scene StoryBookScene",
                         "call api/StoryBook/Check_character_story_rewardEx: result 1",
                         "popup PF_RewardPopup under UI Root/AnchorCenter",
                         "template pfCharacterStoryOpen(Clone)", announced + "/CharacterName \"세레나\""});
}

// The first episode, a dialogue the account has been paid for, tapped twice while it plays: it plays
// once. Once it has ended, a tap plays it again.
TEST(CharacterStoryRoad, TheFirstEpisodeTappedTwiceWhileItPlaysPlaysOnce) {
    const std::string episode = kPage + "/ScrollView/Table/pf_Character_Reward_Button(Clone)";
    const std::string& skip = kSkip;
    const std::string& seen = kSeen;
    const std::vector<std::string> steps =
        InfoPageSteps({"--press", episode, "--press", episode, "--press", skip, "--wait", "hidden:" + skip,
                       "--press", episode, "--press", skip, "--until", "hidden:" + skip});
    ASSERT_FALSE(steps.empty());
    const client_test::Played run = client_test::PlaySteps("character_story_twice", {"--scenario", "supply"},
                                                           steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(seen), 2u) << "two plays: the first and the one tapped after it ended\n"
                                   << run.transcript;
    EXPECT_EQ(run.Posts("api/StoryBook/Check_character_story_rewardEx"), 0u) << "its reward is paid";
    client_test::ExpectInOrder(run.transcript, {"press " + episode, "shown " + skip, "press " + episode,
                                                "call " + seen + ": result 1", "hidden " + skip,
                                                "press " + episode, "call " + seen + ": result 1"});
}

// The server recorded the first episode's seen report, and its reply was lost or could not be read: the
// player is told once, the account is read again, and the dialogue still ends.
TEST(CharacterStoryRoad, ALostOrUnreadableSeenReportIsToldAndTheAccountReadAgain) {
    const std::string& skip = kSkip;
    const std::string& seen = kSeen;
    const std::string told =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    struct Case {
        const char* fault;
        const char* ended;  // how the transcript names the report's end
    } const cases[] = {{"lose:", "transport error"}, {"garble:", "reply unreadable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::vector<std::string> steps =
            InfoPageSteps({"--press", kPage + "/ScrollView/Table/pf_Character_Reward_Button(Clone)",
                           "--press", skip, "--wait", "object:" + told, "--wait", "hidden:" + skip, "--press",
                           told, "--until", "hidden:" + told});
        ASSERT_FALSE(steps.empty());
        const client_test::Played run = client_test::PlaySteps(
            "character_story_seen", {"--scenario", "supply", "--fault", c.fault + seen}, steps,
            client_test::kRoadSeconds);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(seen), 1u) << "sent once";
        client_test::ExpectInOrder(run.transcript,
                                   {"call " + seen + ": " + c.ended, "\"네트워크 오류가 발생했습니다.\"",
                                    "call api/Common/getUserDataNeoEX: result 1"});
    }
}

}  // namespace
