#include "query_window_accessibility.h"

#include "instructions_notice_accessible.h"
#include "line_edit_accessible.h"
#include "query_button_accessible.h"
#include "query_window.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kNoticeName = QStringLiteral("instructionsNotice");

QAccessibleInterface *queryWindowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLineEdit"))
        return new LineEditAccessible(static_cast<QLineEdit *>(object));
    if (className == QLatin1String("QPushButton") && qobject_cast<QueryWindow *>(object->parent()))
        return new QueryButtonAccessible(static_cast<QPushButton *>(object));
    return nullptr;
}

InstructionsNoticeAccessible &instructionsNotice(QWidget &toggle)
{
    QObject *notice = toggle.findChild<QObject *>(kNoticeName, Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QObject(&toggle);
        notice->setObjectName(kNoticeName);
        QAccessible::registerAccessibleInterface(new InstructionsNoticeAccessible(notice));
    }
    return *static_cast<InstructionsNoticeAccessible *>(QAccessible::queryAccessibleInterface(notice));
}

} // namespace

namespace query_window_accessibility {

void install()
{
    QAccessible::installFactory(&queryWindowInterface);
}

void tellInstructionsToggled(QWidget &toggle, bool shown)
{
    QAccessible::State changed;
    changed.expanded = true;
    QAccessibleStateChangeEvent stateChange(&toggle, changed);
    QAccessible::updateAccessibility(&stateChange);
    if (QAccessible::isActive())
        instructionsNotice(toggle).tell(shown);
}

} // namespace query_window_accessibility
