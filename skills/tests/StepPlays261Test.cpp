// The heroine plays of 261108 to 261148 and the heroines' own normal attacks on a small field, made and
// driven by hand as their logics drive them: what each target takes, split and spaced as the play
// strikes, the callbacks in their order, and the use's end with the field as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/sound/SoundManager.h"
#include "battle/BattleRandom.h"
#include "battle/BattleWatch.h"
#include "battle/buffs/IBuff.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillFollowUp.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/tests/BuffRows.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/UIRect.h"
#include "skills/261/StepPlays261.h"
#include "skills/261/TimedPlays261.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using family261_steps::SP_261123;
using family261_steps::SP_261145;
using skilltest::Recording;

class StepPlays261Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        // The same plays, recording each hit where it would land.
        auto& r = engine::ComponentRegistry::Global();
        for (const SkillPlayRow& row : family261_steps::PlayRows()) {
            const std::string name = "SP_" + std::to_string(row.id);
            if (row.id == 261108)
                r.Register<Recording<family261_steps::SP_261108>>(name);
            else if (row.id == 261110)
                r.Register<Recording<family261_steps::SP_261110>>(name);
            else if (row.id == 261123)
                r.Register<Recording<SP_261123>>(name);
            else if (row.id == 261126)
                r.Register<Recording<family261_steps::SP_261126>>(name);
            else if (row.id == 261130)
                r.Register<Recording<family261_steps::SP_261130>>(name);
            else if (row.id == 261141)
                r.Register<Recording<family261_steps::SP_261141>>(name);
            else if (row.id == 261145)
                r.Register<Recording<SP_261145>>(name);
            else if (row.id == 261147)
                r.Register<Recording<family261_steps::SP_261147>>(name);
            else if (row.id == 261132)
                r.Register<Recording<family261_steps::SP_261132>>(name);
            else if (row.id == 261142)
                r.Register<Recording<family261_steps::SP_261142>>(name);
            else
                r.Register<Recording<TableSkillPlay>>(name);
        }
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.5f, {}},
                        {"Skill_1", 1.5f, {}},
                        {"Skill_2", 1.5f, {}},
                        {"Skill2", 1.5f, {}},
                        {"Skill_3", 1.5f, {}},
                        {"Buff", 1.5f, {}},
                        {"Attack", 0.8f, {{"Attack1", 0.2f}, {"Smoke", 0.3f}}},
                        {"Idle", 1, {}},
                        {"Idle_Battle", 1, {}}});
        caster->attackEventCount = 1;
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 2})};
        for (int i = 0; i < 3; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i, .maxHp = 1e7f}));
        skill_ = Skill(261000, 120, 50);
    }

    const r_skill_level* Level() const { return skill_->levels.front().get(); }
    float Power() { return caster->AllBuffStatApply().attack * 1.2f; }

    // What a use called back, in order: "hit:<unit>" for the per-target callback, "end" for the plain.
    std::vector<std::string> calls;
    SkillPlayBG::UnitAction PerTarget() {
        return [this](BattleUnitCtr* u) { calls.push_back("hit:" + u->gameObject()->name()); };
    }
    SkillPlayBG::Action Plain() {
        return [this] { calls.push_back("end"); };
    }

    // The play's object under the caster: an empty one, or (`bundled`) a copy of its template in the bundle.
    bool bundled = false;
    engine::GameObject* MakeObject(int id) {
        const std::string name = "PF_BS_Skill_" + std::to_string(id);
        std::shared_ptr<const engine::Template> tmpl =
            bundled ? skilltest::SkillBundleTemplates::Named(name) : nullptr;
        EXPECT_TRUE(!bundled || tmpl) << "no template in the bundle";
        if (tmpl)
            return engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one);
        return engine::GameObject::Create(name, caster->transform());
    }
    // The play's object from its template with skeletons of their own on those parts.
    engine::GameObject* MakeFigured(int id, const std::vector<skilltest::FigurePart>& parts) {
        std::shared_ptr<const engine::Template> tmpl =
            skilltest::WithFigures("PF_BS_Skill_" + std::to_string(id), parts);
        EXPECT_TRUE(tmpl) << "no template in the bundle";
        return tmpl ? engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one)
                    : nullptr;
    }
    // The moment the caster's clip of that name starts, noted once.
    void NoteClipStart(double& clipStart, std::string_view clip) const {
        const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
        if (clipStart < 0 && e && e->animation() && e->animation()->name == clip)
            clipStart = engine::Time::timeAsDouble();
    }
    // Called at every frame of a use with its play, while its object stands.
    std::function<void(SkillPlayBG*)> watch;

    // A kept play made once on its own object under the caster, as its logic makes it.
    SkillPlayBG* MakeKept(int id) {
        engine::GameObject* go = MakeObject(id);
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_" + std::to_string(id)));
        EXPECT_NE(play, nullptr) << id;
        if (play)
            play->Init(caster, nullptr, Level(), 0);
        return play;
    }
    // One use of a kept play on those targets, to its end.
    bool UseKept(SkillPlayBG* play, const std::vector<BattleUnitCtr*>& targets, bool perTarget) {
        if (perTarget)
            play->TargetSetting(targets, PerTarget());
        else
            play->TargetSetting(targets, Plain(), nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        engine::Ref<SkillPlayBG> held(play);
        return RunUntil(
            [&] {
                if (watch && held)
                    watch(play);
                return !held || held->isSkillEnd();
            },
            20);
    }
    // One use of a one-shot play: a new object, the long Init, run until the object is gone.
    bool UseOnce(int id, const std::vector<BattleUnitCtr*>& targets, bool perTarget) {
        engine::GameObject* go = MakeObject(id);
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_" + std::to_string(id)));
        EXPECT_NE(play, nullptr) << id;
        if (!play)
            return false;
        if (perTarget)
            play->Init(caster, targets, nullptr, Level(), false, PerTarget(), 0);
        else
            play->Init(caster, targets, nullptr, Level(), false, Plain(), 0);
        engine::Ref<engine::GameObject> held(go);
        return RunUntil(
            [&] {
                if (watch && held && !held->destroyPending())
                    watch(play);
                return !held || held->destroyPending();
            },
            20);
    }
    // One use of the play as its row makes it: a one-shot on an object of its own, or a kept play made
    // for it (handed back in `kept`, its object left standing).
    bool UseAsItsRowMakes(int id, const std::vector<BattleUnitCtr*>& targets, bool perTarget,
                          SkillPlayBG** kept = nullptr) {
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(id));
        EXPECT_NE(row, nullptr) << id;
        if (!row)
            return false;
        if (row->kind == SkillPlayKind::ONE_SHOT)
            return UseOnce(id, targets, perTarget);
        SkillPlayBG* play = MakeKept(id);
        if (kept)
            *kept = play;
        return play && UseKept(play, targets, perTarget);
    }
    std::vector<double> TimesOf(const std::string& name) const {
        std::vector<double> out;
        for (size_t i = 0; i < hits.size(); ++i)
            if (hits[i].first == name)
                out.push_back(times[i]);
        return out;
    }

  private:
    r_skill* skill_ = nullptr;
};

// Registers that play under the name to record its hits instead of dealing them.
template <class Play>
void RecordAs(const std::string& name) {
    engine::ComponentRegistry::Global().Register<Recording<Play>>(name);
}

// Every play of the table: each target's hits, their total share of the power and the time from the
// first to the last; the callbacks in order; the field as it was once the use has ended.
TEST_F(StepPlays261Test, EveryPlayStrikesByItsSplitAndTimingCallsBackAndRestoresTheField) {
    enum Side { FOES, ALLIES, ONE_FOE };
    struct Case {
        int id;
        Side side;
        int hitsEach;
        float total;          // of the power, on each target
        double span;          // seconds from a target's first hit to its last
        bool perTarget;       // the per-target callback, else the plain one
        int targetCalls = 1;  // per-target callbacks each target gets
    };
    const Case cases[] = {
        {261108, FOES, 1, 1, 0, false},        {261110, ONE_FOE, 1, 1, 0, false},
        {261118, ONE_FOE, 3, 1, 0.9, false},   {261129, ONE_FOE, 8, 1, 1.9, false},
        {261111, ALLIES, 0, 0, 0, false},      {261117, ALLIES, 0, 0, 0, false},
        {261120, FOES, 3, 1, 0.2, true, 3},    {261114, FOES, 10, 1, 0.9, false},
        {261126, FOES, 5, 1, 1.6, false},      {261123, FOES, 10, 1, 1.8, false},
        {261130, FOES, 16, 1, 1.5, false},     {261132, ALLIES, 0, 0, 0, false},
        {261142, ALLIES, 0, 0, 0, false},      {261133, FOES, 1, 1, 0, false},
        {261141, FOES, 1, 1, 0, false},        {261148, FOES, 10, 1, 1.35, false},
        {261145, ONE_FOE, 20, 1, 0.95, false}, {261147, ONE_FOE, 10, 1, 1.8, false},
        {261014, ALLIES, 0, 0, 0, false},      {261020, ALLIES, 0, 0, 0, true},
        {261092, ALLIES, 0, 0, 0, false},      {261116, ALLIES, 0, 0, 0, false},
        {261119, ALLIES, 0, 0, 0, false},      {261122, ALLIES, 0, 0, 0, false},
        {261125, FOES, 0, 0, 0, false},
    };
    ASSERT_EQ(std::size(cases), family261_steps::PlayRows().size()) << "a case for every row";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hits.clear();
        times.clear();
        calls.clear();
        const std::vector<BattleUnitCtr*> targets = c.side == FOES     ? foes
                                                    : c.side == ALLIES ? allies
                                                                       : std::vector<BattleUnitCtr*>{foes[0]};
        const FieldState before = Snapshot();
        const float power = Power();
        caster->isSkillAttackEnd = false;
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(UseAsItsRowMakes(c.id, targets, c.perTarget));
        for (BattleUnitCtr* t : Everyone()) {
            const std::string name = t->gameObject()->name();
            SCOPED_TRACE(name);
            const bool struck = std::find(targets.begin(), targets.end(), t) != targets.end();
            const std::vector<double> at = TimesOf(name);
            EXPECT_EQ(static_cast<int>(at.size()), struck ? c.hitsEach : 0);
            EXPECT_NEAR(DealtTo(name), struck ? power * c.total : 0.0f, 0.5f);
            if (at.size() > 1) {
                EXPECT_NEAR(at.back() - at.front(), c.span, 0.05);
            }
        }
        // The per-target calls, target by target, and then the plain one; or the plain one alone.
        std::vector<std::string> expected;
        if (c.perTarget) {
            for (int k = 0; k < c.targetCalls; ++k)
                for (BattleUnitCtr* t : targets)
                    expected.push_back("hit:" + t->gameObject()->name());
        } else {
            expected.push_back("end");
        }
        EXPECT_EQ(calls, expected);
        if (!hits.empty()) {
            EXPECT_TRUE(caster->isSkillAttackEnd) << "the hits' end released the reactions";
        }
        ExpectFieldAsBefore(before);
        RunSeconds(1.5);
    }
}

// On the bundle's template, each play binds the child its template holds for the targets: a copy of it is
// shown at every target its hits (or its showing step) land on while it plays, and nowhere once the use
// has ended; every target takes what it took on an empty object, at the same moments, with the same
// callbacks.
TEST_F(StepPlays261Test, TheBundlesTemplatesGiveEachPlayTheChildItShowsAtItsTargets) {
    enum Side { FOES, ALLIES, ONE_FOE };
    struct Case {
        int id;
        Side side;
        bool perTarget;
        const char* child;  // the copies shown; null: the play pools nothing it shows
    };
    const Case cases[] = {
        {261108, FOES, false, nullptr},
        {261110, ONE_FOE, false, nullptr},
        {261118, ONE_FOE, false, "TargetEffect"},
        {261129, ONE_FOE, false, "HitEffect"},
        {261111, ALLIES, false, "AllyEffect"},
        {261117, ALLIES, false, "Shield"},
        {261120, FOES, true, "TargetEffect"},
        {261114, FOES, false, "Meteor"},
        {261126, FOES, false, "HitEffect"},
        {261123, FOES, false, "Drone"},
        {261130, FOES, false, "Carrier"},
        {261132, ALLIES, false, "AllyEffect"},
        {261142, ALLIES, false, "AllyEffect"},
        {261133, FOES, false, nullptr},
        // 261141's sparks scatter over its targets (TheBlastsSparksScatterOverTheEnemiesInWaves).
        {261141, FOES, false, nullptr},
        {261148, FOES, false, "HitEffect"},
        {261145, ONE_FOE, false, "Spark"},
        {261147, ONE_FOE, false, "Spark"},
        {261014, ALLIES, false, nullptr},
        {261020, ALLIES, true, "Mark"},
        {261092, ALLIES, false, "Mark"},
        {261116, ALLIES, false, "Mark"},
        {261119, ALLIES, false, "TargetEffect"},
        {261122, ALLIES, false, "TargetEffect"},
        {261125, FOES, false, "TargetEffect"},
    };
    ASSERT_EQ(std::size(cases), family261_steps::PlayRows().size()) << "a case for every row";
    // The children a play shows for a use, and when after its clip starts; hidden once the use has ended.
    const std::map<int, std::map<std::string, double>> shownChildren = {
        {261108, {{"Blast", 1.2}}},
        // The projectile as it sets off, its burst as it passes the main target, a few frames into its run.
        {261110, {{"Charge", 0}, {"Muzzle", 0.3}, {"Projectile", 1.25}, {"Impact", 1.32}}},
        {261118, {{"Flash_1", 0.8}, {"Flash_2", 1.3}, {"Flash_3", 1.7}}},
        {261129, {{"Flourish", 1.6}}},
        {261111, {{"Aura", 0.8}}},
        {261117, {{"Aura", 0.15}}},
        {261120, {{"CasterEffect", 0}}},
        {261126, {{"ChargeOrb", 1.0}, {"Lightning", 2.1}}},
        {261133, {{"Blast", 0.65}, {"StrikeFigure", 1.35}}},
        {261141, {{"Aura", 0.2}, {"Blast1", 4.3}, {"Blast2", 4.4}, {"Blast3", 4.5}}},
        {261014, {{"Aura", 0.6}}},
        {261092, {{"Aura", 0.6}}},
        {261116, {{"CasterEffect", 0.15}}},
        {261119, {{"CasterEffect", 0}}},
        {261125, {{"Aura", 0.3}, {"CasterEffect", 0.3}}},
        {261145, {{"CasterEffect", 0}, {"TargetEffect", 1.6}}},
        {261147, {{"SummonRoot", 1.0}}},
        {261148, {{"Charge", 0.1}, {"SummonRoot", 1.6}, {"Blast", 1.9}}},
        {261132, {{"FieldEffect", 0}, {"FramePanel", 0}}},
        {261142, {{"Figure", 0.7}, {"CenterEffect", 0.7}}},
    };
    // How far above its unit a pooled effect stands, where not 75: 261092's marks by the caster's pelvis
    // (40 up) and 60; the other supports' marks and 261142's on the units themselves.
    const std::map<int, float> lifts = {{261092, 100}, {261116, 0},  {261142, 0},   {261020, 0},
                                        {261119, 0},   {261122, 0},  {261125, 0},   {261148, 125},
                                        {261111, 0},   {261120, 0},  {261132, 0},   {261118, 82},
                                        {261129, 127}, {261126, 57}, {261147, 120}, {261117, 50}};
    // How far from there a scattered effect may land, across and up: 261148's hits within (-120, 120) and
    // (30, 220) over their target; 261118's within (-60, 60) and (30, 135), 261126's (-60, 60) and (5, 110),
    // 261129's pairs (-120, 120) and (55, 200); 261147's sparks run 120 behind its target to 60 ahead;
    // 261111's own mark stands 20 behind the caster, 261117's on her while the others' are 100 up.
    const std::map<int, std::pair<float, float>> spreads = {
        {261148, {120, 95}},   {261118, {60, 53}},   {261126, {60, 53}},     {261129, {120, 73}},
        {261147, {121, 0.5f}}, {261111, {21, 0.5f}}, {261117, {0.5f, 50.5f}}};
    // The plays that put a special background behind the units while their clip plays.
    const std::set<int> backgrounds = {261108, 261111, 261117, 261120, 261126, 261123,
                                       261130, 261133, 261148, 261142, 261145};
    // The zooms beside the caster.
    const std::map<int, skilltest::StagingWatch::Zoom> zooms = {
        {261117, {0.85f, -1, 0.55}},
        {261120, {0.9f, 1, 1.7}},
        {261125, {0.9f, 1, 1.55}},
    };
    skilltest::StagingWatch staging(field());
    engine::Camera* camera = staging.camera;
    engine::GameObject* background = staging.background;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<BattleUnitCtr*> targets = c.side == FOES     ? foes
                                                    : c.side == ALLIES ? allies
                                                                       : std::vector<BattleUnitCtr*>{foes[0]};
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        bool backgroundShown = false;
        double clipStart = -1;
        const auto zoom = zooms.find(c.id);
        float zoomSize = 0, zoomX = 0;               // the camera's, at the zoom's moment
        std::map<std::string, bool> childActive;     // the play object's own children, as last seen
        std::map<std::string, double> childShownAt;  // when each was shown after being hidden
        std::vector<std::pair<std::string, float>> took[2];
        std::vector<double> at[2];
        std::vector<std::string> called[2];
        std::set<std::string> shownAt, shownNames;
        int leftShown = 0;
        for (int pass = 0; pass < 2; ++pass) {
            bundled = pass == 1;
            // Each unit at a place of its own, the caster at its own place in the formation.
            for (size_t i = 1; i < allies.size(); ++i)
                allies[i]->transform()->SetLocalPosition(
                    {-150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
            for (size_t i = 0; i < foes.size(); ++i)
                foes[i]->transform()->SetLocalPosition(
                    {300.0f + 150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
            hits.clear();
            times.clear();
            calls.clear();
            SeedBattleRandom(7);
            const FieldState before = Snapshot();
            SkillPlayBG* kept = nullptr;
            const double start = engine::Time::timeAsDouble();
            watch = [&](SkillPlayBG* play) {
                backgroundShown = backgroundShown || background->activeSelf();
                if (!bundled)
                    return;
                engine::SkeletonAnimation* sk = caster->skAni;
                engine::TrackEntry* e = sk && sk->state() ? sk->state()->GetCurrent(0) : nullptr;
                if (clipStart < 0 && e && e->animation() && e->animation()->name == row->clip)
                    clipStart = engine::Time::timeAsDouble();
                if (zoom != zooms.end() && clipStart >= 0 && zoomSize == 0 &&
                    engine::Time::timeAsDouble() >= clipStart + zoom->second.by) {
                    zoomSize = camera->orthographicSize;
                    zoomX = camera->transform()->localPosition().x;
                }
                std::set<const engine::GameObject*> pool;
                for (const auto& entry : play->effectPool)
                    pool.insert(entry.get());
                for (int i = 0; i < play->transform()->childCount(); ++i) {
                    engine::GameObject* child = play->transform()->GetChild(i)->gameObject();
                    if (pool.count(child))
                        continue;
                    const auto seen = childActive.find(child->name());
                    if (seen != childActive.end() && !seen->second && child->activeSelf() &&
                        !childShownAt.count(child->name()))
                        childShownAt[child->name()] = engine::Time::timeAsDouble();
                    childActive[child->name()] = child->activeSelf();
                }
                for (const auto& entry : play->effectPool) {
                    if (!entry || !entry->activeSelf())
                        continue;
                    shownNames.insert(entry->name());
                    const engine::Vector3 where = entry->transform()->position();
                    const auto raised = lifts.find(c.id);
                    const float lift = raised == lifts.end() ? 75 : raised->second;
                    const auto spread = spreads.find(c.id);
                    const float dx = spread == spreads.end() ? 0.5f : spread->second.first;
                    const float dy = spread == spreads.end() ? 0.5f : spread->second.second;
                    for (BattleUnitCtr* u : Everyone()) {
                        const engine::Vector3 place = u->transform()->position();
                        if (std::abs(where.x - place.x) <= dx && std::abs(where.y - place.y - lift) <= dy)
                            shownAt.insert(u->gameObject()->name());
                    }
                }
            };
            ASSERT_TRUE(UseAsItsRowMakes(c.id, targets, c.perTarget, &kept));
            watch = nullptr;
            RunSeconds(1.5);
            if (kept) {
                for (const auto& entry : kept->effectPool)
                    leftShown += entry && entry->activeSelf() ? 1 : 0;
                if (bundled) {
                    for (int i = 0; i < kept->transform()->childCount(); ++i) {
                        engine::GameObject* child = kept->transform()->GetChild(i)->gameObject();
                        if (childActive.count(child->name()))
                            childActive[child->name()] = child->activeSelf();
                    }
                }
                engine::Destroy(kept->gameObject());
                RunSeconds(0.1);
            }
            took[pass] = hits;
            for (double t : times)
                at[pass].push_back(t - start);
            called[pass] = calls;
            ExpectFieldAsBefore(before);
            if (pass == 0) {
                EXPECT_TRUE(shownNames.empty()) << "an empty object has nothing to show";
            }
        }
        bundled = false;
        ASSERT_EQ(took[1].size(), took[0].size());
        for (size_t k = 0; k < took[0].size(); ++k) {
            EXPECT_EQ(took[1][k].first, took[0][k].first) << k;
            EXPECT_NEAR(took[1][k].second, took[0][k].second, 0.01f) << k;
            EXPECT_NEAR(at[1][k], at[0][k], 1.5 / 60.0) << k;
        }
        EXPECT_EQ(called[1], called[0]);
        EXPECT_EQ(leftShown, 0) << "the pool parked at the end";
        EXPECT_EQ(backgroundShown, backgrounds.count(c.id) == 1);
        EXPECT_FALSE(background->activeSelf()) << "the end step takes the background away";
        if (zoom != zooms.end()) {
            EXPECT_NEAR(zoomSize, zoom->second.size, 1e-3f);
            EXPECT_GT(zoomX * zoom->second.x, 0) << "on its side of the caster: " << zoomX;
        }
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3f) << "the end step gives the camera back";
        const auto shows = shownChildren.find(c.id);
        const std::map<std::string, double> none;
        const std::map<std::string, double>& expectedShown =
            shows == shownChildren.end() ? none : shows->second;
        ASSERT_EQ(childShownAt.size(), expectedShown.size());
        for (const auto& [name, when] : expectedShown) {
            ASSERT_TRUE(childShownAt.count(name)) << name;
            EXPECT_NEAR(childShownAt[name] - clipStart, when, 2.5 / 60.0) << name;
            if (row->kind == SkillPlayKind::PERSISTENT) {
                EXPECT_FALSE(childActive[name]) << name << " left shown";
            }
        }
        if (!c.child) {
            EXPECT_TRUE(shownNames.empty());
            continue;
        }
        std::set<std::string> expected;
        for (BattleUnitCtr* u : targets)
            expected.insert(u->gameObject()->name());
        // The drones and carriers fly to their targets instead (TheDronesAndCarriersFlyToTheirTargets).
        // A hit drawn widely about its target may also fall within reach of the one beside it.
        if (spreads.count(c.id)) {
            for (const std::string& name : expected)
                EXPECT_TRUE(shownAt.count(name)) << name;
        } else if (c.id != 261123 && c.id != 261130) {
            EXPECT_EQ(shownAt, expected);
        }
        ASSERT_FALSE(shownNames.empty());
        for (const std::string& shown : shownNames)
            EXPECT_TRUE(shown.starts_with(c.child)) << shown;
    }
}

// An enemy's play turns for its side what its play gives (the play object, or one of its children), once
// at set-up; nothing else is turned.
TEST_F(StepPlays261Test, AnEnemysPlayTurnsForItsSideWhatItsPlayGives) {
    const std::map<int, std::string> turned = {
        {261108, ""},
        {261110, "Projectile"},
        {261118, ""},
        {261129, "Flourish"},
        {261117, "Aura"},
        {261116, "CasterEffect"},
        {261132, "FieldEffect"},
        {261130, ""},
        {261133, "Blast"},
        {261148, ""},
    };
    caster->unit.unit_side = UnitSide::NPC;
    bundled = true;
    for (const auto& [id, what] : turned) {
        SCOPED_TRACE(id);
        std::map<std::string, float> y;  // the play object's ("") and its children's turn, as last seen
        watch = [&](SkillPlayBG* play) {
            y[""] = play->transform()->localEulerAngles().y;
            for (int i = 0; i < play->transform()->childCount(); ++i) {
                engine::Transform* child = play->transform()->GetChild(i);
                y[child->gameObject()->name()] = child->localEulerAngles().y;
            }
        };
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(id));
        ASSERT_NE(row, nullptr);
        const std::vector<BattleUnitCtr*> targets = {allies[1]};
        SkillPlayBG* kept = nullptr;
        ASSERT_TRUE(UseAsItsRowMakes(id, targets, false, &kept));
        if (kept)
            engine::Destroy(kept->gameObject());
        watch = nullptr;
        RunSeconds(1.5);
        ASSERT_TRUE(y.count(what)) << what;
        for (const auto& [name, angle] : y)
            EXPECT_NEAR(std::abs(angle), name == what ? 180.0f : 0.0f, 0.01f)
                << (name.empty() ? "the play object" : name);
    }
    bundled = false;
    caster->unit.unit_side = UnitSide::PLAYER;
}

// The plays that fade the caster's teammates for the use (the targets among them, or kept shown), and those
// that hide nobody; every teammate shows again once the use has ended.
TEST_F(StepPlays261Test, ThePlaysFadeTheCastersTeammatesAsTheirStepsGive) {
    enum Fade { NONE, ALL, BUT_TARGETS };
    const std::pair<int, Fade> cases[] = {
        {261108, ALL},         {261110, ALL},         {261129, ALL},         {261114, ALL},
        {261123, ALL},         {261130, ALL},         {261133, ALL},         {261148, ALL},
        {261145, ALL},         {261125, ALL},         {261111, BUT_TARGETS}, {261132, BUT_TARGETS},
        {261142, BUT_TARGETS}, {261116, BUT_TARGETS}, {261118, NONE},        {261117, NONE},
        {261120, NONE},        {261141, NONE},        {261147, NONE},        {261126, NONE},
    };
    Figure(allies[1], {{"Idle", 1, {}}});
    Figure(allies[2], {{"Idle", 1, {}}});
    field()->battleUnitCtrList_Main = allies;
    for (const auto& [id, fade] : cases) {
        SCOPED_TRACE(id);
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(id));
        ASSERT_NE(row, nullptr);
        // A support's target is the first teammate; an attack's the foes.
        const bool support = !row->deals;
        const std::vector<BattleUnitCtr*> targets =
            support ? std::vector<BattleUnitCtr*>{allies[1]} : std::vector<BattleUnitCtr*>{foes[0], foes[1]};
        float least[3] = {1, 1, 1};
        watch = [&](SkillPlayBG*) {
            for (int k = 1; k < 3; ++k)
                least[k] = std::min(least[k], allies[static_cast<size_t>(k)]->skAni->alpha());
        };
        SkillPlayBG* kept = nullptr;
        ASSERT_TRUE(UseAsItsRowMakes(id, targets, false, &kept));
        if (kept)
            engine::Destroy(kept->gameObject());
        watch = nullptr;
        RunSeconds(1);
        const bool targetFades = fade == ALL || (fade == BUT_TARGETS && !support);
        EXPECT_EQ(least[1] < 0.01f, support ? targetFades : fade != NONE) << "the first teammate";
        EXPECT_EQ(least[2] < 0.01f, fade != NONE) << "the second teammate";
        for (int k = 1; k < 3; ++k) {
            EXPECT_FLOAT_EQ(allies[static_cast<size_t>(k)]->skAni->alpha(), 1) << "shown again";
        }
    }
    field()->battleUnitCtrList_Main.clear();
}

