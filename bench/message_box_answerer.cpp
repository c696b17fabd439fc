#include "message_box_answerer.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMessageBox>

bool MessageBoxAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched)) {
            ++answered_;
            QMetaObject::invokeMethod(box, [box] { box->button(QMessageBox::Ok)->click(); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
