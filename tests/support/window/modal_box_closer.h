#pragma once

#include <QFont>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// For as long as it lives, notes every modal window (and every message box)
// the moment it is shown and closes it once its own event loop runs, the way
// a user would: by its OK button where it has one. A handler that waits in a
// box comes back on its own, so a test fails on what it saw rather than hangs,
// whether or not it expected a box.
class ModalBoxCloser : public QObject
{
    Q_OBJECT

public:
    struct Seen {
        bool isMessageBox = false;
        QString text;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> buttons;
        QStringList buttonTexts;
        int buttonsWithIcons = 0;
        QFont font;
    };

    ModalBoxCloser();
    ~ModalBoxCloser() override;

    // Runs once for each box from now on, while it is still up.
    void setWhileShown(std::function<void()> whileShown) { whileShown_ = std::move(whileShown); }
    // The boxes shown since the last call.
    QList<Seen> takeSeen() { return std::exchange(seen_, {}); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void note(QWidget *window);

    std::function<void()> whileShown_;
    QList<Seen> seen_;
};
