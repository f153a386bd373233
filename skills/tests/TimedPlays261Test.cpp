// The heroines' plays of support, multi-hit, summon, blessing, flight, barrage, close-in, projectile and
// no-damage skills, each driven on its own on the small field: what each target takes at each hit and
// when (counted from the start of the skill clip), the callbacks in their order and at their moment, and
// the field given back at the end (a persistent play reports its end and parks its pool; a one-shot play
// removes its object).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/BuffEffectDestory.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "data/UserDataManager.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/UIPanel.h"
#include "skills/261/TimedPlays261.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using skilltest::Recording;
using Kind = SkillPlayKind;

// Whom a case hands the play: three foes; two foes of which the first is the main target; the allies
// (the caster first); one ally.
enum class Given { FOES, MAIN, ALLIES, ALLY };

struct Hit {
    float at;         // seconds after the clip starts
    float share;      // of the power
    int target = -1;  // the one target it strikes, by index; -1: every struck target
};

struct Case {
    int id;
    Kind kind;
    Given given;
    std::string_view clip;
    std::vector<Hit> hits;  // none: a play without damage
    float impact = -1;      // the impact callbacks' moment after the clip starts; < 0: with the last hit
};

constexpr Kind P = Kind::PERSISTENT, O = Kind::ONE_SHOT;
constexpr Given FOES = Given::FOES, MAIN = Given::MAIN, ALLIES = Given::ALLIES, ALLY = Given::ALLY;

std::vector<Hit> Train(int n, float share, float gap, float first) {
    std::vector<Hit> hits;
    for (int i = 0; i < n; ++i)
        hits.push_back({first + gap * static_cast<float>(i), share});
    return hits;
}
std::vector<Hit> Join(std::vector<Hit> a, const std::vector<Hit>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// 261011 on three targets: target i's burst of four hits 0.05 s apart starts 0.1 s after target i - 1's.
std::vector<Hit> Bursts() {
    std::vector<Hit> hits;
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            hits.push_back({1.1f + 0.1f * static_cast<float>(i) + 0.05f * static_cast<float>(k), 0.25f, i});
    return hits;
}
// 261021 on three targets: ten volleys 0.15 s apart, the targets 0.1 / 3 s apart within each.
std::vector<Hit> Sweeps() {
    std::vector<Hit> hits;
    for (int v = 0; v < 10; ++v)
        for (int i = 0; i < 3; ++i)
            hits.push_back(
                {2.6f + 0.15f * static_cast<float>(v) + 0.1f / 3.0f * static_cast<float>(i), 0.1f, i});
    return hits;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {261005, P, ALLIES, "Skill", {}, 0.6f},
        {261006, P, ALLY, "Skill", {}, 2.26f},
        {261008, O, ALLIES, "Skill", {}, 0.7f},
        {261009, P, ALLIES, "Skill", {}, 0.3f},
        {261017, P, ALLY, "Skill_2", {}, 0.6f},
        // The creature's four blows on the main target.
        {261003, P, MAIN, "Skill", {{2.55f, 0.25f}, {3.15f, 0.25f}, {3.7f, 0.2f}, {3.8f, 0.3f}}},
        {261011, O, FOES, "Skill_2", Bursts()},
        // The charge calls back first: the cost to the caster raises the slashes.
        {261015, P, FOES, "Skill", Train(8, 0.125f, 0.1875f, 2.0f), 0.7f},
        {261018, P, FOES, "Skill", Join(Train(5, 0.09f, 0.1f, 1.8f), Train(5, 0.11f, 0.1f, 2.8f)), 3.3f},
        {261012, P, FOES, "Skill", Train(5, 0.2f, 0.24f, 3.1f), 4.3f},
        {261021, P, FOES, "Skill", Sweeps(), 4.1f},
        {261024, P, FOES, "Skill", Join(Train(9, 0.05f, 0.1f, 0.85f), {{2.35f, 0.55f}})},
        {261078, P, FOES, "Skill_2", Train(10, 0.1f, 0.2f, 1.8f)},
        {261026, P, ALLIES, "Skill_2", {}, 0.9f},
        {261029, P, ALLIES, "Skill", {}, 0.7f},
        {261081, P, ALLIES, "Skill", {}, 3.2f},
        {261083, P, ALLIES, "skill", {}, 2.9f},
        {261084, P, ALLIES, "skill", {}, 1.0f},
        {261023, P, MAIN, "Skill_2", {}, 1.4f},
        {261080, P, MAIN, "Skill_1", Train(5, 0.2f, 0.1f, 1.5f), 2.0f},
        {261087, O, MAIN, "Skill", {{1.7f, 1.0f}}},
        {261027, P, FOES, "Skill_2", Train(3, 1.0f / 3.0f, 0.3f, 2.65f), 3.55f},
        {261086, O, FOES, "Skill_2", {}, 2.05f},
        {261093, P, FOES, "Skill", Train(5, 0.2f, 0.24f, 0.84f)},
        {261096, P, FOES, "Skill", Train(10, 0.1f, 0.2f, 1.6f), 3.6f},
        {261102, P, FOES, "Skill_2", Join(Train(4, 0.15f, 0.2f, 2.0f), {{3.0f, 0.4f}}), 3.1f},
        {261098, P, FOES, "Skill", {{0.9f, 1.0f}}, 1.0f},
        {261107, P, FOES, "Skill", {{1.0f, 1.0f}}, 1.1f},
        {261101, P, MAIN, "Skill", {{1.4f, 0.4f}, {1.8f, 0.6f}}},
        // Two shots on each target, flights of 1 s and 1.2 s.
        {261095, P, FOES, "Skill_2", {{1.8f, 0.5f}, {2.0f, 0.5f}}, 2.1f},
        {261099, P, MAIN, "Skill_2", Train(10, 0.1f, 0.1f, 2.7f), 3.7f},
        {261090, P, MAIN, "Skill", Train(5, 0.2f, 0.4f, 2.5f), 4.5f},
        {261089, O, ALLY, "Skill_2", {}, 0.85f},
        {261105, P, FOES, "Skill_2", {}, 1.0f},
    };
    return cases;
}

class TimedPlays261Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Global();
        registry.Register<Recording<family261_timed::SP_261003>>("SP_261003");
        registry.Register<Recording<family261_timed::SP_261086>>("SP_261086");
        registry.Register<Recording<family261_timed::SP_261027>>("SP_261027");
        registry.Register<Recording<family261_timed::SP_261078>>("SP_261078");
        registry.Register<Recording<family261_timed::SP_261080>>("SP_261080");
        registry.Register<Recording<family261_timed::SP_261008>>("SP_261008");
        registry.Register<Recording<family261_timed::SP_261087>>("SP_261087");
        registry.Register<Recording<family261_timed::SP_261011>>("SP_261011");
        registry.Register<Recording<family261_timed::SP_261012>>("SP_261012");
        registry.Register<Recording<family261_timed::SP_261015>>("SP_261015");
        registry.Register<Recording<family261_timed::SP_261017>>("SP_261017");
        registry.Register<Recording<family261_timed::SP_261018>>("SP_261018");
        registry.Register<Recording<family261_timed::SP_261024>>("SP_261024");
        registry.Register<Recording<family261_timed::SP_261093>>("SP_261093");
        registry.Register<Recording<family261_timed::SP_261098>>("SP_261098");
        registry.Register<Recording<family261_timed::SP_261099>>("SP_261099");
        registry.Register<Recording<family261_timed::SP_261101>>("SP_261101");
        registry.Register<Recording<family261_timed::SP_261102>>("SP_261102");
        registry.Register<Recording<family261_timed::SP_261105>>("SP_261105");
        registry.Register<Recording<family261_timed::SP_261006>>("SP_261006");
        registry.Register<Recording<family261_timed::SP_261021>>("SP_261021");
        registry.Register<Recording<family261_timed::SP_261026>>("SP_261026");
        registry.Register<Recording<family261_timed::SP_261090>>("SP_261090");
        std::set<int> own = {261003, 261086, 261027, 261078, 261080, 261008, 261087, 261006,
                             261011, 261012, 261015, 261017, 261018, 261021, 261024, 261026,
                             261090, 261093, 261098, 261099, 261101, 261102, 261105};
        for (const SkillPlayRow& row : family261_timed::PlayRows())
            if (!own.count(row.id))
                registry.Register<Recording<TableSkillPlay>>("SP_" + std::to_string(row.id));

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .hpRatio = 0.4f, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {}},
                        {"Skill_1", 1.0f, {}},
                        {"Skill_2", 1.0f, {}},
                        {"skill", 1.0f, {}},
                        {"Idle_Battle", 1, {}},
                        {"Idle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        for (int i = 0; i < 3; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC, {.position = i, .maxHp = 100000}));
        RememberRatios();
    }

    std::vector<BattleUnitCtr*> Targets(Given given) const {
        switch (given) {
            case Given::FOES:
                return foes;
            case Given::MAIN:
                return {foes[1], foes[2]};
            case Given::ALLIES:
                return allies;
            case Given::ALLY:
                return {allies[1]};
        }
        return {};
    }
    engine::TrackEntry* Entry() {
        engine::SkeletonAnimation* sk = caster->skAni;
        return sk && sk->state() ? sk->state()->GetCurrent(0) : nullptr;
    }
    std::string Clip() {
        engine::TrackEntry* e = Entry();
        return e && e->animation() ? e->animation()->name : "";
    }

    // What a use recorded: the callbacks by name with their moments, and when the skill clip started;
    // the most pool entries shown at once, their names, and the units an entry was shown at.
    struct Outcome {
        std::vector<std::string> calls;
        std::vector<double> callTimes;
        double clipStart = -1;
        bool ended = false;
        size_t shownMost = 0;
        std::set<std::string> shownNames;
        std::set<std::string> shownAt;
        bool backgroundShown = false;
        double backgroundAt = -1;  // when the background was first seen shown
        // The play object's own children: when each was last seen shown or hidden, and when each was
        // shown after being hidden (the game time).
        std::map<std::string, bool> childActive;
        std::map<std::string, double> childShownAt;
        std::map<std::string, float> turnedY;  // the play object's ("") and its children's turn, as last seen
        float zoomSize = 0;  // the camera's size and local x at `zoomSample` seconds after the clip starts
        float zoomX = 0;
    };
    engine::Camera* camera = nullptr;
    double zoomSample = -1;
    // Called at every frame of a use once its clip has started, with the seconds since; true cancels it.
    std::function<bool(SkillPlayBG*, double)> eachFrame;
    // The cut-in's special background, when a test sets one up.
    engine::GameObject* background = nullptr;
    // How far above its unit a play's pooled entry stands: 75, where a hit shows its effect, unless the
    // play says otherwise (its marks on the units' own places, higher up, or drawn about them: none).
    static std::optional<float> LiftOf(std::string_view play) {
        static const std::map<std::string, float, std::less<>> lifts = {
            {"SP_261086", 0},   {"SP_261011", 0},   {"SP_261005", 0}, {"SP_261008", 0}, {"SP_261009", 0},
            {"SP_261017", 0},   {"SP_261083", 0},   {"SP_261084", 0}, {"SP_261105", 0}, {"SP_261102", 0},
            {"SP_261026", 110}, {"SP_261101", 100}, {"SP_261015", 60}};
        static const std::set<std::string, std::less<>> drawn = {
            "SP_261003", "SP_261018", "SP_261021", "SP_261024", "SP_261078", "SP_261080", "SP_261093",
            "SP_261096", "SP_261023", "SP_261095", "SP_261090", "SP_261099", "SP_261029"};
        if (drawn.count(play))
            return std::nullopt;
        const auto it = lifts.find(play);
        return it == lifts.end() ? 75.0f : it->second;
    }
    // The units whose place a shown entry stands at.
    void NoteShown(SkillPlayBG* play, Outcome& use) {
        size_t shown = 0;
        const std::optional<float> lift = LiftOf(play->className());
        for (const auto& entry : play->effectPool) {
            if (!entry || !entry->activeSelf())
                continue;
            ++shown;
            use.shownNames.insert(entry->name());
            const engine::Vector3 at = entry->transform()->position();
            for (BattleUnitCtr* u : Everyone()) {
                const engine::Vector3 place = u->transform()->position();
                if (lift && std::abs(at.x - place.x) < 0.5f && std::abs(at.y - place.y - *lift) < 0.5f)
                    use.shownAt.insert(u->gameObject()->name());
            }
        }
        use.shownMost = std::max(use.shownMost, shown);
        if (background && background->activeSelf() && !use.backgroundShown) {
            use.backgroundShown = true;
            use.backgroundAt = engine::Time::time();
        }
        if (camera && zoomSample >= 0 && use.clipStart >= 0 && use.zoomSize == 0 &&
            engine::Time::time() >= use.clipStart + zoomSample) {
            use.zoomSize = camera->orthographicSize;
            use.zoomX = camera->transform()->localPosition().x;
        }
        std::set<const engine::GameObject*> pool;
        for (const auto& entry : play->effectPool)
            pool.insert(entry.get());
        engine::Transform* own = play->transform();
        for (int i = 0; i < own->childCount(); ++i) {
            engine::GameObject* child = own->GetChild(i)->gameObject();
            if (pool.count(child))
                continue;
            const auto seen = use.childActive.find(child->name());
            if (seen != use.childActive.end() && !seen->second && child->activeSelf() &&
                !use.childShownAt.count(child->name()))
                use.childShownAt[child->name()] = engine::Time::time();
            use.childActive[child->name()] = child->activeSelf();
            use.turnedY[child->name()] = child->transform()->localEulerAngles().y;
        }
        use.turnedY[""] = own->localEulerAngles().y;
    }
    // One use; on the bundle's template of the play when `fromBundle`, else on an empty object.
    Outcome Play(const Case& c, r_skill* skill, bool fromBundle = false) {
        Outcome use;
        const std::string name = "SP_" + std::to_string(c.id);
        const std::string objectName = "PF_BS_Skill_" + std::to_string(c.id);
        std::shared_ptr<const engine::Template> tmpl =
            fromBundle ? skilltest::SkillBundleTemplates::Named(objectName) : nullptr;
        EXPECT_TRUE(!fromBundle || tmpl) << "no template in the bundle";
        engine::GameObject* go =
            tmpl ? engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one)
                 : engine::GameObject::Create(objectName, caster->transform());
        engine::Ref<engine::GameObject> object(go);
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent(name));
        EXPECT_NE(play, nullptr) << name;
        if (!play)
            return use;
        auto call = [&use](const char* what) {
            return [&use, what] {
                use.calls.push_back(what);
                use.callTimes.push_back(engine::Time::time());
            };
        };
        const std::vector<BattleUnitCtr*> targets = Targets(c.given);
        if (c.kind == Kind::ONE_SHOT) {
            play->Init(caster, targets, nullptr, skill->levels.front().get(), false, call("hit"), 0);
        } else {
            play->Init(caster, nullptr, skill->levels.front().get(), 0);
            play->TargetSetting(targets, call("hit"), call("start"), call("extra"), call("end"));
            play->InvokeAction(0, 0, 0, false);
        }
        engine::Ref<SkillPlayBG> held(play);
        // The clip starts with a new entry on the caster's track (a clip played alone holds its last pose
        // from the use before).
        const engine::TrackEntry* before = Entry();
        auto done = [&] {
            if (use.clipStart < 0 && Clip() == c.clip && Entry() != before)
                use.clipStart = engine::Time::time();
            if (held && object && !object->destroyPending())
                NoteShown(play, use);
            if (eachFrame && held && use.clipStart >= 0 &&
                eachFrame(play, engine::Time::time() - use.clipStart)) {
                play->OnSkillCancle();
                return true;
            }
            return c.kind == Kind::ONE_SHOT ? !object || object->destroyPending() : play->isSkillEnd();
        };
        use.ended = RunUntil(done, 20);
        // A persistent play parks its pool once its end delay has passed (and 261006's summon goes 3.4 s
        // after the use's end).
        if (c.kind == Kind::PERSISTENT && use.ended) {
            RunSeconds(3.5);
            // A cancelled main skill's play may be gone already.
            if (held) {
                for (const auto& entry : play->effectPool) {
                    if (entry) {
                        EXPECT_FALSE(entry->activeSelf()) << "a pool entry left shown";
                    }
                }
                NoteShown(play, use);
            }
            if (object)
                engine::Destroy(go);
        }
        RunSeconds(0.1);
        return use;
    }
};

