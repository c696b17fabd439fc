#include "query_button_accessible.h"

#include "instructions_panel/instructions_panel.h"
#include "query_window.h"

#include <QPushButton>

QueryButtonAccessible::QueryButtonAccessible(QPushButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{ }

QPushButton *QueryButtonAccessible::button() const
{
    return static_cast<QPushButton *>(widget());
}

const QueryWindow *QueryButtonAccessible::queryWindow() const
{
    return qobject_cast<const QueryWindow *>(widget()->parentWidget());
}

// Decided at each question: the interface may be made before the button is
// known by its name.
bool QueryButtonAccessible::isInstructionsToggle() const
{
    const QueryWindow *window = queryWindow();
    return window && window->instructionsToggle() == widget();
}

QAccessible::State QueryButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown();
    if (isInstructionsToggle()) {
        state.expandable = true;
        state.expanded = queryWindow()->instructionsShown();
    }
    return state;
}

QString QueryButtonAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Description && isInstructionsToggle())
        return InstructionsPanel::usageText();
    return QAccessibleWidget::text(type);
}

QStringList QueryButtonAccessible::actionNames() const
{
    return QStringList {pressAction()} + QAccessibleWidget::actionNames();
}

// Pressed later, as Qt's own button interface does: a click that opens the
// message box must not hold up the reply to the assistive technology.
void QueryButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && button()->isEnabled())
        button()->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}
