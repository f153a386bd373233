// Buttons whose press changes the account, pressed a second time while the first press's call is on
// its way (its reply a second late): the server is asked once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kCenter = "UI Root/AnchorCenter";
const std::string kMailRow = kCenter + "/MailManager/ScrollView/Grid/Mail00";
const std::string kProfile = kCenter + "/pf_MyProfile(Clone)";

// The social road's sign-in, on to the lobby's buttons.
std::vector<std::string> ToTheLobby() {
    return client_test::RoadStepsUpTo("--social", "object:" + kCenter + "/MainBtns");
}

TEST(OnePressRoad, ASecondPressWhileTheCallIsOnItsWaySendsNothingMore) {
    const struct {
        const char* name;
        std::string path;
        std::vector<std::string> toPress;  // the steps up to the first press, that press included
        std::string press;
        std::vector<std::string> after;
    } cases[] = {
        // Opening an unread mail marks it read; the mail shows again, its read is not sent again.
        {"a mail opened twice",
         "api/Mail/ReadMailEX",
         client_test::RoadStepsUpTo("--social", kMailRow),
         kMailRow,
         {"--press", kCenter + "/MailManager/TopGUI/Mail/NormalBtns/Btn", "--until",
          "label:UI Root/PF_RewardPopup(Clone)/SingleReward/Grid/PF_RewardItem(Clone)/ItemCount_Label=150"}},
        // The profile's word, saved with OK and OK again.
        {"the profile's word saved twice",
         "api/Common/change_wordEX",
         [] {
             std::vector<std::string> steps = ToTheLobby();
             steps.insert(steps.end(),
                          {"--press",
                           "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorTop/TopInfo_Moonkindle/"
                           "InfoSet/Unit_Spr",
                           "--press", kProfile + "/ButtonAboutMe", "--press",
                           kProfile + "/Word_Input_Obj/Word_Input_Back_Spr/Word_Input", "--type",
                           "Hello twice", "--press", kProfile + "/Word_Input_Obj/OK_Button_Spr"});
             return steps;
         }(),
         kProfile + "/Word_Input_Obj/OK_Button_Spr",
         {"--until", "hidden:" + kProfile + "/Word_Input_Obj"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.toPress.empty());
        std::vector<std::string> steps = c.toPress;
        steps.insert(steps.end(), {"--press", c.press});
        steps.insert(steps.end(), c.after.begin(), c.after.end());
        const client_test::Played run =
            client_test::PlaySteps("one_press", {"--fault", "slow:" + c.path}, steps, 300);
        ASSERT_TRUE(run.message.empty()) << run.message;
        EXPECT_EQ(run.code, 0) << run.transcript;
        EXPECT_EQ(run.Posts(c.path), 1u);
        client_test::ExpectInOrder(run.transcript,
                                   {"press " + c.press, "press " + c.press, "call " + c.path});
    }
}

}  // namespace
