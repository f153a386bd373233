#include "engine/services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/services/Completions.h"

namespace engine {
namespace {

TEST(MainThreadQueue, TasksFromAnotherThreadRunOnlyAtDrainInPostOrder) {
    MainThreadQueue queue;
    std::vector<int> ran;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            queue.Post([&, i] {
                ran.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(queue.Pending(), 100u);
    EXPECT_EQ(queue.Drain(), 100u);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(ran[i], i);
        EXPECT_EQ(ranOn[i], mainThread);
    }
}

TEST(MainThreadQueue, PostsFromTwoThreadsWhileDrainingLoseNothing) {
    MainThreadQueue queue;
    int ran = 0;
    auto post = [&] {
        for (int i = 0; i < 2000; ++i) {
            queue.Post([&] { ++ran; });
        }
    };
    std::thread a(post);
    std::thread b(post);
    while (ran < 4000) {
        queue.Drain();
        std::this_thread::yield();
    }
    a.join();
    b.join();
    queue.Drain();
    EXPECT_EQ(ran, 4000);
}

TEST(MainThreadQueue, TaskPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<std::string> log;
    queue.Post([&] {
        log.push_back("first");
        queue.Post([&] { log.push_back("posted by first"); });
    });
    queue.Post([&] { log.push_back("second"); });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(log.back(), "posted by first");
}

TEST(MainThreadQueue, ClearDropsWithoutRunning) {
    MainThreadQueue queue;
    bool ran = false;
    queue.Post([&] { ran = true; });
    queue.Clear();
    EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_FALSE(ran);
}

TEST(Completions, EachDeliveryReachesTheQueueAndRunsOnlyAtDrain) {
    for (Delivery delivery : {Delivery::Queued, Delivery::FromThread, Delivery::Held}) {
        SCOPED_TRACE(static_cast<int>(delivery));
        MainThreadQueue queue;
        Completions completions(queue);
        completions.SetDelivery(delivery);
        std::vector<int> ran;
        for (int i = 0; i < 3; ++i) {
            completions.Deliver([&ran, i] { ran.push_back(i); });
        }
        completions.JoinWorkers();
        if (delivery == Delivery::Held) {
            EXPECT_EQ(completions.HeldCount(), 3u);
            EXPECT_EQ(queue.Pending(), 0u);
            completions.ReleaseHeld(true);
            completions.JoinWorkers();
        }
        EXPECT_TRUE(ran.empty());
        queue.Drain();
        EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    }
}

TEST(Completions, TaskOfADestroyedServiceIsDropped) {
    MainThreadQueue queue;
    bool ran = false;
    {
        Completions completions(queue);
        completions.Deliver([&] { ran = true; });
    }
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
