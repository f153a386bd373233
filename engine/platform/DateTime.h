// Calendar date-times and time spans the way the game's code counts them: 100-ns ticks since
// 0001-01-01 00:00:00 (proleptic Gregorian) plus a kind (UTC, local, unspecified).
//
// The local zone is a fixed offset from UTC, read from the system once and settable (tests and the
// server clock set it); there are no daylight-saving rules. "Now" comes from an injectable clock so
// tests fix it. Comparison and equality look at ticks only, never at the kind.
// Out-of-range results saturate at MinValue/MaxValue with a warning instead of throwing.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class TimeSpan {
  public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 600'000'000;
    static constexpr std::int64_t TicksPerHour = 36'000'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    // Whole milliseconds, rounded half away from zero, as the original runtime did.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
    TimeSpan Negate() const { return TimeSpan(-ticks_); }

    // "[-][d.]hh:mm:ss[.fffffff]", the constant form.
    std::string ToString() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks_ + other.ticks_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks_ - other.ticks_); }
    TimeSpan& operator+=(TimeSpan other) {
        ticks_ += other.ticks_;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan other) {
        ticks_ -= other.ticks_;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    static const TimeSpan Zero;
    static const TimeSpan MaxValue;
    static const TimeSpan MinValue;

  private:
    std::int64_t ticks_ = 0;
};

class DateTime {
  public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] saturate.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Invalid components (month 13, February 30, hour 24...) give MinValue and a warning.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // nullopt for invalid components.
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan Subtract(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime AddTicks(std::int64_t ticks) const;
    // Rounded to whole milliseconds, as the original runtime did.
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // The day is clamped to the new month's length (Jan 31 + 1 month = Feb 28/29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Local and unspecified values are taken as local; UTC stays as it is.
    DateTime ToUniversalTime() const;
    // UTC and unspecified values are taken as UTC; local stays as it is.
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    // Milliseconds since 1970-01-01 UTC; local and unspecified values are converted from local first.
    std::int64_t ToUnixTimeMilliseconds() const;
    static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);  // kind UTC
    static DateTime FromUnixTimeSeconds(std::int64_t seconds);            // kind UTC

    // Server date texts: "yyyy-MM-ddTHH:mm:ss[.fffffff][Z|+hh:mm]", "yyyy-MM-dd HH:mm:ss",
    // "yyyy/MM/dd HH:mm:ss", "MM/dd/yyyy HH:mm:ss" (minutes-only times, a trailing AM/PM and a
    // date alone are accepted too). A text with a zone comes back converted to local time, kind
    // Local; one without is Unspecified. nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text);
    // The same texts read as UTC: a zone is honoured, a text without one is taken as UTC; kind Utc.
    static std::optional<DateTime> ParseUtc(std::string_view text);

    // "MM/dd/yyyy HH:mm:ss", the invariant culture's default form.
    std::string ToString() const;
    // A standard ("s", "d", "G", "o", ...) or custom ("yyyy-MM-dd hh:mm:ss") format; see Format.h.
    std::string ToString(std::string_view format) const;

    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today() { return Now().Date(); }

    // The clock "now" reads: UTC ticks. nullptr restores the system clock.
    using ClockSource = std::function<std::int64_t()>;
    static void SetClock(ClockSource source);
    // The local zone's offset from UTC; ResetLocalOffset goes back to the system's.
    static TimeSpan LocalOffset();
    static void SetLocalOffset(TimeSpan offset);
    static void ResetLocalOffset();

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Subtract(span); }
    TimeSpan operator-(DateTime other) const { return Subtract(other); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Subtract(span); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

    static const DateTime MinValue;
    static const DateTime MaxValue;
    static const DateTime UnixEpoch;  // kind UTC

  private:
    DateTime AddRoundedMilliseconds(double value, double scale) const;
    void Civil(int& year, int& month, int& day) const;

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
