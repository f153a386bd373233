// The default normal attack: a unit whose first skill has no master data gets the substitute row of
// skill id 0, the slot's class lookup finds A_0Skill, and the unit fights with it on the battle's own
// damage code, one enemy at a time, at the power of value1 100.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/core/ClassRegistry.h"
#include "skills/A_0Skill.h"
#include "skills/SkillClasses.h"

namespace {

constexpr std::string_view kUseLine = "A_0Skill: the default basic attack is used";

int UseLines(const std::vector<std::pair<engine::LogLevel, std::string>>& lines) {
    int n = 0;
    for (const auto& [level, text] : lines)
        if (level == engine::LogLevel::Debug && text == kUseLine)
            ++n;
    return n;
}

BattleUnitCtr* FirstOf(const std::vector<BattleUnitCtr*>& side) {
    for (BattleUnitCtr* u : side)
        if (u)
            return u;
    return nullptr;
}

class DefaultSkillBattleTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        RegisterSkillClasses();
        AddArea(9001, AreaType::STORY_NORMAL);
    }
};

// The lookup the slot makes: the class registered as "A_0Skill", for a first skill of id 0 and for one
// whose id names no master row, on either side.
TEST_F(DefaultSkillBattleTest, AFirstSkillWithoutMasterDataGetsA_0SkillThroughTheSlotsLookup) {
    ASSERT_TRUE(engine::ComponentRegistry::Global().Contains(ActiveSkillInfoBG::LogicClassName(0)));
    AddMasterUnit(111010, 400, 0, 5000, 150, /*skill1=*/0);
    AddMasterUnit(191223, 100, 0, 5000, 1, /*skill1=*/424242);  // an id of no r_skill row
    AddField(9001, 900101, {{191223, 1}});
    OwnUnit(111010, 1);
    StartBattle(9001, {1}, 5);
    ASSERT_TRUE(RunUntil([&] { return scene() && FirstOf(scene()->battleUnitCtrList_Enemy); }, 30));
    for (BattleUnitCtr* u :
         {FirstOf(scene()->battleUnitCtrList_Player), FirstOf(scene()->battleUnitCtrList_Enemy)}) {
        ASSERT_NE(u, nullptr);
        SCOPED_TRACE(u->gameObject()->name());
        ActiveSkillInfoBG* slot = u->GetActiveSkillIns_1();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetRefSkillInfo()->skill_id, 0);
        auto* logic = dynamic_cast<A_0Skill*>(slot->skillBG);
        ASSERT_NE(logic, nullptr);
        EXPECT_EQ(logic->skillUseUnit, u);
        ASSERT_NE(logic->skillLevelInfo, nullptr);
        EXPECT_EQ(logic->skillLevelInfo->value1, 100);
        EXPECT_EQ(logic->gameObject(), slot->gameObject()) << "the logic sits on the slot's own object";
    }
    EXPECT_TRUE(Logged(engine::LogLevel::Error,
                       {"the basic attack data is empty or does not match", "Skill: 424242"}));
    // Skill 0 is data made so by design: no error for it.
    EXPECT_FALSE(
        Logged(engine::LogLevel::Error, {"the basic attack data is empty or does not match", "Skill: 0"}));
}

// Each use strikes one enemy at the caster's buffed attack (value1 100), logs its line, and plays the one
// SP_NormalAttack the caster carries from its first use on.
TEST_F(DefaultSkillBattleTest, EachUseStrikesOneEnemyAtFullAttackThroughOneKeptPlay) {
    AddMasterUnit(111010, 400, 0, 5000, 150, 0);
    AddMasterUnit(191223, 100, 0, 3000, 1, 0);
    AddField(9001, 900101, {{191223, 1}, {191223, 1}});
    OwnUnit(111010, 1);
    StartBattle(9001, {1}, 5);
    ASSERT_TRUE(RunUntil([&] { return scene() && FirstOf(scene()->battleUnitCtrList_Enemy); }, 30));
    BattleUnitCtr* hero = FirstOf(scene()->battleUnitCtrList_Player);
    ASSERT_NE(hero, nullptr);
    std::vector<BattleUnitCtr*> foes;
    for (BattleUnitCtr* u : scene()->battleUnitCtrList_Enemy)
        if (u)
            foes.push_back(u);
    ASSERT_EQ(foes.size(), 2u);
    EXPECT_EQ(hero->gameObject()->GetComponents<SP_NormalAttack>().size(), 0u)
        << "no play before the first use";

    auto hps = [&] {
        std::vector<float> out;
        for (BattleUnitCtr* f : foes)
            out.push_back(f->unit.hp);
        return out;
    };
    const std::vector<float> before = hps();
    const int linesBefore = UseLines(LogLines());
    ASSERT_TRUE(RunUntil([&] { return hps() != before; }, 120)) << "the hero's first use lands";
    const std::vector<float> after = hps();
    int struck = 0;
    for (size_t i = 0; i < foes.size(); ++i)
        struck += after[i] < before[i] ? 1 : 0;
    EXPECT_EQ(struck, 1) << "one enemy per use";
    EXPECT_GT(UseLines(LogLines()), linesBefore);

    auto* play = hero->GetComponent<SP_NormalAttack>();
    ASSERT_NE(play, nullptr) << "the play lives on the caster's own object";
    EXPECT_FLOAT_EQ(play->attack, hero->AllBuffStatApply().attack) << "power of value1 100";
    auto* logic = dynamic_cast<A_0Skill*>(hero->GetActiveSkillIns_1()->skillBG);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->skillPlayCtr.get(), play);

    // To the battle's end: every use (each side's skill starts) logs the line once, and the hero still
    // carries that one play.
    ASSERT_TRUE(RunBattle());
    EXPECT_TRUE(*scene()->battleOutcome);
    EXPECT_GE(Count("skill PL_"), 2);
    EXPECT_EQ(UseLines(LogLines()), Count("skill "));
    const auto plays = hero->gameObject()->GetComponents<SP_NormalAttack>();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays.front(), play);
}

// Whom it strikes, on a laid-out field: the player may pick any living enemy, a picked unit is the
// target alone, and the automatic choice is the first of the enemy priority (the near-dead one here).
class DefaultSkillTargetTest : public battletest::SkillFieldFixture {};

TEST_F(DefaultSkillTargetTest, PickableEnemiesPickedTargetAndAutomaticChoice) {
    BattleUnitCtr* hero = Unit("hero", UnitSide::PLAYER, {.position = 0});
    Unit("ally", UnitSide::PLAYER, {.position = 1});
    BattleUnitCtr* healthy = Unit("healthy", UnitSide::NPC, {.position = 0});
    BattleUnitCtr* weak = Unit("weak", UnitSide::NPC, {.position = 1, .hpRatio = 0.04f});
    Unit("dead", UnitSide::NPC, {.position = 2, .dead = true});
    auto* logic = hero->gameObject()->AddComponent<A_0Skill>();
    logic->Init(hero, ActiveSkillInfoBG::EmptyNormalAttackSkill(),
                ActiveSkillInfoBG::EmptyNormalAttackSkill()->levels, 1, false);

    const auto range = logic->GetSkillRange();
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(Names(*range), "healthy,weak");
    const auto picked = logic->GetTarget(healthy);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(Names(*picked), "healthy");
    EXPECT_EQ(Names(logic->GetTarget()), "weak");
    (void)weak;
}

}  // namespace
