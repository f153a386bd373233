/*
 * Turns battle triggers into short scripted strikes and stances, played by coroutines on the
 * passive's own object. A damage trigger counts hits or stacks; when the count is full it fixes
 * the targets and the damage base, posts HIT_ACTIVE_SKILL and starts the strike, which sets
 * isHitActiveUseNow, deals its damage between timed waits, then clears the flag and posts
 * UNIT_ATTACK_END. The guard stance instead remembers an attacker from the ally trigger and posts
 * its counterattack at TURN_END; its own listener answers that event with a flash.
 */
#include "battle/buffs/AttackPlayPassives.h"

#include <algorithm>
#include <any>
#include <string>

#include "battle/BattleFacts.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/SkillLevelValue.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/units/BattleUnitView.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace ss = skillscene;

namespace {

using engine::GameObject;
using engine::Vector3;

// Null counts as not alive, so callers can pass a unit that may be missing without testing it
// first.
bool Alive(const BattleUnitCtr* u) {
    return u && !View(u)->unit().is_dead;
}

// The list is a snapshot: the strikes walk it after their waits, so a unit that dies meanwhile
// stays in it and one that joins is not added. A null unit gives an empty list.
std::vector<BattleUnitCtr*> LivingEnemies(BattleUnitCtr* u) {
    std::vector<BattleUnitCtr*> out;
    if (!u)
        return out;
    for (BattleUnitView e : SkillInfoBG::GetTarget_AllEnemyUnit(u))
        if (Alive(e))
            out.push_back(e);
    return out;
}

// A copy of the registry's template under `parent`; an empty object of the same name when the battle
// has not loaded it, so the strike's steps and damage never depend on its look.
GameObject* CopyOrEmpty(std::string_view slot, engine::Transform* parent) {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    // The slot is tested with Get before CopyOf, so a missing registry and an unloaded slot both
    // fall through to the empty object.
    GameObject* copy = registry && registry->Get(slot) ? registry->CopyOf(slot, parent) : nullptr;
    if (!copy)
        copy = GameObject::Create(std::string(slot), parent);
    copy->transform()->SetLocalPosition(Vector3::zero);
    copy->transform()->SetLocalScale(Vector3::one);
    return copy;
}

// Child i of the effect; an empty one is made when the template has fewer.
GameObject* ChildOf(GameObject* effect, int i) {
    engine::Transform* t = effect->transform();
    // Children are added in order, so asking for child 1 of an empty object makes Child0 and
    // Child1, and a later call for index 0 finds the first of them.
    while (t->childCount() <= i)
        GameObject::Create("Child" + std::to_string(t->childCount()), t);
    return t->GetChild(i)->gameObject();
}

using Stage = BattleFact::Stage;
using buffs::StageOn;

void Layer(GameObject* effect, BattleUnitCtr* u, int order) {
    if (effect)
        StageOn(u, Stage::UnitLayer, {.object = effect, .order = order});
}

void Restart(GameObject* effect) {
    if (!effect)
        return;
    // Switching off first matters: SetActive(true) alone changes nothing on an effect that is
    // already active.
    effect->SetActive(false);
    effect->SetActive(true);
}

// A unit without a skeleton or without the clip keeps what it is playing, and `then` is not queued
// either. A null `then` leaves nothing queued behind the clip.
void PlayAnimation(BattleUnitCtr* u, const char* clip, const char* then) {
    engine::SkeletonAnimation* sk = u ? View(u)->skAni() : nullptr;
    if (!sk || !sk->FindAnimation(clip))
        return;
    sk->SetAnimation(0, clip, false);
    if (then && sk->FindAnimation(then))
        sk->AddAnimation(0, then, true, 0);
}

// Needs a non-null holder, whose component goes out as the sender. The payload is held as a
// BattleUnitCtr*, so a listener has to any_cast to exactly that type.
void PostHitActiveSkill(BattleUnitCtr* holder) {
    if (BattleEventManager* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::HIT_ACTIVE_SKILL, View(holder)->component(),
                              {std::any(holder)});
}

void PostAttackEnd(BattleUnitCtr* holder) {
    if (BattleEventManager* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::UNIT_ATTACK_END, View(holder)->component(), {});
}

// A passive made by name is permanent: no duration, the skill level as its key, never runs out.
constexpr BuffKindDef PermanentRow(BuffKindDef row) {
    // The row comes in by value, so the shared kind row it starts from stays as it was.
    row.duration = BuffValueFrom::NONE;
    row.compareKey = BuffValueFrom::SKILL_LEVEL;
    row.endBy = BuffEndBy::NONE;
    return row;
}

constexpr BuffKindDef kGuardRow = PermanentRow(kind_rows::kCounterattack);

constexpr StatKindDef OutrageRow() {
    StatKindDef row = stat_kinds::kDeffenceUp;
    row.kind = PermanentRow(row.kind);
    row.bonuses = {StatBonusDef{}, StatBonusDef{}, StatBonusDef{}};  // the stacks are the bonus
    return row;
}
// StatDef returns a reference to this row, so it has to outlive every effect; a local row would
// leave that reference dangling.
constexpr StatKindDef kOutrageRow = OutrageRow();

}  // namespace

