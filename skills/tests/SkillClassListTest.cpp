// Every skill id the sample master data can put in a slot resolves to a logic class of the registered
// list, or belongs to a family that is not built yet.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "engine/core/ClassRegistry.h"
#include "skills/SkillClasses.h"

namespace {

// The logic classes A_<id>Skill live in the skill modules, one family per hundred ids (2110xx..., 2810xx;
// skill 0 is the default normal attack). A family is built once the registry holds any class of it;
// until then its ids are knowingly absent, and from then on every id of it must resolve, unless the
// family is still being filled in row by row (then only its missing ids are knowingly absent).
// A family is a hundred ids (2110xx, 2610xx, 2611xx ...), so the sample's own ids past a family's
// last one (2111xx) stay apart from it.
std::string FamilyOf(int skillId) {
    return skillId == 0 ? "0" : std::to_string(skillId / 100);
}

// Families whose rows are still being written: take one off once its last row lands.
const std::set<std::string> kFamiliesInProgress = {};

bool FamilyBuilt(const std::string& family) {
    if (kFamiliesInProgress.count(family))
        return false;
    for (const std::string& name : engine::ComponentRegistry::Global().Names()) {
        if (!name.starts_with("A_") || !name.ends_with("Skill"))
            continue;
        const std::string id = name.substr(2, name.size() - 7);
        if (!id.empty() && std::all_of(id.begin(), id.end(), ::isdigit) && FamilyOf(std::stoi(id)) == family)
            return true;
    }
    return false;
}

std::set<int> SampleActiveSkillIds() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json");
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::set<int> ids = {0};  // a normal attack without master data gets skill 0
    std::set<int> passive;
    constexpr int kPassive = 250002;
    for (const auto& skill : doc.at("r_skill")) {
        const int id = skill.at("skill_id").get<int>();
        (skill.at("skill_type").get<int>() == kPassive ? passive : ids).insert(id);
    }
    // A unit's skill without a row still asks its slot for a class.
    for (const auto& unit : doc.at("data1"))
        for (const char* key : {"skill_1_id", "skill_2_id", "skill_3_id"})
            if (int id = unit.at(key).get<int>(); id != 0 && !passive.count(id))
                ids.insert(id);
    return ids;
}

// On the very list the client and the runner register (RegisterSkillClasses), so a family that list
// builds is held to every id of it; the default normal attack's family is built, so the check runs.
TEST(SkillClassList, EverySampleSkillResolvesOrIsKnowinglyAbsent) {
    RegisterSkillFrameworkClasses();
    RegisterSkillClasses();
    const auto& registry = engine::ComponentRegistry::Global();
    const std::set<int> ids = SampleActiveSkillIds();
    ASSERT_GT(ids.size(), 1u);
    int checked = 0;
    for (int id : ids) {
        const std::string name = ActiveSkillInfoBG::LogicClassName(id);
        if (FamilyBuilt(FamilyOf(id))) {
            ++checked;
            EXPECT_TRUE(registry.Contains(name)) << name << " has no class though its family is built";
        }
    }
    EXPECT_GT(checked, 0) << "no family of the sample's skills is built: the check checked nothing";
}

// A logic row whose play has no class plays nothing: the use is spent and its callbacks never run, so
// not one of its effects lands.
TEST(SkillClassList, EveryPlayALogicRowNamesHasItsClass) {
    RegisterSkillFrameworkClasses();
    RegisterSkillClasses();
    const auto& registry = engine::ComponentRegistry::Global();
    int rows = 0;
    for (const std::string& name : registry.Names()) {
        const SkillLogicRow* row = skill_logic::RowOf(name);
        if (!row || row->shape == SkillPlayShape::NONE)
            continue;
        ++rows;
        const std::string play = TableSkillInfo::PlayClassName(*row);
        EXPECT_TRUE(registry.Contains(play)) << name << " plays " << play << ", which has no class";
    }
    EXPECT_GT(rows, 500) << "the registered list holds too few logic rows: the check checked almost nothing";
}

// A play on another skill's template finds it only when loading the skill's id fills that template's
// slot; otherwise every use plays on an empty object.
TEST(SkillClassList, EveryBorrowedTemplateIsLoadedWithTheSkillThatPlaysOnIt) {
    RegisterSkillFrameworkClasses();
    RegisterSkillClasses();
    int rows = 0;
    for (const std::string& name : engine::ComponentRegistry::Global().Names()) {
        const SkillLogicRow* row = skill_logic::RowOf(name);
        if (!row || !row->templateId || row->templateId == row->id || row->emptyObject)
            continue;
        if (row->shape == SkillPlayShape::NAMED || row->shape == SkillPlayShape::COMMON)
            continue;
        ++rows;
        const std::vector<std::string> slots = SkillPrefabManagerBG::SlotsOfSkill(row->id);
        const std::string borrowed = "PF_BS_Skill_" + std::to_string(row->templateId);
        EXPECT_NE(std::find(slots.begin(), slots.end(), borrowed), slots.end())
            << name << " plays on " << borrowed << ", which loading skill " << row->id << " leaves empty";
    }
    EXPECT_GT(rows, 20) << "too few rows play on another skill's template: the check checked almost nothing";
}

}  // namespace
