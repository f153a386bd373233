// Every text key that the code hands the text lookup as a literal has its row, with a Korean text,
// in the sample master data: a key without one shows on its screen as the bare key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/tests/TestFiles.h"

namespace {

namespace fs = std::filesystem;

using client_test::Slurp;
using client_test::WithoutComments;

bool KeyShaped(const std::string& text) {
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

struct Use {
    std::string key;
    std::string where;  // file:line
};

// The lookup calls of `code`: GetText, PopupText::Key and the file's own one-line forwards to GetText
// ("std::string Text(const char* key) { return TextTranslator::GetText(key); }").
std::vector<std::string> LookupCalls(const std::string& code) {
    std::vector<std::string> calls = {"GetText(", "PopupText::Key("};
    if (code.find("return TextTranslator::GetText(") == std::string::npos)
        return calls;
    static const std::regex forward(
        R"((\w+)\((?:const char\s*\*|std::string_view|const std::string\s*&)\s*(\w+)\)\s*\{\s*return\s+)"
        R"(TextTranslator::GetText\(\2\);\s*\})");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), forward); it != std::sregex_iterator();
         ++it)
        calls.push_back((*it)[1].str() + "(");
    return calls;
}

// The literal keys in the arguments of the lookup calls of `code`. A literal joined to more text by "+"
// is the start or end of a key made at run time, not a key.
std::vector<Use> LiteralKeys(const std::string& code, const std::string& file) {
    std::vector<Use> uses;
    for (const std::string& call : LookupCalls(code)) {
        for (size_t at = code.find(call); at != std::string::npos; at = code.find(call, at + 1)) {
            if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))
                continue;
            size_t i = at + call.size();
            for (int depth = 1; i < code.size() && depth > 0; ++i) {
                const char c = code[i];
                if (c == '(')
                    ++depth;
                if (c == ')')
                    --depth;
                if (c != '"')
                    continue;
                const size_t open = i;
                for (++i; i < code.size() && code[i] != '"'; ++i) {
                    if (code[i] == '\\')
                        ++i;
                }
                const std::string literal = code.substr(open + 1, i - open - 1);
                size_t before = open;
                while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1])))
                    --before;
                size_t after = i + 1;
                while (after < code.size() && std::isspace(static_cast<unsigned char>(code[after])))
                    ++after;
                const bool joined =
                    (before > 0 && code[before - 1] == '+') || (after < code.size() && code[after] == '+');
                if (joined || !KeyShaped(literal))
                    continue;
                const auto line =
                    std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(open), '\n') + 1;
                uses.push_back({literal, file + ":" + std::to_string(line)});
            }
        }
    }
    return uses;
}

std::vector<Use> CodeKeys(const fs::path& root) {
    std::vector<Use> uses;
    for (const char* module :
         {"app", "battle", "boot", "data", "features", "skills", "units", "world", "social"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / module)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            const std::string relative = fs::relative(path, root).generic_string();
            if (relative.find("/tests/") != std::string::npos || relative.find("/fuzz/") != std::string::npos)
                continue;
            for (Use& use : LiteralKeys(WithoutComments(Slurp(path)), relative))
                uses.push_back(std::move(use));
        }
    }
    return uses;
}