// Every play once: each struck target takes each hit's share of the power at the hit's moment, nobody
// else is struck, the callbacks come in their order at the impact, and the field is as before.
TEST_F(TimedPlays261Test, EveryPlayStrikesByItsSplitAtItsMomentsCallsBackAndGivesTheFieldBack) {
    const double frame = 1.5 / 60.0;
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        Reset();
        times.clear();
        const FieldState before = Snapshot();
        r_skill* skill = Skill(c.id);
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        const Outcome use = Play(c, skill);
        ASSERT_TRUE(use.ended);
        ASSERT_GE(use.clipStart, 0) << "the skill clip never played";

        const std::vector<BattleUnitCtr*> given = Targets(c.given);
        const std::vector<BattleUnitCtr*> struck = c.hits.empty()           ? std::vector<BattleUnitCtr*>{}
                                                   : c.given == Given::MAIN ? std::vector{given[0]}
                                                                            : given;
        // Each struck target takes its hits at their moments, nobody else anything.
        size_t total = 0;
        for (size_t i = 0; i < struck.size(); ++i) {
            BattleUnitCtr* t = struck[i];
            SCOPED_TRACE(t->gameObject()->name());
            float factor = 1;
            if (c.id == 261011)
                factor = 1.2f;  // three targets: +20 %
            if (c.id == 261015)
                factor = 1.3f;                           // hp ratio 0.4: +30 %
            std::vector<std::pair<double, float>> took;  // when, how much
            for (size_t k = 0; k < hits.size(); ++k)
                if (hits[k].first == t->gameObject()->name())
                    took.emplace_back(times[k] - use.clipStart, hits[k].second);
            std::vector<Hit> expected;
            for (const Hit& h : c.hits)
                if (h.target < 0 || h.target == static_cast<int>(i))
                    expected.push_back(h);
            total += expected.size();
            ASSERT_EQ(took.size(), expected.size());
            for (size_t k = 0; k < expected.size(); ++k) {
                SCOPED_TRACE("hit " + std::to_string(k));
                EXPECT_NEAR(took[k].second, power * expected[k].share * factor, 0.01f);
                EXPECT_NEAR(took[k].first, expected[k].at, frame * static_cast<double>(k + 2));
                if (k > 0) {
                    EXPECT_NEAR(took[k].first - took[k - 1].first, expected[k].at - expected[k - 1].at,
                                frame);
                }
            }
        }
        EXPECT_EQ(hits.size(), total);
        float shares = 0;
        for (const Hit& h : c.hits)
            if (h.target <= 0)
                shares += h.share;
        if (!c.hits.empty()) {
            EXPECT_NEAR(shares, 1.0f, 1e-4f) << "the shares make the whole power";
        }

        // The callbacks: the use starts, then (261105) the gate's extra, then the impact; 261093 calls only
        // its targets back, at each volley.
        std::vector<std::string> order;
        if (c.kind == Kind::PERSISTENT)
            order.push_back("start");
        if (c.id == 261105)
            order.push_back("extra");
        if (c.id != 261093)
            order.push_back("hit");
        EXPECT_EQ(use.calls, order);
        const double impact = c.impact >= 0 || c.hits.empty() ? c.impact : c.hits.back().at;
        if (!use.callTimes.empty() && use.calls.back() == "hit") {
            EXPECT_NEAR(use.callTimes.back() - use.clipStart, impact,
                        frame * static_cast<double>(c.hits.size() + 1));
        }
        if (c.id == 261105 && use.callTimes.size() == 3) {
            EXPECT_NEAR(use.callTimes[1] - use.clipStart, 0.5, frame);
        }
        for (BattleUnitCtr* u : Everyone())
            if (std::find(struck.begin(), struck.end(), u) == struck.end()) {
                EXPECT_EQ(DealtTo(u->gameObject()->name()), 0.0f) << u->gameObject()->name();
            }
        ExpectFieldAsBefore(before);
    }
    std::set<int> rows;
    for (const SkillPlayRow& row : family261_timed::PlayRows())
        rows.insert(row.id);
    EXPECT_EQ(covered, rows);
    EXPECT_EQ(rows.size(), 34u);
}

// Which of the caster's teammates fade while the play runs: every one (the attacks), every one but its
// targets (the blessings and summons), or none; all of them show again once the use has ended.
TEST_F(TimedPlays261Test, EachPlayFadesTheTeammatesItsStepsHide) {
    enum Fade { NONE, ALL, BUT_TARGETS };
    const std::map<int, Fade> fades = {
        {261005, NONE},        {261006, BUT_TARGETS}, {261008, NONE},        {261009, BUT_TARGETS},
        {261017, NONE},        {261003, ALL},         {261011, NONE},        {261015, ALL},
        {261018, ALL},         {261012, ALL},         {261021, ALL},         {261024, ALL},
        {261078, ALL},         {261026, NONE},        {261029, BUT_TARGETS}, {261081, BUT_TARGETS},
        {261083, BUT_TARGETS}, {261084, BUT_TARGETS}, {261023, NONE},        {261080, ALL},
        {261087, ALL},         {261027, BUT_TARGETS}, {261086, NONE},        {261093, ALL},
        {261096, ALL},         {261102, ALL},         {261098, ALL},         {261107, ALL},
        {261101, ALL},         {261095, NONE},        {261099, ALL},         {261090, ALL},
        {261089, NONE},        {261105, ALL},
    };
    Figure(allies[1], {{"Idle", 1, {}}});
    Figure(allies[2], {{"Idle", 1, {}}});
    field()->battleUnitCtrList_Main = allies;
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        const auto fade = fades.find(c.id);
        ASSERT_NE(fade, fades.end());
        covered.insert(c.id);
        Reset();
        float least[3] = {1, 1, 1};
        eachFrame = [&](SkillPlayBG*, double) {
            for (int k = 1; k < 3; ++k)
                least[k] = std::min(least[k], allies[static_cast<size_t>(k)]->skAni->alpha());
            return false;
        };
        const Outcome use = Play(c, Skill(c.id));
        eachFrame = nullptr;
        ASSERT_TRUE(use.ended);
        RunSeconds(1);
        const std::vector<BattleUnitCtr*> targets = Targets(c.given);
        for (int k = 1; k < 3; ++k) {
            SCOPED_TRACE(allies[static_cast<size_t>(k)]->gameObject()->name());
            const bool target =
                std::find(targets.begin(), targets.end(), allies[static_cast<size_t>(k)]) != targets.end();
            const bool fades = fade->second == ALL || (fade->second == BUT_TARGETS && !target);
            EXPECT_EQ(least[k] < 0.01f, fades);
            EXPECT_FLOAT_EQ(allies[static_cast<size_t>(k)]->skAni->alpha(), 1) << "shown again";
        }
    }
    field()->battleUnitCtrList_Main.clear();
    EXPECT_EQ(covered.size(), fades.size());
}

// A persistent play parks its pooled hits its end delay after reporting its end: what it shows at its
// end stays that long, and is gone after.
TEST_F(TimedPlays261Test, EachPlayParksItsPoolItsDelayAfterItsEnd) {
    const std::pair<int, double> cases[] = {
        {261005, 1.5}, {261009, 1}, {261026, 2.5}, {261029, 1.5}, {261083, 1.5}, {261084, 1}, {261003, 0.5},
        {261099, 1},   {261101, 1}, {261102, 1},   {261105, 1},   {261096, 0},   {261023, 1},
    };
    for (const auto& [id, delay] : cases) {
        SCOPED_TRACE(id);
        const auto c =
            std::find_if(Cases().begin(), Cases().end(), [id = id](const Case& k) { return k.id == id; });
        ASSERT_NE(c, Cases().end());
        Reset();
        std::shared_ptr<const engine::Template> tmpl =
            skilltest::SkillBundleTemplates::Named("PF_BS_Skill_" + std::to_string(id));
        ASSERT_TRUE(tmpl);
        engine::Ref<engine::GameObject> object(
            engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one));
        auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_" + std::to_string(id)));
        ASSERT_NE(play, nullptr);
        play->Init(caster, nullptr, Skill(id)->levels.front().get(), 0);
        play->TargetSetting(Targets(c->given), nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 20));
        const double ended = engine::Time::time();
        auto shown = [&] {
            return std::any_of(play->effectPool.begin(), play->effectPool.end(),
                               [](const auto& entry) { return entry && entry->activeSelf(); });
        };
        if (delay > 0) {
            EXPECT_TRUE(shown()) << "its hits still shown as it ends";
        }
        ASSERT_TRUE(RunUntil([&] { return !shown(); }, 4));
        EXPECT_NEAR(engine::Time::time() - ended, delay, 1.5 / 60.0);
        engine::Destroy(object.get());
        RunSeconds(0.1);
    }
}

