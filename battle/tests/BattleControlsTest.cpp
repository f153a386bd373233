// The battle screen's controls: the two stored switches and their round trip into the next battle,
// the time scales, the pause and its end, and the restart's repeat count.
#include <gtest/gtest.h>

#include "battle/tests/BattleFixture.h"
#include "battle/tests/ScreenTestPrefs.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

// Calls the scene's click handlers directly, with no pressed object, and checks what they leave in
// the scene's flags, the stored prefs and the engine's time scale. Each test gets fresh prefs and
// a story area whose one field holds a single enemy. Open carries the battle to isGameStart, from
// where presses count; tests about earlier moments only step the scene into being.
class BattleControlsTest : public battletest::BattleFixture {
  protected:
    static constexpr int kArea = 5201;

    void SetUp() override {
        BattleFixture::SetUp();
        battle_test::OpenFreshPrefs("controls");
        AddMasterUnit(110001, 100, 50, 100000, 120);
        AddMasterUnit(190001, 80, 40, 100000, 100);
        AddArea(kArea, AreaType::STORY_NORMAL);
        AddField(kArea, 52011, {{190001, 1}});
        OwnUnit(110001, 1);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        // The pause flag and the time scale are static and outlive the scene: a test that ended
        // paused would leave the next one at time scale 0.
        BattleSceneManager::isPaused = false;
        engine::Time::SetTimeScale(1);
        BattleFixture::TearDown();
    }
    // A battle up to the moment its controls accept presses.
    void Open() {
        StartBattle(kArea, {1}, 9);
        ASSERT_TRUE(RunUntil([&] { return scene() && scene()->isGameStart; }, 120));
    }
    // A bare named object under the scene, with no click behaviour of its own; the pause test uses
    // one as its panel.
    engine::GameObject* Button(const char* name) {
        return engine::GameObject::Create(name, scene()->transform());
    }
};

TEST_F(BattleControlsTest, TheSpeedSwitchIsStoredAndTheNextBattleStartsWithIt) {
    Open();
    EXPECT_FALSE(scene()->IsSpeedUp);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), BattleSceneManager::NormalSpeedTimeScale);
    scene()->OnClickSpeed(nullptr);
    EXPECT_TRUE(scene()->IsSpeedUp);
    EXPECT_EQ(PlayerPrefs::GetInt("SpeedUp"), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), BattleSceneManager::SpeedUpTimeScale);

    // The next battle reads the switch at its set-up.
    engine::Object::Destroy(scene()->gameObject());
    Step();
    // Back to 1 by hand, so that the speed-up scale expected below can only come from the new
    // battle reading the stored switch, not from the old battle's leftover.
    engine::Time::SetTimeScale(1);
    OpenBattleScene();
    ASSERT_TRUE(RunUntil([&] { return scene() && scene()->isGameStart; }, 600));
    EXPECT_TRUE(scene()->IsSpeedUp);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), BattleSceneManager::SpeedUpTimeScale);
    scene()->OnClickSpeed(nullptr);
    EXPECT_EQ(PlayerPrefs::GetInt("SpeedUp"), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), BattleSceneManager::NormalSpeedTimeScale);
}

