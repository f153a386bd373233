/*
 * Turns a manifest into a table of entries and reads the assets on demand through the readers
 * registered with AssetTypes. LoadFromFile, LoadFromMemory and IsValidManifest all go through
 * Parse, but only the first two add the result to the process-wide list behind Loaded(). Both load
 * calls find an entry, check its type or kind and hand it to Read, which keeps the object in the
 * entry so that later loads share it. Unload stops loading through the bundle and takes it off the
 * list.
 */
#include "engine/assets/AssetBundle.h"
#include "engine/platform/FileRead.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/BundleName.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// The list shares ownership, so a bundle that no caller keeps stays alive until Unload erases it
// from here.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::shared_ptr<AssetBundle>> bundles;
    return bundles;
}

// A file an entry names must stay inside its bundle folder: plain names joined by '/'.
bool PlainRelativePath(std::string_view file) {
    if (file.empty()) {
        return false;
    }
    std::size_t start = 0;
    // `<=` gives a trailing slash its last, empty segment: "a/" has size 2, so "a" is checked
    // first and then "" at start 2.
    while (start <= file.size()) {
        auto slash = file.find('/', start);
        auto segment =
            file.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!CheckBundleName(segment)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

}  // namespace

// All or nothing: one bad entry rejects the whole manifest. The caller decides whether the result
// joins the loaded bundles.
std::shared_ptr<AssetBundle> AssetBundle::Parse(const nlohmann::json& manifest, std::string name,
                                                std::filesystem::path folder, std::string* error) {
    if (!manifest.is_object() || !manifest.contains("assets") || !manifest["assets"].is_object()) {
        SetError(error, "bundle \"" + name + "\": manifest has no \"assets\" object");
        return nullptr;
    }
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    // `name` is moved from here, so the messages below read bundle->name_.
    bundle->name_ = std::move(name);
    bundle->folder_ = std::move(folder);
    for (const auto& [asset, value] : manifest["assets"].items()) {
        if (!value.is_object() || !value.contains("kind") || !value["kind"].is_string()) {
            SetError(error, "bundle \"" + bundle->name_ + "\": asset \"" + asset + "\" has no kind");
            return nullptr;
        }
        // Only the name table is consulted. Whether the kind has a reader shows when the asset is
        // loaded.
        auto kind = ParseAssetKind(value["kind"].get<std::string>());
        if (!kind) {
            SetError(error, "bundle \"" + bundle->name_ + "\": asset \"" + asset + "\" has unknown kind \"" +
                                value["kind"].get<std::string>() + "\"");
            return nullptr;
        }
        Entry entry;
        entry.kind = *kind;
        entry.json = value;
        // Only the form of the path is checked here; a file that does not exist is noticed in
        // Read.
        if (value.contains("file")) {
            if (!value["file"].is_string() || !PlainRelativePath(value["file"].get<std::string>())) {
                SetError(error, "bundle \"" + bundle->name_ + "\": asset \"" + asset + "\" names a bad file");
                return nullptr;
            }
            entry.file = value["file"].get<std::string>();
        }
        bundle->entries_.emplace(asset, std::move(entry));
    }
    return bundle;
}

bool AssetBundle::IsValidManifest(std::string_view text, std::string* error) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        SetError(error, "bundle is not JSON");
        return false;
    }
    return Parse(doc, "download", {}, error) != nullptr;
}

// Passes no folder, so an entry that names a "file" parses but fails to load. Loading the same
// name twice lists two bundles.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string_view text, std::string name,
                                                         std::string* error) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        SetError(error, "bundle \"" + name + "\" is not JSON");
        return nullptr;
    }
    auto bundle = Parse(doc, std::move(name), {}, error);
    if (bundle) {
        Loaded().push_back(bundle);
    }
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path, std::string* error,
                                                       std::string name) {
    // With an error code, a missing path counts as "not a folder" instead of throwing, and the
    // read below reports it.
    std::error_code ec;
    bool folder = std::filesystem::is_directory(path, ec);
    // The extension stays in the default name: "packs/unit.json" becomes "unit.json".
    if (name.empty()) {
        name = path.filename().string();
    }
    std::string text;
    auto manifestPath = folder ? path / kManifestName : path;
    if (!ReadWholeFile(manifestPath, text)) {
        SetError(error, "cannot read bundle " + manifestPath.string());
        return nullptr;
    }
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        SetError(error, "bundle " + manifestPath.string() + " is not JSON");
        return nullptr;
    }
    auto bundle = Parse(doc, std::move(name), folder ? path : std::filesystem::path(), error);
    if (bundle) {
        Loaded().push_back(bundle);
    }
    return bundle;
}

