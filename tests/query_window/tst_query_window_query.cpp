/*
 * Drives queries through the window: it fills box 0 with an ID number and box 1 with a ticket
 * number, confirms, and reads back the four boxes and the visible controls. A match must lead to
 * the result state with the name in box 2 and the score in box 3, while a mismatch must bring the
 * not-found message and then an empty entry state. Expected texts come from samples(), where one
 * slot index picks the same record in each list. Other tests cover very long input, a fresh start
 * through Command1, edits made while a result shows, and keys pressed in boxes and on buttons.
 */
#include "mismatched_pairs.h"
#include "not_found_message.h"
#include "query_window_fixture.h"
#include "roster_samples.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

const RosterSamples &samples()
{
    return RosterSamples::filled();
}

qint16 firstScoreMatching(const QString &pattern)
{
    // Anchoring makes the pattern cover the whole text, trailing spaces included, so "[1-9][0-9]
    // " takes "85  " but neither "85.5  " nor a score with a bonus note.
    const QRegularExpression shape(QRegularExpression::anchoredPattern(pattern));
    return samples().firstSlot([&shape](qint16 slot) { return shape.match(samples().scoreTexts[slot]).hasMatch(); });
}

// Shows the first record, or only types its numbers.
bool holdFirstRecord(QueryWindowFixture &fixture, bool inResultState)
{
    if (inResultState)
        return fixture.showResultOf(1);
    // Typing has no outcome to report, so this branch returns true and callers can put either case
    // in one QVERIFY. Nothing is confirmed here, so the window stays in the entry state.
    fixture.type(0, samples().idNumbers[1]);
    fixture.type(1, samples().ticketNumbers[1]);
    return true;
}

} // namespace

class QueryWindowQueryTest : public QObject
{
    Q_OBJECT

private slots:
    void matchShowsNameAndScore_data();
    void matchShowsNameAndScore();
    void mismatchAsksAgain_data();
    void mismatchAsksAgain();
    void longInputIsTakenWhole();
    void continueQueryStartsAfresh();
    void editingInResultStateChangesNothing();
    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void keyOnFocusedButtonPressesIt_data();
    void keyOnFocusedButtonPressesIt();
};

void QueryWindowQueryTest::matchShowsNameAndScore_data()
{
    // QFETCH must name the same type as the column, so the qint16 slots are cast to int.
    QTest::addColumn<int>("slot");
    // One or two digits without a leading zero: 7 and 85 fit, 07 doesn't.
    const QString number = QStringLiteral("[1-9][0-9]?");
    QTest::newRow("score with one decimal") << int(firstScoreMatching(number + QStringLiteral("\\.[1-9]  ")));
    QTest::newRow("whole score") << int(firstScoreMatching(QStringLiteral("[1-9][0-9]  ")));
    QTest::newRow("one-digit score") << int(firstScoreMatching(QStringLiteral("[1-9]  ")));
    QTest::newRow("absentee") << int(firstScoreMatching(QStringLiteral("缺考  ")));
    QTest::newRow("veteran bonus") << int(firstScoreMatching(number + QStringLiteral("(\\.[1-9])?  退役士兵加10分")));
    QTest::newRow("three-supports-one-aid bonus")
        << int(firstScoreMatching(number + QStringLiteral("(\\.[1-9])?  三支一扶加10分")));
    QTest::newRow("ID ending in X") << int(
        samples().firstSlot([](qint16 slot) { return samples().idNumbers[slot].endsWith(u'X'); }));
    // value() gives 0 for an index past the end, so without a repeated ID these rows are skipped
    // rather than reading out of range. The two records share the ID, so the ticket number decides
    // which one must show.
    const QList<qint16> repeated = samples().slotsOfRepeatedId();
    QTest::newRow("repeated ID, first record") << int(repeated.value(0));
    QTest::newRow("repeated ID, second record") << int(repeated.value(1));
}

void QueryWindowQueryTest::matchShowsNameAndScore()
{
    QFETCH(int, slot);
    // Slot 0 stands for no record, so the test must leave before it reads the samples.
    if (slot == 0)
        QSKIP("the built-in roster holds no record of this kind");
    const QString id = samples().idNumbers[slot];
    const QString ticket = samples().ticketNumbers[slot];

    QueryWindowFixture fixture;
    fixture.type(0, id);
    fixture.type(1, ticket);
    QVERIFY(fixture.confirm().isEmpty());

    // The score is compared with its trailing spaces, so a window that trimmed it would fail.
    QCOMPARE(fixture.boxTexts(), (QStringList {id, ticket, samples().names[slot], samples().scoreTexts[slot]}));
    QCOMPARE(fixture.visibleControls(), QueryWindowFixture::resultState());
    QTRY_COMPARE(fixture.window.focusWidget(), fixture.box(0));
}

