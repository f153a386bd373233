#include "battle/skills/SkillSceneAccess.h"

#include <any>

#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "battle/presentation/CameraControlManager.h"
#include "battle/presentation/EffectManager.h"
#include "battle/scene/BattleEventManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/PlayerPrefs.h"

namespace skillscene {

namespace {
BattleSceneManager* Scene() { return BattleSceneManager::Existing(); }
engine::Camera* BattleCamera() {
    BattleSceneManager* scene = Scene();
    return scene ? scene->battleCamera : nullptr;
}
EffectManager* Effects() { return engine::Engine::Current() ? EffectManager::Ins() : nullptr; }
}  // namespace

engine::Transform* SceneTransform() {
    BattleSceneManager* scene = Scene();
    return scene ? scene->transform() : nullptr;
}

void AddPlayingSkill(SkillPlayBG* play) {
    if (BattleSceneManager* scene = Scene()) scene->PlayingSkillList.push_back(play);
}

void ClearSingleSkill() {
    if (BattleSceneManager* scene = Scene()) scene->isSingleSkill = false;
}

void HideOtherUnits(BattleUnitCtr* caster, bool playerSide, const std::vector<BattleUnitCtr*>* keep, bool hide) {
    BattleSceneManager* scene = Scene();
    if (!scene) return;
    const std::vector<BattleUnitCtr*>& side = playerSide ? scene->battleUnitCtrList_Main : scene->battleUnitCtrList_Enemy;
    for (BattleUnitCtr* u : side) {
        if (!u || u == caster || !u->gameObject()->activeInHierarchy()) continue;
        const bool kept = keep && std::find(keep->begin(), keep->end(), u) != keep->end();
        if (hide && !kept)
            u->StartCoroutine(u->HideCharacter(false));
        else
            u->StartCoroutine(u->AppearCharacter(false));
    }
}

void SkillTimeScaleReset() {
    if (BattleSceneManager* scene = Scene()) scene->skillTimeScaleReset();
}

void MainSkillEnd(SkillPlayBG* play) {
    BattleSceneManager* scene = Scene();
    if (!scene) return;
    // Finished plays leave the list; the others still playing are put out of sight.
    std::erase_if(scene->PlayingSkillList, [](SkillPlayBG* p) { return !p || p->isSkillEnd(); });
    for (SkillPlayBG* p : scene->PlayingSkillList)
        if (p != play) p->transform()->SetPosition(p->transform()->position() + engine::Vector3{-5000, -5000, -5000});
}

void SkillCutInSetTime(SkillPlayBG*) {}

engine::GameObject* MakeReadyEffect(BattleUnitCtr* caster, engine::Vector3 offset) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !prefabs->PF_SkillReadyEffect) return nullptr;
    engine::GameObject* fx = engine::Instantiate(*prefabs->PF_SkillReadyEffect, caster->transform(), offset);
    fx->SetActive(false);
    return fx;
}

engine::GameObject* MakeNpcReadyEffect(engine::Transform* parent, engine::Vector3 offset) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !prefabs->PF_SkillReadyEffect_NPC) return nullptr;
    engine::GameObject* fx = engine::Instantiate(*prefabs->PF_SkillReadyEffect_NPC, parent, offset);
    fx->SetActive(false);
    return fx;
}

bool CameraAtRest() {
    engine::Camera* camera = BattleCamera();
    return camera && camera->transform()->localPosition() == engine::Vector3::zero;
}

void CameraZoomInPos(engine::Vector3 world, float duration, float zoom, bool raise, bool nearBound) {
    if (engine::Camera* camera = BattleCamera())
        CameraControlManager::Ins()->Camera_ZoomInPos(camera, world, duration, zoom, raise, nearBound, false);
}

void CameraZoomInLocal(engine::Vector3 local, float duration, float zoom) {
    if (engine::Camera* camera = BattleCamera())
        CameraControlManager::Ins()->Camera_ZoomInLocal(camera, local, duration, zoom, false);
}

void CameraZoomOut(float duration) {
    if (engine::Camera* camera = BattleCamera()) CameraControlManager::Ins()->Camera_ZoomOut(camera, duration, false);
}

void CameraKillTweens() {
    if (engine::Camera* camera = BattleCamera()) engine::DOKill(camera->transform());
}

void CameraShake(float strength, float duration, int axisMode, float damping, int undampedSteps, float stepTime) {
    if (engine::Camera* camera = BattleCamera())
        CameraControlManager::Ins()->Camera_Shake(camera, strength, duration, axisMode, damping, undampedSteps, stepTime,
                                                  false);
}

void EffectLayerSetting(engine::GameObject* effect, BattleUnitCtr* rendererOf, int offset) {
    if (EffectManager* fx = Effects(); fx && effect && rendererOf) fx->EffectLayerSetting(effect, rendererOf->skAni, offset);
}

void EffectLayerOrder(engine::GameObject* effect, int order) {
    if (EffectManager* fx = Effects(); fx && effect) fx->EffectLayerSetting(effect, order);
}

void EffectTimeScale(engine::GameObject* effect, bool unscaled) {
    if (EffectManager* fx = Effects(); fx && effect) fx->EffectTimeScale(effect, unscaled);
}

void ReverseEffect(engine::GameObject* effect, bool flip, bool pivot) {
    if (EffectManager* fx = Effects(); fx && effect) fx->ReverseEffect(effect, flip, pivot);
}

void PlayParticles(engine::GameObject* effect) {
    if (!effect) return;
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void PlaySFX(int soundId) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(soundId, engine::Time::timeScale()));
}

void PlaySkillSFX(int soundId, float delay) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySkillSFX(soundId, engine::Time::timeScale(), delay));
}

void GetSkillSFXIDandPlay(int skillId) {
    if (SoundManager* sound = SoundManager::Instance()) sound->GetSkillSFXIDandPlay(skillId);
}

float SeVolume() {
    SoundManager* sound = SoundManager::Instance();
    return sound ? sound->seVolume : 0.0f;
}

void PostUnitEvent(int eventType, BattleUnitCtr* sender, std::string_view eventName) {
    if (BattleEventManager* bus = BattleEventManager::Ins())
        bus->PostNotification(static_cast<BattleEventType>(eventType), sender, {std::any(std::string(eventName))});
}

int SkillCutBtnState() { return engine::PlayerPrefs::GetInt("skillCutBtnState", 0); }

}  // namespace skillscene
