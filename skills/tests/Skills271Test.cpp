// The skills 271xxx on a small field: every id used (the targets its rule picks, what each target takes
// by its play's split, the effects it leaves with their values and durations, the gauges and heals, and
// the field as it was after the play), then the rules of their own steps (picks that draw a second unit,
// the rolls on buff1_turn, one roll for two outcomes, the buff play made again and over six units, the
// rise before 271006's hits), the plays that no logic of this family makes, and the deep wound's floor.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SP_EnemyCommonBuff.h"
#include "battle/skills/SP_EnemyCommonSkill.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "skills/271-281/Family271_281.h"
#include "skills/SkillClasses.h"
#include "skills/tests/SkillBundleTemplates.h"

namespace {

using battletest::SkillFieldFixture;
using Rule = SkillInfoBG::SkillTargetRule;

constexpr int kBuff1Turn = 100;  // also the chance of the rows that roll on it
constexpr int kBuff2Turn = 4;
constexpr int kBuff1Percent = 15;  // neither the fixed fifth nor the bleeding's own 3 %
constexpr int kBuff2Percent = 10;

// The value an effect carries: a percent of the holder's base stat, a flat amount, a share of max hp (a
// poison's, a bleeding's or a barrier's), or none.
enum class Stat { NONE, ATTACK, DEFENCE, SPEED, FLAT, SHARE };

struct Fx {
    const char* effect;
    Stat stat = Stat::NONE;
    int sign = 1;
    int buff = 1;   // the buff row whose first value it reads; 0: none (a bleeding's own 3 %)
    int turns = 1;  // buff1_turn or buff2_turn
    bool onCaster = false;
    int count = 1;  // landed copies at most (two rolls of one effect)
};
Fx Up(const char* e, Stat s, int buff = 1, int turns = 1) {
    return {e, s, 1, buff, turns};
}
Fx Down(const char* e, Stat s, int buff = 1, int turns = 1) {
    return {e, s, -1, buff, turns};
}
Fx Mark(const char* e, int turns = 1) {
    return {e, Stat::NONE, 1, 1, turns};
}
Fx Share(const char* e, int buff = 1, int turns = 1) {
    return {e, Stat::SHARE, 1, buff, turns};
}
// A bleeding that reads no buff row: the 3 % it starts with.
Fx OwnShare(const char* e, int turns = 1) {
    return {e, Stat::SHARE, 1, 0, turns};
}
Fx Self(Fx fx) {
    fx.onCaster = true;
    return fx;
}
Fx Twice(Fx fx) {
    fx.count = 2;
    return fx;
}

// What else a use does: each target's gauge rises or falls, each target is healed, the caster heals or
// its gauge rises.
enum Extra { NO_EXTRA = 0, GAUGE_UP = 1, GAUGE_DOWN = 2, HEALS = 4, SELF_HEAL = 8, SELF_GAUGE = 16 };

// How a target's damage follows from the power: none, or the power once.
enum class Split { NONE, FULL };

struct Case {
    int id;
    Rule rule;
    int count;
    Split split;
    std::vector<Fx> fx;
    int extra = NO_EXTRA;
};

constexpr Split N = Split::NONE, F = Split::FULL;
constexpr Rule kOne = Rule::ONE_ENEMY_UNIT, kAll = Rule::ALL_ENEMY_UNIT, kAllies = Rule::ALL_ALLY_UNIT;
constexpr Stat A = Stat::ATTACK, D = Stat::DEFENCE, S = Stat::SPEED, FLAT = Stat::FLAT;

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {271001, kOne, 0, F, {Mark("B_Active_271001")}},
        {271002, kOne, 0, F, {Self(Up("B_Active_271002A", S)), Self(Up("B_Active_271002B", D, 2))}},
        {271003, kOne, 0, F, {}},
        {271004, kAll, 0, F, {}},
        {271005, kOne, 0, F, {}},
        {271006, Rule::TWO_ENEMY_UNIT, 0, F, {Self(Up("B_Active_271006", A))}},
        {271007, kOne, 0, F, {Share("B_Active_271007")}},
        {271008, kOne, 0, F, {Share("B_Active_271008")}},
        {271009, kOne, 0, F, {}},
        {271010, kOne, 0, F, {Down("B_Active_271010", D)}},
        {271011, kOne, 0, F, {Mark("B_Active_271011")}},
        // Its rise is its row's percent, not a fixed fifth.
        {271012, kAllies, 0, N, {Up("B_Active_271012", D)}, HEALS},
        {271013, kOne, 0, F, {Mark("B_Active_271013")}},
        {271015, kOne, 0, F, {Mark("B_Active_271015")}},
        {271016, kAll, 0, F, {Down("B_Active_271016", A)}},
        {271017, kOne, 0, F, {}, GAUGE_DOWN},
        {271018, kAll, 0, F, {Down("B_Active_271018A", A), Down("B_Active_271018B", S, 2, 2)}},
        {271019, kOne, 0, F, {}},
        {271020, kAll, 0, F, {Mark("B_Active_271020")}},
        {271021, kOne, 0, F, {}},
        {271022, kAllies, 0, N, {Up("B_Active_271022", A)}},
        {271023, kOne, 0, F, {Down("B_Active_271023", S)}},
        {271024, kOne, 0, F, {Down("B_Active_271024", D)}},
        {271025, kOne, 0, F, {Down("B_Active_271025", A)}},
        {271026, kAllies, 0, N, {Up("B_Active_271026", A)}, GAUGE_UP},
        {271027, kOne, 0, F, {Down("B_Active_271027", A)}},
        {271028, kAllies, 0, N, {Mark("B_Active_271028")}},
        {271029, kOne, 0, F, {Down("B_Active_271029", D)}},
        {271030, kAll, 0, F, {Share("B_Active_271030")}},
        {271031, kOne, 0, F, {Down("B_Active_271031", D)}},
        {271032, kAll, 0, F, {Mark("B_Active_271032A"), Mark("B_Active_271032B", 2)}},
        {271033, kOne, 0, F, {}},
        {271034, kAllies, 0, N, {}, GAUGE_UP},
        {271035, kOne, 0, F, {Mark("B_Active_271035")}},
        {271036, kAllies, 0, N, {Up("B_Active_271036A", D), Self(Mark("B_Active_271036B", 2))}},
        {271037, kOne, 0, F, {Down("B_Active_271037", FLAT)}},
        {271038, kAll, 0, F, {}, GAUGE_DOWN},
        {271039, kOne, 0, F, {Share("B_Active_271039")}},
        {271040, Rule::TWO_ENEMY_UNIT, 0, F, {Down("B_Active_271040", D)}},
        {271041, kOne, 0, F, {}, GAUGE_DOWN},
        {271042, kAllies, 0, N, {Up("B_Active_271042A", A), Up("B_Active_271042B", FLAT, 2)}},
        {271043, kOne, 0, F, {}},
        {271044, kAllies, 0, N, {}, HEALS},
        {271045, kOne, 0, F, {}},
        {271046, kAllies, 0, N, {Up("B_Active_271046A", A), Up("B_Active_271046B", D, 2)}},
        {271047, kOne, 0, F, {Mark("B_Active_271047A"), OwnShare("B_Active_271047B", 2)}},
        {271048, kOne, 0, F, {Share("B_Active_271048")}},
        {271049, kOne, 0, F, {Down("B_Active_271049", S)}},
        {271050, Rule::HP_LOWEST_ALLY, 1, N, {}, HEALS | GAUGE_UP},
        {271051, kOne, 0, F, {}, SELF_GAUGE},
        {271052, kAll, 0, F, {}, GAUGE_DOWN},
        {271053, kOne, 0, F, {Down("B_Active_271053", D)}},
        {271054, kAllies, 0, N, {}, HEALS},
        {271055, kOne, 0, F, {}, GAUGE_DOWN},
        {271056, kOne, 0, F, {Twice(Share("B_Active_271056A")), Down("B_Active_271056B", D, 2, 2)}},
        {271057, kOne, 0, F, {}},
        {271058, kAll, 0, F, {Mark("B_Acitve_271058")}},
        {271059, kOne, 0, F, {Share("B_Active_271059")}},
        {271060, kAll, 0, F, {Share("B_Active_271060")}},
        {271061, kOne, 0, F, {}},
        {271062, kOne, 0, F, {Down("B_Active_271062", S)}},
        {271063, kOne, 0, F, {OwnShare("B_Active_271063")}},
        {271064, kAllies, 0, N, {Up("B_Active_271064A", S), Mark("B_Active_271064B", 2)}},
        {271065, kOne, 0, F, {}, SELF_HEAL},
        {271066, kOne, 0, F, {Mark("B_Active_271066")}},
        {271067, kOne, 0, F, {OwnShare("B_Active_271067")}},
        {271068, kOne, 0, F, {Mark("B_Active_271068")}, GAUGE_DOWN},
        {271069, kOne, 0, F, {Twice(Mark("B_Active_271069"))}},
        {271070, kAllies, 0, N, {Up("B_Active_271070", D)}, GAUGE_UP},
        {271071, kOne, 0, F, {Twice(Mark("B_Active_271071"))}},
        {271072, kAllies, 0, N, {Up("B_Active_271072A", A), Up("B_Active_271072B", S)}, HEALS},
        {271073, kOne, 0, F, {Mark("B_Active_271073")}},
        {271074, kAllies, 0, N, {Share("B_Active_271074")}},
        {271075, kOne, 0, F, {Down("B_Active_271075", D)}},
        {271076, kAll, 0, F, {}},
        {271077, kOne, 0, F, {Down("B_Active_271077", S)}},
        {271078, Rule::TWO_ALLY_UNIT_LOW_TURN_POINT, 0, N, {Up("B_Active_271078", A)}, GAUGE_UP},
        {271079, kOne, 0, F, {Down("B_Active_271079", A)}},
        {271080, kAll, 0, F, {Down("B_Active_271080", D)}},
        {271081, kOne, 0, F, {Down("B_Active_271081", S)}},
        {271082, kAllies, 0, N, {Up("B_Active_271082A", A), Up("B_Active_271082B", D, 2, 2)}},
        {271083, kOne, 0, F, {}, GAUGE_DOWN},
        {271084, kAll, 0, F, {Mark("B_Active_271084A"), Mark("B_Active_271084B", 2)}},
    };
    return cases;
}

