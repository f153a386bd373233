/*
 * Tests the SkeletonAnimation component inside a running engine: its clocks, its bones in world
 * space, destruction, and the frames it takes in runs. The first tests build a figure from a JSON
 * template and step the fixture's engine. The later ones play the same scene in several ways (pose
 * shown or not, whole frames or quiet ones, an entry written every frame or left alone), write
 * callbacks and times into traces, and require the traces to be equal. Doubles go into the traces
 * through Exact(), so a difference in the last bit fails. Most of these also check a minimum of
 * events or known frames, since equal traces alone could be equally empty.
 */
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Template.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Adds a shortcut to the engine fixture for making one figure from a template, the way game data
// would.
class SkeletonAnimationTest : public testing::EngineFixture {
  protected:
    // `fields` is pasted into the JSON as it is, so it must be a complete object with its braces;
    // malformed text makes the parser throw. The result is null if the object could not be made or
    // has no such component, which is why callers assert on it first.
    SkeletonAnimation* Make(const char* fields) {
        std::string json =
            std::string(R"({"name": "Unit", "components": [{"class": "SkeletonAnimation", "fields": )") +
            fields + "}]}";
        auto t = Template::Parse(nlohmann::json::parse(json), "Unit", "test");
        GameObject* go = Instantiate(*t);
        return go ? go->GetComponent<SkeletonAnimation>() : nullptr;
    }
};

TEST_F(SkeletonAnimationTest, TemplateClipPlaysOnTheClockWithAllThreeTimeScales) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit", "animationName": "Attack", "loop": true,
                                    "timeScale": 0.5})");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->AnimationName(), "Attack");
    std::vector<int> frames;
    s->state()->Event += [&](TrackEntry&, const SkeletonEvent& e) {
        if (e.name == "Attack_2")
            frames.push_back(Time::frameCount());
    };
    s->state()->GetCurrent(0)->SetTimeScale(2.0f);
    Time::SetTimeScale(2.0f);  // 2 x 0.5 x 2: the clip runs at twice real time
    // Attack_2 lies at 0.5 s of a one-second loop. At twice real time that is 15 frames, and the
    // next loop brings it 30 frames later, in frame 45.
    Step(15);
    EXPECT_EQ(frames, (std::vector<int>{15}));
    Step(30);
    EXPECT_EQ(frames, (std::vector<int>{15, 45}));
    // With the clock's scale at zero the product is zero whatever the other two scales are, so no
    // third event may come.
    Time::SetTimeScale(0.0f);
    Step(100);
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(SkeletonAnimationTest, UnscaledSkeletonIgnoresTheTimeScale) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit", "unscaledTime": true})");
    ASSERT_NE(s, nullptr);
    int completes = 0;
    s->SetAnimation(0, "Run", false)->Complete += [&](TrackEntry&) { ++completes; };
    Time::SetTimeScale(0.0f);
    // Run lasts 0.4 s, which is 24 frames. The completion arrives although scaled time stands
    // still.
    Step(24);
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonAnimationTest, BonesThroughTheObjectTransformAndFlip) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit", "initialSkinName": "Char_1"})");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->skeleton()->Skin(), "Char_1");
    s->transform()->SetLocalPosition({100, 0, 0});
    s->transform()->SetLocalScale({2, 2, 1});
    // The local position ignores the object's place and scale.
    EXPECT_EQ(s->BoneLocalPosition("Effect"), Vector3(10, 20, 0));
    // The skeleton puts Effect at (10, 60). The object's scale of 2 and x of 100 make that 100 + 2
    // x 10 = 120 and 2 x 60 = 120.
    EXPECT_EQ(s->BoneWorldPosition("Effect"), Vector3(120, 120, 0));
    s->SetFlipX(true);
    // The flip mirrors the bone about the object and not about the world's origin: 100 - 20 = 80.
    EXPECT_EQ(s->BoneWorldPosition("Effect"), Vector3(80, 120, 0));
    s->SetAnimation(0, "Skill", false);
    // Read with no frame in between, and already in Skill's first pose: 100 - 2 x 100 = -100 and 2
    // x 50 = 100.
    EXPECT_EQ(s->BoneWorldPosition("Effect"), Vector3(-100, 100, 0));
    // An unknown bone gives the object's own position, so a caller that must tell the difference
    // has to ask HasBone().
    EXPECT_EQ(s->BoneWorldPosition("NoSuchBone"), Vector3(100, 0, 0));
    EXPECT_FALSE(s->HasBone("NoSuchBone"));
}

TEST_F(SkeletonAnimationTest, FollowABoneForSomeSeconds) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit"})");
    ASSERT_NE(s, nullptr);
    GameObject* fx = GameObject::Create("Fx");
    BoneFollower::Follow(fx, s, "Talk", 0.5f);
    // Holds before any frame has run: Follow() places the object at once.
    EXPECT_EQ(fx->transform()->position(), Vector3(0, 120, 0));
    Step(10);
    s->transform()->SetLocalPosition({10, 0, 0});
    Step(1);
    EXPECT_EQ(fx->transform()->position(), Vector3(10, 120, 0));
    // By now 41 frames have passed, more than the 30 that make up 0.5 s, so the follower has
    // removed itself. The object remains where it was last put, whatever the figure does
    // afterwards.
    Step(30);
    EXPECT_EQ(fx->GetComponent<BoneFollower>(), nullptr);
    s->transform()->SetLocalPosition({50, 0, 0});
    Step(1);
    EXPECT_EQ(fx->transform()->position(), Vector3(10, 120, 0));
}

