/*
 * Runs the effects, throws, camera moves, sounds and some of the damage of a set of skill plays.
 * Several of them build on a table-driven base: Start takes and hides the template's children,
 * OnClipStart shows or launches them, and OnStrike answers a hit on one target. Copies made per
 * target are kept in the order of the target list, so a target's index finds its marker,
 * projectile or group, while hitIndex picks the part for the current hit. SP_271079 and SP_271080
 * drive their throws, damage and callbacks from their own coroutines instead, where the order of
 * the waits is the order of the play.
 */
#include "skills/271-281/Plays271.h"

#include <algorithm>
#include <string>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillThrow.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BattleUnitData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"

namespace family271_281 {

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace {

constexpr int kThrowSound = 922083;
constexpr float kThrowTurn = 120;  // degrees each throw of the normal attack spins
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};

// A copy of a registry template under `parent`, or an empty stand-in of that name when it is missing, so
// the play's hits and callbacks stay where they are.
engine::GameObject* CopyOrStandIn(std::string_view slot, engine::Transform* parent) {
    // A missing manager and a missing slot end the same way, in an empty object. Position and
    // scale are then reset, so an offset or size set on the template's own root does not carry
    // over to the copy.
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    SkillPrefabManagerBG::Slot model = prefabs ? prefabs->Get(slot) : nullptr;
    engine::GameObject* made =
        model ? engine::Instantiate(*model, parent) : engine::GameObject::Create(std::string(slot), parent);
    made->transform()->SetLocalPosition(Vector3::zero);
    made->transform()->SetLocalScale(Vector3::one);
    return made;
}

// The throws of the normal attack and of the volley: from before the caster to `at` in 0.5 s, in an arc
// of 200, spinning by `turn` degrees.
void Throw(engine::GameObject* thrown, engine::Vector3 at, float direction, float turn) {
    // The start lies 150 to the side given by the sign of direction and 70 up; the flight time of
    // 0.5 s must match the waits of 0.5 s in PlayHit and VolleyRoutine, which decide when the hit
    // shows.
    skillthrow::ThrowInArc(thrown, Vector3{150 * direction, 70, 0}, at, 0.5f, 200, turn);
}

}  // namespace

// ---- SP_271002 ----

void SP_271002::OnStrike(BattleUnitCtr* target) {
    // OnStrike comes once per target, so only the first target in the list moves the caster;
    // otherwise a hit on three targets would start three moves.
    if (targets.empty() || target != targets.front() || !caster)
        return;
    engine::Transform* t = su::TransformOf(caster);
    // The goal is relative to where the caster stands now: from a local x of 200 it slides to 50.
    engine::DOLocalMoveX(t, t->localPosition().x - 150, 0.15f);
    movesCaster = true;  // a cancel takes it back
}

// ---- the marked plays ----

void MarkedPlay::Start() {
    // The third child is the model that ShowMarkers copies. It is hidden before the base Start
    // runs, and a template without it simply plays without markers.
    marker_ = Child(2);
    if (marker_)
        marker_->SetActive(false);
    TableSkillPlay::Start();
}

void MarkedPlay::OnClipStart() {
    ShowMarkers();
}

void MarkedPlay::ShowMarkers() {
    engine::GameObject* model = marker_.get();
    if (!model)
        return;
    // The model is switched off before copying, so a copy is not seen until it has its layer,
    // place and starting scale.
    model->SetActive(false);
    markers_.clear();
    for (BattleUnitCtr* target : targets) {
        engine::GameObject* marker = target ? engine::Instantiate(model, transform()) : nullptr;
        // An entry is added even for a null target, which keeps markers_ in step with targets;
        // OnStrike looks a marker up by the target's index.
        markers_.emplace_back(marker);
        if (!marker)
            continue;
        ss::EffectLayerSetting(marker, target, 3);
        marker->transform()->SetPosition(su::TransformOf(target)->position());
        marker->transform()->Translate(Vector3{0, height_, 0});
        // The marker starts at 1.5 times fromScale_ and is tweened to 1.5 over grow_ seconds. With
        // fromScale_ at 2 it shrinks from 3 to 1.5, with 0 it grows from nothing.
        marker->transform()->SetLocalScale(Vector3::one * (1.5f * fromScale_));
        marker->SetActive(true);
        auto grow = engine::DOScale(marker->transform(), 1.5f, grow_);
        if (linear_)
            grow->SetEase(engine::Ease::Linear);
    }
}

