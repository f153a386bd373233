// The skills 281xxx on a small field: every id used once (the targets its rule picks, what each target
// takes by its play's split, the effects it leaves with their durations, the gauges and hp it moves, and
// the field as it was after the play), then the rules of their own steps (conditions, second strikes,
// stacking wounds, barriers, bonus plays, the plays no logic makes, the mends of the family).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/Passives.h"
#include "battle/buffs/StatKinds.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "battle/units/BarrierSystem.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "skills/271-281/Family281.h"
#include "skills/271-281/Plays281.h"
#include "skills/SkillClasses.h"
#include "skills/tests/SkillBundleTemplates.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using Rule = SkillInfoBG::SkillTargetRule;

using skilltest::Recording;

// A mark that leaves its holder's list when it is ended (a renewal or a clean-up), as a landed effect does.
class HeldMark : public battletest::TestMark {
  public:
    void Hold(BattleUnitCtr* holder) {
        battleUnitCtr = holder;
        deleteAction = [holder, this] { std::erase(holder->buffList, static_cast<IBuff*>(this)); };
    }
};

// The plays other families build (the 271 family's, the 261 family's): a stand-in row until they land.
SkillPlayRow StandIn(int id, int hits, bool deals) {
    SkillPlayRow r;
    r.id = id;
    r.kind =
        (id == 261123 || id == 261017 || id == 261018) ? SkillPlayKind::PERSISTENT : SkillPlayKind::ONE_SHOT;
    r.hits = SkillHitRule::TIMED;
    for (int i = 0; i < hits; ++i)
        r.timed.push_back({0.3f, 1.0f / static_cast<float>(hits)});
    r.deals = deals;
    return r;
}

// How a target's damage follows from the power: none; the power recorded by the family's play; a
// quarter of it; or a real strike of a generic play (its hp falls).
enum class Split { NONE, FULL, QUARTER, STRIKE };
// What else a use moves: the targets lose value3 % of a gauge (or a whole one), the caster gains
// value2 % or value3 %, each target gains value1 %, a target is healed.
enum class Move {
    NONE,
    TARGETS_LOSE,
    TARGETS_LOSE_ALL,
    CASTER_GAINS_V2,
    CASTER_GAINS_V3,
    TARGETS_GAIN,
    HEALED
};

struct Fx {
    const char* effect;
    int turns;  // its duration: buff1_turn 2, buff2_turn 3, buff3_turn 4; 0: never counted down
    bool onCaster = false;
    int count = 1;
};

struct Case {
    int id;
    Rule rule;
    Split split;
    std::vector<Fx> fx;
    Move move = Move::NONE;
};

