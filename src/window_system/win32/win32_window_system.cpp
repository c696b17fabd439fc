#include "win32_window_system.h"

#include <QWidget>

#include <windows.h>

namespace {

HWND handleOf(const QWidget &window)
{
    return window.testAttribute(Qt::WA_WState_Created) ? reinterpret_cast<HWND>(window.winId()) : nullptr;
}

int toLogical(int nativePixels, const QWidget &window)
{
    return qRound(nativePixels / window.devicePixelRatioF());
}

// The window's outer rectangle and its client area, both on the screen, in
// native pixels; hidden windows have them too.
bool nativeRects(HWND handle, RECT &outer, RECT &client)
{
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client))
        return false;
    POINT origin {0, 0};
    if (!ClientToScreen(handle, &origin))
        return false;
    OffsetRect(&client, origin.x, origin.y);
    return true;
}

} // namespace

QRect Win32WindowSystem::frameGeometry(const QWidget &window) const
{
    if (!handleOf(window))
        return WindowSystem::frameGeometry(window);
    const QMargins frame = frameMargins(window);
    return QRect(window.geometry().topLeft() - QPoint(frame.left(), frame.top()), window.size().grownBy(frame));
}

QMargins Win32WindowSystem::frameMargins(const QWidget &window) const
{
    RECT outer, client;
    const HWND handle = handleOf(window);
    if (!handle || !nativeRects(handle, outer, client))
        return WindowSystem::frameMargins(window);
    return QMargins(toLogical(client.left - outer.left, window), toLogical(client.top - outer.top, window),
                    toLogical(outer.right - client.right, window), toLogical(outer.bottom - client.bottom, window));
}

void Win32WindowSystem::moveFrame(QWidget &window, const QPoint &framePosition)
{
    if (!handleOf(window))
        return WindowSystem::moveFrame(window, framePosition);
    const QMargins frame = frameMargins(window);
    window.setGeometry(QRect(framePosition + QPoint(frame.left(), frame.top()), window.size()));
}
