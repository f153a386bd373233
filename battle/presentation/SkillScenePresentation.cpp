// The camera and particle side of the plays. Presentation only: nothing here decides an outcome, and
// the camera draws from its own stream, never from the battle's.
#include <cmath>
#include <functional>
#include <utility>

#include "battle/presentation/BattleView.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/presentation/SkillCutInCtr.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillStagingWatch.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/media/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"

namespace skillscene {

namespace {
// Every play moves the battle camera on scaled time.
constexpr bool kScaledTime = false;

// The camera is looked up afresh on each call and not kept, so these functions follow whichever
// battle is presented at that moment. Null means no battle is presented or the battle has no
// camera.
engine::Camera* BattleCamera() {
    const BattleView* battle = PresentedBattle();
    return battle ? battle->Camera() : nullptr;
}

// The battle's cut-in, which puts on the special backgrounds; null without one.
SkillCutInCtr* CutIn() {
    const BattleView* battle = PresentedBattle();
    return battle ? battle->CutIn() : nullptr;
}

// Answers with the manager only when there is a battle camera to move, so a caller that gets a
// non-null result can pass BattleCamera() on without testing it again.
CameraControlManager* Cameras() {
    return BattleCamera() ? CameraControlManager::Ins() : nullptr;
}

// The watcher lives in a function-local static, so it exists by the time it is first asked for,
// whatever the order of static initialisation. It starts empty, which is why Tell tests it before
// the call.
std::function<void(const CameraCall&)>& Watcher() {
    static std::function<void(const CameraCall&)> watcher;
    return watcher;
}

// The camera watcher hears a call the battle camera takes; the staging watch hears what the plays ask,
// camera or none (the runner's battles have none).
void Tell(const CameraCall& call) {
    if (Watcher())
        Watcher()(call);
}

void Asked(const CameraCall& call) {
    skillstaging::TellCamera(call);
}
}  // namespace

// There is one watcher at a time: a new one replaces the last, and an empty function turns the
// watching off.
void WatchCamera(std::function<void(const CameraCall&)> watcher) {
    Watcher() = std::move(watcher);
}

// Only the local position counts; a zoom size that is still changing does not show here. A battle
// without a camera reports false, not true.
bool CameraAtRest() {
    engine::Camera* camera = BattleCamera();
    if (!camera)
        return false;
    // Home to within a thousandth: the camera's moves add up frame by frame, and a zoom-out after a
    // zoom lands that close, not on the exact point.
    const engine::Vector3 p = camera->transform()->localPosition();
    // Each axis is tested by itself: an offset of 0.0004 on x still counts as home, one of 0.002
    // does not.
    return std::abs(p.x) < 1e-3f && std::abs(p.y) < 1e-3f && std::abs(p.z) < 1e-3f;
}

// Zero stands for "no camera" as well as for a camera at the world's middle; the caller cannot
// tell the two apart.
float CameraWorldX() {
    engine::Camera* camera = BattleCamera();
    return camera ? camera->transform()->position().x : 0;
}

// The camera calls below share this order: the request is recorded, Asked reports it even when no
// camera exists, and only with a camera do Tell and the real move follow. nearBound goes to the
// manager alone; the record does not carry it.
void CameraZoomInPos(engine::Vector3 world, float duration, float zoom, bool raise, bool nearBound) {
    const CameraCall call{
        .kind = CameraCall::ZOOM_IN_POS, .point = world, .seconds = duration, .size = zoom, .raise = raise};
    Asked(call);
    if (CameraControlManager* m = Cameras()) {
        Tell(call);
        m->Camera_ZoomInPos(BattleCamera(), world, duration, zoom, raise, nearBound, kScaledTime);
    }
}

void CameraZoomInLocal(engine::Vector3 local, float duration, float zoom) {
    const CameraCall call{
        .kind = CameraCall::ZOOM_IN_LOCAL, .point = local, .seconds = duration, .size = zoom};
    Asked(call);
    if (CameraControlManager* m = Cameras()) {
        Tell(call);
        m->Camera_ZoomInLocal(BattleCamera(), local, duration, zoom, kScaledTime);
    }
}

void CameraZoomOut(float duration) {
    const CameraCall call{.kind = CameraCall::ZOOM_OUT, .seconds = duration};
    Asked(call);
    if (CameraControlManager* m = Cameras()) {
        Tell(call);
        m->Camera_ZoomOut(BattleCamera(), duration, kScaledTime);
    }
}

// The camera's moves, shakes and zoom stop where they are; a zoom-out afterwards takes it home.
void CameraKillTweens() {
    // Two kills are needed because tweens are filed under their target: some under the camera's
    // game object, others under the camera component. Unlike the moves, this reports to neither
    // watcher.
    engine::Camera* camera = BattleCamera();
    if (!camera)
        return;
    engine::DOKill(camera->gameObject());
    engine::Tweens::Kill(camera);
}

void CameraShake(float strength, float duration, int axisMode, float damping, int undampedSteps,
                 float stepTime) {
    // The record has general fields, so a shake reads as size = strength, axes = axisMode, decay =
    // damping, count = undampedSteps and step = stepTime.
    const CameraCall call{.kind = CameraCall::SHAKE,
                          .seconds = duration,
                          .size = strength,
                          .axes = axisMode,
                          .decay = damping,
                          .count = undampedSteps,
                          .step = stepTime};
    Asked(call);
    if (CameraControlManager* m = Cameras()) {
        Tell(call);
        m->Camera_Shake(BattleCamera(), strength, duration, axisMode, damping, undampedSteps, stepTime,
                        kScaledTime);
    }
}

// Uses the manager's shorter Camera_Shake, without axes or damping, but is recorded as JOLT so
// that a watcher can tell it from a full shake. Strength comes before duration here, while
// CameraZoom takes the duration first; both are floats, so the compiler will not notice a swap.
void CameraJolt(float strength, float duration) {
    const CameraCall call{.kind = CameraCall::JOLT, .seconds = duration, .size = strength};
    Asked(call);
    if (CameraControlManager* m = Cameras()) {
        Tell(call);
        m->Camera_Shake(BattleCamera(), strength, duration, kScaledTime);
    }
}

void CameraZoom(float duration, float size) {
    const CameraCall call{.kind = CameraCall::ZOOM, .seconds = duration, .size = size};
    Asked(call);
    if (CameraControlManager* m = Cameras()) {
        Tell(call);
        m->Camera_Zoom(BattleCamera(), duration, size, kScaledTime);
    }
}

// The point in this record is an offset, not a place as in the zoom-in calls.
void CameraMove(engine::Vector3 offset, float duration) {
    const CameraCall call{.kind = CameraCall::MOVE, .point = offset, .seconds = duration};
    Asked(call);
    if (CameraControlManager* m = Cameras()) {
        Tell(call);
        m->Camera_Move(BattleCamera(), offset, duration, kScaledTime);
    }
}

// The direction is recorded as a plain number in axes and becomes a BounceDirection only for the
// manager. The cast checks nothing, so callers must pass a value of that enum.
void CameraBounce(float distance, float duration, int count, int direction) {
    const CameraCall call{
        .kind = CameraCall::BOUNCE, .seconds = duration, .size = distance, .axes = direction, .count = count};
    Asked(call);
    if (CameraControlManager* m = Cameras()) {
        Tell(call);
        m->Camera_Bounce(BattleCamera(), distance, duration, count, static_cast<BounceDirection>(direction),
                         kScaledTime);
    }
}

void EffectLayerSetting(engine::GameObject* effect, BattleUnitCtr* rendererOf, int offset) {
    if (!effect || !rendererOf)
        return;
    EffectManager::Ins()->EffectLayerSetting(effect, rendererOf->skAni, offset);
}

void EffectLayerOrder(engine::GameObject* effect, int order) {
    if (effect)
        EffectManager::Ins()->EffectLayerSetting(effect, order);
}

void EffectTimeScale(engine::GameObject* effect, bool unscaled) {
    if (effect)
        EffectManager::Ins()->EffectTimeScale(effect, unscaled);
}

void ReverseEffect(engine::GameObject* effect, bool flip, bool pivot) {
    if (effect)
        EffectManager::Ins()->ReverseEffect(effect, flip, pivot);
}

// The staging watch is told before the cut-in is looked up, so a battle without one still reports
// the same staging. The hold and background calls below keep this order too.
void SkillCutInSetTime(SkillPlayBG* play) {
    skillstaging::Tell("cut-in", "set for the use");
    if (SkillCutInCtr* cutIn = CutIn())
        cutIn->SetTime(play);
}

void SkillCutInHold(float seconds) {
    // Watching() is asked first so that the text is put together only when someone listens.
    if (skillstaging::Watching())
        skillstaging::Tell("cut-in", "held " + skillstaging::Number(seconds));
    if (SkillCutInCtr* cutIn = CutIn())
        cutIn->SetTime(seconds);
}

// The numbers are those of SkillBgColor and SkillBgEffect: color 2 with kind 1 asks for RED with
// SHINE, and with direction 0 is reported as "on color 2 kind 1 side 0".
void SkillSpecialBgEffectOn(int color, int kind, int direction) {
    if (skillstaging::Watching())
        skillstaging::Tell("background", "on color " + std::to_string(color) + " kind " +
                                             std::to_string(kind) + " side " + std::to_string(direction));
    if (SkillCutInCtr* cutIn = CutIn())
        cutIn->SkillSpecialBgEffectOn(color, kind, direction);
}

bool HasSkillCutIn() {
    return CutIn() != nullptr;
}

void SkillSpecialBgEffectOff(float delay) {
    if (skillstaging::Watching())
        skillstaging::Tell("background", "off after " + skillstaging::Number(delay));
    if (SkillCutInCtr* cutIn = CutIn())
        cutIn->SkillSpecialBgEffectOff(delay);
}

}  // namespace skillscene
