/*
 * Feeds whole CSV files to checkRoster() and compares the described faults, as complete ordered
 * lists, with the exact messages expected. The accepting tests vary line ends, byte order mark and
 * name characters, and also look at the parsed records. The rejecting test runs one row per
 * malformed file, in most rows made by planting a fault in the synthetic roster, so an extra,
 * absent or reordered message fails the row. The last test runs the roster generator as a process
 * and checks the files it writes.
 */
#include "roster_checker.h"
#include "synthetic_roster.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace synthetic_roster;
using namespace Qt::StringLiterals;

namespace {

const QString kFileName = QStringLiteral("roster.csv");
const QString kHeadRule = QStringLiteral("score head should be 缺考 or a number of one or two digits, without "
                                         "leading zero, optionally with . and one digit 1 to 9");
const QString kSeparatorRule = QStringLiteral("should be a score head, exactly two spaces, then the annotation");
const QString kIdeographRule = QStringLiteral("should hold only CJK unified ideographs");
const QString kTicketRule = QStringLiteral("should be exactly 10 ASCII digits");
const QString kDateRule = QStringLiteral("characters 7 to 14 should be a valid date YYYYMMDD");

// Faults are planted in this record unless a case says otherwise.
constexpr int kRecord = 9;

QString faultAt(int record, const QString &message)
{
    return QStringLiteral("%1:%2: %3").arg(kFileName, QString::number(lineOf(record)), message);
}

QString fileFault(const QString &message)
{
    return kFileName + QStringLiteral(": ") + message;
}

// The list is taken by value, so the caller's lines stay valid and calls can be nested to plant
// several faults.
QList<QByteArray> replaced(QList<QByteArray> lines, qsizetype index, const QByteArray &line)
{
    lines[index] = line;
    return lines;
}

// An index equal to the list's size is allowed and appends the line.
QList<QByteArray> inserted(QList<QByteArray> lines, qsizetype index, const QByteArray &line)
{
    lines.insert(index, line);
    return lines;
}

// Puts bytes straight into the line, because a field passed as a QString would be encoded into
// well-formed UTF-8 on the way. Splitting at commas is enough here: the generated fields hold no
// commas or quotes.
QByteArray validLineWithRawField(int record, Field field, const QByteArray &bytes)
{
    QList<QByteArray> fields = validLines()[record + 1].split(',');
    fields[field] = bytes;
    return fields.join(',');
}

} // namespace

class TestRosterCheck : public QObject
{
    Q_OBJECT

private slots:
    void acceptsValidRoster_data();
    void acceptsValidRoster();
    void acceptsNamesFromEveryIdeographBlock_data();
    void acceptsNamesFromEveryIdeographBlock();
    void rejectsMalformedRoster_data();
    void rejectsMalformedRoster();
    void acceptsEveryGeneratedRoster_data();
    void acceptsEveryGeneratedRoster();
};

void TestRosterCheck::acceptsValidRoster_data()
{
    QTest::addColumn<QByteArray>("csv");
    const QList<QByteArray> lines = validLines();
    const QByteArray bom = "\xEF\xBB\xBF";
    QTest::newRow("LF, final newline") << joinLines(lines);
    QTest::newRow("LF, no final newline") << joinLines(lines, "\n", false);
    QTest::newRow("CRLF") << joinLines(lines, "\r\n");
    QTest::newRow("BOM, CRLF") << bom + joinLines(lines, "\r\n");
    QTest::newRow("BOM, CRLF, no final newline") << bom + joinLines(lines, "\r\n", false);
}

void TestRosterCheck::acceptsValidRoster()
{
    QFETCH(QByteArray, csv);
    const rostercheck::RosterCheckResult result = rostercheck::checkRoster(csv);
    // Comparing the described faults with an empty list, instead of testing a flag, makes a
    // failure print the messages.
    QCOMPARE(rostercheck::describeFaults(kFileName, result.faults), QStringList());

    const QList<QStringList> expected = validRecords();
    QCOMPARE(result.records.size(), expected.size());
    for (const qsizetype index : {qsizetype(0), expected.size() - 1}) {
        const rostercheck::RosterRecord &record = result.records[index];
        QCOMPARE(record.line, lineOf(int(index)));
        QCOMPARE((QStringList {record.idNumber, record.ticketNumber, record.name, record.scoreText}), expected[index]);
    }
}

