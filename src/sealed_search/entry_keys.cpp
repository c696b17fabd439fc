/*
 * Stretches an ID number and ticket number into one master key with Argon2id, then splits that
 * into lookup tag, entry key and nonce with keyed hashes. The result depends on nothing but the
 * pair, the salt and the cost, which is how a query arrives at the tag and key its entry was
 * sealed with. The slow step runs once per derivation; the three hashes after it are cheap.
 */
#include "entry_keys.h"

#include <sodium.h>

#include <QByteArray>
#include <QtEndian>

#include <string_view>

namespace sealed {

namespace {

// The texts as the window holds them (UTF-16 code units), each after its
// length, so that no two different pairs give the same bytes.
QByteArray encodePair(const QString &idNumber, const QString &ticketNumber)
{
    QByteArray bytes;
    for (const QString &text : {idNumber, ticketNumber}) {
        // "AB" becomes 02 00 00 00 41 00 42 00. Without the lengths, "12" with "3" and "1" with
        // "23" would run together into the same bytes.
        char length[4];
        qToLittleEndian(quint32(text.size()), length);
        bytes.append(length, 4);
        for (const QChar unit : text) {
            char little[2];
            qToLittleEndian(unit.unicode(), little);
            bytes.append(little, 2);
        }
    }
    return bytes;
}

// The master is the hash key and the context the message, so different contexts give unrelated
// values. Changing a context string makes entries sealed with the old one impossible to find or
// open.
template <std::size_t Size>
void deriveSubkey(std::array<uchar, Size> &out, std::string_view context, const std::array<uchar, kKeySize> &master)
{
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const uchar *>(context.data()), context.size(),
                       master.data(), master.size());
}

} // namespace

std::optional<EntryKeys> EntryKeys::derive(const QString &idNumber, const QString &ticketNumber, const Salt &salt,
                                           Cost cost)
{
    // A repeated call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        return std::nullopt;
    QByteArray password = encodePair(idNumber, ticketNumber);
    std::array<uchar, kKeySize> master {};
    // The shift turns MiB into bytes, 64 into 67108864; the cast comes first so that it is done in
    // std::size_t.
    const int failed =
        crypto_pwhash(master.data(), master.size(), password.constData(), quint64(password.size()), salt.data(),
                      cost.opsLimit, std::size_t(cost.memoryMiB) << 20, crypto_pwhash_ALG_ARGON2ID13);
    // Before the check, so that a failed derivation wipes the password as well.
    sodium_memzero(password.data(), std::size_t(password.size()));
    if (failed != 0)
        return std::nullopt;

    EntryKeys keys;
    deriveSubkey(keys.tag_, "yanyuan-score-query sealed roster: lookup tag", master);
    deriveSubkey(keys.key_, "yanyuan-score-query sealed roster: entry key", master);
    deriveSubkey(keys.nonce_, "yanyuan-score-query sealed roster: entry nonce", master);
    sodium_memzero(master.data(), master.size());
    return keys;
}

EntryKeys::~EntryKeys()
{
    sodium_memzero(key_.data(), key_.size());
    sodium_memzero(nonce_.data(), nonce_.size());
}

} // namespace sealed
