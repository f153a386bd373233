/*
 * Gives skill plays one set of free functions for reaching the battle scene, shared effects,
 * sounds, unit events and a stored setting. Scene calls go through a single installed SceneSide
 * pointer, which the unit lists of skillunit read too, while the other calls ask their manager
 * afresh each time. With no side or manager present, a command does nothing and a query gives a
 * neutral answer such as null, false, zero or an empty list. Some calls also report to the staging
 * watch, apart from whether anything carried them out.
 */
#include "battle/skills/SkillSceneAccess.h"

#include <any>
#include <string>

#include "app/prefab/PrefabManager.h"
#include "app/sound/SoundManager.h"
#include "battle/BattleEventManager.h"
#include "battle/BattleRandom.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillStagingWatch.h"
#include "battle/skills/SkillUnitAccess.h"
#include "battle/units/BattleUnitView.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/media/ParticleSystem.h"
#include "engine/platform/PlayerPrefs.h"

namespace skillscene {

namespace {
// Returns a reference to the pointer, so InstallSceneSide can assign through it. The pointer
// starts as null and is not owned: an installed side must outlive its use here.
SceneSide*& Installed() {
    static SceneSide* side = nullptr;
    return side;
}
}  // namespace

// Replaces the earlier side without deleting it; null brings back the no-scene answers.
void InstallSceneSide(SceneSide* side) {
    Installed() = side;
}

engine::Transform* SceneTransform() {
    SceneSide* scene = Installed();
    return scene ? scene->SceneTransform() : nullptr;
}

void AddPlayingSkill(SkillPlayBG* play) {
    if (SceneSide* scene = Installed())
        scene->AddPlayingSkill(play);
}

void ClearSingleSkill() {
    if (SceneSide* scene = Installed())
        scene->ClearSingleSkill();
}

void HideOtherUnits(BattleUnitCtr* caster, bool playerSide, const std::vector<BattleUnitCtr*>* keep,
                    bool hide) {
    if (SceneSide* scene = Installed())
        scene->HideOtherUnits(caster, playerSide, keep, hide);
    // Told even with no side installed. Only the pointer `keep` is tested, so an empty list still
    // reads as "hidden but the targets".
    if (skillstaging::Watching())
        skillstaging::Tell("others", hide ? (keep ? "hidden but the targets" : "hidden") : "shown");
}

void SkillTimeScaleReset() {
    if (SceneSide* scene = Installed())
        scene->SkillTimeScaleReset();
}

void MainSkillEnd(SkillPlayBG* play) {
    if (SceneSide* scene = Installed())
        scene->MainSkillEnd(play);
}

bool InBattle() {
    SceneSide* scene = Installed();
    return scene && scene->InBattle();
}

// The caster must have a view, as the result of View is used unchecked.
engine::GameObject* MakeReadyEffect(BattleUnitCtr* caster, engine::Vector3 offset) {
    PrefabManager* prefabs = PrefabManager::Ins();
    if (!prefabs || !prefabs->PF_SkillReadyEffect)
        return nullptr;
    engine::GameObject* fx =
        engine::Instantiate(*prefabs->PF_SkillReadyEffect, View(caster)->transform(), offset);
    // The copy starts inactive, so the caller decides when it shows.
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

engine::GameObject* CopySharedEffect(std::string_view name, engine::Transform* parent) {
    SkillPrefabManagerBG* skills = SkillPrefabManagerBG::Ins();
    // The test is whether the name is a slot, not whether the slot is filled. An empty PF_Stun
    // slot therefore ends as a logged miss and never falls through to the common templates, while
    // PF_EQ_Cure, which is no slot, goes on to them.
    if (skills && skills->SlotByName(name))
        return skills->CopyOf(name, parent);
    if (PrefabManager* prefabs = PrefabManager::Ins())
        if (const PrefabRef* common = prefabs->Entry(name); common && *common)
            return engine::Instantiate(**common, parent, engine::Vector3::zero, engine::Vector3::one);
    // Reached only when neither store can supply the name; CopyOf is called for its log line and
    // returns none.
    return skills ? skills->CopyOf(name, parent) : nullptr;
}

void PlayParticles(engine::GameObject* effect) {
    if (!effect)
        return;
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>())
        ps->Play();
}

namespace {
// The sound manager for a play's sounds; none in an unshown battle, which plays no sound (nothing waits on
// these).
SoundManager* HeardSound() {
    return BattleShown() ? SoundManager::Instance() : nullptr;
}
}  // namespace

void PlaySFX(int soundId) {
    PlaySFX(soundId, engine::Time::timeScale());
}

void PlaySFX(int soundId, float pitch) {
    // Told before the sound manager is looked up, so a watcher hears of the request even if there
    // is none.
    if (skillstaging::Watching() && BattleShown())
        skillstaging::Tell("sound", std::to_string(soundId) + " pitch " + skillstaging::Number(pitch));
    if (SoundManager* sound = HeardSound())
        sound->StartCoroutine(sound->PlaySFX(soundId, pitch));
}

void PlaySkillSFX(int soundId, float delay) {
    if (skillstaging::Watching() && BattleShown())
        skillstaging::Tell("sound",
                           std::to_string(soundId) + " skill sound after " + skillstaging::Number(delay));
    // The pitch is the time scale at this call, not the one in force once the delay has passed.
    if (SoundManager* sound = HeardSound())
        sound->StartCoroutine(sound->PlaySkillSFX(soundId, engine::Time::timeScale(), delay));
}

void GetSkillSFXIDandPlay(int skillId) {
    if (skillstaging::Watching() && BattleShown())
        skillstaging::Tell("sound", "skill " + std::to_string(skillId) + "'s sound");
    if (SoundManager* sound = HeardSound())
        sound->GetSkillSFXIDandPlay(skillId);
}

// Does not ask BattleShown, so an unshown battle reads the real volume too.
float SeVolume() {
    SoundManager* sound = SoundManager::Instance();
    return sound ? sound->seVolume : 0.0f;
}

// The name is copied into a std::string, because a string_view inside the std::any could outlive
// its text; a receiver must any_cast to std::string.
void PostUnitEvent(int eventType, BattleUnitCtr* sender, std::string_view eventName) {
    if (BattleEventManager* bus = BattleEventManager::Ins())
        bus->PostNotification(static_cast<BattleEventType>(eventType), View(sender)->component(),
                              {std::any(std::string(eventName))});
}

int SkillCutBtnState() {
    return engine::PlayerPrefs::GetInt("skillCutBtnState", 0);
}

}  // namespace skillscene

namespace skillunit {

namespace {
// The lists are returned by reference, so the empty answer needs a static object; a local one
// would dangle.
const std::vector<BattleUnitCtr*>& NoUnits() {
    static const std::vector<BattleUnitCtr*> none;
    return none;
}
}  // namespace

const std::vector<BattleUnitCtr*>& PlayerList() {
    skillscene::SceneSide* scene = skillscene::Installed();
    return scene ? scene->Units(true) : NoUnits();
}

const std::vector<BattleUnitCtr*>& EnemyList() {
    skillscene::SceneSide* scene = skillscene::Installed();
    return scene ? scene->Units(false) : NoUnits();
}

}  // namespace skillunit
