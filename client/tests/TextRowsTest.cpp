// Every text key that the code hands the text lookup as a literal has its row, with a Korean text,
// in the sample master data: a key without one shows on its screen as the bare key.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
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
