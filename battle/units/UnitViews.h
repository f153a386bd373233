// What a unit's rules ask of its views: the effects' layers and mirroring, the camera's zoom, the
// widgets of its hp bar, target marks and turn panel, and the figure's fades and tints. The bodies live
// with the presentation (battle/presentation/UnitViews.cpp); the rules only say when, so they stay free of
// widget, tween and sound headers. Nothing here decides an outcome, but a rule may wait on a motion's end
// (`Done`) where the battle's timing has always followed it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Bell;
class GameObject;
class SkeletonAnimation;
class Transform;
class UIRect;
}  // namespace engine

class BattleUnitCtr;

namespace unitview {

// True once a motion has ended; a motion that never started is done. The motion's tween, when it has
// one, rings `bell` as it ends: a routine may sleep on it (WaitUntilRung) rather than ask each frame.
struct Done {
    std::function<bool()> ended;
    engine::Bell* bell = nullptr;
    bool operator()() const { return ended(); }
};

// ---- effects and camera ----
// Sorts an effect against the figure's renderer, `offset` orders above it.
void EffectLayer(engine::GameObject* effect, const engine::SkeletonAnimation* figure, int offset);
// Mirrors an effect for a unit facing left.
void ReverseEffect(engine::GameObject* effect, bool flipParticles, bool mirrorPivot);
// Keeps an effect on a bone of the figure for the rest of the battle.
void FollowBone(engine::GameObject* effect, engine::SkeletonAnimation* figure, const char* bone);
// Zooms the battle camera towards a world point.
void ZoomInPos(engine::Vector3 worldPoint, float duration, float size, bool raise, bool narrow,
               bool independent);

// ---- widgets ----
// The alpha of the widget on `go` (none: nothing): the kit's SetAlpha, for the unit files that keep out
// of the screen headers.
void SetAlpha(engine::GameObject* go, float alpha);
// A widget looked up once for the object it stands on, for one whose alpha is set at every turn.
struct KeptWidget {
    engine::GameObject* on = nullptr;
    engine::Ref<engine::UIRect> rect;
};
// The alpha of the widget on `go` (none: nothing), found through `kept`.
void SetKeptAlpha(engine::GameObject* go, float alpha, KeptWidget& kept);
// Fades the widget found through `kept` to `alpha` over `seconds` of game time, ending any fade of it
// still running; 0 seconds (or an unshown battle) sets it at once.
void FadeKeptAlpha(BattleUnitCtr& unit, engine::GameObject* go, float alpha, float seconds, KeptWidget& kept);
// The sorting of a panel on `go`; an empty layer keeps the panel's own.
void SetPanelOrder(engine::GameObject* go, int order, const char* layer = "");
// Sets the progress bar on `go`; false without one. `shown` gets the value the bar holds after it.
bool SetBarValue(engine::GameObject* go, float value, float* shown = nullptr);
// The unit's buff icon row shown or hidden.
void ShowIconRow(BattleUnitCtr& unit, bool shown);
// The turn-order icon takes the unit's place after its death.
void PlaceTurnIcon(BattleUnitCtr& unit);
// The icon row's place under the unit; a boss shows its buffs on the boss panel's row instead.
void SetUpIconRow(BattleUnitCtr& unit);

// ---- the figure's touch ----
// The unit's object is its figure's touch target (a press names it by the unit's object name): while
// `listening` its tap runs the unit's Tap, and not while the unit's collider is off; otherwise it takes
// no tap at all, so a press on it waits.
void ListenForTaps(BattleUnitCtr& unit, bool listening);

// ---- the figure's motion ----
// Ends the figure's running tint (`complete`: at its end value).
void StopTint(BattleUnitCtr& unit, bool complete);
// Fades the figure to `to` in game time; `then` runs at the end.
Done FadeFigure(BattleUnitCtr& unit, float to, float duration, std::function<void()> then = nullptr);
// Darkens the figure to black over `duration`, easing in.
Done DarkenFigure(BattleUnitCtr& unit, float duration);
// Moves the unit to a local position over `duration`, easing out.
Done MoveTo(BattleUnitCtr& unit, engine::Vector3 localPosition, float duration);

}  // namespace unitview
