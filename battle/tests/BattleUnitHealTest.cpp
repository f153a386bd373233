// Healing by ratio and by points, the drain orb's timing, the barrier and shield pools, the stun gauge.
#include <gtest/gtest.h>

#include "battle/BattleEventManager.h"
#include "battle/BattleFacts.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "battle/units/BarrierSystem.h"

namespace {

using unittest::TestBuff;
using unittest::TestBuffSpec;

class BattleUnitHealTest : public unittest::UnitMechanicsFixture {};

TEST_F(BattleUnitHealTest, HealsByTheBuffedMaximumAndNeverAboveIt) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    u->unit.hp = 500;
    u->HealByRatio(u, 0.25f);
    EXPECT_EQ(u->unit.hp, 750);
    u->HealByRatio(u, 0);
    EXPECT_EQ(u->unit.hp, 751) << "a ratio of 0 still heals 1 point";
    u->HealByPoint(u, 10000);
    EXPECT_EQ(u->unit.hp, 1000);
    EXPECT_EQ(u->unit.hp_ratio, 1);
}

TEST_F(BattleUnitHealTest, HealingImpossibleStopsRatioHealsButStillRaisesTheTrigger) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    u->unit.hp = 500;
    TestBuff* block = AddBuff(u, u, {.define = BuffDefine::HEALING_IMPOSSIBLE, .type = BuffType::DEBUFF});
    ASSERT_NE(block, nullptr);
    // The journal's wording for this trigger, so its entries can be counted before and after the
    // frame.
    const std::string onHeal =
        "trigger " + std::to_string(static_cast<int>(BuffTriggerType::ON_HEAL)) + " self";
    journal_.clear();
    u->HealByRatio(u, 0.5f);
    EXPECT_EQ(u->unit.hp, 500);
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), onHeal), 0) << "ON_HEAL waits for the next frame";
    Step();
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), onHeal), 1);
    // Points heal whatever the block says.
    u->HealByPoint(u, 100);
    EXPECT_EQ(u->unit.hp, 600);
    u->HealByPoint(u, 0.4f);
    EXPECT_EQ(u->unit.hp, 601) << "under 1 point heals 1";
}

TEST_F(BattleUnitHealTest, DrainHealsWhenTheOrbArrives) {
    // The time splits into a wait and two legs of the orb's flight that add up to it: 0.8 + 0.45 +
    // 0.75 is 2.0, and 0 + 0.4 + 0.6 is 1.0. The heal is due at the end of the sum.
    const auto t = BattleUnitCtr::DrainTimingOf(2.0f);
    EXPECT_FLOAT_EQ(t.wait, 0.8f);
    EXPECT_FLOAT_EQ(t.first, 0.45f);
    EXPECT_FLOAT_EQ(t.second, 0.75f);
    const auto s = BattleUnitCtr::DrainTimingOf(1.0f);
    EXPECT_FLOAT_EQ(s.wait, 0);
    EXPECT_FLOAT_EQ(s.first, 0.4f);
    EXPECT_FLOAT_EQ(s.second, 0.6f);

    BattleUnitCtr* healer = MakeUnit("Healer", UnitSide::PLAYER, 1000);
    BattleUnitCtr* source = MakeUnit("Source", UnitSide::NPC, 1000);
    healer->unit.hp = 100;
    healer->AttackAndHealByPoint(healer, 300, source, 2.0f);
    // Stops just short of the 2.0 seconds, then just past them, so the check does not hang on
    // which frame meets the exact moment.
    RunSeconds(1.9);
    EXPECT_EQ(healer->unit.hp, 100);
    RunSeconds(0.2);
    EXPECT_EQ(healer->unit.hp, 400);
}

