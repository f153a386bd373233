// Rules the source files themselves must keep: no deployment value written into the program, log
// marks without numbers of our own, and the bundle folder written once.
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boot/tests/TestConfig.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Source {
    fs::path path;      // relative to the repository
    bool test = false;  // below a tests/ folder
    std::string text;
};

// Every C++ and CMake file of the repository, build folders and hidden folders left out.
std::vector<Source> Sources() {
    const fs::path root = boot_test::SourcePath("");
    std::vector<Source> sources;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name.starts_with(".") || name.starts_with("build"))) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string ext = it->path().extension().string();
        if (!it->is_regular_file() ||
            (ext != ".cpp" && ext != ".h" && ext != ".cmake" && name != "CMakeLists.txt")) {
            continue;
        }
        Source source;
        source.path = fs::relative(it->path(), root);
        for (const auto& part : source.path)
            source.test = source.test || part == "tests";
        source.text = boot_test::ReadFile(it->path().string());
        sources.push_back(std::move(source));
    }
    return sources;
}

// Every text value of the configuration with its key path ("serverSets.DEV.web", "saltByHour").
void TextValues(const json& node, const std::string& key,
                std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_string()) {
        out.emplace_back(key, node.get<std::string>());
    } else if (node.is_object()) {
        for (const auto& [name, child] : node.items())
            TextValues(child, key.empty() ? name : key + "." + name, out);
    } else if (node.is_array()) {
        for (const auto& child : node)
            TextValues(child, key, out);
    }
}

// The deployment's values come only from the configuration: no text value of the sample (addresses,
// keys, salts, ids, dates) sits in a program source, and no key or salt in a test either.
TEST(SourceText, NoSourceHoldsAConfiguredValue) {
    const json dev = json::parse(boot_test::ReadFile(boot_test::DevConfigPath()));
    std::vector<std::pair<std::string, std::string>> values;
    TextValues(dev, "", values);
    // Names the program has to know: which server set, store and server type the file chooses.
    const std::set<std::string> names = {"gameServerType", "storeType", "loginServerIP"};
    // Tests may name addresses and dates; they never hold a key.
    const std::set<std::string> testsMayHold = {"serverPath", "loginPath", "helpDeskHost", "build_date"};
    const std::vector<Source> sources = Sources();
    size_t checked = 0;
    for (const auto& [key, value] : values) {
        if (names.contains(key) || value.empty())
            continue;
        ++checked;
        const bool allowedInTests = testsMayHold.contains(key) || key.starts_with("serverSets.");
        for (const Source& source : sources) {
            if (source.test && allowedInTests)
                continue;
            EXPECT_EQ(source.text.find(value), std::string::npos)
                << source.path << " holds the value of " << key;
        }
    }
    EXPECT_GT(sources.size(), 100u);
    EXPECT_GT(checked, 150u) << "every salt piece, key, id and address";
}

// Log marks carry only the numbers the game's own log texts quote; other lines name their class alone.
TEST(SourceText, LogMarksCarryOnlyQuotedNumbers) {
    const std::set<std::string> quoted = {"1066"};
    const std::regex mark(R"(Debug::Mark\([^,()]+,\s*([^)]+)\))");
    for (const Source& source : Sources()) {
        if (source.path == fs::path("engine/core/Debug.cpp"))
            continue;  // where Mark is defined
        for (std::sregex_iterator it(source.text.begin(), source.text.end(), mark), end; it != end; ++it) {
            EXPECT_TRUE(quoted.contains((*it)[1].str())) << source.path << ": " << it->str();
        }
    }
}

// The asset bundles' platform folder is written in one place; everything else asks for it.
TEST(SourceText, TheBundleFolderIsWrittenOnce) {
    for (const Source& source : Sources()) {
        if (source.test || source.path == fs::path("boot/CommonText.cpp"))
            continue;
        for (const char* folder : {"AssetBundle/AOS/", "AssetBundle/iOS/"}) {
            EXPECT_EQ(source.text.find(folder), std::string::npos) << source.path << " writes " << folder;
        }
    }
}

}  // namespace
