// The skill classes stage their effects through the framework's SkillStage and the scene access, so no
// file of skills/ reaches for the battle's effect manager itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/tests/SourceScan.h"

namespace {

namespace fs = std::filesystem;

TEST(SkillStagingHeaders, NoSkillClassIncludesTheEffectManager) {
    const fs::path skills = fs::path(CLIENT_SOURCE_DIR) / "skills";
    size_t scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(skills)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".cpp" && file.extension() != ".h")
            continue;
        if (file.lexically_relative(skills).generic_string().starts_with("tests/"))
            continue;
        ++scanned;
        const std::vector<std::string> paths =
            battle_test::IncludedPaths(battle_test::StripComments(battle_test::ReadSource(file)));
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "battle/presentation/EffectManager.h"), 0)
            << file.generic_string();
    }
    EXPECT_GT(scanned, 20u);
}

}  // namespace
