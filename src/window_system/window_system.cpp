/*
 * Gives the portable behaviour, built on Qt's own calls, that platform subclasses override or fall
 * back on. Frame queries and moves rely on what Qt reports, the docking and frame-following hooks
 * do nothing, and monitors are read from QGuiApplication.
 */
#include "window_system.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// pos() already includes the frame while size() does not, so only the size grows: 200 x 100 with
// margins of 4, 30, 4 and 4 gives 208 x 134. The margins come through the virtual call, so an
// override counts here too.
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
    // For a top-level widget move() takes the frame's corner, so no margins are added.
    window.move(framePosition);
}

void WindowSystem::askForFrame(QWidget &) { }

void WindowSystem::placeByFrame(QWidget &, std::function<void()> place)
{
    // Runs once and at once; no later frame change is waited for.
    place();
}

void WindowSystem::dockPanel(QWidget &, const QWidget &) { }

void WindowSystem::refitOnFrameChange(QWidget &, std::function<void()>) { }

void WindowSystem::followFrame(QWidget &, std::function<void()>) { }

bool WindowSystem::isShaded(const QWidget &) const
{
    return false;
}

QList<QRect> WindowSystem::screens() const
{
    QList<QRect> rectangles;
    // The primary screen is null when there are no screens, and the loop below skips it so that it
    // is not listed twice.
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        rectangles.append(primary->geometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            rectangles.append(screen->geometry());
    }
    return rectangles;
}

void WindowSystem::onScreensChanged(QObject &context, std::function<void()> changed)
{
    // Holds changed by value because the connections outlive this call; they end when context is
    // destroyed.
    const auto watch = [&context, changed](QScreen *screen) {
        QObject::connect(screen, &QScreen::geometryChanged, &context, changed);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &context, [watch, changed](QScreen *screen) {
        // The loop above reached only the screens present at the time, so a new one needs its own
        // watch.
        watch(screen);
        changed();
    });
    QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &context, changed);
    // Another primary screen reorders screens() even when no rectangle changes.
    QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &context, changed);
}
