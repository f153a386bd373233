// A unit's turn: what it gathers when it starts, the turns it skips, and the timers that run on real
// time through a pause.
#include <gtest/gtest.h>

#include <vector>

#include "battle/tests/BattleFixture.h"
#include "engine/core/Time.h"

namespace {

using S = BattleStateType;

// Runs real battles of one hero against one enemy through the whole scene, so turns start from the
// scene's own flow and not from calls in the test.
class BattleTurnRoutineTest : public battletest::BattleFixture {
  protected:
    // Writes the master data first and starts the battle last, then runs until the fight is on.
    // Settings that must hold from the first frame, such as autoSkill, have to be made before this
    // call.
    void SetUpBattle(AreaType type = AreaType::STORY_NORMAL) {
        auto level = std::make_shared<r_skill_level>();
        level->skill_id = 261001;
        level->skill_level = 1;
        level->cool_time = 0;
        auto level2 = std::make_shared<r_skill_level>();
        level2->skill_id = 211001;
        level2->skill_level = 1;
        // The second skill has a cool time of 3 and the normal attack none, so a test can tell
        // from the points which of them was used.
        level2->cool_time = 3;
        r_skill attack;
        attack.skill_id = 261001;
        attack.skill_type = 1;
        attack.levels = {level};
        r_skill special;
        special.skill_id = 211001;
        special.skill_type = 2;
        special.levels = {level2};
        tables().data_r_skill = {attack, special};
        AddMasterUnit(110001, 100, 50, 1000, 200, 261001, 211001);
        AddMasterUnit(190004, 80, 40, 5000, 100, 261001, 0, 0, 1);
        AddArea(6001, type);
        AddField(6001, 60011, {{190004, 1}});
        OwnUnit(110001, 1);
        StartBattle(6001, {1}, 8);
        // The fight begins some time after the scene loads, so the units are fetched only once the
        // state says so.
        ASSERT_TRUE(RunUntil([&] { return scene() && scene()->BattleState() == S::STATE_IN_BATTLE; }, 60));
        hero_ = scene()->battleUnitCtrList_Player[0];
        ASSERT_NE(hero_, nullptr);
    }
    // Steps until the hero's turn starts; true when it did.
    bool UntilHeroTurn(double seconds = 30) {
        // Stops at the first step that finds the hero's turn running, so the checks that follow
        // see a turn that has just begun.
        return RunUntil([&] { return turnCtr()->GetCurrentTurnUnit() == hero_; }, seconds);
    }

    BattleUnitCtr* hero_ = nullptr;
};

TEST_F(BattleTurnRoutineTest, AStunnedUnitGathersItsTurnThenWaitsHalfASecondWithoutActing) {
    SetUpBattle();
    // Emptied so that the single point gathered at the start of the turn is visible as 0 becoming
    // 1.
    hero_->skillPoint_2 = 0;
    hero_->unit.is_stun = true;
    const int skillsBefore = Count("skill PL_");
    ASSERT_TRUE(UntilHeroTurn());
    EXPECT_EQ(hero_->CurrentTurn(), 1);
    EXPECT_EQ(hero_->skillPoint_2, 1);
    EXPECT_EQ(hero_->GetUnitTurnPoint(), 0.0f);
    // Its turn is still running 0.4 s later and over after 0.5 s, and it used nothing.
    RunSeconds(0.4 / BattleSceneManager::NormalSpeedTimeScale);
    EXPECT_EQ(turnCtr()->GetCurrentTurnUnit(), hero_);
    EXPECT_FALSE(hero_->turnEndAction == nullptr);
    // RunSeconds counts unscaled time while the stun wait runs on the battle's clock, hence the
    // division. With the 0.4 before it this makes 0.6 battle seconds, just past the half second.
    RunSeconds(0.2 / BattleSceneManager::NormalSpeedTimeScale);
    EXPECT_TRUE(hero_->turnEndAction == nullptr);
    EXPECT_EQ(Count("skill PL_"), skillsBefore);
}

TEST_F(BattleTurnRoutineTest, AnAutomaticTurnUsesASkillAndSetsItsPointBack) {
    SetUpBattle();
    ASSERT_TRUE(UntilHeroTurn());
    // The turn has started but the skill follows a little later, so this waits for its log entry.
    ASSERT_TRUE(RunUntil([&] { return Count("skill PL_") > 0; }, 10));
    // The ready second skill comes before the normal attack; the used skill's point restarts.
    EXPECT_EQ(hero_->skillPoint_2, 0);
    // The normal attack was not used, so its point is still at its cool time.
    EXPECT_EQ(hero_->skillPoint_1, hero_->coolTime_1);
    // The skill may still be running or already have ended at this moment; either is accepted.
    EXPECT_TRUE(hero_->isSkillUseNow || hero_->isSkillAttackEnd);
}

TEST_F(BattleTurnRoutineTest, AManualTurnWaitsForThePlayer) {
    // Set before the battle is built, so the hero's first turn already waits for input.
    autoSkill = false;
    SetUpBattle();
    ASSERT_TRUE(UntilHeroTurn());
    // Five seconds without a tap must not lead to a skill chosen for the player.
    RunSeconds(5);
    EXPECT_TRUE(turnCtr()->isTurnWait);
    EXPECT_EQ(turnCtr()->GetCurrentTurnUnit(), hero_);
    EXPECT_EQ(Count("skill PL_"), 0);
}

TEST_F(BattleTurnRoutineTest, TheGuildBossTimerCountsRealSecondsThroughAPause) {
    SetUpBattle(AreaType::GUILDBOSS);
    BattleUnitCtr* boss = scene()->battleUnitCtrList_Enemy[0];
    ASSERT_NE(boss, nullptr);
    const float attack = boss->unit.attack;
    // A time scale of zero is the pause; from here on nothing that runs on scaled time moves.
    engine::Time::SetTimeScale(0);
    RunSeconds(121);
    EXPECT_GE(scene()->gve_timer, 120);
    // The boss has 80 attack in the master data: 160 once 120 seconds have passed and 320 at 180,
    // so it doubles twice.
    EXPECT_FLOAT_EQ(boss->unit.attack, 80.0f * 2);
    EXPECT_NE(boss->unit.attack, attack);
    RunSeconds(70);
    // 191 seconds have gone by, but the timer stops at 180, and the five more seconds below do not
    // move it.
    EXPECT_EQ(scene()->gve_timer, 180);
    EXPECT_FLOAT_EQ(boss->unit.attack, 80.0f * 4);
    RunSeconds(5);
    EXPECT_EQ(scene()->gve_timer, 180);
}

TEST_F(BattleTurnRoutineTest, ABattleSceneEnteredAgainStartsWithAFreshBus) {
    ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
    Step(2);
    // This pointer is not used after the scene changes; the bus is fetched again below.
    BattleEventManager* first = BattleEventManager::Ins();
    ASSERT_GT(first->ListenerCount(BattleEventType::TURN_POINT_ADD), 0u);
    ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene"));
    Step();
    ASSERT_TRUE(engine().scenes().LoadSceneNow("BattleScene"));
    Step(2);
    BattleEventManager* second = BattleEventManager::Ins();
    // Exactly one listener: a turn control left over from the first visit would make it two.
    EXPECT_EQ(second->ListenerCount(BattleEventType::TURN_POINT_ADD), 1u);
    // The scene manager must point at the control in the newly loaded scene, not at the one from
    // the first visit.
    EXPECT_EQ(BattleSceneManager::Existing()->battleTurnCtr,
              Find("UI Root/AnchorBottom/BattleTurnCtr")->GetComponent<BattleTurnCtr>());
}

}  // namespace
