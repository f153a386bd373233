// IBuff: the one interface through which a battle unit drives every status effect: it sets the effect
// up, applies its stats in each stat build, notifies it at the battle moments of BuffTriggerType,
// counts it down at the end of its holder's turns and deletes it. BuffBG gives every operation a
// default; a kind overrides what it needs.
//
// The trigger overloads share one name, so a kind that overrides one of them writes
// `using BuffBG::BuffTrigger;` to keep the others visible through its own type.
#pragma once

#include <functional>
#include <string>

#include "battle/buffs/BuffTypes.h"

class BattleUnitCtr;
struct BattleUnitData;
struct r_skill;
struct r_skill_level;
class BuffEffectDestory;
namespace engine {
class Component;
}

class IBuff {
  public:
    // The after-set callback (caster, effect) and the on-delete callback that SetBuff receives.
    using AfterSetAction = std::function<void(BattleUnitCtr*, IBuff*)>;
    using DeleteAction = std::function<void()>;

    virtual ~IBuff() = default;

    // 1. Stores caster, holder, effect object and rows, reads the kind's values, calls `afterSet` (the
    // holder's acceptance check for BuffAdd) and arms the effect's end. `effectObject` may be null.
    virtual void SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                         const r_skill* skill, const r_skill_level* level, AfterSetAction afterSet,
                         DeleteAction onDelete) = 0;
    // 2-3. Changes the given copy of the holder's stats.
    virtual void BuffStatApply(BattleUnitData& stats) = 0;
    virtual void BuffStatApplyAtStart(BattleUnitData& stats) = 0;
    // 4-14. Notifications; the float-returning ones pass a running value along a chain.
    virtual void BuffTrigger() = 0;
    virtual void BuffTrigger(BattleUnitCtr* unit) = 0;
    virtual void BuffTrigger(BattleUnitCtr* unit, float value) = 0;
    virtual void BuffTrigger(BuffTriggerType trigger) = 0;
    virtual void BuffTrigger(BuffTriggerType trigger, IBuff* buff) = 0;
    virtual void BuffTrigger(BuffTriggerType trigger, IBuff* buff, int value) = 0;
    virtual float BuffTrigger(BuffTriggerType trigger, IBuff* buff, float value) = 0;
    virtual float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float value) = 0;
    virtual float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit1, BattleUnitCtr* unit2,
                              float value) = 0;
    virtual void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit) = 0;
    virtual float BuffTrigger(const BuffTriggerInfo& info) = 0;
    // 15. The deletion entry everyone else uses.
    virtual void BuffDelete() = 0;
    // 16. A RENEW effect is told of each like effect it replaces.
    virtual void RenewBuff(IBuff* older) = 0;
    virtual BuffDefine GetBuffDefine() const = 0;
    virtual BuffTimeKind GetBuffTime() const = 0;
    // Strength among like effects; higher is stronger.
    virtual int GetCompareKey() const = 0;
    virtual BuffType GetBuffType() const = 0;
    // 21. Shows or hides the effect object.
    virtual void BuffEffectOnOff(bool on) = 0;
    // 22. Same define and, for BUFF and DEBUFF, the same skill at the same level.
    virtual bool ComparerBuffType(const IBuff* other) const = 0;
    virtual const r_skill* GetRefSkill() const = 0;
    virtual const r_skill_level* GetSkillLevelInfo() const = 0;
    virtual BuffOverlap GetBuffOverlap() const = 0;
    virtual float GetBuffDurationTime() const = 0;
    virtual const std::string& GetBuffMessage() const = 0;
    virtual bool GetPassiveIconShow() const = 0;
    // 29. Asked after each non-lethal damage; true when the icon row must be redrawn.
    virtual bool CheckPassiveState() = 0;
    // 30. duration += duration x ratio, never below 0; returns the new duration.
    virtual float SetBuffDuration(float ratio) = 0;
    virtual BattleUnitCtr* GetBattleUnitCtr() const = 0;
    virtual BattleUnitCtr* GetSkillUseUnitCtr() const = 0;
    virtual BuffEffectDestory* GetBuffEffectDestory() const = 0;
    // 34. End of one of the holder's own turns.
    virtual void BuffTurnCount() = 0;
    // 35. Start of the holder's turn; true when the effect acted.
    virtual bool BuffEffectActive() = 0;
    virtual std::string AddMessage() const = 0;
    // The component the effect is (its class name is what the log and the class lookups read); a
    // virtual call where a cast across the hierarchy would search it.
    virtual const engine::Component* AsComponent() const { return nullptr; }

    // What its holder asks of an effect of a particular kind; each kind answers for itself, so the
    // holder never casts to a kind's class. The defaults are those of every other effect.
    // The unit a provocation makes its holder attack, and the one an escort hands its holder's hits
    // to: the caster unless the kind names another.
    virtual BattleUnitCtr* ProvokingUnit() const { return GetSkillUseUnitCtr(); }
    virtual BattleUnitCtr* EscortingUnit() const { return GetSkillUseUnitCtr(); }
    // A burn's damage as its holder is about to use a skill.
    virtual void BurnBeforeSkill() {}
    // What a kill by its holder shortens the holder's cool times by.
    virtual float KillCoolTimeReduce() { return 0; }
    // How deep a wound runs (the deep-wound overlay sums it).
    virtual float WoundDepth() const { return 0; }
    // An overload that has reached its immunity to harmful effects.
    virtual bool Overloaded() const { return false; }
    // A passive that acts when its holder dies acts now.
    virtual void ActOnHolderDeath() {}
};
