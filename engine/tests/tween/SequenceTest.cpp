#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override { TweenManager::Ins().KillAll(); }
    void TearDown() override { TweenManager::Ins().KillAll(); }
    void Run(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            TweenManager::Ins().Update(dt, dt);
    }
    std::shared_ptr<Tweener<float>> Linear(float& v, float end, float duration, const char* name) {
        auto t = Tweens::To([&v] { return v; }, [&v](const float& n) { v = n; }, end, duration);
        t->SetEase(Ease::Linear)
            .OnStart([this, name] { log.push_back(std::string(name) + ".start"); })
            .OnComplete([this, name] { log.push_back(std::string(name) + ".complete"); });
        return t;
    }

    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksInTimeOrder) {
    auto s = Tweens::NewSequence();
    s->Append(Linear(a, 1.0f, 1.0f, "a"))    // 0..1
        .Join(Linear(b, 2.0f, 0.5f, "b"))    // 0..0.5
        .AppendInterval(0.5f)                // 1..1.5
        .Append(Linear(c, 3.0f, 1.0f, "c"))  // 1.5..2.5
        .InsertCallback(0.75f, [&] { log.push_back("cb0.75"); })
        .AppendCallback([&] { log.push_back("cbEnd"); })
        .OnComplete([&] { log.push_back("seq.complete"); });
    EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
    Run(1, 0.25f);
    EXPECT_NEAR(a, 0.25f, 1e-5);
    EXPECT_NEAR(b, 1.0f, 1e-5);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Run(2, 0.25f);  // 0.75
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "b.complete", "cb0.75"}));
    Run(3, 0.25f);  // 1.5
    EXPECT_FLOAT_EQ(a, 1.0f);
    Run(2, 0.25f);  // 2.0
    EXPECT_NEAR(c, 1.5f, 1e-5);
    Run(2, 0.25f);  // 2.5
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "b.start", "b.complete", "cb0.75", "a.complete",
                                             "c.start", "c.complete", "cbEnd", "seq.complete"}));
    EXPECT_TRUE(s->IsDone());
}

