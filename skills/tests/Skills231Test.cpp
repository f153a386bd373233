// The monster skills 231xxx on a small field: every id used once (the targets its rule picks, what each
// target takes by its play's split, the effects it leaves with their value and duration, and the field as
// it was after the play), then the rules of their own steps: the variants of the branch plays and the miss
// of a caster without a branch child, the side split of 231013, the callback order of the guard taunts,
// heals before effects, the oldest classes and the effect rows with steps of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"
#include "skills/231/Family231.h"
#include "skills/231/Plays231.h"
#include "skills/SkillClasses.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using Rule = SkillInfoBG::SkillTargetRule;

using skilltest::Recording;

// NOBODY: the row's chance refuses it on everyone.
enum class Scope { TARGETS, ENEMY_TARGETS, CASTER, NOBODY };
enum class Stat { NONE, ATK, DEF, MDEF };

// What a use leaves: the class, on whom, its duration (-1: not checked) and up to two stat amounts as a
// percent of the holder's own stat.
struct Fx {
    const char* effect;
    Scope scope = Scope::TARGETS;
    float duration = -1;
    Stat s0 = Stat::NONE;
    float p0 = 0;
    Stat s1 = Stat::NONE;
    float p1 = 0;
};

// How a target's damage follows from the power: none, the power on each target, the power on the main
// target alone.
enum class Split { NONE, FULL, MAIN };

struct Case {
    int id;
    Rule rule;
    int count;
    Split split;
    std::vector<Fx> fx;
    bool heals = false;        // each target is healed to full
    bool healsCaster = false;  // the caster is healed to full
};

float StatOf(const BattleUnitCtr* u, Stat s) {
    switch (s) {
        case Stat::ATK:
            return u->unit.attack;
        case Stat::DEF:
            return u->unit.defence;
        case Stat::MDEF:
            return u->unit.magic_defence;
        case Stat::NONE:
            break;
    }
    return 0;
}

class Skills231Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        value3Default = 20;
        auto& registry = engine::ComponentRegistry::Global();
        for (const SkillPlayRow& row : family231::PlayRows())
            if (row.deals)
                registry.Register<Recording<TableSkillPlay>>("SP_" + std::to_string(row.id));
        registry.Register<Recording<family231::ShownPlay>>("SP_231002");
        registry.Register<Recording<family231::BranchPlay>>("SP_231005");
        registry.Register<Recording<family231::BranchPlay>>("SP_231008");
        registry.Register<Recording<family231::SP_231004_old>>("SP_231004_old");

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .hpRatio = 0.9f, .attack = 1000});
        SetBranch(caster, 11);
        Figure(caster, {{"Ready", 0.3f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        for (int i = 0; i < 4; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC,
                                {.position = i,
                                 .hpRatio = 1.0f - 0.2f * static_cast<float>(i),
                                 .attack = 100.0f + 10.0f * static_cast<float>(i),
                                 .defence = 80.0f - 10.0f * static_cast<float>(i),
                                 .magicDefence = 40.0f + 10.0f * static_cast<float>(i),
                                 .maxHp = 1000.0f + 100.0f * static_cast<float>(i)}));
        RememberRatios();
    }

    void SetBranch(BattleUnitCtr* u, int branch) {
        auto master = std::make_unique<r_unit>(*u->r_unit);
        master->branch = branch;
        u->r_unit = master.get();
        ownMasters_.push_back(std::move(master));
    }

    static BuffBG* First(BattleUnitCtr* u, std::string_view cls) {
        for (IBuff* b : u->buffList)
            if (BattleUnitCtr::BuffClassName(b) == cls)
                return dynamic_cast<BuffBG*>(b);
        return nullptr;
    }
    std::vector<std::unique_ptr<r_unit>> ownMasters_;
};

constexpr Split N = Split::NONE, F = Split::FULL;
constexpr auto kOnCaster = Scope::CASTER;
constexpr auto ATK = Stat::ATK, DEF = Stat::DEF, MDEF = Stat::MDEF;

