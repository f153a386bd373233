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
    Debug::Log("a");
    Debug::LogWarning("b");
    Debug::LogError("c");
    Debug::SetSink(previous);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].first, LogLevel::Warning);
    EXPECT_EQ(lines[2].second, "c");
}

}  // namespace
}  // namespace engine
