// BuffBG: the base of every status effect. An effect is a component on its own small scene object
// under its holder's icon grid; BuffBG gives each IBuff operation its default, keeps the fields every
// effect carries and runs the common pattern of a kind:
//
//   SetBuff = SetBuffBase, InitBuffDefine (define, type, overlap, message, icon), the duration and
//   compare key named by the kind's BuffKindDef, the kind's own values (OnSetValues), its landing
//   chance (RollLanding), the after-set callback (the holder's acceptance check), then the end:
//   expireAction for a kind that runs out by turns, DurationCountdown for one that runs out by seconds.
//
// A kind is a BuffKindDef (a table row) plus the few overrides where it differs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "battle/BattleFacts.h"
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitView.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}  // namespace engine

struct r_buff;
class BattleField;

// Where a kind reads its duration and compare key from.
enum class BuffValueFrom {
    NONE,
    SKILL_LEVEL,
    VALUE1,
    VALUE2,
    VALUE3,
    VALUE4,
    BUFF1_TURN,
    BUFF2_TURN,
    BUFF3_TURN,
    BUFF1_VALUE1,
    BUFF1_VALUE2,
    BUFF2_VALUE1,
    BUFF2_VALUE2,
    BUFF3_VALUE1,
};
// How a kind runs out: never by itself, at the end of the holder's turns, or by seconds.
enum class BuffEndBy { NONE, TURNS, SECONDS };
// Where a kind puts its effect object once it has landed: nowhere in particular; following the holder
// for the effect's duration (and on the holder's sorting order + 2); 40 above the holder's origin on
// its order + 2; following it for good on order 90 (barriers, invincibility) or, 70 lower, on 91
// (stealth).
enum class EffectPlacement { NONE, FOLLOW, ORDER2_FOLLOW, ORDER2_ABOVE, GUARD, STEALTH };

// The fixed definition of a kind: one row of a kind table.
struct BuffKindDef {
    BuffDefine define;
    BuffType type;
    BuffOverlap overlap;
    const char* messageKey = nullptr;  // text key of the landing message; null: the class name
    BuffValueFrom duration = BuffValueFrom::NONE;
    BuffValueFrom compareKey = BuffValueFrom::NONE;
    BuffEndBy endBy = BuffEndBy::NONE;
    bool alwaysLimit = false;  // the kind always runs out, whatever the skill row says
    EffectPlacement placement = EffectPlacement::NONE;
};

