// Skeletal figures from the bundles: pages, atlas texts and skeleton files into skeleton data assets,
// the built-in stand-ins of the prologue before any download (and nothing once they are released),
// dialogue portraits piece by piece, room objects, and the effect templates with their shader fix or
// the prologue skill set.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkillShaderReLoad.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SharedComponents.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "engine/assets/Resources.h"
#include "engine/media/ParticleSystem.h"
#include "engine/testing/EngineFixture.h"

namespace {

using nlohmann::json;

// A minimal skeleton with values that are easy to check. Pelvis is the second bone, so tests read
// it as bones()[1], and its y of 40 makes a scale visible: 0.45 gives 18. Idle is its only
// animation, so a figure that also has Idle_Idle cannot have come from here.
json Skeleton(const std::string& name) {
    return {{"name", name},
            {"skins", {"default", "Char_1"}},
            {"bones", {{{"name", "root"}}, {{"name", "Pelvis"}, {"parent", "root"}, {"y", 40}}}},
            {"animations", {{{"name", "Idle"}, {"duration", 1.0}}}}};
}

// Bundles are put straight into the asset manager's tables, so nothing is downloaded and each test
// decides which bundles count as loaded.
class FigureLoadersTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        RegisterSceneClasses();
        assets_ = LoadAssetManager::Ins();
        prefabs_ = PrefabManager::Ins();
    }
    void TearDown() override {
        Define::shutdown();
        EngineFixture::TearDown();
        // The built-in assets a test changed (a figure's scale) are read afresh by the next one.
        engine::Resources::UnloadUnusedAssets();
    }

    // A loaded bundle (number, name) with textures, texts ("*.atlas.txt"), byte files ("*.skel.bytes",
    // a skeleton of that name) and templates.
    void AddBundle(int number, const std::string& name, const std::vector<std::string>& assets,
                   const json& templates = json::object()) {
        // The ending of an asset's name decides its kind. A name with neither known ending becomes
        // a 512 by 512 texture, so a plain "9001" or "9001_2" is a page.
        json manifest = {{"name", name}, {"assets", json::object()}};
        for (const std::string& asset : assets) {
            if (asset.ends_with(".atlas.txt")) {
                // Cutting the 10 characters of ".atlas.txt" leaves the page name:
                // "9001_2.atlas.txt" gets the text "9001_2.png" and a line break.
                manifest["assets"][asset] = {{"kind", "text"},
                                             {"text", asset.substr(0, asset.size() - 10) + ".png\n"}};
            } else if (asset.ends_with(".skel.bytes")) {
                // Here the ending has 11 characters, so "9001.skel.bytes" holds a skeleton named
                // "9001", written out as JSON text.
                manifest["assets"][asset] = {{"kind", "bytes"},
                                             {"text", Skeleton(asset.substr(0, asset.size() - 11)).dump()}};
            } else {
                manifest["assets"][asset] = {{"kind", "texture"}, {"width", 512}, {"height", 512}};
            }
        }
        // Each key is the template's asset name and each value its object tree. The default empty
        // object adds no template.
        for (const auto& [templateName, data] : templates.items()) {
            manifest["assets"][templateName] = {{"kind", "template"}, {"data", data}};
        }
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), name, &error);
        // A failed ASSERT leaves only this helper. The calling test is marked as failed but
        // carries on without the bundle, so later failures in it may just follow from this one.
        ASSERT_TRUE(bundle) << error;
        AssetBundleInfo entry(number, name, 1, 1);
        // The bundle has to be in both tables: the entry in the list, and the loaded bundle under
        // the key that KeyOf makes from that same entry.
        assets_->assetInfoList.push_back(entry);
        assets_->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1,
                                                                   *LoadAssetManager::GetUrl(name)};
    }

    // The names come out flat, in atlas order and then material order. One atlas with three pages
    // and three atlases with one page each give the same list, so the number of atlases has to be
    // checked separately.
    static std::vector<std::string> TextureNames(const SkeletonDataAssetPtr& data) {
        std::vector<std::string> names;
        for (const auto& atlas : data->atlasAssets) {
            for (const auto& material : atlas->materials)
                names.push_back(material->mainTexture()->name);
        }
        return names;
    }

    LoadAssetManager* assets_ = nullptr;
    PrefabManager* prefabs_ = nullptr;
};

