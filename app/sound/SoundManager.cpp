/*
 * Turns sound ids into clips and plays each on an object made for it. A request selects a bundle
 * entry, loads the clip from there or from the built-in resources, creates an object under the
 * matching root and leaves its removal to a countdown; music stays until the next switch, and the
 * gauge keeps one lasting source. InitSoundManager creates the roots and computes the volumes, so
 * it belongs before the first sound: without it sounds land directly under the manager at volume
 * 0. The lists of battle effects and voices let pausing and voice release reach sounds already
 * started.
 */
#include "app/sound/SoundManager.h"

#include <algorithm>

#include "app/assets/LoadAssetManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/GameObjectAutoDestroy.h"
#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"

using BuiltIn = engine::Resources;

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

constexpr int kVoiceIdFloor = 1000000;
constexpr int kGageClip = 922033;
constexpr float kEffectMargin = 1.2f;
constexpr float kVoiceMargin = 1.05f;

// An object can still exist while its destruction is pending, so a null test alone would count it
// as usable.
bool Alive(const GameObject* go) {
    return go && !go->destroyPending();
}

}  // namespace

SoundManager* SoundManager::Instance() {
    return engine::Singleton<SoundManager>::Ins("_SoundManager");
}

void SoundManager::PlayEffect(int id) {
    if (SoundManager* sound = Instance())
        sound->PlaySFX2(id);
}

void SoundManager::PlayMusic(int id) {
    if (SoundManager* sound = Instance())
        sound->StartCoroutine(sound->PlayBGM(id));
}

void SoundManager::Awake() {
    if (SceneManager* scene = engine::Singleton<SceneManager>::Existing()) {
        AttachToScene(*scene);
    }
}

void SoundManager::AttachToScene(SceneManager& scene) {
    engine::Ref<SoundManager> self = this;
    scene.hooks.destroyVoice = engine::kit::WhileAlive(this, [](SoundManager* me) { me->DestroyVoice(); });
    scene.hooks.playSfx = engine::kit::WhileAlive(
        this, [](SoundManager* me, int id, float pitch) { me->StartCoroutine(me->PlaySFX(id, pitch)); });
    // The hook is kept by the scene manager, so it checks that this manager and its voice root
    // still exist when it is called.
    scene.hooks.destroyVoiceChildren = [self] {
        if (self && self->voiceRoot) {
            for (engine::Transform* child : self->voiceRoot->transform()->children()) {
                engine::Destroy(child->gameObject());
            }
        }
    };
}

void SoundManager::OnApplicationQuit() {
    // The shared reference goes with the application.
    currentSoundBundle.reset();
}

// A key that was never stored reads as 0, which leaves effects on.
bool SoundManager::SfxOff() {
    return PlayerPrefs::GetInt("sound_sfx", 0) != 0;
}

std::string SoundManager::VoiceName(int tag, bool onlyOne) {
    if (tag == 0) {
        return onlyOne ? "OnlyOneVoiceSound" : "voiceSound";
    }
    return (onlyOne ? "OnlyOneVoice_" : "voice_") + std::to_string(tag);
}

// Skipping children with pending destruction keeps a sound that has just been replaced from being
// found again under the same name.
GameObject* SoundManager::ChildNamed(GameObject* parent, const std::string& name) const {
    if (!parent) {
        return nullptr;
    }
    for (engine::Transform* child : parent->transform()->children()) {
        if (child->name() == name && Alive(child->gameObject())) {
            return child->gameObject();
        }
    }
    return nullptr;
}

void SoundManager::Purge(std::vector<engine::Ref<SoundSource>>& list) {
    std::erase_if(
        list, [](const engine::Ref<SoundSource>& source) { return !source || !Alive(source->gameObject()); });
}

// ---- set-up ---------------------------------------------------------------------------------------------

