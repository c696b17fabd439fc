/*
 * Owns a running query window for one test and offers the lookups, snapshots and user steps that
 * tests are built from. Controls are found by object name. Modal windows raised during a step
 * gather in boxes_, closingBoxes() hands them over and empties the collection, and the destructor
 * fails the test if some are left. Ticks are counted by a signal spy, and the panel is looked up
 * among the application's top-level windows.
 */
#include "query_window_fixture.h"

#include "roster_samples.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTickTimeout = 5000;
constexpr int kEndingTimeout = 10000;
// No ending of the program should give this code, so it marks a loop that the watchdog had to
// stop.
constexpr int kStillRunning = -1;

} // namespace

QueryWindowFixture::QueryWindowFixture()
    : QueryWindowFixture(window_system::connectToPlatform())
{ }

// Members are built in the order of their declaration: window needs the window system, and ticks_
// needs Timer1, which it finds inside window. Declaring them in another order would break this.
QueryWindowFixture::QueryWindowFixture(std::unique_ptr<WindowSystem> windowSystem)
    : windowSystem(std::move(windowSystem))
    , ticks_(timer(), &QTimer::timeout)
{
    window.show();
}

QueryWindowFixture::~QueryWindowFixture()
{
    // Outside a running test function there is no test to fail, so leftovers are then dropped.
    if (!boxes_.takeSeen().isEmpty() && QTest::currentTestFunction())
        QTest::qFail("a modal window came up where no step expected one", __FILE__, __LINE__);
}

// Gives null when no box bears that index.
QLineEdit *QueryWindowFixture::box(int index) const
{
    return window.findChild<QLineEdit *>(QStringLiteral("Text1(%1)").arg(index));
}

QPushButton *QueryWindowFixture::button(const char *name) const
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

QTimer *QueryWindowFixture::timer() const
{
    return window.findChild<QTimer *>(QStringLiteral("Timer1"));
}

const QStringList &QueryWindowFixture::controlNames()
{
    static const QStringList names {
        QStringLiteral("Label1"),   QStringLiteral("Label2"),   QStringLiteral("Label3"),   QStringLiteral("Label4"),
        QStringLiteral("Label5"),   QStringLiteral("Label6"),   QStringLiteral("Label7"),   QStringLiteral("Label8"),
        QStringLiteral("Text1(0)"), QStringLiteral("Text1(1)"), QStringLiteral("Text1(2)"), QStringLiteral("Text1(3)"),
        QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"),
    };
    return names;
}

// Ten of the sixteen controls remain, the six below being hidden until a result is shown.
QStringList QueryWindowFixture::entryState()
{
    static const QStringList hidden {QStringLiteral("Label3"),   QStringLiteral("Label4"),
                                     QStringLiteral("Text1(2)"), QStringLiteral("Text1(3)"),
                                     QStringLiteral("Command1"), QStringLiteral("Command2")};
    QStringList shown = controlNames();
    shown.removeIf([](const QString &name) { return hidden.contains(name); });
    return shown;
}

QStringList QueryWindowFixture::resultState()
{
    QStringList shown = controlNames();
    shown.removeOne(QStringLiteral("Command3"));
    return shown;
}

// isVisibleTo() tells whether a control would show if the window did, so this works on a hidden
// window too, unlike controlStates(), which uses isVisible().
QStringList QueryWindowFixture::visibleControls() const
{
    QStringList shown;
    for (const QString &name : controlNames()) {
        const auto *control = window.findChild<QWidget *>(name);
        if (control && control->isVisibleTo(&window))
            shown << name;
    }
    return shown;
}

QStringList QueryWindowFixture::boxTexts() const
{
    QStringList texts;
    for (int index = 0; index < 4; ++index)
        texts << box(index)->text();
    return texts;
}

