/*
 * Plays a unit's normal attack, from the choice of its look to the end of the play. LoadHitEffects
 * turns the caster's origin id and weapon into a kind, which decides the effects, color and
 * spread, and EnsurePoolFor lays out the pool. SkillAction then starts the attack clip and times
 * dash, camera and end, while OnAnimationEvent starts a PlayHit coroutine for each hit event. The
 * two sides meet in hitIndex, which SkillAction resets and PlayHit advances. A caster that targets
 * itself takes the shorter path through SelfHit.
 */
#include "battle/skills/SP_NormalAttack.h"

#include <algorithm>
#include <array>
#include <string>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace {

// The unit data's weapon codes, unqualified for the tables and switches below.
using enum WeaponType;

// Units whose normal attack looks like another weapon than their own.
struct WeaponOverride {
    WeaponType weapon;
    // Shorter lists are filled up with zeros, which WeaponKindFor skips.
    std::array<int, 6> originIds;
};
constexpr WeaponOverride kWeaponOverrides[] = {
    {SWORD, {111010, 112002, 113006}},
    {BLUNT, {112025, 112066, 113003}},
    {CRAW, {111057, 111065, 113004}},
    {RIFLE, {111020, 112026, 112044, 113015, 113088}},
    {STAFF, {111043, 111061}},
    {BOOK, {111041, 112085, 113011, 113016, 113089}},
    {RAPIER, {111040, 112030}},
    {LAZER, {111023}},
    {DAGGER, {111062}},
    {WATER, {112009, 112067}},
    {FIRE, {111051}},
    {SPIKE, {111069}},
    {REDSWORD, {112045}},
    {LIGHTNING, {113079}},
    {LIGHTSWORD, {113001}},
    {WATERSLASH, {113029, 113072}},
    {BLUNT_YELLOW, {111036, 111070}},
    {NONE, {112031, 112071, 112075, 112087, 113005, 113014}},
};

constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
// In radians, as EnsurePoolFor writes them to startRotation unconverted: -20 x pi / 180 = -0.349.
constexpr float kCrawEven = -0.34906587f;  // -20 degrees
constexpr float kCrawOdd = -2.6179938f;    // -150 degrees

}  // namespace

// An override wins over the unit's own weapon: origin id 112025 gives BLUNT whatever weaponType
// says, and an id in no list keeps weaponType. The first match is returned, so an id should stand
// in one list only.
int SP_NormalAttack::WeaponKindFor(int originId, int weaponType) {
    for (const auto& o : kWeaponOverrides)
        for (int id : o.originIds)
            if (id != 0 && id == originId)
                return static_cast<int>(o.weapon);
    return weaponType;
}

// The result multiplies the random steps drawn for a hit: a step of 6 moves a RIFLE effect by 60
// and a SWORD effect by 36. LIGHTNING's 0 cancels the steps, so its effects always appear at the
// same height, centered on the target.
int SP_NormalAttack::HitSpreadOf(int kind) {
    switch (static_cast<WeaponType>(kind)) {
        case RIFLE:
        case LAZER:
        case REDSWORD:
            return 10;
        case STAFF:
        case BOOK:
        case WATER:
            return 8;
        case LIGHTNING:
            return 0;
        default:
            return 6;
    }
}

