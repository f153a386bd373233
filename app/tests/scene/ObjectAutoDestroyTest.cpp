// The self-destroying object of one-shot sounds and effects: templates name it ObjectAutoDestroy or
// GameObjectAutoDestroy; its life counts game time, lengthened once when the game runs faster than 1.
#include <gtest/gtest.h>

#include "app/sound/GameObjectAutoDestroy.h"
#include "app/widgets/AppClasses.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace {

using engine::GameObject;

// Registration has to come before the tests, because the first one creates the component by its
// name in the registry.
class ObjectAutoDestroyTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAssetSoundWidgetClasses();
    }
};

TEST_F(ObjectAutoDestroyTest, BothNamesMakeTheSameComponent) {
    auto& registry = engine::ComponentRegistry::Global();
    for (const char* name : {"ObjectAutoDestroy", "GameObjectAutoDestroy"}) {
        auto made = registry.Create(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_NE(dynamic_cast<GameObjectAutoDestroy*>(made.get()), nullptr) << name;
        ASSERT_NE(registry.NameOf(*made), nullptr);
        // Two names lead to the class, but the way back gives one: a component created as
        // ObjectAutoDestroy also reports GameObjectAutoDestroy.
        EXPECT_EQ(*registry.NameOf(*made), "GameObjectAutoDestroy") << "what the registry reports stays";
    }
}

TEST_F(ObjectAutoDestroyTest, TheLifeCountsGameTimeStretchedOnlyAboveNormalSpeed) {
    const struct {
        float scale;
        // For a life of 2, scale 2 stretches it to 2 * 2 = 4 game seconds, which is 2 real ones.
        // Scale 0.5 does not shorten it: 2 game seconds then take 4 real ones.
        double gameSeconds;  // when the object goes
    } cases[] = {{2.0f, 4.0}, {1.0f, 2.0}, {0.5f, 2.0}};
    for (const auto& c : cases) {
        engine::Time::SetTimeScale(c.scale);
        GameObject* go = GameObject::Create("shot");
        go->AddComponent<GameObjectAutoDestroy>()->lifeTime = 2.0f;
        // The reference turns false once the object is destroyed, when the plain pointer could no
        // longer be used.
        engine::Ref<GameObject> ref(go);
        const double start = engine::Time::time();
        Step();
        RunUntil([&] { return !ref; }, 20.0);
        EXPECT_NEAR(engine::Time::time() - start, c.gameSeconds, 0.1) << c.scale;
    }
    // The last case leaves the scale at 0.5, so normal speed is restored.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ObjectAutoDestroyTest, ResettingTheTimeRestartsTheCountdown) {
    GameObject* go = GameObject::Create("effect");
    auto* destroy = go->AddComponent<GameObjectAutoDestroy>();
    engine::Ref<GameObject> ref(go);
    Step();
    RunSeconds(2.5);
    // Called at 2.5 s, this moves the end to 3.5 s: the object is still there at 3.4 s and gone at
    // 3.6 s.
    destroy->ReSetDestroyTime(1.0f);
    RunSeconds(0.9);
    EXPECT_TRUE(ref) << "3 s have passed, but the new second has not";
    RunSeconds(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
