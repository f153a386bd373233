// Picture naming and bundle choice: atlas and sprite names by kind, the "0" ids, linked ("_L")
// bundles and the fallback chains, banner loaders keeping the widget's atlas, built-in fallbacks.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SceneAssetView.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::UISprite;
using Kind = SceneManager::SprBundleKind;

// Checks which atlas, sprite name and size the scene manager's picture loaders leave on a widget,
// using bundles built in memory instead of downloaded. The fixture puts each bundle into the asset
// manager's list and its table of loaded bundles, a test then calls a loader on one shared widget,
// and the assertions read the widget back. Bundles must be added before the loader that needs them
// runs. The widget carries its atlas and size from one call to the next, so tests either reset it
// or use the leftover to tell a loader that keeps the atlas from one that clears it. The last test
// covers the wiring between the asset manager's view and the scene manager.
class PictureLoadersTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        assets_ = LoadAssetManager::Ins();
        scene_ = SceneManager::Ins();
        widget_ = engine::GameObject::Create("Sprite")->AddComponent<UISprite>();
    }
    void TearDown() override {
        Define::shutdown();
        EngineFixture::TearDown();
    }

    // A loaded bundle (number, name) holding one atlas per name, each with the sprite of the atlas
    // name less "Atlas", 64 x 48 pixels.
    void AddBundle(int number, const std::string& name, const std::vector<std::string>& atlases) {
        nlohmann::json manifest = {{"name", name}, {"assets", nlohmann::json::object()}};
        for (const auto& atlas : atlases) {
            // Cuts the five letters of "Atlas", so "111010_SAtlas" holds the sprite "111010_S".
            // The ending is not checked, so names passed in must have it.
            const std::string sprite = atlas.substr(0, atlas.size() - 5);
            manifest["assets"][atlas] = {
                {"kind", "atlas"},
                {"data",
                 {{"name", atlas}, {"sprites", {{{"name", sprite}, {"width", 64}, {"height", 48}}}}}}};
        }
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), name, &error);
        // A fatal assertion leaves only this helper, not the test that called it; the test then
        // goes on without the bundle.
        ASSERT_TRUE(bundle) << error;
        // Version 1 here must agree with the version in the table entry below, because the key is
        // the bundle's address followed by the version, as in "Card_S.bundle1".
        AssetBundleInfo entry(number, name, 1, 1);
        // Both places are needed: the list is where an entry is found by number and name, the
        // table is where its key leads to the loaded bundle. The name must be a plain file name,
        // since the key and the address are dereferenced unchecked.
        assets_->assetInfoList.push_back(entry);
        assets_->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1,
                                                                   *LoadAssetManager::GetUrl(name)};
    }
    // Gives "-" for a widget without an atlas, so the tables can state "no atlas" as an ordinary
    // expected value.
    std::string AtlasName() const { return widget_->atlas() ? widget_->atlas()->name : "-"; }

    LoadAssetManager* assets_ = nullptr;
    SceneManager* scene_ = nullptr;
    UISprite* widget_ = nullptr;
};

