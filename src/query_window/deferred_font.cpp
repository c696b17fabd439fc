#include "deferred_font.h"

#include <QEvent>
#include <QWidget>

void DeferredFont::setOnFirstShow(QWidget &widget, const QFont &font)
{
    new DeferredFont(widget, font);
}

DeferredFont::DeferredFont(QWidget &widget, const QFont &font)
    : QObject(&widget)
    , widget_(widget)
    , font_(font)
{
    widget.installEventFilter(this);
}

// The show event comes before the widget's first paint.
bool DeferredFont::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &widget_ && event->type() == QEvent::Show) {
        widget_.removeEventFilter(this);
        widget_.setFont(font_);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
