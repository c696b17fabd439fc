#pragma once

#include "entry_cipher.h"
#include "sealed_roster.h"

#include <QString>

#include <optional>

namespace sealed {

// What a search gives: the record, or none; with none, whether that is an
// answer at all, or the derivation could not have its memory.
struct SearchResult {
    std::optional<OpenedRecord> record;
    bool outOfMemory = false;
};

// The search over a sealed roster: the typed pair is the only key to its record.
class SealedTable
{
public:
    explicit SealedTable(const SealedRoster &roster);

    // Entries that are a whole, non-zero number of kEntrySize.
    bool isWellFormed() const;
    qsizetype entryCount() const { return qsizetype(roster_.entries.size() / kEntrySize); }
    std::span<const uchar, kEntrySize> entry(qsizetype index) const;

    // The record of exactly this pair. A miss does the work of a hit: one
    // derivation, one lookup, one decryption. Only a pair that no record can
    // have by its format alone is answered at once.
    SearchResult search(const QString &idNumber, const QString &ticketNumber) const;
    std::optional<OpenedRecord> find(const QString &idNumber, const QString &ticketNumber) const
    {
        return search(idNumber, ticketNumber).record;
    }

    // 18 characters, 17 ASCII digits then a digit or X; 10 ASCII digits.
    static bool couldBeRecord(const QString &idNumber, const QString &ticketNumber);

private:
    qsizetype lowerBound(const Tag &tag) const;

    SealedRoster roster_;
};

} // namespace sealed
