/*
 * Checks the audio source component on engine frames, using the play log and the clip length table
 * in place of real sound. Lengths are registered by path before clips are made, plays are then
 * started on two sources, and frames are stepped to see when each voice ends. The log and the
 * table are shared by the whole process, so each test clears them before and after.
 */
#include "engine/media/AudioSource.h"

#include "engine/core/Time.h"
#include "engine/media/MediaTime.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        // The base goes first, as the objects made below need a running engine.
        EngineFixture::SetUp();
        AudioPlayLog::Ins().Clear();
        ClipLengths::Ins().Clear();
        ClipLengths::Ins().Set("Sound/921001", 3.0);
        ClipLengths::Ins().Set("Sound/922001", 0.5);
        ClipLengths::Ins().Set("Sound/100101", 1.0);
        root_ = GameObject::Create("SoundManager");
        // The parent matters: the log names a source by its path in the hierarchy, here
        // "SoundManager/BGM".
        bgm_ = GameObject::Create("BGM", root_->transform())->AddComponent<AudioSource>();
        se_ = GameObject::Create("SE", root_->transform())->AddComponent<AudioSource>();
    }
    void TearDown() override {
        ClipLengths::Ins().Clear();
        AudioPlayLog::Ins().Clear();
        EngineFixture::TearDown();
    }
    // Plain pointers to objects made in SetUp; nothing here deletes them.
    GameObject* root_ = nullptr;
    AudioSource* bgm_ = nullptr;
    AudioSource* se_ = nullptr;
};

TEST_F(AudioSourceTest, OneShotsAddVoicesWhilePlayReplacesTheClip) {
    se_->clip = MakeAudioClip("Sound/921001");
    se_->Play();
    Step(30);  // 0.5 s
    se_->PlayOneShot(MakeAudioClip("Sound/922001"), 0.5f);
    se_->PlayOneShot(MakeAudioClip("Sound/922001"));
    // The one-shots leave the main clip in place. Its name is the last part of the path.
    EXPECT_EQ(se_->clip->name, "921001");
    EXPECT_NEAR(se_->time(), 0.5, 1e-4);
    // Play again restarts the main voice from the beginning.
    Step(30);
    se_->Play();
    EXPECT_NEAR(se_->time(), 0.0, 1e-6);

    const auto& log = AudioPlayLog::Ins().entries();
    // Must stop the test on a mismatch, because the loop below indexes the four expected rows by
    // the log's size.
    ASSERT_EQ(log.size(), 4u);
    struct Row {
        const char* clip;
        bool oneShot;
        float volume;
        int64_t frame;
    };
    // One row per play call, in call order; frames 30 and 60 follow from the two Step(30) calls.
    const Row expected[] = {{"921001", false, 1.0f, 0},
                            {"922001", true, 0.5f, 30},
                            {"922001", true, 1.0f, 30},
                            {"921001", false, 1.0f, 60}};
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].clip, expected[i].clip) << i;
        EXPECT_EQ(log[i].oneShot, expected[i].oneShot) << i;
        EXPECT_FLOAT_EQ(log[i].volume, expected[i].volume) << i;
        EXPECT_EQ(log[i].frame, expected[i].frame) << i;
        EXPECT_EQ(log[i].source, "SoundManager/SE") << i;
    }
    EXPECT_NEAR(log[1].unscaledTime, 0.5, 1e-9);
}

