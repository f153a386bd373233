// Paging the bundle waiting screen: arrows wrap at both ends, a swipe counts from 101 pixels, an
// unknown rarity keeps the sprite, featured units missing from the master list are left out.
#include <string>

#include <gtest/gtest.h>

#include "app/assets/BundleWatingCtr.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/assets/UnitFigures.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace {

using engine::GameObject;

// The object tree is built by hand under the names and paths the tests rely on, and the unit list
// is filled with made-up rows. A test can therefore change either one before it calls init().
class BundleWatingCtrTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        screen_ = GameObject::Create("PF_BundleWating");
        Make("SpineFull");
        Make("Texture");
        GameObject* ui = Make("UI");
        Make("Left", ui);
        Make("Right", ui);
        GameObject* bottom = Make("AnchorBottom", ui);
        Make("SpineSD", bottom);
        GameObject* name = Make("Name", bottom);
        Make("SpriteRare", name)->AddComponent<engine::UISprite>();
        Make("Label", name)->AddComponent<engine::UILabel>();
        Make("Label", Make("MessageBox", bottom))->AddComponent<engine::UILabel>();
        // The screen starts hidden, so the activeSelf() check after init() proves that init()
        // itself opens it.
        screen_->SetActive(false);
        // The list belongs to a singleton, so it is emptied first. Rows left by an earlier test
        // would otherwise add to the counts checked here.
        auto& units = InitGameManager::Ins()->data_r_unit_list;
        units.clear();
        // Eight rows go in but the tests expect seven featured units: being in the master list is
        // not enough to be shown.
        for (int id : {111010, 111065, 111069, 113003, 113004, 113006, 113016, 120001}) {
            r_unit unit;
            unit.unit_id = id;
            unit.name = "unit " + std::to_string(id);
            unit.story = "story " + std::to_string(id);
            // The formula gives rarities 1 to 3, for example 111010 % 3 + 1 = 2. Only 111065 gets
            // 4, the value the rarity test uses as unknown.
            unit.birth_rare_type = id == 111065 ? 4 : (id % 3) + 1;
            units.push_back(unit);
        }
        ctr_ = screen_->AddComponent<BundleWatingCtr>();
    }
    // Without a parent the object goes directly under the screen, so screen_ must be created
    // before the first call.
    GameObject* Make(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, (parent ? parent : screen_)->transform());
    }
    // Reads through the controller's own index without a range check, so call it only after init()
    // has filled featuredUnits.
    int Shown() const { return ctr_->featuredUnits[static_cast<size_t>(ctr_->currentIndex)].unit_id; }
    std::string NameText() const { return ctr_->nameLabel->text(); }

    GameObject* screen_ = nullptr;
    BundleWatingCtr* ctr_ = nullptr;
};

TEST_F(BundleWatingCtrTest, ArrowsWrapAtBothEnds) {
    ctr_->init();
    EXPECT_TRUE(screen_->activeSelf());
    ASSERT_EQ(ctr_->featuredUnits.size(), 7u);
    EXPECT_EQ(Shown(), 111010);
    EXPECT_EQ(NameText(), "unit 111010");
    EXPECT_EQ(ctr_->storyLabel->text(), "story 111010");
    // Index 0 of 7 steps back to index 6, which is 113016. The right arrow then wraps from 6 to 0.
    ctr_->OnArrowClick(ctr_->arrowLeft);
    EXPECT_EQ(Shown(), 113016);
    EXPECT_EQ(NameText(), "unit 113016");
    ctr_->OnArrowClick(ctr_->arrowRight);
    EXPECT_EQ(Shown(), 111010);
    // The index survives a new opening.
    ctr_->OnArrowClick(ctr_->arrowRight);
    ctr_->init();
    EXPECT_EQ(Shown(), 111065);
}

