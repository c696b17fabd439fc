#pragma once

#include "message_box_closer.h"

#include <QPoint>
#include <QString>
#include <QStringList>

class Form1;
class Form2;
class QLineEdit;
class QPushButton;
class RosterOracle;

// Works the query window as a user would, through the controls it names, and
// after every step lists what it saw go wrong; an empty list means the window
// did what it should.
class QueryWindowDriver
{
public:
    enum class State { Entry, Result };
    enum class Entry { SetText, Type, Paste };

    explicit QueryWindowDriver(Form1 &form1);

    Form1 &form1() const { return form1_; }
    QLineEdit *box(int index) const;
    QPushButton *button(const char *name) const;
    // The one top-level window named "Form2", if there is one.
    static Form2 *panel();

    // Replaces the text of Text1(index).
    QStringList enter(int index, const QString &text, Entry how);
    // "确    定": the answer must follow the oracle for what the two boxes hold.
    QStringList confirm(const RosterOracle &oracle);
    // "继续查询"
    QStringList continueQuery();
    // "软件使用说明"
    QStringList toggleInstructions();
    // One tick of Timer1, forced rather than waited for.
    QStringList tick();
    // Moves the query window, then ticks.
    QStringList moveTo(const QPoint &outerTopLeft);

    QStringList stateFaults(State expected) const;
    // Every label's, box's and button's text and visibility.
    QStringList controlSnapshot() const;

private:
    QStringList click(const char *name);
    QStringList dockingFaults() const;
    QStringList messageBoxFaults(qsizetype expectedCount);

    Form1 &form1_;
    MessageBoxCloser closer_;
};
