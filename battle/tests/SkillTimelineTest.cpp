// The play timeline on the virtual clock: the frames its moments run in under each clock, ties in list
// order, a step that ends it, and a phase that takes its own time.
#include <gtest/gtest.h>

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
        for (Fired& f : fired) f.frame -= begun;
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

// Waits of 0.15, 0, 0.15 and 0.3 s: chained, each wait starts at the frame the moment before ran in
// (0.2 s, then 0.2 + 0.15 ends at 0.4); anchored, each moment is due at its own time (0.15 -> 0.2,
// 0.3 -> 0.3, 0.6 -> 0.6). The tie runs in its moment's frame, after it.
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

INSTANTIATE_TEST_SUITE_P(
    Clocks, SkillTimelineClockTest,
    testing::Values(ClockCase{"Chained",
                              SkillTimeline::Clock::CHAINED,
                              {{"clip", 2}, {"shown", 2}, {"hit", 4}, {"called", 7}}},
                    ClockCase{"Anchored",
                              SkillTimeline::Clock::ANCHORED,
                              {{"clip", 2}, {"shown", 2}, {"hit", 3}, {"called", 6}}}),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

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

}  // namespace
