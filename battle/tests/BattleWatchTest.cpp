// The battle's watch: each hit, heal, status effect and death is told once with the values the battle
// kept, and a battle watched plays exactly as one that is not.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/tests/UnitMechanicsFixture.h"

namespace {

using unittest::TestBuff;

// Plays a scripted fight between two units and records what the battle's watch tells of it as text
// lines. WatchAll hangs callbacks on the watch of the battle event manager, and each appends one
// line to seen_; Play drives the fight and returns the hp of both units after every step. One test
// matches the lines against those hp values, the other compares an unwatched run with a watched
// one. WatchAll has to come before Play, or nothing is recorded.
class BattleWatchTest : public unittest::UnitMechanicsFixture {
  protected:
    static std::string Num(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", v);
        return text;
    }
    static std::string Name(const BattleUnitCtr& u) { return u.gameObject()->name(); }

    void WatchAll() {
        BattleWatch& w = BattleEventManager::Ins()->watch;
        // The first test matches this layout by position: the word damage, the unit, the amount,
        // the kind of hit and the hp left, with single spaces between.
        w.damage = [this](const BattleUnitCtr& t, float amount, BattleWatch::Hit hit, float hp) {
            seen_.push_back("damage " + Name(t) + " " + Num(amount) + " " + hit + " " + Num(hp));
        };
        w.heal = [this](const BattleUnitCtr& t, float amount, float hp) {
            seen_.push_back("heal " + Name(t) + " " + Num(amount) + " " + Num(hp));
        };
        w.buff = [this](const BattleUnitCtr& h, const IBuff& b) {
            seen_.push_back("buff " + Name(h) + " " + std::string(BuffDefineName(b.GetBuffDefine())));
        };
        w.unbuff = [this](const BattleUnitCtr& h, const IBuff& b) {
            seen_.push_back("unbuff " + Name(h) + " " + std::string(BuffDefineName(b.GetBuffDefine())));
        };
        w.death = [this](const BattleUnitCtr& u) { seen_.push_back("death " + Name(u)); };
    }

    // Critical rolls from the battle's random source, a heal, an effect on and off, damage over time
    // and a killing blow; each unit's hp after every step.
    std::vector<float> Play() {
        BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
        BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 5000, 100);
        a->unit.critical = 50;
        std::vector<float> hp;
        // A's hp goes in before D's, so D's value for step n, counted from 0, stands at index 2n +
        // 1.
        auto note = [&] {
            Step(60);
            hp.push_back(a->unit.hp);
            hp.push_back(d->unit.hp);
        };
        for (int i = 0; i < 4; ++i) {
            d->OnDamageForSkill(a, a->AllBuffStatApply(), 100, false, 0, false);
            note();
        }
        d->HealByPoint(a, 150);
        note();
        TestBuff* b = AddBuff(d, d, {.define = BuffDefine::ATTACK_UP});
        EXPECT_NE(b, nullptr);
        note();
        // EXPECT_NE lets the run go on after a failure, so a null effect is skipped here; the hp
        // list keeps its length either way.
        if (b)
            b->BuffDelete();
        note();
        d->OnDamage(250, true);
        note();
        d->OnDamage(1e6f, true);
        note();
        // The second check meets a unit already told as dead and must add no second death line.
        d->TurnEndUnitDeadCheck();
        d->TurnEndUnitDeadCheck();
        note();
        return hp;
    }

    std::vector<std::string> seen_;
};

TEST_F(BattleWatchTest, EachHitHealEffectAndDeathIsToldOnceWithTheHpTheUnitKeeps) {
    WatchAll();
    const std::vector<float> hp = Play();
    // hp pairs (A, D) after each of the 10 steps.
    ASSERT_EQ(hp.size(), 20u);
    std::vector<std::string> expected;
    float before = 5000;
    for (int i = 0; i < 4; ++i) {
        const float after = hp[2 * i + 1];
        ASSERT_LT(after, before);
        // rfind with position 0 matches only at the start of the line. A fall from 5000 to 4900
        // would ask for "damage D 100.0 ".
        ASSERT_EQ(seen_[i].rfind("damage D " + Num(before - after) + " ", 0), 0u) << seen_[i];
        EXPECT_NE(seen_[i].find(" " + Num(after)), std::string::npos) << seen_[i];
        before = after;
    }
    for (int i = 0; i < 4; ++i) {
        const std::string& line = seen_[i];
        const bool known =
            line.find(" normal ") != std::string::npos || line.find(" critical ") != std::string::npos ||
            line.find(" bash ") != std::string::npos || line.find(" mismatch ") != std::string::npos;
        EXPECT_TRUE(known) << line;
    }
    // The heal is step 4 counted from 0, so D's hp is at 2 * 4 + 1 = 9.
    const float healed = hp[9];
    EXPECT_EQ(healed, before + 150);
    const std::vector<std::string> rest(seen_.begin() + 4, seen_.end());
    EXPECT_EQ(rest, (std::vector<std::string>{
                        "heal D 150.0 " + Num(healed),
                        "buff D " + std::string(BuffDefineName(BuffDefine::ATTACK_UP)),
                        "unbuff D " + std::string(BuffDefineName(BuffDefine::ATTACK_UP)),
                        "damage D 250.0 effect " + Num(healed - 250),
                        "damage D 1000000.0 effect 0.0",
                        "death D",
                    }));
    EXPECT_LE(hp.back(), 0);
}

TEST_F(BattleWatchTest, AWatchedBattlePlaysAsAnUnwatchedOne) {
    const std::vector<float> plain = Play();
    // Both runs have to start alike for their critical rolls to agree. Calling the pair by hand
    // also leaves the fixture set up for gtest's own TearDown.
    TearDown();
    SetUp();
    WatchAll();
    const std::vector<float> watched = Play();
    EXPECT_EQ(plain, watched);
    // Without this, a watch that was never called would let the comparison pass.
    EXPECT_FALSE(seen_.empty());
}

}  // namespace
