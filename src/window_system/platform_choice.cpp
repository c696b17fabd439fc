/*
 * Settles the platform in two steps, one on each side of the application object's creation: an
 * environment variable steers Qt's choice, and afterwards the window system is picked by the
 * platform in use.
 */
#include "platform_choice.h"

#include "window_system.h"
#if SCORE_QUERY_HAVE_XCB
#include "x11/x11_window_system.h"
#endif
#ifdef Q_OS_WIN
#include "win32/win32_window_system.h"
#endif

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>

namespace window_system {

void preferDockablePlatform()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // DISPLAY must be set as well, because the xcb plugin needs an X server to connect to.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb"));
#endif
}

std::unique_ptr<WindowSystem> connectToPlatform()
{
#if SCORE_QUERY_HAVE_XCB
    if (auto x11 = X11WindowSystem::createIfOnXcb())
        return x11;
#endif
#ifdef Q_OS_WIN
    // Qt can run on another plugin here, such as offscreen, and then the plain version below
    // serves.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return std::make_unique<Win32WindowSystem>();
#endif
    return std::make_unique<WindowSystem>();
}

} // namespace window_system
