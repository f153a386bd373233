// The unit answers its view: each call is the unit's own member of that name.
#include "battle/units/BattleUnitView.h"

#include "battle/units/BattleUnitCtr.h"

// Hands each call to the unit behind the view and adds no logic of its own. This call alone takes
// an empty view and gives null; the others here that work on a unit dereference it unchecked, so
// test the view first. Fields come back as references into the unit: writing through them changes
// the unit, and they last no longer than it does. The methods are const because the handle does
// not change, which does not protect the unit.
engine::Component* BattleUnitView::component() const {
    return unit_;
}

engine::GameObject* BattleUnitView::gameObject() const {
    return unit_->gameObject();
}

engine::Transform* BattleUnitView::transform() const {
    return unit_->transform();
}

// Needs no view. Null, or a component that is not a unit, gives null, so callers can test the
// result instead of the component's type.
BattleUnitCtr* BattleUnitView::Of(engine::Component* component) {
    return dynamic_cast<BattleUnitCtr*>(component);
}

BattleUnitData& BattleUnitView::unit() const {
    return unit_->unit;
}

// A reference to the pointer: assigning to it points the unit at another record, while the record
// itself stays read-only.
const ::r_unit*& BattleUnitView::r_unit() const {
    return unit_->r_unit;
}

// Returned by value, unlike unit(): changing the copy leaves the unit as it was, and the copy does
// not follow later buffs.
BattleUnitData BattleUnitView::AllBuffStatApply() const {
    return unit_->AllBuffStatApply();
}

AttributeMatchup BattleUnitView::AttriButeVsCheck(const BattleUnitCtr* attacker) const {
    return unit_->AttriButeVsCheck(attacker);
}

BattleContext* BattleUnitView::Context() const {
    return unit_->Context();
}

engine::RandomSource& BattleUnitView::Random() const {
    return unit_->Random();
}

// Keep this for looks and sound, as the turn voices do, and Random() for rolls that decide play,
// such as panic.
engine::RandomSource& BattleUnitView::Presentation(PresentationStream stream) const {
    return unit_->Presentation(stream);
}

// The live list, not a copy. A buff may leave it while being told something, so copy it before a
// walk that triggers or deletes buffs.
std::vector<IBuff*>& BattleUnitView::buffList() const {
    return unit_->buffList;
}

// The typed BuffAdd in the header ends up here: it passes a factory that adds the component, then
// casts the result, giving null if it is of another type. Skill, level and template may be null,
// as they can be for the stun of a worn-down gauge.
IBuff* BattleUnitView::BuffAdd(BattleUnitCtr* caster, const BuffClass& buffClass, const r_skill* skill,
                               const r_skill_level* level, engine::GameObject* effectTemplate) const {
    return unit_->BuffAdd(caster, buffClass, skill, level, effectTemplate);
}

bool BattleUnitView::HasBuff(BuffDefine define) const {
    return unit_->HasBuff(define);
}

int BattleUnitView::GetDebuffCnt() const {
    return unit_->GetDebuffCnt();
}

void BattleUnitView::PlayBuffList() const {
    unit_->PlayBuffList();
}

void BattleUnitView::DeleteBuff() const {
    unit_->DeleteBuff();
}

void BattleUnitView::DeleteBuff(const std::vector<BuffDefine>& defines) const {
    unit_->DeleteBuff(defines);
}

int BattleUnitView::DebuffCancellation() const {
    return unit_->DebuffCancellation();
}

int BattleUnitView::StatUpAndBuffCancellation(int count) const {
    return unit_->StatUpAndBuffCancellation(count);
}

int BattleUnitView::StatDownAndDebuffCancellation(int count) const {
    return unit_->StatDownAndDebuffCancellation(count);
}

int BattleUnitView::DeleteRamdomOnDebuff(int count) const {
    return unit_->DeleteRamdomOnDebuff(count);
}

int BattleUnitView::DeleteRamdomDebuffAndStatDown(int count) const {
    return unit_->DeleteRamdomDebuffAndStatDown(count);
}

// Lets the buffs of the viewed unit, not of the caster, change the ratio; the result lies between
// 0 and 1.
float BattleUnitView::CheckEnchantRatioUp(IBuff* buff, float ratio) const {
    return unit_->CheckEnchantRatioUp(buff, ratio);
}

