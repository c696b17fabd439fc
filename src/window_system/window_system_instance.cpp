/*
 * Settles on one window system at the first call and returns that same object ever after: X11 if
 * its connect yields one, else Win32 on Qt's windows platform, else the plain base class.
 */
#include "window_system.h"

#if SCORE_QUERY_HAVE_XCB
#include "x11_window_system.h"
#endif
#ifdef Q_OS_WIN
#include "win32_window_system.h"
#endif

#include <QGuiApplication>

#include <memory>

WindowSystem &WindowSystem::instance()
{
    static const std::unique_ptr<WindowSystem> current = []() -> std::unique_ptr<WindowSystem> {
#if SCORE_QUERY_HAVE_XCB
        if (auto x11 = X11WindowSystem::connect())
            return x11;
#endif
#ifdef Q_OS_WIN
        if (QGuiApplication::platformName() == QLatin1String("windows"))
            return std::make_unique<Win32WindowSystem>();
#endif
        return std::make_unique<WindowSystem>();
    }();
    return *current;
}
