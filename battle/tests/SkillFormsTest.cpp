// The skill forms on a small field: each logic shape and each play shape on the virtual clock (the
// objects it makes, the order of its callbacks, its end), the damage split, the effect form over its
// kinds, a class name no table holds, and the framework's mends (pools for every target, one hit-effect
// root and one ready effect per play, no targets, the end step's time scale, refused effects, one kind
// of countdown, chances).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "battle/buffs/ActiveEffectForm.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SP_EnemyCommonBuff.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"

#include <nlohmann/json.hpp>

namespace {

using battletest::SkillFieldFixture;
using Rule = SkillInfoBG::SkillTargetRule;

constexpr int kOneShot = 990001, kPersistent = 990002, kTimed = 990003, kPerTarget = 990004, kNone = 990005,
              kNamed = 990006, kNormal = 990007, kShown = 990008;

// A play of the form that records each hit's amount instead of dealing it.
class RecordingPlay : public TableSkillPlay {
  public:
    static std::vector<std::pair<std::string, float>>* hits;
    void DealDamage(BattleUnitCtr* target, float amount) override {
        if (hits)
            hits->emplace_back(target->gameObject()->name(), amount);
    }
};
std::vector<std::pair<std::string, float>>* RecordingPlay::hits = nullptr;

const std::vector<SkillPlayRow>& PlayRows() {
    static const std::vector<SkillPlayRow> rows = [] {
        std::vector<SkillPlayRow> r(5);
        r[0].id = kOneShot;
        r[0].endDelay = 0.5f;  // the object stays a while after the use has ended
        r[1].id = kPersistent;
        r[1].kind = SkillPlayKind::PERSISTENT;
        r[1].hitEffect = "PF_SPE_BluntHit";
        r[2].id = kTimed;
        r[2].hits = SkillHitRule::TIMED;
        r[2].timed = {{0.2f, 0.25f}, {0.2f, 0.25f}, {0.3f, 0.5f}};
        r[2].move = SkillPlayBG::MovePosition::Target_Front;  // the timed play dashes to its target
        r[2].hideOthers = true;
        r[3].id = kNormal;
        r[3].kind = SkillPlayKind::PERSISTENT;
        r[3].hits = SkillHitRule::NORMAL;
        // The event hits of the first row under every presentation piece a row can name.
        r[4].id = kShown;
        r[4].flash = SkillFlash::UNIT;
        r[4].mirrorChildren = {TableSkillPlay::kPlayObject, 0};
        r[4].pointZoom = {
            .at = SkillZoomAt::MAIN_TARGET, .toward = 0.5f, .seconds = 0.3f, .zoom = 0.8f, .mainOnly = false};
        r[4].background = {.color = 2, .kind = 0};
        return r;
    }();
    return rows;
}

const std::vector<SkillLogicRow>& LogicRows() {
    static const std::vector<SkillLogicRow> rows = [] {
        std::vector<SkillLogicRow> r;
        auto add = [&](int id, SkillPlayShape shape, std::string_view play) {
            SkillLogicRow row;
            row.id = id;
            row.target = Rule::ALL_ENEMY_UNIT;
            row.shape = shape;
            row.playClass = play;
            row.impacts = {{"B_Active_990001", ImpactHolder::TARGET, "", ImpactDice::NONE, 1},
                           {"B_Active_990002", ImpactHolder::CASTER, "", ImpactDice::NONE, 2}};
            r.push_back(row);
        };
        add(kOneShot, SkillPlayShape::TEMPLATE, "SP_990001");
        add(kPersistent, SkillPlayShape::KEPT, "SP_990002");
        add(kPerTarget, SkillPlayShape::PER_TARGET, "SP_990003");  // timed: the plays share one figure
        add(kNone, SkillPlayShape::NONE, "");
        add(kNamed, SkillPlayShape::NAMED, "SP_990003");
        add(kNormal, SkillPlayShape::NORMAL_ATTACK, "SP_990007");
        r.back().hook = ImpactHook::PLAIN;
        r.back().impacts = {{"B_Active_990001", ImpactHolder::FIRST_TARGET, "", ImpactDice::NONE, 1}};
        // Whom they strike.
        auto aim = [&](int id, Rule target, int count, SkillPick pick,
                       std::optional<SkillInfoBG::SkillRangeKind> range, std::optional<Rule> rangeRule) {
            SkillLogicRow row;
            row.id = id;
            row.target = target;
            row.count = count;
            row.pick = pick;
            row.range = range;
            row.rangeRule = rangeRule;
            row.shape = SkillPlayShape::NONE;
            r.push_back(row);
        };
        aim(990010, Rule::ALL_ENEMY_UNIT, 0, SkillPick::PICKED_ALONE,
            SkillInfoBG::SkillRangeKind::ALL_ENEMY_UNIT, std::nullopt);
        aim(990011, Rule::ALL_ENEMY_UNIT, 0, SkillPick::PICKED_IGNORED, std::nullopt, Rule::ALL_ENEMY_UNIT);
        aim(990012, Rule::MYSELF, 0, SkillPick::NONE, std::nullopt, std::nullopt);
        aim(990013, Rule::HP_LOWEST_ENEMY, 2, SkillPick::NONE, std::nullopt, std::nullopt);
        return r;
    }();
    return rows;
}

const std::vector<ActiveEffectRow>& EffectRows() {
    using F = BuffValueFrom;
    static const std::vector<ActiveEffectRow> rows = {
        // Attack up by value2 % of the holder's attack, for value1 turns, keyed by the level.
        {"B_Active_990001", "B_AttackUp", F::VALUE1, F::SKILL_LEVEL, BuffEndBy::TURNS, F::VALUE2},
        // The caster's: heal over time stacks, so a second copy would show.
        {"B_Active_990002", "B_HealOverTime", F::VALUE1, F::SKILL_LEVEL, BuffEndBy::TURNS, F::VALUE2},
        // The same kind counted on the battle clock, and one that lands by value3 %.
        {"B_Active_990003", "B_AttackUp", F::VALUE1, F::SKILL_LEVEL, BuffEndBy::SECONDS, F::VALUE2},
        {"B_Active_990004", "B_AttackUp", F::VALUE1, F::SKILL_LEVEL, BuffEndBy::TURNS, F::VALUE2,
         EffectChance::PLAIN, F::VALUE3},
        {"B_Active_990005", "B_Poison", F::VALUE1, F::SKILL_LEVEL, std::nullopt, F::VALUE2,
         EffectChance::ALWAYS},
        // A misspelt name is a name like any other.
        {"B_Acitve_990006", "B_Stun", F::VALUE1, std::nullopt, std::nullopt},
    };
    return rows;
}

class SkillFormsTest : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        RegisterBuffClasses();
        RegisterActiveEffectRows(EffectRows());
        RegisterSkillPlayRows(PlayRows());
        RegisterSkillLogicRows(LogicRows());
        // The recording play stands in for the generic one under the rows' names.
        for (const SkillPlayRow& row : PlayRows())
            engine::ComponentRegistry::Global().Register<RecordingPlay>("SP_" + std::to_string(row.id));
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        PrefabManager::Ins()->PF_SkillReadyEffect_NPC =
            engine::Template::Parse(nlohmann::json{{"name", "PF_SkillReadyEffect_NPC"},
                                                   {"children", nlohmann::json::array({{{"name", "Glow"}}})}},
                                    "PF_SkillReadyEffect_NPC", "test");
        // Effects land only while the battle runs; nothing plays turns.
        BattleSceneManager* scene = field();
        BattleTurnCtr* turns = scene->battleTurnCtr;
        scene->battleTurnCtr = nullptr;
        scene->ChangeBattleState(BattleStateType::STATE_IN_BATTLE);
        scene->StopAllCoroutines();
        scene->battleTurnCtr = turns;

