// AudioSource: plays clips as records on the engine clock and writes each play to the AudioPlayLog.
// Timing is AudioPlayback's (see there). useUnscaledTime (default true, as sound does not slow with
// the time scale) picks the clock a clip's length is measured on; a battle paused by time scale 0
// keeps its sounds running unless the source says otherwise.
// Deactivating the object or disabling the source stops it; playOnAwake plays on enable.
// Template fields: "clip" (a resource path such as "Sound/921001"), "volume", "pitch", "loop",
// "mute", "playOnAwake", "useUnscaledTime".
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioPlayLog.h"
#include "engine/media/AudioPlayback.h"

namespace engine {

class AudioListener : public Component {
  public:
    // Master volume and pause for every source (recorded; there is no output).
    static float volume;
    static bool pause;
};

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = false;
    bool useUnscaledTime = true;

    float pitch() const { return static_cast<float>(playback_.pitch()); }
    void SetPitch(float pitch) { playback_.SetPitch(pitch, Now()); }
    bool loop() const { return playback_.loop(); }
    void SetLoop(bool loop) { playback_.SetLoop(loop, Now()); }

    void Play();
    void PlayDelayed(float delay);
    // Starts at `time` of the source's clock (MediaNow(useUnscaledTime)); a time already past plays now.
    void PlayScheduled(double time);
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop() { playback_.Stop(); }
    void Pause() { playback_.Pause(Now()); }
    void UnPause() { playback_.UnPause(Now()); }

    bool isPlaying() const { return playback_.IsPlaying(Now()); }
    // The main voice's position in seconds; setting it seeks.
    float time() const { return static_cast<float>(playback_.Time(Now())); }
    void SetTime(float seconds) { playback_.SetTime(seconds, Now()); }

    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields) override;

  private:
    double Now() const;
    void Log(const AudioClip& played, bool oneShot, double delay, float volumeScale);

    AudioPlayback playback_;
};

}  // namespace engine