OverTimeEffectSystem& BattleUnitView::GetOverTimeEffectSystem() const {
    return unit_->GetOverTimeEffectSystem();
}

ShieldSystem& BattleUnitView::GetShieldSystem() const {
    return unit_->GetShieldSystem();
}

BarrierSystem& BattleUnitView::GetBarrierSystem() const {
    return unit_->GetBarrierSystem();
}

void BattleUnitView::SetBarrier(float ratio, IBuff* buff) const {
    unit_->SetBarrier(ratio, buff);
}

void BattleUnitView::SetBarrier2(float points, IBuff* buff) const {
    unit_->SetBarrier2(points, buff);
}

// A single slot, not a list: assigning replaces the handler already there. To keep both, store the
// old one and call it from the new. It may be empty, and calling an empty std::function throws.
std::function<void()>& BattleUnitView::OnUnitDeadForBuff() const {
    return unit_->OnUnitDeadForBuff;
}

// The result is a reference. Binding it with DamageResult& follows later changes to that record,
// while a plain DamageResult variable keeps the values of this moment.
DamageResult& BattleUnitView::OnDamageForBuff(BattleUnitCtr* attacker, const BattleUnitData* stats,
                                              BuffDefine kind, float damage, bool ignoreDefence) const {
    return unit_->OnDamageForBuff(attacker, stats, kind, damage, ignoreDefence);
}

// Chosen over the form above by the attack type in third place; the order of the other arguments
// is the same.
DamageResult& BattleUnitView::OnDamageForBuff(BattleUnitCtr* attacker, const BattleUnitData* stats,
                                              AttackType attackType, BuffDefine kind, float damage,
                                              bool ignoreDefence) const {
    return unit_->OnDamageForBuff(attacker, stats, attackType, kind, damage, ignoreDefence);
}

DamageResult& BattleUnitView::OnDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats,
                                               float power, bool ignoreDefence, float criticalRatioBonus,
                                               bool ignoreShieldAndBarrier) const {
    return unit_->OnDamageForSkill(attacker, stats, power, ignoreDefence, criticalRatioBonus,
                                   ignoreShieldAndBarrier);
}

DamageResult& BattleUnitView::OnBashDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats,
                                                   float power, bool ignoreDefence) const {
    return unit_->OnBashDamageForSkill(attacker, stats, power, ignoreDefence);
}

// The same record in which SetComboCount stores the combo count, so a write here is seen by the
// unit's own code.
DamageResult& BattleUnitView::SkillDamageProp() const {
    return unit_->SkillDamageProp;
}

void BattleUnitView::ResetDamageProp() const {
    unit_->ResetDamageProp();
}

void BattleUnitView::HealByRatio(BattleUnitCtr* healer, float ratio) const {
    unit_->HealByRatio(healer, ratio);
}

void BattleUnitView::HealByPoint(BattleUnitCtr* healer, float points) const {
    unit_->HealByPoint(healer, points);
}

// A copy of the number. To change the gauge go through TurnPointAdd_Special, which also queues the
// turn, stops at 0 and updates the icon.
float BattleUnitView::GetUnitTurnPoint() const {
    return unit_->GetUnitTurnPoint();
}

// The ratio is a share of the full gauge, so 0.25 adds a quarter of it. True means the gauge is
// full and the turn has already been queued by this call.
bool BattleUnitView::TurnPointAdd_Special(float ratio, bool resetIcon, bool showText) const {
    return unit_->TurnPointAdd_Special(ratio, resetIcon, showText);
}

int BattleUnitView::Get3SkillID() const {
    return unit_->Get3SkillID();
}

void BattleUnitView::CoolTimeReduce(int turns, int which, const SkillInfoBG* caller) const {
    unit_->CoolTimeReduce(turns, which, caller);
}

void BattleUnitView::CoolTimeReduceByRatio(float ratio) const {
    unit_->CoolTimeReduceByRatio(ratio);
}

void BattleUnitView::CoolTimeAddByRatio(float ratio) const {
    unit_->CoolTimeAddByRatio(ratio);
}

bool& BattleUnitView::isSkillUseNow() const {
    return unit_->isSkillUseNow;
}

// Gives the whole Rung and not a bool, because AttackEndWatcher waits on its bell as well as
// reading its value. Bind it by reference; a bool taken from it is only a snapshot.
engine::Rung<bool>& BattleUnitView::isSkillAttackEnd() const {
    return unit_->isSkillAttackEnd;
}

