// The play timeline on the virtual clock: the frames its moments run in under each clock, ties in list
// order, a step that ends it, and a phase that takes its own time.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "battle/skills/SkillTimeline.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineFixture.h"

namespace {

using Kind = SkillTimeline::Kind;

struct Host : engine::Component {};

struct Fired {
    std::string name;
    int frame;
    bool operator==(const Fired&) const = default;
    friend void PrintTo(const Fired& f, std::ostream* os) { *os << f.name << "@" << f.frame; }
};

class SkillTimelineTest : public engine::testing::EngineFixture {
  protected:
    // Steps of a tenth of a second, so that waits of 0.15 s end between frames.
    static constexpr double kDt = 0.1;

    void SetUp() override {
        EngineFixture::SetUp();
        host = engine::GameObject::Create("play")->AddComponent<Host>();
        Step(1, kDt);
    }
    // A step that notes the frame it runs in.
    auto Note(std::string name) {
        return [this, name] { fired.push_back({name, engine::Time::frameCount()}); };
    }
    void Play(SkillTimeline& timeline, int frames = 30) {
        begun = engine::Time::frameCount();
        host->StartCoroutine(timeline.Run());
        Step(frames, kDt);
        for (Fired& f : fired)
            f.frame -= begun;
    }

    Host* host = nullptr;
    int begun = 0;
    std::vector<Fired> fired;
};

struct ClockCase {
    const char* name;
    SkillTimeline::Clock clock;
    std::vector<Fired> expected;  // frames after the one the timeline began in
};

class SkillTimelineClockTest : public SkillTimelineTest, public testing::WithParamInterface<ClockCase> {};

// Waits of 0.15, 0, 0.15 and 0.3 s: each moment is due at its own time after the start (0.15 -> 0.2,
// 0.3 -> 0.3, 0.6 -> 0.6), chained too: a wait counts from the moment before's time, not from the frame it
// ran in (which would put the hit at 0.2 + 0.15 -> 0.4). The tie runs in its moment's frame, after it.
TEST_P(SkillTimelineClockTest, RunsItsMomentsInTheFramesOfItsClock) {
    SkillTimeline timeline(GetParam().clock);
    timeline.After(0.15f, Kind::CLIP, Note("clip"))
        .After(0, Kind::EFFECT, Note("shown"))
        .After(0.15f, Kind::HIT, Note("hit"))
        .After(0.3f, Kind::CALLBACK, Note("called"));
    Play(timeline);
    EXPECT_EQ(fired, GetParam().expected);
    EXPECT_FALSE(timeline.Stopped());
}

INSTANTIATE_TEST_SUITE_P(Clocks, SkillTimelineClockTest,
                         testing::Values(ClockCase{"Chained",
                                                   SkillTimeline::Clock::CHAINED,
                                                   {{"clip", 2}, {"shown", 2}, {"hit", 3}, {"called", 6}}},
                                         ClockCase{"Anchored",
                                                   SkillTimeline::Clock::ANCHORED,
                                                   {{"clip", 2}, {"shown", 2}, {"hit", 3}, {"called", 6}}}),
                         [](const testing::TestParamInfo<ClockCase>& info) {
                             return std::string(info.param.name);
                         });

// A tie and a moment given before the last one both come with it, in list order.
TEST_F(SkillTimelineTest, MomentsGivenByTimeKeepTheirOrder) {
    SkillTimeline timeline(SkillTimeline::Clock::ANCHORED);
    timeline.At(0.5f, Kind::HIT, Note("a"))
        .At(0.5f, Kind::HIT, Note("b"))
        .At(0.3f, Kind::EFFECT, Note("late"))
        .After(0.25f, Kind::CALLBACK, Note("c"));
    const auto moments = timeline.Moments();
    ASSERT_EQ(moments.size(), 4u);
    EXPECT_FLOAT_EQ(moments[0].at, 0.5f);
    EXPECT_FLOAT_EQ(moments[1].wait, 0);
    EXPECT_FLOAT_EQ(moments[2].at, 0.5f);
    EXPECT_FLOAT_EQ(moments[2].wait, 0);
    EXPECT_FLOAT_EQ(moments[3].at, 0.75f);
    Play(timeline);
    EXPECT_EQ(fired, (std::vector<Fired>{{"a", 5}, {"b", 5}, {"late", 5}, {"c", 8}}));
}

TEST_F(SkillTimelineTest, AStepThatAnswersFalseEndsTheTimelineThere) {
    SkillTimeline timeline;
    bool standing = false;
    timeline.After(0.1f, Kind::HIT, Note("first"))
        .After(0, Kind::TEST, [&standing] { return standing; })
        .After(0.1f, Kind::HIT, Note("second"));
    Play(timeline);
    EXPECT_EQ(fired, (std::vector<Fired>{{"first", 1}}));
    EXPECT_TRUE(timeline.Stopped());
}

// A phase of 0.5 s awaited in place: the next moment counts its wait from the phase's end under the
// chained clock.
TEST_F(SkillTimelineTest, APhaseTakesItsOwnTimeBeforeTheNextWait) {
    SkillTimeline timeline;
    auto phase = [this]() -> engine::Routine {
        fired.push_back({"walk", engine::Time::frameCount()});
        co_await engine::WaitForSeconds{0.5f};
    };
    timeline.After(0.1f, Kind::PHASE, phase).After(0.2f, Kind::CLIP, Note("back"));
    Play(timeline);
    EXPECT_EQ(fired, (std::vector<Fired>{{"walk", 1}, {"back", 8}}));
}

TEST_F(SkillTimelineTest, AWaitOfNothingHeldToAFrameRunsOnTheNextFrame) {
    SkillTimeline timeline;
    timeline.After(0.1f, Kind::CALLBACK, Note("first"))
        .After(0, Kind::CALLBACK, Note("second"))
        .OneFrameAtLeast()
        .After(0, Kind::CALLBACK, Note("third"));
    Play(timeline);
    EXPECT_EQ(fired, (std::vector<Fired>{{"first", 1}, {"second", 2}, {"third", 2}}));
}

// Held until frame 4 (0.4 s), then a wait of 0.2 s from there: the hold's frame counts, not its wait.
TEST_F(SkillTimelineTest, AMomentHeldUntilAConditionRunsWhenItHolds) {
    SkillTimeline timeline;
    timeline.After(0.1f, Kind::EFFECT, Note("held"))
        .Until([this] { return engine::Time::frameCount() - begun >= 4; })
        .After(0.2f, Kind::CALLBACK, Note("after"));
    Play(timeline);
    EXPECT_EQ(fired, (std::vector<Fired>{{"held", 4}, {"after", 6}}));
}

// At half speed a scaled wait of 0.2 s takes four frames of 0.1 s, a real one two.
TEST_F(SkillTimelineTest, ARealtimeWaitIgnoresTheTimeScale) {
    engine::Time::SetTimeScale(0.5f);
    SkillTimeline timeline;
    timeline.After(0.2f, Kind::HIT, Note("real")).Realtime().After(0.2f, Kind::HIT, Note("scaled"));
    Play(timeline);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(fired, (std::vector<Fired>{{"real", 2}, {"scaled", 6}}));
}

// The timed steps' clock against the loop the timed steps ran before: the same steps (waits after the
// step before), last-hit callbacks at a time of their own, targets struck one by one (spaced: the next
// step counts from the last strike; lagged: from the step), a step that strikes nothing, and the hold,
// at frame lengths whose edges fall on or near the moments.
struct StepsCase {
    const char* name;
    double dt;
    std::vector<float> waits;
    float impact = -1;    // below 0: no callbacks
    float apart = 0;      // 0: each step strikes at once
    bool spaced = false;  // else lagged
    int targets = 1;
    int strikingSteps = 99;  // steps after these strike nothing
    float hold = 0;
};

class SkillTimelineStepsTest : public SkillTimelineTest, public testing::WithParamInterface<StepsCase> {
  protected:
    // The loop's own rule, in float seconds since the steps began.
    engine::Routine Loop(const StepsCase& c) {
        float clock = 0;
        float moment = 0;
        const double begun = engine::Time::timeAsDouble();
        auto left = [begun](float to) {
            return to - static_cast<float>(engine::Time::timeAsDouble() - begun);
        };
        auto note = [this](std::string name) {
            fired.push_back({std::move(name), engine::Time::frameCount()});
        };
        bool called = c.impact < 0;
        int k = 0;
        for (float wait : c.waits) {
            const float at = moment + wait;
            if (!called && c.impact <= at) {
                if (c.impact > clock && left(c.impact) > 0)
                    co_await engine::WaitForSeconds{left(c.impact)};
                clock = c.impact;
                note("called");
                called = true;
            }
            if (at > clock && left(at) > 0)
                co_await engine::WaitForSeconds{left(at)};
            clock = std::max(clock, at);
            moment = at;
            const int step = k++;
            note("step" + std::to_string(step));
            if (c.apart <= 0 || step >= c.strikingSteps)
                continue;
            for (int t = 1; t < c.targets; ++t) {
                clock += c.apart;
                if (left(clock) > 0)
                    co_await engine::WaitForSeconds{left(clock)};
                note("strike" + std::to_string(t));
            }
            if (c.spaced)
                moment = clock;
        }
        const float hold = std::max(0.0f, c.hold - clock);
        if (!called) {
            co_await engine::WaitForSeconds{std::max(left(c.impact), 0.0f)};
            clock = std::max(clock, c.impact);
            note("called");
        }
        if (hold > 0)
            co_await engine::WaitForSeconds{std::max(left(clock + hold), 0.0f)};
        note("end");
    }