// ---- 261068: guard stance -----------------------------------------------------------------------

const BuffKindDef& B_Passive_261068::Kind() const {
    return kGuardRow;
}

// The cut is kept as a fraction because it multiplies damage, the chance as a percentage because
// it goes to RunBuffDice as it is: a 30 % cut is held as 0.3, a 30 % chance as 30.
void B_Passive_261068::OnSetValues() {
    firstValue = SkillLevelValue(skillLevelInfo, 1) / 100;
    secondValue = SkillLevelValue(skillLevelInfo, 2);
}

// The listener is added even when the object is inactive. The stance is not staged then and the
// effect references stay empty, which RestartFlash and BuffEffectOnOff test for.
void B_Passive_261068::OnArmed() {
    if (BattleEventManager* bus = BattleEventManager::Ins())
        bus->AddListener(BattleEventType::ACTIVE_COUNTER_ATTACK,
                         BattleEventManager::BattleEventListener::Bind(this, &B_Passive_261068::OnEvent));
    if (gameObject()->activeInHierarchy())
        StartCoroutine(StanceRoutine());
}

engine::Routine B_Passive_261068::StanceRoutine() {
    BattleUnitView caster = skillUseUnitCtr;
    if (!caster)
        co_return;
    // The effects are built before the first wait but shown later: the flash at 1.3 s, the stance
    // at 1.35 s, and the pose loop is queued at 1.75 s.
    GameObject* root = CopyOrEmpty("PF_BS_Skill_261068", caster->transform());
    effectRoot = root;
    flashEffect = ChildOf(root, 1);
    stanceEffect = ChildOf(root, 0);
    const int order = caster->OrderInLayer();
    Layer(flashEffect.get(), caster, 95);
    Layer(stanceEffect.get(), caster, order + 5);
    if (stanceEffect->transform()->childCount() > 0)
        Layer(stanceEffect->transform()->GetChild(0)->gameObject(), caster, 5);
    flashEffect->SetActive(false);
    stanceEffect->SetActive(false);
    co_await engine::WaitForSeconds{1.0f};

    if (refSkill && battleUnitCtr)
        Holder()->PopupSkillNameMessage(*refSkill);
    caster->isBattlePose() = true;
    caster->battlePoseName() = "Skill_Idle";
    // No follow-up clip is passed, because the last step of this routine queues the pose loop.
    PlayAnimation(caster, "Skill", nullptr);
    co_await engine::WaitForSeconds{0.3f};

    Restart(flashEffect.get());
    co_await engine::WaitForSeconds{0.05f};
    if (stanceEffect)
        stanceEffect->SetActive(true);
    co_await engine::WaitForSeconds{0.4f};
    if (caster->skAni() && caster->skAni()->FindAnimation(caster->battlePoseName()))
        caster->skAni()->AddAnimation(0, caster->battlePoseName(), true, 0);
}

