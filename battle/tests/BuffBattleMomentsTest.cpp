// The battle moments a few effects wait for: a kill shortens the cool times of the kill passive's
// holder, a mismatched attack is an evasion for the wing boots, and attacks on a boss wear its stun
// gauge through its gauge passive; and the drain orb of a heal from a source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/EquipItemEffects.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/presentation/BossSkillInfoCtr.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// Plays single attacks between units and checks the effects that answer to them: cool times after
// a kill, stacks after a mismatch, and a boss's stun gauge with the stun that follows. Attach
// gives a unit a passive from made-up rows, and Attack lands the hits and closes the attack. The
// tests then read the unit's fields, its effect list or the posted events. Where a listener is
// involved, a frame has to run before the attack so that it is already listening. The last test
// leaves attacks aside and looks at a heal's orb.
class BuffBattleMomentsTest : public unittest::UnitMechanicsFixture {
  protected:
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        RegisterBuffClasses();
    }
    IBuff* Attach(BattleUnitCtr* u, int skillId, PassiveSkillKind kind, LevelValues v) {
        keep.push_back(MakeRows(skillId, bufftest::kPassive, v));
        // Comparing the size before and after tells a refused passive from an older effect that
        // happens to be last in the list.
        const size_t before = u->buffList.size();
        u->AttachPassiveEffect(keep.back()->Skill(), 1, kind);
        return u->buffList.size() > before ? u->buffList.back() : nullptr;
    }
    // One attack of `hits` hits from `attacker` on `target`, played to its end.
    void Attack(BattleUnitCtr* attacker, BattleUnitCtr* target, float power, int hits = 1) {
        // The flag is down while the hits land and goes up after the last one, which makes them
        // one attack. The target's ResetDamageProp then clears what it kept for this attack, so
        // the next starts afresh.
        attacker->isSkillAttackEnd = false;
        // Taken once, so every hit uses the same stats even if an effect changes the attacker
        // between hits.
        const BattleUnitData stats = attacker->AllBuffStatApply();
        for (int i = 0; i < hits; ++i)
            target->OnDamageForSkill(attacker, stats, power, false, 0, false);
        attacker->isSkillAttackEnd = true;
        Step(2);
        target->ResetDamageProp();
    }
    // Owns the rows for the whole test, beyond the call that attached them.
    std::vector<std::unique_ptr<Rows>> keep;
};

TEST_F(BuffBattleMomentsTest, AKillShortensTheKillersCoolTimes) {
    struct Case {
        const char* what;
        UnitSide victimSide;
        bool passive;
        bool oblivion;
        int points;  // skill 1's points after the blow, from 1 of 5
    } cases[] = {
        {"an enemy killed", UnitSide::NPC, true, false, 3},
        {"a boss killed", UnitSide::BOSS, true, false, 3},
        {"no kill passive", UnitSide::NPC, false, false, 1},
        {"under oblivion", UnitSide::NPC, true, true, 1},
        {"an ally killed", UnitSide::PLAYER, true, false, 1},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* killer = MakeUnit(std::string("K ") + c.what, UnitSide::PLAYER);
        // With 10 hp, the victim is sure to fall to the blow of 100000 below.
        BattleUnitCtr* victim = MakeUnit(std::string("V ") + c.what, c.victimSide, 10, 0);
        if (c.passive) {
            ASSERT_NE(Attach(killer, 241036, PassiveSkillKind::NORMAL, {.value1 = 2}), nullptr);
        }
        killer->unit.is_oblivion = c.oblivion;
        killer->coolTime_1 = 5;
        // Starting at 1 of 5 leaves room for the passive's value1 of 2: the points become 3
        // without reaching the top.
        killer->skillPoint_1 = 1;
        Step(1);  // the units listen to the battle events from their first frame
        Attack(killer, victim, 100000);
        // Checked first, because the cases that expect the points to stay at 1 would also pass if
        // nobody had died.
        ASSERT_TRUE(victim->unit.is_dead) << c.what;
        EXPECT_EQ(killer->skillPoint_1, c.points) << c.what;
    }
}

