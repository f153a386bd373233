// The battle's folders stand in layers: the rules (data, buffs, units, skills, turn) under the listener
// that shows them (presentation), under the scene that runs the battle, under the screens before it
// (result, prep) and the server-less battle (sim). An include from a lower folder to a higher one ties the
// rules back to what shows them; the few that remain are listed here, so a new one fails this test. A
// header whose only source stands in another folder is that folder's: declaring in a lower folder what a
// higher one defines still ties the lower to the higher.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first; the files at battle/'s root (its random streams and facts) stand under every folder.
const std::vector<std::string> kLayers = {"",       "data", "buffs",         "units",
                                          "skills", "turn", "presentation",  "scene",
                                          "result", "prep", "BattleClasses", "sim"};

int LayerOf(const std::string& room) {
    for (size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == room)
            return static_cast<int>(i);
    return -1;
}

// The folder of a path under battle/ ("units" of "units/BattleUnitCtr.h"); a file at the root is the
// root's, but for the one that registers every class, which stands near the top.
std::string RoomOf(const std::string& pathUnderBattle) {
    const size_t slash = pathUnderBattle.find('/');
    if (slash != std::string::npos)
        return pathUnderBattle.substr(0, slash);
    return pathUnderBattle.rfind("BattleClasses.", 0) == 0 ? "BattleClasses" : "";
}

using Tie = std::pair<std::string, std::string>;

// The sources of battle/ (tests left out), as paths under it.
std::vector<std::string> SourcesOf(const fs::path& battle) {
    std::vector<std::string> out;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(battle)) {
        const std::string relative = file.path().lexically_relative(battle).generic_string();
        const std::string ext = file.path().extension().string();
        if (!file.is_regular_file() || (ext != ".cpp" && ext != ".h") || relative.rfind("tests/", 0) == 0 ||
            relative.find("/tests/") != std::string::npos)
            continue;
        out.push_back(relative);
    }
    return out;
}

// The headers whose only source of their name stands in another folder, each with that source.
std::map<std::string, std::string> DefinedElsewhere(const std::vector<std::string>& sources) {
    const std::set<std::string> all(sources.begin(), sources.end());
    std::map<std::string, std::vector<std::string>> byName;
    for (const std::string& s : sources)
        if (fs::path(s).extension() == ".cpp")
            byName[fs::path(s).stem().string()].push_back(s);
    std::map<std::string, std::string> out;
    for (const std::string& h : sources) {
        const fs::path header(h);
        if (header.extension() != ".h" ||
            all.contains(fs::path(h).replace_extension(".cpp").generic_string()))
            continue;
        const auto found = byName.find(header.stem().string());
        if (found != byName.end() && found->second.size() == 1)
            out[h] = found->second.front();
    }
    return out;
}

