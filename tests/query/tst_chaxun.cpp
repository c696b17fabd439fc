/*
 * Checks the record search and its text comparison directly on the built-in roster, without a
 * window. The roster is filled once and shared read-only by the helpers and tests. Records stand
 * in slots 1 to 1345, and a search that finds nothing returns 1346, one past the last. The tests
 * cover matches for every record, an ID number held by two records, near misses that must fail,
 * and the comparison by itself.
 */
#include "find_record.h"

#include <QHash>
#include <QTest>

namespace {

const roster::Tables &filledRoster()
{
    // A function-local static is filled on first use and kept until the program ends, so the
    // references handed out stay valid and the tables are built only once.
    static const roster::Tables filled = [] {
        roster::Tables tables;
        roster::fill(tables);
        return tables;
    }();
    return filled;
}

qint16 slotFor(const QString &id, const QString &ticket)
{
    return search::findRecord(filledRoster(), id, ticket);
}

// The slots of the first ID number found in two records, or none.
QList<qint16> slotsOfRepeatedId()
{
    // Slots are appended in rising order, so each list is sorted. QHash iterates in no fixed
    // order, so with several repeated ID numbers the one returned can differ between runs; callers
    // may rely only on its slots belonging together.
    const roster::Tables &r = filledRoster();
    QHash<QString, QList<qint16>> slotsById;
    for (qint16 slot = 1; slot <= 1345; ++slot)
        slotsById[r.idNumbers[slot]] << slot;
    for (const QList<qint16> &idSlots : std::as_const(slotsById)) {
        if (idSlots.size() > 1)
            return idSlots;
    }
    return {};
}

// The text with its first character replaced, so that only a comparison of
// more than the size and the last four characters tells it apart.
QString changedAtStart(const QString &text)
{
    // The text must not be empty, since its first character is read and written. A leading 1
    // becomes 2 and anything else becomes 1, so the result always differs while the size stays the
    // same.
    QString changed = text;
    changed[0] = changed[0] == u'1' ? u'2' : u'1';
    return changed;
}

QString fullWidth(const QString &text)
{
    QString wide;
    // Moves ASCII digits to the full-width block, which begins at U+FF10: 7 is U+0037, so it
    // becomes U+FF17. Other characters, such as a final X, are kept.
    for (const QChar c : text)
        wide += c.isDigit() ? QChar(c.unicode() - u'0' + 0xFF10) : c;
    return wide;
}

// Returns 0 when no ID number ends in a capital X; 0 cannot be mistaken for a record, as slots
// start at 1.
int firstSlotEndingInX()
{
    const roster::Tables &r = filledRoster();
    for (qint16 slot = 1; slot <= 1345; ++slot) {
        if (r.idNumbers[slot].endsWith(QLatin1Char('X')))
            return slot;
    }
    return 0;
}

} // namespace

class TestChaxun : public QObject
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

void TestChaxun::everyRecordFindsItsOwnSlot()
{
    const roster::Tables &r = filledRoster();
    // This also proves that no two records share both numbers: the same search can give only one
    // slot, so one of the two would fail here.
    for (qint16 slot = 1; slot <= 1345; ++slot)
        QCOMPARE(slotFor(r.idNumbers[slot], r.ticketNumbers[slot]), slot);
}

void TestChaxun::repeatedIdFindsEachRecordByItsTicket()
{
    const roster::Tables &r = filledRoster();
    const QList<qint16> idSlots = slotsOfRepeatedId();
    if (idSlots.isEmpty())
        QSKIP("no ID number of the built-in roster stands in two records");
    // The checks below cover exactly two slots, so a third record with the same ID number has to
    // fail here instead of going unchecked.
    QCOMPARE(idSlots.size(), 2);
    const QString id = r.idNumbers[idSlots[0]];
    QCOMPARE(slotFor(id, r.ticketNumbers[idSlots[0]]), idSlots[0]);
    QCOMPARE(slotFor(id, r.ticketNumbers[idSlots[1]]), idSlots[1]);
    // With the repeated ID number, the ticket of any other record must find nothing; otherwise the
    // ID alone would be deciding.
    for (qint16 slot = 1; slot <= 1345; ++slot) {
        if (!idSlots.contains(slot))
            QCOMPARE(slotFor(id, r.ticketNumbers[slot]), qint16(1346));
    }
}

