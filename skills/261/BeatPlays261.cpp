/*
 * Plays table-driven battle skills: a data row names the clip, layers, pool and a list of timed
 * beats, and the play turns them into effects, damage and callbacks. SkillAction prepares the use,
 * sorts the beats into steps through Timeline, and lets RunBeat act on one step at a time. Strikes
 * choose their pooled entry from a per-target counter, so placing, striking and launching share
 * that state with the list of entries already flown. Whatever a beat moves, shows or reparents is
 * noted in a member list, which CasterBack, BackFromField and HideShown later undo. The subclasses
 * at the end add a scrolling material, an animated figure and a two-blow hit event around the same
 * pool.
 */
#include "skills/261/BeatPlays261.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/BattleEventManager.h"
#include "battle/BattleRandom.h"
#include "battle/skills/NameTable.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStage.h"
#include "battle/skills/SkillThrow.h"
#include "battle/skills/SkillTimeline.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace family261_beats {

// Looks the row up by class name, so a row with id 261047 answers to "SP_261047". The map is built
// on the first call and keeps pointers into what PlayRows() yields, so those rows must stay where
// they are for the life of the program. An unknown name gives null, which SkillAction turns into
// an immediate end of the use.
const Play261Row* PlayRowOf(std::string_view className) {
    static const NameTable<const Play261Row*> byName = [] {
        NameTable<const Play261Row*> m;
        for (const Play261Row& row : PlayRows())
            m.emplace("SP_" + std::to_string(row.id), &row);
        return m;
    }();
    auto it = byName.find(className);
    return it == byName.end() ? nullptr : it->second;
}

// The row is found on first need and cached. A failed lookup is not cached, so a play without a
// row searches again at each call and callers must keep testing for null.
const Play261Row* Play261::Row261() const {
    if (!row261_)
        row261_ = PlayRowOf(className());
    return row261_;
}

// Reads the list bound at set-up, not the live hierarchy, so an index still means the same child
// after that child has been moved to the field, the caster's figure or the hit root. An index
// outside the list gives null, which lets rows use -1 for "no child".
engine::GameObject* Play261::Bound(int index) const {
    return index >= 0 && index < static_cast<int>(children_.size())
               ? children_[static_cast<size_t>(index)].get()
               : nullptr;
}

// Only the first index goes through the bound list; the rest of the path walks the hierarchy as it
// stands now. With path {1, 0} under child 2 this gives the first child of its second child. A
// step that does not exist ends the walk with null, and an empty path gives the child itself.
engine::GameObject* Play261::Bound(int index, const std::vector<int>& path) const {
    engine::GameObject* part = Bound(index);
    for (size_t k = 0; part && k < path.size(); ++k)
        part = path[k] >= 0 && path[k] < part->transform()->childCount()
                   ? part->transform()->GetChild(path[k])->gameObject()
                   : nullptr;
    return part;
}

// SkillAction calls this at the start of each use, so it has to bear repetition: the children are
// bound while the list is empty, and poolMade_ lets the set-up below run once. Without that guard
// a second use would add the pool's entries again.
void Play261::InitHitEffectRoot() {
    const Play261Row* row = Row261();
    // The children are bound by their place in the template, before any of them moves.
    if (children_.empty()) {
        // Binding must come before the base set-up and the reparenting of the hit template further
        // down, since taking a child out shifts the indices of its later siblings and the row's
        // numbers would then point at other parts.
        engine::Transform* t = transform();
        for (int i = 0; i < t->childCount(); ++i)
            children_.emplace_back(t->GetChild(i)->gameObject());
    }
    SkillPlayBG::InitHitEffectRoot();
    if (poolMade_ || !row)
        return;
    poolMade_ = true;
    // The number of children under countChild stands in for the row's defaultCount, both for the
    // pool size here and for the entry count MakeUse hands to the beats.
    if (engine::GameObject* counted = Bound(row->countChild))
        counted_ = counted->transform()->childCount();
    if (row->mirror && direction == -1)
        ss::ReverseEffect(gameObject(), true, true);
    // A last index of -1 stands for every child of the part before it.
    for (const std::vector<int>& path : row->offAtSetUp) {
        if (path.empty())
            continue;
        // A path {2, -1} turns off the children of child 2 and leaves child 2 itself on; the -1 is
        // cut off before the lookup. A path {2, 0} turns off just that one part. The size test
        // keeps a lone -1 from being read as a wildcard.
        const bool every = path.size() > 1 && path.back() < 0;
        engine::GameObject* part = Bound(path.front(), {path.begin() + 1, path.end() - (every ? 1 : 0)});
        if (part && every)
            for (int i = 0; i < part->transform()->childCount(); ++i)
                part->transform()->GetChild(i)->gameObject()->SetActive(false);
        else if (part)
            part->SetActive(false);
    }
    if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
        for (const SkillChildLayer& layer : row->childLayers)
            if (engine::GameObject* part = PartAt(layer.path))
                skillstage::LayerSetting(part, sk->sortingLayerName, layer.order);
    if (engine::GameObject* group = Bound(row->groupChild)) {
        // The group's own children are the pool, shown where the template placed them.
        hitEffectRoot = group->transform();
        engine::SkeletonAnimation* own = su::SkeletonOf(caster);
        const int n = group->transform()->childCount();
        for (int i = 0; i < n; ++i) {
            engine::GameObject* entry = group->transform()->GetChild(i)->gameObject();
            // The entries over the group's origin are drawn behind the ones below it.
            if (own && row->groupAbove > 0) {
                const bool above = entry->transform()->localPosition().y > 0;
                skillstage::LayerSetting(entry, own->sortingLayerName,
                                         above ? row->groupAbove : row->groupBelow);
            }
            // Only the last entry of the group has its "Back" child layered apart. This follows
            // the layering of the whole entry above, which would otherwise overwrite the back's
            // order.
            if (own && row->groupBack > 0 && i + 1 == n)
                if (engine::GameObject* back = engine::kit::Child(entry, "Back"))
                    skillstage::LayerSetting(back, own->sortingLayerName, row->groupBack);
            effectPool.emplace_back(entry);
            entry->SetActive(false);
        }
        return;
    }
    // The enemy side may have a hit template of its own; a negative enemyHitTemplate means both
    // sides share the common one.
    const bool twin = direction == -1 && row->enemyHitTemplate >= 0;
    engine::GameObject* hit = Bound(twin ? row->enemyHitTemplate : row->hitTemplate);
    if (!hit || !hitEffectRoot)
        return;
    // Parent and scale are set before the pool is made from the template, so that the entries
    // start from the finished state.
    hit->transform()->SetParent(hitEffectRoot, false);
    if (row->hitScale > 0)
        hit->transform()->SetLocalScale(Vector3{row->hitScale, row->hitScale, row->hitScale});
    // An explicit perTarget wins; otherwise it is the count plus one. With four counted children
    // and no perTarget, each target gets 5 entries, and the pool holds 5 * kMaxTargets. EntryOf
    // divides the pool size by kMaxTargets to get the 5 back, so the two calculations have to
    // change together.
    const int perTarget =
        row->perTarget > 0 ? row->perTarget : (counted_ >= 0 ? counted_ : row->defaultCount) + 1;
    // One entry per target and strike, for as many units as a side fields.
    CreateEffectPool(hit, perTarget * kMaxTargets);
}