class Skills281Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        std::vector<SkillPlayRow> standIns;
        for (auto [id, hits, deals] : {std::tuple{281001, 3, true},
                                       {281002, 1, false},
                                       {281003, 3, true},
                                       {281005, 1, false},
                                       {281008, 1, false},
                                       {261123, 1, true},
                                       {261017, 1, false},
                                       {261018, 1, true}})
            if (!skill_plays::RowOf("SP_" + std::to_string(id)))
                standIns.push_back(StandIn(id, hits, deals));
        standIns_ = standIns;
        RegisterSkillPlayRows(standIns_);
        for (const SkillPlayRow& row : family281::PlayRows())
            Record(row.id);
        for (const SkillPlayRow& row : family281::PlayRows())
            ownRows_.insert("SP_" + std::to_string(row.id));
        for (const SkillPlayRow& row : standIns_)
            ownRows_.insert("SP_" + std::to_string(row.id));
        // Another family's play: recorded when it is a bare row (its own or a stand-in another test left),
        // kept when it has steps of its own.
        for (int id : {281001, 281002, 281003, 281005, 281008, 261123, 261017, 261018}) {
            engine::Component* probe = Probe("SP_" + std::to_string(id));
            if (!probe || typeid(*probe) == typeid(TableSkillPlay) ||
                typeid(*probe) == typeid(Recording<TableSkillPlay>))
                Record(id);
        }

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .hpRatio = 0.5f, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Attack", 0.6f, {{"Hit", 0.2f}}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}, {"Skill2", 0.5f}}},
                        {"Skill_1", 1.0f, {{"Skill1", 0.3f}, {"Skill2", 0.5f}}},
                        {"Skill_2", 1.0f, {{"Skill1", 0.3f}, {"Skill2", 0.5f}}},
                        {"Skill2", 1.0f, {{"Skill1", 0.3f}, {"Skill2", 0.5f}}},
                        {"Idle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        for (int i = 0; i < 4; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC,
                                {.position = i,
                                 .hpRatio = 1.0f - 0.2f * static_cast<float>(i),
                                 .attack = 100.0f + 10.0f * static_cast<float>(i),
                                 .defence = 80.0f - 10.0f * static_cast<float>(i),
                                 .maxHp = 100000}));
        for (BattleUnitCtr* u : Everyone()) {
            u->unit.speed = 100;
            ratios_[u] = u->unit.hp_ratio;
        }
    }

    battletest::TestMark* Mark(BattleUnitCtr* u, BuffDefine define, BuffType type) {
        auto* mark = engine::GameObject::Create("mark", u->transform())->AddComponent<HeldMark>();
        mark->Mark(define, type);
        mark->Hold(u);
        u->buffList.push_back(mark);
        return mark;
    }

    // The overload passive of that id on the unit, as the battle attaches it, with that stack.
    B_Passive_281084* OverloadOf(BattleUnitCtr* u, int id, int stack) {
        r_skill* skill = Skill(id);
        skill->skill_type = 250002;
        u->AttachPassiveEffect(skill, 1, PassiveSkillKind::NORMAL);
        auto* p = u->buffList.empty() ? nullptr : dynamic_cast<B_Passive_281084*>(u->buffList.back());
        EXPECT_NE(p, nullptr) << id;
        if (p)
            p->stack = stack;
        return p;
    }

    void Record(int id) {
        const std::string name = "SP_" + std::to_string(id);
        auto& registry = engine::ComponentRegistry::Global();
        engine::Component* probe = Probe(name);
        if (dynamic_cast<family281::SP_281006*>(probe))
            registry.Register<Recording<family281::SP_281006>>(name);
        else if (dynamic_cast<family281::SP_281009*>(probe))
            registry.Register<Recording<family281::SP_281009>>(name);
        else if (dynamic_cast<family281::SP_281021*>(probe))
            registry.Register<Recording<family281::SP_281021>>(name);
        else if (dynamic_cast<family281::SP_281042*>(probe))
            registry.Register<Recording<family281::SP_281042>>(name);
        else if (dynamic_cast<family281::SP_281051*>(probe))
            registry.Register<Recording<family281::SP_281051>>(name);
        else if (dynamic_cast<family281::SP_281108*>(probe))
            registry.Register<Recording<family281::SP_281108>>(name);
        else if (dynamic_cast<family281::SubHitPlay*>(probe))
            registry.Register<Recording<family281::SubHitPlay>>(name);
        else if (dynamic_cast<family281::SP_281035*>(probe))
            registry.Register<Recording<family281::SP_281035>>(name);
        else if (dynamic_cast<family281::SP_281082*>(probe))
            registry.Register<Recording<family281::SP_281082>>(name);
        else if (dynamic_cast<family281::SP_281083*>(probe))
            registry.Register<Recording<family281::SP_281083>>(name);
        else if (dynamic_cast<family281::SP_281032*>(probe))
            registry.Register<Recording<family281::SP_281032>>(name);
        else if (dynamic_cast<family281::SP_281053*>(probe))
            registry.Register<Recording<family281::SP_281053>>(name);
        else if (dynamic_cast<family281::SP_281073*>(probe))
            registry.Register<Recording<family281::SP_281073>>(name);
        else if (dynamic_cast<family281::SP_281059*>(probe))
            registry.Register<Recording<family281::SP_281059>>(name);
        else if (dynamic_cast<family281::SP_281060*>(probe))
            registry.Register<Recording<family281::SP_281060>>(name);
        else if (dynamic_cast<family281::SP_281074*>(probe))
            registry.Register<Recording<family281::SP_281074>>(name);
        else if (dynamic_cast<family281::SP_281110*>(probe))
            registry.Register<Recording<family281::SP_281110>>(name);
        else if (dynamic_cast<family281::SP_281111*>(probe))
            registry.Register<Recording<family281::SP_281111>>(name);
        else if (dynamic_cast<family281::SP_281116*>(probe))
            registry.Register<Recording<family281::SP_281116>>(name);
        else if (dynamic_cast<family281::SP_281117*>(probe))
            registry.Register<Recording<family281::SP_281117>>(name);
        else if (dynamic_cast<TableSkillPlay*>(probe) || !probe)
            registry.Register<Recording<TableSkillPlay>>(name);
        else
            return;
        recorded_.insert(name);
    }
    // The plays whose hits the test records; another family's own play deals its hits for real.
    std::set<std::string> recorded_;
    std::set<std::string> ownRows_;  // the family's play rows and this test's stand-ins
    engine::Component* Probe(const std::string& name) {
        engine::GameObject* scratch = engine::GameObject::Create("probe");
        engine::Component* made = scratch->AddComponent(name);
        probes_.push_back(scratch);
        return made;
    }

    // One level: the power 120 %, value2 100 (every chance lands), value3 20; the buff rows' durations
    // 2, 3 and 4 turns and their values 20/7, 30/11 and 40, so each effect shows which it read.
    r_skill* Skill(int id, const std::function<void(r_skill_level&)>& tweak = nullptr) {
        auto skill = std::make_unique<r_skill>();
        skill->skill_id = id;
        skill->skill_type = 250001;
        auto l = std::make_shared<r_skill_level>();
        l->skill_id = id;
        l->skill_level = 1;
        l->value1 = 120;
        l->value2 = 100;
        l->value3 = 20;
        l->buff1_rate = l->buff2_rate = l->buff3_rate = 100;
        l->buff1_turn = 2;
        l->buff2_turn = 3;
        l->buff3_turn = 4;
        l->buff1 = std::make_shared<r_buff>();
        l->buff1->buff_value1 = 20;
        l->buff1->buff_value2 = 7;
        l->buff2 = std::make_shared<r_buff>();
        l->buff2->buff_value1 = 30;
        l->buff2->buff_value2 = 11;
        l->buff3 = std::make_shared<r_buff>();
        l->buff3->buff_value1 = 40;
        if (tweak)
            tweak(*l);
        skill->levels.push_back(l);
        skills_.push_back(std::move(skill));
        return skills_.back().get();
    }
    TableSkillInfo* Logic(int id, r_skill* skill, BattleUnitCtr* user = nullptr) {
        user = user ? user : caster;
        auto* logic = dynamic_cast<TableSkillInfo*>(
            user->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        EXPECT_NE(logic, nullptr) << id;
        if (logic)
            logic->Init(user, skill, skill->levels, 1, false);
        return logic;
    }
    void Reset() {
        hits.clear();
        // The marks and passives a case put by hand leave first; the landed effects end as in battle.
        for (BattleUnitCtr* u : Everyone())
            std::erase_if(u->buffList, [](IBuff* b) {
                const bool byHand = dynamic_cast<battletest::TestMark*>(b);
                if (byHand)
                    engine::Destroy(dynamic_cast<engine::Component*>(b)->gameObject());
                return byHand;
            });
        for (BattleUnitCtr* u : Everyone()) {
            u->AllActiveBuffDelete();
            for (IBuff* b : std::vector<IBuff*>(u->buffList))
                if (b->GetBuffTime() == BuffTimeKind::PASSIVE)
                    b->BuffDelete();
        }
        RunSeconds(0.1);
        for (BattleUnitCtr* u : Everyone()) {
            u->buffList.clear();
            u->unit.hp_ratio = ratios_[u];
            u->unit.hp = u->unit.max_hp * u->unit.hp_ratio;
            u->unit.is_dead = false;
            u->TurnPointInit();
            u->AddTurnPoints(250);
            u->ResetDamageProp();
        }
    }
    // The effect of that class on the unit, or none.
    static BuffBG* EffectOf(BattleUnitCtr* u, std::string_view cls) {
        for (IBuff* b : u->buffList)
            if (BattleUnitCtr::BuffClassName(b) == cls)
                return dynamic_cast<BuffBG*>(b);
        return nullptr;
    }
    // Uses the skill until `landed` holds (at most `tries` times): a chance of 100 % still meets the other
    // side's resistance roll (at most 85 %), the dice's own rule, tested with the framework.
    bool UseUntil(SkillInfoBG* logic, const std::vector<BattleUnitCtr*>& targets,
                  const std::function<bool()>& landed, int tries = 25) {
        for (int i = 0; i < tries; ++i) {
            if (!Use(logic, targets))
                return false;
            if (landed())
                return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<r_skill>> skills_;
    std::vector<engine::GameObject*> probes_;
    std::vector<SkillPlayRow> standIns_;
    std::map<BattleUnitCtr*, float> ratios_;
};

constexpr Split N = Split::NONE, F = Split::FULL, S = Split::STRIKE;
constexpr Rule kFoes = Rule::ALL_ENEMY_UNIT, kOne = Rule::ONE_ENEMY_UNIT, kAllies = Rule::ALL_ALLY_UNIT,
               kSelf = Rule::MYSELF;

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {281001, kOne, F, {}, Move::CASTER_GAINS_V2},
        {281002, kAllies, N, {{"B_Active_281002A", 2}, {"B_Active_281002B", 3}}},
        {281003, kFoes, F, {}, Move::TARGETS_LOSE},
        {281004, kOne, S, {}},
        {281005, kFoes, N, {{"B_Active_281005", 2}}},
        {281006, kFoes, F, {}},
        {281007, kOne, S, {{"B_Active_281007A", 2}, {"B_Active_281007B", 3}}},
        {281008, kAllies, N, {{"B_Active_281008", 2}}},
        {281009, kFoes, F, {}},
        // Without a stat-up on the caster nothing is rolled (the condition has its own test).
        {281010, kOne, S, {}},
        {281011, kSelf, N, {{"B_Active_281011A", 2}, {"B_Active_281011B", 2}}},
        {281012, kFoes, F, {}},
        {281013, kOne, S, {{"B_Active_281013", 2}}},
        {281014, kAllies, N, {{"B_Active_281014A", 2}, {"B_Active_281014B", 2}}, Move::TARGETS_GAIN},
        {281015, kOne, S, {}},
        {281016, kOne, S, {{"B_Active_281016", 2}}},
        {281017, kAllies, N, {{"B_Active_281017A", 2}, {"B_Active_281017B", 2}}},
        {281018, kFoes, F, {}, Move::TARGETS_LOSE},
        {281019, kOne, S, {{"B_Active_281019", 2}}},
        {281020, kAllies, N, {}, Move::TARGETS_GAIN},
        {281021, kFoes, F, {}},
        {281022, kOne, S, {{"B_Active_281022", 2}}},
        {281023, kSelf, N, {}, Move::HEALED},
        {281024, kFoes, F, {{"B_Active_281024", 2}}},
        {281025, kOne, S, {{"B_Active_281025A", 2}, {"B_Active_281025B", 3}}},
        {281026, kSelf, N, {{"B_Active_281026A", 2}, {"B_Active_281026B", 3}}, Move::HEALED},
        {281027, kFoes, F, {{"B_Active_281027A", 2}, {"B_Active_281027B", 3}}},
        {281028, kOne, S, {{"B_Active_281028", 2}}},
        {281030, kFoes, S, {}},
        {281031, kOne, S, {{"B_Active_281031", 2}}},
        {281032, kFoes, F, {{"B_Active_281032", 2, false, 2}}},
        {281033, kFoes, S, {{"B_Active_281033A", 2}, {"B_Active_281033B", 3}}},
        {281034, kFoes, S, {}},
        {281035, kFoes, F, {}},
        {281036, kFoes, F, {{"B_Active_281036", 0}}},
        {281037, kOne, S, {{"B_Active_281037", 2}}},
        {281039, kFoes, F, {{"B_Active_281039A", 2}, {"B_Active_281039B", 3}}},
        {281040, kOne, S, {{"B_Active_281040", 2}}},
        {281041, kFoes, N, {{"B_Active_281041A", 2}, {"B_Active_281041B", 2}}},
        {281042, kFoes, F, {}},
        {281043, kOne, S, {{"B_Active_281043", 2}}},
        {281044, kFoes, F, {{"B_Active_281044", 2}}},
        {281045, kFoes, F, {{"B_Active_281045", 2}}},
        {281046, kOne, S, {{"B_Active_281046", 2}}},
        {281047, kFoes, N, {{"B_Active_281047A", 2}, {"B_Active_281047B", 3}}},
        {281048, kFoes, F, {{"B_Active_281048", 2}}},
        {281049, kOne, S, {{"B_Active_281049", 2}}},
        {281050, kAllies, N, {{"B_Active_281050", 2}}, Move::TARGETS_GAIN},
        {281051, kOne, F, {}},
        {281052, kOne, S, {{"B_Active_281052", 0}}},
        {281053, kFoes, F, {{"B_Active_281053", 2}}},
        {281055, kOne, S, {{"B_Active_281055A", 2}, {"B_Active_281055B", 3}}},
        {281056, kOne, S, {}},
        {281057, kFoes, S, {{"B_Active_281057A", 2}, {"B_Active_281057B", 3}}, Move::TARGETS_LOSE_ALL},
        // value2 100: every hit is critical, so the silence is rolled and lands.
        {281058, kOne, S, {{"B_Active_281058", 2}}},
        // Without a barrier on the caster the barrier skills give nothing (their own test has one).
        {281059, kFoes, F, {}},
        {281060, kSelf, N, {}},
        {281061, kOne, S, {{"B_Active_281061", 2}}},
        {281062, kFoes, F, {}},
        {281063, kSelf, N, {{"B_Active_281063", 2}}},
        {281064, kOne, S, {{"B_Active_281064", 2}}},
        {281065, kFoes, F, {{"B_Active_281065", 2}}},
        {281066, kSelf, N, {{"B_Active_281066", 2}}},
        {281067, kOne, S, {{"B_Active_281067", 0}}},
        {281068, kFoes, F, {{"B_Active_281068", 2}}},
        {281070, kOne, S, {{"B_Active_281070A", 0}, {"B_Active_281070B", 2}}},
        {281071, kFoes, F, {{"B_Active_281071", 2}}},
        {281073, kFoes, F, {}},
        {281074, kFoes, F, {}},
        {281076, kFoes, F, {}},
        {281077, kFoes, F, {}},
        {281079, kFoes, F, {}},
        {281080, kFoes, F, {}},
        {281082, kFoes, F, {}},
        // Without an overload passive the overload skills only strike (their own test has one).
        {281083, kFoes, F, {}},
        {281085, kFoes, F, {}},
        {281086, kFoes, F, {}},
        {281088, kFoes, F, {}},
        {281089, kFoes, F, {}},
        {281100, kOne, S, {{"B_Active_281100", 2}}},
        {281101, kSelf, N, {{"B_Active_281101", 2}}, Move::HEALED},
        {281102, kFoes, F, {{"B_Active_281102", 2}}},
        {281103, kOne, S, {}, Move::TARGETS_LOSE},
        {281104, kOne, S, {{"B_Active_281104", 2}}},
        {281105, kOne, F, {{"B_Active_281105", 2, false, 3}}},
        {281106, kOne, S, {}, Move::TARGETS_LOSE},
        {281107, kOne, F, {{"B_Active_281107A", 2}, {"B_Active_281107B", 3}}},
        {281108, kFoes, F, {}, Move::TARGETS_LOSE},
        {281109, kOne, S, {}},
        {281110, kFoes, F, {}},
        {281111, kFoes, F, {}, Move::TARGETS_LOSE},
        {281112, kOne, S, {}, Move::CASTER_GAINS_V3},
        {281113, kAllies, N, {{"B_Active_281113", 2}}, Move::HEALED},
        {281114, kOne, F, {{"B_Active_281114A", 2}, {"B_Active_281114B", 3}, {"B_Active_281114C", 4}}},
        {281115, kOne, S, {}},
        {281116, Rule::TWO_ENEMY_UNIT, Split::QUARTER, {}},
        {281117, kFoes, F, {{"B_Active_281117", 2}}},
    };
    return cases;
}

