// Seedable random numbers. Battles replay exactly from a seed, so every draw comes from here and the
// mapping from the generator's bits to a range is our own (the standard library's distributions
// differ between implementations; its Mersenne Twister does not, and ours yields the same words).
//
// RandomSource is one independent stream; Random is the engine-wide stream game code calls.
#pragma once

#include <cstdint>
#include <mutex>

#include "engine/platform/MersenneTwister.h"

namespace engine {

class RandomSource {
  public:
    // Seeded from the system's entropy.
    RandomSource();
    explicit RandomSource(std::uint32_t seed) : engine_(seed) {}

    void Seed(std::uint32_t seed) { engine_.Seed(seed); }

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [min, max], both ends included; order of the ends does not matter.
    float Range(float min, float max);
    // Uniform in [0, 1].
    float Value();
    // Uniform in [0, 1).
    double NextDouble();
    std::uint32_t NextUInt32() { return engine_(); }

  private:
    MersenneTwister engine_;
};

class Random {
  public:
    static void Seed(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
    static float Value();
    // The shared stream itself; callers on other threads go through the static calls above.
    static RandomSource& Shared();

  private:
    static std::mutex& Mutex();
};

}  // namespace engine