void TestRosterCheck::acceptsNamesFromEveryIdeographBlock_data()
{
    QTest::addColumn<QString>("name");
    // The names sit largely at the edges of the accepted ranges, so a range that is off by one in
    // the checker shows up here or in the matching rejected names below.
    QTest::newRow("basic block") << u"\u4E00\u9FFF"_s;
    QTest::newRow("Extension A, 䶮") << u"刘\u4DAE"_s;
    QTest::newRow("Extension A, first") << u"张\u3400"_s;
    QTest::newRow("Extension B, 𠮷") << u"\U00020BB7野"_s;
    QTest::newRow("Extension B, last") << u"张\U0002A6DF"_s;
    QTest::newRow("Extension C to I") << u"\U0002A700\U0002B740\U0002B820\U0002EBF0"_s;
    QTest::newRow("Extension F") << u"张\U0002CEB0"_s;
    QTest::newRow("Extensions G, H, J") << u"\U00030000\U00031350\U000323B0"_s;
    // U+FA11 lies in the compatibility block but is a unified ideograph, so the checker can't
    // refuse that block as a whole. U+F900, from the same block, is among the rejected names.
    QTest::newRow("unified among compatibility ideographs") << u"张\uFA11"_s;
    // Each of these characters takes two UTF-16 units, so the name is 8 units long yet has 4
    // characters, the most allowed.
    QTest::newRow("four characters beyond the plane") << u"\U00020BB7\U00020BB7\U00020BB7\U00020BB7"_s;
}

void TestRosterCheck::acceptsNamesFromEveryIdeographBlock()
{
    QFETCH(QString, name);
    const rostercheck::RosterCheckResult result = rostercheck::checkRoster(csvWithField(kRecord, Name, name));
    QCOMPARE(rostercheck::describeFaults(kFileName, result.faults), QStringList());
    // Safe to index only after the fault comparison above, which ends the test when the roster was
    // refused. The name must come back unchanged from its trip through UTF-8.
    QCOMPARE(result.records[kRecord].name, name);
}

