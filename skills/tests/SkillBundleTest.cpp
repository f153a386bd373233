// The development server's skill bundle against the template slots: every slot a skill id fills has its
// template there, and each template is written once (the JSON reader would keep only the last of two).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "battle/skills/SkillPrefabSlots.h"
#include "skills/tests/SkillBundleTemplates.h"

namespace {

std::string BundleText() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/devserver/content/AssetBundle/AOS/Skill_PF.bundle");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

#define SKILL_BUNDLE_TEST_ID(id) #id,
const std::vector<std::string> kSlotIds = {SKILL_PREFAB_OWN_IDS(SKILL_BUNDLE_TEST_ID)
                                               SKILL_PREFAB_UNFILLED_IDS(SKILL_BUNDLE_TEST_ID)};
#undef SKILL_BUNDLE_TEST_ID

TEST(SkillBundleTest, EverySlotASkillFillsHasItsTemplate) {
    ASSERT_GT(kSlotIds.size(), 100u);
    for (const std::string& id : kSlotIds)
        EXPECT_NE(skilltest::SkillBundleTemplates::Named("PF_BS_Skill_" + id), nullptr) << id;
}

TEST(SkillBundleTest, EachTemplateIsWrittenOnce) {
    const std::string text = BundleText();
    std::map<std::string, int> seen;
    const std::regex key("\n\\s*\"(PF_[A-Za-z0-9_]+)\": \\{\"kind\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
        ++seen[(*it)[1].str()];
    ASSERT_GT(seen.size(), 100u);
    for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
}

}  // namespace
