/*
 * Checks where the instructions panel stands, and when it exists, as the query window moves, nears
 * the screen edge or loses its panel. All but one of the tests start a whole program in a
 * QueryWindowFixture, wait for ticks to create the panel, then compare its twips rectangle, and
 * often its pixel position, with the fixture's docking helpers. keepsHalfTwips instead builds the
 * panel itself beside a bare widget and compares it with literal numbers. A test that takes the
 * panel from the fixture must first let a tick create it.
 */
#include "chinese_faces.h"
#include "program_oracle.h"
#include "query_window_fixture.h"
#include "twips_rect.h"
#include "units/twips.h"
#include "window_system/window_system.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

constexpr float kCentredLeft = QueryWindowFixture::kCentredLeft;
constexpr float kCentredTop = QueryWindowFixture::kCentredTop;

} // namespace

class PanelDockingTest : public QObject
{
    Q_OBJECT

private slots:
    void firstTickCreatesHiddenDockedPanel();
    void panelWindowAndUsageText();
    void followsMovedQueryWindow_data();
    void followsMovedQueryWindow();
    void keepsHalfTwips_data();
    void keepsHalfTwips();
    void staysBeyondScreenEdge_data();
    void staysBeyondScreenEdge();
    void closedPanelIsBuiltAgain_data();
    void closedPanelIsBuiltAgain();
};

void PanelDockingTest::firstTickCreatesHiddenDockedPanel()
{
    QueryWindowFixture program;
    QVERIFY2(!QueryWindowFixture::panel(), "the panel exists before the first tick");
    QVERIFY(program.waitForTicks(1));

    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    // The place is checked twice: the twips rectangle holds the exact docking values, the frame
    // position the whole pixel at which the window ended up.
    QCOMPARE(panel->twipsGeometry().rect(), QueryWindowFixture::dockedPanelRect(kCentredLeft, kCentredTop));
    QCOMPARE(panel->frameGeometry().topLeft(), QueryWindowFixture::dockedPanelPixel(kCentredLeft, kCentredTop));

    // Without a parent the panel is a window of its own, so the query window does not own or
    // delete it through the widget tree.
    QVERIFY(panel->isWindow());
    QCOMPARE(panel->parentWidget(), nullptr);
    QCOMPARE(panel->windowType(), Qt::Tool);
    QVERIFY(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Further ticks must find the panel that is there. The count of one and the unchanged pointer
    // rule out a second panel and a replaced one, and it stays hidden because nothing has toggled
    // it.
    QVERIFY(program.waitForTicks(3));
    QCOMPARE(QueryWindowFixture::panelCount(), 1);
    QCOMPARE(QueryWindowFixture::panel(), panel);
    QVERIFY(!panel->isVisible());
}

void PanelDockingTest::panelWindowAndUsageText()
{
    QueryWindowFixture program;
    QVERIFY(program.waitForTicks(1));
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY(panel);
    QCOMPARE(panel->windowTitle(), ProgramOracle::text("panel_title"));

    const auto *label = panel->findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label);
    const QStringList lines = label->text().split(QStringLiteral("\r\n"));
    const QStringList expected = ProgramOracle::usageLines();
    // One line more than the oracle supplies: the last is the contact line, checked apart because
    // its number is matched by shape and not by value. The size is compared first because first()
    // needs at least that many lines.
    QCOMPARE(lines.size(), expected.size() + 1);
    QCOMPARE(lines.first(expected.size()), expected);
    const QString contact = lines.last();
    const QString opening = ProgramOracle::contactLineStart();
    const QString closing = ProgramOracle::contactLineEnd();
    QVERIFY2(contact.startsWith(opening) && contact.endsWith(closing), qPrintable(contact));
    // Cuts out what stands between the two fixed parts. With an opening of 5 characters, a closing
    // of 2 and a line of 18, that is 11 characters from index 5.
    const QString number = contact.sliced(opening.size(), contact.size() - opening.size() - closing.size());
    // Hyphens may stand only between digits, and at least two characters are needed: 12-34 passes,
    // -12 and 7 do not.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9][0-9-]*[0-9]$")).match(number).hasMatch(), qPrintable(number));

    // 15 twips to a pixel; the oracle's twips are whole pixels.
    const QRect twips = ProgramOracle::usageLabelTwips();
    QCOMPARE(label->geometry(), QRect(twips.topLeft() / 15, twips.size() / 15));
    const ProgramOracle::Font font = ProgramOracle::usageLabelFont();
    const QString mismatch = faceMismatch(label->font(), font.face, font.pointSize, font.bold);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QVERIFY(label->wordWrap());
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

void PanelDockingTest::followsMovedQueryWindow_data()
{
    // Two choices crossed give four rows: whether the panel is on the screen during the move, and
    // whether the window is moved in whole pixels through Qt or by writing twips that no whole
    // pixel can hold.
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<bool>("moveInTwips");

    QTest::newRow("shown, window dragged") << true << false;
    QTest::newRow("shown, half twips written") << true << true;
    QTest::newRow("hidden, window dragged") << false << false;
    QTest::newRow("hidden, half twips written") << false << true;
}

void PanelDockingTest::followsMovedQueryWindow()
{
    QFETCH(bool, panelShown);
    QFETCH(bool, moveInTwips);

    QueryWindowFixture program;
    QVERIFY(QTest::qWaitForWindowExposed(&program.window));
    QVERIFY(program.waitForTicks(1));
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY(panel);
    if (panelShown)
        program.clickToggle();
    QCOMPARE(panel->isVisible(), panelShown);
    const TwipsRect before = panel->twipsGeometry().rect();
    // Kept to show later that a move changes only the position; rounding at a new fraction of a
    // pixel must not make the panel a pixel larger or smaller.
    const QSize pixelSize = panel->size();

    QCOMPARE(before, QueryWindowFixture::dockedPanelRect(kCentredLeft, kCentredTop));

    // Pixels (40, 60) are twips (600, 900).
    TwipsGeometry &query = program.window.twipsGeometry();
    // In the twips rows 1000.5 / 15 is 66.7 and 1207.5 / 15 is 80.5, so a position read back from
    // whole pixels would no longer give these values.
    const float left = moveInTwips ? 1000.5f : 600.0f;
    const float top = moveInTwips ? 1207.5f : 900.0f;
    if (moveInTwips) {
        query.setLeft(left);
        query.setTop(top);
    } else {
        program.window.move(40, 60);
    }

    QVERIFY(program.waitForTicks(2));
    QCOMPARE(panel->twipsGeometry().rect(), QueryWindowFixture::dockedPanelRect(left, top));
    QCOMPARE(panel->frameGeometry().topLeft(), QueryWindowFixture::dockedPanelPixel(left, top));
    QCOMPARE(panel->size(), pixelSize);
    QCOMPARE(panel->isVisible(), panelShown);
    // Docking must leave the query window where it was put. In the twips rows the fractions
    // themselves must survive, not a whole-pixel value such as 67 * 15 = 1005.
    if (moveInTwips)
        QCOMPARE(std::pair(query.left(), query.top()), std::pair(1000.5f, 1207.5f));
    else
        QCOMPARE(program.window.pos(), QPoint(40, 60));

    if (!panelShown) {
        // No tick is waited for after this click, so a panel that was hidden during the move must
        // be in its new place as soon as it is shown.
        program.clickToggle();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->twipsGeometry().rect(), QueryWindowFixture::dockedPanelRect(left, top));
    }
}

