// Passives with attack plays: the guard stance's damage cut and counter marking, the drill counter's
// strike every few hits, and the outrage stacks with their five-hit rage.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "battle/buffs/AttackPlayPassives.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// Attaches one passive at a time to a unit and feeds it the battle's trigger moments by hand, with
// no turn order running. SetUp makes the hero and three foes, each foe carrying a probe buff that
// writes the power of every incoming hit into powers. Attach builds the skill rows from level
// values and returns the passive, HitBy plays the end of a damaging enemy attack, and RunSeconds
// lets the strikes this starts land. Stack counts and marks change inside the trigger itself,
// while strikes need time to pass. Tests that try several holders clear powers between them,
// because the foes are shared.
class AttackPlayPassivesTest : public unittest::UnitMechanicsFixture {
  protected:
    // The base fixture comes first, since units are made in its scene, and the buff classes are
    // registered before any Attach, which has them made by name.
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        RegisterBuffClasses();
        hero = MakeUnit("Hero", UnitSide::PLAYER, 100000);
        hero->unit.attack = 1000;
        for (int i = 0; i < 3; ++i) {
            BattleUnitCtr* e = MakeUnit("Foe" + std::to_string(i), UnitSide::NPC, 100000);
            // Spreads the foes over one column at heights 200, 100 and 0, so a strike that reaches
            // all of them is not owed to a shared position.
            e->transform()->SetLocalPosition({300, 100.0f * static_cast<float>(2 - i), 0});
            foes.push_back(e);
            // Records the power of every hit the foe takes.
            unittest::TestBuff* probe = AddBuff(e, e, {.define = BuffDefine::BOSS_BUFF, .duration = 1000});
            // Returns the value untouched, so that recording a hit doesn't change its damage.
            // Other triggers pass through unrecorded.
            probe->chain = [this, e](BuffTriggerType t, float v) {
                if (t == BuffTriggerType::DEFFENCE_ON_ENEMY)
                    powers[e].push_back(v);
                return v;
            };
        }
    }
    template <class T>
    T* Attach(BattleUnitCtr* u, int skillId, LevelValues v) {
        // The rows go into keep before the skill is handed over, so they live as long as the
        // fixture and the passive can go on reading them after this method returns.
        keep.push_back(MakeRows(skillId, bufftest::kPassive, v));
        const size_t before = u->buffList.size();
        u->AttachPassiveEffect(keep.back()->Skill(), 1, PassiveSkillKind::NORMAL);
        // Compares the sizes because back() would otherwise hand out an older buff when nothing
        // was attached. The result is also null when the new buff is not a T, so callers assert on
        // it first.
        return u->buffList.size() > before ? dynamic_cast<T*>(u->buffList.back()) : nullptr;
    }
    // An enemy attack that damaged the holder has ended.
    void HitBy(BattleUnitCtr* holder, BattleUnitCtr* attacker) {
        // Walks a copy of the list: a trigger may add or remove buffs, which would break iteration
        // over the original.
        for (IBuff* b : std::vector<IBuff*>(holder->buffList))
            b->BuffTrigger(BuffTriggerType::ON_DAMAGE, attacker);
    }
    // Gives 0 for a foe that was never hit, because operator[] adds an empty list for it.
    float Total(BattleUnitCtr* u) { return std::accumulate(powers[u].begin(), powers[u].end(), 0.0f); }
    // Hooks a message component to the unit, so a test can count the texts shown. It has to run
    // before the hits it is to count.
    ShowStatMessage* Messages(BattleUnitCtr* u) {
        u->statMessage = u->gameObject()->AddComponent<ShowStatMessage>();
        u->statMessage->Init(u->transform(), u);
        return u->statMessage;
    }

    BattleUnitCtr* hero = nullptr;
    std::vector<BattleUnitCtr*> foes;
    // Powers of the hits each foe took, in order of arrival, one entry a hit. The size therefore
    // counts strikes and the sum gives the damage rolled into them.
    std::map<BattleUnitCtr*, std::vector<float>> powers;
    std::vector<std::unique_ptr<Rows>> keep;
};

