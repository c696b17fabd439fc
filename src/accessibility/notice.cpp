/*
 * Keeps the latest words and raises a show event for them, which leads assistive technology to the
 * NoticeAccessible that the factory makes.
 */
#include "accessibility/notice.h"

#include "accessibility/notice_accessible.h"

#include <QAccessible>

namespace {

// Made on the first question, which comes only with a screen reader running.
QAccessibleInterface *noticeInterface(const QString &className, QObject *object)
{
    // A null answer leaves objects of other classes to the other factories.
    if (className == QLatin1String("Notice"))
        return new NoticeAccessible(static_cast<Notice *>(object));
    return nullptr;
}

} // namespace

Notice::Notice(QObject &owner)
    : QObject(&owner)
{
    QAccessible::installFactory(&noticeInterface);
}

void Notice::tell(const QString &words, const QString &more)
{
    // Stored before the event goes out, since the listener reads them back through
    // NoticeAccessible.
    words_ = words;
    more_ = more;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent showing(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&showing);
}

void Notice::clear()
{
    words_.clear();
    more_.clear();
}
