// The skills 261001 to 261080 on a small field: every id used once (the targets of its rule, the range it
// offers and what a pick gives, the effects each use leaves with their value and duration, and on whom),
// then the rules that look for something on the field (critical hits, stigmas, poisons, barriers, stat
// effects, the follow-ups of 261039 and 261057), each with and without what it looks for, and the ends
// of the taunts that run out through their holder's turns.
//
// The uses run on the skills' own plays (SP_<id>), as the client and the runner register them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillFollowUp.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/core/ClassRegistry.h"
#include "skills/261/Family261_001.h"
#include "skills/261/Steps261_001.h"
#include "skills/SkillClasses.h"

namespace {

using battletest::SkillFieldFixture;
using Rule = SkillInfoBG::SkillTargetRule;
using UnitList = SkillInfoBG::UnitList;

// The value an effect fixed when it landed: a stat kind's first amount, or the kind's own value.
float ValueOf(IBuff* b) {
    if (auto* s = dynamic_cast<StatModifierBuff*>(b))
        return s->Amount(0);
    if (auto* p = dynamic_cast<B_Poison*>(b))
        return p->effectValue;
    if (auto* g = dynamic_cast<B_Stigma*>(b))
        return g->effectValue;
    if (auto* r = dynamic_cast<B_Barrier*>(b))
        return r->effectValue;
    return 0;
}

IBuff* First(BattleUnitCtr* u, std::string_view cls) {
    for (IBuff* b : u->buffList)
        if (BattleUnitCtr::BuffClassName(b) == cls)
            return b;
    return nullptr;
}

// What an effect's value is made of: a share of the holder's attack, defence or speed (signed percent),
// the share itself, a flat amount, a barrier of the holder's max hp, or nothing to check.
enum class Val { NONE, ATTACK, DEFENCE, SPEED, RATIO, FLAT, BARRIER };
enum class Who { TARGETS, CASTER };

struct Fx {
    const char* effect;
    int turns = 3;  // buff1_turn 3, buff2_turn 5
    Val val = Val::NONE;
    float pct = 0;  // buff1's buff_value1 15, buff2's 25
    Who who = Who::TARGETS;
    int count = 1;  // 0: its rule keeps it off this use
};

// The units a player-chosen skill offers: the living foes, the living allies, the allies dead or alive,
// the user alone; and whether a pick is struck alone or the rule's targets are.
enum class Offer { FOES, ALLIES, ALLIES_DEAD, SELF };
enum class Pick { ALONE, AUTO };

struct Case {
    int id;
    Rule rule;
    int count;
    Offer offer;
    Pick pick;
    std::vector<Fx> fx;
};

constexpr auto kFoe = Rule::ONE_ENEMY_UNIT, kFoes = Rule::ALL_ENEMY_UNIT, kAllies = Rule::ALL_ALLY_UNIT,
               kMe = Rule::MYSELF;
constexpr auto F = Offer::FOES, A = Offer::ALLIES, S = Offer::SELF;
constexpr auto kAlone = Pick::ALONE, kAuto = Pick::AUTO;
constexpr auto ATK = Val::ATTACK, DEF = Val::DEFENCE, SPD = Val::SPEED, RAT = Val::RATIO;

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {261001, kFoe, 0, F, kAlone, {}},
        {261003, kFoe, 0, F, kAlone, {}},
        {261004, kFoe, 0, F, kAlone, {}},
        {261005, kAllies, 0, A, kAuto, {}},
        // A living pick: the shorter invincibility, of buff2_turn.
        {261006, Rule::ONE_ALLY_UNIT_WITH_DEAD, 0, Offer::ALLIES_DEAD, kAlone, {{"B_Active_261006A", 5}}},
        {261007, kFoe, 0, F, kAlone, {}},
        {261008, kAllies, 0, A, kAuto, {{"B_Active_261008", 3, SPD, 15}}},
        {261009, kAllies, 0, A, kAuto, {{"B_Active_261009"}}},
        {261010, kFoe, 0, F, kAlone, {{"B_Active_261010", 3, ATK, -15}}},
        {261011, kFoes, 0, F, kAuto, {}},
        {261012, kFoes, 0, F, kAuto, {}},
        {261013, kFoe, 0, F, kAlone, {}},
        {261014, kMe, 0, S, kAuto, {{"B_Active_261014A", 3, ATK, 15}, {"B_Active_261014B", 5, SPD, 25}}},
        {261015, kFoes, 0, F, kAuto, {}},
        {261016, kFoe, 0, F, kAlone, {{"B_Active_261016", 3, DEF, -15}}},
        {261017, kMe, 0, S, kAuto, {{"B_Active_261017"}}},
        {261018, kFoes, 0, F, kAuto, {{"B_Active_261018"}}},
        {261019, kFoe, 0, F, kAlone, {{"B_Active_261019", 3, DEF, -15}}},
        {261020, kAllies, 0, A, kAuto, {{"B_Active_261020", 3, SPD, 15}}},
        {261021, kFoes, 0, F, kAuto, {{"B_Acitve_261021", 3, SPD, -15}}},
        {261022, kFoe, 0, F, kAlone, {}},
        {261023, kFoe, 0, F, kAlone, {{"B_Active_261023", 3, RAT, 15}}},
        {261024, kFoes, 0, F, kAuto, {}},
        {261025, kFoe, 0, F, kAlone, {{"B_Active_261025"}}},
        {261026, kAllies, 0, A, kAuto, {{"B_Active_261026", 3, Val::BARRIER, 15}}},
        {261027, kFoes, 0, F, kAuto, {}},
        {261028, kFoe, 0, F, kAlone, {{"B_Active_261028", 3, SPD, -15}}},
        {261029, kAllies, 0, A, kAuto, {{"B_Active_261029", 3, ATK, 15}}},
        {261030, kAllies, 0, A, kAuto, {{"B_Active_261030", 3, SPD, 15}}},
        {261031, kFoe, 0, F, kAlone, {{"B_Active_261031", 3, RAT, 15}}},
        // Two rolls on each target: two poisons side by side.
        {261032, kFoes, 0, F, kAuto, {{"B_Active_261032", 3, RAT, 15, Who::TARGETS, 2}}},
        {261033, kFoe, 0, F, kAlone, {}},
        {261034, kFoe, 0, F, kAlone, {{"B_Active_261034", 3, DEF, -15}}},
        {261035, kAllies, 0, A, kAuto, {{"B_Active_261035A", 3, ATK, 15}, {"B_Active_261035B", 5, DEF, 25}}},
        {261036, kFoe, 0, F, kAlone, {}},
        {261037, kFoe, 0, F, kAlone, {}},
        // The buff2 row's share, for buff1_turn like its sibling.
        {261038, kMe, 0, S, kAlone, {{"B_Active_261038A", 3, ATK, 15}, {"B_Active_261038B", 3, SPD, 25}}},
        {261039, kFoe, 0, F, kAlone, {}},
        {261040, kFoe, 0, F, kAlone, {{"B_Active_261040", 3, DEF, -15}}},
        {261042, kFoe, 0, F, kAlone, {{"B_Active_261042", 3, ATK, 15, Who::CASTER}}},
        {261043, kFoe, 0, F, kAlone, {{"B_Active_261043"}}},
        {261044, kAllies, 0, A, kAuto, {{"B_Active_261044A", 3, ATK, 15}, {"B_Active_261044B", 5, DEF, 25}}},
        {261045, kFoes, 0, F, kAuto, {{"B_Active_261045B"}, {"B_Active_261045A", 5}}},
        // No barrier on the user: buff1_turn.
        {261046, kFoe, 0, F, kAlone, {{"B_Active_261046"}}},
        {261047,
         kAllies,
         0,
         A,
         kAuto,
         {{"B_Active_261047A", 3, Val::BARRIER, 15}, {"B_Active_261047B", 5, DEF, 25}}},
        {261048, kFoes, 0, F, kAuto, {{"B_Active_261048A"}, {"B_Active_261048B", 5}}},
        {261049, kFoe, 0, F, kAlone, {{"B_Active_261049", 3, DEF, -15}}},
        {261051, kFoe, 0, F, kAlone, {{"B_Active_261051A"}, {"B_Active_261051B", 5, ATK, -25}}},
        {261052, kFoe, 0, F, kAlone, {{"B_Active_261052"}}},
        {261053,
         kFoes,
         0,
         F,
         kAuto,
         {{"B_Active_261053B", 5, SPD, -25}, {"B_Active_261053A", 3, Val::NONE, 0, Who::CASTER}}},
        {261054, kFoes, 0, F, kAuto, {}},
        {261055, kFoe, 0, F, kAlone, {{"B_Active_261055", 3, SPD, -15}}},
        {261056, Rule::ONE_ALLY_UNIT, 0, A, kAlone, {{"B_Active_261056", 3, ATK, 15}}},
        {261057, kFoes, 0, F, kAuto, {{"B_Active_261057", 3, RAT, 15}}},
        {261058, kFoe, 0, F, kAlone, {{"B_Active_261058", 3, ATK, -15}}},
        {261059,
         Rule::HP_LOWEST_ALLY,
         1,
         A,
         kAlone,
         {{"B_Active_261059A", 3, DEF, 15}, {"B_Active_261059B", 5}}},
        {261060, kAllies, 0, A, kAuto, {}},
        {261061, kFoe, 0, F, kAlone, {{"B_Active_261061"}}},
        {261062, kFoe, 0, F, kAlone, {{"B_Active_261062", 3, DEF, -15}}},
        {261063, kAllies, 0, A, kAuto, {{"B_Active_261063A", 3, ATK, 15}, {"B_Active_261063B", 5, DEF, 25}}},
        // Points, not percent.
        {261064, kFoe, 0, F, kAlone, {{"B_Active_261064", 3, Val::FLAT, -15}}},
        {261065,
         kAllies,
         0,
         A,
         kAuto,
         {{"B_Active_261065A", 3, ATK, 15}, {"B_Active_261065B", 5, Val::FLAT, 25}}},
        {261066, kFoe, 0, F, kAlone, {}},
        {261067, kFoe, 0, F, kAlone, {}},
        // No critical hit on the generic play: no stun.
        {261069,
         kFoes,
         0,
         F,
         kAuto,
         {{"B_Active_261069A", 3, ATK, -15}, {"B_Active_261069B", 5, Val::NONE, 0, Who::TARGETS, 0}}},
        {261070, kFoe, 0, F, kAlone, {{"B_Active_261070", 3, SPD, -15}}},
        {261071, Rule::ONE_ALLY_UNIT, 0, A, kAlone, {{"B_Active_261071A"}, {"B_Active_261071B", 5, DEF, 25}}},
        {261072, kFoe, 0, F, kAlone, {{"B_Active_261072A"}}},
        {261073, kFoe, 0, F, kAlone, {}},
        {261074, kFoe, 0, F, kAlone, {{"B_Active_261074A", 3, RAT, 15}, {"B_Active_261074B", 5}}},
        {261075, kFoe, 0, F, kAlone, {}},
        {261076, kFoe, 0, F, kAlone, {{"B_Active_261076"}}},
        {261078, kFoes, 0, F, kAuto, {{"B_Active_261078A", 3, SPD, -15}, {"B_Active_261078B", 5}}},
        {261079, kFoe, 0, F, kAlone, {}},
        // A target without stat effects is debuffed.
        {261080, kFoe, 0, F, kAlone, {{"B_Active_261080A"}, {"B_Active_261080B", 5}}},
    };
    return cases;
}

