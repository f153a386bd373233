/*
 * Stages one use of a battle skill: it keeps the caster, targets and callbacks, works out the
 * attack power and supplies the steps a play strings together. An Init form comes first; a play
 * used again then gets TargetSetting and InvokeAction, which starts the SkillAction coroutine.
 * Ready phases, moves, animations and effect pools all work on the stored caster, main target and
 * direction. HitCallbacks hands the impacts back to the skill logic. SkillEnd, SkillEndReuse or
 * OnSkillCancle then undoes what the play did to the stage, using the origin place and sorting
 * order stored earlier.
 */
#include "battle/skills/SkillPlayBG.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStagingWatch.h"
#include "battle/skills/SkillUnitAccess.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenShortcuts.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace {
// The idle clip a caster falls back to: "Idle_Battle", "Idle", then the link variant of "Idle_1".
std::string IdleClipOf(BattleUnitCtr* u) {
    if (su::HasClip(u, SkillPlayBG::IdleBattleClip))
        return std::string(SkillPlayBG::IdleBattleClip);
    if (su::HasClip(u, SkillPlayBG::IdleClip))
        return std::string(SkillPlayBG::IdleClip);
    // Link value 1 gives "Idle_2" and any other value "Idle_1"; this last choice is returned
    // without a clip test.
    return su::Link(u) == 1 ? "Idle_2" : "Idle_1";
}
// The end of a ready phase, for the staging watch: the moment many plays count their steps from.
void TellReady(BattleUnitCtr* caster, double& endedAt) {
    // The time is stored whether or not the staging watch is on, since it serves the play itself
    // and not just the log.
    endedAt = engine::Time::timeAsDouble();
    if (skillstaging::Watching())
        skillstaging::Tell("ready", skillstaging::UnitName(caster) + " done");
}
}  // namespace

// ---- set-up ----

void SkillPlayBG::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row,
                       bool mainSkill, Action end, int soundId) {
    // Caster and level row must be set before ComputeAttack, FindPelvisBone and the direction
    // below, which read them.
    caster = c;
    targets = std::move(t);
    mainTarget = targets.empty() ? nullptr : targets.front();
    skillInfo = logic;
    levelRow = row;
    isMainSkill = mainSkill;
    onSkillEnd = std::move(end);
    skillSoundId = soundId;
    // ReturnToOrigin and OnSkillCancle bring the caster back to this place and order, so they are
    // taken before the play moves anything.
    originPosition = su::TransformOf(caster)->localPosition();
    originSortingOrder = su::SortingOrder(caster);
    // Clears the ratio and extra power of an earlier use, which SkillReadyNPC would otherwise
    // compute with again.
    usePercent_ = useBonus_ = 0;
    ComputeAttack(0, 0);
    FindPelvisBone();
    ss::EffectTimeScale(gameObject(), false);
    // 1 for a player's unit, -1 for any other kind. Destinations multiply their x offsets by it,
    // so one table serves both sides.
    direction = su::KindOf(caster) == su::Kind::PLAYER ? 1 : -1;
    isInit = true;
    SetSkillEnd(false);
    skillstaging::UseBegins(this);
}

// The common Init never touches onSkillEnd2, so storing it ahead of the call is enough.
void SkillPlayBG::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row,
                       bool mainSkill, Action end, Action end2, int soundId) {
    onSkillEnd2 = std::move(end2);
    Init(c, std::move(t), logic, row, mainSkill, std::move(end), soundId);
}

// Passes an empty plain callback on, which also clears an onSkillEnd left from before: this form
// reports per target only.
void SkillPlayBG::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row,
                       bool mainSkill, UnitAction hit, int soundId) {
    onTargetHit = std::move(hit);
    Init(c, std::move(t), logic, row, mainSkill, Action{}, soundId);
}

