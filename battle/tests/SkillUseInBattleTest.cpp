// One normal attack through the whole skill framework inside a running battle, on the virtual clock:
// the unit's turn picks its first slot, the slot's logic chooses the target, its reused SP_NormalAttack
// plays the figure's attack clip, the damage lands on the clip's hit event, and the turn ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleWatch.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillFrameworkClasses.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/BattleFixture.h"
#include "battle/tests/TestSkills.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"

namespace {

using battletest::A_900100Skill;
using battletest::kAttackSkill;

class SkillUseInBattleTest : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battletest::AddNormalAttackSkill(tables());
        // The figure 111010 attacks with one hit event, "Attack_1" at 0.4 s of its 1 s clip.
        AddMasterUnit(111010, 400, 0, 5000, 150, kAttackSkill);
        AddMasterUnit(191223, 100, 0, 100000, 1, kAttackSkill);
        AddArea(9001, AreaType::STORY_NORMAL);
        AddField(9001, 900101, {{191223, 1}});
        OwnUnit(111010, 1);
    }
    BattleUnitCtr* FirstOf(const std::vector<BattleUnitCtr*>& side) {
        for (BattleUnitCtr* u : side)
            if (u)
                return u;
        return nullptr;
    }
};

TEST_F(SkillUseInBattleTest, ANormalAttackLandsOnItsClipsHitEvent) {
    StartBattle(9001, {1}, 5);
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(RunUntil([&] { return scene() && FirstOf(scene()->battleUnitCtrList_Enemy); }, 30));
    BattleUnitCtr* hero = FirstOf(scene()->battleUnitCtrList_Player);
    BattleUnitCtr* foe = FirstOf(scene()->battleUnitCtrList_Enemy);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->GetActiveSkillIns_1(), nullptr);
    ASSERT_NE(dynamic_cast<A_900100Skill*>(hero->GetActiveSkillIns_1()->skillBG), nullptr);
    scene()->onStateEntered = [](BattleSceneManager&) { engine::Time::SetTimeScale(1); };

    // Wait for the hero's attack clip to start, then watch the foe's hp on the virtual clock.
    ASSERT_TRUE(RunUntil([&] { return hero->skAni && hero->skAni->AnimationName() == "Attack"; }, 120));
    const float before = foe->unit.hp;
    RunSeconds(0.3);
    EXPECT_EQ(foe->unit.hp, before) << "nothing lands before the hit event";
    RunSeconds(0.2);
    EXPECT_LT(foe->unit.hp, before) << "the hit event at 0.4 s dealt the damage";
    EXPECT_GE(A_900100Skill::uses, 1);
    auto* play = hero->GetComponent<SP_NormalAttack>();
    ASSERT_NE(play, nullptr) << "the play lives on the caster's own object";
    EXPECT_FLOAT_EQ(play->attack, hero->AllBuffStatApply().attack);
    ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd() && !hero->isSkillUseNow; }, 10))
        << "the use ends the turn";
    EXPECT_EQ(hero->transform()->localPosition(), hero->GetOriginLocalPosition())
        << "the caster is back home";
}

TEST_F(SkillUseInBattleTest, TheSameSeedPlaysTheSameBattle) {
    auto play = [&](std::uint32_t seed) {
        const size_t from = log().size();
        StartBattle(9001, {1}, seed);
        engine::Time::SetTimeScale(1);
        RunSeconds(40);
        std::vector<std::string> out(log().begin() + static_cast<long>(from), log().end());
        if (BattleSceneManager* s = scene())
            for (BattleUnitCtr* u : s->battleUnitCtrList_Enemy)
                if (u)
                    out.push_back("hp " + std::to_string(u->unit.hp));
        return out;
    };
    const auto first = play(21);
    EXPECT_GE(A_900100Skill::uses, 2);
    TearDown();
    SetUp();
    EXPECT_EQ(play(21), first);
}

// What only changes what is shown (voice rows, whether the hit effects have their templates) leaves
// every hit and turn of a seed as it was.
TEST_F(SkillUseInBattleTest, PresentationRowsLeaveTheSeedsBattleAsItWas) {
    struct Shown {
        const char* name;
        int voiceRows;
        bool hitEffectsMissing;
    };
    auto play = [&](const Shown& shown) {
        for (int i = 0; i < shown.voiceRows; ++i) {
            auto voice = std::make_shared<r_voice>();
            voice->unit_id = 111010;
            voice->voice_type = VoiceType::SKILL_1;
            voice->voice_id = 7000 + i;
            tables().data_r_voice_list[111010].push_back(voice);
            tables().r_voice_list.push_back(voice);
        }
        StartBattle(9001, {1}, 33);
        if (shown.hitEffectsMissing)
            scene()->onStateEntered = [](BattleSceneManager&) {
                SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
                for (const char* slot :
                     {"PF_BladeHit_1", "PF_BladeHit_2", "PF_BluntHit", "PF_CrawHit", "PF_DrillHit",
                      "PF_GunHit", "PF_LazerHit", "PF_LightSwordHit", "PF_LightningHit", "PF_MagicHit_1",
                      "PF_MagicHit_2", "PF_MagicHit_3", "PF_RapierHit", "PF_SlashHit_1", "PF_SlashHit_2",
                      "PF_SlashHit_F", "PF_SlashHit_R", "PF_SlashHit_W"})
                    if (auto* held = registry->SlotByName(slot))
                        held->reset();
            };
        std::vector<std::string> out;
        BattleWatch& watch = BattleEventManager::Ins()->watch;
        watch.turn = [&](const BattleUnitCtr& actor) { out.push_back("turn " + actor.gameObject()->name()); };
        watch.damage = [&](const BattleUnitCtr& target, float amount, BattleWatch::Hit hit, float hpAfter) {
            out.push_back("damage " + target.gameObject()->name() + " " + std::to_string(amount) + " " + hit +
                          " " + std::to_string(hpAfter));
        };
        engine::Time::SetTimeScale(1);
        RunSeconds(40);
        watch.turn = nullptr;
        watch.damage = nullptr;
        // The variant really shows differently: the hit effects are copies of their templates or bare
        // place holders.
        auto* attack = FirstOf(scene()->battleUnitCtrList_Player)->GetComponent<SP_NormalAttack>();
        EXPECT_TRUE(attack && !attack->effectPool.empty());
        if (attack && !attack->effectPool.empty()) {
            EXPECT_EQ(attack->effectPool[0]->transform()->childCount() == 0, shown.hitEffectsMissing);
        }
        return out;
    };
    const auto plain = play({"plain", 0, false});
    ASSERT_GE(A_900100Skill::uses, 3);
    const Shown cases[] = {
        {"one voice row", 1, false},
        {"three voice rows", 3, false},
        {"hit effects without templates", 0, true},
        {"all of them", 3, true},
    };
    for (const Shown& shown : cases) {
        SCOPED_TRACE(shown.name);
        TearDown();
        SetUp();
        EXPECT_EQ(play(shown), plain);
    }
}

}  // namespace
