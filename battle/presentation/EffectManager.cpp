/*
 * Runs short interface animations as coroutines and applies settings to whole trees of particle
 * systems. The click operations all end in one of three pulse routines, which tween the scale and
 * wait step by step. The list entrances hide the items, let the layout settle, and then hand them
 * to SlideItemsIn, because the slides end at the positions the layout gave. Grid and table
 * entrances share one routine handle and one remembered slide tween, which a restart uses to cut
 * the previous run short. Since objects can be destroyed while a routine waits, the routines hold
 * them as Ref and test them again after waiting.
 */
#include "battle/presentation/EffectManager.h"

#include <algorithm>
#include <typeinfo>

#include "app/sound/SoundIds.h"
#include "app/sound/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UITweener.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

using engine::Vector3;

namespace {

// Seconds per pulse step, used both as tween length and as wait, so one scale tween has run its
// time when the next begins.
constexpr float kPulseStep = 0.05f;

// Calls `f` on every particle system at and below `effect`, inactive ones too, in tree order (what
// GetComponentsInChildren<ParticleSystem>(true) lists). A unit's whole tree is walked at each skill, so
// the exact type is compared rather than cast to, which searches each other component's hierarchy;
// nothing derives from ParticleSystem.
template <class F>
void ForParticlesBelow(engine::GameObject* effect, F&& f) {
    // This test lets the layer and time operations pass a null effect straight through.
    if (!effect)
        return;
    for (const auto& c : effect->components()) {
        if (!c)
            continue;
        const engine::Component& component = *c;
        if (typeid(component) == typeid(engine::ParticleSystem))
            f(static_cast<engine::ParticleSystem*>(c.get()));
    }
    for (engine::Transform* child : effect->transform()->children())
        ForParticlesBelow(child->gameObject(), f);
}

}  // namespace

EffectManager* EffectManager::Ins() {
    return engine::Singleton<EffectManager>::Ins("_EffectManager");
}

void EffectManager::Awake() {
    // Routines started on this object carry on across scene loads, so they can outlive the buttons
    // and lists they work on.
    if (engine::Engine* e = engine::Engine::Current())
        e->DontDestroyOnLoad(gameObject());
}

void EffectManager::PlaySound(int id) {
    if (SoundManager* sound = SoundManager::Instance())
        StartCoroutine(sound->PlaySFX(id, 1.0f));
}

// Scales through 0.9, 1.05 and 1.0 times `base`, 0.15 s in all: a base of 2 gives 1.8, 2.1, 2.0. A
// `sound` of 0 plays nothing. The button arrives as a Ref, so its destruction between steps ends
// the pulse.
engine::Routine EffectManager::Pulse(engine::Ref<engine::GameObject> button, Vector3 base, int sound) {
    if (!button)
        co_return;
    if (sound)
        PlaySound(sound);
    for (float k : {0.9f, 1.05f, 1.0f}) {
        if (!button)
            co_return;
        engine::DOScale(button->transform(), base * k, kPulseStep);
        co_await engine::WaitForSeconds{kPulseStep};
    }
}

engine::Routine EffectManager::ClickButton(engine::GameObject* button, ButtonEffectKind /*kind*/) {
    // Both kinds give the same pulse and sound.
    return Pulse(button, {1, 1, 1}, CLICK_BTN);
}

engine::Routine EffectManager::ClickButton(engine::GameObject* button, Vector3 baseScale) {
    return Pulse(button, baseScale, CLICK_BTN);
}

void EffectManager::ClickButton2(engine::GameObject* button, ButtonEffectKind kind) {
    StartCoroutine(ClickButton(button, kind));
}

void EffectManager::Click(engine::GameObject* button) {
    if (EffectManager* effects = Ins(); effects && button)
        effects->ClickButton2(button);
}

engine::Routine EffectManager::ClickButton_NoSound(engine::GameObject* button) {
    return Pulse(button, {1, 1, 1}, 0);
}