// The level row of every case: value1 120, value2 100, value3 20, value4 10.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {231001, Rule::THREE_ALLY_UNIT_ATTACK_HIGH_ORDER, 0, N, {{"B_Active_231001"}}},
        // value2 100: its poison, the generic one, is shaken off on every draw.
        {231002, Rule::ALL_ENEMY_UNIT, 0, F, {{"B_Active_231002", Scope::NOBODY}}},
        {231003, Rule::THREE_ENEMY_UNIT, 0, F, {}},
        {231004, Rule::THREE_ALLY_UNIT, 0, N, {{"B_Active_231004", Scope::TARGETS, 120, DEF, 100, MDEF, 20}}},
        // Branch 11: the dash strikes the main target alone; every target takes the effect.
        {231005,
         Rule::THREE_ENEMY_UNIT,
         0,
         Split::MAIN,
         {{"B_Active_231005", Scope::TARGETS, 20, DEF, -10, MDEF, -10}}},
        {231006, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231006", Scope::TARGETS, 20, ATK, -10}}},
        {231008,
         Rule::THREE_ENEMY_UNIT,
         0,
         Split::MAIN,
         {{"B_Active_231008", Scope::TARGETS, -1, DEF, -10, MDEF, -10}}},
        {231009, Rule::ONE_ENEMY_UNIT, 0, F, {{"B_Active_231009", Scope::TARGETS, 20}}},
        {231010, Rule::HP_LOWEST_ENEMY, 2, F, {{"B_Active_231010", Scope::TARGETS, 20}}},
        {231011,
         Rule::ALL_ENEMY_UNIT,
         0,
         N,
         {{"B_Active_231011_B", Scope::TARGETS, 120}, {"B_Active_231011_A", kOnCaster, 20}}},
        {231012, Rule::DEFFENCE_LOWEST_ENEMY, 2, F, {{"B_Active_231012", Scope::TARGETS, 100, DEF, -20}}},
        {231013,
         Rule::ALL_ENEMY_UNIT_AND_ATTACK_HIGH_ALLY,
         0,
         N,
         {{"B_Active_231013_A", Scope::ENEMY_TARGETS, 120}, {"B_Active_231013_B", kOnCaster, 20, ATK, 10}}},
        {231014, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231014", Scope::TARGETS, 100}}},
        {231015, Rule::THREE_ALLY_UNIT_ATTACK_HIGH_ORDER, 0, N, {{"B_Active_231015"}}},
        {231016, Rule::HP_LOWEST_ALLY, 3, N, {{"B_Active_231016", Scope::TARGETS, 100, DEF, 20}}, true},
        {231017, Rule::HP_LOWEST_ALLY, 3, N, {{"B_Active_231017", Scope::TARGETS, 100, MDEF, 20}}, true},
        {231018,
         Rule::MAGIC_DEFFENCE_LOWEST_ENEMY,
         2,
         F,
         {{"B_Active_231018", Scope::TARGETS, -1, MDEF, -20}}},
        {231019, Rule::MAX_HP_HIGHEST_ENEMY, 2, F, {{"B_Active_231019", Scope::TARGETS, 100}}},
        {231021, Rule::THREE_ALLY_UNIT_ATTACK_HIGH_ORDER, 0, N, {}},
        {231022, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231022", Scope::TARGETS, 100}}},
        {231023, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231023"}}},
        {231024, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231024", Scope::TARGETS, 100}}},
        {231025, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231025", Scope::TARGETS, -1, MDEF, -10}}},
        {231026, Rule::LINE2_ENEMY_UNIT, 0, F, {{"B_Active_231026", Scope::TARGETS, 20}}},
        {231027, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231027", Scope::TARGETS, 20, DEF, -10}}},
        {231028, Rule::HP_LOWEST_ALLY, 3, N, {}, true},
        {231029,
         Rule::ATTACK_HIGHEST_ENEMY,
         3,
         N,
         {{"B_Active_231029_A", Scope::TARGETS, 120}, {"B_Active_231029_B", Scope::TARGETS, 20, ATK, -10}}},
        {231030,
         Rule::ATTACK_HIGHEST_ENEMY,
         3,
         N,
         {{"B_Active_231030_A", Scope::TARGETS, 100}, {"B_Active_231030_B", kOnCaster, 100, MDEF, 20}}},
        {231031, Rule::ATTACK_HIGHEST_ALLY, 3, N, {{"B_Active_231031"}}},
        {231033, Rule::ALL_ENEMY_UNIT, 0, N, {{"B_Active_231033", Scope::TARGETS, 120}}},
        {231034, Rule::ONE_ENEMY_UNIT, 0, F, {{"B_Active_231034", Scope::TARGETS, 100}}},
        {231035, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231035", Scope::TARGETS, 20}}},
        {231036, Rule::THREE_ENEMY_UNIT, 0, F, {}},
        {231037, Rule::LINE1_ENEMY_UNIT, 0, F, {{"B_Active_231037", Scope::TARGETS, 20}}},
        {231038, Rule::HP_LOWEST_ALLY, 2, N, {{"B_Active_231038"}}, true},
        {231039, Rule::THREE_ENEMY_UNIT, 0, N, {{"B_Active_231039", Scope::TARGETS, 120}}},
        {231040, Rule::LINE1_ALLY_UNIT, 0, N, {{"B_Active_231040", Scope::TARGETS, 120}}},
        {231041, Rule::THREE_ENEMY_UNIT, 0, F, {{"B_Active_231041", Scope::TARGETS, 120}}},
        {231042,
         Rule::ATTACK_HIGHEST_ENEMY,
         3,
         N,
         {{"B_Active_231042_A", Scope::TARGETS, 120}, {"B_Active_231042_B", kOnCaster}}},
        {231043, Rule::ATTACK_HIGHEST_ENEMY, 3, N, {{"B_Active_231043", Scope::TARGETS, 120}}, false, true},
    };
    return cases;
}

bool Holds(const std::vector<BattleUnitCtr*>& list, const BattleUnitCtr* u) {
    return std::find(list.begin(), list.end(), u) != list.end();
}

// Every id of the family once: its targets, what each took, what it left, and the field as it was.
TEST_F(Skills231Test, EveryIdStrikesItsRulesTargetsByItsSplitLeavesItsEffectsAndRestoresTheField) {
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);

        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        if (c.rule == Rule::ONE_ENEMY_UNIT) {
            ASSERT_EQ(targets.size(), 1u);
            EXPECT_EQ(targets[0]->unit.unit_side, UnitSide::NPC);
        } else {
            EXPECT_EQ(Names(targets), Names(SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count)));
        }

        const FieldState before = Snapshot();
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        const float casterHp = caster->unit.hp;
        ASSERT_TRUE(Use(logic, targets));

        for (BattleUnitCtr* t : targets) {
            SCOPED_TRACE(t->gameObject()->name());
            float expected = 0;
            if (c.split == Split::FULL || (c.split == Split::MAIN && t == targets.front()))
                expected = power;
            EXPECT_NEAR(DealtTo(t->gameObject()->name()), expected, 0.5f);
            if (c.heals) {
                EXPECT_FLOAT_EQ(t->unit.hp, t->unit.max_hp);
            }
        }
        for (const Fx& fx : c.fx) {
            SCOPED_TRACE(fx.effect);
            for (BattleUnitCtr* u : Everyone()) {
                bool holds = false;
                switch (fx.scope) {
                    case Scope::TARGETS:
                        holds = Holds(targets, u);
                        break;
                    case Scope::ENEMY_TARGETS:
                        holds = Holds(targets, u) && u->unit.unit_side == UnitSide::NPC;
                        break;
                    case Scope::CASTER:
                        holds = u == caster;
                        break;
                    case Scope::NOBODY:
                        break;
                }
                ASSERT_EQ(Held(u, fx.effect), holds ? 1 : 0) << u->gameObject()->name();
                if (!holds)
                    continue;
                BuffBG* effect = First(u, fx.effect);
                // A timed effect of seconds has run down a little by now; one of turns is untouched.
                if (fx.duration >= 0) {
                    EXPECT_LE(effect->GetBuffDurationTime(), fx.duration);
                    EXPECT_GT(effect->GetBuffDurationTime(), fx.duration - 5);
                }
                auto* stat = dynamic_cast<StatModifierBuff*>(effect);
                if (fx.s0 != Stat::NONE) {
                    ASSERT_NE(stat, nullptr);
                    EXPECT_NEAR(stat->Amount(0), StatOf(u, fx.s0) * fx.p0 * 0.01f, 0.01f);
                }
                if (fx.s1 != Stat::NONE) {
                    EXPECT_NEAR(stat->Amount(1), StatOf(u, fx.s1) * fx.p1 * 0.01f, 0.01f);
                }
            }
        }
        // Nobody outside the targets was struck; the caster's hp moved only by its own heal.
        for (BattleUnitCtr* u : Everyone())
            if (!Holds(targets, u)) {
                EXPECT_EQ(DealtTo(u->gameObject()->name()), 0.0f) << u->gameObject()->name();
            }
        if (c.healsCaster) {
            EXPECT_FLOAT_EQ(caster->unit.hp, caster->unit.max_hp);
        } else if (!(c.heals && Holds(targets, caster))) {
            EXPECT_FLOAT_EQ(caster->unit.hp, casterHp);
        }

        // The field as it was: the battle's speed, the caster at its place, every unit shown, the camera.
        ExpectFieldAsBefore(before);
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    std::set<int> family;
    for (const SkillLogicRow& row : family231::LogicRows())
        family.insert(row.id);
    EXPECT_EQ(covered, family);
    EXPECT_EQ(family.size(), 40u);
}

// The branch digit picks the variant: the dash strikes the main target at each event, the six hits a
// fifth on every target at each of six events, the area the power on every target once per event;
// the two classes map the digits 2 and 3 the other way round. A digit 0 misses without a play.
TEST_F(Skills231Test, TheBranchDigitPicksTheVariantAndADigitWithoutAChildMisses) {
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Skill",
                     2.0f,
                     {{"Skill1", 0.2f},
                      {"Skill2", 0.4f},
                      {"Skill3", 0.6f},
                      {"Skill4", 0.8f},
                      {"Skill5", 1.0f},
                      {"Skill6", 1.2f},
                      {"Smoke", 1.3f}}},
                    {"Idle", 1, {}}});
    struct Case {
        int id;
        int branch;
        float mainShare;   // of the power, on the main target
        float otherShare;  // on each other target
    };
    // Six events: the dash and the area call back after each (hitCount 1), the six hits after the sixth.
    const Case cases[] = {
        {231005, 11, 6.0f, 0.0f}, {231005, 12, 1.2f, 1.2f}, {231005, 13, 6.0f, 6.0f},
        {231008, 21, 6.0f, 0.0f}, {231008, 22, 6.0f, 6.0f}, {231008, 23, 1.2f, 1.2f},
        {231005, 10, 0.0f, 0.0f}, {231008, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " branch " + std::to_string(c.branch));
        Reset();
        SetBranch(caster, c.branch);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_EQ(targets.size(), 3u);
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        const FieldState before = Snapshot();
        ASSERT_TRUE(Use(logic, targets));
        EXPECT_NEAR(DealtTo(targets[0]->gameObject()->name()), power * c.mainShare, 0.5f);
        for (size_t i = 1; i < targets.size(); ++i)
            EXPECT_NEAR(DealtTo(targets[i]->gameObject()->name()), power * c.otherShare, 0.5f);
        const std::string effect = "B_Active_" + std::to_string(c.id);
        for (BattleUnitCtr* t : targets)
            EXPECT_EQ(Held(t, effect) > 0, c.mainShare > 0) << t->gameObject()->name();
        // The dash's lunges and 231005's zoom of the six hits and the area are given back at the end.
        RunSeconds(0.4);
        ExpectFieldAsBefore(before);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The event strikes split the power over the clip's "Skill" events (other events are no hits) and call
// back after the last one only; the sleep play strikes nothing and marks at its last event.
TEST_F(Skills231Test, EventStrikesSplitThePowerOverTheSkillEventsAndCallBackAfterTheLast) {
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Skill", 1.5f, {{"Skill1", 0.2f}, {"Smoke", 0.3f}, {"Ready1", 0.4f}, {"Skill2", 0.9f}}},
                    {"Idle", 1, {}}});
    struct Case {
        int id;
        float share;  // of the power, at each hit
        const char* effect;
    };
    const Case cases[] = {
        {231006, 0.5f, "B_Active_231006"}, {231036, 0.5f, nullptr}, {231033, 0, "B_Active_231033"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = {foes[0], foes[1], foes[2]};
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        // The ready phase (0.6 s) and the first event: one hit each, no effect yet.
        RunSeconds(1.0);
        EXPECT_EQ(hits.size(), c.share > 0 ? 3u : 0u);
        for (BattleUnitCtr* t : targets) {
            if (c.effect) {
                EXPECT_EQ(Held(t, c.effect), 0);
            }
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 10));
        EXPECT_EQ(hits.size(), c.share > 0 ? 6u : 0u);
        for (const auto& [who, amount] : hits)
            EXPECT_NEAR(amount, power * c.share, 0.5f) << who;
        for (BattleUnitCtr* t : targets) {
            if (c.effect) {
                EXPECT_EQ(Held(t, c.effect), 1) << t->gameObject()->name();
            }
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 231013 splits its units by side: the enemies of the caster are the play's targets and are provoked, the
// ally of the highest attack gets the attack up; the two swap for a caster of the other side. With no
// enemy the play ends at once and the ally gets nothing either.
TEST_F(Skills231Test, TheSideSplitTauntProvokesTheEnemiesAndRaisesTheAlly) {
    TableSkillInfo* logic = Logic(231013, Skill(231013));
    ASSERT_TRUE(Use(logic, {foes[0], foes[1], allies[1]}));
    EXPECT_EQ(Held(foes[0], "B_Active_231013_A"), 1);
    EXPECT_EQ(Held(foes[1], "B_Active_231013_A"), 1);
    EXPECT_EQ(Held(allies[1], "B_Active_231013_A"), 0);
    EXPECT_EQ(Held(allies[1], "B_Active_231013_B"), 1);
    EXPECT_EQ(Held(foes[0], "B_Active_231013_B"), 0);
    auto* taunt = dynamic_cast<B_Provocation*>(First(foes[0], "B_Active_231013_A"));
    ASSERT_NE(taunt, nullptr);
    EXPECT_EQ(taunt->ProvocationBUC, caster);
    engine::Destroy(logic);

    // An NPC caster: the player units are its enemies.
    Reset();
    auto* npc = dynamic_cast<TableSkillInfo*>(foes[2]->gameObject()->AddComponent("A_231013Skill"));
    r_skill* skill = Skill(231013);
    npc->Init(foes[2], skill, skill->levels, 1, false);
    Figure(foes[2], {{"Ready", 0.3f, {}}, {"Idle", 1, {}}});
    const std::vector<BattleUnitCtr*> units = npc->GetTarget();
    ASSERT_TRUE(Use(npc, units));
    for (BattleUnitCtr* a : allies)
        EXPECT_EQ(Held(a, "B_Active_231013_A"), 1) << a->gameObject()->name();
    int raised = 0;
    for (BattleUnitCtr* f : foes)
        raised += Held(f, "B_Active_231013_B");
    EXPECT_EQ(raised, 1);
    engine::Destroy(npc);

    Reset();
    logic = Logic(231013, Skill(231013));
    ASSERT_TRUE(Use(logic, {allies[1]}));
    EXPECT_EQ(Held(allies[1], "B_Active_231013_B"), 0);
    engine::Destroy(logic);
}

// The guard taunts give the caster its callback once per use, in the play's order: after every target's
// (231011 with its first callback, 231030 and 231043 with their second), or before any (231042); the
// logic then gives each unit its effect. 231043 heals the caster by value2 % after the provocations.
TEST_F(Skills231Test, TheGuardTauntsServeTheCasterOnceInThePlaysOrder) {
    struct Case {
        int id;
        std::vector<std::string> order;  // "unit:callback"
    };
    const Case cases[] = {
        {231011, {"foe0:2", "foe1:2", "caster:1"}},
        {231030, {"foe0:1", "foe1:1", "caster:2"}},
        {231043, {"foe0:1", "foe1:1", "caster:2"}},
        {231042, {"caster:2", "foe0:1", "foe1:1"}},
        {231029, {"foe0:1", "foe1:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        r_skill* skill = Skill(c.id);
        engine::GameObject* object =
            engine::GameObject::Create("PF_BS_Skill_" + std::to_string(c.id), caster->transform());
        auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_" + std::to_string(c.id)));
        ASSERT_NE(play, nullptr);
        std::vector<std::string> calls;
        SkillPlayBG::UnitAction first = [&](BattleUnitCtr* u) {
            calls.push_back(u->gameObject()->name() + ":1");
        };
        SkillPlayBG::UnitAction second = [&](BattleUnitCtr* u) {
            calls.push_back(u->gameObject()->name() + ":2");
        };
        play->Init(caster, {foes[0], foes[1]}, nullptr, skill->levels.front().get(), false, first, second, 0);
        engine::Ref<engine::GameObject> held(object);
        ASSERT_TRUE(RunUntil([&] { return !held || held->destroyPending(); }, 10));
        EXPECT_EQ(calls, c.order);
        RunSeconds(0.1);
    }
    // value2 50: half the caster's max hp; the heal comes once whatever the number of targets.
    Reset();
    caster->unit.hp = 100;
    TableSkillInfo* logic = Logic(231043, Skill(231043, 120, 50));
    ASSERT_TRUE(Use(logic, {foes[0], foes[1], foes[2]}));
    EXPECT_FLOAT_EQ(caster->unit.hp, 600);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Held(foes[i], "B_Active_231043"), 1);
    engine::Destroy(logic);
    // No target: the play ends at once and the caster gets nothing.
    RunSeconds(0.1);
    logic = Logic(231042, Skill(231042));
    ASSERT_TRUE(Use(logic, {}));
    EXPECT_EQ(Held(caster, "B_Active_231042_B"), 0);
    engine::Destroy(logic);
}

// A heal before its effect: value1 % of the unit's max hp; a unit that may not be healed keeps its hp
// and still gets the effect.
TEST_F(Skills231Test, AHealComesBeforeTheEffectAndHealingImpossibleStopsOnlyTheHeal) {
    Mark(allies[1], BuffDefine::HEALING_IMPOSSIBLE, BuffType::DEBUFF);
    TableSkillInfo* logic = Logic(231016, Skill(231016, 30));
    ASSERT_TRUE(Use(logic, {allies[1], allies[2]}));
    EXPECT_FLOAT_EQ(allies[1]->unit.hp, 500);
    EXPECT_FLOAT_EQ(allies[2]->unit.hp, 1000);  // 800 + 300, held at max
    EXPECT_EQ(Held(allies[1], "B_Active_231016"), 1);
    EXPECT_EQ(Held(allies[2], "B_Active_231016"), 1);
    engine::Destroy(logic);
}

// The oldest classes are kept under their names: one particle play on each target, and once they are all
// gone each target gets its generic effect; the lookup by id finds the current classes.
TEST_F(Skills231Test, TheOldestClassesApplyTheirEffectOnceTheirParticlePlaysAreGone) {
    struct Case {
        const char* name;
        std::vector<BattleUnitCtr*> targets;
        const char* effect;
        const char* object;
    };
    const Case cases[] = {
        {"A_231001Skill_old", {foes[0], foes[1]}, "B_DeffenceDown", "PF_BS_Skill_231001"},
        {"A_231002Skill_old", {allies[1], allies[2]}, "B_AttackUp", "PF_BS_Skill_271030"},
        {"A_231003Skill_old", {allies[1]}, "B_DeffenceUp", "PF_BS_Skill_271010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        TableSkillInfo* logic = Logic(c.name, Skill(231001));
        ASSERT_NE(logic, nullptr);
        bool done = false;
        logic->StartCoroutine(Drive(logic, c.targets, &done));
        for (BattleUnitCtr* t : c.targets) {
            EXPECT_EQ(ObjectsNamed(t->transform(), c.object), 1) << t->gameObject()->name();
            EXPECT_EQ(Held(t, c.effect), 0);
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 10));
        for (BattleUnitCtr* t : c.targets) {
            EXPECT_EQ(Held(t, c.effect), 1) << t->gameObject()->name();
            EXPECT_EQ(ObjectsNamed(t->transform(), c.object), 0);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    EXPECT_EQ(ActiveSkillInfoBG::LogicClassName(231001), "A_231001Skill");
}

// The oldest strike, made by hand (no logic makes it): the branch digit sets its hits on the main
// target, and onHit comes after the last; digit 0 only calls back.
TEST_F(Skills231Test, TheOldestStrikeHitsByTheBranchDigit) {
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Skill",
                     1.4f,
                     {{"Skill1", 0.1f},
                      {"Skill2", 0.2f},
                      {"Skill3", 0.3f},
                      {"Skill4", 0.4f},
                      {"Skill5", 0.5f},
                      {"Skill6", 0.6f},
                      {"Skill7", 0.7f}}},
                    {"Idle", 1, {}}});
    struct Case {
        int branch;
        size_t hits;
        float share;
    };
    const Case cases[] = {{11, 2, 0.5f}, {12, 6, 1.0f / 6.0f}, {13, 2, 0.5f}, {10, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        Reset();
        SetBranch(caster, c.branch);
        r_skill* skill = Skill(231004);
        engine::GameObject* object =
            engine::GameObject::Create("PF_BS_Skill_231004_old", caster->transform());
        auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_231004_old"));
        ASSERT_NE(play, nullptr);
        int calls = 0;
        play->Init(
            caster, {foes[1], foes[2]}, nullptr, skill->levels.front().get(), false, [&] { ++calls; }, 0);
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        engine::Ref<engine::GameObject> held(object);
        ASSERT_TRUE(RunUntil([&] { return !held || held->destroyPending(); }, 10));
        EXPECT_EQ(hits.size(), c.hits);
        for (const auto& [who, amount] : hits) {
            EXPECT_EQ(who, "foe1");
            EXPECT_NEAR(amount, power * c.share, 0.5f);
        }
        EXPECT_EQ(calls, 1);
        RunSeconds(0.1);
    }
}

// The effect rows with steps of their own: the reflect that sends nothing, the freezing without a tick,
// the defence rise shown as a heal over time, and the limited time kind of 231027.
TEST_F(Skills231Test, EffectsWithStepsOfTheirOwn) {
    const r_skill* limited = Skill(231040, 120, 100, 20, 10);
    // A passive skill's effect would not run out, but 231027's always does.
    const r_skill* passive = Skill(231027, 120, 100, 20, 10);
    keep_.back()->skill.skill_type = bufftest::kPassive;
    auto add = [&](BattleUnitCtr* holder, const std::string& cls, const r_skill* skill = nullptr) {
        if (!skill)
            skill = limited;
        BattleUnitCtr::BuffClass make = [cls](engine::GameObject* go) -> BuffBG* {
            return dynamic_cast<BuffBG*>(go->AddComponent(cls));
        };
        return dynamic_cast<BuffBG*>(
            holder->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr));
    };
    auto* reflect = dynamic_cast<B_ReflectDamage*>(add(caster, "B_Active_231011_A"));
    ASSERT_NE(reflect, nullptr);
    EXPECT_FLOAT_EQ(reflect->effectValue, 0);

    auto* cure = add(allies[1], "B_Active_231040");
    ASSERT_NE(cure, nullptr);
    const float hp = allies[1]->unit.hp;
    EXPECT_FLOAT_EQ(allies[1]->AllBuffStatApply().defence, 50 + 50 * 1.0f);  // value2 100 %
    EXPECT_EQ(cure->GetBuffDefine(), BuffDefine::HEAL_OVER_TIME);
    cure->BuffEffectActive();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(allies[1]->unit.hp, hp);
    EXPECT_FLOAT_EQ(cure->GetBuffDurationTime(), 119);

    BuffBG* freezing = add(foes[0], "B_Active_231034");
    ASSERT_NE(freezing, nullptr);
    const float foeHp = foes[0]->unit.hp;
    freezing->BuffEffectActive();
    RunSeconds(1);
    EXPECT_FLOAT_EQ(foes[0]->unit.hp, foeHp);
    EXPECT_FLOAT_EQ(freezing->GetBuffDurationTime(), 99);

    BuffBG* down = add(foes[1], "B_Active_231027", passive);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->GetBuffTime(), BuffTimeKind::LIMIT);
}

// The effects their table leaves without an end run out by their holder's turns (the attack up of
// 231013, the burns, the all-defence down of 231005, the freezing of 231009, the taunts).
TEST_F(Skills231Test, EffectsWithoutAnEndRunOutByTurns) {
    struct Case {
        const char* effect;
        int v1, v2, v3;  // the duration field is 1
    };
    const Case cases[] = {
        {"B_Active_231013_B", 120, 100, 1}, {"B_Active_231014", 120, 1, 20},
        {"B_Active_231041", 1, 100, 20},    {"B_Active_231005", 120, 100, 1},
        {"B_Active_231009", 120, 100, 1},   {"B_Active_231042_A", 1, 100, 20},
        {"B_Active_231011_B", 1, 100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Reset();
        const r_skill* skill = Skill(231000, c.v1, c.v2, c.v3);
        const std::string cls = c.effect;
        BattleUnitCtr::BuffClass make = [cls](engine::GameObject* go) -> BuffBG* {
            return dynamic_cast<BuffBG*>(go->AddComponent(cls));
        };
        BattleUnitCtr* holder = foes[0];
        ASSERT_NE(holder->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr), nullptr);
        ASSERT_EQ(Held(holder, c.effect), 1);
        // One turn of the holder: its effects act at the start and count down at the end.
        const std::vector<IBuff*> list = holder->buffList;
        holder->AnyBuffEffectActive(list);
        RunSeconds(0.6);
        holder->CountDownBuffs(std::vector<IBuff*>(holder->buffList));
        RunSeconds(0.1);
        EXPECT_EQ(Held(holder, c.effect), 0);
    }
}

// 231024's poison has no value and no turn-start tick: its holder's turn start costs nothing, its
// countdown's tick once a second deals the least amount, 1, and it runs out after value2 seconds, not by
// the holder's turns.
TEST_F(Skills231Test, ThePoisonTicksOneASecondForItsSecondsAndNothingAtTheTurnStart) {
    const r_skill* skill = Skill(231024, 120, 3, 20);
    BattleUnitCtr::BuffClass make = [](engine::GameObject* go) -> BuffBG* {
        return dynamic_cast<BuffBG*>(go->AddComponent("B_Active_231024"));
    };
    BattleUnitCtr* holder = foes[0];
    ASSERT_GT(holder->unit.max_hp, 100) << "a share of max hp would cost more than 1";
    ASSERT_NE(holder->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr), nullptr);
    const float hp = holder->unit.hp;
    holder->AnyBuffEffectActive(std::vector<IBuff*>(holder->buffList));
    holder->CountDownBuffs(std::vector<IBuff*>(holder->buffList));
    RunSeconds(0.05);
    EXPECT_FLOAT_EQ(holder->unit.hp, hp) << "nothing at the turn start";
    EXPECT_EQ(Held(holder, "B_Active_231024"), 1) << "not counted down by the turn";
    RunSeconds(2.0);
    EXPECT_NEAR(hp - holder->unit.hp, 2, 1e-3) << "1 a second";
    RunSeconds(1.5);
    EXPECT_EQ(Held(holder, "B_Active_231024"), 0) << "run out after its 3 seconds";
}

// A skill that plays on another skill's template loads that template with its own id.
TEST(Skills231Templates, EveryBorrowedTemplateLoadsWithTheSkillsOwnId) {
    RegisterSkillClasses();
    for (const SkillLogicRow& row : family231::LogicRows()) {
        if (row.shape != SkillPlayShape::TEMPLATE)
            continue;
        SCOPED_TRACE(row.id);
        const std::string own = "PF_BS_Skill_" + std::to_string(row.templateId ? row.templateId : row.id);
        EXPECT_EQ(SkillPrefabManagerBG::SlotsOfSkill(row.id), std::vector<std::string>{own});
    }
}

// The marks and bursts of 231008's variants on the bundle's template. The six hits and the area mark
// every target as the clip starts, each mark above its target and shrinking from its start scale to its
// own, and all marks go at the first hit; the six hits show one more burst of each target's own set at
// each hit (six each in the end); the area and the dash burst at the main target, scattered about its
// place. What each target takes is that of the plain play, and nothing stays on the field.
TEST_F(Skills231Test, TheBranchVariantsMarkTheirTargetsAndBurstOnThem) {
    skilltest::SkillBundleTemplates bundle;
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Skill",
                     2.0f,
                     {{"Skill1", 0.5f},
                      {"Skill2", 0.6f},
                      {"Skill3", 0.7f},
                      {"Skill4", 0.8f},
                      {"Skill5", 0.9f},
                      {"Skill6", 1.0f}}},
                    {"Idle", 1, {}}});
    struct Case {
        int branch;
        int marks;        // per target, 0 for the dash
        float height;     // of the marks above their targets
        float from;       // the marks' start scale (their own is 1)
        int bursts;       // of each target's set shown in the end
        float burstRise;  // the main target's burst: raised this much, scattered about it
        float scatterX, scatterY;
    };
    const Case cases[] = {
        {23, 1, 90, 1.5f, 6, 0, 0, 0},       // six hits
        {22, 1, 120, 2.0f, 0, 120, 30, 30},  // area
        {21, 0, 0, 0, 0, 75, 60, 60},        // dash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        Reset();
        SetBranch(caster, c.branch);
        TableSkillInfo* logic = Logic(231008, Skill(231008));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_EQ(targets.size(), 3u);
        const std::vector<std::pair<std::string, float>> none;
        bool done = false;
        int marksShown = 0, marksAfterHit = 0, bursts = 0;
        float firstScale = 0;
        bool marksInPlace = true, burstInPlace = true, burstSeen = false, struck = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        std::function<void(engine::Transform*, bool)> look = [&](engine::Transform* root, bool inSet) {
            for (int i = 0; i < root->childCount(); ++i) {
                engine::GameObject* g = root->GetChild(i)->gameObject();
                if (g->destroyPending() || !g->activeInHierarchy())
                    continue;
                const engine::Vector3 at = g->transform()->position();
                if (g->name() == "Mark(Clone)") {
                    ++marksShown;
                    if (!hits.empty())
                        ++marksAfterHit;
                    if (firstScale == 0)
                        firstScale = g->transform()->localScale().x;
                    // Above one of the targets.
                    bool above = false;
                    for (BattleUnitCtr* t : targets) {
                        const engine::Vector3 p = t->transform()->position();
                        above =
                            above || (std::abs(at.x - p.x) < 0.5f && std::abs(at.y - p.y - c.height) < 0.5f);
                    }
                    marksInPlace = marksInPlace && above;
                }
                if (inSet && g->name().rfind("Burst", 0) == 0)
                    ++bursts;
                if (g->name() == "HitMark" && struck) {
                    burstSeen = true;
                    const engine::Vector3 p = targets[0]->transform()->position();
                    burstInPlace = burstInPlace && std::abs(at.x - p.x) <= c.scatterX &&
                                   std::abs(at.y - p.y - c.burstRise) <= c.scatterY + 15;
                }
                look(g->transform(), inSet || g->name() == "HitMark(Clone)");
            }
        };
        int marksMost = 0, burstsMost = 0;
        size_t hitsSeen = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The burst's place is read in the frames a hit lands.
                struck = hits.size() > hitsSeen;
                hitsSeen = hits.size();
                marksShown = 0;
                bursts = 0;
                look(caster->transform()->parent(), false);
                marksMost = std::max(marksMost, marksShown);
                burstsMost = std::max(burstsMost, bursts);
                return done;
            },
            15));
        EXPECT_EQ(marksMost, c.marks * 3);
        EXPECT_EQ(marksAfterHit, 0) << "the marks go at the first hit";
        EXPECT_TRUE(marksInPlace);
        if (c.marks > 0) {
            EXPECT_NEAR(firstScale, c.from, 0.15f) << "it shrinks from its start scale";
        }
        EXPECT_EQ(burstsMost, c.bursts * 3);
        EXPECT_EQ(burstSeen, c.burstRise > 0);
        EXPECT_TRUE(burstInPlace);
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        EXPECT_EQ(ObjectsNamed(caster->transform()->parent(), "HitMark"), 0)
            << "the dash's burst goes with the play";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 231002's projectiles set off from the caster, one per target, and reach 75 above their targets as
