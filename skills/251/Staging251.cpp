// How the plays of the family with a staging of their own look: the dark field and its name, the
// lightning's bolts, the drawn hit effects. None of it decides an outcome; what it draws comes from the
// presentation streams.
#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "battle/BattleRandom.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "data/TextTranslator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "skills/251/Plays251.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace family251 {
namespace {

// The scene object the skill name crosses the field under; none outside a battle scene.
engine::Transform* BattleObjects() {
    // The scene manager's own root comes first. The search by object name is the fallback for when
    // there is no manager or it holds no root.
    if (BattleSceneManager* scene = BattleSceneManager::Ins(); scene && scene->battleObjRoot)
        return scene->battleObjRoot;
    engine::GameObject* found = engine::GameObject::Find("Battle_Obj");
    return found ? found->transform() : nullptr;
}

// Walks up the parents from t. The root counts as below itself, and a null t gives false at once.
bool Below(engine::Transform* t, engine::Transform* root) {
    for (; t; t = t->parent())
        if (t == root)
            return true;
    return false;
}

}  // namespace

// ---- 251001 ----

void SP_251001::Awake() {
    TableSkillPlay::Awake();
    // Bound as the object is made, before the pool takes the first of them; the panel starts clear.
    for (int i = 1; i <= kAttackEffects; ++i) {
        // An entry goes in even when the child is not found, so attacks_[n] stands for the child
        // numbered n + 1: Attack1 sits at index 0. Readers of the list must test for null.
        attacks_.emplace_back(engine::kit::Child(gameObject(), "Attack" + std::to_string(i)));
    }
    black_ = engine::kit::Child(gameObject(), "BlackPanel/BlackSpr");
    if (auto* sprite = black_ ? black_->GetComponent<engine::UISprite>() : nullptr)
        sprite->SetAlpha(0);
    name_ = engine::kit::Child(gameObject(), "BlackPanel/SkillNamePanel/SkillName");
}

void SP_251001::OnClipStart() {
    // The pool holds one copy of the first per target: the next four targets take their own effects.
    const size_t own = std::min<size_t>(attacks_.size(), effectPool.size());
    // Slot 0 keeps its pooled copy, which is already the first effect. With five bound effects and
    // a pool of three, own is 3 and slots 1 and 2 take Attack2 and Attack3. Slots past the bound
    // effects keep their copies too.
    for (size_t slot = 1; slot < own; ++slot) {
        engine::GameObject* attack = attacks_[slot].get();
        engine::GameObject* copy = effectPool[slot].get();
        if (!attack || !copy)
            continue;
        // Parent and scale are read from the copy, so both steps have to come before it is
        // destroyed. The slot is then pointed at the attack, or the pool would go on referring to
        // a destroyed object.
        attack->transform()->SetParent(copy->transform()->parent(), false);
        attack->transform()->SetLocalScale(copy->transform()->localScale());
        attack->SetActive(false);
        engine::Destroy(copy);
        effectPool[slot] = engine::Ref<engine::GameObject>(attack);
    }
    StartCoroutine(Darken());
    StartCoroutine(EffectSounds());
}

void SP_251001::OnStrike(BattleUnitCtr*) {
    ss::PlaySFX(kHitSound);
}

engine::Routine SP_251001::EffectSounds() {
    const SkillPlayRow* row = Row();
    if (!row || row->timed.empty())
        co_return;
    // On the clock the pooled effects show by: from the clip's start, each kEffectLead before its strike.
    const double start = engine::Time::timeAsDouble();
    // The first strike's moment less the lead its effect shows by. If this comes to 0.5 s and the
    // target spacing is 0.2 s, the third target (i = 2) is due 0.9 s after the start.
    const float first = kStepsLead + row->timed.front().wait - kEffectLead;
    for (size_t i = 0; i < StruckCount(); ++i) {
        const float at = first + row->targetSpacing * static_cast<float>(i);
        // The wait is measured afresh against the start for each target, so a frame that ends late
        // shortens the next wait instead of pushing back the rest. A moment already past, or one
        // off by a rounding remainder, is not waited for.
        if (const double left = start + at - engine::Time::timeAsDouble(); left > 1e-5)
            co_await engine::WaitForSeconds{static_cast<float>(left)};
        // A target that is gone makes no sound but still takes up its place in time, so the later
        // sounds stay with their own effects.
        if (TargetAt(i))
            ss::PlaySFX(kEffectSound);
    }
}

