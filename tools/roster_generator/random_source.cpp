/*
 * Steps a 64-bit state, scrambles it into a draw and narrows draws to a range without bias.
 */
#include "random_source.h"

std::uint64_t RandomSource::next()
{
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t RandomSource::below(std::uint64_t bound)
{
    // Rejecting the lowest (2^64 mod bound) draws leaves every residue equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t draw = next();
        // With bound 10 the threshold is 6, so draws 0 to 5 are thrown away.
        if (draw >= threshold)
            return draw % bound;
    }
}

int RandomSource::between(int low, int high)
{
    // The + 1 makes high reachable; high must not be below low.
    return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low) + 1));
}
