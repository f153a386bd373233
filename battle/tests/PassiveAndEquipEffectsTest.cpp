// Permanent effects made by class name: stat passives and their conditions, team buffs, the equipment
// effects by attribute group and the grade table that names them, and the registration list.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/EquipGradeTable.h"
#include "battle/buffs/EquipGroupEffects.h"
#include "battle/buffs/EquipItemEffects.h"
#include "battle/buffs/EquipVariants.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/PassiveStats.h"
#include "battle/buffs/StatKinds.h"
#include "battle/data/BattleDataManager.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/UnitMechanicsFixture.h"
#include "engine/core/ClassRegistry.h"

namespace {

using bufftest::LevelValues;
using bufftest::MakeRows;
using bufftest::Rows;

// Effects are made from small rows built in the test, whose value fields decide the numbers
// expected. Attach goes through the unit's own set-up path, which picks the class by skill id,
// while Add names the class directly.
class PassiveAndEquipEffectsTest : public unittest::UnitMechanicsFixture {
  protected:
    // The classes must be registered before the first Attach, because permanent effects are looked
    // up by class name.
    void SetUp() override {
        UnitMechanicsFixture::SetUp();
        RegisterBuffClasses();
    }
    // The permanent effect of a skill id and kind on a unit, as its set-up attaches it.
    IBuff* Attach(BattleUnitCtr* u, int skillId, PassiveSkillKind kind, LevelValues v) {
        keep.push_back(MakeRows(skillId, bufftest::kPassive, v));
        // The size before tells whether anything was attached. Without it, an id that has no class
        // would hand back the unit's previous effect instead of null.
        const size_t before = u->buffList.size();
        u->AttachPassiveEffect(keep.back()->Skill(), 1, kind);
        return u->buffList.size() > before ? u->buffList.back() : nullptr;
    }
    template <class Kind>
    Kind* Add(BattleUnitCtr* target, BattleUnitCtr* caster, LevelValues v) {
        // The size is read before the push, so each row gets its own id within a test: 211000 for
        // the first, or 211001 when one Attach came earlier.
        keep.push_back(MakeRows(211000 + static_cast<int>(keep.size()), bufftest::kLimit, v));
        return target->BuffAdd<Kind>(caster, keep.back()->Skill(), keep.back()->Level());
    }
    // Holds the rows for the whole test. As the vector stores pointers, a growing vector moves no
    // row, and references to a row taken earlier stay valid.
    std::vector<std::unique_ptr<Rows>> keep;
};

// ---- stat passives -------------------------------------------------------------------------------

TEST_F(PassiveAndEquipEffectsTest, TemplatePassivesAndTheirReusesRaiseTheirStat) {
    // The pointer to member lets one loop check different stats. Attack, defence and max hp rise
    // by value1 percent, so 20 on an attack of 500 gives 100, and 10 on a defence of 300 gives 30.
    // Accuracy rises by plain points: 15 on 80 gives 15, where a percentage would give 12.
    struct Case {
        int id;
        int value1;
        float BattleUnitData::*stat;
        float delta;
        BuffDefine define;
    };
    // Base: max hp 1000, attack 500, defence 300, speed 100, accuracy 80.
    const Case cases[] = {
        {241001, 10, &BattleUnitData::max_hp, 100, BuffDefine::HP_UP},
        {241002, 20, &BattleUnitData::attack, 100, BuffDefine::ATTACK_UP},
        {241064, 20, &BattleUnitData::attack, 100, BuffDefine::ATTACK_UP},
        {241003, 10, &BattleUnitData::defence, 30, BuffDefine::DEFFENCE_UP},
        {241005, 15, &BattleUnitData::accuracy, 15, BuffDefine::ACCURACY_UP},
        {241073, 30, &BattleUnitData::speed, 30, BuffDefine::SPEED_UP},
        {241017, 10, &BattleUnitData::defence, 30, BuffDefine::ALL_DEFFENCE_UP},
        {241068, 10, &BattleUnitData::defence, 30, BuffDefine::ALL_DEFFENCE_UP},
    };
    for (const Case& c : cases) {
        // A new unit for each case, so that raises of the same stat do not add up.
        BattleUnitCtr* u = MakeUnit("U" + std::to_string(c.id), UnitSide::PLAYER, 1000);
        u->unit.attack = 500;
        u->unit.accuracy = 80;
        // Taken after the attack and accuracy are set and before the passive comes, so the
        // difference is the passive's alone.
        const BattleUnitData before = u->AllBuffStatApply();
        IBuff* p = Attach(u, c.id, PassiveSkillKind::NORMAL, {.value1 = c.value1, .value2 = 10});
        ASSERT_NE(p, nullptr) << c.id;
        EXPECT_EQ(p->GetBuffDefine(), c.define) << c.id;
        EXPECT_FLOAT_EQ(u->AllBuffStatApply().*c.stat - before.*c.stat, c.delta) << c.id;
    }
}

TEST_F(PassiveAndEquipEffectsTest, AMaxHpPassiveKeepsTheHpRatioAndOblivionSilencesPassives) {
    // Half of 1000 hp must still be half after the raise: max hp goes to 1100 and hp to 550.
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    u->unit.hp = 500;
    u->unit.hp_ratio = 0.5f;
    Attach(u, 241001, PassiveSkillKind::NORMAL, {.value1 = 10});
    BattleUnitData s = u->AllBuffStatApply();
    EXPECT_FLOAT_EQ(s.max_hp, 1100);
    EXPECT_FLOAT_EQ(s.hp, 550);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    // The passive stays attached under oblivion but adds nothing, so max hp reads 1000 again.
    Add<B_Oblivion>(u, e, {.value1 = 5});
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().max_hp, 1000);
}

