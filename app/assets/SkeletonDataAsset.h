// The skeletal runtime's assets as the figure loaders build them from a bundle: one material per page
// texture, atlas objects (an atlas text with the materials of its pages) and the skeleton data asset
// (its atlas objects plus the skeleton file). The animation component reads the skeleton from the
// asset at the asset's scale; callers set the scale before they hand the asset to a component.
//
// Built-in figures (resources "Unit_SD/<id>/<id>_SkeletonData") are read by FromResource: the file is
// the skeleton itself, with no atlas objects.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/TextAsset.h"
#include "engine/media/Material.h"

struct SpineAtlasAsset {
    std::shared_ptr<const engine::TextAsset> atlasFile;  // null when the bundle has no atlas text
    std::vector<std::shared_ptr<engine::Material>> materials;
};

class SkeletonDataAsset {
  public:
    // The runtime's plain skeleton shader, looked up by name for every page material.
    static constexpr const char* kShaderName = "Spine/Skeleton";

    std::string name;
    std::vector<std::shared_ptr<SpineAtlasAsset>> atlasAssets;
    std::shared_ptr<const engine::TextAsset> skeletonJSON;  // null when the bundle has no skeleton file
    float scale = 1.0f;
    // Crossfade between clips without a pair mix of their own; the file's value when unset.
    std::optional<float> defaultMix;

    // The skeleton read from the skeleton file at this scale; read again when scale or mix changed.
    // nullptr (with one log line a reading) when the file is missing or unreadable.
    engine::SkeletonDataPtr GetSkeletonData();

    // The built-in figure at a resource path of the skeleton kind; nullptr, without a report, when
    // there is none, and with a log line when it cannot be read.
    static std::shared_ptr<SkeletonDataAsset> FromResource(std::string_view path);
    // Built-in figures read once for every engine of the process (the battle runner, benchmarks): each
    // FromResource then hands out its own copy of the read asset, skeleton included, and a skeleton read
    // again at another scale or mix is read once per scale and mix. Off by default.
    static void ShareBuiltInFigures(bool on);

    // A material of the skeleton shader with `texture` as its main texture.
    static std::shared_ptr<engine::Material> MakeMaterial(std::shared_ptr<engine::Texture2D> texture);

  private:
    engine::SkeletonDataPtr data_;
    float dataScale_ = 0.0f;
    std::optional<float> dataMix_;
    bool failed_ = false;
};

using SkeletonDataAssetPtr = std::shared_ptr<SkeletonDataAsset>;

// Gives a figure component the asset's skeleton (the engine's fallback skeleton when there is none)
// and rebuilds it, dropping the old state.
void ApplySkeletonDataAsset(engine::SkeletonAnimation* figure, const SkeletonDataAssetPtr& asset);
