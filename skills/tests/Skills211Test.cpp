// The skills 211xxx, 213001 and 241xxx on a small field: every id used once (the targets its rule picks,
// what each target takes by its play's split or formula, the effects it leaves and on whom, and the field
// as it was after the play), then the rules of their own steps (picks, drawn counts, one poison per unit,
// clean-ups, the borrowed effect play of 211023, the side's template of 211062, the kept play of 211046)
// and the effect rows with values of their own (inverted chance, cleared stat-downs, guard, marks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/BuffClasses.h"
#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/MarkKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatBonus.h"
#include "battle/buffs/StatKinds.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillLogicForm.h"
#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/tests/BuffRows.h"
#include "battle/tests/SkillFieldFixture.h"
#include "battle/tests/TestBundles.h"
#include "battle/turn/BattleTurnCtr.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"
#include "skills/211/Family211.h"
#include "skills/211/OlderPlays211.h"
#include "skills/211/Plays211.h"
#include "skills/SkillClasses.h"
#include "skills/tests/SkillFamilyFixture.h"

namespace {

using battletest::SkillFieldFixture;
using Rule = SkillInfoBG::SkillTargetRule;

using skilltest::Recording;

// A mark that leaves its holder's list when a clean-up deletes it, as a landed effect does.
class HeldMark : public battletest::TestMark {
  public:
    void Hold(BattleUnitCtr* holder) {
        battleUnitCtr = holder;
        deleteAction = [holder, this] {
            holder->buffList.erase(std::remove(holder->buffList.begin(), holder->buffList.end(), this),
                                   holder->buffList.end());
        };
    }
};

// An effect's amount as it landed: a percent of its holder's own stat (signed), flat points (signed), the
// kind's ratio, or unchecked.
enum class By { NONE, STAT, FLAT, RATIO };
struct Amount {
    By by = By::NONE;
    float value = 0;
    BuffStat stat = BuffStat::NONE;
};

// What a use leaves: on each target, or once on the caster; `landed` false: the row's chance refuses it;
// how long it lasts (0: unchecked; seconds run down from its landing) and its amount.
struct Fx {
    const char* effect;
    bool onCaster = false;
    bool landed = true;
    float duration = 0;
    Amount amount{};
};

// The table's level row: value1 120, value2 100, value3 7, value4 10, buff1 value1 15 %.
constexpr float V1 = 120, V2 = 100, V3 = 7, V4 = 10;
constexpr auto ATK = BuffStat::ATTACK, DEF = BuffStat::DEFENCE, MDEF = BuffStat::MAGIC_DEFENCE,
               SPD = BuffStat::SPEED;
Amount Pct(BuffStat stat, float percent) {
    return {By::STAT, percent, stat};
}
Amount Flat(float points) {
    return {By::FLAT, points};
}
Amount Ratio(float ratio) {
    return {By::RATIO, ratio};
}
// The bleedings' share of their holder's hp: the kind's own, from its buff row.
const Amount kBleed = Ratio(0.15f);
Fx On(const char* effect, float duration, Amount amount = {}) {
    return {effect, false, true, duration, amount};
}
Fx OnCaster(const char* effect, float duration, Amount amount = {}) {
    return {effect, true, true, duration, amount};
}

// The value an effect fixed when it landed: a stat kind's first amount, a bleeding's ratio, a reflection's
// share; none for the other kinds.
std::optional<float> ValueOf(IBuff* b) {
    if (auto* stat = dynamic_cast<StatModifierBuff*>(b))
        return stat->Amount(0);
    if (auto* bleed = dynamic_cast<B_Bleeding*>(b))
        return bleed->bleedingRatio;
    if (auto* reflect = dynamic_cast<B_ReflectDamage*>(b))
        return reflect->effectValue;
    return std::nullopt;
}

// How a target's damage follows from the power: none, the power, two or three times it, the low-hp formula,
// the bonus on a sleeping target, or a count of full hits drawn once a use (the same for every target);
// ZERO_HIT: one hit with no power.
enum class Split { NONE, FULL, DOUBLE, TRIPLE, LOW_HP, SLEEP_BONUS, HEAL, DRAWN, ZERO_HIT };

// The drawn hit counts: [low, high).
std::pair<int, int> DrawnRange(int id) {
    return id == 211084 ? std::pair{2, 5} : std::pair{2, 6};
}

class Skills211Test : public skilltest::SkillFamilyFixture {
  protected:
    void SetUp() override {
        SkillFamilyFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Global();
        for (const SkillPlayRow& row : family211::PlayRows()) {
            const std::string name = "SP_" + std::to_string(row.id);
            if (row.id == 211064)
                registry.Register<Recording<family211::SP_211064>>(name);
            else if (row.id == 211068)
                registry.Register<Recording<family211::SP_211068>>(name);
            else if (row.id == 211054)
                registry.Register<Recording<family211::SP_211054>>(name);
            else if (row.id == 211079 || row.id == 211042)
                registry.Register<Recording<family211::StaggeredStrikes>>(name);
            else if (row.id == 211058)
                registry.Register<Recording<family211::SP_211058>>(name);
            else if (row.id == 211070)
                registry.Register<Recording<family211::SP_211070>>(name);
            else if (row.id == 211084)
                registry.Register<Recording<family211::SP_211084>>(name);
            else if (!dynamic_cast<HealPlay*>(Probe(name)))
                registry.Register<Recording<TableSkillPlay>>(name);
        }
        // The older plays that strike record their hits; the heals heal.
        for (const family211::OlderPlayRow& row : family211::OlderPlayRows())
            if (row.id < 211024)
                registry.Register<Recording<family211::OlderPlay>>("SP_" + std::to_string(row.id));

        caster = Unit("caster", UnitSide::PLAYER, {.position = 0, .attack = 1000});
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
                                 .dodge = static_cast<float>(i)}));
        RememberRatios();
    }

    battletest::TestMark* Mark(BattleUnitCtr* u, BuffDefine define, BuffType type) {
        engine::GameObject* go = engine::GameObject::Create("mark", u->transform());
        auto* mark = go->AddComponent<HeldMark>();
        mark->Mark(define, type);
        mark->Hold(u);
        u->buffList.push_back(mark);
        return mark;
    }

    // The class registered under that name, made once on a scratch object to see its type.
    engine::Component* Probe(const std::string& name) {
        engine::GameObject* scratch = engine::GameObject::Create("probe");
        engine::Component* made = scratch->AddComponent(name);
        probes_.push_back(scratch);
        return made;
    }

    std::vector<engine::GameObject*> probes_;
};

