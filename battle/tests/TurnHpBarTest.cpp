/*
 * Checks the numbers and text that ComputeTurnHpBar gives for an hp bar with a barrier, a deep
 * wound, both or neither. Each table row holds the inputs and the whole expected look, with the
 * fills compared to within 1e-5.
 */
#include "battle/turn/TurnHpBar.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnHpBar, BarrierAndDeepWoundOverlays) {
    struct Case {
        const char* name;
        float hp, maxHp, buffedMax;
        int barrier, deepWound;
        TurnHpBarLook expected;
    };
    // While hp plus barrier fits the maximum, the barrier fill is their sum over it: (500 + 200) /
    // 1000 = 0.7. Past it the look is inverted and the barrier is measured against maximum plus
    // barrier, 300 / 1300, with the wound's share added: 400 / 1400 + 0.1.
    const Case cases[] = {
        {"plain", 500, 1000, 1000, 0, 0, {0.5f, 0, 0, false, "500/1,000"}},
        {"barrier within the maximum",
         500,
         1000,
         1000,
         200,
         0,
         {0.5f, 0, 0.7f, false, "[64FFFF]700[-]/1,000"}},
        {"barrier over the maximum",
         900,
         1000,
         1000,
         300,
         0,
         {1.0f, 0, 300.0f / 1300.0f, true, "[64FFFF]1,200[-]/1,000"}},
        {"deep wound", 600, 1000, 1200, 0, 200, {0.6f, 0.2f, 0, false, "600/[E10000]1,200[-]"}},
        {"deep wound under a barrier over the maximum",
         800,
         1000,
         1000,
         400,
         100,
         {0.9f, 0.1f, 400.0f / 1400.0f + 0.1f, true, "[64FFFF]1,200[-]/[E10000]1,000[-]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TurnHpBarLook look = ComputeTurnHpBar(c.hp, c.maxHp, c.buffedMax, c.barrier, c.deepWound);
        EXPECT_NEAR(look.barValue, c.expected.barValue, 1e-5);
        EXPECT_NEAR(look.deepWoundFill, c.expected.deepWoundFill, 1e-5);
        EXPECT_NEAR(look.barrierFill, c.expected.barrierFill, 1e-5);
        EXPECT_EQ(look.barrierInverted, c.expected.barrierInverted);
        EXPECT_EQ(look.text, c.expected.text);
    }
}

}  // namespace
