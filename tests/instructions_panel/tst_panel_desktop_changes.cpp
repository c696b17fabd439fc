/*
 * Checks that the instructions panel keeps to the query window's right edge while the desktop
 * changes around them: moves, lost or resized monitors, panels held on the screen, rolling up and
 * minimising. A test builds a FakeDesktop, makes the change through its fake window manager,
 * mostly lets some timer ticks pass so that the program can react, and then compares frames and
 * visibility. The expected positions follow from the window's width of 610 pixels, the panel's 305
 * and the 915 of both together.
 */
#include "fake_window_system.h"
#include "query_window_fixture.h"

#include <QTest>

#include <memory>

namespace {

// Offscreen, the query window's outer rectangle is 610 x 339 pixels and the
// panel's 305 x 339.
const QRect kLeftMonitor(0, 0, 1280, 800);
// Starts where the left monitor ends, so the two form one area 2560 pixels wide.
const QRect kRightMonitor(1280, 0, 1280, 800);
const QRect kLowerMonitor(0, 800, 1280, 800);
const QRect kWideScreen(0, 0, 1920, 1080);

// The program on a desktop that the test changes as a window manager would.
struct FakeDesktop {
    // The fake is created first and its ownership handed to the program. The plain pointer is kept
    // only to steer it, so windowManager must stay declared before program and must not be deleted
    // here.
    explicit FakeDesktop(const QList<QRect> &screens)
        : windowManager(new FakeWindowSystem(screens))
        , program(std::unique_ptr<WindowSystem>(windowManager))
    { }

    QRect frame() const { return windowManager->frameGeometry(program.window); }

    // What is wrong with the panel's place against the query window's frame.
    QString dockingError() const
    {
        // Needs an existing panel, but not a visible one: tests also call this while it is hidden.
        // Only the top left corner is compared, not the size.
        const QRect shown = windowManager->frameGeometry(*QueryWindowFixture::panel());
        // topRight() is the last column inside the frame, so the panel belongs one further right:
        // with the window at 365 that column is 974 and the panel starts at 975.
        const QPoint docked = frame().topRight() + QPoint(1, 0);
        if (shown.topLeft() == docked)
            return QString();
        return QStringLiteral("the panel stands at %1,%2, not at %3,%4")
            .arg(shown.left())
            .arg(shown.top())
            .arg(docked.x())
            .arg(docked.y());
    }

    // Expects the panel to be hidden, since the click toggles it. False means that no tick came or
    // that the panel didn't appear.
    [[nodiscard]] bool showPanel()
    {
        if (!program.waitForTicks(1))
            return false;
        program.clickToggle();
        return QueryWindowFixture::panel()->isVisible();
    }

    FakeWindowSystem *windowManager;
    QueryWindowFixture program;
};

} // namespace

// Each test has a FakeDesktop of its own, so screens and window places don't carry over from one
// row to the next.
class PanelDesktopChangesTest : public QObject
{
    Q_OBJECT

private slots:
    void docksAsSoonAsTheFrameMoves_data();
    void docksAsSoonAsTheFrameMoves();
    void windowComesOntoARemainingMonitor_data();
    void windowComesOntoARemainingMonitor();
    void panelHeldOverTheWindowMakesRoom_data();
    void panelHeldOverTheWindowMakesRoom();
    void panelHiddenForLackOfRoomComesBack();
    void rolledUpWindowTakesThePanelOffTheScreen_data();
    void rolledUpWindowTakesThePanelOffTheScreen();
    void minimisedWindowIsLeftToTheWindowManager_data();
    void minimisedWindowIsLeftToTheWindowManager();
    void fixedSizeWindowRefusesStates_data();
    void fixedSizeWindowRefusesStates();
};