// On its template, each play hides the children it shows at their own moments after the clip starts:
// with the end step, a while after it, or as its pool is parked its end delay later.
TEST_F(TimedPlays261Test, EachPlayHidesItsChildrenAtTheirMomentsAroundItsEnd) {
    struct Hides {
        int id;
        std::vector<std::pair<int, double>> hidden;  // {template child, moment after the clip starts}
    };
    const Hides cases[] = {
        {261005, {{0, 3.6}, {2, 3.6}}},
        {261006, {{0, 2.76}}},
        {261009, {{0, 3.8}, {2, 3.8}}},
        {261017, {{0, 2.4}}},
        {261026, {{0, 1.9}}},
        {261029, {{0, 1.7}}},
        {261083, {{0, 4.9}}},
        {261105, {{0, 1.7}}},
        {261101, {{3, 2.5}, {1, 2.5}}},
        {261003, {{1, 5.3}, {4, 5.3}}},
        // The bolt as it lands; the impact a second after the end step.
        {261023, {{0, 1.4}, {1, 3.0}}},
        // The burst a second after the end step, while the caster runs back.
        {261080, {{1, 4.0}}},
    };
    for (const Hides& k : cases) {
        SCOPED_TRACE(k.id);
        const auto c =
            std::find_if(Cases().begin(), Cases().end(), [id = k.id](const Case& x) { return x.id == id; });
        ASSERT_NE(c, Cases().end());
        Reset();
        std::shared_ptr<const engine::Template> tmpl =
            skilltest::SkillBundleTemplates::Named("PF_BS_Skill_" + std::to_string(k.id));
        ASSERT_TRUE(tmpl);
        engine::Ref<engine::GameObject> object(
            engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one));
        // By the template's order, before the pool takes its child away.
        std::vector<engine::Ref<engine::GameObject>> children;
        for (const auto& [index, at] : k.hidden) {
            ASSERT_LT(index, object->transform()->childCount());
            children.emplace_back(object->transform()->GetChild(index)->gameObject());
        }
        auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_" + std::to_string(k.id)));
        ASSERT_NE(play, nullptr);
        play->Init(caster, nullptr, Skill(k.id)->levels.front().get(), 0);
        play->TargetSetting(Targets(c->given), nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        double clipStart = -1;
        std::vector<bool> seen(children.size(), false);
        std::vector<double> hiddenAt(children.size(), -1);
        RunUntil(
            [&] {
                if (clipStart < 0 && Clip() == c->clip)
                    clipStart = engine::Time::time();
                for (size_t i = 0; i < children.size(); ++i) {
                    const bool shown = children[i] && children[i]->activeInHierarchy();
                    if (shown) {
                        seen[i] = true;
                        hiddenAt[i] = -1;
                    } else if (seen[i] && hiddenAt[i] < 0) {
                        hiddenAt[i] = engine::Time::time() - clipStart;
                    }
                }
                return false;
            },
            9);
        ASSERT_GE(clipStart, 0);
        for (size_t i = 0; i < children.size(); ++i) {
            EXPECT_TRUE(seen[i]) << "child " << k.hidden[i].first << " never shown";
            EXPECT_NEAR(hiddenAt[i], k.hidden[i].second, 1.5 / 60.0) << "child " << k.hidden[i].first;
        }
        engine::Destroy(object.get());
        RunSeconds(0.1);
    }
}

// 261078's effect follows the caster's "Effect" bone, 35 behind and 90 below it, for 2 s from its moment,
// 261093's aura the caster's pelvis for 4 s; then each stays where the bone last took it.
TEST_F(TimedPlays261Test, TheCastersEffectFollowsItsBoneForItsTimeAndThenStays) {
    // Each bone stands at (20, 60) in the skill clips, at (80, 10) in the idle clips and at (-50, 0) in
    // "Ready".
    std::string json = R"({"name":"heroine","bones":[{"name":"root"},{"name":"Pelvis","parent":"root"},)"
                       R"({"name":"Effect","parent":"root"}],"animations":[)";
    const std::pair<const char*, std::pair<int, int>> clips[] = {{"Skill", {20, 60}},
                                                                 {"Skill_2", {20, 60}},
                                                                 {"Idle", {80, 10}},
                                                                 {"Idle_Battle", {80, 10}},
                                                                 {"Ready", {-50, 0}}};
    for (size_t i = 0; i < std::size(clips); ++i) {
        const auto& [name, at] = clips[i];
        const std::string place =
            R"({"x":)" + std::to_string(at.first) + R"(,"y":)" + std::to_string(at.second) + "}";
        json += std::string(i ? "," : "") + R"({"name":")" + name + R"(","duration":)" +
                (name[0] == 'S' ? "1" : "0.3") + R"(,"bones":{"Pelvis":)" + place + R"(,"Effect":)" + place +
                "}}";
    }
    json += "]}";
    std::string error;
    auto data = engine::SkeletonData::Parse(json, "heroine", &error);
    ASSERT_TRUE(data) << error;
    caster->skAni->SetSkeletonData(data);
    struct Look {
        double at;   // after the clip starts
        float x, y;  // where the effect stands against the play object
    };
    struct Follow {
        int id;
        const char* clip;
        double boneMoves;  // "Ready" set on the caster then, past the tracking
        std::vector<Look> looks;
    };
    const Follow cases[] = {
        {261078, "Skill_2", 2.3, {{0.5, 20 - 35, 60 - 90}, {1.5, 80 - 35, 10 - 90}, {2.6, 80 - 35, 10 - 90}}},
        {261093, "Skill", -1, {{0.5, 20, 60}, {1.5, 80, 10}}},
    };
    for (const Follow& k : cases) {
        SCOPED_TRACE(k.id);
        Reset();
        std::shared_ptr<const engine::Template> tmpl =
            skilltest::SkillBundleTemplates::Named("PF_BS_Skill_" + std::to_string(k.id));
        ASSERT_TRUE(tmpl);
        engine::Ref<engine::GameObject> object(
            engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one));
        engine::Ref<engine::GameObject> effect(object->transform()->GetChild(0)->gameObject());
        auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_" + std::to_string(k.id)));
        ASSERT_NE(play, nullptr);
        play->Init(caster, nullptr, Skill(k.id)->levels.front().get(), 0);
        play->TargetSetting(foes, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        double clipStart = -1;
        bool moved = false;
        std::vector<engine::Vector3> seen(k.looks.size(), engine::Vector3{-9999, -9999, 0});
        RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (clipStart < 0 && Clip() == k.clip)
                    clipStart = now;
                if (clipStart < 0 || !effect)
                    return false;
                if (!moved && k.boneMoves > 0 && now - clipStart >= k.boneMoves) {
                    moved = true;
                    caster->skAni->SetAnimation(0, "Ready", true);
                }
                for (size_t i = 0; i < k.looks.size(); ++i)
                    if (seen[i].x == -9999 && now - clipStart >= k.looks[i].at)
                        seen[i] = effect->transform()->position() - object->transform()->position();
                return now - clipStart > k.looks.back().at + 0.1;
            },
            9);
        ASSERT_GE(clipStart, 0);
        for (size_t i = 0; i < k.looks.size(); ++i) {
            SCOPED_TRACE(k.looks[i].at);
            EXPECT_NEAR(seen[i].x, k.looks[i].x, 1e-3);
            EXPECT_NEAR(seen[i].y, k.looks[i].y, 1e-3);
        }
        RunSeconds(4);
        engine::Destroy(object.get());
        RunSeconds(0.1);
    }
}

// 261105's gate wings slide in as the clip starts, the first from 20 to the right of its place, the
// second from 20 to the left, slowly at first (in-expo) and home after 0.5 s; every use slides them
// again from the same places.
TEST_F(TimedPlays261Test, TheGatesWingsSlideInToTheirPlacesAsTheClipStarts) {
    Reset();
    std::shared_ptr<const engine::Template> tmpl =
        skilltest::SkillBundleTemplates::Named("PF_BS_Skill_261105");
    ASSERT_TRUE(tmpl);
    engine::Ref<engine::GameObject> object(
        engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one));
    engine::Transform* gate = object->transform()->GetChild(0);
    ASSERT_EQ(gate->childCount(), 2);
    engine::Ref<engine::GameObject> wings[2] = {gate->GetChild(0)->gameObject(),
                                                gate->GetChild(1)->gameObject()};
    const float home[2] = {wings[0]->transform()->localPosition().x,
                           wings[1]->transform()->localPosition().x};
    auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_261105"));
    ASSERT_NE(play, nullptr);
    play->Init(caster, nullptr, Skill(261105)->levels.front().get(), 0);
    struct Look {
        double at;     // after the clip starts
        float beyond;  // how far the first wing stands right of its place (the second as far left)
    };
    // In-expo: 2^(10 (t / 0.5 - 1)) of the way at t.
    const Look looks[] = {
        {0.05, 20 * (1 - std::pow(2.0f, -9.0f))}, {0.25, 20 * (1 - std::pow(2.0f, -5.0f))}, {0.6, 0}};
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        play->TargetSetting(foes, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        double clipStart = -1;
        std::vector<std::pair<float, float>> seen(std::size(looks), {-9999, -9999});
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (clipStart < 0 && Clip() == "Skill_2")
                    clipStart = now;
                if (clipStart >= 0)
                    for (size_t i = 0; i < std::size(looks); ++i)
                        if (seen[i].first == -9999 && now - clipStart >= looks[i].at)
                            seen[i] = {wings[0]->transform()->localPosition().x,
                                       wings[1]->transform()->localPosition().x};
                return play->isSkillEnd();
            },
            20));
        for (size_t i = 0; i < std::size(looks); ++i) {
            SCOPED_TRACE(looks[i].at);
            EXPECT_NEAR(seen[i].first - home[0], looks[i].beyond, 0.3f);
            EXPECT_NEAR(seen[i].second - home[1], -looks[i].beyond, 0.3f);
        }
        RunSeconds(2);
        EXPECT_FLOAT_EQ(wings[0]->transform()->localPosition().x, home[0]);
        EXPECT_FLOAT_EQ(wings[1]->transform()->localPosition().x, home[1]);
    }
    engine::Destroy(object.get());
    RunSeconds(0.1);
}

// The caster's attack end, which lets the targets react, at its moment after the clip starts: with the
// last hit and its callbacks, or (261015, whose callback comes before its slashes) after the last slash.
// The supports, the blessings and the plays that only call back leave it to the battle's end of the use.
TEST_F(TimedPlays261Test, EachPlaysAttackEndComesAtItsMoment) {
    constexpr double kLeft = -1;  // the play never ends the attack
    const std::pair<int, double> cases[] = {
        {261003, 3.8},   {261015, 3.5},   {261018, 3.3},   {261012, 4.3},   {261021, 4.1},   {261024, 2.35},
        {261078, 3.6},   {261080, 2.0},   {261087, 1.7},   {261027, 3.55},  {261093, 1.8},   {261096, 3.6},
        {261098, 1.0},   {261107, 1.1},   {261095, 2.1},   {261099, 3.7},   {261090, 4.5},   {261005, kLeft},
        {261006, kLeft}, {261008, kLeft}, {261009, kLeft}, {261017, kLeft}, {261023, kLeft}, {261026, kLeft},
        {261029, kLeft}, {261081, kLeft}, {261083, kLeft}, {261084, kLeft}, {261086, kLeft}, {261089, kLeft},
        {261101, kLeft}, {261102, kLeft}, {261105, kLeft},
    };
    for (const auto& [id, moment] : cases) {
        SCOPED_TRACE(id);
        const auto c =
            std::find_if(Cases().begin(), Cases().end(), [id = id](const Case& k) { return k.id == id; });
        ASSERT_NE(c, Cases().end());
        Reset();
        caster->isSkillAttackEnd = false;
        double attackEnd = -1;
        eachFrame = [&](SkillPlayBG*, double since) {
            if (attackEnd < 0 && caster->isSkillAttackEnd)
                attackEnd = since;
            return false;
        };
        const Outcome use = Play(*c, Skill(id));
        eachFrame = nullptr;
        ASSERT_TRUE(use.ended);
        if (moment == kLeft)
            EXPECT_EQ(attackEnd, kLeft) << "the battle ends the attack, not the play";
        else
            EXPECT_NEAR(attackEnd, moment, 2.5 / 60);
    }
}

