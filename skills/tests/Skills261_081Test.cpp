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
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BarrierSystem.h"
#include "engine/core/ClassRegistry.h"
#include "skills/261/Family261_081.h"
#include "skills/SkillClasses.h"
#include "skills/tests/SkillFamilyField.h"

namespace {

using Rule = SkillInfoBG::SkillTargetRule;
using Range = SkillInfoBG::SkillRangeKind;

std::vector<std::pair<std::string, float>>* g_hits = nullptr;

// The stand-in of a kept or one-shot play not yet built: it records each hit instead of dealing it and
// calls the each-hit and damage callbacks a play of that form would, after the hit on the first target.
class StandInPlay : public TableSkillPlay {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override {
        if (g_hits)
            g_hits->emplace_back(target->gameObject()->name(), amount);
        if (target != mainTarget)
            return;
        if (onHit)
            onHit();
        if (onDamageDealt)
            onDamageDealt(amount);
    }
};

// A mark of a chosen time kind.
class TimedMark : public battletest::TestMark {
  public:
    void SetTime(BuffTimeKind kind) { buffTime = kind; }
    // Leaves its holder's list when a clean-up deletes it, as a landed effect does.
    void Hold(BattleUnitCtr* holder) {
        battleUnitCtr = holder;
        deleteAction = [holder, this] {
            holder->buffList.erase(std::remove(holder->buffList.begin(), holder->buffList.end(), this),
                                   holder->buffList.end());
        };
        holder->buffList.push_back(this);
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
    int skillType = 250001;
};

class Skills261_081Test : public skilltest::SkillFamilyField {
  protected:
    void SetUp() override {
        SkillFamilyField::SetUp();
        RegisterBuffClasses();
        RegisterSkillClasses();
        auto& registry = engine::ComponentRegistry::Global();
        std::vector<SkillPlayRow> standIns;
        for (const SkillLogicRow& row : family261_081::LogicRows()) {
            const std::string name = TableSkillInfo::PlayClassName(row);
            if (registry.Contains(name) && !skill_plays::RowOf(name))
                continue;
            if (row.shape == SkillPlayShape::NORMAL_ATTACK) {
                registry.Register<SP_NormalAttack>(name);
                continue;
            }
            registry.Register<StandInPlay>(name);
            SkillPlayRow play;
            play.id = row.id;
            play.kind =
                row.shape == SkillPlayShape::KEPT ? SkillPlayKind::PERSISTENT : SkillPlayKind::ONE_SHOT;
            play.hits = SkillHitRule::SKILL;
            play.ready = SkillReadyKind::NONE;  // the NPC ready phase recomputes the power without its extra
            standIns.push_back(play);
        }
        standIns_ = standIns;
        // Over the rows the other families' tables hold for these ids; those rows come back at the end,
        // so a later test registers the program's tables as they are.
        replaced_.clear();
        for (const SkillPlayRow& row : standIns_)
            if (const SkillPlayRow* held = skill_plays::RowOf("SP_" + std::to_string(row.id)))
                replaced_.push_back(*held);
        ReplaceSkillPlayRows(standIns_);
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        Fight();

        caster = Unit("caster", UnitSide::PLAYER,
                      {.position = 0, .hpRatio = 0.5f, .attack = 200, .defence = 60, .maxHp = 2000});
        caster->unit.speed = 40;
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                        {"Attack", 0.6f, {{"Hit", 0.2f}}},
                        {"Idle", 1, {}}});
        allies = {caster,
                  Unit("ally1", UnitSide::PLAYER,
                       {.position = 1, .hpRatio = 0.4f, .maxHp = 10000, .turnPoint = 100}),
                  Unit("ally2", UnitSide::PLAYER,
                       {.position = 3, .hpRatio = 0.8f, .maxHp = 10000, .turnPoint = 50})};
        for (int i = 0; i < 3; ++i) {
            BattleUnitCtr* foe = Unit("foe" + std::to_string(i), UnitSide::NPC,
                                      {.position = i,
                                       .hpRatio = 1.0f - 0.2f * static_cast<float>(i),
                                       .attack = 100.0f + 10.0f * static_cast<float>(i),
                                       .defence = 80.0f - 10.0f * static_cast<float>(i),
                                       .maxHp = 1000000,
                                       .turnPoint = 200});
            foe->unit.speed = 30.0f + static_cast<float>(i);
            foes.push_back(foe);
        }
        KeepField();
        g_hits = &hits;
    }
    void TearDown() override {
        ReplaceSkillPlayRows(replaced_);
        g_hits = nullptr;
        SkillFamilyField::TearDown();
    }

