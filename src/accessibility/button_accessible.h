#pragma once

#include <QAccessibleWidget>

class QPushButton;

// A push button as assistive technology sees it: Qt's own interface (private
// to Qt Widgets) rebuilt on the public one, and for a button that shows and
// hides something (an ExpandableToggle) its expanded state.
class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QPushButton *button);

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QPushButton *button() const;
};
