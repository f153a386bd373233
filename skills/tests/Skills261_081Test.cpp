// The skills 261081 to 261148 on a small field: every id used once (the targets of its rule, the range
// it offers and what a pick gives, the power its play starts with, the effects it leaves with their
// duration, compare key and value), then the rules that look for what other skills left (stealth,
// bleeding, heal over time, silence, buffs and debuffs, critical hits) with and without it, the heals,
// the turn-point changes and the mended reads.
//
// The plays of these skills (SP_<id>) land later. Until one is registered, its skill stands here on a
// stand-in: the generic table play (one hit of the whole power on each target at the clip's Skill1
// event, then its callbacks) for the kept and one-shot plays, and the framework's SP_NormalAttack for
// a unit's own normal attack. The forms give a play name without a class no play at all (the use ends
// at once, with one log line), so a skill without its stand-in would show nothing here.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/scene/BattleEventManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/core/ClassRegistry.h"
#include "skills/261/Family261_081.h"
#include "skills/SkillClasses.h"

namespace {

using battletest::SkillFieldFixture;
using Rule = SkillInfoBG::SkillTargetRule;
using Range = SkillInfoBG::SkillRangeKind;

std::vector<std::pair<std::string, float>>* g_hits = nullptr;

// The stand-in of a kept or one-shot play not yet built: it records each hit instead of dealing it and
// calls the each-hit and damage callbacks a play of that form would, after the hit on the first target.
class StandInPlay : public TableSkillPlay {
protected:
    void DealDamage(BattleUnitCtr* target, float amount) override {
        if (g_hits) g_hits->emplace_back(target->gameObject()->name(), amount);
        if (target != mainTarget) return;
        if (onHit) onHit();
        if (onDamageDealt) onDamageDealt(amount);
    }
};

// Where an effect lands: on each target, once on the caster, or on every foe or ally whatever the targets.
enum class Who { TARGETS, CASTER, FOES, ALLIES };
// The stat an effect's first amount is a percent of (the holder's own), or none to check.
enum class Stat { NONE, ATTACK, DEFENCE, SPEED };

struct Fx {
    const char* effect;
    Who who = Who::TARGETS;
    float duration = 0;
    int key = 2;  // the level row's skill_level unless the row keys on another field
    Stat stat = Stat::NONE;
    float percent = 0;  // signed: a lowering kind takes it away
    int count = 1;
};

// The level row every case uses: distinct fields, so a duration or a value names the field it came from.
constexpr int kValue1 = 120, kValue2 = 30, kValue3 = 20, kValue4 = 10;
constexpr int kTurn1 = 3, kTurn2 = 4, kTurn3 = 5, kLevel = 2;
constexpr int kBuff1 = 15, kBuff1b = 7, kBuff2 = 25, kBuff3 = 35;

struct LevelSpec {
    int value1 = kValue1, value2 = kValue2, value3 = kValue3, value4 = kValue4;
    float rate1 = 100, rate2 = 100, rate3 = 100;
    int turn1 = kTurn1;
};

class Skills261_081Test : public SkillFieldFixture {
protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        RegisterBuffClasses();
        RegisterSkillClasses();
        auto& registry = engine::ComponentRegistry::Global();
        std::vector<SkillPlayRow> standIns;
        for (const SkillLogicRow& row : family261_081::LogicRows()) {
            const std::string name = TableSkillInfo::PlayClassName(row);
            if (registry.Contains(name) && !skill_plays::RowOf(name)) continue;
            if (row.shape == SkillPlayShape::NORMAL_ATTACK) {
                registry.Register<SP_NormalAttack>(name);
                continue;
            }
            registry.Register<StandInPlay>(name);
            SkillPlayRow play;
            play.id = row.id;
            play.kind = row.shape == SkillPlayShape::KEPT ? SkillPlayKind::PERSISTENT : SkillPlayKind::ONE_SHOT;
            play.hits = SkillHitRule::SKILL;
            play.ready = SkillReadyKind::NONE;  // the NPC ready phase recomputes the power without its extra
            standIns.push_back(play);
        }
        standIns_ = standIns;
        RegisterSkillPlayRows(standIns_);
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        BattleSceneManager* scene = field();
        BattleTurnCtr* turns = scene->battleTurnCtr;
        scene->battleTurnCtr = nullptr;
        scene->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
        scene->StopAllCoroutines();
        scene->battleTurnCtr = turns;

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .hpRatio = 0.5f, .attack = 200, .defence = 60, .maxHp = 2000});
        caster->unit.speed = 40;
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                        {"Attack", 0.6f, {{"Hit", 0.2f}}},
                        {"Idle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.4f, .turnPoint = 100}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f, .turnPoint = 50})};
        for (int i = 0; i < 3; ++i) {
            BattleUnitCtr* foe = Unit("foe" + std::to_string(i), UnitSide::NPC,
                                      {.position = i, .hpRatio = 1.0f - 0.2f * static_cast<float>(i),
                                       .attack = 100.0f + 10.0f * static_cast<float>(i),
                                       .defence = 80.0f - 10.0f * static_cast<float>(i), .maxHp = 1000000,
                                       .turnPoint = 200});
            foe->unit.speed = 30.0f + static_cast<float>(i);
            foes.push_back(foe);
        }
        for (BattleUnitCtr* u : Everyone()) {
            ratios_[u] = u->unit.hp_ratio;
            points_[u] = u->GetUnitTurnPoint();
        }
        g_hits = &hits;
    }
    void TearDown() override {
        g_hits = nullptr;
        SkillFieldFixture::TearDown();
    }

    r_skill* Skill(int id, const LevelSpec& spec = {}) {
        auto skill = std::make_unique<r_skill>();
        skill->skill_id = id;
        skill->skill_type = 250001;
        auto l = std::make_shared<r_skill_level>();
        l->skill_id = id;
        l->skill_level = kLevel;
        l->value1 = spec.value1;
        l->value2 = spec.value2;
        l->value3 = spec.value3;
        l->value4 = spec.value4;
        l->buff1_rate = spec.rate1;
        l->buff2_rate = spec.rate2;
        l->buff3_rate = spec.rate3;
        l->buff1_turn = spec.turn1;
        l->buff2_turn = kTurn2;
        l->buff3_turn = kTurn3;
        l->buff1 = std::make_shared<r_buff>();
        l->buff1->buff_value1 = kBuff1;
        l->buff1->buff_value2 = kBuff1b;
        l->buff2 = std::make_shared<r_buff>();
        l->buff2->buff_value1 = kBuff2;
        l->buff2->buff_value2 = 99;  // no effect of the family reads it
        l->buff3 = std::make_shared<r_buff>();
        l->buff3->buff_value1 = kBuff3;
        skill->levels.push_back(l);
        skills_.push_back(std::move(skill));
        return skills_.back().get();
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
            u->unit.is_dead = false;
            u->SkillDamageProp = {};
            u->AddTurnPoints(points_[u] - u->GetUnitTurnPoint());
        }
    }
    static std::vector<BuffBG*> Effects(BattleUnitCtr* u, std::string_view cls) {
        std::vector<BuffBG*> out;
        for (IBuff* b : u->buffList)
            if (BattleUnitCtr::BuffClassName(b) == cls) out.push_back(dynamic_cast<BuffBG*>(b));
        return out;
    }
    // The power the use's play was started with.
    float Power(TableSkillInfo* logic) const {
        if (SkillPlayBG* play = logic->skillPlayCtr.get()) return play->attack;
        return hits.empty() ? 0 : hits.front().second;
    }

    BattleUnitCtr* caster = nullptr;
    std::vector<BattleUnitCtr*> allies, foes;
    std::vector<std::unique_ptr<r_skill>> skills_;
    std::vector<SkillPlayRow> standIns_;
    std::map<BattleUnitCtr*, float> ratios_, points_;
};

