// The tutorial road whole, with the program's own wiring in this process: under the server's
// tutorial scenario the lobby starts the gacha tutorial, whose highlights lead through the gacha
// screen to the tutorial draw; the step is reported once, the popup goes and the drawn unit stays.
#include <gtest/gtest.h>

#include <string>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace {

TEST(TutorialRoad, TheGachaTutorialDrawsOnceAndReportsItsStepOnce) {
    boot_test::DevServerProcess server({"--scenario", "tutorial"});
    ASSERT_GT(server.port(), 0);
    const client_test::Played run = client_test::PlayRoad("tutorial", server.base_url(), "--tutorial", 300);
    server.Stop();
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Gacha/CGachaEX"), 1u) << "one tutorial draw";
    EXPECT_EQ(run.Posts("api/Tutorial/TutorialProgressEX"), 1u) << "the step is reported once";
    const std::string popup = "UI Root/AnchorCenter/PF_Tutorial_Gacha(Clone)";
    client_test::ExpectInOrder(run.transcript,
                               {"press " + popup + "/Contents/Phase_1/GachaButtonHighlight",
                                "press " + popup + "/Contents/Phase_1/GachaConfirmButtonHighlight",
                                "call api/Gacha/CGachaEX: result 0", "hidden " + popup,
                                "end reached object:UI Root/AnchorCenter/PF_GachaManager(Clone)/Gacha/"
                                "GachaResult/PF_UnitInfo_Result/Texture (exit 0)"});
}

}  // namespace
