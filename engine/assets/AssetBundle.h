// Asset bundles: named groups of assets with a version, read from a manifest.
//
// Format. A bundle is either
//  - one JSON file (what the content server serves and the cache keeps), or
//  - a folder holding "bundle.json" beside the files its entries name (for bundles kept on disk).
// The manifest is an object whose "assets" member maps asset names to entries:
//     {"name": "Unit",
//      "assets": {
//        "111010":            {"kind": "texture", "width": 512, "height": 256},
//        "111010.atlas.txt":  {"kind": "text", "text": "..."},
//        "111010.skel.bytes": {"kind": "bytes", "file": "111010.skel.bytes"},
//        "PF_BS_Skill_261018":{"kind": "template", "data": {...}},
//        "921001":            {"kind": "audio", "length": 2.5}}}
// "kind" is one of AssetKindName(); the data is the entry's "data" (JSON kinds), "text" (text and
// bytes), the named "file" (folder bundles only; a plain relative path, checked like a bundle name per
// segment) or, for small records, the entry itself.
//
// Assets are read on first load through the kind's registered reader and kept, so two loads of one
// name give the same object until Unload. A bundle that cannot be read loads nothing and says why.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetKind.h"

namespace engine {

class AssetBundle {
  public:
    static constexpr const char* kManifestName = "bundle.json";

    // Reads a bundle file or folder; nullptr and `error` when it cannot be read. The bundle is added
    // to the loaded bundles (GetAllLoadedAssetBundles) under `name` (the file or folder name when
    // empty).
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path, std::string* error,
                                                     std::string name = {});
    // Reads a single-file bundle from its text (a download).
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string_view text, std::string name,
                                                       std::string* error);
    // Checks that `text` is a readable single-file manifest without keeping anything.
    static bool IsValidManifest(std::string_view text, std::string* error);

    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    // The first loaded bundle (in load order) holding `asset` as type T: lookups by name when the
    // caller does not know the bundle.
    template <class T>
    static std::shared_ptr<T> FindLoaded(std::string_view asset) {
        for (const auto& bundle : GetAllLoadedAssetBundles()) {
            if (bundle->Contains(asset)) {
                if (auto found = bundle->template LoadAsset<T>(asset)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    const std::string& name() const { return name_; }
    bool loaded() const { return loaded_; }
    bool Contains(std::string_view asset) const;
    std::vector<std::string> GetAllAssetNames() const;
    // The stored kind of an asset, if the bundle has it.
    std::optional<AssetKind> KindOf(std::string_view asset) const;

    // The asset as type T: nothing (and a warning) when the bundle lacks it or stores it as a kind
    // that is not read as T; nothing after Unload.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view asset) {
        return Load(asset, typeid(T)).template As<T>();
    }
    // The asset if it is stored as `kind`.
    AssetObject LoadAsset(std::string_view asset, AssetKind kind);

    // Drops the bundle from the loaded bundles. With unloadAllObjects the objects it gave out are
    // released by the bundle too (holders keep theirs alive; the bundle never hands them out again).
    void Unload(bool unloadAllObjects);
    // Forgets the objects given out that nobody else holds; a later load reads them again. Returns
    // how many.
    int ReleaseUnused();

  private:
    struct Entry {
        AssetKind kind = AssetKind::Text;
        nlohmann::json json;
        std::string file;  // relative file in a folder bundle
        AssetObject object;
    };
    static std::shared_ptr<AssetBundle> Parse(const nlohmann::json& manifest, std::string name,
                                              std::filesystem::path folder, std::string* error);
    AssetObject Load(std::string_view asset, std::type_index type);
    AssetObject Read(const std::string& asset, Entry& entry);

    std::string name_;
    std::filesystem::path folder_;  // empty for single-file bundles
    std::map<std::string, Entry, std::less<>> entries_;
    bool loaded_ = true;
};

}  // namespace engine