// Gathers what the row's beat function needs to know about this use: how many targets, how many
// entries and, where the row asks for them, one random flight per target. It draws from the
// caster's random stream, so calling it more often than once per use would shift later draws.
Use261 Play261::MakeUse() {
    const Play261Row* row = Row261();
    Use261 use;
    use.targets = static_cast<int>(targets.size());
    if (!row)
        return use;
    use.entries = counted_ >= 0 ? counted_ : row->defaultCount;
    // The flights time the hits, so they are drawn on the battle's own stream.
    if (row->flightHigh > row->flightLow)
        for (int i = 0; i < use.targets; ++i)
            use.flights.push_back(static_cast<float>(su::Random(caster).Range(
                                      static_cast<int>(row->flightLow), static_cast<int>(row->flightHigh))) *
                                  0.1f);
    return use;
}

// Spreads the beats into steps sorted by time. The steps point into the beats vector, so it must
// outlive them and must not grow afterwards; SkillAction keeps both as locals for the whole run.
std::vector<Play261::Step> Play261::Timeline(const std::vector<Beat>& beats, const Use261& use) const {
    std::vector<Step> steps;
    steps.reserve(beats.size());
    for (const Beat& b : beats) {
        // A beat meant for one fixed target is dropped when the use has fewer targets: target 2
        // gives no step against two units.
        if (b.target >= 0) {
            if (b.target < use.targets)
                steps.push_back({b.at, &b, b.target});
        } else if (b.stagger != 0) {
            // A staggered beat becomes one step per target. At 0.5 with a stagger of 0.1 and three
            // targets, the steps fall at 0.5, 0.6 and 0.7 for targets 0, 1 and 2.
            const int n = b.aim == Aim::FIRST ? std::min(use.targets, 1) : use.targets;
            for (int i = 0; i < n; ++i)
                steps.push_back({b.at + b.stagger * static_cast<float>(i), &b, i});
        } else {
            // Target -1 marks a step for the whole aim of its beat; Aimed turns it into target
            // indices when the step runs.
            steps.push_back({b.at, &b, -1});
        }
    }
    // Whole milliseconds, so that beats meant for one moment keep the row's order.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        // Times such as 0.7001 and 0.7004 both round to 700 and count as equal, so the stable sort
        // leaves them in the order they were added. Comparing the raw floats would let rounding
        // noise from sums decide whether, say, a placement comes before its strike.
        return std::lround(a.at * 1000) < std::lround(b.at * 1000);
    });
    return steps;
}

namespace {

// What a beat is on the play's timeline.
SkillTimeline::Kind MomentKind(BeatKind kind) {
    using K = SkillTimeline::Kind;
    switch (kind) {
        case BeatKind::STRIKE:
            return K::HIT;
        case BeatKind::TARGET_CALL:
        case BeatKind::ON_HIT:
        case BeatKind::ATTACK_END:
        case BeatKind::PLAY_END:
        case BeatKind::END:
        case BeatKind::HOLD:
            return K::CALLBACK;
        case BeatKind::FIGURE:
        case BeatKind::BACK:
        case BeatKind::DASH:
            return K::CLIP;
        default:
            return K::EFFECT;
    }
}

}  // namespace