TEST_F(BuffBattleMomentsTest, AMismatchedAttackStacksTheWingBootsOncePerAttack) {
    BattleUnitCtr* wearer = MakeUnit("W", UnitSide::PLAYER, 1000000, 300, 130101);
    auto* boots = dynamic_cast<B_EQ_WingBoots*>(
        Attach(wearer, 242151, PassiveSkillKind::EQUIP, {.value1 = 10, .value2 = 3}));
    ASSERT_NE(boots, nullptr);
    // An attacker whose attribute loses: each attack mismatches at 60 %, the rest hit normally.
    BattleUnitCtr* loser = nullptr;
    // The losing attribute is found by asking the matchup check, so the test does not fix which of
    // the three it is.
    for (int attribute : {130101, 130102, 130103}) {
        BattleUnitCtr* a = MakeUnit("A" + std::to_string(attribute), UnitSide::NPC, 1000, 300, attribute);
        if (wearer->AttriButeVsCheck(a) == AttributeMatchup::LOSE)
            loser = a;
    }
    ASSERT_NE(loser, nullptr);
    const float baseDefence = wearer->AllBuffStatApply().defence;
    int mismatched = 0, plain = 0;
    // Stops at full stacks or after 40 attacks. The attack is written out here instead of using
    // Attack, because the first hit's result is needed and no frame may run: the clock stands
    // still, so no stack runs out between attacks.
    for (int attack = 0; attack < 40 && boots->stacks < B_EQ_WingBoots::kMaxStacks; ++attack) {
        const int before = boots->stacks;
        loser->isSkillAttackEnd = false;
        const BattleUnitData stats = loser->AllBuffStatApply();
        DamageResult first = wearer->OnDamageForSkill(loser, stats, 10, false, 0, false);
        // The two further hits belong to the same attack, so they must not add stacks of their
        // own.
        for (int hit = 1; hit < 3; ++hit)
            wearer->OnDamageForSkill(loser, stats, 10, false, 0, false);
        loser->isSkillAttackEnd = true;
        wearer->ResetDamageProp();
        (first.isMismatch ? mismatched : plain) += 1;
        EXPECT_EQ(boots->stacks, before + (first.isMismatch ? 1 : 0)) << "attack " << attack;
    }
    EXPECT_GT(plain, 0) << "a plain hit is no evasion";
    ASSERT_EQ(boots->stacks, B_EQ_WingBoots::kMaxStacks) << mismatched << " mismatches";
    // Five stacks each add value1 percent of the wearer's attack to its defence: an attack of 200
    // would give 5 * 200 * 0.1 = 100.
    EXPECT_FLOAT_EQ(wearer->AllBuffStatApply().defence - baseDefence, 5 * wearer->unit.attack * 0.1f);
    // Just past the 3 seconds of value2.
    RunSeconds(3.2);
    EXPECT_EQ(boots->stacks, 0) << "the stacks last value2 seconds after the last evasion";
}

TEST_F(BuffBattleMomentsTest, AttacksOnABossWearItsStunGauge) {
    std::vector<std::pair<engine::Component*, int>> posts;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::UPDATE_BOSS_STUN,
        BattleEventManager::BattleEventListener(
            [&posts](BattleEventType, engine::Component* s, const BattleEventArgs& a) {
                posts.emplace_back(s, BattleEventArg<int>(a, 0));
            }));
    struct Case {
        const char* what;
        UnitSide attackerSide;
        // The value is the percentage taken off the wear of a whole attack. At 50, three hits wear
        // 1.5, which counts as 1, so the gauge goes 9, 8, 7; at 100 nothing is worn, yet the gauge
        // of 10 is still posted.
        int passiveValue;  // 241091's value1; 0 for none
        int hits;
        std::vector<int> gauges;  // the gauge posted after each of three attacks
    } cases[] = {
        {"one hit an attack", UnitSide::PLAYER, 0, 1, {9, 8, 7}},
        {"three hits an attack", UnitSide::PLAYER, 0, 3, {7, 4, 1}},
        {"halved by the gauge passive", UnitSide::PLAYER, 50, 3, {9, 8, 7}},
        {"stopped by the gauge passive", UnitSide::PLAYER, 100, 3, {10, 10, 10}},
        {"an enemy's attack", UnitSide::NPC, 0, 3, {}},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* boss = MakeUnit(std::string("B ") + c.what, UnitSide::BOSS, 1000000, 300);
        BattleUnitCtr* attacker = MakeUnit(std::string("A ") + c.what, c.attackerSide);
        if (c.passiveValue) {
            ASSERT_NE(Attach(boss, 241091, PassiveSkillKind::NORMAL, {.value1 = c.passiveValue}), nullptr);
        }
        posts.clear();
        for (int i = 0; i < 3; ++i)
            Attack(attacker, boss, 10, c.hits);
        std::vector<int> gauges;
        // The listener hears every boss in the scene, so only the posts sent by this case's boss
        // count. One post is expected per attack, however many hits it has, and none for an
        // enemy's attack.
        for (auto& [sender, gauge] : posts)
            if (sender == boss)
                gauges.push_back(gauge);
        EXPECT_EQ(gauges, c.gauges) << c.what;
    }
}

TEST_F(BuffBattleMomentsTest, AStunnedBossKeepsItsGaugeAndAnEmptyOneStartsFull) {
    BattleUnitCtr* boss = MakeUnit("B", UnitSide::BOSS, 1000000, 300);
    BattleUnitCtr* hero = MakeUnit("H", UnitSide::PLAYER);
    Attack(hero, boss, 10, 4);
    EXPECT_EQ(boss->stunGage, 6);
    // Only the flag is set, with no stun effect behind it, which shows that the flag alone stops
    // the wear.
    boss->unit.is_stun = true;
    Attack(hero, boss, 10, 4);
    EXPECT_EQ(boss->stunGage, 6) << "no wear while stunned";
    boss->unit.is_stun = false;
    boss->stunGage = 0;  // used up: the panel stunned it
    // A gauge of 0 is taken as full when the attack comes: 10 - 2 = 8.
    Attack(hero, boss, 10, 2);
    EXPECT_EQ(boss->stunGage, 8);
}