// Triggers other than DEFFENCE_ON_ENEMY get their value back untouched. With firstValue 0.3 a hit
// of 200 comes out as 140; a cut above 1 is held at 0, so a hit cannot turn negative.
float B_Passive_261068::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/, float value) {
    if (trigger != BuffTriggerType::DEFFENCE_ON_ENEMY)
        return value;
    // The message is shown once and then held back until TURN_END clears the flag, while the cut
    // itself applies to each hit.
    if (!isReductionShown && battleUnitCtr) {
        isReductionShown = true;
        Holder()->PopupStatMessage(StatMessageType::REDUECE_DAMAGE);
    }
    return std::max(0.0f, value - firstValue * value);
}

float B_Passive_261068::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker,
                                    BattleUnitCtr* /*target*/, float value) {
    if (trigger != BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY)
        return value;
    // One roll for every ally hit, before anything else is looked at.
    const bool landed = SkillInfoBG::RunBuffDice(skillUseUnitCtr, battleUnitCtr, secondValue);
    if (landed && attacker && Alive(battleUnitCtr) && isCounterReady &&
        View(attacker)->unit().unit_side != Holder()->unit().unit_side)
        counterTarget = attacker;
    // The first ally hit uses up the chance even when the roll fails or the attacker cannot be
    // marked. Later hits before TURN_END still roll but find the flag down, so at most one
    // attacker is marked.
    isCounterReady = false;
    return value;
}

void B_Passive_261068::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*unit*/) {
    if (trigger != BuffTriggerType::TURN_END)
        return;
    // Both flags are reset ahead of the early return, so a turn without a marked attacker still
    // reopens the message and the chance.
    isReductionShown = false;
    isCounterReady = true;
    if (!counterTarget || !battleUnitCtr)
        return;
    BattleUnitView target = counterTarget;
    // Cleared before the event goes out, so whatever the listeners set off finds no pending
    // counter and one mark gives one counterattack.
    counterTarget = nullptr;
    if (refSkill)
        Holder()->PopupSkillNameMessage(*refSkill);
    if (BattleEventManager* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::ACTIVE_COUNTER_ATTACK, Holder()->component(),
                              {std::any(target.get())});
}

void B_Passive_261068::OnEvent(BattleEventType type, engine::Component* sender,
                               const BattleEventArgs& /*args*/) {
    // Counterattacks of other units arrive here too, hence the sender test. The event posted at
    // TURN_END carries the holder's component, so it is answered when holder and caster are the
    // same unit.
    if (type == BattleEventType::ACTIVE_COUNTER_ATTACK && sender && sender == Caster()->component() &&
        gameObject()->activeInHierarchy())
        StartCoroutine(CounterFlashRoutine());
}

engine::Routine B_Passive_261068::CounterFlashRoutine() {
    co_await engine::NextFrame{};
    KeptUnit caster(skillUseUnitCtr);
    // The wait also ends when the caster is gone; otherwise this routine would go on polling for a
    // strike that cannot come. The lambda may hold `caster` by reference because both live in the
    // coroutine's frame across the wait.
    engine::WaitUntil striking([&caster] { return !caster || caster->isSkillUseNow(); });
    co_await striking;
    RestartFlash();
}

void B_Passive_261068::RestartFlash() {
    Restart(flashEffect.get());
}

// Hides the effect by moving it far away instead of switching it off, which leaves the flash and
// the stance in the active state StanceRoutine gave them.
void B_Passive_261068::BuffEffectOnOff(bool on) {
    if (effectRoot)
        effectRoot->transform()->SetLocalPosition(on ? Vector3::zero : Vector3{10000, 10000, 10000});
}

