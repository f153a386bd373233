// What a unit plays by animation type, the hit flash and the fades around skills.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "battle/skills/SkillSceneAccess.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIPanel.h"

namespace {

// Drives a unit's figure, turn mark and bars through the unit's own calls, then reads back clip
// names, colours and alphas. GiveFigure hands the unit a skeleton with named clips and their
// lengths, and a call such as SetUnitAnimation, HitColorEffect or HideCharacter acts on it. Fades
// need battle time, so a check on a finished fade follows RunSeconds or Step, while a check on an
// instant effect follows the call directly. The last test runs the same steps with presentation on
// and off and compares the frames they take.
class BattleUnitAnimationTest : public unittest::UnitMechanicsFixture {};

TEST_F(BattleUnitAnimationTest, TypesChooseTheirClipsAndFallBacks) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    engine::SkeletonAnimation* sk =
        GiveFigure(u, {{"Attack_1", 0.7f}, {"Idle_1", 1}, {"Skill", 2}, {"Idle_Battle", 1}});
    EXPECT_FLOAT_EQ(u->SetUnitAnimation(UnitAnimationType::ATTACK, false), 0.7f) << "no Attack: Attack_1";
    EXPECT_EQ(sk->AnimationName(), "Attack_1");
    EXPECT_FLOAT_EQ(u->SetUnitAnimation(UnitAnimationType::DAMAGE, false), 0) << "no Damage clip: nothing";
    EXPECT_EQ(sk->AnimationName(), "Attack_1");

    u->isBattlePose = true;
    // The battle pose plays but reports 0, although Idle_Battle lasts 1 s, so a caller gets no
    // length to wait for.
    EXPECT_EQ(u->SetUnitAnimation(UnitAnimationType::IDLE, false), 0);
    EXPECT_EQ(sk->AnimationName(), "Idle_Battle");
    u->battlePoseName = "Skill_Idle";  // missing: the idle clip with the caller's loop flag
    EXPECT_FLOAT_EQ(u->SetUnitAnimation(UnitAnimationType::IDLE, true), 1);
    EXPECT_EQ(sk->AnimationName(), "Idle_1");

    EXPECT_EQ(u->SetUnitAnimation(UnitAnimationType::IDLE_BACK, false), 0) << "no End clip";
    // Idle_1 lasts 1 s, so 1.5 s carries the track past one full play and into whatever was queued
    // behind it.
    RunSeconds(1.5);
    EXPECT_EQ(sk->AnimationName(), "Idle_1") << "the idle clip is queued all the same";

    scene()->ChangeBattleState(BattleStateType::STATE_FIELD_END);
    scene()->StopAllCoroutines();
    // The figure does have a 2 s Skill clip, so the 0 and the unchanged name come from the battle
    // state and not from a missing clip.
    EXPECT_EQ(u->SetUnitAnimation(UnitAnimationType::SKILL, false), 0);
    EXPECT_EQ(sk->AnimationName(), "Idle_1") << "no skill pose once the field has ended";
}

TEST_F(BattleUnitAnimationTest, AnOriginWithThreeSwingsDrawsOne) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC);
    u->unit.origin_id = 181211;
    engine::SkeletonAnimation* sk = GiveFigure(u, {{"Attack_1", 1}, {"Attack_2", 1}, {"Attack_3", 1}});
    std::set<std::string> seen;
    // The clip is drawn at random. With equal odds, the chance that one of the three stays unseen
    // in 60 draws is about 3 * (2/3)^60, far below one in a billion. The set drops repeats and
    // order.
    for (int i = 0; i < 60; ++i) {
        u->SetUnitAnimation(UnitAnimationType::ATTACK, false);
        seen.insert(std::string(sk->AnimationName()));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Attack_1", "Attack_2", "Attack_3"}));
}

