#pragma once

#include <QDeadlineTimer>
#include <QThread>

// Waits for something the window manager or Qt answers within a few
// milliseconds, looked for every millisecond, and returns whether it came.
// The bound keeps a window manager that never answers from freezing the
// program, or, under an X11ServerGrab, the desktop.
template <typename Answered>
bool waitForAnswer(Answered answered)
{
    constexpr int kTimeoutMs = 500;
    const QDeadlineTimer deadline(kTimeoutMs);
    while (!answered()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}
