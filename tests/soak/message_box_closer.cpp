#include "message_box_closer.h"

#include <QApplication>
#include <QEvent>

MessageBoxCloser::MessageBoxCloser()
{
    qApp->installEventFilter(this);
}

MessageBoxCloser::~MessageBoxCloser()
{
    qApp->removeEventFilter(this);
}

bool MessageBoxCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            seen_.append({box->text(), box->windowTitle(), box->icon(), box->standardButtons()});
            // Accepting right away would hide the box before exec() enters its loop,
            // which would then wait for good.
            QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
