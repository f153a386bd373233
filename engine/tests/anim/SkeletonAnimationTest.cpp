#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class SkeletonAnimationTest : public testing::EngineFixture {
protected:
    SkeletonAnimation* Make(const char* fields) {
        std::string json = std::string(R"({"name": "Unit", "components": [{"class": "SkeletonAnimation", "fields": )") +
                           fields + "}]}";
        auto t = Template::Parse(nlohmann::json::parse(json), "Unit", "test");
        GameObject* go = Instantiate(*t);
        return go ? go->GetComponent<SkeletonAnimation>() : nullptr;
    }
};

TEST_F(SkeletonAnimationTest, TemplateClipPlaysOnTheClockWithAllThreeTimeScales) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit", "animationName": "Attack", "loop": true,
                                    "timeScale": 0.5})");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->AnimationName(), "Attack");
    std::vector<int> frames;
    s->state()->Event += [&](TrackEntry&, const SkeletonEvent& e) {
        if (e.name == "Attack_2") frames.push_back(Time::frameCount());
    };
    s->state()->GetCurrent(0)->timeScale = 2.0f;
    Time::SetTimeScale(2.0f);  // 2 x 0.5 x 2: the clip runs at twice real time
    Step(15);
    EXPECT_EQ(frames, (std::vector<int>{15}));
    Step(30);
    EXPECT_EQ(frames, (std::vector<int>{15, 45}));
    Time::SetTimeScale(0.0f);
    Step(100);
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(SkeletonAnimationTest, UnscaledSkeletonIgnoresTheTimeScale) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit", "unscaledTime": true})");
    ASSERT_NE(s, nullptr);
    int completes = 0;
    s->SetAnimation(0, "Run", false)->Complete += [&](TrackEntry&) { ++completes; };
    Time::SetTimeScale(0.0f);
    Step(24);
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonAnimationTest, BonesThroughTheObjectTransformAndFlip) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit", "initialSkinName": "Char_1"})");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->skeleton()->Skin(), "Char_1");
    s->transform()->SetLocalPosition({100, 0, 0});
    s->transform()->SetLocalScale({2, 2, 1});
    EXPECT_EQ(s->BoneLocalPosition("Effect"), Vector3(10, 20, 0));
    EXPECT_EQ(s->BoneWorldPosition("Effect"), Vector3(120, 120, 0));
    s->SetFlipX(true);
    EXPECT_EQ(s->BoneWorldPosition("Effect"), Vector3(80, 120, 0));
    s->SetAnimation(0, "Skill", false);
    EXPECT_EQ(s->BoneWorldPosition("Effect"), Vector3(-100, 100, 0));
    EXPECT_EQ(s->BoneWorldPosition("NoSuchBone"), Vector3(100, 0, 0));
    EXPECT_FALSE(s->HasBone("NoSuchBone"));
}

TEST_F(SkeletonAnimationTest, FollowABoneForSomeSeconds) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit"})");
    ASSERT_NE(s, nullptr);
    GameObject* fx = GameObject::Create("Fx");
    BoneFollower::Follow(fx, s, "Talk", 0.5f);
    EXPECT_EQ(fx->transform()->position(), Vector3(0, 120, 0));
    Step(10);
    s->transform()->SetLocalPosition({10, 0, 0});
    Step(1);
    EXPECT_EQ(fx->transform()->position(), Vector3(10, 120, 0));
    Step(30);
    EXPECT_EQ(fx->GetComponent<BoneFollower>(), nullptr);
    s->transform()->SetLocalPosition({50, 0, 0});
    Step(1);
    EXPECT_EQ(fx->transform()->position(), Vector3(10, 120, 0));
}

TEST_F(SkeletonAnimationTest, ClipFactsSkinsAndTheFallback) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit"})");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->AnimationDuration("Skill"), 2.0f);
    EXPECT_FLOAT_EQ(s->AnimationDuration("Nope"), 0.0f);
    EXPECT_EQ(s->CountEvents("Skill", "Skill"), 2);
    EXPECT_TRUE(s->SetSkin("B"));
    EXPECT_FALSE(s->SetSkin("Z"));
    s->sortingOrder = 60;
    EXPECT_EQ(s->sortingOrder, 60);

    SkeletonAnimation* missing = Make(R"({"skeletonDataName": "no_such_unit", "animationName": "Idle", "loop": true})");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->state()->data().isFallback());
    EXPECT_EQ(missing->AnimationName(), "Idle");
    EXPECT_TRUE(Logged(LogLevel::Warning, {"no_such_unit"}));
}

TEST_F(SkeletonAnimationTest, DestroyedInsideItsOwnEventListener) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit"})");
    ASSERT_NE(s, nullptr);
    s->SetAnimation(0, "Attack", false)->Event += [&](TrackEntry&, const SkeletonEvent& e) {
        if (e.name == "Attack_2") Destroy(s->gameObject());
    };
    Step(40);
    EXPECT_EQ(GameObject::Find("Unit(Clone)"), nullptr);
}

}  // namespace
}  // namespace engine