void MarkedPlay::OnStrike(BattleUnitCtr* target) {
    // A target that is not in the list gives the end index, which the size check below turns away.
    // The same check covers a strike that comes before the markers were made.
    const auto at = std::find(targets.begin(), targets.end(), target);
    const size_t i = static_cast<size_t>(at - targets.begin());
    if (i < markers_.size() && markers_[i])
        markers_[i]->SetActive(false);
}

void SP_271004::OnStrike(BattleUnitCtr* target) {
    MarkedPlay::OnStrike(target);
    const size_t i = static_cast<size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin());
    // PoolSlot maps the target's index to its copy in the pool; a slot outside the pool or an
    // empty one leaves only the marker change made by the base call.
    const size_t slot = PoolSlot(i);
    engine::GameObject* group = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
    if (!group)
        return;
    // Its parts wait hidden for their hits; each hit shows its own and leaves the earlier ones shown.
    engine::Transform* parts = group->transform();
    // The first hit sets every part, so a reused group starts afresh; later hits touch only their
    // own part. With three parts, hit 0 leaves on, off, off and hit 1 turns the second on, giving
    // on, on, off.
    for (int k = 0; k < parts->childCount(); ++k)
        if (hitIndex == 0 || k == hitIndex)
            parts->GetChild(k)->gameObject()->SetActive(k == hitIndex);
}

// ---- SP_271006 ----

void SP_271006::OnClipStart() {
    // Takes the place of the marked play's own start, which would show the markers at once; here
    // the routine shows them after the callbacks.
    StartCoroutine(SelfBuffRoutine());
}

engine::Routine SP_271006::SelfBuffRoutine() {
    engine::GameObject* rise = CopyOrStandIn("PF_SPE_AttackUp", transform());
    rise->SetActive(false);
    // Both moments from the clip's start, where the routine begins.
    co_await UntilClipAt(0.3f);
    // The whole effect is put in front of the caster first and its first child then moved one
    // order behind, so the later setting for the child is the one that stands.
    ss::EffectLayerSetting(rise, caster, 3);
    if (engine::GameObject* behind = engine::kit::ChildAt(rise, 0))
        ss::EffectLayerOrder(behind, su::SortingOrder(caster) - 1);
    rise->SetActive(true);
    co_await UntilClipAt(0.8f);
    // The callbacks come before the attack is computed, with a frame between, so that a change
    // they make to the caster can count in the value. Moving ComputeAttack up would lose that.
    // Without a level row it is given 0.
    HitCallbacks();
    co_await engine::NextFrame{};
    ComputeAttack(levelRow ? static_cast<float>(levelRow->value1) : 0.0f, 0);
    ShowMarkers();
}

// ---- SP_271030 ----

void SP_271030::Start() {
    cast_ = Child(0);
    projectile_ = Child(1);
    if (cast_)
        cast_->SetActive(false);
    if (projectile_)
        projectile_->SetActive(false);
    TableSkillPlay::Start();
}

void SP_271030::OnClipStart() {
    StartCoroutine(ThrowRoutine());
}