        caster = Unit("caster", UnitSide::NPC, {.position = 0, .attack = 1000});
        Figure(caster,
               {{"Ready", 0.5f, {{"Ready", 0.2f}}},
                {"Skill", 1.2f, {{"Skill1", 0.3f}, {"Smoke", 0.4f}, {"Skill2", 0.6f}, {"Skill3", 0.9f}}},
                {"Idle", 1, {}}});
        for (int i = 0; i < 6; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::PLAYER, {.position = i, .attack = 100}));
        RecordingPlay::hits = &hits;
    }
    void TearDown() override {
        RecordingPlay::hits = nullptr;
        SkillFieldFixture::TearDown();
    }

    // A level row: value1 power %, value2 the effects' percent, value3 a chance.
    r_skill* Skill(int id, int value1 = 120, int value2 = 30, int value3 = 100) {
        auto rows =
            bufftest::MakeRows(id, bufftest::kLimit, {.value1 = value1, .value2 = value2, .value3 = value3});
        rows->level->value1 = value1;
        keep_.push_back(std::move(rows));
        // Durations: two turns.
        keep_.back()->level->value1 = value1;
        return &keep_.back()->skill;
    }
    TableSkillInfo* Logic(int id, r_skill* skill) {
        auto* logic = dynamic_cast<TableSkillInfo*>(
            caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        EXPECT_NE(logic, nullptr);
        if (logic)
            logic->Init(caster, skill, skill->levels, 1, false);
        return logic;
    }
    // Runs one use of the skill to its end; false when it did not end within the bound.
    bool Use(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets, double bound = 10) {
        bool done = false;
        logic->StartCoroutine(Drive(logic, std::move(targets), &done));
        return RunUntil([&] { return done; }, bound);
    }
    static engine::Routine Drive(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets, bool* done) {
        co_await logic->SkillPlay(std::move(targets));
        *done = true;
    }
    std::vector<BattleUnitCtr*> Foes(size_t n) { return {foes.begin(), foes.begin() + static_cast<long>(n)}; }

    BattleUnitCtr* caster = nullptr;
    std::vector<BattleUnitCtr*> foes;
    std::vector<std::unique_ptr<bufftest::Rows>> keep_;
};

