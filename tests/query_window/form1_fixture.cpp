/*
 * Drives a real Form1 for the tests: it shows the window, finds controls by object name, types and
 * clicks, and reports what is visible. A query goes through type() and confirm(), which presses
 * Command3 and returns the modal boxes that came up, so an empty list means no complaint. The
 * expected state lists and visibleControls() all follow the order of controlNames(), so that tests
 * can compare them as whole lists.
 */
#include "form1_fixture.h"

#include "roster_samples.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

Form1Fixture::Form1Fixture()
{
    form.show();
}

QLineEdit *Form1Fixture::box(int index) const
{
    // Index 2 gives the name Text1(2). The result is null if no line edit has that name, and
    // boxTexts() and type() use it unchecked, so only 0 to 3 are valid.
    return form.findChild<QLineEdit *>(QStringLiteral("Text1(%1)").arg(index));
}

QPushButton *Form1Fixture::button(const char *name) const
{
    return form.findChild<QPushButton *>(QLatin1String(name));
}

QTimer *Form1Fixture::timer() const
{
    return form.findChild<QTimer *>(QStringLiteral("Timer1"));
}

const QStringList &Form1Fixture::controlNames()
{
    static const QStringList names {
        QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3"), QStringLiteral("Label4"),
        QStringLiteral("Label5"), QStringLiteral("Label6"), QStringLiteral("Label7"), QStringLiteral("Label8"),
        QStringLiteral("Text1(0)"), QStringLiteral("Text1(1)"), QStringLiteral("Text1(2)"), QStringLiteral("Text1(3)"),
        QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"),
    };
    return names;
}

QStringList Form1Fixture::entryState()
{
    static const QStringList hidden {QStringLiteral("Label3"), QStringLiteral("Label4"), QStringLiteral("Text1(2)"),
                                     QStringLiteral("Text1(3)"), QStringLiteral("Command1"), QStringLiteral("Command2")};
    QStringList shown = controlNames();
    // Removing entries keeps the order of the rest: 16 controls less these 6 leaves 10. The result
    // state lacks only Command3 and has 15.
    shown.removeIf([](const QString &name) { return hidden.contains(name); });
    return shown;
}

QStringList Form1Fixture::resultState()
{
    QStringList shown = controlNames();
    shown.removeOne(QStringLiteral("Command3"));
    return shown;
}

QStringList Form1Fixture::visibleControls() const
{
    QStringList shown;
    for (const QString &name : controlNames()) {
        const auto *control = form.findChild<QWidget *>(name);
        // isVisibleTo() asks whether the control would show if the form did, so the answer does
        // not depend on the form itself being on screen.
        if (control && control->isVisibleTo(&form))
            shown << name;
    }
    return shown;
}

QStringList Form1Fixture::boxTexts() const
{
    QStringList texts;
    for (int index = 0; index < 4; ++index)
        texts << box(index)->text();
    return texts;
}

bool Form1Fixture::focusIsOnVisibleControl() const
{
    // The form remembers its focus widget even while it is not the active window, so this may be a
    // control that has since been hidden.
    const QWidget *focus = form.focusWidget();
    return focus && focus != &form && focus->isVisible();
}

void Form1Fixture::type(int index, const QString &text)
{
    // Keys go in at the cursor and add to what the box already holds.
    QTest::keyClicks(box(index), text);
}

QList<ModalBoxCloser::Seen> Form1Fixture::closingBoxes(const std::function<void()> &action,
                                                       std::function<void()> whileBoxShown)
{
    // The closer must exist before the action runs, since a modal box holds the action up until
    // something closes it.
    const ModalBoxCloser closer(std::move(whileBoxShown));
    action();
    return closer.seen();
}

QList<ModalBoxCloser::Seen> Form1Fixture::confirm(std::function<void()> whileBoxShown)
{
    return closingBoxes([this] { QTest::mouseClick(button("Command3"), Qt::LeftButton); },
                        std::move(whileBoxShown));
}

bool Form1Fixture::showResultOf(qint16 slot)
{
    const RosterSamples &roster = RosterSamples::filled();
    // The boxes must be empty beforehand, as typing adds to their contents and the numbers would
    // then match no record.
    type(0, roster.shenfenzheng[slot]);
    type(1, roster.zhunkaozheng[slot]);
    return confirm().isEmpty() && visibleControls() == resultState();
}