    // The same steps as moments of the timed steps' clock.
    void Build(SkillTimeline& timeline, const StepsCase& c) {
        using From = SkillTimeline::From;
        int k = 0;
        for (float wait : c.waits) {
            timeline
                .FromAt(From::START, c.impact, Kind::CALLBACK,
                        [this] {
                            Note("called")();
                            called = true;
                        })
                .When([this, &timeline, &c, wait] { return !called && c.impact <= timeline.Mark() + wait; })
                .Resets();
            const int step = k++;
            timeline
                .FromAt(From::MARK, wait, Kind::HIT,
                        [this, &c, step] {
                            Note("step" + std::to_string(step))();
                            striking = c.apart > 0 && step < c.strikingSteps;
                        })
                .Marks();
            if (c.apart <= 0)
                continue;
            for (int t = 1; t < c.targets; ++t)
                timeline.FromAt(From::REACHED, 0, Kind::HIT, Note("strike" + std::to_string(t)))
                    .AtNow([&c] { return c.apart; })
                    .When([this] { return striking; });
            timeline.FromAt(From::REACHED, 0, Kind::HIT, [] {}).When([this] { return striking; });
            if (c.spaced)
                timeline.MarksReached();
        }
        timeline.FromAt(From::REACHED, 0, Kind::WAIT,
                        [this, &timeline, &c] { hold = std::max(0.0f, c.hold - timeline.Reached()); });
        timeline.FromAt(From::START, c.impact, Kind::CALLBACK, Note("called")).OneFrameAtLeast().When([this] {
            return !called;
        });
        timeline.FromAt(From::REACHED, 0, Kind::WAIT, Note("end"))
            .AtNow([this] { return hold; })
            .OneFrameAtLeast()
            .When([this] { return hold > 0; });
        timeline.FromAt(From::REACHED, 0, Kind::WAIT, Note("end")).When([this] { return hold <= 0; });
    }

