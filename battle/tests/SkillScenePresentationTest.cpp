// The camera and particle side of the plays, on a normal attack: the battle camera follows a melee
// attack and comes home, an enemy's hit effects are mirrored, and none of it reaches the outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/media/Camera.h"
#include "engine/ui/UITexture.h"

namespace {

using battletest::SkillFieldFixture;

class SkillScenePresentationTest : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        hero = Unit("hero", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        foe = Unit("foe", UnitSide::NPC, {.position = 0, .maxHp = 100000});
        hero->transform()->SetLocalPosition({-300, 0, 0});
        foe->transform()->SetLocalPosition({300, 0, 0});
        for (BattleUnitCtr* u : {hero, foe})
            Figure(u, {{"Attack", 1.0f, {{"Attack_1", 0.3f}}},
                       {"Idle", 1.0f, {}},
                       {"Go", 0.3f, {}},
                       {"Back", 0.3f, {}}});
        hero->attackEventCount = foe->attackEventCount = 1;
        row.value1 = 100;
    }
    engine::Camera* AddCamera() {
        auto* camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 1;
        field()->battleCamera = camera;
        return camera;
    }
    SP_NormalAttack* Attack(BattleUnitCtr* from, BattleUnitCtr* to) {
        auto* play = from->gameObject()->AddComponent<SP_NormalAttack>();
        play->Init(from, nullptr, &row, 0);
        play->TargetSetting({to}, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        return play;
    }

    r_skill_level row;
    BattleUnitCtr* hero = nullptr;
    BattleUnitCtr* foe = nullptr;
};

TEST_F(SkillScenePresentationTest, AMeleeAttackMovesTheBattleCameraAndBringsItHome) {
    engine::Camera* camera = AddCamera();
    SP_NormalAttack* play = Attack(hero, foe);
    bool leftRest = false;
    RunUntil(
        [&] {
            leftRest = leftRest || camera->transform()->localPosition() != engine::Vector3{} ||
                       std::abs(camera->orthographicSize - 1) > 1e-4f;
            return play->isSkillEnd();
        },
        5);
    ASSERT_TRUE(play->isSkillEnd());
    EXPECT_TRUE(leftRest) << "the dash zooms in and each hit shakes the camera";
    RunSeconds(1);
    const engine::Vector3 at = camera->transform()->localPosition();
    EXPECT_NEAR(at.x, 0, 1e-2);
    EXPECT_NEAR(at.y, 0, 1e-2);
    EXPECT_NEAR(camera->orthographicSize, 1, 1e-3) << "the return zooms the camera back out";
}

TEST_F(SkillScenePresentationTest, AnEnemysHitEffectsAreMirrored) {
    SP_NormalAttack* mine = Attack(hero, foe);
    SP_NormalAttack* theirs = Attack(foe, hero);
    ASSERT_TRUE(mine->hitEffectRoot && theirs->hitEffectRoot);
    EXPECT_NEAR(mine->hitEffectRoot->localEulerAngles().y, 0, 1e-3);
    EXPECT_NEAR(std::fmod(std::abs(theirs->hitEffectRoot->localEulerAngles().y), 360.0f), 180, 1e-3)
        << "turned about the vertical axis";
}

// The same attack from the same seed, once with a battle camera and once without: the damage and the
// battle's next draw agree, so the camera's shakes never draw from the battle's stream.
TEST_F(SkillScenePresentationTest, TheCameraLeavesTheOutcomeAlone) {
    struct Run {
        float hp;
        std::uint32_t next;
    };
    auto once = [&](bool withCamera) {
        foe->unit.hp = foe->unit.max_hp;
        field()->battleCamera = withCamera ? AddCamera() : nullptr;
        SeedBattleRandom(99);
        SP_NormalAttack* play = Attack(hero, foe);
        RunUntil([&] { return play->isSkillEnd(); }, 5);
        RunSeconds(0.5);
        return Run{foe->unit.hp, BattleRandom().NextUInt32()};
    };
    once(false);  // the first use lays out the hit effects
    const Run without = once(false);
    const Run with = once(true);
    EXPECT_LT(without.hp, foe->unit.max_hp) << "the attack hit";
    EXPECT_EQ(with.hp, without.hp);
    EXPECT_EQ(with.next, without.next);
}

// The camera's shakes come from the presentation's own stream, which the battle seeds: one seed shakes
// the same path every time, another seed another path.
TEST_F(SkillScenePresentationTest, TheCamerasShakesReplayFromTheBattleSeed) {
    auto shake = [&](std::uint32_t seed) {
        SeedBattleRandom(seed);
        engine::Camera* camera = AddCamera();
        CameraControlManager::Ins()->Camera_Shake(camera, 10, 0.2f, /*independent=*/true);
        std::vector<engine::Vector3> path;
        for (int i = 0; i < 6; ++i) {
            Step();
            path.push_back(camera->transform()->localPosition());
        }
        RunSeconds(0.5);
        return path;
    };
    const auto first = shake(5);
    EXPECT_EQ(shake(5), first);
    EXPECT_NE(shake(6), first);
}

// The ready step of a play hands it to the cut-in controller: the screen darkens behind the play and
// stays dark while it runs; the camera, at rest, leans toward the caster.
TEST_F(SkillScenePresentationTest, TheReadyStepDarkensTheScreenAndLeansTheCamera) {
    engine::Camera* camera = AddCamera();
    auto* cover = engine::GameObject::Create("BlackBG")->AddComponent<engine::UITexture>();
    cover->SetAlpha(0);
    field()->blackBG = cover->gameObject();
    field()->skillCutInCtr = engine::GameObject::Create("SkillCut")->AddComponent<SkillCutInCtr>();
    field()->TieSkillCutIn(field()->skillCutInCtr);
    auto* play = hero->gameObject()->AddComponent<SP_NormalAttack>();
    play->Init(hero, nullptr, &row, 0);
    play->StartCoroutine(play->SkillReady(""));
    RunSeconds(0.25);
    EXPECT_NE(camera->transform()->localPosition(), engine::Vector3{}) << "zoomed toward the caster";
    EXPECT_LT(camera->orthographicSize, 1);
    RunSeconds(1);
    EXPECT_NEAR(cover->alpha(), 0.8f, 1e-3) << "dark while the play runs";
}

// A main skill moves the other running plays out of sight and its end brings back only those it
// moved: a play that started meanwhile stays where it is, and an end with no start before moves none.
TEST_F(SkillScenePresentationTest, AMainSkillsEndBringsBackOnlyThePlaysItsStartMovedAway) {
    auto play = [](const char* name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        return go->AddComponent<SkillPlayBG>();
    };
    const engine::Vector3 mainAt{10, 20, 0}, otherAt{-40, 5, 0}, laterAt{70, -30, 0};
    SkillPlayBG* main = play("Main", mainAt);
    SkillPlayBG* other = play("Other", otherAt);
    field()->PlayingSkillList = {main, other};
    field()->MainSkillPlaySet(main);
    EXPECT_EQ(other->transform()->localPosition(), (otherAt + engine::Vector3{5000, 5000, 5000}));
    EXPECT_EQ(main->transform()->localPosition(), mainAt);
    SkillPlayBG* later = play("Later", laterAt);
    field()->PlayingSkillList.push_back(later);
    field()->MainSkillEnd(main);
    EXPECT_EQ(other->transform()->localPosition(), otherAt);
    EXPECT_EQ(later->transform()->localPosition(), laterAt) << "never moved away, so not moved back";
    EXPECT_EQ(main->transform()->localPosition(), mainAt);
    field()->MainSkillEnd(main);
    EXPECT_EQ(other->transform()->localPosition(), otherAt) << "an end without a start moves nothing";
    // A play whose object went before it ended leaves the list rather than staying behind in it.
    engine::Destroy(later->gameObject());
    RunSeconds(0.05);
    field()->MainSkillPlaySet(main);
    EXPECT_EQ(field()->PlayingSkillList.size(), 2u);
    field()->MainSkillEnd(main);
}

}  // namespace