struct Case {
    int id;
    Rule rule;
    int count;  // of the rule; -1: drawn from 1 to 3 at each use
    Split split;
    std::vector<Fx> fx;
    std::vector<float> shares = {};  // of the power, hit by hit, that each target takes; empty: not checked
};

// `n` hits of `share` each.
std::vector<float> Hits(int n, float share) {
    return std::vector<float>(static_cast<size_t>(n), share);
}

constexpr Split N = Split::NONE, F = Split::FULL, H = Split::HEAL;
// Defence up by its buff row's 15 %.
const Fx kCaster211036 = OnCaster("B_Active_211036_B", V1, Pct(DEF, 15));

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {211001, Rule::ALL_ENEMY_UNIT, 0, F, {}},
        {211002, Rule::ALL_ENEMY_UNIT, 0, F, {}},
        {211003, Rule::ALL_ENEMY_UNIT, 0, Split::TRIPLE, {}},
        {211004, Rule::ALL_ENEMY_UNIT, 0, F, {}},
        {211005, Rule::ALL_ENEMY_UNIT, 0, F, {}},
        // The bullet strikes with no power of its own.
        {211006, Rule::ALL_ENEMY_UNIT, 0, Split::ZERO_HIT, {}},
        {211007, Rule::ALL_ENEMY_UNIT, 0, N, {}},
        {211008, Rule::ALL_ENEMY_UNIT, 0, F, {}},
        {211009, Rule::ALL_ENEMY_UNIT, 0, N, {}},
        {211010, Rule::ALL_ENEMY_UNIT, 0, N, {{"B_DeffenceDown"}}},
        {211011, Rule::ALL_ENEMY_UNIT, 0, N, {{"B_Sacrifice"}}},
        {211012, Rule::ALL_ENEMY_UNIT, 0, N, {{"B_DeffenceDown"}}},
        {211013, Rule::ALL_ALLY_UNIT, 0, N, {}},
        {211014, Rule::ONE_ENEMY_UNIT, 0, N, {{"B_Dark"}}},
        {211015, Rule::ONE_ALLY_UNIT, 0, N, {{"B_AttackAndCriticalUp"}}},
        {211016, Rule::ALL_ENEMY_UNIT, 0, N, {{"B_Provocation"}}},
        {211017, Rule::LINE1_ALLY_UNIT, 0, N, {{"B_DeffenceUp"}}},
        // value2 100: a generic poison is shaken off on every draw.
        {211018, Rule::ALL_ENEMY_UNIT, 0, N, {{"B_Poison", false, false}}},
        {211019, Rule::ALL_ALLY_UNIT, 0, N, {{"B_AttackUp"}}},
        {211020, Rule::ALL_ENEMY_UNIT, 0, N, {{"B_AttackDown"}}},
        {211021, Rule::ONE_ALLY_UNIT, 0, N, {{"B_HealOverTime"}}},
        {211022, Rule::ONE_ENEMY_UNIT, 0, N, {{"B_Bleeding"}}},
        {211023, Rule::ONE_ALLY_UNIT, 0, N, {{"B_SpeedUp"}}},
        {211024, Rule::ALL_ALLY_UNIT, 0, H, {}},
        {211025, Rule::ONE_ALLY_UNIT, 0, H, {}},
        {211026, Rule::RANDOM_ENEMY_UNIT, 0, N, {}},
        {211027, Rule::ALL_ENEMY_UNIT, 0, N, {}},
        {211028, Rule::ALL_ENEMY_UNIT, 0, N, {}},
        {211029, Rule::MYSELF, 0, N, {}},
        {211030, Rule::ALL_ENEMY_UNIT, 0, N, {}},
        {211031, Rule::LINE2_ALLY_UNIT, 0, N, {}},
        {211032, Rule::ALL_ENEMY_UNIT, 0, N, {}},
        {211033, Rule::TOP_DODGE_ENEMY, 0, N, {}},
        {211034, Rule::RANDOM_ENEMY_UNIT, -1, F, {On("B_Active_211034", V3, kBleed)}},
        {211035, Rule::ATTACK_HIGHEST_ENEMY, 1, N, {On("B_Active_211035", V1, Pct(ATK, -V2))}},
        {211036, Rule::HP_LOWEST_ALLY_2, 1, N, {On("B_Active_211036_A", V1), kCaster211036}},
        {211037, Rule::MY_LINE, 0, N, {{"B_ProtectDebuff"}}},
        {211038, Rule::HP_LOWEST_ALLY_LINE, 0, N, {}},
        {211039, Rule::ONE_ALLY_UNIT_STAT_DOWN, 0, N, {{"B_SpeedUp"}}},
        {211040, Rule::ONE_ENEMY_UNIT, 0, F, {On("B_Active_211040", V2)}, {0.15f, 0.15f, 0.2f, 0.2f, 0.3f}},
        {211041, Rule::MY_LINE, 0, N, {{"B_AttackUp"}}},
        {211042, Rule::ALL_ENEMY_UNIT, 0, F, {On("B_Active_211042", V3, Flat(-V4))}, Hits(5, 0.2f)},
        {211043, Rule::LINE1_ENEMY_UNIT, 0, N, {{"B_MagicDeffenceDown"}}},
        {211044, Rule::HP_LOWEST_ALLY, 3, N, {{"B_HealOverTime"}}},
        {211045, Rule::HP_LOWEST_ALLY, 2, N, {{"B_Barrier"}}},
        {211046,
         Rule::ONE_ENEMY_UNIT,
         0,
         F,
         {On("B_Active_211046", V2, Pct(MDEF, -V3))},
         {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.65f}},
        {211047, Rule::ALL_ALLY_UNIT, 0, N, {{"B_AttackUp"}}},
        {211048,
         Rule::ALL_ENEMY_UNIT,
         0,
         N,
         {OnCaster("B_Active_211048_B", V1, Pct(MDEF, V3)), On("B_Active_211048_A", V1)}},
        {211049, Rule::LINE1_ALLY_UNIT, 0, N, {{"B_Barrier"}}},
        {211050, Rule::RANDOM_ENEMY_UNIT, 3, F, {{"B_Poison", false, false}}},
        {211051, Rule::TWO_ALLY_UNIT_STAT_DOWN, 0, N, {On("B_Active_211051", V1)}},
        {211052, Rule::HP_LOWEST_ALLY, 1, H, {}},
        {211053, Rule::LINE1_ALLY_UNIT, 0, N, {{"B_ProtectStatDown"}}},
        {211054, Rule::RANDOM_ENEMY_UNIT, -1, Split::DRAWN, {}},
        {211055, Rule::MYSELF, 0, N, {{"B_EvasionUp"}}},
        {211056, Rule::ONE_ENEMY_UNIT, 0, F, {On("B_Active_211056", V3, kBleed)}},
        {211057, Rule::MYSELF, 0, N, {{"B_SpeedUp"}}},
        {211058, Rule::THREE_ENEMY_UNIT, 3, Split::DRAWN, {On("B_Active_211058", V3)}},
        {211059, Rule::ALL_ALLY_UNIT, 0, N, {{"B_AttackUp"}}},
        {211060, Rule::ALL_ENEMY_UNIT, 0, F, {On("B_Active_211060", V3, kBleed)}, Hits(8, 0.125f)},
        {211061, Rule::TOP_DEFFENCE_ENEMY_LINE, 0, N, {{"B_DeffenceDown"}}},
        {211062, Rule::ALL_ENEMY_UNIT, 0, F, {}, {0.45f, 0.55f}},
        {211063, Rule::MYSELF, 0, N, {{"B_AttackUp"}}},
        // Three small meteors a target and the last blow, each a share of the target's own power.
        {211064, Rule::ALL_ENEMY_UNIT, 0, Split::SLEEP_BONUS, {}, {0.2f, 0.2f, 0.2f, 0.4f}},
        {211065, Rule::ALL_ENEMY_UNIT, 0, N, {On("B_Active_211065", V2)}},
        {211066, Rule::ONE_ENEMY_UNIT, 0, Split::TRIPLE, {{"B_Active_211066"}}, Hits(3, 1)},
        {211067, Rule::MYSELF, 0, N, {On("B_Active_211067", V1)}},
        {211068, Rule::ONE_ENEMY_UNIT, 0, Split::LOW_HP, {On("B_Active_211068", V2, Pct(SPD, -V3))}},
        {211069,
         Rule::LINE2_ENEMY_UNIT,
         0,
         N,
         {OnCaster("B_Active_211069_B", V1, Pct(DEF, V3)), On("B_Active_211069_A", V1)}},
        {211070,
         Rule::ALL_ENEMY_UNIT,
         0,
         F,
         {On("B_Active_211070_A", V3, kBleed), OnCaster("B_Active_211070_B", V4)}},
        {211071, Rule::TWO_ENEMY_UNIT, 0, F, {On("B_Active_211071", V3)}},
        {211072, Rule::HP_LOWEST_ALLY, 2, H, {}},
        {211073, Rule::ONE_ALLY_UNIT_DEBUFF, 0, N, {{"B_Barrier"}}},
        {211074, Rule::ONE_ENEMY_UNIT, 0, F, {On("B_Active_211074", V3)}},
        {211075, Rule::ONE_ENEMY_UNIT, 0, N, {{"B_MagicDeffenceDown"}}},
        {211076, Rule::ALL_ALLY_UNIT, 0, H, {}},
        {211077, Rule::ALL_ALLY_UNIT, 0, N, {{"B_Active_211077"}}},
        {211078, Rule::LINE2_ENEMY_UNIT, 0, F, {On("B_Active_211078", V2, Flat(-V3))}, Hits(5, 0.2f)},
        {211079, Rule::THREE_ENEMY_UNIT, 0, F, {On("B_Active_211079", V3, Flat(-V4))}, Hits(5, 0.2f)},
        {211080, Rule::DEFFENCE_LOWEST_ENEMY, 1, F, {}, {0.35f, 0.65f}},
        {211081, Rule::DEFFENCE_LOWEST_ENEMY, 1, F, {On("B_Active_211081", V2, Pct(DEF, -V3))}},
        {211082, Rule::THREE_ENEMY_UNIT, 0, F, {On("B_Active_211082", V3, Pct(DEF, -V4))}},
        {211083, Rule::ALL_ALLY_UNIT, 0, N, {{"B_Active_211083"}}},
        {211084, Rule::ALL_ENEMY_UNIT, 0, Split::DRAWN, {}},
        {211085, Rule::THREE_ENEMY_UNIT, 0, F, {On("B_Active_211085", V3)}},
        {211086, Rule::RANDOM_ENEMY_UNIT, 3, F, {{"B_Poison", false, false}}, Hits(10, 0.1f)},
        {211087, Rule::TWO_ENEMY_UNIT, 0, F, {On("B_Active_211087", V2)}},
        // value2 100: the inverted chance never lands; the caster's rise lands all the same.
        {211088,
         Rule::ALL_ENEMY_UNIT,
         0,
         N,
         {{"B_Active_211088_A", false, false}, OnCaster("B_Active_211088_B", V1, Pct(DEF, V3))}},
        {211089, Rule::MYSELF, 0, H, {On("B_Active_211089", V2, Ratio(V3 * 0.01f))}},
        {211090, Rule::ONE_ENEMY_UNIT, 0, Split::DOUBLE, {{"B_Paralysis"}}, Hits(2, 1)},
        {211091, Rule::MY_LINE, 0, N, {{"B_AttackUp"}}},
        {211092, Rule::ONE_ENEMY_UNIT, 0, Split::TRIPLE, {On("B_Active_211092", V3)}, Hits(3, 1)},
        {211093, Rule::MYSELF, 0, N, {{"B_SpeedUp"}}},
        {211094,
         Rule::DEFFENCE_LOWEST_ENEMY,
         1,
         F,
         {On("B_Active_211094", V3, kBleed)},
         {0.25f, 0.25f, 0.5f}},
        {211095, Rule::MYSELF, 0, H, {On("B_Active_211095", V2, Pct(ATK, V3))}},
        {211096, Rule::TWO_ENEMY_UNIT, 0, F, {On("B_Active_211096", V3)}, Hits(10, 0.1f)},
        {211097, Rule::ALL_ALLY_UNIT, 0, N, {{"B_Active_211097"}}},
        {211098, Rule::MAGIC_DEFFENCE_LOWEST_ENEMY_LINE, 0, F, {On("B_Active_211098", V3)}},
        {211099, Rule::ALL_ENEMY_UNIT, 0, N, {On("B_Active_211099", V2)}},
        {213001, Rule::ALL_ALLY_UNIT, 0, H, {}},
        {241001, Rule::ONE_ALLY_UNIT, 0, N, {}},
        {241002, Rule::ONE_ALLY_UNIT, 0, N, {}},
        {241003, Rule::ONE_ALLY_UNIT, 0, N, {}},
    };
    return cases;
}