// Both callbacks run for each target, the second right after the first (see HitCallbacks).
void SkillPlayBG::Init(BattleUnitCtr* c, UnitList t, SkillInfoBG* logic, const r_skill_level* row,
                       bool mainSkill, UnitAction hit, UnitAction hit2, int soundId) {
    onTargetHit = std::move(hit);
    onTargetHit2 = std::move(hit2);
    Init(c, std::move(t), logic, row, mainSkill, Action{}, soundId);
}

// The short form for a play that gets its targets later. It computes no attack and leaves the
// targets, callbacks and end flag alone; TargetSetting and InvokeAction fill those in for each
// use.
void SkillPlayBG::Init(BattleUnitCtr* c, SkillInfoBG* logic, const r_skill_level* row, int soundId) {
    caster = c;
    skillInfo = logic;
    levelRow = row;
    skillSoundId = soundId;
    FindPelvisBone();
    ss::EffectTimeScale(gameObject(), false);
    direction = su::KindOf(caster) == su::Kind::PLAYER ? 1 : -1;
    InitHitEffectRoot();
}

// An empty name means no usable bone, and SkillReadyNPC then applies no offset. The plain "bone"
// is accepted only for units that are not a player's.
void SkillPlayBG::FindPelvisBone() {
    pelvisBone.clear();
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (!sk)
        return;
    if (sk->HasBone("Pelvis"))
        pelvisBone = "Pelvis";
    else if (su::KindOf(caster) != su::Kind::PLAYER && sk->HasBone("bone"))
        pelvisBone = "bone";
}

// No Init form here writes these four fields, so a setting made before Init is still there after
// it.
void SkillPlayBG::InitBuffEffectSetting(std::shared_ptr<const engine::Template> effect, float delay,
                                        std::string clipName, float end) {
    buffEffectTemplate = std::move(effect);
    effectDelay = delay;
    skillClipName = std::move(clipName);
    endDelay = end;
}

// Replaces all four callbacks at once: one passed empty clears that of the previous use. The
// per-target callbacks and onSkillEnd2 stay as they were.
void SkillPlayBG::TargetSetting(UnitList t, Action end, Action start, Action hit, Action playEnd) {
    targets = std::move(t);
    mainTarget = targets.empty() ? nullptr : targets.front();
    onSkillEnd = std::move(end);
    onSkillStart = std::move(start);
    onHit = std::move(hit);
    onPlayEnd = std::move(playEnd);
}

// Changes only the targets and the damage callback; every other callback keeps its value from
// before.
void SkillPlayBG::TargetSetting(UnitList t, FloatAction dealt) {
    targets = std::move(t);
    mainTarget = targets.empty() ? nullptr : targets.front();
    onDamageDealt = std::move(dealt);
}

void SkillPlayBG::TargetSetting(UnitList t, UnitAction hit) {
    targets = std::move(t);
    mainTarget = targets.empty() ? nullptr : targets.front();
    onTargetHit = std::move(hit);
}

// ---- the power formula ----

void SkillPlayBG::ComputeAttack(float percent, float bonus) {
    // The buffed data is read again at each call, so the result follows the caster's buffs of that
    // moment.
    casterData = su::BuffedData(caster);
    // A percent of 0 means "use the level row's value1". With attack 2000, percent 0, value1 150
    // and bonus 300 the result is 2000 x 150 x 0.01 + 300 = 3300. The bonus is added after the
    // ratio and is not scaled by it.
    const float p = percent != 0 ? percent : (levelRow ? static_cast<float>(levelRow->value1) : 0.0f);
    attack = (casterData ? su::AttackOf(*casterData) : 0.0f) * p * 0.01f + bonus;
}

