/*
 * Ties the media asset kinds to the functions that build their objects from an AssetSource.
 * Textures and audio clips are described by JSON, while text and bytes take the content as it is.
 * RegisterAssetTypes has to run before assets of these kinds can be read through AssetTypes.
 */
#include "engine/assets/RegisterAssetTypes.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetKind.h"
#include "engine/assets/TextAsset.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Material.h"

namespace engine {
namespace {

// A whole-number field of a downloaded file: 0 when absent; a value no int can hold is refused (the
// caller's log names the asset), never cast.
int IntField(const nlohmann::json& data, const char* key) {
    if (!data.is_object()) {
        throw std::runtime_error("not a JSON object");
    }
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) {
        return 0;
    }
    if (!it->is_number()) {
        throw std::runtime_error(std::string("\"") + key + "\" is not a number");
    }
    const double value = it->get<double>();
    // Tested before the cast, since converting an out-of-range double to int is undefined. A
    // double holds both int limits exactly: 2147483647 passes and 2147483648 is refused. A
    // fraction is cut toward zero, so 12.9 gives 12.
    if (!std::isfinite(value) || value < static_cast<double>(std::numeric_limits<int>::min()) ||
        value > static_cast<double>(std::numeric_limits<int>::max())) {
        throw std::runtime_error(std::string("\"") + key + "\" is outside the range of an int");
    }
    return static_cast<int>(value);
}

}  // namespace

void RegisterAssetTypes() {
    AssetTypes::Register<Texture2D>(AssetKind::Texture, [](const AssetSource& source) {
        auto data = source.Json();
        auto texture = std::make_shared<Texture2D>();
        texture->name = source.name;
        texture->width = IntField(data, "width");
        texture->height = IntField(data, "height");
        return texture;
    });
    // One reader serves both kinds, so a Bytes asset is also a TextAsset.
    auto text = [](const AssetSource& source) {
        return std::make_shared<TextAsset>(TextAsset{source.name, source.Text()});
    };
    AssetTypes::Register<TextAsset>(AssetKind::Text, text);
    AssetTypes::Register<TextAsset>(AssetKind::Bytes, text);
    AssetTypes::Register<AudioClip>(AssetKind::AudioClip, [](const AssetSource& source) {
        auto data = source.Json();
        // Unlike a texture's size, a missing or non-numeric length does not throw: MakeAudioClip
        // gets an empty optional.
        std::optional<double> length;
        if (data.is_object() && data.contains("length") && data["length"].is_number()) {
            length = data["length"].get<double>();
        }
        return MakeAudioClip(source.name, length);
    });
}

}  // namespace engine
