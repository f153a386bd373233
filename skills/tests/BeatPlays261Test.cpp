// The kept plays of 261030 to 261072 and the normal-attack play of 261043, each on its own effect
// template from the skill bundle: the share of the power each target takes and when (on the virtual
// clock, from the play's first strike), its callbacks in their order, and a use that ends with the
// caster, the effect object and its pool as they were before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleRandom.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "skills/261/BeatPlays261.h"
#include "skills/SkillClasses.h"
#include "skills/tests/SkillBundleTemplates.h"

namespace {

using battletest::SkillFieldFixture;
using UnitList = SkillPlayBG::UnitList;
using family261_beats::Play261;

struct Blow {
    double at;
    std::string target;
    float amount;
};
std::vector<Blow>* g_blows = nullptr;

void Record(BattleUnitCtr* target, float amount) {
    if (g_blows)
        g_blows->push_back({engine::Time::timeAsDouble(), target->gameObject()->name(), amount});
}

// The plays as registered, with each blow recorded instead of dealt.
template <class Base>
class Recording : public Base {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override { Record(target, amount); }
};
class Recording261043 : public family261_beats::SP_261043 {
  protected:
    void DealBlow(BattleUnitCtr* target, float amount) override { Record(target, amount); }
};

constexpr float kPower = 1000;  // attack 1000 at value1 100
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kSlack = 1.5 / 60.0;

enum class Who { FOES, ALLIES, SELF };
struct Hit {
    float at;  // from the play's first strike; NaN: any time before the callbacks
    float share;
};
struct Call {
    std::string what;  // T / T2 (with the target), S, S2, E (the attack end), P (the play's end callback)
    float at;
};
struct Case {
    int id;
    Who who;
    int n;
    std::vector<std::vector<Hit>> hits;  // per target, in list order; empty: the play deals nothing
    std::vector<Call> calls;             // support plays: times from S
    int placed = -1;                     // pool entries on at S; -1: not checked
};

std::vector<Hit> Series(int count, float first, float gap, float share) {
    std::vector<Hit> out;
    for (int k = 0; k < count; ++k)
        out.push_back({first + gap * static_cast<float>(k), share});
    return out;
}
std::vector<Hit> Plus(std::vector<Hit> a, const std::vector<Hit>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Call> Both(const char* target, float at) {
    return {{std::string("T:") + target, at}, {std::string("T2:") + target, at}};
}
std::vector<Call> Plain(float at) {
    return {{"S", at}, {"S2", at}};
}
std::vector<Call> Cat(std::initializer_list<std::vector<Call>> parts) {
    std::vector<Call> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

const std::vector<Case>& Cases() {
    const float nan = std::nanf("");
    static const std::vector<Case> cases = {
        // Ten tenths on each enemy, the second barrage 0.1 s behind; each callback after its own tenth
        // hit, the attack end at the poll after both.
        {261032,
         Who::FOES,
         2,
         {Series(10, 0, 0.3f, 0.1f), Series(10, 0.1f, 0.3f, 0.1f)},
         Cat({Both("foe0", 2.7f), Both("foe1", 2.8f), {{"E", 2.9f}}})},
        // Four enemies: every flag and entry used, the attack end still before the use ends.
        {261032,
         Who::FOES,
         4,
         {Series(10, 0, 0.3f, 0.1f), Series(10, 0.1f, 0.3f, 0.1f), Series(10, 0.2f, 0.3f, 0.1f),
          Series(10, 0.3f, 0.3f, 0.1f)},
         Cat({Both("foe0", 2.7f),
              Both("foe1", 2.8f),
              Both("foe2", 2.9f),
              Both("foe3", 3.0f),
              {{"E", 3.1f}}})},
        // The leaper lands; the attack end 0.1 s later.
        {261033, Who::FOES, 1, {{{0, 1}}}, Cat({Both("foe0", 0), {{"E", 0.1f}}})},
        // Two full hits on the first target only; the callback a frame after the attack end.
        {261036, Who::FOES, 2, {{{0, 1}, {0.2f, 1}}, {}}, Cat({{{"E", 0.4f}}, Plain(0.4f + kFrame)})},
        // Three slash waves; the attack end a frame after the callback.
        {261039,
         Who::FOES,
         1,
         {{{0, 0.3f}, {0.25f, 0.3f}, {0.65f, 0.4f}}},
         Cat({Plain(0.65f), {{"E", 0.65f + kFrame}}})},
        {261042, Who::FOES, 1, {{{0, 1}}}, Cat({Plain(0), {{"E", 0}}})},
        // 14 hits of 0.06 and one of 0.16: the whole power on each enemy.
        {261045,
         Who::FOES,
         3,
         {Plus(Series(14, 0, 0.15f, 0.06f), {{2.2f, 0.16f}}),
          Plus(Series(14, 0, 0.15f, 0.06f), {{2.2f, 0.16f}}),
          Plus(Series(14, 0, 0.15f, 0.06f), {{2.2f, 0.16f}})},
         Cat({Plain(2.2f), {{"E", 2.2f}}})},
        // Ten waves over 2 s (0.1 s a hit with two enemies), then the final blow; the whole power each.
        {261053,
         Who::FOES,
         2,
         {Plus(Series(10, 0, 0.2f, 0.08f), {{2.8f, 0.2f}}),
          Plus(Series(10, 0.1f, 0.2f, 0.08f), {{2.8f, 0.2f}})},
         Cat({{{"E", 2.8f}}, Plain(2.8f)})},
        // Five full hits on each enemy, its callback at every one; the attack end with the fifth.
        {261054,
         Who::FOES,
         2,
         {{{0, 1}, {0.2f, 1}, {0.4f, 1}, {0.6f, 1}, {1.4f, 1}},
          {{0, 1}, {0.2f, 1}, {0.4f, 1}, {0.6f, 1}, {1.4f, 1}}},
         Cat({Both("foe0", 0),
              Both("foe1", 0),
              Both("foe0", 0.2f),
              Both("foe1", 0.2f),
              Both("foe0", 0.4f),
              Both("foe1", 0.4f),
              Both("foe0", 0.6f),
              Both("foe1", 0.6f),
              Both("foe0", 1.4f),
              Both("foe1", 1.4f),
              {{"E", 1.4f}},
              Plain(1.6f)})},
        // One full hit per enemy after its own drawn flight, all before the callback.
        {261057,
         Who::FOES,
         4,
         {{{nan, 1}}, {{nan, 1}}, {{nan, 1}}, {{nan, 1}}},
         Cat({Plain(nan), {{"E", nan}}})},
        // Three thirds on each enemy; the play's end callback 1.8 s after the attack end.
        {261069,
         Who::FOES,
         2,
         {Series(3, 0, 0.15f, 1.0f / 3), Series(3, 0, 0.15f, 1.0f / 3)},
         Cat({Plain(0.45f), {{"E", 0.45f}, {"P", 2.25f}}})},
        // Seven shots of 0.1 on the first target, then the final blow of 0.3.
        {261072,
         Who::FOES,
         1,
         {Plus(Series(7, 0, 0.1f, 0.1f), {{1.0f, 0.3f}})},
         Cat({Plain(1.0f), {{"E", 1.0f}}})},
        // Support plays: one callback, no attack end; one entry on each target.
        {261030, Who::ALLIES, 3, {}, Plain(0), 3},
        {261035, Who::ALLIES, 3, {}, Plain(0), 3},
        {261038, Who::SELF, 1, {}, Plain(0)},
        {261044, Who::ALLIES, 3, {}, Plain(0), 3},
        {261047, Who::ALLIES, 3, {}, Plain(0), 3},
        {261048, Who::FOES, 2, {}, Plain(0), 2},
        {261060, Who::ALLIES, 3, {}, Plain(0), 3},
    };
    return cases;
}

// Every object under `root` with its active flag, by path.
void Snapshot(engine::Transform* t, const std::string& path, std::map<std::string, bool>& out) {
    out[path] = t->gameObject()->activeSelf();
    for (int i = 0; i < t->childCount(); ++i)
        Snapshot(t->GetChild(i), path + "/" + t->GetChild(i)->gameObject()->name() + "#" + std::to_string(i),
                 out);
}

class BeatPlays261Test : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        RegisterBuffClasses();
        RegisterSkillClasses();
        UsePlays<Recording<Play261>, Recording<family261_beats::SP_261047>, Recording261043>();
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        Fight();
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Ready_2", 0.3f, {}},
                        {"Ready2", 0.3f, {}},
                        {"Skill", 2.0f, {}},
                        {"Skill_2", 2.0f, {}},
                        {"Skill_Back", 0.5f, {}},
                        {"Attack", 1.0f, {{"Attack1", 0.2f}}},
                        {"Idle", 1, {}},
                        {"Idle_Battle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3})};
        allies[1]->transform()->SetLocalPosition({-400, 100, 0});
        allies[2]->transform()->SetLocalPosition({-400, -100, 0});
        for (int i = 0; i < 4; ++i) {
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i}));
            foes.back()->transform()->SetLocalPosition(
                {300.0f + 50.0f * static_cast<float>(i), 80.0f * static_cast<float>(i), 0});
        }
        rows_ = bufftest::MakeRows(261000, bufftest::kLimit, {.value1 = 100});
        g_blows = &blows;
    }
    void TearDown() override {
        g_blows = nullptr;
        // The real plays again, for the other tests of this program.
        UsePlays<Play261, family261_beats::SP_261047, family261_beats::SP_261043>();
        engine::ComponentRegistry::Global().Register<family261_beats::SP_261045>("SP_261045");
        SkillFieldFixture::TearDown();
    }

    // Registers the plays under their names as these classes.
    template <class Kept, class Scrolled, class NormalAttack>
    static void UsePlays() {
        auto& registry = engine::ComponentRegistry::Global();
        for (const family261_beats::Play261Row& row : family261_beats::PlayRows()) {
            const std::string name = "SP_" + std::to_string(row.id);
            if (row.id == 261047)
                registry.Register<Scrolled>(name);
            else
                registry.Register<Kept>(name);
        }
        registry.Register<NormalAttack>("SP_261043");
    }

    // `id`'s play added to `object` and set up for the caster; null when its class is no 261 play.
    Play261* AddPlay(engine::GameObject* object, int id) {
        auto* play = dynamic_cast<Play261*>(object->AddComponent("SP_" + std::to_string(id)));
        if (play)
            play->Init(caster, nullptr, Level(), 0);
        return play;
    }
    // The play on its effect object, the caster at its place in the formation, where every use ends.
    Play261* PlacedPlay(int id) {
        Play261* play = AddPlay(EffectObject(id), id);
        if (play)
            caster->transform()->SetLocalPosition(play->originPosition);
        // At rest again: a clip played alone holds its last pose after the use before.
        caster->skAni->state()->SetAnimation(0, "Idle_Battle", true);
        return play;
    }
    // Puts a play away with its object (the play goes with it) and the caster back where the play found her.
    void PutAway(SkillPlayBG* play, engine::GameObject* object, double settle = 0.1) {
        const engine::Vector3 origin = play->originPosition;
        engine::Destroy(object);
        RunSeconds(settle);
        caster->transform()->SetLocalPosition(origin);
    }
    // The play's effect object, made from its template in the skill bundle, under the caster.
    engine::GameObject* EffectObject(int id) {
        const std::filesystem::path file =
            std::filesystem::path(CLIENT_SOURCE_DIR) / "devserver/content/AssetBundle/AOS/Skill_PF.bundle";
        std::ifstream in(file);
        const nlohmann::json bundle = nlohmann::json::parse(in);
        const std::string name = "PF_BS_Skill_" + std::to_string(id);
        EXPECT_TRUE(bundle["assets"].contains(name)) << name;
        auto tmpl = engine::Template::Parse(bundle["assets"][name]["data"], name, file.string());
        templates_.push_back(tmpl);
        return engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one);
    }

    UnitList TargetsOf(const Case& c) const {
        if (c.who == Who::SELF)
            return {caster};
        const UnitList& side = c.who == Who::FOES ? foes : allies;
        return UnitList(side.begin(), side.begin() + c.n);
    }

    // Sets the use's callbacks; each records its name, with the attack end as soon as it is seen.
    void Hook(SkillPlayBG* play, const UnitList& targets) {
        auto note = [this](std::string what) {
            if (!attackEnded_ && caster->isSkillAttackEnd) {
                attackEnded_ = true;
                calls.push_back({"E", engine::Time::timeAsDouble()});
            }
            calls.push_back({std::move(what), engine::Time::timeAsDouble()});
        };
        auto* kept = dynamic_cast<Play261*>(play);
        play->TargetSetting(
            targets,
            [note, this, kept] {
                note("S");
                if (kept)
                    placedAtS_ =
                        static_cast<int>(std::count_if(kept->effectPool.begin(), kept->effectPool.end(),
                                                       [](const auto& e) { return e && e->activeSelf(); }));
            },
            nullptr, nullptr, [note] { note("P"); });
        play->onSkillEnd2 = [note] { note("S2"); };
        play->onTargetHit = [note](BattleUnitCtr* u) { note("T:" + u->gameObject()->name()); };
        play->onTargetHit2 = [note](BattleUnitCtr* u) { note("T2:" + u->gameObject()->name()); };
    }

    // One use; true when it ended within the bound.
    bool Play(SkillPlayBG* play, const UnitList& targets) {
        blows.clear();
        calls.clear();
        attackEnded_ = false;
        placedAtS_ = -1;
        caster->isSkillAttackEnd = false;
        Hook(play, targets);
        play->InvokeAction(0, 0, 0, false);
        const bool ended = RunUntil(
            [&] {
                if (!attackEnded_ && caster->isSkillAttackEnd) {
                    attackEnded_ = true;
                    calls.push_back({"E", engine::Time::timeAsDouble()});
                }
                return play->isSkillEnd();
            },
            20);
        RunSeconds(2.5);  // the end delay, after which the pool is parked
        return ended;
    }

    BattleUnitCtr* caster = nullptr;
    UnitList allies, foes;
    std::vector<Blow> blows;
    std::vector<std::pair<std::string, double>> calls;

  private:
    std::unique_ptr<bufftest::Rows> rows_;
    std::vector<std::shared_ptr<const engine::Template>> templates_;
    bool attackEnded_ = false;

  protected:
    int placedAtS_ = -1;
    const r_skill_level* Level() const { return rows_->Level(); }
};