// The conditions as a truth table: condition, hp ratio, area, whether the bonus applies.
TEST_F(PassiveAndEquipEffectsTest, PassiveConditionsTruthTable) {
    // With value1 at 50 the limit itself counts on both sides: at a ratio of 0.5 both 241019,
    // which wants at least that much, and 241020, which wants at most that much, apply. The area
    // passives are given full hp, so only the area decides for them.
    struct Case {
        int id;
        float hpRatio;
        AreaType area;
        bool applies;
    };
    using A = AreaType;
    const Case cases[] = {
        {241019, 0.6f, A::DAILY, true},         {241019, 0.5f, A::DAILY, true},
        {241019, 0.4f, A::DAILY, false},        {241020, 0.6f, A::DAILY, false},
        {241020, 0.5f, A::DAILY, true},         {241020, 0.4f, A::DAILY, true},
        {241074, 0.5f, A::DAILY, true},         {241074, 0.7f, A::DAILY, false},
        {241037, 1.0f, A::STORY_NORMAL, true},  {241037, 1.0f, A::STORY_VERY_HARD, true},
        {241037, 1.0f, A::DUNGEON, false},      {241038, 1.0f, A::DUNGEON, true},
        {241038, 1.0f, A::STORY_HARD, false},   {241039, 1.0f, A::HIDDEN_SPACE, true},
        {241039, 1.0f, A::DUNGEON, false},      {241076, 1.0f, A::HIDDEN_SPACE, true},
        {241076, 1.0f, A::DUNGEON, true},       {241076, 1.0f, A::DAILY, false},
        {241040, 1.0f, A::STORY_NORMAL, false}, {241040, 1.0f, A::DUNGEON, false},
    };
    for (const Case& c : cases) {
        // Emplacing replaces the area left by the previous case. Area and hp have to be in place
        // before the passive is attached, since reading the stats later does not test an hp
        // condition again.
        BattleDataManager::Ins()->battleArea.emplace();
        BattleDataManager::Ins()->battleArea->area_type = c.area;
        BattleUnitCtr* u = MakeUnit("U" + std::to_string(c.id), UnitSide::PLAYER, 1000);
        u->unit.attack = 500;
        u->unit.dodge = 10;
        u->unit.hp = 1000 * c.hpRatio;
        u->unit.hp_ratio = c.hpRatio;
        const float attack = u->AllBuffStatApply().attack, dodge = u->AllBuffStatApply().dodge;
        ASSERT_NE(Attach(u, c.id, PassiveSkillKind::NORMAL, {.value1 = 50, .value2 = 20}), nullptr) << c.id;
        const BattleUnitData s = u->AllBuffStatApply();
        // Attack or dodge may be the stat that moves, so a change in either counts as the bonus
        // applying. The table asks whether it applies, not how much it gives.
        const bool applied = s.attack != attack || s.dodge != dodge;
        EXPECT_EQ(applied, c.applies)
            << c.id << " at " << c.hpRatio << " in area " << static_cast<int>(c.area);
    }
}

