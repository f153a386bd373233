// The sound manager: volumes from the stored sliders and mute states, music switching, effect and
// voice slots with their lifetimes, the effect switch "sound_sfx", battle pause and speed, and the
// skill sound table.
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/assets/LoadAssetManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/Define.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// Plays music, effects, voices and skill sounds through the sound manager and checks them in two
// places: the objects under its BGM, SFX and Voice roots, and a play log with clip, volume, pitch
// and time. Clips come from built-in paths whose lengths are set here and from two bundles that
// tests add when they need them. The preferences are opened in a private folder before the manager
// is initialised, because it reads its volumes there. Log, lengths and preferences are shared, so
// SetUp resets them.
class SoundManagerTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // The test name and the process id keep tests that run side by side from sharing a folder.
        prefsDir_ =
            fs::path(CLIENT_BINARY_DIR) / "test-data" /
            ("sound-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        fs::remove_all(prefsDir_);
        fs::create_directories(prefsDir_);
        PlayerPrefs::Store().Open(prefsDir_);
        engine::AudioPlayLog::Ins().Clear();
        engine::ClipLengths::Ins().Clear();
        // Built-in clips are known by the path "Sound/" plus their id; these lengths stand in for
        // real audio.
        engine::ClipLengths::Ins().Set("Sound/921001", 95.0);
        engine::ClipLengths::Ins().Set("Sound/922001", 0.35);
        engine::ClipLengths::Ins().Set("Sound/922019", 2.0);
        engine::ClipLengths::Ins().Set("Sound/922060", 2.0);
        engine::ClipLengths::Ins().Set("Sound/1110101", 2.0);
        sound_ = SoundManager::Instance();
        sound_->InitSoundManager();
    }
    void TearDown() override {
        Define::shutdown();
        EngineFixture::TearDown();
        // Removed last, when the manager and the fixture are done with the store.
        fs::remove_all(prefsDir_);
    }

    // A loaded bundle of audio clips {name: seconds}.
    void AddAudioBundle(int number, const std::string& name, const std::map<std::string, double>& clips) {
        // Describes the clips as a manifest in memory, so no audio file is needed to give a clip
        // its length.
        nlohmann::json manifest = {{"name", name}, {"assets", nlohmann::json::object()}};
        for (const auto& [clip, length] : clips) {
            manifest["assets"][clip] = {{"kind", "audio"}, {"length", length}};
        }
        std::string error;
        auto bundle = engine::AssetBundle::LoadFromMemory(manifest.dump(), name, &error);
        ASSERT_TRUE(bundle) << error;
        auto* assets = LoadAssetManager::Ins();
        AssetBundleInfo entry(number, name, 1, 1);
        assets->assetInfoList.push_back(entry);
        // The loaded bundle is stored under the key of the entry that was just listed, so that a
        // lookup by entry finds it.
        assets->loadedBundles[*LoadAssetManager::KeyOf(entry)] = {bundle, 1, *LoadAssetManager::GetUrl(name)};
    }
    // Which source holds a clip matters to the tests: 922004 is in a bundle alone, 922001 has just
    // a built-in length, and 922060 is in both.
    void AddBundles() {
        AddAudioBundle(9, "Audio",
                       {{"921002", 120.0},
                        {"922004", 1.5},
                        {"922060", 2.0},
                        {"923028", 1.25},
                        {"923161", 0.8},
                        {"923168", 0.9},
                        {"922033", 0.5}});
        AddAudioBundle(20, "voice", {{"1110101", 2.0}, {"1110102", 3.0}, {"1234567", 1.75}});
    }
    std::vector<std::string> Children(engine::GameObject* root) const {
        std::vector<std::string> names;
        for (engine::Transform* child : root->transform()->children()) {
            // A destroyed object may still hang under its parent for the rest of the frame;
            // without this filter a sound that was cut would still be counted.
            if (!child->gameObject()->destroyPending()) {
                names.push_back(child->name());
            }
        }
        return names;
    }
    int Plays(const std::string& clip) const {
        return static_cast<int>(engine::AudioPlayLog::Ins().OfClip(clip).size());
    }
    void PlayBGM(int id) {
        // PlayBGM is a routine, so it is started on the engine and given a frame to run.
        engine().StartRoutine(sound_->PlayBGM(id));
        Step();
    }
    // Steps until `go` is gone; the seconds of game time that took.
    double LifeOf(engine::Ref<engine::GameObject> go) {
        // Measures game time, not real time, and gives up after ten seconds, so a sound that stays
        // cannot hang the test.
        const double start = engine::Time::timeAsDouble();
        RunUntil([&] { return !go; }, 10.0);
        return engine::Time::timeAsDouble() - start;
    }

    SoundManager* sound_ = nullptr;
    fs::path prefsDir_;
};

