/*
 * Watches Show events through a filter on the whole application, notes each modal window or
 * message box at once, and queues its dismissal for the event loop to run. The constructor also
 * notes a modal window that is already up, since its Show event has passed.
 */
#include "modal_box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>

ModalBoxCloser::ModalBoxCloser()
{
    qApp->installEventFilter(this);
    if (QWidget *modal = QApplication::activeModalWidget())
        note(modal);
}

ModalBoxCloser::~ModalBoxCloser()
{
    qApp->removeEventFilter(this);
}

bool ModalBoxCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        // Child widgets get Show events of their own, and isWindow() leaves them out. A message
        // box counts even when it is not modal.
        if (window->isWindow() && (window->isModal() || qobject_cast<QMessageBox *>(window)))
            note(window);
    }
    return QObject::eventFilter(watched, event);
}

void ModalBoxCloser::note(QWidget *window)
{
    Seen box;
    auto *message = qobject_cast<QMessageBox *>(window);
    if (message) {
        box.isMessageBox = true;
        box.text = message->text();
        box.title = message->windowTitle();
        box.icon = message->icon();
        box.font = message->font();
        for (QAbstractButton *button : message->buttons()) {
            box.buttons << message->standardButton(button);
            box.buttonTexts << button->text();
            box.buttonsWithIcons += button->icon().isNull() ? 0 : 1;
        }
    }
    seen_ << box;

    // Closing it right away would hide it before exec() enters its loop,
    // which would then wait for good.
    const QPointer<QWidget> shown(window);
    // With this as the context, a call still pending when the closer is destroyed is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, shown, message] {
            // The window may be gone by the time the queued call runs. message points to the same
            // object, so this check covers it too.
            if (!shown)
                return;
            if (whileShown_)
                whileShown_();
            if (QAbstractButton *ok = message ? message->button(QMessageBox::Ok) : nullptr)
                QTest::mouseClick(ok, Qt::LeftButton);
            else if (auto *dialog = qobject_cast<QDialog *>(shown.data()))
                dialog->done(QDialog::Rejected);
            else
                shown->close();
        },
        Qt::QueuedConnection);
}
