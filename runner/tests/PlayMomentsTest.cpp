// The one test of the family tables of play moments (PlayMoments<family>Test.cpp): each case's skill
// played alone, its moments where the case says.
#include <gtest/gtest.h>

#include "runner/tests/PlayMoments.h"

namespace playmoments {

TEST_P(PlayMoments, ComeAtTheirMomentsAfterThePlaysStart) {
    ExpectMoments(GetParam());
}

}  // namespace playmoments