// Every logic shape: its use ends, each target took the skill's power once (the play's split), the
// per-target effect sits on each target and the caster's effect on the caster once.
TEST_F(SkillFormsTest, EachLogicShapeStrikesItsTargetsAppliesItsEffectsAndEnds) {
    struct Case {
        int id;
        size_t targets;
        bool damage;             // the shape has a play that deals the power
        int casterEffects;       // B_Active_990002 on the caster after the use
        const char* playObject;  // objects left under the caster after the use ("" none)
        int objectsAfter;
    };
    const Case cases[] = {
        {kOneShot, 3, true, 1, "PF_BS_Skill_990001", 0},     // the play removed its object
        {kPersistent, 3, true, 1, "PF_BS_Skill_990002", 1},  // the kept object stays
        {kPerTarget, 3, true, 1, "PF_BS_Skill_990004", 0},  {kNamed, 2, true, 1, "PF_BS_Skill_990006", 0},
        {kNone, 3, false, 1, "PF_BS_Skill_990005", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hits.clear();
        for (BattleUnitCtr* f : foes)
            f->AllActiveBuffDelete();
        caster->AllActiveBuffDelete();
        RunSeconds(0.1);
        ASSERT_EQ(Held(foes[0], "B_Active_990001") + Held(caster, "B_Active_990002"), 0);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        const std::vector<BattleUnitCtr*> targets = Foes(c.targets);
        ASSERT_TRUE(Use(logic, targets));
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        for (BattleUnitCtr* t : targets) {
            SCOPED_TRACE(t->gameObject()->name());
            EXPECT_NEAR(DealtTo(t->gameObject()->name()), c.damage ? power : 0.0f, 0.01f);
            EXPECT_EQ(Held(t, "B_Active_990001"), 1);
        }
        EXPECT_EQ(DealtTo("foe5"), 0.0f) << "no one outside the targets";
        EXPECT_EQ(Held(caster, "B_Active_990002"), c.casterEffects);
        RunSeconds(0.1);
        EXPECT_EQ(ObjectsNamed(caster->transform(), c.playObject), c.objectsAfter);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The row's rules: the range the player picks from, the targets of a pick, the automatic targets with
// the ranked rules' count.
TEST_F(SkillFormsTest, TheRowDecidesRangePickAndTargets) {
    foes[4]->unit.hp = foes[4]->unit.max_hp * 0.2f;
    foes[4]->unit.hp_ratio = 0.2f;
    foes[2]->unit.hp = foes[2]->unit.max_hp * 0.5f;
    foes[2]->unit.hp_ratio = 0.5f;
    const std::string all = "foe0,foe1,foe2,foe3,foe4,foe5";
    struct Case {
        int id;
        std::optional<std::string> range, picked;
        std::string automatic;
    };
    const Case cases[] = {
        {990010, all, "foe3", all},
        {990011, all, all, all},
        {990012, std::nullopt, std::nullopt, "caster"},
        {990013, std::nullopt, std::nullopt, "foe4,foe2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const auto range = logic->GetSkillRange();
        EXPECT_EQ(range ? std::optional<std::string>(Names(*range)) : std::nullopt, c.range);
        const auto picked = logic->GetTarget(foes[3]);
        EXPECT_EQ(picked ? std::optional<std::string>(Names(*picked)) : std::nullopt, c.picked);
        EXPECT_EQ(Names(logic->GetTarget()), c.automatic);
        engine::Destroy(logic);
    }
}

// A per-target play makes one object per target, one frame apart, and ends when the last is gone.
TEST_F(SkillFormsTest, APerTargetPlayMakesOneObjectPerTargetOneFrameApart) {
    TableSkillInfo* logic = Logic(kPerTarget, Skill(kPerTarget));
    bool done = false;
    logic->StartCoroutine(Drive(logic, Foes(3), &done));
    std::vector<int> alive;
    for (int frame = 0; frame < 4; ++frame) {
        alive.push_back(ObjectsNamed(caster->transform(), "PF_BS_Skill_990004"));
        Step(1);
    }
    EXPECT_EQ(alive, (std::vector<int>{1, 2, 3, 3}));
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_990004"), 0);
}

// A kept play and a normal-attack play are made once and serve every later use.
TEST_F(SkillFormsTest, KeptPlaysAreMadeOnceAndServeEveryUse) {
    for (int id : {kPersistent, kNormal}) {
        SCOPED_TRACE(id);
        TableSkillInfo* logic = Logic(id, Skill(id));
        SkillPlayBG* first = nullptr;
        for (int use = 0; use < 3; ++use) {
            hits.clear();
            ASSERT_TRUE(Use(logic, Foes(2))) << "use " << use;
            if (!first)
                first = logic->skillPlayCtr.get();
            EXPECT_EQ(logic->skillPlayCtr.get(), first);
            EXPECT_EQ(hits.size(), id == kNormal ? 6u : 6u) << "three hits on each of two targets";
        }
        EXPECT_NE(first, nullptr);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    EXPECT_EQ(caster->gameObject()->GetComponents<RecordingPlay>().size(), 1u)
        << "the normal attack on the caster";
}

// The damage split of each hit rule: events share the power equally, timed steps by their shares, and
// a clip's events outside the rule strike nothing.
TEST_F(SkillFormsTest, TheDamageSplitSumsToThePowerForEachTarget) {
    struct Case {
        int id;
        std::vector<float> shares;  // of the power, per hit
    };
    const Case cases[] = {
        {kOneShot, {1 / 3.0f, 1 / 3.0f, 1 / 3.0f}},  // "Skill…" events; "Smoke" is no hit
        {kNamed, {0.25f, 0.25f, 0.5f}},              // timed steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hits.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id, 150));
        ASSERT_TRUE(Use(logic, Foes(6)));
        const float power = caster->AllBuffStatApply().attack * 1.5f;
        for (BattleUnitCtr* t : foes) {
            std::vector<float> got;
            for (const auto& [who, amount] : hits)
                if (who == t->gameObject()->name())
                    got.push_back(amount / power);
            ASSERT_EQ(got.size(), c.shares.size()) << t->gameObject()->name();
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_NEAR(got[i], c.shares[i], 1e-4f);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// At the last hit: the per-target callbacks for each target, then the plain ones, in that order, once.
TEST_F(SkillFormsTest, TheLastHitRunsTheCallbacksInOrderOnce) {
    r_skill* skill = Skill(kOneShot);
    std::vector<std::string> order;
    auto* object = engine::GameObject::Create("PF_BS_Skill_990001", caster->transform());
    auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_990001"));
    ASSERT_NE(play, nullptr);
    play->Init(
        caster, Foes(2), nullptr, skill->levels.front().get(), false,
        [&](BattleUnitCtr* u) { order.push_back("target " + u->gameObject()->name()); },
        [&](BattleUnitCtr* u) { order.push_back("target2 " + u->gameObject()->name()); }, 0);
    play->onSkillEnd = [&] { order.push_back("hit"); };
    play->onSkillEnd2 = [&] { order.push_back("hit2"); };
    engine::Ref<engine::GameObject> held(object);
    ASSERT_TRUE(RunUntil([&] { return !held; }, 10));
    EXPECT_EQ(order, (std::vector<std::string>{"target foe0", "target2 foe0", "target foe1", "target2 foe1",
                                               "hit", "hit2"}));
}

// A caster that dies during its clip deals no further hits and runs no callback; the play still ends.
TEST_F(SkillFormsTest, ACasterKilledDuringItsClipStopsStriking) {
    r_skill* skill = Skill(kOneShot);
    int callbacks = 0;
    auto* object = engine::GameObject::Create("PF_BS_Skill_990001", caster->transform());
    auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_990001"));
    play->Init(
        caster, Foes(1), nullptr, skill->levels.front().get(), false, [&] { ++callbacks; }, 0);
    engine::Ref<engine::GameObject> held(object);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 5));
    caster->unit.hp = 0;
    ASSERT_TRUE(RunUntil([&] { return !held; }, 5));
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_EQ(callbacks, 0);
}

// The effect form: the kind's define and rules with the row's duration, key and value; the class keeps
// its own name (the log's), misspelt or not.
TEST_F(SkillFormsTest, AnEffectRowRunsItsKindWithTheRowsNumbers) {
    r_skill* skill = Skill(kNone, 2, 30);  // two turns, 30 %
    const r_skill_level* level = skill->levels.front().get();
    BattleUnitCtr* holder = foes[0];
    auto add = [&](const std::string& cls) {
        BattleUnitCtr::BuffClass make = [cls](engine::GameObject* go) {
            return dynamic_cast<BuffBG*>(go->AddComponent(cls));
        };
        return holder->BuffAdd(caster, make, skill, level, nullptr);
    };
    IBuff* up = add("B_Active_990001");
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(BattleUnitCtr::BuffClassName(up), "B_Active_990001");
    EXPECT_EQ(up->GetBuffDefine(), BuffDefine::ATTACK_UP);
    EXPECT_FLOAT_EQ(up->GetBuffDurationTime(), 2);
    EXPECT_EQ(up->GetCompareKey(), 1);
    EXPECT_FLOAT_EQ(holder->AllBuffStatApply().attack, 100 * 1.3f);
    IBuff* stun = add("B_Acitve_990006");
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(BattleUnitCtr::BuffClassName(stun), "B_Acitve_990006");
    EXPECT_EQ(stun->GetBuffDefine(), BuffDefine::STUN);
}

// A turns effect ignores the clock; a seconds effect runs on the clock, and its holder's turn ends wear
// it down as well.
TEST_F(SkillFormsTest, ATurnsEffectIgnoresTheClockAndASecondsOneRunsOnBoth) {
    struct Case {
        const char* cls;
        bool endsOnTheClock;
    };
    const Case cases[] = {{"B_Active_990001", false}, {"B_Active_990003", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        r_skill* skill = Skill(kNone, 2, 30);
        const std::string cls = c.cls;
        BattleUnitCtr::BuffClass make = [cls](engine::GameObject* go) {
            return dynamic_cast<BuffBG*>(go->AddComponent(cls));
        };
        BattleUnitCtr* holder = foes[1];
        holder->AllActiveBuffDelete();
        IBuff* b = holder->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr);
        ASSERT_NE(b, nullptr);
        if (c.endsOnTheClock) {
            b->BuffTurnCount();
            EXPECT_EQ(Held(holder, c.cls), 1) << "the count alone does not end it";
            RunSeconds(0.5);
            EXPECT_EQ(Held(holder, c.cls), 1);
            RunSeconds(0.6);
            EXPECT_EQ(Held(holder, c.cls), 0) << "a turn end took a second off its two";
        } else {
            RunSeconds(10);
            EXPECT_EQ(Held(holder, c.cls), 1) << "the clock does not count it";
            b->BuffTurnCount();
            EXPECT_EQ(Held(holder, c.cls), 1);
            b->BuffTurnCount();
            EXPECT_EQ(Held(holder, c.cls), 0);
        }
    }
}

// A chance lands when its draw is below it: 100 % always, 0 % never.
TEST_F(SkillFormsTest, AnEffectsChanceLandsWhenTheDrawIsBelowIt) {
    for (int chance : {0, 100}) {
        r_skill* skill = Skill(kNone, 2, 30, chance);
        int landed = 0;
        for (int i = 0; i < 40; ++i) {
            BattleUnitCtr::BuffClass make = [](engine::GameObject* go) {
                return dynamic_cast<BuffBG*>(go->AddComponent("B_Active_990004"));
            };
            IBuff* b = foes[2]->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr);
            auto* bg = dynamic_cast<BuffBG*>(b);
            if (bg && !bg->IsEnded())
                ++landed;
            foes[2]->AllActiveBuffDelete();
        }
        EXPECT_EQ(landed, chance == 100 ? 40 : 0) << chance;
    }
}

// An effect the holder refuses runs none of its set-up after the refusal: no tick is armed.
TEST_F(SkillFormsTest, ARefusedEffectArmsNothingAfterItsRefusal) {
    r_skill* skill = Skill(kNone, 2, 30);
    BattleUnitCtr* holder = foes[3];
    ASSERT_NE(holder->BuffAdd<B_ProtectDebuff>(caster, skill, skill->levels.front().get()), nullptr);
    BattleUnitCtr::BuffClass make = [](engine::GameObject* go) {
        return dynamic_cast<BuffBG*>(go->AddComponent("B_Active_990005"));
    };
    IBuff* poison = holder->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr);
    ASSERT_NE(poison, nullptr);
    EXPECT_TRUE(dynamic_cast<BuffBG*>(poison)->IsEnded());
    EXPECT_FALSE(poison->BuffEffectActive()) << "no tick armed";
    EXPECT_EQ(Held(holder, "B_Active_990005"), 0);
}

// Names: a table's names resolve, a name no table holds creates nothing, and a row over no kind
// registers nothing and says so.
TEST_F(SkillFormsTest, NamesResolveThroughTheTablesOnly) {
    auto& registry = engine::ComponentRegistry::Global();
    for (const char* name :
         {"A_990001Skill", "A_990005Skill", "SP_990002", "B_Active_990001", "B_Acitve_990006"})
        EXPECT_TRUE(registry.Contains(name)) << name;
    EXPECT_FALSE(registry.Contains("A_990099Skill"));
    const ActiveEffectRow bad[] = {{"B_Active_990099", "B_NoSuchKind"}};
    RegisterActiveEffectRows(bad);
    EXPECT_FALSE(registry.Contains("B_Active_990099"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"B_Active_990099", "B_NoSuchKind"}));

    // A slot whose skill names no class has no logic.
    r_skill* skill = Skill(990099);
    auto* slot = caster->gameObject()->AddComponent<ActiveSkillInfoBG>();
    slot->Init(caster, skill, skill->levels, 1, false);
    EXPECT_EQ(slot->skillBG, nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, {"no skill class A_990099Skill"}));
}

// Mend: a play with no targets calls nothing and ends (one-shot: its object goes; persistent:
// isSkillEnd is set), so its logic never waits for ever.
TEST_F(SkillFormsTest, APlayHandedNoTargetsCallsNothingAndEnds) {
    r_skill* skill = Skill(kOneShot);
    int calls = 0;
    auto* object = engine::GameObject::Create("PF_BS_Skill_990001", caster->transform());
    auto* once = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_990001"));
    once->Init(
        caster, {}, nullptr, skill->levels.front().get(), false, [&](BattleUnitCtr*) { ++calls; }, 0);
    engine::Ref<engine::GameObject> held(object);
    ASSERT_TRUE(RunUntil([&] { return !held; }, 3));

    auto* kept = dynamic_cast<SkillPlayBG*>(
        engine::GameObject::Create("PF_BS_Skill_990002", caster->transform())->AddComponent("SP_990002"));
    kept->Init(caster, nullptr, skill->levels.front().get(), 0);
    kept->TargetSetting({}, [&](BattleUnitCtr*) { ++calls; });
    kept->InvokeAction(0, 0, 0, false);
    EXPECT_TRUE(kept->isSkillEnd());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(hits.empty());
}

// Mend: pools that plays index by target hold one entry per target for all six units of a side.
TEST_F(SkillFormsTest, PoolsServeEveryTargetOfAFullSide) {
    r_skill* skill = Skill(kPersistent);
    auto* kept = dynamic_cast<TableSkillPlay*>(
        engine::GameObject::Create("PF_BS_Skill_990002", caster->transform())->AddComponent("SP_990002"));
    kept->Init(caster, nullptr, skill->levels.front().get(), 0);
    EXPECT_EQ(kept->effectPool.size(), static_cast<size_t>(3 * TableSkillPlay::kMaxTargets));
    kept->TargetSetting(foes, [](BattleUnitCtr*) {});
    kept->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil([&] { return hits.size() == 18u; }, 5));
    const auto shown = std::count_if(kept->effectPool.begin(), kept->effectPool.end(),
                                     [](const auto& fx) { return fx && fx->activeSelf(); });
    EXPECT_EQ(shown, 18) << "one effect per target and hit";

    // The common buff play, built for four, grows to six targets at its use.
    auto* buff = engine::GameObject::Create("PF_BS_Skill_990008", caster->transform())
                     ->AddComponent<SP_EnemyCommonBuff>();
    buff->InitBuffEffectSetting(SkillPrefabManagerBG::Ins()->PF_SPE_AttackUp, 0, "Skill", 0.5f);
    buff->Init(caster, nullptr, skill->levels.front().get(), 0);
    ASSERT_EQ(buff->effectPool.size(), 4u);
    buff->TargetSetting(foes, nullptr, nullptr, nullptr, nullptr);
    buff->InvokeAction(0, 0, 0, false);
    RunSeconds(0.8);
    const auto lit = std::count_if(buff->effectPool.begin(), buff->effectPool.end(),
                                   [](const auto& fx) { return fx && fx->activeSelf(); });
    EXPECT_EQ(lit, 6);
}

// Mend: one "HitEffectRoot" and one ready effect per play, however many uses.
TEST_F(SkillFormsTest, APlayMakesItsHitEffectRootAndReadyEffectOnce) {
    r_skill* skill = Skill(kPersistent);
    auto* kept = dynamic_cast<TableSkillPlay*>(
        engine::GameObject::Create("PF_BS_Skill_990002", caster->transform())->AddComponent("SP_990002"));
    kept->Init(caster, nullptr, skill->levels.front().get(), 0);
    for (int use = 0; use < 3; ++use) {
        kept->InitHitEffectRoot();
        kept->TargetSetting(Foes(1), [](BattleUnitCtr*) {});
        kept->InvokeAction(0, 0, 0, false);
        ASSERT_TRUE(RunUntil([&] { return kept->isSkillEnd(); }, 5));
    }
    EXPECT_EQ(ObjectsNamed(kept->transform(), "HitEffectRoot"), 1);
    ASSERT_NE(PrefabManager::Ins()->PF_SkillReadyEffect_NPC, nullptr);
    EXPECT_EQ(ObjectsNamed(kept->transform(), "PF_SkillReadyEffect_NPC"), 1);
}

// The one end step puts back what a play changed: the caster's place and drawing order.
TEST_F(SkillFormsTest, TheEndStepPutsTheCasterBack) {
    caster->transform()->SetLocalPosition({300, 0, 0});
    foes[0]->transform()->SetLocalPosition({-300, 0, 0});
    const engine::Vector3 home = caster->transform()->localPosition();
    const int order = skillunit::SortingOrder(caster);
    TableSkillInfo* logic = Logic(kNamed, Skill(kNamed));
    bool done = false;
    logic->StartCoroutine(Drive(logic, Foes(1), &done));
    ASSERT_TRUE(RunUntil([&] { return caster->transform()->localPosition() != home; }, 5)) << "it dashes";
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    EXPECT_EQ(caster->transform()->localPosition(), home);
    EXPECT_EQ(skillunit::SortingOrder(caster), order);
}

// Mend: a main skill's end step gives the battle back its own speed, never a bare 1.
TEST_F(SkillFormsTest, AMainSkillsEndRestoresTheBattlesOwnTimeScale) {
    r_skill* skill = Skill(kOneShot);
    const float own = field()->PlayTimeScale();
    ASSERT_NE(own, 1.0f);
    auto* object = engine::GameObject::Create("PF_BS_Skill_990001", caster->transform());
    auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_990001"));
    play->Init(caster, Foes(1), nullptr, skill->levels.front().get(), /*mainSkill=*/true,
               SkillPlayBG::Action{}, 0);
    engine::Time::SetTimeScale(0.3f);  // the cut-in's slow motion
    ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 20));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), own) << "at the end step, before the object goes";
}

