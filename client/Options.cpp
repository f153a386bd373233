/*
 * Turns the client's argument list into either a filled ClientOptions or a message with an exit
 * code, and leaves printing and exiting to the caller. ParseCommandLine walks the arguments once
 * from left to right: options with no value or with values of their own shape have dedicated
 * branches, and the rest share a path for single-value options that OptionTable guards. Steps are
 * appended in the order written, while a repeated setting of the whole run replaces the earlier
 * one. The first fault ends parsing through Bad. What depends on the whole line, the bound of
 * --wait-other and the two required options, is settled after the loop.
 */
#include "client/Options.h"

#include "engine/services/NetChat.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace client {

namespace {

// The device id is cut from characters 1 to 10 of the identifier.
constexpr size_t kMinDeviceIdLength = 11;

// Leaves `options` empty, which is how a caller tells a refused line from a run that should go
// ahead. The fault comes first and the usage line second, each ended by a newline.
ParsedCommandLine Bad(const std::string& fault) {
    ParsedCommandLine result;
    result.exitCode = 2;
    result.message = "client: " + fault + "\n" + UsageLine() + "\n";
    return result;
}

// Reads a positive, finite number. from_chars skips no blanks, takes no leading plus sign and
// ignores the locale, so " 5" and "+5" fail, while "1e3" is read as 1000.
std::optional<double> ReadSeconds(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed: "5s" stops at the "s" and is refused. from_chars also
    // accepts "inf" and "nan", which isfinite turns away, and an empty text is reported through
    // ec.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0)
        return std::nullopt;
    return value;
}

// Any finite number, in plain decimal form.
std::optional<float> ReadNumber(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Sign and zero are left to the callers, because a drag offset or a scroll amount may be
    // negative. A number too large for a float, such as "1e50", sets ec and is refused instead of
    // becoming infinite.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The step options that take more than one value: a path, then numbers.
struct GestureOption {
    const char* name;
    RunStep::Kind kind;
    // Shown when the line ends before all the values of the option are there; faults in the values
    // themselves are worded by ReadGesture.
    const char* usage;
};

// The number of values is not kept here but looked up in OptionTable, so a name in this list must
// be in that table too: ParseCommandLine uses the result of that lookup without a null check.
constexpr GestureOption kGestures[] = {
    {"--hold", RunStep::Kind::Hold, "--hold needs PATH SECONDS"},
    {"--drag", RunStep::Kind::Drag, "--drag needs PATH DX DY SECONDS"},
    {"--scroll", RunStep::Kind::Scroll, "--scroll needs PATH AMOUNT"},
    {"--pinch", RunStep::Kind::Pinch, "--pinch needs PATH FACTOR"},
};

// The step of a gesture option from its values; the fault otherwise.
std::optional<RunStep> ReadGesture(const GestureOption& option, const std::vector<std::string>& values,
                                   std::string& fault) {
    const std::string name = option.name;
    // Sets the fault and gives back the empty result in one go, so that each check below is a
    // single return. The option's name is put in front here, and Bad adds the program name and the
    // usage line later.
    auto bad = [&](const std::string& why) -> std::optional<RunStep> {
        fault = name + " " + why;
        return std::nullopt;
    };
    RunStep step;
    step.kind = option.kind;
    // The caller has cut exactly as many values as OptionTable gives for this option, so the
    // indexing here and below relies on that count. The path is values[0], and numbers[n] comes
    // from values[n + 1], which is why the messages below quote an index one higher.
    step.path = values[0];
    if (step.path.empty())
        return bad("needs an object path");
    std::vector<float> numbers;
    for (size_t i = 1; i < values.size(); ++i) {
        const std::optional<float> number = ReadNumber(values[i]);
        if (!number)
            return bad("needs numbers, not \"" + values[i] + "\"");
        numbers.push_back(*number);
    }
    // Each case checks its own ranges and fills only the fields its kind uses; the others keep the
    // defaults of RunStep.
    switch (option.kind) {
        case RunStep::Kind::Hold:
            if (numbers[0] <= 0)
                return bad("needs a positive number of seconds, not \"" + values[1] + "\"");
            step.seconds = numbers[0];
            break;
        case RunStep::Kind::Drag:
            // One zero is fine, for a drag straight along an axis. "--drag P 0 -80 0.3" gives the
            // numbers 0, -80 and 0.3, so dx is 0, dy is -80 (downwards) and the drag lasts 0.3
            // seconds.
            if (numbers[0] == 0 && numbers[1] == 0)
                return bad("needs an offset other than 0 0");
            if (numbers[2] <= 0)
                return bad("needs a positive number of seconds, not \"" + values[3] + "\"");
            step.dx = numbers[0];
            step.dy = numbers[1];
            step.seconds = numbers[2];
            break;
        case RunStep::Kind::Scroll:
            // A negative amount is allowed and turns the wheel down.
            if (numbers[0] == 0)
                return bad("needs an amount other than 0");
            step.amount = numbers[0];
            break;
        // Pinch is the one kind of kGestures that gets here. Another gesture added to that list
        // needs a case of its own above, or its first number would be checked and stored as a
        // pinch factor. A factor of 1 would leave the fingers where they are.
        default:
            if (numbers[0] <= 0 || numbers[0] == 1)
                return bad("needs a positive factor other than 1, not \"" + values[1] + "\"");
            step.amount = numbers[0];
            break;
    }
    return step;
}

// A whole number from 1 to 2^32 - 1, digits only.
std::optional<std::uint32_t> ReadSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For an unsigned type from_chars takes no sign, and a number past the range is reported
    // through ec, so both "-1" and "4294967296" fail. Zero parses well and is refused by the last
    // test.
    if (ec != std::errc() || ptr != end || text.empty() || value == 0)
        return std::nullopt;
    return value;
}

// Compares the exact spelling and returns a pointer into the static table, which stays valid for
// the whole program, or null for an unknown name. "-h" is not in the table; ParseCommandLine
// handles it before any lookup.
const OptionSpec* FindOption(const std::string& name) {
    for (const OptionSpec& spec : OptionTable()) {
        if (name == spec.name)
            return &spec;
    }
    return nullptr;
}

}  // namespace

