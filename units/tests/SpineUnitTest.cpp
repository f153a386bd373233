// The unit figure: skins, facing, idle choice, poses by number and the red blink.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "units/widgets/SpineUnitCtr.h"

namespace {

constexpr const char* kFigure = R"({"name": "fig", "scale": 1.0, "defaultMix": 0.0,
  "skins": ["default", "Char_1", "Char_2"], "bones": [{"name": "root"}],
  "animations": [{"name": "Idle_1", "duration": 1.0}, {"name": "Idle_2", "duration": 1.0},
                 {"name": "Die", "duration": 0.8}, {"name": "2_Idle", "duration": 1.0},
                 {"name": "2_Table_Coffee", "duration": 1.5}, {"name": "2_Music", "duration": 2.0},
                 {"name": "2_Music_Idle", "duration": 1.0}]})";

class SpineUnitTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        data = engine::SkeletonData::Parse(kFigure, "fig", &error);
        ASSERT_NE(data, nullptr) << error;
        SpineUnitCtr::UnitSkeletons = [this](int) { return data; };
    }
    void TearDown() override {
        SpineUnitCtr::UnitSkeletons = nullptr;
        EngineFixture::TearDown();
    }
    SpineUnitCtr* Figure() {
        auto* root = engine::GameObject::Create("UnitSpine");
        engine::GameObject::Create("Spine", root->transform())->AddComponent<engine::SkeletonAnimation>();
        return root->AddComponent<SpineUnitCtr>();
    }
    static p_unit Unit(int origin, int unit_id, int link) {
        p_unit unit;
        unit.origin_id = origin;
        unit.unit_id = unit_id;
        unit.link = link;
        return unit;
    }
    std::shared_ptr<engine::SkeletonData> data;
};

TEST_F(SpineUnitTest, OwnedFigureByCase) {
    const struct {
        const char* name;
        p_unit unit;
        bool keepFacing;
        bool mirrored;
        const char* skin;
        const char* idle;
    } cases[] = {
        {"unlinked, mirrored", Unit(111001, 111001, 0), false, true, "Char_1", "Idle_1"},
        {"linked, facing kept", Unit(111001, 111001, 1), true, false, "Char_2", "Idle_2"},
        {"large origin never mirrored", Unit(120001, 111001, 0), false, false, "Char_1", "Idle_1"},
        // The skin follows unit_id: a large unit id keeps the skin chosen from link.
        {"link 2: skin by unit id, idle by link 1 only", Unit(111001, 111001, 2), true, false, "Char_2", "Idle_1"},
    };
    for (const auto& c : cases) {
        SpineUnitCtr* figure = Figure();
        EXPECT_FLOAT_EQ(figure->GetAnimationTime("Die"), 0) << c.name;
        figure->SetSpineUnit(c.unit, "UI", 0.5f, "", c.keepFacing, 7);
        ASSERT_TRUE(figure->animation()->valid()) << c.name;
        EXPECT_EQ(figure->animation()->flipX(), c.mirrored) << c.name;
        EXPECT_EQ(figure->animation()->skeleton()->Skin(), c.skin) << c.name;
        EXPECT_EQ(figure->GetAnimationName(), c.idle) << c.name;
        EXPECT_EQ(figure->animation()->sortingOrder, 7) << c.name;
        EXPECT_FLOAT_EQ(figure->GetAnimationTime("Die"), 0.8f) << c.name;
    }
}

TEST_F(SpineUnitTest, PosesByNumber) {
    SpineUnitCtr* figure = Figure();
    figure->PlayAnimation(1, 1.0f);  // no skeleton yet: nothing
    EXPECT_EQ(figure->GetAnimationName(), "");
    figure->SetSpineUnit(Unit(111001, 111001, 0), "UI", 1.0f, "", true, 0);
    const struct {
        int number;
        const char* now;
        bool loop;
    } cases[] = {{1, "Die", false}, {16, "2_Idle", true}, {17, "2_Table_Coffee", true}, {18, "2_Music", false},
                 {99, "2_Music", false}, {-1, "2_Music", false}};
    for (const auto& c : cases) {
        figure->PlayAnimation(c.number, 2.0f);
        EXPECT_EQ(figure->GetAnimationName(), c.now) << c.number;
        EXPECT_EQ(figure->animation()->state()->GetCurrent(0)->loop, c.loop) << c.number;
    }
    // "2_Music" once, then its idle loop.
    RunSeconds(1.5);
    EXPECT_EQ(figure->GetAnimationName(), "2_Music_Idle");
}

TEST_F(SpineUnitTest, RedBlinkAndItsStop) {
    SpineUnitCtr* figure = Figure();
    figure->SetSpineUnit(Unit(111001, 111001, 0), "UI", 1.0f, "", true, 0);
    figure->Blinking_Spine_Red_Stop();  // nothing runs: colour unchanged
    EXPECT_FLOAT_EQ(figure->animation()->color().g, 1);
    figure->Blinking_Spine_Red();
    RunSeconds(0.2);
    EXPECT_LT(figure->animation()->color().g, 1);
    EXPECT_TRUE(figure->blinking());
    figure->Blinking_Spine_Red_Stop();
    EXPECT_FLOAT_EQ(figure->animation()->color().g, 1);
    EXPECT_FLOAT_EQ(figure->animation()->color().b, 1);
    EXPECT_FALSE(figure->blinking());
}

TEST(SpineUnitPicture, StillPictureOffsets) {
    EXPECT_FLOAT_EQ(SpineUnitCtr::TempGetChangeSpriteChar(111044).y, -150);
    EXPECT_FLOAT_EQ(SpineUnitCtr::TempGetChangeSpriteChar(114067).y, -80);
    EXPECT_FLOAT_EQ(SpineUnitCtr::TempGetChangeSpriteChar(114015).y, 100);
    EXPECT_FLOAT_EQ(SpineUnitCtr::TempGetChangeSpriteChar(111001).y, 0);
}

}  // namespace
