/*
 * Runs a video component inside the engine fixture and checks when it ends, loops, pauses and
 * loses its camera. SetUp registers a clip length of 2.0 and counts loop-point callbacks in ends_;
 * the tests then advance the engine with RunSeconds or Step and compare that count with the
 * player's state.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/core/Time.h"
#include "engine/media/AudioClip.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class VideoPlayerTest : public testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The length is stored under a prefixed key while clip holds the bare name; the 2.0
        // expected from length() in the first test shows that the two are matched.
        ClipLengths::Ins().Set("Video/opening", 2.0);
        video_ = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        video_->clip = "opening";
        video_->AddLoopPointReached([this](VideoPlayer&) { ++ends_; });
    }
    void TearDown() override {
        // The length table is reached through a shared instance, so an entry left here would still
        // be present for later tests in the same process.
        ClipLengths::Ins().Clear();
        EngineFixture::TearDown();
    }
    VideoPlayer* video_ = nullptr;
    int ends_ = 0;
};

TEST_F(VideoPlayerTest, PlaysItsLengthOnRealTimeAndReportsTheEndOnce) {
    EXPECT_DOUBLE_EQ(video_->length(), 2.0);
    video_->Show(true);
    video_->Play();
    Time::SetTimeScale(0);  // a video runs on real time
    RunSeconds(1.9);
    EXPECT_TRUE(video_->isPlaying());
    EXPECT_EQ(ends_, 0);
    // 1.9 + 0.2 passes the length of 2.0, so the end is reported during this run, and the 3
    // seconds that follow must not report it again.
    RunSeconds(0.2);
    EXPECT_FALSE(video_->isPlaying());
    EXPECT_EQ(ends_, 1);
    RunSeconds(3);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(video_->playCount(), 1);
    EXPECT_TRUE(video_->shown);
}

TEST_F(VideoPlayerTest, LoopingReportsEachPassAndStopEndsIt) {
    video_->SetLooping(true);
    video_->Play();
    RunSeconds(5.0);
    // Passes end at 2 and 4 within the 5 seconds. The third is cut short by Stop, which does not
    // count as reaching the end.
    EXPECT_EQ(ends_, 2);
    EXPECT_TRUE(video_->isPlaying());
    video_->Stop();
    EXPECT_FALSE(video_->isPlaying());
    RunSeconds(5.0);
    EXPECT_EQ(ends_, 2);
}

TEST_F(VideoPlayerTest, AnUnknownLengthPlaysUntilStopped) {
    // No length is registered for this name, so the clip has no end to reach and the callback
    // stays silent.
    video_->clip = "unknown";
    video_->Play();
    RunSeconds(100);
    EXPECT_TRUE(video_->isPlaying());
    EXPECT_EQ(ends_, 0);
    video_->Pause();
    EXPECT_TRUE(video_->isPaused());
    EXPECT_FALSE(video_->isPlaying());
}

TEST_F(VideoPlayerTest, KeepsItsTargetCameraUntilThatCameraIsGone) {
    EXPECT_EQ(video_->targetCamera(), nullptr);
    GameObject* top = GameObject::Create("TopCamera");
    auto* camera = top->AddComponent<Camera>();
    video_->SetTargetCamera(camera);
    video_->Play();
    Step();
    EXPECT_EQ(video_->targetCamera(), camera);
    Object::Destroy(top);
    // Frames run before the next query so that the destruction has taken effect. From here on the
    // local camera pointer must not be used.
    Step(2);
    EXPECT_EQ(video_->targetCamera(), nullptr) << "a destroyed camera is never handed back";
    EXPECT_TRUE(video_->isPlaying()) << "losing the camera does not stop the clip";
}

}  // namespace
}  // namespace engine