// The listener is bound to this effect and goes with it.
void B_Passive_261068::OnEnd() {
    // The root hangs under the caster, not under this effect's own object, so destroying the
    // effect would not take it along.
    if (effectRoot)
        engine::Destroy(effectRoot.get());
}

// ---- 281038: drill counter -------------------------------------------------------------------------

const BuffKindDef& B_Passive_281038::Kind() const {
    return kGuardRow;
}

// hitsLeft starts at the full count, so the first strike takes as many hits as the later ones.
void B_Passive_281038::OnSetValues() {
    hitsPerCounter = static_cast<int>(SkillLevelValue(skillLevelInfo, 1));
    hitsLeft = hitsPerCounter;
    effectValue = SkillLevelValue(skillLevelInfo, 2) / 100;
}

void B_Passive_281038::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*attacker*/) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !battleUnitCtr)
        return;
    // With hitsPerCounter 3 the count goes 2, 1, 0: the third hit strikes and the count returns to
    // 3. A setting of 0 or 1 strikes on each hit, since the count falls below 1 at once.
    if (--hitsLeft >= 1)
        return;
    counterTargets = LivingEnemies(battleUnitCtr);
    attack = effectValue * Holder()->AllBuffStatApply().attack;
    PostHitActiveSkill(battleUnitCtr);
    if (gameObject()->activeInHierarchy())
        StartCoroutine(SkillAction());
    hitsLeft = hitsPerCounter;
}

// Gives the pool one object per target and at least kPoolSize, so six targets grow it to six.
// SkillAction relies on this when it indexes the pool by target.
void B_Passive_281038::InitHitEffectRoot() {
    while (hitEffectPool.size() < std::max<size_t>(kPoolSize, counterTargets.size())) {
        GameObject* hit = CopyOrEmpty("PF_SPE_BossDrillHit", transform());
        hit->SetActive(false);
        hitEffectPool.emplace_back(hit);
    }
}

// The damage lands 1.5 s after the start (1 + 0.4 + 0.1) and the flag is held for one more second,
// so the battle flow resumes after the hit effects have played.
engine::Routine B_Passive_281038::SkillAction() {
    BattleUnitView holder = battleUnitCtr;
    if (!holder || View(holder)->unit().hp <= 0)
        co_return;
    InitHitEffectRoot();
    View(holder)->isHitActiveUseNow() = true;
    co_await engine::WaitForSeconds{1.0f};

    PlayAnimation(holder, kStrikeClip, kIdleClip);
    co_await engine::WaitForSeconds{0.4f};
    ss::CameraZoomInLocal(Vector3{-200, 0, 0}, 0.3f, 0.9f);
    co_await engine::WaitForSeconds{0.1f};

    if (View(holder)->attackEffect() && !View(holder)->attackParticle().empty() &&
        View(holder)->attackParticle()[0]) {
        // Without either bone the particle stays at the local origin and attackEffectPos is not
        // added. The bone's x is negated and Pelvis is raised by 45: a Pelvis at (30, 60) gives
        // (-30, 105) before the offset.
        Vector3 p{};
        if (engine::SkeletonAnimation* sk = View(holder)->skAni()) {
            if (sk->HasBone("Effect")) {
                const Vector3 b = sk->BoneWorldPosition("Effect");
                p = Vector3{-b.x, b.y, 0};
            } else if (sk->HasBone("Pelvis")) {
                const Vector3 b = sk->BoneWorldPosition("Pelvis");
                p = Vector3{-b.x, b.y + 45, 0};
            }
            if (sk->HasBone("Effect") || sk->HasBone("Pelvis"))
                p = p + View(holder)->attackEffectPos();
        }
        GameObject* particle = View(holder)->attackParticle()[0];
        particle->transform()->SetLocalPosition(p);
        particle->transform()->SetLocalScale(Vector3::one);
        ss::PlayParticles(particle);
    }

    // Read after the waits, so buffs that changed since the trigger count here, while `attack`
    // keeps the value it got at the trigger.
    const BattleUnitData stats = View(holder)->AllBuffStatApply();
    // The pool is fitted again because another trigger during the waits may have put a longer list
    // into counterTargets.
    InitHitEffectRoot();
    for (size_t i = 0; i < counterTargets.size(); ++i) {
        BattleUnitView target = counterTargets[i];
        // The look's own stream: drawing them never moves an outcome draw.
        const int a = PresentationRandom(PresentationStream::HitEffect).Range(-60, 60);
        const int b = PresentationRandom(PresentationStream::HitEffect).Range(-45, 60);
        // The pair of offsets is already drawn at this point, so a missing target does not shift
        // the offsets of those after it.
        if (!target)
            continue;
        GameObject* hit = hitEffectPool[i].get();
        if (hit) {
            hit->transform()->SetPosition(View(target)->transform()->position());
            // The scatter is added to the local position once the world position is set, so it is
            // measured in this effect's space; its height falls between 30 and 135.
            hit->transform()->SetLocalPosition(hit->transform()->localPosition() +
                                               Vector3{static_cast<float>(a), static_cast<float>(b) + 75, 0});
            Layer(hit, target, View(target)->OrderInLayer() + 3);
            hit->SetActive(true);
        }
        View(target)->OnDamageForSkill(holder, stats, attack, false, 0, false);
    }
    ss::CameraShake(65, 0.15f, 0, 0.9f, 2, 0.02f);
    ss::PlaySFX(922053);
    co_await engine::WaitForSeconds{1.0f};

    View(holder)->SetSkillAttackEnd();
    View(holder)->isHitActiveUseNow() = false;
    PostAttackEnd(holder);
    for (auto& hit : hitEffectPool)
        if (hit)
            hit->SetActive(false);
}

