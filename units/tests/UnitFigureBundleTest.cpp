// The figure widget reads the asset manager's small figures (bundle 58 "Unit") when no other source
// is set.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "units/widgets/SpineUnitCtr.h"

namespace {

// The smallest skeleton the test needs: two animations of different length, three skins to choose
// from, and scale 1.0, so that a scale set by the widget stands out.
constexpr const char* kSkeleton = R"({"name": "111001", "scale": 1.0, "defaultMix": 0.0,
  "skins": ["default", "Char_1", "Char_2"], "bones": [{"name": "root"}],
  "animations": [{"name": "Idle", "duration": 1.0}, {"name": "Die", "duration": 0.7}]})";

class UnitFigureBundleTest : public engine::testing::EngineFixture {
  protected:
    // Puts a bundle built in memory straight into the asset manager's list and its table of loaded
    // bundles, so the widget finds it without a download.
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // With no other skeleton source set, the widget has to turn to the asset manager.
        SpineUnitCtr::UnitSkeletons = nullptr;
        nlohmann::json manifest = {{"name", "Unit"},
                                   {"assets",
                                    {{"111001", {{"kind", "texture"}, {"width", 256}, {"height", 256}}},
                                     {"111001.atlas.txt", {{"kind", "text"}, {"text", "111001.png\n"}}},
                                     {"111001.skel.bytes", {{"kind", "bytes"}, {"text", kSkeleton}}}}}};
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), "Unit", &error);
        ASSERT_TRUE(bundle) << error;
        AssetBundleInfo entry(58, "Unit", 1, 1);
        LoadAssetManager* assets = LoadAssetManager::Ins();
        assets->assetInfoList.push_back(entry);
        // The key is computed from the same entry that went into the list, so that a lookup
        // starting from the entry finds this bundle.
        assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1,
                                                                  *LoadAssetManager::GetUrl("Unit")};
    }
    void TearDown() override {
        Define::shutdown();
        EngineFixture::TearDown();
    }
};

TEST_F(UnitFigureBundleTest, FiguresComeFromTheUnitBundle) {
    auto* root = engine::GameObject::Create("UnitSpine");
    // The child with the animation component is made before the figure component, which plays its
    // skeleton on it.
    engine::GameObject::Create("Spine", root->transform())->AddComponent<engine::SkeletonAnimation>();
    auto* figure = root->AddComponent<SpineUnitCtr>();
    p_unit unit;
    unit.unit_id = 111001;
    unit.origin_id = 111001;
    unit.link = 1;
    figure->SetSpineUnit(unit, "UI", 0.5f, "", false, 3);
    ASSERT_TRUE(figure->animation()->valid());
    EXPECT_EQ(figure->GetAnimationName(), "Idle");
    // Link 1 selects the skin "Char_2".
    EXPECT_EQ(figure->animation()->skeleton()->Skin(), "Char_2");
    // The length is asked for "Die" while "Idle" is playing, so it comes from the skeleton's data
    // and not from the current animation.
    EXPECT_FLOAT_EQ(figure->GetAnimationTime("Die"), 0.7f);
    // The 0.5 handed to the call replaces the 1.0 from the skeleton file.
    EXPECT_FLOAT_EQ(figure->animation()->skeleton()->data().scale(), 0.5f);
}

}  // namespace
