// The start-up questions the player must answer, each on a road where another popup holds the slot or
// the question goes without its answer, played with the program's own wiring: the question waits its
// turn and is shown, so the player always has a way on. The back key on the download question used to
// leave the downloads waiting for ever, a quit question open when the bundle list came swallowed the
// download question, and a second pending withdrawal right after the first was answered showed none.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kTop = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel";
const std::string kQuestion = kTop + "/pfCommonPopup(Clone)";
const std::string kGuest = kCenter + "/login/Login/buttonGuest";
const std::string kGuestConfirm = kCenter + "/GuestLogin/buttonConfirm";
const std::string kLobby = "object:" + kCenter + "/MainBtns";

struct Turn {
    const char* name;
    std::vector<std::string> server;
    std::string after;               // the sign-in's step the case goes on from
    std::vector<std::string> steps;  // then, up to the end the case reaches
    std::string until;
    std::vector<std::string> inOrder;  // what the transcript says before the end
};

void PrintTo(const Turn& t, std::ostream* out) {
    *out << t.name;
}

const Turn kTurns[] = {
    // The back key takes the download question away unanswered: it is asked again.
    {"DownloadQuestionTakenByTheBackKey",
     {},
     kGuestConfirm,
     {"--wait", "object:" + kQuestion + "/CommonPopUp/yes_button", "--back", "--wait", "hidden:" + kQuestion,
      "--press", kQuestion + "/CommonPopUp/yes_button"},
     kLobby,
     {"call api/LoadAssetBundle/LoadAssetBundleEX: result 1", "popup pfCommonPopup(Clone)", "back",
      "popup pfCommonPopup(Clone)", "press " + kQuestion + "/CommonPopUp/yes_button"}},
    // The bundle list comes a second late, while the back key's quit question is open; the download
    // question waits until that one is turned down (the back key again), then shows. The time in the
    // background passes while the bundle list is on its way, so it is game time the reply comes in.
    {"AQuitQuestionOpenWhenTheBundleListArrives",
     {"--fault", "slow:api/LoadAssetBundle/LoadAssetBundleEX"},
     kGuestConfirm,
     {"--back", "--background", "10", "--back", "--press", kQuestion + "/CommonPopUp/yes_button"},
     kLobby,
     {"popup pfCommonPopup_gameExit(Clone)", "call api/LoadAssetBundle/LoadAssetBundleEX: result 1", "back",
      "popup pfCommonPopup(Clone)", "press " + kQuestion + "/CommonPopUp/yes_button"}},
    // The account is being withdrawn: the question is kept, and the next sign-in, pressed while that
    // answer's popup still folds, is asked the same question again.
    {"TheWithdrawalAskedAgainRightAfterItsAnswer",
     {"--scenario", "withdrawal"},
     kGuest,
     {"--press", kQuestion + "/CommonPopUp/no_button", "--press", kGuest, "--press",
      kQuestion + "/CommonPopUp/no_button"},
     "object:" + kGuest,
     {"call api/LoginPage/CheckPlayerLoginEX: result -3", "popup pfCommonPopup(Clone)",
      "press " + kQuestion + "/CommonPopUp/no_button", "call api/LoginPage/CheckPlayerLoginEX: result -3",
      "popup pfCommonPopup(Clone)", "press " + kQuestion + "/CommonPopUp/no_button"}},
    // The top bar's capsule purchase refused for want of gems: the go-to-shop question, asked while the
    // purchase question still folds away, waits for the fold and is shown (it showed nothing).
    {"ARefusedCapsulePurchaseAsksToGoToTheShop",
     {"--fault", "refuse.capsule_lack:api/Shop/Buying_CapsuleEx"},
     kQuestion + "/CommonPopUp/yes_button",
     {"--wait", kLobby, "--press",
      "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet/AP", "--press",
      kTop + "/PF_Buy_AP_Popup(Clone)/CommonPopUp/yes_button"},
     "label:" + kQuestion + "/CommonPopUp/lb_common_message=루나가 부족합니다. 상점으로 갈까요?",
     {"popup PF_Buy_AP_Popup(Clone)", "call api/Shop/Buying_CapsuleEx: result -1",
      "popup pfCommonPopup(Clone)"}},
};

std::string TurnName(const ::testing::TestParamInfo<Turn>& info) {
    return info.param.name;
}

class QuestionTurnRoad : public ::testing::TestWithParam<Turn> {};

TEST_P(QuestionTurnRoad, TheQuestionIsShownAndTheRoadGoesOn) {
    const Turn& t = GetParam();
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", t.after);
    ASSERT_FALSE(steps.empty()) << t.after;
    steps.insert(steps.end(), t.steps.begin(), t.steps.end());
    steps.insert(steps.end(), {"--until", t.until});
    const client_test::Played run = client_test::PlaySteps(std::string("question_turn_") + t.name, t.server,
                                                           steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << "the player has a way on\n" << run.transcript;
    std::vector<std::string> mentions = t.inOrder;
    mentions.push_back("end reached " + t.until);
    client_test::ExpectInOrder(run.transcript, mentions);
}

INSTANTIATE_TEST_SUITE_P(Roads, QuestionTurnRoad, ::testing::ValuesIn(kTurns), TurnName);

}  // namespace
