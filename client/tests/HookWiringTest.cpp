// Every hook a screen reads is filled somewhere outside the tests: the hook members of the shared
// service and hook structs (the `*Services` and `*Hooks` structs of the `*Services.h` and `*Hooks.h`
// headers, and the menu's, quick-move bar's and options page's hooks) each have an assignment in the
// program's sources. The only exceptions are the hooks the README names as knowingly unfilled.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/tests/TestFiles.h"

namespace {

namespace fs = std::filesystem;

using client_test::Slurp;
using client_test::WithoutComments;

const char* const kModules[] = {"app",   "battle", "boot",   "data",   "features", "skills",
                                "units", "world",  "social", "client", "runner"};

// Headers of hook structs beyond the `*Services.h` and `*Hooks.h` ones.
const char* const kOtherHookHeaders[] = {"app/lobby/pf_Menu_Popup_Ctr.h", "app/lobby/QuickMoveSet_Ctr.h",
                                         "app/lobby/OptionManagerScript.h", "app/popup/PopupAccount.h",
                                         "units/UnitDataManager.h"};

bool IsHookStruct(const std::string& name) {
    return name.ends_with("Hooks") || name.ends_with("Services");
}

bool Skipped(const std::string& relative) {
    return relative.find("/tests/") != std::string::npos || relative.find("/fuzz/") != std::string::npos ||
           relative.find("/testing/") != std::string::npos;
}

// The hook members ("Struct::member") of the hook structs in `code`: members whose type is a
// std::function or one of the struct's own aliases of one.
std::vector<std::string> HookMembers(const std::string& code) {
    std::vector<std::string> members;
    static const std::regex head(R"(\bstruct\s+(\w+)\s*\{)");
    for (auto it = std::sregex_iterator(code.begin(), code.end(), head); it != std::sregex_iterator(); ++it) {
        const std::string name = (*it)[1].str();
        if (!IsHookStruct(name))
            continue;
        // The body's statements at its own depth; a method's or a nested struct's body ends a statement.
        size_t i = static_cast<size_t>(it->position(0) + it->length(0));
        std::set<std::string> aliases;
        std::string statement;
        bool functionBody = false;
        for (int depth = 1; i < code.size() && depth > 0; ++i) {
            const char c = code[i];
            if (c == '{') {
                static const std::regex signature(R"(\)\s*(const|noexcept|override|\s)*$)");
                if (depth == 1)
                    functionBody = std::regex_search(statement, signature);
                ++depth;
                continue;
            }
            if (c == '}') {
                if (--depth == 1 && functionBody)
                    statement.clear();
                continue;
            }
            if (depth != 1)
                continue;
            if (c != ';') {
                statement += c;
                continue;
            }
            static const std::regex alias(R"(^\s*using\s+(\w+)\s*=\s*std::function\b)");
            static const std::regex member(R"(^\s*(std::function\s*<.*>|\w+)\s+(\w+)\s*(=.*)?\s*$)");
            std::smatch m;
            const std::string flat = std::regex_replace(statement, std::regex(R"(\s+)"), " ");
            if (std::regex_search(flat, m, alias)) {
                aliases.insert(m[1].str());
            } else if (std::regex_match(flat, m, member)) {
                const std::string type = m[1].str();
                if (type.starts_with("std::function") || aliases.contains(type))
                    members.push_back(name + "::" + m[2].str());
            }
            statement.clear();
        }
    }
    return members;
}

std::vector<std::string> CodeHookMembers(const fs::path& root) {
    std::vector<std::string> members;
    auto take = [&members](const fs::path& file) {
        for (std::string& m : HookMembers(WithoutComments(Slurp(file))))
            members.push_back(std::move(m));
    };
    for (const char* module : kModules) {
        for (const auto& entry : fs::recursive_directory_iterator(root / module)) {
            const std::string relative = fs::relative(entry.path(), root).generic_string();
            const std::string file = entry.path().filename().string();
            if (entry.is_regular_file() && !Skipped(relative) &&
                (file.ends_with("Services.h") || file.ends_with("Hooks.h")))
                take(entry.path());
        }
    }
    for (const char* header : kOtherHookHeaders)
        take(root / header);
    return members;
}

// Every source of the program (no test), comments blanked, joined.
std::string ProgramSources(const fs::path& root) {
    std::string all;
    for (const char* module : kModules) {
        for (const auto& entry : fs::recursive_directory_iterator(root / module)) {
            const fs::path& path = entry.path();
            const std::string relative = fs::relative(path, root).generic_string();
            if (!entry.is_regular_file() || Skipped(relative) ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            all += WithoutComments(Slurp(path));
            all += '\n';
        }
    }
    return all;
}

// The names of the members `sources` assigns through an object ("x.name = ...", "p->name += ...").
std::set<std::string> AssignedMembers(const std::string& sources) {
    std::set<std::string> names;
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t at = sources.find('='); at != std::string::npos; at = sources.find('=', at + 1)) {
        if (at + 1 < sources.size() && sources[at + 1] == '=')
            continue;  // a comparison
        size_t end = at;
        if (end > 0 && sources[end - 1] == '+')
            --end;
        else if (end > 0 && std::string_view("=!<>-*/%&|^").find(sources[end - 1]) != std::string_view::npos)
            continue;
        while (end > 0 && std::isspace(static_cast<unsigned char>(sources[end - 1])))
            --end;
        size_t start = end;
        while (start > 0 && word(sources[start - 1]))
            --start;
        if (start == end)
            continue;
        const bool dot = start >= 1 && sources[start - 1] == '.';
        const bool arrow = start >= 2 && sources[start - 1] == '>' && sources[start - 2] == '-';
        if (dot || arrow)
            names.insert(sources.substr(start, end - start));
    }
    return names;
}

bool Assigned(const std::string& sources, const std::string& member) {
    return AssignedMembers(sources).contains(member);
}

// The hooks the README names as knowingly unfilled: the `Struct::member` names of its paragraph that
// begins "Hooks left unfilled".
std::set<std::string> KnowinglyUnfilled(const fs::path& root) {
    const std::string readme = Slurp(root / "README.md");
    std::set<std::string> names;
    const size_t start = readme.find("Hooks left unfilled");
    if (start == std::string::npos)
        return names;
    size_t end = readme.find("\n\n", start);
    end = readme.find("\n- ", start) < end ? readme.find("\n- ", start) : end;
    const std::string paragraph =
        readme.substr(start, end == std::string::npos ? std::string::npos : end - start);
    static const std::regex named(R"(`(\w+::\w+)`)");
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), named);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    return names;
}

