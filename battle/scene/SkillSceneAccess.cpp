/*
 * Free functions that let skill code reach the battle scene, prefabs, sound, events and stored
 * settings without holding any of those managers. The functions that need a manager look it up on
 * each call; when there is none they do nothing or return a neutral value such as null, 0 or an
 * empty list, so a skill needs no checks of its own. Sounds and unit fades run as coroutines on
 * the sound manager or the unit, not on the calling skill.
 */
#include "battle/skills/SkillSceneAccess.h"

#include <any>

#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "battle/BattleEventManager.h"
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPlayBG.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/PlayerPrefs.h"

namespace skillscene {

namespace {
BattleSceneManager* Scene() {
    return BattleSceneManager::Existing();
}
}  // namespace

engine::Transform* SceneTransform() {
    BattleSceneManager* scene = Scene();
    return scene ? scene->transform() : nullptr;
}

void AddPlayingSkill(SkillPlayBG* play) {
    if (BattleSceneManager* scene = Scene())
        scene->PlayingSkillList.emplace_back(play);
}

void ClearSingleSkill() {
    if (BattleSceneManager* scene = Scene())
        scene->isSingleSkill = false;
}

// Starts a fade on each active unit of one side except the caster. With hide false every such unit
// appears and keep plays no part. With hide true the units in keep are made to appear as well, not
// just left alone: for units A, B, C with caster A and keep {B}, B appears and C hides. The player
// side is read from battleUnitCtrList_Main, not the list PlayerList returns.
void HideOtherUnits(BattleUnitCtr* caster, bool playerSide, const std::vector<BattleUnitCtr*>* keep,
                    bool hide) {
    BattleSceneManager* scene = Scene();
    if (!scene)
        return;
    const std::vector<BattleUnitCtr*>& side =
        playerSide ? scene->battleUnitCtrList_Main : scene->battleUnitCtrList_Enemy;
    for (BattleUnitCtr* u : side) {
        if (!u || u == caster || !u->gameObject()->activeInHierarchy())
            continue;
        const bool kept = keep && std::find(keep->begin(), keep->end(), u) != keep->end();
        if (hide && !kept)
            u->StartCoroutine(u->HideCharacter(false));
        else
            u->StartCoroutine(u->AppearCharacter(false));
    }
}

void SkillTimeScaleReset() {
    if (BattleSceneManager* scene = Scene())
        scene->skillTimeScaleReset();
}

void MainSkillEnd(SkillPlayBG* play) {
    BattleSceneManager* scene = Scene();
    if (!scene)
        return;
    // Finished plays leave the list; the others still playing are put out of sight.
    std::erase_if(scene->PlayingSkillList,
                  [](const engine::Ref<SkillPlayBG>& p) { return !p || p->isSkillEnd(); });
    // The loop reads p unchecked because the erase above has already dropped the empty references.
    // The shift is relative to the present position, so a play still in the list at a second call
    // ends up 10000 away on each axis. Nothing here moves it back.
    for (SkillPlayBG* p : scene->PlayingSkillList)
        if (p != play)
            p->transform()->SetPosition(p->transform()->position() + engine::Vector3{-5000, -5000, -5000});
}

// The effect comes back inactive, as a child of the caster at the offset, and the caller must
// switch it on. A null result means the manager or prefab is absent; otherwise caster must not be
// null, as its transform is read unchecked.
engine::GameObject* MakeReadyEffect(BattleUnitCtr* caster, engine::Vector3 offset) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !prefabs->PF_SkillReadyEffect)
        return nullptr;
    engine::GameObject* fx = engine::Instantiate(*prefabs->PF_SkillReadyEffect, caster->transform(), offset);
    fx->SetActive(false);
    return fx;
}

engine::GameObject* MakeNpcReadyEffect(engine::Transform* parent, engine::Vector3 offset) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !prefabs->PF_SkillReadyEffect_NPC)
        return nullptr;
    engine::GameObject* fx = engine::Instantiate(*prefabs->PF_SkillReadyEffect_NPC, parent, offset);
    fx->SetActive(false);
    return fx;
}

void PlayParticles(engine::GameObject* effect) {
    if (!effect)
        return;
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>())
        ps->Play();
}

// The current time scale serves as the pitch, so at a time scale of 2 the sound is asked for at
// pitch 2.
void PlaySFX(int soundId) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(soundId, engine::Time::timeScale()));
}

void PlaySFX(int soundId, float pitch) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySFX(soundId, pitch));
}

void PlaySkillSFX(int soundId, float delay) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StartCoroutine(sound->PlaySkillSFX(soundId, engine::Time::timeScale(), delay));
}

void GetSkillSFXIDandPlay(int skillId) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->GetSkillSFXIDandPlay(skillId);
}

// Without a sound manager the volume is 0, which reads as silence.
float SeVolume() {
    SoundManager* sound = SoundManager::Instance();
    return sound ? sound->seVolume : 0.0f;
}

void PostUnitEvent(int eventType, BattleUnitCtr* sender, std::string_view eventName) {
    // The name is copied into a std::string because the view may not outlive the call. A listener
    // must cast the payload to std::string; a cast to std::string_view would not match.
    if (BattleEventManager* bus = BattleEventManager::Ins())
        bus->PostNotification(static_cast<BattleEventType>(eventType), sender,
                              {std::any(std::string(eventName))});
}

int SkillCutBtnState() {
    return engine::PlayerPrefs::GetInt("skillCutBtnState", 0);
}

bool InBattle() {
    // Ins, not Existing: a scene not yet cached is found, and a call outside a battle is logged.
    BattleSceneManager* scene = BattleSceneManager::Ins();
    return scene && scene->BattleState() == BattleStateType::STATE_IN_BATTLE;
}

}  // namespace skillscene

namespace skillunit {

// Returns a copy of the list, so a caller can go on iterating while the scene changes its own. The
// pointers still refer to the scene's units.
std::vector<BattleUnitCtr*> PlayerList() {
    BattleSceneManager* scene = BattleSceneManager::Existing();
    return scene ? scene->battleUnitCtrList_Player : std::vector<BattleUnitCtr*>{};
}
std::vector<BattleUnitCtr*> EnemyList() {
    BattleSceneManager* scene = BattleSceneManager::Existing();
    return scene ? scene->battleUnitCtrList_Enemy : std::vector<BattleUnitCtr*>{};
}

}  // namespace skillunit
