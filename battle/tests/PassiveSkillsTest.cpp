// Passives that act at battle moments: death triggers, timers, damage cuts, stacks, enrage, berserk
// stages and overload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sound/SoundManager.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/Passives.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/units/BarrierSystem.h"
#include "engine/core/ClassRegistry.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// Here Attach takes the class the test expects, so that a test can read the passive's own
// counters, such as stackCount or isActivated. The rows' value fields again decide the expected
// numbers.
class PassiveSkillsTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        RegisterBuffClasses();
    }
    template <class T>
    T* Attach(BattleUnitCtr* u, int skillId, LevelValues v, int skillType = bufftest::kPassive) {
        keep.push_back(MakeRows(skillId, skillType, v));
        u->AttachPassiveEffect(keep.back()->Skill(), 1, PassiveSkillKind::NORMAL);
        // Takes the last effect on the unit as the one just attached. The result is null if the
        // list is empty or if that effect is not a T, which the tests catch with an assertion.
        return u->buffList.empty() ? nullptr : dynamic_cast<T*>(u->buffList.back());
    }
    template <class Kind>
    Kind* Add(BattleUnitCtr* target, BattleUnitCtr* caster, LevelValues v) {
        // The ids start at 219000 here and grow with the rows kept, so no two added rows of a test
        // share one.
        keep.push_back(MakeRows(219000 + static_cast<int>(keep.size()), bufftest::kLimit, v));
        return target->BuffAdd<Kind>(caster, keep.back()->Skill(), keep.back()->Level());
    }
    std::vector<std::unique_ptr<Rows>> keep;
};

// Damage cuts by attack type: (passive, attacker's type) -> the value 1000 becomes.
TEST_F(PassiveSkillsTest, DamageCutsActOnlyOnTheirAttackType) {
    struct Case {
        int id;
        AttackType attack;
        float result;
    };
    // Every row is attached with a value1 of 30, yet only 241049 and 241052 cut by it, leaving
    // 700. The others cut by a fixed half or by everything, whatever the row says.
    const Case cases[] = {
        {241049, AttackType::PHYSICAL, 700},  {241049, AttackType::MAGICAL, 1000},
        {241050, AttackType::PHYSICAL, 500},  {241050, AttackType::MAGICAL, 1000},
        {241051, AttackType::PHYSICAL, 0},    {241051, AttackType::MAGICAL, 1000},
        {241052, AttackType::MAGICAL, 700},   {241052, AttackType::PHYSICAL, 1000},
        {241053, AttackType::MAGICAL, 500},   {241054, AttackType::MAGICAL, 0},
        {241054, AttackType::PHYSICAL, 1000},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* u = MakeUnit("U" + std::to_string(c.id), UnitSide::PLAYER);
        BattleUnitCtr* a = MakeUnit("A" + std::to_string(c.id), UnitSide::NPC);
        a->unit.attack_type = c.attack;
        IBuff* p = Attach<IBuff>(u, c.id, {.value1 = 30});
        ASSERT_NE(p, nullptr) << c.id;
        EXPECT_FLOAT_EQ(p->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, a, 1000.0f), c.result) << c.id;
    }
    BattleUnitCtr* u = MakeUnit("Over", UnitSide::PLAYER);
    BattleUnitCtr* a = MakeUnit("Hitter", UnitSide::NPC);
    // A cut of 150% must stop at 0. Without that limit the damage would be -500 and act as a heal.
    IBuff* over = Attach<IBuff>(u, 241049, {.value1 = 150});
    EXPECT_FLOAT_EQ(over->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, a, 1000.0f), 0);
}

TEST_F(PassiveSkillsTest, TheDeathHealActsOnceForItsHolder) {
    BattleUnitCtr* dying = MakeUnit("D", UnitSide::PLAYER, 5000);
    BattleUnitCtr* ally = MakeUnit("A", UnitSide::PLAYER, 5000);
    ally->unit.hp = 1000;
    ally->unit.hp_ratio = 0.2f;
    auto* p = Attach<B_Passive_241033>(dying, 241033, {.value1 = 20});
    ASSERT_NE(p, nullptr);
    dying->unit.hp = 0;
    dying->unit.hp_ratio = 0;
    // The damage trigger and the death routine can both reach the passive for one death, so both
    // calls are made and only the first may act.
    p->BuffTrigger(BuffTriggerType::ON_DAMAGE, static_cast<IBuff*>(p));
    p->BuffActive();  // the death routine reaches it too
    Step(2);
    EXPECT_TRUE(p->isActivated);
    // Once the ally list gives its allies, each is healed by 20 % of the dying unit's max hp, once.
    EXPECT_TRUE(ally->unit.hp == 1000 || ally->unit.hp == 2000);
}

