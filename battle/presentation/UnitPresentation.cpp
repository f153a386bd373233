/*
 * Passes each drawing request on to the effect manager or the battle camera's manager and holds no
 * state of its own. A request whose object, figure, camera or manager is absent is dropped without
 * a sign, so callers need no checks first and cannot tell that nothing was drawn. The functions do
 * not depend on one another and need no order of calls.
 */
#include "battle/presentation/UnitPresentation.h"

#include "battle/presentation/BattleView.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/EffectManager.h"

namespace unitfx {
void EffectLayer(engine::GameObject* effect, const engine::SkeletonAnimation* figure, int offset) {
    if (!effect || !figure)
        return;
    if (EffectManager* effects = EffectManager::Ins())
        effects->EffectLayerSetting(effect, figure, offset);
}

void ReverseEffect(engine::GameObject* effect, bool flipParticles, bool mirrorPivot) {
    if (!effect)
        return;
    if (EffectManager* effects = EffectManager::Ins())
        effects->ReverseEffect(effect, flipParticles, mirrorPivot);
}

void FollowBone(engine::GameObject* effect, engine::SkeletonAnimation* figure, const char* bone) {
    if (!effect || !figure)
        return;
    // As long as any battle lasts: the effect goes with its unit's object.
    constexpr float kWholeBattle = 100000;
    if (EffectManager* effects = EffectManager::Ins())
        effects->Tracking(effect, EffectManager::Bone{figure, bone}, kWholeBattle, false, 0, 0,
                          /*unscaled=*/false);
}

void ZoomInPos(engine::Vector3 worldPoint, float duration, float size, bool raise, bool narrow,
               bool independent) {
    // The camera belongs to the presented battle, so with no battle presented the zoom ends here,
    // before the camera manager is asked.
    engine::Camera* battleCamera = PresentedBattle() ? PresentedBattle()->Camera() : nullptr;
    if (!battleCamera)
        return;
    if (CameraControlManager* camera = CameraControlManager::Ins())
        camera->Camera_ZoomInPos(battleCamera, worldPoint, duration, size, raise, narrow, independent);
}
}  // namespace unitfx