TEST_F(SkeletonAnimationTest, ClipFactsSkinsAndTheFallback) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit"})");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->AnimationDuration("Skill"), 2.0f);
    // An unknown clip has a duration of zero and does not fail.
    EXPECT_FLOAT_EQ(s->AnimationDuration("Nope"), 0.0f);
    EXPECT_EQ(s->CountEvents("Skill", "Skill"), 2);
    EXPECT_TRUE(s->SetSkin("B"));
    EXPECT_FALSE(s->SetSkin("Z"));
    s->sortingOrder = 60;
    EXPECT_EQ(s->sortingOrder, 60);

    SkeletonAnimation* missing =
        Make(R"({"skeletonDataName": "no_such_unit", "animationName": "Idle", "loop": true})");
    // Unknown skeleton data still gives a working component: it runs on fallback data, keeps the
    // clip name it was asked for, and logs a warning that names the missing data.
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->state()->data().isFallback());
    EXPECT_EQ(missing->AnimationName(), "Idle");
    EXPECT_TRUE(Logged(LogLevel::Warning, {"no_such_unit"}));
}

TEST_F(SkeletonAnimationTest, DestroyedInsideItsOwnEventListener) {
    SkeletonAnimation* s = Make(R"({"skeletonDataName": "test_unit"})");
    ASSERT_NE(s, nullptr);
    s->SetAnimation(0, "Attack", false)->Event += [&](TrackEntry&, const SkeletonEvent& e) {
        // Destroys the figure while its own state is in the middle of delivering an event.
        // Attack_2 comes in frame 30, and the ten frames after it show that the engine goes on
        // without the object.
        if (e.name == "Attack_2")
            Destroy(s->gameObject());
    };
    Step(40);
    EXPECT_EQ(GameObject::Find("Unit(Clone)"), nullptr);
}

