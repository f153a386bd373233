#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Jobs.h"
#include "engine/platform/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedSameDraws) {
    RandomSource a(1234), b(1234), c(99);
    std::vector<int> first, second, third;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.Range(0, 1000));
        second.push_back(b.Range(0, 1000));
        third.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
    a.Seed(1234);
    EXPECT_EQ(a.Range(0, 1000), first[0]);
}

TEST(Random, DrawsAreFixedAcrossBuilds) {
    // The mapping is ours and the generator is standard, so these values never change.
    RandomSource source(42);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i) {
        draws.push_back(source.Range(0, 100));
    }
    RandomSource again(42);
    std::mt19937 reference(42);
    for (int draw : draws) {
        std::uint32_t bits = reference();
        while (bits < (0u - 100u) % 100u) {
            bits = reference();
        }
        EXPECT_EQ(draw, static_cast<int>(bits % 100));
        EXPECT_EQ(again.Range(0, 100), draw);
    }
}

// The generator renews its words as they are drawn and seeds them as far as the draws read, so the
// counts cross the points where that changes: the 227th word (the last to read a word past the seed's
// first 397), the end of a generation, and several generations on.
TEST(Random, WordsMatchTheStandardMersenneTwister) {
    const std::uint32_t seeds[] = {0u, 1u, 5489u, 0xFFFFFFFFu, 42u, 0x80000000u, 0x9E3779B9u, 20240501u};
    const int counts[] = {1, 2, 226, 227, 228, 396, 397, 398, 623, 624, 625, 1247, 1248, 1249, 5000};
    for (std::uint32_t seed : seeds) {
        for (int count : counts) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << count << " draws");
            RandomSource source(seed);
            std::mt19937 reference(seed);
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(source.NextUInt32(), reference()) << "draw " << i;
            }
            // A copy goes on from where its original stands; the original goes on unchanged.
            RandomSource copy = source;
            std::mt19937 copied = reference;
            for (int i = 0; i < 700; ++i) {
                ASSERT_EQ(copy.NextUInt32(), copied()) << "copy's draw " << i;
            }
            // Reseeding mid-stream starts over, whatever was seeded or renewed before.
            const std::uint32_t next = seed * 2654435761u + 7u;
            source.Seed(next);
            reference.seed(next);
            for (int i = 0; i < 1300; ++i) {
                ASSERT_EQ(source.NextUInt32(), reference()) << "draw " << i << " after reseeding";
            }
            source.Seed(seed);
            reference.seed(seed);
            ASSERT_EQ(source.NextUInt32(), reference()) << "first draw after seeding again";
        }
    }
}

TEST(Random, RangesHoldTheirBounds) {
    RandomSource source(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = source.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
        float f = source.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        float v = source.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        double d = source.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 6u);  // every value of the range turns up
    EXPECT_EQ(source.Range(5, 5), 5);
    EXPECT_EQ(source.Range(5, 2), 5);
    EXPECT_EQ(source.Range(2.0f, 2.0f), 2.0f);
    int full = source.Range(INT32_MIN, INT32_MAX);
    EXPECT_LT(full, INT32_MAX);
}

TEST(Random, EngineWideStreamIsSeedable) {
    Random::Seed(5);
    int first = Random::Range(0, 1 << 30);
    float second = Random::Range(0.0f, 1.0f);
    Random::Seed(5);
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), second);
}

TEST(Jobs, ResultsComeBackToTheCaller) {
    for (unsigned workers : {0u, 1u, 3u}) {
        SCOPED_TRACE(workers);
        JobSystem jobs(workers);
        auto sum = jobs.Schedule([] {
            long total = 0;
            for (int i = 1; i <= 1000; ++i) {
                total += i;
            }
            return total;
        });
        auto text = jobs.Schedule([] { return std::string("decrypted"); });
        EXPECT_EQ(sum.Wait(), 500500);
        EXPECT_EQ(text.Wait(), "decrypted");
        EXPECT_TRUE(sum.isDone());
        EXPECT_EQ(jobs.Run([] { return 7; }), 7);
    }
}

TEST(Jobs, WaitingRunsAJobNoWorkerHasTaken) {
    // One worker, held busy: the second job runs on the waiting thread instead of deadlocking.
    JobSystem jobs(1);
    std::promise<void> gate;
    auto blocker = jobs.Schedule([f = gate.get_future().share()] {
        f.wait();
        return 1;
    });
    std::thread::id ranOn;
    auto second = jobs.Schedule([&] {
        ranOn = std::this_thread::get_id();
        return 2;
    });
    EXPECT_EQ(second.Wait(), 2);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    gate.set_value();
    EXPECT_EQ(blocker.Wait(), 1);
}

TEST(Jobs, ExceptionsReachTheWaiter) {
    JobSystem jobs(2);
    auto failing = jobs.Schedule([]() -> int { throw std::runtime_error("bad block"); });
    EXPECT_THROW(failing.Wait(), std::runtime_error);
    std::atomic<int> count{0};
    std::vector<JobHandle<void>> handles;
    for (int i = 0; i < 50; ++i) {
        handles.push_back(jobs.Schedule([&] { ++count; }));
    }
    for (auto& handle : handles) {
        handle.Wait();
    }
    EXPECT_EQ(count.load(), 50);
}

}  // namespace
// A loop that waits for its jobs sees one as pending until its result can be taken, so it never
// stops waiting while the result is still on its way.
TEST(Jobs, AJobIsPendingUntilItsResultIsThere) {
    JobSystem jobs(1);
    EXPECT_EQ(jobs.Pending(), 0u);
    jobs.WaitForAny(std::chrono::milliseconds(1000));  // nothing pending: returns at once
    std::promise<void> gate;
    auto held = jobs.Schedule([f = gate.get_future().share()] {
        f.wait();
        return 5;
    });
    auto failing = jobs.Schedule([]() -> int { throw std::runtime_error("bad block"); });
    EXPECT_EQ(jobs.Pending(), 2u);
    EXPECT_FALSE(held.isDone());
    gate.set_value();
    while (jobs.Pending() > 0) {
        jobs.WaitForAny(std::chrono::milliseconds(1000));
    }
    EXPECT_TRUE(held.isDone()) << "no longer pending means the result is there";
    EXPECT_TRUE(failing.isDone());
    EXPECT_EQ(held.Wait(), 5);
    EXPECT_THROW(failing.Wait(), std::runtime_error);

    JobSystem inline_jobs(0);
    inline_jobs.Run([] { return 1; });
    EXPECT_EQ(inline_jobs.Pending(), 0u);
}

}  // namespace engine
