#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

namespace sealed {

// The layout of one sealed entry: the lookup tag, then the padded record
// encrypted with XChaCha20-Poly1305 (the authentication code at its end).
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kTagSize = 16;
inline constexpr std::size_t kNonceSize = 24;
inline constexpr std::size_t kMacSize = 16;
// Room for a name of 4 ideographs and the longest score text in UTF-8, each
// with a length byte; every record is padded to it, so all entries weigh alike.
inline constexpr std::size_t kPaddedRecordSize = 64;
inline constexpr std::size_t kCipherSize = kPaddedRecordSize + kMacSize;
inline constexpr std::size_t kEntrySize = kTagSize + kCipherSize;

using Salt = std::array<uchar, kSaltSize>;
using Tag = std::array<uchar, kTagSize>;

// The Argon2id work per derivation, the same at sealing and at every query.
struct Cost {
    quint32 opsLimit = 0;
    quint32 memoryMiB = 0;
};

} // namespace sealed