// Every id of the family once: its targets, what each took, what it left, what it moved, and the field
// as it was.
TEST_F(Skills281Test, EveryIdStrikesItsRulesTargetsByItsSplitLeavesItsEffectsAndRestoresTheField) {
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        const float gauge = BattleTurnCtr::TURN_POINT_MAX;
        TableSkillInfo* logic = nullptr;
        std::vector<BattleUnitCtr*> targets;
        FieldState before{};
        float power = 0;
        std::map<BattleUnitCtr*, float> hpBefore, gaugeBefore;
        // Whether every effect and gauge loss landed: each meets the other side's resistance roll, so a
        // use may be tried again on the next seed.
        const auto allLanded = [&] {
            for (BattleUnitCtr* t : targets) {
                for (const Fx& fx : c.fx)
                    if (!fx.onCaster && Held(t, fx.effect) != fx.count)
                        return false;
                if (c.move == Move::TARGETS_LOSE &&
                    t->GetUnitTurnPoint() > gaugeBefore[t] - 0.2f * gauge + 0.01f)
                    return false;
                if (c.move == Move::TARGETS_LOSE_ALL && t->GetUnitTurnPoint() != 0)
                    return false;
            }
            return true;
        };
        for (int seed = 1; seed <= 30; ++seed) {
            Reset();
            SeedBattleRandom(static_cast<uint64_t>(seed));
            logic = Logic(c.id, Skill(c.id));
            ASSERT_NE(logic, nullptr);
            targets = logic->GetTarget();
            ASSERT_FALSE(targets.empty());
            EXPECT_EQ(Names(targets), Names(SkillInfoBG::GetTargetUnitList(caster, c.rule, 0)));
            before = Snapshot();
            power = caster->AllBuffStatApply().attack * 1.2f;
            for (BattleUnitCtr* u : Everyone()) {
                hpBefore[u] = u->unit.hp;
                gaugeBefore[u] = u->GetUnitTurnPoint();
            }
            ASSERT_TRUE(Use(logic, targets));
            if (allLanded() || seed == 30)
                break;
            engine::Destroy(logic);
            RunSeconds(0.1);
        }

        // Another family's play with steps of its own deals its hits for real: the targets' hp shows them.
        // A row another test put in for another family's play says nothing of this skill's split.
        const std::string playName = TableSkillInfo::PlayClassName(*logic->Row());
        const bool recorded = recorded_.count(playName) > 0;
        // The borrowed 261 plays may stand on another test's row in a shared process.
        const bool borrowed = playName == "SP_261123" || playName == "SP_261017" || playName == "SP_261018";
        const bool foreignRow = borrowed && skill_plays::RowOf(playName) && !ownRows_.count(playName);
        const bool known = (!recorded || ownRows_.count(playName) > 0) && !foreignRow;
        const Split split = c.split == Split::FULL && !recorded ? Split::STRIKE : c.split;
        for (BattleUnitCtr* t : targets) {
            SCOPED_TRACE(t->gameObject()->name());
            if (known)
                switch (split) {
                    case Split::NONE:
                        EXPECT_EQ(DealtTo(t->gameObject()->name()), 0.0f);
                        break;
                    case Split::FULL:
                        EXPECT_NEAR(DealtTo(t->gameObject()->name()), power, 0.5f);
                        break;
                    case Split::QUARTER:
                        EXPECT_NEAR(DealtTo(t->gameObject()->name()), power * 0.25f, 0.5f);
                        break;
                    case Split::STRIKE:
                        EXPECT_LT(t->unit.hp, hpBefore[t]);
                        break;
                }
            for (const Fx& fx : c.fx) {
                if (fx.onCaster)
                    continue;
                EXPECT_EQ(Held(t, fx.effect), fx.count) << fx.effect;
                if (BuffBG* e = EffectOf(t, fx.effect)) {
                    EXPECT_FLOAT_EQ(e->GetBuffDurationTime(), static_cast<float>(fx.turns)) << fx.effect;
                    EXPECT_EQ(e->GetSkillUseUnitCtr(), caster) << fx.effect;
                }
            }
            const float before = gaugeBefore[t];
            switch (c.move) {
                case Move::TARGETS_LOSE:
                    EXPECT_LE(t->GetUnitTurnPoint(), before - 0.2f * gauge + 0.01f);
                    break;
                case Move::TARGETS_LOSE_ALL:
                    EXPECT_FLOAT_EQ(t->GetUnitTurnPoint(), 0);
                    break;
                case Move::TARGETS_GAIN:
                    EXPECT_GE(t->GetUnitTurnPoint(), before + 1.2f * gauge - 0.01f);
                    break;
                case Move::HEALED:
                    EXPECT_GT(t->unit.hp, hpBefore[t]);
                    break;
                default:
                    break;
            }
        }
        if (c.move == Move::CASTER_GAINS_V2) {
            EXPECT_GE(caster->GetUnitTurnPoint(), gaugeBefore[caster] + gauge - 0.01f);
        }
        if (c.move == Move::CASTER_GAINS_V3) {
            EXPECT_NEAR(caster->GetUnitTurnPoint(), gaugeBefore[caster] + 0.2f * gauge, 0.01f);
        }
        // Nobody outside the targets was struck, moved or given a target's effect.
        for (BattleUnitCtr* u : Everyone()) {
            if (std::count(targets.begin(), targets.end(), u))
                continue;
            SCOPED_TRACE(u->gameObject()->name());
            EXPECT_EQ(DealtTo(u->gameObject()->name()), 0.0f);
            if (u != caster) {
                EXPECT_FLOAT_EQ(u->unit.hp, hpBefore[u]);
                EXPECT_FLOAT_EQ(u->GetUnitTurnPoint(), gaugeBefore[u]);
            }
            for (const Fx& fx : c.fx)
                EXPECT_EQ(Held(u, fx.effect), fx.onCaster && u == caster ? 1 : 0) << fx.effect;
        }

        // The field as it was: the battle's speed, the caster at its place, the camera, every unit shown.
        ExpectFieldAsBefore(before);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    std::set<int> family;
    for (const SkillLogicRow& row : family281::LogicRows())
        family.insert(row.id);
    EXPECT_EQ(covered, family);
}