// The rules that draw among their units: only the count and the side are fixed.
bool IsRandom(Rule rule) {
    return rule == Rule::RANDOM_ENEMY_UNIT || rule == Rule::ONE_ALLY_UNIT || rule == Rule::ONE_ENEMY_UNIT;
}

// The effect of that class on the holder lasts and amounts to what its row takes from the level row.
void ExpectLandedAsRowSays(BattleUnitCtr* holder, const Fx& fx) {
    for (IBuff* b : holder->buffList) {
        if (BattleUnitCtr::BuffClassName(b) != fx.effect)
            continue;
        if (fx.duration > 0) {
            // Seconds run down from the landing to the end of the play (at most 3 s and a few frames after
            // it); turns not at all.
            EXPECT_LE(b->GetBuffDurationTime(), fx.duration + 1e-3f) << fx.effect;
            EXPECT_GT(b->GetBuffDurationTime(), fx.duration - 3.1f) << fx.effect;
        }
        if (fx.amount.by == By::NONE)
            continue;
        const std::optional<float> value = ValueOf(b);
        ASSERT_TRUE(value.has_value()) << fx.effect;
        const float expected = fx.amount.by == By::STAT
                                   ? ReadStat(holder->unit, fx.amount.stat) * fx.amount.value * 0.01f
                                   : fx.amount.value;
        EXPECT_NEAR(*value, expected, 1e-3f) << fx.effect;
    }
}