// Every folder pair of battle/ (tests left out) with an include against the layers, with one of its
// include lines for the message.
std::map<Tie, std::string> TiesAgainstTheLayers(const fs::path& battle) {
    const std::regex include(R"(^\s*#\s*include\s+"battle/([^"]+)\")");
    const std::vector<std::string> sources = SourcesOf(battle);
    const std::map<std::string, std::string> elsewhere = DefinedElsewhere(sources);
    const auto roomOf = [&elsewhere](const std::string& path) {
        const auto found = elsewhere.find(path);
        return RoomOf(found == elsewhere.end() ? path : found->second);
    };
    std::map<Tie, std::string> ties;
    for (const std::string& relative : sources) {
        const std::string from = roomOf(relative);
        std::ifstream in(battle / relative);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            const std::string to = roomOf(m[1].str());
            if (to == from)
                continue;
            EXPECT_GE(LayerOf(from), 0) << "battle/" << relative << " stands in no layer";
            EXPECT_GE(LayerOf(to), 0) << line << " (battle/" << relative << ") names no layer";
            if (LayerOf(from) < LayerOf(to))
                ties.emplace(Tie{from, to}, "battle/" + relative + ": " + line);
        }
    }
    return ties;
}

TEST(BattleLayeringTest, OnlyTheKnownTiesRunAgainstTheLayers) {
    // What still reaches up: status effects and units, which act on each other and on the skills'
    // slots, and three headers of the rules that a higher folder defines: the units' views and the skills'
    // stage (drawn by the presentation), the units' turn queue (kept by the turn control). The scene
    // hands what lies below it what it reads (the rules their BattleField, the screen its BattleView, the
    // skill plays their scene side), so nothing below it reaches up for it.
    const std::set<Tie> known = {
        {"buffs", "units"},        {"buffs", "skills"},        {"units", "skills"},
        {"units", "presentation"}, {"skills", "presentation"}, {"units", "turn"},
    };
    ASSERT_LE(known.size(), 10u);
    const std::map<Tie, std::string> ties = TiesAgainstTheLayers(fs::path(CLIENT_SOURCE_DIR) / "battle");
    EXPECT_GT(ties.size(), 0u);  // the walk read the includes
    for (const auto& [tie, example] : ties)
        EXPECT_TRUE(known.contains(tie)) << tie.first << " -> " << tie.second << ", e.g. " << example;
    for (const Tie& tie : known)
        EXPECT_TRUE(ties.contains(tie))
            << tie.first << " -> " << tie.second << " is gone: take it off the list";
}

// The scene manager is read only by the scene and what stands above it: the rules, the turn control and
// the presentation are handed what they read of it.
TEST(BattleLayeringTest, NoFileBelowTheSceneReadsTheSceneManager) {
    const fs::path battle = fs::path(CLIENT_SOURCE_DIR) / "battle";
    const std::regex include(R"(^\s*#\s*include\s+"battle/scene/BattleSceneManager\.h")");
    size_t below = 0;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(battle)) {
        const std::string relative = file.path().lexically_relative(battle).generic_string();
        const std::string ext = file.path().extension().string();
        if (!file.is_regular_file() || (ext != ".cpp" && ext != ".h") ||
            relative.find("tests/") != std::string::npos)
            continue;
        if (LayerOf(RoomOf(relative)) >= LayerOf("scene"))
            continue;
        ++below;
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);)
            EXPECT_FALSE(std::regex_search(line, include)) << "battle/" << relative;
    }
    EXPECT_GT(below, 100u);  // the walk reached the rules, the turn control and the presentation
}

// A header declared in a lower folder and defined in a higher one ties its includers to the higher.
TEST(BattleLayeringTest, AHeaderDefinedInAnotherFolderIsThatFoldersTie) {
    const fs::path root = fs::temp_directory_path() / ("battle_layers_" + std::to_string(::getpid()));
    const fs::path battle = root / "battle";
    const auto write = [&battle](const std::string& path, const std::string& text) {
        fs::create_directories((battle / path).parent_path());
        std::ofstream(battle / path) << text;
    };
    write("units/Views.h", "#pragma once\n");
    write("presentation/Views.cpp", "#include \"battle/units/Views.h\"\n");
    write("units/Own.h", "#pragma once\n");
    write("units/Own.cpp", "#include \"battle/units/Own.h\"\n");
    write("units/Unit.cpp", "#include \"battle/units/Own.h\"\n#include \"battle/units/Views.h\"\n");
    write("units/tests/UnitTest.cpp", "#include \"battle/scene/Scene.h\"\n");
    const std::map<Tie, std::string> ties = TiesAgainstTheLayers(battle);
    fs::remove_all(root);
    ASSERT_EQ(ties.size(), 1u);
    EXPECT_EQ(ties.begin()->first, (Tie{"units", "presentation"}));
    EXPECT_EQ(ties.begin()->second, "battle/units/Unit.cpp: #include \"battle/units/Views.h\"");
}

TEST(BattleLayeringTest, TheRoomOfAPathIsItsFolderOrTheRoot) {
    const struct {
        const char* path;
        const char* room;
    } cases[] = {
        {"units/BattleUnitCtr.h", "units"},
        {"presentation/EffectManager.h", "presentation"},
        {"BattleRandom.h", ""},
        {"BattleFacts.h", ""},
        {"BattleClasses.cpp", "BattleClasses"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoomOf(c.path), c.room) << c.path;
    EXPECT_LT(LayerOf("units"), LayerOf("presentation"));
    EXPECT_LT(LayerOf("presentation"), LayerOf("scene"));
}

}  // namespace