// The cases share one screen, so each result builds on the one before. Moves of 100 and -100 leave
// 111010, 101 goes back to 113016, -101 forward to 111010, and -300 forward by a single unit to
// 111065. The order of the cases must stay as it is.
TEST_F(BundleWatingCtrTest, SwipesCountFromOneHundredAndOnePixels) {
    ctr_->init();
    struct Case {
        float move;
        int shown;
    };
    for (const Case& c :
         {Case{100, 111010}, Case{-100, 111010}, Case{101, 113016}, Case{-101, 111010}, Case{-300, 111065}}) {
        // The press gives the start point and the release the end, so 101 means x from 500 to 601.
        // The 10 pixels of vertical drift are there in every case and must not affect the outcome.
        ctr_->OnSwipePress(ctr_->swipeArea, true, {500, 300, 0});
        ctr_->OnSwipePress(ctr_->swipeArea, false, {500 + c.move, 310, 0});
        EXPECT_EQ(Shown(), c.shown) << c.move;
    }
}

TEST_F(BundleWatingCtrTest, UnknownRarityKeepsTheSpriteAndMissingUnitsAreLeftOut) {
    ctr_->init();
    // 111010 has rarity 2, so opening the screen sets a real sprite name. The check that it is not
    // empty matters, because two empty names would also compare equal below.
    const std::string first = ctr_->spriteRare->spriteName();
    EXPECT_FALSE(first.empty());
    ctr_->OnArrowClick(ctr_->arrowRight);  // 111065: rarity 4
    EXPECT_EQ(ctr_->spriteRare->spriteName(), first);

    auto& units = InitGameManager::Ins()->data_r_unit_list;
    // Only the master list changes here. The count of six below holds only if the second init()
    // builds featuredUnits again from that list.
    std::erase_if(units, [](const r_unit& u) { return u.unit_id == 113003; });
    ctr_->init();
    EXPECT_EQ(ctr_->featuredUnits.size(), 6u);
    // Six right steps over six units visit each of them once, wherever the index stands after
    // reopening.
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(Shown(), 113003);
        ctr_->OnArrowClick(ctr_->arrowRight);
    }
}

}  // namespace

namespace {

class BundleWatingFiguresTest : public BundleWatingCtrTest {
  protected:
    // The animation players are added after the controller but before a test calls init(), so the
    // controller has to pick them up when the screen opens or later.
    void SetUp() override {
        BundleWatingCtrTest::SetUp();
        full_ = ctr_->gameObject()
                    ->transform()
                    ->Find("SpineFull")
                    ->gameObject()
                    ->AddComponent<engine::SkeletonAnimation>();
        small_ = ctr_->gameObject()
                     ->transform()
                     ->Find("UI/AnchorBottom/SpineSD")
                     ->gameObject()
                     ->AddComponent<engine::SkeletonAnimation>();
    }
    // The unload comes after the base teardown, so that assets the test's objects were holding can
    // count as unused.
    void TearDown() override {
        BundleWatingCtrTest::TearDown();
        engine::Resources::UnloadUnusedAssets();
    }
    engine::SkeletonAnimation* full_ = nullptr;
    engine::SkeletonAnimation* small_ = nullptr;
};

TEST_F(BundleWatingFiguresTest, BeforeAnyDownloadBothFiguresAreTheBuiltInOnes) {
    PrefabManager* prefabs = PrefabManager::Ins();
    // The prologue set has to be loaded before init(), since no bundle is there to supply a figure
    // for the first unit.
    prefabs->PrologueLoad();
    ctr_->init();
    auto fullData = prefabs->SkeletonData_Full(111010).As<SkeletonDataAsset>();
    auto smallData = prefabs->SkeletonData_SD(111010).As<SkeletonDataAsset>();
    ASSERT_TRUE(fullData && smallData);
    EXPECT_EQ(fullData->scale, 1.0f);
    EXPECT_EQ(smallData->scale, 0.45f);
    // Addresses are compared, not contents: the player must run on the very skeleton this asset
    // hands out, and an equal copy would fail.
    EXPECT_EQ(&full_->state()->data(), fullData->GetSkeletonData().get());
    EXPECT_EQ(&small_->state()->data(), smallData->GetSkeletonData().get());
    // The bone sits at y 40 in the unscaled skeleton, so a scale of 0.45 puts it at 18. This shows
    // that the scale reached the bones and not just the asset's field.
    EXPECT_FLOAT_EQ(small_->BoneLocalPosition("Pelvis").y, 40.0f * 0.45f);
    EXPECT_EQ(full_->state()->CurrentName(0), "Idle");
    EXPECT_EQ(full_->state()->CurrentName(1), "Idle_Idle") << "the full figure has a second idle";
    EXPECT_EQ(small_->state()->CurrentName(0), "Idle");
    // A track with nothing playing reports an empty name, so the small figure runs on track 0
    // alone.
    EXPECT_EQ(small_->state()->CurrentName(1), "");

    ctr_->OnArrowClick(ctr_->arrowRight.get());
    EXPECT_EQ(&full_->state()->data(),
              prefabs->SkeletonData_Full(111065).As<SkeletonDataAsset>()->GetSkeletonData().get());

    // Once the prologue set is emptied (and no bundle came) there is no figure to show.
    prefabs->UnPrologueLoad();
    ctr_->OnArrowClick(ctr_->arrowRight.get());
    EXPECT_TRUE(full_->state()->data().isFallback());
    EXPECT_TRUE(small_->state()->data().isFallback());
}

}  // namespace

