/*
 * Performs one user action at a time on the fixture's window and returns each departure from the
 * expected outcome as a readable line. Steps act inside withBoxes(), so message boxes are closed
 * and counted, and then compare control snapshots, visibility or box texts with what should hold.
 * Button presses share click(), a move ends in a tick, and the panel's place is judged by
 * dockingFaults(), whose reference point changes once moveTo() has set moved_.
 */
#include "query_window_driver.h"

#include "key_typing.h"
#include "not_found_message.h"
#include "query_window_fixture.h"
#include "roster_oracle.h"
#include "text_description.h"
#include "twips_rect.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QString boxName(int index)
{
    return QStringLiteral("Text1(%1)").arg(index);
}

// Pairs the lines by position, so both snapshots must list the controls in the same order. When
// the lengths differ, pairing would mean nothing and a single fault stands for all.
QStringList differences(const QStringList &before, const QStringList &after)
{
    if (before.size() != after.size())
        return {QStringLiteral("the window's controls changed in number")};
    QStringList changed;
    for (qsizetype k = 0; k < before.size(); ++k) {
        if (before[k] != after[k])
            changed << QStringLiteral("%1 became %2").arg(describeText(before[k]), describeText(after[k]));
    }
    return changed;
}

} // namespace

QueryWindowDriver::QueryWindowDriver(QueryWindowFixture &fixture)
    : fixture_(fixture)
{ }

