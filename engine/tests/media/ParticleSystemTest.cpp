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
    auto* spark = Make("Spark", root->transform(), 0.25f, 0.5f, 1.0f);  // ends at 1.75
    auto* smoke = Make("Smoke", spark->transform(), 1.0f, 1.0f, 1.0f);  // ends at 3.0
    root->Play();
    EXPECT_TRUE(spark->isPlaying());
    EXPECT_TRUE(smoke->isPlaying());
    struct Row {
        double at;
        bool root, spark, smoke, all;
    };
    const Row rows[] = {
        {0.5, true, true, true, true},   {1.05, false, true, true, true},   {1.8, false, false, true, true},
        {2.9, false, false, true, true}, {3.1, false, false, false, false},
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
    auto t = Template::Parse(
        nlohmann::json::parse(R"({"name": "FX_Buff", "components": [{"class": "ParticleSystem",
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

// Hidden and shown again, in one frame or later, a play-on-awake system starts over with no particles of
// its last run; one that does not play on awake goes on where it was.
TEST_F(ParticleSystemTest, ShownAgainAPlayOnAwakeSystemStartsOver) {
    for (bool sameFrame : {true, false}) {
        SCOPED_TRACE(sameFrame ? "same frame" : "a frame later");
        ParticleSystem* awake = Make("Awake", nullptr, 0, 2, 1, true);
        awake->main.playOnAwake = true;
        awake->Play(false);
        ParticleSystem* kept = Make("Kept", nullptr, 0, 2, 1, true);
        kept->Play(false);
        RunSeconds(0.5);
        awake->Emit(3);
        ASSERT_NEAR(awake->time(), 0.5, 0.05);
        awake->gameObject()->SetActive(false);
        kept->gameObject()->SetActive(false);
        if (!sameFrame)
            Step();
        awake->gameObject()->SetActive(true);
        kept->gameObject()->SetActive(true);
        EXPECT_TRUE(awake->isPlaying());
        EXPECT_NEAR(awake->time(), 0, 1e-4);
        EXPECT_EQ(awake->particleCount(), 0);
        EXPECT_GT(kept->time(), 0.4f);
    }
}

// A copy of a live effect, child systems included, is drawn where the original was put since it was
// loaded, not where its template put it; its loaded fields come along as well.
TEST_F(ParticleSystemTest, ACopyIsDrawnWhereTheOriginalWasPut) {
    auto t =
        Template::Parse(nlohmann::json::parse(R"({"name": "FX_Hit", "components": [{"class": "ParticleSystem",
        "fields": {"duration": 2, "sortingOrder": 5}}], "children": [{"name": "Spark", "components": [
        {"class": "ParticleSystem", "fields": {"duration": 3, "sortingOrder": 6}}]}]})"),
                        "FX_Hit", "test");
    auto* original = Instantiate(*t);
    ASSERT_TRUE(original);
    auto* spark = original->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
    original->GetComponent<ParticleSystem>()->renderer.sortingLayerName = "Effect";
    original->GetComponent<ParticleSystem>()->renderer.sortingOrder = 94;
    spark->renderer.sortingOrder = 95;
    spark->renderer.flip.x = 1;
    auto* copy = Instantiate(original);
    ASSERT_TRUE(copy);
    auto* whole = copy->GetComponent<ParticleSystem>();
    auto* copied = copy->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
    EXPECT_EQ(whole->renderer.sortingLayerName, "Effect");
    EXPECT_EQ(whole->renderer.sortingOrder, 94);
    EXPECT_EQ(copied->renderer.sortingOrder, 95);
    EXPECT_FLOAT_EQ(copied->renderer.flip.x, 1);
    EXPECT_FLOAT_EQ(whole->main.duration, 2);
    EXPECT_FLOAT_EQ(copied->main.duration, 3);
}

