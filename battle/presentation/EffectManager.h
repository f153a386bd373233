// EffectManager: the shared small effects every screen uses: the press feedback of buttons, the
// staggered entrance of list items, and the handling of particle effect objects in battle (sorting,
// time base, mirroring, following a bone, re-parenting with a lifetime, counting animation events).
//
// The routines the click operations return are only built: the caller starts them on its own object,
// so they end with it. ClickButton2, GridItemEffect, the tracking operations and ChildAndDestroyTime
// start theirs on the manager's object, which lives for the whole run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIGrid.h"

class BattleUnitCtr;

enum class ButtonEffectKind { NONE = 0, MAIN_BUTTON = 1 };

// Put on every object a tracking routine moves. While `offEffect` is set the routine parks the effect
// far off screen (a main skill has the screen to itself).
class TrackingEffectOffCheck : public engine::Component {
  public:
    bool offEffect = false;
};

class EffectManager : public engine::Component {
  public:
    // The run's manager ("_EffectManager"; it survives scene loads).
    static EffectManager* Ins();

    // The battle's list of bone-following effects (a main skill parks them), handed in by the battle's
    // scene while it lives; null or answering null outside a battle, where nothing is tracked.
    using TrackedEffects = std::vector<engine::Ref<TrackingEffectOffCheck>>;
    static inline std::function<TrackedEffects*()> battleTrackedEffects;

    // --- button feedback: scale pulses of 0.05 s steps on game time ---
    // CLICK_BTN, then 0.9, 1.05 and 1.0 of the unit scale.
    engine::Routine ClickButton(engine::GameObject* button, ButtonEffectKind kind = ButtonEffectKind::NONE);
    // The same around a base scale.
    engine::Routine ClickButton(engine::GameObject* button, engine::Vector3 baseScale);
    // ClickButton started on the manager.
    void ClickButton2(engine::GameObject* button, ButtonEffectKind kind = ButtonEffectKind::NONE);
    // ClickButton started on the run's manager: the press of a screen's button (nothing for null).
    static void Click(engine::GameObject* button);
    engine::Routine ClickButton_NoSound(engine::GameObject* button);
    // CANCEL_BTN, 0.9, 1.05, then it ends as the tween back to 1 starts (callers wait for it).
    engine::Routine ClickCancelButton(engine::GameObject* button);
    // A swell to 1.15 of the button's own scale (depth kept) and back, without sound.
    engine::Routine ClickAreaButtonEffect(engine::GameObject* button);

    // --- list entrance ---
    // Hides the grid's active items, lays it out, then slides and fades them in from the top: one after
    // the other for one item per row, a row at a time otherwise. Again for the same grid restarts it.
    void GridItemEffect(engine::UIGrid* grid, std::function<void()> onEnd = nullptr);
    // The same for a table (its columns are the items per line), started on the manager.
    void GridItemEffect(engine::UITable* table);
    // The table's routine itself, for a caller that starts it on its own object: once the last slide
    // has ended the table is laid out again.
    engine::Routine CoGridItemEffect(engine::UITable* table);
    // MyRoom's lists: only lays the table out (next frame) and waits for the layout to settle.
    engine::Routine CoGridItemEffectForMyRoom(engine::UITable* table);

    // --- particle sorting and time ---
    // Every particle renderer below `effect` (inactive included) takes the reference's layer and its
    // order plus `orderOffset`.
    void EffectLayerSetting(engine::GameObject* effect, const engine::SkeletonAnimation* reference,
                            int orderOffset);
    void EffectLayerSetting(engine::GameObject* effect, int sortingOrder);
    // Layer and order; a missing effect does nothing.
    void EffectLayerSetting(engine::GameObject* effect, const std::string& sortingLayer, int sortingOrder);
    // Every particle system below `effect` runs on real time (true) or game time (false).
    void EffectTimeScale(engine::GameObject* effect, bool unscaled = false);
    // Turns the effect about its vertical axis and mirrors the particle renderers (flip, pivot).
    void ReverseEffect(engine::GameObject* effect, bool flipParticles = true, bool mirrorPivot = true);
    // Re-parents the effect and destroys it after `lifetime` (real time unless told otherwise).
    void ChildAndDestroyTime(engine::GameObject* effect, engine::Transform* parent, float lifetime,
                             bool unscaled = true);
    engine::Routine CoChildAndDestroyTime(engine::Ref<engine::GameObject> effect,
                                          engine::Ref<engine::GameObject> parent, float lifetime,
                                          bool unscaled);

