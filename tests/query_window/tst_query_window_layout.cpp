/*
 * Holds the query window's controls against the list from ProgramOracle::controls(), with one data
 * row per control whose tag doubles as the object name that finds the widget. controls() compares
 * class, text, place, font and visibility, first in the entry state and then after record 1 is
 * shown. labelColours() takes the QLabel entries alone and compares their colours with the
 * application palette. Both build a new QueryWindowFixture per row, so no window state carries
 * over.
 */
#include "chinese_faces.h"
#include "program_oracle.h"
#include "query_window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int kTwipsPerPixel = 15;

// Integer division drops any remainder: a width of 1215 twips gives 81 pixels, and 1220 gives 81
// too.
QRect pixelsOf(const QRect &twips)
{
    return {twips.left() / kTwipsPerPixel, twips.top() / kTwipsPerPixel, twips.width() / kTwipsPerPixel,
            twips.height() / kTwipsPerPixel};
}

} // namespace

class QueryWindowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void labelColours_data();
    void labelColours();
};

void QueryWindowLayoutTest::controls_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<ChineseFace>("face");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("inEntryState");
    QTest::addColumn<bool>("inResultState");

    for (const ProgramOracle::Control &control : ProgramOracle::controls()) {
        QTest::newRow(qPrintable(control.name))
            << control.className << control.text << pixelsOf(control.twips) << control.font.face
            << control.font.pointSize << control.font.bold << control.inEntryState << control.inResultState;
    }
}

void QueryWindowLayoutTest::controls()
{
    QFETCH(QByteArray, kind);
    QFETCH(QString, text);
    QFETCH(QRect, pixels);
    QFETCH(ChineseFace, face);
    QFETCH(qreal, pointSize);
    QFETCH(bool, bold);
    QFETCH(bool, inEntryState);
    QFETCH(bool, inResultState);

    QueryWindowFixture fixture;
    auto *control = fixture.window.findChild<QWidget *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(control);
    // geometry() is relative to the parent, so the pixel comparison below holds only for a direct
    // child of the window.
    QCOMPARE(control->parentWidget(), &fixture.window);
    QCOMPARE(QByteArray(control->metaObject()->className()), kind);

    // The text sits in a different property for each class. A control of any other class skips
    // this step but still has its place, visibility and font checked.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
    } else if (auto *box = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(box->text(), text);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        // The accessible name must be the caption in one piece, even where the drawn text is split
        // over lines.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), text);
        // The narrow instructions button shows its caption as a column, one character a line.
        QString shown = text;
        if (button->objectName() == QLatin1String("Command4")) {
            QStringList characters;
            for (const QChar character : text)
                characters << QString(character);
            shown = characters.join(QLatin1Char('\n'));
        }
        QCOMPARE(button->text(), shown);
    }

    QCOMPARE(control->geometry(), pixels);

    // The face that resolves, in the first state that shows the control.
    const auto checkFace = [&] {
        // An empty string means that the font agrees. A failing QVERIFY2 returns from the lambda
        // only, so the lines after the call still run.
        const QString mismatch = faceMismatch(control->font(), face, pointSize, bold);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    };
    // isVisibleTo() tells whether the control would show along with the window, so the result
    // doesn't depend on the window being on screen.
    QCOMPARE(control->isVisibleTo(&fixture.window), inEntryState);
    if (inEntryState)
        checkFace();
    QVERIFY(fixture.showResultOf(1));
    QCOMPARE(control->isVisibleTo(&fixture.window), inResultState);
    if (!inEntryState)
        checkFace();
}

void QueryWindowLayoutTest::labelColours_data()
{
    QTest::addColumn<bool>("red");
    for (const ProgramOracle::Control &control : ProgramOracle::controls()) {
        if (control.className == "QLabel")
            QTest::newRow(qPrintable(control.name)) << control.red;
    }
}

void QueryWindowLayoutTest::labelColours()
{
    QFETCH(bool, red);

    QueryWindowFixture fixture;
    auto *label = fixture.window.findChild<QLabel *>(QLatin1String(QTest::currentDataTag()));
    QVERIFY(label);
    const QPalette system = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = label->palette().color(group, label->foregroundRole());
        // A label that isn't red must use the palette's ButtonText, in the active and the inactive
        // group alike.
        QCOMPARE(text, red ? QColor(255, 0, 0) : system.color(group, QPalette::ButtonText));
        QCOMPARE(label->palette().color(group, label->backgroundRole()), system.color(group, QPalette::Button));
    }
    // Without this flag the label would not paint the background colour compared above.
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(label->frameShape(), QFrame::NoFrame);
}

QTEST_MAIN(QueryWindowLayoutTest)
#include "tst_query_window_layout.moc"
