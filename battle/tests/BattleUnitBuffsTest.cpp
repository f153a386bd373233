// Buff management: acceptance and refusal, renewal, the state flags, the cancelling operations, the
// stats buffs make and the moments buffs are told of.
#include <gtest/gtest.h>

#include "battle/BattleEventManager.h"
#include "battle/BattleFacts.h"
#include "battle/presentation/ShowStatMessage.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/ui/UILabel.h"

namespace {

using unittest::TestBuff;
using unittest::TestBuffSpec;

// Puts test buffs on units and checks what the buff list, the state flags and the computed stats
// make of them. AddBuff gives null when the target cannot take buffs at all, but a buff that has
// already ended when it is refused, so most checks on refusal ask IsEnded. The test buffs write
// lines such as "renew" and "stat 30" to a shared journal, which a test clears just before the
// step it measures. Stats are recomputed from the list by AllBuffStatApply and leave the unit's
// base values alone.
constexpr int kEarth = 130101, kWater = 130102, kWind = 130103;

class BattleUnitBuffsTest : public unittest::UnitMechanicsFixture {};

TEST_F(BattleUnitBuffsTest, NothingIsAddedOutsideTheBattleOrToTheDead) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    u->unit.is_dead = true;
    EXPECT_EQ(AddBuff(u, u, {}), nullptr);
    // The unit is brought back to life first, so the second null can only come from the battle
    // state.
    u->unit.is_dead = false;
    scene()->ChangeBattleState(BattleStateType::STATE_FIELD_END);
    scene()->StopAllCoroutines();
    EXPECT_EQ(AddBuff(u, u, {}), nullptr);
    EXPECT_TRUE(u->buffList.empty());
}

TEST_F(BattleUnitBuffsTest, RenewTakesOverOverlapStacks) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    TestBuff* first = AddBuff(u, u, {.overlap = BuffOverlap::RENEW, .key = 10});
    journal_.clear();
    // The new key, 5, is lower than the old 10 and still takes over: renewal goes by order of
    // arrival, not by strength.
    TestBuff* second = AddBuff(u, u, {.overlap = BuffOverlap::RENEW, .key = 5});
    EXPECT_TRUE(first->IsEnded());
    EXPECT_FALSE(second->IsEnded());
    EXPECT_EQ(std::count(journal_.begin(), journal_.end(), "renew"), 1) << "the new buff is told of the old";
    // The replaced buff leaves the list as well as ending, so nothing later in the list's work
    // meets it again.
    EXPECT_EQ(u->buffList, std::vector<IBuff*>{second});

    BattleUnitCtr* v = MakeUnit("V", UnitSide::PLAYER);
    TestBuff* a = AddBuff(v, v, {.overlap = BuffOverlap::OVERLAP, .key = 10, .attack = 10});
    TestBuff* b = AddBuff(v, v, {.overlap = BuffOverlap::OVERLAP, .key = 30, .attack = 30});
    // Overlapping buffs both stay, in the order they were added. Only the stat pass chooses
    // between them: base 100 plus 30, where a sum of both would give 140.
    EXPECT_EQ(v->buffList, (std::vector<IBuff*>{a, b}));
    EXPECT_EQ(v->AllBuffStatApply().attack, 100 + 30)
        << "of two timed buffs of a kind only the strongest acts";
}

