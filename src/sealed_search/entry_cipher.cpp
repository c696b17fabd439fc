/*
 * Packs a name and a score text into one fixed-size encrypted entry and unpacks it again. Sealing
 * pads both texts into one block, encrypts it and puts the tag in front in the clear; opening goes
 * the other way and gives a record only when authentication succeeds. Both directions build the
 * associated data with the same helper, so salt and tag must match those used at sealing. Neither
 * calls sodium_init itself: EntryKeys::derive has done so by the time keys exist.
 */
#include "entry_cipher.h"

#include <sodium.h>

#include <QByteArray>

#include <algorithm>

namespace sealed {

namespace {

using PaddedRecord = std::array<uchar, kPaddedRecordSize>;

std::array<uchar, kSaltSize + kTagSize> associatedData(const Salt &salt, std::span<const uchar, kTagSize> tag)
{
    std::array<uchar, kSaltSize + kTagSize> data {};
    std::copy(salt.begin(), salt.end(), data.begin());
    std::copy(tag.begin(), tag.end(), data.begin() + kSaltSize);
    return data;
}

// Each text in UTF-8 after a length byte, then zeros.
std::optional<PaddedRecord> pad(const QString &name, const QString &scoreText)
{
    // The two length bytes leave 62 bytes for both texts together. A name of 12 bytes moves at to
    // 13, so a score text of 50 bytes still fits (13 + 1 + 50 = 64) and one of 51 gives nullopt.
    PaddedRecord padded {};
    std::size_t at = 0;
    for (const QString &text : {name, scoreText}) {
        const QByteArray bytes = text.toUtf8();
        if (bytes.size() > 255 || at + 1 + std::size_t(bytes.size()) > padded.size())
            return std::nullopt;
        padded[at++] = uchar(bytes.size());
        at = std::size_t(std::copy(bytes.begin(), bytes.end(), padded.begin() + at) - padded.begin());
    }
    return padded;
}

std::optional<OpenedRecord> unpad(const PaddedRecord &padded)
{
    QString texts[2];
    std::size_t at = 0;
    for (QString &text : texts) {
        const std::size_t size = padded[at++];
        if (at + size > padded.size())
            return std::nullopt;
        text = QString::fromUtf8(reinterpret_cast<const char *>(padded.data() + at), qsizetype(size));
        at += size;
    }
    return OpenedRecord {texts[0], texts[1]};
}

} // namespace

std::optional<Entry> sealEntry(const EntryKeys &keys, const Salt &salt, const QString &name, const QString &scoreText)
{
    const std::optional<PaddedRecord> padded = pad(name, scoreText);
    if (!padded)
        return std::nullopt;
    Entry entry {};
    std::copy(keys.tag().begin(), keys.tag().end(), entry.begin());
    const auto ad = associatedData(salt, keys.tag());
    // Fills the entry exactly: 16 bytes of tag, 64 of ciphertext, 16 of authentication code, 96 in
    // all. The nonce is derived from the pair and not random, so under one salt a pair must seal
    // only one record.
    crypto_aead_xchacha20poly1305_ietf_encrypt(entry.data() + kTagSize, nullptr, padded->data(), padded->size(),
                                               ad.data(), ad.size(), nullptr, keys.nonce().data(), keys.key().data());
    return entry;
}

std::optional<OpenedRecord> openEntry(const EntryKeys &keys, const Salt &salt, std::span<const uchar, kEntrySize> entry)
{
    PaddedRecord padded {};
    // Taken from the entry, not from keys, so that a changed tag makes the decryption fail too.
    const auto ad = associatedData(salt, entry.first<kTagSize>());
    const int forged = crypto_aead_xchacha20poly1305_ietf_decrypt(padded.data(), nullptr, nullptr,
                                                                  entry.data() + kTagSize, kCipherSize, ad.data(),
                                                                  ad.size(), keys.nonce().data(), keys.key().data());
    std::optional<OpenedRecord> record = forged == 0 ? unpad(padded) : std::nullopt;
    // Wiped on both outcomes, and only after unpad has copied the texts out.
    sodium_memzero(padded.data(), padded.size());
    return record;
}

} // namespace sealed