// Runs one use from ready pose to end. Beats, steps and the two flags are coroutine locals that
// the timeline's callbacks capture by reference, so they have to stay alive until Run has
// finished.
engine::Routine Play261::SkillAction() {
    InitHitEffectRoot();
    isSkillFinish = true;
    const Play261Row* row = Row261();
    // Both lists are sized to this use's targets. The strike counters start at zero so that
    // EntryOf begins again with the first entries, and the flown marks are cleared so that Place
    // positions entries anew.
    strikes_.assign(targets.size(), 0);
    flown_.assign(targets.size(), false);
    if (!row) {
        SkillEndReuse(0);
        co_return;
    }
    if (row->readyZoomX != 0)
        ss::CameraZoomInLocal(Vector3{row->readyZoomX * static_cast<float>(direction), 0, 0}, 0.3f, 0.9f);
    if (row->hide)
        HideOtherUnits(row->keepTargets);
    co_await SkillReady(std::string(row->readyClip));
    if (CasterAlive() && row->move != MovePosition::None) {
        movesCaster = true;
        ApproachZoom(row->move, row->walkZoom);
        co_await MoveToPosition(row->move, "");
    }
    // The ready pose and the walk both take time, so the caster is tested again here. A caster
    // that fell meanwhile ends the use before the sound, the clip or any beat.
    if (!CasterAlive()) {
        SkillEndReuse(0);
        co_return;
    }
    PlaySkillSFX();
    // A caster without the clip skips only the animation; the beats below still run at their
    // times, and damage does not depend on the clip.
    if (su::HasClip(caster, row->clip)) {
        if (!row->clipAlone)
            PlayAnimation(row->clip, row->followUp, row->loopClip);
        else if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster))
            trackEntry = sk->SetAnimation(0, row->clip, row->clipLoops);
        if (trackEntry && !row->clipPaces.empty())
            StartCoroutine(ClipPaces(trackEntry, row->clipPaces));
    }
    if (row->atReadyEffect)
        transform()->SetLocalPosition(readyEffectOffset);
    if (row->casterOrder >= 0) {
        su::SetSortingOrder(caster, row->casterOrder);
        su::SetHpBarDepth(caster);
    }
    for (const SkillChildLayer& layer : row->clipOrders)
        if (engine::GameObject* part = PartAt(layer.path)) {
            // A part with a skeleton figure goes through the figure's own layering call, other
            // parts through the effect one. Both take their order relative to the caster.
            if (FigureOf(part))
                FigureLayerOn(part, caster, layer.order);
            else
                ss::EffectLayerSetting(part, caster, layer.order);
        }
    if (engine::GameObject* shots = row->behindWhenRight >= 0 ? PartAt({row->behindWhenRight}) : nullptr)
        for (int k = 0; k < shots->transform()->childCount(); ++k) {
            // Decided by the shot's local x, one child at a time: those right of the parent's
            // origin go one order behind the caster, the others keep their layer.
            engine::Transform* shot = shots->transform()->GetChild(k);
            if (shot->localPosition().x > 0)
                ss::EffectLayerSetting(shot->gameObject(), caster, -1);
        }
    const Use261 use = MakeUse();
    const std::vector<Beat> beats = row->beats ? row->beats(use) : std::vector<Beat>{};
    const std::vector<Step> steps = Timeline(beats, use);
    // Each beat waits for its own time from the clip's start, so that the waits do not add up their frames.
    SkillTimeline timeline(SkillTimeline::Clock::ANCHORED);
    bool ended = false;  // an END or HOLD beat ended the use itself
    bool fell = false;   // the caster fell
    for (const Step& step : steps)
        timeline.At(step.at, MomentKind(step.beat->kind), [this, &step, &ended, &fell] {
            // The condition is read when the beat fires, not when the steps are built, so a change
            // of isSkillFinish during the use still decides the later beats. A beat that does not
            // apply is passed over and the run goes on.
            const When when = step.beat->when;
            if ((when == When::FINISHING && !isSkillFinish) || (when == When::HELD && isSkillFinish))
                return true;
            const BeatKind kind = step.beat->kind;
            // Tested before the caster's life, so that an END or HOLD that is reached still does
            // its own closing work even when the caster has fallen. Setting ended keeps the code
            // after Run from closing the use a second time.
            if (kind == BeatKind::END || kind == BeatKind::HOLD) {
                RunBeat(step);
                ended = true;
                return false;
            }
            // A fallen caster strikes and calls nothing more; the use still ends.
            if (!CasterAlive() && kind != BeatKind::SHOW) {
                fell = true;
                return false;
            }
            RunBeat(step);
            return true;
        });
    co_await timeline.Run();
    if (ended)
        co_return;
    // Reached when no END or HOLD ran: either the beats ran out or the caster fell. A fall ends
    // the use with no delay, since the rest of the play is not shown.
    CasterBack();
    HideShown();
    SkillEndReuse(fell ? 0 : row->endDelay);
}

// Turns a step into target indices: its own target if it has one, otherwise the first target or
// all of them according to the beat's aim. With no targets the result is empty, so loops over it
// do nothing.
std::vector<int> Play261::Aimed(const Step& step) const {
    if (step.target >= 0)
        return {step.target};
    std::vector<int> out;
    const int n = static_cast<int>(targets.size());
    for (int i = 0; i < (step.beat->aim == Aim::FIRST ? std::min(n, 1) : n); ++i)
        out.push_back(i);
    return out;
}

