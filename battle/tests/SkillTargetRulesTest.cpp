/*
 * Checks which units SkillInfoBG picks for a skill, and in what order, on one fixed field of
 * living, dead, stealthed and weakened units. A caster and a rule go through GetTargetUnitList, or
 * a range through GetTargetRangeList, and the result is compared as a comma-separated string of
 * names, so order counts as well as membership. Rules with a fixed answer are listed in tables,
 * while random ones are checked for size, distinctness and pool. Set-up rebuilds the field for
 * each test, so the tests that change ratios, marks or attributes build on their own earlier steps
 * only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/skills/SkillInfoBG.h"
#include "battle/tests/SkillFieldFixture.h"

namespace {

using battletest::SkillFieldFixture;
using Rule = SkillInfoBG::SkillTargetRange;
using Range = SkillInfoBG::SkillRangeKind;

// Both sides of one field. Players: P1 front, P2 front and dead, P3 at the back carrying a stat-down,
// P4 at the sixth place escorting. Enemies: E1 front and provoking, E2 front and stealthed, E3 a boss at
// the back, E4 dead at the back, E5 at the sixth place, the strongest and the weakest.
class SkillTargetRulesTest : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        P1 = Unit("P1", UnitSide::PLAYER, {.position = 0, .attack = 100, .defence = 50, .turnPoint = 10});
        // The dead P2 has more attack than any living player and a ratio of zero, so it would lead
        // the strongest and lowest-hp rules if the dead were counted. E4 plays the same part among
        // the enemies.
        P2 = Unit("P2", UnitSide::PLAYER, {.position = 1, .hpRatio = 0, .attack = 900, .dead = true});
        P3 = Unit("P3", UnitSide::PLAYER, {.position = 2, .hpRatio = 0.5f, .attack = 300, .turnPoint = 30});
        // Positions count from 0, so 5 is the sixth place. It belongs to neither numbered line,
        // yet the rules that split the field into front and not front group it with the back.
        P4 = Unit("P4", UnitSide::PLAYER, {.position = 5, .hpRatio = 0.3f, .attack = 200, .turnPoint = 20});
        E1 = Unit("E1", UnitSide::NPC,
                  {.position = 0,
                   .hpRatio = 0.8f,
                   .attack = 150,
                   .defence = 40,
                   .magicDefence = 70,
                   .dodge = 20,
                   .maxHp = 1000});
        E2 = Unit("E2", UnitSide::NPC,
                  {.position = 1,
                   .hpRatio = 0.6f,
                   .attack = 250,
                   .defence = 90,
                   .magicDefence = 10,
                   .dodge = 5,
                   .maxHp = 2000});
        E3 = Unit("E3", UnitSide::BOSS,
                  {.position = 2,
                   .hpRatio = 0.9f,
                   .attack = 400,
                   .defence = 60,
                   .magicDefence = 30,
                   .dodge = 30,
                   .maxHp = 5000});
        E4 = Unit("E4", UnitSide::NPC, {.position = 3, .hpRatio = 0, .attack = 999, .dead = true});
        // E5 has the highest attack of the living enemies and the lowest hp ratio, defence and
        // maximum hp, so it leads many of the expected lists. Changing one of its numbers shifts
        // several table rows at once.
        E5 = Unit("E5", UnitSide::NPC,
                  {.position = 5,
                   .hpRatio = 0.2f,
                   .attack = 500,
                   .defence = 20,
                   .magicDefence = 50,
                   .dodge = 25,
                   .maxHp = 800});
        // P3's mark is a stat-down and not a debuff, which is why the debuff rule finds no carrier
        // and falls back to any ally.
        Mark(P3, BuffDefine::ATTACK_DOWN, BuffType::STATE_DOWN);
        Mark(P4, BuffDefine::ESCORT, BuffType::BUFF);
        Mark(E1, BuffDefine::PROVOCATION, BuffType::BUFF);
        Mark(E2, BuffDefine::STEALTH, BuffType::BUFF);
    }
    // Many rules have a fixed size and take no notice of n, so it defaults to 0. For those that do
    // use it, 0 can mean an empty result, as with RANDOM_ENEMY_UNIT.
    std::string Rule_(BattleUnitCtr* caster, Rule rule, int n = 0) {
        return Names(SkillInfoBG::GetTargetUnitList(caster, rule, n));
    }

    BattleUnitCtr *P1, *P2, *P3, *P4, *E1, *E2, *E3, *E4, *E5;
};

TEST_F(SkillTargetRulesTest, FixedRulesOverBothSides) {
    struct Case {
        const char* caster;
        Rule rule;
        int n;
        const char* expected;
    };
    // Without attributes or enemy stat-downs, the enemy picks follow the hp ratio upwards: E5 0.2,
    // E2 0.6, E1 0.8, E3 0.9. THREE_ENEMY_UNIT thus gives E5,E2,E1, while TWO_ENEMY_UNIT skips the
    // stealthed E2 and gives E5,E1. RANDOM_ENEMY_UNIT has a fixed order here too. HP_LOWEST_ALLY_2
    // leaves out its caster: P3 at 0.5 gets P4 and P1, not itself. The last two rows use numbers
    // that name no rule and expect an empty list.
    const Case cases[] = {
        {"P1", Rule::ALL_ENEMY_UNIT, 0, "E1,E2,E3,E5"},  // stealth and provocation do not matter
        {"P1", Rule::ALL_ALLY_UNIT, 0, "P1,P3,P4"},
        {"E1", Rule::ALL_ALLY_UNIT, 0, "E1,E2,E3,E5"},  // an NPC's allies include the boss
        {"E1", Rule::ALL_ENEMY_UNIT, 0, "P1,P3,P4"},
        {"P1", Rule::ATTACK_HIGHEST_ALLY, 2, "P3,P4"},
        {"P1", Rule::ATTACK_HIGHEST_ENEMY, 2, "E5,E3"},
        {"P1", Rule::ATTACK_HIGHEST_LINE_ENEMY, 0, "E3"},  // the strongest stands sixth: not in 3..5
        {"P1", Rule::ONE_ENEMY_UNIT, 0, "E5"},
        {"E1", Rule::ONE_ENEMY_UNIT, 0, "P4"},
        {"P1", Rule::ONE_ENEMY_UNIT_UPPERDODGE, 0, "E3,E5,E1,E2"},
        {"P1", Rule::MYSELF, 0, "P1"},
        {"P1", Rule::LINE1_ALLY_UNIT, 0, "P1"},
        {"P1", Rule::LINE2_ALLY_UNIT, 0, "P3"},          // the sixth place is not the back line
        {"P1", Rule::TWO_ENEMY_UNIT, 0, "E5,E1"},        // the stealthed E2 is not targetable
        {"P1", Rule::RANDOM_ENEMY_UNIT, 3, "E5,E2,E1"},  // but it is among all enemies
        {"P1", Rule::RANDOM_ENEMY_UNIT, 0, ""},
        {"P1", Rule::TOP_DODGE_ENEMY, 0, "E3"},
        {"P1", Rule::HP_LOWEST_ALLY, 0, "P4"},  // n 0 still yields one
        {"P1", Rule::HP_LOWEST_ALLY_2, 1, "P4"},
        {"P3", Rule::HP_LOWEST_ALLY_2, 2, "P4,P1"},
        {"P1", Rule::HP_LOWEST_ALLY_LINE, 0, "P3,P4"},  // its decider stands sixth: every place not in front
        {"P1", Rule::MY_LINE, 0, "P1"},
        {"P4", Rule::MY_LINE, 0, "P3,P4"},
        {"P1", Rule::LINE1_ENEMY_UNIT, 0, "E1,E2"},
        {"P1", Rule::TWO_ALLY_UNIT_LOW_TURN_POINT, 0, "P1,P4"},
        {"P1", Rule::TOP_DEFFENCE_ENEMY, 0, "E2"},
        {"P1", Rule::TOP_DEFFENCE_ENEMY_LINE, 0, "E2,E1"},  // in defence order
        {"P1", Rule::LINE2_ENEMY_UNIT, 0, "E3"},
        {"P1", Rule::THREE_ENEMY_UNIT, 0, "E5,E2,E1"},
        {"P1", Rule::DEFFENCE_LOWEST_ENEMY, 2, "E5,E1"},
        {"P1", Rule::MAGIC_DEFFENCE_LOWEST_ENEMY, 2, "E3,E5"},  // targetable only: E2 has the lowest
        {"P1", Rule::MAGIC_DEFFENCE_LOWEST_ENEMY_LINE, 0, "E1,E2"},
        {"P1", Rule::THREE_ALLY_UNIT_ATTACK_HIGH_ORDER, 0, "P3,P4,P1"},
        {"P1", Rule::THREE_ALLY_UNIT, 0, "P3,P4,P1"},
        {"P1", Rule::HP_LOWEST_ENEMY, 2, "E5,E2"},
        {"P1", Rule::HP_HIGHEST_ENEMY, 1, "E3"},
        {"P1", Rule::HP_HIGHEST_ENEMY, 0, ""},
        {"P1", Rule::MAX_HP_HIGHEST_ENEMY, 1, "E3"},
        {"P1", Rule::ALL_ENEMY_UNIT_AND_ATTACK_HIGH_ALLY, 0, "E1,E2,E3,E5,P3"},
        {"P1", Rule::ALL_ALLY_UNIT_EXCEPT_ME, 0, "P3,P4"},
        {"P1", Rule::ALL_UNIT, 0, "P1,P3,P4,E1,E2,E3,E5"},
        {"P1", Rule::ONE_ALLY_UNIT_STAT_DOWN, 0, "P3"},  // the one carrier
        {"P1", static_cast<Rule>(42), 0, ""},
        {"P1", static_cast<Rule>(-1), 0, ""},
    };
    // The table holds names because the units exist only once set-up has run. An unknown name
    // yields a null caster, so a new row must use one of these nine.
    auto byName = [&](const std::string& name) {
        for (BattleUnitCtr* u : {P1, P2, P3, P4, E1, E2, E3, E4, E5})
            if (u->gameObject()->name() == name)
                return u;
        return static_cast<BattleUnitCtr*>(nullptr);
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rule_(byName(c.caster), c.rule, c.n), c.expected)
            << c.caster << " rule " << static_cast<int>(c.rule) << " n " << c.n;
}

TEST_F(SkillTargetRulesTest, DrawnRulesStayWithinTheirPool) {
    struct Case {
        Rule rule;
        int n;
        size_t size;
        std::set<std::string> pool;
    };
    // The dead P2 is in the pool of the with-dead rule alone. RANDOM_UNIT draws three of six from
    // both sides, including the stealthed E2 but not the caster P1.
    const Case cases[] = {
        {Rule::ONE_ALLY_UNIT, 0, 1, {"P1", "P3", "P4"}},
        {Rule::ONE_ALLY_UNIT_WITH_DEAD, 0, 1, {"P1", "P2", "P3", "P4"}},
        {Rule::ONE_ALLY_UNIT_DEBUFF, 0, 1, {"P1", "P3", "P4"}},  // no carrier: any ally
        {Rule::TWO_ALLY_UNIT, 0, 2, {"P1", "P3", "P4"}},
        {Rule::ONE_ALLY_UNIT_EXCEPT_ME, 0, 1, {"P3", "P4"}},
        {Rule::RANDOM_UNIT, 3, 3, {"P3", "P4", "E1", "E2", "E3", "E5"}},
    };
    std::set<std::string> seen;
    // One round could pass by luck, so the draws are repeated. If P2 is one of four equally likely
    // picks, missing it 40 times running has a chance of about 1 in 100,000.
    for (int round = 0; round < 40; ++round) {
        for (const Case& c : cases) {
            auto result = SkillInfoBG::GetTargetUnitList(P1, c.rule, c.n);
            ASSERT_EQ(result.size(), c.size) << static_cast<int>(c.rule);
            // The set drops repeats, so equal sizes mean that no unit was drawn twice for one
            // skill.
            std::set<BattleUnitCtr*> distinct(result.begin(), result.end());
            EXPECT_EQ(distinct.size(), result.size()) << static_cast<int>(c.rule);
            for (BattleUnitCtr* u : result) {
                EXPECT_TRUE(c.pool.count(u->gameObject()->name()))
                    << static_cast<int>(c.rule) << " drew " << u->gameObject()->name();
                if (c.rule == Rule::ONE_ALLY_UNIT_WITH_DEAD)
                    seen.insert(u->gameObject()->name());
            }
        }
        // One stat-down carrier: it comes first, then one other ally.
        auto two = SkillInfoBG::GetTargetUnitList(P1, Rule::TWO_ALLY_UNIT_STAT_DOWN, 0);
        // Stops here on a wrong size, since the next two checks index both elements.
        ASSERT_EQ(two.size(), 2u);
        EXPECT_EQ(two[0], P3);
        EXPECT_TRUE(two[1] == P1 || two[1] == P4);
    }
    EXPECT_TRUE(seen.count("P2")) << "the dead ally is drawn too";
}

TEST_F(SkillTargetRulesTest, ADrawFromNoAllyGivesNoTarget) {
    // Every player dead: a dead caster's one-ally draws have nothing to draw from.
    for (BattleUnitCtr* u : {P1, P3, P4})
        u->unit.is_dead = true;
    // P2 is dead from set-up, so with the other three no living player remains. Passing n as 1
    // asks for a target, so an empty answer comes from the empty pool and not from a count of
    // zero.
    for (Rule rule : {Rule::ONE_ALLY_UNIT, Rule::ONE_ALLY_UNIT_STAT_DOWN, Rule::ONE_ALLY_UNIT_DEBUFF,
                      Rule::ONE_ALLY_UNIT_EXCEPT_ME, Rule::HP_LOWEST_ALLY, Rule::TWO_ALLY_UNIT_STAT_DOWN})
        EXPECT_EQ(Rule_(P1, rule, 1), "") << static_cast<int>(rule);
    // With the dead the draw still finds someone.
    EXPECT_EQ(SkillInfoBG::GetTargetUnitList(P1, Rule::ONE_ALLY_UNIT_WITH_DEAD, 0).size(), 1u);
}

TEST_F(SkillTargetRulesTest, StealthOnlyHidesWhileSomeoneIsVisible) {
    // E2 is stealthed from set-up, so these two marks leave E5 as the one visible enemy. Marking
    // E5 as well leaves nobody visible, and stealth then stops hiding anyone.
    Mark(E1, BuffDefine::STEALTH);
    Mark(E3, BuffDefine::STEALTH);
    EXPECT_EQ(Rule_(P1, Rule::ONE_ENEMY_UNIT), "E5");
    Mark(E5, BuffDefine::STEALTH);
    EXPECT_EQ(Rule_(P1, Rule::ONE_ENEMY_UNIT), "E5") << "all stealthed: all of them are targetable again";
    // The range list follows the same stealth rule: it leaves out E2 on the usual field, but
    // returns all four living enemies here. E4 stays out because it is dead.
    EXPECT_EQ(Names(SkillInfoBG::GetTargetRangeList(P1, Range::ALL_ENEMY_UNIT)), "E1,E2,E3,E5");
}

TEST_F(SkillTargetRulesTest, PriorityPutsTheNearlyDeadThenTheWeakenedFirst) {
    // P1 and E4 share one row from here on, so the attribute written next reaches both. E4 is dead
    // and does not appear in these results.
    P1->r_unit = E4->r_unit;  // borrow a row to give the caster an attribute
    const_cast<r_unit*>(P1->r_unit)->attribute = UnitAttribute::EARTH;
    const_cast<r_unit*>(E1->r_unit)->attribute = UnitAttribute::WATER;  // the caster wins
    const_cast<r_unit*>(E3->r_unit)->attribute = UnitAttribute::WIND;   // the caster loses
    // By hp ratio alone the answer was E5,E2,E1. The winning attribute lifts E1 to the front, and
    // the others follow by ratio.
    EXPECT_EQ(Rule_(P1, Rule::THREE_ENEMY_UNIT), "E1,E5,E2") << "attribute first";

    Mark(E3, BuffDefine::DEFFENCE_DOWN, BuffType::STATE_DOWN);
    EXPECT_EQ(Rule_(P1, Rule::THREE_ENEMY_UNIT), "E1,E5,E2")
        << "a carrier the caster loses to does not count";
    // Once E5 carries a stat-down too, E3's mark counts as well, although the caster loses to it.
    // Both carriers now stand ahead of E1 with its winning attribute.
    Mark(E5, BuffDefine::DEFFENCE_DOWN, BuffType::STATE_DOWN);
    EXPECT_EQ(Rule_(P1, Rule::THREE_ENEMY_UNIT), "E5,E3,E1") << "carriers first, whatever their attribute";

    // Both ratios fall under the nearly-dead limit, so 0.03 comes before 0.04 and neither
    // attribute nor stat-down changes that.
    E3->unit.hp_ratio = 0.03f;
    E1->unit.hp_ratio = 0.04f;
    EXPECT_EQ(Rule_(P1, Rule::THREE_ENEMY_UNIT), "E3,E1,E5") << "the nearly dead first, by hp ratio";
    E1->unit.hp_ratio = 0.03f;
    // E1's original defence of 40 would put it first, as would its winning attribute. At 70
    // against 60 it falls behind, so E3 can lead only through the defence comparison.
    E1->unit.defence = 70;  // above E3's 60
    EXPECT_EQ(Rule_(P1, Rule::TWO_ENEMY_UNIT), "E3,E1") << "equal ratio: the lower defence first";

    // The nearly dead are those at an hp ratio of 0.05 or less.
    E3->unit.hp_ratio = 0.9f;
    // At 0.05 E1 is nearly dead and leads; the rest then follow by ratio, E5 at 0.2 and E2 at 0.6,
    // and the stat-down on E3 at 0.9 does not lift it. At 0.0501 nobody is nearly dead, so the
    // carriers E5 and E3 come first again and E1 is third.
    const std::pair<float, const char*> boundary[] = {{0.05f, "E1,E5,E2"}, {0.0501f, "E5,E3,E1"}};
    for (const auto& [ratio, expected] : boundary) {
        E1->unit.hp_ratio = ratio;
        EXPECT_EQ(Rule_(P1, Rule::THREE_ENEMY_UNIT), expected) << ratio;
    }
}

TEST_F(SkillTargetRulesTest, RangeLists) {
    struct Case {
        const char* caster;
        Range range;
        const char* expected;
    };
    // The enemy range holds only targetable units, so the stealthed E2 is absent, unlike in the
    // rule of the same name. ALL_UNIT does include it. For E5, the allies with the dead take in
    // the boss E3 and the dead E4. The value 6 names no range and gives an empty list.
    const Case cases[] = {
        {"P1", Range::ALL_ENEMY_UNIT, "E1,E3,E5"},
        {"P1", Range::ALL_ALLY_UNIT, "P1,P3,P4"},
        {"P1", Range::ALL_ALLY_UNIT_WITH_DEAD, "P1,P2,P3,P4"},
        {"P3", Range::MY_SELF, "P3"},
        {"P1", Range::ALL_ALLY_UNIT_EXCEPT_ME, "P3,P4"},
        {"E5", Range::ALL_ALLY_UNIT_WITH_DEAD, "E1,E2,E3,E4,E5"},
        {"P1", Range::ALL_UNIT, "P1,P3,P4,E1,E2,E3,E5"},
        {"P1", static_cast<Range>(6), ""},
    };
    for (const Case& c : cases) {
        // Every name other than P1 and P3 falls through to E5, so a row with a new caster needs
        // its own branch here.
        BattleUnitCtr* caster = std::string(c.caster) == "P1" ? P1 : std::string(c.caster) == "P3" ? P3 : E5;
        EXPECT_EQ(Names(SkillInfoBG::GetTargetRangeList(caster, c.range)), c.expected)
            << static_cast<int>(c.range);
    }
}

TEST_F(SkillTargetRulesTest, TheSameSeedDrawsTheSameTargets) {
    // Ten draws of three names each, kept as ordered strings, so the comparison covers the order
    // within a draw as well as its members.
    auto draw = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < 10; ++i)
            out.push_back(Rule_(P1, Rule::RANDOM_UNIT, 3));
        return out;
    };
    SeedBattleRandom(99);
    auto first = draw();
    // The first run moved the generator on, so the seed is set again to start the second from the
    // same state.
    SeedBattleRandom(99);
    EXPECT_EQ(draw(), first);
}

}  // namespace
