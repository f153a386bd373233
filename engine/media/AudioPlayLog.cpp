/*
 * Holds one process-wide log and picks out entries by exact clip name, as copies that stay valid
 * after Clear.
 */
#include "engine/media/AudioPlayLog.h"

namespace engine {

AudioPlayLog& AudioPlayLog::Ins() {
    static AudioPlayLog log;
    return log;
}

std::vector<AudioPlayEntry> AudioPlayLog::OfClip(std::string_view clip) const {
    std::vector<AudioPlayEntry> out;
    for (const auto& e : entries_) {
        if (e.clip == clip) {
            out.push_back(e);
        }
    }
    return out;
}

}  // namespace engine
