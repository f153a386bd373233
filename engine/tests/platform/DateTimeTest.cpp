/*
 * Pins down calendar and clock arithmetic: conversion between fields and ticks, durations, local
 * and UTC time, Unix time, and text in both directions. A tick is 100 nanoseconds, counted from
 * the start of year 1, so results can be compared as exact integers. The clock and the local
 * offset are process-wide settings, and tests that depend on them hold a FixedClock while they
 * run. A value's kind needs its own check, because equality compares ticks only.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Fixes the clock and the local zone for a test and restores both afterwards.
class FixedClock {
  public:
    // Both settings are static, so two instances must not overlap: the first to be destroyed would
    // reset the clock for the other.
    FixedClock(std::int64_t utcTicks, TimeSpan offset) {
        DateTime::SetClock([utcTicks] { return utcTicks; });
        DateTime::SetLocalOffset(offset);
    }
    // Also runs when a failed assertion leaves the test early, so the fixed time does not leak
    // into later tests.
    ~FixedClock() {
        DateTime::SetClock(nullptr);
        DateTime::ResetLocalOffset();
    }
};

// Nine hours ahead of UTC, so 15:00 UTC is already midnight of the next local day.
const TimeSpan kSeoul{9, 0, 0};

TEST(DateTime, TicksRoundTripThroughCalendarFields) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        std::int64_t ticks;
    };
    // The rows take in both ends of the range, the leap day of 2000, the first of March in 1900,
    // which had no February 29, and a year's last second. A millisecond is 10,000 ticks, so the
    // final one of year 9999 begins 9,999 ticks before MaxTicks.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks},
        {2000, 2, 29, 12, 30, 45, 123, 630874242451230000},
        {1900, 3, 1, 0, 0, 0, 0, 599317056000000000},
        {9999, 12, 31, 23, 59, 59, 999, DateTime::MaxTicks - 9999},
        {2024, 12, 31, 23, 59, 59, 0, 638712863990000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticks);
        DateTime made(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        EXPECT_EQ(made.Ticks(), c.ticks);
        // Built from the expected ticks and not from made, so an error in one direction cannot
        // hide an error in the other.
        DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
    }
    // Every day of four centuries survives the round trip.
    for (std::int64_t day = 0; day < 146097 * 2; day += 1) {
        DateTime value(day * TimeSpan::TicksPerDay);
        // An assertion, so a fault in the conversion stops at the first bad day and does not
        // report each one after it.
        ASSERT_EQ(DateTime(value.Year(), value.Month(), value.Day()).Ticks(), value.Ticks()) << day;
    }
}

TEST(DateTime, InvalidFieldsGiveMinValue) {
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29).has_value());
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2024, 13, 1).has_value());
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24).has_value());
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1).has_value());
    // The constructor turns an impossible date into tick 0, which is also the valid date
    // 0001-01-01. Callers that must tell the two apart need TryCreate.
    EXPECT_EQ(DateTime(2023, 2, 30).Ticks(), 0);
}

TEST(DateTime, CalendarFacts) {
    DateTime value(2024, 3, 10, 13, 5, 9);
    EXPECT_EQ(value.DayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
    // 2024 is a leap year, so February adds 29 and March 10 is day 70.
    EXPECT_EQ(value.DayOfYear(), 31 + 29 + 10);
    EXPECT_EQ(value.Date(), DateTime(2024, 3, 10));
    EXPECT_EQ(value.TimeOfDay(), TimeSpan(13, 5, 9));
    // 1900 divides by 100 but not by 400 and is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
}

TEST(DateTime, ArithmeticAndComparison) {
    DateTime start(2024, 1, 31, 22, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(start.AddHours(3), DateTime(2024, 2, 1, 1, 0, 0));
    // The comparison above ignores the kind, so this line is what shows that arithmetic keeps it.
    EXPECT_EQ(start.AddHours(3).Kind(), DateTimeKind::Utc);
    // February has no 31st, so the day is clamped to the last of the month, 29 in 2024, and the
    // time of day stays.
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 22, 0, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 22, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(start.AddDays(-31), DateTime(2023, 12, 31, 22, 0, 0));
    // Fractional additions are rounded to whole milliseconds.
    EXPECT_EQ(start.AddSeconds(1.0004).Ticks() - start.Ticks(), 10'000'000 + 0);
    // 1.0006 seconds is 1000.6 ms, which rounds to 1001 ms or 10,010,000 ticks. The 1000.4 ms
    // above rounds down to 1000.
    EXPECT_EQ(start.AddSeconds(1.0006).Ticks() - start.Ticks(), 10'010'000);
    // A half rounds away from zero: -0.5 ms becomes -1 ms, or -10,000 ticks.
    EXPECT_EQ(start.AddMilliseconds(-0.5).Ticks() - start.Ticks(), -10'000);

    DateTime later = start + TimeSpan::FromMinutes(90);
    EXPECT_EQ((later - start).TotalMinutes(), 90.0);
    EXPECT_EQ(later - TimeSpan::FromMinutes(90), start);
    EXPECT_LT(start, later);
    // Comparison looks at ticks only.
    EXPECT_EQ(DateTime(2024, 1, 1, DateTimeKind::Utc), DateTime(2024, 1, 1, DateTimeKind::Local));

    // Out of range saturates instead of wrapping.
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddTicks(-1), DateTime::MinValue);
    // The result would fall in year 10000, so it becomes MaxValue itself, the last tick of the
    // range, and not a clamped day in December.
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue);
}

TEST(TimeSpan, PartsTotalsAndText) {
    // The arguments are days, hours, minutes, seconds and milliseconds.
    TimeSpan span(1, 2, 3, 4, 567);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 567);
    // One day and 2 hours make 26; the 3 minutes and 4.567 seconds are added as fractions of an
    // hour.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 26 + 3 / 60.0 + 4.567 / 3600);
    // The fraction has seven digits, one tick being the last: 567 ms is 5,670,000 ticks. The
    // 59-second case below shows that a zero fraction and a zero day count are left out.
    EXPECT_EQ(span.ToString(), "1.02:03:04.5670000");
    EXPECT_EQ((-span).ToString(), "-1.02:03:04.5670000");
    EXPECT_EQ(TimeSpan(0, 0, 59).ToString(), "00:00:59");
    // A single argument is a count of ticks, so 1.5 seconds is 15,000,000.
    EXPECT_EQ(TimeSpan::FromSeconds(1.5), TimeSpan(15'000'000));
    EXPECT_EQ(TimeSpan::FromDays(-0.5), -TimeSpan(12, 0, 0));
    EXPECT_EQ((-span).Duration(), span);
    // The smallest 64-bit count has no positive counterpart, so negating it before formatting
    // would overflow. This text guards that edge.
    EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
}

TEST(DateTime, KindsAndLocalConversion) {
    FixedClock clock(DateTime(2024, 5, 1, 15, 0, 0).Ticks(), kSeoul);
    DateTime utc(2024, 5, 1, 15, 0, 0, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local, DateTime(2024, 5, 2, 0, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Converting to the kind already held changes nothing.
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    // Unspecified is local for ToUniversalTime and UTC for ToLocalTime.
    DateTime plain(2024, 5, 1, 15, 0, 0);
    // Read as local time, 15:00 less nine hours is 06:00 UTC. The next line reads the same value
    // as UTC and lands on midnight of May 2.
    EXPECT_EQ(plain.ToUniversalTime(), DateTime(2024, 5, 1, 6, 0, 0));
    EXPECT_EQ(plain.ToLocalTime(), DateTime(2024, 5, 2, 0, 0, 0));
    EXPECT_EQ(DateTime::SpecifyKind(plain, DateTimeKind::Utc).Kind(), DateTimeKind::Utc);

    EXPECT_EQ(DateTime::UtcNow(), utc);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), local);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    // Today follows the local date; in UTC the fixed clock still stands on May 1.
    EXPECT_EQ(DateTime::Today(), DateTime(2024, 5, 2));
}

TEST(DateTime, UnixMilliseconds) {
    // The offset is what matters here: the local value below differs from UTC by nine hours and
    // must still give the same Unix time.
    FixedClock clock(0, kSeoul);
    EXPECT_EQ(DateTime::UnixEpoch.ToUnixTimeMilliseconds(), 0);
    DateTime utc(2024, 5, 1, 0, 0, 0, 250, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUnixTimeMilliseconds(), 1714521600250);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1714521600250), utc);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1714521600250).Kind(), DateTimeKind::Utc);
    // A local time is converted to UTC first.
    EXPECT_EQ(utc.ToLocalTime().ToUnixTimeMilliseconds(), 1714521600250);
    // 5,000 ticks are half a millisecond, so the time is 0.5 ms before the epoch. It rounds down
    // to -1 and is not cut to 0.
    EXPECT_EQ(
        DateTime(1969, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc).AddTicks(5000).ToUnixTimeMilliseconds(),
        -1);
    // The value holds 250 ms that a count of whole seconds cannot carry, so they are taken off
    // before comparing.
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(1714521600), utc.AddMilliseconds(-250));
}

TEST(DateTime, ParsesServerTexts) {
    // Texts with a zone are converted to local time, so their expected values hold only under this
    // offset.
    FixedClock clock(0, kSeoul);
    struct Case {
        const char* text;
        DateTime expected;
        DateTimeKind kind;
    };
    // For a zoned text the zone is removed and nine hours are added: 13:05:09 at -0130 is 14:35:09
    // UTC, or 23:35:09 local. Fraction digits past the seventh are cut, not rounded, so .123456789
    // gives 1,234,567 ticks. With slashes the month comes before the day unless the year leads,
    // and 12 AM is hour 0.
    const Case cases[] = {
        {"2024-05-01T13:05:09", DateTime(2024, 5, 1, 13, 5, 9), DateTimeKind::Unspecified},
        {"2024-05-01T13:05:09.5", DateTime(2024, 5, 1, 13, 5, 9, 500), DateTimeKind::Unspecified},
        {"2024-05-01T13:05:09.1234567", DateTime(2024, 5, 1, 13, 5, 9).AddTicks(1234567),
         DateTimeKind::Unspecified},
        {"2024-05-01T13:05:09.123456789", DateTime(2024, 5, 1, 13, 5, 9).AddTicks(1234567),
         DateTimeKind::Unspecified},
        // A zone: converted to local time.
        {"2024-05-01T13:05:09Z", DateTime(2024, 5, 1, 22, 5, 9), DateTimeKind::Local},
        {"2024-05-01T13:05:09.250Z", DateTime(2024, 5, 1, 22, 5, 9, 250), DateTimeKind::Local},
        {"2024-05-01T13:05:09+09:00", DateTime(2024, 5, 1, 13, 5, 9), DateTimeKind::Local},
        {"2024-05-01T13:05:09-0130", DateTime(2024, 5, 1, 23, 35, 9), DateTimeKind::Local},
        {"2024-05-01 13:05:09", DateTime(2024, 5, 1, 13, 5, 9), DateTimeKind::Unspecified},
        {"2024/05/01 13:05:09", DateTime(2024, 5, 1, 13, 5, 9), DateTimeKind::Unspecified},
        {"05/01/2024 13:05:09", DateTime(2024, 5, 1, 13, 5, 9), DateTimeKind::Unspecified},
        {"5/1/2024 1:05:09 PM", DateTime(2024, 5, 1, 13, 5, 9), DateTimeKind::Unspecified},
        {"05/01/2024 12:00:00 AM", DateTime(2024, 5, 1), DateTimeKind::Unspecified},
        {"2024-05-01", DateTime(2024, 5, 1), DateTimeKind::Unspecified},
        {"2024/05/01 13:05", DateTime(2024, 5, 1, 13, 5, 0), DateTimeKind::Unspecified},
        {"  2024-05-01 13:05:09 ", DateTime(2024, 5, 1, 13, 5, 9), DateTimeKind::Unspecified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        // Ticks and kind are compared separately, since comparing the two values directly would
        // let a wrong kind pass.
        EXPECT_EQ(parsed->Ticks(), c.expected.Ticks());
        EXPECT_EQ(parsed->Kind(), c.kind);
    }
    // A text has to match a known form to its end. These fail on fields out of range, trailing
    // characters, a missing date, unsupported separators or field order, a decimal point without
    // digits, a one-digit minute and year 0.
    const char* bad[] = {"",
                         "2024-13-01 00:00:00",
                         "2024-02-30",
                         "2024-05-01T25:00:00",
                         "2024-05-01X",
                         "2024-05-01 13:05:09 extra",
                         "13:05:09",
                         "2024.05.01",
                         "05-01-2024",
                         "2024-05-01T13:05:09.",
                         "2024-05-01T13:5",
                         "0000-01-01"};
    for (const char* text : bad) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
    }
}

TEST(DateTime, ParseUtcTakesUnzonedTextsAsUtc) {
    FixedClock clock(0, kSeoul);
    auto plain = DateTime::ParseUtc("2024-05-01 13:05:09");
    ASSERT_TRUE(plain);
    // The local offset is nine hours, so an unchanged 13:05:09 shows that no local conversion took
    // place.
    EXPECT_EQ(*plain, DateTime(2024, 5, 1, 13, 5, 9));
    EXPECT_EQ(plain->Kind(), DateTimeKind::Utc);
    // A zone in the text takes precedence over the UTC assumption: 13:05:09 at +09:00 is 04:05:09
    // UTC.
    auto zoned = DateTime::ParseUtc("2024-05-01T13:05:09+09:00");
    ASSERT_TRUE(zoned);
    EXPECT_EQ(*zoned, DateTime(2024, 5, 1, 4, 5, 9));
    EXPECT_EQ(zoned->Kind(), DateTimeKind::Utc);
}

TEST(DateTime, DefaultTextIsTheInvariantForm) {
    EXPECT_EQ(DateTime(2024, 5, 1, 13, 5, 9).ToString(), "05/01/2024 13:05:09");
    EXPECT_EQ(DateTime(2024, 5, 1, 13, 5, 9).ToString("s"), "2024-05-01T13:05:09");
    // Parse must be able to read the default text back. That text stops at whole seconds, so the
    // value used here has no fraction to lose.
    auto parsed = DateTime::Parse(DateTime(2031, 12, 9, 0, 0, 1).ToString());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, DateTime(2031, 12, 9, 0, 0, 1));
}

}  // namespace
}  // namespace engine
