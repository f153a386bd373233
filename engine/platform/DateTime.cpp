/*
 * Keeps a date as 100 ns ticks since 0001-01-01 plus a kind, and derives the rest from that count:
 * DaysFromCivil turns calendar fields into days, CivilFromDays turns them back, and additions
 * clamp to the valid range with a warning. The current time flows from the replaceable clock into
 * UtcNow and through LocalOffset into Now. The clock sits behind a mutex, the offset in an atomic
 * filled on first use. Server texts go through ParseServerText, which gives nothing on bad input
 * where the constructors warn.
 */
#include "engine/platform/DateTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace engine {
namespace {

// Adding more milliseconds than this leaves the range from whatever date it starts, so
// AddRoundedMilliseconds stops there before it multiplies up to ticks.
constexpr std::int64_t kMaxMilliseconds = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond;

// Days since 0001-01-01 of a proleptic Gregorian date (year 1 .. 9999).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before. The leap
    // day then falls at the end of the year, where it shifts no other month.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = y / 400;  // y >= 0 here
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
    // March, 31 for April, 61 for May. For 0001-01-01 the shifted year is 0 and doy is 306, which
    // the final subtraction brings to day 0.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // era * 146097 + doe counts from 0000-03-01; 0001-01-01 is day 306 of that count.
    return era * 146097 + doe - 306;
}

// Inverse of DaysFromCivil for days >= 0. Day 0 becomes 306, which gives yoe 0, doy 306 and mp 10:
// January 1 of year 1.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    days += 306;
    const std::int64_t era = days / 146097;
    const std::int64_t doe = days - era * 146097;
    // Removes the leap days passed so far, so that dividing by 365 gives a year in 0..399. The
    // last term matters on the final day of the 400 years: without it doe 146096 would give year
    // 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February close the March-based year, so they belong to the next calendar year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// Keeps ticks within 0..MaxTicks, the range that the calendar maths and the overflow checks in
// AddTicks rely on.
std::int64_t Saturate(std::int64_t ticks, const char* what) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        Debug::LogWarning(std::string("DateTime: ") + what + " out of range; clamped");
        return ticks < 0 ? 0 : DateTime::MaxTicks;
    }
    return ticks;
}

std::int64_t SystemUtcTicks() {
    using namespace std::chrono;
    auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // One microsecond is 10 ticks.
    return DateTime::UnixEpochTicks + since * 10;
}

// The offset in force at this moment, daylight saving included, in ticks east of UTC; 0 when the
// local time cannot be determined.
std::int64_t SystemOffsetTicks() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return 0;
    }
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// A function-local static is built on first use, so the clock can also be read while other statics
// are still being initialised.
std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

DateTime::ClockSource& Clock() {
    static DateTime::ClockSource source;
    return source;
}

// Marks that no offset has been chosen or read yet, so this one value cannot serve as an offset.
constexpr std::int64_t kOffsetUnset = INT64_MIN;
std::atomic<std::int64_t> g_offsetTicks{kOffsetUnset};

// Rounds half away from zero to whole milliseconds, keeping inside what a double can hold.
std::optional<std::int64_t> RoundMilliseconds(double millis) {
    if (!std::isfinite(millis)) {
        return std::nullopt;
    }
    // 2.5 becomes 3 and -2.5 becomes -3, as the cast below cuts towards zero. The bound of 9.2e18
    // lies just under INT64_MAX, beyond which that cast would be undefined.
    double rounded = millis + (millis >= 0 ? 0.5 : -0.5);
    if (rounded >= 9.2e18 || rounded <= -9.2e18) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

const TimeSpan TimeSpan::Zero{0};
const TimeSpan TimeSpan::MaxValue{INT64_MAX};
const TimeSpan TimeSpan::MinValue{INT64_MIN};

// The fields are widened before multiplying: 600,000 hours are 2,160,000,000 seconds, more than an
// int holds. They need not be in clock range, so 90 minutes is a valid argument.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_((static_cast<std::int64_t>(hours) * 3600 + static_cast<std::int64_t>(minutes) * 60 + seconds) *
             TicksPerSecond) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(((static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
               static_cast<std::int64_t>(minutes) * 60 + seconds) *
                  1000 +
              milliseconds) *
             TicksPerMillisecond) {}

