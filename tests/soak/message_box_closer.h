#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include <utility>

// Watches the whole application for message boxes. Each one is noted when it
// is shown and accepted as soon as its own modal loop runs, so a handler that
// waits in one comes back on its own.
class MessageBoxCloser : public QObject
{
    Q_OBJECT

public:
    struct Seen {
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
    };

    MessageBoxCloser();
    ~MessageBoxCloser() override;

    QList<Seen> takeSeen() { return std::exchange(seen_, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<Seen> seen_;
};
