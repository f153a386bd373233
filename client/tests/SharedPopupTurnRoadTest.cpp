// The shared reward popup with the lobby's attendance reply a second late, played with the program's
// own wiring: the attendance's reward waits its turn. Over the mailbox's gift it waits for the gift to
// be closed and the mailbox to be left, and it never fills the gift's popup; under a page the player
// opened meanwhile (the options, the own profile) it waits for that page to close, whose back key stays
// the page's own. The attendance's reward is its first day's master row: 1000 gold.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kReward = "UI Root/PF_RewardPopup(Clone)";
const std::string kRewardCount = kReward + "/SingleReward/Grid/PF_RewardItem(Clone)/ItemCount_Label";
const std::string kQuick = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet";
const std::string kInfoSet = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/InfoSet";
const std::string kOptions = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/OptionObj(Clone)";
const std::string kProfile = kCenter + "/pf_MyProfile(Clone)";
const std::string kMailbox = kCenter + "/MailManager";
const std::string kAttendanceLate = "slow:api/Common/Get_Attendance_RewardEX";

struct LateAttendance {
    const char* name;
    std::vector<std::string> steps;  // from the lobby, while the attendance's reply is on its way
    std::vector<std::string> inOrder;
};

void PrintTo(const LateAttendance& c, std::ostream* out) {
    *out << c.name;
}

const LateAttendance kCases[] = {
    // The mail's gift (150 gold) shows and stays its own while the attendance's reply comes in; the
    // attendance's reward shows once the gift is closed and the mailbox left.
    {"OverTheMailGift",
     {"--press", kCenter + "/buttonMail", "--press", kMailbox + "/ScrollView/Grid/Mail00", "--press",
      kMailbox + "/TopGUI/Mail/NormalBtns/Btn", "--wait", "label:" + kRewardCount + "=150", "--background",
      "3", "--wait", "label:" + kRewardCount + "=150", "--press", kReward + "/BlackBG", "--wait",
      "hidden:" + kReward, "--back", "--wait", "hidden:" + kMailbox + "/TopGUI"},
     {"call api/Mail/GetMailGiftEX: result 1", "reached label:" + kRewardCount + "=150", "background for 3 s",
      "reached label:" + kRewardCount + "=150", "press " + kReward + "/BlackBG", "back",
      "reached hidden:" + kMailbox + "/TopGUI"}},
    // The options page, opened from the menu, keeps its back key.
    {"UnderTheOptionsPage",
     {"--press", kQuick + "/Menu_Button_Obj/Plate", "--press",
      "UI Root/pf_Menu_Popup(Clone)/Back_Spr/Others/Option_Btn", "--wait", "object:" + kOptions,
      "--background", "3", "--back", "--wait", "hidden:" + kOptions},
     {"call api/Common/Get_Attendance_RewardEX: result 1", "back", "reached hidden:" + kOptions}},
    // The main inventory's top-bar back button closes the inventory, not the reward beneath it.
    {"UnderTheInventory",
     {"--press", kCenter + "/buttonInventory", "--wait",
      "object:" + kCenter + "/PF_MainInventory(Clone)/Contents", "--background", "3", "--press",
      kInfoSet + "/Backbutton", "--wait", "hidden:" + kCenter + "/PF_MainInventory(Clone)/Contents"},
     {"call api/Common/Get_Attendance_RewardEX: result 1", "press " + kInfoSet + "/Backbutton",
      "reached hidden:" + kCenter + "/PF_MainInventory(Clone)/Contents"}},
    // The own profile keeps its back key, and the reward does not open over it.
    {"OverTheOwnProfile",
     {"--press", kInfoSet + "/Unit_Spr", "--wait", "object:" + kProfile, "--background", "3", "--wait",
      "hidden:" + kReward, "--back", "--wait", "hidden:" + kProfile},
     {"call api/Common/Get_Attendance_RewardEX: result 1", "reached hidden:" + kReward, "back",
      "reached hidden:" + kProfile}},
};

std::string CaseName(const ::testing::TestParamInfo<LateAttendance>& info) {
    return info.param.name;
}

class LateAttendanceReward : public ::testing::TestWithParam<LateAttendance> {};

TEST_P(LateAttendanceReward, WaitsItsTurnAndIsShownAfter) {
    const LateAttendance& c = GetParam();
    std::vector<std::string> steps = client_test::ScriptSteps("--lobby");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "object:" + kCenter + "/MainBtns"});
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    steps.insert(steps.end(), {"--until", "label:" + kRewardCount + "=1000"});
    const client_test::Played run = client_test::PlaySteps(c.name, {"--fault", kAttendanceLate}, steps, 120);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts("api/Common/Get_Attendance_RewardEX"), 1u);
    client_test::ExpectInOrder(run.transcript, {"call api/Common/Get_Attendance_RewardEX: result 1",
                                                "end reached label:" + kRewardCount + "=1000"});
    std::vector<std::string> inOrder = c.inOrder;
    inOrder.push_back("end reached label:" + kRewardCount + "=1000 (exit 0)");
    client_test::ExpectInOrder(run.transcript, inOrder);
}

INSTANTIATE_TEST_SUITE_P(SharedPopupTurn, LateAttendanceReward, ::testing::ValuesIn(kCases), CaseName);

// The quest page opened while the day's attendance reward shows leaves that reward as it is: it hid the
// scene's shared popup as it set itself up, which left the reward's back key standing with nothing up.
TEST(SharedPopupTurn, TheQuestPageLeavesTheAttendanceRewardShown) {
    std::vector<std::string> steps = client_test::ScriptSteps("--lobby");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(),
                 {"--wait", "label:" + kRewardCount + "=1000", "--press", kCenter + "/buttonDMission",
                  "--wait", "object:" + kCenter + "/Quest_Page", "--wait", "label:" + kRewardCount + "=1000",
                  "--back", "--until", "hidden:" + kReward});
    const client_test::Played run = client_test::PlaySteps("quest_over_reward", {}, steps, 120);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    client_test::ExpectInOrder(
        run.transcript,
        {"press " + kCenter + "/buttonDMission", "shown " + kCenter + "/Quest_Page",
         "reached label:" + kRewardCount + "=1000", "back", "end reached hidden:" + kReward + " (exit 0)"});
}

}  // namespace