// The one-shot supports on their moments after the clip starts: their marks shown, their callback (which
// leaves the caster's attack unended), and their end; 261020's and 261125's marks stay on their targets after
// the play has gone, 261020's for 4 s of game time and 261125's for 3 s of real time, whatever the time
// scale. What a play shows stays shown until its object goes, the frame after the end, or (261116) a second
// after it.
TEST_F(StepPlays261Test, TheOneShotSupportsMarkCallBackAndEndAtTheirMoments) {
    struct Case {
        int id;
        bool foes;
        double marks;  // < 0: none shown
        double callback, end;
        double handed = 0;  // seconds a mark stays on its target
        bool realTime = false;
        double outlives = 0;  // seconds the object stands after the end
    };
    const Case cases[] = {
        {261014, false, -1, 1.1, 2.1},          {261020, false, 0.7, 1.2, 3.2, 4},
        {261092, false, 0.6, 0.6, 2.1},         {261116, false, 0.15, 0.15, 1.65, 0, false, 1},
        {261119, false, 0.95, 0.95, 2.45},      {261122, false, 0.65, 0.65, 2.65},
        {261125, true, 1.2, 1.7, 3.2, 3, true},
    };
    bundled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        calls.clear();
        const std::vector<BattleUnitCtr*> targets = c.foes ? foes : allies;
        double clipStart = -1, marks = -1, callback = -1, end = -1;
        std::vector<engine::Ref<engine::GameObject>> marked;
        // What the play has shown (its children and its pool), and the first moment one of them was hidden.
        std::set<const engine::GameObject*> shownParts;
        double hidden = -1;
        const std::string clip(skill_plays::RowOf("SP_" + std::to_string(c.id))->clip);
        watch = [&](SkillPlayBG* play) {
            const double now = engine::Time::timeAsDouble();
            NoteClipStart(clipStart, clip);
            if (clipStart < 0)
                return;
            std::vector<const engine::GameObject*> parts;
            for (int i = 0; i < play->transform()->childCount(); ++i)
                parts.push_back(play->transform()->GetChild(i)->gameObject());
            for (const auto& entry : play->effectPool)
                if (entry)
                    parts.push_back(entry.get());
            for (const engine::GameObject* part : parts) {
                if (part->activeInHierarchy())
                    shownParts.insert(part);
                else if (shownParts.count(part) && hidden < 0)
                    hidden = now - clipStart;
            }
            if (marks < 0)
                for (const auto& entry : play->effectPool)
                    if (entry && entry->activeInHierarchy()) {
                        marks = now - clipStart;
                        for (const auto& m : play->effectPool)
                            marked.emplace_back(m.get());
                        break;
                    }
            if (callback < 0 && !calls.empty())
                callback = now - clipStart;
            if (end < 0 && play->isSkillEnd())
                end = now - clipStart;
        };
        const bool perTarget = c.id == 261020;
        caster->isSkillAttackEnd = false;
        ASSERT_TRUE(UseOnce(c.id, targets, perTarget));
        const double gone = engine::Time::timeAsDouble() - clipStart;
        watch = nullptr;
        EXPECT_FALSE(caster->isSkillAttackEnd) << "no support ends its caster's attack";
        const double frame = 1.5 / 60;
        EXPECT_NEAR(marks, c.marks, c.marks < 0 ? 0 : frame);
        EXPECT_NEAR(callback, c.callback, frame);
        EXPECT_NEAR(end, c.end, frame);
        EXPECT_NEAR(gone, c.end + c.outlives, frame) << "the object goes";
        EXPECT_FALSE(shownParts.empty());
        EXPECT_LT(hidden, 0) << "nothing shown is hidden before the object goes";
        if (c.handed > 0) {
            // At half speed game time runs at half the pace of real time.
            engine::Time::SetTimeScale(0.5f);
            const double gone = clipStart + c.marks + c.handed;
            const auto onTargets = [&] {
                int n = 0;
                for (const auto& m : marked)
                    for (BattleUnitCtr* t : targets)
                        if (m && m->transform()->parent() == skillunit::TransformOf(t))
                            ++n;
                return n;
            };
            EXPECT_EQ(onTargets(), static_cast<int>(targets.size())) << "handed to their targets";
            const double left = gone - engine::Time::timeAsDouble();
            // What is left of a game-time mark takes twice as long in real time at half speed.
            RunSeconds(c.realTime ? left - 0.1 : 2 * left - 0.1);
            EXPECT_EQ(onTargets(), static_cast<int>(targets.size())) << "still on their targets";
            RunSeconds(0.2);
            EXPECT_EQ(onTargets(), 0) << "gone after their time";
            engine::Time::SetTimeScale(1);
        }
        RunSeconds(1);
    }
    bundled = false;
}

// A play handed no target strikes nothing, calls nothing back and still ends.
TEST_F(StepPlays261Test, APlayHandedNoTargetCallsNothingAndEnds) {
    for (int id : {261014, 261020, 261092, 261116, 261119, 261122, 261125, 261126}) {
        SCOPED_TRACE(id);
        calls.clear();
        hits.clear();
        EXPECT_TRUE(UseOnce(id, {}, id == 261020));
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(hits.empty());
    }
}

// The drones' shots grow with the debuffs and stat downs of their own target alone (value2 50 %).
TEST_F(StepPlays261Test, TheDroneShotsGrowWithTheirTargetsDebuffs) {
    Mark(foes[1], BuffDefine::POISON, BuffType::DEBUFF);
    Mark(foes[1], BuffDefine::POISON, BuffType::STATE_DOWN);
    Mark(foes[2], BuffDefine::POISON, BuffType::BUFF);
    const float power = Power();
    SkillPlayBG* play = MakeKept(261123);
    ASSERT_TRUE(UseKept(play, foes, false));
    EXPECT_NEAR(DealtTo("foe0"), power, 0.5f);
    EXPECT_NEAR(DealtTo("foe1"), power * 2.0f, 0.5f) << "1 + 50 % x 2";
    EXPECT_NEAR(DealtTo("foe2"), power, 0.5f) << "a buff does not count";
    // The drones reach the targets one after another, 0.1 s apart.
    const std::vector<double> first = TimesOf("foe0"), second = TimesOf("foe1"), third = TimesOf("foe2");
    ASSERT_FALSE(first.empty() || second.empty() || third.empty());
    EXPECT_NEAR(second.front() - first.front(), 0.1, 0.02);
    EXPECT_NEAR(third.front() - first.front(), 0.2, 0.02);
}

// 261130's carriers arrive after delays of 0.6, 0.7 or 0.8 s drawn per target; the callback comes once,
// after the last barrage.
TEST_F(StepPlays261Test, TheCarriersArriveApartAndTheCallbackWaitsForTheLast) {
    SkillPlayBG* play = MakeKept(261130);
    double calledAt = -1;
    play->TargetSetting(
        foes,
        [&] {
            calls.push_back("end");
            calledAt = engine::Time::time();
        },
        nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    engine::Ref<SkillPlayBG> held(play);
    ASSERT_TRUE(RunUntil([&] { return held->isSkillEnd(); }, 20));
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    const double first = TimesOf("foe0").front();
    for (BattleUnitCtr* f : foes) {
        const std::vector<double> at = TimesOf(f->gameObject()->name());
        ASSERT_EQ(at.size(), 16u);
        const double apart = at.front() - first;
        EXPECT_LE(std::abs(apart), 0.2 + 1e-3);
        EXPECT_NEAR(apart * 10, std::round(apart * 10), 0.05) << "a whole number of tenths";
        EXPECT_GE(calledAt, at.back());
    }
}

// The carriers' delays decide when each target is struck, and so the order of the hits: they follow the
// battle's seed alone, whatever the presentation streams gave before.
TEST_F(StepPlays261Test, TheCarriersTimesFollowTheBattleStreamAlone) {
    SkillPlayBG* play = MakeKept(261130);
    engine::Ref<SkillPlayBG> held(play);
    auto arrivals = [&](int shownDraws) {
        hits.clear();
        times.clear();
        SeedBattleRandom(11);
        for (int i = 0; i < shownDraws; ++i)
            PresentationRandom(PresentationStream::HitEffect).Range(0, 100);
        EXPECT_TRUE(UseKept(play, foes, false));
        std::vector<double> firsts;
        for (BattleUnitCtr* f : foes) {
            const std::vector<double> at = TimesOf(f->gameObject()->name());
            firsts.push_back(at.empty() ? -1 : at.front() - times.front());
        }
        return firsts;
    };
    const std::vector<double> plain = arrivals(0);
    for (int draws : {1, 2, 5}) {
        SCOPED_TRACE(draws);
        const std::vector<double> moved = arrivals(draws);
        ASSERT_EQ(moved.size(), plain.size());
        for (size_t i = 0; i < plain.size(); ++i)
            EXPECT_NEAR(moved[i], plain[i], 1e-3) << i;
    }
}

// The parts a play draws at fixed orders take them on the caster's sorting layer when it is set up, a
// later part over an earlier one's; the pool's copies carry them.
TEST_F(StepPlays261Test, ThePartsAtFixedOrdersTakeThemAtSetUp) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    caster->skAni->sortingLayerName = "Unit";
    caster->skAni->sortingOrder = 10;
    int checked = 0;
    for (std::span<const SkillPlayRow> table : {family261_timed::PlayRows(), family261_steps::PlayRows()})
        for (const SkillPlayRow& row : table) {
            if (row.childLayers.empty() || row.kind != SkillPlayKind::PERSISTENT)
                continue;
            SCOPED_TRACE(row.id);
            // The parts as the template lays them out, before the pool takes its child away.
            engine::GameObject* go = MakeObject(row.id);
            // A part the template lacks is left out.
            const std::map<const engine::GameObject*, int> expected =
                skilltest::FixedOrders(go, row.childLayers);
            auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_" + std::to_string(row.id)));
            ASSERT_NE(play, nullptr);
            play->Init(caster, nullptr, Level(), 0);
            checked += skilltest::ExpectFixedOrders(expected, "Unit");
            engine::Destroy(play->gameObject());
            RunSeconds(0.1);
        }
    EXPECT_GT(checked, 20);
    bundled = false;
}

// 261027's figures join one by one, each sliding in from 300 behind its place, and each plays its strike
// at its own hit; the field grows from nothing; the next use finds everything in place again. A figure
// with a skeleton starts over at its arrival: clear until then at the first use, opaque from then on.
TEST_F(StepPlays261Test, TheSummonedFiguresSlideInAndStrikeInTurn) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    engine::ComponentRegistry::Global().Register<Recording<family261_timed::SP_261027>>("SP_261027");
    SkillPlayBG* play = MakeKept(261027);
    ASSERT_NE(play, nullptr);
    engine::Transform* figures = play->transform()->Find("Figures");
    engine::Transform* field = play->transform()->Find("Field");
    ASSERT_TRUE(figures && field && figures->childCount() == 3);
    std::vector<engine::Transform*> arrivals, strikes;
    std::vector<engine::SkeletonAnimation*> skeletons;
    std::vector<float> places;
    for (int i = 0; i < 3; ++i) {
        arrivals.push_back(figures->GetChild(i)->GetChild(0));
        strikes.push_back(figures->GetChild(i)->GetChild(1));
        places.push_back(arrivals.back()->localPosition().x);
        skeletons.push_back(figures->GetChild(i)->gameObject()->AddComponent<engine::SkeletonAnimation>());
    }
    const engine::Vector3 fieldScale = field->localScale();
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        hits.clear();
        times.clear();
        std::vector<double> slidFrom(3, -1), struckAt(3, -1);
        std::vector<const engine::AnimationState*> states;
        for (engine::SkeletonAnimation* sk : skeletons)
            states.push_back(sk->state());
        std::vector<int> startedOver(3, 0);
        std::vector<float> alphaBefore(3, -1), alphaAfter(3, -1);
        float smallest = 1e9f;
        watch = [&](SkillPlayBG*) {
            if (field->gameObject()->activeInHierarchy())
                smallest = std::min(smallest, field->localScale().x);
            for (size_t i = 0; i < 3; ++i) {
                if (states[i] != skeletons[i]->state()) {
                    states[i] = skeletons[i]->state();
                    ++startedOver[i];
                }
                if (figures->gameObject()->activeInHierarchy())
                    (startedOver[i] ? alphaAfter : alphaBefore)[i] = skeletons[i]->alpha();
                if (slidFrom[i] < 0 && std::abs(arrivals[i]->localPosition().x - (places[i] - 300)) < 20)
                    slidFrom[i] = engine::Time::time();
                auto* ps = strikes[i]->gameObject()->GetComponent<engine::ParticleSystem>();
                if (struckAt[i] < 0 && ps && ps->isPlaying() && times.size() > i)
                    struckAt[i] = engine::Time::time();
            }
        };
        ASSERT_TRUE(UseKept(play, foes, false));
        watch = nullptr;
        const std::vector<double> at = TimesOf("foe0");
        ASSERT_EQ(at.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_GE(slidFrom[i], 0) << "figure " << i << " slid in";
            if (i > 0) {
                EXPECT_NEAR(slidFrom[i] - slidFrom[i - 1], 0.3, 0.03) << "one after another";
            }
            EXPECT_LT(slidFrom[i], at.front()) << "before the strikes";
            EXPECT_NEAR(struckAt[i], at[i], 1.5 / 60) << "figure " << i << " strikes at its hit";
            EXPECT_NEAR(arrivals[i]->localPosition().x, places[i], 1e-3) << "in its place after the use";
            EXPECT_EQ(startedOver[i], 1) << "figure " << i << " starts over once";
            // The first arrives as the figures show.
            if (i > 0) {
                EXPECT_EQ(alphaBefore[i], use == 0 ? 0 : 1)
                    << "figure " << i
                    << (use == 0 ? " clear before its arrival" : " opaque from the second use on");
            }
            EXPECT_EQ(alphaAfter[i], 1) << "figure " << i << " shown from its arrival";
        }
        EXPECT_LT(smallest, fieldScale.x * 0.5f) << "the field grows from nothing";
        EXPECT_NEAR(field->localScale().x, fieldScale.x, 1e-3);
        RunSeconds(1);
    }
    engine::Destroy(play->gameObject());
    RunSeconds(0.1);
    bundled = false;
}

// 261129's blows each show turned about the view axis by whole degrees in [0, 360) drawn for the blow.
TEST_F(StepPlays261Test, EachPairedBlowShowsTurnedItsOwnWay) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    SkillPlayBG* kept = nullptr;
    std::map<const engine::GameObject*, float> turned;  // each blow's turn as it first shows
    watch = [&](SkillPlayBG* play) {
        for (const auto& entry : play->effectPool)
            if (entry && entry->activeSelf())
                turned.try_emplace(entry.get(), entry->transform()->localEulerAngles().z);
    };
    ASSERT_TRUE(UseAsItsRowMakes(261129, {foes[0]}, false, &kept));
    watch = nullptr;
    ASSERT_EQ(turned.size(), 8u);
    std::set<float> ways;
    for (const auto& [blow, z] : turned) {
        const float degrees = std::fmod(z + 360.0f, 360.0f);
        EXPECT_NEAR(degrees, std::round(degrees), 1e-3f);
        ways.insert(std::round(degrees));
    }
    EXPECT_GT(ways.size(), 4u) << "drawn for each blow";
    if (kept)
        engine::Destroy(kept->gameObject());
    RunSeconds(0.1);
    bundled = false;
}

// 261147's summon shows 300 behind its place on the main target (250 before it) and slides back to it in
// 0.3 s as it grows from half its size, then on by 150 over 2 s; after the tenth hit it shoots off by 1000
// in 0.5 s. The slides take the tweens' own ease (out-quad).
TEST_F(StepPlays261Test, TheSummonSlidesOntoItsTargetAndShootsOff) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    SkillPlayBG* kept = nullptr;
    double shownAt = -1;
    engine::Vector3 firstScale, own;
    std::vector<std::pair<double, float>> way;  // (seconds since it showed, its x less the target's)
    watch = [&](SkillPlayBG* play) {
        engine::Transform* root = play->transform()->Find("SummonRoot");
        if (!root || !root->gameObject()->activeSelf())
            return;
        if (shownAt < 0) {
            shownAt = engine::Time::timeAsDouble();
            firstScale = root->localScale();
        }
        way.push_back({engine::Time::timeAsDouble() - shownAt,
                       root->position().x - foes[0]->transform()->position().x});
        own = root->localScale();
    };
    ASSERT_TRUE(UseAsItsRowMakes(261147, {foes[0]}, false, &kept));
    watch = nullptr;
    ASSERT_GE(shownAt, 0);
    // The first frame already takes the tweens a step on.
    EXPECT_NEAR(firstScale.x, own.x * 0.5f, own.x * 0.1f) << "half its size as it shows";
    EXPECT_NEAR(way.front().second, -550, 40) << "300 behind its place";
    const auto at = [&](double t) {
        for (const auto& [when, x] : way)
            if (when >= t - 1e-6)
                return x;
        return way.back().second;
    };
    const auto outQuad = [](double f) { return static_cast<float>(1 - (1 - f) * (1 - f)); };
    EXPECT_NEAR(at(0.3), -250, 6) << "back in its place";
    EXPECT_NEAR(at(2.0), -250 + 150 * outQuad(1.7 / 2), 5) << "on its way by 150";
    // The tenth hit 1.8 s after the first, 0.3 s into the entry.
    EXPECT_NEAR(way.back().second, -250 + 150 * outQuad(1.8 / 2) + 1000, 5) << "shot off after the tenth hit";
    if (kept)
        engine::Destroy(kept->gameObject());
    RunSeconds(0.1);
    bundled = false;
}

