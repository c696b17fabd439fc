#pragma once

#include "seal_format.h"

#include <QString>

#include <optional>

namespace sealed {

// What one (ID number, ticket number) pair opens: the tag its entry is filed
// under, and the key and nonce that entry is encrypted with. Wiped on destruction.
class EntryKeys
{
public:
    // One Argon2id over the two exact texts, length-prefixed; nullopt when
    // the memory for it cannot be had.
    static std::optional<EntryKeys> derive(const QString &idNumber, const QString &ticketNumber, const Salt &salt,
                                           Cost cost);

    EntryKeys(const EntryKeys &other) = default;
    EntryKeys &operator=(const EntryKeys &other) = default;
    ~EntryKeys();

    const Tag &tag() const { return tag_; }
    const std::array<uchar, kKeySize> &key() const { return key_; }
    const std::array<uchar, kNonceSize> &nonce() const { return nonce_; }

private:
    EntryKeys() = default;

    Tag tag_ {};
    std::array<uchar, kKeySize> key_ {};
    std::array<uchar, kNonceSize> nonce_ {};
};

} // namespace sealed