TEST_F(AttackPlayPassivesTest, EveryClassIsMadeByName) {
    struct Case {
        int id;
        BuffDefine define;
        BuffType type;
    } cases[] = {
        {261068, BuffDefine::COUNTERATTACK, BuffType::BUFF},
        {281038, BuffDefine::COUNTERATTACK, BuffType::BUFF},
        {281054, BuffDefine::DEFFENCE_UP, BuffType::STATE_UP},
        {281069, BuffDefine::DEFFENCE_UP, BuffType::STATE_UP},
        {281072, BuffDefine::DEFFENCE_UP, BuffType::STATE_UP},
    };
    for (const Case& c : cases) {
        // A fresh unit for each id, so a passive attached in an earlier round can't influence the
        // next one.
        BattleUnitCtr* u = MakeUnit("U" + std::to_string(c.id), UnitSide::PLAYER);
        // Asks for the base class, so any registered class is accepted here and the checks on
        // define and type tell them apart.
        IBuff* p = Attach<IBuff>(u, c.id, {.value1 = 1, .value2 = 1, .value3 = 1, .level = 3});
        ASSERT_NE(p, nullptr) << c.id;
        EXPECT_EQ(p->GetBuffDefine(), c.define) << c.id;
        EXPECT_EQ(p->GetBuffType(), c.type) << c.id;
        EXPECT_EQ(p->GetCompareKey(), 3) << c.id << ": the skill level";
        EXPECT_EQ(p->GetBuffDurationTime(), 0) << c.id;
    }
}

TEST_F(AttackPlayPassivesTest, TheGuardStanceCutsEveryHitAndShowsItOncePerCycle) {
    ShowStatMessage* texts = Messages(hero);
    auto* guard = Attach<B_Passive_261068>(hero, 261068, {.value1 = 30, .value2 = 0});
    ASSERT_NE(guard, nullptr);
    // Read after attaching, so only texts caused by the hits are counted.
    const size_t before = texts->messages.size();
    // value1 is a percentage taken off: 1000 less 30 % is 700, 10 becomes 7, and 0 stays 0.
    struct Case {
        float in, out;
    } cases[] = {{1000, 700}, {10, 7}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(guard->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, foes[0], c.in), c.out) << c.in;
    EXPECT_FLOAT_EQ(guard->BuffTrigger(BuffTriggerType::ON_DAMAGE_PER_ATTACK, foes[0], 1000.0f), 1000)
        << "other moments pass the value on";
    EXPECT_EQ(texts->messages.size(), before + 1) << "REDUECE_DAMAGE once until the next TURN_END";
    // TURN_END closes the cycle and rearms the text, so the next hit shows a second one.
    guard->BuffTrigger(BuffTriggerType::TURN_END, foes[0]);
    guard->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, foes[0], 100.0f);
    EXPECT_EQ(texts->messages.size(), before + 2);

    // 150 % would turn 1000 into -500; the result is held at 0, so a hit never heals.
    auto* full = Attach<B_Passive_261068>(MakeUnit("Wall", UnitSide::PLAYER), 261068, {.value1 = 150});
    EXPECT_FLOAT_EQ(full->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, foes[0], 1000.0f), 0)
        << "never below 0";
}

TEST_F(AttackPlayPassivesTest, TheGuardStanceMarksTheFirstEnemyAttackerOfACycle) {
    auto& counters = Watch(BattleEventType::ACTIVE_COUNTER_ATTACK);
    BattleUnitCtr* ally = MakeUnit("Ally", UnitSide::PLAYER);
    // value1 0 leaves the damage alone and value2 100 makes the marking certain, so who gets
    // marked depends on the order of the attackers and not on luck.
    auto* guard = Attach<B_Passive_261068>(hero, 261068, {.value1 = 0, .value2 = 100});
    ASSERT_NE(guard, nullptr);
    // Each trigger draws one number, before any other test.
    SeedBattleRandom(5);
    EXPECT_FLOAT_EQ(guard->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY, foes[0], ally, 500.0f), 500);
    EXPECT_FLOAT_EQ(guard->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY, foes[1], ally, 500.0f), 500);
    // Replays the same seed by hand. If the next raw number agrees after two Range calls, the
    // passive drew exactly twice, even though a target was already marked at the second trigger.
    // Skipping that draw would shift every later random result of the battle.
    engine::RandomSource replay(5);
    replay.Range(0, 1000);
    replay.Range(0, 1000);
    EXPECT_EQ(BattleRandom().NextUInt32(), replay.NextUInt32()) << "two triggers, two draws";
    EXPECT_EQ(guard->counterTarget, foes[0]) << "only the first ally hit of the cycle";
    guard->BuffTrigger(BuffTriggerType::TURN_END, foes[0]);
    // The counter is announced at the end of the cycle, not at the hit: the holder as sender, the
    // marked foe as target. The mark is then cleared.
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0].first, hero);
    EXPECT_EQ(counters[0].second, foes[0]);
    EXPECT_EQ(guard->counterTarget, nullptr);

    // A unit of the holder's own side is never marked; a new cycle rearms.
    guard->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY, ally, ally, 500.0f);
    EXPECT_EQ(guard->counterTarget, nullptr);
    guard->BuffTrigger(BuffTriggerType::TURN_END, foes[0]);
    guard->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY, foes[2], ally, 500.0f);
    EXPECT_EQ(guard->counterTarget, foes[2]);
}

