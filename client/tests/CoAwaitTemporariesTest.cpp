// No co_await expression makes a lambda that owns something. GCC 12 destroys a temporary of a co_await
// expression twice, so a handle captured by value there is released twice: the handle's shared block is
// freed early and the heap is corrupted later, at random (a guild page crashed one run in six). A routine
// built into a named local first and then awaited is safe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "client/tests/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The by-value captures of the lambdas that stand inside the co_await expressions of `code`, each as
// "line: captures". `this` and by-reference captures copy nothing that a second destruction could free.
std::vector<std::string> OwningAwaitedCaptures(const std::string& code) {
    std::vector<std::string> found;
    const std::string word = "co_await";
    for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + word.size())) {
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))
            continue;
        // The expression runs to the statement's end at its own depth.
        int depth = 0;
        size_t end = at + word.size();
        for (; end < code.size(); ++end) {
            const char c = code[end];
            if (c == '(' || c == '[' || c == '{')
                ++depth;
            if (c == ')' || c == ']' || c == '}')
                --depth;
            if ((c == ';' && depth <= 0) || depth < 0)
                break;
        }
        for (size_t i = at + word.size(); i < end; ++i) {
            if (code[i] != '[')
                continue;
            // A lambda's introducer follows an opening, a comma or an assignment, never a name.
            size_t before = i;
            while (before > at && std::isspace(static_cast<unsigned char>(code[before - 1])))
                --before;
            const char prev = code[before - 1];
            if (prev != '(' && prev != ',' && prev != '=' && prev != '{' && before != at + word.size())
                continue;
            const size_t close = code.find(']', i);
            if (close == std::string::npos || close > end)
                break;
            size_t next = close + 1;
            while (next < end && std::isspace(static_cast<unsigned char>(code[next])))
                ++next;
            if (next >= end ||
                (code[next] != '(' && code[next] != '{' && code.compare(next, 7, "mutable") != 0))
                continue;
            const std::string captures = code.substr(i + 1, close - i - 1);
            bool owning = false;
            size_t from = 0;
            while (from <= captures.size()) {
                size_t comma = captures.find(',', from);
                if (comma == std::string::npos)
                    comma = captures.size();
                std::string item = captures.substr(from, comma - from);
                item.erase(0, item.find_first_not_of(" \t\n"));
                item.erase(item.find_last_not_of(" \t\n") + 1);
                if (!item.empty() && item != "this" && item[0] != '&')
                    owning = true;
                from = comma + 1;
            }
            if (owning) {
                const size_t line = 1 + std::count(code.begin(), code.begin() + static_cast<long>(i), '\n');
                found.push_back(std::to_string(line) + ": [" + captures + "]");
            }
            i = close;
        }
        at = end > at ? end - word.size() : at;
    }
    return found;
}

TEST(CoAwaitTemporaries, TheScannerFindsOwningCapturesInsideAwaitedExpressions) {
    struct Case {
        const char* code;
        size_t found;
    } cases[] = {
        {"co_await guild->GuildAttendance([self](int code) { use(self); });", 1},
        {"co_await Load(\n    7, [self, name = text] {\n    go(); });", 1},
        {"co_await WaitUntil([flag = touched.get()] { return *flag; });", 1},  // a copy all the same
        {"co_await Load([this] { go(); });", 0},
        {"co_await Load([&] { go(); });", 0},
        {"co_await Load([&done, this](bool ok) { done = ok; });", 0},
        {"co_await std::move(load);", 0},
        {"co_await handlers[i]();", 0},  // a subscript, not a lambda
        {"auto load = Load([self] { go(); });\nco_await std::move(load);", 0},
        {"my_co_await([self] {});", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwningAwaitedCaptures(c.code).size(), c.found) << c.code;
}

TEST(CoAwaitTemporaries, NoAwaitedExpressionOfTheSourcesOwnsALambdaCapture) {
    const fs::path root = CLIENT_SOURCE_DIR;
    std::string bad;
    for (const char* module : {"engine", "boot", "data", "app", "units", "battle", "skills", "world",
                               "features", "social", "client", "runner", "devserver", "bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / module)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            if (path.filename() == "CoAwaitTemporariesTest.cpp")
                continue;  // its cases are examples
            for (const std::string& hit :
                 OwningAwaitedCaptures(client_test::WithoutComments(client_test::Slurp(path))))
                bad += "\n  " + fs::relative(path, root).string() + ":" + hit;
        }
    }
    EXPECT_TRUE(bad.empty()) << "name the routine first, then co_await it:" << bad;
}

}  // namespace
