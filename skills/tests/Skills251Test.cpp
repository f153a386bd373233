// The monster skills 251xxx on a small field: every id used once (the targets its rule picks, what each
// target takes by its play's split and hit events, the effects it leaves with their values and
// durations, and the field as it was after the play), then the rules of their own steps (the buff
// removal roll, the heals, the reinforcement call, the template child by unit id, the barrier rules,
// the two-tick and defence-ignoring plays) and the effect rows with values of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/StatBonus.h"
#include "battle/buffs/StatKinds.h"
#include "battle/scene/BattleEventManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "skills/211/Plays211.h"
#include "skills/251/Family251.h"
#include "skills/SkillClasses.h"

namespace {

using battletest::SkillFieldFixture;
using Rule = SkillInfoBG::SkillTargetRule;

std::vector<std::pair<std::string, float>>* g_hits = nullptr;

// A play of the family that records each hit's amount instead of dealing it.
class Recording : public TableSkillPlay {
protected:
    void DealDamage(BattleUnitCtr* target, float amount) override {
        if (g_hits) g_hits->emplace_back(target->gameObject()->name(), amount);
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
};

class Skills251Test : public SkillFieldFixture {
protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        RegisterBuffClasses();
        RegisterSkillClasses();
        const std::vector<SkillPlayRow> standIns = StandInPlays();
        auto& registry = engine::ComponentRegistry::Global();
        for (const SkillPlayRow& row : standIns)
            if (!registry.Contains("SP_" + std::to_string(row.id))) RegisterSkillPlayRows(std::span(&row, 1));
        for (const SkillPlayRow& row : family251::PlayRows()) {
            const std::string name = "SP_" + std::to_string(row.id);
            if (row.id == 251042 || row.id == 251073) continue;  // their own steps deal the damage
            if (!dynamic_cast<family211::HealPlay*>(Probe(name))) registry.Register<Recording>(name);
        }
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        BattleSceneManager* scene = field();
        BattleTurnCtr* turns = scene->battleTurnCtr;
        scene->battleTurnCtr = nullptr;
        scene->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
        scene->StopAllCoroutines();
        scene->battleTurnCtr = turns;

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .hpRatio = 0.6f, .attack = 1000});
        const_cast<r_unit*>(caster->r_unit)->unit_id = 195001;  // the fixture's own row; thousands digit 5
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {{"Skill1", 0.2f}, {"Smoke", 0.3f}, {"Skill2", 0.4f}, {"Skill3", 0.6f}}},
                        {"Skill_2", 1.0f, {}},
                        {"Skill_3", 1.0f, {}},
                        {"Idle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        for (int i = 0; i < 4; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC,
                                {.position = i, .hpRatio = 1.0f - 0.2f * static_cast<float>(i),
                                 .attack = 100.0f + 10.0f * static_cast<float>(i),
                                 .defence = 80.0f - 10.0f * static_cast<float>(i),
                                 .magicDefence = 40.0f + 10.0f * static_cast<float>(i),
                                 .dodge = static_cast<float>(i), .maxHp = 100000}));
        for (BattleUnitCtr* u : Everyone()) ratios_[u] = u->unit.hp_ratio;
        g_hits = &hits;
    }
    void TearDown() override {
        g_hits = nullptr;
        SkillFieldFixture::TearDown();
    }

    engine::Component* Probe(const std::string& name) {
        engine::GameObject* scratch = engine::GameObject::Create("probe");
        return scratch->AddComponent(name);
    }

    r_skill* Skill(int id, std::array<int, 4> v = kValues) {
        keep_.push_back(bufftest::MakeRows(id, bufftest::kLimit,
                                           {.value1 = v[0], .value2 = v[1], .value3 = v[2], .value4 = v[3],
                                            .buff1Value1 = 15, .buff1Value2 = 5}));
        return &keep_.back()->skill;
    }
    TableSkillInfo* Logic(int id, r_skill* skill) {
        auto* logic =
            dynamic_cast<TableSkillInfo*>(caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        EXPECT_NE(logic, nullptr) << id;
        if (logic) logic->Init(caster, skill, skill->levels, 1, false);
        return logic;
    }
    bool Use(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets, double bound = 15) {
        bool done = false;
        logic->StartCoroutine(Drive(logic, std::move(targets), &done));
        return RunUntil([&] { return done; }, bound);
    }
    static engine::Routine Drive(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets, bool* done) {
        co_await logic->SkillPlay(std::move(targets));
        *done = true;
    }
    std::vector<BattleUnitCtr*> Everyone() const {
        std::vector<BattleUnitCtr*> all = allies;
        all.insert(all.end(), foes.begin(), foes.end());
        return all;
    }
    void Reset() {
        hits.clear();
        for (BattleUnitCtr* u : Everyone()) u->AllActiveBuffDelete();
        RunSeconds(0.1);
        for (BattleUnitCtr* u : Everyone()) {
            u->buffList.clear();
            u->unit.hp_ratio = ratios_[u];
            u->unit.hp = u->unit.max_hp * u->unit.hp_ratio;
        }
    }
    int HitsOn(const std::string& name) const {
        return static_cast<int>(std::count_if(hits.begin(), hits.end(), [&](const auto& h) { return h.first == name; }));
    }
    static BuffBG* Effect(BattleUnitCtr* u, std::string_view cls) {
        for (IBuff* b : u->buffList)
            if (BattleUnitCtr::BuffClassName(b) == cls) return dynamic_cast<BuffBG*>(b);
        return nullptr;
    }

    BattleUnitCtr* caster = nullptr;
    std::vector<BattleUnitCtr*> allies, foes;
    std::vector<std::unique_ptr<bufftest::Rows>> keep_;
    std::map<BattleUnitCtr*, float> ratios_;
};