TEST_F(BattleUnitBuffsTest, RefusalChain) {
    BattleUnitCtr* wind = MakeUnit("Wind", UnitSide::NPC, 1000, 300, kWind);
    BattleUnitCtr* earth = MakeUnit("Earth", UnitSide::PLAYER, 1000, 300, kEarth);
    const TestBuffSpec poison{.define = BuffDefine::POISON, .type = BuffType::DEBUFF};

    // An earth caster stands at a disadvantage against wind: after its mismatch hit, wind resists its
    // debuffs. The resistance is the caster's disadvantage, not the target's.
    struct Resistance {
        // One row for each condition of the resistance: the caster has to be an opponent, stand at
        // a disadvantage and have just landed a mismatch hit. The last three rows each break one
        // of these and the debuff lands.
        const char* name;
        BattleUnitCtr* target;
        int casterAttribute;
        UnitSide casterSide;
        bool mismatch;
        bool refused;
    } resistances[] = {
        {"disadvantaged caster after a mismatch", wind, kEarth, UnitSide::PLAYER, true, true},
        {"without a mismatch", wind, kEarth, UnitSide::PLAYER, false, false},
        {"advantaged caster after a mismatch", earth, kWind, UnitSide::NPC, true, false},
        {"a disadvantaged ally", earth, kWater, UnitSide::PLAYER, true, false},
    };
    for (const Resistance& r : resistances) {
        SCOPED_TRACE(r.name);
        // A new caster for each row, made with the row's side and attribute.
        BattleUnitCtr* caster =
            MakeUnit(std::string("Caster ") + r.name, r.casterSide, 1000, 300, r.casterAttribute);
        // The flag sits on the target, where the hit leaves its result; setting it by hand stands
        // in for the hit.
        r.target->SkillDamageProp.isMismatch = r.mismatch;
        // A refused buff is still returned, so it can be asked whether it has ended.
        EXPECT_EQ(AddBuff(r.target, caster, poison)->IsEnded(), r.refused);
        // Taken back so that the mismatch of one row does not reach the next, which may use the
        // same target.
        r.target->SkillDamageProp.isMismatch = false;
    }

    // Debuff protection refuses every harmful buff and lets helpful ones through.
    BattleUnitCtr* guarded = MakeUnit("Guarded", UnitSide::PLAYER);
    AddBuff(guarded, guarded, {.define = BuffDefine::PROTECT_DEBUFF, .type = BuffType::BUFF});
    // The mismatch flag was never set on this unit, so the protection alone accounts for the
    // refusal.
    EXPECT_TRUE(AddBuff(guarded, wind, poison)->IsEnded());
    // A lowered state counts as harmful just like a debuff proper.
    EXPECT_TRUE(
        AddBuff(guarded, wind, {.define = BuffDefine::ATTACK_DOWN, .type = BuffType::STATE_DOWN})->IsEnded());
    EXPECT_FALSE(AddBuff(guarded, guarded, {.define = BuffDefine::SPEED_UP})->IsEnded());

    // A buff block refuses helpful buffs only.
    BattleUnitCtr* blocked = MakeUnit("Blocked", UnitSide::PLAYER);
    // The block is itself a debuff, cast by the opponent. It goes on first because it acts on
    // buffs that come after it.
    AddBuff(blocked, wind, {.define = BuffDefine::BUFF_BLOCK, .type = BuffType::DEBUFF});
    // Both helpful types are tried, BUFF here and STATE_UP below.
    EXPECT_TRUE(
        AddBuff(blocked, blocked, {.define = BuffDefine::ATTACK_UP, .type = BuffType::BUFF})->IsEnded());
    EXPECT_TRUE(
        AddBuff(blocked, blocked, {.define = BuffDefine::SPEED_UP, .type = BuffType::STATE_UP})->IsEnded());
    EXPECT_FALSE(AddBuff(blocked, wind, poison)->IsEnded());
}

