/*
 * Drives an AnimationState by hand, frame by frame, and checks which callbacks it makes, in what
 * order and in which frame. A Recorder subscribes to the state and stamps what it hears with a
 * frame number that Frames() raises before calling Update(). The expected numbers follow from clip
 * times in the "test_unit" data: at 60 frames a second an event at 0.5 s belongs to frame 30.
 * Tests that loop over a table build a new state and recorder per row, so counts and frames begin
 * again at zero. The last test reads bone positions instead of callbacks.
 */
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Records what the state reports, with the frame it was reported in.
struct Recorder {
    // The listeners hold this recorder's address, so it must stay in one place while the state can
    // still report. The fixture keeps it behind a unique_ptr, which gives it a fixed address.
    explicit Recorder(AnimationState& state) {
        state.Start += [this](TrackEntry& e) { Add("start " + e.Name()); };
        state.Interrupt += [this](TrackEntry& e) { Add("interrupt " + e.Name()); };
        state.Event += [this](TrackEntry&, const SkeletonEvent& ev) { Add(ev.name); };
        state.Complete += [this](TrackEntry& e) { Add("complete " + e.Name()); };
        state.End += [this](TrackEntry& e) { Add("end " + e.Name()); };
    }
    // Both vectors grow together: frames[i] is the frame of lines[i], and FrameOf() relies on that
    // pairing.
    void Add(std::string what) {
        lines.push_back(what);
        frames.push_back(frame);
    }
    // Frame of the nth report of `what`, counted from 0, or -1 if there are not that many. The &&
    // lowers nth on matching lines alone: with nth = 1 the first match compares 1 with 0 and
    // lowers it, and the second match returns.
    int FrameOf(const std::string& what, int nth = 0) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == what && nth-- == 0)
                return frames[i];
        }
        return -1;
    }
    // Compares whole lines, so counting "Attack_1" does not pick up "start Attack" or "complete
    // Attack".
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), what));
    }
    std::vector<std::string> lines;
    std::vector<int> frames;
    // Stays 0 until the first Frames() step. A callback made between updates, such as the end
    // reported by ClearTrack(), gets the number of the last frame run.
    int frame = 0;
};

class AnimationStateTest : public ::testing::Test {
  protected:
    // Also called by hand in the middle of tests to start over with a new state, an empty recorder
    // and frame 0. Entries and listeners made on the former state have no part in the new one.
    void SetUp() override {
        data = SkeletonDataLibrary::Ins().Find("test_unit");
        ASSERT_NE(data, nullptr);
        state = std::make_unique<AnimationState>(data);
        rec = std::make_unique<Recorder>(*state);
    }
    // The counter goes up before Update(), so what the first update reports carries frame 1, not
    // 0.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            ++rec->frame;
            state->Update(dt);
        }
    }
    // Frames until `what` is reported (at most `limit`).
    int RunUntil(const std::string& what, float dt, int limit) {
        // Looks at all reports since the recorder was made: if `what` was heard earlier, no frame
        // is run and that earlier frame is returned. When the limit runs out first, the result is
        // -1.
        for (int i = 0; i < limit && rec->Count(what) == 0; ++i)
            Frames(1, dt);
        return rec->FrameOf(what);
    }

    SkeletonDataPtr data;
    std::unique_ptr<AnimationState> state;
    std::unique_ptr<Recorder> rec;
};

// The first frame whose clip time reaches t (an event at 0 is in frame 1, the first update).
int ExpectedFrame(double t, float dt, double scale) {
    // Works in doubles and takes 1e-7 off the quotient, so that rounding which leaves 30.00000001
    // still gives frame 30 and not 31. For t = 0.5, 1/60 s steps and scale 1.1 the quotient is
    // about 27.27, giving frame 28. For t = 0 the ceiling is 0 and max() lifts it to the first
    // update.
    return std::max(1, static_cast<int>(std::ceil(t / (static_cast<double>(dt) * scale) - 1e-7)));
}