// Starts one use on the targets already set, so TargetSetting has to come before it.
void SkillPlayBG::InvokeAction(float percent, float bonus, float critical, bool bash) {
    // Nobody to strike: the use ends here, so its logic never waits on an end that cannot come.
    if (targets.empty()) {
        SetSkillEnd(true);
        return;
    }
    // Lowered before anything else happens, so that whoever waits on the end flag doesn't take the
    // previous use's end for this one's.
    SetSkillEnd(false);
    skillstaging::UseBegins(this);
    // Runs before ComputeAttack, so a change it makes to the caster's buffed stats counts in this
    // use's power.
    if (onSkillStart)
        onSkillStart();
    // Kept so that SkillReadyNPC can compute the attack again later with the same ratio and extra
    // power.
    usePercent_ = percent;
    useBonus_ = bonus;
    ComputeAttack(percent, bonus);
    criticalBonus = critical;
    isBash = bash;
    StartCoroutine(SkillAction());
}

// The plain action only lets a frame pass: it runs no callbacks and raises no end flag, which is
// left to the action of a concrete play.
engine::Routine SkillPlayBG::SkillAction() {
    co_await engine::NextFrame{};
}

// Does nothing here, so a play without such settings can be given the call all the same.
void SkillPlayBG::InitSkillSetting(HitKind, std::string, bool, MovePosition) {}

// ---- ready phases ----

engine::Routine SkillPlayBG::SkillReady(std::string) {
    // The full ready phase takes 0.6 s, two waits of 0.3 s with the ready effect between them; the
    // shortened one stops after the first.
    ss::SkillCutInSetTime(this);
    ss::AddPlayingSkill(this);
    // Read once before the wait, so pressing the button during those 0.3 s doesn't change this
    // use.
    const bool skipMainReady = ss::SkillCutBtnState() == 0;
    readyEffectOffset = Vector3{0, 75, 0};
    // Zooms only from rest, so a camera movement already under way is left alone. A play at (1000,
    // 200, 0) gives the zoom point (300, 60, 0).
    if (ss::CameraAtRest()) {
        Vector3 p = transform()->position() * 0.3f;  // 70 % of the way to the world origin
        ss::CameraZoomInPos(p, 0.2f, 0.9f, true, false);
    }
    co_await engine::WaitForSeconds{0.3f};
    // Only the caster's third skill is shortened. The end of the phase is still told, because
    // steps are timed from readyEndedAt.
    if (skipMainReady && levelRow && su::ThirdSkillId(caster) == levelRow->skill_id) {
        TellReady(caster, readyEndedAt);
        co_return;
    }
    // The effect is stored on the caster and not on the play, so later plays of the same unit find
    // it and make no second one.
    engine::GameObject* ready = su::ReadyEffect(caster);
    // Unshown, there is no ready effect to show.
    if (!ready && BattleShown()) {
        ready = ss::MakeReadyEffect(caster, readyEffectOffset);
        su::SetReadyEffect(caster, ready);
    }
    if (ready) {
        ss::EffectLayerSetting(ready, caster, 5);
        ready->SetActive(true);
    }
    co_await engine::WaitForSeconds{0.3f};
    TellReady(caster, readyEndedAt);
}

engine::Routine SkillPlayBG::SkillReadyNPC(std::string, bool withoutOffset) {
    ss::AddPlayingSkill(this);
    // Taken afresh at every use: a persistent play had its Init long ago, and the caster may stand
    // elsewhere or have another order by now.
    originPosition = su::TransformOf(caster)->localPosition();
    originSortingOrder = su::SortingOrder(caster);
    Vector3 offset{};
    if (!pelvisBone.empty() && !withoutOffset)
        if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
            offset = Vector3{sk->BoneLocalPosition(pelvisBone).x, 0, 0};
    co_await engine::WaitForSeconds{0.3f};
    // One ready effect per play: a persistent play shows the same one again at each use.
    engine::GameObject* fx =
        npcReadyEffect && !npcReadyEffect->destroyPending() ? npcReadyEffect.get() : nullptr;
    if (fx) {
        // Switched off first so that SetActive(true) below is a real change from off to on, also
        // when the effect was left on by the last use.
        fx->SetActive(false);
        fx->transform()->SetLocalPosition(offset);
    } else {
        fx = ss::MakeNpcReadyEffect(transform(), offset);
        npcReadyEffect = fx;
    }
    if (fx) {
        ss::EffectLayerSetting(fx, caster, 60);
        // The first child gets an order of its own, 59 above the caster's: a caster at 40 puts it
        // at 99.
        if (fx->transform()->childCount() > 0)
            ss::EffectLayerOrder(fx->transform()->GetChild(0)->gameObject(), su::SortingOrder(caster) + 59);
        fx->SetActive(true);
    }
    co_await engine::WaitForSeconds{0.3f};
    // Buffs gained during the ready phase count; the use's own ratio and extra power stay.
    ComputeAttack(usePercent_, useBonus_);
    TellReady(caster, readyEndedAt);
}