std::vector<std::string> NamesOf(const UnitList& units) {
    std::vector<std::string> out;
    for (BattleUnitCtr* u : units)
        out.push_back(u ? u->gameObject()->name() : "-");
    return out;
}

class Skills261_001Test : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        RegisterBuffClasses();
        RegisterSkillClasses();
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        Fight();

        // A weak hitter, so that the plays never fell a target.
        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 10});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                        {"Attack", 0.6f, {{"Attack1", 0.2f}}},
                        {"Idle", 1, {}}});
        caster->attackEventCount = 1;
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        for (int i = 0; i < 4; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC,
                                {.position = i,
                                 .hpRatio = 1.0f - 0.2f * static_cast<float>(i),
                                 .attack = 100.0f + 10.0f * static_cast<float>(i),
                                 .defence = 80.0f - 10.0f * static_cast<float>(i)}));
        for (BattleUnitCtr* u : Everyone()) {
            u->unit.speed = 100.0f + static_cast<float>(u->unit.position) * 10.0f;
            start_[u] = u->unit;
        }
    }

    // Level 1: value1 120, value2 100 (the rolls on it pass), value3 20; both rates 100; buff1_turn 3,
    // buff2_turn 5; buff1's buff_value1 15 (value2 5), buff2's 25.
    r_skill* Skill(int id, int value2 = 100, float rate1 = 100, float rate2 = 100, int value1 = 120) {
        keep_.push_back(bufftest::MakeRows(id, bufftest::kLimit,
                                           {.value1 = value1,
                                            .value2 = value2,
                                            .value3 = 20,
                                            .buff1Value1 = 15,
                                            .buff1Value2 = 5,
                                            .buff2Value1 = 25,
                                            .buff1Turn = 3}));
        r_skill_level& level = *keep_.back()->level;
        level.buff2_turn = 5;
        level.buff1_rate = rate1;
        level.buff2_rate = rate2;
        return &keep_.back()->skill;
    }
    const r_skill_level* LevelOf(const r_skill* skill) const { return skill->levels.front().get(); }
    TableSkillInfo* Logic(int id, r_skill* skill) {
        auto* logic = dynamic_cast<TableSkillInfo*>(
            caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        EXPECT_NE(logic, nullptr) << id;
        if (logic)
            logic->Init(caster, skill, skill->levels, 1, false);
        return logic;
    }
    bool Use(SkillInfoBG* logic, UnitList targets, double bound = 15) {
        bool done = false;
        logic->StartCoroutine(Drive(logic, std::move(targets), &done));
        return RunUntil([&] { return done; }, bound);
    }
    static engine::Routine Drive(SkillInfoBG* logic, UnitList targets, bool* done) {
        co_await logic->SkillPlay(std::move(targets));
        *done = true;
    }
    // Whether the logic's kept play ends the caster's attack and walks it back itself.
    static bool Finishes(const SkillInfoBG* logic) {
        const auto* hold = dynamic_cast<const SkillFollowUpHold*>(logic->skillPlayCtr.get());
        EXPECT_NE(hold, nullptr) << "a kept play a follow-up can take over";
        return !hold || hold->isSkillFinish;
    }
    // The second play of 261057.
    static engine::Routine Drive2(family261_001::A_261057Skill* logic, UnitList targets, bool* done) {
        co_await logic->SkillPlayForCombo(std::move(targets));
        *done = true;
    }
    UnitList Everyone() const {
        UnitList all = allies;
        all.insert(all.end(), foes.begin(), foes.end());
        return all;
    }
    // Every unit as it started: no effects, its hp, no hit counted, no turn points.
    void Reset() {
        for (BattleUnitCtr* u : Everyone())
            u->AllActiveBuffDelete();
        RunSeconds(0.1);
        for (BattleUnitCtr* u : Everyone()) {
            u->buffList.clear();
            u->unit = start_[u];
            u->ResetDamageProp();
            u->AddTurnPoints(-u->GetUnitTurnPoint());
        }
    }
    // A critical hit of 1 on the unit, counted as one.
    void Critical(BattleUnitCtr* u) {
        BattleUnitData stats = foes[3]->unit;
        stats.critical = 100;
        u->OnDamageForSkill(foes[3], stats, 1, false, 0, false);
        ASSERT_GT(u->GetCntHitCritical(), 0);
    }
    // Puts an effect of that class from `from` on the unit, through BuffAdd.
    IBuff* Give(BattleUnitCtr* u, const std::string& cls, r_skill* skill, BattleUnitCtr* from = nullptr) {
        BattleUnitCtr::BuffClass make = [cls](engine::GameObject* go) -> BuffBG* {
            return dynamic_cast<BuffBG*>(go->AddComponent(cls));
        };
        return u->BuffAdd(from ? from : caster, make, skill, LevelOf(skill), nullptr);
    }
    std::vector<std::string> Offered(Offer offer) const {
        switch (offer) {
            case Offer::FOES:
                return {"foe0", "foe1", "foe2", "foe3"};
            case Offer::ALLIES:
            case Offer::ALLIES_DEAD:
                return {"caster", "ally1", "ally2"};
            case Offer::SELF:
                return {"caster"};
        }
        return {};
    }

    // Whether every effect the case expects sits on each of its holders (a foe may resist: 15 % of each
    // roll).
    static bool AllLanded(const Case& c, const UnitList& targets, BattleUnitCtr* caster) {
        for (const Fx& fx : c.fx)
            for (BattleUnitCtr* h : fx.who == Who::CASTER ? UnitList{caster} : targets)
                if (fx.count > 0 && Held(h, fx.effect) != fx.count)
                    return false;
        return true;
    }

    BattleUnitCtr* caster = nullptr;
    UnitList allies, foes;
    std::vector<std::unique_ptr<bufftest::Rows>> keep_;
    std::map<BattleUnitCtr*, BattleUnitData> start_;
};