TEST_F(SoundManagerTest, VolumesComeFromTheSlidersAndTheMuteStates) {
    // First start: the sliders are stored with their defaults.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("bgmVolume"), 0.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("seVolume"), 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("voiceVolume"), 1.0f);
    struct Case {
        float bgm, se, voice;
        int bgmState, seState, voiceState;
        float wantBgm, wantSe, wantVoice;
    };
    // A slider is scaled by a fixed share per channel: 0.3 for music, 0.25 for effects and 0.95
    // for voices, so 0.8, 0.4 and 0.2 give 0.24, 0.1 and 0.19. A mute state of 1 or 2 silences its
    // channel, while 0 and -1 leave it on.
    const Case cases[] = {
        {0.5f, 1.0f, 1.0f, 0, 0, 0, 0.15f, 0.25f, 0.95f}, {0.8f, 0.4f, 0.2f, 0, 0, 0, 0.24f, 0.1f, 0.19f},
        {0.8f, 0.4f, 0.2f, 1, 1, 1, 0.0f, 0.0f, 0.0f},    {1.0f, 1.0f, 1.0f, 2, 0, 0, 0.0f, 0.25f, 0.95f},
        {1.0f, 1.0f, 1.0f, 0, 0, -1, 0.3f, 0.25f, 0.95f},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetFloat("bgmVolume", c.bgm);
        PlayerPrefs::SetFloat("seVolume", c.se);
        PlayerPrefs::SetFloat("voiceVolume", c.voice);
        PlayerPrefs::SetInt("bgmState", c.bgmState);
        PlayerPrefs::SetInt("seState", c.seState);
        PlayerPrefs::SetInt("voiceState", c.voiceState);
        // The new preferences take effect through this call, which reads them again.
        sound_->InitSoundManager();
        EXPECT_FLOAT_EQ(sound_->bgmVolume, c.wantBgm);
        EXPECT_FLOAT_EQ(sound_->seVolume, c.wantSe);
        EXPECT_FLOAT_EQ(sound_->voiceVolume, c.wantVoice);
    }
    // The tree is built once however often it is initialised.
    EXPECT_EQ(Children(sound_->gameObject()), (std::vector<std::string>{"BGM", "SFX", "Voice"}));
    EXPECT_EQ(Children(sound_->sfxRoot), std::vector<std::string>{"GAGE_TEST"});

    // Effects play at the effect volume; muted, a new one is silent.
    sound_->PlaySFX2(922001);
    ASSERT_EQ(Plays("922001"), 1);
    EXPECT_FLOAT_EQ(engine::AudioPlayLog::Ins().OfClip("922001")[0].volume, 0.25f);
    PlayerPrefs::SetInt("seState", 1);
    sound_->InitSoundManager();
    sound_->PlaySFX2(922001);
    // A muted effect is still played and logged; just its volume is 0.
    ASSERT_EQ(Plays("922001"), 2);
    EXPECT_FLOAT_EQ(engine::AudioPlayLog::Ins().OfClip("922001")[1].volume, 0.0f);
}

