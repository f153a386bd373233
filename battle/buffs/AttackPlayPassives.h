// Passives that play small attacks of their own outside their holder's turn: a guard stance that marks
// an ally's attacker for a counter, a drill strike on every enemy after every few hits taken, and an
// outrage that stacks defence when hit and, once full, releases a five-hit rage attack. While a strike
// plays the holder's isHitActiveUseNow is set and the battle flow waits for it (HIT_ACTIVE_SKILL).
//
// The damage and the random draws are the battle's; the camera, effects and sounds only show them.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleEventManager.h"
#include "battle/buffs/ProtectKinds.h"
#include "battle/buffs/StatKinds.h"
#include "battle/units/BattleUnitData.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

// Guard stance: the holder takes value1 % less damage; when an ally is attacked, a value2 % roll may
// mark the attacker, whom the holder then counterattacks once the attack is over.
class B_Passive_261068 : public BuffBG {
  public:
    using BuffBG::BuffTrigger;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit, float value) override;
    float BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, BattleUnitCtr* target,
                      float value) override;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* unit) override;
    void BuffEffectOnOff(bool on) override;
    bool GetPassiveIconShow() const override { return true; }
    void OnEvent(BattleEventType type, engine::Component* sender, const BattleEventArgs& args);

    float firstValue = 0;   // the damage cut, value1 %
    float secondValue = 0;  // the counter chance in percent, value2
    bool isReductionShown = false;
    bool isCounterReady = true;
    BattleUnitCtr* counterTarget = nullptr;
    engine::Ref<engine::GameObject> effectRoot, flashEffect, stanceEffect;

  protected:
    const BuffKindDef& Kind() const override;
    void OnSetValues() override;
    void OnArmed() override;
    void OnEnd() override;
    engine::Routine StanceRoutine();
    engine::Routine CounterFlashRoutine();
    void RestartFlash();
};

// Drill counter: every value1-th hit taken strikes every enemy for value2 % of the holder's attack.
class B_Passive_281038 : public B_Counterattack {
  public:
    static constexpr const char* kStrikeClip = "Skill_2";
    static constexpr const char* kIdleClip = "Idle";
    static constexpr int kPoolSize = 4;

    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) override;

    int hitsPerCounter = 0;
    int hitsLeft = 0;
    float effectValue = 0;
    float attack = 0;
    std::vector<BattleUnitCtr*> counterTargets;
    std::vector<engine::Ref<engine::GameObject>> hitEffectPool;

  protected:
    const BuffKindDef& Kind() const override;
    void OnSetValues() override;
    void OnArmed() override {}
    void InitHitEffectRoot();
    engine::Routine SkillAction();
};

// Outrage: a stack of defence (defence x value2 %) per attack that damaged the holder, up to value3;
// the attack after a full stack releases a rage of five hits of attack x value1 % / 5 on every enemy.
class B_Passive_281054 : public B_DeffenceUp {
  public:
    static constexpr const char* kReadyClip = "Ready";
    static constexpr const char* kRageClip = "Skill_1";
    static constexpr const char* kIdleClip = "Idle";
    static constexpr int kPoolSize = 4;
    static constexpr int kHitsPerTarget = 5;

    using BuffBG::BuffTrigger;
    void BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) override;
    void BuffStatApply(BattleUnitData& stats) override;
    bool GetPassiveIconShow() const override { return stackCount > 0; }

    float effectValue = 0;  // defence per stack
    int stackCount = 0;
    BattleUnitData statSnapshot;
    float attack = 0;  // the rage's damage base
    std::vector<BattleUnitCtr*> rageTargets;
    engine::Ref<engine::GameObject> effectRoot, chargeEffect, slashEffect, hitEffectTemplate;
    std::vector<engine::Ref<engine::GameObject>> hitEffectPool;

  protected:
    const StatKindDef& StatDef() const override;
    void OnSetValues() override;
    void OnArmed() override;
    int StackLimit() const;
    engine::Routine RageAttackRoutine();
    engine::Routine HitSequenceRoutine();
    engine::Routine MultiHitRoutine(BattleUnitCtr* target, engine::GameObject* effect, float interval);
    // The hit effect for target i: one of the pool, which grows past four targets.
    engine::GameObject* HitEffect(size_t i);
};

class B_Passive_281069 : public B_Passive_281054 {};

// As 281054, and each stack also adds attack x value2 %.
class B_Passive_281072 : public B_Passive_281054 {
  public:
    void BuffStatApply(BattleUnitData& stats) override;
    float attackPerStack = 0;

  protected:
    void OnSetValues() override;
};

template <class Visit>
void VisitAttackPlayPassiveClasses(Visit&& visit) {
    visit.template operator()<B_Passive_261068>("B_Passive_261068");
    visit.template operator()<B_Passive_281038>("B_Passive_281038");
    visit.template operator()<B_Passive_281054>("B_Passive_281054");
    visit.template operator()<B_Passive_281069>("B_Passive_281069");
    visit.template operator()<B_Passive_281072>("B_Passive_281072");
}
