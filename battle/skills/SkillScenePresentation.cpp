// The camera and particle side of the plays. Presentation only: nothing here decides an outcome.
#include "battle/skills/SkillSceneAccess.h"

#include "battle/scene/BattleSceneManager.h"
#include "engine/media/Camera.h"

namespace skillscene {

bool CameraAtRest() { return true; }
void CameraZoomInPos(engine::Vector3, float, float, bool, bool) {}
void CameraZoomInLocal(engine::Vector3, float, float) {}
void CameraZoomOut(float) {}
void CameraKillTweens() {}
void CameraShake(float, float, int, float, int, float) {}
void EffectLayerSetting(engine::GameObject*, BattleUnitCtr*, int) {}
void EffectLayerOrder(engine::GameObject*, int) {}
void EffectTimeScale(engine::GameObject*, bool) {}
void ReverseEffect(engine::GameObject*, bool, bool) {}

}  // namespace skillscene
