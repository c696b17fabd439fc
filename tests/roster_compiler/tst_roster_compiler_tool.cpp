/*
 * Runs the roster compiler as a separate process and judges it by its exit code, its standard
 * error and the file it writes. Each test writes its CSV into one temporary directory shared by
 * the whole class, then calls runTool() there with bare file names and reads the results back
 * through path(). The tests cover a faulty roster, a valid one, a repeated run with unchanged
 * input, and wrong arguments.
 */
#include "synthetic_roster.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace synthetic_roster;
using namespace Qt::StringLiterals;

namespace {

// The defaults describe a run that failed. An exit code of -1 also differs from 0, so tests that
// expect a refusal must check finished first, or a crash would pass as one.
struct ToolRun {
    bool finished = false; // false also when it crashed
    int exitCode = -1;
    QStringList errorLines;
};

// Runs from the fixture directory, so file names appear in messages as given.
ToolRun runTool(const QString &workingDirectory, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(ROSTER_COMPILER_PATH), arguments);
    // A tool that can't be started, runs too long or crashes gives the default ToolRun.
    if (!process.waitForFinished() || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Empty parts are skipped so that the final newline adds no entry and a silent run gives an
    // empty list.
    return {true, process.exitCode(),
            QString::fromUtf8(process.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)};
}

// A short write counts as failure. The file is closed on return, so the tool finds it complete.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// An unreadable file gives the same empty array as an empty one; the content checks in
// compilesValidRoster() fail on both.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestRosterCompilerTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void rejectsFaultyRosterWithoutOutput();
    void compilesValidRoster();
    void rewritesOutputOnlyWhenChanged();
    void rejectsBadInvocation_data();
    void rejectsBadInvocation();

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestRosterCompilerTool::rejectsFaultyRosterWithoutOutput()
{
    QList<QByteArray> lines = validLines();
    lines[4] = "11010119900307123X,1000000003,张三,60  ";
    lines[9] = "110101199003071233,1000000003,李四,缺考";
    QVERIFY(writeFile(path(u"faulty.csv"_s), joinLines(lines)));

    const ToolRun run = runTool(m_dir.path(), {u"faulty.csv"_s, u"faulty_rows.cpp"_s});
    QVERIFY(run.finished);
    QCOMPARE_NE(run.exitCode, 0);
    QCOMPARE(run.errorLines,
             (QStringList {u"faulty.csv:5: ID number 11010119900307123X: check character should be 3"_s,
                           u"faulty.csv:10: score text 缺考: should be a score head, exactly two spaces, then the "
                           "annotation"_s,
                           u"faulty.csv:10: ticket number 1000000003: also on line 5"_s}));
    QVERIFY(!QFile::exists(path(u"faulty_rows.cpp"_s)));
}

void TestRosterCompilerTool::compilesValidRoster()
{
    QVERIFY(writeFile(path(u"valid.csv"_s), validCsv()));
    const ToolRun run = runTool(m_dir.path(), {u"valid.csv"_s, u"valid_rows.cpp"_s});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.errorLines, QStringList());

    const QByteArray source = readFile(path(u"valid_rows.cpp"_s));
    QVERIFY(std::all_of(source.begin(), source.end(), [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }));
    QVERIFY(source.contains("#include \"roster_rows.h\""));
    QVERIFY(source.contains("const std::array<Row, kRecordCount> kRows = {{"));

    const QList<QByteArray> lines = source.split('\n');
    const auto startingWith = [&lines](const QByteArray &start) {
        QList<QByteArray> found = lines;
        found.removeIf([&start](const QByteArray &line) { return !line.startsWith(start); });
        return found;
    };
    // The texts, a record a line, and each record's offset and sizes.
    const QList<QByteArray> texts = startingWith("    u\"");
    QCOMPARE(texts.size(), kRecordCount);
    const QString firstId = validRecords().constFirst()[IdNumber];
    QCOMPARE(texts.constFirst(),
             "    u\"" + firstId.toLatin1()
                 + "\" u\"1000000000\" u\"\\u4e00\\u9fff\" "
                   "u\"\\u7f3a\\u8003  \"");
    QVERIFY(texts.constLast().contains("u\"1000001344\""));
    // The text lines are adjacent literals that form one string, so the statement ends only after
    // the last record.
    QVERIFY(texts.constLast().endsWith(';'));
    const QList<QByteArray> rows = startingWith("    {");
    QCOMPARE(rows.size(), kRecordCount);
    // Record 0 starts at offset 0, with 18 units of ID, 10 of ticket, 2 of name and 4 of score
    // text, two characters and two spaces. They add up to 34, the offset at which record 1 starts.
    QCOMPARE(rows[0], "    {0, 18, 10, 2, 4},");
    QVERIFY(rows[1].startsWith("    {34, 18, 10, "));
}

void TestRosterCompilerTool::rewritesOutputOnlyWhenChanged()
{
    const QString output = path(u"rows.cpp"_s);
    // A date far in the past makes a rewrite visible even where file times are coarse and the runs
    // follow each other at once.
    const QDateTime longAgo(QDate(2000, 1, 1), QTime(0, 0));
    QVERIFY(writeFile(path(u"roster.csv"_s), validCsv()));
    QCOMPARE(runTool(m_dir.path(), {u"roster.csv"_s, u"rows.cpp"_s}).exitCode, 0);
    const QByteArray first = readFile(output);

    QFile file(output);
    // The file must be open for its time to be set, and ReadWrite keeps the content that WriteOnly
    // would truncate.
    QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    file.close();
    // Same input as before: success is still expected, but the output must keep its old time.
    QCOMPARE(runTool(m_dir.path(), {u"roster.csv"_s, u"rows.cpp"_s}).exitCode, 0);
    QCOMPARE(QFileInfo(output).lastModified(), longAgo);

    // One changed name is enough to require a new output, in both time and content.
    QVERIFY(writeFile(path(u"roster.csv"_s), csvWithField(7, Name, u"王小明"_s)));
    QCOMPARE(runTool(m_dir.path(), {u"roster.csv"_s, u"rows.cpp"_s}).exitCode, 0);
    QCOMPARE_NE(QFileInfo(output).lastModified(), longAgo);
    QVERIFY(readFile(output) != first);
}

void TestRosterCompilerTool::rejectsBadInvocation_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("messageStart");
    QTest::newRow("no arguments") << QStringList() << u"usage: roster_compiler"_s;
    // No test may create absent.csv, since the directory is shared.
    QTest::newRow("missing input") << QStringList {u"absent.csv"_s, u"rows.cpp"_s} << u"absent.csv: cannot read"_s;
}

void TestRosterCompilerTool::rejectsBadInvocation()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, messageStart);
    const ToolRun run = runTool(m_dir.path(), arguments);
    QVERIFY(run.finished);
    QCOMPARE_NE(run.exitCode, 0);
    // Must hold before constFirst() is called, which needs a list that isn't empty.
    QCOMPARE(run.errorLines.size(), 1);
    QVERIFY2(run.errorLines.constFirst().startsWith(messageStart), qPrintable(run.errorLines.constFirst()));
}

QTEST_GUILESS_MAIN(TestRosterCompilerTool)
#include "tst_roster_compiler_tool.moc"