TEST_F(BattleUnitBuffsTest, FlagsFollowTheBuffsOfTheirKind) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    struct {
        BuffDefine define;
        // A pointer to member lets one loop read a different flag for each kind.
        bool BattleUnitData::*flag;
    } kinds[] = {
        {BuffDefine::SLEEP, &BattleUnitData::is_sleep},
        {BuffDefine::SILENCE, &BattleUnitData::is_silence},
        {BuffDefine::PARALYSIS, &BattleUnitData::is_paralysis},
        {BuffDefine::BLEEDING, &BattleUnitData::is_bleeding},
        {BuffDefine::ENDURANCE, &BattleUnitData::is_endurance},
        {BuffDefine::OBLIVION, &BattleUnitData::is_oblivion},
        // These two used to go at the first removal, whatever remained.
        {BuffDefine::PROVOCATION, &BattleUnitData::is_provocation},
        {BuffDefine::SACRIFICE, &BattleUnitData::is_sacrifice},
        {BuffDefine::REFLECT_DAMAGE, &BattleUnitData::is_reflect_damage},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(std::string(BuffDefineName(k.define)));
        // Neither buff replaces the other, so the kind is carried twice and the flag has two
        // owners.
        TestBuff* one = AddBuff(u, e, {.define = k.define, .type = BuffType::DEBUFF});
        TestBuff* two = AddBuff(u, e, {.define = k.define, .type = BuffType::DEBUFF});
        EXPECT_TRUE(u->unit.*k.flag);
        // Removing a buff must not simply clear the flag: it falls only when no buff of the kind
        // is left.
        one->BuffDelete();
        EXPECT_TRUE(u->unit.*k.flag) << "another one remains";
        two->BuffDelete();
        EXPECT_FALSE(u->unit.*k.flag);
    }
    // Stun and freezing share one flag.
    TestBuff* stun = AddBuff(u, e, {.define = BuffDefine::STUN, .type = BuffType::DEBUFF});
    TestBuff* freeze = AddBuff(u, e, {.define = BuffDefine::FREEZING, .type = BuffType::DEBUFF});
    // The stun goes first, leaving the freezing alone to hold the shared flag up.
    stun->BuffDelete();
    EXPECT_TRUE(u->unit.is_stun);
    freeze->BuffDelete();
    EXPECT_FALSE(u->unit.is_stun);
}

TEST_F(BattleUnitBuffsTest, AStunReplacesAnOlderRenewStun) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    TestBuff* old =
        AddBuff(u, u, {.define = BuffDefine::STUN, .type = BuffType::DEBUFF, .overlap = BuffOverlap::RENEW});
    // The new stun is of the OVERLAP sort, so it is the RENEW of the older one that lets it be
    // replaced.
    TestBuff* fresh = AddBuff(
        u, u, {.define = BuffDefine::STUN, .type = BuffType::DEBUFF, .overlap = BuffOverlap::OVERLAP});
    EXPECT_TRUE(old->IsEnded());
    EXPECT_FALSE(fresh->IsEnded());
    // Ending the old stun must not take the flag away from the new one.
    EXPECT_TRUE(u->unit.is_stun);
}

// A new buff removes the older timed RENEW ones of its kind, except for the kinds that only set their
// flag: two sleeps from different skills both run.
TEST_F(BattleUnitBuffsTest, SameKindRemovalSparesTheFlagOnlyKinds) {
    // The second value says whether the older buff has to end when the newer arrives.
    const std::pair<BuffDefine, bool> kinds[] = {
        {BuffDefine::STUN, true},           {BuffDefine::FREEZING, true},   {BuffDefine::PROVOCATION, true},
        {BuffDefine::REFLECT_DAMAGE, true}, {BuffDefine::POISON, true},     {BuffDefine::SLEEP, false},
        {BuffDefine::PARALYSIS, false},     {BuffDefine::SILENCE, false},   {BuffDefine::BLEEDING, false},
        {BuffDefine::SACRIFICE, false},     {BuffDefine::ENDURANCE, false}, {BuffDefine::OBLIVION, false},
    };
    for (const auto& [define, replaced] : kinds) {
        SCOPED_TRACE(std::string(BuffDefineName(define)));
        // A unit of its own for each kind, so that buffs of earlier rows cannot interfere.
        BattleUnitCtr* u =
            MakeUnit(std::string("U ") + std::string(BuffDefineName(define)), UnitSide::PLAYER);
        TestBuff* old =
            AddBuff(u, u, {.define = define, .type = BuffType::DEBUFF, .overlap = BuffOverlap::RENEW});
        // The newer buff is an OVERLAP one in each row, so the kind is the only thing that varies.
        TestBuff* fresh =
            AddBuff(u, u, {.define = define, .type = BuffType::DEBUFF, .overlap = BuffOverlap::OVERLAP});
        EXPECT_EQ(old->IsEnded(), replaced);
        EXPECT_FALSE(fresh->IsEnded());
    }
}

