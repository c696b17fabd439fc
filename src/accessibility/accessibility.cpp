#include "accessibility/accessibility.h"

#include "accessibility/button_accessible.h"
#include "accessibility/line_edit_accessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr char kAdopted[] = "accessibilityAdopted";

// A message box's buttons sit in its button box and keep Qt's own interface.
QAccessibleInterface *adoptedControlInterface(const QString &className, QObject *object)
{
    const QObject *parent = object->parent();
    if (!parent || !parent->property(kAdopted).toBool())
        return nullptr;
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    if (className == QLatin1String("QPushButton"))
        return new ButtonAccessible(static_cast<QPushButton *>(object));
    return nullptr;
}

} // namespace

namespace accessibility {

void adopt(QWidget &window)
{
    // Installed once, however many windows are adopted.
    QAccessible::installFactory(&adoptedControlInterface);
    window.setProperty(kAdopted, true);
}

} // namespace accessibility
