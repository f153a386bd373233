// The monster skills 251xxx on a small field: every id used once (the targets its rule picks, what each
// target takes by its play's split and hit events, the effects it leaves with their values and
// durations, and the field as it was after the play), then the rules of their own steps (the buff
// removal roll, the heals, the reinforcement call, the template child by unit id, the barrier rules,
// the two-tick and defence-ignoring plays) and the effect rows with values of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/sound/SoundManager.h"
#include "battle/BattleEventManager.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/StatBonus.h"
#include "battle/buffs/StatKinds.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "skills/211/Plays211.h"
#include "skills/251/Family251.h"
#include "skills/251/Plays251.h"
#include "skills/SkillClasses.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyField.h"

namespace {

using Rule = SkillInfoBG::SkillTargetRule;

std::vector<std::pair<std::string, float>>* g_hits = nullptr;
std::vector<float>* g_hitTimes = nullptr;

// A play of the family that records each hit's amount (and when it fell) instead of dealing it.
class Recording : public TableSkillPlay {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override {
        if (g_hits)
            g_hits->emplace_back(target->gameObject()->name(), amount);
        if (g_hitTimes)
            g_hitTimes->push_back(engine::Time::time());
    }
};

struct Tick {
    std::string target;
    float amount;
    float at;
};
std::vector<Tick>* g_ticks = nullptr;

// The two-tick play, recording each tick and when it fell instead of dealing it.
class RecordingTicks : public family251::SP_251042 {
  protected:
    void Tick(BattleUnitCtr* target, float amount) override {
        if (g_ticks)
            g_ticks->push_back({target->gameObject()->name(), amount, engine::Time::time()});
    }
};

// The plays of 251074 to 251082 come with the one-shot plays of their own; where they are not linked in,
// the generic play of one full hit stands in for them.
std::vector<SkillPlayRow> StandInPlays() {
    std::vector<SkillPlayRow> rows;
    for (int id = 251074; id <= 251082; ++id) {
        SkillPlayRow r;
        r.id = id;
        r.hits = SkillHitRule::TIMED;
        r.timed = {{0.3f, 1.0f}};
        r.zoom = 0;
        rows.push_back(r);
    }
    return rows;
}

// An effect's amount: a percent of one of the holder's own stats, flat points, or unchecked.
struct Amount {
    BuffStat stat = BuffStat::NONE;
    float percent = 0;
    bool flat = false;
};

// What a use leaves: on each target, or once on the caster; its duration (0: unchecked) and amount.
struct Fx {
    const char* effect;
    bool onCaster = false;
    bool landed = true;
    float duration = 0;
    Amount amount{};
};

// How a target's damage follows from the power: none, the power over the play's hits, healed to full,
// a play of its own steps (its own test), or a play of the other family file (targets and effects only).
enum class Split { NONE, FULL, HEAL, OWN, OTHER };

// The level row of every case: value1 the power %, value2 the chances (all land), value3 and value4.
constexpr std::array<int, 4> kValues{120, 100, 30, 20};

struct Case {
    int id;
    Rule rule;
    int count;
    Split split;
    int hits;  // per target, for FULL: the play's events or timed steps
    std::vector<Fx> fx;
    std::array<int, 4> values = kValues;
    // FULL: the share of the power each hit deals, in turn; empty: the power over the hits alike.
    std::vector<float> shares = {};
};

class Skills251Test : public skilltest::SkillFamilyField {
  protected:
    void SetUp() override {
        SkillFamilyField::SetUp();
        RegisterBuffClasses();
        RegisterSkillClasses();
        const std::vector<SkillPlayRow> standIns = StandInPlays();
        auto& registry = engine::ComponentRegistry::Global();
        for (const SkillPlayRow& row : standIns)
            if (!registry.Contains("SP_" + std::to_string(row.id)))
                RegisterSkillPlayRows(std::span(&row, 1));
        for (const SkillPlayRow& row : family251::PlayRows()) {
            const std::string name = "SP_" + std::to_string(row.id);
            if (row.id == 251073)
                continue;  // its own step deals the damage
            if (row.id == 251042) {
                registry.Register<RecordingTicks>(name);
                continue;
            }

            engine::Component* own = Probe(name);
            if (!dynamic_cast<HealPlay*>(own) && !dynamic_cast<family251::ReinforcementPlay*>(own))
                registry.Register<Recording>(name);
        }
        // A high max hp keeps the foes standing through the plays that deal their real damage.
        BuildField(
            {.casterHpRatio = 0.6f,
             .foeMaxHp = 100000,
             .clips = {
                 {"Ready", 0.3f, {}},
                 {"Skill", 1.0f, {{"Skill1", 0.2f}, {"Smoke", 0.3f}, {"Skill2", 0.4f}, {"Skill3", 0.6f}}},
                 {"Skill_2", 1.0f, {}},
                 {"Skill_3", 1.0f, {}},
                 {"Idle", 1, {}}}});
        SetUnitId(195001);  // thousands digit 5
        g_hits = &hits;
        g_ticks = &ticks;
        g_hitTimes = &hitTimes;
    }
    void TearDown() override {
        g_hits = nullptr;
        g_ticks = nullptr;
        g_hitTimes = nullptr;
        SkillFamilyField::TearDown();
    }

    engine::Component* Probe(const std::string& name) {
        engine::GameObject* scratch = engine::GameObject::Create("probe");
        return scratch->AddComponent(name);
    }

    r_skill* Skill(int id, std::array<int, 4> v = kValues) { return SkillRows(id, v); }
    int HitsOn(const std::string& name) const {
        return static_cast<int>(
            std::count_if(hits.begin(), hits.end(), [&](const auto& h) { return h.first == name; }));
    }
    static BuffBG* Effect(BattleUnitCtr* u, std::string_view cls) {
        for (IBuff* b : u->buffList)
            if (BattleUnitCtr::BuffClassName(b) == cls)
                return dynamic_cast<BuffBG*>(b);
        return nullptr;
    }

    // An effect of that class on the unit, from the caster, as a skill's callback adds it.
    BuffBG* AddEffect(BattleUnitCtr* holder, const std::string& cls, r_skill* skill) {
        BattleUnitCtr::BuffClass make = [cls](engine::GameObject* go) -> BuffBG* {
            return dynamic_cast<BuffBG*>(go->AddComponent(cls));
        };
        holder->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr);
        return Effect(holder, cls);
    }
    void SetUnitId(int id) { const_cast<r_unit*>(caster->r_unit)->unit_id = id; }

    std::vector<Tick> ticks;
    std::vector<float> hitTimes;
};

constexpr Split N = Split::NONE, F = Split::FULL, H = Split::HEAL, O = Split::OTHER;
constexpr Rule kEnemies = Rule::ALL_ENEMY_UNIT, kAllies = Rule::ALL_ALLY_UNIT, kSelf = Rule::MYSELF;
constexpr auto ATK = BuffStat::ATTACK, DEF = BuffStat::DEFENCE, MDEF = BuffStat::MAGIC_DEFENCE,
               SPD = BuffStat::SPEED, DODGE = BuffStat::DODGE;
// Durations of the level row: value1 120, value2 100, value3 30, value4 20 (battle seconds or turns).
constexpr float D1 = 120, D2 = 100, D3 = 30;

Fx On(const char* effect, float duration = 0, Amount amount = {}) {
    return {effect, false, true, duration, amount};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {251001, kEnemies, 0, F, 1, {}},
        {251003,
         Rule::DEFFENCE_LOWEST_ENEMY,
         1,
         F,
         3,
         {On("B_Active_251003", D3)},
         kValues,
         {0.25f, 0.25f, 0.5f}},
        {251004, kSelf, 0, H, 0, {On("B_Active_251004", D2, {ATK, 30})}},
        {251005, Rule::ATTACK_HIGHEST_LINE_ENEMY, 0, F, 3, {}},
        {251006, kSelf, 0, N, 0, {On("B_Active_251006", D1, {DEF, 100})}},
        {251007, kSelf, 0, N, 0, {}},
        {251008, kAllies, 0, N, 0, {On("B_Active_251008", D1, {DEF, 15})}},
        {251009, Rule::TWO_ENEMY_UNIT, 0, F, 10, {On("B_Active_251009", D3)}},
        {251010, kAllies, 0, H, 0, {}},
        {251011, Rule::MAGIC_DEFFENCE_LOWEST_ENEMY_LINE, 0, F, 5, {On("B_Active_251011", D3)}},
        {251012, kEnemies, 0, N, 0, {On("B_Active_251012", D1, {ATK, -30})}},
        // value2 0: its poison, the generic one, lands on a draw above value2 %.
        {251013, kEnemies, 0, F, 5, {On("B_Active_251013", D3)}, {120, 0, 30, 20}},
        {251014, kEnemies, 0, N, 0, {On("B_Active_251014", D2)}},
        {251015, kAllies, 0, N, 0, {On("B_Active_251015", D1, {ATK, 15})}},
        {251016, kEnemies, 0, F, 3, {On("B_Active_251016", D3, {DEF, -20})}},
        {251017, kEnemies, 0, N, 0, {}},
        {251018, kEnemies, 0, F, 3, {}},
        {251019, kSelf, 0, N, 0, {{"B_Active_251019", true, true, D1}}},
        {251020, kEnemies, 0, F, 3, {On("B_Active_251020", D3)}},
        {251021, kSelf, 0, H, 0, {}},
        {251022, kEnemies, 0, N, 0, {On("B_Active_251022", D2)}},
        {251023, kEnemies, 0, N, 0, {On("B_Active_251023", D2, {MDEF, -30})}},
        {251024, kEnemies, 0, F, 3, {On("B_Active_251024", D3)}},
        {251025, kAllies, 0, N, 0, {On("B_Active_251025", D1, {ATK, 100})}},
        {251026, kEnemies, 0, F, 3, {On("B_Active_251026", D3)}},
        {251027, kSelf, 0, N, 0, {On("B_Active_251027", D1, {DODGE, 100, true})}},
        {251028, kEnemies, 0, F, 3, {On("B_Active_251028", D3)}},
        {251029, kEnemies, 0, N, 0, {On("B_Active_251029", D1, {ATK, -30})}},
        {251030, kEnemies, 0, F, 10, {On("B_Active_251030", D3)}},
        {251031, kAllies, 0, N, 0, {On("B_Active_251031", D1, {DEF, 100})}},
        {251032, kEnemies, 0, F, 3, {On("B_Active_251032", D3)}},
        {251033, kEnemies, 0, N, 0, {On("B_Active_251033", D2)}},
        {251034, kEnemies, 0, F, 3, {}},
        {251035, kEnemies, 0, N, 0, {On("B_Active_251035", D1)}},
        {251036, kEnemies, 0, F, 3, {On("B_Active_251036", D3, {MDEF, -20})}},
        {251037, kEnemies, 0, N, 0, {On("B_Active_251037", D3)}},
        {251038, kEnemies, 0, F, 3, {}},
        {251039, kEnemies, 0, N, 0, {On("B_Active_251039", D1, {DEF, -30})}},
        {251040, kEnemies, 0, F, 3, {On("B_Active_251040", D3)}},
        {251041, kSelf, 0, N, 0, {On("B_Active_251041", D1, {ATK, 15})}},
        {251042, kEnemies, 0, Split::OWN, 0, {}, {120, 10, 30, 20}},
        // value1 0: the draw is above it, so the inverted chance lands.
        {251043, kEnemies, 0, N, 0, {On("B_Active_251043", D2)}, {0, 100, 30, 20}},
        {251044, kEnemies, 0, F, 3, {On("B_Active_251044", D3)}},
        {251045, kEnemies, 0, N, 0, {On("B_Active_251045", D1, {MDEF, -30})}},
        {251046, kEnemies, 0, F, 3, {On("B_Active_251046", D3)}},
        {251047, kEnemies, 0, N, 0, {On("B_Active_251047", D1)}},
        {251048, kEnemies, 0, F, 3, {On("B_Active_251048", D2)}},
        {251049, kAllies, 0, H, 0, {}},
        {251050, kEnemies, 0, F, 3, {On("B_Active_251050", D3)}},
        {251051, kSelf, 0, N, 0, {}},
        {251052, kEnemies, 0, F, 3, {On("B_Active_251052", D3)}},
        {251053, kAllies, 0, N, 0, {On("B_Active_251053", D1, {ATK, 15})}},
        {251054, Rule::ONE_ENEMY_UNIT, 0, F, 3, {On("B_Active_251054", D2, {DEF, -30})}},
        {251055, kAllies, 0, N, 0, {On("B_Active_251055", D1, {DEF, 100})}},
        {251056, kEnemies, 0, F, 3, {On("B_Active_251056", D3)}},
        {251057, kSelf, 0, N, 0, {On("B_Active_251057", D1)}},
        {251058, kAllies, 0, N, 0, {On("B_Active_251058", D1)}},
        {251063, kEnemies, 0, F, 3, {On("B_Active_251063", D2)}},
        {251064, kEnemies, 0, F, 3, {On("B_Active_251064", D3)}},
        {251067, kAllies, 0, N, 0, {On("B_Active_251067", D1, {ATK, 15})}},
        {251068, kAllies, 0, H, 0, {}},
        {251069, kAllies, 0, N, 0, {On("B_Active_251069", D1, {MDEF, 100})}},
        {251070, kEnemies, 0, F, 3, {On("B_Active_251070", D3, {DEF, -20})}},
        {251071, kAllies, 0, N, 0, {On("B_Active_251071", D1, {DEF, 15})}},
        {251072, kEnemies, 0, F, 3, {On("B_Active_251072", D3, {DEF, -20})}},
        {251073, kEnemies, 0, Split::OWN, 0, {}},
        {251074, Rule::THREE_ENEMY_UNIT, 0, O, 0, {}},
        // value3 the chance of the accuracy poison.
        {251075, Rule::THREE_ENEMY_UNIT, 0, O, 0, {On("B_Active_251075", D2)}, {120, 100, 100, 20}},
        {251076, kEnemies, 0, O, 0, {}},
        {251077, kEnemies, 0, O, 0, {On("B_Active_251077_A", D2), On("B_Active_251077_B", D3, {SPD, -20})}},
        {251078, Rule::LINE1_ENEMY_UNIT, 0, O, 0, {}},
        {251079, Rule::ATTACK_HIGHEST_ENEMY, 1, N, 0, {}},
        {251080, Rule::ONE_ENEMY_UNIT, 0, N, 0, {}},
        // Nobody holds a barrier here: the stun never lands, the caster strikes no extra hit.
        {251081, kEnemies, 0, O, 0, {{"B_Active_251081", false, false}}},
        {251082, kEnemies, 0, O, 0, {}},
    };
    return cases;
}

