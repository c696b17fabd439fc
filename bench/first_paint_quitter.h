#pragma once

#include <QObject>

class QWidget;

// Ends the event loop as soon as a window has painted its first frame, so that
// a profiler counts start-up and nothing after it.
class FirstPaintQuitter : public QObject
{
public:
    explicit FirstPaintQuitter(QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