// they strike, their flight giving way to their burst there; each target takes the power once.
TEST_F(Skills231Test, TheProjectilesFlyFromTheCasterOntoTheirTargetsAndBurst) {
    skilltest::SkillBundleTemplates bundle;
    Figure(caster, {{"Ready", 0.3f, {}}, {"Skill", 1.0f, {}}, {"Idle", 1, {}}});
    TableSkillInfo* logic = Logic(231002, Skill(231002));
    const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
    ASSERT_FALSE(targets.empty());
    bool done = false, burstBefore = false, landed = true;
    int setOff = 0;
    std::set<engine::GameObject*> seen;
    logic->StartCoroutine(Drive(logic, targets, &done));
    const engine::Vector3 from = caster->transform()->position();
    const double start = engine::Time::time();
    ASSERT_TRUE(RunUntil(
        [&] {
            // From the play's first frame on (the template's copy is made as it stands).
            if (engine::Time::time() - start < 0.05)
                return false;
            std::vector<engine::GameObject*> projectiles;
            std::function<void(engine::Transform*)> look = [&](engine::Transform* root) {
                for (int i = 0; i < root->childCount(); ++i) {
                    engine::GameObject* g = root->GetChild(i)->gameObject();
                    if (g->destroyPending() || !g->activeInHierarchy())
                        continue;
                    if (g->name() == "Projectile" || g->name() == "Projectile(Clone)")
                        projectiles.push_back(g);
                    look(g->transform());
                }
            };
            look(caster->transform());
            for (engine::GameObject* p : projectiles) {
                // Where it is seen first: about the caster (a frame of its flight at most).
                if (seen.insert(p).second && (p->transform()->position() - from).magnitude() < 60)
                    ++setOff;
                const bool burst = p->transform()->GetChild(1)->gameObject()->activeSelf();
                if (hits.empty()) {
                    burstBefore = burstBefore || burst;
                    continue;
                }
                bool above = false;
                for (BattleUnitCtr* t : targets)
                    above = above || (p->transform()->position() -
                                      (t->transform()->position() + engine::Vector3{0, 75, 0}))
                                             .magnitude() < 0.5f;
                landed = landed && above && burst && !p->transform()->GetChild(0)->gameObject()->activeSelf();
            }
            return done;
        },
        15));
    EXPECT_EQ(setOff, static_cast<int>(targets.size()));
    EXPECT_FALSE(burstBefore) << "the burst waits for the strike";
    EXPECT_TRUE(landed);
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    for (BattleUnitCtr* t : targets)
        EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
    engine::Destroy(logic);
    RunSeconds(0.1);
}