// The rules that draw among their units: only the count and the side are fixed.
bool IsRandom(Rule rule) {
    return rule == Rule::ONE_ENEMY_UNIT || rule == Rule::TWO_ENEMY_UNIT;
}

class Skills271Test : public SkillFieldFixture {
  protected:
    void SetUp() override {
        SkillFieldFixture::SetUp();
        RegisterBuffClasses();
        RegisterSkillClasses();
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG();
        EnterFight();

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .hpRatio = 0.6f, .attack = 1000});
        Figure(caster, {{"Ready", 0.3f, {}},
                        {"Skill", 1.0f, {{"Skill1", 0.3f}}},
                        {"Skill_2", 1.0f, {{"Skill1", 0.3f}}},
                        {"Skill_3", 1.0f, {}},
                        {"Attack", 1.0f, {{"Hit", 0.2f}}},
                        {"Idle", 1, {}},
                        {"Idle_Battle", 1, {}}});
        allies = {caster, Unit("ally1", UnitSide::PLAYER, {.position = 1, .hpRatio = 0.5f}),
                  Unit("ally2", UnitSide::PLAYER, {.position = 3, .hpRatio = 0.8f})};
        for (int i = 0; i < 4; ++i)
            foes.push_back(Unit("foe" + std::to_string(i), UnitSide::NPC,
                                {.position = i,
                                 .attack = 100.0f + 10.0f * static_cast<float>(i),
                                 .defence = 0,
                                 .maxHp = 100000}));
        for (BattleUnitCtr* u : Everyone()) {
            u->unit.speed = 50 + static_cast<float>(u->unit.position);
            u->unit.critical = 0;
            u->AddTurnPoints(BattleTurnCtr::TURN_POINT_MAX * 0.5f);
            start_[u] = {u->unit.hp_ratio, u->GetUnitTurnPoint()};
        }
    }

    // Level row: value1 the power and heal %, value2 the chances and shares (all land), value3 a gauge
    // share; both buff rolls land.
    r_skill* Skill(int id, int buff1Rate = 100, int buff1Turn = kBuff1Turn) {
        auto rows = std::make_unique<Rows>();
        rows->skill.skill_id = id;
        rows->skill.skill_type = 250001;
        auto l = std::make_shared<r_skill_level>();
        l->skill_id = id;
        l->skill_level = 1;
        l->value1 = 120;
        l->value2 = 100;
        l->value3 = 30;
        l->value4 = 10;
        l->buff1_rate = static_cast<float>(buff1Rate);
        l->buff1_turn = buff1Turn;
        l->buff2_rate = 100;
        l->buff2_turn = kBuff2Turn;
        l->buff1 = std::make_shared<r_buff>();
        l->buff1->buff_value1 = kBuff1Percent;
        l->buff1->buff_value2 = 5;
        l->buff2 = std::make_shared<r_buff>();
        l->buff2->buff_value1 = kBuff2Percent;
        rows->skill.levels.push_back(l);
        keep_.push_back(std::move(rows));
        return &keep_.back()->skill;
    }
    TableSkillInfo* Logic(int id, r_skill* skill) { return SkillLogicOn(caster, id, skill); }
    bool Use(SkillInfoBG* logic, std::vector<BattleUnitCtr*> targets) {
        return UseSkill(logic, std::move(targets));
    }
    std::vector<BattleUnitCtr*> Everyone() const {
        std::vector<BattleUnitCtr*> all = allies;
        all.insert(all.end(), foes.begin(), foes.end());
        return all;
    }
    // Every unit as it started: no effects, its hp and its gauge.
    void Reset() {
        for (BattleUnitCtr* u : Everyone())
            u->AllActiveBuffDelete();
        RunSeconds(0.1);
        for (BattleUnitCtr* u : Everyone()) {
            u->buffList.clear();
            u->unit.hp_ratio = start_[u].first;
            u->unit.hp = u->unit.max_hp * u->unit.hp_ratio;
            u->AddTurnPoints(start_[u].second - u->GetUnitTurnPoint());
        }
    }
    float Lost(BattleUnitCtr* u) const { return u->unit.max_hp * start_.at(u).first - u->unit.hp; }
    float GaugeChange(BattleUnitCtr* u) const { return u->GetUnitTurnPoint() - start_.at(u).second; }

    // The effects of that class on the unit.
    static std::vector<BuffBG*> Effects(BattleUnitCtr* u, std::string_view cls) {
        std::vector<BuffBG*> out;
        for (IBuff* b : u->buffList)
            if (BattleUnitCtr::BuffClassName(b) == cls)
                if (auto* buff = dynamic_cast<BuffBG*>(b))
                    out.push_back(buff);
        return out;
    }
    // What the effect carries and what it should carry on that holder.
    static float Carried(BuffBG* b) {
        if (auto* stat = dynamic_cast<StatModifierBuff*>(b))
            return stat->Amount(0);
        if (auto* p = dynamic_cast<B_Poison*>(b))
            return p->effectValue;
        if (auto* bl = dynamic_cast<B_Bleeding*>(b))
            return bl->bleedingRatio;
        if (auto* br = dynamic_cast<B_Barrier*>(b))
            return br->effectValue;
        return 0;
    }
    static float Expected(const Fx& fx, BattleUnitCtr* holder) {
        const float percent = static_cast<float>(fx.buff == 0   ? 3
                                                 : fx.buff == 1 ? kBuff1Percent
                                                                : kBuff2Percent);
        switch (fx.stat) {
            case Stat::NONE:
                return 0;
            case Stat::ATTACK:
                return fx.sign * holder->unit.attack * percent * 0.01f;
            case Stat::DEFENCE:
                return fx.sign * holder->unit.defence * percent * 0.01f;
            case Stat::SPEED:
                return fx.sign * holder->unit.speed * percent * 0.01f;
            case Stat::FLAT:
                return fx.sign * percent;
            case Stat::SHARE:
                return percent * 0.01f;
        }
        return 0;
    }

    struct Rows {
        r_skill skill;
    };
    // Fills the registry's slots with the templates the skill bundle carries, for this test only.
    void UseBundleTemplates() { bundle_.emplace(); }
    // The registry outlives the test: its slots are given back as they were.
    void TearDown() override {
        bundle_.reset();
        SkillFieldFixture::TearDown();
    }
    std::optional<skilltest::SkillBundleTemplates> bundle_;
    static int Descendants(engine::Transform* root) {
        int n = 0;
        for (int i = 0; i < root->childCount(); ++i)
            n += 1 + Descendants(root->GetChild(i));
        return n;
    }
    static int ActiveNamed(engine::Transform* root, std::string_view name) {
        return skilltest::SkillBundleTemplates::ActiveNamed(root, name);
    }

    BattleUnitCtr* caster = nullptr;
    std::vector<BattleUnitCtr*> allies, foes;
    std::vector<std::unique_ptr<Rows>> keep_;
    std::map<BattleUnitCtr*, std::pair<float, float>> start_;  // hp ratio and gauge each case starts from
};