// Carries out one step. Beats that alter the scene note what they changed in shown_, onField_,
// lifted_, launched_, dashed_ or uiHidden_; a new kind that alters something lasting needs a
// matching undo in the closing methods.
void Play261::RunBeat(const Step& step) {
    const Beat& b = *step.beat;
    switch (b.kind) {
        case BeatKind::STRIKE:
            // For a STRIKE, child is a pool index, not an index into the bound children. It is
            // used by rows whose pool is a template group, and it shows one entry for the whole
            // beat however many targets are hit.
            if (b.child >= 0 && b.child < static_cast<int>(effectPool.size()) &&
                effectPool[static_cast<size_t>(b.child)])
                effectPool[static_cast<size_t>(b.child)]->SetActive(true);
            {
                for (int i : Aimed(step))
                    Strike(b, i);
                // Sound and flash come once per beat, after the damage to its targets. A staggered
                // strike is several steps, so there they come once for each target.
                const Play261Row* row = Row261();
                if (row && row->hitSound != 0)
                    ss::PlaySFX(row->hitSound);
                if (row && row->flashes)
                    BattleEventManager::Ins()->PostNotification(BattleEventType::EFFECT_HIT, this);
                break;
            }
        case BeatKind::CAMERA:
            CameraStep(b.camera);
            break;
        case BeatKind::TINT:
            for (int i : Aimed(step))
                if (BattleUnitCtr* target = targets[static_cast<size_t>(i)])
                    su::HitColorEffect(target, engine::Color::red);
            break;
        case BeatKind::PLACE:
            for (int i : Aimed(step))
                Place(i);
            break;
        case BeatKind::TARGET_CALL:
            for (int i : Aimed(step)) {
                BattleUnitCtr* target =
                    i < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(i)] : nullptr;
                if (!target)
                    continue;
                if (onTargetHit)
                    onTargetHit(target);
                if (onTargetHit2)
                    onTargetHit2(target);
            }
            break;
        case BeatKind::ON_HIT:
            if (onSkillEnd)
                onSkillEnd();
            if (onSkillEnd2)
                onSkillEnd2();
            break;
        case BeatKind::ATTACK_END:
            su::SetSkillAttackEnd(caster);
            break;
        case BeatKind::PLAY_END:
            if (onPlayEnd)
                onPlayEnd();
            break;
        case BeatKind::HIDE:
            if (engine::GameObject* part = Bound(b.child, b.part))
                part->SetActive(false);
            break;
        case BeatKind::SHOW:
            if (engine::GameObject* child = Bound(b.child, b.part)) {
                // A part shows with the child that holds it.
                if (engine::GameObject* holder = Bound(b.child); holder != child && !holder->activeSelf()) {
                    holder->SetActive(true);
                    shown_.emplace_back(holder);
                }
                // The placements below build on one another in this order: onto the first aimed
                // target, then the world origin, then the row's offset, and last a new parent. A
                // later one overrides or adds to the earlier.
                const std::vector<int> aimed = b.atTarget ? Aimed(step) : std::vector<int>{};
                if (!aimed.empty())
                    if (BattleUnitCtr* target = targets[static_cast<size_t>(aimed.front())]) {
                        child->transform()->SetPosition(su::TransformOf(target)->position());
                        child->transform()->Translate(Vector3{0, b.up, 0});
                    }
                if (b.fromOrigin)
                    child->transform()->SetPosition(Vector3::zero);
                if (b.placed || b.fromOrigin) {
                    // The x offset is mirrored by side unless placeUnsided is set: 100 becomes
                    // -100 when direction is -1. With fromOrigin the offset is added to where the
                    // world origin lies in local terms; otherwise it replaces the local position.
                    const Vector3 by{b.placeAt.x * (b.placeUnsided ? 1.0f : static_cast<float>(direction)),
                                     b.placeAt.y, b.placeAt.z};
                    child->transform()->SetLocalPosition(
                        b.fromOrigin ? child->transform()->localPosition() + by : by);
                }
                if (engine::SkeletonAnimation* sk = b.onFigure ? su::SkeletonOf(caster) : nullptr) {
                    // The world position is kept, so the part stays where it was just placed and
                    // from then on moves with the figure. It is listed in onField_ because it has
                    // left the play object and must be brought back.
                    child->transform()->SetParent(sk->gameObject()->transform(), true);
                    onField_.emplace_back(child);
                }
                if (engine::Transform* field =
                        b.onField && caster ? su::TransformOf(caster)->parent() : nullptr) {
                    // Here the world position is not kept, because fieldAt is a local position on
                    // the field. The play object's own mirroring no longer reaches the part, so
                    // fieldSided applies the side by hand.
                    child->transform()->SetParent(field, false);
                    Vector3 at = b.fieldAt;
                    if (b.fieldSided)
                        at.x *= static_cast<float>(direction);
                    child->transform()->SetLocalPosition(at);
                    onField_.emplace_back(child);
                }
                // What stood shown before the use stands so after it.
                if (!child->activeSelf())
                    shown_.emplace_back(child);
                child->SetActive(true);
                Track(child, b.track, caster);
            }
            break;
        case BeatKind::BG_ON:
            Background(true);
            break;
        case BeatKind::BG_OFF:
            Background(false);
            break;
        case BeatKind::END: {
            // The launched entries are handed to a coroutine that resets their parts after one
            // second, leaving the burst visible until then. The clear that follows puts the
            // moved-from list into a known empty state for the next use.
            if (!launched_.empty())
                StartCoroutine(ReadyLaunchedLater(std::move(launched_), 1));
            launched_.clear();
            // The caster and the field parts are put back before SkillEndReuse closes the use, so
            // that the next one starts from the original places and parents.
            CasterBack();
            BackFromField();
            const Play261Row* row = Row261();
            if (row && row->offAfterEnd > 0) {
                // With a late hide the background still goes at once, while the shown parts move
                // into HideLater. That coroutine owns its own list, so parts shown by a following
                // use are not mixed in with these.
                if (bgOn_)
                    Background(false);
                StartCoroutine(HideLater(std::move(shown_), row->offAfterEnd));
                shown_.clear();
            } else {
                HideShown();
            }
            SkillEndReuse(row ? row->endDelay : 0);
            break;
        }
        case BeatKind::HOLD:
            // HOLD hides the shown parts and marks the skill ended, but does not call CasterBack
            // or SkillEndReuse. Dash, lifts and hidden UI therefore stay as they are until a later
            // END, the end of a run or a cancel undoes them.
            HideShown();
            SetSkillEnd(true);
            break;
        case BeatKind::FIGURE:
            Figure(b.figure, step);
            break;
        case BeatKind::BACK: {
            const Play261Row* row = Row261();
            engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
            if (!row || !sk)
                break;
            // Clips the caster lacks are replaced or left out: a missing loop clip falls back to
            // IdleClip, and a missing followUp or backThen is simply not queued.
            const std::string_view loop = su::HasClip(caster, row->loopClip) ? row->loopClip : IdleClip;
            const bool hasBack = !row->followUp.empty() && su::HasClip(caster, row->followUp);
            const bool then = !row->backThen.empty() && su::HasClip(caster, row->backThen);
            const auto queueThen = [&] {
                if (!then)
                    return;
                if (engine::TrackEntryPtr e = sk->AddAnimation(0, row->backThen, true, 0))
                    e->SetTimeScale(row->backThenSpeed);
            };
            // With behind set, the clips are appended after what is playing now; otherwise the
            // current clip is cut off. In the second case backThen is queued only after a
            // followUp, because without one the loop clip itself starts at once.
            if (b.behind) {
                if (hasBack)
                    sk->AddAnimation(0, row->followUp, false, 0);
                queueThen();
                sk->AddAnimation(0, loop, true, 0);
            } else {
                sk->SetAnimation(0, hasBack ? row->followUp : loop, !hasBack);
                if (hasBack) {
                    queueThen();
                    sk->AddAnimation(0, loop, true, 0);
                }
            }
            break;
        }
        case BeatKind::DASH:
            if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster)) {
                engine::Transform* figure = sk->gameObject()->transform();
                // The starting x is taken at the first dash only, and later dashes count from it
                // rather than from where the figure is. From x 0 on side 1, dashX 200 goes to 200
                // and a following dashX 0 goes back to 0.
                if (!dashed_) {
                    dashed_ = true;
                    dashFrom_ = figure->localPosition().x;
                }
                engine::DOKill(figure);
                engine::DOLocalMoveX(figure, dashFrom_ + b.dashX * static_cast<float>(direction),
                                     b.dashSeconds)
                    ->SetEase(engine::Ease::Linear);
            }
            break;
        case BeatKind::LAUNCH:
            Launch(b);
            break;
        case BeatKind::STOP:
            if (engine::GameObject* part = Bound(b.child, b.part))
                if (auto* particles = part->GetComponentInChildren<engine::ParticleSystem>(true))
                    particles->Stop(true);
            break;
        case BeatKind::LIFT:
            for (int i : Aimed(step)) {
                engine::SkeletonAnimation* sk = i < static_cast<int>(targets.size())
                                                    ? su::SkeletonOf(targets[static_cast<size_t>(i)])
                                                    : nullptr;
                if (!sk)
                    continue;
                engine::Transform* figure = sk->gameObject()->transform();
                // The height is recorded at a figure's first lift only. A lift of 50 followed by
                // one of 30 therefore heads for the start height plus 80, even if the second
                // begins while the figure is still rising.
                auto [it, first] = lifted_.try_emplace(sk->gameObject());
                if (first)
                    it->second = {engine::Ref<engine::GameObject>(sk->gameObject()),
                                  figure->localPosition().y, 0};
                // Each lift from where the earlier ones take it, even when one of them is still on its way.
                it->second.by += b.lift;
                engine::DOKill(figure);
                engine::DOLocalMoveY(figure, it->second.from + it->second.by, b.liftSeconds)
                    ->SetEase(b.liftEase);
            }
            break;
        case BeatKind::UI_OFF:
        case BeatKind::UI_ON:
            if (caster) {
                // Both calls take the shown state as their argument: UI_OFF passes false and UI_ON
                // passes true. CasterBack relies on the same sense when it passes true to bring
                // the UI back.
                uiHidden_ = b.kind == BeatKind::UI_OFF;
                caster->HideCharacterUI(!uiHidden_);
                caster->BuffEffectOnOff(!uiHidden_);
            }
            break;
    }
}

