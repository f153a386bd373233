/*
 * Decides from one observation at a time whether a run is over, with which exit code and for what
 * reason. NoteActivity moves the time of the last activity, and Check measures the quiet span from
 * there. A reached target comes first, then the time bound, then the quiet span.
 */
#include "client/RunMonitor.h"

#include <fmt/format.h>

namespace client {

RunMonitor::RunMonitor(std::string until, double maxGameSeconds, double quietSeconds)
    : until_(std::move(until)), maxGameSeconds_(maxGameSeconds), quietSeconds_(quietSeconds) {}

void RunMonitor::NoteActivity(double gameSeconds) {
    // An earlier time reported late is ignored, so it cannot lengthen the quiet span.
    if (gameSeconds > lastActivity_)
        lastActivity_ = gameSeconds;
}

std::optional<RunVerdict> RunMonitor::Check(const RunObservation& seen) {
    if (seen.untilReached)
        return RunVerdict{0, "reached " + until_};
    // A request or a scene load is activity: the game is waiting for something that will come.
    if (seen.requestInFlight || seen.sceneLoading)
        NoteActivity(seen.gameSeconds);

    // Names one outstanding thing, a press before a wait before the final target. If it stays
    // empty, going quiet is a normal end.
    std::string waiting;
    if (!seen.pendingPress.empty()) {
        waiting = "the press of \"" + seen.pendingPress + "\" never became possible";
    } else if (!seen.pendingWait.empty()) {
        waiting = seen.pendingWait + " was never reached";
    } else if (!until_.empty()) {
        waiting = until_ + " was never reached";
    }
    if (seen.gameSeconds >= maxGameSeconds_) {
        std::string reason =
            fmt::format("stuck: the time bound of {:g} game seconds ran out", maxGameSeconds_);
        if (seen.requestInFlight)
            reason += " with a request in flight";
        if (!waiting.empty())
            reason += "; " + waiting;
        return RunVerdict{1, reason};
    }
    // With a quiet span of 5 and the last activity at 12, the run goes on until 17.
    if (seen.gameSeconds - lastActivity_ < quietSeconds_)
        return std::nullopt;
    if (!waiting.empty()) {
        return RunVerdict{
            1, fmt::format("stuck: nothing happened for {:g} game seconds; {}", quietSeconds_, waiting)};
    }
    return RunVerdict{0, fmt::format("quiet: nothing happened for {:g} game seconds and nothing is pending",
                                     quietSeconds_)};
}

}  // namespace client
