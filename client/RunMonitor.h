// When a run ends and how: the until target reached, a quiet period with nothing pending, or stuck
// (the time bound, a quiet period while a press or the until target still waits).
#pragma once

#include <optional>
#include <string>

namespace client {

// What the driver sees after a frame.
struct RunObservation {
    double gameSeconds = 0;
    bool requestInFlight = false;
    bool sceneLoading = false;
    bool untilReached = false;
    // The next press that has not happened yet; empty when none is left.
    std::string pendingPress;
    // The target of the next wait, when the next step is one.
    std::string pendingWait;
};

struct RunVerdict {
    int exitCode = 0;
    std::string reason;

    friend bool operator==(const RunVerdict&, const RunVerdict&) = default;
};

class RunMonitor {
  public:
    // `until` is the --until text (empty: none). A run is quiet after `quietSeconds` of game time
    // without activity, request or scene load.
    RunMonitor(std::string until, double maxGameSeconds, double quietSeconds);

    // Something happened that a player would see: a new object, a new label text, a scene switch, a press.
    void NoteActivity(double gameSeconds);

    // Once a frame: how the run ends now, or nullopt to go on.
    std::optional<RunVerdict> Check(const RunObservation& seen);

    double quietSeconds() const { return quietSeconds_; }

  private:
    std::string until_;
    double maxGameSeconds_;
    double quietSeconds_;
    double lastActivity_ = 0;
};

}  // namespace client