    r_skill* Skill(int id, const LevelSpec& spec = {}) {
        auto skill = std::make_unique<r_skill>();
        skill->skill_id = id;
        skill->skill_type = spec.skillType;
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
    static int CountOf(const BattleUnitCtr* u, BuffType type) {
        return static_cast<int>(std::count_if(u->buffList.begin(), u->buffList.end(), [type](const IBuff* b) {
            return b && b->GetBuffType() == type;
        }));
    }
    static std::vector<BuffBG*> Effects(BattleUnitCtr* u, std::string_view cls) {
        std::vector<BuffBG*> out;
        for (IBuff* b : u->buffList)
            if (BattleUnitCtr::BuffClassName(b) == cls)
                out.push_back(dynamic_cast<BuffBG*>(b));
        return out;
    }
    // The power the use's play was started with.
    float Power(TableSkillInfo* logic) const {
        if (SkillPlayBG* play = logic->skillPlayCtr.get())
            return play->attack;
        return hits.empty() ? 0 : hits.front().second;
    }

    std::vector<std::unique_ptr<r_skill>> skills_;
    std::vector<SkillPlayRow> standIns_;
    std::vector<SkillPlayRow> replaced_;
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
Fx Down(const char* e, float duration, Stat stat, float percent) {
    return {e, Who::TARGETS, duration, kLevel, stat, -percent};
}
Fx Plain(const char* e, float duration, int key = kLevel, Who who = Who::TARGETS) {
    return {e, who, duration, key};
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {261081,
         Rule::ALL_ALLY_UNIT,
         0,
         kAuto,
         kAllyRange,
         kKept,
         0,
         {Up("B_Active_261081A", kTurn1, kAtt, kBuff1), Up("B_Active_261081B", kTurn2, kSpd, kBuff2)}},
        {261082, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, kMaxHp * 0.04f, {}},
        {261083, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Plain("B_Active_261083", kTurn1)}},
        {261084, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Plain("B_Active_261084", kTurn1, 0)}},
        {261085,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         0,
         {Plain("B_Active_261085A", kTurn1), Plain("B_Active_261085B", kTurn2)}},
        {261086, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kOne, 0, {Plain("B_Active_261086", kTurn1)}},
        {261087,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kOne,
         0,
         {Down("B_Active_261087", kTurn1, kDef, kBuff1)}},
        {261088,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         0,
         {Down("B_Active_261088", kTurn1, kAtt, kBuff1)}},
        {261089, Rule::ONE_ALLY_UNIT, 0, kAlone, kAllyRange, kOne, 0, {Plain("B_Active_261089", kTurn1)}},
        // Without stealth: the power of value1 alone, both fire rolls, never the defence-down.
        {261090,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kKept,
         0,
         {{"B_Active_261090A", Who::TARGETS, kTurn1, kLevel, Stat::NONE, 0, 2},
          {"B_Active_261090B", Who::TARGETS, 0, 0, Stat::NONE, 0, 0}}},
        {261091, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261092,
         Rule::ALL_ALLY_UNIT,
         0,
         kAuto,
         kAllyRange,
         kOne,
         0,
         {Up("B_Active_261092", kTurn1, kAtt, kBuff1)}},
        {261093, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0, {}},
        {261094, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261095, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {Plain("B_Active_261095", kTurn1)}},
        {261096,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kKept,
         0,
         {{"B_Active_261096", Who::TARGETS, kTurn1, kLevel, Stat::NONE, 0, 2}}},
        {261097, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261098, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {Plain("B_Active_261098", kTurn1)}},
        {261099, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {}},
        // 5 % of the caster's hp (1000); one strike, as the target does not bleed.
        {261100, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 50, {}},
        {261101, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, kMaxHp * 0.07f, {}},
        {261102,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kKept,
         kMaxHp * 0.05f,
         {Plain("B_Active_261102A", kTurn1), Down("B_Active_261102B", kTurn2, kAtt, kBuff2)}},
        {261103,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         kDefence * 0.9f,
         {Down("B_Active_261103A", kTurn1, kDef, kBuff1),
          Up("B_Active_261103B", kTurn2, kDef, kBuff2, Who::CASTER)}},
        {261105,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kKept,
         0,
         {Plain("B_Active_261105A", kTurn1), Up("B_Active_261105B", kTurn2, kDef, kBuff2, Who::CASTER)}},
        {261106,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         kDefence * 0.9f,
         {Down("B_Active_261106", kTurn1, kSpd, kBuff1)}},
        {261107,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kKept,
         kDefence * 1.1f,
         {Plain("B_Active_261107", kTurn1)}},
        {261108,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kKept,
         kDefence * 1.3f,
         {Plain("B_Active_261108", kTurn1, 0)}},
        {261109,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         0,
         {Down("B_Active_261109", kTurn1, kDef, kBuff1)}},
        {261110, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {}},
        {261111, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Plain("B_Active_261111", kTurn1)}},
        {261112, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261114,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kKept,
         0,
         {Plain("B_Active_261114A", kTurn1), Down("B_Active_261114B", kTurn2, kSpd, kBuff2)}},
        {261115,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         0,
         {Down("B_Active_261115", kTurn1, kAtt, kBuff1)}},
        {261116, Rule::HP_LOWEST_ALLY, 1, kAlone, kAllyRange, kOne, 0, {}},
        {261117, Rule::ALL_ALLY_UNIT, 0, kAuto, kAllyRange, kKept, 0, {Plain("B_Active_261117", kTurn1)}},
        {261118, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {}},
        {261119,
         Rule::ALL_ALLY_UNIT,
         0,
         kAuto,
         kAllyRange,
         kOne,
         0,
         {Up("B_Active_261119A", kTurn1, kAtt, kBuff1), Up("B_Active_261119B", kTurn2, kDef, kBuff2)}},
        {261120, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0, {}},
        {261121,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         0,
         {Down("B_Active_261121A", kTurn1, kDef, kBuff1), Down("B_Active_261121B", kTurn2, kSpd, kBuff2)}},
        {261122,
         Rule::ALL_ALLY_UNIT,
         0,
         kAuto,
         kAllyRange,
         kOne,
         0,
         {{"B_Active_261122", Who::TARGETS, kTurn1, kBuff1, kAtt, kBuff1}}},
        {261123, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kKept, 0, {}},
        {261124, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261125,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kOne,
         0,
         {Down("B_Active_261125", kTurn1, kDef, kBuff1)}},
        {261126, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kOne, 0, {}},
        {261128, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 200 * 40 * 0.001125f, {}},
        {261129, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, 0, {}},
        {261130,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kKept,
         0,
         {Down("B_Active_261130", kTurn1, kDef, kBuff1)}},
        {261131, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kAtk, 0, {}},
        {261132,
         Rule::ALL_ALLY_UNIT,
         0,
         kAuto,
         kAllyRange,
         kKept,
         0,
         {Up("B_Active_261132", kTurn1, kAtt, kBuff1)}},
        {261133,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kKept,
         0,
         {Down("B_Active_261133A", kTurn1, kAtt, kBuff1), Plain("B_Active_261133B", kTurn2)}},
        // The turns of the rate it rolls on.
        {261134,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         kDefence * 1.1f,
         {Plain("B_Active_261134", kTurn1, 0)}},
        {261135,
         Rule::HP_LOWEST_ALLY,
         1,
         kAlone,
         kAllyRange,
         kAtk,
         0,
         {Plain("B_Active_261135A", kTurn1), Plain("B_Active_261135B", kTurn2)}},
        {261136,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kAtk,
         0,
         {Down("B_Active_261136A", kTurn1, kAtt, kBuff1), Plain("B_Active_261136B", kTurn2),
          Up("B_Active_261136C", kTurn3, kDef, kBuff3, Who::CASTER)}},
        {261137,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         kDefence * 1.1f,
         {Down("B_Active_261137", kTurn1, kAtt, kBuff1)}},
        {261138, Rule::ALL_ENEMY_UNIT, 0, kAuto, kFoeRange, kAtk, 0, {Plain("B_Active_261138", kValue1, 0)}},
        {261139,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kAtk,
         0,
         {Plain("B_Active_261139A", kTurn1, kTurn1), Plain("B_Active_261139B", kTurn2),
          Down("B_Active_261139C", kTurn3, kDef, kBuff3)}},
        {261140,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         kMaxHp * 0.05f,
         {Down("B_Active_261140", kTurn1, kDef, kBuff1)}},
        {261141,
         Rule::ALL_UNIT,
         0,
         kAuto,
         Range::ALL_UNIT,
         kKept,
         kMaxHp * 0.05f,
         {Down("B_Active_261141A", kTurn1, kAtt, kBuff1),
          Plain("B_Active_261141B", kTurn2, kLevel, Who::ALLIES)}},
        {261142,
         Rule::ALL_ALLY_UNIT,
         0,
         kAuto,
         kAllyRange,
         kKept,
         0,
         {Plain("B_Active_261142A", kTurn1), Plain("B_Active_261142B", kTurn2)}},
        {261143,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         0,
         {Down("B_Active_261143", kTurn1, kDef, kBuff1)}},
        {261145,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kKept,
         0,
         {Up("B_Active_261145", kTurn1, kAtt, kBuff1, Who::CASTER)}},
        // Its defence-down reads buff2's value1, as its siblings do.
        {261146,
         Rule::ONE_ENEMY_UNIT,
         0,
         kAlone,
         kFoeRange,
         kAtk,
         kDefence * 0.9f,
         {Down("B_Active_261146A", kTurn1, kAtt, kBuff1), Down("B_Active_261146B", kTurn2, kDef, kBuff2)}},
        {261147, Rule::ONE_ENEMY_UNIT, 0, kAlone, kFoeRange, kKept, kDefence * 1.2f, {}},
        {261148,
         Rule::ALL_ENEMY_UNIT,
         0,
         kAuto,
         kFoeRange,
         kKept,
         kDefence * 0.9f,
         {Plain("B_Active_261148A", kTurn1), Down("B_Active_261148B", kTurn2, kSpd, kBuff2)}},
    };
    return cases;
}

