#pragma once

#include "roster_checker.h"
#include "sealed_search/entry_cipher.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace rostersealer {

// Seals records[first, first + count) in this process, handing on each entry
// as soon as it is sealed; false when one cannot be.
bool sealSlice(const QList<rostercheck::RosterRecord> &records, qsizetype first, qsizetype count,
               const sealed::Salt &salt, sealed::Cost cost,
               const std::function<void(const sealed::Entry &)> &sealedOne);

// Seals all records in `jobs` worker processes of this program (libsodium maps
// the memory of every derivation itself, so processes rather than threads),
// each given a slice of the roster; returns the entries in roster order.
// Tells progress about every tenth of the roster sealed.
std::optional<QList<sealed::Entry>> sealInWorkers(const QString &rosterPath, qsizetype recordCount, int jobs,
                                                  const sealed::Salt &salt, const QString &costText,
                                                  const std::function<void(const QString &)> &progress);

// The arguments under which a worker seals a slice and writes its entries to
// stdout, one a line in hex.
QStringList workerArguments(const QString &rosterPath, qsizetype first, qsizetype count, const sealed::Salt &salt,
                            const QString &costText);

} // namespace rostersealer