// Sends a pooled entry flying at the first target. Part 0 is on during the flight and part 1 off;
// Strike swaps them when the hit lands, recognising the entry by its place in launched_.
void Play261::Launch(const Beat& b) {
    const Play261Row* row = Row261();
    if (!row || targets.empty() || !targets.front() || b.child < 0)
        return;
    // The same slot that EntryOf gives target 0 at strike number child: with three targets, child
    // 2 means slot 6. The launch number and the later strike have to agree on this, or the strike
    // would use a different entry from the one that flew.
    const size_t slot = static_cast<size_t>(b.child) * targets.size();
    engine::GameObject* entry = slot < effectPool.size() ? effectPool[slot].get() : nullptr;
    if (!entry)
        return;
    BattleUnitCtr* target = targets.front();
    ss::EffectLayerSetting(entry, target, row->entryOrder);
    ShowPart(entry, 0, true);
    ShowPart(entry, 1, false);
    entry->transform()->SetLocalPosition(
        Vector3{b.from.x * static_cast<float>(direction), b.from.y, b.from.z});
    entry->SetActive(true);
    const Vector3 drift = Scattered(*row);
    // Marked as flown so that Place neither moves the entry back onto the target nor scatters it a
    // second time.
    if (!flown_.empty())
        flown_.front() = true;
    launched_.emplace_back(entry);
    StartCoroutine(Fly(engine::Ref<engine::GameObject>(entry), su::TransformOf(target)->position(), drift,
                       b.launchSeconds));
}

// Moves the entry to a point fixed at launch, so a target that moves afterwards is not followed.
// The reference is tested again after each frame because the entry may be destroyed during the
// flight.
engine::Routine Play261::Fly(engine::Ref<engine::GameObject> entry, Vector3 to, Vector3 drift,
                             float seconds) {
    if (!entry)
        co_return;
    const Vector3 from = entry->transform()->position();
    const double start = engine::Time::timeAsDouble();
    for (;;) {
        if (!entry)
            co_return;
        // Time is measured from the start rather than added up, and capped at 1 so that the last
        // frame lands exactly on the target plus the full drift. A duration of zero or less lands
        // at once.
        const float t =
            seconds > 0 ? std::min(static_cast<float>((engine::Time::timeAsDouble() - start) / seconds), 1.0f)
                        : 1.0f;
        // Toward the target, speeding up, and drifting off it at an even pace.
        const float k = engine::EaseValue(engine::Ease::InCubic, t);
        entry->transform()->SetPosition(from + (to - from) * k + drift * t);
        if (t >= 1)
            co_return;
        co_await engine::NextFrame{};
    }
}

engine::Routine Play261::ReadyLaunchedLater(std::vector<engine::Ref<engine::GameObject>> entries,
                                            float seconds) {
    co_await engine::WaitForSeconds{seconds};
    for (auto& entry : entries)
        if (entry) {
            ShowPart(entry.get(), 0, true);
            ShowPart(entry.get(), 1, false);
        }
}

// Undoes dash, lifts and hidden UI. It clears its own records, so calling it again does nothing;
// END, a run that finishes without one and a cancel can all use it.
void Play261::CasterBack() {
    // The lifted figures back down at once.
    for (auto& [key, lifted] : lifted_) {
        // Lifts that cancel out, such as 50 and then -50, leave a sum of 0; the last tween is
        // already heading for the start height and is left to finish.
        if (!lifted.figure || lifted.by == 0)
            continue;
        engine::DOKill(lifted.figure->transform());
        Vector3 p = lifted.figure->transform()->localPosition();
        p.y = lifted.from;
        lifted.figure->transform()->SetLocalPosition(p);
    }
    lifted_.clear();
    if (dashed_)
        if (engine::SkeletonAnimation* sk = su::SkeletonOf(caster)) {
            engine::Transform* figure = sk->gameObject()->transform();
            // The tween is stopped before the position is set, since a dash still running would
            // carry the figure off again on the next frame.
            engine::DOKill(figure);
            Vector3 p = figure->localPosition();
            p.x = dashFrom_;
            figure->SetLocalPosition(p);
        }
    dashed_ = false;
    if (uiHidden_ && caster) {
        caster->HideCharacterUI(true);
        caster->BuffEffectOnOff(true);
    }
    uiHidden_ = false;
}

// Lands one hit on target i: shows its pooled entry if the beat names no child of its own, counts
// the strike, then deals the beat's share of the attack. An index out of range or an empty target
// is passed over without counting.
void Play261::Strike(const Beat& beat, int i) {
    if (i < 0 || i >= static_cast<int>(targets.size()))
        return;
    BattleUnitCtr* target = targets[static_cast<size_t>(i)];
    if (!target)
        return;
    if (beat.child < 0) {
        if (engine::GameObject* fx = EntryOf(i);
            fx &&
            std::any_of(launched_.begin(), launched_.end(), [fx](const auto& e) { return e.get() == fx; })) {
            ShowPart(fx, 0, false);
            ShowPart(fx, 1, true);
        }
        // Scaled before Place shows the entry, so that it does not appear at its old size.
        if (engine::GameObject* fx = EntryOf(i); fx && beat.entryScale > 0)
            fx->transform()->SetLocalScale(Vector3{beat.entryScale, beat.entryScale, beat.entryScale});
        Place(i, beat.plain);
    }
    if (static_cast<size_t>(i) < strikes_.size())
        ++strikes_[static_cast<size_t>(i)];
    DealDamage(target, HitAmount(target, attack * beat.share));
}