struct Case {
    int id;
    Rule rule;
    int count;
    SkillPick pick;
    Range range;
    SkillPlayShape shape;
    float extra;  // the power beyond value1 % of the buffed attack (on a field without effects)
    std::vector<Fx> fx;
};

using S = SkillPlayShape;
using P = SkillPick;
constexpr auto kKept = S::KEPT, kOne = S::TEMPLATE, kAtk = S::NORMAL_ATTACK;
constexpr auto kAlone = P::PICKED_ALONE, kAuto = P::PICKED_IGNORED;
constexpr auto kFoeRange = Range::ALL_ENEMY_UNIT, kAllyRange = Range::ALL_ALLY_UNIT;
constexpr auto kAtt = Stat::ATTACK, kDef = Stat::DEFENCE, kSpd = Stat::SPEED;
// The caster's buffed stats at the use: attack 200, defence 60, max hp 2000, hp 1000, speed 40.
constexpr float kDefence = 60, kMaxHp = 2000;

Fx Up(const char* e, float duration, Stat stat, float percent, Who who = Who::TARGETS) {
    return {e, who, duration, kLevel, stat, percent};
}
Fx Down(const char* e, float duration, Stat stat, float percent) { return {e, Who::TARGETS, duration, kLevel, stat, -percent}; }
Fx Plain(const char* e, float duration, int key = kLevel, Who who = Who::TARGETS) { return {e, who, duration, key}; }

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {261081, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0,
         {Up("B_Active_261081A", kTurn1, kAtt, kBuff1), Up("B_Active_261081B", kTurn2, kSpd, kBuff2)}},
        {261082, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, kMaxHp * 0.04f, {}},
        {261083, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Plain("B_Active_261083", kTurn1)}},
        {261084, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Plain("B_Active_261084", kTurn1, 0)}},
        {261085, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0,
         {Plain("B_Active_261085A", kTurn1), Plain("B_Active_261085B", kTurn2)}},
        {261086, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kOne, 0, {Plain("B_Active_261086", kTurn1)}},
        {261087, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kOne, 0, {Down("B_Active_261087", kTurn1, kDef, kBuff1)}},
        {261088, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {Down("B_Active_261088", kTurn1, kAtt, kBuff1)}},
        {261089, Rule::ONE_ALLY_UNIT, 0, kAlone, kAllyRange, kOne, 0, {Plain("B_Active_261089", kTurn1)}},
        // Without stealth: the power of value1 alone, both fire rolls, never the defence-down.
        {261090, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0,
         {{"B_Active_261090A", Who::TARGETS, kTurn1, kLevel, Stat::NONE, 0, 2}, {"B_Active_261090B", Who::TARGETS, 0, 0, Stat::NONE, 0, 0}}},
        {261091, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261092, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kOne, 0, {Up("B_Active_261092", kTurn1, kAtt, kBuff1)}},
        {261093, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0, {}},
        {261094, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261095, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {Plain("B_Active_261095", kTurn1)}},
        {261096, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0,
         {{"B_Active_261096", Who::TARGETS, kTurn1, kLevel, Stat::NONE, 0, 2}}},
        {261097, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261098, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {Plain("B_Active_261098", kTurn1)}},
        {261099, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {}},
        // 5 % of the caster's hp (1000); one strike, as the target does not bleed.
        {261100, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 50, {}},
        {261101, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, kMaxHp * 0.07f, {}},
        {261102, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, kMaxHp * 0.05f,
         {Plain("B_Active_261102A", kTurn1), Down("B_Active_261102B", kTurn2, kAtt, kBuff2)}},
        {261103, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, kDefence * 0.9f,
         {Down("B_Active_261103A", kTurn1, kDef, kBuff1), Up("B_Active_261103B", kTurn2, kDef, kBuff2, Who::CASTER)}},
        {261105, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0,
         {Plain("B_Active_261105A", kTurn1), Up("B_Active_261105B", kTurn2, kDef, kBuff2, Who::CASTER)}},
        {261106, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, kDefence * 0.9f,
         {Down("B_Active_261106", kTurn1, kSpd, kBuff1)}},
        {261107, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, kDefence * 1.1f, {Plain("B_Active_261107", kTurn1)}},
        {261108, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, kDefence * 1.3f, {Plain("B_Active_261108", kTurn1, 0)}},
        {261109, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {Down("B_Active_261109", kTurn1, kDef, kBuff1)}},
        {261110, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {}},
        {261111, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Plain("B_Active_261111", kTurn1)}},
        {261112, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261114, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0,
         {Plain("B_Active_261114A", kTurn1), Down("B_Active_261114B", kTurn2, kSpd, kBuff2)}},
        {261115, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {Down("B_Active_261115", kTurn1, kAtt, kBuff1)}},
        {261116, Rule::HP_LOWEST_ALLY, 1, kAlone, kAllyRange, kOne, 0, {}},
        {261117, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Plain("B_Active_261117", kTurn1)}},
        {261118, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {}},
        {261119, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kOne, 0,
         {Up("B_Active_261119A", kTurn1, kAtt, kBuff1), Up("B_Active_261119B", kTurn2, kDef, kBuff2)}},
        {261120, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0, {}},
        {261121, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0,
         {Down("B_Active_261121A", kTurn1, kDef, kBuff1), Down("B_Active_261121B", kTurn2, kSpd, kBuff2)}},
        {261122, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kOne, 0,
         {{"B_Active_261122", Who::TARGETS, kTurn1, kBuff1, kAtt, kBuff1}}},
        {261123, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0, {}},
        {261124, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261125, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kOne, 0, {Down("B_Active_261125", kTurn1, kDef, kBuff1)}},
        {261126, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kOne, 0, {}},
        {261128, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 200 * 40 * 0.001125f, {}},
        {261129, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {}},
        {261130, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0, {Down("B_Active_261130", kTurn1, kDef, kBuff1)}},
        {261131, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261132, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Up("B_Active_261132", kTurn1, kAtt, kBuff1)}},
        {261133, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0,
         {Down("B_Active_261133A", kTurn1, kAtt, kBuff1), Plain("B_Active_261133B", kTurn2)}},
        // The turns of the rate it rolls on.
        {261134, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, kDefence * 1.1f, {Plain("B_Active_261134", kTurn1, 0)}},
        {261135, Rule::HP_LOWEST_ALLY, 1, kAlone, kAllyRange, kAtk, 0,
         {Plain("B_Active_261135A", kTurn1), Plain("B_Active_261135B", kTurn2)}},
        {261136, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kAtk, 0,
         {Down("B_Active_261136A", kTurn1, kAtt, kBuff1), Plain("B_Active_261136B", kTurn2),
          Up("B_Active_261136C", kTurn3, kDef, kBuff3, Who::CASTER)}},
        {261137, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, kDefence * 1.1f, {Down("B_Active_261137", kTurn1, kAtt, kBuff1)}},
        {261138, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kAtk, 0, {Plain("B_Active_261138", kValue1, 0)}},
        {261139, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kAtk, 0,
         {Plain("B_Active_261139A", kTurn1, kTurn1), Plain("B_Active_261139B", kTurn2),
          Down("B_Active_261139C", kTurn3, kDef, kBuff3)}},
        {261140, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, kMaxHp * 0.05f, {Down("B_Active_261140", kTurn1, kDef, kBuff1)}},
        {261141, Rule::ALL_UNIT, 0, kAuto, Range::ALL_UNIT, kKept, kMaxHp * 0.05f,
         {Down("B_Active_261141A", kTurn1, kAtt, kBuff1), Plain("B_Active_261141B", kTurn2, kLevel, Who::ALLIES)}},
        {261142, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0,
         {Plain("B_Active_261142A", kTurn1), Plain("B_Active_261142B", kTurn2)}},
        {261143, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {Down("B_Active_261143", kTurn1, kDef, kBuff1)}},
        {261145, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {Up("B_Active_261145", kTurn1, kAtt, kBuff1, Who::CASTER)}},
        // Its defence-down reads buff2's value1, as its siblings do.
        {261146, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, kDefence * 0.9f,
         {Down("B_Active_261146A", kTurn1, kAtt, kBuff1), Down("B_Active_261146B", kTurn2, kDef, kBuff2)}},
        {261147, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, kDefence * 1.2f, {}},
        {261148, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, kDefence * 0.9f,
         {Plain("B_Active_261148A", kTurn1), Down("B_Active_261148B", kTurn2, kSpd, kBuff2)}},
    };
    return cases;
}