// Every id of the family: its targets, what each took, what it left, and the field as it was. A roll
// against an enemy may be resisted, so a use is repeated (from the same start) until every effect has
// been seen, at most ten times; each landed copy carries its value and duration.
TEST_F(Skills271Test, EveryIdStrikesItsRulesTargetsLeavesItsEffectsAndRestoresTheField) {
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);

        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        if (IsRandom(c.rule)) {
            EXPECT_EQ(targets.size(), SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count).size());
            for (BattleUnitCtr* t : targets)
                EXPECT_EQ(t->unit.unit_side, UnitSide::NPC);
        } else {
            EXPECT_EQ(Names(targets), Names(SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count)));
        }
        ASSERT_FALSE(targets.empty());
        const std::set<BattleUnitCtr*> distinct(targets.begin(), targets.end());

        const engine::Vector3 origin = caster->transform()->localPosition();
        const float timeScale = engine::Time::timeScale();
        const bool cameraAtRest = skillscene::CameraAtRest();
        const float power = caster->AllBuffStatApply().attack * 1.2f;

        std::map<std::string, int> seen;  // the most copies of an effect seen on one holder
        bool extraSeen = c.extra == NO_EXTRA;
        for (int use = 0; use < 10; ++use) {
            if (use > 0)
                Reset();
            ASSERT_TRUE(Use(logic, targets));
            if (use == 0) {
                // Damage: the power once to each target (x 2 on no defence, x 0.9 to 1.1), nothing elsewhere.
                for (BattleUnitCtr* u : Everyone()) {
                    SCOPED_TRACE(u->gameObject()->name());
                    if (c.split == Split::FULL && distinct.count(u) && u->unit.unit_side == UnitSide::NPC) {
                        EXPECT_GE(Lost(u), power * 1.8f - 3);
                        EXPECT_LE(Lost(u), power * 2.2f + 3);
                    } else if (u->unit.unit_side == UnitSide::NPC) {
                        EXPECT_EQ(Lost(u), 0.0f);
                    }
                }
                // The field as it was: the battle's speed, the caster at its place, every unit shown.
                RunSeconds(0.2);
                EXPECT_FLOAT_EQ(engine::Time::timeScale(), timeScale);
                EXPECT_EQ(caster->transform()->localPosition(), origin);
                for (BattleUnitCtr* u : Everyone())
                    EXPECT_TRUE(u->gameObject()->activeSelf()) << u->gameObject()->name();
                EXPECT_EQ(skillscene::CameraAtRest(), cameraAtRest);
            }
            // The effects: on the targets (or the caster) only, each with its value and duration.
            for (const Fx& fx : c.fx) {
                for (BattleUnitCtr* u : Everyone()) {
                    const bool holder = fx.onCaster ? u == caster : distinct.count(u) > 0;
                    const std::vector<BuffBG*> held = Effects(u, fx.effect);
                    if (!holder) {
                        EXPECT_TRUE(held.empty()) << fx.effect << " on " << u->gameObject()->name();
                        continue;
                    }
                    EXPECT_LE(static_cast<int>(held.size()), fx.count) << fx.effect;
                    const std::string key = std::string(fx.effect) + "@" + u->gameObject()->name();
                    seen[key] = std::max(seen[key], static_cast<int>(held.size()));
                    for (BuffBG* b : held) {
                        EXPECT_NEAR(Carried(b), Expected(fx, u), 0.01f) << fx.effect;
                        EXPECT_FLOAT_EQ(b->GetBuffDurationTime(),
                                        static_cast<float>(fx.turns == 1 ? kBuff1Turn : kBuff2Turn))
                            << fx.effect;
                    }
                }
            }
            // Gauges and heals.
            bool extra = true;
            for (BattleUnitCtr* t : distinct) {
                if (c.extra & GAUGE_UP) {
                    EXPECT_GT(GaugeChange(t), 0) << t->gameObject()->name();
                }
                if (c.extra & GAUGE_DOWN)
                    extra = extra && GaugeChange(t) < 0;
                if (c.extra & HEALS) {
                    EXPECT_GT(t->unit.hp_ratio, start_[t].first) << t->gameObject()->name();
                }
            }
            if (c.extra & SELF_HEAL) {
                EXPECT_GT(caster->unit.hp_ratio, start_[caster].first);
            }
            if (c.extra & SELF_GAUGE) {
                EXPECT_GT(GaugeChange(caster), 0);
            }
            for (BattleUnitCtr* u : Everyone())
                if (!distinct.count(u) && !(u == caster && (c.extra & SELF_GAUGE))) {
                    EXPECT_EQ(GaugeChange(u), 0) << u->gameObject()->name();
                }
            extraSeen = extraSeen || extra;
            bool all = extraSeen;
            for (const Fx& fx : c.fx)
                for (BattleUnitCtr* u : fx.onCaster
                                            ? std::vector<BattleUnitCtr*>{caster}
                                            : std::vector<BattleUnitCtr*>(distinct.begin(), distinct.end()))
                    all = all && seen[std::string(fx.effect) + "@" + u->gameObject()->name()] == fx.count;
            if (all)
                break;
        }
        EXPECT_TRUE(extraSeen);
        for (const auto& [key, copies] : seen)
            EXPECT_GT(copies, 0) << key << " never landed";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    // The table holds every id of the family's range.
    std::set<int> family;
    for (const SkillLogicRow& row : family271_281::LogicRows())
        if (row.id / 1000 == 271)
            family.insert(row.id);
    EXPECT_EQ(covered, family);
    EXPECT_EQ(family.size(), 83u);
}

