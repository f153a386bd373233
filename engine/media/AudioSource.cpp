/*
 * Turns play requests into voices on playback_ and into entries in the AudioPlayLog. Each request
 * is checked for a clip, started at Now() and then logged, so a refused request leaves a warning
 * and no entry. Play and PlayScheduled both end in PlayDelayed, while one-shots take their own
 * route.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialize.h"
#include "engine/media/MediaTime.h"

namespace engine {

float AudioListener::volume = 1.0f;
bool AudioListener::pause = false;

double AudioSource::Now() const {
    return MediaNow(useUnscaledTime);
}

void AudioSource::Log(const AudioClip& played, bool oneShot, double delay, float volumeScale) {
    AudioPlayEntry entry;
    // Without a current engine the entry keeps its default frame and times, but it is still added.
    if (Engine* engine = Engine::Current()) {
        entry.frame = static_cast<int64_t>(engine->clock().frameCount);
        entry.time = engine->clock().time;
        entry.unscaledTime = engine->clock().unscaledTime;
    }
    entry.source = ObjectPath(gameObject());
    entry.clip = played.name;
    entry.clipPath = played.path;
    entry.oneShot = oneShot;
    entry.delay = delay;
    // A one-shot is logged as not looping even when the source loops.
    entry.loop = !oneShot && loop();
    // Volume 0.5 with scale 0.5 logs 0.25; mute is recorded beside it and does not zero it.
    entry.volume = volume * volumeScale;
    entry.pitch = pitch();
    entry.muted = mute;
    AudioPlayLog::Ins().Add(std::move(entry));
}

void AudioSource::Play() {
    PlayDelayed(0);
}

void AudioSource::PlayDelayed(float delay) {
    if (!clip) {
        Debug::LogWarning("AudioSource " + ObjectPath(gameObject()) + ": Play without a clip");
        return;
    }
    double d = std::max(0.0f, delay);
    playback_.Play(clip, Now(), d);
    Log(*clip, false, d, 1.0f);
}

void AudioSource::PlayScheduled(double time) {
    // Turns a clock time into a delay: at 10, a time of 12.5 waits 2.5 seconds and a time of 9
    // waits none.
    PlayDelayed(static_cast<float>(std::max(0.0, time - Now())));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::LogWarning("AudioSource " + ObjectPath(gameObject()) + ": PlayOneShot without a clip");
        return;
    }
    playback_.PlayOneShot(oneShot, Now());
    Log(*oneShot, true, 0, volumeScale);
}

void AudioSource::OnEnable() {
    // The clip test keeps a source without a clip from logging PlayDelayed's warning on enable.
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    playback_.Stop();
}

void AudioSource::Deserialize(const nlohmann::json& fields) {
    std::string clipPath;
    if (ReadField(fields, "clip", clipPath) && !clipPath.empty()) {
        clip = Resources::Load<AudioClip>(clipPath);
    }
    ReadField(fields, "volume", volume);
    // Pitch and loop live in playback_, so they pass through locals and are set only when the
    // field was read.
    float p = 1.0f;
    if (ReadField(fields, "pitch", p)) {
        playback_.SetPitch(p, 0);
    }
    bool l = false;
    if (ReadField(fields, "loop", l)) {
        playback_.SetLoop(l, 0);
    }
    ReadField(fields, "mute", mute);
    ReadField(fields, "playOnAwake", playOnAwake);
    ReadField(fields, "useUnscaledTime", useUnscaledTime);
}

}  // namespace engine
