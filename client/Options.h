// The client program's command line:
//   client --config FILE --data-dir DIR [--device-id TEXT] [STEP]... [--until WHAT]
//          [--max-game-seconds N] [--debug-log]
// where a STEP is --press PATH, --hold PATH SECONDS, --drag PATH DX DY SECONDS, --scroll PATH AMOUNT,
// --pinch PATH FACTOR, --back, --wait WHAT or --type TEXT. A PATH names the N-th of several siblings of
// one name with "NAME#N".
// Parsing never exits the process; it says what the program should do and with which exit code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace client {

// Where a run may end early, or what a wait waits for. Written "scene:NAME", "object:PATH" (that
// object is active), "hidden:PATH" (no object at PATH is active), "label:PATH=TEXT" (the label at
// PATH is active and shows TEXT), "sprite:PATH=NAME" (the sprite at PATH is active and shows the
// sprite NAME), "clip:PATH=NAME" (the skeleton at PATH is active and plays the clip NAME) or
// "state:NAME"; a state is a name for one of the others (StateNames lists them).
struct UntilTarget {
    enum class Kind { Scene, Object, Hidden, Label, Sprite, Clip };
    Kind kind = Kind::Scene;
    std::string value;  // the scene name or the object path
    std::string text;   // as written on the command line, for the transcript
    std::string shows;  // the label's text, for a label; the sprite's or clip's name, for those

    friend bool operator==(const UntilTarget&, const UntilTarget&) = default;
};

// One step of a run, made in order, as the device's touch screen, keys and wheel make it: a press
// of the object at `path`; a press held there for `seconds`; a drag from it by (dx, dy) screen pixels
// over `seconds`; a drop: a press held on it, carried over `seconds` to where the object at `to`
// shows and let go there once the hand has rested; the wheel turned by `amount` over it; a pinch of two
// fingers around it whose spread grows by the factor `amount`; the back key; the application sent to the
// background for `seconds` (the window loses the focus, then gains it again, as when the player leaves and
// comes back); a wait until `wait` holds; or `path` typed on the keyboard (into the field a press selected).
// A wait with `realSeconds` waits on another player (a client of its own on the same server): it holds for
// that many seconds of wall time, the game stepping with the wall clock meanwhile, not for the game time this
// client makes up.
struct RunStep {
    enum class Kind { Press, Wait, Type, Hold, Drag, Scroll, Pinch, Back, Background, Tap, Drop };
    Kind kind = Kind::Press;
    std::string path;  // the touched object; a typing's text
    std::optional<UntilTarget> wait;
    double seconds = 0;  // how long a hold or a drag lasts, or a drop's carry
    std::string to;      // the object a drop lets go over
    float dx = 0;        // a drag's offset, right and up
    float dy = 0;
    float amount = 0;        // a scroll's wheel amount (up is positive); a pinch's factor
    double realSeconds = 0;  // a wait on another player: its bound in wall seconds (0: a game-time wait)

    friend bool operator==(const RunStep&, const RunStep&) = default;
};

struct ClientOptions {
    std::string config;
    std::string dataDir;
    std::optional<std::string> deviceId;
    std::vector<std::string> presses;  // in order
    std::vector<RunStep> steps;        // every step, in order
    std::optional<UntilTarget> until;
    double maxGameSeconds = 600;
    double otherWaitSeconds = 120;            // the wall-time bound of each --wait-other
    std::optional<std::string> chatRelay;     // "HOST:PORT" of a chat relay; none: the in-process chat
    std::optional<std::uint32_t> battleSeed;  // the seed of the battles' seed stream; none: a random one
    bool debugLog = false;                    // debug lines go to the error stream as well
};

struct ParsedCommandLine {
    std::optional<ClientOptions> options;  // set when the run should go ahead
    int exitCode = 0;                      // when it should not: 0 for --help, 2 for a bad line
    std::string message;                   // what to print (usage, or the fault and the usage line)
};

// Every option of the command line, with how many values follow it and whether it is a step of the
// run (made in order) or a setting of the whole run. `client --options` prints it, one
// "NAME VALUES step|run" line each, so a tool that varies a run's steps splits a line as the client does.
struct OptionSpec {
    const char* name;
    int values;
    bool step;
};
const std::vector<OptionSpec>& OptionTable();
std::string OptionTableText();

// `args` without the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
// "scene:MainScene" and the like; nullopt (with *error set) when it cannot be read. `option` names
// the option in the message.
std::optional<UntilTarget> ParseUntil(std::string_view text, std::string* error = nullptr,
                                      std::string_view option = "--until");

// The one-line usage and the full help text.
std::string UsageLine();
std::string HelpText();

// The named states of --until state:NAME, with what each stands for.
struct NamedState {
    const char* name;
    UntilTarget::Kind kind;
    const char* value;
    const char* meaning;
};
const std::vector<NamedState>& StateNames();

}  // namespace client