// The entry's scale and the state's scale multiply. With 2.0 and 1.5 at 1/60 s a frame moves the
// clip by 0.05 s, so Attack_2 at 0.5 s falls in frame 10 and the end at 1.0 s in frame 20.
TEST_F(AnimationStateTest, EventsAndCompleteAtExactFramesForStepsAndTimeScales) {
    struct Case {
        float dt;
        float entryScale;
        float stateScale;
    } cases[] = {
        {1.0f / 60, 1.0f, 1.0f}, {1.0f / 30, 1.0f, 1.0f}, {1.0f / 60, 1.1f, 1.0f},  {1.0f / 30, 0.5f, 1.0f},
        {1.0f / 60, 2.0f, 1.5f}, {1.0f / 30, 1.1f, 2.0f}, {1.0f / 60, 0.75f, 1.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        state->timeScale = c.stateScale;
        TrackEntryPtr e = state->SetAnimation(0, "Attack", false);
        e->SetTimeScale(c.entryScale);
        double scale = static_cast<double>(c.entryScale) * c.stateScale;
        // Runs 30 frames past the clip's end, so an event or a completion repeated after the end
        // would show up in the counts below.
        Frames(ExpectedFrame(1.0, c.dt, scale) + 30, c.dt);
        std::string what = "dt " + std::to_string(c.dt) + " x" + std::to_string(scale);
        // SetAnimation() ran while the counter was still 0; frame 1 here means that the start is
        // held back until the first update.
        EXPECT_EQ(rec->FrameOf("start Attack"), 1) << what;
        EXPECT_EQ(rec->FrameOf("Attack_1"), 1) << what;
        EXPECT_EQ(rec->FrameOf("Attack_2"), ExpectedFrame(0.5, c.dt, scale)) << what;
        EXPECT_EQ(rec->FrameOf("Attack_3"), ExpectedFrame(1.0, c.dt, scale)) << what;
        EXPECT_EQ(rec->FrameOf("complete Attack"), ExpectedFrame(1.0, c.dt, scale)) << what;
        for (const char* once : {"Attack_1", "Attack_2", "Attack_3", "complete Attack"}) {
            EXPECT_EQ(rec->Count(once), 1) << what << " " << once;
        }
        EXPECT_EQ(rec->lines, (std::vector<std::string>{"start Attack", "Attack_1", "Attack_2", "Attack_3",
                                                        "complete Attack"}))
            << what;
        // A clip that does not loop holds at its end and stays the track's clip.
        EXPECT_EQ(state->CurrentName(0), "Attack");
        EXPECT_FLOAT_EQ(state->GetCurrent(0)->AnimationTime(), 1.0f);
    }
}

TEST_F(AnimationStateTest, EntryTimeScaleChangedWhilePlaying) {
    TrackEntryPtr e = state->SetAnimation(0, "Skill", false);
    Frames(12, 1.0f / 30);  // 0.4 s: Skill1 exactly at the frame boundary
    EXPECT_EQ(rec->FrameOf("Skill1"), 12);
    // Skill1 lies at 0.4 s and Smoke at 0.9 s. At half speed the 0.5 s between them take 30 frames
    // of 1/30 s, hence frame 42.
    e->SetTimeScale(0.5f);  // 0.5 more clip seconds now take 1 s
    Frames(30, 1.0f / 30);
    EXPECT_EQ(rec->FrameOf("Smoke"), 42);
    // At scale zero the clip stands on Smoke's time. The 600 frames must neither move it nor
    // report that event again.
    e->SetTimeScale(0.0f);
    Frames(600, 1.0f / 30);
    EXPECT_EQ(rec->Count("Skill1"), 1);
    // One frame now covers 100/30, about 3.33 clip seconds, which runs from 0.9 s past the end of
    // the two-second clip. The later Skill1 and the completion both have to come out of that
    // single step.
    e->SetTimeScale(100.0f);
    Frames(1, 1.0f / 30);
    EXPECT_EQ(rec->Count("Skill1"), 2);
    EXPECT_EQ(rec->Count("complete Skill"), 1);
}

// Frames that only move the time run on unchecked until something changes them: an entry taken off
// its track or made to wait holds its time from the next frame on.
TEST_F(AnimationStateTest, AnEntryStoppedMidRunHoldsItsTimeFromTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void(AnimationState&, TrackEntry&)> stop;
    };
    const Case cases[] = {
        {"its track cleared", [](AnimationState& s, TrackEntry&) { s.ClearTrack(0); }},
        {"every track cleared", [](AnimationState& s, TrackEntry&) { s.ClearTracks(); }},
        {"a delay set", [](AnimationState&, TrackEntry& e) { e.SetDelay(0.25f); }},
    };
    for (const Case& c : cases) {
        // Made anew for each row, since the rows before left their tracks cleared or waiting.
        state = std::make_unique<AnimationState>(data);
        rec = std::make_unique<Recorder>(*state);
        TrackEntryPtr e = state->SetAnimation(0, "Skill", false);
        Frames(30, 1.0f / 60);  // past Skill1, well short of Smoke
        ASSERT_EQ(rec->Count("Skill1"), 1) << c.name;
        c.stop(*state, *e);
        // `e` still holds the entry after its track let go of it, so its time can be read. The
        // comparison below is exact: not even the last bit may move.
        const double held = e->TrackTime();
        // Five frames are about 0.083 s, less than the 0.25 s delay of the third row, so that
        // entry is still waiting when it is read.
        Frames(5, 1.0f / 60);
        EXPECT_EQ(e->TrackTime(), held) << c.name;
        EXPECT_EQ(rec->Count("Smoke"), 0) << c.name;
    }
}