void PanelDockingTest::keepsHalfTwips_data()
{
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("top");
    QTest::addColumn<float>("panelWidth");
    QTest::addColumn<float>("panelLeft");

    // The panel begins at the window's right edge with half its width, and takes over top and
    // height: 1000 + 9165 = 10165 and 9165 / 2 = 4582.5. Halves of this size are exact in a float,
    // so no rounding enters the expected values.
    QTest::newRow("odd width") << 9165.0f << 5085.0f << 1000.0f << 1200.0f << 4582.5f << 10165.0f;
    QTest::newRow("odd width, half-twip left") << 9165.0f << 5085.0f << 1000.5f << 1200.0f << 4582.5f << 10165.5f;
    QTest::newRow("half twips everywhere") << 9165.0f << 5085.5f << 1000.5f << 1207.5f << 4582.5f << 10165.5f;
    QTest::newRow("even width") << 9090.0f << 5085.0f << 1425.0f << 1200.0f << 4545.0f << 10515.0f;
}

// Docked to a plain window, so that only the panel's own Load is at work.
void PanelDockingTest::keepsHalfTwips()
{
    QFETCH(float, width);
    QFETCH(float, height);
    QFETCH(float, left);
    QFETCH(float, top);
    QFETCH(float, panelWidth);
    QFETCH(float, panelLeft);

    // The order of declaration matters: locals are destroyed in reverse, so the panel goes before
    // the geometry and window system it was given, and the geometry before its window.
    QWidget window;
    WindowSystem windowSystem;
    TwipsGeometry windowGeometry(window, windowSystem);
    windowGeometry.setWidth(width);
    windowGeometry.setHeight(height);
    windowGeometry.setLeft(left);
    windowGeometry.setTop(top);
    // The window's own rectangle is checked first, so that a failure further down points to the
    // panel. The parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(windowGeometry.rect(), (TwipsRect {left, top, width, height}));

    InstructionsPanel panel(windowGeometry, windowSystem);
    QVERIFY(!panel.isVisible());
    QCOMPARE(panel.twipsGeometry().rect(), (TwipsRect {panelLeft, top, panelWidth, height}));
}