// With the skill bundle's templates, each play on a template of its own finds the children it binds (its
// pooled hit, its projectile, its layers, its muzzle) and shows them while it plays; every target takes
// exactly what it took when the play ran on an empty object.
TEST_F(Skills281Test, TheBundlesTemplatesGiveThePlaysTheirChildren) {
    struct Part {
        int id;
        const char* child;
    };
    const Part parts[] = {
        {281032, "HitEffect"},  {281035, "HitEffectA"}, {281053, "HitEffect"}, {281059, "HitEffect"},
        {281060, "Layer0"},     {281074, "HitEffect"},  {281082, "HitEffect"}, {281083, "charge"},
        {281110, "Projectile"}, {281111, "HitEffect"},  {281116, "Burst"},     {281117, "StrikeEffect"},
    };
    // One use from the same start and seed; what each unit lost, and the most of the child shown at once.
    const auto use = [&](int id, const char* child, int* shown) {
        Reset();
        SeedBattleRandom(1);
        TableSkillInfo* logic = Logic(id, Skill(id));
        std::map<std::string, float> lost;
        if (!logic)
            return lost;
        std::map<BattleUnitCtr*, float> hpBefore;
        for (BattleUnitCtr* u : Everyone())
            hpBefore[u] = u->unit.hp;
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        EXPECT_TRUE(RunUntil(
            [&] {
                *shown = std::max(*shown,
                                  skilltest::SkillBundleTemplates::ActiveNamed(caster->transform(), child));
                return done;
            },
            15));
        for (BattleUnitCtr* u : Everyone())
            lost[u->gameObject()->name()] = hpBefore[u] - u->unit.hp + DealtTo(u->gameObject()->name());
        engine::Destroy(logic);
        RunSeconds(0.1);
        return lost;
    };
    for (const Part& p : parts) {
        SCOPED_TRACE(p.id);
        int emptyShown = 0, shown = 0;
        const std::map<std::string, float> onEmpty = use(p.id, p.child, &emptyShown);
        std::map<std::string, float> onTemplate;
        {
            skilltest::SkillBundleTemplates bundle;
            onTemplate = use(p.id, p.child, &shown);
        }
        EXPECT_EQ(emptyShown, 0) << p.child;
        EXPECT_GT(shown, 0) << p.child;
        ASSERT_EQ(onTemplate.size(), onEmpty.size());
        // The caster's own hp is no outcome of its play here.
        for (const auto& [name, amount] : onEmpty)
            if (name != caster->gameObject()->name()) {
                EXPECT_NEAR(onTemplate.at(name), amount, 0.01f) << name;
            }
    }
}