TEST_F(AnimationStateTest, EachEventOnceAtExtremeTimeScales) {
    for (float scale : {0.0001f, 1.1f, 100.0f}) {
        SetUp();
        state->SetAnimation(0, "Attack", true)->SetTimeScale(scale);
        // Enough frames for three loops, capped for the slow case (which still crosses 0.5).
        int frames = scale < 0.01f ? 310000 : static_cast<int>(std::ceil(3.0 / (scale / 60.0)));
        Frames(frames, 1.0f / 60);
        // Clip seconds covered in total. At scale 1.1, 164 frames give about 3.007, so three
        // loops; at 100, two frames give 3.33; at 0.0001 the 310000 frames give about 0.517, no
        // full loop but past Attack_2.
        double clip = frames * (1.0 / 60) * scale;
        int loops = static_cast<int>(std::floor(clip + 1e-6));
        EXPECT_EQ(rec->Count("complete Attack"), loops) << scale;
        EXPECT_EQ(rec->Count("Attack_2"), loops + (clip - loops >= 0.5 ? 1 : 0)) << scale;
        EXPECT_EQ(rec->Count("Attack_3"), loops) << scale;
        // The event at time 0 fires once at the start and again after each loop end, which makes
        // it one more than the completed loops.
        EXPECT_EQ(rec->Count("Attack_1"), loops + 1) << scale;
    }
}

TEST_F(AnimationStateTest, LargeStepFiresEveryPassedEventInOrderAcrossLoops) {
    state->SetAnimation(0, "Attack", true);
    // A single step over two whole loops and a quarter of the third. The events of both loops and
    // the time-0 event of the third have to come in clip order.
    Frames(1, 2.25f);
    EXPECT_EQ(rec->lines,
              (std::vector<std::string>{"start Attack", "Attack_1", "Attack_2", "Attack_3", "complete Attack",
                                        "Attack_1", "Attack_2", "Attack_3", "complete Attack", "Attack_1"}));
    // Empties the text but not `frames`, so the two no longer pair up and FrameOf() is of no use
    // until the next SetUp().
    rec->lines.clear();
    Frames(1, 0.75f);  // lands exactly on the loop end: end event, complete, next loop's time-0 event
    EXPECT_EQ(rec->lines, (std::vector<std::string>{"Attack_2", "Attack_3", "complete Attack", "Attack_1"}));
    rec->lines.clear();
    // The time now stands exactly on a loop boundary; a step of zero must not report that boundary
    // twice.
    Frames(1, 0.0f);
    EXPECT_TRUE(rec->lines.empty());

    SetUp();
    state->SetAnimation(0, "Attack", false);
    Frames(1, 5.0f);
    EXPECT_EQ(rec->lines, (std::vector<std::string>{"start Attack", "Attack_1", "Attack_2", "Attack_3",
                                                    "complete Attack"}));
    // The clip ended during the first five-second step. Further time on a clip that does not loop
    // brings no second completion.
    Frames(3, 5.0f);
    EXPECT_EQ(rec->Count("complete Attack"), 1);
}

