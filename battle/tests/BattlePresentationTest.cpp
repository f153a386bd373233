// What the battle screen shows around skills and hits: the cut-in's freeze, the tool tip's rows, the
// boss bars, damage numbers, and the scene's collection of counter attacks.
#include <gtest/gtest.h>

#include "battle/presentation/BattleDamageHUD_Ctr.h"
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/presentation/SkillToolTips.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/ScreenTestPrefs.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Time.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

// Puts one player unit (master 110001, uid 1) against one enemy (190001) in a one-field area, so
// the tests take element 0 of either unit list. SetUp writes the rows before anything starts.
// InBattle then opens the scene and waits for the fighting state, and AddCutIn comes after it
// because it hangs its object on the scene. Tests of a single widget or a static rule skip
// InBattle and use bare objects. The player's third skill, 7003, is the one the cut-in tests rely
// on.
class BattlePresentationTest : public battletest::BattleFixture {
  protected:
    static constexpr int kArea = 5301;
    // The base runs first: it prepares the battle world whose tables the rows below are pushed
    // into. Preferences are opened here too, so a test can still set one before its battle starts.
    void SetUp() override {
        BattleFixture::SetUp();
        battle_test::OpenFreshPrefs("presentation");
        r_skill third;
        third.skill_id = 7003;
        third.skill_name = "Finale";
        tables().data_r_skill.push_back(third);
        AddMasterUnit(110001, 100, 50, 100000, 120, 0, 0, 7003);
        AddMasterUnit(190001, 80, 40, 100000, 100);
        AddArea(kArea, AreaType::STORY_NORMAL);
        AddField(kArea, 53011, {{190001, 1}});
        OwnUnit(110001, 1);
    }
    // The time scale is global and several tests leave it at 0 or at the speed-up value, so it
    // goes back to 1 before the base takes the engine down.
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::Time::SetTimeScale(1);
        BattleFixture::TearDown();
    }
    // StartBattle only opens the scene and its controller starts on the next frame, so this steps
    // on until the fighting state, for at most 120 seconds. The predicate asks for scene() first
    // because it may be null.
    void InBattle() {
        StartBattle(kArea, {1}, 4);
        ASSERT_TRUE(RunUntil(
            [&] { return scene() && scene()->BattleState() == BattleStateType::STATE_IN_BATTLE; }, 120));
    }
    // The fixture's battle has no screen tree, so the cut-in controller is added by hand. Setting
    // the scene's pointer is not enough: TieSkillCutIn must follow to connect the two. The object
    // has no panel or figure below it, which is enough for tests of the freeze alone.
    SkillCutInCtr* AddCutIn() {
        auto* go = engine::GameObject::Create("SkillCut", scene()->transform());
        scene()->skillCutInCtr = go->AddComponent<SkillCutInCtr>();
        scene()->TieSkillCutIn(scene()->skillCutInCtr);
        return scene()->skillCutInCtr;
    }
};

// The pair has a direction: three posts of player against enemy give one entry, and enemy against
// player gives a second. The checks follow with no frame in between, so they also rely on
// listeners running inside PostNotification.
TEST_F(BattlePresentationTest, CounterAttacksAreCollectedOncePerPair) {
    InBattle();
    BattleUnitCtr* player = scene()->battleUnitCtrList_Player[0];
    BattleUnitCtr* enemy = scene()->battleUnitCtrList_Enemy[0];
    // The battle is already running and may have collected pairs of its own; the count below needs
    // an empty list.
    scene()->counterAttackList.clear();
    auto* bus = BattleEventManager::Ins();
    for (int i = 0; i < 3; ++i)
        bus->PostNotification(BattleEventType::ACTIVE_COUNTER_ATTACK, player, {enemy});
    bus->PostNotification(BattleEventType::ACTIVE_COUNTER_ATTACK, enemy, {player});
    EXPECT_TRUE(scene()->isCounterAttackActive);
    ASSERT_EQ(scene()->counterAttackList.size(), 2u);
    EXPECT_EQ(scene()->counterAttackList[0], (CounterAttackPair{player, enemy}));
    EXPECT_EQ(scene()->counterAttackList[1], (CounterAttackPair{enemy, player}));
    // A broken reinforcement post calls nobody in.
    size_t enemies = scene()->battleUnitCtrList_Enemy.size();
    bus->PostNotification(BattleEventType::BOSS_ENEMY_UNIT_REINFORCMENTS, enemy, {190001});
    EXPECT_EQ(scene()->battleUnitCtrList_Enemy.size(), enemies);
}