// ---- moves ----

Vector3 SkillPlayBG::LocalDestination(MovePosition move) {
    // Gives the place in the caster's local space. For Target_Front a player's unit facing a
    // target at x 300 goes to 50, and an enemy facing one at x -300 goes to -50: both stop 250
    // short on their own side.
    const float d = static_cast<float>(direction);
    Vector3 self = su::TransformOf(caster)->localPosition();
    // Without a main target the caster's own place stands in, so the target-based moves are still
    // defined.
    Vector3 target = mainTarget ? su::TransformOf(mainTarget)->localPosition() : self;
    switch (move) {
        case MovePosition::Center_Back:
            return {-390 * d, 0, 0};
        case MovePosition::Center_Front:
            return {60 * d, 0, 0};
        case MovePosition::Center:
            return {-150 * d, 0, 0};
        case MovePosition::Target_Front:
            return target + Vector3{-250 * d, 0, 0};
        case MovePosition::Target_Front2:
            return target + Vector3{-400 * d, 0, 0};
        case MovePosition::Target_Front3:
            return target + Vector3{-550 * d, 0, 0};
        case MovePosition::Target_Front4:
            return target + Vector3{-650 * d, 0, 0};
        case MovePosition::Tartget_Line:
            return {self.x, target.y, 0};
        case MovePosition::Tartget_LineUp:
            return {self.x, target.y + 75, 0};
        case MovePosition::None:
            return self;
    }
    return self;
}

// The world position for a move. It follows LocalDestination except in two cases: Tartget_Line
// lies 150 further forward (a player's unit at x -400 gives -250), and Tartget_LineUp gives the
// caster's own place.
Vector3 SkillPlayBG::GetMovePosition(MovePosition move) {
    Vector3 local = LocalDestination(move);
    Vector3 self = su::TransformOf(caster)->localPosition();
    if (move == MovePosition::Tartget_Line)
        local = {self.x + 150 * static_cast<float>(direction), local.y, 0};
    if (move == MovePosition::Tartget_LineUp)
        local = self;
    engine::Transform* space = ss::SceneTransform();
    return space ? space->TransformPoint(local) : local;
}

// Picks the forward or the backward clip by comparing distances from the centre line. For
// Center_Back, which lies 390 out, a caster at 500 moves inward and gets GoClip, while one at 200
// moves outward and gets BackClip.
std::string SkillPlayBG::DefaultMoveClip(MovePosition move, Vector3 destination) {
    const float x = std::fabs(su::TransformOf(caster)->localPosition().x);
    switch (move) {
        case MovePosition::Center_Back:
            return x > 390 ? std::string(GoClip) : std::string(BackClip);
        case MovePosition::Target_Front3:
        case MovePosition::Target_Front4:
            return x > std::fabs(destination.x) ? std::string(GoClip) : std::string(BackClip);
        case MovePosition::None:
            return {};
        default:
            // Tests the enum's numeric value, so reordering or extending MovePosition changes
            // which moves land here; MoveSortingOrder has a similar test.
            if (static_cast<int>(move) >= 0 && static_cast<int>(move) <= 8)
                return std::string(GoClip);
            return su::HasClip(caster, IdleBattleClip) ? std::string(IdleBattleClip) : std::string(IdleClip);
    }
}

