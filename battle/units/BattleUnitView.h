// BattleUnitView: a battle unit as the status effects and the skill framework use it, and no more: its
// record and effects, the damage, healing, effect changes and messages they cause, its turn points and
// cool times, its figure and staging parts and its object. A small handle on one unit (null: none),
// made from the unit's pointer wherever one is handed over and turned back into it where the pointer
// goes on; the unit answers every call (BattleUnitView.cpp), so battle/buffs and battle/skills include
// this view and never the whole battle unit. The names are the unit's own; a field of the unit is a
// call here that gives the field.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleRandom.h"
#include "battle/StatMessageType.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/units/BattleUnitData.h"
#include "battle/units/DamageResult.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class BattleUnitCtr;
class BattleContext;
class BarrierSystem;
class BuffBG;
class IBuff;
class OverTimeEffectSystem;
class ShieldSystem;
class SkillInfoBG;
struct r_skill;
struct r_skill_level;
struct r_unit;
namespace engine {
class Component;
class SkeletonAnimation;
class Transform;
}  // namespace engine

class BattleUnitView {
  public:
    BattleUnitView() = default;
    BattleUnitView(std::nullptr_t) {}                     // NOLINT(google-explicit-constructor)
    BattleUnitView(BattleUnitCtr* unit) : unit_(unit) {}  // NOLINT(google-explicit-constructor)
    // A unit handed over as const is viewed all the same: the view is how its effects reach it.
    BattleUnitView(const BattleUnitCtr* unit)  // NOLINT(google-explicit-constructor)
        : unit_(const_cast<BattleUnitCtr*>(unit)) {}
    // The unit itself, to hand on (null: none).
    operator BattleUnitCtr*() const { return unit_; }  // NOLINT(google-explicit-constructor)
    BattleUnitCtr* get() const { return unit_; }
    const BattleUnitView* operator->() const { return this; }

    // ---- the object ----
    engine::Component* component() const;
    engine::GameObject* gameObject() const;
    engine::Transform* transform() const;
    // The unit on this component (null: none, or not a unit).
    static BattleUnitCtr* Of(engine::Component* component);

    // A buff class as BuffAdd takes it (the unit's own BuffClass).
    using BuffClass = std::function<BuffBG*(engine::GameObject*)>;
    template <class T>
    static BuffClass BuffClassOf() {
        return [](engine::GameObject* go) -> BuffBG* { return go->AddComponent<T>(); };
    }
    template <class T>
    T* BuffAdd(BattleUnitCtr* caster, const r_skill* skill, const r_skill_level* level,
               engine::GameObject* effectTemplate = nullptr) const {
        return dynamic_cast<T*>(BuffAdd(caster, BuffClassOf<T>(), skill, level, effectTemplate));
    }