// Lines read like: Command3 shown "text". Widgets that are neither line edit, label nor push
// button are skipped.
QStringList QueryWindowFixture::controlStates() const
{
    QStringList states;
    const QList<QWidget *> children = window.findChildren<QWidget *>();
    for (const QWidget *child : children) {
        QString text;
        if (const auto *lineEdit = qobject_cast<const QLineEdit *>(child))
            text = lineEdit->text();
        else if (const auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        else if (const auto *pushButton = qobject_cast<const QPushButton *>(child))
            text = pushButton->text();
        else
            continue;
        // The arguments go in together in one pass, so a text that itself contains %1 stays as it
        // is.
        states << QStringLiteral("%1 %2 \"%3\"")
                      .arg(child->objectName(), QLatin1String(child->isVisible() ? "shown" : "hidden"), text);
    }
    return states;
}

// Keys add to what the box already holds; nothing is cleared first.
void QueryWindowFixture::type(int index, const QString &text)
{
    QTest::keyClicks(box(index), text);
}

void QueryWindowFixture::click(const char *buttonName)
{
    QTest::mouseClick(button(buttonName), Qt::LeftButton);
}

QList<ModalBoxCloser::Seen> QueryWindowFixture::closingBoxes(const std::function<void()> &action,
                                                             std::function<void()> whileBoxShown)
{
    // Set before the action, because a modal window keeps action() from returning while it is
    // open. Clearing it afterwards keeps a callback with references to the test's locals from
    // running in a later step.
    boxes_.setWhileShown(std::move(whileBoxShown));
    action();
    boxes_.setWhileShown({});
    return boxes_.takeSeen();
}

QList<ModalBoxCloser::Seen> QueryWindowFixture::confirm(std::function<void()> whileBoxShown)
{
    return closingBoxes([this] { click("Command3"); }, std::move(whileBoxShown));
}

// Expects the first two boxes to be empty, since type() adds to their text, and slot to be a valid
// index into the sample lists.
bool QueryWindowFixture::showResultOf(qint16 slot)
{
    const RosterSamples &roster = RosterSamples::filled();
    type(0, roster.idNumbers[slot]);
    type(1, roster.ticketNumbers[slot]);
    return confirm().isEmpty() && visibleControls() == resultState();
}

// Top-level widgets include hidden ones, so a panel that was toggled off is still found. Null
// means none has been created.
InstructionsPanel *QueryWindowFixture::panel()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    InstructionsPanel *found = nullptr;
    for (QWidget *window : windows) {
        if (window->objectName() == QLatin1String("Form2")) {
            if (found)
                qFatal("two instructions panels exist at once");
            found = qobject_cast<InstructionsPanel *>(window);
        }
    }
    return found;
}

// Counts where panel() would end the run, so a test can check the number itself.
int QueryWindowFixture::panelCount()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return int(std::count_if(windows.cbegin(), windows.cend(),
                             [](const QWidget *window) { return window->objectName() == QLatin1String("Form2"); }));
}

// Beside the centred window the panel's left is 1425 + 9150 = 10575 twips and its top 3457.5.
TwipsRect QueryWindowFixture::dockedPanelRect(float queryLeft, float queryTop)
{
    return {queryLeft + 9150.0f, queryTop, 4575.0f, 5085.0f};
}

QPoint QueryWindowFixture::dockedPanelPixel(float queryLeft, float queryTop)
{
    const TwipsRect docked = dockedPanelRect(queryLeft, queryTop);
    // 10575 twips come to pixel 705, and 3457.5 twips are 230.5 pixels, which qRound takes up to
    // 231.
    return {qRound(docked.left / 15.0f), qRound(docked.top / 15.0f)};
}

bool QueryWindowFixture::waitForTicks(int count)
{
    // The spy's count never restarts, so the goal is relative: with 7 ticks seen, waiting for 2
    // means reaching 9. Gives false if that takes longer than the timeout.
    const qsizetype target = ticks_.count() + count;
    return QTest::qWaitFor([&] { return ticks_.count() >= target; }, kTickTimeout);
}

int QueryWindowFixture::exitCodeOfEnding(Ending ending)
{
    // Only the program's own ending may stop the loop, not Qt's quitting
    // when the last window closes.
    const bool quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(kStillRunning); });
    watchdog.start(kEndingTimeout);
    // Quitting before exec() has no effect, so the ending is queued and runs once the loop has
    // started.
    QTimer::singleShot(0, &window, [this, ending] {
        if (ending == Ending::ExitButton)
            click("Command2");
        else
            window.close();
    });
    const int exitCode = QApplication::exec();
    // The setting belongs to the whole application, so later tests must get it back as it was.
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLastWindowClosed);
    return exitCode;
}
