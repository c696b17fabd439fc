#include "window_system.h"

#include <QWidget>
#include <QWindow>

QRect WindowSystem::frameGeometry(const QWidget &window) const
{
    return QRect(window.pos(), window.size().grownBy(frameMargins(window)));
}

// Before the window is mapped QWidget reports no frame, but the platform
// window may already know its margins (it does on Windows).
QMargins WindowSystem::frameMargins(const QWidget &window) const
{
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

void WindowSystem::moveFrame(QWidget &window, const QPoint &framePosition)
{
    window.move(framePosition);
}

void WindowSystem::placeByFrame(QWidget &, std::function<void()> place)
{
    place();
}

void WindowSystem::dockPanel(QWidget &, const QWidget &) { }

void WindowSystem::refitOnFrameChange(QWidget &, std::function<void()>) { }