// Passive 241020 wants 50% hp or less and gives value2 percent of attack, here 20% of 500. It
// starts at 60%, so unmet. The met state is stored and changes only in CheckPassiveState, which is
// why the order of the calls matters.
TEST_F(PassiveAndEquipEffectsTest, HpConditionsFlipOnlyAfterDamageAndShowTheirIconWhileMet) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    u->unit.attack = 500;
    u->unit.hp = 600;
    u->unit.hp_ratio = 0.6f;
    IBuff* p = Attach(u, 241020, PassiveSkillKind::NORMAL, {.value1 = 50, .value2 = 20});
    EXPECT_FALSE(p->GetPassiveIconShow());
    u->unit.hp = 500;
    u->unit.hp_ratio = 0.5f;
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 500);  // not until the state is checked
    // The call both updates the state and returns whether it changed. Here it turns from unmet to
    // met, and the icon and the attack follow.
    EXPECT_TRUE(p->CheckPassiveState());
    EXPECT_TRUE(p->GetPassiveIconShow());
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 600);
    // Only the ratio moves while hp stays at 500, which is enough because the condition reads the
    // ratio.
    u->unit.hp_ratio = 0.8f;  // a heal: the state stays until the next check
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 600);
    // The first check turns the bonus off and reports a change, and the second finds nothing new
    // and returns false.
    EXPECT_TRUE(p->CheckPassiveState());
    EXPECT_FALSE(p->CheckPassiveState());
    EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 500);
}

// value1 is the percentage of max hp and value2 and value3 belong to the two stats of the id. For
// 242570 that means 5% of 200 attack, giving 210, and 20% of 150 defence, giving 180. Half hp
// stays half, as with the max hp passive.
TEST_F(PassiveAndEquipEffectsTest, TeamBuffsRaiseMaxHpAndTwoStatsButAreNeverMadeFromEntries) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000, 150);
    u->unit.attack = 200;
    u->unit.hp = 500;
    u->unit.hp_ratio = 0.5f;
    IBuff* t = Attach(u, 242570, PassiveSkillKind::TEAM, {.value1 = 10, .value2 = 5, .value3 = 20});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetBuffDefine(), BuffDefine::TEAM_BUFF);
    const BattleUnitData s = u->AllBuffStatApply();
    EXPECT_FLOAT_EQ(s.max_hp, 1100);
    EXPECT_FLOAT_EQ(s.hp, 550);
    EXPECT_FLOAT_EQ(s.attack, 210);
    EXPECT_FLOAT_EQ(s.defence, 180);
    BattleUnitCtr* v = MakeUnit("V", UnitSide::PLAYER);
    // Another id raises another pair: here accuracy gains value2 and critical gains value3. A
    // value1 of 0 must leave max hp untouched.
    Attach(v, 242575, PassiveSkillKind::TEAM, {.value1 = 0, .value2 = 15, .value3 = 8});
    EXPECT_FLOAT_EQ(v->AllBuffStatApply().accuracy - v->unit.accuracy, 15);
    EXPECT_FLOAT_EQ(v->AllBuffStatApply().critical - v->unit.critical, 8);
    EXPECT_FLOAT_EQ(v->AllBuffStatApply().max_hp, v->unit.max_hp);
}

// ---- equipment effects by grade ------------------------------------------------------------------

