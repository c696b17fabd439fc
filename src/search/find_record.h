#pragma once

#include "roster/roster_tables.h"

#include <QString>

namespace search {

// Exact equality: the same UTF-16 code units in the same order, nothing folded or trimmed.
bool sameText(const QString &a, const QString &b);

// The first slot, from 1 up, whose ID number and ticket number are both the
// texts given, or roster::kNotFoundSlot. Both texts are compared at every slot.
qint16 findRecord(const roster::Tables &roster, const QString &idText, const QString &ticketText);

} // namespace search