TEST_F(BeatPlays261Test, EachPlayDealsItsSplitOnItsTimesCallsBackInOrderAndEndsAsItBegan) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE("SP_" + std::to_string(c.id) + " on " + std::to_string(c.n));
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        const UnitList targets = TargetsOf(c);
        const engine::Vector3 origin = caster->transform()->localPosition();
        std::map<std::string, bool> before;
        Snapshot(object->transform(), "", before);

        // Twice: a kept play builds its pool once and serves the second use the same way.
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE("use " + std::to_string(use + 1));
            ASSERT_TRUE(Play(play, targets));
            const double first = blows.empty() ? 0 : blows.front().at;
            // The hits of each target: their times from the first strike and their shares.
            for (size_t i = 0; i < targets.size(); ++i) {
                const std::string name = targets[i]->gameObject()->name();
                std::vector<Blow> own;
                for (const Blow& b : blows)
                    if (b.target == name)
                        own.push_back(b);
                const std::vector<Hit> want = i < c.hits.size() ? c.hits[i] : std::vector<Hit>{};
                ASSERT_EQ(own.size(), want.size()) << name;
                float total = 0;
                for (size_t k = 0; k < own.size(); ++k) {
                    EXPECT_NEAR(own[k].amount, want[k].share * kPower, 0.5f) << name << " hit " << k;
                    if (!std::isnan(want[k].at)) {
                        EXPECT_NEAR(own[k].at - first, want[k].at, kSlack) << name << " hit " << k;
                    }
                    total += own[k].amount;
                }
                // Every damage play's shares add up to what its table gives each target.
                float wantTotal = 0;
                for (const Hit& h : want)
                    wantTotal += h.share * kPower;
                EXPECT_NEAR(total, wantTotal, 1.0f) << name;
            }
            // The callbacks in their order and at their times.
            ASSERT_EQ(calls.size(), c.calls.size());
            const double zero = c.hits.empty() ? (calls.empty() ? 0 : calls.front().second) : first;
            for (size_t k = 0; k < calls.size(); ++k) {
                EXPECT_EQ(calls[k].first, c.calls[k].what) << k;
                if (!std::isnan(c.calls[k].at)) {
                    EXPECT_NEAR(calls[k].second - zero, c.calls[k].at, kSlack) << calls[k].first;
                }
            }
            for (const Blow& b : blows) {
                if (!calls.empty()) {
                    EXPECT_LE(b.at, calls.back().second + 1e-6);
                }
            }
            if (c.placed >= 0) {
                EXPECT_EQ(placedAtS_, c.placed);
            }
            // Support plays never end the attack themselves.
            if (c.hits.empty()) {
                EXPECT_FALSE(caster->isSkillAttackEnd);
            }

            // Nothing left changed: the caster back at its place, every effect as it was before.
            EXPECT_NEAR(caster->transform()->localPosition().x, origin.x, 0.01f);
            EXPECT_NEAR(caster->transform()->localPosition().y, origin.y, 0.01f);
            std::map<std::string, bool> after;
            Snapshot(object->transform(), "", after);
            for (const auto& [path, active] : before) {
                if (after.count(path)) {
                    EXPECT_EQ(after[path], active) << path;
                }
            }
            for (const auto& entry : play->effectPool)
                EXPECT_FALSE(entry && entry->activeSelf());
        }
        engine::Destroy(object);
        RunSeconds(0.1);
    }
}

// The camera of each play at its moments after the clip starts: its size, where it stands (its x, or how
// far it moved since the clip started or since an earlier moment), and when it trembles: the camera's
// turns up or down are counted frame by frame, many inside each window and no more than a zoom's or a
// move's few outside them. The end step gives the camera back.
TEST_F(BeatPlays261Test, TheCameraZoomsMovesAndTremblesAtItsPlaysMoments) {
    constexpr float kAny = -9999;
    struct Moment {
        double at;          // after the clip starts
        float size = kAny;  // the camera's orthographic size
        float x = kAny;     // its local x
        float dx = kAny;    // how far it moved along x since the clip started, or since moment `from`
        int from = -1;
        float near = 0.01f;  // the size's tolerance
    };
    struct Window {
        double from, to;
    };
    struct Case {
        int id;
        Who who;
        int n;
        std::vector<Moment> moments;
        std::vector<Window> trembles;  // the camera trembles up and down in each, and nowhere else
    };
    const std::vector<Case> cases = {
        // Behind the caster with the clip, out again as the background goes.
        {261030,
         Who::ALLIES,
         3,
         {{.at = 0.6, .size = 0.8f, .dx = -180}, {.at = 2.18, .size = 1, .near = 0.02f}},
         {}},
        // Beside the caster, wide, as the sky effect shows; the barrages do not tremble the field.
        {261032, Who::FOES, 2, {{.at = 0.9, .size = 0.9f}, {.at = 1.55, .size = 1, .x = 30}}, {}},
        // Onto the caster, then onto the first target as the leaper flies; a jolt as it lands.
        {261033, Who::FOES, 1, {{.at = 1.05, .size = 0.7f}, {.at = 2.75, .size = 0.85f}}, {{2.6, 2.8}}},
        // Onto the caster, onto the target as the projectiles fly, and a tremble at each of the two hits.
        {261036, Who::FOES, 2, {{.at = 0.55, .size = 0.85f}, {.at = 1.9, .size = 0.9f}}, {{1.45, 1.9}}},
        // Ahead before the slashes, each trembling the field.
        {261039,
         Who::FOES,
         1,
         {{.at = 0.45, .size = 0.8f}, {.at = 0.77, .dx = 150, .from = 0}},
         {{0.8, 2.0}}},
        // Over to the target as the runner sets off, and back by 250 from the hit.
        {261042,
         Who::FOES,
         1,
         {{.at = 2.25, .size = 0.8f}, {.at = 3.55, .size = 0.8f, .x = 50}},
         {{2.6, 2.85}}},
        {261044, Who::ALLIES, 3, {{.at = 0.5, .size = 0.9f, .dx = 0}}, {}},
        // Closer onto the centre as the figure appears, ahead as it rages; every hit trembles the field.
        {261045,
         Who::FOES,
         3,
         {{.at = 1.25, .size = 0.8f}, {.at = 1.65, .size = 0.95f}, {.at = 2.4, .dx = 150, .from = 1}},
         {{1.45, 1.6}, {2.05, 4.95}}},
        {261035, Who::ALLIES, 3, {{.at = 0.5, .size = 0.9f, .dx = 0}}, {}},
        {261038, Who::SELF, 1, {{.at = 0.5, .size = 0.9f, .dx = 0}}, {}},
        {261047, Who::ALLIES, 3, {{.at = 0.5, .size = 0.9f, .dx = 0}}, {}},
        {261048, Who::FOES, 2, {{.at = 0.2, .size = 0.9f}, {.at = 0.8, .size = 0.95f, .x = 70}}, {}},
        // Onto the caster with the clip, wide and ahead before the waves; a bounce at every hit, a
        // tremble at the final blow.
        {261053,
         Who::FOES,
         2,
         {{.at = 0.35, .size = 0.8f}, {.at = 1.3, .size = 1.15f, .x = 5}},
         {{1.275, 3.35}, {4.075, 4.6}}},
        // Ahead as the bubbles rise; the shock wave's trembles.
        {261054, Who::FOES, 2, {{.at = 1.35, .size = 0.9f, .x = 130}}, {{1.5, 2.35}, {2.9, 3.25}}},
        // Wide and a little ahead as the projectiles fly; a tremble at each impact.
        {261057, Who::FOES, 4, {{.at = 1.0, .size = 1, .x = 45}}, {{1.15, 1.8}}},
        // Behind the caster with the clip.
        {261060, Who::ALLIES, 3, {{.at = 0.55, .size = 0.85f, .x = -235}}, {}},
        // In and ahead with the clip, on by 70 at each wave, the last trembling the field.
        {261069,
         Who::FOES,
         2,
         {{.at = 1.55, .size = 0.75f, .dx = 80}, {.at = 2.4, .size = 1, .dx = 290}},
         {{1.6, 2.4}}},
        // Over toward the target with the release, a tremble at every shot and at the final blow.
        {261072,
         Who::FOES,
         1,
         {{.at = 0.85, .size = 0.9f}, {.at = 2.45, .x = 120}},
         {{0.9, 1.65}, {1.9, 2.35}}},
    };
    skilltest::StagingWatch staging(field());
    engine::Camera* camera = staging.camera;
    for (const Case& c : cases) {
        SCOPED_TRACE("SP_" + std::to_string(c.id));
        const family261_beats::Play261Row* row = family261_beats::PlayRowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        Hook(play, TargetsOf({c.id, c.who, c.n, {}, {}}));
        skilltest::CameraFrames frames(camera, caster, row->clip);
        play->InvokeAction(0, 0, 0, false);
        const bool ended = RunUntil(
            [&] {
                frames.Take();
                return play->isSkillEnd();
            },
            20);
        ASSERT_TRUE(ended);
        for (size_t k = 0; k < c.moments.size(); ++k) {
            const Moment& m = c.moments[k];
            SCOPED_TRACE(m.at);
            const skilltest::CameraFrames::Frame* f = frames.At(m.at);
            ASSERT_NE(f, nullptr) << "the use ended before";
            if (m.size != kAny) {
                EXPECT_NEAR(f->size, m.size, m.near);
            }
            if (m.x != kAny) {
                EXPECT_NEAR(f->p.x, m.x, 2.5f);
            }
            if (m.dx != kAny) {
                const float from =
                    m.from >= 0 ? frames.At(c.moments[static_cast<size_t>(m.from)].at)->p.x : frames.x0;
                EXPECT_NEAR(f->p.x - from, m.dx, 2.5f);
            }
        }
        int outside = 0;
        for (const skilltest::CameraFrames::Frame& f : frames.frames)
            if (f.turned && std::none_of(c.trembles.begin(), c.trembles.end(), [&](const Window& w) {
                    return f.at >= w.from && f.at <= w.to + 0.05;
                }))
                ++outside;
        for (const Window& w : c.trembles)
            EXPECT_GE(frames.TurnsIn(w.from, w.to + 0.05), 3) << "no tremble from " << w.from;
        EXPECT_LE(outside, 3) << "the camera trembled outside its windows";
        RunSeconds(2.5);
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3f) << "the end step gives the camera back";
        EXPECT_NEAR(camera->transform()->localPosition().x, 0, 0.5f) << "the end step gives the camera back";
        EXPECT_NEAR(camera->transform()->localPosition().y, 0, 0.5f) << "the end step gives the camera back";
        PutAway(play, object);
    }
}

