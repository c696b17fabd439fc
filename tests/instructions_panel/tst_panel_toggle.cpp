#include "query_window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class PanelToggleTest : public QObject
{
    Q_OBJECT

private slots:
    void clicksShowAndHide();
    void clickBeforeFirstTickCreatesPanel();
    void toggleLeavesQueryWindowAlone_data();
    void toggleLeavesQueryWindowAlone();
    void programEndsWithPanelShown_data();
    void programEndsWithPanelShown();
};

void PanelToggleTest::clicksShowAndHide()
{
    QueryWindowFixture program;
    QVERIFY(program.waitForTicks(1));
    Form2 *panel = QueryWindowFixture::panel();
    QVERIFY(panel);

    program.clickToggle();
    QVERIFY(panel->isVisible());
    QCOMPARE(twipsRectOf(panel->twipsGeometry()), program.dockedPanelRect());
    QVERIFY(program.waitForTicks(2));
    QVERIFY2(panel->isVisible(), "a tick hid the panel");

    program.clickToggle();
    QVERIFY(!panel->isVisible());
    QVERIFY(program.waitForTicks(2));
    QVERIFY2(!panel->isVisible(), "a tick showed the panel");

    program.clickToggle();
    QVERIFY(panel->isVisible());
    QCOMPARE(twipsRectOf(panel->twipsGeometry()), program.dockedPanelRect());
    QCOMPARE(panel->frameGeometry().topLeft(), program.dockedPanelTopLeft());

    QCOMPARE(QueryWindowFixture::panelCount(), 1);
    QCOMPARE(QueryWindowFixture::panel(), panel);
}

void PanelToggleTest::clickBeforeFirstTickCreatesPanel()
{
    QueryWindowFixture program;
    QVERIFY2(!QueryWindowFixture::panel(), "the panel exists before any tick or click");

    program.clickToggle();
    Form2 *panel = QueryWindowFixture::panel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(twipsRectOf(panel->twipsGeometry()), program.dockedPanelRect());

    QVERIFY(program.waitForTicks(3));
    QCOMPARE(QueryWindowFixture::panelCount(), 1);
    QCOMPARE(QueryWindowFixture::panel(), panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(twipsRectOf(panel->twipsGeometry()), program.dockedPanelRect());
}

void PanelToggleTest::toggleLeavesQueryWindowAlone_data()
{
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("entry state, numbers typed") << false;
    QTest::newRow("result state") << true;
}

void PanelToggleTest::toggleLeavesQueryWindowAlone()
{
    QFETCH(bool, confirmed);

    QueryWindowFixture program;
    QVERIFY(program.waitForTicks(1));
    const QueryWindowFixture::Record record = QueryWindowFixture::rosterRecord(700);
    if (confirmed) {
        program.query(record);
        QVERIFY2(program.control<QLineEdit>("Text1(2)")->isVisible(), "the query found no record");
        QCOMPARE(program.control<QLineEdit>("Text1(2)")->text(), record.name);
        QCOMPARE(program.control<QLineEdit>("Text1(3)")->text(), record.score);
    } else {
        QTest::keyClicks(program.control<QLineEdit>("Text1(0)"), record.id);
        QTest::keyClicks(program.control<QLineEdit>("Text1(1)"), record.ticket);
    }
    QCOMPARE(program.control<QPushButton>("Command3")->isVisible(), !confirmed);
    const QStringList before = program.controlStates();
    Form2 *panel = QueryWindowFixture::panel();
    QVERIFY(panel);

    program.clickToggle();
    QVERIFY(panel->isVisible());
    QCOMPARE(program.controlStates(), before);
    QVERIFY(program.waitForTicks(1));
    QCOMPARE(program.controlStates(), before);

    program.clickToggle();
    QVERIFY(!panel->isVisible());
    QCOMPARE(program.controlStates(), before);
}

void PanelToggleTest::programEndsWithPanelShown_data()
{
    QTest::addColumn<bool>("byExitButton");

    QTest::newRow("exit button") << true;
    QTest::newRow("close request") << false;
}

void PanelToggleTest::programEndsWithPanelShown()
{
    QFETCH(bool, byExitButton);

    QueryWindowFixture program;
    QVERIFY(program.waitForTicks(1));
    program.clickToggle();
    QVERIFY(QueryWindowFixture::panel() && QueryWindowFixture::panel()->isVisible());
    if (byExitButton) {
        program.query(QueryWindowFixture::rosterRecord(1));
        QVERIFY2(program.control<QPushButton>("Command2")->isVisible(), "the query found no record");
    }

    QTimer::singleShot(0, &program.form1(), [&] {
        if (byExitButton)
            program.click("Command2");
        else
            program.form1().close();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    watchdog.start(10000);

    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(QueryWindowFixture::panelCount(), 0);
    QVERIFY(!program.form1().isVisible());
    QVERIFY(!program.timer()->isActive());
}

QTEST_MAIN(PanelToggleTest)
#include "tst_panel_toggle.moc"
