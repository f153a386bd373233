// A unit's event handling, its permanent effects made by name and the normal attack's first checks.
#include <gtest/gtest.h>

#include "battle/buffs/BuffBG.h"
#include "battle/data/BattleDataManager.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/core/ClassRegistry.h"

namespace {

using unittest::TestBuff;
using unittest::TestBuffSpec;

class BattleUnitEventsTest : public unittest::UnitMechanicsFixture {};

// A permanent effect registered under a passive's class name.
class B_Passive_999001 : public TestBuff {};

// The digits of a name are read as one number and 1 is taken off, with 0 as the floor: Attack_2
// gives 1, A1b2 joins to 12 and gives 11, and both Attack and Attack_0 give 0.
TEST(BattleUnitEventNamesTest, TheNumberInANameIsItsIndex) {
    struct {
        const char* name;
        int index;
    } cases[] = {{"Attack_2", 1}, {"Attack", 0}, {"Ready", 0}, {"Attack_0", 0}, {"Smoke3", 2}, {"A1b2", 11}};
    for (const auto& c : cases)
        EXPECT_EQ(BattleUnitCtr::EventIndexOf(c.name), c.index) << c.name;
    EXPECT_EQ(BattleUnitCtr::WeaponSoundOf(WeaponType::BOOK), 922050);
    EXPECT_EQ(BattleUnitCtr::WeaponSoundOf(WeaponType::SPEAR), 0);
    // The unit's id can override the weapon handed in: 111023 turns SWORD into LAZER, while 123456
    // keeps its BLUNT.
    EXPECT_EQ(BattleUnitCtr::EffectiveWeaponOf(111023, WeaponType::SWORD), WeaponType::LAZER);
    EXPECT_EQ(BattleUnitCtr::EffectiveWeaponOf(181221, WeaponType::DRILL), WeaponType::DRILL)
        << "its own weapon";
    EXPECT_EQ(BattleUnitCtr::EffectiveWeaponOf(123456, WeaponType::BLUNT), WeaponType::BLUNT);
}

TEST_F(BattleUnitEventsTest, AnAttackEndResetsEveryUnitsTally) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 100000);
    BattleUnitCtr* other = MakeUnit("Other", UnitSide::NPC, 100000);
    Step();  // the units register on their first frame
    a->unit.critical = 100;
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 100, false, 0, false);
    other->OnDamageForSkill(a, a->AllBuffStatApply(), 100, false, 0, false);
    // Proves the tally was filled before the post; otherwise the zeros below would hold without a
    // reset.
    ASSERT_EQ(d->GetCntHitCritical(), 1);
    // The attacker is the sender, yet d and the bystander both clear their tallies, so the next
    // attack's first hit rolls its kind anew on whichever of them it meets.
    BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_ATTACK_END, a, {});
    for (BattleUnitCtr* u : {d, other}) {
        EXPECT_EQ(u->SkillDamageProp.comboCount, 0);
        EXPECT_EQ(u->SkillDamageProp.value, 0);
        EXPECT_EQ(u->GetCntHitCritical(), 0);
    }
}

TEST_F(BattleUnitEventsTest, ASecondDeathPostDoesNothing) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::NPC, 100);
    TestBuff* timed = AddBuff(u, u, {});
    Step();
    BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_DEAD, u, {});
    EXPECT_TRUE(u->unit.is_dead);
    EXPECT_TRUE(timed->IsEnded()) << "a dead unit's timed buffs go";
    EXPECT_TRUE(u->buffList.empty());
    TestBuff* late = AddBuff(u, u, {});
    EXPECT_EQ(late, nullptr) << "nothing is added to the dead";
    BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_DEAD, u, {});
    RunSeconds(3);
    EXPECT_TRUE(u->unit.is_dead);
}

TEST_F(BattleUnitEventsTest, PassivesAreMadeByClassNameAtTheirLevel) {
    // Registered before AttachPassiveEffects, which finds the class by a name made of a prefix and
    // the skill id.
    engine::ComponentRegistry::Global().Register<B_Passive_999001>("B_Passive_999001");
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    r_skill skill;
    skill.skill_id = 999001;
    for (int level = 1; level <= 3; ++level) {
        auto row = std::make_shared<r_skill_level>();
        row->skill_id = 999001;
        row->skill_level = level;
        skill.levels.push_back(row);
    }
    // The copy shares the level rows and differs in its id, so the missing class is the one reason
    // it makes no effect.
    r_skill unknown = skill;
    unknown.skill_id = 999002;  // no class of that name
    // An entry is kind, skill and level. Of the five only the first yields an effect; the others
    // are passed over without stopping the rest. The entries hold raw pointers to skill and
    // unknown, which must live until the rebirth below has read them again.
    u->passiveSkillEntries = {{PassiveSkillKind::NORMAL, &skill, 2},
                              {PassiveSkillKind::NORMAL, &unknown, 1},
                              {PassiveSkillKind::NORMAL, &skill, 4},  // beyond the level rows
                              {PassiveSkillKind::NORMAL, nullptr, 1},
                              {PassiveSkillKind::EQUIP, &skill, 1}};  // "B_EQ_999001" does not exist
    u->AttachPassiveEffects();
    ASSERT_EQ(u->buffList.size(), 1u);
    auto* effect = dynamic_cast<B_Passive_999001*>(u->buffList[0]);
    ASSERT_NE(effect, nullptr);
    // Level 2 picks index 1, as levels count from 1. Addresses are compared, so the effect must
    // point at the row itself and not at a copy.
    EXPECT_EQ(effect->GetSkillLevelInfo(), skill.levels[1].get());
    EXPECT_EQ(effect->GetSkillUseUnitCtr(), u);

    // A rebirth makes them again from the same entries.
    u->OnDeathBuffCleanup();
    u->unit.is_dead = true;
    // 0.5 is the share of maximum hp to come back with: half of 1000 is 500.
    u->OnUnitRebirth(0.5f);
    EXPECT_FALSE(u->unit.is_dead);
    EXPECT_EQ(u->unit.hp, 500);
    ASSERT_EQ(u->buffList.size(), 1u);
    EXPECT_NE(u->buffList[0], effect);
}

