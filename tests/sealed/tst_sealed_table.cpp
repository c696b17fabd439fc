/*
 * Tests the built-in sealed roster as raw entries and through lookups. The first test checks the
 * order of the stored tags, the second opens the entry of each clear row, and the data-driven one
 * flips a single bit in a private copy and expects the lookup to fail. That last test derives the
 * row's keys itself, because it must know which entry to damage.
 */
#include "roster/roster_rows.h"
#include "sealed_search/sealed_table.h"

#include <QByteArray>
#include <QTest>

#include <algorithm>
#include <cstring>

// The sealed roster built into the program, against the CSV it was sealed from
// (the clear rows of the same build).
class SealedTableTest : public QObject
{
    Q_OBJECT

private slots:
    void entriesAreSortedByTagAndAllOneSize();
    void everyRecordOpensToItsNameAndScore();
    void changedByteMakesTheRecordAMiss_data();
    void changedByteMakesTheRecordAMiss();
};

namespace {

QString text(std::u16string_view view)
{
    return QString::fromUtf16(view.data(), qsizetype(view.size()));
}

// The index of the entry filed under tag, or -1.
qsizetype indexOfTag(const sealed::SealedTable &table, const sealed::Tag &tag)
{
    for (qsizetype index = 0; index < table.entryCount(); ++index) {
        // The tag stands at the front of an entry, so just the first tag.size() bytes are
        // compared.
        if (std::equal(tag.begin(), tag.end(), table.entry(index).begin()))
            return index;
    }
    return -1;
}

} // namespace

void SealedTableTest::entriesAreSortedByTagAndAllOneSize()
{
    const sealed::SealedTable table(sealed::kBuiltInRoster);
    QVERIFY(table.isWellFormed());
    QCOMPARE(sealed::kBuiltInRoster.entries.size(), std::size_t(roster::kRecordCount) * sealed::kEntrySize);
    for (qsizetype index = 1; index < table.entryCount(); ++index) {
        // Strictly less, so two entries with equal tags fail as well; memcmp compares unsigned
        // bytes, which puts 0x7f before 0x80.
        QVERIFY2(std::memcmp(table.entry(index - 1).data(), table.entry(index).data(), sealed::kTagSize) < 0,
                 qPrintable(QStringLiteral("entries %1 and %2 are out of tag order").arg(index - 1).arg(index)));
    }
}

void SealedTableTest::everyRecordOpensToItsNameAndScore()
{
    const sealed::SealedTable table(sealed::kBuiltInRoster);
    for (const roster::Row &row : roster::kRows) {
        const auto record = table.find(text(row.idNumber()), text(row.ticketNumber()));
        QVERIFY2(record, qPrintable(text(row.ticketNumber())));
        QCOMPARE(record->name, text(row.name()));
        QCOMPARE(record->scoreText, text(row.scoreText()));
    }
}

void SealedTableTest::changedByteMakesTheRecordAMiss_data()
{
    QTest::addColumn<std::size_t>("offset");
    QTest::newRow("tag, first byte") << std::size_t(0);
    QTest::newRow("tag, last byte") << sealed::kTagSize - 1;
    QTest::newRow("ciphertext, first byte") << sealed::kTagSize;
    QTest::newRow("ciphertext, padding") << sealed::kTagSize + sealed::kPaddedRecordSize - 1;
    QTest::newRow("authentication code, last byte") << sealed::kEntrySize - 1;
}

void SealedTableTest::changedByteMakesTheRecordAMiss()
{
    QFETCH(std::size_t, offset);
    const roster::Row &row = roster::kRows.front();
    const QString id = text(row.idNumber());
    const QString ticket = text(row.ticketNumber());
    const sealed::SealedRoster &original = sealed::kBuiltInRoster;
    const auto keys = sealed::EntryKeys::derive(id, ticket, original.salt, original.cost);
    QVERIFY(keys);
    const qsizetype index = indexOfTag(sealed::SealedTable(original), keys->tag());
    QVERIFY(index >= 0);

    // A deep copy, so the built-in bytes stay intact. tampered.entries is a view into it, so
    // changed has to outlive the lookups.
    QByteArray changed(reinterpret_cast<const char *>(original.entries.data()), qsizetype(original.entries.size()));
    sealed::SealedRoster tampered = original;
    tampered.entries = {reinterpret_cast<const uchar *>(changed.constData()), original.entries.size()};
    // The unchanged copy must open first; otherwise the miss below could come from the copying and
    // not from the flipped bit.
    QVERIFY(sealed::SealedTable(tampered).find(id, ticket));

    // changed is the sole owner of its buffer, so this writes in place and the view in tampered
    // sees it. A second QByteArray sharing the buffer would make operator[] detach and leave the
    // view on the old bytes. With index 2 and offset 0 this is the first byte of the third entry.
    changed[qsizetype(std::size_t(index) * sealed::kEntrySize + offset)] ^= 0x01;
    QVERIFY(!sealed::SealedTable(tampered).find(id, ticket));
}

QTEST_GUILESS_MAIN(SealedTableTest)
#include "tst_sealed_table.moc"