void QueryWindowQueryTest::mismatchAsksAgain_data()
{
    addMismatchedPairRows();
}

void QueryWindowQueryTest::mismatchAsksAgain()
{
    QFETCH(QString, id);
    QFETCH(QString, ticket);

    QueryWindowFixture fixture;
    // A second try scans afresh and gets the same answer.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // setText() replaces what is there, so the second pass starts from the same input as the
        // first.
        fixture.box(0)->setText(id);
        fixture.box(1)->setText(ticket);
        QStringList behindTheBox;
        // The callback must see the rejected pair still in place with name and score empty, and
        // only after that may the four boxes be cleared. Had the callback not run, behindTheBox
        // would be an empty list and the next comparison would fail.
        QCOMPARE(notFoundMessageFaults(fixture.confirm([&] { behindTheBox = fixture.boxTexts(); }), 1), QStringList());
        QCOMPARE(behindTheBox, (QStringList {id, ticket, QString(), QString()}));
        QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
        QCOMPARE(fixture.visibleControls(), QueryWindowFixture::entryState());
    }
}

void QueryWindowQueryTest::longInputIsTakenWhole()
{
    constexpr int kLength = 100000;
    QueryWindowFixture fixture;
    const QString id = samples().idNumbers[1];
    const QString ticket = samples().ticketNumbers[1];
    // Both texts begin with a valid pair, so a window that cut them to the usual length would find
    // record 1 instead of reporting a mismatch. An 18-character ID number gets 99982 zeros to
    // reach 100000, well past the 32767 characters a QLineEdit takes by default.
    fixture.box(0)->setText(id + QString(kLength - id.size(), u'0'));
    fixture.box(1)->setText(ticket + QString(kLength - ticket.size() - 1, u'0'));
    // The ticket box was filled one short of the length, so this insertion must bring it to
    // exactly 100000. setText() leaves the cursor at the end, which is where the zero goes.
    fixture.box(1)->insert(QStringLiteral("0"));
    QCOMPARE(fixture.box(0)->text().size(), kLength);
    QCOMPARE(fixture.box(1)->text().size(), kLength);
    QVERIFY(fixture.box(1)->text().startsWith(ticket));

    QCOMPARE(notFoundMessageFaults(fixture.confirm(), 1), QStringList());
    QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
    QCOMPARE(fixture.visibleControls(), QueryWindowFixture::entryState());
}

void QueryWindowQueryTest::continueQueryStartsAfresh()
{
    QueryWindowFixture fixture;
    // A failed query comes first and a successful one next, so leftovers of either outcome would
    // show up after Command1.
    fixture.type(0, QStringLiteral("123"));
    QCOMPARE(notFoundMessageFaults(fixture.confirm(), 1), QStringList());
    QVERIFY(fixture.showResultOf(1));

    fixture.click("Command1");
    QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
    QCOMPARE(fixture.visibleControls(), QueryWindowFixture::entryState());
    QTRY_COMPARE(fixture.window.focusWidget(), fixture.box(0));

    // This takes the record at the other end of the roster, so a name or score left over from
    // record 1 would show.
    QVERIFY(fixture.showResultOf(roster::kLastRecordSlot));
    QCOMPARE(fixture.box(2)->text(), samples().names[roster::kLastRecordSlot]);
    QCOMPARE(fixture.box(3)->text(), samples().scoreTexts[roster::kLastRecordSlot]);
}