TEST_F(AttackPlayPassivesTest, TheDrillCounterStrikesEveryEnemyAfterItsHits) {
    // value1 is the number of hits for one strike. With 3, hits 3 and 6 strike, giving 0, 0, 1, 1,
    // 1, 2; with 0 or 1 each hit does.
    struct Case {
        int value1;
        std::vector<int> strikesAfterHits;  // strikes counted after each of six hits
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6}},
        {1, {1, 2, 3, 4, 5, 6}},
        {3, {0, 0, 1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* holder = MakeUnit("Drill" + std::to_string(c.value1), UnitSide::PLAYER, 100000);
        holder->unit.attack = 1000;
        auto* drill = Attach<B_Passive_281038>(holder, 281038, {.value1 = c.value1, .value2 = 50});
        ASSERT_NE(drill, nullptr);
        powers.clear();
        for (size_t hit = 0; hit < c.strikesAfterHits.size(); ++hit) {
            HitBy(holder, foes[0]);
            // Long enough for a strike to land and finish, so the next hit doesn't meet a holder
            // that is still striking.
            RunSeconds(3);
            // Counted on the third foe, which never attacked: the strike goes to the whole enemy
            // side and not just to the attacker.
            EXPECT_EQ(powers[foes[2]].size(), static_cast<size_t>(c.strikesAfterHits[hit]))
                << "value1 " << c.value1 << ", hit " << hit + 1;
        }
        for (BattleUnitCtr* f : foes)
            for (float p : powers[f])
                EXPECT_FLOAT_EQ(p, 500) << "value2 % of the holder's attack";
    }
}

TEST_F(AttackPlayPassivesTest, TheDrillStrikeHoldsTheBattleUntilItEnds) {
    // Both watches start before the hit, because HIT_ACTIVE_SKILL is posted while HitBy is still
    // running.
    auto& hitActive = Watch(BattleEventType::HIT_ACTIVE_SKILL);
    auto& ends = Watch(BattleEventType::UNIT_ATTACK_END);
    foes[1]->unit.is_dead = true;
    auto* drill = Attach<B_Passive_281038>(hero, 281038, {.value1 = 1, .value2 = 100});
    HitBy(hero, foes[0]);
    ASSERT_EQ(hitActive.size(), 1u);
    EXPECT_EQ(hitActive[0].second, hero);
    EXPECT_TRUE(hero->isHitActiveUseNow);
    EXPECT_TRUE(powers[foes[0]].empty()) << "the strike lands a second and a half later";
    // The strike lands within these 1.6 s, but the holder stays busy until some time in the
    // following 1.1 s. Damage and release are two separate moments.
    RunSeconds(1.6);
    EXPECT_EQ(powers[foes[0]].size(), 1u);
    EXPECT_TRUE(powers[foes[1]].empty()) << "the dead are not struck";
    EXPECT_TRUE(hero->isHitActiveUseNow);
    RunSeconds(1.1);
    EXPECT_FALSE(hero->isHitActiveUseNow);
    EXPECT_TRUE(hero->isSkillAttackEnd);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back().first, hero);
    EXPECT_EQ(drill->hitEffectPool.size(), 4u) << "made once, reused";
    // The effects go back to the pool switched off, ready for the next strike.
    for (auto& fx : drill->hitEffectPool)
        EXPECT_FALSE(fx->activeSelf());

    // Only hp is set and is_dead stays false, so it is the hp that keeps the passive from
    // striking.
    hero->unit.hp = 0;
    HitBy(hero, foes[0]);
    RunSeconds(3);
    EXPECT_EQ(powers[foes[0]].size(), 1u) << "a holder at 0 hp strikes nothing";
    EXPECT_FALSE(hero->isHitActiveUseNow);
}

