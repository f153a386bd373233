// Asset kinds and the seam through which each kind's reader is registered. The assets layer owns where
// an asset's data comes from (built-in resources, bundles); each kind's owner owns how its data reads:
// the object templates, atlases, sprites and skeleton data register their readers here from their own
// registration lists, the media kinds (texture, text, bytes, audio clip) are registered by
// RegisterAssetTypes(). A load asks for a C++ type; a stored asset of a kind read as another type is a
// type mismatch and loads nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class AssetKind { Template, Atlas, Sprite, Texture, Text, Bytes, AudioClip, SkeletonData };

// "template", "atlas", "sprite", "texture", "text", "bytes", "audio", "skeleton": the names used in
// bundle manifests.
std::string_view AssetKindName(AssetKind kind);
std::optional<AssetKind> ParseAssetKind(std::string_view name);
const std::vector<AssetKind>& AllAssetKinds();

// What a reader gets: the asset's name and kind, its manifest entry (or an empty object for a loose
// file) and, when the data lives in a file, that file's content.
struct AssetSource {
    std::string name;
    AssetKind kind = AssetKind::Text;
    nlohmann::json entry = nlohmann::json::object();
    std::optional<std::string> fileContent;

    // JSON data: the entry's "data" member, else the file parsed as JSON, else the entry itself.
    // Throws nlohmann::json::exception when the file is not JSON.
    nlohmann::json Json() const;
    // Text data: the entry's "text" member, else the file content, else empty.
    std::string Text() const;
};

// A loaded asset of any kind, with the C++ type it was read as.
struct AssetObject {
    AssetKind kind = AssetKind::Text;
    std::string name;
    std::shared_ptr<void> object;
    std::type_index type = typeid(void);

    explicit operator bool() const { return object != nullptr; }
    template <class T>
    std::shared_ptr<T> As() const {
        if (!object || type != std::type_index(typeid(T))) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(object);
    }
};

class AssetTypes {
  public:
    template <class T>
    using Reader = std::function<std::shared_ptr<T>(const AssetSource&)>;

    // Registers (or replaces) the reader of `kind`, which builds objects of type T. A reader returns
    // nullptr or throws for data it cannot read; the caller logs and loads nothing.
    template <class T>
    static void Register(AssetKind kind, Reader<T> reader) {
        RegisterErased(kind, typeid(T), [reader = std::move(reader)](const AssetSource& source) {
            return std::shared_ptr<void>(reader(source));
        });
    }

    static bool Has(AssetKind kind);
    // The C++ type registered for `kind`, typeid(void) when none.
    static std::type_index TypeOf(AssetKind kind);
    // The kinds whose registered type is `type`, in AllAssetKinds() order.
    static std::vector<AssetKind> KindsOf(std::type_index type);
    // Reads one asset; logs and gives an empty object for no reader, a reader failure or nullptr.
    static AssetObject Read(const AssetSource& source);

    static void Unregister(AssetKind kind);

  private:
    using ErasedReader = std::function<std::shared_ptr<void>(const AssetSource&)>;
    static void RegisterErased(AssetKind kind, std::type_index type, ErasedReader reader);
};

}  // namespace engine
