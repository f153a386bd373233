#include "boot/SharedText.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

namespace rows {
namespace {

// Each text as made, then the same text read back after the pool moved on to other blocks: a block
// freed too early shows as wrong bytes here, or under the address sanitizer as a read of freed memory.
TEST(SharedText, PooledTextsOutliveTheirBlockAndTheThreadThatMadeThem) {
    std::vector<std::string> expected;
    std::vector<SharedText> texts;
    std::thread maker([&] {
        // Far past one block's bytes, with lengths around the point where a text gets a block of its own.
        for (int i = 0; i < 4000; ++i) {
            std::string text = "text " + std::to_string(i) + std::string(static_cast<size_t>(i % 97), 'x');
            if (i % 500 == 0)
                text.append(4096 + static_cast<size_t>(i % 3) - 1, 'L');
            expected.push_back(text);
            texts.push_back(SharedText::Pooled(text));
        }
        // Some dropped on the thread that made them, before it ends.
        for (size_t i = 0; i < texts.size(); i += 3) {
            texts[i] = SharedText();
            expected[i].clear();
        }
    });
    maker.join();
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(texts[i], expected[i]) << i;
        ASSERT_EQ(texts[i].c_str()[texts[i].size()], '\0') << i;
    }
    // Copies taken on another thread hold their block after every original is gone.
    std::vector<SharedText> copies(texts.begin(), texts.end());
    texts.clear();
    for (size_t i = 0; i < copies.size(); ++i)
        ASSERT_EQ(copies[i], expected[i]) << i;
}

TEST(SharedText, ReadsAndChangesLikeAString) {
    const SharedText empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_STREQ(empty.c_str(), "");
    EXPECT_TRUE(SharedText::Pooled("").empty());

    SharedText name = SharedText::Pooled("SKILL_NAME_12");
    SharedText copy = name;
    copy += "_3";  // a text of its own: the original keeps its bytes
    EXPECT_EQ(name, "SKILL_NAME_12");
    EXPECT_EQ(copy, std::string("SKILL_NAME_12_3"));
    EXPECT_EQ(copy.size(), 15u);

    SharedText moved = std::move(copy);
    EXPECT_EQ(moved, "SKILL_NAME_12_3");
    EXPECT_TRUE(copy.empty());  // a text moved from is left empty

    name = std::string("other");
    EXPECT_EQ(name, "other");
    name = moved;
    const SharedText& same = name;
    name = same;  // assigned to itself, it keeps its text
    EXPECT_EQ(name, moved);

    const std::string joined = "[" + name + "]";
    EXPECT_EQ(joined, "[SKILL_NAME_12_3]");
    EXPECT_EQ(name.find("_12"), 10u);
    EXPECT_TRUE(name.starts_with("SKILL") && name.ends_with("_3"));
    EXPECT_EQ(name.substr(6, 4), "NAME");

    EXPECT_LT(SharedText("a"), SharedText("b"));
    EXPECT_NE(SharedText("a"), "ab");
    std::ostringstream out;
    out << name;
    EXPECT_EQ(out.str(), "SKILL_NAME_12_3");

    // Keys of the standard containers, found by their bytes.
    std::map<SharedText, int> ordered{{SharedText::Pooled("b"), 2}, {SharedText("a"), 1}};
    EXPECT_EQ(ordered.begin()->second, 1);
    std::unordered_set<SharedText> set{SharedText::Pooled("k")};
    EXPECT_TRUE(set.contains(SharedText("k")));
}

}  // namespace
}  // namespace rows