// Where each play's pool entries stand on their targets, frame by frame while they show: over the target's
// place by the play's height, scattered within its ranges (x from xLow to xHigh, y from up + yLow to up +
// yHigh), and scattered at all where the ranges are wide. A support's entry on the caster herself stands
// `ownX` beside her, where the play gives one. Hits with a fixed order are drawn at it, whatever their
// targets' orders; entries with a back part draw it just behind their target, or behind the first target.
TEST_F(BeatPlays261Test, EachPlaysEntriesStandWhereItsStepsPutThem) {
    struct Case {
        int id;
        Who who;
        int n;
        float up;
        float xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
        float ownX = 0;  // the caster among the targets, first
        int fixedOrder = -1;
        enum Back { AS_IT_IS, BEHIND_ITS_TARGET, BEHIND_THE_FIRST } back = AS_IT_IS;  // child 0's order
    };
    constexpr auto OWN = Case::BEHIND_ITS_TARGET, FIRST = Case::BEHIND_THE_FIRST;
    const Case cases[] = {
        // First, before the foes stand on figures: its lift would move the figures from under the bubbles.
        {261054, Who::FOES, 2, 0},
        {261030, Who::ALLIES, 2, 0, 0, 0, 0, 0, 0, -1, OWN},
        {261030, Who::ALLIES, 2, 0, 0, 0, 0, 0, -10, -1, OWN},
        {261032, Who::FOES, 2, 0, 0, 0, 0, 0, 0, -1, OWN},
        {261035, Who::ALLIES, 2, 0, 0, 0, 0, 0, 0, -1, OWN},
        {261039, Who::FOES, 1, 75, -40, 39, -45, 44},
        {261044, Who::ALLIES, 2, 0, 0, 0, 0, 0, 0, -1, OWN},
        {261047, Who::ALLIES, 2, 100, 0, 0, 0, 0, 0, -1, OWN},
        {261053, Who::FOES, 2, 0, -150, 149, -50, 249, 0, 94},
        {261060, Who::ALLIES, 2, 0, 0, 0, 0, 0, 0, -1, FIRST},
        {261069, Who::FOES, 2, 0, -100, 99, 0, 199, 0, 90},
        {261072, Who::FOES, 1, 75, -150, 149, -100, 149},
    };
    // Where a case checks orders, the targets stand on figures at orders of their own, so that an order taken
    // from the wrong one shows.
    const auto onFigures = [&] {
        for (size_t i = 0; i < foes.size(); ++i) {
            if (!foes[i]->skAni)
                Figure(foes[i], {{"Idle_Battle", 1, {}}});
            skillunit::SetSortingOrder(foes[i], 10 * static_cast<int>(i + 1));
        }
        for (size_t i = 1; i < allies.size(); ++i) {
            if (!allies[i]->skAni)
                Figure(allies[i], {{"Idle_Battle", 1, {}}});
            skillunit::SetSortingOrder(allies[i], 15 + 10 * static_cast<int>(i));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("SP_" + std::to_string(c.id));
        if (c.fixedOrder >= 0 || c.back != Case::AS_IT_IS)
            onFigures();
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        UnitList targets = c.who == Who::ALLIES ? UnitList(allies.begin() + 1, allies.begin() + 1 + c.n)
                                                : UnitList(foes.begin(), foes.begin() + c.n);
        if (c.ownX != 0)
            targets = UnitList(allies.begin(), allies.begin() + c.n);
        play->TargetSetting(targets, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        std::vector<engine::Vector3> offsets;
        int wrong = 0;
        // Only while the caster stands where she struck: the parked pool walks back with her.
        bool placed = false;
        engine::Vector3 stands{};
        ASSERT_TRUE(RunUntil(
            [&] {
                const engine::Vector3 now = caster->transform()->position();
                const bool any = std::any_of(play->effectPool.begin(), play->effectPool.end(),
                                             [](const auto& e) { return e && e->activeInHierarchy(); });
                if (any && !placed) {
                    placed = true;
                    stands = now;
                }
                if (placed && (std::abs(now.x - stands.x) > 0.01f || std::abs(now.y - stands.y) > 0.01f))
                    return play->isSkillEnd();
                for (size_t k = 0; k < play->effectPool.size(); ++k) {
                    engine::GameObject* entry = play->effectPool[k].get();
                    if (!entry || !entry->activeInHierarchy())
                        continue;
                    BattleUnitCtr* target = targets[k % targets.size()];
                    engine::Vector3 off =
                        entry->transform()->position() - skillunit::TransformOf(target)->position();
                    if (target == caster)
                        off.x -= c.ownX;
                    if (off.x < c.xLow - 0.01f || off.x > c.xHigh + 0.01f || off.y < c.up + c.yLow - 0.01f ||
                        off.y > c.up + c.yHigh + 0.01f) {
                        if (++wrong <= 3)
                            ADD_FAILURE() << "entry " << k << " at (" << off.x << ", " << off.y << ")";
                    }
                    offsets.push_back(off);
                    if (c.fixedOrder >= 0)
                        for (auto* ps : entry->GetComponentsInChildren<engine::ParticleSystem>(true))
                            if (ps->renderer.sortingOrder != c.fixedOrder && ++wrong <= 3)
                                ADD_FAILURE() << "entry " << k << " drawn at " << ps->renderer.sortingOrder;
                    if (c.back != Case::AS_IT_IS) {
                        BattleUnitCtr* behind = c.back == Case::BEHIND_THE_FIRST ? targets.front() : target;
                        auto* back = entry->transform()
                                         ->GetChild(0)
                                         ->gameObject()
                                         ->GetComponent<engine::ParticleSystem>();
                        if (back->renderer.sortingOrder != skillunit::SortingOrder(behind) - 1 &&
                            ++wrong <= 3)
                            ADD_FAILURE()
                                << "entry " << k << "'s back part drawn at " << back->renderer.sortingOrder;
                    }
                }
                return play->isSkillEnd();
            },
            20));
        EXPECT_FALSE(offsets.empty()) << "no entry shown";
        EXPECT_EQ(wrong, 0);
        if (c.xHigh > c.xLow) {
            const auto [lo, hi] = std::minmax_element(offsets.begin(), offsets.end(),
                                                      [](const auto& a, const auto& b) { return a.x < b.x; });
            EXPECT_GT(hi->x - lo->x, 1) << "the hits do not scatter";
        }
        RunSeconds(2.5);
        PutAway(play, object);
    }
}

// The parts of a play's object that show one by one, or go before or after the end: whether each is on at
// its moments after the clip starts.
TEST_F(BeatPlays261Test, EachPlaysPartsShowAndGoAtTheirMoments) {
    struct Look {
        double at;
        bool on;
    };
    struct Part {
        std::string path;  // under the play object, by name
        std::vector<Look> looks;
        // Where it stands on the field (under the caster's parent) while the use shows it; none when empty.
        std::vector<engine::Vector3> onField;
        // Or where it stands under the play object.
        std::vector<engine::Vector3> local;
        // Or that it rides on the caster's figure.
        bool onFigure = false;
    };
    struct Case {
        int id;
        int n;
        std::vector<Part> parts;
    };
    const std::vector<Case> cases = {
        // One slash with each wave.
        {261039,
         1,
         {{"Slash/Slash_0", {{0.75, false}, {0.85, true}}},
          {"Slash/Slash_1", {{0.85, false}, {1.0, false}, {1.1, true}}},
          {"Slash/Slash_2", {{1.4, false}, {1.5, true}}}}},
        // The charge shows the seven shots 0.1 s apart.
        {261072,
         1,
         {{"Volley/Shot_0", {{0.05, true}}},
          {"Volley/Shot_3", {{0.25, false}, {0.35, true}}},
          {"Volley/Shot_6", {{0.55, false}, {0.65, true}, {2.8, true}}}}},
        // The cast effect over the caster's shoulder with the clip.
        {261030, 1, {{"Cast", {{0.05, true}}, {}, {{-30, 135, 0}}}}},
        // The looping cast effect from 1.45 s; off again once the use is over, or it would stay for good.
        {261060, 2, {{"Cast", {{1.4, false}, {1.5, true}, {2.8, true}, {4.6, false}}}}},
        // The shock wave on the field beside the caster from the first hit.
        {261054, 2, {{"Shock", {{1.45, false}, {1.55, true}}, {{300, 0, 0}}}}},
        // The field effect goes 0.1 s after the final blow; the others a second after the end.
        {261053,
         2,
         {{"Field", {{4.05, true}, {4.15, true}, {4.2, false}}, {{50, 100, 0}}},
          {"Figure", {{0.05, true}, {5.2, true}, {5.95, true}, {6.2, false}}, {}, {}, true},
          {"Cast", {{0.2, false}, {0.3, true}, {5.95, true}, {6.2, false}}},
          {"Final", {{4.05, false}, {4.1, true}, {5.95, true}, {6.2, false}}, {{350, 50, 0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("SP_" + std::to_string(c.id));
        const family261_beats::Play261Row* row = family261_beats::PlayRowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        std::vector<engine::Transform*> parts;
        for (const Part& p : c.parts) {
            parts.push_back(object->transform()->Find(p.path));
            ASSERT_NE(parts.back(), nullptr) << p.path;
        }
        std::vector<std::vector<int>> seen(c.parts.size());  // -1: not yet looked at
        int offField = 0;                                    // frames a part stood away from its place
        for (size_t i = 0; i < c.parts.size(); ++i)
            seen[i].assign(c.parts[i].looks.size(), -1);
        double clipStart = -1;
        play->TargetSetting(UnitList(foes.begin(), foes.begin() + c.n), nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == row->clip)
                    clipStart = now;
                bool done = clipStart >= 0;
                for (size_t i = 0; clipStart >= 0 && i < c.parts.size(); ++i)
                    for (size_t k = 0; k < c.parts[i].looks.size(); ++k) {
                        if (seen[i][k] >= 0)
                            continue;
                        done = false;
                        if (now - clipStart >= c.parts[i].looks[k].at)
                            seen[i][k] = parts[i]->gameObject()->activeInHierarchy() ? 1 : 0;
                    }
                for (size_t i = 0; clipStart >= 0 && !play->isSkillEnd() && i < c.parts.size(); ++i)
                    if (c.parts[i].onFigure && parts[i]->gameObject()->activeInHierarchy() &&
                        parts[i]->parent() != caster->skAni->transform())
                        ++offField;
                for (size_t i = 0; clipStart >= 0 && !play->isSkillEnd() && i < c.parts.size(); ++i)
                    if (!c.parts[i].local.empty() && parts[i]->gameObject()->activeInHierarchy()) {
                        const engine::Vector3 p = parts[i]->localPosition(), want = c.parts[i].local.front();
                        if (std::abs(p.x - want.x) > 0.01f || std::abs(p.y - want.y) > 0.01f)
                            ++offField;
                    }
                for (size_t i = 0; clipStart >= 0 && !play->isSkillEnd() && i < c.parts.size(); ++i)
                    if (!c.parts[i].onField.empty() && parts[i]->gameObject()->activeInHierarchy()) {
                        const engine::Vector3 p = parts[i]->localPosition(),
                                              want = c.parts[i].onField.front();
                        if (parts[i]->parent() != caster->transform()->parent() ||
                            std::abs(p.x - want.x) > 0.01f || std::abs(p.y - want.y) > 0.01f)
                            ++offField;
                    }
                return done;
            },
            20));
        for (size_t i = 0; i < c.parts.size(); ++i)
            for (size_t k = 0; k < c.parts[i].looks.size(); ++k)
                EXPECT_EQ(seen[i][k], c.parts[i].looks[k].on ? 1 : 0)
                    << c.parts[i].path << " at " << c.parts[i].looks[k].at;
        EXPECT_EQ(offField, 0) << "not at its place";
        RunSeconds(2.5);
        for (engine::Transform* p : parts)
            EXPECT_FALSE(p->gameObject()->activeInHierarchy()) << "left shown";
        for (engine::Transform* p : parts)
            EXPECT_TRUE(p->IsChildOf(object->transform())) << "left on the field";
        PutAway(play, object);
    }
}

// Each play's special background: when it comes and goes after the clip starts.
TEST_F(BeatPlays261Test, EachPlaysBackgroundComesAndGoesAtItsMoments) {
    struct Case {
        int id;
        Who who;
        int n;
        double on, off;
    };
    const double f = kFrame;
    const Case cases[] = {
        {261030, Who::ALLIES, 3, 0, 1.7},       {261033, Who::FOES, 1, 1.7, 3.2},
        {261036, Who::FOES, 1, 0.85, 1.85},     {261039, Who::FOES, 1, 0, 1.95 + f},
        {261042, Who::FOES, 1, 2.3, 3.2},       {261045, Who::FOES, 2, 1.3, 2.05 + 0.15 * 14 + 0.1 + 0.3},
        {261048, Who::FOES, 2, 0.25, 1.85},     {261054, Who::FOES, 2, 0, 2.9},
        {261057, Who::FOES, 2, 0.35, 2.05 + f}, {261060, Who::ALLIES, 3, 0, 2.9},
        {261069, Who::FOES, 2, 0, 3.55},        {261072, Who::FOES, 1, 0.7, 2.4},
    };
    skilltest::StagingWatch staging(field());
    for (const Case& c : cases) {
        SCOPED_TRACE("SP_" + std::to_string(c.id));
        const family261_beats::Play261Row* row = family261_beats::PlayRowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        Hook(play, TargetsOf({c.id, c.who, c.n, {}, {}}));
        double clipStart = -1, on = -1, off = -1;
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == row->clip)
                    clipStart = now;
                const bool shown = staging.background->activeSelf();
                if (clipStart >= 0 && on < 0 && shown)
                    on = now - clipStart;
                if (on >= 0 && off < 0 && !shown)
                    off = now - clipStart;
                return play->isSkillEnd() && off >= 0;
            },
            20));
        EXPECT_NEAR(on, c.on, 1.5 / 60) << "on";
        EXPECT_NEAR(off, c.off, 1.5 / 60) << "off";
        RunSeconds(2.5);
        PutAway(play, object);
    }
}