int SkillPlayBG::MoveSortingOrder(MovePosition move) {
    switch (move) {
        case MovePosition::Center_Back:
        case MovePosition::Center_Front:
            return 80;
        case MovePosition::Center:
            return 35;
        case MovePosition::None:
            return su::SortingOrder(caster);
        default:
            // Moves numbered 3 to 8 go by the target's order plus 3, so a target at 50 gives 53.
            // With no main target the caster's own order is the base.
            if (static_cast<int>(move) >= 3 && static_cast<int>(move) <= 8)
                return (mainTarget ? su::SortingOrder(mainTarget) : su::SortingOrder(caster)) + 3;
            return su::SortingOrder(caster);
    }
}

engine::Routine SkillPlayBG::MoveToPosition(MovePosition move, std::string clipName) {
    if (move == MovePosition::None)
        co_return;
    engine::Transform* t = su::TransformOf(caster);
    // Fixed before the waits: a target that moves afterwards is not followed.
    const Vector3 destination = LocalDestination(move);
    su::SetSortingOrder(caster, MoveSortingOrder(move));
    su::SetHpBarDepth(caster);
    // The caster is already level with its target and this move keeps its x, so there is nowhere
    // to go; a short pause of 0.2 s replaces the run.
    if (move == MovePosition::Tartget_Line && mainTarget &&
        t->localPosition().y == su::TransformOf(mainTarget)->localPosition().y) {
        co_await engine::WaitForSeconds{0.2f};
        co_return;
    }
    std::string clip = clipName.empty() ? DefaultMoveClip(move, destination) : clipName;
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster)) {
        if (su::HasClip(caster, clip))
            sk->SetAnimation(0, clip, false);
        else
            sk->SetAnimation(0, RunClip, true);
    }
    // The clip gets a 0.1 s lead before the 0.5 s slide, so a normal move takes about 0.6 s.
    co_await engine::WaitForSeconds{0.1f};
    auto tween = engine::DOLocalMove(t, destination, 0.5f);
    tween->SetEase(engine::Ease::OutSine);
    // The condition holds a bare pointer to the tween; the local `tween` stays in the coroutine's
    // frame and keeps it alive until the wait is over.
    engine::WaitUntilRung moved(tween->doneBell(), [m = tween.get()] { return m->IsDone(); });
    co_await moved;
}

// ---- animations ----

void SkillPlayBG::PlayAnimation(std::string_view clip, std::string_view followUp, std::string_view loopClip) {
    // Queues everything on track 0: the clip once, the follow-up once if the unit has it, then a
    // loop. A missing loop clip is replaced by IdleClip, so the unit doesn't stay frozen on the
    // last frame.
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (!sk)
        return;
    trackEntry = sk->SetAnimation(0, clip, false);
    if (!followUp.empty() && su::HasClip(caster, followUp))
        sk->AddAnimation(0, followUp, false, 0);
    sk->AddAnimation(0, su::HasClip(caster, loopClip) ? loopClip : IdleClip, true, 0);
}

void SkillPlayBG::PlayAnimationThenLoop(std::string_view clip, std::string_view loopClip) {
    PlayAnimation(clip, {}, loopClip);
}

void SkillPlayBG::PlaySkillSFX() {
    if (levelRow)
        ss::GetSkillSFXIDandPlay(levelRow->skill_id);
}

