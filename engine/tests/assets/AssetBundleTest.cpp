/*
 * Tests asset bundles loaded from a folder, a manifest file and text in memory, then the typed
 * loads made from them. Loaded bundles and the readers for each asset kind are shared by the whole
 * process, so readers are registered before loading and bundles are unloaded around each test. A
 * load finds an entry by name, checks its kind against the requested type and hands back a shared
 * object. That object is reused until it is released or its bundle is unloaded.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include "engine/assets/RegisterAssetTypes.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/media/AudioClip.h"
#include "engine/media/Material.h"

namespace engine {
namespace {

// SampleFolder and Unit.json must exist under this directory, or the tests that load them stop at
// their first assertion.
const std::filesystem::path kBundles = std::filesystem::path(CLIENT_SOURCE_DIR) / "assets/engine/bundles";

class AssetBundleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterAssetTypes();
        RegisterTemplateAssetReader();
        // Unloading before as well as after each test lets a test count bundles exactly, whatever
        // ran earlier in the process.
        AssetBundle::UnloadAllAssetBundles(true);
    }
    void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }
};

TEST_F(AssetBundleTest, FolderBundleReadsEachKindAndChecksTheType) {
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(kBundles / "SampleFolder", &error);
    ASSERT_TRUE(bundle) << error;
    EXPECT_EQ(bundle->name(), "SampleFolder");

    auto texture = bundle->LoadAsset<Texture2D>("111010");
    ASSERT_TRUE(texture);
    // Unit.json holds a texture of the same name that is 256 wide, so the width tells which bundle
    // an object came from.
    EXPECT_EQ(texture->width, 512);
    EXPECT_EQ(texture->height, 256);
    auto atlas = bundle->LoadAsset<TextAsset>("111010.atlas.txt");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->text, "111010.png\nsize: 512,256\n");
    auto skel = bundle->LoadAsset<TextAsset>("111010.skel.bytes");
    ASSERT_TRUE(skel);
    EXPECT_EQ(skel->bytes(), R"({"skeleton":{"hash":"x"}})");

    // The length the entry carries wins; without one the clip-length table decides.
    ClipLengths::Ins().Set("922001", 0.35);
    auto clip = bundle->LoadAsset<AudioClip>("921001");
    ASSERT_TRUE(clip);
    // The two clips cover both sources of a length: 2.5 comes from the entry of 921001, and 0.35
    // from the table value set above for 922001.
    EXPECT_DOUBLE_EQ(clip->length, 2.5);
    EXPECT_DOUBLE_EQ(bundle->LoadAsset<AudioClip>("922001")->length, 0.35);
    // The table is shared too, so the value set here would otherwise reach later tests.
    ClipLengths::Ins().Clear();

    // A stored texture is not a text, a text not a clip; a missing asset or file gives nothing.
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("111010"));
    EXPECT_FALSE(bundle->LoadAsset<AudioClip>("111010.atlas.txt"));
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("111010_2"));
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("missing.txt"));
    // This overload names the kind instead of deriving it from a type. The same entry is found as
    // a texture and refused as a sprite.
    EXPECT_TRUE(bundle->LoadAsset("111010", AssetKind::Texture));
    EXPECT_FALSE(bundle->LoadAsset("111010", AssetKind::Sprite));
}

// A texture size from a downloaded file that no int can hold is refused with the asset and key named.
TEST_F(AssetBundleTest, ATextureSizeNoIntHoldsIsRefused) {
    std::vector<std::string> errors;
    auto previous = Debug::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error)
            errors.emplace_back(text);
    });
    struct Case {
        // Each inner pair starting with a string becomes a key and its value, so these lists build
        // JSON objects. An int ends at 2147483647 and -2147483648, so 1e12 and -3000000000 fall
        // outside on either side.
        nlohmann::json data;
        const char* mentions;  // empty: read
    } cases[] = {
        {{{"width", 512}, {"height", 256}}, ""},
        {{{"width", 1e12}, {"height", 256}}, "\"width\" is outside the range of an int"},
        {{{"width", 512}, {"height", -3000000000LL}}, "\"height\" is outside the range of an int"},
        {{{"width", "wide"}}, "\"width\" is not a number"},
    };
    for (const Case& c : cases) {
        errors.clear();
        // The source is filled by hand and passed straight to the reader, so no bundle or file
        // takes part.
        AssetSource source;
        source.name = "tex_big";
        source.kind = AssetKind::Texture;
        source.entry = {{"data", c.data}};
        const AssetObject object = AssetTypes::Read(source);
        if (*c.mentions == '\0') {
            EXPECT_TRUE(object.object) << c.data.dump();
            EXPECT_TRUE(errors.empty());
            continue;
        }
        EXPECT_FALSE(object.object) << c.data.dump();
        // Exactly one error is expected for each refused entry. Stopping here otherwise also
        // protects the errors[0] reads below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("tex_big"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    }
    Debug::SetSink(previous);
}

TEST_F(AssetBundleTest, LoadsGiveOneObjectUntilUnload) {
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(kBundles / "Unit.json", &error, "Unit");
    ASSERT_TRUE(bundle) << error;
    auto first = bundle->LoadAsset<Texture2D>("111010");
    EXPECT_EQ(first, bundle->LoadAsset<Texture2D>("111010"));
    ASSERT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

    AssetBundle::UnloadAllAssetBundles(true);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // The local pointer keeps the bundle object alive after the unload, but it now reports itself
    // as not loaded and gives out nothing.
    EXPECT_FALSE(bundle->loaded());
    EXPECT_FALSE(bundle->LoadAsset<Texture2D>("111010"));
    EXPECT_EQ(first->width, 256);  // the holder's copy lives on
}

TEST_F(AssetBundleTest, UnheldObjectsAreReleasedAndReadAgain) {
    std::string error;
    auto bundle = AssetBundle::LoadFromFile(kBundles / "Unit.json", &error, "Unit");
    ASSERT_TRUE(bundle) << error;
    auto held = bundle->LoadAsset<Texture2D>("111010");
    // The shared pointer returned by the load dies at the end of this statement. The weak one
    // stays valid only because the bundle holds a reference of its own, which the next checks rely
    // on.
    std::weak_ptr<TextAsset> unheld = bundle->LoadAsset<TextAsset>("111010.atlas.txt");
    ASSERT_TRUE(held);
    ASSERT_FALSE(unheld.expired());
    // Two assets were loaded and one is still held here, so just the atlas text is released. The
    // texture must remain the same object, while the text can be loaded again.
    EXPECT_EQ(bundle->ReleaseUnused(), 1);
    EXPECT_TRUE(unheld.expired());
    EXPECT_EQ(bundle->LoadAsset<Texture2D>("111010"), held);
    ASSERT_TRUE(bundle->LoadAsset<TextAsset>("111010.atlas.txt"));
}

TEST_F(AssetBundleTest, TemplatesInABundleReadAsTemplatesAndNamesFindTheirBundle) {
    std::string error;
    auto effects = AssetBundle::LoadFromMemory(R"({"assets": {
        "PF_BS_Skill_261018": {"kind": "template", "data": {"name": "PF_BS_Skill_261018",
            "children": [{"name": "Effect", "components": [{"class": "ParticleSystem"}]}]}},
        "broken": {"kind": "template", "data": {"children": 3}}}})",
                                               "Skill_PF", &error);
    ASSERT_TRUE(effects) << error;
    auto skill = effects->LoadAsset<Template>("PF_BS_Skill_261018");
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->root().children.at(0).name, "Effect");
    EXPECT_EQ(skill->root().children.at(0).components.at(0).className, "ParticleSystem");
    EXPECT_EQ(effects->LoadAsset<Template>("PF_BS_Skill_261018"), skill);
    EXPECT_FALSE(effects->LoadAsset<Template>("broken"));

    // The returned pointer is dropped at once, yet the lookups below still find the texture, so
    // loaded bundles are kept alive without the caller.
    ASSERT_TRUE(AssetBundle::LoadFromFile(kBundles / "Unit.json", &error, "Unit")) << error;
    EXPECT_EQ(AssetBundle::FindLoaded<Template>("PF_BS_Skill_261018"), skill);
    ASSERT_TRUE(AssetBundle::FindLoaded<Texture2D>("111010"));
    EXPECT_EQ(AssetBundle::FindLoaded<Texture2D>("111010")->width, 256);
    EXPECT_FALSE(AssetBundle::FindLoaded<TextAsset>("111010"));
    // After this the name no longer resolves, even though skill still holds the template object.
    effects->Unload(true);
    EXPECT_FALSE(AssetBundle::FindLoaded<Template>("PF_BS_Skill_261018"));
}

TEST_F(AssetBundleTest, UnreadableManifestsLoadNothing) {
    // In order: text that is not JSON, no assets, an entry without a kind, an unknown kind, a path
    // climbing out of the folder, and an absolute path.
    const char* bad[] = {
        "not json",
        R"({"name": "x"})",
        R"({"assets": {"a": {"file": "a.txt"}}})",
        R"({"assets": {"a": {"kind": "movie"}}})",
        R"({"assets": {"a": {"kind": "text", "file": "../secret"}}})",
        R"({"assets": {"a": {"kind": "text", "file": "/etc/passwd"}}})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(AssetBundle::IsValidManifest(text, &error)) << text;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(text, "x", &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // A refused manifest must not leave a half-loaded bundle behind in the shared list.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(AssetBundleTest, AKindWithoutAReaderLoadsNothing) {
    std::string error;
    auto bundle =
        AssetBundle::LoadFromMemory(R"({"assets": {"PF_A": {"kind": "skeleton", "data": {}}}})", "S", &error);
    ASSERT_TRUE(bundle) << error;
    // The manifest was accepted with this kind, so a missing reader shows up only when the asset
    // is requested.
    AssetTypes::Unregister(AssetKind::SkeletonData);
    EXPECT_FALSE(bundle->LoadAsset("PF_A", AssetKind::SkeletonData));
    struct Skeleton {
        int bones = 0;
    };
    // Registering ties the local type to the kind, which lets the typed load below work without
    // naming a kind.
    AssetTypes::Register<Skeleton>(AssetKind::SkeletonData, [](const AssetSource& source) {
        auto s = std::make_shared<Skeleton>();
        // The entry's data is empty, so the default 7 is used. It differs from the member's
        // initial 0, which proves that this reader ran.
        s->bones = source.Json().value("bones", 7);
        return s;
    });
    auto skeleton = bundle->LoadAsset<Skeleton>("PF_A");
    ASSERT_TRUE(skeleton);
    EXPECT_EQ(skeleton->bones, 7);
    // The reader registry outlives the test, so the reader for this local type is taken out again.
    AssetTypes::Unregister(AssetKind::SkeletonData);
}

}  // namespace
}  // namespace engine