// Every instance of a template, and every copy of one, has the fields the template gives, however many
// were made before it and whatever code did to them since (the copy takes over only what its drawing
// needs); a template whose field cannot be read fails each time it is made.
TEST_F(ParticleSystemTest, EachInstanceReadsTheTemplatesFieldsWhateverTheOnesBeforeItDid) {
    auto t =
        Template::Parse(nlohmann::json::parse(R"({"name": "FX_Hit", "components": [{"class": "ParticleSystem",
        "fields": {"duration": 2, "startDelay": 0.25, "sortingLayerName": "Effect", "sortingOrder": 5,
                   "rotationOverLifetime": {"enabled": true, "z": -0.5}}}]})"),
                        "FX_Hit", "test");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto* first = Instantiate(*t);
        ASSERT_TRUE(first);
        auto* ps = first->GetComponent<ParticleSystem>();
        ps->main.duration = 9;
        ps->main.startDelay = 4;
        ps->rotationOverLifetime.z = 3;
        ps->renderer.sortingOrder = 40 + round;
        for (GameObject* go : {Instantiate(*t), Instantiate(first)}) {
            ASSERT_TRUE(go);
            const auto* made = go->GetComponent<ParticleSystem>();
            EXPECT_FLOAT_EQ(made->main.duration, 2);
            EXPECT_FLOAT_EQ(made->main.startDelay, 0.25f);
            EXPECT_TRUE(made->rotationOverLifetime.enabled);
            EXPECT_FLOAT_EQ(made->rotationOverLifetime.z, -0.5f);
            EXPECT_EQ(made->renderer.sortingLayerName, "Effect");
        }
        EXPECT_EQ(Instantiate(*t)->GetComponent<ParticleSystem>()->renderer.sortingOrder, 5);
        EXPECT_EQ(Instantiate(first)->GetComponent<ParticleSystem>()->renderer.sortingOrder, 40 + round);
    }
    auto bad = Template::Parse(nlohmann::json::parse(R"({"name": "FX_Bad", "components": [
        {"class": "ParticleSystem", "fields": {"duration": "long"}}]})"),
                               "FX_Bad", "test");
    EXPECT_EQ(Instantiate(*bad), nullptr);
    EXPECT_EQ(Instantiate(*bad), nullptr) << "and again";
}

// The spin of a ring effect: each particle turns at the module's rate on the system's own clock, from
// its start rotation; a changed rate applies at once, and without the module nothing turns.
TEST_F(ParticleSystemTest, RotationOverLifetimeTurnsParticlesOnTheSystemClock) {
    auto t =
        Template::Parse(nlohmann::json::parse(R"({"name": "Line_u", "components": [{"class": "ParticleSystem",
        "fields": {"startDelay": 0.5, "startLifetime": 10, "startRotation": 0.25, "simulationSpeed": 2,
                   "rotationOverLifetime": {"enabled": true, "z": -0.6}}}]})"),
                        "Line_u", "test");
    auto* ps = Instantiate(*t)->GetComponent<ParticleSystem>();
    ASSERT_TRUE(ps->rotationOverLifetime.enabled);
    RunSeconds(1.5);
    // Two seconds of the system's clock after the first birth at 0.5 s.
    const float age = ps->time() - ps->main.startDelay;
    EXPECT_NEAR(age, 2.5f, 1e-3);
    struct Row {
        const char* what;
        bool enabled;
        float z;
        float multiplier;
        float expected;  // radians at that age
    };
    const Row rows[] = {
        {"slow spin", true, -0.6f, 1, 0.25f - 1.5f},
        {"fast spin", true, -1.5f, 1, 0.25f - 3.75f},
        {"multiplied", true, -1.5f, 2, 0.25f - 7.5f},
        {"module off", false, -1.5f, 1, 0.25f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ps->rotationOverLifetime.enabled = r.enabled;
        ps->rotationOverLifetime.z = r.z;
        ps->rotationOverLifetime.zMultiplier = r.multiplier;
        EXPECT_NEAR(ps->RotationAtAge(age), r.expected, 1e-3);
    }
    // A particle not yet born has only its start rotation.
    EXPECT_NEAR(ps->RotationAtAge(-1), 0.25f, 1e-6);
    // Paused, the clock and with it the spin stand still.
    ps->Pause();
    const float pausedAt = ps->time();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(ps->time(), pausedAt);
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
