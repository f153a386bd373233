// The generic status-effect kinds on bare battle units: their amounts, ticks, durations by turns and by
// seconds, stacking and the effects that keep others out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeEffectSystem.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/units/BarrierSystem.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// Each test builds bare units through the base fixture, puts effects on them with Add and a row
// set from R, then drives time by Turn, by single counts or by the clock. Because the units are
// bare, no battle flow counts turns for them: a turn passes only when a test says so.
class StatusEffectKindsTest : public unittest::UnitMechanicsFixture {
  protected:
    // The caster comes second, although BuffAdd is called on the target. A refused effect may come
    // back as null, so tests that go on to use the pointer check it first.
    template <class Kind>
    Kind* Add(BattleUnitCtr* target, BattleUnitCtr* caster, const Rows& rows) {
        return target->BuffAdd<Kind>(caster, rows.Skill(), rows.Level());
    }
    // One turn of the holder as the battle unit runs it: turn-start actions, then the count at its end.
    void Turn(BattleUnitCtr* u) {
        // Effects can end during their own action and drop out of buffList, so both loops walk a
        // copy instead of the live list.
        const std::vector<IBuff*> snapshot = u->buffList;
        for (IBuff* b : snapshot)
            b->BuffEffectActive();
        // Gives work that the start actions spread over time a chance to finish before the turn is
        // counted.
        RunSeconds(0.6);
        // An effect that ended at the turn start is still in the copy and must not be counted
        // again, so the live list is asked first.
        for (IBuff* b : snapshot)
            if (unittest::UnitMechanicsFixture::Holds(u, b))
                b->BuffTurnCount();
    }
    // Owns every row set until the test ends. Effects are given the rows by reference, and since
    // the vector holds pointers, a reference returned earlier stays valid when the vector grows.
    std::vector<std::unique_ptr<Rows>> keep;
    // The number is 211000 plus the sets made so far, so the first call uses 211000 and the second
    // 211001. Nothing is removed from keep, so no number repeats within a test.
    const Rows& R(int type, LevelValues v) {
        keep.push_back(MakeRows(211000 + static_cast<int>(keep.size()), type, v));
        return *keep.back();
    }
};

// ---- stat kinds ----------------------------------------------------------------------------------

struct StatCase {
    const char* name;
    // Hides the concrete kind behind one signature, so a single table can mix all kinds.
    std::function<IBuff*(BattleUnitCtr*, BattleUnitCtr*, const Rows&)> add;
    LevelValues values;
    // A pointer to member lets the same loop read whichever stat the row names, as in
    // after.*c.stat.
    float BattleUnitData::*stat;
    float expectedDelta;
    // Null when the kind changes one stat only; the second comparison is then skipped.
    float BattleUnitData::*stat2 = nullptr;
    float expectedDelta2 = 0;
};

// Turns a kind, which is a template argument, into a value that a table row can store. The lambda
// captures nothing and widens the returned pointer to IBuff*.
template <class Kind>
auto AddKind() {
    return [](BattleUnitCtr* t, BattleUnitCtr* c, const Rows& r) -> IBuff* {
        return t->BuffAdd<Kind>(c, r.Skill(), r.Level());
    };
}

