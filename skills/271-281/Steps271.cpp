// The skills of the family whose steps do not fit a row: each derives from the form's class, keeps its
// row and overrides only its own steps.
#include <algorithm>
#include <utility>

#include "battle/buffs/OverTimeKinds.h"
#include "battle/skills/SP_EnemyCommonSkill.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScreenKit.h"
#include "skills/271-281/Family271_281.h"
#include "skills/271-281/Plays271.h"
#include "skills/TickingEffect.h"

namespace family271_281 {
namespace {

using UnitList = SkillInfoBG::UnitList;
using Rule = SkillInfoBG::SkillTargetRule;

constexpr int kSwordWeapon = 630001;
constexpr int kSwordSound = 922052;
constexpr float kHealFlight = 1.2f;

// The picked unit first, then one other unit of its side drawn at random; the pick alone when it stands
// by itself.
class PickAndOneMoreSkill : public TableSkillInfo {
  public:
    std::optional<UnitList> GetTarget(BattleUnitCtr* chosen) override {
        if (!chosen)
            return std::nullopt;
        const SkillLogicRow* row = Row();
        const bool allies = row && row->range == SkillRangeKind::ALL_ALLY_UNIT;
        UnitList others =
            GetTargetUnitList(skillUseUnit, allies ? Rule::ALL_ALLY_UNIT : Rule::ALL_ENEMY_UNIT, 0);
        others.erase(std::remove(others.begin(), others.end(), chosen), others.end());
        UnitList list{chosen};
        if (!others.empty())
            list.push_back(others[static_cast<size_t>(
                skillunit::Random(skillUseUnit).Range(0, static_cast<int>(others.size())))]);
        return list;
    }
    using TableSkillInfo::GetTarget;
};

// A caster whose weapon is the sword strikes with the sword's sound.
class A_271018Skill : public TableSkillInfo {
  protected:
    void PrepareCommonPlay(SkillPlayBG* play) override {
        auto* common = dynamic_cast<SP_EnemyCommonSkill*>(play);
        if (common && skillUseUnit && skillUseUnit->r_unit && skillUseUnit->r_unit->weapon_id == kSwordWeapon)
            common->SetAttackSound(kSwordSound);
    }
};

// The ally with the lowest hp ratio (the caster too) is healed by value2 % of its max hp, rising from the
// struck enemy.
class A_271033Skill : public TableSkillInfo {
  public:
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        TableSkillInfo::ApplyImpacts(targets, only, level, callback);
        if (callback != 1 || targets.empty() || !level)
            return;
        const UnitList lowest = GetTarget_HpLowestAlly(skillUseUnit, 1);
        if (!lowest.empty() && lowest.front())
            lowest.front()->AttackAndHealByRatio(skillUseUnit, level->value2 * 0.01f, targets.front(),
                                                 kHealFlight);
    }
};

// The normal attack reports what it dealt to its first target; value2 % of it heals the weakest ally.
class DamageShareHealSkill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        const r_skill_level* level = UseLevel();
        SkillPlayBG* play = skillPlayCtr.get();
        if (!play)
            play = MakeKeptPlay(level);
        if (!play || targets.empty())
            co_return;
        BattleUnitCtr* struck = targets.front();
        SkillPlayBG::FloatAction heal =
            engine::kit::WhileAlive(this, [level, struck](TableSkillInfo* logic, float dealt) {
                if (!level)
                    return;
                const UnitList lowest = GetTarget_HpLowestAlly(logic->skillUseUnit, 1);
                if (!lowest.empty() && lowest.front())
                    lowest.front()->AttackAndHealByPoint(logic->skillUseUnit, level->value2 * dealt * 0.01f,
                                                         struck, kHealFlight);
            });
        play->TargetSetting(targets, std::move(heal));
        play->InvokeAction(0, 0, 0, false);
        engine::Ref<SkillPlayBG> held(play);
        while (held && !held->isSkillEnd())
            co_await engine::NextFrame{};
    }
};

}  // namespace

void RegisterOwnSteps() {
    auto& r = engine::ComponentRegistry::Global();
    for (const char* name : {"A_271006Skill", "A_271040Skill", "A_271078Skill"})
        r.Register<PickAndOneMoreSkill>(name);
    r.Register<A_271018Skill>("A_271018Skill");
    r.Register<A_271033Skill>("A_271033Skill");
    r.Register<DamageShareHealSkill>("A_271043Skill");
    r.Register<DamageShareHealSkill>("A_271045Skill");
    r.Register<SP_271002>("SP_271002");
    r.Register<SP_271004>("SP_271004");
    r.Register<SP_271006>("SP_271006");
    r.Register<SP_271030>("SP_271030");
    r.Register<SP_271079>("SP_271079");
    r.Register<SP_271080>("SP_271080");
    r.Register<SP_271084>("SP_271084");
    r.Register<SP_281001>("SP_281001");
    r.Register<SP_281002>("SP_281002");
    r.Register<SP_281003>("SP_281003");
    r.Register<SP_281005>("SP_281005");
    r.Register<SP_281008>("SP_281008");
    // Bleedings that never read their buff rows: the 3 % they start with.
    for (const char* bleeding : {"B_Active_271047B", "B_Active_271063", "B_Active_271067"})
        r.Register<skill_effects::TickingEffect<B_Bleeding, skill_effects::START_RATIO>>(bleeding);
}

}  // namespace family271_281