// Each loop of a one-second clip completes in the frame whose time reaches its end (within the events'
// tolerance), whether steps land on the ends exactly, a hair past them or between them.
TEST_F(AnimationStateTest, LoopCompletesInTheFrameReachingEachEnd) {
    const float steps[] = {0.25f, 0.125f, 1.0f, 1.0f / 60, 1.0f / 30, 0.3f, 0.999999f, 1.5f};
    for (float dt : steps) {
        SetUp();
        state->SetAnimation(0, "Attack", true);
        double t = 0.0;
        for (int f = 1; t < 30.0; ++f) {
            Frames(1, dt);
            t += static_cast<double>(dt);
            // The loop ends due so far, with the tolerance added. Steps of 0.25 reach the first
            // end in frame 4. As a float, 0.999999 is about 1.01e-6 short of 1, just outside the
            // tolerance, so its first end comes in frame 2. With 1.5 the second frame reaches 3.0
            // and completes two loops at once.
            int ends = static_cast<int>(std::floor(t + 1e-6));
            ASSERT_EQ(rec->Count("complete Attack"), ends) << "dt " << dt << " frame " << f << " t " << t;
            ASSERT_EQ(rec->Count("Attack_1"), ends + 1) << "dt " << dt << " frame " << f;
        }
    }
}

// The steps between a clip's points skip the search for the next one; a track time set back or a loop
// switched on while it plays still fires what it passes again.
TEST_F(AnimationStateTest, ATrackTimeSetBackOrALoopSwitchedOnFiresWhatItPassesAgain) {
    const float dt = 1.0f / 60;
    TrackEntryPtr e = state->SetAnimation(0, "Attack", false);
    Frames(40, dt);
    ASSERT_EQ(rec->Count("Attack_2"), 1);
    // The clip stood at about 0.67 s, past Attack_2. From 0.2 s the next 20 frames reach about
    // 0.53 s and pass 0.5 s a second time.
    e->SetTrackTime(0.2);
    Frames(20, dt);
    EXPECT_EQ(rec->Count("Attack_2"), 2);
    Frames(40, dt);
    ASSERT_EQ(rec->Count("complete Attack"), 1);
    ASSERT_EQ(rec->Count("Attack_3"), 1);
    // Held at its end, then looping: the second loop's events come as its time passes them.
    e->SetLoop(true);
    // The track time kept running while the clip was held, and stands near 1.2 s. Thirty frames
    // bring it to 1.7 s, past 1.5 s, which is Attack_2 of the second loop; the next thirty pass
    // the loop end at 2.0 s.
    Frames(30, dt);
    EXPECT_EQ(rec->Count("Attack_2"), 3);
    Frames(30, dt);
    EXPECT_EQ(rec->Count("Attack_3"), 2);
    EXPECT_EQ(rec->Count("complete Attack"), 2);
}

TEST_F(AnimationStateTest, EventAtTimeZeroFiresOnTheFirstUpdateEvenAZeroStep) {
    state->SetAnimation(0, "Attack", false);
    Frames(1, 0.0f);
    EXPECT_EQ(rec->lines, (std::vector<std::string>{"start Attack", "Attack_1"}));
    // No time has moved since the first update, yet the event at 0 must count as already fired.
    Frames(1, 0.0f);
    EXPECT_EQ(rec->Count("Attack_1"), 1);
}