void SkillPlayBG::AttackFlash(engine::GameObject* particle, float dx) {
    // A null particle stands for the caster's own weapon effect. Only that one adds the unit's
    // AttackEffectPos; a particle handed in is shifted by dx alone.
    const bool weapon = particle == nullptr;
    if (weapon) {
        if (!su::AttackEffectObject(caster))
            return;
        particle = su::AttackParticle0(caster);
    }
    if (!particle)
        return;
    Vector3 pos{};
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster)) {
        const Vector3 moved = (weapon ? su::AttackEffectPos(caster) : Vector3{}) + Vector3{dx, 0, 0};
        if (sk->HasBone("Effect")) {
            const Vector3 b = sk->BoneWorldPosition("Effect");
            // The bone's x is mirrored: a bone at (-120, 80) with a shift of 30 puts the flash at
            // (150, 80). The Pelvis fallback does the same but 45 higher. With neither bone the
            // place stays zero.
            pos = Vector3{-b.x, b.y, 0} + moved;
        } else if (sk->HasBone("Pelvis")) {
            const Vector3 b = sk->BoneWorldPosition("Pelvis");
            pos = Vector3{-b.x, b.y + 45, 0} + moved;
        }
    }
    particle->transform()->SetLocalPosition(pos);
    particle->transform()->SetLocalScale(Vector3::one);
    ss::PlayParticles(particle);
    if (skillstaging::Watching())
        skillstaging::Tell("flash", skillstaging::ObjectName(particle) + " at " + skillstaging::Place(pos));
}

void SkillPlayBG::SpecialBackgroundOn(int color, int kind) {
    SpecialBackgroundOn(color, kind, direction);
}

void SkillPlayBG::SpecialBackgroundOn(int color, int kind, int side) {
    ss::SkillSpecialBgEffectOn(color, kind, side);
    // Remembers that this play put the background up, so SpecialBackgroundOff leaves alone one it
    // didn't start.
    specialBackground_ = true;
}

void SkillPlayBG::SpecialBackgroundOff(float delay) {
    if (!specialBackground_)
        return;
    // Cleared at once, so a second call, for instance from an end after the play switched it off
    // itself, does nothing.
    specialBackground_ = false;
    ss::SkillSpecialBgEffectOff(delay);
}

int SkillPlayBG::CountHitEvents(std::string_view clip) {
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    if (!sk)
        return 0;
    // "Smoke" and "Ready" events are not blows and are taken off the first count: 7 with 2 and 1
    // of those leaves 4 hits.
    return sk->CountEvents(clip, "") - sk->CountEvents(clip, "Smoke") - sk->CountEvents(clip, "Ready");
}

// ---- hiding ----

void SkillPlayBG::HideOtherUnits(bool keepTargets) {
    // With keepTargets the caster and its targets are exempt from hiding; otherwise a null list is
    // passed.
    std::vector<BattleUnitCtr*> keep;
    if (keepTargets) {
        keep.push_back(caster);
        keep.insert(keep.end(), targets.begin(), targets.end());
    }
    ss::HideOtherUnits(caster, direction == 1, keepTargets ? &keep : nullptr, true);
    // OnSkillCancle reads this flag to bring the units back for a play that is not the main skill.
    hidOthers_ = true;
}

void SkillPlayBG::ShowOtherUnits() {
    ss::HideOtherUnits(caster, direction == 1, nullptr, false);
    hidOthers_ = false;
}

// ---- pools ----

void SkillPlayBG::CreateEffectPool(engine::GameObject* effect, int n) {
    // n counts the original too: 3 gives the effect itself and two copies. The entries are
    // appended, so a second call enlarges the pool instead of replacing it.
    if (!effect || n < 1)
        return;
    engine::Transform* parent = effect->transform()->parent();
    const Vector3 scale = effect->transform()->localScale();
    // Unshown, a hit only needs its copy's place: the effect itself stands first, place holders of its
    // name where it stands after it.
    const bool shown = BattleShown();
    for (int i = 0; i < n; ++i) {
        engine::GameObject* copy = i == 0 ? effect : shown ? engine::Instantiate(effect, parent) : nullptr;
        if (!copy) {
            copy = engine::GameObject::Create(effect->name(), parent);
            copy->transform()->SetLocalPosition(effect->transform()->localPosition());
            if (const Vector3 turned = effect->transform()->localEulerAngles(); turned != Vector3::zero)
                copy->transform()->SetLocalEulerAngles(turned);
        }
        // Parenting without keeping the world place preserves the copy's local values; the scale
        // is then set to the one read before the loop.
        copy->transform()->SetParent(parent, false);
        copy->transform()->SetLocalScale(scale);
        copy->SetActive(false);
        effectPool.emplace_back(copy);
    }
}