engine::Routine SP_271030::ThrowRoutine() {
    // The throw starts 0.6 s into the routine and flies 0.5 s, so it lands at about 1.1 s. The
    // burst is not tied to the flight: OnStrike shows it, so changing these waits means checking
    // the strike's timing too.
    co_await engine::WaitForSeconds{0.55f};
    if (cast_) {
        ss::EffectLayerSetting(cast_.get(), caster, 3);
        cast_->SetActive(true);
    }
    co_await engine::WaitForSeconds{0.05f};
    thrown_.clear();
    for (BattleUnitCtr* target : targets) {
        engine::GameObject* copy =
            projectile_ && target ? engine::Instantiate(projectile_.get(), transform()) : nullptr;
        // Empty entries are kept for null targets or a missing projectile, since OnStrike finds
        // the copy by the target's index.
        thrown_.emplace_back(copy);
        if (!copy)
            continue;
        ss::EffectLayerSetting(copy, target, 3);
        // Child 0 of a copy is what flies and child 1 the burst. The burst stays hidden during the
        // flight, and OnStrike swaps the two.
        if (engine::GameObject* burst = engine::kit::ChildAt(copy, 1))
            burst->SetActive(false);
        // Straight from above the caster's front, no arc.
        skillthrow::ThrowInArc(copy, Vector3{120.0f * static_cast<float>(direction), 130, 0},
                               su::TransformOf(target)->position() + Vector3{0, 75, 0}, 0.5f, 0, 0);
    }
}

void SP_271030::OnStrike(BattleUnitCtr* target) {
    const size_t i = static_cast<size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin());
    // One jolt for the impact, however many targets it strikes.
    if (i == 0)
        ss::CameraJolt(25, 0.2f);
    engine::GameObject* copy = i < thrown_.size() ? thrown_[i].get() : nullptr;
    if (!copy)
        return;
    if (engine::GameObject* flight = engine::kit::ChildAt(copy, 0))
        flight->SetActive(false);
    if (engine::GameObject* burst = engine::kit::ChildAt(copy, 1))
        burst->SetActive(true);
}

// ---- SP_271084 ----

void SP_271084::OnAttackEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    // Each hit event of the clip starts its own routine, so the routines of two close events can
    // overlap; they share shotIndex_ to take different beams.
    if (stopped_ || !IsHit(event.name))
        return;
    StartCoroutine(LaserHitRoutine());
}

void SP_271084::InitHitEffectRoot() {
    // Read before the base call, because the base set-up may change the flag. It keeps a repeated
    // set-up from adding a second set of beams.
    const bool first = laserEffects.empty() && !isHitEffectRootReady;
    TableSkillPlay::InitHitEffectRoot();
    if (!first)
        return;
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    SkillPrefabManagerBG::Slot laser = prefabs ? prefabs->Get("PF_LazerEffect") : nullptr;
    for (int i = 0; laser && i < hitCount; ++i) {
        engine::GameObject* whole = engine::Instantiate(*laser, hitEffectRoot.get());
        engine::GameObject* beam = engine::kit::ChildAt(whole, 1);
        if (beam) {
            // The beam has to leave its parent before the whole copy is destroyed below, or it
            // would go with it. A copy without that child adds no entry, so there can be fewer
            // beams than hits.
            beam->transform()->SetParent(hitEffectRoot, false);
            beam->transform()->SetLocalScale(Vector3::one);
            beam->SetActive(false);
            ss::EffectLayerSetting(beam, caster, 3);
            ss::ReverseEffect(beam, true, true);
            laserEffects.emplace_back(beam);
        }
        engine::Destroy(whole);
    }
}