TEST_F(SoundManagerTest, MusicSwitchesOnceAndStopsWithNone) {
    AddBundles();
    PlayBGM(921002);
    // A repeated request for the running track must not restart it, so the log holds a single
    // play.
    PlayBGM(921002);
    EXPECT_EQ(sound_->currentPlayBGM, 921002);
    EXPECT_EQ(Children(sound_->bgmRoot), std::vector<std::string>{"PLAY_BGM"});
    EXPECT_EQ(Plays("921002"), 1);
    // Music loops, and its volume is the default slider 0.5 times 0.3.
    auto entry = engine::AudioPlayLog::Ins().OfClip("921002")[0];
    EXPECT_TRUE(entry.loop);
    EXPECT_FLOAT_EQ(entry.volume, 0.15f);

    // Its object gone, the same track starts again.
    engine::Destroy(sound_->bgmRoot->transform()->Find("PLAY_BGM")->gameObject());
    Step();
    PlayBGM(921002);
    EXPECT_EQ(Plays("921002"), 2);

    PlayBGM(NONE_BGM);
    EXPECT_EQ(sound_->currentPlayBGM, NONE_BGM);
    EXPECT_EQ(Children(sound_->bgmRoot), std::vector<std::string>{"PLAY_BGM"});
    // NONE_BGM leaves a music object without a clip. Its address is kept to show that asking for
    // silence again does not build a new one.
    auto* silent = sound_->bgmRoot->transform()->Find("PLAY_BGM")->gameObject();
    EXPECT_FALSE(silent->GetComponent<SoundSource>()->clip);
    PlayBGM(NONE_BGM);
    EXPECT_EQ(sound_->bgmRoot->transform()->Find("PLAY_BGM")->gameObject(), silent);

    // The start music comes from the built-in clips; "sound_bgm" switches music off entirely.
    PlayBGM(BGM_START);
    EXPECT_EQ(Plays("921001"), 1);
    EXPECT_EQ(engine::AudioPlayLog::Ins().OfClip("921001")[0].clipPath, "Sound/921001");
    PlayerPrefs::SetInt("sound_bgm", 1);
    PlayBGM(921002);
    // The refused request leaves the previous id in place: currentPlayBGM is still the start
    // music.
    EXPECT_EQ(sound_->currentPlayBGM, BGM_START);
}

TEST_F(SoundManagerTest, SpecialEffectsCutTheirPredecessorOthersOverlap) {
    AddBundles();
    sound_->PlaySFX2(POISONED);
    Step(10);
    // The first POISONED must be gone after this, or the list below would hold the name twice.
    sound_->PlaySFX2(POISONED);
    Step();
    EXPECT_EQ(Children(sound_->sfxRoot), (std::vector<std::string>{"GAGE_TEST", "POISONED"}));
    sound_->PlaySFX2(COMPLETE_LINK_AND_MAKE);
    // Two plays in the same frame both stay, since this effect is not one that replaces its
    // predecessor.
    sound_->PlaySFX2(COMPLETE_LINK_AND_MAKE);
    Step();
    EXPECT_EQ(Children(sound_->sfxRoot),
              (std::vector<std::string>{"GAGE_TEST", "POISONED", "COMPLETE_LINK_AND_MAKE",
                                        "COMPLETE_LINK_AND_MAKE"}));
    // An effect without a clip leaves nothing behind.
    sound_->PlaySFX2(922999);
    Step();
    // The count is unchanged from before: four objects, none for the id that has no clip.
    EXPECT_EQ(Children(sound_->sfxRoot).size(), 4u);
}

TEST_F(SoundManagerTest, SoundObjectsLiveForTheirClipWithAMargin) {
    AddBundles();
    struct Case {
        const char* what;
        std::function<void()> play;
        std::function<engine::GameObject*()> object;
        double life;
    };
    // The three clips are 2.0 seconds long, so the differences are the margins: 0.4 for an effect,
    // 0.1 for a voice and none for an only-one voice. The object names follow the call: the voice
    // is named after unit 111010, and unit 0 gives the plain only-one name.
    const Case cases[] = {
        {"effect", [&] { sound_->PlaySFX2(922060); },
         [&] { return sound_->sfxRoot->transform()->Find("POISONED")->gameObject(); }, 2.4},
        {"voice", [&] { sound_->aLoadAndVoiceSFX(1110101, 111010); },
         [&] { return sound_->goVoice()->transform()->Find("voice_111010")->gameObject(); }, 2.1},
        {"only-one voice", [&] { sound_->LoadAndVoiceSFX_OnlyOne(1110101, 0); },
         [&] { return sound_->goVoice()->transform()->Find("OnlyOneVoiceSound")->gameObject(); }, 2.0},
    };
    for (const Case& c : cases) {
        c.play();
        engine::GameObject* go = c.object();
        ASSERT_TRUE(go) << c.what;
        // Objects disappear on a frame boundary, hence a tolerance of two steps.
        EXPECT_NEAR(LifeOf(go), c.life, 2 * kStep) << c.what;
    }
}

