/*
 * Keeps bundle bodies as files in one folder, with an index that maps each URL to a version and a
 * file name. The folder is opened on first use and its index read into items_, which answers the
 * queries. Store writes the new body first, then the index, and removes the old copy last, so the
 * index on the disk does not name a file that Store has already deleted. While an IndexHold lives,
 * the index write and the removals wait, with the old copies listed in replaced_.
 */
#include "engine/assets/BundleCache.h"
#include "engine/platform/FileRead.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/BundleName.h"
#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

constexpr const char* kIndexName = "index.json";

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

bool WriteAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
    // Unsynced: a copy that a power cut leaves damaged does not load and is downloaded again, and a
    // damaged index is an empty cache.
    auto status = WriteFileAtomic(path, data, Durability::Replaced);
    if (!status) {
        SetError(error, status.message.empty() ? "cannot write " + path.string() : status.message);
    }
    return status.ok();
}

}  // namespace

BundleCache& BundleCache::Ins() {
    static BundleCache cache;
    return cache;
}

// Const queries open the default folder lazily, hence the cast. SetFolder marks the folder as
// chosen even when it fails, so a failed open is not repeated on each query.
void BundleCache::Open() const {
    if (!chosen_) {
        const_cast<BundleCache*>(this)->SetFolder(DataFolder::Ins().Path() / "bundles");
    }
}

bool BundleCache::ready() const {
    Open();
    return ready_;
}

// Starts over in the new folder and leaves the files of the former one on the disk. holds_ is not
// reset, because live IndexHold objects will still count it down.
void BundleCache::SetFolder(std::filesystem::path folder) {
    chosen_ = true;
    folder_ = std::move(folder);
    items_.clear();
    indexHeld_ = false;
    replaced_.clear();
    ready_ = false;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        Debug::LogError("BundleCache: cannot create " + folder_.string() + ": " + ec.message());
        return;
    }
    ReadIndex();
    ready_ = true;
}

// A missing or damaged index leaves items_ empty, and SetFolder still marks the cache ready.
void BundleCache::ReadIndex() {
    auto text = ReadWholeFile(folder_ / kIndexName);
    if (!text) {
        return;  // a new cache
    }
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
        Debug::LogWarning("BundleCache: damaged index in " + folder_.string() + ", starting empty");
        return;
    }
    for (const auto& row : doc["bundles"]) {
        if (!row.is_object() || !row.contains("url") || !row["url"].is_string() || !row.contains("version") ||
            !row["version"].is_number_integer() || !row.contains("file") || !row["file"].is_string()) {
            Debug::LogWarning("BundleCache: skipped a damaged index row");
            continue;
        }
        auto file = row["file"].get<std::string>();
        std::error_code ec;
        // The name is checked before it is joined to the folder. Dropping rows whose file is gone
        // makes those URLs count as not cached.
        if (!CheckBundleName(file) || !std::filesystem::is_regular_file(folder_ / file, ec)) {
            Debug::LogWarning("BundleCache: index names a missing file \"" + file + "\"");
            continue;
        }
        // If two rows share a URL, the later one wins.
        items_[row["url"].get<std::string>()] = Item{row["version"].get<int>(), file};
    }
}

// Takes the map as an argument so that Store can write a changed copy before adopting it, and
// ClearCache an empty one.
bool BundleCache::WriteIndex(const std::map<std::string, Item, std::less<>>& items,
                             std::string* error) const {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& [url, item] : items) {
        rows.push_back({{"url", url}, {"version", item.version}, {"file", item.file}});
    }
    nlohmann::json doc = {{"bundles", rows}};
    return WriteAtomic(folder_ / kIndexName, doc.dump(1), error);
}

bool BundleCache::IsVersionCached(std::string_view url, int version) const {
    Open();
    auto it = items_.find(url);
    // The version must match exactly: with 3 cached, asking for 4 or for 2 gives false.
    return ready_ && it != items_.end() && it->second.version == version;
}

std::optional<int> BundleCache::CachedVersion(std::string_view url) const {
    Open();
    auto it = items_.find(url);
    if (!ready_ || it == items_.end()) {
        return std::nullopt;
    }
    return it->second.version;
}

