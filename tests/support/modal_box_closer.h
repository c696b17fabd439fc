#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include <functional>

// For as long as it lives, closes every modal window that comes up and notes
// what it was, so that a test fails rather than hangs whether or not it
// expected a box.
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
    };

    // whileShown runs once for each box, while it is still up.
    explicit ModalBoxCloser(std::function<void()> whileShown = {});

    const QList<Seen> &seen() const { return seen_; }

private:
    void closeActiveModal();

    std::function<void()> whileShown_;
    QList<Seen> seen_;
};