// An unprovoked normal attack on the weakest opponent goes to the first opponent under a sacrifice.
TEST_F(BattleUnitBuffsTest, ASacrificeTakesTheNormalAttackMeantForTheWeakest) {
    // The hit points 100, 500 and 900 make the order of weakness plain; the cases change only
    // those of the second unit.
    BattleUnitCtr* weak = MakeUnit("Weak", UnitSide::NPC, 100);
    BattleUnitCtr* other = MakeUnit("Other", UnitSide::NPC, 500);
    BattleUnitCtr* guard = MakeUnit("Guard", UnitSide::NPC, 900);
    const std::vector<BattleUnitCtr*> opponents{weak, other, guard};
    // In the second case the other unit drops to 100 and ties with the weakest, so it is covered
    // too. In the last, the marks are given guard first, but the opponents' list has the other
    // unit before the guard, and the list's order decides.
    struct Case {
        const char* name;
        BattleUnitCtr* target;
        float otherHp;
        std::vector<BattleUnitCtr*> marked;
        BattleUnitCtr* struck;
    } cases[] = {
        {"the weakest is covered", weak, 500, {guard}, guard},
        {"one of two weakest is covered", other, 100, {guard}, guard},
        {"a stronger target is not", other, 500, {guard}, other},
        {"nobody under a sacrifice", weak, 500, {}, weak},
        {"the first marked in the list", weak, 500, {guard, other}, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The units are shared by the cases, so hit points and marks are set afresh before each
        // one.
        other->unit.hp = c.otherHp;
        for (BattleUnitCtr* u : opponents)
            u->unit.is_sacrifice = false;
        for (BattleUnitCtr* u : c.marked)
            u->unit.is_sacrifice = true;
        EXPECT_EQ(BattleUnitCtr::SacrificeStandIn(opponents, c.target), c.struck);
    }
}

TEST_F(BattleUnitBuffsTest, CancellationsTakeTheirCategoriesInListOrder) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    std::vector<TestBuff*> ups;
    for (int i = 0; i < 5; ++i)
        ups.push_back(AddBuff(u, u, {.define = BuffDefine::ATTACK_UP, .type = BuffType::BUFF}));
    TestBuff* passive = AddBuff(u, u, {.type = BuffType::BUFF, .time = BuffTimeKind::PASSIVE});
    TestBuff* down = AddBuff(u, u, {.define = BuffDefine::ATTACK_DOWN, .type = BuffType::STATE_DOWN});
    // The five attack buffs and the passive make 6, so passives are counted although they cannot
    // be cancelled. The lowered attack is counted on the other side.
    EXPECT_EQ(u->GetbuffCnt(), 6);
    EXPECT_EQ(u->GetDebuffCnt(), 1);

    // The result is the number actually cancelled, taken from the front of the list: the first two
    // go and the third stays.
    EXPECT_EQ(u->StatUpAndBuffCancellation(2), 2);
    EXPECT_TRUE(ups[0]->IsEnded());
    EXPECT_TRUE(ups[1]->IsEnded());
    EXPECT_FALSE(ups[2]->IsEnded());
    // Of the five, two are gone already, which leaves 3. The passive is skipped and not counted.
    EXPECT_EQ(u->StatUpAndBuffCancellation(0), 3) << "0 takes all of them";
    EXPECT_FALSE(passive->IsEnded()) << "a permanent effect is never cancelled";

    // One candidate is left for the three asked for, so the random draw has a single possible
    // outcome.
    EXPECT_EQ(u->DeleteRamdomOnDebuff(3), 1) << "fewer than asked when the candidates run out";
    EXPECT_TRUE(down->IsEnded());
    // The only harmful buff went in the line before, and a unit without one gives 0.
    EXPECT_EQ(u->DebuffCancellation(), 0);
}

TEST_F(BattleUnitBuffsTest, DeathDropsEveryBuff) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    TestBuff* timed = AddBuff(u, u, {});
    TestBuff* passive = AddBuff(u, u, {.time = BuffTimeKind::PASSIVE});
    bool told = false;
    // The flag records that the listener was called during the cleanup.
    u->OnUnitDeadForBuff = [&] { told = true; };
    u->OnDeathBuffCleanup();
    EXPECT_TRUE(told);
    EXPECT_TRUE(timed->IsEnded());
    EXPECT_FALSE(passive->IsEnded()) << "permanent effects leave the list undeleted";
    // An empty list does not mean that every buff has ended: the passive has left it without
    // ending.
    EXPECT_TRUE(u->buffList.empty());
}

