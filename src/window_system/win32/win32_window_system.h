#pragma once

#include "window_system/window_system.h"

#include <QPointer>

// Qt under Wine leaves a fixed frame's side and bottom borders out of the
// frame margins it reports; Windows itself knows the frame exactly. This asks
// it, once the native window exists, and places windows by their client area.
// The docked panel is owned by its window and placed in device pixels.
class Win32WindowSystem : public WindowSystem
{
public:
    QRect frameGeometry(const QWidget &window) const override;
    QMargins frameMargins(const QWidget &window) const override;
    void moveFrame(QWidget &window, const QPoint &framePosition) override;
    void dockPanel(QWidget &panel, const QWidget &window) override;

private:
    void placeDocked(QWidget &panel) const;

    QPointer<QWidget> panel_;
    QPointer<const QWidget> dockedTo_;
};
