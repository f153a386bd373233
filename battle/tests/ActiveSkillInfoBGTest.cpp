/*
 * Tests how ActiveSkillInfoBG creates a skill's logic object, finds its targets and ends a use,
 * with a scripted logic class standing in for a real skill. The class is registered under the name
 * the slot builds from the skill id, so Init creates it as it would any other. Tests make a slot
 * with Slot, reach the created logic through Logic, and advance the fixture's time to let the
 * coroutines run. The script's settings are static and shared by all its instances, so SetUp puts
 * them back before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/core/ClassRegistry.h"

namespace {

using battletest::SkillFieldFixture;
using Rule = SkillInfoBG::SkillTargetRange;

// A logic class whose choices the test sets: the rule of its default targets, whether a chosen unit
// gives targets, and what its play does (one frame, recording the targets).
class A_900001Skill : public SkillInfoBG {
  public:
    // Static because the slot creates the logic inside Init: a test has no instance to set up
    // beforehand, and the calls made during Init must be recorded somewhere it can read.
    static inline std::vector<std::string> calls;
    static inline Rule defaultRule = Rule::ONE_ENEMY_UNIT;
    static inline bool chosenGivesTargets = true;
    static inline bool installFollowUp = false;
    // These belong to the instance, so each new slot's logic starts with no plays recorded.
    std::vector<BattleUnitCtr*> played;
    int plays = 0;

    void SetHealSkill() override {
        calls.push_back("SetHealSkill");
        isHealSkill = true;
    }
    void SetEscortSkill() override { calls.push_back("SetEscortSkill"); }
    // Records the call and still runs the base version, unlike the two setters above, which
    // replace theirs.
    void SkillEffectSet() override {
        calls.push_back("SkillEffectSet");
        SkillInfoBG::SkillEffectSet();
    }
    // nullopt, not an empty list, says that the chosen unit gives no targets.
    std::optional<UnitList> GetTarget(BattleUnitCtr* chosen) override {
        if (!chosenGivesTargets)
            return std::nullopt;
        return UnitList{chosen};
    }
    UnitList GetTarget() override { return GetTargetUnitList(skillUseUnit, defaultRule, 0); }
    engine::Routine SkillPlay(UnitList targets) override {
        played = targets;
        ++plays;
        // The follow-up keeps the continuation without calling it, so the use stays open until the
        // test calls it by hand.
        if (installFollowUp)
            OnSkillAfter = [this](std::function<void()> done) { pendingContinuation = std::move(done); };
        // The await makes this function a coroutine and lets the play last one frame.
        co_await engine::NextFrame{};
    }
    std::function<void()> pendingContinuation;
};

class ActiveSkillInfoBGTest : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        // Must come before any Slot call, since Init looks the class up by this name.
        engine::ComponentRegistry::Global().Register<A_900001Skill>("A_900001Skill");
        A_900001Skill::calls.clear();
        A_900001Skill::defaultRule = Rule::ONE_ENEMY_UNIT;
        A_900001Skill::chosenGivesTargets = true;
        A_900001Skill::installFollowUp = false;
        hero = Unit("hero", UnitSide::PLAYER, {.position = 0});
        friendUnit = Unit("friend", UnitSide::PLAYER, {.position = 1});
        // Half health makes foe the weaker enemy, the one ONE_ENEMY_UNIT is expected to pick
        // although foe2 also stands.
        foe = Unit("foe", UnitSide::NPC, {.position = 0, .hpRatio = 0.5f});
        foe2 = Unit("foe2", UnitSide::NPC, {.position = 1});
        skill.skill_id = 900001;
        // The row for a level sits at index level - 1: level 3 is levels[2], with value1 = 103.
        for (int level = 1; level <= 5; ++level) {
            auto row = std::make_shared<r_skill_level>();
            row->skill_id = 900001;
            row->skill_level = level;
            row->value1 = 100 + level;
            skill.levels.push_back(row);
        }
    }
    ActiveSkillInfoBG* Slot(bool mainSkill, int level = 3) {
        auto* slot = hero->gameObject()->AddComponent<ActiveSkillInfoBG>();
        slot->Init(hero, &skill, skill.levels, level, mainSkill);
        return slot;
    }
    // Gives null when the slot made no logic or one of another class.
    A_900001Skill* Logic(ActiveSkillInfoBG* slot) { return dynamic_cast<A_900001Skill*>(slot->skillBG); }

    r_skill skill;
    BattleUnitCtr *hero, *friendUnit, *foe, *foe2;
};

TEST_F(ActiveSkillInfoBGTest, CreatesTheLogicByNameAndInitialisesItInOrder) {
    ActiveSkillInfoBG* slot = Slot(true, 3);
    A_900001Skill* logic = Logic(slot);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->gameObject(), slot->gameObject());
    // Comparing the whole list checks the order and also that each step ran exactly once.
    EXPECT_EQ(A_900001Skill::calls,
              (std::vector<std::string>{"SetHealSkill", "SetEscortSkill", "SkillEffectSet"}));
    EXPECT_TRUE(logic->isHealSkill);
    EXPECT_EQ(logic->GetSkillUseUnitInfo(), hero);
    // Compares pointers: the logic must use the very row it was given, not an equal copy.
    EXPECT_EQ(logic->skillLevelInfo, skill.levels[2].get());
    EXPECT_EQ(logic->GetRefSkillLevel(), skill.levels[2].get());
    EXPECT_TRUE(logic->isMainSkill);
    EXPECT_EQ(slot->ownerKind, ActiveSkillInfoBG::SkillOwnerKind::UNIT);
}

TEST_F(ActiveSkillInfoBGTest, ABossSlotIsNeverTheMainSkill) {
    // This form of Init is handed no level rows, so they are put in the table for the slot to
    // find.
    tables().data_r_skill_level = skill.levels;
    auto* slot = hero->gameObject()->AddComponent<ActiveSkillInfoBG>();
    // Set to true first, so that the false expected below shows that the boss form overrides it.
    slot->IsMainSkill = true;
    slot->Init(hero, &skill);
    EXPECT_EQ(slot->ownerKind, ActiveSkillInfoBG::SkillOwnerKind::BOSS);
    ASSERT_NE(Logic(slot), nullptr);
    EXPECT_FALSE(Logic(slot)->isMainSkill);
    EXPECT_EQ(slot->GetSkillLevel(), 1);
    EXPECT_EQ(slot->GetRefSkillLevelInfo().size(), 5u);
    EXPECT_EQ(Logic(slot)->skillLevelInfo, skill.levels[0].get());
}

TEST_F(ActiveSkillInfoBGTest, ANameNoListHoldsCreatesNothingWithOneLine) {
    r_skill unknown;
    unknown.skill_id = 123456;
    auto* slot = hero->gameObject()->AddComponent<ActiveSkillInfoBG>();
    // Counted after the component is added, so that only lines logged by Init make up the
    // difference.
    const size_t before = LogLines().size();
    slot->Init(hero, &unknown, {}, 1, false);
    EXPECT_EQ(slot->skillBG, nullptr);
    ASSERT_EQ(LogLines().size(), before + 1);
    EXPECT_NE(LogLines().back().second.find("A_123456Skill"), std::string::npos);
}

TEST_F(ActiveSkillInfoBGTest, ChoosableUnitsFollowTheDefaultTargetsSide) {
    ActiveSkillInfoBG* slot = Slot(false);
    EXPECT_EQ(Names(slot->SkillTargetType()), "foe,foe2");
    // Changed on the same slot without a new Init, which shows that the default targets are asked
    // for at each call.
    A_900001Skill::defaultRule = Rule::MYSELF;
    EXPECT_EQ(Names(slot->SkillTargetType()), "hero,friend");
    hero->unit.unit_side = UnitSide::NONE;  // a default target of kind NONE is kept as it is
    EXPECT_EQ(Names(slot->SkillTargetType()), "hero");
}

TEST_F(ActiveSkillInfoBGTest, AChosenUnitWithoutTargetsFallsBackToTheDefault) {
    ActiveSkillInfoBG* slot = Slot(false);
    int ends = 0;
    slot->StartCoroutine(slot->SkillActive(foe2, [&] { ++ends; }));
    RunUntil([&] { return ends > 0; }, 2);
    EXPECT_EQ(Names(Logic(slot)->played), "foe2");

    // The same slot is used again, so ends goes on from 1 and the wait is for more than 1. Had the
    // second play not run, played would still name foe2.
    A_900001Skill::chosenGivesTargets = false;
    slot->StartCoroutine(slot->SkillActive(foe2, [&] { ++ends; }));
    RunUntil([&] { return ends > 1; }, 2);
    EXPECT_EQ(Names(Logic(slot)->played), "foe") << "the default target: the weaker foe";
}

TEST_F(ActiveSkillInfoBGTest, NoTargetsWaitsOneSecondThenEndsOnce) {
    ActiveSkillInfoBG* slot = Slot(false);
    // With both enemies dead, the default rule has nobody left to pick.
    foe->unit.is_dead = foe2->unit.is_dead = true;
    int ends = 0;
    slot->StartCoroutine(slot->SkillActive(nullptr, [&] { ++ends; }));
    // The two runs bracket the one-second wait: nothing at 0.95 s, one end by 1.05 s. The two
    // seconds after that would reveal a second callback.
    RunSeconds(0.95);
    EXPECT_EQ(ends, 0);
    RunSeconds(0.1);
    EXPECT_EQ(ends, 1);
    RunSeconds(2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Logic(slot)->plays, 0) << "no play starts";
}

TEST_F(ActiveSkillInfoBGTest, AFollowUpDecidesWhenTheUseEnds) {
    A_900001Skill::installFollowUp = true;
    ActiveSkillInfoBG* slot = Slot(false);
    // Only foe starts with a tally, so its drop from 250 to 0 is what proves the reset.
    foe->SkillDamageProp.value = 250;
    foe2->SkillDamageProp.value = 0;
    int ends = 0;
    slot->StartCoroutine(slot->SkillActive(nullptr, [&] { ++ends; }));
    RunSeconds(1);
    EXPECT_EQ(ends, 0) << "the follow-up holds the continuation";
    EXPECT_EQ(foe->SkillDamageProp.value, 0) << "the targets' damage tallies were reset first";
    EXPECT_EQ(foe2->SkillDamageProp.value, 0);
    ASSERT_TRUE(Logic(slot)->pendingContinuation);
    // The end is counted within this call, with no further frame run.
    Logic(slot)->pendingContinuation();
    EXPECT_EQ(ends, 1);
}

}  // namespace
