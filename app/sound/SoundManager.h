// The one player of every sound: one looping music track, one-shot effects, voice lines (one ordinary
// voice at a time plus one only-one voice), battle pause and speed of skill sounds, and the gauge sound.
// A sound is named by its id; its clip is looked up in the selected bundle entry ("Audio" number 9,
// "voice" number 20) and then among the built-in resources as "Sound/<id>". Volumes are the stored
// sliders ("bgmVolume", "seVolume", "voiceVolume") times fixed ceilings, or 0 when the stored state
// ("bgmState", "seState", "voiceState") is above 0.
//
// Every sound is an object of its own under "BGM", "SFX" or "Voice" of the manager's object, with one
// audio source and a GameObjectAutoDestroy that removes it after its clip (counted in game time).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/assets/AssetBundleInfo.h"
#include "app/sound/SoundIds.h"
#include "app/sound/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/media/AudioClip.h"

// One row of the skill sound table.
struct SkillSound {
    int skillId;
    int soundId;
    float delay;  // seconds of game time before it sounds
};

class SoundManager : public engine::Component {
  public:
    static constexpr float MAX_SE = 0.25f;
    static constexpr float MAX_BGM = 0.3f;
    static constexpr float MAX_VOICE = 0.95f;
    static constexpr int kAudioBundleNo = 9;
    static constexpr int kVoiceBundleNo = 20;

    // The manager on "_SoundManager", found or made on first use; it survives scene changes.
    static SoundManager* Instance();
    // An effect sound at once through the manager, made on first use (922001 the button and close
    // sound, 922012 a popup's opening).
    static void PlayEffect(int id);
    // Background music by id, through the manager made on first use.
    static void PlayMusic(int id);

    float bgmVolume = 0;
    float seVolume = 0;
    float voiceVolume = 0;
    int currentPlayBGM = NONE_BGM;

    engine::Ref<engine::GameObject> bgmRoot;
    engine::Ref<engine::GameObject> sfxRoot;
    engine::Ref<engine::GameObject> voiceRoot;
    engine::GameObject* goVoice() const { return voiceRoot; }
    engine::Ref<SoundSource> gageSource;
    std::vector<engine::Ref<SoundSource>> battleSFXList;
    std::vector<engine::Ref<SoundSource>> voiceList;
    engine::Ref<engine::GameObject> onlyOneVoice;
    std::optional<AssetBundleInfo> currentSoundBundle;

    // Builds the object tree once; writes missing sliders and recomputes the volumes on every call.
    void InitSoundManager();

    engine::Routine PlayBGM(int id);
    engine::Routine PlaySFX(int id, float pitch);
    engine::Routine PlaySFX(int id, float pitch, float scheduledStart);
    void PlaySFX2(int id);
    // Plays an effect or a voice line (ids above 1000000) and returns its clip length in seconds.
    float PlaySFX_TimeReturn(int id);
    engine::Routine LoadAndVoiceSFX(int voiceId, int tag);
    void aLoadAndVoiceSFX(int voiceId, int tag);
    void LoadAndVoiceSFX_OnlyOne(int voiceId, int tag);
    engine::Routine CoLoadAndVoiceSFX_OnlyOne(int voiceId, int tag);
    void DestroyVoice();
    engine::Routine PlaySkillSFX(int id, float pitch, float delay);
    void GetSkillSFXIDandPlay(int skillId);
    void PauseBattleSFX(bool pause, float speed);
    void PlayGage(bool loop);
    void StopGage();

    // The skill sound table; nothing for a skill without a sound.
    static const SkillSound* FindSkillSound(int skillId);
    static const std::vector<SkillSound>& SkillSoundTable();

    // The object name of a voice by tag: "voiceSound" / "voice_<tag>", only-one "OnlyOneVoiceSound" /
    // "OnlyOneVoice_<tag>".
    static std::string VoiceName(int tag, bool onlyOne);

    // Gives the scene switch the voice release and the switch sound.
    void AttachToScene(class SceneManager& scene);

    void Awake() override;
    void OnApplicationQuit() override;

  private:
    SoundSource* SpawnSFX(int id, float pitch, float scheduledStart);
    engine::Routine CoSwitchBGM(int id);
    engine::Routine PlaySFXRoutine(int id, float pitch, float scheduledStart, bool logId);
    // Selects the bundle entry of a sound kind when the bundle list is present.
    void SelectBundle(int number, const char* name);
    // The clip from the remembered bundle entry, else (with fallback) the built-in "Sound/<id>".
    std::shared_ptr<engine::AudioClip> LoadClip(int id, bool fallback) const;
    static bool SfxOff();
    engine::GameObject* ChildNamed(engine::GameObject* parent, const std::string& name) const;
    static void Purge(std::vector<engine::Ref<SoundSource>>& list);
};