void SoundManager::InitSoundManager() {
    // The listener doubles as the mark that the tree exists, so later calls skip the building and
    // only refresh the settings.
    if (!gameObject()->GetComponent<SoundListener>()) {
        gameObject()->AddComponent<SoundListener>();
        bgmRoot = GameObject::Create("BGM", transform());
        sfxRoot = GameObject::Create("SFX", transform());
        voiceRoot = GameObject::Create("Voice", transform());
        // The gauge object gets no countdown, which is what lets PlayGage and StopGage reuse the
        // same source.
        GameObject* gage = GameObject::Create("GAGE_TEST", sfxRoot->transform());
        gageSource = gage->AddComponent<SoundSource>();
        gageSource->SetLoop(true);
        gageSource->playOnAwake = false;
    }
    for (auto [key, value] :
         {std::pair{"bgmVolume", 0.5f}, std::pair{"seVolume", 1.0f}, std::pair{"voiceVolume", 1.0f}}) {
        // Only absent keys are written, so a level the player has saved is kept.
        if (!PlayerPrefs::HasKey(key)) {
            PlayerPrefs::SetFloat(key, value);
        }
    }
    // With fresh settings this gives 1.0 * 0.25 = 0.25 for effects, and 0.5 * 0.3 = 0.15 for music
    // below. Sources copy the volume when they are created, so sounds already playing keep their
    // old level.
    seVolume =
        PlayerPrefs::GetInt("seState", 0) > 0 ? 0.0f : PlayerPrefs::GetFloat("seVolume", 1.0f) * MAX_SE;
    bgmVolume =
        PlayerPrefs::GetInt("bgmState", 0) > 0 ? 0.0f : PlayerPrefs::GetFloat("bgmVolume", 0.5f) * MAX_BGM;
    voiceVolume = PlayerPrefs::GetInt("voiceState", 0) > 0
                      ? 0.0f
                      : PlayerPrefs::GetFloat("voiceVolume", 1.0f) * MAX_VOICE;
}

// ---- clips ---------------------------------------------------------------------------------------------

void SoundManager::SelectBundle(int number, const char* name) {
    LoadAssetManager* assets = LoadAssetManager::Ins();
    if (!assets || assets->assetInfoList.empty()) {
        return;  // no list yet: every clip is built in
    }
    const AssetBundleInfo* entry = assets->FindEntry(number, name);
    if (entry) {
        currentSoundBundle = *entry;
    } else {
        // Forgetting the earlier entry sends LoadClip straight to the built-in clips instead of
        // searching a bundle of another kind.
        currentSoundBundle.reset();
    }
}

// Searches whichever entry was selected last, so the result depends on the SelectBundle call
// before it. Null means that no clip was found.
std::shared_ptr<engine::AudioClip> SoundManager::LoadClip(int id, bool fallback) const {
    const std::string name = std::to_string(id);
    if (currentSoundBundle) {
        if (LoadAssetManager* assets = LoadAssetManager::Ins()) {
            if (auto clip = assets->GetSoundFromAssetBundle(&*currentSoundBundle, name)) {
                return clip;
            }
        }
    }
    if (!fallback) {
        return nullptr;
    }
    const std::string path = "Sound/" + name;
    // A path known neither to the resources nor to the clip length table ends here, without a load
    // attempt.
    if (!BuiltIn::KindAt(path) && !engine::ClipLengths::Ins().Find(path)) {
        return nullptr;
    }
    return BuiltIn::Load<engine::AudioClip>(path);
}

// ---- effects -------------------------------------------------------------------------------------------