class BuffBG : public engine::Component, public IBuff {
  public:
    // The common pattern. Kinds that differ override the hooks below rather than SetBuff.
    void SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                 const r_skill* skill, const r_skill_level* level, AfterSetAction afterSet,
                 DeleteAction onDelete) override;

    const engine::Component* AsComponent() const override { return this; }
    void BuffStatApply(BattleUnitData& /*stats*/) override {}
    void BuffStatApplyAtStart(BattleUnitData& /*stats*/) override {}
    void BuffTrigger() override {}
    void BuffTrigger(BattleUnitCtr* /*unit*/) override {}
    void BuffTrigger(BattleUnitCtr* /*unit*/, float /*value*/) override {}
    void BuffTrigger(BuffTriggerType /*trigger*/) override {}
    void BuffTrigger(BuffTriggerType /*trigger*/, IBuff* /*buff*/) override {}
    void BuffTrigger(BuffTriggerType /*trigger*/, IBuff* /*buff*/, int /*value*/) override {}
    float BuffTrigger(BuffTriggerType /*trigger*/, IBuff* /*buff*/, float value) override { return value; }
    float BuffTrigger(BuffTriggerType /*trigger*/, BattleUnitCtr* /*unit*/, float value) override {
        return value;
    }
    float BuffTrigger(BuffTriggerType /*trigger*/, BattleUnitCtr* /*unit1*/, BattleUnitCtr* /*unit2*/,
                      float value) override {
        return value;
    }
    void BuffTrigger(BuffTriggerType /*trigger*/, BattleUnitCtr* /*unit*/) override {}
    float BuffTrigger(const BuffTriggerInfo& info) override { return info.Value2; }
    // Ends the effect (EndBuff). Kinds whose EndBuff does extra work (an explosion) make this the plain
    // end and let EndBuff call it.
    void BuffDelete() override { EndBuff(); }
    void RenewBuff(IBuff* /*older*/) override {}
    BuffDefine GetBuffDefine() const override { return buffDefine; }
    BuffTimeKind GetBuffTime() const override { return buffTime; }
    int GetCompareKey() const override { return compareKey; }
    BuffType GetBuffType() const override { return buffType; }
    void BuffEffectOnOff(bool on) override;
    bool ComparerBuffType(const IBuff* other) const override;
    const r_skill* GetRefSkill() const override { return refSkill; }
    const r_skill_level* GetSkillLevelInfo() const override { return skillLevelInfo; }
    BuffOverlap GetBuffOverlap() const override { return buffOverlap; }
    float GetBuffDurationTime() const override { return buffDurationTime; }
    const std::string& GetBuffMessage() const override { return buffMessage; }
    bool GetPassiveIconShow() const override { return false; }
    bool CheckPassiveState() override { return false; }
    float SetBuffDuration(float ratio) override;
    BattleUnitCtr* GetBattleUnitCtr() const override { return battleUnitCtr; }
    BattleUnitCtr* GetSkillUseUnitCtr() const override { return skillUseUnitCtr; }
    BuffEffectDestory* GetBuffEffectDestory() const override { return buffEffectDestory; }
    void BuffTurnCount() override;
    bool BuffEffectActive() override;
    std::string AddMessage() const override { return {}; }
    // The kind's definition, an effect row put over it: the fields SetBuff reads the duration and key
    // from. A check of the master data reads it to know what a level row's values must hold.
    const BuffKindDef& KindDefinition() const { return Kind(); }

    // Never called by the battle unit.
    virtual bool BuffActiveCheck(IBuff* /*buff*/) { return false; }
    // Lengthens (or shortens) the remaining duration.
    void DurationAdd(float value) { buffDurationTime += value; }

    // InitBuffDefine() and then the given time kind; skills that build an effect of a kind use it.
    void InitBuffDefine(BuffTimeKind timeKind);
    // True once EndBuff ran: the effect is out of its holder's list and its object is going.
    bool IsEnded() const { return ended_; }
    // The skill id and level of an effect's level row (0 without one).
    static int SkillIdOf(const IBuff* buff);
    static int LevelOf(const IBuff* buff);

  protected:
    // The kind's fixed definition; the default is a plain ATTACK_UP that never runs out (test kinds).
    virtual const BuffKindDef& Kind() const;
    // Sets define, type, overlap, message and icon from Kind().
    virtual void InitBuffDefine();
    // Names the sprite of the effect's icon and shows it.
    void SetIcon(std::string name);
    // The common first step of every SetBuff.
    void SetBuffBase(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                     const r_skill* skill, const r_skill_level* level, DeleteAction onDelete);
    // Step 6: the kind's own values (ratios, bonuses) from the rows and the holder's stats.
    virtual void OnSetValues() {}
    // Step 7: false when the kind's chance of landing fails; SetBuff then ends the effect quietly.
    virtual bool RollLanding() { return true; }
    // Step 10: place the effect object (by the kind's placement), then start extra routines.
    virtual void PlaceEffectObject();
    virtual void OnArmed() {}
    // The effect's visible object (made by BuffAdd), or none.
    engine::GameObject* EffectObject() const;
    // The first step of DurationCountdown: register with the over-time ticker, set a flag.
    virtual void OnCountdownStart() {}
    // The kind's own clean-up inside EndBuff, before the on-delete callback.
    virtual void OnEnd() {}
    // Ends the effect: stops the countdown, the kind's clean-up, the on-delete callback, destroys the
    // effect's scene object. Runs once; a second call does nothing.
    virtual void EndBuff();
    // The seconds countdown: first step OnCountdownStart; a PASSIVE effect stops there; then the
    // duration falls by the frame time (not while the battle is at its field end) until it is gone.
    engine::Routine DurationCountdown();
    // Waits 0.5 s, then counts one turn with BuffBG's own BuffTurnCount.
    engine::Routine DelayedTurnCount();
    void StartDurationCountdown();
    // The value a BuffValueFrom names in this effect's rows (0 when the row is missing).
    int ValueFrom(BuffValueFrom from) const;
    // The level row's buff1..buff3 rows; null when the level row names none.
    const r_buff* BuffInfo(int index) const;
    // The name this effect's class was created under ("B_Poison"), or "" when created directly.
    std::string ClassName() const;

    BattleUnitCtr* skillUseUnitCtr = nullptr;
    BattleUnitCtr* battleUnitCtr = nullptr;
    // The holder and the caster as an effect uses them.
    BattleUnitView Holder() const { return battleUnitCtr; }
    BattleUnitView Caster() const { return skillUseUnitCtr; }
    BuffTimeKind buffTime = BuffTimeKind::LIMIT;
    BuffType buffType = BuffType::STATE_UP;
    BuffDefine buffDefine = BuffDefine::ATTACK_UP;
    BuffOverlap buffOverlap = BuffOverlap::RENEW;
    DeleteAction deleteAction;
    engine::Coroutine countdownRoutine;
    BuffEffectDestory* buffEffectDestory = nullptr;
    const r_skill* refSkill = nullptr;
    const r_skill_level* skillLevelInfo = nullptr;
    const r_buff* buffInfo1 = nullptr;
    const r_buff* buffInfo2 = nullptr;
    const r_buff* buffInfo3 = nullptr;
    int compareKey = 0;
    // The sprite its icon shows; the icon itself is the presentation's.
    std::string buffIcon;
    float buffDurationTime = 0;
    std::string buffMessage;
    // The object whose particles flare at each of the effect's moments (Stage::Play); none: nothing.
    engine::Ref<engine::GameObject> buffParticle;
    std::function<void()> expireAction;
    std::function<void()> turnStartAction;

  private:
    bool ended_ = false;
};

