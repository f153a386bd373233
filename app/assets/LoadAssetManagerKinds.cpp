// Single assets read out of the loaded bundles, synchronously, by bundle entry and asset name.
#include <initializer_list>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SceneAssetView.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/RegisterAssetTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Serialize.h"
#include "engine/core/Singleton.h"

// One kind is probed for each group, so a repeated call does not register a group again. The atlas
// reader is tested apart because RegisterAssetTypes may be done already while the atlas kind is
// still unknown.
void LoadAssetManager::RegisterAssetReaders() {
    if (!engine::AssetTypes::Has(engine::AssetKind::AudioClip)) {
        engine::RegisterAssetTypes();
    }
    if (!engine::AssetTypes::Has(engine::AssetKind::Atlas)) {
        engine::AssetTypes::Register<engine::UIAtlas>(
            engine::AssetKind::Atlas, [](const engine::AssetSource& source) {
                std::string error;
                // A failed parse passes on as a null atlas; the error text is not reported.
                auto atlas = engine::UIAtlas::FromJson(source.Json(), &error);
                // An atlas whose JSON gives no name takes the name of its asset.
                if (atlas && atlas->name.empty()) {
                    atlas->name = source.name;
                }
                return atlas;
            });
    }
}

// The readers come first, so the asset kinds are known before the scene's hooks can start a load.
// The scene is attached only if its manager already exists at this point.
void LoadAssetManager::Awake() {
    RegisterAssetReaders();
    if (SceneManager* scene = engine::Singleton<SceneManager>::Existing()) {
        AttachAssetsToScene(*this, *scene);
    }
}

// The kind is compared before loading, so a name listed as something other than an atlas gives
// null.
std::shared_ptr<engine::UIAtlas> LoadAssetManager::GetUIAtlasFromAssetBundle(
    const AssetBundleInfo* entry, std::string_view objectName) const {
    auto bundle = GetLoadedBundle(entry);
    if (!bundle || bundle->KindOf(objectName) != engine::AssetKind::Atlas) {
        return nullptr;
    }
    return bundle->LoadAsset<engine::UIAtlas>(objectName);
}

std::shared_ptr<engine::UIAtlas> LoadAssetManager::GetUIAtlas(const AssetBundleInfo* entry) const {
    if (!entry) {
        return nullptr;
    }
    // The atlas is named after its bundle: an entry with the bundle name "Shop" asks for
    // "ShopAtlas".
    return GetUIAtlasFromAssetBundle(entry, entry->assetbundle_name + "Atlas");
}

std::shared_ptr<engine::AudioClip> LoadAssetManager::GetSoundFromAssetBundle(
    const AssetBundleInfo* entry, std::string_view clipName) const {
    auto bundle = GetLoadedBundle(entry);
    if (!bundle || bundle->KindOf(clipName) != engine::AssetKind::AudioClip) {
        return nullptr;
    }
    return bundle->LoadAsset<engine::AudioClip>(clipName);
}

namespace {

// Accepts a null bundle, which lets callers pass the result of GetLoadedBundle straight in.
std::shared_ptr<const engine::Template> TemplateIn(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                   std::string_view name) {
    if (!bundle || bundle->KindOf(name) != engine::AssetKind::Template) {
        return nullptr;
    }
    return bundle->LoadAsset<engine::Template>(name);
}

}  // namespace

// Looks in the given entry's bundle first, then in the additional skill bundles. The given bundle
// must be loaded: without it the answer is null and the additional ones are not searched.
std::shared_ptr<const engine::Template> LoadAssetManager::GetSkillFromAssetBundle(
    const AssetBundleInfo* entry, std::string_view objectName) const {
    auto bundle = GetLoadedBundle(entry);
    if (!bundle) {
        return nullptr;
    }
    if (auto found = TemplateIn(bundle, objectName)) {
        return found;
    }
    struct Added {
        int number;
        const char* name;
    };
    // Tried in this order and the first hit wins, so a name present in both 18 and 38 comes from
    // 18. One that is not loaded is simply passed over.
    for (const Added& added : {Added{18, "Skill_Add_01"}, Added{38, "Skill_Add_02"},
                               Added{61, "Skill_Add_03"}, Added{62, "Skill_Add_04"}}) {
        if (auto found = TemplateIn(GetLoadedBundle(FindEntry(added.number, added.name)), objectName)) {
            return found;
        }
    }
    return nullptr;
}