TEST_F(BattleUnitAnimationTest, AHitFlashFadesBackToTheBaseColour) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC);
    engine::SkeletonAnimation* sk = GiveFigure(u, {{"Idle", 1}});
    // A grey base tells a return to the unit's own colour from a return to white, which would
    // leave the channels at 1.
    u->baseColor = {0.5f, 0.5f, 0.5f, 1};
    // The colour is packed as red, green, blue, alpha from the high byte down: 0xFF0000FF gives r
    // = 1 and g = 0.
    u->HitColorEffect(0xFF0000FF);
    EXPECT_EQ(sk->color().r, 1);
    EXPECT_EQ(sk->color().g, 0);
    u->HitColorEffect(0x0000FFFF);  // a second flash restarts from its own colour
    EXPECT_EQ(sk->color().b, 1);
    EXPECT_EQ(sk->color().r, 0);
    // After the blue flash, red has to climb from 0 to 0.5 and blue to fall from 1 to 0.5, so both
    // directions of the fade are checked.
    RunSeconds(0.6);
    EXPECT_NEAR(sk->color().r, 0.5f, 1e-4);
    EXPECT_NEAR(sk->color().b, 0.5f, 1e-4);

    u->unit.is_dead = true;
    u->HitColorEffect(0xFF0000FF);
    EXPECT_NEAR(sk->color().r, 0.5f, 1e-4) << "a dead unit does not flash";
}

TEST_F(BattleUnitAnimationTest, HidingLeavesTheDeadAlone) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    engine::SkeletonAnimation* sk = GiveFigure(u, {{"Idle", 1}});
    // The argument true limits the hiding to the widgets; false takes the figure along.
    u->StartCoroutine(u->HideCharacter(true));
    RunSeconds(0.4);
    EXPECT_EQ(sk->alpha(), 1) << "only the widgets go";
    u->StartCoroutine(u->HideCharacter(false));
    RunSeconds(0.4);
    EXPECT_NEAR(sk->alpha(), 0, 1e-4);
    u->StartCoroutine(u->AppearCharacter(false));
    RunSeconds(0.4);
    EXPECT_NEAR(sk->alpha(), 1, 1e-4);
    // Only hp is set here, not is_dead: hp at 0 is enough for the hiding to pass the unit over, so
    // the figure keeps the alpha of 1 that AppearCharacter gave it.
    u->unit.hp = 0;
    u->StartCoroutine(u->HideCharacter(false));
    RunSeconds(0.4);
    EXPECT_NEAR(sk->alpha(), 1, 1e-4);
}

// The turn's mark fades out over 0.2 s when the turn ends, and the next turn shows it whole at once,
// a fade still running or not.
TEST_F(BattleUnitAnimationTest, TheTurnMarkFadesOutAndTheNextTurnShowsItAtOnce) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    GiveFigure(u, {{"Idle", 1}});
    engine::GameObject* mark = engine::GameObject::Create("TurnUI", u->transform());
    auto* panel = mark->AddComponent<engine::UIPanel>();
    u->turnUiPanel = mark;
    panel->SetAlpha(1);
    u->UnitTurnEffectOff();
    // Halfway through the fade a straight line would give 0.5; the bounds 0.2 and 0.8 leave room
    // for frame steps and easing.
    RunSeconds(0.1);
    EXPECT_GT(panel->alpha(), 0.2f) << "still fading";
    EXPECT_LT(panel->alpha(), 0.8f);
    RunSeconds(0.15);
    EXPECT_NEAR(panel->alpha(), 0, 1e-4);

    panel->SetAlpha(1);
    u->UnitTurnEffectOff();
    // Only a quarter of the 0.2 s has passed, so the old fade is still running when the next turn
    // starts.
    RunSeconds(0.05);
    u->SetUnitCurrentTurn([] {}, [] {}, /*automatic=*/false);
    EXPECT_EQ(panel->alpha(), 1);
    // This is longer than the 0.15 s the old fade had left. Had it not been stopped, it would have
    // pulled the mark back to 0 by now.
    RunSeconds(0.3);
    EXPECT_EQ(panel->alpha(), 1) << "the old fade is over";
}

