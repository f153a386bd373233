// What a unit reads of the effects that name another unit (the provoker, the escort), the reward box an
// enemy drops once at its death, the turn panel's deep wound and the damage numbers' hand-over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/BattleDamageHUD_Ctr.h"
#include "battle/presentation/BattleStartAndEndCutScene.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/presentation/UnitPresentation.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"

namespace {

using bufftest::MakeRows;
using bufftest::Rows;

// Each test builds units with the inherited MakeUnit, changes one link, reward or widget, and
// reads the result back through the unit or the scene. Effect rows come from R, which parks them
// in keep_ so that the references it returns stay good for the whole test. Results that take time
// need Step or RunSeconds between the trigger and the check; the others are read straight after
// the call. The itemBoxDrop callback is shared by the process, so TearDown clears it, while the
// time scale and the scene's camera are put back at the end of the tests that set them.
class BattleUnitLinksTest : public unittest::UnitMechanicsFixture {
  protected:
    // The reward test's callback captures a local vector by reference, and that vector is gone
    // once the test body returns. Clearing the callback before the base teardown means nothing run
    // there can call into it.
    void TearDown() override {
        BattleSceneServices::Ins().itemBoxDrop = nullptr;
        UnitMechanicsFixture::TearDown();
    }
    // The id is 211500 plus the number of rows kept so far: the first row gets 211500, the second
    // 211501, so two rows in one test do not share an id. The returned reference survives later
    // calls because the vector holds pointers; when it grows, the pointers move and the rows stay
    // put.
    const Rows& R(int type, bufftest::LevelValues v) {
        keep_.push_back(MakeRows(211500 + static_cast<int>(keep_.size()), type, v));
        return *keep_.back();
    }
    // Counts by the exact name of the cloned prefab and looks at direct children, so renaming the
    // prefab would make it return 0. A child already marked for destruction does not count, even
    // while it is still listed.
    static int Numbers(BattleUnitCtr* u) {
        int n = 0;
        for (int i = 0; i < u->transform()->childCount(); ++i) {
            engine::GameObject* c = u->transform()->GetChild(i)->gameObject();
            if (c->name() == "PF_DamageNumber2(Clone)" && !c->destroyPending())
                ++n;
        }
        return n;
    }
    // Fixture members are destroyed after TearDown, so the rows still exist while the base fixture
    // takes the units down.
    std::vector<std::unique_ptr<Rows>> keep_;
};

TEST_F(BattleUnitLinksTest, TheProvokerAndTheEscortAreTheOnesTheEffectsName) {
    BattleUnitCtr* hero = MakeUnit("Hero", UnitSide::PLAYER);
    BattleUnitCtr* caster = MakeUnit("Caster", UnitSide::NPC);
    BattleUnitCtr* taunter = MakeUnit("Taunter", UnitSide::NPC);
    const Rows& taunt = R(bufftest::kLimit, {.value1 = 3, .value2 = 2});
    auto* provocation = hero->BuffAdd<B_Provocation>(caster, taunt.Skill(), taunt.Level());
    ASSERT_NE(provocation, nullptr);
    EXPECT_EQ(hero->GetProvocationBUC(), caster) << "set from its caster when it is made";
    // From here the caster and the named unit differ, so the checks below can tell which of the
    // two the getter follows.
    provocation->ProvocationBUC = taunter;
    EXPECT_EQ(hero->GetProvocationBUC(), taunter);
    // Just the flag is set: no UNIT_DEAD is posted and no frame runs, so the null below has to
    // come from the flag as it stands when the getter is asked.
    taunter->unit.is_dead = true;
    EXPECT_EQ(hero->GetProvocationBUC(), nullptr) << "the named unit died, though the caster lives";
    EXPECT_TRUE(provocation->IsEnded());

    BattleUnitCtr* ward = MakeUnit("Ward", UnitSide::PLAYER);
    BattleUnitCtr* guard = MakeUnit("Guard", UnitSide::PLAYER);
    const Rows& guarding = R(bufftest::kLimit, {.value1 = 3});
    // Three separate units take part: hero casts, ward carries the effect, and guard is the one
    // named through the setter.
    auto* escort = ward->BuffAdd<B_Escort>(hero, guarding.Skill(), guarding.Level());
    ASSERT_NE(escort, nullptr);
    escort->SetEscortBUC(guard);
    EXPECT_EQ(ward->GetEscortBUC(), guard);
    // The counterpart of the provocation above: there the named unit died, here it is the caster,
    // and the named guard still lives.
    hero->unit.is_dead = true;
    EXPECT_EQ(ward->GetEscortBUC(), guard) << "the caster's death does not end another's escort";
}

TEST_F(BattleUnitLinksTest, AnEnemyDropsItsRewardBoxOnceAndTheCounterCountsOpenedBoxes) {
    std::vector<int> dropped;
    // Records the reward id and calls onOpen at once, so the box counts as opened within the drop
    // itself and the counter needs no tap from a player.
    BattleSceneServices::Ins().itemBoxDrop = [&](BattleUnitCtr*, const npc_reward& reward,
                                                 BattleSceneServices::Done onOpen) {
        dropped.push_back(reward.npc_reward_id);
        onOpen();
    };
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->AddComponent<engine::UILabel>();
    scene()->labelBoxCount = label;

    BattleUnitCtr* enemy = MakeUnit("Enemy", UnitSide::NPC, 100, 300, 0, true);
    GiveFigure(enemy, {{"Idle", 1}, {"Die", 1}});
    BattleUnitCtr* plain = MakeUnit("Plain", UnitSide::NPC, 100, 300, 0, true);
    GiveFigure(plain, {{"Idle", 1}, {"Die", 1}});
    npc_reward reward;
    reward.npc_reward_id = 4101;
    // A count of 2 tells boxes and items apart: one box is opened, so the counter must read 1.
    reward.npc_reward_count = 2;
    enemy->Init(&reward);
    plain->Init(nullptr);
    // The units listen from their first frame, so a UNIT_DEAD posted before this step would be
    // missed.
    Step();
    for (BattleUnitCtr* u : {enemy, plain})
        BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_DEAD, u, {});
    // Covers the 1-second death animation with some room, so the drop has happened by the time it
    // is checked.
    RunSeconds(1.5);
    EXPECT_EQ(dropped, std::vector<int>{4101}) << "an enemy without a reward drops nothing";
    EXPECT_EQ(scene()->GetItemBoxCnt, 1);
    EXPECT_EQ(label->GetComponent<engine::UILabel>()->text(), "1");