TEST_F(BattleUnitBuffsTest, StatsApplyPassivesFirstThenTheStrongestOfEachTimedKind) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000, 300);
    EXPECT_EQ(u->AllBuffStatApply().defence, 300) << "no buffs: a copy";
    // Strong enough to push the defence below zero: 300 - 400 = -100, which the pass raises to 0.
    AddBuff(u, u, {.define = BuffDefine::DEFFENCE_DOWN, .key = 30, .defence = -400});
    AddBuff(u, u, {.define = BuffDefine::ATTACK_UP, .key = 7, .attack = 1});
    AddBuff(u, u,
            {.define = BuffDefine::DEFFENCE_DOWN, .key = 30, .defence = -1});  // equal key: the first acts
    AddBuff(u, u, {.define = BuffDefine::ATTACK_UP, .time = BuffTimeKind::PASSIVE, .key = 1, .attack = 2});
    AddBuff(u, u, {.define = BuffDefine::ATTACK_UP, .time = BuffTimeKind::PASSIVE, .key = 2, .attack = 4});
    // Adding buffs may have written to the journal too; from here on it holds only what the pass
    // does.
    journal_.clear();
    BattleUnitData a = u->AllBuffStatApply();
    // Both passives count although they are of one kind, and the timed buff comes on top: 100 + 2
    // + 4 + 1 = 107.
    EXPECT_EQ(a.attack, 100 + 2 + 4 + 1);
    EXPECT_EQ(a.defence, 0) << "clamped at 0";
    std::vector<std::string> stats;
    for (const auto& line : journal_)
        if (line.rfind("stat", 0) == 0)
            stats.push_back(line);
    // The passives come first although they were added last. The timed kinds follow in the order
    // they first appear in the list, so key 30 acts before key 7: strength decides within a kind,
    // not between kinds.
    EXPECT_EQ(stats, (std::vector<std::string>{"stat 1", "stat 2", "stat 30", "stat 7"}));
    EXPECT_EQ(u->unit.attack, 100) << "base stats are never changed";
    // The result is a value of its own: zeroing it leaves the next pass at 107.
    a.attack = 0;
    EXPECT_EQ(u->AllBuffStatApply().attack, 107);
}

// A unit carrying more effects than a pass keeps on the stack gets the same stats, in the same order.
TEST_F(BattleUnitBuffsTest, StatsOfAUnitWithManyEffectsFollowTheSameRules) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000, 300);
    std::vector<std::string> expected;
    // Thirty passives of one kind, each worth 1 attack, and each is expected to act, in list
    // order.
    for (int i = 0; i < 30; ++i) {
        AddBuff(
            u, u,
            {.define = BuffDefine::ATTACK_UP, .time = BuffTimeKind::PASSIVE, .key = 100 + i, .attack = 1});
        expected.push_back("stat " + std::to_string(100 + i));
    }
    // The keys rise from 0 to 29, so the strongest is the last one added and a pass that stopped
    // early would pick a weaker one. Its -29 is the only one to act.
    for (int i = 0; i < 30; ++i)
        AddBuff(u, u, {.define = BuffDefine::DEFFENCE_DOWN, .key = i, .defence = -static_cast<float>(i)});
    AddBuff(u, u, {.define = BuffDefine::ATTACK_UP, .key = 5, .attack = 10});
    // After the passives, one line for each timed kind, again in order of first appearance.
    expected.insert(expected.end(), {"stat 29", "stat 5"});
    // The second pass must repeat the first exactly, which shows that nothing is carried over
    // between them.
    for (int pass = 0; pass < 2; ++pass) {
        journal_.clear();
        const BattleUnitData stats = u->AllBuffStatApply();
        // 100 base, 30 from the passives and 10 from the timed buff make 140; the defence is 300 -
        // 29 = 271.
        EXPECT_EQ(stats.attack, 100 + 30 + 10);
        EXPECT_EQ(stats.defence, 300 - 29);
        std::vector<std::string> applied;
        for (const auto& line : journal_)
            if (line.rfind("stat", 0) == 0)
                applied.push_back(line);
        EXPECT_EQ(applied, expected);
    }
}