// Percent rows are worked out from the base stat, so 10% of defence 300 gives 30, while point rows
// add their value as it is. P1 and P2 in a name tell whether the amount sits in buff1Value1 or
// buff2Value1. Some rows carry a decoy: CriticalRatioUp has value2 = 99 yet must add the 6 from
// buff1Value1, and Dark takes half of 80 whatever its value2 of 5 says.
TEST_F(StatusEffectKindsTest, StatKindsAddTheirAmountOfTheBaseStat) {
    // Base: attack 100, defence 300, magic defence 200, speed 100, accuracy 80, dodge 10, critical 5.
    const StatCase cases[] = {
        {"AttackUp P1 20%",
         AddKind<B_AttackUp>(),
         {.value1 = 2, .buff1Value1 = 20},
         &BattleUnitData::attack,
         20},
        {"AttackDown P2 30%",
         AddKind<B_AttackDown>(),
         {.value1 = 2, .buff2Value1 = 30},
         &BattleUnitData::attack,
         -30},
        {"DeffenceUp P1 10%",
         AddKind<B_DeffenceUp>(),
         {.value1 = 2, .buff1Value1 = 10},
         &BattleUnitData::defence,
         30},
        {"DeffenceDown P1 50%",
         AddKind<B_DeffenceDown>(),
         {.value1 = 2, .buff1Value1 = 50},
         &BattleUnitData::defence,
         -150},
        {"MagicDeffenceUp 50%",
         AddKind<B_MagicDeffenceUp>(),
         {.value1 = 2, .value2 = 50},
         &BattleUnitData::magic_defence,
         100},
        {"MagicDeffenceDown 25%",
         AddKind<B_MagicDeffenceDown>(),
         {.value1 = 2, .value2 = 25},
         &BattleUnitData::magic_defence,
         -50},
        {"SpeedUp P1 40%",
         AddKind<B_SpeedUp>(),
         {.value1 = 2, .buff1Value1 = 40},
         &BattleUnitData::speed,
         40},
        {"SpeedDown 30%", AddKind<B_SpeedDown>(), {.value1 = 2, .value2 = 30}, &BattleUnitData::speed, -30},
        // Accuracy up is a percent of the base accuracy like its siblings.
        {"AccuracyUp 25%",
         AddKind<B_AccuracyUp>(),
         {.value1 = 2, .value2 = 25},
         &BattleUnitData::accuracy,
         20},
        {"AccuracyDown 10 points",
         AddKind<B_AccuracyDown>(),
         {.value1 = 2, .value2 = 10},
         &BattleUnitData::accuracy,
         -10},
        {"EvasionUp 7 points", AddKind<B_EvasionUp>(), {.value1 = 2, .value2 = 7}, &BattleUnitData::dodge, 7},
        {"EvasionDown 4 points",
         AddKind<B_EvasionDown>(),
         {.value1 = 2, .value2 = 4},
         &BattleUnitData::dodge,
         -4},
        {"CriticalRatioUp P1 points",
         AddKind<B_CriticalRatioUp>(),
         {.value1 = 2, .value2 = 99, .buff1Value1 = 6},
         &BattleUnitData::critical,
         6},
        {"CriticalRatioDown 3 points",
         AddKind<B_CriticalRatioDown>(),
         {.value1 = 2, .value2 = 3},
         &BattleUnitData::critical,
         -3},
        {"CriticalDamageUp 40 points",
         AddKind<B_CriticalDamageUp>(),
         {.value1 = 2, .value2 = 40},
         &BattleUnitData::critical_damage,
         40},
        {"AllDeffenceUp 10%",
         AddKind<B_AllDeffenceUp>(),
         {.value1 = 2, .value2 = 10},
         &BattleUnitData::defence,
         30,
         &BattleUnitData::magic_defence,
         20},
        {"AllDeffenceDown 10%",
         AddKind<B_AllDeffenceDown>(),
         {.value1 = 2, .value2 = 10},
         &BattleUnitData::defence,
         -30,
         &BattleUnitData::magic_defence,
         -20},
        {"AttackAndCriticalUp",
         AddKind<B_AttackAndCriticalUp>(),
         {.value1 = 2, .value2 = 50, .value3 = 8},
         &BattleUnitData::attack,
         50,
         &BattleUnitData::critical,
         8},
        {"PreventionCritical 100%",
         AddKind<B_PreventionCritical>(),
         {.value1 = 2, .value2 = 100},
         &BattleUnitData::critical,
         5},
        {"Dark halves accuracy",
         AddKind<B_Dark>(),
         {.value1 = 2, .value2 = 5},
         &BattleUnitData::accuracy,
         -40},
        {"EvasionImpossible", AddKind<B_EvasionImpossible>(), {.value1 = 2}, &BattleUnitData::dodge, -10},
    };
    // Every row gets a fresh caster and holder, so no effect from an earlier row can add to the
    // measured difference.
    for (const StatCase& c : cases) {
        BattleUnitCtr* caster = MakeUnit(std::string("C ") + c.name, UnitSide::PLAYER);
        BattleUnitCtr* holder = MakeUnit(std::string("H ") + c.name, UnitSide::PLAYER);
        // These stats must be in place before the first reading, since percent kinds scale with
        // them and EvasionImpossible needs a dodge of 10 to take away.
        holder->unit.magic_defence = 200;
        holder->unit.accuracy = 80;
        holder->unit.dodge = 10;
        holder->unit.critical = 5;
        const BattleUnitData before = holder->AllBuffStatApply();
        ASSERT_NE(c.add(holder, caster, R(bufftest::kLimit, c.values)), nullptr) << c.name;
        const BattleUnitData after = holder->AllBuffStatApply();
        // Comparing with the reading taken before the effect leaves the base out, so the table
        // holds only changes.
        EXPECT_FLOAT_EQ(after.*c.stat - before.*c.stat, c.expectedDelta) << c.name;
        if (c.stat2) {
            EXPECT_FLOAT_EQ(after.*c.stat2 - before.*c.stat2, c.expectedDelta2) << c.name;
        }
    }
}