bool IsRandom(Rule rule) {
    return rule == Rule::ONE_ENEMY_UNIT || rule == Rule::TWO_ENEMY_UNIT;
}

// Every id of the family once: its targets, what each took over how many hits, what it left (value and
// duration), and the field as it was.
TEST_F(Skills251Test, EveryIdStrikesItsRulesTargetsByItsSplitLeavesItsEffectsAndRestoresTheField) {
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id, c.values));
        ASSERT_NE(logic, nullptr);
        EXPECT_FALSE(logic->isHealSkill);

        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        if (IsRandom(c.rule))
            EXPECT_EQ(targets.size(), SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count).size());
        else
            EXPECT_EQ(Names(targets), Names(SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count)));
        EXPECT_FALSE(targets.empty());

        const engine::Vector3 origin = caster->transform()->localPosition();
        const float timeScale = engine::Time::timeScale();
        const bool cameraAtRest = skillscene::CameraAtRest();
        const float power = caster->AllBuffStatApply().attack * static_cast<float>(c.values[0]) * 0.01f;
        std::map<BattleUnitCtr*, float> hpBefore;
        for (BattleUnitCtr* u : Everyone())
            hpBefore[u] = u->unit.hp;
        ASSERT_TRUE(Use(logic, targets));

        const std::set<BattleUnitCtr*> distinct(targets.begin(), targets.end());
        for (BattleUnitCtr* t : distinct) {
            SCOPED_TRACE(t->gameObject()->name());
            const std::string& name = t->gameObject()->name();
            if (c.split == Split::FULL) {
                EXPECT_NEAR(DealtTo(name), power, 0.5f);
                EXPECT_EQ(HitsOn(name), c.hits);
                std::vector<float> shares = c.shares;
                if (shares.empty())
                    shares.assign(static_cast<size_t>(c.hits), 1.0f / static_cast<float>(c.hits));
                std::vector<float> taken;
                for (const auto& [who, amount] : hits)
                    if (who == name)
                        taken.push_back(amount / power);
                if (taken.size() == shares.size()) {
                    for (size_t h = 0; h < taken.size(); ++h) {
                        EXPECT_NEAR(taken[h], shares[h], 1e-3f) << "hit " << h;
                    }
                }
            } else if (c.split == Split::NONE || c.split == Split::HEAL) {
                EXPECT_EQ(HitsOn(name), 0);
            }
            if (c.split == Split::HEAL) {
                EXPECT_FLOAT_EQ(t->unit.hp, t->unit.max_hp);
            }
            for (const Fx& fx : c.fx) {
                if (fx.onCaster)
                    continue;
                // A play of the other file may try a stacking effect more than once (251075: five times).
                if (c.split == Split::OTHER && fx.landed)
                    EXPECT_GE(Held(t, fx.effect), 1) << fx.effect;
                else
                    EXPECT_EQ(Held(t, fx.effect), fx.landed ? 1 : 0) << fx.effect;
                BuffBG* e = Effect(t, fx.effect);
                if (!e)
                    continue;
                if (fx.duration > 0) {
                    // Seconds run down from the landing to the end of the play; turns not at all.
                    EXPECT_LE(e->GetBuffDurationTime(), fx.duration) << fx.effect;
                    EXPECT_GT(e->GetBuffDurationTime(), fx.duration - 5) << fx.effect;
                }
                if (fx.amount.stat != BuffStat::NONE) {
                    auto* stat = dynamic_cast<StatModifierBuff*>(e);
                    ASSERT_NE(stat, nullptr) << fx.effect;
                    const float expected =
                        fx.amount.flat ? fx.amount.percent
                                       : ReadStat(t->unit, fx.amount.stat) * fx.amount.percent * 0.01f;
                    EXPECT_NEAR(stat->Amount(0), expected, 0.01f) << fx.effect;
                }
            }
        }
        // Nobody outside the targets was struck, healed or given a target's effect.
        for (BattleUnitCtr* u : Everyone()) {
            if (distinct.count(u))
                continue;
            SCOPED_TRACE(u->gameObject()->name());
            EXPECT_EQ(HitsOn(u->gameObject()->name()), 0);
            if (c.id != 251042 || u != caster) {
                EXPECT_FLOAT_EQ(u->unit.hp, hpBefore[u]);
            }
            for (const Fx& fx : c.fx)
                if (!fx.onCaster) {
                    EXPECT_EQ(Held(u, fx.effect), 0) << fx.effect;
                }
        }
        for (const Fx& fx : c.fx)
            if (fx.onCaster) {
                EXPECT_EQ(Held(caster, fx.effect), 1) << fx.effect;
                if (BuffBG* e = Effect(caster, fx.effect); e && fx.duration > 0) {
                    EXPECT_LE(e->GetBuffDurationTime(), fx.duration);
                    EXPECT_GT(e->GetBuffDurationTime(), fx.duration - 5);
                }
            }

        // The field as it was: the battle's speed, the caster at its place, every unit shown, the camera.
        RunSeconds(0.2);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), timeScale);
        EXPECT_EQ(caster->transform()->localPosition(), origin);
        for (BattleUnitCtr* u : Everyone())
            EXPECT_TRUE(u->gameObject()->activeSelf()) << u->gameObject()->name();
        EXPECT_EQ(skillscene::CameraAtRest(), cameraAtRest);
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        EXPECT_EQ(logic->skillPlayCtr.get(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    std::set<int> family;
    for (const SkillLogicRow& row : family251::LogicRows())
        family.insert(row.id);
    EXPECT_EQ(covered, family);
    EXPECT_EQ(family.size(), 75u);
}

// With the skill bundle's templates, each play on a template finds the children it binds: the part it
// shows on its targets (or, for 251073, the beams of the caster's kind) stands active while it plays,
// and every target still takes what it took on an empty object.
// A caster that falls after its ready phase: 251001 and 251005 never test it and land every hit; 251003
// tests it again once it has run to its target, so a fall on the way ends the use there and a fall once
// it stands there does not.
TEST_F(Skills251Test, ACasterFallingMidPlayStopsOnlyThePlaysThatTestIt) {
    struct Case {
        int id;
        // Seconds into the use: the ready phase lasts 0.6 s, 251003's run 0.5 s more; 251001 has none and
        // strikes first at 0.7 s.
        double fallsAt;
        int hits;  // on the two targets (251003: its one)
    };
    const Case cases[] = {{251001, 0.6, 2}, {251005, 0.8, 6}, {251003, 0.8, 0}, {251003, 1.3, 3}};
    // Its run to the target and its test of the caster there are its own steps.
    engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::SP_251003>>("SP_251003");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.fallsAt);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets = c.id == 251003
                                                        ? std::vector<BattleUnitCtr*>{foes[0]}
                                                        : std::vector<BattleUnitCtr*>{foes[0], foes[1]};
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        RunSeconds(c.fallsAt);
        ASSERT_FALSE(done);
        ASSERT_TRUE(hits.empty()) << "before the first hit";
        caster->unit.hp = 0;
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        EXPECT_EQ(static_cast<int>(hits.size()), c.hits);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

TEST_F(Skills251Test, TheBundlesTemplatesGiveThePlaysTheirChildren) {
    skilltest::SkillBundleTemplates bundle;
    struct Part {
        int id;
        const char* child;
    };
    const Part parts[] = {
        {251001, "Attack1"},    {251003, "TargetEffect"}, {251005, "TargetEffect"}, {251007, "CastEffect"},
        {251008, "BuffEffect"}, {251009, "HitEffect"},    {251010, "TargetEffect"}, {251011, "HitEffect"},
        {251012, "HitEffect"},  {251013, "HitEffect"},    {251014, "TargetEffect"}, {251030, "HitEffect"},
        {251036, "HitEffectA"}, {251038, "HitEven"},      {251073, "Beam"},
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.id);
        const auto c =
            std::find_if(Cases().begin(), Cases().end(), [&](const Case& k) { return k.id == p.id; });
        ASSERT_NE(c, Cases().end());
        Reset();
        TableSkillInfo* logic = Logic(p.id, Skill(p.id, c->values));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        const float power = caster->AllBuffStatApply().attack * static_cast<float>(c->values[0]) * 0.01f;
        bool done = false;
        int shown = 0;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                shown = std::max(shown,
                                 skilltest::SkillBundleTemplates::ActiveNamed(caster->transform(), p.child));
                return done;
            },
            15));
        EXPECT_GT(shown, 0) << p.child;
        if (c->split == Split::FULL)
            for (BattleUnitCtr* t : std::set<BattleUnitCtr*>(targets.begin(), targets.end())) {
                EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
                EXPECT_EQ(HitsOn(t->gameObject()->name()), c->hits);
            }
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 251036 and 251038 alternate their hits between the two children after the first: the odd hits show
// the second one, which the one-template pool never shows; each target still takes the power over the
// clip's three hits.
TEST_F(Skills251Test, TheAlternatingPlaysShowTheirSecondChildOnTheOddHits) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        const char* even;
        const char* odd;
    };
    for (const Case& c : {Case{251036, "HitEffectA", "HitEffectB"}, Case{251038, "HitEven", "HitOdd"}}) {
        for (const bool alternating : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.id << (alternating ? " alternating" : " one template"));
            Reset();
            const std::string name = "PF_BS_Skill_" + std::to_string(c.id == 251036 ? 281035 : c.id);
            engine::GameObject* object = SkillPrefabManagerBG::Ins()->CopyOf(name, caster->transform());
            ASSERT_NE(object, nullptr);
            TableSkillPlay* play =
                alternating
                    ? static_cast<TableSkillPlay*>(
                          object->AddComponent<skilltest::Recording<family251::AlternatingHitsPlay>>())
                    : object->AddComponent<skilltest::Recording<TableSkillPlay>>();
            play->UseRow(skill_plays::RowOf("SP_" + std::to_string(c.id)));
            SkillPlayBG::Action none = [] {};
            play->Init(caster, {foes[0], foes[1]}, nullptr, Skill(c.id)->levels.front().get(), false, none,
                       0);
            const float power = caster->AllBuffStatApply().attack * 1.2f;
            engine::Ref<engine::GameObject> alive(object);
            int even = 0, odd = 0;
            ASSERT_TRUE(RunUntil(
                [&] {
                    if (alive) {
                        even = std::max(
                            even, skilltest::SkillBundleTemplates::ActiveNamed(alive->transform(), c.even));
                        // The copies only: the child itself is no hit.
                        odd = std::max(odd, skilltest::SkillBundleTemplates::ActiveNamed(
                                                alive->transform(), std::string(c.odd) + "(Clone)"));
                    }
                    return !alive || alive->destroyPending();
                },
                15));
            EXPECT_GT(even, 0);
            EXPECT_EQ(odd > 0, alternating);
            for (BattleUnitCtr* t : {foes[0], foes[1]}) {
                EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
                EXPECT_EQ(HitsOn(t->gameObject()->name()), 3);
            }
        }
    }
}