// Pages are taken as 9001, 9001_2, 9001_3 up to the first one missing, and atlas texts are counted
// the same way. In these cases equal counts give one atlas per page, and otherwise a single atlas
// carries all pages as its materials. Two pages with one usable text therefore make one atlas with
// two materials.
TEST_F(FigureLoadersTest, PagesAndAtlasTextsMakeOneAtlasPerPageOrOneForAll) {
    struct Case {
        const char* what;
        std::vector<std::string> assets;
        size_t atlases;                 // atlas objects made
        std::vector<size_t> materials;  // materials of each
        std::vector<std::string> textures;
        // Whether the case has a skeleton file. Without one the asset is still made, but both
        // skeletonJSON and GetSkeletonData() are null.
        bool skeleton;
    };
    const Case cases[] = {
        {"three pages, three atlas texts",
         {"9001", "9001_2", "9001_3", "9001.atlas.txt", "9001_2.atlas.txt", "9001_3.atlas.txt",
          "9001.skel.bytes"},
         3,
         {1, 1, 1},
         {"9001", "9001_2", "9001_3"},
         true},
        {"three pages, one atlas text",
         {"9001", "9001_2", "9001_3", "9001.atlas.txt", "9001.skel.bytes"},
         1,
         {3},
         {"9001", "9001_2", "9001_3"},
         true},
        {"a gap ends the pages",
         {"9001", "9001_3", "9001.atlas.txt", "9001.skel.bytes"},
         1,
         {1},
         {"9001"},
         true},
        {"an atlas gap ends the texts",
         {"9001", "9001_2", "9001.atlas.txt", "9001_3.atlas.txt", "9001.skel.bytes"},
         1,
         {2},
         {"9001", "9001_2"},
         true},
        {"missing atlas text and skeleton still give a figure", {"9001"}, 1, {1}, {"9001"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied for each case. Otherwise a 9001_2 left from an earlier case
        // could fill the gap that a later case is about.
        assets_->assetInfoList.clear();
        assets_->loadedBundles.clear();
        AddBundle(58, "Unit", c.assets);
        SkeletonDataAssetPtr data = assets_->Unit_Sd(9001);
        ASSERT_TRUE(data);
        // This has to be an ASSERT, because the loop below indexes atlasAssets up to the expected
        // count.
        ASSERT_EQ(data->atlasAssets.size(), c.atlases);
        for (size_t i = 0; i < c.atlases; ++i) {
            EXPECT_EQ(data->atlasAssets[i]->materials.size(), c.materials[i]);
            for (const auto& material : data->atlasAssets[i]->materials) {
                EXPECT_EQ(material->shaderName(), SkeletonDataAsset::kShaderName);
            }
        }
        EXPECT_EQ(TextureNames(data), c.textures);
        EXPECT_EQ(data->skeletonJSON != nullptr, c.skeleton);
        EXPECT_EQ(data->GetSkeletonData() != nullptr, c.skeleton);
        EXPECT_EQ(data->scale, 1.0f);
    }
}

TEST_F(FigureLoadersTest, EveryCallMakesANewFigureReadAtItsOwnScale) {
    AddBundle(19, "Unit_Full", {"111010", "111010.atlas.txt", "111010.skel.bytes"});
    SkeletonDataAssetPtr first = assets_->Unit_Sd_Full("111010");
    SkeletonDataAssetPtr second = assets_->Unit_Sd_Full("111010");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(first->atlasAssets[0]->materials[0], second->atlasAssets[0]->materials[0]);
    // The scale is set before the skeleton is first asked for, because the bones are read at the
    // scale the asset has at that moment: 40 * 0.45 = 18 for this one, while the second stays at
    // 40.
    first->scale = 0.45f;
    auto small = first->GetSkeletonData();
    auto normal = second->GetSkeletonData();
    ASSERT_TRUE(small && normal);
    EXPECT_FLOAT_EQ(small->bones()[1].y, 18.0f);
    EXPECT_FLOAT_EQ(normal->bones()[1].y, 40.0f);
    EXPECT_TRUE(small->FindAnimation("Idle"));
}

// Built-in figures shared across engines: each read is an asset of its own whose scale the caller may
// change, while the skeleton read at one scale is read once; off, every read reads the file again.
TEST_F(FigureLoadersTest, SharedBuiltInFiguresAreCopiesReadingEachScaleOnce) {
    // The sharing switch is static and would carry over into later tests. A destructor turns it
    // off even when an ASSERT leaves the test early.
    struct Sharing {
        ~Sharing() { SkeletonDataAsset::ShareBuiltInFigures(false); }
    } restore;
    const std::string path = "Unit_SD/191223/191223_SkeletonData";
    auto twoReads = [&] {
        return std::pair{SkeletonDataAsset::FromResource(path), SkeletonDataAsset::FromResource(path)};
    };
    // Sharing has not been turned on yet, so two reads of one path give separate assets with
    // separate skeletons. plainA keeps its scale and serves below as the measure for the halved
    // one.
    auto [plainA, plainB] = twoReads();
    ASSERT_TRUE(plainA && plainB);
    EXPECT_NE(plainA->GetSkeletonData(), plainB->GetSkeletonData());

    SkeletonDataAsset::ShareBuiltInFigures(true);
    auto [a, b] = twoReads();
    ASSERT_TRUE(a && b);
    // With sharing on, the assets are still two objects, each with a scale of its own, but at
    // equal scales both hand out the same skeleton.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetSkeletonData(), b->GetSkeletonData());
    a->scale = 0.5f;
    const auto half = a->GetSkeletonData();
    ASSERT_TRUE(half);
    EXPECT_NE(half, b->GetSkeletonData()) << "the other copy keeps its scale";
    // The halved bone is measured against the untouched plainA, so the test needs no number from
    // the built-in file.
    EXPECT_FLOAT_EQ(half->bones()[1].y, plainA->GetSkeletonData()->bones()[1].y * 0.5f);
    // The skeleton follows the scale at the time of the call, not at the time of loading. Once b
    // is at 0.5 too, it gets the skeleton already read for a.
    b->scale = 0.5f;
    EXPECT_EQ(b->GetSkeletonData(), half) << "read once at that scale";

    // Turning sharing off works on the next reads at once: what was shared before is not handed
    // out again.
    SkeletonDataAsset::ShareBuiltInFigures(false);
    auto [c, d] = twoReads();
    ASSERT_TRUE(c && d);
    EXPECT_NE(c->GetSkeletonData(), d->GetSkeletonData());
}

TEST_F(FigureLoadersTest, TheBuiltInPrologueAssetsAreAllThere) {
    prefabs_->PrologueLoad();
    for (int id : PrefabManager::PrologueFigureIds()) {
        SCOPED_TRACE(id);
        // A portrait is kept as three separate pieces. Each is asked for by type, so a slot
        // holding the wrong kind of asset fails just like an empty one.
        EXPECT_TRUE(prefabs_->Unit_D_Texture_[id].As<engine::Texture2D>());
        EXPECT_TRUE(prefabs_->Unit_D_Atlas_[id].As<engine::TextAsset>());
        EXPECT_TRUE(prefabs_->Unit_D_Skel_[id].As<engine::TextAsset>());
    }
    for (int id : PrefabManager::PrologueSmallFigureIds()) {
        SCOPED_TRACE(id);
        // For the small figures it is not enough that the asset exists: the skeleton must also be
        // readable and have the Idle animation. The full figures below are checked for presence
        // only.
        auto figure = prefabs_->skeletonData_Sd_[id].As<SkeletonDataAsset>();
        ASSERT_TRUE(figure);
        ASSERT_TRUE(figure->GetSkeletonData());
        EXPECT_TRUE(figure->GetSkeletonData()->FindAnimation("Idle"));
    }
    for (int id : PrefabManager::PrologueFullFigureIds()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(prefabs_->skeletonData_Full_[id].As<SkeletonDataAsset>());
    }
    for (const engine::AssetObject* atlas :
         {&prefabs_->atlasDialogueBackGround_611004, &prefabs_->atlasDialogueBackGround_611037,
          &prefabs_->atlasBattleMapBackGround_6610082, &prefabs_->atlasCard_P}) {
        EXPECT_TRUE(atlas->As<engine::UIAtlas>());
    }
    ASSERT_TRUE(prefabs_->prologueSkillSet);
    prefabs_->UnPrologueLoad();
    EXPECT_TRUE(prefabs_->prologueSkillSet) << "the skill set stays for the run";
}

TEST_F(FigureLoadersTest, PrologueFiguresStandInUntilReleased) {
    prefabs_->PrologueLoad();
    // Built-in small figure of the unit, the default (111010's) for one the set does not carry.
    SkeletonDataAssetPtr own = assets_->Unit_Sd(113004);
    ASSERT_TRUE(own);
    EXPECT_EQ(own, prefabs_->SkeletonData_SD(113004).As<SkeletonDataAsset>());
    EXPECT_EQ(own->name, "113004_SkeletonData");
    EXPECT_EQ(assets_->Unit_Sd(110001), prefabs_->SkeletonData_SD(111010).As<SkeletonDataAsset>());
    // The comparison above would also pass if both sides were null, so the default figure is
    // checked to be there.
    ASSERT_TRUE(assets_->Unit_Sd(110001));
    // Falling back twice gives the one shared object: a scale set by one caller holds for the other.
    SkeletonDataAssetPtr full = assets_->Unit_Sd_Full("113006");
    ASSERT_TRUE(full);
    // The scale is written to the prologue set's own object, so it lasts beyond this call. That is
    // why TearDown unloads the built-in assets.
    full->scale = 0.8f;
    EXPECT_EQ(assets_->Unit_Sd_Full("113006")->scale, 0.8f);
    EXPECT_TRUE(full->GetSkeletonData()->FindAnimation("Idle_Idle"));
    // A special figure is not a whole number: no stand-in.
    EXPECT_FALSE(assets_->Unit_Sd_Full("111010_L"));
    // A bundle without the unit's first page falls back too.
    AddBundle(58, "Unit", {"120001"});
    EXPECT_EQ(assets_->Unit_Sd(113004), own);

    prefabs_->UnPrologueLoad();
    EXPECT_FALSE(assets_->Unit_Sd(113004));
    EXPECT_FALSE(assets_->Unit_Sd_Full("113006"));
    EXPECT_TRUE(assets_->Unit_Sd(120001));
}

TEST_F(FigureLoadersTest, DialoguePortraitsAndRoomObjectsHaveOnePage) {
    // Before the portrait bundle: each piece from the built-in portrait; 111010's skeleton file is
    // its 112010 twin's.
    prefabs_->PrologueLoad();
    SkeletonDataAssetPtr builtIn = assets_->Unit_Dialogue("111010");
    ASSERT_TRUE(builtIn);
    ASSERT_EQ(builtIn->atlasAssets.size(), 1u);
    // The page is called "skeleton" and not after the unit.
    EXPECT_EQ(TextureNames(builtIn), std::vector<std::string>{"skeleton"});
    ASSERT_TRUE(builtIn->atlasAssets[0]->atlasFile);
    ASSERT_TRUE(builtIn->GetSkeletonData());
    EXPECT_EQ(builtIn->GetSkeletonData()->name(), "111010");
    EXPECT_TRUE(builtIn->GetSkeletonData()->FindAnimation("Talk"));
    EXPECT_FALSE(assets_->Unit_Dialogue("mr_001"));

    // With the bundle, a missing piece stays empty and a missing page gives nothing.
    AddBundle(26, "Unit_D", {"113003", "113003.skel.bytes", "113004.atlas.txt"});
    SkeletonDataAssetPtr portrait = assets_->Unit_Dialogue("113003");
    ASSERT_TRUE(portrait);
    // The page is stored as "113003" but comes out named "skeleton", like the built-in one. Room
    // objects further down keep their asset name.
    EXPECT_EQ(TextureNames(portrait), std::vector<std::string>{"skeleton"});
    EXPECT_FALSE(portrait->atlasAssets[0]->atlasFile);
    EXPECT_TRUE(portrait->GetSkeletonData());
    // The prologue set is still loaded here, yet it is not used: once the portrait bundle is in, a
    // missing page gives null. Unit_Sd, in contrast, falls back unit by unit.
    EXPECT_FALSE(assets_->Unit_Dialogue("113004"));

    // Before the room's bundle: the project's own decorations, with the animations the room plays.
    for (const auto& [name, clip] : {std::pair{"mr_001", "Clumsy_Idle"}, std::pair{"mr_002", "clumsy"},
                                     std::pair{"mr_003", "serious"}}) {
        // Each decoration is checked for one animation by its exact name. The spelling and case
        // differ between them, as in "Clumsy_Idle" and "clumsy".
        SkeletonDataAssetPtr standIn = assets_->MyRoomFoodSpine(name);
        ASSERT_TRUE(standIn) << name;
        ASSERT_TRUE(standIn->GetSkeletonData()) << name;
        EXPECT_NE(standIn->GetSkeletonData()->FindAnimation(clip), nullptr) << name;
    }
    EXPECT_FALSE(assets_->MyRoomFoodSpine("mr_009"));
    AddBundle(27, "Myroom_Spine", {"mr_001", "mr_001.atlas.txt", "mr_001.skel.bytes"});
    SkeletonDataAssetPtr room = assets_->MyRoomFoodSpine("mr_001");
    ASSERT_TRUE(room);
    EXPECT_EQ(TextureNames(room), std::vector<std::string>{"mr_001"});
    EXPECT_TRUE(room->atlasAssets[0]->atlasFile);
    EXPECT_TRUE(room->GetSkeletonData());
    EXPECT_FALSE(assets_->MyRoomFoodSpine("mr_002"));
}

TEST_F(FigureLoadersTest, SkillTemplatesComeFixedFromTheBundleOrAsTheyAreFromThePrologueSet) {
    // Before the skill bundle: the child of the built-in set, or nothing.
    EXPECT_FALSE(assets_->Load_Skill_PF("261018")) << "set not loaded";
    prefabs_->PrologueLoad();
    auto prologue = assets_->Load_Skill_PF("261018");
    ASSERT_TRUE(prologue);
    EXPECT_EQ(prologue->name(), "PF_BS_Skill_261018");
    // The variant with the suffix is found in the set by its full name, not cut down to the
    // number.
    EXPECT_TRUE(assets_->Load_Skill_PF("261018_R"));
    EXPECT_FALSE(assets_->Load_Skill_PF("299999"));
    // Not fixed: a copy makes the pass itself when it starts.
    engine::GameObject* copy = engine::Instantiate(*prologue);
    ASSERT_TRUE(copy);
    auto* reload = copy->GetComponent<SkillShaderReLoad>();
    ASSERT_TRUE(reload);
    // The flag is still false right after copying, and a single step sets it. The fix for prologue
    // effects thus belongs to each copy and needs a frame to run.
    EXPECT_FALSE(reload->isShaderSet);
    Step();
    EXPECT_TRUE(reload->isShaderSet);

    // From the bundle: fixed once, so every copy shares the fix and does not make it again.
    const json effect = {
        {"name", "PF_BS_Skill_261018"},
        {"children", {{{"name", "Effect"}, {"components", {{{"class", "ParticleSystem"}}}}}}}};
    AddBundle(67, "Skill_PF", {}, {{"PF_BS_Skill_261018", effect}});
    AddBundle(68, "bg_effect", {}, {{"611004", effect}});
    auto fixed = assets_->Load_Skill_PF("261018");
    ASSERT_TRUE(fixed);
    EXPECT_NE(fixed, prologue);
    // A second load returns the same template, so the shader fix made on it is not repeated.
    EXPECT_EQ(assets_->Load_Skill_PF("261018"), fixed);
    EXPECT_FALSE(assets_->Load_Skill_PF("261001")) << "the bundle is loaded: no prologue stand-in";
    // No step runs in this loop. The flag is already true on a fresh copy because it was set on
    // the template, and this holds for skill and background effects alike.
    for (const auto& templ : {fixed, assets_->Load_BgEffect("611004")}) {
        ASSERT_TRUE(templ);
        engine::GameObject* instance = engine::Instantiate(*templ);
        ASSERT_TRUE(instance);
        ASSERT_TRUE(instance->GetComponent<SkillShaderReLoad>());
        EXPECT_TRUE(instance->GetComponent<SkillShaderReLoad>()->isShaderSet);
        EXPECT_TRUE(instance->transform()->Find("Effect"));
    }
    EXPECT_FALSE(assets_->Load_BgEffect("611005"));
}

TEST_F(FigureLoadersTest, TheShaderPassRebindsEveryMaterialByName) {
    engine::GameObject* root = engine::GameObject::Create("PF_Effect");
    engine::GameObject* child = engine::GameObject::Create("Spark", root->transform());
    // This shader has the name of a registered one but is an object of its own, like one that came
    // along with a bundle. Only a lookup by name can replace it.
    auto stale = std::make_shared<engine::Shader>("Particles/Additive");
    auto* particles = child->AddComponent<engine::ParticleSystem>();
    particles->renderer.material = std::make_shared<engine::Material>(stale);
    // The child is switched off before the pass runs, so the pass has to reach inactive objects as
    // well.
    child->SetActive(false);
    auto* reload = root->AddComponent<SkillShaderReLoad>();
    // The pass is called directly, so the result does not depend on a step.
    reload->SetShader();
    EXPECT_TRUE(reload->isShaderSet);
    EXPECT_EQ(particles->renderer.material->shader(), engine::Shader::Find("Particles/Additive"));
    // This rules out that the lookup simply returned the shader made above, in which case the
    // check before it would pass without any rebinding.
    EXPECT_NE(particles->renderer.material->shader(), stale);
}

}  // namespace
