#include "accessibility/button_accessible.h"

#include "accessibility/expandable_toggle.h"

#include <QPushButton>

ButtonAccessible::ButtonAccessible(QPushButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{ }

QPushButton *ButtonAccessible::button() const
{
    return static_cast<QPushButton *>(widget());
}

// Looked up at each question: the interface may be made before the button
// is handed its toggle.
QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    if (const ExpandableToggle *toggle = ExpandableToggle::of(*button())) {
        state.expandable = true;
        state.expanded = toggle->expanded();
    }
    return state;
}

QStringList ButtonAccessible::actionNames() const
{
    return QStringList {pressAction()} + QAccessibleWidget::actionNames();
}

// Pressed later, as Qt's own button interface does: a click that opens a
// message box must not hold up the reply to the assistive technology.
void ButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && button()->isEnabled())
        button()->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}
