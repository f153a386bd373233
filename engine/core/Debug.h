// Debug log: the one place log lines go. Lines keep the client's form where it has one
// ("csStartSceneManager-----------------------------------1066"); tests can capture them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Debug lines are for the developer: the default sink leaves them out unless ShowDebug(true).
enum class LogLevel { Debug, Info, Warning, Error };

class Debug {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void LogDebug(std::string_view text);
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // "<owner>" + a row of dashes + "<number>", the client's marker line.
    static std::string Mark(std::string_view owner, long number);

    // Whether the default sink writes debug lines (off by default); a sink set with SetSink gets them all.
    static void ShowDebug(bool show);
    static bool ShowingDebug();

    // Replaces where lines go (stderr by default); returns the previous sink. Pass nullptr for default.
    static Sink SetSink(Sink sink);
};

}  // namespace engine