// Every id of the range once: its rule's targets, its range and pick, and the effects each use leaves.
TEST_F(Skills261_001Test, EveryIdHitsItsRulesTargetsAndLeavesItsEffectsWithTheirValueAndDuration) {
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        // The rolls on foes may be resisted; the first of these seeds on which none was shows the use.
        bool shown = false;
        for (int seed = 1; seed <= 40 && !shown; ++seed) {
            Reset();
            SeedBattleRandom(static_cast<std::uint32_t>(seed));
            TableSkillInfo* logic = Logic(c.id, Skill(c.id));
            ASSERT_NE(logic, nullptr);
            const UnitList targets = logic->GetTarget();
            if (c.rule == Rule::ONE_ALLY_UNIT || c.rule == Rule::ONE_ALLY_UNIT_WITH_DEAD) {
                ASSERT_EQ(targets.size(), 1u);
                EXPECT_EQ(targets[0]->unit.unit_side, UnitSide::PLAYER);
            } else {
                EXPECT_EQ(NamesOf(targets), NamesOf(SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count)));
            }
            ASSERT_FALSE(targets.empty());
            // The range offered, and the targets a pick of its last unit gives.
            const auto range = logic->GetSkillRange();
            ASSERT_TRUE(range.has_value());
            EXPECT_EQ(NamesOf(*range), Offered(c.offer));
            const auto picked = logic->GetTarget(range->back());
            ASSERT_TRUE(picked.has_value());
            if (c.pick == Pick::ALONE)
                EXPECT_EQ(NamesOf(*picked), NamesOf({range->back()}));
            else
                EXPECT_EQ(NamesOf(*picked), NamesOf(logic->GetTarget()));

            ASSERT_TRUE(Use(logic, targets));
            if (!AllLanded(c, targets, caster)) {
                engine::Destroy(logic);
                continue;
            }
            shown = true;
            const std::set<BattleUnitCtr*> struck(targets.begin(), targets.end());
            for (const Fx& fx : c.fx) {
                SCOPED_TRACE(fx.effect);
                const UnitList holders = fx.who == Who::CASTER ? UnitList{caster} : targets;
                for (BattleUnitCtr* h : holders) {
                    ASSERT_EQ(Held(h, fx.effect), fx.count) << h->gameObject()->name();
                    if (!fx.count)
                        continue;
                    IBuff* b = First(h, fx.effect);
                    EXPECT_FLOAT_EQ(b->GetBuffDurationTime(), static_cast<float>(fx.turns));
                    const BattleUnitData& base = h->unit;
                    float expected = 0;
                    switch (fx.val) {
                        case Val::NONE:
                            continue;
                        case Val::ATTACK:
                            expected = base.attack * fx.pct * 0.01f;
                            break;
                        case Val::DEFENCE:
                            expected = base.defence * fx.pct * 0.01f;
                            break;
                        case Val::SPEED:
                            expected = base.speed * fx.pct * 0.01f;
                            break;
                        case Val::RATIO:
                            expected = fx.pct * 0.01f;
                            break;
                        case Val::FLAT:
                            expected = fx.pct;
                            break;
                        case Val::BARRIER:
                            expected = base.max_hp * fx.pct * 0.01f;
                            break;
                    }
                    EXPECT_NEAR(ValueOf(b), expected, 0.01f);
                }
                // Nobody else holds it.
                for (BattleUnitCtr* u : Everyone())
                    if (std::find(holders.begin(), holders.end(), u) == holders.end()) {
                        EXPECT_EQ(Held(u, fx.effect), 0) << u->gameObject()->name();
                    }
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
        EXPECT_TRUE(shown) << "no seed of 40 let every effect land";
    }
    std::set<int> family;
    for (const SkillLogicRow& row : family261_001::LogicRows())
        family.insert(row.id);
    EXPECT_EQ(covered, family);
    EXPECT_EQ(family.size(), 75u);
}