// The pool is laid out strike by strike, one slot per target. With 3 targets and 2 entries each,
// target 1 uses slot 1 for its first strike, slot 4 for its second and slot 1 again for its third.
// The lower limit of 1 on perTarget keeps the remainder from dividing by zero with a small pool.
engine::GameObject* Play261::EntryOf(int i) const {
    const Play261Row* row = Row261();
    if (!row || row->groupChild >= 0 || i < 0)
        return nullptr;
    const int n = static_cast<int>(targets.size());
    const int perTarget =
        row->perTarget > 0 ? row->perTarget : std::max(static_cast<int>(effectPool.size()) / kMaxTargets, 1);
    const int k = static_cast<size_t>(i) < strikes_.size() ? strikes_[static_cast<size_t>(i)] % perTarget : 0;
    const size_t slot = static_cast<size_t>(k * n + i);
    return slot < effectPool.size() ? effectPool[slot].get() : nullptr;
}

// Gives the row's upward offset plus a random shift on each axis whose range has some width. An
// axis without width draws nothing, so it does not advance the stream.
Vector3 Play261::Scattered(const Play261Row& row) {
    // Where on a target a hit lands is no outcome: it is drawn on the hit effects' own stream.
    engine::RandomSource& draw = PresentationRandom(PresentationStream::HitEffect);
    Vector3 by{0, row.entryUp, 0};
    if (row.scatterX[1] > row.scatterX[0])
        by.x += static_cast<float>(draw.Range(row.scatterX[0], row.scatterX[1]));
    if (row.scatterY[1] > row.scatterY[0])
        by.y += static_cast<float>(draw.Range(row.scatterY[0], row.scatterY[1]));
    return by;
}

// Shows the entry of target i's coming strike on that target. It does not count the strike, so a
// PLACE beat and the STRIKE after it work on the same entry.
void Play261::Place(int i, bool plain) {
    BattleUnitCtr* target = targets[static_cast<size_t>(i)];
    engine::GameObject* fx = target ? EntryOf(i) : nullptr;
    const Play261Row* row = Row261();
    if (!fx || !row)
        return;
    const bool flown = static_cast<size_t>(i) < flown_.size() && flown_[static_cast<size_t>(i)];
    // A flown entry is layered over its target already, and lands where its flight took it.
    if (!flown) {
        // The order of these calls matters: the whole entry is layered first, and then its first
        // child gets its back order or fixed figure order on top of that. Reversed, the general
        // setting would undo the special ones.
        engine::SkeletonAnimation* own = su::SkeletonOf(caster);
        if (row->entryFixedOrder >= 0 && own)
            skillstage::LayerSetting(fx, own->sortingLayerName, row->entryFixedOrder);
        else
            ss::EffectLayerSetting(fx, target, row->entryOrder);
        if (row->entryBackOrder != 0 && fx->transform()->childCount() > 0) {
            BattleUnitCtr* under =
                row->entryBackAtFirst && !targets.empty() && targets.front() ? targets.front() : target;
            ss::EffectLayerSetting(fx->transform()->GetChild(0)->gameObject(), under, row->entryBackOrder);
        }
        if (row->entryFigureOrder >= 0 && fx->transform()->childCount() > 0)
            FigureLayerFixed(fx->transform()->GetChild(0)->gameObject(), row->entryFigureOrder);
        fx->transform()->SetPosition(su::TransformOf(target)->position());
        // A plain placement keeps the upward offset but leaves out the scatter, and so takes no
        // draw from the stream. ownEntryX applies only when the caster is its own target.
        Vector3 by = plain ? Vector3{0, row->entryUp, 0} : Scattered(*row);
        if (target == caster)
            by.x += row->ownEntryX * static_cast<float>(direction);
        fx->transform()->Translate(by);
    }
    fx->SetActive(true);
}

namespace {
// The part under `from` at these child indices; `from` itself for an empty path.
engine::GameObject* Under(engine::GameObject* from, const std::vector<int>& path) {
    for (size_t k = 0; from && k < path.size(); ++k)
        from = path[k] >= 0 && path[k] < from->transform()->childCount()
                   ? from->transform()->GetChild(path[k])->gameObject()
                   : nullptr;
    return from;
}
}  // namespace

