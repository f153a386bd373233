// The skills of the family whose steps do not fit a row: each derives from the form's class, keeps its
// row and overrides only its own steps.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/ControlKinds.h"
#include "battle/buffs/OverTimeKinds.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/skills/OldParticleSkill.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "skills/231/Family231.h"
#include "skills/231/Plays231.h"
#include "skills/TickingEffect.h"

namespace family231 {
namespace {

using UnitList = SkillInfoBG::UnitList;

bool Alive(const engine::Ref<engine::GameObject>& object) {
    return object && !object->destroyPending();
}

// ---- logic ----

// A heal of value<Field> % of each unit's max hp at callback <Callback>, each before that unit's effects.
template <int Field, int Callback>
class HealFirstSkill : public TableSkillInfo {
  public:
    void ApplyImpacts(const UnitList& targets, BattleUnitCtr* only, const r_skill_level* level,
                      int callback) override {
        if (callback != Callback || !level) {
            TableSkillInfo::ApplyImpacts(targets, only, level, callback);
            return;
        }
        const float ratio = static_cast<float>(Field == 1 ? level->value1 : level->value2) * 0.01f;
        for (BattleUnitCtr* unit : only ? UnitList{only} : targets) {
            if (!unit)
                continue;
            unit->HealByRatio(skillUseUnit, ratio);
            TableSkillInfo::ApplyImpacts(targets, unit, level, callback);
        }
    }
};

// The play object is child (branch digit - 1) of the template. A caster without such a child (digit 0,
// or past the template's children) misses: no play, nothing applied.
class BranchChildSkill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        const SkillLogicRow* row = Row();
        if (!row || !skillUseUnit)
            co_return;
        const int digit = skillUseUnit->r_unit ? skillUseUnit->r_unit->branch % 10 : 0;
        const std::string slot = "PF_BS_Skill_" + std::to_string(row->templateId ? row->templateId : row->id);
        SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
        SkillPrefabManagerBG::Slot model = prefabs ? prefabs->Get(slot) : nullptr;
        const int children = model ? static_cast<int>(model->root().children.size()) : 0;
        if (digit < 1 || (model && digit > children)) {
            engine::Debug::LogWarning(
                className() + "----------------------------------- branch " +
                std::to_string(skillUseUnit->r_unit ? skillUseUnit->r_unit->branch : 0) +
                " has no child of " + slot + ": the skill misses");
            co_return;
        }
        own_ = *row;
        own_.childIndex = digit - 1;
        UseRow(&own_);
        co_await TableSkillInfo::SkillPlay(std::move(targets));
    }

  private:
    SkillLogicRow own_;
};

// The targets split by side: the enemies are the play's targets and take the first callback, the allies
// (the highest attack of the caster's side, the caster possibly) take the second.
class A_231013Skill : public TableSkillInfo {
  public:
    engine::Routine SkillPlay(UnitList targets) override {
        BattleUnitCtr* caster = skillUseUnit;
        if (!caster)
            co_return;
        const r_skill_level* level = UseLevel();
        const bool playerCaster = caster->unit.unit_side == UnitSide::PLAYER;
        UnitList allies, enemies;
        for (BattleUnitCtr* u : targets) {
            if (!u)
                continue;
            const bool playerUnit = u->unit.unit_side == UnitSide::PLAYER;
            (playerUnit == playerCaster ? allies : enemies).push_back(u);
        }
        engine::Ref<engine::GameObject> object(MakeSkillObject(caster->transform()));
        auto* play = dynamic_cast<SP_231013*>(AddPlay(object.get()));
        if (!play) {
            if (object)
                engine::Destroy(object.get());
            co_return;
        }
        play->Init(caster, enemies, this, level, isMainSkill, PlainImpact(enemies, nullptr, level, 1),
                   PlainImpact(allies, nullptr, level, 2), allies);
        skillPlayCtr = play;
        while (Alive(object))
            co_await engine::NextFrame{};
        skillPlayCtr = nullptr;
    }
};

// The oldest classes, each on the row of its own (no id finds them): one particle play under each
// target, then a generic effect on each once they are all gone.
SkillLogicRow OldRow(int templateId, float height, const char* playClass, SkillInfoBG::SkillTargetRule target,
                     std::string_view effect, std::string_view effectTemplate) {
    SkillLogicRow r;
    r.target = target;
    r.shape = SkillPlayShape::PER_TARGET;
    r.templateId = templateId;
    r.position = {0, height, 0};
    r.underTarget = true;
    r.playClass = playClass;
    r.impacts = {{effect, ImpactHolder::TARGET, effectTemplate}};
    return r;
}
const std::map<std::string, SkillLogicRow, std::less<>>& OldRows() {
    using Rule = SkillInfoBG::SkillTargetRule;
    static const std::map<std::string, SkillLogicRow, std::less<>> rows = {
        {"A_231001Skill_old",
         OldRow(231001, 50, "SP_231001_old", Rule::ALL_ENEMY_UNIT, "B_DeffenceDown", "PF_DeffenceDown")},
        {"A_231002Skill_old",
         OldRow(271030, 5, "SP_231002_old", Rule::ALL_ALLY_UNIT, "B_AttackUp", "PF_AttackUp")},
        {"A_231003Skill_old",
         OldRow(271010, 5, "SP_231003_old", Rule::ALL_ALLY_UNIT, "B_DeffenceUp", "PF_DeffenceUp")},
    };
    return rows;
}

