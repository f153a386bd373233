// The bundle download cache in the data folder: one copy per bundle URL, at one version.
//
// Layout: <folder>/index.json lists {url, version, file} for each cached bundle; the bundle itself is
// <folder>/<file>, a single-file manifest as the content server served it. File names are built from
// the bundle name (checked by ValidateBundleName) and the version, never from the URL.
// Replacing a version writes the new file beside the old, then the index, each by write-to-temporary
// and rename, and only then removes the old file: a failure at any step leaves the old copy in use.
// A damaged index means an empty cache and a warning.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BundleCache {
  public:
    static BundleCache& Ins();

    // Points the cache at `folder` (created when missing) and reads its index. Without a call the
    // cache lives in "bundles" of the data folder (DataFolder::Ins()), opened on first use.
    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }
    // The cache answers once its folder is known and its index read.
    bool ready() const;

    bool IsVersionCached(std::string_view url, int version) const;
    // The version held for `url`, if any.
    std::optional<int> CachedVersion(std::string_view url) const;
    // The file of `url` at `version`, if held.
    std::optional<std::filesystem::path> CachedFile(std::string_view url, int version) const;

    // Keeps `body` as the copy of `url` at `version`, replacing any other version. `name` is the
    // bundle name, refused (false, `error`) unless it is a plain file name.
    bool Store(std::string_view url, int version, std::string_view name, std::string_view body,
               std::string* error);
    // Removes every cached bundle.
    bool ClearCache();

  private:
    struct Item {
        int version = 0;
        std::string file;
    };
    bool WriteIndex(const std::map<std::string, Item, std::less<>>& items, std::string* error) const;
    void ReadIndex();
    void Open() const;  // the default folder on first use

    std::filesystem::path folder_;
    bool ready_ = false;
    bool chosen_ = false;
    std::map<std::string, Item, std::less<>> items_;
};

}  // namespace engine