void PanelDesktopChangesTest::docksAsSoonAsTheFrameMoves_data()
{
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::newRow("one move") << QList<QPoint> {{300, 200}};
    QTest::newRow("a drag's steps") << QList<QPoint> {{290, 195}, {280, 190}, {270, 185}, {240, 170}};
    // The window still fits, ending at 1810, but the panel reaches 2115 on a screen 1920 wide. It
    // must dock there all the same.
    QTest::newRow("beyond the screen's edge") << QList<QPoint> {{1200, 700}};
}

// No tick comes between the move and the look.
void PanelDesktopChangesTest::docksAsSoonAsTheFrameMoves()
{
    QFETCH(QList<QPoint>, moves);
    FakeDesktop desktop({kWideScreen});
    QVERIFY(desktop.showPanel());
    // Checked after each step of a drag, so a panel that only catches up at the end fails.
    for (const QPoint &move : moves) {
        desktop.windowManager->moveByWindowManager(desktop.program.window, move);
        QCOMPARE(desktop.frame().topLeft(), move);
        QCOMPARE(desktop.dockingError(), QString());
    }
}

void PanelDesktopChangesTest::windowComesOntoARemainingMonitor_data()
{
    QTest::addColumn<QList<QRect>>("before");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<QList<QRect>>("after");
    QTest::addColumn<QPoint>("expected");
    const QList<QRect> sideBySide {kLeftMonitor, kRightMonitor};
    // The window moves left just far enough for both to fit: 1280 - 915 = 365. The height fits
    // already and stays at 180.
    QTest::newRow("monitor off, beside its panel")
        << sideBySide << QPoint(1500, 180) << true << QList<QRect> {kLeftMonitor} << QPoint(365, 180);
    // A hidden panel claims no room, so only the window has to fit: 1280 - 610 = 670.
    QTest::newRow("monitor off, panel hidden")
        << sideBySide << QPoint(1500, 180) << false << QList<QRect> {kLeftMonitor} << QPoint(670, 180);
    QTest::newRow("left on the remaining monitor")
        << sideBySide << QPoint(100, 150) << true << QList<QRect> {kLeftMonitor} << QPoint(100, 150);
    // Only the height is out of range: 800 - 339 = 461.
    QTest::newRow("lower monitor off") << QList<QRect> {kLeftMonitor, kLowerMonitor} << QPoint(300, 1000) << false
                                       << QList<QRect> {kLeftMonitor} << QPoint(300, 461);
    // 800 pixels can't hold the 915 of both, so the window alone is fitted: 800 - 610 = 190. The
    // panel then docks at 800, just off the screen, and still counts as shown.
    QTest::newRow("shrunk below both") << QList<QRect> {kWideScreen} << QPoint(700, 120) << true
                                       << QList<QRect> {{0, 0, 800, 600}} << QPoint(190, 120);
    // The window is 10 pixels wider and 39 taller than the screen, so it overhangs on both sides:
    // 100 - 5 = 95 and 100 - 19 = 81, half of 39 being cut to 19.
    QTest::newRow("shrunk below the window: centred") << QList<QRect> {kWideScreen} << QPoint(700, 120) << true
                                                      << QList<QRect> {{100, 100, 600, 300}} << QPoint(95, 81);
}

void PanelDesktopChangesTest::windowComesOntoARemainingMonitor()
{
    QFETCH(QList<QRect>, before);
    QFETCH(QPoint, place);
    QFETCH(bool, panelShown);
    QFETCH(QList<QRect>, after);
    QFETCH(QPoint, expected);
    FakeDesktop desktop(before);
    QVERIFY(desktop.program.waitForTicks(1));
    if (panelShown)
        desktop.program.clickToggle();
    desktop.windowManager->moveByWindowManager(desktop.program.window, place);
    QVERIFY(desktop.program.waitForTicks(2));
    // The program must have left the window alone so far; otherwise the comparison after the
    // change of screens would prove nothing.
    QCOMPARE(desktop.frame().topLeft(), place);

    desktop.windowManager->setScreens(after);
    QVERIFY(desktop.program.waitForTicks(2));
    QCOMPARE(desktop.frame().topLeft(), expected);
    QCOMPARE(desktop.dockingError(), QString());
    QCOMPARE(QueryWindowFixture::panel()->isVisible(), panelShown);
}

