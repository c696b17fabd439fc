/*
 * Builds the same 1345-record roster on each call, by arithmetic on the record index with no
 * random source, so a test can pick a record and know its text. validRecords() makes the fields,
 * validLines() puts the header before them and encodes them as UTF-8, and joinLines() turns the
 * lines into file content. csvWithField() and csvWithLine() swap one field or line in that valid
 * roster and join it again.
 */
#include "synthetic_roster.h"

#include "id_check_character.h"

#include <QDate>

namespace synthetic_roster {

namespace {

QString withCheckCharacter(const QString &first17Digits)
{
    // The view's length is fixed at 17 whatever the string holds, so a shorter argument would be
    // read past its end.
    return first17Digits + QLatin1Char(idCheckCharacter(std::u16string_view(QStringView(first17Digits).utf16(), 17)));
}

QString nameFor(int record)
{
    // Record 0 uses both ends of the ideograph range.
    if (record == 0)
        return QStringLiteral("\u4E00\u9FFF");
    QString name;
    const int length = 2 + record % 3;
    // The modulo keeps the sum within U+4E00 to U+9FFF. Record 1 gets three characters, at offsets
    // 7, 138 and 269.
    for (int i = 0; i < length; ++i)
        name += QChar(char16_t(0x4E00 + (record * 7 + i * 131) % 0x5200));
    return name;
}

QString scoreTextFor(int record)
{
    const QString whole = QString::number(4 + record % 79);
    const QString tenths = QString::number(1 + record % 9);
    // Six forms in rotation: record 1 gives "5.2" and two spaces, record 11 gives "1" and two
    // spaces.
    switch (record % 6) {
    case 0:
        return QStringLiteral("缺考  ");
    case 1:
        return whole + u'.' + tenths + QStringLiteral("  ");
    case 2:
        return whole + QStringLiteral("  ");
    case 3:
        return whole + u'.' + tenths + QStringLiteral("  退役士兵加10分");
    case 4:
        return whole + QStringLiteral("  三支一扶加10分");
    default:
        return QString::number(record % 10) + QStringLiteral("  ");
    }
}

} // namespace

QList<QStringList> validRecords()
{
    QList<QStringList> records;
    const QDate firstBirthday(1950, 1, 1);
    for (int record = 0; record < kRecordCount; ++record) {
        const QString birthday = firstBirthday.addDays(record * 17).toString(u"yyyyMMdd");
        const QString sequence = QStringLiteral("%1").arg(record % 1000, 3, 10, QChar(u'0'));
        // The product is reduced before the addition, so the region keeps six digits: record 102
        // gives 807738, then 7738, then 117839. With 8 date and 3 sequence digits that makes the
        // 17 the check character needs.
        const QString region = QString::number(110101 + record * 7919 % 800000);
        records.append({withCheckCharacter(region + birthday + sequence), QString::number(1000000000 + record),
                        nameFor(record), scoreTextFor(record)});
    }
    // Published examples, so the check character is not only judged by the helper above.
    records[1][IdNumber] = QStringLiteral("11010519491231002X");
    records[2][IdNumber] = QStringLiteral("440524188001010014");
    return records;
}

QList<QByteArray> validLines()
{
    QList<QByteArray> lines = {"id_number,ticket_number,name,score_text"};
    for (const QStringList &record : validRecords())
        lines.append(record.join(u',').toUtf8());
    return lines;
}

QByteArray joinLines(const QList<QByteArray> &lines, const QByteArray &lineEnd, bool finalNewline)
{
    QByteArray csv = lines.join(lineEnd);
    if (finalNewline)
        csv += lineEnd;
    return csv;
}

QByteArray validCsv()
{
    return joinLines(validLines());
}

QByteArray csvWithField(int record, Field field, const QString &value)
{
    QStringList fields = validRecords()[record];
    // Nothing is quoted or escaped here, so a value that needs CSV quotes must bring them.
    fields[field] = value;
    return csvWithLine(record, fields.join(u',').toUtf8());
}

QByteArray csvWithLine(int record, const QByteArray &line)
{
    QList<QByteArray> lines = validLines();
    lines[record + 1] = line;
    return joinLines(lines);
}

} // namespace synthetic_roster
