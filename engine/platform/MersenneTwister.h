// MT19937, 32-bit: the same words as std::mt19937 for every seed, with the work done as the draws need
// it. The standard engine seeds all 624 state words at once and renews all of them at the first draw
// of each generation, while most streams are seeded, often twice, and drawn from a few times. Here the
// words are seeded only as far as the first generation reads them, and each word of a generation is
// renewed when it is drawn.
#pragma once

#include <cstdint>

namespace engine {

class MersenneTwister {
  public:
    explicit MersenneTwister(std::uint32_t seed) { Seed(seed); }

    void Seed(std::uint32_t seed) {
        words_[0] = seed;
        seeded_ = 1;
        next_ = 0;
    }

    std::uint32_t operator()() {
        const std::uint32_t i = next_;
        // Word i of a new generation reads old words i, i + 1 and i + 397; those past the end wrap to
        // words this generation already renewed, as in the standard's in-place loop.
        const std::uint32_t after = i + 1 == kWords ? 0 : i + 1;
        const std::uint32_t far = i < kWords - kShift ? i + kShift : i + kShift - kWords;
        // The first generation reads seed words up to i + 397 while i < 227: by then all are seeded.
        if (seeded_ < kWords) {
            SeedThrough(far);
        }
        const std::uint32_t y = (words_[i] & kUpper) | (words_[after] & kLower);
        const std::uint32_t renewed = words_[far] ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrix);
        words_[i] = renewed;
        next_ = after;
        return Temper(renewed);
    }

  private:
    static constexpr std::uint32_t kWords = 624;
    static constexpr std::uint32_t kShift = 397;
    static constexpr std::uint32_t kMatrix = 0x9908b0dfu;
    static constexpr std::uint32_t kUpper = 0x80000000u;
    static constexpr std::uint32_t kLower = 0x7fffffffu;

    static std::uint32_t Temper(std::uint32_t z) {
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        return z ^ (z >> 18);
    }

    // Seeds the words up to and including `last`. Until the seeding is done every word it still
    // extends from lies ahead of the words renewed so far, so it reads seed values only.
    void SeedThrough(std::uint32_t last);

    std::uint32_t words_[kWords];
    std::uint32_t seeded_;  // words_[0, seeded_) hold their seed values or later ones
    std::uint32_t next_;    // the word the next draw renews and returns
};

}  // namespace engine
