// The audio source the sound manager puts on each sound object: the engine's AudioSource where the
// engine has one; until then a small source of our own on the engine's playback timing and play log,
// with the same calls.
#pragma once

#if __has_include("engine/media/AudioSource.h")
#include "engine/media/AudioSource.h"

using SoundSource = engine::AudioSource;
using SoundListener = engine::AudioListener;

#else
#include <memory>

#include "engine/core/Component.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/media/AudioPlayback.h"

class SoundSource : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = false;

    float pitch() const { return static_cast<float>(playback_.pitch()); }
    void SetPitch(float pitch) { playback_.SetPitch(pitch, Now()); }
    bool loop() const { return playback_.loop(); }
    void SetLoop(bool loop) { playback_.SetLoop(loop, Now()); }

    void Play();
    void PlayScheduled(double time);
    void PlayOneShot(std::shared_ptr<engine::AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop() { playback_.Stop(); }
    bool isPlaying() const { return playback_.IsPlaying(Now()); }

    void OnDisable() override { playback_.Stop(); }

private:
    double Now() const;
    void Log(const engine::AudioClip& played, bool oneShot, double delay, float volumeScale);

    engine::AudioPlayback playback_;
};

// Marks the object that hears (recorded only).
class SoundListener : public engine::Component {};
#endif
