#include "engine/assets/RegisterAssetTypes.h"

#include "engine/assets/AssetKind.h"
#include "engine/assets/TextAsset.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Material.h"

namespace engine {

void RegisterAssetTypes() {
    AssetTypes::Register<Texture2D>(AssetKind::Texture, [](const AssetSource& source) {
        auto data = source.Json();
        auto texture = std::make_shared<Texture2D>();
        texture->name = source.name;
        texture->width = data.value("width", 0);
        texture->height = data.value("height", 0);
        return texture;
    });
    auto text = [](const AssetSource& source) {
        return std::make_shared<TextAsset>(TextAsset{source.name, source.Text()});
    };
    AssetTypes::Register<TextAsset>(AssetKind::Text, text);
    AssetTypes::Register<TextAsset>(AssetKind::Bytes, text);
    AssetTypes::Register<AudioClip>(AssetKind::AudioClip, [](const AssetSource& source) {
        auto data = source.Json();
        std::optional<double> length;
        if (data.is_object() && data.contains("length") && data["length"].is_number()) {
            length = data["length"].get<double>();
        }
        return MakeAudioClip(source.name, length);
    });
}

}  // namespace engine