// ---- 281054, 281069, 281072: outrage and rage attack ---------------------------------------------

const StatKindDef& B_Passive_281054::StatDef() const {
    return kOutrageRow;
}

int B_Passive_281054::StackLimit() const {
    return static_cast<int>(SkillLevelValue(skillLevelInfo, 3));
}

void B_Passive_281054::OnSetValues() {
    B_DeffenceUp::OnSetValues();
    // Takes the defence from unit(), not from AllBuffStatApply, and fixes it here. A defence of
    // 200 at 10 % gives 20 a stack, so three stacks add 60.
    effectValue = battleUnitCtr ? Holder()->unit().defence * SkillLevelValue(skillLevelInfo, 2) / 100 : 0;
}

void B_Passive_281054::OnArmed() {
    BattleUnitView caster = skillUseUnitCtr;
    if (!caster)
        return;
    GameObject* root = CopyOrEmpty("PF_BS_Skill_281054", caster->transform());
    effectRoot = root;
    chargeEffect = ChildOf(root, 0);
    slashEffect = ChildOf(root, 1);
    hitEffectTemplate = ChildOf(root, 2);
    Layer(chargeEffect.get(), battleUnitCtr, 91);
    Layer(slashEffect.get(), battleUnitCtr, 90);
    Layer(hitEffectTemplate.get(), battleUnitCtr, 92);
    chargeEffect->SetActive(false);
    slashEffect->SetActive(false);
    // The template moves from the caster's effect root to this effect's transform, where its
    // copies are made as well, and becomes entry 0 of the pool: the first target uses the template
    // itself.
    hitEffectTemplate->transform()->SetParent(transform(), false);
    hitEffectTemplate->transform()->SetLocalScale(Vector3::one);
    hitEffectTemplate->SetActive(false);
    hitEffectPool.emplace_back(hitEffectTemplate.get());
    for (int i = 1; i < kPoolSize; ++i)
        HitEffect(static_cast<size_t>(i));
}

