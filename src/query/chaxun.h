#pragma once

#include "roster_tables.h"

#include <QString>

namespace query {

// Exact equality: the same UTF-16 code units in the same order, nothing folded or trimmed.
bool sameText(const QString &a, const QString &b);

// Scans slots 1 to 1345 in order, counting in the caller's index i, and leaves in i
// the first slot holding both texts, or roster::kNotFoundSlot.
qint16 chaxun(const QString &idText, const QString &ticketText, qint16 &i,
              const roster::Table &shenfenzheng, const roster::Table &zhunkaozheng);

} // namespace query
