/*
 * Turns a tick count into clock fields and a fixed-width text and back, and tells the current UTC
 * time. The conversions work from the ticks alone; UtcNow and SetUtcClock share one process-wide
 * clock holder, which, while it is empty, leaves UtcNow on the system clock.
 */
#include "boot/internal/RequestClock.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace boot_internal {
namespace {

constexpr int64_t kTicksPerDay = 86'400 * RequestTime::kTicksPerSecond;

// The remainder drops whole days: one day plus 3,661 seconds gives 3661, which Hour, Minute and
// Second read as 1, 1 and 1.
int64_t SecondOfDay(int64_t ticks) { return (ticks % kTicksPerDay) / RequestTime::kTicksPerSecond; }

UtcClock& CurrentClock() {
    static UtcClock clock;
    return clock;
}

}  // namespace

int RequestTime::Hour() const { return static_cast<int>(SecondOfDay(ticks) / 3600); }
int RequestTime::Minute() const { return static_cast<int>(SecondOfDay(ticks) / 60 % 60); }
int RequestTime::Second() const { return static_cast<int>(SecondOfDay(ticks) % 60); }

std::string RequestTime::InvariantText() const {
    using namespace std::chrono;
    // kUnixEpochTicks is exactly 719,162 days, so a time on that day gives 0, which sys_days reads
    // as 1970-01-01.
    const int64_t days_since_epoch = (ticks / kTicksPerDay) - kUnixEpochTicks / kTicksPerDay;
    const year_month_day ymd{sys_days{days{days_since_epoch}}};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), Hour(), Minute(), Second());
    return text;
}

bool RequestTime::ParseInvariantText(const std::string& text, RequestTime& out) {
    using namespace std::chrono;
    unsigned mo = 0, d = 0;
    int y = 0, h = 0, mi = 0, s = 0, used = 0;
    // The field widths are only maxima, so "1/2/2025 3:4:5" would match all six fields; the length
    // test and %n together refuse it.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%2u/%2u/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &s, &used) != 6 ||
        used != 19) {
        return false;
    }
    const year_month_day ymd{year{y}, month{mo}, day{d}};
    // ok() refuses days such as 02/30. out is written only after this check, so a refused text
    // leaves it as it was.
    if (!ymd.ok() || y < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) {
        return false;
    }
    const int64_t days_since_epoch = sys_days{ymd}.time_since_epoch().count();
    out.ticks = kUnixEpochTicks + days_since_epoch * kTicksPerDay +
                (h * 3600LL + mi * 60LL + s) * RequestTime::kTicksPerSecond;
    return true;
}

RequestTime UtcNow() {
    if (auto& clock = CurrentClock()) {
        return clock();
    }
    using namespace std::chrono;
    const auto since_epoch = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    return {RequestTime::kUnixEpochTicks + since_epoch * 10};
}

UtcClock SetUtcClock(UtcClock clock) { return std::exchange(CurrentClock(), std::move(clock)); }

}  // namespace boot_internal