// 261090's beam cylinder turns its particles' start rotation about y over for an enemy caster, once for
// the play's life however many uses it has.
TEST_F(StepPlays261Test, AnEnemysBeamCylinderTurnsOverOnce) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    for (const UnitSide side : {UnitSide::PLAYER, UnitSide::NPC}) {
        const bool enemy = side == UnitSide::NPC;
        SCOPED_TRACE(enemy ? "enemy" : "player");
        caster->unit.unit_side = side;
        for (BattleUnitCtr* foe : foes)
            foe->unit.unit_side = enemy ? UnitSide::PLAYER : UnitSide::NPC;
        SkillPlayBG* play = MakeKept(261090);
        ASSERT_NE(play, nullptr);
        engine::Transform* cylinder = play->transform()->Find("Beam/Cylinder/add/Cylinder");
        auto* particles = cylinder ? cylinder->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
        ASSERT_NE(particles, nullptr);
        for (int use = 0; use < 2; ++use) {
            ASSERT_TRUE(UseKept(play, {foes[0]}, false));
            EXPECT_FLOAT_EQ(particles->main.startRotationYMultiplier, enemy ? -1 : 1) << "use " << use;
            RunSeconds(1);
        }
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    caster->unit.unit_side = UnitSide::PLAYER;
    for (BattleUnitCtr* foe : foes)
        foe->unit.unit_side = UnitSide::NPC;
    bundled = false;
}

// The parts of the timed plays' objects and of 261142's through one use on their bundle templates, in
// seconds after the play's clip starts: 261142's figure and centre effect at the middle of the field from
// 0.7 s, the figure's aura 3.35 s in, all of it gone as the use ends; 261006's summon on the main target
// 0.76 s in, drawn over it, its ground effect 0.1 s later and its burst 0.7 s later; 261003's creature,
// drawn at 95, showing its effect and playing its "Skill" 1.3 s in, the effect going after the use and the
// creature staying; 261080's figure hidden until 1.4 s, beside the caster with its trail, dashing 400
// ahead over a second from 150, clear from the end step and put away with its burst a second later;
// 261078's floaters 1.6 s in, 0.2 s apart, drifting and hidden back in their places at the end; 261012's
// five creatures 0.2 s apart at their places in two columns, at theirs ahead before 2.6 s, striking
// together at 2.8 s, tilted each its own way and hidden at the end.
TEST_F(StepPlays261Test, EachPlaysPartsShowAtTheirMomentsAndPlaces) {
    using family261_timed::SP_261012;
    constexpr double kNever = -1;
    constexpr float kAny = -9999;
    constexpr int kAnyOrder = -9999;
    enum Space { NOWHERE, WORLD, FROM_MAIN_TARGET, LOCAL };
    // Where a part stands: in the world, from the main target, or in its parent's space.
    struct Where {
        Space space = NOWHERE;
        float x = kAny, y = kAny;
        float slackX = 1e-3f, slackY = 1e-3f;
    };
    struct Part {
        const char* path;  // under the play object
        bool hiddenAsMade = false;
        int orderAsMade = kAnyOrder;  // its figure's or its particles' sorting order once set up
        double shownAt = kNever;      // first seen shown
        Where first{};                // as it first shows
        Where last{};                 // as last seen shown before `lastBefore`
        double lastBefore = 1e9;
        int order = kAnyOrder;  // as it first shows
        const char* clip = "";  // the clip its own figure starts at `clipAt`
        double clipAt = kNever;
        bool drifts = false;  // moves more than 20 across from its place during the use
        // After the use: seen hidden `hiddenAfter` seconds after its end (0: as it ends), seen shown
        // `shownAfter` seconds after it; back in its place as it ends; turned about the view axis.
        double hiddenAfter = kNever, shownAfter = kNever;
        bool backInPlace = false;
        float turnAfter = kAny;
    };
    enum Targets { MAIN_FOE, FOES, ALLIES };
    struct Case {
        int id;
        const char* clip;  // the caster's, the moments count from its start
        Targets targets;
        std::vector<Part> parts;
        std::vector<skilltest::FigurePart> figures = {};  // skeletons of the test's own on those parts
        void (*record)(const std::string&) = nullptr;     // registers the play to record its hits
        // The main target's place from the caster, and its sorting order (kAnyOrder: left as it is).
        std::optional<engine::Vector3> mainTargetAt = std::nullopt;
        int mainTargetOrder = kAnyOrder;
    };
    const Case cases[] = {
        {261142,
         "Skill_2",
         ALLIES,
         {{.path = "Figure", .hiddenAsMade = true, .shownAt = 0.7, .first = {WORLD, 0, 0}, .hiddenAfter = 0},
          {.path = "Figure/Aura", .hiddenAsMade = true, .shownAt = 3.35, .hiddenAfter = 0},
          {.path = "CenterEffect", .hiddenAfter = 0}}},
        {261006,
         "Skill",
         MAIN_FOE,
         {{.path = "SummonHolder", .shownAt = 0.76, .first = {FROM_MAIN_TARGET, 0, 0}},
          {.path = "SummonHolder/Glow", .shownAt = 0.86},
          // Drawn over the target, which stands at 20.
          {.path = "SummonHolder/Burst", .shownAt = 1.46, .order = 22}},
         {},
         &RecordAs<family261_timed::SP_261006>,
         engine::Vector3{400, 30, 0},
         20},
        {261003,
         "Skill",
         MAIN_FOE,
         {{.path = "Creature", .orderAsMade = 95, .clip = "Skill", .clipAt = 1.3, .shownAfter = 1},
          {.path = "Creature/Effect", .hiddenAsMade = true, .shownAt = 1.3, .hiddenAfter = 1}},
         {{"Creature", "creature261003", {"Idle", "Skill"}}},
         &RecordAs<family261_timed::SP_261003>},
        {261080,
         "Skill_1",
         MAIN_FOE,
         // A frame into its out-circ dash from 150 as it shows.
         {{.path = "Figure",
           .hiddenAsMade = true,
           .shownAt = 1.4,
           .first = {LOCAL, 150, -100, 80},
           .last = {LOCAL, 550, kAny, 1},
           .hiddenAfter = 1.1,
           .shownAfter = 0},
          {.path = "Figure/Trail", .shownAt = 1.4}},
         {},
         &RecordAs<family261_timed::SP_261080>},
        {261078,
         "Skill_2",
         FOES,
         {{.path = "Floaters/Floater1",
           .hiddenAsMade = true,
           .shownAt = 1.6,
           .drifts = true,
           .hiddenAfter = 0,
           .backInPlace = true},
          {.path = "Floaters/Floater2",
           .hiddenAsMade = true,
           .shownAt = 1.8,
           .drifts = true,
           .hiddenAfter = 0,
           .backInPlace = true},
          {.path = "Floaters/Floater3",
           .hiddenAsMade = true,
           .shownAt = 2.0,
           .drifts = true,
           .hiddenAfter = 0,
           .backInPlace = true}},
         {},
         &RecordAs<family261_timed::SP_261078>},
        // Tilted 30 less 10 for each creature, from the first on.
        {261012,
         "Skill",
         FOES,
         {{.path = "Creature1",
           .hiddenAsMade = true,
           .shownAt = 0.2,
           .first = {LOCAL, SP_261012::CreatureStart(0, 1).x, SP_261012::CreatureStart(0, 1).y},
           .last = {LOCAL, SP_261012::CreatureGoal(0, 1).x, kAny, 1e-2f},
           .lastBefore = 2.6,
           .hiddenAfter = 0,
           .turnAfter = 20},
          {.path = "Creature1/Attack", .shownAt = 2.8},
          {.path = "Creature2",
           .hiddenAsMade = true,
           .shownAt = 0.4,
           .first = {LOCAL, SP_261012::CreatureStart(1, 1).x, SP_261012::CreatureStart(1, 1).y},
           .last = {LOCAL, SP_261012::CreatureGoal(1, 1).x, kAny, 1e-2f},
           .lastBefore = 2.6,
           .hiddenAfter = 0,
           .turnAfter = 10},
          {.path = "Creature2/Attack", .shownAt = 2.8},
          {.path = "Creature3",
           .hiddenAsMade = true,
           .shownAt = 0.6,
           .first = {LOCAL, SP_261012::CreatureStart(2, 1).x, SP_261012::CreatureStart(2, 1).y},
           .last = {LOCAL, SP_261012::CreatureGoal(2, 1).x, kAny, 1e-2f},
           .lastBefore = 2.6,
           .hiddenAfter = 0,
           .turnAfter = 0},
          {.path = "Creature3/Attack", .shownAt = 2.8},
          {.path = "Creature4",
           .hiddenAsMade = true,
           .shownAt = 0.8,
           .first = {LOCAL, SP_261012::CreatureStart(3, 1).x, SP_261012::CreatureStart(3, 1).y},
           .last = {LOCAL, SP_261012::CreatureGoal(3, 1).x, kAny, 1e-2f},
           .lastBefore = 2.6,
           .hiddenAfter = 0,
           .turnAfter = 350},
          {.path = "Creature4/Attack", .shownAt = 2.8},
          {.path = "Creature5",
           .hiddenAsMade = true,
           .shownAt = 1.0,
           .first = {LOCAL, SP_261012::CreatureStart(4, 1).x, SP_261012::CreatureStart(4, 1).y},
           .last = {LOCAL, SP_261012::CreatureGoal(4, 1).x, kAny, 1e-2f},
           .lastBefore = 2.6,
           .hiddenAfter = 0,
           .turnAfter = 340},
          {.path = "Creature5/Attack", .shownAt = 2.8}},
         {},
         &RecordAs<SP_261012>},
    };
    // A part's sorting order: its particles', else its figure's.
    const auto orderOf = [](engine::GameObject* go) {
        if (auto* ps = go->GetComponent<engine::ParticleSystem>())
            return ps->renderer.sortingOrder;
        auto* sk = go->GetComponent<engine::SkeletonAnimation>();
        return sk ? sk->sortingOrder : kAnyOrder;
    };
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.record)
            c.record("SP_" + std::to_string(c.id));
        BattleUnitCtr* main = c.targets == ALLIES ? allies[0] : foes[0];
        const engine::Vector3 mainHome = main->transform()->position();
        if (c.mainTargetAt)
            main->transform()->SetPosition(caster->transform()->position() + *c.mainTargetAt);
        int mainOrder = kAnyOrder;
        if (c.mainTargetOrder != kAnyOrder) {
            if (!main->skAni)
                Figure(main, {{"Idle", 1, {}}});
            mainOrder = main->skAni->sortingOrder;
            main->skAni->sortingOrder = c.mainTargetOrder;
        }
        engine::GameObject* go = c.figures.empty() ? MakeObject(c.id) : MakeFigured(c.id, c.figures);
        ASSERT_NE(go, nullptr);
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_" + std::to_string(c.id)));
        ASSERT_NE(play, nullptr);
        play->Init(caster, nullptr, Level(), 0);
        struct Seen {
            engine::Transform* part;
            engine::Vector3 made;
            double shownAt = -1, clipAt = -1;
            engine::Vector3 first{}, firstWorld{}, last{}, lastWorld{};
            int order = kAnyOrder;
            bool moved = false;
        };
        std::vector<Seen> seen;
        for (const Part& p : c.parts) {
            SCOPED_TRACE(p.path);
            engine::Transform* part = play->transform()->Find(p.path);
            ASSERT_NE(part, nullptr);
            seen.push_back({part, part->localPosition()});
            if (p.hiddenAsMade) {
                EXPECT_FALSE(part->gameObject()->activeSelf()) << "hidden as made";
            }
            if (p.orderAsMade != kAnyOrder) {
                EXPECT_EQ(orderOf(part->gameObject()), p.orderAsMade);
            }
        }
        double clipStart = -1;
        watch = [&](SkillPlayBG*) {
            const double now = engine::Time::timeAsDouble();
            NoteClipStart(clipStart, c.clip);
            if (clipStart < 0)
                return;
            for (size_t k = 0; k < seen.size(); ++k) {
                Seen& s = seen[k];
                engine::GameObject* g = s.part->gameObject();
                s.moved = s.moved || std::abs(s.part->localPosition().x - s.made.x) > 20;
                auto* sk = g->GetComponent<engine::SkeletonAnimation>();
                if (s.clipAt < 0 && *c.parts[k].clip && sk && sk->AnimationName() == c.parts[k].clip)
                    s.clipAt = now - clipStart;
                if (!g->activeInHierarchy())
                    continue;
                if (s.shownAt < 0) {
                    s.shownAt = now - clipStart;
                    s.first = s.part->localPosition();
                    s.firstWorld = s.part->position();
                    s.order = orderOf(g);
                }
                if (now - clipStart < c.parts[k].lastBefore) {
                    s.last = s.part->localPosition();
                    s.lastWorld = s.part->position();
                }
            }
        };
        const std::vector<BattleUnitCtr*> targets = c.targets == ALLIES ? allies
                                                    : c.targets == FOES
                                                        ? foes
                                                        : std::vector<BattleUnitCtr*>{foes[0]};
        ASSERT_TRUE(UseKept(play, targets, false));
        watch = nullptr;
        const engine::Vector3 target = main->transform()->position();
        const auto expectAt = [&](const Where& w, const engine::Vector3& local, const engine::Vector3& world,
                                  const char* what) {
            if (w.space == NOWHERE)
                return;
            const engine::Vector3 at = w.space == LOCAL ? local : world;
            const engine::Vector3 from = w.space == FROM_MAIN_TARGET ? target : engine::Vector3{};
            if (w.x != kAny) {
                EXPECT_NEAR(at.x - from.x, w.x, w.slackX) << what;
            }
            if (w.y != kAny) {
                EXPECT_NEAR(at.y - from.y, w.y, w.slackY) << what;
            }
        };
        std::set<double> after;  // the moments after the end a part is looked at
        for (size_t k = 0; k < seen.size(); ++k) {
            const Part& p = c.parts[k];
            const Seen& s = seen[k];
            SCOPED_TRACE(p.path);
            if (p.shownAt != kNever) {
                EXPECT_NEAR(s.shownAt, p.shownAt, 1.5 / 60);
            }
            expectAt(p.first, s.first, s.firstWorld, "as it shows");
            expectAt(p.last, s.last, s.lastWorld, "as last seen");
            if (p.order != kAnyOrder) {
                EXPECT_EQ(s.order, p.order);
            }
            if (p.clipAt != kNever) {
                EXPECT_NEAR(s.clipAt, p.clipAt, 1.5 / 60) << p.clip;
            }
            if (p.drifts) {
                EXPECT_TRUE(s.moved) << "it drifts";
            }
            if (p.backInPlace) {
                EXPECT_EQ(s.part->localPosition(), s.made) << "back in its place";
            }
            if (p.turnAfter != kAny) {
                EXPECT_NEAR(s.part->localEulerAngles().z, p.turnAfter, 0.1f);
            }
            for (double t : {p.hiddenAfter, p.shownAfter})
                if (t != kNever)
                    after.insert(t);
        }
        double ranTo = 0;
        for (double t : after) {
            RunSeconds(t - ranTo);
            ranTo = t;
            for (size_t k = 0; k < seen.size(); ++k) {
                const Part& p = c.parts[k];
                SCOPED_TRACE(testing::Message() << p.path << " " << t << " s after the end");
                if (p.hiddenAfter == t) {
                    EXPECT_FALSE(seen[k].part->gameObject()->activeSelf()) << "put away";
                }
                if (p.shownAfter == t) {
                    EXPECT_TRUE(seen[k].part->gameObject()->activeSelf()) << "still shown";
                }
            }
        }
        engine::Destroy(go);
        RunSeconds(0.1);
        if (c.mainTargetAt)
            main->transform()->SetPosition(mainHome);
        if (mainOrder != kAnyOrder)
            main->skAni->sortingOrder = mainOrder;
    }
    bundled = false;
}

// 261008's figures float up through a use; 261087's figure comes down to just before its target, where
// it vanishes at the strike (their ways: EachWayPassesItsPointsAndReachesItsBounds).
TEST_F(StepPlays261Test, TheFloatingAndFlyingFiguresFollowTheirWays) {
    using family261_timed::SP_261008;
    using family261_timed::SP_261087;
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    engine::ComponentRegistry::Global().Register<Recording<SP_261008>>("SP_261008");
    engine::ComponentRegistry::Global().Register<Recording<SP_261087>>("SP_261087");
    {
        SCOPED_TRACE(261008);
        float lowest = 1e9f, highest = -1e9f;
        watch = [&](SkillPlayBG* p) {
            engine::Transform* f = p->transform()->Find("Floater1");
            if (!f || !f->gameObject()->activeSelf())
                return;
            lowest = std::min(lowest, f->position().y);
            highest = std::max(highest, f->position().y);
        };
        ASSERT_TRUE(UseOnce(261008, allies, false));
        watch = nullptr;
        EXPECT_GT(highest - lowest, 600) << "it floats up, 360 a second";
    }
    {
        SCOPED_TRACE(261087);
        foes[0]->transform()->SetPosition(caster->transform()->position() + engine::Vector3{500, 50, 0});
        engine::Vector3 last{};
        bool seen = false;
        watch = [&](SkillPlayBG* p) {
            engine::Transform* f = p->transform()->Find("Figure");
            if (!f || !f->gameObject()->activeSelf())
                return;
            seen = true;
            last = f->position();
        };
        ASSERT_TRUE(UseOnce(261087, {foes[0]}, false));
        watch = nullptr;
        ASSERT_TRUE(seen);
        const engine::Vector3 target = foes[0]->transform()->position();
        EXPECT_NEAR(last.x, target.x - 45, 10) << "just before the target as it strikes";
        EXPECT_NEAR(last.y, target.y + 75, 60) << "hovering over it";
    }
    bundled = false;
}

// The ways the plays move their parts along, seconds into each way: a drone's from its place beside the
// target (in from 600 behind and above, swaying while it fires, held where it stood at 3 s, then off by
// (1000, 1200)); 261008's figures floating up 900 over 2.5 s, swaying 150 to the side; 261087's figure
// rising, hovering and sweeping down to just before its target; 261078's floaters drifting on moves of
// their own that end where they began. Each value is a + b x the caster's side.
TEST_F(StepPlays261Test, EachWayPassesItsPointsAndReachesItsBounds) {
    using family261_timed::SP_261008;
    using family261_timed::SP_261078;
    using family261_timed::SP_261087;
    constexpr float kAny = -9999;
    constexpr float kAsFloats = -1;  // a tolerance: equal as floats
    struct BySide {
        float a = kAny, b = 0;
        float On(float side) const { return a + b * side; }
    };
    // Where the way puts its part `t` seconds in; from `from` >= 0: how far it has gone since then.
    struct Point {
        float t;
        BySide x, y;
        float tolerance;
        const char* what = "";
        float from = -1;
    };
    // The farthest the way takes its part along one axis between two moments, in steps of a hundredth:
    // its highest (toward +1), its lowest (toward -1), either times the side (bySide), or its farthest
    // either way (toward 0); from where it stands at rest (0).
    struct Reach {
        float from, to;
        bool alongX;
        float toward;
        bool bySide;
        BySide extent;
        const char* what = "";
    };
    struct Case {
        const char* name;
        std::function<engine::Vector3(float t, float side)> way;
        std::vector<float> sides;
        std::vector<Point> points;
        std::vector<Reach> reaches;
    };
    const engine::Vector3 toEnd{300, -40, 0};
    const Case cases[] = {
        {"261123's drone",
         [](float t, float d) { return SP_261123::DroneOffset(t, d); },
         {1, -1},
         {{0, {-600}, {600}, kAsFloats},
          {0.5f, {0}, {0}, 1e-3f},
          {3.29f, {0}, {0}, 1e-3f, "held where it stood at 3 s", 3.0f},
          {3.8f, {1000}, {1200}, 1e-2f, "off", 3.0f}},
         {{0.5f, 3.0f, false, -1, true, {0, -240}, "the sway reaches 240 toward the target's line"}}},
        {"261008's floater",
         [](float t, float side) { return SP_261008::FloatOffset(t, side); },
         {1, -1},
         {{0, {}, {0}, 1e-4f},
          {2.5f, {}, {900}, 1e-3f},
          {0.5f, {0, 150}, {}, 1e-3f, "a sway to the side"},
          {1.0f, {0}, {}, 1e-3f, "and back"}},
         {}},
        {"261087's figure",
         [toEnd](float t, float side) { return SP_261087::FlightOffset(t, side, toEnd); },
         {1, -1},
         {{0.3f, {}, {0}, 1e-4f, "still before 0.4 s"},
          {0.65f, {}, {100}, 1e-3f, "risen"},
          {1.7f, {300, 45}, {}, 1e-3f, "swept to its end point"}},
         {}},
        {"261078's first floater",
         [](float t, float) { return SP_261078::FloaterOffset(0, t); },
         {1},
         {{0, {0}, {}, 1e-4f}, {8.5f, {0}, {0}, 1e-4f, "back where it began"}},
         {{0, 6, true, 0, false, {100}}, {0, 6, false, 0, false, {100}}}},
        {"261078's second floater",
         [](float t, float) { return SP_261078::FloaterOffset(1, t); },
         {1},
         {{0, {0}, {}, 1e-4f}, {8.5f, {0}, {0}, 1e-4f, "back where it began"}},
         {{0, 6, true, 0, false, {150}}, {0, 6, false, 0, false, {120}}}},
        {"261078's third floater",
         [](float t, float) { return SP_261078::FloaterOffset(2, t); },
         {1},
         {{0, {0}, {}, 1e-4f}, {8.5f, {0}, {0}, 1e-4f, "back where it began"}},
         {{0, 6, true, 0, false, {200}}, {0, 6, false, 0, false, {100}}}},
    };
    for (const Case& c : cases)
        for (float side : c.sides) {
            SCOPED_TRACE(testing::Message() << c.name << " on side " << side);
            for (const Point& p : c.points) {
                SCOPED_TRACE(testing::Message() << p.t << " s in");
                engine::Vector3 at = c.way(p.t, side);
                if (p.from >= 0)
                    at = at - c.way(p.from, side);
                for (const auto& [axis, value] : {std::pair{p.x, at.x}, std::pair{p.y, at.y}}) {
                    if (axis.a == kAny)
                        continue;
                    if (p.tolerance == kAsFloats) {
                        EXPECT_FLOAT_EQ(value, axis.On(side)) << p.what;
                    } else {
                        EXPECT_NEAR(value, axis.On(side), p.tolerance) << p.what;
                    }
                }
            }
            for (const Reach& r : c.reaches) {
                const float sign = r.bySide ? r.toward * side : r.toward;
                float farthest = 0;
                for (float t = r.from; t < r.to; t += 0.01f) {
                    const engine::Vector3 at = c.way(t, side);
                    const float v = r.alongX ? at.x : at.y;
                    farthest = sign == 0 ? std::max(farthest, std::abs(v)) : std::max(farthest, sign * v);
                }
                EXPECT_NEAR(sign == 0 ? farthest : sign * farthest, r.extent.On(side), 1)
                    << (r.alongX ? "across: " : "up: ") << r.what;
            }
        }
}

