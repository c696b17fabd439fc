#pragma once

#include <QString>

#include <functional>

class ExpandableToggle;
class Notice;
class QAbstractButton;
class QWidget;

// What the query window tells assistive technology beyond what its controls
// show: the instructions toggle's state, and the outcome of a query, spoken
// first, before the control that then has the focus.
class QueryWindowAccessibility
{
public:
    // Before the window's controls are made.
    explicit QueryWindowAccessibility(QWidget &window);

    void describeInstructionsToggle(QAbstractButton &toggle, std::function<bool()> shown);
    void instructionsToggled();
    void tellResult(const QString &result);
    // After a miss, which the window shows in a message box.
    void tellNumbersCleared();
    void forgetResult();

private:
    Notice *outcome_;
    ExpandableToggle *instructionsToggle_ = nullptr;
};
