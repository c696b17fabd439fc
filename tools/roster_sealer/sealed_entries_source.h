#pragma once

#include "sealed_search/entry_cipher.h"

#include <QByteArray>
#include <QList>

namespace rostersealer {

// C++ source defining sealed::kBuiltInRoster (see src/sealed_search/sealed_roster.h):
// the salt, the cost and the entries, which must already be sorted by tag.
QByteArray sealedEntriesSource(const sealed::Salt &salt, sealed::Cost cost, const QList<sealed::Entry> &entries);

} // namespace rostersealer