// On their templates the drones fire from beside their target while its shots land, one above and one
// below; the carrier sets off beside the caster and stands 100 before its target when the first
// projectile strikes. The use's end parks them.
TEST_F(StepPlays261Test, TheDronesAndCarriersFlyToTheirTargets) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    struct Seen {
        double at;
        engine::Vector3 first, second;
        bool firing;
    };
    for (int id : {261123, 261130}) {
        SCOPED_TRACE(id);
        hits.clear();
        times.clear();
        std::vector<Seen> seen;
        SkillPlayBG* play = MakeKept(id);
        ASSERT_NE(play, nullptr);
        watch = [&](SkillPlayBG* p) {
            if (p->effectPool.size() < 2)
                return;
            engine::GameObject* a = p->effectPool[0];
            engine::GameObject* b = p->effectPool[1];
            if (!a->activeInHierarchy())
                return;
            const bool firing =
                a->transform()->childCount() > 1 && a->transform()->GetChild(1)->gameObject()->activeSelf();
            seen.push_back(
                {engine::Time::time(), a->transform()->position(), b->transform()->position(), firing});
        };
        ASSERT_TRUE(UseKept(play, {foes[0]}, false));
        watch = nullptr;
        const std::vector<double> at = TimesOf("foe0");
        ASSERT_FALSE(at.empty());
        ASSERT_FALSE(seen.empty());
        const engine::Vector3 target = foes[0]->transform()->position();
        const auto near = [&](double t) {
            const Seen* best = &seen.front();
            for (const Seen& s : seen)
                if (std::abs(s.at - t) < std::abs(best->at - t))
                    best = &s;
            return *best;
        };
        // The first frame seen after that moment.
        const auto after = [&](double t) {
            for (const Seen& s : seen)
                if (s.at > t + 1e-6)
                    return s;
            return seen.back();
        };
        if (id == 261123) {
            // A caster without an owned unit flies the second look.
            engine::Transform* drone = play->effectPool[0]->transform();
            ASSERT_EQ(drone->childCount(), 5);
            EXPECT_FALSE(drone->GetChild(3)->gameObject()->activeSelf());
            EXPECT_TRUE(drone->GetChild(4)->gameObject()->activeSelf());
            // They come in from 600 behind and above their places, 230 over the target and 10 under it.
            EXPECT_NEAR(seen.front().first.y - seen.front().second.y, 240, 1);
            EXPECT_NEAR(seen.front().first.y, target.y + 230 + 600, 1);
            for (double t : at) {
                const Seen s = after(t);
                EXPECT_TRUE(s.firing) << "firing at the shot at " << t;
                EXPECT_NEAR(s.first.y + s.second.y, 2 * target.y + 220, 1) << "swaying against each other";
            }
        } else {
            const engine::Vector3 start = seen.front().first;
            const engine::Vector3 from = caster->transform()->position();
            EXPECT_NEAR(start.x, from.x + 200, 30) << "it sets off beside the caster";
            EXPECT_NEAR(start.y, from.y + 180, 30);
            const Seen s = near(at.front());
            EXPECT_NEAR(s.first.x, target.x - 100, 1) << "it stands before the target";
            EXPECT_NEAR(s.first.y, target.y, 1);
        }
        RunSeconds(1);
        for (const auto& fx : play->effectPool)
            EXPECT_FALSE(fx->activeSelf()) << "parked";
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    bundled = false;
}

// 261130's carriers each hold sixteen projectiles and two sparks for each, the template's own first; a
// projectile sweeps across its target in a skin drawn for it, turned to its way, fading in, and leaves
// its sparks where it passes at its strike; the carrier fades as its last strikes, and nothing of a use
// stays shown after it.
TEST_F(StepPlays261Test, TheCarriersProjectilesSweepAcrossTheirTargetsAndSpark) {
    using family261_steps::SP_261130;
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    engine::GameObject* go = MakeFigured(
        261130, {{"Carrier/Figure", "carrier261130", {"Idle"}},
                 {"Projectile", "projectile261130", {"Skill"}, {"Char_1", "Char_2", "Char_3", "Char_4"}}});
    ASSERT_NE(go, nullptr);
    engine::GameObject* sparkTemplate = go->transform()->Find("Spark")->gameObject();
    engine::GameObject* shotTemplate = go->transform()->Find("Projectile")->gameObject();
    auto* play = dynamic_cast<SP_261130*>(go->AddComponent("SP_261130"));
    ASSERT_NE(play, nullptr);
    play->Init(caster, nullptr, Level(), 0);
    for (size_t t = 0; t < foes.size(); ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(play->ProjectilesOf(t).size(), 16u);
        ASSERT_EQ(play->SparksOf(t).size(), 32u);
        engine::Transform* root = play->effectPool[t]->transform()->GetChild(1);
        for (const auto& part : play->ProjectilesOf(t))
            EXPECT_EQ(part->transform()->parent(), root);
        for (const auto& part : play->SparksOf(t))
            EXPECT_EQ(part->transform()->parent(), root);
    }
    EXPECT_EQ(play->ProjectilesOf(0).front().get(), shotTemplate);
    EXPECT_EQ(play->SparksOf(0).front().get(), sparkTemplate);
    struct Seen {
        double shown = -1, sparked = -1, secondSparked = -1;
        float firstX = 0, hitX = 0;
        engine::Vector3 atSpark, sparkAt, secondAt;
        std::string skin;
        bool flipped = false;
    };
    std::vector<Seen> seen(16);
    engine::SkeletonAnimation* carrierFigure = play->effectPool[0]
                                                   ->transform()
                                                   ->GetChild(0)
                                                   ->gameObject()
                                                   ->GetComponent<engine::SkeletonAnimation>();
    watch = [&](SkillPlayBG*) {
        const double now = engine::Time::timeAsDouble();
        for (size_t n = 0; n < 16; ++n) {
            engine::GameObject* shot = play->ProjectilesOf(0)[n];
            engine::GameObject* first = play->SparksOf(0)[2 * n];
            engine::GameObject* second = play->SparksOf(0)[2 * n + 1];
            Seen& s = seen[n];
            auto* sk = shot->GetComponent<engine::SkeletonAnimation>();
            if (s.shown < 0 && shot->activeInHierarchy()) {
                s.shown = now;
                s.firstX = shot->transform()->localPosition().x;
                s.skin = sk->skeleton()->Skin();
                s.flipped = sk->flipX();
            }
            if (s.sparked < 0 && first->activeInHierarchy()) {
                s.sparked = now;
                s.atSpark = shot->transform()->localPosition();
                s.hitX = s.atSpark.x;
                s.sparkAt = first->transform()->localPosition();
            }
            if (s.secondSparked < 0 && second->activeInHierarchy()) {
                s.secondSparked = now;
                s.secondAt = second->transform()->localPosition() - shot->transform()->localPosition();
            }
        }
    };
    ASSERT_TRUE(UseKept(play, {foes[0]}, false));
    watch = nullptr;
    const std::vector<double> at = TimesOf("foe0");
    ASSERT_EQ(at.size(), 16u);
    for (size_t n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        const Seen& s = seen[n];
        EXPECT_NEAR(s.sparked, at[n], 1.5 / 60) << "its first spark as it strikes";
        EXPECT_NEAR(s.shown, at[n] - 1.3, 1.5 / 60) << "launched 1.3 s before";
        EXPECT_NEAR(s.secondSparked - s.sparked, 0.05, 1.5 / 60);
        // Seen a frame on, when the sweep has taken the projectile some 20 further.
        EXPECT_NEAR(s.sparkAt.x, s.atSpark.x, 25);
        EXPECT_NEAR(s.sparkAt.y, s.atSpark.y + 100, 1e-3);
        const float d = s.hitX > s.firstX ? 1.0f : -1.0f;
        EXPECT_NEAR(std::abs(s.hitX - s.firstX), 1800 - 940.5f, 30) << "in from 1800 on its side, easing in";
        EXPECT_EQ(s.flipped, d < 0) << "turned to its way";
        EXPECT_NEAR(s.secondAt.y, 120, 1e-3);
        EXPECT_NEAR(s.secondAt.x, 10 * d, 25) << "beside it on its way";
        EXPECT_TRUE(s.skin.starts_with("Char_")) << s.skin;
    }
    ASSERT_NE(carrierFigure, nullptr);
    EXPECT_NEAR(carrierFigure->alpha(), 0, 1e-3) << "the carrier faded";
    RunSeconds(0.5);
    for (const auto* list : {&play->ProjectilesOf(0), &play->SparksOf(0)})
        for (const auto& part : *list)
            EXPECT_FALSE(part->activeSelf()) << "put away with the use";
    engine::Destroy(go);
    RunSeconds(0.1);
    bundled = false;
}

// 261086's pairs rise on every target 0.15 s into the clip, with the caster's effect (at the mirror of its
// template place for the enemy side), each figure started afresh and drawn over or behind its target;
// the callback follows 1.9 s later.
TEST_F(StepPlays261Test, TheFigurePairsRiseOnTheTargetsWithTheCastersEffect) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    engine::ComponentRegistry::Global().Register<family261_timed::SP_261086>("SP_261086");
    for (UnitSide side : {UnitSide::PLAYER, UnitSide::NPC}) {
        SCOPED_TRACE(static_cast<int>(side));
        caster->unit.unit_side = side;
        calls.clear();
        engine::GameObject* go = MakeFigured(261086, {{"TargetEffect/Figure1", "pair261086a", {"Idle"}},
                                                      {"TargetEffect/Figure2", "pair261086b", {"Idle"}}});
        ASSERT_NE(go, nullptr);
        engine::Transform* pair = go->transform()->Find("TargetEffect");
        for (const char* f : {"Figure1", "Figure2"})
            pair->Find(f)->gameObject()->GetComponent<engine::SkeletonAnimation>()->SetAlpha(0);
        engine::Transform* effect = go->transform()->Find("CasterEffect");
        const engine::Vector3 home = effect->localPosition();
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_261086"));
        ASSERT_NE(play, nullptr);
        play->Init(caster, foes, nullptr, Level(), false, Plain(), 0);
        double clipStart = -1, calledAt = -1, effectAt = -1;
        std::vector<double> shownAt(foes.size(), -1);
        std::vector<engine::Vector3> where(foes.size());
        std::vector<int> over(foes.size()), behind(foes.size());
        std::vector<float> alpha(foes.size());
        engine::Vector3 effectPlace;
        engine::Ref<engine::GameObject> held(go);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (!held || held->destroyPending())
                    return true;
                const double now = engine::Time::timeAsDouble();
                NoteClipStart(clipStart, "Skill_2");
                if (calledAt < 0 && !calls.empty())
                    calledAt = now - clipStart;
                if (effectAt < 0 && effect->gameObject()->activeSelf()) {
                    effectAt = now - clipStart;
                    effectPlace = effect->localPosition();
                }
                for (size_t i = 0; i < foes.size() && i < play->effectPool.size(); ++i) {
                    engine::GameObject* p = play->effectPool[i];
                    if (shownAt[i] >= 0 || !p->activeSelf())
                        continue;
                    shownAt[i] = now - clipStart;
                    where[i] = p->transform()->position();
                    over[i] = p->transform()
                                  ->GetChild(0)
                                  ->gameObject()
                                  ->GetComponent<engine::SkeletonAnimation>()
                                  ->sortingOrder;
                    behind[i] = p->transform()
                                    ->GetChild(1)
                                    ->gameObject()
                                    ->GetComponent<engine::SkeletonAnimation>()
                                    ->sortingOrder;
                    alpha[i] = p->transform()
                                   ->GetChild(0)
                                   ->gameObject()
                                   ->GetComponent<engine::SkeletonAnimation>()
                                   ->alpha();
                }
                return false;
            },
            20));
        EXPECT_NEAR(effectAt, 0.15, 1.5 / 60);
        EXPECT_NEAR(effectPlace.x, side == UnitSide::PLAYER ? home.x : -home.x, 1e-3);
        EXPECT_NEAR(calledAt, 2.05, 1.5 / 60);
        for (size_t i = 0; i < foes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(shownAt[i], 0.15, 1.5 / 60) << "with the caster's effect, not at the callback";
            const engine::Vector3 target = foes[i]->transform()->position();
            EXPECT_NEAR(where[i].x, target.x, 1e-3);
            EXPECT_NEAR(where[i].y, target.y, 1e-3);
            EXPECT_EQ(over[i], skillunit::SortingOrder(foes[i]) + 2);
            EXPECT_EQ(behind[i], skillunit::SortingOrder(foes[i]) - 1);
            EXPECT_NEAR(alpha[i], 1, 1e-3) << "started afresh";
        }
        RunSeconds(1.5);
    }
    caster->unit.unit_side = UnitSide::PLAYER;
    bundled = false;
}

// 261142's figure, drawn at 35, fades in as it appears and out a second after the pops, then is put away;
// each ally's effect stands on the ally, its holder 120 up, and its pop grows to 100, drops to 65 and
// rests at 80.
TEST_F(StepPlays261Test, TheSummonFadesInAndOutAndTheAlliesEffectsPop) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    engine::GameObject* go = MakeFigured(261142, {{"Figure", "summon261142", {"Appear", "Attack"}}});
    ASSERT_NE(go, nullptr);
    // The template's ally effect: its holder with the pop, and the part drawn behind the ally.
    engine::Transform* ally = go->transform()->Find("AllyEffect");
    ASSERT_NE(ally, nullptr);
    ASSERT_EQ(ally->childCount(), 2);
    EXPECT_EQ(ally->GetChild(0)->gameObject()->name(), "Holder");
    ASSERT_EQ(ally->GetChild(0)->childCount(), 1);
    EXPECT_EQ(ally->GetChild(0)->GetChild(0)->gameObject()->name(), "Pop");
    EXPECT_EQ(ally->GetChild(1)->gameObject()->name(), "Behind");
    engine::SkeletonAnimation* figure =
        go->transform()->Find("Figure")->gameObject()->GetComponent<engine::SkeletonAnimation>();
    auto* play = dynamic_cast<family261_steps::SP_261142*>(go->AddComponent("SP_261142"));
    ASSERT_NE(play, nullptr);
    play->Init(caster, nullptr, Level(), 0);
    EXPECT_EQ(figure->sortingOrder, 35);
    EXPECT_NEAR(figure->alpha(), 0, 1e-3);
    double clipStart = -1;
    std::map<int, float> alphaAt, popAt;  // by hundredths of a second after the clip starts
    std::vector<engine::Transform*> standsOn(allies.size(), nullptr);
    double hiddenAt = -1;
    watch = [&](SkillPlayBG*) {
        const double now = engine::Time::timeAsDouble();
        NoteClipStart(clipStart, "Skill_2");
        if (clipStart < 0)
            return;
        const int t = static_cast<int>(std::lround((now - clipStart) * 100));
        alphaAt[t] = figure->alpha();
        if (engine::GameObject* pop = play->PopOf(0))
            popAt[t] = pop->transform()->localScale().x;
        for (size_t i = 0; i < allies.size(); ++i)
            if (play->effectPool[i]->activeSelf())
                standsOn[i] = play->effectPool[i]->transform()->parent();
        if (hiddenAt < 0 && now - clipStart > 1.5 && !figure->gameObject()->activeSelf())
            hiddenAt = now - clipStart;
    };
    ASSERT_TRUE(UseKept(play, allies, false));
    watch = nullptr;
    const auto near = [](const std::map<int, float>& seen, double at) {
        auto it = seen.lower_bound(static_cast<int>(std::lround(at * 100)));
        return it == seen.end() ? -1.0f : it->second;
    };
    EXPECT_NEAR(near(alphaAt, 1.2), 0, 1e-3) << "unseen before it appears";
    EXPECT_NEAR(near(alphaAt, 1.7), 1, 1e-3) << "faded in over 0.3 s";
    EXPECT_NEAR(near(alphaAt, 5.1), 0, 1e-3) << "faded out";
    EXPECT_NEAR(hiddenAt, 5.05, 2.5 / 60);
    // Up to 100, down to 65 after it, and at rest at 80.
    float top = 0, dip = 1e9f;
    for (const auto& [t, scale] : popAt)
        if (t >= 355)
            top = std::max(top, scale);
    bool past = false;
    for (const auto& [t, scale] : popAt) {
        past = past || (t >= 355 && scale >= top);
        if (past)
            dip = std::min(dip, scale);
    }
    EXPECT_NEAR(top, 100, 2);
    EXPECT_NEAR(dip, 65, 2);
    EXPECT_NEAR(near(popAt, 4.3), 80, 1e-3);
    for (size_t i = 0; i < allies.size(); ++i)
        EXPECT_EQ(standsOn[i], allies[i]->transform()) << i;
    EXPECT_NEAR(play->effectPool[0]->transform()->GetChild(0)->localPosition().y, 120, 1e-3);
    for (const auto& fx : play->effectPool) {
        EXPECT_FALSE(fx->activeSelf());
        EXPECT_EQ(fx->transform()->parent(), play->hitEffectRoot.get()) << "back on the play";
    }
    engine::Destroy(go);
    RunSeconds(0.1);
    bundled = false;
}

// The marks of 261092 stand off every target by the caster's pelvis point and 60 up; 261116 moves only the
// caster's own mark, by the pelvis x. A caster without the bone leaves them where the rest puts them.
TEST_F(StepPlays261Test, TheMarksStandOffByTheCastersPelvisOrTheCastersPlace) {
    struct Case {
        int id;
        bool pelvis;
        engine::Vector3 onCaster, onAlly;  // from the unit's place
    };
    const Case cases[] = {
        {261092, true, {30, 100, 0}, {30, 100, 0}},
        {261092, false, {0, 60, 0}, {0, 60, 0}},
        {261116, true, {30, 0, 0}, {0, 0, 0}},
        {261116, false, {0, 0, 0}, {0, 0, 0}},
    };
    bundled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + (c.pelvis ? " with the bone" : " without it"));
        std::string json = R"({"name":"heroine","bones":[{"name":"root"})";
        if (c.pelvis)
            json += R"(,{"name":"Pelvis","parent":"root","x":30,"y":40})";
        json += R"(],"animations":[{"name":"Ready","duration":0.3},{"name":"Skill","duration":1.5},)"
                R"({"name":"Idle","duration":1},{"name":"Idle_Battle","duration":1}]})";
        std::string error;
        auto data = engine::SkeletonData::Parse(json, "heroine", &error);
        ASSERT_TRUE(data) << error;
        caster->skAni->SetSkeletonData(data);
        std::vector<engine::Vector3> marks(allies.size());
        std::vector<bool> seen(allies.size(), false);
        watch = [&](SkillPlayBG* play) {
            for (size_t i = 0; i < allies.size() && i < play->effectPool.size(); ++i)
                if (!seen[i] && play->effectPool[i] && play->effectPool[i]->activeInHierarchy()) {
                    seen[i] = true;
                    marks[i] =
                        play->effectPool[i]->transform()->position() - allies[i]->transform()->position();
                }
        };
        calls.clear();
        ASSERT_TRUE(UseOnce(c.id, allies, false));
        watch = nullptr;
        EXPECT_EQ(calls, std::vector<std::string>{"end"});
        for (size_t i = 0; i < allies.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(seen[i]);
            const engine::Vector3 want = allies[i] == caster ? c.onCaster : c.onAlly;
            EXPECT_NEAR(marks[i].x, want.x, 1e-3);
            EXPECT_NEAR(marks[i].y, want.y, 1e-3);
        }
        RunSeconds(1.5);
    }
    bundled = false;
}

// 261141's buff effects stand on each ally 1.5 s into the clip, drawn 5 over it; the caster's own at 40
// when she is drawn at 34 or below. They come back to the play, hidden, as the use ends.
TEST_F(StepPlays261Test, TheBuffEffectsStandOnTheAlliesOverThemOrAtFortyForALowCaster) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    for (size_t a = 1; a < allies.size(); ++a)
        Figure(allies[a], {{"Idle", 1, {}}});
    for (int casterOrder : {30, 50}) {
        SCOPED_TRACE(casterOrder);
        skillunit::SetSortingOrder(caster, casterOrder);
        auto* play = dynamic_cast<family261_steps::SP_261141*>(MakeKept(261141));
        ASSERT_NE(play, nullptr);
        ASSERT_EQ(play->BuffEffects().size(), static_cast<size_t>(TableSkillPlay::kMaxTargets));
        play->AnotherTargetSetting(allies);
        double clipStart = -1;
        std::vector<double> shownAt(allies.size(), -1);
        std::vector<int> orders(allies.size(), -1), unitOrders(allies.size(), -1);
        std::vector<engine::Transform*> on(allies.size(), nullptr);
        // The template's parts of each buff effect: the holder 120 up, and the part behind the ally.
        std::vector<float> holderY(allies.size(), -1);
        std::vector<int> behindOrders(allies.size(), -1);
        watch = [&](SkillPlayBG*) {
            const double now = engine::Time::timeAsDouble();
            NoteClipStart(clipStart, "Buff");
            for (size_t a = 0; a < allies.size(); ++a) {
                engine::GameObject* b = play->BuffEffects()[a];
                if (shownAt[a] >= 0 || !b->activeSelf())
                    continue;
                shownAt[a] = now - clipStart;
                orders[a] = b->GetComponent<engine::ParticleSystem>()->renderer.sortingOrder;
                unitOrders[a] = skillunit::SortingOrder(allies[a]);
                on[a] = b->transform()->parent();
                if (b->transform()->childCount() == 2) {
                    holderY[a] = b->transform()->GetChild(0)->localPosition().y;
                    behindOrders[a] = b->transform()
                                          ->GetChild(1)
                                          ->gameObject()
                                          ->GetComponent<engine::ParticleSystem>()
                                          ->renderer.sortingOrder;
                }
            }
        };
        ASSERT_TRUE(UseKept(play, foes, false));
        watch = nullptr;
        for (size_t a = 0; a < allies.size(); ++a) {
            SCOPED_TRACE(a);
            EXPECT_NEAR(shownAt[a], 1.5, 1.5 / 60);
            EXPECT_EQ(on[a], allies[a]->transform());
            const bool low = allies[a] == caster && unitOrders[a] <= 34;
            EXPECT_EQ(low, allies[a] == caster && casterOrder == 30);
            EXPECT_EQ(orders[a], low ? 40 : unitOrders[a] + 5);
            EXPECT_NEAR(holderY[a], 120, 1e-3) << "the template's holder";
            EXPECT_EQ(behindOrders[a], unitOrders[a] - 1) << "the template's part behind the ally";
        }
        for (const auto& b : play->BuffEffects()) {
            EXPECT_FALSE(b->activeSelf());
            EXPECT_EQ(b->transform()->parent(), play->hitEffectRoot.get());
        }
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    bundled = false;
}

