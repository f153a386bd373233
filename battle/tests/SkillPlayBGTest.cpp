/*
 * Runs skill plays between a hero on the player side at x -300 and a foe on the other side at x
 * 300, and checks their power, movement, effect pool and end. A play is set up by Init, given
 * targets by TargetSetting and started by InvokeAction, which works out the power and starts
 * SkillAction; the movement, pool and end steps are called directly. Coroutines run at once up to
 * their first wait and need RunSeconds to go further, so where a check stands relative to
 * RunSeconds is part of what it tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skills/SkillPlayBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/anim/SkeletonAnimation.h"

namespace {

using battletest::SkillFieldFixture;
using Move = SkillPlayBG::MovePosition;

// A play whose performance proper only counts its starts.
class CountingPlay : public SkillPlayBG {
  public:
    int actions = 0;
    // Without a wait it finishes inside InvokeAction, so the count can be checked right after that
    // call.
    engine::Routine SkillAction() override {
        ++actions;
        co_return;
    }
};

// A play whose performance is the non-player ready phase alone.
class ReadyOnlyPlay : public SkillPlayBG {
  public:
    bool ready = false;
    engine::Routine SkillAction() override {
        co_await SkillReadyNPC("Ready", false);
        ready = true;
    }
};

class SkillPlayBGTest : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        hero = Unit("hero", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        foe = Unit("foe", UnitSide::NPC, {.position = 0, .attack = 800});
        hero->transform()->SetLocalPosition({-300, 0, 0});
        foe->transform()->SetLocalPosition({300, 20, 0});
        row.skill_id = 900002;
        // A percentage, used when InvokeAction is given a percent of 0.
        row.value1 = 150;
    }
    // Targets are left to the test, as InvokeAction starts nothing without them.
    CountingPlay* Play(BattleUnitCtr* caster) {
        auto* play = engine::GameObject::Create("PF_BS_Skill_900002", caster->transform())
                         ->AddComponent<CountingPlay>();
        play->Init(caster, nullptr, &row, 0);
        return play;
    }

    r_skill_level row;
    BattleUnitCtr *hero, *foe;
};

TEST_F(SkillPlayBGTest, ThePowerFormula) {
    CountingPlay* play = Play(hero);
    play->TargetSetting({foe}, nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    EXPECT_FLOAT_EQ(play->attack, 1500);  // buffed attack 1000 x value1 150 %
    EXPECT_EQ(play->actions, 1);
    // SkillAction has returned, yet the play still counts as running: its end is reported
    // separately.
    EXPECT_FALSE(play->isSkillEnd());

    // The power is set anew, not added to the earlier 1500: 1000 x 200 % + 50 = 2050.
    play->InvokeAction(200, 50, 12, true);
    EXPECT_FLOAT_EQ(play->attack, 2050);  // override 200 % plus 50
    EXPECT_FLOAT_EQ(play->criticalBonus, 12);
    EXPECT_TRUE(play->isBash);
}

// The ready phase takes the caster's stats afresh (an attack gained meanwhile counts) but keeps the
// use's own percent and bonus.
TEST_F(SkillPlayBGTest, TheNpcReadyPhaseKeepsTheUsesPowerOnFreshStats) {
    struct Case {
        float percent, bonus, attackDuringReady, expected;
    };
    const Case cases[] = {
        {0, 0, 1000, 1500},     // value1 150 %
        {200, 50, 1000, 2050},  // a ratio and an extra power
        {0, 300, 1000, 1800},   // an extra power alone
        {0, 300, 2000, 3300},   // and an attack raised during the ready phase
    };
    for (const Case& c : cases) {
        // The sums 1000, 1250, 1300 and 2300 all differ, so the number alone names the failing
        // case.
        SCOPED_TRACE(c.bonus + c.percent + c.attackDuringReady);
        hero->unit.attack = 1000;
        auto* play = engine::GameObject::Create("PF_BS_Skill_900002", hero->transform())
                         ->AddComponent<ReadyOnlyPlay>();
        play->Init(hero, nullptr, &row, 0);
        play->TargetSetting({foe}, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(c.percent, c.bonus, 0, false);
        // The ready phase must still be running at 0.3 s for the raised attack to count: 2000 x
        // 150 % + 300 = 3300, where the attack at the start would give 1800.
        RunSeconds(0.3);
        hero->unit.attack = c.attackDuringReady;
        RunSeconds(0.4);
        ASSERT_TRUE(play->ready);
        EXPECT_FLOAT_EQ(play->attack, c.expected);
    }
    hero->unit.attack = 1000;
}

TEST_F(SkillPlayBGTest, AUseWithoutTargetsDoesNotStart) {
    CountingPlay* play = Play(hero);
    // Marked as ended beforehand, so the check below shows that the refused use left the flag
    // alone.
    play->SetSkillEnd(true);
    int starts = 0;
    play->TargetSetting(
        {}, nullptr, [&] { ++starts; }, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    EXPECT_EQ(play->actions, 0);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(play->isSkillEnd());
    EXPECT_FLOAT_EQ(play->attack, 0);
}

TEST_F(SkillPlayBGTest, MovesAreMirroredBySide) {
    struct Case {
        bool player;
        Move move;
        float x;
    };
    // The player's side is negative x. Target moves are measured from the target: with the foe at
    // 300, Target_Front ends at 300 - 250 = 50 and Target_Front2 at 300 - 400 = -100.
    const Case cases[] = {
        {true, Move::Center_Back, -390}, {false, Move::Center_Back, 390}, {true, Move::Center_Front, 60},
        {false, Move::Center, 150},      {true, Move::Target_Front, 50},  {true, Move::Target_Front2, -100},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* caster = c.player ? hero : foe;
        BattleUnitCtr* target = c.player ? foe : hero;
        // Put back after each case, because the units serve as each other's targets: a foe left at
        // 150 by its Center move would shift the hero's Target_Front from 50 to -100.
        const engine::Vector3 home = caster->transform()->localPosition();
        CountingPlay* play = Play(caster);
        play->TargetSetting({target}, nullptr, nullptr, nullptr, nullptr);
        play->StartCoroutine(play->MoveToPosition(c.move, ""));
        RunSeconds(0.7);
        EXPECT_NEAR(caster->transform()->localPosition().x, c.x, 0.5f)
            << static_cast<int>(c.move) << " " << c.player;
        caster->transform()->SetLocalPosition(home);
    }
}

TEST_F(SkillPlayBGTest, MoveClipsFallBackToRun) {
    engine::SkeletonAnimation* sk =
        Figure(hero, {{"Go", 0.5f, {}}, {"Back", 0.5f, {}}, {"Run", 0.5f, {}}, {"Idle", 1, {}}});
    CountingPlay* play = Play(hero);
    play->TargetSetting({foe}, nullptr, nullptr, nullptr, nullptr);

    // Target_Front3: from beyond the destination (farther from the centre) "Go", nearer "Back".
    hero->transform()->SetLocalPosition({-900, 0, 0});  // destination 300 - 550 = -250
    play->StartCoroutine(play->MoveToPosition(Move::Target_Front3, ""));
    EXPECT_EQ(sk->AnimationName(), "Go");
    RunSeconds(0.7);
    // Now the hero stands nearer the centre than the destination of -250, so the same move has to
    // go backwards.
    hero->transform()->SetLocalPosition({-100, 0, 0});
    play->StartCoroutine(play->MoveToPosition(Move::Target_Front3, ""));
    EXPECT_EQ(sk->AnimationName(), "Back");
    RunSeconds(0.7);

    play->StartCoroutine(play->MoveToPosition(Move::Center, "Dash"));  // a clip the figure lacks
    EXPECT_EQ(sk->AnimationName(), "Run");
    ASSERT_NE(sk->state()->GetCurrent(0), nullptr);
    EXPECT_TRUE(sk->state()->GetCurrent(0)->Loop());
}

TEST_F(SkillPlayBGTest, ReturnWithoutAMoveStillRestoresOrderAndSingleSkill) {
    Figure(hero, {{"Idle", 1, {}}});
    hero->SetOrderInLayer(60);
    CountingPlay* play = Play(hero);
    // The hero already stands at its origin, so there is nothing to run back and only the
    // restoring is left.
    play->originPosition = hero->transform()->localPosition();
    play->originSortingOrder = 7;
    field()->isSingleSkill = true;
    bool done = false;
    // The play and the flag are passed as parameters because a coroutine copies those into its own
    // frame, while captures would stay in the lambda object.
    auto routine = [](SkillPlayBG* p, bool* flag) -> engine::Routine {
        co_await p->ReturnToOrigin();
        *flag = true;
    };
    play->StartCoroutine(routine(play, &done));
    EXPECT_TRUE(done) << "no run back: it ends in the frame it starts";
    EXPECT_FALSE(field()->isSingleSkill);
    EXPECT_EQ(hero->OrderInLayer(), 7);
}

TEST_F(SkillPlayBGTest, PoolOfFourPerHitStartsWithTheTemplateItself) {
    CountingPlay* play = Play(hero);
    engine::GameObject* effect = engine::GameObject::Create("Hit", play->hitEffectRoot);
    // Four per hit for 2 hits makes 8: the template itself and seven copies.
    play->CreateEffectPool4(effect, 2);
    ASSERT_EQ(play->effectPool.size(), 8u);
    EXPECT_EQ(play->effectPool[0].get(), effect);
    for (auto& fx : play->effectPool) {
        EXPECT_FALSE(fx->activeSelf());
        EXPECT_EQ(fx->transform()->parent(), play->hitEffectRoot.get());
    }
    CountingPlay* none = Play(hero);
    none->CreateEffectPool4(engine::GameObject::Create("Hit"), 0);
    EXPECT_TRUE(none->effectPool.empty());
}

TEST_F(SkillPlayBGTest, TheReusedEndReportsBeforeItParksThePool) {
    CountingPlay* play = Play(hero);
    play->originPosition = hero->transform()->localPosition();
    engine::GameObject* effect = engine::GameObject::Create("Hit", play->hitEffectRoot);
    play->CreateEffectPool(effect, 1);
    // Taken out of its parked state, active and under another parent, so that the parking shows.
    effect->SetActive(true);
    effect->transform()->SetParent(field()->transform());
    play->SkillEndReuse(1);
    EXPECT_TRUE(play->isSkillEnd());
    EXPECT_TRUE(effect->activeSelf());
    // The end is flagged at once but the pool waits for the given 1 s: still out at 0.9 s, parked
    // by 1.1 s.
    RunSeconds(0.9);
    EXPECT_TRUE(effect->activeSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->transform()->parent(), play->hitEffectRoot.get());
}

TEST_F(SkillPlayBGTest, CountHitEventsLeavesOutSmokeAndReady) {
    Figure(hero, {{"Skill", 2, {{"Ready_1", 0.1f}, {"Smoke", 0.2f}, {"Attack_1", 0.5f}, {"Skill_2", 0.9f}}}});
    EXPECT_EQ(Play(hero)->CountHitEvents("Skill"), 2);
}

}  // namespace