// Collects the figures first, either from the aimed targets' pool entries or from one bound part,
// and then applies the shared settings to them. Entry-only work such as flight, growth and
// layering happens while collecting.
void Play261::Figure(const BeatFigure& f, const Step& step) {
    std::vector<engine::GameObject*> figures;
    if (f.onEntry) {
        for (int i : Aimed(step)) {
            engine::GameObject* entry = EntryOf(i);
            if (!entry || entry->transform()->childCount() == 0)
                continue;
            BattleUnitCtr* target =
                i < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(i)] : nullptr;
            if (f.fromCaster)
                if (engine::SkeletonAnimation* own = su::SkeletonOf(caster)) {
                    entry->transform()->SetPosition(own->gameObject()->transform()->position());
                    entry->transform()->Translate(f.by);
                }
            // Its burst and trail are drawn over the target it goes to.
            if (f.fromCaster && target)
                ss::EffectLayerSetting(entry, target, 3);
            if (f.overTarget != 0 && target)
                FigureLayerOn(entry->transform()->GetChild(0)->gameObject(), target, f.overTarget);
            ShowPart(entry, f.hidePart, false);
            ShowPart(entry, f.showPart, true);
            if (engine::GameObject* hits = f.hideChildrenOf >= 0 ? Under(entry, {f.hideChildrenOf}) : nullptr)
                for (int k = 0; k < hits->transform()->childCount(); ++k)
                    hits->transform()->GetChild(k)->gameObject()->SetActive(false);
            if (engine::GameObject* shown = f.showPath.empty() ? nullptr : Under(entry, f.showPath))
                shown->SetActive(true);
            // The entry goes with the pool at the end of the use.
            entry->SetActive(true);
            engine::GameObject* figure = entry->transform()->GetChild(0)->gameObject();
            figures.push_back(figure);
            engine::GameObject* grown = Under(figure, f.growPart);
            if (f.grow > 0 && grown) {
                engine::Transform* ft = grown->transform();
                // The part's own scale is remembered the first time it grows. A pooled part may be
                // met again at a changed scale, and reading it afresh would make that the new full
                // size. The remembered scale is the goal unless growTo names one.
                const auto own = grownScale_.try_emplace(grown, ft->localScale()).first->second;
                engine::DOKill(ft);
                // Growth starts from nothing unless growOn is set, which carries on from the
                // present scale, for instance in a second stage.
                if (!f.growOn)
                    ft->SetLocalScale(Vector3::zero);
                auto tween =
                    engine::DOScale(ft, f.growTo > 0 ? Vector3{f.growTo, f.growTo, f.growTo} : own, f.grow);
                if (f.growEase != engine::Ease::Unset)
                    tween->SetEase(f.growEase);
            }
            if (f.partRise != 0 && grown) {
                engine::Transform* gt = grown->transform();
                const float to = gt->localPosition().y + f.partRise;
                if (f.partRiseSeconds > 0) {
                    engine::DOLocalMoveY(gt, to, f.partRiseSeconds);
                } else {
                    engine::DOKill(gt);
                    Vector3 p = gt->localPosition();
                    p.y = to;
                    gt->SetLocalPosition(p);
                }
            }
            if (engine::GameObject* layered = f.layerPart.empty() ? nullptr : Under(figure, f.layerPart);
                layered && target) {
                // The target's layer, at the fixed order.
                ss::EffectLayerSetting(layered, target, 0);
                ss::EffectLayerOrder(layered, f.layerOrder);
            }
            if (f.flySeconds > 0 && target) {
                skillthrow::ThrowInArc(entry, entry->transform()->localPosition(),
                                       su::TransformOf(target)->position() + Vector3{0, f.landUp, 0},
                                       f.flySeconds, f.rise, 0);
                // From now on Place leaves this target's entry where the throw takes it and does
                // not change its layers.
                flown_[static_cast<size_t>(i)] = true;
            }
        }
    } else if (!f.part.empty()) {
        engine::GameObject* part = Bound(f.part.front());
        for (size_t k = 1; part && k < f.part.size(); ++k)
            part = f.part[k] < part->transform()->childCount()
                       ? part->transform()->GetChild(f.part[k])->gameObject()
                       : nullptr;
        if (part) {
            part->SetActive(true);
            // Listed so that HideShown or HideLater turns the part off at the end of the use.
            shown_.emplace_back(part);
            figures.push_back(part);
            if (f.runSeconds > 0) {
                engine::Transform* t = part->transform();
                // The starting point is set while the part is still under the play object, so that
                // runFrom is read in the play's own space; the move to the field then keeps that
                // place in the world. On the field a runX of 300 becomes -300 for side -1.
                t->SetLocalPosition(f.runFrom);
                float runX = f.runX;
                engine::Transform* field =
                    f.runOnField && caster ? su::TransformOf(caster)->parent() : nullptr;
                if (field) {
                    // The play object's turn is left behind with it: the run takes the side itself.
                    t->SetParent(field, true);
                    onField_.emplace_back(part);
                    runX *= static_cast<float>(direction);
                }
                engine::DOLocalMoveX(t, t->localPosition().x + runX, f.runSeconds)
                    ->SetEase(engine::Ease::Linear);
            }
        }
    }
    const Play261Row* row = Row261();
    for (engine::GameObject* figure : figures) {
        figure->SetActive(true);
        // A pooled figure keeps the row's fixed order from the moment it shows.
        if (f.onEntry && row && row->entryFigureOrder >= 0)
            FigureLayerFixed(figure, row->entryFigureOrder);
        // Zero is a real setting here, meaning fully transparent; a negative alpha leaves the
        // figure as it is.
        if (f.alpha >= 0)
            FigureAlpha(figure, f.alpha);
        if (f.fadeOut > 0)
            FadeFigure(figure, 0, f.fadeOut, f.fadeOutAfter);
        if (f.trail != 0 && figure->transform()->childCount() > 0)
            if (auto* trail =
                    figure->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) {
                // The sign carries the choice: above zero plays the trail, below zero stops it,
                // and zero never gets here.
                if (f.trail > 0)
                    trail->Play();
                else
                    trail->Stop();
            }
        engine::SkeletonAnimation* sk = FigureOf(figure);
        if (sk && !f.clip.empty() && sk->FindAnimation(f.clip))
            sk->SetAnimation(0, f.clip, f.loop);
        // Last on purpose, since the figure was switched on at the top of the loop and its alpha,
        // trail and clip are set before it goes off.
        if (f.figureOff)
            figure->SetActive(false);
    }
}

// Brings parts back under the play object at their present place in the world, stopping their
// tweens first so that a run does not go on in the new parent's space. They return as its last
// children, which the bound list does not mind.
void Play261::BackFromField() {
    for (auto& part : onField_)
        if (part) {
            engine::DOKill(part->transform());
            part->transform()->SetParent(transform(), true);
        }
    onField_.clear();
}

// A cancel can come between any two beats, so caster and field parts are restored here before the
// base class handles the rest.
void Play261::OnSkillCancle() {
    CasterBack();
    BackFromField();
    TableSkillPlay::OnSkillCancle();
}

void Play261::OnDestroy() {
    // A part still out on the field goes with the play.
    for (auto& part : onField_)
        if (part && !part->transform()->IsChildOf(transform()))
            engine::Destroy(part.get());
    onField_.clear();
    TableSkillPlay::OnDestroy();
}

// Turns off what this use switched on, and the background if it is still on. Clearing the list
// makes a second call harmless.
void Play261::HideShown() {
    for (auto& child : shown_)
        if (child)
            child->SetActive(false);
    shown_.clear();
    if (bgOn_)
        Background(false);
}