TEST_F(BattleUnitEventsTest, AHeldAttackerNeverMoves) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC);
    for (BuffDefine hold : {BuffDefine::STUN, BuffDefine::SLEEP, BuffDefine::FREEZING}) {
        TestBuff* b = AddBuff(a, d, {.define = hold, .type = BuffType::DEBUFF});
        const engine::Vector3 home = a->transform()->localPosition();
        DamageResult hit;
        // A value the attacker's own record does not hold, so it shows whether OnAttack stored the
        // hit.
        hit.value = 77;
        a->StartCoroutine(a->OnAttack(d, hit));
        RunSeconds(1);
        EXPECT_EQ(a->transform()->localPosition(), home);
        EXPECT_FALSE(a->unit.is_attacking);
        EXPECT_NE(a->damageProperties.value, 77) << "no hit is stored";
        // Taken off so that the next hold is tested alone and the free run below is not held.
        b->BuffDelete();
    }
    // A free melee attacker runs to its stand point, 250 to the left of its target.
    d->transform()->SetLocalPosition({500, 0, 0});
    DamageResult hit;
    hit.value = 77;
    a->StartCoroutine(a->OnAttack(d, hit));
    // Checked before time moves on: StartCoroutine runs OnAttack up to its first wait, so the
    // flag, the target and the hit are set at once.
    EXPECT_TRUE(a->unit.is_attacking);
    EXPECT_EQ(a->defenderUnitInfo, d);
    EXPECT_EQ(a->damageProperties.value, 77);
    RunSeconds(1);
    EXPECT_NEAR(a->transform()->localPosition().x, 250, 1e-3);
}

}  // namespace

namespace {

class BattleUnitAttackEffectTest : public unittest::UnitMechanicsFixture {
  protected:
    // Two weapon particles under the unit; the attack effect object holds them.
    void GiveParticles(BattleUnitCtr* u, int n) {
        u->attackEffect = engine::GameObject::Create("Effect", u->transform());
        for (int i = 0; i < n; ++i) {
            engine::GameObject* p =
                engine::GameObject::Create("P" + std::to_string(i), u->attackEffect->transform());
            // Off at the start, so that a particle found active later was switched on by an event.
            p->SetActive(false);
            u->attackParticle.push_back(p);
        }
    }
    void Post(BattleUnitCtr* u, const std::string& name) {
        BattleEventManager::Ins()->PostNotification(BattleEventType::UNIT_ATTACK_EFFECT, u, {name});
    }
};

TEST_F(BattleUnitAttackEffectTest, AttackEventsPickTheirParticleByNumber) {
    BattleUnitCtr* hero = MakeUnit("Hero", UnitSide::PLAYER);
    BattleUnitCtr* enemy = MakeUnit("Enemy", UnitSide::NPC);
    GiveParticles(hero, 2);
    GiveParticles(enemy, 2);
    Step();
    struct {
        BattleUnitCtr* unit;
        const char* event;
        int particle;
    } cases[] = {{hero, "Attack_2", 1}, {hero, "Attack_3", 0}, {hero, "Attack", 0}, {enemy, "Attack_2", 0}};
    // With two particles, Attack_2 picks index 1 and Attack_3 would pick 2, which does not exist,
    // so it falls back to 0. The enemy owns two as well, yet its Attack_2 stays at 0.
    for (const auto& c : cases) {
        const int hits = c.unit->unit.hit_index;
        Post(c.unit, c.event);
        EXPECT_EQ(c.unit->attackEffectIdx, c.particle) << c.event;
        EXPECT_TRUE(c.unit->attackParticle[static_cast<size_t>(c.particle)]->activeSelf());
        EXPECT_EQ(c.unit->unit.hit_index, hits + 1) << "each attack event is one shown hit";
    }
    // Another unit's events and events of no attack leave the unit alone.
    const int hits = hero->unit.hit_index;
    Post(enemy, "Attack_1");
    Post(hero, "Blink");
    EXPECT_EQ(hero->unit.hit_index, hits);

    // Without particles an attack event still counts nothing and breaks nothing.
    BattleUnitCtr* bare = MakeUnit("Bare", UnitSide::PLAYER);
    Step();
    Post(bare, "Attack_1");
    EXPECT_EQ(bare->unit.hit_index, 0);
}

TEST_F(BattleUnitAttackEffectTest, ArenaTotalsCountDamageDealtTakenAndHealed) {
    // The manager is one shared object, so the flag outlives this test unless it is set back, as
    // it is further down.
    BattleDataManager::Ins()->IsArenaMode = true;
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 100000, 300);
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    const int dealt = static_cast<int>(100000 - d->unit.hp);
    EXPECT_EQ(a->GetArenaAttack(), dealt);
    EXPECT_EQ(d->GetArenaDamage(), dealt);
    // d has lost at least 900 by now, so the 250 points fit under its maximum and are healed in
    // full.
    d->HealByPoint(a, 250);
    EXPECT_EQ(a->GetArenaHeal(), 250) << "the healer is credited";
    BattleDataManager::Ins()->IsArenaMode = false;
    d->OnDamageForSkill(a, a->AllBuffStatApply(), 1000, false, 0, false);
    EXPECT_EQ(a->GetArenaAttack(), dealt) << "outside the arena nothing is counted";
}

}  // namespace
