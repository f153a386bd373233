// Skeletal figures read out of the loaded bundles, with the built-in stand-ins of the template
// registry while a bundle is not loaded.
#include <charconv>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/UnitFigures.h"
#include "app/prefab/PrefabManager.h"

namespace {

// Atlas texts and skeletons are stored under the figure's name plus these endings, so "111010"
// looks for "111010.atlas.txt" and "111010.skel.bytes".
constexpr const char* kAtlasSuffix = ".atlas.txt";
constexpr const char* kSkeletonSuffix = ".skel.bytes";

// The name as a whole number in decimal ("111010"), nothing for "111010_L" or "mr_001".
std::optional<int32_t> WholeNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign, and a value beyond int32_t comes back as
    // an error in ec rather than wrapped.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check is what turns "111010_L" away: parsing succeeds with 111010 but stops at the
    // underscore, short of the end.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

PrefabManager* Registry() {
    return PrefabManager::Ins();
}

// Builds a figure with one atlas holding one material. Only the texture is required: a null atlas
// or skeleton is stored as it is, and a missing skeleton shows up later, when GetSkeletonData
// warns and returns null.
SkeletonDataAssetPtr SinglePage(std::shared_ptr<engine::Texture2D> texture, const std::string& textureName,
                                std::shared_ptr<const engine::TextAsset> atlas,
                                std::shared_ptr<const engine::TextAsset> skeleton, const std::string& name) {
    if (!texture)
        return nullptr;
    // Renamed before MakeMaterial, because the material copies its name from the texture at that
    // moment.
    texture->name = textureName;
    auto atlasAsset = std::make_shared<SpineAtlasAsset>();
    atlasAsset->atlasFile = std::move(atlas);
    atlasAsset->materials.push_back(SkeletonDataAsset::MakeMaterial(std::move(texture)));
    auto data = std::make_shared<SkeletonDataAsset>();
    data->name = name;
    data->atlasAssets.push_back(std::move(atlasAsset));
    data->skeletonJSON = std::move(skeleton);
    return data;
}

}  // namespace

// Null means either that the bundle is not loaded or that it has no texture of this name. A caller
// that must tell the two apart tests GetLoadedBundle itself, as the portrait and room loaders
// below do.
std::shared_ptr<engine::Texture2D> LoadAssetManager::LoadTexture(int32_t number, std::string_view bundle,
                                                                 std::string_view name) const {
    auto loaded = GetLoadedBundle(FindEntry(number, bundle));
    if (!loaded || loaded->KindOf(name) != engine::AssetKind::Texture)
        return nullptr;
    return loaded->LoadAsset<engine::Texture2D>(name);
}

// Atlas texts are listed as Text and skeletons as Bytes, yet both are read as a TextAsset, so the
// caller passes the kind it expects and a name listed under another kind gives null.
std::shared_ptr<const engine::TextAsset> LoadAssetManager::LoadText(int32_t number, std::string_view bundle,
                                                                    std::string_view name,
                                                                    engine::AssetKind kind) const {
    auto loaded = GetLoadedBundle(FindEntry(number, bundle));
    if (!loaded || loaded->KindOf(name) != kind)
        return nullptr;
    return loaded->LoadAsset<engine::TextAsset>(name);
}

// Collects the pages "name", "name_2", "name_3" and so on, then their atlas texts in the same way,
// and joins them into one asset. Only a missing first texture gives null; a figure without atlas
// text or skeleton is still returned, so the callers do not turn to the registry for it.
SkeletonDataAssetPtr LoadAssetManager::MultiPageFigure(int32_t number, std::string_view bundle,
                                                       const std::string& name) const {
    auto first = LoadTexture(number, bundle, name);
    if (!first)
        return nullptr;
    first->name = name;
    std::vector<std::shared_ptr<engine::Material>> materials{SkeletonDataAsset::MakeMaterial(first)};
    // The first page carries no number, so counting starts at 2. The first gap ends the search:
    // without "name_2", a "name_3" is not looked for.
    for (int page = 2;; ++page) {
        const std::string pageName = name + "_" + std::to_string(page);
        auto texture = LoadTexture(number, bundle, pageName);
        if (!texture)
            break;
        texture->name = pageName;
        materials.push_back(SkeletonDataAsset::MakeMaterial(std::move(texture)));
    }
    // The first atlas text counts even when it is missing; later ones only while they are found.
    std::vector<std::shared_ptr<const engine::TextAsset>> atlases{
        LoadText(number, bundle, name + kAtlasSuffix, engine::AssetKind::Text)};
    // Only found texts are added in the loop, so this condition matters just for the first one:
    // when it is null, no later text is looked for.
    for (int page = 2; atlases.back(); ++page) {
        auto atlas = LoadText(number, bundle, name + "_" + std::to_string(page) + kAtlasSuffix,
                              engine::AssetKind::Text);
        if (!atlas)
            break;
        atlases.push_back(std::move(atlas));
    }

    auto data = std::make_shared<SkeletonDataAsset>();
    data->name = name;
    // With equal counts, text i belongs to texture i: two textures and two texts make two atlases
    // of one material each. One texture with a missing text also lands here, as one atlas with a
    // null file.
    if (atlases.size() == materials.size()) {
        for (size_t i = 0; i < atlases.size(); ++i) {
            auto atlas = std::make_shared<SpineAtlasAsset>();
            atlas->atlasFile = atlases[i];
            atlas->materials.push_back(materials[i]);
            data->atlasAssets.push_back(std::move(atlas));
        }
    } else {
        // Counts differ, for example three textures described by a single text: one atlas takes
        // the first text and all the materials in page order.
        auto atlas = std::make_shared<SpineAtlasAsset>();
        atlas->atlasFile = atlases.front();
        atlas->materials = std::move(materials);
        data->atlasAssets.push_back(std::move(atlas));
    }
    data->skeletonJSON = LoadText(number, bundle, name + kSkeletonSuffix, engine::AssetKind::Bytes);
    return data;
}

