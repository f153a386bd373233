/*
 * Sends each log line to one process-wide sink when one is set, and otherwise to stderr with a tag
 * for its level.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Built on first use, so a log call made during another file's static initialisation still finds a
// constructed sink.
Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

bool& DebugShown() {
    static bool shown = false;
    return shown;
}

}  // namespace

void Debug::LogDebug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    // A sink gets the bare text of every level, debug lines included: ShowDebug only affects
    // stderr.
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    if (level == LogLevel::Debug && !DebugShown())
        return;
    const char* tag = level == LogLevel::Error     ? "error: "
                      : level == LogLevel::Warning ? "warning: "
                      : level == LogLevel::Debug   ? "debug: "
                                                   : "";
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

// Owner "Load" and number 7 give "Load", 35 dashes, then "7".
std::string Debug::Mark(std::string_view owner, long number) {
    std::string line(owner);
    line.append(35, '-');
    line += std::to_string(number);
    return line;
}

void Debug::ShowDebug(bool show) {
    DebugShown() = show;
}
bool Debug::ShowingDebug() {
    return DebugShown();
}

// Returns the previous sink so a caller can put it back; an empty one restores stderr output.
Debug::Sink Debug::SetSink(Sink sink) {
    return std::exchange(CurrentSink(), std::move(sink));
}

}  // namespace engine
