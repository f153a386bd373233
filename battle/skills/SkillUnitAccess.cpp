#include "battle/skills/SkillUnitAccess.h"

#include <algorithm>

#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BattleUnitData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"

namespace skillunit {

engine::RandomSource& Random(BattleUnitCtr* caster) {
    return caster ? caster->Random() : BattleRandom();
}

engine::RandomSource& Presentation(BattleUnitCtr* caster, PresentationStream stream) {
    return caster ? caster->Presentation(stream) : PresentationRandom(stream);
}

Kind KindOf(const BattleUnitCtr* u) {
    return u ? static_cast<Kind>(u->unit.unit_side) : Kind::NONE;
}
bool IsDead(const BattleUnitCtr* u) {
    return u->unit.is_dead;
}
int PositionOf(const BattleUnitCtr* u) {
    return static_cast<int>(u->unit.position);
}
float HpRatio(const BattleUnitCtr* u) {
    return u->unit.hp_ratio;
}
float MaxHp(const BattleUnitCtr* u) {
    return u->unit.max_hp;
}
float Attack(const BattleUnitCtr* u) {
    return u->unit.attack;
}
float Defence(const BattleUnitCtr* u) {
    return u->unit.defence;
}
float MagicDefence(const BattleUnitCtr* u) {
    return u->unit.magic_defence;
}
float Dodge(const BattleUnitCtr* u) {
    return u->unit.dodge;
}
float BuffedDefence(BattleUnitCtr* u) {
    return u->AllBuffStatApply().defence;
}
float TurnPoint(BattleUnitCtr* u) {
    return u->GetUnitTurnPoint();
}

bool HasDefine(const BattleUnitCtr* u, int define) {
    return CountOfDefine(u, define) > 0;
}

int CountOfDefine(const BattleUnitCtr* u, int define) {
    if (!u)
        return 0;
    return static_cast<int>(std::count_if(u->buffList.begin(), u->buffList.end(), [&](const IBuff* b) {
        return b && static_cast<int>(b->GetBuffDefine()) == define;
    }));
}

int CountOfType(const BattleUnitCtr* u, int buffType) {
    if (!u)
        return 0;
    return static_cast<int>(std::count_if(u->buffList.begin(), u->buffList.end(), [&](const IBuff* b) {
        return b && static_cast<int>(b->GetBuffType()) == buffType;
    }));
}

int EffectAccuracy(const BattleUnitCtr* u) {
    return u && u->r_unit ? u->r_unit->effect_accuracy : 0;
}
int EffectImmunity(const BattleUnitCtr* u) {
    return u && u->r_unit ? u->r_unit->effect_immunity : 0;
}
void PopupStatMessage(BattleUnitCtr* u, int kind) {
    u->PopupStatMessage(static_cast<StatMessageType>(kind));
}

engine::Transform* TransformOf(BattleUnitCtr* u) {
    return u->transform();
}
engine::SkeletonAnimation* SkeletonOf(BattleUnitCtr* u) {
    return u ? u->skAni : nullptr;
}

engine::Vector3 SkeletonPlace(BattleUnitCtr* u) {
    engine::SkeletonAnimation* sk = SkeletonOf(u);
    if (!sk || sk->gameObject() == u->gameObject())
        return engine::Vector3::zero;
    return sk->transform()->localPosition();
}
bool HasClip(BattleUnitCtr* u, std::string_view clip) {
    engine::SkeletonAnimation* sk = SkeletonOf(u);
    return sk && !clip.empty() && sk->FindAnimation(clip) != nullptr;
}
int SortingOrder(BattleUnitCtr* u) {
    return u->OrderInLayer();
}
void SetSortingOrder(BattleUnitCtr* u, int order) {
    u->SetOrderInLayer(order);
}
void SetHpBarDepth(BattleUnitCtr* u) {
    u->SetHpBarDepth();
}
engine::Vector3 OriginLocalPosition(BattleUnitCtr* u) {
    return u->GetOriginLocalPosition();
}
int OriginSortingOrder(BattleUnitCtr* u) {
    return u->originSortingOrder;
}

std::shared_ptr<BattleUnitData> BuffedData(BattleUnitCtr* u) {
    // A copy for one hit or one use: from a pool block.
    return u ? std::allocate_shared<BattleUnitData>(engine::detail::PoolAllocator<BattleUnitData>(),
                                                    u->AllBuffStatApply())
             : nullptr;
}
float AttackOf(const BattleUnitData& data) {
    return data.attack;
}

void SetSkillAttackEnd(BattleUnitCtr* u) {
    u->SetSkillAttackEnd();
}
bool IsSkillAttackEnd(BattleUnitCtr* u) {
    return u && u->isSkillAttackEnd;
}
void AppearCharacter(BattleUnitCtr* u) {
    if (u->gameObject()->activeInHierarchy())
        u->StartCoroutine(u->AppearCharacter(false));
}
void CheckSelectable(BattleUnitCtr* u) {
    u->CheckSelectable(true, false);
}
float SkillDamageValue(BattleUnitCtr* u) {
    return u->SkillDamageProp.value;
}
void ResetAttackEffectIndex(BattleUnitCtr* u) {
    u->attackEffectIdx = 0;
}
int Link(BattleUnitCtr* u) {
    return u->unit.owned_unit ? u->unit.owned_unit->link : 0;
}
int OriginId(BattleUnitCtr* u) {
    return u->unit.origin_id;
}
int WeaponType(BattleUnitCtr* u) {
    return static_cast<int>(u->unit.weapon_id);
}
int AttackCount(BattleUnitCtr* u) {
    return u->GetAttackCount();
}
bool IsRange(BattleUnitCtr* u) {
    return u->isRange;
}
bool IsProjectile(BattleUnitCtr* u) {
    return u->isProjectile;
}
float FirstAttackTime(BattleUnitCtr* u) {
    return u->firstAttackTime;
}
int ThirdSkillId(BattleUnitCtr* u) {
    return u->Get3SkillID();
}
float CurrentHp(BattleUnitCtr* u) {
    return u->unit.hp;
}
engine::GameObject* AttackEffectObject(BattleUnitCtr* u) {
    return u->attackEffect;
}
engine::Vector3 AttackEffectPos(BattleUnitCtr* u) {
    return u->attackEffectPos;
}
engine::GameObject* AttackParticle0(BattleUnitCtr* u) {
    return u->attackParticle.empty() ? nullptr : u->attackParticle[0];
}
engine::GameObject* ReadyEffect(BattleUnitCtr* u) {
    return u->readyEffect;
}
void SetReadyEffect(BattleUnitCtr* u, engine::GameObject* effect) {
    u->readyEffect = effect;
}

}  // namespace skillunit
