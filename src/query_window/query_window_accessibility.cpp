#include "query_window_accessibility.h"

#include "line_edit_accessible.h"
#include "query_button_accessible.h"
#include "query_window.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

namespace {

QAccessibleInterface *queryWindowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    if (className == QLatin1String("QPushButton") && qobject_cast<QueryWindow *>(object->parent()))
        return new QueryButtonAccessible(static_cast<QPushButton *>(object));
    return nullptr;
}

} // namespace

namespace query_window_accessibility {

void install()
{
    QAccessible::installFactory(&queryWindowInterface);
}

void tellInstructionsToggled(QWidget &toggle)
{
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent stateChange(&toggle, changed);
    QAccessible::updateAccessibility(&stateChange);
}

} // namespace query_window_accessibility
