// The battle's states over its fields: the road to a win, to a loss, and the rules of ChangeBattleState.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/tests/BattleFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/media/Camera.h"

namespace {

using S = BattleStateType;

// SetUp leaves a battle in kArea already started, so a test body begins by stepping to the state
// it needs. It then forces the outcome by writing fields of the units straight into the scene's
// lists.
class BattleStateMachineTest : public battletest::BattleFixture {
  protected:
    static constexpr int kArea = 5001;

    // Three fields of one enemy each against two player units; nobody can hurt anybody, so each test
    // decides the fields itself.
    void SetUp() override {
        BattleFixture::SetUp();
        AddRows();
        StartBattle(kArea, {1, 2}, 3);
    }
    // The same units in another area of AddRows.
    void Restart(int area) {
        // Calls the base SetUp, not the override above, which would start a battle in kArea first.
        // The rows are added again before StartBattle because the base fixture has just been torn
        // down.
        TearDown();
        BattleFixture::SetUp();
        AddRows();
        StartBattle(area, {1, 2}, 3);
    }
    void AddRows() {
        AddMasterUnit(110001, 100, 50, 1000, 120);
        AddMasterUnit(110002, 100, 50, 1000, 110);
        AddMasterUnit(190001, 80, 40, 500, 100);
        AddMasterUnit(190009, 80, 40, 500, 100, 0, 0, 0, /*isBoss=*/1);
        AddArea(kArea, AreaType::STORY_NORMAL);
        // Rows go in as 50013, 50011, 50012 so that insertion order differs from id order. The
        // second number of an enemy pair is its level, chosen to equal the field's place in the
        // battle: 50011 has 1, 50012 has 2, 50013 has 3.
        AddField(kArea, 50013, {{190001, 3}});
        AddField(kArea, 50011, {{190001, 1}});
        AddField(kArea, 50012, {{190001, 2}, {190001, 2}});
        AddArea(kOneField, AreaType::STORY_NORMAL);
        AddField(kOneField, 50021, {{190001, 1}});
        AddArea(kBossInThirdSlot, AreaType::STORY_NORMAL);
        // A {0, 0} pair leaves its slot empty. Here the two slots before the boss stay free for
        // reinforcements; in the area below, the only enemy stands at index 3, where a check of
        // just the front slots would miss it.
        AddField(kBossInThirdSlot, 50031, {{0, 0}, {0, 0}, {190009, 1}});
        AddArea(kFourthSlotOnly, AreaType::STORY_NORMAL);
        AddField(kFourthSlotOnly, 50041, {{0, 0}, {0, 0}, {0, 0}, {190001, 1}});
        OwnUnit(110001, 1);
        OwnUnit(110002, 2);
    }
    static constexpr int kOneField = 5002;
    static constexpr int kBossInThirdSlot = 5003;
    static constexpr int kFourthSlotOnly = 5004;