// The percent kinds take their share of the holder's own base stat, not of a fixed 100.
TEST_F(StatusEffectKindsTest, PercentKindsScaleWithTheHoldersBaseStat) {
    // The bases differ from 100 on purpose. 30% of 80 is 24, 40% of 80 is 32 and 20% of 250 is 50,
    // whereas a fixed base of 100 would give 30, 40 and 20.
    const StatCase cases[] = {
        {"SpeedDown 30% of 80",
         AddKind<B_SpeedDown>(),
         {.value1 = 2, .value2 = 30},
         &BattleUnitData::speed,
         -24},
        {"SpeedUp P1 40% of 80",
         AddKind<B_SpeedUp>(),
         {.value1 = 2, .buff1Value1 = 40},
         &BattleUnitData::speed,
         32},
        {"AttackUp P1 20% of 250",
         AddKind<B_AttackUp>(),
         {.value1 = 2, .buff1Value1 = 20},
         &BattleUnitData::attack,
         50},
    };
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUnitCtr* holder = MakeUnit(std::string("H ") + c.name, UnitSide::PLAYER);
        holder->unit.speed = 80;
        holder->unit.attack = 250;
        const BattleUnitData before = holder->AllBuffStatApply();
        // The holder is its own caster here, so this test does not show whose stat is used when
        // the two differ.
        ASSERT_NE(c.add(holder, holder, R(bufftest::kLimit, c.values)), nullptr);
        EXPECT_FLOAT_EQ(holder->AllBuffStatApply().*c.stat - before.*c.stat, c.expectedDelta);
    }
}

// The permanent 20% stays beside the timed ones. The timed 10% pushes out the timed 50% although
// it is weaker, so attack is 100 + 20 + 10 = 130; keeping all three would give 180. Two effects of
// the define remain.
TEST_F(StatusEffectKindsTest, OfTwoTimedStatEffectsOfADefineOnlyTheNewestStaysAndAPermanentOneAdds) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    Add<B_AttackUp>(u, u, R(bufftest::kPassive, {.value1 = 3, .buff1Value1 = 20}));
    Add<B_AttackUp>(u, u, R(bufftest::kLimit, {.value1 = 3, .buff1Value1 = 50}));
    Add<B_AttackUp>(u, u, R(bufftest::kLimit, {.value1 = 3, .buff1Value1 = 10}));
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 130);
    EXPECT_EQ(u->BuffsOf(BuffDefine::ATTACK_UP).size(), 2u);
}

// ---- durations -----------------------------------------------------------------------------------