    // --- skeletons ---
    // Events of `animation` whose names start with `prefix` (all of them for an empty prefix); 0 for an
    // animation the skeleton does not have.
    int ReadAnimationEventCount(engine::SkeletonAnimation* skeleton, std::string_view animation,
                                std::string_view prefix = {});
    // (bone x, bone y, 0) in skeleton space; zero when there is no such bone.
    engine::Vector3 TargetBonePos(engine::SkeletonAnimation* skeleton, std::string_view bone);
    engine::Vector3 TargetBonePos(BattleUnitCtr* unit, std::string_view bone);
    engine::Vector3 SkeletonFullUnitPosition(engine::SkeletonAnimation* skeleton, float x = 0, float y = 0);

    // --- following a bone (battle only: the effect is listed with the battle scene) ---
    // A bone: a skeleton and the bone's name; an empty name is no bone.
    struct Bone {
        engine::Ref<engine::SkeletonAnimation> skeleton;
        std::string name;
        bool valid() const { return skeleton && !name.empty() && skeleton->HasBone(name); }
    };
    void Tracking(engine::GameObject* effect, Bone bone, float duration, bool hideAtEnd = false,
                  float offsetX = 0, float offsetY = 0, bool unscaled = true);
    void Tracking(engine::GameObject* effect, BattleUnitCtr* unit, std::string_view bone, float duration,
                  bool hideAtEnd = false, float offsetX = 0, float offsetY = 0, bool unscaled = true);
    void TrackingX(engine::GameObject* effect, Bone bone, float duration, bool hideAtEnd = false,
                   float offsetX = 0, float offsetY = 0, bool unscaled = true);
    void TrackingX(engine::GameObject* effect, BattleUnitCtr* unit, std::string_view bone, float duration,
                   bool hideAtEnd = false, float offsetX = 0, float offsetY = 0, bool unscaled = true);
    // Logs where the bone stands in the effect's space and nudges the effect by the offset; it does not
    // move the effect to the bone.
    void TrackTargetBone(engine::GameObject* effect, Bone bone, float offsetX = 0, float offsetY = 0);
    // The standard attachment of a status effect: in front of the unit, following "Pelvis" (or "bone")
    // on game time, else placed once at (0, 70, 0).
    void BuffTracking(engine::GameObject* effect, BattleUnitCtr* unit, float duration, float offsetX = 0,
                      float offsetY = 0);

    void Awake() override;

  private:
    engine::Routine Pulse(engine::Ref<engine::GameObject> button, engine::Vector3 base, int sound);
    engine::Routine CancelPulse(engine::Ref<engine::GameObject> button);
    engine::Routine AreaPulse(engine::Ref<engine::GameObject> button);
    engine::Routine GridRoutine(engine::Ref<engine::UIGrid> grid, std::function<void()> onEnd);
    // Sorts the items by height and slides and fades each in (a row at a time, or one by one).
    void SlideItemsIn(std::vector<engine::Ref<engine::GameObject>>& items, bool onePerRow, int perLine);
    void StartTracking(engine::GameObject* effect, Bone bone, float duration, bool hideAtEnd, float offsetX,
                       float offsetY, bool unscaled, bool followY);
    engine::Routine CoTracking(engine::Ref<engine::GameObject> effect,
                               engine::Ref<TrackingEffectOffCheck> check, Bone bone, float duration,
                               bool hideAtEnd, float offsetX, float offsetY, bool unscaled, bool followY);
    void PlaySound(int id);

    engine::Ref<engine::UIGrid> lastGrid;
    engine::Ref<engine::UITable> lastTable;
    engine::Coroutine listRoutine;
    bool listRoutineSet_ = false;
    std::weak_ptr<engine::Tween> lastSlideTween;
};
