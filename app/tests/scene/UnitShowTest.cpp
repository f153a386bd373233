// UnitShow: a random master unit below 120000, its small figure, skin, idle loop and drawing order.
#include <map>

#include <gtest/gtest.h>

#include "app/assets/SkeletonDataAsset.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Random.h"
#include "engine/testing/EngineFixture.h"

namespace {

// Fills the master unit list with chosen ids, calls UnitShow on an empty figure and reads the
// result back from the figure's skeleton, animation and sorting order. Define is configured and
// the prologue prefabs are loaded before the figure is made. The draw is random but seeded, so a
// run repeats. The unit list belongs to a shared manager and is emptied afterwards.
class UnitShowTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        scene_ = SceneManager::Ins();
        PrefabManager::Ins()->PrologueLoad();
        figure_ = engine::GameObject::Create("Figure")->AddComponent<engine::SkeletonAnimation>();
        engine::Random::Seed(7);
    }
    void TearDown() override {
        InitGameManager::Ins()->data_r_unit_list.clear();
        Define::shutdown();
        EngineFixture::TearDown();
        // Comes after the fixture's teardown, so that assets held by the figure are no longer in
        // use when unused ones are unloaded.
        engine::Resources::UnloadUnusedAssets();
    }
    // Replaces the list. The spine id equals the unit id, so the skeleton's name tells which unit
    // was drawn.
    void SetUnits(std::initializer_list<int> ids) {
        auto& units = InitGameManager::Ins()->data_r_unit_list;
        units.clear();
        for (int id : ids) {
            r_unit unit;
            unit.unit_id = id;
            unit.spine_id = id;
            units.push_back(unit);
        }
    }

    SceneManager* scene_ = nullptr;
    engine::SkeletonAnimation* figure_ = nullptr;
};

TEST_F(UnitShowTest, ShowsTheOnlyUnitBelowTheLimitIdlingInFront) {
    // The limit is strict: 120000 itself is out, which leaves 113004 as the one candidate, and the
    // random draw cannot change the result.
    SetUnits({130001, 113004, 120000});
    // Differs from the expected 2, so the later check shows that UnitShow set it.
    figure_->sortingOrder = 9;
    scene_->UnitShow(figure_);
    auto expected = PrefabManager::Ins()->SkeletonData_SD(113004).As<SkeletonDataAsset>();
    ASSERT_TRUE(expected);
    // Compares addresses: the figure must play the very data held by the asset, not an equal copy.
    EXPECT_EQ(&figure_->state()->data(), expected->GetSkeletonData().get());
    EXPECT_EQ(figure_->skeleton()->Skin(), "Char_1");
    EXPECT_EQ(figure_->AnimationName(), "Idle");
    ASSERT_TRUE(figure_->state()->GetCurrent(0));
    EXPECT_TRUE(figure_->state()->GetCurrent(0)->Loop());
    EXPECT_EQ(figure_->sortingOrder, 2);

    // The unit module's skin rule, when it is there, decides the skin.
    std::map<int, int> skinned;
    scene_->hooks.spineSetSkin1 = [&](engine::SkeletonAnimation* f, int spine, int link) {
        EXPECT_EQ(f, figure_);
        skinned[spine] = link;
    };
    scene_->UnitShow(figure_);
    EXPECT_EQ(skinned, (std::map<int, int>{{113004, 0}}));
}

TEST_F(UnitShowTest, EveryUnitBelowTheLimitCanBeChosen) {
    SetUnits({111010, 113003, 113004, 113006, 150001});
    std::map<std::string, int> shown;
    for (int i = 0; i < 200; ++i) {
        scene_->UnitShow(figure_);
        ++shown[figure_->state()->data().name()];
    }
    EXPECT_EQ(shown.size(), 4u);
    // Four candidates in 200 draws give about 50 each; more than 20 leaves room for chance but
    // fails if one is hardly drawn.
    for (const auto& [name, count] : shown)
        EXPECT_GT(count, 20) << name;
    EXPECT_FALSE(shown.count("150001"));
}

TEST_F(UnitShowTest, NoUnitBelowTheLimitLeavesTheFigureAlone) {
    SetUnits({130001});
    figure_->sortingOrder = 9;
    scene_->UnitShow(figure_);
    // With no candidate the call returns without touching the figure, so the 9 survives.
    EXPECT_EQ(figure_->sortingOrder, 9);
}

}  // namespace
