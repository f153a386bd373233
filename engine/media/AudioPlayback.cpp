/*
 * Works out what a source is playing from the times passed in, without a running timer. A running
 * voice's position follows from its start time and the pitch; a paused one's is stored in heldAt.
 * Pausing, resuming, seeking and pitch changes therefore convert between the two, so that the
 * position carries over. One main voice and a list of one-shots share the pitch and the pause
 * state.
 */
#include "engine/media/AudioPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

double AudioPlayback::Rate() const {
    return std::fabs(pitch_);
}

double AudioPlayback::Position(const Voice& voice, double now) const {
    if (paused_) {
        return voice.heldAt;
    }
    // A delayed voice has a start time in the future, so its negative position is raised to 0.
    // Negative pitch plays forward at its absolute rate.
    return std::max(0.0, (now - voice.startedAt) * Rate());
}

bool AudioPlayback::Ended(const Voice& voice, bool loop, double now) const {
    if (loop || !voice.clip) {
        return false;
    }
    return Position(voice, now) >= voice.clip->length;
}

void AudioPlayback::Play(std::shared_ptr<AudioClip> clip, double now, double delay) {
    if (!clip) {
        return;
    }
    // Reads the length before the clip is moved away. A time set while nothing played is used up
    // by this one Play.
    double start = std::min(pending_, clip->length);
    pending_ = 0;
    main_.clip = std::move(clip);
    double rate = Rate();
    // Position `start` at now + delay: startedAt sits start/rate before that moment.
    main_.startedAt = now + std::max(0.0, delay) - (rate > 0 ? start / rate : 0);
    // UnPause below works from heldAt, so it must hold the new start by then.
    main_.heldAt = start;
    mainOn_ = true;
    if (paused_) {
        // A fresh Play unpauses the source; the one-shots resume with it.
        UnPause(now);
    }
}

void AudioPlayback::PlayOneShot(std::shared_ptr<AudioClip> clip, double now) {
    if (!clip) {
        return;
    }
    // Finished one-shots are removed only here and in Stop; the const queries merely skip them.
    std::erase_if(oneShots_, [&](const Voice& v) { return Ended(v, false, now); });
    Voice voice{std::move(clip), now, 0};
    oneShots_.push_back(voice);
}

void AudioPlayback::Stop() {
    mainOn_ = false;
    main_ = {};
    oneShots_.clear();
    paused_ = false;
    pending_ = 0;
}

void AudioPlayback::Pause(double now) {
    if (paused_) {
        return;
    }
    main_.heldAt = Position(main_, now);
    for (auto& v : oneShots_) {
        v.heldAt = Position(v, now);
    }
    paused_ = true;
}

void AudioPlayback::UnPause(double now) {
    if (!paused_) {
        return;
    }
    paused_ = false;
    double rate = Rate();
    auto resume = [&](Voice& v) { v.startedAt = now - (rate > 0 ? v.heldAt / rate : 0); };
    // A voice still waiting for its delayed start keeps its start time.
    if (!(mainOn_ && main_.heldAt == 0 && main_.startedAt > now)) {
        // Moves the start time back by the part already played: held at 3 with rate 2 and resumed
        // at 10, the voice gets 8.5, and (10 - 8.5) * 2 is 3 again.
        resume(main_);
    }
    for (auto& v : oneShots_) {
        resume(v);
    }
}

void AudioPlayback::Fold(double now) {
    if (paused_) {
        return;
    }
    main_.heldAt = Position(main_, now);
    for (auto& v : oneShots_) {
        v.heldAt = Position(v, now);
    }
}

void AudioPlayback::SetPitch(double pitch, double now) {
    // Read before re-anchoring, which would set the start time to now and lose the rest of the
    // delay.
    bool waiting = mainOn_ && main_.startedAt > now;
    // Must run before pitch_ changes, because the part already played has to be measured at the
    // old rate.
    Fold(now);
    pitch_ = pitch;
    // While paused heldAt is already right, and UnPause will apply the new rate.
    if (paused_) {
        return;
    }
    double rate = Rate();
    auto anchor = [&](Voice& v) { v.startedAt = now - (rate > 0 ? v.heldAt / rate : 0); };
    if (!waiting) {
        anchor(main_);
    }
    for (auto& v : oneShots_) {
        anchor(v);
    }
}

void AudioPlayback::SetLoop(bool loop, double now) {
    // Switching looping off part-way keeps the voice at its place within the current pass.
    if (loop_ && !loop && mainOn_ && main_.clip && main_.clip->length > 0) {
        // At position 5 in a clip of length 2 this gives 1; left at 5, the voice would count as
        // ended at once.
        double position = std::fmod(Position(main_, now), main_.clip->length);
        double rate = Rate();
        main_.heldAt = position;
        if (!paused_ && rate > 0) {
            main_.startedAt = now - position / rate;
        }
    }
    loop_ = loop;
}

void AudioPlayback::SetTime(double seconds, double now) {
    seconds = std::max(0.0, seconds);
    bool active = mainOn_ && (paused_ || !Ended(main_, loop_, now));
    // Nothing to seek in: the time is kept for the next Play, and Time reports it until then.
    if (!active) {
        pending_ = seconds;
        return;
    }
    if (main_.clip) {
        seconds = std::min(seconds, main_.clip->length);
    }
    main_.heldAt = seconds;
    double rate = Rate();
    if (!paused_ && rate > 0) {
        main_.startedAt = now - seconds / rate;
    }
}

bool AudioPlayback::IsMainPlaying(double now) const {
    // mainOn_ stays set after the clip runs out, so the end has to be checked each time.
    return mainOn_ && !paused_ && !Ended(main_, loop_, now);
}

int AudioPlayback::OneShotsPlaying(double now) const {
    if (paused_) {
        return 0;
    }
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&](const Voice& v) { return !Ended(v, false, now); }));
}

bool AudioPlayback::IsPlaying(double now) const {
    return IsMainPlaying(now) || OneShotsPlaying(now) > 0;
}

double AudioPlayback::Time(double now) const {
    if (!mainOn_ || !main_.clip) {
        return pending_;
    }
    double position = Position(main_, now);
    double length = main_.clip->length;
    if (loop_) {
        return length > 0 ? std::fmod(position, length) : 0;
    }
    // A clip that has run out keeps reporting its length until Stop or another Play.
    return std::min(position, length);
}

}  // namespace engine