// Where the event strikes put their hit effects: each target's copy of this hit, placed about it by whole
// amounts from the presentation stream; the sleep play puts one mark on each target at its last event
// alone, and the camera shakes only then. What each target takes stays that of the plain row.
struct Placed231 {
    int hit;
    engine::Vector3 offset;  // from its target
    double at;
};
std::vector<Placed231>* g_placed231 = nullptr;
class PlaceRecording231 : public skilltest::Recording<TableSkillPlay> {
  protected:
    void OnStrike(BattleUnitCtr* target) override {
        const size_t index =
            static_cast<size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin());
        const size_t slot = PoolSlot(index);
        if (g_placed231 && slot < effectPool.size() && effectPool[slot] && effectPool[slot]->activeSelf())
            g_placed231->push_back(
                {hitIndex, effectPool[slot]->transform()->position() - target->transform()->position(),
                 engine::Time::time()});
    }
};

TEST_F(Skills231Test, TheEventStrikesScatterTheirHitEffectsAndTheSleepMarksComeAtTheLastEvent) {
    skilltest::SkillBundleTemplates bundle;
    skilltest::StagingWatch staging(field());
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Skill", 1.5f, {{"Skill1", 0.2f}, {"Skill2", 0.5f}, {"Skill3", 0.9f}}},
                    {"Idle", 1, {}}});
    struct Case {
        int id;
        float x0, x1, y0, y1;  // [x0, x1), [y0, y1) of the offset from the target
        bool lastOnly;         // one mark per target at the last event, the one shake with it
    };
    const Case cases[] = {
        {231006, -60, 60, 30, 135, false}, {231036, -60, 60, 30, 135, false},
        {231003, -60, 60, 30, 135, false}, {231009, -45, 45, 45, 120, false},
        {231034, -60, 60, 30, 135, false}, {231033, -60, 60, 30, 135, true},
    };
    std::vector<Placed231> placed;
    g_placed231 = &placed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::ComponentRegistry::Global().Register<PlaceRecording231>("SP_" + std::to_string(c.id));
        Reset();
        placed.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        const engine::Vector3 home = staging.camera->transform()->localPosition();
        double firstShake = -1;
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (firstShake < 0 &&
                    (staging.camera->transform()->localPosition() - home).magnitude() > 1e-3f)
                    firstShake = engine::Time::time();
                return done;
            },
            15));
        ASSERT_EQ(placed.size(), targets.size() * (c.lastOnly ? 1 : 3));
        std::set<std::pair<int, int>> distinct;
        for (const Placed231& p : placed) {
            if (c.lastOnly) {
                EXPECT_EQ(p.hit, 2) << "the marks wait for the last event";
            }
            EXPECT_GE(p.offset.x, c.x0);
            EXPECT_LT(p.offset.x, c.x1);
            EXPECT_GE(p.offset.y, c.y0);
            EXPECT_LT(p.offset.y, c.y1);
            EXPECT_FLOAT_EQ(p.offset.x, std::round(p.offset.x)) << "whole amounts";
            distinct.insert({static_cast<int>(p.offset.x), static_cast<int>(p.offset.y)});
        }
        EXPECT_GT(distinct.size(), 1u) << "scattered, not stacked";
        ASSERT_GE(firstShake, 0) << "the camera shakes";
        if (c.lastOnly) {
            EXPECT_GE(firstShake, placed.front().at - 1e-6) << "no shake before the marks";
            EXPECT_LT(firstShake, placed.front().at + 0.1) << "the one shake comes with them";
        } else {
            EXPECT_LT(firstShake, placed.back().at) << "a shake at every event";
        }
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        for (BattleUnitCtr* t : targets)
            EXPECT_NEAR(DealtTo(t->gameObject()->name()), c.lastOnly ? 0 : power, 0.5f);
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        RunSeconds(0.5);
    }
    g_placed231 = nullptr;
}

