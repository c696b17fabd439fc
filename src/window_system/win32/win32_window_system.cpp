#include "win32_window_system.h"

#include <QWidget>
#include <QWindow>

#include <dwmapi.h>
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

// The frame one sees, in device pixels. Windows 10 and 11 count an invisible
// resize border round some frames into the window rectangle; where the desktop
// is composed, DWM knows the visible bounds. Without composition (and under
// Wine, whose DWM composes nothing) the window rectangle is the frame.
bool visibleFrame(HWND handle, RECT &outer)
{
    BOOL composed = FALSE;
    if (SUCCEEDED(DwmIsCompositionEnabled(&composed)) && composed
        && SUCCEEDED(DwmGetWindowAttribute(handle, DWMWA_EXTENDED_FRAME_BOUNDS, &outer, sizeof outer)))
        return true;
    return GetWindowRect(handle, &outer);
}

// The window's visible frame and its client area, both on the screen, in
// device pixels; hidden windows have them too.
bool nativeRects(HWND handle, RECT &outer, RECT &client)
{
    if (!visibleFrame(handle, outer) || !GetClientRect(handle, &client))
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
    // Asked to its window's top right corner, the panel is docked exactly there.
    if (&window == panel_ && dockedTo_) {
        const QRect docking = frameGeometry(*dockedTo_);
        if (framePosition == QPoint(docking.left() + docking.width(), docking.top()))
            return placeDocked(window);
    }
    const QMargins frame = frameMargins(window);
    window.setGeometry(QRect(framePosition + QPoint(frame.left(), frame.top()), window.size()));
}

// Owned by the window, the panel is hidden and shown again with it when it is
// minimised and restored, stays above it, and has no taskbar button.
void Win32WindowSystem::dockPanel(QWidget &panel, const QWidget &window)
{
    if (panel.windowHandle() && window.windowHandle())
        panel.windowHandle()->setTransientParent(window.windowHandle());
    panel_ = &panel;
    dockedTo_ = &window;
    placeDocked(panel);
}

// At 125 % a 3 px border is 2.4 logical pixels: only in device pixels can the
// panel meet the frame's edge, top and bottom exactly at every scale. An odd
// frame width leaves half a pixel, which goes to the panel.
void Win32WindowSystem::placeDocked(QWidget &panel) const
{
    RECT frame, current;
    const HWND handle = handleOf(panel);
    const HWND window = dockedTo_ ? handleOf(*dockedTo_) : nullptr;
    if (!handle || !window || !visibleFrame(window, frame) || !GetWindowRect(handle, &current))
        return;
    const RECT wanted {frame.right, frame.top, frame.right + (frame.right - frame.left + 1) / 2, frame.bottom};
    if (EqualRect(&current, &wanted))
        return;
    SetWindowPos(handle, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
                 SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}