namespace {
// limit is the largest count of milliseconds whose ticks fit in 64 bits, about 9.2e14, so the
// final multiplication cannot overflow. FromSeconds(1.5) becomes 1500 ms and then 15,000,000
// ticks.
TimeSpan Interval(double value, double scale) {
    auto millis = RoundMilliseconds(value * scale);
    const std::int64_t limit = INT64_MAX / TimeSpan::TicksPerMillisecond;
    if (!millis || *millis > limit || *millis < -limit) {
        Debug::LogWarning("TimeSpan: interval out of range; clamped");
        return !millis || std::isnan(value) ? TimeSpan::Zero
                                            : (value > 0 ? TimeSpan::MaxValue : TimeSpan::MinValue);
    }
    return TimeSpan(*millis * TimeSpan::TicksPerMillisecond);
}
}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return Interval(days, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Interval(hours, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Interval(minutes, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Interval(seconds, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Interval(milliseconds, 1.0);
}

// Days and the fraction appear only when they are not zero: 36 hours give "1.12:00:00", minus 90
// seconds "-00:01:30", and 1.5 seconds "00:00:01.5000000".
std::string TimeSpan::ToString() const {
    // Work on the magnitude in unsigned so MinValue has one.
    std::uint64_t magnitude =
        ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
    std::uint64_t days = magnitude / TicksPerDay;
    std::uint64_t rest = magnitude % TicksPerDay;
    std::string out = ticks_ < 0 ? "-" : "";
    if (days != 0) {
        out += std::to_string(days) + ".";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
                  static_cast<int>(rest / TicksPerMinute % 60), static_cast<int>(rest / TicksPerSecond % 60));
    out += buffer;
    // The fraction is a count of ticks below one second, so it needs seven digits with leading
    // zeros: 5 ticks print as ".0000005".
    if (std::uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        std::snprintf(buffer, sizeof buffer, ".%07d", static_cast<int>(fraction));
        out += buffer;
    }
    return out;
}

const DateTime DateTime::MinValue{0};
const DateTime DateTime::MaxValue{DateTime::MaxTicks};
const DateTime DateTime::UnixEpoch{DateTime::UnixEpochTicks, DateTimeKind::Utc};

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(Saturate(ticks, "ticks")), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

// The shorter constructors end up here. The work is left to TryCreate, which must go on using the
// tick constructor, as calling this one would recurse.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind) {
    auto made = TryCreate(year, month, day, hour, minute, second, millisecond, kind);
    if (!made) {
        Debug::LogWarning("DateTime: invalid date or time " + std::to_string(year) + "-" +
                          std::to_string(month) + "-" + std::to_string(day) + " " + std::to_string(hour) +
                          ":" + std::to_string(minute) + ":" + std::to_string(second) + "." +
                          std::to_string(millisecond));
        // An invalid date is logged and does not throw. Only the kind is taken over; the ticks
        // keep their default.
        kind_ = kind;
        return;
    }
    *this = *made;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    // Nothing is carried over into the next field: hour 24, second 60 and February 29 of a common
    // year are refused. DaysInMonth depends on the year, so the day check needs both other fields.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    std::int64_t ticks = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay +
                         hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                         second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(ticks, kind);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// A month outside 1..12 gives 0, so the table is not read out of bounds.
int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Whole days come from dividing the ticks; the time of day is the remainder and plays no part
// here.
void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

// Gives 0..6 with Monday as 1: day 0 gives 1, and day 6, the first Sunday, gives 7 % 7 = 0.
DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    // The distance from January 1 of the same year, plus 1 so that January 1 is day 1.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room that is left instead of adding first, since the sum itself could
    // overflow. As ticks_ lies in 0..MaxTicks, neither MaxTicks - ticks_ nor -ticks_ can.
    if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && ticks < -ticks_)) {
        Debug::LogWarning("DateTime: addition out of range; clamped");
        return DateTime(ticks > 0 ? MaxTicks : 0, kind_);
    }
    return DateTime(ticks_ + ticks, kind_);
}

