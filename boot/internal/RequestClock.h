// The request time of one server call: a UTC instant in 100-ns ticks since 0001-01-01.
// A small holder until the engine's DateTime is available; it carries only what the envelope,
// the time IV and the server clock need.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace boot_internal {

struct RequestTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01T00:00:00Z

    int64_t ticks = 0;  // 0: the zero date-time (year 1), meaning "no time"

    static RequestTime FromUnixMillis(int64_t ms) { return {kUnixEpochTicks + ms * kTicksPerMillisecond}; }
    int64_t UnixMillis() const { return (ticks - kUnixEpochTicks) / kTicksPerMillisecond; }

    int Hour() const;
    int Minute() const;
    int Second() const;
    // "MM/dd/yyyy HH:mm:ss", the invariant culture's default date-time text.
    std::string InvariantText() const;
    // Reads the text InvariantText writes; false when it is not one.
    static bool ParseInvariantText(const std::string& text, RequestTime& out);

    friend bool operator==(RequestTime a, RequestTime b) { return a.ticks == b.ticks; }
};

// The UTC clock requests read; tests replace it. Returns the previous clock (nullptr: system clock).
using UtcClock = std::function<RequestTime()>;
RequestTime UtcNow();
UtcClock SetUtcClock(UtcClock clock);

}  // namespace boot_internal