// Runs each loader once against four small bundles. The sprite name is expected even where no
// atlas is found, so a missing bundle still leaves the picture's name on the widget.
TEST_F(PictureLoadersTest, CardAndIconNamesByKind) {
    AddBundle(6, "Card_S", {"111010_SAtlas", "0_SAtlas"});
    AddBundle(61, "Card_F", {"0_FAtlas"});
    AddBundle(12, "Card_N", {"111010_NAtlas"});
    AddBundle(18, "Item", {"50001Atlas"});
    struct Case {
        const char* what;
        std::function<void(SceneManager&, UISprite*)> load;
        std::string atlas;
        std::string sprite;
        int width;  // 64 when resized to the sprite, else the widget's own 100
    };
    // For the id "0" the S loader asks for the plain sprite "0" while the F loader keeps its
    // suffix and asks for "0_F". The linked N case finds nothing although Card_N under 12 holds
    // the very atlas, so the lookup does not cross from the linked name to the unlinked one.
    const Case cases[] = {
        {"S", [](SceneManager& s, UISprite* w) { s.LoadSpriteCard_S(6, "Card_S", "111010", w); },
         "111010_SAtlas", "111010_S", 100},
        {"S 0", [](SceneManager& s, UISprite* w) { s.LoadSpriteCard_S(6, "Card_S", "0", w); }, "0_SAtlas",
         "0", 100},
        {"F 0", [](SceneManager& s, UISprite* w) { s.LoadSpriteCard_F(61, "Card_F", "0", w); }, "0_FAtlas",
         "0_F", 64},
        {"N", [](SceneManager& s, UISprite* w) { s.LoadSpriteCard_N(12, "Card_N", "111010", w); },
         "111010_NAtlas", "111010_N", 64},
        {"N linked, bundle absent",
         [](SceneManager& s, UISprite* w) { s.LoadSpriteCard_N(13, "Card_N_L", "111010", w); }, "-",
         "111010_N", 100},
        {"R wrong name for the number",
         [](SceneManager& s, UISprite* w) { s.LoadSpriteCard_R(6, "Card_R", "1", w); }, "-", "1_R", 100},
        {"item", [](SceneManager& s, UISprite* w) { s.LoadSpriteItem("50001", w); }, "50001Atlas", "50001",
         100},
        {"equipment without atlas", [](SceneManager& s, UISprite* w) { s.LoadSpriteEquip("1000001", w); },
         "-", "1000001", 100},
        {"room background", [](SceneManager& s, UISprite* w) { s.LoadSpriteBG(23, "Myroom", "701", w); }, "-",
         "701", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case left. Without this an old atlas would show where "-" is
        // expected, and a width of 64 from the F case would carry over into the N case and pass
        // there unearned.
        widget_->SetAtlas(std::shared_ptr<engine::UIAtlas>());
        widget_->SetDimensions(100, 100);
        c.load(*scene_, widget_);
        EXPECT_EQ(AtlasName(), c.atlas);
        EXPECT_EQ(widget_->spriteName(), c.sprite);
        EXPECT_EQ(widget_->width(), c.width);
    }
}

// Pins the order in which bundle numbers are tried, then shows the effect on a widget. Order and
// repeats both count: 49 stands twice in the linked chain.
TEST_F(PictureLoadersTest, LinkedLargeCardsTryTheirOwnChain) {
    std::vector<int> numbers;
    for (const auto& [n, x] : SceneManager::CardBundleChain('L', 10, "Card_L_L")) {
        numbers.push_back(n);
    }
    EXPECT_EQ(numbers, (std::vector<int>{10, 40, 41, 42, 43, 26, 30, 49, 54, 49, 57, 59}));
    // Index 2 is the entry numbered 41, so the name's suffix runs one behind the position: 40 goes
    // with "_01" and 41 with "_02".
    EXPECT_EQ(SceneManager::CardBundleChain('L', 10, "Card_L_L")[2].second, "Card_L_L_02");
    numbers.clear();
    for (const auto& [n, x] : SceneManager::CardBundleChain('C', 2, "Card_C")) {
        numbers.push_back(n);
    }
    EXPECT_EQ(numbers, (std::vector<int>{2, 28, 29, 30, 31, 32, 19, 23, 42, 47, 49, 57, 59}));

    // The shared bundle under 47 serves the unlinked chain, never the linked one (which asks 54).
    AddBundle(47, "Card_Add_04", {"111010_LAtlas"});
    scene_->LoadSpriteCard_L(3, "Card_L", "111010", widget_);
    EXPECT_EQ(AtlasName(), "111010_LAtlas");
    EXPECT_EQ(widget_->spriteName(), "111010_L");
    // The widget still has the atlas from the call above, so "-" proves that this loader clears it
    // when its chain finds nothing.
    scene_->LoadSpriteCard_L2(10, "Card_L_L", "111010", widget_);
    EXPECT_EQ(AtlasName(), "-");
    // 40 is second in the linked chain. Number 10 is not in the list at all, so the search must
    // step over an absent bundle and go on.
    AddBundle(40, "Card_L_L_01", {"111010_LAtlas"});
    scene_->LoadSpriteCard_L(10, "Card_L_L", "111010", widget_);
    EXPECT_EQ(AtlasName(), "111010_LAtlas");
}

// This loader is a routine, but its work is done before the first wait: the widget is checked
// right after the start, with no frame stepped. Bundle 2 is absent, so the atlas comes from 28,
// the next in the chain.
TEST_F(PictureLoadersTest, RoutineCardsSetTheWidgetWhenStarted) {
    AddBundle(28, "Card_C_01", {"111065_CAtlas"});
    // The routine runs on a different object from the widget it paints, as the two need not be the
    // same.
    auto* owner = engine::GameObject::Create("Cell")->AddComponent<UISprite>();
    auto routine = owner->StartCoroutine(scene_->LoadSpriteCard_C(2, "Card_C", "111065", widget_));
    EXPECT_EQ(AtlasName(), "111065_CAtlas");
    EXPECT_EQ(widget_->spriteName(), "111065_C");
    EXPECT_EQ(widget_->width(), 64);
    // The picture is set but the routine has not ended yet; it needs further frames, and two are
    // enough.
    EXPECT_TRUE(routine.IsRunning());
    Step(2);
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(PictureLoadersTest, BannersKeepTheWidgetsAtlasWhenTheBundleHasNone) {
    AddBundle(77, "Skill_Icon", {"261018Atlas"});
    AddBundle(80, "Card_Q_L", {"111010_QAtlas"});
    AddBundle(79, "Card_Q", {"111010_QAtlas"});
    // The last argument asks for the widget to be resized to the sprite, hence 64 instead of the
    // widget's former width.
    scene_->LoadNormalSprBundle(Kind::SKILL_ICON, 261018, widget_, true);
    EXPECT_EQ(AtlasName(), "261018Atlas");
    EXPECT_EQ(widget_->spriteName(), "261018");
    EXPECT_EQ(widget_->width(), 64);
    auto before = widget_->atlas();

    // No bundle for this kind was added. The atlas stays as it was, yet the sprite name changes to
    // the bare id.
    scene_->LoadNormalSprBundle(Kind::CARD_V, 111010, widget_, false);
    EXPECT_EQ(widget_->atlas(), before);
    EXPECT_EQ(widget_->spriteName(), "111010");

    struct LinkCase {
        int link;
        const AssetBundleInfo* bundle;
    };
    // Link 2 selects the linked bundle, while 0 and -1 both select the unlinked one.
    for (const LinkCase& c :
         {LinkCase{2, assets_->FindEntry(80, "Card_Q_L")}, LinkCase{0, assets_->FindEntry(79, "Card_Q")},
          LinkCase{-1, assets_->FindEntry(79, "Card_Q")}}) {
        scene_->LoadNormalSprBundle(Kind::CARD_Q, 111010, c.link, widget_, false);
        // Both bundles hold an atlas of the same name, so the names could not tell them apart; the
        // atlas objects themselves are compared.
        EXPECT_EQ(widget_->atlas(), assets_->GetUIAtlasFromAssetBundle(c.bundle, "111010_QAtlas")) << c.link;
        EXPECT_EQ(widget_->spriteName(), "111010_Q");
    }
    before = widget_->atlas();
    // Without a bundle this kind empties the sprite name, unlike the card kind above, which writes
    // the id.
    scene_->LoadNormalSprBundle(Kind::BANNER, 5, 0, widget_, false);
    EXPECT_EQ(widget_->atlas(), before);
    EXPECT_EQ(widget_->spriteName(), "");
    scene_->LoadNormalSprBundle(Kind::LOBBY_BANNER, 9, widget_, false);
    EXPECT_EQ(widget_->atlas(), before);
    // The lobby sprite loader does not keep it.
    scene_->LoadMainLobbySprite(9, widget_, false);
    EXPECT_EQ(AtlasName(), "-");
    EXPECT_EQ(widget_->spriteName(), "9");
}

// The flag decides the source: with false the atlas comes from bundle 30, with true the built-in
// one is used even though the bundle still holds a matching atlas. The sprite name keeps its "_P"
// suffix with the built-in atlas too.
TEST_F(PictureLoadersTest, TurnOrderPortraitsFallBackToTheBuiltInAtlas) {
    auto builtIn = std::make_shared<engine::UIAtlas>();
    builtIn->name = "Atlas_Card_P";
    PrefabManager::Ins()->atlasCard_P =
        engine::AssetObject{engine::AssetKind::Atlas, "Atlas_Card_P", builtIn, typeid(engine::UIAtlas)};
    AddBundle(30, "Card_P", {"111010_PAtlas"});
    scene_->LoadBattleUnitPotrait(111010, widget_, false);
    EXPECT_EQ(AtlasName(), "111010_PAtlas");
    scene_->LoadBattleUnitPotrait(111010, widget_, true);
    EXPECT_EQ(AtlasName(), "Atlas_Card_P");
    EXPECT_EQ(widget_->spriteName(), "111010_P");
}

TEST_F(PictureLoadersTest, TheAssetManagerShowsOnTheSceneManager) {
    // Must come before the calls below: it ties the view's flags and popups to the scene manager
    // and fills the two hooks.
    AttachAssetsToScene(*assets_, *scene_);
    assets_->view().SetBundleWaiting(true);
    EXPECT_TRUE(scene_->isBundleWating);
    assets_->view().SetWifiUseConfirm(true);
    EXPECT_TRUE(scene_->isWifiUseConfirm);
    // Fatal on purpose, because calling an empty std::function throws.
    ASSERT_TRUE(scene_->hooks.loadReset);
    ASSERT_TRUE(scene_->hooks.skillLoad);
    // Without a skill bundle in the list both do nothing.
    auto load = engine().StartRoutine(scene_->hooks.skillLoad());
    // Finished at once, without a frame stepped, as there is nothing to load.
    EXPECT_TRUE(load.IsDone());
    scene_->hooks.loadReset();
    assets_->view().NetworkPopup("lost", [] {});
    ASSERT_FALSE(scene_->popups().shown.empty());
    EXPECT_EQ(scene_->popups().shown.back().kind, "network");

    // A full storage asks yes or no, and either answer quits.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // The count is read afresh in each round because the first answer has already raised it.
        const int quits = engine::Services::Locals().device->QuitCount();
        assets_->view().StorageFullPopup("full");
        ASSERT_EQ(scene_->popups().shown.back().kind, "yes_no");
        EXPECT_EQ(scene_->popups().shown.back().text, "full");
        auto& answer = yes ? scene_->popups().questionYes : scene_->popups().questionNo;
        ASSERT_TRUE(answer);
        // Showing the question must not quit by itself; the count rises only when an answer runs.
        EXPECT_EQ(engine::Services::Locals().device->QuitCount(), quits);
        answer();
        EXPECT_EQ(engine::Services::Locals().device->QuitCount(), quits + 1);
    }
}

}  // namespace