// Shared by the additions of a fractional amount, which are therefore exact to a whole
// millisecond: AddDays(1.5) adds 129,600,000 ms, while AddSeconds(0.0004) is 0.4 ms and adds
// nothing.
DateTime DateTime::AddRoundedMilliseconds(double value, double scale) const {
    auto millis = RoundMilliseconds(value * scale);
    if (!millis || *millis > kMaxMilliseconds || *millis < -kMaxMilliseconds) {
        Debug::LogWarning("DateTime: addition out of range; clamped");
        return DateTime(value > 0 ? MaxTicks : 0, kind_);
    }
    return AddTicks(*millis * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const {
    return AddRoundedMilliseconds(value, 1.0);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddRoundedMilliseconds(value, 1000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddRoundedMilliseconds(value, 60'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddRoundedMilliseconds(value, 3'600'000.0);
}
DateTime DateTime::AddDays(double value) const {
    return AddRoundedMilliseconds(value, 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Counts months from year 0, so carrying over years is a plain division. 2024-01-31 plus 1
    // month gives 24289, which is year 2024 with remainder 1, February. A total under 12 lies
    // before year 1.
    std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    std::int64_t year = total / 12;
    int month = static_cast<int>(total % 12) + 1;
    if (total < 12 || year > 9999) {
        Debug::LogWarning("DateTime: AddMonths out of range; clamped");
        return DateTime(total < 12 ? 0 : MaxTicks, kind_);
    }
    // A day the target month lacks moves back to its last one, so January 31, 2024 plus a month is
    // February 29. The time of day is kept by the remainder added below.
    int day = std::min(d, DaysInMonth(static_cast<int>(year), month));
    std::int64_t ticks = DaysFromCivil(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay +
                         ticks_ % TimeSpan::TicksPerDay;
    return DateTime(ticks, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 from overflowing an int. 120,000 months lead out of range from any valid
    // date, so AddMonths does the clamping and the warning.
    if (years > 10000 || years < -10000) {
        return AddMonths(years > 0 ? 120000 : -120000);
    }
    return AddMonths(years * 12);
}

// An Unspecified date is treated as local here but as UTC in ToLocalTime, so converting one back
// and forth does not depend on what it was meant to be.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) {
        return *this;
    }
    std::int64_t ticks = ticks_ - LocalOffset().Ticks();
    // Clamped before the constructor sees it, so a date near either end of the range converts
    // without a warning.
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) {
        return *this;
    }
    std::int64_t ticks = ticks_ + LocalOffset().Ticks();
    return DateTime(std::clamp<std::int64_t>(ticks, 0, MaxTicks), DateTimeKind::Local);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    std::int64_t utc = ToUniversalTime().Ticks() - UnixEpochTicks;
    // Floor, so times before 1970 count down the same way as after.
    std::int64_t millis = utc / TimeSpan::TicksPerMillisecond;
    // Division cuts towards zero, so one tick before 1970 would give 0; its remainder of -1 takes
    // the result down to -1.
    if (utc % TimeSpan::TicksPerMillisecond < 0) {
        --millis;
    }
    return millis;
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    // The limits are compared in milliseconds, before the multiplication into ticks, which could
    // overflow for a large argument.
    const std::int64_t lo = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    const std::int64_t hi = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < lo || milliseconds > hi) {
        Debug::LogWarning("DateTime: unix milliseconds out of range; clamped");
        return DateTime(milliseconds < lo ? 0 : MaxTicks, DateTimeKind::Utc);
    }
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    // Held to what can be multiplied by 1000 in 64 bits. A value cut here is still far outside the
    // date range, so the call below clamps it again and logs it.
    const std::int64_t limit = INT64_MAX / 1000;
    return FromUnixTimeMilliseconds(std::clamp(seconds, -limit, limit) * 1000);
}

std::string DateTime::ToString() const {
    return FormatDate(*this, "G");
}
std::string DateTime::ToString(std::string_view format) const {
    return FormatDate(*this, format);
}

// The source is called with the mutex held, so SetClock cannot replace it during the call. For the
// same reason a source must not call UtcNow, Now or SetClock itself, as the mutex is not
// recursive.
DateTime DateTime::UtcNow() {
    std::int64_t ticks;
    {
        std::lock_guard lock(ClockMutex());
        // Without a source set, or after an empty one is set, the system clock is used.
        ticks = Clock() ? Clock()() : SystemUtcTicks();
    }
    return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

void DateTime::SetClock(ClockSource source) {
    std::lock_guard lock(ClockMutex());
    Clock() = std::move(source);
}

// The system is asked once and the answer is kept, so the offset stays the same until
// SetLocalOffset or ResetLocalOffset changes it.
TimeSpan DateTime::LocalOffset() {
    std::int64_t ticks = g_offsetTicks.load();
    if (ticks == kOffsetUnset) {
        ticks = SystemOffsetTicks();
        std::int64_t expected = kOffsetUnset;
        // Stores the system value only if the offset is still unset. When another thread was
        // faster, expected now holds its value, and using that one keeps the threads in agreement.
        if (!g_offsetTicks.compare_exchange_strong(expected, ticks)) {
            ticks = expected;
        }
    }
    return TimeSpan(ticks);
}

void DateTime::SetLocalOffset(TimeSpan offset) {
    g_offsetTicks.store(offset.Ticks());
}

// The next LocalOffset call reads the system's offset again.
void DateTime::ResetLocalOffset() {
    g_offsetTicks.store(kOffsetUnset);
}

// ---- parsing of server date texts ----

namespace {

// A reading position in a text. Failed reads do not restore pos, so the parser gives up on failure
// or puts the position back itself.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // The '\0' at the end matches none of the characters the parser asks for, so Eat needs no
    // separate end check.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    bool Eat(char c) {
        if (Peek() == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Reads minDigits..maxDigits decimal digits.
    bool Number(int minDigits, int maxDigits, int& out, int* count = nullptr) {
        int n = 0;
        int value = 0;
        // Stops after maxDigits even if more digits follow; the leftover digit then fails whatever
        // is expected next. The callers ask for at most 4 digits, so value cannot overflow.
        while (n < maxDigits && !AtEnd() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        if (count != nullptr) {
            *count = n;
        }
        out = value;
        return n >= minDigits;
    }
};

// zoned tells whether the text named Z or an offset, in which case value is already in UTC.
struct Parsed {
    DateTime value;
    bool zoned = false;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads a date, then optionally a time, AM or PM, and a zone, and requires the whole text to be
// used up. "2024-03-01T12:00:00.25+02:00" gives 2,500,000 fraction ticks and an offset of 2 hours,
// so the result is 10:00:00.25 UTC.
std::optional<Parsed> ParseServerText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    Cursor c{text};
    int year = 0, month = 0, day = 0;
    int first = 0, firstDigits = 0;
    if (!c.Number(1, 4, first, &firstDigits)) {
        return std::nullopt;
    }
    // The number of digits in the first field decides the layout: four mean the year comes first,
    // one or two mean the month does.
    if (firstDigits == 4) {
        // yyyy-MM-dd or yyyy/MM/dd
        char sep = c.Peek();
        // The second separator must equal the first, so "2024-03/01" is refused.
        if ((sep != '-' && sep != '/') || !c.Eat(sep) || !c.Number(1, 2, month) || !c.Eat(sep) ||
            !c.Number(1, 2, day)) {
            return std::nullopt;
        }
        year = first;
    } else {
        // MM/dd/yyyy
        int yearDigits = 0;
        month = first;
        if (firstDigits > 2 || !c.Eat('/') || !c.Number(1, 2, day) || !c.Eat('/') ||
            !c.Number(4, 4, year, &yearDigits)) {
            return std::nullopt;
        }
    }
    int hour = 0, minute = 0, second = 0;
    std::int64_t fractionTicks = 0;
    bool zoned = false;
    std::int64_t offsetTicks = 0;
    if (!c.AtEnd()) {
        // A date alone is complete. Anything after it must begin with T or a space and then hold
        // at least hours and minutes.
        if (!c.Eat('T') && !c.Eat(' ')) {
            return std::nullopt;
        }
        while (c.Eat(' ')) {
        }
        if (!c.Number(1, 2, hour) || !c.Eat(':') || !c.Number(2, 2, minute)) {
            return std::nullopt;
        }
        if (c.Eat(':')) {
            if (!c.Number(2, 2, second)) {
                return std::nullopt;
            }
            if (c.Eat('.')) {
                int digits = 0;
                std::int64_t scale = TimeSpan::TicksPerSecond;
                while (!c.AtEnd() && c.Peek() >= '0' && c.Peek() <= '9') {
                    // Digits past the seventh are below one tick and are dropped.
                    scale /= 10;
                    fractionTicks += (c.Peek() - '0') * scale;
                    ++c.pos;
                    ++digits;
                }
                // A point with no digit after it is refused.
                if (digits == 0) {
                    return std::nullopt;
                }
            }
        }
        // Spaces are allowed before AM or PM. Without such a marker the position goes back, so a
        // space left before Z or an offset makes the text fail.
        size_t beforeSpace = c.pos;
        while (c.Eat(' ')) {
        }
        std::string_view rest = c.text.substr(c.pos);
        if (rest.size() >= 2 && (rest.substr(0, 2) == "AM" || rest.substr(0, 2) == "PM" ||
                                 rest.substr(0, 2) == "am" || rest.substr(0, 2) == "pm")) {
            if (hour < 1 || hour > 12) {
                return std::nullopt;
            }
            bool pm = rest[0] == 'P' || rest[0] == 'p';
            // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
            hour = hour % 12 + (pm ? 12 : 0);
            c.pos += 2;
            beforeSpace = c.pos;
            while (c.Eat(' ')) {
            }
        } else {
            c.pos = beforeSpace;
        }
        if (c.Eat('Z') || c.Eat('z')) {
            zoned = true;
        } else if (c.Peek() == '+' || c.Peek() == '-') {
            bool negative = c.Peek() == '-';
            ++c.pos;
            int oh = 0, om = 0;
            if (!c.Number(2, 2, oh)) {
                return std::nullopt;
            }
            // Accepts "+05", "+0530" and "+05:30"; after a colon the two minute digits are
            // required.
            if (c.Eat(':') || (!c.AtEnd() && c.Peek() >= '0' && c.Peek() <= '9')) {
                if (!c.Number(2, 2, om)) {
                    return std::nullopt;
                }
            }
            if (oh > 14 || om > 59) {
                return std::nullopt;
            }
            zoned = true;
            // Positive offsets lie ahead of UTC, which is why the value is subtracted below.
            offsetTicks = (oh * TimeSpan::TicksPerHour + om * TimeSpan::TicksPerMinute) * (negative ? -1 : 1);
        }
        if (!c.AtEnd()) {
            return std::nullopt;
        }
    }
    // The field ranges are checked here, so month 13 or minute 75 gets through the digit reading
    // but fails now.
    auto date = DateTime::TryCreate(year, month, day, hour, minute, second);
    if (!date) {
        return std::nullopt;
    }
    std::int64_t ticks = date->Ticks() + fractionTicks - offsetTicks;
    // A shift can push a valid date out of range, as with 0001-01-01T00:00+01:00. Such a text is
    // refused, not clamped.
    if (ticks < 0 || ticks > DateTime::MaxTicks) {
        return std::nullopt;
    }
    return Parsed{DateTime(ticks, zoned ? DateTimeKind::Utc : DateTimeKind::Unspecified), zoned};
}

}  // namespace

// Text with a zone is converted to local time; text without one keeps its digits and the kind
// Unspecified.
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    auto parsed = ParseServerText(text);
    if (!parsed) {
        return std::nullopt;
    }
    return parsed->zoned ? parsed->value.ToLocalTime() : parsed->value;
}

// Text with a zone has already been shifted to UTC, and the digits of text without one are taken
// as UTC, so the local offset plays no part.
std::optional<DateTime> DateTime::ParseUtc(std::string_view text) {
    auto parsed = ParseServerText(text);
    if (!parsed) {
        return std::nullopt;
    }
    return SpecifyKind(parsed->value, DateTimeKind::Utc);
}

}  // namespace engine
