#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A valid roster made up for the tests, in which single faults are planted.
namespace synthetic_roster {

inline constexpr int kRecordCount = 1345;
enum Field { IdNumber, TicketNumber, Name, ScoreText };

QList<QStringList> validRecords();
QList<QByteArray> validLines(); // the header, then one line per record, UTF-8
QByteArray joinLines(const QList<QByteArray> &lines, const QByteArray &lineEnd = "\n", bool finalNewline = true);
QByteArray validCsv();
QByteArray csvWithField(int record, Field field, const QString &value);
QByteArray csvWithLine(int record, const QByteArray &line);

inline int lineOf(int record)
{
    return record + 2;
}

} // namespace synthetic_roster