// 261141's three blasts come 0.1 s apart; 0.9 s after the first its sparks scatter over the enemies in
// five waves 0.1 s apart, a spark on each enemy in turn, somewhere over it, every enemy of a full side
// in every wave; the blow lands 1.1 s after the first blast, and every spark is gone once the use has
// ended.
TEST_F(StepPlays261Test, TheBlastsSparksScatterOverTheEnemiesInWaves) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    std::vector<BattleUnitCtr*> six = foes;
    for (int i = static_cast<int>(six.size()); i < TableSkillPlay::kMaxTargets; ++i)
        six.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i, .maxHp = 1e7f}));
    for (const std::vector<BattleUnitCtr*>& on : {std::vector<BattleUnitCtr*>{foes[0]}, foes, six}) {
        SCOPED_TRACE(on.size());
        for (size_t i = 0; i < six.size(); ++i)
            six[i]->transform()->SetLocalPosition(
                {300.0f + 150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
        hits.clear();
        times.clear();
        auto* play = dynamic_cast<family261_steps::SP_261141*>(MakeKept(261141));
        ASSERT_NE(play, nullptr);
        engine::Transform* first = play->transform()->Find("Blast1");
        ASSERT_NE(first, nullptr);
        double blastAt = -1;
        std::vector<double> shownAt(family261_steps::SP_261141::kSparks, -1);
        std::vector<engine::Vector3> where(shownAt.size());
        watch = [&](SkillPlayBG*) {
            const double now = engine::Time::timeAsDouble();
            if (blastAt < 0 && first->gameObject()->activeSelf())
                blastAt = now;
            for (size_t j = 0; j < play->Sparks().size(); ++j)
                if (shownAt[j] < 0 && play->Sparks()[j]->activeSelf()) {
                    shownAt[j] = now;
                    where[j] = play->Sparks()[j]->transform()->position();
                }
        };
        ASSERT_TRUE(UseKept(play, on, false));
        watch = nullptr;
        ASSERT_EQ(play->Sparks().size(), shownAt.size());
        ASSERT_GE(blastAt, 0);
        const size_t used = on.size() * family261_steps::SP_261141::kWaves;
        ASSERT_LE(used, shownAt.size()) << "every enemy gets its sparks";
        for (size_t j = 0; j < shownAt.size(); ++j) {
            SCOPED_TRACE(j);
            if (j >= used) {
                EXPECT_LT(shownAt[j], 0) << "no spark beyond the waves";
                continue;
            }
            const double wave = static_cast<double>(j / on.size());
            EXPECT_NEAR(shownAt[j] - blastAt, 0.9 + 0.1 * wave, 1.5 / 60);
            const engine::Vector3 over = where[j] - on[j % on.size()]->transform()->position();
            EXPECT_GE(over.x, -150);
            EXPECT_LT(over.x, 150);
            EXPECT_GE(over.y, 50);
            EXPECT_LT(over.y, 250);
        }
        for (BattleUnitCtr* t : on) {
            const std::vector<double> at = TimesOf(t->gameObject()->name());
            ASSERT_EQ(at.size(), 1u);
            EXPECT_NEAR(at[0] - blastAt, 1.1, 1.5 / 60);
        }
        for (const auto& spark : play->Sparks())
            EXPECT_FALSE(spark->activeSelf());
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    bundled = false;
}

// The summoned figures fade where their plays fade them: unseen until they come, in as they come, out as
// they go (seconds after the clip starts; the bundle's figures get skeletons of their own here).
TEST_F(StepPlays261Test, TheSummonedFiguresFadeInAndOutAtTheirMoments) {
    bundled = true;
    skilltest::SkillBundleTemplates templates;
    struct Case {
        int id;
        bool kept;
        const char* part;
        std::vector<std::string> clips, skins;
        std::vector<std::pair<double, float>> alphas;  // {moment, alpha}
        bool fadesWhileShown;                          // seen faint at some moment while it shows
        const char* skin = "";
    };
    const Case cases[] = {
        {261080, true, "Figure", {"Effect_1"}, {}, {{1.3, 0}, {1.6, 1}, {1.85, 1}, {2.45, 0}}, true},
        {261087, false, "Figure", {"Fly"}, {}, {{0.3, 0}, {0.6, 1}, {1.6, 1}}, false},
        {261012,
         true,
         "Creature1",
         {"Appear", "Idle_1", "Run", "Attack_1", "Disappear"},
         {"Raccon1"},
         {{0.6, 1}, {2.0, 1}},
         true,
         "Raccon1"},
        {261008, false, "Floater1", {"animation"}, {}, {{0.8, 1}, {2.1, 1}}, true},
        // Unseen from its wake, still while its holder shows, seen as it starts its clip (1.16 s).
        {261006,
         true,
         "SummonHolder/Figure",
         {"Skill", "Skill_Back"},
         {},
         {{0.3, 0}, {1.1, 0}, {1.2, 1}, {2.5, 1}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::GameObject* go =
            MakeFigured(c.id, {{c.part, "figure" + std::to_string(c.id), c.clips, c.skins}});
        ASSERT_NE(go, nullptr);
        engine::SkeletonAnimation* figure =
            go->transform()->Find(c.part)->gameObject()->GetComponent<engine::SkeletonAnimation>();
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_" + std::to_string(c.id)));
        ASSERT_NE(play, nullptr);
        const std::vector<BattleUnitCtr*> targets = {foes[0]};
        if (c.kept) {
            play->Init(caster, nullptr, Level(), 0);
            play->TargetSetting(targets, Plain(), nullptr, nullptr, nullptr);
            play->InvokeAction(0, 0, 0, false);
        } else {
            play->Init(caster, targets, nullptr, Level(), false, Plain(), 0);
        }
        const std::string clip = skill_plays::RowOf("SP_" + std::to_string(c.id))->clip.data();
        double clipStart = -1;
        std::map<int, float> alphaAt;  // by hundredths of a second after the clip starts
        std::string skin;
        float faintest = 1;
        engine::Ref<engine::GameObject> held(go);
        engine::Ref<SkillPlayBG> use(play);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (!held || held->destroyPending() || (c.kept && use->isSkillEnd()))
                    return true;
                const double now = engine::Time::timeAsDouble();
                NoteClipStart(clipStart, clip);
                if (clipStart >= 0)
                    alphaAt[static_cast<int>(std::lround((now - clipStart) * 100))] = figure->alpha();
                if (figure->gameObject()->activeInHierarchy()) {
                    skin = figure->skeleton()->Skin();
                    faintest = std::min(faintest, figure->alpha());
                }
                return false;
            },
            20));
        for (const auto& [at, alpha] : c.alphas) {
            const auto it = alphaAt.lower_bound(static_cast<int>(std::lround(at * 100)));
            ASSERT_NE(it, alphaAt.end()) << at;
            EXPECT_NEAR(it->second, alpha, 1e-2) << "at " << at;
        }
        EXPECT_EQ(faintest < 0.5f, c.fadesWhileShown) << faintest;
        if (*c.skin) {
            EXPECT_EQ(skin, c.skin);
        }
        if (c.kept) {
            RunSeconds(1.5);
            engine::Destroy(go);
        } else {
            RunUntil([&] { return !held; }, 5);
        }
        RunSeconds(0.1);
    }
    bundled = false;
}

// The summoned figures of 261147 and 261148 show in the look of the caster's link: "Char_2" for a player
// caster linked once, their own skin otherwise and always on the enemy side; put away after the use.
// 261148's draws on the caster's sorting layer at order 36 while it shows.
TEST_F(StepPlays261Test, TheSummonedFigureShowsTheSkinOfTheCastersLink) {
    struct Case {
        int id;
        std::optional<int> link;  // the caster's owned unit's, none without one
        bool enemy;
        const char* skin;  // seen while the figure shows
    };
    const Case cases[] = {
        {261147, 1, false, "Char_2"}, {261147, 0, false, "default"}, {261147, std::nullopt, false, "default"},
        {261147, 1, true, "default"}, {261148, 1, false, "Char_2"},  {261148, 0, false, "default"},
        {261148, 1, true, "default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.id << " link " << (c.link ? *c.link : -1) << (c.enemy ? " enemy" : ""));
        skilltest::SetOwnedLink(caster, c.link);
        caster->unit.unit_side = c.enemy ? UnitSide::NPC : UnitSide::PLAYER;
        engine::GameObject* go =
            MakeFigured(c.id, {{"SummonRoot/Figure", "figure" + std::to_string(c.id), {}, {"Char_2"}}});
        ASSERT_NE(go, nullptr);
        engine::SkeletonAnimation* figure = go->transform()
                                                ->Find("SummonRoot/Figure")
                                                ->gameObject()
                                                ->GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(figure, nullptr);
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_" + std::to_string(c.id)));
        ASSERT_NE(play, nullptr);
        play->Init(caster, nullptr, Level(), 0);
        std::set<std::string> seen;
        std::set<std::pair<std::string, int>> drawn;
        caster->skAni->sortingLayerName = "CasterLayer";
        watch = [&](SkillPlayBG*) {
            if (!figure->gameObject()->activeInHierarchy())
                return;
            seen.insert(figure->skeleton()->Skin());
            drawn.insert({figure->sortingLayerName, figure->sortingOrder});
        };
        ASSERT_TRUE(UseKept(play, {c.enemy ? allies[1] : foes[0]}, false));
        watch = nullptr;
        EXPECT_EQ(seen, std::set<std::string>{c.skin});
        if (c.id == 261148) {
            const std::set<std::pair<std::string, int>> over{{"CasterLayer", 36}};
            EXPECT_EQ(drawn, over);
        }
        EXPECT_FALSE(figure->gameObject()->activeInHierarchy()) << "the figure stays out after the use";
        engine::Destroy(go);
        RunSeconds(0.1);
    }
    caster->unit.owned_unit = nullptr;
    caster->unit.unit_side = UnitSide::PLAYER;
}

// The blows' figures, on their bundle templates: 261148's summon drops from (0, 500) to (450 x side, 100)
// from the play object over 0.3 s as it shows 1.6 s into the clip and is gone as the blast comes, 500
// ahead of the caster at 1.9 s (for the enemy side the play object is turned, so both stand on the
// targets' side of the field either way); its charge shows from 0.1 s to the drop, growing into its size, and
// the background from the drop to 3.9 s, the use lasting to 4.2 s. 261133's blast shows (300 x side, 150)
// from the caster with the background at 0.65 s; its strike figure shows at the field's middle 1.35 s in,
// starts its clip afresh (turned for the enemy side), fades in over 0.2 s, and goes with the background a
// second after the blow (2.45 s), the use lasting to 4.95 s. Nothing stays shown after the use.
TEST_F(StepPlays261Test, TheBlowsFiguresDropAndStrikeAtTheirMoments) {
    bundled = true;
    constexpr float kAny = -9999;
    struct Look {
        double at;  // after the clip starts
        bool shown;
        // Its place in the world: from the play object (the summon, the charge, the blasts), or on the
        // field (the strike figure).
        float x = kAny, y = kAny;
        float alpha = kAny;
        std::string clip = "";
        float scale = kAny;  // its local scale along x
    };
    struct Case {
        int id;
        bool enemy;
        const char* part;
        std::vector<Look> looks;
        double backgroundOn = -1, backgroundOff = -1;  // after the clip starts; < 0: not looked at
        double ends = -1;  // the end step's moment; the use ends once the caster has walked back (0.4 s)
    };
    const float frameMove = 450 / 0.3f / 30 + 1;  // how far the drop goes in a frame of the fixture's clock
    const Case cases[] = {
        {261148,
         false,
         "SummonRoot",
         {{1.58, false},
          {1.61, true, 0, 500},
          {1.75, true, 225, 300},
          {1.88, true, 450, 100},
          {1.92, false}}},
        {261148,
         true,
         "SummonRoot",
         {{1.61, true, 0, 500}, {1.75, true, -225, 300}, {1.88, true, -450, 100}}},
        {261133,
         false,
         "StrikeFigure",
         {{1.33, false},
          {1.36, true, 0.3f, -0.8f, kAny, "animation"},
          {1.6, true, kAny, kAny, 1, "animation"},
          {2.43, true},
          {2.47, false}},
         0.65,
         2.45,
         4.95},
        // The blast ahead of the caster, the background with it.
        {261133, false, "Blast", {{0.63, false}, {0.67, true, 300, 150}}, 0.65},
        {261133, true, "Blast", {{0.67, true, -300, 150}}},
        // The charge until the drop; the blast ahead as the summon goes; the background from the drop to half
        // a second after the last hit.
        // It grows from 1 into its own scale of 2 over 1.5 s, easing out.
        {261148,
         false,
         "Charge",
         {{0.08, false},
          {0.12, true, kAny, kAny, kAny, "", 1},
          {0.85, true, kAny, kAny, kAny, "", 1.75f},
          {1.58, true, kAny, kAny, kAny, "", 2},
          {1.62, false}},
         1.6,
         3.9,
         4.2},
        {261148, false, "Blast", {{1.88, false}, {1.92, true, 500, 0}}},
        {261148, true, "Blast", {{1.92, true, -500, 0}}},
        {261133, true, "StrikeFigure", {{1.36, true, -0.3f, -0.8f, kAny, "animation"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << (c.enemy ? " enemy" : ""));
        caster->unit.unit_side = c.enemy ? UnitSide::NPC : UnitSide::PLAYER;
        SkillPlayBG* play = MakeKept(c.id);
        ASSERT_NE(play, nullptr);
        engine::Transform* part = play->transform()->Find(c.part);
        ASSERT_NE(part, nullptr);
        engine::SkeletonAnimation* sk = TableSkillPlay::FigureOf(part->gameObject());
        const std::string clip(skill_plays::RowOf("SP_" + std::to_string(c.id))->clip);
        double clipStart = -1;
        struct Seen {
            bool taken = false, shown = false, flipped = false;
            engine::Vector3 at{};
            float alpha = 0;
            std::string clip;
            float scale = 0;
        };
        std::vector<Seen> seen(c.looks.size());
        skilltest::StagingWatch staging(field());
        double backgroundOn = -1, backgroundOff = -1, ended = -1;
        watch = [&](SkillPlayBG* p) {
            const double now = engine::Time::timeAsDouble();
            NoteClipStart(clipStart, clip);
            if (clipStart >= 0 && backgroundOn < 0 && staging.background->activeSelf())
                backgroundOn = now - clipStart;
            if (clipStart >= 0 && backgroundOff < 0 && !staging.background->activeSelf())
                backgroundOff = now - clipStart;
            if (clipStart >= 0 && ended < 0 && p->isSkillEnd())
                ended = now - clipStart;
            if (backgroundOff >= 0 && staging.background->activeSelf())
                backgroundOff = -1;
            for (size_t k = 0; clipStart >= 0 && k < c.looks.size(); ++k) {
                if (seen[k].taken || now - clipStart < c.looks[k].at)
                    continue;
                seen[k] = {true,
                           part->gameObject()->activeInHierarchy(),
                           sk && sk->skeleton()->flipX,
                           sk ? part->position() : part->position() - play->transform()->position(),
                           sk ? sk->alpha() : -1,
                           sk ? std::string(sk->AnimationName()) : "",
                           part->localScale().x};
            }
        };
        ASSERT_TRUE(UseKept(play,
                            c.enemy ? std::vector<BattleUnitCtr*>{allies[1], allies[2]}
                                    : std::vector<BattleUnitCtr*>{foes[0], foes[1]},
                            false));
        watch = nullptr;
        for (size_t k = 0; k < c.looks.size(); ++k) {
            const Look& l = c.looks[k];
            SCOPED_TRACE(l.at);
            ASSERT_TRUE(seen[k].taken) << "the use ended before";
            EXPECT_EQ(seen[k].shown, l.shown);
            if (l.x != kAny) {
                EXPECT_NEAR(seen[k].at.x, l.x, sk ? 1e-3f : frameMove);
                EXPECT_NEAR(seen[k].at.y, l.y, sk ? 1e-3f : frameMove);
            }
            if (l.alpha != kAny) {
                EXPECT_NEAR(seen[k].alpha, l.alpha, 0.1f);
            }
            if (!l.clip.empty()) {
                EXPECT_EQ(seen[k].clip, l.clip);
                EXPECT_EQ(seen[k].flipped, c.enemy);
            }
            if (l.scale != kAny) {
                EXPECT_NEAR(seen[k].scale, l.scale, 0.1f);  // a frame of the grow
            }
        }
        if (c.backgroundOn >= 0) {
            EXPECT_NEAR(backgroundOn, c.backgroundOn, 1.5 / 60);
        }
        if (c.backgroundOff >= 0) {
            EXPECT_NEAR(backgroundOff, c.backgroundOff, 1.5 / 60);
        }
        if (c.ends >= 0) {
            EXPECT_NEAR(ended, c.ends + 0.4, 1.5 / 60);
        }
        RunSeconds(1.5);
        EXPECT_FALSE(part->gameObject()->activeInHierarchy()) << "left shown after the use";
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    caster->unit.unit_side = UnitSide::PLAYER;
    bundled = false;
}

// 261148's charge follows the caster's bone "Effect", 35 behind and 90 below it, for 2 s from its showing,
// and stays where it was once the 2 s are over; for the enemy side the play object is turned, so the
// bone's place and the offset are turned with it.
TEST_F(StepPlays261Test, TheChargeFollowsTheCastersEffectBoneForTwoSeconds) {
    bundled = true;
    // The bone stands at (20, 60) in the clip, at (80, 10) after it, and at (-50, 0) in "Ready".
    std::string json = R"({"name":"heroine","bones":[{"name":"root"},{"name":"Effect","parent":"root"}],)"
                       R"("animations":[{"name":"Skill_2","duration":1,"bones":{"Effect":{"x":20,"y":60}}},)"
                       R"({"name":"Ready","duration":0.3,"bones":{"Effect":{"x":-50,"y":0}}})";
    for (const char* clip : {"Idle", "Idle_Battle"})
        json += std::string(R"(,{"name":")") + clip + R"(","duration":1,"bones":{"Effect":{"x":80,"y":10}}})";
    json += "]}";
    std::string error;
    auto data = engine::SkeletonData::Parse(json, "heroine", &error);
    ASSERT_TRUE(data) << error;
    for (bool enemy : {false, true}) {
        SCOPED_TRACE(enemy ? "enemy" : "player");
        caster->unit.unit_side = enemy ? UnitSide::NPC : UnitSide::PLAYER;
        caster->skAni->SetSkeletonData(data);
        const float side = enemy ? -1.0f : 1.0f;
        SkillPlayBG* play = MakeKept(261148);
        ASSERT_NE(play, nullptr);
        engine::Transform* charge = play->transform()->Find("Charge");
        ASSERT_NE(charge, nullptr);
        const double looks[] = {0.5, 1.5, 2.6};
        std::vector<engine::Vector3> seen(std::size(looks), engine::Vector3{-9999, -9999, 0});
        double clipStart = -1;
        bool moved = false;
        watch = [&](SkillPlayBG*) {
            const double now = engine::Time::timeAsDouble();
            NoteClipStart(clipStart, "Skill_2");
            if (clipStart < 0)
                return;
            // Past the 2 s the bone moves once more.
            if (!moved && now - clipStart >= 2.3) {
                moved = true;
                caster->skAni->SetAnimation(0, "Ready", false);
            }
            for (size_t k = 0; k < std::size(looks); ++k)
                if (seen[k].x == -9999 && now - clipStart >= looks[k])
                    seen[k] = charge->position() - play->transform()->position();
        };
        ASSERT_TRUE(UseKept(
            play, enemy ? std::vector<BattleUnitCtr*>{allies[1]} : std::vector<BattleUnitCtr*>{foes[0]},
            false));
        watch = nullptr;
        ASSERT_TRUE(moved);
        // The bone's own place and the offset, both turned by the caster's side.
        const engine::Vector3 want[] = {
            {(20 - 35) * side, 60 - 90, 0}, {(80 - 35) * side, 10 - 90, 0}, {(80 - 35) * side, 10 - 90, 0}};
        for (size_t k = 0; k < std::size(looks); ++k) {
            SCOPED_TRACE(looks[k]);
            EXPECT_NEAR(seen[k].x, want[k].x, 1e-3);
            EXPECT_NEAR(seen[k].y, want[k].y, 1e-3);
        }
        RunSeconds(1.5);
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    caster->unit.unit_side = UnitSide::PLAYER;
    bundled = false;
}

// 261145's callback comes before its hits, and the hits take the power the caster has after it.
TEST_F(StepPlays261Test, TheRapidHitsTakeThePowerTheCallbackLeaves) {
    SkillPlayBG* play = MakeKept(261145);
    play->TargetSetting(
        {foes[0]},
        [&] {
            calls.push_back("end");
            EXPECT_TRUE(hits.empty()) << "before any hit";
            caster->unit.attack = 2000;
        },
        nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    engine::Ref<SkillPlayBG> held(play);
    ASSERT_TRUE(RunUntil([&] { return held->isSkillEnd(); }, 20));
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_NEAR(DealtTo("foe0"), 2000 * 1.2f, 0.5f);
}

// The plays that hide their child with the end step, a second before their pool is parked: each
// child's hiding moment after the clip starts, which is the end step's (the use ends with it, or after
// the caster's run back); or, for a play that hides it later, the moments of both; or a while after
// the end step, whatever the use's end cuts short.
TEST_F(StepPlays261Test, EachPlayHidesItsChildWithItsEndStepBeforeItsPoolIsParked) {
    struct Hides {
        int id;
        const char* clip;
        std::vector<BattleUnitCtr*> targets;
        double hidden;        // after the clip starts
        bool pooled = false;  // the first entry of its pool watched, not its first child
        int child = 0;        // the child watched
        double afterEnd = 0;  // how long after the end step it hides
        double ends = -1;     // >= 0: the use's end, before the hide
        // The moments count from the latest of the targets' first hits, not from the clip's start (their
        // delays are drawn).
        bool fromFirstHits = false;
    };
    const Hides cases[] = {
        // The aura with the end step; the blast 0.8 s after it, which comes 0.1 s later for each target.
        {261108, "Skill_2", {foes[0]}, 2.6},
        {261108, "Skill_2", {foes[0]}, 3.4, false, 1, 0.8},
        {261108, "Skill_2", foes, 3.6, false, 1, 0.8},
        // The charge, the muzzle flash, the projectile and its burst, all 0.5 s after the end step.
        {261110, "Skill_1", {foes[0]}, 3.35, false, 0, 0.5},
        {261110, "Skill_1", {foes[0]}, 3.35, false, 1, 0.5},
        {261110, "Skill_1", {foes[0]}, 3.35, false, 2, 0.5},
        {261110, "Skill_1", {foes[0]}, 3.35, false, 3, 0.5},
        {261129, "Skill2", {foes[0]}, 5.3},
        {261111, "Skill_2", allies, 2.7},
        {261117, "Skill", allies, 1.65},
        {261118, "Skill", {foes[0]}, 2.7},
        {261147, "Skill", {foes[0]}, 5.6},
        {261120, "Skill_3", foes, 2.75},
        {261114, "Skill_2", foes, 3.6, true},
        {261133, "Skill_2", foes, 4.95},
        {261142, "Skill_2", allies, 5.05},
        {261141, "Buff", foes, 7.9},
        // The poll that comes as the target's run ends finds it done: the callback 3.8 s in, the end a
        // second and 0.2 s later.
        {261123, "Skill", {foes[0]}, 5.0, true},
        // The blast goes with the end step, before the caster runs back (the use ends after it); so do the
        // effects on the caster and on the target.
        {261148, "Skill_2", foes, 4.2, false, 2},
        {261145, "Skill_2", {foes[0]}, 5.1},
        {261145, "Skill_2", {foes[0]}, 5.1, false, 1},
        // The field effect goes with the cut-in a second after the end step.
        {.id = 261132, .clip = "Skill", .targets = allies, .hidden = 5.2, .ends = 4.2},
        // The carriers go with the end step: a second after the last target's run, which ends 1.6 s after
        // its first hit on the 0.1 s grid of the polls, so the poll at that moment finds it done.
        {.id = 261130,
         .clip = "Skill_2",
         .targets = foes,
         .hidden = 2.6,
         .pooled = true,
         .fromFirstHits = true},
    };
    bundled = true;
    for (const Hides& k : cases) {
        SCOPED_TRACE(k.id);
        SkillPlayBG* play = MakeKept(k.id);
        ASSERT_NE(play, nullptr);
        engine::Ref<engine::GameObject> child;
        if (!k.pooled)
            child = play->transform()->GetChild(k.child)->gameObject();
        hits.clear();
        times.clear();
        double clipStart = -1, hiddenAt = -1, endedAt = -1;
        bool seen = false;
        watch = [&](SkillPlayBG*) {
            const double now = engine::Time::timeAsDouble();
            NoteClipStart(clipStart, k.clip);
            if (k.pooled && !child && !play->effectPool.empty())
                child = play->effectPool[0].get();
            if (clipStart < 0 || !child)
                return;
            if (child->activeInHierarchy())
                seen = true;
            else if (seen && hiddenAt < 0)
                hiddenAt = now - clipStart;
        };
        ASSERT_TRUE(UseKept(play, k.targets, false));
        endedAt = engine::Time::timeAsDouble() - clipStart;
        // Watched on past the end, for a hide that comes after it.
        RunUntil(
            [&] {
                watch(play);
                return false;
            },
            1.5);
        watch = nullptr;
        EXPECT_TRUE(seen);
        double from = 0;
        if (k.fromFirstHits)
            for (BattleUnitCtr* t : k.targets) {
                const std::vector<double> on = TimesOf(t->gameObject()->name());
                ASSERT_FALSE(on.empty()) << t->gameObject()->name();
                from = std::max(from, on.front() - clipStart);
            }
        EXPECT_NEAR(hiddenAt, from + k.hidden, 1.5 / 60);
        if (k.ends >= 0) {
            EXPECT_NEAR(endedAt, from + k.ends, 1.5 / 60);
        } else {
            const double endStep = from + k.hidden - k.afterEnd;
            EXPECT_GE(endedAt, endStep - 1.5 / 60) << "the use ends with the end step or after";
            EXPECT_LT(endedAt, endStep + 0.5) << "the use ends with the end step or after";
        }
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    bundled = false;
}

// 261132's cut-in leaves its caster's attack to the skill's own end; 261142's summon ends it with its
// callback.
TEST_F(StepPlays261Test, TheSupportsEndTheirCastersAttackAsTheirStepsGive) {
    const std::pair<int, bool> cases[] = {{261132, false}, {261142, true}};
    for (const auto& [id, ends] : cases) {
        SCOPED_TRACE(id);
        calls.clear();
        SkillPlayBG* play = MakeKept(id);
        ASSERT_NE(play, nullptr);
        caster->isSkillAttackEnd = false;
        ASSERT_TRUE(UseKept(play, allies, false));
        EXPECT_EQ(calls, std::vector<std::string>{"end"});
        EXPECT_EQ(caster->isSkillAttackEnd, ends);
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
}

// 261130's background comes with the launches, two seconds into the clip, and goes half a second after
// its callback, which waits for every drawn barrage, and half a second before the end step.
TEST_F(StepPlays261Test, TheBarrageBackgroundGoesHalfASecondBeforeTheEnd) {
    bundled = true;
    skilltest::StagingWatch staging(field());
    SkillPlayBG* play = MakeKept(261130);
    ASSERT_NE(play, nullptr);
    calls.clear();
    double clipStart = -1, shown = -1, called = -1, gone = -1;
    watch = [&](SkillPlayBG*) {
        const double now = engine::Time::timeAsDouble();
        NoteClipStart(clipStart, "Skill_2");
        if (shown < 0 && staging.background->activeSelf())
            shown = now;
        if (called < 0 && !calls.empty())
            called = now;
        if (shown >= 0 && gone < 0 && !staging.background->activeSelf())
            gone = now;
    };
    ASSERT_TRUE(UseKept(play, foes, false));
    const double ended = engine::Time::timeAsDouble();
    watch = nullptr;
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    ASSERT_GE(shown, 0);
    ASSERT_GE(called, 0);
    ASSERT_GE(gone, 0) << "gone before the end";
    ASSERT_GE(clipStart, 0);
    EXPECT_NEAR(shown - clipStart, 2.0, 1.5 / 60);
    EXPECT_NEAR(gone - called, 0.5, 1.5 / 60);
    EXPECT_NEAR(ended - gone, 0.5, 1.5 / 60);
    engine::Destroy(play->gameObject());
    RunSeconds(0.1);
}

// The special background's moments and the camera's zooms back out, after the clip starts: 261111 takes
// its background away with its own zoom out, half a second before its end step; 261120 shows it with
// its zoom out before the volleys and takes it away half a second after the attack end; 261126 shows it
// with the charge and takes it away a second after its last volley, half a second before its end step;
// 261142 shows it after the summon's landing and takes it away as the figure fades; 261123 shows it as
// the drones set off and takes it away 0.2 s after the callback that ends its target's run (3.8 s),
// a second before its end step; 261126's lightning net goes with its attack end; the others with their
// end step (the last zoom out in each list).
TEST_F(StepPlays261Test, EachPlaysBackgroundGoesAndItsCameraZoomsOutAtItsMoments) {
    struct Moments {
        int id;
        std::vector<BattleUnitCtr*> targets;
        double backgroundOn, backgroundOff;  // < 0: no background
        std::vector<double> zoomOuts;
        double frames = 1.5;  // how near, in frames (a course of many short waits may run a frame late)
        const char* part = nullptr;  // a part of the play object hidden at `partHidden`, while the use runs
        double partHidden = -1;
    };
    const Moments cases[] = {
        {261111, allies, 0, 2.2, {2.2, 2.7}},
        {261117, allies, 0, 1.65, {1.65}},
        {261120, foes, 0.45, 2.25, {0.45, 2.75}},
        {261118, {foes[0]}, -1, -1, {2.7}},
        {261129, {foes[0]}, -1, -1, {5.3}},
        {261147, {foes[0]}, -1, -1, {5.6}},
        {261126, foes, 1.0, 4.6, {2.0, 5.1}, 1.5, "Lightning", 4.1},
        {261142, allies, 2.05, 4.55, {5.25}},
        {261123, {foes[0]}, 0.8, 4.0, {1.3, 5.0}, 2.5},
        {261133, foes, 0.65, 2.45, {4.95}},
        {261114, foes, -1, -1, {3.6, 3.6}},
        {261141, foes, -1, -1, {7.9}},
        {261145, {foes[0]}, 0, 5.1, {5.1}, 2.5},
        {261132, allies, -1, -1, {4.2}},
    };
    bundled = true;
    skilltest::StagingWatch staging(field());
    for (const Moments& c : cases) {
        SCOPED_TRACE(c.id);
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        double partShown = -1, partGone = -1;
        skilltest::StagingMoments moments(staging, caster, row->clip);
        watch = [&](SkillPlayBG* p) {
            moments.Take();
            if (moments.clipStart < 0)
                return;
            const double now = engine::Time::timeAsDouble() - moments.clipStart;
            if (engine::Transform* part = p && c.part ? p->transform()->Find(c.part) : nullptr) {
                if (part->gameObject()->activeInHierarchy() && partShown < 0)
                    partShown = now;
                if (!part->gameObject()->activeInHierarchy() && partShown >= 0 && partGone < 0)
                    partGone = now;
            }
        };
        SkillPlayBG* kept = nullptr;
        ASSERT_TRUE(UseAsItsRowMakes(c.id, c.targets, c.id == 261120, &kept));
        // Watched on past the end step, which may take the background away in the frame the use ends.
        const double until = engine::Time::timeAsDouble() + 1.5;
        RunUntil(
            [&] {
                watch(nullptr);
                return engine::Time::timeAsDouble() >= until;
            },
            5);
        watch = nullptr;
        const double shownAt = moments.shownAt, goneAt = moments.goneAt;
        const std::vector<double>& zoomOuts = moments.zoomOuts;
        if (c.backgroundOn < 0) {
            EXPECT_LT(shownAt, 0) << "no background";
        } else {
            EXPECT_NEAR(shownAt, c.backgroundOn, c.frames / 60);
            EXPECT_NEAR(goneAt, c.backgroundOff, c.frames / 60);
        }
        ASSERT_EQ(zoomOuts.size(), c.zoomOuts.size());
        for (size_t k = 0; k < zoomOuts.size(); ++k)
            EXPECT_NEAR(zoomOuts[k], c.zoomOuts[k], c.frames / 60) << k;
        if (c.part) {
            EXPECT_GE(partShown, 0) << c.part << " never shown";
            EXPECT_NEAR(partGone, c.partHidden, c.frames / 60) << c.part;
        }
        if (kept)
            engine::Destroy(kept->gameObject());
        RunSeconds(0.1);
    }
    bundled = false;
}

// 261120's three volleys call each target back right after its own hit, before the next target is
// struck, and never call the plain callback; the caster's attack ends 0.1 s after the last volley.
TEST_F(StepPlays261Test, TheVolleysCallEachTargetBackRightAfterItsOwnHit) {
    SkillPlayBG* play = MakeKept(261120);
    ASSERT_NE(play, nullptr);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        hits.clear();
        times.clear();
        std::vector<std::pair<std::string, size_t>> told;  // the target, and the hits recorded by then
        play->TargetSetting({foes[0], foes[2]}, [&](BattleUnitCtr* t) {
            told.emplace_back(t->gameObject()->name(), hits.size());
        });
        int plain = 0;
        play->onSkillEnd = [&] { ++plain; };
        caster->isSkillAttackEnd = false;
        double endedAt = -1;
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (endedAt < 0 && caster->isSkillAttackEnd)
                    endedAt = engine::Time::time();
                return play->isSkillEnd();
            },
            20));
        ASSERT_EQ(hits.size(), 6u);
        ASSERT_EQ(told.size(), 6u);
        for (size_t k = 0; k < told.size(); ++k) {
            EXPECT_EQ(told[k].first, k % 2 == 0 ? "foe0" : "foe2");
            EXPECT_EQ(told[k].second, k + 1);
        }
        EXPECT_EQ(plain, 0);
        ASSERT_FALSE(times.empty());
        EXPECT_NEAR(endedAt - times.back(), 0.1, 0.02);
    }
}

// A shown child stands where its play puts it: set down on the main target of each use (not where the
// template puts it, nor where the last use left it), or left where the template holds it; its particles
// take their order over the caster or the main target as its play layers them; it is hidden again when
// the use ends.
TEST_F(StepPlays261Test, AShownChildStandsAndLayersWhereItsPlayPutsIt) {
    enum Layer { NONE, OVER_CASTER, OVER_TARGET };
    using Place = SkillChildPlace;
    struct Case {
        int id;
        bool onFoes;
        const char* child;
        Place place;             // on the main target or in the play's space at `offset` (the caster on the
        engine::Vector3 offset;  // player's side), or where the template holds it
        Layer layer;
        int order;           // over the caster's or the main target's renderer
        float slack = 0.5f;  // how far across from its place it may stand as it is first seen
    };
    const Case cases[] = {
        {261145, true, "TargetEffect", Place::MAIN_TARGET, {0, 120, 0}, NONE, 0},
        // 300 behind its place, 250 before the target, and already a frame into its slide back.
        {261147, true, "SummonRoot", Place::MAIN_TARGET, {-550, 120, 0}, OVER_TARGET, 4, 40},
        {261111, false, "Aura", Place::LOCAL, {-30, 135, 0}, OVER_CASTER, 5},
        {261118, true, "Flash_1", Place::TEMPLATE, {}, OVER_CASTER, 2},
        {261118, true, "Flash_2", Place::TEMPLATE, {}, OVER_CASTER, -1},
        {261118, true, "Flash_3", Place::TEMPLATE, {}, OVER_CASTER, 3},
        {261129, true, "Flourish", Place::LOCAL, {80, 100, 0}, OVER_CASTER, 2},
        {261117, false, "Aura", Place::TEMPLATE, {}, OVER_CASTER, 3},
        {261120, true, "CasterEffect", Place::TEMPLATE, {}, OVER_CASTER, -1},
        // The plays of 261005 to 261105 layer theirs the same way.
        {261005, false, "FieldEffect", Place::TEMPLATE, {}, OVER_CASTER, 5},
        {261006, true, "CasterEffect", Place::TEMPLATE, {}, OVER_CASTER, 1},
        {261009, false, "FieldEffect", Place::TEMPLATE, {}, OVER_CASTER, 5},
        // From high behind the caster's side: the field's middle moved by (-750, 825).
        {261009, false, "Sweep", Place::ORIGIN, {-750, 825, 0}, OVER_CASTER, 5},
        {261017, false, "CasterEffect", Place::LOCAL, {110, 170, 0}, OVER_CASTER, 3},
        {261090, true, "Beam", Place::TEMPLATE, {}, OVER_CASTER, 2},
    };
    for (BattleUnitCtr* u : {foes[0], foes[1], allies[1], allies[2]})
        Figure(u, {{"Idle", 1, {}}});
    caster->skAni->sortingOrder = 10;
    foes[0]->skAni->sortingOrder = allies[1]->skAni->sortingOrder = 20;
    foes[1]->skAni->sortingOrder = allies[2]->skAni->sortingOrder = 40;
    foes[0]->transform()->SetLocalPosition({300, 0, 0});
    foes[1]->transform()->SetLocalPosition({500, 80, 0});
    allies[1]->transform()->SetLocalPosition({-150, 40, 0});
    allies[2]->transform()->SetLocalPosition({-300, -60, 0});
    bundled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.child);
        SkillPlayBG* play = MakeKept(c.id);
        ASSERT_NE(play, nullptr);
        engine::Transform* found = play->transform()->Find(c.child);
        ASSERT_NE(found, nullptr);
        engine::GameObject* child = found->gameObject();
        const engine::Vector3 templatePlace = child->transform()->localPosition();
        // Particles under it, so its layering shows.
        auto* particles = child->GetComponent<engine::ParticleSystem>();
        if (!particles)
            particles = child->AddComponent<engine::ParticleSystem>();
        const int before = particles->renderer.sortingOrder;
        const std::vector<BattleUnitCtr*> uses = c.onFoes ? std::vector<BattleUnitCtr*>{foes[0], foes[1]}
                                                          : std::vector<BattleUnitCtr*>{allies[1], allies[2]};
        for (BattleUnitCtr* target : uses) {
            SCOPED_TRACE(target->gameObject()->name());
            bool seen = false;
            engine::Vector3 where{}, local{};
            int order = 0, casterOrder = 0;
            watch = [&](SkillPlayBG*) {
                if (!seen && child->activeSelf()) {
                    seen = true;
                    where = child->transform()->position();
                    local = child->transform()->localPosition();
                    order = particles->renderer.sortingOrder;
                    // Where the caster is drawn then (a close-in play draws it over its target).
                    casterOrder = caster->skAni->sortingOrder;
                }
            };
            ASSERT_TRUE(UseKept(play, {target}, false));
            watch = nullptr;
            ASSERT_TRUE(seen) << "never shown";
            if (c.place == Place::MAIN_TARGET) {
                const engine::Vector3 expected = target->transform()->position() + c.offset;
                EXPECT_NEAR(where.x, expected.x, c.slack);
                EXPECT_NEAR(where.y, expected.y, 0.5f);
            } else if (c.place == Place::LOCAL) {
                EXPECT_NEAR(local.x, c.offset.x, 1e-3f);
                EXPECT_NEAR(local.y, c.offset.y, 1e-3f);
            } else if (c.place == Place::ORIGIN) {
                const engine::Vector3 origin =
                    play->transform()->InverseTransformPoint(engine::Vector3::zero);
                EXPECT_NEAR(local.x, origin.x + c.offset.x, 1e-3f);
                EXPECT_NEAR(local.y, origin.y + c.offset.y, 1e-3f);
            } else {
                EXPECT_NEAR(local.x, templatePlace.x, 1e-3f) << "where the template holds it";
                EXPECT_NEAR(local.y, templatePlace.y, 1e-3f) << "where the template holds it";
            }
            const int expectedOrder = c.layer == OVER_CASTER   ? casterOrder + c.order
                                      : c.layer == OVER_TARGET ? target->skAni->sortingOrder + c.order
                                                               : before;
            EXPECT_EQ(order, expectedOrder);
            RunSeconds(1.5);
            EXPECT_FALSE(child->activeSelf()) << "left shown after the use";
        }
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    bundled = false;
}

// The camera zooms, moves and shakes at the moments of its play's clip, the moves toward the caster's
// side and adding to what the camera did before; the end step gives it back.
TEST_F(StepPlays261Test, TheCameraZoomsMovesAndShakesAtItsPlaysMoments) {
    constexpr float kAny = -1;
    constexpr float kAnyX = -9999;
    struct Moment {
        double at;        // after the clip starts
        float size;       // the camera's; kAny: not looked at
        float dx;         // how far it has moved since the clip started (kAny: not looked at)
        float x = kAnyX;  // where it stands
        float y = kAnyX;
    };
    struct Case {
        int id;
        std::vector<Moment> moments;
        double shakeFrom, shakeTo;  // the camera trembles up and down only then (from < 0: not looked at)
    };
    const Case cases[] = {
        {261145, {{1.55, 0.75f, 80}, {2.15, 1, 280}}, -1, 0},
        {261147, {{0.95, kAny, 0}, {3.4, kAny, 300}}, 1.3, 3.3},
        // Clear of the slashes' sideways trembles.
        {261118, {{1.15, kAny, 150}, {1.25, kAny, 150}}, -1, 0},
        {261129, {{0.55, kAny, 200}, {0.8, kAny, 200}, {1.2, kAny, 200}}, -1, 0},
        {261090, {{3.0, 0.95f, kAny}}, 2.0, 2.5},
        // Out as the drones set off, home as they turn, in and ahead as they fire.
        {261123,
         {{1.25, 1.1f, kAny}, {1.76, 1, kAny, 0, 0}, {2.15, 0.95f, kAny}, {3.95, kAny, kAny, 100}},
         1.8,
         3.7},
        // The cut-in onto the middle of the field as the clip starts.
        {261132, {{0.52, 0.85f, kAny}}, -1, 0},
        // The one-shot supports make no zoom with their clip; 261119 looked behind its caster before its
        // ready phase, to the zoom's bound.
        {261014, {{0.5, kAny, 0}}, -1, 0},
        {261092, {{0.5, kAny, 0}}, -1, 0},
        {261122, {{0.5, kAny, 0}}, -1, 0},
        {261119, {{0, kAny, kAny, -130}, {0.5, kAny, 0}}, -1, 0},
        // As the ready phase left it until the figure appears at the field's middle, then onto it.
        {261142, {{1.25, 0.9f, 0}, {1.7, 0.95f, kAny}}, -1, 0},
        // In and back behind the caster with the clip.
        {261111, {{0.6, 0.8f, -180}}, -1, 0},
        // In and ahead as the blast shows; the figure's landing trembles the field.
        {261133, {{0.6, kAny, 0}, {1.2, 1, 250}}, 1.35, 1.8},
        // Onto the middle as the allies are blessed, closer before the blasts.
        {261141, {{0.65, 0.85f, kAny}, {4.65, 0.95f, kAny}}, -1, 0},
        // Onto the caster with the charge, out and ahead as the figure drops.
        {261148, {{0.35, 0.8f, kAny}, {2.15, 1.05f, kAny}}, -1, 0},
    };
    skilltest::StagingWatch staging(field());
    engine::Camera* camera = staging.camera;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const SkillPlayRow* row = skill_plays::RowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        skilltest::CameraFrames frames(camera, caster, row->clip);
        watch = [&](SkillPlayBG*) { frames.Take(); };
        SkillPlayBG* play = nullptr;
        if (row->kind == SkillPlayKind::ONE_SHOT) {
            ASSERT_TRUE(UseOnce(c.id, {allies[0]}, false));
        } else {
            play = MakeKept(c.id);
            ASSERT_NE(play, nullptr);
            ASSERT_TRUE(UseKept(play, {foes[0]}, false));
        }
        watch = nullptr;
        RunSeconds(1.5);
        for (const Moment& m : c.moments) {
            SCOPED_TRACE(m.at);
            const skilltest::CameraFrames::Frame* f = frames.At(m.at);
            ASSERT_NE(f, nullptr) << "the use ended before";
            if (m.size != kAny) {
                EXPECT_NEAR(f->size, m.size, 1e-2f);
            }
            if (m.dx != kAny) {
                EXPECT_NEAR(f->p.x - frames.x0, m.dx, 0.5f);
            }
            if (m.x != kAnyX) {
                EXPECT_NEAR(f->p.x, m.x, 0.5f);
            }
            if (m.y != kAnyX) {
                EXPECT_NEAR(f->p.y, m.y, 0.5f);
            }
        }
        if (c.shakeFrom >= 0) {
            EXPECT_EQ(frames.TurnsIn(0, c.shakeFrom - 0.5 / 60), 0);
            EXPECT_GT(frames.TurnsIn(c.shakeFrom + 1e-9, c.shakeTo - 1e-9), 0);
        }
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3f) << "the end step gives the camera back";
        EXPECT_NEAR(camera->transform()->localPosition().x, 0, 0.5f) << "the end step gives the camera back";
        if (play)
            engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
}

// 261110's first zoom goes onto the caster's local place taken as a point of its play, which stands under
// the caster: away from the caster's own place in the world once the caster stands off its parent's origin.
TEST_F(StepPlays261Test, TheChargeZoomTakesTheCastersPlaceThroughThePlay) {
    skilltest::StagingWatch staging(field());
    const SkillPlayRow* row = skill_plays::RowOf("SP_261110");
    ASSERT_NE(row, nullptr);
    const engine::Vector3 home = caster->transform()->localPosition();
    caster->transform()->SetLocalPosition({-100, 30, 0});
    skilltest::CameraFrames frames(staging.camera, caster, row->clip);
    engine::Vector3 through{}, world{};
    watch = [&](SkillPlayBG* play) {
        const bool started = frames.started();
        frames.Take();
        if (started || !frames.started())
            return;
        through = play->transform()->TransformPoint(caster->transform()->localPosition()) * 0.6f;
        world = caster->transform()->position() * 0.6f;
    };
    SkillPlayBG* play = MakeKept(261110);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(UseKept(play, {foes[0]}, false));
    watch = nullptr;
    RunSeconds(1.5);
    ASSERT_GT(std::abs(through.x - world.x), 20)
        << "the caster's local place must differ from its world place";
    const skilltest::CameraFrames::Frame* f = frames.At(0.6);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->p.x, through.x, 0.5f);
    engine::Destroy(play->gameObject());
    caster->transform()->SetLocalPosition(home);
    RunSeconds(0.1);
}

// 261132's allies but the caster play their reaction once, 1.2 s into the clip, and then loop what they
// played before; an ally without the reaction keeps its clip.
TEST_F(StepPlays261Test, TheCutInsAlliesReactAndGoBackToTheirClip) {
    bundled = true;
    Figure(allies[1], {{"Idle_Battle", 1, {}}, {"2_Touch_Rub", 0.8f, {}}});
    Figure(allies[2], {{"Idle_Battle", 1, {}}});
    for (BattleUnitCtr* ally : {allies[1], allies[2]})
        ally->skAni->SetAnimation(0, "Idle_Battle", true);
    const auto playing = [](BattleUnitCtr* u) {
        const engine::TrackEntry* e =
            u->skAni && u->skAni->state() ? u->skAni->state()->GetCurrent(0) : nullptr;
        return e && e->animation() ? e->animation()->name : std::string();
    };
    SkillPlayBG* play = MakeKept(261132);
    ASSERT_NE(play, nullptr);
    double clipStart = -1, reacted = -1, back = -1;
    std::set<std::string> others, casters;
    watch = [&](SkillPlayBG*) {
        if (clipStart < 0 && playing(caster) == "Skill")
            clipStart = engine::Time::timeAsDouble();
        const std::string now = playing(allies[1]);
        if (reacted < 0 && now == "2_Touch_Rub")
            reacted = engine::Time::timeAsDouble();
        if (reacted >= 0 && back < 0 && now == "Idle_Battle")
            back = engine::Time::timeAsDouble();
        others.insert(playing(allies[2]));
        casters.insert(playing(caster));
    };
    ASSERT_TRUE(UseKept(play, allies, false));
    watch = nullptr;
    ASSERT_GE(clipStart, 0);
    ASSERT_GE(reacted, 0) << "never reacted";
    EXPECT_NEAR(reacted - clipStart, 1.2, 1.5 / 60);
    ASSERT_GE(back, 0) << "never went back";
    EXPECT_NEAR(back - reacted, 0.8, 1.5 / 60) << "once, then its own clip again";
    EXPECT_EQ(others, std::set<std::string>{"Idle_Battle"});
    EXPECT_FALSE(casters.count("2_Touch_Rub")) << "the caster never reacts";
    engine::Destroy(play->gameObject());
    RunSeconds(0.1);
    bundled = false;
}

// 261132's cut-in: hidden until the clip starts; then the field effect stands on the caster's side, the
// flash shows, its texture fades in and the two images swing in upright; the impact's callback is as on
// an empty object; a second after the use ends the cut-in is as it was made, ready for the next use.
TEST_F(StepPlays261Test, TheCutInShowsWhileTheClipPlaysAndIsResetAfterTheUse) {
    bundled = true;
    for (UnitSide side : {UnitSide::PLAYER, UnitSide::NPC}) {
        SCOPED_TRACE(side == UnitSide::NPC ? "for an enemy" : "for a player");
        caster->unit.unit_side = side;
        SkillPlayBG* play = MakeKept(261132);
        ASSERT_NE(play, nullptr);
        engine::Transform* own = play->transform();
        engine::GameObject* field = own->Find("FieldEffect")->gameObject();
        auto* flash = own->Find("FlashPanel")->gameObject()->GetComponent<engine::UIRect>();
        auto* texture = own->Find("FlashPanel/FlashTexture")->gameObject()->GetComponent<engine::UIRect>();
        engine::GameObject* frame = own->Find("FramePanel")->gameObject();
        auto* frameAlpha = frame->GetComponent<engine::UIRect>();
        engine::Transform* left = own->Find("FramePanel/LeftImage");
        engine::Transform* right = own->Find("FramePanel/RightImage");
        ASSERT_TRUE(flash && texture && frameAlpha && left && right);
        const auto expectReset = [&] {
            EXPECT_FALSE(field->activeSelf());
            EXPECT_FALSE(frame->activeSelf());
            EXPECT_NEAR(flash->alpha(), 0, 1e-3f);
            EXPECT_NEAR(texture->alpha(), 0, 1e-3f);
            EXPECT_NEAR(std::remainder(left->localEulerAngles().z - 65, 360.0f), 0, 1e-3f);
            EXPECT_NEAR(std::remainder(right->localEulerAngles().z + 65, 360.0f), 0, 1e-3f);
        };
        {
            SCOPED_TRACE("as made");
            expectReset();
        }
        const float s = side == UnitSide::PLAYER ? 1.0f : -1.0f;
        double clipStart = -1;
        bool shownBefore = false, sampled = false;
        float fieldX = 0, textureAlpha = 0, flashAlpha = 0, leftZ = 1, rightZ = 1;
        watch = [&](SkillPlayBG*) {
            engine::SkeletonAnimation* sk = caster->skAni;
            engine::TrackEntry* e = sk && sk->state() ? sk->state()->GetCurrent(0) : nullptr;
            const double now = engine::Time::timeAsDouble();
            if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill")
                clipStart = now;
            if (clipStart < 0)
                shownBefore = shownBefore || frame->activeSelf() || field->activeSelf();
            if (clipStart >= 0 && !sampled && now - clipStart >= 0.6) {
                sampled = true;
                fieldX = field->activeSelf() ? field->transform()->position().x : 99;
                textureAlpha = frame->activeSelf() ? texture->alpha() : -1;
                flashAlpha = flash->alpha();
                leftZ = left->localEulerAngles().z;
                rightZ = right->localEulerAngles().z;
            }
        };
        calls.clear();
        ASSERT_TRUE(UseKept(play, allies, false));
        watch = nullptr;
        EXPECT_FALSE(shownBefore) << "shown before the clip";
        ASSERT_TRUE(sampled);
        EXPECT_NEAR(fieldX, -s, 1e-3f) << "on the caster's side of the field";
        EXPECT_NEAR(textureAlpha, 1, 1e-3f);
        EXPECT_NEAR(flashAlpha, 1, 1e-3f);
        EXPECT_NEAR(std::remainder(leftZ, 360.0f), 0, 0.5f);
        EXPECT_NEAR(std::remainder(rightZ, 360.0f), 0, 0.5f);
        EXPECT_EQ(calls, std::vector<std::string>{"end"});
        RunSeconds(1.2);
        {
            SCOPED_TRACE("a second after the use");
            expectReset();
        }
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    caster->unit.unit_side = UnitSide::PLAYER;
    bundled = false;
}

// 261108 with its follow-up: the logic clears the flag in its callback, and the use ends where the blow
// left the caster without ending its attack (the follow-up does); left set, the attack ends and the
// caster returns.
TEST_F(StepPlays261Test, TheHeavyBlowKeepsItsStrikePlaceForAFollowUp) {
    for (bool followUp : {true, false}) {
        SCOPED_TRACE(followUp);
        auto* play = dynamic_cast<family261_steps::SP_261108*>(MakeKept(261108));
        ASSERT_NE(play, nullptr);
        caster->isSkillAttackEnd = false;
        play->TargetSetting(
            {foes[0]},
            [&] {
                if (followUp)
                    play->isSkillFinish = false;
            },
            nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        engine::Ref<SkillPlayBG> held(play);
        ASSERT_TRUE(RunUntil([&] { return held->isSkillEnd(); }, 20));
        RunSeconds(1);
        EXPECT_EQ(caster->isSkillAttackEnd, !followUp);
        EXPECT_EQ(caster->transform()->localPosition() == skillunit::OriginLocalPosition(caster), !followUp);
        caster->transform()->SetLocalPosition(skillunit::OriginLocalPosition(caster));
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
}

// 261108 through its logic: a stun that lands on a silenced target chains the caster's 261106, and the
// use then ends where the blow left the caster without ending its attack (the follow-up does); without
// the chain the play ends the attack and takes the caster back.
TEST_F(StepPlays261Test, TheStunThatChainsKeepsTheBlowsPlace) {
    for (bool silenced : {true, false}) {
        SCOPED_TRACE(silenced);
        r_skill* skill = Skill(261108, 120, 50);
        const_cast<r_skill_level*>(skill->levels.front().get())->buff1_rate = 100;
        // An enemy resists a stun now and then: the use is made again until it lands.
        bool armed = false;
        for (int attempt = 0; attempt < 8; ++attempt) {
            foes[0]->AllActiveBuffDelete();
            RunSeconds(0.1);
            foes[0]->buffList.clear();
            if (silenced)
                Mark(foes[0], BuffDefine::SILENCE, BuffType::DEBUFF);
            auto* logic = dynamic_cast<TableSkillInfo*>(caster->gameObject()->AddComponent("A_261108Skill"));
            ASSERT_NE(logic, nullptr);
            logic->Init(caster, skill, skill->levels, 1, false);
            ASSERT_NE(dynamic_cast<SkillFollowUpHold*>(logic->KeptPlay()), nullptr);
            caster->isSkillAttackEnd = false;
            ASSERT_TRUE(Use(logic, {foes[0]}, 20));
            RunSeconds(1);
            armed = static_cast<bool>(logic->OnSkillAfter);
            const bool home = caster->transform()->localPosition() == skillunit::OriginLocalPosition(caster);
            const bool ended = caster->isSkillAttackEnd;
            caster->transform()->SetLocalPosition(skillunit::OriginLocalPosition(caster));
            engine::Destroy(logic->goSkillPrefab.get());
            engine::Destroy(logic);
            RunSeconds(0.1);
            if (silenced && !armed)
                continue;
            EXPECT_EQ(ended, !armed) << "the follow-up ends the attack";
            EXPECT_EQ(home, !armed) << "the follow-up starts where the blow left the caster";
            break;
        }
        EXPECT_EQ(armed, silenced);
    }
}

// 261110's projectile runs 1500 units: a main target beyond it is missed, takes nothing and the miss is
// reported; the callback and the end still come.
TEST_F(StepPlays261Test, TheProjectileThatMissesStillEndsTheUse) {
    engine::ComponentRegistry::Global().Register<family261_steps::SP_261110>("SP_261110");
    std::vector<std::string> reported;
    BattleWatch* watch = CurrentBattleWatch();
    if (watch)
        watch->damage = [&](const BattleUnitCtr& u, float amount, BattleWatch::Hit hit, float) {
            reported.push_back(u.gameObject()->name() + " " + hit + " " +
                               std::to_string(static_cast<int>(amount)));
        };
    const engine::Vector3 far = skillunit::TransformOf(caster)->position() + engine::Vector3{2000, 0, 0};
    foes[0]->transform()->SetPosition(far);
    const float hp = foes[0]->unit.hp;
    SkillPlayBG* play = MakeKept(261110);
    caster->isSkillAttackEnd = false;
    ASSERT_TRUE(UseKept(play, {foes[0]}, false));
    EXPECT_FLOAT_EQ(foes[0]->unit.hp, hp);
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_TRUE(caster->isSkillAttackEnd);
    if (watch) {
        EXPECT_EQ(reported, std::vector<std::string>{"foe0 miss 0"});
    }
}

// 261108 strikes its targets one after another, 0.1 s apart from 1.2 s into the clip, each with the
// whole power; the callback and the attack end 0.1 s after the last blow, the background goes 0.8 s
// after them and the end step 0.5 s after that.
TEST_F(StepPlays261Test, TheHeavyBlowsFallOnTheTargetsInTurn) {
    struct Case {
        size_t targets;
        double called;  // after the clip starts
        double ended;
    };
    const Case cases[] = {{1, 1.3, 2.6}, {2, 1.4, 2.7}, {3, 1.5, 2.8}};
    skilltest::StagingWatch staging(field());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targets);
        hits.clear();
        times.clear();
        const std::vector<BattleUnitCtr*> targets(foes.begin(), foes.begin() + static_cast<long>(c.targets));
        auto* play = dynamic_cast<family261_steps::SP_261108*>(MakeKept(261108));
        ASSERT_NE(play, nullptr);
        double clipStart = -1, calledAt = -1, backgroundOff = -1;
        bool endedAtCall = false;
        caster->isSkillAttackEnd = false;
        play->TargetSetting(
            targets,
            [&] {
                calledAt = engine::Time::timeAsDouble();
                endedAtCall = caster->isSkillAttackEnd;
            },
            nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        const float power = play->attack;
        engine::Ref<SkillPlayBG> held(play);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                NoteClipStart(clipStart, "Skill_2");
                if (clipStart >= 0 && backgroundOff < 0 && !staging.background->activeSelf())
                    backgroundOff = now - clipStart;
                return held->isSkillEnd();
            },
            20));
        const double endedAt = engine::Time::timeAsDouble() - clipStart;
        ASSERT_EQ(hits.size(), c.targets);
        for (size_t i = 0; i < c.targets; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(hits[i].first, targets[i]->gameObject()->name()) << "in the list's order";
            EXPECT_NEAR(hits[i].second, power, 0.5f) << "the whole power to each";
            EXPECT_NEAR(times[i] - clipStart, 1.2 + 0.1 * static_cast<double>(i), 1.5 / 60);
        }
        EXPECT_NEAR(calledAt - clipStart, c.called, 1.5 / 60);
        EXPECT_FALSE(endedAtCall) << "the attack ends after the callback";
        EXPECT_NEAR(backgroundOff, c.called + 0.8, 1.5 / 60);
        EXPECT_TRUE(caster->isSkillAttackEnd);
        EXPECT_GE(endedAt, c.ended - 1.5 / 60) << "the end step, then the run back";
        EXPECT_LT(endedAt, c.ended + 0.5);
        RunSeconds(1.5);
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
}

// 261110's projectile sets off beside the caster 1.25 s into the clip and runs on to 1500 in 0.5 s; the
// main target is struck, once, in the frame the projectile passes it, and the burst shows there. The
// projectile runs on to the end of its way.
TEST_F(StepPlays261Test, TheProjectileStrikesAsItPassesTheMainTarget) {
    constexpr double kFrame = 1.0 / 60;
    bundled = true;
    for (float x : {420.0f, 1230.0f}) {
        SCOPED_TRACE(x);
        hits.clear();
        times.clear();
        calls.clear();
        SkillPlayBG* play = MakeKept(261110);
        ASSERT_NE(play, nullptr);
        engine::Transform* shot = play->transform()->GetChild(2);
        engine::Transform* burst = play->transform()->GetChild(3);
        const engine::Vector3 home = foes[0]->transform()->position();
        double clipStart = -1, burstAt = -1;
        float burstX = 0, shotEndX = 0;
        watch = [&](SkillPlayBG*) {
            const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
            const double now = engine::Time::timeAsDouble();
            if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill_1") {
                clipStart = now;
                // At x in the play's space, which the caster's approach has taken along.
                foes[0]->transform()->SetPosition(play->transform()->TransformPoint({x, 0, 0}));
            }
            if (clipStart < 0)
                return;
            if (burstAt < 0 && burst->gameObject()->activeInHierarchy()) {
                burstAt = now - clipStart;
                burstX = play->transform()->InverseTransformPoint(burst->position()).x;
            }
            if (shot->gameObject()->activeInHierarchy())
                shotEndX = shot->localPosition().x;
        };
        ASSERT_TRUE(UseKept(play, {foes[0]}, false));
        watch = nullptr;
        const double passes = 1.25 + 0.5 * (x - 150) / 1350;
        ASSERT_EQ(times.size(), 1u) << "struck once";
        EXPECT_NEAR(times[0] - clipStart, passes, 1.5 * kFrame);
        EXPECT_NEAR(burstAt, passes, 1.5 * kFrame);
        EXPECT_GE(burstX, x) << "where the projectile has passed the target";
        EXPECT_LT(burstX, x + 1350 * 2 * kFrame / 0.5);
        EXPECT_NEAR(shotEndX, 1500, 0.5f) << "it runs on to its way's end";
        EXPECT_EQ(calls, std::vector<std::string>{"end"});
        RunSeconds(1.5);
        foes[0]->transform()->SetPosition(home);
        engine::Destroy(play->gameObject());
        RunSeconds(0.1);
    }
    bundled = false;
}

// What an end step leaves shown for a while (261108's blast) is put away at once as the next use begins,
// and that use's own end step keeps it again; the earlier use's clock puts nothing away.
TEST_F(StepPlays261Test, WhatTheEndStepLeftShownGoesAsTheNextUseBegins) {
    bundled = true;
    SkillPlayBG* play = MakeKept(261108);
    ASSERT_NE(play, nullptr);
    engine::GameObject* blast = play->transform()->GetChild(1)->gameObject();
    ASSERT_TRUE(UseKept(play, {foes[0]}, false));
    EXPECT_TRUE(blast->activeSelf()) << "kept past the end step";
    play->TargetSetting({foes[0]}, Plain(), nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    RunSeconds(1.0 / 60);
    EXPECT_FALSE(blast->activeSelf()) << "put away as the next use begins";
    engine::Ref<SkillPlayBG> held(play);
    ASSERT_TRUE(RunUntil([&] { return held->isSkillEnd(); }, 20));
    EXPECT_TRUE(blast->activeSelf()) << "shown again, and kept past this use's end step";
    RunSeconds(1);
    EXPECT_FALSE(blast->activeSelf());
    engine::Destroy(play->gameObject());
    RunSeconds(0.1);
    bundled = false;
}

// 261126 made through its own Init form pierces that share of each target's defence; through the
// framework's Init it pierces none.
TEST_F(StepPlays261Test, TheLightningNetPiercesTheShareItsInitGives) {
    engine::ComponentRegistry::Global().Register<family261_steps::SP_261126>("SP_261126");
    std::vector<float> lost;
    for (float pierce : {-1.0f, 0.0f, 1.0f}) {
        SCOPED_TRACE(pierce);
        foes[0]->unit.defence = 2000;
        foes[0]->unit.hp = foes[0]->unit.max_hp;
        engine::GameObject* go = engine::GameObject::Create("PF_BS_Skill_261126", caster->transform());
        auto* play = dynamic_cast<family261_steps::SP_261126*>(go->AddComponent("SP_261126"));
        ASSERT_NE(play, nullptr);
        if (pierce < 0)
            play->Init(caster, {foes[0]}, nullptr, Level(), false, SkillPlayBG::Action{}, 0);
        else
            play->Init(caster, {foes[0]}, nullptr, Level(), false, pierce);
        engine::Ref<engine::GameObject> held(go);
        ASSERT_TRUE(RunUntil([&] { return !held || held->destroyPending(); }, 20));
        lost.push_back(foes[0]->unit.max_hp - foes[0]->unit.hp);
        RunSeconds(0.5);
    }
    EXPECT_GT(lost[0], 0);
    EXPECT_NEAR(lost[1], lost[0], lost[0] * 0.25f) << "the framework's Init pierces as a share of 0";
    EXPECT_GT(lost[2], lost[0] * 1.5f) << "the whole defence pierced";
}

// The heroines' normal attacks: hits on each target as the clip's events and the play's own course
// give them, the end-of-hits callbacks once, and the use's end.
TEST_F(StepPlays261Test, TheHeroinesNormalAttacksHitAndEndOnce) {
    struct Case {
        int id;
        int events;  // hit events of the caster's attack clip
        size_t targets;
        int foe0Hits, foe1Hits;
        int ends;  // plain end-of-hits callbacks
    };
    const Case cases[] = {
        {261097, 1, 2, 1, 1, 1},
        {261100, 1, 2, 1, 1, 1},
        {261131, 1, 2, 1, 1, 1},
        {261140, 1, 1, 1, 0, 1},
        {261146, 1, 2, 1, 1, 1},
        // Seven shares: one event strikes once and the hits never end.
        {261128, 1, 1, 1, 0, 0},
        // One timed hit of the whole power, whatever the clip's count.
        {261082, 2, 2, 1, 1, 1},
        // Only the main target is struck; the callbacks still come.
        {261079, 1, 2, 1, 0, 1},
        {261103, 1, 2, 1, 0, 1},
        // Two shots at each event, and the use ends once after the last event.
        {261143, 2, 1, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BattleUnitCtr* hero = Unit("hero", UnitSide::PLAYER, {.position = 4, .attack = 1000});
        std::vector<std::pair<std::string, float>> events = {{"Attack1", 0.2f}, {"Smoke", 0.3f}};
        if (c.events == 2)
            events.push_back({"Attack2", 0.5f});
        Figure(hero, {{"Attack", 1.2f, events}, {"Idle", 1, {}}});
        hero->attackEventCount = c.events;
        for (BattleUnitCtr* f : foes)
            f->ResetDamageProp();
        calls.clear();
        auto* play =
            dynamic_cast<SP_NormalAttack*>(hero->gameObject()->AddComponent("SP_" + std::to_string(c.id)));
        ASSERT_NE(play, nullptr);
        play->Init(hero, nullptr, Level(), 0);
        const std::vector<BattleUnitCtr*> targets(foes.begin(), foes.begin() + static_cast<long>(c.targets));
        int playEnds = 0;
        play->TargetSetting(targets, Plain(), nullptr, nullptr, [&] { ++playEnds; });
        play->InvokeAction(0, 0, 0, false);
        engine::Ref<SkillPlayBG> held(play);
        ASSERT_TRUE(RunUntil([&] { return held->isSkillEnd(); }, 20));
        RunSeconds(3);
        EXPECT_EQ(foes[0]->SkillDamageProp.comboCount, c.foe0Hits);
        EXPECT_EQ(foes[1]->SkillDamageProp.comboCount, c.foe1Hits);
        EXPECT_EQ(static_cast<int>(calls.size()), c.ends);
        EXPECT_EQ(playEnds, 1);
        EXPECT_EQ(hero->transform()->localPosition(), skillunit::OriginLocalPosition(hero));
        engine::Destroy(hero->gameObject());
        RunSeconds(0.1);
    }
}

// The generic normal attack and each heroine's own beside it, on one caster, one attack clip (one hit
// event at 0.2 s) and two targets, every callback set: what each target takes (shares of the power) and
// when, the callbacks in order with the caster's attack end among them, the hit sound, the use's end,
// and the caster, camera and pool as they were once it is over.
TEST_F(StepPlays261Test, EachHeroinesNormalAttackStrikesCallsBackAndEndsBesideTheGenericOne) {
    using family261_steps::HeroineAttack;
    struct Case {
        const char* play;
        float foe0Share, foe1Share;  // of the power, over the use
        std::vector<double> foe0At;  // the main target's hits, from the use's start
        std::vector<std::string> calls;
        const char* sound;  // the hit's
        double soundAt;
        double endAt;  // the caster is back (a dash run back in 0.4 s) and the logic goes on
    };
    const std::vector<std::string> generic = {"extra1",    "hit:foe0", "hit:foe1", "end",
                                              "attackEnd", "value",    "playEnd"};
    const Case cases[] = {
        {"SP_NormalAttack", 1, 1, {0.2}, generic, "922054", 0.3, 1.7},
        {"SP_261100", 1, 1, {0.2}, generic, "922052", 0.3, 1.7},
        {"SP_261131", 1, 1, {0.2}, generic, "922054", 0.3, 1.7},
        {"SP_261140", 1, 1, {0.2}, generic, "922054", 0.3, 1.7},
        {"SP_261146", 1, 1, {0.2}, generic, "922053", 0.3, 1.7},
        // Seven shares: the one event strikes a seventh and never ends the hits.
        {"SP_261128", 1.0f / 7, 1.0f / 7, {0.2}, {"extra1", "playEnd"}, "922054", 0.3, 1.7},
        // The bursts show at the event and strike 0.1 s later; nothing reported back.
        {"SP_261097",
         1,
         1,
         {0.3},
         {"extra1", "hit:foe0", "hit:foe1", "end", "attackEnd", "playEnd"},
         "922053",
         0.3,
         1.7},
        // The dash, then the one timed hit.
        {"SP_261082", 1, 1, {1.2}, generic, "922053", 1.3, 2.1},
        // The throw and the shot strike the main target alone; the lost hp is reported before the attack
        // ends.
        {"SP_261079",
         1,
         0,
         {1.7},
         {"extra1", "hit:foe0", "hit:foe1", "end", "value", "attackEnd", "playEnd"},
         "922083",
         1.8,
         2.75},
        {"SP_261103",
         1,
         0,
         {0.95},
         {"extra1", "hit:foe0", "hit:foe1", "end", "attackEnd", "playEnd"},
         "922052",
         1.05,
         3.05},
        // Two half shots 0.2 s and 0.3 s after the event, the callbacks 0.4 s after it.
        {"SP_261143",
         1,
         0,
         {0.4, 0.5},
         {"extra1", "extra1", "hit:foe0", "hit:foe1", "end", "attackEnd", "playEnd"},
         "922052",
         0.7,
         2.7},
    };
    // Each play records its hits instead of dealing them; the plays come back as they were after the test.
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<Recording<SP_NormalAttack>>("SP_NormalAttack");
    for (const char* name : {"SP_261100", "SP_261128", "SP_261131", "SP_261140"})
        registry.Register<Recording<HeroineAttack>>(name);
    registry.Register<Recording<family261_steps::SP_261146>>("SP_261146");
    registry.Register<Recording<family261_steps::SP_261097>>("SP_261097");
    registry.Register<Recording<family261_steps::SP_261082>>("SP_261082");
    registry.Register<Recording<family261_steps::SP_261079>>("SP_261079");
    registry.Register<Recording<family261_steps::SP_261103>>("SP_261103");
    registry.Register<Recording<family261_steps::SP_261143>>("SP_261143");
    struct Restore {
        ~Restore() {
            engine::ComponentRegistry::Global().Register<SP_NormalAttack>("SP_NormalAttack");
            family261_steps::Register();
        }
    } restore;
    skilltest::SkillBundleTemplates bundle;
    for (const char* clip : {"922052", "922053", "922054", "922083"})
        engine::ClipLengths::Ins().Set(std::string("Sound/") + clip, 0.2);
    SoundManager::Instance()->InitSoundManager();
    constexpr double kFrame = 0.02;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        BattleUnitCtr* hero = Unit("hero", UnitSide::PLAYER, {.position = 4, .attack = 1000});
        Figure(hero, {{"Attack", 1.2f, {{"Attack1", 0.2f}, {"Smoke", 0.3f}}}, {"Idle", 1, {}}});
        hero->attackEventCount = 1;
        const engine::Vector3 home = hero->transform()->localPosition();
        const bool cameraAtRest = skillscene::CameraAtRest();
        auto* play = dynamic_cast<SP_NormalAttack*>(hero->gameObject()->AddComponent(c.play));
        ASSERT_NE(play, nullptr);
        play->Init(hero, nullptr, Level(), 0);
        play->TargetSetting({foes[0], foes[1]}, Plain(), nullptr, nullptr, nullptr);
        play->onTargetHit = PerTarget();
        play->onHit = [&] { calls.push_back("extra1"); };
        play->onDamageDealt = [&](float) { calls.push_back("value"); };
        play->onPlayEnd = [&] { calls.push_back("playEnd"); };
        calls.clear();
        hits.clear();
        times.clear();
        hero->isSkillAttackEnd = false;
        engine::AudioPlayLog::Ins().Clear();
        const double start = engine::Time::time();
        const float power = hero->AllBuffStatApply().attack * 1.2f;
        play->InvokeAction(0, 0, 0, false);
        engine::Ref<SkillPlayBG> held(play);
        double endAt = -1;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (hero->isSkillAttackEnd &&
                    std::find(calls.begin(), calls.end(), "attackEnd") == calls.end())
                    calls.push_back("attackEnd");
                if (endAt < 0 && held->isSkillEnd())
                    endAt = engine::Time::time() - start;
                return endAt >= 0 && std::find(calls.begin(), calls.end(), "playEnd") != calls.end();
            },
            20));
        RunSeconds(1.5);

        std::map<std::string, float> taken;
        std::vector<double> foe0At;
        for (size_t i = 0; i < hits.size(); ++i) {
            taken[hits[i].first] += hits[i].second / power;
            if (hits[i].first == "foe0")
                foe0At.push_back(times[i] - start);
        }
        EXPECT_NEAR(taken["foe0"], c.foe0Share, 1e-3f);
        EXPECT_NEAR(taken["foe1"], c.foe1Share, 1e-3f);
        ASSERT_EQ(foe0At.size(), c.foe0At.size());
        for (size_t i = 0; i < foe0At.size(); ++i)
            EXPECT_NEAR(foe0At[i], c.foe0At[i], kFrame) << "hit " << i;
        EXPECT_EQ(calls, c.calls);
        std::vector<double> soundsAt;
        for (const auto& e : engine::AudioPlayLog::Ins().entries())
            if (e.clip == "922052" || e.clip == "922053" || e.clip == "922054" || e.clip == "922083") {
                EXPECT_EQ(e.clip, c.sound);
                soundsAt.push_back(e.time - start);
            }
        ASSERT_EQ(soundsAt.size(), 1u);
        EXPECT_NEAR(soundsAt[0], c.soundAt, kFrame);
        EXPECT_NEAR(endAt, c.endAt, kFrame);
        EXPECT_EQ(hero->transform()->localPosition(), home);
        EXPECT_EQ(skillscene::CameraAtRest(), cameraAtRest);
        for (const auto& fx : play->effectPool)
            EXPECT_FALSE(fx && fx->activeSelf()) << "parked";
        engine::Destroy(hero->gameObject());
        RunSeconds(0.1);
    }
}

