// What the skill plays use of the battle scene, its camera, effects, cut-ins, sounds and event bus, in
// one place. All of it is presentation except the event bus posts; none of it decides an outcome. The
// scene answers what it holds through the SceneSide it installs (battle/scene/BattleSceneSkillSide.cpp),
// so the plays never include it; the camera's, effects' and cut-in's side is written by
// battle/presentation (SkillScenePresentation.cpp).
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class BattleUnitCtr;
class SkillPlayBG;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace skillscene {

// What the plays read of the battle scene and tell it. The scene installs its own when one is made;
// until then every answer is that of no scene (no transform, no units, not in battle).
class SceneSide {
  public:
    virtual ~SceneSide() = default;
    virtual engine::Transform* SceneTransform() = 0;
    virtual void AddPlayingSkill(SkillPlayBG* play) = 0;
    virtual void ClearSingleSkill() = 0;
    virtual void HideOtherUnits(BattleUnitCtr* caster, bool playerSide,
                                const std::vector<BattleUnitCtr*>* keep, bool hide) = 0;
    virtual void SkillTimeScaleReset() = 0;
    virtual void MainSkillEnd(SkillPlayBG* play) = 0;
    virtual bool InBattle() = 0;
    // A side's units in formation order (empty places as nullptr); valid until the side's list changes.
    virtual const std::vector<BattleUnitCtr*>& Units(bool playerSide) = 0;
};
// One side for the program: the scene's answers look up the scene in play at each call.
void InstallSceneSide(SceneSide* side);

// The scene manager's own transform: the space of the units' local positions.
engine::Transform* SceneTransform();
void AddPlayingSkill(SkillPlayBG* play);
void ClearSingleSkill();
// Hide (or show) the other units of the caster's side; `keep` the units kept visible when given.
void HideOtherUnits(BattleUnitCtr* caster, bool playerSide, const std::vector<BattleUnitCtr*>* keep,
                    bool hide);
void SkillTimeScaleReset();
void MainSkillEnd(SkillPlayBG* play);
void SkillCutInSetTime(SkillPlayBG* play);
// The cut-in holds at least that many seconds.
void SkillCutInHold(float seconds);
void SkillSpecialBgEffectOn(int color, int kind, int direction);
void SkillSpecialBgEffectOff(float delay);
// Whether the battle has a cut-in to put the special backgrounds on.
bool HasSkillCutIn();

// The ready effects: a player's (a copy of PF_SkillReadyEffect, inactive, under the caster at the
// offset) and an enemy's (a copy of PF_SkillReadyEffect_NPC, inactive, under `parent`); none when the
// template is missing.
engine::GameObject* MakeReadyEffect(BattleUnitCtr* caster, engine::Vector3 offset);
engine::GameObject* MakeNpcReadyEffect(engine::Transform* parent, engine::Vector3 offset);
// A copy of a shared effect under `parent`: the skill registry's slot of that name, else the common
// template of that name (PF_EQ_Cure); none when neither holds one (the registry logs the miss).
engine::GameObject* CopySharedEffect(std::string_view name, engine::Transform* parent);

// Camera.
bool CameraAtRest();
// The battle camera's world x; 0 without one.
float CameraWorldX();
void CameraZoomInPos(engine::Vector3 world, float duration, float zoom, bool raise, bool nearBound);
void CameraZoomInLocal(engine::Vector3 local, float duration, float zoom);
void CameraZoomOut(float duration);
void CameraKillTweens();
void CameraShake(float strength, float duration, int axisMode, float damping, int undampedSteps,
                 float stepTime);
// A jolt: the camera jumps by a new random offset within +-strength every frame for `duration`.
void CameraJolt(float strength, float duration);
// A size tween from the present size, and a relative move; both add to the other moves.
void CameraZoom(float duration, float size);
void CameraMove(engine::Vector3 offset, float duration);
// Pulses of `distance` along a direction (BounceDirection's values; 8 draws one from the camera's stream).
void CameraBounce(float distance, float duration, int count, int direction);
// What the plays ask of the battle camera, told to a watcher as each call is made (for tests that follow
// a play's camera work); calls without a battle camera are not told.
struct CameraCall {
    enum Kind { ZOOM_IN_POS, ZOOM_IN_LOCAL, ZOOM_OUT, SHAKE, JOLT, ZOOM, MOVE, BOUNCE } kind = ZOOM;
    engine::Vector3 point{};  // the zoom's point, the move's offset
    float seconds = 0;
    float size = 0;  // the zoom's size, the shake's or jolt's strength, the bounce's distance
    int axes = 0;    // the shake's axes, the bounce's direction
    float decay = 0;
    int count = 0;
    float step = 0;
    bool raise = false;
};
// One watcher at a time; an empty one stops the watching.
void WatchCamera(std::function<void(const CameraCall&)> watcher);

// Effects.
void EffectLayerSetting(engine::GameObject* effect, BattleUnitCtr* rendererOf, int offset);
void EffectLayerOrder(engine::GameObject* effect, int order);
void EffectTimeScale(engine::GameObject* effect, bool unscaled);
void ReverseEffect(engine::GameObject* effect, bool flip, bool pivot);
void PlayParticles(engine::GameObject* effect);

// Sounds (the pitch is the current time scale).
void PlaySFX(int soundId);
void PlaySFX(int soundId, float pitch);
void PlaySkillSFX(int soundId, float delay);
void GetSkillSFXIDandPlay(int skillId);
float SeVolume();

// Battle events of the plays.
inline constexpr int UNIT_ATTACK_EFFECT = 10;
inline constexpr int UNIT_SMOKE_EFFECT = 20;
void PostUnitEvent(int eventType, BattleUnitCtr* sender, std::string_view eventName);

// The stored setting "skillCutBtnState".
int SkillCutBtnState();

// Whether a battle scene is loaded and in its fight.
bool InBattle();

}  // namespace skillscene