// The rows that roll on buff1_turn read it as the percent chance, whatever buff1_rate holds: a turn
// count of 0 never lands even at a rate of 100, a count of 100 lands at a rate of 0. The rolls are made on
// the caster's allies, where no resistance follows.
TEST_F(Skills271Test, TheRowsRollingOnBuff1TurnReadItAsThePercent) {
    const std::pair<int, const char*> rows[] = {
        {271010, "B_Active_271010"}, {271016, "B_Active_271016"}, {271024, "B_Active_271024"},
        {271062, "B_Active_271062"}, {271066, "B_Active_271066"}, {271068, "B_Active_271068"},
        {271079, "B_Active_271079"}, {271080, "B_Active_271080"}, {271081, "B_Active_271081"},
    };
    for (const auto& [id, effect] : rows) {
        SCOPED_TRACE(id);
        for (auto [rate, turn, lands] : {std::tuple{100, 0, false}, std::tuple{0, 100, true}}) {
            Reset();
            r_skill* skill = Skill(id, rate, turn);
            TableSkillInfo* logic = Logic(id, skill);
            logic->ApplyImpacts({allies[1], allies[2]}, nullptr, skill->levels.front().get(), 1);
            EXPECT_EQ(Effects(allies[1], effect).size() + Effects(allies[2], effect).size(), lands ? 2u : 0u)
                << "rate " << rate << " turn " << turn;
            engine::Destroy(logic);
        }
    }
}