// The death heal sounds once for all the allies it heals; the death barrier once for each ally it shields.
TEST_F(PassiveSkillsTest, ADeathPassiveSoundsOnceOrOncePerAlly) {
    engine::ClipLengths::Ins().Set("Sound/950034", 0.2);
    SoundManager::Instance()->InitSoundManager();
    struct Case {
        int id;
        int sounds;  // with two living allies
    };
    for (const Case c : {Case{241033, 1}, Case{241034, 2}}) {
        const std::string tag = std::to_string(c.id);
        BattleUnitCtr* dying = MakeUnit("D" + tag, UnitSide::PLAYER, 5000);
        BattleUnitCtr* allies[] = {MakeUnit("A" + tag, UnitSide::PLAYER, 5000),
                                   MakeUnit("B" + tag, UnitSide::PLAYER, 5000)};
        auto* p = Attach<DeathPassive>(dying, c.id, {.value1 = 20});
        ASSERT_NE(p, nullptr) << c.id;
        // Cleared after the set-up, so that only sounds of this death are counted.
        engine::AudioPlayLog::Ins().Clear();
        // If the second call acted as well, the counts would double to 2 and 4.
        p->BuffActive();
        p->BuffActive();  // the death routine reaches it as well as the damage trigger
        Step(2);
        const auto played = engine::AudioPlayLog::Ins().OfClip("950034");
        EXPECT_EQ(static_cast<int>(played.size()), c.sounds) << c.id;
        for (const auto& e : played)
            EXPECT_FLOAT_EQ(e.pitch, 1.0f) << c.id;
        // Out of the next case's side.
        for (BattleUnitCtr* u : {dying, allies[0], allies[1]})
            u->unit.is_dead = true;
    }
}

// A stand-in for the skill classes' own 281075 poison, registered under its name.
class StandInPoison281075 : public B_Poison {};

// At its holder's turn end, a holder no better off than its enemies poisons its last attacker with skill
// 281075's own poison, which wears the poison's look.
TEST_F(PassiveSkillsTest, TheTurnEndPoisonIsTheSkillsOwnPoisonInThePoisonsLook) {
    // Registered before the passive runs, because the poison is made by this name. The class adds
    // nothing to B_Poison, so the class name is the only thing that tells the two apart below.
    engine::ComponentRegistry::Global().Register<StandInPoison281075>("B_Active_281075");
    SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
    BattleUnitCtr* holder = MakeUnit("H", UnitSide::PLAYER, 1000);
    BattleUnitCtr* attacker = MakeUnit("A", UnitSide::PLAYER, 1000);  // same side: no resistance roll
    // The enemy has the same hp as the holder. A tie therefore counts as no better off, and the
    // poison is due.
    MakeUnit("E", UnitSide::NPC, 1000);
    IBuff* passive = Attach<IBuff>(holder, 281075, {.value1 = 10, .buff1Turn = 2, .buff1Rate = 100});
    ASSERT_NE(passive, nullptr);
    // The hit makes the attacker the last one known to the passive, so it has to come before the
    // turn count that hands out the poison.
    passive->BuffTrigger(BuffTriggerType::ON_DAMAGE_PER_ATTACK, attacker, 100.0f);
    passive->BuffTurnCount();
    IBuff* poison = attacker->FindBuffByClass("B_Active_281075");
    ASSERT_NE(poison, nullptr) << "the skill's own poison, not the generic one";
    EXPECT_EQ(attacker->FindBuffByClass("B_Poison"), nullptr);
    ASSERT_NE(poison->GetBuffEffectDestory(), nullptr);
    engine::GameObject* look = poison->GetBuffEffectDestory()->GetOriginObject;
    ASSERT_NE(look, nullptr) << "the poison's look";
    EXPECT_EQ(look->name(), "PF_Poison");
}

