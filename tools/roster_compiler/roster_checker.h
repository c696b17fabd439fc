#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace rostercheck {

struct RosterRecord {
    int line = 0;
    QString idNumber;
    QString ticketNumber;
    QString name;
    QString scoreText;
};

struct RosterFault {
    int line = 0; // 0 when the fault belongs to the file as a whole
    QString message;
};

struct RosterCheckResult {
    QList<RosterRecord> records;
    QList<RosterFault> faults;
};

// Checks the whole roster CSV and reports every fault found, in line order.
RosterCheckResult checkRoster(const QByteArray &csv);

// "file:line: message", or "file: message" for faults of the whole file.
QString describeFault(const QString &fileName, const RosterFault &fault);
QStringList describeFaults(const QString &fileName, const QList<RosterFault> &faults);

} // namespace rostercheck
