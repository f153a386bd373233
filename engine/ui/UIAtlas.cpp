/*
 * Turns atlas JSON into UIAtlas objects and keeps them by name in one store shared by the whole
 * process. Find asks that store first, then reads a file from the configured folder, then tries a
 * game resource, and it remembers failures as well as successes. FromJson throws internally on a
 * bad document and converts the exception to a null result with a message, which LoadFile logs.
 * The store takes no lock, so calls that reach it must not overlap between threads.
 */
#include "engine/ui/UIAtlas.h"

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>

namespace engine {
namespace {

// Both maps compare with std::less<>, which lets find and count take a string_view without
// building a std::string.
struct AtlasStore {
    std::filesystem::path folder = "assets/ui/atlases";
    std::map<std::string, std::shared_ptr<UIAtlas>, std::less<>> atlases;
    std::map<std::string, bool, std::less<>> missing;  // names already looked for and not found
};

AtlasStore& Store() {
    static AtlasStore store;
    return store;
}

// An absent optional key gives 0. A present key must hold a JSON integer even when optional: 12
// passes, 12.0 and "12" throw.
int IntField(const nlohmann::json& obj, const char* key, bool required, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required)
            throw std::runtime_error(where + ": missing \"" + key + "\"");
        return 0;
    }
    if (!it->is_number_integer())
        throw std::runtime_error(where + ": \"" + key + "\" is not an integer");
    return it->get<int>();
}

// Without the key the four outputs keep their values, which are 0 in a fresh UISpriteData. With it
// all four are written, so {"left": 10} gives 10, 0, 0, 0.
void ReadSides(const nlohmann::json& sprite, const char* key, int& left, int& right, int& top, int& bottom,
               const std::string& where) {
    auto it = sprite.find(key);
    if (it == sprite.end())
        return;
    if (!it->is_object())
        throw std::runtime_error(where + ": \"" + key + "\" is not an object");
    left = IntField(*it, "left", false, where);
    right = IntField(*it, "right", false, where);
    top = IntField(*it, "top", false, where);
    bottom = IntField(*it, "bottom", false, where);
}

}  // namespace

// Linear search in which the first of two equal names wins. The pointer refers into the sprites
// vector, so it dies with the atlas or when that vector reallocates.
const UISpriteData* UIAtlas::GetSprite(std::string_view spriteName) const {
    for (const auto& sprite : sprites) {
        if (sprite.name == spriteName)
            return &sprite;
    }
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites(std::string_view prefix) const {
    std::vector<std::string> names;
    for (const auto& sprite : sprites) {
        // substr clamps its length, so a name shorter than the prefix simply compares unequal. An
        // empty prefix matches every name.
        if (std::string_view(sprite.name).substr(0, prefix.size()) == prefix)
            names.push_back(sprite.name);
    }
    return names;
}

std::shared_ptr<UIAtlas> UIAtlas::FromJson(const nlohmann::json& doc, std::string* error) {
    try {
        if (!doc.is_object())
            throw std::runtime_error("atlas: not an object");
        auto atlas = std::make_shared<UIAtlas>();
        auto name = doc.find("name");
        if (name == doc.end() || !name->is_string())
            throw std::runtime_error("atlas: missing \"name\"");
        atlas->name = name->get<std::string>();
        // An absent texture falls back to the atlas name. One that is not a string makes value()
        // throw, and the catch below reports it like the other errors.
        atlas->texture = doc.value("texture", atlas->name);
        if (auto ps = doc.find("pixelSize"); ps != doc.end()) {
            if (!ps->is_number())
                throw std::runtime_error("atlas " + atlas->name + ": \"pixelSize\" is not a number");
            atlas->pixelSize = ps->get<float>();
        }
        auto list = doc.find("sprites");
        if (list == doc.end() || !list->is_array())
            throw std::runtime_error("atlas " + atlas->name + ": missing \"sprites\"");
        // One bad sprite fails the whole atlas; the sprites read before it are dropped with the
        // local object.
        for (const auto& entry : *list) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                throw std::runtime_error("atlas " + atlas->name + ": a sprite without a name");
            }
            UISpriteData sprite;
            sprite.name = entry["name"].get<std::string>();
            const std::string where = "atlas " + atlas->name + " sprite " + sprite.name;
            sprite.x = IntField(entry, "x", false, where);
            sprite.y = IntField(entry, "y", false, where);
            sprite.width = IntField(entry, "width", true, where);
            sprite.height = IntField(entry, "height", true, where);
            ReadSides(entry, "border", sprite.borderLeft, sprite.borderRight, sprite.borderTop,
                      sprite.borderBottom, where);
            ReadSides(entry, "padding", sprite.paddingLeft, sprite.paddingRight, sprite.paddingTop,
                      sprite.paddingBottom, where);
            atlas->sprites.push_back(std::move(sprite));
        }
        return atlas;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return nullptr;
    }
}

std::shared_ptr<UIAtlas> UIAtlas::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogWarning("UIAtlas: cannot open " + file.string());
        return nullptr;
    }
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        Debug::LogWarning("UIAtlas: " + file.string() + " is not JSON");
        return nullptr;
    }
    std::string error;
    auto atlas = FromJson(doc, &error);
    if (!atlas)
        Debug::LogWarning("UIAtlas: " + file.string() + ": " + error);
    return atlas;
}

void UIAtlas::SetFolder(std::filesystem::path folder) {
    // Only the misses are forgotten, since the new folder may hold those names. Atlases already
    // loaded stay and still win over files of the same name in the new folder.
    Store().folder = std::move(folder);
    Store().missing.clear();
}

void UIAtlas::Register(std::shared_ptr<UIAtlas> atlas) {
    if (!atlas)
        return;
    // The key is copied first because the pointer is null once moved, and erase still needs the
    // name.
    std::string key = atlas->name;
    Store().atlases[key] = std::move(atlas);
    Store().missing.erase(key);
}

std::shared_ptr<UIAtlas> UIAtlas::Find(std::string_view atlasName) {
    auto& store = Store();
    if (auto it = store.atlases.find(atlasName); it != store.atlases.end())
        return it->second;
    // The name becomes part of a path below, so it is checked before the disk is touched. A
    // refused name is not recorded as missing.
    if (!IsSafeAssetName(atlasName) || store.missing.count(atlasName))
        return nullptr;
    std::filesystem::path file = store.folder / (std::string(atlasName) + ".json");
    // Templates of the game name atlases that live with its other resources: when the folder has
    // none of that name, the resource "Atlas/<name>" ("<resources>/Atlas/<name>.atlas.json").
    if (std::error_code ec; !std::filesystem::is_regular_file(file, ec)) {
        // If the resource has no file either, the folder path stays in place and is the one
        // LoadFile logs.
        auto resource = Resources::FileOf("Atlas/" + std::string(atlasName), AssetKind::Atlas);
        if (resource && std::filesystem::is_regular_file(*resource, ec))
            file = *resource;
    }
    auto atlas = LoadFile(file);
    if (!atlas) {
        // Later calls for this name return at once, without disk access or another log line, until
        // SetFolder, ClearCache or a Register of that name lifts the mark.
        store.missing.emplace(std::string(atlasName), true);
        return nullptr;
    }
    // Stored under the requested name, not the one inside the document: Common.json with the name
    // "Main" is found as "Common".
    store.atlases[std::string(atlasName)] = atlas;
    return atlas;
}

// Drops registered atlases too, and those come back only through Register unless a file carries
// their name. The folder setting stays.
void UIAtlas::ClearCache() {
    Store().atlases.clear();
    Store().missing.clear();
}

}  // namespace engine