float StatOf(const BattleUnitCtr* u, Stat stat) {
    switch (stat) {
        case Stat::NONE: return 0;
        case Stat::ATTACK: return u->unit.attack;
        case Stat::DEFENCE: return u->unit.defence;
        case Stat::SPEED: return u->unit.speed;
    }
    return 0;
}

// Every id of the range once: its targets, its range and pick, its power, and the effects it leaves with
// their duration, key and value. A debuff on an enemy is resisted now and then even at a rate of 100,
// so a case is played again (from the same field) until each of its effects has landed.
TEST_F(Skills261_081Test, EveryIdHitsItsRulesTargetsWithItsPowerAndLeavesItsEffects) {
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        const SkillLogicRow* row = skill_logic::RowOf("A_" + std::to_string(c.id) + "Skill");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->shape, c.shape);

        bool allLanded = false;
        for (int attempt = 0; attempt < 8 && !allLanded; ++attempt) {
            Reset();
            TableSkillInfo* logic = Logic(c.id, Skill(c.id));
            ASSERT_NE(logic, nullptr);
            const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
            const auto expectedTargets = SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count);
            if (c.rule == Rule::ONE_ALLY_UNIT)
                EXPECT_EQ(targets.size(), 1u);
            else
                EXPECT_EQ(Names(targets), Names(expectedTargets));
            // The range offered, and what a pick of its last unit gives.
            const auto range = logic->GetSkillRange();
            ASSERT_TRUE(range.has_value());
            EXPECT_EQ(Names(*range), Names(SkillInfoBG::GetTargetRangeList(caster, c.range)));
            const auto picked = logic->GetTarget(range->back());
            ASSERT_TRUE(picked.has_value());
            if (c.pick == kAlone)
                EXPECT_EQ(Names(*picked), range->back()->gameObject()->name());
            else
                EXPECT_EQ(Names(*picked), Names(expectedTargets));

            const float attack = caster->AllBuffStatApply().attack;
            ASSERT_TRUE(Use(logic, targets));
            EXPECT_NEAR(Power(logic), attack * kValue1 * 0.01f + c.extra, 0.01f);

            allLanded = true;
            for (const Fx& fx : c.fx) {
                std::vector<BattleUnitCtr*> holders;
                switch (fx.who) {
                    case Who::TARGETS: holders = targets; break;
                    case Who::CASTER: holders = {caster}; break;
                    case Who::FOES: holders = foes; break;
                    case Who::ALLIES: holders = allies; break;
                }
                if (fx.who == Who::TARGETS && c.id == 261141) holders = foes;
                for (BattleUnitCtr* u : Everyone()) {
                    SCOPED_TRACE(std::string(fx.effect) + " on " + u->gameObject()->name());
                    const bool holds = std::find(holders.begin(), holders.end(), u) != holders.end();
                    const std::vector<BuffBG*> held = Effects(u, fx.effect);
                    if (!holds) {
                        EXPECT_TRUE(held.empty());
                        continue;
                    }
                    EXPECT_LE(static_cast<int>(held.size()), fx.count);
                    if (static_cast<int>(held.size()) < fx.count) allLanded = false;
                    for (BuffBG* b : held) {
                        EXPECT_FLOAT_EQ(b->GetBuffDurationTime(), fx.duration);
                        EXPECT_EQ(b->GetCompareKey(), fx.key);
                        if (fx.stat != Stat::NONE) {
                            auto* stat = dynamic_cast<StatModifierBuff*>(b);
                            ASSERT_NE(stat, nullptr);
                            EXPECT_NEAR(stat->Amount(0), StatOf(u, fx.stat) * fx.percent * 0.01f, 0.01f);
                        }
                    }
                }
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
        EXPECT_TRUE(allLanded) << "an effect never landed in eight uses";
    }
    std::set<int> family;
    for (const SkillLogicRow& row : family261_081::LogicRows()) family.insert(row.id);
    EXPECT_EQ(covered, family);
    EXPECT_EQ(family.size(), 64u);
}

}  // namespace