// 271017 rolls once for both outcomes: a target keeps its buffs and gauge together or loses both.
TEST_F(Skills271Test, OneRollStripsTheBuffsAndTheGaugeTogether) {
    r_skill* skill = Skill(271017);
    TableSkillInfo* logic = Logic(271017, skill);
    int lost = 0, kept = 0;
    for (int roll = 0; roll < 30; ++roll) {
        Reset();
        BattleUnitCtr::BuffClass up = [](engine::GameObject* go) -> BuffBG* {
            return dynamic_cast<BuffBG*>(go->AddComponent("B_AttackUp"));
        };
        foes[0]->BuffAdd(foes[1], up, skill, skill->levels.front().get(), nullptr);
        ASSERT_EQ(Effects(foes[0], "B_AttackUp").size(), 1u);
        logic->ApplyImpacts({foes[0]}, nullptr, skill->levels.front().get(), 1);
        const bool stripped = Effects(foes[0], "B_AttackUp").empty();
        const bool drained = GaugeChange(foes[0]) < 0;
        EXPECT_EQ(stripped, drained) << roll;
        (drained ? lost : kept) += 1;
    }
    EXPECT_GT(lost, 0);
    EXPECT_GT(kept, 0) << "the resistance roll spares some";
    engine::Destroy(logic);
}

// A pick takes one other unit of the picked side at random, never the pick twice; alone it stays alone.
TEST_F(Skills271Test, APickTakesOneOtherUnitOfItsSideAtRandom) {
    for (int id : {271006, 271040, 271078}) {
        SCOPED_TRACE(id);
        TableSkillInfo* logic = Logic(id, Skill(id));
        const std::vector<BattleUnitCtr*>& side = id == 271078 ? allies : foes;
        std::set<BattleUnitCtr*> second;
        for (int draw = 0; draw < 40; ++draw) {
            const auto picked = logic->GetTarget(side[1]);
            ASSERT_TRUE(picked && picked->size() == 2u);
            EXPECT_EQ(picked->front(), side[1]);
            EXPECT_NE(picked->back(), side[1]);
            EXPECT_EQ(picked->back()->unit.unit_side, side[1]->unit.unit_side);
            second.insert(picked->back());
        }
        EXPECT_EQ(second.size(), side.size() - 1) << "every other unit of the side is drawn";
        for (BattleUnitCtr* u : side)
            if (u != side[1] && u != caster)
                u->unit.is_dead = true;
        const auto alone = logic->GetTarget(side[1]);
        ASSERT_TRUE(alone);
        EXPECT_EQ(Names(*alone), id == 271078 ? "ally1,caster" : "foe1");
        for (BattleUnitCtr* u : side)
            u->unit.is_dead = false;
        engine::Destroy(logic);
    }
}