// The first template serves hits 0, 2, 4 and so on, the second the hits between them. Only SWORD
// and DAGGER alternate between two templates; CRAW keeps one template and alternates its rotation
// instead.
SP_NormalAttack::HitLook SP_NormalAttack::HitLookOf(int kind) {
    switch (static_cast<WeaponType>(kind)) {
        case SWORD:
            return {"PF_SlashHit_1", "PF_SlashHit_2", kBlue};
        case BLUNT:
        case DUST:
            return {"PF_BluntHit", "PF_BluntHit", kBlue};
        case CRAW:
            return {"PF_CrawHit", "PF_CrawHit", kRed, kCrawEven, kCrawOdd};
        case RIFLE:
            return {"PF_GunHit", "PF_GunHit", kRed};
        case STAFF:
            return {"PF_MagicHit_1", "PF_MagicHit_1", kBlue};
        case BOOK:
        case WATER:
            return {"PF_MagicHit_2", "PF_MagicHit_2", kBlue};
        case SPEAR:
        case RAPIER:
            return {"PF_RapierHit", "PF_RapierHit", kRed};
        case DRILL:
            return {"PF_DrillHit", "PF_DrillHit", kYellow};
        case LAZER:
            return {"PF_LazerHit", "PF_LazerHit", kBlue};
        case DAGGER:
            return {"PF_BladeHit_1", "PF_BladeHit_2", kRed};
        case FIRE:
            return {"PF_MagicHit_3", "PF_MagicHit_3", kRed};
        case SPIKE:
            return {"PF_SlashHit_F", "PF_SlashHit_F", kRed};
        case REDSWORD:
            return {"PF_SlashHit_R", "PF_SlashHit_R", kRed};
        case LIGHTNING:
            return {"PF_LightningHit", "PF_LightningHit", kBlue};
        case LIGHTSWORD:
            return {"PF_LightSwordHit", "PF_LightSwordHit", kBlue};
        case WATERSLASH:
            return {"PF_SlashHit_W", "PF_SlashHit_W", kBlue};
        case BLUNT_YELLOW:
            return {"PF_BluntHit_Y", "PF_BluntHit_Y", kYellow};
        default:
            return {"PF_SlashHit_1", "PF_SlashHit_1", kBlue};
    }
}

// The groups differ from those in HitLookOf: WATER shares BOOK's look but takes the default sound,
// while FIRE has a look of its own and sounds like STAFF and BOOK.
int SP_NormalAttack::HitSoundOf(int kind) {
    switch (static_cast<WeaponType>(kind)) {
        case BLUNT:
        case DUST:
        case BLUNT_YELLOW:
            return 922053;  // ATTACKED_BLUNT
        case RIFLE:
            return 922049;  // ATTACK_GUN
        case STAFF:
        case BOOK:
        case FIRE:
            return 922055;  // ATTACKED_STAFF_AND_BOOK
        case LAZER:
        case LIGHTNING:
            return 922068;
        case SWORD:
        case CRAW:
        case RAPIER:
        case DAGGER:
        case SPIKE:
        case REDSWORD:
        case LIGHTSWORD:
        case WATERSLASH:
            return 922052;  // ATTACKED_SWORD_AND_CLAW
        default:
            return 922054;  // ATTACKED_GUN: spear, drill, water, none
    }
}

void SP_NormalAttack::InitHitEffectRoot() {
    if (!effectPool.empty())
        return;
    SkillPlayBG::InitHitEffectRoot();
    LoadHitEffects();
}

void SP_NormalAttack::LoadHitEffects() {
    // SkillAction calls this on every use, so a filled pool must pass through untouched. It also
    // means that the kind, hitCount and color are fixed when the pool is first filled.
    if (!effectPool.empty())
        return;
    poolTargetCount_ = 0;
    ownPool_ = false;
    attackType = WeaponKindFor(su::OriginId(caster), su::WeaponType(caster));
    // At least 1, since PlayHit divides the attack by this value and the pool is sized from it.
    hitCount = std::max(1, su::AttackCount(caster));
    hitSpread = HitSpreadOf(attackType);
    const HitLook look = HitLookOf(attackType);
    hitColor = look.color;
    if (SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins())
        hitEffectTemplate = registry->Get(look.evenTemplate);
    EnsurePoolFor(1);
    if (direction != 1 && hitEffectRoot)
        ss::ReverseEffect(hitEffectRoot->gameObject(), true, true);
}