// A heroine's attack deals its whole power once per use, however many hit events its clip holds: 261097's
// events each deal their share, 261082's one timed hit the whole; the end-of-hits callbacks come once.
TEST_F(StepPlays261Test, AnAttackDealsItsPowerOnceWhateverItsEventCount) {
    for (int id : {261097, 261082}) {
        std::vector<float> lost;
        for (int events : {1, 2}) {
            SCOPED_TRACE(std::to_string(id) + " with " + std::to_string(events) + " events");
            BattleUnitCtr* hero = Unit("hero", UnitSide::PLAYER, {.position = 4, .attack = 1000});
            std::vector<std::pair<std::string, float>> marks = {{"Attack1", 0.2f}, {"Smoke", 0.3f}};
            if (events == 2)
                marks.push_back({"Attack2", 0.5f});
            Figure(hero, {{"Attack", 1.2f, marks}, {"Idle", 1, {}}});
            hero->attackEventCount = events;
            foes[0]->unit.hp = foes[0]->unit.max_hp;
            calls.clear();
            auto* play =
                dynamic_cast<SP_NormalAttack*>(hero->gameObject()->AddComponent("SP_" + std::to_string(id)));
            ASSERT_NE(play, nullptr);
            play->Init(hero, nullptr, Level(), 0);
            play->TargetSetting({foes[0]}, Plain(), nullptr, nullptr, nullptr);
            play->InvokeAction(0, 0, 0, false);
            engine::Ref<SkillPlayBG> held(play);
            ASSERT_TRUE(RunUntil([&] { return held->isSkillEnd(); }, 20));
            RunSeconds(3);
            lost.push_back(foes[0]->unit.max_hp - foes[0]->unit.hp);
            EXPECT_EQ(calls, std::vector<std::string>{"end"});
            engine::Destroy(hero->gameObject());
            RunSeconds(0.1);
        }
        EXPECT_GT(lost[0], 0) << id;
        EXPECT_NEAR(lost[1], lost[0], lost[0] * 0.25f) << id << ": the power once, not once an event";
    }
}