void BattleUnitView::SetSkillAttackEnd() const {
    unit_->SetSkillAttackEnd();
}

bool& BattleUnitView::isHitActiveUseNow() const {
    return unit_->isHitActiveUseNow;
}

void BattleUnitView::BuffActiveNormalAttackBegin() const {
    unit_->BuffActiveNormalAttackBegin();
}

void BattleUnitView::PopupBuffMessage(IBuff* buff) const {
    unit_->PopupBuffMessage(buff);
}

void BattleUnitView::PopupBuffMessage(int buffKind) const {
    unit_->PopupBuffMessage(buffKind);
}

void BattleUnitView::PopupStatMessage(StatMessageType type) const {
    unit_->PopupStatMessage(type);
}

void BattleUnitView::PopupStatMessage(StatMessageType type, const std::string& suffix) const {
    unit_->PopupStatMessage(type, suffix);
}

void BattleUnitView::PopupSkillNameMessage(const r_skill& skill) const {
    unit_->PopupSkillNameMessage(skill);
}

// Can be null, and a figure may lack an animation. The unit's own code checks both before it plays
// one, and callers here need the same checks.
engine::SkeletonAnimation*& BattleUnitView::skAni() const {
    return unit_->skAni;
}

// When false, the return to stance plays IDLE_BACK instead of the animation named by
// battlePoseName().
bool& BattleUnitView::isBattlePose() const {
    return unit_->isBattlePose;
}

// Takes effect at the next return to stance. A name the figure does not have leaves the current
// animation running.
std::string& BattleUnitView::battlePoseName() const {
    return unit_->battlePoseName;
}

// Does nothing while the unit is stunned, so it cannot be used to break the stun animation.
void BattleUnitView::OnIdle() const {
    unit_->OnIdle();
}

void BattleUnitView::HitColorEffect(std::uint32_t rgba) const {
    unit_->HitColorEffect(rgba);
}

// Hands the routine on without waiting for it. The caller must co_await it or give it to
// StartCoroutine, as the turn code does with its own.
engine::Routine BattleUnitView::HideCharacter(bool onlyWidgets) const {
    return unit_->HideCharacter(onlyWidgets);
}

engine::Routine BattleUnitView::AppearCharacter(bool onlyWidgets) const {
    return unit_->AppearCharacter(onlyWidgets);
}

void BattleUnitView::CheckSelectable(bool selectable, bool showDead) const {
    unit_->CheckSelectable(selectable, showDead);
}

int BattleUnitView::OrderInLayer() const {
    return unit_->OrderInLayer();
}

void BattleUnitView::SetOrderInLayer(int order) const {
    unit_->SetOrderInLayer(order);
}

int& BattleUnitView::originSortingOrder() const {
    return unit_->originSortingOrder;
}

void BattleUnitView::SetHpBarDepth() const {
    unit_->SetHpBarDepth();
}

// Read-only through this reference; store it in a plain Vector3 if the value must outlive the
// unit.
const engine::Vector3& BattleUnitView::GetOriginLocalPosition() const {
    return unit_->GetOriginLocalPosition();
}

int BattleUnitView::GetAttackCount() const {
    return unit_->GetAttackCount();
}

float& BattleUnitView::firstAttackTime() const {
    return unit_->firstAttackTime;
}

bool& BattleUnitView::isRange() const {
    return unit_->isRange;
}

bool& BattleUnitView::isProjectile() const {
    return unit_->isProjectile;
}

// The pointer itself can be replaced through this reference, and the unit then uses the new
// object; the view takes no ownership of either.
engine::GameObject*& BattleUnitView::attackEffect() const {
    return unit_->attackEffect;
}

engine::Vector3& BattleUnitView::attackEffectPos() const {
    return unit_->attackEffectPos;
}

// The unit's own vector: adding or removing entries changes the unit and can invalidate iterators
// held elsewhere.
std::vector<engine::GameObject*>& BattleUnitView::attackParticle() const {
    return unit_->attackParticle;
}

int& BattleUnitView::attackEffectIdx() const {
    return unit_->attackEffectIdx;
}

engine::GameObject*& BattleUnitView::readyEffect() const {
    return unit_->readyEffect;
}
