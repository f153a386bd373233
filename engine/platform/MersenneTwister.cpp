/*
 * Extends the seed words on demand, each from the one before, resuming where the last call
 * stopped.
 */
#include "engine/platform/MersenneTwister.h"

namespace engine {

void MersenneTwister::SeedThrough(std::uint32_t last) {
    std::uint32_t word = words_[seeded_ - 1];
    for (std::uint32_t i = seeded_; i <= last; ++i) {
        word = 1812433253u * (word ^ (word >> 30)) + i;
        words_[i] = word;
    }
    if (last >= seeded_) {
        seeded_ = last + 1;
    }
}

}  // namespace engine