// Each play's background goes and its camera is told to zoom out at their moments after the clip starts;
// the end step's zoom-out, when the play's end gives the camera back, is the last of them.
TEST_F(BeatPlays261Test, EachPlaysBackgroundGoesAndItsCameraZoomsOutAtItsMoments) {
    struct Case {
        int id;
        Who who;
        int n;
        double off;
        std::vector<double> zoomOuts;
    };
    const double f = kFrame;
    const Case cases[] = {
        // Out with the background, then given back by the end step half a second later.
        {261030, Who::ALLIES, 3, 1.7, {1.7, 2.2}},
        // No background: out with the end step alone, after the barrages' 4 s, the effects' 1.45 s or the
        // waves and the final blow.
        {261032, Who::FOES, 2, -1, {5.2}},
        {261044, Who::ALLIES, 3, -1, {2.3}},
        {261053, Who::FOES, 2, -1, {5.075}},
        {261033, Who::FOES, 1, 3.2, {3.2}},
        {261036, Who::FOES, 1, 1.85, {2.35 + f}},  // the end counts from the callback, a frame after the hit
        {261039, Who::FOES, 1, 1.95 + f, {2.45 + f}},
        {261042, Who::FOES, 1, 3.2, {3.7}},
        {261045, Who::FOES, 2, 4.55, {5.75}},  // the figure fades between the two
        {261048, Who::FOES, 2, 1.85, {2.25}},
        {261054, Who::FOES, 2, 2.9, {3.5}},
        {261057, Who::FOES, 2, 2.05 + f, {2.55 + f}},
        {261060, Who::ALLIES, 3, 2.9, {2.9}},
        {261069, Who::FOES, 2, 3.55, {3.85}},
        {261072, Who::FOES, 1, 2.4, {2.9}},
    };
    skilltest::StagingWatch staging(field());
    for (const Case& c : cases) {
        SCOPED_TRACE("SP_" + std::to_string(c.id));
        const family261_beats::Play261Row* row = family261_beats::PlayRowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        Hook(play, TargetsOf({c.id, c.who, c.n, {}, {}}));
        skilltest::StagingMoments moments(staging, caster, row->clip);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                moments.Take();
                return play->isSkillEnd();
            },
            20));
        // Watched on past the end step, which may take the background away in the frame the use ends.
        const double until = engine::Time::timeAsDouble() + 1.5;
        RunUntil(
            [&] {
                moments.Take();
                return engine::Time::timeAsDouble() >= until;
            },
            5);
        EXPECT_NEAR(moments.goneAt, c.off, kSlack) << "off";
        ASSERT_EQ(moments.zoomOuts.size(), c.zoomOuts.size());
        for (size_t k = 0; k < c.zoomOuts.size(); ++k)
            EXPECT_NEAR(moments.zoomOuts[k], c.zoomOuts[k], kSlack) << k;
        PutAway(play, object);
    }
}

// The caster's clips and figure at their moments after the clip starts, with clips short enough that a
// follow-up queued at once would already have run: 261038's "Skill" loops until "Skill_Back" is queued
// behind it at 1.45 s; 261053's and 261054's clips play alone until their "Back" cuts in; 261053's figure
// dashes 300 ahead for the waves and comes back with "Back"; 261054 runs a round of "My_Turn" at 1.5 times
// its pace after "Back" before she idles.
TEST_F(BeatPlays261Test, TheCastersClipsAndFigureKeepTheirMoments) {
    constexpr float kAnyX = -9999;
    struct Look {
        double at;
        std::string clip;  // on track 0
        float x = kAnyX;   // the figure's local x from where it stood
        float speed = 0;   // the clip's own pace; 0: not looked at
    };
    struct Case {
        int id;
        Who who;
        int n;
        std::vector<Look> looks;
    };
    const std::vector<Case> cases = {
        {261038, Who::SELF, 1, {{0.7, "Skill"}, {1.2, "Skill"}, {1.7, "Skill_Back"}, {2.2, "Idle"}}},
        {261053,
         Who::FOES,
         2,
         {{0.7, "Skill", 0},
          {1.2, "Skill", 300},
          {3.7, "Skill", 300},
          {3.9, "Back"},
          {4.2, "Idle_Battle", 0}}},
        {261054,
         Who::FOES,
         2,
         {{1.0, "Skill_2"},
          {1.8, "Skill_2"},
          {2.0, "Back"},
          {2.3, "My_Turn", kAnyX, 1.5f},
          {2.7, "Idle_Battle"}}},
    };
    std::string json =
        R"({"name":"heroine","bones":[{"name":"root"},{"name":"Pelvis","parent":"root"}],"animations":[)"
        R"({"name":"Ready","duration":0.3},{"name":"Skill","duration":0.5},)"
        R"({"name":"Skill_2","duration":0.5},{"name":"Skill_Back","duration":0.5},)"
        R"({"name":"Back","duration":0.3},{"name":"My_Turn","duration":0.6},{"name":"Idle","duration":1},)"
        R"({"name":"Idle_Battle","duration":1}]})";
    std::string error;
    auto data = engine::SkeletonData::Parse(json, "heroine", &error);
    ASSERT_TRUE(data) << error;
    caster->skAni->SetSkeletonData(data);
    for (const Case& c : cases) {
        SCOPED_TRACE("SP_" + std::to_string(c.id));
        const family261_beats::Play261Row* row = family261_beats::PlayRowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        engine::Transform* figure = caster->skAni->transform();
        struct Seen {
            bool taken = false;
            std::string clip;
            float x = 0;
            float speed = 0;
        };
        std::vector<Seen> seen(c.looks.size());
        double clipStart = -1;
        float standsX = 0;
        play->TargetSetting(TargetsOf({c.id, c.who, c.n, {}, {}}), nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == row->clip) {
                    clipStart = now;
                    standsX = figure->localPosition().x;
                }
                bool done = clipStart >= 0;
                for (size_t k = 0; clipStart >= 0 && k < c.looks.size(); ++k) {
                    if (seen[k].taken)
                        continue;
                    done = false;
                    if (now - clipStart >= c.looks[k].at)
                        seen[k] = {true, e && e->animation() ? e->animation()->name : "",
                                   figure->localPosition().x - standsX, e ? e->TimeScale() : 0};
                }
                return done && play->isSkillEnd();
            },
            20));
        for (size_t k = 0; k < c.looks.size(); ++k) {
            SCOPED_TRACE(c.looks[k].at);
            EXPECT_EQ(seen[k].clip, c.looks[k].clip);
            if (c.looks[k].x != kAnyX) {
                EXPECT_NEAR(seen[k].x, c.looks[k].x, 1) << "the figure";
            }
            if (c.looks[k].speed > 0) {
                EXPECT_FLOAT_EQ(seen[k].speed, c.looks[k].speed);
            }
        }
        RunSeconds(2.5);
        PutAway(play, object);
    }
}

// 261036's two projectiles set off 0.2 s apart from (165, 60) beside the caster, their bursts put away,
// and speed up toward the first target, drifting off it (x -60 to 59, y 30 to 119) by the end of their
// 0.7 s flights; each strike, 0.1 s before its flight ends, shows the burst for the body. A second after
// the use ends every entry has its body back and its burst away. An enemy caster throws the mirrored
// twin from (-165, 60) beside her onto a player.
TEST_F(BeatPlays261Test, TheProjectilesSpeedUpOntoTheFirstTargetAndBurstAtTheirHits) {
    BattleUnitCtr* const hero = caster;
    struct Side {
        const char* name;
        int d;
        const char* projectile;
    };
    for (const Side& side : {Side{"player side", 1, "Projectile"}, Side{"enemy side", -1, "Projectile_R"}}) {
        SCOPED_TRACE(side.name);
        UnitList aimed(foes.begin(), foes.begin() + 2);
        if (side.d < 0) {
            caster = foes[3];
            Figure(caster, {{"Ready", 0.3f, {}}, {"Skill", 2.0f, {}}, {"Idle_Battle", 1, {}}});
            aimed = UnitList(allies.begin(), allies.begin() + 2);
        }
        auto* play = PlacedPlay(261036);
        ASSERT_NE(play, nullptr);
        ASSERT_EQ(play->direction, side.d);
        engine::GameObject* object = play->gameObject();
        struct Frame {
            double at;
            engine::Vector3 p;
            bool body, burst;
        };
        std::vector<Frame> frames[2];
        double clipStart = -1;
        engine::Vector3 start[2];
        play->TargetSetting(aimed, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill")
                    clipStart = now;
                for (size_t k = 0; clipStart >= 0 && k < 2; ++k) {
                    engine::GameObject* entry = play->effectPool[k * aimed.size()].get();
                    if (frames[k].empty())
                        start[k] = entry->transform()->parent()->position() +
                                   engine::Vector3{165.0f * static_cast<float>(side.d), 60, 0};
                    engine::Transform* t = entry->transform();
                    frames[k].push_back(
                        {now - clipStart, t->position(),
                         entry->activeInHierarchy() && t->GetChild(0)->gameObject()->activeSelf(),
                         entry->activeInHierarchy() && t->GetChild(1)->gameObject()->activeSelf()});
                }
                return play->isSkillEnd();
            },
            20));
        const auto At = [](const std::vector<Frame>& f, double at) {
            const Frame* best = &f.front();
            for (const Frame& fr : f)
                if (std::abs(fr.at - at) < std::abs(best->at - at))
                    best = &fr;
            return *best;
        };
        const engine::Vector3 to = skillunit::TransformOf(aimed[0])->position();
        for (size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(testing::Message() << "projectile " << k);
            EXPECT_EQ(play->effectPool[k * aimed.size()]->name().rfind(side.projectile, 0), 0u)
                << play->effectPool[k * aimed.size()]->name();
            EXPECT_EQ(
                play->effectPool[k * aimed.size()]->name().find("_R", std::string(side.projectile).size()),
                std::string::npos);
            const double launch = 0.85 + 0.2 * static_cast<double>(k), hit = launch + 0.6;
            ASSERT_FALSE(frames[k].empty());
            const Frame before = At(frames[k], launch - 0.03), off = At(frames[k], launch + 0.02);
            EXPECT_FALSE(before.body || before.burst) << "shown before its launch";
            EXPECT_TRUE(off.body);
            EXPECT_FALSE(off.burst) << "its burst put away as it sets off";
            EXPECT_NEAR(off.p.x, start[k].x, 5);
            EXPECT_NEAR(off.p.y, start[k].y, 5);
            // Halfway through its time it has come an eighth of the way, and drifted by half its drift.
            const Frame mid = At(frames[k], launch + 0.35);
            const float way = 0.125f;
            EXPECT_NEAR(mid.p.x - start[k].x, way * (to.x - start[k].x), 31) << "speeds up";
            EXPECT_GE(mid.p.y - start[k].y - way * (to.y - start[k].y), 14);
            EXPECT_LE(mid.p.y - start[k].y - way * (to.y - start[k].y), 61);
            const Frame flying = At(frames[k], hit - 0.03), struck = At(frames[k], hit + 0.03);
            EXPECT_TRUE(flying.body && !flying.burst) << "the body flies";
            EXPECT_TRUE(!struck.body && struck.burst) << "the burst shows at its hit";
            const Frame end = At(frames[k], launch + 0.75);
            EXPECT_GE(end.p.x - to.x, -60.01f);
            EXPECT_LE(end.p.x - to.x, 59.01f);
            EXPECT_GE(end.p.y - to.y, 29.99f);
            EXPECT_LE(end.p.y - to.y, 119.01f);
        }
        RunSeconds(1.1);
        for (const auto& entry : play->effectPool) {
            EXPECT_TRUE(entry->transform()->GetChild(0)->gameObject()->activeSelf()) << "the body back";
            EXPECT_FALSE(entry->transform()->GetChild(1)->gameObject()->activeSelf()) << "the burst away";
        }
        PutAway(play, object);
        caster = hero;
    }
}

