#pragma once

#include <QAccessibleObject>

class Notice;

// A Notice as assistive technology sees it: a notification without children
// whose name is the notice's words and whose description says more.
class NoticeAccessible : public QAccessibleObject
{
public:
    explicit NoticeAccessible(Notice *notice);

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    const Notice &notice() const;
};