TEST_F(PassiveAndEquipEffectsTest, TheGradeTableMapsSlotsToTheirFamilyDefineAndHandler) {
    // The message shows which handler an effect was given. Group effects carry the name of their
    // define, while item effects carry a class name.
    struct Case {
        int id;
        BuffDefine define;
        const char* message;
    };
    // The hundreds digit of the id is the grade and the last two digits are the slot. 242107 and
    // 242507 share slot 7 and so must give the same define, at grades 1 and 5.
    const Case cases[] = {
        {242101, BuffDefine::EQ_LIMIT_RESISTANCE_INFECTION, "EQ_LIMIT_RESISTANCE_INFECTION"},
        {242105, BuffDefine::EQ_LIMIT_RESISTANCE_DEFENCE, "EQ_LIMIT_RESISTANCE_DEFENCE"},
        {242107, BuffDefine::EQ_RESISTANCE_REPRESSION, "EQ_RESISTANCE_REPRESSION"},
        {242507, BuffDefine::EQ_RESISTANCE_REPRESSION, "EQ_RESISTANCE_REPRESSION"},
        {242315, BuffDefine::EQ_NATURAL_HEALING_DEFENSE, "EQ_NATURAL_HEALING_DEFENSE"},
        {242218, BuffDefine::EQ_EFFECT_DOWN_BIND, "EQ_EFFECT_DOWN_BIND"},
        {242119, BuffDefine::EQ_EFFECT_DOWN_ATTACK, "EQ_EFFECT_DOWN_ATTACK"},
        {242421, BuffDefine::EQ_ENCHANT_RATIO_UP_INFECTION, "EQ_ENCHANT_RATIO_UP_INFECTION"},
        {242133, BuffDefine::EQ_ADD_DAMAGE_BIND, "EQ_ADD_DAMAGE_BIND"},
        {242540, BuffDefine::EQ_BOOST_DEFFENCE, "EQ_BOOST_DEFFENCE"},
        {242144, BuffDefine::EQ_ABSORPTION_ATTACK, "EQ_ABSORPTION_ATTACK"},
        {242146, BuffDefine::EQ_OLD_POCKET_WATCH, "B_EQ_OldPocketWatch"},
        {242565, BuffDefine::EQ_OLD_BRONZE_SHIELD, "B_EQ_OldBronzeShield"},
        {242568, BuffDefine::EQ_GLADIATOR_TOKEN, "B_EQ_GladiatorToken"},
    };
    for (const Case& c : cases) {
        // One unit per id keeps each effect alone on its holder.
        BattleUnitCtr* u = MakeUnit("U" + std::to_string(c.id), UnitSide::PLAYER);
        IBuff* e = Attach(u, c.id, PassiveSkillKind::EQUIP, {.value1 = 1, .value2 = 1, .value3 = 100});
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(e->GetBuffDefine(), c.define) << c.id;
        EXPECT_EQ(e->GetBuffMessage(), c.message) << c.id;
        EXPECT_EQ(e->GetBuffType(), BuffType::BUFF) << c.id;
    }
    // Every id of the five grades and 68 slots has its class; the team buffs follow.
    for (int grade = 1; grade <= 5; ++grade)
        for (int slot = 1; slot <= 68; ++slot)
            EXPECT_TRUE(engine::ComponentRegistry::Global().Contains(
                equip_grade::ClassName(equip_grade::EffectId(grade, slot))))
                << grade << " " << slot;
    // Both ends are included, which makes eight team ids directly after the last equipment id,
    // 242568.
    for (int id = 242569; id <= 242576; ++id)
        EXPECT_TRUE(engine::ComponentRegistry::Global().Contains("B_Team_" + std::to_string(id))) << id;
}

