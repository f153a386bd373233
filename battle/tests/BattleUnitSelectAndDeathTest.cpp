// The player's choice of target (marks, taps) and a unit's death (its darkening, its reward, its bar).
#include <gtest/gtest.h>

#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/UIPanel.h"

namespace {

// Takes a unit through being offered as a target, tapped, killed and bound to its child objects,
// checking marks, figure and bar along the way. UnitSelectActiveForTurnBattle shows the marks and
// takes the callback that a Tap runs; UnitSelectDeActiveForTurnBattle hides the marks and clears
// the tap handler. Marks and flags change within the call, while tints, pulses and deaths need
// RunSeconds before they can be checked. These three ids are the attributes handed to MakeUnit,
// and 0 is used for a unit with no advantage either way.
constexpr int kEarth = 130101, kWater = 130102, kWind = 130103;

class BattleUnitSelectAndDeathTest : public unittest::UnitMechanicsFixture {
  protected:
    // A missing object reads as hidden, so a false result alone does not prove that the mark was
    // bound; the cases that expect true do that.
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
};

// Counts its live copies.
struct Held {
    // Declaring the copy constructor leaves the type without a move constructor, so a move copies
    // and is counted too. The count returns to 0 when the last copy is gone.
    static inline int alive = 0;
    Held() { ++alive; }
    Held(const Held&) { ++alive; }
    ~Held() { --alive; }
};

TEST_F(BattleUnitSelectAndDeathTest, CandidatesShowTheirAttributeMarks) {
    BattleUnitCtr* caster = MakeUnit("Caster", UnitSide::PLAYER, 1000, 300, kWind, true);
    struct {
        int attribute;
        UnitSide side;
        // Seen from the caster: strong means the wind caster beats the candidate, weak that it
        // loses to it. One of the three is true in each row.
        bool strong, normal, weak, frame;
    } cases[] = {
        {kWater, UnitSide::NPC, false, false, true, true},  // water beats wind
        {kEarth, UnitSide::NPC, true, false, false, true},  // wind beats earth
        {0, UnitSide::NPC, false, true, false, true},
        {kEarth, UnitSide::BOSS, true, false, false, false},  // a boss shows the marks but no frame
    };
    for (const auto& c : cases) {
        BattleUnitCtr* u = MakeUnit("Candidate", c.side, 1000, 300, c.attribute, true);
        // Both callbacks are null here, as the marks do not depend on them.
        u->UnitSelectActiveForTurnBattle(caster, nullptr, nullptr);
        EXPECT_TRUE(Shown(u->attributeMarkRoot));
        EXPECT_EQ(Shown(u->attributeStrongMark), c.strong) << c.attribute;
        EXPECT_EQ(Shown(u->attributeNormalMark), c.normal) << c.attribute;
        EXPECT_EQ(Shown(u->attributeWeakMark), c.weak) << c.attribute;
        EXPECT_EQ(Shown(u->selectSpr), c.frame);
        EXPECT_EQ(u->selectRoot->GetComponent<engine::UIPanel>()->alpha(), 1);
        // The marks are hidden through their root and the marker through its panel's alpha, so
        // those two are what is checked.
        u->UnitSelectDeActiveForTurnBattle();
        EXPECT_FALSE(Shown(u->attributeMarkRoot));
        EXPECT_EQ(u->selectRoot->GetComponent<engine::UIPanel>()->alpha(), 0);
    }
}

TEST_F(BattleUnitSelectAndDeathTest, ATapSelectsUntilThePlayerHasLost) {
    BattleUnitCtr* caster = MakeUnit("Caster", UnitSide::PLAYER, 1000, 300, 0, true);
    BattleUnitCtr* enemy = MakeUnit("Enemy", UnitSide::NPC, 1000, 300, 0, true);
    int selected = 0;
    enemy->UnitSelectActiveForTurnBattle(
        caster, [&] { ++selected; }, nullptr);
    enemy->Tap();
    EXPECT_EQ(selected, 1);

    // A dead ally offered to a reviving skill shows at half alpha and can be tapped.
    BattleUnitCtr* fallen = MakeUnit("Fallen", UnitSide::PLAYER, 1000, 300, 0, true);
    engine::SkeletonAnimation* figure = GiveFigure(fallen, {{"Idle", 1}});
    // The unit has to be dead before it is offered, since the half alpha is applied by the call
    // that offers it.
    fallen->unit.is_dead = true;
    fallen->UnitSelectActiveForTurnBattle(
        caster, [&] { ++selected; }, nullptr);
    EXPECT_FLOAT_EQ(figure->alpha(), 0.5f);
    fallen->Tap();
    EXPECT_EQ(selected, 2);

    scene()->ChangeBattleState(BattleStateType::STATE_PLAYER_LOSE);
    // The test needs the lost state alone; stopping the scene's coroutines keeps what the change
    // may have started from running on.
    scene()->StopAllCoroutines();
    // The enemy is offered again with a working callback, so a count still at 2 comes from the
    // loss and not from a missing callback.
    enemy->UnitSelectActiveForTurnBattle(
        caster, [&] { ++selected; }, nullptr);
    enemy->Tap();
    EXPECT_EQ(selected, 2) << "a tap after the loss does nothing";
}

// A chosen target clears every unit's tap handler, the running one's too: the handler still runs to its
// end on what it captured.
TEST_F(BattleUnitSelectAndDeathTest, AHandlerThatClearsTheTapHandlersKeepsWhatItCapturedToItsEnd) {
    BattleUnitCtr* enemy = MakeUnit("Enemy", UnitSide::NPC, 1000, 300, 0, true);
    // Stays at -1 if the handler does not run, so the check for at least 1 also proves that it
    // ran.
    int aliveAfterClearing = -1;
    // Held is captured by value and so lives and dies with the closure. The stored function may be
    // copied on the way to the call, hence a check for at least one live copy and not exactly one.
    enemy->tapHandler = [held = Held(), enemy, &aliveAfterClearing] {
        enemy->UnitSelectDeActiveForTurnBattle();
        // The write goes through a captured reference, so it too needs the closure to exist after
        // the clearing above.
        aliveAfterClearing = Held::alive;
    };
    enemy->Tap();
    EXPECT_GE(aliveAfterClearing, 1) << "the handler's own state outlives its clearing";
    // Once Tap has returned, neither the unit nor the call may still hold a copy.
    EXPECT_EQ(Held::alive, 0);
    EXPECT_FALSE(enemy->tapHandler);
}

TEST_F(BattleUnitSelectAndDeathTest, AnEnemyDarkensWithinASecondAndAPlayerPlaysItsDeathOut) {
    BattleUnitCtr* enemy = MakeUnit("Enemy", UnitSide::NPC, 100, 300, 0, true);
    engine::SkeletonAnimation* enemyFigure = GiveFigure(enemy, {{"Idle", 1}, {"Die", 3}});
    BattleUnitCtr* hero = MakeUnit("Hero", UnitSide::PLAYER, 100, 300, 0, true);
    engine::SkeletonAnimation* heroFigure = GiveFigure(hero, {{"Idle", 1}, {"Die", 3}});
    Step();  // both listen from their first frame
    for (BattleUnitCtr* u : {enemy, hero})
        BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_DEAD, u, {});
    // No frame has run since the post: the flag, the animation and the bar change inside the
    // notification itself.
    EXPECT_TRUE(enemy->unit.is_dead);
    EXPECT_EQ(enemyFigure->AnimationName(), "Die");
    EXPECT_FALSE(enemy->hpBar->activeSelf()) << "the bar goes outside guild boss battles";
    RunSeconds(1.1 / 1.0);
    EXPECT_FALSE(enemyFigure->gameObject()->activeSelf()) << "a 3-second death darkens in 1 second";
    EXPECT_TRUE(enemy->rewardDropped);
    EXPECT_TRUE(heroFigure->gameObject()->activeSelf()) << "a player unit plays its death out";
    // 1.1 + 2.5 = 3.6 s in total, past the 3-second animation, so the player's figure is gone too.
    // Its rewardDropped stays false even then.
    RunSeconds(2.5);
    EXPECT_FALSE(heroFigure->gameObject()->activeSelf());
    EXPECT_FALSE(hero->rewardDropped);
}