// The presentation a row names: the weapon flash at each hit, its children and object turned once for
// the enemy side, the zoom onto the point halfway to its target, the special background while it plays;
// the end step puts camera and background away, and the hits are those of the plain row.
TEST_F(SkillFormsTest, ARowsPresentationShowsAroundItsHitsAndTheEndPutsItAway) {
    auto* camera = engine::GameObject::Create("BattleCamera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    field()->battleCamera = camera;
    engine::GameObject* cut = engine::GameObject::Create("SkillCut");
    engine::GameObject* background = engine::GameObject::Create("Skill_Bg", cut->transform());
    field()->skillCutInCtr = cut->AddComponent<SkillCutInCtr>();
    engine::GameObject* weapon = engine::GameObject::Create("Weapon", caster->transform());
    engine::GameObject* particle = engine::GameObject::Create("Flash", weapon->transform());
    particle->AddComponent<engine::ParticleSystem>();
    particle->transform()->SetLocalScale({3, 3, 3});
    caster->attackEffect = weapon;
    caster->attackParticle = {particle};
    caster->transform()->SetLocalPosition({300, 0, 0});
    foes[0]->transform()->SetLocalPosition({-300, 40, 0});

    r_skill* skill = Skill(kShown);
    auto* object = engine::GameObject::Create("PF_BS_Skill_990008", caster->transform());
    engine::GameObject* child = engine::GameObject::Create("Slash", object->transform());
    auto* play = dynamic_cast<TableSkillPlay*>(object->AddComponent("SP_990008"));
    ASSERT_NE(play, nullptr);
    play->Init(caster, Foes(1), nullptr, skill->levels.front().get(), false, SkillPlayBG::Action{}, 0);
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 5));
    EXPECT_EQ(particle->transform()->localScale(), engine::Vector3::one) << "the flash played at the hit";
    EXPECT_TRUE(particle->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(object->transform()->localEulerAngles().y, 180) << "turned once for the enemy side";
    EXPECT_FLOAT_EQ(child->transform()->localEulerAngles().y, 180);
    EXPECT_TRUE(background->activeSelf());
    RunSeconds(0.3);
    EXPECT_NEAR(camera->orthographicSize, 0.8f, 1e-3);
    EXPECT_NE(camera->transform()->localPosition(), engine::Vector3{});

    ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 10));
    RunSeconds(1);
    EXPECT_NEAR(camera->orthographicSize, 1, 1e-3);
    EXPECT_EQ(camera->transform()->localPosition(), engine::Vector3{});
    EXPECT_FALSE(background->activeSelf());
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    ASSERT_EQ(hits.size(), 3u);
    for (const auto& [who, amount] : hits)
        EXPECT_NEAR(amount, power / 3, 1e-2f) << who;
    field()->battleCamera = nullptr;
}

