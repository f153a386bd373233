// The flying effects of the 211 plays: each flyer sets off from beside the caster at its moment, is in
// the air until the row's own hit, lands on its target (one to each target where the play sends one to
// each) as the hit lands, draws only from a presentation stream, and nothing of it is left on the field
// at the end or on a cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "skills/211/Flights211.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using engine::Vector3;

class Flights211Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        bundle_ = std::make_unique<skilltest::SkillBundleTemplates>();
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                        {"Skill_2", 1.0f, {{"Skill1", 0.3f}}},
                        {"Skill_Back", 0.4f, {}},
                        {"Skill_2_Back", 0.4f, {}},
                        {"Idle", 1, {}}});
        allies = {caster};
        field()->battleUnitCtrList_Main = allies;
        for (int i = 0; i < 2; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i}));
        foes[0]->transform()->SetLocalPosition({400, 50, 0});
        foes[1]->transform()->SetLocalPosition({520, -60, 0});
        camera_ = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 1;
        field()->battleCamera = camera_;
        RememberRatios();
    }
    void TearDown() override {
        field()->battleCamera = nullptr;
        bundle_.reset();
        SkillFamilyFixture::TearDown();
    }

    engine::GameObject* PlayObject() const {
        auto* play = caster->GetComponentInChildren<SkillPlayBG>();
        return play ? play->gameObject() : nullptr;
    }
    // Every part of that name (or a copy of it) under the play's object or a unit.
    std::vector<engine::GameObject*> Parts(const std::string& name) const {
        std::vector<engine::GameObject*> found;
        std::vector<engine::Transform*> open;
        for (BattleUnitCtr* u : Everyone())
            open.push_back(u->transform());
        while (!open.empty()) {
            engine::Transform* t = open.back();
            open.pop_back();
            const std::string& at = t->gameObject()->name();
            if ((at == name || at == name + "(Clone)") && !t->gameObject()->destroyPending())
                found.push_back(t->gameObject());
            for (int i = 0; i < t->childCount(); ++i)
                open.push_back(t->GetChild(i));
        }
        return found;
    }
    // Starts one use on those targets and runs to its skill clip.
    TableSkillInfo* StartToClip(int id, std::vector<BattleUnitCtr*> targets, bool* done) {
        r_skill* skill = Skill(id);
        auto* logic = dynamic_cast<TableSkillInfo*>(
            caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        EXPECT_NE(logic, nullptr);
        if (!logic)
            return nullptr;
        logic->Init(caster, skill, skill->levels, 1, false);
        caster->skAni->SetAnimation(0, "Idle", true);
        logic->StartCoroutine(Drive(logic, std::move(targets), done));
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(id));
        EXPECT_TRUE(row && RunUntil([&] { return caster->skAni->state()->CurrentName(0) == row->clip; }, 5));
        return logic;
    }
    static bool Hurt(BattleUnitCtr* u) {
        return u->unit.hp < u->unit.max_hp * u->unit.hp_ratio - 0.5f || u->unit.hp <= 0;
    }

    engine::Camera* camera_ = nullptr;
    std::unique_ptr<skilltest::SkillBundleTemplates> bundle_;
};

