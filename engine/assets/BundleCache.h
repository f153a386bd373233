// The bundle download cache in the data folder: one copy per bundle URL, at one version.
//
// Layout: <folder>/index.json lists {url, version, file} for each cached bundle; the bundle itself is
// <folder>/<file>, a single-file manifest as the content server served it. File names are built from
// the bundle name (checked by ValidateBundleName) and the version, never from the URL.
// Replacing a version writes the new file beside the old, then the index, each by write-to-temporary
// and rename, and only then removes the old file: a failure at any step leaves the old copy in use.
// A damaged index means an empty cache and a warning. Neither is synced to the disk: a copy that a power
// cut damages does not load and is downloaded again.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // While one is held, Store writes each bundle's file and leaves the index, and the removal of the
    // copies the new ones replace, to the end of the last hold: a pass of downloads writes the index
    // once. Until then the index on the disk is the one from before the pass, whose files are all
    // still there.
    class IndexHold {
      public:
        IndexHold();
        ~IndexHold();
        IndexHold(const IndexHold&) = delete;
        IndexHold& operator=(const IndexHold&) = delete;
    };

  private:
    struct Item {
        int version = 0;
        std::string file;
    };
    bool WriteIndex(const std::map<std::string, Item, std::less<>>& items, std::string* error) const;
    // The end of the last hold: the index as Store left it, then the replaced copies removed.
    void WriteHeldIndex();
    void RemoveReplaced();
    void ReadIndex();
    void Open() const;  // the default folder on first use

    std::filesystem::path folder_;
    bool ready_ = false;
    bool chosen_ = false;
    std::map<std::string, Item, std::less<>> items_;
    int holds_ = 0;
    bool indexHeld_ = false;             // Store changed the index during a hold
    std::vector<std::string> replaced_;  // files of the copies replaced during a hold
};

}  // namespace engine