// Built on the first call and shared afterwards. ParseCommandLine takes the gestures' value counts
// from here and lets only names with exactly one value into its shared path. A new entry with one
// value and no branch there would be read as a number of seconds. The counts of --background and
// --drop are repeated in their branches and have to be changed in both places.
const std::vector<OptionSpec>& OptionTable() {
    static const std::vector<OptionSpec> table = {
        {"--help", 0, false},
        {"--options", 0, false},
        {"--config", 1, false},
        {"--data-dir", 1, false},
        {"--device-id", 1, false},
        {"--press", 1, true},
        {"--tap", 1, true},
        {"--hold", 2, true},
        {"--drag", 4, true},
        {"--drop", 3, true},
        {"--scroll", 2, true},
        {"--pinch", 2, true},
        {"--back", 0, true},
        {"--background", 1, true},
        {"--wait", 1, true},
        {"--wait-other", 1, true},
        {"--type", 1, true},
        {"--until", 1, false},
        {"--max-game-seconds", 1, false},
        {"--other-wait-seconds", 1, false},
        {"--chat-relay", 1, false},
        {"--battle-seed", 1, false},
        {"--debug-log", 0, false},
    };
    return table;
}

// Keeps the order of the table and ends each entry with a newline, for example "--config 1 run"
// for a setting and "--drop 3 step" for a step.
std::string OptionTableText() {
    std::string text;
    for (const OptionSpec& spec : OptionTable())
        text += fmt::format("{} {} {}\n", spec.name, spec.values, spec.step ? "step" : "run");
    return text;
}

// ParseUntil copies an entry's kind and value into the target but has no `shows` text to copy, so
// kinds that compare a text or a name do not fit here. HelpText lists the entries from this table,
// so a new state appears in the help by itself.
const std::vector<NamedState>& StateNames() {
    static const std::vector<NamedState> states = {
        {"login", UntilTarget::Kind::Object, "UI Root/AnchorCenter/login",
         "the start screen shows its login panel"},
        {"main", UntilTarget::Kind::Scene, "MainScene", "the main scene is current"},
    };
    return states;
}

