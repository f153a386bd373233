/*
 * Checks the Debug log's line format, its replaceable sink and the default sink's output on
 * stderr.
 */
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Debug, MarkKeepsTheClientsLineForm) {
    EXPECT_EQ(Debug::Mark("csStartSceneManager", 1066),
              "csStartSceneManager-----------------------------------1066");
}

TEST(Debug, SinkCapturesLinesWithTheirLevel) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    auto previous =
        Debug::SetSink([&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    Debug::LogDebug("d");
    Debug::Log("a");
    Debug::LogWarning("b");
    Debug::LogError("c");
    // The sink writes into lines by reference, so it is taken out before the ASSERT can end the
    // test and the vector's life.
    Debug::SetSink(previous);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].first, LogLevel::Debug);
    EXPECT_EQ(lines[2].first, LogLevel::Warning);
    EXPECT_EQ(lines[3].second, "c");
}

// The default sink is a run's transcript: debug lines stay out of it unless asked for.
TEST(Debug, DefaultSinkWritesDebugLinesOnlyWhenShown) {
    // A null sink selects the default one, whose output to stderr is captured below. Info lines
    // carry no prefix; the other levels do.
    auto previous = Debug::SetSink(nullptr);
    const bool shown = Debug::ShowingDebug();
    struct Case {
        bool show;
        const char* expected;
    } cases[] = {
        {false, "info\nwarning: warn\nerror: err\n"},
        {true, "debug: dbg\ninfo\nwarning: warn\nerror: err\n"},
    };
    for (const Case& c : cases) {
        Debug::ShowDebug(c.show);
        ::testing::internal::CaptureStderr();
        Debug::LogDebug("dbg");
        Debug::Log("info");
        Debug::LogWarning("warn");
        Debug::LogError("err");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected) << "shown " << c.show;
    }
    // Sink and flag are shared by the whole process, so both go back to what they were.
    Debug::ShowDebug(shown);
    Debug::SetSink(previous);
}

}  // namespace
}  // namespace engine
