#pragma once

#include "roster_checker.h"
#include "sealed_search/seal_format.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <optional>

namespace rostersealer {

// A sealed table read back from the source roster_sealer wrote, to check it
// the way the program will search it.
class TableCheck
{
public:
    // nullopt when source is not such a source.
    static std::optional<TableCheck> fromSource(const QByteArray &source);

    qsizetype entryCount() const { return entries_.size() / qsizetype(sealed::kEntrySize); }
    // Faults of records[first, first + count): each must open from the table
    // with its own pair to its own name and score text. A fault names the
    // record's line only, never its texts.
    QStringList faultsOf(const QList<rostercheck::RosterRecord> &records, qsizetype first, qsizetype count) const;

private:
    sealed::Salt salt_ {};
    sealed::Cost cost_;
    QByteArray entries_;
};

} // namespace rostersealer