engine::Routine SP_271084::LaserHitRoutine() {
    if (su::AttackEffectObject(caster)) {
        const size_t shot = static_cast<size_t>(shotIndex_++);
        if (shot < laserEffects.size() && laserEffects[shot]) {
            engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
            // The beam starts at the caster's "Effect" bone, or 150 above the origin when there is
            // no skeleton or no such bone. Only x and y are used, which keeps the beam at depth 0.
            const Vector3 bone =
                sk && sk->HasBone("Effect") ? sk->BoneWorldPosition("Effect") : Vector3{0, 150, 0};
            laserEffects[shot]->transform()->SetLocalPosition(Vector3{bone.x, bone.y, 0});
            laserEffects[shot]->SetActive(true);
        }
        ss::PlaySFX(923160);
    }
    co_await engine::WaitForSeconds{0.1f};
    // The index was already raised before the wait, so 1 means that only the first shot has been
    // fired so far; later shots do not shake the camera again.
    if (shotIndex_ == 1 && su::AttackEffectObject(caster))
        ss::CameraShake(30, 0.8f, 0, 0.98f, 2, 0.02f);
    // Keeps the division below from a zero count. With four hits each deals a share of 0.25,
    // together the full attack.
    if (hitCount < 1)
        co_return;
    Hit(1.0f / static_cast<float>(hitCount));
    ss::PlaySFX(922068);
}

// ---- SP_281001 ----

void SP_281001::Start() {
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* flash = Child(k);
        if (flash)
            flash->SetActive(false);
        // A missing child still takes its place, so that flash k belongs to hit k.
        flashes_.emplace_back(flash);
    }
    ss::ReverseEffect(gameObject(), true, true);
    TableSkillPlay::Start();
}

void SP_281001::OnStrike(BattleUnitCtr*) {
    constexpr int kOrders[] = {2, -1, 3};  // over, behind, then over the caster again
    const size_t k = static_cast<size_t>(hitIndex);
    // The check on the list's size also bounds kOrders, as both hold three entries; a fourth hit
    // shows nothing. The target is not used, so further targets of the same hit only repeat the
    // same settings.
    if (k < flashes_.size() && flashes_[k]) {
        ss::EffectLayerSetting(flashes_[k].get(), caster, kOrders[k]);
        flashes_[k]->SetActive(true);
    }
}

// ---- SP_281002 ----

void SP_281002::OnStrike(BattleUnitCtr* target) {
    const size_t i = static_cast<size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin());
    // The pool is laid out hit by hit with one entry per struck target. With three struck, the
    // third target (index 2) of the second hit (hitIndex 1) has slot 1 * 3 + 2 = 5.
    const size_t slot = static_cast<size_t>(hitIndex) * StruckCount() + i;
    engine::GameObject* entry = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
    if (engine::GameObject* own = engine::kit::ChildAt(entry, 3))
        own->SetActive(target == caster);
}

// ---- SP_281005 ----

void SP_281005::OnStrike(BattleUnitCtr* target) {
    const size_t i = static_cast<size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin());
    const size_t slot = static_cast<size_t>(hitIndex) * StruckCount() + i;
    engine::GameObject* entry = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
    if (!entry || !target)
        return;
    ss::EffectLayerSetting(engine::kit::ChildAt(entry, 0), target, -1);
    // Handed over in its parent's space: it stays where the strike put it, on its target.
    const Vector3 at = entry->transform()->position();
    skillstage::ChildAndDestroyTime(entry, su::TransformOf(target), kEffectSeconds, true);
    entry->transform()->SetPosition(at);
}

// ---- SP_281008 ----

void SP_281008::Start() {
    // Scaled before the pool is made: the copies keep the template's scale.
    if (engine::GameObject* effect = Child(0))
        effect->transform()->SetLocalScale(Vector3::one * 1.5f);
    TableSkillPlay::Start();
}

// ---- SP_281003 ----

void SP_281003::Start() {
    cast_ = Child(0);
    if (cast_)
        cast_->SetActive(false);
    if (engine::GameObject* group = Child(1)) {
        for (int i = 0; i < kMaxTargets; ++i) {
            // The template's group serves as the first entry and is hidden in that first pass,
            // before the others are copied from it. Targets beyond kMaxTargets have no group, yet
            // OnStrike still reports their hits.
            engine::GameObject* copy = i == 0 ? group : engine::Instantiate(group, transform());
            copy->transform()->SetLocalScale(Vector3::one);
            copy->SetActive(false);
            groups.emplace_back(copy);
        }
    }
    TableSkillPlay::Start();
}