void TestRosterCheck::rejectsMalformedRoster_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("faults");

    // Expects exactly one fault, so each ID given to it must break one rule and satisfy the others
    // that are checked.
    const auto idCase = [](const char *tag, const QString &id, const QString &rule) {
        QTest::newRow(tag) << csvWithField(kRecord, IdNumber, id)
                           << QStringList {faultAt(kRecord, QStringLiteral("ID number %1: %2").arg(id, rule))};
    };
    idCase("wrong check digit", u"110101199003071235"_s, u"check character should be 3"_s);
    idCase("digit where X is due", u"110105194912310021"_s, u"check character should be X"_s);
    idCase("lowercase x", u"11010519491231002x"_s, u"check character should be an ASCII digit or uppercase X"_s);
    idCase("17 characters", u"11010519491231002"_s, u"should be 18 characters, not 17"_s);
    idCase("19 characters", u"11010519491231002X0"_s, u"should be 18 characters, not 19"_s);
    idCase("letter among digits", u"11010519491231A02X"_s, u"characters 1 to 17 should be ASCII digits"_s);
    // The check characters of this ID and the next are right, which leaves the date as their only
    // fault. Here the weighted sum of the first 17 digits is 160, the remainder by 11 is 6, and
    // that calls for the character 6.
    idCase("30 February", u"110101199002301236"_s, kDateRule);
    idCase("month 13", u"110101199013011234"_s, kDateRule);

    // Takes the field twice: value is what goes into the CSV, with any quotes, and shown is what
    // the message repeats after parsing, without them.
    const auto fieldCase = [](const char *tag, Field field, const QString &shown, const QString &value,
                              const QString &rule) {
        // The labels are indexed by Field, so their order must follow the enum.
        const QString label = QStringList {u"ID number"_s, u"ticket number"_s, u"name"_s, u"score text"_s}[field];
        QTest::newRow(tag) << csvWithField(kRecord, field, value)
                           << QStringList {faultAt(kRecord, QStringLiteral("%1 %2: %3").arg(label, shown, rule))};
    };
    fieldCase("ticket of 9 digits", TicketNumber, u"100000009"_s, u"100000009"_s, kTicketRule);
    fieldCase("ticket with full-width digit", TicketNumber, u"100000000９"_s, u"100000000９"_s, kTicketRule);
    fieldCase("name with Latin letter", Name, u"张A"_s, u"张A"_s, kIdeographRule);
    // U+4DFF is the code point just before the basic block, which starts at U+4E00.
    fieldCase("name below ideograph range", Name, u"张\u4DFF"_s, u"张\u4DFF"_s, kIdeographRule);
    fieldCase("name with a Yijing hexagram after Extension A", Name, u"张\u4DC0"_s, u"张\u4DC0"_s, kIdeographRule);
    fieldCase("name with a compatibility ideograph", Name, u"张\uF900"_s, u"张\uF900"_s, kIdeographRule);
    fieldCase("name with a radical", Name, u"张\u2F08"_s, u"张\u2F08"_s, kIdeographRule);
    // U+2A6E0 directly follows U+2A6DF, the last character accepted from Extension B, and lies
    // before Extension C starts at U+2A700.
    fieldCase("name between Extensions B and C", Name, u"张\U0002A6E0"_s, u"张\U0002A6E0"_s, kIdeographRule);
    fieldCase("name with a compatibility supplement ideograph", Name, u"张\U0002F800"_s, u"张\U0002F800"_s,
              kIdeographRule);
    // One character stored as two UTF-16 units. A checker that counted units would see a length of
    // 2 and accept it.
    fieldCase("Extension B counted as one character", Name, u"\U00020BB7"_s, u"\U00020BB7"_s,
              u"should be 2 to 4 characters, not 1"_s);
    fieldCase("name of 1 character", Name, u"张"_s, u"张"_s, u"should be 2 to 4 characters, not 1"_s);
    fieldCase("name of 5 characters", Name, u"欧阳明月华"_s, u"欧阳明月华"_s, u"should be 2 to 4 characters, not 5"_s);
    // A tenths digit of 0 breaks the head rule, so a whole score has to be written without a
    // point.
    fieldCase("score 60.0", ScoreText, u"\"60.0  \""_s, u"60.0  "_s, kHeadRule);
    fieldCase("score 08", ScoreText, u"\"08  \""_s, u"08  "_s, kHeadRule);
    fieldCase("score 100", ScoreText, u"\"100  \""_s, u"100  "_s, kHeadRule);
    fieldCase("absent without spaces", ScoreText, u"缺考"_s, u"缺考"_s, kSeparatorRule);
    fieldCase("one space", ScoreText, u"\"60.5 \""_s, u"60.5 "_s, kSeparatorRule);
    fieldCase("three spaces", ScoreText, u"\"60.5   \""_s, u"60.5   "_s, kSeparatorRule);
    fieldCase("space after annotation", ScoreText, u"\"60  退役士兵加10分 \""_s, u"60  退役士兵加10分 "_s,
              kSeparatorRule);
    fieldCase("unknown annotation", ScoreText, u"\"60  其他\""_s, u"60  其他"_s,
              u"annotation should be empty, 退役士兵加10分 or 三支一扶加10分"_s);
    fieldCase("annotated absentee", ScoreText, u"\"缺考  退役士兵加10分\""_s, u"缺考  退役士兵加10分"_s,
              u"an absentee's score text should have no annotation"_s);

    const QList<QStringList> records = validRecords();
    const QList<QByteArray> lines = validLines();
    QTest::newRow("duplicate ticket") << csvWithField(kRecord, TicketNumber, records[2][TicketNumber])
                                      << QStringList {faultAt(kRecord, u"ticket number 1000000002: also on line 4"_s)};
    // Copying record 2's whole line repeats the ticket and also the pair of ID and ticket, and
    // each is reported on its own.
    QTest::newRow("duplicate ID and ticket")
        << csvWithLine(kRecord, lines[3])
        << QStringList {faultAt(kRecord, u"ticket number 1000000002: also on line 4"_s),
                        faultAt(kRecord,
                                QStringLiteral("ID number %1 with ticket number 1000000002: also on line 4")
                                    .arg(records[2][IdNumber]))};
    QTest::newRow("faults on several lines")
        << joinLines(replaced(replaced(lines, 4, "1,2,3,4"), 800, lines[5]))
        << QStringList {faultAt(3, u"ID number 1: should be 18 characters, not 1"_s),
                        faultAt(3, u"ticket number 2: "_s + kTicketRule),
                        faultAt(3, u"name 3: should be 2 to 4 characters, not 1"_s),
                        faultAt(3, u"name 3: "_s + kIdeographRule),
                        faultAt(3, u"score text 4: "_s + kSeparatorRule),
                        faultAt(799, u"ticket number 1000000004: also on line 6"_s),
                        faultAt(799,
                                QStringLiteral("ID number %1 with ticket number 1000000004: also on line 6")
                                    .arg(records[4][IdNumber]))};

    QTest::newRow("1344 records") << joinLines(lines.first(lines.size() - 1))
                                  << QStringList {fileFault(u"1344 records: should be 1345"_s)};
    // The added line repeats the ID of record 1 under a new ticket, and only the count is
    // reported. An ID on its own may therefore occur twice; the pair with the ticket may not.
    QTest::newRow("1346 records") << joinLines(inserted(lines, lines.size(), "11010519491231002X,2000000000,张三,60  "))
                                  << QStringList {fileFault(u"1346 records: should be 1345"_s)};
    // No other fault is expected for this line, neither about the name nor about the record count.
    QTest::newRow("stray byte") << csvWithLine(kRecord, validLineWithRawField(kRecord, Name, "\xFF\xFE"))
                                << QStringList {faultAt(kRecord, u"not valid UTF-8"_s)};
    // Indexes 10 and 20 are records 9 and 19. Only the first bad line gets its own message; the
    // second adds a summary for the whole file, which a single bad line does not cause.
    QTest::newRow("stray bytes on two lines, as in a file of another encoding")
        << joinLines(replaced(replaced(lines, kRecord + 1, validLineWithRawField(kRecord, Name, "\xFF\xFE")), 20,
                              validLineWithRawField(19, Name, "\xC0\xEE")))
        << QStringList {faultAt(kRecord, u"not valid UTF-8"_s),
                        fileFault(u"not valid UTF-8 on 2 lines, only the first listed: save the roster as UTF-8, "
                                  "or convert it with tools/roster_from_sheet, which reads GBK"_s)};
    // The two bytes begin a three-byte sequence that the line end cuts off. The fault must stay on
    // this line, and the newline must not be taken as the missing byte.
    QTest::newRow("sequence cut at line end")
        << csvWithLine(kRecord, validLineWithRawField(kRecord, ScoreText, "\xE7\xBC"))
        << QStringList {faultAt(kRecord, u"not valid UTF-8"_s)};
    // Cutting at the last comma drops the score text. The record count is not reported as well, so
    // a line with the wrong number of fields still counts as a record.
    QTest::newRow("3 fields") << csvWithLine(kRecord, lines[kRecord + 1].first(lines[kRecord + 1].lastIndexOf(',')))
                              << QStringList {faultAt(kRecord, u"3 fields: should be 4"_s)};
    QTest::newRow("5 fields") << csvWithLine(kRecord, lines[kRecord + 1] + ",")
                              << QStringList {faultAt(kRecord, u"5 fields: should be 4"_s)};
    QTest::newRow("blank line") << joinLines(inserted(lines, kRecord + 2, ""))
                                << QStringList {faultAt(kRecord + 1, u"blank line"_s)};
    QTest::newRow("two final newlines") << validCsv() + "\n" << QStringList {faultAt(kRecordCount, u"blank line"_s)};

    const QString header = u"id_number,ticket_number,name,score_text"_s;
    QTest::newRow("wrong header") << joinLines(replaced(lines, 0, "id,ticket,name,score"))
                                  << QStringList {u"roster.csv:1: header id,ticket,name,score: should be "_s + header};
    // Without its header the file loses record 0 as well, because the first line is read as the
    // header whatever it holds. That leaves 1344 records and a second fault.
    QTest::newRow("missing header") << joinLines(lines.sliced(1))
                                    << QStringList {QStringLiteral("roster.csv:1: header \"%1\": should be %2")
                                                        .arg(QString::fromUtf8(lines[1]), header),
                                                    fileFault(u"1344 records: should be 1345"_s)};
    QTest::newRow("empty file") << QByteArray() << QStringList {fileFault(u"file is empty"_s)};
    // The mark has to be dropped before the test for emptiness, or these three bytes would pass
    // for content.
    QTest::newRow("only a BOM") << QByteArray("\xEF\xBB\xBF") << QStringList {fileFault(u"file is empty"_s)};
}