TEST_F(AnimationStateTest, EventPayloadReachesEntryAndStateListenersEntryFirst) {
    TrackEntryPtr e = state->SetAnimation(0, "Attack", false);
    std::vector<std::string> order;
    e->Event += [&](TrackEntry&, const SkeletonEvent& ev) {
        order.push_back("entry " + ev.name + " " + std::to_string(ev.intValue) + " " + ev.stringValue);
    };
    state->Event += [&](TrackEntry&, const SkeletonEvent& ev) { order.push_back("state " + ev.name); };
    int starts = 0;
    e->Start += [&](TrackEntry&) { ++starts; };  // added after SetAnimation: still hears the start
    // One frame more than the 60 the clip needs.
    Frames(61, 1.0f / 60);
    EXPECT_EQ(starts, 1);
    // Three events, each heard by two listeners: even places hold the entry's call and odd places
    // the state's.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], "entry Attack_1 1 ");
    EXPECT_EQ(order[1], "state Attack_1");
    EXPECT_EQ(order[4], "entry Attack_3 3 last");
}

TEST_F(AnimationStateTest, QueuedClipsStartAfterThePreviousOrAfterTheirDelay) {
    struct Case {
        const char* first;
        bool firstLoop;
        float firstScale;
        const char* queued;
        float delay;
        int startFrame;  // at 1/60 s
    } cases[] = {
        {"Skill_Back", false, 1.0f, "Run", 0.0f, 30},  // 0.5 s clip, no mix
        {"Skill", false, 1.0f, "Run", 0.5f, 30},       // positive delay: from the previous entry's start
        {"Skill", false, 1.0f, "Run", -0.5f, 90},      // negative: that much before the previous end
        {"Skill_Back", false, 2.0f, "Run", 0.0f, 15},  // previous entry played twice as fast
        {"Idle", true, 1.0f, "Run", 0.0f, 60},         // looping: at its next loop end
        {"Attack", false, 1.0f, "Idle", 0.0f, 48},     // mix Attack -> Idle 0.2: starts 0.2 s early
    };
    for (const Case& c : cases) {
        SetUp();
        state->SetAnimation(0, c.first, c.firstLoop)->SetTimeScale(c.firstScale);
        // The first clip is already one frame in when the next one is queued. A positive delay
        // still counts from the first clip's start: 0.5 s gives frame 30, not 31.
        Frames(1, 1.0f / 60);
        // The negative row counts back from the end: Skill lasts 2 s, less 0.5 s gives 1.5 s,
        // frame 90.
        state->AddAnimation(0, c.queued, false, c.delay);
        int at = RunUntil(std::string("start ") + c.queued, 1.0f / 60, 400);
        EXPECT_EQ(at, c.startFrame) << c.first << " -> " << c.queued << " delay " << c.delay;
        EXPECT_EQ(state->CurrentName(0), c.queued);
    }
}

TEST_F(AnimationStateTest, QueuedAfterAClipWithoutMixEndsItThenStarts) {
    state->SetAnimation(0, "Attack", false);
    state->AddAnimation(0, "Run", true, 0.0f);
    // With no mix between the two clips, the old one's last event, completion and end and the new
    // one's start all fall in frame 60, in this order.
    Frames(60, 1.0f / 60);
    EXPECT_EQ(rec->lines, (std::vector<std::string>{"start Attack", "Attack_1", "Attack_2", "Attack_3",
                                                    "complete Attack", "end Attack", "start Run"}));
    EXPECT_EQ(rec->FrameOf("start Run"), 60);
    Frames(24, 1.0f / 60);  // Run loops every 0.4 s
    EXPECT_EQ(rec->FrameOf("complete Run"), 84);
}

