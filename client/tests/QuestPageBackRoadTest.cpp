// The quest page's back key under a refusal: a rank-up claim refused while the claimed daily
// mission's reward popup is up shows its message over the popup; the first back key closes the
// message, the second the reward popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

const std::string kPage = "UI Root/AnchorCenter/Quest_Page";
const std::string kReward = "UI Root/PF_RewardPopup(Clone)";
const std::string kMessage =
    "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfPopUpMsg(Clone)";

TEST(QuestPageBackRoad, ARefusedRankUpClaimsMessageAndThenTheRewardPopupEachTakeABackKey) {
    const std::string claim = "api/Mission/GetAchieveRewardEX";
    std::vector<std::string> steps = client_test::RoadStepsUpTo(
        "--missions", kPage + "/DailyMission/ScrollView/Grid/DailyMissionListItem(Clone)/Btn");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(), {"--wait", "object:" + kReward + "/BlackBG", "--press",
                               kPage + "/Top/Scene_Index_Page/Tab_Buttons/List03_Button", "--wait",
                               "object:" + kPage + "/RankUp", "--press",
                               kPage + "/RankUp/ScrollView/Grid/DailyMissionListItem(Clone)/Btn", "--wait",
                               "object:" + kMessage, "--back", "--wait", "hidden:" + kMessage, "--back",
                               "--until", "hidden:" + kReward});
    const client_test::Played run =
        client_test::PlaySteps("quest_rank_refused", {"--fault", "refuse:" + claim}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(claim), 1u);
    client_test::ExpectInOrder(run.transcript,
                               {"call " + claim + ": result -2", "\"받을 수 있는 보상이 없습니다.\"", "back",
                                "hidden " + kMessage, "back", "hidden " + kReward});
}

}  // namespace
