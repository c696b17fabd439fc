#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

inline double median(std::vector<double> values)
{
    if (values.empty())
        throw std::invalid_argument("median of nothing");
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}
