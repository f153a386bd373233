// The older plays of the 211 family (their own form outside SkillPlayBG) on their bundled templates:
// each strike lands at its play's moment with its share, the named parts go where the play puts them
// at that moment, the heals show their effect on each ally, and the play leaves nothing behind (its
// object, the parts it lent the targets, the caster's holder); a main skill's slow motion is given back
// when the play's object goes early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "skills/211/OlderPlays211.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using engine::Vector3;
using family211::OlderPlay;

constexpr float kFrames = 0.06f;  // a few frames of slack on a moment

class OlderPlays211Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Global();
        for (const family211::OlderPlayRow& row : family211::OlderPlayRows())
            if (row.id < 211024)
                registry.Register<skilltest::Recording<OlderPlay>>("SP_" + std::to_string(row.id));
        engine::Time::SetTimeScale(1);  // scaled and unscaled waits alike
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        Figure(caster, {{"Skill", 1.0f, {}},
                        {"Skill_1", 1.0f, {}},
                        {"Skill_2", 1.0f, {}},
                        {"End", 0.3f, {}},
                        {"Idle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 2, .hpRatio = 0.8f})};
        Figure(allies[1], {{"Idle", 1, {}}});
        for (int i = 0; i < 3; ++i) {
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i, .maxHp = 100000}));
            foes.back()->transform()->SetLocalPosition({300, 40.0f * static_cast<float>(i), 0});
        }
        allies[1]->transform()->SetLocalPosition({-200, 50, 0});
        field()->battleUnitCtrList_Main = allies;
        allies[2]->transform()->SetLocalPosition({-250, -50, 0});
        RememberRatios();
        bundle_ = std::make_unique<skilltest::SkillBundleTemplates>();
    }
    void TearDown() override {
        bundle_.reset();
        SkillFamilyFixture::TearDown();
    }

    // The play of the running use, and one named part below it (or below any unit, where the play lent it).
    static std::vector<OlderPlay*> Plays() {
        std::vector<OlderPlay*> plays = engine::GameObject::FindObjectsOfType<OlderPlay>(true);
        std::erase_if(plays, [](OlderPlay* p) { return p->gameObject()->destroyPending(); });
        return plays;
    }
    static OlderPlay* RunningPlay() {
        const std::vector<OlderPlay*> plays = Plays();
        return plays.empty() ? nullptr : plays.front();
    }
    // A part of that name the play lent to the unit (a child of the unit itself).
    static engine::GameObject* LentTo(BattleUnitCtr* u, std::string_view name) {
        engine::Transform* t = u->transform()->Find(name);
        return t && !t->gameObject()->destroyPending() ? t->gameObject() : nullptr;
    }
    // The first of that name lent to a unit (in the units' order), else the running play's own.
    engine::GameObject* PartNamed(std::string_view name) {
        for (BattleUnitCtr* u : Everyone())
            if (engine::GameObject* g = LentTo(u, name))
                return g;
        if (OlderPlay* p = RunningPlay())
            if (engine::Transform* t = p->transform()->FindDeep(name))
                return t->gameObject();
        return nullptr;
    }
    // Nothing of the play anywhere: no play object, none of its parts under a unit.
    void ExpectNothingLeft(const std::vector<std::string>& parts) {
        EXPECT_EQ(RunningPlay(), nullptr);
        for (BattleUnitCtr* u : Everyone()) {
            EXPECT_EQ(ObjectsNamed(u->transform(), "PF_BS_Skill_"), 0) << u->gameObject()->name();
            for (const std::string& part : parts)
                EXPECT_EQ(LentTo(u, part), nullptr) << part << " on " << u->gameObject()->name();
        }
    }

    // Starts one use and runs until `until` holds (false: it never did).
    bool StartUse(TableSkillInfo* logic, std::vector<BattleUnitCtr*> targets,
                  const std::function<bool()>& until, bool* done) {
        logic->StartCoroutine(Drive(logic, std::move(targets), done));
        return RunUntil(until, 10);
    }

    std::unique_ptr<skilltest::SkillBundleTemplates> bundle_;
};

