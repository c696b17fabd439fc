/*
 * Checks the query window as a user meets it: a match fills in name and score, a mismatch brings a
 * message and empties the boxes, and keys or edits in the wrong place do nothing. Each test makes
 * its own Form1Fixture, enters numbers from the shared roster samples and compares box texts and
 * visible controls with the entry or result state. Modal boxes are closed and recorded by the
 * fixture, so a test must run any step that could raise one through confirm() or closingBoxes().
 */
#include "form1_fixture.h"
#include "full_width_digits.h"
#include "roster_samples.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

const QString kErrorText = QStringLiteral("身份证号或准考证号错误，请重新输入！");

const RosterSamples &samples() { return RosterSamples::filled(); }

qint16 firstScoreMatching(const QString &pattern)
{
    // The pattern has to cover the whole score text. Unanchored, the one-digit pattern would also
    // match 85 followed by two spaces, from the 5 onwards.
    const QRegularExpression shape(QRegularExpression::anchoredPattern(pattern));
    return samples().firstSlot([&shape](qint16 slot) { return shape.match(samples().scoreTexts[slot]).hasMatch(); });
}

void verifyErrorMessage(const QList<ModalBoxCloser::Seen> &boxes)
{
    // This stops the helper before first() on an empty list. A failed check returns only from this
    // function, so callers must ask QTest::currentTestFailed() before going on.
    QCOMPARE(boxes.size(), 1);
    const ModalBoxCloser::Seen &box = boxes.first();
    QVERIFY2(box.isMessageBox, "the modal window is not a message box");
    QCOMPARE(box.text, kErrorText);
    QCOMPARE(box.title, QStringLiteral("成绩查询"));
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton> {QMessageBox::Ok});
    QCOMPARE(box.buttonTexts, QStringList {QStringLiteral("确定")});
    QCOMPARE(box.buttonsWithIcons, 0);
    QCOMPARE(box.icon, QMessageBox::NoIcon);
}

// Shows the first record, or only types its numbers.
bool holdFirstRecord(Form1Fixture &fixture, bool inResultState)
{
    if (inResultState)
        return fixture.showResultOf(1);
    // The numbers are valid but not confirmed, so any stray confirm would show up as a change to
    // the result state.
    fixture.type(0, samples().idNumbers[1]);
    fixture.type(1, samples().ticketNumbers[1]);
    return true;
}

} // namespace

class TestForm1Query : public QObject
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

void TestForm1Query::matchShowsNameAndScore_data()
{
    QTest::addColumn<int>("slot");
    // One or two digits without a leading zero; the rows add the decimal, the two trailing spaces
    // or the bonus text that tells the kinds of score apart.
    const QString number = QStringLiteral("[1-9][0-9]?");
    QTest::newRow("score with one decimal") << int(firstScoreMatching(number + QStringLiteral("\\.[1-9]  ")));
    QTest::newRow("whole score") << int(firstScoreMatching(QStringLiteral("[1-9][0-9]  ")));
    QTest::newRow("one-digit score") << int(firstScoreMatching(QStringLiteral("[1-9]  ")));
    QTest::newRow("absentee") << int(firstScoreMatching(QStringLiteral("缺考  ")));
    QTest::newRow("veteran bonus")
        << int(firstScoreMatching(number + QStringLiteral("(\\.[1-9])?  退役士兵加10分")));
    QTest::newRow("three-supports-one-aid bonus")
        << int(firstScoreMatching(number + QStringLiteral("(\\.[1-9])?  三支一扶加10分")));
    QTest::newRow("ID ending in X")
        << int(samples().firstSlot([](qint16 slot) { return samples().idNumbers[slot].endsWith(u'X'); }));
    const QList<qint16> repeated = samples().slotsOfRepeatedId();
    // value() gives 0 when the list is too short, so without a repeated ID number these rows are
    // skipped instead of reading past the end.
    QTest::newRow("repeated ID, first record") << int(repeated.value(0));
    QTest::newRow("repeated ID, second record") << int(repeated.value(1));
}

void TestForm1Query::matchShowsNameAndScore()
{
    QFETCH(int, slot);
    // Slot 0 means that no record of this kind was found, as records start at slot 1.
    if (slot == 0)
        QSKIP("the built-in roster holds no record of this kind");
    const QString id = samples().idNumbers[slot];
    const QString ticket = samples().ticketNumbers[slot];

    Form1Fixture fixture;
    fixture.type(0, id);
    fixture.type(1, ticket);
    QVERIFY(fixture.confirm().isEmpty());

    // The two numbers stay in their boxes beside the name and score; a match must not clear or
    // rewrite them.
    QCOMPARE(fixture.boxTexts(), (QStringList {id, ticket, samples().names[slot], samples().scoreTexts[slot]}));
    QCOMPARE(fixture.visibleControls(), Form1Fixture::resultState());
    // The focus may settle only after further events, so it is polled for instead of being read
    // once.
    QTRY_COMPARE(fixture.form.focusWidget(), fixture.box(0));
}