// The registry is asked whenever the bundle gives no first page, thus also when the bundle is
// loaded but lacks this unit.
SkeletonDataAssetPtr LoadAssetManager::Unit_Sd(int32_t unitId) const {
    if (auto figure = MultiPageFigure(58, "Unit", std::to_string(unitId)))
        return figure;
    PrefabManager* registry = Registry();
    return registry ? registry->SkeletonData_SD(unitId).As<SkeletonDataAsset>() : nullptr;
}

SkeletonDataAssetPtr LoadAssetManager::Unit_Sd_Full(std::string_view figureName) const {
    if (auto figure = MultiPageFigure(19, "Unit_Full", std::string(figureName)))
        return figure;
    PrefabManager* registry = Registry();
    const auto id = WholeNumber(figureName);
    if (!registry || !id)
        return nullptr;
    return registry->SkeletonData_Full(*id).As<SkeletonDataAsset>();
}

std::shared_ptr<engine::Texture2D> LoadAssetManager::LoadUnitDialogueTexture(std::string_view name) const {
    if (GetLoadedBundle(FindEntry(26, "Unit_D")))
        return LoadTexture(26, "Unit_D", name);
    PrefabManager* registry = Registry();
    const auto id = WholeNumber(name);
    return registry && id ? registry->Unit_D_Texture(*id).As<engine::Texture2D>() : nullptr;
}

std::shared_ptr<const engine::TextAsset> LoadAssetManager::LoadUnitDialogueAtlas(
    std::string_view name) const {
    if (GetLoadedBundle(FindEntry(26, "Unit_D"))) {
        return LoadText(26, "Unit_D", std::string(name) + kAtlasSuffix, engine::AssetKind::Text);
    }
    PrefabManager* registry = Registry();
    const auto id = WholeNumber(name);
    return registry && id ? registry->Unit_D_Atlas(*id).As<engine::TextAsset>() : nullptr;
}

std::shared_ptr<const engine::TextAsset> LoadAssetManager::LoadUnitDialogueSkeleton(
    std::string_view name) const {
    if (GetLoadedBundle(FindEntry(26, "Unit_D"))) {
        return LoadText(26, "Unit_D", std::string(name) + kSkeletonSuffix, engine::AssetKind::Bytes);
    }
    PrefabManager* registry = Registry();
    const auto id = WholeNumber(name);
    return registry && id ? registry->Unit_D_Skel(*id).As<engine::TextAsset>() : nullptr;
}

SkeletonDataAssetPtr LoadAssetManager::Unit_Dialogue(std::string_view portraitName) const {
    // The texture decides whether there is a portrait at all; the atlas and skeleton are fetched
    // only after it is found.
    auto texture = LoadUnitDialogueTexture(portraitName);
    if (!texture)
        return nullptr;
    // Every portrait's page is called "skeleton", whatever the unit.
    return SinglePage(std::move(texture), "skeleton", LoadUnitDialogueAtlas(portraitName),
                      LoadUnitDialogueSkeleton(portraitName), std::string(portraitName));
}

SkeletonDataAssetPtr LoadAssetManager::MyRoomFoodSpine(std::string_view objectName) const {
    const std::string name(objectName);
    // Before the room's bundle is there, the project's own stand-in of the decoration.
    if (!GetLoadedBundle(FindEntry(27, "Myroom_Spine")))
        return SkeletonDataAsset::FromResource("Spine/MyRoom/" + name + "_SkeletonData");
    auto texture = LoadTexture(27, "Myroom_Spine", name);
    if (!texture)
        return nullptr;
    return SinglePage(std::move(texture), name,
                      LoadText(27, "Myroom_Spine", name + kAtlasSuffix, engine::AssetKind::Text),
                      LoadText(27, "Myroom_Spine", name + kSkeletonSuffix, engine::AssetKind::Bytes), name);
}

// Gives null when there is no asset manager, the same answer as for a figure that is not found.
SkeletonDataAssetPtr UnitSmallFigure(int32_t unitId) {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    return assets ? assets->Unit_Sd(unitId) : nullptr;
}

SkeletonDataAssetPtr UnitFullFigure(std::string_view figureName) {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    return assets ? assets->Unit_Sd_Full(figureName) : nullptr;
}