// A figure whose pose is not shown keeps every clip's time: the same events, completes and ends in the
// same frames and order, and the bones read as the shown figure's.
TEST_F(SkeletonAnimationTest, PoseNotShownKeepsEventsAndEndsFrameForFrame) {
    std::string error;
    auto data = SkeletonData::Parse(R"({
        "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 1, "y": 2}],
        "animations": [
            {"name": "Loop", "duration": 0.5, "bones": {"hand": {"x": 5, "y": 6}},
             "events": [{"name": "L0", "time": 0}, {"name": "Lmid", "time": 0.25}, {"name": "Lend", "time": 0.5}]},
            {"name": "Shot", "duration": 0.4, "bones": {"hand": {"x": 7}},
             "events": [{"name": "S0", "time": 0}, {"name": "Smid", "time": 0.2}, {"name": "Smid2", "time": 0.2},
                        {"name": "Send", "time": 0.4}]},
            {"name": "Next", "duration": 0.3, "bones": {"hand": {"y": 9}}, "events": [{"name": "N1", "time": 0.1}]}
        ],
        "mixes": [{"from": "Shot", "to": "Next", "duration": 0.1}, {"from": "Loop", "to": "Shot", "duration": 0.05}]
    })",
                                    "pose_switch", &error);
    ASSERT_NE(data, nullptr) << error;
    // The template finds skeleton data by name, so it has to be registered before Make() is
    // called.
    SkeletonDataLibrary::Ins().Register("pose_switch", data);

    // `play` sets the figure up before the first frame. It is run on both figures, so it must
    // depend on nothing but its argument.
    struct Case {
        const char* name;
        std::function<void(SkeletonAnimation&)> play;
        // Something done again at one frame, shown and not alike (-1: nothing).
        int laterFrame;
        std::function<void(SkeletonAnimation&)> later;
    };
    const Case cases[] = {
        {"looping", [](SkeletonAnimation& s) { s.SetAnimation(0, "Loop", true); }, -1, nullptr},
        {"one-shot then empty",
         [](SkeletonAnimation& s) {
             s.SetAnimation(0, "Shot", false);
             // The same clip twice in a row with no mix between them: the events at the end of the
             // first and at the start of the second meet at one point in time.
             s.AddAnimation(0, "Shot", false, 0.0f);
             s.state()->AddEmptyAnimation(0, 0.1f, 0.0f);
         },
         -1, nullptr},
        {"mixed into a queued clip, a loop on a second track",
         [](SkeletonAnimation& s) {
             s.SetAnimation(0, "Shot", false);
             // The mix from Shot to Next is 0.1 s, so with a delay of zero Next starts 0.1 s
             // before Shot's end, at 0.3 s. The track end of 0.3 s then takes Next off the track
             // when its own clip is over.
             s.AddAnimation(0, "Next", false, 0.0f)->SetTrackEnd(0.3);
             s.SetAnimation(1, "Loop", true);
         },
         -1, nullptr},
        {"a loop interrupted mid-clip at half speed",
         [](SkeletonAnimation& s) {
             s.timeScale = 0.5f;
             s.SetAnimation(0, "Loop", true);
         },
         20,
         [](SkeletonAnimation& s) {
             // Nineteen frames have run at half speed, so Loop is about 0.16 s in and is cut off
             // before its middle event. That event is then missing from both logs, and Shot
             // supplies the ones checked below.
             s.SetAnimation(0, "Shot", false);
             s.state()->AddEmptyAnimation(0, 0.0f, 0.0f);
         }},
    };
    for (const Case& c : cases) {
        std::vector<std::string> logs[2];
        std::vector<Vector3> bones[2];
        // Both figures live in the same engine and are stepped together, so they see the same
        // clock and their frame numbers can be compared directly.
        SkeletonAnimation* figures[2] = {Make(R"({"skeletonDataName": "pose_switch"})"),
                                         Make(R"({"skeletonDataName": "pose_switch"})")};
        for (int k = 0; k < 2; ++k) {
            ASSERT_NE(figures[k], nullptr);
            figures[k]->poseShown = k == 0;
            // A pointer that the listeners copy. Capturing the loop's own variables by reference
            // would leave them dangling once this pass is over, while logs[k] lasts for the whole
            // row.
            std::vector<std::string>* log = &logs[k];
            AnimationState* state = figures[k]->state();
            auto line = [log](const std::string& what, const TrackEntry& e) {
                log->push_back(std::to_string(Time::frameCount()) + " " + std::to_string(e.TrackIndex()) +
                               " " + what + " " + e.Name());
            };
            state->Start += [line](TrackEntry& e) { line("start", e); };
            state->Interrupt += [line](TrackEntry& e) { line("interrupt", e); };
            state->Event += [line](TrackEntry& e, const SkeletonEvent& ev) { line("event " + ev.name, e); };
            state->Complete += [line](TrackEntry& e) { line("complete", e); };
            state->End += [line](TrackEntry& e) { line("end", e); };
            c.play(*figures[k]);
        }
        for (int f = 1; f <= 90; ++f) {
            // Applied to both figures before the frame is stepped, so that neither gets the change
            // a frame ahead.
            if (f == c.laterFrame) {
                for (SkeletonAnimation* s : figures)
                    c.later(*s);
            }
            Step(1);
            // Reads the bones in every seventh frame alone, so the hidden figure goes several
            // frames without being asked for a pose and must still have the right one when asked.
            if (f % 7 == 0) {
                for (int k = 0; k < 2; ++k)
                    bones[k].push_back(figures[k]->BoneLocalPosition("hand"));
            }
        }
        EXPECT_EQ(logs[1], logs[0]) << c.name;
        EXPECT_EQ(bones[1], bones[0]) << c.name;
        // The table holds what it says: events at a clip's start, middle and end, and an end.
        std::string all;
        for (const std::string& l : logs[0])
            all += l + "\n";
        EXPECT_TRUE(all.find("event L0") != std::string::npos || all.find("event S0") != std::string::npos)
            << c.name << "\n"
            << all;
        EXPECT_TRUE(all.find("event Lmid") != std::string::npos ||
                    all.find("event Smid2") != std::string::npos)
            << c.name;
        EXPECT_TRUE(all.find("event Lend") != std::string::npos ||
                    all.find("event Send") != std::string::npos)
            << c.name;
        // The looping row plays on to the last frame and is not expected to report an end.
        if (std::string(c.name) != "looping") {
            EXPECT_NE(all.find(" end "), std::string::npos) << c.name << "\n" << all;
        }
        for (SkeletonAnimation* s : figures)
            Destroy(s->gameObject());
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Tells a test in which frame its object is destroyed. `gone` has to be set before that happens,
// since calling an empty std::function throws.
struct DestroyWatch : Component {
    std::function<void()> gone;
    void OnDestroy() override { gone(); }
};

// Hexadecimal floating-point text shows a double without rounding, so two values that differ in
// the last bit give different strings. The longest form needs about 25 characters, so 40 are
// enough.
std::string Exact(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

// Frames taken a run at a time where they only advance come out as stepped one by one: the same clock
// values, clip times, events, resumes and destruction, to the bit.
TEST_F(SkeletonAnimationTest, QuietFramesStepAsWholeOnes) {
    std::string error;
    auto data = SkeletonData::Parse(R"({
        "bones": [{"name": "root"}],
        "animations": [
            {"name": "Idle", "duration": 0.5, "events": [{"name": "I0", "time": 0}, {"name": "Imid", "time": 0.3}]},
            {"name": "Hit", "duration": 0.4, "events": [{"name": "Hmid", "time": 0.2}, {"name": "Hend", "time": 0.4}]}
        ],
        "mixes": [{"from": "Idle", "to": "Hit", "duration": 0.25}, {"from": "Hit", "to": "Idle", "duration": 0.2}]
    })",
                                    "quiet_frames", &error);
    ASSERT_NE(data, nullptr) << error;
    SkeletonDataLibrary::Ins().Register("quiet_frames", data);

    struct Case {
        const char* name;
        float timeScale;
        bool poseShown;
        // Frames [stopFrom, stopTo) run with the clock's time scale at zero: steps that move nothing.
        int stopFrom = 0, stopTo = 0;
    };
    // The routine sets Hit at 0.7 s, frame 42 at normal speed, and the mix from Idle lasts 0.25 s,
    // to about frame 57. Stopping at frame 20 therefore falls in the first clip, and stopping at
    // 45 in the middle of the mix.
    const Case cases[] = {{"at the normal speed", 1.0f, false},
                          {"at a third of it", 1.0f / 3.0f, false},
                          {"a figure whose pose is taken each frame", 1.0f, true},
                          {"with the clock stopped in the first clip", 1.0f, false, 20, 80},
                          {"with the clock stopped while the clips mix", 1.0f, false, 45, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> traces[2];
        int taken[2] = {0, 0};
        // Pass 0 steps whole frames one at a time and gives the reference; pass 1 lets the engine
        // take quiet frames in runs.
        for (int quiet = 0; quiet < 2; ++quiet) {
            std::vector<std::string>& trace = traces[quiet];
            // Declared before the engine, so it is destroyed after it: listeners and a routine
            // that live in the engine refer to the bell.
            Bell bell;
            Engine local;
            Time::SetTimeScale(c.timeScale);
            auto line = [&trace](const std::string& what) {
                trace.push_back(std::to_string(Time::frameCount()) + " " + Exact(Time::timeAsDouble()) + " " +
                                what);
            };
            auto* figure = GameObject::Create("figure")->AddComponent<SkeletonAnimation>();
            figure->skeletonDataName = "quiet_frames";
            figure->poseShown = c.poseShown;
            // The data name has to be set before this, and state() is used right after it.
            figure->Initialize();
            figure->state()->Event += [&](TrackEntry& e, const SkeletonEvent& ev) {
                line(e.Name() + " " + ev.name + " at " + Exact(e.TrackTime()));
            };
            // What the routine's rung wait reads changes as a clip starts.
            figure->state()->Start += [&](TrackEntry&) { bell.Ring(); };
            figure->state()->End += [&](TrackEntry& e) { line("end " + e.Name()); };
            figure->SetAnimation(0, "Idle", true);
            // A second figure that is destroyed on a timer. Its removal has to land in the same
            // frame of both passes, even when the engine is taking frames in runs.
            auto* doomed = GameObject::Create("doomed")->AddComponent<SkeletonAnimation>();
            doomed->skeletonDataName = "quiet_frames";
            doomed->poseShown = false;
            doomed->Initialize();
            doomed->SetAnimation(0, "Hit", true);
            doomed->gameObject()->AddComponent<DestroyWatch>()->gone = [&] { line("destroyed"); };
            // The lambda captures nothing and takes what it needs as parameters. A coroutine
            // copies its parameters into its own frame, while captures would stay in the lambda
            // object and be lost with it. The figure and the bell are passed by reference and so
            // must outlive the routine.
            auto play = [](SkeletonAnimation& s, Bell& b,
                           std::function<void(const std::string&)> say) -> Routine {
                co_await WaitForSeconds{0.7f};
                say("hit");
                s.SetAnimation(0, "Hit", false);
                s.AddAnimation(0, "Idle", true, 0.0f);
                // The condition turns true when Idle becomes the current clip, and the Start
                // listener above rings the bell at such a change.
                WaitUntilRung ended(b, [&s] { return s.AnimationName() == "Idle"; });
                co_await ended;
                say("idle again");
                // Counts real time, so in the rows that stop the clock it can run on while game
                // time stands still.
                co_await WaitForSecondsRealtime{0.4f};
                say("real");
            };
            figure->StartCoroutine(play(*figure, bell, line));
            Destroy(doomed->gameObject(), 1.3f);
            while (Time::frameCount() < 300) {
                const int f = Time::frameCount();
                Time::SetTimeScale(f >= c.stopFrom && f < c.stopTo ? 0.0f : c.timeScale);
                // The next frame at which the time scale changes. It is set between calls and not
                // during a run, so a run must not cross such a frame. For the row with 20 and 80
                // the limits are 20, then 80, then 300; rows without a stop have both at 0 and get
                // 300 at once.
                const int until = f < c.stopFrom ? c.stopFrom : f < c.stopTo ? c.stopTo : 300;
                // The result is the number of frames taken, at most the limit passed in.
                const int frames = quiet ? local.StepWhileQuiet(1.0 / 60.0, until - f) : 1;
                if (!quiet)
                    local.Step(1.0 / 60.0);
                taken[quiet] = std::max(taken[quiet], frames);
            }
            line("clip " + std::string(figure->AnimationName()) + " " +
                 Exact(figure->state()->GetCurrent(0)->TrackTime()) + " real " +
                 Exact(local.clock().realtime) + " unscaled " + Exact(local.clock().unscaledTime));
        }
        EXPECT_EQ(traces[1], traces[0]);
        // Guards against two traces that agree because hardly anything happened.
        EXPECT_GE(traces[0].size(), 8u);
        // Runs were taken at once (none while the pose is taken each frame).
        EXPECT_EQ(taken[1] > 1, !c.poseShown);
    }
}

// Figures in different places of their clips sleep through their own quiet frames while the others
// wake at their events, switch clips or mix; frames made whole by one of them (or by a routine) find
// the sleepers' steps taken. Run by quiet and by whole frames, every figure comes out the same: the
// same events at the same frames and clip times, the same times at the end, to the bit.
TEST_F(SkeletonAnimationTest, SleepingFiguresStepAsWholeOnes) {
    std::string error;
    auto data = SkeletonData::Parse(R"({
        "bones": [{"name": "root"}],
        "animations": [
            {"name": "Long", "duration": 3.1, "events": [{"name": "L1", "time": 1.3}]},
            {"name": "Short", "duration": 0.7, "events": [{"name": "S1", "time": 0.45}]},
            {"name": "Still", "duration": 5.0}
        ],
        "mixes": [{"from": "Long", "to": "Short", "duration": 0.3}, {"from": "Short", "to": "Long", "duration": 0.5}]
    })",
                                    "sleeping_figures", &error);
    ASSERT_NE(data, nullptr) << error;
    SkeletonDataLibrary::Ins().Register("sleeping_figures", data);

    // One figure of a row: the loop it starts in, its own speed, and the moment a routine
    // interrupts it.
    struct Figure {
        const char* clip;
        float timeScale;
        float switchAt;  // game seconds at which a routine plays Short then Long on it (none below 0)
    };
    struct Case {
        const char* name;
        std::vector<Figure> figures;
    };
    const Case cases[] = {
        {"each in a clip of its own", {{"Long", 1.0f, -1}, {"Short", 1.0f, -1}, {"Still", 1.0f, -1}}},
        {"at speeds of their own", {{"Long", 0.7f, -1}, {"Long", 1.3f, -1}, {"Short", 0.9f, -1}}},
        {"one switched by a routine while the others sleep",
         {{"Still", 1.0f, -1}, {"Long", 1.0f, 2.2f}, {"Still", 1.1f, -1}, {"Short", 1.0f, 4.05f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 is the pass by whole frames, index 1 the one by quiet frames.
        std::vector<std::string> traces[2];
        int taken[2] = {0, 0};
        for (int quiet = 0; quiet < 2; ++quiet) {
            std::vector<std::string>& trace = traces[quiet];
            Engine local;
            std::vector<SkeletonAnimation*> figures;
            for (size_t i = 0; i < c.figures.size(); ++i) {
                const Figure& f = c.figures[i];
                auto* figure = GameObject::Create("figure")->AddComponent<SkeletonAnimation>();
                figure->skeletonDataName = "sleeping_figures";
                figure->poseShown = false;
                figure->timeScale = f.timeScale;
                figure->Initialize();
                // `i` is captured by value, because the listener lives longer than the loop
                // variable. `trace` is declared outside the engine's scope and can be held by
                // reference.
                figure->state()->Event += [&trace, i](TrackEntry& e, const SkeletonEvent& ev) {
                    trace.push_back(std::to_string(Time::frameCount()) + " figure " + std::to_string(i) +
                                    " " + e.Name() + " " + ev.name + " at " + Exact(e.TrackTime()));
                };
                figure->SetAnimation(0, f.clip, true);
                if (f.switchAt >= 0) {
                    // This lambda is gone as soon as the block ends, long before the routine
                    // resumes. That works because it has no captures and its arguments are kept in
                    // the coroutine's frame.
                    auto play = [](SkeletonAnimation& s, float at) -> Routine {
                        co_await WaitForSeconds{at};
                        s.SetAnimation(0, "Short", false);
                        s.AddAnimation(0, "Long", true, 0.0f);
                    };
                    figure->StartCoroutine(play(*figure, f.switchAt));
                }
                figures.push_back(figure);
            }
            while (Time::frameCount() < 480) {
                // The limit shrinks as frames are taken, so both passes stop at exactly 480 and
                // their closing lines describe the same moment.
                const int frames = quiet ? local.StepWhileQuiet(1.0 / 60.0, 480 - Time::frameCount()) : 1;
                if (!quiet)
                    local.Step(1.0 / 60.0);
                taken[quiet] = std::max(taken[quiet], frames);
            }
            for (size_t i = 0; i < figures.size(); ++i) {
                const TrackEntry* e = figures[i]->state()->GetCurrent(0);
                ASSERT_NE(e, nullptr);
                // Callbacks alone would not show a sleeper whose time is slightly off between
                // events; the exact track and mix times at the end do.
                trace.push_back("figure " + std::to_string(i) + " ends in " + e->Name() + " at " +
                                Exact(e->TrackTime()) + " mix " + Exact(e->MixTime()));
            }
            trace.push_back("time " + Exact(local.clock().time) + " frames " +
                            std::to_string(local.clock().frameCount));
        }
        EXPECT_EQ(traces[1], traces[0]);
        // The trace closes with one line per figure and one for the clock, so being longer than
        // the figures plus 4 means at least four events were heard.
        EXPECT_GT(traces[0].size(), c.figures.size() + 4);
        EXPECT_GT(taken[1], 1);
    }
}

// A figure that only moves its clips' times frame after frame takes those frames without their checks,
// until something it reads changes. Run by quiet and by whole frames, it comes out as a figure whose
// entry is written each frame (which leaves every frame to the checks): the same times and callbacks to
// the bit, through long runs, up to events, loop ends, switches and mix ends, and past each change.
TEST_F(SkeletonAnimationTest, FiguresAtRestStepAsCheckedOnes) {
    std::string error;
    auto data = SkeletonData::Parse(R"({
        "bones": [{"name": "root"}],
        "animations": [
            {"name": "Long", "duration": 2.0, "events": [{"name": "L0", "time": 0}, {"name": "Lmid", "time": 1.5}]},
            {"name": "Shot", "duration": 0.5, "events": [{"name": "S1", "time": 0.1}]},
            {"name": "Other", "duration": 1.0, "events": [{"name": "O6", "time": 0.6}]}
        ],
        "mixes": [{"from": "Long", "to": "Other", "duration": 1.0}, {"from": "Other", "to": "Long", "duration": 0.3}]
    })",
                                    "resting", &error);
    ASSERT_NE(data, nullptr) << error;
    SkeletonDataLibrary::Ins().Register("resting", data);

    using Act = std::function<void(SkeletonAnimation&)>;
    // Looks up the entry on track 0 when the change is applied and not when the table is built,
    // because no figure exists yet at that point. It must not be used on an empty track.
    auto current = [](SkeletonAnimation& s) { return s.state()->GetCurrent(0); };
    const Act playLong = [](SkeletonAnimation& s) { s.SetAnimation(0, "Long", true); };
    // Applied after `frame` frames have been stepped and before the next one. A track time set to
    // 1.45 s at frame 30 thus leaves 0.05 s to Lmid at 1.5 s, which is three frames: it is heard
    // in frame 33.
    struct Change {
        int frame;
        Act act;
    };
    // The changes must be listed in order of their frames, as the loop below walks through them
    // once; several may share a frame.
    struct Case {
        const char* name;
        int frames;
        std::vector<Change> changes;
        // A line the run holds (frame, track, what): the change took effect when it should.
        const char* shows;
    };
    // The expected lines are worked out from the clip times. A time scale of 4 at frame 30 leaves
    // 1.0 clip second to Lmid, 15 frames, so 45. A delay of 0.25 s adds 15 frames to the remaining
    // 60, so 105. The held Shot keeps counting time: at frame 1100 it stands at 18.33 s, and the
    // next S1 after looping is switched on lies at 18.5 + 0.1 s, frame 1116.
    const Case cases[] = {
        {"a long run in one clip", 300, {{0, playLong}}, "240 0 complete Long"},
        {"a queued switch and its mix's end",
         200,
         {{0, playLong}, {0, [](SkeletonAnimation& s) { s.AddAnimation(0, "Other", true, 1.0f); }}},
         "120 0 end Long"},
        {"a held clip set to loop",
         1200,
         {{0, [](SkeletonAnimation& s) { s.SetAnimation(0, "Shot", false); }},
          {1100, [&](SkeletonAnimation& s) { current(s)->SetLoop(true); }}},
         "1116 0 event S1"},
        {"an entry's time scale",
         120,
         {{0, playLong}, {30, [&](SkeletonAnimation& s) { current(s)->SetTimeScale(4.0f); }}},
         "45 0 event Lmid"},
        {"an entry stopped and started by its time scale",
         300,
         {{0, playLong},
          {30, [&](SkeletonAnimation& s) { current(s)->SetTimeScale(0.0f); }},
          {200, [&](SkeletonAnimation& s) { current(s)->SetTimeScale(1.0f); }}},
         "260 0 event Lmid"},
        {"an entry's track time",
         60,
         {{0, playLong}, {30, [&](SkeletonAnimation& s) { current(s)->SetTrackTime(1.45); }}},
         "33 0 event Lmid"},
        {"an entry's delay",
         120,
         {{0, playLong}, {30, [&](SkeletonAnimation& s) { current(s)->SetDelay(0.25f); }}},
         "105 0 event Lmid"},
        {"an entry's track end",
         60,
         {{0, playLong}, {30, [&](SkeletonAnimation& s) { current(s)->SetTrackEnd(0.8); }}},
         "48 0 end Long"},
        {"a mix's duration",
         60,
         {{0, playLong},
          {5, [](SkeletonAnimation& s) { s.SetAnimation(0, "Other", true); }},
          {30, [&](SkeletonAnimation& s) { current(s)->SetMixDuration(0.5f); }}},
         "35 0 end Long"},
        {"the time scale of what mixes out",
         60,
         {{0, playLong},
          {0, [](SkeletonAnimation& s) { s.AddAnimation(0, "Other", true, 0.2f); }},
          {30, [&](SkeletonAnimation& s) { current(s)->MixingFrom()->SetTimeScale(8.0f); }}},
         "38 0 event Lmid"},
        {"the queued entry's delay",
         60,
         {{0, playLong},
          {0, [](SkeletonAnimation& s) { s.AddAnimation(0, "Other", true, 1.8f); }},
          {30, [&](SkeletonAnimation& s) { current(s)->Next()->SetDelay(0.6f); }}},
         "36 0 start Other"},
        {"a clip queued",
         60,
         {{0, playLong}, {30, [](SkeletonAnimation& s) { s.AddAnimation(0, "Other", true, 0.7f); }}},
         "42 0 start Other"},
        {"a clip set",
         60,
         {{0, playLong}, {30, [](SkeletonAnimation& s) { s.SetAnimation(0, "Shot", false); }}},
         "36 0 event S1"},
        {"a clip set on a second track",
         120,
         {{0, playLong},
          {0, [](SkeletonAnimation& s) { s.SetAnimation(1, "Other", true); }},
          {30, [](SkeletonAnimation& s) { s.SetAnimation(1, "Shot", false); }}},
         "36 1 event S1"},
        {"a different delta",
         60,
         {{0, playLong}, {30, [](SkeletonAnimation& s) { s.timeScale = 4.0f; }}},
         "45 0 event Lmid"},
        {"the state's time scale",
         60,
         {{0, playLong}, {30, [](SkeletonAnimation& s) { s.state()->timeScale = 4.0f; }}},
         "45 0 event Lmid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written each frame, by quiet frames, by whole frames.
        std::vector<std::string> traces[3];
        // Way 0 rewrites an entry before each frame and is the reference, way 1 takes quiet
        // frames, way 2 takes whole frames with the entry left alone.
        for (int way = 0; way < 3; ++way) {
            std::vector<std::string>& trace = traces[way];
            Engine local;
            auto* figure = GameObject::Create("figure")->AddComponent<SkeletonAnimation>();
            figure->skeletonDataName = "resting";
            figure->poseShown = false;
            figure->Initialize();
            AnimationState& state = *figure->state();
            auto line = [&trace](const std::string& what, const TrackEntry& e) {
                trace.push_back(std::to_string(Time::frameCount()) + " " + std::to_string(e.TrackIndex()) +
                                " " + what + " " + e.Name() + " at " + Exact(e.TrackTime()));
            };
            state.Start += [line](TrackEntry& e) { line("start", e); };
            state.Event += [line](TrackEntry& e, const SkeletonEvent& ev) { line("event " + ev.name, e); };
            state.Complete += [line](TrackEntry& e) { line("complete", e); };
            state.End += [line](TrackEntry& e) { line("end", e); };
            size_t next = 0;
            for (int f = 0; f < c.frames; ++f) {
                // Goes on while the next change belongs to this frame, so two changes at frame 0
                // are both made, in table order.
                for (; next < c.changes.size() && c.changes[next].frame == f; ++next)
                    c.changes[next].act(*figure);
                // Notes the times before each step, so a wrong frame shows up where it happens and
                // not just at the next callback.
                for (int t = 0; t < state.TrackCount(); ++t) {
                    TrackEntry* e = state.GetCurrent(t);
                    if (!e)
                        continue;
                    // Writes back the value it has just read. The clip's speed stays the same, but
                    // the write keeps the figure from taking the frame unchecked.
                    if (way == 0)
                        e->SetTimeScale(e->TimeScale());
                    std::string at = std::to_string(f) + " " + std::to_string(t) + " " + e->Name() + " " +
                                     Exact(e->TrackTime()) + " mix " + Exact(e->MixTime());
                    // The clip being mixed out has a clock of its own, which must keep the same
                    // time in all three ways.
                    if (const TrackEntry* from = e->MixingFrom())
                        at += " from " + from->Name() + " " + Exact(from->TrackTime());
                    trace.push_back(at);
                }
                // The limit is a single frame, so that this way writes its lines at the same
                // points as the others. Runs of many frames are left to the other tests.
                if (way == 1)
                    local.StepWhileQuiet(1.0 / 60.0, 1);
                else
                    local.Step(1.0 / 60.0);
            }
        }
        EXPECT_EQ(traces[1], traces[0]) << "quiet frames";
        EXPECT_EQ(traces[2], traces[0]) << "whole frames";
        // Equal traces show that the ways agree with each other, not that the change worked.
        // Finding the expected line in each of them ties the result to a known frame.
        for (int way = 0; way < 3; ++way) {
            // rfind() with position 0 tests for a prefix. The recorded line goes on with the exact
            // track time, which the table leaves out.
            EXPECT_TRUE(std::any_of(traces[way].begin(), traces[way].end(),
                                    [&](const std::string& l) { return l.rfind(c.shows, 0) == 0; }))
                << c.shows << " in way " << way;
        }
    }
}

// What nobody listens to (a loop's end, a clip's first step, a mix's end) a figure passes in its quiet
// frames without a call; from the moment someone listens, it is heard where the clip's times put it.
// Run by quiet frames and by whole ones, the figure comes out as one whose entry is written each frame
// (which leaves every frame to the checks): the same times and callbacks, to the bit.
TEST_F(SkeletonAnimationTest, WhatNobodyHearsPassesQuietlyUntilSomeoneListens) {
    std::string error;
    auto data = SkeletonData::Parse(R"({
        "bones": [{"name": "root"}],
        "animations": [
            {"name": "Loop", "duration": 0.5},
            {"name": "Beat", "duration": 0.5, "events": [{"name": "B", "time": 0.25}]},
            {"name": "Run", "duration": 1.0}
        ],
        "mixes": [{"from": "Loop", "to": "Beat", "duration": 0.25}, {"from": "Beat", "to": "Loop", "duration": 0.25}]
    })",
                                    "unheard", &error);
    ASSERT_NE(data, nullptr) << error;
    SkeletonDataLibrary::Ins().Register("unheard", data);

    using Say = std::function<void(const std::string&, const TrackEntry&)>;
    using Act = std::function<void(SkeletonAnimation&, const Say&)>;
    // Within this test the name hides the fixture's Step(); frames are stepped through the local
    // engine instead.
    struct Step {
        float after;  // seconds after the step before
        Act act;
    };
    struct Case {
        const char* name;
        const char* clip;
        bool loop;
        std::vector<Step> steps;
        // What is heard, at 60 frames a second: frame, what, clip.
        std::vector<std::string> heard;
    };
    // Listeners added late must hear what follows and nothing from before. Listening from 1.2 s
    // (frame 72) misses the loop ends at frames 30 and 60 and hears 90, 120 and 150. In the last
    // row the mix into Beat is over by frame 45, before End is listened to at frame 60, so Loop's
    // end goes unheard and Beat's is the one reported.
    const Case cases[] = {
        {"loop ends, heard once the state listens at 1.2 s",
         "Loop",
         true,
         {{1.2f,
           [](SkeletonAnimation& s, const Say& say) {
               s.state()->Complete += [say](TrackEntry& e) { say("complete", e); };
           }}},
         {"90 complete Loop", "120 complete Loop", "150 complete Loop"}},
        {"events, heard once the entry listens at 1.1 s",
         "Beat",
         true,
         {{1.1f,
           [](SkeletonAnimation& s, const Say& say) {
               s.state()->GetCurrent(0)->Event +=
                   [say](TrackEntry& e, const SkeletonEvent&) { say("event", e); };
           }}},
         {"75 event Beat", "105 event Beat", "135 event Beat"}},
        {"a clip's end, heard once its entry listens at 0.6 s",
         "Run",
         false,
         {{0.6f,
           [](SkeletonAnimation& s, const Say& say) {
               s.state()->GetCurrent(0)->Complete += [say](TrackEntry& e) { say("complete", e); };
           }}},
         {"60 complete Run"}},
        {"clips set and mixed in unheard, the end of the last mix heard",
         "Loop",
         true,
         {{0.5f, [](SkeletonAnimation& s, const Say&) { s.SetAnimation(0, "Beat", true); }},
          {0.5f, [](SkeletonAnimation& s,
                    const Say& say) { s.state()->End += [say](TrackEntry& e) { say("end", e); }; }},
          {0.5f, [](SkeletonAnimation& s, const Say&) { s.SetAnimation(0, "Loop", true); }}},
         // Set at 1.5 s, the mix of 0.25 s runs 15 steps from the next frame on.
         {"105 end Beat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written each frame, by quiet frames, by whole frames.
        std::vector<std::string> traces[3], heard[3];
        // Way 0 writes the entries before each frame and is the reference, way 1 takes quiet
        // frames in runs, way 2 takes whole frames.
        for (int way = 0; way < 3; ++way) {
            std::vector<std::string>& trace = traces[way];
            Engine local;
            auto* figure = GameObject::Create("figure")->AddComponent<SkeletonAnimation>();
            figure->skeletonDataName = "unheard";
            figure->poseShown = false;
            figure->Initialize();
            figure->SetAnimation(0, c.clip, c.loop);
            std::vector<std::string>& said = heard[way];
            // Feeds two records: `said` in the short form used by the table, and `trace` with the
            // exact clip time added, for comparing the ways. `said` has to be filled first,
            // because the trace line is built from its last element.
            const Say say = [&said, &trace](const std::string& what, const TrackEntry& e) {
                said.push_back(std::to_string(Time::frameCount()) + " " + what + " " + e.Name());
                trace.push_back(said.back() + " at " + Exact(e.TrackTime()));
            };
            // `steps` is a reference into the table, which outlives the engine. `say` is taken by
            // value, so the routine holds its own copy after this scope's variables are gone.
            auto play = [](SkeletonAnimation& s, const std::vector<Step>& steps, Say say) -> Routine {
                for (const Step& step : steps) {
                    // Waits add up: the three steps of 0.5 s in the last row act at 0.5, 1.0 and
                    // 1.5 s.
                    co_await WaitForSeconds{step.after};
                    step.act(s, say);
                }
            };
            figure->StartCoroutine(play(*figure, c.steps, say));
            // Long enough for the last expected call, in frame 150, and short enough to stop
            // before the following ones at 165 (Beat's event) and 180 (Loop's end).
            constexpr int kFrames = 160;
            while (Time::frameCount() < kFrames) {
                // Has to come before each step: a frame without the write could be taken
                // unchecked, and this way would no longer be a reference.
                if (way == 0)
                    for (int t = 0; t < figure->state()->TrackCount(); ++t)
                        if (TrackEntry* e = figure->state()->GetCurrent(t))
                            e->SetTimeScale(e->TimeScale());
                // Here the limit is all that is left, so a run may span many frames. The routine's
                // waits and the calls somebody listens to still have to land in their own frames.
                if (way == 1)
                    local.StepWhileQuiet(1.0 / 60.0, kFrames - Time::frameCount());
                else
                    local.Step(1.0 / 60.0);
            }
            const TrackEntry* e = figure->state()->GetCurrent(0);
            ASSERT_NE(e, nullptr);
            // Catches a difference that nobody heard: the final clip, its exact time, its mix
            // time, and whether a mix is still going on.
            trace.push_back("ends in " + e->Name() + " at " + Exact(e->TrackTime()) + " mix " +
                            Exact(e->MixTime()) + (e->MixingFrom() ? " mixing" : ""));
        }
        EXPECT_EQ(traces[1], traces[0]) << "quiet frames";
        EXPECT_EQ(traces[2], traces[0]) << "whole frames";
        // Checking one way against the table is enough, because what was heard is also part of the
        // traces compared above.
        EXPECT_EQ(heard[0], c.heard);
    }
}

}  // namespace
}  // namespace engine
