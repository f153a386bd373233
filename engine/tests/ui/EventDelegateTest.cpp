/*
 * Checks the order and lifetime of callbacks in an event list, including callbacks that edit the
 * list while it runs.
 */
#include "engine/ui/EventDelegate.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(EventDelegate, SetReplacesAddAppendsOneShotRunsOnce) {
    EventDelegate::List list;
    std::string log;
    EventDelegate::Add(list, [&] { log += "a"; });
    EventDelegate::Set(list, [&] { log += "b"; });
    EventDelegate::Add(list, [&](GameObject* sender) { log += sender == nullptr ? "c" : "?"; });
    EventDelegate::Add(
        list, [&] { log += "o"; }, true);
    EventDelegate::Execute(list, nullptr);
    EventDelegate::Execute(list, nullptr);
    // "a" was replaced; "o" runs in the first pass only, giving "bco" then "bc".
    EXPECT_EQ(log, "bcobc");
}

TEST(EventDelegate, ChangesDuringExecuteApplyNextTime) {
    EventDelegate::List list;
    int runs = 0;
    int self = 0;
    // `self` is captured by reference because the id exists only after Add returns.
    self = EventDelegate::Add(list, [&] {
        ++runs;
        EventDelegate::Remove(list, self);
        EventDelegate::Add(list, [&] { runs += 10; });
    });
    EventDelegate::Add(list, [&] { runs += 100; });
    EventDelegate::Execute(list, nullptr);
    EXPECT_EQ(runs, 101);
    EventDelegate::Execute(list, nullptr);
    // The second pass adds 100 + 10 to 101.
    EXPECT_EQ(runs, 211);
}

}  // namespace
}  // namespace engine