// The heroines' normal attacks on their own templates: the instance made once under the caster, the
// pool taken from its hit effect, the launch effect shown at the hit and put away after it, the hits as
// without the template, and nothing left on the caster once the play goes.
TEST_F(StepPlays261Test, TheHeroinesNormalAttacksBindTheirOwnTemplates) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        size_t pool;      // pool entries after the load
        const char* hit;  // the template child the pool is made of
        bool launches;    // a launch effect shows during the use
        bool kept;        // it stays active between uses (the muzzle flash)
        size_t targets;
        int foe0Hits, foe1Hits;
    };
    const Case cases[] = {
        {261079, 4, "HitEffect", true, false, 2, 1, 0},  {261082, 4, "HitEffect", true, false, 2, 1, 1},
        {261097, 4, "HitEffect", true, true, 2, 1, 1},   {261100, 4, "HitEffect", true, false, 2, 1, 1},
        {261103, 4, "HitEffect", true, false, 2, 1, 0},  {261128, 7, "HitEffect", false, false, 1, 1, 0},
        {261131, 4, "HitEffect", false, false, 2, 1, 1}, {261140, 3, "Hit", false, false, 1, 1, 0},
        {261143, 2, "Shot", false, false, 1, 2, 0},      {261146, 4, "HitEffect", false, false, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string name = "PF_BS_Skill_" + std::to_string(c.id);
        BattleUnitCtr* hero = Unit("hero", UnitSide::PLAYER, {.position = 4, .attack = 1000});
        Figure(hero, {{"Attack", 1.2f, {{"Attack1", 0.2f}, {"Smoke", 0.3f}}}, {"Idle", 1, {}}});
        hero->attackEventCount = 1;
        for (BattleUnitCtr* f : foes)
            f->ResetDamageProp();
        calls.clear();
        auto* play = dynamic_cast<family261_steps::HeroineAttack*>(
            hero->gameObject()->AddComponent("SP_" + std::to_string(c.id)));
        ASSERT_NE(play, nullptr);
        play->Init(hero, nullptr, Level(), 0);
        play->Init(hero, nullptr, Level(), 0);

        engine::Ref<engine::GameObject> instance(play->Instance());
        ASSERT_TRUE(instance) << "made at the load";
        EXPECT_EQ(instance->transform()->parent(), hero->transform());
        EXPECT_EQ(instance->transform()->localPosition(), engine::Vector3{});
        int instances = 0;
        for (int i = 0; i < hero->transform()->childCount(); ++i)
            instances += hero->transform()->GetChild(i)->gameObject()->name().starts_with(name);
        EXPECT_EQ(instances, 1) << "once, however often the play is set up";
        ASSERT_EQ(play->effectPool.size(), c.pool);
        for (const auto& fx : play->effectPool) {
            ASSERT_TRUE(fx);
            EXPECT_TRUE(fx->name().starts_with(c.hit)) << fx->name();
            EXPECT_FALSE(fx->activeSelf());
        }
        EXPECT_EQ(play->Launch() != nullptr, c.launches);
        if (play->Launch()) {
            EXPECT_EQ(play->Launch()->activeSelf(), c.kept);
        }

        const std::vector<BattleUnitCtr*> targets(foes.begin(), foes.begin() + static_cast<long>(c.targets));
        play->TargetSetting(targets, Plain(), nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        engine::Ref<SkillPlayBG> held(play);
        bool launched = false, shown = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (play->Launch() && play->Launch()->activeInHierarchy() && !c.kept)
                    launched = true;
                for (const auto& fx : play->effectPool)
                    shown = shown || (fx && fx->activeInHierarchy());
                return held->isSkillEnd();
            },
            20));
        RunSeconds(3);
        EXPECT_EQ(launched, c.launches && !c.kept);
        EXPECT_TRUE(shown) << "the hits show the template's effect";
        EXPECT_EQ(foes[0]->SkillDamageProp.comboCount, c.foe0Hits);
        EXPECT_EQ(foes[1]->SkillDamageProp.comboCount, c.foe1Hits);
        // 261128's seven shares: one event never ends its hits.
        EXPECT_EQ(calls.size(), c.id == 261128 ? 0u : 1u);
        for (const auto& fx : play->effectPool) {
            EXPECT_FALSE(fx->activeSelf()) << "parked";
            EXPECT_EQ(fx->transform()->parent(), play->hitEffectRoot.get()) << "back from the field";
        }
        if (play->Launch()) {
            EXPECT_EQ(play->Launch()->activeSelf(), c.kept);
        }

        std::vector<engine::Ref<engine::GameObject>> pool(play->effectPool.begin(), play->effectPool.end());
        engine::Destroy(play);
        RunSeconds(0.1);
        EXPECT_FALSE(instance) << "the instance goes with the play";
        for (const auto& fx : pool)
            EXPECT_FALSE(fx) << "and so does its pool";
        engine::Destroy(hero->gameObject());
        RunSeconds(0.1);
    }
}