TEST_F(AnimationStateTest, MixOutOfAQueuedTransitionKeepsTheOldClipsEventsThenEndsIt) {
    state->SetAnimation(0, "Attack", false);
    state->AddAnimation(0, "Idle", true, 0.0f);  // starts at 0.8, mixes 0.2
    // Two frames into the mix, which began in frame 48 and lasts 12 frames. It therefore runs out
    // in frame 60, the same frame in which Attack reaches its own end.
    Frames(50, 1.0f / 60);
    EXPECT_EQ(state->CurrentName(0), "Idle");
    ASSERT_NE(state->GetCurrent(0)->MixingFrom(), nullptr);
    EXPECT_EQ(state->GetCurrent(0)->MixingFrom()->Name(), "Attack");
    Frames(10, 1.0f / 60);
    EXPECT_EQ(rec->FrameOf("start Idle"), 48);
    EXPECT_EQ(rec->FrameOf("Attack_3"), 60);  // still fires while mixing out
    EXPECT_EQ(rec->FrameOf("complete Attack"), 60);
    EXPECT_EQ(rec->FrameOf("end Attack"), 60);
    EXPECT_EQ(state->GetCurrent(0)->MixingFrom(), nullptr);
    EXPECT_EQ(RunUntil("Blink", 1.0f / 60, 100), 78);  // Idle's own clock began at 0.8 s
}

TEST_F(AnimationStateTest, InterruptedClipMixesOutSilently) {
    state->SetAnimation(0, "Skill", false);
    Frames(30, 1.0f / 60);  // 0.5 s: Skill1 fired, Smoke (0.9) not yet
    TrackEntryPtr die = state->SetAnimation(0, "Die", false);
    EXPECT_FLOAT_EQ(die->MixDuration(), 0.5f);  // the pair's mix
    Frames(60, 1.0f / 60);
    EXPECT_EQ(rec->Count("interrupt Skill"), 1);
    // Skill would have reached Smoke 24 frames after the interrupt, well inside the 30-frame mix.
    // Unlike a clip left through the queue, an interrupted one fires no more events while it
    // fades.
    EXPECT_EQ(rec->Count("Smoke"), 0);
    EXPECT_EQ(rec->FrameOf("end Skill"), 60);  // mix over 0.5 s after the interrupt
    EXPECT_EQ(state->CurrentName(0), "Die");
    // Die began at frame 30, so frame 120 is 1.5 s into it.
    EXPECT_EQ(RunUntil("Ready", 1.0f / 60, 200), 120);
    EXPECT_EQ(rec->FrameOf("complete Die"), 120);
}

TEST_F(AnimationStateTest, ReplacingAnEntryBeforeItAdvancedEndsItWithoutMix) {
    state->SetAnimation(0, "Skill", false);
    // No update lies between the two calls, so Skill has not advanced and there is nothing to mix
    // from. Its start, interrupt and end are still reported, in the next update.
    TrackEntryPtr run = state->SetAnimation(0, "Run", true);
    EXPECT_EQ(run->MixDuration(), 0.0f);
    Frames(1, 1.0f / 60);
    EXPECT_EQ(rec->lines,
              (std::vector<std::string>{"start Skill", "interrupt Skill", "end Skill", "start Run"}));
    EXPECT_EQ(state->GetCurrent(0)->MixingFrom(), nullptr);
}

TEST_F(AnimationStateTest, EmptyAnimationMixesOutAndEmptiesTheTrack) {
    state->SetAnimation(0, "Idle", true);
    Frames(6, 1.0f / 60);
    state->SetEmptyAnimation(0, 0.25f);
    Frames(1, 1.0f / 60);
    EXPECT_EQ(state->CurrentName(0), "<empty>");
    // Together with the frame before, 16 steps have run, enough for the mix of 0.25 s (15 steps)
    // to finish. The empty entry then leaves the track too and reports its own end.
    Frames(15, 1.0f / 60);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    EXPECT_EQ(state->CurrentName(0), "");
    EXPECT_EQ(rec->Count("end Idle"), 1);
    EXPECT_EQ(rec->Count("end <empty>"), 1);
}

