#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Listeners.h"

using engine::Listeners;

// A callback that adds many more while it runs keeps its own captures (the list grows under it).
TEST(Listeners, ACallbackThatAddsManyKeepsItsCapturesAndTheNewOnesRunFromTheNextCall) {
    Listeners<int> l;
    std::vector<std::string> heard;
    const std::string name = "first, with a capture longer than any small buffer";
    l.Add([&, name](int v) {
        for (int i = 0; i < 100; ++i)
            l.Add([&heard, i](int w) {
                heard.push_back("added " + std::to_string(i) + ":" + std::to_string(w));
            });
        heard.push_back(name + ":" + std::to_string(v));
    });
    l(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], name + ":1");
    heard.clear();
    l(2);
    // The first adds another hundred again; the hundred of the first call run now.
    ASSERT_EQ(heard.size(), 101u);
    EXPECT_EQ(heard[0], name + ":2");
    EXPECT_EQ(heard[1], "added 0:2");
    EXPECT_EQ(heard[100], "added 99:2");
}

// A call made from inside a call is the next call for what the outer one added.
TEST(Listeners, ANestedCallRunsWhatTheOuterCallAdded) {
    Listeners<int> l;
    std::vector<std::string> heard;
    l.Add([&](int v) {
        heard.push_back("outer " + std::to_string(v));
        if (v == 1) {
            l.Add([&](int w) { heard.push_back("added " + std::to_string(w)); });
            l(2);
        }
    });
    l(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer 1", "outer 2", "added 2"}));
    heard.clear();
    l(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"outer 3", "added 3"}));
}

TEST(Listeners, RemovedOrClearedDuringACallAreSkippedAtOnce) {
    struct Case {
        const char* name;
        bool clear;
    };
    for (const Case c : {Case{"remove", false}, Case{"clear", true}}) {
        SCOPED_TRACE(c.name);
        Listeners<> l;
        std::vector<int> heard;
        int second = 0;
        l.Add([&] {
            heard.push_back(1);
            if (c.clear)
                l.Clear();
            else
                l.Remove(second);
        });
        second = l.Add([&] { heard.push_back(2); });
        l();
        l();
        EXPECT_EQ(heard, (c.clear ? std::vector<int>{1} : std::vector<int>{1, 1}));
        EXPECT_EQ(l.Empty(), c.clear);
    }
}
