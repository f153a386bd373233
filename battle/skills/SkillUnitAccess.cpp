/*
 * Forwards a skill's questions and orders about a battle unit to the unit's view, reached through
 * View(u), so that callers need neither the view's type nor the unit data's. The functions keep no
 * state of their own; each call reads or changes the unit as it stands at that moment. Some accept
 * a null unit and answer with a neutral value such as NONE, 0, false or a null pointer, and the
 * two random getters fall back to the battle in play. The others go through View(u) without a
 * test, so their caller must already hold a unit.
 */
#include "battle/skills/SkillUnitAccess.h"

#include <algorithm>

#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/units/BattleUnitData.h"
#include "battle/units/BattleUnitView.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"

namespace skillunit {

// Draws here advance the stream that decides outcomes. A draw for something only shown must go to
// Presentation instead, or it would shift the rolls that follow.
engine::RandomSource& Random(BattleUnitCtr* caster) {
    return caster ? View(caster)->Random() : BattleRandom();
}

engine::RandomSource& Presentation(BattleUnitCtr* caster, PresentationStream stream) {
    return caster ? View(caster)->Presentation(stream) : PresentationRandom(stream);
}

// The side is cast by number, not mapped, so Kind's values must stay in step with those of
// unit_side.
Kind KindOf(const BattleUnitCtr* u) {
    return u ? static_cast<Kind>(View(u)->unit().unit_side) : Kind::NONE;
}
bool IsDead(const BattleUnitCtr* u) {
    return View(u)->unit().is_dead;
}
int PositionOf(const BattleUnitCtr* u) {
    return static_cast<int>(View(u)->unit().position);
}
float HpRatio(const BattleUnitCtr* u) {
    return View(u)->unit().hp_ratio;
}
float MaxHp(const BattleUnitCtr* u) {
    return View(u)->unit().max_hp;
}
float Attack(const BattleUnitCtr* u) {
    return View(u)->unit().attack;
}
float Defence(const BattleUnitCtr* u) {
    return View(u)->unit().defence;
}
float MagicDefence(const BattleUnitCtr* u) {
    return View(u)->unit().magic_defence;
}
float Dodge(const BattleUnitCtr* u) {
    return View(u)->unit().dodge;
}
float BuffedDefence(BattleUnitCtr* u) {
    return View(u)->AllBuffStatApply().defence;
}
float TurnPoint(BattleUnitCtr* u) {
    return View(u)->GetUnitTurnPoint();
}

// A null unit carries nothing: CountOfDefine gives 0 for it, which makes this false.
bool HasDefine(const BattleUnitCtr* u, int define) {
    return CountOfDefine(u, define) > 0;
}

// Null places in the buff list are skipped, and duplicates count separately: a list of kPoison,
// null, kPoison, kStealth gives 2 for kPoison.
int CountOfDefine(const BattleUnitCtr* u, int define) {
    if (!u)
        return 0;
    return static_cast<int>(
        std::count_if(View(u)->buffList().begin(), View(u)->buffList().end(),
                      [&](const IBuff* b) { return b && static_cast<int>(b->GetBuffDefine()) == define; }));
}

// Types and defines are separate numberings that both arrive as plain int, so the compiler cannot
// catch a mix-up: kDebuff (3) belongs here, kPoison (291019) in CountOfDefine.
int CountOfType(const BattleUnitCtr* u, int buffType) {
    if (!u)
        return 0;
    return static_cast<int>(
        std::count_if(View(u)->buffList().begin(), View(u)->buffList().end(),
                      [&](const IBuff* b) { return b && static_cast<int>(b->GetBuffType()) == buffType; }));
}

// A unit without a master row counts as 0, the same as no unit at all.
int EffectAccuracy(const BattleUnitCtr* u) {
    return u && View(u)->r_unit() ? View(u)->r_unit()->effect_accuracy : 0;
}
int EffectImmunity(const BattleUnitCtr* u) {
    return u && View(u)->r_unit() ? View(u)->r_unit()->effect_immunity : 0;
}
// The number is cast unchecked, so kMessageImmune and kMessageResistance must keep matching the
// values of StatMessageType.
void PopupStatMessage(BattleUnitCtr* u, int kind) {
    View(u)->PopupStatMessage(static_cast<StatMessageType>(kind));
}

engine::Transform* TransformOf(BattleUnitCtr* u) {
    return View(u)->transform();
}
engine::SkeletonAnimation* SkeletonOf(BattleUnitCtr* u) {
    return u ? View(u)->skAni() : nullptr;
}

engine::Vector3 SkeletonPlace(BattleUnitCtr* u) {
    engine::SkeletonAnimation* sk = SkeletonOf(u);
    // With the skeleton on the unit's own object, its local position would be the unit's place in
    // its parent, not an offset within the unit, hence zero. Testing sk first also covers a null
    // unit, before View(u) is used.
    if (!sk || sk->gameObject() == View(u)->gameObject())
        return engine::Vector3::zero;
    return sk->transform()->localPosition();
}
bool HasClip(BattleUnitCtr* u, std::string_view clip) {
    engine::SkeletonAnimation* sk = SkeletonOf(u);
    return sk && !clip.empty() && sk->FindAnimation(clip) != nullptr;
}
int SortingOrder(BattleUnitCtr* u) {
    return View(u)->OrderInLayer();
}
void SetSortingOrder(BattleUnitCtr* u, int order) {
    View(u)->SetOrderInLayer(order);
}
void SetHpBarDepth(BattleUnitCtr* u) {
    View(u)->SetHpBarDepth();
}
engine::Vector3 OriginLocalPosition(BattleUnitCtr* u) {
    return View(u)->GetOriginLocalPosition();
}
int OriginSortingOrder(BattleUnitCtr* u) {
    return View(u)->originSortingOrder();
}

// The stats are worked out once, at the call, so buffs that change later do not alter the copy;
// call again for fresh figures. A null unit gives a null pointer, which must be tested before it
// is dereferenced for AttackOf.
std::shared_ptr<BattleUnitData> BuffedData(BattleUnitCtr* u) {
    // A copy for one hit or one use: from a pool block.
    return u ? std::allocate_shared<BattleUnitData>(engine::detail::PoolAllocator<BattleUnitData>(),
                                                    View(u)->AllBuffStatApply())
             : nullptr;
}
float AttackOf(const BattleUnitData& data) {
    return data.attack;
}

void SetSkillAttackEnd(BattleUnitCtr* u) {
    View(u)->SetSkillAttackEnd();
}
// A null unit reads as not ended, so a loop that waits for true must not be given one.
bool IsSkillAttackEnd(BattleUnitCtr* u) {
    return u && View(u)->isSkillAttackEnd();
}
void AppearCharacter(BattleUnitCtr* u) {
    // For a figure that is not active in the scene the call does nothing; the appearance is not
    // kept for later.
    if (View(u)->gameObject()->activeInHierarchy())
        View(u)->component()->StartCoroutine(View(u)->AppearCharacter(false));
}
void CheckSelectable(BattleUnitCtr* u) {
    View(u)->CheckSelectable(true, false);
}
float SkillDamageValue(BattleUnitCtr* u) {
    return View(u)->SkillDamageProp().value;
}
void ResetAttackEffectIndex(BattleUnitCtr* u) {
    View(u)->attackEffectIdx() = 0;
}
int Link(BattleUnitCtr* u) {
    return View(u)->unit().owned_unit ? View(u)->unit().owned_unit->link : 0;
}
int OriginId(BattleUnitCtr* u) {
    return View(u)->unit().origin_id;
}
int WeaponType(BattleUnitCtr* u) {
    return static_cast<int>(View(u)->unit().weapon_id);
}
int AttackCount(BattleUnitCtr* u) {
    return View(u)->GetAttackCount();
}
bool IsRange(BattleUnitCtr* u) {
    return View(u)->isRange();
}
bool IsProjectile(BattleUnitCtr* u) {
    return View(u)->isProjectile();
}
float FirstAttackTime(BattleUnitCtr* u) {
    return View(u)->firstAttackTime();
}
int ThirdSkillId(BattleUnitCtr* u) {
    return View(u)->Get3SkillID();
}
float CurrentHp(BattleUnitCtr* u) {
    return View(u)->unit().hp;
}
engine::GameObject* AttackEffectObject(BattleUnitCtr* u) {
    return View(u)->attackEffect();
}
engine::Vector3 AttackEffectPos(BattleUnitCtr* u) {
    return View(u)->attackEffectPos();
}
engine::GameObject* AttackParticle0(BattleUnitCtr* u) {
    return View(u)->attackParticle().empty() ? nullptr : View(u)->attackParticle()[0];
}
engine::GameObject* ReadyEffect(BattleUnitCtr* u) {
    return View(u)->readyEffect();
}
// Only the stored pointer changes. The effect held before is neither hidden nor destroyed here.
void SetReadyEffect(BattleUnitCtr* u, engine::GameObject* effect) {
    View(u)->readyEffect() = effect;
}

}  // namespace skillunit