// Takes the list by value so that it lives through the wait. Parts may be destroyed meanwhile,
// hence the test of each reference.
engine::Routine Play261::HideLater(std::vector<engine::Ref<engine::GameObject>> shown, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    for (auto& child : shown)
        if (child)
            child->SetActive(false);
}

// A negative bgColor means the row has no background; bgOn_ then stays unset and the closing
// methods have nothing to switch off.
void Play261::Background(bool on) {
    const Play261Row* row = Row261();
    if (!row || row->bgColor < 0)
        return;
    if (on)
        skillscene::SkillSpecialBgEffectOn(row->bgColor, row->bgEffect, row->bgFollowsSide ? direction : 1);
    else
        skillscene::SkillSpecialBgEffectOff(0);
    bgOn_ = on;
}

// ---- 261047 ----

void SP_261047::InitHitEffectRoot() {
    // The scrolled material is taken from the template before its copies are made from it.
    if (!scrolled && transform()->childCount() > 1)
        if (auto* particles =
                transform()->GetChild(1)->gameObject()->GetComponentInChildren<engine::ParticleSystem>())
            scrolled = particles->renderer.material;
    Play261::InitHitEffectRoot();
}

// The scroll starts with the first PLACE and keeps running through later ones, since starting it
// again would make the pattern jump.
void SP_261047::RunBeat(const Step& step) {
    if (step.beat->kind == BeatKind::PLACE && !scroll_.running())
        scroll_.Start(*this, scrolled, {.toY = 1, .period = 3});
    // The scroll ends with the use that started it, back at its first offset.
    if (step.beat->kind == BeatKind::END)
        scroll_.Stop();
    Play261::RunBeat(step);
}

// ---- 261045 ----

void SP_261045::InitHitEffectRoot() {
    Play261::InitHitEffectRoot();
    if (setUp_)
        return;
    setUp_ = true;
    FigureLayerFixed(Bound(0), 95);
    FigureAlpha(Bound(0), 0);
}

// Drives the figure's clips around the base beats: Appear when the background comes on, Angry from
// the first strike, Idle when the background goes. A missing figure or clip skips the animation
// only, and the base still runs the beat.
void SP_261045::RunBeat(const Step& step) {
    engine::GameObject* figure = Bound(0);
    engine::SkeletonAnimation* sk = FigureOf(figure);
    const auto play = [sk](std::string_view clip, bool loop) {
        if (sk && sk->FindAnimation(clip))
            sk->SetAnimation(0, clip, loop);
    };
    switch (step.beat->kind) {
        case BeatKind::BG_ON:
            // Started afresh, so seen again after the last use's fade.
            raging_ = false;
            if (sk)
                sk->Initialize(true);
            play("Appear", false);
            break;
        case BeatKind::STRIKE:
            // The flag lets just the first strike start the looping clip; without it each further
            // strike would throw the loop back to its beginning.
            if (!raging_) {
                raging_ = true;
                play("Angry", true);
            }
            break;
        case BeatKind::BG_OFF:
            play("Idle", true);
            StartCoroutine(FadeOut());
            break;
        default:
            break;
    }
    Play261::RunBeat(step);
}

// Half a second of waiting and half a second of fading, so the figure is gone one second after the
// BG_OFF beat.
engine::Routine SP_261045::FadeOut() {
    co_await engine::WaitForSeconds{0.5f};
    FadeFigure(Bound(0), 0, 0.5f);
}

// ---- 261043 ----

engine::Routine SP_261043::PlayHit() {
    co_await engine::WaitForSeconds{0.1f};
    std::vector<engine::Ref<BattleUnitCtr>> use(targets.begin(), targets.end());
    std::vector<engine::Ref<engine::GameObject>> fx(use.size());
    engine::Transform* field = su::TransformOf(caster) ? su::TransformOf(caster)->parent() : nullptr;
    for (size_t i = 0; i < use.size(); ++i) {
        if (!use[i] || i >= effectPool.size() || !effectPool[i])
            continue;
        fx[i] = effectPool[i];
        // The entry takes the field as its parent so that it no longer depends on the play
        // object's own transform; its place is set just below from the target's position.
        if (field)
            fx[i]->transform()->SetParent(field, false);
        ss::EffectLayerSetting(fx[i].get(), use[i].get(), 8);
        fx[i]->transform()->SetPosition(su::TransformOf(use[i].get())->position());
        fx[i]->SetActive(true);
    }
    co_await engine::WaitForSeconds{0.2f};
    // Each hit event deals its share of the attack, so a use deals the attack once in all.
    const float share = attack / static_cast<float>(std::max(hitCount, 1));
    const engine::Color blue{0, 0, 1, 1};
    for (auto& target : use) {
        if (!target)
            continue;
        DealBlow(target.get(), 0.4f * share);
        su::HitColorEffect(target.get(), blue);
    }
    ss::CameraShake(50, 0.2f, 0, 0.7f, 1, 0.02f);
    co_await engine::WaitForSeconds{0.25f};
    for (size_t i = 0; i < use.size(); ++i) {
        if (!use[i])
            continue;
        if (fx[i]) {
            // The sideways shift is for show only, so it is drawn on the hit effects' stream and
            // leaves the battle's own draws unchanged.
            const int shift = PresentationRandom(PresentationStream::HitEffect).Range(-15, 15);
            fx[i]->transform()->Translate(Vector3{static_cast<float>(shift), 0, 0});
        }
        DealBlow(use[i].get(), 0.6f * share);
        su::HitColorEffect(use[i].get(), blue);
    }
    ss::CameraShake(60, 0.2f, 0, 0.7f, 1, 0.02f);
    if (onHit)
        onHit();
    // Counted after both blows and onHit, so the closing callbacks follow the last damage. The
    // equality test needs hitIndex to start each use at zero and to rise by one per event.
    ++hitIndex;
    // The logic's callbacks and the attack end once, at the last hit event.
    if (hitIndex == hitCount)
        LastHitCallbacks();
    co_await engine::WaitForSeconds{0.1f};
    if (ss::SeVolume() > 0)
        ss::PlaySFX(922082);
}

// Without caster data no damage is dealt, while the tint, shake and callbacks in PlayHit still go
// on.
void SP_261043::DealBlow(BattleUnitCtr* target, float amount) {
    if (casterData)
        su::OnDamageForSkill(target, caster, *casterData, amount, 0);
}

}  // namespace family261_beats