// A caster without a weapon effect shows no flash; a player's play is not turned.
TEST_F(SkillFormsTest, APlayersRowIsNotTurnedAndNoWeaponMeansNoFlash) {
    BattleUnitCtr* hero = Unit("hero", UnitSide::PLAYER, {.position = 5, .attack = 1000});
    Figure(hero, {{"Skill", 1.2f, {{"Skill1", 0.3f}, {"Skill2", 0.6f}, {"Skill3", 0.9f}}}, {"Idle", 1, {}}});
    engine::GameObject* particle = engine::GameObject::Create("Flash", hero->transform());
    particle->AddComponent<engine::ParticleSystem>();
    particle->transform()->SetLocalScale({3, 3, 3});
    hero->attackParticle = {particle};  // a particle, but no weapon effect

    r_skill* skill = Skill(kShown);
    auto* object = engine::GameObject::Create("PF_BS_Skill_990008", hero->transform());
    auto* play = dynamic_cast<TableSkillPlay*>(object->AddComponent("SP_990008"));
    ASSERT_NE(play, nullptr);
    play->Init(hero, {foes[1]}, nullptr, skill->levels.front().get(), false, SkillPlayBG::Action{}, 0);
    ASSERT_TRUE(RunUntil([&] { return play->isSkillEnd(); }, 10));
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_EQ(particle->transform()->localScale(), (engine::Vector3{3, 3, 3}));
    EXPECT_FLOAT_EQ(object->transform()->localEulerAngles().y, 0);
}

}  // namespace
