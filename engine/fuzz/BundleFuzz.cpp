// libFuzzer target: a downloaded bundle's text through every reader a pass uses (templates,
// skeletons, atlases, textures, texts, clips) must load or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetKind.h"
#include "engine/assets/RegisterAssetTypes.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/ui/UIAtlas.h"

// Return values and error texts are ignored: a refused input is as good as an accepted one, and
// only a crash, a sanitizer report or an escaping exception ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static local is initialized once per process, so the silent log sink and the readers are
    // set up on the first input and kept for all later ones.
    static const bool registered = [] {
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        engine::RegisterAssetTypes();
        engine::RegisterTemplateAssetReader();
        engine::AssetTypes::Register<engine::UIAtlas>(
            engine::AssetKind::Atlas,
            [](const engine::AssetSource& source) { return engine::UIAtlas::FromJson(source.Json()); });
        return true;
    }();
    (void)registered;
    // Built from pointer and size because the bytes have no terminator and may contain zeros.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    engine::AssetBundle::IsValidManifest(text, &error);
    auto bundle = engine::AssetBundle::LoadFromMemory(text, "Fuzz", &error);
    if (!bundle) {
        return 0;
    }
    for (const std::string& name : bundle->GetAllAssetNames()) {
        for (engine::AssetKind kind : engine::AllAssetKinds()) {
            bundle->LoadAsset(name, kind);
        }
        // Figures read their skeleton and atlas from text assets.
        if (auto asset = bundle->LoadAsset<engine::TextAsset>(name)) {
            engine::SkeletonData::Parse(asset->text, name, &error);
            // With exceptions turned off, malformed text gives a discarded value, which must be
            // filtered out before the atlas reader gets it.
            const auto json = nlohmann::json::parse(asset->text, nullptr, false);
            if (!json.is_discarded()) {
                engine::UIAtlas::FromJson(json, &error);
            }
        }
    }
    bundle->Unload(true);
    return 0;
}
