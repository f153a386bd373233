/*
 * Plays a clip as time alone: a record carrying the clip's length runs on the unscaled media
 * clock. Play starts or resumes it, and Update watches the position each frame to tell the
 * handlers when a pass ends. Stop, which disabling also calls, ends that watch without calling
 * them.
 */
#include "engine/media/VideoPlayer.h"

#include <limits>

#include "engine/core/Serialize.h"
#include "engine/media/AudioClip.h"
#include "engine/media/MediaTime.h"

namespace engine {

double VideoPlayer::length() const {
    // A length set by hand wins over the table, even 0; a negative one falls back to the table.
    if (length_ >= 0) {
        return length_;
    }
    return ClipLengths::Ins().Find("Video/" + clip).value_or(0);
}

std::shared_ptr<AudioClip> VideoPlayer::Record() const {
    auto record = std::make_shared<AudioClip>();
    record->name = clip;
    record->path = "Video/" + clip;
    double l = length();
    // An unknown length never ends by itself.
    record->length = l > 0 ? l : std::numeric_limits<double>::infinity();
    record->lengthKnown = l > 0;
    return record;
}

void VideoPlayer::SetLooping(bool loop) {
    playback_.SetLoop(loop, MediaNow(true));
}

void VideoPlayer::Play() {
    double now = MediaNow(true);
    // Resuming keeps the position and doesn't add to playCount_.
    if (playback_.paused()) {
        playback_.UnPause(now);
        return;
    }
    if (playback_.IsPlaying(now)) {
        return;
    }
    playback_.Play(Record(), now);
    ++playCount_;
    waitingForEnd_ = true;
    lastTime_ = 0;
}

void VideoPlayer::Pause() {
    playback_.Pause(MediaNow(true));
}

void VideoPlayer::Stop() {
    playback_.Stop();
    waitingForEnd_ = false;
}

bool VideoPlayer::isPlaying() const {
    return playback_.IsPlaying(MediaNow(true));
}

double VideoPlayer::time() const {
    return playback_.Time(MediaNow(true));
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Update() {
    if (!waitingForEnd_ || length() <= 0 || playback_.paused()) {
        return;
    }
    double now = MediaNow(true);
    auto fire = [this] {
        // Iterates over a copy, since a handler may add another and so reallocate the member
        // vector mid-loop.
        auto handlers = loopPointReached_;
        for (auto& h : handlers) {
            h(*this);
        }
    };
    if (!isLooping()) {
        if (!playback_.IsPlaying(now)) {
            // Cleared before the handlers run, so one that calls Play again keeps its new wait.
            waitingForEnd_ = false;
            fire();
        }
        return;
    }
    // Looping: the position wrapping round marks the end of a pass (one call per frame at most).
    double position = playback_.Time(now);
    // In a 10 second clip, a position of 9.9 followed by 0.1 means a pass ended.
    if (position < lastTime_) {
        fire();
    }
    lastTime_ = position;
}

void VideoPlayer::Deserialize(const nlohmann::json& fields) {
    ReadField(fields, "clip", clip);
    ReadField(fields, "url", url);
    bool loop = false;
    if (ReadField(fields, "isLooping", loop)) {
        playback_.SetLoop(loop, 0);
    }
    ReadField(fields, "playOnAwake", playOnAwake);
    ReadField(fields, "shown", shown);
}

}  // namespace engine
