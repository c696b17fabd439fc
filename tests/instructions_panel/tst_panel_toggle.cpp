#include "query_window_fixture.h"
#include "roster_samples.h"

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
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY(panel);

    program.clickToggle();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->twipsGeometry().rect(), program.dockedPanelRect());
    QVERIFY(program.waitForTicks(2));
    QVERIFY2(panel->isVisible(), "a tick hid the panel");

    program.clickToggle();
    QVERIFY(!panel->isVisible());
    QVERIFY(program.waitForTicks(2));
    QVERIFY2(!panel->isVisible(), "a tick showed the panel");

    program.clickToggle();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->twipsGeometry().rect(), program.dockedPanelRect());
    QCOMPARE(panel->frameGeometry().topLeft(), program.dockedPanelTopLeft());

    QCOMPARE(QueryWindowFixture::panelCount(), 1);
    QCOMPARE(QueryWindowFixture::panel(), panel);
}

void PanelToggleTest::clickBeforeFirstTickCreatesPanel()
{
    QueryWindowFixture program;
    QVERIFY2(!QueryWindowFixture::panel(), "the panel exists before any tick or click");

    program.clickToggle();
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->twipsGeometry().rect(), program.dockedPanelRect());

    QVERIFY(program.waitForTicks(3));
    QCOMPARE(QueryWindowFixture::panelCount(), 1);
    QCOMPARE(QueryWindowFixture::panel(), panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->twipsGeometry().rect(), program.dockedPanelRect());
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
    constexpr qint16 kSlot = 700;
    const RosterSamples &roster = RosterSamples::filled();
    if (confirmed) {
        QVERIFY2(program.showResultOf(kSlot), "the query found no record");
        QCOMPARE(program.box(2)->text(), roster.names[kSlot]);
        QCOMPARE(program.box(3)->text(), roster.scoreTexts[kSlot]);
    } else {
        program.type(0, roster.idNumbers[kSlot]);
        program.type(1, roster.ticketNumbers[kSlot]);
    }
    QCOMPARE(program.button("Command3")->isVisible(), !confirmed);
    const QStringList before = program.controlStates();
    InstructionsPanel *panel = QueryWindowFixture::panel();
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
    if (byExitButton)
        QVERIFY2(program.showResultOf(1), "the query found no record");

    using enum QueryWindowFixture::Ending;
    QCOMPARE(program.exitCodeOfEnding(byExitButton ? ExitButton : CloseRequest), 0);
    QCOMPARE(QueryWindowFixture::panelCount(), 0);
    QVERIFY(!program.window.isVisible());
    QVERIFY(!program.timer()->isActive());
}

QTEST_MAIN(PanelToggleTest)
#include "tst_panel_toggle.moc"