// A follow-up due (isSkillFinish cleared during the callback): 261039 leaves the caster at the front
// without the attack end; 261057 ends without it, 0.5 s after the callback instead of 1 s.
TEST_F(BeatPlays261Test, AFollowUpDueKeepsTheAttackOpen) {
    for (int id : {261039, 261057}) {
        SCOPED_TRACE(id);
        engine::GameObject* object = EffectObject(id);
        auto* play = AddPlay(object, id);
        ASSERT_NE(play, nullptr);
        const UnitList targets{foes[0]};
        caster->isSkillAttackEnd = false;
        double calledAt = 0, endedAt = 0;
        play->TargetSetting(
            targets,
            [&] {
                calledAt = engine::Time::timeAsDouble();
                play->isSkillFinish = false;
            },
            nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 20));
        endedAt = engine::Time::timeAsDouble();
        EXPECT_FALSE(caster->isSkillAttackEnd);
        if (id == 261039) {
            EXPECT_NEAR(endedAt - calledAt, 1.0 + kFrame, kSlack);
            EXPECT_GT(std::abs(caster->transform()->localPosition().x - play->originPosition.x),
                      1.0f);  // still at the front
        } else {
            EXPECT_GE(endedAt - calledAt, 0.5 + kFrame - kSlack);
        }
        // The next use sets the flag again and ends the attack.
        play->TargetSetting(
            targets, [] {}, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil([&] { return !play->isSkillEnd(); }, 5));
        ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 20));
        EXPECT_TRUE(play->isSkillFinish);
        EXPECT_TRUE(caster->isSkillAttackEnd);
        PutAway(play, object, 0.5);
    }
}

// A volley holder without shots: only the final blow, 0.3 of the power.
TEST_F(BeatPlays261Test, AVolleyWithoutShotsDealsOnlyItsFinalBlow) {
    engine::GameObject* object = EffectObject(261072);
    engine::Transform* holder = object->transform()->GetChild(0);
    // The shots leave the holder (destroyed at the frame's end).
    while (holder->childCount() > 0) {
        engine::GameObject* shot = holder->GetChild(0)->gameObject();
        shot->transform()->SetParent(nullptr, false);
        engine::Destroy(shot);
    }
    auto* play = AddPlay(object, 261072);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(Play(play, {foes[0]}));
    ASSERT_EQ(blows.size(), 1u);
    EXPECT_NEAR(blows[0].amount, 0.3f * kPower, 0.5f);
}

// 261072's shots strike with their hit effects at 0.6 of their size, the final blow with its own at full
// size, which it keeps for the next use.
TEST_F(BeatPlays261Test, TheVolleysShotsHitSmallAndItsFinalBlowFull) {
    auto* play = PlacedPlay(261072);
    ASSERT_NE(play, nullptr);
    engine::GameObject* object = play->gameObject();
    std::map<const engine::GameObject*, float> shownAt;  // each entry's scale as it first shows
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use + 1);
        shownAt.clear();
        play->TargetSetting({foes[0]}, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                for (const auto& entry : play->effectPool)
                    if (entry && entry->activeInHierarchy())
                        shownAt.try_emplace(entry.get(), entry->transform()->localScale().x);
                return play->isSkillEnd();
            },
            20));
        ASSERT_EQ(shownAt.size(), 8u) << "seven shots and the final blow";
        int full = 0;
        for (const auto& [entry, scale] : shownAt) {
            if (std::abs(scale - 1) < 1e-4f)
                ++full;
            else
                EXPECT_NEAR(scale, 0.6f, 1e-4f);
        }
        EXPECT_EQ(full, 1) << "the final blow alone at full size";
        RunSeconds(2.5);
    }
    PutAway(play, object);
}

// 261054's shock wave emits from the first hit until the caster's bars come back, 2 s into the clip, and
// emits again at the next use.
TEST_F(BeatPlays261Test, TheShockWaveEmitsUntilTwoSecondsIntoEachUse) {
    auto* play = PlacedPlay(261054);
    ASSERT_NE(play, nullptr);
    engine::GameObject* object = play->gameObject();
    auto* shock = object->transform()->Find("Shock")->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(shock, nullptr);
    const std::pair<double, bool> looks[] = {{1.6, true}, {1.95, true}, {2.05, false}, {3.0, false}};
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use + 1);
        std::vector<int> seen(std::size(looks), -1);
        double clipStart = -1;
        play->TargetSetting({foes[0]}, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill_2")
                    clipStart = now;
                for (size_t k = 0; clipStart >= 0 && k < std::size(looks); ++k)
                    if (seen[k] < 0 && now - clipStart >= looks[k].first)
                        seen[k] = shock->gameObject()->activeInHierarchy() && shock->isEmitting() ? 1 : 0;
                return play->isSkillEnd();
            },
            20));
        for (size_t k = 0; k < std::size(looks); ++k)
            EXPECT_EQ(seen[k], looks[k].second ? 1 : 0) << "at " << looks[k].first;
        RunSeconds(2.5);
    }
    PutAway(play, object);
}

// 261043 in the normal-attack form: each hit event deals its share as 0.4 then 0.6, 0.25 s apart;
// the logic's callbacks and the attack end once, at the last event.
TEST_F(BeatPlays261Test, TheNormalAttackPlayDealsEachEventsShareInTwoBlows) {
    struct Events {
        int count;
    };
    for (Events e : {Events{1}, Events{2}}) {
        SCOPED_TRACE(e.count);
        std::vector<std::pair<std::string, float>> events;
        for (int k = 0; k < e.count; ++k)
            events.emplace_back("Attack" + std::to_string(k + 1), 0.2f + 0.5f * static_cast<float>(k));
        BattleUnitCtr* hero =
            Unit("hero" + std::to_string(e.count), UnitSide::PLAYER, {.position = 2, .attack = 1000});
        Figure(hero, {{"Attack", 1.5f, events}, {"Idle", 1, {}}, {"Idle_Battle", 1, {}}});
        hero->attackEventCount = e.count;
        auto* play = dynamic_cast<family261_beats::SP_261043*>(hero->gameObject()->AddComponent("SP_261043"));
        ASSERT_NE(play, nullptr);
        play->Init(hero, nullptr, Level(), 0);
        blows.clear();
        std::vector<std::string> order;
        hero->isSkillAttackEnd = false;
        play->TargetSetting(
            {foes[0]}, [&] { order.push_back(hero->isSkillAttackEnd ? "S+E" : "S"); }, nullptr,
            [&] { order.push_back("H"); }, nullptr);
        play->onTargetHit = [&](BattleUnitCtr*) { order.push_back("T"); };
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 10));
        RunSeconds(1);
        ASSERT_EQ(blows.size(), static_cast<size_t>(2 * e.count));
        float total = 0;
        for (size_t k = 0; k < blows.size(); ++k) {
            EXPECT_NEAR(blows[k].amount, (k % 2 == 0 ? 0.4f : 0.6f) * kPower / static_cast<float>(e.count),
                        0.5f)
                << k;
            if (k % 2 == 1) {
                EXPECT_NEAR(blows[k].at - blows[k - 1].at, 0.25, kSlack);
            }
            total += blows[k].amount;
        }
        EXPECT_NEAR(total, kPower, 1.0f);
        std::vector<std::string> want(static_cast<size_t>(e.count), "H");
        want.push_back("T");
        want.push_back("S");
        EXPECT_EQ(order, want);
        EXPECT_TRUE(hero->isSkillAttackEnd);
    }
}

// 261047's scroll runs while its effects show and stops, at its first offset, with the use.
// The parts a play draws at fixed orders take them on the caster's layer at set-up, a later part over an
// earlier one's; the pool's copies carry them.
TEST_F(BeatPlays261Test, ThePartsAtFixedOrdersTakeThemAtSetUp) {
    caster->skAni->sortingLayerName = "Unit";
    int checked = 0;
    for (const family261_beats::Play261Row& row : family261_beats::PlayRows()) {
        if (row.childLayers.empty())
            continue;
        SCOPED_TRACE(row.id);
        engine::GameObject* object = EffectObject(row.id);
        int missing = 0;
        const std::map<const engine::GameObject*, int> expected =
            skilltest::FixedOrders(object, row.childLayers, &missing);
        EXPECT_EQ(missing, 0) << "a part at no path of the template";
        auto* play = AddPlay(object, row.id);
        ASSERT_NE(play, nullptr);
        checked += skilltest::ExpectFixedOrders(expected, "Unit");
        // The pool's copies of a layered child carry its order.
        for (const auto& entry : play->effectPool) {
            const auto it = expected.find(play->effectPool.front().get());
            const auto* particles = entry ? entry->GetComponent<engine::ParticleSystem>() : nullptr;
            if (it != expected.end() && particles) {
                EXPECT_EQ(particles->renderer.sortingOrder, it->second);
            }
        }
        engine::Destroy(object);
        RunSeconds(0.1);
    }
    EXPECT_GE(checked, 5);
}

// The cast effects of the plays drawn about the caster once the clip has started: the first particles under
// each part (by child indices) at the caster's order plus its offset, on her layer; 261039's caster herself
// at 60 until she walks back. 261072's shots drawn behind her (her order - 1) where they stand right of her.
TEST_F(BeatPlays261Test, TheCastEffectsAreDrawnAboutTheCasterAsTheClipStarts) {
    struct Part {
        std::vector<int> path;
        int offset;
    };
    struct Case {
        int id;
        Who who;
        std::vector<Part> parts;
        int casterAt = -1;       // the caster's own order from the clip's start; -1: as it stood
        std::vector<int> right;  // a part first moved right of its origin; empty: none
    };
    const std::vector<Case> cases = {
        {261030, Who::ALLIES, {{{0}, 5}}},
        {261035, Who::ALLIES, {{{0}, 3}}},
        {261038, Who::SELF, {{{0}, 3}}},
        {261039, Who::FOES, {{{0}, 3}}, 60},
        {261044, Who::ALLIES, {{{0}, 5}}},
        {261047, Who::ALLIES, {{{0}, 2}}},
        {261048, Who::FOES, {{{0}, -1}, {{2}, 3}, {{3}, 3}}},
        {261060, Who::ALLIES, {{{0}, 3}}},
        {261072, Who::FOES, {{{0}, 2}, {{1}, 3}}},
        {261072, Who::FOES, {{{0, 2}, 2}, {{0, 3}, -1}, {{0, 4}, 2}}, -1, {0, 3}},
    };
    caster->skAni->sortingLayerName = "Unit";
    for (const Case& c : cases) {
        SCOPED_TRACE("SP_" + std::to_string(c.id));
        const family261_beats::Play261Row* row = family261_beats::PlayRowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        engine::GameObject* object = EffectObject(c.id);
        if (!c.right.empty()) {
            engine::Transform* t = object->transform();
            for (int k : c.right)
                t = t && k < t->childCount() ? t->GetChild(k) : nullptr;
            ASSERT_NE(t, nullptr);
            t->SetLocalPosition({40, 0, 0});
        }
        std::vector<engine::ParticleSystem*> particles;
        for (const Part& p : c.parts) {
            engine::Transform* t = object->transform();
            for (int k : p.path)
                t = t && k < t->childCount() ? t->GetChild(k) : nullptr;
            particles.push_back(t ? t->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true)
                                  : nullptr);
            ASSERT_NE(particles.back(), nullptr);
        }
        auto* play = AddPlay(object, c.id);
        ASSERT_NE(play, nullptr);
        caster->transform()->SetLocalPosition(play->originPosition);
        // At rest again: a clip played alone holds its last pose after the use before.
        caster->skAni->state()->SetAnimation(0, "Idle_Battle", true);
        play->TargetSetting(TargetsOf({c.id, c.who, 1, {}, {}}), nullptr, nullptr, nullptr, nullptr);
        bool started = false;
        const int stood = skillunit::SortingOrder(caster);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                started = started || (e && e->animation() && e->animation()->name == row->clip);
                return started;
            },
            20));
        RunSeconds(0.05);
        for (size_t k = 0; k < c.parts.size(); ++k) {
            EXPECT_EQ(particles[k]->renderer.sortingOrder - skillunit::SortingOrder(caster),
                      c.parts[k].offset)
                << "part " << c.parts[k].path.front();
            EXPECT_EQ(particles[k]->renderer.sortingLayerName, "Unit");
        }
        if (c.casterAt >= 0) {
            EXPECT_EQ(skillunit::SortingOrder(caster), c.casterAt);
        }
        RunUntil([&] { return play->isSkillEnd(); }, 20);
        RunSeconds(2.5);
        EXPECT_EQ(skillunit::SortingOrder(caster), stood) << "back at her own order after the use";
        PutAway(play, object);
    }
}