void PanelDockingTest::staysBeyondScreenEdge_data()
{
    QTest::addColumn<float>("panelLeftPastEdge");
    QTest::addColumn<bool>("whollyOff");

    // The offset is measured in twips from the screen's right edge to the panel's left edge: -1500
    // lies 100 pixels inside it, 600 lies 40 pixels beyond it.
    QTest::newRow("partly off the screen") << -1500.0f << false;
    QTest::newRow("wholly off the screen") << 600.0f << true;
}

void PanelDockingTest::staysBeyondScreenEdge()
{
    QFETCH(float, panelLeftPastEdge);
    QFETCH(bool, whollyOff);

    QueryWindowFixture program;
    QVERIFY(QTest::qWaitForWindowExposed(&program.window));
    QVERIFY(program.waitForTicks(1));
    InstructionsPanel *panel = QueryWindowFixture::panel();
    QVERIFY(panel);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TwipsGeometry &query = program.window.twipsGeometry();
    // The docking rule solved for the window: the panel's left is the window's left plus its
    // width, so taking the width off here puts the panel at the screen edge plus the offset. On a
    // screen 1920 pixels wide the edge is 28800 twips, and the first row puts the panel at 27300.
    const float queryLeft = twips::fromPixels(screen.width()) - query.width() + panelLeftPastEdge;
    query.setLeft(queryLeft);
    program.clickToggle();
    QVERIFY(program.waitForTicks(2));

    QCOMPARE(query.left(), queryLeft);
    // Only the left was written, so the top is still the centred one.
    QCOMPARE(panel->twipsGeometry().rect(), QueryWindowFixture::dockedPanelRect(queryLeft, kCentredTop));
    QVERIFY(panel->isVisible());
    const QRect shown = panel->frameGeometry();
    QVERIFY2(shown.right() > screen.right(), "the panel was kept on the screen");
    // QRect::right() is the last column inside, left + width - 1, so a panel that starts one pixel
    // further is already wholly off.
    QCOMPARE(shown.left() > screen.right(), whollyOff);
}

void PanelDockingTest::closedPanelIsBuiltAgain_data()
{
    QTest::addColumn<bool>("panelShown");

    QTest::newRow("closed while shown") << true;
    QTest::newRow("closed while hidden") << false;
}

void PanelDockingTest::closedPanelIsBuiltAgain()
{
    QFETCH(bool, panelShown);

    QueryWindowFixture program;
    QVERIFY(program.waitForTicks(1));
    // A QPointer turns null when its object is deleted, which is how the test sees that closing
    // destroys the panel; a plain pointer would dangle.
    QPointer<InstructionsPanel> closed = QueryWindowFixture::panel();
    QVERIFY(closed);
    if (panelShown)
        program.clickToggle();
    QCOMPARE(closed->isVisible(), panelShown);

    QVERIFY(closed->close());
    // The deletion may come from the event loop after close() has returned, so events are handled
    // until the pointer clears. A lookup before that could still find the old panel.
    QTRY_VERIFY(closed.isNull());
    QVERIFY(program.waitForTicks(1));

    InstructionsPanel *rebuilt = QueryWindowFixture::panel();
    QVERIFY(rebuilt);
    QCOMPARE(QueryWindowFixture::panelCount(), 1);
    // Expected in both rows: a panel closed while shown comes back hidden.
    QVERIFY(!rebuilt->isVisible());
    QCOMPARE(rebuilt->twipsGeometry().rect(), QueryWindowFixture::dockedPanelRect(kCentredLeft, kCentredTop));

    // The toggle must act on the rebuilt panel and not on the one that was destroyed.
    program.clickToggle();
    QVERIFY(rebuilt->isVisible());
}

QTEST_MAIN(PanelDockingTest)
#include "tst_panel_docking.moc"