namespace {

// A template node back in the template file form, so a changed copy can be parsed as a template.
nlohmann::json NodeToJson(const engine::TemplateNode& node) {
    // The copy is parsed from this JSON alone, so a node property that is not written here is lost
    // in the copy.
    nlohmann::json j = {
        {"name", node.name}, {"active", node.active}, {"layer", node.layer}, {"tag", node.tag}};
    engine::to_json(j["position"], node.position);
    engine::to_json(j["rotation"], node.rotation);
    engine::to_json(j["scale"], node.scale);
    nlohmann::json components = nlohmann::json::array();
    for (const engine::ComponentSpec& spec : node.components) {
        components.push_back({{"class", spec.className}, {"enabled", spec.enabled}, {"fields", spec.fields}});
    }
    j["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    // Recurses through the whole subtree, keeping the order of the children.
    for (const engine::TemplateNode& child : node.children)
        children.push_back(NodeToJson(child));
    j["children"] = std::move(children);
    return j;
}

// Parse reports bad input by throwing. The exception ends here as a log line and a null, so one
// unreadable template does not unwind into the code that asked for it.
std::shared_ptr<const engine::Template> ParseNode(const nlohmann::json& json, const std::string& name,
                                                  const std::string& file) {
    try {
        return engine::Template::Parse(json, name, file);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("LoadAssetManager: ") + e.what());
        return nullptr;
    }
}

}  // namespace

// Returns a copy of the named template whose root carries SkillShaderReLoad with isShaderSet true.
// Copies are kept per bundle and name, so repeated calls share one template; the bundle's own
// template is left unchanged.
std::shared_ptr<const engine::Template> LoadAssetManager::WithShadersFixed(
    const std::shared_ptr<engine::AssetBundle>& bundle, const std::string& name) const {
    // Asked for every effect a battle loads: the bundle's address and the name pick the candidate, and
    // only that one's bundle is made sure of (another bundle may have come to the same address since).
    for (auto it = fixedTemplates_.begin(); it != fixedTemplates_.end(); ++it) {
        if (it->at != bundle.get() || it->name != name)
            continue;
        // An expired reference locks to null and cannot equal the live bundle, so an entry left by
        // an earlier bundle at this address is not returned.
        if (it->bundle.lock() == bundle)
            return it->fixed;
        // Erasing invalidates the iterator, so the loop must end right here; the fixed template is
        // then built anew below.
        fixedTemplates_.erase(it);
        break;
    }
    // Runs only when no kept copy was returned, and drops the copies of bundles that are gone or
    // unloaded, which would otherwise stay in memory.
    std::erase_if(fixedTemplates_, [](const FixedTemplate& f) {
        auto held = f.bundle.lock();
        return !held || !held->loaded();
    });
    auto source = TemplateIn(bundle, name);
    if (!source)
        return nullptr;
    // Templates are data here: the pass has no material of the template to rebind, so the fix is the
    // reload component marked done, which its copies carry.
    nlohmann::json json = NodeToJson(source->root());
    bool found = false;
    // Only the components of the root are examined; one sitting on a child does not count as
    // found.
    for (auto& component : json["components"]) {
        if (component["class"] == "SkillShaderReLoad") {
            component["fields"]["isShaderSet"] = true;
            found = true;
        }
    }
    if (!found) {
        json["components"].push_back({{"class", "SkillShaderReLoad"}, {"fields", {{"isShaderSet", true}}}});
    }
    // A failed parse is not remembered, so the next call for the same name tries again and logs
    // again.
    auto fixed = ParseNode(json, source->name(), source->file());
    if (!fixed)
        return nullptr;
    fixedTemplates_.push_back({bundle, bundle.get(), name, fixed});
    return fixed;
}

// Skill "1001" is looked up as "PF_BS_Skill_1001". Once the skill bundle is loaded it alone
// answers, even if it lacks the name; the built-in set is used only before that.
std::shared_ptr<const engine::Template> LoadAssetManager::Load_Skill_PF(std::string_view skillId) const {
    const std::string name = "PF_BS_Skill_" + std::string(skillId);
    if (auto bundle = GetLoadedBundle(FindEntry(kSkillBundleNo, "Skill_PF"))) {
        return WithShadersFixed(bundle, name);
    }
    // Before the skill bundle arrives (the prologue battle) the built-in set stands in, as it is.
    PrefabManager* registry = PrefabManager::Ins();
    PrefabRef set = registry ? registry->prologueSkillSet : nullptr;
    if (!set)
        return nullptr;
    if (auto it = prologueSkills_.find(name); it != prologueSkills_.end()) {
        // The kept skill counts only while the registry still holds the set it was cut from; after
        // a change of set the entry is dropped and the skill is parsed again.
        if (it->second.set.lock() == set)
            return it->second.skill;
        prologueSkills_.erase(it);
    }
    // Each skill is a direct child of the set's root, so deeper nodes are not searched. The child
    // is turned into JSON and parsed to become a template of its own.
    for (const engine::TemplateNode& child : set->root().children) {
        if (child.name != name)
            continue;
        auto skill = ParseNode(NodeToJson(child), name, set->file());
        // Only successes are kept; after a failure the next request parses the child again.
        if (skill)
            prologueSkills_[name] = {set, skill};
        return skill;
    }
    return nullptr;
}

std::shared_ptr<const engine::Template> LoadAssetManager::Load_BgEffect(std::string_view effectName) const {
    auto bundle = GetLoadedBundle(FindEntry(68, "bg_effect"));
    return bundle ? WithShadersFixed(bundle, std::string(effectName)) : nullptr;
}