void TestChaxun::mismatchesFindNothing_data()
{
    const roster::Tables &r = filledRoster();
    const QString id = r.idNumbers[17];
    const QString ticket = r.ticketNumbers[17];
    const int x = firstSlotEndingInX();
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("ticket");
    QTest::newRow("both empty") << QString() << QString();
    QTest::newRow("ID empty") << QString() << ticket;
    QTest::newRow("ticket empty") << id << QString();
    QTest::newRow("swapped boxes") << ticket << id;
    // The row is added only if such an ID number exists, because slot 0 holds no record to test
    // with.
    if (x != 0)
        QTest::newRow("lowercase x") << r.idNumbers[x].toLower() << r.ticketNumbers[x];
    QTest::newRow("leading space in ID") << QLatin1Char(' ') + id << ticket;
    QTest::newRow("trailing space in ticket") << id << ticket + QLatin1Char(' ');
    QTest::newRow("full-width digits") << fullWidth(id) << fullWidth(ticket);
    QTest::newRow("ID changed before its last four") << changedAtStart(id) << ticket;
    QTest::newRow("ticket changed before its last four") << id << changedAtStart(ticket);
    // Both numbers are in the roster but in different records. A search that looked up each number
    // by itself would wrongly succeed here and in the next row.
    QTest::newRow("ID and ticket of two records") << id << r.ticketNumbers[18];
    QTest::newRow("last ID, first ticket") << r.idNumbers[1345] << r.ticketNumbers[1];
}

void TestChaxun::mismatchesFindNothing()
{
    QFETCH(QString, id);
    QFETCH(QString, ticket);
    QCOMPARE(slotFor(id, ticket), qint16(1346));
}

void TestChaxun::exactComparison_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("identical") << QStringLiteral("12X") << QStringLiteral("12X") << true;
    QTest::newRow("empty and null") << QString() << QStringLiteral("") << true;
    QTest::newRow("case differs") << QStringLiteral("12X") << QStringLiteral("12x") << false;
    QTest::newRow("prefix") << QStringLiteral("12") << QStringLiteral("123") << false;
    QTest::newRow("same size and last four, first differs")
        << QStringLiteral("110101199003071234") << QStringLiteral("210101199003071234") << false;
    // The texts agree in their last four characters, 0001, and differ just before them, 2 against
    // 1, so a comparison that stops after the tail would call them equal.
    QTest::newRow("same size and last four, fifth from last differs")
        << QStringLiteral("1000020001") << QStringLiteral("1000010001") << false;
    QTest::newRow("identical, longer than four") << QStringLiteral("11010119900307123X")
                                                 << QStringLiteral("11010119900307123X") << true;
    QTest::newRow("full-width digit") << QStringLiteral("1") << QStringLiteral("１") << false;
    QTest::newRow("trailing space") << QStringLiteral("缺考  ") << QStringLiteral("缺考") << false;
    // The literal is split so that the digit after \0 is not read as part of the octal escape, and
    // the length 3 is given because the text would otherwise end at the NUL.
    QTest::newRow("embedded NUL") << QStringView(u"1\0" "2", 3).toString() << QStringLiteral("1") << false;
}

void TestChaxun::exactComparison()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(search::sameText(a, b), same);
    // The swapped call checks symmetry, and makes the prefix row cover both a shorter and a longer
    // first text.
    QCOMPARE(search::sameText(b, a), same);
}

// Runs with a QCoreApplication only, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestChaxun)
#include "tst_chaxun.moc"
