// Audio clips as records: a name and a length. There is no sample data; a clip's length comes from the
// clip-length table (assets/engine/media/clip_lengths.json by default: {"Sound/921001": 2.5, ...}) or
// from the bundle entry that carries it. A clip nobody knows gets kDefaultLength and a warning, so a
// missing table row never stops a screen, but shows in the log.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
    static constexpr double kDefaultLength = 1.0;

    std::string name;                // the clip's own name: the last segment of its path ("921001")
    std::string path;                // where it came from: "Sound/921001", or "<bundle>/<asset>"
    double length = kDefaultLength;  // seconds
    bool lengthKnown = false;
};

// The clip-length table: clip path -> seconds. The default table is
// <assets root>/engine/media/clip_lengths.json, read on first use unless the table was filled or
// cleared before; a file that cannot be read leaves the table as it was, with an error line.
class ClipLengths {
  public:
    static constexpr const char* kDefaultFile = "engine/media/clip_lengths.json";
    static ClipLengths& Ins();

    // Reads the default table under the current engine's assets root ("assets" without one).
    bool LoadDefault();

    bool LoadFile(const std::string& file);
    // Merges a JSON object {path: seconds}; non-numeric or negative values are skipped with a warning.
    bool LoadJson(std::string_view text, std::string_view origin);
    void Set(std::string path, double seconds) {
        touched_ = true;
        lengths_[std::move(path)] = seconds;
    }
    void Clear() {
        touched_ = true;
        lengths_.clear();
    }
    std::optional<double> Find(std::string_view path);
    std::size_t size() const { return lengths_.size(); }

  private:
    std::map<std::string, double, std::less<>> lengths_;
    bool touched_ = false;
};

// A clip for `path` with its length from the table (the default length and a warning when absent).
std::shared_ptr<AudioClip> MakeAudioClip(std::string_view path);
// A clip with a length given by its source; a negative or missing length falls back to the table.
std::shared_ptr<AudioClip> MakeAudioClip(std::string_view path, std::optional<double> length);

}  // namespace engine
