/*
 * Drives the query window through its named controls and turns each departure from the expected
 * behaviour into a line of text. A step typically takes a snapshot of the controls, acts, collects
 * the message boxes that appeared, and compares the window with the snapshot or with one of the
 * two states. The list of seen message boxes is shared by the steps and emptied by each check, so
 * a step answers for the boxes since the last check. Steps that should leave the controls alone
 * compare whole snapshots, while confirming and continuing check the state and the text of the
 * four boxes.
 */
#include "query_window_driver.h"

#include "application_title.h"
#include "form1.h"
#include "form2.h"
#include "key_typing.h"
#include "roster_oracle.h"
#include "text_description.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QString kMissMessage = QStringLiteral("身份证号或准考证号错误，请重新输入！");

// These three lists hold object names for findChild(); a control renamed in the form is reported
// by stateFaults() as missing.
const QStringList kAlwaysShown {
    QStringLiteral("Label1"),   QStringLiteral("Label2"),   QStringLiteral("Label5"),
    QStringLiteral("Label6"),   QStringLiteral("Label7"),   QStringLiteral("Label8"),
    QStringLiteral("Text1(0)"), QStringLiteral("Text1(1)"), QStringLiteral("Command4"),
};
const QStringList kEntryOnly {QStringLiteral("Command3")};
const QStringList kResultOnly {
    QStringLiteral("Label3"),   QStringLiteral("Label4"),   QStringLiteral("Text1(2)"),
    QStringLiteral("Text1(3)"), QStringLiteral("Command1"), QStringLiteral("Command2"),
};

QString boxName(int index)
{
    return QStringLiteral("Text1(%1)").arg(index);
}

// Compares line by line at the same position, so both snapshots must list the controls in the same
// order. If the sizes differ the lines no longer pair up, and one general fault stands for them
// all.
QStringList differences(const QStringList &before, const QStringList &after)
{
    if (before.size() != after.size())
        return {QStringLiteral("the window's controls changed in number")};
    QStringList changed;
    for (qsizetype k = 0; k < before.size(); ++k) {
        if (before[k] != after[k])
            changed << QStringLiteral("%1 became %2").arg(before[k], after[k]);
    }
    return changed;
}

} // namespace

QueryWindowDriver::QueryWindowDriver(Form1 &form1)
    : form1_(form1)
{
}

// Null if the form has no such box; the steps below use the result unchecked.
QLineEdit *QueryWindowDriver::box(int index) const
{
    return form1_.findChild<QLineEdit *>(boxName(index));
}

QPushButton *QueryWindowDriver::button(const char *name) const
{
    return form1_.findChild<QPushButton *>(QLatin1String(name));
}

// Searches the top-level widgets, hidden ones included, so a panel that was toggled off is still
// found. Null means that none has been created yet. A second one ends the program at once, because
// the checks could not tell which to judge.
Form2 *QueryWindowDriver::panel()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    Form2 *found = nullptr;
    for (QWidget *window : windows) {
        if (window->objectName() == QLatin1String("Form2")) {
            if (found)
                qFatal("two instructions panels exist at once");
            found = qobject_cast<Form2 *>(window);
        }
    }
    return found;
}

// Besides the target box nothing may change: no message box may appear, and the other controls
// must keep their text and visibility.
QStringList QueryWindowDriver::enter(int index, const QString &text, Entry how)
{
    QLineEdit *target = box(index);
    const QStringList before = controlSnapshot();
    switch (how) {
    case Entry::SetText:
        target->setText(text);
        break;
    case Entry::Type:
        // Typed keys add to what the box holds, so it is emptied first.
        target->clear();
        typeIntoLineEdit(*target, text);
        break;
    case Entry::Paste:
        // With the old text selected, the paste replaces it instead of being inserted at the
        // cursor.
        target->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    }

    QStringList faults = messageBoxFaults(0);
    // Typed control characters press keys (Tab, Backspace, ...) rather than land
    // in the box; setting and pasting must keep every unit.
    if (how != Entry::Type && target->text() != text)
        faults << QStringLiteral("%1 holds %2 instead of %3")
                      .arg(boxName(index), describeText(target->text()), describeText(text));
    // Drops the target's own line from a snapshot, as that one is meant to change. The space in
    // the prefix ends the object name: for index 0, "Text1(0) shown 12X" goes and the line of
    // Text1(1) stays.
    const auto withoutTarget = [&](QStringList snapshot) {
        const QString prefix = boxName(index) + QLatin1Char(' ');
        snapshot.removeIf([&](const QString &line) { return line.startsWith(prefix); });
        return snapshot;
    };
    faults += differences(withoutTarget(before), withoutTarget(controlSnapshot()));
    return faults;
}