// On the bundle's template, each play binds the child its template holds for the targets: a copy of it
// is shown at every struck (or, for a play without damage, every given) target during the use, the
// pool is parked or gone at the end, and every hit and callback is as it was on an empty object.
TEST_F(TimedPlays261Test, TheBundlesTemplatesGiveEachPlayTheChildItShowsAtItsTargets) {
    const std::map<int, std::string> pooled = {
        {261005, "TargetEffect"}, {261008, "TargetEffect"}, {261009, "TargetEffect"},
        {261017, "TargetEffect"}, {261003, "HitEffect"},    {261011, "TargetEffect"},
        {261015, "Slash"},        {261018, "HitEffect"},    {261012, "HitEffect"},
        {261021, "HitEffect"},    {261024, "HitEffect"},    {261078, "HitEffect"},
        {261026, "AllyEffect"},   {261029, "AllyEffect"},   {261083, "AllyEffect"},
        {261084, "AllyEffect"},   {261023, "Impact"},       {261080, "HitEffect"},
        {261087, "Impact"},       {261086, "TargetEffect"}, {261093, "HitEffect"},
        {261096, "HitEffect"},    {261102, "Marker"},       {261101, "HitEffect"},
        {261095, "Shot"},         {261099, "Shot"},         {261090, "Drone"},
        {261105, "TargetEffect"},
    };
    // The children a play shows for a use, and when after its clip starts; hidden once the use has ended.
    const std::map<int, std::map<std::string, double>> shownChildren = {
        {261005, {{"LargeEffect", 0}, {"FieldEffect", 0.4}}},
        {261080, {{"Figure", 1.4}, {"Burst", 1.4}}},
        {261087, {{"Figure", 0.4}}},
        {261012,
         {{"Creature1", 0.2},
          {"Creature2", 0.4},
          {"Creature3", 0.6},
          {"Creature4", 0.8},
          {"Creature5", 1.0}}},
        {261006, {{"CasterEffect", 0.76}, {"SummonHolder", 0.76}}},
        {261008, {{"Floater1", 0.2}, {"Floater2", 0.2}}},
        {261009, {{"Sweep", 0}, {"FieldEffect", 0.2}}},
        {261017, {{"CasterEffect", 0.6}}},
        {261003, {{"Effect1", 0.7}, {"Effect2", 1.2}, {"Effect3", 2.55}, {"Effect4", 3.15}}},
        {261011, {{"CasterEffect", 0.3}}},
        {261015, {{"Aura", 0.7}, {"Burst", 2.0}}},
        {261018, {{"Wave1", 1.6}, {"Wave2", 2.6}}},
        {261021, {{"CasterEffect", 1.5}, {"FrontEffect", 2.5}}},
        {261024, {{"SideEffect", 0.85}, {"Sparkle", 0.85}}},
        {261078, {{"BoneEffect", 0.1}}},
        {261026, {{"CasterEffect", 0}}},
        {261029, {{"Aura", 0}}},
        {261081, {{"Music", 0}}},
        {261083, {{"Aura", 0.4}}},
        {261023, {{"Bolt", 0.8}}},
        {261027, {{"Opening", 0}, {"Field", 0.2}, {"Figures", 1.2}}},
        {261086, {{"CasterEffect", 0.15}}},
        {261093, {{"Aura", 0}, {"VolleyField", 0.6}}},
        {261096, {{"Aura", 0.8}}},
        {261102, {{"Aura", 0}}},
        {261101, {{"Over", 0}, {"Under", 1.4}}},
        {261090, {{"Beam", 2.0}, {"HitEffect", 2.5}}},
        {261105, {{"Gate", 0}}},
        {261098, {{"StrikeEffect", 0.9}}},
        {261107, {{"StrikeEffect", 1.0}}},
        {261089, {{"DroneHolder", 0}}},
    };
    // The plays that put a special background behind the units while their clip plays.
    const std::set<int> backgrounds = {261006, 261009, 261003, 261015, 261018, 261012, 261021,
                                       261024, 261078, 261081, 261084, 261087, 261027, 261093,
                                       261096, 261102, 261099, 261090, 261105};
    // The backgrounds that come later than the clip's start, with their moment in the clip.
    const std::map<int, double> backgroundsLater = {
        {261099, 1.4},  {261018, 0.8}, {261012, 2.7}, {261027, 0.2}, {261093, 0.6},
        {261096, 0.8},  {261090, 2.0}, {261003, 1.3}, {261015, 0.7}, {261021, 1.5},
        {261024, 0.85}, {261078, 1.6}, {261087, 0.4}, {261006, 0.56}};
    // The zooms beside the caster.
    const std::map<int, skilltest::StagingWatch::Zoom> zooms = {
        {261009, {0.85f, -1, 0.55}},
        {261011, {0.9f, 1, 1.05}},
        {261078, {1.05f, 1, 2.15}},
        {261102, {0.9f, 1, 1.05}},
    };
    skilltest::StagingWatch staging(field());
    camera = staging.camera;
    background = staging.background;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        std::vector<std::pair<std::string, float>> took[2];
        std::vector<double> at[2];
        Outcome use[2];
        const auto zoom = zooms.find(c.id);
        for (int bundled = 0; bundled < 2; ++bundled) {
            Reset();
            zoomSample = zoom == zooms.end() ? -1 : zoom->second.by;
            // Each unit at a place of its own, the caster at its own place in the formation.
            for (size_t i = 1; i < allies.size(); ++i)
                allies[i]->transform()->SetLocalPosition(
                    {-150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
            for (size_t i = 0; i < foes.size(); ++i)
                foes[i]->transform()->SetLocalPosition(
                    {300.0f + 150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
            times.clear();
            const FieldState before = Snapshot();
            use[bundled] = Play(c, Skill(c.id), bundled == 1);
            ASSERT_TRUE(use[bundled].ended);
            RunSeconds(1);  // the camera's way home
            took[bundled] = hits;
            for (double t : times)
                at[bundled].push_back(t - use[bundled].clipStart);
            ExpectFieldAsBefore(before);
        }
        EXPECT_EQ(use[0].shownMost, 0u) << "an empty object has nothing to show";
        // The same outcome on the template.
        ASSERT_EQ(took[1].size(), took[0].size());
        for (size_t k = 0; k < took[0].size(); ++k) {
            EXPECT_EQ(took[1][k].first, took[0][k].first) << k;
            EXPECT_NEAR(took[1][k].second, took[0][k].second, 0.01f) << k;
            EXPECT_NEAR(at[1][k], at[0][k], 1.5 / 60.0) << k;
        }
        EXPECT_EQ(use[1].calls, use[0].calls);
        EXPECT_EQ(use[1].backgroundShown, backgrounds.count(c.id) == 1);
        if (use[1].backgroundShown) {
            const auto later = backgroundsLater.find(c.id);
            EXPECT_NEAR(use[1].backgroundAt - use[1].clipStart,
                        later == backgroundsLater.end() ? 0.0 : later->second, 1.5 / 60.0)
                << "the background's moment in the clip";
        }
        EXPECT_FALSE(background->activeSelf()) << "the end step takes the background away";
        if (zoom != zooms.end()) {
            EXPECT_NEAR(use[1].zoomSize, zoom->second.size, 1e-3f);
            EXPECT_GT(use[1].zoomX * zoom->second.x, 0) << "on its side of the caster: " << use[1].zoomX;
        }
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3f) << "the end step gives the camera back";
        std::map<std::string, double> shownAfterClip;
        for (const auto& [name, at] : use[1].childShownAt)
            shownAfterClip[name] = at - use[1].clipStart;
        const auto shows = shownChildren.find(c.id);
        const std::map<std::string, double> none;
        const std::map<std::string, double>& expectedShown =
            shows == shownChildren.end() ? none : shows->second;
        ASSERT_EQ(shownAfterClip.size(), expectedShown.size());
        for (const auto& [name, at] : expectedShown) {
            ASSERT_TRUE(shownAfterClip.count(name)) << name;
            EXPECT_NEAR(shownAfterClip[name], at, 2.5 / 60.0) << name;
            // 261102's aura, once shown, is never hidden again.
            if (c.kind == Kind::PERSISTENT) {
                EXPECT_EQ(use[1].childActive[name], c.id == 261102 && name == "Aura")
                    << name << " left as it is";
            }
        }
        const auto child = pooled.find(c.id);
        if (child == pooled.end()) {
            EXPECT_EQ(use[1].shownMost, 0u) << "a play that pools nothing";
            continue;
        }
        // Shown where the hits land: the struck targets, or every target of a play without damage.
        std::vector<BattleUnitCtr*> given = Targets(c.given);
        if (c.given == Given::MAIN)
            given.resize(1);
        std::set<std::string> expected;
        for (BattleUnitCtr* u : given)
            // 261012's main target, the one at the third place, has no mark of its own.
            if (c.id != 261012 || u->unit.position != FormationPosition::POS_3RD)
                expected.insert(u->gameObject()->name());
        // The plays whose entries stand about their targets (drawn, flying or hovering) have their own cases.
        if (LiftOf("SP_" + std::to_string(c.id))) {
            EXPECT_EQ(use[1].shownAt, expected);
        }
        ASSERT_FALSE(use[1].shownNames.empty());
        for (const std::string& shown : use[1].shownNames)
            EXPECT_TRUE(shown.starts_with(child->second)) << shown;
    }
    background = nullptr;
    camera = nullptr;
}

// An enemy's play turns for its side what its play gives (the play object, or some of its children),
// once at set-up; nothing else is turned, and a player's play turns nothing.
TEST_F(TimedPlays261Test, AnEnemysPlayTurnsForItsSideWhatItsPlayGives) {
    const std::map<int, std::set<std::string>> turned = {
        {261005, {"LargeEffect"}},
        {261009, {"Sweep"}},
        {261003, {""}},
        {261083, {""}},
        {261080, {""}},
        {261087, {"Figure"}},
        {261027, {"Figures"}},
        {261093, {""}},
        {261101, {"Swing", "Under", "Over"}},
        {261098, {""}},
        {261107, {""}},
        {261089, {""}},
        {261099, {""}},
        {261090, {""}},
        {261105, {""}},
        {261012, {"Creature1", "Creature2", "Creature3", "Creature4", "Creature5"}},
        {261011, {"CasterEffect"}},
    };
    for (UnitSide side : {UnitSide::NPC, UnitSide::PLAYER}) {
        caster->unit.unit_side = side;
        for (const Case& c : Cases()) {
            SCOPED_TRACE(std::to_string(c.id) + (side == UnitSide::NPC ? " for an enemy" : " for a player"));
            Reset();
            const Outcome use = Play(c, Skill(c.id), true);
            ASSERT_TRUE(use.ended);
            RunSeconds(1);
            const auto own = turned.find(c.id);
            ASSERT_TRUE(use.turnedY.count(""));
            if (own != turned.end()) {
                for (const std::string& name : own->second)
                    EXPECT_TRUE(use.turnedY.count(name)) << name;
            }
            for (const auto& [name, y] : use.turnedY) {
                const bool turns =
                    side == UnitSide::NPC && own != turned.end() && own->second.count(name) == 1;
                EXPECT_NEAR(std::abs(y), turns ? 180.0f : 0.0f, 0.01f)
                    << (name.empty() ? "the play object" : name);
            }
        }
    }
    caster->unit.unit_side = UnitSide::PLAYER;
}

// 261095 shoots its own shot for each side: the template's first shot for a player, its second for an
// enemy; the other stays hidden, and the use calls back the same either way.
TEST_F(TimedPlays261Test, TheShotsAreTheTemplatesShotForTheCastersSide) {
    const Case* shots = nullptr;
    for (const Case& c : Cases())
        if (c.id == 261095)
            shots = &c;
    ASSERT_NE(shots, nullptr);
    std::vector<std::string> calls[2];
    int pass = 0;
    for (UnitSide side : {UnitSide::PLAYER, UnitSide::NPC}) {
        SCOPED_TRACE(side == UnitSide::NPC ? "for an enemy" : "for a player");
        caster->unit.unit_side = side;
        Reset();
        const Outcome use = Play(*shots, Skill(shots->id), true);
        ASSERT_TRUE(use.ended);
        const bool enemy = side == UnitSide::NPC;
        ASSERT_FALSE(use.shownNames.empty());
        for (const std::string& name : use.shownNames)
            EXPECT_EQ(name.starts_with("ShotMirrored"), enemy) << name;
        const std::string unused = enemy ? "Shot" : "ShotMirrored";
        ASSERT_TRUE(use.childActive.count(unused)) << "the other shot is left in the template";
        EXPECT_FALSE(use.childActive.at(unused));
        EXPECT_FALSE(use.childShownAt.count(unused));
        calls[pass++] = use.calls;
    }
    caster->unit.unit_side = UnitSide::PLAYER;
    EXPECT_EQ(calls[1], calls[0]);
}

// 261099's ten shots, on the bundle's template, for either side: shot i sets off 1.5 + 0.1 i s into the
// clip from its start point (times 1.2, toward the caster's side) above the main target, at a size of 0.8
// to 1.1, turned when that point is right of the target; it falls slowly first (in-expo: still near its
// start halfway through) and lands 1.2 s later on its fixed point (shots 2, 4, 6, 8) or a drawn one about
// the target, bursting in the air above 50, else on the ground, not before. The end puts the bursts away.
TEST_F(TimedPlays261Test, TheShotsFallOntoTheMainTargetAndBurstWhereTheyLand) {
    const Case* shots = nullptr;
    for (const Case& c : Cases())
        if (c.id == 261099)
            shots = &c;
    ASSERT_NE(shots, nullptr);
    using family261_timed::SP_261099;
    constexpr int n = SP_261099::kShots;
    struct Seen {
        double setOff = -1, burst = -1;
        engine::Vector3 from{}, half{}, landed{};
        float scale = 0, turn = 0;
        int part = -1;       // the burst shown: 1 in the air, 2 on the ground
        bool early = false;  // a burst shown before its landing
    };
    for (UnitSide side : {UnitSide::PLAYER, UnitSide::NPC}) {
        SCOPED_TRACE(side == UnitSide::NPC ? "for an enemy" : "for a player");
        caster->unit.unit_side = side;
        const float d = side == UnitSide::NPC ? -1.0f : 1.0f;
        Reset();
        BattleUnitCtr* main = Targets(shots->given).front();
        std::vector<Seen> seen(n);
        SkillPlayBG* held = nullptr;
        eachFrame = [&](SkillPlayBG* play, double since) {
            held = play;
            const engine::Vector3 target = main->transform()->position();
            for (int i = 0; i < n && static_cast<size_t>(i) < play->effectPool.size(); ++i) {
                engine::GameObject* shot = play->effectPool[static_cast<size_t>(i)].get();
                Seen& s = seen[static_cast<size_t>(i)];
                if (!shot || !shot->activeSelf())
                    continue;
                engine::Transform* t = shot->transform();
                const engine::Vector3 at = t->position() - target;
                const double land = 2.7 + 0.1 * i;
                if (s.setOff < 0) {
                    s.setOff = since;
                    s.from = at;
                    s.scale = t->localScale().x;
                    s.turn = std::abs(t->localEulerAngles().y);
                }
                if (since < s.setOff + 0.6)
                    s.half = at;
                for (int part : {1, 2}) {
                    if (t->childCount() <= part || !t->GetChild(part)->gameObject()->activeSelf())
                        continue;
                    if (since < land - 1.5 / 60)
                        s.early = true;
                    if (s.burst < 0) {
                        s.burst = since;
                        s.part = part;
                        s.landed = at;
                    }
                }
            }
            return false;
        };
        const Outcome use = Play(*shots, Skill(shots->id), true);
        eachFrame = nullptr;
        ASSERT_TRUE(use.ended);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE("shot " + std::to_string(i));
            const Seen& s = seen[static_cast<size_t>(i)];
            const engine::Vector3 start = SP_261099::kStartPoints[i] * 1.2f;
            EXPECT_NEAR(s.setOff, 1.5 + 0.1 * i, 1.5 / 60);
            // As first seen, a frame into its fall.
            EXPECT_NEAR(s.from.x, start.x * d, 2);
            EXPECT_NEAR(s.from.y, start.y, 2);
            const float k = s.scale * 10;
            EXPECT_NEAR(k, std::round(k), 1e-3f);
            EXPECT_GE(k, 8 - 1e-3f);
            EXPECT_LE(k, 11 + 1e-3f);
            EXPECT_NEAR(std::fmod(s.turn, 360.0f), start.x > 0 ? 180.0f : 0.0f, 0.01f);
            // In-expo: hardly a tenth of the way down halfway through its fall.
            EXPECT_GT(s.half.y, start.y - 0.1f * (start.y - s.landed.y));
            EXPECT_NEAR(s.burst, 2.7 + 0.1 * i, 1.5 / 60);
            EXPECT_FALSE(s.early);
            if (i >= 2 && i <= 8 && i % 2 == 0) {
                const engine::Vector3 fixed = SP_261099::kLandingPoints[i / 2 - 1];
                EXPECT_NEAR(s.landed.x, fixed.x * d, 0.5f);
                EXPECT_NEAR(s.landed.y, fixed.y, 0.5f);
            } else {
                EXPECT_GE(s.landed.x * d, -150 - 0.5f);
                EXPECT_LT(s.landed.x * d, 150);
                EXPECT_GE(s.landed.y, 50 - 0.5f);
                EXPECT_LT(s.landed.y, 250);
            }
            EXPECT_EQ(s.part, s.landed.y > 50.5f ? 1 : 2);
        }
        ASSERT_NE(held, nullptr);
    }
    caster->unit.unit_side = UnitSide::PLAYER;
    // Parked, a second after the end step, the shots hold no burst for the next use.
    Reset();
    std::shared_ptr<const engine::Template> tmpl =
        skilltest::SkillBundleTemplates::Named("PF_BS_Skill_261099");
    ASSERT_TRUE(tmpl);
    engine::GameObject* go =
        engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one);
    auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_261099"));
    ASSERT_NE(play, nullptr);
    play->Init(caster, nullptr, Skill(261099)->levels.front().get(), 0);
    play->TargetSetting(Targets(shots->given), nullptr, nullptr, nullptr, nullptr);
    play->InvokeAction(0, 0, 0, false);
    bool burst = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& shot : play->effectPool)
                for (int part : {1, 2})
                    burst = burst || (shot && shot->transform()->childCount() > part &&
                                      shot->transform()->GetChild(part)->gameObject()->activeSelf());
            return play->isSkillEnd();
        },
        20));
    EXPECT_TRUE(burst);
    RunSeconds(1.5);
    for (const auto& shot : play->effectPool)
        for (int part : {1, 2}) {
            ASSERT_TRUE(shot && shot->transform()->childCount() > part);
            EXPECT_FALSE(shot->transform()->GetChild(part)->gameObject()->activeSelf()) << part;
        }
    engine::Destroy(go);
    RunSeconds(0.1);
}

