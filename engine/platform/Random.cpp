/*
 * Maps the 32-bit words of a generator onto integers, floats and doubles, first for one stream,
 * then through static calls on a shared one. The static calls that seed or draw hold one mutex
 * until they return, so the several words one result may need come from consecutive draws. A
 * replay needs the same seed and the same calls in the same order, because the number of words
 * taken differs by method.
 */
#include "engine/platform/Random.h"

#include <random>

namespace engine {

RandomSource::RandomSource() : engine_(std::random_device{}()) {}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no word, so the stream stays where it was.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    // Reject the few lowest draws that would make some results more likely than others.
    const std::uint32_t threshold = (0u - span) % span;
    // For a span of 10 the threshold is 2^32 mod 10 = 6: draws 0 to 5 are repeated, and the
    // 4294967290 values left divide evenly among ten results.
    std::uint32_t draw;
    do {
        draw = NextUInt32();
    } while (draw < threshold);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

float RandomSource::Value() {
    return static_cast<float>(static_cast<double>(NextUInt32()) / 4294967295.0);
}

double RandomSource::NextDouble() {
    // 53 random bits: every double in [0, 1) on a 2^-53 grid.
    const std::uint64_t high = NextUInt32() >> 5;
    // 27 high bits and 26 low bits make the 53, at the cost of two words per call.
    const std::uint64_t low = NextUInt32() >> 6;
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;
}

float RandomSource::Range(float min, float max) {
    const double t = static_cast<double>(NextUInt32()) / 4294967295.0;
    const double value = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    // Narrowing to float can round just past an end, hence the clamp.
    const float result = static_cast<float>(value);
    return result < lo ? lo : (result > hi ? hi : result);
}

std::mutex& Random::Mutex() {
    static std::mutex mutex;
    return mutex;
}

RandomSource& Random::Shared() {
    static RandomSource source;
    return source;
}

void Random::Seed(std::uint32_t seed) {
    std::lock_guard lock(Mutex());
    Shared().Seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    std::lock_guard lock(Mutex());
    return Shared().Range(minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
    std::lock_guard lock(Mutex());
    return Shared().Range(min, max);
}

float Random::Value() {
    std::lock_guard lock(Mutex());
    return Shared().Value();
}

}  // namespace engine