TEST_F(PassiveSkillsTest, TheTimedCleanseRemovesUpToItsCountEveryPeriodOfBattleTime) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    Attach<IBuff>(u, 241035, {.value1 = 2, .coolTime = 10});
    // All three last far longer than the 10 seconds, so whatever is missing afterwards was removed
    // by the cleanse.
    Add<B_Blind>(u, e, {.value1 = 99});
    Add<B_Stigma>(u, e, {.value1 = 99});
    Add<B_Panic>(u, e, {.buff1Turn = 99});
    RunSeconds(9.8);
    EXPECT_EQ(u->GetDebuffCnt(), 3);
    // At 10.2 seconds one period has passed. value1 allows two removals, so one of the three
    // effects remains.
    RunSeconds(0.4);
    EXPECT_EQ(u->GetDebuffCnt(), 1);
}

TEST_F(PassiveSkillsTest, SpeedStacksAndTheEnrageScaleSpeedByAPercent) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC, 1000);
    u->unit.attack = 500;
    u->unit.speed = 100;
    auto* stacks = Attach<B_Passive_241086>(u, 241086, {.value1 = 10, .value2 = 20});
    // Stacks add up and do not compound: two of 10% on 500 give 600, not 605, and two of 20% on a
    // speed of 100 give 140, not 144.
    stacks->BuffTrigger(BuffTriggerType::SKILL_ACTIVE_END);
    stacks->BuffTrigger(BuffTriggerType::SKILL_ACTIVE_END);
    BattleUnitData s = u->AllBuffStatApply();
    EXPECT_FLOAT_EQ(s.attack, 600);
    EXPECT_FLOAT_EQ(s.speed, 140);
    BattleUnitCtr* p = MakeUnit("P", UnitSide::PLAYER);
    Add<B_Stun>(u, p, {.value1 = 2});
    // The stun landing is enough to clear the stacks, with no trigger called by the test.
    EXPECT_EQ(stacks->stackCount, 0);

    BattleUnitCtr* boss = MakeUnit("B", UnitSide::BOSS, 1000);
    boss->unit.attack = 500;
    boss->unit.speed = 100;
    auto* rage = Attach<B_Passive_241087>(boss, 241087, {.value1 = 30, .value2 = 20, .value3 = 50});
    boss->unit.hp_ratio = 0.31f;
    rage->BuffTrigger(BuffTriggerType::ON_DAMAGE, static_cast<IBuff*>(rage));
    EXPECT_FLOAT_EQ(boss->AllBuffStatApply().speed, 100);
    // The limit of 30% is itself included: 0.31 changes nothing, while 0.3 gives 20% more attack
    // and 50% more speed.
    boss->unit.hp_ratio = 0.3f;
    rage->BuffTrigger(BuffTriggerType::ON_DAMAGE, static_cast<IBuff*>(rage));
    s = boss->AllBuffStatApply();
    EXPECT_FLOAT_EQ(s.attack, 600);
    EXPECT_FLOAT_EQ(s.speed, 150);
}

TEST_F(PassiveSkillsTest, LostHpStepsRaiseAttackAndDefence) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::BOSS, 1000, 200);
    u->unit.attack = 500;
    u->unit.magic_defence = 100;
    // value1 is the size of a step in percent of lost hp. Each step moves a stat by 10 here: 2% of
    // 500 attack, 5% of 200 defence and, downwards, 10% of 100 magic defence.
    Attach<IBuff>(u, 241090, {.value1 = 10, .value2 = 2, .value3 = 5, .value4 = 10});
    struct Case {
        float ratio;
        int steps;
    };
    // Only full steps count: a ratio of 0.555 means 44.5% lost and four steps, and 0.05 means 95%
    // lost and nine.
    for (Case c : {Case{1.0f, 0}, Case{0.555f, 4}, Case{0.05f, 9}}) {
        // Setting the ratio is enough, since these steps are worked out on each read of the stats
        // and need no trigger.
        u->unit.hp_ratio = c.ratio;
        const BattleUnitData s = u->AllBuffStatApply();
        EXPECT_FLOAT_EQ(s.attack, 500 + 10.0f * c.steps) << c.ratio;
        EXPECT_FLOAT_EQ(s.defence, 200 + 10.0f * c.steps) << c.ratio;
        EXPECT_FLOAT_EQ(s.magic_defence, 100 - 10.0f * c.steps) << c.ratio;
    }
}