void PanelDesktopChangesTest::panelHeldOverTheWindowMakesRoom_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QPoint>("expected");
    QTest::addColumn<bool>("panelShown");
    // At 900 the window reaches to 1510, so a panel kept on a screen 1280 wide would lie over it.
    // Moving the window to 1280 - 915 = 365 makes room for both.
    QTest::newRow("room to the left") << QRect(0, 0, 1280, 1024) << QPoint(900, 100) << QPoint(365, 100) << true;
    QTest::newRow("room for both already") << QRect(0, 0, 1280, 1024) << QPoint(100, 100) << QPoint(100, 100) << true;
    // No move can fit 915 pixels into 800, so the window stays where it is and the panel is hidden
    // instead.
    QTest::newRow("screen narrower than both")
        << QRect(0, 0, 800, 600) << QPoint(150, 100) << QPoint(150, 100) << false;
}

// As mutter keeps a frameless window wholly on the screen.
void PanelDesktopChangesTest::panelHeldOverTheWindowMakesRoom()
{
    QFETCH(QRect, screen);
    QFETCH(QPoint, place);
    QFETCH(QPoint, expected);
    QFETCH(bool, panelShown);
    FakeDesktop desktop({screen});
    desktop.windowManager->keepPanelsOnScreen(true);
    QVERIFY(desktop.showPanel());
    desktop.windowManager->moveByWindowManager(desktop.program.window, place);
    QVERIFY(desktop.program.waitForTicks(3));

    QCOMPARE(desktop.frame().topLeft(), expected);
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QCOMPARE(panel->isVisible(), panelShown);
    // A hidden panel covers nothing, so its place matters only when it is shown.
    if (panelShown) {
        QCOMPARE(desktop.dockingError(), QString());
        QVERIFY(!desktop.windowManager->frameGeometry(*panel).intersects(desktop.frame()));
    }
}

// The user did not hide it: once there is room beside the window it is back.
void PanelDesktopChangesTest::panelHiddenForLackOfRoomComesBack()
{
    FakeDesktop desktop({{0, 0, 800, 600}});
    desktop.windowManager->keepPanelsOnScreen(true);
    // The panel does appear at first, even on this narrow screen; it is hidden only in the ticks
    // after the move.
    QVERIFY(desktop.showPanel());
    desktop.windowManager->moveByWindowManager(desktop.program.window, QPoint(150, 100));
    QVERIFY(desktop.program.waitForTicks(3));
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY2(!panel->isVisible(), "the panel stays over the window on a screen too narrow for both");
    // Hiding for lack of room also changes what the window reports, unlike rolling up, where
    // instructionsShown() keeps its value.
    QVERIFY(!desktop.program.window.instructionsShown());

    desktop.windowManager->setScreens({kWideScreen});
    QVERIFY(desktop.program.waitForTicks(2));
    QVERIFY2(panel->isVisible(), "the panel is not back once it fits beside the window");
    QVERIFY(desktop.program.window.instructionsShown());
    // The window needn't move for the panel's return: 150 + 915 = 1065 fits into 1920.
    QCOMPARE(desktop.frame().topLeft(), QPoint(150, 100));
    QCOMPARE(desktop.dockingError(), QString());
}

void PanelDesktopChangesTest::rolledUpWindowTakesThePanelOffTheScreen_data()
{
    QTest::addColumn<bool>("panelShown");
    QTest::newRow("panel shown") << true;
    QTest::newRow("panel hidden") << false;
}

