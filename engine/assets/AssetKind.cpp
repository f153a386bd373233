/*
 * Maps asset kinds to their manifest names and to the readers that build their objects. The names
 * sit in a fixed table, while the readers sit in a registry that can change at run time.
 * AssetTypes::Read looks up the reader for a source's kind, runs it and tags the result with the
 * registered type, which AssetObject::As later compares before it casts.
 */
#include "engine/assets/AssetKind.h"

#include <array>
#include <map>
#include <utility>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// Row order is also the order of AllAssetKinds() and KindsOf(). Keep the count equal to the rows:
// a larger one would add pairs of Template with an empty name.
constexpr std::array<std::pair<AssetKind, std::string_view>, 8> kNames{{
    {AssetKind::Template, "template"},
    {AssetKind::Atlas, "atlas"},
    {AssetKind::Sprite, "sprite"},
    {AssetKind::Texture, "texture"},
    {AssetKind::Text, "text"},
    {AssetKind::Bytes, "bytes"},
    {AssetKind::AudioClip, "audio"},
    {AssetKind::SkeletonData, "skeleton"},
}};

struct Registration {
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<void>(const AssetSource&)> reader;
};

// Built on first use, so a registration made during static initialisation finds a ready map.
std::map<AssetKind, Registration>& Registry() {
    static std::map<AssetKind, Registration> registry;
    return registry;
}

}  // namespace

std::string_view AssetKindName(AssetKind kind) {
    for (const auto& [k, name] : kNames) {
        if (k == kind) {
            return name;
        }
    }
    return "unknown";
}

std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    for (const auto& [k, n] : kNames) {
        if (n == name) {
            return k;
        }
    }
    return std::nullopt;
}

const std::vector<AssetKind>& AllAssetKinds() {
    static const std::vector<AssetKind> kinds = [] {
        std::vector<AssetKind> out;
        for (const auto& entry : kNames) {
            out.push_back(entry.first);
        }
        return out;
    }();
    return kinds;
}

nlohmann::json AssetSource::Json() const {
    if (entry.is_object() && entry.contains("data")) {
        return entry["data"];
    }
    if (fileContent) {
        // Throws on bad text. When a reader lets that out, AssetTypes::Read catches and logs it.
        return nlohmann::json::parse(*fileContent);
    }
    return entry;
}

std::string AssetSource::Text() const {
    // A "text" member that is not a string is passed over in favour of the file content.
    if (entry.is_object() && entry.contains("text") && entry["text"].is_string()) {
        return entry["text"].get<std::string>();
    }
    if (fileContent) {
        return *fileContent;
    }
    return {};
}

// Objects read earlier keep the type they were read as, even when the kind is registered again
// with another.
void AssetTypes::RegisterErased(AssetKind kind, std::type_index type, ErasedReader reader) {
    Registry()[kind] = Registration{type, std::move(reader)};
}

void AssetTypes::Unregister(AssetKind kind) {
    Registry().erase(kind);
}

bool AssetTypes::Has(AssetKind kind) {
    return Registry().count(kind) != 0;
}

std::type_index AssetTypes::TypeOf(AssetKind kind) {
    auto it = Registry().find(kind);
    return it == Registry().end() ? std::type_index(typeid(void)) : it->second.type;
}

std::vector<AssetKind> AssetTypes::KindsOf(std::type_index type) {
    std::vector<AssetKind> out;
    for (AssetKind kind : AllAssetKinds()) {
        // Asking for typeid(void) lists the kinds that have no reader.
        if (TypeOf(kind) == type) {
            out.push_back(kind);
        }
    }
    return out;
}

AssetObject AssetTypes::Read(const AssetSource& source) {
    auto it = Registry().find(source.kind);
    if (it == Registry().end()) {
        Debug::LogWarning("Assets: no reader for kind " + std::string(AssetKindName(source.kind)) +
                          " (asset \"" + source.name + "\")");
        return {};
    }
    std::shared_ptr<void> object;
    // Catches what derives from std::exception, which includes the JSON library's errors; anything
    // else passes to the caller.
    try {
        object = it->second.reader(source);
    } catch (const std::exception& e) {
        Debug::LogError("Assets: cannot read " + std::string(AssetKindName(source.kind)) + " \"" +
                        source.name + "\": " + e.what());
        return {};
    }
    if (!object) {
        Debug::LogError("Assets: cannot read " + std::string(AssetKindName(source.kind)) + " \"" +
                        source.name + "\"");
        return {};
    }
    return AssetObject{source.kind, source.name, std::move(object), it->second.type};
}

}  // namespace engine
