/*
 * Plays a normal attack on a hand-laid field and checks what it shows, when its hits land and how
 * much damage each does. The fixture makes a hero and three foes; a test gives the hero an attack
 * clip, adds the play with Play(), hands it targets and callbacks through TargetSetting and starts
 * it with InvokeAction. The clip and its hit count have to be in place before Play(), because the
 * effect pool is already filled when it returns. Stepping the field until isSkillEnd() then drives
 * the hits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"

namespace {

using battletest::SkillFieldFixture;

TEST(SP_NormalAttackLook, WeaponKindsPickTemplateSpreadColourAndSound) {
    struct Case {
        int originId;
        int weapon;
        const char* even;
        const char* odd;
        int spread;
        int sound;
        engine::Color color;
    };
    const engine::Color blue{0, 0, 1, 1}, red{1, 0, 0, 1};
    // Origin id and weapon id are resolved together. Weapon 630004 shows it: origin 111010 gets
    // different templates for even and odd hits and sound 922052, while 112031 gets one template
    // for both and 922054, the same values as weapon 1.
    const Case cases[] = {
        {112045, 630001, "PF_SlashHit_R", "PF_SlashHit_R", 10, 922052,
         red},  // its origin overrides the sword
        {111010, 630004, "PF_SlashHit_1", "PF_SlashHit_2", 6, 922052, blue},  // a rifle unit that slashes
        {112031, 630004, "PF_SlashHit_1", "PF_SlashHit_1", 6, 922054, blue},  // set to NONE
        {100000, 630011, "PF_BladeHit_1", "PF_BladeHit_2", 6, 922052, red},
        {100000, 630005, "PF_MagicHit_1", "PF_MagicHit_1", 8, 922055, blue},
        {100000, 630017, "PF_LightningHit", "PF_LightningHit", 0, 922068, blue},
        {100000, 630013, "PF_BluntHit", "PF_BluntHit", 6, 922053, blue},  // dust
        {100000, 630008, "PF_DrillHit", "PF_DrillHit", 6, 922054, {1, 235.0f / 255, 4.0f / 255, 1}},
        {100000, 1, "PF_SlashHit_1", "PF_SlashHit_1", 6, 922054, blue},  // no weapon, ranged
    };
    for (const Case& c : cases) {
        const int kind = SP_NormalAttack::WeaponKindFor(c.originId, c.weapon);
        const auto look = SP_NormalAttack::HitLookOf(kind);
        EXPECT_EQ(look.evenTemplate, c.even) << c.originId << "/" << c.weapon;
        EXPECT_EQ(look.oddTemplate, c.odd) << c.originId << "/" << c.weapon;
        EXPECT_EQ(SP_NormalAttack::HitSpreadOf(kind), c.spread) << c.originId << "/" << c.weapon;
        EXPECT_EQ(SP_NormalAttack::HitSoundOf(kind), c.sound) << c.originId << "/" << c.weapon;
        EXPECT_EQ(look.color, c.color) << c.originId << "/" << c.weapon;
    }
}

class SP_NormalAttackTest : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        hero = Unit("hero", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        foes = {Unit("foe1", UnitSide::NPC, {.position = 0}), Unit("foe2", UnitSide::NPC, {.position = 1}),
                Unit("foe3", UnitSide::NPC, {.position = 2})};
        hero->transform()->SetLocalPosition({-300, 0, 0});
        for (size_t i = 0; i < foes.size(); ++i)
            foes[i]->transform()->SetLocalPosition({300, 100.0f * i, 0});
        // Together with the hero's attack of 1000 this gives a play whose attack is 1000, the
        // figure the damage ranges of the split test are worked out from.
        row.value1 = 100;
    }
    // The caster's normal attack clip: "Attack" of 1 s with hit events at these times (and any others).
    void AttackClip(const std::vector<std::pair<std::string, float>>& events) {
        Figure(hero, {{"Attack", 1.0f, events}, {"Idle", 1.0f, {}}, {"Go", 0.3f, {}}, {"Back", 0.3f, {}}});
        // Only events that land a hit are counted. Ready_1, Smoke_1, Attack_1 and Attack_2 give 2.
        int hits = 0;
        for (auto& [name, time] : events)
            if (!name.starts_with("Smoke") && !name.starts_with("Ready"))
                ++hits;
        // Figure sets only the skeleton, so the unit's own count has to be matched to the clip by
        // hand.
        hero->attackEventCount = hits;
    }
    // Adds a new play to the hero on each call. A test that calls this again destroys the earlier
    // play first, so that two never share the hero.
    SP_NormalAttack* Play() {
        auto* play = hero->gameObject()->AddComponent<SP_NormalAttack>();
        play->Init(hero, nullptr, &row, 0);
        return play;
    }

    r_skill_level row;
    BattleUnitCtr* hero;
    std::vector<BattleUnitCtr*> foes;
};

// Even copies are turned by -20 degrees and odd ones by -150, given here in radians: 20 x pi / 180
// = 0.349 and 150 x pi / 180 = 2.618. Three hits are needed to see the first angle come back at
// index 2.
TEST_F(SP_NormalAttackTest, CrawCopiesAlternateTheirRotation) {
    hero->unit.weapon_id = WeaponType::CRAW;
    AttackClip({{"Attack_1", 0.2f}, {"Attack_2", 0.4f}, {"Attack_3", 0.6f}});
    SP_NormalAttack* play = Play();
    ASSERT_EQ(play->effectPool.size(), 3u);
    const float expected[] = {-0.34906587f, -2.6179938f, -0.34906587f};
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* copy = play->effectPool[i];
        ASSERT_GT(copy->transform()->childCount(), 0);
        auto* ps = copy->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(ps, nullptr);
        EXPECT_FLOAT_EQ(ps->main.startRotation, expected[i]) << i;
    }
    EXPECT_EQ(play->hitColor, (engine::Color{1, 0, 0, 1}));
}

TEST_F(SP_NormalAttackTest, EveryTargetAndHitHasItsOwnPooledEffect) {
    AttackClip({{"Attack_1", 0.2f}, {"Attack_2", 0.5f}});
    SP_NormalAttack* play = Play();
    ASSERT_EQ(play->effectPool.size(), 2u) << "made for one target";
    int hits = 0, ends = 0;
    play->TargetSetting(
        {foes[0], foes[1], foes[2]}, [&] { ++ends; }, nullptr, [&] { ++hits; }, nullptr);
    play->InvokeAction(0, 0, 0, false);
    ASSERT_EQ(play->effectPool.size(), 6u) << "hits x targets";
    std::vector<engine::GameObject*> shown;
    RunUntil([&] { return play->isSkillEnd(); }, 5);
    // The hit callback runs once per hit, not per target: two hits on three foes count 2, and the
    // end callback comes once for the whole use.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(hero->isSkillAttackEnd);
    // A later use with one target reuses the larger pool.
    play->TargetSetting({foes[0]}, nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    EXPECT_EQ(play->effectPool.size(), 6u);
}

TEST_F(SP_NormalAttackTest, UnshownTheHitsLandAndEndAsShownWithPlaceHoldersForTheCopies) {
    AttackClip({{"Attack_1", 0.2f}, {"Attack_2", 0.5f}});
    struct Seen {
        std::vector<int> hitFrames;
        int endFrame = -1;
    } seen[2];
    for (bool shown : {true, false}) {
        Seen& s = seen[shown ? 0 : 1];
        // Set before Play(), which makes the pool: copies made while the battle is shown carry a
        // particle system, the others are still real objects but have none.
        field()->context().shown = shown;
        SP_NormalAttack* play = Play();
        ASSERT_EQ(play->effectPool.size(), 2u);
        for (const auto& copy : play->effectPool) {
            ASSERT_TRUE(copy);
            EXPECT_EQ(copy->GetComponentInChildren<engine::ParticleSystem>(true) != nullptr, shown);
        }
        int frame = 0;
        // The callback stores the number of steps finished before the current one, so a hit during
        // the first Step is recorded as 0. Frame numbers can be compared exactly, where times
        // would need a tolerance.
        play->TargetSetting(
            {foes[0]}, nullptr, nullptr, [&] { s.hitFrames.push_back(frame); }, nullptr);
        play->InvokeAction(0, 0, 0, false);
        // The bound turns a play that never ends into a failed endFrame check instead of a hang.
        while (!play->isSkillEnd() && frame < 600) {
            Step();
            ++frame;
        }
        s.endFrame = frame;
        // Destruction is deferred, so a step is run to remove the first play before the second is
        // added to the same hero.
        engine::Object::Destroy(play);
        Step();
    }
    // Without this, two runs that both landed nothing would compare as equal.
    ASSERT_EQ(seen[0].hitFrames.size(), 2u);
    EXPECT_EQ(seen[1].hitFrames, seen[0].hitFrames);
    EXPECT_LT(seen[0].endFrame, 600);
    EXPECT_EQ(seen[1].endFrame, seen[0].endFrame);
}

TEST_F(SP_NormalAttackTest, HitsLandOnTheClipsHitEventsOnly) {
    AttackClip({{"Ready_1", 0.1f}, {"Smoke_1", 0.2f}, {"Attack_1", 0.4f}, {"Attack_2", 0.7f}});
    std::vector<std::string> attackEffects, smokes;
    BattleEventManager* bus = BattleEventManager::Ins();
    bus->AddListener(BattleEventType::UNIT_ATTACK_EFFECT,
                     BattleEventManager::BattleEventListener(
                         [&](BattleEventType, engine::Component*, const BattleEventArgs& a) {
                             attackEffects.push_back(std::any_cast<std::string>(a.at(0)));
                         }));
    bus->AddListener(BattleEventType::UNIT_SMOKE_EFFECT,
                     BattleEventManager::BattleEventListener(
                         [&](BattleEventType, engine::Component*, const BattleEventArgs& a) {
                             smokes.push_back(std::any_cast<std::string>(a.at(0)));
                         }));
    SP_NormalAttack* play = Play();
    std::vector<double> hitTimes;
    const double start = engine::Time::timeAsDouble();
    play->TargetSetting(
        {foes[0]}, nullptr, nullptr, [&] { hitTimes.push_back(engine::Time::timeAsDouble() - start); },
        nullptr);
    play->InvokeAction(0, 0, 0, false);
    RunUntil([&] { return play->isSkillEnd(); }, 5);
    // The attack-effect event goes out for all four clip events, in clip order, the smoke event
    // only for the Smoke one. Neither Smoke nor Ready lands a hit, so two hit times remain.
    EXPECT_EQ(attackEffects, (std::vector<std::string>{"Ready_1", "Smoke_1", "Attack_1", "Attack_2"}));
    EXPECT_EQ(smokes, (std::vector<std::string>{"Smoke_1"}));
    ASSERT_EQ(hitTimes.size(), 2u);
    EXPECT_NEAR(hitTimes[0], 0.4, 0.05) << "the hit is on the clip's event";
    EXPECT_NEAR(hitTimes[1], 0.7, 0.05);
}

// A figure whose attack clip has no hit event, or that has no attack clip at all, still lands the one
// attack its unit counts: the whole attack on each target once the play has waited for the clip (a melee
// caster 0.1 s more, as it sets off first; kEventlessHitAt for the clip it lacks), the callbacks after it.
TEST_F(SP_NormalAttackTest, AnAttackWithoutHitEventsStillLandsOnce) {
    struct Case {
        const char* name;
        std::vector<Clip> clips;
        bool ranged;
        double at;
    };
    const Case cases[] = {
        {"a clip without hit events",
         {{"Attack", 0.8f, {{"Smoke_1", 0.2f}}}, {"Idle", 1.0f, {}}},
         false,
         0.9},
        {"no attack clip", {{"Idle", 1.0f, {}}}, false, 0.1 + SP_NormalAttack::kEventlessHitAt},
        {"no attack clip, ranged", {{"Idle", 1.0f, {}}}, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case adds another skeleton to the hero; Figure points skAni at the newest one,
        // which holds this case's clips.
        Figure(hero, c.clips);
        hero->attackEventCount = 0;
        hero->firstAttackTime = 0;
        hero->isRange = c.ranged;
        // Refilled for each case, so that a drop below 100000 can only come from this case's
        // attack.
        for (BattleUnitCtr* foe : foes)
            foe->unit.hp = foe->unit.max_hp = 100000;
        SP_NormalAttack* play = Play();
        std::vector<double> hitTimes;
        int ends = 0;
        const double start = engine::Time::timeAsDouble();
        play->TargetSetting(
            {foes[0], foes[1]}, [&] { ++ends; }, nullptr,
            [&] { hitTimes.push_back(engine::Time::timeAsDouble() - start); }, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 5));
        ASSERT_EQ(hitTimes.size(), 1u) << "one attack";
        EXPECT_NEAR(hitTimes[0], c.at, 0.05);
        EXPECT_EQ(ends, 1);
        EXPECT_LT(foes[0]->unit.hp, 100000) << "the whole attack on each target";
        EXPECT_LT(foes[1]->unit.hp, 100000);
        EXPECT_TRUE(hero->isSkillAttackEnd);
        engine::Destroy(play);
        RunSeconds(0.1);
    }
}

TEST_F(SP_NormalAttackTest, TheAttackIsSplitOverTheHitsUnlessItIsABash) {
    // Neutral attributes, no critical, no defence: a hit of power p takes p x 600 / 300 x [0.9, 1.1].
    AttackClip({{"Attack_1", 0.3f}, {"Attack_2", 0.6f}});
    // The health is not refilled between the two uses, so it has to outlast both: at most 2 x 1100
    // for the split use and 2 x 4400 for the bash, 11000 of 100000 on the main target.
    for (BattleUnitCtr* foe : foes) {
        foe->unit.defence = 0;
        foe->unit.max_hp = foe->unit.hp = 100000;
    }
    hero->unit.critical = 0;
    SP_NormalAttack* play = Play();
    for (bool bash : {false, true}) {
        std::vector<float> hp1, hp2;
        // Called once by hand for the starting health and then as the hit callback, so entry n is
        // the health after hit n and neighbouring entries differ by one hit's damage. This works
        // because the callback runs after that hit's damage on both targets.
        auto record = [&] {
            hp1.push_back(foes[0]->unit.hp);
            hp2.push_back(foes[1]->unit.hp);
        };
        record();
        play->TargetSetting({foes[0], foes[1]}, nullptr, nullptr, record, nullptr);
        play->InvokeAction(0, 0, 0, bash);
        ASSERT_FLOAT_EQ(play->attack, 1000);
        RunUntil([&] { return play->isSkillEnd(); }, 5);
        ASSERT_EQ(hp1.size(), 3u) << "two hits";
        for (int hit = 1; hit <= 2; ++hit) {
            const float main = hp1[hit - 1] - hp1[hit];
            const float other = hp2[hit - 1] - hp2[hit];
            // Split: 1000 / 2 hits = 500, and 500 x 600 / 300 = 1000, which the random factor
            // spreads over 900 to 1100. Bash: the undivided 1000 gives at least 1000 x 2 x 0.9 =
            // 1800, taken once per target, so 3600 with two targets. The lower bounds give a
            // little for rounding.
            if (!bash) {
                EXPECT_GE(main, 900 - 1) << "hit " << hit << ": attack / 2 on each target";
                EXPECT_LE(main, 1100) << "hit " << hit;
                EXPECT_GE(other, 900 - 1) << "hit " << hit;
                EXPECT_LE(other, 1100) << "hit " << hit;
            } else {
                // Every hit is the full attack on the main target, once per target of the use.
                EXPECT_GE(main, 2 * 1800 - 2) << "bash hit " << hit;
                EXPECT_EQ(other, 0) << "bash hit " << hit;
            }
        }
    }
}

}  // namespace