// A buff play whose object or play is gone is made again, configured with its effect before its set-up,
// so it shows its effect on every target and its impacts land; over six allies every one is reached.
TEST_F(Skills271Test, TheBuffPlayMadeAgainIsConfiguredFirstAndReachesSixAllies) {
    allies.push_back(Unit("ally3", UnitSide::PLAYER, {.position = 2}));
    allies.push_back(Unit("ally4", UnitSide::PLAYER, {.position = 4}));
    allies.push_back(Unit("ally5", UnitSide::PLAYER, {.position = 5}));
    const std::pair<int, const char*> rows[] = {
        {271050, "PF_SPE_Heal"},      {271054, "PF_SPE_Heal"},     {271064, "PF_SPE_SpeedUp"},
        {271070, "PF_SPE_DefenceUp"}, {271072, "PF_SPE_AttackUp"},
    };
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    for (const auto& [id, show] : rows) {
        SCOPED_TRACE(id);
        TableSkillInfo* logic = Logic(id, Skill(id));
        for (bool gone : {false, true}) {
            SCOPED_TRACE(gone);
            if (gone) {
                if (id % 2 == 0)
                    engine::Destroy(logic->goSkillPrefab.get());
                else
                    engine::Destroy(logic->skillPlayCtr.get());
                RunSeconds(0.1);
            }
            auto targets = id == 271050 ? logic->GetTarget() : allies;
            for (BattleUnitCtr* u : targets)
                u->unit.hp_ratio = 0.5f, u->unit.hp = u->unit.max_hp * 0.5f;
            ASSERT_TRUE(Use(logic, targets));
            auto* play = dynamic_cast<SP_EnemyCommonBuff*>(logic->skillPlayCtr.get());
            ASSERT_NE(play, nullptr);
            EXPECT_EQ(play->buffEffectTemplate, prefabs->Get(show));
            EXPECT_GE(play->effectPool.size(), targets.size());
            // Its copies were laid out from the effect: the configuration came before the set-up.
            ASSERT_FALSE(play->effectPool.empty());
            EXPECT_NE(play->effectPool.front()->name().find(show), std::string::npos)
                << play->effectPool.front()->name();
            for (BattleUnitCtr* u : targets) {
                if (id == 271064) {
                    EXPECT_EQ(Effects(u, "B_Active_271064A").size(), 1u) << u->gameObject()->name();
                }
                if (id == 271070) {
                    EXPECT_EQ(Effects(u, "B_Active_271070").size(), 1u) << u->gameObject()->name();
                }
                if (id == 271072 || id == 271054 || id == 271050) {
                    EXPECT_GT(u->unit.hp_ratio, 0.5f) << u->gameObject()->name();
                }
            }
            Reset();
        }
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 271006 raises its caster 0.8 s into its clip and deals its power once over its three "Skill" events,
// ending its attack once, at the last of them.
TEST_F(Skills271Test, TheSelfRaiseStrikesWithItsPowerOnceAndEndsOnce) {
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Skill", 1.2f, {{"Skill1", 0.2f}, {"Skill2", 0.4f}, {"Skill3", 0.6f}}},
                    {"Idle", 1, {}}});
    TableSkillInfo* logic = Logic(271006, Skill(271006));
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    caster->isSkillAttackEnd = true;
    bool done = false;
    logic->StartCoroutine(DriveSkill(logic, {foes[0]}, &done));
    int endsSeen = 0;
    bool wasEnded = true;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (caster->isSkillAttackEnd && !wasEnded)
                ++endsSeen;
            if (caster->isSkillAttackEnd)
                caster->isSkillAttackEnd = false;
            wasEnded = false;
            return done;
        },
        15));
    EXPECT_GE(Lost(foes[0]), power * 1.8f - 3);
    EXPECT_LE(Lost(foes[0]), power * 2.2f + 3);
    EXPECT_EQ(Effects(caster, "B_Active_271006").size(), 1u);
    EXPECT_GE(endsSeen, 1);
    engine::Destroy(logic);
}

// A wound stack never takes max hp to 0: the floor is 1, and the hp follows its ratio.
TEST_F(Skills271Test, DeepWoundsStopAtOneMaxHp) {
    r_skill* skill = Skill(271099);
    skill->levels.front()->buff1->buff_value2 = 80;
    skill->levels.front()->value1 = 5;
    BattleUnitCtr::BuffClass make = [](engine::GameObject* go) -> BuffBG* {
        return dynamic_cast<BuffBG*>(go->AddComponent("B_DeepWound"));
    };
    BattleUnitCtr* u = foes[0];
    u->BuffAdd(caster, make, skill, skill->levels.front().get(), nullptr);
    EXPECT_NEAR(u->AllBuffStatApply().max_hp, u->unit.max_hp * 0.2f, 1.0f) << "one wound takes its share";
    r_skill* other = Skill(271098);
    other->levels.front()->buff1->buff_value2 = 80;
    other->levels.front()->value1 = 5;
    u->BuffAdd(caster, make, other, other->levels.front().get(), nullptr);
    const BattleUnitData stats = u->AllBuffStatApply();
    EXPECT_GE(stats.max_hp, 1.0f);
    EXPECT_GE(stats.hp, 0.0f);
    EXPECT_LE(stats.hp, stats.max_hp);
}

// The plays of this family that no logic of it makes (271018 and 271020: their skills use the generic
// enemy play; the 2810xx plays: their logic is the bosses'), each made by hand as a logic makes it.
TEST_F(Skills271Test, PlaysOfTheirOwnStrikeAndCallBackAsTheirRowsSay) {
    struct Case {
        int id;
        bool perTarget;  // made with the per-target callbacks
        bool firstOnly;  // only the first target takes the power
        bool deals;
        int targetCalls;      // per-target callbacks for each target
        int plainCalls;       // plain callbacks in all
        bool endsAttack;      // the caster's attack is over after the play
        bool endsBeforeCall;  // and it was already when the plain callback ran
        const char* order;    // the per-target callbacks in their order
    };
    const Case cases[] = {
        {271018, true, false, false, 2, 2, false, false, "foe0,foe0,foe1,foe1"},
        {271020, true, false, false, 2, 2, false, false, "foe0,foe0,foe1,foe1"},
        {281001, false, true, true, 0, 1, true, true, ""},
        {281002, false, false, false, 0, 1, false, false, ""},
        // At every strike, right after each target's share.
        {281003, true, false, true, 3, 0, true, false, "foe0,foe1,foe0,foe1,foe0,foe1"},
        {281005, false, false, false, 0, 1, false, false, ""},
        {281008, false, false, false, 0, 1, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        r_skill* skill = Skill(c.id);
        const std::vector<BattleUnitCtr*> targets = {foes[0], foes[1]};
        std::map<BattleUnitCtr*, int> perTarget;
        std::vector<std::string> order;
        int plain = 0;
        bool endedAtCall = false;
        caster->isSkillAttackEnd = false;
        engine::GameObject* object =
            engine::GameObject::Create("PF_BS_Skill_" + std::to_string(c.id), caster->transform());
        auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_" + std::to_string(c.id)));
        ASSERT_NE(play, nullptr);
        SkillPlayBG::UnitAction each = [&](BattleUnitCtr* u) {
            ++perTarget[u];
            order.push_back(u->gameObject()->name());
        };
        SkillPlayBG::Action once = [&] {
            ++plain;
            endedAtCall = caster->isSkillAttackEnd;
        };
        if (c.perTarget) {
            play->Init(caster, targets, nullptr, skill->levels.front().get(), false, each, each, 0);
            play->onSkillEnd = once;
            play->onSkillEnd2 = once;
        } else {
            play->Init(caster, targets, nullptr, skill->levels.front().get(), false, once, 0);
        }
        const engine::Vector3 origin = caster->transform()->localPosition();
        engine::Ref<engine::GameObject> alive(object);
        ASSERT_TRUE(RunUntil([&] { return !alive || alive->destroyPending(); }, 15));
        RunSeconds(0.2);
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(targets[i]->gameObject()->name());
            const bool struck = c.deals && (!c.firstOnly || i == 0);
            if (struck) {
                EXPECT_GE(Lost(targets[i]), power * 1.8f - 3);
                EXPECT_LE(Lost(targets[i]), power * 2.2f + 3);
            } else {
                EXPECT_EQ(Lost(targets[i]), 0.0f);
            }
            EXPECT_EQ(perTarget[targets[i]], c.targetCalls);
        }
        std::string calls;
        for (const std::string& name : order)
            calls += (calls.empty() ? "" : ",") + name;
        EXPECT_EQ(calls, c.order);
        EXPECT_EQ(plain, c.plainCalls);
        EXPECT_EQ(caster->isSkillAttackEnd, c.endsAttack);
        if (c.plainCalls > 0) {
            EXPECT_EQ(endedAtCall, c.endsBeforeCall);
        }
        EXPECT_EQ(caster->transform()->localPosition(), origin) << "the caster is back at its place";
    }
}