SoundSource* SoundManager::SpawnSFX(int id, float pitch, float scheduledStart) {
    SelectBundle(kAudioBundleNo, "Audio");
    std::string name = "PLAY_SFX";
    // The names matter to ChildNamed below. Ids without a case share "PLAY_SFX" and may overlap
    // freely, as may COMPLETE_LINK_AND_MAKE, which has a name but no limit.
    switch (id) {
        case COMPLETE_LINK_AND_MAKE:
            name = "COMPLETE_LINK_AND_MAKE";
            break;
        case VANASH_MONSTER:
            name = "VANASH_MONSTER";
            break;
        case POISONED:
            name = "POISONED";
            break;
        case BLEEDING:
            name = "BLEEDING";
            break;
        default:
            break;
    }
    if (id == VANASH_MONSTER || id == POISONED || id == BLEEDING) {
        // At most one of each of these sounds at a time: the newer one cuts the older.
        if (GameObject* older = ChildNamed(sfxRoot, name)) {
            if (auto* source = older->GetComponent<SoundSource>()) {
                // Silences the older sound at once, without depending on when its object is really
                // removed.
                source->Stop();
            }
            engine::Destroy(older);
        }
    }
    GameObject* go = GameObject::Create(name, sfxRoot ? sfxRoot->transform() : transform());
    auto* source = go->AddComponent<SoundSource>();
    source->volume = seVolume;
    source->playOnAwake = false;
    source->SetPitch(pitch);
    source->SetLoop(false);
    auto clip = LoadClip(id, true);
    // The caller still gets a source, but one without a clip: PlaySFX_TimeReturn reads that as
    // length 0, and Purge drops it from battleSFXList because its object is being destroyed.
    if (!clip) {
        engine::Destroy(go);
        return source;
    }
    // The one-shot below is handed its clip directly; setting it here as well lets
    // PlaySFX_TimeReturn read the length.
    source->clip = clip;
    // Must be set in the frame of creation, before the component's Start scales it. A 2 second
    // clip at time scale 2 gets 2.4, then 4.8 game seconds, which is 2.4 real ones.
    go->AddComponent<GameObjectAutoDestroy>()->lifeTime = static_cast<float>(clip->length) * kEffectMargin;
    // The start is a moment on the unscaled engine clock, not a delay; 0 or less plays now.
    if (scheduledStart > 0) {
        source->PlayScheduled(scheduledStart);
    } else {
        source->PlayOneShot(clip);
    }
    return source;
}

engine::Routine SoundManager::PlaySFXRoutine(int id, float pitch, float scheduledStart, bool logId) {
    if (logId) {
        engine::Debug::LogDebug("SoundManager: playing effect sound " + std::to_string(id));
    }
    if (!SfxOff()) {
        SpawnSFX(id, pitch, scheduledStart);
    }
    co_return;
}

engine::Routine SoundManager::PlaySFX(int id, float pitch) {
    return PlaySFXRoutine(id, pitch, 0, false);
}

engine::Routine SoundManager::PlaySFX(int id, float pitch, float scheduledStart) {
    return PlaySFXRoutine(id, pitch, scheduledStart, true);
}

void SoundManager::PlaySFX2(int id) {
    StartCoroutine(PlaySFX(id, 1.0f));
}

float SoundManager::PlaySFX_TimeReturn(int id) {
    // The floor itself still counts as an effect. Id 1000123 is a voice with tag 1000123 / 100 =
    // 10001, so its object is named "voice_10001".
    if (id > kVoiceIdFloor) {
        if (!SfxOff()) {
            StartCoroutine(LoadAndVoiceSFX(id, id / 100));
        }
        // The length is returned even with effects off, so a caller can time itself by a line that
        // is not heard.
        auto clip = LoadClip(id, true);
        return clip ? static_cast<float>(clip->length) : 0.0f;
    }
    if (!SfxOff()) {
        SoundSource* source = SpawnSFX(id, 1.0f, 0);
        return source && source->clip ? static_cast<float>(source->clip->length) : 0.0f;
    }
    if (id == 0) {
        return 0.0f;
    }
    // With effects off nothing is spawned, and without the fallback a clip that is only built in
    // gives 0.
    auto clip = LoadClip(id, false);
    return clip ? static_cast<float>(clip->length) : 0.0f;
}

