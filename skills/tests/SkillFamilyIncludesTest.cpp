// Each skill family stands on the forms of skills/ and battle/skills/ alone: what two families share
// lives there, so no family's file includes another family's header.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SkillFamilyIncludesTest, NoFamilyIncludesAnotherFamilysHeader) {
    const fs::path skills = fs::path(CLIENT_SOURCE_DIR) / "skills";
    const std::regex include(R"(#include\s+"skills/([^/"]+)/)");
    int families = 0;
    for (const fs::directory_entry& family : fs::directory_iterator(skills)) {
        if (!family.is_directory() || family.path().filename() == "tests")
            continue;
        ++families;
        const std::string name = family.path().filename().string();
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(family.path())) {
            if (!file.is_regular_file())
                continue;
            std::ifstream in(file.path());
            int lineNumber = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNumber;
                std::smatch m;
                if (std::regex_search(line, m, include) && m[1] != name)
                    ADD_FAILURE() << file.path().lexically_relative(skills).string() << ":" << lineNumber
                                  << " " << line;
            }
        }
    }
    EXPECT_GE(families, 5);  // 211, 231, 251, 261, 271-281: the walk found the families
}

}  // namespace