// The texts are read and looked up before the click, because a miss empties the boxes. The oracle
// is asked about what the boxes hold, which may differ from what the caller tried to type.
QStringList QueryWindowDriver::confirm(const RosterOracle &oracle)
{
    const QString id = box(0)->text();
    const QString ticket = box(1)->text();
    const RosterOracle::Record *expected = oracle.find(id, ticket);
    QStringList faults = click("Command3");

    const auto expectBox = [&](int index, const QString &text) {
        if (box(index)->text() != text)
            faults << QStringLiteral("%1 holds %2, expected %3")
                          .arg(boxName(index), describeText(box(index)->text()), describeText(text));
    };
    // A hit shows the result controls without a message box and keeps the two numbers.
    if (expected) {
        faults += messageBoxFaults(0);
        faults += stateFaults(State::Result);
        expectBox(0, id);
        expectBox(1, ticket);
        expectBox(2, expected->name);
        expectBox(3, expected->score);
    } else {
        // A miss brings exactly one message box, stays in the entry state and leaves all four
        // boxes empty.
        faults += messageBoxFaults(1);
        faults += stateFaults(State::Entry);
        for (int index = 0; index <= 3; ++index)
            expectBox(index, QString());
    }
    // The query is described just once, ahead of its faults; an empty list must stay empty, since
    // that is what tells callers the step went well.
    if (!faults.isEmpty())
        faults.prepend(QStringLiteral("confirming %1 / %2 (%3)")
                           .arg(describeText(id), describeText(ticket),
                                expected ? QStringLiteral("slot %1").arg(expected->slot) : QStringLiteral("no record")));
    return faults;
}

// Returns from a result to the entry state; the two numbers must be cleared along with the name
// and score.
QStringList QueryWindowDriver::continueQuery()
{
    QStringList faults = click("Command1");
    faults += messageBoxFaults(0);
    faults += stateFaults(State::Entry);
    for (int index = 0; index <= 3; ++index) {
        if (!box(index)->text().isEmpty())
            faults << QStringLiteral("%1 still holds %2").arg(boxName(index), describeText(box(index)->text()));
    }
    return faults;
}

// The panel's visibility and place are noted before the click. With no panel yet, wasShown is
// false, so the first toggle must create it and show it.
QStringList QueryWindowDriver::toggleInstructions()
{
    const QStringList before = controlSnapshot();
    const Form2 *existing = panel();
    const bool wasShown = existing && existing->isVisible();
    const QRect placeBefore = existing ? existing->frameGeometry() : QRect();
    QStringList faults = click("Command4");
    faults += messageBoxFaults(0);
    if (!panel())
        return faults << QStringLiteral("no instructions panel after the toggle");
    // The visibility must have flipped: a panel shown before and after the click is reported as
    // left shown.
    if (panel()->isVisible() == wasShown)
        faults << QStringLiteral("the toggle left the panel %1").arg(QLatin1String(wasShown ? "shown" : "hidden"));
    faults += differences(before, controlSnapshot());
    // Only the click that creates the panel places it; otherwise the last tick did.
    if (!existing)
        faults += dockingFaults();
    else if (panel()->frameGeometry() != placeBefore)
        faults << QStringLiteral("the toggle moved or resized the panel");
    return faults;
}

// Raises the timer's timeout signal by name, so its handlers run without waiting for the interval.
// The timer must still be active, as a stopped one would never tick for a user.
QStringList QueryWindowDriver::tick()
{
    const QStringList before = controlSnapshot();
    const bool wasShown = panel() && panel()->isVisible();
    auto *timer = form1_.findChild<QTimer *>(QStringLiteral("Timer1"));
    QStringList faults;
    if (!timer || !timer->isActive())
        return faults << QStringLiteral("Timer1 is not running");
    if (!QMetaObject::invokeMethod(timer, "timeout"))
        return faults << QStringLiteral("Timer1's timeout could not be raised");
    faults += messageBoxFaults(0);
    if (!panel())
        return faults << QStringLiteral("no instructions panel after a tick");
    // A tick may create the panel, but wasShown is then false, so the new panel has to be hidden.
    if (panel()->isVisible() != wasShown)
        faults << QStringLiteral("a tick changed whether the panel is shown");
    faults += differences(before, controlSnapshot());
    faults += dockingFaults();
    return faults;
}

QStringList QueryWindowDriver::moveTo(const QPoint &outerTopLeft)
{
    form1_.move(outerTopLeft);
    QStringList faults;
    // move() places the window including its frame, so the frame's corner is compared, not that of
    // the client area.
    if (form1_.frameGeometry().topLeft() != outerTopLeft)
        faults << QStringLiteral("the query window stands at (%1, %2), not at (%3, %4)")
                      .arg(form1_.frameGeometry().x())
                      .arg(form1_.frameGeometry().y())
                      .arg(outerTopLeft.x())
                      .arg(outerTopLeft.y());
    // The panel follows on a tick, so its docking is checked only after one.
    return faults + tick();
}