void PanelDesktopChangesTest::rolledUpWindowTakesThePanelOffTheScreen()
{
    QFETCH(bool, panelShown);
    FakeDesktop desktop({kWideScreen});
    QVERIFY(desktop.program.waitForTicks(1));
    if (panelShown)
        desktop.program.clickToggle();
    InstructionsPanel *panel = QueryWindowFixture::panel();

    desktop.windowManager->setShaded(desktop.program.window, true);
    QVERIFY(desktop.program.waitForTicks(1));
    QVERIFY2(!panel->isVisible(), "the panel stays beside the rolled-up window");
    // The panel is off the screen in both rows, but the window still remembers whether it is to be
    // shown, and unrolling goes by that.
    QCOMPARE(desktop.program.window.instructionsShown(), panelShown);

    // Moved while rolled up, so the panel can't simply reappear at its old place but must dock at
    // the new one.
    desktop.windowManager->moveByWindowManager(desktop.program.window, QPoint(200, 100));
    desktop.windowManager->setShaded(desktop.program.window, false);
    QVERIFY(desktop.program.waitForTicks(1));
    QCOMPARE(panel->isVisible(), panelShown);
    QCOMPARE(desktop.dockingError(), QString());
    // One click must be enough to flip the panel, which shows that hiding it for the roll-up left
    // the toggle in step.
    desktop.program.clickToggle();
    QCOMPARE(panel->isVisible(), !panelShown);
}

void PanelDesktopChangesTest::minimisedWindowIsLeftToTheWindowManager_data()
{
    QTest::addColumn<QList<QRect>>("screensWhileMinimised");
    QTest::addColumn<QPoint>("restoredAt");
    QTest::newRow("nothing else changed") << QList<QRect> {kLeftMonitor, kRightMonitor} << QPoint(1500, 180);
    // Once restored, the window is fitted to the left monitor together with its panel: 1280 - 915
    // = 365.
    QTest::newRow("its monitor turned off") << QList<QRect> {kLeftMonitor} << QPoint(365, 180);
}

// Moving a minimised window would restore it on some platforms.
void PanelDesktopChangesTest::minimisedWindowIsLeftToTheWindowManager()
{
    QFETCH(QList<QRect>, screensWhileMinimised);
    QFETCH(QPoint, restoredAt);
    FakeDesktop desktop({kLeftMonitor, kRightMonitor});
    QVERIFY(desktop.showPanel());
    desktop.windowManager->moveByWindowManager(desktop.program.window, QPoint(1500, 180));
    desktop.program.window.showMinimized();
    desktop.windowManager->setScreens(screensWhileMinimised);
    QVERIFY(desktop.program.waitForTicks(3));
    QVERIFY(desktop.program.window.isMinimized());
    // The place is unchanged even in the row where its monitor is gone; the correction has to wait
    // for the restore below.
    QCOMPARE(desktop.frame().topLeft(), QPoint(1500, 180));
    QVERIFY2(QueryWindowFixture::panel()->isVisible(), "the program hid the panel of the minimised window");

    desktop.program.window.showNormal();
    QVERIFY(desktop.program.waitForTicks(2));
    QCOMPARE(desktop.frame().topLeft(), restoredAt);
    QCOMPARE(desktop.dockingError(), QString());
}

void PanelDesktopChangesTest::fixedSizeWindowRefusesStates_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("full screen") << Qt::WindowFullScreen;
    QTest::newRow("maximised") << Qt::WindowMaximized;
}

void PanelDesktopChangesTest::fixedSizeWindowRefusesStates()
{
    QFETCH(Qt::WindowState, state);
    FakeDesktop desktop({kWideScreen});
    QWidget &window = desktop.program.window;
    const QSize size = window.size();
    window.setWindowState(state);
    // Makes sure the state was really set; without this the next comparison could pass with
    // nothing refused.
    QVERIFY(window.windowState().testFlag(state));
    // The refusal comes through the event loop, so this keeps processing events until the state is
    // gone or the time runs out.
    QTRY_COMPARE(window.windowState(), Qt::WindowNoState);
    QCOMPARE(window.size(), size);
}

QTEST_MAIN(PanelDesktopChangesTest)
#include "tst_panel_desktop_changes.moc"