// Parts whose order follows the use: 261045's hit entries behind the rest when the template puts them over
// the group's origin, its last entry's back part between; 261033's leapers over the field, on the caster's
// layer, whatever their targets.
TEST_F(BeatPlays261Test, TheOrdersThatFollowWhereThePartsStand) {
    caster->skAni->sortingLayerName = "Unit";
    {
        engine::GameObject* object = EffectObject(261045);
        engine::Transform* group = object->transform()->Find("HitGroup");
        ASSERT_TRUE(group && group->childCount() == 15);
        group->GetChild(0)->SetLocalPosition({0, 50, 0});
        auto* play = AddPlay(object, 261045);
        ASSERT_NE(play, nullptr);
        const auto order = [](engine::Transform* t) {
            return t->gameObject()->GetComponent<engine::ParticleSystem>()->renderer.sortingOrder;
        };
        EXPECT_EQ(order(group->GetChild(0)), 75) << "over the origin";
        for (int i = 1; i < 15; ++i)
            EXPECT_EQ(order(group->GetChild(i)), 99) << i;
        EXPECT_EQ(order(group->GetChild(14)->Find("Back")), 76);
        EXPECT_EQ(group->GetChild(0)
                      ->gameObject()
                      ->GetComponent<engine::ParticleSystem>()
                      ->renderer.sortingLayerName,
                  "Unit");
        engine::Destroy(object);
        RunSeconds(0.1);
    }
    std::shared_ptr<const engine::Template> figured =
        skilltest::WithFigures("PF_BS_Skill_261033", {{"Leaper/Figure", "leaper261033", {"Idle", "Jump"}}});
    ASSERT_TRUE(figured);
    engine::GameObject* object =
        engine::Instantiate(*figured, caster->transform(), engine::Vector3{}, engine::Vector3::one);
    engine::SkeletonAnimation* leaper =
        object->transform()->Find("Leaper/Figure")->gameObject()->GetComponent<engine::SkeletonAnimation>();
    auto* play = AddPlay(object, 261033);
    ASSERT_NE(play, nullptr);
    play->TargetSetting({foes[0]}, nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    int figureOrder = -1;
    std::string figureLayer;
    ASSERT_TRUE(RunUntil(
        [&] {
            engine::GameObject* entry = play->effectPool.front();
            if (entry->activeInHierarchy() && figureOrder < 0) {
                figureOrder = leaper->sortingOrder;
                figureLayer = leaper->sortingLayerName;
            }
            return play->isSkillEnd();
        },
        20));
    EXPECT_EQ(figureOrder, 95);
    EXPECT_EQ(figureLayer, "Unit");
    engine::Destroy(object);
    RunSeconds(0.1);
}

// 261045's figure, drawn at 95 and unseen until its use, appears afresh as the background comes (1.3 s into
// the clip), rages from the first hit, calms 0.3 s after the last and fades out before the use ends.
TEST_F(BeatPlays261Test, TheRageFigureAppearsRagesCalmsAndFades) {
    engine::ComponentRegistry::Global().Register<family261_beats::SP_261045>("SP_261045");
    std::shared_ptr<const engine::Template> figured = skilltest::WithFigures(
        "PF_BS_Skill_261045", {{"Figure", "figure261045", {"Appear", "Angry", "Idle"}}});
    ASSERT_TRUE(figured);
    engine::GameObject* object =
        engine::Instantiate(*figured, caster->transform(), engine::Vector3{}, engine::Vector3::one);
    engine::SkeletonAnimation* figure =
        object->transform()->Find("Figure")->gameObject()->GetComponent<engine::SkeletonAnimation>();
    auto* play = AddPlay(object, 261045);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(figure->sortingOrder, 95);
    EXPECT_NEAR(figure->alpha(), 0, 1e-3);
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        play->TargetSetting(foes, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        double clipStart = -1;
        std::map<std::string, double> clipAt;
        std::map<int, float> alphaAt;                  // by hundredths of a second after the clip starts
        std::string playing(figure->AnimationName());  // the last use's clip until the figure starts another
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill")
                    clipStart = now;
                if (clipStart >= 0) {
                    const std::string name(figure->AnimationName());
                    if (name != playing && !clipAt.count(name))
                        clipAt[name] = now - clipStart;
                    playing = name;
                    alphaAt[static_cast<int>(std::lround((now - clipStart) * 100))] = figure->alpha();
                }
                return play->isSkillEnd();
            },
            20));
        const double last = 2.05 + 0.15 * 14 + 0.1;
        EXPECT_NEAR(clipAt["Appear"], 1.3, 1.5 / 60);
        EXPECT_NEAR(clipAt["Angry"], 2.05, 1.5 / 60);
        EXPECT_NEAR(clipAt["Idle"], last + 0.3, 1.5 / 60);
        const auto near = [&](double at) {
            return alphaAt.lower_bound(static_cast<int>(std::lround(at * 100)))->second;
        };
        EXPECT_NEAR(near(1.4), 1, 1e-3) << "seen once started afresh";
        EXPECT_NEAR(near(last + 0.7), 1, 1e-3);
        EXPECT_NEAR(near(last + 1.4), 0, 1e-3) << "faded before the end";
        RunSeconds(1);
    }
    engine::Destroy(object);
    RunSeconds(0.1);
}

// The figures of the kept plays: each shows and plays its clip at its play's moment, at the alpha it takes
// there; a pooled figure first stands where its play sends it off (x: its entry's world x less the caster
// figure's), the runner of 261042 crosses the field from its start (x: its world x less the play object's).
// Nothing stays shown after the use.
TEST_F(BeatPlays261Test, TheFiguresPlayTheirClipsAtTheirMoments) {
    constexpr float kAny = -9999;
    struct Look {
        double at;         // after the clip starts
        int entry;         // the pool entry whose child 0 is the figure; -1: the case's part
        std::string clip;  // on its track 0; empty: not looked at
        float alpha = kAny;
        float x = kAny;
        bool shown = true;
    };
    struct Case {
        int id;
        int n;
        std::string part;  // a child of the play object, by name
        std::vector<Look> looks;
    };
    const float runAt = 2.4f, runFrom = -300, runBy = 2250, runFor = 0.75f;
    const Case cases[] = {
        // Each leaper waits beside the caster, crouches 0.7 s later and is gone as it lands, 0.1 s after the
        // one before.
        {261033,
         2,
         "",
         {{0.72, 0, "Idle", 1, 60},
          {0.72, 1, "Idle", 1, 60},
          {1.38, 0, "Idle", 1},
          {1.42, 0, "Jump", 1},
          {1.42, 1, "Jump", 1},
          {2.62, 0, "Jump", 0},
          {2.62, 1, "Jump", 1},
          {2.72, 1, "Jump", 0}}},
        // Unseen until it sets off; then across the field, linear.
        {261042,
         1,
         "Runner",
         {{1.78, -1, "", kAny, kAny, false},
          {1.82, -1, "Skill", 0},
          {runAt + runFor / 2, -1, "Skill", 1, runFrom + runBy / 2},
          {3.3, -1, "", 1, runFrom + runBy}}},
        {261048,
         2,
         "",
         {{0.23, 0, "", kAny, kAny, false}, {0.27, 0, "animation", 1}, {0.27, 1, "animation", 1}}},
        // Off from over the caster, each gone into its burst by its longest flight.
        {261057,
         3,
         "",
         {{0.37, 0, "animation", 1, 75},
          {0.37, 1, "animation", 1, 75},
          {0.37, 2, "animation", 1, 75},
          {1.5, 0, "animation", 0},
          {1.5, 2, "animation", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const family261_beats::Play261Row* row = family261_beats::PlayRowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        engine::Transform* part = c.part.empty() ? nullptr : object->transform()->Find(c.part);
        ASSERT_TRUE(c.part.empty() || part);
        const auto figureOf = [&](int entry) -> engine::GameObject* {
            if (entry < 0)
                return part->gameObject();
            if (entry >= static_cast<int>(play->effectPool.size()))
                return nullptr;
            engine::Transform* e = play->effectPool[static_cast<size_t>(entry)]->transform();
            return e->childCount() > 0 ? e->GetChild(0)->gameObject() : nullptr;
        };
        struct Seen {
            bool taken = false, shown = false;
            std::string clip;
            float alpha = 0, x = 0;
        };
        std::vector<Seen> seen(c.looks.size());
        double clipStart = -1;
        play->TargetSetting(UnitList(foes.begin(), foes.begin() + c.n), nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == row->clip)
                    clipStart = now;
                for (size_t k = 0; clipStart >= 0 && k < c.looks.size(); ++k) {
                    const Look& l = c.looks[k];
                    engine::GameObject* figure = figureOf(l.entry);
                    if (seen[k].taken || now - clipStart < l.at || !figure)
                        continue;
                    engine::SkeletonAnimation* sk = TableSkillPlay::FigureOf(figure);
                    seen[k].taken = true;
                    seen[k].shown = figure->activeInHierarchy();
                    seen[k].clip = sk ? std::string(sk->AnimationName()) : "";
                    seen[k].alpha = sk ? sk->alpha() : -1;
                    const float own = skillunit::SkeletonOf(caster)->gameObject()->transform()->position().x;
                    seen[k].x = l.entry < 0
                                    ? figure->transform()->position().x - play->transform()->position().x
                                    : figure->transform()->parent()->position().x - own;
                }
                return play->isSkillEnd();
            },
            20));
        for (size_t k = 0; k < c.looks.size(); ++k) {
            const Look& l = c.looks[k];
            SCOPED_TRACE(testing::Message() << "at " << l.at << " entry " << l.entry);
            ASSERT_TRUE(seen[k].taken);
            EXPECT_EQ(seen[k].shown, l.shown);
            if (!l.clip.empty()) {
                EXPECT_EQ(seen[k].clip, l.clip);
            }
            if (l.alpha != kAny) {
                EXPECT_NEAR(seen[k].alpha, l.alpha, 1e-3f);
            }
            if (l.x != kAny) {
                EXPECT_NEAR(seen[k].x, l.x, 2 * runBy / runFor / 60 + 1);  // up to two frames of the run
            }
        }
        RunSeconds(2.5);
        for (const auto& entry : play->effectPool)
            EXPECT_FALSE(entry && entry->activeInHierarchy()) << "left shown";
        if (part) {
            EXPECT_FALSE(part->gameObject()->activeInHierarchy()) << "left shown";
        }
        PutAway(play, object);
    }
}

// 261042's parts take their orders from the caster's as the clip starts (the runner 2 under it, the cast
// effect 2 over, the streak and the trail 1 under); the hit effect shows at the first target, 50 up; as the
// use ends the runner is unseen, and a second later the effects and the trail go.
TEST_F(BeatPlays261Test, TheRunnersPartsTakeTheCastersOrdersAndGoASecondAfterTheEnd) {
    caster->skAni->sortingLayerName = "Unit";
    auto* play = PlacedPlay(261042);
    ASSERT_NE(play, nullptr);
    engine::GameObject* object = play->gameObject();
    engine::Transform* t = object->transform();
    engine::GameObject* cast = t->Find("Cast")->gameObject();
    engine::GameObject* runner = t->Find("Runner")->gameObject();
    engine::GameObject* trail = t->Find("Runner/Trail")->gameObject();
    engine::GameObject* streak = t->Find("Streak")->gameObject();
    engine::GameObject* hit = t->Find("Hit")->gameObject();
    const auto order = [](engine::GameObject* o) {
        return o->GetComponent<engine::ParticleSystem>()->renderer.sortingOrder;
    };
    engine::SkeletonAnimation* sk = TableSkillPlay::FigureOf(runner);
    ASSERT_NE(sk, nullptr);
    struct Seen {
        int own = 0, runner = 0, cast = 0, trail = 0, streak = 0;
        engine::Vector3 hitAt{}, target{};
        bool hitShown = false;
        float alphaAtEnd = -1;
        std::vector<bool> atEnd, afterEnd;
    } seen;
    const std::vector<engine::GameObject*> parts = {cast, streak, hit, trail};
    double clipStart = -1;
    bool ordersTaken = false, hitTaken = false;
    play->TargetSetting({foes[1], foes[0]}, nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::timeAsDouble();
            const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
            if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill")
                clipStart = now;
            if (clipStart >= 0 && !ordersTaken) {
                ordersTaken = true;
                seen.own = caster->skAni->sortingOrder;
                seen.runner = sk->sortingOrder;
                seen.cast = order(cast);
                seen.trail = order(trail);
                seen.streak = order(streak);
            }
            if (clipStart >= 0 && !hitTaken && now - clipStart >= 2.65) {
                hitTaken = true;
                seen.hitShown = hit->activeInHierarchy();
                seen.hitAt = hit->transform()->position();
                seen.target = skillunit::TransformOf(foes[1])->position();
            }
            if (clipStart >= 0 && seen.alphaAtEnd < 0 && now - clipStart >= 3.75)
                seen.alphaAtEnd = sk->alpha();
            return play->isSkillEnd();
        },
        20));
    // The end step comes 3.7 s into the clip.
    RunSeconds(clipStart + 4.6 - engine::Time::timeAsDouble());
    for (engine::GameObject* p : parts)
        seen.atEnd.push_back(p->activeInHierarchy());
    RunSeconds(0.2);
    for (engine::GameObject* p : parts)
        seen.afterEnd.push_back(p->activeInHierarchy());

    EXPECT_EQ(seen.runner, seen.own - 2);
    EXPECT_EQ(seen.cast, seen.own + 2);
    EXPECT_EQ(seen.trail, seen.own - 1);
    EXPECT_EQ(seen.streak, seen.own - 1);
    EXPECT_EQ(order(hit), 100);
    EXPECT_TRUE(seen.hitShown);
    EXPECT_NEAR(seen.hitAt.x, seen.target.x, 0.01f) << "at the first target";
    EXPECT_NEAR(seen.hitAt.y, seen.target.y + 50, 0.01f);
    EXPECT_NEAR(seen.alphaAtEnd, 0, 1e-3f);
    for (size_t k = 0; k < parts.size(); ++k) {
        SCOPED_TRACE(parts[k]->name());
        EXPECT_TRUE(seen.atEnd[k]) << "still on 0.9 s after the end";
        EXPECT_FALSE(seen.afterEnd[k]) << "off a second after the end";
    }
    PutAway(play, object);
}

