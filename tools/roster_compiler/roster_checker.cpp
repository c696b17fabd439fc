#include "roster_checker.h"

#include "field_rules.h"
#include "roster/roster_tables.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace rostercheck {

namespace {

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");
const QString kHeader = QStringLiteral("id_number,ticket_number,name,score_text");
constexpr qsizetype kFieldCount = 4;

// Spaces and control characters would be invisible in a message, so such values are quoted.
QString shownValue(const QString &value)
{
    const bool plain = !value.isEmpty()
        && std::none_of(value.begin(), value.end(), [](QChar c) { return c.unicode() <= u' ' || c == u'"'; });
    return plain ? value : u'"' + value + u'"';
}

bool decodeUtf8(const QByteArray &bytes, QString *text)
{
    // Stateless, so a sequence cut off at the end of the line counts as an error too.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    *text = decoder.decode(bytes);
    return !decoder.hasError();
}

// A file in another encoding (GBK, say) fails on nearly every line, and the
// lines that happen to decode are nonsense: one fault for the file says it all.
QList<RosterFault> encodingFaults(const QList<QByteArray> &lines)
{
    int firstLine = 0;
    qsizetype undecodable = 0;
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!decodeUtf8(lines[i], &text) && undecodable++ == 0)
            firstLine = int(i + 1);
    }
    if (undecodable < 2)
        return {};
    return {{firstLine, QStringLiteral("not valid UTF-8")},
            {0,
             QStringLiteral("not valid UTF-8 on %1 lines, only the first listed: save the roster as UTF-8, "
                            "or convert it with tools/roster_from_sheet, which reads GBK")
                 .arg(undecodable)}};
}

class RosterScan
{
public:
    void scanLine(int line, QByteArray bytes);
    void finish();
    RosterCheckResult takeResult() { return std::move(m_result); }

private:
    void checkHeader(const QString &text);
    void checkRecord(int line, const QString &text);
    void checkField(int line, const QString &field, const QString &value, const QStringList &faults);
    void checkUnique(const RosterRecord &record);
    void addFault(int line, const QString &message) { m_result.faults.append({line, message}); }

    RosterCheckResult m_result;
    qsizetype m_recordLines = 0;
    QHash<QString, int> m_lineOfTicket;
    QHash<QString, int> m_lineOfIdAndTicket;
};

void RosterScan::scanLine(int line, QByteArray bytes)
{
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    if (line > 1) {
        if (bytes.isEmpty()) {
            addFault(line, QStringLiteral("blank line"));
            return;
        }
        ++m_recordLines;
    }
    QString text;
    if (!decodeUtf8(bytes, &text)) {
        addFault(line, QStringLiteral("not valid UTF-8"));
        return;
    }
    if (line == 1)
        checkHeader(text);
    else
        checkRecord(line, text);
}

void RosterScan::checkHeader(const QString &text)
{
    if (text != kHeader)
        addFault(1, QStringLiteral("header %1: should be %2").arg(shownValue(text), kHeader));
}

void RosterScan::checkRecord(int line, const QString &text)
{
    const QStringList fields = text.split(u',');
    if (fields.size() != kFieldCount) {
        addFault(line, QStringLiteral("%1 fields: should be %2").arg(fields.size()).arg(kFieldCount));
        return;
    }
    const RosterRecord record {line, fields[0], fields[1], fields[2], fields[3]};
    checkField(line, QStringLiteral("ID number"), record.idNumber, idNumberFaults(record.idNumber));
    checkField(line, QStringLiteral("ticket number"), record.ticketNumber, ticketNumberFaults(record.ticketNumber));
    checkField(line, QStringLiteral("name"), record.name, nameFaults(record.name));
    checkField(line, QStringLiteral("score text"), record.scoreText, scoreTextFaults(record.scoreText));
    checkUnique(record);
    m_result.records.append(record);
}

void RosterScan::checkField(int line, const QString &field, const QString &value, const QStringList &faults)
{
    for (const QString &rule : faults)
        addFault(line, QStringLiteral("%1 %2: %3").arg(field, shownValue(value), rule));
}

void RosterScan::checkUnique(const RosterRecord &record)
{
    const int ticketLine = m_lineOfTicket.value(record.ticketNumber);
    if (ticketLine != 0)
        addFault(record.line,
                 QStringLiteral("ticket number %1: also on line %2")
                     .arg(shownValue(record.ticketNumber), QString::number(ticketLine)));
    else
        m_lineOfTicket.insert(record.ticketNumber, record.line);

    // Fields never hold a comma, so joining on one keeps distinct pairs distinct.
    const QString pair = record.idNumber + u',' + record.ticketNumber;
    const int pairLine = m_lineOfIdAndTicket.value(pair);
    if (pairLine != 0)
        addFault(record.line,
                 QStringLiteral("ID number %1 with ticket number %2: also on line %3")
                     .arg(shownValue(record.idNumber), shownValue(record.ticketNumber), QString::number(pairLine)));
    else
        m_lineOfIdAndTicket.insert(pair, record.line);
}

void RosterScan::finish()
{
    if (m_recordLines != roster::kRecordCount)
        addFault(0, QStringLiteral("%1 records: should be %2").arg(m_recordLines).arg(roster::kRecordCount));
}

} // namespace

RosterCheckResult checkRoster(const QByteArray &csv)
{
    const QByteArray content = csv.startsWith(kUtf8Bom) ? csv.sliced(kUtf8Bom.size()) : csv;
    if (content.isEmpty())
        return {{}, {{0, QStringLiteral("file is empty")}}};

    QList<QByteArray> lines = content.split('\n');
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast(); // the final newline ends the last line rather than starting a blank one

    if (QList<RosterFault> faults = encodingFaults(lines); !faults.isEmpty())
        return {{}, faults};

    RosterScan scan;
    for (qsizetype i = 0; i < lines.size(); ++i)
        scan.scanLine(int(i + 1), lines[i]);
    scan.finish();
    return scan.takeResult();
}

QString describeFault(const QString &fileName, const RosterFault &fault)
{
    if (fault.line == 0)
        return QStringLiteral("%1: %2").arg(fileName, fault.message);
    return QStringLiteral("%1:%2: %3").arg(fileName, QString::number(fault.line), fault.message);
}

QStringList describeFaults(const QString &fileName, const QList<RosterFault> &faults)
{
    QStringList lines;
    for (const RosterFault &fault : faults)
        lines << describeFault(fileName, fault);
    return lines;
}

} // namespace rostercheck