// Each block has its own holder, so no equipment effect reaches into the next. Where it can, a
// block pairs an effect of the named group with one outside it, because a family that acted on
// everything would pass the first check alone.
TEST_F(PassiveAndEquipEffectsTest, EachGroupFamilyActsOnlyOnItsOwnGroup) {
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC);
    {  // effect down of the BIND group: a freezing is shortened, an attack down is not
        BattleUnitCtr* u = MakeUnit("Down", UnitSide::PLAYER);
        // A value1 of 50 halves the duration, so the freezing of 4 lasts 2 while the attack down
        // keeps its full 4.
        Attach(u, 242118, PassiveSkillKind::EQUIP, {.value1 = 50});
        IBuff* freezing = Add<B_Freezing>(u, e, {.buff1Turn = 4});
        IBuff* attackDown = Add<B_AttackDown>(u, e, {.value1 = 4, .buff2Value1 = 10});
        EXPECT_FLOAT_EQ(freezing->GetBuffDurationTime(), 2);
        EXPECT_FLOAT_EQ(attackDown->GetBuffDurationTime(), 4);
    }
    {  // limit resistance of the INFECTION group with 2 charges: the third poison stays
        BattleUnitCtr* u = MakeUnit("Limit", UnitSide::PLAYER);
        Attach(u, 242101, PassiveSkillKind::EQUIP, {.value1 = 2});
        for (int i = 0; i < 3; ++i)
            Add<B_Poison>(u, e, {.value2 = 0, .value3 = 3});
        // Each refused poison uses up one charge, so of the three only the last is found on the
        // unit.
        EXPECT_EQ(u->BuffsOf(BuffDefine::POISON).size(), 1u);
        Add<B_Stun>(u, e, {.value1 = 2});
        EXPECT_TRUE(u->HasBuff(BuffDefine::STUN));
    }
    {  // enchant ratio up of the REPRESSION group raises a stun's chance, not a poison's
        BattleUnitCtr* u = MakeUnit("Enchant", UnitSide::PLAYER);
        IBuff* up = Attach(u, 242122, PassiveSkillKind::EQUIP, {.value1 = 10});
        BattleUnitCtr* target = MakeUnit("Target", UnitSide::NPC);
        // The two effects are made only to be handed to the trigger, which tells from them which
        // group the chance belongs to.
        IBuff* stun = Add<B_Stun>(target, u, {.value1 = 3});
        IBuff* poison = Add<B_Poison>(target, u, {.value2 = 0, .value3 = 3});
        // The 10 is added as points of chance, 0.5 + 0.1 = 0.6. A relative raise would give 0.55.
        EXPECT_NEAR(up->BuffTrigger(BuffTriggerType::ENCHANT_RATIO_UP, stun, 0.5f), 0.6f, 1e-6);
        EXPECT_FLOAT_EQ(up->BuffTrigger(BuffTriggerType::ENCHANT_RATIO_UP, poison, 0.5f), 0.5f);
    }
    {  // add damage of the INFECTION group against a poisoned defender only
        BattleUnitCtr* u = MakeUnit("Add", UnitSide::PLAYER);
        IBuff* add = Attach(u, 242131, PassiveSkillKind::EQUIP, {.value1 = 20});
        BattleUnitCtr* poisoned = MakeUnit("Poisoned", UnitSide::NPC);
        BattleUnitCtr* stunned = MakeUnit("Stunned", UnitSide::NPC);
        Add<B_Poison>(poisoned, u, {.value2 = 0, .value3 = 3});
        Add<B_Stun>(stunned, u, {.value1 = 3});
        // The defender passed in decides. The poisoned one takes 1000 x 1.2 = 1200, the stunned
        // one the plain 1000.
        EXPECT_FLOAT_EQ(add->BuffTrigger(BuffTriggerType::ATTACK_ON_ENEMY, poisoned, 1000.0f), 1200);
        EXPECT_FLOAT_EQ(add->BuffTrigger(BuffTriggerType::ATTACK_ON_ENEMY, stunned, 1000.0f), 1000);
    }
    {  // boost of the ATTACK group while its holder carries an attack down
        BattleUnitCtr* u = MakeUnit("Boost", UnitSide::PLAYER);
        u->unit.attack = 500;
        Attach(u, 242139, PassiveSkillKind::EQUIP, {.value1 = 10});
        EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 500);
        // This attack down takes 0%, so the change from 500 to 550 is the boost's 10% alone.
        IBuff* down = Add<B_AttackDown>(u, e, {.value1 = 3, .buff2Value1 = 0});
        EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 550);
        // The boost must go as soon as the attack down does, without a trigger of its own.
        down->BuffDelete();
        EXPECT_FLOAT_EQ(u->AllBuffStatApply().attack, 500);
    }
}

// ---- item effects --------------------------------------------------------------------------------

TEST_F(PassiveAndEquipEffectsTest, TheCurseContractGivesBackItsMaxHpWhenItRunsOutAndWhenItsHolderDies) {
    // value1 is the duration in seconds and value2 the percentage of max hp taken away. The effect
    // changes the unit's own max_hp rather than the computed stats, so it has to put the amount
    // back itself.
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER, 1000);
    IBuff* curse = Attach(u, 242555, PassiveSkillKind::EQUIP, {.value1 = 20, .value2 = 50});
    curse->BuffTrigger(BuffTriggerType::WAVE_START, curse, 1);
    EXPECT_FLOAT_EQ(u->unit.max_hp, 500);
    EXPECT_FLOAT_EQ(u->unit.hp, 500);
    // Just past the 20 seconds, with a little room for the length of a step.
    RunSeconds(20.2);
    EXPECT_FLOAT_EQ(u->unit.max_hp, 1000);
    // The next wave starts the curse anew from the restored 1000, so the cut is again to 500. A
    // cut from an unrestored value would give 250.
    curse->BuffTrigger(BuffTriggerType::WAVE_START, curse, 2);
    EXPECT_FLOAT_EQ(u->unit.max_hp, 500);
    // Death comes long before the 20 seconds are over, so the max hp can only come back through
    // the check for a dead holder.
    u->unit.is_dead = true;
    Step(2);
    EXPECT_FLOAT_EQ(u->unit.max_hp, 1000);
}