class OldSkill : public OldParticleSkill {
  public:
    // Init's first step: the class takes its own row before anything reads it.
    void SetHealSkill() override {
        auto it = OldRows().find(className());
        if (it != OldRows().end())
            UseRow(&it->second);
        OldParticleSkill::SetHealSkill();
    }
};

// ---- effects ----

// The kind's second bonus from another field of the level row.
template <class Base, BuffValueFrom Second>
class SecondBonusFrom : public ActiveEffect<Base> {
  protected:
    void OnSetValues() override {
        ActiveEffect<Base>::OnSetValues();
        if (!this->battleUnitCtr)
            return;
        StatBonusDef bonus = this->StatDef().bonuses[1];
        bonus.value = Second;
        this->SetAmount(1, BonusAmount(bonus, this->battleUnitCtr->unit, this->ValueFrom(Second)));
    }
};

// A reflect that sends nothing back.
class B_Active_231011_A : public ActiveEffect<B_ReflectDamage> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        effectValue = 0;
    }
};

// Of the limited time kind whatever the skill's type.
class B_Active_231027 : public ActiveEffect<B_DeffenceDown> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        buffTime = BuffTimeKind::LIMIT;
    }
};

// A freezing without its tick: each turn start only counts the turn.
class B_Active_231034 : public ActiveEffect<B_Freezing> {
  protected:
    void OnArmed() override {
        ActiveEffect::OnArmed();
        turnStartAction = [this] { StartCoroutine(DelayedTurnCount()); };
    }
};

// A poison with no value of its own and no turn-start tick: its countdown's over-time tick, once a second,
// hands the damage rules the least amount, 1.
class B_Active_231024 : public ActiveEffect<B_Poison> {
  protected:
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        effectValue = 0;
    }
    void OnArmed() override {
        ActiveEffect::OnArmed();
        turnStartAction = nullptr;
    }
};

// A defence rise of value2 % shown as a heal over time; it heals nothing and counts its turns.
constexpr BuffKindDef k231040{
    BuffDefine::HEAL_OVER_TIME, BuffType::BUFF,      BuffOverlap::RENEW, "B_Active_231040",
    BuffValueFrom::VALUE1,      BuffValueFrom::NONE, BuffEndBy::TURNS,   false,
    EffectPlacement::FOLLOW};
class B_Active_231040 : public ActiveEffect<B_HealOverTime> {
  public:
    float defenceValue = 0;
    void BuffStatApply(BattleUnitData& stats) override {
        ActiveEffect::BuffStatApply(stats);
        stats.defence += defenceValue;
    }

  protected:
    const BuffKindDef& Kind() const override { return k231040; }
    void OnSetValues() override {
        ActiveEffect::OnSetValues();
        defenceValue = battleUnitCtr && skillLevelInfo
                           ? battleUnitCtr->unit.defence * skillLevelInfo->value2 * 0.01f
                           : 0;
        turnStartAction = [this] { StartCoroutine(DelayedTurnCount()); };
    }
};

}  // namespace

void RegisterOwnSteps() {
    auto& r = engine::ComponentRegistry::Global();
    r.Register<BranchChildSkill>("A_231005Skill");
    r.Register<BranchChildSkill>("A_231008Skill");
    r.Register<A_231013Skill>("A_231013Skill");
    for (const char* heal : {"A_231016Skill", "A_231017Skill", "A_231028Skill", "A_231038Skill"})
        r.Register<HealFirstSkill<1, 1>>(heal);
    r.Register<HealFirstSkill<2, 2>>("A_231043Skill");
    // Kept under their names; the lookup by skill id never reaches them.
    for (const auto& [name, row] : OldRows()) {
        r.Register<OldSkill>(name);
        RegisterOldParticlePlay(row.playClass);
    }
    r.Register<BranchPlay>("SP_231005");
    r.Register<BranchPlay>("SP_231008");
    r.Register<SP_231004_old>("SP_231004_old");
    for (const char* shown : {"SP_231001", "SP_231002", "SP_231004", "SP_231015", "SP_231016", "SP_231017",
                              "SP_231021", "SP_231028", "SP_231031", "SP_231038", "SP_231039", "SP_231040"})
        r.Register<ShownPlay>(shown);
    for (const char* taunt : {"SP_231011", "SP_231029", "SP_231030", "SP_231042", "SP_231043"})
        r.Register<TauntPlay>(taunt);
    r.Register<SP_231013>("SP_231013");
    r.Register<SecondBonusFrom<B_AllDeffenceUp, BuffValueFrom::VALUE3>>("B_Active_231004");
    r.Register<SecondBonusFrom<B_AllDeffenceDown, BuffValueFrom::VALUE4>>("B_Active_231005");
    r.Register<SecondBonusFrom<B_AllDeffenceDown, BuffValueFrom::VALUE4>>("B_Active_231008");
    r.Register<B_Active_231011_A>("B_Active_231011_A");
    r.Register<B_Active_231027>("B_Active_231027");
    r.Register<B_Active_231024>("B_Active_231024");
    r.Register<B_Active_231034>("B_Active_231034");
    r.Register<B_Active_231040>("B_Active_231040");
    using skill_effects::TickingEffect;
    for (const char* bleeding : {"B_Active_231010", "B_Active_231019"})
        r.Register<TickingEffect<B_Bleeding, skill_effects::NO_TICK>>(bleeding);
    r.Register<TickingEffect<B_Freezing, skill_effects::NO_SHARE>>("B_Active_231009");
}

}  // namespace family231
