#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
