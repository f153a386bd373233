// A session the server no longer holds, told in the running client with the program's own wiring: the
// player's account signs in on another device (the server's "elsewhere" fault ends the session as that
// sign-in would) while the player opens the guild; the server refuses the guild's load for want of a
// session, and the client says so in words and goes back to the start screen, where the player signs in
// again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
const std::string kQuick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
const std::string kGuildButton = kQuick + "/Guild_Button_Obj/Guild_Button";
const std::string kTold = kTop + "/pfPopUpMsg(Clone)";

TEST(SessionEndedRoad, ACallRefusedForWantOfASessionIsToldAndTheStartScreenSignsInAgain) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("--guild", kGuildButton);
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(),
                 {"--wait", "scene:StartScene", "--wait",
                  "label:" + kTold + "/common_popup/lb_message=다른 기기에서 같은 계정으로 접속했습니다.",
                  "--press", kTold, "--wait", "hidden:" + kTold,
                  // The stored sign-in is forgotten: the game-start button shows the sign-in buttons.
                  "--press", kCenter + "/login/buttonGameStart", "--until",
                  "object:" + kCenter + "/login/Login/buttonGuest"});
    // Only the sign-in's own session: no test session stands for the player.
    boot_test::DevServerProcess server({"--fault", "elsewhere:api/Guild/GetGuildDataEX"},
                                       boot_test::DevServerProcess::Session::None);
    ASSERT_GT(server.port(), 0);
    client_test::RoadRun prepared = client_test::PrepareSteps(
        client_test::FreshRunFolder("session_ended"), server.base_url(), steps, client_test::kRoadSeconds);
    const client_test::Played run = client_test::Play(prepared);
    server.Stop();
    std::filesystem::remove_all(prepared.dir);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(
        run.transcript,
        {"call api/LoginPage/CheckPlayerLoginEX: result 2", "press " + kGuildButton,
         "call api/Guild/GetGuildDataEX: refused, no session (state -1)", "scene StartScene",
         "popup pfPopUpMsg(Clone) under " + kTop + ": \"다른 기기에서 같은 계정으로 접속했습니다.",
         "end reached object:" + kCenter + "/login/Login/buttonGuest"});
    EXPECT_EQ(run.transcript.find("NETWORK_ERROR"), std::string::npos);
}

}  // namespace