// Changes one box, then checks two things: that the box took the text, and that no other control
// changed with it. A message box during the entry is a fault as well.
QStringList QueryWindowDriver::enter(int index, const QString &text, Entry how)
{
    QLineEdit *target = fixture_.box(index);
    const QStringList before = fixture_.controlStates();
    QStringList faults = withBoxes(0, [&] {
        switch (how) {
        case Entry::SetText:
            target->setText(text);
            break;
        case Entry::Type:
            target->clear();
            typeIntoLineEdit(*target, text);
            break;
        case Entry::Paste:
            // Ctrl+V replaces the selection, so selecting everything first makes the paste replace
            // the old text instead of adding to it.
            target->selectAll();
            QApplication::clipboard()->setText(text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        }
    });
    // Typed control characters press keys (Tab, Backspace, ...) rather than land
    // in the box; setting and pasting must keep every unit.
    if (how != Entry::Type && target->text() != text)
        faults << QStringLiteral("%1 holds %2 instead of %3")
                      .arg(boxName(index), describeText(target->text()), describeText(text));
    // A state line begins with the control's name and a blank. Taking out the target's own line
    // leaves only controls that must stay as they were.
    const auto withoutTarget = [&](QStringList states) {
        const QString prefix = boxName(index) + QLatin1Char(' ');
        states.removeIf([&](const QString &line) { return line.startsWith(prefix); });
        return states;
    };
    faults += differences(withoutTarget(before), withoutTarget(fixture_.controlStates()));
    return faults;
}

// Reads both numbers before the click, since a miss empties the boxes, and lets the oracle decide
// which outcome to demand: a match brings the result state and no message box, a miss the entry
// state and one box.
QStringList QueryWindowDriver::confirm(const RosterOracle &oracle)
{
    const QString id = fixture_.box(0)->text();
    const QString ticket = fixture_.box(1)->text();
    const RosterOracle::Record *expected = oracle.find(id, ticket);
    QStringList faults = click("Command3", expected ? 0 : 1);
    const auto expectBox = [&](int index, const QString &text) {
        const QString held = fixture_.box(index)->text();
        if (held != text)
            faults << QStringLiteral("%1 holds %2, expected %3")
                          .arg(boxName(index), describeText(held), describeText(text));
    };
    if (expected) {
        faults += stateFaults(State::Result);
        expectBox(0, id);
        expectBox(1, ticket);
        expectBox(2, expected->name);
        expectBox(3, expected->score);
    } else {
        faults += stateFaults(State::Entry);
        // After a miss all four boxes must be empty, also the two that the entry state hides.
        for (int index = 0; index <= 3; ++index)
            expectBox(index, QString());
    }
    // The heading goes in only when there are faults, because callers read an empty list as
    // success.
    if (!faults.isEmpty())
        faults.prepend(
            QStringLiteral("confirming %1 / %2 (%3)")
                .arg(describeText(id), describeText(ticket),
                     expected ? QStringLiteral("slot %1").arg(expected->slot) : QStringLiteral("no record")));
    return faults;
}

// Must lead back to the entry state with all four boxes emptied, the hidden name and score
// included, so that nothing of the last answer lingers.
QStringList QueryWindowDriver::continueQuery()
{
    QStringList faults = click("Command1");
    faults += stateFaults(State::Entry);
    for (int index = 0; index <= 3; ++index) {
        const QString held = fixture_.box(index)->text();
        if (!held.isEmpty())
            faults << QStringLiteral("%1 still holds %2").arg(boxName(index), describeText(held));
    }
    return faults;
}

// One click must flip the panel's visibility and leave the query window's controls alone. Where
// the panel should stand depends on whether it existed before the click.
QStringList QueryWindowDriver::toggleInstructions()
{
    const QStringList before = fixture_.controlStates();
    const InstructionsPanel *existing = QueryWindowFixture::panel();
    // With no panel yet this is false, so the first toggle has to end with a visible panel.
    const bool wasShown = existing && existing->isVisible();
    const QRect placeBefore = existing ? existing->frameGeometry() : QRect();
    QStringList faults = click("Command4");
    const InstructionsPanel *panel = QueryWindowFixture::panel();
    if (!panel)
        return faults << QStringLiteral("no instructions panel after the toggle");
    if (panel->isVisible() == wasShown)
        faults << QStringLiteral("the toggle left the panel %1").arg(QLatin1String(wasShown ? "shown" : "hidden"));
    faults += differences(before, fixture_.controlStates());
    // Only the click that creates the panel places it; otherwise the last tick did.
    if (!existing)
        faults += dockingFaults();
    else if (panel->frameGeometry() != placeBefore)
        faults << QStringLiteral("the toggle moved or resized the panel");
    return faults;
}

// A tick must leave the controls and the panel's visibility as they were, and the panel docked,
// whether it is shown or hidden.
QStringList QueryWindowDriver::tick()
{
    const QStringList before = fixture_.controlStates();
    const bool wasShown = QueryWindowFixture::panel() && QueryWindowFixture::panel()->isVisible();
    QTimer *timer = fixture_.timer();
    QStringList faults;
    if (!timer || !timer->isActive())
        return faults << QStringLiteral("Timer1 is not running");
    bool raised = false;
    // QTimer's timeout is a private signal that outside code cannot emit, but it can be invoked by
    // name. On the timer's own thread the call is direct, so directly connected slots have run
    // when it returns.
    faults += withBoxes(0, [&] { raised = QMetaObject::invokeMethod(timer, "timeout"); });
    if (!raised)
        return faults << QStringLiteral("Timer1's timeout could not be raised");
    const InstructionsPanel *panel = QueryWindowFixture::panel();
    if (!panel)
        return faults << QStringLiteral("no instructions panel after a tick");
    if (panel->isVisible() != wasShown)
        faults << QStringLiteral("a tick changed whether the panel is shown");
    faults += differences(before, fixture_.controlStates());
    faults += dockingFaults();
    return faults;
}

QStringList QueryWindowDriver::moveTo(const QPoint &outerTopLeft)
{
    QueryWindow &window = fixture_.window;
    // For a top-level window, move() places the outer frame, so the check below compares
    // frameGeometry() and not geometry().
    window.move(outerTopLeft);
    // Set even if the platform put the window elsewhere, as dockingFaults() then reads the place
    // where it really stands.
    moved_ = true;
    QStringList faults;
    if (window.frameGeometry().topLeft() != outerTopLeft)
        faults << QStringLiteral("the query window stands at (%1, %2), not at (%3, %4)")
                      .arg(window.frameGeometry().x())
                      .arg(window.frameGeometry().y())
                      .arg(outerTopLeft.x())
                      .arg(outerTopLeft.y());
    return faults + tick();
}

QStringList QueryWindowDriver::stateFaults(State expected) const
{
    QStringList faults;
    // Children of a hidden window count as hidden too, so going on would only add a misleading
    // fault for each control.
    if (!fixture_.window.isVisible())
        return faults << QStringLiteral("the query window is not shown");
    const QStringList shown =
        expected == State::Entry ? QueryWindowFixture::entryState() : QueryWindowFixture::resultState();
    for (const QString &name : QueryWindowFixture::controlNames()) {
        const auto *control = fixture_.window.findChild<QWidget *>(name);
        if (!control)
            faults << QStringLiteral("%1 is missing").arg(name);
        else if (control->isVisible() != shown.contains(name))
            faults << QStringLiteral("%1 is %2").arg(name, QLatin1String(control->isVisible() ? "shown" : "hidden"));
    }
    return faults;
}

// The fixture closes whatever modal windows step brings up, so a blocking dialog cannot hang the
// test.
QStringList QueryWindowDriver::withBoxes(qsizetype expectedBoxes, const std::function<void()> &step)
{
    return notFoundMessageFaults(fixture_.closingBoxes(step), expectedBoxes);
}

QStringList QueryWindowDriver::click(const char *name, qsizetype expectedBoxes)
{
    QPushButton *target = fixture_.button(name);
    // A user cannot reach a hidden button, though click() would still fire it.
    if (!target || !target->isVisible())
        return {QStringLiteral("%1 cannot be clicked: it is not shown").arg(QLatin1String(name))};
    return withBoxes(expectedBoxes, [target] { target->click(); });
}

// Checks the panel's place twice, in the twips it reports and in the pixels of its frame, since
// either can be wrong while the other is right.
QStringList QueryWindowDriver::dockingFaults() const
{
    InstructionsPanel *docked = QueryWindowFixture::panel();
    if (!docked)
        return {QStringLiteral("no instructions panel")};
    // Once moved, the window stands where the platform keeps it, a whole
    // number of pixels of 15 twips; offscreen that is not always where it was put.
    const QPoint queryPixel = fixture_.window.frameGeometry().topLeft();
    // A window moved to pixel 100 counts as 1500 twips. The centred top of 3457.5 twips is 230.5
    // pixels, which no whole pixel gives back, so the constants serve until the first move.
    const float queryLeft = moved_ ? float(queryPixel.x()) * 15.0f : QueryWindowFixture::kCentredLeft;
    const float queryTop = moved_ ? float(queryPixel.y()) * 15.0f : QueryWindowFixture::kCentredTop;
    QStringList faults;
    const TwipsRect place = docked->twipsGeometry().rect();
    const TwipsRect dockedPlace = QueryWindowFixture::dockedPanelRect(queryLeft, queryTop);
    if (place != dockedPlace)
        faults << QStringLiteral("the panel stands at %1 twips, not against the query window at %2")
                      .arg(textOf(place), textOf(dockedPlace));
    if (docked->frameGeometry().topLeft() != QueryWindowFixture::dockedPanelPixel(queryLeft, queryTop))
        faults << QStringLiteral("the panel's pixels stand at (%1, %2), not against the query window's edge")
                      .arg(docked->frameGeometry().x())
                      .arg(docked->frameGeometry().y());
    return faults;
}
