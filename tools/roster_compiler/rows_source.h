#pragma once

#include "roster_checker.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace rostercheck {

// C++ source defining roster::kRows (see src/roster/roster_rows.h), pure ASCII.
QByteArray rowsSource(const QList<RosterRecord> &records);

// Leaves an identical file untouched so that nothing downstream rebuilds;
// otherwise replaces it atomically. On failure returns false and sets errorText.
bool writeIfChanged(const QString &path, const QByteArray &content, QString *errorText);

} // namespace rostercheck