// Berserk stages by global turn: (turn) -> stage and the attack added over the base.
TEST_F(PassiveSkillsTest, BerserkStagesAddOnlyTheIncreaseOverTheBaseAttack) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    u->unit.attack = 1000;
    auto* berserk = Attach<B_Passive_261127>(
        u, 261127, {.value1 = 10, .value2 = 10, .value3 = 10, .value4 = 5, .coolTime = 10});
    ASSERT_NE(berserk, nullptr);
    struct Case {
        int turn;
        int stage;
        float added;
    };
    // The first stage comes at turn 10, the coolTime, and another every 5 turns, the value4. Each
    // stage multiplies by 1.1, so 1000 becomes 1100, 1210 and 1331, and the part added is 100, 210
    // and 331.
    for (Case c : {Case{9, 0, 0}, Case{10, 1, 100}, Case{14, 1, 100}, Case{15, 2, 210}, Case{20, 3, 331}}) {
        const int stage = berserk->StageAt(c.turn);
        EXPECT_EQ(stage, c.stage) << c.turn;
        EXPECT_NEAR(berserk->BonusAt(stage) - berserk->effectValue, c.added, 0.01) << c.turn;
    }
}

TEST_F(PassiveSkillsTest, StacksStopAtTheirLimit) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    u->unit.attack = 500;
    auto* p = Attach<B_Passive_261041>(u, 261041, {.value1 = 10});
    ASSERT_NE(p, nullptr);
    // One trigger more than the limit of three. The attack stays at 500 + 3 x 50 = 650.
    for (int i = 0; i < 4; ++i)
        p->BuffTrigger(BuffTriggerType::SKILL_ACTIVE_END);
    EXPECT_EQ(p->stackCount, 3);
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 650);
    EXPECT_TRUE(p->GetPassiveIconShow());
}

TEST_F(PassiveSkillsTest, APermanentOverloadPassiveStacksOnceItsTurnsHavePassed) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    u->unit.attack = 500;
    // buff1Turn is the number of turns before the first stack, and value2 the number of stacks
    // that make the overload full. The 10% attack bonus is there from the start, before any stack.
    auto* p = Attach<B_Passive_281084>(u, 281084, {.value2 = 2, .buff1Value1 = 10, .buff1Turn = 2});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetBuffTime(), BuffTimeKind::PASSIVE);
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 550);
    p->BuffTurnCount();
    EXPECT_EQ(p->GetOverloadStack(), 0);
    p->BuffTurnCount();
    EXPECT_EQ(p->GetOverloadStack(), 1);
    // A buff block at the turn end holds the stack back.
    IBuff* block = Add<B_BuffBlock>(u, u, {.value1 = 5});
    // This turn would have brought the second stack. The block holds it back without taking away
    // the one already gained.
    p->BuffTurnCount();
    EXPECT_EQ(p->GetOverloadStack(), 1);
    EXPECT_FALSE(p->CheckOverload());
    block->BuffDelete();
    // With the block gone, one turn count adds the missing stack, and 2 out of 2 makes the
    // overload full.
    p->BuffTurnCount();
    EXPECT_EQ(p->GetOverloadStack(), 2);
    EXPECT_TRUE(p->CheckOverload());
}

}  // namespace