// Every id of the family once: its targets, what each took, what it left (how long and how much), and the
// field as it was.
TEST_F(Skills211Test, EveryIdStrikesItsRulesTargetsByItsSplitLeavesItsEffectsAndRestoresTheField) {
    // Durations far apart, and a speed on every unit, so each effect shows which field it took.
    value3Default = static_cast<int>(V3);
    for (size_t i = 0; i < Everyone().size(); ++i)
        Everyone()[i]->unit.speed = 100.0f + 10.0f * static_cast<float>(i);
    std::set<int> covered;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.id);
        covered.insert(c.id);
        Reset();
        // Two stat-downs and a debuff for the clean-up rules to find; a sleeper for 211064.
        Mark(allies[1], BuffDefine::ATTACK_DOWN, BuffType::STATE_DOWN);
        Mark(allies[2], BuffDefine::SPEED_DOWN, BuffType::STATE_DOWN);
        Mark(allies[1], BuffDefine::POISON, BuffType::DEBUFF);
        if (c.split == Split::SLEEP_BONUS)
            Mark(foes[1], BuffDefine::SLEEP, BuffType::DEBUFF);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);

        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        if (c.count < 0) {
            EXPECT_GE(targets.size(), 1u);
            EXPECT_LE(targets.size(), 3u);
        } else if (IsRandom(c.rule)) {
            EXPECT_EQ(targets.size(), SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count).size());
        } else {
            EXPECT_EQ(Names(targets), Names(SkillInfoBG::GetTargetUnitList(caster, c.rule, c.count)));
        }
        for (BattleUnitCtr* t : targets)
            if (IsRandom(c.rule)) {
                EXPECT_EQ(t->unit.unit_side,
                          c.rule == Rule::ONE_ALLY_UNIT ? UnitSide::PLAYER : UnitSide::NPC);
            }

        const FieldState before = Snapshot();
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        const float bonus = caster->AllBuffStatApply().attack * 1.0f;
        ASSERT_TRUE(Use(logic, targets));

        std::set<BattleUnitCtr*> distinct(targets.begin(), targets.end());
        // One count for the whole use, in the play's range.
        const float drawn =
            distinct.empty() ? 0 : std::round(DealtTo((*distinct.begin())->gameObject()->name()) / power);
        if (c.split == Split::DRAWN) {
            EXPECT_GE(drawn, DrawnRange(c.id).first);
            EXPECT_LT(drawn, DrawnRange(c.id).second);
        }
        for (BattleUnitCtr* t : distinct) {
            SCOPED_TRACE(t->gameObject()->name());
            const int times = static_cast<int>(std::count(targets.begin(), targets.end(), t));
            float expected = 0;
            switch (c.split) {
                case Split::NONE:
                case Split::HEAL:
                    break;
                case Split::FULL:
                    expected = power;
                    break;
                case Split::DOUBLE:
                    expected = 2 * power;
                    break;
                case Split::TRIPLE:
                    expected = 3 * power;
                    break;
                case Split::LOW_HP:
                    expected = power * (1 + (1 - t->unit.hp_ratio) / 3);
                    break;
                case Split::SLEEP_BONUS:
                    expected = t == foes[1] ? power + bonus : power;
                    break;
                case Split::DRAWN:
                    expected = drawn * power;
                    break;
                case Split::ZERO_HIT:
                    EXPECT_EQ(
                        std::count_if(hits.begin(), hits.end(),
                                      [&](const auto& h) { return h.first == t->gameObject()->name(); }),
                        times);
                    break;
            }
            EXPECT_NEAR(DealtTo(t->gameObject()->name()), expected * static_cast<float>(times), 0.5f);
            if (!c.shares.empty() && times == 1) {
                std::vector<float> taken;
                for (const auto& [who, amount] : hits)
                    if (who == t->gameObject()->name())
                        taken.push_back(amount / (c.split == Split::SLEEP_BONUS ? expected : power));
                EXPECT_EQ(taken.size(), c.shares.size());
                for (size_t h = 0; h < std::min(taken.size(), c.shares.size()); ++h)
                    EXPECT_NEAR(taken[h], c.shares[h], 1e-3f) << "hit " << h;
            }
            if (c.split == Split::HEAL) {
                EXPECT_FLOAT_EQ(t->unit.hp, t->unit.max_hp);
            }
            for (const Fx& fx : c.fx)
                if (!fx.onCaster) {
                    EXPECT_EQ(Held(t, fx.effect), fx.landed ? 1 : 0) << fx.effect;
                    ExpectLandedAsRowSays(t, fx);
                }
        }
        // Nobody outside the targets was struck or given a target's effect.
        for (BattleUnitCtr* u : Everyone()) {
            if (distinct.count(u))
                continue;
            EXPECT_EQ(DealtTo(u->gameObject()->name()), 0.0f) << u->gameObject()->name();
            for (const Fx& fx : c.fx)
                if (!fx.onCaster) {
                    EXPECT_EQ(Held(u, fx.effect), 0) << fx.effect << " on " << u->gameObject()->name();
                }
        }
        for (const Fx& fx : c.fx)
            if (fx.onCaster) {
                EXPECT_EQ(Held(caster, fx.effect), 1) << fx.effect;
                ExpectLandedAsRowSays(caster, fx);
            }

        // The field as it was: the battle's speed, the caster at its place, every unit shown, the camera.
        ExpectFieldAsBefore(before);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
    // The table holds every id of the family.
    std::set<int> family;
    for (const SkillLogicRow& row : family211::LogicRows())
        family.insert(row.id);
    EXPECT_EQ(covered, family);
    EXPECT_EQ(family.size(), 103u);
}

