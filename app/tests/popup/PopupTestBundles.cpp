/*
 * Builds a bundle in memory from a JSON manifest and enters it in LoadAssetManager's own tables as
 * one already loaded, so that a test needs no bundle file.
 */
#include "app/tests/popup/PopupTestBundles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"

namespace popup_test {

bool AddAtlasBundle(int number, const std::string& name, const std::string& atlas,
                    const std::vector<std::string>& sprites) {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    if (!assets)
        return false;
    nlohmann::json spriteRows = nlohmann::json::array();
    for (const std::string& sprite : sprites)
        spriteRows.push_back({{"name", sprite}, {"width", 64}, {"height", 48}});
    nlohmann::json manifest = {{"name", name}, {"assets", nlohmann::json::object()}};
    manifest["assets"][atlas] = {{"kind", "atlas"}, {"data", {{"name", atlas}, {"sprites", spriteRows}}}};
    std::string error;
    auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), name, &error);
    EXPECT_TRUE(bundle) << error;
    if (!bundle)
        return false;
    AssetBundleInfo entry(number, name, 1, 1);
    auto key = LoadAssetManager::KeyOf(entry);
    auto url = LoadAssetManager::GetUrl(name);
    if (!key || !url)
        return false;
    // The key and the url are both known by now, so an early return leaves neither table changed.
    // The list entry and the loaded record must go in together, since both describe the same
    // bundle.
    assets->assetInfoList.push_back(entry);
    assets->loadedBundles[*key] = {bundle, 1, *url};
    return true;
}

}  // namespace popup_test