TEST_F(StatusEffectKindsTest, TurnKindsEndAtTheirLastTurnAndSecondKindsOnTheClock) {
    // Each row fills in exactly one of the two end fields, and a turnsToEnd above 0 selects the
    // branch that counts turns.
    struct Case {
        const char* name;
        std::function<IBuff*(BattleUnitCtr*, BattleUnitCtr*, const Rows&)> add;
        LevelValues values;
        int turnsToEnd;              // counts that end it (0: not by turns)
        double secondsToEnd;         // battle seconds that end it (0: not by seconds)
        bool alwaysRunsOut = false;  // a permanent skill row does not keep it
    };
    // The duration is not in the same column for every kind: Stealth must last the 2 turns of
    // buff1Turn and ignore the 9 in value1.
    const Case cases[] = {
        {"AttackUp 2 turns", AddKind<B_AttackUp>(), {.value1 = 2, .buff1Value1 = 10}, 2, 0},
        {"Stun 1 turn", AddKind<B_Stun>(), {.value1 = 1}, 1, 0, true},
        {"BuffBlock 3 turns", AddKind<B_BuffBlock>(), {.value1 = 3}, 3, 0},
        {"DeepWound 2 turns", AddKind<B_DeepWound>(), {.value1 = 2, .buff1Value2 = 30}, 2, 0},
        {"Stealth from buff1_turn", AddKind<B_Stealth>(), {.value1 = 9, .buff1Turn = 2}, 2, 0},
        {"AccuracyDown 3 s", AddKind<B_AccuracyDown>(), {.value1 = 3, .value2 = 5}, 0, 3},
        {"Oblivion 2 s", AddKind<B_Oblivion>(), {.value1 = 2}, 0, 2},
        {"Sacrifice 4 s", AddKind<B_Sacrifice>(), {.value1 = 4, .value2 = 50}, 0, 4},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* u = MakeUnit(c.name, UnitSide::PLAYER);
        if (c.turnsToEnd > 0) {
            IBuff* b = c.add(u, u, R(bufftest::kLimit, c.values));
            ASSERT_NE(b, nullptr) << c.name;
            // Starts at 1 to stop one count short of the end. With 3 turns the effect gets two
            // counts and must still be held, then the third removes it.
            for (int i = 1; i < c.turnsToEnd; ++i)
                b->BuffTurnCount();
            EXPECT_TRUE(Holds(u, b)) << c.name;
            b->BuffTurnCount();
            EXPECT_FALSE(Holds(u, b)) << c.name;
            // A permanent one of the same kind never runs out, unless the kind always does.
            IBuff* p = c.add(u, u, R(bufftest::kPassive, c.values));
            // Five counts are more than the longest turn duration in the table, which is 3, so a
            // permanent effect that did count down would be gone by the check.
            for (int i = 0; i < 5; ++i)
                p->BuffTurnCount();
            EXPECT_EQ(Holds(u, p), !c.alwaysRunsOut) << c.name;
        } else {
            IBuff* b = c.add(u, u, R(bufftest::kLimit, c.values));
            ASSERT_NE(b, nullptr) << c.name;
            // Looks 0.2 s before and 0.2 s after the due time, for example at 2.8 s and 3.2 s for
            // a 3 s effect, so the result does not hang on the exact step in which it ends.
            RunSeconds(c.secondsToEnd - 0.2);
            EXPECT_TRUE(Holds(u, b)) << c.name;
            RunSeconds(0.4);
            EXPECT_FALSE(Holds(u, b)) << c.name;
        }
    }
}

// The effect lasts 1 s and the clock runs 3 s in the field-end state, so it survives only if those
// seconds are not counted. Back in battle, 1.2 s are enough to end it.
TEST_F(StatusEffectKindsTest, SecondsStandStillAtTheFieldEnd) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    IBuff* b = Add<B_Oblivion>(u, u, R(bufftest::kLimit, {.value1 = 1}));
    scene()->ChangeBattleState(BattleStateType::STATE_FIELD_END);
    // Stops the scene's own coroutines after the state change, so that they cannot carry the
    // battle on to another state during the wait.
    scene()->StopAllCoroutines();
    RunSeconds(3);
    EXPECT_TRUE(Holds(u, b));
    scene()->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
    scene()->StopAllCoroutines();
    RunSeconds(1.2);
    EXPECT_FALSE(Holds(u, b));
}

// ---- damage and healing over time ----------------------------------------------------------------

TEST_F(StatusEffectKindsTest, OverTimeKindsTickAtTheTurnStartByAShareOfMaxHp) {
    // The share is taken from max hp: 10% costs 100 on this unit, not the 50 that current hp would
    // give.
    struct Case {
        const char* name;
        std::function<IBuff*(BattleUnitCtr*, BattleUnitCtr*, const Rows&)> add;
        LevelValues values;
        float hpChange;  // per tick on a 1000 hp unit at 500 hp
        int ticksToEnd;
    };
    // The number of ticks also comes from different columns: value3 for poison, value1 for
    // bleeding and healing, buff1Turn for freezing. Poison has value2 = 0 so that it is sure to
    // land.
    const Case cases[] = {
        {"Poison 10% for 2", AddKind<B_Poison>(), {.value2 = 0, .value3 = 2, .buff1Value2 = 10}, -100, 2},
        {"Bleeding 5% for 3", AddKind<B_Bleeding>(), {.value1 = 3, .buff1Value1 = 5}, -50, 3},
        {"Freezing 3% for 1", AddKind<B_Freezing>(), {.buff1Value1 = 3, .buff1Turn = 1}, -30, 1},
        {"HealOverTime 8% for 2", AddKind<B_HealOverTime>(), {.value1 = 2, .buff1Value1 = 8}, 80, 2},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* u = MakeUnit(c.name, UnitSide::PLAYER, 1000);
        // Half hp leaves room both ways: the largest loss in the table is 200 in all and the
        // largest gain 160, so neither death nor the cap at max hp disturbs the amounts. The ratio
        // is set along with hp to keep the two in step.
        u->unit.hp = 500;
        u->unit.hp_ratio = 0.5f;
        IBuff* b = c.add(u, u, R(bufftest::kLimit, c.values));
        ASSERT_NE(b, nullptr) << c.name;
        for (int tick = 1; tick <= c.ticksToEnd; ++tick) {
            // Read anew for each tick, so two poison ticks show as 500 to 400 and 400 to 300, each
            // a change of -100.
            const float hp = u->unit.hp;
            Turn(u);
            EXPECT_FLOAT_EQ(u->unit.hp - hp, c.hpChange) << c.name << " tick " << tick;
            // The last tick still takes effect and the effect ends only after it, so it is held
            // after every tick but the final one.
            EXPECT_EQ(Holds(u, b), tick < c.ticksToEnd) << c.name << " tick " << tick;
        }
    }
}