// Helpers the kinds share to reach the battle without knowing its classes' insides.
namespace buffs {
// The battle `unit` plays in, as its context hands it; null for none (a unit outside a battle scene).
const BattleField* FieldOf(BattleUnitView unit);
// True while the battle of `holder` holds its timers still (it is at its field end).
bool BattleTimersPaused(BattleUnitView holder);
// True while the units of `unit`'s battle are fighting.
bool InBattle(BattleUnitView unit);
// True when the unit is there and dead (a missing unit is not dead).
bool IsDead(BattleUnitView unit);
// A uniform integer in [0, 999] from the battle's random source.
int RollPermille();
// A uniform integer in [min, maxExclusive) and a uniform float in [0, 1], from the same source.
int RollRange(int min, int maxExclusive);
float RollFloat();
// True when `chance` (0..1) beats a roll: chance > r x 0.001.
bool RollChance(float chance);
// Registers a per-second callback with the holder's over-time ticker, which the battle then advances
// every battle frame; the registration goes when the effect ends.
void RegisterOverTime(BattleUnitView holder, IBuff* buff, std::function<void()> callback,
                      float interval = 1.0f);
void UnregisterOverTime(BattleUnitView holder, const IBuff* buff);
// A copy of a shared battle effect (a slot of the battle's effect registry) on a unit, when the battle
// has loaded it; presentation only.
void SpawnSharedEffect(const char* slotName, BattleUnitView on);
// Posts how an effect's look on `unit` shows (`fact`'s other members as the stage needs them); only the
// presentation acts on it.
void StageOn(BattleUnitView unit, BattleFact::Stage stage, BattleFact fact = {});
}  // namespace buffs
