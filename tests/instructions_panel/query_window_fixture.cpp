/*
 * Starts the query window, drives it with simulated keys and clicks, and reads back its geometry
 * and the state of its controls. The signal spy records Timer1's ticks from construction on, and
 * waiting means waiting for its total to grow. The panel isn't held here but looked up among the
 * application's top-level windows at each call, so its pointer is only as good as the window
 * behind it.
 */
#include "query_window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>

TwipsRect twipsRectOf(const TwipsGeometry &geometry)
{
    return {geometry.left(), geometry.top(), geometry.width(), geometry.height()};
}

// QCOMPARE uses this for its failure message and frees the returned text. Nine significant digits
// tell any two floats apart, so unequal rectangles never print alike.
char *toString(const TwipsRect &rect)
{
    return QTest::toString(QStringLiteral("(left %1, top %2, width %3, height %4)")
                               .arg(rect.left, 0, 'g', 9)
                               .arg(rect.top, 0, 'g', 9)
                               .arg(rect.width, 0, 'g', 9)
                               .arg(rect.height, 0, 'g', 9));
}

// The spy looks Timer1 up inside form1_, so form1_ must stay declared before ticks_. It listens
// before the window is shown.
QueryWindowFixture::QueryWindowFixture()
    : form1_(std::make_unique<Form1>())
    , ticks_(timer(), &QTimer::timeout)
{
    form1_->show();
}

QTimer *QueryWindowFixture::timer() const
{
    return form1_->findChild<QTimer *>(QStringLiteral("Timer1"));
}

Form2 *QueryWindowFixture::panel()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->objectName() == QLatin1String("Form2"))
            return qobject_cast<Form2 *>(window);
    }
    return nullptr;
}

int QueryWindowFixture::panelCount()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(), [](const QWidget *window) {
        return window->objectName() == QLatin1String("Form2");
    }));
}

TwipsRect QueryWindowFixture::dockedPanelRect() const
{
    const TwipsGeometry &query = form1_->twipsGeometry();
    return {query.width() + query.left(), query.top(), query.width() / 2, query.height()};
}

QPoint QueryWindowFixture::dockedPanelTopLeft() const
{
    // x plus width, because QRect::right() is one pixel less: a frame at 100 and 610 wide puts the
    // panel at 710.
    const QRect outer = form1_->frameGeometry();
    return {outer.x() + outer.width(), outer.y()};
}

bool QueryWindowFixture::waitForTicks(int count)
{
    // Counted from the present total, so ticks already recorded don't satisfy the wait. After five
    // seconds without enough of them the result is false.
    const qsizetype target = ticks_.count() + count;
    return QTest::qWaitFor([&] { return ticks_.count() >= target; }, 5000);
}

void QueryWindowFixture::click(const char *buttonName)
{
    QTest::mouseClick(control<QPushButton>(buttonName), Qt::LeftButton);
}

void QueryWindowFixture::query(const Record &record)
{
    // The keys add to what the boxes hold; nothing is cleared first.
    QTest::keyClicks(control<QLineEdit>("Text1(0)"), record.id);
    QTest::keyClicks(control<QLineEdit>("Text1(1)"), record.ticket);
    // A miss would otherwise wait in its message box for good.
    QTimer dismissMessage;
    QObject::connect(&dismissMessage, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    // Must run before the click, which doesn't return while a modal box is open. The box's own
    // event loop fires this zero-interval timer, and the rejection lets the click finish.
    dismissMessage.start(0);
    click("Command3");
}

QStringList QueryWindowFixture::controlStates() const
{
    QStringList states;
    const QList<QWidget *> children = form1_->findChildren<QWidget *>();
    for (const QWidget *child : children) {
        QString text;
        if (const auto *box = qobject_cast<const QLineEdit *>(child))
            text = box->text();
        else if (const auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        else if (const auto *button = qobject_cast<const QPushButton *>(child))
            text = button->text();
        else
            continue;
        states << QStringLiteral("%1 \"%2\" %3")
                      .arg(child->objectName(), text, QLatin1String(child->isVisible() ? "shown" : "hidden"));
    }
    return states;
}

QueryWindowFixture::Record QueryWindowFixture::rosterRecord(qint16 slot)
{
    // The four tables are filled completely at each call, on the heap rather than the stack. The
    // slot indexes all of them and must lie within them.
    auto tables = std::make_unique<std::array<roster::Table, 4>>();
    auto &[ids, tickets, names, scores] = *tables;
    roster::fillIdNumbers(ids);
    roster::fillTicketNumbers(tickets);
    roster::fillNames(names);
    roster::fillScoreTexts(scores);
    return {ids[slot], tickets[slot], names[slot], scores[slot]};
}