// 261042's runner sets off from (-300, 150) of the play object, leaves it for the caster's parent as it
// does (so it runs on the field, not with the caster), crosses 2250 that way, towards the targets' side
// (from +300 and the other way for the enemy side, whose play object is turned), and comes back under the
// play object as the use ends; the play object turns once, at the first use only.
TEST_F(BeatPlays261Test, TheRunnerCrossesTheFieldUnderTheCastersParent) {
    for (bool enemy : {false, true}) {
        SCOPED_TRACE(enemy ? "enemy" : "player");
        caster->unit.unit_side = enemy ? UnitSide::NPC : UnitSide::PLAYER;
        const float side = enemy ? -1.0f : 1.0f;
        auto* play = PlacedPlay(261042);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        engine::Transform* runner = object->transform()->Find("Runner");
        ASSERT_NE(runner, nullptr);
        engine::Transform* field = caster->transform()->parent();
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE(use);
            struct Seen {
                bool taken = false;
                engine::Transform* parent = nullptr;
                float x = 0;  // its world x less the play object's
            };
            const double looks[] = {2.45, 3.3};
            Seen seen[2];
            double clipStart = -1;
            play->TargetSetting({foes[0]}, nullptr, nullptr, nullptr, nullptr);
            play->InvokeAction(0, 0, 0, false);
            ASSERT_TRUE(RunUntil(
                [&] {
                    const double now = engine::Time::timeAsDouble();
                    const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                    if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill")
                        clipStart = now;
                    for (size_t k = 0; clipStart >= 0 && k < std::size(looks); ++k)
                        if (!seen[k].taken && now - clipStart >= looks[k])
                            seen[k] = {true, runner->parent(),
                                       runner->position().x - object->transform()->position().x};
                    return play->isSkillEnd();
                },
                20));
            for (const Seen& s : seen) {
                ASSERT_TRUE(s.taken);
                EXPECT_EQ(s.parent, field) << "on the field while it runs";
            }
            EXPECT_NEAR(seen[0].x, side * -300 + side * 2250 * 0.05f / 0.75f, 2 * 2250 / 0.75f / 60 + 1);
            EXPECT_NEAR(seen[1].x, side * (-300 + 2250), 1);
            EXPECT_EQ(runner->parent(), object->transform()) << "back under the play object";
            EXPECT_NEAR(std::abs(object->transform()->localEulerAngles().y), enemy ? 180.0f : 0.0f, 0.01f);
            RunSeconds(1.5);
        }
        PutAway(play, object);
    }
    caster->unit.unit_side = UnitSide::PLAYER;
}

// The leapers of 261033 and the projectiles of 261057 set off from beside the caster with their bursts put
// away and arc onto their targets: halfway along the straight way and raised by the arc's height at half
// their flight, landing on the target (261057's 120 above it) as the burst shows; the leapers grow into
// their own size first, and land 0.1 s apart, each flight 0.1 s longer. Their trails emit in flight alone.
TEST_F(BeatPlays261Test, TheLeapersAndProjectilesArcOntoTheirTargets) {
    struct Case {
        int id;
        double launch;         // after the clip starts
        engine::Vector3 from;  // from the caster's figure
        float rise, landUp;
        double landLow, landHigh;  // entry 0's landing, after the clip starts
        double landGap;            // entry 1's landing after entry 0's; < 0: drawn for it
        bool grows;
    };
    const auto Trailing = [](engine::GameObject* entry) {
        engine::Transform* figure = entry->transform()->GetChild(0);
        auto* trail = figure->childCount() > 0
                          ? figure->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()
                          : nullptr;
        return trail && trail->gameObject()->activeInHierarchy() && trail->isEmitting();
    };
    const Case cases[] = {
        {261033, 1.7, {60, 0, 0}, 250, 0, 2.6, 2.6, 0.1, true},
        {261057, 0.35, {75, 150, 0}, 300, 120, 1.15, 1.45, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const family261_beats::Play261Row* row = family261_beats::PlayRowOf("SP_" + std::to_string(c.id));
        ASSERT_NE(row, nullptr);
        auto* play = PlacedPlay(c.id);
        ASSERT_NE(play, nullptr);
        engine::GameObject* object = play->gameObject();
        struct Frame {
            double at;
            engine::Vector3 p;
            bool burst;
            float scale;
            bool trail;
        };
        std::vector<Frame> frames[2];
        double clipStart = -1;
        const std::vector<BattleUnitCtr*> aimed(foes.begin(), foes.begin() + 2);
        play->TargetSetting(UnitList(aimed.begin(), aimed.end()), nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == row->clip)
                    clipStart = now;
                for (size_t i = 0; clipStart >= 0 && i < 2 && i < play->effectPool.size(); ++i) {
                    engine::GameObject* entry = play->effectPool[i].get();
                    if (!entry->activeInHierarchy())
                        continue;
                    frames[i].push_back({now - clipStart, entry->transform()->position(),
                                         entry->transform()->GetChild(1)->gameObject()->activeInHierarchy(),
                                         entry->transform()->GetChild(0)->localScale().x, Trailing(entry)});
                }
                return play->isSkillEnd();
            },
            20));
        const engine::Vector3 figure = skillunit::SkeletonOf(caster)->gameObject()->transform()->position();
        double landed0 = -1;
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "entry " << i);
            const std::vector<Frame>& f = frames[i];
            ASSERT_FALSE(f.empty());
            // The first frame its burst shows is its landing.
            size_t land = 0;
            while (land < f.size() && !(f[land].at > c.launch && f[land].burst))
                ++land;
            ASSERT_LT(land, f.size()) << "never landed";
            for (size_t k = 0; k < land; ++k)
                EXPECT_FALSE(f[k].burst) << "burst shown at " << f[k].at;
            for (const Frame& fr : f)
                EXPECT_EQ(fr.trail, fr.at > c.launch - 1e-3 && fr.at < f[land].at - 1e-3)
                    << "trail at " << fr.at;
            const double landAt = f[land].at;
            if (i == 0) {
                landed0 = landAt;
                EXPECT_GE(landAt, c.landLow - 1.5 / 60);
                EXPECT_LE(landAt, c.landHigh + 1.5 / 60);
            } else if (c.landGap >= 0) {
                EXPECT_NEAR(landAt - landed0, c.landGap, 1.5 / 60);
            }
            const engine::Vector3 from = figure + c.from;
            const engine::Vector3 to =
                skillunit::TransformOf(aimed[i])->position() + engine::Vector3{0, c.landUp, 0};
            EXPECT_NEAR(f[land].p.x, to.x, 1e-2f);
            EXPECT_NEAR(f[land].p.y, to.y, 1e-2f);
            // Halfway through its flight.
            const double half = (c.launch + landAt) / 2;
            const Frame* mid = &f.front();
            for (const Frame& fr : f)
                if (std::abs(fr.at - half) < std::abs(mid->at - half))
                    mid = &fr;
            const float pace = std::abs(to.x - from.x) / static_cast<float>(landAt - c.launch) / 60 + 1;
            EXPECT_NEAR(mid->p.x, (from.x + to.x) / 2, pace);
            EXPECT_NEAR(mid->p.y, (from.y + to.y) / 2 + c.rise, 3);
            if (c.grows) {
                EXPECT_LT(f.front().scale, 0.9f) << "grows from nothing";
                for (const Frame& fr : f)
                    if (fr.at > 0.85) {
                        EXPECT_NEAR(fr.scale, 1, 1e-3f) << fr.at;
                    }
            }
        }
        RunSeconds(2.5);
        PutAway(play, object);
    }
}

// 261048's marks are drawn over their targets just under their bursts (target + 2); each burst is put away
// as its mark shows and comes as the mark lands, 1.45 s into the clip; a second later the mark fades out
// over half a second, before the use parks it.
TEST_F(BeatPlays261Test, TheMarksLandIntoTheirBurstsAndFadeOut) {
    constexpr float kAny = -9999;
    struct Look {
        double at;  // after the clip starts
        bool burst;
        float alpha;  // kAny: strictly between 0 and 1
    };
    const Look looks[] = {{0.27, false, 1}, {1.43, false, 1},  {1.47, true, 1},
                          {2.43, true, 1},  {2.7, true, kAny}, {2.98, true, 0}};
    engine::GameObject* object = EffectObject(261048);
    auto* play = AddPlay(object, 261048);
    ASSERT_NE(play, nullptr);
    const std::vector<BattleUnitCtr*> aimed(foes.begin(), foes.begin() + 2);
    struct Seen {
        bool taken = false, burst = false;
        float alpha = -1;
        int order = 0;
        engine::Vector3 off{};  // from its target's place
    };
    Seen seen[std::size(looks)][2];
    double clipStart = -1;
    play->TargetSetting(UnitList(aimed.begin(), aimed.end()), nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::timeAsDouble();
            const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
            if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill")
                clipStart = now;
            for (size_t k = 0; clipStart >= 0 && k < std::size(looks); ++k)
                for (size_t i = 0; i < 2 && i < play->effectPool.size(); ++i) {
                    if (seen[k][i].taken || now - clipStart < looks[k].at)
                        continue;
                    engine::Transform* entry = play->effectPool[i]->transform();
                    engine::SkeletonAnimation* mark =
                        TableSkillPlay::FigureOf(entry->GetChild(0)->gameObject());
                    seen[k][i] = {true, entry->GetChild(1)->gameObject()->activeInHierarchy(),
                                  mark ? mark->alpha() : -1,
                                  mark ? mark->sortingOrder - skillunit::SortingOrder(aimed[i]) : 0,
                                  entry->position() - skillunit::TransformOf(aimed[i])->position()};
                }
            return clipStart >= 0 && now - clipStart > 3.05;
        },
        20));
    for (size_t k = 0; k < std::size(looks); ++k)
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(testing::Message() << "at " << looks[k].at << " entry " << i);
            ASSERT_TRUE(seen[k][i].taken);
            EXPECT_EQ(seen[k][i].burst, looks[k].burst);
            EXPECT_EQ(seen[k][i].order, 2);
            EXPECT_NEAR(seen[k][i].off.x, 0, 0.01f) << "at its target's place";
            EXPECT_NEAR(seen[k][i].off.y, 0, 0.01f);
            if (looks[k].alpha == kAny) {
                EXPECT_GT(seen[k][i].alpha, 0.01f);
                EXPECT_LT(seen[k][i].alpha, 0.99f);
            } else {
                EXPECT_NEAR(seen[k][i].alpha, looks[k].alpha, 1e-3f);
            }
        }
    RunSeconds(1);
    for (const auto& entry : play->effectPool)
        EXPECT_FALSE(entry && entry->activeInHierarchy()) << "left shown";
    engine::Destroy(object);
    RunSeconds(0.1);
}

// 261048's child 3 keeps to the caster's pelvis for 1.6 s of real time from 0.25 s into the clip, and stays
// on where it was after. At half speed that is 0.8 s of the battle's time: it follows the bone from the
// clip into "Skill_Back", not into "Idle_Battle".
TEST_F(BeatPlays261Test, TheCastersEffectKeepsToHerPelvisForOnePointSixRealSeconds) {
    std::string json = R"({"name":"heroine","bones":[{"name":"root"},{"name":"Pelvis","parent":"root"}],)"
                       R"("animations":[{"name":"Ready","duration":0.3},)"
                       R"({"name":"Skill","duration":0.5,"bones":{"Pelvis":{"x":10,"y":40}}},)"
                       R"({"name":"Skill_Back","duration":0.8,"bones":{"Pelvis":{"x":30,"y":50}}},)"
                       R"({"name":"Idle","duration":1},)"
                       R"({"name":"Idle_Battle","duration":1,"bones":{"Pelvis":{"x":70,"y":90}}}]})";
    std::string error;
    auto data = engine::SkeletonData::Parse(json, "heroine", &error);
    ASSERT_TRUE(data) << error;
    caster->skAni->SetSkeletonData(data);
    engine::GameObject* object = EffectObject(261048);
    auto* play = AddPlay(object, 261048);
    ASSERT_NE(play, nullptr);
    engine::Transform* effect = object->transform()->GetChild(3);
    const double looks[] = {0.4, 0.9, 1.5};  // battle time after the clip starts
    struct Seen {
        bool taken = false, on = false;
        engine::Vector3 at{};
    };
    Seen seen[std::size(looks)];
    double clipStart = -1;
    engine::Time::SetTimeScale(0.5f);
    play->TargetSetting(UnitList(foes.begin(), foes.begin() + 1), nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::timeAsDouble();
            const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
            if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill")
                clipStart = now;
            for (size_t k = 0; clipStart >= 0 && k < std::size(looks); ++k)
                if (!seen[k].taken && now - clipStart >= looks[k])
                    seen[k] = {true, effect->gameObject()->activeInHierarchy(), effect->localPosition()};
            return clipStart >= 0 && now - clipStart > 1.6;
        },
        20));
    engine::Time::SetTimeScale(1);
    const engine::Vector3 want[] = {{10, 40, 0}, {30, 50, 0}, {30, 50, 0}};
    for (size_t k = 0; k < std::size(looks); ++k) {
        SCOPED_TRACE(looks[k]);
        ASSERT_TRUE(seen[k].taken);
        EXPECT_TRUE(seen[k].on);
        EXPECT_NEAR(seen[k].at.x, want[k].x, 1e-3f);
        EXPECT_NEAR(seen[k].at.y, want[k].y, 1e-3f);
    }
    RunSeconds(3);
    engine::Destroy(object);
    RunSeconds(0.1);
}