TEST(HookWiring, TheScannerFindsTheHookMembersOfHookStructs) {
    const std::string header = R"(
        struct r_area;
        struct PrepServices {
            using Done = std::function<void()>;
            using Count = int;
            std::function<void(bool raised)> topBarDepth;
            std::function<void(std::function<void()> action)> topBarBackAction;
            Done hideItemTooltip;
            Count notAHook;
            std::function<std::optional<engine::DateTime>()> dungeonEventEnd = {};
            struct Inner {
                int x;
            } inner;
            static PrepServices& Ins() {
                static PrepServices services;
                return services;
            }
        };
        struct LobbyUnit {
            std::function<void()> notAHookStruct;
        };
    )";
    EXPECT_EQ(HookMembers(header),
              (std::vector<std::string>{"PrepServices::topBarDepth", "PrepServices::topBarBackAction",
                                        "PrepServices::hideItemTooltip", "PrepServices::dungeonEventEnd"}));
    EXPECT_TRUE(Assigned("services.topBarDepth = [](bool) {};", "topBarDepth"));
    EXPECT_TRUE(Assigned("hooks->topBarDepth += f;", "topBarDepth"));
    EXPECT_FALSE(Assigned("if (services.topBarDepth) services.topBarDepth(true);", "topBarDepth"));
    EXPECT_FALSE(Assigned("if (services.topBarDepth == nullptr) {}", "topBarDepth"));
    EXPECT_FALSE(Assigned("services.topBarDepthOther = f;", "topBarDepth"));
}

TEST(HookWiring, EveryHookAScreenReadsIsFilledOrNamedInTheReadme) {
    const fs::path root = CLIENT_SOURCE_DIR;
    const std::vector<std::string> members = CodeHookMembers(root);
    ASSERT_GT(members.size(), 200u) << "the scanner found the hook structs";
    const std::set<std::string> assigned = AssignedMembers(ProgramSources(root));
    const std::set<std::string> excused = KnowinglyUnfilled(root);
    std::string unfilled;
    std::set<std::string> seen;
    for (const std::string& member : members) {
        seen.insert(member);
        const std::string name = member.substr(member.find("::") + 2);
        if (!assigned.contains(name) && !excused.contains(member))
            unfilled += "\n  " + member;
    }
    EXPECT_TRUE(unfilled.empty()) << "hooks that nothing fills and the README does not name:" << unfilled;
    // A name the README excuses is still a hook, and still unfilled.
    for (const std::string& member : excused) {
        EXPECT_TRUE(seen.contains(member)) << member << " is no hook member";
        EXPECT_FALSE(assigned.contains(member.substr(member.find("::") + 2)))
            << member << " is filled now: take it off the README's list";
    }
}

}  // namespace
