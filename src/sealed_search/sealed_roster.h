#pragma once

#include "seal_format.h"

#include <span>

namespace sealed {

// A sealed roster: the build's public salt and cost, and its entries of
// kEntrySize bytes each, in ascending order of their tags.
struct SealedRoster {
    Salt salt;
    Cost cost;
    std::span<const uchar> entries;
};

// Generated at build time by tools/roster_sealer from the roster CSV.
extern const SealedRoster kBuiltInRoster;

} // namespace sealed
