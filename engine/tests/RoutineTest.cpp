/*
 * Checks in which frame a routine begins, resumes and stops. A routine runs up to its first wait
 * inside StartCoroutine; after that the engine resumes it in a pass between Update and LateUpdate,
 * or after LateUpdate for end-of-frame waits. Tests drive frames with Step, and routines write
 * Time::frameCount() into a trace or an int that is compared afterwards. Waits on a Bell run
 * beside polled waits on the same state, and both must end in the same frame. What a routine
 * refers to must outlive it, so watched state is declared before a test's own Engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using Trace = std::vector<std::string>;

// trace has to be set before the first Update, since both callbacks write through it.
struct Tracer : Component {
    Trace* trace = nullptr;
    void Update() override { trace->push_back("update " + std::to_string(Time::frameCount())); }
    void LateUpdate() override { trace->push_back("late " + std::to_string(Time::frameCount())); }
};

// Goes through the ways of waiting a frame and notes the frame it resumes in. The two end-of-frame
// waits differ: the first begins in frame 3's routine pass and ends in that same frame, the second
// begins at the end of frame 3 and ends in frame 4.
Routine Waits(Trace& t) {
    t.push_back("begin " + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    t.push_back("next " + std::to_string(Time::frameCount()));
    co_yield nullptr;
    t.push_back("yield " + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    t.push_back("eof " + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    t.push_back("eof " + std::to_string(Time::frameCount()));
}

class RoutineTest : public testing::EngineFixture {
  protected:
    Tracer* MakeTracer(const char* name = "host") {
        auto* c = GameObject::Create(name)->AddComponent<Tracer>();
        c->trace = &trace;
        return c;
    }
    Trace trace;
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrameAfterUpdateAndBeforeLateUpdate) {
    Tracer* host = MakeTracer();
    Step();  // frame 1: Start + first update
    trace.clear();
    host->StartCoroutine(Waits(trace));
    Step(3);
    // "begin 1" comes from inside StartCoroutine. From then on a frame reads update, routine,
    // late, with eof after late.
    Trace expected = {"begin 1", "update 2", "next 2",   "late 2", "update 3", "yield 3",
                      "late 3",  "eof 3",    "update 4", "late 4", "eof 4"};
    EXPECT_EQ(trace, expected);
}

TEST_F(RoutineTest, StartedDuringUpdateResumesNextFrame) {
    struct Starter : Component {
        Trace* trace;
        bool started = false;
        void Update() override {
            if (started)
                return;
            started = true;
            // The lambda captures nothing and takes the trace as a parameter. The lambda object
            // dies with this statement, while the parameter is kept in the coroutine frame for the
            // resume in frame 2.
            StartCoroutine([](Trace& t) -> Routine {
                t.push_back("a " + std::to_string(Time::frameCount()));
                co_await NextFrame{};
                t.push_back("b " + std::to_string(Time::frameCount()));
            }(*trace));
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    s->trace = &trace;
    Step(3);
    // Frame 1's routine pass follows the Update that started the routine, yet b shows frame 2: a
    // wait for the next frame is not ended by the pass of the frame it began in.
    EXPECT_EQ(trace, (Trace{"a 1", "b 2"}));
}

TEST_F(RoutineTest, TimedWaitsFollowScaledAndUnscaledTime) {
    Tracer* host = MakeTracer();
    std::vector<int> scaledAt, realAt;
    auto scaled = [](std::vector<int>& out) -> Routine {
        co_await WaitForSeconds{1.0f};
        out.push_back(Time::frameCount());
        WaitForSeconds again{0.5f};  // reused object
        // The same object is awaited twice; each co_await has to time a fresh 0.5 s, or the second
        // would end at once.
        co_await again;
        out.push_back(Time::frameCount());
        co_await again;
        out.push_back(Time::frameCount());
    };
    auto real = [](std::vector<int>& out) -> Routine {
        co_await WaitForSecondsRealtime{1.0f};
        out.push_back(Time::frameCount());
    };
    host->StartCoroutine(scaled(scaledAt));
    host->StartCoroutine(real(realAt));
    Step(10, 0.1);  // frames 1..10: 1 second
    EXPECT_EQ(scaledAt, (std::vector<int>{10}));
    EXPECT_EQ(realAt, (std::vector<int>{10}));
    Time::SetTimeScale(0.0f);
    Step(20, 0.1);
    EXPECT_EQ(scaledAt.size(), 1u) << "scaled waits freeze at time scale 0";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(2.0f);
    // The wait began in frame 10 and stood still through frames 11 to 30. Now the sum grows 0.2,
    // 0.4, 0.6 and passes 0.5 in frame 33; the next wait takes frames 34 to 36 the same way.
    Step(3, 0.1);  // 0.2 scaled per frame: frames 31..33
    EXPECT_EQ(scaledAt, (std::vector<int>{10, 33}));
    Step(3, 0.1);
    EXPECT_EQ(scaledAt, (std::vector<int>{10, 33, 36}));
}

TEST_F(RoutineTest, ConditionsPredicatesAndOtherRoutines) {
    Tracer* host = MakeTracer();
    int value = 0;
    // A plain type with an IsDone() member can be awaited as it is; the waiter below does so with
    // j.
    struct Job {
        bool done = false;
        bool IsDone() const { return done; }
    } job;
    std::vector<std::string> seen;
    auto child = [](int& v) -> Routine { co_await WaitUntil([&] { return v >= 2; }); };
    Coroutine c = host->StartCoroutine(child(value));
    auto waiter = [](Coroutine other, Job& j, int& v, std::vector<std::string>& out) -> Routine {
        co_await WaitUntil([] { return true; });  // already true: no frame passes
        out.push_back("now " + std::to_string(Time::frameCount()));
        co_await other;
        out.push_back("other " + std::to_string(Time::frameCount()));
        co_await WaitWhile([&] { return v < 3; });
        out.push_back("while " + std::to_string(Time::frameCount()));
        co_await j;
        out.push_back("job " + std::to_string(Time::frameCount()));
    };
    // Started after the child, so it is polled after it in the same pass; that order lets it see
    // the child's end in frame 3 without losing a frame.
    host->StartCoroutine(waiter(c, job, value, seen));
    EXPECT_EQ(seen, (std::vector<std::string>{"now 0"}));
    Step(2);
    value = 2;
    Step();  // frame 3: child sees it and ends; the waiter (polled after it) resumes in the same pass
    EXPECT_TRUE(c.IsDone());
    Step();
    // In frame 4 the value is still 2, so WaitWhile on v < 3 holds on; with 3 it ends in frame 5,
    // and the job set after that ends the last wait in frame 6.
    value = 3;
    Step();
    job.done = true;
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"now 0", "other 3", "while 5", "job 6"}));
}

// What a frame does to the watched state before the routine pass (Update) or after it (LateUpdate).
enum class Change { None, Set, SetRing, Clear, ClearRing, Ring, Drop };
// Several entries may name the same frame; they are applied in list order, so SetRing and then
// ClearRing in frame 3 set and clear before one pass.
struct FrameScript {
    int frame;
    Change update = Change::None;
    Change late = Change::None;
};

struct Watched {
    bool value = false;
    std::unique_ptr<Bell> bell = std::make_unique<Bell>();
    // Gone with its bell: what a wait on its owner's life reads.
    bool Ended() const { return value || !bell; }
};

struct ScriptDriver : Component {
    Watched* watched = nullptr;
    std::vector<FrameScript> script;
    std::function<void()> begin;  // in the first Update, before its change
    // Changes the value first and rings last, so that a wait woken by the ring reads the new
    // value. None and Drop return early; after Drop there is no bell left to ring.
    void Apply(Change c) {
        switch (c) {
            case Change::None:
                return;
            case Change::Set:
            case Change::SetRing:
                watched->value = true;
                break;
            case Change::Clear:
            case Change::ClearRing:
                watched->value = false;
                break;
            case Change::Ring:
                break;
            case Change::Drop:
                watched->bell.reset();
                return;
        }
        if (c == Change::SetRing || c == Change::ClearRing || c == Change::Ring)
            watched->bell->Ring();
    }
    template <class Pick>
    void Run(Pick pick) {
        for (const FrameScript& f : script)
            if (f.frame == Time::frameCount())
                Apply(pick(f));
    }
    void Update() override {
        // exchange empties begin before calling it, so it runs in the first Update alone. It goes
        // before the script, so a change in frame 1 meets waits that have already begun.
        if (begin)
            std::exchange(begin, nullptr)();
        Run([](const FrameScript& f) { return f.update; });
    }
    void LateUpdate() override {
        Run([](const FrameScript& f) { return f.late; });
    }
};

TEST_F(RoutineTest, RungWaitsEndInTheFramesOfTheirPolledForms) {
    struct Case {
        const char* name;
        std::vector<FrameScript> script;
        int endsAt;  // 0: still waiting after frame 8
    };
    // endsAt follows from where the change falls. Set in frame 3's Update, it is seen by frame 3's
    // pass; set in its LateUpdate, by frame 4's. In the sixth row the waits begin in frame 1's
    // Update, so frame 1's pass does not end them and frame 2's does. When the bell goes in frame
    // 4's LateUpdate, Ended() turns true and the waits end in frame 5.
    const std::vector<Case> cases = {
        {"rung before the pass", {{3, Change::SetRing}}, 3},
        {"rung after the pass", {{3, Change::None, Change::SetRing}}, 4},
        {"rung with nothing to end, then ended", {{2, Change::Ring}, {5, Change::SetRing}}, 5},
        {"set and cleared before the pass", {{3, Change::SetRing}, {3, Change::ClearRing}}, 0},
        {"set after the pass, cleared before the next",
         {{3, Change::None, Change::SetRing}, {4, Change::ClearRing}},
         0},
        {"rung in the frame it began to wait", {{1, Change::SetRing}}, 2},
        {"the bell goes", {{4, Change::None, Change::Drop}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before local, so it is destroyed after it: routines still waiting at the end
        // refer to watched until their engine is gone.
        Watched watched;
        Engine local;
        auto* driver = GameObject::Create("driver")->AddComponent<ScriptDriver>();
        driver->watched = &watched;
        driver->script = c.script;
        int polledAt = 0, rungAt = 0, rungWhileAt = 0, asked = 0;
        auto polled = [](Watched& w, int& at) -> Routine {
            co_await WaitUntil([&w] { return w.Ended(); });
            at = Time::frameCount();
        };
        auto rung = [](Watched& w, int& at, int& asks) -> Routine {
            WaitUntilRung wait(*w.bell, [&w, &asks] {
                ++asks;
                return w.Ended();
            });
            co_await wait;
            at = Time::frameCount();
        };
        auto rungWhile = [](Watched& w, int& at) -> Routine {
            WaitWhileRung wait(*w.bell, [&w] { return !w.Ended(); });
            co_await wait;
            at = Time::frameCount();
        };
        // The waits begin in frame 1's Update, before that frame's change.
        driver->begin = [&] {
            driver->StartCoroutine(polled(watched, polledAt));
            driver->StartCoroutine(rung(watched, rungAt, asked));
            driver->StartCoroutine(rungWhile(watched, rungWhileAt));
            // Starting the wait read the condition once already; from here asked counts the reads
            // made in later passes.
            asked = 0;
        };
        local.StepFrames(8, kStep);
        EXPECT_EQ(polledAt, c.endsAt);
        EXPECT_EQ(rungAt, c.endsAt);
        EXPECT_EQ(rungWhileAt, c.endsAt);
        // Asked only in the passes after a ring (the first read, at the wait, is not counted).
        EXPECT_LE(asked, static_cast<int>(c.script.size()));
    }
}

TEST_F(RoutineTest, StoppedRungWaitLeavesItsBell) {
    Tracer* host = MakeTracer();
    auto bell = std::make_unique<Bell>();
    bool value = false;
    auto waiter = [](Bell& b, bool& v) -> Routine {
        WaitUntilRung wait(b, [&v] { return v; });
        co_await wait;
    };
    Coroutine c = host->StartCoroutine(waiter(*bell, value));
    Step();
    // Stopping takes the wait off the bell. The ring and the bell's end that follow must not reach
    // into the routine's freed frame, which held the wait object.
    c.Stop();
    value = true;
    bell->Ring();
    Step();
    bell.reset();  // nothing hangs on it any more
    EXPECT_TRUE(c.IsDone());
    // And a bell that goes first leaves the wait to end on its own.
    bell = std::make_unique<Bell>();
    value = false;
    Coroutine d = host->StartCoroutine(waiter(*bell, value));
    // d still waits when its bell is destroyed and nothing can ring for it any more, so the wait
    // has to read its condition by itself to see the true set next.
    bell.reset();
    value = true;
    Step();
    EXPECT_TRUE(d.IsDone());
}

TEST_F(RoutineTest, EveryWaitLeftOnABellHearsItsRing) {
    // Waits hang on one bell and leave it in any order; each one still hanging wakes at the ring.
    struct Case {
        const char* name;
        std::vector<int> stopped;  // of waits 0, 1, 2
    };
    const std::vector<Case> cases = {
        {"none leaves", {}},
        {"the first leaves", {0}},
        {"the middle leaves", {1}},
        {"the last leaves", {2}},
        {"the last, then the first", {2, 0}},
        {"all leave", {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tracer* host = MakeTracer();
        Bell bell;
        bool value = false;
        auto waiter = [](Bell& b, bool& v) -> Routine {
            WaitUntilRung wait(b, [&v] { return v; });
            co_await wait;
        };
        std::vector<Coroutine> waits;
        for (int i = 0; i < 3; ++i)
            waits.push_back(host->StartCoroutine(waiter(bell, value)));
        // One pass with the value false, so the three waits are asleep on the bell before some of
        // them leave.
        Step();
        for (int i : c.stopped)
            waits[static_cast<size_t>(i)].Stop();
        value = true;
        bell.Ring();
        Step();
        // A stopped routine counts as done too, so this line speaks for the waits that stayed: a
        // bell that lost one of them while another left would leave it not done.
        for (size_t i = 0; i < waits.size(); ++i)
            EXPECT_TRUE(waits[i].IsDone()) << "wait " << i;
        // Hung again after all that, a wait still hears the bell.
        value = false;
        Coroutine again = host->StartCoroutine(waiter(bell, value));
        Step();
        EXPECT_FALSE(again.IsDone());
        value = true;
        bell.Ring();
        Step();
        EXPECT_TRUE(again.IsDone());
    }
}

// Writes a rung value in the Update (before the routine pass) or the LateUpdate (after it) of a frame.
struct RungWriter : Component {
    Rung<bool>* value = nullptr;
    std::vector<std::pair<int, bool>> early, late;  // frame, value written
    std::function<void()> begin;
    static void Write(Rung<bool>& v, const std::vector<std::pair<int, bool>>& writes) {
        for (const auto& [frame, to] : writes)
            if (frame == Time::frameCount())
                v = to;
    }
    void Update() override {
        if (begin)
            std::exchange(begin, nullptr)();
        Write(*value, early);
    }
    void LateUpdate() override { Write(*value, late); }
};

TEST_F(RoutineTest, WaitOnARungValueEndsInTheFrameOfItsPolledForm) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, bool>> early, late;
        int endsAt;  // 0: still waiting after frame 8
    };
    // In the fourth row the value turns true in frame 3's LateUpdate and false again in frame 4's
    // Update, so frame 4's pass finds false and the wait goes on to the end.
    const std::vector<Case> cases = {
        {"written before the pass", {{3, true}}, {}, 3},
        {"written after the pass", {}, {{3, true}}, 4},
        {"written unchanged, then set", {{2, false}, {5, true}}, {}, 5},
        {"set after the pass and cleared before the next", {{4, false}}, {{3, true}}, 0},
        {"set in the frame it began to wait", {{1, true}}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Outlives local and its routines, which hold references to it.
        Rung<bool> value = false;
        Engine local;
        auto* writer = GameObject::Create("writer")->AddComponent<RungWriter>();
        writer->value = &value;
        writer->early = c.early;
        writer->late = c.late;
        int polledAt = 0, rungAt = 0;
        auto polled = [](Rung<bool>& v, int& at) -> Routine {
            // Without the cast the lambda would return a Rung<bool> by deduction instead of a
            // plain bool.
            co_await WaitUntil([&v] { return static_cast<bool>(v); });
            at = Time::frameCount();
        };
        auto rung = [](Rung<bool>& v, int& at) -> Routine {
            // Uses the bell inside the value. The test itself never rings it: assigning to v in
            // Write is what wakes this wait.
            WaitUntilRung wait(v.bell(), [&v] { return static_cast<bool>(v); });
            co_await wait;
            at = Time::frameCount();
        };
        writer->begin = [&] {
            writer->StartCoroutine(polled(value, polledAt));
            writer->StartCoroutine(rung(value, rungAt));
        };
        local.StepFrames(8, kStep);
        EXPECT_EQ(polledAt, c.endsAt);
        EXPECT_EQ(rungAt, c.endsAt);
    }
}

// Frames stepped quietly are whole ones while any routine must be asked or resumed each frame, and run
// on quietly once only timed and sleeping waits stand again: stepped either way, every wait ends in the
// same frame.
TEST_F(RoutineTest, QuietFramesStayWholeWhileAWaitMustBeAsked) {
    struct Host : Component {};
    struct Shared {
        Trace trace;
        Bell bell;
        Coroutine poller;
        void Say(const std::string& what) {
            trace.push_back(what + " " + std::to_string(Time::frameCount()));
        }
    };
    using Script = Routine (*)(Shared&);
    struct Case {
        const char* name;
        Script held;   // begins at frame 1, waits on something each frame must read, then rests
        Script other;  // beside it, on timed waits
    };
    // The lambdas capture nothing, which is what lets them turn into plain function pointers; a
    // null other means held runs alone.
    const Case cases[] = {
        {"a poll",
         [](Shared& s) -> Routine {
             co_await WaitForSeconds{0.2f};
             co_await WaitUntil([] { return Time::frameCount() >= 31; });
             s.Say("polled");
             co_await WaitForSeconds{1.0f};
             s.Say("rested");
         },
         nullptr},
        {"next frames",
         [](Shared& s) -> Routine {
             co_await WaitForSeconds{0.2f};
             for (int i = 0; i < 4; ++i) {
                 co_yield nullptr;
                 s.Say("next");
             }
             co_await WaitForSeconds{1.0f};
             s.Say("rested");
         },
         nullptr},
        {"ends of frames",
         [](Shared& s) -> Routine {
             co_await WaitForSeconds{0.2f};
             for (int i = 0; i < 3; ++i) {
                 co_await WaitForEndOfFrame{};
                 s.Say("end of frame");
             }
             co_await WaitForSeconds{1.0f};
             s.Say("rested");
         },
         nullptr},
        {"a sleeping wait woken by its bell",
         [](Shared& s) -> Routine {
             // The condition is true from frame 20, but the wait sleeps until other rings after
             // 0.5 s, so quiet stepping must wake it in the same frame as whole stepping.
             WaitUntilRung rung(s.bell, [] { return Time::frameCount() >= 20; });
             co_await rung;
             s.Say("rung");
             co_await WaitForSeconds{1.0f};
             s.Say("rested");
         },
         [](Shared& s) -> Routine {
             co_await WaitForSeconds{0.5f};
             s.bell.Ring();
             s.Say("ring");
         }},
        {"a poll stopped by another routine",
         [](Shared& s) -> Routine {
             // Can end by Stop alone. While it stands, frames must be whole; once it is gone,
             // other's 1 s wait can pass in larger runs.
             co_await WaitUntil([] { return false; });
             s.Say("never");
         },
         [](Shared& s) -> Routine {
             co_await WaitForSeconds{0.4f};
             s.poller.Stop();
             s.Say("stopped");
             co_await WaitForSeconds{1.0f};
             s.Say("rested");
         }},
    };
    constexpr int kFrames = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace traces[2];
        int longestLateRun = 0;  // frames taken at once after frame 60, when every wait above is a timed one
        for (int quiet = 0; quiet < 2; ++quiet) {
            Shared shared;
            Engine local;
            auto* host = GameObject::Create("host")->AddComponent<Host>();
            shared.poller = host->StartCoroutine(c.held(shared));
            if (c.other)
                host->StartCoroutine(c.other(shared));
            while (Time::frameCount() < kFrames) {
                const int f = Time::frameCount();
                if (!quiet) {
                    local.Step(kStep);
                    continue;
                }
                // Returns how many frames it took; the cap makes both ways of stepping end exactly
                // at frame 150.
                const int frames = local.StepWhileQuiet(kStep, kFrames - f);
                if (f > 60)
                    longestLateRun = std::max(longestLateRun, frames);
            }
            traces[quiet] = shared.trace;
        }
        EXPECT_EQ(traces[1], traces[0]);
        // Guards against two empty traces that would pass as equal.
        EXPECT_GE(traces[0].size(), 2u);
        EXPECT_GT(longestLateRun, 1) << "the frames ran whole after the waits that needed it were gone";
    }
}

TEST_F(RoutineTest, NestedRoutinesRunInlineAndPropagateErrors) {
    Tracer* host = MakeTracer();
    auto inner = [](Trace& t, bool fail) -> Routine {
        t.push_back("inner " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        if (fail)
            throw std::runtime_error("boom");
        t.push_back("inner done " + std::to_string(Time::frameCount()));
    };
    auto outer = [&](Trace& t) -> Routine {
        co_await inner(t, false);
        t.push_back("outer " + std::to_string(Time::frameCount()));
        try {
            co_await inner(t, true);
        } catch (const std::exception& ex) {
            t.push_back(std::string("caught ") + ex.what());
        }
        // This time nobody catches: the error thrown in frame 3 ends outer as well, is logged with
        // the routine's name, and the next line is not reached.
        co_await inner(t, true);
        t.push_back("never");
    };
    Coroutine h = host->StartCoroutine("outer", outer(trace));
    Step(3);
    std::erase_if(trace,
                  [](const std::string& s) { return s.rfind("update", 0) == 0 || s.rfind("late", 0) == 0; });
    // When inner ends, outer goes on in the same frame: frame 1 has inner done, outer and the next
    // inner. The throw in frame 2 is caught and the third inner begins there.
    EXPECT_EQ(trace, (Trace{"inner 0", "inner done 1", "outer 1", "inner 1", "caught boom", "inner 2"}));
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(Logged(LogLevel::Error, {"outer", "boom"}));
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, TasksHandBackValuesAndErrors) {
    static auto doubled = [](int n) -> Task<int> {
        co_await NextFrame{};
        co_return n * 2;
    };
    static auto failing = []() -> Task<std::string> {
        co_await NextFrame{};
        throw std::runtime_error("bad reply");
    };
    auto body = [](Trace& t) -> Routine {
        // co_await on a Task gives the value of its co_return, 21 * 2 = 42, one frame after the
        // task began.
        int v = co_await doubled(21);
        t.push_back(std::to_string(v) + " at " + std::to_string(Time::frameCount()));
        try {
            // An error inside a task comes out at the co_await, as with a nested routine.
            co_await failing();
        } catch (const std::exception& ex) {
            t.push_back(ex.what());
        }
    };
    Coroutine h = engine().StartRoutine(body(trace));
    Step(3);
    EXPECT_EQ(trace, (Trace{"42 at 1", "bad reply"}));
    EXPECT_TRUE(h.IsDone());
}

TEST_F(RoutineTest, CreatedNowStartedLater) {
    Tracer* host = MakeTracer();
    bool ran = false;
    auto r = [](bool& flag) -> Routine {
        flag = true;
        co_return;
    }(ran);
    Step();
    EXPECT_FALSE(ran) << "a routine is lazy until started";
    // Hands the routine over; its body runs to the end before this call returns, without a Step.
    host->StartCoroutine(std::move(r));
    EXPECT_TRUE(ran);
}

// Every way a routine stops: the code after its pending wait never runs.
TEST_F(RoutineTest, StopRules) {
    enum class How { Handle, Name, All, Deactivate, DeactivateParent, DestroyObject, DestroyComponent, Self };
    struct Case {
        How how;
        const char* label;
    };
    const Case cases[] = {{How::Handle, "handle"},
                          {How::Name, "name"},
                          {How::All, "all"},
                          {How::Deactivate, "deactivate"},
                          {How::DeactivateParent, "parent"},
                          {How::DestroyObject, "destroy object"},
                          {How::DestroyComponent, "destroy component"},
                          {How::Self, "self"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        GameObject* parent = GameObject::Create("parent");
        GameObject* go = GameObject::Create("go", parent->transform());
        auto* host = go->AddComponent<Tracer>();
        host->trace = &trace;
        int after = 0, other = 0;
        bool stopSelf = k.how == How::Self;
        // By the time the switch below runs, one Step has taken it past NextFrame into the 0.1 s
        // wait. Reaching ++n means the stop came to nothing.
        auto victim = [](int& n, bool self, Component* c) -> Routine {
            co_await NextFrame{};
            if (self)
                c->StopAllCoroutines();
            co_await WaitForSeconds{0.1f};  // a late reply
            ++n;
        };
        auto bystander = [](int& n) -> Routine {
            co_await WaitForSeconds{0.1f};
            ++n;
        };
        Coroutine h = host->StartCoroutine("victim", victim(after, stopSelf, host));
        GameObject* elsewhere = GameObject::Create("elsewhere");
        elsewhere->AddComponent<Tracer>()->trace = &trace;
        // The same routine name on another component outside parent's tree. It shows that stopping
        // by name, or by deactivating or destroying, stays with its host.
        elsewhere->GetComponent<Tracer>()->StartCoroutine("victim", bystander(other));
        Step();
        switch (k.how) {
            case How::Handle:
                host->StopCoroutine(h);
                break;
            case How::Name:
                host->StopCoroutine("victim");
                break;
            case How::All:
                host->StopAllCoroutines();
                break;
            case How::Deactivate:
                go->SetActive(false);
                break;
            case How::DeactivateParent:
                parent->SetActive(false);
                break;
            case How::DestroyObject:
                Destroy(go);
                break;
            case How::DestroyComponent:
                Destroy(host);
                break;
            case How::Self:
                break;
        }
        RunSeconds(1.0);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(other, 1) << "other components' routines of the same name keep running";
        EXPECT_TRUE(h.IsDone());
        Destroy(parent);
        Destroy(elsewhere);
        Step();
    }
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
    Tracer* host = MakeTracer();
    int n = 0;
    host->StartCoroutine([](int& c) -> Routine {
        co_await NextFrame{};
        ++c;
    }(n));
    // SetActive(false) on the object would stop the routine; a disabled component still lets it
    // run.
    host->SetEnabled(false);
    Step(2);
    EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, InactiveObjectStartsNothing) {
    Tracer* host = MakeTracer();
    host->gameObject()->SetActive(false);
    bool ran = false;
    Coroutine h = host->StartCoroutine([](bool& f) -> Routine {
        f = true;
        co_return;
    }(ran));
    EXPECT_FALSE(ran);
    // Nothing runs, not even the part before a first wait, and the handle given back is invalid.
    EXPECT_FALSE(h.valid());
    EXPECT_TRUE(Logged(LogLevel::Warning, {"inactive"}));
}

// Stopping a routine that waits on a nested one frees both frames (checked by the leak sanitizer and
// by the guard's destructor).
TEST_F(RoutineTest, StoppingFreesNestedFrames) {
    Tracer* host = MakeTracer();
    int alive = 0;
    // A local of this type counts living coroutine frames: up when the body begins, down when the
    // frame is destroyed.
    struct Guard {
        int* n;
        explicit Guard(int* p) : n(p) { ++*n; }
        ~Guard() { --*n; }
    };
    auto leaf = [](int* n) -> Routine {
        Guard g(n);
        co_await WaitForSeconds{100.0f};
    };
    auto mid = [&](int* n) -> Routine {
        Guard g(n);
        co_await leaf(n);
    };
    Coroutine h = host->StartCoroutine(mid(&alive));
    Step();
    EXPECT_EQ(alive, 2);
    // mid's frame holds the leaf it awaits, so one Stop destroys both, and at once: alive is 0
    // without another Step.
    h.Stop();
    EXPECT_EQ(alive, 0);
}

TEST_F(RoutineTest, EngineRoutinesRunWithoutAnOwner) {
    int n = 0;
    Coroutine h = engine().StartRoutine(
        [](int& c) -> Routine {
            for (int i = 0; i < 3; ++i) {
                co_await NextFrame{};
                ++c;
            }
        }(n),
        "counter");
    EXPECT_EQ(h.name(), "counter");
    // The loop resumes in frames 1, 2 and 3 and ends there; the two further steps must add
    // nothing.
    Step(5);
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(h.IsDone());
}

}  // namespace
}  // namespace engine