// 261099's caster keeps its bars and buff effects out of the shots' way: hidden 1.4 s into the clip and
// shown again at the end step of a use that runs its course; at once on a cancel; and with the end step
// when the caster falls mid-use (a fallen unit's bars stay down by the unit's own rule).
TEST_F(TimedPlays261Test, TheShotsCasterHidesItsBarsAndBuffEffectsUntilTheUseEnds) {
    const Case* shots = nullptr;
    for (const Case& c : Cases())
        if (c.id == 261099)
            shots = &c;
    ASSERT_NE(shots, nullptr);
    // An effect held by the caster, its object shown.
    class ShownMark : public battletest::TestMark {
      public:
        void Show(engine::GameObject* effect) {
            buffEffectDestory = effect->AddComponent<BuffEffectDestory>();
        }
    };
    caster->hpBarPanel = engine::GameObject::Create("HpBar", caster->transform());
    auto* bar = caster->hpBarPanel->AddComponent<engine::UIPanel>();
    enum class End { RUNS, CANCELLED, FALLS };
    const struct {
        End end;
        const char* name;
    } ends[] = {{End::RUNS, "runs its course"},
                {End::CANCELLED, "cancelled at 2 s"},
                {End::FALLS, "caster falls at 2 s"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        Reset();
        bar->SetAlpha(1);
        engine::GameObject* effect = engine::GameObject::Create("BuffEffect", caster->transform());
        auto* mark = engine::GameObject::Create("mark", caster->transform())->AddComponent<ShownMark>();
        mark->Show(effect);
        caster->buffList.push_back(mark);
        double hiddenAt = -1, backAt = -1;
        bool half = false;  // the bars seen shown without the buff effects, or the other way
        eachFrame = [&](SkillPlayBG*, double since) {
            const bool barShown = bar->alpha() > 0.5f, effectShown = effect->activeSelf();
            half = half || barShown != effectShown;
            if (!effectShown && hiddenAt < 0)
                hiddenAt = since;
            if (effectShown && hiddenAt >= 0 && backAt < 0)
                backAt = since;
            if (e.end == End::FALLS && since >= 2.0)
                caster->unit.hp = 0;
            return e.end == End::CANCELLED && since >= 2.0;
        };
        const Outcome use = Play(*shots, Skill(shots->id));
        eachFrame = nullptr;
        EXPECT_TRUE(use.ended);
        EXPECT_NEAR(hiddenAt, 1.4, 1.5 / 60);
        EXPECT_TRUE(effect->activeSelf()) << "the buff effects shown again";
        if (e.end != End::FALLS) {
            EXPECT_FALSE(half) << "the bars and the buff effects go and come together";
            EXPECT_FLOAT_EQ(bar->alpha(), 1) << "the bars shown again";
        }
        // Back with the end step, 4.7 s into the clip, or after the cut-short use's last frame.
        if (e.end == End::RUNS)
            EXPECT_NEAR(backAt, 4.7, 1.5 / 60);
        else
            EXPECT_TRUE(backAt < 0 || backAt >= 2.0) << backAt;
        caster->unit.hp = caster->unit.max_hp * caster->unit.hp_ratio;
    }
    Reset();
    engine::Destroy(caster->hpBarPanel);
    caster->hpBarPanel = nullptr;
    RunSeconds(0.1);
}

// The power raises that depend on the field: 261011 by the number of targets, 261015 by the caster's
// missing hp; and 261101 tells its logic once, after the second blow.
TEST_F(TimedPlays261Test, PowerRaisesFollowTheTargetsAndTheCastersHp) {
    struct Raise {
        int id;
        Given given;
        float hpRatio;
        float factor;
    };
    const Raise raises[] = {
        {261011, Given::ALLY, 1.0f, 1.0f},  // one target: unchanged
        {261011, Given::FOES, 1.0f, 1.2f},
        {261015, Given::FOES, 1.0f, 1.0f},  // full hp: no raise
        {261015, Given::FOES, 0.4f, 1.3f},
    };
    for (const Raise& r : raises) {
        SCOPED_TRACE(r.id);
        Reset();
        caster->unit.hp_ratio = r.hpRatio;
        caster->unit.hp = caster->unit.max_hp * r.hpRatio;
        const Case* c = nullptr;
        for (const Case& k : Cases())
            if (k.id == r.id)
                c = &k;
        ASSERT_NE(c, nullptr);
        Case use = *c;
        use.given = r.given;
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        ASSERT_TRUE(Play(use, Skill(r.id)).ended);
        const std::string first = Targets(r.given).front()->gameObject()->name();
        EXPECT_NEAR(DealtTo(first), power * r.factor, 0.05f);
    }
}

// The five creatures' ticks deal 100 times their share only at the tutorial step that introduces them.
TEST_F(TimedPlays261Test, TheSummonsTicksAreAHundredfoldOnlyInItsTutorial) {
    struct Step {
        int tutorial, tutorial2;
        float factor;
    };
    const Case* summon = nullptr;
    for (const Case& k : Cases())
        if (k.id == 261012)
            summon = &k;
    ASSERT_NE(summon, nullptr);
    for (const Step& step : {Step{891000, 8, 100}, Step{891000, 7, 1}, Step{0, 8, 1}}) {
        SCOPED_TRACE(std::to_string(step.tutorial) + "/" + std::to_string(step.tutorial2));
        Reset();
        UserData account;
        account.tutorial = step.tutorial;
        account.tutorial2 = step.tutorial2;
        UserDataManager::Ins()->userData = account;
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        ASSERT_TRUE(Play(*summon, Skill(261012)).ended);
        EXPECT_NEAR(DealtTo("foe0"), power * step.factor, 0.5f);
    }
    UserDataManager::Ins()->userData.reset();
}

// 261018 played for the enemies' 281102 readies as the enemies do, which takes the power afresh from the
// caster's stats; either way the use's addend stays with it.
TEST_F(TimedPlays261Test, TheWavesReadyAsTheEnemiesForTheSkillThatBorrowsThem) {
    for (int skillId : {261018, 281102}) {
        SCOPED_TRACE(skillId);
        Reset();
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        r_skill* skill = Skill(skillId);
        ASSERT_EQ(skill->levels.front()->skill_id, skillId);
        engine::GameObject* go = engine::GameObject::Create("PF_BS_Skill_261018", caster->transform());
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_261018"));
        ASSERT_NE(play, nullptr);
        play->Init(caster, nullptr, skill->levels.front().get(), 0);
        play->TargetSetting({foes[0]}, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 500, 0, false);
        ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 20));
        EXPECT_NEAR(DealtTo("foe0"), power + 500, 0.05f);
        engine::Destroy(go);
        RunSeconds(0.1);
    }
}

// 261024 used through its logic: each hit on a target with a stigma passes through the logic's bonus
// (value2 100 %: twice its share), the others' hits keep theirs.
TEST_F(TimedPlays261Test, TheFlurryTakesItsLogicsStigmaBonusOnEachHit) {
    Reset();
    Mark(foes[1], BuffDefine::STIGMA, BuffType::DEBUFF);
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    TableSkillInfo* logic = Logic(261024, Skill(261024));
    ASSERT_NE(logic, nullptr);
    ASSERT_TRUE(Use(logic, foes));
    EXPECT_EQ(hits.size(), 30u);
    EXPECT_NEAR(DealtTo("foe0"), power, 0.05f);
    EXPECT_NEAR(DealtTo("foe1"), 2 * power, 0.05f);
    EXPECT_NEAR(DealtTo("foe2"), power, 0.05f);
    engine::Destroy(logic);
}

// 261102 calls its logic back for each target at each of the four light hits, and not at the burst;
// 261093 at each of its five volleys, never with the plain callback.
// Each target is called back right after its own hit, before the next target is struck. A second use
// calls back again.
TEST_F(TimedPlays261Test, TheMarkersCallBackAtEachLightHitAndNotAtTheBurst) {
    struct Calls {
        int id;
        size_t hits, told;
    };
    for (const Calls& c : {Calls{261102, 10, 8}, Calls{261093, 10, 10}}) {
        SCOPED_TRACE(c.id);
        Reset();
        r_skill* skill = Skill(c.id);
        const std::string name = std::to_string(c.id);
        engine::GameObject* go = engine::GameObject::Create("PF_BS_Skill_" + name, caster->transform());
        auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_" + name));
        ASSERT_NE(play, nullptr);
        play->Init(caster, nullptr, skill->levels.front().get(), 0);
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE("use " + std::to_string(use));
            hits.clear();
            std::vector<std::pair<std::string, size_t>> told;  // the target, and the hits recorded by then
            play->TargetSetting({foes[0], foes[2]}, [&](BattleUnitCtr* t) {
                told.emplace_back(t->gameObject()->name(), hits.size());
            });
            int plain = 0;
            play->onSkillEnd = [&] { ++plain; };
            play->InvokeAction(0, 0, 0, false);
            ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 20));
            ASSERT_EQ(hits.size(), c.hits);
            ASSERT_EQ(told.size(), c.told);
            for (size_t k = 0; k < c.told; ++k) {
                EXPECT_EQ(told[k].first, k % 2 == 0 ? "foe0" : "foe2");
                EXPECT_EQ(told[k].second, k + 1) << "right after its own light hit, before the next target's";
            }
            if (c.id == 261093) {
                EXPECT_EQ(plain, 0);
            }
        }
        engine::Destroy(go);
        RunSeconds(0.1);
    }
}