TEST_F(AudioSourceTest, ANonLoopingClipEndsAfterItsLengthOnItsClock) {
    // Time scale 0 (a paused battle): a source on unscaled time runs out, one on scaled time holds.
    bgm_->clip = MakeAudioClip("Sound/100101");
    se_->clip = MakeAudioClip("Sound/100101");
    // The other source keeps its default, which is unscaled time.
    se_->useUnscaledTime = false;
    bgm_->Play();
    se_->Play();
    Time::SetTimeScale(0);
    // 59 frames are 0.983 s and two more make 1.017 s, so the checks sit on both sides of the 1 s
    // end and avoid rounding at frame 60.
    Step(59);
    EXPECT_TRUE(bgm_->isPlaying());
    Step(2);
    EXPECT_FALSE(bgm_->isPlaying());
    EXPECT_TRUE(se_->isPlaying());
    EXPECT_FLOAT_EQ(se_->time(), 0.0f);
    Time::SetTimeScale(2);
    Step(29);  // 29/30 s of scaled time
    EXPECT_TRUE(se_->isPlaying());
    // 31 frames at double scale are 31/30 s, just past the end.
    Step(2);
    EXPECT_FALSE(se_->isPlaying());

    // Looping never ends.
    bgm_->SetLoop(true);
    bgm_->Play();
    RunSeconds(10);
    EXPECT_TRUE(bgm_->isPlaying());
}

TEST_F(AudioSourceTest, PauseSeekAndStop) {
    bgm_->clip = MakeAudioClip("Sound/921001");
    bgm_->Play();
    RunSeconds(1);
    bgm_->Pause();
    RunSeconds(5);
    EXPECT_FALSE(bgm_->isPlaying());
    EXPECT_NEAR(bgm_->time(), 1.0, 1e-4);
    // A seek while paused sets where the resume starts: 0.5 s of the 3 s clip remains, so it still
    // plays after 0.4 s and has ended after 0.6 s.
    bgm_->SetTime(2.5f);
    bgm_->UnPause();
    RunSeconds(0.4);
    EXPECT_TRUE(bgm_->isPlaying());
    EXPECT_NEAR(bgm_->time(), 2.9, 1e-3);
    RunSeconds(0.2);
    EXPECT_FALSE(bgm_->isPlaying());
    bgm_->Play();
    bgm_->Stop();
    EXPECT_FALSE(bgm_->isPlaying());
    // Just the two Play calls are logged; pausing, seeking, resuming and stopping add nothing.
    EXPECT_EQ(AudioPlayLog::Ins().entries().size(), 2u);
}

TEST_F(AudioSourceTest, DelayedAndScheduledPlaysStartLater) {
    se_->clip = MakeAudioClip("Sound/922001");
    se_->PlayDelayed(1.0f);
    // A source waiting out its delay already counts as playing.
    EXPECT_TRUE(se_->isPlaying());
    RunSeconds(1.25);
    EXPECT_NEAR(se_->time(), 0.25, 1e-4);
    // 1.55 s in total, past the end at 1.0 + 0.5.
    RunSeconds(0.3);
    EXPECT_FALSE(se_->isPlaying());
    bgm_->clip = MakeAudioClip("Sound/922001");
    // Takes a moment on the unscaled media clock, not a span; the log records it as the 2 s still
    // to go.
    bgm_->PlayScheduled(MediaNow(true) + 2.0);
    const auto& log = AudioPlayLog::Ins().entries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_DOUBLE_EQ(log[0].delay, 1.0);
    EXPECT_NEAR(log[1].delay, 2.0, 1e-9);
}

TEST_F(AudioSourceTest, TemplateFieldsAndPlayOnAwake) {
    auto t = Template::Parse(nlohmann::json::parse(R"({
        "name": "PF_Sound",
        "components": [{"class": "AudioSource",
                        "fields": {"clip": "Sound/921001", "volume": 0.5, "loop": true, "playOnAwake": true}}]})"),
                             "PF_Sound", "test");
    // The source starts during instantiation, so no step is needed before the checks. With no
    // parent, its logged path is just the object's name.
    auto* go = Instantiate(*t);
    ASSERT_TRUE(go);
    auto* source = go->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop());
    ASSERT_EQ(AudioPlayLog::Ins().entries().size(), 1u);
    EXPECT_EQ(AudioPlayLog::Ins().entries()[0].source, "PF_Sound(Clone)");
    EXPECT_EQ(AudioPlayLog::Ins().entries()[0].clipPath, "Sound/921001");
    EXPECT_TRUE(AudioPlayLog::Ins().entries()[0].loop);
    // Deactivating the object stops it.
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