engine::Routine SoundManager::PlaySkillSFX(int id, float pitch, float delay) {
    // The setting is read once, before the delay; switching effects off during the wait does not
    // cancel this sound.
    if (SfxOff()) {
        co_return;
    }
    if (delay != 0) {
        co_await engine::WaitForSeconds(delay);
    }
    // Being in this list is what lets PauseBattleSFX hold the sound or change its speed.
    battleSFXList.push_back(SpawnSFX(id, pitch, 0));
}

void SoundManager::GetSkillSFXIDandPlay(int skillId) {
    engine::Debug::LogDebug("SoundManager: looking up the effect sound of skill " + std::to_string(skillId));
    const SkillSound* row = FindSkillSound(skillId);
    if (!row) {
        return;
    }
    // The time scale serves as pitch, so at double speed the sound runs twice as fast, in step
    // with its delay, which is counted in game time.
    StartCoroutine(PlaySkillSFX(row->soundId, engine::Time::timeScale(), row->delay));
}

void SoundManager::PauseBattleSFX(bool pause, float speed) {
    // Purging first removes empty references and dying objects, so the loops below can use each
    // source without a check.
    Purge(battleSFXList);
    Purge(voiceList);
    for (auto& source : battleSFXList) {
        // Pitch 0 holds a sound in place rather than stopping it. On resuming, effects take the
        // battle speed while voices return to normal pitch.
        source->SetPitch(pause ? 0.0f : speed);
    }
    for (auto& source : voiceList) {
        source->SetPitch(pause ? 0.0f : 1.0f);
    }
}

void SoundManager::PlayGage(bool loop) {
    if (!gageSource) {
        return;
    }
    // The clip is loaded once and then kept. There is no built-in fallback, so if the bundle lacks
    // it the gauge stays silent and the next call tries again.
    if (!gageSource->clip) {
        SelectBundle(kAudioBundleNo, "Audio");
        gageSource->SetLoop(true);
        gageSource->clip = LoadClip(kGageClip, false);
    }
    // Copied on each call because this source outlives changes to the effect volume.
    gageSource->volume = seVolume;
    if (gageSource->clip) {
        gageSource->SetLoop(loop);
        gageSource->Play();
    }
}

void SoundManager::StopGage() {
    if (gageSource) {
        gageSource->Stop();
    }
}

// ---- music ---------------------------------------------------------------------------------------------

engine::Routine SoundManager::PlayBGM(int id) {
    // Returns before anything is touched, so a track that is already playing goes on.
    if (PlayerPrefs::GetInt("sound_bgm", 0) != 0) {
        co_return;
    }
    engine::Ref<SoundManager> self = this;
    co_await self->StartCoroutine(self->CoSwitchBGM(id));
}

engine::Routine SoundManager::CoSwitchBGM(int id) {
    // A track whose object was destroyed is no longer playing, so asking for it again restarts it.
    GameObject* playing = ChildNamed(bgmRoot, "PLAY_BGM");
    if (!playing) {
        currentPlayBGM = NONE_BGM;
    }
    // Asking for the current track leaves it running without a restart; the yield still gives a
    // waiting caller one frame, as a real switch does.
    if (currentPlayBGM == id) {
        co_yield nullptr;
        co_return;
    }
    currentPlayBGM = id;
    // Clears all tracks if several have gathered. This has to come before the new object is
    // created, or the loop would destroy that too.
    if (bgmRoot && bgmRoot->transform()->childCount() >= 2) {
        for (engine::Transform* child : bgmRoot->transform()->children()) {
            engine::Destroy(child->gameObject());
        }
    } else if (playing) {
        engine::Destroy(playing);
    }
    // BGM_START does not select an entry: it is looked up in the one already remembered, or among
    // the built-in clips if there is none.
    if (id != BGM_START) {
        SelectBundle(kAudioBundleNo, "Audio");
    }
    GameObject* go = GameObject::Create("PLAY_BGM", bgmRoot ? bgmRoot->transform() : transform());
    auto* source = go->AddComponent<SoundSource>();
    source->SetLoop(true);
    source->playOnAwake = false;
    // NONE_BGM leaves a silent "PLAY_BGM" object behind. It counts as the playing track, so a
    // second request for NONE_BGM changes nothing.
    if (id != NONE_BGM) {
        if (auto clip = LoadClip(id, true)) {
            source->clip = clip;
            source->volume = bgmVolume;
            source->Play();
        }
    }
    co_yield nullptr;
}

