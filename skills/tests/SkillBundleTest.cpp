// The development server's skill bundle against the template slots: every slot a skill id fills has its
// template there, and each template is written once (the JSON reader would keep only the last of two).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/skills/SkillPrefabSlots.h"
#include "engine/anim/SkeletonData.h"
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
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
}

// The summoned figures carry skeletons of their own, from the skeleton files beside the other skill
// figures', with the clips and skins their plays set.
TEST(SkillBundleTest, TheSummonedFiguresCarryTheSkeletonsOfTheirClips) {
    struct Case {
        std::string templateName, path;  // the part's names below the template's root
        std::vector<std::string> clips, skins;
    };
    const Case cases[] = {
        {"PF_BS_Skill_261130", "Carrier/Figure", {}, {}},
        {"PF_BS_Skill_261130", "Projectile", {"Skill"}, {"Char_1", "Char_2", "Char_3", "Char_4"}},
        {"PF_BS_Skill_261142", "Figure", {"Appear", "Attack"}, {}},
        {"PF_BS_Skill_261045", "Figure", {"Appear", "Angry", "Idle"}, {}},
        {"PF_BS_Skill_261147", "SummonRoot/Figure", {}, {"Char_2"}},
        {"PF_BS_Skill_261148", "SummonRoot/Figure", {}, {"Char_2"}},
        {"PF_BS_Skill_261033", "Leaper/Figure", {"Idle", "Jump"}, {}},
        {"PF_BS_Skill_261042", "Runner", {"Skill"}, {}},
        {"PF_BS_Skill_261048", "Hit/Mark", {"animation"}, {}},
        {"PF_BS_Skill_261057", "Hit/Projectile", {"animation"}, {}},
        {"PF_BS_Skill_261133", "StrikeFigure", {"animation"}, {}},
    };
    const nlohmann::json bundle = nlohmann::json::parse(BundleText());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName + " " + c.path);
        ASSERT_TRUE(bundle["assets"].contains(c.templateName));
        const nlohmann::json* at = &bundle["assets"][c.templateName]["data"];
        std::stringstream steps(c.path);
        for (std::string step; at && std::getline(steps, step, '/');) {
            const nlohmann::json* next = nullptr;
            if (at->contains("children"))
                for (const nlohmann::json& child : (*at)["children"])
                    if (child.is_object() && child.contains("name") && child["name"] == step)
                        next = &child;
            at = next;
        }
        ASSERT_NE(at, nullptr);
        std::string skeleton;
        if (at->contains("components"))
            for (const nlohmann::json& component : (*at)["components"])
                if (component.contains("class") && component["class"] == "SkeletonAnimation")
                    skeleton = component["fields"]["skeletonDataName"].get<std::string>();
        ASSERT_FALSE(skeleton.empty()) << "no skeleton on the part";
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/skeletons/" + skeleton + ".json");
        ASSERT_TRUE(in) << skeleton;
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const std::shared_ptr<engine::SkeletonData> data =
            engine::SkeletonData::Parse(text.str(), skeleton, &error);
        ASSERT_NE(data, nullptr) << error;
        for (const std::string& clip : c.clips)
            EXPECT_NE(data->FindAnimation(clip), nullptr) << clip;
        for (const std::string& skin : c.skins)
            EXPECT_TRUE(data->HasSkin(skin)) << skin;
    }
}

}  // namespace