float StatOf(const BattleUnitCtr* u, Stat stat) {
    switch (stat) {
        case Stat::NONE:
            return 0;
        case Stat::ATTACK:
            return u->unit.attack;
        case Stat::DEFENCE:
            return u->unit.defence;
        case Stat::SPEED:
            return u->unit.speed;
    }
    return 0;
}

// Every id of the range once: its targets, its range and pick, its power, and the effects it leaves with
// their duration, key and value. A debuff on an enemy is resisted now and then even at a rate of 100,
// so a case is played again (from the same field) until each of its effects has landed (261139 rolls
// nine times a use).
TEST_F(Skills261_081Test, EveryIdHitsItsRulesTargetsWithItsPowerAndLeavesItsEffects) {
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        const SkillLogicRow* row = skill_logic::RowOf("A_" + std::to_string(c.id) + "Skill");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->shape, c.shape);

        bool allLanded = false;
        for (int attempt = 0; attempt < 30 && !allLanded; ++attempt) {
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
                    case Who::TARGETS:
                        holders = targets;
                        break;
                    case Who::CASTER:
                        holders = {caster};
                        break;
                    case Who::FOES:
                        holders = foes;
                        break;
                    case Who::ALLIES:
                        holders = allies;
                        break;
                }
                if (fx.who == Who::TARGETS && c.id == 261141)
                    holders = foes;
                for (BattleUnitCtr* u : Everyone()) {
                    SCOPED_TRACE(std::string(fx.effect) + " on " + u->gameObject()->name());
                    const bool holds = std::find(holders.begin(), holders.end(), u) != holders.end();
                    const std::vector<BuffBG*> held = Effects(u, fx.effect);
                    if (!holds) {
                        EXPECT_TRUE(held.empty());
                        continue;
                    }
                    EXPECT_LE(static_cast<int>(held.size()), fx.count);
                    if (static_cast<int>(held.size()) < fx.count)
                        allLanded = false;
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
            // Each landed effect shows on a copy of its row's template (or on an empty object).
            for (const SkillImpactRow& impact : row->impacts)
                for (BattleUnitCtr* u : Everyone())
                    for (BuffBG* b : Effects(u, impact.effectClass)) {
                        SCOPED_TRACE(std::string(impact.effectClass) + " on " + u->gameObject()->name());
                        ASSERT_NE(b->GetBuffEffectDestory(), nullptr);
                        const std::string shown = b->GetBuffEffectDestory()->gameObject()->name();
                        if (impact.effectTemplate.empty())
                            EXPECT_EQ(shown.find("PF_"), std::string::npos) << shown;
                        else
                            EXPECT_NE(shown.find(impact.effectTemplate), std::string::npos) << shown;
                    }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
        EXPECT_TRUE(allLanded) << "an effect never landed in thirty uses";
    }
    std::set<int> family;
    for (const SkillLogicRow& row : family261_081::LogicRows())
        family.insert(row.id);
    EXPECT_EQ(covered, family);
    EXPECT_EQ(family.size(), 64u);
}

