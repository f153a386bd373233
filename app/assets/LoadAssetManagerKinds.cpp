// Single assets read out of the loaded bundles, synchronously, by bundle entry and asset name.
#include <initializer_list>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SceneAssetView.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/RegisterAssetTypes.h"

void LoadAssetManager::RegisterAssetReaders() {
    if (!engine::AssetTypes::Has(engine::AssetKind::AudioClip)) {
        engine::RegisterAssetTypes();
    }
    if (!engine::AssetTypes::Has(engine::AssetKind::Atlas)) {
        engine::AssetTypes::Register<engine::UIAtlas>(engine::AssetKind::Atlas, [](const engine::AssetSource& source) {
            std::string error;
            auto atlas = engine::UIAtlas::FromJson(source.Json(), &error);
            if (atlas && atlas->name.empty()) {
                atlas->name = source.name;
            }
            return atlas;
        });
    }
}

void LoadAssetManager::Awake() {
    RegisterAssetReaders();
    if (SceneManager* scene = engine::Singleton<SceneManager>::Existing()) {
        AttachAssetsToScene(*this, *scene);
    }
}

std::shared_ptr<engine::UIAtlas> LoadAssetManager::GetUIAtlasFromAssetBundle(const AssetBundleInfo* entry,
                                                                           std::string_view objectName) const {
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
    return GetUIAtlasFromAssetBundle(entry, entry->assetbundle_name + "Atlas");
}

std::shared_ptr<engine::AudioClip> LoadAssetManager::GetSoundFromAssetBundle(const AssetBundleInfo* entry,
                                                                           std::string_view clipName) const {
    auto bundle = GetLoadedBundle(entry);
    if (!bundle || bundle->KindOf(clipName) != engine::AssetKind::AudioClip) {
        return nullptr;
    }
    return bundle->LoadAsset<engine::AudioClip>(clipName);
}

namespace {

std::shared_ptr<const engine::Template> TemplateIn(const std::shared_ptr<engine::AssetBundle>& bundle,
                                                   std::string_view name) {
    if (!bundle || bundle->KindOf(name) != engine::AssetKind::Template) {
        return nullptr;
    }
    return bundle->LoadAsset<engine::Template>(name);
}

}  // namespace

std::shared_ptr<const engine::Template> LoadAssetManager::GetSkillFromAssetBundle(const AssetBundleInfo* entry,
                                                                                  std::string_view objectName) const {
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
    for (const Added& added : {Added{18, "Skill_Add_01"}, Added{38, "Skill_Add_02"}, Added{61, "Skill_Add_03"},
                               Added{62, "Skill_Add_04"}}) {
        if (auto found = TemplateIn(GetLoadedBundle(FindEntry(added.number, added.name)), objectName)) {
            return found;
        }
    }
    return nullptr;
}

std::shared_ptr<const engine::Template> LoadAssetManager::Load_Skill_PF(std::string_view skillId) const {
    return TemplateIn(GetLoadedBundle(FindEntry(kSkillBundleNo, "Skill_PF")), "PF_BS_Skill_" + std::string(skillId));
}

std::shared_ptr<const engine::Template> LoadAssetManager::Load_BgEffect(std::string_view effectName) const {
    return TemplateIn(GetLoadedBundle(FindEntry(68, "bg_effect")), effectName);
}