// Copy k x n + i of the pool serves hit k of target i (n targets). A use with more targets than the
// pool was laid out for lays it out again, while it is parked, so no hit reads past its end.
void SP_NormalAttack::EnsurePoolFor(int targetCount) {
    const int n = std::max(1, targetCount);
    // With ownPool_ set, the pool is only fitted to the new size and not rebuilt from the weapon's
    // look.
    if (ownPool_) {
        FitEffectPool(hitCount, n);
        return;
    }
    // A pool laid out for more targets is large enough for fewer: 2 hits laid out for 3 targets
    // give 6 entries, and 2 targets use only 4.
    if (!effectPool.empty() && n <= poolTargetCount_)
        return;
    // The objects are destroyed before the list is cleared, because the list is what leads to
    // them.
    for (auto& fx : effectPool)
        if (fx)
            engine::Destroy(fx.get());
    effectPool.clear();
    poolTargetCount_ = n;
    const HitLook look = HitLookOf(attackType);
    // Unshown, the hits only need their places: the copies of the effect would show nothing.
    SkillPrefabManagerBG* registry = BattleShown() ? SkillPrefabManagerBG::Ins() : nullptr;
    engine::Transform* root = hitEffectRoot ? hitEffectRoot.get() : transform();
    for (int i = 0; i < hitCount * n; ++i) {
        // i / n is the hit number. With 2 hits and 3 targets, copies 0 to 2 belong to hit 0 and
        // take the even template, and copies 3 to 5 belong to hit 1 and take the odd one.
        const bool even = (i / n) % 2 == 0;
        const std::string_view slot = even ? look.evenTemplate : look.oddTemplate;
        engine::GameObject* copy = registry ? registry->CopyOf(slot, root) : nullptr;
        // A missing template still gets a place holder, so the hit's damage and callbacks stay put.
        if (!copy)
            copy = engine::GameObject::Create(std::string(slot), root);
        copy->transform()->SetLocalScale(Vector3::one);
        copy->SetActive(false);
        if (look.evenRotation != 0 || look.oddRotation != 0) {
            // The rotation goes to the particle system on the first child; a place holder has no
            // child and is left alone.
            if (copy->transform()->childCount() > 0)
                if (auto* ps = copy->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>())
                    ps->main.startRotation = even ? look.evenRotation : look.oddRotation;
        }
        effectPool.emplace_back(copy);
    }
}