// 251073's three beams charge, then sweep: each line follows its burn out past the field's edge and
// fades from white to clear, its colour in range throughout.
TEST_F(Skills251Test, TheBeamsSweepTheFieldAndFadeToClear) {
    skilltest::SkillBundleTemplates bundle;
    TableSkillInfo* logic = Logic(251073, Skill(251073));
    bool done = false;
    int beams = 0;
    float farthest = 0, faintest = 1;
    bool inRange = true;
    logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
    int shown = 0;  // active lines this frame, the copy a child play object is taken from aside
    std::function<void(engine::Transform*)> look = [&](engine::Transform* root) {
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* g = root->GetChild(i)->gameObject();
            if (g->destroyPending())
                continue;
            if (g->name() == "beam" && g->activeInHierarchy())
                ++shown;
            if (auto* line = g->GetComponent<engine::LineRenderer>(); line && g->activeInHierarchy()) {
                for (const engine::Color& k : {line->startColor, line->endColor})
                    inRange = inRange && k.r >= 0 && k.r <= 1 && k.g >= 0 && k.g <= 1 && k.b >= 0 &&
                              k.b <= 1 && k.a >= 0 && k.a <= 1;
                faintest = std::min(faintest, line->startColor.a);
                if (line->positionCount() >= 3)
                    farthest = std::min(farthest, line->GetPosition(2).x);
            }
            look(g->transform());
        }
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            shown = 0;
            look(caster->transform());
            beams = std::max(beams, shown);
            return done;
        },
        15));
    EXPECT_EQ(beams, family251::SP_251073::kBeamCount);
    EXPECT_TRUE(inRange);
    EXPECT_LT(faintest, 0.5f);
    EXPECT_LT(farthest, -600);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// 251017 ends the helpful effects of each target on its own roll of value1 %: all at 100, none at 0.
