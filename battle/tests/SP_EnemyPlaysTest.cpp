/*
 * Runs the enemy skill and buff plays on a boss and checks which targets they hit, what they show
 * and when they finish. A play is set up with its look, then its caster and row; per-use plays get
 * their targets at Init and later destroy themselves, while reused ones get them from
 * TargetSetting and start at InvokeAction. The expected times add up the phases of a play: a ready
 * phase of 0.6 s, then waits and clip lengths. Since plays can vanish while time runs, the tests
 * poll them inside RunUntil and keep what they saw in locals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/skills/SP_EnemyBossSkill.h"
#include "battle/skills/SP_EnemyCommonBuff.h"
#include "battle/skills/SP_EnemyCommonSkill.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/core/Time.h"

namespace {

using battletest::SkillFieldFixture;
using Kind = SkillPlayBG::HitKind;
using Move = SkillPlayBG::MovePosition;

// Gives each test a boss, two heroes and one skill row shared by the plays. The row is a member
// because plays receive its address and go on running after the call that started them.
class SP_EnemyPlaysTest : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        boss = Unit("boss", UnitSide::BOSS, {.position = 0, .attack = 900});
        heroes = {Unit("h1", UnitSide::PLAYER, {.position = 0}),
                  Unit("h2", UnitSide::PLAYER, {.position = 1})};
        boss->transform()->SetLocalPosition({300, 0, 0});
        row.skill_id = 281030;
        row.value1 = 100;
        // The strength of the poison bonus in the 281015 test, in per cent for each stack.
        row.value2 = 10;
    }
    // Creates a play for a single use on its own object under the boss. The returned pointer dies
    // with the play, so a test that lets time run to the end must watch it through an engine::Ref.
    template <class Play>
    Play* PerUse(const std::vector<BattleUnitCtr*>& targets, Kind kind, std::function<void()> end) {
        auto* go =
            engine::GameObject::Create("PF_BS_Skill_" + std::to_string(row.skill_id), boss->transform());
        auto* play = go->AddComponent<Play>();
        // The look is set before Init, which also hands over targets and end callback; no separate
        // start call follows.
        play->InitSkillSetting(kind, "Skill", true, Move::None);
        play->Init(boss, targets, nullptr, &row, false, std::move(end), 0);
        return play;
    }

    r_skill_level row;
    BattleUnitCtr* boss;
    std::vector<BattleUnitCtr*> heroes;
};

// Both lookups are static, so no units are needed. Blunt, Craw, Drill and Sword have a boss
// template of their own, the other five share the common one, and the sound is the same in both
// lookups.
TEST(SP_EnemyPlaysLook, HitKindsPickTemplatesAndSounds) {
    struct Case {
        Kind kind;
        const char* common;
        const char* bossTemplate;
        int sound;
    };
    const Case cases[] = {
        {Kind::Bite, "PF_SPE_BiteHit", "PF_SPE_BiteHit", 922052},
        {Kind::Blunt, "PF_SPE_BluntHit", "PF_SPE_BossBluntHit", 922053},
        {Kind::Craw, "PF_SPE_CrawHit", "PF_SPE_BossCrawHit", 922052},
        {Kind::Drill, "PF_SPE_DrillHit", "PF_SPE_BossDrillHit", 922053},
        {Kind::Gun, "PF_SPE_GunHit", "PF_SPE_GunHit", 922049},
        {Kind::Lazer, "PF_SPE_LazerHit", "PF_SPE_LazerHit", 922068},
        {Kind::Rapier, "PF_SPE_RapierHit", "PF_SPE_RapierHit", 922053},
        {Kind::Sword, "PF_SPE_SwordHit", "PF_SPE_BossSwordHit", 922052},
        {Kind::Water, "PF_SPE_WaterHit", "PF_SPE_WaterHit", 922067},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(SP_EnemyCommonSkill::HitSettingOf(c.kind).templateSlot, c.common);
        EXPECT_STREQ(SP_EnemyBossSkill::BossHitSettingOf(c.kind).templateSlot, c.bossTemplate);
        EXPECT_EQ(SP_EnemyCommonSkill::HitSettingOf(c.kind).sound, c.sound);
        EXPECT_EQ(SP_EnemyBossSkill::BossHitSettingOf(c.kind).sound, c.sound);
    }
    // A value outside the table yields a null slot instead of falling back to another kind's
    // template.
    EXPECT_EQ(SP_EnemyCommonSkill::HitSettingOf(static_cast<Kind>(9)).templateSlot, nullptr);
}

TEST_F(SP_EnemyPlaysTest, SoundSetAfterTheSettingWins) {
    auto* play = PerUse<SP_EnemyCommonSkill>({heroes[0]}, Kind::Water, nullptr);
    EXPECT_EQ(play->attackSound, 922067);
    // Each call overwrites the sound, so the last one wins: 922067 from the Water setting, 922052
    // from here, then 922067 again. A custom sound must therefore be set after the setting.
    play->SetAttackSound(922052);
    EXPECT_EQ(play->attackSound, 922052);
    play->InitSkillSetting(Kind::Water, "Skill", true, Move::None);
    EXPECT_EQ(play->attackSound, 922067) << "the setting overwrites an earlier sound";
    EXPECT_NE(play->hitEffectTemplate, nullptr);
}

TEST_F(SP_EnemyPlaysTest, EveryEventHitsEveryTargetAndTheCallbacksRunOnceAfterTheLast) {
    Figure(boss, {{"Skill", 1.2f, {{"Hit_1", 0.3f}, {"Hit_2", 0.6f}, {"Hit_3", 0.9f}}}, {"Idle", 1, {}}});
    // No criticals and no defence, so the random spread is the one thing left that varies the
    // damage; the large health pool keeps both heroes alive through every hit.
    boss->unit.critical = 0;
    for (BattleUnitCtr* h : heroes) {
        h->unit.defence = 0;
        h->unit.max_hp = h->unit.hp = 100000;
    }
    int ends = 0;
    std::vector<std::string> perTarget;
    auto* play = PerUse<SP_EnemyCommonSkill>(heroes, Kind::Bite, [&] { ++ends; });
    // Expected once per target, not once per event: three events on two heroes still give just h1
    // and h2.
    play->onTargetHit = [&](BattleUnitCtr* u) { perTarget.push_back(u->gameObject()->name()); };
    engine::Ref<SP_EnemyCommonSkill> alive(play);
    // Cleared here so that the true value checked at the end must have been set by the play.
    boss->isSkillAttackEnd = false;
    double endedAt = -1;
    int hits = -1;
    const double start = engine::Time::timeAsDouble();
    // The play is destroyed once it is over: it is read through the handle while it lives.
    RunUntil(
        [&] {
            if (!alive)
                return true;
            // Copied on every poll, because the count can't be read once the play is gone; the
            // last copy is the final count.
            hits = alive->hitCount;
            if (alive->isSkillEnd() && endedAt < 0)
                endedAt = engine::Time::timeAsDouble() - start;
            return false;
        },
        10);
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(perTarget, (std::vector<std::string>{"h1", "h2"}));
    EXPECT_TRUE(boss->isSkillAttackEnd);
    // Three hits of attack / 3 on each target: 900 in all, x 600 / 300 x [0.9, 1.1].
    for (BattleUnitCtr* h : heroes) {
        // Each hit deals 540 to 660, so three make 1620 to 1980. The 3 taken off the lower bound
        // allows one point of rounding per hit.
        EXPECT_GE(100000 - h->unit.hp, 1620 - 3) << h->gameObject()->name();
        EXPECT_LE(100000 - h->unit.hp, 1980) << h->gameObject()->name();
    }
    // Ready phase 0.6 s, clip start + 0.1, the clip's 1.2 s + 0.5, then the return.
    EXPECT_NEAR(endedAt, 0.6 + 0.1 + 1.2 + 0.5, 0.1);
    EXPECT_FALSE(alive) << "the per-use play is destroyed";
}

TEST_F(SP_EnemyPlaysTest, TheReusedPlayStartsItsPoolAgainEachUse) {
    Figure(boss, {{"Skill", 0.8f, {{"Hit_1", 0.2f}, {"Hit_2", 0.5f}}}, {"Idle", 1, {}}, {"Go", 0.2f, {}}});
    auto* go = engine::GameObject::Create("PF_BS_Skill_281030", boss->transform());
    auto* play = go->AddComponent<SP_EnemyCommonSkill_NotDes>();
    play->InitSkillSetting(Kind::Blunt, "Skill", true, Move::None);
    // No targets here: a reused play gets them anew from TargetSetting at each use.
    play->Init(boss, nullptr, &row, 0);
    ASSERT_EQ(play->effectPool.size(), 8u) << "four targets x two hits";
    for (int use = 0; use < 2; ++use) {
        int ends = 0;
        play->TargetSetting(
            {heroes[0]}, [&] { ++ends; }, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        // The second use must clear the finished state of the first, or the wait below would
        // return at once.
        EXPECT_FALSE(play->isSkillEnd());
        RunUntil([&] { return play->isSkillEnd(); }, 10);
        EXPECT_EQ(ends, 1) << "use " << use;
        // Two events per use. An index carried over from the first use would stand at 4 after the
        // second.
        EXPECT_EQ(play->hitIndex, 2) << "use " << use;
    }
    EXPECT_EQ(play->effectPool.size(), 8u);
}

TEST_F(SP_EnemyPlaysTest, BuffPlayTimings) {
    Figure(boss, {{"Skill", 1.0f, {}}, {"Idle_Battle", 1, {}}});
    auto* go = engine::GameObject::Create("PF_BS_Skill_281031", boss->transform());
    auto* play = go->AddComponent<SP_EnemyCommonBuff>();
    play->InitBuffEffectSetting(SkillPrefabManagerBG::Ins()->PF_SPE_AttackUp, 0, "Skill", 0.5f);
    play->Init(boss, nullptr, &row, 0);
    ASSERT_EQ(play->effectPool.size(), 4u);
    double endAt = -1, reportedAt = -1;
    const double start = engine::Time::timeAsDouble();
    play->TargetSetting(
        {boss}, [&] { endAt = engine::Time::timeAsDouble() - start; }, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    // Stops between the effect's appearance at 0.6 s and the end callback at 1.1 s.
    RunSeconds(0.7);  // the ready phase's 0.6 s and the zero effect delay
    EXPECT_TRUE(play->effectPool[0]->activeSelf()) << "shown on the first target";
    EXPECT_FALSE(play->effectPool[1]->activeSelf());
    RunUntil(
        [&] {
            if (play->isSkillEnd() && reportedAt < 0)
                reportedAt = engine::Time::timeAsDouble() - start;
            return reportedAt >= 0;
        },
        10);
    // The callback and the play's own end are separate moments: the callback comes at 1.1 s, while
    // isSkillEnd turns true at 2.6 s.
    EXPECT_NEAR(endAt, 0.6 + 0.5, 0.1);
    EXPECT_NEAR(reportedAt, 0.6 + 2.0, 0.1);
}

// The buff and the debuff play show their effect on every unit of a full side, past the four copies
// they start with, each copy at its own unit.
TEST_F(SP_EnemyPlaysTest, BuffAndDebuffPlaysReachAFullSide) {
    Figure(boss, {{"Skill", 1.0f, {}}, {"Idle_Battle", 1, {}}});
    std::vector<BattleUnitCtr*> side;
    // Every unit gets its own place, the last at (-500, 50), so a copy shown at the wrong unit
    // fails the position check.
    for (int p = 0; p < 6; ++p) {
        side.push_back(Unit("s" + std::to_string(p), UnitSide::PLAYER, {.position = p}));
        side.back()->transform()->SetLocalPosition(
            {-100.0f * static_cast<float>(p), 10.0f * static_cast<float>(p), 0});
    }
    for (bool debuff : {false, true}) {
        SCOPED_TRACE(debuff);
        auto* go = engine::GameObject::Create("PF_BS_Skill_281031", boss->transform());
        // The debuff play derives from the buff play, so one pointer type serves both rounds.
        SP_EnemyCommonBuff* play =
            debuff ? go->AddComponent<SP_EnemyCommonDeBuff>() : go->AddComponent<SP_EnemyCommonBuff>();
        play->InitBuffEffectSetting(SkillPrefabManagerBG::Ins()->PF_SPE_AttackUp, 0, "Skill", 0.5f);
        play->Init(boss, nullptr, &row, 0);
        play->TargetSetting(side, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        RunSeconds(0.7);  // the ready phase's 0.6 s and the zero effect delay
        // Six targets need more than the four starting copies. This is fatal on failure because
        // the loop below indexes the pool by target.
        ASSERT_GE(play->effectPool.size(), side.size());
        for (size_t i = 0; i < side.size(); ++i) {
            EXPECT_TRUE(play->effectPool[i]->activeSelf()) << i;
            EXPECT_EQ(play->effectPool[i]->transform()->position(), side[i]->transform()->position()) << i;
        }
        // Each round ends its play and gives the destroy a moment to take effect before the next
        // play is created under the same name.
        RunUntil([&] { return play->isSkillEnd(); }, 10);
        engine::Destroy(go);
        RunSeconds(0.1);
    }
}

TEST_F(SP_EnemyPlaysTest, BossHitsOnlyOnSkillEvents) {
    Figure(boss,
           {{"Skill", 1.0f, {{"Ready_1", 0.1f}, {"Skill_1", 0.3f}, {"Skill_2", 0.6f}}}, {"Idle", 1, {}}});
    int ends = 0;
    auto* play = PerUse<SP_EnemyBossSkill>({heroes[0]}, Kind::Craw, [&] { ++ends; });
    engine::Ref<SP_EnemyBossSkill> alive(play);
    double endedAt = -1;
    const double start = engine::Time::timeAsDouble();
    RunUntil(
        [&] {
            // `alive` has to be tested first: `play` is a raw pointer and must not be read after
            // the play destroys itself. The loop runs on until that happens.
            if (alive && play->isSkillEnd() && endedAt < 0)
                endedAt = engine::Time::timeAsDouble() - start;
            return !alive;
        },
        10);
    EXPECT_EQ(ends, 1);
    // Ready 0.6 s, then 0.5 s + the clip's 1.0 s (no added half second).
    EXPECT_NEAR(endedAt, 0.6 + 0.5 + 1.0, 0.1);
}

TEST_F(SP_EnemyPlaysTest, PoisonOnTheFirstTargetStrengthens281015) {
    Figure(boss, {{"Skill", 1.0f, {{"Skill_1", 0.3f}}}, {"Idle", 1, {}}});
    // Three stacks on the first target and one on the second tell the counts apart: the first
    // alone gives 900 + 270 = 1170, all four would give 1260.
    for (int i = 0; i < 3; ++i)
        Mark(heroes[0], BuffDefine::POISON, BuffType::DEBUFF);
    Mark(heroes[1], BuffDefine::POISON, BuffType::DEBUFF);
    std::vector<std::string> posted;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::UNIT_ATTACK_EFFECT,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component*, const BattleEventArgs& a) {
                // The event's first argument is the name of the clip event as a std::string;
                // any_cast throws on any other type.
                posted.push_back(std::any_cast<std::string>(a.at(0)));
            }));
    auto* play = PerUse<SP_EnemyBossSkill_281015>(heroes, Kind::Drill, nullptr);
    RunSeconds(0.7);  // past the ready phase: the bonus is in
    EXPECT_FLOAT_EQ(play->attack, 900 + 900 * 3 * 10 * 0.01f);
    RunSeconds(1.0);
    // One post for the single clip event, although the play has two targets.
    EXPECT_EQ(posted, (std::vector<std::string>{"Skill_1"}));
}

}  // namespace