void SP_281003::OnClipStart() {
    if (cast_) {
        ss::EffectLayerSetting(cast_.get(), caster, -1);
        cast_->SetActive(true);
    }
    for (size_t i = 0; i < targets.size() && i < groups.size(); ++i) {
        engine::GameObject* group = groups[i].get();
        BattleUnitCtr* target = targets[i];
        if (!group || !target)
            continue;
        // The group's order comes first, then those of the mark, behind the target, and of the
        // field, so that the two keep their own. Only the mark shows now; the field waits for
        // FieldRoutine and the strikes for OnStrike.
        ss::EffectLayerSetting(group, target, 3);
        ss::EffectLayerSetting(engine::kit::ChildAt(group, kMark), target, -1);
        ss::EffectLayerSetting(engine::kit::ChildAt(group, kField), target, 2);
        group->transform()->SetPosition(su::TransformOf(target)->position());
        for (int k = 0; k < group->transform()->childCount(); ++k)
            ShowPart(group, k, k == kMark);
        group->SetActive(true);
    }
    StartCoroutine(FieldRoutine());
}

engine::Routine SP_281003::FieldRoutine() {
    // The camera draws back, then closes in with the fields as the first strike comes (the timed steps
    // begin 0.1 s into the clip); both counted from the clip's start.
    const SkillPlayRow* row = Row();
    const float first = kStepsLead + (row && !row->timed.empty() ? row->timed.front().wait : 0);
    const double clipAt = engine::Time::timeAsDouble();
    // Gives the time still left until a moment of the clip, so a late frame does not add up. If
    // the first wait ends at 0.47 s and the strike is due at 1.0 s, the next wait is 0.53 s. A
    // moment already past gives 0.
    auto left = [clipAt](float at) {
        return std::max(at - static_cast<float>(engine::Time::timeAsDouble() - clipAt), 0.0f);
    };
    co_await engine::WaitForSeconds{left(0.45f)};
    // The play can be stopped during a wait, so this is checked again after each one, before the
    // camera or the fields are touched.
    if (stopped_)
        co_return;
    ss::CameraZoomOut(0.5f);
    co_await engine::WaitForSeconds{left(first)};
    if (stopped_)
        co_return;
    ss::CameraZoomInLocal(Vector3{200.0f * static_cast<float>(direction), 0, 0}, 0.2f, 0.9f);
    for (size_t i = 0; i < targets.size() && i < groups.size(); ++i)
        ShowPart(groups[i].get(), kField, true);
}

void SP_281003::OnStrike(BattleUnitCtr* target) {
    const size_t i = static_cast<size_t>(std::find(targets.begin(), targets.end(), target) - targets.begin());
    if (i < groups.size() && groups[i]) {
        // Each hit has its own child, counted from kFirstStrike. A hit past the last child shows
        // nothing but still bounces the camera and reports the target.
        if (engine::GameObject* strike = engine::kit::ChildAt(groups[i].get(), kFirstStrike + hitIndex)) {
            engine::RandomSource& shown = PresentationRandom(PresentationStream::HitEffect);
            const int x = shown.Range(-60, 60);
            // The draw of -45 to 60 is lifted by 75, so the strike shows from 30 above its set
            // place upwards. The offset is added to the part's current position, so showing the
            // same part twice would move it twice.
            const int y = shown.Range(-45, 60) + 75;
            engine::Transform* t = strike->transform();
            t->SetLocalPosition(t->localPosition() +
                                Vector3{static_cast<float>(x), static_cast<float>(y), 0});
            strike->SetActive(true);
        }
    }
    // One bounce a strike, however many it strikes.
    if (i == 0)
        ss::CameraBounce(35, 0.08f, 1, 8);
    if (onTargetHit)
        onTargetHit(target);
}

// ---- SP_271079 ----

