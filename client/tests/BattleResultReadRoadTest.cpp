// The story battle's result screen reads the content-open table before it shows (for the notice of
// what the victory opened), as the main-story scene did on its way in; with both reads lost or
// unreadable, on the play road with the program's own wiring in this process, the screen still shows
// its rewards, its confirmation leads back to the main-story scene, and neither read is sent again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "client/tests/RoadRun.h"

namespace {

const std::string kRead = "api/Mission/GetRefContensOpenEX";

struct Road {
    const char* name;
    const char* fault;
    const char* heard;  // the call's line
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

class ResultScreenReadRoad : public ::testing::TestWithParam<Road> {};

TEST_P(ResultScreenReadRoad, TheResultStillShowsAndLeadsOn) {
    const Road& road = GetParam();
    const client_test::Played run = client_test::PlaySteps(
        std::string("result_read_") + road.name, {"--fault", std::string(road.fault) + ":" + kRead + ":2"},
        client_test::ScriptSteps(""), client_test::kRoadSeconds);
    ASSERT_TRUE(run.message.empty()) << run.message;
    EXPECT_EQ(run.code, 0) << run.transcript;
    EXPECT_EQ(run.Posts(kRead), 2u) << "the scene's and the result screen's, once each\n" << run.transcript;
    const std::string heard = "call " + kRead + ": " + road.heard;
    client_test::ExpectInOrder(
        run.transcript, {heard, "battle end win", heard,
                         "press UI Root/AnchorCenter/BattleResult/PF_BattleResult(Clone)/Panel/ConfirmButton",
                         "scene MainStoryScene"});
}

INSTANTIATE_TEST_SUITE_P(Roads, ResultScreenReadRoad,
                         ::testing::Values(Road{"Lost", "lose", "transport error"},
                                           Road{"Unreadable", "garble", "reply unreadable"}),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.name; });

}  // namespace
