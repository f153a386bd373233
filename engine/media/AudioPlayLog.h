// What the audio sources played, in call order, so tests and tools can see the sound of a screen
// without a device. Each entry says when (frame, scaled and unscaled time), on which source (the
// source object's path), which clip, and how: one shot or not, delay, loop, volume, pitch, muted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioPlayEntry {
    int64_t frame = 0;
    double time = 0;          // scaled seconds of the clock at the call
    double unscaledTime = 0;  // real seconds of the clock at the call
    std::string source;       // path of the source's object
    std::string clip;         // clip name
    std::string clipPath;     // "Sound/921001" or "<bundle>/<asset>"
    bool oneShot = false;
    double delay = 0;  // seconds until the start (delayed or scheduled play)
    bool loop = false;
    float volume = 1;  // source volume x one-shot scale (the listener volume is not folded in)
    float pitch = 1;
    bool muted = false;
};

class AudioPlayLog {
  public:
    static AudioPlayLog& Ins();

    void Add(AudioPlayEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<AudioPlayEntry>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }
    // Entries of one clip name, in order.
    std::vector<AudioPlayEntry> OfClip(std::string_view clip) const;

  private:
    std::vector<AudioPlayEntry> entries_;
};

}  // namespace engine