// A skill's poison that runs by seconds, as skill-specific poisons do.
class SecondsPoison : public B_Poison {
  protected:
    // The base arming stays in charge of the poison itself; the countdown started after it adds an
    // end by seconds.
    void OnArmed() override {
        B_Poison::OnArmed();
        StartDurationCountdown();
    }
};

// No turn is played here. Ticks at 1 s and 2 s take 100 each from 1000, and the 3 s from value3
// are over by the last check at 3.5 s.
TEST_F(StatusEffectKindsTest, APoisonThatRunsBySecondsTicksEverySecondOfIt) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    IBuff* poison =
        Add<SecondsPoison>(u, u, R(bufftest::kLimit, {.value2 = 0, .value3 = 3, .buff1Value2 = 10}));
    ASSERT_NE(poison, nullptr);
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(u->unit.hp, 800) << "two ticks in two and a half seconds";
    EXPECT_TRUE(Holds(u, poison)) << "the ticks cost it no turn";
    RunSeconds(1.0);
    EXPECT_FALSE(Holds(u, poison));
}

// A poison's value2 is how often it is shaken off: it lands on a draw above value2 %.
TEST_F(StatusEffectKindsTest, PoisonLandsWhenItsDrawIsAboveItsValue2) {
    struct Case {
        int value2;
        int least, most;  // of 40 tries
    };
    // With value2 = 50 about 20 of 40 tries should land and with 90 about 4. The limits are set
    // far from those averages, so an ordinary run of luck does not fail the test, while 0 and 100
    // allow no spread at all.
    const Case cases[] = {{100, 0, 0}, {0, 40, 40}, {50, 6, 34}, {90, 0, 12}};
    for (const Case& k : cases) {
        int landed = 0;
        for (int i = 0; i < 40; ++i) {
            // Each try has new units with names of their own, so a poison that landed earlier
            // cannot be taken for this one.
            const std::string tag = std::to_string(k.value2) + "_" + std::to_string(i);
            BattleUnitCtr* u = MakeUnit("U" + tag, UnitSide::NPC);
            BattleUnitCtr* c = MakeUnit("C" + tag, UnitSide::NPC);
            Add<B_Poison>(u, c, R(bufftest::kLimit, {.value2 = k.value2, .value3 = 2}));
            // HasBuff counts as 1 or 0, which makes the sum the number of poisons that landed.
            landed += u->HasBuff(BuffDefine::POISON);
        }
        EXPECT_GE(landed, k.least) << "value2 " << k.value2;
        EXPECT_LE(landed, k.most) << "value2 " << k.value2;
    }
}

TEST_F(StatusEffectKindsTest, InvinciblesTakeNoPoisonAndTheirPoisonDoesNotCount) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    // One turn is all this poison has, so still being held after Turn shows that the turn under
    // invincibility was not counted. Its value2 of 0 makes sure that it lands.
    IBuff* poison = Add<B_Poison>(u, u, R(bufftest::kLimit, {.value2 = 0, .value3 = 1, .buff1Value2 = 10}));
    Add<B_Invincible>(u, u, R(bufftest::kLimit, {.value1 = 5}));
    Turn(u);
    EXPECT_FLOAT_EQ(u->unit.hp, 1000);
    EXPECT_TRUE(Holds(u, poison));
}

TEST_F(StatusEffectKindsTest, FireBurnsBeforeASkillAndCountsTwiceATurn) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    auto* fire = Add<B_Fire>(u, u, R(bufftest::kLimit, {.value1 = 2}));
    ASSERT_NE(fire, nullptr);
    // Burns directly, outside any turn: 7% of 1000 max hp is 70, which leaves 930.
    fire->FireDamageFromSkill();
    EXPECT_FLOAT_EQ(u->unit.hp, 930);
    Turn(u);  // one count at the start, one at the end
    RunSeconds(0.6);
    EXPECT_FALSE(Holds(u, fire));
}

