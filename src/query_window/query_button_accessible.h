#pragma once

#include <QAccessibleWidget>

class QPushButton;
class QueryWindow;

// A button of the query window as assistive technology sees it. The
// instructions toggle tells whether the panel is shown (expanded) and carries
// the usage text as its description, which a screen reader speaks with it.
class QueryButtonAccessible : public QAccessibleWidget
{
public:
    explicit QueryButtonAccessible(QPushButton *button);

    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QPushButton *button() const;
    const QueryWindow *queryWindow() const;
    bool isInstructionsToggle() const;
};