TEST_F(BattlePresentationTest, OnlyTheThirdSkillFreezesTheBattleForItsCutIn) {
    InBattle();
    SkillCutInCtr* cut = AddCutIn();
    BattleUnitCtr* caster = scene()->battleUnitCtrList_Player[0];
    // With speed-up on, the scale to return to differs from the plain 1, so the checks show that
    // the battle's own speed is restored and not just a default.
    scene()->IsSpeedUp = true;
    r_skill first;
    first.skill_id = 1234;
    cut->Init_SkillCutIn(caster, &first);
    // Frozen and released in the same frame; the scene still knows a skill is on its own.
    EXPECT_FALSE(cut->isCutInNow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), BattleSceneManager::SpeedUpTimeScale);
    EXPECT_TRUE(scene()->isSingleSkill);

    r_skill third;
    // The id is taken from the caster because the cut-in compares against that unit's third slot.
    // A 0 here would mean an empty slot, and the test would prove nothing.
    third.skill_id = caster->Get3SkillID();
    ASSERT_NE(third.skill_id, 0);
    cut->Init_SkillCutIn(caster, &third);
    EXPECT_TRUE(cut->isCutInNow());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), SkillCutInCtr::kFreezeTimeScale);
    // The controls ignore presses during the cut-in.
    scene()->isGameStart = true;
    // Speed-up was on before the press, so a press that got through would show as IsSpeedUp
    // turning false.
    scene()->OnClickSpeed(nullptr);
    EXPECT_TRUE(scene()->IsSpeedUp);
    // About 1.5 s of real time, whatever the battle's clock does meanwhile.
    const double start = engine::Time::realtimeAsDouble();
    // The wait is measured on the real-time clock, since scaled time hardly tells how long a
    // frozen battle stood still. The 0.1 tolerance leaves room for whole frames.
    ASSERT_TRUE(RunUntil([&] { return !cut->isCutInNow(); }, 5));
    EXPECT_NEAR(engine::Time::realtimeAsDouble() - start, 1.5, 0.1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), BattleSceneManager::SpeedUpTimeScale);
}

TEST_F(BattlePresentationTest, ACutInFigureOutsideTheTableRisesByItsOwnHeight) {
    InBattle();
    // The cut-in's own tree: its panel and the figure it slides in.
    auto* go = engine::GameObject::Create("SkillCut", scene()->transform());
    // The whole tree stands before the controller is added, so the controller finds its panel and
    // figure whenever it looks them up by name.
    engine::GameObject* second = engine::GameObject::Create("SecondPanel", go->transform());
    second->AddComponent<engine::UIPanel>();
    engine::GameObject* panel = engine::GameObject::Create("CharacterPanel", second->transform());
    engine::GameObject* holder = engine::GameObject::Create("Char", panel->transform());
    auto* figure = engine::GameObject::Create("SpineChar", holder->transform())
                       ->AddComponent<engine::SkeletonAnimation>();
    scene()->skillCutInCtr = go->AddComponent<SkillCutInCtr>();
    scene()->TieSkillCutIn(scene()->skillCutInCtr);
    SkillCutInCtr* cut = scene()->skillCutInCtr;
    BattleUnitCtr* caster = scene()->battleUnitCtrList_Player[0];
    r_skill third;
    third.skill_id = caster->Get3SkillID();
    // 110001 has no row of its own in the placement table: its rise comes from the figure's height.
    const struct {
        // The rise goes in steps and not in proportion: heights 1400 and 1200 both give -200,
        // while 1450 gives -250, 1100 gives -100 and 999 leaves the figure at 0.
        float height;
        float rise;
    } cases[] = {{1450, -250}, {1400, -200}, {1200, -200}, {1100, -100}, {999, 0}};
    for (const auto& c : cases) {
        const std::string text = R"({"height": )" + std::to_string(c.height) +
                                 R"(, "animations": [{"name": "Skill", "duration": 1}]})";
        // Each case swaps the figure's data before the cut-in starts, because the height is read
        // from it. The loop also waits for the cut-in to end, so the position is read at rest and
        // the next case starts from a finished one.
        figure->SetSkeletonData(engine::SkeletonData::Parse(text, "cutin_figure", nullptr));
        cut->Init_SkillCutIn(caster, &third);
        ASSERT_TRUE(cut->isCutInNow());
        ASSERT_TRUE(RunUntil([&] { return !cut->isCutInNow(); }, 5));
        EXPECT_NEAR(figure->transform()->localPosition().y, c.rise, 0.5f) << c.height;
    }
}