void TestForm1Query::mismatchAsksAgain_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("ticket");
    const QString id = samples().idNumbers[17];
    const QString ticket = samples().ticketNumbers[17];
    const qint16 withX = samples().firstSlot([](qint16 slot) { return samples().idNumbers[slot].endsWith(u'X'); });
    // Picked by a different ID number and not just by the next slot, so that a record sharing this
    // ID cannot supply the ticket.
    const qint16 other = samples().firstSlot([&id](qint16 slot) { return samples().idNumbers[slot] != id; });

    QTest::newRow("both empty") << QString() << QString();
    QTest::newRow("ID only") << id << QString();
    QTest::newRow("ticket only") << QString() << ticket;
    QTest::newRow("swapped") << ticket << id;
    QTest::newRow("lowercase x") << samples().idNumbers[withX].toLower() << samples().ticketNumbers[withX];
    QTest::newRow("leading space in ID") << QLatin1Char(' ') + id << ticket;
    QTest::newRow("trailing space in ticket") << id << ticket + QLatin1Char(' ');
    QTest::newRow("full-width digits") << fullWidthDigits(id) << fullWidthDigits(ticket);
    QTest::newRow("ID and ticket of two records") << id << samples().ticketNumbers[other];
}

void TestForm1Query::mismatchAsksAgain()
{
    QFETCH(QString, id);
    QFETCH(QString, ticket);

    Form1Fixture fixture;
    // A second try scans afresh and gets the same answer.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        fixture.box(0)->setText(id);
        fixture.box(1)->setText(ticket);
        QStringList behindTheBox;
        // The callback reads the boxes while the message is still open. The numbers must still be
        // there at that moment, with name and score empty, and all four boxes are emptied only
        // once the message is closed.
        verifyErrorMessage(fixture.confirm([&] { behindTheBox = fixture.boxTexts(); }));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(behindTheBox, (QStringList {id, ticket, QString(), QString()}));
        QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
        QCOMPARE(fixture.visibleControls(), Form1Fixture::entryState());
    }
}

void TestForm1Query::longInputIsTakenWhole()
{
    // Well above QLineEdit's default limit of 32767 characters, so a box left at that default
    // would cut the text and fail the size checks.
    constexpr int kLength = 100000;
    Form1Fixture fixture;
    const QString id = samples().idNumbers[1];
    const QString ticket = samples().ticketNumbers[1];
    // Zeros fill the text up behind a valid number, so a search that compared only the beginning
    // would wrongly find record 1.
    fixture.box(0)->setText(id + QString(kLength - id.size(), u'0'));
    // One character short, so that insert() adds the last one at the cursor, which setText()
    // leaves at the end. For a ticket of 10 characters that is 10 + 99989 + 1 = 100000. Setting
    // and inserting text are thus both tried at full length.
    fixture.box(1)->setText(ticket + QString(kLength - ticket.size() - 1, u'0'));
    fixture.box(1)->insert(QStringLiteral("0"));
    QCOMPARE(fixture.box(0)->text().size(), kLength);
    QCOMPARE(fixture.box(1)->text().size(), kLength);
    QVERIFY(fixture.box(1)->text().startsWith(ticket));

    verifyErrorMessage(fixture.confirm());
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
    QCOMPARE(fixture.visibleControls(), Form1Fixture::entryState());
}

void TestForm1Query::continueQueryStartsAfresh()
{
    Form1Fixture fixture;
    // A failed query comes first, to show that nothing of it remains: showResultOf() types into
    // the boxes and succeeds only if they were emptied.
    fixture.type(0, QStringLiteral("123"));
    verifyErrorMessage(fixture.confirm());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(fixture.showResultOf(1));

    fixture.click("Command1");
    QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
    QCOMPARE(fixture.visibleControls(), Form1Fixture::entryState());
    QTRY_COMPARE(fixture.form.focusWidget(), fixture.box(0));

    // The second query takes the last record, the far end of the search, and its name and score
    // must replace those of the first.
    QVERIFY(fixture.showResultOf(roster::kLastRecordSlot));
    QCOMPARE(fixture.box(2)->text(), samples().names[roster::kLastRecordSlot]);
    QCOMPARE(fixture.box(3)->text(), samples().scoreTexts[roster::kLastRecordSlot]);
}