TEST_F(Skills251Test, TheBuffRemovalRollsForEachTarget) {
    for (auto [value1, kept] : {std::pair{100, 0}, std::pair{0, 1}}) {
        SCOPED_TRACE(value1);
        Reset();
        r_skill* skill = Skill(251017, {value1, 100, 30, 20});
        for (BattleUnitCtr* f : foes)
            ASSERT_NE(AddEffect(f, "B_ReflectDamage", skill), nullptr);
        TableSkillInfo* logic = Logic(251017, skill);
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        for (BattleUnitCtr* f : foes)
            EXPECT_EQ(Held(f, "B_ReflectDamage"), kept) << f->gameObject()->name();
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The heals: 251042 heals its caster once per use by value2 %, however many it strikes, and deals each
// event's share in two ticks 0.15 s apart; 251049 and 251068 heal each ally by value1 %.
TEST_F(Skills251Test, TheHealsGiveTheirPercentOncePerHealedUnit) {
    Reset();
    TableSkillInfo* logic = Logic(251042, Skill(251042, {120, 10, 30, 20}));
    ASSERT_TRUE(Use(logic, logic->GetTarget()));
    EXPECT_NEAR(caster->unit.hp / caster->unit.max_hp, 0.7f, 0.002f);
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    for (BattleUnitCtr* f : foes) {
        SCOPED_TRACE(f->gameObject()->name());
        std::vector<Tick> mine;
        for (const Tick& t : ticks)
            if (t.target == f->gameObject()->name())
                mine.push_back(t);
        ASSERT_EQ(mine.size(), 6u);  // three events, two ticks each
        float sum = 0;
        for (const Tick& t : mine)
            sum += t.amount;
        EXPECT_NEAR(sum, power, 0.5f);
    }
    // Each event's first ticks, then 0.15 s later its second ones.
    const size_t n = foes.size();
    for (size_t event = 0; event < 3; ++event)
        for (size_t i = 0; i < n; ++i) {
            const Tick& first = ticks[event * 2 * n + i];
            EXPECT_EQ(first.target, foes[i]->gameObject()->name());
        }
    float firstAt = ticks.front().at, secondAt = -1;
    for (const Tick& t : ticks)
        if (t.at > firstAt + 0.01f) {
            secondAt = t.at;
            break;
        }
    EXPECT_NEAR(secondAt - firstAt, family251::SP_251042::kSecondTickDelay, 0.02f);
    engine::Destroy(logic);
    RunSeconds(0.1);

    for (int id : {251049, 251068}) {
        SCOPED_TRACE(id);
        Reset();
        logic = Logic(id, Skill(id, {10, 100, 30, 20}));
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        EXPECT_NEAR(allies[1]->unit.hp / allies[1]->unit.max_hp, 0.6f, 0.002f);
        EXPECT_NEAR(allies[2]->unit.hp / allies[2]->unit.max_hp, 0.9f, 0.002f);
        EXPECT_NEAR(caster->unit.hp / caster->unit.max_hp, 0.7f, 0.002f);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 251007 and 251051 call the reinforcements once per use (the unit id value1 at level value2); the
// units the call brought stay unseen for 0.9 s and then appear, the newest two at most, and a call that
// brought fewer shows what there is.
TEST_F(Skills251Test, TheReinforcementCallPostsItsUnitAndLevelOnceAndTheNewcomersAppear) {
    std::vector<std::pair<int, int>> posts;
    int bring = 0;
    std::vector<BattleUnitCtr*> brought;
    int made = 0;
    // The scene's answer: `bring` new enemies at the end of the enemy list.
    BattleEventManager::Ins()->AddListener(
        BattleEventType::BOSS_ENEMY_UNIT_REINFORCMENTS,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component*, const BattleEventArgs& a) {
                posts.emplace_back(std::any_cast<int>(a.at(0)), std::any_cast<int>(a.at(1)));
                for (int i = 0; i < bring; ++i) {
                    BattleUnitCtr* u = Unit("new" + std::to_string(made++), UnitSide::NPC, {.position = 4});
                    Figure(u, {{"Idle", 1, {}}});
                    field()->battleUnitCtrList_Enemy[4] = nullptr;  // appended, not in a slot
                    field()->battleUnitCtrList_Enemy.push_back(u);
                    brought.push_back(u);
                }
            }));
    for (int id : {251007, 251051}) {
        for (int n : {3, 1, 0}) {
            SCOPED_TRACE(std::to_string(id) + " bringing " + std::to_string(n));
            posts.clear();
            brought.clear();
            bring = n;
            Reset();
            TableSkillInfo* logic = Logic(id, Skill(id, {190001, 0, 30, 20}));
            bool done = false;
            logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
            ASSERT_TRUE(RunUntil([&] { return !posts.empty(); }, 10));
            Step(1);
            EXPECT_EQ(posts, (std::vector<std::pair<int, int>>{{190001, 0}}));
            for (size_t i = 0; i < brought.size(); ++i) {
                // The oldest of three is no newcomer of the newest two.
                const bool newest = i + 2 >= brought.size();
                EXPECT_FLOAT_EQ(brought[i]->skAni->alpha(), newest ? 0.0f : 1.0f) << i;
            }
            // The newcomers rise 75 into their places while they fade in.
            std::map<BattleUnitCtr*, float> place, lowest, faded;
            for (BattleUnitCtr* u : brought) {
                place[u] = lowest[u] = u->transform()->localPosition().y;
                faded[u] = 0;
            }
            const double from = engine::Time::time();
            ASSERT_TRUE(RunUntil(
                [&] {
                    for (BattleUnitCtr* u : brought) {
                        lowest[u] = std::min(lowest[u], u->transform()->localPosition().y);
                        const float a = u->skAni->alpha();
                        if (a > 0.05f && a < 0.95f)
                            faded[u] = a;
                    }
                    return done && engine::Time::time() - from > 2.0;
                },
                10));
            RunSeconds(1.0);
            for (BattleUnitCtr* u : brought)
                EXPECT_FLOAT_EQ(u->skAni->alpha(), 1.0f);
            for (size_t i = 0; i < brought.size(); ++i) {
                BattleUnitCtr* u = brought[i];
                const bool newest = i + 2 >= brought.size();
                EXPECT_NEAR(place[u] - lowest[u], newest ? family251::ReinforcementPlay::kRise : 0.0f, 0.5f)
                    << i;
                EXPECT_EQ(faded[u] > 0, newest) << i << ": it fades in, not at once";
                EXPECT_NEAR(u->transform()->localPosition().y, place[u], 1e-3) << i;
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
    }
}

// 251073 and 251074 play on the template child of the caster's thousands digit; a digit of 0 names no
// child, and the use then misses: no play, nobody struck.
TEST_F(Skills251Test, TheTemplateChildFollowsTheCastersUnitIdAndADigitOfZeroMisses) {
    for (int id : {251073, 251074}) {
        SCOPED_TRACE(id);
        for (auto [unitId, child] : {std::pair{193042, 2}, std::pair{195001, 4}, std::pair{190007, -1}}) {
            SCOPED_TRACE(unitId);
            Reset();
            SetUnitId(unitId);
            TableSkillInfo* logic = Logic(id, Skill(id));
            std::map<BattleUnitCtr*, float> before;
            for (BattleUnitCtr* f : foes)
                before[f] = f->unit.hp;
            bool done = false;
            logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
            Step(1);
            EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), child < 0 ? 0 : 1);
            ASSERT_TRUE(RunUntil([&] { return done; }, 15));
            if (child < 0) {
                EXPECT_EQ(logic->Row()->childIndex, -1);
                for (BattleUnitCtr* f : foes)
                    EXPECT_FLOAT_EQ(f->unit.hp, before[f]);
            } else {
                EXPECT_EQ(logic->Row()->childIndex, child);
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
    }
}

// 251073's five ticks of the full power ignore defence: a heavily armoured target still takes about
// twice the power at each (the damage core's 600 / 300 without defence, within its +-10 %).
TEST_F(Skills251Test, TheBeamTicksIgnoreDefence) {
    Reset();
    for (BattleUnitCtr* f : foes)
        f->unit.defence = 900;
    TableSkillInfo* logic = Logic(251073, Skill(251073));
    std::map<BattleUnitCtr*, float> before;
    for (BattleUnitCtr* f : foes)
        before[f] = f->unit.hp;
    ASSERT_TRUE(Use(logic, logic->GetTarget()));
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    for (BattleUnitCtr* f : foes) {
        SCOPED_TRACE(f->gameObject()->name());
        const float lost = before[f] - f->unit.hp;
        EXPECT_GE(lost, 5 * 2 * power * 0.9f - 5);
        EXPECT_LE(lost, 5 * 2 * power * 1.1f + 5);
    }
    engine::Destroy(logic);
}

// The barrier rules: 251081 stuns only the targets that hold a barrier, and 251082 strikes each target
// once more only when its caster holds one.
TEST_F(Skills251Test, TheBarrierRulesStunAndStrikeOnlyWithABarrier) {
    Reset();
    Mark(foes[1], BuffDefine::BARRIER);
    TableSkillInfo* logic = Logic(251081, Skill(251081));
    ASSERT_TRUE(Use(logic, logic->GetTarget()));
    for (BattleUnitCtr* f : foes)
        EXPECT_EQ(Held(f, "B_Active_251081"), f == foes[1] ? 1 : 0) << f->gameObject()->name();
    engine::Destroy(logic);
    RunSeconds(0.1);

    SetUnitId(195003);  // a kind that strikes the extra hit twice
    std::map<bool, float> lost;
    for (bool barrier : {false, true}) {
        SCOPED_TRACE(barrier);
        Reset();
        if (barrier)
            Mark(caster, BuffDefine::BARRIER);
        logic = Logic(251082, Skill(251082, {120, 1000, 30, 20}));
        const float hp = foes[0]->unit.hp;
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        lost[barrier] = hp - foes[0]->unit.hp;
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    // attack x 1000 %, against defence 80: at least 600 / 380 x 0.9 of it.
    EXPECT_GT(lost[true] - lost[false], caster->AllBuffStatApply().attack * 10 * 1.4f);
}

// 251079 and 251080 spend the turn: the use ends one frame after it starts and leaves everything.
TEST_F(Skills251Test, TheSkillsWithoutAPlayEndAfterOneFrame) {
    for (int id : {251079, 251080}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id));
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        EXPECT_FALSE(done);
        Step(2);
        EXPECT_TRUE(done);
        EXPECT_EQ(logic->skillPlayCtr.get(), nullptr);
        for (BattleUnitCtr* u : Everyone())
            EXPECT_TRUE(u->buffList.empty()) << u->gameObject()->name();
        engine::Destroy(logic);
    }
}

// The effect rows with values of their own.
TEST_F(Skills251Test, EffectsWithValuesOfTheirOwn) {
    Reset();
    BattleUnitCtr* f = foes[0];
    // The deep wound takes half the holder's own max hp whatever the level.
    auto* wound = dynamic_cast<B_DeepWound*>(AddEffect(f, "B_Active_251037", Skill(251037)));
    ASSERT_NE(wound, nullptr);
    EXPECT_FLOAT_EQ(wound->buffValue, f->unit.max_hp * -0.5f);
    // The poisons without a share of their own tick for the least; the accuracy poison lowers accuracy.
    for (const char* cls : {"B_Active_251043", "B_Active_251048"}) {
        auto* poison = dynamic_cast<B_Poison*>(AddEffect(f, cls, Skill(251048, {0, 100, 30, 20})));
        ASSERT_NE(poison, nullptr) << cls;
        EXPECT_FLOAT_EQ(poison->effectValue, 0) << cls;
    }
    f = foes[1];            // alone: among like poisons only the strongest key counts for the stats
    f->unit.accuracy = 50;  // the stats never fall below 0
    auto* accuracy =
        dynamic_cast<B_Poison*>(AddEffect(f, "B_Active_251075", Skill(251075, {120, 100, 100, 20})));
    ASSERT_NE(accuracy, nullptr);
    EXPECT_FLOAT_EQ(accuracy->effectValue, -20);
    EXPECT_FLOAT_EQ(f->AllBuffStatApply().accuracy, f->unit.accuracy - 20);
    // Defence by value2 %, magic defence by value3 %.
    auto* guard = dynamic_cast<StatModifierBuff*>(
        AddEffect(allies[1], "B_Active_251055", Skill(251055, {5, 10, 30, 20})));
    ASSERT_NE(guard, nullptr);
    EXPECT_FLOAT_EQ(guard->Amount(0), allies[1]->unit.defence * 0.1f);
    EXPECT_FLOAT_EQ(guard->Amount(1), allies[1]->unit.magic_defence * 0.3f);
    // The bleeding of 251003 keeps the kind's 3 %, not its buff row's 15 %.
    auto* bleeding = dynamic_cast<B_Bleeding*>(AddEffect(f, "B_Active_251003", Skill(251003)));
    ASSERT_NE(bleeding, nullptr);
    EXPECT_FLOAT_EQ(bleeding->bleedingRatio, 0.03f);
}

// The ticks: the poisons tick by the seconds ticker (the least amount, 1 before the damage rules), the
// bleedings of 251030 and 251052 never, and the wounding silence of 251079 every value2 seconds.
TEST_F(Skills251Test, TheOverTimeEffectsTickOrNotAsTheirRowsSay) {
    struct Case {
        const char* effect;
        std::array<int, 4> values;
        bool ticks;
    };
    const Case cases[] = {
        {"B_Active_251043", {0, 100, 30, 20}, true},    {"B_Active_251048", {120, 100, 30, 20}, true},
        {"B_Active_251075", {120, 30, 100, 20}, true},  {"B_Active_251079", {30, 1, 10, 20}, true},
        {"B_Active_251030", {120, 100, 30, 20}, false}, {"B_Active_251052", {120, 100, 30, 20}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Reset();
        BattleUnitCtr* f = foes[0];
        BuffBG* effect = AddEffect(f, c.effect, Skill(251043, c.values));
        ASSERT_NE(effect, nullptr);
        const float hp = f->unit.hp;
        RunSeconds(2.5);
        effect->BuffEffectActive();  // its holder's turn start
        RunSeconds(0.1);
        if (c.ticks) {
            EXPECT_LT(f->unit.hp, hp);
        } else {
            EXPECT_FLOAT_EQ(f->unit.hp, hp);
        }
    }
}

// The effects left without an end by their rows run out by the holder's turns.
TEST_F(Skills251Test, EffectsWithoutAnEndRunOutByTheirTurns) {
    // A duration of one turn, every chance landing.
    for (const char* cls : {"B_Active_251025", "B_Active_251037", "B_Active_251044", "B_Active_251063"}) {
        SCOPED_TRACE(cls);
        Reset();
        BattleUnitCtr* f = cls == std::string("B_Active_251025") ? allies[1] : foes[0];
        BuffBG* effect =
            AddEffect(f, cls, Skill(251025, {1, cls == std::string("B_Active_251063") ? 1 : 100, 1, 1}));
        ASSERT_NE(effect, nullptr);
        for (int turn = 0; turn < 3 && Held(f, cls); ++turn) {
            effect->BuffTurnCount();
            RunSeconds(0.6);
        }
        EXPECT_EQ(Held(f, cls), 0);
    }
}

// 251001 strikes its targets one after another, 0.5 s apart, each once with the full power, a sixth
// target as well as the first.
TEST_F(Skills251Test, TheDarkFieldStrikesEachTargetInTurnHoweverMany) {
    Reset();
    hitTimes.clear();
    const std::vector<BattleUnitCtr*> six = {foes[0], foes[1], foes[2], foes[3], allies[1], allies[2]};
    TableSkillInfo* logic = Logic(251001, Skill(251001));
    ASSERT_TRUE(Use(logic, six));
    ASSERT_EQ(hits.size(), six.size());
    ASSERT_EQ(hitTimes.size(), six.size());
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    for (size_t i = 0; i < six.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].first, six[i]->gameObject()->name());
        EXPECT_NEAR(hits[i].second, power, 0.5f);
        if (i > 0) {
            EXPECT_NEAR(hitTimes[i] - hitTimes[i - 1], 0.5f, 0.02f);
        }
    }
    engine::Destroy(logic);
}

// ---- the plays' staging, on the bundle's templates ----

// The active, not departing object of exactly that name below `root`; none when there is none.
engine::GameObject* ActiveExact(engine::Transform* root, std::string_view name) {
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* g = root->GetChild(i)->gameObject();
        if (g->destroyPending())
            continue;
        if (g->activeInHierarchy() && g->name() == name)
            return g;
        if (engine::GameObject* below = ActiveExact(g->transform(), name))
            return below;
    }
    return nullptr;
}

engine::GameObject* AnyExact(engine::Transform* root, std::string_view name) {
    engine::Transform* t = root->FindDeep(name);
    return t && !t->gameObject()->destroyPending() ? t->gameObject() : nullptr;
}

// 251001 darkens the field to 0.7 and shows its name under the field's objects while it strikes; the
// attack effects "Attack1" to "Attack5" serve the first five targets 0.2 s before their strikes, a copy
// of the first the sixth; each target still takes the full power once, 0.5 s apart. The name goes with the
// play, at its end or at a cancel.
TEST_F(Skills251Test, TheDarkFieldDarkensNamesItselfAndGivesEachTargetItsOwnAttackEffect) {
    skilltest::SkillBundleTemplates bundle;
    engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::SP_251001>>("SP_251001");
    engine::GameObject* objects = engine::GameObject::Create("Battle_Obj");
    engine::Transform* const kept = field()->battleObjRoot;
    field()->battleObjRoot = objects->transform();
    const std::vector<BattleUnitCtr*> six = {foes[0], foes[1], foes[2], foes[3], allies[1], allies[2]};
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "to its end");
        Reset();
        times.clear();
        TableSkillInfo* logic = Logic(251001, Skill(251001));
        bool done = false;
        float darkest = 0;
        std::string shownName;
        std::map<std::string, float> firstShown;
        logic->StartCoroutine(Drive(logic, six, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (engine::GameObject* black = AnyExact(caster->transform(), "BlackSpr"))
                    darkest = std::max(darkest, black->GetComponent<engine::UISprite>()->alpha());
                if (engine::GameObject* name = ActiveExact(objects->transform(), "SkillName"))
                    shownName = name->transform()
                                    ->Find("Label")
                                    ->gameObject()
                                    ->GetComponent<engine::UILabel>()
                                    ->text();
                for (const char* attack :
                     {"Attack1", "Attack2", "Attack3", "Attack4", "Attack5", "Attack1(Clone)"})
                    if (!firstShown.contains(attack) && ActiveExact(caster->transform(), attack))
                        firstShown[attack] = static_cast<float>(engine::Time::time());
                if (cancel && !shownName.empty())
                    if (auto* play = caster->GetComponentInChildren<SkillPlayBG>())
                        play->OnSkillCancle();
                return done;
            },
            15));
        RunSeconds(0.1);
        EXPECT_NEAR(darkest, family251::SP_251001::kDarkAlpha, 1e-3);
        EXPECT_EQ(shownName, TextTranslator::GetText("SP_251001"));
        EXPECT_EQ(AnyExact(objects->transform(), "SkillName"), nullptr) << "the name goes with the play";
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        if (cancel)
            continue;
        ASSERT_EQ(times.size(), six.size());
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        const char* own[] = {"Attack1", "Attack2", "Attack3", "Attack4", "Attack5", "Attack1(Clone)"};
        for (size_t i = 0; i < six.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(hits[i].first, six[i]->gameObject()->name());
            EXPECT_NEAR(hits[i].second, power, 0.5f);
            ASSERT_TRUE(firstShown.contains(own[i]));
            EXPECT_NEAR(firstShown[own[i]], times[i] - family251::SP_251001::kEffectLead, 0.02f)
                << "target " << i << "'s own effect shows ahead of its strike";
        }
    }
    field()->battleObjRoot = kept;
    engine::Destroy(objects);
}

