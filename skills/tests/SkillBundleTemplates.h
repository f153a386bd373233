// SkillBundleTemplates: the skill bundle's templates put into the template registry's slots for one
// test, and the slots given back as they were when it ends (the registry outlives the test).
#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/skills/SkillPrefabManagerBG.h"
#include "engine/core/Template.h"

namespace skilltest {

class SkillBundleTemplates {
public:
    SkillBundleTemplates() {
        const std::string file = std::string(CLIENT_SOURCE_DIR) + "/devserver/content/AssetBundle/AOS/Skill_PF.bundle";
        std::ifstream in(file);
        const nlohmann::json bundle = nlohmann::json::parse(in);
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        for (const auto& [name, asset] : bundle.at("assets").items())
            if (SkillPrefabManagerBG::Slot* slot = prefabs->SlotByName(name)) {
                before_.emplace_back(slot, *slot);
                *slot = engine::Template::Parse(asset.at("data"), name, file);
            }
    }
    ~SkillBundleTemplates() {
        for (auto& [slot, held] : before_) *slot = held;
    }
    SkillBundleTemplates(const SkillBundleTemplates&) = delete;
    SkillBundleTemplates& operator=(const SkillBundleTemplates&) = delete;

    // The bundle's template of that name, as the client loads it; null when the bundle holds none.
    static std::shared_ptr<const engine::Template> Named(const std::string& name) {
        static const nlohmann::json bundle = [] {
            std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/devserver/content/AssetBundle/AOS/Skill_PF.bundle");
            return nlohmann::json::parse(in);
        }();
        if (!bundle.at("assets").contains(name)) return nullptr;
        return engine::Template::Parse(bundle["assets"][name]["data"], name, "Skill_PF.bundle");
    }

    // How many active objects of that name (or copies of them) stand under `root`.
    static int ActiveNamed(engine::Transform* root, std::string_view name) {
        int n = 0;
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* g = root->GetChild(i)->gameObject();
            if (g->activeInHierarchy() && (g->name() == name || g->name() == std::string(name) + "(Clone)")) ++n;
            n += ActiveNamed(g->transform(), name);
        }
        return n;
    }

private:
    std::vector<std::pair<SkillPrefabManagerBG::Slot*, SkillPrefabManagerBG::Slot>> before_;
};

}  // namespace skilltest