// Returns a copy, so a caller may load or unload bundles while walking it.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    return Loaded();
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Unload erases from Loaded(), so the loop needs its own copy, which also keeps each bundle
    // alive through its call.
    auto all = Loaded();
    for (auto& bundle : all) {
        bundle->Unload(unloadAllObjects);
    }
}

void AssetBundle::Unload(bool unloadAllObjects) {
    loaded_ = false;
    // Without this the entries go on holding their objects for as long as the bundle itself lives.
    if (unloadAllObjects) {
        for (auto& [asset, entry] : entries_) {
            entry.object = {};
        }
    }
    // Must stay last: the list may hold the final reference, and erasing it then destroys this
    // bundle.
    std::erase_if(Loaded(), [this](const std::shared_ptr<AssetBundle>& b) { return b.get() == this; });
}

int AssetBundle::ReleaseUnused() {
    int released = 0;
    for (auto& [asset, entry] : entries_) {
        // A count of 1 is the entry's own reference. An object that one caller still holds counts
        // 2 and stays.
        if (entry.object && entry.object.object.use_count() == 1) {
            entry.object = {};
            ++released;
        }
    }
    return released;
}

// The map's transparent comparator lets a string_view be looked up without building a std::string.
bool AssetBundle::Contains(std::string_view asset) const {
    return entries_.find(asset) != entries_.end();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& [asset, entry] : entries_) {
        names.push_back(asset);
    }
    return names;
}

std::optional<AssetKind> AssetBundle::KindOf(std::string_view asset) const {
    auto it = entries_.find(asset);
    if (it == entries_.end()) {
        return std::nullopt;
    }
    return it->second.kind;
}

// Failures are not remembered: the entry stays empty, so the next load tries again.
AssetObject AssetBundle::Read(const std::string& asset, Entry& entry) {
    if (entry.object) {
        return entry.object;
    }
    AssetSource source;
    source.name = asset;
    source.kind = entry.kind;
    source.entry = entry.json;
    if (!entry.file.empty()) {
        std::string content;
        // The empty folder is tested first, as the entry's file would otherwise be looked up
        // relative to the working folder.
        if (folder_.empty() || !ReadWholeFile(folder_ / entry.file, content)) {
            Debug::LogError("AssetBundle " + name_ + ": cannot read file \"" + entry.file + "\" of \"" +
                            asset + "\"");
            return {};
        }
        source.fileContent = std::move(content);
    }
    entry.object = AssetTypes::Read(source);
    return entry.object;
}

AssetObject AssetBundle::Load(std::string_view asset, std::type_index type) {
    if (!loaded_) {
        Debug::LogWarning("AssetBundle " + name_ + ": load of \"" + std::string(asset) + "\" after unload");
        return {};
    }
    auto it = entries_.find(asset);
    if (it == entries_.end()) {
        return {};
    }
    // A kind without a reader has the type void, so it is refused here as a mismatch.
    if (AssetTypes::TypeOf(it->second.kind) != type) {
        Debug::LogWarning("AssetBundle " + name_ + ": \"" + std::string(asset) + "\" is a " +
                          std::string(AssetKindName(it->second.kind)) + ", not the type asked for");
        return {};
    }
    return Read(it->first, it->second);
}

// Selects by stored kind alone, so the C++ type is left for the caller to check through As(). A
// miss is silent.
AssetObject AssetBundle::LoadAsset(std::string_view asset, AssetKind kind) {
    if (!loaded_) {
        return {};
    }
    auto it = entries_.find(asset);
    if (it == entries_.end() || it->second.kind != kind) {
        return {};
    }
    return Read(it->first, it->second);
}

}  // namespace engine