// The cast effects show as the clip runs and the effect on the targets with the strike, at the moment
// the hit, the heal or the effect lands (251014's effect lands half a second after it shows), never
// before: 251003's first flash with its first strike, 251004 and 251006 0.95 s after their cast, 251005
// 1.45 s, 251012 0.5 s, 251014 0.9 s. The zooms of 251004, 251005 and 251006 come with the strike too,
// not as the clip starts, and the end step gives the camera back.
TEST_F(Skills251Test, TheCastEffectsShowAheadOfTheStrikeAndTheTargetsEffectWithIt) {
    skilltest::SkillBundleTemplates bundle;
    skilltest::StagingWatch staging(field());
    // 251003's flashes are its own steps.
    engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::SP_251003>>("SP_251003");
    // What lands at the strike: a heal of the caster, the skill's effect on the first target, a hit.
    enum class Lands { HEAL, EFFECT, HIT };
    struct Case {
        int id;
        const char* cast;
        const char* effect;
        float lead;  // from the cast to the strike
        Lands lands;
        float zoom = 0;        // the camera's size at the zoom that comes with the strike; 0: not looked at
        float landsAfter = 0;  // from the effect showing to the landing
    };
    const Case cases[] = {
        {251003, "Flash_1", "TargetEffect", 0, Lands::HIT},
        {251004, "CasterEffect", "TargetEffect", 0.95f, Lands::HEAL, 0.85f},
        {251005, "CasterEffect", "TargetEffect", 1.45f, Lands::HIT, 0.9f},
        {251006, "CastEffect", "BuffEffect", 0.95f, Lands::EFFECT, 0.85f},
        {251012, "CastEffect", "HitEffect", 0.5f, Lands::EFFECT},
        {251014, "Aura", "TargetEffect", 0.9f, Lands::EFFECT, 0, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        ASSERT_TRUE(RunUntil([] { return skillscene::CameraAtRest(); }, 2)) << "the last case's camera home";
        hitTimes.clear();
        times.clear();
        const float hp = caster->unit.hp;
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        const std::string effect = "B_Active_" + std::to_string(c.id);
        bool done = false;
        float cast = -1, shown = -1, landed = -1, zoomed = -1, smallest = 1;
        logic->StartCoroutine(Drive(logic, targets, &done));
        const float start = static_cast<float>(engine::Time::time());
        ASSERT_TRUE(RunUntil(
            [&] {
                const float now = static_cast<float>(engine::Time::time()) - start;
                smallest = std::min(smallest, staging.camera->orthographicSize);
                if (zoomed < 0 && staging.camera->orthographicSize < 0.999f)
                    zoomed = now;
                if (cast < 0 && ActiveExact(caster->transform(), c.cast))
                    cast = now;
                if (shown < 0 && ActiveExact(caster->transform(), c.effect))
                    shown = now;
                const bool took = c.lands == Lands::HEAL     ? caster->unit.hp > hp
                                  : c.lands == Lands::EFFECT ? Held(targets[0], effect) > 0
                                                             : !hitTimes.empty() || !times.empty();
                if (landed < 0 && took)
                    landed = now;
                return done;
            },
            15));
        ASSERT_GE(cast, 0);
        ASSERT_GE(shown, 0);
        ASSERT_GE(landed, 0);
        EXPECT_GT(cast, 0.5f) << "hidden through the ready phase";
        EXPECT_NEAR(shown - cast, c.lead, 0.03f);
        EXPECT_NEAR(landed - shown, c.landsAfter, 0.02f);
        if (c.zoom > 0) {
            EXPECT_GE(zoomed, landed - 1e-4f) << "no zoom before the strike";
            EXPECT_LE(zoomed, landed + 1.5f / 60) << "the zoom comes with it";
            EXPECT_NEAR(smallest, c.zoom, 0.01f);
            RunSeconds(0.6);
            EXPECT_TRUE(skillscene::CameraAtRest()) << "given back";
            EXPECT_FLOAT_EQ(staging.camera->orthographicSize, 1);
        }
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The lightning of 251011 (three bolts) and 251013 (five, on the template it shares): the cast effect
// drifts out to x -180 and shrinks to 0.7; the bolts, layered 50 over the caster, show with the first
// volley and go after the fifth; their ends start 75 off their set height (down for even ones, up for
// odd ones) and sway through it. Every target takes five fifths.
TEST_F(Skills251Test, TheLightningCrossesTheFieldWhileItsVolleysLand) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        const char* cast;
        std::vector<float> set;  // the bolt ends' heights
    };
    for (const Case& c :
         {Case{251011, "CastEffect", {600, 0, -600}}, Case{251013, "ChargeOrb", {750, 375, 0, -375, -750}}}) {
        SCOPED_TRACE(c.id);
        engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::LightningPlay>>(
            "SP_" + std::to_string(c.id));
        Reset();
        times.clear();
        hits.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        const size_t bolts = c.set.size();
        bool done = false;
        float shownFrom = -1, shownUntil = -1, castX = 0, castScale = 1;
        int lineOrder = 0;
        std::vector<std::pair<float, float>> ends(bolts, {1e9f, -1e9f});  // each end's lowest and highest y
        std::vector<float> firstY;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const float now = static_cast<float>(engine::Time::time());
                if (engine::GameObject* cast = ActiveExact(caster->transform(), c.cast)) {
                    castX = std::min(castX, cast->transform()->localPosition().x);
                    castScale = std::min(castScale, cast->transform()->localScale().x);
                }
                engine::GameObject* lightning = ActiveExact(caster->transform(), "Lightning");
                if (!lightning)
                    return done;
                if (shownFrom < 0)
                    shownFrom = now;
                shownUntil = now;
                lineOrder = lightning->transform()
                                ->GetChild(0)
                                ->gameObject()
                                ->GetComponent<engine::LineRenderer>()
                                ->sortingOrder;
                for (size_t j = 0; j < bolts; ++j) {
                    const float y = lightning->transform()
                                        ->GetChild(static_cast<int>(j))
                                        ->FindDeep("LightningEnd")
                                        ->localPosition()
                                        .y;
                    if (firstY.size() < bolts)
                        firstY.push_back(y);
                    ends[j] = {std::min(ends[j].first, y), std::max(ends[j].second, y)};
                }
                return done;
            },
            15));
        const size_t volleys = 5;
        ASSERT_EQ(times.size(), volleys * targets.size());
        EXPECT_NEAR(castX, -180, 1);
        EXPECT_NEAR(castScale, 0.7f, 1e-3);
        EXPECT_EQ(lineOrder, caster->OrderInLayer() + family251::LightningPlay::kBoltOrder);
        EXPECT_NEAR(shownFrom, times.front(), 0.15f);
        EXPECT_GE(shownUntil, times.back());
        EXPECT_LT(shownUntil, times.back() + 0.3f) << "the bolts go after the fifth volley";
        ASSERT_EQ(firstY.size(), bolts);
        for (size_t j = 0; j < bolts; ++j) {
            SCOPED_TRACE(j);
            // Read a frame into the sway: within a frame's move of where it starts.
            EXPECT_NEAR(firstY[j], c.set[j] + (j % 2 == 0 ? -75 : 75), 15);
            EXPECT_GE(ends[j].first, c.set[j] - 75.5f);
            EXPECT_LE(ends[j].second, c.set[j] + 75.5f);
            EXPECT_GT(ends[j].second - ends[j].first, 75) << "it sways through its set height";
        }
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        for (BattleUnitCtr* t : targets) {
            EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
            EXPECT_EQ(HitsOn(t->gameObject()->name()), 5);
        }
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 251024 at each hit but the last shows its hit effect on three of its targets, three different ones
// when it has more; at the last hit on all of them. Every target takes its share at every hit.
std::vector<int>* g_shownAtHit = nullptr;
class CountingShown : public family251::SP_251024 {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override {
        if (g_hits)
            g_hits->emplace_back(target->gameObject()->name(), amount);
        if (!g_shownAtHit || target != targets.back())
            return;
        int shown = 0;
        for (const auto& fx : effectPool)
            shown += fx && fx->activeSelf() ? 1 : 0;
        g_shownAtHit->push_back(shown);
    }
};

