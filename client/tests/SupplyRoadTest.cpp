// The supply road whole, with the program's own wiring in this process: under the server's supply
// scenario the lobby's small button of the finished expedition collects it, a free area starts on
// the auto choice, the shelter's junk market sells its first goods, and the incubation page makes two
// pieces of equipment whose cards end the run; nothing is posted twice.
#include <gtest/gtest.h>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace {

TEST(SupplyRoad, CollectsStartsBuysAndIncubatesEachOnceAndEndsOnTheResultCards) {
    boot_test::DevServerProcess server({"--scenario", "supply"});
    ASSERT_GT(server.port(), 0);
    const client_test::Played run = client_test::PlayRoad("supply", server.base_url(), "--supply", 300);
    server.Stop();
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    for (const char* path : {"api/Supply/CompleteSupplyEx", "api/Supply/StartSupplyEx",
                             "api/Junkmarket/Buy_junkmarketEx", "api/Unit/Create_IncubateEX"})
        EXPECT_EQ(run.Posts(path), 1u) << path;
    client_test::ExpectInOrder(
        run.transcript,
        {"call api/Supply/CompleteSupplyEx: result 1", "BottomRoot/Reward/Grid/Item_Box0/Count \"100\"",
         "call api/Supply/StartSupplyEx: result 1", "call api/Junkmarket/Get_p_junkmarketEx: result 1",
         "call api/Junkmarket/Buy_junkmarketEx: result 1", "hidden UI Root/PF_RewardPopup(Clone)",
         "scene IncubateScene",
         "label UI Root/AnchorCenter/Incubate_Page/UperUI/Bottom/Create_Button/Cost_Label \"4,000\"",
         "call api/Unit/Create_IncubateEX: result 3",
         "end reached object:UI Root/AnchorCenter/Incubate_Page/EquipCompletePanel/UIPanel/Reward/Card1 "
         "(exit 0)"});
}

}  // namespace
