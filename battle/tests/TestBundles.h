// Loaded bundles for the battle tests: a bundle (number, name) holding atlases of one sprite of 64 x 64
// pixels each, or object templates, registered with the asset manager as if downloaded.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "engine/assets/AssetBundle.h"

namespace battle_test {

// The bundle of this manifest, registered with the asset manager as downloaded.
inline void RegisterBundle(int number, const std::string& name, const nlohmann::json& manifest) {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), name, &error);
    ASSERT_TRUE(bundle) << error;
    AssetBundleInfo entry(number, name, 1, 1);
    assets->assetInfoList.push_back(entry);
    assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1, *LoadAssetManager::GetUrl(name)};
}

// One atlas per (atlas, sprite) pair, each with that one sprite.
inline void AddAtlasBundle(int number, const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& atlases) {
    nlohmann::json manifest = {{"name", name}, {"assets", nlohmann::json::object()}};
    for (const auto& [atlas, sprite] : atlases)
        manifest["assets"][atlas] = {
            {"kind", "atlas"},
            {"data",
             {{"name", atlas},
              {"sprites", nlohmann::json::array({{{"name", sprite}, {"width", 64}, {"height", 64}}})}}}};
    RegisterBundle(number, name, manifest);
}

// A bundle of object templates by name, registered as downloaded.
inline void AddTemplateBundle(int number, const std::string& name, const nlohmann::json& templates) {
    nlohmann::json manifest = {{"name", name}, {"assets", nlohmann::json::object()}};
    for (const auto& [templateName, data] : templates.items())
        manifest["assets"][templateName] = {{"kind", "template"}, {"data", data}};
    RegisterBundle(number, name, manifest);
}

inline void AddPortraitBundle(int number, const std::string& name, const std::string& atlas,
                              const std::string& sprite) {
    AddAtlasBundle(number, name, {{atlas, sprite}});
}

}  // namespace battle_test