TEST_F(Skills251Test, TheDrawnHitEffectsShowOnThreeTargetsAndOnAllAtTheLastHit) {
    engine::ComponentRegistry::Global().Register<CountingShown>("SP_251024");
    struct Case {
        size_t targets;
        std::vector<int> shown;  // active hit effects after each of the three hits
    };
    for (const Case& c : {Case{4, {3, 6, 10}}, Case{3, {-1, -1, -1}}}) {
        SCOPED_TRACE(c.targets);
        Reset();
        std::vector<int> shown;
        g_shownAtHit = &shown;
        const std::vector<BattleUnitCtr*> targets(foes.begin(), foes.begin() + static_cast<long>(c.targets));
        TableSkillInfo* logic = Logic(251024, Skill(251024));
        ASSERT_TRUE(Use(logic, targets));
        g_shownAtHit = nullptr;
        ASSERT_EQ(shown.size(), 3u);
        if (c.shown.front() >= 0) {
            EXPECT_EQ(shown, c.shown);
        } else {
            // Picks may repeat: up to three at each hit but the last, which shows on all.
            EXPECT_GE(shown[0], 1);
            EXPECT_LE(shown[0], 3);
            EXPECT_LE(shown[1] - shown[0], 3);
            EXPECT_EQ(shown[2] - shown[1], static_cast<int>(c.targets));
        }
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        for (BattleUnitCtr* t : targets) {
            EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
            EXPECT_EQ(HitsOn(t->gameObject()->name()), 3);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The flash of the play's own particle (251024's dust copy, 251036's muzzle flash) plays at each hit
// at the caster's bone point without the weapon's offset, and only for a caster with a weapon effect;
// the weapon's own particle stays as it is.
TEST_F(Skills251Test, TheOwnFlashPlaysThePlaysParticleAtTheBoneWithoutTheWeaponsOffset) {
    skilltest::SkillBundleTemplates bundle;
    engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::SP_251024>>("SP_251024");
    struct Case {
        int id;
        const char* particle;
    };
    for (const Case& c : {Case{251024, "Particle(Clone)"}, Case{251036, "Flash"}}) {
        for (const bool weapon : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.id << (weapon ? " with a weapon" : " without"));
            Reset();
            engine::GameObject* effect = engine::GameObject::Create("Weapon", caster->transform());
            engine::GameObject* own = engine::GameObject::Create("WeaponFlash", effect->transform());
            own->AddComponent<engine::ParticleSystem>();
            own->transform()->SetLocalScale({3, 3, 3});
            caster->attackEffect = weapon ? effect : nullptr;
            caster->attackParticle = {own};
            caster->attackEffectPos = {-50, 20, 0};
            TableSkillInfo* logic = Logic(c.id, Skill(c.id));
            bool done = false, played = false;
            engine::Vector3 at{};
            logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
            ASSERT_TRUE(RunUntil(
                [&] {
                    // Played: moved to the bone point (the template has it at its origin).
                    if (engine::GameObject* flash = ActiveExact(caster->transform(), c.particle);
                        flash && flash->transform()->localPosition() != engine::Vector3::zero) {
                        played = true;
                        at = flash->transform()->localPosition();
                    }
                    return done;
                },
                15));
            EXPECT_EQ(played, weapon);
            if (weapon) {
                const engine::Vector3 pelvis = caster->skAni->BoneWorldPosition("Pelvis");
                EXPECT_NEAR(at.x, -pelvis.x, 1e-3);
                EXPECT_NEAR(at.y, pelvis.y + 45, 1e-3);
            }
            EXPECT_EQ(own->transform()->localScale(), (engine::Vector3{3, 3, 3}))
                << "the weapon's particle never plays";
            EXPECT_EQ(HitsOn(foes[0]->gameObject()->name()), 3);
            caster->attackEffect = nullptr;
            caster->attackParticle.clear();
            engine::Destroy(effect);
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
    }
}

// 251073's caster trembles through the beams' charge and stands where it stood once it is over; each
// beam follows its own bone of the caster ("Effect_1" to "Effect_3") while it charges.
TEST_F(Skills251Test, TheBeamsCasterTremblesAndEachBeamFollowsItsBone) {
    skilltest::SkillBundleTemplates bundle;
    Reset();
    std::string error;
    auto figure = engine::SkeletonData::Parse(
        R"({"name":"figure","bones":[{"name":"root"},{"name":"Pelvis","parent":"root","y":40},)"
        R"({"name":"Effect_1","parent":"root","x":10,"y":100},{"name":"Effect_2","parent":"root","x":20,"y":110},)"
        R"({"name":"Effect_3","parent":"root","x":30,"y":120}],)"
        R"("animations":[{"name":"Ready","duration":0.3,"events":[]},{"name":"Idle","duration":1,"events":[]},)"
        R"({"name":"Skill","duration":1,"events":[{"name":"Skill1","time":0.2},{"name":"Skill2","time":0.4}]}]})",
        "figure", &error);
    ASSERT_TRUE(figure) << error;
    caster->skAni->SetSkeletonData(figure);
    TableSkillInfo* logic = Logic(251073, Skill(251073));
    bool done = false;
    const float standY = caster->transform()->localPosition().y;
    float highest = standY;
    std::set<int> followed;
    logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
    std::function<void(engine::Transform*)> look = [&](engine::Transform* root) {
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* g = root->GetChild(i)->gameObject();
            if (g->destroyPending() || !g->activeInHierarchy())
                continue;
            if (g->name() == "Beam" || g->name() == "Beam(Clone)")
                for (int b = 1; b <= family251::SP_251073::kBeamCount; ++b) {
                    const engine::Vector3 bone =
                        caster->skAni->BoneLocalPosition("Effect_" + std::to_string(b));
                    const engine::Vector3 at = g->transform()->localPosition();
                    if (std::abs(at.x - bone.x) < 1e-3f && std::abs(at.y - bone.y) < 1e-3f)
                        followed.insert(b);
                }
            look(g->transform());
        }
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            highest = std::max(highest, caster->transform()->localPosition().y);
            look(caster->transform());
            return done;
        },
        15));
    EXPECT_EQ(followed, (std::set<int>{1, 2, 3}));
    EXPECT_NEAR(highest - standY, family251::SP_251073::kTrembleRise, 1.5f);
    RunSeconds(0.5);
    EXPECT_NEAR(caster->transform()->localPosition().y, standY, 1e-3) << "the tremble ends where it began";
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// 251005's three blows and 251009's ten volleys each bounce the camera once all their targets are struck:
// that far one of the eight ways (drawn from the camera's own stream) and back, whatever zoom is under way.
TEST_F(Skills251Test, EachHitBouncesTheCameraOneOfTheEightWays) {
    skilltest::SkillBundleTemplates bundle;
    skilltest::StagingWatch staging(field());
    struct Case {
        int id;
        size_t hits;
        float distance, seconds;
        float
            near;  // how close the bounce's peak comes to its way (251005's zoom runs under its first blows)
    };
    const Case cases[] = {{251005, 3, 35, 0.08f, 8}, {251009, 10, 5, 0.1f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        hitTimes.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        // The camera's path through each hit's bounce, from the frame its targets are struck.
        std::vector<std::vector<engine::Vector3>> paths;
        size_t struck = 0;
        double until = -1;
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                const engine::Vector3 at = staging.camera->transform()->localPosition();
                if (!paths.empty() && now <= until + 1e-6)
                    paths.back().push_back(at);
                if (hitTimes.size() >= struck + targets.size()) {
                    struck = hitTimes.size();
                    paths.push_back({at});
                    until = now + c.seconds;
                }
                return done;
            },
            15, 0.001));
        ASSERT_EQ(paths.size(), c.hits);
        for (const std::vector<engine::Vector3>& path : paths) {
            // Off the line from where the camera stood to where it stands as the bounce ends.
            engine::Vector3 peak{};
            for (size_t i = 0; i < path.size(); ++i) {
                const float f = static_cast<float>(i) / static_cast<float>(path.size() - 1);
                const engine::Vector3 off = path[i] - (path.front() + (path.back() - path.front()) * f);
                if (off.x * off.x + off.y * off.y > peak.x * peak.x + peak.y * peak.y)
                    peak = off;
            }
            bool matched = false;
            for (int d = 0; d < 8; ++d) {
                const engine::Vector3 v = CameraControlManager::BounceVector(d) * c.distance;
                matched = matched || (std::fabs(peak.x - v.x) < c.near && std::fabs(peak.y - v.y) < c.near);
            }
            EXPECT_TRUE(matched) << peak.x << "," << peak.y;
        }
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        RunSeconds(1);
        EXPECT_TRUE(skillscene::CameraAtRest());
    }
}

// 251009's flyers: one per target flies in onto it (from 600 to the right and above), trembles, and with
// the volleys trembles harder, its other parts shown; it flies off with the callbacks. The pooled
// strikes never show; each target takes ten tenths.
TEST_F(Skills251Test, TheFlyersComeInTrembleThroughTheVolleysAndLeave) {
    skilltest::SkillBundleTemplates bundle;
    engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::FlyingStrikesPlay>>(
        "SP_251009");
    Reset();
    times.clear();
    TableSkillInfo* logic = Logic(251009, Skill(251009));
    const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
    ASSERT_EQ(targets.size(), 2u);
    bool done = false;
    int flyersMost = 0;
    bool partsAtEveryVolley = true;
    size_t volleysSeen = 0;
    std::map<engine::GameObject*, std::pair<float, float>> spanX;  // each flyer's lowest and highest local x
    logic->StartCoroutine(Drive(logic, targets, &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            std::vector<engine::GameObject*> flyers;
            std::function<void(engine::Transform*)> look = [&](engine::Transform* root) {
                for (int i = 0; i < root->childCount(); ++i) {
                    engine::GameObject* g = root->GetChild(i)->gameObject();
                    if (g->destroyPending() || !g->activeInHierarchy())
                        continue;
                    if (g->name() == "HitEffect" || g->name() == "HitEffect(Clone)")
                        flyers.push_back(g);
                    look(g->transform());
                }
            };
            look(caster->transform());
            flyersMost = std::max(flyersMost, static_cast<int>(flyers.size()));
            for (engine::GameObject* f : flyers) {
                const float x = f->transform()->localPosition().x;
                auto [it, fresh] = spanX.try_emplace(f, x, x);
                it->second = {std::min(it->second.first, x), std::max(it->second.second, x)};
            }
            // In the frames a volley lands, every flyer shows its parts (the last one's callbacks send them
            // off).
            if (times.size() > volleysSeen && times.size() < 10 * targets.size()) {
                volleysSeen = times.size();
                for (engine::GameObject* f : flyers)
                    partsAtEveryVolley = partsAtEveryVolley &&
                                         f->transform()->GetChild(1)->gameObject()->activeSelf() &&
                                         f->transform()->GetChild(2)->gameObject()->activeSelf();
                partsAtEveryVolley = partsAtEveryVolley && flyers.size() == targets.size();
            }
            return done;
        },
        15));
    EXPECT_EQ(flyersMost, 2) << "one flyer per target, no pooled strike shown";
    EXPECT_TRUE(partsAtEveryVolley);
    ASSERT_EQ(spanX.size(), 2u);
    for (const auto& [flyer, span] : spanX)
        EXPECT_GT(span.second - span.first, 1000) << "flown in and off";
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    for (BattleUnitCtr* t : targets) {
        EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
        EXPECT_EQ(HitsOn(t->gameObject()->name()), 10);
    }
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// Where each pooled hit effect shows about its target, by its row: 75 up and scattered, close around the
// target, high and close by turns, on the target, or at the status plays' own offset; the scatter draws
// whole amounts anew for every copy. What each target takes is that of before.
struct Placed {
    int hit;
    engine::Vector3 offset;  // from its target
    std::string effect;      // the shown effect's name
    const engine::GameObject* object = nullptr;
    std::string target;
};
std::vector<Placed>* g_placed = nullptr;
class RecordingPlace : public TableSkillPlay {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override {
        if (g_hits)
            g_hits->emplace_back(target->gameObject()->name(), amount);
    }
    void OnStrike(BattleUnitCtr* target) override {
        const auto at = std::find(targets.begin(), targets.end(), target);
        const size_t slot = PoolSlot(static_cast<size_t>(at - targets.begin()));
        if (g_placed && slot < effectPool.size() && effectPool[slot] && effectPool[slot]->activeSelf())
            g_placed->push_back(
                {hitIndex, effectPool[slot]->transform()->position() - target->transform()->position(),
                 effectPool[slot]->name(), effectPool[slot].get(), target->gameObject()->name()});
    }
};