TEST_F(BattleUnitBuffsTest, AttackTriggersChainOverAttackerDefenderAndAllies) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC);
    // Builds a chain step that multiplies the value on one trigger and passes it through unchanged
    // on the others. Both settings are captured by value because the step outlives the call that
    // made it.
    auto times = [](BuffTriggerType when, float k) {
        return [when, k](BuffTriggerType t, float v) { return t == when ? v * k : v; };
    };
    AddBuff(a, a, {})->chain = times(BuffTriggerType::ATTACK_ON_ENEMY, 1.1f);
    // Unlike stats, triggers are not limited to the strongest buff of a kind: both of the
    // attacker's steps multiply.
    AddBuff(a, a, {})->chain = times(BuffTriggerType::ATTACK_ON_ENEMY, 1.1f);
    AddBuff(d, d, {})->chain = times(BuffTriggerType::DEFFENCE_ON_ENEMY, 0.5f);
    BattleUnitCtr* ally = MakeUnit("DAlly", UnitSide::NPC);
    AddBuff(ally, ally, {})->chain = times(BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY, 0.5f);
    BattleUnitCtr* fallen = MakeUnit("DFallen", UnitSide::NPC);
    AddBuff(fallen, fallen, {})->chain = times(BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY, 0.5f);
    fallen->unit.is_dead = true;  // the dead guard no one
    // 100 * 1.21 * 0.25 = 30.25: two steps of the attacker, one of the defender and one of its
    // living ally. Had the fallen unit counted, the value would be halved once more.
    EXPECT_FLOAT_EQ(d->OnAttackOnEnemyBuffTriger(100, a, d), 100 * 1.1f * 1.1f * 0.5f * 0.5f);

    // This step answers to any trigger and adds 5, so a ratio of 0.5 becomes 5.5 and is cut to 1.
    // The next one takes 100 away, which lands far below zero and is raised to 0.
    AddBuff(a, a, {})->chain = [](BuffTriggerType, float v) { return v + 5; };
    EXPECT_EQ(a->CheckEnchantRatioUp(nullptr, 0.5f), 1);
    AddBuff(a, a, {})->chain = [](BuffTriggerType, float v) { return v - 100; };
    EXPECT_EQ(a->CheckEnchantRatioUp(nullptr, 0.5f), 0);
}

TEST_F(BattleUnitBuffsTest, OnDamageWaitsForTheAttackersSkillToEnd) {
    BattleUnitCtr* a = MakeUnit("A", UnitSide::PLAYER);
    // Enough hit points that no hit here kills the unit; a death would drop the buff that is
    // listening.
    BattleUnitCtr* d = MakeUnit("D", UnitSide::NPC, 100000);
    AddBuff(d, d, {});
    // The journal line a test buff writes for this trigger; the number is the enum value, so it
    // follows any change to the enum.
    const std::string onDamage =
        "trigger " + std::to_string(static_cast<int>(BuffTriggerType::ON_DAMAGE)) + " self";
    auto told = [&] { return std::count(journal_.begin(), journal_.end(), onDamage); };

    journal_.clear();
    d->OnDamageForBuff(d, nullptr, BuffDefine::ESCORT, 10, true);
    EXPECT_EQ(told(), 0) << "buff damage raises no attack triggers";
    // Drops what the buff damage left behind, so that the skill hits below start from an empty
    // record.
    d->SkillDamageProp.Clear();

    // Stands for a skill still in progress: while this is false, the trigger of its hits is held
    // back.
    a->isSkillAttackEnd = false;
    for (int i = 0; i < 3; ++i)
        d->OnDamageForSkill(a, a->AllBuffStatApply(), 10, false, 0, false);
    // Several frames pass with the skill still open, so the delay is tied to its end and not to a
    // fixed number of frames.
    Step(5);
    EXPECT_EQ(told(), 0);
    a->isSkillAttackEnd = true;
    // The wait notices the change when frames run, not at the moment the flag is set.
    Step(2);
    EXPECT_EQ(told(), 1) << "once for all hits of the skill";

    journal_.clear();
    // Attacker and target are the same unit, and no frame passes before the check, so nothing is
    // waited for.
    d->OnDamageForSkill(d, d->AllBuffStatApply(), 10, false, 0, false);
    EXPECT_EQ(told(), 1) << "a self-inflicted hit raises it at once";
}