engine::Routine EffectManager::CancelPulse(engine::Ref<engine::GameObject> button) {
    if (!button)
        co_return;
    PlaySound(CANCEL_BTN);
    for (float k : {0.9f, 1.05f}) {
        if (!button)
            co_return;
        engine::DOScale(button->transform(), Vector3{k, k, k}, kPulseStep);
        co_await engine::WaitForSeconds{kPulseStep};
    }
    // No wait follows this last tween, so the routine ends after about 0.1 s while the button is
    // still returning. It returns to unit scale, not to the scale it had before.
    if (button)
        engine::DOScale(button->transform(), Vector3{1, 1, 1}, kPulseStep);
}

engine::Routine EffectManager::ClickCancelButton(engine::GameObject* button) {
    return CancelPulse(button);
}

engine::Routine EffectManager::AreaPulse(engine::Ref<engine::GameObject> button) {
    if (!button)
        co_return;
    // The scale on entry counts as the rest scale: (2, 2, 1) swells to (2.3, 2.3, 1) and then
    // returns to (2, 2, 1).
    Vector3 s = button->transform()->localScale();
    auto swell = engine::DOScale(button->transform(), Vector3{s.x * 1.15f, s.y * 1.15f, s.z}, kPulseStep);
    // Named: GCC 12 destroys the captures of an awaited temporary twice.
    engine::WaitUntil untilSwellDone([swell] { return swell->IsDone(); });
    co_await untilSwellDone;
    if (button)
        engine::DOScale(button->transform(), s, kPulseStep);
}

engine::Routine EffectManager::ClickAreaButtonEffect(engine::GameObject* button) {
    return AreaPulse(button);
}

// --- list entrance ---

void EffectManager::GridItemEffect(engine::UIGrid* grid, std::function<void()> onEnd) {
    // Only a repeat for the same grid stops the running entrance, and a routine stopped before its
    // end never calls its onEnd. For another grid the earlier routine runs on and just its handle
    // is replaced.
    if (listRoutineSet_ && grid && lastGrid.get() == grid) {
        listRoutine.Stop();
        if (auto slide = lastSlideTween.lock())
            slide->Complete(true);
    }
    lastGrid = grid;
    listRoutine = StartCoroutine(GridRoutine(grid, std::move(onEnd)));
    listRoutineSet_ = true;
}

namespace {

// The active children of a list, each made invisible at once.
std::vector<engine::Ref<engine::GameObject>> HideActiveChildren(engine::Transform* list) {
    std::vector<engine::Ref<engine::GameObject>> items;
    for (int i = 0; i < list->childCount(); ++i) {
        engine::GameObject* child = list->GetChild(i)->gameObject();
        // Inactive children are left out of the list, so they keep their alpha and take no place
        // in the stagger.
        if (!child->activeSelf())
            continue;
        engine::kit::SetWidgetAlpha(child, 0);
        items.emplace_back(child);
    }
    return items;
}

}  // namespace

// Expects the layout to be finished, since each item's current local position is taken as its
// destination. The delay grows by a shrinking step: one item per row gives 0, 0.09, 0.17, 0.24 s.
// Otherwise it grows only at the start of a row, so with perLine 3 items 0 to 2 start at 0 and
// items 3 to 5 at 0.09 s.
void EffectManager::SlideItemsIn(std::vector<engine::Ref<engine::GameObject>>& items, bool onePerRow,
                                 int perLine) {
    // Must come before the sort, whose comparison dereferences both items.
    std::erase_if(items, [](const engine::Ref<engine::GameObject>& g) { return !g; });
    // A stable sort keeps items of equal height in child order, so a row stays together for the
    // index arithmetic below.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a->transform()->position().y > b->transform()->position().y;
    });
    float delay = 0, step = 0.1f;
    for (size_t index = 0; index < items.size(); ++index) {
        engine::GameObject* item = items[index];
        auto* widget = item->GetComponent<engine::UIWidget>();
        // Items this far down in world space are shown in place at once. They add nothing to the
        // delay.
        if (static_cast<double>(item->transform()->position().y) < -1.2) {
            if (widget)
                widget->SetAlpha(1);
            continue;
        }
        // A TweenAlpha left enabled would write the same alpha as the fade below.
        if (auto* tweenAlpha = item->GetComponent<engine::TweenAlpha>())
            tweenAlpha->SetEnabled(false);
        if (widget)
            widget->SetAlpha(0);
        float nextStep = step - 0.01f;
        float nextDelay = delay + nextStep;
        Vector3 offset;
        if (onePerRow) {
            offset = {250, 0, 0};
        } else {
            // Testing perLine first avoids a modulo by zero; with 0 all items move as a single
            // row.
            if (index != 0 && perLine != 0 && index % static_cast<size_t>(perLine) == 0) {
                delay = nextDelay;
                step = nextStep;
            }
            offset = {0, -50, 0};
        }
        Vector3 place = item->transform()->localPosition();
        // The item jumps to its offset place now and waits there through its delay: a slot at x =
        // 40 in a one-per-row list starts from x = 290.
        item->transform()->SetLocalPosition(place + offset);
        auto slide = engine::DOLocalMove(item->transform(), place, 0.25f);
        slide->SetEase(engine::Ease::OutQuad).SetDelay(delay);
        // Overwritten on each turn, so after the loop it refers to the last item that slid.
        lastSlideTween = slide;
        if (widget)
            engine::DOFade(widget, 1.0f, 0.25f)->SetDelay(delay);
        if (onePerRow) {
            delay = nextDelay;
            step = nextStep;
        }
    }
    items.clear();
}