// On the enemy side each member turns its template's effects its own way: 261100 its launch effect,
// 261131 each of its hits, 261128 its hit root, its seven hits tilted each about its own angle, and the
// others their hit root alone.
TEST_F(StepPlays261Test, TheHeroinesNormalAttacksTurnTheirTemplatesForTheEnemySide) {
    constexpr float kAny = -9999;
    struct Case {
        int id;
        float root;  // the hit root's turn about y
        float launch = kAny, firstHit = kAny, everyHit = kAny;
        std::vector<int> tilts = {};  // each hit's tilt about the view axis, give or take 10
    };
    const Case cases[] = {
        {.id = 261100, .root = 0, .launch = 180},
        {.id = 261131, .root = 0, .everyHit = 180},
        {.id = 261128, .root = 180, .tilts = {60, 40, 130, 30, 60, 140, 30}},
        {.id = 261140, .root = 180, .firstHit = 0},
        {.id = 261146, .root = 180, .firstHit = 0},
    };
    skilltest::SkillBundleTemplates bundle;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BattleUnitCtr* hero = Unit("hero", UnitSide::NPC, {.position = 4, .attack = 1000});
        Figure(hero, {{"Attack", 1.2f, {{"Attack1", 0.2f}}}, {"Idle", 1, {}}});
        auto* play = dynamic_cast<family261_steps::HeroineAttack*>(
            hero->gameObject()->AddComponent("SP_" + std::to_string(c.id)));
        ASSERT_NE(play, nullptr);
        play->Init(hero, nullptr, Level(), 0);
        ASSERT_FALSE(play->effectPool.empty());
        EXPECT_NEAR(play->hitEffectRoot->localEulerAngles().y, c.root, 0.01f) << "the hit root";
        if (c.launch != kAny) {
            ASSERT_NE(play->Launch(), nullptr);
            EXPECT_NEAR(play->Launch()->transform()->localEulerAngles().y, c.launch, 0.01f) << "the launch";
        }
        if (c.firstHit != kAny) {
            EXPECT_NEAR(play->effectPool.front()->transform()->localEulerAngles().y, c.firstHit, 0.01f);
        }
        if (c.everyHit != kAny) {
            for (const auto& fx : play->effectPool)
                EXPECT_NEAR(fx->transform()->localEulerAngles().y, c.everyHit, 0.01f);
        }
        ASSERT_GE(play->effectPool.size(), c.tilts.size());
        for (size_t i = 0; i < c.tilts.size(); ++i) {
            const float z = play->effectPool[i]->transform()->localEulerAngles().z;
            EXPECT_GE(z, c.tilts[i] - 10.01f) << "hit " << i;
            EXPECT_LE(z, c.tilts[i] + 9.01f) << "hit " << i;
        }
        engine::Destroy(hero->gameObject());
        RunSeconds(0.1);
    }
}

// 261079's thrown object arcs over the straight way to its target; 261143's shots fly and turn into their
// impact as they strike, tilted toward a target above the caster.
TEST_F(StepPlays261Test, TheHeroinesProjectilesFlyToTheirTarget) {
    skilltest::SkillBundleTemplates bundle;
    {
        BattleUnitCtr* hero = Unit("hero", UnitSide::PLAYER, {.position = 4, .attack = 1000});
        Figure(hero, {{"Attack", 1.2f, {{"Attack1", 0.2f}}}, {"Idle", 1, {}}});
        auto* play =
            dynamic_cast<family261_steps::HeroineAttack*>(hero->gameObject()->AddComponent("SP_261079"));
        ASSERT_NE(play, nullptr);
        play->Init(hero, nullptr, Level(), 0);
        play->TargetSetting({foes[0]}, [](float) {});
        play->InvokeAction(0, 0, 0, false);
        engine::Ref<SkillPlayBG> held(play);
        float highest = -1e9f, startY = 0;
        bool flying = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                engine::GameObject* thrown = play->Launch();
                if (thrown && thrown->activeInHierarchy()) {
                    if (!flying)
                        startY = thrown->transform()->position().y;
                    flying = true;
                    highest = std::max(highest, thrown->transform()->position().y);
                }
                return held->isSkillEnd();
            },
            20));
        ASSERT_TRUE(flying);
        const float landY = play->effectPool.front()->transform()->position().y;
        EXPECT_GT(highest, std::max(startY, landY) + 100) << "an arc, not a line";
        engine::Destroy(hero->gameObject());
        RunSeconds(0.1);
    }
    {
        BattleUnitCtr* hero = Unit("hero", UnitSide::PLAYER, {.position = 4, .attack = 1000});
        Figure(hero, {{"Attack", 1.2f, {{"Attack1", 0.2f}}}, {"Idle", 1, {}}});
        hero->attackEventCount = 1;
        const engine::Vector3 stood = foes[0]->transform()->position();
        foes[0]->transform()->SetPosition(hero->transform()->position() + engine::Vector3{400, 300, 0});
        auto* play =
            dynamic_cast<family261_steps::HeroineAttack*>(hero->gameObject()->AddComponent("SP_261143"));
        ASSERT_NE(play, nullptr);
        play->Init(hero, nullptr, Level(), 0);
        foes[0]->ResetDamageProp();
        play->TargetSetting({foes[0]}, Plain(), nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        engine::Ref<SkillPlayBG> held(play);
        // Each shot: seen flying with its projectile, then at its impact when the hit lands.
        bool flew[2] = {}, struck[2] = {}, tilted = true;
        ASSERT_TRUE(RunUntil(
            [&] {
                for (size_t k = 0; k < 2; ++k) {
                    engine::GameObject* shot = play->effectPool[k];
                    if (!shot->activeInHierarchy())
                        continue;
                    engine::Transform* t = shot->transform();
                    if (t->GetChild(0)->gameObject()->activeSelf()) {
                        flew[k] = true;
                        float z = t->localEulerAngles().z;
                        tilted = tilted && std::abs(z - 36.87f) < 0.1f;  // atan(300 / 400)
                    }
                    if (t->GetChild(1)->gameObject()->activeSelf())
                        struck[k] = flew[k];
                }
                return held->isSkillEnd();
            },
            20));
        EXPECT_TRUE(flew[0] && flew[1] && struck[0] && struck[1]);
        EXPECT_TRUE(tilted) << "up toward a target standing higher";
        EXPECT_EQ(foes[0]->SkillDamageProp.comboCount, 2);
        engine::Destroy(hero->gameObject());
        foes[0]->transform()->SetPosition(stood);
        RunSeconds(0.1);
    }
}

}  // namespace