TEST_F(BattleUnitHealTest, TheDrainOrbIsToldBeforeTheHealAndTheHealNeedsNoPresentation) {
    BattleUnitCtr* healer = MakeUnit("Healer", UnitSide::PLAYER, 1000);
    BattleUnitCtr* source = MakeUnit("Source", UnitSide::NPC, 1000);
    healer->unit.hp = 100;
    std::vector<BattleFact> told;
    BattleEventManager::Ins()->presenter = [&told](const BattleFact& fact) { told.push_back(fact); };
    healer->AttackAndHealByRatio(healer, 0.5f, source, 1.0f);
    // Read before time passes: the orb is told within the call itself, a second ahead of the heal.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, BattleFact::Kind::DrainOrb);
    EXPECT_EQ(told[0].unit, healer);
    EXPECT_EQ(told[0].from, healer);
    EXPECT_EQ(told[0].source, source);
    // amount carries the flight time here, not the 0.5 ratio or the hp to heal.
    EXPECT_FLOAT_EQ(told[0].amount, 1.0f);
    RunSeconds(1.1);
    EXPECT_EQ(healer->unit.hp, 600) << "the heal lands though nothing staged the orb";
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[1].kind, BattleFact::Kind::Heal);
}

TEST_F(BattleUnitHealTest, BarrierSoaksUntilItsPointsRunOut) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    TestBuff* buff = AddBuff(u, u, {.define = BuffDefine::BARRIER});
    BarrierSystem& pool = u->GetBarrierSystem();
    u->SetBarrier2(100, buff);
    // AbsorbDamage returns what gets through: 30 is held and leaves 70, then 90 meets those 70 and
    // 20 passes. The emptied entry leaves the pool and its buff ends with it.
    EXPECT_EQ(pool.AbsorbDamage(30), 0);
    EXPECT_EQ(pool.RemainingAmount(), 70);
    EXPECT_EQ(pool.AbsorbDamage(90), 20);
    EXPECT_TRUE(buff->IsEnded());
    EXPECT_TRUE(pool.entries().empty());

    TestBuff* exact = AddBuff(u, u, {.define = BuffDefine::BARRIER});
    u->SetBarrier2(100, exact);
    EXPECT_EQ(pool.AbsorbDamage(100), 0) << "an exact hit reaches nothing";
    EXPECT_TRUE(exact->IsEnded());

    TestBuff* old = AddBuff(u, u, {.define = BuffDefine::BARRIER});
    u->SetBarrier2(80, old);
    TestBuff* fresh = AddBuff(u, u, {.define = BuffDefine::BARRIER});
    // Barriers do not add up: 50 replaces 80 although it is the smaller.
    u->SetBarrier2(50, fresh);
    EXPECT_TRUE(old->IsEnded()) << "a new barrier ends the old one";
    EXPECT_EQ(pool.RemainingAmount(), 50);

    // 50 - 49.4 leaves 0.6, and the remaining amount is cut down to a whole number, not rounded to
    // 1.
    pool.AbsorbDamage(49.4f);
    EXPECT_EQ(pool.RemainingAmount(), 0) << "0.6 points left reads as 0";

    // A barrier by ratio is a share of the buffed maximum hp.
    TestBuff* byRatio = AddBuff(u, u, {.define = BuffDefine::BARRIER});
    // The ratio and the flat points are summed: 0.1 x 1000 + 5 is 105.
    u->SetBarrierByHitPoint(0.1f, 5, byRatio);
    EXPECT_EQ(pool.RemainingAmount(), 105);
}

TEST_F(BattleUnitHealTest, ShieldCountsHitsNotDamage) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    ShieldSystem& pool = u->GetShieldSystem();
    TestBuff* first = AddBuff(u, u, {});
    pool.SetShield(2, first);
    TestBuff* second = AddBuff(u, u, {});
    // The new count replaces the old, so 1 hit is left and not 3. The size of a hit plays no part:
    // it is stopped whole or let through whole.
    pool.SetShield(1, second);
    EXPECT_TRUE(first->IsEnded()) << "a new shield replaces the old one";
    EXPECT_EQ(pool.AbsorbHit(10000), 0);
    EXPECT_TRUE(second->IsEnded());
    EXPECT_EQ(pool.AbsorbHit(10000), 10000) << "the next hit goes through";
    // The log text is part of the check, so a change to its wording must be made here too.
    EXPECT_TRUE(Logged(engine::LogLevel::Debug, {"ShieldSystem: the shield takes a hit, 0 left"}));
}