// The strikes: every target's hits with their share, the first at its moment after the use starts and
// the next ones `gap` apart, each target `spacing` after the one before; what the parts show as the
// first hit lands; and nothing left after the play.
TEST_F(OlderPlays211Test, EachStrikeLandsAtItsMomentWithItsShareWhereItsPartsShow) {
    struct Case {
        int id;
        int hitsEach;
        float share;
        float first;    // seconds from the use's start to the first target's first hit; < 0: by flight
        float gap;      // between one target's hits
        float spacing;  // between the targets' first hits
        std::vector<std::string> parts;  // lent to the targets, none left after
        std::function<void()> atFirstHit;
    };
    auto localOf = [this](std::string_view name) {
        engine::GameObject* g = PartNamed(name);
        return g ? g->transform()->localPosition() : Vector3{-1, -1, -1};
    };
    auto parentOf = [this](std::string_view name) {
        engine::GameObject* g = PartNamed(name);
        return g && g->transform()->parent() ? g->transform()->parent()->gameObject()->name()
                                             : std::string("-");
    };
    const Case cases[] = {
        // The wolf's attack starts after its 0.5 s start: every enemy at once, the hit effect 100 above it.
        {211001,
         1,
         1,
         0.5f,
         0,
         0,
         {},
         [this] {
             engine::GameObject* fx = PartNamed("Hit0");
             ASSERT_NE(fx, nullptr);
             EXPECT_EQ(fx->transform()->position(), (foes[0]->transform()->position() + Vector3{0, 100, 0}));
             OlderPlay* play = RunningPlay();
             ASSERT_NE(play, nullptr);
             EXPECT_EQ(play->transform()->parent(), nullptr);  // at the top of the scene
         }},
        // Bolts 0.15 s apart after 0.5 s, each blast 0.2 s after its bolt, both on their target.
        {211002,
         1,
         1,
         0.7f,
         0,
         0.15f,
         {"LightingBolt", "Explo"},
         [localOf, parentOf] {
             EXPECT_EQ(parentOf("LightingBolt"), "foe0");
             EXPECT_FLOAT_EQ(localOf("LightingBolt").y, 100);
             EXPECT_LE(std::abs(localOf("LightingBolt").x), 3);
             EXPECT_EQ(localOf("Explo"), (Vector3{0, 20, -1}));
         }},
        // Three volleys: every enemy once a volley, at full power.
        {211003, 3, 1, -1, 0, 0, {}, nullptr},
        // Slots 0.1 s apart, each hit 0.2 s after its attack effect.
        {211004,
         1,
         1,
         0.2f,
         0,
         0.1f,
         {"AttackEffect", "HitEffect"},
         [localOf, parentOf] {
             EXPECT_EQ(parentOf("AttackEffect"), "foe0");
             EXPECT_FLOAT_EQ(localOf("AttackEffect").y, 5);
             EXPECT_EQ(localOf("HitEffect"), (Vector3{0, 2, -1}));
         }},
        // One play under each enemy, a frame apart: ten tenths, 0.1 s apart.
        {211005,
         10,
         0.1f,
         0.1f,
         0.1f,
         1.0f / 60,
         {},
         [] {
             std::vector<std::string> under;
             for (OlderPlay* play : Plays())
                 under.push_back(play->transform()->parent()->gameObject()->name());
             std::sort(under.begin(), under.end());
             EXPECT_EQ(under, (std::vector<std::string>{"foe0", "foe1", "foe2"}));
         }},
        // The bullet falls for 0.5 s onto its enemy and strikes with no power; the blast replaces it.
        {211006,
         1,
         0,
         0.5f,
         0,
         1.0f / 60,
         {},
         [this] {
             engine::GameObject* explo = PartNamed("Explo");
             engine::GameObject* bullet = PartNamed("Bullet");
             ASSERT_TRUE(explo && bullet);
             EXPECT_TRUE(explo->activeSelf());
             EXPECT_FALSE(bullet->activeSelf());
             const std::vector<OlderPlay*> plays = Plays();
             EXPECT_TRUE(std::any_of(plays.begin(), plays.end(), [&](OlderPlay* p) {
                 return (p->transform()->position() - foes[0]->transform()->position()).magnitude() < 1;
             }));
         }},
        // The bird's third shot at 0.9 s, each bullet 0.5 s in flight; the caster hidden meanwhile.
        {211008,
         1,
         1,
         1.4f,
         0,
         0,
         {},
         [this] {
             EXPECT_FLOAT_EQ(caster->skAni->alpha(), 0);
             engine::GameObject* bird = PartNamed("SkeletonAnimation");
             ASSERT_NE(bird, nullptr);
             EXPECT_TRUE(bird->activeSelf());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        times.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        const double start = engine::Time::timeAsDouble();
        bool done = false;
        ASSERT_TRUE(StartUse(
            logic, foes, [&] { return !hits.empty(); }, &done));
        if (c.atFirstHit)
            c.atFirstHit();
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));

        const float power = caster->unit.attack * 1.2f;
        ASSERT_EQ(hits.size(), times.size());
        for (size_t f = 0; f < foes.size(); ++f) {
            SCOPED_TRACE(foes[f]->gameObject()->name());
            std::vector<double> at;
            for (size_t h = 0; h < hits.size(); ++h)
                if (hits[h].first == foes[f]->gameObject()->name()) {
                    EXPECT_NEAR(hits[h].second, power * c.share, 0.5f);
                    at.push_back(times[h] - start);
                }
            ASSERT_EQ(at.size(), static_cast<size_t>(c.hitsEach));
            if (c.first >= 0) {
                EXPECT_NEAR(at[0], c.first + c.spacing * static_cast<float>(f), kFrames);
                for (size_t k = 1; k < at.size(); ++k)
                    EXPECT_NEAR(at[k] - at[k - 1], c.gap, kFrames);
            }
        }
        if (c.id == 211003) {
            // Volley by volley: nobody's second shot before everyone's first.
            for (size_t h = 0; h < hits.size(); ++h)
                EXPECT_EQ(hits[h].first, foes[h % foes.size()]->gameObject()->name()) << h;
        }
        EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1);
        ExpectNothingLeft(c.parts);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The heals: each ally healed by value1 % of its max hp as its effect shows on it, the effects at their
// place on the ally, and nothing left after (the caster's holder of 213001 goes with the play).
TEST_F(OlderPlays211Test, EachHealShowsItsEffectOnTheAllyAsItHeals) {
    struct Case {
        int id;
        std::string effect;  // the effect shown on the first healed ally
        bool lent;           // it becomes the ally's child (else it only moves there)
        float up;            // above the ally
        size_t healed;       // allies the logic hands it
    };
    const Case cases[] = {
        {211024, "Heal0", false, 111, 2},
        {211025, "Heal", false, 111, 1},
        {213001, "Target1", true, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        BattleUnitCtr* first = allies[1];
        const float before = first->unit.hp;
        bool done = false;
        std::vector<BattleUnitCtr*> healed(allies.begin() + 1,
                                           allies.begin() + 1 + static_cast<long>(c.healed));
        ASSERT_TRUE(StartUse(
            logic, healed, [&] { return first->unit.hp > before; }, &done));
        engine::GameObject* fx = PartNamed(c.effect);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->transform()->position(), (first->transform()->position() + Vector3{0, c.up, 0}));
        EXPECT_EQ(fx->transform()->parent() == first->transform(), c.lent);
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        for (BattleUnitCtr* u : healed)
            EXPECT_FLOAT_EQ(u->unit.hp, u->unit.max_hp);
        EXPECT_EQ(caster->transform()->FindDeep("SkillUserEffect"), nullptr);
        ExpectNothingLeft({c.effect});
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A main skill whose object goes in the middle of its slow motion gives the battle back its own speed,
// shows the teammates again and puts the caster's clips back to their pace.
TEST_F(OlderPlays211Test, AMainPlayRemovedMidwayGivesBackItsSlowMotion) {
    const float own = field()->PlayTimeScale();
    engine::Time::SetTimeScale(own);
    for (int id : {211003, 211024}) {
        SCOPED_TRACE(id);
        Reset();
        r_skill* skill = Skill(id);
        auto* logic = dynamic_cast<TableSkillInfo*>(
            caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        ASSERT_NE(logic, nullptr);
        logic->Init(caster, skill, skill->levels, 1, /*mainSkill=*/true);
        bool done = false;
        ASSERT_TRUE(StartUse(
            logic, logic->GetTarget(), [&] { return RunningPlay() != nullptr; }, &done));
        RunSeconds(0.4);
        EXPECT_FLOAT_EQ(caster->skAni->timeScale, OlderPlay::kSlowSkeletonScale);
        if (id == 211003) {
            EXPECT_LT(allies[1]->skAni->alpha(), 1);  // its teammates hidden
        }
        engine::Destroy(RunningPlay()->gameObject());
        ASSERT_TRUE(RunUntil([&] { return done; }, 2));
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), own);
        EXPECT_FLOAT_EQ(caster->skAni->timeScale, 1);
        EXPECT_FLOAT_EQ(allies[1]->skAni->alpha(), 1);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

}  // namespace