engine::Routine SP_NormalAttack::SkillAction() {
    LoadHitEffects();
    EnsurePoolFor(static_cast<int>(targets.size()));
    const bool melee = !su::IsRange(caster);
    engine::Transform* t = su::TransformOf(caster);
    if (melee)
        ss::CameraZoomInPos(t->position() * 0.3f, 0.2f, 0.9f, true, true);

    // SelfHit deals its damage and ends the play itself, so the clip, the dash and the
    // SkillEndReuse(1) below must not follow it.
    if (mainTarget == caster) {
        co_await engine::WaitForSeconds{0.3f};
        co_await SelfHit();
        co_return;
    }

    su::BuffActiveNormalAttackBegin(caster);
    su::ResetAttackEffectIndex(caster);
    // Read before the clip starts, so no hit of this attack has lowered it yet.
    targetHpBefore = mainTarget ? su::CurrentHp(mainTarget) : 0;
    // Stops 250 short of the target on the caster's side: with direction 1 and a target at x = 300
    // the dash ends at x = 50, with direction -1 and a target at x = -300 it ends at x = -50.
    const Vector3 dash = (mainTarget ? su::TransformOf(mainTarget)->localPosition() : t->localPosition()) +
                         Vector3{-250.0f * static_cast<float>(direction), 0, 0};

    std::string clip(AttackClip);
    // The numbered clips are the fallback for figures without the plain attack clip. Origin id
    // 181211 picks one at random; for the others the link state decides.
    if (!su::HasClip(caster, clip)) {
        if (su::OriginId(caster) == 181211)
            clip = "Attack_" + std::to_string(su::Presentation(caster, PresentationStream::Clip).Range(1, 4));
        else
            clip = su::Link(caster) == 1 ? "Attack_2" : "Attack_1";
    }
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    float clipEnd = 0;
    // A figure whose attack clip carries no hit event, or that lacks the clip, still counts one attack:
    // it lands once the wait for the clip is over (its length, or kEventlessHitAt without a clip).
    const bool eventless = CountHitEvents(clip) == 0;
    if (sk) {
        trackEntry = sk->SetAnimation(0, clip, false);
        clipEnd = sk->AnimationDuration(clip);
        if (trackEntry) {
            engine::Ref<SP_NormalAttack> self(this);
            trackEntry->Event.Add([self](engine::TrackEntry& e, const engine::SkeletonEvent& ev) {
                if (self)
                    self->OnAnimationEvent(e, ev);
            });
        }
    }
    // The play is reused, and PlayHit takes its hit number from this counter.
    hitIndex = 0;
    if (eventless && clipEnd <= 0)
        clipEnd = kEventlessHitAt;

    if (melee) {
        co_await engine::WaitForSeconds{0.1f};
        // Keeps the caster at a fixed order as the dash begins; with a main target it is replaced
        // just below by 5 above that target's order.
        su::SetSortingOrder(caster, 60);
        engine::DOLocalMove(t, dash, 0.35f)->SetEase(engine::Ease::OutSine);
        if (mainTarget) {
            // The camera looks midway between the dash's end and the target: x = 50 and x = 300
            // give 175. Both are local positions, so the parent converts the result to world space
            // for the camera.
            Vector3 half = (dash + su::TransformOf(mainTarget)->localPosition()) * 0.5f;
            Vector3 world = t->parent() ? t->parent()->TransformPoint(half) : half;
            ss::CameraZoomInPos(world, 0.4f, 0.85f, true, false);
            su::SetSortingOrder(caster, su::SortingOrder(mainTarget) + 5);
        }
    }
    if (sk) {
        // The first idle clip the caster has is queued behind the attack; without either one, the
        // link state picks a numbered clip.
        const std::string idle = su::HasClip(caster, IdleBattleClip) ? std::string(IdleBattleClip)
                                 : su::HasClip(caster, IdleClip)     ? std::string(IdleClip)
                                 : su::Link(caster) == 1             ? "Idle_2"
                                                                     : "Idle_1";
        sk->AddAnimation(0, idle, true, 0);
    }
    if (!melee) {
        // The wait is split around the first attack so that the camera moves at that moment, 0.2 s
        // earlier for a ranged attack without a projectile.
        float w = su::FirstAttackTime(caster);
        if (!su::IsProjectile(caster))
            w -= 0.2f;
        co_await engine::WaitForSeconds{w};
        ss::CameraZoomInLocal(Vector3{50.0f * static_cast<float>(direction), 0, 0}, 0.25f, 1.05f);
        float r = clipEnd - w;
        // A short remainder is stretched. With clipEnd = 1.4 and w = 0.6 the rest is 0.8, so it
        // becomes 1.1 and the play waits 1.7 s in all; with clipEnd = 2.0 the rest of 1.4 stays as
        // it is.
        if (r < 1.0f)
            r += 0.3f;
        co_await engine::WaitForSeconds{r};
    } else {
        co_await engine::WaitForSeconds{clipEnd};
    }
    // Awaited rather than started on its own, so the hit has finished before SkillEndReuse runs.
    // The hitIndex test keeps it from adding to a hit that has already landed.
    if (eventless && hitIndex == 0)
        co_await PlayHit();
    SkillEndReuse(1);
    co_await engine::WaitForSeconds{0.3f};
    if (onPlayEnd)
        onPlayEnd();
}

// The position is set first and then shifted, so a reused effect does not add to its last offset.
// With a spread of 6, x = -3 and y = 4 shift it by -18 and 124.
void SP_NormalAttack::PlaceHit(engine::GameObject* fx, BattleUnitCtr* target, int x, int y) {
    ss::EffectLayerSetting(fx, target, 8);
    fx->transform()->SetPosition(su::TransformOf(target)->position());
    fx->transform()->Translate(
        Vector3{static_cast<float>(x * hitSpread), static_cast<float>(y * hitSpread + 100), 0});
}

// Lands a single hit with the whole attack, not divided by hitCount, and uses only pool entry 0. A
// harmless play runs the last-hit callbacks, any other just marks the caster's attack as ended.
engine::Routine SP_NormalAttack::SelfHit() {
    if (!effectPool.empty() && effectPool[0]) {
        const int x = su::Presentation(caster, PresentationStream::HitEffect).Range(-6, 6);
        const int y = su::Presentation(caster, PresentationStream::HitEffect).Range(-7, 7);
        engine::GameObject* fx = effectPool[0];
        fx->transform()->SetLocalPosition(
            Vector3{static_cast<float>(x * hitSpread), static_cast<float>(y * hitSpread + 90), 0});
        fx->SetActive(true);
    }
    if (mainTarget && !harmless)
        DealDamage(mainTarget, attack);
    if (mainTarget)
        su::HitColorEffect(mainTarget, hitColor);
    if (harmless)
        LastHitCallbacks();
    else
        su::SetSkillAttackEnd(caster);
    co_await engine::WaitForSeconds{0.5f};
    SkillEndReuse(0);
}