TEST_F(Skills251Test, EachHitEffectShowsWhereItsRowPlacesIt) {
    struct Range {
        float x0, x1, y0, y1;  // [x0, x1), [y0, y1) of the offset from the target
    };
    struct Case {
        int id;
        std::vector<Range> byTurn;  // hit h: byTurn[h % size]
        bool scattered;
    };
    const Case cases[] = {
        {251020, {{-60, 60, 30, 135}}, true},
        {251032, {{-60, 60, -15, 15}}, true},
        {251056, {{-60, 60, 20, 135}, {-60, 60, -15, 15}}, true},
        {251033, {{-60, 60, 60, 120}}, true},
        {251015, {{0, 0.01f, 0, 0.01f}}, false},
        {251057, {{-45, -44.99f, 45, 45.01f}}, false},
        {251043, {{0, 0.01f, 75, 75.01f}}, false},
    };
    std::vector<Placed> placed;
    g_placed = &placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::ComponentRegistry::Global().Register<RecordingPlace>("SP_" + std::to_string(c.id));
        Reset();
        placed.clear();
        const auto k =
            std::find_if(Cases().begin(), Cases().end(), [&](const auto& x) { return x.id == c.id; });
        ASSERT_NE(k, Cases().end());
        TableSkillInfo* logic = Logic(c.id, Skill(c.id, k->values));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_TRUE(Use(logic, targets));
        ASSERT_FALSE(placed.empty());
        std::set<std::pair<int, int>> distinct;
        for (const Placed& p : placed) {
            const Range& r = c.byTurn[static_cast<size_t>(p.hit) % c.byTurn.size()];
            EXPECT_GE(p.offset.x, r.x0) << "hit " << p.hit;
            EXPECT_LT(p.offset.x, r.x1) << "hit " << p.hit;
            EXPECT_GE(p.offset.y, r.y0) << "hit " << p.hit;
            EXPECT_LT(p.offset.y, r.y1) << "hit " << p.hit;
            EXPECT_FLOAT_EQ(p.offset.x, std::round(p.offset.x)) << "whole amounts";
            distinct.insert({static_cast<int>(p.offset.x), static_cast<int>(p.offset.y)});
        }
        EXPECT_EQ(distinct.size() > 1, c.scattered);
        if (k->split == Split::FULL) {
            const float power = caster->AllBuffStatApply().attack * static_cast<float>(k->values[0]) * 0.01f;
            for (BattleUnitCtr* t : targets)
                EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    g_placed = nullptr;
}

// The plays with sounds at their hits play them at every hit: 251016 its two at each of its three events,
// 251044 its one; 251001 its effect and hit sounds at each target's strike.
TEST_F(Skills251Test, TheHitSoundsPlayAtEveryHit) {
    engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::SP_251001>>("SP_251001");
    struct Case {
        int id;
        std::vector<int> sounds;
        size_t each;  // how often each plays in a use
    };
    const Case cases[] = {
        {251016, {923047, 922052}, 3}, {251044, {923049}, 3}, {251001, {950002, 950005}, 4}, {251020, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (int id : {923047, 922052, 923049, 950002, 950005})
            engine::ClipLengths::Ins().Set("Sound/" + std::to_string(id), 0.2);
        SoundManager::Instance()->InitSoundManager();
        engine::AudioPlayLog::Ins().Clear();
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        for (int id : c.sounds)
            EXPECT_EQ(engine::AudioPlayLog::Ins().OfClip(std::to_string(id)).size(), c.each) << id;
        if (c.sounds.empty()) {
            for (int id : {923047, 922052, 923049})
                EXPECT_TRUE(engine::AudioPlayLog::Ins().OfClip(std::to_string(id)).empty()) << id;
        }
        engine::ClipLengths::Ins().Clear();
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The plays whose hits change their look by turn show each hit's own template on every target: 251016
// bites on the even hits and claws on the odd ones, 251018 claws twice then bites, 251020 blunt then
// great blunt hits.
TEST_F(Skills251Test, TheHitEffectsGoByTheHitsTurn) {
    struct Case {
        int id;
        std::vector<std::string> byHit;  // the three hits' templates
    };
    const Case cases[] = {
        {251016, {"PF_SPE_BiteHit", "PF_SPE_BossCrawHit", "PF_SPE_BiteHit"}},
        {251018, {"PF_SPE_BossCrawHit", "PF_SPE_BossCrawHit", "PF_SPE_BiteHit"}},
        {251020, {"PF_SPE_BluntHit", "PF_SPE_BossBluntHit", "PF_SPE_BluntHit"}},
    };
    std::vector<Placed> placed;
    g_placed = &placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::ComponentRegistry::Global().Register<RecordingPlace>("SP_" + std::to_string(c.id));
        Reset();
        placed.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_TRUE(Use(logic, targets));
        ASSERT_EQ(placed.size(), 3 * targets.size());
        for (const Placed& p : placed) {
            // A copy of the template, named after it.
            const std::string& want = c.byHit[static_cast<size_t>(p.hit)];
            EXPECT_EQ(p.effect.substr(0, p.effect.find('(')), want) << "hit " << p.hit;
        }
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        for (BattleUnitCtr* t : targets)
            EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    g_placed = nullptr;
}

// 251005's sets: one per target stands on it from the clip's start, its field shown with the first hit
// and at hit h its strike h, close about it; the pooled strikes never show. Each target takes three
// thirds.
TEST_F(Skills251Test, EachTargetsSetStandsOnItAndShowsAStrikeAtEachHit) {
    skilltest::SkillBundleTemplates bundle;
    engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::TargetSetsPlay>>(
        "SP_251005");
    Reset();
    times.clear();
    TableSkillInfo* logic = Logic(251005, Skill(251005));
    const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
    ASSERT_FALSE(targets.empty());
    bool done = false, onTargets = true, strikesInTurn = true;
    int setsMost = 0;
    size_t seen = 0;
    logic->StartCoroutine(Drive(logic, targets, &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            std::vector<engine::GameObject*> sets;
            std::function<void(engine::Transform*)> look = [&](engine::Transform* root) {
                for (int i = 0; i < root->childCount(); ++i) {
                    engine::GameObject* g = root->GetChild(i)->gameObject();
                    if (g->destroyPending() || !g->activeInHierarchy())
                        continue;
                    if (g->name().rfind("TargetEffect", 0) == 0)
                        sets.push_back(g);
                    look(g->transform());
                }
            };
            look(caster->transform());
            setsMost = std::max(setsMost, static_cast<int>(sets.size()));
            for (engine::GameObject* set : sets) {
                bool on = false;
                for (BattleUnitCtr* t : targets)
                    on = on || (set->transform()->position() - t->transform()->position()).magnitude() < 0.5f;
                onTargets = onTargets && on;
            }
            // In the frames a hit lands: the field and the strikes so far, no more.
            if (times.size() > seen) {
                seen = times.size();
                const size_t hit = (times.size() - 1) / targets.size();
                for (engine::GameObject* set : sets)
                    for (int k = 1; k < set->transform()->childCount(); ++k)
                        strikesInTurn =
                            strikesInTurn && set->transform()->GetChild(k)->gameObject()->activeSelf() ==
                                                 (static_cast<size_t>(k) <= hit + 2);
            }
            return done;
        },
        15));
    EXPECT_EQ(setsMost, static_cast<int>(targets.size())) << "one set per target, no pooled strike shown";
    EXPECT_TRUE(onTargets);
    EXPECT_TRUE(strikesInTurn);
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    for (BattleUnitCtr* t : targets) {
        EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
        EXPECT_EQ(HitsOn(t->gameObject()->name()), 3);
    }
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// The plays that pool one copy per target: 251022's freezes and 251033's marks show at the last event
// alone, one on each target, and the camera shakes only then; 251034's copy of each target stays on it,
// placed afresh about it at every event. What each target takes is that of before.
TEST_F(Skills251Test, ThePerTargetPoolsShowOneCopyOnEachTarget) {
    skilltest::StagingWatch staging(field());
    struct Case {
        int id;
        float x0, x1, y0, y1;  // [x0, x1), [y0, y1) of the offset from the target
        bool lastOnly;
    };
    const Case cases[] = {{251022, -60, 60, 35, 115, true},
                          {251033, -60, 60, 60, 120, true},
                          {251034, -60, 60, 30, 135, false}};
    std::vector<Placed> placed;
    g_placed = &placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::ComponentRegistry::Global().Register<RecordingPlace>("SP_" + std::to_string(c.id));
        Reset();
        placed.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        const engine::Vector3 home = staging.camera->transform()->localPosition();
        double firstShake = -1, lastOnes = -1;
        size_t seen = 0;
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time();
                if (firstShake < 0 &&
                    (staging.camera->transform()->localPosition() - home).magnitude() > 1e-3f)
                    firstShake = now;
                if (placed.size() > seen && lastOnes < 0)
                    lastOnes = now;
                seen = placed.size();
                return done;
            },
            15));
        ASSERT_EQ(placed.size(), targets.size() * (c.lastOnly ? 1 : 3));
        std::map<std::string, std::set<const engine::GameObject*>> copiesOf;
        std::map<std::string, std::set<std::pair<int, int>>> offsetsOf;
        for (const Placed& p : placed) {
            if (c.lastOnly) {
                EXPECT_EQ(p.hit, 2) << "nothing shows before the last event";
            }
            EXPECT_GE(p.offset.x, c.x0);
            EXPECT_LT(p.offset.x, c.x1);
            EXPECT_GE(p.offset.y, c.y0);
            EXPECT_LT(p.offset.y, c.y1);
            copiesOf[p.target].insert(p.object);
            offsetsOf[p.target].insert({static_cast<int>(p.offset.x), static_cast<int>(p.offset.y)});
        }
        std::set<const engine::GameObject*> copies;
        for (BattleUnitCtr* t : targets) {
            const std::string& name = t->gameObject()->name();
            ASSERT_EQ(copiesOf[name].size(), 1u) << name << ": one copy of its own, at every event";
            copies.insert(*copiesOf[name].begin());
            if (!c.lastOnly) {
                EXPECT_GT(offsetsOf[name].size(), 1u) << name << ": placed afresh";
            }
        }
        EXPECT_EQ(copies.size(), targets.size());
        ASSERT_GE(firstShake, 0);
        if (c.lastOnly) {
            EXPECT_GE(firstShake, lastOnes - 1e-6) << "no shake before the last event";
        }
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        for (BattleUnitCtr* t : targets) {
            EXPECT_NEAR(DealtTo(t->gameObject()->name()), c.lastOnly ? 0 : power, 0.5f);
        }
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        RunSeconds(0.5);
    }
    g_placed = nullptr;
}

// 251003 runs to 300 beside its target as its clip starts, drawn in front of it, and strikes there at the
// moments of its row on the plain play, put off by its run; then it fades out, stands at its place and order
// again and fades in. A cancel while it runs or while it is faded out gives it back its place and order and
// shows it.
TEST_F(Skills251Test, TheRunnerStrikesAtItsMomentsBesideItsTargetAndFadesBackToItsPlace) {
    skilltest::StagingWatch staging(field());
    Figure(caster, {{"Ready", 0.3f, {}}, {"Run", 0.5f, {}}, {"Skill", 1.0f, {}}, {"Idle", 1, {}}});
    // The fade waits for the caster's bar, as on the battle field.
    caster->hpBarPanel = engine::GameObject::Create("HpBar", caster->transform());
    caster->hpBarPanel->AddComponent<engine::UIPanel>();
    const engine::Vector3 origin = caster->transform()->localPosition();
    const int order = caster->OrderInLayer();
    auto moments = [](const auto& at, double start) {
        std::vector<double> since;
        for (double t : at)
            since.push_back(t - start);
        return since;
    };
    // The plain play's moments.
    Reset();
    hitTimes.clear();
    TableSkillInfo* plainLogic = Logic(251003, Skill(251003));
    double start = engine::Time::time();
    ASSERT_TRUE(Use(plainLogic, plainLogic->GetTarget()));
    const std::vector<double> plain = moments(hitTimes, start);
    ASSERT_EQ(plain.size(), 3u);
    engine::Destroy(plainLogic);
    RunSeconds(0.1);

    engine::ComponentRegistry::Global().Register<skilltest::Recording<family251::SP_251003>>("SP_251003");
    Reset();
    times.clear();
    TableSkillInfo* logic = Logic(251003, Skill(251003));
    const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
    ASSERT_EQ(targets.size(), 1u);
    BattleUnitCtr* target = targets[0];
    const engine::Vector3 beside = target->transform()->localPosition() + family251::SP_251003::kBeside;
    bool done = false, ran = false, besideAtStrikes = true, inFrontAtStrikes = true, backWhileFaded = false;
    float lowest = 1;
    size_t seen = 0;
    start = engine::Time::time();
    logic->StartCoroutine(Drive(logic, targets, &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            ran = ran || caster->skAni->AnimationName() == "Run";
            if (times.size() > seen) {
                seen = times.size();
                besideAtStrikes =
                    besideAtStrikes && (caster->transform()->localPosition() - beside).magnitude() < 1e-3f;
                inFrontAtStrikes = inFrontAtStrikes && caster->OrderInLayer() == target->OrderInLayer() + 2;
            }
            if (seen == 3) {
                lowest = std::min(lowest, caster->skAni->alpha());
                if (caster->skAni->alpha() < 0.2f)
                    backWhileFaded = backWhileFaded || caster->transform()->localPosition() == origin;
            }
            return done;
        },
        15));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(besideAtStrikes);
    EXPECT_TRUE(inFrontAtStrikes);
    const std::vector<double> own = moments(times, start);
    ASSERT_EQ(own.size(), plain.size());
    for (size_t i = 0; i < own.size(); ++i)
        EXPECT_NEAR(own[i], plain[i] + family251::SP_251003::kRunSeconds, 1.5 / 60)
            << "strike " << i << " waits for the run";
    EXPECT_LT(lowest, 0.05f) << "it fades out";
    EXPECT_TRUE(backWhileFaded) << "it is back at its place while unseen";
    EXPECT_NEAR(DealtTo(target->gameObject()->name()), caster->AllBuffStatApply().attack * 1.2f, 0.5f);
    RunSeconds(0.6);  // the camera's way home
    EXPECT_EQ(caster->transform()->localPosition(), origin);
    EXPECT_EQ(caster->OrderInLayer(), order);
    EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1.0f);
    EXPECT_TRUE(skillscene::CameraAtRest());
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
    engine::Destroy(logic);
    RunSeconds(0.1);

    for (double cancelAt : {0.9, plain.back() + 0.65}) {  // running; fading out
        SCOPED_TRACE(cancelAt);
        Reset();
        TableSkillInfo* cancelled = Logic(251003, Skill(251003));
        bool over = false;
        cancelled->StartCoroutine(Drive(cancelled, cancelled->GetTarget(), &over));
        RunSeconds(cancelAt);
        auto* play = dynamic_cast<SkillPlayBG*>(cancelled->skillPlayCtr.get());
        ASSERT_NE(play, nullptr);
        EXPECT_NE(caster->transform()->localPosition(), origin) << "away from its place";
        play->OnSkillCancle();
        ASSERT_TRUE(RunUntil([&] { return over; }, 5));
        RunSeconds(0.5);
        EXPECT_EQ(caster->transform()->localPosition(), origin);
        EXPECT_EQ(caster->OrderInLayer(), order);
        EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1.0f);
        engine::Destroy(cancelled);
        RunSeconds(0.1);
    }
}