void SP_271079::LoadHitEffects() {
    if (!effectPool.empty())
        return;
    SP_NormalAttack::LoadHitEffects();
    hitSpread = 0;
    // The skill id picks the pair of children: 2 and 3 with blue for kBlueSkill, 0 and 1 with red
    // otherwise, also without a level row. A missing child becomes an empty object, so the throw
    // and the hit keep their timing.
    const bool blue = levelRow && levelRow->skill_id == kBlueSkill;
    hitColor = blue ? kBlue : kRed;
    engine::GameObject* made = CopyOrStandIn("PF_BS_Skill_271079", transform());
    engine::GameObject* thrown = engine::kit::ChildAt(made, blue ? 2 : 0);
    engine::GameObject* hit = engine::kit::ChildAt(made, blue ? 3 : 1);
    projectile = thrown ? thrown : engine::GameObject::Create("Projectile", made->transform());
    hitEffect = hit ? hit : engine::GameObject::Create("HitEffect", made->transform());
    projectile->SetActive(false);
    hitEffect->SetActive(false);
    if (hitEffectRoot)
        hitEffect->transform()->SetParent(hitEffectRoot, false);
}

engine::Routine SP_271079::PlayHit() {
    BattleUnitCtr* target = mainTarget;
    // Without a target the routine ends before hitIndex is raised, so it does not reach the last
    // hit's callbacks.
    if (!target)
        co_return;
    engine::Transform* held = su::TransformOf(target);
    // Kept from before the throw, so the projectile and the hit effect meet at the same point even
    // if the target moves in the meantime.
    const Vector3 at = held->position();
    Throw(projectile.get(), at, static_cast<float>(direction), kThrowTurn);
    // The camera closes in on the middle of the way, half the target's place on the field.
    const Vector3 half = held->localPosition() * 0.5f;
    ss::CameraZoomInPos(held->parent() ? held->parent()->TransformPoint(half) : half, 0.45f, 0.9f, true,
                        false);
    co_await engine::WaitForSeconds{0.5f};
    if (projectile)
        projectile->SetActive(false);
    if (hitEffect) {
        ss::EffectLayerSetting(hitEffect.get(), target, 8);
        hitEffect->transform()->SetPosition(at);
        hitEffect->SetActive(true);
    }
    // Without caster data no damage is dealt, but the colour, shake, sound and callbacks still
    // follow.
    if (casterData)
        su::OnDamageForSkill(target, caster, *casterData, attack, criticalBonus);
    su::HitColorEffect(target, hitColor);
    ss::CameraShake(80, 0.3f, 0, 0.7f, 2, 0.02f);
    co_await engine::WaitForSeconds{0.1f};
    if (ss::SeVolume() > 0)
        ss::PlaySFX(kThrowSound);
    ++hitIndex;
    // hitIndex was just raised, so the callbacks come with the hit that completes the count: with
    // a hitCount of 3, after the third.
    if (hitIndex == hitCount)
        LastHitCallbacks();
}

// ---- SP_271080 ----

void SP_271080::InitHitEffectRoot() {
    // SkillAction calls this at each use; a filled pool means the objects are there already and
    // are used again.
    if (!effectPool.empty())
        return;
    // The template's own children, taken before the base set-up adds the root of the pool beside them.
    engine::GameObject* thrown = hitEffectRoot ? nullptr : engine::kit::ChildAt(gameObject(), 0);
    engine::GameObject* hit = hitEffectRoot ? nullptr : engine::kit::ChildAt(gameObject(), 1);
    SkillPlayBG::InitHitEffectRoot();
    if (!thrown)
        thrown = engine::GameObject::Create("Projectile", hitEffectRoot.get());
    if (!hit)
        hit = engine::GameObject::Create("HitEffect", hitEffectRoot.get());
    thrown->transform()->SetParent(hitEffectRoot, false);
    hit->transform()->SetParent(hitEffectRoot, false);
    thrown->SetActive(false);
    projectiles.emplace_back(thrown);
    // One projectile and one hit for every target of every volley.
    while (projectiles.size() < static_cast<size_t>(kVolleys * kPerVolley)) {
        engine::GameObject* copy = engine::Instantiate(thrown, hitEffectRoot.get());
        copy->transform()->SetLocalScale(thrown->transform()->localScale());
        copy->SetActive(false);
        projectiles.emplace_back(copy);
    }
    // The pool has the same size and order as projectiles, as VolleyRoutine uses one index for
    // both.
    CreateEffectPool(hit, kVolleys * kPerVolley);
}