TEST_F(SoundManagerTest, ANewVoiceStopsTheOthersUnlessItHasNoClip) {
    AddBundles();
    sound_->aLoadAndVoiceSFX(1110101, 111010);
    Step();
    sound_->aLoadAndVoiceSFX(9999999, 111010);  // no clip: the playing voice goes on
    Step();
    EXPECT_EQ(Children(sound_->goVoice()), std::vector<std::string>{"voice_111010"});
    // Unit 0 gives the plain name "voiceSound". The list is read without a step in between, so the
    // old voice must already be marked for destruction when the call returns.
    sound_->aLoadAndVoiceSFX(1110102, 0);
    EXPECT_EQ(Children(sound_->goVoice()), std::vector<std::string>{"voiceSound"});

    // Only-one voices: a second call while the first lives is ignored; it does not stop others.
    sound_->LoadAndVoiceSFX_OnlyOne(1110101, 111010);
    // Ignored although it asks for another clip: the running only-one voice of this unit decides,
    // not the sound id.
    sound_->LoadAndVoiceSFX_OnlyOne(1110102, 111010);
    Step();
    EXPECT_EQ(Children(sound_->goVoice()), (std::vector<std::string>{"voiceSound", "OnlyOneVoice_111010"}));
    // Clears both kinds of voice, and voiceList with them.
    sound_->DestroyVoice();
    Step();
    EXPECT_TRUE(Children(sound_->goVoice()).empty());
    EXPECT_TRUE(sound_->voiceList.empty());
}

TEST_F(SoundManagerTest, LengthOfASoundPlaysVoicesUnderTheirUnit) {
    AddBundles();
    // A seven-digit id is taken as a voice, and its unit is the id without the last two digits:
    // 1234567 plays as "voice_12345".
    EXPECT_FLOAT_EQ(sound_->PlaySFX_TimeReturn(1234567), 1.75f);
    EXPECT_EQ(Children(sound_->goVoice()), std::vector<std::string>{"voice_12345"});
    EXPECT_FLOAT_EQ(sound_->PlaySFX_TimeReturn(922004), 1.5f);
    // With no clip the length is 0.
    EXPECT_FLOAT_EQ(sound_->PlaySFX_TimeReturn(922999), 0.0f);

    // Effects switched off: clicks are silent, lengths come from the remembered bundle only.
    PlayerPrefs::SetInt("sound_sfx", 1);
    // Emptied here so that the last check covers just the calls made while effects are switched
    // off.
    engine::AudioPlayLog::Ins().Clear();
    sound_->PlaySFX2(922001);
    EXPECT_FLOAT_EQ(sound_->PlaySFX_TimeReturn(922004), 1.5f);
    EXPECT_FLOAT_EQ(sound_->PlaySFX_TimeReturn(922001), 0.0f);  // built in only
    EXPECT_FLOAT_EQ(sound_->PlaySFX_TimeReturn(0), 0.0f);
    EXPECT_TRUE(engine::AudioPlayLog::Ins().entries().empty());
}

TEST_F(SoundManagerTest, BattlePauseHoldsSkillSoundsAndVoicesButNotClicks) {
    AddBundles();
    // This skill's sound has no delay, so a single step is enough for it to reach battleSFXList.
    sound_->GetSkillSFXIDandPlay(281088);
    sound_->aLoadAndVoiceSFX(1110102, 0);
    Step();
    ASSERT_EQ(sound_->battleSFXList.size(), 1u);
    ASSERT_EQ(sound_->voiceList.size(), 1u);
    // Pausing sets the pitch of running skill sounds and voices to 0, which holds them in place
    // instead of ending them.
    sound_->PauseBattleSFX(true, 1);
    EXPECT_FLOAT_EQ(sound_->battleSFXList[0]->pitch(), 0.0f);
    EXPECT_FLOAT_EQ(sound_->voiceList[0]->pitch(), 0.0f);
    sound_->PlaySFX2(922004);
    // An effect started during the pause keeps its normal pitch of 1.
    EXPECT_FLOAT_EQ(engine::AudioPlayLog::Ins().OfClip("922004").back().pitch, 1.0f);
    // The second argument is the battle speed on resuming: the skill sound goes on at pitch 2, the
    // voice at its normal 1.
    sound_->PauseBattleSFX(false, 2);
    EXPECT_FLOAT_EQ(sound_->battleSFXList[0]->pitch(), 2.0f);
    EXPECT_FLOAT_EQ(sound_->voiceList[0]->pitch(), 1.0f);
}