    std::vector<Fired> PlayLoop(const StepsCase& c) {
        fired.clear();
        const int start = engine::Time::frameCount();
        host->StartCoroutine(Loop(c));
        Step(80, c.dt);
        std::vector<Fired> got = fired;
        for (Fired& f : got)
            f.frame -= start;
        return got;
    }

    bool called = false;
    bool striking = false;
    float hold = 0;
};

TEST_P(SkillTimelineStepsTest, RunsTheTimedStepsInTheFramesOfTheLoop) {
    const StepsCase& c = GetParam();
    const std::vector<Fired> loop = PlayLoop(c);
    ASSERT_FALSE(loop.empty());
    EXPECT_EQ(loop.back().name, "end");

    fired.clear();
    called = c.impact < 0;
    SkillTimeline timeline(SkillTimeline::Clock::REACHED);
    Build(timeline, c);
    const int start = engine::Time::frameCount();
    host->StartCoroutine(timeline.Run());
    Step(80, c.dt);
    for (Fired& f : fired)
        f.frame -= start;
    EXPECT_EQ(fired, loop);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SkillTimelineStepsTest,
    testing::Values(
        StepsCase{"Plain", 0.1, {0.15f, 0, 0.3f, 0.1f}},
        StepsCase{"OnFrameEdges", 1.0 / 60, {0.05f, 0.1f, 0.1f, 0.25f}, -1, 0, false, 1, 99, 1.2f},
        StepsCase{"TenthsAtTenths", 0.1, {0.1f, 0.1f, 0.1f, 0.2f}, 0.3f},
        StepsCase{"CallbacksSetTheClockBack", 0.1, {0.2f, 0.1f, 0.05f}, 0.25f, 0.2f, true, 3},
        StepsCase{"CallbacksAfterTheSteps", 1.0 / 30, {0.1f, 0.1f}, 0.9f, 0, false, 1, 99, 1.1f},
        StepsCase{"Spaced", 1.0 / 60, {0.1f, 0.2f, 0.1f}, -1, 0.15f, true, 3},
        StepsCase{"LaggedStrikesRunPastTheNextStep", 0.1, {0.1f, 0.1f, 0.1f}, 0.35f, 0.25f, false, 3},
        // The callbacks between a lagged step's strikes set the clock back: the next step's strikes
        // count from there.
        StepsCase{"CallbacksAmidLaggedStrikes", 0.1, {0.1f, 0.1f, 0.1f}, 0.2f, 0.25f, false, 3, 99, 1.0f},
        // Less than a millisecond left still waits a frame.
        StepsCase{"ALittleLeftWaitsAFrame", 0.1, {0.1f, 0.0003f, 0.1f}},
        StepsCase{"AStepThatStrikesNothing", 1.0 / 60, {0.1f, 0.1f, 0.2f}, -1, 0.1f, true, 4, 1, 0.9f}),
    [](const testing::TestParamInfo<StepsCase>& info) { return std::string(info.param.name); });

}  // namespace
