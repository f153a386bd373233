// The client program's run: the engine headless on the virtual clock, the game wired as a game
// process needs it, the start scene, and the frame loop with its presses, transcript and end.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace client {

// The object at a slash path ("UI Root/AnchorCenter/login"), inactive objects included: from a root
// of the loaded scenes, else from the first object of the path's first name anywhere below a root
// (scenes keep their UI root below a holder object). nullptr when there is none.
engine::GameObject* FindByPath(std::string_view path);

// Whether the --until target holds now.
bool UntilReached(const UntilTarget& target);

// The presses of a run, made in order, each once its object has been active (and, for a button,
// enabled) for `settleSeconds` of game time, as a player would touch it.
class PressQueue {
public:
    explicit PressQueue(std::vector<std::string> paths, double settleSeconds = 0.25);

    // Once a frame: the path pressed now, or nullopt.
    std::optional<std::string> Poll(double gameSeconds);
    // The next press still to be made; empty when none is left.
    std::string pending() const { return next_ < paths_.size() ? paths_[next_] : std::string(); }

private:
    std::vector<std::string> paths_;
    size_t next_ = 0;
    double settleSeconds_;
    std::optional<double> readySince_;
};

// The identifier kept in the data folder as "device_id", made on first use; empty (logged) when
// the folder cannot keep it.
std::string StoredDeviceIdentifier();

// Where the assets are: $CLIENT_ASSETS_ROOT, else assets/ beside the build folder of the program,
// else the source folder's.
std::string FindAssetsRoot(const std::string& programPath);

struct RunSettings {
    ClientOptions options;
    std::string assetsRoot;
    double step = 1.0 / 60.0;      // game seconds a frame
    double quietSeconds = 60.0;    // game seconds without activity that end a run
    // Runs once the run has ended, while the game still stands (its managers, scenes and server
    // connection), before anything is torn down: a test looks at what the run left behind.
    std::function<void(engine::Engine&)> atEnd;
};

// The whole run; the transcript goes to `out`, faults to `err`. Returns the exit code.
int RunClient(const RunSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace client