engine::Routine SP_251001::Darken() {
    if (auto* sprite = black_ ? black_->GetComponent<engine::UISprite>() : nullptr)
        engine::DOFade(sprite, kDarkAlpha, kDarkSeconds);
    // Only a caster of kind PLAYER pulls the camera in. The darkening and the name do not depend
    // on this test.
    if (su::KindOf(caster) == su::Kind::PLAYER)
        ss::CameraZoomInPos(su::TransformOf(caster)->localPosition(), 0.3f, 0.75f, true, false);
    co_await engine::WaitForSeconds{kNameDelay};
    // Read after the wait, since the object may have gone while the routine was suspended.
    engine::GameObject* name = name_.get();
    if (!name)
        co_return;
    engine::kit::SetLabel(name, "Label", TextTranslator::GetText("SP_251001"));
    if (engine::Transform* field = BattleObjects()) {
        // The change of parent keeps the place on screen, and the scale is then set back to one
        // for the new parent. From here on the name is no longer a child of the play, which is the
        // case OnDestroy has to clear up.
        name->transform()->SetParent(field, true);
        name->transform()->SetLocalScale(Vector3::one);
    }
    if (auto* tween = name->GetComponent<engine::TweenPosition>()) {
        // Rewound before playing, so the crossing starts from its first position even if the tween
        // has already run.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

// Three cases need no destroying here: a name that was never found or is already gone, one whose
// destruction is already pending, and one still below the play, which goes with its parent.
void SP_251001::OnDestroy() {
    // The name crosses the field outside the play: it goes with the play, however the play ends.
    if (engine::GameObject* name = name_.get();
        name && !name->destroyPending() && !Below(name->transform(), transform()))
        engine::Destroy(name);
    TableSkillPlay::OnDestroy();
}

// ---- 251003 ----

void SP_251003::Awake() {
    TableSkillPlay::Awake();
    // Bound as the object is made, before the pool takes its child; the flashes wait hidden for their
    // strikes.
    for (int i = 0; i < 3; ++i) {
        // The index of a flash is the index of the hit that reveals it in AfterHitStep, so missing
        // children keep their empty entry.
        strikes_.emplace_back(Child(i));
        if (strikes_.back())
            strikes_.back()->SetActive(false);
    }
}

void SP_251003::OnClipStart() {
    StartCoroutine(Run());
}

engine::Routine SP_251003::Run() {
    engine::Transform* t = caster ? su::TransformOf(caster) : nullptr;
    BattleUnitCtr* main = MainTarget();
    if (!t || !main)
        co_return;
    movesCaster = true;  // a cancel takes it back
    // Two steps above the main target, so that the caster is drawn in front of the unit it comes
    // to stand beside.
    su::SetSortingOrder(caster, su::SortingOrder(main) + 2);
    su::SetHpBarDepth(caster);
    // One order per flash, so this array must be at least as long as strikes_, which Awake fills
    // with three entries.
    const int orders[] = {2, -1, 3};
    for (size_t i = 0; i < strikes_.size(); ++i)
        if (strikes_[i])
            ss::EffectLayerSetting(strikes_[i].get(), caster, orders[i]);
    // Local coordinates are used because the caster is moved by a local tween below. The target's
    // local place means the same spot for the caster only while both share a parent.
    const Vector3 target = su::TransformOf(main)->localPosition();
    const Vector3 to = target + kBeside;
    // The difference of two transformed points cancels the play's own position and leaves only its
    // rotation and scale. In an unturned, unscaled play with the target at (300, 0) and an offset
    // of (-100, 0), the midpoint is (250, 0), the difference (250, -120), and the camera gets 0.6
    // of it: (150, -72).
    const Vector3 way =
        transform()->TransformPoint((to + target) * 0.5f) - transform()->TransformPoint(Vector3{0, 120, 0});
    ss::CameraZoomInPos(way * 0.6f, 0.5f, 0.8f, false, false);
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    // This also guards the clip after the run: it can be true only with a skeleton present, which
    // is why sk is used there without another test.
    const bool runs = sk && su::HasClip(caster, RunClip);
    if (runs)
        sk->SetAnimation(0, RunClip, true);
    // The run takes its half second of real time; the clip follows half a second of the battle's.
    engine::DOLocalMove(t, to, kRunSeconds)->SetUpdate(true);
    co_await engine::WaitForSeconds{kRunSeconds};
    // A caster that fell on the way ends the use where it stands.
    if (!CasterAlive()) {
        Stop();
        co_return;
    }
    const SkillPlayRow* row = Row();
    if (!runs || !row || !su::HasClip(caster, row->clip))
        co_return;
    // Replaces the looping run on track 0 at once. The loop added next is queued behind it and
    // takes over when the clip ends, falling back to the idle clip if the caster lacks the row's
    // loop.
    sk->SetAnimation(0, row->clip, false);
    sk->AddAnimation(0, su::HasClip(caster, row->loopClip) ? row->loopClip : IdleClip, true, 0);
}

void SP_251003::AfterHitStep() {
    // The cast makes one comparison cover both ends: a negative hitIndex becomes a huge number and
    // fails the bound just as one past the last flash does.
    if (static_cast<size_t>(hitIndex) < strikes_.size() && strikes_[static_cast<size_t>(hitIndex)])
        strikes_[static_cast<size_t>(hitIndex)]->SetActive(true);
    // Side to side, the last strike harder.
    if (hitIndex + 1 < hitCount)
        ss::CameraShake(100, 0.3f, 1, 0.7f, 2, 0.02f);
    else
        ss::CameraShake(120, 0.4f, 1, 0.9f, 2, 0.02f);
}

engine::Routine SP_251003::Closing() {
    // The zoom is started and not awaited, so the camera draws back while the caster fades back.
    ss::CameraZoomOut(0.3f);
    co_await FadeBack();
}

// ---- 251014 ----

void SP_251014::OnStrike(BattleUnitCtr* target) {
    // A target that is not in the list gives targets.size() as its index, and the test on the next
    // line turns away a slot outside the pool.
    const auto at = std::find(targets.begin(), targets.end(), target);
    const size_t slot = PoolSlot(static_cast<size_t>(at - targets.begin()));
    engine::GameObject* effect = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
    // Only an effect that is already showing is noted, so it must be switched on before this call
    // if it is to outlast the play.
    if (!effect || !effect->activeSelf())
        return;
    shown_.push_back({engine::Ref<engine::GameObject>(effect), engine::Ref<BattleUnitCtr>(target),
                      engine::Time::unscaledTime()});
}

engine::Routine SP_251014::Closing() {
    const bool effects = skillstage::Ready();
    for (Shown& s : shown_) {
        engine::GameObject* effect = s.effect.get();
        BattleUnitCtr* target = s.target.get();
        if (!effect || !target || !effects)
            continue;
        // Both moments come from the unscaled clock, so slow motion does not stretch the linger.
        // With a linger of 2 s and a strike 0.5 s ago, 1.5 s are left.
        const float left = kLinger - static_cast<float>(engine::Time::unscaledTime() - s.at);
        if (left <= 0)
            continue;  // its time is up: it goes with the play
        // Kept where it stands, then held by its target until its time is up.
        effect->transform()->SetParent(target->transform(), true);
        // The time still left is passed, not the whole linger, so effects from earlier strikes end
        // earlier.
        skillstage::ChildAndDestroyTime(effect, target->transform(), left, true);
    }
    shown_.clear();
    co_return;
}

// ---- 251009 ----

void FlyingStrikesPlay::OnClipStart() {
    // One flyer per target, copies of the pooled strike with their parts hidden.
    engine::GameObject* strike = effectPool.empty() ? nullptr : effectPool.front().get();
    // With an empty pool no flyer is made, and the loops over flyers_ in the later steps simply
    // have nothing to do.
    for (size_t i = 0; i < targets.size() && strike; ++i) {
        engine::GameObject* flyer = engine::Instantiate(strike, transform());
        flyer->transform()->SetLocalScale(Vector3::one);
        flyer->SetActive(false);
        // The parts come back by index: 0 once the flyers have settled, 1 and 2 with the first
        // hit.
        for (int k = 0; k < flyer->transform()->childCount(); ++k)
            flyer->transform()->GetChild(k)->gameObject()->SetActive(false);
        if (BattleUnitCtr* target = TargetAt(i))
            ss::EffectLayerSetting(flyer, target, 50);
        // Added even when the target is gone, because Arrive pairs flyers_[i] with target i.
        flyers_.emplace_back(flyer);
    }
    StartCoroutine(Arrive());
}

engine::Routine FlyingStrikesPlay::Arrive() {
    co_await engine::WaitForSeconds{kArrivalLead};
    for (size_t i = 0; i < flyers_.size() && i < targets.size(); ++i) {
        engine::GameObject* flyer = flyers_[i].get();
        if (BattleUnitCtr* target = TargetAt(i); flyer && target) {
            engine::Transform* t = flyer->transform();
            flyer->SetActive(true);
            t->SetPosition(su::TransformOf(target)->position());
            // Of the target's place only the height is kept, raised by 90. The x is fixed at -225
            // in the play's own space, so the flyers line up in a column whatever their targets'
            // distance.
            t->SetLocalPosition(Vector3{-225, t->localPosition().y + 90, 0});
            if (t->childCount() > 2) {
                engine::Transform* ground = t->GetChild(2);
                // The third part goes to the target's x at the flyer's height. It is placed while
                // the flyer stands at its final spot and then travels with it, so it is over the
                // target when the flight ends.
                ground->SetPosition(Vector3{su::TransformOf(target)->position().x, t->position().y, 0});
            }
            // Both relative moves end at the place just set.
            engine::DOLocalMoveX(t, kFlyIn, kFlight)->From(true);
            engine::DOLocalMoveY(t, kFlyIn, kFlight)->From(true).SetEase(engine::Ease::OutQuad);
        }
        // The gap passes for a missing flyer or target as well, so the arrivals after it keep
        // their moments.
        co_await engine::WaitForSeconds{kArrivalGap};
    }
    co_await engine::WaitForSeconds{kSettle};
    for (const auto& flyer : flyers_) {
        if (!flyer)
            continue;
        // Ten ways of 0.1 s make a tremble of one second, and the even number brings each flyer
        // back to where it began.
        engine::DOLocalMoveX(flyer->transform(), 3, 0.1f)->SetRelative().SetLoops(10, engine::LoopType::Yoyo);
        ShowPart(flyer.get(), 0, true);
    }
}

void FlyingStrikesPlay::AfterHitStep() {
    if (hitIndex != 0)
        return;
    // The volleys begin: the flyers tremble harder, their other parts shown.
    for (const auto& flyer : flyers_) {
        if (!flyer)
            continue;
        // Finished rather than merely stopped: the light tremble ends at its starting place,
        // whereas breaking it off could leave the flyer up to 3 aside, and the relative move that
        // follows would keep that offset.
        engine::DOKill(flyer->transform(), true);
        engine::DOLocalMoveX(flyer->transform(), 10, 0.05f)
            ->SetRelative()
            .SetLoops(40, engine::LoopType::Yoyo);
        ShowPart(flyer.get(), 1, true);
        ShowPart(flyer.get(), 2, true);
    }
}

void FlyingStrikesPlay::LastHit() {
    TableSkillPlay::LastHit();
    // Runs on its own beside the steps that follow the last hit; Closing allows for its length.
    StartCoroutine(Depart());
}

float FlyingStrikesPlay::StepsLead() const {
    // More targets mean a longer row of arrivals, so the lead grows by one gap for each: four
    // struck targets with a gap of 0.1 s give 0.4 s.
    return kArrivalGap * static_cast<float>(StruckCount());
}

engine::Routine FlyingStrikesPlay::Closing() {
    // The copies leave one after another.
    co_await engine::WaitForSeconds{kArrivalGap * static_cast<float>(StruckCount())};
    // The base closing comes only after the wait, since ending the play sooner would take the
    // flyers, which are its children, away in mid-flight.
    co_await TableSkillPlay::Closing();
}

engine::Routine FlyingStrikesPlay::Depart() {
    for (const auto& flyer : flyers_) {
        if (flyer) {
            ShowPart(flyer.get(), 1, false);
            ShowPart(flyer.get(), 2, false);
            // Relative moves, so each flyer leaves from wherever it stands at that moment.
            engine::DOLocalMoveX(flyer->transform(), kFlyOut.x, kFlight)->SetRelative();
            engine::DOLocalMoveY(flyer->transform(), kFlyOut.y, kFlight)
                ->SetRelative()
                .SetEase(engine::Ease::InQuad);
        }
        co_await engine::WaitForSeconds{kArrivalGap};
    }
}

// ---- 251005 ----

void TargetSetsPlay::OnClipStart() {
    engine::GameObject* pattern = effectPool.empty() ? nullptr : effectPool.front().get();
    for (size_t i = 0; i < targets.size() && pattern; ++i) {
        BattleUnitCtr* target = TargetAt(i);
        // A missing target gets no set, so sets_ may be shorter than targets and its indexes must
        // not be matched to them.
        if (!target)
            continue;
        engine::GameObject* set = engine::Instantiate(pattern, transform());
        set->transform()->SetLocalScale(Vector3::one);
        // Parts before kField stay visible from the start; the field and the strikes behind it
        // wait for AfterHitStep.
        for (int k = kField; k < set->transform()->childCount(); ++k)
            ShowPart(set, k, false);
        ss::EffectLayerSetting(set, target, 3);
        // Child 0 is set after the set as a whole and one step lower, so that it lies beneath the
        // other parts.
        if (set->transform()->childCount() > 0)
            ss::EffectLayerSetting(set->transform()->GetChild(0)->gameObject(), target, 2);
        set->transform()->SetPosition(su::TransformOf(target)->position());
        set->SetActive(true);
        sets_.emplace_back(set);
    }
}

void TargetSetsPlay::AfterHitStep() {
    for (const auto& set : sets_) {
        if (!set)
            continue;
        if (hitIndex == 0)
            ShowPart(set.get(), kField, true);
        // Each hit has its own part. If the strikes began at child 2, hit 0 would show child 2 and
        // hit 1 child 3. A hit beyond the last child shows nothing more and draws no random
        // numbers.
        const int part = kFirstStrike + hitIndex;
        if (part >= set->transform()->childCount())
            continue;
        engine::Transform* strike = set->transform()->GetChild(part);
        // Two separate statements, x before y, so the stream's numbers are spent in a fixed order.
        const int x = PresentationRandom(PresentationStream::HitEffect).Range(-60, 60);
        const int y = PresentationRandom(PresentationStream::HitEffect).Range(-45, 60);
        // The scatter is added to the strike's own place, and the 75 keeps it upward: even the
        // lowest y of -45 gives a lift of 30.
        strike->SetLocalPosition(strike->localPosition() +
                                 Vector3{static_cast<float>(x), static_cast<float>(y + 75), 0});
        strike->gameObject()->SetActive(true);
    }
}

// ---- 251011, 251013 ----

std::span<const Vector3> LightningPlay::BoltEnds() const {
    // Static because the returned span only points at the array; a plain local would be gone by
    // the time the caller reads it.
    static const std::array<Vector3, 3> three{Vector3{-1200, 600, 0}, Vector3{-1200, 0, 0},
                                              Vector3{-1200, -600, 0}};
    static const std::array<Vector3, 5> five{Vector3{-1200, 750, 0}, Vector3{-1200, 375, 0},
                                             Vector3{-1200, 0, 0}, Vector3{-1200, -375, 0},
                                             Vector3{-1200, -750, 0}};
    // The class name decides because both plays share this class. Any other name gets the three
    // ends.
    if (className() == "SP_251013")
        return five;
    return three;
}

void LightningPlay::Awake() {
    TableSkillPlay::Awake();
    // Bound as the object is made, before the pool takes the hit child; the bolts wait hidden for the
    // volleys.
    cast_ = Child(0);
    lightning_ = Child(1);
    if (engine::GameObject* lightning = lightning_.get()) {
        const std::span<const Vector3> at = BoltEnds();
        for (size_t j = 0; j < at.size(); ++j) {
            engine::Transform* bolt = lightning->transform()->GetChild(static_cast<int>(j));
            engine::Transform* end = bolt ? bolt->FindDeep("LightningEnd") : nullptr;
            if (end)
                end->SetLocalPosition(at[j]);
            // A bolt without an end still takes an entry, so the index stays the bolt's number and
            // the alternating sway in Lightning does not shift.
            ends_.emplace_back(end ? end->gameObject() : nullptr);
        }
        lightning->SetActive(false);
    }
}

void LightningPlay::OnClipStart() {
    if (engine::GameObject* cast = cast_.get())
        ss::EffectLayerSetting(cast, caster, 3);
    if (engine::GameObject* lightning = lightning_.get()) {
        const int order = su::SortingOrder(caster) + kBoltOrder;
        engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
        // A std::function so that the lambda can call itself for the children. It captures locals
        // by reference and must not outlive this block.
        std::function<void(engine::Transform*)> layer = [&](engine::Transform* t) {
            if (auto* line = t->gameObject()->GetComponent<engine::LineRenderer>()) {
                // Without a skeleton the line keeps its own sorting layer and takes only the
                // order.
                if (sk)
                    line->sortingLayerName = sk->sortingLayerName;
                line->sortingOrder = order;
            }
            for (int i = 0; i < t->childCount(); ++i)
                layer(t->GetChild(i));
        };
        layer(lightning->transform());
    }
    StartCoroutine(Lightning());
}

engine::Routine LightningPlay::Lightning() {
    // The moments are running sums from the clip's start, not separate pauses. With a lead of 0.2
    // s, a drift of 0.3 s and a shrink of 0.1 s, the steps fall at 0.2, 0.5 and 0.6 s.
    co_await UntilClipAt(kCastLead);
    if (engine::GameObject* cast = cast_.get()) {
        cast->transform()->SetLocalScale(Vector3::one);
        cast->transform()->SetLocalPosition(Vector3{-120, 90, 0});
        engine::DOLocalMoveX(cast->transform(), -180, kCastDrift);
        cast->SetActive(true);
    }
    co_await UntilClipAt(kCastLead + kCastDrift);
    if (engine::GameObject* cast = cast_.get()) {
        engine::DOScale(cast->transform(), 0.7f, kShrink);
        engine::DOLocalMoveY(cast->transform(), 60, kShrink);
    }
    co_await UntilClipAt(kCastLead + kCastDrift + kShrink);
    engine::GameObject* lightning = lightning_.get();
    if (!lightning)
        co_return;
    lightning->SetActive(true);
    for (size_t j = 0; j < ends_.size(); ++j) {
        engine::GameObject* end = ends_[j].get();
        if (!end)
            continue;
        // A duration of its own for each end, so the bolts do not swing in step.
        const float d = PresentationRandom(PresentationStream::EnemyPlay).Range(kSwayMin, kSwayMax);
        const float e = j % 2 == 0 ? kSway : -kSway;
        engine::Transform* t = end->transform();
        // Half the sway is taken off first, which centres the swing on the place set in Awake.
        // With a sway of 100, an even bolt starts 50 below it and rises to 50 above; an odd one
        // starts above and goes down.
        t->SetLocalPosition(t->localPosition() + Vector3{0, -e / 2, 0});
        engine::DOLocalMoveY(t, e, d)
            ->SetRelative()
            .SetLoops(kSwayLoops, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    co_await UntilClipAt(kCastLead + kCastDrift + kShrink + kVolleys);
    // Tested again because the object may have gone during the volleys.
    if (lightning_)
        lightning_->SetActive(false);
}

// ---- 251024 ----

void SP_251024::Start() {
    // The flash is the dust weapon's first particle, made for this play.
    engine::GameObject* model =
        SkillPrefabManagerBG::Ins() ? SkillPrefabManagerBG::Ins()->ModelOf("PF_DustEffect") : nullptr;
    engine::Transform* first = model ? model->transform()->GetChild(0) : nullptr;
    if (first) {
        engine::GameObject* dust = engine::Instantiate(first->gameObject(), transform());
        dust->transform()->SetLocalScale(Vector3::one);
        dust->SetActive(true);
        dust_ = engine::Ref<engine::GameObject>(dust);
    }
    // Comes last, so that OwnFlash already has the copy to give during the base start. It runs
    // whether or not a flash could be made.
    TableSkillPlay::Start();
}

engine::GameObject* SP_251024::OwnFlash() const {
    return dust_.get();
}

bool SP_251024::ShowsStrike(size_t index) {
    // The last hit shows on everyone.
    if (hitIndex >= hitCount - 1)
        return true;
    // The picks are drawn once per hit, at the first question, and kept. Drawing again for each
    // target would judge every one by a different set.
    if (drawnFor_ != hitIndex) {
        drawnFor_ = hitIndex;
        shown_.clear();
        const int struck = static_cast<int>(StruckCount());
        // With nobody struck no pick is drawn, as the range to draw from would be empty.
        for (int k = 0; k < kShownPerHit && struck > 0; ++k) {
            // With three picks among five targets, a draw of 4, 1, 4 repeats the last until it
            // gives 0, 2 or 3. The repeat must end because a free index is left; with two targets
            // and three picks, demanding new ones would never end.
            size_t pick =
                static_cast<size_t>(PresentationRandom(PresentationStream::HitEffect).Range(0, struck));
            // With more targets than picks each pick is a new one; with fewer they may repeat.
            while (struck > kShownPerHit && std::find(shown_.begin(), shown_.end(), pick) != shown_.end())
                pick =
                    static_cast<size_t>(PresentationRandom(PresentationStream::HitEffect).Range(0, struck));
            shown_.push_back(pick);
        }
    }
    // A target picked twice simply shows once, so a hit may show on fewer targets than it has
    // picks.
    return std::find(shown_.begin(), shown_.end(), index) != shown_.end();
}

}  // namespace family251
