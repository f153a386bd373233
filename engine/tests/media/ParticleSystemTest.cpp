#include "engine/media/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class ParticleSystemTest : public testing::EngineFixture {
protected:
    ParticleSystem* Make(const char* name, Transform* parent, float delay, float duration, float lifetime,
                         bool loop = false) {
        auto* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startDelay = delay;
        ps->main.duration = duration;
        ps->main.startLifetime = lifetime;
        ps->main.loop = loop;
        return ps;
    }
};

TEST_F(ParticleSystemTest, AliveWithChildrenUntilTheLongestChildEnds) {
    auto* root = Make("FX_Hit", nullptr, 0, 0.5f, 0.5f);
    auto* spark = Make("Spark", root->transform(), 0.25f, 0.5f, 1.0f);   // ends at 1.75
    auto* smoke = Make("Smoke", spark->transform(), 1.0f, 1.0f, 1.0f);  // ends at 3.0
    root->Play();
    EXPECT_TRUE(spark->isPlaying());
    EXPECT_TRUE(smoke->isPlaying());
    struct Row {
        double at;
        bool root, spark, smoke, all;
    };
    const Row rows[] = {
        {0.5, true, true, true, true},     {1.05, false, true, true, true},
        {1.8, false, false, true, true},   {2.9, false, false, true, true},
        {3.1, false, false, false, false},
    };
    double now = 0;
    for (const auto& r : rows) {
        RunSeconds(r.at - now);
        now = r.at;
        EXPECT_EQ(root->IsAlive(false), r.root) << r.at;
        EXPECT_EQ(spark->IsAlive(false), r.spark) << r.at;
        EXPECT_EQ(smoke->IsAlive(false), r.smoke) << r.at;
        EXPECT_EQ(root->IsAlive(), r.all) << r.at;
    }
}

TEST_F(ParticleSystemTest, StopAndPauseReachTheChildrenUnlessTold) {
    auto* root = Make("FX", nullptr, 0, 1, 1, true);
    auto* child = Make("Child", root->transform(), 0, 1, 1, true);
    root->Play();
    RunSeconds(2);
    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    root->Pause();
    EXPECT_TRUE(child->isPaused());
    RunSeconds(5);
    EXPECT_TRUE(child->IsAlive(false));
    root->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(root->IsAlive());
    EXPECT_TRUE(root->isStopped());
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTimeStands) {
    auto* scaled = Make("Scaled", nullptr, 0, 1, 0.5f);
    auto* unscaled = Make("Unscaled", nullptr, 0, 1, 0.5f);
    unscaled->main.useUnscaledTime = true;
    scaled->Play();
    unscaled->Play();
    Time::SetTimeScale(0);
    RunSeconds(2);
    EXPECT_TRUE(scaled->IsAlive());
    EXPECT_FLOAT_EQ(scaled->time(), 0.0f);
    EXPECT_FALSE(unscaled->IsAlive());
    Time::SetTimeScale(1);
    RunSeconds(1.6);
    EXPECT_FALSE(scaled->IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakeEmitAndRecordedState) {
    auto t = Template::Parse(nlohmann::json::parse(R"({"name": "FX_Buff", "components": [{"class": "ParticleSystem",
        "fields": {"duration": 1, "loop": false, "startLifetime": 0.5, "sortingLayerName": "Effect",
                   "sortingOrder": 5, "flip": [1, 0, 0]}}]})"),
                             "FX_Buff", "test");
    auto* go = Instantiate(*t);
    ASSERT_TRUE(go);
    auto* ps = go->GetComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->renderer.sortingLayerName, "Effect");
    EXPECT_EQ(ps->renderer.sortingOrder, 5);
    EXPECT_FLOAT_EQ(ps->renderer.flip.x, 1);
    RunSeconds(1.6);
    EXPECT_FALSE(ps->IsAlive());
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_TRUE(ps->IsAlive());
    RunSeconds(0.6);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LineRendererPositionsCountSetAndGet) {
    auto& line = *GameObject::Create("Line")->AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(1, {1, 2, 3});
    line.SetPosition(3, {9, 9, 9});  // out of range: ignored
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_FLOAT_EQ(line.GetPosition(1).y, 2);
    EXPECT_FLOAT_EQ(line.GetPosition(2).x, 0);
    EXPECT_FLOAT_EQ(line.GetPosition(7).x, 0);
    line.SetPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
}

}  // namespace
}  // namespace engine
