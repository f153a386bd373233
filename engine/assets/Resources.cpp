/*
 * Finds assets by path and kind, reads them and keeps them for later calls. Load asks the
 * registered objects first, then those already loaded, then the engine's template library or the
 * file that FileOf names. All of it works on the one State behind S(), which takes no lock. While
 * ShareFileLookups is on, answers about the disk are remembered as well, and they are dropped when
 * it is turned off.
 */
#include "engine/assets/Resources.h"
#include "engine/platform/FileRead.h"

#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/SharedTemplateLookups.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/media/AudioClip.h"

namespace engine {
namespace {

struct KindFile {
    std::optional<std::filesystem::path> folder;  // default: <root>/resources
    std::string suffix;
};

struct State {
    // Empty until SetRoot. That also decides whether templates come from the engine's library or
    // from files here.
    std::filesystem::path root;
    std::map<AssetKind, KindFile> files = {
        {AssetKind::Template, {std::nullopt, ".json"}},
        {AssetKind::Atlas, {std::nullopt, ".atlas.json"}},
        {AssetKind::Sprite, {std::nullopt, ".sprite.json"}},
        {AssetKind::Texture, {std::nullopt, ".texture.json"}},
        {AssetKind::Text, {std::nullopt, ".txt"}},
        {AssetKind::Bytes, {std::nullopt, ".bytes"}},
        {AssetKind::AudioClip, {std::nullopt, ".audio.json"}},
        {AssetKind::SkeletonData, {std::nullopt, ".skel.json"}},
    };
    // Keyed by kind too, since one path can have a file for each kind.
    std::map<std::pair<std::string, AssetKind>, AssetObject> loaded;
    // Keyed by path alone: a registered object hides the files of every kind at its path.
    std::map<std::string, AssetObject, std::less<>> registered;
    bool shareLookups = false;
    std::uint64_t sharedPeriod = 0;  // the current one while shared, the last one otherwise
    std::map<std::string, std::optional<AssetKind>, std::less<>> kindOnDisk;  // by root and path
    std::unordered_map<std::string, bool> regularFiles;                       // by file name
    std::unordered_map<std::string, std::shared_ptr<const Template>> templatesByFile;
};

State& S() {
    static State state;
    return state;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload makes a missing or unreachable file a plain false instead of an
    // exception.
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    S().root = std::move(root);
}

std::filesystem::path Resources::root() {
    if (!S().root.empty()) {
        return S().root;
    }
    if (Engine* engine = Engine::Current()) {
        return engine->assetsRoot();
    }
    return "assets";
}

void Resources::SetKindFile(AssetKind kind, std::filesystem::path folder, std::string suffix) {
    S().files[kind] = KindFile{std::move(folder), std::move(suffix)};
}

std::filesystem::path Resources::KindFolder(AssetKind kind) {
    // A kind without an entry gets an empty one here: the default folder and no suffix.
    const auto& file = S().files[kind];
    return file.folder ? *file.folder : root() / "resources";
}

std::string Resources::KindSuffix(AssetKind kind) {
    return S().files[kind].suffix;
}

bool Resources::IsValidPath(std::string_view path) {
    return IsSafeAssetPath(path);
}

std::optional<std::filesystem::path> Resources::FileOf(std::string_view path, AssetKind kind) {
    if (!IsValidPath(path)) {
        return std::nullopt;
    }
    return KindFolder(kind) / (std::string(path) + KindSuffix(kind));
}

// Registered objects win over files. When a path has files of several kinds, the first in
// AllAssetKinds order is the answer, and Load by type relies on it.
std::optional<AssetKind> Resources::KindAt(std::string_view path) {
    if (auto it = S().registered.find(path); it != S().registered.end()) {
        return it->second.kind;
    }
    std::string key;
    if (S().shareLookups) {
        // The root is part of the key, so an answer found under one root is not used after SetRoot
        // names another.
        key = root().string() + '\n' + std::string(path);
        if (auto it = S().kindOnDisk.find(key); it != S().kindOnDisk.end())
            return it->second;
    }
    // An empty result is remembered too, which saves testing every kind again for a path with no
    // file.
    std::optional<AssetKind> found;
    for (AssetKind kind : AllAssetKinds()) {
        auto file = FileOf(path, kind);
        if (file && FileExists(*file)) {
            found = kind;
            break;
        }
    }
    if (S().shareLookups)
        S().kindOnDisk.emplace(std::move(key), found);
    return found;
}

void Resources::ShareFileLookups(bool on) {
    // Only a change from off to on starts a new period: on, on, off, on ends at period 2.
    if (on && !S().shareLookups)
        ++S().sharedPeriod;
    S().shareLookups = on;
    if (!on) {
        S().kindOnDisk.clear();
        S().regularFiles.clear();
        S().templatesByFile.clear();
    }
}

std::uint64_t Resources::SharedLookupsPeriod() {
    // Periods count from 1, so 0 can stand for "not shared".
    return S().shareLookups ? S().sharedPeriod : 0;
}

std::shared_ptr<const Template> RememberedTemplate(const std::string& file) {
    if (!S().shareLookups)
        return nullptr;
    auto it = S().templatesByFile.find(file);
    return it == S().templatesByFile.end() ? nullptr : it->second;
}

void RememberTemplate(const std::string& file, std::shared_ptr<const Template> t) {
    // emplace keeps the first template remembered for a file; a later one does not replace it.
    if (S().shareLookups && t)
        S().templatesByFile.emplace(file, std::move(t));
}

bool Resources::IsRegularFile(const std::string& file) {
    if (!S().shareLookups)
        return FileExists(file);
    if (auto it = S().regularFiles.find(file); it != S().regularFiles.end())
        return it->second;
    // The answer holds until sharing is turned off, so a file created after the first question is
    // not seen before then.
    const bool found = FileExists(file);
    S().regularFiles.emplace(file, found);
    return found;
}

AssetObject Resources::Load(std::string_view path, AssetKind kind) {
    if (!IsValidPath(path)) {
        Debug::LogError("Resources: bad path \"" + std::string(path) + "\"");
        return {};
    }
    if (auto it = S().registered.find(path); it != S().registered.end()) {
        // A registered object of another kind gives an empty result; the disk is not tried.
        return it->second.kind == kind ? it->second : AssetObject{};
    }
    auto key = std::make_pair(std::string(path), kind);
    if (auto it = S().loaded.find(key); it != S().loaded.end()) {
        return it->second;
    }
    // FileOf is empty only for a bad path, and that was refused above.
    auto file = *FileOf(path, kind);
    std::string content;
    AssetObject object;
    Engine* engine = Engine::Current();
    if (kind == AssetKind::Template && engine && S().root.empty()) {
        // One cache with Resources::Load and InstantiateResource.
        if (auto t = engine->templates().LoadResource(path)) {
            object =
                AssetObject{kind, std::string(path), std::const_pointer_cast<Template>(t), typeid(Template)};
        }
    } else if (ReadWholeFile(file, content)) {
        AssetSource source;
        source.name = std::string(path);
        source.kind = kind;
        source.fileContent = std::move(content);
        source.entry["file"] = file.string();
        object = AssetTypes::Read(source);
    } else if (kind == AssetKind::AudioClip && !KindAt(path)) {
        // Built-in sounds have no file of their own: the clip-length table knows them.
        object = AssetObject{kind, std::string(path), MakeAudioClip(path), typeid(AudioClip)};
    }
    // Templates from the engine's library are cached there only, so releasing sees one holder.
    if (object && !(kind == AssetKind::Template && engine && S().root.empty())) {
        // Only a successful load is kept, so a path that failed is tried again on the next call.
        S().loaded[key] = object;
    }
    return object;
}

AssetObject Resources::Load(std::string_view path, std::type_index type) {
    auto kinds = AssetTypes::KindsOf(type);
    auto stored = KindAt(path);
    if (stored) {
        // The stored kind must produce the type asked for; no other kind is tried at this path.
        if (AssetTypes::TypeOf(*stored) != type) {
            Debug::LogWarning("Resources: \"" + std::string(path) + "\" is a " +
                              std::string(AssetKindName(*stored)) + ", not the type asked for");
            return {};
        }
        return Load(path, *stored);
    }
    // Reached when KindAt finds nothing. Load can still succeed here, for instance with a built-in
    // sound that has no file.
    for (AssetKind kind : kinds) {
        if (auto object = Load(path, kind)) {
            return object;
        }
    }
    return {};
}

void Resources::Register(std::string path, AssetObject object) {
    S().registered[std::move(path)] = std::move(object);
}

int Resources::UnloadUnusedAssets() {
    int released = 0;
    for (auto it = S().loaded.begin(); it != S().loaded.end();) {
        // A count of 1 means this map is the sole holder. Registered objects are not looked at and
        // stay until UnloadAll or a new Register on their path.
        if (it->second.object.use_count() == 1) {
            it = S().loaded.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    // The engine's templates and the loaded bundles hold their assets in their own caches, so each
    // releases its own and adds to the total.
    if (Engine* engine = Engine::Current())
        released += engine->templates().ReleaseUnused();
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles())
        released += bundle->ReleaseUnused();
    return released;
}

// Drops this cache's references only: objects still held elsewhere live on, and the root, kind
// files and remembered lookups stay as they are.
void Resources::UnloadAll() {
    S().loaded.clear();
    S().registered.clear();
}

}  // namespace engine
