// The automatic choice of action: skill 3 before 2 before 1, silence and provocation leave only the
// first skill, and a provocation whose provoker has died is dropped.
#include <gtest/gtest.h>

#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/UnitMechanicsFixture.h"

namespace {

using unittest::TestBuff;
using unittest::TestBuffSpec;

// A skill logic that only says whether it heals or escorts.
class FlagLogic : public SkillInfoBG {
  public:
    // An empty target list and a play that finishes without doing anything: the logic is there for
    // its two flags only.
    UnitList GetTarget() override { return {}; }
    engine::Routine SkillPlay(UnitList) override { co_return; }
};

// Starts a battle of one hero with three skills against one enemy, then stops the turn loop, so
// that the hero acts only when Choose tells it to.
class BattleUnitAutoChoiceTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        std::vector<r_skill> skills;
        // The pairs are a skill id and its cool time, one level for each skill.
        for (auto [id, cool] : {std::pair{261001, 0}, {211001, 3}, {211002, 4}}) {
            auto level = std::make_shared<r_skill_level>();
            level->skill_id = id;
            level->skill_level = 1;
            level->cool_time = cool;
            r_skill s;
            s.skill_id = id;
            s.skill_type = 1;
            s.levels = {level};
            skills.push_back(s);
        }
        tables().data_r_skill = skills;
        AddMasterUnit(110001, 100, 50, 1000, 200, 261001, 211001, 211002);
        AddMasterUnit(190004, 80, 40, 5000, 1, 261001, 0, 0, 0);
        AddArea(6001, AreaType::STORY_NORMAL);
        AddField(6001, 60011, {{190004, 1}});
        OwnUnit(110001, 1);
        StartBattle(6001, {1}, 8);
        // The battle needs time to come up, and the condition asks for the scene first because
        // there may be none yet. The lists read below are filled by the time the state is reached.
        ASSERT_TRUE(RunUntil(
            [&] { return scene() && scene()->BattleState() == BattleStateType::STATE_IN_BATTLE; }, 60));
        // Nobody takes turns: the test makes the choices.
        scene()->turnLoopRoutine.Stop();
        hero_ = scene()->battleUnitCtrList_Player[0];
        enemy_ = scene()->battleUnitCtrList_Enemy[0];
        ASSERT_NE(hero_, nullptr);
        ASSERT_NE(enemy_, nullptr);
        // The tests hand this skill on to GiveLogic, which dereferences it.
        ASSERT_NE(hero_->GetActiveSkillIns_3(), nullptr);
    }

    // Readies the skills asked for, runs the choice and says which slot it used (0: none).
    int Choose(bool r1, bool r2, bool r3) {
        // A slot is ready when its points equal its cool time; 0 makes it unready.
        hero_->skillPoint_1 = r1 ? hero_->coolTime_1 : 0;
        hero_->skillPoint_2 = r2 ? hero_->coolTime_2 : 0;
        hero_->skillPoint_3 = r3 ? hero_->coolTime_3 : 0;
        const int before[3] = {hero_->skillPoint_1, hero_->skillPoint_2, hero_->skillPoint_3};
        hero_->TurnBattleAutoLogic();
        const int after[3] = {hero_->skillPoint_1, hero_->skillPoint_2, hero_->skillPoint_3};
        // Using a skill spends its points within the call, so the used slot is the one that falls
        // from above 0 to 0. With slots 1 and 2 ready and 2 chosen, only the second falls and the
        // result is 2.
        for (int i = 0; i < 3; ++i)
            if (before[i] > 0 && after[i] == 0)
                return i + 1;
        return 0;
    }

    // Replaces the logic the skill was set up with, so that the choice reads the flags given here.
    void GiveLogic(ActiveSkillInfoBG* skill, bool heal, bool escort) {
        auto* logic = skill->gameObject()->AddComponent<FlagLogic>();
        logic->isHealSkill = heal;
        logic->isEscortSkill = escort;
        skill->skillBG = logic;
    }

    // Puts a provocation on the hero with the enemy as its source. The result is null if the buff
    // was not added, so the caller checks it before use.
    TestBuff* Provoke() {
        IBuff* b = hero_->BuffAdd(
            enemy_,
            [](engine::GameObject* go) -> BuffBG* {
                auto* t = go->AddComponent<TestBuff>();
                t->spec = TestBuffSpec{.define = BuffDefine::PROVOCATION, .type = BuffType::DEBUFF};
                t->def = BuffKindDef{BuffDefine::PROVOCATION, BuffType::DEBUFF, BuffOverlap::OVERLAP};
                return t;
            },
            nullptr, nullptr, nullptr);
        return dynamic_cast<TestBuff*>(b);
    }

    BattleUnitCtr* hero_ = nullptr;
    BattleUnitCtr* enemy_ = nullptr;
};

// The third row leaves a gap at skill 2, which does not stop skill 3. The last has nothing ready,
// and the unit passes.
TEST_F(BattleUnitAutoChoiceTest, TheHighestReadySkillGoesFirst) {
    struct {
        bool r1, r2, r3;
        int used;
    } cases[] = {{true, true, true, 3},
                 {true, true, false, 2},
                 {true, false, true, 3},
                 {true, false, false, 1},
                 {false, false, false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Choose(c.r1, c.r2, c.r3), c.used) << c.r1 << c.r2 << c.r3;
    }
}

// Skill 3 heals and waits for a ratio of 0.4 or less, skill 2 escorts and waits for 0.5 or less.
// At 0.41 healing is held back but escort is not, giving 2; at 0.51 both wait and the first skill
// is left.
TEST_F(BattleUnitAutoChoiceTest, HealingAndEscortWaitForAnAllyLowEnough) {
    GiveLogic(hero_->GetActiveSkillIns_3(), true, false);
    GiveLogic(hero_->GetActiveSkillIns_2(), false, true);
    struct {
        float allyHpRatio;
        int used;
    } cases[] = {{0.4f, 3}, {0.41f, 2}, {0.5f, 2}, {0.51f, 1}};
    for (const auto& c : cases) {
        hero_->unit.hp_ratio = c.allyHpRatio;  // the hero is the only unit of its side
        EXPECT_EQ(Choose(true, true, true), c.used) << c.allyHpRatio;
    }
}

TEST_F(BattleUnitAutoChoiceTest, SilenceAndProvocationLeaveOnlyTheFirstSkill) {
    hero_->unit.is_silence = true;
    EXPECT_EQ(Choose(true, true, true), 1);
    EXPECT_EQ(Choose(false, true, true), 0) << "a silenced unit with its first skill spent passes";
    hero_->unit.is_silence = false;

    TestBuff* provocation = Provoke();
    ASSERT_NE(provocation, nullptr);
    ASSERT_FALSE(provocation->IsEnded());
    // The lookup answers with the unit that cast the provocation, not with the one carrying it.
    EXPECT_EQ(hero_->GetProvocationBUC(), enemy_);
    EXPECT_EQ(Choose(true, true, true), 1);

    // A provoker that died provokes no more: its buff goes the next time the unit looks.
    enemy_->unit.is_dead = true;
    // This lookup is what ends the buff, so the checks on the buff and on the flag have to come
    // after it.
    EXPECT_EQ(hero_->GetProvocationBUC(), nullptr);
    EXPECT_TRUE(provocation->IsEnded());
    EXPECT_FALSE(hero_->unit.is_provocation);
    // With the flag gone the same ready skills lead to 3 again instead of 1.
    EXPECT_EQ(Choose(true, true, true), 3);
}

}  // namespace