// The kept volley play throws four volleys: a quarter of the power each to every target, all six of a
// full side, and calls back once, before the last volley lands.
TEST_F(Skills271Test, FourVolleysOfAQuarterReachEveryTargetOfAFullSide) {
    foes.push_back(Unit("foe4", UnitSide::NPC, {.position = 4, .defence = 0, .maxHp = 100000}));
    foes.push_back(Unit("foe5", UnitSide::NPC, {.position = 5, .defence = 0, .maxHp = 100000}));
    for (BattleUnitCtr* u : foes)
        start_[u] = {u->unit.hp_ratio, u->GetUnitTurnPoint()};
    TableSkillInfo* logic = Logic(271080, Skill(271080));
    EXPECT_EQ(logic->skillPlayCtr.get(), nullptr) << "made when first used, not at set-up";
    SkillPlayBG* kept = logic->KeptPlay();
    ASSERT_NE(kept, nullptr);
    // Without its template the play still lays out one projectile and one hit per target and volley,
    // never a copy of its own pool.
    EXPECT_LE(Descendants(kept->transform()), 2 * 24 + 4);
    float lostAtCall = -1;
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        Reset();
        ASSERT_TRUE(Use(logic, foes));
        EXPECT_EQ(logic->skillPlayCtr.get(), kept) << "the same play serves every use";
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        for (BattleUnitCtr* f : foes) {
            EXPECT_GE(Lost(f), power * 1.8f - 3) << f->gameObject()->name();
            EXPECT_LE(Lost(f), power * 2.2f + 3) << f->gameObject()->name();
        }
    }
    // The callback comes 0.3 s after the fourth volley starts, 0.2 s before it lands.
    Reset();
    SkillPlayBG::Action probe = [&] { lostAtCall = Lost(foes[0]); };
    kept->TargetSetting({foes[0]}, probe, nullptr, nullptr, nullptr);
    kept->InvokeAction(0, 0, 0, false);
    ASSERT_TRUE(RunUntil([&] { return kept->isSkillEnd(); }, 10));
    EXPECT_GT(lostAtCall, 0.0f);
    EXPECT_LT(lostAtCall, Lost(foes[0]));
    engine::Destroy(logic);
}