engine::Routine SP_271080::SkillAction() {
    InitHitEffectRoot();
    co_await SkillReadyNPC("", true);
    if (skillSoundId != 0)
        ss::PlaySkillSFX(skillSoundId, 0);
    PlayAnimation("Skill", "", IdleBattleClip);
    co_await engine::WaitForSeconds{0.9f};
    ss::CameraZoomInLocal(Vector3{200.0f * static_cast<float>(direction), 0, 0}, 0.3f, 0.9f);
    // Targets past kPerVolley get no throw. With no targets the volleys are empty, but the
    // callbacks and the end still come at their usual times.
    const int n = std::min(static_cast<int>(targets.size()), kPerVolley);
    for (int v = 0; v < kVolleys; ++v) {
        for (int i = 0; i < n; ++i)
            StartCoroutine(VolleyRoutine(i, v));
        // Volleys start 0.3 s apart while a throw flies 0.5 s, so two are in the air together and
        // each needs its own objects. The callbacks below come 0.3 s after the last volley sets
        // off, 0.2 s before it lands.
        co_await engine::WaitForSeconds{0.3f};
    }
    LastHitCallbacks();
    co_await engine::WaitForSeconds{1.0f};
    SkillEndReuse(0);
}

engine::Routine SP_271080::VolleyRoutine(int i, int v) {
    BattleUnitCtr* target = targets[static_cast<size_t>(i)];
    // Volleys follow one another in the lists: if kPerVolley were 3, target 2 of volley 1 would
    // use entry 2 + 3 * 1 = 5.
    const size_t e = static_cast<size_t>(i + kPerVolley * v);
    if (!target || e >= effectPool.size() || e >= projectiles.size())
        co_return;
    engine::GameObject* hit = effectPool[e].get();
    engine::GameObject* thrown = projectiles[e].get();
    const int dx = PresentationRandom(PresentationStream::EnemyPlay).Range(-100, 100);
    const int dy = PresentationRandom(PresentationStream::EnemyPlay).Range(-30, 30);
    Vector3 at = su::TransformOf(target)->position();
    if (hit) {
        ss::EffectLayerSetting(hit, target, 8);
        hit->transform()->SetPosition(at);
        hit->transform()->Translate(Vector3{static_cast<float>(dx), static_cast<float>(dy), 0});
        // Read back after the shift, so the projectile flies to the very point where the hidden
        // hit will show.
        at = hit->transform()->position();
    }
    const int turn = PresentationRandom(PresentationStream::EnemyPlay).Range(120, 240);
    Throw(thrown, at, static_cast<float>(direction), static_cast<float>(turn));
    co_await engine::WaitForSeconds{0.5f};
    if (thrown)
        thrown->SetActive(false);
    if (hit)
        hit->SetActive(true);
    // Each landing deals a quarter of the attack, so an attack of 400 gives 100 per throw. onHit
    // is likewise called once for each landing, not once for each volley.
    DealDamage(target, attack * 0.25f);
    ss::CameraShake(20, 0.1f, 0, 0.7f, 2, 0.02f);
    if (onHit)
        onHit();
    co_await engine::WaitForSeconds{0.1f};
    if (ss::SeVolume() > 0)
        ss::PlaySFX(kThrowSound);
}

void SP_271080::DealDamage(BattleUnitCtr* target, float amount) {
    if (casterData)
        su::OnDamageForSkill(target, caster, *casterData, amount, 0);
}

}  // namespace family271_281
