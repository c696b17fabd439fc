/*
 * Reads a generated table source back as text and tries to open roster records from it.
 * fromSource() recovers the salt, the cost and the entry bytes, and faultsOf() then searches them
 * with each record's own pair.
 */
#include "table_check.h"

#include "sealed_search/sealed_table.h"

#include <QRegularExpression>

#include <algorithm>

namespace rostersealer {

namespace {

// Takes only two lower-case hex digits followed by a comma: "0x0a,0xff," gives the bytes 10 and
// 255, while a last byte without its comma is left out.
QByteArray bytesOfList(const QString &list)
{
    QByteArray bytes;
    static const QRegularExpression byte(QStringLiteral("0x([0-9a-f]{2}),"));
    for (auto match = byte.globalMatch(list); match.hasNext();)
        bytes += char(match.next().captured(1).toUInt(nullptr, 16));
    return bytes;
}

} // namespace

std::optional<TableCheck> TableCheck::fromSource(const QByteArray &source)
{
    // Tied to the exact line breaks and indentation of the generated source, so the two must
    // change together. The captures are the entries, the salt and the two cost numbers.
    static const QRegularExpression layout(
        QStringLiteral("kEntries\\[\\] = \\{\\n(.*)\\n\\};.*kBuiltInRoster = \\{\\n    \\{(.*?)\\},\\n"
                       "    \\{([0-9]+), ([0-9]+)\\},\\n"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = layout.match(QString::fromLatin1(source));
    if (!match.hasMatch())
        return std::nullopt;
    TableCheck table;
    table.entries_ = bytesOfList(match.captured(1));
    const QByteArray salt = bytesOfList(match.captured(2));
    table.cost_ = {match.captured(3).toUInt(), match.captured(4).toUInt()};
    // bytesOfList() skips what it cannot read, so lost bytes show up here as a wrong size. Whole
    // entries also keep the division in entryCount() exact.
    if (salt.size() != qsizetype(sealed::kSaltSize) || table.entries_.isEmpty()
        || table.entries_.size() % qsizetype(sealed::kEntrySize) != 0)
        return std::nullopt;
    std::copy(salt.begin(), salt.end(), table.salt_.begin());
    return table;
}

QStringList TableCheck::faultsOf(const QList<rostercheck::RosterRecord> &records, qsizetype first,
                                 qsizetype count) const
{
    // The table is given a pointer into entries_, which stays unchanged during this const method.
    const sealed::SealedTable table(
        {salt_, cost_, {reinterpret_cast<const uchar *>(entries_.constData()), std::size_t(entries_.size())}});
    QStringList faults;
    for (const rostercheck::RosterRecord &record : records.mid(first, count)) {
        const sealed::SearchResult found = table.search(record.idNumber, record.ticketNumber);
        // Asked first, because without a key a missing record says nothing about the table.
        if (found.outOfMemory)
            faults << QStringLiteral("%1: no memory to derive its key").arg(record.line);
        else if (!found.record)
            faults << QStringLiteral("%1: the record does not open from the table").arg(record.line);
        else if (found.record->name != record.name || found.record->scoreText != record.scoreText)
            faults << QStringLiteral("%1: the record opens to another name or score text").arg(record.line);
    }
    return faults;
}

} // namespace rostersealer
