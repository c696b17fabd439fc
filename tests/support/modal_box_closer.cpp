/*
 * Polls for the active modal widget with single-shot timers, notes what it shows, runs the
 * callback and then dismisses it. Each pass arms the next, so polling goes on inside the nested
 * event loop of a box's exec() and ends when the closer is destroyed, since the timers are bound
 * to it.
 */
#include "modal_box_closer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kPollInterval = 10;

} // namespace

ModalBoxCloser::ModalBoxCloser(std::function<void()> whileShown)
    : whileShown_(std::move(whileShown))
{
    QTimer::singleShot(0, this, &ModalBoxCloser::closeActiveModal);
}

void ModalBoxCloser::closeActiveModal()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        Seen box;
        auto *message = qobject_cast<QMessageBox *>(modal);
        if (message) {
            box.isMessageBox = true;
            box.text = message->text();
            box.title = message->windowTitle();
            box.icon = message->icon();
            for (QAbstractButton *button : message->buttons())
                box.buttons << message->standardButton(button);
        }
        seen_ << box;
        if (whileShown_)
            whileShown_();

        // A box without an OK button is rejected as a dialog, and a modal widget that is no dialog
        // is just closed.
        if (QAbstractButton *ok = message ? message->button(QMessageBox::Ok) : nullptr)
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }
    // Armed last, so this chain does not poll again while whileShown_ is still running.
    QTimer::singleShot(kPollInterval, this, &ModalBoxCloser::closeActiveModal);
}
