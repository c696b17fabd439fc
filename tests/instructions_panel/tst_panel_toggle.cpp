/*
 * Checks that the toggle button alone decides whether the instructions panel is seen, and that
 * using it disturbs nothing in the query window. Each test starts a program in a
 * QueryWindowFixture, clicks the toggle and lets ticks pass between the checks, because the ticks
 * and the clicks work on the same panel. Either of them may come first and create it, yet there
 * must be only one.
 */
#include "query_window_fixture.h"
#include "roster_samples.h"
#include "twips_rect.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Initialised at namespace scope, normally before main() creates the application, so
// dockedPanelRect must work without one.
const TwipsRect kCentredPanel =
    QueryWindowFixture::dockedPanelRect(QueryWindowFixture::kCentredLeft, QueryWindowFixture::kCentredTop);

} // namespace

class PanelToggleTest : public QObject
{
    Q_OBJECT

private slots:
    void clicksShowAndHide();
    void clickBeforeFirstTickCreatesPanel();
    void toggleLeavesQueryWindowAlone_data();
    void toggleLeavesQueryWindowAlone();
};

void PanelToggleTest::clicksShowAndHide()
{
    QueryWindowFixture program;
    QVERIFY(program.waitForTicks(1));
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY(panel);

    program.clickToggle();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->twipsGeometry().rect(), kCentredPanel);
    // Ticks run in the shown and in the hidden state, since a tick that also set visibility would
    // undo the user's last click.
    QVERIFY(program.waitForTicks(2));
    QVERIFY2(panel->isVisible(), "a tick hid the panel");

    program.clickToggle();
    QVERIFY(!panel->isVisible());
    QVERIFY(program.waitForTicks(2));
    QVERIFY2(!panel->isVisible(), "a tick showed the panel");

    program.clickToggle();
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->twipsGeometry().rect(), kCentredPanel);
    QCOMPARE(panel->frameGeometry().topLeft(),
             QueryWindowFixture::dockedPanelPixel(QueryWindowFixture::kCentredLeft, QueryWindowFixture::kCentredTop));

    QCOMPARE(QueryWindowFixture::panelCount(), 1);
    // The same pointer after three clicks shows that hiding keeps the panel alive instead of
    // closing and rebuilding it.
    QCOMPARE(QueryWindowFixture::panel(), panel);
}

void PanelToggleTest::clickBeforeFirstTickCreatesPanel()
{
    QueryWindowFixture program;
    QVERIFY2(!QueryWindowFixture::panel(), "the panel exists before any tick or click");

    // Waiting for a tick before this click would defeat the test: the tick would create the panel
    // and the click would only show it.
    program.clickToggle();
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->twipsGeometry().rect(), kCentredPanel);

    // These ticks must take over the panel that the click made, without adding a second one,
    // moving it or hiding it.
    QVERIFY(program.waitForTicks(3));
    QCOMPARE(QueryWindowFixture::panelCount(), 1);
    QCOMPARE(QueryWindowFixture::panel(), panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->twipsGeometry().rect(), kCentredPanel);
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
    // The result state needs a confirmed query; the entry state holds the same record's numbers
    // unconfirmed, so the boxes have contents to lose in both rows.
    if (confirmed) {
        QVERIFY2(program.showResultOf(kSlot), "the query found no record");
        QCOMPARE(program.box(2)->text(), roster.names[kSlot]);
        QCOMPARE(program.box(3)->text(), roster.scoreTexts[kSlot]);
    } else {
        program.type(0, roster.idNumbers[kSlot]);
        program.type(1, roster.ticketNumbers[kSlot]);
    }
    QCOMPARE(program.button("Command3")->isVisible(), !confirmed);
    // Taken once the state is set up and before the first click. The same snapshot serves for the
    // panel shown, after a tick and the panel hidden again, so a change that the second click
    // reverts is still noticed.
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

QTEST_MAIN(PanelToggleTest)
#include "tst_panel_toggle.moc"