// No battle is needed, as the banner listens on the event bus alone. Home is x 10: a skill puts
// the banner at 510, 500 to the right, it reaches about 110 after 0.32 s, and then drifts the last
// 100 home while it fades out.
TEST_F(BattlePresentationTest, TheSkillBannerSlidesInDriftsHomeAndRestartsOnANewSkill) {
    engine::GameObject* go = engine::GameObject::Create("ActiveSkillInfoPanel");
    auto* panel = go->AddComponent<engine::UIPanel>();
    for (const char* name : {"Background", "SkillTypeSpriteLabel", "SkillIcon"})
        engine::GameObject::Create(name, go->transform())->AddComponent<engine::UISprite>();
    engine::GameObject::Create("SkillNameLabel", go->transform())->AddComponent<engine::UILabel>();
    // The position is set before the controller is added, since the place it finds itself in
    // becomes the home it returns to.
    go->transform()->SetLocalPosition({10, 20, 0});
    go->AddComponent<ActiveSkillInfoPanelCtr>();
    auto sprite = [&](const char* name) {
        return std::string(engine::kit::Widget<engine::UISprite>(go, name)->spriteName());
    };
    EXPECT_EQ(panel->alpha(), 0);
    r_skill skill;
    skill.skill_id = 7003;
    skill.skill_name = "Finale";
    auto post = [&](int kind) {
        BattleEventManager::Ins()->PostNotification(BattleEventType::ACTIVE_SKILL_INFO_PANEL, nullptr,
                                                    {kind, static_cast<const r_skill*>(&skill)});
    };
    post(1);  // neither an active nor a support skill
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(panel->alpha(), 0);

    post(0);
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{510, 20, 0}));
    EXPECT_EQ(sprite("SkillIcon"), "7003_n");
    EXPECT_EQ(sprite("Background"), "active_skill_panel");
    EXPECT_EQ(sprite("SkillTypeSpriteLabel"), "active_skill");
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(go, "SkillNameLabel")->text(), "Finale");
    RunSeconds(0.32);
    EXPECT_NEAR(go->transform()->localPosition().x, 110, 2);
    EXPECT_GT(panel->alpha(), 0.9f);
    RunSeconds(1.05);
    EXPECT_NEAR(go->transform()->localPosition().x, 10, 1);
    EXPECT_NEAR(panel->alpha(), 0, 1e-3);

    // The second skill must start from 510 and alpha 0 again, measured from the same home. A start
    // taken from wherever the banner last stood would creep over repeated skills.
    post(2);
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{510, 20, 0}));
    EXPECT_EQ(panel->alpha(), 0);
    EXPECT_EQ(sprite("Background"), "support_skill_panel");
    EXPECT_EQ(sprite("SkillTypeSpriteLabel"), "support_skill");
}

// The setting is 1 while the battle and the controller are created and 0 only afterwards, so the
// cut-in must keep the earlier value. The third skill is used because it is the one that would
// otherwise freeze.
TEST_F(BattlePresentationTest, CutInsSwitchedOffInTheSettingsNeverFreeze) {
    engine::PlayerPrefs::SetInt("skillCutBtnState", 1);
    InBattle();
    SkillCutInCtr* cut = AddCutIn();
    engine::PlayerPrefs::SetInt("skillCutBtnState", 0);  // a change during the battle does not count
    BattleUnitCtr* caster = scene()->battleUnitCtrList_Player[0];
    r_skill third;
    third.skill_id = caster->Get3SkillID();
    float before = engine::Time::timeScale();
    cut->Init_SkillCutIn(caster, &third);
    EXPECT_FALSE(cut->isCutInNow());
    EXPECT_EQ(engine::Time::timeScale(), before);
}