// Every fire burns before a skill (7 % of max hp each); a burn that kills is the last.
TEST_F(StatusEffectKindsTest, TwoFiresBurnTwiceBeforeASkillUnlessTheFirstKills) {
    struct Case {
        float hp;
        float after;
        size_t burns;  // the burn texts shown over the unit
    } cases[] = {{1000, 860, 2}, {50, 0, 1}};
    // Both burns are shares of max hp, so 1000 falls by 70 twice to 860; a second burn on the
    // remaining 930 would end at 864.9. With 50 hp the first 70 already kills, hp stops at 0 and
    // the second fire must not burn or show a text.
    for (const Case& c : cases) {
        BattleUnitCtr* u = MakeUnit("U" + std::to_string(static_cast<int>(c.hp)), UnitSide::PLAYER, 1000);
        // A bare unit has no message display, and the texts in it are how the burns are counted.
        u->statMessage = u->gameObject()->AddComponent<ShowStatMessage>();
        u->statMessage->Init(u->transform(), u);
        u->unit.hp = c.hp;
        u->unit.hp_ratio = c.hp / 1000;
        ASSERT_TRUE(Add<B_Fire>(u, u, R(bufftest::kLimit, {.value1 = 2})));
        ASSERT_TRUE(Add<B_Fire>(u, u, R(bufftest::kLimit, {.value1 = 3})));
        // Taken after both fires are on, so texts shown while adding them do not count as burns.
        const size_t before = u->statMessage->messages.size();
        u->FireDamageBeforeSkill();
        EXPECT_FLOAT_EQ(u->unit.hp, c.after) << c.hp;
        EXPECT_EQ(u->statMessage->messages.size() - before, c.burns) << c.hp;
    }
}

TEST_F(StatusEffectKindsTest, AutoRecoveryCuresOneHarmfulEffectEverySecondThroughTheTicker) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    Add<B_Stigma>(u, e, R(bufftest::kLimit, {.value1 = 9, .buff1Value1 = 10}));
    Add<B_Blind>(u, e, R(bufftest::kLimit, {.value1 = 9}));
    Add<B_Dark>(u, e, R(bufftest::kLimit, {.value2 = 9}));  // a stat-down is harmful too
    IBuff* cure = Add<B_AutoRecorvery>(u, u, R(bufftest::kLimit, {.value1 = 4, .value2 = 1}));
    // Three harmful effects must be in place at the start, or the countdown below would pass
    // without a cure.
    ASSERT_EQ(u->GetDebuffCnt(), 3);
    for (int left = 2; left >= 0; --left) {
        // The extra 0.05 s of the first wait moves every reading just past a full second: 1.05,
        // 2.05 and 3.05 s, with 2, 1 and 0 effects left.
        RunSeconds(left == 2 ? 1.05 : 1.0);
        EXPECT_EQ(u->GetDebuffCnt(), left);
    }
    // Brings the total to 4.55 s, beyond the cure's 4 s. It ends by its own time, not because
    // nothing is left to cure.
    RunSeconds(1.5);
    EXPECT_FALSE(Holds(u, cure));
    // Its registration goes with it.
    EXPECT_TRUE(u->GetOverTimeEffectSystem().EffectsOf(BuffDefine::AUTO_RECOVERY).empty());
}

// ---- marks, blocks and protections ---------------------------------------------------------------