TEST_F(BattleUnitSelectAndDeathTest, AnUnselectableFigureDimsAndATappedTargetPulsesThenFades) {
    BattleUnitCtr* enemy = MakeUnit("Enemy", UnitSide::NPC, 1000, 300, 0, true);
    engine::SkeletonAnimation* figure = GiveFigure(enemy, {{"Idle", 1}});
    enemy->CheckSelectable(false, false);
    EXPECT_FLOAT_EQ(figure->color().r, 1) << "shown, the tint moves";
    // Long enough for the tint to end; red goes from 1 to 0.5 and back to 1 in the two runs.
    RunSeconds(0.35);
    EXPECT_NEAR(figure->color().r, 0.5f, 1e-3);
    EXPECT_NEAR(figure->color().a, 1, 1e-3) << "only the colour dims";
    enemy->CheckSelectable(true, false);
    RunSeconds(0.35);
    EXPECT_NEAR(figure->color().r, 1, 1e-3);

    // Unshown, the tint is where it would end at once.
    scene()->context().shown = false;
    enemy->CheckSelectable(false, false);
    EXPECT_NEAR(figure->color().r, 0.5f, 1e-3);
    // Put back before the pulse, whose checks depend on it playing out over time.
    scene()->context().shown = true;

    auto* marker = enemy->selectRoot->GetComponent<engine::UIPanel>();
    enemy->UnitSelectFeedback();
    EXPECT_EQ(marker->alpha(), 1);
    RunSeconds(0.15);
    EXPECT_GT(enemy->targetSprite->transform()->localScale().x, 1.3f) << "the mark swells";
    // 0.75 s after the tap feedback began, both the swelling and the fade that follows it are
    // over.
    RunSeconds(0.6);
    EXPECT_NEAR(enemy->targetSprite->transform()->localScale().x, 1, 1e-3) << "and settles";
    EXPECT_NEAR(marker->alpha(), 0, 1e-3) << "then the marker fades";
}