// If the template is gone the pool grows with empty objects instead, so the caller can place and
// switch the result without a null test.
engine::GameObject* B_Passive_281054::HitEffect(size_t i) {
    while (hitEffectPool.size() <= i) {
        GameObject* copy = hitEffectTemplate ? engine::Instantiate(hitEffectTemplate.get(), transform())
                                             : GameObject::Create("Hit", transform());
        copy->transform()->SetLocalScale(Vector3::one);
        copy->SetActive(false);
        hitEffectPool.emplace_back(copy);
    }
    return hitEffectPool[i].get();
}

// With no stacks this adds nothing, so clearing stackCount is enough to end the bonus and no stat
// has to be given back.
void B_Passive_281054::BuffStatApply(BattleUnitData& stats) {
    stats.defence += effectValue * static_cast<float>(stackCount);
}

void B_Passive_281054::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*attacker*/) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !battleUnitCtr)
        return;
    // With a limit of 3, hits one to three each add a stack and the fourth falls through to the
    // rage. A limit of 0 releases it on each hit.
    if (stackCount < StackLimit()) {
        ++stackCount;
        Holder()->PopupStatMessage(StatMessageType::OUTRAGE, "X" + std::to_string(stackCount));
        // Comes after the count is raised, because GetPassiveIconShow turns true with the first
        // stack.
        Holder()->PlayBuffList();
        return;
    }
    // Cleared before the snapshot, so BuffStatApply adds nothing of this passive to the stats the
    // rage strikes with.
    stackCount = 0;
    statSnapshot = Holder()->AllBuffStatApply();
    attack = statSnapshot.attack * SkillLevelValue(skillLevelInfo, 1) / 100;
    rageTargets = LivingEnemies(battleUnitCtr);
    PostHitActiveSkill(battleUnitCtr);
    if (gameObject()->activeInHierarchy())
        StartCoroutine(RageAttackRoutine());
}

engine::Routine B_Passive_281054::RageAttackRoutine() {
    BattleUnitView holder = battleUnitCtr;
    if (!holder || View(holder)->unit().hp <= 0)
        co_return;
    View(holder)->isHitActiveUseNow() = true;
    PlayAnimation(holder, kReadyClip, nullptr);
    ss::GetSkillSFXIDandPlay(281054);
    co_await engine::WaitForSeconds{0.6f};

    StageOn(holder, Stage::Bob, {.order = 40, .seconds = 0.05f, .y = 15});
    const Vector3 skeletonAt =
        View(holder)->skAni() ? View(holder)->skAni()->transform()->localPosition() : Vector3{};
    if (chargeEffect) {
        chargeEffect->SetActive(true);
        StageOn(holder, Stage::FollowBone,
                {.text = "Effect_1",
                 .object = chargeEffect.get(),
                 .seconds = 5,
                 .x = skeletonAt.x,
                 .y = skeletonAt.y - 15});
    }
    co_await engine::WaitForSeconds{0.8f};

    PlayAnimation(holder, kRageClip, kIdleClip);
    co_await engine::WaitForSeconds{0.1f};

    // The skill background's red (2) with its speed lines (0), towards the holder's side.
    StageOn(holder, Stage::BackgroundOn, {.order = 2, .value = 0, .x = -1});
    ss::CameraShake(15, 2.8f, 0, 0.99f, 2, 0.02f);
    if (slashEffect)
        slashEffect->SetActive(true);
    // The hits run beside the slash's staging. From here the flag falls after 1.5 + 0.9 + 0.5 +
    // 0.5 = 3.4 s, while the first target's last hit lands at 0.2 + 4 x 0.56 = 2.44 s. A change to
    // the waits of one routine has to be checked against the other.
    StartCoroutine(HitSequenceRoutine());
    if (slashEffect) {
        StageOn(holder, Stage::FollowBone,
                {.text = "Effect_F",
                 .object = slashEffect.get(),
                 .seconds = 5,
                 .x = skeletonAt.x,
                 .y = skeletonAt.y + 45,
                 .flag = true});
        slashEffect->transform()->SetLocalEulerAngles({0, 0, 220});
        StageOn(holder, Stage::Turn, {.object = slashEffect.get(), .seconds = 1.5f, .x = 140});
    }
    co_await engine::WaitForSeconds{1.5f};
    // Tested again after the wait, since the object hangs under the caster and may have been
    // destroyed in between.
    if (slashEffect)
        StageOn(holder, Stage::Turn, {.object = slashEffect.get(), .seconds = 0.9f, .x = 220});
    co_await engine::WaitForSeconds{0.9f};

    if (slashEffect)
        StageOn(holder, Stage::Stop, {.object = slashEffect.get(), .flag = true});
    View(holder)->SetSkillAttackEnd();
    co_await engine::WaitForSeconds{0.5f};
    StageOn(holder, Stage::BackgroundOff);
    co_await engine::WaitForSeconds{0.5f};

    View(holder)->isHitActiveUseNow() = false;
    PostAttackEnd(holder);
    for (GameObject* fx : {chargeEffect.get(), slashEffect.get()})
        if (fx)
            fx->SetActive(false);
    for (auto& hit : hitEffectPool)
        if (hit)
            hit->SetActive(false);
}