TEST_F(BattleControlsTest, TheAutoSwitchIsForcedOnInARepeatAndOffInTheArena) {
    struct Case {
        const char* name;
        bool repeat, arena;
        int stored, expected;
    };
    const Case cases[] = {
        {"kept", false, false, 1, 1},
        {"kept off", false, false, 0, 0},
        {"a repeat battle fights by itself", true, false, 0, 1},
        {"an arena battle starts by hand", false, true, 1, 0},
    };
    StartBattle(kArea, {1}, 9);
    Step(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each row because the call below overwrites it: a repeat battle with 0
        // stored ends with the flag on and 1 stored, an arena battle with 1 stored ends with 0.
        PlayerPrefs::SetInt("Auto Skill", c.stored);
        battleData().isRepeat = c.repeat;
        battleData().IsArenaMode = c.arena;
        scene()->ApplyAutoSkillSetting();
        EXPECT_EQ(scene()->IsAutoSkill, c.expected == 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Auto Skill"), c.expected);
    }
}

TEST_F(BattleControlsTest, APressedAutoButtonTogglesOnceAFrameAndIsStored) {
    Open();
    bool before = scene()->IsAutoSkill;
    // If both presses counted they would cancel out and the flag would be back at its first value;
    // the Step further down starts a new frame, where a press counts again.
    scene()->OnClickAutoSkill(nullptr);
    scene()->OnClickAutoSkill(nullptr);  // the double tap of the same frame
    EXPECT_EQ(scene()->IsAutoSkill, !before);
    EXPECT_EQ(PlayerPrefs::GetInt("Auto Skill"), before ? 0 : 1);
    Step();
    scene()->OnClickAutoSkill(nullptr);
    EXPECT_EQ(scene()->IsAutoSkill, before);
}

TEST_F(BattleControlsTest, ThePauseFreezesTheBattleAndTheResumeGivesBackItsSpeed) {
    Open();
    engine::GameObject* panel = Button("BattlePause");
    panel->SetActive(false);
    scene()->goBattlePause = panel;
    scene()->OnClickPause(nullptr);
    EXPECT_TRUE(BattleSceneManager::isPaused);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(panel->activeSelf());
    // A pressed speed switch is ignored while paused; a reset of a main skill only changes what the
    // resume gives back.
    scene()->OnClickSpeed(nullptr);
    EXPECT_FALSE(scene()->IsSpeedUp);
    // Set directly, since the press was just ignored. The battle was paused at normal speed, so
    // getting the speed-up scale after the resume shows that the scale is chosen from the flag
    // then, not remembered from the pause.
    scene()->IsSpeedUp = true;
    scene()->skillTimeScaleReset();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    scene()->OnClickPauseReturn(nullptr);
    // The pause may end some steps after the press, so the flag is awaited before the panel and
    // the scale are read.
    ASSERT_TRUE(RunUntil([&] { return !BattleSceneManager::isPaused; }, 5));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), BattleSceneManager::SpeedUpTimeScale);
}

// The exit question leaves the battle running: a yes given before the end is a loss, a yes given
// after the win keeps the win.
TEST_F(BattleControlsTest, AnExitConfirmedAfterTheWinKeepsTheWin) {
    for (bool wonFirst : {false, true}) {
        SCOPED_TRACE(wonFirst);
        Open();
        if (wonFirst) {
            for (BattleUnitCtr* u : scene()->battleUnitCtrList_Enemy)
                if (u)
                    u->unit.hp_ratio = 0;
            // The battle must be played to its end here, so that the win is already recorded when
            // the exit is confirmed.
            ASSERT_TRUE(RunBattle(120));
        }
        scene()->ExitConfirmed();
        RunSeconds(1);
        EXPECT_EQ(scene()->battleOutcome, wonFirst);
        EXPECT_EQ(States().back(),
                  wonFirst ? BattleStateType::STATE_FIELD_END : BattleStateType::STATE_PLAYER_LOSE);
        // The second round needs a battle without an outcome. Ending on SetUp keeps the calls
        // paired, as the framework runs its own TearDown after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(BattleControlsTest, PressesBeforeTheStartBannerAreIgnored) {
    StartBattle(kArea, {1}, 9);
    Step(2);
    // Guards the test itself: had the battle already started, the presses below would rightly
    // count.
    ASSERT_FALSE(scene()->isGameStart);
    scene()->OnClickSpeed(nullptr);
    scene()->OnClickPause(nullptr);
    EXPECT_FALSE(scene()->IsSpeedUp);
    EXPECT_FALSE(BattleSceneManager::isPaused);
    // HasKey tells an ignored press from one that stored 0.
    EXPECT_FALSE(PlayerPrefs::HasKey("SpeedUp"));
}

TEST_F(BattleControlsTest, ARestartLowersTheRepeatCountOnlyInARepeatBattle) {
    Open();
    for (bool repeat : {false, true}) {
        SCOPED_TRACE(repeat);
        battleData().isRepeat = repeat;
        battleData().curRepeatCount = 2;
        scene()->RestartBattle();
        EXPECT_EQ(battleData().curRepeatCount, repeat ? 1 : 2);
        EXPECT_FALSE(scene()->isGameStart);
        // The restart cleared the flag; unless it is raised again, the next round's check would
        // pass even if that restart left it alone.
        scene()->isGameStart = true;
    }
}

}  // namespace