void TestForm1Query::editingInResultStateChangesNothing()
{
    Form1Fixture fixture;
    QVERIFY(fixture.showResultOf(1));
    const QStringList shown = fixture.boxTexts();
    const QString longText(100000, u'9');

    // The edits run under closingBoxes() so that a message raised by one of them is recorded
    // instead of blocking the test.
    const auto boxes = fixture.closingBoxes([&] {
        fixture.type(2, QStringLiteral("abc"));
        fixture.box(3)->setText(longText);
        fixture.type(0, QStringLiteral("7"));
        fixture.type(1, QStringLiteral(" "));
    });
    QVERIFY(boxes.isEmpty());
    // Typed characters land behind the existing text, while setText() replaces the score. Changing
    // the numbers neither starts a query nor leaves the result state.
    QCOMPARE(fixture.boxTexts(),
             (QStringList {shown[0] + QStringLiteral("7"), shown[1] + QStringLiteral(" "), shown[2] + QStringLiteral("abc"),
                           longText}));
    QCOMPARE(fixture.visibleControls(), Form1Fixture::resultState());

    fixture.click("Command1");
    QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
    QCOMPARE(fixture.visibleControls(), Form1Fixture::entryState());
}

void TestForm1Query::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<bool>("inResultState");
    QTest::addColumn<int>("box");
    QTest::addColumn<Qt::Key>("key");
    const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Escape, "Esc"}};
    // Only boxes 0 and 1 are visible in the entry state, but all four in the result state, so each
    // key gets 2 + 4 rows, 18 in total.
    for (const auto &[key, keyName] : keys) {
        for (int box = 0; box <= 1; ++box)
            QTest::addRow("entry state, %s in Text1(%d)", keyName, box) << false << box << key;
        for (int box = 0; box <= 3; ++box)
            QTest::addRow("result state, %s in Text1(%d)", keyName, box) << true << box << key;
    }
}

void TestForm1Query::enterAndEscapeDoNothing()
{
    QFETCH(bool, inResultState);
    QFETCH(int, box);
    QFETCH(Qt::Key, key);

    Form1Fixture fixture;
    QVERIFY(holdFirstRecord(fixture, inResultState));
    const QStringList texts = fixture.boxTexts();
    const QStringList shown = fixture.visibleControls();

    fixture.box(box)->setFocus();
    // With valid numbers in the boxes, a key passed on to a default button would change the state
    // or the texts, and that is what the comparisons below look for.
    QVERIFY(fixture.closingBoxes([&] { QTest::keyClick(fixture.box(box), key); }).isEmpty());
    QCOMPARE(fixture.boxTexts(), texts);
    QCOMPARE(fixture.visibleControls(), shown);
    // Escape must not close the window, as it would a dialog, and Timer1 must keep running.
    QVERIFY(fixture.form.isVisible());
    QVERIFY(fixture.timer()->isActive());
}

void TestForm1Query::keyOnFocusedButtonPressesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("inResultState");
    QTest::addColumn<QStringList>("controlsAfter");
    QTest::addColumn<bool>("panelShownAfter");
    const std::pair<Qt::Key, const char *> keys[] = {
        {Qt::Key_Return, "Return"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Space, "Space"}};
    // Each button is tried in a state that shows it: Command3 is hidden in the result state and
    // Command1 in the entry state. Command4 opens the panel and leaves the window's own controls
    // as they were, so its row expects the entry state.
    for (const auto &[key, keyName] : keys) {
        QTest::addRow("%s on 确    定", keyName)
            << QStringLiteral("Command3") << key << false << Form1Fixture::resultState() << false;
        QTest::addRow("%s on 继续查询", keyName)
            << QStringLiteral("Command1") << key << true << Form1Fixture::entryState() << false;
        QTest::addRow("%s on 软件使用说明", keyName)
            << QStringLiteral("Command4") << key << false << Form1Fixture::entryState() << true;
    }
}

void TestForm1Query::keyOnFocusedButtonPressesIt()
{
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(bool, inResultState);
    QFETCH(QStringList, controlsAfter);
    QFETCH(bool, panelShownAfter);

    Form1Fixture fixture;
    QVERIFY(holdFirstRecord(fixture, inResultState));
    // The temporary byte array lives until the end of this statement, which is long enough because
    // the name is needed only during the call.
    QPushButton *pressed = fixture.button(button.toLatin1().constData());
    // Keys reach a button through the shortcut map only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.form));
    pressed->setFocus();
    // hasFocus() is true only in the active window, so this also confirms that the wait above
    // succeeded in giving the button the keys.
    QVERIFY(pressed->hasFocus());
    QVERIFY(fixture.closingBoxes([&] { QTest::keyClick(pressed, key); }).isEmpty());
    QCOMPARE(fixture.visibleControls(), controlsAfter);
    // The first half guards against a panel that has not been created yet, which counts as not
    // shown.
    QCOMPARE(Form1Fixture::panel() && Form1Fixture::panel()->isVisible(), panelShownAfter);
}

QTEST_MAIN(TestForm1Query)
#include "tst_form1_query.moc"
