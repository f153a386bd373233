// The account's withdrawal asked on the options page, with the program's own wiring: the server holds
// it, so the next sign-in asks whether to cancel it, naming when it was asked; cancelling it signs the
// player in again.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/NextStart.h"
#include "client/tests/RoadRun.h"

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
const std::string kQuick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
const std::string kOptions = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/OptionObj(Clone)";
const std::string kQuestion = kTop + "/pfCommonPopup(Clone)";
const std::string kWordInput = kTop + "/PF_SecessionWordInput(Clone)/common_popup";
const std::string kLobby = "object:" + kCenter + "/MainBtns";

// From a fresh install to the lobby, the withdrawal asked on the options page, and the next sign-in's
// question about it answered with its cancellation.
std::vector<std::string> UpToTheCancellation() {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", kLobby);
    if (steps.empty())
        return steps;
    steps.insert(steps.end(),
                 {"--wait", kLobby,
                  // The options page's account tab: leave, its warning, the word typed, confirmed.
                  "--press", kQuick + "/Menu_Button_Obj/Plate", "--press",
                  "UI Root/pf_Menu_Popup(Clone)/Back_Spr/Others/Option_Btn", "--press",
                  kOptions + "/BG/Account/Btn_Leave", "--press",
                  kTop + "/pfPopUpNonButtonMsg2(Clone)/common_popup/OK_Button", "--press",
                  kWordInput + "/InputNickName", "--type", "탈퇴", "--press", kWordInput + "/buttonConfirm",
                  // The server took it: its message's touch signs out to the start screen.
                  "--press", kTop + "/pfPopUpMsg(Clone)", "--wait", "scene:StartScene",
                  // Signing in again asks about the withdrawal; cancelling it signs in.
                  "--press", kCenter + "/login/buttonGameStart", "--press",
                  kCenter + "/login/Login/buttonGuest", "--press", kQuestion + "/CommonPopUp/yes_button"});
    return steps;
}

TEST(WithdrawalRoad, AWithdrawalAskedIsAskedAboutAtTheNextSignInAndCancellingItSignsIn) {
    std::vector<std::string> steps = UpToTheCancellation();
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--until", kLobby});
    const client_test::Played run =
        client_test::PlaySteps("withdrawal_road", {}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(run.transcript,
                               {"call api/LoginPage/Account_SecessionEX: result 1", "popup pfPopUpMsg(Clone)",
                                "scene StartScene", "call api/LoginPage/CheckPlayerLoginEX: result -3",
                                "popup pfCommonPopup(Clone) under " + kTop + ": \"탈퇴 신청 중인 계정입니다.",
                                "call api/LoginPage/Cancel_Account_SecessionEX",
                                "call api/LoginPage/CheckPlayerLoginEX: result 1", "end reached " + kLobby});
    // The question names the moment the withdrawal was asked.
    EXPECT_TRUE(std::regex_search(
        run.transcript,
        std::regex("탈퇴 신청 중인 계정입니다\\.\\\\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d\\\\n")))
        << run.transcript;
    EXPECT_EQ(run.Posts("api/LoginPage/Cancel_Account_SecessionEX"), 1u);
}

// The cancellation's reply lost after the server cancelled: the player is told, and the sign-in goes on
// (its check reads that the withdrawal no longer stands), where the start screen was left with no
// login panel and a guest button that took no press.
TEST(WithdrawalRoad, ACancellationWithoutAnAnswerIsToldAndTheSignInGoesOn) {
    const std::string message = kTop + "/pfPopUpMsg(Clone)";
    std::vector<std::string> steps = UpToTheCancellation();
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "object:" + message, "--press", message, "--until", kLobby});
    const client_test::Played run = client_test::PlaySteps(
        "withdrawal_lost", {"--fault", "lose:api/LoginPage/Cancel_Account_SecessionEX"}, steps,
        client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(run.transcript,
                               {"call api/LoginPage/CheckPlayerLoginEX: result -3",
                                "call api/LoginPage/Cancel_Account_SecessionEX: transport error",
                                "call api/LoginPage/CheckPlayerLoginEX: result 1", "end reached " + kLobby});
    // The word shows once the question has folded away, with the sign-in on its way or done.
    client_test::ExpectInOrder(run.transcript,
                               {"call api/LoginPage/Cancel_Account_SecessionEX: transport error",
                                "\"네트워크 오류가 발생했습니다.\"", "end reached " + kLobby});
    EXPECT_EQ(run.Posts("api/LoginPage/Cancel_Account_SecessionEX"), 1u);
}

// The withdrawal scenario: the account's withdrawal is pending from its first sign-in, so the sign-in
// asks about it; cancelling it signs in, and the cancel holds: the next start signs in at once.
TEST(WithdrawalRoad, TheScenariosWithdrawalCancelledStaysCancelled) {
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", kCenter + "/login/Login/buttonGuest");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(),
                 {"--press", kQuestion + "/CommonPopUp/yes_button", "--wait", "hidden:" + kQuestion,
                  "--press", kQuestion + "/CommonPopUp/yes_button", "--until", kLobby});
    boot_test::DevServerProcess server({"--scenario", "withdrawal"});
    ASSERT_GT(server.port(), 0);
    const std::filesystem::path dir = client_test::FreshRunFolder("withdrawal_scenario");
    client_test::RoadRun prepared =
        client_test::PrepareSteps(dir, server.base_url(), steps, client_test::kRoadSeconds);
    const client_test::Played run = client_test::Play(prepared);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(run.transcript,
                               {"call api/LoginPage/CheckPlayerLoginEX: result -3",
                                "popup pfCommonPopup(Clone) under " + kTop + ": \"탈퇴 신청 중인 계정입니다.",
                                "call api/LoginPage/Cancel_Account_SecessionEX: result 1",
                                "call api/LoginPage/CheckPlayerLoginEX: result 1", "end reached " + kLobby});
    EXPECT_EQ(run.Posts("api/LoginPage/CheckPlayerLoginEX"), 2u) << "asked once, not again after the cancel";
    const client_test::NextStart next = client_test::StartAgain(server, dir);
    EXPECT_EQ(next.run.code, 0) << next.run.transcript;
    EXPECT_EQ(next.run.transcript.find("result -3"), std::string::npos) << next.run.transcript;
    EXPECT_EQ(next.run.Posts("api/LoginPage/Cancel_Account_SecessionEX"), 0u);
}

}  // namespace