TEST_F(SoundManagerTest, SkillSoundTable) {
    // Guards the size of the table, so a row added or lost by mistake shows up; a deliberate
    // change must update this number.
    EXPECT_EQ(SoundManager::SkillSoundTable().size(), 101u);
    struct Case {
        int skill;
        int sound;  // 0: none
        float delay;
    };
    for (const Case& c : {Case{261021, 923028, 1.2f}, Case{281088, 923168, 0}, Case{281082, 923168, 0},
                          Case{281085, 923168, 0}, Case{261119, 923161, 0}, Case{281002, 923161, 0},
                          Case{261062, 923032, 1.0f}, Case{281117, 923170, 0}, Case{261004, 0, 0}}) {
        // The lookup gives a null pointer for a skill without a sound, as for 261004, so callers
        // have to test it.
        const SkillSound* row = SoundManager::FindSkillSound(c.skill);
        if (c.sound == 0) {
            EXPECT_FALSE(row) << c.skill;
            continue;
        }
        ASSERT_TRUE(row) << c.skill;
        EXPECT_EQ(row->soundId, c.sound) << c.skill;
        EXPECT_FLOAT_EQ(row->delay, c.delay) << c.skill;
    }
    // 281001-281009 reuse 261118-261126's sounds in that order.
    const int shared[][2] = {{281001, 261118}, {281002, 261119}, {281003, 261120}, {281005, 261125},
                             {281006, 261126}, {281008, 261122}, {281009, 261123}};
    for (const auto& pair : shared) {
        // Compares sound ids alone; the delays of the two skills are left open.
        EXPECT_EQ(SoundManager::FindSkillSound(pair[0])->soundId,
                  SoundManager::FindSkillSound(pair[1])->soundId);
    }
}

TEST_F(SoundManagerTest, SkillSoundsWaitTheirDelayInGameTime) {
    AddBundles();
    engine::Time::SetTimeScale(1);
    sound_->GetSkillSFXIDandPlay(261021);
    // Half of the 1.2 second delay passes here. The three paused seconds add nothing, so 0.6
    // seconds remain once the time scale is back at 1.
    RunSeconds(0.6);
    // Paused game: the delay stands still.
    engine::Time::SetTimeScale(0);
    RunSeconds(3.0);
    EXPECT_EQ(Plays("923028"), 0);
    engine::Time::SetTimeScale(1);
    RunUntil([&] { return Plays("923028") > 0; }, 2.0);
    ASSERT_EQ(Plays("923028"), 1);
    // The log's time is game time, so the pause does not appear in it and the play is expected at
    // 1.2.
    EXPECT_NEAR(engine::AudioPlayLog::Ins().OfClip("923028")[0].time, 1.2, 2 * kStep);
    sound_->GetSkillSFXIDandPlay(261004);
    Step();
    // A skill without a row adds no entry; the one counted is the sound played before.
    EXPECT_EQ(sound_->battleSFXList.size(), 1u);
}

TEST_F(SoundManagerTest, SceneSwitchReleasesVoicesAndPlaysItsSound) {
    AddBundles();
    SceneManager* scene = SceneManager::Ins();
    // Fills the scene's hooks, through which the scene manager reaches the sounds without calling
    // this class itself.
    sound_->AttachToScene(*scene);
    sound_->aLoadAndVoiceSFX(1110101, 0);
    Step();
    ASSERT_TRUE(scene->hooks.destroyVoice);
    scene->hooks.destroyVoice();
    scene->hooks.playSfx(LOAD_SCENE, 1.0f);
    Step();
    EXPECT_TRUE(Children(sound_->goVoice()).empty());
    // LOAD_SCENE resolves to clip 922004, which is found in the bundle.
    EXPECT_EQ(Plays("922004"), 1);
}

}  // namespace
