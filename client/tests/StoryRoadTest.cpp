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

}  // namespace
