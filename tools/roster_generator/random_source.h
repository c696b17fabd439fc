#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// splitmix64 with its own reduction and shuffle: the std distributions and
// std::shuffle differ between standard libraries, and the roster must not.
class RandomSource
{
public:
    explicit RandomSource(std::uint64_t seed)
        : m_state(seed)
    { }

    std::uint64_t next();
    // Uniform in [0, bound); bound must be positive.
    std::uint64_t below(std::uint64_t bound);
    // Uniform in [low, high].
    int between(int low, int high);

    template <typename T>
    void shuffle(std::vector<T> &items)
    {
        for (std::size_t remaining = items.size(); remaining > 1; --remaining)
            std::swap(items[remaining - 1], items[below(remaining)]);
    }

private:
    std::uint64_t m_state;
};