TEST_F(BattleUnitSelectAndDeathTest, AUnitBindsTheFirstObjectThatHoldsEachWholePath) {
    // An earlier bar and target frame of the same names, holding only part of what the unit binds:
    // each path is found where a search of the whole path finds it first.
    engine::GameObject* go = engine::GameObject::Create("Doubled");
    // This bar has no fill sprite below it, so it can match the bar's own path but not the longer
    // path to the fill.
    engine::GameObject* firstBar = engine::GameObject::Create("hp_Bar", go->transform());
    engine::GameObject* firstTarget = engine::GameObject::Create("TargetUI", go->transform());
    engine::GameObject* firstSelect = engine::GameObject::Create("SelectRoot", firstTarget->transform());
    firstSelect->AddComponent<engine::UIPanel>();
    engine::GameObject* firstFrame = engine::GameObject::Create("SelectSprite", firstSelect->transform());
    // The full set is added after the partial one, so it comes second in a search. It must be
    // there before the component, because the bindings are read right after AddComponent with no
    // frame between.
    AddWidgets(go);
    auto* u = go->AddComponent<BattleUnitCtr>();
    EXPECT_EQ(u->hpBar, firstBar);
    EXPECT_EQ(u->selectRoot, firstSelect);
    EXPECT_EQ(u->selectSpr, firstFrame);
    ASSERT_NE(u->hpFillSprite, nullptr);
    EXPECT_NE(u->hpFillSprite->transform()->parent(), firstBar->transform());
    // Same name, different object: hpBar and the fill sprite end up under two separate bars.
    EXPECT_EQ(u->hpFillSprite->transform()->parent()->name(), "hp_Bar");
    ASSERT_NE(u->barrierSprite, nullptr);
    EXPECT_EQ(u->barrierSprite->transform()->parent()->gameObject(), u->hpFillSprite);
    ASSERT_NE(u->targetSprite, nullptr);
    // For the same reason selectRoot is not the parent of targetSprite here, so code cannot take
    // one from the other.
    EXPECT_NE(u->targetSprite->transform()->parent()->gameObject(), firstSelect);
    ASSERT_NE(u->attributeWeakMark, nullptr);
    EXPECT_NE(u->attributeWeakMark->transform()->parent()->parent()->gameObject(), firstTarget);
}

}  // namespace
