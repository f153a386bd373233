// The moments of the 261 plays that come after their use's end step, on the sample master data, each after
// the play's skill clip starts, read from the runner's staging log (the moments up to the end are the
// staging table's, skills/tests/Staging261Test.cpp).
#include <gtest/gtest.h>

#include "runner/tests/PlayMoments.h"

namespace {

using playmoments::Case;
using playmoments::Of;
using playmoments::PastEnd;

class PlayMoments261 : public ::testing::TestWithParam<Case> {};

TEST_P(PlayMoments261, ComeAtTheirMomentsAfterThePlaysStart) {
    playmoments::ExpectMoments(GetParam());
}

const Of kEnd = Of::END;

const Case kCases[] = {
    // The summon outlasts the use: it starts 0.76 s into the clip and its holder goes 0.1 + 0.3 + 0.3 +
    // 1.7 + 3 s later, 3.4 s past the end step.
    {261006, "Skill", {{kEnd, 2.76}}, {PastEnd("hidden", "SP_261006/SummonHolder", 0.76 + 5.4)}},
};

INSTANTIATE_TEST_SUITE_P(Runner, PlayMoments261, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.param.id);
                         });

}  // namespace