TEST_F(AttackPlayPassivesTest, OutrageStacksDefenceThenReleasesAFiveHitRage) {
    // value3 is the number of stacks to fill. With 3, hits one to three stack, the fourth empties
    // them and releases the rage, and the fifth starts again at 1. With 0 there is nothing to
    // fill, so each hit releases a rage.
    struct Case {
        int value3;
        std::vector<int> stacks;  // stackCount after each of five hits
        int rages;                // rages released in those hits
    } cases[] = {
        {0, {0, 0, 0, 0, 0}, 5},
        {3, {1, 2, 3, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        BattleUnitCtr* holder = MakeUnit("Rage" + std::to_string(c.value3), UnitSide::PLAYER, 100000, 200);
        holder->unit.attack = 1000;
        auto* rage =
            Attach<B_Passive_281054>(holder, 281054, {.value1 = 200, .value2 = 10, .value3 = c.value3});
        ASSERT_NE(rage, nullptr);
        powers.clear();
        for (size_t hit = 0; hit < c.stacks.size(); ++hit) {
            // The stack, the defence and the icon are checked before time runs, since they change
            // within the trigger.
            HitBy(holder, foes[0]);
            EXPECT_EQ(rage->stackCount, c.stacks[hit]) << "value3 " << c.value3 << ", hit " << hit + 1;
            EXPECT_FLOAT_EQ(holder->AllBuffStatApply().defence,
                            200 + 20.0f * static_cast<float>(c.stacks[hit]));
            EXPECT_EQ(rage->GetPassiveIconShow(), c.stacks[hit] > 0);
            // Lets all five hits of a rage land before the next enemy attack comes.
            RunSeconds(5.5);
        }
        for (BattleUnitCtr* f : foes) {
            // One rage gives 5 entries for each foe, five rages 25. Their powers sum to 1000 x 200
            // % = 2000 a rage, so the percentage is shared out over the five hits and not applied
            // to each.
            ASSERT_EQ(powers[f].size(), static_cast<size_t>(5 * c.rages)) << "five hits a target a rage";
            EXPECT_FLOAT_EQ(Total(f), 2000.0f * static_cast<float>(c.rages))
                << "the hits add up to attack x value1 %";
        }
        EXPECT_FALSE(holder->isHitActiveUseNow);
    }
}

TEST_F(AttackPlayPassivesTest, TheOutrageVariants) {
    BattleUnitCtr* same = MakeUnit("Same", UnitSide::PLAYER, 100000, 200);
    auto* twin = Attach<B_Passive_281069>(same, 281069, {.value1 = 100, .value2 = 10, .value3 = 2});
    ASSERT_NE(twin, nullptr);
    HitBy(same, foes[0]);
    // One stack adds value2 % of the base defence: 200 + 10 % = 220, the same as 281054 gives.
    EXPECT_FLOAT_EQ(same->AllBuffStatApply().defence, 220);

    BattleUnitCtr* both = MakeUnit("Both", UnitSide::PLAYER, 100000, 200);
    both->unit.attack = 500;
    auto* plus = Attach<B_Passive_281072>(both, 281072, {.value1 = 100, .value2 = 10, .value3 = 2});
    ASSERT_NE(plus, nullptr);
    // Two hits reach value3 without releasing anything, so both stacks still count when the stats
    // are read.
    HitBy(both, foes[0]);
    HitBy(both, foes[0]);
    const BattleUnitData stats = both->AllBuffStatApply();
    // Each stack is worth 20 defence and 50 attack, taken from the base values and not compounded:
    // 200 + 2 x 20 and 500 + 2 x 50.
    EXPECT_FLOAT_EQ(stats.defence, 240);
    EXPECT_FLOAT_EQ(stats.attack, 600) << "and attack x value2 % a stack";
}

}  // namespace
