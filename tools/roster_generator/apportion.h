#pragma once

#include <cstdint>
#include <vector>

// Splits total into whole shares proportional to weights (largest remainder
// method); the shares always add up to total exactly.
std::vector<int> apportion(int total, const std::vector<std::int64_t> &weights);