void SkillPlayBG::CreateEffectPool4(engine::GameObject* effect, int n) {
    CreateEffectPool(effect, 4 * n);
}

void SkillPlayBG::InitHitEffectRoot() {
    // Takes the unit's recorded origin, where the long Init takes its present place and order.
    originPosition = su::OriginLocalPosition(caster);
    originSortingOrder = su::OriginSortingOrder(caster);
    // One root per play, however often a play calls this.
    if (!hitEffectRoot) {
        engine::GameObject* root = engine::GameObject::Create("HitEffectRoot", transform());
        root->transform()->SetLocalScale(Vector3::one);
        root->transform()->SetLocalPosition(Vector3::zero);
        hitEffectRoot = root->transform();
    }
    isHitEffectRootReady = true;
}

void SkillPlayBG::FitEffectPool(int perTarget, int targetCount) {
    if (effectPool.empty() || !effectPool.front() || perTarget < 1)
        return;
    engine::GameObject* first = effectPool.front().get();
    // The pool only grows. With 2 effects per target and 3 targets 6 are wanted, so a pool of 4
    // gets two more; with one target it stays at 4. A negative target count is read as 0.
    const size_t wanted = static_cast<size_t>(perTarget) * static_cast<size_t>(std::max(targetCount, 0));
    while (effectPool.size() < wanted) {
        engine::GameObject* copy = engine::Instantiate(first, first->transform()->parent());
        copy->transform()->SetLocalScale(first->transform()->localScale());
        copy->SetActive(false);
        effectPool.emplace_back(copy);
    }
}

// Puts the effects away for the next use. They go back under the play's root, so none stays
// attached to a target; entries whose object is gone are skipped.
void SkillPlayBG::ParkEffectPool() {
    for (auto& fx : effectPool) {
        if (!fx)
            continue;
        fx->SetActive(false);
        if (hitEffectRoot)
            fx->transform()->SetParent(hitEffectRoot, false);
    }
}

// ---- ends ----

engine::Routine SkillPlayBG::ReturnToOrigin() {
    // The clean-up shared by both end routines. It restores the camera, background and hidden
    // units first, so that this happens even if the caster has fallen.
    engine::Transform* t = su::TransformOf(caster);
    const bool moved = t->localPosition() != originPosition;
    ss::CameraKillTweens();
    ss::CameraZoomOut(EndZoomOutSeconds());
    SpecialBackgroundOff(0);
    ShowOtherUnits();
    // A fallen caster is not walked home or set back to idle, but the battle speed and the
    // single-skill state must still be released.
    if (endTestsCaster_ && su::CurrentHp(caster) <= 0) {
        if (isMainSkill)
            ss::SkillTimeScaleReset();
        ss::ClearSingleSkill();
        co_return;
    }
    su::AppearCharacter(caster);
    if (moved) {
        if (engine::GameObject* fx = su::AttackEffectObject(caster))
            fx->SetActive(false);
        su::SetSortingOrder(caster, 60);
        const std::string clip = t->localPosition().x < originPosition.x * static_cast<float>(direction)
                                     ? std::string(GoClip)
                                     : std::string(BackClip);
        engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
        if (sk && su::HasClip(caster, clip)) {
            // No blending from the previous clip: the return clip starts at full strength.
            if (auto entry = sk->SetAnimation(0, clip, false))
                entry->SetMixDuration(0);
            co_await engine::WaitForSeconds{0.1f};
        } else if (sk && su::HasClip(caster, RunClip)) {
            sk->SetAnimation(0, RunClip, true);
        }
        auto tween = engine::DOLocalMove(t, originPosition, 0.4f);
        tween->SetEase(engine::Ease::OutQuad);
        engine::WaitUntilRung back(tween->doneBell(), [m = tween.get()] { return m->IsDone(); });
        co_await back;
        if (sk)
            sk->SetAnimation(0, IdleClipOf(caster), true);
    }
    // Set exactly, also after the tween, because the `moved` test of a later use compares
    // positions for equality.
    t->SetLocalPosition(originPosition);
    su::SetSortingOrder(caster, originSortingOrder);
    su::SetHpBarDepth(caster);
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
        sk->timeScale = 1;
    // A main skill's cut-in slowed the battle: its own speed (normal or speed-up) comes back.
    if (isMainSkill)
        ss::SkillTimeScaleReset();
    ss::ClearSingleSkill();
}