// value2 is the chance in percent, so 100 and 0 take the luck out of the test. Successes are
// counted, and the evasion comes with the fifth.
TEST_F(PassiveAndEquipEffectsTest, TheRunningBackShoesRollAtTheirChanceAndGiveEvasionAtEveryFifthSuccess) {
    BattleUnitCtr* sure = MakeUnit("Sure", UnitSide::PLAYER);
    IBuff* shoes = Attach(sure, 242550, PassiveSkillKind::EQUIP, {.value1 = 15, .value2 = 100, .value3 = 8});
    for (int i = 0; i < 4; ++i)
        shoes->BuffTrigger(BuffTriggerType::ON_DAMAGE, shoes);
    EXPECT_FALSE(sure->HasBuff(BuffDefine::EVASION_UP));
    shoes->BuffTrigger(BuffTriggerType::ON_DAMAGE, shoes);
    EXPECT_TRUE(sure->HasBuff(BuffDefine::EVASION_UP));

    BattleUnitCtr* never = MakeUnit("Never", UnitSide::PLAYER);
    IBuff* dull = Attach(never, 242550, PassiveSkillKind::EQUIP, {.value1 = 15, .value2 = 0, .value3 = 8});
    // Ten tries would reach a fifth count twice if failed rolls were counted too.
    for (int i = 0; i < 10; ++i)
        dull->BuffTrigger(BuffTriggerType::ON_DAMAGE, dull);
    EXPECT_FALSE(never->HasBuff(BuffDefine::EVASION_UP));
}

TEST_F(PassiveAndEquipEffectsTest, TheDaggersFireDoesNotPileUpAndTheGrailsMarkDrainsByItsRatio) {
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    BattleUnitCtr* e = MakeUnit("E", UnitSide::NPC, 100000);
    keep.push_back(MakeRows(242564, bufftest::kPassive, {.value1 = 1, .value2 = 2, .value3 = 1}));
    // Refers to the row itself and not to the vector's slot, so the push of the grail's row
    // further down leaves it valid.
    const Rows& dagger = *keep.back();
    // The second and third pulses meet a fire that is already there, and still one fire must be
    // found.
    for (int pulse = 0; pulse < 3; ++pulse)
        e->BuffAdd<B_FireEQ_DaggerOfGod>(u, dagger.Skill(), dagger.Level());
    ASSERT_EQ(e->BuffsOf(BuffDefine::FIRE).size(), 1u);
    // It burns and runs out like a fire: value2 turns, counted twice a turn.
    IBuff* fire = e->BuffsOf(BuffDefine::FIRE)[0];
    // One effect step and one turn count, with time to run after each, end a fire whose value2 is
    // 2.
    fire->BuffEffectActive();
    RunSeconds(0.6);
    fire->BuffTurnCount();
    RunSeconds(0.6);
    EXPECT_FALSE(e->HasBuff(BuffDefine::FIRE));

    keep.push_back(MakeRows(242567, bufftest::kPassive, {.value1 = 10, .value2 = 5, .value3 = 1}));
    const Rows& grail = *keep.back();
    BattleUnitCtr* g = MakeUnit("G", UnitSide::PLAYER, 1000);
    BattleUnitCtr* f = MakeUnit("F", UnitSide::NPC, 100000);
    IBuff* mark = f->BuffAdd<B_VampireMarkEQ_HolyGrailOfBlood>(g, grail.Skill(), grail.Level());
    ASSERT_NE(mark, nullptr);
    BattleUnitCtr* attacker = MakeUnit("A", UnitSide::PLAYER, 1000);
    // The attacker starts well below full so that the drained hp has room to show.
    attacker->unit.hp = 100;
    attacker->unit.hp_ratio = 0.1f;
    // With value1 at 10, a hit of 1000 gives its attacker 100 hp, from 100 to 200.
    mark->BuffTrigger(attacker, 1000.0f);
    Step(2);
    EXPECT_FLOAT_EQ(attacker->unit.hp, 200);
}