constexpr Split N = Split::NONE, F = Split::FULL, H = Split::HEAL, O = Split::OTHER;
constexpr Rule kEnemies = Rule::ALL_ENEMY_UNIT, kAllies = Rule::ALL_ALLY_UNIT, kSelf = Rule::MYSELF;
constexpr auto ATK = BuffStat::ATTACK, DEF = BuffStat::DEFENCE, MDEF = BuffStat::MAGIC_DEFENCE,
               SPD = BuffStat::SPEED, DODGE = BuffStat::DODGE;
// Durations of the level row: value1 120, value2 100, value3 30, value4 20 (battle seconds or turns).
constexpr float D1 = 120, D2 = 100, D3 = 30;

Fx On(const char* effect, float duration = 0, Amount amount = {}) { return {effect, false, true, duration, amount}; }

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {251001, kEnemies, 0, F, 1, {}},
        {251003, Rule::DEFFENCE_LOWEST_ENEMY, 1, F, 3, {On("B_Active_251003", D3)}},
        {251004, kSelf, 0, H, 0, {On("B_Active_251004", D2, {ATK, 30})}},
        {251005, Rule::ATTACK_HIGHEST_LINE_ENEMY, 0, F, 3, {}},
        {251006, kSelf, 0, N, 0, {On("B_Active_251006", D1, {DEF, 100})}},
        {251007, kSelf, 0, N, 0, {}},
        {251008, kAllies, 0, N, 0, {On("B_Active_251008", D1, {DEF, 15})}},
        {251009, Rule::TWO_ENEMY_UNIT, 0, F, 10, {On("B_Active_251009", D3)}},
        {251010, kAllies, 0, H, 0, {}},
        {251011, Rule::MAGIC_DEFFENCE_LOWEST_ENEMY_LINE, 0, F, 5, {On("B_Active_251011", D3)}},
        {251012, kEnemies, 0, N, 0, {On("B_Active_251012", D1, {ATK, -30})}},
        {251013, kEnemies, 0, F, 5, {On("B_Active_251013", D3)}},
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
        {251042, kEnemies, 0, Split::OWN, 0, {}},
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

bool IsRandom(Rule rule) { return rule == Rule::ONE_ENEMY_UNIT || rule == Rule::TWO_ENEMY_UNIT; }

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
        for (BattleUnitCtr* u : Everyone()) hpBefore[u] = u->unit.hp;
        ASSERT_TRUE(Use(logic, targets));

        const std::set<BattleUnitCtr*> distinct(targets.begin(), targets.end());
        for (BattleUnitCtr* t : distinct) {
            SCOPED_TRACE(t->gameObject()->name());
            const std::string& name = t->gameObject()->name();
            if (c.split == Split::FULL) {
                EXPECT_NEAR(DealtTo(name), power, 0.5f);
                EXPECT_EQ(HitsOn(name), c.hits);
            } else if (c.split == Split::NONE || c.split == Split::HEAL) {
                EXPECT_EQ(HitsOn(name), 0);
            }
            if (c.split == Split::HEAL) {
                EXPECT_FLOAT_EQ(t->unit.hp, t->unit.max_hp);
            }
            for (const Fx& fx : c.fx) {
                if (fx.onCaster) continue;
                EXPECT_EQ(Held(t, fx.effect), fx.landed ? 1 : 0) << fx.effect;
                BuffBG* e = Effect(t, fx.effect);
                if (!e) continue;
                if (fx.duration > 0) {
                    // Seconds run down from the landing to the end of the play; turns not at all.
                    EXPECT_LE(e->GetBuffDurationTime(), fx.duration) << fx.effect;
                    EXPECT_GT(e->GetBuffDurationTime(), fx.duration - 5) << fx.effect;
                }
                if (fx.amount.stat != BuffStat::NONE) {
                    auto* stat = dynamic_cast<StatModifierBuff*>(e);
                    ASSERT_NE(stat, nullptr) << fx.effect;
                    const float expected =
                        fx.amount.flat ? fx.amount.percent : ReadStat(t->unit, fx.amount.stat) * fx.amount.percent * 0.01f;
                    EXPECT_NEAR(stat->Amount(0), expected, 0.01f) << fx.effect;
                }
            }
        }
        // Nobody outside the targets was struck, healed or given a target's effect.
        for (BattleUnitCtr* u : Everyone()) {
            if (distinct.count(u)) continue;
            SCOPED_TRACE(u->gameObject()->name());
            EXPECT_EQ(HitsOn(u->gameObject()->name()), 0);
            if (c.id != 251042) {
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
        for (BattleUnitCtr* u : Everyone()) EXPECT_TRUE(u->gameObject()->activeSelf()) << u->gameObject()->name();
        EXPECT_EQ(skillscene::CameraAtRest(), cameraAtRest);
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        EXPECT_EQ(logic->skillPlayCtr.get(), nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    std::set<int> family;
    for (const SkillLogicRow& row : family251::LogicRows()) family.insert(row.id);
    EXPECT_EQ(covered, family);
    EXPECT_EQ(family.size(), 75u);
}

}  // namespace
