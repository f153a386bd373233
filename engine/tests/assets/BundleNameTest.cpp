/*
 * Checks which names CheckBundleName accepts and that ValidateBundleName also logs a refusal,
 * using a log sink that the test swaps in and out.
 */
#include "engine/assets/BundleName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {

struct NameCase {
    std::string name;
    bool ok;
};

TEST(BundleName, RefusesAnythingThatIsNotAPlainFileName) {
    // The length limit lies between the two runs of 'a': 128 characters pass and 129 fail. A
    // leading dot is refused, while dots inside a name pass, as in a..b.
    const std::vector<NameCase> cases = {
        {"../x", false},
        {"/abs", false},
        {"a/b", false},
        {"a\\b", false},
        {".hidden", false},
        {"", false},
        {"..", false},
        {"C:x", false},
        {"a b", false},
        {"x\n", false},
        {std::string(129, 'a'), false},
        {"ok_name-1.bundle", true},
        {"Unit", true},
        {"Unit_Full", true},
        {"a..b", true},
        {std::string(128, 'a'), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<bool>(CheckBundleName(c.name)), c.ok) << "name \"" << c.name << "\"";
        EXPECT_EQ(CheckBundleName(c.name).error.empty(), c.ok) << "name \"" << c.name << "\"";
    }
}

TEST(BundleName, ValidateLogsTheRefusal) {
    std::vector<std::string> lines;
    auto old = Debug::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) {
            lines.emplace_back(text);
        }
    });
    EXPECT_FALSE(ValidateBundleName("../etc/passwd"));
    EXPECT_TRUE(ValidateBundleName("Unit"));
    // The sink holds a reference to the local lines, so it is put back before the ASSERT below,
    // which leaves the test at once when it fails.
    Debug::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("../etc/passwd"), std::string::npos);
}

}  // namespace
}  // namespace engine