TEST_F(BattleUnitBuffsTest, QueuedKindLabelsAreShownOneByOne) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    // The message component is built and attached by hand, since the popups go through the unit's
    // statMessage.
    auto* messages = u->gameObject()->AddComponent<ShowStatMessage>();
    messages->Init(u->transform(), u);
    u->statMessage = messages;
    // The first label is shown directly and the second waits in the queue. The third kind has no
    // label and adds nothing.
    u->PopupBuffMessage(static_cast<int>(BuffDefine::ATTACK_UP));
    u->PopupBuffMessage(static_cast<int>(BuffDefine::POISON));
    u->PopupBuffMessage(static_cast<int>(BuffDefine::STUN));  // a kind without a label
    EXPECT_EQ(messages->messages.size(), 1u) << "the first label shows at once";
    // Long enough for the waiting label to get its turn.
    RunSeconds(1.2);
    EXPECT_TRUE(messages->pendingLabels.empty()) << "the queue drains";
    // The label can be looked up without a unit or a running message queue.
    EXPECT_EQ(ShowStatMessage::LabelOfKind(static_cast<int>(BuffDefine::ENEMY_DEFENCE_REDUCE), nullptr),
              "DEF▼");
}

TEST_F(BattleUnitBuffsTest, FloatingTextsAreToldAsFactsAndShownAsTold) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    auto* messages = u->gameObject()->AddComponent<ShowStatMessage>();
    messages->Init(u->transform(), u);
    u->statMessage = messages;
    std::vector<BattleFact> told;
    BattleEventManager* bus = BattleEventManager::Ins();
    // Takes the place of the presenter, notes the fact and passes it on, so the text still appears
    // as usual. It holds the local vector by reference and must not be called once the test has
    // ended.
    bus->presenter = [&told](const BattleFact& fact) {
        told.push_back(fact);
        BattleEventManager::Present(fact);
    };
    r_skill skill{};
    skill.skill_name = "Flame Wall";

    // Each row pairs a popup call with the kind of fact it has to raise and a piece of the text it
    // has to show.
    struct Case {
        const char* name;
        std::function<void()> pop;
        BattleFact::Kind kind;
        std::string shown;
    };
    const Case cases[] = {
        {"fixed text", [&] { u->PopupStatMessage(StatMessageType::DODGE); }, BattleFact::Kind::StatMessage,
         "DODGE"},
        {"text with a suffix", [&] { u->PopupStatMessage(StatMessageType::OUTRAGE, "X3"); },
         BattleFact::Kind::StatMessage, "X3"},
        {"skill name", [&] { u->PopupSkillNameMessage(skill); }, BattleFact::Kind::SkillName, "Flame Wall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        const size_t before = messages->messages.size();
        c.pop();
        // Exactly one fact for each call: a second would put the text on screen twice.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, c.kind);
        EXPECT_EQ(told[0].unit, u);
        // No frame passes between the call and this check. It also has to hold before the last
        // message is read below.
        ASSERT_EQ(messages->messages.size(), before + 1) << "shown in the same call";
        const std::string& text = messages->messages.back()->label->text();
        // A search and not a comparison, because the row may name only part of the label, as with
        // the suffix "X3".
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    }

    // Without the presentation the rules still tell, and nothing is shown.
    bus->presenter = nullptr;
    const size_t shown = messages->messages.size();
    // The call must get by without a presenter: no message is added, and the unit's own message
    // component is not used behind the presenter's back.
    u->PopupStatMessage(StatMessageType::DODGE);
    EXPECT_EQ(messages->messages.size(), shown);
}

}  // namespace