// A main skill's play hides the caster's side keeping the caster and its targets: the kept units lose
// only their widgets, every other unit its figure too; shown again around the caster, all come back.
TEST_F(BattleUnitAnimationTest, AMainSkillFadesTheKeptUnitsBarsAndTheOthersWhole) {
    BattleUnitCtr* caster = MakeUnit("Caster", UnitSide::PLAYER, 1000, 300, 0, /*withWidgets=*/true);
    BattleUnitCtr* target = MakeUnit("Target", UnitSide::PLAYER, 1000, 300, 0, true);
    BattleUnitCtr* other = MakeUnit("Other", UnitSide::PLAYER, 1000, 300, 0, true);
    // The main list is filled by hand, so it names the same units as the player list.
    scene()->battleUnitCtrList_Main = scene()->battleUnitCtrList_Player;
    for (BattleUnitCtr* u : {caster, target, other})
        GiveFigure(u, {{"Idle", 1}});
    auto bar = [](BattleUnitCtr* u) { return u->hpBarPanel->GetComponent<engine::UIPanel>()->alpha(); };
    const std::vector<BattleUnitCtr*> keep = {caster, target};
    // The last argument chooses the direction, true to hide and false to show again. The call
    // starts the fades itself, so the test only lets time pass.
    skillscene::HideOtherUnits(caster, /*playerSide=*/true, &keep, true);
    RunSeconds(0.4);
    for (BattleUnitCtr* u : {caster, target}) {
        EXPECT_NEAR(bar(u), 0, 1e-4) << u->gameObject()->name() << ": its bar fades";
        EXPECT_NEAR(u->skAni->alpha(), 1, 1e-4) << u->gameObject()->name() << ": its figure stays";
    }
    EXPECT_NEAR(bar(other), 0, 1e-4);
    EXPECT_NEAR(other->skAni->alpha(), 0, 1e-4);

    // No keep list is given this time: the caster and target need only their bars back, the third
    // unit its figure as well.
    skillscene::HideOtherUnits(caster, true, nullptr, false);
    RunSeconds(0.4);
    for (BattleUnitCtr* u : {caster, target, other}) {
        EXPECT_NEAR(bar(u), 1, 1e-4) << u->gameObject()->name();
        EXPECT_NEAR(u->skAni->alpha(), 1, 1e-4) << u->gameObject()->name();
    }
}

// Unshown, the fades a step waits on land at once, and the step still ends in the frame it ends shown.
TEST_F(BattleUnitAnimationTest, UnshownTheFadesAStepWaitsOnKeepTheStepsFrames) {
    struct Case {
        const char* name;
        UnitSide side;
        std::function<engine::Routine(BattleUnitCtr*)> step;
        float barAtOnce;  // unshown, the bar's alpha as the step starts (-1: not checked)
    } cases[] = {
        {"hide", UnitSide::PLAYER, [](BattleUnitCtr* u) { return u->HideCharacter(false); }, 0},
        {"appear", UnitSide::PLAYER, [](BattleUnitCtr* u) { return u->AppearCharacter(false); }, 1},
        {"player death", UnitSide::PLAYER, [](BattleUnitCtr* u) { return u->DeathFade(0.4f); }, -1},
        {"enemy death", UnitSide::NPC, [](BattleUnitCtr* u) { return u->DeathFade(0.4f); }, -1},
    };
    for (const Case& c : cases) {
        // Index 0 counts the frames of the shown run, index 1 those of the unshown one.
        int frames[2] = {0, 0};
        for (bool shown : {true, false}) {
            // Set before the unit is made and the step starts, so one setting holds for the whole
            // run.
            scene()->context().shown = shown;
            BattleUnitCtr* u = MakeUnit(c.name, c.side, 1000, 300, 0, /*withWidgets=*/true);
            GiveFigure(u, {{"Idle", 1}});
            ASSERT_NE(u->hpBarPanel, nullptr);
            auto* bar = u->hpBarPanel->GetComponent<engine::UIPanel>();
            // The bar starts at the opposite end, at 1 for hide and 0 for appear, so the checks
            // cannot pass on its starting value.
            bar->SetAlpha(1 - c.barAtOnce);
            // The routine runs up to its first wait inside this call. No frame passes before the
            // next check, so an unshown bar must already have landed.
            engine::Coroutine run = u->StartCoroutine(c.step(u));
            if (!shown && c.barAtOnce >= 0) {
                EXPECT_EQ(bar->alpha(), c.barAtOnce) << c.name;
            }
            int& n = frames[shown ? 0 : 1];
            // The cap of 600 frames keeps a step that never ends from hanging the test; the check
            // below then reports it.
            while (!run.IsDone() && n < 600) {
                Step();
                ++n;
            }
            if (c.barAtOnce >= 0) {
                EXPECT_NEAR(bar->alpha(), c.barAtOnce, 1e-4) << c.name << (shown ? " shown" : " unshown");
            }
        }
        // Without this lower bound, two runs that both ended at once would also count as equal.
        EXPECT_GT(frames[0], 10) << c.name << ": the step waits on its fade";
        EXPECT_LT(frames[0], 600) << c.name;
        // The counts must match exactly, or what follows such a step would fall on another frame
        // when nothing is shown.
        EXPECT_EQ(frames[1], frames[0]) << c.name;
    }
}

}  // namespace