// ---- voices --------------------------------------------------------------------------------------------

void SoundManager::DestroyVoice() {
    // The list also holds the only-one voice, so this ends that one too.
    for (auto& source : voiceList) {
        if (source && Alive(source->gameObject())) {
            engine::Destroy(source->gameObject());
        }
    }
    voiceList.clear();
}

engine::Routine SoundManager::LoadAndVoiceSFX(int voiceId, int tag) {
    engine::Ref<SoundManager> self = this;
    SelectBundle(kVoiceBundleNo, "voice");
    auto clip = LoadClip(voiceId, true);
    if (!clip) {
        co_return;  // the voices that play go on
    }
    // Older voices are released only once the new clip is found, and before the new source joins
    // the list, which would otherwise be cleared with it.
    DestroyVoice();
    GameObject* go =
        GameObject::Create(VoiceName(tag, false), voiceRoot ? voiceRoot->transform() : transform());
    auto* source = go->AddComponent<SoundSource>();
    source->volume = voiceVolume;
    source->playOnAwake = false;
    source->SetLoop(false);
    source->clip = clip;
    go->AddComponent<GameObjectAutoDestroy>()->lifeTime = static_cast<float>(clip->length) * kVoiceMargin;
    source->Play();
    voiceList.push_back(source);
    engine::Ref<GameObject> voice = go;
    // The reference becomes empty when the object is destroyed, so a caller waiting on this
    // routine resumes when the voice has ended or been cut off.
    while (voice) {
        co_yield nullptr;
    }
    // The manager may have been destroyed during the wait, so its list is reached only through the
    // checked reference.
    if (self) {
        Purge(self->voiceList);
    }
}

void SoundManager::aLoadAndVoiceSFX(int voiceId, int tag) {
    StartCoroutine(LoadAndVoiceSFX(voiceId, tag));
}

void SoundManager::LoadAndVoiceSFX_OnlyOne(int voiceId, int tag) {
    if (onlyOneVoice) {
        return;
    }
    StartCoroutine(CoLoadAndVoiceSFX_OnlyOne(voiceId, tag));
}

engine::Routine SoundManager::CoLoadAndVoiceSFX_OnlyOne(int voiceId, int tag) {
    // Checked here as well as in the plain method above, since this routine is public and can be
    // started directly.
    if (onlyOneVoice) {
        co_return;
    }
    engine::Ref<SoundManager> self = this;
    SelectBundle(kVoiceBundleNo, "voice");
    auto clip = LoadClip(voiceId, true);
    if (!clip) {
        co_return;
    }
    GameObject* go =
        GameObject::Create(VoiceName(tag, true), voiceRoot ? voiceRoot->transform() : transform());
    // Blocks further only-one requests until this object is gone; no other code has to clear it.
    onlyOneVoice = go;
    auto* source = go->AddComponent<SoundSource>();
    source->volume = voiceVolume;
    source->playOnAwake = false;
    source->SetLoop(false);
    source->clip = clip;
    go->AddComponent<GameObjectAutoDestroy>()->lifeTime = static_cast<float>(clip->length);
    source->Play();
    // Joining the shared list lets PauseBattleSFX and DestroyVoice reach this voice as well.
    voiceList.push_back(source);
    engine::Ref<GameObject> voice = go;
    while (voice) {
        co_yield nullptr;
    }
    if (self) {
        Purge(self->voiceList);
    }
}
