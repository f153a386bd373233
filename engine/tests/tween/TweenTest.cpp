/*
 * Steps tweens by hand through the shared TweenManager and checks the values they write, the order
 * of their callbacks and when they are let go. Most tests make a tween on the fixture's `value`,
 * advance it with Run, and compare against numbers worked out from duration, ease and loop count.
 * Tweens made through Tweens are picked up by the manager without further calls, while tweeners
 * built with make_shared must be passed to Add. One test steps Engine objects instead of calling
 * Run, to check that tweens stay with the engine they were made under.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    // The manager outlives each fixture, and the tweens of ValueTween capture `this`. Killing them
    // before and after a test keeps a leftover tween from writing into a fixture that is gone, or
    // from upsetting ActiveCount.
    void SetUp() override { TweenManager::Ins().KillAll(); }
    void TearDown() override { TweenManager::Ins().KillAll(); }

    // Frames of `dt`; scaled tweens see dt * scale.
    void Run(int frames, float dt, float scale = 1.0f) {
        // Update takes the scaled step first and the raw step second, so a scale of 0 freezes
        // scaled tweens while unscaled ones still see `dt`.
        for (int i = 0; i < frames; ++i)
            TweenManager::Ins().Update(dt * scale, dt);
    }
    // Getter and setter both work on `value`, so two live tweens from here would write the same
    // field. Tests that go through a table of cases reset `value` before making the next one.
    std::shared_ptr<Tweener<float>> ValueTween(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }

    float value = 0.0f;
    std::vector<std::string> log;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndStartValueIsReadWhenTheDelayEnds) {
    auto t = ValueTween(10.0f, 1.0f);
    // The first half-second frame is used up by the delay exactly, so the second one lands halfway
    // through the one-second tween: 2 + 8 * 0.75 = 8.
    t->SetDelay(0.5f);
    value = 2.0f;  // changed before the tween starts: the start value is 2
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Run(1, 0.5f);
    EXPECT_NEAR(value, 2.0f + 8.0f * 0.75f, 1e-5);  // OutQuad(0.5) = 0.75
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_TRUE(t->IsDone());
    EXPECT_FALSE(t->IsActive());  // auto-killed
    EXPECT_EQ(TweenManager::Ins().ActiveCount(), 0);
}

TEST_F(TweenTest, LoopKindsAtLoopPoints) {
    struct Case {
        LoopType type;
        int loops;
        // Values at 0.5, 1.5 and 2.5 seconds, then after the last loop. Incremental adds 10 per
        // finished loop, so the middle of loop 3 is 20 + 5 = 25. An entry past the case's loop
        // count is not read.
        float at05, at15, at25, end;
    } cases[] = {
        {LoopType::Restart, 3, 5, 5, 5, 10},
        {LoopType::Yoyo, 3, 5, 5, 5, 10},
        {LoopType::Yoyo, 2, 5, 5, 0, 0},
        {LoopType::Incremental, 3, 5, 15, 25, 30},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        int steps = 0;
        auto t = ValueTween(10.0f, 1.0f);
        t->SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        std::vector<float> seen;
        // Four frames of 0.25 s make one loop, so seen[1], seen[5] and seen[9] are the middles of
        // loops 1, 2 and 3. A quarter is exact in binary, so the frames meet the loop ends without
        // rounding.
        for (int i = 0; i < 4 * c.loops; ++i) {
            Run(1, 0.25f);
            seen.push_back(value);
        }
        EXPECT_NEAR(seen[1], c.at05, 1e-4) << static_cast<int>(c.type);
        if (c.loops >= 2) {
            EXPECT_NEAR(seen[5], c.at15, 1e-4) << static_cast<int>(c.type);
        }
        if (c.loops >= 3) {
            EXPECT_NEAR(seen[9], c.at25, 1e-4) << static_cast<int>(c.type);
        }
        EXPECT_NEAR(value, c.end, 1e-4) << static_cast<int>(c.type);
        EXPECT_EQ(steps, c.loops);
        EXPECT_TRUE(t->IsComplete());
    }
    // Yoyo runs back along the same ease, mirrored in time: OutQuad backwards at 0.25 into loop 2.
    value = 0.0f;
    auto y = ValueTween(1.0f, 1.0f);
    y->SetLoops(2, LoopType::Yoyo);
    // 1.25 s is a quarter into the way back, which mirrors to 0.75 on the way out: OutQuad(0.75) =
    // 0.9375. Easing the return trip afresh would give 1 - OutQuad(0.25) = 0.5625 instead.
    Run(5, 0.25f);
    EXPECT_NEAR(value, EaseValue(Ease::OutQuad, 0.75f), 1e-5);
}

TEST_F(TweenTest, EveryFrameLandsOnTheEaseOfItsElapsedFraction) {
    // Frames of 1/60 s against lengths that are no multiple of it, down to the last frame before the end.
    struct Case {
        float duration;
        int loops;
        Ease ease;
    } cases[] = {
        {0.3f, 1, Ease::OutQuad},
        {0.35f, 1, Ease::InOutSine},
        {7.0f / 60, 1, Ease::Linear},
        {0.25f, 3, Ease::OutBack},
    };
    const float dt = 1.0f / 60;
    for (const Case& c : cases) {
        value = 0.0f;
        auto t = ValueTween(10.0f, c.duration);
        t->SetEase(c.ease).SetLoops(c.loops);
        // Widened from the float, not written as a decimal, so the expected fraction starts from
        // the same rounded duration that the tween was given.
        const double length = c.duration;
        double elapsed = 0.0;
        int frames = 0;
        // The cap of 100 frames ends the loop if the tween does not finish; the longest case,
        // three loops of 0.25 s, needs about 45.
        while (!t->IsDone() && frames++ < 100) {
            Run(1, dt);
            elapsed += dt;
            float x = 1.0f;
            // Past the full length x stays 1, the end of the ease. Before it, x is the fraction
            // within the current loop: 20 frames in, with a 0.25 s loop, floor gives loop 1 and x
            // = (0.3333 - 0.25) / 0.25, about a third.
            if (elapsed < length * c.loops) {
                double loop = std::floor(elapsed / length);
                x = static_cast<float>((elapsed - loop * length) / length);
            }
            // Compared for exact equality, so a tween that sums its time or forms its fraction
            // with different rounding fails here even when it looks right on screen.
            EXPECT_EQ(value, 10.0f * EaseValue(c.ease, x)) << c.duration << " s, frame " << frames;
        }
        EXPECT_TRUE(t->IsComplete()) << c.duration;
    }
}

TEST_F(TweenTest, TweensOfAnEngineThatWentAreDroppedAndTheNextEngineRunsItsOwn) {
    int oldCalls = 0;
    {
        Engine first;
        // The returned pointer is not kept, so the tween lives on the manager's side alone. The
        // counter sits outside the block because it is read after the engine is gone; both
        // callbacks raise it, so a kill call at teardown would show as a third count.
        ValueTween(1.0f, 1.0f)->OnUpdate([&] { ++oldCalls; }).OnKill([&] { ++oldCalls; });
        first.StepFrames(2, 1.0 / 60);
    }
    EXPECT_EQ(oldCalls, 2);  // moved on the first engine's frames
    int completes = 0;
    {
        Engine second;
        ValueTween(1.0f, 0.5f)->SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        // 31 frames cover about 0.517 s, one frame more than the half second needs, so the end
        // does not hang on rounding.
        second.StepFrames(31, 1.0 / 60);
        EXPECT_EQ(TweenManager::Ins().ActiveCount(), 0);
    }
    EXPECT_EQ(oldCalls, 2);  // dropped without a call
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The second engine went with its hook idle: a tween made with no engine leaves it alone.
    ValueTween(2.0f, 0.5f)->SetEase(Ease::Linear);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenTest, LargeStepPassesLoopsAndFiresEachOnce) {
    int steps = 0, completes = 0;
    auto t = ValueTween(10.0f, 0.1f);
    t->SetEase(Ease::Linear).SetLoops(4, LoopType::Restart).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    // 0.25 s over loops of 0.1 s passes two loop ends and stops halfway into the third, hence 2
    // steps and a value of 5.
    Run(1, 0.25f);
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(value, 5.0f, 1e-4);
    // Far more time than is left: only the two remaining loop ends are told, and the surplus adds
    // no further steps.
    Run(1, 5.0f);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    auto t = ValueTween(1.0f, 0.5f);
    t->SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Run(1000, 0.1f);
    EXPECT_TRUE(t->IsPlaying());
    // 1000 frames of 0.1 s make 100 s, which is 200 loops of 0.5 s.
    EXPECT_EQ(t->CompletedLoops(), 200);
    t->Complete();  // ends the loop in progress; 200 is even, so it ends at the top
    EXPECT_TRUE(t->IsDone());
}

// Frames of a sixtieth of a second, which fall on no loop end of a 0.3 s loop: ten seconds of them pass
// 33 loop ends, each told once, and leave the tween a third of a loop (0.1 s) into its 34th.
TEST_F(TweenTest, FramesOfAnEndlessTweenTellEachLoopTheyPassOnce) {
    struct Case {
        LoopType type;
        // A third into the loop, Restart is at 9 * 1/3 = 3 and Yoyo, on its way down, at 9 * 2/3 =
        // 6.
        float value;  // after ten seconds, of 0 to 9
    } cases[] = {
        {LoopType::Restart, 3.0f}, {LoopType::Yoyo, 6.0f},  // the 34th loop goes back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        value = 0.0f;
        int loops = 0;
        auto t = ValueTween(9.0f, 0.3f);
        t->SetEase(Ease::Linear).SetLoops(-1, c.type).OnStepComplete([&] { ++loops; });
        Run(600, 1.0f / 60);
        EXPECT_EQ(loops, 33);
        EXPECT_EQ(t->CompletedLoops(), 33);
        EXPECT_NEAR(value, c.value, 1e-3);
        // An endless tween does not end by itself. Left alive, it would go on writing `value`
        // during the next case and call a lambda whose `loops` has gone out of scope.
        t->Kill();
    }
}

TEST_F(TweenTest, KillKeepsStateCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        void (*control)(Tween&);
        float value;
        // The whole log from the first frame on. Kill(true) gives the same calls as Complete(),
        // and Complete(false) still jumps to the end and reports the kill but leaves out the
        // second update and the complete call.
        std::vector<std::string> log;
    } cases[] = {
        {"kill", [](Tween& t) { t.Kill(); }, 5.0f, {"start", "update", "kill"}},
        {"kill complete",
         [](Tween& t) { t.Kill(true); },
         10.0f,
         {"start", "update", "update", "complete", "kill"}},
        {"complete",
         [](Tween& t) { t.Complete(); },
         10.0f,
         {"start", "update", "update", "complete", "kill"}},
        {"complete silent", [](Tween& t) { t.Complete(false); }, 10.0f, {"start", "update", "kill"}},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        log.clear();
        auto t = ValueTween(10.0f, 1.0f);
        t->SetEase(Ease::Linear)
            .OnStart([&] { log.push_back("start"); })
            .OnUpdate([&] { log.push_back("update"); })
            .OnComplete([&] { log.push_back("complete"); })
            .OnKill([&] { log.push_back("kill"); });
        Run(1, 0.5f);
        c.control(*t);
        EXPECT_FLOAT_EQ(value, c.value) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        // One more second is longer than the tween had left, so a tween still being stepped would
        // show in `value`.
        Run(2, 0.5f);
        EXPECT_FLOAT_EQ(value, c.value) << c.name;  // nothing moves it any more
        EXPECT_TRUE(t->IsDone()) << c.name;
    }
}

TEST_F(TweenTest, TweenEndedFromItsOwnStepStopsThere) {
    // A callback of a step halfway through ends the tween: the step goes no further and no later one
    // moves it.
    struct Case {
        const char* name;
        bool fromSetter;  // else from on-update
        void (*end)(Tween&);
        float value;
        // Calls logged from the armed step on. When the setter ends the tween, the interrupted
        // step's own update is not told: the single "update" in the last case comes from Complete.
        // When on-update ends it, that update is already logged, so Complete adds a second.
        std::vector<std::string> log;
    } cases[] = {
        {"killed on update", false, [](Tween& t) { t.Kill(); }, 5.0f, {"update", "kill"}},
        {"completed on update",
         false,
         [](Tween& t) { t.Complete(); },
         10.0f,
         {"update", "update", "complete", "kill"}},
        {"killed by its setter", true, [](Tween& t) { t.Kill(); }, 5.0f, {"kill"}},
        {"completed by its setter",
         true,
         [](Tween& t) { t.Complete(); },
         10.0f,
         {"update", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.0f;
        log.clear();
        // Declared before the lambdas because `end` reaches the tween through this variable, which
        // is filled only after the setter has been built.
        std::shared_ptr<Tweener<float>> t;
        bool armed = false;
        auto end = [&] {
            if (!armed)
                return;
            // Disarmed before ending the tween, since Complete calls the setter and on-update
            // again and would otherwise re-enter `end`.
            armed = false;
            c.end(*t);
        };
        t = Tweens::To([this] { return value; },
                       [&, this](const float& v) {
                           value = v;
                           if (c.fromSetter)
                               end();
                       },
                       10.0f, 1.0f);
        t->SetEase(Ease::Linear)
            .OnUpdate([&] {
                log.push_back("update");
                if (!c.fromSetter)
                    end();
            })
            .OnComplete([&] { log.push_back("complete"); })
            .OnKill([&] { log.push_back("kill"); });
        // An unarmed frame first, to get the tween under way at 2.5. The armed frame then reaches
        // 5, the value that the kill cases must keep.
        Run(1, 0.25f);
        log.clear();
        armed = true;
        Run(1, 0.25f);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(log, c.log);
        EXPECT_TRUE(t->IsDone());
        Run(3, 0.25f);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(log, c.log);
    }
}

TEST_F(TweenTest, KillAndCompleteAllTweensOfATargetOrId) {
    // The ints serve only as addresses to tag tweens with; their values are not used.
    int a = 0, b = 0, other = 0;
    float x = 0, y = 0, z = 0;
    // The inner lambdas capture a reference parameter by reference, so they bind to x, y or z
    // themselves and stay valid after `mk` returns.
    auto mk = [](float& v) {
        return Tweens::To([&v] { return v; }, [&v](const float& n) { v = n; }, 1.0f, 1.0f);
    };
    mk(x)->SetTarget(&a);
    mk(y)->SetTarget(&a).SetId("fade");
    mk(z)->SetTarget(&b).SetId(7);
    Run(1, 0.1f);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    // The returned count is the number of tweens acted on: the two tagged with `a`, whatever id
    // they carry. `other` tags none and gives 0 below.
    EXPECT_EQ(Tweens::Complete(&a), 2);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&other), 0);
    EXPECT_EQ(TweenManager::Ins().KillById(7), 1);
    // A kill by id leaves z where the one frame of 0.1 s put it, short of its end.
    EXPECT_LT(z, 1.0f);
    EXPECT_EQ(TweenManager::Ins().ActiveCount(), 0);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTimeScaleIsZero) {
    float scaled = 0.0f;
    auto t = ValueTween(1.0f, 1.0f);
    t->SetUpdate(true).SetEase(Ease::Linear);
    Tweens::To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f);
    // 30 frames of 1/60 s pass half a second of raw time and no scaled time, so only the tween
    // with SetUpdate(true) moves.
    Run(30, 1.0f / 60, 0.0f);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    Run(30, 1.0f / 60, 0.0f);
    EXPECT_TRUE(t->IsDone());
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, PausePlayRestartAndGoto) {
    auto t = ValueTween(10.0f, 1.0f);
    t->SetEase(Ease::Linear).SetAutoKill(false);
    Run(1, 0.25f);
    t->Pause();
    // A full second passes while paused, enough to finish the tween if it still counted time. Play
    // then resumes at 2.5, and three quarter-second frames finish it.
    Run(4, 0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-4);
    t->Play();
    Run(3, 0.25f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive());  // auto-kill off: kept, can restart
    // Restart writes the start value at once, and Goto below likewise shows its position without
    // waiting for a frame.
    t->Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Run(2, 0.25f);
    EXPECT_NEAR(value, 5.0f, 1e-4);
    t->Goto(0.9f);
    EXPECT_NEAR(value, 9.0f, 1e-4);
}

TEST_F(TweenTest, RelativeFromAndIntTweens) {
    value = 3.0f;
    // The end is taken as an offset from the value at the start: 3 + 2 = 5.
    ValueTween(2.0f, 1.0f)->SetRelative().SetEase(Ease::Linear);
    Run(4, 0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);

    value = 3.0f;
    // From swaps the ends: the tween runs from 10 back to the 3 that `value` held, so halfway is
    // 6.5.
    ValueTween(10.0f, 1.0f)->From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(value, 10.0f);  // jumps to the from value at once
    Run(2, 0.25f);
    EXPECT_NEAR(value, 6.5f, 1e-4);
    Run(2, 0.25f);
    EXPECT_FLOAT_EQ(value, 3.0f);

    int n = 0;
    std::vector<int> seen;
    // On-update runs after the setter, so `seen` holds the number just written. Each step is
    // worked out from the unrounded fraction, so rounding does not build up from frame to frame.
    Tweens::To([&] { return n; }, [&](const int& v) { n = v; }, 3, 1.0f)->SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(n);
    });
    Run(4, 0.25f);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));  // 0.75 -> 1, 1.5 -> 2 (half to even), 2.25 -> 2
}

TEST_F(TweenTest, CallbackThatStartsAndKillsTweensDuringAPass) {
    float other = 0.0f;
    std::shared_ptr<Tweener<float>> second;
    auto first = ValueTween(1.0f, 0.5f);
    // The callback runs while the manager is in the middle of a pass, so its list of tweens grows
    // and is cleared under it. The tween made after KillAll must survive, though both of the
    // others are gone.
    first->OnComplete([&] {
        second = Tweens::To([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 0.5f);
        Tweens::KillAll();  // kills `first` (already complete) and the new one too
        second = Tweens::To([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 0.5f);
    });
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(other, 0.0f);  // made inside the pass: starts next frame
    Run(1, 0.5f);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, ManagerLetsGoOfAGoneTweenAsTheNextPassEnds) {
    // How a two-second tween, one frame in, leaves the manager's hands; what must then be let go.
    using Gone = std::vector<std::weak_ptr<Tween>>;
    struct Case {
        const char* name;
        std::function<Gone(std::shared_ptr<Tweener<float>>)> leave;
        int activeAfter;
    };
    const std::vector<Case> cases = {
        {"killed between passes",
         [](auto t) {
             t->Kill();
             return Gone{t};
         },
         0},
        {"killed by id",
         [](auto t) {
             TweenManager::Ins().KillById("moving");
             return Gone{t};
         },
         0},
        {"completed",
         [](auto t) {
             t->Complete();
             return Gone{t};
         },
         0},
        {"killed before it was held",
         [](auto) {
             // Already killed when it is added, so the manager must drop it without counting it.
             // The tween with the id is left running, which is why this case expects one active.
             auto late =
                 std::make_shared<Tweener<float>>([] { return 0.0f; }, [](const float&) {}, 1.0f, 1.0f);
             late->Kill();
             TweenManager::Ins().Add(late);
             return Gone{late};
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left running, and the pass that follows lets the manager
        // release it, so the count of one below is this case's tween alone.
        TweenManager::Ins().KillAll();
        Run(1, 0.1f);
        auto t = ValueTween(1.0f, 2.0f);
        t->SetId("moving");
        Run(1, 0.1f);
        ASSERT_EQ(TweenManager::Ins().ActiveCount(), 1);
        // The pointer is moved in so that no reference stays behind in the test; otherwise
        // expired() could not become true.
        const Gone gone = c.leave(std::move(t));
        // A kill or completion only marks the tween; the pass that ends here is what releases it.
        Run(1, 0.1f);
        EXPECT_EQ(TweenManager::Ins().ActiveCount(), c.activeAfter);
        for (const auto& g : gone)
            EXPECT_TRUE(g.expired());
    }
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; });
    // 29 frames are about 0.483 s and 31 about 0.517 s. Frame 30 falls right on the delay, where
    // rounding would decide, so it is not checked by itself.
    Run(29, 1.0f / 60);
    EXPECT_EQ(calls, 0);
    Run(2, 1.0f / 60);
    EXPECT_EQ(calls, 1);
    Run(60, 1.0f / 60);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, IdleTweenEndsInTheFrameAValueTweenOfItsLengthEnds) {
    // Frame lengths that do not divide the durations, so the sums' rounding decides the last frame.
    struct Case {
        float duration, dt, scale;
        bool unscaled;
    } cases[] = {
        {0.3f, 1.0f / 60, 1.0f, true},  {0.3f, 1.0f / 60, 2.0f, false}, {0.2f, 1.0f / 30, 1.1f, false},
        {0.35f, 1.0f / 60, 0.0f, true}, {0.5f, 0.0166f, 1.0f, false},   {0.0f, 1.0f / 60, 1.0f, false},
    };
    for (const Case& c : cases) {
        value = 0.0f;
        auto shown = ValueTween(1.0f, c.duration);
        shown->SetUpdate(c.unscaled);
        int idleEnds = 0;
        auto idle = Tweens::Idle(c.duration);
        idle->SetUpdate(c.unscaled).OnComplete([&] { ++idleEnds; });
        int frames = 0;
        while (!shown->IsDone() && frames < 1000) {
            // Checked before each frame, so an idle tween that ends even one frame early is
            // caught; the check after the loop catches one that ends late. The zero-length case
            // also shows that it waits for its first frame.
            EXPECT_FALSE(idle->IsDone()) << c.duration << " frame " << frames;
            Run(1, c.dt, c.scale);
            ++frames;
        }
        EXPECT_TRUE(idle->IsDone()) << c.duration << " after " << frames << " frames";
        EXPECT_EQ(idleEnds, 1) << c.duration;
        // Removes any tween that failed to end before the next case starts, as its callback refers
        // to this case's `idleEnds`.
        TweenManager::Ins().KillAll();
    }
}

TEST_F(TweenTest, IdleTweenWithATargetIsKilledWithTheTargetsTweens) {
    int target = 0;
    auto idle = Tweens::Idle(1.0f);
    idle->SetTarget(&target);
    Run(2, 0.1f);
    EXPECT_EQ(Tweens::Kill(&target), 1);
    EXPECT_TRUE(idle->IsDone());
    // IsDone holds for a killed tween as well as a finished one; IsComplete tells the two apart.
    EXPECT_FALSE(idle->IsComplete());
}

TEST_F(TweenTest, PathThroughWaypointsAtConstantSpeed) {
    struct P {
        float x, y;
        P operator+(P o) const { return {x + o.x, y + o.y}; }
        P operator-(P o) const { return {x - o.x, y - o.y}; }
        P operator*(float s) const { return {x * s, y * s}; }
    };
    P pos{0, 0};
    std::vector<int> reached;
    // The route starts at the getter's position, which counts as waypoint 0, so the two listed
    // points are 1 and 2. The legs measure 10 and 30, so 4 s gives 10 units a second across both,
    // not 2 s for each leg.
    auto t = std::make_shared<PathTweener<P>>(
        [&] { return pos; }, [&](const P& p) { pos = p; }, std::vector<P>{{10, 0}, {10, 30}}, 4.0f,
        [](const P& a, const P& b) { return std::hypot(b.x - a.x, b.y - a.y); });
    t->SetEase(Ease::Linear).OnWaypoint([&](int i) { reached.push_back(i); });
    TweenManager::Ins().Add(t);
    Run(1, 0.5f);  // 5 of 40 units
    EXPECT_NEAR(pos.x, 5.0f, 1e-4);
    EXPECT_EQ(reached, (std::vector<int>{0}));
    Run(1, 1.0f);  // 15 units: past the corner
    EXPECT_NEAR(pos.x, 10.0f, 1e-4);
    EXPECT_NEAR(pos.y, 5.0f, 1e-4);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    // Overshoots the end by far: the position stops at the last point and its waypoint is told
    // once.
    Run(1, 10.0f);
    EXPECT_NEAR(pos.y, 30.0f, 1e-4);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweenTest, PunchReturnsToTheStart) {
    value = 1.0f;
    auto t = std::make_shared<PunchTweener<float>>([&] { return value; }, [&](const float& v) { value = v; },
                                                   0.5f, 0.5f, 10, 1.0f);
    TweenManager::Ins().Add(t);
    float peak = 1.0f;
    // 30 frames of 1/60 s add up to the half second that the punch lasts, so the last one must
    // bring `value` back to exactly 1.
    for (int i = 0; i < 30; ++i) {
        Run(1, 1.0f / 60);
        peak = std::max(peak, value);
    }
    // The swing has to be visible, over 0.1 above the start, yet stay within 0.5 of it.
    EXPECT_GT(peak, 1.1f);
    EXPECT_LE(peak, 1.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_TRUE(t->IsDone());
}

}  // namespace
}  // namespace engine
