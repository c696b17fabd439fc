/*
 * Chooses one window system object for the whole run and implements the plain version with Qt's
 * own calls. The X11 version is taken if it is compiled in and its connect returns an object.
 * frameGeometry combines the virtual position and margins, so an override of either changes the
 * rectangle too.
 */
#include "window_system.h"

#if SCORE_QUERY_HAVE_XCB
#include "x11_window_system.h"
#endif

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <memory>

WindowSystem &WindowSystem::instance()
{
    static const std::unique_ptr<WindowSystem> current = []() -> std::unique_ptr<WindowSystem> {
#if SCORE_QUERY_HAVE_XCB
        if (auto x11 = X11WindowSystem::connect())
            return x11;
#endif
        return std::make_unique<WindowSystem>();
    }();
    return *current;
}

QRect WindowSystem::frameGeometry(const QWidget &window) const
{
    return QRect(framePosition(window), window.size().grownBy(frameMargins(window)));
}

// Before the window is mapped QWidget reports no frame, but the platform
// window may already know its margins (it does on Windows).
QMargins WindowSystem::frameMargins(const QWidget &window) const
{
    // There is no window handle until the native window is created; until then the margins are
    // zero and the outer size equals the inner one.
    return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
}

QPoint WindowSystem::framePosition(const QWidget &window) const
{
    return window.pos();
}

void WindowSystem::moveFrame(QWidget &window, const QPoint &framePosition)
{
    window.move(framePosition);
}

void WindowSystem::learnFrameBeforeShowing(QWidget &) {}

void WindowSystem::watchFrame(QWidget &, std::function<void()>) {}

Qt::WindowFlags WindowSystem::panelFlags() const
{
    return {};
}

void WindowSystem::dockPanel(QWidget &, const QWidget &) {}