// The boss panel turns a used-up gauge into a stun of the boss's next turn, worn with the stun ring.
TEST_F(BuffBattleMomentsTest, AUsedUpGaugeStunsTheBossThroughItsNextTurn) {
    // Loaded before any stun lands, since the stun's ring, checked below by name, is a prefab
    // clone.
    SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
    engine::GameObject::Create("BossSkillInfo")->AddComponent<BossSkillInfoCtr>();
    struct Case {
        const char* what;
        int hits;  // of one attack on a full gauge
        bool stunned;
    } cases[] = {
        {"one point left", 9, false},
        {"worn to nothing", 10, true},
        {"worn below nothing", 12, true},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* boss = MakeUnit(std::string("B ") + c.what, UnitSide::BOSS, 1000000, 300);
        // The figure needs a Stun animation for the check that the boss plays it.
        GiveFigure(boss, {{"Idle", 1}, {"Stun", 1}});
        BattleUnitCtr* hero = MakeUnit(std::string("H ") + c.what, UnitSide::PLAYER);
        Step(1);  // the panel listens from its first frame
        // From a full gauge of 10, the cases leave 1, 0 and -2; the stun comes at zero or below,
        // not only at exactly zero.
        Attack(hero, boss, 10, c.hits);
        EXPECT_EQ(boss->unit.is_stun, c.stunned) << c.what;
        EXPECT_EQ(boss->BuffsOf(BuffDefine::STUN).size(), c.stunned ? 1u : 0u) << c.what;
        if (!c.stunned)
            continue;
        auto* stun = dynamic_cast<B_Stun*>(boss->BuffsOf(BuffDefine::STUN).front());
        ASSERT_NE(stun, nullptr) << c.what;
        ASSERT_NE(stun->GetBuffEffectDestory(), nullptr);
        EXPECT_EQ(stun->GetBuffEffectDestory()->gameObject()->name(), "PF_Stun(Clone)") << c.what;
        EXPECT_EQ(boss->skAni->AnimationName(), "Stun") << c.what;

        Attack(hero, boss, 10, 3);
        EXPECT_EQ(boss->BuffsOf(BuffDefine::STUN).size(), 1u) << c.what << ": no second stun while stunned";
        // A single countdown is enough to end the stun and clear the flag with it.
        boss->CountDownBuffs(boss->buffList);  // the end of the boss's own turn
        EXPECT_FALSE(boss->unit.is_stun) << c.what;
        EXPECT_TRUE(boss->BuffsOf(BuffDefine::STUN).empty()) << c.what;
        // 10 - 3 = 7 in both stunned cases, so the 2 points worn below zero are not carried over,
        // and neither are the hits taken while stunned.
        Attack(hero, boss, 10, 3);
        EXPECT_EQ(boss->stunGage, 7) << c.what << ": the gauge starts full again";
        EXPECT_FALSE(boss->unit.is_stun) << c.what;
    }
}

// The drain orb of a heal from a source: the healed unit's layer at order 95, its first child's
// particles living as long as the flight (plus a tenth of a second).
TEST_F(BuffBattleMomentsTest, TheDrainOrbsParticlesFitItsFlight) {
    SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
    BattleUnitCtr* healed = MakeUnit("Healed", UnitSide::PLAYER);
    BattleUnitCtr* source = MakeUnit("Source", UnitSide::NPC);
    // A layer name set on the figure, so that the orb's particles can be seen to take theirs from
    // the healed unit.
    GiveFigure(healed, {{"Idle", 1}})->sortingLayerName = "Unit";
    // Two lengths show that the lifetime follows the argument: 0.8 gives 0.9 and 2.0 gives 2.1.
    for (float duration : {0.8f, 2.0f}) {
        healed->AttackAndHealByPoint(healed, 10, source, duration);
        engine::GameObject* orb = nullptr;
        // The orb hangs directly under the healed unit, so its direct children are enough to
        // search.
        for (engine::Transform* c : healed->transform()->children())
            if (c->gameObject()->name() == "PF_SPE_AttackHeal(Clone)")
                orb = c->gameObject();
        ASSERT_NE(orb, nullptr) << duration;
        for (auto* ps : orb->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            EXPECT_EQ(ps->renderer.sortingOrder, 95) << duration;
            EXPECT_EQ(ps->renderer.sortingLayerName, "Unit") << duration;
        }
        auto* first = orb->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->main.startLifetime, duration + 0.1f) << duration;
        // Renamed so that the next round's search by name cannot take this orb, which may still be
        // attached, for the new one.
        orb->SetName("flown");
    }
}

}  // namespace