engine::Routine B_Passive_281054::HitSequenceRoutine() {
    // Lowest y first, with equal heights kept in list order. A target's place in this order sets
    // both its start and its interval.
    std::stable_sort(rageTargets.begin(), rageTargets.end(), [](BattleUnitCtr* a, BattleUnitCtr* b) {
        return View(a)->transform()->position().y < View(b)->transform()->position().y;
    });
    co_await engine::WaitForSeconds{0.2f};
    for (size_t i = 0; i < rageTargets.size(); ++i) {
        BattleUnitView target = rageTargets[i];
        GameObject* hit = HitEffect(i);
        if (target) {
            hit->transform()->SetPosition(View(target)->transform()->position());
            hit->SetActive(true);
            // Each target starts 0.2 s after the one before and runs 0.4 s shorter: the first from
            // 0.2 to 3.0 s, the second from 0.4 to 2.8 s. From the ninth target on the interval is
            // negative, which MultiHitRoutine holds at 0.
            StartCoroutine(MultiHitRoutine(target, hit, 2.8f - 0.4f * static_cast<float>(i)));
        }
        // Outside the test, so a missing target still takes up its slot in the timing.
        co_await engine::WaitForSeconds{0.2f};
    }
}

engine::Routine B_Passive_281054::MultiHitRoutine(BattleUnitCtr* target, engine::GameObject* effect,
                                                  float interval) {
    KeptUnit to(target);
    engine::Ref<GameObject> fx(effect);
    // An attack of 500 lands as five hits of 100, all with the stats of the snapshot, and an
    // interval of 2.8 s spaces them 0.56 s apart. Both units are tested before each hit because
    // either may go during the waits.
    for (int k = 0; k < kHitsPerTarget; ++k) {
        if (to && battleUnitCtr)
            to->OnDamageForSkill(battleUnitCtr, statSnapshot, attack / kHitsPerTarget, false, 0, false);
        co_await engine::WaitForSeconds{std::max(0.0f, interval) * 0.2f};
    }
    if (fx)
        StageOn(battleUnitCtr, Stage::Stop, {.object = fx.get()});
}

// The same percentage feeds both stats: at 10 %, an attack of 300 adds 30 per stack beside the
// defence the base has set.
void B_Passive_281072::OnSetValues() {
    B_Passive_281054::OnSetValues();
    attackPerStack = battleUnitCtr ? Holder()->unit().attack * SkillLevelValue(skillLevelInfo, 2) / 100 : 0;
}

void B_Passive_281072::BuffStatApply(BattleUnitData& stats) {
    B_Passive_281054::BuffStatApply(stats);
    stats.attack += attackPerStack * static_cast<float>(stackCount);
}
