#pragma once

#include <QAccessibleObject>

// A notice, heard but never seen, that the instructions panel has been shown
// (with the usage text) or hidden. Qt 6.4's AT-SPI bridge passes on neither
// the toggle's expanded state nor a changed name or description as text, but
// it does pass a notification's showing state, which Orca speaks at once.
class InstructionsNoticeAccessible : public QAccessibleObject
{
public:
    // notice: a plain object, child of the toggle, that the interface stands for.
    explicit InstructionsNoticeAccessible(QObject *notice);

    void tell(bool shown);

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    bool shown_ = false;
};
