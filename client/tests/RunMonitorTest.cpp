// When a run ends: until reached, quiet with nothing pending, or stuck.
#include "client/RunMonitor.h"

#include <gtest/gtest.h>

namespace client {
namespace {

// One moment of a played run: the state handed to the monitor at `at` game seconds. `until` says
// that the awaited condition holds now, and an empty `press` that no press is waiting.
struct Step {
    double at;
    bool activity = false;
    bool inFlight = false;
    bool loading = false;
    bool until = false;
    const char* press = "";
};

struct Case {
    const char* name;
    const char* until;
    std::vector<Step> steps;
    // The step at which the run ends (-1: it goes on), and with what.
    int endsAt;
    int exitCode;
    // Only a part of the verdict's reason, so "quiet" is enough where the wording is checked by
    // another case.
    const char* reason;
};

TEST(RunMonitor, EndsRunsAsTheirStateSays) {
    // The times sit on both sides of the 10-second limit. In the first case activity at 1 lets
    // 10.9 pass and ends the run at 11. A request in flight at 9 restarts the count, so 18.9
    // passes and 19 ends it; after a load at 9, 18 is still too early.
    const Case cases[] = {
        {"quiet with nothing pending",
         "",
         {{1, true}, {5}, {10.9}, {11}},
         3,
         0,
         "quiet: nothing happened for 10"},
        {"activity keeps it going", "", {{1, true}, {10.5, true}, {20}, {20.5}}, 3, 0, "quiet"},
        {"a request in flight is not quiet", "", {{0}, {9, false, true}, {18.9}, {19}}, 3, 0, "quiet"},
        {"a scene load is not quiet", "", {{0}, {9, false, false, true}, {18}}, -1, 0, ""},
        {"until reached",
         "scene:MainScene",
         {{1, true}, {2, false, false, false, true}},
         1,
         0,
         "reached scene:MainScene"},
        {"until reached wins over a pending press",
         "state:login",
         {{3, false, false, false, true, "UI Root/x"}},
         0,
         0,
         "reached state:login"},
        {"quiet while until waits",
         "scene:MainScene",
         {{1, true}, {11.5}},
         1,
         1,
         "stuck: nothing happened for 10 game seconds; scene:MainScene was never reached"},
        {"quiet while a press waits",
         "",
         {{1, true, false, false, false, "UI Root/b"}, {11.5, false, false, false, false, "UI Root/b"}},
         1,
         1,
         "the press of \"UI Root/b\" never became possible"},
        {"time bound while busy",
         "",
         {{10, false, true}, {20, false, true}, {30, false, true}},
         2,
         1,
         "stuck: the time bound of 30 game seconds ran out with a request in flight"},
        {"time bound names what waits",
         "object:UI Root/x",
         {{15, true}, {22, true}, {30, true}},
         2,
         1,
         "ran out; object:UI Root/x was never reached"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own monitor, as it remembers the last activity. The time bound is 30
        // game seconds, the quiet limit 10.
        RunMonitor monitor(c.until, 30, 10);
        int endedAt = -1;
        std::optional<RunVerdict> verdict;
        // The first verdict ends the loop, so endedAt is the earliest step that ends the run and
        // stays -1 if none does.
        for (size_t i = 0; i < c.steps.size() && !verdict; ++i) {
            const Step& s = c.steps[i];
            // Activity is noted before the check, so that it counts for the check at the same
            // moment.
            if (s.activity)
                monitor.NoteActivity(s.at);
            verdict = monitor.Check({s.at, s.inFlight, s.loading, s.until, s.press});
            if (verdict)
                endedAt = static_cast<int>(i);
        }
        EXPECT_EQ(endedAt, c.endsAt);
        // A case that goes on has no verdict to compare, and a missing one, already reported
        // above, must not be dereferenced.
        if (c.endsAt < 0 || !verdict)
            continue;
        EXPECT_EQ(verdict->exitCode, c.exitCode);
        EXPECT_NE(verdict->reason.find(c.reason), std::string::npos) << verdict->reason;
    }
}

}  // namespace
}  // namespace client
