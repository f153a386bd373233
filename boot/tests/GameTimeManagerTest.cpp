/*
 * Checks a game clock that reads zero until ApplyServerTime accepts a reply and then runs with the
 * engine's frames. The tests pass in hand-built JSON replies with fixed send and receive times, so
 * neither a network nor the device clock decides the base. RunSeconds then moves the engine's time
 * on, and progress is measured from a base read right after the clock is set. The conversion test
 * at the end needs no engine, so it is a plain TEST.
 */
#include "boot/GameTimeManager.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"

namespace {

using engine::DateTime;
using nlohmann::json;

class GameTimeManagerTest : public engine::testing::EngineFixture {
  protected:
    GameTimeManager& Manager() { return *GameTimeManager::Ins(); }
    // PosixTime goes in as a decimal string, not a JSON number. The UTC text stays the same
    // whatever posix_ms is, so the expected values follow from PosixTime alone.
    static json Reply(int64_t posix_ms) {
        return {{"PosixTime", std::to_string(posix_ms)}, {"UTC", "2025-12-30T23:59:59Z"}};
    }
    const DateTime sent = DateTime(2025, 12, 30, 23, 59, 58, 0, engine::DateTimeKind::Utc);
};

TEST_F(GameTimeManagerTest, BeforeTheReplyTheClockReadsZeroNotTheDeviceTime) {
    ASSERT_NE(GameTimeManager::Ins(), nullptr);
    EXPECT_EQ(GameTimeManager::Ins()->gameObject()->name(), "_GameTimeManager");
    EXPECT_FALSE(Manager().IsSet());
    EXPECT_EQ(Manager().GetGameTime().Ticks(), 0);
    EXPECT_EQ(Manager().GetGameTimeKST().Ticks(), 0);
    RunSeconds(5);
    EXPECT_EQ(Manager().GetGameTime().Ticks(), 0);
}

TEST_F(GameTimeManagerTest, TheBaseIsTheServerTimePlusHalfTheRoundTrip) {
    // The server is 123,456 ms ahead of the send time, so a base built from the client's own times
    // would miss. Received 400 ms after sending, the reply adds 400 / 2 = 200 ms.
    const int64_t server_ms = GameTimeManager::PosixTime(sent) + 123'456;
    ASSERT_TRUE(Manager().ApplyServerTime(Reply(server_ms), GameTimeManager::PosixTime(sent),
                                          sent.AddMilliseconds(400)));
    EXPECT_EQ(GameTimeManager::PosixTime(Manager().GetGameTime()), server_ms + 200);
    // Korean standard time is exactly nine hours ahead, with no daylight saving.
    EXPECT_EQ((Manager().GetGameTimeKST() - Manager().GetGameTime()).Ticks(),
              9 * engine::TimeSpan::TicksPerHour);
}

TEST_F(GameTimeManagerTest, UnscaledFrameTimeAdvancesItSmoothlyAcrossTheFold) {
    ASSERT_TRUE(Manager().ApplyServerTime(Reply(GameTimeManager::PosixTime(sent)),
                                          GameTimeManager::PosixTime(sent), sent));
    const DateTime base = Manager().GetGameTime();
    engine::Time::SetTimeScale(0.0f);  // the game's time scale must not matter
    double previous = 0;
    // 2500 / 60 + 1 is 42 passes, or 2520 s, enough to go past both 1000 s and 2000 s.
    for (int minute = 1; minute <= 2500 / 60 + 1; ++minute) {
        RunSeconds(60);
        const double elapsed = (Manager().GetGameTime() - base).TotalSeconds();
        // Monotonic, no jump at the fold after 1000 s.
        EXPECT_GT(elapsed, previous + 59.9);
        EXPECT_LT(elapsed, previous + 60.1);
        previous = elapsed;
    }
    const double total = engine::Time::realtimeSinceStartup();
    // Comparable with the time since startup only because this test runs no frames before setting
    // the clock.
    EXPECT_NEAR((Manager().GetGameTime() - base).TotalSeconds(), total, 0.05);
}

TEST_F(GameTimeManagerTest, AClockSetAfterIdleFramesRunsWithTheFramesFromThen) {
    Manager();
    RunSeconds(30);
    ASSERT_TRUE(Manager().ApplyServerTime(Reply(GameTimeManager::PosixTime(sent)),
                                          GameTimeManager::PosixTime(sent), sent));
    const DateTime base = Manager().GetGameTime();
    RunSeconds(1100);  // across the fold
    EXPECT_NEAR((Manager().GetGameTime() - base).TotalSeconds(), 1100, 0.05);
    // 23:59:58 plus 1100 s (18 min 20 s) is 00:18:18 on the 31st.
    EXPECT_EQ(Manager().GetGameTime().Day(), 31) << "the day after the base's, 18 minutes later";
}

TEST_F(GameTimeManagerTest, AnUnreadableReplyLeavesTheClockAsItWas) {
    ASSERT_TRUE(Manager().ApplyServerTime(Reply(GameTimeManager::PosixTime(sent)),
                                          GameTimeManager::PosixTime(sent), sent));
    const DateTime before = Manager().GetGameTime();
    const json bad[] = {
        json::object(),
        {{"UTC", "2025-12-30T23:59:59Z"}},
        {{"PosixTime", "soon"}, {"UTC", "2025-12-30T23:59:59Z"}},
        {{"PosixTime", "1"}, {"UTC", "yesterday"}},
        {{"PosixTime", "1"}},
    };
    for (const auto& reply : bad) {
        // A send time of 0 and a receipt five hours later would move the clock visibly if any part
        // of a bad reply were applied. No frame runs in between, so exact equality holds.
        EXPECT_FALSE(Manager().ApplyServerTime(reply, 0, sent.AddHours(5))) << reply.dump();
        EXPECT_EQ(Manager().GetGameTime(), before);
    }
}

TEST(GameTimeManagerPosix, CountsMillisecondsFromTheEpochTruncated) {
    EXPECT_EQ(GameTimeManager::PosixTime(DateTime::UnixEpoch), 0);
    // A millisecond is 10,000 ticks, so 19,999 ticks are 1.9999 ms and must give 1, not 2.
    EXPECT_EQ(
        GameTimeManager::PosixTime(DateTime(DateTime::UnixEpochTicks + 19'999, engine::DateTimeKind::Utc)),
        1);
    EXPECT_EQ(GameTimeManager::PosixTime(DateTime(1970, 1, 2, 0, 0, 0, engine::DateTimeKind::Utc)),
              86'400'000);
}

}  // namespace