void SP_NormalAttack::HitShake() {
    if (hitCount > 1)
        ss::CameraShake(50, 0.2f, 0, 0.7f, 1, 0.02f);
    else
        ss::CameraShake(80, 0.3f, 0, 0.7f, 2, 0.02f);
}

void SP_NormalAttack::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    const std::string& name = event.name;
    const bool smoke = name.starts_with("Smoke");
    const bool ready = name.starts_with("Ready");
    // Every event that does not begin with "Smoke" or "Ready" is a hit. PlayHit runs as a
    // coroutine because it may wait before the hit lands, and hits that follow closely can
    // overlap.
    if (!smoke && !ready)
        StartCoroutine(PlayHit());
    if (smoke)
        ss::PostUnitEvent(ss::UNIT_SMOKE_EFFECT, caster, name);
    ss::PostUnitEvent(ss::UNIT_ATTACK_EFFECT, caster, name);
}

void SP_NormalAttack::DealDamage(BattleUnitCtr* target, float amount) {
    if (casterData && !harmless)
        su::OnDamageForSkill(target, caster, *casterData, amount, criticalBonus);
}

float SP_NormalAttack::DealtValue() const {
    // Without a main target the value is 0, and a negative one is raised to 0.
    return mainTarget ? std::max(0.0f, su::SkillDamageValue(mainTarget)) : 0.0f;
}

engine::Routine SP_NormalAttack::PlayHit() {
    // Both delays can apply: a LAZER projectile from a ranged unit lands 0.4 s after its event.
    if (!HitsAtOnce()) {
        if (attackType == static_cast<int>(LAZER))
            co_await engine::WaitForSeconds{0.1f};
        if (su::IsRange(caster) && su::IsProjectile(caster))
            co_await engine::WaitForSeconds{0.3f};
    }

    // Read after the delays, with no further wait before the increment below, so overlapping
    // PlayHit coroutines each get their own hit number.
    const int k = hitIndex;
    const int n = static_cast<int>(targets.size());
    engine::Transform* field = su::TransformOf(caster)->parent();
    for (int i = 0; i < n; ++i) {
        BattleUnitCtr* target = targets[static_cast<size_t>(i)];
        const int x = su::Presentation(caster, PresentationStream::HitEffect).Range(-6, 6);
        const int y = su::Presentation(caster, PresentationStream::HitEffect).Range(-7, 7);
        const size_t slot = static_cast<size_t>(k * n + i);
        if (slot < effectPool.size() && effectPool[slot]) {
            engine::GameObject* fx = effectPool[slot];
            // Must come before PlaceHit: with false the effect keeps its local values under the
            // new parent, so its world position changes until PlaceHit sets it.
            fx->transform()->SetParent(field, false);
            PlaceHit(fx, target, x, y);
            fx->SetActive(true);
        }
        // A bash strikes mainTarget with the undivided attack; an ordinary hit gives each target
        // its share, so 900 over 3 hits deals 300 a time.
        if (isBash) {
            if (mainTarget && casterData && !harmless)
                su::OnBashDamageForSkill(mainTarget, caster, *casterData, attack);
        } else {
            DealDamage(target, attack / static_cast<float>(hitCount));
        }
        su::HitColorEffect(target, hitColor);
    }
    HitShake();
    // Called once per hit, not per target, and before hitIndex moves on, so it still sees the
    // number of this hit.
    if (onHit)
        onHit();
    ++hitIndex;

    if (hitIndex >= hitCount) {
        LastHitCallbacks();
        if (onDamageDealt) {
            // The dealt value is read one frame after the last-hit callbacks, not in the same
            // step.
            co_await engine::NextFrame{};
            onDamageDealt(DealtValue());
        }
    }
    co_await engine::WaitForSeconds{0.1f};
    // The sound follows the hit by at least 0.1 s and is not requested at all while the effect
    // volume is 0.
    if (ss::SeVolume() > 0)
        ss::PlaySFX(HitSound());
}