void QueryWindowQueryTest::editingInResultStateChangesNothing()
{
    QueryWindowFixture fixture;
    QVERIFY(fixture.showResultOf(1));
    const QStringList shown = fixture.boxTexts();
    const QString longText(100000, u'9');

    // The edits touch all four boxes, the two query boxes included, and must neither raise a
    // message nor start a new query.
    const auto boxes = fixture.closingBoxes([&] {
        fixture.type(2, QStringLiteral("abc"));
        fixture.box(3)->setText(longText);
        fixture.type(0, QStringLiteral("7"));
        fixture.type(1, QStringLiteral(" "));
    });
    QVERIFY(boxes.isEmpty());
    // type() adds to the text already there, whereas setText() replaced the score outright.
    QCOMPARE(fixture.boxTexts(),
             (QStringList {shown[0] + QStringLiteral("7"), shown[1] + QStringLiteral(" "),
                           shown[2] + QStringLiteral("abc"), longText}));
    QCOMPARE(fixture.visibleControls(), QueryWindowFixture::resultState());

    fixture.click("Command1");
    QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
    QCOMPARE(fixture.visibleControls(), QueryWindowFixture::entryState());
}

void QueryWindowQueryTest::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<bool>("inResultState");
    QTest::addColumn<int>("box");
    QTest::addColumn<Qt::Key>("key");
    const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Escape, "Esc"}};
    // Three keys give 6 rows over two boxes in the entry state and 12 rows over four boxes in the
    // result state.
    for (const auto &[key, keyName] : keys) {
        for (int box = 0; box <= 1; ++box)
            QTest::addRow("entry state, %s in Text1(%d)", keyName, box) << false << box << key;
        for (int box = 0; box <= 3; ++box)
            QTest::addRow("result state, %s in Text1(%d)", keyName, box) << true << box << key;
    }
}

void QueryWindowQueryTest::enterAndEscapeDoNothing()
{
    QFETCH(bool, inResultState);
    QFETCH(int, box);
    QFETCH(Qt::Key, key);

    QueryWindowFixture fixture;
    // In the entry state a valid pair is already typed, so a key that set off the query would
    // switch to the result state and be noticed.
    QVERIFY(holdFirstRecord(fixture, inResultState));
    const QStringList texts = fixture.boxTexts();
    const QStringList shown = fixture.visibleControls();

    fixture.box(box)->setFocus();
    QVERIFY(fixture.closingBoxes([&] { QTest::keyClick(fixture.box(box), key); }).isEmpty());
    QCOMPARE(fixture.boxTexts(), texts);
    QCOMPARE(fixture.visibleControls(), shown);
    // The key may not close the window, nor stop the timer as ending the program does.
    QVERIFY(fixture.window.isVisible());
    QVERIFY(fixture.timer()->isActive());
}

void QueryWindowQueryTest::keyOnFocusedButtonPressesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("inResultState");
    QTest::addColumn<QStringList>("controlsAfter");
    QTest::addColumn<bool>("panelShownAfter");
    const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Space, "Space"}};
    // Rows for the entry state start with record 1 typed in, so pressing Command3 finds a match
    // and ends in the result state. Command4 leaves the entry state as it is and only brings up
    // the panel.
    for (const auto &[key, keyName] : keys) {
        QTest::addRow("%s on 确    定", keyName)
            << QStringLiteral("Command3") << key << false << QueryWindowFixture::resultState() << false;
        QTest::addRow("%s on 继续查询", keyName)
            << QStringLiteral("Command1") << key << true << QueryWindowFixture::entryState() << false;
        QTest::addRow("%s on 软件使用说明", keyName)
            << QStringLiteral("Command4") << key << false << QueryWindowFixture::entryState() << true;
    }
}

void QueryWindowQueryTest::keyOnFocusedButtonPressesIt()
{
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(bool, inResultState);
    QFETCH(QStringList, controlsAfter);
    QFETCH(bool, panelShownAfter);

    QueryWindowFixture fixture;
    QVERIFY(holdFirstRecord(fixture, inResultState));
    QPushButton *pressed = fixture.button(button.toLatin1().constData());
    // Keys reach a button through the shortcut map only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    pressed->setFocus();
    // A widget has focus only while its window is active. Checking it here keeps a focus problem
    // apart from a key that does nothing.
    QVERIFY(pressed->hasFocus());
    QVERIFY(fixture.closingBoxes([&] { QTest::keyClick(pressed, key); }).isEmpty());
    QCOMPARE(fixture.visibleControls(), controlsAfter);
    // panel() can be null, which counts as not shown, so it is tested before isVisible() is
    // called.
    QCOMPARE(QueryWindowFixture::panel() && QueryWindowFixture::panel()->isVisible(), panelShownAfter);
}

QTEST_MAIN(QueryWindowQueryTest)
#include "tst_query_window_query.moc"