TEST_F(TimedPlays261Test, TheCloseInStrikeTellsItsLogicWhatItsSecondBlowDealtOnce) {
    Reset();
    r_skill* skill = Skill(261101);
    engine::GameObject* go = engine::GameObject::Create("PF_BS_Skill_261101", caster->transform());
    auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_261101"));
    ASSERT_NE(play, nullptr);
    play->Init(caster, nullptr, skill->levels.front().get(), 0);
    std::vector<std::pair<size_t, float>> told;  // hits recorded when told, and the value
    play->TargetSetting({foes[1]}, [&](float v) { told.emplace_back(hits.size(), v); });
    play->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 20));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, 2u) << "after the second blow";
    EXPECT_GE(told[0].second, 0.0f);
    engine::Destroy(go);
}

// The camera at its play's moments: its size and where it looks, against the units it follows; the end
// step gives it back, and so does a cancel in the middle of its moves, for a main skill or not.
TEST_F(TimedPlays261Test, TheCameraFollowsItsPlaysMomentsAndRestsAfterAUseAndACancel) {
    struct Seen {
        float size = 0, x = 0, y = 0, worldX = 0;
    };
    skilltest::StagingWatch staging(field());
    camera = staging.camera;
    // One use of `id`, the camera as it stood at each moment after the clip started; cancelled at
    // `cancelAt` when that is not negative.
    auto run = [&](int id, const std::vector<double>& moments, double cancelAt = -1, bool main = false) {
        const auto found =
            std::find_if(Cases().begin(), Cases().end(), [id](const Case& c) { return c.id == id; });
        EXPECT_NE(found, Cases().end());
        Reset();
        for (size_t i = 1; i < allies.size(); ++i)
            allies[i]->transform()->SetLocalPosition(
                {-150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
        for (size_t i = 0; i < foes.size(); ++i)
            foes[i]->transform()->SetLocalPosition(
                {300.0f + 150.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
        std::vector<Seen> seen(moments.size());
        std::vector<bool> taken(moments.size(), false);
        eachFrame = [&](SkillPlayBG* play, double since) {
            for (size_t k = 0; k < moments.size(); ++k)
                if (!taken[k] && since >= moments[k]) {
                    taken[k] = true;
                    const engine::Vector3 at = camera->transform()->localPosition();
                    seen[k] = {camera->orthographicSize, at.x, at.y, camera->transform()->position().x};
                }
            play->isMainSkill = main;
            return cancelAt >= 0 && since >= cancelAt;
        };
        const Outcome use = Play(*found, Skill(id), true);
        eachFrame = nullptr;
        EXPECT_TRUE(use.ended);
        for (size_t k = 0; k < moments.size(); ++k)
            EXPECT_TRUE(taken[k]) << "the use ended before " << moments[k];
        RunSeconds(1);  // the camera's way home
        EXPECT_NEAR(camera->orthographicSize, 1, 1e-3f) << "the camera is back at rest";
        EXPECT_NEAR(camera->transform()->localPosition().x, 0, 0.5f) << "the camera is back at rest";
        EXPECT_NEAR(camera->transform()->localPosition().y, 0, 0.5f) << "the camera is back at rest";
        return seen;
    };
    {
        SCOPED_TRACE(261006);
        // In behind the caster as it readies, then in and 0.7 of the way over to its ally (0.5 up).
        const std::vector<Seen> s = run(261006, {0.5, 1.1});
        EXPECT_NEAR(s[0].size, 0.9f, 1e-2f);
        EXPECT_NEAR(s[1].size, 0.8f, 1e-2f);
        EXPECT_NEAR(s[1].x - s[0].x, 0.7f * -150, 1);
        EXPECT_NEAR(s[1].y - s[0].y, 0.5f * 40, 1);
    }
    {
        SCOPED_TRACE(261087);
        // Onto the target as the figure dives.
        const std::vector<Seen> s = run(261087, {0.95, 1.69});
        EXPECT_NEAR(s[0].x, 0, 0.5f) << "still over the caster";
        EXPECT_NEAR(s[1].size, 0.9f, 1e-2f);
        EXPECT_GT(s[1].x, 100) << "over toward the target";
    }
    {
        SCOPED_TRACE(261012);
        // In onto the centre-back point as the caster steps there, before the clip.
        const std::vector<Seen> s = run(261012, {0.05});
        EXPECT_NEAR(s[0].size, 0.8f, 1e-2f);
        EXPECT_LT(s[0].x, -100) << "behind the caster";
    }
    {
        SCOPED_TRACE(261003);
        // In onto the approach's end as the caster sets off; closer and up as the creature strikes; over to
        // a third of the target's x as it falls, whatever the camera's x was.
        const std::vector<Seen> s = run(261003, {1.25, 1.65, 2.7});
        EXPECT_NEAR(s[0].size, 0.8f, 1e-2f);
        EXPECT_NEAR(s[1].size, 0.95f, 1e-2f);
        EXPECT_NEAR(s[1].y - s[0].y, 200, 1);
        EXPECT_NEAR(s[2].worldX, foes[1]->transform()->localPosition().x / 3, 1);
    }
    // Cancelled as the camera moves over to the target, for a main skill and for another.
    for (bool main : {true, false}) {
        SCOPED_TRACE(main);
        run(261003, {}, 2.4, main);
        run(261006, {}, 0.8, main);
    }
    camera = nullptr;
}

// The scrolling textures of 261006 and 261026 run only while their use does: back at (0, 0) once the
// use has ended, still there a while later, and a second use scrolls again from the start.
TEST_F(TimedPlays261Test, ATextureScrollEndsWithItsUse) {
    for (int id : {261006, 261026, 261090}) {
        SCOPED_TRACE(id);
        Reset();
        engine::GameObject* go =
            engine::GameObject::Create("PF_BS_Skill_" + std::to_string(id), caster->transform());
        engine::GameObject::Create("effect", go->transform());
        engine::GameObject* holder = engine::GameObject::Create("holder", go->transform());
        engine::GameObject* first = engine::GameObject::Create("first", holder->transform());
        engine::GameObject* second = engine::GameObject::Create("second", holder->transform());
        std::shared_ptr<engine::Material> material;
        if (id == 261006) {
            auto* particles = second->AddComponent<engine::ParticleSystem>();
            particles->renderer.material = std::make_shared<engine::Material>();
            material = particles->renderer.material;
        } else if (id == 261090) {
            // The drone's beam: a line renderer below the drone template.
            auto* line = second->AddComponent<engine::LineRenderer>();
            line->material = std::make_shared<engine::Material>();
            material = line->material;
        } else {
            first->AddComponent<engine::MeshRenderer>();
            second->AddComponent<engine::MeshRenderer>();
        }
        auto* play =
            dynamic_cast<family261_timed::ScrollingPlay*>(go->AddComponent("SP_" + std::to_string(id)));
        ASSERT_NE(play, nullptr);
        if (!material)
            material = play->ScrollMaterial();
        ASSERT_NE(material, nullptr);
        if (id == 261026) {
            EXPECT_EQ(second->GetComponent<engine::MeshRenderer>()->sharedMaterial(), material)
                << "one scroll for both";
        }
        r_skill* skill = Skill(id);
        play->Init(caster, nullptr, skill->levels.front().get(), 0);
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE("use " + std::to_string(use));
            play->TargetSetting(id == 261090 ? foes : allies, nullptr, nullptr, nullptr, nullptr);
            play->InvokeAction(0, 0, 0, false);
            bool moved = false;
            ASSERT_TRUE(RunUntil(
                [&] {
                    const auto offset = material->GetTextureTransform(engine::Material::kMainTexture);
                    // The beam's scroll runs along its length, the others up or down.
                    moved = moved ||
                            (id == 261090 ? offset.offsetX > 0 && offset.offsetY == 0 : offset.offsetY != 0);
                    return play->isSkillEnd();
                },
                20));
            EXPECT_TRUE(moved) << "the texture scrolled during the use";
            RunSeconds(3);
            EXPECT_FALSE(play->Scrolling());
            EXPECT_EQ(material->GetTextureTransform(engine::Material::kMainTexture).offsetY, 0.0f);
            EXPECT_EQ(material->GetTextureTransform(engine::Material::kMainTexture).offsetX, 0.0f);
        }
        engine::Destroy(go);
        RunSeconds(0.1);
    }
}

}  // namespace

// Every play's camera work, call by call, at its moment after the clip starts: its zooms, moves and
// shakes with their values, those of its approach and ready phase before the clip, and the end step's
// way home as the use ends.
TEST_F(TimedPlays261Test, EveryPlaysCameraCallsComeAtTheirMomentsWithTheirValues) {
    using K = skillscene::CameraCall::Kind;
    constexpr double kBefore = -1;  // before the clip starts
    const float kAny = std::nanf("");
    enum class Onto { NONE, CASTER, MAIN };  // a zoom's point: that unit's world place times `share`
    struct Call {
        double at;
        K kind;
        float seconds;
        float size = 0;                              // a zoom's size, a shake's strength
        float x = std::nanf(""), y = std::nanf("");  // a move's offset, a zoom's point (NaN: not looked at)
        int axes = 0;
        float decay = 0;
        int count = 2;
        float step = 0.02f;
        bool raise = false;
        Onto onto = Onto::NONE;
        float share = 1;
    };
    const auto local = [](double at, float x, float y, float seconds, float size) {
        return Call{at, K::ZOOM_IN_LOCAL, seconds, size, x, y};
    };
    const Call behind =
        local(kBefore, -200, 0, 0.3f, 0.9f);  // the supports' zoom behind the caster as it readies
    const auto onto = [](double at, float seconds, float size, bool raise, Onto unit = Onto::NONE,
                         float share = 1) {
        return Call{.at = at,
                    .kind = K::ZOOM_IN_POS,
                    .seconds = seconds,
                    .size = size,
                    .raise = raise,
                    .onto = unit,
                    .share = share};
    };
    const auto approach = [&](float seconds, float size) { return onto(kBefore, seconds, size, true); };
    const auto zoom = [](double at, float seconds, float size) { return Call{at, K::ZOOM, seconds, size}; };
    const auto move = [](double at, float x, float y, float seconds) {
        return Call{at, K::MOVE, seconds, 0, x, y};
    };
    const auto shake = [](double at, float strength, float seconds, int axes, float decay, int count = 2,
                          float step = 0.02f) {
        return Call{.at = at,
                    .kind = K::SHAKE,
                    .seconds = seconds,
                    .size = strength,
                    .axes = axes,
                    .decay = decay,
                    .count = count,
                    .step = step};
    };
    const auto shakes = [&](int n, double first, double gap, float strength, float seconds, float decay) {
        std::vector<Call> all;
        for (int i = 0; i < n; ++i)
            all.push_back(shake(first + gap * i, strength, seconds, 0, decay));
        return all;
    };
    const auto home = [](double at, float seconds = 0.5f) { return Call{at, K::ZOOM_OUT, seconds}; };
    const auto join = [](std::vector<Call> a, const std::vector<Call>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    std::vector<Call> beat;
    {
        const float steps[12][2] = {{0.2f, 0.75f}, {0.1f, 0.78f}, {0.1f, 0.76f}, {0.2f, 0.82f},
                                    {0.1f, 0.79f}, {0.1f, 0.81f}, {0.2f, 0.75f}, {0.2f, 0.82f},
                                    {0.1f, 0.77f}, {0.1f, 0.81f}, {0.1f, 0.76f}, {0.2f, 0.85f}};
        double at = 1.2;
        for (const auto& [seconds, size] : steps) {
            beat.push_back(zoom(at, seconds, size));
            at += seconds;
        }
    }
    const std::map<int, std::vector<Call>> expected = {
        {261005, {behind, home(2.1)}},
        {261006, {behind, zoom(0.56, 0.5f, 0.8f), move(0.56, kAny, kAny, 0.5f), home(2.76)}},
        {261008, {behind, home(2.7)}},
        {261009, {local(0, -200, 0, 0.5f, 0.85f), move(0, -120, 0, 0.5f), home(2.8)}},
        {261017, {home(2.4)}},
        {261003,
         {approach(0.5f, 0.8f), move(1.3, 0, 200, 0.3f), onto(1.3, 0.3f, 0.95f, true),
          move(2.3, kAny, 0, 0.3f), shake(2.55, 120, 0.3f, 2, 0.9f), shake(3.15, 125, 0.3f, 2, 0.9f),
          shake(3.7, 160, 0.5f, 0, 0.9f), onto(4.3, 0.5f, 0.95f, true), home(5.3)}},
        {261011, {local(0.7, 200, 0, 0.3f, 0.9f), shake(1.1, 30, 0.5f, 0, 0.98f), home(3.1)}},
        {261015, {approach(0.4f, 0.75f), zoom(2.0, 0.2f, 1.1f), shake(2.0, 40, 2, 0, 0.98f), home(4.4)}},
        // The plain zoom and the zoom onto where it goes, to the same size, as it sets off.
        {261018,
         join(join({zoom(kBefore, 0.5f, 0.7f), approach(0.5f, 0.7f), onto(0.8, 0.5f, 0.95f, false),
                    move(1.6, 225, 0, 0.25f), move(2.3, -225, 0, 0.3f), move(2.6, 225, 0, 0.25f), home(4.3)},
                   shakes(5, 1.8, 0.1, 55, 0.1f, 0.9f)),
              shakes(5, 2.8, 0.1, 60, 0.1f, 0.9f))},
        {261012, {approach(0.5f, 0.8f), local(1.9, 80, 0, 1, 1), shake(2.9, 25, 1.5f, 0, 0.97f), home(5.8)}},
        {261021,
         {approach(0.5f, 0.7f), onto(1.5, 0.2f, 1.1f, false), onto(2.5, 0.3f, 0.95f, false),
          shake(2.6, 50, 2, 0, 0.98f), home(4.6)}},
        {261024,
         join({approach(0.5f, 0.8f), move(0, 250, 0, 0.3f), shake(2.35, 35, 0.4f, 0, 0.9f), home(3.35)},
              shakes(9, 0.85, 0.1, 15, 0.1f, 0.98f))},
        {261078,
         {onto(0, 0.3f, 0.8f, true, Onto::CASTER, 0.7f), local(1.6, 200, 0, 0.5f, 1.05f),
          shake(1.6, 10, 2.5f, 0, 1, 0), home(4.4)}},
        {261026, {behind, home(1.9)}},
        {261029, {behind, home(1.7)}},
        {261081,
         join({onto(0, 0.5f, 0.8f, false, Onto::CASTER, 0), move(0, -200, -50, 0.5f), home(3.7)}, beat)},
        {261083, {behind, home(3.9)}},
        {261084, {zoom(0, 0.5f, 0.8f), move(0, -180, 0, 0.5f), home(2.0), home(2.5)}},
        {261023,
         {onto(0, 0.8f, 0.75f, true, Onto::CASTER, 0.5f), onto(0.8, 0.6f, 0.8f, true, Onto::MAIN, 0.5f),
          home(2.0)}},
        {261080, {approach(0.5f, 0.8f), move(1.4, 350, 0, 0.6f), shake(1.4, 30, 1, 0, 0.9f), home(3.0)}},
        {261087, {onto(1.0, 0.7f, 0.9f, true, Onto::MAIN, 0.3f), shake(1.7, 80, 0.4f, 0, 0.9f), home(2.7)}},
        {261027,
         {approach(0.5f, 0.8f), local(1.2, 200, 0, 0.3f, 1), shake(1.2, 20, 0.1f, 0, 0.9f),
          shake(1.5, 20, 0.1f, 0, 0.9f), shake(1.8, 20, 0.1f, 0, 0.9f), shake(2.65, 80, 0.5f, 0, 0.95f),
          shake(2.95, 80, 0.5f, 0, 0.95f), shake(3.25, 80, 0.5f, 0, 0.95f), home(4.05), home(4.65)}},
        {261086, {local(0.15, 50, -20, 0.4f, 1), home(3.05)}},
        {261093,
         {approach(0.5f, 0.8f), move(0.6, 200, 0, 1), zoom(0.6, 0.5f, 1.1f), shake(0.6, 30, 1.8f, 0, 0.98f),
          home(3.3)}},
        {261096, join({approach(0.5f, 0.8f), zoom(1.2, 0.3f, 0.95f), move(1.2, 250, 0, 0.5f), home(4.6)},
                      shakes(10, 1.6, 0.2, 30, 0.2f, 0.9f))},
        {261102, join({local(0.5, 150, 0, 0.5f, 0.9f), shake(3.0, 80, 0.3f, 0, 0.9f, 2, 0.015f), home(3.8)},
                      shakes(4, 2.0, 0.2, 30, 0.2f, 0.9f))},
        // No approach: the zoom onto the strike's place comes with the clip, which dashes on its own.
        {261098, {onto(0, 0.5f, 0.9f, true), shake(0.9, 80, 0.2f, 0, 0.9f), home(2.9)}},
        {261107,
         {approach(0.5f, 0.9f), move(0.5, 250, 20, 0.5f), shake(1.0, 80, 0.2f, 0, 0.9f),
          move(2.1, -200, 0, 1.5f), home(4.1)}},
        {261101,
         {approach(0.5f, 0.8f), move(0, 200, 0, 0.5f), shake(1.4, 30, 0.2f, 0, 0.9f),
          shake(1.8, 50, 0.2f, 0, 0.9f), home(2.5)}},
        // Every shot trembles the field as it lands: two on each of the three targets.
        {261095, join({onto(0.8, 1, 0.8f, true, Onto::MAIN, 0.5f), home(3.2)},
                      join(shakes(3, 1.8, 0, 50, 0.3f, 0.9f), shakes(3, 2.0, 0, 50, 0.3f, 0.9f)))},
        {261099, join({onto(1.4, 0.5f, 0.8f, true, Onto::MAIN, 0.7f), home(4.7)},
                      shakes(10, 2.7, 0.1, 30, 0.1f, 0.9f))},
        {261090,
         {approach(0.5f, 0.8f), shake(2.0, 5, 0.5f, 2, 1), zoom(2.5, 0.5f, 0.95f), move(2.5, 225, 0, 0.5f),
          shake(2.5, 50, 2.25f, 0, 0.98f), home(6.1)}},
        {261089, {behind, home(3.2)}},
        {261105, {local(0.5, 70, 0, 0.5f, 0.95f), home(1.7)}},
    };
    skilltest::StagingWatch staging(field());
    camera = staging.camera;
    struct Seen {
        double time;
        skillscene::CameraCall call;
    };
    std::vector<Seen> seen;
    skillscene::WatchCamera([&seen](const skillscene::CameraCall& call) {
        seen.push_back({engine::Time::time(), call});
    });
    const double frame = 1.5 / 60.0;
    // The slashes' eight waits of 0.1875 s, the ticks' five of 0.24 s.
    const std::map<int, int> unevenWaits = {{261015, 8}, {261012, 5}};
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        const auto found = expected.find(c.id);
        ASSERT_NE(found, expected.end()) << "no camera calls given";
        covered.insert(c.id);
        Reset();
        seen.clear();
        const Outcome use = Play(c, Skill(c.id));
        ASSERT_TRUE(use.ended);
        ASSERT_GE(use.clipStart, 0);
        const engine::Vector3 casterAt = caster->transform()->position();
        const engine::Vector3 mainAt = Targets(c.given).front()->transform()->position();
        std::vector<bool> used(seen.size(), false);
        for (size_t k = 0; k < found->second.size(); ++k) {
            const Call& e = found->second[k];
            // A wait that is no whole number of frames ends up to a frame late, and the play's later moments
            // with it.
            const auto uneven = unevenWaits.find(c.id);
            const double late = frame * (2 + (uneven == unevenWaits.end() ? 0 : uneven->second));
            SCOPED_TRACE(testing::Message() << "call " << k << " at " << e.at);
            engine::Vector3 point{e.x, e.y, 0};
            if (e.onto != Onto::NONE)
                point = (e.onto == Onto::CASTER ? casterAt : mainAt) * e.share;
            bool matched = false;
            for (size_t i = 0; i < seen.size() && !matched; ++i) {
                const skillscene::CameraCall& s = seen[i].call;
                const double at = seen[i].time - use.clipStart;
                const bool when = e.at == kBefore ? at < -1e-6 : std::abs(at - e.at) <= late;
                const auto near = [](float a, float b) {
                    return std::isnan(b) || std::abs(a - b) < 1e-3f * std::max(1.0f, std::abs(b));
                };
                if (used[i] || !when || s.kind != e.kind || !near(s.seconds, e.seconds))
                    continue;
                bool same = true;
                switch (e.kind) {
                    case K::ZOOM_IN_POS:
                        same = near(s.size, e.size) && s.raise == e.raise && near(s.point.x, point.x) &&
                               near(s.point.y, point.y);
                        break;
                    case K::ZOOM_IN_LOCAL:
                    case K::MOVE:
                        same = near(s.size, e.size) && near(s.point.x, point.x) && near(s.point.y, point.y);
                        break;
                    case K::ZOOM:
                        same = near(s.size, e.size);
                        break;
                    case K::SHAKE:
                        same = near(s.size, e.size) && s.axes == e.axes && near(s.decay, e.decay) &&
                               s.count == e.count && near(s.step, e.step);
                        break;
                    default:
                        break;
                }
                if (same)
                    matched = used[i] = true;
            }
            std::string alike;
            for (const Seen& s : seen)
                if (s.call.kind == e.kind)
                    alike += " " + std::to_string(s.time - use.clipStart);
            EXPECT_TRUE(matched) << "not asked of the camera; calls of its kind at" << alike;
        }
        for (size_t i = 0; i < seen.size(); ++i) {
            const skillscene::CameraCall& s = seen[i].call;
            const double at = seen[i].time - use.clipStart;
            // The ready phase's own zoom onto the caster comes before every clip.
            const bool readyZoom = at < 0 && s.kind == K::ZOOM_IN_POS && std::abs(s.seconds - 0.2f) < 1e-3f;
            EXPECT_TRUE(used[i] || readyZoom) << "a call no step asks for: kind " << s.kind << " at " << at
                                              << " over " << s.seconds << " of " << s.size;
        }
    }
    skillscene::WatchCamera(nullptr);
    camera = nullptr;
    EXPECT_EQ(covered.size(), expected.size());
}

// 261011's tremble comes 0.4 s after its first burst starts, however many bursts start before it: with
// four or more targets the wait left after the last one starts is none, and it comes a frame later. The
// caster's attack ends half a second after it.
TEST_F(TimedPlays261Test, TheBurstsTrembleWaitsForTheLastBurstToStart) {
    const auto found =
        std::find_if(Cases().begin(), Cases().end(), [](const Case& c) { return c.id == 261011; });
    ASSERT_NE(found, Cases().end());
    skilltest::StagingWatch staging(field());
    camera = staging.camera;
    std::vector<double> shakes;
    skillscene::WatchCamera([&shakes](const skillscene::CameraCall& call) {
        if (call.kind == skillscene::CameraCall::Kind::SHAKE)
            shakes.push_back(engine::Time::time());
    });
    const std::vector<BattleUnitCtr*> all = {foes[0], foes[1], foes[2],
                                             Unit("foe3", UnitSide::NPC, {.position = 3, .maxHp = 100000}),
                                             Unit("foe4", UnitSide::NPC, {.position = 4, .maxHp = 100000})};
    foes = all;
    RememberRatios();
    for (size_t n = 1; n <= all.size(); ++n) {
        SCOPED_TRACE(n);
        Reset();
        foes.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
        shakes.clear();
        caster->isSkillAttackEnd = false;
        double attackEnd = -1;
        eachFrame = [&](SkillPlayBG*, double since) {
            if (attackEnd < 0 && caster->isSkillAttackEnd)
                attackEnd = since;
            return false;
        };
        const Outcome use = Play(*found, Skill(261011));
        eachFrame = nullptr;
        ASSERT_TRUE(use.ended);
        ASSERT_EQ(shakes.size(), 1u);
        const double left = 0.4 - 0.1 * static_cast<double>(n);
        const double expected = 0.7 + 0.1 * static_cast<double>(n) + (left > 0 ? left : 1.0 / 60);
        EXPECT_NEAR(shakes[0] - use.clipStart, expected, 1.5 / 60);
        // The caster's attack ends half a second after the tremble.
        EXPECT_NEAR(attackEnd, expected + 0.5, 1.5 / 60);
    }
    foes.assign(all.begin(), all.begin() + 3);
    skillscene::WatchCamera(nullptr);
    camera = nullptr;
}

// 261011 on its bundle template: each target's burst shows on it 0.4 s ahead of its hits (0.7 s into the
// clip, 0.1 s later for each target before it), drawn over it and handed to it, so it outlives the play
// and goes 5 s of game time after it showed; each target is called back right after its own fourth hit,
// once, and the use's own callback still comes with the last hit.
TEST_F(TimedPlays261Test, TheBurstsAreHandedToTheirTargetsAndEachTargetIsCalledBackAfterItsOwn) {
    const auto found =
        std::find_if(Cases().begin(), Cases().end(), [](const Case& c) { return c.id == 261011; });
    ASSERT_NE(found, Cases().end());
    for (BattleUnitCtr* foe : foes)
        Figure(foe, {{"Idle", 1, {}}});
    for (size_t n : {size_t{1}, size_t{3}}) {
        SCOPED_TRACE(n);
        Reset();
        times.clear();
        const std::vector<BattleUnitCtr*> all = foes;
        foes.resize(n);
        struct Burst {
            engine::Ref<engine::GameObject> entry;
            double shownAt = -1;  // after the clip starts
            bool onTarget = false;
            int orderOver = -999;  // its first particle's order over its target's
        };
        std::vector<Burst> bursts(n);
        std::vector<std::pair<std::string, double>> called;  // onTargetHit: whom, when
        double clipStart = -1;
        eachFrame = [&](SkillPlayBG* play, double since) {
            if (clipStart < 0) {
                clipStart = engine::Time::time() - since;
                play->onTargetHit = [&called](BattleUnitCtr* u) {
                    called.emplace_back(u->gameObject()->name(), engine::Time::time());
                };
            }
            for (size_t i = 0; i < n && i < play->effectPool.size(); ++i) {
                engine::GameObject* entry = play->effectPool[i].get();
                if (!entry || bursts[i].shownAt >= 0 || !entry->activeInHierarchy())
                    continue;
                bursts[i] = {engine::Ref<engine::GameObject>(entry), since,
                             entry->transform()->parent() == foes[i]->transform()};
                engine::SkeletonAnimation* sk = foes[i]->skAni;
                for (auto* p : entry->GetComponentsInChildren<engine::ParticleSystem>()) {
                    if (sk)
                        bursts[i].orderOver = p->renderer.sortingOrder - sk->sortingOrder;
                    break;
                }
            }
            return false;
        };
        const Outcome use = Play(*found, Skill(261011), true);
        eachFrame = nullptr;
        ASSERT_TRUE(use.ended);
        EXPECT_EQ(use.calls, std::vector<std::string>{"hit"}) << "the use's own callback, once";
        ASSERT_EQ(called.size(), n);
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            const std::string name = foes[i]->gameObject()->name();
            EXPECT_EQ(called[i].first, name);
            std::vector<double> own;
            for (size_t k = 0; k < hits.size(); ++k)
                if (hits[k].first == name)
                    own.push_back(times[k]);
            ASSERT_EQ(own.size(), 4u);
            EXPECT_NEAR(called[i].second, own.back(), 1e-6) << "right after its fourth hit";
            ASSERT_TRUE(bursts[i].entry) << "its burst never showed";
            EXPECT_NEAR(bursts[i].shownAt, 0.7 + 0.1 * static_cast<double>(i), 1.5 / 60);
            EXPECT_TRUE(bursts[i].onTarget) << "handed to its target";
            EXPECT_NEAR(own.front() - clipStart - bursts[i].shownAt, 0.4, 1.5 / 60);
            if (bursts[i].orderOver != -999) {
                EXPECT_EQ(bursts[i].orderOver, 3);
            }
        }
        // The play has gone; the bursts stay on their targets until 5 s after each showed.
        const double end = engine::Time::time() - clipStart;
        for (size_t i = 0; i < n; ++i) {
            ASSERT_TRUE(bursts[i].entry) << "gone with the play";
            EXPECT_EQ(bursts[i].entry->transform()->parent(), foes[i]->transform());
        }
        // Between the last but one burst's end and the last one's (the last showed at 0.6 + 0.1 n).
        RunSeconds(5.65 + 0.1 * static_cast<double>(n) - 0.1 - end);
        for (size_t i = 0; i + 1 < n; ++i)
            EXPECT_FALSE(bursts[i].entry) << "past its 5 s";
        EXPECT_TRUE(bursts[n - 1].entry) << "the last burst before its 5 s";
        RunSeconds(0.2);
        EXPECT_FALSE(bursts[n - 1].entry);
        foes = all;
    }
}

// 261098 walks nowhere before its clip: the caster stands through its ready phase and 0.2 s into the clip,
// drawn over the main target from the clip's start, then dashes to 300 before that target by 0.7 s in,
// and the end step brings it back to its place and order.
TEST_F(TimedPlays261Test, TheDashOf261098ComesWithItsClip) {
    const auto found =
        std::find_if(Cases().begin(), Cases().end(), [](const Case& c) { return c.id == 261098; });
    ASSERT_NE(found, Cases().end());
    Reset();
    BattleUnitCtr* main = Targets(found->given).front();
    const engine::Vector3 home = caster->transform()->localPosition();
    const int order = skillunit::SortingOrder(caster);
    const engine::Vector3 goal = main->transform()->localPosition() + engine::Vector3{-300, 0, 0};
    struct Moment {
        double at;
        engine::Vector3 place{};
        int order = 0;
        bool taken = false;
    };
    std::vector<Moment> moments = {{0.0}, {0.18}, {0.75}};
    eachFrame = [&](SkillPlayBG*, double since) {
        for (Moment& m : moments)
            if (!m.taken && since >= m.at)
                m = {m.at, caster->transform()->localPosition(), skillunit::SortingOrder(caster), true};
        return false;
    };
    const Outcome use = Play(*found, Skill(261098));
    eachFrame = nullptr;
    ASSERT_TRUE(use.ended);
    for (const Moment& m : moments)
        ASSERT_TRUE(m.taken) << m.at;
    EXPECT_NEAR(moments[0].place.x, home.x, 1e-3f) << "the caster walked before its clip";
    EXPECT_NEAR(moments[1].place.x, home.x, 1e-3f) << "the dash set off before 0.2 s";
    EXPECT_EQ(moments[1].order, skillunit::SortingOrder(main) + 3);
    EXPECT_NEAR(moments[2].place.x, goal.x, 1e-2f);
    EXPECT_NEAR(moments[2].place.y, goal.y, 1e-2f);
    RunSeconds(0.5);
    EXPECT_NEAR(caster->transform()->localPosition().x, home.x, 1e-2f);
    EXPECT_EQ(skillunit::SortingOrder(caster), order);
}

// 261006's summon outlasts its use: it stands on the ally from 0.76 s into the clip, its figure turns back
// (its "Skill_Back") after the use has ended, and it goes 3 s after that, 6.16 s into the clip, with
// every part of it; the next use summons it again, and a cancel puts it away at once.
TEST_F(TimedPlays261Test, TheSummonTurnsBackAfterTheUseAndGoesThreeSecondsLater) {
    Reset();
    std::shared_ptr<const engine::Template> tmpl =
        skilltest::SkillBundleTemplates::Named("PF_BS_Skill_261006");
    ASSERT_TRUE(tmpl);
    engine::GameObject* go =
        engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one);
    auto* play = dynamic_cast<SkillPlayBG*>(go->AddComponent("SP_261006"));
    ASSERT_NE(play, nullptr);
    play->Init(caster, nullptr, Skill(261006)->levels.front().get(), 0);
    engine::GameObject* holder = go->transform()->Find("SummonHolder")->gameObject();
    engine::SkeletonAnimation* figure =
        holder->transform()->Find("Figure")->gameObject()->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(figure, nullptr) << "the bundle gives the summon its skeleton";
    EXPECT_FALSE(holder->activeSelf()) << "hidden until its moment";
    const auto figureClip = [figure] {
        engine::TrackEntry* e = figure->state() ? figure->state()->GetCurrent(0) : nullptr;
        return e && e->animation() ? e->animation()->name : std::string();
    };
    const double frame = 1.5 / 60.0;
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        const bool cancelled = use == 2;
        play->TargetSetting({allies[1]}, nullptr, nullptr, nullptr, nullptr);
        play->InvokeAction(0, 0, 0, false);
        double clipStart = -1, shownAt = -1, endedAt = -1, backAt = -1, hiddenAt = -1;
        bool summoned = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (clipStart < 0 && Clip() == "Skill")
                    clipStart = now;
                if (clipStart < 0)
                    return false;
                if (shownAt < 0 && holder->activeSelf()) {
                    shownAt = now;
                    EXPECT_NEAR(holder->transform()->position().x, allies[1]->transform()->position().x,
                                1e-3f)
                        << "on the ally";
                    if (cancelled)
                        play->OnSkillCancle();
                }
                if (endedAt < 0 && play->isSkillEnd())
                    endedAt = now;
                // This use's turn back, after the "Skill" it plays from its start.
                if (figureClip() == "Skill")
                    summoned = true;
                if (summoned && backAt < 0 && figureClip() == "Skill_Back")
                    backAt = now;
                if (shownAt >= 0 && hiddenAt < 0 && !holder->activeSelf())
                    hiddenAt = now;
                return hiddenAt >= 0;
            },
            20));
        EXPECT_NEAR(shownAt - clipStart, 0.76, frame * 2);
        for (const char* part : {"Glow", "Burst"}) {
            EXPECT_FALSE(holder->transform()->Find(part)->gameObject()->activeSelf())
                << part << " left shown";
        }
        if (cancelled) {
            EXPECT_NEAR(hiddenAt, shownAt, 1e-6) << "a cancel puts it away at once";
            continue;
        }
        ASSERT_GE(endedAt, 0);
        EXPECT_NEAR(endedAt - clipStart, 2.76, 0.1);
        ASSERT_GE(backAt, 0) << "the figure never turned back";
        EXPECT_GT(backAt, endedAt) << "it turns back after the use has ended";
        EXPECT_NEAR(hiddenAt - clipStart, 6.16, frame * 4) << "3 s after it turns back";
    }
    engine::Destroy(go);
    RunSeconds(0.1);
}