// 261069's cast effect keeps its part "Pelvis" at the caster's pelvis for 2 s of the battle's time from the
// clip's start: at half speed it follows the bone from "Skill_2" into "Idle_Battle", 1.2 s in.
TEST_F(BeatPlays261Test, TheWavesCastPartKeepsToHerPelvisForTwoBattleSeconds) {
    std::string json = R"({"name":"heroine","bones":[{"name":"root"},{"name":"Pelvis","parent":"root"}],)"
                       R"("animations":[{"name":"Ready","duration":0.3},)"
                       R"({"name":"Skill_2","duration":1.2,"bones":{"Pelvis":{"x":10,"y":40}}},)"
                       R"({"name":"Idle","duration":1},)"
                       R"({"name":"Idle_Battle","duration":1,"bones":{"Pelvis":{"x":70,"y":90}}}]})";
    std::string error;
    auto data = engine::SkeletonData::Parse(json, "heroine", &error);
    ASSERT_TRUE(data) << error;
    caster->skAni->SetSkeletonData(data);
    auto* play = PlacedPlay(261069);
    ASSERT_NE(play, nullptr);
    engine::GameObject* object = play->gameObject();
    engine::Transform* part = object->transform()->Find("Cast/Pelvis");
    ASSERT_NE(part, nullptr);
    const double looks[] = {0.5, 1.6};  // battle time after the clip starts
    const engine::Vector3 want[] = {{10, 40, 0}, {70, 90, 0}};
    struct Seen {
        bool taken = false, on = false;
        engine::Vector3 off{};  // from the caster's figure
    };
    Seen seen[std::size(looks)];
    double clipStart = -1;
    engine::Time::SetTimeScale(0.5f);
    play->TargetSetting(UnitList(foes.begin(), foes.begin() + 1), nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::timeAsDouble();
            const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
            if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill_2")
                clipStart = now;
            for (size_t k = 0; clipStart >= 0 && k < std::size(looks); ++k)
                if (!seen[k].taken && now - clipStart >= looks[k])
                    seen[k] = {true, part->gameObject()->activeInHierarchy(),
                               part->position() - caster->skAni->transform()->position()};
            return clipStart >= 0 && now - clipStart > 1.7;
        },
        20));
    engine::Time::SetTimeScale(1);
    for (size_t k = 0; k < std::size(looks); ++k) {
        SCOPED_TRACE(looks[k]);
        ASSERT_TRUE(seen[k].taken);
        EXPECT_TRUE(seen[k].on);
        EXPECT_NEAR(seen[k].off.x, want[k].x, 1e-2f);
        EXPECT_NEAR(seen[k].off.y, want[k].y, 1e-2f);
    }
    RunSeconds(4);
    PutAway(play, object);
}

// 261054 lifts each target's figure 100 with its bubble, 1.1 s into the clip, and drops it, bouncing, with
// the fifth hit at 2.9 s; the figures stand where they stood once the drop is over.
TEST_F(BeatPlays261Test, TheBubblesLiftTheirTargetsAndDropThem) {
    const UnitList aimed(foes.begin(), foes.begin() + 2);
    for (BattleUnitCtr* foe : aimed)
        Figure(foe, {{"Idle", 1, {}}});
    std::vector<float> stood;
    for (BattleUnitCtr* foe : aimed)
        stood.push_back(foe->skAni->transform()->localPosition().y);
    auto* play = PlacedPlay(261054);
    ASSERT_NE(play, nullptr);
    engine::GameObject* object = play->gameObject();
    struct Look {
        double at;
        float up;  // < 0: on its way (strictly between)
    };
    const Look looks[] = {{1.05, 0}, {1.35, -1}, {1.65, 100}, {2.85, 100}, {3.45, 0}};
    std::vector<std::vector<float>> seen(std::size(looks), std::vector<float>(aimed.size(), -9999));
    double clipStart = -1;
    play->TargetSetting(aimed, nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::timeAsDouble();
            const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
            if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill_2")
                clipStart = now;
            for (size_t k = 0; clipStart >= 0 && k < std::size(looks); ++k)
                for (size_t i = 0; i < aimed.size(); ++i)
                    if (seen[k][i] == -9999 && now - clipStart >= looks[k].at)
                        seen[k][i] = aimed[i]->skAni->transform()->localPosition().y - stood[i];
            return play->isSkillEnd();
        },
        20));
    for (size_t k = 0; k < std::size(looks); ++k)
        for (size_t i = 0; i < aimed.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "at " << looks[k].at << " target " << i);
            if (looks[k].up < 0) {
                EXPECT_GT(seen[k][i], 1);
                EXPECT_LT(seen[k][i], 99);
            } else {
                EXPECT_NEAR(seen[k][i], looks[k].up, 0.5f);
            }
        }
    RunSeconds(2.5);
    PutAway(play, object);
}

// 261054's bubbles, at every use: each is placed on its target 0.3 s into the clip, its hit effects put away
// and its inner part grown out of nothing to 1.2 over 0.8 s (slowing), then back to 1 over 0.3 s while it
// rises 100 with the target; each hit shows its own hit effect, and the fifth bursts the bubble, its inner
// part back down at once. The bubble's particle part stays on its target's layer at 5 throughout, while
// the hits are drawn 5 over their target.
TEST_F(BeatPlays261Test, TheBubblesGrowOnTheirTargetsAndBurstWithTheFifthHit) {
    const UnitList aimed(foes.begin(), foes.begin() + 2);
    for (size_t i = 0; i < aimed.size(); ++i) {
        Figure(aimed[i], {{"Idle", 1, {}}});
        aimed[i]->skAni->sortingLayerName = "Field";
        skillunit::SetSortingOrder(aimed[i], 10 * static_cast<int>(i + 1));
    }
    auto* play = PlacedPlay(261054);
    ASSERT_NE(play, nullptr);
    engine::GameObject* object = play->gameObject();
    // The inner part's scale at `s` seconds into the clip.
    const auto innerScale = [](double s) {
        if (s < 1.1)
            return 1.2f * engine::EaseValue(engine::Ease::OutCubic, static_cast<float>((s - 0.3) / 0.8));
        return 1.2f - 0.2f * std::min(static_cast<float>((s - 1.1) / 0.3), 1.0f);
    };
    struct Look {
        double at;
        bool entry;
        float up;  // the inner part over where it started; < 0: on its way (strictly between); NaN: unchecked
        bool bubble;
        int hits;            // hit effects 0 to hits - 1 on, the rest off
        bool scaled = true;  // its scale checked
    };
    const Look looks[] = {
        {0.25, false, 0, false, 0, false}, {0.35, true, 0, true, 0, false},
        {0.5, true, 0, true, 0},           {0.7, true, 0, true, 0},
        {1.05, true, 0, true, 0},          {1.25, true, -1, true, 0},
        {1.45, true, -1, true, 0},         {1.55, true, std::nanf(""), true, 1},
        {1.75, true, 100, true, 2},        {2.15, true, 100, true, 4},
        {2.85, true, 100, true, 4},        {2.95, true, 0, false, 5},
    };
    struct Seen {
        bool taken = false;
        double s = 0;
        bool entry = false, bubble = false;
        float scale = 0, y = 0;
        std::vector<bool> hits;
        std::string layer;
        int particleOrder = 0, hitOrder = 0;
    };
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(testing::Message() << "use " << use + 1);
        std::vector<std::vector<Seen>> seen(std::size(looks), std::vector<Seen>(aimed.size()));
        double clipStart = -1;
        play->TargetSetting(aimed, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::timeAsDouble();
                const engine::TrackEntry* e = caster->skAni->state()->GetCurrent(0);
                if (clipStart < 0 && e && e->animation() && e->animation()->name == "Skill_2")
                    clipStart = now;
                for (size_t k = 0; clipStart >= 0 && k < std::size(looks); ++k)
                    for (size_t i = 0; i < aimed.size(); ++i) {
                        Seen& v = seen[k][i];
                        if (v.taken || now - clipStart < looks[k].at || i >= play->effectPool.size())
                            continue;
                        engine::Transform* entry = play->effectPool[i]->transform();
                        engine::Transform* bubble = entry->GetChild(0);
                        engine::Transform* inner = bubble->GetChild(0);
                        engine::Transform* hits = entry->GetChild(1);
                        auto* particle =
                            bubble->GetChild(1)->gameObject()->GetComponent<engine::ParticleSystem>();
                        auto* hit = hits->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
                        v = {true,
                             now - clipStart,
                             entry->gameObject()->activeInHierarchy(),
                             bubble->gameObject()->activeSelf(),
                             inner->localScale().x,
                             inner->localPosition().y};
                        for (int h = 0; h < hits->childCount(); ++h)
                            v.hits.push_back(hits->GetChild(h)->gameObject()->activeSelf());
                        v.layer = particle->renderer.sortingLayerName;
                        v.particleOrder = particle->renderer.sortingOrder;
                        v.hitOrder = hit->renderer.sortingOrder;
                    }
                return play->isSkillEnd();
            },
            20));
        for (size_t i = 0; i < aimed.size(); ++i) {
            const float base = seen[0][i].y;
            for (size_t k = 0; k < std::size(looks); ++k) {
                const Look& l = looks[k];
                const Seen& v = seen[k][i];
                SCOPED_TRACE(testing::Message() << "at " << l.at << " target " << i);
                ASSERT_TRUE(v.taken);
                EXPECT_EQ(v.entry, l.entry);
                if (!l.entry)
                    continue;
                EXPECT_EQ(v.bubble, l.bubble);
                if (l.scaled) {
                    EXPECT_NEAR(v.scale, innerScale(v.s), 0.05f);
                }
                if (std::isnan(l.up)) {
                } else if (l.up < 0) {
                    EXPECT_GT(v.y - base, 1);
                    EXPECT_LT(v.y - base, 99);
                } else {
                    EXPECT_NEAR(v.y - base, l.up, 0.5f);
                }
                ASSERT_EQ(v.hits.size(), 5u);
                for (int h = 0; h < 5; ++h)
                    EXPECT_EQ(v.hits[static_cast<size_t>(h)], h < l.hits) << "hit effect " << h;
                EXPECT_EQ(v.layer, "Field");
                EXPECT_EQ(v.particleOrder, 5);
                EXPECT_EQ(v.hitOrder, 10 * static_cast<int>(i + 1) + 5);
            }
            EXPECT_LT(seen[1][i].scale, 0.5f) << "the inner part grows out of nothing";
        }
        RunSeconds(2.5);
    }
    PutAway(play, object);
}

TEST_F(BeatPlays261Test, TheScrollOf261047StopsWithItsUse) {
    engine::GameObject* object = EffectObject(261047);
    auto* play = dynamic_cast<family261_beats::SP_261047*>(object->AddComponent("SP_261047"));
    ASSERT_NE(play, nullptr);
    play->scrolled = std::make_shared<engine::Material>();
    play->Init(caster, nullptr, Level(), 0);
    bool scrolled = false;
    play->TargetSetting(
        {allies[1]}, [&] {}, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil(
        [&] {
            scrolled = scrolled ||
                       play->scrolled->GetTextureTransform(engine::Material::kMainTexture).offsetY > 0.1f;
            return play->isSkillEnd();
        },
        20));
    EXPECT_TRUE(scrolled);
    EXPECT_FALSE(play->Scrolling());
    RunSeconds(1);
    EXPECT_FLOAT_EQ(play->scrolled->GetTextureTransform(engine::Material::kMainTexture).offsetY, 0);
}

}  // namespace