TEST_F(StatusEffectKindsTest, BlocksAndProtectionsKeepEffectsOut) {
    struct Case {
        const char* name;
        std::function<IBuff*(BattleUnitCtr*, BattleUnitCtr*, const Rows&)> guard;
        std::function<IBuff*(BattleUnitCtr*, BattleUnitCtr*, const Rows&)> offered;
        bool lands;
    };
    // One set of values serves every kind in the table. value2 = 0 matters most: it makes poison
    // sure to land by its own draw, so only the guard can keep it out.
    const LevelValues lasting{.value1 = 5, .value2 = 0, .value3 = 5, .buff1Value1 = 10, .buff1Value2 = 10};
    const Case cases[] = {
        {"ProtectDebuff refuses poison", AddKind<B_ProtectDebuff>(), AddKind<B_Poison>(), false},
        {"ProtectDebuff refuses stun", AddKind<B_ProtectDebuff>(), AddKind<B_Stun>(), false},
        {"ProtectDebuff lets a heal in", AddKind<B_ProtectDebuff>(), AddKind<B_HealOverTime>(), true},
        {"BuffBlock refuses a heal", AddKind<B_BuffBlock>(), AddKind<B_HealOverTime>(), false},
        {"BuffBlock refuses an attack up", AddKind<B_BuffBlock>(), AddKind<B_AttackUp>(), false},
        {"BuffBlock lets poison in", AddKind<B_BuffBlock>(), AddKind<B_Poison>(), true},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* u = MakeUnit(c.name, UnitSide::PLAYER);
        BattleUnitCtr* e = MakeUnit(std::string("E ") + c.name, UnitSide::PLAYER);
        // The guard has to be on the unit before the other effect is offered, since it decides
        // about newcomers.
        ASSERT_NE(c.guard(u, e, R(bufftest::kLimit, lasting)), nullptr) << c.name;
        IBuff* offered = c.offered(u, e, R(bufftest::kLimit, lasting));
        // A null result and an effect that is not on the unit both count as refused.
        EXPECT_EQ(offered && Holds(u, offered), c.lands) << c.name;
    }
}

// An old barrier or shield may be given up only once its successor is accepted. Here the block
// refuses the successor, so removing the old one first would leave the unit with nothing.
TEST_F(StatusEffectKindsTest, ARefusedBarrierOrShieldLeavesThePreviousOneInPlace) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    Add<B_Barrier>(u, u, R(bufftest::kLimit, {.value1 = 5, .value2 = 20}));
    Add<B_Shield>(u, u, R(bufftest::kLimit, {.value1 = 5, .value2 = 3}));
    // 20% of 1000 max hp.
    EXPECT_EQ(u->GetBarrierSystem().RemainingAmount(), 200);
    Add<B_BuffBlock>(u, u, R(bufftest::kLimit, {.value1 = 5}));
    // False both when nothing was added and when an effect came back without raising the barrier
    // to 500, which is 50% of max hp. The next check then makes sure that the old 200 are
    // untouched.
    EXPECT_EQ(Add<B_Barrier>(u, u, R(bufftest::kLimit, {.value1 = 5, .value2 = 50})) &&
                  u->GetBarrierSystem().RemainingAmount() == 500,
              false);
    EXPECT_EQ(u->GetBarrierSystem().RemainingAmount(), 200);
    Add<B_Shield>(u, u, R(bufftest::kLimit, {.value1 = 5, .value2 = 9}));
    // AbsorbHit returns the part of the hit that gets through, so 0 means it was stopped whole.
    EXPECT_FLOAT_EQ(u->GetShieldSystem().AbsorbHit(100), 0);  // the first shield still holds
    EXPECT_TRUE(u->HasBuff(BuffDefine::SHIELD));
}

// The second barrier replaces 300 by 200 even though it is smaller; they do not add up to 500. A
// hit of 150 leaves 50, so of the next 80 a rest of 30 gets through, and the emptied barrier takes
// its effect off the unit.
TEST_F(StatusEffectKindsTest, ANewBarrierReplacesTheOldAndAbsorbsItsAmount) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    Add<B_Barrier>(u, u, R(bufftest::kLimit, {.value1 = 5, .value2 = 30}));
    Add<B_Barrier>(u, u, R(bufftest::kLimit, {.value1 = 5, .value2 = 20}));
    EXPECT_EQ(u->BuffsOf(BuffDefine::BARRIER).size(), 1u);
    EXPECT_FLOAT_EQ(u->GetBarrierSystem().AbsorbDamage(150), 0);
    EXPECT_NEAR(u->GetBarrierSystem().AbsorbDamage(80), 30, 1e-3);
    EXPECT_FALSE(u->HasBuff(BuffDefine::BARRIER));
}

// Max hp drops by 30% from 1000 to 700, and current hp follows the old ratio: 0.8 of 700 is 560,
// not the 700 that merely capping 800 would give.
TEST_F(StatusEffectKindsTest, DeepWoundTakesAPercentOfMaxHpAndKeepsTheRatio) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC, 1000);
    u->unit.hp = 800;
    u->unit.hp_ratio = 0.8f;
    BattleUnitCtr* e = MakeUnit("E", UnitSide::PLAYER);
    Add<B_DeepWound>(u, e, R(bufftest::kLimit, {.value1 = 3, .buff1Value2 = 30}));
    const BattleUnitData s = u->AllBuffStatApply();
    EXPECT_FLOAT_EQ(s.max_hp, 700);
    EXPECT_FLOAT_EQ(s.hp, 560);
}

