// The missions road whole, with the program's own wiring in this process: scripts/run --missions
// from a new account's lobby: today's attendance reward, the mission event's first ready quest from
// the event panel's top banner, and the quest page's first ready daily mission; each claim is sent
// once, and the run ends on the daily mission's claimed reward in the reward popup.
#include <gtest/gtest.h>

#include <string>

#include "boot/tests/DevServerProcess.h"
#include "client/tests/RoadRun.h"

namespace {

TEST(MissionsRoad, EachClaimOnceAndTheRunEndsOnTheRewardPopup) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    client_test::Played run = client_test::PlayRoad("missions", server.base_url(), "--missions", 600);
    server.Stop();
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    auto& claims = run.posted;
    ASSERT_EQ(claims["api/Common/Get_Attendance_RewardEX"].size(), 1u) << run.transcript;
    ASSERT_EQ(claims["api/Event/GetEventRewardEX"].size(), 1u) << run.transcript;
    EXPECT_EQ(claims["api/Event/GetEventRewardEX"][0].value("event_quest_id", 0), 86000101);
    ASSERT_EQ(claims["api/DailyMission/GetMissionRewardEX"].size(), 1u) << run.transcript;
    EXPECT_EQ(claims["api/DailyMission/GetMissionRewardEX"][0].value("mission_id", 0), 810003)
        << "the first ready daily mission";
    // The lobby collects the finished expedition it finds at its first entry; it is gone from the
    // lists afterwards, so no later entry collects it again.
    EXPECT_LE(claims["api/Supply/CompleteSupplyEx"].size(), 1u) << run.transcript;
    // The event reward went to the mailbox, and its message was shown; the quest is marked done.
    for (const char* shown : {"shown UI Root/EVENT_860001(Clone)/Misson/Misson_86000101/ClearPanel",
                              "end reached label:UI Root/PF_RewardPopup(Clone)/SingleReward/Grid/"
                              "PF_RewardItem(Clone)/ItemCount_Label=10"}) {
        EXPECT_NE(run.transcript.find(shown), std::string::npos) << shown << "\n" << run.transcript;
    }
}

}  // namespace