engine::Routine EffectManager::GridRoutine(engine::Ref<engine::UIGrid> grid, std::function<void()> onEnd) {
    if (!grid)
        co_return;
    int perLine = grid->maxPerLine;
    std::vector<engine::Ref<engine::GameObject>> items = HideActiveChildren(grid->transform());
    // The items are already hidden here, so they do not show in their old places during this
    // frame.
    co_await engine::NextFrame{};
    if (!grid)
        co_return;
    grid->Reposition();
    while (grid && grid->repositionNow())
        co_await engine::NextFrame{};
    if (!grid)
        co_return;
    // A vertical arrangement counts as one item per row whatever its perLine.
    SlideItemsIn(items, grid->arrangement == engine::UIGrid::Arrangement::Vertical || perLine == 1, perLine);
    if (grid)
        grid->Reposition();
    // Called once the slides have been set up, not when they have ended. If the grid is destroyed
    // earlier, it is not called at all.
    if (onEnd)
        onEnd();
}

void EffectManager::GridItemEffect(engine::UITable* table) {
    if (listRoutineSet_ && table && lastTable.get() == table) {
        listRoutine.Stop();
        if (auto slide = lastSlideTween.lock())
            slide->Complete(true);
    }
    lastTable = table;
    listRoutine = StartCoroutine(CoGridItemEffect(table));
    listRoutineSet_ = true;
}

engine::Routine EffectManager::CoGridItemEffect(engine::UITable* table) {
    engine::Ref<engine::UITable> list(table);
    if (!list)
        co_return;
    const int columns = list->columns;
    std::vector<engine::Ref<engine::GameObject>> items = HideActiveChildren(list->transform());
    list->Reposition();
    while (list && list->repositionNow())
        co_await engine::NextFrame{};
    if (!list)
        co_return;
    // Fewer than two columns, 0 included, means one item per row, so SlideItemsIn does not divide
    // by the column count then.
    SlideItemsIn(items, columns < 2, columns);
    // The closing layout waits for the last item's slide, because laying out the table sooner
    // would move that item in mid-flight.
    if (auto slide = lastSlideTween.lock()) {
        engine::WaitUntil slid([weak = lastSlideTween] {
            auto t = weak.lock();
            return !t || t->IsDone();
        });
        co_await slid;
    }
    if (list)
        list->Reposition();
}

engine::Routine EffectManager::CoGridItemEffectForMyRoom(engine::UITable* table) {
    engine::Ref<engine::UITable> list(table);
    co_await engine::NextFrame{};
    // Tested after the wait, which covers both a null table and one destroyed during that frame.
    if (!list)
        co_return;
    list->Reposition();
    while (list && list->repositionNow())
        co_await engine::NextFrame{};
}

// --- particles ---