    // The revival must not arm the drop again; the wait lets it finish before the second death is
    // posted.
    enemy->OnUnitRebirth(1.0f);
    RunSeconds(0.5);
    BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_DEAD, enemy, {});
    RunSeconds(1.5);
    EXPECT_EQ(dropped.size(), 1u) << "a revived enemy that dies again drops no second box";
}

TEST_F(BattleUnitLinksTest, OnlyTheNewestDamageNumberStaysWhateverTheTimeScale) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    auto* messages = u->gameObject()->AddComponent<ShowStatMessage>();
    messages->Init(u->transform(), u);
    // Game time all but stands still: 0.15 s of real time becomes 0.000015 s. What disappears
    // below therefore runs on real time.
    engine::Time::SetTimeScale(0.0001f);
    // The hits add up as 100, 150, 175. Each call puts a new number in damageNumber, which is why
    // the label read below shows the total and not 25.
    for (int value : {100, 50, 25}) {
        messages->DamageValueText(value, DamageNumberKind::DAMAGE);
        Step();
    }
    ASSERT_NE(messages->damageNumber, nullptr);
    auto* newest = messages->damageNumber->GetComponent<BattleDamageHUD_Ctr>();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->labelValue()->text(), "175");
    RunSeconds(0.15);
    // Three numbers were made and two have faded. The newest stays because its own lifetime runs
    // on game time.
    EXPECT_EQ(Numbers(u), 1) << "the older numbers fade out on real time within about 0.1 s";

    messages->DamageValueText(30, DamageNumberKind::HEAL);
    RunSeconds(0.15);
    EXPECT_EQ(Numbers(u), 2) << "a heal leaves the damage number alone";
    // At normal speed 1.6 s passes the 1.5 s lifetime that hardly advanced while the scale was
    // low.
    engine::Time::SetTimeScale(1.0f);
    RunSeconds(1.6);
    EXPECT_EQ(Numbers(u), 0) << "both are gone after 1.5 s of game time";
}

