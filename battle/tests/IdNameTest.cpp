// The names written in place for the set-up's look-ups read as the same names written as strings: the
// prefix, the id as a decimal number (its sign kept) and the suffix; a prefix too long for the room
// in place still gives the whole name.
#include <gtest/gtest.h>

#include <string>

#include "battle/skills/NameTable.h"

namespace {

struct Case {
    std::string prefix;
    int id;
    std::string suffix;
    std::string expected;
};

TEST(IdNameTest, ReadsAsPrefixIdAndSuffix) {
    const std::string longPrefix(120, 'x');
    const Case cases[] = {
        {"A_", 261037, "Skill", "A_261037Skill"},
        {"PF_BS_Skill_", 211062, "", "PF_BS_Skill_211062"},
        {"A_", 0, "Skill", "A_0Skill"},
        {"A_", -42, "Skill", "A_-42Skill"},
        {"A_", 2147483647, "Skill", "A_2147483647Skill"},
        {"A_", -2147483647 - 1, "", "A_-2147483648"},
        {longPrefix, 7, "Skill", longPrefix + "7Skill"},
    };
    for (const Case& c : cases) {
        const IdName name(c.prefix, c.id, c.suffix);
        EXPECT_EQ(name.view(), c.expected) << c.expected;
        EXPECT_EQ(name.str(), c.expected) << c.expected;
    }
}

}  // namespace