// The newcomers of 251007 and 251051 each get their own copy of the play's appear effect (at 1.5 for
// 251007): hidden until they appear 0.9 s after the call, the play standing on to its own end, then
// shown on them and gone 1.5 s later; the caster shows none. A call the play is cancelled after still
// shows them, the play gone by then.
TEST_F(Skills251Test, TheNewcomersAppearWithTheirOwnAppearEffect) {
    skilltest::SkillBundleTemplates bundle;
    std::vector<BattleUnitCtr*> brought;
    int made = 0;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::BOSS_ENEMY_UNIT_REINFORCMENTS,
        BattleEventManager::BattleEventListener([&](BattleEventType, engine::Component*,
                                                    const BattleEventArgs&) {
            for (int i = 0; i < 2; ++i) {
                BattleUnitCtr* u = Unit("newcomer" + std::to_string(made++), UnitSide::NPC, {.position = 4});
                Figure(u, {{"Idle", 1, {}}});
                field()->battleUnitCtrList_Enemy[4] = nullptr;  // appended, not in a slot
                field()->battleUnitCtrList_Enemy.push_back(u);
                brought.push_back(u);
            }
        }));
    auto appearOf = [](BattleUnitCtr* u) -> engine::GameObject* {
        engine::Transform* t = u->transform()->Find("AppearEffect(Clone)");
        return t && !t->gameObject()->destroyPending() ? t->gameObject() : nullptr;
    };
    for (int id : {251007, 251051}) {
        for (bool cancel : {false, true}) {
            SCOPED_TRACE(std::to_string(id) + (cancel ? " cancelled" : ""));
            brought.clear();
            Reset();
            TableSkillInfo* logic = Logic(id, Skill(id, {190001, 0, 30, 20}));
            bool done = false;
            logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
            bool casterShowed = false;
            ASSERT_TRUE(RunUntil(
                [&] {
                    casterShowed = casterShowed || ActiveExact(caster->transform(), "AppearEffect");
                    return !brought.empty();
                },
                10));
            const double called = engine::Time::time();
            ASSERT_EQ(brought.size(), 2u);
            for (BattleUnitCtr* u : brought) {
                engine::GameObject* fx = appearOf(u);
                ASSERT_NE(fx, nullptr);
                EXPECT_FALSE(fx->activeSelf()) << "hidden until the newcomer appears";
                EXPECT_FLOAT_EQ(fx->transform()->localScale().x, id == 251007 ? 1.5f : 1.0f);
            }
            if (cancel) {
                Step(1);
                if (auto* play = dynamic_cast<SkillPlayBG*>(logic->skillPlayCtr.get()))
                    play->OnSkillCancle();
            }
            double shownAt = -1;
            bool playGoneWhenShown = false;
            ASSERT_TRUE(RunUntil(
                [&] {
                    casterShowed = casterShowed || ActiveExact(caster->transform(), "AppearEffect");
                    engine::GameObject* fx = appearOf(brought[0]);
                    if (shownAt < 0 && fx && fx->activeSelf()) {
                        shownAt = engine::Time::time() - called;
                        playGoneWhenShown = done && ObjectsNamed(caster->transform(), "PF_BS_Skill_") == 0;
                    }
                    return shownAt >= 0;
                },
                5));
            EXPECT_NEAR(shownAt, family251::ReinforcementPlay::kArrivalDelay, 1.5 / 60);
            EXPECT_EQ(playGoneWhenShown, cancel);
            for (BattleUnitCtr* u : brought) {
                engine::GameObject* fx = appearOf(u);
                ASSERT_NE(fx, nullptr);
                EXPECT_TRUE(fx->activeSelf());
                EXPECT_EQ(fx->transform()->position(), u->transform()->position()) << "on the newcomer";
            }
            RunSeconds(family251::ReinforcementPlay::kAppearHold - 0.1);
            for (BattleUnitCtr* u : brought)
                EXPECT_NE(appearOf(u), nullptr) << "still showing";
            RunSeconds(0.2);
            for (BattleUnitCtr* u : brought)
                EXPECT_EQ(appearOf(u), nullptr) << "gone at its own end";
            EXPECT_FALSE(casterShowed);
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
    }
}

// 251014's effect on each target outlives the play: once the play is gone it stands on its target,
// active, until 3 s of real time after it showed, and then it goes; a cancelled play takes its effects
// with it, so nothing is left on the field.
TEST_F(Skills251Test, TheLingeringEffectsOutliveThePlayOnTheirTargetsUntilTheirOwnEnd) {
    skilltest::SkillBundleTemplates bundle;
    engine::ComponentRegistry::Global().Register<family251::SP_251014>("SP_251014");
    auto onTarget = [](BattleUnitCtr* u) {
        return skilltest::SkillBundleTemplates::ActiveNamed(u->transform(), "TargetEffect");
    };
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "to its end");
        Reset();
        TableSkillInfo* logic = Logic(251014, Skill(251014));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        bool done = false;
        double shownAt = -1;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (shownAt < 0 && ActiveExact(caster->transform(), "TargetEffect"))
                    shownAt = engine::Time::unscaledTime();
                return shownAt >= 0;
            },
            10));
        if (cancel) {
            Step(1);
            auto* play = dynamic_cast<SkillPlayBG*>(logic->skillPlayCtr.get());
            ASSERT_NE(play, nullptr);
            play->OnSkillCancle();
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 10));
        Step(1);
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        for (BattleUnitCtr* t : targets) {
            EXPECT_EQ(onTarget(t), cancel ? 0 : 1) << t->gameObject()->name();
        }
        if (cancel) {
            engine::Destroy(logic);
            RunSeconds(0.1);
            continue;
        }
        const double left = family251::SP_251014::kLinger - (engine::Time::unscaledTime() - shownAt);
        ASSERT_GT(left, 0.2);
        RunSeconds(left - 0.1);
        for (BattleUnitCtr* t : targets)
            EXPECT_EQ(onTarget(t), 1) << t->gameObject()->name() << ": still there";
        RunSeconds(0.2);
        for (BattleUnitCtr* t : targets) {
            EXPECT_EQ(onTarget(t), 0) << t->gameObject()->name() << ": gone at its own end";
            EXPECT_EQ(ObjectsNamed(t->transform(), "TargetEffect"), 0);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 251030 shows its sky 165 over the caster as it begins and its rain a second later high over the field
// at (450, 1050) from the world's origin, both before its first strike; the lightning plays' strikes
// stand half as large again.
TEST_F(Skills251Test, TheSkyAndTheRainShowBeforeTheStrikesAndTheLightningStrikesStandLarger) {
    skilltest::SkillBundleTemplates bundle;
    Reset();
    hitTimes.clear();
    TableSkillInfo* logic = Logic(251030, Skill(251030));
    bool done = false;
    double skyAt = -1, rainAt = -1, struckAt = -1;
    engine::Vector3 sky{}, rain{};
    logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::time();
            if (engine::GameObject* g = ActiveExact(caster->transform(), "SkyEffect"); g && skyAt < 0) {
                skyAt = now;
                sky = g->transform()->localPosition();
            }
            if (engine::GameObject* g = ActiveExact(caster->transform(), "RainEffect"); g && rainAt < 0) {
                rainAt = now;
                rain = g->transform()->position();
            }
            if (struckAt < 0 && !hitTimes.empty())
                struckAt = now;
            return done;
        },
        15));
    ASSERT_GE(skyAt, 0);
    ASSERT_GE(rainAt, 0);
    EXPECT_NEAR(rainAt - skyAt, 1.0, 1.5 / 60);
    EXPECT_LT(rainAt, struckAt);
    EXPECT_EQ(sky, (engine::Vector3{0, 165, 0}));
    EXPECT_NEAR((rain - engine::Vector3{450, 1050, 0}).magnitude(), 0, 1e-3f);
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
    engine::Destroy(logic);
    RunSeconds(0.1);

    for (int id : {251011, 251013}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* lightning = Logic(id, Skill(id));
        bool over = false;
        float scale = 0;
        lightning->StartCoroutine(Drive(lightning, lightning->GetTarget(), &over));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (engine::GameObject* g = ActiveExact(caster->transform(), "HitEffect"))
                    scale = g->transform()->localScale().x;
                if (engine::GameObject* g = ActiveExact(caster->transform(), "HitEffect(Clone)"))
                    scale = g->transform()->localScale().x;
                return over;
            },
            15));
        EXPECT_FLOAT_EQ(scale, 1.5f);
        engine::Destroy(lightning);
        RunSeconds(0.1);
    }
}

// How the pooled copies are layered on their targets: over them by 3, or by 6 for 251003's strikes; the
// status copies whose first part the play draws behind its target (251015, 251047) have it at the
// target's order - 1, the others (251017) keep every part over it.
struct Layered {
    int target, first, last;  // the target's order, and the copy's first and last part's
};
std::vector<Layered>* g_layered = nullptr;
class RecordingLayers : public skilltest::Recording<TableSkillPlay> {
  protected:
    void OnStrike(BattleUnitCtr* target) override {
        const size_t index =
            static_cast<size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin());
        const size_t slot = PoolSlot(index);
        engine::GameObject* fx = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
        if (!g_layered || !fx || !fx->activeSelf())
            return;
        auto orderOf = [](engine::GameObject* g) {
            auto* p = g->GetComponent<engine::ParticleSystem>();
            if (!p)
                p = g->GetComponentInChildren<engine::ParticleSystem>(true);
            return p ? p->renderer.sortingOrder : -1000;
        };
        engine::Transform* t = fx->transform();
        const int n = t->childCount();
        g_layered->push_back({target->OrderInLayer(), orderOf(n > 0 ? t->GetChild(0)->gameObject() : fx),
                              orderOf(n > 0 ? t->GetChild(n - 1)->gameObject() : fx)});
    }
};

TEST_F(Skills251Test, ThePooledCopiesAreLayeredOnTheirTargetsAsTheirRowsSay) {
    skilltest::SkillBundleTemplates bundle;
    struct Case {
        int id;
        int first, last;  // over the target's order
    };
    const Case cases[] = {{251015, -1, 3}, {251047, -1, 3}, {251017, 3, 3}, {251003, 6, 6}};
    // Figures to layer on, each at an order of its own.
    int order = 10;
    for (BattleUnitCtr* u : Everyone())
        if (u != caster) {
            Figure(u, {{"Idle", 1, {}}});
            u->SetOrderInLayer(order += 10);
        }
    std::vector<Layered> layered;
    g_layered = &layered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::ComponentRegistry::Global().Register<RecordingLayers>("SP_" + std::to_string(c.id));
        Reset();
        layered.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_TRUE(Use(logic, targets));
        ASSERT_FALSE(layered.empty());
        for (const Layered& l : layered) {
            EXPECT_EQ(l.first, l.target + c.first);
            EXPECT_EQ(l.last, l.target + c.last);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    g_layered = nullptr;
}

}  // namespace