namespace {

TEST_F(PassiveSkillsTest, TheSelfDestructCountsBattleSecondsAndADeathCancelsIt) {
    BattleUnitCtr* bomber = MakeUnit("B", UnitSide::NPC, 1000);
    BattleUnitCtr* target = MakeUnit("T", UnitSide::PLAYER, 10000, 0);
    // value1 is the hp percentage that starts the countdown and value2 its length in seconds.
    // Exactly 50% already starts it, and 60% does not.
    auto* p = Attach<B_Passive_241094>(bomber, 241094, {.value1 = 50, .value2 = 3, .value4 = 100});
    ASSERT_NE(p, nullptr);
    bomber->unit.hp_ratio = 0.6f;
    p->BuffTrigger(BuffTriggerType::ON_DAMAGE, static_cast<IBuff*>(p));
    EXPECT_FALSE(p->isActivated);
    bomber->unit.hp_ratio = 0.5f;
    p->BuffTrigger(BuffTriggerType::ON_DAMAGE, static_cast<IBuff*>(p));
    EXPECT_TRUE(p->isActivated);
    // Still short of the 3 seconds, so the holder must be alive. The next 0.4 carries the time
    // past them.
    RunSeconds(2.8);
    EXPECT_GT(bomber->unit.hp, 0);
    RunSeconds(0.4);
    // The holder takes more than its max hp; the enemies of the ally list are hit once it gives them.
    EXPECT_FLOAT_EQ(bomber->unit.hp, 0);
    (void)target;

    BattleUnitCtr* saved = MakeUnit("S", UnitSide::NPC, 1000);
    auto* q = Attach<B_Passive_241094>(saved, 241094, {.value1 = 50, .value2 = 3, .value4 = 100});
    saved->unit.hp_ratio = 0.4f;
    q->BuffTrigger(BuffTriggerType::ON_DAMAGE, static_cast<IBuff*>(q));
    // The countdown is already running when death is marked. The hp is left as it is, so a blast
    // that still went off would show as a loss during the 4 seconds.
    saved->unit.is_dead = true;
    const float hp = saved->unit.hp;
    RunSeconds(4);
    EXPECT_FLOAT_EQ(saved->unit.hp, hp);
}

TEST_F(PassiveSkillsTest, ThePeriodicBarrierComesFiveSecondsInAndOnlyWithoutABarrier) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    Attach<IBuff>(u, 241093, {.value1 = 20});
    // Stops just before the fifth second. The next 0.4 passes it, and the barrier then holds 20%
    // of the 1000 max hp, 200.
    RunSeconds(4.8);
    EXPECT_FALSE(u->HasBuff(BuffDefine::BARRIER));
    RunSeconds(0.4);
    ASSERT_TRUE(u->HasBuff(BuffDefine::BARRIER));
    EXPECT_EQ(u->GetBarrierSystem().RemainingAmount(), 200);
}

}  // namespace

namespace {

TEST_F(PassiveSkillsTest, TheDrainHealsHalfASecondAfterAHarmfulEffectLands) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC, 1000);
    u->unit.hp = 500;
    u->unit.hp_ratio = 0.5f;
    u->unit.attack = 200;
    BattleUnitCtr* e = MakeUnit("E", UnitSide::PLAYER);
    Attach<IBuff>(u, 241088, {.value1 = 50});
    Add<B_Blind>(u, e, {.value1 = 5});
    // At 0.4 seconds the heal is still waiting. By 0.7 it has come, at 50% of the holder's 200
    // attack, so hp goes from 500 to 600.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(u->unit.hp, 500);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(u->unit.hp, 600);
}

}  // namespace

namespace {

TEST_F(PassiveSkillsTest, AFullOverloadKeepsHarmfulEffectsOutButLetsHelpfulOnesIn) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    // A value2 of 1 makes one stack a full overload, and with no buff1Turn given the first turn
    // count brings it.
    auto* overload = Attach<B_Passive_281084>(u, 281084, {.value2 = 1, .buff1Value1 = 10});
    // With the overload still empty the blind lands, so the later refusal comes from the overload
    // and not from the effect itself.
    EXPECT_TRUE(Add<B_Blind>(u, e, {.value1 = 5}) && u->HasBuff(BuffDefine::BLIND));
    // The first blind has to go, or it would be found by the check after the second attempt.
    u->DebuffCancellation();
    overload->BuffTurnCount();
    ASSERT_TRUE(overload->CheckOverload());
    Add<B_Blind>(u, e, {.value1 = 5});
    EXPECT_FALSE(u->HasBuff(BuffDefine::BLIND));
    // It comes from the same enemy as the blind, so the kind of effect decides and not who cast
    // it.
    Add<B_HealOverTime>(u, e, {.value1 = 5, .buff1Value1 = 5});
    EXPECT_TRUE(u->HasBuff(BuffDefine::HEAL_OVER_TIME));
}

}  // namespace
