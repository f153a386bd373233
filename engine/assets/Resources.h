// Built-in resources of every kind by path with a type check ("Prefab/Start/PF_Loading",
// "Sound/921001"). Object templates go through the current engine's template library (the same cache
// as InstantiateResource); the other kinds are read here.
//
// File mapping: a resource of kind K at path P is the file <folder(K)>/P<suffix(K)>; by default every
// kind's folder is <root>/resources with the suffixes
//     template ".json", atlas ".atlas.json", sprite ".sprite.json", texture ".texture.json",
//     text ".txt", bytes ".bytes", audio clip ".audio.json", skeleton data ".skel.json".
// A kind's owner may move its folder or suffix (SetKindFile) to where its files live.
// The root is the current engine's assets root unless SetRoot chose one. Objects registered in memory
// under a path (Register) come first; audio clips without a file come from the clip-length table. Load<T>
// gives nothing, with a warning, when the path holds an asset of a kind that is not read as T. Paths are
// relative, '/'-separated, without "." or ".." segments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace engine {

class Resources {
  public:
    // An empty root means the current engine's assets root ("assets" without an engine).
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path root();
    static void SetKindFile(AssetKind kind, std::filesystem::path folder, std::string suffix);
    static std::filesystem::path KindFolder(AssetKind kind);
    static std::string KindSuffix(AssetKind kind);

    static bool IsValidPath(std::string_view path);
    // The file a resource of `kind` at `path` would be read from (whether or not it exists).
    static std::optional<std::filesystem::path> FileOf(std::string_view path, AssetKind kind);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return Load(path, typeid(T)).template As<T>();
    }
    static AssetObject Load(std::string_view path, AssetKind kind);
    // The kind stored at `path`, if any (registered objects first, then files in AllAssetKinds order).
    static std::optional<AssetKind> KindAt(std::string_view path);
    // While on, KindAt remembers what it found on disk for every engine of the process, for tools that
    // run many short-lived engines on files that do not change meanwhile (the battle runner). Off by
    // default; turning it off forgets.
    static void ShareFileLookups(bool on);
    // 0 while file lookups are not shared; otherwise a number of its own for each time they are turned
    // on, so that an answer kept by a caller while they were shared can tell it still holds.
    static std::uint64_t SharedLookupsPeriod();
    // True when `file` is a regular file; while file lookups are shared the answer is kept too.
    static bool IsRegularFile(const std::string& file);

    // Makes `object` the resource at `path` (built-in data other modules create in code).
    static void Register(std::string path, AssetObject object);
    // Forgets the read objects and registrations (holders keep theirs).
    static void UnloadAll();
    // Releases every read asset that nothing outside the caches holds any more: the objects read
    // here, the templates read from resource files and the objects the loaded bundles gave out. A
    // later load reads them again; registrations stay. Returns how many were released.
    static int UnloadUnusedAssets();

  private:
    static AssetObject Load(std::string_view path, std::type_index type);
};

// Which of a holder's slots, by their place in its list, found no file while file lookups were shared:
// that answer holds while the sharing lasts, so a holder that loads its list again (as each battle does)
// skips them without making their file names. Outside sharing it keeps nothing.
class MissingWhileShared {
  public:
    // Before a round of loads: forgets what an earlier period found.
    void Begin() {
        const std::uint64_t now = Resources::SharedLookupsPeriod();
        if (now != period_) {
            missing_.clear();
            period_ = now;
        }
    }
    bool Has(std::size_t place) const { return place < missing_.size() && missing_[place]; }
    // After a load of the slot at `place` that found no file.
    void Note(std::size_t place) {
        if (period_ == 0)
            return;
        if (missing_.size() <= place)
            missing_.resize(place + 1);
        missing_[place] = true;
    }

  private:
    std::vector<bool> missing_;
    std::uint64_t period_ = 0;
};

}  // namespace engine