// The attack-ups an item adds run out and replace each other whatever the item's row says; only the
// wing boots' keeps the row's time kind.
TEST_F(PassiveAndEquipEffectsTest, AnItemsAttackUpIsTimedAndRenewedUnlessItIsTheWingBoots) {
    // The class is a template argument and cannot be stored in a table, so each row carries a
    // function that adds its own kind. leftAfterTwo is 1 when the second replaces the first and 2
    // when both stay.
    struct Case {
        const char* name;
        std::function<IBuff*(BattleUnitCtr*, BattleUnitCtr*, const Rows&)> add;
        BuffTimeKind time;
        size_t leftAfterTwo;
        float duration;
    };
    const Case cases[] = {
        {"flag",
         [](BattleUnitCtr* t, BattleUnitCtr* c, const Rows& r) -> IBuff* {
             return t->BuffAdd<B_AttackUpEQ_FlagOfSaintess>(c, r.Skill(), r.Level());
         },
         BuffTimeKind::LIMIT, 1, 3},
        {"cloak",
         [](BattleUnitCtr* t, BattleUnitCtr* c, const Rows& r) -> IBuff* {
             return t->BuffAdd<B_AttackUpEQ_WarriorsClock>(c, r.Skill(), r.Level());
         },
         BuffTimeKind::LIMIT, 1, 3},
        {"wing boots",
         [](BattleUnitCtr* t, BattleUnitCtr* c, const Rows& r) -> IBuff* {
             return t->BuffAdd<B_AttackUpEQ_WingBoots>(c, r.Skill(), r.Level());
         },
         BuffTimeKind::PASSIVE, 2, 10},
    };
    // value1 and value3 differ so that the duration shows which one was read: the timed kinds last
    // value3, that is 3, while the wing boots' duration equals value1, 10.
    keep.push_back(MakeRows(242560, bufftest::kPassive, {.value1 = 10, .value2 = 20, .value3 = 3}));
    const Rows& item = *keep.back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleUnitCtr* u = MakeUnit(std::string("U ") + c.name, UnitSide::PLAYER);
        IBuff* first = c.add(u, u, item);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetBuffTime(), c.time);
        EXPECT_FLOAT_EQ(first->GetBuffDurationTime(), c.duration);
        // The same item adds its effect a second time, which separates renewing from piling up.
        c.add(u, u, item);
        EXPECT_EQ(u->BuffsOf(BuffDefine::ATTACK_UP).size(), c.leftAfterTwo);
    }
}

// The passive debuff protection keeps out only sleep, stun and panic.
TEST_F(PassiveAndEquipEffectsTest, ThePassiveProtectionRefusesOnlySleepStunAndPanic) {
    // Each pair holds an effect and whether it must be refused. Poison is a debuff like the first
    // three, so the define decides and not the type.
    const std::pair<unittest::TestBuffSpec, bool> offered[] = {
        {{.define = BuffDefine::SLEEP, .type = BuffType::DEBUFF}, true},
        {{.define = BuffDefine::STUN, .type = BuffType::DEBUFF}, true},
        {{.define = BuffDefine::PANIC, .type = BuffType::DEBUFF}, true},
        {{.define = BuffDefine::POISON, .type = BuffType::DEBUFF}, false},
        {{.define = BuffDefine::ATTACK_DOWN, .type = BuffType::STATE_DOWN}, false},
    };
    BattleUnitCtr* enemy = MakeUnit("Enemy", UnitSide::NPC);
    for (const auto& [spec, refused] : offered) {
        SCOPED_TRACE(std::string(BuffDefineName(spec.define)));
        BattleUnitCtr* u =
            MakeUnit(std::string("U ") + std::string(BuffDefineName(spec.define)), UnitSide::PLAYER);
        ASSERT_NE(Attach(u, 281118, PassiveSkillKind::NORMAL, {.value1 = 1}), nullptr);
        // Checked first, since the rows that expect no refusal would also pass on a unit without
        // the protection.
        ASSERT_TRUE(u->HasBuff(BuffDefine::PROTECT_DEBUFF));
        // A refused effect is still returned, but already ended, so the test looks at IsEnded
        // instead of comparing with null.
        EXPECT_EQ(AddBuff(u, enemy, spec)->IsEnded(), refused);
    }
}