// Each flyer is in the air between its moment and the row's hit, and lands on its own target (about its
// place by the play's offset and drawn range) as that target is struck.
TEST_F(Flights211Test, EachFlyerIsInTheAirUntilTheHitAndLandsOnItsTarget) {
    struct Case {
        int id;
        std::string flyer;
        size_t targets;
        std::string impact;  // the part shown as it lands; empty: the flyer just goes
    };
    const Case cases[] = {
        {211035, "Bolt", 1, ""},   {211050, "Hit", 1, "Burst"},        {211071, "Shot", 2, "Impact"},
        {211074, "Figure", 1, ""}, {211090, "Projectile", 1, "Burst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        const family211::Flight211* flight = family211::FlightOf(c.id);
        ASSERT_NE(flight, nullptr);
        std::vector<BattleUnitCtr*> targets(foes.begin(), foes.begin() + static_cast<long>(c.targets));
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, targets, &done);
        ASSERT_NE(logic, nullptr);
        engine::GameObject* object = PlayObject();
        ASSERT_NE(object, nullptr);
        if (flight->launch > 0) {
            for (engine::GameObject* f : Parts(c.flyer))
                EXPECT_FALSE(f->activeSelf()) << "not before its moment";
        }
        const float side = static_cast<float>(caster->GetComponentInChildren<SkillPlayBG>()->direction);

        const Vector3 from = object->transform()->TransformPoint({flight->from.x * side, flight->from.y, 0});
        auto* play = dynamic_cast<TableSkillPlay*>(caster->GetComponentInChildren<SkillPlayBG>());
        ASSERT_NE(play, nullptr);
        // As it sets off: at its starting point beside the caster (within a frame's way).
        ASSERT_TRUE(
            RunUntil([&] { return !Parts(c.flyer).empty() && Parts(c.flyer).front()->activeSelf(); }, 1));
        const Vector3 way = targets[0]->transform()->position() + flight->at - from;
        EXPECT_LT((Parts(c.flyer).front()->transform()->position() - from).magnitude(),
                  (way.magnitude() + flight->rise) * 0.2f);
        // A flyer shown ahead of its launch waits there until it.
        if (flight->showAt >= 0)
            RunSeconds(flight->launch - flight->showAt);
        RunSeconds(0.1);
        std::vector<engine::GameObject*> flyers = Parts(c.flyer);
        ASSERT_EQ(flyers.size(), c.targets) << "one flyer to each target it flies to";
        for (size_t i = 0; i < c.targets; ++i) {
            EXPECT_FALSE(Hurt(targets[i])) << "the flight does not strike";
            EXPECT_TRUE(flyers[i]->activeSelf()) << "in the air";
        }
        // In flight: off its starting point, not yet on any target.
        for (engine::GameObject* f : flyers) {
            EXPECT_GT(std::abs(f->transform()->position().x - from.x) +
                          std::abs(f->transform()->position().y - from.y),
                      1)
                << "it moves";
            for (BattleUnitCtr* t : targets)
                EXPECT_GT(std::abs(f->transform()->position().x - t->transform()->position().x), 1)
                    << "not there yet";
        }
        EXPECT_EQ(play->hitIndex, 0) << "in the air before the row's hit";
        ASSERT_TRUE(RunUntil([&] { return play->hitIndex > 0; }, 5));
        // A flight of its own length in real time (211090's 0.7 s) lands a little after its hit.
        RunSeconds(flight->realSeconds > 0 ? 0.25 : 0.05);
        for (BattleUnitCtr* t : targets) {
            SCOPED_TRACE(t->gameObject()->name());
            // The flyer that landed on this target: the one nearest it.
            engine::GameObject* landed =
                *std::min_element(flyers.begin(), flyers.end(), [&](auto* a, auto* b) {
                    return (a->transform()->position() - t->transform()->position()).magnitude() <
                           (b->transform()->position() - t->transform()->position()).magnitude();
                });
            const Vector3 at = landed->transform()->position() - t->transform()->position();
            const family211::Flight211& f = *flight;
            float x0 = f.at.x + static_cast<float>(f.scatter.x0),
                  y0 = f.at.y + static_cast<float>(f.scatter.y0);
            float x1 = std::max(x0, f.at.x + static_cast<float>(f.scatter.x1 - 1));
            float y1 = std::max(y0, f.at.y + static_cast<float>(f.scatter.y1 - 1));
            // A flyer whose own moves go on over its flight (211074's hover) lands off its spot by as much
            // as they went on meanwhile.
            for (const family211::FlightDrift& d : f.drifts) {
                x0 -= std::abs(d.by.x), x1 += std::abs(d.by.x);
                y0 -= std::abs(d.by.y), y1 += std::abs(d.by.y);
            }
            EXPECT_GE(at.x, x0 - 0.01f);
            EXPECT_LE(at.x, x1 + 0.01f);
            EXPECT_GE(at.y, y0 - 0.01f);
            EXPECT_LE(at.y, y1 + 0.01f);
            if (f.impactChild >= 0 && !f.impactAtHit) {
                // The play's impact shows where the flyer landed.
                const engine::Transform* impact = object->transform()->GetChild(f.impactChild);
                EXPECT_TRUE(impact->gameObject()->activeSelf());
                EXPECT_NEAR((impact->position() - landed->transform()->position()).magnitude(), 0, 1e-2f);
            }
            if (c.impact.empty()) {
                EXPECT_FALSE(landed->activeSelf()) << "gone as it lands";
            } else {
                EXPECT_FALSE(landed->transform()->GetChild(0)->gameObject()->activeSelf());
                EXPECT_TRUE(landed->transform()->GetChild(1)->gameObject()->activeSelf()) << c.impact;
            }
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        RunSeconds(0.2);
        EXPECT_EQ(PlayObject(), nullptr);
        EXPECT_TRUE(Parts(c.flyer).empty()) << "nothing left on the field";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The summoned double of 211056 sets off beside the caster and sweeps across the field at an even pace,
// toward the foes' side, whatever its target; it goes with the play.
TEST_F(Flights211Test, TheDoubleSweepsAcrossTheFieldAndGoesWithThePlay) {
    Reset();
    const family211::Flight211* flight = family211::FlightOf(211056);
    ASSERT_NE(flight, nullptr);
    bool done = false;
    TableSkillInfo* logic = StartToClip(211056, {foes[0]}, &done);
    ASSERT_NE(logic, nullptr);
    engine::GameObject* object = PlayObject();
    ASSERT_NE(object, nullptr);
    engine::GameObject* dbl = object->transform()->GetChild(flight->child)->gameObject();
    const std::string name = dbl->name();
    ASSERT_TRUE(RunUntil([&] { return dbl->activeSelf(); }, 3));
    const Vector3 from = object->transform()->TransformPoint(flight->from);
    const float start = dbl->transform()->position().x;
    EXPECT_NEAR(start, from.x, 2250.0f / 0.75f * 0.05f) << "sets off beside the caster";
    RunSeconds(0.3);
    const float moved = dbl->transform()->position().x - start;
    // 2250 over 0.75 s: about 900 in 0.3 s, toward the foes.
    EXPECT_GT(moved, 800);
    EXPECT_LT(moved, 1000);
    EXPECT_NEAR(dbl->transform()->position().y, from.y, 1e-3);
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    RunSeconds(0.2);
    EXPECT_TRUE(Parts(name).empty()) << "nothing left on the field";
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// 211087's creatures come out beside the caster 0.8 s into the clip, one for each target, each figure
// drawn over the caster and its burst over its target; they wait there until 1.7 s in and then leap, the
// figure now over its target, each landing on its own target a tenth after the one before from 2.6 s in,
// as that target is struck, where they show their burst; each stays on its target for 1.5 s of real time
// from its landing, past the play's end.
TEST_F(Flights211Test, TheCreaturesWaitBesideTheCasterThenLeapInTurn) {
    for (BattleUnitCtr* foe : foes)
        Figure(foe, {{"Idle", 1, {}}});  // to draw over
    Reset();
    skillunit::SetSortingOrder(foes[0], 20);
    skillunit::SetSortingOrder(foes[1], 30);
    ASSERT_NE(skillunit::SortingOrder(caster), 20);
    bool done = false;
    const std::vector<BattleUnitCtr*> targets = {foes[0], foes[1]};
    TableSkillInfo* logic = StartToClip(211087, targets, &done);
    ASSERT_NE(logic, nullptr);
    engine::GameObject* object = PlayObject();
    ASSERT_NE(object, nullptr);
    const family211::Flight211* flight = family211::FlightOf(211087);
    ASSERT_NE(flight, nullptr);
    const Vector3 from = object->transform()->TransformPoint(flight->from);
    const double clip = engine::Time::time();
    const auto to = [&](double t) {
        while (engine::Time::time() - clip < t)
            Step();
    };
    to(0.75);
    for (engine::GameObject* f : Parts("Leaper"))
        EXPECT_FALSE(f->activeSelf()) << "not before its moment";
    const auto figureOrder = [](engine::GameObject* f) {
        return f->transform()
            ->GetChild(0)
            ->gameObject()
            ->GetComponent<engine::SkeletonAnimation>()
            ->sortingOrder;
    };
    const auto burstOrder = [](engine::GameObject* f) {
        return f->transform()
            ->GetChild(1)
            ->gameObject()
            ->GetComponentInChildren<engine::ParticleSystem>(true)
            ->renderer.sortingOrder;
    };
    for (double at : {0.85, 1.65}) {
        SCOPED_TRACE(at);
        to(at);
        const std::vector<engine::GameObject*> creatures = Parts("Leaper");
        ASSERT_EQ(creatures.size(), targets.size()) << "one for each target";
        for (engine::GameObject* f : creatures) {
            EXPECT_TRUE(f->activeSelf());
            EXPECT_LT((f->transform()->position() - from).magnitude(), 1e-2f) << "waiting beside the caster";
            EXPECT_EQ(figureOrder(f), skillunit::SortingOrder(caster) + 2);
        }
        std::vector<int> bursts;
        for (engine::GameObject* f : creatures)
            bursts.push_back(burstOrder(f));
        std::sort(bursts.begin(), bursts.end());
        EXPECT_EQ(bursts, (std::vector<int>{23, 33})) << "each over its own target";
        for (BattleUnitCtr* t : targets)
            EXPECT_FALSE(Hurt(t));
    }
    to(2.2);
    std::vector<int> figures;
    for (engine::GameObject* f : Parts("Leaper")) {
        EXPECT_GT((f->transform()->position() - from).magnitude(), 1) << "in the air";
        figures.push_back(figureOrder(f));
    }
    std::sort(figures.begin(), figures.end());
    EXPECT_EQ(figures, (std::vector<int>{22, 32})) << "each over its own target";
    const auto landed = [&](BattleUnitCtr* t) {
        for (engine::GameObject* f : Parts("Leaper"))
            if ((f->transform()->position() - t->transform()->position()).magnitude() < 1e-2f)
                return f;
        return static_cast<engine::GameObject*>(nullptr);
    };
    to(2.63);
    ASSERT_NE(landed(foes[0]), nullptr);
    EXPECT_TRUE(Hurt(foes[0]));
    EXPECT_TRUE(landed(foes[0])->transform()->GetChild(1)->gameObject()->activeSelf()) << "its burst";
    EXPECT_FALSE(landed(foes[0])->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(landed(foes[1]), nullptr) << "the second a tenth later";
    EXPECT_FALSE(Hurt(foes[1]));
    to(2.73);
    ASSERT_NE(landed(foes[1]), nullptr);
    EXPECT_TRUE(Hurt(foes[1]));
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    EXPECT_EQ(PlayObject(), nullptr);
    for (BattleUnitCtr* t : targets) {
        engine::GameObject* kept = landed(t);
        ASSERT_NE(kept, nullptr) << "still on its target";
        EXPECT_EQ(kept->transform()->parent(), t->transform());
    }
    to(4.05);
    EXPECT_EQ(Parts("Leaper").size(), 2u) << "not before its 1.5 s";
    to(4.25);
    EXPECT_TRUE(Parts("Leaper").empty()) << "nothing left on the field";
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// The flights draw their bends from the hit effects' presentation stream, never from the battle's.
TEST_F(Flights211Test, AFlightsDrawsLeaveTheBattlesStreamAlone) {
    SeedBattleRandom(17);
    Reset();
    bool done = false;
    TableSkillInfo* logic = StartToClip(211071, {foes[0], foes[1]}, &done);
    ASSERT_NE(logic, nullptr);
    const engine::RandomSource battle = BattleRandom();
    const engine::RandomSource shown = PresentationRandom(PresentationStream::HitEffect);
    RunSeconds(0.85);  // past the launch, before the hit
    ASSERT_FALSE(Hurt(foes[0]));
    engine::RandomSource battleBefore = battle, battleNow = BattleRandom();
    EXPECT_EQ(battleBefore.NextUInt32(), battleNow.NextUInt32()) << "the battle's stream is untouched";
    engine::RandomSource shownBefore = shown, shownNow = PresentationRandom(PresentationStream::HitEffect);
    EXPECT_NE(shownBefore.NextUInt32(), shownNow.NextUInt32()) << "the bends were drawn";
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// A use cancelled while its flyers are in the air leaves nothing of them: no flyer, no copy, no landing.
TEST_F(Flights211Test, ACancelledFlightLeavesNothingOnTheField) {
    const struct {
        int id;
        std::string flyer;
        double at;  // into the clip, the flyers set off by then
    } cases[] = {{211050, "Hit", 0.15}, {211071, "Shot", 0.85}, {211074, "Figure", 0.15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        bool done = false;
        TableSkillInfo* logic = StartToClip(c.id, {foes[0], foes[1]}, &done);
        ASSERT_NE(logic, nullptr);
        RunSeconds(c.at);
        ASSERT_FALSE(Parts(c.flyer).empty());
        auto* play = caster->GetComponentInChildren<SkillPlayBG>();
        ASSERT_NE(play, nullptr);
        play->OnSkillCancle();
        ASSERT_TRUE(RunUntil([&] { return done; }, 5));
        RunSeconds(0.5);
        EXPECT_EQ(PlayObject(), nullptr);
        EXPECT_TRUE(Parts(c.flyer).empty()) << "nothing left on the field";
        EXPECT_FALSE(Hurt(foes[0])) << "a cancelled flight strikes nobody";
        EXPECT_FALSE(Hurt(foes[1]));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

}  // namespace