// The summoned figures of the bundle's templates carry their skeletons, with the clips their plays set,
// and a use of the skill on the bundle's template plays them.
TEST_F(TimedPlays261Test, TheBundlesSummonedFiguresPlayTheirClips) {
    skilltest::SkillBundleTemplates bundle;
    struct Figure {
        int id;
        std::string part;                // the path of names below the play's object
        std::vector<std::string> clips;  // the skeleton's clips the play sets
        std::vector<std::string> seen;   // of those, played by a use on the template
        std::vector<std::string> skins = {};
    };
    const Figure figures[] = {
        {261003, "Creature", {"Skill"}, {"Skill"}},
        {261012,
         "Creature3",
         {"Appear", "Idle_3", "Run", "Attack_3", "Disappear"},
         {"Appear", "Idle_3", "Run", "Attack_3"},
         {"Raccon1", "Raccon2", "Raccon3", "Raccon4", "Raccon5"}},
        {261012, "Creature1", {"Appear", "Idle_1", "Attack_1"}, {"Appear", "Attack_1"}},
        {261008, "Floater1", {"animation"}, {"animation"}},
        {261008, "Floater2", {"animation"}, {"animation"}},
        {261080, "Figure", {"Effect_1"}, {"Effect_1"}},
        {261087, "Figure", {"Fly"}, {"Fly"}},
        {261086, "TargetEffect/Figure1", {}, {}},
        {261086, "TargetEffect/Figure2", {}, {}},
        {261006, "SummonHolder/Figure", {"Skill", "Skill_Back"}, {"Skill"}},
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(f.id);
        SCOPED_TRACE(f.part);
        std::shared_ptr<const engine::Template> tmpl =
            skilltest::SkillBundleTemplates::Named("PF_BS_Skill_" + std::to_string(f.id));
        ASSERT_TRUE(tmpl);
        engine::GameObject* go =
            engine::Instantiate(*tmpl, caster->transform(), engine::Vector3{}, engine::Vector3::one);
        engine::Transform* part = go->transform()->Find(f.part);
        ASSERT_NE(part, nullptr);
        auto* sk = part->gameObject()->GetComponent<engine::SkeletonAnimation>();
        ASSERT_NE(sk, nullptr) << "no skeleton";
        ASSERT_NE(sk->skeleton(), nullptr);
        ASSERT_FALSE(sk->skeleton()->data().isFallback())
            << "its skeleton file is missing: " << sk->skeletonDataName;
        for (const std::string& clip : f.clips)
            EXPECT_NE(sk->FindAnimation(clip), nullptr) << clip;
        for (const std::string& skin : f.skins)
            EXPECT_TRUE(sk->skeleton()->data().HasSkin(skin)) << skin;
        engine::Destroy(go);
        RunSeconds(0.1);
        if (f.seen.empty())
            continue;
        // A use as the battle makes it: the skill's logic on the bundle's template.
        const auto c =
            std::find_if(Cases().begin(), Cases().end(), [&f](const Case& k) { return k.id == f.id; });
        ASSERT_NE(c, Cases().end());
        Reset();
        TableSkillInfo* logic = Logic(f.id, Skill(f.id));
        ASSERT_NE(logic, nullptr);
        const std::string prefix = "PF_BS_Skill_" + std::to_string(f.id);
        const auto plays = [&] {
            std::vector<engine::GameObject*> objects;
            for (int i = 0; i < caster->transform()->childCount(); ++i)
                if (engine::GameObject* g = caster->transform()->GetChild(i)->gameObject();
                    g->name().starts_with(prefix))
                    objects.push_back(g);
            return objects;
        };
        std::set<std::string> played;
        bool done = false;
        logic->StartCoroutine(Drive(logic, Targets(c->given), &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                for (engine::GameObject* g : plays()) {
                    engine::Transform* t = g->transform()->Find(f.part);
                    auto* s = t ? t->gameObject()->GetComponent<engine::SkeletonAnimation>() : nullptr;
                    engine::TrackEntry* e = s && s->state() ? s->state()->GetCurrent(0) : nullptr;
                    if (e && e->animation() && t->gameObject()->activeInHierarchy())
                        played.insert(e->animation()->name);
                }
                return done;
            },
            20));
        engine::Destroy(logic);
        for (engine::GameObject* g : plays())
            engine::Destroy(g);
        RunSeconds(0.1);
        for (const std::string& clip : f.seen)
            EXPECT_TRUE(played.count(clip)) << clip << " never played";
    }
}