TEST(TextRows, TheScannerFindsTheLiteralKeysOfLookupCalls) {
    struct Case {
        const char* code;
        std::vector<std::string> keys;
    } cases[] = {
        {R"(label->SetText(TextTranslator::GetText("COMMON_EQUIP"));)", {"COMMON_EQUIP"}},
        {R"(GetText(worn ? "COMMON_RELEASE" : "COMMON_EQUIP"))", {"COMMON_RELEASE", "COMMON_EQUIP"}},
        {R"(call.popups[-1] = PopupText::Key("POPUP_NOT_ENOUGH_GOLD");)", {"POPUP_NOT_ENOUGH_GOLD"}},
        {R"(GetText("B_AttackUp"))", {"B_AttackUp"}},
        {R"(GetText(std::string("[ff0000]") + "X"))", {}},  // markup and a joined literal
        {R"(GetText("SET_" + std::to_string(id)))", {}},    // the start of a key made at run time
        {R"(GetText(row.name_tk + "_" + "1"))", {}},
        {R"(GetText(Pick(a, "NONE")))", {"NONE"}},
        {"// GetText(\"IN_A_COMMENT\")\nGetStatName(1)", {}},
        {"/* GetText(\"IN_A_BLOCK\") */ x", {}},
        {R"(MyGetText("OTHER_LOOKUP"))", {}},
        // A file's own forward to the lookup is a lookup call; other calls and labels are not.
        {"std::string Text(const char* key) { return TextTranslator::GetText(key); }\n"
         "title->SetText(Text(\"ACCOUNT\")); Label(\"Title\"); label->SetText(\"PLAIN\");",
         {"ACCOUNT"}},
        {"std::string Text(const char* key) { return Decorate(key); }\nSetText(Text(\"ACCOUNT\"));", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> keys;
        for (const Use& use : LiteralKeys(WithoutComments(c.code), "f.cpp"))
            keys.push_back(use.key);
        EXPECT_EQ(keys, c.keys) << c.code;
    }
}

// The literals that start a text key made at run time from a number ("CARDINVEN_ENHANCE_ERROR_" +
// std::to_string(-code)): key-shaped literals ending in "_" joined to a number, in a statement that
// looks the key up or names it a key.
std::set<std::string> NumberedKeyPrefixes(const std::string& code) {
    std::set<std::string> prefixes;
    static const std::regex joined(R"re("([A-Za-z][A-Za-z0-9_]*_)"\s*\+\s*std::to_string\()re");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), joined); it != std::sregex_iterator();
         ++it) {
        const size_t at = static_cast<size_t>(it->position(0));
        const size_t from = code.rfind(';', at);
        const size_t to = code.find(';', at);
        const std::string statement = code.substr(from == std::string::npos ? 0 : from + 1,
                                                  to == std::string::npos ? std::string::npos : to - from);
        const bool lookedUp = statement.find("GetText(") != std::string::npos ||
                              statement.find("PopupText::Key(") != std::string::npos;
        const bool namedKey = std::regex_search(statement, std::regex(R"(\b\w*[kK]ey\s*=)"));
        if (lookedUp || namedKey)
            prefixes.insert((*it)[1].str());
    }
    return prefixes;
}

// The numbered text keys of the code and the numbers each can take: fixed codes, or numbers the
// master data's rows give.
struct NumberedKeys {
    const char* prefix;
    std::function<std::vector<std::string>(const nlohmann::json& doc)> suffixes;
};

std::vector<std::string> Range(int from, int to, const char* tail = "") {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n)
        out.push_back(std::to_string(n) + tail);
    return out;
}

const std::vector<NumberedKeys>& NumberedFamilies() {
    static const std::vector<NumberedKeys> families = {
        // The unit enhancement's refusals -1 to -3, the link's -1 to -4.
        {"CARDINVEN_ENHANCE_ERROR_", [](const nlohmann::json&) { return Range(1, 3); }},
        {"CARDINVEN_LINK_ERROR_", [](const nlohmann::json&) { return Range(1, 4); }},
        // The equipment panel's eleven sort orders.
        {"EQ_SORT_ITEM_", [](const nlohmann::json&) { return Range(1, 11); }},
        // Sets 111 to 118 by their number, and their explanations on the dungeon lists.
        {"SET_",
         [](const nlohmann::json&) {
             std::vector<std::string> out = Range(1, 8);
             for (const std::string& n : Range(1, 8, "_EXPLATION"))
                 out.push_back(n);
             return out;
         }},
        // The collection book's currency rewards.
        {"r_main_inventory_item_item_name_",
         [](const nlohmann::json&) {
             return std::vector<std::string>{"710101", "710104", "710105"};
         }},
        // A continent's dungeon station on the world map: its first dungeon row's station.
        {"r_station_station_name_",
         [](const nlohmann::json& doc) {
             std::vector<std::string> out;
             for (const nlohmann::json& continent : doc.at("r_continent")) {
                 for (const nlohmann::json& dungeon : doc.at("r_dungeon")) {
                     if (dungeon.at("continent_id") == continent.at("continent_id")) {
                         out.push_back(std::to_string(dungeon.at("station_id").get<int>()));
                         break;
                     }
                 }
             }
             return out;
         }},
        // Each daily mission's condition.
        {"r_DailyMission_Mission_Clear_Conditions_",
         [](const nlohmann::json& doc) {
             std::vector<std::string> out;
             for (const nlohmann::json& mission : doc.at("daily_mission"))
                 out.push_back(std::to_string(mission.at("mission_id").get<int>()));
             return out;
         }},
        // The MyRoom messages by code: their own test reads each code's text (RoomSampleDataTest).
        {"MR_POPUP_MSG_", [](const nlohmann::json&) { return std::vector<std::string>{}; }},
    };
    return families;
}

