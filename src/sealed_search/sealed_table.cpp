/*
 * Looks up a typed pair in the sealed roster. The pair is checked for its format, turned into
 * keys, found by a binary search over the tags, and its entry is then decrypted with those same
 * keys. The search depends on the entries being in ascending memcmp order of their tags.
 */
#include "sealed_table.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <ranges>

namespace sealed {

namespace {

// Compares with the ASCII range because QChar::isDigit also takes the digits of other scripts.
bool allAsciiDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

SealedTable::SealedTable(const SealedRoster &roster)
    : roster_(roster)
{ }

bool SealedTable::isWellFormed() const
{
    // An empty roster is refused too, since a miss in search still opens entry 0.
    return !roster_.entries.empty() && roster_.entries.size() % kEntrySize == 0;
}

// The index must lie from 0 to entryCount() - 1; entry 2 starts at byte 192.
std::span<const uchar, kEntrySize> SealedTable::entry(qsizetype index) const
{
    return roster_.entries.subspan(std::size_t(index) * kEntrySize).first<kEntrySize>();
}

bool SealedTable::couldBeRecord(const QString &idNumber, const QString &ticketNumber)
{
    if (idNumber.size() != 18 || ticketNumber.size() != 10)
        return false;
    // The length test above must come first, as back() needs a non-empty text. Of letters only a
    // capital X passes.
    const QChar check = idNumber.back();
    return allAsciiDigits(QStringView(idNumber).first(17)) && (allAsciiDigits(QStringView(&check, 1)) || check == u'X')
        && allAsciiDigits(ticketNumber);
}

qsizetype SealedTable::lowerBound(const Tag &tag) const
{
    // Searching over index numbers lets the end position be read like the others: it gives
    // entryCount() when every tag is smaller.
    const auto indices = std::views::iota(qsizetype(0), entryCount());
    return *std::ranges::partition_point(
        indices, [&](qsizetype index) { return std::memcmp(entry(index).data(), tag.data(), kTagSize) < 0; });
}

SearchResult SealedTable::search(const QString &idNumber, const QString &ticketNumber) const
{
    if (!isWellFormed() || !couldBeRecord(idNumber, ticketNumber))
        return {};
    const std::optional<EntryKeys> keys = EntryKeys::derive(idNumber, ticketNumber, roster_.salt, roster_.cost);
    if (!keys)
        return {std::nullopt, true};

    const qsizetype index = lowerBound(keys->tag());
    // The bound is only the first tag not below the wanted one, so equality is still to be tested,
    // and the range check must precede it because index may be entryCount().
    const bool found = index < entryCount() && sodium_memcmp(entry(index).data(), keys->tag().data(), kTagSize) == 0;
    // Without a match the first entry is opened instead, and fails to.
    std::optional<OpenedRecord> record = openEntry(*keys, roster_.salt, entry(found ? index : 0));
    return {found ? record : std::nullopt};
}

} // namespace sealed
