// A claim whose reply never came, or came unreadable, after the server gave the reward, on its road
// with the program's own wiring: the player is told, the claim went once, the account is read again
// (the reward's unit or piece is in it), and what the server gave is shown as a given claim shows it,
// so the road goes on to its end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "client/tests/RoadRun.h"

namespace {

struct LostClaim {
    const char* name;
    const char* mode;      // scripts/run's road
    const char* scenario;  // the road's own scenario
    std::string fault;
    std::string path;
    std::string line;   // the call's line
    std::string shown;  // what the given reward shows, after the word
};

void PrintTo(const LostClaim& c, std::ostream* out) {
    *out << c.name;
}

const std::string kAccountRead = "api/Common/getUserDataNeoEX";
const std::string kUnitName = "label UI Root/Buy_Complete_Panel/UIPanel/Speech_Spr/Unit_Name \"[R] 미라\"";

const LostClaim kClaims[] = {
    {"StarRewardLost", "--star-reward", "star_unit", "lose:api/Mission/GetStarRewardEX",
     "api/Mission/GetStarRewardEX", "transport error", kUnitName},
    {"StarRewardUnreadable", "--star-reward", "star_unit", "garble:api/Mission/GetStarRewardEX",
     "api/Mission/GetStarRewardEX", "reply unreadable", kUnitName},
};

std::string ClaimName(const ::testing::TestParamInfo<LostClaim>& info) {
    return info.param.name;
}

class LostClaimRoad : public ::testing::TestWithParam<LostClaim> {};

TEST_P(LostClaimRoad, ShowsWhatTheServerGave) {
    const LostClaim& c = GetParam();
    const std::vector<std::string> steps = client_test::ScriptSteps(c.mode);
    ASSERT_FALSE(steps.empty()) << c.mode;
    const client_test::Played run = client_test::PlaySteps(
        std::string("lost_claim_") + c.name, {"--scenario", c.scenario, "--fault", c.fault}, steps, 300);
    ASSERT_TRUE(run.message.empty()) << run.message;

    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(c.path), 1u) << "the claim is not sent again\n" << run.transcript;
    client_test::ExpectInOrder(run.transcript,
                               {"call " + c.path + ": " + c.line, "네트워크 오류가 발생했습니다.", c.shown});
    client_test::ExpectInOrder(run.transcript,
                               {"call " + c.path + ": " + c.line, "request POST " + kAccountRead});
}

INSTANTIATE_TEST_SUITE_P(Roads, LostClaimRoad, ::testing::ValuesIn(kClaims), ClaimName);

}  // namespace