TEST_F(BattleUnitHealTest, StunGaugeFallsByTheBuffedValue) {
    BattleUnitCtr* boss = MakeUnit("Boss", UnitSide::BOSS, 1000);
    std::vector<int> posted;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::UPDATE_BOSS_STUN,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component* s, const BattleEventArgs& a) {
                if (s == boss)
                    posted.push_back(BattleEventArg<int>(a, 0, -99));
            }));
    boss->StunGageReset();
    EXPECT_EQ(boss->stunGage, 10);
    EXPECT_EQ(boss->stunBar, 1);
    boss->StunGageUpdate(3);
    // 10 - 3 is 7, and it is the sole entry: the reset above posted nothing through this event.
    EXPECT_EQ(posted, std::vector<int>{7});

    struct {
        float factor, add;
        int expectedDrop;
    } cases[] = {{2, 0, 6}, {0, 2.9f, 2}};
    for (const auto& c : cases) {
        boss->StunGageReset();
        TestBuff* b = AddBuff(boss, boss, {});
        // The hook answers one trigger and hands the rest back unchanged. With a factor, 3 x 2
        // drops the gauge by 6; with a factor of 0, 2.9 takes the place of the 3 and is cut to a
        // drop of 2.
        b->chain = [c](BuffTriggerType t, float v) {
            return t == BuffTriggerType::BOSS_STUN_RATIO_CHANGE ? (c.factor > 0 ? v * c.factor : c.add) : v;
        };
        boss->StunGageUpdate(3);
        EXPECT_EQ(boss->stunGage, 10 - c.expectedDrop);
        b->BuffDelete();
    }
}

}  // namespace

namespace {

class HpBarOverlayTest : public unittest::UnitMechanicsFixture {};

TEST_F(HpBarOverlayTest, TheBarrierOverlayFollowsHpAndBarrier) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000, 300, 0, true);
    auto* bar = u->hpBar->GetComponent<engine::UIProgressBar>();
    auto* overlay = u->barrierSprite->GetComponent<engine::UISprite>();
    struct {
        float hp, barrier;
        float barValue, fill;
        bool fromTheOtherEnd;
    } cases[] = {
        {500, 200, 0.5f, 0.7f, true},               // hp + barrier fit: drawn from the other end
        {900, 200, 1.0f, 200.0f / 1200.0f, false},  // beyond the maximum: the bar fills, the overlay on top
        {500, 0, 0.5f, 0, true},
    };
    // When hp and barrier fit, the bar shows 500 of 1000 and the overlay reaches to 700 of 1000.
    // At 900 + 200 the sum passes 1000, so the bar is full and the overlay shows 200 of 1200, the
    // maximum and barrier together.
    for (const auto& c : cases) {
        u->unit.hp = c.hp;
        unittest::TestBuff* b = AddBuff(u, u, {.define = BuffDefine::BARRIER});
        if (c.barrier > 0)
            u->SetBarrier2(c.barrier, b);
        u->StartCoroutine(u->UpdateHpBar(nullptr, {}));
        Step();
        EXPECT_FLOAT_EQ(bar->value(), c.barValue) << c.hp << " + " << c.barrier;
        EXPECT_FLOAT_EQ(overlay->fillAmount(), c.fill) << c.hp << " + " << c.barrier;
        // With an empty overlay its direction has no meaning and is not checked.
        if (c.fill > 0) {
            EXPECT_EQ(overlay->invert, c.fromTheOtherEnd);
        }
        b->BuffDelete();
        u->GetBarrierSystem().RemoveBarrier(b);  // what a barrier buff does when it ends
    }
}

}  // namespace
