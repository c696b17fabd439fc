#pragma once

#include <QFont>
#include <QObject>

class QWidget;

// Gives a widget its font when the widget is first shown. A line edit loads
// the face of a font as soon as it is given one, hidden or not; one that starts
// hidden need not have that done at start-up: 3.2 M instructions for the
// score box (docs/performance.md, "Start-up").
class DeferredFont : public QObject
{
    Q_OBJECT

public:
    // Before the widget is first shown; the font goes with the widget.
    static void setOnFirstShow(QWidget &widget, const QFont &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DeferredFont(QWidget &widget, const QFont &font);

    QWidget &widget_;
    QFont font_;
};