    // Compares the state the scene is in now, not the history in States(). The scene pointer is
    // tested first because the condition may be asked while there is no scene.
    bool RunUntilState(S state, double seconds = 120) {
        return RunUntil([&] { return scene() && scene()->BattleState() == state; }, seconds);
    }
    // Sets hp_ratio directly without going through an attack, so the battle has to notice the
    // deaths by itself. Null entries are empty slots.
    static void Kill(const std::vector<BattleUnitCtr*>& side) {
        for (BattleUnitCtr* u : side)
            if (u)
                u->unit.hp_ratio = 0;
    }
};

TEST_F(BattleStateMachineTest, ThreeFieldsToAWin) {
    for (int field = 1; field <= 3; ++field) {
        SCOPED_TRACE(field);
        ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
        EXPECT_EQ(scene()->fieldCurrent, field);
        // The fields come in ascending field_id, each with its own enemies and levels.
        ASSERT_FALSE(scene()->battleUnitCtrList_Enemy.empty());
        EXPECT_EQ(scene()->battleUnitCtrList_Enemy[0]->sourceUnitData.level, field);
        EXPECT_EQ(scene()->battleUnitCtrList_Enemy.size(), 4u);
        Kill(scene()->battleUnitCtrList_Enemy);
        // Waiting for the end of this field keeps the next round's wait for STATE_IN_BATTLE from
        // matching the fight just won.
        ASSERT_TRUE(RunUntilState(S::STATE_FIELD_END));
    }
    ASSERT_TRUE(RunBattle());
    EXPECT_EQ(scene()->battleOutcome, true);
    // Two opening states plus three pairs make eight entries. STATE_FIELD_READY appears once, so
    // later fields go from STATE_FIELD_END straight into battle, and a win adds no state of its
    // own.
    EXPECT_EQ(States(), (std::vector<S>{S::STATE_INIT, S::STATE_FIELD_READY, S::STATE_IN_BATTLE,
                                        S::STATE_FIELD_END, S::STATE_IN_BATTLE, S::STATE_FIELD_END,
                                        S::STATE_IN_BATTLE, S::STATE_FIELD_END}));
    // The player side lives for the whole battle.
    EXPECT_EQ(scene()->battleUnitCtrList_Player.size(), 4u);
    EXPECT_NE(scene()->battleUnitCtrList_Player[0], nullptr);
    EXPECT_EQ(scene()->battleUnitCtrList_Player[2], nullptr);
}

TEST_F(BattleStateMachineTest, LosingInTheSecondFieldEndsTheBattle) {
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    Kill(scene()->battleUnitCtrList_Enemy);
    ASSERT_TRUE(RunUntilState(S::STATE_FIELD_END));
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    Kill(scene()->battleUnitCtrList_Player);
    ASSERT_TRUE(RunBattle());
    EXPECT_EQ(scene()->battleOutcome, false);
    // Still 2: the third field was not begun after the loss.
    EXPECT_EQ(scene()->fieldCurrent, 2);
    EXPECT_EQ(States().back(), S::STATE_PLAYER_LOSE);
    EXPECT_FALSE(scene()->turnLoopRoutine.IsRunning());
}

TEST_F(BattleStateMachineTest, BothSidesDeadInOneTurnIsALoss) {
    // In the only field as in the first of three: the players' side is asked first.
    for (int area : {kArea, kOneField}) {
        SCOPED_TRACE(area);
        // SetUp has already started kArea, so only the second pass needs a restart.
        if (area != kArea)
            Restart(area);
        ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
        // No time runs between the two kills, so the battle first sees both sides already down.
        // Asking about the enemies first would give the next field in kArea and a win in
        // kOneField.
        Kill(scene()->battleUnitCtrList_Enemy);
        Kill(scene()->battleUnitCtrList_Player);
        ASSERT_TRUE(RunBattle());
        EXPECT_EQ(scene()->battleOutcome, false);
        EXPECT_EQ(States().back(), S::STATE_PLAYER_LOSE);
    }
}

TEST_F(BattleStateMachineTest, ALivingEnemyAnywhereInTheListKeepsTheFieldGoing) {
    struct Case {
        int area;
        bool reinforce;  // the boss calls two reinforcements into the empty front slots
        size_t living;   // entries of the enemy list that stand once the first one is down
    };
    // In the first case the single enemy is also the first one, which leaves 0. In the second, one
    // boss and two reinforcements make three standing, less the first makes 2.
    for (const Case c : {Case{kFourthSlotOnly, false, 0}, Case{kBossInThirdSlot, true, 2}}) {
        SCOPED_TRACE(c.area);
        Restart(c.area);
        ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
        if (c.reinforce)
            scene()->BattleUnitSettingForSkill(190001, 1);
        std::vector<BattleUnitCtr*> rest;
        BattleUnitCtr* first = nullptr;
        for (BattleUnitCtr* u : scene()->battleUnitCtrList_Enemy) {
            if (!u)
                continue;
            if (!first)
                first = u;
            else
                rest.push_back(u);
        }
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(rest.size(), c.living);
        first->unit.hp_ratio = 0;
        if (!rest.empty()) {
            // A fixed run, since the point is that nothing happens: a check that stopped at the
            // fallen first entry would end the battle within this time.
            RunSeconds(20);
            EXPECT_EQ(scene()->BattleState(), S::STATE_IN_BATTLE) << "the reinforcements still stand";
            EXPECT_FALSE(scene()->battleOutcome.has_value());
            Kill(rest);
        }
        ASSERT_TRUE(RunBattle(120));
        EXPECT_EQ(scene()->battleOutcome, true);
    }
}

TEST_F(BattleStateMachineTest, EveryTurnEndsWithTheCameraBackAtRest) {
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    auto* camera =
        engine::GameObject::Create("BattleCamera", scene()->transform())->AddComponent<engine::Camera>();
    scene()->battleCamera = camera;
    camera->transform()->SetLocalPosition({120, -60, 0});
    camera->orthographicSize = 0.6f;
    // If the camera is moved during turn 5, waiting for 7 guarantees that turn 6 ran from start to
    // finish.
    const int turns = turnCtr()->GrobalTurn();
    // Once the turn after the next has started, a whole turn has ended since the camera moved.
    ASSERT_TRUE(RunUntil([&] { return turnCtr()->GrobalTurn() >= turns + 2; }, 60));
    const engine::Vector3 at = camera->transform()->localPosition();
    EXPECT_NEAR(at.x, 0, 0.01);
    EXPECT_NEAR(at.y, 0, 0.01);
    EXPECT_NEAR(camera->orthographicSize, 1, 0.001);
}

TEST_F(BattleStateMachineTest, RequestingTheCurrentStateChangesNothing) {
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    // Keeps the handle from before the request: a loop stopped and started anew would compare
    // unequal, and one merely stopped would fail IsRunning.
    const engine::Coroutine loop = scene()->turnLoopRoutine;
    const size_t entered = States().size();
    scene()->ChangeBattleState(S::STATE_IN_BATTLE);
    EXPECT_EQ(States().size(), entered);
    EXPECT_TRUE(scene()->turnLoopRoutine == loop);
    EXPECT_TRUE(loop.IsRunning());
}

TEST_F(BattleStateMachineTest, DuringEnterTheOldTypeIsSetAndTheNewStateReports) {
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    // A listener of the lose flow's first step: the bus is posted to from inside Enter.
    std::vector<S> seen;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::BATTLE_END, BattleEventManager::BattleEventListener(
                                         [&](BattleEventType, engine::Component*, const BattleEventArgs&) {
                                             // BattleState() still gives the type being left,
                                             // while GetBattleStateType() already answers for the
                                             // state being entered.
                                             seen = {scene()->BattleState(), scene()->GetBattleStateType()};
                                         }));
    scene()->onStateEntered = [](BattleSceneManager& s) {
        BattleEventManager::Ins()->PostNotification(BattleEventType::BATTLE_END, &s);
    };
    scene()->ChangeBattleState(S::STATE_PLAYER_LOSE);
    // Nothing is stepped before this check, so the listener must have run inside
    // ChangeBattleState.
    EXPECT_EQ(seen, (std::vector<S>{S::STATE_IN_BATTLE, S::STATE_PLAYER_LOSE}));
    EXPECT_EQ(scene()->BattleState(), S::STATE_PLAYER_LOSE);
}