TEST_F(AnimationStateTest, TracksRunIndependentlyAndClearTrackEndsOnlyItsOwn) {
    state->SetAnimation(0, "Idle", true);
    state->SetAnimation(1, "Attack", false);
    EXPECT_EQ(state->CurrentName(0), "Idle");
    EXPECT_EQ(state->CurrentName(1), "Attack");
    // Asking for a track that was not set up gives an empty name and does not fail.
    EXPECT_EQ(state->CurrentName(5), "");
    Frames(30, 1.0f / 60);
    EXPECT_EQ(rec->FrameOf("Blink"), 30);
    EXPECT_EQ(rec->FrameOf("Attack_2"), 30);
    state->ClearTrack(1);
    // Heard without another update: clearing a track reports the end at once, unlike the start of
    // a clip that was set.
    EXPECT_EQ(rec->Count("end Attack"), 1);
    EXPECT_EQ(state->CurrentName(1), "");
    EXPECT_EQ(state->CurrentName(0), "Idle");
    state->SetAnimation(3, "Run", false);  // more tracks on demand
    // Setting track 3 makes the tracks below it as well, so the count is 4 although track 2 holds
    // nothing.
    EXPECT_EQ(state->TrackCount(), 4);
}

TEST_F(AnimationStateTest, ListenerMaySetTheNextClipFromComplete) {
    TrackEntryPtr attack = state->SetAnimation(0, "Attack", false);
    // Calls back into the state while it is delivering callbacks. Idle then starts in frame 60,
    // and its Blink at 0.5 s comes 30 frames later, in frame 90.
    attack->Complete += [&](TrackEntry&) { state->SetAnimation(0, "Idle", true); };
    Frames(60, 1.0f / 60);
    EXPECT_EQ(state->CurrentName(0), "Idle");
    EXPECT_EQ(rec->Count("start Idle"), 1);  // delivered in the same drain
    EXPECT_EQ(RunUntil("Blink", 1.0f / 60, 60), 90);
}

TEST_F(AnimationStateTest, MissingClipChangesNothingAndReturnsADetachedEntry) {
    state->SetAnimation(0, "Idle", true);
    TrackEntryPtr e = state->SetAnimation(0, "Nope", false);
    // Callers can go on to set a time scale or add listeners without a null check; the entry sits
    // on no track, so those changes do not reach Idle.
    ASSERT_NE(e, nullptr);
    e->SetTimeScale(2.0f);
    TrackEntryPtr q = state->AddAnimation(0, "Nope", false, 0.0f);
    ASSERT_NE(q, nullptr);
    Frames(120, 1.0f / 60);
    EXPECT_EQ(state->CurrentName(0), "Idle");
    EXPECT_EQ(rec->Count("start Idle"), 1);
}

TEST_F(AnimationStateTest, SkeletonBonesFollowTheCurrentClip) {
    Skeleton skeleton(data);
    int effect = skeleton.FindBone("Effect");
    ASSERT_GE(effect, 0);
    EXPECT_FLOAT_EQ(skeleton.BoneWorld(effect).x, 10.0f);
    EXPECT_FLOAT_EQ(skeleton.BoneWorld(effect).y, 60.0f);
    state->SetAnimation(0, "Skill", false);
    // No update has run, so this takes the pose at the clip's time 0.
    skeleton.UpdatePose(*state);
    EXPECT_FLOAT_EQ(skeleton.BoneLocal(effect).x, 100.0f);
    EXPECT_FLOAT_EQ(skeleton.BoneWorld(effect).y, 50.0f);  // Pelvis rises to 50, Effect drops to 0
    EXPECT_FLOAT_EQ(skeleton.BoneWorld(skeleton.FindBone("Effect_1")).x, 105.0f);
    // Read without another UpdatePose(): the flip is applied when the world position is read and
    // mirrors x from 100 to -100.
    skeleton.flipX = true;
    EXPECT_FLOAT_EQ(skeleton.BoneWorld(effect).x, -100.0f);
    state->SetAnimation(0, "Idle", true);
    skeleton.UpdatePose(*state);
    EXPECT_FLOAT_EQ(skeleton.BoneLocal(effect).x, 10.0f);
    EXPECT_TRUE(skeleton.SetSkin("Char_2"));
    // An unknown skin is refused and the one set before stays.
    EXPECT_FALSE(skeleton.SetSkin("Char_9"));
    EXPECT_EQ(skeleton.Skin(), "Char_2");
}

}  // namespace
}  // namespace engine