TEST(TextRows, TheScannerFindsTheStartsOfNumberedKeys) {
    struct Case {
        const char* code;
        std::set<std::string> prefixes;
    } cases[] = {
        {R"(GetText("SET_" + std::to_string(id)))", {"SET_"}},
        {R"(key = "CARDINVEN_ENHANCE_ERROR_" + std::to_string(-code);)", {"CARDINVEN_ENHANCE_ERROR_"}},
        {R"(const std::string key = ok ? "CARDINVEN_LINK_ERROR_" + std::to_string(-code) : "X";)",
         {"CARDINVEN_LINK_ERROR_"}},
        // Object, class and sprite names are no keys.
        {R"(sprite->SetSpriteName("combo_text_" + std::to_string(count));)", {}},
        {R"(Create("A_" + std::to_string(id));)", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedKeyPrefixes(c.code), c.prefixes) << c.code;
}

// Every key the code makes from a prefix and a number has its row, for every number it can take; a
// prefix the table does not know fails, so a new family of numbered keys comes with its numbers.
TEST(TextRows, EveryNumberedKeyTheCodeCanMakeHasItsSampleText) {
    const fs::path root = CLIENT_SOURCE_DIR;
    const nlohmann::json doc = nlohmann::json::parse(Slurp(root / "assets/masterdata/sample.json"));
    std::set<std::string> texts;
    for (const nlohmann::json& row : doc.at("r_translation")) {
        if (!row.value("kr", "").empty())
            texts.insert(row.at("keyword").get<std::string>());
    }
    std::set<std::string> found;
    for (const char* module :
         {"app", "battle", "boot", "data", "features", "skills", "units", "world", "social"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / module)) {
            const fs::path& path = entry.path();
            const std::string relative = fs::relative(path, root).generic_string();
            if (!entry.is_regular_file() || relative.find("/tests/") != std::string::npos ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            for (const std::string& prefix : NumberedKeyPrefixes(WithoutComments(Slurp(path))))
                found.insert(prefix);
        }
    }
    ASSERT_TRUE(found.contains("CARDINVEN_ENHANCE_ERROR_")) << "the scanner found the numbered keys";
    std::set<std::string> known;
    std::string missing;
    for (const NumberedKeys& family : NumberedFamilies()) {
        known.insert(family.prefix);
        for (const std::string& suffix : family.suffixes(doc)) {
            if (!texts.contains(family.prefix + suffix))
                missing += "\n  " + std::string(family.prefix) + suffix;
        }
    }
    for (const std::string& prefix : found) {
        if (!known.contains(prefix))
            missing += "\n  " + prefix + "<n>: a numbered key whose numbers this test does not know";
    }
    EXPECT_TRUE(missing.empty()) << "numbered keys without a text row in the sample master data:" << missing;
}

TEST(TextRows, EveryLiteralKeyOfTheCodesLookupsHasItsSampleText) {
    const fs::path root = CLIENT_SOURCE_DIR;
    const nlohmann::json doc = nlohmann::json::parse(Slurp(root / "assets/masterdata/sample.json"));
    std::set<std::string> texts;
    for (const nlohmann::json& row : doc.at("r_translation")) {
        if (!row.value("kr", "").empty())
            texts.insert(row.at("keyword").get<std::string>());
    }
    const std::vector<Use> uses = CodeKeys(root);
    ASSERT_GT(uses.size(), 100u) << "the scanner found the lookup calls";
    std::string missing;
    for (const Use& use : uses) {
        if (!texts.contains(use.key))
            missing += "\n  " + use.key + " (" + use.where + ")";
    }
    EXPECT_TRUE(missing.empty()) << "keys without a text row in the sample master data:" << missing;
}

}  // namespace
