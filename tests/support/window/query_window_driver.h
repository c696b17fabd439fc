#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QueryWindowFixture;
class RosterOracle;

// Works the query window as a user would, through the fixture's named
// controls, and after every step lists what it saw go wrong; an empty list
// means the window did what it should.
class QueryWindowDriver
{
public:
    enum class State { Entry, Result };
    enum class Entry { SetText, Type, Paste };

    explicit QueryWindowDriver(QueryWindowFixture &fixture);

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

private:
    // Runs step; any message box it brings up but the expected ones is a fault.
    QStringList withBoxes(qsizetype expectedBoxes, const std::function<void()> &step);
    QStringList click(const char *name, qsizetype expectedBoxes = 0);
    QStringList dockingFaults() const;

    QueryWindowFixture &fixture_;
    // Until the first move the query window stands centred, half twips included.
    bool moved_ = false;
};