namespace {

// The screen as the scene manager's root carries it, opened by the wait for the bundles.
class BundleWatingScreenTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        scene_ = SceneManager::Ins();
        UnitSmallFigure(0);  // the asset manager, which opens the screen for the scene manager
        auto& units = InitGameManager::Ins()->data_r_unit_list;
        units.clear();
        // The ids come from the controller itself, so every featured unit has a row and none is
        // left out, even if the featured set changes.
        for (int id : BundleWatingCtr::FeaturedUnitIds()) {
            r_unit unit;
            unit.unit_id = id;
            unit.name = "unit " + std::to_string(id);
            unit.birth_rare_type = 3;
            units.push_back(unit);
        }
    }
    // The rows are cleared because the list outlives the test. Requests still running are aborted
    // before the settings shut down, so that none goes on without them.
    void TearDown() override {
        InitGameManager::Ins()->data_r_unit_list.clear();
        engine::HttpClient::Ins().AbortAll();
        Define::shutdown();
        EngineFixture::TearDown();
        engine::Resources::UnloadUnusedAssets();
    }
    SceneManager* scene_ = nullptr;
};

TEST_F(BundleWatingScreenTest, ShowsTheBuiltInFiguresWhileBundlesLoadThenReleasesThem) {
    PrefabManager* prefabs = PrefabManager::Ins();
    prefabs->PrologueLoad();
    // This flag keeps the wait going, so it is set before the screen is asked for. Clearing it
    // further down is what lets the wait end.
    scene_->isBundleWating = true;
    scene_->BundleWatingScreen();
    Step();
    engine::GameObject* screen = scene_->bundleWaitingScreen;
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->activeSelf());
    auto* full =
        screen->transform()->Find("SpineFull")->gameObject()->GetComponent<engine::SkeletonAnimation>();
    auto* small = screen->transform()
                      ->Find("UI/AnchorBottom/SpineSD")
                      ->gameObject()
                      ->GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(full && small);
    EXPECT_EQ(&full->state()->data(),
              prefabs->SkeletonData_Full(111010).As<SkeletonDataAsset>()->GetSkeletonData().get());
    EXPECT_EQ(&small->state()->data(),
              prefabs->SkeletonData_SD(111010).As<SkeletonDataAsset>()->GetSkeletonData().get());
    EXPECT_EQ(screen->transform()
                  ->Find("UI/AnchorBottom/Name/Label")
                  ->gameObject()
                  ->GetComponent<engine::UILabel>()
                  ->text(),
              "unit 111010");
    // SetUp gave every row rarity 3, which the screen turns into this sprite name.
    EXPECT_EQ(screen->transform()
                  ->Find("UI/AnchorBottom/Name/SpriteRare")
                  ->gameObject()
                  ->GetComponent<engine::UISprite>()
                  ->spriteName(),
              "sr_30");

    // No bundle is loaded in this test; clearing the flag alone ends the wait. Within two steps
    // the prologue figures are released and the main scene is requested, while the skill set stays
    // loaded.
    scene_->isBundleWating = false;
    Step(2);
    EXPECT_FALSE(prefabs->SkeletonData_SD(111010)) << "the prologue figures go before the lobby opens";
    EXPECT_TRUE(prefabs->prologueSkillSet);
    EXPECT_EQ(scene_->requestedScene, "MainScene");
}

}  // namespace