    // ---- the record, the stats with effects, the battle it plays in ----
    BattleUnitData& unit() const;
    const ::r_unit*& r_unit() const;
    BattleUnitData AllBuffStatApply() const;
    AttributeMatchup AttriButeVsCheck(const BattleUnitCtr* attacker) const;
    BattleContext* Context() const;
    engine::RandomSource& Random() const;
    engine::RandomSource& Presentation(PresentationStream stream) const;
    // ---- its effects ----
    std::vector<IBuff*>& buffList() const;
    IBuff* BuffAdd(BattleUnitCtr* caster, const BuffClass& buffClass, const r_skill* skill,
                   const r_skill_level* level, engine::GameObject* effectTemplate) const;
    bool HasBuff(BuffDefine define) const;
    int GetDebuffCnt() const;
    void PlayBuffList() const;
    void DeleteBuff() const;
    void DeleteBuff(const std::vector<BuffDefine>& defines) const;
    int DebuffCancellation() const;
    int StatUpAndBuffCancellation(int count) const;
    int StatDownAndDebuffCancellation(int count) const;
    int DeleteRamdomOnDebuff(int count) const;
    int DeleteRamdomDebuffAndStatDown(int count) const;
    float CheckEnchantRatioUp(IBuff* buff, float ratio) const;
    OverTimeEffectSystem& GetOverTimeEffectSystem() const;
    ShieldSystem& GetShieldSystem() const;
    BarrierSystem& GetBarrierSystem() const;
    void SetBarrier(float ratio, IBuff* buff) const;
    void SetBarrier2(float points, IBuff* buff) const;
    std::function<void()>& OnUnitDeadForBuff() const;
    // ---- damage and healing ----
    DamageResult& OnDamageForBuff(BattleUnitCtr* attacker, const BattleUnitData* stats, BuffDefine kind,
                                  float damage, bool ignoreDefence) const;
    DamageResult& OnDamageForBuff(BattleUnitCtr* attacker, const BattleUnitData* stats, AttackType attackType,
                                  BuffDefine kind, float damage, bool ignoreDefence) const;
    DamageResult& OnDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats, float power,
                                   bool ignoreDefence, float criticalRatioBonus,
                                   bool ignoreShieldAndBarrier) const;
    DamageResult& OnBashDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats, float power,
                                       bool ignoreDefence) const;
    DamageResult& SkillDamageProp() const;
    void ResetDamageProp() const;
    void HealByRatio(BattleUnitCtr* healer, float ratio) const;
    void HealByPoint(BattleUnitCtr* healer, float points) const;
    // ---- turn points, skills and cool times ----
    float GetUnitTurnPoint() const;
    bool TurnPointAdd_Special(float ratio, bool resetIcon, bool showText) const;
    int Get3SkillID() const;
    void CoolTimeReduce(int turns, int which, const SkillInfoBG* caller) const;
    void CoolTimeReduceByRatio(float ratio) const;
    void CoolTimeAddByRatio(float ratio) const;
    bool& isSkillUseNow() const;
    engine::Rung<bool>& isSkillAttackEnd() const;
    void SetSkillAttackEnd() const;
    bool& isHitActiveUseNow() const;
    void BuffActiveNormalAttackBegin() const;
    // ---- messages ----
    void PopupBuffMessage(IBuff* buff) const;
    void PopupBuffMessage(int buffKind) const;
    void PopupStatMessage(StatMessageType type) const;
    void PopupStatMessage(StatMessageType type, const std::string& suffix) const;
    void PopupSkillNameMessage(const r_skill& skill) const;
    // ---- the figure and its staging ----
    engine::SkeletonAnimation*& skAni() const;
    bool& isBattlePose() const;
    std::string& battlePoseName() const;
    void OnIdle() const;
    void HitColorEffect(std::uint32_t rgba) const;
    engine::Routine HideCharacter(bool onlyWidgets) const;
    engine::Routine AppearCharacter(bool onlyWidgets) const;
    void CheckSelectable(bool selectable, bool showDead) const;
    int OrderInLayer() const;
    void SetOrderInLayer(int order) const;
    int& originSortingOrder() const;
    void SetHpBarDepth() const;
    const engine::Vector3& GetOriginLocalPosition() const;
    // ---- its normal attack's parts ----
    int GetAttackCount() const;
    float& firstAttackTime() const;
    bool& isRange() const;
    bool& isProjectile() const;
    engine::GameObject*& attackEffect() const;
    engine::Vector3& attackEffectPos() const;
    std::vector<engine::GameObject*>& attackParticle() const;
    int& attackEffectIdx() const;
    engine::GameObject*& readyEffect() const;

  private:
    BattleUnitCtr* unit_ = nullptr;
};

// A unit held across frames, as engine::Ref holds an object: null once the unit is destroyed.
class KeptUnit {
  public:
    KeptUnit() = default;
    KeptUnit(BattleUnitView unit)  // NOLINT(google-explicit-constructor)
        : ref_(unit ? unit->component() : nullptr), unit_(unit) {}
    KeptUnit(BattleUnitCtr* unit) : KeptUnit(BattleUnitView(unit)) {}  // NOLINT(google-explicit-constructor)
    BattleUnitCtr* get() const { return ref_ ? unit_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    BattleUnitView operator->() const { return get(); }

  private:
    engine::Ref<engine::Component> ref_;
    BattleUnitCtr* unit_ = nullptr;
};

inline BattleUnitView View(const BattleUnitCtr* unit) {
    return unit;
}