// The rules that look for a critical hit, a stigma, a poison, a barrier, a stat effect or low hp, each
// with and without it (called as the play calls them at impact; on allies, who never resist a roll).
TEST_F(Skills261_001Test, RulesThatLookForSomethingActOnlyWhenItIsThere) {
    struct Case {
        const char* what;
        int id;
        bool with;
        float rate1 = 100, rate2 = 100;
        int value1 = 120;
        int value2 = 20;
    };
    const Case cases[] = {
        {"a critical hit gives every ally a fifth of a gauge once", 261036, true},
        {"no critical hit gives nobody turn points", 261036, false},
        {"a critical hit lets the stun land", 261069, true},
        {"no critical hit: the attack-down only", 261069, false},
        {"a critical hit lengthens the stigma by value3", 261022, true, 100, 100, 120, 100},
        {"no critical hit leaves the stigma", 261022, false, 100, 100, 120, 100},
        {"a critical hit pushes value2 + value3 % of a gauge", 261075, true},
        {"no critical hit pushes value2 %", 261075, false},
        {"a barrier on the user: the stun rolls on buff2_rate and lasts buff2_turn", 261046, true, 0, 100},
        {"no barrier: the stun rolls on buff1_rate", 261046, false, 0, 100},
        {"a stat effect on the target goes to every ally instead", 261080, true},
        {"no stat effect: the target is debuffed", 261080, false},
        {"at half hp or below: value1 + value2 %", 261060, true, 100, 100, 10},
        {"above half hp: value1 %", 261060, false, 100, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        r_skill* skill = Skill(c.id, c.value2, c.rate1, c.rate2, c.value1);
        TableSkillInfo* logic = Logic(c.id, skill);
        ASSERT_NE(logic, nullptr);
        BattleUnitCtr* target = allies[1];
        IBuff* stigma = nullptr;
        switch (c.id) {
            case 261022:
                stigma = Give(target, "B_Active_261074A", Skill(261074));
                ASSERT_NE(stigma, nullptr);
                [[fallthrough]];
            case 261036:
            case 261069:
            case 261075:
                if (c.with)
                    Critical(target);
                target->AddTurnPoints(200);
                break;
            case 261046:
                if (c.with)
                    Give(caster, "B_Active_261026", Skill(261026));
                break;
            case 261080:
                if (c.with)
                    Give(target, "B_Active_261063A", Skill(261063), allies[2]);
                break;
            case 261060:
                target->unit.hp_ratio = c.with ? 0.5f : 0.6f;
                target->unit.hp = target->unit.max_hp * target->unit.hp_ratio;
                break;
        }
        const float stigmaTurns = stigma ? stigma->GetBuffDurationTime() : 0;
        const float hpBefore = target->unit.hp;
        logic->ApplyImpacts({target}, nullptr, LevelOf(skill), 1);
        switch (c.id) {
            case 261036:
                for (BattleUnitCtr* u : allies)
                    EXPECT_FLOAT_EQ(u->GetUnitTurnPoint(),
                                    (u == target ? 200.0f : 0.0f) + (c.with ? 100.0f : 0.0f))
                        << u->gameObject()->name();
                break;
            case 261069:
                EXPECT_EQ(Held(target, "B_Active_261069A"), 1);
                EXPECT_EQ(Held(target, "B_Active_261069B"), c.with ? 1 : 0);
                break;
            case 261022:
                EXPECT_FLOAT_EQ(stigma->GetBuffDurationTime(), stigmaTurns + (c.with ? 20.0f : 0.0f));
                break;
            case 261075:
                EXPECT_NEAR(target->GetUnitTurnPoint(), 200.0f - 500.0f * (c.with ? 0.4f : 0.2f), 0.01f);
                break;
            case 261046: {
                ASSERT_EQ(Held(target, "B_Active_261046"), c.with ? 1 : 0);
                if (c.with) {
                    EXPECT_FLOAT_EQ(First(target, "B_Active_261046")->GetBuffDurationTime(), 5.0f);
                }
                break;
            }
            case 261080:
                EXPECT_EQ(Held(target, "B_Active_261080A"), c.with ? 0 : 1);
                EXPECT_EQ(Held(target, "B_Active_261080B"), c.with ? 0 : 1);
                EXPECT_EQ(Held(target, "B_Active_261063A"), c.with ? 1 : 0) << "the target keeps its own";
                for (BattleUnitCtr* a : {caster, allies[2]}) {
                    EXPECT_EQ(Held(a, "B_Active_261063A"), c.with ? 1 : 0) << a->gameObject()->name();
                    if (IBuff* copy = First(a, "B_Active_261063A")) {
                        EXPECT_EQ(copy->GetSkillUseUnitCtr(), allies[2]) << "the copied effect's own user";
                    }
                }
                break;
            case 261060:
                EXPECT_NEAR(target->unit.hp - hpBefore, target->unit.max_hp * (c.with ? 0.3f : 0.1f), 1.0f);
                break;
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 261057 plays once more only when a poison landed on a unit that lives and was not hit as a mismatch,
// and the user's own roll on value2 passes; its second play never arms a third.
TEST_F(Skills261_001Test, ThePoisonFollowUpIsArmedOnlyByALandedPoisonOnALivingUnit) {
    enum class Field { PLAIN, PROTECTED, MISMATCH, NO_HP };
    struct Case {
        const char* what;
        Field field;
        int value2;
        bool poisoned, armed;
    };
    const Case cases[] = {
        {"a poison on a living unit", Field::PLAIN, 100, true, true},
        {"the user's roll on value2 fails", Field::PLAIN, 0, true, false},
        // A refused poison does not count: the unit was not poisoned.
        {"the target refuses debuffs", Field::PROTECTED, 100, false, false},
        {"the poisoned unit was hit as a mismatch", Field::MISMATCH, 100, true, false},
        {"the poisoned unit has no hp left", Field::NO_HP, 100, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        BattleUnitCtr* target = allies[1];
        if (c.field == Field::PROTECTED)
            Give(target, "B_Active_261009", Skill(261009));
        if (c.field == Field::MISMATCH)
            target->SkillDamageProp.isMismatch = true;
        if (c.field == Field::NO_HP) {
            target->unit.hp_ratio = 0;
            target->unit.hp = 0;
        }
        r_skill* skill = Skill(261057, c.value2);
        auto* logic = dynamic_cast<family261_001::A_261057Skill*>(Logic(261057, skill));
        ASSERT_NE(logic, nullptr);
        // The impact comes from the kept play's callback: by then the use has made the play.
        ASSERT_NE(logic->KeptPlay(), nullptr);
        logic->ApplyImpacts({target, target}, nullptr, LevelOf(skill), 1);
        EXPECT_EQ(Held(target, "B_Active_261057"), c.poisoned ? 1 : 0) << "one poison per unit and use";
        EXPECT_EQ(static_cast<bool>(logic->OnSkillAfter), c.armed);
        EXPECT_EQ(Finishes(logic), !c.armed) << "an armed follow-up keeps the caster where the play left it";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    // Without a slot of 261057 on the user the follow-up ends the action at once.
    Reset();
    r_skill* skill = Skill(261057);
    auto* logic = dynamic_cast<family261_001::A_261057Skill*>(Logic(261057, skill));
    logic->ApplyImpacts({allies[1]}, nullptr, LevelOf(skill), 1);
    ASSERT_TRUE(logic->OnSkillAfter);
    bool done = false;
    auto after = logic->OnSkillAfter;
    after([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(logic->OnSkillAfter);
    // The second play's poisons roll on value2 and arm nothing.
    Reset();
    bool ended = false;
    logic->StartCoroutine(Drive2(logic, {allies[1], allies[2]}, &ended));
    ASSERT_TRUE(RunUntil([&] { return ended; }, 15));
    EXPECT_EQ(Held(allies[1], "B_Active_261057"), 1);
    EXPECT_FALSE(logic->OnSkillAfter);
    engine::Destroy(logic);
}

// 261039 arms its follow-up when a target still has hp and its roll on value2 passes; without a slot of
// 261037 on the user the follow-up ends the action at once.
TEST_F(Skills261_001Test, TheComboFollowUpNeedsALivingTargetAndItsRoll) {
    struct Case {
        const char* what;
        float hpRatio;
        int value2;
        bool armed;
    };
    const Case cases[] = {
        {"a living target", 0.5f, 100, true},
        {"every target without hp", 0.0f, 100, false},
        {"the roll fails", 0.5f, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        r_skill* skill = Skill(261039, c.value2);
        auto* logic = dynamic_cast<family261_001::A_261039Skill*>(Logic(261039, skill));
        ASSERT_NE(logic, nullptr);
        foes[0]->unit.hp_ratio = c.hpRatio;
        logic->comboTargets = {foes[0]};
        // The impact comes from the kept play's callback: by then the use has made the play.
        ASSERT_NE(logic->KeptPlay(), nullptr);
        logic->ApplyImpacts({foes[0]}, nullptr, LevelOf(skill), 1);
        ASSERT_EQ(static_cast<bool>(logic->OnSkillAfter), c.armed);
        EXPECT_EQ(Finishes(logic), !c.armed) << "an armed follow-up keeps the caster where the play left it";
        if (c.armed) {
            bool done = false;
            auto after = logic->OnSkillAfter;
            after([&] { done = true; });
            EXPECT_TRUE(done);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The taunts that end through their holder's turns leave its list and remove their buff object with it.
TEST_F(Skills261_001Test, TauntsRunOutAtTheirHoldersTurnEndsAndLeaveNoBuffObject) {
    for (const char* cls : {"B_Active_261051A", "B_Active_261076", "B_Active_261048A", "B_Active_261025"}) {
        SCOPED_TRACE(cls);
        Reset();
        IBuff* b = Give(foes[0], cls, Skill(261076));
        auto* taunt = dynamic_cast<B_Provocation*>(b);
        ASSERT_NE(taunt, nullptr);
        EXPECT_EQ(taunt->ProvocationBUC, caster);
        engine::Ref<engine::GameObject> object(taunt->gameObject());
        for (int turn = 1; turn <= 3; ++turn) {
            b->BuffTurnCount();
            EXPECT_EQ(Held(foes[0], cls), turn < 3 ? 1 : 0) << turn;
        }
        EXPECT_TRUE(!object || object->destroyPending());
        RunSeconds(0.1);
        EXPECT_FALSE(object);
    }
}

// 261006 brings a dead ally back with value1 % of its max hp and the invincibility of buff1_turn.
TEST_F(Skills261_001Test, ADeadPickComesBackInvincible) {
    Reset();
    BattleUnitCtr* fallen = allies[2];
    fallen->unit.is_dead = true;
    fallen->unit.hp = 0;
    fallen->unit.hp_ratio = 0;
    r_skill* skill = Skill(261006, 100, 100, 100, 50);
    TableSkillInfo* logic = Logic(261006, skill);
    ASSERT_EQ(NamesOf(*logic->GetSkillRange()), (std::vector<std::string>{"caster", "ally1", "ally2"}));
    logic->ApplyImpacts({fallen}, nullptr, LevelOf(skill), 1);
    EXPECT_FALSE(fallen->unit.is_dead);
    EXPECT_NEAR(fallen->unit.hp, fallen->unit.max_hp * 0.5f, 1.0f);
    ASSERT_EQ(Held(fallen, "B_Active_261006B"), 1);
    EXPECT_EQ(Held(fallen, "B_Active_261006A"), 0);
    EXPECT_FLOAT_EQ(First(fallen, "B_Active_261006B")->GetBuffDurationTime(), 3.0f);
    engine::Destroy(logic);
}

// The extra power read as a use starts: a share of a stat, or value2 % of the attack for each poison on
// the targets; 261024 deals value2 % more to a target with a stigma.
TEST_F(Skills261_001Test, ExtraPowerFollowsItsStatAndThePoisonsAndStigmas) {
    Reset();
    const BattleUnitData stats = caster->AllBuffStatApply();
    struct Case {
        int id;
        float extra;
    };
    const Case cases[] = {
        {261016, stats.defence * 1.1f},
        {261018, stats.defence * 1.05f},
        {261025, stats.max_hp * 0.05f},
        {261027, stats.max_hp * 0.03f},
        {261067, stats.hp * 0.05f},
        {261069, stats.max_hp * 0.08f},
        {261070, stats.defence * 0.9f},
        {261072, stats.defence * 1.3f},
        {261078, stats.defence * 0.8f},
        {261019, stats.attack + stats.attack * stats.speed * 0.001125f},
        {261003, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        r_skill* skill = Skill(c.id);
        TableSkillInfo* logic = Logic(c.id, skill);
        EXPECT_NEAR(logic->ExtraPower({foes[0]}, LevelOf(skill)), c.extra, 0.01f);
        engine::Destroy(logic);
    }
    // The kept play is started with it: value1 % of the attack plus the extra.
    r_skill* kept = Skill(261072);
    TableSkillInfo* keeper = Logic(261072, kept);
    ASSERT_TRUE(Use(keeper, {foes[0]}));
    ASSERT_NE(keeper->skillPlayCtr.get(), nullptr);
    EXPECT_NEAR(keeper->skillPlayCtr->attack, stats.attack * 1.2f + stats.defence * 1.3f, 0.01f);
    engine::Destroy(keeper);

    r_skill* skill = Skill(261033, 30);
    TableSkillInfo* logic = Logic(261033, skill);
    EXPECT_FLOAT_EQ(logic->ExtraPower({foes[0], foes[1]}, LevelOf(skill)), 0.0f);
    Mark(foes[0], BuffDefine::POISON, BuffType::DEBUFF);
    Mark(foes[0], BuffDefine::POISON, BuffType::DEBUFF);
    Mark(foes[1], BuffDefine::POISON, BuffType::DEBUFF);
    Mark(foes[2], BuffDefine::POISON, BuffType::DEBUFF);  // not a target
    EXPECT_NEAR(logic->ExtraPower({foes[0], foes[1]}, LevelOf(skill)), 0.3f * stats.attack * 3, 0.01f);
    engine::Destroy(logic);

    skill = Skill(261024, 30);
    auto* stigma = dynamic_cast<family261_001::A_261024Skill*>(Logic(261024, skill));
    ASSERT_NE(stigma, nullptr);
    Mark(foes[1], BuffDefine::STIGMA, BuffType::DEBUFF);
    const auto modifier = stigma->DamageModifier(LevelOf(skill));
    EXPECT_FLOAT_EQ(modifier(foes[1], 100), 130.0f);
    EXPECT_FLOAT_EQ(modifier(foes[3], 100), 100.0f);
    engine::Destroy(stigma);
}

// 261014 gives its user the next turn after its play; 261018 plays on the template of its user's side.
TEST_F(Skills261_001Test, TheExtraTurnFollowsThePlayAndTheStunPlayFollowsTheSide) {
    Reset();
    std::vector<BattleUnitCtr*> regained;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::UNIT_GET_TURN_REGAIN,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component*, const BattleEventArgs& args) {
                regained.push_back(BattleEventArg<BattleUnitCtr*>(args, 0, nullptr));
            }));
    TableSkillInfo* logic = Logic(261014, Skill(261014));
    for (int use = 1; use <= 2; ++use) {
        ASSERT_TRUE(Use(logic, {caster}));
        EXPECT_EQ(regained, std::vector<BattleUnitCtr*>(static_cast<size_t>(use), caster));
    }
    engine::Destroy(logic);

    for (BattleUnitCtr* user : {caster, foes[3]}) {
        SCOPED_TRACE(user->gameObject()->name());
        r_skill* skill = Skill(261018);
        auto* stun = dynamic_cast<TableSkillInfo*>(user->gameObject()->AddComponent("A_261018Skill"));
        ASSERT_NE(stun, nullptr);
        stun->Init(user, skill, skill->levels, 1, false);
        // Its kept play, as its first use makes it.
        ASSERT_NE(stun->KeptPlay(), nullptr);
        const bool mirrored = user != caster;
        EXPECT_EQ(ObjectsNamed(user->transform(), "PF_BS_Skill_261018_R"), mirrored ? 1 : 0);
        EXPECT_EQ(ObjectsNamed(user->transform(), "PF_BS_Skill_261018") - (mirrored ? 1 : 0),
                  mirrored ? 0 : 1);
        engine::Destroy(stun);
    }
}

// The turn points and heals the callbacks give, on the use's targets or on the user (called as the play
// calls them at impact, on the allies ally1 and ally2, every unit at 200 turn points; the rolls on value2
// pass). value1 10, value2 20 (100 where a roll is made on it), value3 20; a gauge is 500.
TEST_F(Skills261_001Test, TurnPointsAndHealsLandOnTheirUnits) {
    struct Case {
        int id;
        int value2;
        float points[3];  // caster, ally1, ally2
        float hp[3];      // of max hp 1000; they start at 1000, 500, 800
    };
    const Case cases[] = {
        {261012, 20, {400, 200, 200}, {1000, 500, 800}},   // 2 targets x 20 % to the user
        {261021, 20, {200, 100, 100}, {1000, 500, 800}},   // -20 % each
        {261027, 100, {200, 100, 100}, {1000, 500, 800}},  // -value3 % on the roll
        {261029, 20, {200, 250, 250}, {1000, 500, 800}},   // +value1 %
        {261037, 20, {200, 100, 100}, {1000, 500, 800}},
        {261044, 20, {200, 250, 250}, {1000, 500, 800}},
        {261052, 100, {200, 100, 100}, {1000, 500, 800}},
        {261054, 100, {200, 100, 100}, {1000, 500, 800}},  // a share of the full gauge
        {261056, 20, {200, 250, 250}, {1000, 500, 800}},
        {261067, 100, {300, 200, 200}, {1000, 500, 800}},  // once, to the user alone
        {261073, 100, {200, 100, 100}, {1000, 500, 800}},
        {261005, 20, {200, 200, 200}, {1000, 600, 900}},  // value1 % of the user's max hp
        {261007, 20, {200, 200, 200}, {1000, 700, 800}},  // the lowest ally, value2 % of its max hp
        {261009, 20, {200, 200, 200}, {1000, 600, 900}},
        {261015, 20, {200, 200, 200}, {800, 500, 800}},  // the user hurts itself by value2 %
        {261030, 20, {200, 200, 200}, {1000, 600, 900}},
        {261059, 20, {200, 200, 200}, {1000, 600, 900}},
        {261004, 20, {200, 200, 200}, {1000, 700, 800}},  // the lowest ally, 1.2 s later
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        for (BattleUnitCtr* u : allies)
            u->AddTurnPoints(200);
        r_skill* skill = Skill(c.id, c.value2, 100, 100, 10);
        TableSkillInfo* logic = Logic(c.id, skill);
        ASSERT_NE(logic, nullptr);
        logic->ApplyImpacts({allies[1], allies[2]}, nullptr, LevelOf(skill), 1);
        RunSeconds(1.5);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(allies[i]->GetUnitTurnPoint(), c.points[i], 0.01f) << allies[i]->gameObject()->name();
            EXPECT_NEAR(allies[i]->unit.hp, c.hp[i], 1.0f) << allies[i]->gameObject()->name();
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The follow-ups played to their end through the user's slots: 261057 through its own slot plays a second
// time on the enemies then alive and only then ends the action; 261039 plays the user's 261037 on its own
// targets, or by 261037's rule once they have all died.
TEST_F(Skills261_001Test, TheFollowUpsPlayThroughTheUsersSlots) {
    Reset();
    auto slotOf = [&](int id, r_skill* skill) {
        engine::GameObject* go = engine::GameObject::Create("slot" + std::to_string(id), caster->transform());
        auto* slot = go->AddComponent<ActiveSkillInfoBG>();
        slot->Init(caster, skill, skill->levels, 1, false);
        caster->SetActiveSkillIns_1(slot);
        return slot;
    };
    ActiveSkillInfoBG* poison = slotOf(261057, Skill(261057));
    ASSERT_NE(dynamic_cast<family261_001::A_261057Skill*>(poison->skillBG), nullptr);
    bool done = false;
    std::function<void()> end = [&] { done = true; };
    poison->StartCoroutine(poison->SkillActive(nullptr, std::move(end)));
    ASSERT_TRUE(RunUntil([&] { return done; }, 30));
    int poisons = 0;
    for (BattleUnitCtr* f : foes)
        poisons += Held(f, "B_Active_261057");
    EXPECT_GT(poisons, 4) << "two plays, at most one poison a unit each";
    EXPECT_FALSE(poison->skillBG->OnSkillAfter);

    for (bool fallen : {false, true}) {
        SCOPED_TRACE(fallen ? "its targets have died" : "its targets live");
        Reset();
        slotOf(261037, Skill(261037, 20));
        r_skill* skill = Skill(261039);
        auto* combo = dynamic_cast<family261_001::A_261039Skill*>(Logic(261039, skill));
        ASSERT_NE(combo, nullptr);
        for (BattleUnitCtr* f : foes)
            f->AddTurnPoints(200);
        combo->comboTargets = {foes[1]};
        combo->ApplyImpacts({foes[1]}, nullptr, LevelOf(skill), 1);
        ASSERT_TRUE(combo->OnSkillAfter);
        if (fallen)
            foes[1]->unit.is_dead = true;
        bool ended = false;
        auto after = combo->OnSkillAfter;
        after([&] { ended = true; });
        ASSERT_TRUE(RunUntil([&] { return ended; }, 15));
        // 261037 takes 20 % of a gauge from whom it strikes.
        BattleUnitCtr* struck =
            fallen ? SkillInfoBG::GetTargetUnitList(caster, Rule::ONE_ENEMY_UNIT, 0).front() : foes[1];
        for (BattleUnitCtr* f : foes)
            EXPECT_NEAR(f->GetUnitTurnPoint(), f == struck ? 100.0f : 200.0f, 0.01f)
                << f->gameObject()->name();
        engine::Destroy(combo);
    }
}

// Heals from the damage dealt: 261013 gives its user value2 % of each target's last damage; 261079 heals
// the weakest ally by value2 % of what its hit took from the first target plus 15 % of the user's max hp.
TEST_F(Skills261_001Test, HealsFollowTheDamageDealt) {
    Reset();
    caster->unit.hp = 500;
    caster->unit.hp_ratio = 0.5f;
    foes[0]->SkillDamageProp.value = 100;
    r_skill* skill = Skill(261013, 20);
    TableSkillInfo* drain = Logic(261013, skill);
    drain->ApplyImpacts({foes[0]}, nullptr, LevelOf(skill), 1);
    RunSeconds(1);
    EXPECT_NEAR(caster->unit.hp, 500 + 0.2f * 100, 1.0f);
    engine::Destroy(drain);

    Reset();
    TableSkillInfo* heal = Logic(261079, Skill(261079, 20));
    const float before = foes[0]->unit.hp;
    ASSERT_TRUE(Use(heal, {foes[0]}));
    RunSeconds(1.5);
    const float dealt = before - foes[0]->unit.hp;
    EXPECT_GT(dealt, 0.0f);
    EXPECT_NEAR(allies[1]->unit.hp, 500 + 0.2f * dealt + caster->unit.max_hp * 0.15f, 1.0f)
        << "the weakest ally";
    EXPECT_NEAR(allies[2]->unit.hp, 800, 0.01f);
    engine::Destroy(heal);
}

// The strength among like effects comes from the field each names: the level (2 here), value2 (40), a buff
// row's share (15 and 25), buff1_turn (3), or none at all (the stuns and two poisons).
TEST_F(Skills261_001Test, CompareKeysComeFromTheirOwnFields) {
    const std::pair<const char*, int> cases[] = {
        {"B_Active_261008", 2},   {"B_Active_261016", 40},  {"B_Active_261019", 15}, {"B_Active_261028", 15},
        {"B_Active_261029", 15},  {"B_Active_261031", 0},   {"B_Active_261032", 0},  {"B_Active_261034", 15},
        {"B_Active_261038A", 15}, {"B_Active_261038B", 25}, {"B_Active_261040", 15}, {"B_Active_261044A", 15},
        {"B_Active_261044B", 2},  {"B_Active_261052", 3},   {"B_Active_261018", 0},  {"B_Active_261046", 0},
        {"B_Active_261061", 0},   {"B_Active_261069B", 0},  {"B_Active_261072A", 0}, {"B_Active_261080B", 0},
        {"B_Active_261057", 2},   {"B_Active_261076", 2},
    };
    for (const auto& [cls, key] : cases) {
        SCOPED_TRACE(cls);
        Reset();
        r_skill* skill = Skill(261001, 40);
        skill->levels.front()->skill_level = 2;
        IBuff* b = Give(allies[1], cls, skill);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetCompareKey(), key);
    }
}

}  // namespace
