// The shipped sample world has no gap that a rule of the sample check finds: one test per rule, so a
// failure names its rule and lists its gaps.
#include <gtest/gtest.h>

#include "samplecheck/SampleCheck.h"

namespace samplecheck {
namespace {

const SampleWorld& Shipped() {
    static const SampleWorld world([] {
        SampleWorld::Options options;
        options.root = CLIENT_SOURCE_DIR;
        options.extraContent = {CLIENT_BINARY_DIR "/devserver/content"};
        return options;
    }());
    return world;
}

class ShippedWorld : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedWorld, HasNoGap) {
    std::string listed;
    const auto gaps = Check(Shipped(), GetParam());
    for (const Gap& gap : gaps)
        listed += "  " + Describe(gap) + "\n";
    EXPECT_TRUE(gaps.empty()) << gaps.size() << " gaps:\n" << listed;
}

std::vector<std::string> RuleNames() {
    std::vector<std::string> out;
    for (const Rule& rule : Rules())
        out.emplace_back(rule.name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Rules, ShippedWorld, ::testing::ValuesIn(RuleNames()), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
});

}  // namespace
}  // namespace samplecheck