std::optional<std::filesystem::path> BundleCache::CachedFile(std::string_view url, int version) const {
    if (!IsVersionCached(url, version)) {
        return std::nullopt;
    }
    // The lookup cannot miss, as IsVersionCached has just found this URL.
    return folder_ / items_.find(url)->second.file;
}

bool BundleCache::Store(std::string_view url, int version, std::string_view name, std::string_view body,
                        std::string* error) {
    if (!ready()) {
        SetError(error, "bundle cache has no folder");
        return false;
    }
    // The name becomes part of a file name below, so it is checked before any path is built.
    auto check = ValidateBundleName(name);
    if (!check) {
        SetError(error, check.error);
        return false;
    }
    // A file name no other URL's entry uses: "<name>.v<version>", then "<name>.v<version>.2", ...
    std::string base = std::string(name) + ".v" + std::to_string(version);
    std::string file = base;
    // The URL's own current file counts as taken too, so a live copy is not overwritten. Storing
    // "Unit" version 3 three times for one URL uses "Unit.v3", "Unit.v3.2", then "Unit.v3" again;
    // during a hold the third is "Unit.v3.3", since the first still waits for removal.
    for (int n = 2;; ++n) {
        bool taken = false;
        for (const auto& [otherUrl, item] : items_) {
            taken = taken || item.file == file;
        }
        // A copy replaced during a hold goes at its end.
        taken = taken || std::find(replaced_.begin(), replaced_.end(), file) != replaced_.end();
        if (!taken) {
            break;
        }
        file = base + "." + std::to_string(n);
    }
    if (!WriteAtomic(folder_ / file, body, error)) {
        return false;
    }
    // The change is made on a copy, so a failed index write leaves items_ as it was.
    auto items = items_;
    std::optional<std::string> old;
    if (auto it = items.find(url); it != items.end()) {
        old = it->second.file;
    }
    items[std::string(url)] = Item{version, file};
    // Queries see the new copy at once. The old file has to stay, because the index on the disk
    // may still name it.
    if (holds_ > 0) {
        items_ = std::move(items);
        indexHeld_ = true;
        if (old && *old != file) {
            replaced_.push_back(*old);
        }
        return true;
    }
    // On failure the new file goes, as no index names it, and the old copy remains in use.
    if (!WriteIndex(items, error)) {
        std::error_code ignored;
        std::filesystem::remove(folder_ / file, ignored);
        return false;
    }
    items_ = std::move(items);
    if (old && *old != file) {
        std::error_code ignored;
        std::filesystem::remove(folder_ / *old, ignored);
    }
    return true;
}

bool BundleCache::ClearCache() {
    if (!ready()) {
        return false;
    }
    std::string error;
    // The empty index goes first: if it cannot be written, no file is removed and the cache stays
    // as it was.
    if (!WriteIndex({}, &error)) {
        Debug::LogError("BundleCache: " + error);
        return false;
    }
    for (const auto& [url, item] : items_) {
        std::error_code ignored;
        std::filesystem::remove(folder_ / item.file, ignored);
    }
    items_.clear();
    // The index just written is current, so a live hold has nothing to write unless another Store
    // follows.
    indexHeld_ = false;
    RemoveReplaced();
    return true;
}

BundleCache::IndexHold::IndexHold() {
    ++BundleCache::Ins().holds_;
}

BundleCache::IndexHold::~IndexHold() {
    BundleCache& cache = BundleCache::Ins();
    // Holds may overlap: with two alive the count goes 2, 1, 0 and the index is written once, at
    // 0.
    if (--cache.holds_ == 0) {
        cache.WriteHeldIndex();
    }
}

void BundleCache::WriteHeldIndex() {
    if (!indexHeld_) {
        return;
    }
    // Cleared before the write, so a failed write is not tried again until a later Store under a
    // hold sets it.
    indexHeld_ = false;
    std::string error;
    if (!WriteIndex(items_, &error)) {
        // The index on the disk still names the old copies, which stay; the new ones are fetched again
        // at the next start.
        Debug::LogError("BundleCache: " + error);
        replaced_.clear();
        return;
    }
    RemoveReplaced();
}

// Call this only once the index on the disk no longer names these files. One that cannot be
// removed is left behind and forgotten.
void BundleCache::RemoveReplaced() {
    for (const std::string& file : replaced_) {
        std::error_code ignored;
        std::filesystem::remove(folder_ / file, ignored);
    }
    replaced_.clear();
}

}  // namespace engine