// The dash of 231005 and 231008 comes back by a fade; a cancel while the caster is away or faded out
// gives it back its place and shows it again.
TEST_F(Skills231Test, ACancelledDashGivesTheCasterBackItsPlaceAndShowsIt) {
    Figure(caster, {{"Ready", 0.3f, {}}, {"Skill", 1.5f, {{"Skill1", 0.2f}}}, {"Idle", 1, {}}});
    // The fade waits for the caster's bar, as on the battle field.
    caster->hpBarPanel = engine::GameObject::Create("HpBar", caster->transform());
    caster->hpBarPanel->AddComponent<engine::UIPanel>();
    for (double cancelAt : {1.0, 2.75}) {  // lunged away; fading out
        SCOPED_TRACE(cancelAt);
        Reset();
        SetBranch(caster, 11);
        const engine::Vector3 origin = caster->transform()->localPosition();
        TableSkillInfo* logic = Logic(231005, Skill(231005));
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        RunSeconds(cancelAt);
        auto* play = dynamic_cast<SkillPlayBG*>(logic->skillPlayCtr.get());
        ASSERT_NE(play, nullptr);
        if (cancelAt < 2) {
            EXPECT_NE(caster->transform()->localPosition(), origin) << "it lunged";
        } else {
            EXPECT_LT(caster->skAni->alpha(), 1.0f) << "it is fading out";
        }
        play->OnSkillCancle();
        ASSERT_TRUE(RunUntil([&] { return done; }, 5));
        RunSeconds(0.5);
        EXPECT_EQ(caster->transform()->localPosition(), origin);
        EXPECT_FLOAT_EQ(caster->skAni->alpha(), 1.0f);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 231009 zooms onto 40 % of the way to its target half a second into its clip, not as the clip starts;
// the end step gives the camera back.
TEST_F(Skills231Test, TheMeleeZoomComesHalfASecondIntoTheClip) {
    skilltest::StagingWatch staging(field());
    Figure(caster, {{"Ready", 0.3f, {}}, {"Skill", 1.0f, {{"Skill1", 0.3f}}}, {"Idle", 1, {}}});
    TableSkillInfo* logic = Logic(231009, Skill(231009));
    const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
    ASSERT_EQ(targets.size(), 1u);
    bool done = false;
    double zoomedAt = -1, struckAt = -1;
    float smallest = 1;
    logic->StartCoroutine(Drive(logic, targets, &done));
    ASSERT_TRUE(RunUntil(
        [&] {
            const double now = engine::Time::time();
            smallest = std::min(smallest, staging.camera->orthographicSize);
            if (zoomedAt < 0 && staging.camera->orthographicSize < 0.999f)
                zoomedAt = now;
            if (struckAt < 0 && !hits.empty())
                struckAt = now;
            return done;
        },
        15));
    ASSERT_GE(struckAt, 0);
    ASSERT_GE(zoomedAt, 0);
    // The event is 0.3 s into the clip, the zoom 0.5 s.
    EXPECT_NEAR(zoomedAt - struckAt, 0.2, 1.5 / 60);
    EXPECT_NEAR(smallest, 0.85f, 0.01f);
    RunSeconds(0.6);
    EXPECT_TRUE(skillscene::CameraAtRest());
    EXPECT_FLOAT_EQ(staging.camera->orthographicSize, 1);
}

// The target effect plays on their templates: the cast effect waits through the ready phase and shows a
// moment before the targets' effects (231001 0.1 s, 231002 0.05 s), layered over the caster; 231001's
// effects stand 60 above their targets; 231002's strike shakes the camera.
TEST_F(Skills231Test, TheCastEffectShowsAMomentBeforeTheTargetsEffects) {
    skilltest::SkillBundleTemplates bundle;
    skilltest::StagingWatch staging(field());
    Figure(caster, {{"Ready", 0.3f, {}}, {"Skill", 1.0f, {}}, {"Idle", 1, {}}});
    struct Case {
        int id;
        const char* cast;
        const char* effect;
        double lead;  // from the cast effect to the targets' effects
        float above;  // of the targets' effects over their targets, as they show
        bool shakes;
    };
    const Case cases[] = {{231001, "CastEffect", "TargetEffect", 0.1, 60, false},
                          {231002, "Cast", "Projectile", 0.05, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        const double start = engine::Time::time();
        const engine::Vector3 home = staging.camera->transform()->localPosition();
        double castAt = -1, effectAt = -1;
        bool placed = true, shook = false, done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        std::function<engine::GameObject*(engine::Transform*, std::string_view)> find =
            [&](engine::Transform* root, std::string_view name) -> engine::GameObject* {
            for (int i = 0; i < root->childCount(); ++i) {
                engine::GameObject* g = root->GetChild(i)->gameObject();
                if (g->destroyPending())
                    continue;
                if (g->activeInHierarchy() &&
                    (g->name() == name || g->name() == std::string(name) + "(Clone)"))
                    return g;
                if (engine::GameObject* below = find(g->transform(), name))
                    return below;
            }
            return nullptr;
        };
        ASSERT_TRUE(RunUntil(
            [&] {
                const double now = engine::Time::time() - start;
                if (now < 0.05)
                    return false;  // the template's copy as it is made
                if (castAt < 0 && find(caster->transform(), c.cast))
                    castAt = now;
                if (effectAt < 0 && find(caster->transform(), c.effect)) {
                    effectAt = now;
                    for (int i = 0; i < caster->transform()->childCount() && c.above >= 0; ++i) {
                        std::function<void(engine::Transform*)> look = [&](engine::Transform* root) {
                            for (int k = 0; k < root->childCount(); ++k) {
                                engine::GameObject* g = root->GetChild(k)->gameObject();
                                if (g->activeInHierarchy() && g->name().rfind(c.effect, 0) == 0) {
                                    bool above = false;
                                    for (BattleUnitCtr* t : targets)
                                        above = above ||
                                                (g->transform()->position() - t->transform()->position() -
                                                 engine::Vector3{0, c.above, 0})
                                                        .magnitude() < 0.5f;
                                    placed = placed && above;
                                }
                                look(g->transform());
                            }
                        };
                        look(caster->transform()->GetChild(i));
                    }
                }
                shook = shook || (staging.camera->transform()->localPosition() - home).magnitude() > 1e-3f;
                return done;
            },
            15));
        ASSERT_GE(castAt, 0);
        ASSERT_GE(effectAt, 0);
        EXPECT_GT(castAt, 0.6) << "hidden through the ready phase";
        EXPECT_NEAR(effectAt - castAt, c.lead, 1.5 / 60);
        EXPECT_TRUE(placed);
        EXPECT_EQ(shook, c.shakes);
        EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_"), 0);
        engine::Destroy(logic);
        RunSeconds(0.5);
    }
}

}  // namespace