// The end flag rises a frame before the object is given up for destruction, so a waiting logic can
// still read it from a living play.
engine::Routine SkillPlayBG::SkillEndRoutine(float delay) {
    co_await ReturnToOrigin();
    SetSkillEnd(true);
    co_await engine::NextFrame{};
    engine::Destroy(gameObject(), delay);
}

// For a play that is kept: the flag rises before the delay, so the logic goes on while the last
// effects finish, and only then is the pool parked.
engine::Routine SkillPlayBG::SkillEndReuseRoutine(float delay) {
    co_await ReturnToOrigin();
    SetSkillEnd(true);
    if (delay > 0)
        co_await engine::WaitForSeconds{delay};
    ParkEffectPool();
}

// For targets A and B the order is A first, A second, B first, B second, then the two plain
// callbacks once. Nothing remembers a call, so calling this twice applies the impacts twice. The
// loop walks the member list itself, so a callback must not replace this play's targets.
void SkillPlayBG::HitCallbacks() {
    for (BattleUnitCtr* target : targets) {
        if (onTargetHit)
            onTargetHit(target);
        if (onTargetHit2)
            onTargetHit2(target);
    }
    if (onSkillEnd)
        onSkillEnd();
    if (onSkillEnd2)
        onSkillEnd2();
}

// The caster's attack is marked as ended only after the impacts have been applied.
void SkillPlayBG::LastHitCallbacks() {
    HitCallbacks();
    su::SetSkillAttackEnd(caster);
}

// Returns at once; the end itself runs as a coroutine over the following frames.
void SkillPlayBG::SkillEnd(float delay) {
    StartCoroutine(SkillEndRoutine(delay));
}
void SkillPlayBG::SkillEndReuse(float delay) {
    StartCoroutine(SkillEndReuseRoutine(delay));
}

void SkillPlayBG::OnSkillCancle() {
    // Comes first, so that no running step can go on moving the caster or striking while the stage
    // is put back. The impact callbacks are not run.
    StopAllCoroutines();
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
        sk->timeScale = 1;
    if (isMainSkill) {
        ss::SkillTimeScaleReset();
        ss::CameraKillTweens();
        ss::CameraZoomOut(0.3f);
        ShowOtherUnits();
        ss::MainSkillEnd(this);
    }
    // A play that is not the main skill faded its teammates too: they come back with it.
    if (hidOthers_)
        ShowOtherUnits();
    SpecialBackgroundOff(0);
    if (movesCaster) {
        engine::Transform* t = su::TransformOf(caster);
        // A move still running would pull the caster towards its old destination against the new
        // tween, so it is killed first.
        engine::DOKill(t);
        engine::DOLocalMove(t, originPosition, 0.2f);
        su::SetSortingOrder(caster, originSortingOrder);
        su::SetHpBarDepth(caster);
    }
    ss::ClearSingleSkill();
    engine::Destroy(gameObject());
}

// Also covers a main play switched off without reaching either end, so the cut-in's slow motion
// doesn't outlast it.
void SkillPlayBG::OnDisable() {
    if (isMainSkill)
        ss::SkillTimeScaleReset();
}

void SkillPlayBG::OnDestroy() {
    trackEntry.reset();
    pelvisBone.clear();
    // The root is a child of this play's object and goes with it; only the reference is dropped
    // here.
    hitEffectRoot = nullptr;
    effectPool.clear();
    buffEffectTemplate.reset();
}