TEST_F(SequenceTest, OneLargeStepLeavesEveryNestedTweenAtItsEnd) {
    auto s = Tweens::NewSequence();
    int calls = 0;
    s->Append(Linear(a, 1.0f, 0.2f, "a")).Append(Linear(b, 2.0f, 0.2f, "b")).InsertCallback(0.1f, [&] {
        ++calls;
    });
    s->Append(Linear(c, 3.0f, 0.2f, "c"));
    Run(1, 10.0f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);
    EXPECT_FLOAT_EQ(c, 3.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.complete", "b.start", "b.complete", "c.start",
                                             "c.complete"}));
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBackwards) {
    auto s = Tweens::NewSequence();
    int calls = 0;
    s->Append(Linear(a, 1.0f, 1.0f, "a"))
        .InsertCallback(0.5f, [&] { ++calls; })
        .SetLoops(3, LoopType::Restart);
    Run(5, 0.25f);  // 1.25: second loop
    EXPECT_NEAR(a, 0.25f, 1e-5);
    Run(7, 0.25f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(s->IsComplete());

    float y = 0.0f;
    int ycalls = 0;
    auto yo = Tweens::NewSequence();
    yo->Append(Linear(y, 4.0f, 1.0f, "y"))
        .InsertCallback(0.5f, [&] { ++ycalls; })
        .SetLoops(2, LoopType::Yoyo);
    Run(6, 0.25f);  // 1.5: half way back
    EXPECT_NEAR(y, 2.0f, 1e-5);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_EQ(ycalls, 2);  // once each way
}

TEST_F(SequenceTest, NestedTweenIsOwnedByTheSequenceAndKillingTheSequenceKeepsState) {
    auto inner = Linear(a, 1.0f, 1.0f, "a");
    auto s = Tweens::NewSequence();
    s->Append(inner);
    EXPECT_TRUE(inner->IsInSequence());
    auto again = Tweens::NewSequence();
    again->Append(inner);  // refused: already nested
    EXPECT_EQ(again->ItemCount(), 0);
    Run(2, 0.25f);
    s->Kill();
    Run(4, 0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    s = Tweens::NewSequence();
    s->Append(Linear(b, 1.0f, 1.0f, "b")).SetDelay(0.5f);
    s->Complete();
    EXPECT_FLOAT_EQ(b, 1.0f);
}

// A long sequence (more items than a move would look at one by one), laid out in different ways, each
// move on a value of its own from 0 to 1, run over whole and half loops and moved back within a loop.
// Each move's value is its share of its slot that the timeline has reached, whatever else the sequence
// holds; each callback fires each time the timeline passes its time. Times are binary fractions, so
// every position is exact.
constexpr int kLongItems = 40;
constexpr double kSlot = 0.25;
constexpr double kLongLength = kLongItems * kSlot;

struct Layout {
    const char* name;
    // Adds the moves (a list of `values` each with its slot) and the callbacks (their times) to `s`.
    std::function<void(Sequence& s, std::vector<float>& values, std::vector<std::array<double, 2>>& slots,
                       std::vector<double>& callbackTimes, std::vector<int>& calls)>
        build;
};

TweenPtr MoveOf(float& value, double length) {
    auto t = Tweens::To([&value] { return value; }, [&value](const float& v) { value = v; }, 1.0f,
                        static_cast<float>(length));
    t->SetEase(Ease::Linear);
    return t;
}

const std::vector<Layout>& LongLayouts() {
    static const std::vector<Layout> layouts = {
        {"Appended",
         [](Sequence& s, std::vector<float>& values, std::vector<std::array<double, 2>>& slots,
            std::vector<double>&, std::vector<int>&) {
             values.assign(kLongItems, 0.0f);
             for (int k = 0; k < kLongItems; ++k) {
                 s.Append(MoveOf(values[k], kSlot));
                 slots.push_back({k * kSlot, kSlot});
             }
         }},
        {"InsertedOutOfTimeOrder",
         [](Sequence& s, std::vector<float>& values, std::vector<std::array<double, 2>>& slots,
            std::vector<double>&, std::vector<int>&) {
             values.assign(kLongItems, 0.0f);
             for (int i = 0; i < kLongItems; ++i) {
                 const int k = (i * 17) % kLongItems;  // every slot once, out of order
                 s.Insert(static_cast<float>(k * kSlot), MoveOf(values[i], kSlot));
                 slots.push_back({k * kSlot, kSlot});
             }
         }},
        {"ALongMoveBesideShortOnes",
         [](Sequence& s, std::vector<float>& values, std::vector<std::array<double, 2>>& slots,
            std::vector<double>&, std::vector<int>&) {
             values.assign(kLongItems + 2, 0.0f);
             for (int k = 0; k < kLongItems; ++k) {
                 s.Append(MoveOf(values[k], kSlot));
                 slots.push_back({k * kSlot, kSlot});
             }
             s.Insert(0.0f, MoveOf(values[kLongItems], kLongLength));
             slots.push_back({0.0, kLongLength});
             s.Insert(3.0f, MoveOf(values[kLongItems + 1], 0.5));
             slots.push_back({3.0, 0.5});
         }},
        {"CallbacksBetweenTheMoves",
         [](Sequence& s, std::vector<float>& values, std::vector<std::array<double, 2>>& slots,
            std::vector<double>& callbackTimes, std::vector<int>& calls) {
             values.assign(kLongItems, 0.0f);
             calls.assign(kLongItems, 0);
             for (int k = 0; k < kLongItems; ++k) {
                 s.Append(MoveOf(values[k], kSlot));
                 slots.push_back({k * kSlot, kSlot});
             }
             for (int i = 0; i < kLongItems; ++i) {
                 const int k = (i * 13) % kLongItems;
                 const double at = k * kSlot + kSlot / 2;
                 callbackTimes.push_back(at);
                 s.InsertCallback(static_cast<float>(at), [&calls, i] { ++calls[i]; });
             }
         }},
    };
    return layouts;
}

struct LongCase {
    size_t layout;
    LoopType loops;
};

class LongSequenceTest : public SequenceTest, public ::testing::WithParamInterface<LongCase> {
  protected:
    // Every move's value at timeline position `at`.
    void ExpectValuesAt(double at, const std::string& when) {
        for (size_t k = 0; k < slots.size(); ++k) {
            const double share = std::clamp((at - slots[k][0]) / slots[k][1], 0.0, 1.0);
            EXPECT_NEAR(values[k], share, 1e-6) << when << ": move " << k;
        }
    }

    std::vector<float> values;
    std::vector<std::array<double, 2>> slots;
    std::vector<double> callbackTimes;
    std::vector<int> calls;
};

TEST_P(LongSequenceTest, EachMoveStandsWhereTheTimelineHasReachedItsSlot) {
    const LongCase c = GetParam();
    auto s = Tweens::NewSequence();
    LongLayouts()[c.layout].build(*s, values, slots, callbackTimes, calls);
    s->SetLoops(-1, c.loops);
    ASSERT_DOUBLE_EQ(s->Duration(false), kLongLength);
    constexpr float kFrame = 1.0f / 16;
    // Two and a half loops, frame by frame.
    const int frames = static_cast<int>(2.5 * kLongLength / kFrame);
    for (int f = 1; f <= frames; ++f) {
        Run(1, kFrame);
        const double elapsed = f * static_cast<double>(kFrame);
        const int loop = static_cast<int>(std::floor(elapsed / kLongLength));
        const double local = elapsed - loop * kLongLength;
        const bool back = c.loops == LoopType::Yoyo && (loop & 1);
        ExpectValuesAt(back ? kLongLength - local : local, "frame " + std::to_string(f));
        if (HasFailure())
            return;
    }
    // Passed forward in each of the three loops up to half way, and in two past it (a yoyo loop
    // passes it going back).
    for (size_t i = 0; i < callbackTimes.size(); ++i)
        EXPECT_EQ(calls[i], callbackTimes[i] < kLongLength / 2 ? 3 : 2) << "callback at " << callbackTimes[i];
    // Back within the loop, then on again.
    s->Goto(static_cast<float>(2 * kLongLength + 1.0));
    ExpectValuesAt(1.0, "moved back");
    s->Goto(static_cast<float>(2 * kLongLength + 7.5));
    ExpectValuesAt(7.5, "moved on");
}

INSTANTIATE_TEST_SUITE_P(Layouts, LongSequenceTest,
                         ::testing::Values(LongCase{0, LoopType::Restart}, LongCase{0, LoopType::Yoyo},
                                           LongCase{1, LoopType::Restart}, LongCase{1, LoopType::Yoyo},
                                           LongCase{2, LoopType::Restart}, LongCase{2, LoopType::Yoyo},
                                           LongCase{3, LoopType::Restart}, LongCase{3, LoopType::Yoyo}),
                         [](const ::testing::TestParamInfo<LongCase>& info) {
                             return std::string(LongLayouts()[info.param.layout].name) +
                                    (info.param.loops == LoopType::Yoyo ? "Yoyo" : "Restart");
                         });

// One step past the whole of a long sequence whose items were added out of time order: each move
// starts and completes once, and the step handles them in the order they were added.
TEST_F(SequenceTest, OneStepThroughALongSequenceTakesItsItemsInTheOrderTheyWereAdded) {
    auto s = Tweens::NewSequence();
    std::vector<float> values(kLongItems, 0.0f);
    std::vector<std::string> expected;
    for (int i = 0; i < kLongItems; ++i) {
        const int k = (i * 17) % kLongItems;
        const std::string name = "m" + std::to_string(i);
        auto move = MoveOf(values[i], kSlot);
        move->OnStart([this, name] { log.push_back(name + ".start"); }).OnComplete([this, name] {
            log.push_back(name + ".complete");
        });
        s->Insert(static_cast<float>(k * kSlot), move);
        expected.push_back(name + ".start");
        expected.push_back(name + ".complete");
    }
    Run(1, static_cast<float>(kLongLength + 1.0));
    EXPECT_EQ(log, expected);
    for (float v : values)
        EXPECT_FLOAT_EQ(v, 1.0f);
}

// A move is set whenever a frame's span meets its slot, both ends included. With frames of a sixteenth of
// a second (four to a slot), a yoyo loop going back sets each move on the frame that reaches its end,
// the four within, and the frame that leaves its start: six times, five for the first and last moves,
// where the loop turns.
TEST_F(SequenceTest, AYoyoLoopGoingBackSetsEachMoveFromTheFrameReachingItsEndToTheOneLeavingItsStart) {
    auto s = Tweens::NewSequence();
    std::vector<float> values(kLongItems, 0.0f);
    std::vector<int> updates(kLongItems, 0);
    for (int k = 0; k < kLongItems; ++k) {
        auto move = MoveOf(values[k], kSlot);
        move->OnUpdate([&updates, k] { ++updates[k]; });
        s->Append(move);
    }
    s->SetLoops(-1, LoopType::Yoyo);
    constexpr float kFrame = 1.0f / 16;
    const int framesALoop = static_cast<int>(kLongLength / kFrame);
    Run(framesALoop, kFrame);  // the way there
    std::fill(updates.begin(), updates.end(), 0);
    Run(framesALoop, kFrame);  // the way back
    for (int k = 0; k < kLongItems; ++k)
        EXPECT_EQ(updates[k], k == 0 || k == kLongItems - 1 ? 5 : 6) << "move " << k;
}

// Going forward, a frame meets a move's slot from the frame that reaches its start to the one that
// reaches its end; the frame leaving a completed move's end passes it by. With frames of a sixteenth of
// a second (four to a slot) each move is set five times, the first four: its first frame leaves from
// the sequence's start. Frames of a tenth of a second, two and a half to a slot, meet each move on three
// or four frames, as the slots fall.
TEST_F(SequenceTest, AForwardLoopSetsEachMoveFromTheFrameReachingItsStartToTheOneReachingItsEnd) {
    struct Case {
        float frame;
        std::vector<int> updates;  // of the first five moves
    } cases[] = {
        {1.0f / 16, {4, 5, 5, 5, 5}},
        // Slots [0, 0.25], [0.25, 0.5], [0.5, 0.75]...; the frames end a little past 0.1, 0.2, 0.3...
        // (a float's tenth is a little over one), so the fifth ends past 0.5 and the tenth past 1.
        {0.1f, {3, 3, 4, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        TweenManager::Ins().KillAll();
        auto s = Tweens::NewSequence();
        std::vector<float> values(kLongItems, 0.0f);
        std::vector<int> updates(kLongItems, 0);
        for (int k = 0; k < kLongItems; ++k) {
            auto move = MoveOf(values[k], kSlot);
            move->OnUpdate([&updates, k] { ++updates[k]; });
            s->Append(move);
        }
        s->SetLoops(-1);
        Run(static_cast<int>(std::lround(kLongLength / 2 / c.frame)), c.frame);  // half way
        EXPECT_EQ(std::vector<int>(updates.begin(), updates.begin() + 5), c.updates);
        // Every move up to half way stands at its end, every one after it at its start.
        for (int k = 0; k < kLongItems; ++k)
            EXPECT_NEAR(values[k], k < kLongItems / 2 ? 1.0f : 0.0f, 1e-5) << "move " << k;
        s->Kill();
    }
}

// A short chain of moves (each on a value of its own from 0 to 1) played frame by frame through loops:
// each move's value is its share of its slot that the timeline has reached, whether the moves follow
// one another at once or with a pause before some (their own delay), the sequence waits first, or loops
// back and forth. Times are binary fractions, so every position is exact.
struct ChainCase {
    const char* name;
    LoopType loops;
    std::array<double, 4> delays;  // before each move
    double sequenceDelay;
};

class ShortChainTest : public SequenceTest, public ::testing::WithParamInterface<ChainCase> {
  protected:
    static constexpr double kMove = 0.25;
    static constexpr float kFrame = 1.0f / 16;

    SequencePtr Build(const ChainCase& c) {
        auto s = Tweens::NewSequence();
        double at = 0;
        for (size_t k = 0; k < values.size(); ++k) {
            auto move = MoveOf(values[k], kMove);
            move->SetDelay(static_cast<float>(c.delays[k]));
            move->OnUpdate([this, k] { ++updates[k]; });
            s->Append(move);
            at += c.delays[k];
            slots.push_back({at, kMove});
            at += kMove;
        }
        length = at;
        s->SetLoops(-1, c.loops).SetDelay(static_cast<float>(c.sequenceDelay));
        return s;
    }
    // The timeline's place after `elapsed` seconds of play (the sequence's delay included).
    double PlaceAt(const ChainCase& c, double elapsed) const {
        const double played = std::max(0.0, elapsed - c.sequenceDelay);
        const int loop = static_cast<int>(std::floor(played / length));
        const double local = played - loop * length;
        return c.loops == LoopType::Yoyo && (loop & 1) ? length - local : local;
    }
    void ExpectValuesAt(double at, const std::string& when) {
        for (size_t k = 0; k < slots.size(); ++k) {
            const double share = std::clamp((at - slots[k][0]) / slots[k][1], 0.0, 1.0);
            EXPECT_NEAR(values[k], share, 1e-6) << when << ": move " << k;
        }
    }

    std::array<float, 4> values{};
    std::array<int, 4> updates{};
    std::vector<std::array<double, 2>> slots;
    double length = 0;
};

TEST_P(ShortChainTest, EachMoveStandsWhereTheTimelineHasReachedItsSlot) {
    const ChainCase c = GetParam();
    auto s = Build(c);
    const int frames = static_cast<int>((c.sequenceDelay + 2.5 * length) / kFrame);
    for (int f = 1; f <= frames; ++f) {
        Run(1, kFrame);
        const double elapsed = f * static_cast<double>(kFrame);
        // A frame that leaves the sequence's delay already plays what is left of it.
        if (elapsed <= c.sequenceDelay)
            continue;
        ExpectValuesAt(PlaceAt(c, elapsed), "frame " + std::to_string(f));
        if (HasFailure())
            return;
    }
}

// A move is set on every frame whose span meets its slot, both ends included: four frames to a slot,
// so five. The first move four when the sequence's first frame leaves from its start, five when it
// waits first (the frame that ends the wait is the first, at the start); the last four, the loop's
// end a frame away.
TEST_P(ShortChainTest, TheFirstLoopSetsEachMoveOnTheFramesThatMeetItsSlot) {
    const ChainCase c = GetParam();
    auto s = Build(c);
    const int delayFrames = static_cast<int>(c.sequenceDelay / kFrame);
    Run(delayFrames + static_cast<int>(length / kFrame) - 1, kFrame);  // one frame short of the end
    const bool waitsFirst = c.delays[0] > 0 || c.sequenceDelay > 0;
    EXPECT_EQ(updates[0], waitsFirst ? 5 : 4) << "move 0";
    for (size_t k = 1; k + 1 < updates.size(); ++k)
        EXPECT_EQ(updates[k], 5) << "move " << k;
    EXPECT_EQ(updates[3], 4) << "move 3";
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ShortChainTest,
    ::testing::Values(ChainCase{"OneAfterAnother", LoopType::Restart, {0, 0, 0, 0}, 0},
                      ChainCase{"BackAndForth", LoopType::Yoyo, {0, 0, 0, 0}, 0},
                      ChainCase{"PausesBetween", LoopType::Restart, {0, 0.125, 0, 0.5}, 0},
                      ChainCase{"PausesFirst", LoopType::Restart, {0.125, 0, 0.125, 0}, 0},
                      ChainCase{"PausesBackAndForth", LoopType::Yoyo, {0, 0.125, 0.25, 0}, 0},
                      ChainCase{"SequenceWaits", LoopType::Restart, {0, 0, 0, 0}, 0.5},
                      ChainCase{"SequenceWaitsBackAndForth", LoopType::Yoyo, {0, 0.125, 0, 0}, 0.75}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// A looping chain killed part way through a move, from outside or from a move's own callback: every
// value stays where that frame left it, on-kill fires once, and no later frame sets anything. A move
// killed on its own stays too, while the others go on with the timeline.
TEST_F(SequenceTest, ALoopingChainKilledMidMoveStopsWhereItStood) {
    enum class Kill { Sequence, FromAMovesUpdate, OneMove };
    for (Kill kill : {Kill::Sequence, Kill::FromAMovesUpdate, Kill::OneMove}) {
        SCOPED_TRACE(static_cast<int>(kill));
        TweenManager::Ins().KillAll();
        std::array<float, 3> values{};
        int updates = 0;
        int kills = 0;
        auto s = Tweens::NewSequence();
        std::vector<TweenPtr> moves;
        for (float& v : values) {
            moves.push_back(MoveOf(v, 0.25));
            s->Append(moves.back());
        }
        s->SetLoops(-1).OnKill([&kills] { ++kills; });
        // Frames of a sixteenth: the second loop's middle move half way after 12 + 6 frames.
        if (kill == Kill::FromAMovesUpdate)
            moves[1]->OnUpdate([&] {
                // Five in the first loop; in the second, the frames reaching a quarter, five
                // sixteenths and three eighths of the loop.
                if (++updates == 8)
                    s->Kill();
            });
        Run(18, 1.0f / 16);
        if (kill == Kill::Sequence)
            s->Kill();
        if (kill == Kill::OneMove)
            moves[1]->Kill();
        const std::array<float, 3> stood = values;
        EXPECT_FLOAT_EQ(stood[0], 1.0f);
        EXPECT_NEAR(stood[1], 0.5f, 1e-6);
        EXPECT_FLOAT_EQ(stood[2], 0.0f);
        Run(3, 1.0f / 16);  // into the last move
        if (kill == Kill::OneMove) {
            EXPECT_TRUE(s->IsActive());
            EXPECT_NEAR(values[1], 0.5f, 1e-6) << "the killed move stays";
            EXPECT_NEAR(values[2], 0.25f, 1e-6) << "the next goes on";
            EXPECT_EQ(kills, 0);
        } else {
            EXPECT_FALSE(s->IsActive());
            EXPECT_EQ(values, stood);
            EXPECT_EQ(kills, 1);
        }
    }
}

}  // namespace
}  // namespace engine