TEST_F(BattleUnitLinksTest, TheDeepWoundAmountIsMinusTheWholeWound) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    EXPECT_EQ(u->DeepWoundAmount(), 0);
    const Rows& rows = R(bufftest::kLimit, {.value1 = 3});
    auto* wound = u->BuffAdd<B_DeepWound>(e, rows.Skill(), rows.Level());
    ASSERT_NE(wound, nullptr);
    // The fraction shows how the value is cut: dropping it gives 120, while rounding to the
    // nearest whole number would give 121.
    wound->buffValue = -120.7f;
    EXPECT_EQ(u->DeepWoundAmount(), 120) << "the value cut to a whole number, negated";
}

TEST_F(BattleUnitLinksTest, TheUnitsStagingSortsMirrorsAndZoomsThroughTheSharedManagers) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC);
    engine::SkeletonAnimation* figure = GiveFigure(u, {{"Idle", 1}});
    figure->sortingLayerName = "BattleUnit";
    figure->sortingOrder = 50;
    engine::GameObject* effect = engine::GameObject::Create("Effect", u->transform());
    auto* particles =
        engine::GameObject::Create("Sparks", effect->transform())->AddComponent<engine::ParticleSystem>();
    // The particles sit on a child of the effect, so the call has to reach below the object it is
    // given. The order is the figure's plus the offset: 50 + 2 = 52.
    unitfx::EffectLayer(effect, figure, 2);
    EXPECT_EQ(particles->renderer.sortingLayerName, "BattleUnit");
    EXPECT_EQ(particles->renderer.sortingOrder, 52);
    // Mirroring has two parts: the root turns 180 degrees about y, and the particle renderer is
    // flipped on x.
    unitfx::ReverseEffect(effect, true, true);
    EXPECT_FLOAT_EQ(effect->transform()->localEulerAngles().y, 180);
    EXPECT_EQ(particles->renderer.flip.x, 1);

    engine::GameObject* cameraObject = engine::GameObject::Create("BattleCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 1;
    scene()->battleCamera = camera;
    unitfx::ZoomInPos({300, 100, 0}, 0.2f, 0.9f, true, true, false);
    // Runs a little past the 0.2 passed to the zoom, so the size is read after it has settled at
    // 0.9.
    RunSeconds(0.3);
    EXPECT_NEAR(camera->orthographicSize, 0.9f, 1e-3);
    EXPECT_GT(cameraObject->transform()->localPosition().x, 0) << "towards the point";
    // The scene outlives this test body, so it must not go on pointing at the camera made here.
    scene()->battleCamera = nullptr;
}

TEST_F(BattleUnitLinksTest, TheDungeonBossShowsThePortraitOfItsOriginId) {
    engine::GameObject* overlay = engine::GameObject::Create("PF_StageStart");
    overlay->AddComponent<engine::UIPanel>();
    engine::GameObject* boss = engine::GameObject::Create("DungeonBoss", overlay->transform());
    engine::GameObject* img = engine::GameObject::Create("BossImg", boss->transform());
    img->AddComponent<engine::UITexture>();
    engine::GameObject::Create("Echo", img->transform())->AddComponent<engine::UITexture>();
    auto* cut = overlay->AddComponent<BattleStartAndEndCutScene>();
    cut->dungeonBossTextureList = {"181211", "190004"};
    BattleUnitCtr* u = MakeUnit("Boss", UnitSide::BOSS);
    // The unit reaches its row through a const pointer; the cast changes that row in place, so the
    // next DungeonBossAppear reads the new id.
    const_cast<r_unit*>(u->r_unit)->origin_id = 190004;
    cut->StartCoroutine(cut->DungeonBossAppear(u));
    // No frame has run since StartCoroutine, so the portrait is set before the coroutine first
    // waits.
    EXPECT_EQ(img->GetComponent<engine::UITexture>()->mainTexture(), "190004");
    // The child under the image carries a second texture that has to follow the first.
    EXPECT_EQ(img->transform()->GetChild(0)->GetComponent<engine::UITexture>()->mainTexture(), "190004");
    // 181299 shares its first four digits with the listed 181211, so a match on the beginning
    // would not do. The portrait from the first run must also be cleared, not left standing.
    const_cast<r_unit*>(u->r_unit)->origin_id = 181299;
    cut->StartCoroutine(cut->DungeonBossAppear(u));
    EXPECT_EQ(img->GetComponent<engine::UITexture>()->mainTexture(), "") << "no such portrait: no image";
}

}  // namespace
