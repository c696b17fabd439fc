/*
 * Tests the lookup of a record slot by ID number and ticket number, and the text comparison
 * offered beside it. The lookup tests go through slotFor(), which searches the same filled samples
 * that supply the expected slots. They cover matching pairs, an ID number shared by two records,
 * and mismatched pairs from a shared helper; the comparison has a table of its own.
 */
#include "mismatched_pairs.h"
#include "roster_samples.h"
#include "search/find_record.h"

#include <QTest>

namespace {

qint16 slotFor(const QString &id, const QString &ticket)
{
    return search::findRecord(RosterSamples::filled(), id, ticket);
}

} // namespace

class FindRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void everyRecordFindsItsOwnSlot();
    void repeatedIdFindsEachRecordByItsTicket();
    void mismatchesFindNothing_data();
    void mismatchesFindNothing();
    void exactComparison_data();
    void exactComparison();
};

void FindRecordTest::everyRecordFindsItsOwnSlot()
{
    const RosterSamples &r = RosterSamples::filled();
    for (qint16 slot = roster::kFirstRecordSlot; slot <= roster::kLastRecordSlot; ++slot)
        QCOMPARE(slotFor(r.idNumbers[slot], r.ticketNumbers[slot]), slot);
}

void FindRecordTest::repeatedIdFindsEachRecordByItsTicket()
{
    const RosterSamples &r = RosterSamples::filled();
    const QList<qint16> idSlots = r.slotsOfRepeatedId();
    if (idSlots.isEmpty())
        QSKIP("no ID number of the built-in roster stands in two records");
    // Checked before idSlots[1] is read; the steps below cover exactly two records.
    QCOMPARE(idSlots.size(), 2);
    const QString id = r.idNumbers[idSlots[0]];
    QCOMPARE(slotFor(id, r.ticketNumbers[idSlots[0]]), idSlots[0]);
    QCOMPARE(slotFor(id, r.ticketNumbers[idSlots[1]]), idSlots[1]);
    // The shared ID number must not match on its own: with the ticket of any other slot it finds
    // nothing.
    for (qint16 slot = roster::kFirstRecordSlot; slot <= roster::kLastRecordSlot; ++slot) {
        if (!idSlots.contains(slot))
            QCOMPARE(slotFor(id, r.ticketNumbers[slot]), roster::kNotFoundSlot);
    }
}

void FindRecordTest::mismatchesFindNothing_data()
{
    addMismatchedPairRows();
}

void FindRecordTest::mismatchesFindNothing()
{
    QFETCH(QString, id);
    QFETCH(QString, ticket);
    QCOMPARE(slotFor(id, ticket), roster::kNotFoundSlot);
}

void FindRecordTest::exactComparison_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("identical") << QStringLiteral("12X") << QStringLiteral("12X") << true;
    // A null QString and an empty one count as the same text.
    QTest::newRow("empty and null") << QString() << QStringLiteral("") << true;
    QTest::newRow("case differs") << QStringLiteral("12X") << QStringLiteral("12x") << false;
    QTest::newRow("prefix") << QStringLiteral("12") << QStringLiteral("123") << false;
    // Eighteen characters each, both ending in 1234: comparing just the size and the tail would
    // wrongly accept this pair.
    QTest::newRow("same size and last four, first differs")
        << QStringLiteral("110101199003071234") << QStringLiteral("210101199003071234") << false;
    // Both end in 0001 and differ right before it, 2 against 1, so a comparison that stops one
    // character short of that place is caught.
    QTest::newRow("same size and last four, fifth from last differs")
        << QStringLiteral("1000020001") << QStringLiteral("1000010001") << false;
    QTest::newRow("identical, longer than four")
        << QStringLiteral("11010119900307123X") << QStringLiteral("11010119900307123X") << true;
    QTest::newRow("full-width digit") << QStringLiteral("1") << QStringLiteral("１") << false;
    QTest::newRow("trailing space") << QStringLiteral("缺考  ") << QStringLiteral("缺考") << false;
    // The explicit length 3 keeps the NUL and the 2 after it. The literal is split because \0
    // followed directly by 2 would be read as the single octal escape \02. A comparison that stops
    // at the NUL would see 1 on both sides.
    QTest::newRow("embedded NUL") << QStringView(u"1\0"
                                                 "2",
                                                 3)
                                         .toString()
                                  << QStringLiteral("1") << false;
}

void FindRecordTest::exactComparison()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(search::sameText(a, b), same);
    // Swapped, so the prefix row also tries the longer text first.
    QCOMPARE(search::sameText(b, a), same);
}

QTEST_GUILESS_MAIN(FindRecordTest)
#include "tst_find_record.moc"