// Checks visibility alone, not text. It stops early if the window is hidden, because isVisible()
// is then false for its children too and each control that should show would add a fault.
QStringList QueryWindowDriver::stateFaults(State expected) const
{
    QStringList faults;
    if (!form1_.isVisible())
        return faults << QStringLiteral("the query window is not shown");
    const auto expect = [&](const QStringList &names, bool shown) {
        for (const QString &name : names) {
            const auto *control = form1_.findChild<QWidget *>(name);
            if (!control)
                faults << QStringLiteral("%1 is missing").arg(name);
            else if (control->isVisible() != shown)
                faults << QStringLiteral("%1 is %2").arg(name, QLatin1String(shown ? "hidden" : "shown"));
        }
    };
    expect(kAlwaysShown, true);
    expect(kEntryOnly, expected == State::Entry);
    expect(kResultOnly, expected == State::Result);
    return faults;
}

// Writes one line per label, line edit and button, such as "Text1(0) shown 12X", and passes over
// other widgets. The object name must come first, since enter() finds its target's line by that
// prefix.
QStringList QueryWindowDriver::controlSnapshot() const
{
    QStringList snapshot;
    const QList<QWidget *> children = form1_.findChildren<QWidget *>();
    for (const QWidget *child : children) {
        QString text;
        if (const auto *line = qobject_cast<const QLineEdit *>(child))
            text = describeText(line->text());
        else if (const auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        else if (const auto *push = qobject_cast<const QPushButton *>(child))
            text = push->text();
        else
            continue;
        snapshot << QStringLiteral("%1 %2 %3")
                        .arg(child->objectName(), QLatin1String(child->isVisible() ? "shown" : "hidden"), text);
    }
    return snapshot;
}

// Returns an empty list once the button's handlers have run; message boxes are left for the caller
// to check.
QStringList QueryWindowDriver::click(const char *name)
{
    QPushButton *target = button(name);
    // A user cannot reach a hidden button, though click() would still fire it.
    if (!target || !target->isVisible())
        return {QStringLiteral("%1 cannot be clicked: it is not shown").arg(QLatin1String(name))};
    target->click();
    return {};
}

// Compares the position both in twips and in pixels, as the two are held apart. A query window at
// left 1000 with width 6000 needs a panel at left 7000 with width 3000, the same top and the same
// height.
QStringList QueryWindowDriver::dockingFaults() const
{
    Form2 *docked = panel();
    if (!docked)
        return {QStringLiteral("no instructions panel")};
    QStringList faults;
    const TwipsGeometry &query = form1_.twipsGeometry();
    const TwipsGeometry &instructions = docked->twipsGeometry();
    if (instructions.left() != query.left() + query.width() || instructions.top() != query.top())
        faults << QStringLiteral("the panel stands at (%1, %2) twips, not against the query window at (%3, %4)")
                      .arg(instructions.left())
                      .arg(instructions.top())
                      .arg(query.left() + query.width())
                      .arg(query.top());
    if (instructions.width() != query.width() / 2 || instructions.height() != query.height())
        faults << QStringLiteral("the panel is %1 x %2 twips, not %3 x %4")
                      .arg(instructions.width())
                      .arg(instructions.height())
                      .arg(query.width() / 2)
                      .arg(query.height());
    const QRect outer = form1_.frameGeometry();
    // x() + width() is the first pixel beyond the frame: 100 + 400 gives 500, where QRect::right()
    // would give 499.
    if (docked->frameGeometry().topLeft() != QPoint(outer.x() + outer.width(), outer.y()))
        faults << QStringLiteral("the panel's pixels stand at (%1, %2), not against the query window's edge")
                      .arg(docked->frameGeometry().x())
                      .arg(docked->frameGeometry().y());
    return faults;
}

// Takes the boxes seen so far, which also empties the list for the next step. A wrong count is
// reported alone, without looking at the boxes.
QStringList QueryWindowDriver::messageBoxFaults(qsizetype expectedCount)
{
    const QList<MessageBoxCloser::Seen> seen = closer_.takeSeen();
    if (seen.size() != expectedCount)
        return {QStringLiteral("%1 message boxes, expected %2").arg(seen.size()).arg(expectedCount)};
    QStringList faults;
    for (const MessageBoxCloser::Seen &box : seen) {
        // The miss message is the only one accepted, so a different message is a fault even when
        // the count is right.
        if (box.text != kMissMessage || box.title != kApplicationTitle)
            faults << QStringLiteral("a message box %1 titled %2").arg(describeText(box.text), describeText(box.title));
        if (box.buttons != QMessageBox::Ok || box.icon != QMessageBox::NoIcon)
            faults << QStringLiteral("a message box with other buttons or an icon");
    }
    return faults;
}
