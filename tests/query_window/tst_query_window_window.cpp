/*
 * Checks the query window as a top-level window: caption, frame buttons, fixed size, icon,
 * starting state, position and the ways to end the program. The position is compared twice, in
 * pixels against the screen and in twips against the same arithmetic done in float. Ending runs
 * through the exit button or a close request, with the panel shown or hidden, and must leave the
 * window hidden, the timer stopped and no panel behind. Steps that depend on the window system or
 * on the timer are polled or waited for.
 */
#include "instructions_panel/instructions_panel.h"
#include "program_oracle.h"
#include "query_window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <limits>

namespace {

constexpr float kTwipsPerPixel = 15.0f;
// In milliseconds. endingTheProgram() waits three intervals, 150 ms, to show that no further tick
// comes.
constexpr int kTimerInterval = 50;
const QSize kClientSize(606, 335);

// An odd remainder can't be halved in whole pixels, hence the tolerance. A 607 pixel frame on a
// 1920 pixel screen belongs at 656.5, so 656 and 657 both pass.
bool centredWithinAPixel(const QRect &outer, const QRect &screen)
{
    return qAbs(outer.left() - (screen.width() - outer.width()) / 2.0) <= 1.0
        && qAbs(outer.top() - (screen.height() - outer.height()) / 2.0) <= 1.0;
}

} // namespace

class QueryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void captionSizeAndFrame();
    void startsInEntryStateWithFocusInIdBox();
    void centredOnScreen();
    void endingTheProgram_data();
    void endingTheProgram();
};

void QueryWindowTest::captionSizeAndFrame()
{
    const QString caption = ProgramOracle::text("window_title");
    QueryWindowFixture fixture;
    QueryWindow &window = fixture.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.windowTitle(), caption);
    // The handle is null until the native window exists, so this check must come before the calls
    // through it.
    QVERIFY(window.windowHandle());
    QCOMPARE(window.windowHandle()->title(), caption);
    // Platforms append a display name, where one is set, to every caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());

    QCOMPARE(window.size(), kClientSize);
    // Equal minimum and maximum sizes keep the user from resizing the window. The size leaves out
    // the frame.
    QCOMPARE(window.minimumSize(), kClientSize);
    QCOMPARE(window.maximumSize(), kClientSize);

    QCOMPARE(window.windowType(), Qt::Window);
    // The flags are read from the widget and from its native window, as the two are held
    // separately.
    for (const Qt::WindowFlags flags : {window.windowFlags(), window.windowHandle()->flags()}) {
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
    }

    QVERIFY(!window.windowIcon().isNull());
    QVERIFY(window.windowIcon().availableSizes().contains(QSize(48, 48)));
    QVERIFY(!window.windowHandle()->icon().isNull());

    const QPalette system = QApplication::palette();
    QVERIFY(window.autoFillBackground());
    QCOMPARE(window.palette().color(window.backgroundRole()), system.color(QPalette::Button));
}

void QueryWindowTest::startsInEntryStateWithFocusInIdBox()
{
    QueryWindowFixture fixture;
    QCOMPARE(fixture.boxTexts(), QStringList(4, QString()));
    QCOMPARE(fixture.visibleControls(), QueryWindowFixture::entryState());
    // A QLineEdit starts with a limit of 32767 characters, so the largest int shows that the limit
    // was lifted.
    for (int index = 0; index < 4; ++index)
        QCOMPARE(fixture.box(index)->maxLength(), std::numeric_limits<int>::max());
    QTRY_COMPARE(QApplication::focusWidget(), fixture.box(0));
}

void QueryWindowTest::centredOnScreen()
{
    QueryWindowFixture fixture;
    QueryWindow &window = fixture.window;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    // The frame comes with showing; the window must end up centred with it.
    QTRY_VERIFY(window.frameGeometry().size() != window.size());
    QTRY_VERIFY(centredWithinAPixel(window.frameGeometry(), screen));
    const QRect outer = window.frameGeometry();

    // For a 607 pixel frame on a 1920 pixel screen this is (28800 - 9105) / 2 = 9847.5 twips, a
    // half that whole pixels would lose.
    const float expectedLeft = (float(screen.width()) * kTwipsPerPixel - float(outer.width()) * kTwipsPerPixel) / 2;
    const float expectedTop = (float(screen.height()) * kTwipsPerPixel - float(outer.height()) * kTwipsPerPixel) / 2;
    const TwipsGeometry &twips = window.twipsGeometry();
    // Exact comparison works because the products are whole numbers small enough for float, and
    // halving them is exact.
    QVERIFY2(twips.left() == expectedLeft,
             qPrintable(QStringLiteral("left %1, expected %2").arg(twips.left()).arg(expectedLeft)));
    QVERIFY2(twips.top() == expectedTop,
             qPrintable(QStringLiteral("top %1, expected %2").arg(twips.top()).arg(expectedTop)));
}

void QueryWindowTest::endingTheProgram_data()
{
    QTest::addColumn<bool>("inResultState");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<bool>("byExitButton");
    QTest::newRow("exit button, panel hidden") << true << false << true;
    QTest::newRow("exit button, panel shown") << true << true << true;
    QTest::newRow("close request in entry state, panel hidden") << false << false << false;
    QTest::newRow("close request in entry state, panel shown") << false << true << false;
    QTest::newRow("close request in result state, panel shown") << true << true << false;
}

void QueryWindowTest::endingTheProgram()
{
    QFETCH(bool, inResultState);
    QFETCH(bool, panelShown);
    QFETCH(bool, byExitButton);

    QueryWindowFixture fixture;
    if (inResultState)
        QVERIFY(fixture.showResultOf(1));
    // The timer builds the panel, so it may not exist yet. Waiting here also keeps the call
    // through panel() below from meeting null.
    QTRY_VERIFY(QueryWindowFixture::panel());
    if (panelShown) {
        fixture.clickToggle();
        QTRY_VERIFY(QueryWindowFixture::panel()->isVisible());
    }

    using enum QueryWindowFixture::Ending;
    QCOMPARE(fixture.exitCodeOfEnding(byExitButton ? ExitButton : CloseRequest), 0);

    QVERIFY(!fixture.window.isVisible());
    QVERIFY(!fixture.timer()->isActive());
    QCOMPARE(QueryWindowFixture::panelCount(), 0);
    // Were the timer still ticking, it would build the panel again.
    QTest::qWait(3 * kTimerInterval);
    QVERIFY(!QueryWindowFixture::panel());
}

QTEST_MAIN(QueryWindowTest)
#include "tst_query_window_window.moc"
