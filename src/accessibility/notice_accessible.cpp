/*
 * Presents a Notice as a childless notification, reading its words at each query, so a new tell()
 * needs no update here.
 */
#include "accessibility/notice_accessible.h"

#include "accessibility/notice.h"

NoticeAccessible::NoticeAccessible(Notice *notice)
    : QAccessibleObject(notice)
{ }

const Notice &NoticeAccessible::notice() const
{
    // The constructor takes a Notice and nothing else, so the cast holds.
    return *static_cast<const Notice *>(object());
}

QAccessibleInterface *NoticeAccessible::parent() const
{
    // The Notice's QObject parent is its owner, which places the notification under the owner in
    // the accessible tree.
    return QAccessible::queryAccessibleInterface(object()->parent());
}

QAccessibleInterface *NoticeAccessible::child(int) const
{
    return nullptr;
}

int NoticeAccessible::childCount() const
{
    return 0;
}

int NoticeAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString NoticeAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return notice().words();
    case QAccessible::Description:
        return notice().more();
    default:
        return QString();
    }
}

QAccessible::Role NoticeAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State NoticeAccessible::state() const
{
    return {};
}