TEST_F(BattlePresentationTest, TheToolTipShowsEveryDistinctEffectOnce) {
    struct Case {
        int b1, b2, b3;
        std::array<bool, 3> rows;
    };
    // A row shows when its id is not 0 and no earlier row has the same id. For 7, 8, 7 the third
    // repeats the first and is hidden; for 0, 8, 0 only the middle one is left.
    const Case cases[] = {
        {7, 8, 9, {true, true, true}},
        {7, 7, 9, {true, false, true}},  // the third differs from both: it
                                         // has its row
        {7, 8, 7, {true, true, false}},
        {7, 7, 7, {true, false, false}},
        {0, 8, 0, {false, true, false}},
    };
    for (const auto& c : cases) {
        r_skill_level level;
        level.buff1_id = c.b1;
        level.buff2_id = c.b2;
        level.buff3_id = c.b3;
        EXPECT_EQ(SkillToolTipCtr::BuffRowsShown(level), c.rows) << c.b1 << "," << c.b2 << "," << c.b3;
    }
    r_skill skill;
    r_skill_level level;
    skill.skill_type = 250002;
    EXPECT_EQ(SkillToolTipCtr::CoolTimeText(skill, level), "[1bafe6]Passive");
    skill.skill_type = 0;
    EXPECT_EQ(SkillToolTipCtr::CoolTimeText(skill, level), "[1bafe6]Normal");
}

// A release after 0.3 s counts as a tap, while a press of 0.6 s fires the hold at its threshold
// and its release adds no tap. Both releases post the close event, which is why closes ends at 2.
TEST_F(BattlePresentationTest, APressHeldHalfARealSecondOpensTheToolTipAndNoTap) {
    auto* button = engine::GameObject::Create("Skill1");
    auto* press = button->AddComponent<SkillSlotPressAndClickCtr>();
    int taps = 0, holds = 0, closes = 0;
    press->Init(
        button, [&](engine::GameObject*) { ++taps; }, [&] { ++holds; });
    BattleEventManager::Ins()->AddListener(
        BattleEventType::SKILL_TOOL_TIP_CLOSE,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component*, const BattleEventArgs&) { ++closes; }));
    engine::Time::SetTimeScale(0);  // a paused battle still opens the tool tip
    press->OnPressButton(button, true);
    RunSeconds(0.3);
    press->OnPressButton(button, false);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(holds, 0);
    press->OnPressButton(button, true);
    RunSeconds(0.6);
    EXPECT_EQ(holds, 1);
    press->OnPressButton(button, false);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(closes, 2);
}

// From 1.0 towards 0.6 the way is 0.4, and 65 % of it is 0.26, so the first step lands on 0.74.
// The last case aims below zero and must stop at exactly 0.
TEST_F(BattlePresentationTest, TheBossBarsCloseInAtTheirOwnPace) {
    // 0.7 s covers 65 % of the way in the first step; 2 s starts still.
    EXPECT_NEAR(BossSkillInfoCtr::BarStep(1.0f, 0.6f, 0.7f), 1.0f - 0.4f * 0.65f, 1e-5);
    EXPECT_NEAR(BossSkillInfoCtr::BarStep(1.0f, 0.6f, 2.0f), 1.0f, 1e-5);
    EXPECT_EQ(BossSkillInfoCtr::BarStep(0.1f, -0.5f, 0.1f), 0.0f);
}

TEST_F(BattlePresentationTest, ABossNumberStandsHigherAndAFastEndIgnoresThePause) {
    InBattle();
    BattleUnitCtr* enemy = scene()->battleUnitCtrList_Enemy[0];
    // The labels are created before the component and Init, which writes the number into them.
    // Init also takes the unit, so its side has to be set to BOSS before make is called.
    auto make = [&](BattleUnitCtr* unit) {
        auto* go = engine::GameObject::Create("Number", scene()->transform());
        engine::GameObject::Create("Label", go->transform())->AddComponent<engine::UILabel>();
        engine::GameObject::Create("State", go->transform())->AddComponent<engine::UILabel>();
        auto* hud = go->AddComponent<BattleDamageHUD_Ctr>();
        hud->Init(unit, 1234, DamageNumberKind::CRITICAL);
        return hud;
    };
    enemy->unit.unit_side = UnitSide::BOSS;
    BattleDamageHUD_Ctr* boss = make(enemy);
    Step(2);
    // The 135 is measured from the unit's own height, so the check holds wherever the enemy
    // stands.
    EXPECT_NEAR(boss->transform()->localPosition().y, enemy->transform()->localPosition().y + 135, 1e-3);
    EXPECT_EQ(boss->labelValue()->text(), "1234");
    // The Ref turns false once the object is destroyed. The raw boss pointer must not be read
    // after the wait, so the last check goes through the Ref.
    engine::Ref<engine::GameObject> ref(boss->gameObject());
    // At scale 0 game time stands still, so the number can only vanish within 0.2 s if FastDisable
    // counts real time.
    engine::Time::SetTimeScale(0);
    boss->FastDisable();
    RunSeconds(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
