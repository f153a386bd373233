#include "data/master/TextDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

r_translation Row(int idx, std::string kr) {
    r_translation row;
    row.idx = idx;
    row.kr = std::move(kr);
    return row;
}

std::string Key(int i) {
    return "TEXT_KEY_" + std::to_string(i);
}

TEST(TextDictionaryTest, FindsEveryKeyThroughItsGrowthAndKeepsTheOrderRowsCameIn) {
    TextDictionary dictionary;
    EXPECT_EQ(dictionary.find("ANY"), dictionary.end());  // nothing held, no index yet
    constexpr int kRows = 5000;                           // past many doublings of the index
    for (int i = 0; i < kRows; ++i)
        ASSERT_TRUE(dictionary.emplace(Key(i), Row(i, "kr" + std::to_string(i))).second);
    ASSERT_EQ(dictionary.size(), static_cast<size_t>(kRows));
    for (int i = 0; i < kRows; ++i) {
        const auto it = dictionary.find(Key(i));
        ASSERT_NE(it, dictionary.end()) << Key(i);
        EXPECT_EQ(it->second.idx, i);
        EXPECT_EQ(it - dictionary.begin(), i);
    }
    for (const std::string missing : {"", "TEXT_KEY_", "TEXT_KEY_5000", "TEXT_KEY_00", "TEXT_KEY_1 "}) {
        EXPECT_FALSE(dictionary.contains(missing)) << '"' << missing << '"';
    }
    dictionary.clear();
    EXPECT_TRUE(dictionary.empty());
    EXPECT_FALSE(dictionary.contains(Key(1)));
    dictionary.reserve(3);
    dictionary["A"].kr = "a";
    EXPECT_EQ(dictionary.find("A")->second.kr, "a");
}

// Keys of every length from none to past 64 bytes, each beside the keys that differ from it in one byte
// only, wherever that byte lies: the compare tells each from every other, and every one is found as
// itself, none as another.
TEST(TextDictionaryTest, KeysThatDifferInOneByteAnywhereAreKeptApart) {
    TextDictionary dictionary;
    std::vector<std::string> keys;
    for (size_t length = 0; length <= 70; ++length) {
        const std::string plain(length, 'k');
        keys.push_back(plain);
        for (size_t at = 0; at < length; ++at) {
            std::string other = plain;
            other[at] = 'K';
            keys.push_back(other);
        }
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string copy = keys[i];  // the same bytes elsewhere
        EXPECT_TRUE(TextDictionary::SameKey(keys[i], copy)) << '"' << keys[i] << '"';
        for (size_t j = 0; j < keys.size(); ++j) {
            if (j != i && keys[j].size() == keys[i].size()) {
                EXPECT_FALSE(TextDictionary::SameKey(keys[i], keys[j]))
                    << '"' << keys[i] << "\" \"" << keys[j] << '"';
            }
        }
        EXPECT_FALSE(TextDictionary::SameKey(keys[i], keys[i] + "k"));
        ASSERT_TRUE(dictionary.emplace(keys[i], Row(static_cast<int>(i), "")).second)
            << '"' << keys[i] << '"';
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto it = dictionary.find(keys[i]);
        ASSERT_NE(it, dictionary.end()) << '"' << keys[i] << '"';
        EXPECT_EQ(it->second.idx, static_cast<int>(i)) << '"' << keys[i] << '"';
        EXPECT_FALSE(dictionary.contains(keys[i] + "x")) << '"' << keys[i] << '"';
    }
}

TEST(TextDictionaryTest, AHeldKeyKeepsItsFirstRow) {
    TextDictionary dictionary;
    ASSERT_TRUE(dictionary.emplace("HELLO", Row(1, "first")).second);
    const auto [it, added] = dictionary.emplace("HELLO", Row(2, "second"));
    EXPECT_FALSE(added);
    EXPECT_EQ(it->second.kr, "first");
    EXPECT_EQ(dictionary["HELLO"].idx, 1);
    // A key not held is added as an empty row.
    EXPECT_EQ(dictionary["NEW"].kr, "");
    EXPECT_EQ(dictionary.size(), 2u);
}

TEST(TextDictionaryTest, AMergeLeavesTheKeysBothHoldInTheOther) {
    TextDictionary into;
    TextDictionary from;
    for (int i = 0; i < 40; ++i)
        into.emplace(Key(i), Row(i, "into"));
    for (int i = 30; i < 100; ++i)
        from.emplace(Key(i), Row(i, "from"));
    into.merge(from);
    EXPECT_EQ(into.size(), 100u);
    EXPECT_EQ(into.find(Key(35))->second.kr, "into");
    EXPECT_EQ(into.find(Key(99))->second.kr, "from");
    std::vector<std::string> left;
    for (const auto& [key, row] : from)
        left.push_back(key);
    std::vector<std::string> both;
    for (int i = 30; i < 40; ++i)
        both.push_back(Key(i));
    EXPECT_EQ(left, both);
    EXPECT_TRUE(from.contains(Key(30)));
    EXPECT_FALSE(from.contains(Key(50)));
}

// Rows appended with no look-up and indexed after: found as rows added one by one are, beside those held
// before; a key held twice stops the index at its later row, which goes with every row after it.
TEST(TextDictionaryTest, AppendedRowsAreFoundOnceIndexedAndAKeyHeldTwiceDropsTheRowsFromItsLaterRow) {
    TextDictionary dictionary;
    ASSERT_TRUE(dictionary.emplace(Key(0), Row(0, "held")).second);
    constexpr int kRows = 3000;  // the index grows on the way
    for (int i = 1; i < kRows; ++i)
        dictionary.Append(Key(i), Row(i, "appended"));
    ASSERT_TRUE(dictionary.IndexAppended());
    ASSERT_EQ(dictionary.size(), static_cast<size_t>(kRows));
    for (int i = 0; i < kRows; ++i) {
        const auto it = dictionary.find(Key(i));
        ASSERT_NE(it, dictionary.end()) << Key(i);
        EXPECT_EQ(it->second.idx, i);
    }
    EXPECT_TRUE(dictionary.IndexAppended());  // nothing appended since: nothing to do
    EXPECT_TRUE(dictionary.emplace("AFTER", Row(-1, "")).second);

    TextDictionary twice;
    for (int i = 0; i < 100; ++i)
        twice.Append(Key(i), Row(i, ""));
    twice.Append(Key(40), Row(100, "again"));  // the first key held twice
    twice.Append(Key(100), Row(101, ""));
    twice.Append(Key(50), Row(102, "again"));
    EXPECT_FALSE(twice.IndexAppended());
    EXPECT_EQ(twice.size(), 100u);
    EXPECT_EQ(twice.find(Key(40))->second.idx, 40);
    EXPECT_FALSE(twice.contains(Key(100)));
    EXPECT_TRUE(twice.emplace(Key(100), Row(7, "")).second);  // a whole table again after the refusal
    EXPECT_EQ(twice.find(Key(100))->second.idx, 7);

    // A table moved from holds nothing, and takes rows again as a new one.
    TextDictionary moved = std::move(twice);
    EXPECT_EQ(moved.size(), 101u);
    EXPECT_TRUE(twice.empty());
    EXPECT_FALSE(twice.contains(Key(1)));
    twice["AGAIN"].idx = 1;
    EXPECT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice.find("AGAIN")->second.idx, 1);
}

}  // namespace