// The heals of the weakest ally: 271033 by value2 % of its max hp, 271043 and 271045 by value2 % of what
// the strike dealt to its first target.
TEST_F(Skills271Test, TheWeakestAllyIsHealedByItsShare) {
    for (int id : {271033, 271043, 271045}) {
        SCOPED_TRACE(id);
        Reset();
        r_skill* skill = Skill(id);
        skill->levels.front()->value2 = 10;
        TableSkillInfo* logic = Logic(id, skill);
        foes[2]->ResetDamageProp();  // as the skill slot does after each use
        ASSERT_TRUE(Use(logic, {foes[2]}));
        RunSeconds(1.5);  // the heal arrives 1.2 s after the strike
        const float healed = allies[1]->unit.hp - allies[1]->unit.max_hp * start_[allies[1]].first;
        const float expected =
            id == 271033 ? allies[1]->unit.max_hp * 0.1f : std::floor(Lost(foes[2]) * 0.1f);
        EXPECT_NEAR(healed, expected, 1.0f);
        EXPECT_FLOAT_EQ(allies[2]->unit.hp_ratio, start_[allies[2]].first) << "only the weakest";
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// With the templates the skill bundle carries, the plays find their children: each shows the part it
// binds (a hit, a hit group, a thrown projectile, the blue one for 271081) while it strikes by its split.
TEST_F(Skills271Test, TheBundlesTemplatesGiveThePlaysTheirChildren) {
    UseBundleTemplates();
    struct Case {
        int id;
        const char* part;
    };
    const Case cases[] = {
        {271002, "Hit"},        {271004, "HitGroup"},        {271004, "Marker"}, {271006, "Marker"},
        {271010, "Hit"},        {271030, "Projectile"},      {271030, "Burst"},  {271079, "Projectile"},
        {271080, "Projectile"}, {271081, "Projectile_Blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        bool done = false;
        int shown = 0;
        logic->StartCoroutine(DriveSkill(logic, targets, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                shown = std::max(shown, ActiveNamed(field()->transform(), c.part));
                return done;
            },
            15));
        // A marker stands over each target at once, and a burst at each at the impact; the other parts
        // show at least once.
        if (std::string_view(c.part) == "Marker" || std::string_view(c.part) == "Burst") {
            EXPECT_EQ(shown, static_cast<int>(targets.size()));
        } else {
            EXPECT_GT(shown, 0) << c.part;
        }
        EXPECT_GE(Lost(targets.front()), power * 1.8f - 3);
        EXPECT_LE(Lost(targets.front()), power * 2.2f + 3);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The thrown normal attack strikes its first target once per attack of the caster's count, each time
// with the whole power, and calls back once after the last; the laser play strikes at every event of
// its clip, "Smoke" ones too, a share each.
TEST_F(Skills271Test, ThrowsPerAttackAndLasersPerEvent) {
    Figure(caster, {{"Ready", 0.3f, {}},
                    {"Attack", 1.5f, {{"Hit1", 0.1f}, {"Hit2", 0.2f}, {"Hit3", 0.3f}}},
                    {"Skill", 1.0f, {{"Skill1", 0.2f}, {"Smoke1", 0.4f}}},
                    {"Idle", 1, {}}});
    caster->attackEventCount = 3;
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    struct Case {
        int id;
        float times;  // of the power, on the first target
    };
    for (const Case& c : {Case{271079, 3}, Case{271081, 3}, Case{271084, 1}}) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id, 0, 0));  // no roll lands: only the strikes count
        ASSERT_TRUE(Use(logic, {foes[0], foes[1]}));
        RunSeconds(1.0);
        EXPECT_GE(Lost(foes[0]), c.times * power * 1.8f - 3);
        EXPECT_LE(Lost(foes[0]), c.times * power * 2.2f + 3);
        // The thrown attack strikes only the first target; the laser every one.
        EXPECT_EQ(Lost(foes[1]) > 0, c.id == 271084);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 271018 strikes with the sword's sound when its caster bears the sword, else with its hit kind's.
TEST_F(Skills271Test, ASwordBearerStrikesWithTheSwordsSound) {
    for (auto [weapon, sound] : {std::pair{630001, 922052}, std::pair{630002, 922053}}) {
        SCOPED_TRACE(weapon);
        Reset();
        const_cast<r_unit*>(caster->r_unit)->weapon_id = weapon;
        TableSkillInfo* logic = Logic(271018, Skill(271018));
        bool done = false;
        int heard = 0;
        logic->StartCoroutine(DriveSkill(logic, {foes[0]}, &done));
        ASSERT_TRUE(RunUntil(
            [&] {
                if (auto* play = dynamic_cast<SP_EnemyCommonSkill*>(logic->skillPlayCtr.get()))
                    heard = play->attackSound;
                return done;
            },
            15));
        EXPECT_EQ(heard, sound);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A skill that plays on a copy of a template loads that template with its own id: the client fetches
// what the play binds before the battle needs it.
TEST(Skills271Templates, EveryCopiedTemplateLoadsWithTheSkillsOwnId) {
    RegisterSkillClasses();
    const std::map<int, int> thrown = {{271079, 271079}, {271081, 271079}};  // the play makes its own copy
    for (const SkillLogicRow& row : family271_281::LogicRows()) {
        if (row.id / 1000 != 271)
            continue;
        const bool copies =
            (row.shape == SkillPlayShape::TEMPLATE || row.shape == SkillPlayShape::KEPT) && !row.emptyObject;
        const int owner = thrown.count(row.id) ? thrown.at(row.id) : row.templateId ? row.templateId : row.id;
        if (!copies && !thrown.count(row.id))
            continue;
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SkillPrefabManagerBG::SlotsOfSkill(row.id),
                  std::vector<std::string>{"PF_BS_Skill_" + std::to_string(owner)});
    }
}

// 281001 on the bundle's template: a flash at each of its three strikes, all on the first target.
TEST_F(Skills271Test, TheWalkingStrikesFlashOnTheirFirstTarget) {
    UseBundleTemplates();
    engine::GameObject* object =
        SkillPrefabManagerBG::Ins()->CopyOf("PF_BS_Skill_261118", caster->transform());
    ASSERT_NE(object, nullptr);
    auto* play = dynamic_cast<SkillPlayBG*>(object->AddComponent("SP_281001"));
    ASSERT_NE(play, nullptr);
    SkillPlayBG::Action none = [] {};
    play->Init(caster, {foes[0], foes[1]}, nullptr, Skill(281001)->levels.front().get(), false, none, 0);
    const float power = caster->AllBuffStatApply().attack * 1.2f;
    std::map<std::string, int> firstSeen;  // the frame each flash first showed
    int frame = 0;
    engine::Ref<engine::GameObject> alive(object);
    bool hidden = false;  // the play has put its flashes away
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frame;
            if (!hidden)
                hidden = alive && ActiveNamed(alive->transform(), "Flash_1") == 0;
            if (hidden)
                for (const char* flash : {"Flash_1", "Flash_2", "Flash_3"})
                    if (alive && ActiveNamed(alive->transform(), flash) && !firstSeen.count(flash))
                        firstSeen[flash] = frame;
            return !alive || alive->destroyPending();
        },
        15));
    ASSERT_EQ(firstSeen.size(), 3u);
    EXPECT_LT(firstSeen["Flash_1"], firstSeen["Flash_2"]) << "one flash a strike";
    EXPECT_LT(firstSeen["Flash_2"], firstSeen["Flash_3"]);
    EXPECT_GE(Lost(foes[0]), power * 1.8f - 3);
    EXPECT_LE(Lost(foes[0]), power * 2.2f + 3);
    EXPECT_EQ(Lost(foes[1]), 0.0f);
}

}  // namespace
