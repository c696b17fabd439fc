#include "first_paint_quitter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

FirstPaintQuitter::FirstPaintQuitter(QWidget &window)
{
    window.installEventFilter(this);
}

// The window's own paint event comes first in a frame; queued, the quit runs
// once the frame has been painted and flushed.
bool FirstPaintQuitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