TEST_F(StatusEffectKindsTest, VampireMarkHealsTheAttackerByItsShareAtLeastOne) {
    struct Case {
        float damage;
        float healed;
    };
    // 10% of 5 damage is 0.5 and is raised to 1, while 10% of 2000 is 200. The attacker starts at
    // 500 of 1000 hp, so neither heal reaches the cap.
    for (Case c : {Case{5, 1}, Case{2000, 200}}) {
        BattleUnitCtr* marked = MakeUnit("M", UnitSide::NPC, 5000);
        BattleUnitCtr* attacker = MakeUnit("A", UnitSide::PLAYER, 1000);
        attacker->unit.hp = 500;
        attacker->unit.hp_ratio = 0.5f;
        auto* mark =
            Add<B_VampireMark>(marked, attacker, R(bufftest::kLimit, {.value1 = 3, .buff1Value1 = 10}));
        ASSERT_NE(mark, nullptr);
        mark->BuffTrigger(attacker, c.damage);
        // The healing is read two steps after the trigger, not straight after the call.
        Step(2);
        EXPECT_FLOAT_EQ(attacker->unit.hp - 500, c.healed) << c.damage;
    }
}

// Each effect is triggered by hand with 100, so the results do not build on each other although
// all three sit on the same unit. Stigma adds its 50% only when the holder is defending and hands
// an attack value back unchanged.
TEST_F(StatusEffectKindsTest, StigmaInvincibleAndSacrificeChangeTheIncomingValue) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    BattleUnitCtr* guard = MakeUnit("G", UnitSide::PLAYER, 1000);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    auto* stigma = Add<B_Stigma>(u, e, R(bufftest::kLimit, {.value1 = 3, .buff1Value1 = 50}));
    EXPECT_FLOAT_EQ(stigma->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, e, 100.0f), 150);
    EXPECT_FLOAT_EQ(stigma->BuffTrigger(BuffTriggerType::ATTACK_ON_ENEMY, e, 100.0f), 100);
    // The caster is the one who pays: 40% is taken off the holder's 100, leaving 60, and the guard
    // loses hp. The test leaves open how much the guard loses.
    auto* sacrifice = Add<B_Sacrifice>(u, guard, R(bufftest::kLimit, {.value1 = 3, .value2 = 40}));
    EXPECT_FLOAT_EQ(sacrifice->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, e, 100.0f), 60);
    EXPECT_LT(guard->unit.hp, 1000);
    auto* invincible = Add<B_Invincible>(u, u, R(bufftest::kLimit, {.value1 = 3}));
    EXPECT_FLOAT_EQ(invincible->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, e, 100.0f), 0);
}

// The escort is the caster, and the link runs through the callback on that unit. The test calls it
// directly instead of killing the escort, after checking that it is set, as an empty one could not
// be called.
TEST_F(StatusEffectKindsTest, AnEscortEndsWithTheEscortsDeath) {
    BattleUnitCtr* protectedUnit = MakeUnit("P", UnitSide::PLAYER);
    BattleUnitCtr* escort = MakeUnit("S", UnitSide::PLAYER);
    IBuff* b = Add<B_Escort>(protectedUnit, escort, R(bufftest::kLimit, {.value1 = 3}));
    ASSERT_TRUE(Holds(protectedUnit, b));
    ASSERT_TRUE(escort->OnUnitDeadForBuff);
    escort->OnUnitDeadForBuff();
    EXPECT_FALSE(Holds(protectedUnit, b));
}

// Both effects have a single turn left and differ only in how they end. BuffDelete takes the first
// away with hp still at 1000; BuffTurnCount lets the second run out, which costs hp and also
// removes it.
TEST_F(StatusEffectKindsTest, RunawayHitsWhenItRunsOutButNotWhenCleansed) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000, 0);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    IBuff* runaway = Add<B_Runaway>(u, e, R(bufftest::kLimit, {.value1 = 1}));
    runaway->BuffDelete();
    EXPECT_FLOAT_EQ(u->unit.hp, 1000);
    runaway = Add<B_Runaway>(u, e, R(bufftest::kLimit, {.value1 = 1}));
    runaway->BuffTurnCount();
    EXPECT_LT(u->unit.hp, 1000);
    EXPECT_FALSE(Holds(u, runaway));
}

}  // namespace
