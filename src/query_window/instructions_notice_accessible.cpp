#include "instructions_notice_accessible.h"

#include "instructions_panel/instructions_panel.h"

InstructionsNoticeAccessible::InstructionsNoticeAccessible(QObject *notice)
    : QAccessibleObject(notice)
{ }

void InstructionsNoticeAccessible::tell(bool shown)
{
    shown_ = shown;
    QAccessibleEvent showing(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&showing);
}

QAccessibleInterface *InstructionsNoticeAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(object()->parent());
}

QAccessibleInterface *InstructionsNoticeAccessible::child(int) const
{
    return nullptr;
}

int InstructionsNoticeAccessible::childCount() const
{
    return 0;
}

int InstructionsNoticeAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString InstructionsNoticeAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return shown_ ? QStringLiteral("软件使用说明已显示") : QStringLiteral("软件使用说明已隐藏");
    case QAccessible::Description:
        return shown_ ? InstructionsPanel::usageText() : QString();
    default:
        return QString();
    }
}

QAccessible::Role InstructionsNoticeAccessible::role() const
{
    return QAccessible::Notification;
}

QAccessible::State InstructionsNoticeAccessible::state() const
{
    return {};
}