// A rate of 0 (and a value2 of 0 where value2 is the chance) lands none of a skill's rolled effects, a
// second effect that shares its roll with them included, while its effects without a roll still land.
TEST_F(Skills261_081Test, ARateOfZeroLandsNoRolledEffectAndEveryUnrolledOne) {
    for (const SkillLogicRow& row : family261_081::LogicRows()) {
        SCOPED_TRACE(row.id);
        Reset();
        TableSkillInfo* logic =
            Logic(row.id, Skill(row.id, {.value2 = 0, .rate1 = 0, .rate2 = 0, .rate3 = 0}));
        ASSERT_NE(logic, nullptr);
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        for (const SkillImpactRow& impact : row.impacts) {
            int held = 0;
            for (BattleUnitCtr* u : Everyone())
                held += Held(u, impact.effectClass);
            // 261108 rolls its stun in its own steps; 261090's defence-down needs stealth.
            const bool rolled = impact.dice != ImpactDice::NONE || row.id == 261108;
            if (rolled || row.id == 261090)
                EXPECT_EQ(held, 0) << impact.effectClass;
            else
                EXPECT_GT(held, 0) << impact.effectClass;
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The follow-up rules that look for an effect other skills give, each with and without it: the power or
// the second strike they add, the effect they add, the drain they raise.
TEST_F(Skills261_081Test, StealthAndBleedingRaiseThePowerAndTheEffectsOfTheSkillsThatLookForThem) {
    const float attack = 200;
    struct Case {
        int id;
        BuffDefine look;  // what a unit holds for the rule
        bool onCaster;
        int marks;
        float power;  // the power the (last) play was started with
    };
    const Case cases[] = {
        {261090, BuffDefine::STEALTH, true, 1, attack * (kValue1 + kValue2) * 0.01f},
        {261090, BuffDefine::STEALTH, true, 0, attack * kValue1 * 0.01f},
        // One bleeding stack or three: value2 once.
        {261094, BuffDefine::BLEEDING, false, 3, attack * (kValue1 + kValue2) * 0.01f},
        {261094, BuffDefine::BLEEDING, false, 1, attack * (kValue1 + kValue2) * 0.01f},
        {261094, BuffDefine::BLEEDING, false, 0, attack * kValue1 * 0.01f},
        // 0.2 of the buffed attack for each stack.
        {261099, BuffDefine::BLEEDING, false, 3, attack * kValue1 * 0.01f + 0.6f * attack},
        {261099, BuffDefine::BLEEDING, false, 0, attack * kValue1 * 0.01f},
        // The second strike has no hp bonus; without bleeding the first one's (5 % of 1000 hp) stays.
        {261100, BuffDefine::BLEEDING, false, 1, attack * kValue1 * 0.01f},
        {261100, BuffDefine::BLEEDING, false, 0, attack * kValue1 * 0.01f + 50},
        // Every debuff or stat-down a target holds adds value2 % of the buffed attack.
        {261123, BuffDefine::POISON, false, 2, attack * kValue1 * 0.01f + 2 * kValue2 * 0.01f * attack},
        {261123, BuffDefine::POISON, false, 0, attack * kValue1 * 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " with " + std::to_string(c.marks));
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        for (int i = 0; i < c.marks; ++i)
            Mark(c.onCaster ? caster : targets.front(), c.look,
                 c.look == BuffDefine::STEALTH ? BuffType::BUFF : BuffType::DEBUFF);
        const float before = caster->GetUnitTurnPoint();
        ASSERT_TRUE(Use(logic, targets));
        EXPECT_NEAR(Power(logic), c.power, 0.01f);
        if (c.id == 261100) {
            // value2 % of the gauge at each strike.
            EXPECT_FLOAT_EQ(caster->GetUnitTurnPoint() - before, (c.marks ? 2 : 1) * kValue2 * 0.01f * 500);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    // In stealth the defence-down lands too (on its own roll); without, never (the first table).
    Reset();
    Mark(caster, BuffDefine::STEALTH, BuffType::BUFF);
    bool landed = false;
    for (int i = 0; i < 8 && !landed; ++i) {
        TableSkillInfo* logic = Logic(261090, Skill(261090));
        ASSERT_TRUE(Use(logic, {foes[0]}));
        landed = Held(foes[0], "B_Active_261090B") == 1;
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    EXPECT_TRUE(landed);
    const std::vector<BuffBG*> down = Effects(foes[0], "B_Active_261090B");
    ASSERT_EQ(down.size(), 1u);
    EXPECT_FLOAT_EQ(down[0]->GetBuffDurationTime(), kTurn2);
    EXPECT_NEAR(dynamic_cast<StatModifierBuff*>(down[0])->Amount(0), -foes[0]->unit.defence * kBuff2 * 0.01f,
                0.01f);
}

// 261097 drains value2 % of the damage dealt, value3 % more for each bleeding target, 2.2 s after the
// strike; 261082 drains value2 % of the last hit into the weakest ally.
TEST_F(Skills261_081Test, TheDrainsHealByTheirShareOfTheDamage) {
    for (int marks : {1, 0}) {
        SCOPED_TRACE(marks);
        Reset();
        TableSkillInfo* logic = Logic(261097, Skill(261097));
        if (marks)
            Mark(foes[0], BuffDefine::BLEEDING, BuffType::DEBUFF);
        const float hp = caster->unit.hp;
        ASSERT_TRUE(Use(logic, {foes[0]}));
        const float dealt = foes[0]->SkillDamageProp.value;
        ASSERT_GT(dealt, 0);
        RunSeconds(2.5);
        const float ratio = (kValue2 + (marks ? kValue3 : 0)) * 0.01f;
        EXPECT_NEAR(caster->unit.hp - hp, std::floor(ratio * dealt), 1);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    Reset();
    TableSkillInfo* logic = Logic(261082, Skill(261082));
    const float hp = allies[1]->unit.hp;  // the lowest hp ratio of the side
    ASSERT_TRUE(Use(logic, {foes[0]}));
    const float dealt = foes[0]->SkillDamageProp.value;
    RunSeconds(2);
    EXPECT_NEAR(allies[1]->unit.hp - hp, std::floor(kValue2 * 0.01f * dealt), 1);
    EXPECT_FLOAT_EQ(allies[2]->unit.hp, allies[2]->unit.max_hp * ratios_[allies[2]]);
}

// The barrier of 261083 grows by value1 % on a holder healing over time; 261117's barrier of points is
// larger from a hp ratio of one half (read before its own heal); 261084 heals fixed points at each tick.
TEST_F(Skills261_081Test, TheBarriersAndTheHealOverTimeFollowTheirHolder) {
    constexpr int kHeal = 10;  // value1: the heal share, and the barrier's rise
    Reset();
    Mark(allies[1], BuffDefine::HEAL_OVER_TIME, BuffType::BUFF);
    TableSkillInfo* logic = Logic(261083, Skill(261083, {.value1 = kHeal}));
    const float hp = allies[2]->unit.hp;
    ASSERT_TRUE(Use(logic, logic->GetTarget()));
    auto barrier = [](BattleUnitCtr* u) {
        return dynamic_cast<B_Barrier*>(Effects(u, "B_Active_261083").front());
    };
    ASSERT_EQ(Held(allies[1], "B_Active_261083"), 1);
    EXPECT_FLOAT_EQ(barrier(allies[1])->effectValue, kBuff1 * 0.01f * (1 + kHeal * 0.01f));
    EXPECT_FLOAT_EQ(barrier(allies[2])->effectValue, kBuff1 * 0.01f);
    EXPECT_EQ(barrier(allies[2])->GetBuffTime(), BuffTimeKind::LIMIT);
    // By the caster's buffed max hp (2000), not the target's.
    EXPECT_FLOAT_EQ(allies[2]->unit.hp - hp, 2000 * kHeal / 100);
    engine::Destroy(logic);

    for (float ratio : {0.5f, 0.4f}) {
        SCOPED_TRACE(ratio);
        Reset();
        allies[2]->unit.hp_ratio = ratio;
        allies[2]->unit.hp = allies[2]->unit.max_hp * ratio;
        TableSkillInfo* l = Logic(261117, Skill(261117, {.value1 = kHeal}));
        ASSERT_TRUE(Use(l, l->GetTarget()));
        const float share = kBuff1 * 0.01f + (ratio >= 0.5f ? kHeal * 0.01f : 0);
        EXPECT_NEAR(allies[2]->GetBarrierSystem().RemainingAmount(), allies[2]->unit.max_hp * share, 1);
        engine::Destroy(l);
        RunSeconds(0.1);
    }

    Reset();
    TableSkillInfo* hot = Logic(261084, Skill(261084, {.value1 = kHeal}));
    const float before = allies[1]->unit.hp;
    ASSERT_TRUE(Use(hot, hot->GetTarget()));
    EXPECT_FLOAT_EQ(allies[1]->unit.hp - before, 2000 * kHeal / 100);
    BuffBG* tick = Effects(allies[1], "B_Active_261084").front();
    allies[1]->unit.max_hp = 40000;  // the points stay those of the landing
    const float mid = allies[1]->unit.hp;
    ASSERT_TRUE(tick->BuffEffectActive());
    EXPECT_FLOAT_EQ(allies[1]->unit.hp - mid, 10000 * kBuff1 / 100);
    allies[1]->unit.max_hp = 10000;
}

// 261108 chains the caster's 261106 only through a target whose stun roll passed and that is silenced,
// and not when every target is down; without a 261106 slot the chain ends the action at once.
TEST_F(Skills261_081Test, TheStunChainsOnlyOnASilencedTargetStillStanding) {
    struct Case {
        bool silenced;
        float rate;
        bool down;
        bool chains;
    };
    const Case cases[] = {
        {true, 100, false, true},
        {false, 100, false, false},
        {true, 0, false, false},  // the roll failed: the silence does not count
        {true, 100, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.silenced) + " " + std::to_string(c.rate) + " " +
                     std::to_string(c.down));
        bool armed = false;
        for (int attempt = 0; attempt < 8; ++attempt) {
            Reset();
            if (c.silenced)
                Mark(foes[0], BuffDefine::SILENCE, BuffType::DEBUFF);
            if (c.down)
                foes[0]->unit.hp_ratio = 0;
            TableSkillInfo* logic = Logic(261108, Skill(261108, {.rate1 = c.rate}));
            ASSERT_TRUE(Use(logic, {foes[0]}));
            armed = static_cast<bool>(logic->OnSkillAfter);
            const bool stunned = Held(foes[0], "B_Active_261108") == 1;
            if (armed) {
                bool done = false;
                logic->OnSkillAfter([&done] { done = true; });
                EXPECT_TRUE(done);  // the caster has no 261106 slot
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
            if (!c.chains || stunned)
                break;  // an enemy resists the stun now and then
        }
        EXPECT_EQ(armed, c.chains);
    }
}

// The turn-point rules: 261110 takes value3 % from a target on value2 and gives value4 % to the readiest
// other ally once; 261112 gives value2 %, value3 % more while the caster holds a timed buff; 261092 moves
// every ally; 261138 takes value1 % from every target whatever its sleep roll gave; 261148 empties a
// gauge on value2.
TEST_F(Skills261_081Test, TheTurnPointRulesMoveTheirUnitsByTheirShare) {
    struct Case {
        int id;
        int value2;
        BuffTimeKind casterBuff;  // LIMIT with a buff mark, PASSIVE for a passive one
        bool marked;
        std::map<std::string, float> moved;  // turn points gained (or lost) by name
    };
    // Shares of the 500-point gauge: value3 20 %, value4 10 %, value2 30 %.
    const Case cases[] = {
        // The target is the enemy pick order's first (the lowest hp ratio); the readiest ally other than the
        // caster gains.
        {261110, 100, BuffTimeKind::LIMIT, false, {{"foe2", -100}, {"ally1", 50}}},
        {261110, 0, BuffTimeKind::LIMIT, false, {}},
        {261112, kValue2, BuffTimeKind::LIMIT, true, {{"caster", 250}}},
        {261112, kValue2, BuffTimeKind::PASSIVE, true, {{"caster", 150}}},
        {261112, kValue2, BuffTimeKind::LIMIT, false, {{"caster", 150}}},
        {261092, kValue2, BuffTimeKind::LIMIT, false, {{"caster", 50}, {"ally1", 50}, {"ally2", 50}}},
        {261138, kValue2, BuffTimeKind::LIMIT, false, {{"foe0", -200}, {"foe1", -200}, {"foe2", -200}}},
        {261148, 100, BuffTimeKind::LIMIT, false, {{"foe0", -200}, {"foe1", -200}, {"foe2", -200}}},
        {261148, 0, BuffTimeKind::LIMIT, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " value2 " + std::to_string(c.value2));
        // A roll against an enemy is resisted now and then even at 100: the use is made again.
        std::map<std::string, float> moved;
        for (int attempt = 0; attempt < 8 && moved != c.moved; ++attempt) {
            Reset();
            if (c.marked) {
                auto* mark =
                    engine::GameObject::Create("mark", caster->transform())->AddComponent<TimedMark>();
                mark->Mark(BuffDefine::ATTACK_UP, BuffType::BUFF);
                mark->SetTime(c.casterBuff);
                caster->buffList.push_back(mark);
            }
            TableSkillInfo* logic =
                Logic(c.id, Skill(c.id, {.value1 = c.id == 261092 ? 10 : kValue1, .value2 = c.value2}));
            std::map<std::string, float> before;
            for (BattleUnitCtr* u : Everyone())
                before[u->gameObject()->name()] = u->GetUnitTurnPoint();
            ASSERT_TRUE(Use(logic, logic->GetTarget()));
            moved.clear();
            for (BattleUnitCtr* u : Everyone()) {
                const std::string name = u->gameObject()->name();
                const float change = std::round(u->GetUnitTurnPoint() - before[name]);
                if (change != 0)
                    moved[name] = change;
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
        EXPECT_EQ(moved, c.moved);
    }
}

// The mended reads: 261138's sleep rolls on buff1_rate (not on its turn count read as a percent) and
// lasts value1 turns; the other mends show in the first table (261134 lasts buff1_turn, 261146B reads
// buff2's first value).
TEST_F(Skills261_081Test, TheSleepOf261138RollsOnItsRate) {
    Reset();
    TableSkillInfo* never = Logic(261138, Skill(261138, {.rate1 = 0, .turn1 = 100}));
    ASSERT_TRUE(Use(never, never->GetTarget()));
    for (BattleUnitCtr* foe : foes)
        EXPECT_EQ(Held(foe, "B_Active_261138"), 0);
    engine::Destroy(never);
    RunSeconds(0.1);
    bool landed = false;
    for (int i = 0; i < 8 && !landed; ++i) {
        Reset();
        TableSkillInfo* logic = Logic(261138, Skill(261138, {.rate1 = 100, .turn1 = 0}));
        ASSERT_TRUE(Use(logic, {foes[0]}));
        landed = Held(foes[0], "B_Active_261138") == 1;
        if (landed) {
            EXPECT_FLOAT_EQ(Effects(foes[0], "B_Active_261138").front()->GetBuffDurationTime(), kValue1);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    EXPECT_TRUE(landed);
}

// The heals: by the target's own max hp (261116), by one amount of the caster's buffed max hp for every
// ally (261132), the escort and invincibility of 261135 with their heal (the escort is the caster), and
// the caster's heal by value2 % of the damage each target took (261147).
TEST_F(Skills261_081Test, TheHealsReadTheirOwnUnit) {
    constexpr int kHeal = 10;
    Reset();
    TableSkillInfo* own = Logic(261116, Skill(261116, {.value1 = kHeal}));
    ASSERT_EQ(Names(own->GetTarget()), "ally1");
    float before = allies[1]->unit.hp;
    ASSERT_TRUE(Use(own, own->GetTarget()));
    EXPECT_FLOAT_EQ(allies[1]->unit.hp - before, 10000 * kHeal / 100);
    EXPECT_TRUE(own->isHealSkill);
    engine::Destroy(own);

    Reset();
    TableSkillInfo* each = Logic(261132, Skill(261132, {.value1 = kHeal}));
    std::map<BattleUnitCtr*, float> hp;
    for (BattleUnitCtr* u : allies)
        hp[u] = u->unit.hp;
    ASSERT_TRUE(Use(each, each->GetTarget()));
    for (BattleUnitCtr* u : allies)
        EXPECT_FLOAT_EQ(u->unit.hp - hp[u], 2000 * kHeal / 100) << u->gameObject()->name();
    EXPECT_FALSE(each->isHealSkill);
    engine::Destroy(each);

    // Its strike harms no ally, the caster itself no more than another when it is the ally picked: each
    // gains the whole heal and holds the escort and the invincibility.
    for (BattleUnitCtr* picked : {allies[1], caster}) {
        SCOPED_TRACE(picked->gameObject()->name());
        Reset();
        TableSkillInfo* guard = Logic(261135, Skill(261135, {.value1 = kHeal}));
        before = picked->unit.hp;
        ASSERT_TRUE(Use(guard, {picked}));
        EXPECT_FLOAT_EQ(picked->unit.hp - before, 2000 * kHeal / 100);
        ASSERT_EQ(Held(picked, "B_Active_261135A"), 1);
        EXPECT_EQ(dynamic_cast<B_Escort*>(Effects(picked, "B_Active_261135A").front())->EscortBUC(), caster);
        EXPECT_EQ(Held(picked, "B_Active_261135B"), 1);
        engine::Destroy(guard);
    }

    Reset();
    TableSkillInfo* drain = Logic(261147, Skill(261147));
    foes[2]->SkillDamageProp.value = 500;  // the stand-in play records its hits instead of dealing them
    before = caster->unit.hp;
    ASSERT_TRUE(Use(drain, {foes[2]}));
    EXPECT_FLOAT_EQ(caster->unit.hp - before, 500 * kValue2 / 100);
}

// 261141 weakens every enemy and shields every ally whatever targets it is handed.
TEST_F(Skills261_081Test, TheTwoListsOf261141AreTheSidesWhateverTheTargets) {
    bool allWeakened = false;
    for (int attempt = 0; attempt < 20 && !allWeakened; ++attempt) {
        Reset();
        TableSkillInfo* logic = Logic(261141, Skill(261141));
        ASSERT_TRUE(Use(logic, {caster}));
        allWeakened = std::all_of(foes.begin(), foes.end(),
                                  [](BattleUnitCtr* u) { return Held(u, "B_Active_261141A") == 1; });
        for (BattleUnitCtr* u : allies) {
            SCOPED_TRACE(u->gameObject()->name());
            EXPECT_EQ(Held(u, "B_Active_261141A"), 0);
            ASSERT_EQ(Held(u, "B_Active_261141B"), 1);
            EXPECT_NEAR(u->GetBarrierSystem().RemainingAmount(), u->AllBuffStatApply().max_hp * kBuff2 / 100,
                        1);
        }
        for (BattleUnitCtr* u : foes)
            EXPECT_EQ(Held(u, "B_Active_261141B"), 0);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    EXPECT_TRUE(allWeakened);
}

// 261124 asks for the caster's extra turn 0.3 s after a play with a critical hit, and not without one.
TEST_F(Skills261_081Test, ACriticalHitWinsTheCasterAnotherTurn) {
    std::vector<BattleUnitCtr*> regained;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::UNIT_GET_TURN_REGAIN,
        BattleEventManager::BattleEventListener(
            caster, [&regained](BattleEventType, engine::Component*, const BattleEventArgs& args) {
                regained.push_back(args.empty() ? nullptr : std::any_cast<BattleUnitCtr*>(args.front()));
            }));
    for (float critical : {1000.0f, 0.0f}) {
        SCOPED_TRACE(critical);
        Reset();
        regained.clear();
        caster->unit.critical = critical;
        TableSkillInfo* logic = Logic(261124, Skill(261124));
        bool done = false;
        logic->StartCoroutine(Drive(logic, {foes[2]}, &done));
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        if (critical > 0) {
            ASSERT_EQ(regained.size(), 1u);
            EXPECT_EQ(regained.front(), caster);
            EXPECT_GT(foes[2]->GetCntHitCritical(), 0);
        } else {
            EXPECT_TRUE(regained.empty());
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    caster->unit.critical = 0;
}

// The clean-ups: 261081 clears only an ally's timed debuffs (a passive one stays) and still gives both
// rises; 261087 clears the first value3 of the target's timed buffs.
TEST_F(Skills261_081Test, TheCleanUpsTakeOnlyTheirTimedEffects) {
    auto mark = [](BattleUnitCtr* u, BuffType type, BuffTimeKind time) {
        auto* m = engine::GameObject::Create("mark", u->transform())->AddComponent<TimedMark>();
        m->Mark(type == BuffType::BUFF ? BuffDefine::CRITICAL_RATIO_UP : BuffDefine::POISON, type);
        m->SetTime(time);
        m->Hold(u);
        return m;
    };
    Reset();
    TimedMark* timed = mark(allies[1], BuffType::DEBUFF, BuffTimeKind::LIMIT);
    TimedMark* passive = mark(allies[1], BuffType::DEBUFF, BuffTimeKind::PASSIVE);
    TableSkillInfo* cleanse = Logic(261081, Skill(261081));
    ASSERT_TRUE(Use(cleanse, cleanse->GetTarget()));
    const auto& list = allies[1]->buffList;
    EXPECT_EQ(std::count(list.begin(), list.end(), timed), 0);
    EXPECT_EQ(std::count(list.begin(), list.end(), passive), 1);
    EXPECT_EQ(Held(allies[1], "B_Active_261081A"), 1);
    EXPECT_EQ(Held(allies[1], "B_Active_261081B"), 1);
    engine::Destroy(cleanse);
    RunSeconds(0.1);

    Reset();
    for (int i = 0; i < 3; ++i)
        mark(foes[2], BuffType::BUFF, BuffTimeKind::LIMIT);
    TableSkillInfo* strip = Logic(261087, Skill(261087, {.value3 = 2}));
    ASSERT_TRUE(Use(strip, {foes[2]}));
    EXPECT_EQ(CountOf(foes[2], BuffType::BUFF), 1);
    EXPECT_EQ(Held(foes[2], "B_Active_261087"), 1);
}

// The bleedings run out by turns whatever their skill's row says, except 261102A, which keeps the row's
// time kind (so a passive row's never counts down); 261098's explosion deals its amount and ends it,
// unless its holder is invincible.
TEST_F(Skills261_081Test, TheBleedingsTimeKindAndExplosion) {
    for (const auto& [id, effect, limit] :
         {std::tuple{261095, "B_Active_261095", true}, std::tuple{261102, "B_Active_261102A", false}}) {
        SCOPED_TRACE(id);
        bool landed = false;
        for (int attempt = 0; attempt < 20 && !landed; ++attempt) {
            Reset();
            TableSkillInfo* logic = Logic(id, Skill(id, {.skillType = 250002}));
            ASSERT_TRUE(Use(logic, {foes[2]}));
            landed = Held(foes[2], effect) > 0;
            if (landed) {
                EXPECT_EQ(Effects(foes[2], effect).front()->GetBuffTime(),
                          limit ? BuffTimeKind::LIMIT : BuffTimeKind::PASSIVE);
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
        EXPECT_TRUE(landed);
    }
    for (bool invincible : {false, true}) {
        SCOPED_TRACE(invincible);
        bool landed = false;
        for (int attempt = 0; attempt < 20 && !landed; ++attempt) {
            Reset();
            TableSkillInfo* logic = Logic(261098, Skill(261098));
            ASSERT_TRUE(Use(logic, {foes[2]}));
            landed = Held(foes[2], "B_Active_261098") == 1;
            if (!landed) {
                engine::Destroy(logic);
                RunSeconds(0.1);
            }
        }
        ASSERT_TRUE(landed);
        if (invincible)
            Mark(foes[2], BuffDefine::INVINCIBLE, BuffType::BUFF);
        auto* bleeding = dynamic_cast<B_Bleeding*>(Effects(foes[2], "B_Active_261098").front());
        const float hp = foes[2]->unit.hp;
        bleeding->BloodExplotion(caster, 300);
        RunSeconds(0.1);
        if (invincible) {
            EXPECT_FLOAT_EQ(foes[2]->unit.hp, hp);
            EXPECT_EQ(Held(foes[2], "B_Active_261098"), 1);
        } else {
            EXPECT_LT(foes[2]->unit.hp, hp);
            EXPECT_EQ(Held(foes[2], "B_Active_261098"), 0);
        }
    }
}

// Every effect row of the range is registered under its class name; the two no skill applies
// (B_Active_261100, B_Active_261129) still land with their duration and value when added.
TEST_F(Skills261_081Test, EveryEffectRowIsRegisteredAndTheUnappliedOnesLand) {
    const auto& registry = engine::ComponentRegistry::Global();
    for (const ActiveEffectRow& row : family261_081::EffectRows())
        EXPECT_TRUE(registry.Contains(std::string(row.className))) << row.className;
    EXPECT_EQ(family261_081::EffectRows().size(), 65u);
    for (const char* effect : {"B_Active_261100", "B_Active_261129"}) {
        SCOPED_TRACE(effect);
        Reset();
        r_skill* skill = Skill(261100);
        const std::string name(effect);
        BattleUnitCtr::BuffClass make = [name](engine::GameObject* go) {
            return dynamic_cast<BuffBG*>(go->AddComponent(name));
        };
        foes[0]->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr);
        const std::vector<BuffBG*> held = Effects(foes[0], effect);
        ASSERT_EQ(held.size(), 1u);
        EXPECT_FLOAT_EQ(held[0]->GetBuffDurationTime(), kTurn1);
        EXPECT_EQ(held[0]->GetCompareKey(), kLevel);
        if (auto* slow = dynamic_cast<StatModifierBuff*>(held[0])) {
            EXPECT_NEAR(slow->Amount(0), -foes[0]->unit.speed * kBuff1 / 100, 0.01f);
        }
    }
}

}  // namespace
