// The play road's story battle entry, with the program's own wiring in this process: an entry whose
// replies cannot be read is offered again by the network popup, then given up on; the player read again
// shows in the top bar's counters what the server charged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

TEST(StoryRoad, AnEntryGivenUpOnShowsTheCapsulesTheServerChargedInTheTopBar) {
    const std::string entry = "api/Battle/PreviousWork_inBattleEX";
    const std::string message =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";
    const std::string capsules =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/AP/AP_Label";
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("", "UI Root/ReadyToBattle/BattleStartButton_l");
    ASSERT_FALSE(steps.empty());
    // Two touches of the network popup send it again; the third reply ends it with the network error.
    steps.insert(steps.end(), {"--press", message, "--wait", "hidden:" + message, "--press", message,
                               "--wait", "hidden:" + message, "--wait", "object:" + message, "--press",
                               message, "--until", "hidden:" + message});
    // The server opens the battle and charges its 6 capsules at the first send; each reply is garbled.
    const client_test::Played run = client_test::PlaySteps(
        "story_entry", {"--fault", "garble:" + entry + ":3"}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(entry), 3u);
    client_test::ExpectInOrder(
        run.transcript,
        {capsules + " \"60/72\"", "call " + entry + ": reply unreadable", "\"네트워크 오류가 발생했습니다.\"",
         "call api/Common/getUserDataNeoEX: result 1", capsules + " \"54/72\"", "hidden " + message});
    EXPECT_EQ(run.transcript.find("scene BattleScene"), std::string::npos)
        << "no battle on an entry never read";
}

// The game time of the transcript's line that holds `mention`; a negative time when none does.
double TimeOf(const std::string& transcript, const std::string& mention) {
    const size_t found = transcript.find(mention);
    if (found == std::string::npos)
        return -1;
    const size_t line = transcript.rfind('[', found);
    return line == std::string::npos ? -1 : std::stod(transcript.substr(line + 1));
}

// The battle's reward icons flash as they grow: the white flash steps through its atlas's frames
// (six, "icon_w0" to "icon_w5", over a pass of 0.5 s on the icon's template), each lasting its share
// of the pass, on the game's clock.
TEST(StoryRoad, TheRewardIconsWhiteFlashPlaysItsFramesAtItsShareOfThePass) {
    const std::string flash =
        "UI Root/AnchorCenter/BattleResult/PF_BattleResult(Clone)/PF_RewardPopup(Clone)/"
        "SingleReward/Grid/PF_RewardItem(Clone)/White_Spr";
    std::vector<std::string> steps =
        client_test::RoadStepsUpTo("", "object:UI Root/AnchorTop/InfoPanel/TopRight/AutoButton/OnMark");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "sprite:" + flash + "=icon_w1", "--wait",
                               "sprite:" + flash + "=icon_w4", "--until", "sprite:" + flash + "=icon_w5"});
    const client_test::Played run =
        client_test::PlaySteps("reward_flash", {}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    const double second = TimeOf(run.transcript, "reached sprite:" + flash + "=icon_w1");
    const double fifth = TimeOf(run.transcript, "reached sprite:" + flash + "=icon_w4");
    ASSERT_GE(second, 0) << run.transcript;
    ASSERT_GE(fifth, 0) << run.transcript;
    // Three frames of 0.5 / 6 s apart, within the frame a wait is looked at.
    EXPECT_NEAR(fifth - second, 3 * 0.5 / 6, 1.5 / 60);
}

}  // namespace
