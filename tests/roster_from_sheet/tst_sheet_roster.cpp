// The roster made by tools/roster_from_sheet from a sheet with a merged
// remarks cell and an unnamed remarks column, built in and searched as the
// program searches: every annotation the sheet shows must be found.
#include "search/find_record.h"

#include <QFile>
#include <QTest>

class SheetRosterTest : public QObject
{
    Q_OBJECT

private slots:
    void annotatedRecordsShowTheirAnnotations_data();
    void annotatedRecordsShowTheirAnnotations();
};

void SheetRosterTest::annotatedRecordsShowTheirAnnotations_data()
{
    QTest::addColumn<QString>("idNumber");
    QTest::addColumn<QString>("ticketNumber");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("scoreText");

    QFile expected(QStringLiteral(EXPECTED_RECORDS_CSV));
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(expected.errorString()));
    expected.readLine(); // the header
    while (!expected.atEnd()) {
        const QStringList fields = QString::fromUtf8(expected.readLine()).chopped(1).split(u',');
        QCOMPARE(fields.size(), 4);
        QTest::newRow(qPrintable(fields[1])) << fields[0] << fields[1] << fields[2] << fields[3];
    }
}

void SheetRosterTest::annotatedRecordsShowTheirAnnotations()
{
    QFETCH(QString, idNumber);
    QFETCH(QString, ticketNumber);
    QFETCH(QString, name);
    QFETCH(QString, scoreText);

    static const roster::Tables tables = [] {
        roster::Tables filled;
        roster::fill(filled);
        return filled;
    }();
    const qint16 slot = search::findRecord(tables, idNumber, ticketNumber);
    QVERIFY(slot != roster::kNotFoundSlot);
    QCOMPARE(tables.names[slot], name);
    QCOMPARE(tables.scoreTexts[slot], scoreText);
}

QTEST_APPLESS_MAIN(SheetRosterTest)
#include "tst_sheet_roster.moc"