void TestRosterCheck::rejectsMalformedRoster()
{
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, faults);
    QCOMPARE(rostercheck::describeFaults(kFileName, rostercheck::checkRoster(csv).faults), faults);
}

void TestRosterCheck::acceptsEveryGeneratedRoster_data()
{
    QTest::addColumn<QString>("seed");
    // The build checks only the roster it builds in; the generator must make
    // rosters the checks accept whatever its seed.
    for (const char *seed : {"1", "3", "7", "2019", "4294967295"})
        QTest::newRow(seed) << QString::fromLatin1(seed);
}

void TestRosterCheck::acceptsEveryGeneratedRoster()
{
    QFETCH(QString, seed);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString csvPath = directory.filePath(u"roster.csv"_s);
    QProcess generator;
    generator.start(QStringLiteral(ROSTER_GENERATOR_PATH), {u"--seed"_s, seed, csvPath});
    // Also fails when the generator could not be started or runs past the default time limit.
    QVERIFY(generator.waitForFinished());
    // Comes before the exit code, which means nothing after a crash.
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QVERIFY2(generator.exitCode() == 0, generator.readAllStandardError().constData());
    // Declared after the temporary directory, so the file is closed before the directory is
    // removed.
    QFile file(csvPath);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));

    const rostercheck::RosterCheckResult result = rostercheck::checkRoster(file.readAll());
    QCOMPARE(rostercheck::describeFaults(kFileName, result.faults), QStringList());
    QCOMPARE(result.records.size(), kRecordCount);
}

// Gives the tests a QCoreApplication but no GUI, so they run without a display.
QTEST_GUILESS_MAIN(TestRosterCheck)
#include "tst_roster_check.moc"