// The picks of the player-chosen skills: the pick alone, the automatic targets whatever the pick, the
// pick in place of one of the rule's targets drawn at random, and the pick with the lowest other ally.
TEST_F(Skills211Test, APickYieldsTheTargetsOfItsOwnRule) {
    BattleUnitCtr* ally3 = Unit("ally3", UnitSide::PLAYER, {.position = 4, .hpRatio = 0.9f});
    allies.push_back(ally3);
    struct Case {
        int id;
        BattleUnitCtr* picked;
        std::string targets;  // "auto": the automatic targets
    };
    const Case cases[] = {
        {211040, foes[2], "foe2"},
        {211041, allies[2], "auto"},
        {211076, foes[1], "auto"},
        {211077, allies[1], "auto"},
        {211084, foes[3], "auto"},
        {211044, allies[1], "ally1,ally2,ally3"},  // among the three lowest: their list
        {211045, allies[2], "ally2,ally1"},        // the pick, then the lowest of the others
        {211045, allies[1], "ally1,ally2"},        // the lowest picked: the next lowest joins it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_NE(logic, nullptr);
        ASSERT_TRUE(logic->GetSkillRange().has_value());
        const auto picked = logic->GetTarget(c.picked);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(Names(*picked), c.targets == "auto" ? Names(logic->GetTarget()) : c.targets);
        engine::Destroy(logic);
    }
    // A pick among the rule's three gives their list; one outside: two of them at random, then the pick.
    for (int id : {211044, 211085}) {
        SCOPED_TRACE(id);
        TableSkillInfo* logic = Logic(id, Skill(id));
        const std::vector<BattleUnitCtr*> rule = logic->GetTarget();
        ASSERT_EQ(rule.size(), 3u);
        EXPECT_EQ(Names(*logic->GetTarget(rule[1])), Names(rule));
        BattleUnitCtr* outside = nullptr;
        for (BattleUnitCtr* u : id == 211044 ? allies : foes)
            if (std::find(rule.begin(), rule.end(), u) == rule.end())
                outside = u;
        ASSERT_NE(outside, nullptr);
        for (int draw = 0; draw < 10; ++draw) {
            const auto picked = logic->GetTarget(outside);
            ASSERT_TRUE(picked && picked->size() == 3u);
            EXPECT_EQ(picked->back(), outside);
            for (size_t i = 0; i < 2; ++i)
                EXPECT_NE(std::find(rule.begin(), rule.end(), (*picked)[i]), rule.end());
        }
        engine::Destroy(logic);
    }
}

// 211034 and 211054 draw their count from 1 to 3 at each call, every count in turn, no unit twice.
TEST_F(Skills211Test, DrawnCountsRangeFromOneToThree) {
    for (int id : {211034, 211054}) {
        SCOPED_TRACE(id);
        TableSkillInfo* logic = Logic(id, Skill(id));
        std::set<size_t> sizes;
        for (int call = 0; call < 40; ++call) {
            const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
            sizes.insert(targets.size());
            EXPECT_EQ(std::set<BattleUnitCtr*>(targets.begin(), targets.end()).size(), targets.size());
        }
        EXPECT_EQ(sizes, (std::set<size_t>{1, 2, 3}));
        engine::Destroy(logic);
    }
}

// 211054 and 211084 draw their hit count once a use: every count of the range comes up, each target
// takes that many full hits, and a use with nobody to strike draws nothing.
TEST_F(Skills211Test, DrawnHitCountsCoverTheirRangeAndStrikeEveryTargetAlike) {
    for (int id : {211054, 211084}) {
        SCOPED_TRACE(id);
        TableSkillInfo* logic = Logic(id, Skill(id));
        const float power = caster->AllBuffStatApply().attack * 1.2f;
        std::set<int> counts;
        for (int use = 0; use < 30; ++use) {
            Reset();
            ASSERT_TRUE(Use(logic, {foes[0], foes[2]}));
            const float first = DealtTo("foe0");
            EXPECT_NEAR(DealtTo("foe2"), first, 0.5f);
            counts.insert(static_cast<int>(std::round(first / power)));
        }
        std::set<int> range;
        for (int n = DrawnRange(id).first; n < DrawnRange(id).second; ++n)
            range.insert(n);
        EXPECT_EQ(counts, range);
        Reset();
        engine::RandomSource before = BattleRandom();
        ASSERT_TRUE(Use(logic, {}));
        EXPECT_EQ(BattleRandom().Range(0, 1 << 30), before.Range(0, 1 << 30));
        EXPECT_TRUE(hits.empty());
        engine::Destroy(logic);
    }
}