TEST_F(BattleStateMachineTest, ASideThatCannotGainTurnPointsEndsTheBattle) {
    ASSERT_TRUE(RunUntilState(S::STATE_IN_BATTLE));
    // Hit points stay untouched on both sides, so the ending checked below comes from the missing
    // speed and not from a fallen side.
    for (BattleUnitCtr* u : scene()->battleUnitCtrList_Player)
        if (u)
            u->unit.speed = 0;
    for (BattleUnitCtr* u : scene()->battleUnitCtrList_Enemy)
        if (u)
            u->unit.speed = 0;
    ASSERT_TRUE(RunBattle(60));
    EXPECT_EQ(scene()->battleOutcome, false);
}

// Uses the plain fixture because the dialogue hooks must be in place before StartBattle.
class BattleBossDialogueTest : public battletest::BattleFixture {};

TEST_F(BattleBossDialogueTest, TheLastFieldsBossDialoguePlaysBeforeTheFightAndOnlyWhenUnseen) {
    for (bool seen : {false, true}) {
        SCOPED_TRACE(seen);
        AddMasterUnit(110001, 100, 50, 1000, 120);
        AddMasterUnit(190004, 80, 40, 500, 100, 0, 0, 0, 1);
        AddArea(5003, AreaType::STORY_NORMAL).boss_dialogue = 41010301;
        AddField(5003, 50031, {{190004, 1}});
        OwnUnit(110001, 1);
        std::vector<int> played;
        std::function<void()> finish;
        // Stores the callback instead of calling it, which holds the battle in STATE_FIELD_READY
        // until the test calls finish().
        SceneManager::Ins()->hooks.dialogueOn = [&](int id, std::function<void()> onEnd) {
            played.push_back(id);
            finish = std::move(onEnd);
        };
        BattleSceneServices::Ins().dialogueSeen = [seen](int) { return seen; };
        StartBattle(5003, {1}, 3);
        RunSeconds(10);
        if (seen) {
            EXPECT_TRUE(played.empty());
            EXPECT_EQ(scene()->BattleState(), S::STATE_IN_BATTLE);
        } else {
            EXPECT_EQ(played, std::vector<int>{41010301});
            EXPECT_EQ(scene()->BattleState(), S::STATE_FIELD_READY);
            finish();
            Step(2);
            EXPECT_EQ(scene()->BattleState(), S::STATE_IN_BATTLE);
        }
        // The services object is reached through a singleton, so the stub is cleared by hand
        // before the fixture is rebuilt for the next pass.
        BattleSceneServices::Ins().dialogueSeen = nullptr;
        TearDown();
        SetUp();
    }
}

class BattleWithoutFieldsTest : public battletest::BattleFixture {};

TEST_F(BattleWithoutFieldsTest, AnAreaWithoutFieldsIsNeverAWin) {
    AddMasterUnit(110001, 100, 50, 1000, 120);
    AddArea(5002, AreaType::STORY_NORMAL);
    OwnUnit(110001, 1);
    StartBattle(5002, {1}, 3);
    ASSERT_TRUE(RunBattle(60));
    EXPECT_EQ(scene()->battleOutcome, false);
    // The first field counts as 1, so 0 means that no field was entered. With no fields at all,
    // "none left to fight" must not be taken for a win.
    EXPECT_EQ(scene()->fieldCurrent, 0);
}

}  // namespace
