// The timing of one audio source, apart from the object it sits on: the main voice (play, delayed or
// scheduled start, pause, seek, loop) and its one-shot voices. Every call takes `now` in the source's
// time base (scaled or unscaled seconds of the engine clock); nothing advances by itself, so the answer
// is exact however frames fall.
//  - A non-looping voice ends when its position reaches clip length; position runs at |pitch| x time
//    (pitch 0 holds the position, so such a voice never ends by itself).
//  - A delayed or scheduled voice counts as playing from the call on, at position 0 until it starts.
//  - Play restarts the main voice from the position last set while stopped (0 by default); UnPause
//    resumes from where Pause held it; Stop ends every voice, one-shots included.
#pragma once

#include <memory>
#include <vector>

#include "engine/media/AudioClip.h"

namespace engine {

class AudioPlayback {
  public:
    void Play(std::shared_ptr<AudioClip> clip, double now, double delay = 0);
    void PlayOneShot(std::shared_ptr<AudioClip> clip, double now);
    void Stop();
    void Pause(double now);
    void UnPause(double now);

    void SetLoop(bool loop, double now);
    void SetPitch(double pitch, double now);
    // Seek: the main voice's position in seconds (clamped to the clip); kept for the next Play when
    // the source is stopped.
    void SetTime(double seconds, double now);

    bool IsPlaying(double now) const;
    bool IsMainPlaying(double now) const;
    bool paused() const { return paused_; }
    // Main voice position in seconds (0 when stopped and not seeked).
    double Time(double now) const;
    int OneShotsPlaying(double now) const;
    bool loop() const { return loop_; }
    double pitch() const { return pitch_; }

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double startedAt = 0;  // the time at which the position was 0 (at unit rate)
        double heldAt = 0;     // position while paused
    };
    double Rate() const;
    double Position(const Voice& voice, double now) const;
    bool Ended(const Voice& voice, bool loop, double now) const;
    void Fold(double now);  // re-anchors running voices at `now` before a rate change

    Voice main_;
    bool mainOn_ = false;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    bool loop_ = false;
    double pitch_ = 1.0;
    double pending_ = 0;  // position for the next Play
};

}  // namespace engine