// Splits at the first colon into a kind and a value; later colons stay in the value.
// "label:UI/Title=Score: 5" gives the kind "label", the path "UI/Title" and the shown text "Score:
// 5".
std::optional<UntilTarget> ParseUntil(std::string_view text, std::string* error, std::string_view option) {
    auto fail = [&](std::string why) -> std::optional<UntilTarget> {
        // A null `error` is allowed, for callers that only need to know whether the text can be
        // read.
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    const size_t colon = text.find(':');
    const std::string name(option);
    if (colon == std::string_view::npos)
        return fail(name +
                    " needs scene:NAME, object:PATH, hidden:PATH, label:PATH=TEXT, sprite:PATH=NAME, "
                    "clip:PATH=NAME or "
                    "state:NAME");
    const std::string_view kind = text.substr(0, colon);
    const std::string value(text.substr(colon + 1));
    // Tested before the kind is looked at, so "foo:" is reported for its missing value and not for
    // its unknown kind.
    if (value.empty())
        return fail(name + " " + std::string(text) + ": nothing after the colon");
    UntilTarget target;
    // Kept as written even when a state is replaced by what it stands for: "state:main" becomes
    // the scene MainScene but keeps "state:main" as its text. As `text` takes part in the
    // comparison, it is not equal to the target of "scene:MainScene".
    target.text = std::string(text);
    if (kind == "scene") {
        target.kind = UntilTarget::Kind::Scene;
        target.value = value;
    } else if (kind == "object") {
        target.kind = UntilTarget::Kind::Object;
        target.value = value;
    } else if (kind == "hidden") {
        target.kind = UntilTarget::Kind::Hidden;
        target.value = value;
    } else if (kind == "label" || kind == "sprite" || kind == "clip") {
        // The path ends at the first "=": no object name holds one.
        const size_t equals = value.find('=');
        // Both sides of the "=" must hold something: "=x" finds it at 0, "a" has none, and in "a="
        // it sits at 1 with a size of 2. A second "=" belongs to the right side, so "label:P=a=b"
        // waits for the text "a=b".
        if (equals == 0 || equals == std::string::npos || equals + 1 == value.size())
            return fail(name + " " + std::string(text) + ": needs " + std::string(kind) +
                        (kind == "label" ? ":PATH=TEXT" : ":PATH=NAME"));
        target.kind = kind == "label"    ? UntilTarget::Kind::Label
                      : kind == "sprite" ? UntilTarget::Kind::Sprite
                                         : UntilTarget::Kind::Clip;
        target.value = value.substr(0, equals);
        target.shows = value.substr(equals + 1);
    } else if (kind == "state") {
        // A state takes the kind and value of its table entry, so code that checks targets never
        // meets a kind of its own for states.
        for (const NamedState& state : StateNames()) {
            if (value == state.name) {
                target.kind = state.kind;
                target.value = state.value;
                return target;
            }
        }
        return fail(name + " " + std::string(text) + ": no such state");
    } else {
        return fail(name + " " + std::string(text) + ": unknown kind \"" + std::string(kind) + "\"");
    }
    return target;
}

// Has no newline at the end: Bad adds one, and HelpText adds two to leave a blank line.
std::string UsageLine() {
    return "usage: client --config FILE --data-dir DIR [--device-id TEXT] [--press PATH | --tap PATH | "
           "--hold PATH SECONDS | "
           "--drag PATH DX DY SECONDS | --drop PATH TARGET SECONDS | --scroll PATH AMOUNT | --pinch PATH "
           "FACTOR | --back | --wait WHAT | "
           "--wait-other WHAT | --type TEXT]... [--until WHAT] "
           "[--max-game-seconds N] [--other-wait-seconds N] [--chat-relay HOST:PORT] [--battle-seed N] "
           "[--debug-log]";
}

// Joins the usage line, a fixed text and the states from StateNames, which are placed right after
// the other forms of WHAT. The defaults and limits in the text (600, 120, 11 characters) are
// written out by hand, so a change in ClientOptions or kMinDeviceIdLength has to be made here as
// well.
std::string HelpText() {
    std::string text = UsageLine() + "\n\n";
    text +=
        "Runs the client headless on the virtual clock and prints one line per event, with the game time:\n"
        "scene switches, templates instantiated, popups with their texts, label texts that change, server\n"
        "requests and their replies, the result codes of server calls, the objects it presses or waits for\n"
        "being shown, the pages it hands to the browser (without their query), and the presses it\n"
        "performs.\n\n"
        "  --config FILE          the client configuration (server addresses, version, cipher)\n"
        "  --data-dir DIR         the data folder (settings, local database, device identifier)\n"
        "  --device-id TEXT       the device identifier, at least 11 characters (default: one made\n"
        "                         once and kept in the data folder)\n"
        "  --press PATH           touches the object at PATH (\"UI "
        "Root/AnchorCenter/login/buttonGameStart\")\n"
        "                         once it is active, and lifts the finger the next frame; repeatable,\n"
        "                         pressed in order. \"NAME#N\" in a path is the N-th of the siblings\n"
        "                         named NAME (\"Grid/PF_OpponentListItem(Clone)#2\"; #1 is the first)\n"
        "  --tap PATH             touches the object at PATH as soon as it shows, whether anything\n"
        "                         takes the touch or not (as a finger does), and lifts the finger the\n"
        "                         next frame\n"
        "  --hold PATH SECONDS    touches the object and holds the finger there for SECONDS\n"
        "  --drag PATH DX DY SECONDS\n"
        "                         touches the object and moves the finger by DX pixels right and DY up\n"
        "                         over SECONDS, then lifts it (a swipe is a short, quick drag)\n"
        "  --drop PATH TARGET SECONDS\n"
        "                         touches the object, rests 0.5 s, carries it over SECONDS to where the\n"
        "                         object at TARGET shows, rests there 0.5 s and lifts the finger (a\n"
        "                         room character set down on a piece of furniture)\n"
        "  --scroll PATH AMOUNT   turns the mouse wheel by AMOUNT over the object (up is positive)\n"
        "  --pinch PATH FACTOR    puts two fingers 200 pixels apart on the object and moves them apart\n"
        "                         (FACTOR above 1) or together (below 1) to FACTOR times that in 0.5 s\n"
        "  --back                 presses the device's back key\n"
        "  --background SECONDS   sends the application to the background: the window loses the focus,\n"
        "                         SECONDS of game time pass, and it gains the focus again\n"
        "  --wait WHAT            waits, between the presses around it, until WHAT (as for --until)\n"
        "                         is reached; repeatable\n"
        "  --wait-other WHAT      waits the same for what only another player can make happen (a\n"
        "                         client of its own on the same server): the game steps with the wall\n"
        "                         clock meanwhile, and the wait holds for --other-wait-seconds of wall\n"
        "                         time (default 120); repeatable\n"
        "  --type TEXT            types TEXT on the keyboard, between the presses around it (into the\n"
        "                         text field the press before selected); repeatable\n"
        "  --until WHAT           ends the run when WHAT is reached once every press and wait is made:\n"
        "                           scene:NAME    that scene is current\n"
        "                           object:PATH   the object at PATH is active\n"
        "                           hidden:PATH   no object at PATH is active\n"
        "                           label:PATH=TEXT  the label at PATH is active and shows TEXT\n"
        "                           sprite:PATH=NAME the sprite at PATH is active and shows the sprite "
        "NAME\n"
        "                           clip:PATH=NAME   the skeleton at PATH is active and plays the clip "
        "NAME\n";
    for (const NamedState& state : StateNames()) {
        std::string name = "state:" + std::string(state.name);
        // Pads the name to 14 columns so that the meanings line up: "state:login" has 11
        // characters and gets 3 blanks, "state:main" has 10 and gets 4. A name of 14 or more still
        // gets one blank. Testing the size first keeps the unsigned subtraction from wrapping
        // round.
        text += "                           " + name +
                std::string(name.size() < 14 ? 14 - name.size() : 1, ' ') + state.meaning + "\n";
    }
    text +=
        "                         without it the run ends once nothing more happens without a touch\n"
        "  --max-game-seconds N   bounds the run in game seconds (default 600)\n"
        "  --other-wait-seconds N bounds each --wait-other in wall seconds (default 120)\n"
        "  --chat-relay HOST:PORT the development server's chat relay (default: the in-process chat)\n"
        "  --battle-seed N        the battles of the run take their seeds from a stream seeded N (1 or "
        "more),\n"
        "                         and the room's random visits and its characters' places and walks from\n"
        "                         streams of their own seeded N, so a run's battles, visits and room are\n"
        "                         the same every time (default: streams seeded once at random)\n"
        "  --debug-log            writes the debug lines to the error stream with the warnings and\n"
        "                         errors (default: left out)\n"
        "  --help                 prints this help, and runs nothing\n"
        "  --options              prints every option with how many values follow it and whether it\n"
        "                         is a step (\"--drag 4 step\"), one a line, and runs nothing\n\n"
        "Exit code: 0 when the run ended normally (WHAT reached, or quiet with nothing pending), 1 when it\n"
        "ended stuck (time bound reached, WHAT never reached, a press never possible) or on an error, 2 for\n"
        "a bad command line or configuration. The last line says why the run ended.\n";
    return text;
}

// Each branch moves `i` to the last value it used, and the loop then steps to the next option.
// Values are taken as they stand even if they look like options, so "--press --back" presses an
// object called "--back".
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ClientOptions options;
    bool haveConfig = false;
    bool haveDataDir = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Answers at once with exit code 0 and `options` empty, and needs neither required option.
        // Arguments are read in order, so a fault earlier on the line is reported instead, and
        // whatever follows is ignored.
        if (arg == "--help" || arg == "-h") {
            ParsedCommandLine help;
            help.message = HelpText();
            return help;
        }
        if (arg == "--options") {
            ParsedCommandLine table;
            table.message = OptionTableText();
            return table;
        }
        if (arg == "--debug-log") {
            options.debugLog = true;
            continue;
        }
        if (arg == "--back") {
            // The braces fill the first three members of RunStep (kind, path, wait) by position,
            // here and in the branches below, so moving those members would break these lines. The
            // remaining members keep their defaults.
            options.steps.push_back({RunStep::Kind::Back, std::string(), std::nullopt});
            continue;
        }
        if (arg == "--background") {
            if (i + 1 >= args.size())
                return Bad("--background needs SECONDS");
            // `i` now stands on the value, so args[i] in the fault message quotes SECONDS and not
            // the option.
            const std::optional<float> seconds = ReadNumber(args[++i]);
            if (!seconds || *seconds <= 0)
                return Bad("--background needs a positive number of seconds, not \"" + args[i] + "\"");
            RunStep step{RunStep::Kind::Background, std::string(), std::nullopt};
            step.seconds = *seconds;
            options.steps.push_back(std::move(step));
            continue;
        }
        if (arg == "--drop") {
            // The values sit at i + 1 to i + 3, and the last of them must exist: with --drop at
            // index 4 the line needs at least eight arguments.
            if (i + 3 >= args.size())
                return Bad("--drop needs PATH TARGET SECONDS");
            RunStep step{RunStep::Kind::Drop, args[i + 1], std::nullopt};
            step.to = args[i + 2];
            // Both paths are copied by now, so `i` can move on to SECONDS, which is read and
            // quoted as args[i] below.
            i += 3;
            if (step.path.empty() || step.to.empty())
                return Bad("--drop needs two object paths");
            const std::optional<float> seconds = ReadNumber(args[i]);
            if (!seconds || *seconds <= 0)
                return Bad("--drop needs a positive number of seconds, not \"" + args[i] + "\"");
            step.seconds = *seconds;
            options.steps.push_back(std::move(step));
            continue;
        }
        // Stays null when the argument is no gesture; the single-value handling further down then
        // takes it.
        const GestureOption* gesture = nullptr;
        for (const GestureOption& option : kGestures) {
            if (arg == option.name)
                gesture = &option;
        }
        if (gesture) {
            const int count = FindOption(arg)->values;  // the path included
            // With --drag at index 2 and a count of 4, the values are at 3 to 6, so seven
            // arguments are needed. This test must come before the copy below, whose iterators
            // would otherwise run past the end.
            if (i + static_cast<size_t>(count) >= args.size())
                return Bad(gesture->usage);
            const std::vector<std::string> values(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                  args.begin() + static_cast<std::ptrdiff_t>(i + 1) + count);
            i += static_cast<size_t>(count);
            std::string fault;
            std::optional<RunStep> step = ReadGesture(*gesture, values, fault);
            if (!step)
                return Bad(fault);
            options.steps.push_back(std::move(*step));
            continue;
        }
        const OptionSpec* spec = FindOption(arg);
        // The code below takes exactly one value. An option put in the table with another count
        // but given no branch above is therefore reported as unknown instead of being misread.
        if (!spec || spec->values != 1)
            return Bad("unknown option \"" + arg + "\"");
        if (i + 1 >= args.size())
            return Bad(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--config") {
            if (value.empty())
                return Bad("--config needs a file");
            options.config = value;
            haveConfig = true;
        } else if (arg == "--data-dir") {
            if (value.empty())
                return Bad("--data-dir needs a folder");
            options.dataDir = value;
            haveDataDir = true;
        } else if (arg == "--device-id") {
            // Index 10 is the last character cut, so a text of exactly 11 is accepted. Without
            // this option `deviceId` stays unset, which is different from an empty text.
            if (value.size() < kMinDeviceIdLength)
                return Bad("--device-id needs at least 11 characters");
            options.deviceId = value;
        } else if (arg == "--press") {
            if (value.empty())
                return Bad("--press needs an object path");
            // Of the steps, only --press is recorded in `presses` too. A tap, a hold or a wait
            // goes into `steps` alone, so an index into one list does not fit the other.
            options.presses.push_back(value);
            options.steps.push_back({RunStep::Kind::Press, value, std::nullopt});
        } else if (arg == "--tap") {
            if (value.empty())
                return Bad("--tap needs an object path");
            options.steps.push_back({RunStep::Kind::Tap, value, std::nullopt});
        } else if (arg == "--wait") {
            std::string error;
            std::optional<UntilTarget> target = ParseUntil(value, &error, "--wait");
            if (!target)
                return Bad(error);
            // `realSeconds` stays 0 here, which marks a wait in game time and keeps the loop after
            // the parsing from giving it a wall-time bound.
            options.steps.push_back({RunStep::Kind::Wait, std::string(), std::move(target)});
        } else if (arg == "--wait-other") {
            std::string error;
            std::optional<UntilTarget> target = ParseUntil(value, &error, "--wait-other");
            if (!target)
                return Bad(error);
            RunStep step{RunStep::Kind::Wait, std::string(), std::move(target)};
            // Its bound is set below: --other-wait-seconds may come later on the line.
            step.realSeconds = -1;
            options.steps.push_back(std::move(step));
        } else if (arg == "--type") {
            if (value.empty())
                return Bad("--type needs a text");
            options.steps.push_back({RunStep::Kind::Type, value, std::nullopt});
        } else if (arg == "--until") {
            std::string error;
            // The option name is left to the default of ParseUntil. A second --until replaces the
            // first target, whereas each --wait adds a step.
            options.until = ParseUntil(value, &error);
            if (!options.until)
                return Bad(error);
        } else if (arg == "--chat-relay") {
            // The call serves only as a check: the parsed address is dropped and the text is
            // stored as written.
            if (!engine::ParseChatRelayAddress(value))
                return Bad("--chat-relay needs HOST:PORT, not \"" + value + "\"");
            options.chatRelay = value;
        } else if (arg == "--battle-seed") {
            const std::optional<std::uint32_t> seed = ReadSeed(value);
            if (!seed)
                return Bad("--battle-seed needs a whole number from 1 to 4294967295, not \"" + value + "\"");
            options.battleSeed = *seed;
        } else {
            // Of the single-value options in the table, only --max-game-seconds and
            // --other-wait-seconds are left for this branch, and the assignment below picks the
            // field by name.
            const std::optional<double> seconds = ReadSeconds(value);
            if (!seconds)
                return Bad(arg + " needs a positive number, not \"" + value + "\"");
            (arg == "--max-game-seconds" ? options.maxGameSeconds : options.otherWaitSeconds) = *seconds;
        }
    }
    // The -1 set for --wait-other is the only negative value found here, so it marks exactly those
    // steps. In "--wait-other scene:A --other-wait-seconds 30" the step exists before the 30 is
    // read and receives it only now. All such steps share the last bound given.
    for (RunStep& step : options.steps) {
        if (step.realSeconds < 0)
            step.realSeconds = options.otherWaitSeconds;
    }
    // Checked after the loop because the options may come in any order. When both are missing,
    // --config is the one reported.
    if (!haveConfig)
        return Bad("--config is required");
    if (!haveDataDir)
        return Bad("--data-dir is required");
    ParsedCommandLine result;
    // A set `options` is the sign to go ahead; the exit code stays 0 and the message empty.
    result.options = std::move(options);
    return result;
}

}  // namespace client
