// Limited goods renew at the turn of their period: a day from midnight UTC, a week from Monday, a month
// from its first day. A purchase row bought before the start of the period that holds now is renewed.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "devserver/Turn.h"

namespace {

using namespace std::chrono;

int64_t Ms(sys_days day, hours h = hours(0), minutes m = minutes(0)) {
    return duration_cast<milliseconds>((day + h + m).time_since_epoch()).count();
}

TEST(GoodsPeriod, EachResetTypeStartsItsPeriodAtItsTurn) {
    struct Case {
        const char* name;
        int64_t resetType;
        int64_t now;
        std::optional<int64_t> start;
    };
    const Case cases[] = {
        {"daily, late in the day", 2, Ms(2027y / January / 4, hours(23), minutes(59)),
         Ms(2027y / January / 4)},
        {"daily, at midnight", 2, Ms(2027y / January / 5), Ms(2027y / January / 5)},
        {"weekly, on a Monday", 3, Ms(2027y / January / 4, hours(9)), Ms(2027y / January / 4)},
        {"weekly, on a Sunday", 3, Ms(2027y / January / 10, hours(23)), Ms(2027y / January / 4)},
        {"weekly, across a year's turn", 3, Ms(2027y / January / 1, hours(12)), Ms(2026y / December / 28)},
        {"monthly, on its last day", 4, Ms(2027y / January / 31, hours(23)), Ms(2027y / January / 1)},
        {"monthly, on the 1st", 4, Ms(2027y / March / 1, hours(0), minutes(1)), Ms(2027y / March / 1)},
        {"monthly, in a leap February", 4, Ms(2028y / February / 29, hours(8)), Ms(2028y / February / 1)},
        {"no limit", 0, Ms(2027y / January / 4), std::nullopt},
        {"limited, never renews", 1, Ms(2027y / January / 4), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(devserver::PeriodStart(c.resetType, c.now), c.start);
    }
}

}  // namespace
