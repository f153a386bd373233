// The battle's rules read the context they were handed: no file of these folders reaches for the scene
// in play, the data manager's copy of the seed or the stored auto setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The names a rule would read the battle through instead of its own context.
const std::vector<std::string> kForbidden = {"BattleSceneManager::Existing()", "battleSeed",
                                             "\"Auto Skill\""};

struct FolderCase {
    const char* folder;
    // Files that still read them, to be emptied as their folders take the handed context too.
    std::set<std::string> stillAllowed;
};

const FolderCase kFolders[] = {
    {"battle/skills", {}}, {"battle/turn", {}}, {"skills", {}}, {"battle/units", {}}, {"battle/buffs", {}},
};

TEST(BattleContextSourcesTest, NoRuleReadsTheBattleInPlayTheDataManagersSeedOrTheStoredAutoSetting) {
    const fs::path root(CLIENT_SOURCE_DIR);
    for (const FolderCase& c : kFolders) {
        SCOPED_TRACE(c.folder);
        int files = 0;
        std::set<std::string> reading;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / c.folder)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            const std::string relative = path.lexically_relative(root).generic_string();
            // Tests set up battles from outside; they are not rules.
            if (relative.find("/tests/") != std::string::npos)
                continue;
            ++files;
            std::ifstream in(path);
            int lineNumber = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNumber;
                for (const std::string& name : kForbidden) {
                    if (line.find(name) == std::string::npos)
                        continue;
                    reading.insert(relative);
                    if (!c.stillAllowed.count(relative))
                        ADD_FAILURE() << relative << ":" << lineNumber << " " << line;
                }
            }
        }
        EXPECT_GT(files, 0) << "the walk found no source";
        // A file of the list that reads none of them any more leaves the list.
        for (const std::string& allowed : c.stillAllowed)
            EXPECT_TRUE(reading.count(allowed))
                << allowed << " no longer reads the battle in play: drop it from the list";
    }
}

}  // namespace
