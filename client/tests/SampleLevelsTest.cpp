// The sample level tables against the development server's records: each table gives the total
// experience at which a level begins, so the first level begins at 0, and every account and unit
// record the server hands out holds an experience within its level (the top bar and the result
// slots show the progress from the level's start, which must not be negative).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

Json ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

// A number written as a number or as decimal text; none for anything else (a template marker).
std::optional<long long> Number(const Json& value) {
    if (value.is_number_integer())
        return value.get<long long>();
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(text);
}

// Level -> total experience at which it begins.
using Levels = std::map<long long, long long>;

Levels LevelTable(const Json& sample, const char* table, const char* level, const char* exp) {
    Levels levels;
    for (const Json& row : sample.at(table))
        levels[row.at(level).get<long long>()] = row.at(exp).get<long long>();
    return levels;
}

struct Record {
    const char* kind;
    const char* level;
    const char* exp;
    const Levels* levels;
};

// Every object under `value` that carries the record's two fields, checked against its table.
void CheckRecords(const Json& value, const Record& record, const std::string& where, int& seen) {
    if (value.is_array()) {
        for (const Json& item : value)
            CheckRecords(item, record, where, seen);
        return;
    }
    if (!value.is_object())
        return;
    if (value.contains(record.level) && value.contains(record.exp)) {
        const std::optional<long long> level = Number(value.at(record.level));
        const std::optional<long long> exp = Number(value.at(record.exp));
        if (level && exp) {
            ++seen;
            const auto row = record.levels->find(*level);
            ASSERT_NE(row, record.levels->end())
                << where << ": " << record.kind << " level " << *level << " has no row";
            EXPECT_GE(*exp, row->second)
                << where << ": " << record.kind << " level " << *level << " begins at " << row->second;
            const auto next = record.levels->find(*level + 1);
            if (next != record.levels->end()) {
                EXPECT_LT(*exp, next->second) << where << ": " << record.kind << " level " << *level + 1
                                              << " begins at " << next->second;
            }
        }
    }
    for (const auto& [key, item] : value.items())
        CheckRecords(item, record, where, seen);
}

TEST(SampleLevels, TheServersAccountAndUnitRecordsLieWithinTheirLevels) {
    const fs::path root(CLIENT_SOURCE_DIR);
    const Json sample = ReadJson(root / "assets/masterdata/sample.json");
    const Levels unitLevels = LevelTable(sample, "data85", "unit_level", "need_exp");
    const Levels accountLevels = LevelTable(sample, "data23", "user_level", "user_experience");
    const Record records[] = {
        {"unit", "unit_level", "unit_exp", &unitLevels},
        {"account", "player_level", "player_exp", &accountLevels},
    };
    for (const Record& record : records) {
        SCOPED_TRACE(record.kind);
        ASSERT_FALSE(record.levels->empty());
        EXPECT_EQ(record.levels->begin()->first, 1);
        EXPECT_EQ(record.levels->begin()->second, 0)
            << "a fresh " << record.kind << " stands on the first level";
        long long before = -1;
        for (const auto& [level, exp] : *record.levels) {
            EXPECT_GT(exp, before) << "level " << level << " begins after the one before it";
            before = exp;
        }
        int seen = 0;
        for (const auto& entry : fs::recursive_directory_iterator(root / "devserver/fixtures")) {
            if (entry.path().extension() != ".json")
                continue;
            CheckRecords(ReadJson(entry.path()), record, fs::relative(entry.path(), root).string(), seen);
        }
        EXPECT_GT(seen, 0) << "the fixtures hold " << record.kind << " records";
    }
}

}  // namespace