// The kept hit-event plays stand on templates of their own: each id loads its own, the logic makes its
// object from the bundle's copy once and keeps it for every use, and every target takes what it took
// on the empty stand-in that a missing template leaves.
TEST_F(Skills281Test, TheKeptHitEventPlaysStandOnTheirOwnTemplates) {
    for (int id : {281105, 281107, 281108, 281114}) {
        SCOPED_TRACE(id);
        const std::string slot = "PF_BS_Skill_" + std::to_string(id);
        EXPECT_EQ(SkillPrefabManagerBG::SlotsOfSkill(id), std::vector<std::string>{slot});
        const auto missing = [&] {
            return std::count_if(LogLines().begin(), LogLines().end(), [&](const auto& line) {
                return line.first == engine::LogLevel::Warning &&
                       line.second.find(slot + " is missing") != std::string::npos;
            });
        };
        // Two uses from the same start and seed: what each unit lost, and the object the play stood on.
        const auto uses = [&](std::string* objectName) {
            std::map<std::string, float> lost;
            TableSkillInfo* logic = Logic(id, Skill(id));
            if (!logic)
                return lost;
            engine::Ref<engine::GameObject> object;
            for (int use = 0; use < 2; ++use) {
                Reset();
                SeedBattleRandom(1);
                std::map<BattleUnitCtr*, float> hpBefore;
                for (BattleUnitCtr* u : Everyone())
                    hpBefore[u] = u->unit.hp;
                EXPECT_TRUE(Use(logic, logic->GetTarget()));
                for (BattleUnitCtr* u : Everyone())
                    if (u != caster)
                        lost[u->gameObject()->name()] +=
                            hpBefore[u] - u->unit.hp + DealtTo(u->gameObject()->name());
                // Kept: made at the first use, the second plays on the object of the first.
                if (use == 0)
                    object = logic->goSkillPrefab;
                EXPECT_EQ(logic->goSkillPrefab.get(), object.get());
            }
            *objectName = object ? object->name() : "";
            EXPECT_EQ(logic->skillPlayCtr ? logic->skillPlayCtr->gameObject() : nullptr, object.get());
            engine::Destroy(logic);
            RunSeconds(0.1);
            return lost;
        };
        std::string standIn, copied;
        const std::map<std::string, float> onEmpty = uses(&standIn);
        EXPECT_EQ(standIn, slot);
        const auto warned = missing();
        EXPECT_GT(warned, 0);
        std::map<std::string, float> onTemplate;
        {
            skilltest::SkillBundleTemplates bundle;
            onTemplate = uses(&copied);
        }
        EXPECT_EQ(copied, slot + "(Clone)");
        EXPECT_EQ(missing(), warned) << "the bundle holds the template";
        EXPECT_EQ(onTemplate, onEmpty);
    }
}

