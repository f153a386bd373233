// The development server's skill bundle against the template slots: every slot a skill id fills has its
// template there, and each template is written once (the JSON reader would keep only the last of two).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillPrefabSlots.h"
#include "engine/anim/SkeletonData.h"
#include "skills/tests/SkillBundleTemplates.h"

namespace {

// Holds the skill bundle to the data it must agree with, reading every file straight from the
// source tree under CLIENT_SOURCE_DIR. The raw text serves the duplicate check and is parsed
// afresh where the structure matters. The owned-unit test joins three sources: master rows give
// the expected skill ids, fixtures and team files the carried ones, and SlotsOfSkill turns ids
// into template names to find in the bundle. The skeleton test goes from a template down to a
// part, then to the skeleton file that part names. No test hands results to another.
std::string BundleText() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/devserver/content/AssetBundle/AOS/Skill_PF.bundle");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The id becomes a string literal with its own trailing comma, so 261130 yields "261130", and the
// two lists below can follow each other without a separator.
#define SKILL_BUNDLE_TEST_ID(id) #id,
const std::vector<std::string> kSlotIds = {SKILL_PREFAB_OWN_IDS(SKILL_BUNDLE_TEST_ID)
                                               SKILL_PREFAB_UNFILLED_IDS(SKILL_BUNDLE_TEST_ID)};
#undef SKILL_BUNDLE_TEST_ID

TEST(SkillBundleTest, EverySlotASkillFillsHasItsTemplate) {
    // Guards the loop: a list that shrank to nothing would otherwise pass without checking
    // anything.
    ASSERT_GT(kSlotIds.size(), 100u);
    for (const std::string& id : kSlotIds)
        EXPECT_NE(skilltest::SkillBundleTemplates::Named("PF_BS_Skill_" + id), nullptr) << id;
}

TEST(SkillBundleTest, EachTemplateIsWrittenOnce) {
    const std::string text = BundleText();
    std::map<std::string, int> seen;
    // Works on layout: a key counts only at the start of a line and directly followed by a colon,
    // one space and an object opening with "kind". A template name used as a value elsewhere in
    // the text is therefore not counted.
    const std::regex key("\n\\s*\"(PF_[A-Za-z0-9_]+)\": \\{\"kind\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
        ++seen[(*it)[1].str()];
    // If the bundle were written in another layout the pattern would match nothing; this fails
    // then, instead of passing on an empty map.
    ASSERT_GT(seen.size(), 100u);
    for (const auto& [name, count] : seen)
        EXPECT_EQ(count, 1) << name;
}

// Parses without exceptions: a malformed or unopened file gives a discarded value, which callers
// must test for before reading it.
nlohmann::json JsonAt(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Takes an id written as a number or as a string of digits: 261130 and "261130" both give 261130,
// while "", "-5", "12a", null and 1.5 give -1.
int Number(const nlohmann::json& v) {
    if (v.is_number_integer())
        return v.get<int>();
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos ? std::stoi(text)
                                                                                          : -1;
    }
    return -1;
}

// Every owned unit a reply fixture or a team file carries: its file, its unit id and its three skill ids.
struct Owned {
    std::string file;
    // An id that Number cannot read stands here as -1.
    int unit, skills[3];
};
// Walks the whole tree depth first and appends to `out`, so one vector gathers the rows of many
// files. Plain values end the recursion.
void OwnedUnitsIn(const nlohmann::json& j, const std::string& file, std::vector<Owned>& out) {
    if (j.is_object()) {
        // A unit_id of 0, or one that is not a number, marks no owned unit and is passed over.
        if (j.contains("unit_id") && j.contains("skill_1_id") && Number(j["unit_id"]) > 0)
            out.push_back({file,
                           Number(j["unit_id"]),
                           {Number(j["skill_1_id"]), Number(j["skill_2_id"]), Number(j["skill_3_id"])}});
        // A row that matched is searched too, so units nested inside it are found as well.
        for (const auto& [key, value] : j.items())
            OwnedUnitsIn(value, file, out);
    } else if (j.is_array()) {
        for (const nlohmann::json& value : j)
            OwnedUnitsIn(value, file, out);
    }
}

// A battle loads the templates of its units' skill ids as their owned-unit rows carry them: every owned
// unit the development server and the runner's teams field carries its master row's skills, and the skill
// bundle holds every template those skills fill.
TEST(SkillBundleTest, EveryOwnedUnitCarriesItsSkillsAndTheBundleTheirTemplates) {
    const std::filesystem::path root(CLIENT_SOURCE_DIR);
    const nlohmann::json master = JsonAt(root / "assets/masterdata/sample.json");
    ASSERT_TRUE(master.contains("data1"));
    std::map<int, std::vector<int>> skillsOf;
    // Keyed by unit id, so a later row for the same unit replaces the earlier one. The ids must be
    // JSON numbers here; get throws on a string, unlike Number.
    for (const nlohmann::json& row : master["data1"])
        skillsOf[row["unit_id"].get<int>()] = {row["skill_1_id"].get<int>(), row["skill_2_id"].get<int>(),
                                               row["skill_3_id"].get<int>()};
    std::vector<Owned> owned;
    // A missing folder throws and fails the test, but a .json file that does not parse is skipped.
    for (const char* folder : {"devserver/fixtures", "assets/teams"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
            if (entry.path().extension() == ".json")
                if (const nlohmann::json j = JsonAt(entry.path()); !j.is_discarded())
                    OwnedUnitsIn(j, entry.path().lexically_relative(root).string(), owned);
    ASSERT_GT(owned.size(), 40u);
    const nlohmann::json bundle = nlohmann::json::parse(BundleText());
    for (const Owned& o : owned) {
        auto master_row = skillsOf.find(o.unit);
        if (master_row == skillsOf.end())
            continue;  // a unit the sample master data does not hold fields nowhere
        for (int k = 0; k < 3; ++k) {
            // Expectations rather than assertions, so one run reports every mismatch. The
            // templates are looked up by the master row's id, so a wrong carried id shows up here
            // alone and does not also send the lookup to the wrong slots.
            EXPECT_EQ(o.skills[k], master_row->second[k])
                << o.file << " unit " << o.unit << " skill " << k + 1;
            for (const std::string& slot : SkillPrefabManagerBG::SlotsOfSkill(master_row->second[k]))
                EXPECT_TRUE(bundle["assets"].contains(slot)) << o.file << " " << slot;
        }
    }
}

// The summoned figures carry skeletons of their own, from the skeleton files beside the other skill
// figures', with the clips and skins their plays set.
TEST(SkillBundleTest, TheSummonedFiguresCarryTheSkeletonsOfTheirClips) {
    // An empty list asks for no particular clip or skin; the part must still name a skeleton whose
    // file parses.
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
        {"PF_BS_Skill_261089", "DroneHolder/Dron", {"Skill_2", "Skill_2_Back"}, {}},
    };
    const nlohmann::json bundle = nlohmann::json::parse(BundleText());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName + " " + c.path);
        ASSERT_TRUE(bundle["assets"].contains(c.templateName));
        const nlohmann::json* at = &bundle["assets"][c.templateName]["data"];
        std::stringstream steps(c.path);
        // Goes down one child name per step: "SummonRoot/Figure" finds SummonRoot among the root's
        // children, then Figure among its own. Among siblings of one name the last is taken.
        for (std::string step; at && std::getline(steps, step, '/');) {
            // Stays null when no child has the name, which ends the walk and fails the assertion
            // after it before `at` is dereferenced.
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
        // An assertion, since the name forms the file path below; a failure ends the test and
        // leaves the later cases unchecked.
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
