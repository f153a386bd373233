// Whole battles between small sample teams on the virtual clock: from set-up to the end, at every
// time scale, replayed from the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/buffs/ControlKinds.h"
#include "battle/tests/BattleFixture.h"

namespace {

using S = BattleStateType;

class BattleRunTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        LoadSampleMasterData();
    }

    struct Result {
        std::optional<bool> outcome;
        int fields = 0;
        std::vector<std::string> log;
        std::vector<S> states;
    };

    // Serena and Mira (level 10, each broken twice above the rarity she was born with, as the sample
    // teams' units are) against the lighthouse area's two fields.
    Result Play(std::uint32_t seed, float timeScale, int area = 1002, int level = 10) {
        OwnUnit(110001, 1, level).rare_type += 2;
        OwnUnit(110002, 2, level).rare_type += 2;
        StartBattle(area, {1, 2}, seed);
        UseSimpleStrikes();
        engine::Time::SetTimeScale(timeScale);
        Step();
        // The set-up applies the battle's own speed; the test keeps the one it asked for.
        scene()->onStateEntered = [timeScale](BattleSceneManager&) { engine::Time::SetTimeScale(timeScale); };
        engine::Time::SetTimeScale(timeScale);
        EXPECT_TRUE(RunBattle(4000));
        return {scene()->battleOutcome, scene()->fieldCurrent, log(), States()};
    }
};

TEST_F(BattleRunTest, TwoSampleTeamsFightBothFieldsToAWin) {
    const Result r = Play(7, BattleSceneManager::NormalSpeedTimeScale);
    EXPECT_EQ(r.outcome, true);
    EXPECT_EQ(r.fields, 2);
    EXPECT_EQ(r.states, (std::vector<S>{S::STATE_INIT, S::STATE_FIELD_READY, S::STATE_IN_BATTLE,
                                        S::STATE_FIELD_END, S::STATE_IN_BATTLE, S::STATE_FIELD_END}));
    EXPECT_GT(Count("skill PL_"), 0);
    EXPECT_GT(Count("skill EN_"), 0);
    // Both enemies of each field went down: the last hits took them to 0.
    EXPECT_EQ(Count("hit EN_") > 0, true);
    EXPECT_GE(turnCtr()->GrobalTurn(), 2);
}

TEST_F(BattleRunTest, WeakLevelOneTeamLosesTheDungeon) {
    const Result r = Play(7, BattleSceneManager::NormalSpeedTimeScale, 3001, 1);
    EXPECT_EQ(r.outcome, false);
    EXPECT_EQ(r.states.back(), S::STATE_PLAYER_LOSE);
}

TEST_F(BattleRunTest, TheSameSeedReplaysTheSameBattleAtAnySpeed) {
    const Result normal = Play(99, BattleSceneManager::NormalSpeedTimeScale);
    TearDown();
    SetUp();
    const Result fast = Play(99, BattleSceneManager::SpeedUpTimeScale);
    EXPECT_EQ(normal.outcome, fast.outcome);
    EXPECT_EQ(normal.log, fast.log);
    EXPECT_EQ(normal.states, fast.states);
    ASSERT_FALSE(normal.log.empty());
}

TEST_F(BattleRunTest, AFrozenClockHoldsTheBattleAndItGoesOnWhenTheClockDoes) {
    for (float frozen : {0.0f, 0.0001f}) {
        SCOPED_TRACE(frozen);
        // Broken twice, as in Play.
        OwnUnit(110001, 1, 10).rare_type += 2;
        OwnUnit(110002, 2, 10).rare_type += 2;
        StartBattle(1002, {1, 2}, 5);
        UseSimpleStrikes();
        ASSERT_TRUE(RunUntil([this] { return scene() && scene()->BattleState() == S::STATE_IN_BATTLE; }));
        scene()->onStateEntered = [frozen](BattleSceneManager&) { engine::Time::SetTimeScale(frozen); };
        engine::Time::SetTimeScale(frozen);
        const size_t logged = log().size();
        const int turns = turnCtr()->GrobalTurn();
        RunSeconds(20);
        EXPECT_LE(turnCtr()->GrobalTurn(), turns + 1);  // at most the turn that was under way
        EXPECT_LE(log().size(), logged + 1);
        EXPECT_FALSE(scene()->battleOutcome.has_value());
        scene()->onStateEntered = nullptr;
        engine::Time::SetTimeScale(BattleSceneManager::NormalSpeedTimeScale);
        EXPECT_TRUE(RunBattle(4000));
        EXPECT_EQ(scene()->battleOutcome, true);
        TearDown();
        SetUp();
    }
}

// The battle as the runner sets it up (no boss panel, no screen): hits that wear the boss's stun gauge
// down stun it all the same.
TEST_F(BattleRunTest, AWornDownStunGaugeStunsTheBossWithoutAScreen) {
    AddMasterUnit(190009, 80, 40, 50000, 100, 0, 0, 0, /*isBoss=*/1);
    AddArea(9501, AreaType::STORY_NORMAL);
    AddField(9501, 95011, {{190009, 1}});
    OwnUnit(110001, 1, 10);
    StartBattle(9501, {1}, 3);
    ASSERT_TRUE(RunUntil([this] { return scene() && scene()->BattleState() == S::STATE_IN_BATTLE; }));
    BattleUnitCtr* boss = scene()->battleUnitCtrList_Enemy[0];
    BattleUnitCtr* hero = scene()->battleUnitCtrList_Player[0];
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(boss->unit.unit_side, UnitSide::BOSS);
    auto stunned = [&] {
        return std::any_of(boss->buffList.begin(), boss->buffList.end(),
                           [](IBuff* b) { return dynamic_cast<B_Stun*>(b) != nullptr; });
    };
    for (int hit = 1; hit <= 10; ++hit) {
        SCOPED_TRACE(hit);
        boss->WearStunGauge(hero);
        EXPECT_EQ(boss->stunGage, 10 - hit);
        EXPECT_EQ(stunned(), hit == 10);
    }
    EXPECT_FLOAT_EQ(boss->stunBar, 0);
}

}  // namespace
