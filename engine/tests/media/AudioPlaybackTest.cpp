/*
 * Checks the arithmetic of audio playback without an engine or a real clock: each call is handed
 * the current time in seconds. Position is the time since the start, less the delay, multiplied by
 * the pitch, and a voice ends when that reaches the clip's length. Because time is an argument, a
 * test can ask about any moment, even an earlier one.
 */
#include "engine/media/AudioPlayback.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::shared_ptr<AudioClip> Clip(double length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "clip";
    clip->length = length;
    clip->lengthKnown = true;
    return clip;
}

// "at" counts seconds from the Play call, while "time" is the expected position inside the clip.
struct PlayCase {
    const char* what;
    double length;
    double delay;
    double pitch;
    bool loop;
    double at;
    bool playing;
    double time;
};

TEST(AudioPlayback, PlayingAndPositionOverTime) {
    // Worked rows: a 0.5 s delay asked at 2.4 gives 1.9; pitch 2 at 0.99 gives 1.98; a 2 s loop at
    // 5.0 is 1.0 into its third pass. A finished clip reads its full length, not 0.
    const PlayCase cases[] = {
        {"mid clip", 2.0, 0, 1, false, 1.0, true, 1.0},
        {"just before end", 2.0, 0, 1, false, 1.999, true, 1.999},
        {"at the end", 2.0, 0, 1, false, 2.0, false, 2.0},
        {"delay waits at 0", 2.0, 0.5, 1, false, 0.25, true, 0.0},
        {"delay shifts the end", 2.0, 0.5, 1, false, 2.4, true, 1.9},
        {"delay end", 2.0, 0.5, 1, false, 2.5, false, 2.0},
        {"pitch 2 halves the time", 2.0, 0, 2, false, 0.99, true, 1.98},
        {"pitch 2 end", 2.0, 0, 2, false, 1.0, false, 2.0},
        {"pitch 0 holds", 2.0, 0, 0, false, 100, true, 0.0},
        {"loop wraps", 2.0, 0, 1, true, 5.0, true, 1.0},
    };
    for (const auto& c : cases) {
        AudioPlayback p;
        // Pitch and loop are set before there is a clip and must carry over into Play. Starting at
        // 10 instead of 0 shows that positions count from the start of play.
        p.SetPitch(c.pitch, 10);
        p.SetLoop(c.loop, 10);
        p.Play(Clip(c.length), 10, c.delay);
        EXPECT_EQ(p.IsPlaying(10 + c.at), c.playing) << c.what;
        EXPECT_NEAR(p.Time(10 + c.at), c.time, 1e-9) << c.what;
    }
}

TEST(AudioPlayback, OneShotsKeepTheSourcePlayingBesideTheMainVoice) {
    AudioPlayback p;
    p.Play(Clip(1.0), 0);
    // Runs from 0.5 to 3.5, while the main voice ends at 1.0.
    p.PlayOneShot(Clip(3.0), 0.5);
    EXPECT_TRUE(p.IsMainPlaying(0.9));
    EXPECT_FALSE(p.IsMainPlaying(1.2));
    EXPECT_TRUE(p.IsPlaying(1.2));  // the one-shot still runs
    EXPECT_EQ(p.OneShotsPlaying(3.4), 1);
    EXPECT_FALSE(p.IsPlaying(3.5));
    // A one-shot does not replace the main voice's clip or position.
    p.Play(Clip(1.0), 4);
    p.PlayOneShot(Clip(0.2), 4.1);
    EXPECT_NEAR(p.Time(4.5), 0.5, 1e-9);
    p.Stop();
    EXPECT_FALSE(p.IsPlaying(4.5));
    // Asks about 4.15, inside the one-shot's span of 4.1 to 4.3, so a zero shows that Stop removed
    // it and not that it ran out.
    EXPECT_EQ(p.OneShotsPlaying(4.15), 0);
}

TEST(AudioPlayback, PauseHoldsEveryVoiceAndUnpauseResumes) {
    AudioPlayback p;
    p.Play(Clip(2.0), 0);
    p.PlayOneShot(Clip(1.0), 0);
    p.Pause(0.5);
    EXPECT_FALSE(p.IsPlaying(10));
    EXPECT_NEAR(p.Time(10), 0.5, 1e-9);
    // The main voice has 1.5 s left and ends at 11.5; the one-shot ends at 10.5.
    p.UnPause(10);
    EXPECT_NEAR(p.Time(11), 1.5, 1e-9);
    EXPECT_TRUE(p.IsPlaying(11.4));  // one-shot had 0.5 s left at the pause
    EXPECT_EQ(p.OneShotsPlaying(10.6), 0);
    EXPECT_TRUE(p.IsPlaying(11.49));
    EXPECT_FALSE(p.IsPlaying(11.5));
}

TEST(AudioPlayback, SeekMovesThePositionAndTheEnd) {
    AudioPlayback p;
    p.Play(Clip(4.0), 0);
    // The position comes first, then the current time. One second of the clip remains, so the end
    // moves from 4.0 to 2.0.
    p.SetTime(3.0, 1.0);
    EXPECT_NEAR(p.Time(1.5), 3.5, 1e-9);
    EXPECT_FALSE(p.IsPlaying(2.0));
    // While paused the position moves and stays.
    p.Play(Clip(4.0), 5);
    p.Pause(6);
    p.SetTime(2.5, 7);
    EXPECT_NEAR(p.Time(8), 2.5, 1e-9);
    // From 2.5 there are 1.5 s left, counted from the resume at 8, not from the seek at 7.
    p.UnPause(8);
    EXPECT_TRUE(p.IsPlaying(9.49));
    EXPECT_FALSE(p.IsPlaying(9.5));
    // A seek while stopped is where the next Play starts, once.
    p.Stop();
    p.SetTime(1.0, 20);
    p.Play(Clip(4.0), 20);
    EXPECT_NEAR(p.Time(20.5), 1.5, 1e-9);
    p.Stop();
    // The stored seek was used up by the Play before, so this one starts at 0.
    p.Play(Clip(4.0), 30);
    EXPECT_NEAR(p.Time(30.5), 0.5, 1e-9);
}

TEST(AudioPlayback, PitchChangeMidwayKeepsThePosition) {
    AudioPlayback p;
    p.Play(Clip(4.0), 0);
    // One second is played; the other three take 1.5 s at double speed, so the end is at 2.5.
    p.SetPitch(2.0, 1.0);
    EXPECT_NEAR(p.Time(1.5), 2.0, 1e-9);
    EXPECT_FALSE(p.IsPlaying(2.5));
}

TEST(AudioPlayback, LoopOffEndsAtTheEndOfTheCurrentPass) {
    AudioPlayback p;
    p.SetLoop(true, 0);
    p.Play(Clip(2.0), 0);
    EXPECT_TRUE(p.IsPlaying(7.0));
    p.SetLoop(false, 7.0);  // 1 s into the fourth pass
    EXPECT_TRUE(p.IsPlaying(7.9));
    EXPECT_FALSE(p.IsPlaying(8.0));
}

}  // namespace
}  // namespace engine
