// The client program's run: the engine headless on the virtual clock, the game wired as a game
// process needs it, the start scene, and the frame loop with its presses, transcript and end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/DeviceTouch.h"
#include "client/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace client {

// The object at a slash path ("UI Root/AnchorCenter/login"), inactive objects included: from a root
// of the loaded scenes, else from the first object of the path's first name anywhere below a root
// (scenes keep their UI root below a holder object). A name written "NAME#N" is the N-th of the
// siblings of that name (counted from 1; on the first name, the N-th object of that name the path
// may start from). nullptr when there is none.
engine::GameObject* FindByPath(std::string_view path);

// The object at a path as FindByPath gives it: once found, kept while it stands at that path; the
// objects of the path's first name are searched for in the whole tree only once the tree has changed
// (engine::TreeVersion), and below them the rest of the path is a short walk. A pending press or wait
// costs next to nothing a frame, where a search of the whole tree did.
class PathLookup {
  public:
    explicit PathLookup(std::string path = {}) : path_(std::move(path)) {}
    engine::GameObject* Find();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    engine::Ref<engine::GameObject> found_;
    // The objects of the path's first name, and the tree's version they were looked for at.
    std::vector<engine::Ref<engine::GameObject>> heads_;
    std::optional<uint64_t> headsAt_;
    // The tree's version when the path was last found nowhere.
    std::optional<uint64_t> missedAt_;
    // The tree's version when found_ last stood at the path: it stands there until the tree changes.
    std::optional<uint64_t> standsAt_;
};

// Whether the --until target holds now; `lookup` (for the target's path) keeps what was found.
bool UntilReached(const UntilTarget& target);
bool UntilReached(const UntilTarget& target, PathLookup& lookup);

// The steps of a run, made in order: each touch (a press, hold, drag, scroll or pinch) once its
// object has been active (and, for a button, enabled) for `settleSeconds` of game time, as a player
// would touch it, through the engine's input (DeviceTouch), the next step waiting until its finger is
// lifted; each wait once its target holds; each typing and back key once the settle time has passed
// after the step before.
class PressQueue {
  public:
    explicit PressQueue(std::vector<std::string> paths, double settleSeconds = 0.25);
    explicit PressQueue(std::vector<RunStep> steps, double settleSeconds = 0.25);

    // Once a frame. Waits that hold now are passed first; each step made is told through onLine.
    void Poll(double gameSeconds);
    // The next step still to be made (its path, "back" for the back key, "background" for a stay in
    // the background) or the next wait (its
    // target's text); empty when none is left. A touch under way is still pending.
    std::string pending() const;
    bool pendingIsWait() const { return next_ < steps_.size() && steps_[next_].kind == RunStep::Kind::Wait; }
    // The next step is a wait on another player (RunStep::realSeconds): the game then steps with the
    // wall clock.
    bool pendingIsOtherWait() const { return pendingIsWait() && steps_[next_].realSeconds > 0; }
    // That wait's bound has passed without its target: the run is stuck.
    bool otherWaitRanOut() const { return otherWaitRanOut_; }
    // A background step under way: the application is away, which is the step at work, not a stall.
    bool away() const { return awaySince_.has_value(); }

    // The transcript's line of each step as it is made: "press PATH", "hold PATH for S s", "drag PATH
    // by (DX, DY) in S s", "scroll PATH by A", "pinch PATH by F", "back", "type \"TEXT\"", "reached
    // WHAT"; and once a drag, scroll or pinch is over, "moved", "scaled" and "zoomed" lines for what it
    // changed (DeviceTouch::changes); "waiting WHAT ..." when a wait on another player begins.
    std::function<void(std::string_view kind, const std::string& detail)> onLine;
    // How a background step reaches the device: the window losing (false) and gaining (true) the focus.
    std::function<void(bool hasFocus)> setFocus;

  private:
    // The lookup of the pending step's path.
    PathLookup& Lookup();
    void Line(std::string_view kind, const std::string& detail);

    std::vector<RunStep> steps_;
    size_t next_ = 0;
    PathLookup lookup_;
    double settleSeconds_;
    std::optional<double> readySince_;
    std::optional<double> awaySince_;  // a background step's start, while the window is away
    double lastStepAt_ = 0;
    DeviceTouch touch_;
    // The game time the pending wait on another player began at.
    std::optional<double> otherSince_;
    bool otherWaitRanOut_ = false;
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
    double step = 1.0 / 60.0;    // game seconds a frame
    double quietSeconds = 60.0;  // game seconds without activity that end a run
    // Runs once the run has ended, while the game still stands (its managers, scenes and server
    // connection), before anything is torn down: a test looks at what the run left behind.
    std::function<void(engine::Engine&)> atEnd;
};

// The whole run; the transcript goes to `out`, faults to `err`. Returns the exit code.
int RunClient(const RunSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace client