// ---- registration --------------------------------------------------------------------------------

TEST_F(PassiveAndEquipEffectsTest, EveryKindVariantIsMadeByItsNameAndCopiedToAnotherUnit) {
    // One row serves all thirteen names, because only the making and copying by name is tested
    // here.
    keep.push_back(
        MakeRows(242560, bufftest::kPassive, {.value1 = 10, .value2 = 20, .value3 = 3, .value4 = 4}));
    const Rows& item = *keep.back();
    BattleUnitCtr* holder = MakeUnit("Holder", UnitSide::PLAYER);
    for (const char* name :
         {"B_SpeedUpEQ_BraceletSylphid", "B_SpeedUpEQ_MermaidTear", "B_ProtectStatDownEQ_CharmOfGod",
          "B_StunEQ_EyeOfMedusa", "B_StunEQ_RoarInBottle", "B_StunEQ_Gleipnir",
          "B_VampireMarkEQ_HolyGrailOfBlood", "B_FireEQ_DaggerOfGod", "B_DeffenceDownEQ_FlagOfSaintess",
          "B_AttackUpEQ_FlagOfSaintess", "B_AttackUpEQ_WarriorsClock", "B_AttackUpEQ_WingBoots",
          "B_EvasionUpEQ_RunningBackShoes"}) {
        SCOPED_TRACE(name);
        const std::string className = name;
        // Adding by name returns a general component, so the cast is what gives the effect type.
        // It yields null when the name belongs to a class that is no effect.
        auto byName = [className](engine::GameObject* go) -> BuffBG* {
            return dynamic_cast<BuffBG*>(go->AddComponent(className));
        };
        BattleUnitCtr* u = MakeUnit("U " + className, UnitSide::NPC);
        IBuff* made = u->BuffAdd(holder, byName, item.Skill(), item.Level(), nullptr);
        ASSERT_NE(made, nullptr);
        // The variant's full name must come back, as a variant made as its plain base kind would
        // share the define and pass a check of that alone.
        EXPECT_EQ(BattleUnitCtr::BuffClassName(made), className);
        BattleUnitCtr* v = MakeUnit("V " + className, UnitSide::NPC);
        IBuff* copy = v->BuffCopy(made);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(BattleUnitCtr::BuffClassName(copy), className);
        EXPECT_EQ(copy->GetBuffDefine(), made->GetBuffDefine());
        // The copy keeps the original caster. Neither the unit it was copied from nor its new
        // carrier takes that place.
        EXPECT_EQ(copy->GetSkillUseUnitCtr(), holder);
        EXPECT_TRUE(Holds(v, copy));
    }
}

TEST_F(PassiveAndEquipEffectsTest, TheRegistrationListHoldsEveryKindPassiveAndEquipmentName) {
    const auto& names = BuffClassNames();
    const std::set<std::string> all(names.begin(), names.end());
    // The set drops repeated names, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(all.size(), names.size());
    for (const char* name : {"B_Poison", "B_Stun", "B_Barrier", "B_AttackUp", "B_DeepWound", "B_TimeBome",
                             "B_Passive_241001", "B_Passive_241080", "B_Team_242576", "B_EQ_242101",
                             "B_EQ_242568", "B_EQ_OldPocketWatch", "B_EQ_GLeipnir", "_Temp"}) {
        // Both places are asked, since a name in the list need not have reached the registry.
        EXPECT_TRUE(all.count(name)) << name;
        EXPECT_TRUE(engine::ComponentRegistry::Global().Contains(name)) << name;
    }
    EXPECT_FALSE(engine::ComponentRegistry::Global().Contains("B_Passive_999999"));
    BattleUnitCtr* u = MakeUnit("U", UnitSide::PLAYER);
    // An id without a class adds nothing to the unit, which Attach reports as null.
    EXPECT_EQ(Attach(u, 999999, PassiveSkillKind::NORMAL, {.value1 = 1}), nullptr);
}

}  // namespace