// The conditions on effects: a stat-up on the caster for 281010 (whose roll reads buff1_turn as a
// percent), a barrier for 281059 and 281060, a critical hit on the target for 281058, an overload
// passive of the right class and stack for 281083 and 281086.
TEST_F(Skills281Test, ConditionedEffectsLandOnlyWhenTheirConditionHolds) {
    struct Case {
        const char* name;
        int id;
        std::function<void()> arrange;
        std::function<void(r_skill_level&)> tweak;
        const char* effect;
        bool onCaster;
        bool landed;
    };
    const auto noTweak = [](r_skill_level&) {};
    const Case cases[] = {
        {"no stat-up", 281010, [] {}, [](r_skill_level& l) { l.buff1_turn = 100; }, "B_Active_281010", false,
         false},
        {"stat-up, buff1_turn 100 %", 281010,
         [&] { Mark(caster, BuffDefine::ATTACK_UP, BuffType::STATE_UP); },
         [](r_skill_level& l) { l.buff1_turn = 100, l.buff1_rate = 0; }, "B_Active_281010", false, true},
        {"stat-up, buff1_turn 0 %", 281010, [&] { Mark(caster, BuffDefine::ATTACK_UP, BuffType::STATE_UP); },
         [](r_skill_level& l) { l.buff1_turn = 0, l.buff1_rate = 100; }, "B_Active_281010", false, false},
        {"barrier", 281059, [&] { Mark(caster, BuffDefine::BARRIER, BuffType::BUFF); }, noTweak,
         "B_Active_281059", false, true},
        {"barrier on self", 281060, [&] { Mark(caster, BuffDefine::BARRIER, BuffType::BUFF); }, noTweak,
         "B_Active_281060", true, true},
        {"barrier for each", 281062, [&] { Mark(caster, BuffDefine::BARRIER, BuffType::BUFF); }, noTweak,
         "B_Active_281062", false, true},
        {"no critical", 281058, [] {}, [](r_skill_level& l) { l.value2 = -1000; }, "B_Active_281058", false,
         false},
        {"any overload at value2", 281083, [&] { OverloadOf(caster, 281090, 3); },
         [](r_skill_level& l) { l.value2 = 3; }, "B_Active_281083", true, true},
        {"overload below value2", 281083, [&] { OverloadOf(caster, 281084, 2); },
         [](r_skill_level& l) { l.value2 = 3; }, "B_Active_281083", true, false},
        {"281087 required", 281086, [&] { OverloadOf(caster, 281090, 5); },
         [](r_skill_level& l) { l.value2 = 3; }, "B_Active_281086", true, false},
        {"281087 held", 281086, [&] { OverloadOf(caster, 281087, 5); },
         [](r_skill_level& l) { l.value2 = 3; }, "B_Active_281086", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.arrange();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id, c.tweak));
        const auto targets = logic->GetTarget();
        BattleUnitCtr* holder = c.onCaster ? caster : targets.front();
        // A condition that fails refuses every try; one that holds lands within a few.
        UseUntil(
            logic, targets, [&] { return Held(holder, c.effect) > 0; }, c.landed ? 25 : 5);
        EXPECT_EQ(Held(holder, c.effect), c.landed ? 1 : 0);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A deep wound stacks by renewal: "+n", n x 10 % of the base max hp; it never runs out by turns; and
// however deep it runs, max hp stays at 1 or more (the kind's cap).
TEST_F(Skills281Test, DeepWoundsStackAndNeverTakeMaxHpBelowOne) {
    for (int id : {281052, 281067, 281070}) {
        SCOPED_TRACE(id);
        Reset();
        const std::string cls = id == 281070 ? "B_Active_281070A" : "B_Active_" + std::to_string(id);
        TableSkillInfo* logic = Logic(id, Skill(id));
        for (int use = 1; use <= 3; ++use) {
            ASSERT_TRUE(UseUntil(logic, {foes[0]}, [&] {
                IBuff* w = EffectOf(foes[0], cls);
                return w && w->AddMessage() == "+" + std::to_string(use);
            })) << use;
            ASSERT_EQ(Held(foes[0], cls), 1) << use;
            IBuff* wound = EffectOf(foes[0], cls);
            EXPECT_EQ(wound->AddMessage(), "+" + std::to_string(use));
            EXPECT_NEAR(foes[0]->AllBuffStatApply().max_hp, 100000 * (1 - 0.1f * static_cast<float>(use)),
                        0.5f);
        }
        // Past ten stacks the wound would take more than the whole max hp: it stops at 1.
        dynamic_cast<B_DeepWound*>(EffectOf(foes[0], cls))->buffValue = -1e9f;
        EXPECT_FLOAT_EQ(foes[0]->AllBuffStatApply().max_hp, 1.0f);
        for (IBuff* b : std::vector<IBuff*>(foes[0]->buffList))
            b->BuffTurnCount();
        RunSeconds(1);
        EXPECT_EQ(Held(foes[0], cls), 1);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The barriers of fixed points: value1 for 281063 and 281066, buff1's value for 281113; 281060 also raises
// defence by buff2's second value %; 281066 hurts back 5 % of what it is triggered with.
TEST_F(Skills281Test, PointBarriersHoldTheirPointsAndTheirExtras) {
    struct Case {
        int id;
        float points;
    };
    for (const Case& c : {Case{281060, 120}, Case{281063, 120}, Case{281066, 120}, Case{281113, 20}}) {
        SCOPED_TRACE(c.id);
        Reset();
        if (c.id == 281060)
            Mark(caster, BuffDefine::BARRIER, BuffType::BUFF);
        const float defence = caster->AllBuffStatApply().defence;
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        BuffBG* barrier = EffectOf(caster, "B_Active_" + std::to_string(c.id));
        ASSERT_NE(barrier, nullptr);
        EXPECT_FLOAT_EQ(static_cast<float>(caster->GetBarrierSystem().RemainingAmount()), c.points);
        if (c.id == 281060) {
            EXPECT_NEAR(caster->AllBuffStatApply().defence, defence + 50 * 0.11f, 0.01f);
        }
        if (c.id == 281066) {
            const float hp = foes[0]->unit.hp;
            barrier->BuffTrigger(foes[0], 400.0f);
            EXPECT_LT(foes[0]->unit.hp, hp);
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The bleedings read no buff row for their share: each keeps the 3 % a bleeding starts with, whatever its
// rows hold (281025B lasts buff2's turns all the same).
TEST_F(Skills281Test, BleedingsKeepTheShareTheyStartWith) {
    struct Case {
        int id;
        const char* effect;
        float share;
    };
    for (const Case& c : {Case{281025, "B_Active_281025B", 0.03f}, Case{281032, "B_Active_281032", 0.03f},
                          Case{281046, "B_Active_281046", 0.03f}, Case{281070, "B_Active_281070B", 0.03f},
                          Case{281105, "B_Active_281105", 0.03f}}) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_TRUE(UseUntil(logic, {foes[0]}, [&] { return Held(foes[0], c.effect) > 0; }));
        auto* bleeding = dynamic_cast<B_Bleeding*>(EffectOf(foes[0], c.effect));
        ASSERT_NE(bleeding, nullptr);
        EXPECT_FLOAT_EQ(bleeding->bleedingRatio, c.share);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The stat effects read the value their row names: buff1's, buff2's first or second, buff3's.
TEST_F(Skills281Test, StatEffectsReadTheValueTheirRowNames) {
    struct Case {
        int id;
        float (*stat)(const BattleUnitData&);
        float expected;  // the change of the holder's buffed stat
    };
    const auto def = [](const BattleUnitData& d) { return d.defence; };
    const auto spd = [](const BattleUnitData& d) { return d.speed; };
    const auto cri = [](const BattleUnitData& d) { return d.critical; };
    const Case cases[] = {
        {281016, def, -80 * 0.20f},   // buff1
        {281055, def, -80 * 0.11f},   // buff2's second value
        {281114, def, -80 * 0.40f},   // buff3
        {281007, spd, -100 * 0.30f},  // buff2
        {281014, cri, 30},            // buff2's value unchanged, in points
        {281011, def, 50 * 0.30f},    // buff1's turns, buff2's value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const auto targets = c.id == 281014 || c.id == 281011 ? std::vector<BattleUnitCtr*>{caster}
                                                              : std::vector<BattleUnitCtr*>{foes[0]};
        const float before = c.stat(targets.front()->AllBuffStatApply());
        ASSERT_TRUE(
            UseUntil(logic, targets, [&] { return c.stat(targets.front()->AllBuffStatApply()) != before; }));
        EXPECT_NEAR(c.stat(targets.front()->AllBuffStatApply()) - before, c.expected, 0.01f);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 281012 strikes again on value2 % (never at 0); 281082 once the overload reaches value2. Without a slot
// of its own id on the user the follow-up hands the turn on at once.
TEST_F(Skills281Test, SecondStrikesAreEarnedPerUseAndNeedTheirSlot) {
    struct Case {
        int id;
        int value2;
        int stack;  // -1: no overload passive
        bool earned;
    };
    for (const Case& c : {Case{281012, 100, -1, true}, Case{281012, 0, -1, false}, Case{281082, 2, 2, true},
                          Case{281082, 2, 1, false}, Case{281082, 2, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.id << " value2 " << c.value2 << " stack " << c.stack);
        Reset();
        if (c.stack >= 0)
            OverloadOf(caster, 281084, c.stack);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id, [&](r_skill_level& l) { l.value2 = c.value2; }));
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        EXPECT_EQ(static_cast<bool>(logic->OnSkillAfter), c.earned);
        if (logic->OnSkillAfter) {
            hits.clear();
            bool next = false;
            logic->OnSkillAfter([&] { next = true; });
            EXPECT_TRUE(next);
            EXPECT_TRUE(hits.empty());
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 281004 gives its user the next turn 0.3 s after an attack with a critical hit, 281023 after every use,
// 281089 after a use whose speed-up landed.
TEST_F(Skills281Test, ExtraTurnsFollowTheirUse) {
    std::vector<BattleUnitCtr*> regained;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::UNIT_GET_TURN_REGAIN,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component*, const BattleEventArgs& args) {
                regained.push_back(BattleEventArg<BattleUnitCtr*>(args, 0));
            }));
    struct Case {
        int id;
        std::function<void(r_skill_level&)> tweak;
        int stack;
        bool regains;
    };
    const Case cases[] = {
        {281023, nullptr, -1, true},
        {281089, [](r_skill_level& l) { l.value2 = 2; }, 2, true},
        {281089, [](r_skill_level& l) { l.value2 = 2; }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        regained.clear();
        if (c.stack >= 0)
            OverloadOf(caster, 281090, c.stack);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id, c.tweak));
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        EXPECT_EQ(regained, c.regains ? std::vector<BattleUnitCtr*>{caster} : std::vector<BattleUnitCtr*>{});
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// Through the user's slot a second strike earned by the first hits every living foe once more, with no
// effect of its own: 281012 on value2 %, 281082 and 281088 at their overload stack.
TEST_F(Skills281Test, AnEarnedSecondStrikeHitsEveryFoeAgainThroughTheSlot) {
    struct Case {
        int id;
        int value2;
        int stack;  // of a B_Passive_281090; -1: none
        int strikes;
    };
    for (const Case& c : {Case{281012, 100, -1, 2}, Case{281012, 0, -1, 1}, Case{281082, 2, 2, 2},
                          Case{281082, 2, 1, 1}, Case{281088, 2, 3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.id << " stack " << c.stack);
        Reset();
        if (c.stack >= 0)
            OverloadOf(caster, 281090, c.stack);
        r_skill* skill = Skill(c.id, [&](r_skill_level& l) { l.value2 = c.value2; });
        auto* slot =
            engine::GameObject::Create("slot", caster->transform())->AddComponent<ActiveSkillInfoBG>();
        slot->Init(caster, skill, skill->levels, 1, false);
        caster->SetActiveSkillIns_1(slot);
        ASSERT_NE(slot->skillBG, nullptr);
        const float before = caster->AllBuffStatApply().attack * 1.2f;
        // The second strike is told as a follow-up of the use (the battle log's "again" line).
        std::vector<int> toldAgain;
        BattleEventManager::Ins()->watch.followUp = [&](const BattleUnitCtr& actor, const r_skill* told,
                                                        const std::vector<BattleUnitCtr*>& targets) {
            EXPECT_EQ(&actor, caster);
            EXPECT_FALSE(targets.empty());
            toldAgain.push_back(told ? told->skill_id : 0);
        };
        bool ended = false;
        engine::Ref<ActiveSkillInfoBG> held(slot);
        slot->StartCoroutine(slot->SkillActive(nullptr, [&] { ended = true; }));
        ASSERT_TRUE(RunUntil([&] { return ended; }, 30));
        // The second strike strikes with what the first left on the caster (281088's attack rise).
        const float after = caster->AllBuffStatApply().attack * 1.2f;
        for (BattleUnitCtr* f : foes)
            EXPECT_NEAR(DealtTo(f->gameObject()->name()), c.strikes == 2 ? before + after : before, 0.5f);
        EXPECT_EQ(toldAgain, c.strikes == 2 ? std::vector<int>{c.id} : std::vector<int>{});
        BattleEventManager::Ins()->watch.followUp = nullptr;
        // 281088's attack rise comes with the first strike only.
        if (c.id == 281088) {
            EXPECT_EQ(Held(caster, "B_Active_281088"), 1);
        }
        caster->SetActiveSkillIns_1(nullptr);
        engine::Destroy(slot->gameObject());
        RunSeconds(0.1);
    }
}

// The clean-ups of a use: 281005 strips every buff on value1 % before its own defence loss, 281035 at
// most value3 of them on value2 %, 281008 clears each ally's debuffs before its attack rise, 281101 the
// user's stat-downs and debuffs before its heal and endurance.
TEST_F(Skills281Test, CleanUpsRemoveTheirKindsFirst) {
    struct Case {
        int id;
        BattleUnitCtr* holder;
        BuffType kind;
        int marks, left;
        const char* effect;
    };
    const Case cases[] = {
        {281005, foes[0], BuffType::STATE_UP, 2, 0, "B_Active_281005"},
        {281035, foes[0], BuffType::BUFF, 3, 2, nullptr},
        {281008, allies[1], BuffType::DEBUFF, 2, 0, "B_Active_281008"},
        {281101, caster, BuffType::STATE_DOWN, 2, 0, "B_Active_281101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto marks = [&] {
            return static_cast<int>(
                std::count_if(c.holder->buffList.begin(), c.holder->buffList.end(),
                              [](IBuff* b) { return dynamic_cast<HeldMark*>(b) != nullptr; }));
        };
        bool done = false;
        for (int seed = 1; seed <= 20 && !done; ++seed) {
            Reset();
            SeedBattleRandom(static_cast<uint64_t>(seed));
            for (int i = 0; i < c.marks; ++i)
                Mark(c.holder, BuffDefine::ATTACK_UP, c.kind);
            TableSkillInfo* logic = Logic(c.id, Skill(c.id, [](r_skill_level& l) { l.value3 = 1; }));
            const float hp = c.holder->unit.hp;
            ASSERT_TRUE(Use(logic, logic->GetTarget()));
            done = marks() == c.left && (!c.effect || Held(c.holder, c.effect) == 1);
            if (done && c.id == 281101) {
                EXPECT_GT(c.holder->unit.hp, hp);
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
        EXPECT_TRUE(done);
    }
}

// 281055 and 281056 strike harder the higher their user's buffed defence (0.9 and 1.2 times it).
TEST_F(Skills281Test, TheDefenceStrikesGrowWithTheUsersDefence) {
    for (int id : {281055, 281056}) {
        SCOPED_TRACE(id);
        std::map<float, float> lost;
        for (float defence : {0.0f, 5000.0f}) {
            Reset();
            caster->unit.defence = defence;
            caster->unit.critical = -10000;  // no critical hit to blur the comparison
            TableSkillInfo* logic =
                Logic(id, Skill(id, [](r_skill_level& l) { l.buff1_rate = l.buff2_rate = 0; }));
            const float hp = foes[0]->unit.hp;
            ASSERT_TRUE(Use(logic, {foes[0]}));
            lost[defence] = hp - foes[0]->unit.hp;
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
        EXPECT_GT(lost[5000.0f], lost[0.0f] * 2);
    }
    caster->unit.defence = 50;
    caster->unit.critical = 0;
}

// 281004 gives its user the next turn after an attack with a critical hit, and not after one without.
TEST_F(Skills281Test, ACriticalStrikeWinsAnotherTurn) {
    std::vector<BattleUnitCtr*> regained;
    BattleEventManager::Ins()->AddListener(
        BattleEventType::UNIT_GET_TURN_REGAIN,
        BattleEventManager::BattleEventListener(
            [&](BattleEventType, engine::Component*, const BattleEventArgs& args) {
                regained.push_back(BattleEventArg<BattleUnitCtr*>(args, 0));
            }));
    for (auto [critical, regains] : {std::pair{10000.0f, true}, std::pair{-10000.0f, false}}) {
        SCOPED_TRACE(critical);
        Reset();
        regained.clear();
        caster->unit.critical = critical;
        TableSkillInfo* logic = Logic(281004, Skill(281004));
        ASSERT_TRUE(Use(logic, {foes[0]}));
        EXPECT_EQ(regained, regains ? std::vector<BattleUnitCtr*>{caster} : std::vector<BattleUnitCtr*>{});
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    caster->unit.critical = 0;
}

// 281073, 281076 and 281079 leave a poison or a bleeding on a target, never both; over the uses both
// kinds come up.
TEST_F(Skills281Test, PoisonOrBleedingNeverBoth) {
    for (int id : {281073, 281076, 281079}) {
        SCOPED_TRACE(id);
        const std::string a = "B_Active_" + std::to_string(id) + "A",
                          b = "B_Active_" + std::to_string(id) + "B";
        int poisons = 0, bleedings = 0;
        for (int use = 0; use < 6; ++use) {
            Reset();
            TableSkillInfo* logic = Logic(id, Skill(id));
            ASSERT_TRUE(Use(logic, logic->GetTarget()));
            for (BattleUnitCtr* f : foes) {
                EXPECT_LE(Held(f, a) + Held(f, b), 1) << f->gameObject()->name();
                poisons += Held(f, a);
                bleedings += Held(f, b);
            }
            engine::Destroy(logic);
            RunSeconds(0.1);
        }
        EXPECT_GT(poisons, 0);
        EXPECT_GT(bleedings, 0);
    }
}

// The drains heal their user from the damage dealt: 281056 by value2 % of each target's, 281109 by
// value2 % of the sum, 281110 the whole of each target's, once its flight has landed.
TEST_F(Skills281Test, DrainsHealTheirUserFromTheDamageDealt) {
    for (int id : {281056, 281109, 281110}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id, [](r_skill_level& l) { l.value2 = 10; }));
        const float hp = caster->unit.hp;
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        RunSeconds(1.5);
        EXPECT_GT(caster->unit.hp, hp);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The normal attack of 281058, 281061 and 281064 tints its hits blue and spreads them by 5.
TEST_F(Skills281Test, TheBlueNormalAttackKeepsItsLook) {
    for (int id : {281058, 281061, 281064}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id));
        ASSERT_TRUE(Use(logic, {foes[0]}));
        auto* play = dynamic_cast<family281::SP_281058*>(logic->skillPlayCtr.get());
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->hitSpread, 5);
        EXPECT_EQ(play->hitColor, engine::Color::blue);
        ASSERT_TRUE(Use(logic, {foes[0]}));
        EXPECT_EQ(logic->skillPlayCtr.get(), play);  // made once, reused
        engine::Destroy(play);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The plays that strike by formation position strike the fifth and sixth places too.
TEST_F(Skills281Test, PositionStrikesReachTheFifthAndSixthPlaces) {
    BattleUnitCtr* fifth = Unit("foe4", UnitSide::NPC, {.position = 4});
    BattleUnitCtr* sixth = Unit("foe5", UnitSide::NPC, {.position = 5});
    foes.push_back(fifth);
    foes.push_back(sixth);
    for (int id : {281074, 281117}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id, [](r_skill_level& l) { l.buff1_rate = 0; }));
        ASSERT_TRUE(Use(logic, logic->GetTarget()));
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        EXPECT_NEAR(DealtTo("foe4"), power, 0.5f);
        EXPECT_NEAR(DealtTo("foe5"), power, 0.5f);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 281108's use ends with its clip when the clip has no events, and when its caster falls during it.
TEST_F(Skills281Test, TheSlamEndsWithoutEventsAndWithAFallenCaster) {
    BattleUnitCtr* boss = Unit("boss", UnitSide::NPC, {.position = 5, .attack = 500});
    Figure(boss, {{"Ready", 0.3f, {}}, {"Skill_1", 1.0f, {}}, {"Idle", 1, {}}});
    TableSkillInfo* logic = Logic(281108, Skill(281108), boss);
    ASSERT_TRUE(Use(logic, {allies[1]}, 10));
    EXPECT_EQ(DealtTo("ally1"), 0.0f);
    engine::Destroy(logic);

    BattleUnitCtr* second = Unit("second", UnitSide::NPC, {.position = 4, .attack = 500});
    Figure(second, {{"Ready", 0.3f, {}}, {"Skill_1", 1.0f, {{"Skill1", 0.8f}}}, {"Idle", 1, {}}});
    logic = Logic(281108, Skill(281108), second);
    bool done = false;
    logic->StartCoroutine(Drive(logic, {allies[1]}, &done));
    RunSeconds(0.4);
    second->unit.is_dead = true;
    second->unit.hp = 0;
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    EXPECT_EQ(DealtTo("ally1"), 0.0f);
    engine::Destroy(logic);
}

// 281104's generic play walks its caster to the front of its target.
TEST_F(Skills281Test, TheStunStrikeWalksToItsTarget) {
    TableSkillInfo* logic = Logic(281104, Skill(281104, [](r_skill_level& l) { l.buff1_rate = 0; }));
    auto* play = dynamic_cast<SkillPlayBG*>(logic->KeptPlay());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->movePosition, SkillPlayBG::MovePosition::Target_Front);
    ASSERT_TRUE(Use(logic, {foes[0]}));
    engine::Destroy(logic);
}

// The plays whose power follows the field: the blades by the target's weakening effects, 281021 by the
// caster's buffs, 281042 by the target's poisons.
TEST_F(Skills281Test, BonusPlaysGrowWithTheirCount) {
    struct Case {
        int play;
        std::function<void()> arrange;
        float factor, second;  // on foe0 and foe1, with value2 = 50
    };
    const Case cases[] = {
        {281009,
         [&] {
             Mark(foes[0], BuffDefine::POISON, BuffType::DEBUFF);
             Mark(foes[0], BuffDefine::SPEED_DOWN, BuffType::STATE_DOWN);
         },
         2.0f, 1.0f},
        // The caster's buff grows every target's hits.
        {281021, [&] { Mark(caster, BuffDefine::ATTACK_UP, BuffType::STATE_UP); }, 1.5f, 1.5f},
        {281042, [&] { Mark(foes[0], BuffDefine::POISON, BuffType::DEBUFF); }, 1.5f, 1.0f},
        {281006, [] {}, 1.0f, 1.0f},
        // No logic makes it: its two "Skill" events deal half the power each.
        {281030, [] {}, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.play);
        Reset();
        c.arrange();
        r_skill* skill = Skill(c.play, [](r_skill_level& l) { l.value2 = 50; });
        engine::GameObject* object =
            engine::GameObject::Create("PF_BS_Skill_" + std::to_string(c.play), caster->transform());
        auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_" + std::to_string(c.play)));
        ASSERT_NE(play, nullptr);
        bool called = false;
        engine::Ref<engine::GameObject> held(object);
        play->Init(
            caster, {foes[0], foes[1]}, nullptr, skill->levels.front().get(), false, [&] { called = true; },
            nullptr, 0);
        ASSERT_TRUE(RunUntil([&] { return !held || held->destroyPending(); }, 20));
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        EXPECT_NEAR(DealtTo("foe0"), power * c.factor, 0.5f);
        EXPECT_NEAR(DealtTo("foe1"), power * c.second, 0.5f);
        EXPECT_TRUE(called);
    }
}

// On a boss whose figure the stun kind places its ring for (away from the head, larger), most stuns of the
// skills still sit 40 over the holder on its order + 2 at their own size; a few keep the kind's placing.
TEST_F(Skills281Test, StunRingsSitOverTheHeadUnlessTheyKeepTheBossPlacing) {
    struct Case {
        const char* effect;
        bool overHead;
    };
    const Case cases[] = {
        {"B_Active_281022", true},  {"B_Active_281028", true},  {"B_Active_281114A", true},
        {"B_Active_281061", true},  {"B_Active_281062", true},  {"B_Active_281102", true},
        {"B_Active_281104", true},  {"B_Active_271009", true},  {"B_Active_271011", true},
        {"B_Active_261018", true},  {"B_Active_261080B", true}, {"B_Active_261134", true},
        {"B_Active_281037", false}, {"B_Active_281117", false}, {"B_Active_271013", false},
    };
    engine::GameObject* ring = SkillPrefabManagerBG::Ins()->ModelOf("PF_Stun");
    ASSERT_NE(ring, nullptr);
    BattleUnitCtr* boss = foes[1];
    auto* row = const_cast<r_unit*>(boss->r_unit);
    const int origin = row->origin_id;
    row->origin_id = 181221;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        Reset();
        r_skill* skill = Skill(281022);
        const std::string cls = c.effect;
        BattleUnitCtr::BuffClass make = [cls](engine::GameObject* go) {
            return dynamic_cast<BuffBG*>(go->AddComponent(cls));
        };
        IBuff* stun = boss->BuffAdd(caster, make, skill, skill->levels.front().get(), ring);
        ASSERT_NE(stun, nullptr);
        ASSERT_NE(stun->GetBuffEffectDestory(), nullptr);
        engine::Transform* t = stun->GetBuffEffectDestory()->gameObject()->transform();
        const engine::Vector3 at = c.overHead ? engine::Vector3{0, 40, 0} : engine::Vector3{-170, 250, 0};
        EXPECT_EQ(t->localPosition(), at);
        EXPECT_FLOAT_EQ(t->localScale().x, c.overHead ? 1.0f : 1.5f);
    }
    row->origin_id = origin;
}

}  // namespace
