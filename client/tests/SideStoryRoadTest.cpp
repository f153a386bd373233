// The side story's exchange shop from the lobby, with the program's own wiring in this process: the
// development account holds the side story's shells, so a good of the shop can be bought by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

TEST(SideStoryRoad, TheExchangeSellsAGoodForTheShellsTheAccountHolds) {
    const std::string buy = "api/Junkmarket/BuyExchangeEX";
    const std::string page = "UI Root/AnchorBottom/SideStoryPage";
    const std::string good = "UI Root/AnchorCenter/Exchange/BackSprite/ScrollView/Table/ExchangeItem";
    const std::string yes =
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorCenter/TopPanel/pfCommonPopup_Buy(Clone)/CommonPopUp/"
        "yes_button";
    std::vector<std::string> steps = client_test::RoadStepsUpTo("", "object:UI Root/AnchorCenter/MainBtns");
    ASSERT_FALSE(steps.empty());
    steps.insert(steps.end(),
                 {"--press", "UI Root/AnchorCenter/TAP/buttonSideStory", "--wait", "scene:SideStoryScene",
                  "--press", page + "/ButtonExchange", "--press", good, "--press", yes, "--until",
                  "label:" + good + "/BuyCount/Label=구매 가능 3회(1/3)"});
    const client_test::Played run =
        client_test::PlaySteps("side_story_exchange", {}, steps, client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(buy), 1u);
    // The shells the account holds, then what the purchase of five left.
    client_test::ExpectInOrder(
        run.transcript, {page + "/ButtonExchange/ExchangeBG/Label \"40\"", "call " + buy + ": result 0",
                         page + "/ButtonExchange/ExchangeBG/Label \"35\""});
}

}  // namespace
