#include "apportion.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

std::vector<int> apportion(int total, const std::vector<std::int64_t> &weights)
{
    const std::int64_t weightSum = std::accumulate(weights.begin(), weights.end(), std::int64_t {0});
    if (weightSum <= 0)
        throw std::invalid_argument("apportion: weights must add up to a positive number");

    std::vector<int> shares(weights.size());
    std::vector<std::int64_t> remainders(weights.size());
    int given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        shares[i] = static_cast<int>(total * weights[i] / weightSum);
        remainders[i] = total * weights[i] % weightSum;
        given += shares[i];
    }

    std::vector<std::size_t> byRemainder(weights.size());
    std::iota(byRemainder.begin(), byRemainder.end(), std::size_t {0});
    std::stable_sort(byRemainder.begin(), byRemainder.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    for (std::size_t k = 0; given < total; ++k, ++given)
        ++shares[byRemainder[k]];
    return shares;
}