void EffectManager::EffectLayerSetting(engine::GameObject* effect, const engine::SkeletonAnimation* reference,
                                       int orderOffset) {
    if (!effect || !reference)
        return;
    // Layer and order are read once, so later changes to the reference do not reach the effect. An
    // order of 20 with an offset of -5 gives 15.
    const std::string layer = reference->sortingLayerName;
    const int order = reference->sortingOrder + orderOffset;
    ForParticlesBelow(effect, [&](engine::ParticleSystem* p) {
        p->renderer.sortingLayerName = layer;
        p->renderer.sortingOrder = order;
    });
}

void EffectManager::EffectLayerSetting(engine::GameObject* effect, int sortingOrder) {
    ForParticlesBelow(effect, [&](engine::ParticleSystem* p) { p->renderer.sortingOrder = sortingOrder; });
}

void EffectManager::EffectLayerSetting(engine::GameObject* effect, const std::string& sortingLayer,
                                       int sortingOrder) {
    ForParticlesBelow(effect, [&](engine::ParticleSystem* p) {
        p->renderer.sortingLayerName = sortingLayer;
        p->renderer.sortingOrder = sortingOrder;
    });
}

void EffectManager::EffectTimeScale(engine::GameObject* effect, bool unscaled) {
    ForParticlesBelow(effect, [&](engine::ParticleSystem* p) { p->main.useUnscaledTime = unscaled; });
}

// With the same arguments a second call undoes the first: the half turns add up to 360 degrees,
// flip.x toggles between 0 and 1, and the pivot changes sign twice. mirrorPivot has no effect
// unless flipParticles is set.
void EffectManager::ReverseEffect(engine::GameObject* effect, bool flipParticles, bool mirrorPivot) {
    if (!effect)
        return;
    engine::Transform* t = effect->transform();
    Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y + 180.0f, e.z});
    if (!flipParticles)
        return;
    ForParticlesBelow(effect, [&](engine::ParticleSystem* p) {
        p->renderer.flip.x = p->renderer.flip.x == 0 ? 1.0f : 0.0f;
        if (mirrorPivot)
            p->renderer.pivot.x = -p->renderer.pivot.x;
    });
}

void EffectManager::ChildAndDestroyTime(engine::GameObject* effect, engine::Transform* parent, float lifetime,
                                        bool unscaled) {
    StartCoroutine(
        CoChildAndDestroyTime(effect, parent ? parent->gameObject() : nullptr, lifetime, unscaled));
}

// A null parent, or one destroyed before the routine runs, leaves the effect under its present
// parent. The lifetime is reduced before each wait: 0.1 s at 0.04 s per frame takes three waits,
// and zero or less destroys the effect without waiting.
engine::Routine EffectManager::CoChildAndDestroyTime(engine::Ref<engine::GameObject> effect,
                                                     engine::Ref<engine::GameObject> parent, float lifetime,
                                                     bool unscaled) {
    if (!effect)
        co_return;
    if (parent)
        effect->transform()->SetParent(parent->transform(), false);
    while (lifetime > 0) {
        lifetime -= unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        co_await engine::NextFrame{};
        // The effect may have been destroyed elsewhere, for example together with its parent.
        if (!effect)
            co_return;
    }
    if (effect)
        engine::Object::Destroy(effect.get());
}

// --- skeletons ---

int EffectManager::ReadAnimationEventCount(engine::SkeletonAnimation* skeleton, std::string_view animation,
                                           std::string_view prefix) {
    if (!skeleton || !skeleton->FindAnimation(animation))
        return 0;
    return skeleton->CountEvents(animation, prefix);
}

// A zero result can also be a bone that stands at the origin; a caller that must tell them apart
// has to test HasBone itself.
Vector3 EffectManager::TargetBonePos(engine::SkeletonAnimation* skeleton, std::string_view bone) {
    if (!skeleton || !skeleton->HasBone(bone))
        return {};
    Vector3 p = skeleton->BoneLocalPosition(bone);
    return {p.x, p.y, 0};
}

// Moves the skeleton's own transform, in its parent's space, and returns that position even when
// there is no skeleton to move.
Vector3 EffectManager::SkeletonFullUnitPosition(engine::SkeletonAnimation* skeleton, float x, float y) {
    Vector3 p{x, y, 0};
    if (skeleton)
        skeleton->transform()->SetLocalPosition(p);
    return p;
}