// A unit named twice among the targets is poisoned once per use.
TEST_F(Skills211Test, ARandomTargetNamedTwiceIsPoisonedOnce) {
    for (int id : {211050, 211086}) {
        SCOPED_TRACE(id);
        Reset();
        TableSkillInfo* logic = Logic(id, Skill(id, 120, 0));  // value2 0: the poison lands
        ASSERT_TRUE(Use(logic, {foes[0], foes[0], foes[1]}));
        EXPECT_EQ(Held(foes[0], "B_Poison"), 1);
        EXPECT_EQ(Held(foes[1], "B_Poison"), 1);
        EXPECT_EQ(Held(foes[2], "B_Poison"), 0);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The clean-ups around an effect: which of the target's effects go, and that the skill's own stays.
TEST_F(Skills211Test, CleanUpsRemoveTheirKindAndKeepTheSkillsEffect) {
    struct Case {
        int id;
        BuffDefine define;
        BuffType type;
        const char* effect;
        bool removed;
    };
    const Case cases[] = {
        {211039, BuffDefine::ATTACK_DOWN, BuffType::STATE_DOWN, "B_SpeedUp", true},
        {211073, BuffDefine::POISON, BuffType::DEBUFF, "B_Barrier", true},
        {211075, BuffDefine::ATTACK_UP, BuffType::BUFF, "B_MagicDeffenceDown", true},
        {211077, BuffDefine::SPEED_DOWN, BuffType::STATE_DOWN, "B_Active_211077", true},
        {211051, BuffDefine::ATTACK_DOWN, BuffType::STATE_DOWN, "B_Active_211051", true},
        // A debuff is no stat-down: 211039 leaves it.
        {211039, BuffDefine::POISON, BuffType::DEBUFF, "B_SpeedUp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        BattleUnitCtr* target = c.id == 211075 ? foes[0] : allies[1];
        battletest::TestMark* mark = Mark(target, c.define, c.type);
        Mark(target, c.define == BuffDefine::POISON ? BuffDefine::SPEED_DOWN : BuffDefine::POISON,
             c.define == BuffDefine::POISON ? BuffType::STATE_DOWN : BuffType::DEBUFF);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        ASSERT_TRUE(Use(logic, {target}));
        const bool held =
            std::find(target->buffList.begin(), target->buffList.end(), mark) != target->buffList.end();
        EXPECT_EQ(held, !c.removed);
        EXPECT_EQ(Held(target, c.effect), 1);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211051's rise counts the stat-downs it cleared: value3 % plus value2 % for each.
TEST_F(Skills211Test, TheClearingRiseAddsAShareForEachStatDownCleared) {
    for (int downs : {0, 3}) {
        SCOPED_TRACE(downs);
        Reset();
        for (int i = 0; i < downs; ++i)
            Mark(allies[1], BuffDefine::ATTACK_DOWN, BuffType::STATE_DOWN);
        TableSkillInfo* logic = Logic(211051, Skill(211051, 120, 10, 20));
        ASSERT_TRUE(Use(logic, {allies[1]}));
        StatModifierBuff* rise = nullptr;
        for (IBuff* b : allies[1]->buffList)
            if (BattleUnitCtr::BuffClassName(b) == "B_Active_211051")
                rise = dynamic_cast<StatModifierBuff*>(b);
        ASSERT_NE(rise, nullptr);
        EXPECT_NEAR(rise->Amount(0), 50.0f * (0.2f + 0.1f * static_cast<float>(downs)), 0.01f);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211023 sets up its speed-up from the first level's row, once its effect plays are gone, on each ally;
// nothing when the battle has left the fight by then.
TEST_F(Skills211Test, TheBorrowedEffectPlayEndsBeforeTheSpeedUpOfTheFirstLevel) {
    Reset();
    r_skill* skill = Skill(211023, 120, 100, 2);
    auto second = std::make_shared<r_skill_level>(*skill->levels.front());
    second->skill_level = 2;
    second->value1 = 999;
    skill->levels.push_back(second);
    auto* logic = dynamic_cast<TableSkillInfo*>(caster->gameObject()->AddComponent("A_211023Skill"));
    ASSERT_NE(logic, nullptr);
    logic->Init(caster, skill, skill->levels, 2, false);
    ASSERT_TRUE(Use(logic, {allies[1], allies[2]}));
    for (BattleUnitCtr* u : {allies[1], allies[2]}) {
        ASSERT_EQ(Held(u, "B_SpeedUp"), 1);
        for (IBuff* b : u->buffList)
            if (auto* buff = dynamic_cast<BuffBG*>(b)) {
                EXPECT_EQ(buff->GetSkillLevelInfo()->skill_level, 1);
            }
    }
    EXPECT_EQ(ObjectsNamed(allies[1]->transform(), "PF_BS_Skill_271030"), 0);
    engine::Destroy(logic);
}

// The template follows the caster's side; the kept play of 211046 is made afresh at each use.
TEST_F(Skills211Test, SideTemplateAndAFreshKeptPlayAtEachUse) {
    TableSkillInfo* logic = Logic(211062, Skill(211062));
    bool done = false;
    logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
    Step(1);
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_261018_R"), 0);
    EXPECT_EQ(ObjectsNamed(caster->transform(), "PF_BS_Skill_261018"), 1);
    ASSERT_TRUE(RunUntil([&] { return done; }, 10));
    engine::Destroy(logic);

    Reset();
    logic = Logic(211046, Skill(211046));
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        hits.clear();
        for (BattleUnitCtr* f : foes)
            f->AllActiveBuffDelete();
        RunSeconds(0.1);
        ASSERT_TRUE(Use(logic, {foes[0]}));
        EXPECT_EQ(Held(foes[0], "B_Active_211046"), 1);
        EXPECT_NEAR(DealtTo("foe0"), caster->AllBuffStatApply().attack * 1.2f, 0.5f);
    }
    engine::Destroy(logic);
}

// The generic poisons act by their buff row's share; the freezing and the vampire mark have none, so each
// of their ticks and heals is the least, 1.
TEST_F(Skills211Test, PoisonsActByTheirRowsShareTheFreezingAndTheMarkByNone) {
    struct Case {
        int id;
        const char* effect;
        float share;  // 0, or the poison's buff_value2 5 %
    };
    const Case cases[] = {
        {211085, "B_Active_211085", 0},
        {211071, "B_Active_211071", 0},
        {211018, "B_Poison", 0.05f},
        {211050, "B_Poison", 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        // value2 0 lets a poison land.
        const bool poison = std::string_view(c.effect) == "B_Poison";
        TableSkillInfo* logic = Logic(c.id, Skill(c.id, 120, poison ? 0 : 100));
        ASSERT_TRUE(Use(logic, {foes[0]}));
        float value = -1;
        for (IBuff* b : foes[0]->buffList) {
            if (BattleUnitCtr::BuffClassName(b) != c.effect)
                continue;
            if (auto* f = dynamic_cast<B_Freezing*>(b))
                value = f->effectValue;
            if (auto* v = dynamic_cast<B_VampireMark*>(b))
                value = v->effectValue;
            if (auto* p = dynamic_cast<B_Poison*>(b))
                value = p->effectValue;
        }
        EXPECT_FLOAT_EQ(value, c.share);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The inverted chance of 211088's taunt lands when the draw is above value2 %: always at 0, never at 100.
TEST_F(Skills211Test, TheInvertedTauntLandsAboveItsChance) {
    for (auto [value2, landed] : {std::pair{0, 1}, std::pair{100, 0}}) {
        SCOPED_TRACE(value2);
        Reset();
        TableSkillInfo* logic = Logic(211088, Skill(211088, 120, value2));
        ASSERT_TRUE(Use(logic, {foes[0], foes[1]}));
        EXPECT_EQ(Held(foes[0], "B_Active_211088_A") + Held(foes[1], "B_Active_211088_A"), 2 * landed);
        EXPECT_EQ(Held(caster, "B_Active_211088_B"), 1);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A main skill of the standalone plays slows the battle for its cut-in; its end gives the battle back its
// own speed, not a bare 1, and shows every unit again.
TEST_F(Skills211Test, AMainStandalonePlayGivesTheBattleBackItsOwnSpeed) {
    const float own = field()->PlayTimeScale();
    ASSERT_NE(own, 1.0f);
    for (int id : {211001, 211003, 211005, 211006, 211008, 211024, 213001}) {
        SCOPED_TRACE(id);
        Reset();
        r_skill* skill = Skill(id);
        auto* logic = dynamic_cast<TableSkillInfo*>(
            caster->gameObject()->AddComponent("A_" + std::to_string(id) + "Skill"));
        ASSERT_NE(logic, nullptr);
        logic->Init(caster, skill, skill->levels, 1, /*mainSkill=*/true);
        bool done = false;
        logic->StartCoroutine(Drive(logic, logic->GetTarget(), &done));
        engine::Time::SetTimeScale(0.3f);  // the cut-in's slow motion
        ASSERT_TRUE(RunUntil([&] { return done; }, 30));
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), own);
        for (BattleUnitCtr* u : Everyone())
            EXPECT_TRUE(u->gameObject()->activeSelf()) << u->gameObject()->name();
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// 211048's marks show on every enemy of the moment the use starts, while its effects land on the use's
// own targets (the caster's first).
TEST_F(Skills211Test, TheMarksShowOnEveryEnemyWhileTheEffectsKeepTheUsesTargets) {
    TableSkillInfo* logic = Logic(211048, Skill(211048));
    bool done = false;
    logic->StartCoroutine(Drive(logic, {foes[1]}, &done));
    ASSERT_TRUE(RunUntil([&] { return logic->skillPlayCtr.get() != nullptr; }, 1));
    EXPECT_EQ(logic->skillPlayCtr->targets, foes);
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    EXPECT_EQ(Held(caster, "B_Active_211048_B"), 1);
    for (BattleUnitCtr* u : foes)
        EXPECT_EQ(Held(u, "B_Active_211048_A"), u == foes[1] ? 1 : 0) << u->gameObject()->name();
}

// 211005's sound plays once, at pitch 1, as soon as the last enemy has its object.
TEST_F(Skills211Test, TheVolleySoundPlaysOnceAfterTheLastObject) {
    engine::ClipLengths::Ins().Set("Sound/950019", 1.0);
    SoundManager::Instance()->InitSoundManager();
    engine::AudioPlayLog::Ins().Clear();
    const float own = engine::Time::timeScale();
    engine::Time::SetTimeScale(own * 1.5f);  // a pitch that followed the clock would differ from 1
    TableSkillInfo* logic = Logic(211005, Skill(211005));
    bool done = false;
    logic->StartCoroutine(Drive(logic, foes, &done));
    auto objects = [&] {
        int n = 0;
        for (BattleUnitCtr* u : foes)
            n += ObjectsNamed(u->transform(), "PF_BS_Skill_211005");
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return !engine::AudioPlayLog::Ins().OfClip("950019").empty(); }, 2));
    EXPECT_EQ(objects(), 4);
    EXPECT_FLOAT_EQ(engine::AudioPlayLog::Ins().OfClip("950019").front().pitch, 1);
    ASSERT_TRUE(RunUntil([&] { return done; }, 15));
    EXPECT_EQ(engine::AudioPlayLog::Ins().OfClip("950019").size(), 1u);
    engine::ClipLengths::Ins().Clear();
    engine::Time::SetTimeScale(own);
}

// With the skill bundle of the development content, a play made on its own template binds the
// template's children: the per-hit effect child is the pool's first entry and its copies show on every
// target at the hit; the other children stay where the template put them.
TEST_F(Skills211Test, APlayOnItsBundledTemplateBindsItsChildren) {
    std::ifstream file("devserver/content/AssetBundle/AOS/Skill_PF.bundle");
    ASSERT_TRUE(file) << "run from the source folder";
    std::stringstream text;
    text << file.rdbuf();
    battle_test::RegisterBundle(LoadAssetManager::kSkillBundleNo, "Skill_PF",
                                nlohmann::json::parse(text.str()));
    struct Case {
        int id;
        std::vector<std::string> children;  // of the template, in order
        int pooled;                         // the child the pool copies
        int bare = -1;      // the formation place whose target shows none (another part is its hit)
        double apart = 0;   // each further target struck that much later
        double spread = 0;  // seconds the first hit takes to reach every target, one after another
    };
    const Case cases[] = {
        {211042, {"CastEffect", "TargetMark", "HitEffect"}, 2, -1, 0.05},
        {211079, {"StrikeEffect", "HitEffect"}, 1, -1, 0.05},
        {211099, {"MainEffect", "HitEffect"}, 1},
        // Borrowed templates: the dash's hits, the beast's strike, the five summons' hit, the slash's hit.
        {211034, {"SideEffect", "HitEffect", "Sparkle"}, 1},
        {211040, {"Creature", "Effect1", "Effect2", "Effect3", "Effect4", "HitEffect"}, 5},
        {211084, {"Creature1", "Creature2", "Creature3", "Creature4", "Creature5", "HitEffect"}, 5, 2},
        {211080, {"SlashEffect", "HitEffect"}, 1},
        // Its targets share the volley's first 0.12 s.
        {211082, {"CasterEffect", "FrontEffect", "HitEffect"}, 2, -1, 0, 0.12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        SkillPrefabManagerBG::Ins()->LoadSkillPrefabBG(c.id);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        const std::vector<BattleUnitCtr*> targets = logic->GetTarget();
        ASSERT_FALSE(targets.empty());
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil([&] { return logic->skillPlayCtr.get() != nullptr; }, 1));
        SkillPlayBG* play = logic->skillPlayCtr.get();
        for (size_t i = 0; i < c.children.size(); ++i)
            EXPECT_EQ(ObjectsNamed(play->transform(), c.children[i]), 1) << c.children[i];
        // A play that only shows its hits is seen at its pool's first shown copy.
        auto struck = [&] {
            return done || !hits.empty() ||
                   (play->effectPool.size() >= targets.size() && play->effectPool.front() &&
                    play->effectPool.front()->activeSelf());
        };
        ASSERT_TRUE(RunUntil(struck, 10));
        if (c.apart > 0)
            RunSeconds(c.apart * static_cast<double>(targets.size() - 1) + 0.02);
        if (c.spread > 0)
            RunSeconds(c.spread);
        ASSERT_GE(play->effectPool.size(), targets.size());
        for (size_t i = 0; i < targets.size(); ++i) {
            engine::GameObject* fx = play->effectPool[i].get();
            ASSERT_NE(fx, nullptr);
            EXPECT_EQ(fx->name().rfind(c.children[static_cast<size_t>(c.pooled)], 0), 0u) << fx->name();
            const bool bare = skillunit::PositionOf(targets[i]) == c.bare;
            EXPECT_EQ(fx->activeSelf(), !bare) << "shown on " << targets[i]->gameObject()->name();
        }
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The drop of 211089 and the cast of 211095 heal their main target, the caster, by value1 % of its max hp.
TEST_F(Skills211Test, TheDropAndTheCastHealTheirCasterByValue1Percent) {
    for (int id : {211089, 211095}) {
        SCOPED_TRACE(id);
        Reset();
        caster->unit.hp = caster->unit.max_hp * 0.5f;
        TableSkillInfo* logic = Logic(id, Skill(id, 30));
        ASSERT_TRUE(Use(logic, {caster}));
        EXPECT_NEAR(caster->unit.hp, caster->unit.max_hp * 0.8f, 1.0f);
        EXPECT_EQ(DealtTo("caster"), 0.0f);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// The plays that call their effect back after every hit (211090's two projectiles, 211092's three
// strikes), each right as its hit lands, and one that calls back once, after its last hit (211066).
TEST_F(Skills211Test, TheCallbacksComeAsOftenAsTheRowSays) {
    struct Case {
        int id;
        int calls;
        const char* effect;  // what the callbacks leave on the target
    };
    const Case cases[] = {
        {211090, 2, "B_Paralysis"}, {211092, 3, "B_Active_211092"}, {211066, 1, "B_Active_211066"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        times.clear();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        bool done = false;
        logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
        auto* play = caster->GetComponentInChildren<SkillPlayBG>();
        ASSERT_NE(play, nullptr);
        std::vector<double> called;
        play->onSkillEnd = [inner = play->onSkillEnd, &called] {
            called.push_back(engine::Time::time());
            if (inner)
                inner();
        };
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        ASSERT_EQ(called.size(), static_cast<size_t>(c.calls));
        ASSERT_FALSE(times.empty());
        if (c.calls == 1) {
            EXPECT_GE(called.front(), times.back());
        } else {
            ASSERT_EQ(times.size(), called.size());
            for (size_t k = 0; k < called.size(); ++k)
                EXPECT_DOUBLE_EQ(called[k], times[k]) << "callback " << k;
        }
        EXPECT_EQ(Held(foes[0], c.effect), 1);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A caster that falls as its play begins to strike: the plays that test it only as they start, or
// never, land every hit; one that tests it at every step (211094, after its dash) stops there.
TEST_F(Skills211Test, ACasterFallingMidPlayStopsOnlyThePlaysThatTestIt) {
    struct Case {
        int id;
        int hits;  // on the one target, once the caster has fallen 0.7 s into the use
    };
    const Case cases[] = {{211064, 4}, {211062, 2}, {211066, 3}, {211068, 1}, {211094, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Reset();
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        bool done = false;
        logic->StartCoroutine(Drive(logic, {foes[0]}, &done));
        RunSeconds(0.7);
        ASSERT_FALSE(done);
        ASSERT_TRUE(hits.empty()) << "before the first hit";
        caster->unit.hp = 0;
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        EXPECT_EQ(static_cast<int>(hits.size()), c.hits);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A target destroyed mid-play (as the field's reinforcement takes a unit away) takes nothing more of the
// use and nothing of its callbacks; the others take the rest, and the use ends.
TEST_F(Skills211Test, ATargetDestroyedMidPlayIsSkipped) {
    struct Case {
        int id;
        int others;  // hits on the target that stays
    };
    for (const Case& c : {Case{211066, 0}, Case{211092, 0}, Case{211064, 4}}) {
        SCOPED_TRACE(c.id);
        Reset();
        BattleUnitCtr* doomed = Unit("doomed", UnitSide::NPC, {.position = 5});
        std::vector<BattleUnitCtr*> targets = {doomed};
        if (c.others > 0)
            targets.push_back(foes[0]);
        TableSkillInfo* logic = Logic(c.id, Skill(c.id));
        bool done = false;
        logic->StartCoroutine(Drive(logic, targets, &done));
        ASSERT_TRUE(RunUntil([&] { return DealtTo("doomed") > 0; }, 15));
        field()->battleUnitCtrList_Enemy[5] = nullptr;
        engine::Destroy(doomed->gameObject());
        const size_t before = hits.size();
        ASSERT_TRUE(RunUntil([&] { return done; }, 15));
        int later = 0;
        for (size_t k = before; k < hits.size(); ++k) {
            EXPECT_EQ(hits[k].first, "foe0");
            ++later;
        }
        EXPECT_EQ(later, c.others);
        EXPECT_EQ(DealtTo("foe0") > 0, c.others > 0);
        engine::Destroy(logic);
        RunSeconds(0.1);
    }
}

// A skill that plays on another skill's template loads that template with its own id.
TEST(Skills211Templates, EveryBorrowedTemplateLoadsWithTheSkillsOwnId) {
    RegisterSkillClasses();
    for (const SkillLogicRow& row : family211::LogicRows()) {
        if (row.shape == SkillPlayShape::NONE)
            continue;
        SCOPED_TRACE(row.id);
        const std::vector<std::string> slots = SkillPrefabManagerBG::SlotsOfSkill(row.id);
        const std::string own = "PF_BS_Skill_" + std::to_string(row.templateId ? row.templateId : row.id);
        if (row.id == 211062)
            EXPECT_EQ(slots, (std::vector<std::string>{"PF_BS_Skill_261018", "PF_BS_Skill_261018_R"}));
        else
            EXPECT_EQ(slots, std::vector<std::string>{own});
    }
}

}  // namespace
